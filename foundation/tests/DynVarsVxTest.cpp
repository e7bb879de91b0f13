// Dynamic variables: the dummy variable, names, change notifications and
// the text form.

#include <gtest/gtest.h>

#include "foundation/DynVarsVx.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

// Each test gets a fresh collection and a count starting at zero. The handler counts the
// notifications and checks that the sender is the collection itself, not the variable that
// changed.
class DynVarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vars.SetOnChange([this](TObject* Sender) {
      EXPECT_EQ(Sender, &Vars);
      ++Changes;
    });
  }
  // Builds the expected message. The quoted name is the one asked for, in its own spelling: a
  // clash of "abc" with an existing "ABC" reports 'abc'.
  static String Duplicate(const String& Name) { return "A Variable named '" + Name + "' already exists in the Collection"; }
  TDynVarsVx Vars{nullptr};
  Integer Changes = 0;
};

TEST_F(DynVarsTest, AMissingNameGivesTheDummyAndAddsNothing) {
  // Looking up an unknown name returns a detached variable labelled with that name. It is not
  // counted, not found by VarExists, and no change is reported, so reading a missing variable
  // leaves the collection as it was.
  TDynVarVx* V = Vars.GetDynVar("Missing");
  EXPECT_TRUE(V->IsDummy());
  EXPECT_EQ(V->AsString(), "");
  EXPECT_EQ(V->Name(), "Missing");
  EXPECT_FALSE(Vars.VarExists("Missing"));
  EXPECT_EQ(Vars.Count(), 0);
  // The same detached object, relabelled.
  EXPECT_EQ(Vars.GetDynVar("Other"), V);
  EXPECT_EQ(V->Name(), "Other");
  EXPECT_EQ(Changes, 0);
}

TEST_F(DynVarsTest, AssigningThroughTheDummyMakesItAMember) {
  Vars.CreateDynVar("First", Variant(1));
  TDynVarVx* V = Vars.GetDynVar("Missing");
  // The first assignment turns the dummy into a member. The pointer stays good: the same object
  // now sits at index 1, behind "First".
  V->SetAsInteger(5);
  ASSERT_EQ(Vars.Count(), 2);
  EXPECT_EQ(Vars.Items(1), V);
  EXPECT_FALSE(V->IsDummy());
  EXPECT_EQ(Vars.FindDynVar("missing")->AsInteger(), 5);
  // The next missing name must get a new dummy. Handing out V again would relabel a variable that
  // is already a member.
  TDynVarVx* Next = Vars.GetDynVar("Another");
  EXPECT_NE(Next, V);
  EXPECT_TRUE(Next->IsDummy());
}

TEST_F(DynVarsTest, EverySetterOfTheDummyJoinsTheCollection) {
  TObject Obj;
  // The common std::function type lets the lambda that captures Obj stand in one array with those
  // that capture nothing. SetName is in the list too: giving a name is enough to join, even
  // without a value.
  const std::function<void(TCustomDynVarVx*)> Setters[] = {
      [](TCustomDynVarVx* V) { V->SetAsBoolean(true); },
      [](TCustomDynVarVx* V) { V->SetAsDateTime(2.5); },
      [](TCustomDynVarVx* V) { V->SetAsFloat(1.25); },
      [](TCustomDynVarVx* V) { V->SetAsCurrency(Currency(3)); },
      [](TCustomDynVarVx* V) { V->SetAsInteger(4); },
      [](TCustomDynVarVx* V) { V->SetAsString("s"); },
      [&](TCustomDynVarVx* V) { V->SetAsRefObject(&Obj); },
      [](TCustomDynVarVx* V) { V->SetData(Variant(9)); },
      [](TCustomDynVarVx* V) { V->SetName("Renamed"); },
  };
  Integer N = 0;
  for (const auto& Set : Setters) {
    // Every setter gets its own empty collection, so a count of 1 can only be the work of that
    // setter.
    TCustomDynVarsVx Own(nullptr);
    TCustomDynVarVx* V = Own.GetDynVar("V" + std::to_string(N++));
    Set(V);
    EXPECT_EQ(Own.Count(), 1);
    EXPECT_EQ(Own.Items(0), V);
    EXPECT_NE(Own.DummyVar(), V);
  }
}

