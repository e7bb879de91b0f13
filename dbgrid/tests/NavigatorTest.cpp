// The navigator beside the data grid's horizontal scroll bar: the selection
// summary over an in-memory table, copying one of its values, the records
// info, the buttons' pictures and hints, what the buttons do to the data set, sizing,
// the border line and the hosted search panel's typeface.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/VexorImageReses.h"
#include "foundation/VexorLangConsts.h"
#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FMTBcd.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Windows.h"

namespace vx::test {
namespace {

// Six records of an in-memory table: Id, Name (two of them empty) and
// Amount (one of them Null).
class Navigator : public ::testing::Test {
 protected:
  // The form has no owner and is freed in TearDown. The table, data source and grid are owned by
  // the form and go with it.
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    HeadlessDialogResponder()->Reset();
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 600, 400);
    Table = new TMemTableVx(Form);
    // The fields have to be defined before the table is opened.
    mttest::AddIdNameAmount(Table->MemTableData()->DataStruct());
    Table->Open();
    // The expected numbers below come from these rows: the Ids 1 to 6 add up to 21, four names are
    // not empty, and the five amounts that are not Null add up to 17, with -1 as the smallest and
    // 10 as the largest.
    const struct {
      const char* Name;
      Variant Amount;
    } Rows[] = {{"one", Variant(1.5)}, {"", Variant(2.5)}, {"three", Null()},
                {"four", Variant(4.0)}, {"", Variant(-1.0)}, {"six", Variant(10.0)}};
    Integer N = 0;
    for (const auto& R : Rows) Table->AppendRecord({Variant(++N), Variant(String(R.Name)), R.Amount});
    // Appending leaves the table on its last record, so it is put back to the first before the
    // grid is attached.
    Table->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Form->Show();
    Grid = new TCustomDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 560, 300);
    Grid->SetDataSource(Source);
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgMultiSelect});
    // All four kinds of selection are allowed, so a test can pick one without changing the grid
    // first.
    Grid->SetAllowedSelections({gstRecordBookmarks, gstRectangle, gstColumns, gstAll});
    Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
    // The panel is fetched only after the layout messages caused by showing it have been handled.
    ProcessPendingMessages();
    Nav = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  }
  void TearDown() override {
    // Answers and questions left by a failed test would otherwise reach the next one.
    HeadlessDialogResponder()->Reset();
    FreeTestForm(Form);
  }
  TColumnVx* Column(const char* Field) { return static_cast<TColumnVx*>(Grid->FindFieldColumn(Field)); }
  // The first column replaces the selection and the later ones are added to it.
  void SelectColumns(std::initializer_list<const char*> Fields) {
    Grid->Selection()->Clear();
    bool Add = false;
    for (const char* F : Fields) {
      Grid->Selection()->Columns()->Select(Column(F), Add);
      Add = true;
    }
  }
  // The places in the array are fixed: 0 is the sum, 1 the count, 2 the average, 3 the minimum and
  // 4 the maximum.
  std::array<Variant, 5> Aggregate() {
    std::array<Variant, 5> V;
    Nav->GetGridAggrInfo(V);
    return V;
  }
  // The sum comes back as a BCD variant, so values are read through VarToBcd before they are
  // compared as doubles.
  static Double AsDouble(const Variant& V) { return BcdToDouble(VarToBcd(V)); }
  // Finding the bookmark moves the table, so the located record stays current afterwards.
  TBookmark BookmarkOfId(Integer Id) {
    Table->Locate("Id", Variant(Id), {});
    return Table->Bookmark();
  }

  TForm* Form = nullptr;
  TMemTableVx* Table = nullptr;
  TDataSource* Source = nullptr;
  TCustomDBGridVx* Grid = nullptr;
  TDBGridVxNavigatorPanel* Nav = nullptr;
};

TEST_F(Navigator, ATextColumnShowsOnlyItsCountEvenWhenItIsZero) {
  SelectColumns({"Name"});
  std::array<Variant, 5> V = Aggregate();
  // Six records less the two with an empty name.
  EXPECT_EQ(V[1].AsInteger(), 4) << "the non-empty texts";
  // A text column has nothing to add up or compare, so the other four values stay Null and are
  // left out of the panel text.
  for (Integer I : {0, 2, 3, 4}) EXPECT_TRUE(VarIsNull(V[I])) << I;
  const String Text = Nav->GetSelectionInfoPanelText();
  EXPECT_EQ(Text, " Count: 4 ");
  ASSERT_EQ(Nav->SelectionInfoPanelData().size(), 1u);
  EXPECT_EQ(Nav->SelectionInfoPanelData()[0].Text, "4");

  // Empties the remaining names through the data set, so that the count drops to zero while the
  // column still has six records.
  Table->First();
  while (!Table->Eof()) {
    Table->Edit();
    Table->FieldByName("Name")->SetAsString("");
    Table->Post();
    Table->Next();
  }
  SelectColumns({"Name"});
  EXPECT_EQ(Nav->GetSelectionInfoPanelText(), " Count: 0 ") << "count starts at 0, never Null";
}

