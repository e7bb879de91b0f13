#pragma once
// The class library's Forms unit: scrolling containers, forms (modal and
// modeless, with closing, activation and the dialog keys), frames, data
// modules, the screen (forms, focus, cursors, monitors, fonts), the
// application (message loop, exceptions, hints, idle time) and the hint
// window.
//
// The single objects are reached through Screen() and Application(); both
// are made on first use. The unit installs the controls' application hooks
// (hint tracking, destroyed controls, focus changes, cursors) and the
// action hooks when the application is made.
//
// Forms are created in two steps in C++: the constructor makes the form
// (as the class library's CreateNew does) and AfterConstruction reads the
// form resource of a derived class and runs OnCreate (as the class
// library's Create does). TApplication::CreateForm and NewForm do both.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"

namespace vx {

class TCustomForm;
class TForm;
class TScreen;
class TApplication;
class THintWindow;
class TMonitor;
class TStrings;
class TBasicAction;
class TScrollingWinControl;
class TMainMenu;

// ---------------------------------------------------------------------------
// Enumerations and types

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
VX_ENUM_NAMES(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
VX_ENUM_NAMES(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon, 4>;
VX_SET_NAME(TBorderIcons)
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
VX_ENUM_NAMES(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
              poMainFormCenter, poOwnerFormCenter)
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
VX_ENUM_NAMES(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
VX_ENUM_NAMES(TWindowState, wsNormal, wsMinimized, wsMaximized)
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateItem, 8>;
enum TScrollBarKind { sbHorizontal, sbVertical };
VX_ENUM_NAMES(TScrollBarKind, sbHorizontal, sbVertical)
enum TMonitorDefaultTo { mdNearest, mdNull, mdPrimary };

// The answer of a modal form or dialog.
using TModalResult = Integer;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;
inline constexpr TModalResult mrHelp = 9;
inline constexpr TModalResult mrTryAgain = 10;
inline constexpr TModalResult mrContinue = 11;
inline constexpr TModalResult mrAll = 12;
inline constexpr TModalResult mrNoToAll = 13;
inline constexpr TModalResult mrYesToAll = 14;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TExceptionEvent = std::function<void(TObject* Sender, Exception* E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;
using TShowHintEvent = std::function<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;
using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;
using TShortCutEvent = std::function<void(TWMKey& Msg, bool& Handled)>;
using TMonitorDpiChangedEvent = std::function<void(TObject* Sender, Integer OldDPI, Integer NewDPI)>;

// A modal loop that has nothing left to wait for (the headless backend with
// an empty queue and no one to feed it) raises this instead of hanging.
VX_DECLARE_EXCEPTION(EMessageLoopStalled, EInvalidOperation)

// ---------------------------------------------------------------------------
// TControlScrollBar and TScrollingWinControl

// One scroll bar of a scrolling container: the range of the scrolled
// content and the position within it. The bar shows while the range is
// larger than the client extent; Position stays within 0..Range - extent.
class TControlScrollBar : public TPersistent {
  VX_CLASS(TControlScrollBar, TPersistent)
 public:
  TControlScrollBar(TScrollingWinControl* AControl, TScrollBarKind AKind);
  void Assign(TPersistent* Source) override;

  TScrollBarKind Kind() const { return FKind; }
  Integer Increment() const { return FIncrement; }
  void SetIncrement(Integer Value) { FIncrement = Value; }
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer Value) { FMargin = Value; }
  Integer Position() const { return FPosition; }
  // Scrolls the content (moves the children) to the new position.
  void SetPosition(Integer Value);
  Integer Range() const { return FRange; }
  void SetRange(Integer Value);
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value) { FTracking = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // The position while the bar is in use, else 0.
  Integer ScrollPos() const { return FVisible ? FPosition : 0; }
  bool IsScrollBarVisible();
  // The client extent along the bar.
  Integer ControlSize();

 private:
  friend class TScrollingWinControl;
  void CalcAutoRange();
  void Update();
  TScrollingWinControl* FControl;
  TScrollBarKind FKind;
  Integer FIncrement = 8;
  Integer FMargin = 0;
  Integer FPosition = 0;
  Integer FRange = 0;
  bool FTracking = false;
  bool FVisible = true;
};

// A windowed container whose content may be larger than its client area:
// with AutoScroll the ranges follow the children, and the scroll bars move them.
class TScrollingWinControl : public TWinControl {
  VX_CLASS(TScrollingWinControl, TWinControl)
 public:
  explicit TScrollingWinControl(TComponent* AOwner);
  ~TScrollingWinControl() override;

  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);
  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
  void SetHorzScrollBar(TControlScrollBar* Value) { FHorzScrollBar->Assign(Value); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
  void SetVertScrollBar(TControlScrollBar* Value) { FVertScrollBar->Assign(Value); }
  // Scrolls so that the control is inside the client area.
  void ScrollInView(TControl* AControl);
  // Moves every child by DeltaX, DeltaY.
  void ScrollBy(Integer DeltaX, Integer DeltaY);

 protected:
  friend class TControlScrollBar;
  friend class TCustomForm;
  virtual void AutoScrollInView(TControl* AControl);
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void CreateWnd() override;
  void Resize() override;
  void UpdateScrollBars();
  // Carries both bars' range, page and position to the window's scroll bars.
  void UpdateWindowScrollBars();
  void WMHScroll(TMessage& Message) override;
  void WMVScroll(TMessage& Message) override;

 private:
  std::unique_ptr<TControlScrollBar> FHorzScrollBar;
  std::unique_ptr<TControlScrollBar> FVertScrollBar;
  bool FAutoScroll = true;
  bool FUpdatingScrollBars = false;
  bool FUpdatingWindowBars = false;
};

// A scrolling container with a border, to place on forms.
class TScrollBox : public TScrollingWinControl {
  VX_CLASS(TScrollBox, TScrollingWinControl)
 public:
  explicit TScrollBox(TComponent* AOwner);
  // bsNone or bsSingle.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  TFormBorderStyle FBorderStyle = bsSingle;
};

// ---------------------------------------------------------------------------
// TCustomForm and TForm

// A top-level window that holds controls: shown modeless (Show) or modal
// (ShowModal, which runs its own message loop until ModalResult is set),
// closed through OnCloseQuery and OnClose, and the keeper of the focus of
// its controls (ActiveControl).
class TCustomForm : public TScrollingWinControl {
  VX_CLASS(TCustomForm, TScrollingWinControl)
 public:
  // The class library's CreateNew: a form without a form resource. Call
  // AfterConstruction (or make it with NewForm / Application's CreateForm)
  // to read the resource of a derived class and run OnCreate.
  explicit TCustomForm(TComponent* AOwner);
  TCustomForm(TComponent* AOwner, Integer Dummy);
  // Runs OnDestroy and leaves the screen.
  ~TCustomForm() override;

  // Reads the form resources of the classes between TForm and this form's
  // class (EResNotFound when a derived form class has none), then runs
  // OnCreate. Runs once; a form made with CreateNew reads no resource.
  virtual void AfterConstruction();

  TCustomForm* AsForm() override { return this; }
  bool KeyPreviewActive() const override { return FKeyPreview; }

  // Showing and closing.
  void Show();
  void Hide() { SetVisible(false); }
  // Shows the form modal: other forms are disabled, the loop handles
  // messages until ModalResult is not mrNone (Close sets mrCancel), then
  // the form is hidden and the result returned. Raises EInvalidOperation
  // "Cannot make a visible window modal" for a visible or disabled form,
  // and passes on what ends the loop (EMessageLoopStalled on the headless
  // backend) after undoing the modal state.
  virtual Integer ShowModal();
  // A modeless form: OnCloseQuery, then OnClose with caHide (the action
  // decides: hide, minimise, free later, or stay). A modal form: ModalResult
  // becomes mrCancel. Closing the main form ends the application.
  void Close();
  // OnCloseQuery; true when the form may close.
  virtual bool CloseQuery();
  // Frees the form once the messages in the queue are handled.
  void Release();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  TFormState FormState() const { return FFormState; }

  // Focus.
  bool Active() const { return FActive; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  // Raises EInvalidOperation "Cannot focus a disabled or invisible window"
  // for a control of another form, and (outside loading) for one that is
  // hidden or disabled or sits in a hidden or disabled parent.
  void SetActiveControl(TWinControl* Control);
  bool SetFocusedControl(TWinControl* Control) override;
  // Makes Control the active control, focusing it when the form is active.
  void FocusControl(TWinControl* Control) override;
  // Takes the focus from Control (and its children) to the form.
  void DefocusControl(TWinControl* Control, bool Removing) override;
  void SetFocus() override;
  bool CanFocus() override;

  // Appearance and placement.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool Value);
  Byte AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(Byte Value);
  bool TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(bool Value);
  TColor TransparentColorValue() const { return FTransparentColorValue; }
  void SetTransparentColorValue(TColor Value);
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  // The canvas of the client area (what OnPaint draws on).
  TCanvas* Canvas() const { return FCanvas.get(); }
  // The monitor the form is on (the nearest one).
  TMonitor* Monitor();
  // The form's main menu (not owned; cleared when it is freed). Its short
  // cuts work while the form's window exists.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  // Updates the actions of the form's action lists (what idle time does).
  void UpdateActions();

  // Actions offered to the form: the active control first, then the form
  // and its other controls.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

  // Events.
  const TNotifyEvent& OnCreate() const { return FOnCreate; }
  void SetOnCreate(TNotifyEvent Value) { FOnCreate = std::move(Value); }
  const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
  void SetOnDestroy(TNotifyEvent Value) { FOnDestroy = std::move(Value); }
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(TNotifyEvent Value) { FOnHide = std::move(Value); }
  const TNotifyEvent& OnActivate() const { return FOnActivate; }
  void SetOnActivate(TNotifyEvent Value) { FOnActivate = std::move(Value); }
  const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
  void SetOnDeactivate(TNotifyEvent Value) { FOnDeactivate = std::move(Value); }
  const TNotifyEvent& OnPaint() const { return FOnPaint; }
  void SetOnPaint(TNotifyEvent Value) { FOnPaint = std::move(Value); }
  const TCloseEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TCloseEvent Value) { FOnClose = std::move(Value); }
  const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
  void SetOnCloseQuery(TCloseQueryEvent Value) { FOnCloseQuery = std::move(Value); }
  const TShortCutEvent& OnShortCut() const { return FOnShortCut; }
  void SetOnShortCut(TShortCutEvent Value) { FOnShortCut = std::move(Value); }
  // The form's window came onto a monitor of another resolution: before
  // and after a Scaled form scales to it.
  const TMonitorDpiChangedEvent& OnBeforeMonitorDpiChanged() const { return FOnBeforeMonitorDpiChanged; }
  void SetOnBeforeMonitorDpiChanged(TMonitorDpiChangedEvent Value) { FOnBeforeMonitorDpiChanged = std::move(Value); }
  const TMonitorDpiChangedEvent& OnAfterMonitorDpiChanged() const { return FOnAfterMonitorDpiChanged; }
  void SetOnAfterMonitorDpiChanged(TMonitorDpiChangedEvent Value) { FOnAfterMonitorDpiChanged = std::move(Value); }

  // Streaming: the components without a parent, then the controls.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  // A key the form uses as a short cut: OnShortCut, then the main menu,
  // then the form's action lists.
  virtual bool IsShortCut(TWMKey& Message);

 protected:
  friend class TScreen;
  friend class TApplication;
  friend class TPublisher<TCustomForm>;

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Loaded() override;
  void BeforeDestruction() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Dispatch(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  void Resize() override;

  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  virtual void Paint();
  // Ends the modal loop unless OnCloseQuery/OnClose refuse.
  void CloseModal();

  virtual void CMActivate(TMessage& Message);
  virtual void CMDeactivate(TMessage& Message);
  void CMDialogKey(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  virtual void WMActivate(TMessage& Message);
  virtual void WMClose(TMessage& Message);
  void WMSize(TMessage& Message) override;
  // A Scaled form scales itself and its controls to the new resolution and
  // takes the suggested rectangle.
  virtual void WMDpiChanged(TMessage& Message);
  virtual void DoBeforeMonitorDpiChanged(Integer OldDPI, Integer NewDPI);
  virtual void DoAfterMonitorDpiChanged(Integer OldDPI, Integer NewDPI);

 private:
  void InitializeNewForm();
  void SetActive(bool Value);
  void SetWindowFocus();
  void MoveToPosition();
  // The resolution of the monitor the form will appear on.
  Integer PlacementPPI();
  void ApplyLayered();
  void ApplyStayOnTop();
  DWORD BorderStyleFlags(DWORD& ExStyle) const;
  bool InFormState(TFormStateItem Item) const { return FFormState.Contains(Item); }

  TWinControl* FActiveControl = nullptr;
  TMainMenu* FMenu = nullptr;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDefaultPosOnly;
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  TModalResult FModalResult = mrNone;
  TFormState FFormState;
  std::unique_ptr<TControlCanvas> FCanvas;
  Integer FPixelsPerInch = 96;
  TColor FTransparentColorValue = 0;
  Byte FAlphaBlendValue = 255;
  bool FActive = false;
  bool FKeyPreview = false;
  bool FAlphaBlend = false;
  bool FTransparentColor = false;
  bool FScaled = true;
  bool FCreateNew = false;
  bool FConstructed = false;
  bool FReleased = false;
  TNotifyEvent FOnCreate, FOnDestroy, FOnShow, FOnHide, FOnActivate, FOnDeactivate, FOnPaint;
  TCloseEvent FOnClose;
  TCloseQueryEvent FOnCloseQuery;
  TShortCutEvent FOnShortCut;
  TMonitorDpiChangedEvent FOnBeforeMonitorDpiChanged, FOnAfterMonitorDpiChanged;

  // ---- client area of a form without a window ----
 protected:
  // Before the window exists: the bounds less the frame that the border
  // style and the menu will give it, so that a client size read from a
  // form resource is the client size the window gets.
  TRect GetClientRect() override;
};

// The form to derive application forms from; publishes the properties.
class TForm : public TCustomForm {
  VX_CLASS(TForm, TCustomForm)
 public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
  TForm(TComponent* AOwner, Integer Dummy) : TCustomForm(AOwner, Dummy) {}
};

// Makes a form of class T with its resource and OnCreate (the class
// library's T.Create(Owner)).
template <class T>
T* NewForm(TComponent* AOwner) {
  T* Form = new T(AOwner);
  try {
    Form->AfterConstruction();
  } catch (...) {
    delete Form;
    throw;
  }
  return Form;
}

// ---------------------------------------------------------------------------
// TFrame and TDataModule

// A reusable group of controls, designed like a form and placed on forms.
class TCustomFrame : public TScrollingWinControl {
  VX_CLASS(TCustomFrame, TScrollingWinControl)
 public:
  explicit TCustomFrame(TComponent* AOwner);
  // Reads the frame resources of a derived class (EResNotFound when none).
  virtual void AfterConstruction();
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void SetParent(TWinControl* AParent) override;

 private:
  bool FConstructed = false;
};

class TFrame : public TCustomFrame {
  VX_CLASS(TFrame, TCustomFrame)
 public:
  explicit TFrame(TComponent* AOwner) : TCustomFrame(AOwner) {}
};

// A container of non-visual components (data sets, image lists), listed by the screen.
class TDataModule : public TComponent {
  VX_CLASS(TDataModule, TComponent)
 public:
  // The class library's CreateNew; AfterConstruction reads the resource.
  explicit TDataModule(TComponent* AOwner);
  TDataModule(TComponent* AOwner, Integer Dummy);
  ~TDataModule() override;
  virtual void AfterConstruction();
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  const TNotifyEvent& OnCreate() const { return FOnCreate; }
  void SetOnCreate(TNotifyEvent Value) { FOnCreate = std::move(Value); }
  const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
  void SetOnDestroy(TNotifyEvent Value) { FOnDestroy = std::move(Value); }

 protected:
  // Runs OnDestroy while the data module is still whole.
  void BeforeDestruction() override;
  virtual void DoCreate();
  virtual void DoDestroy();

 private:
  bool FCreateNew = false;
  bool FConstructed = false;
  TNotifyEvent FOnCreate, FOnDestroy;
};

// ---------------------------------------------------------------------------
// TMonitor and TScreen

// One monitor of the desktop.
class TMonitor : public TObject {
  VX_CLASS(TMonitor, TObject)
 public:
  TMonitor(HMONITOR AHandle, Integer AMonitorNum) : FHandle(AHandle), FMonitorNum(AMonitorNum) {}
  HMONITOR Handle() const { return FHandle; }
  Integer MonitorNum() const { return FMonitorNum; }
  TRect BoundsRect() const;
  TRect WorkareaRect() const;
  Integer Left() const { return BoundsRect().Left; }
  Integer Top() const { return BoundsRect().Top; }
  Integer Width() const { return BoundsRect().Width(); }
  Integer Height() const { return BoundsRect().Height(); }
  bool Primary() const;
  Integer PixelsPerInch() const;

 private:
  HMONITOR FHandle;
  Integer FMonitorNum;
};

// The desktop as the application sees it: its forms and data modules, the
// active form and control, the cursor table, monitors and fonts.
class TScreen : public TComponent {
  VX_CLASS(TScreen, TComponent)
 public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  // Forms (TForm and descendants) and all custom forms, the active one first.
  Integer FormCount() const { return static_cast<Integer>(FForms.size()); }
  TForm* Forms(Integer Index) const;
  Integer CustomFormCount() const { return static_cast<Integer>(FCustomForms.size()); }
  TCustomForm* CustomForms(Integer Index) const;
  Integer DataModuleCount() const { return static_cast<Integer>(FDataModules.size()); }
  TDataModule* DataModules(Integer Index) const;

  TForm* ActiveForm() const { return FActiveForm; }
  TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  TCustomForm* FocusedForm() const { return FFocusedForm; }

  // The cursor shown everywhere (crDefault: each control's own).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // The cursor table: the predefined cursors (crArrow … crHandPoint) and
  // the ones an application adds. An index without a cursor answers the
  // default cursor (index crDefault), which is how free slots are found.
  // Setting a handle of nullptr frees the slot (for crDefault: back to the arrow).
  HCURSOR Cursors(Integer Index) const;
  void SetCursors(Integer Index, HCURSOR Handle);
  HCURSOR DefaultCursor() const { return FDefaultCursor; }

  Integer PixelsPerInch() const;
  Integer Width() const;
  Integer Height() const;
  TRect DesktopRect() const;
  TRect WorkAreaRect() const;
  Integer WorkAreaLeft() const { return WorkAreaRect().Left; }
  Integer WorkAreaTop() const { return WorkAreaRect().Top; }
  Integer WorkAreaWidth() const { return WorkAreaRect().Width(); }
  Integer WorkAreaHeight() const { return WorkAreaRect().Height(); }

  Integer MonitorCount() const;
  TMonitor* Monitors(Integer Index) const;
  TMonitor* PrimaryMonitor() const;
  TMonitor* MonitorFromPoint(const TPoint& Point, TMonitorDefaultTo Default = mdNearest) const;
  TMonitor* MonitorFromRect(const TRect& Rect, TMonitorDefaultTo Default = mdNearest) const;
  TMonitor* MonitorFromWindow(HWND Handle, TMonitorDefaultTo Default = mdNearest) const;

  // The font families, sorted.
  TStrings* Fonts();
  TFont* HintFont() const { return FHintFont.get(); }
  void SetHintFont(TFont* Value) { FHintFont->Assign(Value); }
  TFont* MenuFont() const { return FMenuFont.get(); }
  void SetMenuFont(TFont* Value) { FMenuFont->Assign(Value); }
  TFont* IconFont() const { return FIconFont.get(); }
  TFont* MessageFont() const { return FMessageFont.get(); }
  TFont* CaptionFont() const { return FCaptionFont.get(); }
  // Reads the system fonts again (after a setting change).
  void ResetFonts();

  // The system's default input method (empty: none) and default keyboard
  // layout (the active one when the screen was made). Controls that leave
  // the focus put them back; a program or a test may set them.
  const String& DefaultIme() const { return FDefaultIme; }
  void SetDefaultIme(const String& Value) { FDefaultIme = Value; }
  HKL DefaultKbLayout() const { return FDefaultKbLayout; }
  void SetDefaultKbLayout(HKL Value) { FDefaultKbLayout = Value; }

  // Fires OnActiveFormChange / OnActiveControlChange for what changed since the last call.
  void UpdateLastActive();
  // Drops every reference to a control that goes away.
  void ControlDestroyed(TControl* Control);

  const TNotifyEvent& OnActiveControlChange() const { return FOnActiveControlChange; }
  void SetOnActiveControlChange(TNotifyEvent Value) { FOnActiveControlChange = std::move(Value); }
  const TNotifyEvent& OnActiveFormChange() const { return FOnActiveFormChange; }
  void SetOnActiveFormChange(TNotifyEvent Value) { FOnActiveFormChange = std::move(Value); }

 private:
  friend class TCustomForm;
  friend class TDataModule;
  friend class TApplication;
  void AddForm(TCustomForm* AForm);
  void RemoveForm(TCustomForm* AForm);
  void AddDataModule(TDataModule* DataModule);
  void RemoveDataModule(TDataModule* DataModule);
  // The form took the focus: it goes to the front of the lists.
  void SetActive(TCustomForm* AForm, TWinControl* Control);
  void InitCursors();
  void EnsureMonitors() const;

  String FDefaultIme;
  HKL FDefaultKbLayout = nullptr;
  std::vector<TForm*> FForms;
  std::vector<TCustomForm*> FCustomForms;
  std::vector<TDataModule*> FDataModules;
  std::vector<TCustomForm*> FSaveFocusedList;
  TForm* FActiveForm = nullptr;
  TCustomForm* FActiveCustomForm = nullptr;
  TWinControl* FActiveControl = nullptr;
  TCustomForm* FFocusedForm = nullptr;
  TCustomForm* FLastActiveCustomForm = nullptr;
  TWinControl* FLastActiveControl = nullptr;
  TCursor FCursor = 0;
  Integer FCursorCount = 0;
  HCURSOR FDefaultCursor = nullptr;
  std::vector<std::pair<Integer, HCURSOR>> FCursorList;
  mutable std::vector<std::unique_ptr<TMonitor>> FMonitors;
  std::unique_ptr<TStrings> FFonts;
  std::unique_ptr<TFont> FHintFont, FMenuFont, FIconFont, FMessageFont, FCaptionFont;
  TNotifyEvent FOnActiveControlChange, FOnActiveFormChange;
};

// ---------------------------------------------------------------------------
// THintWindow

// The small window that shows a hint: CalcHintRect measures the text,
// ActivateHint shows it at a screen rectangle without taking the focus.
class THintWindow : public TCustomControl {
  VX_CLASS(THintWindow, TCustomControl)
 public:
  explicit THintWindow(TComponent* AOwner);

  // Shows the window with Hint at Rect (screen coordinates), kept on the
  // monitor of the rectangle.
  virtual void ActivateHint(TRect Rect, const String& AHint);
  // The same with the hint's data (the base ignores it).
  virtual void ActivateHintData(TRect Rect, const String& AHint, void* AData);
  // The rectangle (at 0, 0) the hint needs, word-wrapped at MaxWidth.
  virtual TRect CalcHintRect(Integer MaxWidth, const String& AHint, void* AData);
  // Whether a message ends the hint (keys, clicks, leaving the application).
  virtual bool IsHintMsg(const MSG& Msg);
  void ReleaseHandle();
  bool Active() const { return FActive; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Dispatch(TMessage& Message) override;

 private:
  bool FActive = false;
};

// ---------------------------------------------------------------------------
// TApplication

// The running program: its message loop, its main form, exception
// reporting, idle processing, hints and action handling.
class TApplication : public TComponent {
  VX_CLASS(TApplication, TComponent)
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  void Initialize();
  // Makes a form (or any component) of InstanceClass owned by the
  // application and stores it in Reference before its OnCreate runs; the
  // first form made becomes the main form.
  void CreateForm(TClass InstanceClass, TComponent** Reference);
  template <class T>
  void CreateForm(T*& Reference) {
    TComponent* C = nullptr;
    Reference = nullptr;
    CreateFormInstance(T::StaticClass(), &C, [&Reference](TComponent* Made) { Reference = static_cast<T*>(Made); });
  }
  // Shows the main form and handles messages until Terminate (or the main
  // form closes). Exceptions go to HandleException.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles every message waiting in the queue, then returns.
  void ProcessMessages();
  // Handles one message; when there is none, runs the idle processing and
  // waits for one. On the headless backend with nothing to wait for it
  // raises EMessageLoopStalled.
  void HandleMessage();
  // Reports the exception being handled (call it inside a catch block):
  // OnException when assigned, else ShowException; EAbort is silent.
  void HandleException(TObject* Sender);
  // Shows the message of E (MessageBox with the title).
  void ShowException(Exception* E);
  // A message box (the window layer's MessageBox, owned by the main form): the ID of the answer.
  Integer MessageBox(const String& Text, const String& Caption, UINT Flags = 0);

  // The main form and the application's window.
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* Value);
  bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
  void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }
  HWND Handle() const { return FHandle; }
  bool Active() const { return FActive; }
  String Title() const;
  void SetTitle(const String& Value) { FTitle = Value; }
  String ExeName() const;
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool Value) { FShowMainForm = Value; }

  // Modal state (ShowModal calls these).
  void ModalStarted();
  void ModalFinished();
  Integer ModalLevel() const { return FModalLevel; }

  // Hints.
  String Hint() const { return FHint; }
  void SetHint(const String& Value);
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value);
  Integer HintPause() const { return FHintPause; }
  void SetHintPause(Integer Value) { FHintPause = Value; }
  Integer HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(Integer Value) { FHintShortPause = Value; }
  Integer HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(Integer Value) { FHintHidePause = Value; }
  bool HintShortCuts() const { return FHintShortCuts; }
  void SetHintShortCuts(bool Value) { FHintShortCuts = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  // Shows the hint of the control under CursorPos (screen coordinates) now.
  void ActivateHint(const TPoint& CursorPos);
  // Hides the hint and forgets the control.
  void CancelHint();
  void HideHint();
  // The hint window shown now (nullptr when none).
  THintWindow* HintWindow() const { return FHintWindow; }
  TControl* HintControl() const { return FHintControl; }
  // What every control's mouse message tells the hint machinery.
  void HintMouseMessage(TControl* Control, TMessage& Message);
  // Drops every reference to a control that goes away.
  void ControlDestroyed(TControl* Control);

  // Actions: OnActionExecute / OnActionUpdate.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  // The application's shortcuts (the active form's first).
  bool IsShortCut(TWMKey& Message);

  // Events.
  const TExceptionEvent& OnException() const { return FOnException; }
  void SetOnException(TExceptionEvent Value) { FOnException = std::move(Value); }
  const TIdleEvent& OnIdle() const { return FOnIdle; }
  void SetOnIdle(TIdleEvent Value) { FOnIdle = std::move(Value); }
  const TMessageEvent& OnMessage() const { return FOnMessage; }
  void SetOnMessage(TMessageEvent Value) { FOnMessage = std::move(Value); }
  const TNotifyEvent& OnHint() const { return FOnHint; }
  void SetOnHint(TNotifyEvent Value) { FOnHint = std::move(Value); }
  const TShowHintEvent& OnShowHint() const { return FOnShowHint; }
  void SetOnShowHint(TShowHintEvent Value) { FOnShowHint = std::move(Value); }
  const TNotifyEvent& OnActivate() const { return FOnActivate; }
  void SetOnActivate(TNotifyEvent Value) { FOnActivate = std::move(Value); }
  const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
  void SetOnDeactivate(TNotifyEvent Value) { FOnDeactivate = std::move(Value); }
  const TNotifyEvent& OnModalBegin() const { return FOnModalBegin; }
  void SetOnModalBegin(TNotifyEvent Value) { FOnModalBegin = std::move(Value); }
  const TNotifyEvent& OnModalEnd() const { return FOnModalEnd; }
  void SetOnModalEnd(TNotifyEvent Value) { FOnModalEnd = std::move(Value); }
  const TActionEvent& OnActionExecute() const { return FOnActionExecute; }
  void SetOnActionExecute(TActionEvent Value) { FOnActionExecute = std::move(Value); }
  const TActionEvent& OnActionUpdate() const { return FOnActionUpdate; }
  void SetOnActionUpdate(TActionEvent Value) { FOnActionUpdate = std::move(Value); }
  const TShortCutEvent& OnShortCut() const { return FOnShortCut; }
  void SetOnShortCut(TShortCutEvent Value) { FOnShortCut = std::move(Value); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void Idle(const MSG& Msg);

 private:
  friend class TCustomForm;
  friend class TScreen;
  void CreateFormInstance(TClass InstanceClass, TComponent** Reference,
                          const std::function<void(TComponent*)>& Store);
  bool ProcessMessage(MSG& Msg);
  bool IsHintMsg(MSG& Msg);
  void WndProc(TMessage& Message);
  void SetActive(bool Value);
  void StartHintTimer(Integer Value, Integer TimerMode);
  void StopHintTimer();
  void HintTimerExpired();
  // True when nothing is waiting and nothing will come (the headless backend).
  bool WaitForMessage();

  HWND FHandle = nullptr;
  TForm* FMainForm = nullptr;
  String FTitle;
  String FHint;
  TColor FHintColor = clInfoBk;
  Integer FHintPause = 500;
  Integer FHintShortPause = 50;
  Integer FHintHidePause = 2500;
  bool FHintShortCuts = true;
  bool FShowHint = true;
  bool FHintActive = false;
  Integer FHintTimerMode = 0;
  bool FHintTimerRunning = false;
  TControl* FHintControl = nullptr;
  TRect FHintCursorRect;
  THintWindow* FHintWindow = nullptr;
  bool FTerminated = false;
  bool FActive = false;
  bool FRunning = false;
  bool FShowMainForm = true;
  bool FMainFormOnTaskBar = true;
  Integer FModalLevel = 0;
  TExceptionEvent FOnException;
  TIdleEvent FOnIdle;
  TMessageEvent FOnMessage;
  TNotifyEvent FOnHint, FOnActivate, FOnDeactivate, FOnModalBegin, FOnModalEnd;
  TShowHintEvent FOnShowHint;
  TActionEvent FOnActionExecute, FOnActionUpdate;
  TShortCutEvent FOnShortCut;
};

// The hint window class the application makes hints with (THintWindow by default).
TClass HintWindowClass();
void SetHintWindowClass(TClass Value);

// The single objects, made on first use. Setting one frees none.
TScreen* Screen();
void SetScreen(TScreen* Value);
TApplication* Application();
void SetApplication(TApplication* Value);

// The first line of a hint ("short|long" gives "short") and the rest.
String GetShortHint(const String& Hint);
String GetLongHint(const String& Hint);

// Disables every visible, enabled top-level form of the thread but ActiveWindow,
// and gives back what EnableTaskWindows re-enables.
std::vector<HWND> DisableTaskWindows(HWND ActiveWindow);
void EnableTaskWindows(const std::vector<HWND>& WindowList);

}  // namespace vx