TEST_F(DynVarsTest, NamesAreFoundWithoutRegardToCase) {
  Vars.CreateDynVar("ABC", Variant(1));
  EXPECT_EQ(Vars.FindDynVar("abc"), Vars.Items(0));
  // The lookup ignores case, so "abc" counts as taken by "ABC" and the creation fails without
  // adding anything.
  ExpectRaises<Exception>([&] { Vars.CreateDynVar("abc", Variant(2)); }, Duplicate("abc"));
  EXPECT_EQ(Vars.Count(), 1);
}

TEST_F(DynVarsTest, RenamingToATakenNameRaisesAndKeepsTheName) {
  Vars.CreateDynVar("A", Variant(1));
  TDynVarVx* B = Vars.CreateDynVar("B", Variant(2));
  // The name is checked before it is stored, so after the failure the variable is still called
  // "B".
  ExpectRaises<Exception>([&] { B->SetName("a"); }, Duplicate("a"));
  EXPECT_EQ(B->Name(), "B");
  // The duplicate check has to pass over the variable being renamed, or a change of case alone
  // would clash with itself.
  B->SetName("b");  // its own name in another case
  EXPECT_EQ(B->Name(), "b");
  // The dummy's rename checks the collection that owns it.
  ExpectRaises<Exception>([&] { Vars.GetDynVar("Missing")->SetName("A"); }, Duplicate("A"));
  EXPECT_EQ(Vars.Count(), 2);
}

TEST_F(DynVarsTest, TheDuplicateTextFollowsTheActiveLanguage) {
  // Installing a text source returns the one installed before. It is kept and put back at the end,
  // because the setting is shared by all collections and would otherwise reach other tests. The %s
  // takes the rejected name.
  auto Installed = SetDuplicateVarNameTextProcVx([] { return String("Variable '%s' gibt es schon"); });
  Vars.CreateDynVar("X", Variant(1));
  ExpectRaises<Exception>([&] { Vars.CreateDynVar("x", Variant(2)); }, "Variable 'x' gibt es schon");
  // Without a text source the built-in English message is used again.
  SetDuplicateVarNameTextProcVx(nullptr);
  ExpectRaises<Exception>([&] { Vars.CreateDynVar("x", Variant(2)); }, Duplicate("x"));
  SetDuplicateVarNameTextProcVx(std::move(Installed));
}

TEST_F(DynVarsTest, NullValuesGiveZeros) {
  struct TCase {
    Variant V;
    bool Null;
  };
  // Only the unassigned and the Null variant count as null. An empty string and a zero are real
  // values and must not be reported as missing.
  for (const TCase& C : {TCase{Variant(), true}, TCase{Null(), true}, TCase{Variant(""), false},
                         TCase{Variant(0), false}, TCase{Variant(7), false}, TCase{Variant("x"), false}}) {
    TDynVarVx* V = Vars.CreateDynVar("V", C.V);
    EXPECT_EQ(V->IsNull(), C.Null);
    if (C.Null) {
      EXPECT_FALSE(V->AsBoolean());
      EXPECT_EQ(V->AsFloat(), 0.0);
      EXPECT_EQ(V->AsDateTime(), 0.0);
      EXPECT_EQ(V->AsInteger(), 0);
      EXPECT_EQ(V->AsCurrency(), Currency());
    }
    // The name is used again by the next case, and creating "V" a second time would raise.
    Vars.DeleteDynVar("V");
  }
  EXPECT_EQ(Vars.Count(), 0);
}

TEST_F(DynVarsTest, TypedGettersConvert) {
  // The variable keeps the text and converts on reading: "12" gives 12 and 12.0, while "abc" below
  // raises the cast error instead of giving zero.
  TDynVarVx* V = Vars.CreateDynVar("N", Variant("12"));
  EXPECT_EQ(V->AsInteger(), 12);
  EXPECT_DOUBLE_EQ(V->AsFloat(), 12.0);
  V->SetAsString("abc");
  EXPECT_THROW(V->AsInteger(), EVariantTypeCastError);
  TObject Obj;
  V->SetAsRefObject(&Obj);
  EXPECT_EQ(V->AsRefObject(), &Obj);
  TDynVarVx* O = Vars.CreateDynVar("O", &Obj);
  EXPECT_EQ(O->AsRefObject(), &Obj);
}