TEST_F(Navigator, TheAverageDividesByTheNumericValuesOnly) {
  SelectColumns({"Name", "Amount"});
  std::array<Variant, 5> V = Aggregate();
  // The count covers both columns, 4 + 5 = 9, but the average must not divide by it: 17 / 5 is
  // 3.4, while 17 / 9 would be about 1.9.
  EXPECT_EQ(V[1].AsInteger(), 4 + 5) << "non-empty names and non-null amounts";
  EXPECT_DOUBLE_EQ(AsDouble(V[0]), 17.0);
  EXPECT_DOUBLE_EQ(V[2].AsDouble(), 17.0 / 5);
  EXPECT_DOUBLE_EQ(AsDouble(V[3]), -1.0);
  EXPECT_DOUBLE_EQ(AsDouble(V[4]), 10.0);
  EXPECT_TRUE(VarIsFMTBcd(V[0])) << "sums are kept in BCD";
  TVexorLanguageConsts* L = VexorLanguageConsts();
  const String Text = Nav->GetSelectionInfoPanelText();
  // The captions are taken from the language constants, so the check holds for whichever language
  // is active.
  for (const String& Caption : {L->GridSelectionInfo_Sum(), L->GridSelectionInfo_Cnt(), L->GridSelectionInfo_Evg(),
                                L->GridSelectionInfo_Min(), L->GridSelectionInfo_Max()}) {
    EXPECT_NE(Text.find(Caption + ": "), String::npos) << Caption;
  }
  EXPECT_EQ(Nav->SelectionInfoPanelData().size(), 5u);
}

TEST_F(Navigator, RangesFollowTheSelectionKind) {
  // Rows 2 to 4 of Amount hold 2.5, Null and 4.0, so two values make 6.5. Everything gives 6 Ids,
  // 4 names and 5 amounts, which is 15 values, and 21 + 17 = 38. Records 1 and 6 have all three
  // fields filled, hence 6 values, and their sum is 1 + 6 for the Ids plus 1.5 + 10 for the
  // amounts.
  struct TCase {
    const char* Name;
    std::function<void()> Select;
    Integer Count;
    Double Sum;
  } Cases[] = {
      {"rectangle over rows 2..4 of Amount",
       [&] {
         // The first call sets the starting corner and the second, with true, stretches the
         // rectangle to the other one. Both name the same column, so it is one cell wide.
         Grid->Selection()->Rect()->Select(Column("Amount")->Index(), BookmarkOfId(2), false);
         Grid->Selection()->Rect()->Select(Column("Amount")->Index(), BookmarkOfId(4), true);
       },
       2, 6.5},
      {"everything", [&] { Grid->Selection()->SelectAll(); }, 6 + 4 + 5, 21 + 17},
      {"records 1 and 6",
       [&] {
         Grid->Selection()->Clear();
         Grid->SelectedRows()->SetCurrentRowSelected(false);
         Table->Locate("Id", Variant(1), {});
         Grid->SelectedRows()->SetCurrentRowSelected(true);
         Table->Locate("Id", Variant(6), {});
         Grid->SelectedRows()->SetCurrentRowSelected(true);
       },
       2 + 2 + 2, 7 + 11.5},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The selection is made inside the loop, because the cases share one grid and each must
    // replace what the last one selected.
    C.Select();
    std::array<Variant, 5> V = Aggregate();
    EXPECT_EQ(V[1].AsInteger(), C.Count);
    EXPECT_DOUBLE_EQ(AsDouble(V[0]), C.Sum);
  }
}

