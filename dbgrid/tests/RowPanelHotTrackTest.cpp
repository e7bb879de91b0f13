// Hot tracking over the data grid's row panel, with the mouse moved on the
// headless backend: the hot cell follows the panel cell under the mouse
// (column, in-cell control, cursor, link under the mouse), a link's text is
// measured on the hovered row's own record, only the hot link cell is
// painted as hot and underlined, a click on a link raises the column's link
// event, and the repaint of a move covers the cells it changes.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/win/Input.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/tests/HintQueryTestSupport.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/Painting.h"
#include "platform/win/Regions.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx::test {
namespace {

class THotPanelGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  using TCustomDBAxisGridVx::FMouseCellTextBounds;

  void DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                    TGridDrawState State, TCellAreaTypeVx T) override {
    if (Record && State.Contains(gdHotTrack)) Hot.push_back({AreaCol, ARow});
    TDBGridTestGrid::DrawDataCell(ACol, ARow, AreaCol, AreaRow, ARect, State, T);
  }
  struct TPainted {
    Integer Column, Row;
  };
  bool Record = false;
  std::vector<TPainted> Hot;
};

// Line 0: ID (60) and NAME (140, a link); line 1: AMOUNT (120) with its
// own button and one more edit button, then a second ID column (50).
class RowPanelHotTrackTest : public DBGridFixture {
 protected:
  static constexpr Integer IdCol = 0, NameCol = 1, AmountCol = 2, Id2Col = 3;

  void SetUp() override {
    DBGridFixture::SetUp();
    G = ReplaceGrid<THotPanelGrid>();
    G->SetBounds(10, 10, 440, 300);
    G->HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    G->VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    TDBGridColumnsVx* Cols = G->Columns();
    Cols->BeginUpdate();
    Cols->Clear();
    Add("ID", 60, 0);
    TColumnVx* Name = Add("NAME", 140, 0);
    Name->SetCellDataIsLink(true);
    TColumnVx* Amount = Add("AMOUNT", 120, 1);
    Amount->SetAlwaysShowEditButton(true);
    Amount->EditButton()->SetAxisBarButtonStyle(cbsEllipsis);
    Amount->EditButtons()->Add()->SetStyle(ebsPlusVx);
    Add("ID", 50, 1);
    Cols->EndUpdate();
    G->GridRowPanel()->SetActive(true);
    G->SetOnCellClick([this](TColumnVx* C) { Clicked.push_back(C); });
    Name->SetOnCellDataLinkClick([this](TCustomDBAxisGridVx*, TAxisBarVx* B) { LinkClicked.push_back(B); });
    Pump();
  }
  TColumnVx* Add(const char* Field, Integer Width, Integer Line) {
    TColumnVx* C = G->Columns()->Add();
    C->SetFieldName(Field);
    C->SetWidth(Width);
    C->SetInRowLinePos(Line);
    return C;
  }
  TColumnVx* Col(Integer I) { return G->Columns()->Columns(I); }
  Integer DataRow(Integer I) { return G->TopDataOffset() + I; }
  // A client point of a column's data cell: DX from its left edge (from its
  // right edge when negative), 3 pixels below its top.
  TPoint DataPoint(Integer Index, Integer Row, Integer DX) {
    const TRect R = G->RowPanelCellClientRect(Col(Index), G->RowPanelMasterCellRect(Row), false);
    return TPoint(DX >= 0 ? R.Left + DX : R.Right + DX, R.Top + 3);
  }
  TPoint TitlePoint(Integer Index, Integer DX) {
    const TRect R = G->RowPanelCellClientRect(Col(Index), G->RowPanelMasterCellRect(0), true);
    return TPoint(R.Left + DX, R.Top + 3);
  }
  // A left click at a client point, well apart from any earlier one.
  void Click(const TPoint& Client) {
    const TPoint S = G->ClientToScreen(Client);
    Headless->AdvanceClock(2000);
    Headless->MouseDown(bmbLeft, S);
    Pump();
    Headless->MouseUp(bmbLeft, S);
    Pump();
  }
  void MoveTo(const TPoint& Client) {
    Headless->MouseMove(G->ClientToScreen(Client));
    Pump();
  }
  // The screen point of the first text link rectangle's middle + DX.
  TPoint LinkTextPoint(Integer Row, Integer DX) {
    MoveTo(DataPoint(NameCol, Row, 1));
    EXPECT_FALSE(G->FMouseCellTextBounds.empty());
    const TRect T = G->FMouseCellTextBounds.back();
    const TRect R = G->RowPanelCellClientRect(Col(NameCol), G->RowPanelMasterCellRect(Row), false);
    return TPoint(R.Left + (T.Left + T.Right) / 2 + DX, R.Top + (T.Top + T.Bottom) / 2);
  }
  // A 12-pixel cell button of the column counting its presses and clicks.
  void AddCountingCellButton(TColumnVx* Column) {
    TCellButtonVx* Button = Column->CellButtons()->Add();
    Button->SetWidth(12);
    Button->SetOnDown([this](TObject*, bool, bool&, bool& Handled) {
      ++ButtonDowns;
      Handled = true;
    });
    Button->SetOnMouseClick([this](TCustomDBAxisGridVx*, TAxisBarVx*, TCellButtonVx*, TMouseButton, TShiftState,
                                   const TPoint&, TCellButtonMouseParamsVx*, bool& Handled) {
      ++ButtonClicks;
      Handled = true;
    });
  }
  void SetName(Integer Id, const String& Name) {
    const TBookmark Saved = DS->Bookmark();
    DS->First();
    DS->MoveBy(Id - 1);
    DS->Edit();
    DS->FieldByName("NAME")->SetAsString(Name);
    DS->Post();
    DS->GotoBookmark(Saved);
    Pump();
  }

