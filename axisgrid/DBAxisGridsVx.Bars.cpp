// The axis bar: construction, field binding, assigned values, defaults,
// restoring defaults and copying.

#include <algorithm>
#include <cmath>

#include "axisgrid/AxisBarsVxInternal.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/win/Gdi.h"

namespace vx {

using namespace axisbars;

// Keeps a bar's settings in two layers: a value assigned on the bar, marked in FAssignedValues, or
// else a default taken from the field, the grid or the grid's default values. Getters choose the
// layer when called, so unassigned settings follow later changes of their source. Setters mark the
// value and report through Changed to the collection. The field is bound by name, and GetField
// repeats the search when it was not found earlier. RestoreDefaults clears the marks, Assign
// rebuilds a bar from another, and the published table uses the same marks to decide what is
// saved.
VX_IMPLEMENT_CLASS(TAxisBarVx)

namespace {

// Null for a null collection or one of another class; a bar in such a collection works without a
// grid.
TGridAxisBarsVx* BarsOf(TCollection* Collection) { return dynamic_cast<TGridAxisBarsVx*>(Collection); }

// Numbers and dates keep the alignment a right-to-left bar would flip.
bool OkToChangeFieldAlignment(TField* Field, TAlignment Alignment) {
  if (!Field) return Alignment != taCenter;
  switch (Field->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftDate:
    case ftTime: case ftDateTime: case ftAutoInc: case ftTimeStamp: case ftFMTBcd: case ftLargeint:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Builds the helper objects the other methods use without a null test. Factory calls from here
// reach this class's own versions even when a descendant overrides them, which is why
// RecreateFactoryParts exists.
TAxisBarVx::TAxisBarVx(TCollection* Collection) : TCollectionItem(Collection) {
  TGridAxisBarsVx* Bars = BarsOf(Collection);
  FGrid = Bars ? Bars->Grid() : nullptr;
  if (FGrid) FCheckModifyColCellParamsVx = GridCreateColCellParams(FGrid);
  auto Build = [this] {
    FDynProps = std::make_unique<TDynVarsVx>(this);
    FFont = std::make_unique<TFont>();
    // The grid's font is copied before the change handler is attached. In the other order the copy
    // would run FontChanged and mark the font as assigned, and the bar would stop following the
    // grid.
    if (FGrid) FFont->Assign(FGrid->Font());
    FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
    FTitle.reset(CreateTitle());
    FButtonStyle = cbsAuto;
    MakeButtons();
    FDropDownSpecRow = std::make_unique<TAxisBarSpecRowVx>(this);
    FDropDownSpecRow->SetOnChanged([this](TObject* Sender) { SpecRowChanged(Sender); });
    FDropDownBox = std::make_unique<TColumnDropDownBoxVx>(this);
    FMRUList = std::make_unique<TMRUListVx>(this);
    // The list calls back when it wants its automatic items, and MRUListFillAutogenItems supplies
    // them from the field's data set.
    FMRUList->SetOnFillAutogenItems(
        [this](TMRUListVx* Sender, TStrings* Items) { MRUListFillAutogenItems(Sender, Items); });
    FImageChangeLink = std::make_unique<TChangeLink>();
    FImageChangeLink->SetOnChange([this](TObject* Sender) { ImageListChange(Sender); });
    FLookupParams.reset(CreateLookupData());
  };
  // The construction is wrapped in the grid's layout only when the collection is not inside an
  // update of its own.
  if (Bars && FGrid && Bars->GetUpdateCount() == 0)
    WithGridLayout(FGrid, Build);
  else
    Build();
}

// Replaces the main button and both button collections, freeing the old ones, so settings made on
// them are lost. The change handlers must be attached again each time, or changes to the new
// objects would no longer reach Changed.
void TAxisBarVx::MakeButtons() {
  auto OnButtonChanged = [this](TObject* Sender) { EditButtonChanged(Sender); };
  FreeAndNil(FEditButton);
  FEditButton = CreateFirstEditButton();
  FEditButton->SetOnChanged(OnButtonChanged);
  if (TDropDownFormCallParamsVx* Params = FEditButton->DropDownFormParams())
    Params->SetOnChanged([this](TObject* Sender) { DropDownFormParamsChanged(Sender); });
  FreeAndNil(FEditButtons);
  FEditButtons = CreateEditButtons();
  FEditButtons->SetOnChanged(OnButtonChanged);
  FreeAndNil(FCellButtons);
  FCellButtons = CreateCellButtons();
  FCellButtons->SetOnChanged(OnButtonChanged);
}

// For the constructor of a descendant: by then its overrides are in effect, so the title, the
// buttons and the lookup data are made again with its own factories. It should run before settings
// are made on those parts, because they start afresh.
void TAxisBarVx::RecreateFactoryParts() {
  FTitle.reset(CreateTitle());
  MakeButtons();
  FLookupParams.reset(CreateLookupData());
}

TAxisBarVx::~TAxisBarVx() {
  // Leave the collection first, so the grid forgets the bar while it is whole.
  SetCollection(nullptr);
  FreeAndNil(FCheckModifyColCellParamsVx);
  FDynProps.reset();
  FDropDownSpecRow.reset();
  FTitle.reset();
  FFont.reset();
  FPickList.reset();
  FKeyList.reset();
  FreeAndNil(FEditButton);
  FreeAndNil(FEditButtons);
  FreeAndNil(FCellButtons);
  FreeAndNil(FDataListBox);
  FDropDownBox.reset();
  FreeAndNil(FDTListSource);
  FMRUList.reset();
  // The image list refers to the link, so the link is taken out of it before it is destroyed.
  if (FImageList && FImageChangeLink) FImageList->UnRegisterChanges(FImageChangeLink.get());
  FImageChangeLink.reset();
  FLookupParams.reset();
  FreeAndNil(FSystemPopupMenu);
  FreeAndNil(FSearchFilterFields);
}

HRESULT TAxisBarVx::QueryInterface(const TGUID& IID, void** Obj) {
  return TNoRefCountInterface::QueryInterface(IID, Obj);
}

// --- factories -----------------------------------------------------------

TAxisBarTitleVx* TAxisBarVx::CreateTitle() { return new TAxisBarTitleVx(this); }

TAxisBarMainEditButtonVx* TAxisBarVx::CreateFirstEditButton() { return new TAxisBarMainEditButtonVx(this); }

TAxisBarEditButtonVx* TAxisBarVx::CreateEditButton() {
  return new TAxisBarEditButtonVx(static_cast<TWinControl*>(nullptr));
}

TAxisBarEditButtonsVx* TAxisBarVx::CreateEditButtons() {
  return new TAxisBarEditButtonsVx(this, TAxisBarVisibleEditButtonVx::StaticClass());
}

TCellButtonsVx* TAxisBarVx::CreateCellButtons() { return new TCellButtonsVx(this, TCellButtonVx::StaticClass()); }

TDBLookupDataVx* TAxisBarVx::CreateLookupData() { return new TDBLookupDataVx(this); }

// --- grid and collection -------------------------------------------------

TComponent* TAxisBarVx::GetGrid() { return FGrid; }

TDataSource* TAxisBarVx::GetGridDataSource() { return FGrid ? GridDataSource(FGrid) : nullptr; }

TAxisBarDefValuesVx* TAxisBarVx::ColumnDefValues() const { return FGrid ? GridBarDefValues(FGrid) : nullptr; }

// FGrid follows the collection, so leaving it, as the destructor does first, leaves FGrid null.
// Methods that may run afterwards have to test it.
void TAxisBarVx::SetCollection(TCollection* Value) {
  inherited::SetCollection(Value);
  TGridAxisBarsVx* Bars = BarsOf(Collection());
  FGrid = Bars ? Bars->Grid() : nullptr;
}

void TAxisBarVx::SetIndex(Integer Value) {
  TGridAxisBarsVx* Bars = BarsOf(Collection());
  // While the bars mirror the fields, moving a bar also moves its field to the place of the field
  // now shown at the target position. Without this the data set's order and the bars' order would
  // part.
  if (Bars && Bars->IndexSeenPassthrough() && FGrid && GridLinkActive(FGrid)) {
    TField* Target = GridMappedField(FGrid, Value);
    TField* Own = GetField();
    if (Target && Own) Own->SetIndex(Target->Index());
  }
  const Integer Cur = Index();
  // Sent before the move, while the old index still holds, and only for a real move to an existing
  // position.
  if (Bars && Cur >= 0 && Cur != Value && Value >= 0 && Value < Bars->Count())
    Bars->BarsNotify(this, gabnIndexChangingVx);
  inherited::SetIndex(Value);
}

String TAxisBarVx::GetDisplayName() const {
  return FFieldName.empty() ? inherited::GetDisplayName() : FFieldName;
}

// Built from the current position: the bar at index 2 for field "City" is "Column_2_City". The
// name changes when the bar moves, so it is no lasting key.
String TAxisBarVx::GetName() const { return "Column_" + std::to_string(Index()) + "_" + FFieldName; }

// --- field binding -------------------------------------------------------

void TAxisBarVx::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  FFieldName = Value;
  BindField();
}

// Looks the field up by name and passes the result on, null included. While the grid is loading
// nothing is searched and SetField gets null; GetField can find the field later.
void TAxisBarVx::BindField() {
  TField* Found = nullptr;
  TDataSet* DataSet = FGrid ? GridDataSet(FGrid) : nullptr;
  if (DataSet && !GridLoading(FGrid) && !FFieldName.empty()) Found = DataSet->FindField(FFieldName);
  SetField(Found);
}

// The central place where a binding changes. It takes the name from the field, refreshes the
// lookup state, and in pass-through mode starts the bar afresh.
void TAxisBarVx::SetField(TField* Value) {
  if (Value == FField) return;
  FField = Value;
  if (Value) {
    FFieldName = Value->FieldName();
    FLookupParams->UpdateLookupState();
  } else if (FFieldName.empty()) {
    FLookupParams->UpdateLookupState();
  }
  // A bar that mirrors the fields holds no settings of its own, so a new field drops the old name
  // and the assigned values.
  if (SeenPassthrough()) {
    if (!Value) FFieldName.clear();
    RestoreDefaults();
  }
  if (Value && FGrid && GridDesigning(FGrid)) SetUpDesignListSource(Value);
  Changed(false);
}

// Finds a field that could not be found when the name was set. It stores the result directly
// instead of calling SetField, so that merely reading a property neither resets the bar nor
// reports a change.
TField* TAxisBarVx::GetField() {
  if (!FField && !FFieldName.empty() && FGrid) {
    TDataSet* DataSet = GridDataSet(FGrid);
    // A closed data set is searched only when its fields are permanent; fields made by default
    // exist only while it is open.
    if (DataSet && (DataSet->Active() || !DataSet->DefaultFields())) {
      if (TField* Found = DataSet->FindField(FFieldName)) {
        FField = Found;
        // The name is taken back from the field, so its spelling follows the data set.
        FFieldName = Found->FieldName();
        FLookupParams->UpdateLookupState();
      }
    }
    if (FField && GridDesigning(FGrid)) SetUpDesignListSource(FField);
  }
  return FField;
}

void TAxisBarVx::SetUpDesignListSource(TField* AField) {
  // At design time the box shows the lookup field's own list.
  TPopupDataGridBoxVx* Box = GetDataListBox();
  if (!Box) return;
  // Made on first use and kept for later fields; the bar owns it and frees it in the destructor.
  if (!FDTListSource) FDTListSource = new TDataSource(nullptr);
  FDTListSource->SetDataSet(AField->LookupDataSet());
  Box->SetListSource(FDTListSource);
  Box->SetKeyFieldName(AField->LookupKeyFields());
  Box->SetListFieldName(LookupDisplayFields());
}

// A bar that is not stored stands for a field directly. Alignment and ReadOnly are then written to
// the field instead of the bar.
bool TAxisBarVx::SeenPassthrough() { return !FStored; }

// --- assigned values -----------------------------------------------------

template <class T>
void TAxisBarVx::SetAssigned(TAxisBarVxValue Member, T& Field, T Value, bool NotifyChange) {
  // An equal value is skipped only when it was assigned before. Assigning the current default for
  // the first time still marks it, so the bar keeps that value when the default changes later.
  if (FAssignedValues.Contains(Member) && Value == Field) return;
  Field = Value;
  FAssignedValues.Include(Member);
  if (NotifyChange) Changed(false);
}

// Pattern for the getters below: the mark decides, not the stored member, which may hold an old
// value after the mark is gone.
TAlignment TAxisBarVx::Alignment() {
  return FAssignedValues.Contains(cvAlignment) ? FAlignment : DefaultAlignment();
}

void TAxisBarVx::SetAlignment(TAlignment Value) {
  if (SeenPassthrough()) {
    // GetField in the condition also fills FField, so the member can be used directly here.
    // Without an open link the value is dropped.
    if (FGrid && GridLinkActive(FGrid) && GetField()) FField->SetAlignment(Value);
    return;
  }
  SetAssigned(cvAlignment, FAlignment, Value, true);
}

// True freezes the alignment the field gives now; false gives up the bar's value and follows the
// field again. A call that changes nothing reports nothing.
void TAxisBarVx::SetAlignmentStored(bool Value) {
  if (Value && !FAssignedValues.Contains(cvAlignment)) {
    FAssignedValues.Include(cvAlignment);
    FAlignment = DefaultAlignment();
    Changed(false);
  } else if (!Value && FAssignedValues.Contains(cvAlignment)) {
    FAssignedValues.Exclude(cvAlignment);
    Changed(false);
  }
}

bool TAxisBarVx::AlwaysShowEditButton() {
  return FAssignedValues.Contains(cvAlwaysShowEditButton) ? FAlwaysShowEditButton : DefaultAlwaysShowEditButton();
}
void TAxisBarVx::SetAlwaysShowEditButton(bool Value) {
  SetAssigned(cvAlwaysShowEditButton, FAlwaysShowEditButton, Value, true);
}

bool TAxisBarVx::AutoDropDown() {
  return FAssignedValues.Contains(cvAutoDropDown) ? FAutoDropDown : DefaultAutoDropDown();
}
// Here and for the other settings passed with false, the new value is stored without telling the
// grid.
void TAxisBarVx::SetAutoDropDown(bool Value) { SetAssigned(cvAutoDropDown, FAutoDropDown, Value, false); }

TBiDiMode TAxisBarVx::BiDiMode() {
  // Without a grid there is nothing to inherit from, so the member counts even when it is not
  // marked.
  return FAssignedValues.Contains(cvBiDiMode) || !FGrid ? FBiDiMode : FGrid->BiDiMode();
}
void TAxisBarVx::SetBiDiMode(TBiDiMode Value) { SetAssigned(cvBiDiMode, FBiDiMode, Value, true); }

bool TAxisBarVx::Checkboxes() {
  return FAssignedValues.Contains(cvCheckboxes) ? FCheckboxes : DefaultCheckboxes();
}
void TAxisBarVx::SetCheckboxes(bool Value) { SetAssigned(cvCheckboxes, FCheckboxes, Value, true); }

TColor TAxisBarVx::Color() { return FAssignedValues.Contains(cvColor) ? FColor : DefaultColor(); }
void TAxisBarVx::SetColor(TColor Value) { SetAssigned(cvColor, FColor, Value, true); }

bool TAxisBarVx::DblClickNextVal() {
  return FAssignedValues.Contains(cvDblClickNextVal) ? FDblClickNextVal : DefaultDblClickNextVal();
}
void TAxisBarVx::SetDblClickNextVal(bool Value) { SetAssigned(cvDblClickNextVal, FDblClickNextVal, Value, false); }

bool TAxisBarVx::DropDownShowTitles() {
  return FAssignedValues.Contains(cvDropDownShowTitles) ? FDropDownShowTitles : DefaultDropDownShowTitles();
}
void TAxisBarVx::SetDropDownShowTitles(bool Value) {
  SetAssigned(cvDropDownShowTitles, FDropDownShowTitles, Value, false);
}

bool TAxisBarVx::DropDownSizing() {
  return FAssignedValues.Contains(cvDropDownSizing) ? FDropDownSizing : DefaultDropDownSizing();
}
void TAxisBarVx::SetDropDownSizing(bool Value) { SetAssigned(cvDropDownSizing, FDropDownSizing, Value, false); }

bool TAxisBarVx::EndEllipsis() {
  return FAssignedValues.Contains(cvEndEllipsis) ? FEndEllipsis : DefaultEndEllipsis();
}
void TAxisBarVx::SetEndEllipsis(bool Value) { SetAssigned(cvEndEllipsis, FEndEllipsis, Value, true); }

bool TAxisBarVx::HighlightRequired() {
  return FAssignedValues.Contains(cvHighlightRequired) ? FHighlightRequired : DefaultHighlightRequired();
}
void TAxisBarVx::SetHighlightRequired(bool Value) {
  SetAssigned(cvHighlightRequired, FHighlightRequired, Value, true);
}

TTextLayout TAxisBarVx::Layout() { return FAssignedValues.Contains(cvLayout) ? FLayout : DefaultLayout(); }
void TAxisBarVx::SetLayout(TTextLayout Value) { SetAssigned(cvLayout, FLayout, Value, true); }

bool TAxisBarVx::ReadOnly() { return FAssignedValues.Contains(cvReadOnly) ? FReadonly : DefaultReadOnly(); }
void TAxisBarVx::SetReadOnly(bool Value) {
  if (SeenPassthrough()) {
    if (FGrid && GridLinkActive(FGrid) && GetField()) FField->SetReadOnly(Value);
    return;
  }
  SetAssigned(cvReadOnly, FReadonly, Value, true);
}

bool TAxisBarVx::ToolTips() { return FAssignedValues.Contains(cvToolTips) ? FToolTips : DefaultToolTips(); }
void TAxisBarVx::SetToolTips(bool Value) { SetAssigned(cvToolTips, FToolTips, Value, false); }

TImeMode TAxisBarVx::ImeMode() { return FAssignedValues.Contains(cvImeMode) ? FImeMode : DefaultImeMode(); }
void TAxisBarVx::SetImeMode(TImeMode Value) {
  // A value equal to the default is not marked, unless the bar already has one of its own. The bar
  // then goes on following the grid, unlike with SetAssigned. ImeName and LookupDisplayFields work
  // the same way.
  if (FAssignedValues.Contains(cvImeMode) || Value != DefaultImeMode()) {
    FImeMode = Value;
    FAssignedValues.Include(cvImeMode);
  }
  Changed(false);
}

TImeName TAxisBarVx::ImeName() { return FAssignedValues.Contains(cvImeName) ? FImeName : DefaultImeName(); }
void TAxisBarVx::SetImeName(const TImeName& Value) {
  if (FAssignedValues.Contains(cvImeName) || Value != DefaultImeName()) {
    FImeName = Value;
    FAssignedValues.Include(cvImeName);
  }
  Changed(false);
}

String TAxisBarVx::LookupDisplayFields() {
  return FAssignedValues.Contains(cvLookupDisplayFields) ? FLookupDisplayFields : DefaultLookupDisplayFields();
}
void TAxisBarVx::SetLookupDisplayFields(const String& Value) {
  if (FAssignedValues.Contains(cvLookupDisplayFields) || Value != DefaultLookupDisplayFields()) {
    FLookupDisplayFields = Value;
    FAssignedValues.Include(cvLookupDisplayFields);
  }
  // The list box is told even when the value equals the default and was not marked. Asking for the
  // box creates it if that has not happened yet.
  if (TPopupDataGridBoxVx* Box = GetDataListBox()) Box->SetListFieldName(Value);
  Changed(false);
}

bool TAxisBarVx::TextEditing() {
  return FAssignedValues.Contains(cvTextEditing) ? FTextEditing : DefaultTextEditing();
}
void TAxisBarVx::SetTextEditing(bool Value) {
  // During loading the value is marked even if it equals the default. The default comes from the
  // bar type, which can still change as lists and images are read, so the comparison would be
  // premature.
  if (FAssignedValues.Contains(cvTextEditing) || Value != DefaultTextEditing() || (FGrid && GridLoading(FGrid))) {
    FTextEditing = Value;
    FAssignedValues.Include(cvTextEditing);
  }
  Changed(false);
}

bool TAxisBarVx::WordWrap() { return FAssignedValues.Contains(cvWordWrap) ? FWordWrap : DefaultWordWrap(); }
void TAxisBarVx::SetWordWrap(bool Value) {
  // The value in effect is read before the mark is set, so a change is reported only if the bar
  // really behaves differently, though the mark is set in either case.
  const bool Old = WordWrap();
  FWordWrap = Value;
  FAssignedValues.Include(cvWordWrap);
  if (Old != Value) Changed(false);
}

// This setting keeps its mark in a flag of its own rather than in FAssignedValues, so
// RestoreDefaults does not clear it.
bool TAxisBarVx::LimitTextToListValues() {
  return FLimitTextToListValuesStored ? FLimitTextToListValues : DefaultLimitTextToListValues();
}
void TAxisBarVx::SetLimitTextToListValues(bool Value) {
  if (!FLimitTextToListValuesStored || Value != FLimitTextToListValues) {
    // The flag must be set first: switching it overwrites the member with the default, and in the
    // other order the new value would be lost.
    SetLimitTextToListValuesStored(true);
    FLimitTextToListValues = Value;
  }
}
void TAxisBarVx::SetLimitTextToListValuesStored(bool Value) {
  if (Value == FLimitTextToListValuesStored) return;
  FLimitTextToListValuesStored = Value;
  FLimitTextToListValues = DefaultLimitTextToListValues();
}

// --- font ----------------------------------------------------------------

TFont* TAxisBarVx::Font() {
  // An unmarked font is brought up to date when it is read. The copy is made only if the font
  // handles differ, and quietly, so that FontChanged does not mark it. Without a grid the default
  // is FFont itself and there is nothing to copy.
  if (!FAssignedValues.Contains(cvFont)) {
    TFont* Def = DefaultFont();
    if (Def != FFont.get() && Def->Handle() != FFont->Handle()) AssignFontQuietly(FFont.get(), Def);
  }
  return FFont.get();
}

void TAxisBarVx::SetFont(TFont* Value) {
  FFont->Assign(Value);
  // Assign tells nothing when the font was equal already.
  FAssignedValues.Include(cvFont);
  Changed(false);
}

// Runs when someone changes the font object in place, for example its size, so such a change
// counts as an assignment. The title may depend on this font and is told before the change is
// reported.
void TAxisBarVx::FontChanged(TObject*) {
  FAssignedValues.Include(cvFont);
  FTitle->RefreshDefaultFont();
  Changed(false);
}

// For a change of the grid's font: a bar with a font of its own keeps it.
void TAxisBarVx::RefreshDefaultFont() {
  if (!FAssignedValues.Contains(cvFont)) AssignFontQuietly(FFont.get(), DefaultFont());
}

// --- defaults ------------------------------------------------------------

TAlignment TAxisBarVx::DefaultAlignment() {
  // Goes through GetField, so asking for the alignment may bind the field at that moment.
  TField* F = GetField();
  return F ? F->Alignment() : taLeftJustify;
}

TColor TAxisBarVx::DefaultColor() { return FGrid ? FGrid->Color() : clWindow; }

TFont* TAxisBarVx::DefaultFont() { return FGrid ? FGrid->Font() : FFont.get(); }

// Uses FField as it stands, so asking for this default does not start a field search. Either the
// grid or the field is enough to make the bar read-only.
bool TAxisBarVx::DefaultReadOnly() {
  return (FGrid && GridReadOnly(FGrid)) || (FField && FField->ReadOnly());
}

// Without a grid the member is its own default, so the setter compares a new value with the one
// already there.
TImeMode TAxisBarVx::DefaultImeMode() { return FGrid ? FGrid->ImeMode() : FImeMode; }
TImeName TAxisBarVx::DefaultImeName() { return FGrid ? FGrid->ImeName() : FImeName; }

bool TAxisBarVx::DefaultWordWrap() {
  if (!FGrid) return false;
  TField* F = GetField();
  // Fixed-width text is not wrapped.
  return F && IsTextFieldType(F->DataType()) && F->DataType() != ftFixedChar && F->DataType() != ftFixedWideChar;
}

// Being the default, this also puts a Boolean field first in GetBarType, where check boxes are
// tested before anything else. Setting Checkboxes to false gives such a field ordinary text back.
bool TAxisBarVx::DefaultCheckboxes() {
  TField* F = GetField();
  return F && F->DataType() == ftBoolean;
}

String TAxisBarVx::DefaultLookupDisplayFields() { return FLookupParams->LookupDisplayFieldName(); }

// Like the similar defaults below, it reads the grid's shared default values on each call, and
// answers false when the bar has no grid.
bool TAxisBarVx::DefaultAlwaysShowEditButton() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D && D->AlwaysShowEditButton();
}
bool TAxisBarVx::DefaultEndEllipsis() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D && D->EndEllipsis();
}
bool TAxisBarVx::DefaultAutoDropDown() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D && D->AutoDropDown();
}
bool TAxisBarVx::DefaultDblClickNextVal() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D && D->DblClickNextVal();
}
bool TAxisBarVx::DefaultToolTips() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D && D->ToolTips();
}
bool TAxisBarVx::DefaultDropDownSizing() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D && D->DropDownSizing();
}
bool TAxisBarVx::DefaultDropDownShowTitles() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D && D->DropDownShowTitles();
}
TTextLayout TAxisBarVx::DefaultLayout() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  // Without shared default values the text sits at the top.
  return D ? D->Layout() : tlTop;
}
bool TAxisBarVx::DefaultHighlightRequired() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D && D->HighlightRequired();
}

