// Popup menus: the popup list's window, the menu windows with their
// classic painting, and the modal loop of TPopupMenu::Popup.

#include <algorithm>
#include <memory>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPopupList)

namespace {

// Pixels of the classic look.
constexpr Integer FrameWidth = 3;      // raised edge and one pixel of menu colour
constexpr Integer SeparatorHeight = 9;
constexpr Integer TextGap = 4;         // between the gutter and the caption
constexpr Integer ShortCutGap = 20;    // between the caption and the short cut
constexpr Integer ArrowWidth = 16;     // room for the sub-menu arrow

// A function-local static is created on first use, so the hook can be set during static
// initialization. It is empty until SetMenuHintProc fills it, and callers test it first.
TMenuHintProc& MenuHintProc() {
  static TMenuHintProc P;
  return P;
}

// Null means that no list has been installed and the built-in one serves; PopupList() makes that
// choice.
TPopupList*& InstalledPopupList() {
  static TPopupList* L = nullptr;
  return L;
}

TPopupList* BuiltInPopupList() {
  // Lives as long as the process: popup menus may outlive any static order.
  static TPopupList* L = new TPopupList();
  return L;
}

// The font of menus, as the system describes it.
void AssignMenuFont(TFont* Font) {
  // If the system gives no metrics or the font cannot be created, the canvas keeps the font it has
  // and just the colour is set.
  NONCLIENTMETRICS M;
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(M), &M, 0)) {
    if (HFONT F = CreateFontIndirect(&M.lfMenuFont)) Font->SetHandle(F);
  }
  Font->SetColor(static_cast<TColor>(GetSysColor(COLOR_MENUTEXT)));
}

TColor SysColor(Integer Index) { return static_cast<TColor>(GetSysColor(Index)); }

// A canvas on a memory DC with the menu font, for measuring items; the DC
// goes even when an item's measuring handler raises.
class TMeasureCanvas {
 public:
  TMeasureCanvas() : FDC(CreateCompatibleDC(nullptr)) {
    FCanvas.SetHandle(FDC);
    AssignMenuFont(FCanvas.Font());
  }
  // The canvas lets go of the DC before it is deleted, since FCanvas itself is destroyed after
  // this body has run.
  ~TMeasureCanvas() {
    FCanvas.SetHandle(nullptr);
    DeleteDC(FDC);
  }
  // A copy would delete the same DC twice.
  TMeasureCanvas(const TMeasureCanvas&) = delete;
  TMeasureCanvas& operator=(const TMeasureCanvas&) = delete;
  TCanvas* Canvas() { return &FCanvas; }

 private:
  HDC FDC;
  TCanvas FCanvas;
};

// An index outside the list counts as no image, which lets ShownBitmap fall back to the item's own
// bitmap.
bool HasImage(const TMenuItem* Item) {
  TCustomImageList* L = Item->GetImageList();
  return L && Item->ImageIndex() >= 0 && Item->ImageIndex() < L->Count();
}

// The item's own bitmap where it shows one: an image of its list comes first.
TBitmap* ShownBitmap(TMenuItem* Item) {
  if (!Item->HasBitmap() || HasImage(Item) || Item->Bitmap()->Empty()) return nullptr;
  return Item->Bitmap();
}

// The gutter for check marks, images and bitmaps: as wide as the widest of
// them in the item's menu window, so that the captions there line up.
Integer GutterWidth(TMenuItem* Item) {
  // The width of the image list counts even when this item shows no image. With a check mark 13
  // wide and images 16 wide, W is 16 and the gutter 20. The extra 4 pixels leave 2 on either side
  // for the sunken frame of a checked item.
  Integer W = GetSystemMetrics(SM_CXMENUCHECK);
  if (TCustomImageList* L = Item->GetImageList()) W = std::max(W, L->Width());
  if (TMenuItem* P = Item->Parent()) {
    for (Integer I = 0; I < P->Count(); ++I)
      if (TBitmap* B = ShownBitmap(P->Items(I))) W = std::max(W, B->Width());
  } else if (TBitmap* B = ShownBitmap(Item)) {
    W = std::max(W, B->Width());
  }
  return W + 4;
}

// A menu bitmap shows transparent where it has its transparent colour (by
// default that of its bottom-left pixel) and greyed when the item is
// disabled, as the images of a list do: it is drawn through a list of its own.
void DrawMenuBitmap(TCanvas* C, TBitmap* B, Integer X, Integer Y, bool Enabled) {
  TImageList L(nullptr);
  L.SetSize(B->Width(), B->Height());
  // 0 is the index of the first image in the fresh list, and -1 would mean that nothing was added.
  if (L.AddMasked(B, clDefault) == 0) L.Draw(C, X, Y, 0, Enabled);
}

// The canvas an owner-drawing handler gets: filled and coloured as the
// default painting would be.
void PrepareOwnerCanvas(TCanvas* C, const TRect& R, bool Selected) {
  C->Brush()->SetColor(Selected ? SysColor(COLOR_HIGHLIGHT) : SysColor(COLOR_MENU));
  C->Font()->SetColor(Selected ? SysColor(COLOR_HIGHLIGHTTEXT) : SysColor(COLOR_MENUTEXT));
  C->FillRect(R);
}

// What a menu window tells AdvancedDrawItem about an item.
TOwnerDrawState ItemDrawState(const TMenuItem* Item, bool Selected) {
  TOwnerDrawState S;
  if (Selected) S.Include(odSelected);
  if (!Item->Enabled()) S = S + TOwnerDrawState{odDisabled, odGrayed};
  if (Item->Checked()) S.Include(odChecked);
  if (Item->Default()) S.Include(odDefault);
  return S;
}

// Used for keys, hot keys and choosing. The mouse may still highlight a disabled item, but Choose
// refuses it.
bool Selectable(const TMenuItem* Item) { return Item->Visible() && Item->Enabled() && !Item->IsLine(); }

void DrawCheckGlyph(TCanvas* C, const TRect& Box, TColor Color) {
  // A tick seven pixels wide and three thick, centred in Box.
  const Integer X = Box.Left + (Box.Width() - 7) / 2, Y = Box.Top + (Box.Height() - 7) / 2;
  C->Pen()->SetColor(Color);
  C->Pen()->SetWidth(1);
  // The same tick is drawn three times, one pixel lower each time. LineTo leaves out its end
  // point, so the stroke towards X + 7 ends in column X + 6 and the glyph is seven wide. Its rows
  // run from Y to Y + 6.
  for (Integer T = 0; T < 3; ++T) {
    C->MoveTo(X, Y + 2 + T);
    C->LineTo(X + 2, Y + 4 + T);
    C->LineTo(X + 7, Y - 1 + T);
  }
}

void DrawBulletGlyph(TCanvas* C, const TRect& Box, TColor Color) {
  const Integer S = 6;
  const Integer X = Box.Left + (Box.Width() - S) / 2, Y = Box.Top + (Box.Height() - S) / 2;
  C->Pen()->SetColor(Color);
  C->Brush()->SetColor(Color);
  C->Ellipse(X, Y, X + S, Y + S);
}