  THotPanelGrid* G = nullptr;
  std::vector<TColumnVx*> Clicked;
  std::vector<TAxisBarVx*> LinkClicked;
  Integer ButtonDowns = 0, ButtonClicks = 0;
};

enum class TPlace { Left, Right, Link, None };

struct THotCase {
  const char* Name;
  Integer Column;  // whose cell the point lies in; -1 a gap of the panel
  bool Title;
  TPlace Place;
  // Expected: the hot column (-1 none), the in-cell control under the
  // mouse (0 none, 1 the column's own button, 2 the further one), the hand
  // cursor, and a link under the mouse.
  Integer HotColumn;
  Integer Control;
  bool Hand;
  bool Link;
};

TEST_F(RowPanelHotTrackTest, TheHotSpotIsThePanelCellUnderTheMouse) {
  const THotCase Cases[] = {
      {"id on line 0", IdCol, false, TPlace::Left, IdCol, 0, false, false},
      {"link text", NameCol, false, TPlace::Link, NameCol, 0, true, true},
      {"link cell beside its text", NameCol, false, TPlace::Right, NameCol, 0, false, false},
      {"amount's text on line 1", AmountCol, false, TPlace::Left, AmountCol, 0, false, false},
      {"amount's own button", AmountCol, false, TPlace::None, AmountCol, 1, false, false},
      {"the further edit button at the end", AmountCol, false, TPlace::Right, AmountCol, 2, false, false},
      {"second id on line 1", Id2Col, false, TPlace::Left, Id2Col, 0, false, false},
      {"gap right of line 1", -1, false, TPlace::None, -1, 0, false, false},
      {"title of the link", NameCol, true, TPlace::Left, NameCol, 0, false, false},
      {"title on line 1", Id2Col, true, TPlace::Left, Id2Col, 0, false, false},
  };
  const Integer Row = DataRow(2);
  const TPoint Away = DataPoint(IdCol, DataRow(5), 5);
  for (const THotCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    MoveTo(Away);
    TPoint P;
    if (C.Column < 0) {
      // Right of the last cell of line 1, inside the master cell.
      P = DataPoint(Id2Col, Row, -1);
      P.X += 20;
    } else if (C.Title) {
      P = TitlePoint(C.Column, 5);
    } else if (C.Place == TPlace::Link) {
      P = LinkTextPoint(Row, 0);
    } else if (C.Column == AmountCol && C.Control == 1) {
      // The column's own button comes before the further one at the end.
      const TRect R = G->RowPanelCellClientRect(Col(AmountCol), G->RowPanelMasterCellRect(Row), false);
      const Integer Further = G->InplaceEditorButtonWidth();
      const Integer Own = Col(AmountCol)->InplaceEditorButtonWidth();
      P = TPoint(R.Right - Further - Own / 2, R.Top + 3);
    } else {
      P = DataPoint(C.Column, Row, C.Place == TPlace::Left ? 3 : -3);
    }
    MoveTo(P);
    const Integer Y = C.Title ? 0 : Row;
    if (C.HotColumn >= 0) {
      EXPECT_EQ(G->HotTrackCell(), (TGridCoord{C.HotColumn + G->IndicatorOffset(), Y}));
      EXPECT_EQ(G->HotTrackColumn(), Col(C.HotColumn));
    } else {
      EXPECT_EQ(G->HotTrackCell().X, -1);
      EXPECT_EQ(G->HotTrackColumn(), nullptr);
    }
    TObject* Control = G->HotTrackInCellControl();
    TObject* Expected = nullptr;
    if (C.Control == 1) Expected = Col(AmountCol)->EditButton();
    if (C.Control == 2) Expected = Col(AmountCol)->EditButtons()->Items(0);
    auto* Box = dynamic_cast<TInCellPlaceBoxVx*>(Control);
    if (Expected) {
      ASSERT_NE(Box, nullptr);
      EXPECT_EQ(Box->Control(), Expected);
    } else {
      EXPECT_TRUE(!Box || !Box->Control());
    }
    EXPECT_EQ(G->MouseCellIsLink(), C.Link);
    EXPECT_EQ(G->GetCursorAtPos(P) == crHandPoint, C.Hand);
  }
}

