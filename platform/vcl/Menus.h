#pragma once
// Menus: the tree of menu items (TMenuItem), the menus that hold one
// (TMainMenu of a form, TPopupMenu shown at a point), short cuts and their
// texts, and the popup-menu window this layer draws itself.
//
// A menu item is a component (owned, usually, by the form) and at the same
// time a node of its menu's tree: Parent holds it, freeing the parent frees
// it, freeing it takes it out of its parent. Each item has a command number
// unique in the process, by which a chosen item is found again
// (TMenu::DispatchCommand).
//
// TPopupMenu::Popup runs a modal loop of its own: it shows the popup window,
// takes the keyboard and the mouse from the queue, and returns when an item
// was chosen or the menu was cancelled (Escape, a press outside every menu
// window, which stays in the queue for the window under the pointer,
// CM_CANCELMODE, or the application losing the activation). As with
// Windows' TrackPopupMenu, the chosen item's command is posted (WM_COMMAND
// to the popup list's window), so its Click runs when the caller's message
// loop goes on. On the headless backend a loop that finds nothing in the
// queue after waiting once (with the backend's idle handler run) ends as
// cancelled.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Actions.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TCanvas;
class TBitmap;
class TChangeLink;
class TCustomImageList;
class TMenu;
class TMenuItem;
class TMenuLoop;
class TPopupMenu;
template <class C>
class TPublisher;
struct TWMKey;

VX_DECLARE_EXCEPTION(EMenuError, Exception)

// Short cuts: a virtual-key code in the low byte with these flags.
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scCommand = 0x1000;
constexpr TShortCut scNone = 0;

inline constexpr const char* cHotkeyPrefix = "&";
inline constexpr const char* cLineCaption = "-";

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };
enum TMenuAutoFlag { maAutomatic, maManual, maParent };
enum TPopupAlignment { paLeft, paRight, paCenter };
enum TTrackButton { tbRightButton, tbLeftButton };
enum TFindItemKind { fkCommand, fkHandle, fkShortCut };

using TMenuChangeEvent = std::function<void(TObject* Sender, TMenuItem* Source, bool Rebuild)>;
using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool Selected)>;
using TMenuMeasureItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, Integer& Width, Integer& Height)>;
using TAdvancedMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, TOwnerDrawState State)>;

// Short cuts and their English texts ("Shift+Ctrl+F5", "Alt+Del"; the
// modifiers always in the order Shift, Ctrl, Alt).
TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
String ShortCutToText(TShortCut ShortCut);
// The short cut of a key message: Shift and Ctrl from the key state, Alt
// from the key data.
TShortCut ShortCutFromMessage(const TWMKey& Message);
// Case is ignored; 0 for a text that names no short cut.
TShortCut TextToShortCut(String Text);
// The caption without its "&" hot-key markers ("&&" stays one "&").
String StripHotkey(const String& Text);
// The hot-key character (the one after the last single "&"), as written;
// empty when none.
String GetHotkey(const String& Text);
// Whether Text has Hotkey (compared without case) as its hot key.
bool IsHotkey(const String& Text, const String& Hotkey);

// The link of a menu item to its action: the action's properties reach the
// item while the item's own value still equals the action's.
class TMenuActionLink : public TActionLink {
  VX_CLASS(TMenuActionLink, TActionLink)
 public:
  explicit TMenuActionLink(TObject* AClient);

  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsGroupIndexLinked() override;
  bool IsHelpContextLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  virtual bool IsAutoCheckLinked();

