/*
 * Checks how TPersistent copies between classes and how it builds name paths. Assign asks the
 * destination first; when that does not know the source, the inherited version turns to the
 * source's AssignTo, and when that gives up too, an EConvertError names both classes. The small
 * classes below each know one half of this exchange or neither. For paths, an object puts its
 * owner's path before its own class name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Persistent.h"

namespace vx {
namespace {

// Copies from its own class.
class TPen3 : public TPersistent {
  VX_CLASS(TPen3, TPersistent)
 public:
  TPen3() = default;
  explicit TPen3(int AWidth) : Width(AWidth) {}
  void Assign(TPersistent* Source) override {
    // A null Source makes the cast give null as well, so nil takes the inherited route and ends in
    // the error.
    if (auto* P = dynamic_cast<TPen3*>(Source)) {
      Width = P->Width;
      return;
    }
    // Needed for sources that can copy themselves: without this call TWidthSource::AssignTo would
    // never be reached and the copy would silently do nothing.
    inherited::Assign(Source);
  }
  int Width = 1;
};

// Knows how to copy itself into a TPen3 (the AssignTo half).
class TWidthSource : public TPersistent {
  VX_CLASS(TWidthSource, TPersistent)
 public:
  TWidthSource() = default;
  int Width = 7;

 protected:
  void AssignTo(TPersistent* Dest) override {
    if (auto* P = dynamic_cast<TPen3*>(Dest)) {
      P->Width = Width;
      return;
    }
    // Raises the error for a destination this class does not know, so a failed copy does not pass
    // for a good one.
    inherited::AssignTo(Dest);
  }
};

class TUnrelated : public TPersistent {
  VX_CLASS(TUnrelated, TPersistent)
 public:
  TUnrelated() = default;
};

// An object with an owner path, for GetNamePath.
class TOwnedThing : public TPersistent {
  VX_CLASS(TOwnedThing, TPersistent)
 public:
  // The owner is only referred to, never deleted here, so it has to outlive this object.
  explicit TOwnedThing(TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  TPersistent* GetOwner() override { return FOwner; }

 private:
  TPersistent* FOwner;
};

class TNamed : public TPersistent {
  VX_CLASS(TNamed, TPersistent)
 public:
  explicit TNamed(String APath = {}) : FPath(std::move(APath)) {}
  // Returns a path fixed by the test instead of a built one, which lets an owner have an empty
  // path.
  String GetNamePath() override { return FPath; }

 private:
  String FPath;
};

VX_IMPLEMENT_CLASS(TPen3)
VX_IMPLEMENT_CLASS(TWidthSource)
VX_IMPLEMENT_CLASS(TUnrelated)
VX_IMPLEMENT_CLASS(TOwnedThing)
VX_IMPLEMENT_CLASS(TNamed)

TEST(PersistentTest, AssignCopiesThroughEitherHalf) {
  TPen3 Dest(1);
  TPen3 Src(5);
  Dest.Assign(&Src);
  EXPECT_EQ(Dest.Width, 5);

  TWidthSource W;
  Dest.Assign(&W);  // TPen3 does not know TWidthSource; its AssignTo does
  EXPECT_EQ(Dest.Width, 7);
}

// The functions make new objects for each case, and the test takes ownership of what they return.
struct AssignErrorCase {
  const char* Title;
  std::function<TPersistent*()> MakeSource;  // null source when it returns null
  std::function<TPersistent*()> MakeDest;
  const char* Message;
};

class AssignErrorTest : public ::testing::TestWithParam<AssignErrorCase> {};

TEST_P(AssignErrorTest, RaisesConvertErrorNamingBothClasses) {
  const AssignErrorCase& C = GetParam();
  std::unique_ptr<TPersistent> Src(C.MakeSource());
  std::unique_ptr<TPersistent> Dest(C.MakeDest());
  try {
    Dest->Assign(Src.get());
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), C.Message);
  }
  // A failed Assign must not alter the destination. The TPen3 destinations in the table are made
  // with width 3, not the default 1, so a reset would show too.
  if (auto* P = dynamic_cast<TPen3*>(Dest.get())) {
    EXPECT_EQ(P->Width, 3) << "destination changed";
  }
}

// The last argument names each case after its Title; GoogleTest requires these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignErrorTest,
    ::testing::Values(
        AssignErrorCase{"NilToBase", [] { return nullptr; }, [] { return new TUnrelated; },
                        "Cannot assign a nil to a TUnrelated"},
        AssignErrorCase{"NilToClassThatAssigns", [] { return nullptr; }, [] { return new TPen3(3); },
                        "Cannot assign a nil to a TPen3"},
        AssignErrorCase{"UnknownSource", [] { return new TUnrelated; }, [] { return new TPen3(3); },
                        "Cannot assign a TUnrelated to a TPen3"},
        AssignErrorCase{"SourceWithAssignToForOthers", [] { return new TWidthSource; },
                        [] { return new TUnrelated; }, "Cannot assign a TWidthSource to a TUnrelated"},
        AssignErrorCase{"IntoSourceClass", [] { return new TPen3(9); }, [] { return new TWidthSource; },
                        "Cannot assign a TPen3 to a TWidthSource"}),
    [](const auto& Info) { return String(Info.param.Title); });

TEST(PersistentTest, NamePathJoinsTheOwnerPath) {
  TOwnedThing Alone;
  EXPECT_EQ(Alone.GetNamePath(), "TOwnedThing");

  TNamed Form("Form1");
  TOwnedThing Child(&Form);
  EXPECT_EQ(Child.GetNamePath(), "Form1.TOwnedThing");

  // An owner with an empty path adds neither a prefix nor a dot.
  TNamed Unnamed("");
  TOwnedThing Orphan(&Unnamed);
  EXPECT_EQ(Orphan.GetNamePath(), "TOwnedThing");

  // The path is built through the owners in turn: Child gives Form1.TOwnedThing and Grandchild
  // appends its own class name.
  TOwnedThing Grandchild(&Child);
  EXPECT_EQ(Grandchild.GetNamePath(), "Form1.TOwnedThing.TOwnedThing");
  EXPECT_EQ(Grandchild.GetOwner(), &Child);
}

}  // namespace
}  // namespace vx
