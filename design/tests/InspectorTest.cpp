// The object inspector over the designer host: a designed component shown
// through the property editors its package registered (sorted and unsorted
// value lists, an unlisted property, a read-only value, the ellipsis,
// sub-properties, an editor's drawing and its clicks), a grid and a table
// selected together, and the inspector after the host has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "design/DesignInspector.h"
#include "design/DesignerHost.h"
#include "design/tests/EditedObjectsSupport.h"
#include "grids/tests/InspectorTestSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace vx {
namespace inspector_host_test {

// A designed component with a property for each kind of editor.
class TInspThing : public TComponent {
  VX_CLASS(TInspThing, TComponent)
 public:
  using TComponent::TComponent;
  const String& Sorted() const { return FSorted; }
  void SetSorted(const String& V) { FSorted = V; }
  const String& Unsorted() const { return FUnsorted; }
  void SetUnsorted(const String& V) { FUnsorted = V; }
  const String& Locked() const { return FLocked; }
  void SetLocked(const String& V) { FLocked = V; }
  const String& Dialog() const { return FDialog; }
  void SetDialog(const String& V) { FDialog = V; }
  const String& Secret() const { return FSecret; }
  void SetSecret(const String& V) { FSecret = V; }
  const String& Check() const { return FCheck; }
  void SetCheck(const String& V) { FCheck = V; }
  TColor Shade() const { return FShade; }
  void SetShade(TColor V) { FShade = V; }
  TEditedSubVx* Sub() const { return FSub.get(); }
  // Copies only the depth out of V and keeps the owned object, so V stays the caller's. A null V
  // puts the depth at 1.
  void SetSub(TEditedSubVx* V) { FSub->SetDepth(V ? V->Depth() : 1); }
  TCollection* Items() const { return FItems.get(); }
  // The collection is never replaced, only filled from V, so a pointer taken from Items() holds
  // for as long as the component lives.
  void SetItems(TCollection* V) { FItems->Assign(V); }

 private:
  // The tests rely on these starting texts: "fixed" has to survive typing, "False" makes the check
  // box draw white at first, and the empty FUnsorted leaves no line of its list chosen.
  String FSorted, FUnsorted, FLocked = "fixed", FDialog, FSecret, FCheck = "False";
  // Must agree with the Default(clRed) given where Shade is published.
  TColor FShade = clRed;
  std::unique_ptr<TEditedSubVx> FSub = std::make_unique<TEditedSubVx>();
  std::unique_ptr<TCollection> FItems = std::make_unique<TCollection>(TEditedItemVx::StaticClass());
};

VX_IMPLEMENT_CLASS(TInspThing)

// Fruit names, listed out of order.
void Fruit(const TGetStrProc& Proc) {
  // The names go out in this very order, which is not alphabetical, so a sorted list and an
  // untouched one can be told apart.
  for (const char* F : {"pear", "apple", "fig"}) Proc(F);
}

class TSortedFruitProperty : public TStringProperty {
  VX_CLASS(TSortedFruitProperty, TStringProperty)

 public:
  using TStringProperty::TStringProperty;
  // paSortList is the only difference from TFruitProperty. Both give the same values in the same
  // order, so a different drop-down order can come from this attribute alone.
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paValueList, paSortList}; }
  void GetValues(const TGetStrProc& Proc) override { Fruit(Proc); }
};

class TFruitProperty : public TStringProperty {
  VX_CLASS(TFruitProperty, TStringProperty)

 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paValueList}; }
  void GetValues(const TGetStrProc& Proc) override { Fruit(Proc); }
};

class TLockedProperty : public TStringProperty {
  VX_CLASS(TLockedProperty, TStringProperty)

 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override { return {paReadOnly}; }
};

// Counts the runs of TDialogProperty::Edit. It is global because the tests never hold the editor
// object themselves, and SetUp puts it back to 0 for each test.
inline Integer DialogRuns = 0;

class TDialogProperty : public TStringProperty {
  VX_CLASS(TDialogProperty, TStringProperty)

 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override { return {paDialog}; }
  void Edit() override {
    ++DialogRuns;
    // Goes through the editor's own SetValue, so the text reaches the component's Dialog property
    // and the test can read it there.
    SetValue("from the dialog");
  }
};

