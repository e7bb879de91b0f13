// The storable property editors in the designer host's object inspector: a
// property with a Boolean "...Stored" companion shows a "Stored" check box
// below it that reads and writes the companion; without a usable companion
// there is none. Also the package's storable rows on a real grid.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "design/DesignerHost.h"
#include "design/DesignInspector.h"
#include "design/StorablePropsDesignIntfVx.h"
#include "design/VexorReg.h"
#include "grids/tests/InspectorTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx {
namespace storable_props_test {

// Flag has a full companion, Plain none, Half one without a write accessor,
// Odd one that is no Boolean.
class TStorableThing : public TComponent {
  VX_CLASS(TStorableThing, TComponent)
 public:
  using TComponent::TComponent;
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }
  bool FlagStored() const { return FFlagStored; }
  void SetFlagStored(bool V) { FFlagStored = V; }
  bool Plain() const { return FPlain; }
  void SetPlain(bool V) { FPlain = V; }
  bool Half() const { return FHalf; }
  void SetHalf(bool V) { FHalf = V; }
  // With no setter beside it, the companion can be read but never written, which is the one thing
  // that sets Half apart from Flag.
  bool HalfStored() const { return true; }
  bool Odd() const { return FOdd; }
  void SetOdd(bool V) { FOdd = V; }
  Integer OddStored() const { return FOddStored; }
  void SetOddStored(Integer V) { FOddStored = V; }

 private:
  // All values start at zero, matching the Default(0) of their publications below, so a freshly
  // made component shows nothing but default values.
  bool FFlag = false, FFlagStored = false, FPlain = false, FHalf = false, FOdd = false;
  Integer FOddStored = 0;
};

VX_IMPLEMENT_CLASS(TStorableThing)

}  // namespace storable_props_test

VX_PUBLISHED(storable_props_test::TStorableThing) {
  using T = storable_props_test::TStorableThing;
  Prop("Flag", &T::Flag, &T::SetFlag).Default(0);
  Prop("FlagStored", &T::FlagStored, &T::SetFlagStored).Default(0);
  Prop("Plain", &T::Plain, &T::SetPlain).Default(0);
  Prop("Half", &T::Half, &T::SetHalf).Default(0);
  // Only a getter is handed over, so the published property has no write accessor. The value type
  // is spelled out as bool here, while the other publications leave it to their accessor pair.
  Prop<bool>("HalfStored", &T::HalfStored);
  Prop("Odd", &T::Odd, &T::SetOdd).Default(0);
  Prop("OddStored", &T::OddStored, &T::SetOddStored).Default(0);
}

