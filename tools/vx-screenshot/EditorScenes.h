#pragma once
// The library's popup editors as vx-screenshot shows them: the memo editor
// dropped down with a few lines, the picture editor dialog with a picture,
// and the rich-text editor with formatted text.

#include "platform/win/WinTypes.h"

namespace vx {

// Shows the editor named "memo", "picture" or "rich" and lets it paint;
// nullptr for another name.
HWND BuildEditorScene(const char* Name);

}  // namespace vx
