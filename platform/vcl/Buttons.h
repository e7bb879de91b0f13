#pragma once
// The class library's Buttons unit: speed buttons (graphic tool buttons
// that can work as a group of switches) and bitmap buttons (push buttons
// with a glyph), both laying out a glyph and a caption.

#include <memory>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
VX_ENUM_NAMES(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
// bsDisabled is the look of a disabled button, bsExclusive that of a
// button held down in its group.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
VX_ENUM_NAMES(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)
// 1 to 4 images side by side in a glyph: up, disabled, down, exclusive.
using TNumGlyphs = Integer;

// The glyph of a button and the layout of glyph and caption: where each
// goes for a Layout, Margin (-1: centred) and Spacing (-1: spread evenly).
class TButtonGlyph {
 public:
  TButtonGlyph();
  ~TButtonGlyph();
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  // Outside 1..4 raises EInvalidOperation "Invalid property value".
  void SetNumGlyphs(TNumGlyphs Value);
  bool HasGlyph() const;
  TSize GlyphSize() const;
  // Computes the glyph's and the caption's places in Client.
  void CalcLayout(const TRect& Client, TFont* Font, const String& Caption, TButtonLayout Layout, Integer Margin,
                  Integer Spacing, TPoint& GlyphPos, TRect& TextBounds, bool RightToLeft) const;
  // Draws glyph and caption for State, moved by Offset; returns the caption's rectangle.
  TRect Draw(TCanvas* Canvas, const TRect& Client, const TPoint& Offset, const String& Caption, TButtonLayout Layout,
             Integer Margin, Integer Spacing, TButtonState State, bool RightToLeft, TFont* Font) const;
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 private:
  void DrawGlyph(HDC DC, const TPoint& Pos, TButtonState State) const;
  std::unique_ptr<TBitmap> FGlyph;
  TNumGlyphs FNumGlyphs = 1;
  TNotifyEvent FOnChange;
};

// A tool button without a window. With GroupIndex 0 it is a plain button;
// with a GroupIndex it is a switch that stays Down, and the buttons of the
// same parent and GroupIndex hold at most one down (none only with
// AllowAllUp). Flat buttons show their edge only under the mouse.
class TSpeedButton : public TGraphicControl {
  VX_CLASS(TSpeedButton, TGraphicControl)
 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;
  void Click() override;

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TBitmap* Glyph() const { return FGlyph.Glyph(); }
  void SetGlyph(TBitmap* Value) { FGlyph.SetGlyph(Value); }
  TNumGlyphs NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(TNumGlyphs Value) { FGlyph.SetNumGlyphs(Value); }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer Value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TButtonState State() const { return FState; }
  bool MouseInControl() const { return FMouseInControl; }

 protected:
  friend class TPublisher<TSpeedButton>;
  void Paint() override;
  void Dispatch(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void Loaded() override;
  // Tells the other buttons of the group that this one went down.
  void UpdateExclusive();

 private:
  TButtonGlyph FGlyph;
  Integer FGroupIndex = 0;
  bool FDown = false;
  bool FDragging = false;
  bool FAllowAllUp = false;
  bool FFlat = false;
  bool FTransparent = true;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = -1;
  Integer FSpacing = 4;
  TButtonState FState = bsUp;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
VX_ENUM_NAMES(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore,
              bkAll)

// A push button with a glyph. Kind gives the caption, ModalResult and the
// Default / Cancel roles of a standard dialog button; bkClose closes the
// form when clicked.
class TBitBtn : public TButton {
  VX_CLASS(TBitBtn, TButton)
 public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;
  void Click() override;

  TBitmap* Glyph() const { return FGlyph.Glyph(); }
  void SetGlyph(TBitmap* Value);
  TNumGlyphs NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(TNumGlyphs Value) { FGlyph.SetNumGlyphs(Value); }
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer Value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);

 protected:
  friend class TPublisher<TBitBtn>;
  void Paint() override;

 private:
  TButtonGlyph FGlyph;
  TBitBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = -1;
  Integer FSpacing = 4;
};

}  // namespace vx
