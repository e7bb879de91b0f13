// The object inspector over a property hook: the hook's lines replace the
// type registry's, value lists (sorted only when the line asks), read-only
// lines, the ellipsis, sub-lines, several objects at once, a freed object,
// a hook set or cleared while inspectors live, and the lines' own drawing
// of cells and list items.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "grids/ObjectInspectorVx.h"
#include "grids/tests/GridTestSupport.h"
#include "grids/tests/InspectorTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"

namespace vx::test {
namespace {

// What the fake hook's lines read and write: one text per object and name.
struct TFakeStore {
  // Keyed by object and line name alone, so a sub-line is stored under its own name without its
  // parent's. Reading a missing entry creates an empty text, which the lines treat as the default
  // value.
  std::map<std::pair<TObject*, String>, String> Values;
  Integer Edits = 0;
  Integer Clicks = 0;
  // Goes up in the line's constructor and down in its destructor. A value other than zero after
  // the inspectors are gone means a line has leaked.
  Integer LinesAlive = 0;
  std::vector<String> Activated;
  std::vector<String> ListDrawn;
};

// Describes one line of the fake hook. Subs nests further definitions, which become lines only
// when GetSubLines is called.
struct TFakeLineDef {
  String Name;
  TInspectorLineAttrsVx Attrs;
  std::vector<String> Values;  // the value list in the line's own order
  std::vector<TFakeLineDef> Subs;
  // Turns on both the red box in DrawValue and the click handling in ValueClick, so the two cannot
  // disagree.
  bool DrawsValue = false;
};

class TFakeLine : public TInspectorLineVx {
 public:
  // The definition is copied but the store is held by reference, so the store has to outlive the
  // line. At least one object is needed, because Value reads the first.
  TFakeLine(TFakeStore& Store, std::vector<TObject*> Objects, const TFakeLineDef& Def)
      : FStore(Store), FObjects(std::move(Objects)), FDef(Def) {
    ++FStore.LinesAlive;
  }
  ~TFakeLine() override { --FStore.LinesAlive; }
  String Name() override { return FDef.Name; }
  TInspectorLineAttrsVx Attributes() override { return FDef.Attrs; }
  // Only "Plain" limits its text, to 5 characters, which the typing test relies on.
  Integer EditLimit() override { return FDef.Name == "Plain" ? 5 : 0; }
  String Value() override {
    // Empty when the objects differ.
    const String First = FStore.Values[{FObjects.front(), FDef.Name}];
    for (TObject* O : FObjects)
      if (FStore.Values[{O, FDef.Name}] != First) return String();
    return First;
  }
  void SetValue(const String& Value) override {
    // Thrown before the loop, so a refused text reaches none of the objects.
    if (Value == "bad") throw EConvertError("'bad' is not a valid value");
    for (TObject* O : FObjects) FStore.Values[{O, FDef.Name}] = Value;
  }
  void GetValues(TStrings* Values) override {
    for (const String& V : FDef.Values) Values->Add(V);
  }
  void Activate() override { FStore.Activated.push_back(FDef.Name); }
  void Edit() override {
    ++FStore.Edits;
    // Goes through SetValue like typed text, so all objects of the line receive it and the editor
    // has something new to show.
    SetValue("edited");
  }
  void GetSubLines(TInspectorLinesVx& Lines) override {
    // Sub-lines get the same objects as their parent, so writing one also reaches the whole
    // selection.
    for (const TFakeLineDef& D : FDef.Subs) Lines.push_back(std::make_unique<TFakeLine>(FStore, FObjects, D));
  }
  bool IsDefault() override { return Value().empty(); }
  // Paints a square as wide as the cell is high at the left edge, much like a check box. Returning
  // false leaves the drawing to the inspector.
  bool DrawValue(TCanvas* Canvas, const TRect& Rect, bool) override {
    if (!FDef.DrawsValue) return false;
    Canvas->Brush()->SetColor(clRed);
    Canvas->FillRect(TRect(Rect.Left, Rect.Top, Rect.Left + Rect.Height(), Rect.Bottom));
    return true;
  }
  bool ValueClick(const TRect& Rect, const TPoint& P) override {
    // Uses the same width as the square DrawValue paints. In a cell 18 high, x offsets 0 to 17
    // count as the box, and from 18 on the click is left to the inspector.
    if (!FDef.DrawsValue || P.X >= Rect.Left + Rect.Height()) return false;
    ++FStore.Clicks;
    // Anything but "True" turns into "True", so the first click on a still empty value sets it.
    SetValue(Value() == "True" ? "False" : "True");
    return true;
  }
  // Makes one item far wider than the rest, so a test can see that the list takes its width from
  // the widest item.
  Integer ListMeasureWidth(const String& Value, TCanvas*, Integer Width) override {
    return Value == "two" ? Width + 400 : Width;
  }
  Integer ListMeasureHeight(const String&, TCanvas*, Integer Height) override { return Height + 10; }
  // Only records the text and paints nothing, which is enough to prove that the list handed the
  // drawing over.
  void ListDrawValue(const String& Value, TCanvas*, const TRect&, bool) override {
    FStore.ListDrawn.push_back(Value);
  }

