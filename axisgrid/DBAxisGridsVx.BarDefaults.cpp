// The grid-wide defaults of bars and titles, and the small bar lists.

#include "axisgrid/AxisBarsVxInternal.h"

namespace vx {

using namespace axisbars;

// Holds the values that bars and titles fall back on while they have none of their own, plus typed
// wrappers around the lists of bars and edit buttons. Title alignment and colour have a further
// level: until they are assigned here they follow the grid, and a set of flags records which were
// assigned. The title defaults are owned by the bar defaults and reach the grid through them. A
// setter that finds a real change asks the grid for a new layout or for a repaint.
VX_IMPLEMENT_CLASS(TAxisBarCaptionDefValuesVx)
VX_IMPLEMENT_CLASS(TAxisBarDefValuesVx)
VX_IMPLEMENT_CLASS(TCustomColumnDefValuesVx)
VX_IMPLEMENT_CLASS(TColumnFooterDefValuesVx)
VX_IMPLEMENT_CLASS(TAxisBarsVxList)
VX_IMPLEMENT_CLASS(TAxisBarEditButtonsVx)

// --- title defaults ------------------------------------------------------

TAxisBarCaptionDefValuesVx::TAxisBarCaptionDefValuesVx(TAxisBarDefValuesVx* AxisBarDefValues)
    : FColumnDefValues(AxisBarDefValues) {}

// Null when there are no bar defaults behind this object or when they have no grid; the getters
// then use fixed values and the setters notify nobody.
TCustomDBAxisGridVx* TAxisBarCaptionDefValuesVx::Grid() const {
  return FColumnDefValues ? FColumnDefValues->Grid() : nullptr;
}

TAlignment TAxisBarCaptionDefValuesVx::DefaultAlignment() const {
  TCustomDBAxisGridVx* G = Grid();
  return G ? GridDefaultTitleAlignment(G) : taLeftJustify;
}

TColor TAxisBarCaptionDefValuesVx::DefaultColor() const {
  TCustomDBAxisGridVx* G = Grid();
  return G ? GridDefaultTitleColor(G) : clBtnFace;
}

// FAlignment counts only while its flag is set; otherwise the grid is asked on each call, so a
// later change there shows at once.
TAlignment TAxisBarCaptionDefValuesVx::Alignment() const {
  return FAssignedValues.Contains(cvdpTitleAlignmentVx) ? FAlignment : DefaultAlignment();
}

void TAxisBarCaptionDefValuesVx::SetAlignment(TAlignment Value) {
  // Equality alone is not enough to leave early. If the grid default is taLeftJustify and
  // taLeftJustify is set here, the flag must still be raised, so that the title stays left when
  // the grid default changes later.
  if (FAssignedValues.Contains(cvdpTitleAlignmentVx) && Value == FAlignment) return;
  FAlignment = Value;
  FAssignedValues.Include(cvdpTitleAlignmentVx);
  if (TCustomDBAxisGridVx* G = Grid()) GridLayoutChanged(G);
}

TColor TAxisBarCaptionDefValuesVx::Color() const {
  return FAssignedValues.Contains(cvdpTitleColorVx) ? FColor : DefaultColor();
}

void TAxisBarCaptionDefValuesVx::SetColor(TColor Value) {
  if (FAssignedValues.Contains(cvdpTitleColorVx) && Value == FColor) return;
  FColor = Value;
  FAssignedValues.Include(cvdpTitleColorVx);
  // A colour needs a repaint only, whereas alignment and orientation go through a layout change.
  if (TCustomDBAxisGridVx* G = Grid()) G->Invalidate();
}

// This value has no flag and no grid default behind it, so a plain comparison decides.
void TAxisBarCaptionDefValuesVx::SetEndEllipsis(bool Value) {
  if (Value == FEndEllipsis) return;
  FEndEllipsis = Value;
  if (TCustomDBAxisGridVx* G = Grid()) G->Invalidate();
}

void TAxisBarCaptionDefValuesVx::SetOrientation(TTextOrientationVx Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  if (TCustomDBAxisGridVx* G = Grid()) GridLayoutChanged(G);
}

// An assigned value equal to the present default is not written, and so follows the default again
// after loading.
bool TAxisBarCaptionDefValuesVx::IsAlignmentStored() const {
  return FAssignedValues.Contains(cvdpTitleAlignmentVx) && FAlignment != DefaultAlignment();
}

bool TAxisBarCaptionDefValuesVx::IsColorStored() const {
  return FAssignedValues.Contains(cvdpTitleColorVx) && FColor != DefaultColor();
}

void TAxisBarCaptionDefValuesVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TAxisBarCaptionDefValuesVx*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  // Alignment and colour are copied only when the source has them assigned; otherwise this object
  // keeps its own. Copying the source's effective value would turn a followed default into a fixed
  // one.
  if (Src->AssignedValues().Contains(cvdpTitleAlignmentVx)) SetAlignment(Src->Alignment());
  if (Src->AssignedValues().Contains(cvdpTitleColorVx)) SetColor(Src->Color());
  SetEndEllipsis(Src->EndEllipsis());
  SetTitleButton(Src->TitleButton());
  SetToolTips(Src->ToolTips());
  SetOrientation(Src->Orientation());
}

