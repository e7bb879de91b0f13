#pragma once
// DBGridVxToolCtrls: the data grid's tool windows: the scroll-bar panel and its navigator.
//
// This header does not include dbgrid/DBGridVx.h (which includes it): the
// grid classes are declared ahead where needed.
//
// Everything here is for the UI thread.

#include <array>
#include <memory>
#include <vector>

#include "foundation/VexorVCL.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/StringList.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TDBGridVxNavigatorPanel;

// The items of the extra panel beside the horizontal scroll bar.
enum TGridSBItemVx { gsbiRecordsInfoVx, gsbiNavigator, gsbiSelAggregationInfoVx };
VX_ENUM_NAMES(TGridSBItemVx, gsbiRecordsInfoVx, gsbiNavigator, gsbiSelAggregationInfoVx)
using TGridSBItemsVx = TSet<TGridSBItemVx, 8>;
VX_SET_NAME(TGridSBItemsVx)

// The navigator's buttons, in their order on the panel.
enum TNavigateBtnVx {
  nbFirstVx, nbPriorVx, nbNextVx, nbLastVx, nbInsertVx, nbDeleteVx, nbEditVx, nbPostVx, nbCancelVx, nbRefreshVx
};
VX_ENUM_NAMES(TNavigateBtnVx, nbFirstVx, nbPriorVx, nbNextVx, nbLastVx, nbInsertVx, nbDeleteVx, nbEditVx, nbPostVx,
              nbCancelVx, nbRefreshVx)
using TNavButtonSetVx = TSet<TNavigateBtnVx, 16>;
VX_SET_NAME(TNavButtonSetVx)

// Every item and every button (bit values 7 and 1023).
inline const TGridSBItemsVx GridSBAllItemsVx = TGridSBItemsVx::FromBits(7);
inline const TNavButtonSetVx NavAllButtonsVx = TNavButtonSetVx::FromBits(1023);

using TNavClickVx = std::function<void(TObject* Sender, TNavigateBtnVx Button)>;

// One value shown in the selection-summary box: its text and where it
// lies, as text widths from the start of the summary (Start: where the
// value begins, after its caption; Finish: where it ends).
struct TSelectionInfoPanelDataItemVx {
  String Text;
  Integer Start = 0;
  Integer Finish = 0;
};

// The picture of the 10 x 10 glyph lists (normal, themed and plain) that
// the grids show on a filter button while a filter is set.
inline constexpr Integer DBGridVxFilterGlyphIndex = 17;

// The unit's resources: the navigator's glyph lists (themed and plain,
// normal and disabled) and the summary box's copy menu. One instance,
// DBGridVxRes, made on first use without owner; it owns its components.
class TDBGridVxRes : public TDataModule {
  VX_CLASS(TDBGridVxRes, TDataModule)
 public:
  explicit TDBGridVxRes(TComponent* AOwner);

  TImageList* IMList10() const { return FIMList10; }
  TImageList* IMList10D() const { return FIMList10D; }
  TImageList* IMList12() const { return FIMList12; }
  TImageList* IMList12_D() const { return FIMList12_D; }
  TImageList* IMList10Bmp() const { return FIMList10Bmp; }
  TImageList* IMList10DBmp() const { return FIMList10DBmp; }
  TPopupMenu* PopupMenu1() const { return FPopupMenu1; }
  TMenuItem* Copy1() const { return FCopy1; }
  // The themed lists while visual themes are on, else the plain ones.
  TCustomImageList* GetIMList10();
  TCustomImageList* GetIMList10Disabled();
  // Puts Copy1's hint (the value clicked) on the clipboard as text.
  void Copy1Click(TObject* Sender);

 private:
  TImageList* FIMList10 = nullptr;
  TImageList* FIMList10D = nullptr;
  TImageList* FIMList12 = nullptr;
  TImageList* FIMList12_D = nullptr;
  TImageList* FIMList10Bmp = nullptr;
  TImageList* FIMList10DBmp = nullptr;
  TPopupMenu* FPopupMenu1 = nullptr;
  TMenuItem* FCopy1 = nullptr;
};

TDBGridVxRes* DBGridVxRes();
// Frees the resources (the unit's shut-down); the next DBGridVxRes makes them anew.
void FreeDBGridVxRes();

