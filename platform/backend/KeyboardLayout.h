#pragma once
// The keyboard layout of the backends: a US keyboard. It maps characters to
// the keys that type them (for injected text), keys back to characters (for
// TranslateMessage) and keys to set-1 scan codes (for key messages' lParam).

#include "platform/rtl/Types.h"

namespace vx {

// The key and Shift state that type C; false when no key of the layout types it.
bool UsLayoutCharToKey(Char C, Word& Key, bool& Shift);
// The character that Key types with Shift and Caps Lock, Num Lock for the
// keypad; 0 when the key types none. Control characters (Enter, Tab,
// Backspace, Escape) count as characters, as Windows translates them.
Char UsLayoutKeyToChar(Word Key, bool Shift, bool CapsLock, bool NumLock);
// The set-1 scan code of Key and whether it is an extended key; 0 when unknown.
Word UsLayoutKeyToScanCode(Word Key, bool& Extended);
// The key of a scan code; 0 when unknown.
Word UsLayoutScanCodeToKey(Word ScanCode, bool Extended);

}  // namespace vx
