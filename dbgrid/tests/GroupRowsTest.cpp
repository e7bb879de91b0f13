// Group rows of the data grid over an in-memory table with two or three
// grouping levels: the level bands, the sign and the caption of a group
// row, the height of a group row with RowLines, the one empty row of an
// empty table, and moving among group rows (Down at the end, the sign
// with Ctrl, Left on a group row, a record inside a collapsed group), and
// Left and Right on a group footer row in row panel mode, and the tool tip
// of a grand-total row.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbgrid/tests/PaintTestSupport.h"
#include "platform/vcl/tests/HintQueryTestSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

class GroupRowsTest : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(12);
    G = MakeGrid(600, 400);
    G->Columns()->Columns(0)->SetWidth(60);
    Groups()->SetDefaultStateExpanded(true);
    Groups()->SetActive(true);
    ProcessPendingMessages();
  }
  TDBGridVxDataGroupsVx* Groups() { return G->DataGrouping(); }
  TColumnVx* Col(const char* Field) {
    for (Integer I = 0; I < G->Columns()->Count(); ++I)
      if (G->Columns()->Columns(I)->FieldName() == Field) return G->Columns()->Columns(I);
    return nullptr;
  }
  TGridDataGroupLevelVx* AddLevel(const char* Field, TColor Color) {
    TGridDataGroupLevelVx* L = Groups()->GroupLevels()->Add();
    L->SetColumn(Col(Field));
    L->SetColor(Color);
    ProcessPendingMessages();
    return L;
  }
  TGridGroupDataTreeVx* Tree() { return Groups()->GroupDataTree(); }
  // The grid row that shows Node (-1 when it is not shown).
  Integer RowOf(TGroupDataTreeNodeVx* Node) {
    for (Integer I = 0; I < Tree()->FlatVisibleCount(); ++I)
      if (Tree()->FlatVisibleItem(I) == Node) return G->TopDataOffset() + I;
    return -1;
  }
  TGroupDataTreeNodeVx* FirstAtLevel(Integer Level, TGroupDataTreeNodeTypeVx Kind = dntDataGroupVx) {
    for (TBaseTreeNodeVx* N = Tree()->GetFirst(); N; N = Tree()->GetNext(N)) {
      auto* D = static_cast<TGroupDataTreeNodeVx*>(N);
      if (D->Level() == Level && D->NodeType() == Kind) return D;
    }
    return nullptr;
  }
  void Key(Word K, TShiftState Shift = TShiftState()) {
    Word W = K;
    G->SetFocus();
    G->KeyDown(W, Shift);
    ProcessPendingMessages();
  }
  TCustomDBGridVx* G = nullptr;
};

// The recording grid's key entry is protected; the test grid opens it.
class TKeyGrid : public TPaintRecordingGrid {
 public:
  using TPaintRecordingGrid::TPaintRecordingGrid;
  using TPaintRecordingGrid::KeyDown;
};

TEST_F(GroupRowsTest, ALevelTwoGroupRowShowsOneBandTheSignAndItsCaption) {
  AddLevel("cat", clYellow);
  AddLevel("city", clAqua);
  TGroupDataTreeNodeVx* Node = FirstAtLevel(2);
  ASSERT_NE(Node, nullptr);
  const Integer Row = RowOf(Node);
  ASSERT_GE(Row, 0);
  Snapshot();
  const TRect Cell = CellBox(1, Row);
  const Integer U = 18, Y = Cell.Top + Cell.Height() / 2;
  const Integer X0 = Cell.Left;
  EXPECT_EQ(At(X0 + U / 2, Y), RGBOf(clYellow));
  // The sign: glyph ink inside the second unit, none of the band colour.
  Integer Ink = 0;
  for (Integer X = X0 + U; X < X0 + 2 * U; ++X)
    for (Integer YY = Cell.Top; YY < Cell.Bottom - 1; ++YY)
      if (At(X, YY) != RGBOf(clAqua) && At(X, YY) != RGBOf(clYellow)) ++Ink;
  EXPECT_GT(Ink, 4);
  EXPECT_EQ(Node->DataGroupLevel()->GetGroupRowText(Node),
            Col("city")->Title()->Caption() + ": " + Node->DisplayValue() + " (" + IntToStr(Node->Count()) + ")");
  // The text lies right of the sign in the row colour's background.
  Integer TextInk = 0;
  for (Integer X = X0 + 2 * U; X < X0 + 2 * U + 60; ++X)
    if (At(X, Y) != RGBOf(clAqua)) ++TextInk;
  EXPECT_GT(TextInk, 0);
}