TEST_F(Navigator, ASelectedRecordOutsideTheViewIsSkipped) {
  for (Integer Id : {1, 2, 3}) {
    Table->Locate("Id", Variant(Id), {});
    Grid->SelectedRows()->SetCurrentRowSelected(true);
  }
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRecordBookmarks);
  // Record 2 is filtered out while its bookmark is still in the selection, so looking it up finds
  // nothing.
  Table->SetFilter("Id <> 2");
  Table->SetFiltered(true);
  // Record 6 has all its fields filled, so reading it by mistake in place of 2 would be plain to
  // see: the count would be 8 instead of 5 and the sum 21.5 instead of 5.5.
  Table->Locate("Id", Variant(6), {});
  ASSERT_EQ(Grid->SelectedRows()->Count(), 3) << "the bookmark stays selected";
  std::array<Variant, 5> V = Aggregate();
  // Ids 1 and 3 only: the record that is current (6) is not read for 2.
  EXPECT_EQ(V[1].AsInteger(), 2 + 2 + 1);
  EXPECT_DOUBLE_EQ(AsDouble(V[0]), 1 + 1.5 + 3);
}

TEST_F(Navigator, AClickOnAValueOffersCopyWithExactlyThatText) {
  SelectColumns({"Amount"});
  // Brings the panel's stored texts and positions up to date with the new selection; the clicks
  // below are matched against those positions.
  Nav->GridSelectionChanged();
  ASSERT_EQ(Nav->SelectionInfoPanelData().size(), 5u);
  // The menu belongs to the shared grid resources, so the item's hint keeps its value from one
  // click to the next.
  TMenuItem* Copy = DBGridVxRes()->PopupMenu1()->Items()->Items(0);
  EXPECT_EQ(Copy->Caption(), "Copy");
  const TSelectionInfoPanelDataItemVx Max = Nav->SelectionInfoPanelData()[4];
  // A marker value, so that the click on the caption can be shown to leave the item alone.
  Copy->SetHint("untouched");
  // On the caption, left of the value: nothing.
  Nav->SelectionInfoPanelMouseUp(Nav->SelectionInfoPanel(), mbRight, {}, Max.Start - 3, 2);
  EXPECT_EQ(Copy->Hint(), "untouched");
  Nav->SelectionInfoPanelMouseUp(Nav->SelectionInfoPanel(), mbRight, {}, (Max.Start + Max.Finish) / 2, 2);
  // The hint carries the clicked text to the Copy item, and clicking that item puts the same text
  // on the clipboard.
  EXPECT_EQ(Copy->Hint(), Max.Text);
  Copy->Click();
  EXPECT_EQ(Clipboard()->AsText(), Max.Text);
  EXPECT_EQ(Max.Text, "10");
}

TEST_F(Navigator, TheSummaryBoxShowsOnlyWithASelection) {
  Nav->GridSelectionChanged();
  EXPECT_FALSE(Nav->SelectionInfoPanel()->Visible());
  SelectColumns({"Amount"});
  Nav->GridSelectionChanged();
  EXPECT_TRUE(Nav->SelectionInfoPanel()->Visible());
  EXPECT_TRUE(Nav->SelectionInfoDivider()->Visible());
  EXPECT_GE(Nav->SelectionInfoPanel()->Width(), Grid->ColWidths(0));
  // The selection is still there, so it is the missing item alone that hides the box.
  Nav->SetVisibleItems(GridSBAllItemsVx - TGridSBItemsVx{gsbiSelAggregationInfoVx});
  EXPECT_FALSE(Nav->SelectionInfoPanel()->Visible());
}

TEST_F(Navigator, TheRecordsInfoCountsRecordsAndSelectedOnes) {
  EXPECT_EQ(Nav->RecordsInfoText(), "6");
  for (Integer Id : {2, 5}) {
    Table->Locate("Id", Variant(Id), {});
    Grid->SelectedRows()->SetCurrentRowSelected(true);
  }
  // The number of selected records follows the total in brackets, and is left out while nothing is
  // selected.
  EXPECT_EQ(Nav->RecordsInfoText(), "6 (2)");
}

TEST_F(Navigator, ButtonsTakeTheLanguageHintsUnlessCustomOnesAreSet) {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  EXPECT_EQ(Nav->NavButtons(nbFirstVx)->Hint(), L->FirstRecordVx());
  EXPECT_EQ(Nav->NavButtons(nbRefreshVx)->Hint(), L->RefreshRecordVx());
  TStringList Custom;
  Custom.Add("Top");
  Custom.Add("");
  Custom.Add("Down one");
  Nav->SetHints(&Custom);
  EXPECT_EQ(Nav->NavButtons(nbFirstVx)->Hint(), "Top");
  EXPECT_EQ(Nav->NavButtons(nbPriorVx)->Hint(), L->PriorRecordVx()) << "an empty line keeps the default";
  EXPECT_EQ(Nav->NavButtons(nbNextVx)->Hint(), "Down one");
  // The default list itself is recognized and not copied in as custom text, so the buttons go back
  // to following the language.
  Nav->SetHints(Nav->DefHints());
  EXPECT_EQ(Nav->Hints()->Count(), 0) << "the default text clears the custom hints";
  EXPECT_EQ(Nav->NavButtons(nbFirstVx)->Hint(), L->FirstRecordVx());
}