// Images, check boxes and pictures have no text to edit. Since the type is worked out on each
// call, adding an image list can turn text editing off unless it was assigned.
bool TAxisBarVx::DefaultTextEditing() {
  const TAxisBarVxType T = GetBarType();
  return T != ctKeyImageList && T != ctCheckboxes && T != ctGraphicData;
}

// Lookups and key lists accept only listed texts, because another text has no key to store. An
// OnNotInList handler lifts this, since it can deal with such a text.
bool TAxisBarVx::DefaultLimitTextToListValues() {
  const TAxisBarVxType T = GetBarType();
  return (T == ctLookupField || T == ctKeyPickList) && !FOnNotInList;
}

TEditButtonDrawBackTimeVx TAxisBarVx::DefaultEditButtonDrawBackTime() {
  TAxisBarDefValuesVx* D = ColumnDefValues();
  return D ? D->EditButtonDrawBackTime() : edbtAlwaysVx;
}

// --- stored rules --------------------------------------------------------

bool TAxisBarVx::IsColorStored() { return FAssignedValues.Contains(cvColor) && FColor != DefaultColor(); }
// Like its neighbours that compare, it saves an assigned value only while it differs from the
// default of that moment. The value stays assigned in memory, but is not written, and after
// loading the bar follows the default.
bool TAxisBarVx::IsReadOnlyStored() {
  return FAssignedValues.Contains(cvReadOnly) && FReadonly != DefaultReadOnly();
}
bool TAxisBarVx::IsImeModeStored() { return FAssignedValues.Contains(cvImeMode) && FImeMode != DefaultImeMode(); }
bool TAxisBarVx::IsImeNameStored() { return FAssignedValues.Contains(cvImeName) && FImeName != DefaultImeName(); }
bool TAxisBarVx::IsAlwaysShowEditButtonStored() {
  return FAssignedValues.Contains(cvAlwaysShowEditButton) && FAlwaysShowEditButton != DefaultAlwaysShowEditButton();
}
bool TAxisBarVx::IsEndEllipsisStored() {
  return FAssignedValues.Contains(cvEndEllipsis) && FEndEllipsis != DefaultEndEllipsis();
}
bool TAxisBarVx::IsAutoDropDownStored() {
  return FAssignedValues.Contains(cvAutoDropDown) && FAutoDropDown != DefaultAutoDropDown();
}
bool TAxisBarVx::IsDblClickNextValStored() {
  return FAssignedValues.Contains(cvDblClickNextVal) && FDblClickNextVal != DefaultDblClickNextVal();
}
bool TAxisBarVx::IsToolTipsStored() { return FAssignedValues.Contains(cvToolTips) && FToolTips != DefaultToolTips(); }
bool TAxisBarVx::IsDropDownSizingStored() {
  return FAssignedValues.Contains(cvDropDownSizing) && FDropDownSizing != DefaultDropDownSizing();
}
bool TAxisBarVx::IsDropDownShowTitlesStored() {
  return FAssignedValues.Contains(cvDropDownShowTitles) && FDropDownShowTitles != DefaultDropDownShowTitles();
}
bool TAxisBarVx::IsLayoutStored() { return FAssignedValues.Contains(cvLayout) && FLayout != DefaultLayout(); }
bool TAxisBarVx::IsHighlightRequiredStored() {
  return FAssignedValues.Contains(cvHighlightRequired) && FHighlightRequired != DefaultHighlightRequired();
}
bool TAxisBarVx::IsTextEditingStored() {
  return FAssignedValues.Contains(cvTextEditing) && FTextEditing != DefaultTextEditing();
}
bool TAxisBarVx::IsLookupDisplayFieldsStored() {
  return FAssignedValues.Contains(cvLookupDisplayFields) && FLookupDisplayFields != DefaultLookupDisplayFields();
}
// These rules look at the mark alone, so an assigned value is saved even when it equals the
// default.
bool TAxisBarVx::IsAlignmentStored() const { return FAssignedValues.Contains(cvAlignment); }
bool TAxisBarVx::IsFontStored() const { return FAssignedValues.Contains(cvFont); }
bool TAxisBarVx::IsWordWrapStored() const { return FAssignedValues.Contains(cvWordWrap); }
bool TAxisBarVx::IsCheckboxesStored() const { return FAssignedValues.Contains(cvCheckboxes); }
bool TAxisBarVx::IsBiDiModeStored() const { return FAssignedValues.Contains(cvBiDiMode); }
// Compared with a fixed 1.0, since the increment has no inherited default.
bool TAxisBarVx::IsIncrementStored() const { return FIncrement != 1.0; }
bool TAxisBarVx::IsLimitTextToListValuesStored() const { return FLimitTextToListValuesStored; }

