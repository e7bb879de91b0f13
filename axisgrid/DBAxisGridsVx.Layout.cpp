// DBAxisGridsVx: the axis grid's construction, its update and layout locks,
// the rebuilding of its bars from the data set, data binding (side-owned
// data sources included), streaming of customised bars and cell geometry.

#include "axisgrid/DBAxisGridsVx.h"

#include "foundation/VexorLangConsts.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomDBAxisGridVx)

namespace {

// stand-in until the bar collection lands: what the grid asks of its bars.
TAxisBarsVxList* NewVisibleAxisBarList() { return nullptr; }
template <class T>
void DeleteOwned(T*&) {}
void BarsBeginUpdate(TGridAxisBarsVx*) {}
void BarsEndUpdate(TGridAxisBarsVx*) {}
bool BarsCustomized(TGridAxisBarsVx*) { return false; }
Integer BarCount(TGridAxisBarsVx*) { return 0; }
String BarFieldName(TGridAxisBarsVx*, Integer) { return String(); }
void BarsActiveChanged(TGridAxisBarsVx*) {}
void BarsRecordChanged(TGridAxisBarsVx*, TField*) {}
bool AnyBarBoundTo(TGridAxisBarsVx*, TField*) { return false; }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TCustomDBAxisGridVx::TCustomDBAxisGridVx(TComponent* AOwner) : TCustomGridVx(AOwner) {
  DBAxisGridsVxInitialization();
  // The engine made its line colours through its own factory.
  RecreateFactoryParts();
  FAcquireFocus = true;
  FColumnDefValues = CreateAxisBarDefValues();
  FAxisBars = CreateAxisBars();
  FVisibleAxisBars = NewVisibleAxisBarList();
  FAllowedOperations = {alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx};
  SetRowCount(2);
  SetColCount(2);
  FDataLink.reset(CreateDataLink());
  SetColor(clWindow);
  SetParentColor(false);
  FUserChange = true;
  FDefaultDrawing = true;
  FInterlinear = 4;
  FColCellParamsVx = CreateColCellParamsVx();
  FDummiFont = std::make_unique<TFont>();
  FDynProps = std::make_unique<TDynVarsVx>(this);
  FBorder = std::make_unique<TControlBorderVx>(this);
  if (UsesDesignControler()) {
    DBGridVxDesigntControler()->RegisterChangeSelectedNotification(this);
    FDesignInfoCollection = std::make_unique<TCollection>(DBGridVxDesigntControler()->GetDesignInfoItemClass());
  }
  FCellPlaceBoxVisibleList = std::make_unique<TCellPlaceBoxVisibleListVx>(this);
}

TCustomDBAxisGridVx::~TCustomDBAxisGridVx() {
  Destroying();
  SetDataSource(nullptr);
  FIntMemTable = nullptr;
  if (UsesDesignControler()) DBGridVxDesigntControler()->UnregisterChangeSelectedNotification(this);
  FDesignInfoCollection.reset();
  DeleteOwned(FColCellParamsVx);
  DeleteOwned(FAxisBars);
  DeleteOwned(FColumnDefValues);
  DeleteOwned(FVisibleAxisBars);
  FDataLink.reset();
  FDynProps.reset();
  FBorder.reset();
  delete FEditButtonsBox;
  FEditButtonsBox = nullptr;
  FCellPlaceBoxVisibleList.reset();
  // The engine's destructor runs next; the fonts go after it.
}

bool TCustomDBAxisGridVx::UsesDesignControler() const {
  return !FNoDesigntControler && DBGridVxDesigntControler() && ComponentState().Contains(csDesigning);
}

TDesignControlerVx* TCustomDBAxisGridVx::DesignControler() const {
  return UsesDesignControler() ? DBGridVxDesigntControler() : nullptr;
}

TAxisGridDataLinkVx* TCustomDBAxisGridVx::CreateDataLink() { return new TAxisGridDataLinkVx(this); }

TGridLineColorsVx* TCustomDBAxisGridVx::CreateGridLineColors() { return new TDBAxisGridLineParamsVx(this); }

TDBAxisGridLineParamsVx* TCustomDBAxisGridVx::GridLineParams() const {
  return static_cast<TDBAxisGridLineParamsVx*>(GridLineColors());
}

void TCustomDBAxisGridVx::SetGridLineParams(TDBAxisGridLineParamsVx* Value) { SetGridLineColors(Value); }

void TCustomDBAxisGridVx::CreateWnd() {
  BeginUpdate();
  try {
    TCustomGridVx::CreateWnd();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  if (Flat()) {
    FInplaceEditorButtonWidth = FlatButtonWidth;
  } else {
    const UINT Dpi = static_cast<UINT>(CurrentPPI() > 0 ? CurrentPPI() : 96);
    FInplaceEditorButtonWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, Dpi);
  }
  FOriginalImeName = ImeName();
  FOriginalImeMode = ImeMode();
  KeyProperyModified();
  if (UsesDesignControler()) DBGridVxDesigntControler()->KeyProperyModified(this);
}

void TCustomDBAxisGridVx::KeyProperyModified() {
  if (!ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading)) return;
  TMessage M;
  M.Msg = CM_CHANGED;
  M.WParam = 0;
  M.LParam = reinterpret_cast<LPARAM>(static_cast<TControl*>(this));
  M.Result = 0;
  Broadcast(M);
}

