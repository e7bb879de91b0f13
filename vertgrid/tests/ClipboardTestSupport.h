#pragma once
// Shared by the vertical grid's clipboard tests: the clipboard's text and
// putting text on it, each in an opening of its own.

#include "platform/rtl/Types.h"
#include "platform/vcl/Clipbrd.h"

namespace vx::test {

inline String ClipboardText() {
  Clipboard()->Open();
  const String T = Clipboard()->AsText();
  Clipboard()->Close();
  return T;
}

inline void PutClipboardText(const String& Text) {
  Clipboard()->Open();
  Clipboard()->Clear();
  Clipboard()->SetAsText(Text);
  Clipboard()->Close();
}

}  // namespace vx::test
