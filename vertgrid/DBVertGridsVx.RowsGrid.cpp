// The vertical grid's part that its field rows and settings objects rely
// on: construction with the grid's own factories, the options, the two
// columns' settings, the label column width and the font refresh.

#include "vertgrid/DBVertGridsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomDBVertGridVx)

namespace {

// The base grid options each grid option stands for.
TGridOptionsVx BaseOptionsFor(TDBVHGridOptions Options) {
  TGridOptionsVx Base;
  if (Options.Contains(dgvhEditing)) Base.Include(goEditingVx);
  if (Options.Contains(dgvhAlwaysShowEditor)) Base.Include(goAlwaysShowEditorVx);
  if (Options.Contains(dgvhRowResize)) Base.Include(goRowSizingVx);
  if (Options.Contains(dgvhRowMove)) Base.Include(goRowMovingVx);
  if (Options.Contains(dgvhColLines)) Base += TGridOptionsVx{goFixedVertLineVx, goVertLineVx};
  if (Options.Contains(dgvhRowLines)) Base += TGridOptionsVx{goFixedHorzLineVx, goHorzLineVx};
  if (Options.Contains(dgvhTabs)) Base.Include(goTabsVx);
  return Base;
}

const TDBVHGridOptions LayoutOptions{dgvhEditing, dgvhAlwaysShowEditor, dgvhLabelCol, dgvhColLines, dgvhRowLines};

}  // namespace

TCustomDBVertGridVx::TCustomDBVertGridVx(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) {
  BeginLayout();
  try {
    // The bases made their parts through their own factories.
    RecreateFactoryParts();
    RecreateAxisGridFactoryParts();
    FLabelColImageChangeLink = std::make_unique<TChangeLink>();
    FLabelColImageChangeLink->SetOnChange([this](TObject* Sender) { LabelColImageListChange(Sender); });
    FLabelColParams = std::make_unique<TDBVertGridLabelColParamVx>(this);
    FDataColParams = std::make_unique<TDBVertGridDataColParamsVx>(this);
    FOptions = DBVertGridVxDefaultOptions;
    FOptionsVx = DBVertGridVxDefaultOptionsVx;
    SetBaseGridOptions(BaseOptionsFor(FOptions));
    SetColCount(2);
    SetFixedColCount(1);
    SetFixedRowCount(0);
  } catch (...) {
    CancelLayout();
    throw;
  }
  EndLayout();
}

TCustomDBVertGridVx::~TCustomDBVertGridVx() {
  TComponent::Destroying();
  if (FLabelColParams) FLabelColParams->SetImages(nullptr);
}

TDBVertGridRowsVx* TCustomDBVertGridVx::Rows() const { return static_cast<TDBVertGridRowsVx*>(AxisBars()); }

void TCustomDBVertGridVx::SetRows(TDBVertGridRowsVx* Value) { Rows()->Assign(Value); }

TFieldRowDefValuesVx* TCustomDBVertGridVx::RowsDefValues() const {
  return static_cast<TFieldRowDefValuesVx*>(AxisBarDefValues());
}

void TCustomDBVertGridVx::SetRowsDefValues(TFieldRowDefValuesVx* Value) { RowsDefValues()->Assign(Value); }

TDBVertGridLineParamsVx* TCustomDBVertGridVx::GridLineParams() const {
  return static_cast<TDBVertGridLineParamsVx*>(TCustomDBAxisGridVx::GridLineParams());
}

void TCustomDBVertGridVx::SetLabelColParams(TDBVertGridLabelColParamVx* Value) { FLabelColParams->Assign(Value); }

void TCustomDBVertGridVx::SetDataColParams(TDBVertGridDataColParamsVx* Value) { FDataColParams->Assign(Value); }

void TCustomDBVertGridVx::SetOptions(TDBVHGridOptions Value) {
  if (FOptions == Value) return;
  const TDBVHGridOptions Old = FOptions;
  SetBaseGridOptions(BaseOptionsFor(Value));
  FOptions = Value;
  const TDBVHGridOptions Changed = (Old - Value) + (Value - Old);
  if (!(Changed * LayoutOptions).Empty())
    LayoutChanged();
  else
    Invalidate();
}

void TCustomDBVertGridVx::SetOptionsVx(TDBVHGridOptionsVx Value) {
  if (FOptionsVx == Value) return;
  FOptionsVx = Value;
  Invalidate();
}

