// The data-aware edit's layout, border, painting, tooltips, caption label
// and in-place mode.

#include <algorithm>

#include "dbctrls/DBCtrlsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Windows.h"

namespace vx {

// Lays out a data-aware edit, paints what the native edit control cannot, and lets the edit live
// inside a holder such as a grid. Layout rests on two widths, the button box and FImageWidth, from
// which the rectangles for text, image and buttons are derived; the text rectangle is then handed
// to the native window and must be set again when font or size changes. Painting either draws the
// whole text here or lets the window paint and adds the mark and hint on top. In in-place mode the
// window is moved and shown directly, and its messages pass through the holder first.
VX_IMPLEMENT_CLASS(TToolTipsWindow)

bool OldStyleFlatBorder = false;

namespace {
bool AdjustingLabel = false;

TTextMetric FontMetrics(TFont* Font) {
  TTextMetric TM{};
  HDC DC = GetDC(nullptr);
  // The previous font goes back before the device context is released, so the caller's font does
  // not stay selected in it.
  HGDIOBJ Old = SelectObject(DC, Font->Handle());
  GetTextMetrics(DC, &TM);
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  return TM;
}

TTextMetric SystemFontMetrics() {
  TTextMetric TM{};
  HDC DC = GetDC(nullptr);
  // No font is selected here, so the metrics are those of the device context's default, the system
  // font.
  GetTextMetrics(DC, &TM);
  ReleaseDC(nullptr, DC);
  return TM;
}

void OffsetR(TRect& R, Integer DX, Integer DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
}

void InflateR(TRect& R, Integer DX, Integer DY) {
  R.Left -= DX;
  R.Right += DX;
  R.Top -= DY;
  R.Bottom += DY;
}

TAlignment MirroredAlignment(TAlignment A) {
  if (A == taLeftJustify) return taRightJustify;
  if (A == taRightJustify) return taLeftJustify;
  return A;
}
}  // namespace

// ---------------------------------------------------------------- tooltips window

TRect TToolTipsWindow::CalcHintRect(Integer MaxWidth, const String& AHint, void* AData) {
  // AData is the font that CMHintShow put in HintData. A null leaves the canvas font as it is.
  if (AData) Canvas()->Font()->Assign(static_cast<TFont*>(AData));
  // Selects the font into the canvas's device context before measuring there.
  Canvas()->TextHeight("Wg");
  return THintWindow::CalcHintRect(MaxWidth, AHint, AData);
}

void TToolTipsWindow::ActivateHintData(TRect Rect, const String& AHint, void* AData) {
  if (AData) {
    Font()->Assign(static_cast<TFont*>(AData));
    Canvas()->Font()->Assign(static_cast<TFont*>(AData));
  }
  THintWindow::ActivateHintData(Rect, AHint, AData);
}

// ---------------------------------------------------------------- window and layout

void TCustomDBEditVx::CreateParams(TCreateParams& Params) {
  TCustomMaskEdit::CreateParams(Params);
  // Keeps the edit's own drawing out of the child windows lying on it.
  Params.Style |= WS_CLIPCHILDREN;
  if (FWordWrap) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
  // Windows honours EM_SETRECTNP only in multiline edits, and SetEditRect depends on it. Password
  // masking works only in single-line ones, so a masked edit goes without the style.
  if (PasswordChar() == 0) Params.Style |= ES_MULTILINE;
  Params.Style &= ~DWORD(ES_LEFT | ES_RIGHT | ES_CENTER);
  const bool RightToLeft = UseRightToLeftAlignment();
  const TAlignment A = Alignment();
  DWORD Align = ES_LEFT;
  // Without wrapping, the window only follows the reading direction, and PaintWindow draws other
  // alignments while the edit is unfocused. With wrapping, taRightJustify gives ES_RIGHT in a
  // left-to-right edit and ES_LEFT in a right-to-left one.
  if (!FWordWrap)
    Align = RightToLeft ? ES_RIGHT : ES_LEFT;
  else if (A == taCenter)
    Align = ES_CENTER;
  else if ((A == taRightJustify) != RightToLeft)
    Align = ES_RIGHT;
  Params.Style |= Align;
}

void TCustomDBEditVx::CreateWnd() {
  TCustomMaskEdit::CreateWnd();
  UpdateHeight();
  UpdateDrawBorder();
  UpdateEditButtonControlList();
  UpdateEditButtonControlsState();
  // The image width and the button list must be current before SetEditRect, because CalcEditRect
  // subtracts both from the client area.
  FImageWidth = FEditImage->DrawWidth();
  UpdateImageIndex();
  SetEditRect();
  UpdateControlReadOnly();
}

void TCustomDBEditVx::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  RecreateWnd();
}

void TCustomDBEditVx::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  // CreateParams turns the wrap mode into window styles, so the window is built anew.
  RecreateWnd();
}

