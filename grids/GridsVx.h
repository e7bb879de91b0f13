#pragma once
// The cell-grid engine every grid of the library derives from: the axis
// model that measures columns and rows (fixed, scrolling and contra cells,
// 64-bit positions in the scrolling area), the grid control that lays both
// axes out against its client area, hit-tests and paints them, its small
// parameter objects, the draw style, and the event-driven draw grid.
// Keyboard, mouse, sizing and the in-place editor build on this class.
//
// Everything here is for the UI thread.

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/VexorVCL.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomGridVx;
class TGridDrawStyleVx;
class TInplaceEdit;
class TTimer;

// ---------------------------------------------------------------------------
// Coordinates

// A cell by column (X) and row (Y) grid index; -1 means no cell.
struct TGridCoord {
  Integer X = 0;
  Integer Y = 0;
  bool operator==(const TGridCoord&) const = default;
};

// A rectangle of cells, all four indices inclusive.
struct TGridRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  TGridCoord TopLeft() const { return {Left, Top}; }
  TGridCoord BottomRight() const { return {Right, Bottom}; }
  bool operator==(const TGridRect&) const = default;
};

TGridCoord GridCoord(Integer X, Integer Y);
// The normalised rectangle spanned by two cells.
TGridRect GridRect(TGridCoord Coord1, TGridCoord Coord2);
bool PointInGridRect(Integer Col, Integer Row, const TGridRect& Rect);
bool EqualGridRect(const TGridRect& Rect1, const TGridRect& Rect2);

VX_DECLARE_EXCEPTION(EInvalidGridOperationVx, Exception)

// A growable array of plain values kept in one malloc block, so that growing
// a very long axis extends the block where it lies instead of copying it.
template <class T>
class TGridPodArrayVx {
 public:
  TGridPodArrayVx() = default;
  TGridPodArrayVx(const TGridPodArrayVx&) = delete;
  TGridPodArrayVx& operator=(const TGridPodArrayVx&) = delete;
  TGridPodArrayVx(TGridPodArrayVx&& O) noexcept : FData(O.FData), FLength(O.FLength) {
    O.FData = nullptr;
    O.FLength = 0;
  }
  ~TGridPodArrayVx() { std::free(FData); }
  Integer Length() const { return FLength; }
  T& operator[](Integer I) { return FData[I]; }
  const T& operator[](Integer I) const { return FData[I]; }
  T* Data() { return FData; }
  const T* Data() const { return FData; }
  // Raises EOutOfMemory and keeps the old contents when the block cannot grow.
  void SetLength(Integer N);

 private:
  T* FData = nullptr;
  Integer FLength = 0;
};

using TGridLenArrayVx = TGridPodArrayVx<Integer>;
using TGridPosArrayVx = TGridPodArrayVx<Int64>;

// Array routines of the axis, exposed for their tests.
namespace gridarrays {
void SwapInteger(Integer& A, Integer& B);
void ArrayMove(TGridLenArrayVx& Extents, Integer StartIndex, Integer EndIndex);
void ArrayInsertRange(TGridLenArrayVx& Extents, Integer StartIndex, Integer Amount);
void ArrayDeleteRange(TGridLenArrayVx& Extents, Integer StartIndex, Integer Amount);
void FillArray(TGridLenArrayVx& Extents, Integer StartIndex, Integer Count, Integer Value);
// The cell of an ascending array of start positions that holds Value, and
// Value's offset in it.
void BinarySearch(const TGridPosArrayVx& Positions, Int64 Value, Integer& Index, Integer& Offset);
}  // namespace gridarrays

enum TScrollStepTypeVx { sstByPixelVx, sstByCellVx };

// ---------------------------------------------------------------------------
// Axis

// One direction of a grid: the lengths of its fixed, scrolling ("roll") and
// contra cells, their layout against the grid's client extent and the
// scroll position. Owned by its grid, which it notifies of every change; an
// axis without a grid works alone (its tests use that).
class TGridAxisDataVx : public TPersistent {
  VX_CLASS(TGridAxisDataVx, TPersistent)
 public:
  explicit TGridAxisDataVx(TCustomGridVx* AGrid) : FGrid(AGrid) {}

  TCustomGridVx* Grid() const { return FGrid; }

  Integer FixedCelCount() const { return FFixedCelCount; }
  void SetFixedCelCount(Integer Value);
  Integer FrozenCelCount() const { return FFrozenCelCount; }
  void SetFrozenCelCount(Integer Value);
  Integer RolCelCount() const { return FRolCelCount; }
  void SetRolCelCount(Integer Value);
  Integer ContraCelCount() const { return FContraCelCount; }
  void SetContraCelCount(Integer Value);
  Integer CelCount() const { return FFixedCelCount + FRolCelCount; }
  Integer FullCelCount() const { return CelCount() + FContraCelCount; }
  Integer DefaultCelLen() const { return FDefaultCelLen; }
  void SetDefaultCelLen(Integer Value) { FDefaultCelLen = Value; }

  void InsertRolCels(Integer StartIndex, Integer Amount);
  void DeleteRolCels(Integer StartIndex, Integer Amount);

  // Lengths by grid index and by the index of each group.
  Integer CelLens(Integer Index) const;
  void SetCelLens(Integer Index, Integer Value);
  Integer FixedCelLens(Integer Index) const { return FFixedCelLens[Index]; }
  void SetFixedCelLens(Integer Index, Integer Value);
  Integer RolCelLens(Integer Index) const { return FRolCelLens[Index]; }
  void SetRolCelLens(Integer Index, Integer Value);
  Integer ContraCelLens(Integer Index) const { return FContraCelLens[Index]; }
  void SetContraCelLens(Integer Index, Integer Value);
  // The sum of the fixed lengths before Index.
  Integer GetFixedCelPos(Integer Index) const;
  Int64 RolLocCelPosArr(Integer Index);
  void SetRolLocCelPosArr(Integer Index, Int64 Value) { FRolLocCelPosArr[Index] = Value; }

  void MoveCel(Integer FromIndex, Integer ToIndex);

  // Layout values (client coordinates written by the grid's layout).
  Integer WinClientBoundSta() const { return FWinClientBoundSta; }
  Integer WinClientBoundSto() const { return FWinClientBoundSto; }
  Integer GridClientStart();
  Integer GridClientStop();
  Integer GridClientLen() { return GridClientStop() - GridClientStart(); }
  Integer FixedBoundary() const { return FFixedBoundary; }
  Integer RolClientLen() const { return FContraStart - FFixedBoundary > 0 ? FContraStart - FFixedBoundary : 0; }
  Integer ContraStart() const { return FContraStart; }
  Integer ContraLen() const { return FContraLen; }
  Integer FrozenLen() const { return FFrozenLen; }
  Int64 RolLen();
  Integer RolInClientBoundary();
  bool InEndOfRol();
  Int64 RolStopVisPos() { return RolLen() + FRolStartVisPos; }
  Integer ScrollStep() const;

  Int64 RolStartVisPos() const { return FRolStartVisPos; }
  void SetRolStartVisPos(Int64 Value);
  Int64 CheckRolStartVisPos(Int64 ARolStartVisPos);
  void SafeSetRolStartVisCel(Integer NewStartCell, TScrollStepTypeVx ScrollStepType);
  Integer CalcMaxStartCellFor(Integer RolFinishCell);
  void RolCellAtPos(Int64 Pos, Integer& ACel, Integer& ACelOffset);
  Integer RolStartVisCel() const { return FRolStartVisCel; }
  Integer RolStartVisCelOfst() const { return FRolStartVisCelOfst; }
  Integer StartVisCel() const { return FFixedCelCount + FRolStartVisCel; }
  Integer RolLastVisCel();
  Integer RolLastFullVisCel();
  void UpdateVisCells();
  void GetLastVisibleCell(Integer& LastVis, Integer& LastFullVis);

  void UpdateRolCelPosArr();
  void CheckUpdateRolCelPosArr();
  bool RolLocCelPosArrObsolete() const { return FRolLocCelPosArrObsolete; }

  Integer RightToLeftReflect(Integer APos) const { return (FWinClientBoundSto - FWinClientBoundSta) - APos; }
  void SwapRightToLeftPoses(Integer& Pos1, Integer& Pos2) const;

 private:
  friend class TCustomGridVx;
  void CheckUpdateAxises();

  Integer FContraCelCount = 0;
  std::vector<Integer> FContraCelLens;
  Integer FContraLen = 0;
  Integer FContraStart = 0;
  Integer FDefaultCelLen = 0;
  Integer FFixedBoundary = 0;
  Integer FFixedCelCount = 0;
  std::vector<Integer> FFixedCelLens;
  Integer FFrozenCelCount = 0;
  Integer FFrozenLen = 0;
  TCustomGridVx* FGrid;
  Integer FGridClientStart = 0;
  Integer FGridClientStop = 0;
  Integer FRolCelCount = 0;
  TGridLenArrayVx FRolCelLens;
  Integer FRolLastFullVisCel = 0;
  Integer FRolLastVisCel = 0;
  TGridPosArrayVx FRolLocCelPosArr;
  bool FRolLocCelPosArrObsolete = false;
  Integer FRolStartVisCel = 0;
  Integer FRolStartVisCelOfst = 0;
  Int64 FRolStartVisPos = 0;
  Integer FWinClientBoundSta = 0;
  Integer FWinClientBoundSto = 0;
};

// True when both axes have the same cells with the same lengths.
bool CompareAxisSize(const TGridAxisDataVx* Axis1, const TGridAxisDataVx* Axis2);

// ---------------------------------------------------------------------------
// Options and states

enum TGridOptionVx {
  goFixedVertLineVx,
  goFixedHorzLineVx,
  goVertLineVx,
  goHorzLineVx,
  goDrawFocusSelectedVx,
  goRowSizingVx,
  goColSizingVx,
  goRowMovingVx,
  goColMovingVx,
  goEditingVx,
  goTabsVx,
  goRowSelectVx,
  goAlwaysShowEditorVx,
  goThumbTrackingVx,
  goExtendVertLinesVx,
  goContraVertBoundaryLineVx,
  goContraHorzBoundaryLineVx,
  goRangeSelectVx
};
VX_ENUM_NAMES(TGridOptionVx, goFixedVertLineVx, goFixedHorzLineVx, goVertLineVx, goHorzLineVx,
              goDrawFocusSelectedVx, goRowSizingVx, goColSizingVx, goRowMovingVx, goColMovingVx, goEditingVx,
              goTabsVx, goRowSelectVx, goAlwaysShowEditorVx, goThumbTrackingVx, goExtendVertLinesVx,
              goContraVertBoundaryLineVx, goContraHorzBoundaryLineVx, goRangeSelectVx)
