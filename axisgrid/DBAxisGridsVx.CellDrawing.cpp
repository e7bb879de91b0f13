// Cell drawing of the axis grid: the cell parameter object, the painting
// steps of a data cell, in-cell buttons, pictures, edges and the self-drawn
// border, and the unit's painting routines.

#include <algorithm>
#include <cmath>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TAxisColCellParamsVx)
VX_IMPLEMENT_CLASS(TDBAxisGridDataHintParamsVx)

// stand-in until the layout lands: weak, so the grid's own definition wins.
[[gnu::weak]] VX_IMPLEMENT_CLASS(TCustomDBAxisGridVx)

// ---------------------------------------------------------------------------
// Unit routines

bool& DBGridVxDebugDraw() {
  static bool Value = false;
  return Value;
}

TColor LightenColorVx(TColor Color, TColor BaseColor, bool Darker) {
  const TColor C = ColorToRGB(Color);
  const TColor B = ColorToRGB(BaseColor);
  auto Channel = [Darker](Integer X, Integer Base) {
    Double V = X;
    V = V + (Base - V) * 0.5;
    V = V + (225 - V) * 0.6;
    if (Darker) V = V - (122 - V) * 0.25;
    Integer R = static_cast<Integer>(std::lround(V));
    return std::clamp(R, 0, 255);
  };
  return RGB(Channel(GetRValue(C), GetRValue(B)), Channel(GetGValue(C), GetGValue(B)),
             Channel(GetBValue(C), GetBValue(B)));
}

void SetVexorDebugDraw(bool Value) {
  DBGridVxDebugDraw() = Value;
  GridVxDebugDraw() = Value;
  GdiSetBatchLimit(Value ? 1 : 0);
}

void GetFontData(TFont* Font, TFontDataVx& Data) {
  Data.Height = Font->Height();
  Data.Pitch = Font->Pitch();
  Data.Style = Font->Style();
  Data.Charset = Font->Charset();
  Data.Name = Font->Name();
  Data.Color = Font->Color();
}

void SetFontData(const TFontDataVx& Data, TFont* Font) {
  if (Font->Height() != Data.Height) Font->SetHeight(Data.Height);
  if (Font->Pitch() != Data.Pitch) Font->SetPitch(Data.Pitch);
  if (!(Font->Style() == Data.Style)) Font->SetStyle(Data.Style);
  if (Font->Charset() != Data.Charset) Font->SetCharset(Data.Charset);
  if (Font->Name() != Data.Name) Font->SetName(Data.Name);
  if (Font->Color() != Data.Color) Font->SetColor(Data.Color);
}

void ChangeCanvasDrawOrientation(TCanvas* Canvas, bool RightToLeft, Integer Width, Integer Height) {
  HDC DC = Canvas->Handle();
  SetMapMode(DC, MM_ANISOTROPIC);
  SetWindowOrgEx(DC, RightToLeft ? Width : 0, 0, nullptr);
  SetViewportExtEx(DC, Width, Height, nullptr);
  SetWindowExtEx(DC, RightToLeft ? -Width : Width, Height, nullptr);
}

// ---------------------------------------------------------------------------
// The grid's cell drawing (bodies follow the grid's data model)

void TCustomDBAxisGridVx::DefaultDrawDataCell(const TGridCoord&, const TGridCoord&, TAxisBarVx*, const TRect&,
                                              TAxisColCellParamsVx*) {}
bool TCustomDBAxisGridVx::CheckFillDataCell(const TGridCoord&, const TGridCoord&, TAxisBarVx*, const TRect&,
                                            TAxisColCellParamsVx*) {
  return false;
}
bool TCustomDBAxisGridVx::HighlightDataCellColor(Integer, Integer, const String&, TGridDrawState, TColor&, TFont*) {
  return false;
}
TPicture* TCustomDBAxisGridVx::GetPictureForField(TAxisBarVx*) { return new TPicture(); }
void TCustomDBAxisGridVx::ClientAreaSizeChanged() {}
bool TCustomDBAxisGridVx::CellHave3DRect(Integer, Integer, TGridDrawState State) { return State.Contains(gdFixed); }
TAlignment TCustomDBAxisGridVx::DefaultTitleAlignment() { return taLeftJustify; }
TColor TCustomDBAxisGridVx::DefaultTitleColor() { return FixedColor(); }
Integer TCustomDBAxisGridVx::GetDataCellHorzOffset(TAxisBarVx*) { return 3; }
Integer TCustomDBAxisGridVx::GetDataEditButtonTransparency(Integer, Integer, TAxisBarVx*, TAxisColCellParamsVx*,
                                                           TEditButtonVx*) {
  return 0;
}
TGridCellFillStyleVx TCustomDBAxisGridVx::GetDefaultFixedCellFillStyle() {
  if (Flat()) return cfstSolidVx;
  return ThemesEnabled() ? cfstThemedVx : cfstSolidVx;
}
TColor TCustomDBAxisGridVx::GetSelectionInactiveColor() { return ColorToGray(clHighlight); }
Integer TCustomDBAxisGridVx::GetSortMarkerStyle() { return 0; }
bool TCustomDBAxisGridVx::IsFixed3D() { return true; }
bool TCustomDBAxisGridVx::IsSelectionActive() { return false; }
void TCustomDBAxisGridVx::DrawAxisBarDataCellBackground(const TGridCoord&, const TGridCoord&, TAxisBarVx*,
                                                        const TRect&, TAxisColCellParamsVx*) {}
