#include <gtest/gtest.h>

#include <set>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"

namespace vx {
namespace {

class IGreeter : public virtual IInterface {
  VX_INTERFACE(IGreeter, "{1D5E0C2A-7B31-4C8E-9F10-2A3B4C5D6E7F}")
 public:
  virtual String Greet() = 0;
};

class ICounter : public virtual IInterface {
  VX_INTERFACE(ICounter, "{9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d}")
 public:
  virtual int Next() = 0;
};

// Never implemented by anyone.
class IAbsent : public virtual IInterface {
  VX_INTERFACE(IAbsent, "{00000001-0002-0003-0405-060708090A0B}")
 public:
  virtual void Nothing() = 0;
};

// Counts its instances so tests can see when one is freed.
int Alive = 0;

class TGreeter : public TInterfacedObject, public IGreeter {
  VX_CLASS(TGreeter, TInterfacedObject)
 public:
  TGreeter() { ++Alive; }
  ~TGreeter() override { --Alive; }
  String Greet() override { return "hello"; }
};

class TBoth : public TInterfacedObject, public IGreeter, public ICounter {
  VX_CLASS(TBoth, TInterfacedObject)
 public:
  TBoth() { ++Alive; }
  ~TBoth() override { --Alive; }
  String Greet() override { return "both"; }
  int Next() override { return ++FN; }