namespace {

using namespace storable_props_test;

// Runs as the registration procedure of the package that SetUp loads. All four properties get the
// same editor class, so a difference between their lines in the inspector can come only from their
// companions.
void RegisterStorableTestEditors() {
  const TClass C = TStorableThing::StaticClass();
  RegisterComponents("Storable Tests", {C});
  for (const char* Name : {"Flag", "Plain", "Half", "Odd"})
    RegisterPropertyEditor(TypeInfo<bool>(), C, Name, FindVexorPropertyEditor("TStoreableBoolProperty"));
  // Takes away just this one companion's own line. HalfStored and OddStored stay listed, so they
  // still appear as ordinary properties.
  UnlistPublishedProperty(C, "FlagStored");
}

// Every test gets a host with one form module holding one TStorableThing, and a real inspector
// window that follows the module's selection. Tests either work through the inspector's rows or
// ask the host for editors directly with EditorOf.
class StorablePropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    // The responder is shared by the whole process, so it is emptied here and again in TearDown to
    // keep questions and answers from leaking between tests.
    HeadlessDialogResponder()->Reset();
    Host = std::make_unique<TDesignerHost>();
    // A message for which no test queued an answer counts as a failure, so an unexpected dialog
    // cannot pass unnoticed.
    Host->SetOnUnanswered([](const String& Message) { ADD_FAILURE() << Message; });
    Host->LoadPackage(
        TDesignPackageInfo{"StorableTestPackage",
                           {TDesignUnit{"StorableTestReg", nullptr, &RegisterStorableTestEditors, nullptr}},
                           nullptr});
    Module = Host->NewModule(TForm::StaticClass());
    Thing = static_cast<TStorableThing*>(Module->CreateComponent(TStorableThing::StaticClass(), nullptr, 10, 10, 0, 0));
    Window = new TForm(nullptr, 0);
    Window->SetBounds(20, 20, 320, 460);
    // The window is the inspector's owner, so TearDown deletes only the window and the inspector
    // goes with it.
    Inspector = new TObjectInspectorVx(Window);
    Inspector->SetParent(Window);
    Inspector->SetBounds(0, 0, 320, 460);
    Inspector->SetBorderStyle(bsNone);
    // The cell editor is always shown, so it covers the value of the current row. The click test
    // has to move the focus elsewhere because of this.
    Inspector->SetOptions(TGridOptionsVx{goFixedVertLineVx, goVertLineVx, goEditingVx, goAlwaysShowEditorVx});
    Inspector->SetLabelColWidth(110);
    Window->Show();
    // The follower is made before the component is selected, so the selection below reaches the
    // inspector through it. The pending messages are then run to let the rows settle before a test
    // looks at them.
    Follow = std::make_unique<TDesignInspector>(Inspector);
    Module->SelectComponent(Thing);
    ProcessPendingMessages();
  }
  void TearDown() override {
    // The order matters: the follower works on the inspector and has to go before the window that
    // owns it. The host comes after both, taking the module and its components along.
    Follow.reset();
    delete Window;
    Host.reset();
    HeadlessDialogResponder()->Reset();
    ProcessPendingMessages();
  }
  TPropTreeNodeVx* Line(const String& Name) { return Inspector->GetTreeNodeAt(test::InspectorRowOf(Inspector, Name)); }
  // The names of the lines below the line Name once it is expanded.
  std::vector<String> SubLines(const String& Name) {
    std::vector<String> R;
    TPropTreeNodeVx* N = Line(Name);
    if (!N || !N->HasChildren()) return R;
    N->Expand();
    for (Integer I = 0; I < N->Count(); ++I) R.push_back(static_cast<TPropTreeNodeVx*>(N->Items(I))->PropName());
    return R;
  }
  // The "Stored" line below the line Name (expanded first).
  TPropTreeNodeVx* StoredLine(const String& Name) {
    SubLines(Name);
    ProcessPendingMessages();
    // The line is looked up again after the messages have run, since a node pointer from before
    // them might no longer belong to the tree.
    TPropTreeNodeVx* N = Line(Name);
    return N && N->Count() == 1 ? static_cast<TPropTreeNodeVx*>(N->Items(0)) : nullptr;
  }
  // The editor the host makes for property Name of the objects.
  std::unique_ptr<TPropertyEditor> EditorOf(std::vector<TPersistent*> Objects, const String& Name) {
    std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
    for (TPersistent* O : Objects) List->Add(O);
    std::unique_ptr<TPropertyEditor> Found;
    GetComponentProperties(List.get(), tkProperties, Module, [&](std::unique_ptr<TPropertyEditor> E) {
      if (E && E->GetName() == Name) Found = std::move(E);
    });
    return Found;
  }
  // Compares node pointers, not names, because a sub line is called just "Stored" whatever
  // property it belongs to. The result is -1 for a node that has no row, as when its parent is
  // collapsed.
  Integer RowOfNode(TPropTreeNodeVx* Node) {
    for (Integer R = 0; R < Inspector->RowCount(); ++R)
      if (Inspector->GetTreeNodeAt(R) == Node) return R;
    return -1;
  }

  THeadlessBackend* Headless = nullptr;
  std::unique_ptr<TDesignerHost> Host;
  // Module and Thing are borrowed from the host and dangle once TearDown has reset it.
  TDesignModule* Module = nullptr;
  TStorableThing* Thing = nullptr;
  TForm* Window = nullptr;
  TObjectInspectorVx* Inspector = nullptr;
  std::unique_ptr<TDesignInspector> Follow;
};