TEST_F(Navigator, DeleteAsksOnlyWithConfirmDelete) {
  // The cases share one table and run in order. Left is the number of records after each: 6
  // becomes 5 without a question, stays 5 on Cancel and becomes 4 on OK. Questions is how many
  // dialogs that one case may raise.
  struct TCase {
    bool Confirm;
    TModalResult Answer;
    Integer Left;
    std::size_t Questions;
  } Cases[] = {{false, mrNone, 5, 0}, {true, mrCancel, 5, 1}, {true, mrOk, 4, 1}};
  for (const TCase& C : Cases) {
    HeadlessDialogResponder()->Reset();
    // The answer has to be waiting before the click, because the question is asked and answered
    // within NavBtnClick.
    if (C.Confirm) HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(C.Answer == mrOk ? mbOK : mbCancel));
    Grid->SetOptions(C.Confirm ? Grid->Options() + TDBGridOptions{dgConfirmDelete}
                               : Grid->Options() - TDBGridOptions{dgConfirmDelete});
    const Integer Before = Table->RecordCount();
    Nav->NavBtnClick(nbDeleteVx);
    // One record goes, except in the cancelled case. Comparing with the count taken just before
    // keeps the cases from depending on the starting size.
    EXPECT_EQ(Before - Table->RecordCount(), C.Left == 4 || !C.Confirm ? 1 : 0) << C.Confirm;
    ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), C.Questions);
    if (C.Questions) {
      EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].Text, SDeleteRecordQuestion);
    }
  }
}

TEST_F(Navigator, TheGridsHookAndTheEventsFrameEveryClick) {
  std::vector<String> Seen;
  bool Take = false;
  Nav->SetBeforeAction([&](TObject*, TNavigateBtnVx) { Seen.push_back("before"); });
  Nav->SetOnClick([&](TObject*, TNavigateBtnVx) { Seen.push_back("click"); });
  // Take is captured by reference, so the same handler first claims the click and later lets it
  // through.
  Grid->SetOnNavigatorPanelButtonClick([&](TCustomDBGridVx*, TNavigateBtnVx, bool& Processed) {
    Seen.push_back("grid");
    Processed = Take;
  });
  Table->First();
  Take = true;
  // The grid's hook comes after BeforeAction and before the move. Claiming the click stops only
  // the move: OnClick is still raised, as the recorded order shows.
  Nav->NavBtnClick(nbLastVx);
  EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 1) << "the grid took the click";
  Take = false;
  Nav->NavBtnClick(nbLastVx);
  EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 6);
  EXPECT_EQ(Seen, (std::vector<String>{"before", "grid", "click", "before", "grid", "click"}));
  Seen.clear();
  // Without a data set there is nothing to act on, so neither BeforeAction nor the grid's hook is
  // called.
  Grid->SetDataSource(nullptr);
  Nav->NavBtnClick(nbFirstVx);
  EXPECT_EQ(Seen, (std::vector<String>{"click"})) << "without a data set only OnClick";
}

TEST_F(Navigator, InsertInsertsWhereTheGridAllowsItElseAppends) {
  Table->Locate("Id", Variant(3), {});
  Nav->NavBtnClick(nbInsertVx);
  EXPECT_EQ(Table->State(), dsInsert);
  // Leaves insert mode again, so that the second half starts from a browsing table.
  Table->Cancel();
  // Inserting is no longer allowed but appending is, so the same button has to fall back to an
  // append.
  Grid->SetAllowedOperations(TDBGridVxAllowedOperations{alopAppendVx, alopUpdateVx});
  Table->Locate("Id", Variant(3), {});
  Nav->NavBtnClick(nbInsertVx);
  EXPECT_EQ(Table->State(), dsInsert);
  // The state is dsInsert for both ways of adding a record, so the end-of-data flag is what tells
  // the append from the insert.
  EXPECT_TRUE(Table->Eof()) << "appended at the end";
  Table->Cancel();
}