// The flat button of every item of the navigator panel; Index tells which
// navigator button it is.
class TNavButtonVx : public TCustomSpeedButtonVx {
  VX_CLASS(TNavButtonVx, TCustomSpeedButtonVx)
 public:
  explicit TNavButtonVx(TComponent* AOwner);
  void Paint() override;
  TNavigateBtnVx Index() const { return FIndex; }
  void SetIndex(TNavigateBtnVx Value) { FIndex = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value) { FImages = Value; }
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* Value) { FDisabledImages = Value; }

 protected:
  // The list's image when a list is set, else the named image.
  void PaintForeground(const TRect& PaintRect, const TPoint& PressOffset) override;

 private:
  TCustomImageList* FDisabledImages = nullptr;
  Integer FImageIndex = -1;
  TCustomImageList* FImages = nullptr;
  TNavigateBtnVx FIndex = nbFirstVx;
};

// The navigator's link to the grid's data source.
class TNavDataLinkVx : public TDataLink {
  VX_CLASS(TNavDataLinkVx, TDataLink)
 public:
  explicit TNavDataLinkVx(TDBGridVxNavigatorPanel* ANavigator);
  ~TNavDataLinkVx() override;

 protected:
  void EditingChanged() override;
  void DataSetChanged() override;
  void ActiveChanged() override;

 private:
  TDBGridVxNavigatorPanel* FNavigator = nullptr;
};

// The extra panel on the grid's horizontal scroll-bar panel: a records-info
// box, the ten navigator buttons and a selection-summary box, shown by the
// item and button sets. Owns its items; the data source is only referred
// to. The grid keeps Visible, DataSource and BorderColor in step.
class TDBGridVxNavigatorPanel : public TCustomControl {
  VX_CLASS(TDBGridVxNavigatorPanel, TCustomControl)
 public:
  explicit TDBGridVxNavigatorPanel(TComponent* AOwner);
  ~TDBGridVxNavigatorPanel() override;

  TNavButtonSetVx VisibleButtons() const { return FVisibleButtons; }
  // Stores the set and shows the matching buttons.
  void SetVisibleButtons(TNavButtonSetVx Value);
  TGridSBItemsVx VisibleItems() const { return FVisibleItems; }
  // Stores the set, shows the matching items and repaints the grid.
  void SetVisibleItems(TGridSBItemsVx Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* Value);
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  const TNavClickVx& OnClick() const { return FOnNavClick; }
  void SetOnClick(TNavClickVx Value) { FOnNavClick = std::move(Value); }
  const TNavClickVx& BeforeAction() const { return FBeforeAction; }
  void SetBeforeAction(TNavClickVx Value) { FBeforeAction = std::move(Value); }
  // The grid's search panel window while it is hosted here (nil when
  // none); setting it un-parents the previous one and parents this one.
  TWinControl* SearchPanelControl() const { return FSearchPanelControl; }
  void SetSearchPanelControl(TWinControl* Value);
  // The width the hosted search panel takes at a height.
  static Integer SearchPanelWidthForHeight(Integer AHeight) { return 4 * AHeight + 120; }
  // The button Space clicks and the arrow keys move between.
  TNavigateBtnVx FocusedButton() const { return FFocusedButton; }
  // Custom hints, one line per button in button order; an empty line keeps
  // the default. Set to the default text, the custom hints are cleared.
  TStrings* Hints();
  void SetHints(TStrings* Value);
  TStrings* DefHints() const { return FDefHints.get(); }
  // Refills the default hints from the language texts and gives every
  // button its hint.
  void InitHints();
  // The selection summary ("Sum: ...   Count: ..."), and where its values lie.
  const String& SelectionInfoPanelText() const { return FSelectionInfoPanelText; }
  const std::vector<TSelectionInfoPanelDataItemVx>& SelectionInfoPanelData() const {
    return FSelectionInfoPanelData;
  }
  String GetSelectionInfoPanelText();
  // The records-info box's text: the record count, and the selected
  // records' count in parentheses when there are any ("100 (3)").
  String RecordsInfoText();
  // Sum, count, average, minimum and maximum of the selected cells over the
  // grid's in-memory view; Null where nothing numeric was met (count starts at 0).
  void GetGridAggrInfo(std::array<Variant, 5>& Values);
  // A click on a value of the summary box offers "Copy" with that value.
  void SelectionInfoPanelMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void CalcMinSize(Integer& W, Integer& H);