void TCustomDBEditVx::SetPasswordChar(Char Value) {
  if (PasswordChar() == Value) return;
  TCustomMaskEdit::SetPasswordChar(Value);
  // The change may switch ES_MULTILINE in CreateParams, which takes a new window.
  RecreateWnd();
}

void TCustomDBEditVx::SetAlwaysShowBorder(bool Value) {
  if (FAlwaysShowBorder == Value) return;
  FAlwaysShowBorder = Value;
  UpdateDrawBorder();
}

void TCustomDBEditVx::SetHighlightRequired(bool Value) {
  if (FHighlightRequired == Value) return;
  FHighlightRequired = Value;
  Invalidate();
}

void TCustomDBEditVx::UpdateHeight() {
  TControlStyle S = ControlStyle();
  // Only an auto-sized edit with a single border has its height dictated by the font; otherwise
  // the height stays as it was set.
  if (AutoSize() && BorderStyle() == bsSingle) {
    S.Include(csFixedHeight);
    SetControlStyle(S);
    AdjustHeight();
  } else {
    S.Exclude(csFixedHeight);
    SetControlStyle(S);
  }
}

void TCustomDBEditVx::SetAutoSize(bool Value) {
  const bool Changed = AutoSize() != Value;
  TCustomMaskEdit::SetAutoSize(Value);
  // Runs after the inherited setter because UpdateHeight reads AutoSize back.
  if (Changed) UpdateHeight();
}

void TCustomDBEditVx::AdjustHeight() {
  if (ComponentState().Contains(csLoading)) return;
  const TTextMetric M = FontMetrics(Font());
  const Integer Border = GetSystemMetrics(SM_CYBORDER);
  Integer Extra;
  if (NewStyleControls) {
    // With a font 13 high and a border of 1, a flat Ctl3D edit gets 13 + (8 - 2) = 19. An image 16
    // high with UseImageHeight on raises that to 22.
    Extra = ((Ctl3D() ? 8 : 6) - (FFlat ? 2 : 0)) * Border;
  } else {
    const TTextMetric S = SystemFontMetrics();
    // With a system font 16 high, an edit font 13 high and a border of 1, this is 13 / 4 + 4 = 7.
    Extra = std::min(S.tmHeight, M.tmHeight) / 4 + 4 * Border;
  }
  Integer TextHeight = M.tmHeight;
  if (FEditImage->UseImageHeight() && FEditImage->Images() && FEditImage->Images()->Height() > TextHeight)
    TextHeight = FEditImage->Images()->Height();
  SetHeight(TextHeight + Extra);
}

void TCustomDBEditVx::CMFontChanged(TMessage& Message) {
  TCustomMaskEdit::CMFontChanged(Message);
  // The plain edit's own height rule does not know the image.
  if (!(ComponentState().Contains(csDesigning) && ComponentState().Contains(csLoading))) UpdateHeight();
  // The text rectangle and the label position follow the font and the height just set; the hint
  // font is refreshed only while it is borrowed.
  SetEditRect();
  if (FEmptyDataInfo) FEmptyDataInfo->RefreshDefaultFont();
  AdjustLabelBounds();
}

void TCustomDBEditVx::ChangeScale(Integer M, Integer D) {
  // Only a hint font of its own is scaled here, so 8 points going from 96 to 120 become 10. A
  // borrowed one gets its size through RefreshDefaultFont.
  if (M != D && FEmptyDataInfo && !FEmptyDataInfo->ParentFont()) {
    TFont* F = FEmptyDataInfo->Font();
    F->SetSize(MulDiv(F->Size(), M, D));
  }
  TCustomMaskEdit::ChangeScale(M, D);
}

void TCustomDBEditVx::WMSize(TMessage& Message) {
  TCustomMaskEdit::WMSize(Message);
  // The buttons are updated first, since their total width goes into the new text rectangle.
  UpdateEditButtonControlList();
  SetEditRect();
}

void TCustomDBEditVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  AdjustLabelBounds();
}

// In a client area 100 wide with buttons taking 17, the buttons lie from 83 to 100. Right-to-left
// shifts them by -83, to 0 to 17.
TRect TCustomDBEditVx::ButtonRect() {
  const TRect C = ClientRect();
  const Integer W = C.Width(), H = C.Height();
  const Integer B = FButtonsBox ? FButtonsBox->ButtonsWidth() : 0;
  TRect R = NewStyleControls && !Ctl3D() && BorderStyle() == bsSingle ? TRect(W - B - 1, 1, W - 1, H - 1)
                                                                        : TRect(W - B, 0, W, H);
  if (UseRightToLeftAlignment()) OffsetR(R, -(W - B), 0);
  return R;
}