TEST_F(Navigator, FreedResourcesLeaveNoListBehind) {
  EXPECT_EQ(Nav->Images(), DBGridVxRes()->GetIMList10());
  EXPECT_EQ(Nav->DisabledImages(), DBGridVxRes()->GetIMList10Disabled());
  // The lists belong to the shared resources, not to the navigator. When they are freed, the panel
  // and its buttons must come to hold null and not a pointer to a list that is gone.
  FreeDBGridVxRes();
  EXPECT_EQ(Nav->Images(), nullptr);
  EXPECT_EQ(Nav->DisabledImages(), nullptr);
  for (TNavigateBtnVx B : {nbFirstVx, nbRefreshVx}) {
    EXPECT_EQ(Nav->NavButtons(B)->Images(), nullptr);
    EXPECT_EQ(Nav->NavButtons(B)->DisabledImages(), nullptr);
  }
  // Nothing is checked after this call; painting without any picture lists must simply not fail.
  Nav->Repaint();
}

// Opens the navigator's protected sizing hook through a member pointer.
struct TNavAccess : TDBGridVxNavigatorPanel {
  using TDBGridVxNavigatorPanel::CanAutoSize;
};

TEST_F(Navigator, AutoSizingLaysTheButtonsOutInTheProposedSizeAndAcceptsIt) {
  // The using declaration makes the name accessible, but the pointer's type is still that of the
  // base class member. It can therefore be called on Nav, which is not a TNavAccess.
  bool (TDBGridVxNavigatorPanel::*CanAutoSize)(Integer&, Integer&) = &TNavAccess::CanAutoSize;
  for (Integer Height : {41, 23}) {
    // If the panel already had this height, buttons left where they were would pass the checks
    // below.
    ASSERT_NE(Nav->Height(), Height);
    // Both values are passed by reference and could be changed by the call; getting them back
    // unaltered means the proposed size was accepted.
    Integer W = 500, H = Height;
    EXPECT_TRUE((Nav->*CanAutoSize)(W, H));
    EXPECT_EQ(W, 500);
    EXPECT_EQ(H, Height);
    // Every shown button is a square of the proposed height less the border line.
    const TNavButtonVx* First = Nav->NavButtons(nbFirstVx);
    ASSERT_TRUE(First->Visible());
    // One pixel goes to the border line, so a height of 41 gives buttons of 40 by 40, and the
    // second starts 40 pixels after the first.
    EXPECT_EQ(First->Height(), Height - 1);
    EXPECT_EQ(First->Width(), Height - 1);
    EXPECT_EQ(Nav->NavButtons(nbPriorVx)->Left(), First->Left() + Height - 1);
  }
}

// Right to left, the line moves one pixel right: its top starts at 1 and
// its right-hand part lies outside the window.
TEST_F(Navigator, TheBorderLineIsDrawnInTheWindowFrameAlongTheTopAndTheRight) {
  Nav->SetBorderColor(clRed);
  ProcessPendingMessages();
  ASSERT_TRUE(Nav->HandleAllocated());
  const COLORREF Red = ColorToRGB(clRed), White = ColorToRGB(clWhite);
  for (bool RightToLeft : {false, true}) {
    SCOPED_TRACE(RightToLeft);
    Nav->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
    ProcessPendingMessages();
    // A window DC covers the frame as well as the client area and counts from the window's outer
    // corner, so (0, 0) is the first pixel of the border.
    HDC DC = GetWindowDC(Nav->Handle());
    const TRect All(0, 0, Nav->Width(), Nav->Height());
    HBRUSH Brush = CreateSolidBrush(White);
    // The whole window is painted white first, so any red found later was drawn by the message
    // sent below.
    FillRect(DC, &All, Brush);
    DeleteObject(Brush);
    ReleaseDC(Nav->Handle(), DC);
    // Only the frame is painted: the line must come from there.
    SendMessage(Nav->Handle(), WM_NCPAINT, 1, 0);
    DC = GetWindowDC(Nav->Handle());
    EXPECT_EQ(GetPixel(DC, Nav->Width() / 2, 0), Red);
    EXPECT_EQ(GetPixel(DC, 0, 0), RightToLeft ? White : Red);
    EXPECT_EQ(GetPixel(DC, 1, 0), Red);
    // Read left to right the line runs down the right edge; right to left that part falls outside
    // the window and the edge stays white.
    EXPECT_EQ(GetPixel(DC, Nav->Width() - 1, Nav->Height() / 2), RightToLeft ? White : Red);
    EXPECT_EQ(GetPixel(DC, Nav->Width() / 2, Nav->Height() / 2), White);
    // The lower left corner stays white in both directions, so neither the left nor the bottom
    // edge gets a line.
    EXPECT_EQ(GetPixel(DC, 0, Nav->Height() - 1), White);
    ReleaseDC(Nav->Handle(), DC);
  }
}