TEST_F(StorablePropsTest, OnlyABooleanCompanionWithBothAccessorsGivesAStoredLine) {
  // The companion itself is hidden; Half's and Odd's companions show.
  EXPECT_EQ(Line("FlagStored"), nullptr);
  // Flag comes first as the positive case; the three after it carry the same editor and must still
  // stay without children.
  EXPECT_EQ(SubLines("Flag"), (std::vector<String>{"Stored"}));
  EXPECT_TRUE(SubLines("Plain").empty());
  EXPECT_TRUE(SubLines("Half").empty());
  EXPECT_TRUE(SubLines("Odd").empty());
  TPropTreeNodeVx* Stored = StoredLine("Flag");
  ASSERT_NE(Stored, nullptr);
  EXPECT_EQ(Stored->PropStrValue(), "False");
  // "False" is the default: not bold.
  EXPECT_FALSE(Stored->GetFontStyle().Contains(fsBold));
}

TEST_F(StorablePropsTest, ClickingTheBoxSetsTheCompanionMarksTheFormAndShowsBold) {
  TPropTreeNodeVx* Stored = StoredLine("Flag");
  ASSERT_NE(Stored, nullptr);
  const Integer Row = RowOfNode(Stored);
  ASSERT_GE(Row, 0);
  // Column 1 holds the values. The box is a square as high as the row at the left of this cell, so
  // both click positions below are worked out from the cell's height.
  const TRect Cell = Inspector->CellRect(1, Row, false, false);
  const Integer Before = Module->ModifiedCount();
  // A click right of the box changes nothing.
  Headless->Click(bmbLeft, Inspector->ClientToScreen(TPoint(Cell.Left + Cell.Height() * 3, Cell.Top + 2)));
  ProcessPendingMessages();
  EXPECT_FALSE(Thing->FlagStored());
  EXPECT_EQ(Module->ModifiedCount(), Before);
  // Not a double click (that steps through the value list), and on a row
  // that is not the current one (whose value the cell editor covers).
  Headless->AdvanceClock(2000);
  test::FocusInspectorLine(Inspector, "Name");
  // Aims at the middle of the square. With a row 16 pixels high this is 8 pixels in from the left,
  // while the earlier click landed 48 pixels in, well past the box.
  Headless->Click(bmbLeft,
                  Inspector->ClientToScreen(TPoint(Cell.Left + Cell.Height() / 2, Cell.Top + Cell.Height() / 2)));
  ProcessPendingMessages();
  EXPECT_TRUE(Thing->FlagStored());
  // The click must reach the companion alone and leave the property it belongs to as it was.
  EXPECT_FALSE(Thing->Flag());
  // Exactly one modification is expected; two would mean that the same click was applied or
  // reported twice.
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
  // The line is fetched anew instead of trusting the old pointer, since the change may have
  // refreshed the tree.
  Stored = StoredLine("Flag");
  ASSERT_NE(Stored, nullptr);
  EXPECT_EQ(Stored->PropStrValue(), "True");
  EXPECT_TRUE(Stored->GetFontStyle().Contains(fsBold));
}

TEST_F(StorablePropsTest, ChoosingTrueFromTheListDoesWhatTheClickDoes) {
  TPropTreeNodeVx* Stored = StoredLine("Flag");
  ASSERT_NE(Stored, nullptr);
  const Integer Row = RowOfNode(Stored);
  std::unique_ptr<TStringList> Values = std::make_unique<TStringList>();
  // Asks the grid for the same choices that the drop-down list of this row would offer.
  Inspector->GetPickListItems(1, Row, Values.get());
  ASSERT_EQ(Values->Count(), 2);
  EXPECT_EQ(Values->Strings(0), "False");
  EXPECT_EQ(Values->Strings(1), "True");
  const Integer Before = Module->ModifiedCount();
  // Enters the text through the grid's own edit path, so the conversion and the marking of the
  // module are tested together.
  Inspector->SetEditText(1, Row, "True");
  EXPECT_TRUE(Thing->FlagStored());
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
  Stored = StoredLine("Flag");
  ASSERT_NE(Stored, nullptr);
  EXPECT_TRUE(Stored->GetFontStyle().Contains(fsBold));
  // Text that is no Boolean is refused and changes nothing.
  EXPECT_THROW(Inspector->SetEditText(1, RowOfNode(Stored), "maybe"), Exception);
  EXPECT_TRUE(Thing->FlagStored());
}