 private:
  TFakeStore& FStore;
  std::vector<TObject*> FObjects;
  TFakeLineDef FDef;
};

class TFakeHook : public TObjectInspectorHookVx {
 public:
  explicit TFakeHook(TFakeStore& Store) : FStore(Store) {}
  bool GetLines(TObjectInspectorVx*, const std::vector<TObject*>& Objects, TInspectorLinesVx& Lines) override {
    // Recorded before the decision to answer, so questions the hook declines are counted too.
    Asked.push_back(Objects);
    if (!Answers) return false;
    // Builds new lines at each question and hands their ownership to the caller through Lines.
    for (const TFakeLineDef& D : Defs) Lines.push_back(std::make_unique<TFakeLine>(FStore, Objects, D));
    return true;
  }
  std::vector<TFakeLineDef> Defs;
  std::vector<std::vector<TObject*>> Asked;
  bool Answers = true;

 private:
  TFakeStore& FStore;
};

class ObjectInspectorHookTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    A = new TComponent(nullptr);
    A->SetName("A1");
    B = new TComponent(nullptr);
    B->SetName("B1");
    Hook.Defs = {
        {"Plain", {}, {}, {}, false},
        {"Sorted", {ilaValueList, ilaSortList}, {"pear", "apple", "fig"}, {}, false},
        {"Unsorted", {ilaValueList}, {"pear", "apple", "fig"}, {}, false},
        {"Fixed", {ilaReadOnly}, {}, {}, false},
        {"Dialog", {ilaDialog}, {}, {}, false},
        {"Nested", {ilaSubProperties}, {}, {{"Inner", {}, {}, {}, false}, {"Stored", {}, {}, {}, true}}, false},
        {"Drawn", {ilaValueList, ilaOwnerDrawList}, {"one", "two"}, {}, false},
    };
    Store.Values[{A, "Fixed"}] = "locked";
    // Installed after the definitions are filled in, so an inspector made later finds the complete
    // set.
    SetObjectInspectorHookVx(&Hook);
  }
  void TearDown() override {
    // The order matters: the base class deletes the inspectors while the hook and both objects
    // still exist, then the hook is taken out and the objects are freed. Only then must no line be
    // left.
    GridWindowTest::TearDown();
    SetObjectInspectorHookVx(nullptr);
    delete A;
    delete B;
    EXPECT_EQ(Store.LinesAlive, 0);
  }
  TObjectInspectorVx* Make() {
    TObjectInspectorVx* I = MakeGrid<TObjectInspectorVx>(300, 300);
    // With these options the in-place editor shows as soon as a value cell is current, so tests
    // can type without opening it first.
    I->SetOptions(TGridOptionsVx{goFixedVertLineVx, goVertLineVx, goEditingVx, goAlwaysShowEditorVx});
    I->SetLabelColWidth(100);
    I->SetComponent(A);
    Drain();
    return I;
  }
  static std::vector<String> Names(TObjectInspectorVx* I) {
    std::vector<String> R;
    for (Integer Row = 0; Row < I->RowCount(); ++Row)
      if (TPropTreeNodeVx* N = I->GetTreeNodeAt(Row)) R.push_back(N->PropName());
    return R;
  }
  static Integer RowOf(TObjectInspectorVx* I, const String& Name) { return InspectorRowOf(I, Name); }
  void Select(TObjectInspectorVx* I, const String& Name) { FocusInspectorLine(I, Name); }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Drain();
  }
  // The pick list's texts after Alt+Down on the line.
  std::vector<String> DroppedValues(TObjectInspectorVx* I, const String& Name) {
    // Returns an empty list when the line opens no pick list. Escape closes an open one without
    // writing, so the store is the same afterwards.
    Select(I, Name);
    Key(VK_DOWN, {kmAlt});
    std::vector<String> R;
    TInspectorInplaceEditVx* E = I->GetInplaceEdit();
    if (!E || !E->ListVisible()) return R;
    for (Integer K = 0; K < E->PickList()->Items()->Count(); ++K) R.push_back(E->PickList()->Items()->Strings(K));
    Key(VK_ESCAPE);
    return R;
  }

  TFakeStore Store;
  // Declared after Store because it is built from it; members are set up in the order of their
  // declaration.
  TFakeHook Hook{Store};
  TComponent* A = nullptr;
  TComponent* B = nullptr;
};