using TGridOptionsVx = TSet<TGridOptionVx, 18>;
VX_SET_NAME(TGridOptionsVx)

// The options of a new grid (set value 0x183FF).
TGridOptionsVx DefaultGridOptionsVx();
// The set value of the options, bit n for member n.
UInt32 GridOptionsToInt(const TGridOptionsVx& Options);

// How a cell is edited.
enum TEditStyle { esSimple, esEllipsis, esPickList };

enum TGridStateVx { gsNormalVx, gsSelectingVx, gsRowSizingVx, gsColSizingVx, gsRowMovingVx, gsColMovingVx };
enum TGridCellBorderTypeVx { cbtTopVx, cbtLeftVx, cbtBottomVx, cbtRightVx };
using TGridCellBorderTypesVx = TSet<TGridCellBorderTypeVx, 4>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdCurrent, gdFixed, gdRowSelected, gdHotTrack, gdPressed };
using TGridDrawState = TSet<TGridDrawStateItem, 7>;

enum TScrollBarPropVx { sbpRangeVx, sbpPageVx, sbpPosVx };
enum TScrollBarVisibleModeVx { sbAlwaysShowVx, sbNeverShowVx, sbAutoShowVx };
VX_ENUM_NAMES(TScrollBarVisibleModeVx, sbAlwaysShowVx, sbNeverShowVx, sbAutoShowVx)

enum TCornerDrawPriorityVx { crpHorizontalDataPriorityVx, crpVerticalDataPriorityVx };

enum TGridSelectionDrawStyleVx { gsdsDefaultVx, gsdsClassicVx, gsdsGridThemedVx, gsdsListViewThemedVx };
VX_ENUM_NAMES(TGridSelectionDrawStyleVx, gsdsDefaultVx, gsdsClassicVx, gsdsGridThemedVx, gsdsListViewThemedVx)

// When painting, first fill the client with money green and never buffer.
bool& GridVxDebugDraw();

// ---------------------------------------------------------------------------
// Parameter objects

// The line colours of a grid per area; clDefault derives a colour.
class TGridLineColorsVx : public TPersistent {
  VX_CLASS(TGridLineColorsVx, TPersistent)
 public:
  explicit TGridLineColorsVx(TCustomGridVx* AGrid) : FGrid(AGrid) {}
  TCustomGridVx* Grid() const { return FGrid; }

  TColor DarkColor() const { return FDarkColor; }
  void SetDarkColor(TColor Value);
  TColor BrightColor() const { return FBrightColor; }
  void SetBrightColor(TColor Value);
  TColor DataHorzColor() const { return FDataHorzColor; }
  void SetDataHorzColor(TColor Value);
  TColor DataVertColor() const { return FDataVertColor; }
  void SetDataVertColor(TColor Value);

  virtual TColor GetCellColor(Integer ACol, Integer ARow);
  virtual TColor GetDataHorzColor();
  virtual TColor GetDataVertColor();
  virtual TColor GetDownBorderCellColor(Integer ACol, Integer ARow);
  virtual TColor GetHorzAreaFrozenBorderColor();
  virtual TColor GetHorzAreaFrozenHorzColor();
  virtual TColor GetHorzAreaFrozenVertColor();
  virtual TColor GetLeftBorderCellColor(Integer ACol, Integer ARow);
  virtual TColor GetRightBorderCellColor(Integer ACol, Integer ARow);
  virtual TColor GetTopBorderCellColor(Integer ACol, Integer ARow);
  virtual TColor GetVertAreaFrozenBorderColor();
  virtual TColor GetVertAreaFrozenHorzColor();
  virtual TColor GetVertAreaFrozenVertColor();
  virtual TColor GetDarkColor();
  virtual TColor GetBrightColor();
  virtual TColor GetFixedVertColor();
  virtual TColor GetFixedHorzColor();
  virtual TColor GetVertAreaContraVertColor();
  virtual TColor GetVertAreaContraHorzColor();
  virtual TColor GetHorzAreaContraVertColor();
  virtual TColor GetHorzAreaContraHorzColor();
  virtual TColor GetVertAreaContraBorderColor();
  virtual TColor GetHorzAreaContraBorderColor();

 private:
  TColor Or(TColor Set, TColor Fallback) { return Set == clDefault ? Fallback : Set; }
  void Store(TColor& Field, TColor Value);
  TColor FBrightColor = clDefault;
  TColor FDarkColor = clDefault;
  TColor FDataHorzColor = clDefault;
  TColor FDataVertColor = clDefault;
  TColor FFixedHorzColor = clDefault;
  TColor FFixedVertColor = clDefault;
  TCustomGridVx* FGrid;
  TColor FHorzAreaContraBorderColor = clDefault;
  TColor FHorzAreaContraHorzColor = clDefault;
  TColor FHorzAreaContraVertColor = clDefault;
  TColor FHorzAreaFrozenBorderColor = clDefault;
  TColor FHorzAreaFrozenHorzColor = clDefault;
  TColor FHorzAreaFrozenVertColor = clDefault;
  TColor FVertAreaContraBorderColor = clDefault;
  TColor FVertAreaContraHorzColor = clDefault;
  TColor FVertAreaContraVertColor = clDefault;
  TColor FVertAreaFrozenBorderColor = clDefault;
  TColor FVertAreaFrozenHorzColor = clDefault;
  TColor FVertAreaFrozenVertColor = clDefault;
};

// The margins between the window edge and the cell area, and which margin
// owns each corner.
class TGridOutBoundaryDataVx : public TPersistent {
  VX_CLASS(TGridOutBoundaryDataVx, TPersistent)
 public:
  explicit TGridOutBoundaryDataVx(TCustomGridVx* AGrid) : FGrid(AGrid) {}
  TCustomGridVx* Grid() const { return FGrid; }
  Integer TopIndent() const { return FTopIndent; }
  void SetTopIndent(Integer Value) { Store(FTopIndent, Value); }
  Integer LeftIndent() const { return FLeftIndent; }
  void SetLeftIndent(Integer Value) { Store(FLeftIndent, Value); }
  Integer BottomIndent() const { return FBottomIndent; }
  void SetBottomIndent(Integer Value) { Store(FBottomIndent, Value); }
  Integer RightIndent() const { return FRightIndent; }
  void SetRightIndent(Integer Value) { Store(FRightIndent, Value); }
  TCornerDrawPriorityVx LeftTopDrawPriority() const { return FLeftTopDrawPriority; }
  void SetLeftTopDrawPriority(TCornerDrawPriorityVx Value) { Store(FLeftTopDrawPriority, Value); }
  TCornerDrawPriorityVx RightTopDrawPriority() const { return FRightTopDrawPriority; }
  void SetRightTopDrawPriority(TCornerDrawPriorityVx Value) { Store(FRightTopDrawPriority, Value); }
  TCornerDrawPriorityVx RightBottomDrawPriority() const { return FRightBottomDrawPriority; }
  void SetRightBottomDrawPriority(TCornerDrawPriorityVx Value) { Store(FRightBottomDrawPriority, Value); }
  TCornerDrawPriorityVx LeftBottomDrawPriority() const { return FLeftBottomDrawPriority; }
  // Takes effect at the next layout or paint.
  void SetLeftBottomDrawPriority(TCornerDrawPriorityVx Value) { FLeftBottomDrawPriority = Value; }
  // The margin of one side in client coordinates; False when it has none.
  bool GetOutBoundaryRect(TRect& ARect, TGridCellBorderTypeVx OutBoundaryType);
  void InvalidateOutBoundary(TGridCellBorderTypeVx OutBoundaryType);

 private:
  template <class T>
  void Store(T& Field, T Value);
  Integer FBottomIndent = 0;
  TCustomGridVx* FGrid;
  TCornerDrawPriorityVx FLeftBottomDrawPriority = crpHorizontalDataPriorityVx;
  Integer FLeftIndent = 0;
  TCornerDrawPriorityVx FLeftTopDrawPriority = crpHorizontalDataPriorityVx;
  TCornerDrawPriorityVx FRightBottomDrawPriority = crpHorizontalDataPriorityVx;
  Integer FRightIndent = 0;
  TCornerDrawPriorityVx FRightTopDrawPriority = crpHorizontalDataPriorityVx;
  Integer FTopIndent = 0;
};

// The cell under the mouse and the mouse position inside it.
class TGridHotTrackSpotVx : public TPersistent {
  VX_CLASS(TGridHotTrackSpotVx, TPersistent)
 public:
  TGridHotTrackSpotVx() = default;
  Integer Col() const { return FCol; }
  void SetCol(Integer Value) { FCol = Value; }
  Integer Row() const { return FRow; }
  void SetRow(Integer Value) { FRow = Value; }
  Integer InCellX() const { return FInCellX; }
  void SetInCellX(Integer Value) { FInCellX = Value; }
  Integer InCellY() const { return FInCellY; }
  void SetInCellY(Integer Value) { FInCellY = Value; }
  void Assign(TPersistent* Source) override;

 private:
  Integer FCol = -1;
  Integer FInCellX = 0;
  Integer FInCellY = 0;
  Integer FRow = -1;
};

// A picture shown behind the cells.
class TGridBackgroundDataVx : public TPersistent {
  VX_CLASS(TGridBackgroundDataVx, TPersistent)
 public:
  explicit TGridBackgroundDataVx(TCustomGridVx* AGrid);
  ~TGridBackgroundDataVx() override;
  TCustomGridVx* Grid() const { return FGrid; }
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TImagePlacementVx Placement() const { return FImagePlacement; }
  void SetImagePlacement(TImagePlacementVx Value);
  Integer HorzMargin() const { return FImageHorzMargin; }
  void SetImageHorzMargin(Integer Value);
  Integer VertMargin() const { return FImageVertMargin; }
  void SetImageVertMargin(Integer Value);

  virtual bool Showing();
  virtual TRect BoundRect();
  virtual void PaintBackgroundData();
  // Where the picture goes inside BoundRect.
  TRect DestRect();

 private:
  void PictureChanged(TObject* Sender);
  TCustomGridVx* FGrid;
  Integer FImageHorzMargin = 0;
  TImagePlacementVx FImagePlacement = ipCenterCenterVx;
  Integer FImageVertMargin = 0;
  std::unique_ptr<TPicture> FPicture;
  bool FVisible = false;
};

// Where a picture of W x H goes in the area B by a placement (margins move it).
TRect GridImageDestRectVx(Integer W, Integer H, const TRect& B, TImagePlacementVx Placement, Integer HorzMargin,
                          Integer VertMargin);

// ---------------------------------------------------------------------------
// Draw style and selection drawing parameters