// --- other setters -------------------------------------------------------

void TAxisBarVx::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // Showing or hiding a bar shifts its neighbours, so the change is reported for all items and not
  // just for this one.
  Changed(true);
}

void TAxisBarVx::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  Changed(false);
}

void TAxisBarVx::SetEditMask(const String& Value) {
  if (Value == FEditMask) return;
  FEditMask = Value;
  Changed(false);
}

void TAxisBarVx::SetShowImageAndText(bool Value) {
  if (Value == FShowImageAndText) return;
  FShowImageAndText = Value;
  Changed(false);
}

// The type is unsigned, so only the upper end needs a limit.
void TAxisBarVx::SetDropDownRows(Cardinal Value) { FDropDownRows = std::min<Cardinal>(Value, MaxGridDropDownRowsVx); }

void TAxisBarVx::SetDropDownWidth(Integer Value) {
  // Brought into range before the comparison, so two different values beyond the same limit count
  // as equal and the second reports nothing.
  Value = GridDropDownWidthInRangeVx(Value);
  if (Value == FDropDownWidth) return;
  FDropDownWidth = Value;
  Changed(false);
}

// Made on first access, so the result is not null. Code that must know whether a list exists at
// all, like Assign, looks at the member instead.
TStrings* TAxisBarVx::KeyList() {
  if (!FKeyList) {
    auto L = std::make_unique<TStringList>();
    // The stored keys "a" and "A" are different values, so IndexOf must not take one for the
    // other.
    L->SetCaseSensitive(true);
    FKeyList = std::move(L);
  }
  return FKeyList.get();
}

