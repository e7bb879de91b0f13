// The data grid's loading overlay: while the loading status shows, the grid
// paints only a dimmed picture of itself with a caption box over it, so that
// the data set can be refilled underneath. TDBGridLoadingOverlayVx holds that
// picture, the nesting of the status's calls and the fades in and out. The
// grid (dbgrid/DBGridVx.h) owns it and forwards its loading status to it;
// this header does not include the grid's.

#pragma once

#include <memory>

#include "platform/rtl/Types.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace vx {

// The loading overlay of one control. Begin and Finish nest; between the
// outermost Begin and its Finish the overlay bitmap exists and, once shown,
// is what the control paints.
class TDBGridLoadingOverlayVx {
 public:
  explicit TDBGridLoadingOverlayVx(TWinControl* Control);
  TDBGridLoadingOverlayVx(const TDBGridLoadingOverlayVx&) = delete;
  TDBGridLoadingOverlayVx& operator=(const TDBGridLoadingOverlayVx&) = delete;

  bool Showing() const { return FShowing; }
  Integer CallCount() const { return FCallCount; }
  const String& Text() const { return FText; }
  bool ShowText() const { return FShowText; }
  // Only between the outermost Begin and its Finish.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  // Intermediate pictures the last fade painted.
  Integer FadeFrameCount() const { return FFadeFrameCount; }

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

 private:
  // The control as it paints now (or grey where it cannot be).
  void PaintControlImage(TBitmap* Target);
  // The overlay bitmap: Image dimmed, with the caption box when shown.
  void RenderOverlay(TBitmap* Image);
  // Cross-fades From into To over Duration milliseconds on the one clock,
  // painting each picture through the control.
  void CrossFade(TBitmap* From, TBitmap* To, Integer Duration);
  std::unique_ptr<TBitmap> ClientImage();

  TWinControl* FControl;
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