// A "True"/"False" value drawn as a box (filled when true) that a click
// toggles.
class TCheckProperty : public TStringProperty, public ICustomPropertyMessage {
  VX_CLASS(TCheckProperty, TStringProperty)

 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paSortList}; }
  void GetValues(const TGetStrProc& Proc) override {
    Proc("True");
    Proc("False");
  }
  // A square at the left end of R, as wide as R is high. For R from (112, 40) to (300, 56) the
  // height is 16, so the box runs from (112, 40) to (128, 56).
  static TRect Box(const TRect& R) { return TRect(R.Left, R.Top, R.Left + R.Height(), R.Bottom); }
  void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool) override {
    ACanvas->Brush()->SetColor(GetValue() == "True" ? clLime : clWhite);
    ACanvas->FillRect(Box(ARect));
  }
  // Handled is left as it came in, so pressing and moving are not claimed by this editor; the
  // toggle happens on release.
  void MouseDown(TMouseButton, TShiftState, Integer, Integer, const TRect&, bool&) override {}
  void MouseMove(TShiftState, Integer, Integer, const TRect&, bool&) override {}
  void MouseUp(TMouseButton, TShiftState, Integer X, Integer Y, const TRect& ItemRect, bool& Handled) override {
    // ItemRect ends where the name column ends, and the value cell starts 2 pixels further right.
    // With ItemRect from (0, 40) to (110, 56) the box is 112 to 128 across and 40 to 56 down. It
    // has to match the square PropDrawValue fills, or clicks would miss what is drawn.
    const TRect B = Box(TRect(ItemRect.Right + 2, ItemRect.Top, ItemRect.Right + 2 + ItemRect.Height(),
                              ItemRect.Bottom));
    // Right and bottom edges are outside: with a box from 112 to 128, X = 127 toggles and X = 128
    // does not. A miss returns with Handled unchanged.
    if (X < B.Left || X >= B.Right || Y < B.Top || Y >= B.Bottom) return;
    // Any text other than "True" counts as unchecked and turns into "True".
    SetValue(GetValue() == "True" ? "False" : "True");
    Handled = true;
  }
};

VX_IMPLEMENT_CLASS(TSortedFruitProperty)
VX_IMPLEMENT_CLASS(TFruitProperty)
VX_IMPLEMENT_CLASS(TLockedProperty)
VX_IMPLEMENT_CLASS(TDialogProperty)
VX_IMPLEMENT_CLASS(TCheckProperty)

}  // namespace inspector_host_test

// The names given here are the keys used by RegisterTestEditors and by the tests' row lookups, so
// a renamed property must be changed in all three places.
VX_PUBLISHED(inspector_host_test::TInspThing) {
  using T = inspector_host_test::TInspThing;
  Prop<String>("Sorted", &T::Sorted, &T::SetSorted);
  Prop<String>("Unsorted", &T::Unsorted, &T::SetUnsorted);
  Prop<String>("Locked", &T::Locked, &T::SetLocked);
  Prop<String>("Dialog", &T::Dialog, &T::SetDialog);
  Prop<String>("Secret", &T::Secret, &T::SetSecret);
  Prop<String>("Check", &T::Check, &T::SetCheck);
  // The explicit type info makes this a colour rather than a plain number. RegisterTestEditors
  // registers the colour editor under the same type info.
  Prop("Shade", &T::Shade, &T::SetShade).Type(TypeInfoTColor()).Default(clRed);
  Prop("Sub", &T::Sub, &T::SetSub);
  Prop("Items", &T::Items, &T::SetItems);
}