void TCustomDBVertGridVx::SetLabelColWidth(Integer Value) {
  if (FLabelColWidth == Value) return;
  FLabelColWidth = Value;
  LayoutChanged();
}

Integer TCustomDBVertGridVx::ColClientWidths(Integer ACol) {
  if (ACol < 0 || ACol >= ColCount()) return 0;
  const Integer W = ColWidths(ACol) - (FOptions.Contains(dgvhColLines) ? GridLineWidth() : 0);
  return W > 0 ? W : 0;
}

Integer TCustomDBVertGridVx::RowLineAllowance() const {
  return FOptions.Contains(dgvhRowLines) ? GridLineWidth() : 0;
}

void TCustomDBVertGridVx::SetRowFilter(const TDBVertGridRowFilterVx& Value) {
  FRowFilter = Value;
  LayoutChanged();
}

bool TCustomDBVertGridVx::RowCategoriesActive() { return false; }

void TCustomDBVertGridVx::RowCategoriesStructureObsolete() {}

bool TCustomDBVertGridVx::EditorSearchShortCut(TShortCut) { return false; }

void TCustomDBVertGridVx::RowLabelFontChanged() {
  if (FOptions.Contains(dgvhLabelCol)) LayoutChanged();
}

void TCustomDBVertGridVx::SetFocusAsTabedRow(TTabedGridControlVx*) {
  if (CanFocus()) TCustomDBAxisGridVx::SetFocus();
}

TFont* TCustomDBVertGridVx::GetTitleFont() { return FLabelColParams->Font(); }

void TCustomDBVertGridVx::SetTitleFont(TFont* Value) { FLabelColParams->SetFont(Value); }

TColor TCustomDBVertGridVx::DefaultTitleColor() { return FLabelColParams->Color(); }

String TCustomDBVertGridVx::AxisColumnsStorePropertyName() { return "Rows"; }

TAxisBarDefValuesVx* TCustomDBVertGridVx::CreateAxisBarDefValues() { return new TFieldRowDefValuesVx(this); }

TGridAxisBarsVx* TCustomDBVertGridVx::CreateAxisBars() {
  return new TDBVertGridRowsVx(this, TFieldRowVx::StaticClass());
}

TAxisColCellParamsVx* TCustomDBVertGridVx::CreateColCellParamsVx() { return new TRowCellParamsVx(); }

TAxisGridDataLinkVx* TCustomDBVertGridVx::CreateDataLink() { return new TVertGridDataLinkVx(this); }

TGridLineColorsVx* TCustomDBVertGridVx::CreateGridLineColors() { return new TDBVertGridLineParamsVx(this); }

TInplaceEdit* TCustomDBVertGridVx::CreateEditor() { return new TDBVertGridInplaceEditVx(this); }

TGridHotTrackSpotVx* TCustomDBVertGridVx::CreateHotTrackSpot() { return new TDBVertGridHotTrackSpotVx(); }

TFieldRowVx* TCustomDBVertGridVx::DataCellRow(Integer ACol, Integer ARow) {
  if (ACol != FDataColOffset || ARow < 0 || ARow >= Rows()->Count()) return nullptr;
  return Rows()->Items(ARow);
}

void TCustomDBVertGridVx::UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) {
  PlaceBox->Clear();
  if (TFieldRowVx* R = DataCellRow(ACol, ARow)) UpdatePlaceBoxListForAxisDataCell(ACol, ARow, R, PlaceBox);
}

void TCustomDBVertGridVx::UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) {
  if (TFieldRowVx* R = DataCellRow(ACol, ARow))
    UpdateDataCellTextBoundsAtPos(ACol, ARow, R);
  else
    FMouseCellTextBounds.clear();
}

void TCustomDBVertGridVx::CMFontChanged(TMessage& Message) {
  BeginLayout();
  try {
    FDataColParams->RefreshDefaultFont();
    FLabelColParams->RefreshDefaultFont();
    TCustomDBAxisGridVx::CMFontChanged(Message);
  } catch (...) {
    EndLayout();
    throw;
  }
  EndLayout();
}

void TCustomDBVertGridVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomDBAxisGridVx::Notification(AComponent, Operation);
  if (Operation == opRemove && FLabelColParams && AComponent == FLabelColParams->Images())
    FLabelColParams->SetImages(nullptr);
}

void TCustomDBVertGridVx::LabelColImageListChange(TObject* Sender) {
  if (FLabelColParams && Sender == FLabelColParams->Images()) Invalidate();
}

}  // namespace vx