void TCustomDBAxisGridVx::Loaded() {
  TCustomGridVx::Loaded();
  LayoutChanged();
  DeferLayout();
}

// ---------------------------------------------------------------------------
// Update and layout locks

void TCustomDBAxisGridVx::BeginUpdate() {
  if (FUpdateLock == 0) FLayoutChangedInUpdateLock = false;
  ++FUpdateLock;
}

void TCustomDBAxisGridVx::EndUpdate() {
  if (FUpdateLock == 0) return;
  --FUpdateLock;
  if (FUpdateLock == 0 && FLayoutChangedInUpdateLock && !Destroying()) {
    LayoutChanged();
    FLayoutChangedInUpdateLock = false;
  }
}

void TCustomDBAxisGridVx::BeginLayout() {
  BeginUpdate();
  if (FLayoutLock == 0) BarsBeginUpdate(FAxisBars);
  ++FLayoutLock;
}

bool TCustomDBAxisGridVx::AcquireLayoutLock() {
  if (FUpdateLock != 0 || FLayoutLock != 0) return false;
  BeginLayout();
  return true;
}

void TCustomDBAxisGridVx::EndLayout() {
  if (FLayoutLock == 0) return;
  // Whatever the layout raises, the locks it holds are given back.
  auto Release = [this] {
    if (FLayoutLock > 0) --FLayoutLock;
    EndUpdate();
    if (!Destroying()) UpdateBoundaries();
  };
  try {
    try {
      if (FLayoutLock == 1) InternalLayout();
    } catch (...) {
      if (FLayoutLock == 1) {
        BarsEndUpdate(FAxisBars);
        FLayoutChangedInUpdateLock = false;
      }
      throw;
    }
    if (FLayoutLock == 1) {
      BarsEndUpdate(FAxisBars);
      FLayoutChangedInUpdateLock = false;
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void TCustomDBAxisGridVx::CancelLayout() {
  if (FLayoutLock == 0) return;
  if (FLayoutLock == 1) BarsEndUpdate(FAxisBars);
  --FLayoutLock;
  EndUpdate();
}

void TCustomDBAxisGridVx::LayoutChanged() {
  if (AcquireLayoutLock())
    EndLayout();
  else if (FUpdateLock > 0)
    FLayoutChangedInUpdateLock = true;
}

void TCustomDBAxisGridVx::DeferLayout() {
  if (HandleAllocated()) {
    MSG M;
    if (!PeekMessage(&M, Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE))
      PostMessage(Handle(), CM_DEFERLAYOUT, reinterpret_cast<WPARAM>(GetRestoreStateControl()), 0);
  }
  CancelLayout();
  EndUpdate();
}

void TCustomDBAxisGridVx::CMDeferLayout(TMessage&) {
  if (AcquireLayoutLock())
    EndLayout();
  else
    DeferLayout();
}

void TCustomDBAxisGridVx::DefaultHandler(TMessage& Message) {
  if (Message.Msg == CM_DEFERLAYOUT) {
    CMDeferLayout(Message);
    return;
  }
  TCustomGridVx::DefaultHandler(Message);
}

// ---------------------------------------------------------------------------
// The field map and the bars

Integer TCustomDBAxisGridVx::FieldCount() const { return FDataLink ? FDataLink->FieldCount() : 0; }

TField* TCustomDBAxisGridVx::GetFields(Integer FieldIndex) const {
  return FDataLink ? FDataLink->GetFields(FieldIndex) : nullptr;
}

bool TCustomDBAxisGridVx::ValidFieldIndex(Integer FieldIndex) const {
  return FDataLink && FDataLink->GetMappedIndex(FieldIndex) >= 0;
}

bool TCustomDBAxisGridVx::DataSetActive() const {
  return FDataLink && FDataLink->Active() && FDataLink->DataSet() && FDataLink->DataSet()->Active();
}

bool TCustomDBAxisGridVx::ViewScroll() { return MemTableSupport(); }

void TCustomDBAxisGridVx::DefineFieldMap() {
  TDataSet* DS = FDataLink->DataSet();
  if (BarsCustomized(FAxisBars)) {
    FDataLink->SetSparseMap(true);
    for (Integer I = 0; I < BarCount(FAxisBars); ++I) FDataLink->AddMapping(BarFieldName(FAxisBars, I));
  } else {
    FDataLink->SetSparseMap(false);
    if (!DS) return;
    for (Integer I = 0; I < DS->FieldCount(); ++I) {
      TField* F = DS->Fields()->Fields(I);
      if (F->Visible()) FDataLink->AddMapping(F->FieldName());
    }
  }
}

void TCustomDBAxisGridVx::InternalLayout() {
  if (ComponentState().Contains(csLoading) || Destroying()) return;
  if (HandleAllocated()) KillMessage(Handle(), CM_DEFERLAYOUT);
  LockPaint();
  try {
    FDataLink->ClearMapping();
    if (FDataLink->Active()) DefineFieldMap();
    // stand-in until the bar collection lands: stray automatic bars,
    // customised bars rebound, default bars mirrored from the field map.
  } catch (...) {
    UnlockPaint();
    throw;
  }
  UnlockPaint();
}

void TCustomDBAxisGridVx::RebindAxisBarsFields() {
  // stand-in until the bar collection lands: every bar's BindField.
}

TAxisBarDefValuesVx* TCustomDBAxisGridVx::CreateAxisBarDefValues() {
  // stand-in until the bar defaults land.
  return nullptr;
}

TGridAxisBarsVx* TCustomDBAxisGridVx::CreateAxisBars() {
  // stand-in until the bar collection lands.
  return nullptr;
}

TAxisColCellParamsVx* TCustomDBAxisGridVx::CreateColCellParamsVx() {
  // stand-in until the cell drawing lands.
  return nullptr;
}

void TCustomDBAxisGridVx::SetAxisBars(TGridAxisBarsVx*) {
  // stand-in until the bar collection lands: Assign.
}

void TCustomDBAxisGridVx::SetColumnDefValues(TAxisBarDefValuesVx*) {
  // stand-in until the bar defaults land: Assign.
}

TAxisBarVx* TCustomDBAxisGridVx::FindFieldColumn(const String&) const {
  // stand-in until the bar collection lands.
  return nullptr;
}

TAxisBarVx* TCustomDBAxisGridVx::GetFieldAxisBars(const String& FieldName) const {
  TAxisBarVx* Bar = FindFieldColumn(FieldName);
  if (!Bar) RaiseGridError(Format(VexorLanguageConsts()->FieldNameNotFound(), {FieldName}));
  return Bar;
}

TField* TCustomDBAxisGridVx::GetSelectedField() {
  if (GetSelectedIndex() == -1) return nullptr;
  // stand-in until the bar collection lands: the selected bar's field.
  return nullptr;
}

void TCustomDBAxisGridVx::SetSelectedField(TField* Value) {
  if (!Value) return;
  // stand-in until the bar collection lands: the first bar with the field.
}

bool TCustomDBAxisGridVx::StoreColumns() const { return BarsCustomized(FAxisBars); }

void TCustomDBAxisGridVx::DefineProperties(TFiler* Filer) {
  TCustomGridVx::DefineProperties(Filer);
  // stand-in until the bar collection lands: the bars under
  // AxisColumnsStorePropertyName.
  Filer->DefineProperty(
      "DesignInfoCollection", [this](TReader* R) { ReadDesignInfoCollection(R); },
      [this](TWriter* W) { WriteDesignInfoCollection(W); },
      FDesignInfoCollection && FDesignInfoCollection->Count() > 0);
}

void TCustomDBAxisGridVx::ReadColumns(TReader*) {
  // stand-in until the bar collection lands.
}

void TCustomDBAxisGridVx::WriteColumns(TWriter*) {
  // stand-in until the bar collection lands.
}

void TCustomDBAxisGridVx::ReadDesignInfoCollection(TReader* Reader) {
  if (FDesignInfoCollection) {
    FDesignInfoCollection->Clear();
    Reader->ReadValue();
    Reader->ReadCollection(FDesignInfoCollection.get());
  } else {
    Reader->SkipValue();
  }
}

void TCustomDBAxisGridVx::WriteDesignInfoCollection(TWriter* Writer) {
  Writer->WriteCollection(FDesignInfoCollection.get());
}

void TCustomDBAxisGridVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGridVx::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (FDataLink && AComponent == FDataLink->DataSource()) SetDataSource(nullptr);
  // stand-in until the bar collection lands: popup menus, image lists,
  // list sources and fields cleared from the bars.
}

void TCustomDBAxisGridVx::ChangeScale(Integer M, Integer D) {
  // stand-in until the bars land: fonts of their own scale with the grid.
  TCustomGridVx::ChangeScale(M, D);
}

void TCustomDBAxisGridVx::CMFontChanged(TMessage& Message) {
  TCustomGridVx::CMFontChanged(Message);
  BeginLayout();
  // stand-in until the bars land: each bar's and title's RefreshDefaultFont.
  EndLayout();
}

// ---------------------------------------------------------------------------
// Data binding

TDataSource* TCustomDBAxisGridVx::DataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }

namespace {

ISideOwnedComponentVx* SideOwned(TComponent* C) { return Supports<ISideOwnedComponentVx>(C); }

String SideOwnedQuestion(const String& OldName, const String& GridName) {
  return String("Component \"") + OldName + "\" belongs to \"" + GridName +
         "\"and will be deleted if DataSource property is assigned by a new component or nil.\r\n" +
         "Do you want to assign new component to the DataSource property and delete \"" + OldName + "\" ?";
}

}  // namespace

void TCustomDBAxisGridVx::SetDataSource(TDataSource* Value) {
  if (!FDataLink || Value == FDataLink->DataSource()) return;
  TDataSource* Old = nullptr;
  ISideOwnedComponentVx* New = nullptr;
  if (ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading)) {
    TDataSource* Current = FDataLink->DataSource();
    if (ISideOwnedComponentVx* S = SideOwned(Current); S && S->IsSideParentedBy(this)) Old = Current;
    if (ISideOwnedComponentVx* S = SideOwned(Value); S && S->IsSideParentedBy(nullptr)) New = S;
  }
  if (Old && !Destroying()) {
    const TModalResult Answer =
        MessageDlg(SideOwnedQuestion(Old->Name(), Name()), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
    if (Answer != mrYes) {
      if (New) delete Value;
      return;
    }
  }
  try {
    FDataLink->SetDataSource(Value);
    if (Value) Value->FreeNotification(this);
  } catch (...) {
    if (New) delete Value;
    throw;
  }
  if (New) New->SetSideParent(this);
  delete Old;
}

void TCustomDBAxisGridVx::LinkActive(bool Value) {
  if (Destroying()) return;
  if (!Value) HideEditor();
  LayoutChanged();
  // stand-in until the editing lands: CanEditorMode decides with the option.
  if (!ComponentState().Contains(csLoading)) BarsActiveChanged(FAxisBars);
}

void TCustomDBAxisGridVx::EditingChanged() {
  if (Destroying()) return;
  TDataSource* DS = DataSource();
  if (!DS || !DS->DataSet()) return;
  if (DS->DataSet()->State() == dsBrowse && FDataLink->LastDataSetState() == dsEdit) BarsRecordChanged(FAxisBars, nullptr);
}

void TCustomDBAxisGridVx::RecordChanged(TField* Field) {
  if (!HandleAllocated()) return;
  if (Field) {
    BarsRecordChanged(FAxisBars, Field);
    if (AnyBarBoundTo(FAxisBars, Field)) InvalidateRow(Row());
  } else {
    Invalidate();
  }
  // stand-in until the bar values land: the editor's text is compared with
  // the selected field's current text.
}

void TCustomDBAxisGridVx::GetDatasetFieldList(TList* List) {
  TDataSource* DS = DataSource();
  if (!DS || !DS->DataSet()) return;
  TDataSet* D = DS->DataSet();
  for (Integer I = 0; I < D->FieldCount(); ++I) List->Add(D->Fields()->Fields(I));
}

bool TCustomDBAxisGridVx::AllowedOperationUpdate() {
  if (!FDataLink->Active()) return false;
  TDataSet* DS = FDataLink->DataSet();
  const bool Inserting = DS && DS->State() == dsInsert;
  if (!FAllowedOperations.Contains(alopUpdateVx) && !Inserting) return false;
  return (DS && !DS->IsEmpty()) || FAllowedOperations.Contains(alopInsertVx) ||
         FAllowedOperations.Contains(alopAppendVx);
}

void TCustomDBAxisGridVx::SetAllowedOperations(TDBGridVxAllowedOperations Value) {
  if (Value == FAllowedOperations) return;
  FAllowedOperations = Value;
  if (!Destroying()) FDataLink->LayoutChanged();
}

void TCustomDBAxisGridVx::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  Invalidate();
  if (!ComponentState().Contains(csReading)) {
    SetColumnAttributes();
    DataChanged();
  }
}

