// The object inspector over a component with published properties of every
// kind: value texts, the tree, writing values (64-bit ones whole), conversion
// errors, letting go of a freed component, the window, and the in-place
// editor's pick list with injected keys and clicks.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "grids/ObjectInspectorVx.h"
#include "grids/tests/GridTestErrors.h"
#include "grids/tests/GridTestSupport.h"
#include "grids/tests/InspectorTestSupport.h"
#include "platform/rtl/Collection.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"

namespace vx {
namespace inspector_test {

enum TInsLetter { A, B, C };
// Registers the element names, which the inspector uses as value texts, pick list entries and the
// names of set members.
VX_ENUM_NAMES(TInsLetter, A, B, C)
using TInsLetters = TSet<TInsLetter, 8>;
VX_SET_NAME(TInsLetters)

class TInsSub : public TPersistent {
  VX_CLASS(TInsSub, TPersistent)
 public:
  Integer Size() const { return FSize; }
  void SetSize(Integer V) { FSize = V; }

 private:
  // The same 8 that SetSub falls back to when it is given null.
  Integer FSize = 8;
};

class TInsItem : public TCollectionItem {
  VX_CLASS(TInsItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  Integer Width() const { return FWidth; }
  void SetWidth(Integer V) { FWidth = V; }

 private:
  Integer FWidth = 10;
};

// One published property of every kind the inspector shows.
class TInsComponent : public TComponent {
  VX_CLASS(TInsComponent, TComponent)
 public:
  // Two items are added so that tests can tell Item[0] from Item[1] and see that a write reaches
  // the right one.
  explicit TInsComponent(TComponent* AOwner) : TComponent(AOwner) {
    FItems->Add();
    FItems->Add();
  }
  Integer Count() const { return FCount; }
  void SetCount(Integer V) { FCount = V; }
  Int64 Big() const { return FBig; }
  void SetBig(Int64 V) { FBig = V; }
  TInsLetter Letter() const { return FLetter; }
  void SetLetter(TInsLetter V) { FLetter = V; }
  TInsLetters Letters() const { return FLetters; }
  void SetLetters(TInsLetters V) { FLetters = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V) { FEnabled = V; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  Double Ratio() const { return FRatio; }
  void SetRatio(Double V) { FRatio = V; }
  TInsSub* Sub() const { return FSub.get(); }
  // Copies the size instead of taking the pointer, so the component remains the owner of its
  // sub-object. Null sets the size back to 8.
  void SetSub(TInsSub* V) { FSub->SetSize(V ? V->Size() : 8); }
  // A class property without an object: it has to show an empty text and offer no branch to
  // expand.
  TInsSub* Empty() const { return nullptr; }
  void SetEmpty(TInsSub*) {}
  TCollection* Items() const { return FItems.get(); }
  // Copies the items into the component's own collection; the one passed in stays with the caller.
  void SetItems(TCollection* V) { FItems->Assign(V); }
  const TNotifyEvent& OnPing() const { return FOnPing; }
  void SetOnPing(const TNotifyEvent& V) { FOnPing = V; }
  // Does nothing when called. It is published so that an event can be bound to it and show its
  // name.
  void Ping(TObject*) {}

 private:
  // Has to agree with the Default(5) given where the property is published; the same holds for
  // Letter, Color and Enabled.
  Integer FCount = 5;
  Int64 FBig = 0;
  TInsLetter FLetter = A;
  TInsLetters FLetters{A, C};
  TColor FColor = clWindow;
  bool FEnabled = true;
  String FCaption;
  Double FRatio = 0.5;
  std::unique_ptr<TInsSub> FSub = std::make_unique<TInsSub>();
  // The collection is told its item class, so Add creates TInsItem objects whose Width can be
  // published and edited.
  std::unique_ptr<TCollection> FItems = std::make_unique<TCollection>(TInsItem::StaticClass());
  TNotifyEvent FOnPing;
};

VX_IMPLEMENT_CLASS(TInsSub)
VX_IMPLEMENT_CLASS(TInsItem)
VX_IMPLEMENT_CLASS(TInsComponent)

}  // namespace inspector_test

VX_PUBLISHED(inspector_test::TInsSub) { Prop("Size", &inspector_test::TInsSub::Size, &inspector_test::TInsSub::SetSize); }
VX_PUBLISHED(inspector_test::TInsItem) {
  Prop("Width", &inspector_test::TInsItem::Width, &inspector_test::TInsItem::SetWidth);
}
// The order here is not the order shown, because the inspector sorts by name. Name and Tag are
// added by the base class.
VX_PUBLISHED(inspector_test::TInsComponent) {
  using T = inspector_test::TInsComponent;
  Prop("Count", &T::Count, &T::SetCount).Default(5);
  Prop("Big", &T::Big, &T::SetBig);
  Prop("Letter", &T::Letter, &T::SetLetter).Default(inspector_test::A);
  Prop("Letters", &T::Letters, &T::SetLetters);
  // Naming the colour type makes the value read and write as "clRed" instead of a bare number.
  Prop("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWindow);
  Prop("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
  Prop("Caption", &T::Caption, &T::SetCaption);
  Prop("Ratio", &T::Ratio, &T::SetRatio);
  Prop("Sub", &T::Sub, &T::SetSub);
  Prop("Empty", &T::Empty, &T::SetEmpty);
  Prop("Items", &T::Items, &T::SetItems);
  Event("OnPing", &T::OnPing, &T::SetOnPing);
  // Published under the name the event test binds to, "Ping".
  Method("Ping", &T::Ping);
}

namespace test {
namespace {

using inspector_test::TInsComponent;

class ObjectInspectorTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    Obj = new TInsComponent(nullptr);
    Obj->SetName("Thing1");
  }
  void TearDown() override {
    // The inspectors go first, while the object they show still exists. Obj may already be null
    // after the test that frees it, which delete accepts. A shared window left open by a failed
    // test is removed last.
    GridWindowTest::TearDown();
    delete Obj;
    if (TObjectInspectorFormVx* F = ObjectInspectorForm()) delete F;
  }
  TObjectInspectorVx* Make() {
    TObjectInspectorVx* I = MakeGrid<TObjectInspectorVx>(300, 380);
    I->SetOptions(TGridOptionsVx{goFixedVertLineVx, goVertLineVx, goEditingVx, goAlwaysShowEditorVx});
    I->SetLabelColWidth(100);
    I->SetComponent(Obj);
    Drain();
    return I;
  }
  static Integer RowOf(TObjectInspectorVx* I, const String& Name) { return InspectorRowOf(I, Name); }
  // Gives the node of the shown line only. A name inside a collapsed branch has no row, so the
  // lookup starts from -1.
  static TPropTreeNodeVx* Node(TObjectInspectorVx* I, const String& Name) { return I->GetTreeNodeAt(RowOf(I, Name)); }
  void Select(TObjectInspectorVx* I, const String& Name) { FocusInspectorLine(I, Name); }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Drain();
  }
  TInsComponent* Obj = nullptr;
};

TEST_F(ObjectInspectorTest, ValueTextsByKind) {
  // 2 to the power of 40 does not fit in 32 bits, so a text made from a cut value would show as 0.
  Obj->SetBig(Int64(1) << 40);
  Obj->SetColor(clRed);
  Obj->SetCaption("hello");
  struct TCase {
    const char* Name;
    const char* Text;
  };
  const TCase Cases[] = {
      {"Count", "5"},    {"Big", "1099511627776"}, {"Letter", "A"},   {"Letters", "[A,C]"},
      {"Color", "clRed"}, {"Enabled", "True"},      {"Caption", "hello"}, {"Ratio", "0.5"},
      {"Sub", "(TInsSub)"}, {"Empty", ""},          {"Items", "(TCollection)"}, {"Name", "Thing1"},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(GetPropValueAsString(Obj, GetPropInfo(Obj, C.Name)), C.Text) << C.Name;
  // Events are no lines but show their handler's name.
  PPropInfo Ping = GetPropInfo(Obj, "OnPing");
  // An event without a handler shows an empty text rather than a placeholder.
  EXPECT_EQ(GetPropValueAsString(Obj, Ping), "");
  SetMethodProp(Obj, Ping, TMethod{Obj, "Ping"});
  EXPECT_EQ(GetPropValueAsString(Obj, Ping), "Ping");
}

TEST_F(ObjectInspectorTest, TreeListsSortedPropertiesWithSigns) {
  TObjectInspectorVx* I = Make();
  std::vector<String> Names;
  for (Integer R = 0; R < I->RowCount(); ++R) Names.push_back(I->GetTreeNodeAt(R)->PropName());
  // Sorted by name, with the inherited Name and Tag in their places. OnPing is missing because
  // events get no line.
  EXPECT_EQ(Names, (std::vector<String>{"Big", "Caption", "Color", "Count", "Empty", "Enabled", "Items", "Letter",
                                        "Letters", "Name", "Ratio", "Sub", "Tag"}));
  EXPECT_TRUE(Node(I, "Letters")->HasChildren());
  EXPECT_TRUE(Node(I, "Sub")->HasChildren());
  // A class property gets a sign only when there is an object behind it, unlike "Sub" above.
  EXPECT_FALSE(Node(I, "Empty")->HasChildren());
  EXPECT_FALSE(Node(I, "Count")->HasChildren());
  EXPECT_EQ(Node(I, "Count")->Level(), 1);
  EXPECT_EQ(I->ColWidths(0), 100);
  // The value column takes what the name column leaves: with a client width of 300 it is 300 - 100
  // - 2 = 198.
  EXPECT_EQ(I->ColWidths(1), I->ClientWidth() - 100 - 2);
}

TEST_F(ObjectInspectorTest, SetExpandsToMembersAndWritesThroughThem) {
  TObjectInspectorVx* I = Make();
  Node(I, "Letters")->Expand();
  const Integer R = RowOf(I, "Letters");
  struct TCase {
    const char* Name;
    const char* Value;
  };
  // The set starts as [A,C], so B is the member that reads False.
  const TCase Members[] = {{"A", "True"}, {"B", "False"}, {"C", "True"}};
  for (Integer K = 0; K < 3; ++K) {
    // The members follow directly below their set in the order of the enum, so member K is on row
    // R + 1 + K.
    TPropTreeNodeVx* N = I->GetTreeNodeAt(R + 1 + K);
    EXPECT_EQ(N->PropName(), Members[K].Name);
    EXPECT_EQ(N->PropStrValue(), Members[K].Value);
    EXPECT_TRUE(N->IsSetValue());
    EXPECT_EQ(N->GetEditStyle(), esPickList);
    EXPECT_EQ(N->Level(), 2);
  }
  I->SetEditText(1, R + 1, "False");
  // Writing False to the line of A takes only that letter out of [A,C]. The parent's text has to
  // follow, as both lines show the same property.
  EXPECT_EQ(Obj->Letters(), (inspector_test::TInsLetters{inspector_test::C}));
  EXPECT_EQ(I->GetTreeNodeAt(R)->PropStrValue(), "[C]");
  EXPECT_EQ(I->GetTreeNodeAt(R + 1)->PropStrValue(), "False");
  Node(I, "Letters")->Collapse();
  EXPECT_EQ(RowOf(I, "A"), -1);
}

TEST_F(ObjectInspectorTest, ClassAndCollectionBranches) {
  TObjectInspectorVx* I = Make();
  Node(I, "Items")->Expand();
  TPropTreeNodeVx* Item1 = Node(I, "Item[1]");
  ASSERT_NE(Item1, nullptr);
  EXPECT_EQ(Item1->PropStrValue(), "(TInsItem)");
  EXPECT_TRUE(Item1->HasChildren());
  EXPECT_NE(RowOf(I, "Item[0]"), -1);
  Item1->Expand();
  // Only Item[1] is expanded, so there is a single line named Width and the search by name cannot
  // land on the other item.
  const Integer W = RowOf(I, "Width");
  ASSERT_NE(W, -1);
  I->SetEditText(1, W, "77");
  // Read back from the collection itself, which shows that the text went to the second item and
  // not to a copy.
  EXPECT_EQ(static_cast<inspector_test::TInsItem*>(Obj->Items()->Items(1))->Width(), 77);
  Node(I, "Sub")->Expand();
  const Integer S = RowOf(I, "Size");
  ASSERT_NE(S, -1);
  EXPECT_FALSE(I->GetTreeNodeAt(S)->IsCompmentSubrops());
  I->SetEditText(1, S, "12");
  EXPECT_EQ(Obj->Sub()->Size(), 12);
}

TEST_F(ObjectInspectorTest, WritesValuesOfEveryKind) {
  TObjectInspectorVx* I = Make();
  struct TCase {
    const char* Name;
    const char* Text;
    const char* Shown;
  };
  // The Shown column differs from Text where the inspector prefers a name: 255 has only the low
  // byte set, which is red in a TColor, so it comes back as clRed.
  const TCase Cases[] = {
      {"Count", "42", "42"},        {"Letter", "B", "B"},      {"Color", "clBlue", "clBlue"},
      {"Enabled", "False", "False"}, {"Caption", "x y", "x y"}, {"Ratio", "2.25", "2.25"},
      {"Letters", "[B]", "[B]"},     {"Color", "255", "clRed"},
  };
  for (const TCase& C : Cases) {
    I->SetEditText(1, RowOf(I, C.Name), C.Text);
    EXPECT_EQ(Node(I, C.Name)->PropStrValue(), C.Shown) << C.Name;
  }
  EXPECT_EQ(Obj->Count(), 42);
  EXPECT_EQ(Obj->Letter(), inspector_test::B);
  // Color is written twice above; the later 255 wins over clBlue.
  EXPECT_EQ(Obj->Color(), clRed);
  EXPECT_FALSE(Obj->Enabled());
  EXPECT_DOUBLE_EQ(Obj->Ratio(), 2.25);
}

TEST_F(ObjectInspectorTest, SixtyFourBitIntegersAreWrittenWhole) {
  TObjectInspectorVx* I = Make();
  // Cut to 32 bits these would become 0, 0 and 1. The middle one is the smallest Int64, whose
  // positive counterpart does not exist, so it cannot be parsed by negating a positive number.
  for (const char* Text : {"1099511627776", "-9223372036854775808", "4294967297"}) {
    I->SetEditText(1, RowOf(I, "Big"), Text);
    EXPECT_EQ(IntToStr(Obj->Big()), Text);
    EXPECT_EQ(Node(I, "Big")->PropStrValue(), Text);
  }
}

TEST_F(ObjectInspectorTest, TextThatDoesNotConvertChangesNothing) {
  TObjectInspectorVx* I = Make();
  struct TCase {
    const char* Name;
    const char* Text;
  };
  // Covers a word, an exponent in an integer, an unknown colour and an unknown enum name. The last
  // case is all digits but exceeds 2147483647, so it must raise instead of wrapping around.
  const TCase Cases[] = {{"Count", "many"}, {"Big", "1e3"}, {"Ratio", "half"}, {"Color", "clNoSuch"},
                         {"Letter", "Z"},   {"Count", "99999999999"}};
  for (const TCase& C : Cases) {
    const String Before = Node(I, C.Name)->PropStrValue();
    EXPECT_NE(ErrorOf([&] { I->SetEditText(1, RowOf(I, C.Name), C.Text); }), "(no error)") << C.Name;
    EXPECT_EQ(Node(I, C.Name)->PropStrValue(), Before) << C.Name;
    // Checks the object as well as the node, since a node could show the old text after a wrong
    // value has been written.
    EXPECT_EQ(GetPropValueAsString(Obj, GetPropInfo(Obj, C.Name)), Before) << C.Name;
  }
}

TEST_F(ObjectInspectorTest, FreedComponentIsLetGo) {
  TObjectInspectorVx* I = Make();
  // Expanded on purpose, so that the tree also holds lines of a sub-object that dies together with
  // the component.
  Node(I, "Sub")->Expand();
  delete Obj;
  Obj = nullptr;
  EXPECT_EQ(I->Component(), nullptr);
  // The grid keeps one row, as it cannot have none, but that row has no node.
  EXPECT_EQ(I->RowCount(), 1);
  EXPECT_EQ(I->GetTreeNodeAt(0), nullptr);
  // Painting again shows that nothing drawn still reaches for the freed object.
  I->Invalidate();
  Drain();
}

TEST_F(ObjectInspectorTest, TypingWritesOnlyWhenTheTextIsTakenOver) {
  TObjectInspectorVx* I = Make();
  Select(I, "Caption");
  ASSERT_TRUE(I->InplaceEditor() && I->InplaceEditor()->Visible());
  Headless->TypeText("abc");
  Drain();
  // Typed text stays in the editor until Enter or leaving the cell, so the property is still empty
  // here.
  EXPECT_EQ(Obj->Caption(), "");
  Key(VK_RETURN);
  EXPECT_EQ(Obj->Caption(), "abc");
  // The same text again changes nothing.
  Obj->SetCaption("direct");
  Key(VK_RETURN);
  // The editor still holds "abc", which it has already handed over. Writing it again would
  // overwrite the value set behind its back.
  EXPECT_EQ(Obj->Caption(), "direct");
}

TEST_F(ObjectInspectorTest, LeavingTheCellTakesTheTextOver) {
  TObjectInspectorVx* I = Make();
  Select(I, "Count");
  // The editor opens with its text selected: typing replaces it.
  Headless->TypeText("7");
  Drain();
  // The editor already shows 7, but the property keeps 5 until the cell is left.
  EXPECT_EQ(Obj->Count(), 5);
  I->FocusCell(1, RowOf(I, "Caption"), true);
  Drain();
  EXPECT_EQ(Obj->Count(), 7);
}

TEST_F(ObjectInspectorTest, AltDownOpensAndAcceptsEscCancels) {
  TObjectInspectorVx* I = Make();
  Select(I, "Letter");
  auto* E = I->GetInplaceEdit();
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->EditStyle(), esPickList);
  Key(VK_DOWN, {kmAlt});
  ASSERT_TRUE(E->ListVisible());
  EXPECT_TRUE(IsWindowVisible(E->PickList()->Handle()));
  // The list opens on the current value, A, which is the first item.
  EXPECT_EQ(E->PickList()->GetItemIndex(), 0);
  EXPECT_EQ(E->PickList()->Items()->Count(), 3);
  // The editor keeps the focus; the arrows move the list's selection.
  EXPECT_TRUE(E->Focused());
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(E->PickList()->GetItemIndex(), 2);
  // With the list open the same key takes the selected item over and closes the list, as Enter
  // does.
  Key(VK_DOWN, {kmAlt});
  EXPECT_FALSE(E->ListVisible());
  EXPECT_EQ(Obj->Letter(), inspector_test::C);
  EXPECT_EQ(E->Text(), "C");

  Key(VK_DOWN, {kmAlt});
  ASSERT_TRUE(E->ListVisible());
  EXPECT_EQ(E->PickList()->GetItemIndex(), 2);
  Key(VK_UP);
  Key(VK_ESCAPE);
  EXPECT_FALSE(E->ListVisible());
  // Up has moved the list's selection to B, but Escape drops that choice: property and text both
  // stay at C.
  EXPECT_EQ(Obj->Letter(), inspector_test::C);
  EXPECT_EQ(E->Text(), "C");
}

TEST_F(ObjectInspectorTest, ChoosingTheShownItemWritesNothing) {
  TObjectInspectorVx* I = Make();
  Select(I, "Letter");
  auto* E = I->GetInplaceEdit();
  E->SetDropDownRows(2);
  Key(VK_DOWN, {kmAlt});
  ASSERT_TRUE(E->ListVisible());
  // Two of the three values show at once.
  EXPECT_EQ(E->PickList()->RowCount(), 2);
  EXPECT_EQ(E->PickList()->GetItemIndex(), 0);
  // Changed behind the open list, which still stands on A. If Enter wrote an unchanged choice, the
  // letter would go back to A.
  Obj->SetLetter(inspector_test::B);
  Key(VK_RETURN);
  EXPECT_FALSE(E->ListVisible());
  EXPECT_EQ(Obj->Letter(), inspector_test::B);
}

TEST_F(ObjectInspectorTest, ClickInTheListAcceptsReleaseOutsideCancels) {
  TObjectInspectorVx* I = Make();
  Select(I, "Letter");
  auto* E = I->GetInplaceEdit();
  Key(VK_DOWN, {kmAlt});
  ASSERT_TRUE(E->ListVisible());
  TPopupListboxGridVx* L = E->PickList()->ListGrid();
  const Integer IH = E->PickList()->GetItemHeight();
  // One and a half item heights down is the middle of the second item, B.
  Headless->Click(bmbLeft, L->ClientToScreen(TPoint(5, IH + IH / 2)));
  Drain();
  EXPECT_FALSE(E->ListVisible());
  EXPECT_EQ(Obj->Letter(), inspector_test::B);
  // A release outside the list closes it without taking its item.
  Key(VK_DOWN, {kmAlt});
  ASSERT_TRUE(E->ListVisible());
  // Moves the selection from B to C first, so a release that wrongly accepted would be visible in
  // the property.
  Key(VK_DOWN);
  // Calls the handler the editor has put on the list, with a point to the left of and above it,
  // instead of injecting a mouse release.
  E->PickList()->OnMouseUp()(E->PickList(), mbLeft, {}, -20, -20);
  EXPECT_FALSE(E->ListVisible());
  EXPECT_EQ(Obj->Letter(), inspector_test::B);
}

TEST_F(ObjectInspectorTest, DoubleClickStepsToTheNextValue) {
  TObjectInspectorVx* I = Make();
  Select(I, "Enabled");
  auto* E = I->GetInplaceEdit();
  ASSERT_EQ(E->Text(), "True");
  E->DblClick();
  EXPECT_FALSE(Obj->Enabled());
  EXPECT_EQ(E->Text(), "False");
  // Enabled has two values, so the step after the last one wraps around to the first.
  E->DblClick();
  EXPECT_TRUE(Obj->Enabled());
  // A text not in the list takes the second item.
  Select(I, "Letter");
  E->SetText("nothing");
  E->DblClick();
  // The letter was A before, so B proves that a value was chosen and written although the text
  // matched no item.
  EXPECT_EQ(Obj->Letter(), inspector_test::B);
}

TEST_F(ObjectInspectorTest, PickListButtonDrawnClassicWithoutThemes) {
  TObjectInspectorVx* I = Make();
  Select(I, "Letter");
  auto* E = I->GetInplaceEdit();
  EXPECT_EQ(E->ButtonRect().Width(), E->ButtonWidth());
  const TRect Core = E->GetEditCoreBounds();
  // The text area ends before the button and a margin of 2. A line without a button, checked at
  // the end, gives that space back to the text.
  EXPECT_EQ(Core.Right, E->Width() - 2 - E->ButtonWidth());
  // A face colour shows inside the button's frame, not the edit's colour.
  const TPoint P = E->ClientToScreen(TPoint(E->Width() - E->ButtonWidth() + 3, 3));
  Drain();
  const UInt32 Px = Headless->ScreenPixel(P.X, P.Y);
  // The screen pixel has red in its high byte and a TColor has it in the low one, so the two are
  // swapped: 0xFF0000 becomes 0x0000FF, which is clRed.
  const TColor Face = static_cast<TColor>(((Px >> 16) & 0xFF) | (Px & 0xFF00) | ((Px & 0xFF) << 16));
  // clWindow names a system colour, so it has to be resolved to real colour values before it can
  // be compared with a pixel.
  EXPECT_NE(Face, ColorToRGB(clWindow));
  Select(I, "Count");
  EXPECT_EQ(E->EditStyle(), esSimple);
  EXPECT_EQ(E->GetEditCoreBounds().Right, E->Width() - 2);
}

// An inspector whose Caption line edits through an ellipsis button.
class TEllipsisInspector : public TObjectInspectorVx {
 public:
  using TObjectInspectorVx::TObjectInspectorVx;
  // Changes the style of one line and leaves the others to the base class. A row without a node,
  // as in an empty inspector, also goes there.
  TEditStyle GetEditStyle(Integer ACol, Integer ARow) override {
    TPropTreeNodeVx* N = GetTreeNodeAt(ARow);
    return N && N->PropName() == "Caption" ? esEllipsis : TObjectInspectorVx::GetEditStyle(ACol, ARow);
  }
};

TEST_F(ObjectInspectorTest, EllipsisButtonDrawsThreeDots) {
  auto* I = MakeGrid<TEllipsisInspector>(300, 380);
  I->SetOptions(TGridOptionsVx{goFixedVertLineVx, goVertLineVx, goEditingVx, goAlwaysShowEditorVx});
  I->SetComponent(Obj);
  Select(I, "Caption");
  auto* E = I->GetInplaceEdit();
  ASSERT_EQ(E->EditStyle(), esEllipsis);
  const TRect B = E->ButtonRect();
  // The dot size grows with the button but never drops below one pixel, so a very narrow button
  // still has dots.
  const Integer W = std::max<Integer>(E->ButtonWidth() / 8, 1);
  // The point tested in the middle dot, one pixel left of and above the exact centre, so that it
  // hits even a small dot.
  const TPoint Mid(B.Left + B.Width() / 2 - 1, B.Top + B.Height() / 2 - 1);
  const auto PixelAt = [&](Integer X, Integer Y) {
    const TPoint P = E->ClientToScreen(TPoint(X, Y));
    const UInt32 Px = Headless->ScreenPixel(P.X, P.Y);
    return static_cast<TColor>(((Px >> 16) & 0xFF) | (Px & 0xFF00) | ((Px & 0xFF) << 16));
  };
  Drain();
  // Dots and gaps are both W wide. For a button of 16, W is 2, the dots are tested at offsets -4,
  // 0 and 4, and the gap below at 2.
  for (Integer DX : {-2 * W, 0, 2 * W}) EXPECT_EQ(PixelAt(Mid.X + DX, Mid.Y), clBlack) << DX;
  // Between the dots the button face shows.
  EXPECT_NE(PixelAt(Mid.X + W, Mid.Y), clBlack);
}

TEST_F(ObjectInspectorTest, ClickOnTheSignTogglesTheBranch) {
  TObjectInspectorVx* I = Make();
  const Integer R = RowOf(I, "Letters");
  const TRect Cell = I->CellRect(0, R, false, false);
  const Integer RH = I->DefaultRowHeight();
  // The sign sits in a square as wide as a default row is high, at the left of the name cell; this
  // is its centre.
  Headless->Click(bmbLeft, I->ClientToScreen(TPoint(Cell.Left + RH / 2, Cell.Top + RH / 2)));
  Drain();
  EXPECT_TRUE(Node(I, "Letters")->Expanded());
  EXPECT_NE(RowOf(I, "B"), -1);
  // The click on the sign also makes its row current, and the rows added below do not move it.
  EXPECT_EQ(I->Row(), R);
  // A press on the name beside the sign does not toggle.
  Headless->Click(bmbLeft, I->ClientToScreen(TPoint(Cell.Left + RH + 10, Cell.Top + RH / 2)));
  Drain();
  EXPECT_TRUE(Node(I, "Letters")->Expanded());
}

TEST_F(ObjectInspectorTest, DraggingTheBorderChangesTheLabelWidth) {
  TObjectInspectorVx* I = Make();
  I->SetColWidths(0, 140);
  // Setting the column's width directly has to be taken over as the label width, and the value
  // column shrinks to match.
  EXPECT_EQ(I->LabelColWidth(), 140);
  EXPECT_EQ(I->ColWidths(1), I->ClientWidth() - 140 - 2);
  // Near the name column's edge on any row the pointer sizes it.
  const Integer Edge = I->HorzAxis()->FixedBoundary();
  // Taken from row 5 because sizing must work along the whole height of the border and not only at
  // the top.
  const Integer Y = I->CellRect(0, 5, false, false).Top + 3;
  TGridStateVx State;
  Integer Index, Pos, Ofs;
  I->CalcSizingState(Edge - 2, Y, State, Index, Pos, Ofs);
  EXPECT_EQ(State, gsColSizingVx);
  EXPECT_EQ(Index, 0);
  EXPECT_EQ(Pos, Edge);
  // The offset lets a drag start beside the edge without a jump: Pos is the edge itself, and Ofs
  // corrects for where the pointer took hold.
  EXPECT_EQ(Ofs, 1);
  I->CalcSizingState(Edge + 20, Y, State, Index, Pos, Ofs);
  EXPECT_EQ(State, gsNormalVx);
  Headless->MouseDown(bmbLeft, I->ClientToScreen(TPoint(Edge - 1, Y)));
  Headless->MouseMove(I->ClientToScreen(TPoint(Edge + 29, Y)));
  // The pointer travels from Edge - 1 to Edge + 29, that is 30 pixels, so a width of 140 ends near
  // 170. The tolerance of 2 allows for the grip offset.
  Headless->MouseUp(bmbLeft, I->ClientToScreen(TPoint(Edge + 29, Y)));
  Drain();
  EXPECT_NEAR(I->LabelColWidth(), 170, 2);
  EXPECT_EQ(I->ColWidths(1), I->ClientWidth() - I->LabelColWidth() - 2);
}

TEST_F(ObjectInspectorTest, ThumbScrollsWhileItMoves) {
  // Only 80 pixels high, so the lines do not fit and there is something to scroll.
  TObjectInspectorVx* I = MakeGrid<TObjectInspectorVx>(300, 80);
  I->SetComponent(Obj);
  Drain();
  EXPECT_TRUE(I->VertScrollBar()->SmoothStep());
  // Tracking is turned off to show that the inspector follows a moving thumb regardless of that
  // setting.
  I->VertScrollBar()->SetTracking(false);
  I->VertScrollBarMessage(SB_THUMBTRACK, 30);
  // The position is in pixels, not rows: a thumb at 30 puts the view 30 pixels down.
  EXPECT_EQ(I->RolStartVisPosY(), 30);
}

TEST_F(ObjectInspectorTest, HintShowsCutNamesAtOnce) {
  TObjectInspectorVx* I = Make();
  // Too narrow for "Enabled", so the name is cut off and has a reason to show a hint.
  I->SetLabelColWidth(30);
  Drain();
  const TRect Long = I->CellRect(0, RowOf(I, "Enabled"), false, false);
  THintInfo Info;
  Info.CursorPos = TPoint(Long.Left + 5, Long.Top + 3);
  // A result of 0 lets the hint appear; anything else, as for the name that fits further down,
  // suppresses it.
  EXPECT_EQ(I->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)), 0);
  EXPECT_EQ(Info.HintStr, "Enabled");
  // The hint belongs to the whole name cell, so moving within it does not ask again.
  EXPECT_EQ(Info.CursorRect, Long);
  // Names start one default row height into the cell, after the room for the sign. The hint lies
  // over the name, moved by 3 pixels to allow for its own border.
  const TPoint Name = I->ClientToScreen(TPoint(Long.Left + I->DefaultRowHeight(), Long.Top + 2));
  EXPECT_EQ(Info.HintPos, TPoint(Name.X - 3, Name.Y - 3));
  Integer Pause = 500;
  I->Perform(CM_HINTSHOWPAUSE, 1, reinterpret_cast<LPARAM>(&Pause));
  // The usual delay is set to nothing, so the hint comes up at once.
  EXPECT_EQ(Pause, 0);
  // A name that fits has no hint.
  I->SetLabelColWidth(200);
  Drain();
  THintInfo Fits;
  const TRect Short = I->CellRect(0, RowOf(I, "Tag"), false, false);
  Fits.CursorPos = TPoint(Short.Left + 5, Short.Top + 3);
  EXPECT_NE(I->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Fits)), 0);
}