 protected:
  void AssignClient(TObject* AClient) override;
  void SetAutoCheck(bool Value) override;
  void SetCaption(const String& Value) override;
  void SetChecked(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetGroupIndex(Integer Value) override;
  void SetHelpContext(THelpContext Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(TImageIndex Value) override;
  void SetShortCut(TShortCut Value) override;
  void SetVisible(bool Value) override;

  TMenuItem* FClient = nullptr;

 private:
  TCustomAction* CustomAction() const;
};

// One entry of a menu: a command, a separator (caption "-") or, with
// sub-items, a sub-menu.
class TMenuItem : public TComponent {
  VX_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* AOwner);
  // Frees the sub-items and leaves the parent.
  ~TMenuItem() override;

  // Sub-items. Items raises EMenuError "Menu index out of range" for a bad index.
  TMenuItem* Items(Integer Index) const;
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TMenuItem* Parent() const { return FParent; }
  Integer IndexOf(const TMenuItem* Item) const;
  // The sub-item whose caption without hot keys equals ACaption's (case ignored).
  TMenuItem* Find(const String& ACaption) const;
  // The position in the parent (-1 without one); setting it moves the item
  // (clamped to the parent's range).
  Integer MenuIndex() const;
  void SetMenuIndex(Integer Value);

  // Index 0 .. Count; an item that has a parent raises "Menu inserted twice".
  void Insert(Integer Index, TMenuItem* Item);
  void Add(TMenuItem* Item) { Insert(Count(), Item); }
  void Add(const std::vector<TMenuItem*>& AItems);
  // Takes the sub-item out without freeing it.
  void Delete(Integer Index);
  // "Sub-menu is not in menu" for an item that is not a sub-item.
  void Remove(TMenuItem* Item);
  // Frees every sub-item.
  void Clear();

  bool IsLine() const { return FCaption == cLineCaption; }
  // The menu whose tree holds the item, or null.
  TMenu* GetParentMenu() const;
  // The number WM_COMMAND carries for the item.
  Word Command() const { return FCommand; }
  // A handle standing for the item's sub-menu, known to the menu functions below.
  HMENU Handle() const;

  // Runs the item's command: with AutoCheck it toggles Checked (a checked
  // radio item stays checked), then calls OnClick or executes the action.
  // Nothing when disabled.
  virtual void Click();
  // The sub-items a menu window shows: the visible ones, without the
  // separators that would lead, trail or follow another separator when the
  // menu reduces lines (AutoLineReduction).
  std::vector<TMenuItem*> ShownItems() const;

  // Lets the action update the item.
  void InitiateAction();
  // The same for every sub-item (before the sub-menu shows).
  void InitiateActions();

  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  TMenuActionLink* ActionLink() const { return FActionLink.get(); }

  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value);
  TMenuBreak Break() const { return FBreak; }
  void SetBreak(TMenuBreak Value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Byte GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Byte Value);
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext Value) { FHelpContext = Value; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }
  const TMenuDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(const TMenuDrawItemEvent& Value);
  const TMenuMeasureItemEvent& OnMeasureItem() const { return FOnMeasureItem; }
  void SetOnMeasureItem(const TMenuMeasureItemEvent& Value);

  // The bitmap is made on first use and owned by the item; a menu window
  // shows it in the gutter of an item that has no image of its list. The
  // sub-items take their images from SubMenuImages (of the nearest item
  // above them that has a list) instead of the menu's Images.
  TMenuAutoFlag AutoHotkeys() const { return FAutoHotkeys; }
  void SetAutoHotkeys(TMenuAutoFlag Value) { FAutoHotkeys = Value; }
  TMenuAutoFlag AutoLineReduction() const { return FAutoLineReduction; }
  void SetAutoLineReduction(TMenuAutoFlag Value) { FAutoLineReduction = Value; }
  TBitmap* Bitmap();
  bool HasBitmap() const { return FBitmap != nullptr; }
  void SetBitmap(TBitmap* Value);
  TCustomImageList* SubMenuImages() const { return FSubMenuImages; }
  void SetSubMenuImages(TCustomImageList* Value);
  const TAdvancedMenuDrawItemEvent& OnAdvancedDrawItem() const { return FOnAdvancedDrawItem; }
  void SetOnAdvancedDrawItem(const TAdvancedMenuDrawItemEvent& Value) { FOnAdvancedDrawItem = Value; }

  // Streaming: sub-items are written with their parent item and read back
  // into it.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  // The size an item takes in a popup menu and its painting there; owner
  // drawing (OnMeasureItem, OnAdvancedDrawItem, OnDrawItem) replaces them.
  virtual void MeasureItem(TCanvas* ACanvas, Integer& Width, Integer& Height);
  virtual void DrawItem(TCanvas* ACanvas, const TRect& ARect, bool Selected);
  // What a menu window calls for each item: OnAdvancedDrawItem when set,
  // else DrawItem (with odSelected of State). TopLevel is true for the
  // items of a menu bar.
  virtual void AdvancedDrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState State, bool TopLevel);
  // The images the item's own image comes from: SubMenuImages of the
  // nearest parent that has them, else the menu's Images (or null).
  TCustomImageList* GetImageList() const;

 protected:
  void SetParentComponent(TComponent* Value) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  // Called with the action's values when the action changes (and, with
  // CheckDefaults false, when it is assigned).
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  // The tree or a visible property changed: tells the menu.
  void MenuChanged(bool Rebuild);

  // Stored rules of the properties an action may supply.
  bool IsCaptionStored() const;
  bool IsCheckedStored() const;
  bool IsEnabledStored() const;
  bool IsHintStored() const;
  bool IsHelpContextStored() const;
  bool IsImageIndexStored() const;
  bool IsShortCutStored() const;
  bool IsVisibleStored() const;
  bool IsGroupIndexStored() const;
  bool IsAutoCheckStored() const;

 private:
  friend class TMenu;
  friend class TPublisher<TMenuItem>;
  void TurnSiblingsOff();
  void DoActionChange(TObject* Sender);
  void DrawDefault(TCanvas* ACanvas, const TRect& ARect, bool Selected);

  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item of a menu only
  Word FCommand = 0;
  std::unique_ptr<TMenuActionLink> FActionLink;
  bool FAutoCheck = false;
  TMenuBreak FBreak = mbNone;
  String FCaption;
  bool FChecked = false;
  bool FDefault = false;
  bool FEnabled = true;
  Byte FGroupIndex = 0;
  THelpContext FHelpContext = 0;
  String FHint;
  TImageIndex FImageIndex = -1;
  bool FRadioItem = false;
  TShortCut FShortCut = 0;
  bool FVisible = true;
  TNotifyEvent FOnClick;
  TMenuDrawItemEvent FOnDrawItem;
  TMenuMeasureItemEvent FOnMeasureItem;
  TMenuAutoFlag FAutoHotkeys = maParent;
  TMenuAutoFlag FAutoLineReduction = maParent;
  std::unique_ptr<TBitmap> FBitmap;
  TCustomImageList* FSubMenuImages = nullptr;
  TAdvancedMenuDrawItemEvent FOnAdvancedDrawItem;
};