// The link's text is measured on the record of the row under the mouse,
// not on the current record.
TEST_F(RowPanelHotTrackTest, ALinksTextIsMeasuredOnTheHoveredRowsRecord) {
  SetName(1, "N");
  SetName(3, "A much longer name of record three");
  ASSERT_EQ(DS->FieldByName("ID")->AsInteger(), 1);
  const Integer Row = DataRow(2);
  MoveTo(DataPoint(NameCol, Row, 1));
  ASSERT_FALSE(G->FMouseCellTextBounds.empty());
  const TRect T = G->FMouseCellTextBounds.back();
  const TRect Cell = G->RowPanelCellClientRect(Col(NameCol), G->RowPanelMasterCellRect(Row), false);
  // Far along the long text: beyond anything "N" could cover.
  const TPoint P(Cell.Left + T.Right - 4, Cell.Top + (T.Top + T.Bottom) / 2);
  MoveTo(P);
  EXPECT_GT(T.Width(), G->Canvas()->TextWidth("N") * 4);
  EXPECT_TRUE(G->MouseCellIsLink());
  EXPECT_EQ(G->GetCursorAtPos(P), crHandPoint);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 1) << "the hovered record is read, not moved to";
}

// With an image beside the text, the image and the text are two links of
// their own: the hand shows over either, the text is underlined only under
// the mouse.
TEST_F(RowPanelHotTrackTest, TheImageAndTheTextOfALinkCellAreTrackedApart) {
  auto* Images = new TImageList(Form);
  Images->SetWidth(16);
  Images->SetHeight(16);
  Col(NameCol)->SetImageList(Images);
  Col(NameCol)->SetShowImageAndText(true);
  Pump();
  for (const bool Panel : {true, false}) {
    SCOPED_TRACE(Panel ? "row panel" : "plain grid");
    G->GridRowPanel()->SetActive(Panel);
    Pump();
    const Integer Row = DataRow(Panel ? 1 : 2);
    const TRect Cell = Panel ? G->RowPanelCellClientRect(Col(NameCol), G->RowPanelMasterCellRect(Row), false)
                             : G->CellRect(NameCol + G->IndicatorOffset(), Row);
    MoveTo(TPoint(Cell.Left + 8, Cell.Top + 8));
    ASSERT_EQ(G->FMouseCellTextBounds.size(), 2u);
    EXPECT_TRUE(G->MouseCellIsImageLink()) << "over the image";
    EXPECT_FALSE(G->MouseCellIsTextLink()) << "over the image";
    const TRect T = G->FMouseCellTextBounds[1];
    MoveTo(TPoint(Cell.Left + (T.Left + T.Right) / 2, Cell.Top + (T.Top + T.Bottom) / 2));
    EXPECT_TRUE(G->MouseCellIsTextLink()) << "over the text";
    EXPECT_FALSE(G->MouseCellIsImageLink()) << "over the text";
  }
}