TEST_F(StorablePropsTest, TheBoxIsDrawnInTheSquareAtTheValuesLeftAndShowsTheValue) {
  // Drawn on a bitmap of its own: the square holds the mark only when true,
  // nothing is drawn right of it.
  std::unique_ptr<TPropertyEditor> Flag = EditorOf({Thing}, "Flag");
  ASSERT_NE(Flag, nullptr);
  EXPECT_TRUE(Flag->GetAttributes().Contains(paSubProperties));
  std::unique_ptr<TPropertyEditor> Stored;
  // The callback keeps the last editor it is given, which is enough here because Flag has a single
  // sub property.
  Flag->GetProperties([&](std::unique_ptr<TPropertyEditor> E) { Stored = std::move(E); });
  // Drawing is another view of the object that Stored owns and is valid only as long as Stored is.
  auto* Drawing = dynamic_cast<ICustomPropertyDrawing80*>(Stored.get());
  ASSERT_NE(Drawing, nullptr);
  // The cell is 16 pixels high, from 3 to 19, so the square takes 16 pixels of its width, from 40
  // to 56, and leaves the remaining 84 untouched.
  const TRect Cell(40, 3, 140, 19);
  EXPECT_EQ(Drawing->PropDrawValueRect(Cell), TRect(40, 3, 56, 19));
  auto Draw = [&](bool Value) {
    // The value is set on the component itself, past the editor, so the drawing is right only if
    // the editor reads the companion when it paints.
    Thing->SetFlagStored(Value);
    auto B = std::make_unique<TBitmap>(160, 24);
    B->Canvas()->Brush()->SetColor(clWhite);
    B->Canvas()->FillRect(TRect(0, 0, 160, 24));
    Stored->PropDrawValue(B->Canvas(), Cell, false);
    return B;
  };
  auto Off = Draw(false);
  auto On = Draw(true);
  Integer InsideDiffers = 0, OutsideDiffers = 0, OutsideDrawn = 0;
  for (Integer Y = 0; Y < 24; ++Y)
    for (Integer X = 0; X < 160; ++X) {
      // The right and bottom edges are exclusive as in a TRect, so column 56 and row 19 already
      // count as outside.
      const bool Inside = X >= 40 && X < 56 && Y >= 3 && Y < 19;
      const bool Differs = Off->Canvas()->Pixels(X, Y) != On->Canvas()->Pixels(X, Y);
      (Inside ? InsideDiffers : OutsideDiffers) += Differs ? 1 : 0;
      // Checking one bitmap is enough: with no differences outside the square, white in this one
      // means white in the other too.
      if (!Inside && On->Canvas()->Pixels(X, Y) != clWhite) ++OutsideDrawn;
    }
  EXPECT_GT(InsideDiffers, 0);
  EXPECT_EQ(OutsideDiffers, 0);
  EXPECT_EQ(OutsideDrawn, 0);
}

TEST_F(StorablePropsTest, AGetterAndSetterPairStandsInForTheCompanion) {
  std::unique_ptr<TPropertyEditor> Plain = EditorOf({Thing}, "Plain");
  ASSERT_NE(Plain, nullptr);
  bool Kept = false;
  // Kept takes the place of a companion property, which Plain does not have. Both functions hold
  // it by reference, so it has to outlive Sub.
  TDefaultStateSubPropertyVx Sub(
      Plain.get(), [&] { return Kept; }, [&](bool V) { Kept = V; });
  EXPECT_EQ(Sub.GetValue(), "False");
  const Integer Before = Module->ModifiedCount();
  bool Handled = false;
  // The box starts 2 pixels right of the name rectangle.
  Sub.MouseUp(mbLeft, TShiftState(), 113, 5, TRect(0, 0, 110, 16), Handled);
  EXPECT_TRUE(Handled);
  EXPECT_TRUE(Kept);
  EXPECT_EQ(Sub.GetValue(), "True");
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
  Handled = false;
  // The name rectangle ends at 110 and the box begins at 112, so 111 falls in the gap: the click
  // is left unhandled and the value stays true. The click at 113 was inside.
  Sub.MouseUp(mbLeft, TShiftState(), 111, 5, TRect(0, 0, 110, 16), Handled);
  EXPECT_FALSE(Handled);
  EXPECT_TRUE(Kept);
  // The number form of a Boolean is accepted as well as the names.
  Sub.SetValue("0");
  EXPECT_FALSE(Kept);
}