// The lines are copied and the caller keeps its list. Null removes the bar's list altogether, and
// references to the old one become invalid.
void TAxisBarVx::SetKeyList(TStrings* Value) {
  if (!Value) {
    FKeyList.reset();
    return;
  }
  KeyList()->Assign(Value);
  if (FGrid) FGrid->Invalidate();
}

TStrings* TAxisBarVx::PickList() {
  if (!FPickList) FPickList = std::make_unique<TStringList>();
  return FPickList.get();
}

// Copies the lines, or drops the list on null; the pointer from an earlier PickList call does not
// survive null.
void TAxisBarVx::SetPickList(TStrings* Value) {
  if (!Value) {
    FPickList.reset();
    return;
  }
  PickList()->Assign(Value);
}

void TAxisBarVx::SetNotInKeyListIndex(Integer Value) {
  if (Value == FNotInKeyListIndex) return;
  FNotInKeyListIndex = Value;
  if (FGrid) FGrid->Invalidate();
}

void TAxisBarVx::SetImageList(TCustomImageList* Value) {
  // Taken out of the old list first, or it would go on calling back after the bar has turned to
  // another one. Setting the same list again removes and adds the link once.
  if (FImageList) FImageList->UnRegisterChanges(FImageChangeLink.get());
  FImageList = Value;
  if (FImageList) {
    FImageList->RegisterChanges(FImageChangeLink.get());
    // The grid receives the notice of the list's destruction, because a collection item cannot.
    if (FGrid) FImageList->FreeNotification(FGrid);
  }
  if (FGrid) FGrid->Invalidate();
}