// The area PaintWindow fills when it draws the text itself. With width 100, buttons 17 and image
// 20 it runs from 20 to 82; right-to-left moves it by -2, to 18 to 80, between the buttons on the
// left and the image on the right.
TRect TCustomDBEditVx::EditRect() {
  const TRect C = ClientRect();
  const Integer W = C.Width(), H = C.Height();
  const Integer B = FButtonsBox ? FButtonsBox->ButtonsWidth() : 0;
  const Integer I = FImageWidth;
  TRect R = NewStyleControls && !Ctl3D() && BorderStyle() == bsSingle ? TRect(I + 1, 1, W - B - 2, H - 1)
                                                                        : TRect(I, 0, W - B - 1, H);
  if (UseRightToLeftAlignment()) OffsetR(R, B - I + 1, 0);
  return R;
}

TRect TCustomDBEditVx::ImageRect() {
  const TRect C = ClientRect();
  TRect R(0, 0, FImageWidth, C.Height());
  if (UseRightToLeftAlignment()) OffsetR(R, C.Width() - FImageWidth, 0);
  return R;
}

// Computes the rectangle given to the native window, which the required mark and the tooltip test
// use too. Unlike EditRect it has no one-pixel gap before the buttons.
void TCustomDBEditVx::CalcEditRect(TRect& ARect) {
  const TRect C = ClientRect();
  const Integer W = C.Width(), H = C.Height();
  const Integer B = FButtonsBox ? FButtonsBox->ButtonsWidth() : 0;
  const bool RightToLeft = UseRightToLeftAlignment();
  ARect = RightToLeft ? TRect(B, 0, W, H) : TRect(0, 0, W - B, H);
  if (FEditImage->Visible() && FEditImage->Images()) {
    if (RightToLeft)
      ARect.Right -= FImageWidth;
    else
      ARect.Left += FImageWidth;
  }
  if (ThemesEnabled() && !Ctl3D() && BorderStyle() == bsSingle && HandleAllocated()) {
    // The low word holds the left margin and the high word the right one. Each is applied less one
    // pixel, so margins of 3 and 3 narrow the rectangle by 2 on both sides.
    const LRESULT M = Perform(EM_GETMARGINS, 0, 0);
    ARect.Left += static_cast<Integer>(LOWORD(static_cast<UINT_PTR>(M))) - 1;
    ARect.Right += 1 - static_cast<Integer>(HIWORD(static_cast<UINT_PTR>(M)));
  }
}

void TCustomDBEditVx::SetEditRect() {
  // Without a window there is nothing to set; CreateWnd calls this again once the window exists.
  if (!HandleAllocated()) return;
  TRect R;
  CalcEditRect(R);
  Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
  Perform(WM_USER + 49, 0, 0);
}

TPoint TCustomDBEditVx::GetTextMargins() {
  if (NewStyleControls) {
    TRect R;
    if (HandleAllocated()) Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    // Measures from the image's inner edge to the text. With a client width of 100 and an image of
    // 20, a rectangle starting at 22 gives 2, and right-to-left one ending at 78 gives 2 as well.
    const Integer X = UseRightToLeftAlignment() ? ClientRect().Width() - R.Right - FImageWidth : R.Left - FImageWidth;
    const Integer Y = BorderStyle() == bsNone ? 0 : (Ctl3D() ? 1 : 2);
    return TPoint(X, Y);
  }
  if (BorderStyle() == bsNone) return TPoint(0, 0);
  const TTextMetric S = SystemFontMetrics(), M = FontMetrics(Font());
  const Integer V = std::min(S.tmHeight, M.tmHeight) / 4;
  return TPoint(V, V);
}

// ---------------------------------------------------------------- border

void TCustomDBEditVx::UpdateDrawBorder() {
  if (ComponentState().Contains(csLoading)) return;
  // The border counts as active at design time, with focus, under the mouse or when forced on.
  // FBorderActive keeps the last state, so repeated focus and mouse messages do not redraw
  // anything.
  const bool Active = ComponentState().Contains(csDesigning) || FFocused || FMouseAboveControl || FAlwaysShowBorder;
  if (Active == FBorderActive) return;
  FBorderActive = Active;
  if (FFlat && BorderStyle() == bsSingle && Ctl3D() && NewStyleControls && (!ThemesEnabled() || OldStyleFlatBorder))
    DrawBorder(nullptr, Active);
  // The buttons are updated even when no border is drawn here, as under themes.
  UpdateEditButtonControlsState();
}

void TCustomDBEditVx::DrawBorder(HDC DC, bool Active) {
  if (!NewStyleControls || !Ctl3D() || BorderStyle() != bsSingle || !HandleAllocated()) return;
  // A null DC means the window's own is fetched, and only that one is released at the end.
  const bool Own = DC == nullptr;
  if (Own) DC = GetWindowDC(Handle());
  TRect R;
  GetWindowRect(Handle(), &R);
  // A window device context starts at the window's corner, so screen bounds of 300,200 to 400,220
  // become 0,0 to 100,20.
  OffsetR(R, -R.Left, -R.Top);
  HBRUSH Brush = GetSysColorBrush(COLOR_BTNFACE);
  if (Active)
    DrawEdge(DC, &R, BDR_SUNKENOUTER, BF_RECT);
  else
    FrameRect(DC, &R, Brush);
  InflateR(R, -1, -1);
  FrameRect(DC, &R, Brush);
  if (Own) ReleaseDC(Handle(), DC);
}