TEST_F(ObjectInspectorHookTest, HookLinesReplaceTheRegistryAndGoWithTheHook) {
  TObjectInspectorVx* I = Make();
  // The lines keep the hook's order, unlike the registry's sorted names, and "Nested" hides its
  // sub-lines until it is expanded.
  EXPECT_EQ(Names(I), (std::vector<String>{"Plain", "Sorted", "Unsorted", "Fixed", "Dialog", "Nested", "Drawn"}));
  EXPECT_EQ(I->GetTreeNodeAt(RowOf(I, "Fixed"))->PropStrValue(), "locked");
  EXPECT_TRUE(I->GetTreeNodeAt(RowOf(I, "Nested"))->HasChildren());
  EXPECT_FALSE(I->GetTreeNodeAt(RowOf(I, "Plain"))->HasChildren());
  // Clearing the hook rebuilds the live inspector from the type registry
  // and frees every line the hook gave.
  SetObjectInspectorHookVx(nullptr);
  EXPECT_EQ(Names(I), (std::vector<String>{"Name", "Tag"}));
  EXPECT_EQ(Store.LinesAlive, 0);
  // A hook that declines leaves the registry's lines.
  Hook.Answers = false;
  SetObjectInspectorHookVx(&Hook);
  EXPECT_EQ(Names(I), (std::vector<String>{"Name", "Tag"}));
  Hook.Answers = true;
  // Changing Answers tells the inspector nothing, so it has to be made to ask the hook again.
  I->ComponentChanged();
  EXPECT_EQ(Names(I).size(), 7u);
}

TEST_F(ObjectInspectorHookTest, ValueListsAreSortedOnlyWhenTheLineAsks) {
  TObjectInspectorVx* I = Make();
  EXPECT_EQ(DroppedValues(I, "Sorted"), (std::vector<String>{"apple", "fig", "pear"}));
  EXPECT_EQ(DroppedValues(I, "Unsorted"), (std::vector<String>{"pear", "apple", "fig"}));
  EXPECT_EQ(I->GetEditStyle(1, RowOf(I, "Plain")), esSimple);
  // Choosing from the list writes through the line.
  Select(I, "Unsorted");
  Key(VK_DOWN, {kmAlt});
  Key(VK_DOWN);
  Key(VK_RETURN);
  // The stored value is empty and matches no item, so the first Down goes to the first entry,
  // "pear".
  EXPECT_EQ((Store.Values[{A, "Unsorted"}]), "pear");
}

TEST_F(ObjectInspectorHookTest, ReadOnlyLineRefusesTyping) {
  TObjectInspectorVx* I = Make();
  Select(I, "Fixed");
  ASSERT_TRUE(I->InplaceEditor() && I->InplaceEditor()->Visible());
  // The line itself returns 0 from EditLimit; the inspector turns that into -1 because the line is
  // read-only.
  EXPECT_EQ(I->GetEditLimit(), -1);
  Headless->TypeText("xyz");
  Drain();
  Key(VK_RETURN);
  EXPECT_EQ(I->InplaceEditor()->Text(), "locked");
  EXPECT_EQ((Store.Values[{A, "Fixed"}]), "locked");
  // Nor does a text handed to the grid directly get through.
  I->SetEditText(1, RowOf(I, "Fixed"), "forced");
  EXPECT_EQ((Store.Values[{A, "Fixed"}]), "locked");
  // A writable line takes typed text on Enter, as long as the line allows;
  // a text that does not convert raises and changes nothing.
  Select(I, "Plain");
  EXPECT_EQ(I->GetEditLimit(), 5);
  Headless->TypeText("typedmore");
  Drain();
  Key(VK_RETURN);
  // The limit of 5 cuts "typedmore" down to "typed" while typing, before Enter hands it to the
  // line.
  EXPECT_EQ((Store.Values[{A, "Plain"}]), "typed");
  EXPECT_THROW(I->SetEditText(1, RowOf(I, "Plain"), "bad"), Exception);
  EXPECT_EQ((Store.Values[{A, "Plain"}]), "typed");
  EXPECT_EQ(I->GetTreeNodeAt(RowOf(I, "Plain"))->PropStrValue(), "typed");
}