// What menus have in common: the tree under Items, the images the items
// show, and the search for an item by command, handle or short cut.
class TMenu : public TComponent {
  VX_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root of the tree (owned by the menu; its caption is not shown).
  TMenuItem* Items() const { return FItems; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value);
  // Stored for the forms; hot keys are not assigned automatically here.
  TMenuAutoFlag AutoHotkeys() const { return FAutoHotkeys; }
  void SetAutoHotkeys(TMenuAutoFlag Value) { FAutoHotkeys = Value; }
  // maAutomatic: redundant separators are not shown (see ShownItems).
  TMenuAutoFlag AutoLineReduction() const { return FAutoLineReduction; }
  void SetAutoLineReduction(TMenuAutoFlag Value);
  HMENU Handle() const { return FItems->Handle(); }

  // Depth first; null when no item matches. fkShortCut looks only at
  // enabled, visible items under enabled, visible parents.
  TMenuItem* FindItem(NativeUInt Value, TFindItemKind Kind) const;
  // Clicks the item with the command number; false when the menu has none.
  bool DispatchCommand(Word ACommand);
  // Clicks the item that has the short cut made of Key and Shift (its
  // action updated first); false when none has it or it is disabled then.
  virtual bool IsShortCut(Word Key, TShiftState Shift);
  // The same for a key message: Shift and Ctrl from the key state, Alt from
  // the key data (the class library's IsShortCut(var TWMKey)).
  bool IsShortCut(TWMKey& Message);