void TCustomDBEditVx::WMNCPaint(TMessage& Message) {
  // This is the same condition as in UpdateDrawBorder; both must change together, or the two would
  // draw different borders. The inherited handler is skipped because it would paint its frame over
  // this one.
  if (FFlat && BorderStyle() == bsSingle && Ctl3D() && NewStyleControls && (!ThemesEnabled() || OldStyleFlatBorder)) {
    DrawBorder(nullptr, FBorderActive);
    Message.Result = 0;
    return;
  }
  TCustomMaskEdit::WMNCPaint(Message);
}

void TCustomDBEditVx::CMMouseEnter(TMessage& Message) {
  TCustomMaskEdit::CMMouseEnter(Message);
  FMouseAboveControl = true;
  UpdateDrawBorder();
}

void TCustomDBEditVx::CMMouseLeave(TMessage& Message) {
  TCustomMaskEdit::CMMouseLeave(Message);
  TControl* From = MessageControl(Message);
  // A leave message that names another control, such as a button on the edit, does not mean the
  // mouse has left the edit.
  if (From && From != this) return;
  FMouseAboveControl = false;
  UpdateDrawBorder();
}

void TCustomDBEditVx::CMColorChanged(TMessage& Message) {
  TCustomMaskEdit::CMColorChanged(Message);
  UpdateEditButtonControlsState();
}

void TCustomDBEditVx::CMEnabledChanged(TMessage& Message) {
  TCustomMaskEdit::CMEnabledChanged(Message);
  UpdateEditButtonControlsState();
}

void TCustomDBEditVx::CMSysColorChange(TMessage& Message) {
  TCustomMaskEdit::CMSysColorChange(Message);
  // Cached button bitmaps carry the old system colours and have to be drawn again.
  ClearButtonsBitmapCache();
}

void TCustomDBEditVx::WMSetFocus(TMessage& Message) {
  TCustomMaskEdit::WMSetFocus(Message);
  UpdateDrawBorder();
}

void TCustomDBEditVx::WMKillFocus(TMessage& Message) {
  if (FMRUList && FMRUList->DroppedDown()) {
    // WParam names the window that receives the focus. If that is the dropped list itself, the
    // list stays open; otherwise it is closed without accepting a choice.
    const HWND To = reinterpret_cast<HWND>(Message.WParam);
    const HWND L = FMRUListControl && FMRUListControl->HandleAllocated() ? FMRUListControl->Handle() : nullptr;
    if (!L || To != L) FMRUList->CloseUp(false);
  }
  TCustomMaskEdit::WMKillFocus(Message);
  UpdateDrawBorder();
}

// ---------------------------------------------------------------- painting

TControlCanvas* TCustomDBEditVx::GetCanvas() {
  // The canvas is created on first use and then kept; PaintWindow lends it a device context for
  // each paint.
  if (!FCanvas) {
    FCanvas = std::make_unique<TControlCanvas>();
    FCanvas->SetControl(this);
  }
  return FCanvas.get();
}

TColor TCustomDBEditVx::GetFillColor() { return CheckSysColor(Color()); }

TColor TCustomDBEditVx::GetFontColor() { return CheckSysColor(Enabled() ? Font()->Color() : clGrayText); }

String TCustomDBEditVx::GetDisplayTextForPaintCopy() {
  if (ComponentState().Contains(csDesigning) && !FDataLink->Active()) return Name();
  // A paint copy shows the record being painted, so the text comes from the field and not from the
  // window. The letter case is then applied here, because the window's own conversion is not
  // involved.
  if (ControlState().Contains(csPaintCopy) && Field()) {
    const String S = Field()->DisplayText();
    switch (CharCase()) {
      case ecUpperCase: return NlsUpperCase(S);
      case ecLowerCase: return NlsLowerCase(S);
      default: return S;
    }
  }
  return EditText();
}

void TCustomDBEditVx::PaintRequiredState(TCanvas* ACanvas) {
  bool Draw = false;
  if (FHighlightRequired && FDataLink->Active()) {
    if (IsDataIndepended()) {
      // Without a dataset there is no required flag to consult, so a null value or an empty text
      // is enough.
      Draw = VarIsNull(FDataLink->DataIndependentValue) || Text().empty();
    } else {
      TDataSet* DS = FDataLink->DataSet();
      TField* F = Field();
      Draw = DS && (DS->State() == dsEdit || DS->State() == dsInsert) && F && F->Required() && F->IsNull();
    }
  }
  // The handler is called even when highlighting is off, with the result worked out so far.
  if (FOnCheckDrawRequiredState) FOnCheckDrawRequiredState(this, Draw);
  if (!Draw) return;
  TRect R;
  CalcEditRect(R);
  PaintRequiredStateMarkVx(ACanvas, R, ClientRect().Height());
}

