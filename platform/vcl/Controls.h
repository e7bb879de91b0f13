#pragma once
// The class library's controls: TControl (anything that sits on a parent
// and takes mouse input), TGraphicControl (a control without a window that
// its parent paints), TWinControl (a control with a window: focus, keys,
// children) and TCustomControl (a windowed control with a canvas), with the
// alignment, constraints, margins, drag and drop, mouse capture and the
// control messages (CM_*) that tie them together.
//
// Messages: every message reaches a control through Perform (or its window
// procedure) → WindowProc → WndProc → Dispatch, which calls the handler of
// the message (the virtual CM*/WM*/CN* methods below) or DefaultHandler.
// A derived class overrides WndProc to see everything, a handler to change
// one message, or Dispatch to handle a message of its own; it calls the
// inherited one for the rest.
//
// Hooks for higher units (Controls includes neither Forms nor Menus):
// - Forms: a form overrides TWinControl::AsForm() to return itself, and
//   SetFocusedControl(Control) to keep its ActiveControl; it calls the
//   inherited SetFocusedControl, which sends CM_EXIT up from the control
//   that had the focus and CM_ENTER down to the new one, then CM_FOCUSCHANGED
//   to the root. Any root container without a form does the same itself.
//   CM_DIALOGKEY goes to the root container of the focused control; the
//   inherited TWinControl::CMDialogKey of a root moves the focus on Tab and
//   the arrow keys (SelectNext) and then broadcasts the key to the children.
// - Application: SetControlApplicationHooks installs what the application
//   and screen want to hear (mouse messages for hints, destroyed controls,
//   focus changes, cursor lookup).
// - Menus: SetPopupMenuHooks installs how a TPopupMenu is shown and how
//   it is seen as a component (for free notification).

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Messages.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TControl;
class TWinControl;
class TGraphicControl;
class TCustomControl;
class TDragObject;
class TPopupMenu;
class TCustomForm;
class TCustomImageList;