void DrawArrowGlyph(TCanvas* C, const TRect& Box, TColor Color) {
  // A right-pointing triangle four columns wide.
  const Integer X = Box.Left + (Box.Width() - 4) / 2, Y = Box.Top + (Box.Height() - 7) / 2;
  C->Brush()->SetColor(Color);
  // The columns are 7, 5, 3 and 1 pixels high, each starting one pixel lower than the one before.
  for (Integer I = 0; I < 4; ++I) C->FillRect(TRect(X + I, Y + I, X + I + 1, Y + 7 - I));
}

}  // namespace

// --- Measuring and painting one item ---

void TMenuItem::MeasureItem(TCanvas* ACanvas, Integer& Width, Integer& Height) {
  // Adds up the same parts that DrawDefault lays out, so a change to one needs the same change in
  // the other. With a gutter of 20 and a caption of 50 the width is 20 + 4 + 50 + 16 = 90; a short
  // cut 40 wide adds 60 more. An OnMeasureItem handler comes last and may replace both values, for
  // separators too.
  if (IsLine()) {
    Width = 10;
    Height = SeparatorHeight;
  } else {
    TFontStyles Saved = ACanvas->Font()->Style();
    // A default item is drawn bold, so it must be measured bold or its caption could run into the
    // short cut.
    if (FDefault) ACanvas->Font()->SetStyle(Saved + TFontStyles{fsBold});
    // An empty caption is measured as one space, which still gives the row the height of a line of
    // text.
    const TSize Text = ACanvas->TextExtent(StripHotkey(FCaption.empty() ? String(" ") : FCaption));
    Integer W = GutterWidth(this) + TextGap + Text.cx;
    if (FShortCut != 0) W += ShortCutGap + ACanvas->TextWidth(ShortCutToText(FShortCut));
    W += ArrowWidth;
    ACanvas->Font()->SetStyle(Saved);
    Integer H = Text.cy + 6;
    if (TCustomImageList* L = GetImageList()) H = std::max(H, L->Height() + 4);
    if (TBitmap* B = ShownBitmap(this)) H = std::max(H, B->Height() + 4);
    H = std::max(H, GetSystemMetrics(SM_CYMENUCHECK) + 4);
    Width = W;
    Height = H;
  }
  if (FOnMeasureItem) FOnMeasureItem(this, ACanvas, Width, Height);
}

void TMenuItem::DrawItem(TCanvas* ACanvas, const TRect& ARect, bool Selected) {
  if (FOnDrawItem) {
    PrepareOwnerCanvas(ACanvas, ARect, Selected);
    FOnDrawItem(this, ACanvas, ARect, Selected);
    return;
  }
  DrawDefault(ACanvas, ARect, Selected);
}

// Painting goes from here to DrawItem and on to DrawDefault, and the first handler found ends the
// chain: with both handlers set, OnAdvancedDrawItem alone is called. The last parameter is not
// used.
void TMenuItem::AdvancedDrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState State, bool) {
  if (FOnAdvancedDrawItem) {
    PrepareOwnerCanvas(ACanvas, ARect, State.Contains(odSelected));
    FOnAdvancedDrawItem(this, ACanvas, ARect, State);
    return;
  }
  DrawItem(ACanvas, ARect, State.Contains(odSelected));
}

void TMenuItem::DrawDefault(TCanvas* C, const TRect& R, bool Selected) {
  if (IsLine()) {
    C->Brush()->SetColor(SysColor(COLOR_MENU));
    C->FillRect(R);
    // Two lines side by side give the etched look. In a row 9 high the shadow falls on Top + 3 and
    // the highlight on Top + 4.
    const Integer Y = R.Top + R.Height() / 2 - 1;
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(SysColor(COLOR_BTNSHADOW));
    C->MoveTo(R.Left + 1, Y);
    C->LineTo(R.Right - 1, Y);
    C->Pen()->SetColor(SysColor(COLOR_BTNHIGHLIGHT));
    C->MoveTo(R.Left + 1, Y + 1);
    C->LineTo(R.Right - 1, Y + 1);
    return;
  }
  const TColor Back = Selected ? SysColor(COLOR_HIGHLIGHT) : SysColor(COLOR_MENU);
  TColor Fore = Selected ? SysColor(COLOR_HIGHLIGHTTEXT) : SysColor(COLOR_MENUTEXT);
  // Grey wins over the highlight text colour, so a disabled item under the mouse has a highlighted
  // background and grey text. Fore also colours the check glyph and the arrow.
  if (!FEnabled) Fore = SysColor(COLOR_GRAYTEXT);
  C->Brush()->SetColor(Back);
  C->FillRect(R);

  const Integer Gutter = GutterWidth(this);
  const TRect GutterRect(R.Left, R.Top, R.Left + Gutter, R.Bottom);
  // At most one of L and B is set, and the image of the list goes first. The check or bullet glyph
  // appears only when there is neither.
  TCustomImageList* L = HasImage(this) ? GetImageList() : nullptr;
  TBitmap* B = L ? nullptr : ShownBitmap(this);
  if (L || B) {
    const TSize Glyph = L ? TSize{L->Width(), L->Height()} : TSize{B->Width(), B->Height()};
    const Integer X = GutterRect.Left + (Gutter - Glyph.cx) / 2;
    const Integer Y = GutterRect.Top + (GutterRect.Height() - Glyph.cy) / 2;
    if (FChecked) {
      // A checked item with an image shows the image pressed in.
      TRect Frame(X - 2, Y - 2, X + Glyph.cx + 2, Y + Glyph.cy + 2);
      DrawEdge(C->Handle(), &Frame, BDR_SUNKENOUTER, BF_RECT);
    }
    if (L)
      L->Draw(C, X, Y, FImageIndex, FEnabled);
    else
      DrawMenuBitmap(C, B, X, Y, FEnabled);
  } else if (FChecked) {
    if (FRadioItem)
      DrawBulletGlyph(C, GutterRect, Fore);
    else
      DrawCheckGlyph(C, GutterRect, Fore);
  }

  // Caption and short cut share this rectangle, one aligned left and the other right; the width
  // from MeasureItem keeps them apart. The space for the arrow is left free even without
  // sub-items, so the short cuts of a window line up.
  TRect TextRect(R.Left + Gutter + TextGap, R.Top, R.Right - ArrowWidth, R.Bottom);
  const TFontStyles Saved = C->Font()->Style();
  if (FDefault) C->Font()->SetStyle(Saved + TFontStyles{fsBold});
  C->Font()->SetColor(Fore);
  C->Brush()->SetStyle(bsClear);
  String Text = FCaption;
  C->TextRect(TextRect, Text, TTextFormat{tfLeft, tfSingleLine, tfVerticalCenter});
  if (FShortCut != 0) {
    String SC = ShortCutToText(FShortCut);
    TRect SR = TextRect;
    C->TextRect(SR, SC, TTextFormat{tfRight, tfSingleLine, tfVerticalCenter, tfNoPrefix});
  }
  // The brush must be solid again before the arrow is drawn, as that glyph is made of filled
  // rectangles.
  C->Brush()->SetStyle(bsSolid);
  C->Font()->SetStyle(Saved);
  if (Count() > 0) DrawArrowGlyph(C, TRect(R.Right - ArrowWidth, R.Top, R.Right, R.Bottom), Fore);
}

