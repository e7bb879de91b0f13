// The data grid's row detail panel: its settings (TRowDetailPanelVx, the
// grid's RowDetailPanel), its window (TRowDetailPanelControlVx, a child of
// the grid that holds the controls placed on it), and the panel itself
// (TDBGridDetailPanelVx), the part of a data grid that places the window
// under the current record's row, gives that row the room, and draws the
// plus/minus sign that opens and closes it. The grid (dbgrid/DBGridVx.h)
// owns its detail panel, makes it when the panel is first switched on,
// and forwards its public detail panel members to it; this header does not
// include the grid's.

#pragma once

#include <functional>
#include <memory>

#include "grids/GridsVx.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

class TCustomDBGridVx;

// Asked before the detail panel opens (or closes); clearing CanShow refuses.
using TRowDetailPanelShowEventVx = std::function<void(TCustomDBGridVx* Sender, bool& CanShow)>;

// The settings of the panel a data grid opens under the current record's
// row (the grid's RowDetailPanel). It lives as long as the grid; the panel
// window itself is the grid's TRowDetailPanelControlVx. Setters re-place
// the panel through the grid's UpdateRowDetailPanel.
class TRowDetailPanelVx : public TPersistent {
  VX_CLASS(TRowDetailPanelVx, TPersistent)
 public:
  explicit TRowDetailPanelVx(TCustomDBGridVx* AGrid);
  // From another detail panel only Active is taken over.
  void Assign(TPersistent* Source) override;

  TCustomDBGridVx* Grid() const { return FGrid; }
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  // Opening needs an active, non-empty data set; the grid's center and
  // OnRowDetailPanelShow / OnRowDetailPanelHide may refuse either way.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // 0: up to the right edge of the data area.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  // Kept between MinHeight and a non-zero MaxHeight.
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);
  TBevelEdges BevelEdges() const { return FBevelEdges; }
  void SetBevelEdges(TBevelEdges Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind Value);
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(TBevelWidth Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The grid's Color while ParentColor; setting it clears ParentColor.
  TColor Color() const;
  void SetColor(TColor Value);
  bool IsColorStored() const;
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  // Kept by the panel window.
  bool ParentPopupMenu() const;
  void SetParentPopupMenu(bool Value);
  bool VertSizing() const { return FVertSizing; }
  void SetVertSizing(bool Value);
  // 0: no maximum.
  Integer MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(Integer Value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value);
  Integer SizingBarHeight() const { return FSizingBarHeight; }
  void SetSizingBarHeight(Integer Value);
  bool SizingBarBeveled() const { return FSizingBarBeveled; }
  void SetSizingBarBeveled(bool Value);

  // The grid drops an active control that goes away.
  void ActiveControlFreed() { FActiveControl = nullptr; }
  // Kept for the grid's OnRowDetailPanelShow and OnRowDetailPanelHide.
  const TRowDetailPanelShowEventVx& OnShow() const { return FOnShow; }
  void SetOnShow(TRowDetailPanelShowEventVx Value) { FOnShow = std::move(Value); }
  const TRowDetailPanelShowEventVx& OnHide() const { return FOnHide; }
  void SetOnHide(TRowDetailPanelShowEventVx Value) { FOnHide = std::move(Value); }

 private:
  void Update();
  // Stores a changed setting and has the grid place the panel again.
  template <class T>
  void Store(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Update();
  }
  // Whether the center and the grid's event let the panel open (or close).
  bool AskPermission(bool Showing);
  void ScrollCurrentRowIntoView();

  TCustomDBGridVx* FGrid;
  bool FActive = false;
  bool FVisible = false;
  Integer FWidth = 0;
  Integer FHeight = 120;
  TWinControl* FActiveControl = nullptr;
  TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
  TBevelCut FBevelInner = bvRaised;
  TBevelCut FBevelOuter = bvLowered;
  TBevelKind FBevelKind = bkNone;
  TBevelWidth FBevelWidth = 1;
  TBorderStyle FBorderStyle = bsSingle;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  bool FVertSizing = false;
  Integer FMaxHeight = 0;
  Integer FMinHeight = 1;
  Integer FSizingBarHeight = 8;
  bool FSizingBarBeveled = true;
  TRowDetailPanelShowEventVx FOnShow;
  TRowDetailPanelShowEventVx FOnHide;
};

