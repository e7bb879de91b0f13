// The headless backend's own cursors, caret rectangle and input-method
// composition: remembered or sent on, for tests to check and drive.
#include <cairo.h>

#include <cstring>

#include "platform/backend/HeadlessBackend.h"

namespace vx {

// The pixels are copied into a local before the lock is taken, so FLock is held only for the final
// swap. An image that is null or not ARGB32 still records the cursor and hot spot, with a zero
// size and no pixels.
void THeadlessBackend::SetCursorImage(const void* Cursor, cairo_surface_t* Image, const TPoint& Hot) {
  TCursorImage C;
  C.Cursor = Cursor;
  C.Hot = Hot;
  if (Image && cairo_image_surface_get_format(Image) == CAIRO_FORMAT_ARGB32) {
    cairo_surface_flush(Image);
    C.Size = TSize(cairo_image_surface_get_width(Image), cairo_image_surface_get_height(Image));
    const Byte* Data = cairo_image_surface_get_data(Image);
    const Integer Stride = cairo_image_surface_get_stride(Image);
    // Rows are packed without padding here, while cairo's stride may be wider than the row, hence
    // one copy for each row.
    C.Pixels.resize(static_cast<std::size_t>(C.Size.cx) * C.Size.cy);
    for (Integer Y = 0; Y < C.Size.cy; ++Y)
      std::memcpy(&C.Pixels[static_cast<std::size_t>(Y) * C.Size.cx], Data + Y * Stride,
                  static_cast<std::size_t>(C.Size.cx) * sizeof(UInt32));
  }
  std::unique_lock Guard(FLock);
  // Shape and image change under one lock; SetCursorShape does the reverse and empties the image.
  FCursorShape = 0;
  FCursorImage = std::move(C);
}

void THeadlessBackend::ForgetCursorImage(const void* Cursor) {
  std::unique_lock Guard(FLock);
  // The list only grows: a cursor forgotten twice appears twice, and FCursorImage is left as it
  // is.
  FForgottenCursors.push_back(Cursor);
}

THeadlessBackend::TCursorImage THeadlessBackend::CursorImage() const {
  std::unique_lock Guard(FLock);
  return FCursorImage;
}

std::vector<const void*> THeadlessBackend::ForgottenCursors() const {
  std::unique_lock Guard(FLock);
  return FForgottenCursors;
}

void THeadlessBackend::SetTextInputRect(const TRect& ScreenRect) {
  std::unique_lock Guard(FLock);
  FTextInputRect = ScreenRect;
}

TRect THeadlessBackend::TextInputRect() const {
  std::unique_lock Guard(FLock);
  return FTextInputRect;
}

void THeadlessBackend::ImeCompose(const String& Text, Integer Cursor) {
  TBackendEvent E;
  // The first call sends a start event and then the composition; later calls send the composition
  // alone until ImeEnd resets the flag.
  if (!FComposing) {
    FComposing = true;
    E.Kind = bekImeStartComposition;
    Send(E);
  }
  E.Kind = bekImeComposition;
  E.Text = Text;
  E.ImeCursor = Cursor;
  Send(E);
}

// Committing leaves FComposing set, so ImeEnd is still needed to close the composition.
void THeadlessBackend::ImeCommit(const String& Text) {
  TBackendEvent E;
  E.Kind = bekImeResult;
  E.Text = Text;
  Send(E);
}

void THeadlessBackend::ImeEnd() {
  if (!FComposing) return;
  FComposing = false;
  TBackendEvent E;
  E.Kind = bekImeEndComposition;
  Send(E);
}

}  // namespace vx
