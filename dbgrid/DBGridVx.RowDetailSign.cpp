// The row detail panel's plus/minus sign at the start of each data row.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"
#include "platform/vcl/Themes.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

Integer TCustomDBGridVx::DetailPanelSignWidth() { return static_cast<Integer>(Round(ScaleFactor() * 18)); }

Integer TCustomDBGridVx::DrawDetailPanelSign(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect) {
  TRowDetailPanelVx* P = RowDetailPanel();
  if (!P || !P->Active()) return 0;
  TCanvas* C = Canvas();
  const TColor OldBrush = C->Brush()->Color();
  TColor Back = StyleServices()->GetSystemColor(Color());
  // A selected record's sign takes the selection's colour.
  if (FStyle && DataLink()->Active() && FBookmarks && FBookmarks->CurrentRowSelected())
    FStyle->HighlightDataCellColor(this, ACol, ARow, -1, ARow - TopDataOffset(), String(), State, true, Back,
                                   C->Font());
  const Integer W = DetailPanelSignWidth();
  const TRect Strip(ARect.Left, ARect.Top, std::min(ARect.Left + W, ARect.Right), ARect.Bottom);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Back);
  C->FillRect(Strip);
  const bool Open = P->Visible() && ARow == Row();
  // Dotted lines keep their phase from row to row.
  const bool BackDot = (DefaultRowHeight() % 2 == 1) && (TopRow() % 2 == 1);
  {
    TExpandSignPenVx SignPen(C);
    DrawGridTreeElement(C, Strip, Open ? tehMinus : tehPlus, BackDot, ScaleFactor(), ScaleFactor(),
                        TreeViewParams()->GetActualGlyphStyle());
  }
  C->Brush()->SetColor(OldBrush);
  return W;
}

}  // namespace vx