// --- The menu windows and the loop ---

// One open level of a popup menu: a window showing the visible sub-items of
// Item.
struct TMenuWindow {
  // The window procedure finds this record through the window's user data and reaches the loop
  // from here.
  TMenuLoop* Loop = nullptr;
  TMenuItem* Item = nullptr;
  HMENU Menu = nullptr;  // Item's handle, kept for when Item is gone
  // ParentWin and Child point at records owned by the loop's FWindows. CloseFrom clears the
  // parent's Child when it removes a level.
  TMenuWindow* ParentWin = nullptr;
  TMenuWindow* Child = nullptr;
  HWND Wnd = nullptr;
  // Shown and Rects run in parallel: Layout fills one rectangle for each shown item, and the
  // indexes used by Selected, Pressed and HitTest refer to both.
  std::vector<TMenuItem*> Shown;
  std::vector<TRect> Rects;  // client coordinates
  Integer Selected = -1;
  // The item that got the last button press, or -1; a release on the same item completes the
  // click.
  Integer Pressed = -1;
  TSize Size;
};

// The modal loop of one open menu. FWindows is a stack: the first entry is the root window, and
// each later one shows the sub-menu of an item in the entry before. Run pumps messages, the window
// procedure turns them into calls such as Select, OpenSub and Choose, and these end the loop by
// setting FDone. The object lives on the stack of TPopupMenu::Popup or TMainMenu::TrackBar.
class TMenuLoop {
 public:
  explicit TMenuLoop(TPopupMenu* AMenu) : FMenu(AMenu) {}
  // A loop for the sub-items of a menu bar's top item; Left and Right at
  // its edges end it with BarStep() telling the way.
  explicit TMenuLoop(TMenuItem* Root) : FMenu(nullptr), FRoot(Root), FOnBar(true) {}
  // 1 after Right, -1 after Left, and 0 when the loop ended in some other way.
  Integer BarStep() const { return FBarStep; }
  void SetSelectFirst(bool Value) { FSelectFirst = Value; }
  // Run closes its windows itself; this covers the case where a handler raises out of it.
  ~TMenuLoop() { CloseFrom(0); }

  // Returns the chosen item, or null when cancelled.
  TMenuItem* Run(TPoint P);
  // Sets the flag and nothing more, so it may be called from within a window's own message
  // handling; Run closes the windows once it sees the flag.
  void Cancel() { FDone = true; }
  // The popup menu is being freed (by a handler the loop called): the
  // windows go at once and the loop ends without touching the menu again.
  void MenuFreed() {
    FMenuFreed = true;
    FMenu = nullptr;
    FDone = true;
    // The chosen item belongs to the menu being freed and must not be returned.
    FChosen = nullptr;
    CloseFrom(0);
  }
  bool IsMenuFreed() const { return FMenuFreed; }
  void Rebuild();
  HWND RootWindow() const { return FWindows.empty() ? nullptr : FWindows.front()->Wnd; }
  TMenuWindow* WindowOf(HWND Wnd) const {
    for (const auto& W : FWindows)
      if (W->Wnd == Wnd) return W.get();
    return nullptr;
  }
  TMenuWindow* WindowShowing(HMENU Menu) const {
    for (const auto& W : FWindows)
      if (W->Menu == Menu) return W.get();
    return nullptr;
  }

  static LRESULT WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

 private:
  TMenuWindow* Open(TMenuItem* Item, TMenuWindow* ParentWin, TPoint P, TPopupAlignment Align);
  void Layout(TMenuWindow* W);
  void Paint(TMenuWindow* W);
  // Closes the windows from level Index on (the deeper ones first).
  void CloseFrom(std::size_t Index);
  // For an unknown window the result is the number of levels, with which CloseFrom closes nothing.
  std::size_t LevelOf(TMenuWindow* W) const {
    for (std::size_t I = 0; I < FWindows.size(); ++I)
      if (FWindows[I].get() == W) return I;
    return FWindows.size();
  }
  TMenuWindow* Deepest() const { return FWindows.empty() ? nullptr : FWindows.back().get(); }

  void Select(TMenuWindow* W, Integer Index, bool ByMouse);
  void OpenSub(TMenuWindow* W, bool SelectFirst);
  void Choose(TMenuWindow* W, Integer Index);
  void Step(TMenuWindow* W, Integer Delta);
  void KeyDown(TMenuWindow* W, Word Key);
  void CharTyped(TMenuWindow* W, Char Ch);
  Integer HitTest(TMenuWindow* W, TPoint ClientPoint) const;
  bool InMenuWindow(HWND Wnd) const {
    for (const auto& W : FWindows)
      if (W->Wnd == Wnd) return true;
    return false;
  }

  // Null in a loop of the menu bar and after MenuFreed, so it is tested before use while the loop
  // runs.
  TPopupMenu* FMenu;
  TMenuItem* FRoot = nullptr;
  bool FOnBar = false;
  Integer FBarStep = 0;
  bool FSelectFirst = false;
  std::vector<std::unique_ptr<TMenuWindow>> FWindows;
  // The popup list's window, fetched at the start of Run; it gets the menu messages (init, select,
  // idle, exit) for the whole loop.
  HWND FNotify = nullptr;
  bool FDone = false;
  // True while the button that opened the menu has not been released over an item, which allows
  // press, drag and release as one gesture.
  bool FButtonHeldAtStart = false;
  bool FMenuFreed = false;
  TMenuItem* FChosen = nullptr;
};

namespace {

const char* RegisterMenuWindowClass() {
  static bool Done = false;
  if (!Done) {
    WNDCLASS WC;
    WC.style = CS_SAVEBITS | CS_DROPSHADOW;
    WC.lpfnWndProc = &TMenuLoop::WndProc;
    WC.lpszClassName = MenuWindowClass;
    WC.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&WC);
    Done = true;
  }
  return MenuWindowClass;
}

// Every loop that runs (nested menus of several popup menus are possible
// when a handler opens another one).
std::vector<TMenuLoop*>& RunningLoops() {
  static std::vector<TMenuLoop*> L;
  return L;
}