  const TMenuChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TMenuChangeEvent& Value) { FOnChange = Value; }

  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

 protected:
  friend class TMenuItem;
  void SetChildOrder(TComponent* Child, Integer Order) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild);
  void ImageListChange(TObject* Sender);

 private:
  TMenuItem* FItems = nullptr;
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImageChangeLink;
  bool FOwnerDraw = false;
  TMenuAutoFlag FAutoHotkeys = maAutomatic;
  TMenuAutoFlag FAutoLineReduction = maAutomatic;
  TMenuChangeEvent FOnChange;
};

// The menu of a form. The form passes its key presses to IsShortCut.
class TMainMenu : public TMenu {
  VX_CLASS(TMainMenu, TMenu)
 public:
  explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

  bool AutoMerge() const { return FAutoMerge; }
  void SetAutoMerge(bool Value) { FAutoMerge = Value; }
  // The window of the form the menu belongs to (set by the form); a new
  // window's frame is recalculated so that it makes room for the band.
  HWND WindowHandle() const { return FWindowHandle; }
  void SetWindowHandle(HWND Value);

  // The menu band of the window, below its caption: SM_CYMENU high while
  // the menu has visible top items, else 0.
  Integer BarHeight() const;
  // The band in screen coordinates (empty without a window or items).
  TRect BarRect() const;
  // The band's top items: their rectangles in screen coordinates.
  std::vector<TRect> BarItemRects() const;
  // The shown top item under the screen point P, or -1.
  Integer BarItemAt(TPoint P) const;
  // Paints the band on a DC of the whole window (window coordinates).
  void PaintBar(HDC WindowDC) const;
  // Opens the shown top item Index: its sub-items as a popup below it
  // (Left/Right move to the neighbours), or a click for an item without
  // any. The chosen item's command is posted to the window.
  void TrackBar(Integer Index, bool SelectFirst);
  // SC_KEYMENU: Key 0 (F10) opens the first top item, else the top item
  // with that hot key. False when nothing fits.
  bool KeyMenu(Char Key);

 protected:
  void MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild) override;

 private:
  void FrameChanged() const;

  bool FAutoMerge = false;
  HWND FWindowHandle = nullptr;
  Integer FBarSelected = -1;
  bool FTracking = false;
};

// A menu shown at a point on demand, usually on a right click of the
// control whose PopupMenu it is.
class TPopupMenu : public TMenu {
  VX_CLASS(TPopupMenu, TMenu)
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext Value) { FHelpContext = Value; }
  TTrackButton TrackButton() const { return FTrackButton; }
  void SetTrackButton(TTrackButton Value) { FTrackButton = Value; }
  // The control the menu was opened for (cleared when it is freed).
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  // The screen point of the last Popup.
  TPoint PopupPoint() const { return FPopupPoint; }

  // Calls OnPopup, shows the menu with its corner (after Alignment) at the
  // screen point X, Y and returns when it is closed (then OnClose). The
  // chosen item's command is posted: its Click runs from the message loop.
  // A menu whose loop runs is not opened again.
  virtual void Popup(Integer X, Integer Y);
  // Closes a menu whose loop is running (from an event handler).
  void CloseMenu();
  // The menu window of the running loop (the top level of it), or null.
  HWND WindowHandle() const;

  const TNotifyEvent& OnPopup() const { return FOnPopup; }
  void SetOnPopup(const TNotifyEvent& Value) { FOnPopup = Value; }
  const TNotifyEvent& OnClose() const { return FOnClose; }
  void SetOnClose(const TNotifyEvent& Value) { FOnClose = Value; }

 protected:
  // Calls OnPopup.
  virtual void DoPopup(TObject* Sender);
  // Calls OnClose.
  virtual void DoClose();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Also repaints (or rebuilds) the open menu windows.
  void MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild) override;

 private:
  friend class TMenuLoop;
  TPopupAlignment FAlignment = paLeft;
  bool FAutoPopup = true;
  THelpContext FHelpContext = 0;
  TTrackButton FTrackButton = tbRightButton;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
  TMenuLoop* FLoop = nullptr;
  TNotifyEvent FOnPopup;
  TNotifyEvent FOnClose;
};