  TNavButtonVx* RecordsInfoPanel() const { return FRecordsInfoPanel; }
  TNavButtonVx* NavButtonsDivider() const { return FNavButtonsDivider; }
  TNavButtonVx* NavButtons(TNavigateBtnVx Index) const { return FNavButtons[Index]; }
  TNavButtonVx* FindEditDivider() const { return FFindEditDivider; }
  TNavButtonVx* SelectionInfoDivider() const { return FSelectionInfoDivider; }
  TNavButtonVx* SelectionInfoPanel() const { return FSelectionInfoPanel; }
  // The grid this panel serves: the owner of its scroll-bar panel; nil
  // when it stands alone.
  TCustomDBGridVx* Grid() const;

  // Shows the items by the two sets, lays them out and repaints.
  void ResetVisibleControls();
  // Width := the optimal width, capped at the room the scroll bar leaves.
  void ResetWidth();
  Integer OptimalWidth();
  bool CheckConfirmDelete();
  void DataChanged();
  void EditingChanged() { DataChanged(); }
  void ActiveChanged();
  void GridSelectionChanged();
  virtual Integer DividerWidth() { return 7; }
  // Runs the button's data-set action, after BeforeAction and the grid's
  // hook; the OnClick event follows.
  virtual void NavBtnClick(TNavigateBtnVx Button);

 protected:
  void Resize() override;
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Space clicks the focused button; Left and Right move among the visible ones.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Showing or hiding lets the scroll-bar panel re-lay out.
  void CMVisibleChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  // After streaming: the items laid out, the hints re-read, the buttons set.
  void Loaded() override;
  void WMGetDlgCode(TMessage& Message) override;
  void DoEnter() override;
  void DoExit() override;
  // Lays the items out in the proposed size and accepts it.
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void CreateWnd() override;
  // The border line along the top and down the right edge, drawn over the
  // whole window.
  void WMNCPaint(TMessage& Message) override;
  // The hosted search panel's editor keeps the grid's typeface.
  void CMParentFontChanged(TMessage& Message) override;

 private:
  // The border line's three points in window coordinates: (left, top),
  // (right - 1, top), (right - 1, bottom), one pixel right under
  // right-to-left alignment.
  std::array<TPoint, 3> BorderLinePoints() const;
  void InitItems();
  void BtnMouseDown(TNavButtonVx* Button);
  Integer CalcWidthSelectionInfoPanel();
  Integer CalcWidthForRecordsInfoPanel();
  void PaintRecordsInfo(TObject* Sender);
  void PaintDivider(TObject* Sender);
  // Places the visible items in a row of the given height.
  void SetSize(Integer& W, Integer& H);
  TNavButtonVx* MakeItem();

  std::unique_ptr<TNavDataLinkVx> FDataLink;
  TNavButtonSetVx FVisibleButtons = NavAllButtonsVx;
  Integer FButtonWidth = 0;
  TNavClickVx FOnNavClick;
  TNavClickVx FBeforeAction;
  TNavigateBtnVx FFocusedButton = nbFirstVx;
  bool FFlat = false;
  TCustomImageList* FDisabledImages = nullptr;
  TCustomImageList* FImages = nullptr;
  TColor FBorderColor = clDefault;
  TGridSBItemsVx FVisibleItems = GridSBAllItemsVx;
  String FSelectionInfoPanelText;
  TWinControl* FSearchPanelControl = nullptr;
  bool FInSetSize = false;
  TNavButtonVx* FRecordsInfoPanel = nullptr;
  TNavButtonVx* FNavButtonsDivider = nullptr;
  std::array<TNavButtonVx*, 10> FNavButtons{};
  TNavButtonVx* FFindEditDivider = nullptr;
  TNavButtonVx* FSelectionInfoDivider = nullptr;
  TNavButtonVx* FSelectionInfoPanel = nullptr;
  std::unique_ptr<TStringList> FHints;
  std::unique_ptr<TStringList> FDefHints;
  std::vector<TSelectionInfoPanelDataItemVx> FSelectionInfoPanelData;
};