// The library-wide choice of selection drawing and focus frame; keeps the
// grids that use it (not owned) and repaints them on change.
class TGridDrawStyleVx : public TComponent {
  VX_CLASS(TGridDrawStyleVx, TComponent)
 public:
  explicit TGridDrawStyleVx(TComponent* AOwner);
  ~TGridDrawStyleVx() override;

  bool DrawFocusFrame();
  void SetDrawFocusFrame(bool Value);
  bool DrawFocusFrameStored() const { return FDrawFocusFrameStored; }
  void SetDrawFocusFrameStored(bool Value);
  TGridSelectionDrawStyleVx SelectionStyle() const { return FSelectionStyle; }
  void SetSelectionStyle(TGridSelectionDrawStyleVx Value);
  TGridSelectionDrawStyleVx GetActualSelectionStyle();

  void AddChangeNotification(TCustomGridVx* Grid);
  void RemoveChangeNotification(TCustomGridVx* Grid);
  bool GridInChangeNotification(TCustomGridVx* Grid) const;
  Integer GridCount() const { return FGrids.Count(); }
  TCustomGridVx* Grids(Integer Index) const;
  void Changed();

  virtual bool DefaultDrawFocusFrame();
  virtual TGridSelectionDrawStyleVx GetDefaultActualSelectionStyle();

 private:
  bool FDrawFocusFrame = true;
  bool FDrawFocusFrameStored = false;
  TObjectListVx FGrids;
  TGridSelectionDrawStyleVx FSelectionStyle = gsdsDefaultVx;
};

// The current global draw style (nil when it was freed or set to nil).
TGridDrawStyleVx* GridDefaultDrawStyleVx();
// Makes Value the default, moves the grids of the previous one to it and
// returns the previous one, which the caller then owns.
TGridDrawStyleVx* SetGridDefaultDrawStyleVx(TGridDrawStyleVx* Value);

// The unit's start-up (style hook of the grid) and shut-down (frees the
// default draw style); nested calls count.
void GridsVxInitialization();
void GridsVxFinalization();

// One grid's overrides of its draw style.
class TGridSelectionDrawParamsVx : public TPersistent {
  VX_CLASS(TGridSelectionDrawParamsVx, TPersistent)
 public:
  explicit TGridSelectionDrawParamsVx(TCustomGridVx* AGrid) : FGrid(AGrid) {}
  TCustomGridVx* Grid() const { return FGrid; }
  TGridSelectionDrawStyleVx SelectionStyle() const { return FSelectionStyle; }
  void SetSelectionStyle(TGridSelectionDrawStyleVx Value);
  TGridSelectionDrawStyleVx GetActualSelectionStyle();
  bool DrawFocusFrame();
  void SetDrawFocusFrame(bool Value);
  bool DrawFocusFrameStored() const { return FDrawFocusFrameStored; }
  void SetDrawFocusFrameStored(bool Value);
  virtual bool DefaultDrawFocusFrame();

 private:
  bool FDrawFocusFrame = true;
  bool FDrawFocusFrameStored = false;
  TCustomGridVx* FGrid;
  TGridSelectionDrawStyleVx FSelectionStyle = gsdsDefaultVx;
};

// ---------------------------------------------------------------------------
// Scroll-bar settings

// A grid's scroll-bar settings for one axis.
class TGridScrollBarVx : public TPersistent {
  VX_CLASS(TGridScrollBarVx, TPersistent)
 public:
  TGridScrollBarVx(TCustomGridVx* AGrid, TScrollBarKind AKind) : FGrid(AGrid), FKind(AKind) {}
  TCustomGridVx* Grid() const { return FGrid; }
  TScrollBarKind Kind() const { return FKind; }
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value) { FTracking = Value; }
  bool Visible() const { return FVisibleMode != sbNeverShowVx; }
  void SetVisible(bool Value) { SetVisibleMode(Value ? sbAutoShowVx : sbNeverShowVx); }
  TScrollBarVisibleModeVx VisibleMode() const { return FVisibleMode; }
  void SetVisibleMode(TScrollBarVisibleModeVx Value);
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  bool SmoothStep() const { return FSmoothStep; }
  void SetSmoothStep(bool Value);

  // Copies all four settings through their setters; Kind and the grid stay.
  void Assign(TPersistent* Source) override;
  virtual bool CheckScrollBarMustBeShown();
  virtual void ScrollBarPanelChanged();
  virtual void SmoothStepChanged() {}
  virtual Integer ActualScrollBarBoxSize();
  virtual Integer ActualSize();
  virtual bool IsKeepMaxSizeInDefault() { return false; }
  virtual bool IsScrollBarShowing() { return CheckScrollBarMustBeShown(); }
  virtual bool ScrollBarPanel() { return true; }
  bool CheckHideScrollBar() { return !IsScrollBarShowing(); }
  // The parameters of the bar in the grid's panel of this kind (the last
  // ones handed over while there is no panel).
  void GetScrollBarParams(Integer& APosition, Integer& AMin, Integer& AMax, Integer& APageSize) const;
  void SetParams(Integer APosition, Integer AMin, Integer AMax, Integer APageSize);
  TGridScrollBarPanelControlVx* Panel() const;

 protected:
  bool FSmoothStep = false;

 private:
  TCustomGridVx* FGrid;
  TScrollBarKind FKind;
  Integer FSize = 0;
  bool FTracking = true;
  TScrollBarVisibleModeVx FVisibleMode = sbAutoShowVx;
  Integer FPos = 0, FMin = 0, FMax = 0, FPage = 0;
};

class TDrawGridScrollBarVx : public TGridScrollBarVx {
  VX_CLASS(TDrawGridScrollBarVx, TGridScrollBarVx)
 public:
  using TGridScrollBarVx::TGridScrollBarVx;
};

// The draw grid scrolls horizontally by pixel.
class TDrawGridHorzScrollBarVx : public TDrawGridScrollBarVx {
  VX_CLASS(TDrawGridHorzScrollBarVx, TDrawGridScrollBarVx)
 public:
  TDrawGridHorzScrollBarVx(TCustomGridVx* AGrid, TScrollBarKind AKind) : TDrawGridScrollBarVx(AGrid, AKind) {
    FSmoothStep = true;
  }
};

// ---------------------------------------------------------------------------
// The grid control

// A press or click on a cell; X, Y relative to the cell's top-left corner.
using TGridVxCellMouseEvent = std::function<void(TCustomGridVx* Grid, TGridCoord Cell, TMouseButton Button,
                                                 TShiftState Shift, Integer X, Integer Y, bool& Processed)>;
// The gesture number of a touch pan handed to DoGesture.
constexpr TGestureID igiPanVx = 4;

// The base grid: two axes laid out against the client area, hit testing,
// painting area by area through one virtual cell pipeline.
class TCustomGridVx : public TCustomControlVx, public IGridScrollBarPanelOwnerVx {
  VX_CLASS(TCustomGridVx, TCustomControlVx)
  // The editor hands the grid the keys the grid owns.
  friend class TInplaceEdit;
  friend class TInplaceEditCoreControl;

 public:
  explicit TCustomGridVx(TComponent* AOwner);
  ~TCustomGridVx() override;

  // Counts and sizes.
  Integer ColCount() const { return FHorzAxis->CelCount(); }
  void SetColCount(Integer Value) { FHorzAxis->SetRolCelCount(Value - FHorzAxis->FixedCelCount()); }
  Integer RowCount() const { return FVertAxis->CelCount(); }
  void SetRowCount(Integer Value) { FVertAxis->SetRolCelCount(Value - FVertAxis->FixedCelCount()); }
  Integer FixedColCount() const { return FHorzAxis->FixedCelCount(); }
  void SetFixedColCount(Integer Value);
  Integer FixedRowCount() const { return FVertAxis->FixedCelCount(); }
  void SetFixedRowCount(Integer Value);
  Integer FrozenColCount() const { return FHorzAxis->FrozenCelCount(); }
  void SetFrozenColCount(Integer Value) { SetFrozenCelCount(FHorzAxis.get(), Value); }
  Integer FrozenRowCount() const { return FVertAxis->FrozenCelCount(); }
  void SetFrozenRowCount(Integer Value) { SetFrozenCelCount(FVertAxis.get(), Value); }
  Integer RolColCount() const { return FHorzAxis->RolCelCount(); }
  void SetRolColCount(Integer Value) { FHorzAxis->SetRolCelCount(Value); }
  Integer RolRowCount() const { return FVertAxis->RolCelCount(); }
  void SetRolRowCount(Integer Value) { FVertAxis->SetRolCelCount(Value); }
  Integer ContraColCount() const { return FHorzAxis->ContraCelCount(); }
  void SetContraColCount(Integer Value) { FHorzAxis->SetContraCelCount(Value); }
  Integer ContraRowCount() const { return FVertAxis->ContraCelCount(); }
  void SetContraRowCount(Integer Value) { FVertAxis->SetContraCelCount(Value); }
  Integer FullColCount() const { return FHorzAxis->FullCelCount(); }
  Integer FullRowCount() const { return FVertAxis->FullCelCount(); }
  Integer DefaultColWidth() const { return FHorzAxis->DefaultCelLen(); }
  // Set from code, the default lengths come into what a grid draws.
  void SetDefaultColWidth(Integer Value) { FHorzAxis->SetDefaultCelLen(GridExtentInRangeVx(Value)); }
  Integer DefaultRowHeight() const { return FVertAxis->DefaultCelLen(); }
  void SetDefaultRowHeight(Integer Value) { FVertAxis->SetDefaultCelLen(GridExtentInRangeVx(Value)); }
  Integer ColWidths(Integer Index) const { return FHorzAxis->CelLens(Index); }
  void SetColWidths(Integer Index, Integer Value) { FHorzAxis->SetCelLens(Index, Value); }
  Integer RowHeights(Integer Index) const { return FVertAxis->CelLens(Index); }
  void SetRowHeights(Integer Index, Integer Value) { FVertAxis->SetCelLens(Index, Value); }
  Int64 RolStartVisPosX() const { return FHorzAxis->RolStartVisPos(); }
  void SetRolStartVisPosX(Int64 Value) { FHorzAxis->SetRolStartVisPos(Value); }
  Int64 RolStartVisPosY() const { return FVertAxis->RolStartVisPos(); }
  void SetRolStartVisPosY(Int64 Value) { FVertAxis->SetRolStartVisPos(Value); }
  TGridAxisDataVx* HorzAxis() const { return FHorzAxis.get(); }
  TGridAxisDataVx* VertAxis() const { return FVertAxis.get(); }

