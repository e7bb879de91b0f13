/*
 * Keeps the state of one input-method composition and moves it between the backend and the
 * windows. ImeBackendEvent stores the text and cursor of each backend event, then tells the focus
 * window by message; while handling that message the window reads the state back through the
 * ImmGetCompositionString functions. Text a window leaves to ImeDefWindowProc goes on as character
 * messages. In the other direction, caret positions, composition forms and per-window input
 * settings are passed to the backend. The composition state has its own mutex, released before any
 * message is sent, while the window settings are under the window state's lock.
 */
#include "platform/win/Imm.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/TextInput.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

namespace {

// The program's one input context.
struct TImmContext {
  // Guards the fields below. It is not recursive, so no message may be sent while it is held: the
  // window's handler may read the composition and would lock it again.
  std::mutex Lock;
  bool Composing = false;
  std::u16string Composition;
  Integer Cursor = 0;  // UTF-16 units into Composition
  // Survives the end of the composition; only the next commit replaces it.
  std::u16string Result;
  COMPOSITIONFORM Form;
  // The window that had the focus when Form was set; ImeCaretMoved compares against it.
  HWND FormWnd = nullptr;
};

TImmContext& Context() {
  // Never deleted, so it stays valid for code that runs during static destruction.
  static auto* C = new TImmContext;
  return *C;
}

// The handle is the context's address, and is only ever compared here.
HIMC ContextHandle() { return reinterpret_cast<HIMC>(&Context()); }

bool ValidContext(HIMC Imc) {
  if (Imc == ContextHandle()) return true;
  SetLastError(ERROR_INVALID_HANDLE);
  return false;
}

// UTF-16 units of the first Chars characters of Text.
Integer Utf16Units(const String& Text, Integer Chars) {
  // For a, an emoji above U+FFFF and b, two characters give 1 + 2 = 3 units. A count past the end
  // gives the length of the whole text.
  Integer Units = 0, N = 0;
  for (Char C : Utf8Decode(Text)) {
    if (N++ >= Chars) break;
    Units += C > 0xFFFF ? 2 : 1;
  }
  return Units;
}

// The window hears it at once when it is this thread's; another thread's
// window finds it in its queue.
void Tell(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Without a focus window the message is dropped, though the caller has already updated the
  // context.
  if (!Wnd) return;
  if (GetWindowThreadProcessId(Wnd, nullptr) == GetCurrentThreadId())
    SendMessage(Wnd, Msg, WParam, LParam);
  else
    PostMessage(Wnd, Msg, WParam, LParam);
}

// Returns the bytes copied, without adding a terminator: 6 bytes of text into a buffer of 4 copies
// 4 and returns 4. A length of 0 asks for the full size, so Buf may then be null.
LONG CopyOut(const void* Data, std::size_t Bytes, LPVOID Buf, DWORD BufLen) {
  if (BufLen == 0) return static_cast<LONG>(Bytes);
  if (!Buf) return IMM_ERROR_GENERAL;
  const std::size_t N = std::min<std::size_t>(Bytes, BufLen);
  if (N) std::memcpy(Buf, Data, N);
  return static_cast<LONG>(N);
}

void ShowInputRect(HWND Wnd, TPoint Pos, Integer Height) {
  if (!Wnd || !ClientToScreen(Wnd, &Pos)) return;
  // The rectangle is one pixel wide and at least one high, so a bare point, passed with height 0,
  // still gives a rectangle that is not empty.
  Backend().SetTextInputRect(TRect(Pos.X, Pos.Y, Pos.X + 1, Pos.Y + std::max<Integer>(Height, 1)));
}

}  // namespace

