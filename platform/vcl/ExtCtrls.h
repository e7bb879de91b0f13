#pragma once
// The class library's ExtCtrls unit: the timer component and (added by the
// units' authors in their own sections) panels and other extra controls.

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/win/WinTypes.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

struct TMessage;

// ---------------------------------------------------------------- TTimer

// Calls OnTimer every Interval milliseconds of the platform clock while it
// is enabled, from the message loop of the thread that made it. The timer
// runs only while Enabled, Interval > 0 and OnTimer is assigned; changing
// any of them starts the beat anew. An exception of OnTimer goes to the
// application's exception handler.
class TTimer : public TComponent {
  VX_CLASS(TTimer, TComponent)
 public:
  explicit TTimer(TComponent* AOwner);
  // Stops the timer; a WM_TIMER already made up for it is not delivered.
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& Value);

  // The hidden window that receives the timer's WM_TIMER.
  HWND Handle() const { return FWindowHandle; }

 protected:
  // Calls OnTimer.
  virtual void Timer();

 private:
  void UpdateTimer();
  void WndProc(TMessage& Msg);

  Cardinal FInterval = 1000;
  HWND FWindowHandle = nullptr;
  TNotifyEvent FOnTimer;
  bool FEnabled = true;
};

// ---- panels, bevels, shapes, images, radio groups, splitters ----

enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
VX_ENUM_NAMES(TVerticalAlignment, taAlignTop, taAlignBottom, taVerticalCenter)

// A container with raised or lowered bevels and a caption.
class TCustomPanel : public TCustomControl {
  VX_CLASS(TCustomPanel, TCustomControl)
 public:
  explicit TCustomPanel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  // The panel's own bevels, drawn inside its client area (not the
  // windowed control's non-client bevels of the same names).
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(TBevelWidth Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }

 protected:
  friend class TPublisher<TCustomPanel>;
  void CreateParams(TCreateParams& Params) override;
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void CMTextChanged(TMessage& Message) override;
  // The room the border and bevels take on each side.
  Integer FrameWidth() const;

 private:
  void Changed() override;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVerticalAlignment = taVerticalCenter;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  TBevelWidth FBevelWidth = 1;
  TBorderStyle FBorderStyle = bsNone;
  bool FShowCaption = true;
  bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
  VX_CLASS(TPanel, TCustomPanel)
 public:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

enum TBevelStyle { bsLowered, bsRaised };
VX_ENUM_NAMES(TBevelStyle, bsLowered, bsRaised)
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
VX_ENUM_NAMES(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)

// A box, frame or line in the 3-D look, to group or separate controls.
class TBevel : public TGraphicControl {
  VX_CLASS(TBevel, TGraphicControl)
 public:
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

 protected:
  friend class TPublisher<TBevel>;
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
VX_ENUM_NAMES(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

// A rectangle, square, rounded one, ellipse or circle drawn with its own
// pen and brush.
class TShape : public TGraphicControl {
  VX_CLASS(TShape, TGraphicControl)
 public:
  explicit TShape(TComponent* AOwner);
  ~TShape() override;
  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType Value);
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }

 protected:
  friend class TPublisher<TShape>;
  void Paint() override;

 private:
  TShapeType FShape = stRectangle;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
};

// Shows a picture: as it is, centred, stretched (proportionally or not);
// AutoSize fits the control to the picture.
class TImage : public TGraphicControl {
  VX_CLASS(TImage, TGraphicControl)
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  // The bitmap's canvas to draw on (an empty picture gets a bitmap of the
  // control's size); another kind of graphic raises EInvalidOperation
  // "Can only modify an image if it contains a bitmap".
  TCanvas* Canvas();
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  void SetAutoSize(bool Value) override;
  // Where the picture is drawn, in client coordinates.
  TRect DestRect();

 protected:
  friend class TPublisher<TImage>;
  void Paint() override;
  void PictureChanged(TObject* Sender);