TEST_F(DynVarsTest, DisplayNames) {
  struct TCase {
    String Name;
    Variant V;
    String Shown;
  };
  // An unassigned value and Null are shown differently, and a nameless variable falls back to its
  // class name only when it is unassigned as well. A value with no text form, such as an array,
  // shows as a question mark.
  const TCase Cases[] = {
      {"", Variant(7), "(EmptyName)=7"},
      {"", Null(), "(EmptyName)=(Null)"},
      {"N", Variant(), "N=(Empty)"},
      {"N", Variant("x"), "N=x"},
      {"", Variant(), "TDynVarVx"},
      {"A", VarArrayOf({1, 2}), "A=?"},
  };
  for (const TCase& C : Cases) {
    TDynVarsVx Own(nullptr);
    TDynVarVx* V = static_cast<TDynVarVx*>(Own.Add());
    if (!C.Name.empty()) V->SetName(C.Name);
    V->SetData(C.V);
    EXPECT_EQ(V->DisplayName(), C.Shown);
  }
}

TEST_F(DynVarsTest, AsStringReportsTheChangeLikeEveryOtherSetter) {
  TDynVarVx* V = Vars.CreateDynVar("S", Variant(1));
  // Starts counting after the creation, so that only the setters below are measured.
  Changes = 0;
  V->SetAsString("text");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(V->AsString(), "text");
  V->SetAsInteger(1);
  EXPECT_EQ(Changes, 2);
  // Clear makes the value null but reports nothing, so the count stays at 2.
  V->Clear();
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(V->IsNull());
}

TEST_F(DynVarsTest, AssignValuesTakesOnlyNamesakes) {
  TDynVarsVx Source(nullptr);
  Source.CreateDynVar("A", Variant(1));
  Source.CreateDynVar("C", Variant(3));
  Vars.CreateDynVar("A", Variant(0));
  Vars.CreateDynVar("B", Variant(0));
  // Copies values between variables of the same name and leaves the set of names alone: A becomes
  // 1, B keeps 0, and C is not created.
  Vars.AssignValues(&Source);
  ASSERT_EQ(Vars.Count(), 2);
  EXPECT_EQ(Vars.FindDynVar("A")->AsInteger(), 1);
  EXPECT_EQ(Vars.FindDynVar("B")->AsInteger(), 0);
  EXPECT_FALSE(Vars.VarExists("C"));
}

TEST_F(DynVarsTest, AssignCopiesAndIsEqualCompares) {
  Vars.CreateDynVar("A", Variant(1));
  Vars.CreateDynVar("B", Variant("x"));
  TDynVarsVx Copy(nullptr);
  Copy.CreateDynVar("Old", Variant(5));
  // Assign replaces the whole content, so "Old" is gone and two variables remain.
  Copy.Assign(&Vars);
  ASSERT_EQ(Copy.Count(), 2);
  EXPECT_TRUE(Copy.IsEqual(&Vars));
  // The comparison is stricter than the lookup: "b" would find "B", but the two collections are no
  // longer equal.
  Copy.Items(1)->SetName("b");
  EXPECT_FALSE(Copy.IsEqual(&Vars));
  // Restores the name, so that the type of the value is the only difference left for the last
  // check.
  Copy.Items(1)->SetName("B");
  Copy.Items(0)->SetAsFloat(1.0);
  EXPECT_FALSE(Copy.IsEqual(&Vars));  // Double against Integer
}

TEST_F(DynVarsTest, MovingRemovingAndDeleting) {
  TDynVarsVx Other(nullptr);
  TDynVarVx* A = Other.CreateDynVar("A", Variant(1));
  // Adding a member of another collection moves it. The object stays the same and Other is left
  // empty.
  Vars.AddDynVar(A);
  EXPECT_EQ(Other.Count(), 0);
  EXPECT_EQ(Vars.Items(0), A);
  TDynVarVx* A2 = Other.CreateDynVar("a", Variant(2));
  // The clash is found before the variable leaves its collection, so A2 still belongs to Other
  // afterwards.
  ExpectRaises<Exception>([&] { Vars.AddDynVar(A2); }, Duplicate("a"));
  EXPECT_EQ(Other.Count(), 1);
  // Removing only detaches the variable. It then has no collection, and the caller has to free it.
  Vars.RemoveDynVar(A);
  EXPECT_EQ(Vars.Count(), 0);
  EXPECT_EQ(A->Collection(), nullptr);
  delete A;
  // Deleting a null pointer or an unknown name does nothing. The cast picks the overload that
  // takes a variable. "A" further down does delete, because it matches "a".
  Other.DeleteDynVar(static_cast<TCustomDynVarVx*>(nullptr));
  Other.DeleteDynVar("nothing");
  Other.DeleteDynVar("A");
  EXPECT_EQ(Other.Count(), 0);
}