// ---------------------------------------------------------------------------
// Enumerations and sets

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
VX_ENUM_NAMES(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
using TAlignSet = TSet<TAlign, 8>;

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
VX_ENUM_NAMES(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind, 4>;
VX_SET_NAME(TAnchors)
// [akLeft, akTop], the anchors every control starts with.
TAnchors AnchorAlign(TAlign Align);
inline TAnchors DefaultAnchors() { return TAnchors{akLeft, akTop}; }

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
VX_ENUM_NAMES(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)

enum TMouseButton { mbLeft, mbRight, mbMiddle };
VX_ENUM_NAMES(TMouseButton, mbLeft, mbRight, mbMiddle)

// TShiftState is in platform/rtl/Events.h.
// The shift state of a key message's key data (Alt from bit 29) and the
// keyboard state (Shift, Ctrl).
TShiftState KeyDataToShiftState(LongInt KeyData);
// The shift state of a mouse message's key flags (MK_*), with Alt from the keyboard.
TShiftState KeysToShiftState(WPARAM Keys);
// The shift state of the keyboard now (GetKeyState).
TShiftState GetShiftState();

enum TControlStyleItem {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
  csNeedsBorderPaint,
  csParentBackground,
  csPannable,
  csAlignWithMargins,
  csGestures,
  csPaintBlackOpaqueOnGlass,
  csOverrideStylePaint
};
using TControlStyle = TSet<TControlStyleItem, 32>;

enum TControlStateItem {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking,
  csDesignerHide,
  csPanning,
  csRecreating,
  csAligning,
  csGlassPaint,
  csPrintClient
};
using TControlState = TSet<TControlStateItem, 32>;

enum TDragMode { dmManual, dmAutomatic };
VX_ENUM_NAMES(TDragMode, dmManual, dmAutomatic)
enum TDragKind { dkDrag, dkDock };
VX_ENUM_NAMES(TDragKind, dkDrag, dkDock)
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// The CM_DRAG requests (wParam).
enum TDragMessage { dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop, dmDragCancel, dmFindTarget };

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
VX_ENUM_NAMES(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
VX_ENUM_NAMES(TBevelEdge, beLeft, beTop, beRight, beBottom)
using TBevelEdges = TSet<TBevelEdge, 4>;
VX_SET_NAME(TBevelEdges)
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
VX_ENUM_NAMES(TBevelKind, bkNone, bkTile, bkSoft, bkFlat)
// The parts a custom visual style would paint; kept (and streamed) although
// the themes service has no custom styles, so every control paints classic.
enum TStyleElement { seFont, seClient, seBorder };
VX_ENUM_NAMES(TStyleElement, seFont, seClient, seBorder)
using TStyleElements = TSet<TStyleElement, 4>;
VX_SET_NAME(TStyleElements)
// Input method editor modes of a windowed control (no IME on this platform:
// the values are kept for streaming and for code that sets them).
enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
                imChinese, imSHanguel, imHanguel };
VX_ENUM_NAMES(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
              imChinese, imSHanguel, imHanguel)
using TImeName = String;
using TBevelWidth = Integer;
using TBorderWidth = Integer;
using TTabOrder = Integer;
using TCaption = String;
using TImeName = String;

// The largest width or height a control has, and the farthest its left or
// top edge lies from its parent's (either way): X11 keeps window
// coordinates in 16 bits, and sums of a few of these stay in an Integer. A
// form stream that sets a bound, bevel or border beyond is ignored.
inline constexpr Integer MaxControlExtent = 32767;
constexpr Integer ControlExtentInRange(Integer Value, Integer Min) {
  return Value < Min ? Min : Value > MaxControlExtent ? MaxControlExtent : Value;
}

// What ChangeScale scales.
enum TScalingFlag { sfLeft, sfTop, sfWidth, sfHeight, sfFont, sfDesignSize };
using TScalingFlags = TSet<TScalingFlag, 8>;

// ---------------------------------------------------------------------------
// Events

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
// A gesture as the system reports it (no gesture engine here: the values
// come from code that calls DoGesture).
using TGestureID = Integer;
struct TGestureEventInfo {
  TGestureID GestureID = 0;
  TPoint Location{};
  Double Angle = 0;
  Integer Distance = 0;
  TSmallPoint InertiaVector{};
  TSmallPoint TapLocation{};
};
using TGestureEvent = std::function<void(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled)>;
enum TTouchProperty { tpInteractiveGestures, tpInteractiveGestureOptions, tpParentTabletOptions, tpTabletOptions };
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TCanResizeEvent = std::function<void(TObject* Sender, Integer& NewWidth, Integer& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent = std::function<void(TObject* Sender, Integer& MinWidth, Integer& MinHeight,
                                                   Integer& MaxWidth, Integer& MaxHeight)>;
using TAlignPositionEvent = std::function<void(TWinControl* Sender, TControl* Control, Integer& NewLeft,
                                               Integer& NewTop, Integer& NewWidth, Integer& NewHeight,
                                               TRect& AlignRect)>;
// A control's window method (TControl::WindowProc).
using TWndMethod = std::function<void(TMessage& Message)>;

// ---------------------------------------------------------------------------
// Message records: typed views of a TMessage, read with From and written
// back (results) by the handler into the TMessage itself.

struct TWMNoParams {
  UINT Msg = 0;
  LRESULT Result = 0;
};
using TCMEnter = TWMNoParams;
using TCMExit = TWMNoParams;
using TCMDialogKey = TWMKey;
using TCMDialogChar = TWMKey;
using TCMWantSpecialKey = TWMKey;
using TWMGetDlgCode = TWMNoParams;
using TCMDesignHitTest = TWMMouse;

// CM_CHILDKEY: the key in wParam, the control that got it in lParam.
struct TCMChildKey {
  UINT Msg = 0;
  Word CharCode = 0;
  TWinControl* Sender = nullptr;
  LRESULT Result = 0;
  static TCMChildKey From(const TMessage& M) {
    return {M.Msg, static_cast<Word>(M.WParam), reinterpret_cast<TWinControl*>(M.LParam), M.Result};
  }
};

// CM_MOUSEWHEEL: the shift state (TShiftState bits) in the low word of
// wParam, the delta in its high word, the screen point in lParam.
struct TCMMouseWheel {
  UINT Msg = 0;
  TShiftState ShiftState;
  SmallInt WheelDelta = 0;
  TPoint Pos;
  LRESULT Result = 0;
  static TCMMouseWheel From(const TMessage& M) {
    TCMMouseWheel R;
    R.Msg = M.Msg;
    R.ShiftState = TShiftState::FromBits(M.WParamLo());
    R.WheelDelta = static_cast<SmallInt>(M.WParamHi());
    R.Pos = LParamToPoint(M.LParam);
    R.Result = M.Result;
    return R;
  }
};

// CM_CANCELMODE / CM_FOCUSCHANGED / CM_MOUSEENTER / CM_MOUSELEAVE carry a
// control in lParam.
inline TControl* MessageControl(const TMessage& M) { return reinterpret_cast<TControl*>(M.LParam); }

// What CM_HINTSHOW hands the control under the mouse (lParam points at it):
// the control may change the text, the place and the timing of its hint.
struct THintInfo {
  TControl* HintControl = nullptr;
  TClass HintWindowClass = nullptr;
  TPoint HintPos;  // screen coordinates
  Integer HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;  // client coordinates of HintControl
  TPoint CursorPos;  // client coordinates of HintControl
  Integer ReshowTimeout = 0;
  Integer HideTimeout = 0;
  String HintStr;
  void* HintData = nullptr;
};
struct TCMHintShow {
  UINT Msg = 0;
  THintInfo* HintInfo = nullptr;
  LRESULT Result = 0;
  static TCMHintShow From(const TMessage& M) { return {M.Msg, reinterpret_cast<THintInfo*>(M.LParam), M.Result}; }
};
// CM_HINTSHOWPAUSE: wParam whether a hint was showing, lParam points at the pause (ms).
struct TCMHintShowPause {
  UINT Msg = 0;
  bool WasShowing = false;
  Integer* Pause = nullptr;
  LRESULT Result = 0;
  static TCMHintShowPause From(const TMessage& M) {
    return {M.Msg, M.WParam != 0, reinterpret_cast<Integer*>(M.LParam), M.Result};
  }
};

// CM_DRAG: the request in wParam, lParam points at this record.
struct TDragRec {
  TPoint Pos;  // screen coordinates
  TDragObject* Source = nullptr;
  void* Target = nullptr;  // the control asked (dmFindTarget answers with the control)
  bool Docking = false;
};
struct TCMDrag {
  UINT Msg = 0;
  TDragMessage DragMessage = dmDragEnter;
  TDragRec* DragRec = nullptr;
  LRESULT Result = 0;
  static TCMDrag From(const TMessage& M) {
    return {M.Msg, static_cast<TDragMessage>(M.WParam), reinterpret_cast<TDragRec*>(M.LParam), M.Result};
  }
};

// CM_CONTROLCHANGE / CM_CONTROLLISTCHANGE: the control in wParam, inserting in lParam.
struct TCMControlChange {
  UINT Msg = 0;
  TControl* Control = nullptr;
  bool Inserting = false;
  LRESULT Result = 0;
  static TCMControlChange From(const TMessage& M) {
    return {M.Msg, reinterpret_cast<TControl*>(M.WParam), M.LParam != 0, M.Result};
  }
};

// CM_CHANGED: wParam a value, lParam the control that changed.
struct TCMChanged {
  UINT Msg = 0;
  WPARAM Unused = 0;
  TControl* Child = nullptr;
  LRESULT Result = 0;
  static TCMChanged From(const TMessage& M) { return {M.Msg, M.WParam, reinterpret_cast<TControl*>(M.LParam), M.Result}; }
};

// Builds a message and sends it to a control's WindowProc; the result.
LRESULT SendControlMessage(TControl* Control, UINT Msg, WPARAM WParam, LPARAM LParam);

// ---------------------------------------------------------------------------
// Margins and constraints

// The space an aligned control keeps around itself (AlignWithMargins), or
// the space a container keeps inside its client area (TPadding).
class TMargins : public TPersistent {
  VX_CLASS(TMargins, TPersistent)
 public:
  explicit TMargins(TControl* Control);
  void Assign(TPersistent* Source) override;

  TControl* Control() const { return FControl; }
  Integer Left() const { return FLeft; }
  void SetLeft(Integer Value) { SetMargin(FLeft, Value); }
  Integer Top() const { return FTop; }
  void SetTop(Integer Value) { SetMargin(FTop, Value); }
  Integer Right() const { return FRight; }
  void SetRight(Integer Value) { SetMargin(FRight, Value); }
  Integer Bottom() const { return FBottom; }
  void SetBottom(Integer Value) { SetMargin(FBottom, Value); }
  // Sets all four at once, with one change notification.
  void SetBounds(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
  // The control's bounds grown by the margins, and back.
  TRect ExplicitBounds(const TRect& ControlBounds) const;
  // Places the control at R minus the margins (when AlignWithMargins).
  void SetControlBounds(const TRect& R, bool Aligning = false);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  virtual Integer DefaultValue() const { return 3; }
  void InitDefaults();
  void Change();

 private:
  void SetMargin(Integer& Margin, Integer Value);
  TControl* FControl;
  Integer FLeft = 3, FTop = 3, FRight = 3, FBottom = 3;
  TNotifyEvent FOnChange;
};

// A container's inner margins; all 0 by default.
class TPadding : public TMargins {
  VX_CLASS(TPadding, TMargins)
 public:
  explicit TPadding(TControl* Control);

 protected:
  Integer DefaultValue() const override { return 0; }
};

// Smallest and largest size a control may take; 0 means no limit. Setting
// a maximum below the minimum lowers the minimum (and the other way round).
class TSizeConstraints : public TPersistent {
  VX_CLASS(TSizeConstraints, TPersistent)
 public:
  explicit TSizeConstraints(TControl* Control);
  void Assign(TPersistent* Source) override;

  TControl* Control() const { return FControl; }
  Integer MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(Integer Value);
  Integer MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(Integer Value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value);
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  virtual void Change();

 private:
  void SetLimit(Integer& Limit, Integer& Other, Integer Value, bool IsMax);

  TControl* FControl;
  Integer FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
  TNotifyEvent FOnChange;
};

// The touch settings of a control. Nothing on this platform produces
// gestures; the settings are kept and streamed for the controls that take
// them into account.
enum TInteractiveGesture { igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap };
VX_ENUM_NAMES(TInteractiveGesture, igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap)
using TInteractiveGestures = TSet<TInteractiveGesture, 8>;
VX_SET_NAME(TInteractiveGestures)
enum TInteractiveGestureOption {
  igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia, igoPanGutter, igoParentPassthrough
};
VX_ENUM_NAMES(TInteractiveGestureOption, igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia,
              igoPanGutter, igoParentPassthrough)
using TInteractiveGestureOptions = TSet<TInteractiveGestureOption, 8>;
VX_SET_NAME(TInteractiveGestureOptions)
enum TTabletOption {
  toPressAndHold, toPenTapFeedback, toPenBarrelFeedback, toTouchUIForceOn, toTouchUIForceOff, toTouchSwitch,
  toFlicks, toSmoothScrolling, toFlickFallbackKeys
};
VX_ENUM_NAMES(TTabletOption, toPressAndHold, toPenTapFeedback, toPenBarrelFeedback, toTouchUIForceOn,
              toTouchUIForceOff, toTouchSwitch, toFlicks, toSmoothScrolling, toFlickFallbackKeys)
using TTabletOptions = TSet<TTabletOption, 16>;
VX_SET_NAME(TTabletOptions)

class TTouchManager : public TPersistent {
  VX_CLASS(TTouchManager, TPersistent)
 public:
  explicit TTouchManager(TControl* AControl = nullptr) : FControl(AControl) {}
  void Assign(TPersistent* Source) override;

  TControl* Control() const { return FControl; }
  TInteractiveGestures InteractiveGestures() const { return FInteractiveGestures; }
  void SetInteractiveGestures(TInteractiveGestures Value) { FInteractiveGestures = Value; }
  TInteractiveGestureOptions InteractiveGestureOptions() const { return FInteractiveGestureOptions; }
  void SetInteractiveGestureOptions(TInteractiveGestureOptions Value) { FInteractiveGestureOptions = Value; }
  bool ParentTabletOptions() const { return FParentTabletOptions; }
  void SetParentTabletOptions(bool Value) { FParentTabletOptions = Value; }
  TTabletOptions TabletOptions() const { return FTabletOptions; }
  // Own options end following the parent's.
  void SetTabletOptions(TTabletOptions Value) {
    FTabletOptions = Value;
    FParentTabletOptions = false;
  }

 private:
  TControl* FControl;
  TInteractiveGestures FInteractiveGestures;
  TInteractiveGestureOptions FInteractiveGestureOptions = TInteractiveGestureOptions{
      igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia, igoPanGutter, igoParentPassthrough};
  bool FParentTabletOptions = true;
  TTabletOptions FTabletOptions = TTabletOptions{toPressAndHold};
};

// ---------------------------------------------------------------------------
// Drag objects

// What is being dragged. The drag source makes one (or the control's
// default, a TDragControlObject); the library frees it after the drop
// unless the source keeps it.
class TDragObject : public TObject {
  VX_CLASS(TDragObject, TObject)
 public:
  TDragObject() = default;
  ~TDragObject() override;
  virtual void Assign(TDragObject* Source);
  virtual String GetName() { return ClassName(); }
  virtual void HideDragImage() {}
  virtual void ShowDragImage() {}
  // The window that receives the mouse while dragging.
  virtual HWND Capture() { return nullptr; }

  bool AlwaysShowDragImages() const { return FAlwaysShowDragImages; }
  void SetAlwaysShowDragImages(bool Value) { FAlwaysShowDragImages = Value; }
  bool Cancelling() const { return FCancelling; }
  void SetCancelling(bool Value) { FCancelling = Value; }
  HWND DragHandle() const { return FDragHandle; }
  void SetDragHandle(HWND Value) { FDragHandle = Value; }
  TPoint DragPos() const { return FDragPos; }
  void SetDragPos(TPoint Value) { FDragPos = Value; }
  // The control under the mouse that accepts (or was asked), or nullptr.
  TControl* DragTarget() const { return FDragTarget; }
  void SetDragTarget(TControl* Value) { FDragTarget = Value; }
  // The mouse position in DragTarget's client coordinates.
  TPoint DragTargetPos() const { return FDragTargetPos; }
  void SetDragTargetPos(TPoint Value) { FDragTargetPos = Value; }
  bool Dropped() const { return FDropped; }
  Double MouseDeltaX() const { return FMouseDeltaX; }
  Double MouseDeltaY() const { return FMouseDeltaY; }
  // Objects made by the library for the drag are freed after it.
  virtual bool AutoFree() const { return false; }

 protected:
  friend void DragDone(bool Drop);
  // The drag ended: Target is the control dropped on (nullptr: none), X, Y in its client coordinates.
  virtual void Finished(TObject* Target, Integer X, Integer Y, bool Accepted);
  virtual TCursor GetDragCursor(bool Accepted, Integer X, Integer Y);

 private:
  friend class TControl;
  friend void DragTo(const TPoint& Pos);
  bool FAlwaysShowDragImages = false;
  bool FCancelling = false;
  HWND FDragHandle = nullptr;
  TPoint FDragPos;
  TControl* FDragTarget = nullptr;
  TPoint FDragTargetPos;
  bool FDropped = false;
  Double FMouseDeltaX = 0, FMouseDeltaY = 0;
};

// A drag object that the library frees after the drag.
class TDragObjectEx : public TDragObject {
  VX_CLASS(TDragObjectEx, TDragObject)
 public:
  bool AutoFree() const override { return true; }
};

// Drags a control.
class TBaseDragControlObject : public TDragObject {
  VX_CLASS(TBaseDragControlObject, TDragObject)
 public:
  explicit TBaseDragControlObject(TControl* AControl) : FControl(AControl) {}
  void Assign(TDragObject* Source) override;
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value) { FControl = Value; }

 protected:
  // Tells the control with DoEndDrag.
  void Finished(TObject* Target, Integer X, Integer Y, bool Accepted) override;
  virtual void EndDrag(TObject* Target, Integer X, Integer Y);

 private:
  TControl* FControl;
};

// The drag object a control drags itself with: crDrag over an accepting
// target, crNoDrop elsewhere (the control's DragCursor for accepting).
class TDragControlObject : public TBaseDragControlObject {
  VX_CLASS(TDragControlObject, TBaseDragControlObject)
 public:
  using TBaseDragControlObject::TBaseDragControlObject;

 protected:
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
};

class TDragControlObjectEx : public TDragControlObject {
  VX_CLASS(TDragControlObjectEx, TDragControlObject)
 public:
  using TDragControlObject::TDragControlObject;
  bool AutoFree() const override { return true; }
};

// Whether a drag is under way, and its object (nullptr when none).
bool IsDragging();
TDragObject* DragObject();
// Moves the drag to a screen point (what mouse moves during a drag do).
void DragTo(const TPoint& Pos);
// Ends the drag: drops on the current target when Drop, else cancels.
void DragDone(bool Drop);
// Cancels the drag under way.
void CancelDrag();
// The control under a screen point that takes part in drag and drop
// (disabled ones only with AllowDisabled).
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled);
bool IsDragObject(TObject* Sender);

// ---------------------------------------------------------------------------
// The mouse

// The global mouse: capture, position, drag threshold and wheel settings.
class TMouse {
 public:
  TMouse();
  // The window that has the capture (GetCapture) and taking it.
  HWND Capture() const;
  void SetCapture(HWND Value);
  TPoint CursorPos() const;
  void SetCursorPos(TPoint Value);
  // Pixels the mouse must move before an automatic drag starts.
  Integer DragThreshold() const { return FDragThreshold; }
  void SetDragThreshold(Integer Value) { FDragThreshold = Value; }
  // Whether BeginDrag starts at once by default.
  bool DragImmediate() const { return FDragImmediate; }
  void SetDragImmediate(bool Value) { FDragImmediate = Value; }
  bool MousePresent() const { return true; }
  bool WheelPresent() const { return true; }
  // Lines one wheel notch scrolls (SPI_GETWHEELSCROLLLINES), read again by SettingChanged.
  Integer WheelScrollLines() const { return FWheelScrollLines; }
  void SettingChanged(Integer Setting);

 private:
  Integer FDragThreshold = 5;
  bool FDragImmediate = true;
  Integer FWheelScrollLines = 3;
};
TMouse* Mouse();

// ---------------------------------------------------------------------------
// Window lookup and capture

// The windowed control of a window (nullptr for a window that is no control).
TWinControl* FindControl(HWND Handle);
// The windowed control under a screen point.
TWinControl* FindVCLWindow(const TPoint& Pos);
// The control that has the mouse captured: a graphic control that took it
// through SetCaptureControl, or the windowed control of the capture window.
TControl* GetCaptureControl();
// Captures the mouse for a control (a graphic control: through its
// parent's window); nullptr releases it.
void SetCaptureControl(TControl* Control);
// The form (or other root container) of a control: the topmost windowed
// parent's AsForm(); with TopForm false, the nearest parent that is a form.
TCustomForm* GetParentForm(TControl* Control, bool TopForm = true);
// True: the windows are of the newer style (3D frames, new-shell look).
extern bool NewStyleControls;
// The topmost windowed parent of a control (itself for a root container).
TWinControl* GetRootParent(TControl* Control);
// A window's class-library object for a control's window.
bool IsVCLControl(HWND Handle);

// The window handle of the control, or of the windowed parent of a graphic control.
HWND GetParentHandle(TControl* Control);

// ---------------------------------------------------------------------------
// Hooks of higher units

struct TControlApplicationHooks {
  // Every mouse move a control gets (the application's hint tracking).
  std::function<void(TControl* Control, TMessage& Message)> HintMouseMessage;
  // A control goes away: drop every reference to it.
  std::function<void(TControl* Control)> ControlDestroyed;
  // A root container's focused control changed (after CM_FOCUSCHANGED).
  std::function<void(TWinControl* Root, TWinControl* Control)> FocusedControlChanged;
  // The screen's cursor of a TCursor (nullptr: the library's default mapping).
  std::function<HCURSOR(TCursor Cursor)> CursorHandle;
  // A control's cursor changed while the mouse is over it.
  std::function<void(TControl* Control)> CursorChanged;
  // A key down message before the control gets it (menus' and the
  // application's shortcuts): true when it was handled.
  std::function<bool(TWinControl* Control, TWMKey& Message)> IsShortCut;
  // The screen's cursor, which overrides every control's when not crDefault.
  std::function<TCursor()> ScreenCursor;
};
void SetControlApplicationHooks(const TControlApplicationHooks& Hooks);
const TControlApplicationHooks& ControlApplicationHooks();

struct TPopupMenuHooks {
  // The popup menu as a component (for free notification).
  std::function<TComponent*(TPopupMenu* Menu)> AsComponent;
  // Shows the menu at a screen point for the control.
  std::function<void(TPopupMenu* Menu, TControl* PopupComponent, TPoint ScreenPos)> Popup;
  // Whether the menu has a shortcut for the key (and runs it).
  std::function<bool(TPopupMenu* Menu, TWMKey& Message)> IsShortCut;
};
void SetPopupMenuHooks(const TPopupMenuHooks& Hooks);
const TPopupMenuHooks& PopupMenuHooks();

// The screen cursor of a TCursor with the library's default mapping of the
// predefined cursors to the standard ones (IDC_*).
HCURSOR DefaultCursorHandle(TCursor Cursor);

// ---------------------------------------------------------------------------
// TControl

class TControl : public TComponent {
  VX_CLASS(TControl, TComponent)
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Parent and place.
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  Integer Left() const { return FLeft; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  Integer Top() const { return FTop; }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // Applies constraints and CanResize/OnCanResize, then moves the control
  // (its window too) and realigns its parent.
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual TRect ClientRect();
  Integer ClientWidth() { return ClientRect().Right; }
  void SetClientWidth(Integer Value);
  Integer ClientHeight() { return ClientRect().Bottom; }
  void SetClientHeight(Integer Value);
  TPoint ClientOrigin();
  TPoint ClientToScreen(const TPoint& P);
  TPoint ScreenToClient(const TPoint& P);
  TRect ClientToScreen(const TRect& R);
  TRect ScreenToClient(const TRect& R);
  TPoint ClientToParent(const TPoint& P, TWinControl* AParent = nullptr);
  TPoint ParentToClient(const TPoint& P, TWinControl* AParent = nullptr);
  // The bounds before alignment last changed them (what streaming writes).
  Integer ExplicitLeft() const { return FExplicitLeft; }
  Integer ExplicitTop() const { return FExplicitTop; }
  Integer ExplicitWidth() const { return FExplicitWidth; }
  Integer ExplicitHeight() const { return FExplicitHeight; }

  // Visibility and state.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show();
  void Hide();
  // Visible with every parent up to a root whose window is visible.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  // Alignment.
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  bool AlignWithMargins() const { return FControlStyle.Contains(csAlignWithMargins); }
  void SetAlignWithMargins(bool Value);
  TMargins* Margins() const { return FMargins.get(); }
  void SetMargins(TMargins* Value) { FMargins->Assign(Value); }
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* Constraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }
  TTouchManager* Touch() const { return FTouch.get(); }
  void SetTouch(TTouchManager* Value) { FTouch->Assign(Value); }
  virtual bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);

  // Appearance.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  bool IsRightToLeft() const { return FBiDiMode != bdLeftToRight; }
  virtual bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
  virtual bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  virtual bool UseRightToLeftScrollBar() const {
    return FBiDiMode != bdLeftToRight && FBiDiMode != bdRightToLeftReadingOnly;
  }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  String Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  // Captures the mouse for the control (SetCaptureControl), or releases it.
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);
  bool IsControl() const { return FIsControl; }
  void SetIsControl(bool Value) { FIsControl = Value; }

  // Text: through WM_SETTEXT / WM_GETTEXT (the window's text for a windowed control).
  String Text() { return GetText(); }
  void SetText(const String& Value);
  String Caption() { return GetText(); }
  void SetCaption(const String& Value) { SetText(Value); }
  Integer GetTextLen();

  // Messages.
  LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  const TWndMethod& WindowProc() const { return FWindowProc; }
  // Replaces the window method (restored by SetWindowProc(nullptr)).
  void SetWindowProc(TWndMethod Value);
  virtual void WndProc(TMessage& Message);
  // Calls the handler of Message.Msg, or DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  // Painting.
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // Dragging.
  void BeginDrag(bool Immediate, Integer Threshold = -1);
  void EndDrag(bool Drop);
  bool Dragging() const;
  TDragMode DragMode() const { return FDragMode; }
  virtual void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TStyleElements StyleElements() const { return FStyleElements; }
  void SetStyleElements(TStyleElements Value) {
    if (Value == FStyleElements) return;
    FStyleElements = Value;
    Invalidate();
  }
  // Asks the control (as drag target) whether it accepts Source at X, Y.
  virtual void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, Integer X, Integer Y);

  // Scaling.
  void ScaleBy(Integer M, Integer D);
  Double ScaleFactor() const { return FScaleFactor; }
  // The resolution the control is laid out for: its own when it has one
  // (forms do), else its parent's, else the system's.
  Integer CurrentPPI() const;
  TScalingFlags ScalingFlags() const { return FScalingFlags; }
  void SetScalingFlags(TScalingFlags Value) { FScalingFlags = Value; }

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;

  // Events.
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
  const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }
  const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(TMouseEvent Value) { FOnMouseDown = std::move(Value); }
  const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = std::move(Value); }
  const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = std::move(Value); }
  const TMouseWheelEvent& OnMouseWheel() const { return FOnMouseWheel; }
  void SetOnMouseWheel(TMouseWheelEvent Value) { FOnMouseWheel = std::move(Value); }
  const TMouseWheelUpDownEvent& OnMouseWheelDown() const { return FOnMouseWheelDown; }
  void SetOnMouseWheelDown(TMouseWheelUpDownEvent Value) { FOnMouseWheelDown = std::move(Value); }
  const TMouseWheelUpDownEvent& OnMouseWheelUp() const { return FOnMouseWheelUp; }
  void SetOnMouseWheelUp(TMouseWheelUpDownEvent Value) { FOnMouseWheelUp = std::move(Value); }
  const TGestureEvent& OnGesture() const { return FOnGesture; }
  void SetOnGesture(TGestureEvent Value) { FOnGesture = std::move(Value); }
  const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
  const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(TNotifyEvent Value) { FOnMouseLeave = std::move(Value); }
  const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
  void SetOnDragOver(TDragOverEvent Value) { FOnDragOver = std::move(Value); }
  const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
  void SetOnDragDrop(TDragDropEvent Value) { FOnDragDrop = std::move(Value); }
  const TStartDragEvent& OnStartDrag() const { return FOnStartDrag; }
  void SetOnStartDrag(TStartDragEvent Value) { FOnStartDrag = std::move(Value); }
  const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
  void SetOnEndDrag(TEndDragEvent Value) { FOnEndDrag = std::move(Value); }
  const TContextPopupEvent& OnContextPopup() const { return FOnContextPopup; }
  void SetOnContextPopup(TContextPopupEvent Value) { FOnContextPopup = std::move(Value); }
  const TNotifyEvent& OnResize() const { return FOnResize; }
  void SetOnResize(TNotifyEvent Value) { FOnResize = std::move(Value); }
  const TCanResizeEvent& OnCanResize() const { return FOnCanResize; }
  void SetOnCanResize(TCanResizeEvent Value) { FOnCanResize = std::move(Value); }
  const TConstrainedResizeEvent& OnConstrainedResize() const { return FOnConstrainedResize; }
  void SetOnConstrainedResize(TConstrainedResizeEvent Value) { FOnConstrainedResize = std::move(Value); }

  // Streaming: a control with a caption that equals its name follows renames.
  void SetName(const String& Value) override;
  void SetParentComponent(TComponent* Value) override;

  // Mouse (public in the class library's later versions; the grids call them).
  virtual void Click();
  virtual void DblClick();

 protected:
  friend class TWinControl;
  friend class TBaseDragControlObject;
  friend class TDragObject;
  friend void DragTo(const TPoint& Pos);
  friend void DragDone(bool Drop);
  friend void SetCaptureControl(TControl* Control);
  friend class TPublisher<TControl>;

  // The text of the control (a windowed control: its window's).
  virtual String GetText();
  virtual TRect GetClientRect();
  virtual TPoint GetClientOrigin();
  virtual bool GetEnabled() const { return FEnabled; }

  // Mouse.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // Runs OnMouseWheel, then DoMouseWheelDown/Up; true when handled.
  virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  // The part of the wheel turn not yet handed out as whole steps.
  Integer WheelAccumulator() const { return FWheelAccumulator; }
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  // Runs OnGesture; Handled tells whether the default processing is skipped.
  virtual void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) {
    if (FOnGesture) FOnGesture(this, EventInfo, Handled);
  }
  // Whether a touch setting differs from the parent's and is to be written.
  virtual bool IsTouchPropertyStored(TTouchProperty) { return true; }
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}

  // Dragging.
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DoEndDrag(TObject* Target, Integer X, Integer Y);
  virtual void DragCanceled() {}
  virtual TDragObject* CreateDragObject();

  // Size and place.
  virtual bool CanResize(Integer& NewWidth, Integer& NewHeight);
  virtual bool CanAutoSize(Integer& NewWidth, Integer& NewHeight);
  virtual void ConstrainedResize(Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth, Integer& MaxHeight);
  // Applies constraints and the CanResize/CanAutoSize answers; false when the size must stay.
  bool CheckNewSize(Integer& NewWidth, Integer& NewHeight);
  virtual void Resize();
  virtual void AdjustSize();
  virtual void RequestAlign();
  virtual void ConstraintsChanged();
  void DoConstraintsChange(TObject* Sender);
  void DoMarginChange(TObject* Sender);
  void UpdateAnchorRules();
  void UpdateBoundsRect(const TRect& R);
  void UpdateExplicitBounds();
  virtual void ChangeScale(Integer M, Integer D);
  void SetCurrentPPI(Integer Value) { FCurrentPPI = Value; }
  virtual void SetParentBiDiModeChanged() {}

  // Text and appearance changes.
  virtual void Changed();
  virtual void FontChanged(TObject* Sender);
  virtual void VisibleChanging() {}
  virtual void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual bool IsColorStored() const { return !FParentColor; }
  virtual bool IsFontStored() const { return !FParentFont; }
  bool IsShowHintStored() const { return !FParentShowHint; }
  bool IsBiDiModeStored() const { return !FParentBiDiMode; }
  bool IsCtl3DStored() const { return !FParentCtl3D; }
  bool IsAnchorsStored() const { return !(FAnchors == AnchorAlign(FAlign)); }

  // The palette the control realizes when painting (none here).
  virtual HPALETTE GetPalette() { return nullptr; }

  // Message handlers.
  virtual void WMLButtonDown(TMessage& Message);
  virtual void WMRButtonDown(TMessage& Message);
  virtual void WMMButtonDown(TMessage& Message);
  virtual void WMLButtonDblClk(TMessage& Message);
  virtual void WMRButtonDblClk(TMessage& Message);
  virtual void WMMButtonDblClk(TMessage& Message);
  virtual void WMMouseMove(TMessage& Message);
  virtual void WMLButtonUp(TMessage& Message);
  virtual void WMRButtonUp(TMessage& Message);
  virtual void WMMButtonUp(TMessage& Message);
  virtual void WMMouseWheel(TMessage& Message);
  virtual void WMCancelMode(TMessage& Message);
  virtual void WMWindowPosChanged(TMessage& Message);
  virtual void WMContextMenu(TMessage& Message);
  virtual void WMSetText(TMessage& Message);
  virtual void WMGetText(TMessage& Message);
  virtual void WMGetTextLength(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMFontChanged(TMessage& Message);
  virtual void CMColorChanged(TMessage& Message);
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMParentColorChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMParentCtl3DChanged(TMessage& Message);
  virtual void CMCtl3DChanged(TMessage& Message);
  virtual void CMBiDiModeChanged(TMessage& Message);
  virtual void CMParentBiDiModeChanged(TMessage& Message);
  virtual void CMHitTest(TMessage& Message);
  virtual void CMMouseEnter(TMessage& Message);
  virtual void CMMouseLeave(TMessage& Message);
  virtual void CMDesignHitTest(TMessage& Message);
  virtual void CMHintShow(TMessage& Message);
  virtual void CMHintShowPause(TMessage& Message);
  virtual void CMMouseWheel(TMessage& Message);
  virtual void CMTextChanged(TMessage& Message);
  virtual void CMShowingChanged(TMessage& Message);
  virtual void CMSysColorChange(TMessage& Message);
  virtual void CMDrag(TMessage& Message);
  virtual void CMChanged(TMessage& Message);
  virtual void CMCursorChanged(TMessage& Message);

  // Between CM_MOUSEENTER and CM_MOUSELEAVE.
  bool FMouseInControl = false;

 private:
  void SetZOrder(bool TopMost);
  // Sets a Parent* flag and, with a parent, asks for the parent's value (Msg).
  void SetParentFlag(bool& Flag, bool Value, UINT Msg);
  void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TMessage& Message, TMouseButton Button);
  void SendCancelMode(TControl* Sender);
  void InvalidateControl(bool IsVisible, bool IsOpaque);
  void DoDragMsg(TMessage& Message);
  void FontChangedHandler(TObject* Sender);

  TWinControl* FParent = nullptr;
  TWndMethod FWindowProc;
  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  Integer FExplicitLeft = 0, FExplicitTop = 0, FExplicitWidth = 0, FExplicitHeight = 0;
  TControlStyle FControlStyle;
  TControlState FControlState;
  bool FVisible = true;
  bool FEnabled = true;
  bool FParentFont = true;
  bool FParentColor = true;
  bool FParentShowHint = true;
  bool FParentCtl3D = true;
  bool FParentBiDiMode = true;
  bool FCtl3D = true;
  bool FShowHint = false;
  bool FAutoSize = false;
  bool FIsControl = false;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  TPoint FAnchorRules;
  TPoint FOriginalParentSize;
  std::unique_ptr<TMargins> FMargins;
  std::unique_ptr<TSizeConstraints> FConstraints;
  std::unique_ptr<TTouchManager> FTouch = std::make_unique<TTouchManager>(this);
  TColor FColor = clWindow;
  std::unique_ptr<TFont> FFont;
  TBiDiMode FBiDiMode = bdLeftToRight;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  String FHint;
  String FText;
  TPopupMenu* FPopupMenu = nullptr;
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;
  TStyleElements FStyleElements = TStyleElements{seFont, seClient, seBorder};
  Double FScaleFactor = 1.0;
  Integer FCurrentPPI = 0;  // 0: the parent's
  TScalingFlags FScalingFlags;
  Integer FUpdatingFont = 0;
  Integer FWheelAccumulator = 0;

  TNotifyEvent FOnClick, FOnDblClick, FOnMouseEnter, FOnMouseLeave, FOnResize;
  TMouseEvent FOnMouseDown, FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
  TMouseWheelEvent FOnMouseWheel;
  TMouseWheelUpDownEvent FOnMouseWheelDown, FOnMouseWheelUp;
  TGestureEvent FOnGesture;
  TDragOverEvent FOnDragOver;
  TDragDropEvent FOnDragDrop;
  TStartDragEvent FOnStartDrag;
  TEndDragEvent FOnEndDrag;
  TContextPopupEvent FOnContextPopup;
  TCanResizeEvent FOnCanResize;
  TConstrainedResizeEvent FOnConstrainedResize;
};

