// vx-screenshot: shows what the headless screen holds. It builds a small
// scene of windows (a framed main window with children, a tool window on
// top), runs the message loop until everything is painted, lists the
// windows and saves the screen (or one window) as a PNG.
//
//   vx-screenshot [-o FILE] [--size WxH] [--window] [--empty] [--form] [--editor NAME]
//
// --empty makes no windows and saves the bare screen; --window saves only
// the main window. --form shows the "Customer" form of the standard
// controls instead, with the focus in its name edit, and saves that form.
// --editor NAME shows one of the library's popup editors (memo, picture,
// rich) with sample content and saves it.

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "tools/vx-screenshot/EditorScenes.h"
#include "tools/vx-screenshot/FormScene.h"

using namespace vx;

namespace {

struct TBar {
  TRect Rect;
  UInt32 Color;
};

// Bars of a chart, in client coordinates of a window 510 x 250.
const TBar kBars[] = {
    {{20, 150, 80, 240}, 0x0078D7}, {{100, 90, 160, 240}, 0x00A2ED}, {{180, 40, 240, 240}, 0x107C10},
    {{260, 120, 320, 240}, 0xFFB900}, {{340, 170, 400, 240}, 0xE81123}, {{420, 60, 480, 240}, 0x8764B8},
};

// Paints the bars into what the paint DC may touch.
void PaintBars(HWND Wnd) {
  PAINTSTRUCT PS;
  HDC DC = BeginPaint(Wnd, &PS);
  TWindowDCInfo Info;
  if (DC && GetWindowDCInfo(DC, Info) && Info.Surface) {
    for (const TBar& B : kBars) {
      TRegionData Part(TRect(B.Rect.Left + Info.Origin.X, B.Rect.Top + Info.Origin.Y, B.Rect.Right + Info.Origin.X,
                             B.Rect.Bottom + Info.Origin.Y));
      for (const TRect& R : Part.Intersect(Info.Clip).Rects()) Info.Surface->FillRect(R, B.Color);
    }
  }
  EndPaint(Wnd, &PS);
}

LRESULT ChartProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_PAINT) {
    PaintBars(Wnd);
    return 0;
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT FrameProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

void Register(const char* Name, WNDPROC Proc, Integer Color) {
  WNDCLASS WC;
  WC.lpfnWndProc = Proc;
  WC.lpszClassName = Name;
  WC.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(Color + 1));
  WC.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClass(&WC);
}

HWND BuildScene() {
  Register("VxShotFrame", FrameProc, COLOR_BTNFACE);
  Register("VxShotPane", DefWindowProc, COLOR_WINDOW);
  Register("VxShotChart", ChartProc, COLOR_WINDOW);
  Register("VxShotTip", DefWindowProc, COLOR_INFOBK);
  HWND Main = CreateWindowEx(0, "VxShotFrame", "Vexor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 60, 60,
                             800, 520, nullptr, nullptr, nullptr, nullptr);
  CreateWindowEx(WS_EX_CLIENTEDGE, "VxShotPane", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200, Main, nullptr,
                 nullptr, nullptr);
  CreateWindowEx(0, "VxShotPane", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 320, 10, 200,
                 200, Main, nullptr, nullptr, nullptr);
  CreateWindowEx(WS_EX_CLIENTEDGE, "VxShotChart", "", WS_CHILD | WS_VISIBLE, 10, 220, 514, 254, Main, nullptr,
                 nullptr, nullptr);
  CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "VxShotTip", "Tool",
                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 700, 330, 260, 180, Main, nullptr, nullptr, nullptr);
  return Main;
}

// Shows the customer form and lets it paint; the focus ends in the name edit.
HWND BuildFormScene() {
  TCustomerForm Scene = BuildCustomerForm(Application());
  Scene.Form->Show();
  Application()->ProcessMessages();
  Scene.Name->SetFocus();
  Application()->ProcessMessages();
  return Scene.Form->Handle();
}

BOOL ListWindow(HWND Wnd, LPARAM Depth) {
  char Class[64] = {};
  GetClassName(Wnd, Class, sizeof Class);
  TRect R;
  GetWindowRect(Wnd, &R);
  std::printf("%*s%-12s (%d, %d)-(%d, %d)%s\n", static_cast<int>(Depth * 2), "", Class, R.Left, R.Top, R.Right,
              R.Bottom, IsWindowVisible(Wnd) ? "" : " hidden");
  for (HWND C = GetWindow(Wnd, GW_CHILD); C; C = GetWindow(C, GW_HWNDNEXT)) ListWindow(C, Depth + 1);
  return TRUE;
}

int Usage(const char* Self) {
  std::fprintf(stderr, "usage: %s [-o FILE] [--size WxH] [--window] [--empty] [--form] [--editor NAME]\n", Self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  String Output = "vx-screenshot.png";
  bool Empty = false, OnlyWindow = false, Form = false;
  const char* Editor = nullptr;
  TSize Size(1920, 1080);
  for (int I = 1; I < argc; ++I) {
    if (!std::strcmp(argv[I], "-o") && I + 1 < argc) {
      Output = argv[++I];
    } else if (!std::strcmp(argv[I], "--size") && I + 1 < argc) {
      int W = 0, H = 0;
      if (std::sscanf(argv[++I], "%dx%d", &W, &H) != 2 || W <= 0 || H <= 0) return Usage(argv[0]);
      Size = TSize(W, H);
    } else if (!std::strcmp(argv[I], "--empty")) {
      Empty = true;
    } else if (!std::strcmp(argv[I], "--form")) {
      Form = true;
    } else if (!std::strcmp(argv[I], "--editor") && I + 1 < argc) {
      Editor = argv[++I];
    } else if (!std::strcmp(argv[I], "--window")) {
      OnlyWindow = true;
    } else {
      return Usage(argv[0]);
    }
  }
  THeadlessBackend* Screen = HeadlessBackend();
  if (!Screen) {
    std::fprintf(stderr, "the headless backend is not in use\n");
    return 1;
  }
  Screen->SetScreenSize(Size);
  HWND Main = Empty ? nullptr : Editor ? BuildEditorScene(Editor) : Form ? BuildFormScene() : BuildScene();
  if (Editor && !Main) return Usage(argv[0]);
  ProcessPendingMessages();
  std::printf("screen %d x %d at %d DPI\n", Size.cx, Size.cy, Screen->ScreenDpi());
  EnumWindows([](HWND W, LPARAM) { return ListWindow(W, 1); }, 0);
  const bool Saved = (OnlyWindow || Form || Editor) && Main ? SaveWindowToPng(Main, Output) : Screen->SaveScreenToPng(Output);
  if (!Saved) {
    std::fprintf(stderr, "cannot write %s\n", Output.c_str());
    return 1;
  }
  std::printf("saved %s\n", Output.c_str());
  return 0;
}