TEST_F(DynVarsTest, OnlyTheCurrentDummyCanBecomeAMember) {
  TDynVarVx* A = Vars.CreateDynVar("A", Variant(1));
  ExpectRaises<Exception>([&] { Vars.CreateDynVarFromDummy(A); }, "DummyVar must be same as collection DummyVar");
  // A dummy labelled with a name that has meanwhile been taken stays the dummy.
  TDynVarVx* D = Vars.GetDynVar("Late");
  // The name was free when the dummy was labelled, so the clash shows only when the assignment
  // tries to make it a member. The count of 2 is A and LATE.
  Vars.CreateDynVar("LATE", Variant(2));
  ExpectRaises<Exception>([&] { D->SetAsInteger(3); }, Duplicate("Late"));
  EXPECT_TRUE(D->IsDummy());
  EXPECT_EQ(Vars.Count(), 2);
}

// ---------------------------------------------------------------------------
// String variables

TEST(StringVarsTest, TextFormRoundTrips) {
  TStringVarsVx S(nullptr);
  S.CreateDynVar("A", "1");
  S.CreateDynVar("B", "x");
  EXPECT_EQ(S.GetAsTextString(), "A=1\r\nB=x\r\n");
  TStringVarsVx T(nullptr);
  T.CreateDynVar("Old", "gone");
  // Filling from text first drops what was there, so "Old" does not survive.
  T.SetFromTextString(S.GetAsTextString());
  ASSERT_EQ(T.Count(), 2);
  EXPECT_EQ(T.GetVarValue("A"), "1");
  EXPECT_EQ(T.GetVarValue("b"), "x");
  // Values read from text stay strings; "1" is not turned into a number.
  EXPECT_EQ(T.Items(0)->Data().VType(), varUString);
}

TEST(StringVarsTest, TextLinesSplitAtTheFirstEqualsSign) {
  TStringVarsVx S(nullptr);
  // Any of \n, \r\n or a lone \r ends a line, and the last line needs no ending, which makes four
  // variables. "K=a=b" gives K with the value "a=b". "plain" has no equals sign and gives a
  // variable with neither name nor value.
  S.SetFromTextString("K=a=b\nplain\r\nL=\rM=3");
  ASSERT_EQ(S.Count(), 4);
  EXPECT_EQ(S.Items(0)->Value(), "a=b");
  EXPECT_EQ(S.Items(1)->Name(), "");
  EXPECT_EQ(S.Items(1)->Value(), "");
  EXPECT_EQ(S.Items(2)->Name(), "L");
  EXPECT_EQ(S.Items(3)->Value(), "3");
}

TEST(StringVarsTest, ARepeatedNameStopsTheFilling) {
  TStringVarsVx S(nullptr);
  Integer Changes = 0;
  S.SetOnChange([&](TObject*) { ++Changes; });
  // X is added, x clashes with it, and Y is not reached. What was added before the failure stays.
  ExpectRaises<Exception>([&] { S.SetFromTextString("X=1\r\nx=2\r\nY=3\r\n"); },
                          "A Variable named 'x' already exists in the Collection");
  ASSERT_EQ(S.Count(), 1);
  EXPECT_EQ(S.Items(0)->Name(), "X");
  // The update bracket closed: one notification for the whole filling.
  EXPECT_EQ(S.UpdateCount(), 0);
  EXPECT_EQ(Changes, 1);
}

TEST(StringVarsTest, MissingNamesRaise) {
  TStringVarsVx S(nullptr);
  S.CreateDynVar("A", "1");
  // Sets an existing variable under any spelling of its name. Unlike GetDynVar, these two
  // accessors raise for an unknown name and create nothing.
  S.SetVarValue("a", "2");
  EXPECT_EQ(S.GetVarValue("A"), "2");
  ExpectRaises<Exception>([&] { S.GetVarValue("Q"); },
                          "A Variable named 'Q' doesn't exist in the Collection 'TStringVarsVx'");
  ExpectRaises<Exception>([&] { S.SetVarValue("Q", "1"); },
                          "A Variable named 'Q' doesn't exist in the Collection 'TStringVarsVx'");
}

TEST(StringVarsTest, OwnerIsTheGivenPersistent) {
  TStringVarsVx Owner(nullptr);
  TStringVarsVx S(&Owner);
  EXPECT_EQ(S.GetOwner(), &Owner);
  EXPECT_EQ(S.GetDynVarClass(), TStringVarVx::StaticClass());
  // The dummy must be of the collection's own variable class, since it can become a member.
  EXPECT_EQ(S.DummyVar()->ClassType(), TStringVarVx::StaticClass());
}

}  // namespace
}  // namespace vx