  TGridOptionsVx Options() const { return FOptions; }
  void SetOptions(TGridOptionsVx Value);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor Value);
  Integer GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(Integer Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TColor FixedLineColor() const { return FFixedLineColor; }
  TGridLineColorsVx* GridLineColors() const { return FGridLineColors.get(); }
  void SetGridLineColors(TGridLineColorsVx* Value) { FGridLineColors->Assign(Value); }
  TGridSelectionDrawParamsVx* SelectionDrawParams() const { return FSelectionDrawParams.get(); }
  void SetSelectionDrawParams(TGridSelectionDrawParamsVx* Value) { FSelectionDrawParams->Assign(Value); }
  TGridOutBoundaryDataVx* OutBoundaryData() const { return FOutBoundaryData.get(); }
  TGridBackgroundDataVx* BackgroundData() const { return FBackgroundData.get(); }
  Integer ScrollBarSize() const { return FScrollBarSize; }
  void SetScrollBarSize(Integer Value);
  TGridScrollBarVx* HorzScrollBar() const { return FHorzScrollBar.get(); }
  void SetHorzScrollBar(TGridScrollBarVx* Value) { FHorzScrollBar->Assign(Value); }
  TGridScrollBarVx* VertScrollBar() const { return FVertScrollBar.get(); }
  void SetVertScrollBar(TGridScrollBarVx* Value) { FVertScrollBar->Assign(Value); }
  bool HorzScrollBarIsShowing() const { return FHorzScrollBarIsShowing; }
  bool VertScrollBarIsShowing() const { return FVertScrollBarIsShowing; }
  bool SizeGripAlwaysShow() const { return FSizeGripAlwaysShow; }
  void SetSizeGripAlwaysShow(bool Value);
  TSizeGripPosition SizeGripPostion() const { return FSizeGripPostion; }
  void SetSizeGripPostion(TSizeGripPosition Value);
  Integer HorzScotllingLockCount() const { return FHorzScotllingLockCount; }
  void LockGridHorzScotlling() { ++FHorzScotllingLockCount; }
  void UnlockGridHorzScotlling() { --FHorzScotllingLockCount; }
  Integer GridClientWidth() { return FHorzAxis->GridClientLen(); }
  Integer GridClientHeight() { return FVertAxis->GridClientLen(); }
  bool BufferedPaint() const { return FBufferedPaint; }
  void SetBufferedPaint(bool Value) { FBufferedPaint = Value; }
  bool CanvasRightToLeftReflected() const { return FCanvasRightToLeftReflected; }
  TRect GetWinClientBoundary() const { return FWinClientBoundary; }
  bool SaveCellExtents() const { return FSaveCellExtents; }
  void SetSaveCellExtents(bool Value) { FSaveCellExtents = Value; }

  // Current cell and selection.
  Integer Col() const { return FCurCell.X; }
  void SetCol(Integer Value);
  Integer Row() const { return FCurCell.Y; }
  void SetRow(Integer Value);
  TGridCoord AnchorCell() const { return FAnchorCell; }
  TGridRect Selection() const { return GridRect(FCurCell, FAnchorCell); }
  // Anchor := top left, current cell := bottom right; no checks, no scrolling.
  void SetSelection(const TGridRect& Value);
  // Raises "Grid index out of range" outside the fixed and scrolling cells
  // and changes nothing; a cell SelectCell refuses is not entered.
  void MoveCurrent(Integer ACol, Integer ARow, bool ClampHorz, bool ClampVert);
  virtual void FocusCell(Integer ACol, Integer ARow, bool MoveAnchor);
  virtual void MoveColRow(Integer ACol, Integer ARow, bool ClampHorz, bool ClampVert);
  virtual TGridCoord NextSelectableCellFor(Integer CurCol, Integer CurRow, Integer NewCol, Integer NewRow);
  virtual void CurrentCellMoved(TGridCoord) {}
  // The anchor may lie in the contra cells, the current cell may not.
  virtual void MoveAnchorCell(Integer ACol, Integer ARow, bool Flag);
  virtual void SelectionChanged(const TGridRect& OldSel);
  virtual bool GetTabStops(Integer) { return true; }
  virtual bool CanGridAcceptKey(Word, TShiftState) { return true; }
  bool IsActiveControl();
  // Moves the focus to Control with FInternalFocusResetting raised.
  void InternalSetFocusedControl(TWinControl* Control);
  bool InternalFocusResetting() const { return FInternalFocusResetting; }
  bool EditorMode() const { return FEditorMode; }
  TGridStateVx GridState() const { return FGridState; }
  TGridCoord HotTrackCell() const { return FHotTrackCell; }
  TGridDrawStyleVx* DrawStyle() const { return FDrawStyle; }
  void SetDrawStyle(TGridDrawStyleVx* Value);
  void RegetDefaultStyle();

  // Scroll positions.
  Integer LeftCol() const { return FixedColCount() + FHorzAxis->RolStartVisCel(); }
  void SetLeftCol(Integer Value);
  Integer TopRow() const { return FixedRowCount() + FVertAxis->RolStartVisCel(); }
  void SetTopRow(Integer Value);
  void SafeSetTopRow(Integer Value);
  void SetLeftPos(Int64 ALeftPos) { SetRolStartVisPosX(FHorzAxis->CheckRolStartVisPos(ALeftPos)); }
  void SetTopPos(Int64 ATopPos) { SetRolStartVisPosY(FVertAxis->CheckRolStartVisPos(ATopPos)); }
  Integer GetLeftColOffset() const { return FHorzAxis->RolStartVisCelOfst(); }
  Integer GetTopRowOffset() const { return FVertAxis->RolStartVisCelOfst(); }
  Integer GetLastFullVisibleCol() { return FixedColCount() + FHorzAxis->RolLastFullVisCel(); }
  Integer GetLastFullVisibleRow() { return FixedRowCount() + FVertAxis->RolLastFullVisCel(); }
  Integer GetLastVisibleCol() { return FixedColCount() + FHorzAxis->RolLastVisCel(); }
  Integer GetLastVisibleRow() { return FixedRowCount() + FVertAxis->RolLastVisCel(); }
  Integer GetVisibleColCount() { return FHorzAxis->RolLastFullVisCel() - FHorzAxis->RolStartVisCel() + 1; }
  Integer GetVisibleRowCount() { return FVertAxis->RolLastFullVisCel() - FVertAxis->RolStartVisCel() + 1; }
  // Each axis with a non-zero delta moves, clamped by the axis.
  void SafeScrollData(Int64 DX, Int64 DY);
  void SafeScrollDataTo(Int64 X, Int64 Y);

  // Layout and painting control.
  void BeginUpdateBoundaries() { ++FBoundariesUpdateCount; }
  void EndUpdateBoundaries() { --FBoundariesUpdateCount; }
  bool BoundariesUpdating() const { return FBoundariesUpdateCount > 0; }
  void LockPaint() { ++FLockPaint; }
  // Never below 0; the last unlock repaints what a locked paint left out.
  void UnlockPaint();
  bool PaintLocked() const { return FLockPaint > 0; }
  void InvalidateGrid();
  void InvalidateCell(Integer ACol, Integer ARow);
  void InvalidateCol(Integer ACol);
  void InvalidateRow(Integer ARow);
  void ValidateRolSize();
  bool RolSizeValid() const;

  // Geometry.
  void GridRectToScreenRect(const TGridRect& AGridRect, TRect& Rect, bool Cut, bool Mirror);
  void GridRectToScreenRectAbs(const TGridRect& AGridRect, TRect& Rect, bool Flag);
  TRect BoxRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, bool Flag, bool Mirror);
  TRect BoxRectAbs(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, bool Flag);
  TRect CellRect(Integer ACol, Integer ARow, bool Flag, bool Mirror);
  TRect CellRectAbs(Integer ACol, Integer ARow, bool Flag);
  TGridCoord CalcCoordFromPoint(Integer X, Integer Y);
  Integer CalcColRangeWidth(Integer StartCol, Integer Count);
  Integer CalcRowRangeHeight(Integer StartRow, Integer Count);
  Integer ResizeLine(TGridAxisDataVx* Axis);
  void ChangeGridOrientation(TCanvas* ACanvas, bool RightToLeft, Integer AWidth, Integer AHeight);
  void ChangeGridOrientation(TCanvas* ACanvas, bool RightToLeft);
  bool CheckStartTmpCancelCanvasRTLReflecting(TRect& ARect);
  void StopTmpCancelCanvasRTLReflecting();
  bool CheckCellLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType);

  // Drawing routines for descendants.
  void DrawPolyline(TCanvas* ACanvas, const TPoint* Points, Integer HighIndex);
  void DrawWideLine(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer AWidth);
  // PointCount div 2 polylines; Counts holds the points of each.
  void DrawPolyPolyline(const TPointArrayVx& Points, const TDWORDArrayVx& Counts, Integer PointCount);
  void DrawEdgeVx(TCanvas* ACanvas, const TRect& ARect, bool IsDown, bool IsSelected, bool LeftEdge,
                  bool RightEdge);
  void FillGradient(TCanvas* ACanvas, const TRect& ARect, TColor FromColor, TColor ToColor);
  void WriteCellText(TCanvas* ACanvas, const TRect& ARect, bool AFillRect, Integer DX, Integer DY,
                     const String& Text, TAlignment Alignment, TTextLayout Layout, bool MultiLine,
                     bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool Flag);

  // The notifications of the axes and the layout.
  virtual void CellCountChanged();
  virtual void CelLenChanged(TGridAxisDataVx* Axis, Integer Index, Integer OldLen);
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void RolSizeUpdated() { UpdateBoundaries(); }
  virtual void OutBoundaryDataChanged() { UpdateBoundaries(); }
  virtual void ScrollBarSizeChanged(TGridScrollBarVx*) { UpdateBoundaries(); }
  virtual void CheckUpdateAxises();
  virtual void AxisMoved(TGridAxisDataVx* Axis, Integer FromIndex, Integer ToIndex);
  // Int64 end to end, so a scroll past 2^31 pixels reports the true old position.
  void RolPosAxisChanged(TGridAxisDataVx* Axis, Int64 OldPos);
  virtual void RolPosChanged(Int64 OldX, Int64 OldY);
  virtual void UpdateBoundaries();
  virtual void InvalidateRect(const TGridRect& AGridRect);
  virtual void TopLeftChanged() {}
  virtual void UpdateFixedLineColor();
  virtual void FlatChanged() {}
  virtual void StyleVxChanged() { InvalidateGrid(); }
  virtual TGridSelectionDrawStyleVx GetDefaultSelectionStyle();
  virtual bool DefaultDrawFocusFrame();
  virtual Integer VertLineWidth();
  virtual Integer HorzLineWidth();
  virtual bool IsMultiSelected() { return !(FAnchorCell == FCurCell); }
  virtual void DeleteColumn(Integer ACol);
  virtual void DeleteRow(Integer ARow);
  virtual void MoveColumn(Integer FromIndex, Integer ToIndex);
  virtual void MoveRow(Integer FromIndex, Integer ToIndex);
  // Keeps the current column on the moved data.
  virtual void ColumnMoved(Integer FromIndex, Integer ToIndex);
  virtual void RowMoved(Integer, Integer) {}
  virtual void InteractiveSetColWidth(Integer Index, Integer Value) { SetColWidths(Index, Value); }
  virtual void InteractiveSetRowHeight(Integer Index, Integer Value) { SetRowHeights(Index, Value); }

  // Geometry operations a descendant may change.
  virtual TRect CellEditRect(Integer ACol, Integer ARow);
  virtual TGridCoord MouseCoord(Integer X, Integer Y);
  virtual void FixCoordToBound(Integer& ACol, Integer& ARow);
  virtual void StrictEvaluateCoord(TGridCoord& Coord);

  // Scroll bars.
  virtual TGridScrollBarVx* CreateScrollBar(TScrollBarKind Kind);
  virtual void GetDataForHorzScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage);
  virtual void GetDataForVertScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage);
  virtual void UpdateScrollBars();
  virtual void UpdateScrollBarPanels();
  virtual TGridScrollBarPanelControlVx* CreateHorzScrollBarPanelControl();
  virtual TGridScrollBarPanelControlVx* CreateVertScrollBarPanelControl();
  virtual TSizeGripPanelVx* CreateSizeGripPanel();
  TGridScrollBarPanelControlVx* HorzScrollBarPanelControl() const { return FHorzScrollBarPanelControl; }
  TGridScrollBarPanelControlVx* VertScrollBarPanelControl() const { return FVertScrollBarPanelControl; }
  TSizeGripPanelVx* CornerScrollBarPanelControl() const { return FCornerScrollBarPanelControl; }
  TSizeGripPanelVx* ExtraSizeGripControl() const { return FExtraSizeGripControl; }
  // Bar: SB_HORZ or SB_VERT; with Mirror a right-to-left grid mirrors the
  // horizontal codes and thumb position.
  void ScrollBarMessage(Integer Bar, Integer ScrollCode, Integer Pos, bool Mirror) override;
  // Clicking a child (a scroll bar) focuses the grid.
  bool ChildControlCanMouseDown(TControl* Control) override;
  Integer ScrollBarBoxSize(TScrollBarKind Kind) override;
  virtual void ScrollBarShowingChanged() {}
  virtual void AdjustMaxTopLeft(bool B1, bool B2, bool SnapHorz, bool SnapVert);
  virtual void CalcMaxRolTopLeft(Int64& ALeft, Int64& ATop, bool SnapHorz, bool SnapVert);
  virtual bool IsSmoothHorzScroll() { return FHorzScrollBar->SmoothStep(); }
  virtual bool IsSmoothVertScroll() { return FVertScrollBar->SmoothStep(); }
  virtual bool FullRedrawOnScroll() { return true; }
  void FastInvalidate();
  virtual Integer GetHorzScrollStep();
  virtual Integer GetVertScrollStep();
  virtual void HorzScrollBarMessage(Integer ScrollCode, Integer Pos);
  virtual void VertScrollBarMessage(Integer ScrollCode, Integer Pos);
  virtual void ClampInView(const TGridCoord& Cell, bool CheckHorz, bool CheckVert);
  // Directions: 1 left, 2 right, 4 up, 8 down; moves the anchor one cell each.
  virtual void TimedScroll(UInt32 Directions);
  // An interval of 0 becomes 1 ms; disabling keeps the interval.
  virtual void SetGridTimer(bool Enable, Integer Interval);
  virtual void GridTimerEvent(TObject* Sender);
  bool GridTimerEnabled() const { return FGridTimerEnabled; }
  Integer GridTimerInterval() const { return FGridTimerInterval; }

  // Mouse.
  const TGridVxCellMouseEvent& OnCellMouseDown() const { return FOnCellMouseDown; }
  void SetOnCellMouseDown(const TGridVxCellMouseEvent& Value) { FOnCellMouseDown = Value; }
  const TGridVxCellMouseEvent& OnCellMouseClick() const { return FOnCellMouseClick; }
  void SetOnCellMouseClick(const TGridVxCellMouseEvent& Value) { FOnCellMouseClick = Value; }
  TGridCoord MouseDownCell() const { return FMouseDownCell; }
  TPoint HotTrackInCellPos() const { return FHotTrackInCellPos; }
  bool MouseInControl() const { return FMouseInControl; }
  virtual void CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                             const TPoint& GridMousePos, const TPoint& CellMousePos);
  virtual void DefaultCellMouseDown(const TGridCoord&, TMouseButton, TShiftState, const TRect&, const TPoint&,
                                    const TPoint&) {}
  virtual void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                              const TPoint& GridMousePos, const TPoint& CellMousePos);
  virtual void DefaultCellMouseClick(const TGridCoord&, TMouseButton, TShiftState, const TRect&, const TPoint&,
                                     const TPoint&) {}
  virtual bool CheckCellMouseClick(const TMessage& Message);
  virtual bool WMCheckCanSendDoubleClicks(const TMessage& Message);
  virtual bool CheckCellCanSendDoubleClicks(const TGridCoord&, TMouseButton, TShiftState, const TPoint&,
                                            const TPoint&) {
    return true;
  }
  virtual TCursor GetCursorAtPos(const TPoint& P);
  virtual void UpdateHotTrackInfo(Integer X, Integer Y);
  virtual void SetHotTrackSpotInfo(TGridHotTrackSpotVx* Spot, Integer X, Integer Y);
  virtual bool HotTrackSpotsEqual(TGridHotTrackSpotVx* A, TGridHotTrackSpotVx* B);
  virtual void InvalidateSpot(TGridHotTrackSpotVx* Spot);
  // Ends any mouse state without applying a resize or a move.
  virtual void CancelMode();
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelDownEvent(TShiftState Shift, TPoint MousePos);
  bool DoMouseWheelUpEvent(TShiftState Shift, TPoint MousePos);
  // A touch pan; the platform reports no begin and end flags, so a pan
  // begins with the first event after PanEnd (or creation).
  void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) override;
  void PanEnd() { FPanActive = false; }

  // Sizing and moving rows and columns.
  virtual void CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& SizingPos,
                               Integer& SizingOfs);
  virtual TGridStateVx CheckSizingState(Integer X, Integer Y);
  virtual bool Sizing(Integer X, Integer Y) { return CheckSizingState(X, Y) != gsNormalVx; }
  virtual bool FixedColsSizingAllowed() { return false; }
  virtual bool FixedRowsSizingAllowed() { return false; }
  virtual void InitSizingLines();
  virtual void DrawSizingLine() { UpdateSizingLines(); }
  virtual void UpdateSizingLines();
  virtual void DrawSizingLines();
  // The sizing lines in the canvas's current pen: at the sizing position
  // and, once, at the edge where sizing started.
  void DrawSizingLineStrokes();
  virtual void GetDrawSizingLineBound(Integer& Start, Integer& Stop);
  virtual void StartColMoving(Integer FromIndex, Integer X, Integer Y);
  virtual void StartRowDrag(Integer FromIndex, const TPoint& MousePt);
  virtual bool CheckBeginColumnDrag(Integer&, Integer&, const TPoint&) { return true; }
  virtual bool CheckBeginRowDrag(Integer&, Integer&, const TPoint&) { return true; }
  virtual bool CheckColumnDrag(Integer&, Integer&, const TPoint&) { return true; }
  virtual bool CheckRowDrag(Integer&, Integer&, const TPoint&) { return true; }
  virtual bool EndColumnDrag(Integer& Origin, Integer& Destination, const TPoint& MousePt);
  virtual bool EndRowDrag(Integer&, Integer&, const TPoint&) { return true; }
  void MoveAndScroll(Integer Mouse, Integer CellHit, TGridAxisDataVx* Axis, Integer ScrollBar, const TPoint& MousePt);
  virtual void DrawMove();
  virtual void HideMove();
  Integer EmptyColWidth() const;
  Integer EmptyRowHeight() const;
  Integer SizingIndex() const { return FSizingIndex; }
  Integer SizingPos() const { return FSizingPos; }
  Integer MoveFromIndex() const { return FMoveFromIndex; }
  Integer MoveToIndex() const { return FMoveToIndex; }
  bool MovePosRightSite() const { return FMovePosRightSite; }

  // The base answers of the interaction layer.
  virtual bool SelectCell(Integer, Integer) { return true; }
  virtual bool CanHotTackCell(Integer, Integer) { return false; }
  virtual bool NeedBufferedPaint();
  virtual String GetEditText(Integer, Integer) { return String(); }
  virtual String GetEditMask(Integer, Integer) { return String(); }
  virtual void SetEditText(Integer, Integer, const String&) {}
  virtual bool CanEditModify() { return FCanEditModify; }
  virtual bool CanEditAcceptKey(Char) { return true; }
  virtual bool CanCharShowEditor(Char Ch) { return Ch >= Char(32); }
  // -1 makes the cell read-only.
  virtual Integer GetEditLimit() { return 0; }
  virtual TEditStyle GetEditStyle(Integer, Integer) { return esSimple; }
  // The focused window is the grid's or lies inside it.
  virtual bool HasFocus();
  virtual TGridHotTrackSpotVx* CreateHotTrackSpot() { return new TGridHotTrackSpotVx(); }

  // In-place editor. The editor is made by the first UpdateEdit that may
  // show it; its window is hidden, not destroyed, between edits.
  TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
  virtual TInplaceEdit* CreateEditor();
  // True when it made the editor now.
  bool EnsureInplaceEditCreated();
  virtual bool CanEditShow();
  virtual void UpdateEdit();
  virtual void HideEditor();
  virtual void ShowEditor();
  void SetEditorMode(bool Value);
  void ShowEditorChar(Char Ch);
  virtual void InvalidateEditor();
  // Writes the editor's text back; when that raises, the editor stays on
  // its cell with its text and the exception passes on.
  void HideEdit();
  virtual void UpdateText(bool);
  // True when a key typed in the editor goes to the grid.
  virtual bool WantInplaceEditorKey(Word Key, TShiftState Shift);
  Integer InplaceCol() const { return FInplaceCol; }
  Integer InplaceRow() const { return FInplaceRow; }
  bool HasEditor() const { return FInplaceEdit != nullptr; }
  // Wnd is the editor's container window (its core's window is not).
  bool IsEditorContainerWindow(HWND Wnd) const;

  // Painting pipeline.
  virtual void SetPaintColors();
  virtual void DrawCellArea(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  virtual void DrawBordersForCellArea(Integer ACol, Integer ARow, TRect& ARect, TGridDrawState AState,
                                      TGridCellBorderTypesVx Borders);
  virtual void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                                   TColor& LineColor, bool& IsExtent);
  virtual bool CheckPersistentContraLine(TGridCellBorderTypeVx BorderType);
  virtual void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  virtual void DrawCellDataBackground(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  virtual bool IsDrawCellSelectionThemed(Integer ACol, Integer ARow, TGridDrawState AState);
  virtual bool GridBackgroundFilled() { return FBackgroundData->Showing(); }
  virtual void DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect);
  virtual void DrawOutBoundaryData();
  virtual void DrawTopOutBoundaryData(const TRect& ARect);
  virtual void DrawLeftOutBoundaryData(const TRect& ARect);
  virtual void DrawBottomOutBoundaryData(const TRect& ARect);
  virtual void DrawRightOutBoundaryData(const TRect& ARect);
  virtual TGridLineColorsVx* CreateGridLineColors() { return new TGridLineColorsVx(this); }
  virtual TGridBackgroundDataVx* CreateBackgroundData() { return new TGridBackgroundDataVx(this); }

  TColor InternalColor() const { return FInternalColor; }
  TColor InternalFixedColor() const { return FInternalFixedColor; }
  TColor InternalFontColor() const { return FInternalFontColor; }
  TColor InternalFixedFontColor() const { return FInternalFixedFontColor; }
  // Whether the theme may fill the selection (a grid that paints it itself
  // answers false); bright lines then stay visible on the theme's fill.
  virtual bool CanFillSelectionByTheme() { return false; }

 protected:
  // Makes the scroll bars, line colours, hot-track spots and background again
  // through the factories: a constructor runs only its own class's
  // overrides, so a derived grid whose factories differ calls this from its
  // constructor.
  void RecreateFactoryParts();
  // Makes the two scroll-bar panels again through their factories, for a
  // derived grid whose panels differ (called from its constructor).
  void RecreateScrollBarPanelControls();
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void Resize() override;
  void Loaded() override;
  void DefineProperties(TFiler* Filer) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void DoExit() override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void CMWantSpecialKey(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void WMLButtonDown(TMessage& Message) override;
  void WMRButtonDown(TMessage& Message) override;
  void WMMButtonDown(TMessage& Message) override;
  void WMLButtonUp(TMessage& Message) override;
  void WMRButtonUp(TMessage& Message) override;
  void WMMButtonUp(TMessage& Message) override;
  void WMLButtonDblClk(TMessage& Message) override;
  void WMRButtonDblClk(TMessage& Message) override;
  void WMMButtonDblClk(TMessage& Message) override;
  void WMSetCursor(TMessage& Message) override;
  void WMCancelMode(TMessage& Message) override;
  void CMCancelMode(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  // At design time the grid takes the mouse on sizing borders.
  void CMDesignHitTest(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  // A new style drew the button faces and resolves the colours differently.
  virtual void CMStyleChanged(TMessage& Message);
  bool IsTouchPropertyStored(TTouchProperty AProperty) override;
  // Tells the designer the form changed (interactive sizing and moving).
  void UpdateDesigner();
  // The grid's own panels belong to the grid, not to the form: never streamed.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

 private:
  void SetFrozenCelCount(TGridAxisDataVx* Axis, Integer Value);
  void SetFixedCelCount(TGridAxisDataVx* Axis, Integer Value);
  void WMPaint(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override;
  void DrawCells(Integer ACol, Integer ARow, Integer StopCol, Integer StopRow, Integer X, Integer Y, Integer StopX,
                 Integer StopY, TGridDrawState State);
  void DrawContraLine(bool Vertical, Integer FirstCell, Integer StopCell, Integer Start, Integer Stop, Integer At);
  void DrawEmptyArea();
  void ReadColWidths(TReader* Reader);
  void WriteColWidths(TWriter* Writer);
  void ReadRowHeights(TReader* Reader);
  void WriteRowHeights(TWriter* Writer);
  TRect MirrorRect(const TRect& R) const;

  std::unique_ptr<TGridBackgroundDataVx> FBackgroundData;
  TBorderStyle FBorderStyle = bsSingle;
  bool FBufferedPaint = false;
  // The back buffer of buffered paints, kept while the client size stays:
  // a grid repaints often, and a buffer the size of the client is large.
  struct TPaintBufferVx {
    TPaintBufferVx() = default;
    TPaintBufferVx(const TPaintBufferVx&) = delete;
    TPaintBufferVx& operator=(const TPaintBufferVx&) = delete;
    ~TPaintBufferVx();
    HBITMAP Bitmap = nullptr;
    Integer Width = 0;
    Integer Height = 0;
  };
  TPaintBufferVx FPaintBuffer;
  bool FCanEditModify = true;
  bool FCanvasRightToLeftReflected = false;
  TGridCoord FCurCell{0, 0};
  TGridDrawStyleVx* FDrawStyle = nullptr;
  bool FEditorMode = false;
  TColor FFixedColor = clBtnFace;
  bool FFlat = false;
  std::unique_ptr<TGridLineColorsVx> FGridLineColors;
  Integer FGridLineWidth = 1;
  std::unique_ptr<TGridAxisDataVx> FHorzAxis;
  Integer FHorzScotllingLockCount = 0;
  std::unique_ptr<TGridScrollBarVx> FHorzScrollBar;
  bool FHorzScrollBarIsShowing = false;
  TGridOptionsVx FOptions;
  Integer FScrollBarSize = 0;
  std::unique_ptr<TGridSelectionDrawParamsVx> FSelectionDrawParams;
  bool FSizeGripAlwaysShow = false;
  TSizeGripPosition FSizeGripPostion = sgpBottomRight;
  std::unique_ptr<TGridAxisDataVx> FVertAxis;
  std::unique_ptr<TGridScrollBarVx> FVertScrollBar;
  bool FVertScrollBarIsShowing = false;
  TRect FWinClientBoundary;
  std::unique_ptr<TGridOutBoundaryDataVx> FOutBoundaryData;
  // Owned as components of the grid and parented to it.
  TGridScrollBarPanelControlVx* FHorzScrollBarPanelControl = nullptr;
  TGridScrollBarPanelControlVx* FVertScrollBarPanelControl = nullptr;
  TSizeGripPanelVx* FCornerScrollBarPanelControl = nullptr;
  TSizeGripPanelVx* FExtraSizeGripControl = nullptr;

 protected:
  TGridCoord FAnchorCell{0, 0};
  Integer FBoundariesUpdateCount = 0;
  TGridOptionsVx FDesignOptionsBoost;
  TColor FFixedLineColor = clBlack;
  TGridStateVx FGridState = gsNormalVx;
  TGridCoord FHotTrackCell{-1, -1};
  TPoint FHotTrackInCellPos{-1, -1};
  TColor FInternalColor = clWindow;
  TColor FInternalFixedColor = clBtnFace;
  TColor FInternalFixedFontColor = clWindowText;
  TColor FInternalFontColor = clWindowText;
  Integer FLockPaint = 0;
  TGridCoord FMouseDownCell{-1, -1};
  std::unique_ptr<TGridHotTrackSpotVx> FNewHotTrackSpot;
  std::unique_ptr<TGridHotTrackSpotVx> FOldHotTrackSpot;
  bool FSaveCellExtents = false;
  Integer FSizingIndex = 0;
  Integer FSizingPos = 0;
  Integer FSizingOfs = 0;
  bool FInternalFocusResetting = false;
  bool FPaintSkipped = false;
  bool FGridTimerEnabled = false;
  Integer FGridTimerInterval = 0;
  std::unique_ptr<TTimer> FGridTimer;
  bool FFocused = false;
  // Owned by the grid as its component.
  TInplaceEdit* FInplaceEdit = nullptr;
  Integer FInplaceCol = -1;
  Integer FInplaceRow = -1;
  TGridVxCellMouseEvent FOnCellMouseDown;
  TGridVxCellMouseEvent FOnCellMouseClick;
  TPoint FMouseMovePos{-1, -1};
  TPoint FHitTest{-1, -1};
  TPoint FPanPoint;
  bool FPanActive = false;
  bool FMouseInControl = false;
  Integer FDrawenSizingPos1 = -1;
  Integer FDrawenSizingPos2 = -1;
  Integer FMoveFromIndex = -1;
  Integer FMoveToIndex = -1;
  Integer FMoveFromCellOriginDistance = 0;
  bool FMovePosRightSite = false;

 private:
  void ButtonDown(TMessage& Message, TMouseButton Button);
  void ButtonUp(TMessage& Message, TMouseButton Button, bool Double);
  TPoint MessagePos(const TMessage& Message);
  void EndState();
};

// ---------------------------------------------------------------------------
// In-place editor

class TInplaceEdit;

// The masked edit inside the editor's container; it gives the grid the
// keys the grid owns (WantInplaceEditorKey).
class TInplaceEditCoreControl : public TCustomMaskEdit {
  VX_CLASS(TInplaceEditCoreControl, TCustomMaskEdit)
 public:
  explicit TInplaceEditCoreControl(TInplaceEdit* AOwner);
  TInplaceEdit* ParentEdit() const { return FParentEdit; }
  TCustomGridVx* Grid() const;
  void Deselect();
  virtual void UpdateContents();
  bool EditCanModify() override;
  // Keeps -1 (a read-only cell), which the edit itself treats as no limit.
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value) {
    FMaxLength = Value;
    TCustomMaskEdit::SetMaxLength(Value);
  }

 protected:
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void Change() override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;

 private:
  TInplaceEdit* FParentEdit;
  Integer FMaxLength = 0;
};

// The container of the in-place editor: placed on the cell by the grid,
// it holds the core 2 pixels in from the left, top and right.
class TInplaceEdit : public TCustomControl {
  VX_CLASS(TInplaceEdit, TCustomControl)
 public:
  explicit TInplaceEdit(TComponent* AOwner);
  TInplaceEditCoreControl* EditCoreControl() const { return FEditCoreControl; }
  TCustomGridVx* Grid() const { return FGrid; }
  void SetGrid(TCustomGridVx* Value) { FGrid = Value; }
  void Move(const TRect& Loc) { InternalMove(Loc, true); }
  void UpdateLoc(const TRect& Loc) { InternalMove(Loc, false); }
  // Whether the window is visible.
  bool Visible() const;
  bool Focused() const override;
  void SetFocus() override;
  Integer FClickTime = 0;

  String Text() const;
  void SetText(const String& Value);
  String EditText() const;
  void SetEditText(const String& Value);
  String SelText() const;
  void SetSelText(const String& Value);
  Integer SelStart() const;
  void SetSelStart(Integer Value);
  Integer SelLength() const;
  void SetSelLength(Integer Value);
  Integer MaxLength() const;
  void SetMaxLength(Integer Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  String EditMask() const;
  void SetEditMask(const String& Value);
  bool IsMasked() const;
  bool Modified() const;
  void SetModified(bool Value);
  bool AutoSelect() const;
  void SetAutoSelect(bool Value);
  void SelectAll();
  void Reset();
  void SetSel(Integer AStartPos, Integer ALength);
  virtual void Deselect() {}

  virtual bool EditCanModify();
  virtual TRect GetEditCoreBounds();
  // Hooks that may take over a clipboard operation; true when taken.
  virtual bool DoCut(TMessage&) { return false; }
  virtual bool DoPaste(TMessage&) { return false; }
  virtual bool DoClear(TMessage&) { return false; }
  virtual TInplaceEditCoreControl* CreateInplaceEditCoreControl();
  // A descendant's constructor calls it to replace the core the base made:
  // inside the base's constructor only the base's factory is reached.
  void RecreateEditCoreControl();
  virtual void BoundsChanged();
  virtual void Change() {}
  virtual void LoseFocus(HWND) {}
  virtual void ProcessKeyEvent(TMessage& Message);
  virtual void UpdateContents();
  virtual void Hide();
  void DblClick() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

 protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void WMGetDlgCode(TMessage& Message) override;
  void CMShowingChanged(TMessage&) override {}

 private:
  void InternalMove(const TRect& Loc, bool Redraw);
  TCustomGridVx* FGrid = nullptr;
  TInplaceEditCoreControl* FEditCoreControl = nullptr;
  bool FInternalTextSetting = false;
};

// ---------------------------------------------------------------------------
// Draw grid

using TDrawCellEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, TRect Rect,
                                          TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;
using TMovedEvent = std::function<void(TObject* Sender, Integer FromIndex, Integer ToIndex)>;

// A grid an application drives through events; derive from TDrawGridVx to
// reach them.
class TCustomDrawGridVx : public TCustomGridVx {
  VX_CLASS(TCustomDrawGridVx, TCustomGridVx)
 public:
  explicit TCustomDrawGridVx(TComponent* AOwner) : TCustomGridVx(AOwner) { RecreateFactoryParts(); }
  using TCustomGridVx::CellRect;
  TRect CellRect(Integer ACol, Integer ARow) { return TCustomGridVx::CellRect(ACol, ARow, false, true); }
  void MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow);

  TGridScrollBarVx* CreateScrollBar(TScrollBarKind Kind) override;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  bool SelectCell(Integer ACol, Integer ARow) override;
  String GetEditText(Integer ACol, Integer ARow) override;
  String GetEditMask(Integer ACol, Integer ARow) override;
  void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
  void ColumnMoved(Integer FromIndex, Integer ToIndex) override;
  void RowMoved(Integer FromIndex, Integer ToIndex) override;
  void TopLeftChanged() override;

 protected:
  const TMovedEvent& OnColumnMoved() const { return FOnColumnMoved; }
  void SetOnColumnMoved(const TMovedEvent& Value) { FOnColumnMoved = Value; }
  const TDrawCellEvent& OnDrawCell() const { return FOnDrawCell; }
  void SetOnDrawCell(const TDrawCellEvent& Value) { FOnDrawCell = Value; }
  const TGetEditEvent& OnGetEditMask() const { return FOnGetEditMask; }
  void SetOnGetEditMask(const TGetEditEvent& Value) { FOnGetEditMask = Value; }
  const TGetEditEvent& OnGetEditText() const { return FOnGetEditText; }
  void SetOnGetEditText(const TGetEditEvent& Value) { FOnGetEditText = Value; }
  const TMovedEvent& OnRowMoved() const { return FOnRowMoved; }
  void SetOnRowMoved(const TMovedEvent& Value) { FOnRowMoved = Value; }
  const TSelectCellEvent& OnSelectCell() const { return FOnSelectCell; }
  void SetOnSelectCell(const TSelectCellEvent& Value) { FOnSelectCell = Value; }
  const TSetEditEvent& OnSetEditText() const { return FOnSetEditText; }
  void SetOnSetEditText(const TSetEditEvent& Value) { FOnSetEditText = Value; }
  const TNotifyEvent& OnTopLeftChanged() const { return FOnTopLeftChanged; }
  void SetOnTopLeftChanged(const TNotifyEvent& Value) { FOnTopLeftChanged = Value; }

 private:
  TMovedEvent FOnColumnMoved;
  TDrawCellEvent FOnDrawCell;
  TGetEditEvent FOnGetEditMask;
  TGetEditEvent FOnGetEditText;
  TMovedEvent FOnRowMoved;
  TSelectCellEvent FOnSelectCell;
  TSetEditEvent FOnSetEditText;
  TNotifyEvent FOnTopLeftChanged;
};

// The draw grid placed on forms.
class TDrawGridVx : public TCustomDrawGridVx {
  VX_CLASS(TDrawGridVx, TCustomDrawGridVx)
 public:
  explicit TDrawGridVx(TComponent* AOwner) : TCustomDrawGridVx(AOwner) {}
};

// ---------------------------------------------------------------------------
// Grid-based list boxes

class TCustomListboxVx;
class TPopupListboxGridVx;

enum TLSAutoFilterTypeVx { lsftBeginsWithVx, lsftContainsVx };
VX_ENUM_NAMES(TLSAutoFilterTypeVx, lsftBeginsWithVx, lsftContainsVx)

// Sender is the list box's owner component; Index the item's data index.
using TListGetImageIndexEventVx = std::function<void(TObject* Sender, Integer Index, Integer& ImageIndex)>;

// An item object kept in a list box's Items: while the list box's
// UseItemObjects is set, it draws its row and answers the mouse and keys
// itself (special rows such as "all values" or sort commands). Sender is the
// list box; InItemPos a point in the list box's client coordinates.
class TCustomListboxItemVx : public TObject {
  VX_CLASS(TCustomListboxItemVx, TObject)
 public:
  virtual bool CanFocus(TCustomListboxVx* Sender, Integer Index);
  virtual String GetDisplayText(TCustomListboxVx* Sender, Integer Index);
  // Index is the row, as DefaultDrawItem takes it.
  virtual void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State);
  virtual void MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
                         TShiftState Shift);
  virtual void MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift);
  virtual void MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
                       TShiftState Shift);
  virtual void KeyPress(TCustomListboxVx* Sender, Integer Index, Char& Key, TShiftState Shift,
                        bool& IsCloseListbox);
  virtual bool IsDataItem() { return true; }
  virtual void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift);
};