TEST_F(StorablePropsTest, WithSeveralSelectedTheFirstOnesCompanionIsShownAndSet) {
  auto* Second =
      static_cast<TStorableThing*>(Module->CreateComponent(TStorableThing::StaticClass(), nullptr, 30, 10, 0, 0));
  // The two companions start out different, so the value read below shows which object it was
  // taken from.
  Second->SetFlagStored(true);
  std::unique_ptr<TPropertyEditor> Flag = EditorOf({Thing, Second}, "Flag");
  ASSERT_NE(Flag, nullptr);
  std::unique_ptr<TPropertyEditor> Stored;
  Flag->GetProperties([&](std::unique_ptr<TPropertyEditor> E) { Stored = std::move(E); });
  ASSERT_NE(Stored, nullptr);
  // The objects disagree, yet the first one's value is shown rather than an empty text.
  EXPECT_EQ(Stored->GetValue(), "False");
  Stored->SetValue("True");
  EXPECT_TRUE(Thing->FlagStored());
  EXPECT_TRUE(Second->FlagStored());
  // This is the step that tells the objects apart. After "True" both hold true anyway, as the
  // second did from the start; only "False" shows that it is left alone.
  Stored->SetValue("False");
  EXPECT_FALSE(Thing->FlagStored());
  EXPECT_TRUE(Second->FlagStored()) << "only the first object's companion is set";
}

TEST_F(StorablePropsTest, ThePackagesStorableRowsGiveAGridsLineParametersTheirStoredLine) {
  // Loaded on top of the test package, so the rows examined here come from the real registrations.
  Host->LoadPackage(DesignPackageName);
  auto* Grid = static_cast<TDBGridVx*>(Module->CreateComponent(TDBGridVx::StaticClass(), nullptr, 10, 40, 200, 100));
  ASSERT_NE(Grid, nullptr);
  TPersistent* Lines = dynamic_cast<TPersistent*>(GetObjectProp(Grid, "GridLineParams"));
  ASSERT_NE(Lines, nullptr);
  // The selection holds the grid's parameter object, not the grid, because the storable properties
  // are published by that object.
  std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
  List->Add(Lines);
  std::vector<String> Names;
  std::unique_ptr<TPropertyEditor> Horz;
  GetComponentProperties(List.get(), tkProperties, Module, [&](std::unique_ptr<TPropertyEditor> E) {
    Names.push_back(E->GetName());
    // The name is read before the editor is moved out, since E is empty afterwards.
    if (E->GetName() == "DataHorzLines") Horz = std::move(E);
  });
  ASSERT_NE(Horz, nullptr);
  EXPECT_EQ(Horz->ClassName(), "TStoreableBoolProperty");
  // The companion must not be listed on its own, as its value is already offered by the sub line.
  EXPECT_EQ(std::count(Names.begin(), Names.end(), "DataHorzLinesStored"), 0);
  std::vector<String> Subs;
  Horz->GetProperties([&](std::unique_ptr<TPropertyEditor> E) { Subs.push_back(E->GetName()); });
  EXPECT_EQ(Subs, (std::vector<String>{"Stored"}));
  // A column's Alignment has the enumeration's storable editor, and no
  // "Stored" line while the column publishes no AlignmentStored.
  TColumnVx* Column = Grid->Columns()->Add();
  std::unique_ptr<TPropertyEditor> Alignment = EditorOf({Column}, "Alignment");
  ASSERT_NE(Alignment, nullptr);
  EXPECT_EQ(Alignment->ClassName(), "TStoreableEnumProperty");
  Subs.clear();
  Alignment->GetProperties([&](std::unique_ptr<TPropertyEditor> E) { Subs.push_back(E->GetName()); });
  EXPECT_EQ(Subs.empty(), GetPropInfo(Column, "AlignmentStored") == nullptr);
}

}  // namespace
}  // namespace vx