// Outside the panel too, the one move that enters a cell finds the link
// under the mouse: the hand shows at once.
TEST_F(RowPanelHotTrackTest, OneMoveIntoACellFindsItsLink) {
  G->GridRowPanel()->SetActive(false);
  Pump();
  const Integer Row = DataRow(2);
  const Integer Raw = NameCol + G->IndicatorOffset();
  const TRect Cell = G->CellRect(Raw, Row);
  MoveTo(TPoint(Cell.Left + 3, Cell.Top + 3));
  ASSERT_FALSE(G->FMouseCellTextBounds.empty());
  const TRect T = G->FMouseCellTextBounds.back();
  const TPoint OnText(Cell.Left + (T.Left + T.Right) / 2, Cell.Top + (T.Top + T.Bottom) / 2);
  const TRect Id = G->CellRect(IdCol + G->IndicatorOffset(), Row + 1);
  MoveTo(TPoint(Id.Left + 3, Id.Top + 3));
  ASSERT_FALSE(G->MouseCellIsLink());
  MoveTo(TPoint(OnText.X, OnText.Y));
  ASSERT_EQ(G->HotTrackCell(), (TGridCoord{Raw, Row}));
  EXPECT_TRUE(G->MouseCellIsLink());
  EXPECT_EQ(G->GetCursorAtPos(OnText), crHandPoint);
}

// A new text under a resting hot cell is measured again on the next move:
// the old rectangle of a short text does not hide the longer one's link.
TEST_F(RowPanelHotTrackTest, ANewTextUnderTheHotCellIsMeasuredAgain) {
  for (const bool Panel : {true, false}) {
    SCOPED_TRACE(Panel ? "row panel" : "plain grid");
    G->GridRowPanel()->SetActive(Panel);
    Pump();
    SetName(3, "N");
    const Integer Row = DataRow(2);
    const TRect Cell = Panel ? G->RowPanelCellClientRect(Col(NameCol), G->RowPanelMasterCellRect(Row), false)
                             : G->CellRect(NameCol + G->IndicatorOffset(), Row);
    MoveTo(TPoint(Cell.Left + 2, Cell.Top + 3));
    ASSERT_FALSE(G->FMouseCellTextBounds.empty());
    const TRect Short = G->FMouseCellTextBounds.back();
    SetName(3, "A much longer name of record three");
    // Far beyond the short text, inside the same cell.
    const TPoint Far(Cell.Left + Short.Right + 40, Cell.Top + (Short.Top + Short.Bottom) / 2);
    ASSERT_LT(Far.X, Cell.Right - 2);
    MoveTo(Far);
    EXPECT_TRUE(G->MouseCellIsLink());
    EXPECT_EQ(G->GetCursorAtPos(Far), crHandPoint);
    MoveTo(DataPoint(IdCol, DataRow(6), 3));
  }
}

// The same measuring outside the row panel: the hovered row's own text.
TEST_F(RowPanelHotTrackTest, WithoutThePanelTooTheHoveredRowsTextIsMeasured) {
  G->GridRowPanel()->SetActive(false);
  Pump();
  SetName(1, "N");
  SetName(3, "A much longer name of record three");
  const Integer Raw = NameCol + G->IndicatorOffset();
  const TRect Cell = G->CellRect(Raw, DataRow(2));
  MoveTo(TPoint(Cell.Left + 2, Cell.Top + 3));
  ASSERT_EQ(G->HotTrackCell(), (TGridCoord{Raw, DataRow(2)}));
  ASSERT_FALSE(G->FMouseCellTextBounds.empty());
  EXPECT_GT(G->FMouseCellTextBounds.back().Width(), G->Canvas()->TextWidth("N") * 4);
}