void TAxisBarVx::ImageListChange(TObject* Sender) {
  // Only the list now in use causes a repaint.
  if (Sender == FImageList && FGrid) FGrid->Invalidate();
}

void TAxisBarVx::SetPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  FPopupMenu = Value;
  if (Value && FGrid) Value->FreeNotification(FGrid);
}

// This setter and those for the other helper objects copy the contents into the bar's own object.
// The pointers stay the same, and the caller keeps what it passed in.
void TAxisBarVx::SetTitle(TAxisBarTitleVx* Value) { FTitle->Assign(Value); }
void TAxisBarVx::SetEditButton(TAxisBarMainEditButtonVx* Value) { FEditButton->Assign(Value); }
void TAxisBarVx::SetEditButtons(TAxisBarEditButtonsVx* Value) { FEditButtons->Assign(Value); }
void TAxisBarVx::SetCellButtons(TCellButtonsVx* Value) { FCellButtons->Assign(Value); }

// Style, form parameters and click events belong to the main button; the bar only passes them
// through. MakeButtons replaces that button, so values set earlier go with the old one.
TCellButtonStyleVx TAxisBarVx::ButtonStyle() { return FEditButton->AxisBarButtonStyle(); }
void TAxisBarVx::SetButtonStyle(TCellButtonStyleVx Value) { FEditButton->SetAxisBarButtonStyle(Value); }

