// Painting of the data grid's footer cells: the column footers with their
// values and the grouping's grand-total rows above them.

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/vcl/Themes.h"

namespace vx {

// These rows come first in the footer, so DrawFooterCell subtracts this count to get a column
// footer's index.
Integer TCustomDBGridVx::VisibleGrandTotalRowCount() { return FFooters->GrandTotalRowCount(); }

void TCustomDBGridVx::DrawGrandTotalFooterCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                               const TRect& ARect, TGridDrawState State) {
  TCanvas* C = Canvas();
  TGroupDataTreeNodeVx* Node = FFooters->GrandTotalFooterNode(AreaRow);
  TColumnVx* Column = AreaColumn(AreaCol);
  // With no total node or no column for this area, the cell still has to be painted, so it gets
  // the plain footer colour and no text.
  if (!Node || !Column) {
    C->Brush()->SetColor(StyleServices()->GetSystemColor(FooterParams()->GetColor()));
    C->FillRect(ARect);
    return;
  }
  const bool The3D = CellHave3DRect(ACol, ARow, State);
  const bool ByThemes = IsDrawCellByThemes(ACol, ARow, AreaCol, AreaRow, State, TCellAreaTypeVx{}, The3D);
  const TGridCellFillStyleVx FillStyle = FooterParams()->GetActualFillStyle();
  // Text margins: 2 for a flat-faced cell or a themed gradient, otherwise 1 for a 3D cell. A flat
  // grid takes one off vertically, so a plain 3D cell there gets DX 1 and DY 0.
  const Integer DX = !The3D ? 2 : (ByThemes && FillStyle == cfstGradientVx ? 2 : 1);
  const Integer DY = Flat() ? DX - 1 : DX;
  // The root's footer item gives colour, font and value; the group footer
  // parameters and their event may change them.
  TGroupFooterParamsVx* FP = EnsureGroupingPart().FooterParams();
  // Must run before Text and Color are read, since it fills the parameter object they come from.
  FillDataGroupFooterCellParams(Node, Column, nullptr, State, AreaCol, AreaRow, FP);
  String Text = FP->Text();
  // A closed data set shows no total, whatever text the parameters hold.
  if (!DataLink()->Active()) Text.clear();
  TColor Background = FP->Color();
  const bool MultiSelected = CellIsMultiSelected(ACol, ARow, AreaCol, TBookmark());
  TCellAreaTypeVx Area;
  Area.HorzType = hctDataVx;
  Area.VertType = vctFooterVx;
  // May change the background and the font, so the brush is set only after it.
  HighlightNoDataCellColor(ACol, ARow, AreaCol, AreaRow, Area, State, MultiSelected, Background, C->Font());
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Background));
  TGridDataGroupFooterVx* Footer = Node->DataGroupFooter();
  const Integer Index = Footer->ColumnItems()->ItemIndexByColumn(Column);
  // A column without a footer item of its own has its total aligned right.
  const TAlignment Alignment = Index >= 0 ? Footer->ColumnItems()->Items(Index)->Alignment() : taRightJustify;
  const TRect Inside = FFooters->DrawFooterCellBackground(ARect, State, The3D, ByThemes, MultiSelected);
  const bool Fill = FillStyle == cfstSolidVx && !(C->Brush()->Color() == InternalColor() && GridBackgroundFilled());
  WriteCellText(Column, C, Inside, Fill, DX, DY, Text, Alignment, Column->Layout(), false, Column->EndEllipsis(), 0, 0,
                true);
}

void TCustomDBGridVx::GetFooterParams(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont,
                                      TColor& Background, TAlignment& Alignment, TGridDrawState State, String& Text) {
  // Background, Alignment and Text are references and the font is the caller's, so a handler's
  // changes show in what the caller draws next. Without a handler the values pass through
  // unchanged.
  if (FOnGetFooterParams) FOnGetFooterParams(this, DataCol, Row, Column, AFont, Background, Alignment, State, Text);
}