TEST_F(ObjectInspectorTest, PublishesItsComponentAndOptions) {
  TObjectInspectorVx* I = Make();
  EXPECT_EQ(GetObjectProp(I, "Component"), Obj);
  // Writes through the published property, as a form loader or another inspector would, and must
  // have the same effect as calling SetComponent.
  SetObjectProp(I, "Component", nullptr);
  EXPECT_EQ(I->Component(), nullptr);
  EXPECT_EQ(GetSetProp(I, "Options", true), "[goFixedVertLineVx,goVertLineVx,goEditingVx,goAlwaysShowEditorVx]");
  EXPECT_TRUE(IsPublishedProp(I, "ParentFont"));
}

TEST_F(ObjectInspectorTest, WindowCaptionsAndSharing) {
  TButton* Button = new TButton(nullptr);
  Button->SetName("Button1");
  // The last argument decides about sharing: false uses the one common window, true opens a
  // separate one.
  TObjectInspectorFormVx* F = ShowObjectInspectorForm(Button, TRect(10, 10, 310, 410), false);
  EXPECT_EQ(F, ObjectInspectorForm());
  EXPECT_EQ(F->Caption(), "Button1: TButton");
  ASSERT_NE(F->Inspector(), nullptr);
  EXPECT_EQ(F->Inspector()->Component(), Button);
  // The rectangle gives edges, not a size: 310 - 10 = 300.
  EXPECT_EQ(F->Width(), 300);
  TFont Font;
  EXPECT_EQ(ShowObjectInspectorForm(&Font, TRect(10, 10, 310, 410), false), F);
  // A font is no component and has no name, so the caption is the class name alone.
  EXPECT_EQ(F->Caption(), "TFont");
  EXPECT_EQ(ShowObjectInspectorForm(nullptr, TRect(10, 10, 310, 410), false), F);
  EXPECT_EQ(F->Caption(), "");
  EXPECT_EQ(F->Inspector()->RowCount(), 1);
  TObjectInspectorFormVx* Other = ShowObjectInspectorForm(Button, TRect(0, 0, 200, 200), true);
  EXPECT_NE(Other, F);
  // The separate window must not take the place of the shared one.
  EXPECT_EQ(ObjectInspectorForm(), F);
  // A closed window frees itself; the shared one is then gone.
  delete Button;
  // The separate window was still showing the button, so its inspector has to let go of it. The
  // shared one had moved on to no object before.
  EXPECT_EQ(Other->Inspector()->Component(), nullptr);
  F->Close();
  // The window is gone only after the queue has been worked off, so the check has to follow Drain.
  Drain();
  EXPECT_EQ(ObjectInspectorForm(), nullptr);
  // TearDown deletes just the shared window, so the separate one has to be closed here or it would
  // stay behind for later tests.
  Other->Close();
  Drain();
}

}  // namespace
}  // namespace test
}  // namespace vx