TDropDownFormCallParamsVx* TAxisBarVx::DropDownFormParams() { return FEditButton->DropDownFormParams(); }
void TAxisBarVx::SetDropDownFormParams(TDropDownFormCallParamsVx* Value) { FEditButton->SetDropDownFormParams(Value); }

TButtonClickEventVx TAxisBarVx::OnEditButtonClick() const { return FEditButton->OnClick(); }
void TAxisBarVx::SetOnEditButtonClick(const TButtonClickEventVx& Value) { FEditButton->SetOnClick(Value); }
TButtonDownEventVx TAxisBarVx::OnEditButtonDown() const { return FEditButton->OnDown(); }
void TAxisBarVx::SetOnEditButtonDown(const TButtonDownEventVx& Value) { FEditButton->SetOnDown(Value); }
void TAxisBarVx::SetDropDownBox(TColumnDropDownBoxVx* Value) { FDropDownBox->Assign(Value); }
void TAxisBarVx::SetDropDownSpecRow(TSpecRowVx* Value) { FDropDownSpecRow->Assign(Value); }
void TAxisBarVx::SetMRUList(TMRUListVx* Value) { FMRUList->Assign(Value); }
void TAxisBarVx::SetDynProps(TDynVarsVx* Value) { FDynProps->Assign(Value); }
void TAxisBarVx::SetLookupParams(TDBLookupDataVx* Value) { FLookupParams->Assign(Value); }

// --- change notification -------------------------------------------------

void TAxisBarVx::Changed(bool AllItems) { TCollectionItem::Changed(AllItems); }

void TAxisBarVx::EditButtonChanged(TObject*) { Changed(false); }

void TAxisBarVx::SpecRowChanged(TObject*) {
  Changed(false);
  // Looks at the member instead of calling GetDataListBox, so a change of the special row does not
  // create a box that nobody has opened.
  if (auto* Box = dynamic_cast<TPopupDataGridBoxVx*>(FDataListBox)) Box->SetSpecRow(FDropDownSpecRow.get());
}

void TAxisBarVx::DropDownFormParamsChanged(TObject*) {
  if (FGrid) FGrid->Invalidate();
}

// Passes the news to the grid together with the bar it concerns; a bar outside a grid has nobody
// to tell.
void TAxisBarVx::LookupStateChanged() {
  if (FGrid) GridLookupStateChanged(FGrid, this);
}

void TAxisBarVx::RecordChanged(TField*) {}

// --- restoring defaults and copying --------------------------------------

void TAxisBarVx::RestoreDefaults() {
  // Read before the marks are cleared, because it decides how far the change is reported below.
  const bool HadFont = FAssignedValues.Contains(cvFont);
  FTitle->RestoreDefaults();
  FAssignedValues.Clear();
  // Must follow the clearing of the marks: while the font is marked, RefreshDefaultFont does
  // nothing and the old font would stay.
  RefreshDefaultFont();
  FPickList.reset();
  SetButtonStyle(cbsAuto);
  // Giving up a font of the bar's own is reported for all items; without one only this bar is
  // reported.
  Changed(HadFont);
  FKeyList.reset();
}