TEST_F(ObjectInspectorHookTest, ALineIsToldWhenItsRowBecomesCurrent) {
  TObjectInspectorVx* I = Make();
  Select(I, "Fixed");
  Select(I, "Dialog");
  Key(VK_UP);
  // "Dialog" stands right below "Fixed", so Up returns there and reports it a second time. Make
  // alone reports nothing, or the list would start with another name.
  EXPECT_EQ(Store.Activated, (std::vector<String>{"Fixed", "Dialog", "Fixed"}));
}

TEST_F(ObjectInspectorHookTest, EllipsisRunsTheLinesEdit) {
  TObjectInspectorVx* I = Make();
  Select(I, "Dialog");
  TInspectorInplaceEditVx* E = I->GetInplaceEdit();
  ASSERT_EQ(E->EditStyle(), esEllipsis);
  Key(VK_RETURN, {kmCtrl});
  EXPECT_EQ(Store.Edits, 1);
  // The editor reads the value back after the dialog, so it shows what Edit wrote.
  EXPECT_EQ(E->Text(), "edited");
  // A click on the button runs it as well; a line without a dialog has none.
  const TRect R = E->ButtonRect();
  Headless->Click(bmbLeft, E->ClientToScreen(TPoint(R.Left + R.Width() / 2, R.Top + R.Height() / 2)));
  Drain();
  EXPECT_EQ(Store.Edits, 2);
  Select(I, "Plain");
  I->EditButtonClick();
  // The call is made directly because "Plain" has no button; it must not reach the line's Edit.
  EXPECT_EQ(Store.Edits, 2);
}

TEST_F(ObjectInspectorHookTest, SubLinesExpandAndWriteThrough) {
  TObjectInspectorVx* I = Make();
  I->GetTreeNodeAt(RowOf(I, "Nested"))->Expand();
  // Sub-lines have rows only while the parent is expanded, so their row has to be looked up after
  // Expand.
  const Integer Inner = RowOf(I, "Inner");
  ASSERT_NE(Inner, -1);
  EXPECT_EQ(I->GetTreeNodeAt(Inner)->Level(), 2);
  I->SetEditText(1, Inner, "deep");
  EXPECT_EQ((Store.Values[{A, "Inner"}]), "deep");
  // Bold marks a value that is not the default. IsDefault of the fake line is false once its text
  // is not empty.
  EXPECT_EQ(I->GetTreeNodeAt(Inner)->GetFontStyle(), TFontStyles{fsBold});
  I->GetTreeNodeAt(RowOf(I, "Nested"))->Collapse();
  EXPECT_EQ(RowOf(I, "Inner"), -1);
}

TEST_F(ObjectInspectorHookTest, SeveralObjectsShareTheLinesAndAFreedOneLeaves) {
  TObjectInspectorVx* I = Make();
  // A second A and the null are dropped and the order is kept. The first object left is the one
  // Component returns.
  I->SetSelection({A, B, A, nullptr});
  EXPECT_EQ(I->Selection(), (std::vector<TObject*>{A, B}));
  EXPECT_EQ(I->Component(), A);
  ASSERT_EQ(Hook.Asked.back(), (std::vector<TObject*>{A, B}));
  // The objects differ: the value shows empty; a typed value reaches both.
  EXPECT_EQ(I->GetTreeNodeAt(RowOf(I, "Fixed"))->PropStrValue(), "");
  I->SetEditText(1, RowOf(I, "Plain"), "both");
  EXPECT_EQ((Store.Values[{A, "Plain"}]), "both");
  EXPECT_EQ((Store.Values[{B, "Plain"}]), "both");
  EXPECT_EQ(I->GetTreeNodeAt(RowOf(I, "Plain"))->PropStrValue(), "both");
  delete B;
  // TearDown deletes B as well, so the pointer is cleared after the early delete.
  B = nullptr;
  EXPECT_EQ(I->Selection(), (std::vector<TObject*>{A}));
  // Freeing an object changes the selection, so the hook is asked again with A alone. "Fixed" then
  // shows "locked" once more, as no second object differs.
  EXPECT_EQ(Hook.Asked.back(), (std::vector<TObject*>{A}));
  EXPECT_EQ(I->GetTreeNodeAt(RowOf(I, "Fixed"))->PropStrValue(), "locked");
  I->SetComponent(nullptr);
  EXPECT_TRUE(I->Selection().empty());
  EXPECT_EQ(I->GetTreeNodeAt(0), nullptr);
}