// The sign's pixels as the window shows them, read from the screen.
std::vector<COLORREF> WindowPixels(TWinControl* C, const TRect& R) {
  std::vector<COLORREF> P;
  HDC DC = GetDC(C->Handle());
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X) P.push_back(GetPixel(DC, X, Y));
  ReleaseDC(C->Handle(), DC);
  return P;
}

TEST_F(GroupRowsTest, EverySignLooksTheSameAfterAFullAndAPartialRepaint) {
  // The data rows between the groups leave the canvas's pen in the light
  // colour of their lines; a sign must not take it.
  AddLevel("cat", clYellow);
  std::vector<TGroupDataTreeNodeVx*> Groups;
  for (TBaseTreeNodeVx* N = Tree()->GetFirst(); N; N = Tree()->GetNext(N))
    if (static_cast<TGroupDataTreeNodeVx*>(N)->NodeType() == dntDataGroupVx)
      Groups.push_back(static_cast<TGroupDataTreeNodeVx*>(N));
  ASSERT_EQ(Groups.size(), 3u);
  const Integer U = 18;
  auto SignBox = [&](TGroupDataTreeNodeVx* Node) {
    const TRect Cell = CellBox(1, RowOf(Node));
    return TRect(Cell.Left, Cell.Top, Cell.Left + U, Cell.Bottom - 1);
  };
  G->Invalidate();
  G->Update();
  std::vector<std::vector<COLORREF>> Full;
  for (TGroupDataTreeNodeVx* Node : Groups) Full.push_back(WindowPixels(G, SignBox(Node)));
  const COLORREF Ink = static_cast<COLORREF>(RGBOf(clWindowText));
  for (std::size_t I = 0; I < Groups.size(); ++I) {
    SCOPED_TRACE("group row " + std::to_string(I + 1));
    EXPECT_NE(std::count(Full[I].begin(), Full[I].end(), Ink), 0) << "the sign is drawn in the text colour";
    EXPECT_EQ(Full[I], Full[0]) << "every sign alike after a full repaint";
    // Only this row's cells repainted.
    const TRect Row = CellBox(1, RowOf(Groups[I]));
    const TRect Whole(0, Row.Top, G->ClientWidth(), Row.Bottom);
    InvalidateRect(G->Handle(), &Whole, FALSE);
    G->Update();
    EXPECT_EQ(WindowPixels(G, SignBox(Groups[I])), Full[I]) << "the same after a partial repaint";
  }
}

TEST_F(GroupRowsTest, AGroupRowWithTwoLinesIsTwoTextLinesHighWithItsTextOnTheBottomLine) {
  TGridDataGroupLevelVx* L = AddLevel("cat", clYellow);
  L->SetRowLines(2);
  G->LayoutChanged();
  ProcessPendingMessages();
  TGroupDataTreeNodeVx* Node = FirstAtLevel(1);
  const Integer Row = RowOf(Node);
  ASSERT_GE(Row, 0);
  const Integer TextH = GetFontTextHeight(G->Canvas(), L->Font(), false);
  EXPECT_EQ(G->CalcHeightForGroupNode(Node), 2 * TextH);
  Snapshot();
  const TRect Cell = CellBox(1, Row);
  const auto InkIn = [&](Integer Y1, Integer Y2) {
    Integer N = 0;
    for (Integer X = Cell.Left + 18; X < Cell.Left + 90; ++X)
      for (Integer Y = Y1; Y < Y2; ++Y)
        if (At(X, Y) != RGBOf(clYellow)) ++N;
    return N;
  };
  const Integer Mid = Cell.Top + (Cell.Bottom - Cell.Top) / 2;
  EXPECT_EQ(InkIn(Cell.Top, Mid - 2), 0);
  EXPECT_GT(InkIn(Mid, Cell.Bottom - 2), 0);
}