namespace {

using namespace inspector_host_test;

// Runs as the register procedure of the test package when SetUp loads it. Each editor is tied to a
// type, a class and one property name, so several String properties of one class can each have
// their own editor.
void RegisterTestEditors() {
  const TClass C = TInspThing::StaticClass();
  RegisterComponents("Inspector Tests", {C});
  RegisterPropertyEditor<TSortedFruitProperty>(TypeInfo<String>(), C, "Sorted");
  RegisterPropertyEditor<TFruitProperty>(TypeInfo<String>(), C, "Unsorted");
  RegisterPropertyEditor<TLockedProperty>(TypeInfo<String>(), C, "Locked");
  RegisterPropertyEditor<TDialogProperty>(TypeInfo<String>(), C, "Dialog");
  RegisterPropertyEditor<TCheckProperty>(TypeInfo<String>(), C, "Check");
  RegisterPropertyEditor<TColorProperty>(TypeInfoTColor(), C, "Shade");
  // Hides the property from the designer only. It stays published, and the last test sees it again
  // once the host is gone.
  UnlistPublishedProperty(C, "Secret");
}

class InspectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    DialogRuns = 0;
    Host = std::make_unique<TDesignerHost>();
    // A dialog that opens with no answer queued for it fails the test with its message.
    Host->SetOnUnanswered([](const String& Message) { ADD_FAILURE() << Message; });
    TDesignPackageInfo Package;
    Package.Name = "InspectorTestPackage";
    Package.Units.push_back(TDesignUnit{"InspectorTestReg", nullptr, &RegisterTestEditors, nullptr});
    Host->LoadPackage(Package);
    Module = Host->NewModule(TForm::StaticClass());
    Thing = static_cast<TInspThing*>(Module->CreateComponent(TInspThing::StaticClass(), nullptr, 10, 10, 0, 0));
    // This form only carries the inspector. The form being designed is the module's root, a
    // different object.
    Window = new TForm(nullptr, 0);
    Window->SetBounds(20, 20, 320, 420);
    Inspector = new TObjectInspectorVx(Window);
    Inspector->SetParent(Window);
    Inspector->SetBounds(0, 0, 320, 420);
    Inspector->SetBorderStyle(bsNone);
    // goAlwaysShowEditorVx keeps an in-place editor on the focused line, so the tests can type
    // right after Select without opening one first.
    Inspector->SetOptions(TGridOptionsVx{goFixedVertLineVx, goVertLineVx, goEditingVx, goAlwaysShowEditorVx});
    Inspector->SetLabelColWidth(110);
    Window->Show();
    // The follower is made before the component is selected, so it is already in place when the
    // selection changes. Drain then lets pending messages run before the test body looks at the
    // inspector.
    Follow = std::make_unique<TDesignInspector>(Inspector);
    Module->SelectComponent(Thing);
    Drain();
  }
  // The follower goes first because it was given the inspector. The window was created without an
  // owner, so it is deleted by hand and takes the inspector along. A test may have reset Follow
  // and Host already; resetting them again does nothing.
  void TearDown() override {
    Follow.reset();
    delete Window;
    Host.reset();
    Drain();
  }
  static void Drain() { ProcessPendingMessages(); }
  // Names from top to bottom. Rows without a node are skipped, so a position in the result need
  // not be the row number.
  std::vector<String> Names() const {
    std::vector<String> R;
    for (Integer Row = 0; Row < Inspector->RowCount(); ++Row)
      if (TPropTreeNodeVx* N = Inspector->GetTreeNodeAt(Row)) R.push_back(N->PropName());
    return R;
  }
  Integer RowOf(const String& Name) const { return test::InspectorRowOf(Inspector, Name); }
  String Shown(const String& Name) const {
    TPropTreeNodeVx* N = Inspector->GetTreeNodeAt(RowOf(Name));
    // The marker keeps a missing line apart from a line whose value is empty, which matters where
    // two selected components differ and the value shows as "".
    return N ? N->PropStrValue() : String("(absent)");
  }
  void Select(const String& Name) { test::FocusInspectorLine(Inspector, Name); }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Drain();
  }
  void Type(const String& Text) {
    Headless->TypeText(Text);
    Drain();
  }
  // Opens the list with Alt+Down and copies its lines before Escape closes it, so the next call
  // starts from a closed list. The result is empty when no list opened. Escape also leaves the
  // value unchosen.
  std::vector<String> Dropped(const String& Name) {
    Select(Name);
    Key(VK_DOWN, {kmAlt});
    std::vector<String> R;
    TInspectorInplaceEditVx* E = Inspector->GetInplaceEdit();
    if (!E || !E->ListVisible()) return R;
    TStrings* Items = E->PickList()->Items();
    for (Integer I = 0; I < Items->Count(); ++I) R.push_back(Items->Strings(I));
    Key(VK_ESCAPE);
    return R;
  }
  TColor ScreenColor(const TPoint& ClientPoint) {
    Drain();
    const TPoint P = Inspector->ClientToScreen(ClientPoint);
    const UInt32 Px = Headless->ScreenPixel(P.X, P.Y);
    // The screen pixel holds red in its high byte, while TColor holds red in its low byte, so the
    // two swap and green stays. Red reads as 0xFF0000 and becomes 0x0000FF, which is clRed.
    return static_cast<TColor>(((Px >> 16) & 0xFF) | (Px & 0xFF00) | ((Px & 0xFF) << 16));
  }

  THeadlessBackend* Headless = nullptr;
  std::unique_ptr<TDesignerHost> Host;
  // Module, Thing, Window and Inspector are plain pointers. The first two are dead once Host is
  // reset, the last two once Window is deleted.
  TDesignModule* Module = nullptr;
  TInspThing* Thing = nullptr;
  TForm* Window = nullptr;
  TObjectInspectorVx* Inspector = nullptr;
  std::unique_ptr<TDesignInspector> Follow;
};