// Only the hot link cell is painted hot, and only its text underlined.
TEST_F(RowPanelHotTrackTest, OnlyTheHotLinkCellIsPaintedHotAndUnderlined) {
  std::vector<std::pair<Integer, Integer>> Underlined;
  for (Integer I = 0; I < G->Columns()->Count(); ++I)
    Col(I)->SetOnGetCellParams([&, I](TObject*, bool EditMode, TAxisColCellParamsVx* Params) {
      if (!EditMode && G->Record && Params->Font()->Style().Contains(fsUnderline))
        Underlined.push_back({I, Params->Row()});
    });
  const Integer Row = DataRow(3);
  MoveTo(LinkTextPoint(Row, 0));
  ASSERT_TRUE(G->MouseCellIsLink());
  G->Record = true;
  G->Repaint();
  G->Record = false;
  ASSERT_EQ(G->Hot.size(), 1u);
  EXPECT_EQ(G->Hot[0].Column, NameCol);
  EXPECT_EQ(G->Hot[0].Row, Row);
  ASSERT_EQ(Underlined.size(), 1u);
  EXPECT_EQ(Underlined[0], std::make_pair(NameCol, Row));

  // Beside the text the cell stays hot but nothing is a link.
  MoveTo(DataPoint(NameCol, Row, -3));
  Underlined.clear();
  G->Hot.clear();
  G->Record = true;
  G->Repaint();
  G->Record = false;
  ASSERT_EQ(G->Hot.size(), 1u);
  EXPECT_EQ(G->Hot[0].Column, NameCol);
  EXPECT_TRUE(Underlined.empty());
}

TEST_F(RowPanelHotTrackTest, AClickOnTheLinkRaisesItsEventAndBesideItOnlyTheCellClick) {
  // Each on a row of its own: a second press on the current cell would
  // open the editor, which then takes the release.
  const struct {
    const char* Name;
    bool OnLink;
    Integer Row;
    size_t Links;
  } Cases[] = {{"on the link", true, 1, 1}, {"beside it", false, 2, 0}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const Integer Row = DataRow(C.Row);
    LinkClicked.clear();
    Clicked.clear();
    const TPoint P = C.OnLink ? LinkTextPoint(Row, 0) : DataPoint(NameCol, Row, -3);
    MoveTo(P);
    Click(P);
    ASSERT_EQ(Clicked.size(), 1u);
    EXPECT_EQ(Clicked[0], Col(NameCol));
    EXPECT_EQ(LinkClicked.size(), C.Links);
  }
}

// Moving between two cells of one panel repaints those two cells and not
// the rest of the panel.
TEST_F(RowPanelHotTrackTest, AMoveBetweenPanelCellsRepaintsTheCellsItChanges) {
  const Integer Row = DataRow(2);
  MoveTo(DataPoint(IdCol, Row, 3));
  ASSERT_EQ(G->HotTrackCell(), (TGridCoord{IdCol + G->IndicatorOffset(), Row}));
  G->Update();
  // The hot spot's own update, without the paint a pumped move would run.
  const TPoint To = DataPoint(AmountCol, Row, 3);
  G->UpdateHotTrackInfo(To.X, To.Y);
  HRGN Rgn = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(G->Handle(), Rgn, false);
  const TPoint Id = DataPoint(IdCol, Row, 20), Amount = DataPoint(AmountCol, Row, 20);
  const TPoint Name = DataPoint(NameCol, Row, 20), Id2 = DataPoint(Id2Col, Row, 20);
  EXPECT_TRUE(PtInRegion(Rgn, Id.X, Id.Y)) << "the cell that was hot";
  EXPECT_TRUE(PtInRegion(Rgn, Amount.X, Amount.Y)) << "the cell that became hot";
  EXPECT_FALSE(PtInRegion(Rgn, Name.X, Name.Y));
  EXPECT_FALSE(PtInRegion(Rgn, Id2.X, Id2.Y));
  DeleteObject(Rgn);
  // Leaving the panel for the indicator repaints the last hot cell too.
  G->Update();
  const TRect Ind = G->CellRect(0, Row);
  G->UpdateHotTrackInfo((Ind.Left + Ind.Right) / 2, Ind.Top + 3);
  Rgn = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(G->Handle(), Rgn, false);
  EXPECT_TRUE(PtInRegion(Rgn, Amount.X, Amount.Y));
  DeleteObject(Rgn);
  EXPECT_EQ(G->HotTrackCell(), (TGridCoord{0, Row}));
}