TEST_F(GroupRowsTest, WithTheFooterInTheGroupRowTheTextEndsWhereTheFirstAggregateColumnBegins) {
  G->Columns()->SetState(csCustomized);
  ProcessPendingMessages();
  TGridDataGroupLevelVx* L = AddLevel("cat", clYellow);
  TGridDataGroupFooterVx* Footer = Groups()->Footers()->Add();
  Footer->SetVisible(true);
  TGridDataGroupFooterColumnItemsVx* Items = Footer->ColumnItems();
  Items->Items(Items->ItemIndexByColumn(Col("qty")))->SetValueType(gfvSumVx);
  L->SetFooterInGroupRow(true);
  ProcessPendingMessages();
  TGroupDataTreeNodeVx* Node = FirstAtLevel(1);
  ASSERT_NE(Node, nullptr);
  ASSERT_GT(Node->FooterItemCount(), 0);
  const Integer Row = RowOf(Node);
  ASSERT_GE(Row, 0);
  // The footer has no row of its own.
  EXPECT_EQ(RowOf(Node->FooterItem(0)), -1);
  Snapshot();
  const TRect Qty = CellBox(1 + Col("qty")->Index(), Row);
  const TRect Cell = CellBox(1, Row);
  // Ink of the value inside the qty column's extent.
  Integer Ink = 0;
  for (Integer X = Qty.Left + 1; X < Qty.Right - 1; ++X)
    for (Integer Y = Cell.Top + 1; Y < Cell.Bottom - 2; ++Y)
      if (At(X, Y) != RGBOf(clYellow)) ++Ink;
  EXPECT_GT(Ink, 0);
}

TEST_F(GroupRowsTest, AGroupFooterRowIsAsHighAsTheTallestFontOfItsColumnItems) {
  G->Columns()->SetState(csCustomized);
  ProcessPendingMessages();
  AddLevel("cat", clYellow);
  TGridDataGroupFooterVx* Footer = Groups()->Footers()->Add();
  Footer->SetVisible(true);
  TGridDataGroupFooterColumnItemsVx* Items = Footer->ColumnItems();
  ASSERT_GT(Items->Count(), 1);
  ProcessPendingMessages();
  TGroupDataTreeNodeVx* Node = FirstAtLevel(2, dntDataGroupFooterVx);
  if (!Node) Node = FirstAtLevel(1, dntDataGroupFooterVx);
  ASSERT_NE(Node, nullptr);
  const Integer Plain = G->CalcHeightForGroupNode(Node);
  // A large font in the first item (not the last) makes the row taller.
  Items->Items(0)->Font()->SetSize(Items->Items(0)->Font()->Size() * 3);
  const Integer Big = GetFontTextHeight(G->Canvas(), Items->Items(0)->Font(), false);
  EXPECT_GT(G->CalcHeightForGroupNode(Node), Plain);
  EXPECT_EQ(G->CalcHeightForGroupNode(Node),
            Big + 3 + (G->Flat() ? 1 : 0) + (G->Options().Contains(dgRowLines) ? G->HorzLineWidth() : 0));
  // The footers' own line count applies to that line.
  G->FooterParams()->SetRowLines(2);
  EXPECT_EQ(G->CalcHeightForGroupNode(Node), 2 * Big + G->FooterParams()->RowHeight());
}

TEST_F(GroupRowsTest, TheGroupIndentRunsOnThroughTheOpenDetailPanel) {
  AddLevel("cat", clYellow);
  AddLevel("city", clAqua);
  ASSERT_GT(G->ExtraFirstColumnWidth(), 0);
  TGroupDataTreeNodeVx* Record = FirstAtLevel(3, dntDataSetRecordVx);
  ASSERT_NE(Record, nullptr);
  const Integer Row = RowOf(Record);
  ASSERT_GE(Row, 0);
  G->SetRow(Row);
  ProcessPendingMessages();
  ASSERT_EQ(G->Row(), Row);
  G->RowDetailPanel()->SetActive(true);
  G->RowDetailPanel()->SetHeight(40);
  G->RowDetailPanel()->SetVisible(true);
  ProcessPendingMessages();
  ASSERT_TRUE(G->RowDetailPanelControl()->Visible());
  Snapshot();
  const TRect Cell = G->CellRect(1, G->Row());
  const Integer DataY = Cell.Top + G->DefaultRowHeight() / 2;
  const Integer PanelY = Cell.Top + G->DefaultRowHeight() + 10;
  ASSERT_LT(PanelY, Cell.Bottom);
  // Every pixel of the indent looks as it does in the row's data part.
  for (Integer X = Cell.Left; X < Cell.Left + G->ExtraFirstColumnWidth() - 1; ++X)
    EXPECT_EQ(At(X, PanelY), At(X, DataY)) << X - Cell.Left;
}