TEST_F(InspectorTest, TheSelectionShowsThroughTheRegisteredEditors) {
  EXPECT_EQ(Inspector->Selection(), (std::vector<TObject*>{Thing}));
  const std::vector<String> N = Names();
  // The unlisted property is absent, every other one is there.
  EXPECT_EQ(std::find(N.begin(), N.end(), "Secret"), N.end());
  // "Name" and "Tag" are not among the properties TInspThing publishes; they come from its
  // TComponent base.
  for (const char* Name : {"Sorted", "Unsorted", "Locked", "Dialog", "Check", "Shade", "Sub", "Name", "Tag"})
    EXPECT_NE(std::find(N.begin(), N.end(), Name), N.end()) << Name;
  EXPECT_EQ(Shown("Shade"), "clRed");
  EXPECT_EQ(Shown("Locked"), "fixed");
  // Selecting nothing empties the inspector; the root shows the form.
  Module->ClearSelection();
  Drain();
  EXPECT_TRUE(Inspector->Selection().empty() || Inspector->Selection().front() == Module->Root());
}

TEST_F(InspectorTest, ValueListsSortedOnlyWithSortList) {
  EXPECT_EQ(Dropped("Sorted"), (std::vector<String>{"apple", "fig", "pear"}));
  EXPECT_EQ(Dropped("Unsorted"), (std::vector<String>{"pear", "apple", "fig"}));
  // Choosing from the list writes the component and marks the module changed once.
  const Integer Before = Module->ModifiedCount();
  // Unsorted is still empty here, so the first plain Down lands on the first line, "pear", and
  // Return writes it. The count was read after both lists had been opened and escaped, so it
  // covers this choice alone.
  Select("Unsorted");
  Key(VK_DOWN, {kmAlt});
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(Thing->Unsorted(), "pear");
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
}

TEST_F(InspectorTest, ReadOnlyValueRefusesTyping) {
  Select("Locked");
  // The in-place editor is there even for a read-only value, so what follows tests refused typing
  // and not a missing editor.
  ASSERT_NE(Inspector->InplaceEditor(), nullptr);
  Type("changed");
  Key(VK_RETURN);
  EXPECT_EQ(Thing->Locked(), "fixed");
  EXPECT_EQ(Shown("Locked"), "fixed");
  // A writable string takes the typed text.
  Select("Dialog");
  // The same keys on a writable line show that typed text does arrive, so the refusal above cannot
  // be mere lost input.
  Type("typed");
  Key(VK_RETURN);
  EXPECT_EQ(Thing->Dialog(), "typed");
}

TEST_F(InspectorTest, EllipsisRunsTheEditorsEdit) {
  Select("Dialog");
  ASSERT_EQ(Inspector->GetInplaceEdit()->EditStyle(), esEllipsis);
  // Ctrl+Return does from the keyboard what a click on the ellipsis button does.
  Key(VK_RETURN, {kmCtrl});
  EXPECT_EQ(DialogRuns, 1);
  EXPECT_EQ(Thing->Dialog(), "from the dialog");
  EXPECT_EQ(Shown("Dialog"), "from the dialog");
}

