// The loading overlay: its bitmap, the nesting of the status's calls, and
// the cross-fades between the control's own picture and the overlay.

#include "grids/GridLoadingOverlayVx.h"

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Painting.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// The longest wait for the clock between two pictures of a fade.
constexpr DWORD LoadingFrameWaitMs = 10;

// Stretches the whole of Source over the whole of Target at one constant opacity: 0 leaves Target
// as it was, 255 covers it. The two bitmaps may differ in size, as when the control was resized
// while its overlay was showing.
void BlendInto(TBitmap* Target, TBitmap* Source, Integer Alpha) {
  // A control with no client area gives bitmaps of zero size; there is nothing to blend then.
  if (Target->Width() <= 0 || Target->Height() <= 0 || Source->Width() <= 0 || Source->Height() <= 0) return;
  BLENDFUNCTION F;
  F.BlendOp = AC_SRC_OVER;
  F.SourceConstantAlpha = static_cast<BYTE>(std::clamp(Alpha, 0, 255));
  AlphaBlend(Target->Canvas()->Handle(), 0, 0, Target->Width(), Target->Height(), Source->Canvas()->Handle(), 0, 0,
             Source->Width(), Source->Height(), F);
}

std::unique_ptr<TBitmap> WorkBitmap(Integer W, Integer H) {
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(pf32bit);
  B->SetSize(W, H);
  return B;
}

void FillSolid(TBitmap* Target, TColor Color) {
  TCanvas* C = Target->Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(TRect(0, 0, Target->Width(), Target->Height()));
}

}  // namespace

TGridLoadingOverlayVx::TGridLoadingOverlayVx(TWinControl* Control, TGridLoadingOverlayOptionsVx Options)
    : FControl(Control), FOptions(Options), FText(VexorLanguageConsts()->GridLoadingModeTextVx()) {}

// Begin decides the branch: the outermost call fades in, a nested one at most redraws. Show runs
// on both paths and comes last, because CrossFade puts the earlier paint state back when it ends.
void TGridLoadingOverlayVx::Start(const String& Caption, bool ShowCaption, const std::function<void()>& FadeIn) {
  if (Begin(Caption, ShowCaption)) {
    // A fade that fails leaves no status behind.
    TScopeGuard TakeBack([this] { CancelBegin(); });
    FadeIn();
    // Reached only when FadeIn returned normally; on an exception the guard hides the overlay and
    // takes the call count back down.
    TakeBack.Dismiss();
  } else if (FOptions.RenderNestedStarts) {
    Render();
  }
  Show();
}

bool TGridLoadingOverlayVx::End(const std::function<void()>& FadeOut) {
  if (!Finish()) return false;
  // The guard is set before FadeOut runs, so the bitmap is still there to fade from, and Hide
  // follows even if FadeOut throws.
  TScopeGuard Ended([this] { Hide(); });
  FadeOut();
  return true;
}

bool TGridLoadingOverlayVx::Begin(const String& Caption, bool ShowCaption) {
  FText = Caption.empty() ? VexorLanguageConsts()->GridLoadingModeTextVx() : Caption;
  FShowText = ShowCaption;
  // Read before the count goes up: 0 here means that no status is running yet. Nested calls keep
  // the existing bitmap and change only the caption.
  const bool Outermost = FCallCount == 0;
  if (Outermost) {
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->SetPixelFormat(pf32bit);
  }
  ++FCallCount;
  return Outermost;
}

void TGridLoadingOverlayVx::CancelBegin() {
  Hide();
  --FCallCount;
}

void TGridLoadingOverlayVx::Show() {
  FShowing = true;
  FPaintBitmap = FBitmap.get();
}

bool TGridLoadingOverlayVx::Finish() { return --FCallCount == 0; }

void TGridLoadingOverlayVx::Hide() {
  FShowing = false;
  // FPaintBitmap is a plain pointer, mostly to FBitmap, so it is cleared before the bitmap it may
  // point to is freed.
  FPaintBitmap = nullptr;
  FBitmap.reset();
}

bool TGridLoadingOverlayVx::PaintShown(TCanvas* Canvas) {
  if (!FShowing || !FPaintBitmap) return false;
  Canvas->Draw(0, 0, FPaintBitmap);
  return true;
}

std::unique_ptr<TBitmap> TGridLoadingOverlayVx::ClientImage() {
  auto Image = WorkBitmap(std::max(0, FControl->ClientWidth()), std::max(0, FControl->ClientHeight()));
  PaintControlImage(Image.get());
  return Image;
}

void TGridLoadingOverlayVx::FadeIn(Integer Duration) {
  if (!FBitmap) return;
  auto Image = ClientImage();
  // Also gives FBitmap the client size; Begin creates it without one.
  RenderOverlay(Image.get());
  // The control as the screen shows it, faded into the overlay.
  CrossFade(Image.get(), FBitmap.get(), Duration);
}

void TGridLoadingOverlayVx::FadeOut(Integer Duration) {
  if (!FBitmap) return;
  auto Image = ClientImage();
  CrossFade(FBitmap.get(), Image.get(), Duration);
}

void TGridLoadingOverlayVx::Render() {
  if (FBitmap) RenderOverlay(ClientImage().get());
}