 private:
  std::unique_ptr<TPicture> FPicture;
  bool FCenter = false;
  bool FProportional = false;
  bool FStretch = false;
  bool FTransparent = false;
  bool FDrawing = false;
};

// A group box of radio buttons made from Items, in Columns; ItemIndex is
// the checked one (-1: none).
class TCustomRadioGroup : public TCustomGroupBox {
  VX_CLASS(TCustomRadioGroup, TCustomGroupBox)
 public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);
  Integer Columns() const { return FColumns; }
  void SetColumns(Integer Value);
  // The radio button of an item.
  TRadioButton* Buttons(Integer Index) const;
  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }

 protected:
  friend class TPublisher<TCustomRadioGroup>;
  // Whether the user may change the choice (a data-aware group asks its field).
  virtual bool CanModify() { return true; }
  // The items changed and the buttons were made again (not while loading).
  virtual void ItemsChanged() {}
  void Loaded() override;
  void WMSize(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void ArrangeButtons();
  void UpdateButtons();

 private:
  friend class TGroupButton;
  void ButtonClicked(TRadioButton* Button);
  std::unique_ptr<TStringList> FItems;
  std::vector<TRadioButton*> FButtons;
  Integer FItemIndex = -1;
  Integer FColumns = 1;
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  VX_CLASS(TRadioGroup, TCustomRadioGroup)
 public:
  explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
VX_ENUM_NAMES(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)
using TCanResizeSplitterEvent = std::function<void(TObject* Sender, Integer& NewSize, bool& Accept)>;

// A bar between aligned controls that the user drags to resize the
// control on its aligned side (the one it touches). While dragging it
// shows an inverted line (rsLine, rsPattern) or resizes at once
// (rsUpdate); AutoSnap closes a control dragged below MinSize.
class TSplitter : public TGraphicControl {
  VX_CLASS(TSplitter, TGraphicControl)
 public:
  explicit TSplitter(TComponent* AOwner);
  ~TSplitter() override;

  bool AutoSnap() const { return FAutoSnap; }
  void SetAutoSnap(bool Value) { FAutoSnap = Value; }
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool Value);
  Integer MinSize() const { return FMinSize; }
  void SetMinSize(Integer Value);
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }
  const TCanResizeSplitterEvent& OnCanResize() const { return FOnCanResize; }
  void SetOnCanResize(TCanResizeSplitterEvent Value) { FOnCanResize = std::move(Value); }
  const TNotifyEvent& OnMoved() const { return FOnMoved; }
  void SetOnMoved(TNotifyEvent Value) { FOnMoved = std::move(Value); }
  // The control it resizes (found when a drag starts).
  TControl* ResizeControl();
  // Whether the inverted drag line is on the screen now.
  bool LineVisible() const { return FLineVisible; }

 protected:
  friend class TPublisher<TSplitter>;
  virtual bool CanResize(Integer& NewSize);
  bool DoCanResize(Integer& NewSize);
  virtual void StopSizing();
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void RequestAlign() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void DrawLine();
  void CalcSplitSize(Integer X, Integer Y, Integer& NewSize, Integer& Split);
  void UpdateControlSize();
  void ReleaseLineDC();

  TControl* FControl = nullptr;
  TPoint FDownPos;
  bool FSizing = false;
  bool FAutoSnap = true;
  bool FBeveled = false;
  Integer FMinSize = 30;
  Integer FMaxSize = 0;
  Integer FNewSize = 0;
  Integer FOldSize = 0;
  Integer FSplit = 0;
  TResizeStyle FResizeStyle = rsPattern;
  HDC FLineDC = nullptr;
  TPoint FLineOrigin;  // the parent's client origin on the screen
  HBRUSH FBrush = nullptr;
  bool FLineVisible = false;
  TCanResizeSplitterEvent FOnCanResize;
  TNotifyEvent FOnMoved;
};

}  // namespace vx