TEST_F(InspectorTest, TheCollectionEllipsisOpensItsEditorWindow) {
  // RegisterTestEditors names no editor for Items, so the line is served by the one the designer
  // uses for collections.
  Select("Items");
  ASSERT_EQ(Inspector->GetInplaceEdit()->EditStyle(), esEllipsis);
  // The collection cannot be typed over.
  EXPECT_EQ(Inspector->GetEditLimit(), -1);
  Key(VK_RETURN, {kmCtrl});
  TCollectionEditor* Opened = nullptr;
  // The window is found by its caption, built from the component's name and the property's name,
  // because the inspector hands back no pointer to what it opened.
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (Screen()->Forms(I)->Caption() == "Editing " + Thing->Name() + ".Items")
      Opened = dynamic_cast<TCollectionEditor*>(Screen()->Forms(I));
  ASSERT_NE(Opened, nullptr);
  EXPECT_EQ(Opened->Collection(), Thing->Items());
  EXPECT_EQ(Opened->Designer(), Module);
  // Asking again brings the same window forward.
  EXPECT_EQ(ShowCollectionEditor(Module, Thing, Thing->Items(), "Items"), Opened);
  Opened->Close();
  Drain();
}

TEST_F(InspectorTest, SubPropertiesExpandAndWrite) {
  TPropTreeNodeVx* Sub = Inspector->GetTreeNodeAt(RowOf("Sub"));
  ASSERT_NE(Sub, nullptr);
  ASSERT_TRUE(Sub->HasChildren());
  Sub->Expand();
  // Looked up after Expand, since the sub-property has a row of its own only while its parent is
  // open.
  const Integer Depth = RowOf("Depth");
  ASSERT_NE(Depth, -1);
  // Column 1 holds the values. The text goes straight to that cell, without focus or keystrokes.
  Inspector->SetEditText(1, Depth, "4");
  EXPECT_EQ(Thing->Sub()->Depth(), 4);
  EXPECT_EQ(Shown("Depth"), "4");
}

TEST_F(InspectorTest, EditorsDrawTheirValuesAndTakeTheirClicks) {
  // Moves the in-place editor to another line, so the Shade and Check cells show what their
  // editors paint and are not covered by it.
  Select("Name");
  // The colour editor draws a swatch of the colour in front of its name.
  const TRect Shade = Inspector->CellRect(1, RowOf("Shade"), false, false);
  EXPECT_EQ(ScreenColor(TPoint(Shade.Left + Shade.Height() / 2, Shade.Top + Shade.Height() / 2)), clRed);
  // The check box editor draws its box and toggles on a click inside it.
  const TRect Check = Inspector->CellRect(1, RowOf("Check"), false, false);
  // The middle of the square box: in a cell from (112, 40) that is 16 high this is (120, 48).
  const TPoint Inside(Check.Left + Check.Height() / 2, Check.Top + Check.Height() / 2);
  EXPECT_EQ(ScreenColor(Inside), clWhite);
  Headless->Click(bmbLeft, Inspector->ClientToScreen(Inside));
  Drain();
  EXPECT_EQ(Thing->Check(), "True");
  // The click moved the focus to Check, so it is moved away again before the painted box is read.
  Select("Name");
  EXPECT_EQ(ScreenColor(Inside), clLime);
  // The colour list draws its swatches too.
  Select("Shade");
  Key(VK_DOWN, {kmAlt});
  TInspectorInplaceEditVx* E = Inspector->GetInplaceEdit();
  ASSERT_TRUE(E->ListVisible());
  const Integer Red = E->PickList()->Items()->IndexOf("clRed");
  ASSERT_GE(Red, 0);
  EXPECT_EQ(E->PickList()->GetItemIndex(), Red);
  // Its row shows the colour's swatch in front of the name.
  TPopupListboxGridVx* L = E->PickList()->ListGrid();
  L->Repaint();
  Drain();
  const TRect Row = L->CellRect(0, Red, false, false);
  const TPoint Swatch = L->ClientToScreen(TPoint(Row.Left + 5, Row.Top + Row.Height() / 2));
  const UInt32 Px = Headless->ScreenPixel(Swatch.X, Swatch.Y);
  // The same swap of red and blue as in ScreenColor, which cannot be used here because it converts
  // points from the inspector and not from the list's grid.
  EXPECT_EQ(static_cast<TColor>(((Px >> 16) & 0xFF) | (Px & 0xFF00) | ((Px & 0xFF) << 16)), clRed);
  Key(VK_ESCAPE);
}