void PaintRequiredStateMarkVx(TCanvas* ACanvas, const TRect& EditRect, Integer ClientHeight) {
  // The mark is a dotted line on the lowest client row, 19 for a height of 20.
  const Integer Y = ClientHeight - 1;
  ACanvas->Pen()->SetColor(clRed);
  ACanvas->Pen()->SetStyle(psDot);
  ACanvas->Pen()->SetWidth(1);
  ACanvas->MoveTo(EditRect.Left + 2, Y);
  ACanvas->LineTo(EditRect.Right - 3, Y);
}

void TCustomDBEditVx::PaintWindow(HDC DC) {
  if (FEditImage->Showing()) {
    TRect R = ImageRect();
    InflateR(R, -2, -1);
    DrawImage(DC, R, FEditImage->Images(), FEditImage->ImageIndex(), false);
  }
  TAlignment A = Alignment();
  if (UseRightToLeftAlignment()) A = MirroredAlignment(A);
  const bool PaintCopy = ControlState().Contains(csPaintCopy);
  const bool DesignInactive = ComponentState().Contains(csDesigning) && !FDataLink->Active();
  PAINTSTRUCT PS{};
  // A null DC means the painting has to be opened here, and then closed with EndPaint.
  const bool Begun = DC == nullptr;
  if (Begun) DC = BeginPaint(Handle(), &PS);
  TControlCanvas* C = GetCanvas();
  C->SetHandle(DC);
  // Cleans up on each return and on an exception. The canvas lets go of the device context before
  // EndPaint makes it invalid.
  struct TRelease {
    TCustomDBEditVx* Edit;
    TControlCanvas* Canvas;
    bool Begun;
    PAINTSTRUCT& PS;
    ~TRelease() {
      Canvas->SetHandle(nullptr);
      if (Begun) EndPaint(Edit->Handle(), &PS);
    }
  } Release{this, C, Begun, PS};

  // A is already mirrored here, so a left-justified right-to-left edit takes this branch too. A
  // focused edit is left to the window, which has to show caret and selection. A paint copy or an
  // inactive design-time edit shows text the window does not hold.
  if ((A != taLeftJustify && !FFocused && !FWordWrap) || PaintCopy || DesignInactive) {
    // Aligned text of an unfocused single-line edit: painted here.
    C->Font()->Assign(Font());
    C->Font()->SetColor(GetFontColor());
    TRect Client = ClientRect();
    if (!(NewStyleControls && Ctl3D()) && BorderStyle() == bsSingle) {
      C->Brush()->SetColor(clWindowFrame);
      C->FrameRect(Client);
      InflateR(Client, -1, -1);
    }
    const TRect R = EditRect();
    C->Brush()->SetColor(GetFillColor());
    C->Brush()->SetStyle(bsSolid);
    String S = GetDisplayTextForPaintCopy();
    // One mask character is drawn for each character, not each byte: a text of three letters, two
    // of them two bytes long in UTF-8, gives three.
    if (PasswordChar() != 0) S = Utf8Encode(std::u32string(static_cast<std::size_t>(Utf8Length(S)), PasswordChar()));
    const TPoint M = GetTextMargins();
    // With R.Right at 82, a text 30 wide and a margin of 2, right alignment starts at 50 and
    // centre at 26.
    const Integer TW = C->TextWidth(S);
    Integer X = M.X;
    if (A == taRightJustify)
      X = R.Right - TW - M.X;
    else if (A == taCenter)
      X = (R.Right - TW) / 2;
    if (SysLocale().MiddleEast) C->SetTextFlags(UseRightToLeftReading() ? ETO_RTLREADING : 0);
    C->TextRect(R, X, M.Y, S);
    PaintRequiredState(C);
    if (FEmptyDataInfo->Showing()) FEmptyDataInfo->PaintEmptyDataInfo();
    return;
  }
  if (SysLocale().MiddleEast && UseRightToLeftAlignment() && HandleAllocated()) {
    const LONG Old = GetWindowLong(Handle(), GWL_EXSTYLE);
    LONG Ex = Old & ~LONG(WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
    if (UseRightToLeftReading()) Ex |= WS_EX_RTLREADING;
    if (UseRightToLeftScrollBar()) Ex |= WS_EX_LEFTSCROLLBAR;
    if ((A == taRightJustify && !UseRightToLeftAlignment()) || (A == taLeftJustify && UseRightToLeftAlignment()))
      Ex |= WS_EX_RIGHT;
    // Written only on a difference, since setting the style makes Windows send style messages to
    // the edit during its own painting.
    if (Ex != Old) SetWindowLong(Handle(), GWL_EXSTYLE, Ex);
  }
  // The canvas gives up the device context while the window paints into it, so its selected font
  // and brush do not interfere.
  C->SetHandle(nullptr);
  TCustomMaskEdit::PaintWindow(DC);
  // The mark and the hint go over what the window painted.
  C->SetHandle(DC);
  PaintRequiredState(C);
  if (FEmptyDataInfo->Showing()) FEmptyDataInfo->PaintEmptyDataInfo();
}

bool TCustomDBEditVx::UseRightToLeftAlignment() const {
  // A missing data link is passed on as a null field, so the direction can be asked for without
  // one.
  return DBUseRightToLeftAlignment(const_cast<TCustomDBEditVx*>(this), FDataLink ? FDataLink->Field() : nullptr);
}

// ---------------------------------------------------------------- tooltips and hints

void TCustomDBEditVx::UpdateHintProcessing() {
  const bool KeepParent = ParentShowHint();
  // The inherited flag has to be on for tooltips as well, or no hint message would arrive.
  // FShowHint keeps what was asked for, and CMHintShow uses it to tell the two apart.
  TCustomMaskEdit::SetShowHint(FTooltips || FShowHint);
  // Setting ShowHint cuts the link to the parent's setting, so the link is restored.
  if (KeepParent && !ParentShowHint()) SetParentShowHint(true);
}

void TCustomDBEditVx::SetShowHint(bool Value) {
  FShowHint = Value;
  UpdateHintProcessing();
}

void TCustomDBEditVx::SetTooltips(bool Value) {
  FTooltips = Value;
  UpdateHintProcessing();
}

void TCustomDBEditVx::CMParentShowHintChanged(TMessage& Message) {
  if (ParentShowHint() && Parent()) {
    // The parent's value goes to FShowHint and not straight to the inherited flag, so tooltips
    // keep working under a parent that shows no hints.
    FShowHint = Parent()->ShowHint();
    UpdateHintProcessing();
    return;
  }
  TCustomMaskEdit::CMParentShowHintChanged(Message);
}

bool TCustomDBEditVx::CheckHintTextRect(Integer& TextWidth, Integer& TextHeight) {
  TRect R;
  CalcEditRect(R);
  const Integer Width = std::max<Integer>(R.Width(), 1);
  TRect M(0, 0, Width, 0);
  // DT_CALCRECT makes the call measure without drawing. The width of M is the wrapping limit,
  // which is why it is kept at 1 or more.
  UINT Flags = DT_CALCRECT | DT_NOPREFIX;
  if (FWordWrap) Flags |= DT_WORDBREAK;
  if (UseRightToLeftReading()) Flags |= DT_RTLREADING;
  TCanvas* C = GetCanvas();
  C->Font()->Assign(Font());
  C->TextHeight("Wg");  // selects the font into the canvas
  DrawTextVx(C->Handle(), Text(), -1, M, Flags);
  TextWidth = M.Width();
  TextHeight = M.Height();
  // Two pixels are held back in the width: in a rectangle 100 wide, a text of 98 fits and one of
  // 99 brings up the tooltip.
  return TextWidth > R.Width() - 2 || TextHeight > R.Height();
}

void TCustomDBEditVx::CMHintShow(TMessage& Message) {
  THintInfo* Info = reinterpret_cast<THintInfo*>(Message.LParam);
  if (FTooltips && Info) {
    Integer W = 0, H = 0;
    if (CheckHintTextRect(W, H)) {
      FToolTipText = Text();
      Info->HintStr = FToolTipText;
      Info->HintPos = ClientToScreen(TPoint(0, Height()));
      Info->HintWindowClass = TToolTipsWindow::StaticClass();
      // TToolTipsWindow takes this pointer as a font, so the tooltip is measured and drawn like
      // the edit's text.
      Info->HintData = Font();
      Message.Result = 0;
      return;
    }
  }
  if (!FShowHint) {
    // A nonzero result suppresses the hint. This is needed when the inherited flag is on for
    // tooltips alone and the text fits.
    Message.Result = 1;
    return;
  }
  TCustomMaskEdit::CMHintShow(Message);
}

// ---------------------------------------------------------------- caption label

String TCustomDBEditVx::GetControlLabelCaption() {
  if (TField* F = Field()) return F->DisplayName();
  return Name();
}

Integer EditTextBaseLineVx(TFont* Font, bool Ctl3D, bool Flat) {
  const TTextMetric M = FontMetrics(Font);
  const Integer Border = GetSystemMetrics(SM_CYBORDER);
  // For a font 13 high and a border of 1 this gives 16 with Ctl3D, and 15 when the edit is flat.
  if (NewStyleControls) return M.tmHeight + 2 * Border + (Ctl3D && !Flat ? 1 : 0);
  const TTextMetric S = SystemFontMetrics();
  return M.tmHeight + 4 * Border + std::min(M.tmHeight, S.tmHeight) / 4;
}

Integer TCustomDBEditVx::GetControlTextBaseLine() { return EditTextBaseLineVx(Font(), Ctl3D(), FFlat); }

void PlaceControlLabelVx(TControlLabelVx* Label, TControlLabelLocationVx* Location) {
  // Moving a label may lead back here through its owner. The flag, shared by all labels, ends such
  // a round after the first placement.
  if (!Label || !Location || AdjustingLabel) return;
  TScopedFlag Guard(AdjustingLabel);
  TPoint P;
  const Integer W = Label->Width(), H = Label->Height();
  Location->CalcLabelPosForControl(W, H, P);
  Label->SetBounds(P.X, P.Y, W, H);
}

void ControlLabelParentChangedVx(TControl* Owner, TControlLabelVx* Label, TWinControl* AParent) {
  if (!Label || Owner->ComponentState().Contains(csDestroying)) return;
  // A hidden label keeps its present parent; UpdateVisibility is called either way.
  if (Label->Visible()) Label->SetParent(AParent);
  Label->UpdateVisibility();
  Label->UpdateCaption();
}

void TCustomDBEditVx::AdjustLabelBounds() { PlaceControlLabelVx(FControlLabel, FControlLabelLocation.get()); }

void TCustomDBEditVx::LabelSpacingChanged() {
  if (!ComponentState().Contains(csLoading)) AdjustLabelBounds();
}

void TCustomDBEditVx::SetName(const String& Value) {
  TCustomMaskEdit::SetName(Value);
  if (FControlLabel) FControlLabel->UpdateCaption();
  // Placed after the caption update, so the position is worked out from the label's size at that
  // point.
  AdjustLabelBounds();
}

void TCustomDBEditVx::SetParent(TWinControl* AParent) {
  TCustomMaskEdit::SetParent(AParent);
  ControlLabelParentChangedVx(this, FControlLabel, AParent);
}

void TCustomDBEditVx::CMVisibleChanged(TMessage& Message) {
  TCustomMaskEdit::CMVisibleChanged(Message);
  if (FControlLabel) FControlLabel->UpdateVisibility();
}

void TCustomDBEditVx::CMBiDiModeChanged(TMessage& Message) {
  TCustomMaskEdit::CMBiDiModeChanged(Message);
  if (FControlLabel) FControlLabel->SetBiDiMode(BiDiMode());
}

// ---------------------------------------------------------------- cursor and mouse

void TCustomDBEditVx::WMSetCursor(TMessage& Message) {
  if (LOWORD(static_cast<UINT_PTR>(Message.LParam)) == HTCLIENT && HandleAllocated()) {
    POINT P;
    GetCursorPos(&P);
    const TPoint C = ScreenToClient(TPoint(P.X, P.Y));
    // The native edit would show the text cursor over its whole client area, including the buttons
    // and the image. A result of 1 stops further cursor handling.
    if (PointInRect(ButtonRect(), C) || PointInRect(ImageRect(), C)) {
      vx::SetCursor(LoadCursor(nullptr, IDC_ARROW));
      Message.Result = 1;
      return;
    }
  }
  TCustomMaskEdit::WMSetCursor(Message);
}

void TCustomDBEditVx::WMLButtonDown(TMessage& Message) {
  TCustomMaskEdit::WMLButtonDown(Message);
  // If the click did not bring the focus, the capture is given up, so later mouse moves do not go
  // to an unfocused edit.
  if (HandleAllocated() && GetCapture() == Handle() && !Focused()) ReleaseCapture();
}

// ---------------------------------------------------------------- in-place mode

void TCustomDBEditVx::SetInplaceEditHolder(TWinControl* AInplaceEditHolder) {
  if (AInplaceEditHolder == FInplaceEditHolder) return;
  IInplaceEditHolderVx* Intf = nullptr;
  if (AInplaceEditHolder) {
    Intf = Supports<IInplaceEditHolderVx>(static_cast<TObject*>(AInplaceEditHolder));
    // The holder before stays, so that holder, interface and mode agree.
    if (!Intf) throw Exception(SInplaceEditHolderNoInterfaceVx);
  }
  // The free notification moves from the old holder to the new one. A null holder ends in-place
  // mode.
  if (FInplaceEditHolder) FInplaceEditHolder->RemoveFreeNotification(this);
  FInplaceEditHolder = AInplaceEditHolder;
  FIntfInplaceEditHolder = Intf;
  FInplaceMode = AInplaceEditHolder != nullptr;
  if (FInplaceEditHolder) FInplaceEditHolder->FreeNotification(this);
}

void TCustomDBEditVx::Move(const TRect& Loc) {
  if (FInplaceMode)
    InternalMove(Loc, true);
  else
    SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
}

void TCustomDBEditVx::UpdateLoc(const TRect& Loc) {
  // Differs from Move only in asking for no repaint; InternalMove still repaints a window that was
  // hidden.
  if (FInplaceMode)
    InternalMove(Loc, false);
  else
    SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
}

void TCustomDBEditVx::InternalMove(const TRect& Loc, bool Redraw) {
  // An empty rectangle means the cell is out of view, so the edit is hidden and not sized to
  // nothing.
  if (Loc.IsEmpty()) {
    Hide();
    return;
  }
  HandleNeeded();
  // Must be read before SetWindowPos shows the window. A hidden window has no picture on the
  // screen that could be kept.
  if (!IsWindowVisible(Handle())) Redraw = true;
  Invalidate();
  Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(FInplaceEditHolder));
  SetWindowPos(Handle(), HWND_TOP, Loc.Left, Loc.Top, Loc.Width(), Loc.Height(), SWP_SHOWWINDOW | SWP_NOREDRAW);
  if (Redraw) Invalidate();
  // The focus passes to the edit only if the holder had it, so moving the edit does not take it
  // from another control.
  if (FInplaceEditHolder && FInplaceEditHolder->Focused()) vx::SetFocus(Handle());
}

