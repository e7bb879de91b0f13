// Checks the display backend from the outside: a form with standard controls
// in a real window, driven by real X input (xdotool), the clipboard shared
// with another X client (xclip), and a screenshot taken with xwd. Prints one
// line per check and exits 0 when all passed, 77 when no display is there.
//
//   vx-gtk-check [--screenshot FILE.png]
#include <cairo.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/backend/GtkBackend.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace vx;

namespace {

struct TShared {
  std::mutex Lock;
  String EditText;
  std::atomic<bool> Clicked{false}, PopupOpened{false}, PopupClosed{false}, ItemClicked{false};
  std::atomic<bool> CopyRequest{false}, PasteRequest{false}, Finished{false};
  TPoint EditPoint, ButtonPoint, FormPoint;
  TRect ShotArea;
  unsigned long FormWindow = 0;  // the form's X window
  TRect FormBounds;              // Left, Top, Width and Height as the form has them
  std::atomic<int> Resizes{0}, AppActivations{0}, AppDeactivations{0};
};

TShared G;

String Text() {
  std::unique_lock L(G.Lock);
  return G.EditText;
}

TRect FormBounds() {
  std::unique_lock L(G.Lock);
  return G.FormBounds;
}

String RectText(const TRect& R) {
  return std::to_string(R.Left) + "," + std::to_string(R.Top) + " " + std::to_string(R.Width()) + "x" +
         std::to_string(R.Height());
}

bool Run(const String& Command) { return std::system(Command.c_str()) == 0; }

String Output(const String& Command) {
  String Out;
  if (FILE* P = popen(Command.c_str(), "r")) {
    char Buf[512];
    std::size_t N;
    while ((N = fread(Buf, 1, sizeof Buf, P)) > 0) Out.append(Buf, N);
    pclose(P);
  }
  return Out;
}

// Waits for the program's main thread to get somewhere, for up to 15 s (a
// loaded machine needs that long; a broken run ends instead of hanging).
template <typename F>
bool Await(F Done, int Tenths = 150) {
  for (int I = 0; I < Tenths * 10; ++I) {
    if (Done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return Done();
}

String Xdo(const TPoint& P, const String& Then) {
  return "xdotool mousemove " + std::to_string(P.X) + " " + std::to_string(P.Y) + " " + Then;
}

UInt32 Be32(const std::vector<unsigned char>& D, std::size_t At) {
  return UInt32(D[At]) << 24 | UInt32(D[At + 1]) << 16 | UInt32(D[At + 2]) << 8 | D[At + 3];
}

// An xwd dump (ZPixmap, 24 or 32 bits per pixel, true colour) as a PNG of Area.
bool XwdToPng(const String& Xwd, const String& Png, TRect Area) {
  std::ifstream In(Xwd, std::ios::binary);
  std::vector<unsigned char> D((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (D.size() < 100) return false;
  const UInt32 HeaderSize = Be32(D, 0), Format = Be32(D, 8), W = Be32(D, 16), H = Be32(D, 20);
  const UInt32 ByteOrder = Be32(D, 28), Bpp = Be32(D, 44), Stride = Be32(D, 48), Colors = Be32(D, 76);
  if (Format != 2 || (Bpp != 32 && Bpp != 24)) return false;
  const std::size_t Data = HeaderSize + std::size_t(Colors) * 12;
  if (D.size() < Data + std::size_t(Stride) * H) return false;
  Area = TRect(std::max(Area.Left, 0), std::max(Area.Top, 0), std::min<Integer>(Area.Right, W),
               std::min<Integer>(Area.Bottom, H));
  if (Area.IsEmpty()) return false;
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Area.Width(), Area.Height());
  unsigned char* Px = cairo_image_surface_get_data(S);
  const int OutStride = cairo_image_surface_get_stride(S);
  const UInt32 Step = Bpp / 8;
  for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
    for (Integer X = Area.Left; X < Area.Right; ++X) {
      const unsigned char* P = &D[Data + std::size_t(Y) * Stride + std::size_t(X) * Step];
      const UInt32 V = ByteOrder == 0 ? (UInt32(P[0]) | UInt32(P[1]) << 8 | UInt32(P[2]) << 16)
                                      : (UInt32(P[Step - 1]) | UInt32(P[Step - 2]) << 8 | UInt32(P[Step - 3]) << 16);
      *reinterpret_cast<UInt32*>(Px + (Y - Area.Top) * OutStride + (X - Area.Left) * 4) = V & 0xFFFFFF;
    }
  cairo_surface_mark_dirty(S);
  const bool Ok = cairo_surface_write_to_png(S, Png.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(S);
  return Ok;
}

int Failures = 0;
void Check(bool Ok, const String& What) {
  std::cout << (Ok ? "ok   " : "FAIL ") << What << std::endl;
  if (!Ok) ++Failures;
}

// The user's side: real input from another X client, checked through the layer.
void Drive(const String& ScreenshotFile) {
  const String Typed = "Hello w\xC3\xB6rld";
  Run(Xdo(G.EditPoint, "click 1"));
  Run("xdotool type --delay 40 '" + Typed + "'");
  const bool TypedOk = Await([&] { return Text() == Typed; });
  Check(TypedOk, "typed text reached the edit: '" + Text() + "'");

  Run(Xdo(G.ButtonPoint, "click 1"));
  Check(Await([] { return G.Clicked.load(); }), "the button was clicked");

  Run(Xdo(G.FormPoint, "click 3"));
  Check(Await([] { return G.PopupOpened.load(); }), "the popup menu opened");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it paint for the picture
  Run("xdotool key Down");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (!ScreenshotFile.empty()) {
    const bool Shot = Run("xwd -root -silent -out /tmp/vx-gtk-check.xwd") &&
                      XwdToPng("/tmp/vx-gtk-check.xwd", ScreenshotFile, G.ShotArea);
    Check(Shot, "screenshot written to " + ScreenshotFile);
  }
  Run("xdotool key Return");
  Check(Await([] { return G.ItemClicked.load(); }), "the popup menu's item was chosen by keyboard");
  Check(Await([] { return G.PopupClosed.load(); }), "the popup menu closed");

  G.CopyRequest = true;
  Await([] { return !G.CopyRequest.load(); });
  Check(Output("xclip -selection clipboard -o") == Typed, "xclip read the text the edit copied");
  Run("printf 'Pasted from xclip' | xclip -selection clipboard -i");
  // The program learns that it no longer owns the clipboard only when the
  // server's notice reaches its loop; a paste asked for before that pastes its
  // own copy. So the paste is asked for again until xclip's text arrives.
  Await([] { return Output("xclip -selection clipboard -o") == "Pasted from xclip"; });
  bool PastedOk = false;
  for (int Attempt = 0; Attempt < 15 && !PastedOk; ++Attempt) {
    G.PasteRequest = true;
    Await([] { return !G.PasteRequest.load(); });
    PastedOk = Await([] { return Text() == "Pasted from xclip"; }, 10);
  }
  Check(PastedOk, "the edit pasted what xclip copied: '" + Text() + "'");

  // The window moved and sized from outside, as a window manager does it.
  const String Xid = std::to_string(G.FormWindow);
  const int ResizesBefore = G.Resizes.load();
  Run("xdotool windowmove " + Xid + " 200 150");
  Run("xdotool windowsize " + Xid + " 500 300");
  const TRect Wanted = Bounds(200, 150, 500, 300);
  const bool Followed = Await([&] { return FormBounds() == Wanted; });
  Check(Followed, "the form follows a move and resize from outside: " + RectText(FormBounds()));
  Check(G.Resizes.load() > ResizesBefore, "the form's OnResize ran for the resize from outside");

  // The keyboard to another program (xlogo of x11-apps) and back.
  const int OffBefore = G.AppDeactivations.load(), OnBefore = G.AppActivations.load();
  String Pid = Output("command -v xlogo > /dev/null 2>&1 && { xlogo -geometry 120x120+900+60 > /dev/null 2>&1 & echo $!; }");
  auto Trim = [](String& T) {
    while (!T.empty() && (T.back() == '\n' || T.back() == ' ')) T.pop_back();
  };
  Trim(Pid);
  String Other;
  for (int I = 0; I < 100 && !Pid.empty() && Other.empty(); ++I) {
    Other = Output("xdotool search --onlyvisible --class xlogo 2>/dev/null | head -n 1");
    Trim(Other);
    if (Other.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (Other.empty()) {
    std::cout << "skip the keyboard to another program: no xlogo window (install x11-apps)" << std::endl;
  } else {
    Run("xdotool windowfocus " + Other);
    Check(Await([&] { return G.AppDeactivations.load() > OffBefore; }),
          "the application's OnDeactivate ran when another program's window took the keyboard");
    Run("xdotool windowfocus " + Xid);
    Check(Await([&] { return G.AppActivations.load() > OnBefore; }),
          "the application's OnActivate ran when the form got the keyboard back");
  }
  if (!Pid.empty()) Run("kill " + Pid + " > /dev/null 2>&1");
  G.Finished = true;
}

}  // namespace

int main(int argc, char** argv) {
  String Screenshot;
  for (int I = 1; I + 1 < argc; ++I)
    if (String(argv[I]) == "--screenshot") Screenshot = argv[I + 1];
  // A real program gets the display backend by default.
  Application()->Initialize();
  if (Backend().Name() != "gtk") {
    std::cout << "no display: nothing to check (set DISPLAY, or run under xvfb-run)" << std::endl;
    return 77;
  }
  auto* Form = new TForm(Application(), 0);
  Form->SetCaption("Vexor on GTK");
  Form->SetBounds(80, 60, 420, 240);
  auto* Edit = new TEdit(Form);
  Edit->SetParent(Form);
  Edit->SetBounds(20, 20, 300, 24);
  auto* Button = new TButton(Form);
  Button->SetParent(Form);
  Button->SetCaption("Press");
  Button->SetBounds(20, 60, 100, 28);
  Button->SetOnClick([](TObject*) { G.Clicked = true; });
  auto* Popup = new TPopupMenu(Form);
  auto* Item = new TMenuItem(Popup);
  Item->SetCaption("Say hello");
  Item->SetOnClick([](TObject*) { G.ItemClicked = true; });
  Popup->Items()->Add(Item);
  Popup->SetOnPopup([](TObject*) { G.PopupOpened = true; });
  Popup->SetOnClose([](TObject*) { G.PopupClosed = true; });
  Form->SetPopupMenu(Popup);
  Form->SetOnResize([](TObject*) { ++G.Resizes; });
  Application()->SetOnActivate([](TObject*) { ++G.AppActivations; });
  Application()->SetOnDeactivate([](TObject*) { ++G.AppDeactivations; });
  Form->Show();
  for (int I = 0; I < 20; ++I) Application()->ProcessMessages();
  if (auto* Gtk = dynamic_cast<TGtkBackend*>(&Backend()))
    for (TBackendSurface* S : Gtk->Surfaces())
      if (S->Owner() == Form->Handle()) G.FormWindow = TGtkBackend::NativeWindow(S);

  G.EditPoint = Edit->ClientToScreen(TPoint(30, 10));
  G.ButtonPoint = Button->ClientToScreen(TPoint(50, 14));
  G.FormPoint = Form->ClientToScreen(TPoint(250, 130));
  G.ShotArea = TRect(Form->Left() - 10, Form->Top() - 10, Form->Left() + Form->Width() + 170,
                     Form->Top() + Form->Height() + 90);
  std::thread Driver(Drive, Screenshot);
  while (!G.Finished) {
    Application()->ProcessMessages();
    {
      std::unique_lock L(G.Lock);
      G.EditText = Edit->Text();
      G.FormBounds = Bounds(Form->Left(), Form->Top(), Form->Width(), Form->Height());
    }
    if (G.CopyRequest) {
      Edit->SelectAll();
      Edit->CopyToClipboard();
      G.CopyRequest = false;
    }
    if (G.PasteRequest) {
      Edit->SetText("");
      Edit->PasteFromClipboard();
      G.PasteRequest = false;
    }
    Backend().WaitForEvents(10);
  }
  Driver.join();
  delete Form;
  std::cout << (Failures ? "FAILED" : "all checks passed") << std::endl;
  return Failures ? 1 : 0;
}