TEST_F(InspectorTest, GridAndTableTogetherShowWhatBothHave) {
  auto* Grid = Module->CreateComponent(TDBGridVx::StaticClass(), nullptr, 0, 0, 200, 100);
  auto* Table = Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 10, 120, 0, 0);
  // Two different tags make a mixed value, which has to show as empty.
  Grid->SetTag(1);
  Table->SetTag(2);
  std::unique_ptr<IDesignerSelections> Both = CreateSelectionList();
  Both->Add(Grid);
  Both->Add(Table);
  Module->SetSelections(Both.get());
  Drain();
  ASSERT_EQ(Inspector->Selection(), (std::vector<TObject*>{Grid, Table}));
  const std::vector<String> N = Names();
  ASSERT_FALSE(N.empty());
  // Checks one direction: whatever is shown must be published by both. It does not claim that
  // every shared property appears.
  for (const String& Name : N) {
    EXPECT_TRUE(IsPublishedProp(Grid, Name)) << Name;
    EXPECT_TRUE(IsPublishedProp(Table, Name)) << Name;
  }
  EXPECT_NE(std::find(N.begin(), N.end(), "Tag"), N.end());
  // The name belongs to one component only.
  EXPECT_EQ(std::find(N.begin(), N.end(), "Name"), N.end());
  EXPECT_EQ(std::find(N.begin(), N.end(), "Columns"), N.end());
  // The tags differ: the value shows empty; a value typed reaches both.
  EXPECT_EQ(Shown("Tag"), "");
  Select("Tag");
  Type("7");
  Key(VK_RETURN);
  EXPECT_EQ(Grid->Tag(), 7);
  EXPECT_EQ(Table->Tag(), 7);
  EXPECT_EQ(Shown("Tag"), "7");
}

TEST_F(InspectorTest, AShownCollectionItemThatIsDeletedLeavesTheInspector) {
  TCollection* Columns = Thing->Items();
  TCollectionEditor* Editor = ShowCollectionEditor(Module, Thing, Columns, "Items");
  ASSERT_NE(Editor, nullptr);
  dynamic_cast<TButton*>(Editor->FindComponent("AddButton"))->Click();
  ASSERT_EQ(Columns->Count(), 1);
  // The new column is selected and shown.
  ASSERT_EQ(Inspector->Selection(), (std::vector<TObject*>{Columns->Items(0)}));
  EXPECT_NE(RowOf("Width"), -1);
  auto* List = dynamic_cast<TListBox*>(Editor->FindComponent("ItemList"));
  List->SetSelected(0, true);
  dynamic_cast<TButton*>(Editor->FindComponent("DeleteButton"))->Click();
  EXPECT_EQ(Columns->Count(), 0);
  // With its item deleted, the inspector falls back to the component that owns the collection and
  // keeps no pointer to the freed item.
  EXPECT_EQ(Inspector->Selection(), (std::vector<TObject*>{Thing}));
  // Forces a full repaint after the deletion, so a line still bound to the deleted item would be
  // touched here.
  Inspector->Invalidate();
  Drain();
  Editor->Close();
  Drain();
}

TEST_F(InspectorTest, WithoutTheHostTheInspectorReadsTheTypeRegistry) {
  // The same order as in TearDown: the follower goes before the host.
  Follow.reset();
  Host.reset();
  // The designed component went with its module.
  EXPECT_TRUE(Inspector->Selection().empty());
  TInspThing Plain(nullptr);
  Inspector->SetComponent(&Plain);
  const std::vector<String> N = Names();
  // Unlisting and the registered editors belong to the host. Without it Secret is back, and Locked
  // takes typing like any other string.
  EXPECT_NE(std::find(N.begin(), N.end(), "Secret"), N.end());
  Select("Locked");
  Type("free");
  Key(VK_RETURN);
  EXPECT_EQ(Plain.Locked(), "free");
  // Plain lives on the stack and the inspector outlives it until TearDown, so it must let go
  // before the test returns.
  Inspector->SetComponent(nullptr);
}

}  // namespace
}  // namespace vx