TEST_F(Navigator, TheHostedSearchEditorFollowsTheGridTypeface) {
  Grid->SearchPanel()->SetEnabled(true);
  Grid->SearchPanel()->SetLocation(splHorzScrollBarExtraPanelVx);
  ProcessPendingMessages();
  ASSERT_EQ(Nav->SearchPanelControl(), Grid->SearchPanelControl());
  // The font object is kept for the whole test, so the later checks see changes made to it in
  // place.
  TFont* EditorFont = Grid->SearchPanelControl()->FindEditor()->Font();
  // An editor font of its own no longer follows its parent by itself.
  EditorFont->SetSize(EditorFont->Size() + 3);
  ASSERT_FALSE(Grid->SearchPanelControl()->FindEditor()->ParentFont());
  const Integer Size = EditorFont->Size();
  // Two names are tried, so at least one of them differs from the typeface the grid started with.
  for (const char* Name : {"Serif", "Monospace"}) {
    Grid->Font()->SetName(Name);
    Grid->Font()->SetCharset(2);
    ProcessPendingMessages();
    EXPECT_EQ(EditorFont->Name(), String(Name));
    EXPECT_EQ(EditorFont->Charset(), 2);
    // Only the typeface follows; the editor keeps its own size.
    EXPECT_EQ(EditorFont->Size(), Size);
    // Put back to another value, so that setting 2 in the next round is again a real change.
    Grid->Font()->SetCharset(1);
  }
}

class NavigatorButtonFaces : public DBGridFixture {};

TEST_F(NavigatorButtonFaces, TenButtonsEachWithItsNamedPictureAndHint) {
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  TDBGridVxNavigatorPanel* Nav = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  ASSERT_NE(Nav, nullptr);
  TVexorImageResources* R = VexorImageResources();
  TVexorLanguageConsts* L = VexorLanguageConsts();
  struct TCase {
    TNavigateBtnVx Button;
    TResourceImageItemVx* Picture;
    String Hint;
  };
  // The table pairs each button with its own picture and hint, so two buttons that had been
  // swapped would fail on both.
  const TCase Cases[] = {
      {nbFirstVx, R->GridScrollBarNavFirstImageItem(), L->FirstRecordVx()},
      {nbPriorVx, R->GridScrollBarNavPriorImageItem(), L->PriorRecordVx()},
      {nbNextVx, R->GridScrollBarNavNextImageItem(), L->NextRecordVx()},
      {nbLastVx, R->GridScrollBarNavLastImageItem(), L->LastRecordVx()},
      {nbInsertVx, R->GridScrollBarNavInsertImageItem(), L->InsertRecordVx()},
      {nbDeleteVx, R->GridScrollBarNavDeleteImageItem(), L->DeleteRecordVx()},
      {nbEditVx, R->GridScrollBarNavEditImageItem(), L->EditRecordVx()},
      {nbPostVx, R->GridScrollBarNavPostImageItem(), L->PostEditVx()},
      {nbCancelVx, R->GridScrollBarNavCancelImageItem(), L->CancelEditVx()},
      {nbRefreshVx, R->GridScrollBarNavRefreshImageItem(), L->RefreshRecordVx()},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<Integer>(C.Button));
    TNavButtonVx* B = Nav->NavButtons(C.Button);
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Hint(), C.Hint);
    ASSERT_NE(C.Picture, nullptr);
    // Whether the named pictures are present decides which branch applies. In the fallback the
    // image index is the button's ordinal, so the order of the grid's list and of the button
    // enumeration must stay the same.
    if (C.Picture->StdImages().empty()) {
      // Without the named picture the grid's own list stands in, at the button's place.
      EXPECT_EQ(B->ResourceImageItem(), nullptr);
      EXPECT_NE(B->Images(), nullptr);
      EXPECT_EQ(B->ImageIndex(), static_cast<Integer>(C.Button));
    } else {
      EXPECT_EQ(B->ResourceImageItem(), C.Picture);
    }
  }
}

}  // namespace
}  // namespace vx::test