// A one-column list box drawn and driven by the grid: an image per item,
// item objects that draw themselves, a text filter that hides the items
// that do not match, and a virtual mode whose count is set from outside.
// Two index spaces run through it: the data index (position in GetItems)
// and the visible index (position among the items the filter lets through,
// which is the grid row). ItemIndex -1 is "no item", beside the grid's
// current row, which always exists.
class TCustomListboxVx : public TCustomGridVx {
  VX_CLASS(TCustomListboxVx, TCustomGridVx)
 public:
  explicit TCustomListboxVx(TComponent* AOwner);
  ~TCustomListboxVx() override;

  virtual TStrings* GetItems();
  // Copies Value into the items (Assign).
  virtual void SetItems(TStrings* Value);
  TStrings* Items() { return GetItems(); }
  Integer GetCount();
  // Only for a virtual list; raises "Can't assign Count when list is not virtual".
  void SetCount(Integer Value);
  Integer Count() { return GetCount(); }

  virtual String GetDisplayText(Integer VisibleIndex);
  virtual void GetData(Integer Index, String& Text);
  // Index is the row; an item object draws itself when allowed.
  virtual void DrawItem(Integer Index, const TRect& Rect, TGridDrawState State);
  virtual void DefaultDrawItem(Integer VisibleIndex, const TRect& Rect, TGridDrawState State);
  virtual Integer GetTextHeight();

  TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(TCustomImageList* Value);
  TAlignment ItemAlignment() const { return FItemAlignment; }
  void SetItemAlignment(TAlignment Value);
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value) { FSorted = Value; }
  bool UseItemObjects() const { return FUseItemObjects; }
  void SetUseItemObjects(bool Value);
  bool VirtualItems() const { return FVirtualItems; }
  void SetVirtualItems(bool Value);
  const TListGetImageIndexEventVx& OnGetImageIndex() const { return FOnGetImageIndex; }
  void SetOnGetImageIndex(const TListGetImageIndexEventVx& Value) { FOnGetImageIndex = Value; }
  const TLBGetDataEvent& OnData() const { return FOnData; }
  void SetOnData(const TLBGetDataEvent& Value) { FOnData = Value; }
  const TLBGetDataObjectEvent& OnDataObject() const { return FOnDataObject; }
  void SetOnDataObject(const TLBGetDataObjectEvent& Value) { FOnDataObject = Value; }

  // Selection: a data index and a row; -1 is no item.
  Integer GetItemIndex();
  void SetItemIndex(Integer Value);
  Integer ItemIndex() { return GetItemIndex(); }
  Integer GetItemVisibleIndex();
  void SetItemVisibleIndex(Integer Index);
  Integer ItemVisibleIndex() { return GetItemVisibleIndex(); }
  bool RowSelected() const { return FRowSeleced; }

  Integer VisibleIndexToDataIndex(Integer VisibleIndex);
  // -1 when the item is hidden by the filter.
  Integer DataIndexToVisibleIndex(Integer DataIndex);
  Integer VisibleCount() const { return FVisibleIterms->Count(); }

  Integer GetTopVisibleIndex() { return TopRow(); }
  Integer GetTopIndex() { return VisibleIndexToDataIndex(GetTopVisibleIndex()); }
  // A hidden item puts the next visible one on top, else the last row.
  void SetTopIndex(Integer Value);
  Integer TopIndex() { return GetTopIndex(); }

  // Hit tests in client coordinates; -1 on no item. Existing is not used.
  Integer VisibleItemAtPos(const TPoint& Pos, bool Existing);
  Integer ItemAtPos(const TPoint& Pos, bool Existing);
  TRect VisibleItemRect(Integer Index);
  // Index is a row; negative ones are ignored.
  void InvalidateIndex(Integer Index);
  // For a point that may lie outside the window: above it the top item,
  // below it the item at the last client line.
  Integer StrictIndexToClient(Integer X, Integer Y);
  Integer StrictVisibleIndexToClient(Integer X, Integer Y);

  // Shows only the items that begin with (or contain) FilterStr; the
  // selected item stays selected when it stays visible.
  void ApplyFilter(const String& FilterStr, TLSAutoFilterTypeVx FilterType, bool CaseInsensitive);
  void ClearFilter();
  const String& FilterStr() const { return FFilterStr; }
  TLSAutoFilterTypeVx FilterType() const { return FFilterType; }
  bool FilterCaseInsensitive() const { return FFilterCaseInsensitive; }
  bool ValueIsHitFilter(const String& Value);

  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  void FocusCell(Integer ACol, Integer ARow, bool MoveAnchor) override;
  void MoveColRow(Integer ACol, Integer ARow, bool ClampHorz, bool ClampVert) override;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Resize() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The item object of a data index, when objects are used and it is one.
  TCustomListboxItemVx* ItemObject(Integer DataIndex);
  void UpdateRowCount();
  void ResetVisibleIterms();
  void ItemsChanged(TObject* Sender);
  // The grid's own handlers, for descendants that skip this class's.
  void GridMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomGridVx::MouseUp(Button, Shift, X, Y);
  }
  void GridKeyDown(Word& Key, TShiftState Shift) { TCustomGridVx::KeyDown(Key, Shift); }

 private:
  std::unique_ptr<TStringList> FItems;
  TLBGetDataEvent FOnData;
  TLBGetDataObjectEvent FOnDataObject;
  TCustomImageList* FImageList = nullptr;
  TAlignment FItemAlignment = taLeftJustify;
  Integer FItemHeight = 0;
  TListGetImageIndexEventVx FOnGetImageIndex;
  bool FRowSeleced = false;
  bool FSorted = false;
  bool FUseItemObjects = false;
  bool FVirtualItems = false;
  Integer FVirtualRowCount = 0;
  std::unique_ptr<TStringList> FVisibleIterms;
  String FFilterStr;
  TLSAutoFilterTypeVx FFilterType = lsftBeginsWithVx;
  bool FFilterCaseInsensitive = false;
};