// Presses on a window's frame count as well, so a click on a title bar also closes the menu.
bool IsButtonDown(UINT Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

TMenuWindow* TMenuLoop::Open(TMenuItem* Item, TMenuWindow* ParentWin, TPoint P, TPopupAlignment Align) {
  // The owner hears first, so that it may fill or update the sub-menu.
  SendMessage(FNotify, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Item->Handle()),
              MAKELPARAM(static_cast<WORD>(std::max(0, Item->MenuIndex())), 0));
  // The handlers called by the message may have cancelled the loop or freed the menu, in which
  // case Item must not be touched any more.
  if (FDone) return nullptr;
  auto W = std::make_unique<TMenuWindow>();
  W->Loop = this;
  W->Item = Item;
  W->Menu = Item->Handle();
  W->ParentWin = ParentWin;
  Layout(W.get());
  // A menu with nothing visible gets no window. When it is the root, Run sees no windows and ends.
  if (W->Shown.empty()) return nullptr;

  // The menu stays on the monitor of the point it opens at, which need not
  // be the primary one.
  MONITORINFO MI;
  const TRect Area = GetMonitorInfo(MonitorFromPoint(P, MONITOR_DEFAULTTONEAREST), &MI)
                         ? MI.rcMonitor
                         : TRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  Integer X = P.X, Y = P.Y;
  // The root flips to the other side of its point when it does not fit. On a monitor ending at
  // 1920, a menu 150 wide opened at 1900 would reach 2050, so it starts at 1750. A sub-menu flips
  // to the left of its parent, overlapping it by the frame, and is moved up just as far as needed.
  if (!ParentWin) {
    if (Align == paRight) X -= W->Size.cx;
    if (Align == paCenter) X -= W->Size.cx / 2;
    if (X + W->Size.cx > Area.Right) X = P.X - W->Size.cx;
    if (Y + W->Size.cy > Area.Bottom) Y = P.Y - W->Size.cy;
  } else {
    TRect PR;
    GetWindowRect(ParentWin->Wnd, &PR);
    if (X + W->Size.cx > Area.Right) X = PR.Left - W->Size.cx + FrameWidth;
    if (Y + W->Size.cy > Area.Bottom) Y = Area.Bottom - W->Size.cy;
  }
  // Left and top are checked last, so a menu larger than the monitor shows its beginning.
  X = std::max(Area.Left, X);
  Y = std::max(Area.Top, Y);
  W->Wnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, RegisterMenuWindowClass(), "",
                          WS_POPUP, X, Y, W->Size.cx, W->Size.cy, nullptr, nullptr, nullptr, nullptr);
  if (!W->Wnd) return nullptr;
  // Messages sent while the window is being created find no user data and get the default
  // handling. The record is on the heap, so this pointer stays good when its owner moves into
  // FWindows.
  SetWindowLongPtr(W->Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(W.get()));
  if (ParentWin) ParentWin->Child = W.get();
  FWindows.push_back(std::move(W));
  TMenuWindow* R = FWindows.back().get();
  // Shown only after the record is in FWindows, where handlers look levels up, and without
  // activation, because Run ends as soon as the active window changes.
  SetWindowPos(R->Wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return R;
}

// The width is known only after all items are measured, so the right edges are set in a second
// pass. Items of 90 x 20 and 150 x 20 give the rows (3, 3, 153, 23) and (3, 23, 153, 43) and a
// window of 156 x 46.
void TMenuLoop::Layout(TMenuWindow* W) {
  W->Shown = W->Item->ShownItems();
  W->Rects.clear();
  TMeasureCanvas C;
  Integer Width = 0, Y = FrameWidth;
  for (TMenuItem* I : W->Shown) {
    Integer IW = 0, IH = 0;
    I->MeasureItem(C.Canvas(), IW, IH);
    Width = std::max(Width, IW);
    W->Rects.emplace_back(FrameWidth, Y, FrameWidth, Y + IH);
    Y += IH;
  }
  for (TRect& R : W->Rects) R.Right = FrameWidth + Width;
  W->Size = TSize{Width + 2 * FrameWidth, Y + FrameWidth};
  if (W->Selected >= static_cast<Integer>(W->Shown.size())) W->Selected = -1;
}