TEST_F(GroupRowsTest, TheIndicatorOfAGroupRowSelectsAllItsRecordsAndThenNone) {
  AddLevel("cat", clYellow);
  G->SetOptions(G->Options() + dgMultiSelect);
  ProcessPendingMessages();
  TGroupDataTreeNodeVx* Group = FirstAtLevel(1);
  ASSERT_NE(Group, nullptr);
  const TGridCoord Cell{0, RowOf(Group)};
  G->GroupHeaderIndicatorCellMouseDown(mbLeft, TShiftState(), 2, 2, Cell, Group);
  EXPECT_EQ(G->SelectedRows()->Count(), Group->Count());
  G->GroupHeaderIndicatorCellMouseDown(mbLeft, TShiftState(), 2, 2, Cell, Group);
  EXPECT_EQ(G->SelectedRows()->Count(), 0);
}

TEST_F(GroupRowsTest, AnEmptyTableShowsOneEmptyRow) {
  AddLevel("cat", clYellow);
  Table->EmptyTable();
  ProcessPendingMessages();
  EXPECT_EQ(G->RowCount(), G->TopDataOffset() + 1);
}

TEST_F(GroupRowsTest, CtrlClickOnASignCollapsesTheWholeLevelAndTheCurrentGroupStays) {
  AddLevel("cat", clYellow);
  TGroupDataTreeNodeVx* Second = static_cast<TGroupDataTreeNodeVx*>(Tree()->Root()->Items(1));
  G->SetCurGroupDataNode(Second, true);
  ASSERT_EQ(G->CurGroupDataNode(), Second);
  const TRect R = G->CalcRectForGroupCell(1, RowOf(Second));
  G->MouseDownInGroupDataCell(mbLeft, TShiftState{ssCtrl}, R.Left + 5, R.Top + 3, Second);
  for (Integer I = 0; I < Tree()->Root()->Count(); ++I) EXPECT_FALSE(Tree()->Root()->Items(I)->Expanded()) << I;
  EXPECT_EQ(G->CurGroupDataNode(), Second);
  EXPECT_EQ(G->Row(), RowOf(Second));
  // Without Ctrl only that group opens again.
  G->MouseDownInGroupDataCell(mbLeft, TShiftState(), R.Left + 5, R.Top + 3, Second);
  EXPECT_TRUE(Second->Expanded());
  EXPECT_FALSE(Tree()->Root()->Items(0)->Expanded());
}

TEST_F(GroupRowsTest, ARecordInsideACollapsedGroupMakesThatGroupCurrentWithoutExpandingIt) {
  AddLevel("cat", clYellow);
  TGroupDataTreeNodeVx* Group = static_cast<TGroupDataTreeNodeVx*>(Tree()->Root()->Items(2));
  Group->SetExpanded(false);
  ProcessPendingMessages();
  TGroupDataTreeNodeVx* Rec = Group->DataItem(0);
  Table->SetRecNo(Rec->DataSetRecordViewNo() + 1);
  ProcessPendingMessages();
  EXPECT_EQ(G->CurGroupDataNode(), Group);
  EXPECT_FALSE(Group->Expanded());
  EXPECT_EQ(G->Row(), RowOf(Group));
}

TEST_F(GroupRowsTest, DownOnTheLastRecordAppendsInItsGroupAndOnAGroupRowOnlySetsEof) {
  AddLevel("cat", clYellow);
  G->SetOptions(G->Options() + dgEditing);
  G->DataLast();
  TGroupDataTreeNodeVx* Last = G->CurGroupDataNode();
  ASSERT_NE(Last, nullptr);
  ASSERT_EQ(Last->NodeType(), dntDataSetRecordVx);
  TGroupDataTreeNodeVx* Group = Last->Parent();
  const Variant GroupKey = Group->KeyValue();
  Key(VK_DOWN);
  EXPECT_EQ(Table->State(), dsInsert);
  EXPECT_TRUE(VarSameValue(Table->FieldByName("cat")->Value(), GroupKey));
  ASSERT_NE(G->CurGroupDataNode(), nullptr);
  EXPECT_EQ(G->CurGroupDataNode()->Parent(), Group);
  Table->Cancel();
  ProcessPendingMessages();
  // The last row a collapsed group: Down only reaches the end.
  static_cast<TGroupDataTreeNodeVx*>(Tree()->Root()->Items(Tree()->Root()->Count() - 1))->SetExpanded(false);
  ProcessPendingMessages();
  G->DataLast();
  ASSERT_EQ(G->CurGroupDataNode()->NodeType(), dntDataGroupVx);
  Key(VK_DOWN);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_TRUE(G->GetEof());
}