// An item object that decides whether a click on it closes the popup list.
class TPopupListboxItemVx : public TCustomListboxItemVx {
  VX_CLASS(TPopupListboxItemVx, TCustomListboxItemVx)
 public:
  using TCustomListboxItemVx::MouseUp;
  virtual void MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
                       TShiftState Shift, bool& IsCloseListbox);
  virtual bool CloseOnExecute(TCustomListboxVx* Sender, Integer Index);
  void Execute(TCustomListboxVx*, Integer, TPoint, TShiftState) override {}
};

// The shared item made by the unit's start-up (nil outside it).
TPopupListboxItemVx* DummyPopupListboxItemVx();

// What both popup list boxes share: they never take the focus but paint as
// focused, follow the mouse with their selection, snap their height to
// whole rows, remember the size the user gave them, tell their owner
// whether a release closes them, and let extra items (not owned) replace
// their own items.
class TCustomPopupListboxVx : public TCustomListboxVx {
  VX_CLASS(TCustomPopupListboxVx, TCustomListboxVx)
 public:
  explicit TCustomPopupListboxVx(TComponent* AOwner);

  TStrings* GetItems() override;
  void SetItems(TStrings* Value) override;
  void GetData(Integer Index, String& Text) override;
  TStrings* ExtItems() const { return FExtItems; }
  // Extra items make the list virtual and show at once.
  void SetExtItems(TStrings* Value);