void TMenuLoop::Rebuild() {
  // A sub-menu whose item left its parent (or was freed) closes; only
  // pointers are compared, as the item may be gone.
  for (std::size_t I = 1; I < FWindows.size(); ++I) {
    // Going from the root outwards, the parent level has already passed the check when its item is
    // read here. Once a level is closed the deeper ones are gone too, so the search ends.
    const TMenuWindow* P = FWindows[I - 1].get();
    bool Still = false;
    for (Integer J = 0; J < P->Item->Count(); ++J) Still = Still || P->Item->Items(J) == FWindows[I]->Item;
    if (!Still || !FWindows[I]->Item->Visible() || !FWindows[I]->Item->Enabled()) {
      CloseFrom(I);
      break;
    }
  }
  for (const auto& W : FWindows) {
    // The selection follows the item and not its index. Sel is only compared, never followed, as
    // the item may have been freed.
    TMenuItem* Sel = W->Selected >= 0 ? W->Shown[W->Selected] : nullptr;
    Layout(W.get());
    auto It = std::find(W->Shown.begin(), W->Shown.end(), Sel);
    W->Selected = It == W->Shown.end() ? -1 : static_cast<Integer>(It - W->Shown.begin());
    SetWindowPos(W->Wnd, nullptr, 0, 0, W->Size.cx, W->Size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(W->Wnd, nullptr, FALSE);
  }
}

void TMenuLoop::Paint(TMenuWindow* W) {
  PAINTSTRUCT PS;
  HDC DC = BeginPaint(W->Wnd, &PS);
  TCanvas C;
  C.SetHandle(DC);
  AssignMenuFont(C.Font());
  TRect Client;
  GetClientRect(W->Wnd, &Client);
  C.Brush()->SetColor(SysColor(COLOR_MENU));
  C.FillRect(Client);
  TRect Edge = Client;
  DrawEdge(DC, &Edge, EDGE_RAISED, BF_RECT);
  for (std::size_t I = 0; I < W->Shown.size(); ++I) {
    C.Refresh();
    TMenuItem* Item = W->Shown[I];
    // A separator under the mouse can be the selected index but is not drawn as selected.
    const bool Selected = static_cast<Integer>(I) == W->Selected && !Item->IsLine();
    Item->AdvancedDrawItem(&C, W->Rects[I], ItemDrawState(Item, Selected), false);
  }
  // The canvas must let go of the DC before EndPaint ends its use.
  C.SetHandle(nullptr);
  EndPaint(W->Wnd, &PS);
}

void TMenuLoop::CloseFrom(std::size_t Index) {
  while (FWindows.size() > Index) {
    // The record leaves FWindows and the window loses its user data before DestroyWindow, so
    // messages sent during the destruction cannot reach a level that is half gone. The size is
    // tested again on each turn, since the notification may run handlers that close levels
    // themselves.
    std::unique_ptr<TMenuWindow> W = std::move(FWindows.back());
    FWindows.pop_back();
    if (W->ParentWin) W->ParentWin->Child = nullptr;
    if (IsWindow(W->Wnd)) {
      SetWindowLongPtr(W->Wnd, GWLP_USERDATA, 0);
      DestroyWindow(W->Wnd);
    }
    // Uses the handle kept in the record, because the item may no longer exist.
    if (FNotify) SendMessage(FNotify, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(W->Menu), 0);
  }
}

// Gives disabled items and separators too; -1 means the frame.
Integer TMenuLoop::HitTest(TMenuWindow* W, TPoint P) const {
  for (std::size_t I = 0; I < W->Rects.size(); ++I)
    if (W->Rects[I].Contains(P)) return static_cast<Integer>(I);
  return -1;
}

// Repaints just the two rows concerned and reports the new one with WM_MENUSELECT. An index of -1
// clears the selection without a message.
void TMenuLoop::Select(TMenuWindow* W, Integer Index, bool ByMouse) {
  if (Index == W->Selected) return;
  if (W->Selected >= 0) InvalidateRect(W->Wnd, &W->Rects[W->Selected], FALSE);
  W->Selected = Index;
  if (Index >= 0) {
    InvalidateRect(W->Wnd, &W->Rects[Index], FALSE);
    TMenuItem* I = W->Shown[Index];
    UINT Flags = MF_HILITE;
    if (!I->Enabled()) Flags |= MF_GRAYED | MF_DISABLED;
    if (I->Checked()) Flags |= MF_CHECKED;
    if (I->IsLine()) Flags |= MF_SEPARATOR;
    if (ByMouse) Flags |= MF_MOUSESELECT;
    WORD Id = static_cast<WORD>(I->Command());
    // An item with sub-items is reported by its index and MF_POPUP, others by their command
    // number; TPopupList::WndProc tells them apart by that flag.
    if (I->Count() > 0) {
      Flags |= MF_POPUP;
      Id = static_cast<WORD>(Index);
    }
    SendMessage(FNotify, WM_MENUSELECT, MAKEWPARAM(Id, static_cast<WORD>(Flags)),
                reinterpret_cast<LPARAM>(W->Item->Handle()));
  }
}

void TMenuLoop::OpenSub(TMenuWindow* W, bool SelectFirst) {
  if (W->Selected < 0) return;
  TMenuItem* I = W->Shown[W->Selected];
  // The sub-menu is open already, as when the mouse moves within its item; closing and opening it
  // again would flicker and run its handlers once more.
  if (W->Child && W->Child->Item == I) {
    if (SelectFirst && W->Child->Selected < 0) Step(W->Child, 1);
    return;
  }
  CloseFrom(LevelOf(W) + 1);
  if (I->Count() == 0 || !I->Enabled()) return;
  // One frame width above the row, so that the sub-menu's first item lines up with it: for a row
  // at 23 the window starts at 20 and its first item at 20 + 3.
  TPoint P(W->Rects[W->Selected].Right, W->Rects[W->Selected].Top - FrameWidth);
  ClientToScreen(W->Wnd, &P);
  TMenuWindow* Sub = Open(I, W, P, paLeft);
  if (Sub && SelectFirst) Step(Sub, 1);
}

// Nothing is clicked here. The item is remembered and the loop ended; the caller of Run posts the
// command after the windows are closed.
void TMenuLoop::Choose(TMenuWindow* W, Integer Index) {
  if (Index < 0) return;
  TMenuItem* I = W->Shown[Index];
  if (!Selectable(I)) return;
  if (I->Count() > 0) {
    Select(W, Index, false);
    OpenSub(W, true);
    return;
  }
  FChosen = I;
  FDone = true;
}

void TMenuLoop::Step(TMenuWindow* W, Integer Delta) {
  const Integer N = static_cast<Integer>(W->Shown.size());
  if (N == 0) return;
  Integer I = W->Selected;
  // Without a selection the start lies just outside the list, so that one step down reaches item 0
  // and one step up item N - 1.
  if (I < 0) I = Delta > 0 ? -1 : N;
  for (Integer Tries = 0; Tries < N; ++Tries) {
    // Adding N keeps the remainder from being negative: with 5 items, going up from 0 gives (-1 +
    // 5) % 5 = 4. After N tries without a selectable item the selection stays as it is.
    I = ((I + Delta) % N + N) % N;
    if (Selectable(W->Shown[I])) {
      Select(W, I, false);
      return;
    }
  }
}

void TMenuLoop::KeyDown(TMenuWindow* W, Word Key) {
  switch (Key) {
    case VK_UP: Step(W, -1); break;
    case VK_DOWN: Step(W, 1); break;
    case VK_HOME:
      // Dropping the old selection directly means Select does not know which row to repaint, hence
      // the repaint of the whole window.
      W->Selected = -1;
      Step(W, 1);
      InvalidateRect(W->Wnd, nullptr, FALSE);
      break;
    case VK_END:
      W->Selected = -1;
      Step(W, -1);
      InvalidateRect(W->Wnd, nullptr, FALSE);
      break;
    case VK_RIGHT:
      // On the menu bar, Right moves on to the next top item unless the selected item has a
      // sub-menu that can open.
      if (FOnBar && (W->Selected < 0 || W->Shown[W->Selected]->Count() == 0 || !W->Shown[W->Selected]->Enabled())) {
        FBarStep = 1;
        Cancel();
        break;
      }
      OpenSub(W, true);
      break;
    case VK_LEFT:
      if (W->ParentWin) {
        // This frees W, so nothing may use it afterwards. The same holds for Escape, which closes
        // one level at a time and ends the loop at the root.
        CloseFrom(LevelOf(W));
      } else if (FOnBar) {
        FBarStep = -1;
        Cancel();
      }
      break;
    case VK_ESCAPE:
      if (W->ParentWin)
        CloseFrom(LevelOf(W));
      else
        Cancel();
      break;
    case VK_RETURN:
    case VK_SPACE:
      Choose(W, W->Selected);
      break;
    case VK_MENU:
    case VK_F10:
      Cancel();
      break;
    default:
      break;
  }
}

void TMenuLoop::CharTyped(TMenuWindow* W, Char Ch) {
  // Control characters, such as the one that follows Enter or Escape, are no hot keys.
  if (Ch < ' ') return;
  String Typed;
  AppendUtf8(Typed, Ch);
  std::vector<Integer> Matches;
  for (std::size_t I = 0; I < W->Shown.size(); ++I)
    if (Selectable(W->Shown[I]) && IsHotkey(W->Shown[I]->Caption(), Typed)) Matches.push_back(static_cast<Integer>(I));
  if (Matches.empty()) return;
  if (Matches.size() == 1) {
    Select(W, Matches[0], false);
    Choose(W, Matches[0]);
    return;
  }
  // Several items share the letter: each press moves to the next of them.
  auto It = std::upper_bound(Matches.begin(), Matches.end(), W->Selected);
  Select(W, It == Matches.end() ? Matches.front() : *It, false);
}

LRESULT TMenuLoop::WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* W = reinterpret_cast<TMenuWindow*>(GetWindowLongPtr(Wnd, GWLP_USERDATA));
  // No record is attached while the window is created and after CloseFrom has detached it.
  if (!W) return DefWindowProc(Wnd, Msg, WParam, LParam);
  TMenuLoop* L = W->Loop;
  switch (Msg) {
    case WM_PAINT:
      L->Paint(W);
      return 0;
    case WM_ERASEBKGND:
      // Reported as erased, since Paint fills the whole client area itself.
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case MN_GETHMENU:
      return reinterpret_cast<LRESULT>(W->Menu);
    case WM_CANCELMODE:
    case CM_CANCELMODE:
      L->Cancel();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      L->KeyDown(W, static_cast<Word>(WParam));
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      L->CharTyped(W, static_cast<Char>(WParam));
      return 0;
    case WM_MOUSEMOVE: {
      const Integer I = L->HitTest(W, LParamToPoint(LParam));
      // Over the frame the selection and any open sub-menu stay as they are.
      if (I < 0) return 0;
      L->Select(W, I, true);
      if (W->Shown[I]->Count() > 0)
        L->OpenSub(W, false);
      else
        L->CloseFrom(L->LevelOf(W) + 1);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
      const Integer I = L->HitTest(W, LParamToPoint(LParam));
      // Mouse input is passed on as the menu messages with an item index, so a program that sends
      // MN_BUTTONDOWN and MN_BUTTONUP itself takes the same path as a real click.
      if (I >= 0)
        SendMessage(Wnd, (Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDBLCLK) ? MN_DBLCLK : MN_BUTTONDOWN,
                    static_cast<WPARAM>(I), 0);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // A menu that tracks just the left button ignores the release of the right one. A bar menu
      // has no FMenu and accepts both.
      if (Msg == WM_RBUTTONUP && L->FMenu && L->FMenu->TrackButton() == tbLeftButton) return 0;
      const Integer I = L->HitTest(W, LParamToPoint(LParam));
      if (I >= 0) SendMessage(Wnd, MN_BUTTONUP, static_cast<WPARAM>(I), 0);
      return 0;
    }
    case MN_SELECTITEM: {
      const auto I = static_cast<Integer>(WParam);
      if (I >= -1 && I < static_cast<Integer>(W->Shown.size())) L->Select(W, I, false);
      return 0;
    }
    case MN_BUTTONDOWN:
    case MN_DBLCLK: {
      const auto I = static_cast<Integer>(WParam);
      if (I < 0 || I >= static_cast<Integer>(W->Shown.size())) return 0;
      W->Pressed = I;
      L->Select(W, I, true);
      if (W->Shown[I]->Count() > 0) L->OpenSub(W, false);
      return 0;
    }
    case MN_BUTTONUP: {
      const auto I = static_cast<Integer>(WParam);
      if (I < 0 || I >= static_cast<Integer>(W->Shown.size())) return 0;
      // A release counts after a press on the item, or when the button that
      // opened the menu is let go over it.
      if (W->Pressed == I || L->FButtonHeldAtStart) {
        // Items with sub-items have opened on the press and need nothing more. For the others
        // Choose sets flags without closing windows, so W is still valid below.
        if (W->Shown[I]->Count() == 0) L->Choose(W, I);
      }
      W->Pressed = -1;
      L->FButtonHeldAtStart = false;
      return 0;
    }
    default:
      return DefWindowProc(Wnd, Msg, WParam, LParam);
  }
}