// --- bar defaults --------------------------------------------------------

TAxisBarDefValuesVx::TAxisBarDefValuesVx(TCustomDBAxisGridVx* Grid) : FGrid(Grid) {
  // The title defaults receive a pointer back to this object and use it to find the grid, so they
  // must not outlive it.
  CreateTitleDefaults();
  // Written directly, since the setter would ask the grid to repaint during construction.
  FLayout = tlTop;
}

TAxisBarDefValuesVx::~TAxisBarDefValuesVx() = default;

TAxisBarCaptionDefValuesVx* TAxisBarDefValuesVx::CreateAxisBarCaptionDefValues() {
  return new TAxisBarCaptionDefValuesVx(this);
}

// FTitle owns the object the factory returns, and a second call frees the earlier one.
void TAxisBarDefValuesVx::CreateTitleDefaults() { FTitle.reset(CreateAxisBarCaptionDefValues()); }

void TAxisBarDefValuesVx::GridInvalidate() {
  if (FGrid) FGrid->Invalidate();
}

void TAxisBarDefValuesVx::SetAlwaysShowEditButton(bool Value) {
  // An unchanged value returns early to spare the grid a repaint; the setters below do the same.
  if (Value == FAlwaysShowEditButton) return;
  FAlwaysShowEditButton = Value;
  GridInvalidate();
}

void TAxisBarDefValuesVx::SetEditButtonDrawBackTime(TEditButtonDrawBackTimeVx Value) {
  if (Value == FEditButtonDrawBackTime) return;
  FEditButtonDrawBackTime = Value;
  GridInvalidate();
}

void TAxisBarDefValuesVx::SetEndEllipsis(bool Value) {
  if (Value == FEndEllipsis) return;
  FEndEllipsis = Value;
  GridInvalidate();
}

void TAxisBarDefValuesVx::SetHighlightRequired(bool Value) {
  if (Value == FHighlightRequired) return;
  FHighlightRequired = Value;
  GridInvalidate();
}

void TAxisBarDefValuesVx::SetLayout(TTextLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  GridInvalidate();
}

// Copies the values into the owned object, so pointers to the title defaults stay valid and the
// caller keeps Value.
void TAxisBarDefValuesVx::SetTitle(TAxisBarCaptionDefValuesVx* Value) { FTitle->Assign(Value); }

void TAxisBarDefValuesVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TAxisBarDefValuesVx*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  SetTitle(Src->Title());
  SetAlwaysShowEditButton(Src->AlwaysShowEditButton());
  SetEndEllipsis(Src->EndEllipsis());
  // These five fields are written directly and, unlike the setters above, cause no repaint
  // themselves.
  FAutoDropDown = Src->AutoDropDown();
  FDblClickNextVal = Src->DblClickNextVal();
  FToolTips = Src->ToolTips();
  FDropDownSizing = Src->DropDownSizing();
  FDropDownShowTitles = Src->DropDownShowTitles();
}

// --- footer defaults -----------------------------------------------------

void TColumnFooterDefValuesVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TColumnFooterDefValuesVx*>(Source)) {
    FToolTips = Src->ToolTips();
    return;
  }
  inherited::Assign(Source);
}

// --- bar lists -----------------------------------------------------------

TAxisBarVx* TAxisBarsVxList::Items(Integer Index) const {
  // The cast is unchecked, so nothing but bars may be put into this list.
  return static_cast<TAxisBarVx*>(TObjectList::Items(Index));
}

void TAxisBarsVxList::SetItems(Integer Index, TAxisBarVx* Value) { TObjectList::SetItems(Index, Value); }

void TAxisBarsVxList::Assign(TAxisBarsVxList* List) {
  // The old entries go first, so a null list simply leaves this one empty. The bars are added by
  // pointer and are the same objects as in List.
  Clear();
  if (!List) return;
  for (Integer i = 0; i < List->Count(); ++i) Add(List->Items(i));
}

TAxisBarEditButtonVx* TAxisBarEditButtonsVx::Add() { return static_cast<TAxisBarEditButtonVx*>(TEditButtonsVx::Add()); }

TAxisBarEditButtonVx* TAxisBarEditButtonsVx::Items(Integer Index) const {
  // The cast relies on the collection creating its items as TAxisBarEditButtonVx.
  return static_cast<TAxisBarEditButtonVx*>(EditButton(Index));
}

void TAxisBarEditButtonsVx::SetItems(Integer Index, TAxisBarEditButtonVx* Value) { SetEditButton(Index, Value); }

}  // namespace vx