  Integer BorderWidth() const { return FBorderWidth; }
  Integer GetBorderSize();
  bool IsMouseUpCloseListbox() const { return FIsMouseUpCloseListbox; }
  // The whole rows the last SetBounds made room for (the grid's own row
  // count is TCustomGridVx::RowCount).
  Integer RowCount() const { return FRowCount; }
  void SetRowCount(Integer Value);
  Integer ResizedRowCount() const { return FResizedRowCount; }
  Integer ResizedWidth() const { return FResizedWidth; }
  bool SizeGripResized() const { return FSizeGripResized; }
  void SetSizeGripResized(bool Value) { FSizeGripResized = Value; }
  bool InternalResizing() const { return FInternalResizing; }
  void SetInternalResizing(bool Value) { FInternalResizing = Value; }

  bool CanFocus() override { return false; }
  bool Focused() const override { return true; }
  virtual void SelfOnGetDataObject(TWinControl* Control, Integer Index, TObject*& DataObject);
  // Public for the form, which passes the wheel on.
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override {
    return TCustomListboxVx::DoMouseWheel(Shift, WheelDelta, MousePos);
  }

 protected:
  void WndProc(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void CMHintShow(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  Integer RowHeight() { return ItemHeight() != 0 ? ItemHeight() : GetTextHeight(); }
  // Selects the item under a moved pointer (Index a row with Rows, else a
  // data index) and keeps MouseIndex, checked against Limit, repainted.
  void FollowMouse(Integer& MouseIndex, Integer Index, Integer Limit, TShiftState Shift, Integer X, Integer Y,
                   bool Rows);

  Integer FBorderWidth = 0;
  Integer FRowCount = 0;

 private:
  TStrings* FExtItems = nullptr;
  TPoint FMousePos{-1, -1};
  bool FSizeGripResized = false;
  Integer FResizedRowCount = 0;
  Integer FResizedWidth = 0;
  bool FInternalResizing = false;
  bool FIsMouseUpCloseListbox = false;
};

// A popup list box that is a top-level tool window by itself (top-most,
// owned by the desktop window, shown without activation, with its own 3-D
// border); it follows the mouse in data indexes.
class TPopupListboxVx : public TCustomPopupListboxVx {
  VX_CLASS(TPopupListboxVx, TCustomPopupListboxVx)
 public:
  explicit TPopupListboxVx(TComponent* AOwner);

  Integer MouseIndex() const { return FMouseIndex; }
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // Places the window at Left, Top without sizing or activating it.
  void Show();
  void Hide();
  virtual void DrawBorder();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WMNCCalcSize(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  void KeyPress(Char& Key) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void UpdateBorderWidth();

 private:
  Integer FMouseIndex = -1;
};

// The list inside a TPopupListboxFormVx: the same popup behaviour in rows;
// the form supplies the popup window.
class TPopupListboxGridVx : public TCustomPopupListboxVx {
  VX_CLASS(TPopupListboxGridVx, TCustomPopupListboxVx)
 public:
  explicit TPopupListboxGridVx(TComponent* AOwner);
  Integer MouseVisibleIndex() const { return FMouseVisibleIndex; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void UpdateBorderWidth() { FBorderWidth = 0; }

 private:
  Integer FMouseVisibleIndex = -1;
};

// A popup form holding one client-aligned TPopupListboxGridVx (its master
// actions control) and passing the list's properties through. Owners hook
// the form's OnMouseUp and read IsMouseUpCloseListbox to decide whether to
// close it; SizeGripResized, ResizedRowCount and ResizedWidth carry the
// user's last size from one drop-down to the next.
class TPopupListboxFormVx : public TPopupInactiveFormVx {
  VX_CLASS(TPopupListboxFormVx, TPopupInactiveFormVx)
 public:
  explicit TPopupListboxFormVx(TComponent* AOwner);

  TPopupListboxGridVx* ListGrid() const { return FListGrid; }
  TStrings* GetItems() { return FListGrid->GetItems(); }
  void SetItems(TStrings* Value) { FListGrid->SetItems(Value); }
  TStrings* Items() { return GetItems(); }
  TGridSelectionDrawParamsVx* GetSelectionDrawParams() { return FListGrid->SelectionDrawParams(); }
  void SetSelectionDrawParams(TGridSelectionDrawParamsVx* Value) { FListGrid->SetSelectionDrawParams(Value); }
  bool GetSizeGripAlwaysShow() { return FListGrid->SizeGripAlwaysShow(); }
  void SetSizeGripAlwaysShow(bool Value) { FListGrid->SetSizeGripAlwaysShow(Value); }
  bool GetSizeGripResized() { return FListGrid->SizeGripResized(); }
  void SetSizeGripResized(bool Value) { FListGrid->SetSizeGripResized(Value); }
  TStrings* GetExtItems() { return FListGrid->ExtItems(); }
  void SetExtItems(TStrings* Value) { FListGrid->SetExtItems(Value); }
  TCustomImageList* GetImageList() { return FListGrid->ImageList(); }
  void SetImageList(TCustomImageList* Value) { FListGrid->SetImageList(Value); }
  bool GetIsMouseUpCloseListbox() { return FListGrid->IsMouseUpCloseListbox(); }
  Integer GetItemIndex() { return FListGrid->GetItemIndex(); }
  void SetItemIndex(Integer Value) { FListGrid->SetItemIndex(Value); }
  Integer GetItemHeight() { return FListGrid->ItemHeight(); }
  void SetItemHeight(Integer Value) { FListGrid->SetItemHeight(Value); }
  virtual Integer GetTextHeight() { return FListGrid->GetTextHeight(); }
  Integer GetCount() { return FListGrid->GetCount(); }
  void SetCount(Integer Value) { FListGrid->SetCount(Value); }
  const TListGetImageIndexEventVx& GetOnGetImageIndex() { return FListGrid->OnGetImageIndex(); }
  void SetOnGetImageIndex(const TListGetImageIndexEventVx& Value) { FListGrid->SetOnGetImageIndex(Value); }
  virtual Integer GetBorderSize() { return FListGrid->GetBorderSize(); }
  bool GetSorted() { return FListGrid->Sorted(); }
  void SetSorted(bool Value) { FListGrid->SetSorted(Value); }
  bool GetUseItemObjects() { return FListGrid->UseItemObjects(); }
  void SetUseItemObjects(bool Value) { FListGrid->SetUseItemObjects(Value); }
  void ApplyFilter(const String& FilterStr, TLSAutoFilterTypeVx FilterType, bool CaseInsensitive) {
    FListGrid->ApplyFilter(FilterStr, FilterType, CaseInsensitive);
  }
  void ClearFilter() { FListGrid->ClearFilter(); }

  Integer RowCount() const { return FRowCount; }
  void SetRowCount(Integer Value);
  Integer ResizedRowCount() const { return FResizedRowCount; }
  Integer ResizedWidth() const { return FResizedWidth; }
  bool InternalResizing() const { return FInternalResizing; }
  void SetInternalResizing(bool Value) { FInternalResizing = Value; }

  void HandleNeeded();
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

 protected:
  virtual void ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void WMSize(TMessage& Message) override;
  void CMMouseWheel(TMessage& Message) override;

 private:
  bool FInternalResizing = false;
  TPopupListboxGridVx* FListGrid = nullptr;
  Integer FResizedRowCount = 0;
  Integer FResizedWidth = 0;
  Integer FRowCount = 0;
  // The inner list hands a wheel it leaves back to its parent, the form.
  bool FWheelPassing = false;
};

// The drop-down of a most-recently-used list (TMRUListVx).
class TMRUListboxVx : public TPopupListboxFormVx {
  VX_CLASS(TMRUListboxVx, TPopupListboxFormVx)
 public:
  explicit TMRUListboxVx(TComponent* AOwner) : TPopupListboxFormVx(AOwner) {}
};

}  // namespace vx