HIMC ImmGetContext(HWND Wnd) {
  if (!IsWindow(Wnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  TLock L(WinState().Lock);
  TWnd* W = FindWndLocked(Wnd);
  return W && W->ImeOff ? nullptr : ContextHandle();
}

namespace {

// Changes the input settings of Wnd (and, with Children, of the windows
// under it); tells the backend when the focus window is among them.
template <typename F>
bool ChangeWindowInput(HWND Wnd, bool Children, F Change) {
  bool Found = false;
  HWND TellFocus = nullptr;
  {
    TLock L(WinState().Lock);
    const HWND Focus = CurrentQueueLocked().Focus;
    // A work list instead of recursion; handles that no longer name a window are skipped.
    std::vector<HWND> Todo{Wnd};
    while (!Todo.empty()) {
      TWnd* W = FindWndLocked(Todo.back());
      Todo.pop_back();
      if (!W) continue;
      Found = true;
      Change(*W);
      if (Focus && W->Handle == Focus) TellFocus = Focus;
      if (Children) Todo.insert(Todo.end(), W->Children.begin(), W->Children.end());
    }
  }
  if (!Found) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  // Called after the block above has released the lock, because ImeFocusChanged takes it itself.
  if (TellFocus) ImeFocusChanged(TellFocus);
  return Found;
}

}  // namespace

HIMC ImmAssociateContext(HWND Wnd, HIMC Imc) {
  if (Imc && !ValidContext(Imc)) return nullptr;
  HIMC Old = nullptr;
  ChangeWindowInput(Wnd, false, [&](TWnd& W) {
    // The old state has to be read before the next line overwrites it.
    Old = W.ImeOff ? nullptr : ContextHandle();
    W.ImeOff = Imc == nullptr;
  });
  return Old;
}

BOOL ImmAssociateContextEx(HWND Wnd, HIMC Imc, DWORD Flags) {
  if (Imc && !ValidContext(Imc)) return FALSE;
  // IACE_DEFAULT wins over a null Imc, so the input method is switched off only when both say so.
  const bool Off = !(Flags & IACE_DEFAULT) && Imc == nullptr;
  return ChangeWindowInput(Wnd, (Flags & IACE_CHILDREN) != 0, [&](TWnd& W) { W.ImeOff = Off; }) ? TRUE : FALSE;
}

HRESULT SetInputScope(HWND Wnd, InputScope Scope) {
  switch (Scope) {
    case IS_DEFAULT:
    case IS_DIGITS:
    case IS_NUMBER:
    case IS_PASSWORD: break;
    default: return E_INVALIDARG;
  }
  return ChangeWindowInput(Wnd, false, [&](TWnd& W) { W.InputScope = Scope; }) ? S_OK : E_INVALIDARG;
}

InputScope GetInputScope(HWND Wnd) {
  TLock L(WinState().Lock);
  TWnd* W = FindWndLocked(Wnd);
  return W ? static_cast<InputScope>(W->InputScope) : IS_DEFAULT;
}

void ImeFocusChanged(HWND Wnd) {
  TBackendTextInput Input;
  {
    TLock L(WinState().Lock);
    // Only what the focus window has now counts.
    if (Wnd != CurrentQueueLocked().Focus) return;
    if (TWnd* W = FindWndLocked(Wnd)) {
      Input.Enabled = !W->ImeOff;
      switch (W->InputScope) {
        case IS_DIGITS: Input.Purpose = btpDigits; break;
        case IS_NUMBER: Input.Purpose = btpNumber; break;
        case IS_PASSWORD: Input.Purpose = btpPassword; break;
        default: break;
      }
    }
  }
  // A focus window that was not found leaves Input at its defaults, and the backend is still told.
  SetBackendTextInput(Input);
}

BOOL ImmReleaseContext(HWND Wnd, HIMC Imc) {
  (void)Wnd;
  return ValidContext(Imc) ? TRUE : FALSE;
}

LONG ImmGetCompositionStringW(HIMC Imc, DWORD Index, LPVOID Buf, DWORD BufLen) {
  if (!ValidContext(Imc)) return IMM_ERROR_GENERAL;
  TImmContext& C = Context();
  std::lock_guard G(C.Lock);
  switch (Index) {
    case GCS_COMPSTR:
      return CopyOut(C.Composition.data(), C.Composition.size() * sizeof(char16_t), Buf, BufLen);
    case GCS_RESULTSTR:
      return CopyOut(C.Result.data(), C.Result.size() * sizeof(char16_t), Buf, BufLen);
    case GCS_COMPATTR: {
      const std::vector<Byte> Attr(C.Composition.size(), ATTR_INPUT);
      return CopyOut(Attr.data(), Attr.size(), Buf, BufLen);
    }
    case GCS_CURSORPOS:
      // The position is the return value itself; Buf and BufLen play no part.
      return C.Cursor;
    case GCS_DELTASTART:
      return 0;
    default:
      return IMM_ERROR_GENERAL;
  }
}

LONG ImmGetCompositionStringA(HIMC Imc, DWORD Index, LPVOID Buf, DWORD BufLen) {
  if (!ValidContext(Imc)) return IMM_ERROR_GENERAL;
  TImmContext& C = Context();
  std::lock_guard G(C.Lock);
  switch (Index) {
    case GCS_COMPSTR:
    case GCS_RESULTSTR: {
      const String S = Utf16ToUtf8(Index == GCS_COMPSTR ? C.Composition : C.Result);
      return CopyOut(S.data(), S.size(), Buf, BufLen);
    }
    case GCS_COMPATTR: {
      // One attribute per UTF-8 byte, to match the text this variant returns: a single é has two
      // here and one in the UTF-16 variant.
      const std::vector<Byte> Attr(Utf16ToUtf8(C.Composition).size(), ATTR_INPUT);
      return CopyOut(Attr.data(), Attr.size(), Buf, BufLen);
    }
    case GCS_CURSORPOS:
      // Converts the text before the cursor and takes its length: in éa with the cursor at unit 1,
      // the position is byte 2.
      return static_cast<LONG>(Utf16ToUtf8(C.Composition.substr(0, static_cast<std::size_t>(C.Cursor))).size());
    case GCS_DELTASTART:
      return 0;
    default:
      return IMM_ERROR_GENERAL;
  }
}

BOOL ImmSetCompositionWindow(HIMC Imc, const COMPOSITIONFORM* Form) {
  if (!ValidContext(Imc)) return FALSE;
  if (!Form) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TImmContext& C = Context();
  // The context is shared by all windows, so the form is recorded for the calling thread's focus
  // window.
  const HWND Wnd = GetFocus();
  {
    std::lock_guard G(C.Lock);
    C.Form = *Form;
    C.FormWnd = Wnd;
  }
  if (Form->dwStyle & (CFS_POINT | CFS_FORCE_POSITION))
    ShowInputRect(Wnd, Form->ptCurrentPos, 0);
  else if (Form->dwStyle & CFS_RECT)
    ShowInputRect(Wnd, Form->rcArea.TopLeft(), Form->rcArea.Height());
  return TRUE;
}

BOOL ImmGetCompositionWindow(HIMC Imc, COMPOSITIONFORM* Form) {
  if (!ValidContext(Imc)) return FALSE;
  if (!Form) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TImmContext& C = Context();
  std::lock_guard G(C.Lock);
  *Form = C.Form;
  return TRUE;
}

BOOL ImmIsComposing(HIMC Imc) {
  if (!ValidContext(Imc)) return FALSE;
  TImmContext& C = Context();
  std::lock_guard G(C.Lock);
  return C.Composing ? TRUE : FALSE;
}

void ImeCaretMoved(HWND Wnd, const TPoint& Pos, const TSize& Size) {
  TImmContext& C = Context();
  {
    // A window that placed the composition itself keeps its place.
    std::lock_guard G(C.Lock);
    if (C.FormWnd == Wnd && (C.Form.dwStyle & (CFS_POINT | CFS_FORCE_POSITION | CFS_RECT))) return;
  }
  ShowInputRect(Wnd, Pos, Size.cy);
}

void ImeBackendEvent(HWND Focus, const TBackendEvent& E) {
  TImmContext& C = Context();
  auto Start = [&] {
    {
      std::lock_guard G(C.Lock);
      if (C.Composing) return;
      C.Composing = true;
      C.Composition.clear();
      C.Cursor = 0;
    }
    Tell(Focus, WM_IME_STARTCOMPOSITION, 0, 0);
  };
  auto End = [&] {
    {
      std::lock_guard G(C.Lock);
      if (!C.Composing) return;
      C.Composing = false;
      C.Composition.clear();
      C.Cursor = 0;
    }
    Tell(Focus, WM_IME_ENDCOMPOSITION, 0, 0);
  };
  switch (E.Kind) {
    case bekImeStartComposition:
      Start();
      return;
    case bekImeComposition: {
      // Does nothing when a composition is already open; otherwise the window hears the start
      // before its first text.
      Start();
      WPARAM Last = 0;
      {
        std::lock_guard G(C.Lock);
        C.Composition = Utf8ToUtf16(E.Text);
        // The backend counts the cursor in characters; it is stored in UTF-16 units and kept
        // within the text, a negative one becoming 0.
        C.Cursor = std::clamp<Integer>(Utf16Units(E.Text, std::max<Integer>(E.ImeCursor, 0)), 0,
                                       static_cast<Integer>(C.Composition.size()));
        const std::u32string Chars = Utf8Decode(E.Text);
        if (!Chars.empty()) Last = Chars.back();
      }
      Tell(Focus, WM_IME_COMPOSITION, Last, GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS | GCS_DELTASTART);
      return;
    }
    case bekImeResult: {
      if (E.Text.empty()) return;
      // A commit outside a composition is still bracketed by one.
      bool WasComposing;
      {
        std::lock_guard G(C.Lock);
        WasComposing = C.Composing;
      }
      Start();
      {
        std::lock_guard G(C.Lock);
        // The committed text leaves the composition, so a window reading GCS_COMPSTR now finds it
        // empty.
        C.Composition.clear();
        C.Cursor = 0;
        C.Result = Utf8ToUtf16(E.Text);
      }
      Tell(Focus, WM_IME_COMPOSITION, Utf8Decode(E.Text).front(), GCS_RESULTSTR | GCS_COMPSTR | GCS_CURSORPOS);
      // A composition that was open before the commit stays open until the backend ends it.
      if (!WasComposing) End();
      return;
    }
    case bekImeEndComposition:
      End();
      return;
    default:
      return;
  }
}

LRESULT ImeDefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_IME_COMPOSITION) {
    if (!(LParam & GCS_RESULTSTR)) return 0;
    std::u16string Result;
    {
      TImmContext& C = Context();
      std::lock_guard G(C.Lock);
      // Copied so that the lock is free while the messages below are sent.
      Result = C.Result;
    }
    for (Char Ch : Utf8Decode(Utf16ToUtf8(Result))) SendMessage(Wnd, WM_IME_CHAR, Ch, 1);
    return 0;
  }
  // Posted, so the character arrives through the queue like a typed one.
  if (Msg == WM_IME_CHAR) PostMessage(Wnd, WM_CHAR, WParam, LParam);
  return 0;
}

}  // namespace vx
