// The tool box: its lists follow the data source, drags between the lists
// and from the grid's captions change the data source's choices, the value
// list opens the summary-function dialog, and the lower panel's layout.

#include <gtest/gtest.h>

#include <functional>

#include "pivot/EditPivotFieldFormVx.h"
#include "pivot/tests/PivotGridInteractionTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace vx::pivottest {
namespace {

// Reads the list through its own table, which moves that table's cursor. The cursor ends on the
// first row, so a test that needs another record must position it after this call.
std::vector<String> ListTexts(TCustomPivotGridFieldsVx* L) {
  std::vector<String> R;
  TMemTableVx* T = L->DataTable();
  for (T->First(); !T->Eof(); T->Next()) R.push_back(T->FieldByName("StringField")->AsString());
  T->First();
  return R;
}

// Puts a tool box beside the grid on one form, both working on the same data source. The box
// covers x 10 to 210 and the grid starts at 220, so mouse positions in one do not hit the other.
class PivotGridToolBoxTest : public TPivotGridUiFixture {
 protected:
  void SetUp() override {
    TPivotGridUiFixture::SetUp();
    Grid->SetBounds(220, 10, 500, 420);
    Box = new TPivotGridToolBoxVx(Form);
    Box->SetParent(Form);
    Box->SetBounds(10, 10, 200, 500);
    Box->SetPivotDataSource(DS.get());
    // The fields are chosen after the box is bound, so its lists have to follow the data source's
    // changes rather than a state read once at binding.
    Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  }

  // A drop on List at its first row, as if dragged from From carrying F or Info.
  void DropOn(TCustomPivotGridFieldsVx* List, TControl* From, TPivotFieldVx* F, TPivotFieldValueInfoVx* Info = nullptr,
              const String& Name = String(), Integer Y = 3) {
    // The drag object lives on the stack for this one drop. DragDrop is called directly, so
    // whether DragOver would have accepted the drag is not tested here.
    TPivotGridDrabObj Obj(From);
    Obj.SetPivotField(F);
    Obj.SetPivotFieldValueInfo(Info);
    // An explicit name wins over the field's name. A value entry is dragged with a null F, so its
    // name has to be passed in, as "Country" is when a value is removed.
    Obj.SetPivotFieldName(!Name.empty() ? Name : F ? F->FieldName() : String());
    List->DragDrop(&Obj, 5, Y);
    Pump();
  }
  TPivotFieldVx* Field(const char* Name) { return DS->PivotFields()->FindFieldByName(Name); }