void TCustomDBAxisGridVx::DrawAxisBarDataCellMainContent(const TGridCoord&, const TGridCoord&, TAxisBarVx*,
                                                         const TRect&, TAxisColCellParamsVx*, const TRect&) {}
void TCustomDBAxisGridVx::DrawBorder() {}
void TCustomDBAxisGridVx::DrawGraphicCell(TCanvas*, TAxisBarVx*, const TRect&, TColor, bool, Double) {}
void TCustomDBAxisGridVx::DrawMultiCheckbox(TCanvas* Canvas, const TRect& ARect, bool Flat, TCheckBoxState State) {
  DrawCheckBoxVx(Canvas->Handle(), ARect, State, true, Flat, false, false);
}
void TCustomDBAxisGridVx::FillBlankDataCellRect(const TRect&, bool, bool, TAxisColCellParamsVx*) {}
void TCustomDBAxisGridVx::FillCellRect(TCanvas*, TGridCellFillStyleVx, const TRect&, bool, bool, const TRect&, bool,
                                       bool, TColor) {}
void TCustomDBAxisGridVx::GetCellParams(TAxisBarVx*, TFont*, TColor&, TGridDrawState) {}
void TCustomDBAxisGridVx::GetCustomStyleFixedColors(TColor& FillColor, TColor& TextColor, TColor& GradientColor1,
                                                    TColor& GradientColor2, TGridCellFillStyleVx, bool, bool) {
  FillColor = TextColor = GradientColor1 = GradientColor2 = clNone;
}
void TCustomDBAxisGridVx::GetDefaultFixedGradientColor(TColor& StartColor, TColor& EndColor, bool Highlighted,
                                                       bool Pressed) {
  TColor Fill, Text;
  GetCustomStyleFixedColors(Fill, Text, StartColor, EndColor, cfstGradientVx, Highlighted, Pressed);
}
void TCustomDBAxisGridVx::GetThemeTitleFillRect(TRect& ARect, bool ExtendRight, bool ExtendBottom) {
  if (ExtendRight) ARect.Right += 2;
  if (ExtendBottom) ARect.Bottom += 2;
}
void TCustomDBAxisGridVx::SelectionActiveChanged() {}
void TCustomDBAxisGridVx::WriteDataCellText(const TGridCoord&, const TGridCoord&, TAxisBarVx* AxisBar,
                                            TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX,
                                            Integer DY, const String& Text, TAlignment Alignment,
                                            TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                                            Integer RightMarg, bool ForceSingleLine) {
  WriteCellText(AxisBar, ACanvas, ARect, FillRect, DX, DY, Text, Alignment, Layout, MultyL, EndEllipsis, LeftMarg,
                RightMarg, ForceSingleLine);
}
Integer TCustomDBAxisGridVx::GetCellTreeElmentsAreaWidth() { return 0; }
TAxisColCellParamsVx* TCustomDBAxisGridVx::GetColCellParamsVx() { return nullptr; }
void TCustomDBAxisGridVx::WriteCellText(TAxisBarVx*, TCanvas*, const TRect&, bool, Integer, Integer, const String&,
                                        TAlignment, TTextLayout, bool, bool, Integer, Integer, bool) {}
void TCustomDBAxisGridVx::WriteCellTextVertical(TAxisBarVx*, TCanvas*, const TRect&, bool, Integer, Integer,
                                                const String&, TAlignment, TTextLayout, bool) {}
void TCustomDBAxisGridVx::PaintButtonControl(TCanvas*, const TRect&, TColor, TDrawButtonControlStyleVx, Integer,
                                             bool, bool, bool, TCheckBoxState) {}
void TCustomDBAxisGridVx::PaintClippedImage(TCustomImageList*, TBitmap*, TCanvas*, const TRect&, Integer, Integer,
                                            TAlignment, const TRect&) {}
void TCustomDBAxisGridVx::PaintInplaceButton(TAxisBarVx*, TCanvas*, TEditButtonStyleVx, const TRect&, const TRect&,
                                             Integer, bool, bool, bool, TColor, TBitmap*, Integer,
                                             TCustomImageList*, Integer, bool) {}
void TCustomDBAxisGridVx::DrawEdgeVx(TCanvas*, const TRect&, bool, bool, bool, bool, bool) {}
void TCustomDBAxisGridVx::DrawEdgeVx(TCanvas*, const TRect&, bool, bool, TAnchors, bool) {}

void TCustomDBAxisGridVx::Paint() { TCustomGridVx::Paint(); }
bool TCustomDBAxisGridVx::NeedBufferedPaint() { return true; }
void TCustomDBAxisGridVx::FlatChanged() {}
void TCustomDBAxisGridVx::CreateParams(TCreateParams& Params) { TCustomGridVx::CreateParams(Params); }
void TCustomDBAxisGridVx::WndProc(TMessage& Message) { TCustomGridVx::WndProc(Message); }
void TCustomDBAxisGridVx::WMNCCalcSize(TMessage& Message) { TCustomGridVx::WMNCCalcSize(Message); }
void TCustomDBAxisGridVx::WMNCPaint(TMessage& Message) { TCustomGridVx::WMNCPaint(Message); }
void TCustomDBAxisGridVx::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }
void TCustomDBAxisGridVx::CMSysColorChange(TMessage& Message) {
  TCustomGridVx::CMSysColorChange(Message);
  ClearButtonsBitmapCache();
}
void TCustomDBAxisGridVx::DoEnter() { TCustomGridVx::DoEnter(); }
void TCustomDBAxisGridVx::DoExit() { TCustomGridVx::DoExit(); }

}  // namespace vx