TEST_F(ObjectInspectorHookTest, WithoutAHookSeveralObjectsShowTheFirst) {
  // Cleared before the inspector is made, so the hook must not have been asked even once.
  SetObjectInspectorHookVx(nullptr);
  TObjectInspectorVx* I = Make();
  I->SetSelection({B, A});
  EXPECT_EQ(I->Component(), B);
  EXPECT_EQ(Names(I), (std::vector<String>{"Name", "Tag"}));
  EXPECT_EQ(I->GetTreeNodeAt(RowOf(I, "Name"))->PropStrValue(), "B1");
  EXPECT_TRUE(Hook.Asked.empty());
}

TEST_F(ObjectInspectorHookTest, LineDrawsItsValueAndTakesItsClicks) {
  TObjectInspectorVx* I = Make();
  I->GetTreeNodeAt(RowOf(I, "Nested"))->Expand();
  // Moves the editor to another row, since it would otherwise cover the cell whose drawing is read
  // below.
  Select(I, "Plain");
  const Integer R = RowOf(I, "Stored");
  const TRect Cell = I->CellRect(1, R, false, false);
  const Integer Half = Cell.Height() / 2;
  EXPECT_EQ(At(Cell.Left + Half, Cell.Top + Half), clRed);
  // Ten pixels past the square lies outside the box, where the cell must keep its own colour.
  EXPECT_NE(At(Cell.Left + Cell.Height() + 10, Cell.Top + Half), clRed);
  // A click inside the drawn box toggles through the line, one beside it not.
  Headless->Click(bmbLeft, I->ClientToScreen(TPoint(Cell.Left + Half, Cell.Top + Half)));
  Drain();
  EXPECT_EQ(Store.Clicks, 1);
  EXPECT_EQ((Store.Values[{A, "Stored"}]), "True");
  EXPECT_EQ(I->GetTreeNodeAt(R)->PropStrValue(), "True");
  // The first click has moved the current cell, so the editor is sent away again before the cell
  // is clicked a second time.
  Select(I, "Plain");
  Headless->Click(bmbLeft, I->ClientToScreen(TPoint(Cell.Left + Cell.Height() + 10, Cell.Top + Half)));
  Drain();
  EXPECT_EQ(Store.Clicks, 1);
}

TEST_F(ObjectInspectorHookTest, LineMeasuresAndDrawsItsListItems) {
  TObjectInspectorVx* I = Make();
  Select(I, "Drawn");
  TInspectorInplaceEditVx* E = I->GetInplaceEdit();
  Key(VK_DOWN, {kmAlt});
  ASSERT_TRUE(E->ListVisible());
  // The extra 10 comes from ListMeasureHeight, which is given the text height to start from.
  EXPECT_EQ(E->PickList()->GetItemHeight(), E->PickList()->GetTextHeight() + 10);
  // The widest item widens the list beyond the value cell.
  EXPECT_GT(E->PickList()->Width(), 400);
  EXPECT_GT(E->PickList()->Width(), E->Width());
  // Forces a paint while the list is open, so both items are sure to have been drawn before the
  // records are read.
  E->PickList()->ListGrid()->Repaint();
  Drain();
  EXPECT_NE(std::find(Store.ListDrawn.begin(), Store.ListDrawn.end(), "one"), Store.ListDrawn.end());
  EXPECT_NE(std::find(Store.ListDrawn.begin(), Store.ListDrawn.end(), "two"), Store.ListDrawn.end());
  Key(VK_ESCAPE);
  // A plain list draws its items as text.
  Store.ListDrawn.clear();
  Select(I, "Sorted");
  Key(VK_DOWN, {kmAlt});
  ASSERT_TRUE(E->ListVisible());
  E->PickList()->ListGrid()->Repaint();
  Drain();
  EXPECT_TRUE(Store.ListDrawn.empty());
  EXPECT_EQ(E->PickList()->GetItemHeight(), E->PickList()->GetTextHeight());
  // A line without owner drawing is not asked for sizes, so the same pick list falls back to the
  // editor's width and the plain text height.
  EXPECT_EQ(E->PickList()->Width(), E->Width());
}

}  // namespace
}  // namespace vx::test