// The data grid's scroll-bar panel: the engine's panel holding one scroll
// bar, and for the horizontal kind the navigator panel beside the bar.
// Owns the navigator (as its child).
class TDBGridVxScrollBarPanelControl : public TGridScrollBarPanelControlVx {
  VX_CLASS(TDBGridVxScrollBarPanelControl, TGridScrollBarPanelControlVx)
 public:
  // AOwner is the grid; Owner answers the panel's questions.
  TDBGridVxScrollBarPanelControl(TComponent* AOwner, TScrollBarKind AKind, IGridScrollBarPanelOwnerVx* Owner);
  TDBGridVxNavigatorPanel* ExtraPanel() const { return FExtraPanel; }
  void GridSelectionChanged();
  virtual void DataSetChanged();
  void Invalidate() override;

 protected:
  void Resize() override;

 private:
  // The navigator re-lays out its panel when it shows, hides or resizes.
  friend class TDBGridVxNavigatorPanel;
  TDBGridVxNavigatorPanel* FExtraPanel = nullptr;
};

class TColumnTitleVx;

// The arrow under the title drag window that marks where a dragged column
// goes in: a small downward triangle with a line below it. White is keyed
// out, so that only the drawn pixels show; it casts no shadow.
class TDBGridMovePointVx : public TGridMoveLineVx {
  VX_CLASS(TDBGridMovePointVx, TGridMoveLineVx)
 public:
  explicit TDBGridMovePointVx(TComponent* AOwner);
  TColor ForePaintColor() const { return FForePaintColor; }
  void SetForePaintColor(TColor Value) { FForePaintColor = Value; }
  TColor BackPaintColor() const { return FBackPaintColor; }
  void SetBackPaintColor(TColor Value) { FBackPaintColor = Value; }

 protected:
  void Paint() override;

 private:
  TColor FForePaintColor = cl3DDkShadow;
  TColor FBackPaintColor = clBtnFace;
};

// The window that follows the mouse while a column title is dragged: a
// copy of the title cell, with the number of selected columns in its
// corner when several are dragged, and the move point below it. It never
// takes the activation; flying in and out fades it through its layered
// alpha over the times the grid style sets. Owns its move point; the
// drawn column title is only referred to.
class TDBGridTitleDragWin : public TGridDragFormVx {
  VX_CLASS(TDBGridTitleDragWin, TGridDragFormVx)
 public:
  explicit TDBGridTitleDragWin(TComponent* AOwner);

  TObject* DrawObject() const { return FDrawObject; }
  TDBGridMovePointVx* MovePoint() const { return FMovePoint; }
  // Screen x of the insertion point and the length of the arrow's line.
  Integer MovePointPos() const { return FMovePointPos; }
  Integer MovePointSize() const { return FMovePointSize; }

  // Shows the window at screen point Pos with that size, without activation.
  void StartShow(TObject* ADrawObject, const TPoint& Pos, Integer AWidth, Integer AHeight, Integer AMovePointPos,
                 Integer AMoveSize);
  // As StartShow, flying in from SourceBounds (screen) while fading in.
  void StartShowAnimated(TObject* ADrawObject, const TRect& SourceBounds, const TPoint& Pos, Integer AWidth,
                         Integer AHeight, Integer AMovePointPos, Integer AMoveSize);
  using TGridDragFormVx::SetBounds;
  // Moves the window and its move point (while the mouse moves).
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight, Integer AMovePointPos,
                 Integer AMoveSize);
  // Flies to TargetBounds (screen) while fading out, then hides.
  void HideAnimated(const TRect& TargetBounds);
  // Frames painted by the last fly-in or fly-out before its final one.
  Integer AnimationFrameCount() const { return FAnimationFrameCount; }

 protected:
  void Paint() override;
  void CMShowingChanged(TMessage& Message) override;
  void UpdateMovePointPos();
  // Mirrors the canvas around the client area, or maps it one to one.
  void ChangeCanvasOrientation(bool RightToLeft);
  void PaintSelectedColumnsMarker();

 private:
  // The column title drawn, when the draw object is one.
  TColumnTitleVx* DrawTitle() const;
  // Interpolates from From to To over Duration milliseconds on the one
  // clock; Alpha gives the opacity at each fraction.
  void Animate(const TRect& From, const TRect& To, Cardinal Duration, Byte (*Alpha)(Double));

  TObject* FDrawObject = nullptr;
  TDBGridMovePointVx* FMovePoint = nullptr;
  Integer FMovePointPos = 5;
  Integer FMovePointSize = 4;
  Integer FAnimationFrameCount = 0;
};

// The one title drag window, made on first use and owned by the application.
TDBGridTitleDragWin* GetTitleDragWin();

}  // namespace vx