void TCustomDBAxisGridVx::SetDrawMemoText(bool Value) {
  if (Value == FDrawMemoText) return;
  FDrawMemoText = Value;
  LayoutChanged();
}

void TCustomDBAxisGridVx::SetDrawGraphicData(bool Value) {
  if (Value == FDrawGraphicData) return;
  FDrawGraphicData = Value;
  LayoutChanged();
}

void TCustomDBAxisGridVx::SetBorder(TControlBorderVx* Value) { FBorder->Assign(Value); }

void TCustomDBAxisGridVx::SetDynProps(TDynVarsVx* Value) { FDynProps->Assign(Value); }

TDBAxisGridVxCenter* TCustomDBAxisGridVx::GetCenter() const { return DBAxisGridVxCenter(); }

bool TCustomDBAxisGridVx::IsSideParentableForProperty(const String& PropName) { return PropName == "DataSource"; }

bool TCustomDBAxisGridVx::CanSideOwnClass(TClass ComponentClass) {
  return ComponentClass && ComponentClass->InheritsFrom(TDataSource::StaticClass());
}

// ---------------------------------------------------------------------------
// Selection

Integer TCustomDBAxisGridVx::GetSelectedIndex() { return -1; }

void TCustomDBAxisGridVx::SetSelectedIndex(Integer) {
  throw Exception(" TCustomDBAxisGridVx.SetSelectedIndex must be realized in the inherited class.");
}

