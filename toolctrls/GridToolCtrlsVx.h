#pragma once
// The child panels a grid places along its edges instead of the window's
// own scroll bars: one panel per axis holding a scroll-bar control, and the
// size-grip panel for the corner between them (and an extra grip for any
// corner). The grid lays them out and feeds them; it reaches them through
// IGridScrollBarPanelOwnerVx, since the grid lives in a higher unit.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// What the panels ask of the grid that owns them.
class IGridScrollBarPanelOwnerVx {
 public:
  virtual ~IGridScrollBarPanelOwnerVx() = default;
  // Bar: SB_HORZ (0) or SB_VERT (1); Mirror: the code and position may be
  // mirrored for right-to-left.
  virtual void ScrollBarMessage(Integer Bar, Integer ScrollCode, Integer Pos, bool Mirror) = 0;
  virtual bool ChildControlCanMouseDown(TControl* Control) = 0;
  virtual Integer ScrollBarBoxSize(TScrollBarKind Kind) = 0;
};

// The scroll bar inside a panel: never activates its form, and takes mouse
// presses only when the grid allows them.
class TControlScrollBarVx : public TScrollBar {
  VX_CLASS(TControlScrollBarVx, TScrollBar)
 public:
  explicit TControlScrollBarVx(TComponent* AOwner) : TScrollBar(AOwner) {}

 protected:
  void WndProc(TMessage& Message) override;
  // At design time the bar itself takes the mouse.
  void CMDesignHitTest(TMessage& Message) override { Message.Result = 1; }
};

// A panel holding one scroll bar for one axis of its owning grid.
class TGridScrollBarPanelControlVx : public TCustomPanel {
  VX_CLASS(TGridScrollBarPanelControlVx, TCustomPanel)
 public:
  // AOwner is the grid; Owner answers the panel's questions (may be nil).
  TGridScrollBarPanelControlVx(TComponent* AOwner, TScrollBarKind AKind, IGridScrollBarPanelOwnerVx* Owner);

  TScrollBarKind Kind() const { return FKind; }
  TScrollBar* ScrollBar() const { return FScrollBar; }
  bool IgnoreCancelMode() const { return FIgnoreCancelMode; }
  bool KeepMaxSizeInDefault() const { return FKeepMaxSizeInDefault; }
  void SetKeepMaxSizeInDefault(bool Value);
  // Sets the bar's range and page; a range smaller than a page, or empty,
  // disables the bar (without an error).
  void SetParams(Integer APosition, Integer AMin, Integer AMax, Integer APageSize);
  Integer ScrollBatCode() const { return FKind == sbHorizontal ? 0 : 1; }
  const TScrollEvent& GetOnScroll() const { return FScrollBar->OnScroll(); }
  void SetOnScroll(const TScrollEvent& Value) { FScrollBar->SetOnScroll(Value); }
  Integer MaxSizeForExtraPanel();
  virtual bool ChildControlCanMouseDown(TControl* Control);
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Invalidate() override;

 protected:
  void Resize() override;

 private:
  void OnScrollEvent(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos);
  bool FIgnoreCancelMode = false;
  TScrollBar* FScrollBar = nullptr;
  bool FKeepMaxSizeInDefault = true;
  TScrollBarKind FKind;
  IGridScrollBarPanelOwnerVx* FOwnerGrid;
};

enum TGripActiveStatusVx { gasNeverVx, gasAutoVx, gasAlwaysVx };

// The corner panel between a grid's bars; as a grip it resizes the form
// that holds the grid.
class TSizeGripPanelVx : public TCustomPanel {
  VX_CLASS(TSizeGripPanelVx, TCustomPanel)
 public:
  explicit TSizeGripPanelVx(TComponent* AOwner);
  TSizeGripPosition Position() const { return FPosition; }
  void SetPosition(TSizeGripPosition Value);
  bool TriangleWindow() const { return FTriangleWindow; }
  void SetTriangleWindow(bool Value);
  TGripActiveStatusVx GripActiveStatus() const { return FGripActiveStatus; }
  void SetGripActiveStatus(TGripActiveStatusVx Value) { FGripActiveStatus = Value; }
  bool CheckGripActive();
  bool CheckInCorner();
  // The nearest top-level (or MDI child) window control above the panel;
  // nil when none or when it is minimised or maximised.
  TWinControl* GetSizableForm();
  void UpdateWindowRegion();
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