TMenuItem* TMenuLoop::Run(TPoint P) {
  FNotify = PopupList()->Window();
  // A negative value from GetAsyncKeyState means the button is down at this moment.
  FButtonHeldAtStart = (GetAsyncKeyState(VK_LBUTTON) < 0) || (GetAsyncKeyState(VK_RBUTTON) < 0);
  const HWND ActiveAtStart = GetActiveWindow();
  SendMessage(FNotify, WM_ENTERMENULOOP, TRUE, 0);
  // The message before may have run a handler that cancelled the loop or freed the menu; FMenu is
  // then null, and the test of FDone keeps it from being used.
  if (!FDone) Open(FRoot ? FRoot : FMenu->Items(), nullptr, P, FMenu ? FMenu->Alignment() : paLeft);
  if (FWindows.empty()) FDone = true;
  if (FSelectFirst && !FWindows.empty()) Step(FWindows.front().get(), 1);
  while (!FDone) {
    MSG M;
    // The message is looked at without being removed first, so that one meant for another window
    // can stay in the queue.
    if (!PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE)) {
      if (TMenuWindow* D = Deepest())
        SendMessage(FNotify, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(D->Wnd));
      if (FDone) break;
      // The idle handler may have posted something; without this second look WaitMessage could
      // sleep although a message is there.
      if (PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE)) continue;
      WaitMessage();
      // Nothing can arrive on the headless backend unless a test feeds it.
      if (!PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE) && HeadlessBackend()) break;
      continue;
    }
    // A press outside the menu closes it and is left for the window it was meant for.
    if (IsButtonDown(M.message) && !InMenuWindow(M.hwnd)) break;
    if (!PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) continue;
    if (M.message == WM_QUIT) {
      // The quit request is posted again for the outer message loop, which has to end as well.
      PostQuitMessage(static_cast<Integer>(M.wParam));
      break;
    }
    if (M.message >= WM_KEYFIRST && M.message <= WM_KEYLAST) {
      // Menu windows never take the focus, so key messages are addressed to some other window;
      // they are turned to the deepest open menu.
      if (TMenuWindow* D = Deepest()) M.hwnd = D->Wnd;
    }
    if (!CallMsgFilter(&M, MSGF_MENU)) {
      TranslateMessage(&M);
      DispatchMessage(&M);
    }
    // The application lost the activation.
    if (GetActiveWindow() != ActiveAtStart) break;
  }
  CloseFrom(0);
  // Flags of 0xFFFF with no menu say that the menu has closed, which makes the popup list report
  // an empty hint.
  SendMessage(FNotify, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  SendMessage(FNotify, WM_EXITMENULOOP, TRUE, 0);
  return FChosen;
}

// --- TPopupMenu ---

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) { PopupList()->Add(this); }

TPopupMenu::~TPopupMenu() {
  if (FLoop) FLoop->MenuFreed();
  // The menu registered with the list that was current at its creation, and another may have been
  // installed since, so it is taken out of the built-in list too. Remove ignores a menu that it
  // does not find.
  PopupList()->Remove(this);
  if (BuiltInPopupList() != PopupList()) BuiltInPopupList()->Remove(this);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (Value == FPopupComponent) return;
  // The free notification follows the reference, so that Notification can clear FPopupComponent
  // when the component is freed first.
  if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = Value;
  if (FPopupComponent) FPopupComponent->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
  if (FOnPopup) FOnPopup(Sender);
}

void TPopupMenu::DoClose() {
  if (FOnClose) FOnClose(this);
}

void TPopupMenu::MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild) {
  inherited::MenuChanged(Sender, Source, Rebuild);
  // An open menu is laid out again at once, whatever Rebuild says, but not during destruction,
  // when its items are going away.
  if (FLoop && !ComponentState().Contains(csDestroying)) FLoop->Rebuild();
}

