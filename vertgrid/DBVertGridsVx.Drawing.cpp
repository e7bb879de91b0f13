// Drawing of the vertical grid.

#include "vertgrid/DBVertGridsVx.h"

namespace vx {

void TCustomDBVertGridVx::Paint() {
  TCustomDBAxisGridVx::Paint();
  FDrawnGroupList.clear();
}
void TCustomDBVertGridVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  TCustomDBAxisGridVx::DrawCell(ACol, ARow, ARect, AState);
}
void TCustomDBVertGridVx::DrawCellArea(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  if (ARect.Top < ARect.Bottom) TCustomDBAxisGridVx::DrawCellArea(ACol, ARow, ARect, AState);
}
void TCustomDBVertGridVx::DrawLabelCell(Integer, Integer, Integer, Integer, const TRect&, TGridDrawState) {}
void TCustomDBVertGridVx::DrawDataCell(Integer, Integer, Integer, Integer, const TRect&, TGridDrawState) {}
void TCustomDBVertGridVx::DrawFieldRowLabelCell(TFieldRowVx*, Integer, Integer, Integer, Integer, const TRect&,
                                                TGridDrawState) {}
void TCustomDBVertGridVx::DrawFieldRowDataCell(TFieldRowVx*, Integer, Integer, Integer, Integer, const TRect&,
                                               TGridDrawState) {}
void TCustomDBVertGridVx::DefaultDrawRowDataCell(const TGridCoord&, const TGridCoord&, TFieldRowVx*, const TRect&,
                                                 TRowCellParamsVx*) {}
void TCustomDBVertGridVx::DrawRowCell(const TRect&, Integer, TFieldRowVx*, TGridDrawState) {}
void TCustomDBVertGridVx::WriteDataCellText(const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
                                            TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX,
                                            Integer DY, const String& Text, TAlignment Alignment, TTextLayout Layout,
                                            bool MultyL, bool EndEllipsis, Integer LeftMarg, Integer RightMarg,
                                            bool ForceSingleLine) {
  TCustomDBAxisGridVx::WriteDataCellText(Cell, AreaCell, AxisBar, ACanvas, ARect, FillRect, DX, DY, Text, Alignment,
                                         Layout, MultyL, EndEllipsis, LeftMarg, RightMarg, ForceSingleLine);
}
void TCustomDBVertGridVx::DrawOutOfViewHighlightedSubText(const String&, const TRect&, TFont*, Integer, TColor) {}
bool TCustomDBVertGridVx::IsDrawCellByThemes(Integer, Integer, Integer, Integer, TGridDrawState, bool) {
  return false;
}
bool TCustomDBVertGridVx::HighlightCell(Integer, Integer, const String&, TGridDrawState) { return false; }
bool TCustomDBVertGridVx::HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Text,
                                                 TGridDrawState State, TColor& AColor, TFont* AFont) {
  return TCustomDBAxisGridVx::HighlightDataCellColor(DataCol, DataRow, Text, State, AColor, AFont);
}
void TCustomDBVertGridVx::GetCellParams(TAxisBarVx* AxisBar, TFont* AFont, TColor& Background, TGridDrawState State) {
  TCustomDBAxisGridVx::GetCellParams(AxisBar, AFont, Background, State);
}
void TCustomDBVertGridVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                              bool& IsDraw, TColor& LineColor, bool& IsExtent) {
  TCustomDBAxisGridVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
}
void TCustomDBVertGridVx::DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect) {
  TCustomDBAxisGridVx::DrawEmptyAreaCell(ACol, ARow, ARect);
}

}  // namespace vx