void TCustomDBEditVx::Hide() {
  if (!FInplaceMode) {
    TCustomMaskEdit::SetVisible(false);
    return;
  }
  if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
  // Read before hiding, because a hidden window can no longer be the focused one. The focus then
  // returns to the holder.
  const bool HadFocus = Focused();
  Invalidate();
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOREDRAW);
  if (HadFocus && FInplaceEditHolder && FInplaceEditHolder->HandleAllocated())
    vx::SetFocus(FInplaceEditHolder->Handle());
}

void TCustomDBEditVx::SetFocus() {
  if (FInplaceMode) {
    if (HandleAllocated() && IsWindowVisible(Handle())) vx::SetFocus(Handle());
    return;
  }
  TCustomMaskEdit::SetFocus();
}

bool TCustomDBEditVx::Visible() {
  // In-place mode bypasses the Visible property, so the window's own style bit decides. It ignores
  // whether the parents are visible.
  if (FInplaceMode) return HandleAllocated() && (GetWindowLong(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
  return TCustomMaskEdit::Visible();
}

void TCustomDBEditVx::SetVisible(bool Value) {
  if (FInplaceMode && !Value) {
    Hide();
    return;
  }
  TCustomMaskEdit::SetVisible(Value);
}

void TCustomDBEditVx::CMShowingChanged(TMessage& Message) {
  // Hide and InternalMove control the window directly here; the inherited handler would bring it
  // back in line with the Visible property.
  if (FInplaceMode) return;
  TCustomMaskEdit::CMShowingChanged(Message);
}

void TCustomDBEditVx::WndProc(TMessage& Message) {
  if (FInplaceMode && FIntfInplaceEditHolder) {
    // Cleared first, so that a nonzero result afterwards can only mean that the holder has dealt
    // with the message.
    Message.Result = 0;
    FIntfInplaceEditHolder->InplaceEditWndProc(this, Message);
    if (Message.Result != 0) return;
    if (Message.Msg == WM_SETFOCUS) {
      TCustomForm* Form = GetParentForm(this);
      // The form is told that the holder is its focused control, not the edit. Dispatch then
      // reaches the message handlers without the inherited WndProc, which would name the edit
      // instead.
      if (Form && !Form->SetFocusedControl(FInplaceEditHolder)) return;
      Dispatch(Message);
      return;
    }
    if (Message.Msg == WM_LBUTTONDOWN) {
      TPoint Pos;
      Integer Time = 0;
      // The first click of a double click may land on the holder and bring up the edit, which then
      // gets the second as a plain click. With the holder's click at 5000 and this one at 5200,
      // the 200 milliseconds and the two positions decide whether it becomes a double click. A
      // time of 0 means no earlier click.
      FIntfInplaceEditHolder->GetMouseDownInfo(Pos, Time);
      const TPoint Here = ClientToScreen(LParamToPoint(Message.LParam));
      if (Time != 0 && IsDoubleClickMessage(Pos, Here, static_cast<Int64>(GetMessageTimeVx()) - Time))
        Message.Msg = WM_LBUTTONDBLCLK;
    }
  }
  // The Backspace mark lives until the message that set it is done; the
  // messages the edit sends itself meanwhile (the change notification
  // among them) still see it.
  static thread_local Integer Depth = 0;
  TScopedCount<Integer> Nesting(Depth);
  // A message the dropped list consumes goes no further, so the edit does not act on the same key
  // as well.
  if (MRUListWndProc(Message)) return;
  TCustomMaskEdit::WndProc(Message);
  if (FUserTextChanged) {
    // Cleared before the call, so messages sent from within UserChange do not report the same
    // change again.
    FUserTextChanged = false;
    UserChange();
  }
  // A key message runs at depth 1 and the change notification it causes at depth 2; only the
  // return of the outer one clears the mark.
  if (Depth == 1) FKeepMRUList = false;
}

}  // namespace vx