void TPopupMenu::Popup(Integer X, Integer Y) {
  // A menu that is open already is not opened a second time.
  if (FLoop) return;
  // Set before OnPopup runs, so that the handler can read the point.
  FPopupPoint = TPoint(X, Y);
  DoPopup(this);
  // OnPopup may have filled the menu; an empty one shows nothing.
  if (Items()->Count() == 0) {
    DoClose();
    return;
  }
  TMenuLoop Loop(this);
  FLoop = &Loop;
  RunningLoops().push_back(&Loop);
  TMenuItem* Chosen = nullptr;
  auto Leave = [&] {
    RunningLoops().erase(std::find(RunningLoops().begin(), RunningLoops().end(), &Loop));
    // A menu freed meanwhile is not touched again.
    if (!Loop.IsMenuFreed()) FLoop = nullptr;
  };
  {
    // The guard takes the loop out of the running ones even if a handler raises; otherwise the
    // list would keep a pointer to a dead stack object.
    TScopeGuard Left([&] { Leave(); });
    Chosen = Loop.Run(TPoint(X, Y));
  }
  // The menu itself is gone here, so not even OnClose may be called.
  if (Loop.IsMenuFreed()) return;
  // The command is posted and not run directly, so it is handled when messages are next
  // dispatched, with the menu's windows already closed.
  if (Chosen) PostMessage(PopupList()->Window(), WM_COMMAND, MAKEWPARAM(Chosen->Command(), 0), 0);
  DoClose();
}

void TPopupMenu::CloseMenu() {
  if (FLoop) FLoop->Cancel();
}

HWND TPopupMenu::WindowHandle() const { return FLoop ? FLoop->RootWindow() : nullptr; }

// Gives screen coordinates. Pos counts the shown items. Without a window the level is found by its
// menu handle, and the search covers every running loop, as menus can be nested.
BOOL GetMenuItemRect(HWND Wnd, HMENU Menu, UINT Pos, TRect* R) {
  if (!R) return FALSE;
  for (TMenuLoop* L : RunningLoops()) {
    TMenuWindow* W = Wnd ? L->WindowOf(Wnd) : L->WindowShowing(Menu);
    if (!W || W->Menu != Menu || Pos >= W->Rects.size()) continue;
    *R = W->Rects[Pos];
    TPoint TL(R->Left, R->Top), BR(R->Right, R->Bottom);
    ClientToScreen(W->Wnd, &TL);
    ClientToScreen(W->Wnd, &BR);
    *R = TRect(TL.X, TL.Y, BR.X, BR.Y);
    return TRUE;
  }
  return FALSE;
}

// --- TPopupList ---

TPopupList::TPopupList() = default;

TPopupList::~TPopupList() {
  if (FWindow && IsWindow(FWindow)) {
    // Detached first, so that messages sent during the destruction do not reach this object.
    SetWindowLongPtr(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
  }
  if (InstalledPopupList() == this) InstalledPopupList() = nullptr;
}

// The window is created on first use, is never shown, and is made again if it has been destroyed
// meanwhile.
HWND TPopupList::Window() {
  if (FWindow && IsWindow(FWindow)) return FWindow;
  static bool Registered = false;
  static const char* ClassName = "VxPopupList";
  if (!Registered) {
    WNDCLASS WC;
    WC.lpfnWndProc = &TPopupList::StaticWndProc;
    WC.lpszClassName = ClassName;
    RegisterClass(&WC);
    Registered = true;
  }
  FWindow = CreateWindowEx(WS_EX_TOOLWINDOW, ClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtr(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return FWindow;
}

void TPopupList::Add(TPopupMenu* Popup) {
  if (Popup && std::find(FMenus.begin(), FMenus.end(), Popup) == FMenus.end()) FMenus.push_back(Popup);
}

void TPopupList::Remove(TPopupMenu* Popup) {
  auto It = std::find(FMenus.begin(), FMenus.end(), Popup);
  if (It != FMenus.end()) FMenus.erase(It);
}

LRESULT TPopupList::StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* L = reinterpret_cast<TPopupList*>(GetWindowLongPtr(Wnd, GWLP_USERDATA));
  if (!L) return DefWindowProc(Wnd, Msg, WParam, LParam);
  return L->WndProc(Msg, WParam, LParam);
}

LRESULT TPopupList::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_COMMAND:
      // A copy is walked because a click handler may create or free popup menus, and the loop
      // returns as soon as one menu has taken the command.
      for (TPopupMenu* M : std::vector<TPopupMenu*>(FMenus))
        if (M->DispatchCommand(LOWORD(WParam))) return 0;
      break;
    case WM_INITMENUPOPUP:
      // Opening a sub-menu clicks its item (handlers fill sub-menus there)
      // after the actions of its items are updated.
      for (TPopupMenu* M : std::vector<TPopupMenu*>(FMenus))
        if (TMenuItem* Item = M->FindItem(static_cast<NativeUInt>(WParam), fkHandle)) {
          Item->InitiateActions();
          // The root of a popup menu is not clicked, as it is no item of its own; its opening was
          // already told by OnPopup.
          if (Item != M->Items()) Item->Click();
          return 0;
        }
      break;
    case WM_MENUSELECT: {
      if (!MenuHintProc()) break;
      // A sub-menu entry is named by its position, a command by its number.
      String Hint;
      const UINT Flags = HIWORD(WParam);
      if (LParam && Flags != 0xFFFF) {
        TMenuItem* Item = nullptr;
        if (Flags & MF_POPUP) {
          if (HMENU SubMenu = GetSubMenu(reinterpret_cast<HMENU>(LParam), LOWORD(WParam)))
            Item = FindMenuItemByHandle(SubMenu);
        } else {
          for (TPopupMenu* M : FMenus)
            if ((Item = M->FindItem(LOWORD(WParam), fkCommand))) break;
        }
        if (Item) Hint = Item->Hint();
      }
      // Called with an empty hint when the menu closes or no item is found, so that an old hint
      // does not stay on display.
      MenuHintProc()(Hint);
      break;
    }
    default:
      break;
  }
  return DefWindowProc(FWindow, Msg, WParam, LParam);
}

void SetMenuHintProc(const TMenuHintProc& Value) { MenuHintProc() = Value; }

TPopupList* PopupList() {
  TPopupList* L = InstalledPopupList();
  return L ? L : BuiltInPopupList();
}

// Returns the list that was in force, which may be passed back later to restore it; the built-in
// list is stored as null. Menus already registered are not moved to the new list.
TPopupList* SetPopupList(TPopupList* Value) {
  TPopupList* Old = PopupList();
  InstalledPopupList() = Value == BuiltInPopupList() ? nullptr : Value;
  return Old;
}


// --- TMainMenu: the menu band of its form ---

namespace {

constexpr Integer BarItemPadding = 6;  // on each side of a top item's caption

}  // namespace

void TMainMenu::SetWindowHandle(HWND Value) {
  if (FWindowHandle == Value) return;
  FWindowHandle = Value;
  FBarSelected = -1;
  // The new window makes room for the band; the form that lets the menu go
  // takes the room back itself (it may be on its way out).
  FrameChanged();
}