  // Owned by Form, which frees it.
  TPivotGridToolBoxVx* Box = nullptr;
};

// A form frees its controls before the components they show, so a box
// may go while its data source is already being destroyed; it must leave
// the source's consumers all the same, or the source later releases a box
// that is gone.
TEST(PivotGridToolBoxLifetimeTest, ABoxFreedWhileItsDataSourceIsBeingDestroyedLeavesItsConsumers) {
  // The using declaration makes the protected Destroying callable from the test.
  struct TOwner : TComponent {
    using TComponent::TComponent;
    using TComponent::Destroying;
  };
  auto* Owner = new TOwner(nullptr);
  auto* Source = new TPivotDataSourceVx(Owner);
  // The box has no owner, so the test can delete it at the moment it chooses.
  auto* Box = new TPivotGridToolBoxVx(nullptr);
  Box->SetPivotDataSource(Source);
  ASSERT_EQ(Source->NotificationConsumerCount(), 1);
  // Marks the owner and the source it owns as being destroyed without freeing them yet, which is
  // the state a closing form leaves its components in.
  Owner->Destroying();
  delete Box;
  // Read before the owner is deleted, because the source goes with it.
  EXPECT_EQ(Source->NotificationConsumerCount(), 0);
  delete Owner;
}

TEST_F(PivotGridToolBoxTest, TheListsShowTheDataSourcesFieldsAndChoices) {
  // A field stays in the full list after it is chosen: Country and Year appear here as well as on
  // their axes.
  EXPECT_EQ(ListTexts(Box->FieldListGrid()), (std::vector<String>{"Country", "Year", "Quarter", "Amount"}));
  EXPECT_EQ(ListTexts(Box->RowsListGrid()), (std::vector<String>{"Country"}));
  EXPECT_EQ(ListTexts(Box->ColsListGrid()), (std::vector<String>{"Year"}));
  EXPECT_EQ(ListTexts(Box->ValsListGrid()), (std::vector<String>{"Amount"}));
  // The pointers are equal, so the box hands out the data source's own list and a change through
  // either is seen by both.
  EXPECT_EQ(Box->ColumnFields(), DS->ColumnFields());
  EXPECT_EQ(Box->VisibleAggregateFunctions(), TPivotValueTypesVx::FromBits(4095));
  // Without a data source the lists are empty.
  Box->SetPivotDataSource(nullptr);
  EXPECT_TRUE(ListTexts(Box->FieldListGrid()).empty());
  EXPECT_EQ(Box->ColumnFields(), nullptr);
  // The box counted as one consumer; the single registration left belongs to something else.
  EXPECT_EQ(DS->NotificationConsumerCount(), 1);
}

TEST_F(PivotGridToolBoxTest, TheDataSourceGoingAwayUnbindsTheBoxAndEmptiesItsLists) {
  // The reverse of the lifetime test above: here the source goes first while the box and its four
  // lists live on, and none may keep a pointer to it.
  DS.reset();
  EXPECT_EQ(Box->PivotDataSource(), nullptr);
  for (TCustomPivotGridFieldsVx* L : {Box->FieldListGrid(), Box->RowsListGrid(), Box->ColsListGrid(), Box->ValsListGrid()}) {
    EXPECT_EQ(L->PivotDataSource(), nullptr);
    EXPECT_TRUE(ListTexts(L).empty());
  }
}

TEST_F(PivotGridToolBoxTest, TheValueListShowsTheFunctionAndAnUnresolvedEntryIsGrey) {
  TCustomPivotGridFieldsVx* L = Box->ValsListGrid();
  TAxisColCellParamsVx Params;
  TFont Font;
  // Black to start with, so that a change to grey can be told apart. Params keeps using this font,
  // which is declared in the same scope.
  Font.SetColor(clBlack);
  Params.SetFont(&Font);
  Params.SetText("Amount");
  // The event call names no row, so the list's table is first put on the record whose text is
  // wanted.
  L->DataTable()->First();
  L->GetColCellParamsEvent(nullptr, false, &Params);
  EXPECT_EQ(Params.Text(), "Amount (Sum)");
  EXPECT_EQ(Font.Color(), clBlack);
  // A row entry that names no pivot field.
  DS->RowFields()->Add("Nowhere");
  Params.SetText("Nowhere");
  TCustomPivotGridFieldsVx* Rows = Box->RowsListGrid();
  ASSERT_EQ(ListTexts(Rows), (std::vector<String>{"Country", "Nowhere"}));
  // The unresolved entry was added after Country, so it is the last of the two records. The font
  // is still the black one from the value check.
  Rows->DataTable()->Last();
  Rows->GetColCellParamsEvent(nullptr, false, &Params);
  EXPECT_EQ(Font.Color(), clGrayText);
  EXPECT_EQ(Params.Text(), "Nowhere");
}

TEST_F(PivotGridToolBoxTest, ARowFieldDroppedOnTheColumnListMovesThereOnce) {
  // The drag comes from the full list, yet Country must also leave the rows, as a field sits on
  // one axis at a time. The drop near the top of the first row puts it before Year.
  DropOn(Box->ColsListGrid(), Box->FieldListGrid(), Field("Country"));
  EXPECT_TRUE(Names(DS->RowFields()).empty());
  EXPECT_EQ(Names(DS->ColumnFields()), (std::vector<String>{"Country", "Year"}));
  EXPECT_EQ(ListTexts(Box->ColsListGrid()), (std::vector<String>{"Country", "Year"}));
  // Again: nothing changes.
  TRecordingConsumer Seen;
  // Registered after the first drop, so it hears the second one alone, and removed again before it
  // goes out of scope.
  DS->RegisterChanges(&Seen);
  DropOn(Box->ColsListGrid(), Box->FieldListGrid(), Field("Country"));
  DS->UnRegisterChanges(&Seen);
  EXPECT_EQ(Names(DS->ColumnFields()), (std::vector<String>{"Country", "Year"}));
  // A drop that changes nothing must not notify the consumers either.
  EXPECT_TRUE(Seen.Events.empty());
}

TEST_F(PivotGridToolBoxTest, AValueFieldDroppedOnTheFullListIsRemovedAndItsFieldStaysOnItsAxis) {
  // Country is a row field already and becomes a value as well; unlike a move between the axes,
  // this does not take it off the rows. It lands before Amount, at index 0.
  DropOn(Box->ValsListGrid(), Box->FieldListGrid(), Field("Country"));
  ASSERT_EQ(DS->ValueFieldDefs()->Count(), 2);
  EXPECT_EQ(DS->ValueFieldDefs()->Items(0)->PivotFieldName(), "Country");
  // Info points at the entry that the next drop removes, so it is not used after that drop.
  TPivotFieldValueInfoVx* Info = DS->ValueFieldDefs()->Items(0);
  DropOn(Box->FieldListGrid(), Box->ValsListGrid(), nullptr, Info, "Country");
  ASSERT_EQ(DS->ValueFieldDefs()->Count(), 1);
  EXPECT_EQ(DS->ValueFieldDefs()->Items(0)->PivotFieldName(), "Amount");
  EXPECT_EQ(Names(DS->RowFields()), (std::vector<String>{"Country"}));
}

TEST_F(PivotGridToolBoxTest, AnAxisFieldDroppedOnTheFullListLeavesItsAxis) {
  // Both axes can be emptied one after the other this way, whereas a caption dragged from the grid
  // is refused once the other axis is empty.
  DropOn(Box->FieldListGrid(), Box->ColsListGrid(), Field("Year"));
  EXPECT_TRUE(Names(DS->ColumnFields()).empty());
  DropOn(Box->FieldListGrid(), Box->RowsListGrid(), Field("Country"));
  EXPECT_TRUE(Names(DS->RowFields()).empty());
}

TEST_F(PivotGridToolBoxTest, DropsWithinAListReorderIt) {
  DS->RowFields()->Add("Quarter");
  // Quarter starts in second place, so the drop has something to move.
  ASSERT_EQ(Names(DS->RowFields()), (std::vector<String>{"Country", "Quarter"}));
  // Quarter onto the top half of the first row: before Country.
  DropOn(Box->RowsListGrid(), Box->RowsListGrid(), Field("Quarter"), nullptr, String(), 2);
  EXPECT_EQ(Names(DS->RowFields()), (std::vector<String>{"Quarter", "Country"}));
}

// A drag object of some other control used to end in an invalid cast.
TEST_F(PivotGridToolBoxTest, ADropFromAControlThatIsNoFieldListChangesNothing) {
  auto* Other = new TPanel(Form);
  Other->SetParent(Form);
  // Quarter is on neither axis and is no value, so if one of the three lower lists took the drop,
  // the checks below would show it.
  for (TCustomPivotGridFieldsVx* L : {Box->FieldListGrid(), Box->RowsListGrid(), Box->ColsListGrid(), Box->ValsListGrid()})
    EXPECT_NO_THROW(DropOn(L, Other, Field("Quarter")));
  EXPECT_EQ(Names(DS->RowFields()), (std::vector<String>{"Country"}));
  EXPECT_EQ(Names(DS->ColumnFields()), (std::vector<String>{"Year"}));
  EXPECT_EQ(DS->ValueFieldDefs()->Count(), 1);
}

TEST_F(PivotGridToolBoxTest, AGridCaptionLeavesItsAxisOnlyWhileTheOtherAxisHasFields) {
  TPivotGridDrabObj Obj(Grid);
  TPivotCellVx* RowCaption = Cell(0, 1);
  ASSERT_EQ(RowCaption->CelType, sctFieldNameForRowVx);
  Obj.SetDragCell(RowCaption);
  Obj.SetPivotField(RowCaption->PivotField);
  bool Accept = false;
  // DragOver reports through Accept. It goes in as false here and as true in the second call, so
  // both expected answers must have been written by the list.
  Box->RowsListGrid()->DragOver(&Obj, 5, 3, dsDragMove, Accept);
  EXPECT_TRUE(Accept);
  DS->ColumnFields()->Clear();
  Box->RowsListGrid()->DragOver(&Obj, 5, 3, dsDragMove, Accept);
  EXPECT_FALSE(Accept);
  DS->ColumnFields()->Add("Year");
  DS->BuildGridData();
  // The data was rebuilt since RowCaption was fetched, so the caption cell is looked up again
  // instead of reusing the old pointer.
  Obj.SetDragCell(Cell(0, 1));
  Box->FieldListGrid()->DragDrop(&Obj, 5, 3);
  EXPECT_TRUE(Names(DS->RowFields()).empty());
}

TEST_F(PivotGridToolBoxTest, AFieldDraggedByMouseFromTheFullListOntoTheColumnList) {
  TCustomPivotGridFieldsVx* From = Box->FieldListGrid();
  TCustomPivotGridFieldsVx* To = Box->ColsListGrid();
  // Row 0 of the full list is Country.
  const TRect R = From->CellRect(0, 0, false, false);
  const TPoint Start = From->ClientToScreen(TPoint(R.Left + 10, (R.Top + R.Bottom) / 2));
  // Two pixels below the top of the list is the upper half of its first row, so Country is
  // inserted before Year.
  const TPoint End = To->ClientToScreen(TPoint(10, 2));
  Drag(Start, End);
  EXPECT_TRUE(Names(DS->RowFields()).empty());
  EXPECT_EQ(Names(DS->ColumnFields()), (std::vector<String>{"Country", "Year"}));
  // The grid was rebuilt with the new columns.
  EXPECT_EQ(Text(1, 0), "Country");
  EXPECT_EQ(Text(2, 0), "Year");
}

TEST_F(PivotGridToolBoxTest, ARowFieldDraggedOverTheFullListShowsTheGarbageCursorAndLeavesTheRows) {
  TCustomPivotGridFieldsVx* From = Box->RowsListGrid();
  TCustomPivotGridFieldsVx* Full = Box->FieldListGrid();
  const TRect R = From->CellRect(0, 0, false, false);
  const TPoint Start = From->ClientToScreen(TPoint(R.Left + 10, (R.Top + R.Bottom) / 2));
  const TPoint Over = Full->ClientToScreen(TPoint(20, 20));
  Headless->MouseMove(Start);
  Headless->MouseDown(bmbLeft, Start);
  Pump();
  // Approaches the target in four steps, with messages handled after each so the drag can begin
  // and follow. Multiplying before dividing makes the last step land exactly on Over: a distance
  // of 42 gives 10, 21, 31, 42, while 42 / 4 * 4 would stop at 40.
  for (Integer I = 1; I <= 4; ++I) {
    Headless->MouseMove(TPoint(Start.X + (Over.X - Start.X) * I / 4, Start.Y + (Over.Y - Start.Y) * I / 4));
    Pump();
  }
  ASSERT_TRUE(IsDragging());
  // Checks that the cursor has been given an index, so the comparison below does not match some
  // unrelated cursor.
  ASSERT_GT(hcrDropToGarbageIndexVx, 0);
  EXPECT_EQ(GetCursor(), Screen()->Cursors(hcrDropToGarbageIndexVx));
  // The cursor is examined while the button is still down; the release is what performs the drop.
  Headless->MouseUp(bmbLeft, Over);
  Pump();
  EXPECT_TRUE(Names(DS->RowFields()).empty());
  EXPECT_EQ(Names(DS->ColumnFields()), (std::vector<String>{"Year"}));
}

TEST_F(PivotGridToolBoxTest, ADoubleClickOnAValueOpensTheDialogWithTheBoxsFunctions) {
  Box->SetVisibleAggregateFunctions(TPivotValueTypesVx{svtSumVx, svtMaxVx});
  std::vector<String> Offered;
  bool Done = false;
  Headless->SetOnIdle([&] {
    for (Integer I = 0; I < Screen()->FormCount(); ++I)
      if (auto* D = dynamic_cast<TfEditPivotField*>(Screen()->Forms(I)); D && D->Visible() && !Done) {
        Done = true;
        // The offered names are copied while the dialog is open, because its list box may not
        // outlive it.
        for (Integer J = 0; J < D->ListBox1->Items()->Count(); ++J) Offered.push_back(D->ListBox1->Items()->Strings(J));
        // Index 1 is the second function offered, "Max", which the data source's value must then
        // use.
        D->ListBox1->SetItemIndex(1);
        D->bOk->Click();
      }
  });
  TCustomPivotGridFieldsVx* L = Box->ValsListGrid();
  const TRect R = L->CellRect(0, 0, false, false);
  const TPoint P = L->ClientToScreen(TPoint(R.Left + 10, (R.Top + R.Bottom) / 2));
  Headless->DoubleClick(bmbLeft, P);
  Pump();
  // The handler refers to Offered and Done, so it is removed before the test returns.
  Headless->SetOnIdle(nullptr);
  EXPECT_TRUE(Done);
  EXPECT_EQ(Offered, (std::vector<String>{"Sum", "Max"}));
  EXPECT_EQ(DS->ValueFieldDefs()->Items(0)->SumFunction(), svtMaxVx);
}

TEST_F(PivotGridToolBoxTest, TheLowerPanelSharesItsHeightAmongTheThreeLists) {
  // d = client height - three label heights - 29; the remainder goes to the
  // column list first, then to the value list.
  for (Integer Height : {100, 101, 102, 40}) {
    SCOPED_TRACE(Height);
    TPanel* P = static_cast<TPanel*>(Box->RowsListGrid()->Parent());
    P->SetHeight(Height);
    Pump();
    Box->PivotDataPanelResize(P);
    // The first list lies 5 pixels, one label and 3 more pixels below the panel's top, so the
    // label height follows from its position whatever the font.
    const Integer LabelH = Box->RowsListGrid()->Top() - 5 - 3;
    // With D = 50 the lists get 16, 17 and 17 pixels, with 49 they get 16, 17 and 16. Height 40
    // leaves at most 11 before the labels are taken off, so the floor of 9 applies and each list
    // gets 3.
    const Integer D = std::max(P->ClientHeight() - 3 * LabelH - 29, 9);
    EXPECT_EQ(Box->RowsListGrid()->Height(), D / 3);
    EXPECT_EQ(Box->ColsListGrid()->Height(), D / 3 + (D % 3 > 0 ? 1 : 0));
    EXPECT_EQ(Box->ValsListGrid()->Height(), D / 3 + (D % 3 == 2 ? 1 : 0));
    EXPECT_EQ(Box->ColsListGrid()->Top(), Box->RowsListGrid()->Top() + Box->RowsListGrid()->Height() + 5 + LabelH + 3);
  }
}

TEST_F(PivotGridToolBoxTest, AFormStoresTheBoxsOwnSettingsOnlyWhenChangedAndNoneOfItsParts) {
  // The components are named so that the form's text can be searched for them.
  Form->SetName("PivotForm");
  Box->SetName("Box");
  Grid->SetName("PG");
  String Text = test::FormTextOf(Form);
  EXPECT_NE(Text.find("object Box: TPivotGridToolBoxVx"), String::npos) << Text;
  EXPECT_EQ(Text.find("VisibleAggregateFunctions"), String::npos) << Text;
  // The lists, labels and panels are the box's own making.
  EXPECT_EQ(Text.find("TCustomPivotGridFieldsVx"), String::npos) << Text;
  EXPECT_EQ(Text.find("FPivotDataPanel"), String::npos) << Text;
  EXPECT_EQ(Text.find("PrintService.Scale"), String::npos) << Text;
  // Moves three settings off their defaults. The set is then written by its member names, and the
  // service's settings appear as dotted properties of the grid.
  Box->SetVisibleAggregateFunctions(TPivotValueTypesVx{svtSumVx, svtCountVx});
  Grid->PrintService()->SetScale(150);
  Grid->PrintService()->SetFitToPagesWide(2);
  Text = test::FormTextOf(Form);
  EXPECT_NE(Text.find("VisibleAggregateFunctions = [svtSumVx, svtCountVx]"), String::npos) << Text;
  EXPECT_NE(Text.find("PrintService.Scale = 150"), String::npos) << Text;
  EXPECT_NE(Text.find("PrintService.FitToPagesWide = 2"), String::npos) << Text;
}

}  // namespace
}  // namespace vx::pivottest