// Copies another bar. The target is first put back to its defaults, so that values the source does
// not assign do not survive from before. A source of another class goes to the inherited method.
void TAxisBarVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TAxisBarVx*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  TCollection* Owner = Collection();
  if (Owner) Owner->BeginUpdate();
  // Closes the update even if a setter throws, so the collection is not left locked.
  TScopeGuard End([&] {
    if (Owner) Owner->EndUpdate();
  });
  // The settings tested against this set are copied only if the source assigned them, so the copy
  // goes on following its own grid and field for the rest.
  const TAxisBarVxValues V = Src->AssignedValues();
  RestoreDefaults();
  // The name comes before the values, because binding a field in pass-through mode calls
  // RestoreDefaults and would wipe out anything copied earlier.
  SetFieldName(Src->FieldName());
  if (V.Contains(cvColor)) SetColor(Src->Color());
  if (V.Contains(cvFont)) SetFont(Src->Font());
  if (V.Contains(cvImeMode)) SetImeMode(Src->ImeMode());
  if (V.Contains(cvImeName)) SetImeName(Src->ImeName());
  if (V.Contains(cvAlignment)) SetAlignment(Src->Alignment());
  if (V.Contains(cvReadOnly)) SetReadOnly(Src->ReadOnly());
  SetCaseInsensitiveTextSearch(Src->CaseInsensitiveTextSearch());
  // Asked after the field is bound, since binding refreshes the lookup state. If the field brings
  // its own lookup, that one stays.
  if (!FLookupParams->LookupInDataField()) SetLookupParams(Src->LookupParams());
  if (Src->LimitTextToListValuesStored()) SetLimitTextToListValues(Src->LimitTextToListValues());
  SetTitle(Src->Title());
  SetDropDownRows(Src->DropDownRows());
  SetButtonStyle(Src->ButtonStyle());
  // Reads the member rather than PickList(), which would create an empty list in the source. Null
  // drops the list here as well.
  SetPickList(Src->FPickList ? Src->FPickList.get() : nullptr);
  SetPopupMenu(Src->PopupMenu());
  // Settings copied without a test of V take the value in effect in the source and become assigned
  // here, so a default of the source's grid travels with the copy.
  SetEndEllipsis(Src->EndEllipsis());
  SetDropDownWidth(Src->DropDownWidth());
  if (V.Contains(cvLookupDisplayFields)) SetLookupDisplayFields(Src->LookupDisplayFields());
  SetAutoDropDown(Src->AutoDropDown());
  SetAlwaysShowEditButton(Src->AlwaysShowEditButton());
  SetWordWrap(Src->WordWrap());
  SetKeyList(Src->FKeyList ? Src->FKeyList.get() : nullptr);
  if (V.Contains(cvCheckboxes)) SetCheckboxes(Src->Checkboxes());
  SetIncrement(Src->Increment());
  SetToolTips(Src->ToolTips());
  SetTag(Src->Tag());
  SetVisible(Src->Visible());
  SetImageList(Src->ImageList());
  SetNotInKeyListIndex(Src->NotInKeyListIndex());
  SetDblClickNextVal(Src->DblClickNextVal());
  SetDropDownSizing(Src->DropDownSizing());
  SetDropDownShowTitles(Src->DropDownShowTitles());
  SetOnNotInList(Src->OnNotInList());
  SetOnUpdateData(Src->OnUpdateData());
  SetOnEditButtonClick(Src->OnEditButtonClick());
  SetOnEditButtonDown(Src->OnEditButtonDown());
  SetEditButtons(Src->EditButtons());
  SetDropDownBox(Src->DropDownBox());
  SetMRUList(Src->MRUList());
  SetDisplayFormat(Src->DisplayFormat());
  SetEditMask(Src->EditMask());
  SetShowImageAndText(Src->ShowImageAndText());
  SetLayout(Src->Layout());
}

// --- bidirectional text --------------------------------------------------

bool TAxisBarVx::UseRightToLeftReading() { return SysLocale().MiddleEast && BiDiMode() != bdLeftToRight; }

// Alignment is mirrored only in the full right-to-left mode and on a Middle East system. A bar
// with a numeric or date field keeps its alignment; a bar without a field is mirrored.
bool TAxisBarVx::UseRightToLeftAlignment() {
  if (!SysLocale().MiddleEast || BiDiMode() != bdRightToLeft) return false;
  TField* F = GetField();
  return !F || OkToChangeFieldAlignment(F, Alignment());
}

// Wider than the alignment rule: in bdRightToLeftNoAlign the text reads from the right and the
// scroll bar moves, but the alignment stays as it is.
bool TAxisBarVx::UseRightToLeftScrollBar() {
  const TBiDiMode M = BiDiMode();
  return SysLocale().MiddleEast && (M == bdRightToLeft || M == bdRightToLeftNoAlign);
}

UINT TAxisBarVx::DrawTextBiDiModeFlagsReadingOnly() { return UseRightToLeftReading() ? DT_RTLREADING : 0; }

// --- simple answers of the base bar --------------------------------------

TRect TAxisBarVx::AxisBarRect(const TRect& R) { return R; }
Integer TAxisBarVx::CalcRowHeight() { return 0; }
// The height comes from the grid; without one it is 0, which callers must not take for a usable
// height.
Integer TAxisBarVx::DefaultCellHeight() { return FGrid ? FGrid->DefaultRowHeight() : 0; }
Integer TAxisBarVx::GetCellHeight(Integer Row) { return FGrid ? FGrid->RowHeights(Row) : 0; }
Integer TAxisBarVx::GetDataCellHorzOffset() { return 3; }

// There is no general answer here, so a descendant whose text area is asked for has to override
// this method.
void TAxisBarVx::SetTextArea(TRect&) {
  throw Exception(" TAxisBarVx.SetTextArea must be realized in the inherited class.");
}

}  // namespace vx