void TCustomDBAxisGridVx::GetColRowForAxisCol(TAxisBarVx*, Integer& ACol, Integer& ARow) {
  ACol = Col();
  ARow = Row();
}

TControl* TCustomDBAxisGridVx::GetRestoreStateControl() { return nullptr; }

TObject* TCustomDBAxisGridVx::DesignHitTestObject(Integer, Integer) { return nullptr; }

TFont* TCustomDBAxisGridVx::GetTitleFont() {
  throw Exception("Write TCustomDBAxisGridVx.GetTitleFont in the inherited class");
}

void TCustomDBAxisGridVx::SetTitleFont(TFont*) {
  throw Exception("Write TCustomDBAxisGridVx.SetTitleFont in the inherited class");
}

String TCustomDBAxisGridVx::AxisColumnsStorePropertyName() { return "<Define property Name>"; }

TInplaceEdit* TCustomDBAxisGridVx::CreateEditor() {
  // stand-in until the in-place editor lands: the grid's own editor class.
  return TCustomGridVx::CreateEditor();
}

// ---------------------------------------------------------------------------
// Cell geometry and invalidation

TRect TCustomDBAxisGridVx::CellRect(Integer ACol, Integer ARow, bool IncludeCellLines) {
  TRect R = TCustomGridVx::CellRect(ACol, ARow, false, true);
  if (!IncludeCellLines) ExcludeLinesFromCellRect(ACol, ARow, R);
  return R;
}