// Right to left the panel is mirrored: the point over a cell's mirrored
// place makes that cell hot, and a press and its release take the same one.
TEST_F(RowPanelHotTrackTest, RightToLeftTheMirroredCellIsHotAndClicked) {
  G->SetBiDiMode(bdRightToLeft);
  Pump();
  const Integer Row = DataRow(1);
  for (const Integer Index : {IdCol, NameCol, AmountCol, Id2Col}) {
    SCOPED_TRACE(Index);
    Clicked.clear();
    const TRect R = G->RowPanelCellClientRect(Col(Index), G->RowPanelMasterCellRect(Row), false);
    const TPoint P(R.Right - 4, R.Top + 3);
    MoveTo(P);
    EXPECT_EQ(G->HotTrackColumn(), Col(Index));
    Click(P);
    EXPECT_EQ(G->InRowPanelCol(), Index);
    ASSERT_EQ(Clicked.size(), 1u);
    EXPECT_EQ(Clicked[0], Col(Index));
  }
}


// A press on a panel cell's edit button opens that cell's editor and the
// press reaches the editor's button, as it does outside the panel.
TEST_F(RowPanelHotTrackTest, APressOnAPanelCellsEditButtonOpensItsEditorAndReachesItsButton) {
  G->SetOptions(G->Options() + dgEditing);
  Integer Clicks = 0;
  Col(AmountCol)->EditButton()->SetOnClick([&](TObject*, bool& Handled) {
    ++Clicks;
    Handled = true;
  });
  Pump();
  const Integer Row = DataRow(3);
  const TRect R = G->RowPanelCellClientRect(Col(AmountCol), G->RowPanelMasterCellRect(Row), false);
  const TPoint P(R.Right - G->InplaceEditorButtonWidth() - Col(AmountCol)->InplaceEditorButtonWidth() / 2, R.Top + 3);
  MoveTo(P);
  auto* Box = dynamic_cast<TInCellPlaceBoxVx*>(G->HotTrackInCellControl());
  ASSERT_NE(Box, nullptr);
  ASSERT_EQ(Box->Control(), Col(AmountCol)->EditButton());
  const TPoint S = G->ClientToScreen(P);
  Headless->AdvanceClock(2000);
  Headless->MouseDown(bmbLeft, S);
  Pump();
  EXPECT_TRUE(G->InplaceEditorVisible());
  EXPECT_EQ(G->InRowPanelCol(), AmountCol);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 4);
  Headless->MouseUp(bmbLeft, S);
  Pump();
  EXPECT_EQ(Clicks, 1);
}


// With hot tracking on, the hot panel cell alone takes the hot colour:
// the other cells of its panel and of the other panels keep theirs.
TEST_F(RowPanelHotTrackTest, WithHotTrackingOnlyTheHotPanelCellTakesTheHotColour) {
  G->SetOptionsVx(G->OptionsVx() + dghHotTrack);
  Pump();
  const Integer Row = DataRow(3);
  MoveTo(DataPoint(Id2Col, Row, 5));
  ASSERT_EQ(G->HotTrackCell(), (TGridCoord{Id2Col + G->IndicatorOffset(), Row}));
  TBitmap Image;
  Image.SetWidth(G->ClientWidth());
  Image.SetHeight(G->ClientHeight());
  G->PaintTo(Image.Canvas(), 0, 0);
  // A pixel near the bottom right corner of a cell, away from its text
  // and left of the edit buttons of AMOUNT.
  const Integer Buttons = G->InplaceEditorButtonWidth() + Col(AmountCol)->InplaceEditorButtonWidth();
  const auto Pixel = [&](Integer Index, Integer AtRow) {
    const TRect R = G->RowPanelCellClientRect(Col(Index), G->RowPanelMasterCellRect(AtRow), false);
    const Integer X = R.Right - 2 - (Index == AmountCol ? Buttons + 2 : 0);
    return ColorToRGB(static_cast<TColor>(GetPixel(Image.Canvas()->Handle(), X, R.Bottom - 2)));
  };
  const TColor Plain = Pixel(IdCol, DataRow(5));
  EXPECT_NE(Pixel(Id2Col, Row), Plain) << "the hot cell";
  for (const Integer Index : {IdCol, NameCol, AmountCol}) {
    SCOPED_TRACE(Index);
    EXPECT_EQ(Pixel(Index, Row), Plain) << "another cell of the hot panel";
  }
  EXPECT_EQ(Pixel(Id2Col, DataRow(4)), Plain) << "the same column in another panel";
}