// The window of the detail panel: a child of the grid, owned by it, named
// "RowDetailData", holding the controls placed on it. With VertSizing its
// non-client area has a sizing bar at the bottom that the user drags to
// change the panel's Height. Ctrl+Up in one of its controls gives the focus
// back to the grid.
class TRowDetailPanelControlVx : public TScrollingWinControl {
  VX_CLASS(TRowDetailPanelControlVx, TScrollingWinControl)
 public:
  explicit TRowDetailPanelControlVx(TComponent* AOwner);
  ~TRowDetailPanelControlVx() override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool ParentPopupMenu() const { return FParentPopupMenu; }
  void SetParentPopupMenu(bool Value) { FParentPopupMenu = Value; }
  bool VertSizing() const { return FVertSizing; }
  void SetVertSizing(bool Value);
  Integer SizingBarHeight() const { return FSizingBarHeight; }
  void SetSizingBarHeight(Integer Value);
  bool SizingBarBeveled() const { return FSizingBarBeveled; }
  void SetSizingBarBeveled(bool Value);
  // Whether the mouse was last over the sizing bar.
  bool SizeArea() const { return FSizeArea; }
  TCanvas* Canvas() const { return FCanvas.get(); }
  // The grid whose panel this is (the parent), or nil.
  TCustomDBGridVx* Grid() const;

  void DefaultHandler(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void WMNCCalcSize(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;
  void WMSetCursor(TMessage& Message) override;
  void CMChildKey(TMessage& Message) override;
  void CMDesignHitTest(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  void WMNCHitTest(TMessage& Message);
  void WMNCLButtonDown(TMessage& Message);
  void WMLButtonUp(TMessage& Message) override;
  // Paints the bar into the window's device context.
  virtual void DrawSizingBar();

 private:
  // The point (client coordinates) lies in the bar below the client area.
  bool PointInSizingBar(const TPoint& ClientPoint);

  TBorderStyle FBorderStyle = bsSingle;
  std::unique_ptr<TControlCanvas> FCanvas;
  TPoint FDownGlobPos{};
  Integer FRowDetailPanelHeight = 0;
  TPoint FHitTest{};
  bool FParentPopupMenu = true;
  bool FSizeArea = false;
  bool FSizingBarBeveled = true;
  Integer FSizingBarHeight = 8;
  bool FVertSizing = false;
  Integer FYDelta = 0;
};

// What a detail panel asks of the grid that owns it beyond the grid's
// public members: the grid's cell rectangles before right-to-left
// mirroring, the grouping indent before the first column, and the heights
// of the grid's rows.
class IDBGridDetailPanelHostVx {
 public:
  virtual ~IDBGridDetailPanelHostVx() = default;

  // Cell (ACol, ARow) as the engine lays it out, not mirrored.
  virtual TRect UnmirroredCellRect(Integer ACol, Integer ARow) = 0;
  // The width the grouping indent takes before the first column's cells.
  virtual Integer GroupIndentWidth() = 0;
  virtual void SetRowHeight(Integer ARow, Integer Height) = 0;
};

// The detail panel of one data grid. The grid makes it when the panel is
// first switched on and owns it; the panel holds its host, through which it
// reaches the grid's protected side, and the grid itself for the public.
// The static members need no panel made: they answer from the settings.
class TDBGridDetailPanelVx {
 public:
  TDBGridDetailPanelVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridDetailPanelHostVx> Host);
  ~TDBGridDetailPanelVx();
  TDBGridDetailPanelVx(const TDBGridDetailPanelVx&) = delete;
  TDBGridDetailPanelVx& operator=(const TDBGridDetailPanelVx&) = delete;

  // Places the window under the current record's row while the panel is
  // open and the row is at least partly in view, else hides it; then gives
  // that row the data height plus the window's. The row that had the room
  // before gets its own height back first. Nested calls do nothing.
  void Update();
  // The row made taller for the open panel (-1: none).
  Integer OpenRow() const { return FRowDetailRow; }

  // The height the open panel takes of the DataHeight pixels for rows: at
  // most what leaves the current row itself in view; 0 while it is closed.
  static Integer Room(TCustomDBGridVx* Grid, Integer DataHeight);
  // The sign's strip at the start of the first visible column's data cells:
  // Round(scale factor x 18).
  static Integer SignWidth(TCustomDBGridVx* Grid);
  // Draws the sign of grid row ARow into the start of ARect (minus while
  // the panel is open on that row, plus else) and answers the strip's
  // width; 0 and nothing drawn while the panel is off.
  static Integer PaintSign(TCustomDBGridVx* Grid, Integer ACol, Integer ARow, TGridDrawState State,
                           const TRect& ARect);

 private:
  // Copies the settings onto the window and shows it under the current
  // row, DataHeight below the row's top.
  void PlaceWindow(TRowDetailPanelVx* Settings, TRowDetailPanelControlVx* Window, Integer DataHeight);

  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridDetailPanelHostVx> FHost;
  Integer FRowDetailRow = -1;
  bool FUpdating = false;
};

}  // namespace vx