// Nothing is moved or resized; the call just makes the window work out its frame again, where the
// band's height is taken into account.
void TMainMenu::FrameChanged() const {
  if (FWindowHandle && IsWindow(FWindowHandle))
    SetWindowPos(FWindowHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TMainMenu::MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild) {
  inherited::MenuChanged(Sender, Source, Rebuild);
  if (!ComponentState().Contains(csDestroying)) FrameChanged();
}

Integer TMainMenu::BarHeight() const {
  return Items()->ShownItems().empty() ? 0 : GetSystemMetrics(SM_CYMENU);
}

// The band lies directly above the client area, in screen coordinates. With the client area at
// (108, 150), 400 wide, and a height of 20 it is (108, 130, 508, 150). The result is empty without
// a window or visible items.
TRect TMainMenu::BarRect() const {
  const Integer H = BarHeight();
  if (!FWindowHandle || !IsWindow(FWindowHandle) || H == 0) return TRect();
  TRect C;
  GetClientRect(FWindowHandle, &C);
  TPoint Origin(0, 0);
  ClientToScreen(FWindowHandle, &Origin);
  return TRect(Origin.X, Origin.Y - H, Origin.X + C.Width(), Origin.Y);
}

// The items stand side by side in the order of ShownItems, so the indexes agree with it: a caption
// 30 wide takes 42 pixels. TrackBar and PaintBar rely on this match.
std::vector<TRect> TMainMenu::BarItemRects() const {
  std::vector<TRect> Rects;
  const TRect Band = BarRect();
  if (Band.IsEmpty()) return Rects;
  TMeasureCanvas C;
  Integer X = Band.Left;
  for (TMenuItem* I : Items()->ShownItems()) {
    const Integer W = C.Canvas()->TextWidth(StripHotkey(I->Caption())) + 2 * BarItemPadding;
    Rects.emplace_back(X, Band.Top, X + W, Band.Bottom);
    X += W;
  }
  return Rects;
}

Integer TMainMenu::BarItemAt(TPoint P) const {
  const std::vector<TRect> Rects = BarItemRects();
  for (std::size_t I = 0; I < Rects.size(); ++I)
    if (Rects[I].Contains(P)) return static_cast<Integer>(I);
  return -1;
}

void TMainMenu::PaintBar(HDC WindowDC) const {
  const TRect Band = BarRect();
  if (Band.IsEmpty()) return;
  TRect W;
  GetWindowRect(FWindowHandle, &W);
  // A window DC has its origin at the window's top-left corner, so the screen rectangles are
  // shifted by it.
  auto Local = [&](TRect R) { return TRect(R.Left - W.Left, R.Top - W.Top, R.Right - W.Left, R.Bottom - W.Top); };
  TCanvas C;
  C.SetHandle(WindowDC);
  C.Brush()->SetColor(SysColor(COLOR_MENU));
  C.FillRect(Local(Band));
  AssignMenuFont(C.Font());
  const std::vector<TMenuItem*> Shown = Items()->ShownItems();
  const std::vector<TRect> Rects = BarItemRects();
  for (std::size_t I = 0; I < Shown.size() && I < Rects.size(); ++I) {
    TRect R = Local(Rects[I]);
    const bool Sel = static_cast<Integer>(I) == FBarSelected;
    if (Sel) {
      C.Brush()->SetColor(SysColor(COLOR_HIGHLIGHT));
      C.FillRect(R);
    }
    SetBkMode(WindowDC, TRANSPARENT);
    SetTextColor(WindowDC, GetSysColor(!Shown[I]->Enabled() ? COLOR_GRAYTEXT
                                       : Sel                ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_MENUTEXT));
    // Without DT_NOPREFIX: the hot key comes out underlined.
    DrawText(WindowDC, Shown[I]->Caption(), &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // The DC belongs to the caller, so the canvas lets go of it before it is destroyed.
  C.SetHandle(nullptr);
}

void TMainMenu::TrackBar(Integer Index, bool SelectFirst) {
  // The loop below runs handlers that may come back here; a second tracking of the same bar is
  // refused.
  if (FTracking || !FWindowHandle) return;
  FTracking = true;
  // Kept in a local because a handler may give the menu another window, or none, while it is open.
  const HWND Wnd = FWindowHandle;
  auto Repaint = [&] {
    if (IsWindow(Wnd)) SendMessage(Wnd, WM_NCPAINT, 1, 0);
  };
  TMenuItem* Chosen = nullptr;
  {
    // Clears the highlight however the block is left, by an exception too, and before the command
    // is posted.
    TScopeGuard Done([&] {
      FTracking = false;
      FBarSelected = -1;
      Repaint();
    });
    while (Index >= 0) {
      // Items and rectangles are taken anew on each turn, since handlers may have changed the
      // menu; an index that no longer fits ends the tracking.
      const std::vector<TMenuItem*> Shown = Items()->ShownItems();
      const std::vector<TRect> Rects = BarItemRects();
      if (Index >= static_cast<Integer>(Shown.size()) || Index >= static_cast<Integer>(Rects.size())) break;
      TMenuItem* Top = Shown[Index];
      FBarSelected = Index;
      Repaint();
      if (!Top->Enabled()) break;
      // A top item without sub-items is a command by itself and is chosen at once.
      if (Top->Count() == 0) {
        Chosen = Top;
        break;
      }
      TMenuLoop Loop(Top);
      Loop.SetSelectFirst(SelectFirst);
      RunningLoops().push_back(&Loop);
      TMenuItem* Got = nullptr;
      {
        TScopeGuard Drop([&] { RunningLoops().erase(std::find(RunningLoops().begin(), RunningLoops().end(), &Loop)); });
        Got = Loop.Run(TPoint(Rects[Index].Left, Rects[Index].Bottom));
      }
      // Either an item was chosen or the menu was cancelled, in which case Got is null and no
      // command follows. Otherwise an arrow key asked for the neighbour.
      if (Got || Loop.BarStep() == 0) {
        Chosen = Got;
        break;
      }
      // The arrows pass over items that have nothing to open, so that
      // moving never clicks one.
      const Integer N = static_cast<Integer>(Shown.size());
      for (Integer Tries = 0; Tries < N; ++Tries) {
        // Wraps at both ends: with 4 items, Right from 3 gives 0 and Left from 0 gives 3. If no
        // other item can open, the search comes back to the same one.
        Index = ((Index + Loop.BarStep()) % N + N) % N;
        if (Shown[Index]->Enabled() && Shown[Index]->Count() > 0) break;
      }
      // Having arrived by key, the next menu opens with its first item selected.
      SelectFirst = true;
    }
  }
  if (Chosen && IsWindow(Wnd)) PostMessage(Wnd, WM_COMMAND, MAKEWPARAM(Chosen->Command(), 0), 0);
}

// A key of 0 opens the first top item; any other is matched with the hot keys, and the first
// enabled item that fits wins. TrackBar is modal, so true comes back only after the menu has
// closed; false leaves the key to the caller.
bool TMainMenu::KeyMenu(Char Key) {
  const std::vector<TMenuItem*> Shown = Items()->ShownItems();
  if (Shown.empty() || !FWindowHandle) return false;
  if (Key == 0) {
    TrackBar(0, true);
    return true;
  }
  String Typed;
  AppendUtf8(Typed, Key);
  for (std::size_t I = 0; I < Shown.size(); ++I)
    if (Shown[I]->Enabled() && IsHotkey(Shown[I]->Caption(), Typed)) {
      TrackBar(static_cast<Integer>(I), true);
      return true;
    }
  return false;
}

}  // namespace vx