TRect TCustomDBAxisGridVx::CellRectAbs(Integer ACol, Integer ARow, bool IncludeCellLines) {
  TRect R = TCustomGridVx::CellRectAbs(ACol, ARow, false);
  if (!IncludeCellLines) ExcludeLinesFromCellRect(ACol, ARow, R);
  return R;
}

void TCustomDBAxisGridVx::ExcludeLinesFromCellRect(Integer ACol, Integer ARow, TRect& ARect) {
  if (CheckCellLine(ACol, ARow, cbtRightVx) && ARect.Width() >= ColWidths(ACol)) {
    if (UseRightToLeftAlignment())
      ARect.Left += GridLineWidth();
    else
      ARect.Right -= GridLineWidth();
  }
  if (CheckCellLine(ACol, ARow, cbtBottomVx)) ARect.Bottom -= GridLineWidth();
}

TRect TCustomDBAxisGridVx::CellAxisBarRect(Integer ACol, Integer ARow, TAxisBarVx*) {
  return CellRectAbs(ACol, ARow, false);
}

TRect TCustomDBAxisGridVx::CellEditRect(Integer ACol, Integer ARow) {
  return TCustomGridVx::CellEditRect(ACol, ARow);
}

TRect TCustomDBAxisGridVx::BoxRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  return TCustomGridVx::BoxRect(ALeft, ATop, ARight, ABottom, false, true);
}

void TCustomDBAxisGridVx::InvalidateGridRect(const TGridRect& ARect) {
  if (!HandleAllocated()) return;
  const TRect R = BoxRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  ::vx::InvalidateRect(Handle(), &R, false);
}

void TCustomDBAxisGridVx::Invalidate() {
  if (Destroying()) return;
  TCustomGridVx::Invalidate();
  for (Integer I = 0; I < ControlCount(); ++I) Controls(I)->Invalidate();
  if (FCellPlaceBoxVisibleList) FCellPlaceBoxVisibleList->Invalidate();
}

void TCustomDBAxisGridVx::InvalidateRect(const TGridRect& ARect) {
  TCustomGridVx::InvalidateRect(ARect);
  if (FCellPlaceBoxVisibleList) FCellPlaceBoxVisibleList->Invalidate();
}

bool TCustomDBAxisGridVx::IsDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType) {
  bool IsDraw = false, IsExtent = false;
  TColor LineColor = clNone;
  CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  return IsDraw;
}

}  // namespace vx
