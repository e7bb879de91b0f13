#pragma once
// What the data grid's cell drawing shares inside the unit. Not for outside use.

#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// The pen of an expand sign (group rows, the detail panel's sign) for the
// scope's length: solid, one pixel, the text colour. The pen an earlier
// cell left on the canvas must not colour the sign; it is given back.
class TExpandSignPenVx {
 public:
  explicit TExpandSignPenVx(TCanvas* Canvas)
      : FPen(Canvas->Pen()), FColor(FPen->Color()), FStyle(FPen->Style()), FWidth(FPen->Width()) {
    FPen->SetColor(CheckSysColor(clWindowText));
    FPen->SetStyle(psSolid);
    FPen->SetWidth(1);
  }
  ~TExpandSignPenVx() {
    FPen->SetColor(FColor);
    FPen->SetStyle(FStyle);
    FPen->SetWidth(FWidth);
  }
  TExpandSignPenVx(const TExpandSignPenVx&) = delete;
  TExpandSignPenVx& operator=(const TExpandSignPenVx&) = delete;

 private:
  TPen* FPen;
  TColor FColor;
  TPenStyle FStyle;
  Integer FWidth;
};

}  // namespace vx