 private:
  int FN = 0;
};

// Hands out a separate object for ICounter (delegation).
class TDelegator : public TNoRefCountObject, public IGreeter {
  VX_CLASS(TDelegator, TNoRefCountObject)
 public:
  TDelegator() = default;
  String Greet() override { return "delegator"; }
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
    if (IID == ICounter::IID) return Counter->QueryInterface(IID, Obj);
    return TNoRefCountInterface::QueryInterface(IID, Obj);
  }
  TInterfacePtr<ICounter> Counter{static_cast<ICounter*>(new TBoth)};
};

// A contract object with an owner elsewhere: never counts.
class TPlainGreeter : public TNoRefCountObject, public IGreeter {
  VX_CLASS(TPlainGreeter, TNoRefCountObject)
 public:
  TPlainGreeter() = default;
  String Greet() override { return "plain"; }
};

VX_IMPLEMENT_CLASS(TGreeter)
VX_IMPLEMENT_CLASS(TBoth)
VX_IMPLEMENT_CLASS(TDelegator)
VX_IMPLEMENT_CLASS(TPlainGreeter)

class InterfacesTest : public ::testing::Test {
 protected:
  void SetUp() override { Alive = 0; }
  void TearDown() override { EXPECT_EQ(Alive, 0) << "an object leaked or was freed twice"; }
};

// --- GUIDs ---

struct GuidTextCase {
  const char* Text;
  const char* Canonical;
};

TEST(GUIDTest, ParsesAndFormats) {
  const GuidTextCase Cases[] = {
      {"{00000000-0000-0000-C000-000000000046}", "{00000000-0000-0000-C000-000000000046}"},
      {"{697F81AD-0E0F-4A4A-A016-A713620660DE}", "{697F81AD-0E0F-4A4A-A016-A713620660DE}"},
      {"{697f81ad-0e0f-4a4a-a016-a713620660de}", "{697F81AD-0E0F-4A4A-A016-A713620660DE}"},
      {"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}", "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    TGUID G = StringToGUID(C.Text);
    EXPECT_EQ(GUIDToString(G), C.Canonical);
    EXPECT_TRUE(IsEqualGUID(G, StringToGUID(C.Canonical)));
  }
  TGUID G = StringToGUID("{01234567-89AB-CDEF-0123-456789ABCDEF}");
  EXPECT_EQ(G.D1, 0x01234567u);
  EXPECT_EQ(G.D2, 0x89AB);
  EXPECT_EQ(G.D3, 0xCDEF);
  const Byte D4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(G.D4[i], D4[i]) << i;
}

TEST(GUIDTest, RejectsMalformedText) {
  const char* Bad[] = {
      "",
      "00000000-0000-0000-C000-000000000046",     // no braces
      "{00000000-0000-0000-C000-000000000046",    // no closing brace
      "{00000000-0000-0000-C000-0000000000467}",  // too long
      "{0000000-00000-0000-C000-000000000046}",   // dash misplaced
      "{00000000-0000-0000-C000-00000000004G}",   // not hex
      "{00000000_0000-0000-C000-000000000046}",   // wrong separator
      "{ 0000000-0000-0000-C000-000000000046}",   // blank
  };
  for (const char* S : Bad) {
    SCOPED_TRACE(S);
    try {
      StringToGUID(S);
      FAIL() << "no exception";
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "'" + String(S) + "' is not a valid GUID value");
    }
  }
}

TEST(GUIDTest, DeclaredIIDsMatchTheirText) {
  EXPECT_EQ(IInterface::IID, StringToGUID("{00000000-0000-0000-C000-000000000046}"));
  EXPECT_EQ(IGreeter::IID, StringToGUID("{1D5E0C2A-7B31-4C8E-9F10-2A3B4C5D6E7F}"));
  EXPECT_EQ(GUIDToString(ICounter::IID), "{9A8B7C6D-5E4F-4A3B-8C2D-1E0F9A8B7C6D}");
  EXPECT_FALSE(IGreeter::IID == ICounter::IID);
  EXPECT_TRUE(TGUID::Empty().IsEmpty());
  EXPECT_FALSE(IInterface::IID.IsEmpty());
}

TEST(GUIDTest, CreateGUIDMakesDistinctVersion4GUIDs) {
  std::set<String> Seen;
  for (int i = 0; i < 100; ++i) {
    TGUID G;
    EXPECT_EQ(CreateGUID(G), S_OK);
    EXPECT_EQ(G.D3 >> 12, 4) << "version";
    EXPECT_EQ(G.D4[0] >> 6, 2) << "variant";
    const String S = GUIDToString(G);
    EXPECT_EQ(StringToGUID(S), G);
    Seen.insert(S);
  }
  EXPECT_EQ(Seen.size(), 100u);
}

// --- counting ---

TEST_F(InterfacesTest, ObjectIsFreedWhenTheLastReferenceGoes) {
  auto* Obj = new TGreeter;
  EXPECT_EQ(Obj->RefCount(), 0);
  {
    TInterfacePtr<IGreeter> A(Obj);
    EXPECT_EQ(Obj->RefCount(), 1);
    {
      TInterfacePtr<IGreeter> B = A;  // copy adds
      EXPECT_EQ(Obj->RefCount(), 2);
      TInterfacePtr<IGreeter> C = std::move(B);  // move does not
      EXPECT_EQ(Obj->RefCount(), 2);
      EXPECT_FALSE(B);
      EXPECT_EQ(C->Greet(), "hello");
    }
    EXPECT_EQ(Obj->RefCount(), 1);
    EXPECT_EQ(Alive, 1);
  }
  EXPECT_EQ(Alive, 0);
}

TEST_F(InterfacesTest, ObjectWhoseCountWasNeverRaisedBelongsToItsCreator) {
  auto* Obj = new TGreeter;
  EXPECT_EQ(Obj->_AddRef(), 1);
  EXPECT_EQ(Obj->_AddRef(), 2);
  EXPECT_EQ(Obj->_Release(), 1);
  EXPECT_EQ(Alive, 1);
  EXPECT_EQ(Obj->_Release(), 0);  // frees it
  EXPECT_EQ(Alive, 0);

  auto* Owned = new TGreeter;
  EXPECT_EQ(Owned->RefCount(), 0);
  delete Owned;
}

TEST_F(InterfacesTest, InterfacePtrResetAttachDetach) {
  auto* A = new TGreeter;
  auto* B = new TGreeter;
  TInterfacePtr<IGreeter> P(A);
  P = B;  // frees A
  EXPECT_EQ(Alive, 1);
  EXPECT_EQ(B->RefCount(), 1);
  P = P.get();  // self-assignment keeps it
  EXPECT_EQ(B->RefCount(), 1);
  IGreeter* Raw = P.Detach();
  EXPECT_FALSE(P);
  EXPECT_EQ(B->RefCount(), 1);
  P.Attach(Raw);  // takes the reference back over
  EXPECT_EQ(B->RefCount(), 1);
  TInterfacePtr<IInterface> Base = P;  // converting copy
  EXPECT_EQ(B->RefCount(), 2);
  P = nullptr;
  Base.reset();
  EXPECT_EQ(Alive, 0);
}

// --- QueryInterface and Supports ---

TEST_F(InterfacesTest, QueryInterfaceAddsAReferenceToWhatItHandsOut) {
  TInterfacePtr<IGreeter> G(new TBoth);
  void* P = nullptr;
  ASSERT_EQ(G->QueryInterface(ICounter::IID, &P), S_OK);
  auto* C = static_cast<ICounter*>(P);
  EXPECT_EQ(C->Next(), 1);
  EXPECT_EQ(dynamic_cast<TBoth*>(C)->RefCount(), 2);
  C->_Release();
  EXPECT_EQ(G->QueryInterface(IAbsent::IID, &P), E_NOINTERFACE);
  EXPECT_EQ(P, nullptr);
  ASSERT_EQ(G->QueryInterface(IInterface::IID, &P), S_OK);
  static_cast<IInterface*>(P)->_Release();
}

TEST_F(InterfacesTest, SupportsAnswersForObjectsAndInterfaces) {
  auto* Both = new TBoth;
  TInterfacePtr<ICounter> Keep(Both);
  TPlainGreeter Plain;
  struct Case {
    const char* Title;
    bool ByObject;
    bool Greeter, Counter, Absent;
    TObject* Obj;
    IInterface* Intf;
  };
  const Case Cases[] = {
      {"counted object", true, true, true, false, Both, nullptr},
      {"counted interface", false, true, true, false, nullptr, Keep.get()},
      {"plain object", true, true, false, false, &Plain, nullptr},
      {"plain interface", false, true, false, false, nullptr, static_cast<IGreeter*>(&Plain)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Title);
    if (C.ByObject) {
      EXPECT_EQ(Supports(C.Obj, IGreeter::IID), C.Greeter);
      EXPECT_EQ(Supports(C.Obj, ICounter::IID), C.Counter);
      EXPECT_EQ(Supports(C.Obj, IAbsent::IID), C.Absent);
      EXPECT_EQ(Supports<IGreeter>(C.Obj) != nullptr, C.Greeter);
      EXPECT_EQ(Supports<ICounter>(C.Obj) != nullptr, C.Counter);
    } else {
      EXPECT_EQ(Supports(C.Intf, IGreeter::IID), C.Greeter);
      EXPECT_EQ(Supports(C.Intf, ICounter::IID), C.Counter);
      EXPECT_EQ(Supports(C.Intf, IAbsent::IID), C.Absent);
      EXPECT_EQ(Supports<IGreeter>(C.Intf) != nullptr, C.Greeter);
      EXPECT_EQ(Supports<ICounter>(C.Intf) != nullptr, C.Counter);
    }
  }
  EXPECT_EQ(Both->RefCount(), 1) << "asking changed the count";
  EXPECT_FALSE(Supports(static_cast<TObject*>(nullptr), IGreeter::IID));
  EXPECT_EQ(Supports<IGreeter>(static_cast<TObject*>(nullptr)), nullptr);
  EXPECT_EQ(Supports<IGreeter>(&Plain)->Greet(), "plain");
}

TEST_F(InterfacesTest, AskingNeverFreesAnObjectNobodyCountedYet) {
  auto* Obj = new TGreeter;
  EXPECT_TRUE(Supports(Obj, IGreeter::IID));
  EXPECT_NE(Supports<IGreeter>(Obj), nullptr);
  EXPECT_EQ(Obj->RefCount(), 0);
  EXPECT_EQ(Alive, 1);
  delete Obj;
}

TEST_F(InterfacesTest, SupportsWithAnOutReferenceCounts) {
  auto* Obj = new TBoth;
  TInterfacePtr<ICounter> C;
  ASSERT_TRUE(Supports(static_cast<TObject*>(Obj), ICounter::IID, C));
  EXPECT_EQ(Obj->RefCount(), 1);
  EXPECT_EQ(C->Next(), 1);
  TInterfacePtr<IAbsent> None;
  EXPECT_FALSE(Supports(static_cast<TObject*>(Obj), IAbsent::IID, None));
  EXPECT_FALSE(None);
  C = nullptr;  // the only reference: frees the object
  EXPECT_EQ(Alive, 0);

  TPlainGreeter Plain;
  TInterfacePtr<IGreeter> G;
  ASSERT_TRUE(Supports(&Plain, IGreeter::IID, G));
  EXPECT_EQ(G->Greet(), "plain");
}

TEST_F(InterfacesTest, NonCountingObjectsIgnoreReferences) {
  auto* Plain = new TPlainGreeter;
  EXPECT_EQ(Plain->_AddRef(), -1);
  EXPECT_EQ(Plain->_Release(), -1);
  EXPECT_EQ(Plain->_Release(), -1);
  {
    TInterfacePtr<IGreeter> P(Plain);
  }
  EXPECT_EQ(Plain->Greet(), "plain");  // still there
  delete Plain;
}

TEST_F(InterfacesTest, DelegatedImplementationsAreFoundAndLeftAsTheyWere) {
  TDelegator D;
  TBoth* Delegate = dynamic_cast<TBoth*>(D.Counter.get());
  ASSERT_NE(Delegate, nullptr);
  EXPECT_EQ(Delegate->RefCount(), 1);
  EXPECT_TRUE(Supports(&D, ICounter::IID));  // only through QueryInterface
  EXPECT_EQ(Delegate->RefCount(), 1);
  EXPECT_EQ(Supports<ICounter>(&D), nullptr);  // the C++ form sees the object only
  TInterfacePtr<ICounter> C;
  ASSERT_TRUE(Supports(&D, ICounter::IID, C));
  EXPECT_EQ(C.get(), D.Counter.get());
  EXPECT_EQ(Delegate->RefCount(), 2);
}

}  // namespace
}  // namespace vx