// The hidden window that hears the messages of every popup menu's loop
// (WM_INITMENUPOPUP, WM_MENUSELECT, WM_ENTERIDLE, WM_COMMAND) and passes
// the command of a chosen item to the menu that has it. A descendant may
// replace the global one for a while (SetPopupList).
class TPopupList : public TObject {
  VX_CLASS(TPopupList, TObject)
 public:
  TPopupList();
  ~TPopupList() override;
  TPopupList(const TPopupList&) = delete;
  TPopupList& operator=(const TPopupList&) = delete;

  HWND Window();
  void Add(TPopupMenu* Popup);
  void Remove(TPopupMenu* Popup);
  const std::vector<TPopupMenu*>& Menus() const { return FMenus; }

 protected:
  virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);

 private:
  static LRESULT StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  HWND FWindow = nullptr;
  std::vector<TPopupMenu*> FMenus;
};

// The popup list in use; made on first use. SetPopupList installs another
// (not owned; null goes back to the built-in one) and returns the previous.
TPopupList* PopupList();
TPopupList* SetPopupList(TPopupList* Value);

// Told the hint of the item highlighted in a popup menu (empty when none or
// when the menu closes): the application shows it as its hint.
using TMenuHintProc = std::function<void(const String& Hint)>;
void SetMenuHintProc(const TMenuHintProc& Value);

// The menu functions of Windows over the handles of menu items: the items
// counted are the shown ones (TMenuItem::ShownItems). -1 / 0 / null for a
// bad handle or position.
Integer GetMenuItemCount(HMENU Menu);
// The command number of the item at Pos; -1 (0xFFFFFFFF) for a sub-menu.
UINT GetMenuItemID(HMENU Menu, Integer Pos);
HMENU GetSubMenu(HMENU Menu, Integer Pos);
// The item that a handle stands for.
TMenuItem* FindMenuItemByHandle(HMENU Menu);
// The screen rectangle of the item at Pos of Menu while a menu window shows
// it (Wnd may be null); FALSE otherwise.
BOOL GetMenuItemRect(HWND Wnd, HMENU Menu, UINT Pos, TRect* R);

// Menu item flags of WM_MENUSELECT (high word of wParam).
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_MOUSESELECT = 0x8000;

// Building menus in code.
TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   const TNotifyEvent& AOnClick, THelpContext HelpContext, const String& AName);
TMenuItem* NewSubMenu(const String& ACaption, THelpContext HelpContext, const String& AName,
                      const std::vector<TMenuItem*>& AItems, bool AEnabled = true);
TMenuItem* NewLine();
TMainMenu* NewMenu(TComponent* Owner, const String& AName, const std::vector<TMenuItem*>& AItems);
TPopupMenu* NewPopupMenu(TComponent* Owner, const String& AName, TPopupAlignment Alignment, bool AutoPopup,
                         const std::vector<TMenuItem*>& AItems);

// The window class of popup-menu windows ("#32768", as in Windows).
inline constexpr const char* MenuWindowClass = "#32768";

}  // namespace vx