void TCustomDBGridVx::DrawFooterCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                     TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  // In row panel mode every column shares one raw column: AreaCol names it.
  auto* Column = RowPanelActive() ? (AreaCol >= 0 && AreaCol < Columns()->Count() ? Columns()->Columns(AreaCol) : nullptr)
                                  : dynamic_cast<TColumnVx*>(AxisBarOfRawCol(ACol));
  if (!Column) return;
  TCanvas* C = Canvas();
  const bool The3D = CellHave3DRect(ACol, ARow, State);
  // Added before the theme check and the drawing, so that both, and the grand-total path, see a 3D
  // footer cell as fixed.
  if (The3D) State.Include(gdFixed);
  const bool ByThemes = IsDrawCellByThemes(ACol, ARow, AreaCol, AreaRow, State, CellAreaType, The3D);
  const TGridCellFillStyleVx FillStyle = FooterParams()->GetActualFillStyle();
  const Integer DX = !The3D ? 2 : (ByThemes && FillStyle == cfstGradientVx ? 2 : 1);
  const Integer DY = Flat() ? DX - 1 : DX;

  const Integer GrandTotalRows = VisibleGrandTotalRowCount();
  // With two grand-total rows, area rows 0 and 1 are totals and area row 3 is column footer 1.
  if (AreaRow < GrandTotalRows) {
    DrawGrandTotalFooterCell(ACol, ARow, AreaCol, AreaRow, ARect, State);
  } else {
    const Integer I = AreaRow - GrandTotalRows;
    TColumnFooterVx* Footer = Column->UsedFooter(I);
    TCustomStyleServices* Services = StyleServices();
    C->Font()->Assign(Footer->Font());
    C->Font()->SetColor(Services->GetSystemColor(Footer->Font()->Color()));
    C->Brush()->SetColor(Services->GetSystemColor(Footer->Color()));
    // Read back from the brush, so the handler starts from the colour already resolved by the
    // style. It may put in a system colour, which is why the result is resolved again below.
    TColor Background = C->Brush()->Color();
    TAlignment Alignment = Footer->Alignment();
    String Text = GetFooterValue(I, Column);
    GetFooterParams(AreaCol, I, Column, C->Font(), Background, Alignment, State, Text);
    const bool MultiSelected = CellIsMultiSelected(ACol, ARow, AreaCol, TBookmark());
    HighlightNoDataCellColor(ACol, ARow, AreaCol, AreaRow, CellAreaType, State, MultiSelected, Background, C->Font());
    C->Brush()->SetColor(Services->GetSystemColor(Background));
    // With default drawing off only the background and text are skipped. The edge and the event
    // still follow, with the canvas font and brush already set for the handler.
    if (DefaultDrawing()) {
      const TRect Inside = FFooters->DrawFooterCellBackground(ARect, State, The3D, ByThemes, MultiSelected);
      const bool Wrap = Footer->WordWrap() && FAllowWordWrap;
      // Only a solid footer leaves the fill to the text; the grid's own
      // background picture shows through where the brush is the grid's colour.
      const bool Fill = FillStyle == cfstSolidVx &&
                        !(C->Brush()->Color() == InternalColor() && GridBackgroundFilled());
      WriteCellText(Column, C, Inside, Fill, DX, DY, Text, Alignment, Column->Layout(), Wrap, Footer->EndEllipsis(),
                    0, 0, !Wrap);
    }
    // Drawn after the text and before the event, so the handler paints last and can cover the
    // edge.
    if (The3D && !ByThemes) DrawEdgeVx(C, ARect, false, false, true, true, Flat());
    if (FOnDrawFooterCell) FOnDrawFooterCell(this, AreaCol, I, Column, ARect, State);
    return;
  }
  // Only grand-total rows get here, as column footers have returned above; OnDrawFooterCell is
  // therefore not raised for them.
  if (The3D && !ByThemes) DrawEdgeVx(C, ARect, false, false, true, true, Flat());
}

// Row is the column footer's index, as passed to OnDrawFooterCell, not the area row. The font and
// brush are taken from the canvas as the caller left them, and GetFooterParams runs again, so its
// handler is called once more for the same cell.
void TCustomDBGridVx::DefaultDrawFooterCell(const TRect& Rect, Integer DataCol, Integer Row, TColumnVx* Column,
                                            TGridDrawState State) {
  TCanvas* C = Canvas();
  TRect R = Rect;
  Integer DX = 2;
  if (FOptionsVx.Contains(dghFooter3D)) {
    // Leaves a pixel on each side for the 3D edge. The margin drops to 1 in return, so the text
    // keeps its place: from a left edge of 10 it starts at 12 either way.
    R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    DX = 1;
  }
  const Integer DY = Flat() ? DX - 1 : DX;
  TColumnFooterVx* Footer = Column->UsedFooter(Row);
  String Text = GetFooterValue(Row, Column);
  TColor Background = C->Brush()->Color();
  TAlignment Alignment = Footer->Alignment();
  GetFooterParams(DataCol, Row, Column, C->Font(), Background, Alignment, State, Text);
  C->Brush()->SetColor(Background);
  const bool Wrap = Footer->WordWrap() && FAllowWordWrap;
  WriteCellText(Column, C, R, true, DX, DY, Text, Alignment, Column->Layout(), Wrap, Footer->EndEllipsis(), 0, 0,
                !Wrap);
}

}  // namespace vx