// In-title filter buttons of the panel's title cells: the button of the
// title cell under the mouse is hot, measured in that cell.
TEST_F(RowPanelHotTrackTest, TheInTitleFilterButtonOfThePanelTitleUnderTheMouseIsHot) {
  G->STFilter()->SetVisible(true);
  G->STFilter()->SetLocation(stflInTitleFilterVx);
  Pump();
  const struct {
    const char* Name;
    Integer Column;
    bool AtEnd;  // at the title cell's right end, where its button lies
    Integer Button;
  } Cases[] = {
      {"name's button", NameCol, true, 0},  {"name's caption", NameCol, false, -1},
      {"id's button", IdCol, true, 0},      {"amount's caption", AmountCol, false, -1},
      {"second id's button", Id2Col, true, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    MoveTo(DataPoint(IdCol, DataRow(4), 3));
    const TRect R = G->RowPanelCellClientRect(Col(C.Column), G->RowPanelMasterCellRect(0), true);
    // Clear of the sizing edge, whose cursor keeps the button from turning hot.
    const TPoint P(C.AtEnd ? R.Right - 6 : R.Left + 3, (R.Top + R.Bottom) / 2);
    MoveTo(P);
    MoveTo(TPoint(P.X, P.Y + 1));
    EXPECT_EQ(G->HotTrackColumn(), Col(C.Column));
    EXPECT_EQ(G->HotTrackButton(), C.Button);
  }
}


// A cell button of a panel cell takes the press and its click on the
// release, also in the first cell that starts with the detail panel's
// sign; a press beside the button is no press of it.
TEST_F(RowPanelHotTrackTest, ACellButtonOfAPanelCellIsPressedAndClickedInItsCell) {
  G->RowDetailPanel()->SetActive(true);
  for (const Integer Index : {IdCol, Id2Col}) AddCountingCellButton(Col(Index));
  G->LayoutChanged();
  Pump();
  const struct {
    const char* Name;
    Integer Column, Row, DX;
    Integer Downs, Clicks;
  } Cases[] = {
      {"second id's button", Id2Col, 2, -4, 1, 1},
      {"first id's button after the sign", IdCol, 3, -4, 1, 1},
      {"beside the button", Id2Col, 4, 4, 0, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    ButtonDowns = ButtonClicks = 0;
    MoveTo(DataPoint(AmountCol, DataRow(C.Row + 3), 3));
    const TPoint P = DataPoint(C.Column, DataRow(C.Row), C.DX);
    MoveTo(P);
    Click(P);
    EXPECT_EQ(ButtonDowns, C.Downs);
    EXPECT_EQ(ButtonClicks, C.Clicks);
  }
}


// Outside the panel too, a cell button's release clicks it, also in the
// first column, which starts with the detail panel's sign.
TEST_F(RowPanelHotTrackTest, OutsideThePanelACellButtonIsClickedOnTheReleaseOfItsPress) {
  G->GridRowPanel()->SetActive(false);
  G->RowDetailPanel()->SetActive(true);
  for (const Integer Index : {IdCol, Id2Col}) AddCountingCellButton(Col(Index));
  G->LayoutChanged();
  Pump();
  for (const Integer Index : {Id2Col, IdCol}) {
    SCOPED_TRACE(Index);
    ButtonDowns = ButtonClicks = 0;
    const TRect R = G->CellRect(Index + G->IndicatorOffset(), DataRow(2 + Index));
    const TPoint P(R.Right - 4, R.Top + 3);
    MoveTo(P);
    Click(P);
    EXPECT_EQ(ButtonDowns, 1);
    EXPECT_EQ(ButtonClicks, 1);
  }
}

// Over an edit button a tool-tip column keeps the application's hint pause;
// over its text the tool tip comes at once. In the panel the button is
// looked up in the column's own cell.
TEST_F(RowPanelHotTrackTest, OverAnEditButtonAToolTipColumnKeepsTheUsualHintPause) {
  G->SetShowHint(true);
  Col(AmountCol)->SetToolTips(true);
  Pump();
  for (const bool Panel : {true, false}) {
    SCOPED_TRACE(Panel ? "row panel" : "plain grid");
    G->GridRowPanel()->SetActive(Panel);
    Pump();
    const Integer Row = DataRow(2);
    const TRect R = Panel ? G->RowPanelCellClientRect(Col(AmountCol), G->RowPanelMasterCellRect(Row), false)
                          : G->CellRect(AmountCol + G->IndicatorOffset(), Row);
    const Integer Buttons = G->InplaceEditorButtonWidth() + Col(AmountCol)->InplaceEditorButtonWidth();
    EXPECT_EQ(HintPauseAt(G, TPoint(R.Right - 3, R.Top + 3)), Application()->HintPause()) << "the further button";
    EXPECT_EQ(HintPauseAt(G, TPoint(R.Right - Buttons + 3, R.Top + 3)), Application()->HintPause())
        << "the column's own button";
    EXPECT_EQ(HintPauseAt(G, TPoint(R.Left + 3, R.Top + 3)), 0) << "the text";
  }
}

// A press on a panel title never selects its column, so its strip shows no
// column-select arrow; the plain grid's titles still do.
TEST_F(RowPanelHotTrackTest, ThePanelsTitlesShowNoColumnSelectArrow) {
  G->SetOptions(G->Options() + dgMultiSelect);
  Pump();
  const TRect R = G->RowPanelCellClientRect(Col(AmountCol), G->RowPanelMasterCellRect(0), true);
  const TPoint P(R.Left + 10, R.Bottom - 2);
  MoveTo(P);
  EXPECT_NE(G->GetCursorAtPos(P), TCursor(hcrDownCurVx));
  Click(P);
  EXPECT_NE(G->Selection()->SelectionType(), gstColumns);
  G->GridRowPanel()->SetActive(false);
  Pump();
  const TRect T = G->CellRect(AmountCol + G->IndicatorOffset(), 0);
  EXPECT_EQ(G->GetCursorAtPos(TPoint(T.Left + 10, T.Bottom - 2)), TCursor(hcrDownCurVx));
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// A hot link column that goes away leaves no column and no link behind.
TEST_F(RowPanelHotTrackTest, AHotLinkColumnThatIsDeletedLeavesNoHotColumnOrLink) {
  const TPoint P = LinkTextPoint(DataRow(2), 0);
  MoveTo(P);
  ASSERT_EQ(G->HotTrackColumn(), Col(NameCol));
  ASSERT_TRUE(G->MouseCellIsLink());
  delete Col(NameCol);
  EXPECT_EQ(G->HotTrackColumn(), nullptr);
  EXPECT_FALSE(G->MouseCellIsLink());
  EXPECT_NE(G->GetCursorAtPos(P), crHandPoint);
  Pump();
}

// A panel wider than the grid scrolls a cell into view when it becomes
// current, left to right and right to left alike.
TEST_F(RowPanelHotTrackTest, ACellBeyondTheEdgeIsScrolledIntoView) {
  Col(NameCol)->SetWidth(600);
  Pump();
  ASSERT_GT(G->GridMasterCellWidth(), G->ClientWidth());
  for (const bool RightToLeft : {false, true}) {
    SCOPED_TRACE(RightToLeft ? "right to left" : "left to right");
    G->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
    Pump();
    for (const Integer Index : {AmountCol, NameCol, IdCol}) {
      SCOPED_TRACE(Index);
      G->ClampInViewRowPanelCell(Index);
      Pump();
      const TRect M = G->RowPanelMasterCellRect(DataRow(0));
      const TRect R = G->RowPanelCellClientRect(Col(Index), M, false);
      if (Col(Index)->Width() <= M.Width()) {
        EXPECT_GE(R.Left, M.Left);
        EXPECT_LE(R.Right, M.Right);
      } else {
        // Wider than the view: its reading start shows.
        EXPECT_TRUE(RightToLeft ? (R.Right <= M.Right && R.Right > M.Left) : (R.Left >= M.Left && R.Left < M.Right));
      }
    }
  }
}

}  // namespace
}  // namespace vx::test
