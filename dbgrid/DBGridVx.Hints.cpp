// The data grid's hints: a title's own hint text, tool tips that repeat a
// title, data or footer text when it does not fit, and data hints filled
// through the grid's and the column's events. Tool tips show at once.

#include <algorithm>
#include <memory>

#include "dbgrid/DBGridVx.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxDataHintParams)

namespace {

// The last part of a multi-level caption: the leaf's own text.
String LeafCaption(const String& Caption) {
  const auto P = Caption.find_last_of('|');
  return P == String::npos ? Caption : Caption.substr(P + 1);
}

}  // namespace

// What the hints need of the grid.
class TCustomDBGridVx::THintSteps {
 public:
  // The hint window's font, made on the first hint and kept.
  static TFont* GridHintFont(TCustomDBGridVx& G);
  // The column under a hint point and its cell (the panel cell in row
  // panel mode); nil over the indicator or outside the cells.
  static TColumnVx* HintCellColumn(TCustomDBGridVx& G, const TGridCoord& Cell, const TPoint& P, TRect& CellBox,
                                   TCellAreaTypeVx& Area);
};

TFont* TCustomDBGridVx::THintSteps::GridHintFont(TCustomDBGridVx& G) {
  if (!G.FHintFont) G.FHintFont = std::make_unique<TFont>();
  return G.FHintFont.get();
}

TColumnVx* TCustomDBGridVx::THintSteps::HintCellColumn(TCustomDBGridVx& G, const TGridCoord& Cell, const TPoint& P,
                                                       TRect& CellBox, TCellAreaTypeVx& Area) {
  if (Cell.X < G.FIndicatorOffset || Cell.Y < 0 || Cell.X >= G.FullColCount() || Cell.Y >= G.FullRowCount())
    return nullptr;
  Integer AreaCol = 0, AreaRow = 0;
  Area = G.GetCellAreaType(Cell.X, Cell.Y, AreaCol, AreaRow);
  if (Area.HorzType == hctIndicatorVx) return nullptr;
  CellBox = G.CellRect(Cell.X, Cell.Y);
  if (!G.RowPanelActive()) return G.RawColumn(Cell.X);
  // In the panel: the column's own cell, its data part in data rows.
  const bool Title = Area.VertType != vctDataVx;
  TColumnVx* Column = G.GetColumnInRowPanelAtPos(TDBGridRowPanelVx::PointAt(&G, P.X, P.Y, CellBox), Title);
  if (Column) CellBox = G.RowPanelCellClientRect(Column, CellBox, Title);
  return Column;
}

void TCustomDBGridVx::CMHintShowPause(TMessage& Message) {
  TCustomDBAxisGridVx::CMHintShowPause(Message);
  Integer* PausePtr = reinterpret_cast<Integer*>(Message.LParam);
  const TGridCoord Cell = MouseCoord(FHitTest.X, FHitTest.Y);
  TRect R;
  TCellAreaTypeVx Area;
  TColumnVx* Column = THintSteps::HintCellColumn(*this, Cell, FHitTest, R, Area);
  if (!Column) return;
  const TPoint InCell(FHitTest.X - R.Left, FHitTest.Y - R.Top);
  Integer Pause = Application()->HintPause();
  bool Processed = false;
  if (FOnHintShowPause) FOnHintShowPause(this, FHitTest, Cell, InCell, Column, Pause, Processed);
  if (!Processed && Column->OnHintShowPause())
    Column->OnHintShowPause()(this, FHitTest, Cell, InCell, Column, Pause, Processed);
  if (!Processed) {
    Integer AreaCol = 0, AreaRow = 0;
    GetCellAreaType(Cell.X, Cell.Y, AreaCol, AreaRow);
    TInCellPlaceBoxVx* Box = nullptr;
    if (Area.VertType == vctDataVx) {
      // A panel cell's point counts from its reading start.
      const TPoint P =
          RowPanelActive() && UseRightToLeftAlignment() ? TPoint(R.Right - 1 - FHitTest.X, InCell.Y) : InCell;
      Box = GetInCellPlaceBoxAt(Cell.X, Cell.Y, Column, P.X, P.Y);
    }
    const Integer GrandTotals = VisibleGrandTotalRowCount();
    Pause = Application()->HintPause();
    if (Box && dynamic_cast<TEditButtonVx*>(Box->Control())) {
      // An in-cell edit button keeps the usual pause.
    } else if (Area.VertType == vctFooterVx) {
      if (AreaRow >= GrandTotals && Column->UsedFooter(AreaRow - GrandTotals)->ToolTips()) Pause = 0;
    } else if (Area.VertType == vctDataVx) {
      if (DataLink()->Active() && Column->ToolTips()) Pause = 0;
    } else if (Area.VertType == vctTitleVx) {
      if (Column->Title()->ToolTips() && Column->Title()->Hint().empty()) Pause = 0;
    }
  }
  if (PausePtr) *PausePtr = Pause;
}

