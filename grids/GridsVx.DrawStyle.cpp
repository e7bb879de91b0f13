// The draw style, the selection drawing parameters, the grid's side of
// both, and the unit's start-up and shut-down.

#include "grids/GridsVx.h"
#include "platform/rtl/ProcessEnd.h"
#include "platform/vcl/Themes.h"

namespace vx {

// Decides how selections and focus frames look, and keeps grids tied to the style that says so. A
// grid asks its own drawing parameters first, then its draw style, which in turn asks the themes.
// Each style lists its grids and calls them when it changes; a grid that loses its style falls
// back to the shared default, or to classic drawing if there is none. Start-up and shut-down are
// counted, and a static object at the end makes the first start and the matching finish.
VX_IMPLEMENT_CLASS(TGridAxisDataVx)
VX_IMPLEMENT_CLASS(TGridLineColorsVx)
VX_IMPLEMENT_CLASS(TGridOutBoundaryDataVx)
VX_IMPLEMENT_CLASS(TGridHotTrackSpotVx)
VX_IMPLEMENT_CLASS(TGridBackgroundDataVx)
VX_IMPLEMENT_CLASS(TGridDrawStyleVx)
VX_IMPLEMENT_CLASS(TGridSelectionDrawParamsVx)
VX_IMPLEMENT_CLASS(TGridScrollBarVx)
VX_IMPLEMENT_CLASS(TDrawGridScrollBarVx)
VX_IMPLEMENT_CLASS(TDrawGridHorzScrollBarVx)
VX_IMPLEMENT_CLASS(TCustomGridVx)
VX_IMPLEMENT_CLASS(TCustomDrawGridVx)
VX_IMPLEMENT_CLASS(TDrawGridVx)
VX_IMPLEMENT_CLASS(EInvalidGridOperationVx)

namespace {

TGridDrawStyleVx* DefaultStyle = nullptr;
// The default is made on first use, so that no component is built while
// the program's static objects are still being made; once it was replaced
// or freed, nil stays nil.
bool DefaultStyleMade = false;
Integer GridsVxStartCount = 0;

// ---- popup list boxes: the shared item of the unit ----
TPopupListboxItemVx* DummyItem = nullptr;

}  // namespace

// Nil before the first start-up and after a shut-down that freed the item.
TPopupListboxItemVx* DummyPopupListboxItemVx() { return DummyItem; }

TGridDrawStyleVx* GridDefaultDrawStyleVx() {
  if (!DefaultStyleMade) {
    DefaultStyleMade = true;
    DefaultStyle = new TGridDrawStyleVx(nullptr);
  }
  return DefaultStyle;
}

// Makes Value the default and moves the old default's grids to it. The old style is returned and
// not freed here, so it is left to the caller.
TGridDrawStyleVx* SetGridDefaultDrawStyleVx(TGridDrawStyleVx* Value) {
  TGridDrawStyleVx* Old = GridDefaultDrawStyleVx();
  if (Old == Value) return Old;
  // Set before the grids move: with a nil Value, SetDrawStyle looks up the default and would
  // otherwise find the old style again.
  DefaultStyle = Value;
  // From the last to the first; each grid leaves the old list as it moves.
  while (Old && Old->GridCount() > 0) {
    TCustomGridVx* G = Old->Grids(Old->GridCount() - 1);
    G->SetDrawStyle(Value);
    // Taken off the list here as well, so the count falls on each round and the loop ends.
    Old->RemoveChangeNotification(G);
  }
  return Old;
}

// ---------------------------------------------------------------------------
// TGridDrawStyleVx

TGridDrawStyleVx::TGridDrawStyleVx(TComponent* AOwner) : TComponent(AOwner) {
  FDrawFocusFrame = true;
}

TGridDrawStyleVx::~TGridDrawStyleVx() {
  // Cleared before the grids are released, since each then looks up the default and must not be
  // given the style being destroyed.
  if (DefaultStyle == this) DefaultStyle = nullptr;
  while (FGrids.Count() > 0) {
    auto* G = static_cast<TCustomGridVx*>(FGrids.Items(FGrids.Count() - 1));
    FGrids.Delete(FGrids.Count() - 1);
    G->SetDrawStyle(nullptr);
  }
}

void TGridDrawStyleVx::AddChangeNotification(TCustomGridVx* Grid) {
  // A grid is listed once, so Changed calls it once.
  if (!GridInChangeNotification(Grid)) FGrids.Add(Grid);
}

TCustomGridVx* TGridDrawStyleVx::Grids(Integer Index) const {
  return static_cast<TCustomGridVx*>(FGrids.Items(Index));
}

void TGridDrawStyleVx::RemoveChangeNotification(TCustomGridVx* Grid) { FGrids.Remove(Grid); }

bool TGridDrawStyleVx::GridInChangeNotification(TCustomGridVx* Grid) const { return FGrids.IndexOf(Grid) >= 0; }

void TGridDrawStyleVx::Changed() {
  for (Integer I = 0; I < FGrids.Count(); ++I) static_cast<TCustomGridVx*>(FGrids.Items(I))->StyleVxChanged();
}

TGridSelectionDrawStyleVx TGridDrawStyleVx::GetDefaultActualSelectionStyle() {
  // A custom style wins over the list-view look, and that one needs themed selection; with
  // neither, drawing is classic.
  if (ThemesEnabled() && CustomStyleActive()) return gsdsGridThemedVx;
  if (ThemesEnabled() && ThemedSelectionEnabled()) return gsdsListViewThemedVx;
  return gsdsClassicVx;
}

TGridSelectionDrawStyleVx TGridDrawStyleVx::GetActualSelectionStyle() {
  // A chosen style is used as it is, except that the list-view look counts only while themed
  // selection is available; otherwise the default rules decide.
  if (FSelectionStyle != gsdsDefaultVx && (FSelectionStyle != gsdsListViewThemedVx || ThemedSelectionEnabled()))
    return FSelectionStyle;
  return GetDefaultActualSelectionStyle();
}

void TGridDrawStyleVx::SetSelectionStyle(TGridSelectionDrawStyleVx Value) {
  if (Value == FSelectionStyle) return;
  FSelectionStyle = Value;
  Changed();
}

bool TGridDrawStyleVx::DefaultDrawFocusFrame() {
  return GetActualSelectionStyle() == gsdsClassicVx && !TStyleManager::IsCustomStyleActive();
}

bool TGridDrawStyleVx::DrawFocusFrame() { return FDrawFocusFrameStored ? FDrawFocusFrame : DefaultDrawFocusFrame(); }

void TGridDrawStyleVx::SetDrawFocusFrame(bool Value) {
  // The first set is not skipped even if Value equals the current default, because it turns a
  // computed answer into a stored one.
  if (FDrawFocusFrameStored && FDrawFocusFrame == Value) return;
  FDrawFocusFrameStored = true;
  FDrawFocusFrame = Value;
  Changed();
}

void TGridDrawStyleVx::SetDrawFocusFrameStored(bool Value) {
  if (Value == FDrawFocusFrameStored) return;
  FDrawFocusFrameStored = Value;
  // The value restarts from the present default. With Stored turned on it then stays at that
  // value, even if the themes change later.
  FDrawFocusFrame = DefaultDrawFocusFrame();
  Changed();
}

// ---------------------------------------------------------------------------
// TGridSelectionDrawParamsVx

TGridSelectionDrawStyleVx TGridSelectionDrawParamsVx::GetActualSelectionStyle() {
  if (FSelectionStyle != gsdsDefaultVx && (FSelectionStyle != gsdsListViewThemedVx || ThemedSelectionEnabled()))
    return FSelectionStyle;
  // The grid passes the question on to its draw style.
  return FGrid ? FGrid->GetDefaultSelectionStyle() : gsdsClassicVx;
}

void TGridSelectionDrawParamsVx::SetSelectionStyle(TGridSelectionDrawStyleVx Value) {
  if (Value == FSelectionStyle) return;
  FSelectionStyle = Value;
  if (FGrid) FGrid->InvalidateGrid();
}

bool TGridSelectionDrawParamsVx::DefaultDrawFocusFrame() {
  // A style chosen here settles the frame by itself. Otherwise the grid's draw style answers,
  // including a value stored there.
  if (FSelectionStyle != gsdsDefaultVx) return GetActualSelectionStyle() == gsdsClassicVx;
  return FGrid ? FGrid->DefaultDrawFocusFrame() : true;
}

bool TGridSelectionDrawParamsVx::DrawFocusFrame() {
  return FDrawFocusFrameStored ? FDrawFocusFrame : DefaultDrawFocusFrame();
}

void TGridSelectionDrawParamsVx::SetDrawFocusFrame(bool Value) {
  if (FDrawFocusFrameStored && FDrawFocusFrame == Value) return;
  FDrawFocusFrameStored = true;
  FDrawFocusFrame = Value;
  if (FGrid) FGrid->InvalidateGrid();
}

void TGridSelectionDrawParamsVx::SetDrawFocusFrameStored(bool Value) {
  if (Value == FDrawFocusFrameStored) return;
  FDrawFocusFrameStored = Value;
  FDrawFocusFrame = DefaultDrawFocusFrame();
  if (FGrid) FGrid->InvalidateGrid();
}

// ---------------------------------------------------------------------------
// The grid's side

void TCustomGridVx::SetDrawStyle(TGridDrawStyleVx* Value) {
  // A nil Value passes even when the grid has no style, so that the default is looked up again.
  if (Value == FDrawStyle && Value) return;
  if (FDrawStyle) FDrawStyle->RemoveChangeNotification(this);
  if (Value) {
    FDrawStyle = Value;
    FDrawStyle->AddChangeNotification(this);
    StyleVxChanged();
  } else {
    FDrawStyle = nullptr;
    RegetDefaultStyle();
  }
}

void TCustomGridVx::RegetDefaultStyle() {
  TGridDrawStyleVx* D = GridDefaultDrawStyleVx();
  // Already on the default, so nothing is listed or redrawn; two nils do not count as a match.
  if (FDrawStyle == D && D) return;
  FDrawStyle = D;
  if (D)
    D->AddChangeNotification(this);
  else
    StyleVxChanged();
}

// A grid left without any style answers as with themes off.
TGridSelectionDrawStyleVx TCustomGridVx::GetDefaultSelectionStyle() {
  return FDrawStyle ? FDrawStyle->GetActualSelectionStyle() : gsdsClassicVx;
}

bool TCustomGridVx::DefaultDrawFocusFrame() { return FDrawStyle ? FDrawStyle->DrawFocusFrame() : true; }

// ---------------------------------------------------------------------------
// Unit start-up and shut-down

void GridsVxInitialization() {
  // Only the first start registers the hook and makes the item; later ones just raise the count.
  if (GridsVxStartCount++ > 0) return;
  TCustomStyleEngine::RegisterStyleHook(TCustomGridVx::StaticClass(), TScrollingStyleHook::StaticClass());
  // The draw style is made on first use; the shared popup item follows it.
  DummyItem = new TPopupListboxItemVx();
}

void GridsVxFinalization() {
  // Only the call that matches the first start goes on; one without a start does nothing.
  if (GridsVxStartCount == 0 || --GridsVxStartCount > 0) return;
  TCustomStyleEngine::UnRegisterStyleHook(TCustomGridVx::StaticClass(), TScrollingStyleHook::StaticClass());
  // Freeing the style would lay out again the grids an application leaves
  // alive at exit; they keep it, and it goes with the process.
  if (ProcessEnding() && DefaultStyle && DefaultStyle->GridCount() > 0) return;
  TGridDrawStyleVx* D = DefaultStyle;
  // Cleared with the made flag set before the style is deleted, so grids released by its
  // destructor find nil and no new default is built during shut-down.
  DefaultStyle = nullptr;
  DefaultStyleMade = true;
  delete D;
  delete DummyItem;
  DummyItem = nullptr;
}

namespace {
struct TGridsVxUnit {
  TGridsVxUnit() { GridsVxInitialization(); }
  ~TGridsVxUnit() {
    // Comes first, because GridsVxFinalization asks ProcessEnding to decide whether a style still
    // in use is left alone.
    SetProcessEnding();
    GridsVxFinalization();
  }
};
const TGridsVxUnit GridsVxUnit;
}  // namespace

}  // namespace vx
