// A grid's loading overlay: while the loading status shows, the grid paints
// only a dimmed picture of itself (with a caption box over it when asked),
// so that its data can be refilled underneath. TGridLoadingOverlayVx holds
// that picture, the nesting of the status's calls and the fades in and out.
// The data grid and the pivot grid each own one and forward their loading
// status to it; the few ways they differ are its options.

#pragma once

#include <functional>
#include <memory>

#include "platform/rtl/Types.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace vx {

// How one control's overlay looks and paces its fades. The defaults are
// the data grid's.
struct TGridLoadingOverlayOptionsVx {
  // A nested start draws the overlay afresh from the control (to show its
  // own caption); otherwise the first picture stays.
  bool RenderNestedStarts = true;
  // The grey of the dimming, the window colour under the fade's pictures
  // and the caption box's colours come through the style's system colours.
  bool StyleColors = false;
  // Between two pictures the fade waits for the clock (up to 10 ms), and a
  // clock that stood still over that wait ends it; otherwise the pictures
  // follow each other at once.
  bool WaitForClock = true;
  // At most this many pictures per fade (0: as many as the clock gives), so
  // that a fade that does not wait ends on a clock that stands still too.
  Integer MaxFadeFrames = 0;
};

// The loading overlay of one control, which it is handed and which
// outlives it. Begin and Finish nest; between the outermost Begin and its
// Finish the overlay bitmap exists and, once shown, is what the control
// paints (the control's Paint asks PaintShown first).
class TGridLoadingOverlayVx {
 public:
  explicit TGridLoadingOverlayVx(TWinControl* Control, TGridLoadingOverlayOptionsVx Options = {});
  TGridLoadingOverlayVx(const TGridLoadingOverlayVx&) = delete;
  TGridLoadingOverlayVx& operator=(const TGridLoadingOverlayVx&) = delete;

  const TGridLoadingOverlayOptionsVx& Options() const { return FOptions; }
  bool Showing() const { return FShowing; }
  Integer CallCount() const { return FCallCount; }
  const String& Text() const { return FText; }
  bool ShowText() const { return FShowText; }
  // Only between the outermost Begin and its Finish.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  // Intermediate pictures the last fade painted.
  Integer FadeFrameCount() const { return FFadeFrameCount; }

  // A whole start of the status: Begin; the outermost call runs FadeIn (and
  // takes its Begin back when FadeIn fails), a nested one renders afresh
  // when the options say so; then Show. The control repaints afterwards.
  void Start(const String& Caption, bool ShowCaption, const std::function<void()>& FadeIn);
  // A whole finish (there must be a call to finish): Finish; the outermost
  // call runs FadeOut and ends the status whatever FadeOut meets. Whether
  // it was the outermost (the control then repaints itself).
  bool End(const std::function<void()>& FadeOut);

  // The steps Start and End are made of, for a control that runs them itself.
  // One more call with Caption (empty: the standard "Loading..." text);
  // whether it is the outermost, which makes the overlay bitmap.
  bool Begin(const String& Caption, bool ShowCaption);
  // Takes back an outermost Begin whose fade failed.
  void CancelBegin();
  // From now on the control paints the overlay.
  void Show();
  // One call fewer (there must be one); whether it was the outermost.
  bool Finish();
  // Ends the status: the control paints itself again, the bitmap goes.
  void Hide();

  // Draws the picture of the status on Canvas; false when none shows.
  bool PaintShown(TCanvas* Canvas);
  // The control faded into the overlay over Duration milliseconds.
  void FadeIn(Integer Duration);
  // The overlay faded back into the control.
  void FadeOut(Integer Duration);
  // The overlay drawn afresh over the control without a fade (for a
  // nested call's caption).
  void Render();
  // The three above do nothing outside the status (without the bitmap).

 private:
  // The control as it paints now (or grey where it cannot be).
  void PaintControlImage(TBitmap* Target);
  // The overlay bitmap: Image dimmed, with the caption box when shown.
  void RenderOverlay(TBitmap* Image);
  // Cross-fades From into To over Duration milliseconds on the one clock,
  // painting each picture through the control.
  void CrossFade(TBitmap* From, TBitmap* To, Integer Duration);
  std::unique_ptr<TBitmap> ClientImage();
  // Color as the overlay paints it (through the style when asked).
  TColor PaintColor(TColor Color) const;

  TWinControl* FControl;
  TGridLoadingOverlayOptionsVx FOptions;
  Integer FCallCount = 0;
  bool FShowing = false;
  String FText;
  bool FShowText = false;
  std::unique_ptr<TBitmap> FBitmap;
  // What the control paints while the status shows; during a fade the
  // frame being drawn.
  TBitmap* FPaintBitmap = nullptr;
  Integer FFadeFrameCount = 0;
};

}  // namespace vx