// The bar properties that both grids' bar classes store, with their stored
// rules, are registered once here; the column and row classes add their own
// (the title under its own name, widths, footers).
VX_PUBLISHED(vx::TAxisBarVx) {
  using T = vx::TAxisBarVx;
  // Wraps a non-const rule so that it can be called with a plain object; the const rules go to
  // Stored directly. Rules that work out a default are non-const, because that may bind the field.
  // The object must be a bar, since the result of the cast is used without a test.
  auto By = [](bool (T::*Pred)()) {
    return [Pred](vx::TObject* O) { return (dynamic_cast<T*>(O)->*Pred)(); };
  };
  // NoDefault means that no fixed value can be left out when saving: the default depends on the
  // field or the grid, so the stored rule decides alone.
  Prop("Alignment", &T::Alignment, &T::SetAlignment).NoDefault().Stored(&T::IsAlignmentStored);
  Prop("AlwaysShowEditButton", &T::AlwaysShowEditButton, &T::SetAlwaysShowEditButton)
      .NoDefault()
      .StoredFn(By(&T::IsAlwaysShowEditButtonStored));
  Prop("AutoDropDown", &T::AutoDropDown, &T::SetAutoDropDown).NoDefault().StoredFn(By(&T::IsAutoDropDownStored));
  Prop("BiDiMode", &T::BiDiMode, &T::SetBiDiMode).NoDefault().Stored(&T::IsBiDiModeStored);
  // A Default only says which value is not written. It has to agree with what a new bar starts
  // with, as RestoreDefaults does here with cbsAuto, or a skipped value would load as something
  // else.
  Prop("ButtonStyle", &T::ButtonStyle, &T::SetButtonStyle).Default(vx::cbsAuto);
  Prop("CaseInsensitiveTextSearch", &T::CaseInsensitiveTextSearch, &T::SetCaseInsensitiveTextSearch).Default(true);
  Prop("CellDataIsLink", &T::CellDataIsLink, &T::SetCellDataIsLink).Default(false);
  Prop("Checkboxes", &T::Checkboxes, &T::SetCheckboxes).NoDefault().Stored(&T::IsCheckboxesStored);
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).NoDefault().StoredFn(By(&T::IsColorStored));
  Prop("DblClickNextVal", &T::DblClickNextVal, &T::SetDblClickNextVal)
      .NoDefault()
      .StoredFn(By(&T::IsDblClickNextValStored));
  Prop("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat);
  Prop("DropDownBox", &T::DropDownBox, &T::SetDropDownBox);
  Prop("DropDownFormParams", &T::DropDownFormParams, &T::SetDropDownFormParams);
  // The upper limit is the one SetDropDownRows enforces, so a saved number that passes the check
  // is not cut down afterwards.
  Prop("DropDownRows", &T::DropDownRows, &T::SetDropDownRows).Default(7).ReadRange(0, vx::MaxGridDropDownRowsVx);
  Prop("DropDownShowTitles", &T::DropDownShowTitles, &T::SetDropDownShowTitles)
      .NoDefault()
      .StoredFn(By(&T::IsDropDownShowTitlesStored));
  Prop("DropDownSizing", &T::DropDownSizing, &T::SetDropDownSizing)
      .NoDefault()
      .StoredFn(By(&T::IsDropDownSizingStored));
  Prop("DropDownSpecRow", &T::DropDownSpecRow, &T::SetDropDownSpecRow);
  Prop("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth).Default(0).ReadRange(-1, vx::MaxGridExtentVx);
  Prop("DynProps", &T::DynProps, &T::SetDynProps);
  Prop("EditButton", &T::EditButton, &T::SetEditButton);
  Prop("EditButtons", &T::EditButtons, &T::SetEditButtons);
  Prop("EditMask", &T::EditMask, &T::SetEditMask);
  Prop("EndEllipsis", &T::EndEllipsis, &T::SetEndEllipsis).NoDefault().StoredFn(By(&T::IsEndEllipsisStored));
  Prop("FieldName", &T::FieldName, &T::SetFieldName);
  // Reading the font also brings an unassigned one up to date, while the rule looks only at the
  // mark, so a font taken from the grid is not saved.
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  Prop("HighlightRequired", &T::HighlightRequired, &T::SetHighlightRequired)
      .NoDefault()
      .StoredFn(By(&T::IsHighlightRequiredStored));
  Prop("ImageList", &T::ImageList, &T::SetImageList);
  Prop("ImeMode", &T::ImeMode, &T::SetImeMode).NoDefault().StoredFn(By(&T::IsImeModeStored));
  Prop("ImeName", &T::ImeName, &T::SetImeName).StoredFn(By(&T::IsImeNameStored));
  Prop("Increment", &T::Increment, &T::SetIncrement).Stored(&T::IsIncrementStored);
  Prop("KeyList", &T::KeyList, &T::SetKeyList);
  Prop("Layout", &T::Layout, &T::SetLayout).NoDefault().StoredFn(By(&T::IsLayoutStored));
  Prop("LimitTextToListValues", &T::LimitTextToListValues, &T::SetLimitTextToListValues)
      .NoDefault()
      .Stored(&T::IsLimitTextToListValuesStored);
  Prop("LookupDisplayFields", &T::LookupDisplayFields, &T::SetLookupDisplayFields)
      .StoredFn(By(&T::IsLookupDisplayFieldsStored));
  Prop("LookupParams", &T::LookupParams, &T::SetLookupParams);
  Prop("MRUList", &T::MRUList, &T::SetMRUList);
  // With -1, an unlisted key shows blank text and no image, because -1 lies outside both lists.
  Prop("NotInKeyListIndex", &T::NotInKeyListIndex, &T::SetNotInKeyListIndex).Default(-1);
  Prop("PickList", &T::PickList, &T::SetPickList);
  Prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
  Prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).NoDefault().StoredFn(By(&T::IsReadOnlyStored));
  Prop("ShowImageAndText", &T::ShowImageAndText, &T::SetShowImageAndText).Default(false);
  Prop("Tag", &T::Tag, &T::SetTag).Default(0);
  Prop("TextEditing", &T::TextEditing, &T::SetTextEditing).NoDefault().StoredFn(By(&T::IsTextEditingStored));
  Prop("ToolTips", &T::ToolTips, &T::SetToolTips).NoDefault().StoredFn(By(&T::IsToolTipsStored));
  Prop("Visible", &T::Visible, &T::SetVisible).Default(true);
  Prop("WordWrap", &T::WordWrap, &T::SetWordWrap).NoDefault().Stored(&T::IsWordWrapStored);
  Event("OnEditButtonClick", &T::OnEditButtonClick, &T::SetOnEditButtonClick);
  Event("OnEditButtonDown", &T::OnEditButtonDown, &T::SetOnEditButtonDown);
  Event("OnNotInList", &T::OnNotInList, &T::SetOnNotInList);
  Event("OnUpdateData", &T::OnUpdateData, &T::SetOnUpdateData);
  Event("OnCloseDropDownForm", &T::OnCloseDropDownForm, &T::SetOnCloseDropDownForm);
  Event("OnCellDataLinkClick", &T::OnCellDataLinkClick, &T::SetOnCellDataLinkClick);
  Event("OnDropDownBoxCheckButton", &T::OnDropDownBoxCheckButton, &T::SetOnDropDownBoxCheckButton);
  Event("OnDropDownBoxDrawColumnCell", &T::OnDropDownBoxDrawColumnCell, &T::SetOnDropDownBoxDrawColumnCell);
  Event("OnDropDownBoxGetCellParams", &T::OnDropDownBoxGetCellParams, &T::SetOnDropDownBoxGetCellParams);
  Event("OnDropDownBoxSortMarkingChanged", &T::OnDropDownBoxSortMarkingChanged,
        &T::SetOnDropDownBoxSortMarkingChanged);
  Event("OnDropDownBoxTitleBtnClick", &T::OnDropDownBoxTitleBtnClick, &T::SetOnDropDownBoxTitleBtnClick);
}