// ---------------------------------------------------------------------------
// TGraphicControl

// A control without a window: its parent paints it (PaintControls) and
// passes it the mouse messages over its bounds.
class TGraphicControl : public TControl {
  VX_CLASS(TGraphicControl, TControl)
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const;

 protected:
  virtual void Paint() {}
  // WM_PAINT from the parent: wParam is the DC, with its origin at the control's top-left.
  virtual void WMPaint(TMessage& Message);
  void Dispatch(TMessage& Message) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

// ---------------------------------------------------------------------------
// TWinControl

// What CreateParams fills in and CreateWnd makes the window from.
struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  Integer X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASS WindowClass;
  String WinClassName;
};

// A control with a window: it takes the focus and keys, holds child
// controls, aligns them and paints its graphic children.
class TWinControl : public TControl {
  VX_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* AOwner);
  // A control that lives inside a window it does not own (a form docked
  // into a foreign window); the parent window is not ours.
  static TWinControl* CreateParented(TClass ControlClass, HWND ParentWindow);
  ~TWinControl() override;

  // The window, made when first asked for (the parent's first).
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // Destroys and makes the window again, keeping its text, bounds,
  // children and what SaveWindowState keeps.
  void RecreateWnd();
  HWND ParentWindow() const { return FParentWindow; }
  void SetParentWindow(HWND Value);

  // Children, graphic and windowed, in z-order (the last is on top).
  // Controls(i) raises EListError "List index out of bounds (i)".
  TControl* Controls(Integer Index) const;
  Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
  const std::vector<TControl*>& ControlList() const { return FControls; }
  // The windowed children only (in z-order), of which Controls holds all.
  Integer WinControlCount() const { return static_cast<Integer>(FWinControls.size()); }
  TWinControl* WinControls(Integer Index) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(TControl* Control) const;
  // The child under a client point (AllowDisabled: disabled ones too; AllowWinControls: windowed ones too).
  TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false,
                         bool AllLevels = false);
  // The child of that name (among Controls), or nullptr.
  TControl* FindChildControl(const String& ControlName) const;
  void Broadcast(TMessage& Message);
  void NotifyControls(UINT Msg);
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  // Alignment.
  void DisableAlign();
  void EnableAlign();
  bool AlignDisabled() const { return FAlignLevel != 0; }
  void Realign();
  void ReAlign() { Realign(); }
  TPadding* Padding() const { return FPadding.get(); }
  void SetPadding(TPadding* Value) { FPadding->Assign(Value); }
  const TAlignPositionEvent& OnAlignPosition() const { return FOnAlignPosition; }
  void SetOnAlignPosition(TAlignPositionEvent Value) { FOnAlignPosition = std::move(Value); }

  // Focus and tab order.
  virtual bool CanFocus();
  // Virtual: a container whose inner window holds the focus answers for it.
  virtual bool Focused() const;
  virtual void SetFocus();
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  TTabOrder TabOrder() const;
  void SetTabOrder(TTabOrder Value);
  // The windowed children in tab order, each followed by its own, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List);
  // The child after (GoForward) or before CurControl in tab order, or nullptr.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  void SelectFirst();
  // The form hook: nullptr here, the form itself in TCustomForm.
  virtual TCustomForm* AsForm() { return nullptr; }
  // Sends CM_EXIT and CM_ENTER along the parents between the control that
  // had the focus and Control, then CM_FOCUSCHANGED; false when the focus
  // change was refused (while an earlier one is running for Control).
  // Forms override it for their ActiveControl and call this one.
  virtual bool SetFocusedControl(TWinControl* Control);
  // The root's last focused control (nullptr before any), kept by SetFocusedControl.
  TWinControl* FocusedControl() const { return FFocusedControl; }
  // Called on the root when Control goes away (Removing: the root's focused
  // control moves to Control's parent without CM_EXIT) or is hidden or
  // disabled (the focus inside it goes to its parent's window, which sends
  // CM_EXIT). Forms override it to clear their ActiveControl.
  virtual void DefocusControl(TWinControl* Control, bool Removing);
  // Called on the root by SetFocus of Control: raises EInvalidOperation
  // "Cannot focus a disabled or invisible window" when Control cannot take
  // the focus, else focuses its window. Forms override it to make Control
  // their ActiveControl first.
  virtual void FocusControl(TWinControl* Control);
  // Whether the root sees its controls' keys first (a form's KeyPreview).
  virtual bool KeyPreviewActive() const { return false; }

  // Painting.
  void PaintTo(HDC DC, Integer X, Integer Y);
  void PaintTo(TCanvas* Canvas, Integer X, Integer Y);
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value);
  bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
  void SetParentDoubleBuffered(bool Value);
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value) { FImeMode = Value; }
  TImeName ImeName() const { return FImeName; }
  void SetImeName(const TImeName& Value) { FImeName = Value; }
  bool ParentBackground() const { return ControlStyle().Contains(csParentBackground); }
  void SetParentBackground(bool Value);
  TBrush* Brush() const { return FBrush.get(); }
  TBorderWidth BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(TBorderWidth Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind Value);
  TBevelEdges BevelEdges() const { return FBevelEdges; }
  void SetBevelEdges(TBevelEdges Value);
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(TBevelWidth Value);

  // Size and place.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  bool Showing() const override { return FShowing; }
  void SetParent(TWinControl* AParent) override;

  // Key events.
  const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = std::move(Value); }
  const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
  void SetOnKeyPress(TKeyPressEvent Value) { FOnKeyPress = std::move(Value); }
  const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
  void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = std::move(Value); }
  const TNotifyEvent& OnEnter() const { return FOnEnter; }
  void SetOnEnter(TNotifyEvent Value) { FOnEnter = std::move(Value); }
  const TNotifyEvent& OnExit() const { return FOnExit; }
  void SetOnExit(TNotifyEvent Value) { FOnExit = std::move(Value); }

  void DefaultHandler(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

  // Runs the whole key path of a key message in the class library's order
  // (CN_* reflection, CM_CHILDKEY, WM_GETDLGCODE, CM_DIALOGKEY, then the
  // control's own handling); true when the key was used up before the
  // control's window procedure saw it.
  // The application's loop calls it before TranslateMessage; messages it
  // did not call it for are run through it by the window procedure.
  bool IsKeyMsg(TMessage& Message);

 protected:
  friend class TControl;
  friend class TPublisher<TWinControl>;

  // Window creation. CreateParams fills Params in; CreateWindowHandle
  // makes the window; CreateWnd registers the class and calls both;
  // CreateHandle makes the window and then the children's; DestroyWnd saves
  // the state (SaveWindowState) and destroys the window; DestroyHandle
  // destroys the children's windows, then its own.
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void CreateWnd();
  virtual void CreateHandle();
  virtual void DestroyWindowHandle();
  virtual void DestroyWnd();
  virtual void DestroyHandle();
  // Uses a registered window class as the window's (its procedure becomes
  // the default handler).
  void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
  // Hooks for re-creation: a derived control saves what its window holds
  // (selection, scroll position) before the window goes, and puts it back
  // after the new one is made.
  virtual void SaveWindowState() {}
  virtual void RestoreWindowState() {}
  // Whether the window is being destroyed to be made again.
  bool Recreating() const { return FControlState.Contains(csRecreating); }
  void UpdateControlState();
  void UpdateShowing();
  void UpdateBounds();
  WNDPROC DefWndProc() const { return FDefWndProc; }

  // Alignment.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void AdjustClientRect(TRect& Rect);
  virtual void AlignControl(TControl* AControl);
  virtual bool CustomAlignInsertBefore(TControl* C1, TControl* C2) {
    (void)C1;
    (void)C2;
    return false;
  }
  virtual void CustomAlignPosition(TControl* Control, Integer& NewLeft, Integer& NewTop, Integer& NewWidth,
                                   Integer& NewHeight, TRect& AlignRect);
  virtual void DoAlignPosition(TControl* Control, Integer& NewLeft, Integer& NewTop, Integer& NewWidth,
                               Integer& NewHeight, TRect& AlignRect) {
    CustomAlignPosition(Control, NewLeft, NewTop, NewWidth, NewHeight, AlignRect);
  }
  void ChangeScale(Integer M, Integer D) override;
  void Resize() override;
  TRect GetClientRect() override;
  TPoint GetClientOrigin() override;
  String GetText() override;
  void ReadState(TReader* Reader) override;
  void Loaded() override;
  virtual void ShowControl(TControl* AControl);
  virtual void SetChildOrder(TComponent* Child, Integer Order) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Keys.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(Char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // Run the events (and the form's key preview); true when the key is used up.
  bool DoKeyDown(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  virtual void DoEnter();
  virtual void DoExit();
  // The key data's character for KeyPress.
  static Char CharFromMessage(const TMessage& Message);

  // Painting.
  virtual void PaintWindow(HDC DC);
  // Paints the window (PaintWindow) and its graphic children (PaintControls)
  // into the DC of WM_PAINT (or BeginPaint's), double buffered when asked.
  void PaintHandler(TMessage& Message);
  // Paints the graphic children from First on (nullptr: all) into DC.
  void PaintControls(HDC DC, TControl* First);
  // Fills the client area with the brush (WM_ERASEBKGND).
  virtual void EraseBackground(HDC DC);
  // Draws BorderWidth and the bevels in the non-client area.
  virtual void PaintNonClient();

  // Message handlers.
  virtual void WMPaint(TMessage& Message);
  virtual void WMEraseBkgnd(TMessage& Message);
  virtual void WMNCPaint(TMessage& Message);
  virtual void WMNCCalcSize(TMessage& Message);
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMKeyDown(TMessage& Message);
  virtual void WMSysKeyDown(TMessage& Message);
  virtual void WMKeyUp(TMessage& Message);
  virtual void WMSysKeyUp(TMessage& Message);
  virtual void WMChar(TMessage& Message);
  virtual void WMSysChar(TMessage& Message);
  virtual void WMGetDlgCode(TMessage& Message);
  virtual void WMSize(TMessage& Message);
  virtual void WMMove(TMessage& Message);
  virtual void WMWindowPosChanged(TMessage& Message) override;
  virtual void WMSetCursor(TMessage& Message);
  virtual void WMCommand(TMessage& Message);
  virtual void WMNotify(TMessage& Message);
  virtual void WMHScroll(TMessage& Message);
  virtual void WMVScroll(TMessage& Message);
  virtual void WMContextMenu(TMessage& Message) override;
  virtual void WMDestroy(TMessage& Message);
  virtual void WMNCDestroy(TMessage& Message);
  virtual void WMMouseWheel(TMessage& Message) override;
  virtual void WMMouseLeave(TMessage& Message);
  virtual void WMCaptureChanged(TMessage& Message);
  virtual void CNKeyDown(TMessage& Message);
  virtual void CNKeyUp(TMessage& Message);
  virtual void CNChar(TMessage& Message);
  virtual void CNSysKeyDown(TMessage& Message);
  virtual void CNSysChar(TMessage& Message);
  virtual void CMChildKey(TMessage& Message);
  virtual void CMDialogKey(TMessage& Message);
  // What a root (a form) does with a dialog key: Tab and Shift+Tab move to the
  // next or previous tab stop after From, the arrows to the next or previous
  // control beside From. True when the key was such a key (Result is 1 when the
  // focus moved); false for Alt, Ctrl+Tab and every other key.
  bool DialogKeyMovesFocus(TWinControl* From, TMessage& Message);
  virtual void CMDialogChar(TMessage& Message);
  virtual void CMWantSpecialKey(TMessage& Message);
  virtual void CMEnter(TMessage& Message);
  virtual void CMExit(TMessage& Message);
  virtual void CMFocusChanged(TMessage& Message);
  virtual void CMCancelMode(TMessage& Message);
  virtual void CMRecreateWnd(TMessage& Message);
  virtual void CMInvalidate(TMessage& Message);
  virtual void CMShowingChanged(TMessage& Message) override;
  virtual void CMVisibleChanged(TMessage& Message) override;
  virtual void CMEnabledChanged(TMessage& Message) override;
  virtual void CMColorChanged(TMessage& Message) override;
  virtual void CMFontChanged(TMessage& Message) override;
  virtual void CMCtl3DChanged(TMessage& Message) override;
  virtual void CMBiDiModeChanged(TMessage& Message) override;
  virtual void CMParentDoubleBufferedChanged(TMessage& Message);
  virtual void CMDoubleBufferedChanged(TMessage& Message);
  virtual void CMSysColorChange(TMessage& Message) override;
  virtual void CMShowHintChanged(TMessage& Message);
  virtual void CMBorderChanged(TMessage& Message);
  virtual void CMTabStopChanged(TMessage& Message);
  virtual void CMControlListChange(TMessage& Message);
  virtual void CMControlChange(TMessage& Message);
  virtual void CMDrag(TMessage& Message) override;
  virtual void CMMouseWheel(TMessage& Message) override;

 private:
  friend LRESULT ControlWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  friend TControl* GetCaptureControl();
  void Insert(TControl* AControl);
  void Remove(TControl* AControl);
  void DoAlign(TAlign AAlign, TControl* AControl, TRect& Rect, std::vector<TControl*>& Aligned);
  void DoPosition(TControl* Control, const TRect& ClientArea);
  void UpdateTabOrder(TTabOrder Value);
  void FixupTabList();
  void MainWndProc(TMessage& Message);
  void UpdateMouseTracking(TControl* Control);
  // The graphic child holding the mouse through this window's capture.
  TControl* CaptureChild() const;
  // The child a mouse message at LParam goes to, if any.
  TControl* MouseMessageTarget(LPARAM LParam);
  bool IsControlMouseMsg(TMessage& Message);
  bool IsMenuKey(TMessage& Message);
  bool ReflectKey(TMessage& Message);
  template <class T>
  void ChangeBorder(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Perform(CM_BORDERCHANGED, 0, 0);
  }
  bool DoKeyEvent(TMessage& Message, bool (TWinControl::*Preview)(TMessage&),
                  void (TWinControl::*Event)(Word&, TShiftState));
  Integer BevelExtent() const;
  // What the border and the bevels take from each side of the window.
  TRect FrameInsets() const;
  void DoubleBufferedChanged();

  HWND FHandle = nullptr;
  HWND FParentWindow = nullptr;
  WNDPROC FDefWndProc = nullptr;
  std::vector<TControl*> FControls;     // graphic and windowed children, in z-order
  std::vector<TWinControl*> FWinControls;
  std::vector<TWinControl*> FTabList;  // tab order
  TTabOrder FTabOrderValue = -1;       // read from a stream, placed by Loaded
  Integer FAlignLevel = 0;
  bool FShowing = false;
  bool FTabStop = false;
  bool FDoubleBuffered = false;
  bool FParentDoubleBuffered = true;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  std::unique_ptr<TPadding> FPadding;
  std::unique_ptr<TBrush> FBrush;
  TBorderWidth FBorderWidth = 0;
  TBevelCut FBevelInner = bvRaised, FBevelOuter = bvLowered;
  TBevelKind FBevelKind = bkNone;
  TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
  TBevelWidth FBevelWidth = 1;
  TWinControl* FFocusedControl = nullptr;  // a root's
  Integer FFocusCount = 0;
  TAlignPositionEvent FOnAlignPosition;
  TKeyEvent FOnKeyDown, FOnKeyUp;
  TKeyPressEvent FOnKeyPress;
  TNotifyEvent FOnEnter, FOnExit;
  // SaveWindowState ran when the window was destroyed for re-creation.
  bool FSavedText = false;
};

// ---------------------------------------------------------------------------
// TCustomControl

// A windowed control that draws itself on its canvas in Paint.
class TCustomControl : public TWinControl {
  VX_CLASS(TCustomControl, TWinControl)
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const;

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace vx