 protected:
  void CreateWnd() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void WndProc(TMessage& Message) override;

 private:
  void UpdateCursor();
  bool FTriangleWindow = false;
  TGripActiveStatusVx FGripActiveStatus = gasAutoVx;
  TSizeGripPosition FPosition = sgpBottomRight;
  TPoint FInitFormSize;
  TPoint FInitFormPos;
  TPoint FMouseMousePos{-1, -1};
};

// ---------------------------------------------------------------------------
// Drag and move feedback windows

// The colour value that means "no transparent colour".
constexpr TColor clNoTransparentColorVx = static_cast<TColor>(0x1FFFFFFF);

// A topmost layered popup that never takes the focus: constant opacity
// and an optional colour key. Shown only through StartShow.
class TGridDragWinVx : public TCustomControl {
  VX_CLASS(TGridDragWinVx, TCustomControl)
 public:
  explicit TGridDragWinVx(TComponent* AOwner);
  Byte AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(Byte Value);
  TColor TransparentColorValue() const { return FTransparentColorValue; }
  void SetTransparentColorValue(TColor Value);
  virtual void MoveToFor(const TPoint& NewPos);
  virtual void MoveToFor(const TPoint& NewPos, Integer NewWidth, Integer NewHeight);
  virtual void StartShow(const TPoint& Pos, Integer AWidth, Integer AHeight);
  virtual void StartShow(const TPoint& Pos, Integer AHeight);
  // Raises "Show is not supported. Use StartShow".
  void Show();
  // Shrinks to nothing where it stands.
  void TemporaryHide();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void SetLayeredAttribs();

 private:
  Byte FAlphaBlendValue = 200;
  TColor FTransparentColorValue = clBlack;
};

// The grey box dragged with the mouse.
class TGridDragBoxVx : public TGridDragWinVx {
  VX_CLASS(TGridDragBoxVx, TGridDragWinVx)
 public:
  explicit TGridDragBoxVx(TComponent* AOwner) : TGridDragWinVx(AOwner) {}

 protected:
  void Paint() override;
};

// The same as an inactive popup form with the form's alpha blending.
class TGridDragFormVx : public TPopupInactiveFormVx {
  VX_CLASS(TGridDragFormVx, TPopupInactiveFormVx)
 public:
  explicit TGridDragFormVx(TComponent* AOwner) : TPopupInactiveFormVx(AOwner) {}
  Byte AlphaBlendValue() const { return TPopupInactiveFormVx::AlphaBlendValue(); }
  // Any value but 255 switches blending on; 255 leaves the switch alone.
  void SetAlphaBlendValue(Byte Value);
  virtual void MoveToFor(const TPoint& NewPos);
  virtual void MoveToFor(const TPoint& NewPos, Integer NewWidth, Integer NewHeight);
  virtual void StartShow(const TPoint& Pos, Integer AWidth, Integer AHeight);
  virtual void StartShow(const TPoint& Pos, Integer AHeight);
  void TemporaryHide() {}
};

// The red insertion line with arrowheads of a moved column or row; its
// stem lies exactly on the point given to StartShow and MoveToFor.
class TGridMoveLineVx : public TGridDragFormVx {
  VX_CLASS(TGridMoveLineVx, TGridDragFormVx)
 public:
  explicit TGridMoveLineVx(TComponent* AOwner);
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor Value) { FLineColor = Value; }
  bool IsVert() const { return FIsVert; }
  using TGridDragFormVx::StartShow;
  virtual void StartShow(const TPoint& Pos, bool AIsVert, Integer Size, TWinControl* ACaptureControl);
  using TGridDragFormVx::MoveToFor;
  void MoveToFor(const TPoint& NewPos) override;

 protected:
  void Paint() override;

 private:
  TColor FLineColor = clRed;
  bool FIsVert = true;
};

// The application's single drag box and move line, made on first request
// and owned by the application object.
TGridDragBoxVx* GetDragBoxVx();
TGridMoveLineVx* GetMoveLineVx();

}  // namespace vx
