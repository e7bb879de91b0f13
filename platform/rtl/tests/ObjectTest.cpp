/*
 * Checks the run-time class information of TObject and the exception classes that carry it too.
 * Small classes declared with VX_CLASS and registered with VX_IMPLEMENT_CLASS form a hierarchy,
 * which the tests query for names and ancestors, use to create objects through class references,
 * and cast across. The exception tests cover class names, formatted messages and access to the
 * exception being handled.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

namespace vx {
namespace {

class TAnimal : public TObject {
  VX_CLASS(TAnimal, TObject)
 public:
  TAnimal() = default;
  virtual String Sound() const { return "..."; }
};

class TDog : public TAnimal {
  VX_CLASS(TDog, TAnimal)
 public:
  TDog() = default;
  String Sound() const override { return "Woof"; }
};

// The pure virtual method makes instances impossible, so CanCreate must be false and Create must
// raise EAbstractError.
class TShape : public TObject {
  VX_CLASS(TShape, TObject)
 public:
  virtual double Area() const = 0;
};

// Stands for a class whose instances need an owner, as components do.
class TOwned : public TObject {
  VX_CLASS(TOwned, TObject)
 public:
  using TCreateArg = TOwned;
  // There is no default constructor: TCreateArg names the argument type, and Create(&owner) on the
  // class reference ends up here.
  explicit TOwned(TOwned* AOwner) : FOwner(AOwner) {}
  TOwned* Owner() const { return FOwner; }

 private:
  TOwned* FOwner;
};

VX_IMPLEMENT_CLASS(TAnimal)
VX_IMPLEMENT_CLASS(TDog)
VX_IMPLEMENT_CLASS(TShape)
VX_IMPLEMENT_CLASS(TOwned)

TEST(ObjectTest, ClassNamesAndParents) {
  TDog dog;
  EXPECT_EQ(dog.ClassName(), "TDog");
  EXPECT_EQ(dog.ClassParent(), TAnimal::StaticClass());
  EXPECT_EQ(TAnimal::StaticClass()->ClassParent(), TObject::StaticClass());
  EXPECT_EQ(TObject::StaticClass()->ClassParent(), nullptr);
  // The comparison ignores case but takes the whole name, so the prefix TDo does not match.
  EXPECT_TRUE(dog.ClassNameIs("tdog"));
  EXPECT_FALSE(dog.ClassNameIs("TDo"));
}

TEST(ObjectTest, InheritsFrom) {
  TDog dog;
  EXPECT_TRUE(dog.InheritsFrom(TDog::StaticClass()));
  EXPECT_TRUE(dog.InheritsFrom(TAnimal::StaticClass()));
  EXPECT_TRUE(dog.InheritsFrom(TObject::StaticClass()));
  EXPECT_FALSE(dog.InheritsFrom(TShape::StaticClass()));
  EXPECT_FALSE(TAnimal::StaticClass()->InheritsFrom(TDog::StaticClass()));
}

TEST(ObjectTest, VirtualConstructionMakesTheDerivedClass) {
  TClass cls = TDog::StaticClass();
  // Create returns a plain TObject pointer that the caller must delete, hence the unique_ptr.
  std::unique_ptr<TObject> obj(cls->Create());
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->ClassType(), cls);
  EXPECT_EQ(static_cast<TAnimal*>(obj.get())->Sound(), "Woof");
}

TEST(ObjectTest, VirtualConstructionPassesTheArgument) {
  TOwned owner(nullptr);
  std::unique_ptr<TObject> obj(TOwned::StaticClass()->Create(&owner));
  EXPECT_EQ(static_cast<TOwned*>(obj.get())->Owner(), &owner);
}

TEST(ObjectTest, AbstractClassCannotBeCreated) {
  EXPECT_FALSE(TShape::StaticClass()->CanCreate());
  try {
    TShape::StaticClass()->Create();
    FAIL() << "no exception";
  } catch (const EAbstractError& e) {
    EXPECT_EQ(e.Message(), "Abstract Error");
  }
}

TEST(ObjectTest, IsAndAs) {
  TDog dog;
  TObject* obj = &dog;
  EXPECT_TRUE(Is<TAnimal>(obj));
  EXPECT_FALSE(Is<TShape>(obj));
  EXPECT_EQ(As<TAnimal>(obj), &dog);
  // Null passes through As as null; only an object of the wrong class raises.
  EXPECT_EQ(As<TAnimal>(static_cast<TObject*>(nullptr)), nullptr);
  try {
    As<TOwned>(obj);
    FAIL() << "no exception";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), "Invalid class typecast");
  }
}

TEST(ObjectTest, FreeAndNilClearsBeforeDeleting) {
  // Static, because the destructor of the local class below cannot use automatic variables of this
  // function.
  static TAnimal* seen = nullptr;
  static TAnimal** ref = nullptr;
  struct TProbe : TAnimal {
    // Reads the caller's variable while the object is being destroyed. FreeAndNil must have
    // cleared it by then, so that code run from a destructor does not find a pointer to a dying
    // object.
    ~TProbe() override { seen = *ref; }
  };
  TAnimal* p = new TProbe;
  ref = &p;
  // Starts as non-null, so the null expected at the end can come only from the destructor.
  seen = p;
  FreeAndNil(p);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(seen, nullptr);
}

TEST(ExceptionTest, ClassNamesOfTheFamily) {
  EConvertError e("x");
  EXPECT_EQ(e.ClassName(), "EConvertError");
  EXPECT_TRUE(e.InheritsFrom(Exception::StaticClass()));
  EFOpenError f("y");
  EXPECT_TRUE(f.InheritsFrom(EStreamError::StaticClass()));
  EXPECT_STREQ(f.what(), "y");
}

TEST(ExceptionTest, CreateFmtFormatsTheMessage) {
  EListError e("List index out of bounds (%d)", {5});
  EXPECT_EQ(e.Message(), "List index out of bounds (5)");
}

TEST(ExceptionTest, AbortIsSilentAndAssertNamesThePlace) {
  EXPECT_THROW(Abort(), EAbort);
  try {
    Assert(false, "broken", "Unit.cpp", 12);
    FAIL() << "no exception";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "broken (Unit.cpp, line 12)");
  }
  EXPECT_NO_THROW(Assert(true));
}

TEST(ExceptionTest, ExceptObjectInsideAHandler) {
  // Without an exception in progress the result is null. Inside a handler it gives the object even
  // under catch (...), which names no type.
  EXPECT_EQ(ExceptObject(), nullptr);
  try {
    throw EConvertError("bad");
  } catch (...) {
    ASSERT_NE(ExceptObject(), nullptr);
    EXPECT_EQ(ExceptObject()->Message(), "bad");
  }
}

}  // namespace
}  // namespace vx