TColor TGridLoadingOverlayVx::PaintColor(TColor Color) const {
  return FOptions.StyleColors ? StyleServices()->GetSystemColor(Color) : Color;
}

void TGridLoadingOverlayVx::PaintControlImage(TBitmap* Target) {
  FillSolid(Target, PaintColor(RGBToColorVx(128, 128, 128)));
  if (!FControl->HandleAllocated()) return;
  const bool Showing = FShowing;
  // With the flag off, PaintShown answers false and the control paints its own content. Left on,
  // the picture taken would be the overlay itself. The guard puts the flag back even if painting
  // throws.
  FShowing = false;
  TScopeGuard Restore([this, Showing] { FShowing = Showing; });
  FControl->PaintTo(Target->Canvas(), 0, 0);
}

void TGridLoadingOverlayVx::CrossFade(TBitmap* From, TBitmap* To, Integer Duration) {
  FFadeFrameCount = 0;
  // The frame takes From's size, and To is stretched to it. Declared before the guard, it is freed
  // only after FPaintBitmap has stopped pointing to it.
  auto Frame = WorkBitmap(From->Width(), From->Height());
  TBitmap* Shown = FPaintBitmap;
  const bool WasShowing = FShowing;
  // During a fade the control paints Frame through PaintShown, even on a fade in, where Show has
  // not been called yet.
  FShowing = true;
  FPaintBitmap = Frame.get();
  TScopeGuard Restore([&] {
    FPaintBitmap = Shown;
    FShowing = WasShowing;
  });
  const TColor Ground = PaintColor(clWindow);
  // The fade time moves on by the average time of a picture so far, and by
  // at least the step that keeps to the most pictures allowed.
  const Integer MinStep =
      FOptions.MaxFadeFrames > 0 ? std::max<Integer>(1, (Duration + FOptions.MaxFadeFrames - 1) / FOptions.MaxFadeFrames)
                                 : 1;
  const Cardinal T0 = GetTickCountVx();
  Integer K = 1;
  Integer T = 1;
  // T starts at 1, so a Duration of 1 or less paints no picture. The loop stops short of the
  // finished target; showing that is left to the caller.
  while (T < Duration) {
    const Integer Alpha = static_cast<Integer>(Round(T * 255.0 / Duration));
    // Each picture is built from scratch. At Alpha 128, From goes over the ground at 127 and To
    // over both at 128, so about half is To and a quarter each is From and ground.
    FillSolid(Frame.get(), Ground);
    BlendInto(Frame.get(), From, 255 - Alpha);
    BlendInto(Frame.get(), To, Alpha);
    ++FFadeFrameCount;
    if (FControl->HandleAllocated()) FControl->Repaint();
    if (FOptions.WaitForClock) {
      const Cardinal Before = GetTickCountVx();
      WaitForClock(LoadingFrameWaitMs);
      // A clock that stood still over a wait (the headless one, unless a
      // test moves it) would never end the fade: its last picture is the
      // final one.
      if (GetTickCountVx() == Before) break;
    }
    const Cardinal Now = GetTickCountVx();
    // K is the number of pictures painted so far. With 3 pictures in 60 ms, T moves on by 20 or by
    // MinStep, whichever is larger, so a slow control gets fewer pictures and not a longer fade.
    T += std::max<Integer>(MinStep, static_cast<Integer>(Round(static_cast<Double>(Now - T0) / K)));
    ++K;
  }
}

void TGridLoadingOverlayVx::RenderOverlay(TBitmap* Image) {
  const Integer W = Image->Width(), H = Image->Height();
  FBitmap->SetSize(W, H);
  // Grey with the control shown through it.
  FillSolid(FBitmap.get(), PaintColor(RGBToColorVx(128, 128, 128)));
  // 102 of 255 is 40 percent of the control over 60 percent grey.
  BlendInto(FBitmap.get(), Image, 102);
  if (!FShowText) return;
  TCanvas* C = FBitmap->Canvas();
  C->Font()->Assign(FControl->Font());
  const TSize Extent = C->TextExtent(FText);
  // The box is the text with 5 pixels around it and 2 more in height. In a 200 by 100 client a 60
  // by 13 text gives BoxLeft 70, BoxTop 42 and a box from (65, 37) to (135, 62); the text then
  // starts at (70, 43).
  const Integer BoxLeft = (W - Extent.cx) / 2, BoxTop = (H - Extent.cy - 2) / 2;
  const TRect Box(BoxLeft - 5, BoxTop - 5, BoxLeft + Extent.cx + 5, BoxTop + Extent.cy + 2 + 5);
  // The brush is still solid from FillSolid, which used this same canvas.
  C->Brush()->SetColor(PaintColor(FControl->Color()));
  C->FillRect(Box);
  C->Brush()->SetStyle(bsClear);
  C->TextOut(Box.Left + (Box.Width() - Extent.cx) / 2, Box.Top + (Box.Height() - Extent.cy) / 2, FText);
  const TRect Frame(Box.Left - 1, Box.Top - 1, Box.Right + 1, Box.Bottom + 1);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(PaintColor(ApproximateColor(FControl->Font()->Color(), FControl->Color(), 128)));
  C->FrameRect(Frame);
}

}  // namespace vx