TEST_F(GroupRowsTest, LeftOnAnExpandedGroupCollapsesItAndLeftAgainScrolls) {
  G->SetBounds(0, 0, 160, 300);
  ProcessPendingMessages();
  AddLevel("cat", clYellow);
  TGroupDataTreeNodeVx* First = static_cast<TGroupDataTreeNodeVx*>(Tree()->Root()->Items(0));
  G->SetCurGroupDataNode(First, true);
  G->ScrollBarMessage(SB_HORZ, SB_LINEDOWN, 0, false);
  G->ScrollBarMessage(SB_HORZ, SB_LINEDOWN, 0, false);
  ProcessPendingMessages();
  const Int64 Scrolled = G->HorzAxis()->RolStartVisPos();
  ASSERT_GT(Scrolled, 0);
  Key(VK_LEFT);
  EXPECT_FALSE(First->Expanded());
  EXPECT_EQ(G->HorzAxis()->RolStartVisPos(), Scrolled);
  Key(VK_LEFT);
  EXPECT_FALSE(First->Expanded());
  EXPECT_LT(G->HorzAxis()->RolStartVisPos(), Scrolled);
  EXPECT_EQ(G->CurGroupDataNode(), First);
}

// Row panel lines: id, cat and price on line 0, city and qty on line 1, so
// the panel's horizontal order differs from the collection order.
TEST_F(GroupRowsTest, LeftAndRightOnAGroupFooterFollowThePanelOrderWithCellToCellNavigation) {
  G->Columns()->SetState(csCustomized);
  const struct {
    const char* Field;
    Integer Line;
  } Placement[] = {{"id", 0}, {"city", 1}, {"cat", 0}, {"qty", 1}, {"price", 0}};
  for (const auto& P : Placement) {
    Col(P.Field)->SetWidth(60);
    Col(P.Field)->SetInRowLinePos(P.Line);
  }
  G->GridRowPanel()->SetActive(true);
  AddLevel("cat", clYellow);
  Groups()->Footers()->Add()->SetVisible(true);
  ProcessPendingMessages();
  TGroupDataTreeNodeVx* Footer = FirstAtLevel(1, dntDataGroupFooterVx);
  ASSERT_NE(Footer, nullptr);
  const auto Selected = [this] { return G->VisibleColumns()->Columns(G->SelectedIndex())->FieldName(); };
  const struct {
    TGridRowPanelNavKeysNavigationTypeVx Navigation;
    Word Key;
    const char* From;
    const char* To;
  } Cases[] = {
      {rpntCellToCellVx, VK_RIGHT, "id", "cat"},      {rpntCellToCellVx, VK_RIGHT, "cat", "price"},
      {rpntCellToCellVx, VK_RIGHT, "price", "price"}, {rpntCellToCellVx, VK_LEFT, "price", "cat"},
      {rpntCellToCellVx, VK_LEFT, "id", "id"},        {rpntCellToCellVx, VK_RIGHT, "city", "qty"},
      {rpntRowToRowVx, VK_RIGHT, "id", "city"},       {rpntRowToRowVx, VK_LEFT, "cat", "city"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.From) + (C.Key == VK_RIGHT ? " right" : " left"));
    G->GridRowPanel()->SetNavKeysNavigationType(C.Navigation);
    G->SetSelectedIndex(G->VisibleColumns()->IndexOf(Col(C.From)));
    G->SetCurGroupDataNode(Footer, true);
    ASSERT_EQ(G->CurGroupDataNode(), Footer);
    Key(C.Key);
    EXPECT_EQ(Selected(), String(C.To));
    EXPECT_EQ(G->CurGroupDataNode(), Footer);
  }
}

