#pragma once
// What the data grid's cell drawing and text measuring share inside the unit.
// Not for outside use.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Painting.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Keeps a canvas pen's colour, style, mode and width for the scope's
// length and gives them back at its end.
class TSavedPenStateVx {
 public:
  explicit TSavedPenStateVx(TCanvas* Canvas)
      : FPen(Canvas->Pen()), FColor(FPen->Color()), FStyle(FPen->Style()), FMode(FPen->Mode()),
        FWidth(FPen->Width()) {}
  ~TSavedPenStateVx() {
    FPen->SetColor(FColor);
    FPen->SetStyle(FStyle);
    FPen->SetMode(FMode);
    FPen->SetWidth(FWidth);
  }
  TSavedPenStateVx(const TSavedPenStateVx&) = delete;
  TSavedPenStateVx& operator=(const TSavedPenStateVx&) = delete;
  TPen* Pen() const { return FPen; }

 private:
  TPen* FPen;
  TColor FColor;
  TPenStyle FStyle;
  TPenMode FMode;
  Integer FWidth;
};

// The pen of an expand sign (group rows, the detail panel's sign) for the
// scope's length: solid, one pixel, the text colour. The pen an earlier
// cell left on the canvas must not colour the sign; it is given back.
class TExpandSignPenVx : public TSavedPenStateVx {
 public:
  explicit TExpandSignPenVx(TCanvas* Canvas) : TSavedPenStateVx(Canvas) {
    Pen()->SetColor(CheckSysColor(clWindowText));
    Pen()->SetStyle(psSolid);
    Pen()->SetWidth(1);
  }
};

// The pen of the grid's sizing lines for the scope's length: dotted, one
// pixel, XOR (so that a line shows on any colour), given back after. The
// brush is hollow meanwhile: a solid one would fill the gaps between the
// dots with its colour, and the line would show solid.
class TSizingLinePenVx : public TSavedPenStateVx {
 public:
  explicit TSizingLinePenVx(TCanvas* Canvas)
      : TSavedPenStateVx(Canvas), FBrush(Canvas->Brush()), FBrushStyle(FBrush->Style()) {
    Pen()->SetStyle(psDot);
    Pen()->SetMode(pmXor);
    Pen()->SetWidth(1);
    Pen()->SetColor(clWhite);
    FBrush->SetStyle(bsClear);
  }
  ~TSizingLinePenVx() { FBrush->SetStyle(FBrushStyle); }

 private:
  TBrush* FBrush;
  TBrushStyle FBrushStyle;
};

// The control's canvas measures text; without a window it borrows the
// screen's device context (measuring must not create the window) and gives
// it back when the loan ends.
class TMeasureDCLoanVx {
 public:
  explicit TMeasureDCLoanVx(TCustomControl* Control) : FCanvas(Control->Canvas()) {
    if (!Control->HandleAllocated() && !FCanvas->HandleAllocated()) {
      FScreenDC = GetDC(nullptr);
      FCanvas->SetHandle(FScreenDC);
    }
  }
  ~TMeasureDCLoanVx() { Release(); }
  TMeasureDCLoanVx(const TMeasureDCLoanVx&) = delete;
  TMeasureDCLoanVx& operator=(const TMeasureDCLoanVx&) = delete;
  void Release() {
    if (!FScreenDC) return;
    FCanvas->SetHandle(nullptr);
    ReleaseDC(nullptr, FScreenDC);
    FScreenDC = nullptr;
  }

 private:
  TCanvas* FCanvas;
  HDC FScreenDC = nullptr;
};

}  // namespace vx
