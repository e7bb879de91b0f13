#pragma once
// The data hint as a descendant grid shows it: bars whose text area is
// their cell, and a grid that answers the class library's hint request
// with the filled data-hint parameters, the position turned to the screen.

#include "axisgrid/tests/AxisGridTestSupport.h"

namespace vx::test {

// A bar whose text area is the whole cell (the base leaves it to the
// descendants).
class THintTestBar : public TAxisBarVx {
  VX_CLASS(THintTestBar, TAxisBarVx)
 public:
  explicit THintTestBar(TCollection* Collection) : TAxisBarVx(Collection) {}
  void SetTextArea(TRect&) override {}
};

class THintTestGrid : public TAxisGridTestGrid {
 public:
  explicit THintTestGrid(TComponent* AOwner) : TAxisGridTestGrid(AOwner) {
    RecreateAxisGridFactoryParts();
    SetShowHint(true);
  }
  TGridAxisBarsVx* CreateAxisBars() override { return new TGridAxisBarsVx(this, THintTestBar::StaticClass()); }

  // The data hint of the cell under a client point; an empty HintStr for none.
  TDBAxisGridDataHintParamsVx HintAt(const TPoint& P) {
    TDBAxisGridDataHintParamsVx Params;
    const TGridCoord Cell = MouseCoord(P.X, P.Y);
    if (!IsDataCell(Cell.X, Cell.Y)) return Params;
    Params.CursorRect = CellRect(Cell.X, Cell.Y, true);
    DefaultFillDataHintShowInfo(P, Cell, BarOfCol(Cell.X), &Params);
    return Params;
  }

 protected:
  void CMHintShow(TMessage& Message) override {
    THintInfo* Info = reinterpret_cast<THintInfo*>(Message.LParam);
    const TDBAxisGridDataHintParamsVx Params = HintAt(Info->CursorPos);
    if (Params.HintStr.empty()) {
      Message.Result = 1;
      return;
    }
    Info->HintStr = Params.HintStr;
    Info->CursorRect = Params.CursorRect;
    Info->HintPos = ClientToScreen(Params.HintPos);
    Info->HintMaxWidth = Params.HintMaxWidth;
    if (Params.HideTimeout > 0) Info->HideTimeout = Params.HideTimeout;
    Message.Result = 0;
  }
};

}  // namespace vx::test