// A grid whose first footer row is a grand-total row of the grouping.
// A visible footer of the grouping object is a grand-total row above the
// column footers: it counts as a footer row, and its cells are painted from
// the root's footer, through the group footer parameters and their event.
TEST_F(GroupRowsTest, AVisibleGroupingFooterIsAGrandTotalRowPaintedFromTheRootsFooter) {
  G->SetFooterRowCount(1);
  AddLevel("cat", clYellow);
  ProcessPendingMessages();
  const Integer Before = G->GetFullFooterRowCount();
  EXPECT_EQ(Before, 1);
  TGridDataGroupFooterVx* Footer = Groups()->Footers()->Add();
  Footer->SetVisible(true);
  TGridDataGroupFooterColumnItemsVx* Items = Footer->ColumnItems();
  Items->Items(Items->ItemIndexByColumn(Col("qty")))->SetValueType(gfvSumVx);
  ProcessPendingMessages();
  EXPECT_EQ(G->GetFullFooterRowCount(), 2) << "the grand total comes first";
  std::vector<String> Texts;
  G->SetOnDataGroupGetFooterParams([&](TCustomDBGridVx*, TGroupDataTreeNodeVx* Node,
                                       TGridDataGroupFooterColumnItemVx* Item, TGroupFooterParamsVx* P) {
    if (Node->Parent() == Tree()->Root() && Item && Item->Column() == Col("qty")) Texts.push_back(P->Text());
  });
  Snapshot();
  ASSERT_FALSE(Texts.empty()) << "the grand-total cell asked for its parameters";
  EXPECT_FALSE(Texts.back().empty()) << "with the sum's text";
  Footer->SetVisible(false);
  ProcessPendingMessages();
  EXPECT_EQ(G->GetFullFooterRowCount(), 1);
}

class TGrandTotalGrid : public TPaintRecordingGrid {
 public:
  using TPaintRecordingGrid::TPaintRecordingGrid;
  Integer VisibleGrandTotalRowCount() override { return DataGrouping()->Active() ? 1 : 0; }
};

TEST_F(GroupRowsTest, AGrandTotalRowShowsTheRootFooterValueAsAToolTipWhenItIsCut) {
  auto* T = MakeGrid<TGrandTotalGrid>(600, 400);
  G = T;
  T->SetShowHint(true);
  T->SetFooterRowCount(2);
  Groups()->SetDefaultStateExpanded(true);
  Groups()->SetActive(true);
  AddLevel("cat", clYellow);
  TGridDataGroupFooterVx* Footer = Groups()->Footers()->Add();
  Footer->SetVisible(true);
  TGridDataGroupFooterColumnItemsVx* Items = Footer->ColumnItems();
  TGridDataGroupFooterColumnItemVx* Price = Items->Items(Items->ItemIndexByColumn(Col("price")));
  Price->SetValueType(gfvSumVx);
  Price->SetColor(clAqua);
  ProcessPendingMessages();
  const Integer GrandTotalRow = T->FullRowCount() - 2;
  const Integer ColumnFooterRow = T->FullRowCount() - 1;
  const Integer PriceCol = T->IndicatorOffset() + T->VisibleColumns()->IndexOf(Col("price"));
  const auto At = [&](Integer Row) {
    const TRect R = T->CellRect(PriceCol, Row);
    return HintInfoAt(T, TPoint(R.Left + 4, R.Top + R.Height() / 2));
  };
  // The price cell lies wholly inside the client area.
  for (const char* F : {"id", "city", "cat", "qty"}) Col(F)->SetWidth(30);
  // 0 + 1.25 + ... + 13.75 over the twelve records.
  const struct {
    Integer Width;
    bool Shown;
  } Cases[] = {{14, true}, {200, false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Width);
    Col("price")->SetWidth(C.Width);
    ProcessPendingMessages();
    const THintInfo Info = At(GrandTotalRow);
    if (C.Shown) {
      EXPECT_NE(Info.HintStr.find("82"), String::npos) << Info.HintStr;
      EXPECT_EQ(Info.HintColor, clAqua);
    } else {
      EXPECT_TRUE(Info.HintStr.empty()) << Info.HintStr;
    }
    // The column's own footer row below keeps to its ToolTips (off).
    EXPECT_EQ(At(ColumnFooterRow).HintStr.find("82"), String::npos);
  }
}

}  // namespace
}  // namespace vx::test