void TCustomDBGridVx::CMHintShow(TMessage& Message) {
  TCustomDBAxisGridVx::CMHintShow(Message);
  if (Message.Result != 0) return;
  THintInfo* Info = reinterpret_cast<THintInfo*>(Message.LParam);
  if (!Info) return;
  const TGridCoord Cell = MouseCoord(FHitTest.X, FHitTest.Y);
  TRect R;
  TCellAreaTypeVx Area;
  TColumnVx* Column = THintSteps::HintCellColumn(*this, Cell, FHitTest, R, Area);
  if (!Column) return;
  TColumnTitleVx* Title = Column->Title();

  // 1. A title's own hint: its short part over the title cell.
  if (Area.VertType == vctTitleVx && !Title->Hint().empty()) {
    Info->HintStr = GetShortHint(Title->Hint());
    Info->CursorRect = R;
    return;
  }
  // 2. Tool tips only without a capture and without Ctrl.
  if (GetCaptureControl() || GetKeyState(VK_CONTROL) < 0) return;
  const TPoint InCell(FHitTest.X - R.Left, FHitTest.Y - R.Top);
  const bool Mirror = Column->UseRightToLeftAlignment();
  if (Mirror) R = TRect(ClientWidth() - R.Right, R.Top, ClientWidth() - R.Left, R.Bottom);
  const Integer MouseX = Mirror ? ClientWidth() - FHitTest.X : FHitTest.X;
  Integer RightLimit = R.Left + Column->Width();
  TFont* HintFont = THintSteps::GridHintFont(*this);

  String Text;
  TAlignment Alignment = taLeftJustify;
  bool WordWrap = false;
  if (Area.VertType == vctTitleVx) {
    // 3. A title cut by its cell, its marker or its filter button.
    if (!Title->ToolTips()) return;
    Alignment = Title->Alignment();
    Integer Margin = 3;
    if (Alignment == taCenter)
      Margin = 0;
    else if (FOptionsVx.Contains(dghFixed3D))
      Margin = TitleParams()->GetActualFillStyle() == cfstThemedVx ? 3 : 2;
    R.Right -= Margin;
    RightLimit -= Margin;
    R.Left += Title->ImageAreaWidth();
    const Integer Marker = Title->GetSortMarkingWidth();
    if (Marker > 2) {
      R.Right -= Marker - 2;
      RightLimit -= Marker - 2;
    }
    if (const Integer Button = Title->GetFilterButtonAreaWidth(); Button > 0) {
      const Integer W = std::min(Button, R.Width() / 2);
      R.Right -= W;
      RightLimit -= W;
    }
    const bool Multi = IsUseMultiTitle();
    if (Multi) {
      const TRect Own = ColumnOwnTitlePart(Column, R);
      if (FHitTest.Y < Own.Top) return;
      R.Top = Own.Top;
    }
    Text = MouseX > R.Right ? String() : (Multi ? LeafCaption(Title->Caption()) : Title->Caption());
    WordWrap = Multi || TitleParams()->RowHeight() > 0 || TitleParams()->RowLines() > 0;
    if (Title->Orientation() == tohVertical) WordWrap = false;
    HintFont->Assign(Title->Font());
  } else if (Area.VertType == vctDataVx) {
    // 4. A data cell: the events, then the default data hint.
    if (!DataLink()->Active()) return;
    const Integer DataRow = Cell.Y - TopDataOffset();
    TDBGridInstantReadVx Read(this, DataRow);
    if (GroupingWorks() && Read.Entered()) {
      TGroupDataTreeNodeVx* Node = InstantReadCurDataNode();
      if (Node && Node->NodeType() != dntDataSetRecordVx) return;
    }
    TRect CursorRect = R;
    if (Mirror) CursorRect = TRect(ClientWidth() - R.Right, R.Top, ClientWidth() - R.Left, R.Bottom);
    if (RowDetailPanel() && RowDetailPanel()->Visible() && Cell.Y == Row())
      CursorRect.Bottom = std::min(CursorRect.Bottom, CursorRect.Top + CalcRowDataRowHeight(DataRow));
    auto Params = std::make_unique<TDBGridVxDataHintParams>();
    Params->HintPos = ScreenToClient(Info->HintPos);
    Params->HintMaxWidth = Info->HintMaxWidth;
    Params->HintColor = Info->HintColor;
    Params->ReshowTimeout = Info->ReshowTimeout;
    Params->HideTimeout = Info->HideTimeout;
    Params->HintStr = Hint();
    Params->CursorRect = CursorRect;
    HintFont->Assign(Screen()->HintFont());
    Params->HintFont = HintFont;
    TDBAxisGridDataHintParamsVx* P = Params.get();
    bool Processed = false;
    if (FOnDataHintShow) FOnDataHintShow(this, FHitTest, Cell, InCell, Column, P, Processed);
    if (!Processed && Column->OnDataHintShow())
      Column->OnDataHintShow()(this, FHitTest, Cell, InCell, Column, P, Processed);
    if (!Processed) DefaultFillDataHintShowInfo(FHitTest, Cell, Column, P);
    Info->CursorRect = P->CursorRect;
    Info->HintPos = ClientToScreen(P->HintPos);
    Info->HintMaxWidth = P->HintMaxWidth;
    Info->HintColor = P->HintColor;
    Info->ReshowTimeout = P->ReshowTimeout;
    Info->HideTimeout = P->HideTimeout;
    Info->HintStr = P->HintStr;
    Info->HintWindowClass = THintWindowVx::StaticClass();
    Info->HintData = HintFont;
    return;
  } else if (Area.VertType == vctFooterVx) {
    // 5. A footer with tool tips, as it is drawn.
    Integer AreaCol = 0, AreaRow = 0;
    GetCellAreaType(Cell.X, Cell.Y, AreaCol, AreaRow);
    const Integer GrandTotals = VisibleGrandTotalRowCount();
    if (AreaRow < GrandTotals) {
      // A grand-total row: the column's item of the root's footer, in one line.
      TGroupDataTreeNodeVx* Node = FFooters->GrandTotalFooterNode(AreaRow);
      TGridDataGroupFooterVx* Footer = Node ? Node->DataGroupFooter() : nullptr;
      const Integer Index = Footer ? Footer->ColumnItems()->ItemIndexByColumn(Column) : -1;
      if (Index < 0) return;
      TGridDataGroupFooterColumnItemVx* Item = Footer->ColumnItems()->Items(Index);
      HintFont->Assign(Item->Font());
      Alignment = Item->Alignment();
      WordWrap = false;
      Text = Item->ConvertToDisplayText(DataLink()->Active() ? Node->FooterValues(Index) : Null());
      Info->HintColor = StyleServices()->GetSystemColor(Item->Color());
    } else {
      const Integer FooterRow = AreaRow - GrandTotals;
      TColumnFooterVx* Footer = Column->UsedFooter(FooterRow);
      if (!Footer || !Footer->ToolTips()) return;
      HintFont->Assign(Footer->Font());
      Alignment = Footer->Alignment();
      WordWrap = Footer->WordWrap();
      Text = GetFooterValue(FooterRow, Column);
      TColor Background = Footer->Color();
      GetFooterParams(Column->Index(), FooterRow, Column, HintFont, Background, Alignment, TGridDrawState(), Text);
      Info->HintColor = StyleServices()->GetSystemColor(Background);
    }
  } else {
    // 6. The filter row and the upper rows of multi-level titles.
    return;
  }

  // 6. Measured: the hint shows when the text does not fit, or when a
  // right-aligned text's end hides under a marker or a button.
  Canvas()->Font()->Assign(HintFont);
  Integer TextWidth = 0, TextHeight = 0;
  const bool Overflows = CheckHintTextRect(UseRightToLeftReading() ? DT_RTLREADING : 0, Canvas(), 0,
                                           WordWrap ? 2 : 0, Text, R, WordWrap, !WordWrap, TextWidth, TextHeight,
                                           Alignment, false);
  if (Text.empty() || (!Overflows && !(Alignment == taRightJustify && RightLimit - 2 > R.Right))) {
    Info->HintStr = String();
    return;
  }
  Info->HintStr = Text;
  Info->CursorRect = Mirror ? TRect(ClientWidth() - R.Right, R.Top, ClientWidth() - R.Left, R.Bottom) : R;
  Integer X = R.Left - 1;
  if (Alignment == taRightJustify)
    X = RightLimit - TextWidth - 6;
  else if (Alignment == taCenter)
    X = RightLimit - TextWidth + TextWidth / 2 - (RightLimit - R.Left - 4) / 2 - 5;
  if (Mirror) X = ClientWidth() - X;
  Info->HintPos = ClientToScreen(TPoint(X, R.Top - (Flat() ? 2 : 1)));
  if (WordWrap) Info->HintMaxWidth = R.Width() - 4;
  // 7. The tool tip's window and font.
  Info->HintWindowClass = THintWindowVx::StaticClass();
  Info->HintData = HintFont;
}

}  // namespace vx
