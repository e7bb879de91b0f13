// The pivot data source: its fields and choices, the consumers it tells,
// the source table (a copy of the data set) and the base table (keys and
// raw measures of every record), and the frame of every build.

#include <cstring>

#include "foundation/VexorLangConsts.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "pivot/PivotGridsVxInternal.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(EPivotDataSourceVx)
VX_IMPLEMENT_CLASS(TPivotDataSourceVx)

const char* const PivotAggrValueTypes[12] = {"Sum",     "Count", "Avarge", "Max",    "Min", "Count Distinct",
                                             "Product", "StDev", "StDevp", "Var",    "Varp", "Custom"};

namespace {

// The data field of a base or working table for a source-table field: the
// class and type of that field; an auto-increment number becomes a plain
// integer, since the copy numbers nothing itself.
TMTDataFieldVx* BuildKeyDataField(TMTDataStructVx* Struct, TField* Field, TNumericDataFieldTypesVx AutoIncKind) {
  TMTDataFieldVx* DF = Struct->BuildDataFieldForField(Field);
  if (auto* N = dynamic_cast<TMTNumericDataFieldVx*>(DF); N && N->NumericDataType() == fdtAutoIncVx)
    N->SetNumericDataType(AutoIncKind);
  return DF;
}

// Whether two data fields have the same class, type and the properties
// that the base table's fields copy from the source table.
bool SameDataField(TMTDataFieldVx* A, TMTDataFieldVx* B) {
  if (A->ClassType() != B->ClassType() || A->GetFieldName() != B->GetFieldName() ||
      A->GetDataType() != B->GetDataType() || A->GetSize() != B->GetSize() ||
      A->GetDisplayLabel() != B->GetDisplayLabel() || A->GetRequired() != B->GetRequired() ||
      A->GetAlignment() != B->GetAlignment() || A->GetDisplayWidth() != B->GetDisplayWidth() ||
      A->GetEditMask() != B->GetEditMask() || A->GetVisible() != B->GetVisible() ||
      A->GetDefaultExpression() != B->GetDefaultExpression() || A->GetAutoIncrement() != B->GetAutoIncrement() ||
      A->Calculated() != B->Calculated())
    return false;
  if (auto* NA = dynamic_cast<TMTNumericDataFieldVx*>(A)) {
    auto* NB = static_cast<TMTNumericDataFieldVx*>(B);
    return NA->DisplayFormat() == NB->DisplayFormat() && NA->EditFormat() == NB->EditFormat() &&
           NA->Precision() == NB->Precision() && NA->IsCurrency() == NB->IsCurrency();
  }
  if (auto* DA = dynamic_cast<TMTDateTimeDataFieldVx*>(A))
    return DA->DisplayFormat() == static_cast<TMTDateTimeDataFieldVx*>(B)->DisplayFormat();
  return true;
}

bool SameDataStructure(TMTDataStructVx* A, TMTDataStructVx* B) {
  if (A->Count() != B->Count()) return false;
  for (Integer I = 0; I < A->Count(); ++I)
    if (!SameDataField(A->DataFields(I), B->DataFields(I))) return false;
  return true;
}

// Whether Stored already holds Value as writing it would leave it: the same
// type and the same bits, or the same text.
bool SameStoredValue(const Variant& Stored, const Variant& Value) {
  const TVarType T = Value.VType();
  if (Stored.VType() != T) return false;
  if (T <= varNull) return true;
  if (T == varDouble || T == varDate) {
    const Double A = Stored.AsDouble(), B = Value.AsDouble();
    return std::memcmp(&A, &B, sizeof A) == 0;
  }
  // Unsigned 64-bit values do not all fit the signed reading.
  if (VarTypeIsOrdinal(T) && T != varUInt64) return Stored.AsInt64() == Value.AsInt64();
  const String* A = Value.StringData();
  const String* B = Stored.StringData();
  return A && B && (A == B || *A == *B);
}

TMTNumericDataFieldVx* BuildIntegerDataField(TMTDataStructVx* Struct, const String& Name) {
  auto* DF = Struct->CreateField<TMTNumericDataFieldVx>();
  DF->SetNumericDataType(fdtIntegerVx);
  DF->SetFieldName(Name);
  return DF;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TPivotDataSourceVx::TPivotDataSourceVx(TComponent* AOwner) : TComponent(AOwner) {
  FDefaultDateTimeSliceLevels = TDateTimeSliceLevelsVx{dtslYearVx, dtslMonthVx, dtslDayVx};
  FPivotFields = std::make_unique<TPivotFieldsVx>(this);
  FNotificationConsumers = std::make_unique<TInterfaceList>();
  auto StructureChanged = [this](TObject* Sender) { PivotStructureChanged(Sender); };
  FColumnFields = std::make_unique<TStringList>();
  FColumnFields->SetOnChange(StructureChanged);
  FRowFields = std::make_unique<TStringList>();
  FRowFields->SetOnChange(StructureChanged);
  FActualColFlds = std::make_unique<TStringList>();
  FActualRowFlds = std::make_unique<TStringList>();
  FValueFieldsInfo = std::make_unique<TValueFieldsCollectionVx>();
  FValueFieldsInfo->SetPivotDataSource(this);
  FValueFieldsInfo->SetOnChangeNotification(
      [this](TCollection* Sender, TCollectionItem*, TCollectionNotification) { PivotStructureChanged(Sender); });
  FActualValueFields = std::make_unique<TValueFieldsCollectionVx>();
  FActualValueFields->SetPivotDataSource(this);
  FSourceTable = std::make_unique<TPivotMemTableVx>(nullptr);
  auto BaseTable = std::make_unique<TPivotMemTableVx>(nullptr);
  BaseTable->SetOnCallBackProgress([this](TObject* Sender) { CallBackProgress(Sender); });
  FBaseTable = std::move(BaseTable);
  FFullBaseTable = std::make_unique<TPivotMemTableVx>(nullptr);
  FFullBaseTable->SetExternalMemData(FBaseTable.get());
  FColsTable = std::make_unique<TPivotMemTableVx>(nullptr);
  FRowsTable = std::make_unique<TPivotMemTableVx>(nullptr);
  FResultAggrTable = std::make_unique<TPivotMemTableVx>(nullptr);
  FTransResultAggrTable = std::make_unique<TPivotMemTableVx>(nullptr);
  FBaseColsTable = std::make_unique<TPivotMemTableVx>(nullptr);
  FOldBaseColsTable = std::make_unique<TPivotMemTableVx>(nullptr);
}

TPivotDataSourceVx::~TPivotDataSourceVx() {
  // The collections call back while they are emptied; nothing is to be
  // resolved or told any more.
  FDestroying = true;
  SetDataSet(nullptr);
  FNotificationConsumers.reset();
  FFullBaseTable.reset();
  FPivotFields.reset();
  FValueFieldsInfo.reset();
  FActualValueFields.reset();
}

// The full base table opens when it is first asked for after a build: its
// view, open during the build, would follow every sort, and most builds
// have no reader for it.
TMemTableVx* TPivotDataSourceVx::FullBaseTable() const {
  if (!FFullBaseTable->Active() && FBaseTable->Active()) FFullBaseTable->Open();
  return FFullBaseTable.get();
}

void TPivotDataSourceVx::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) FDataSet->RemoveFreeNotification(this);
  FDataSet = Value;
  if (FDataSet) FDataSet->FreeNotification(this);
}

void TPivotDataSourceVx::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
}

void TPivotDataSourceVx::SetPivotFields(TPivotFieldsVx* Value) { FPivotFields->Assign(Value); }
void TPivotDataSourceVx::SetColumnFields(TStrings* Value) { FColumnFields->Assign(Value); }
void TPivotDataSourceVx::SetRowFields(TStrings* Value) { FRowFields->Assign(Value); }
void TPivotDataSourceVx::SetValueFieldDefs(TValueFieldsCollectionVx* Value) { FValueFieldsInfo->Assign(Value); }

VX_PUBLISHED(TPivotDataSourceVx) {
  using C = TPivotDataSourceVx;
  Prop("DataSet", &C::DataSet, &C::SetDataSet);
  Prop("PivotFields", &C::PivotFields, &C::SetPivotFields);
  Prop("DefaultDateTimeSliceLevels", &C::DefaultDateTimeSliceLevels, &C::SetDefaultDateTimeSliceLevels)
      .Default(TDateTimeSliceLevelsVx{dtslYearVx, dtslMonthVx, dtslDayVx});
  Prop("ColumnFields", &C::ColumnFields, &C::SetColumnFields);
  Prop("RowFields", &C::RowFields, &C::SetRowFields);
  Prop("ValueFieldDefs", &C::ValueFieldDefs, &C::SetValueFieldDefs);
  Event("OnLogTimeMetric", &C::OnLogTimeMetric, &C::SetOnLogTimeMetric);
}

// ---------------------------------------------------------------------------
// Consumers

void TPivotDataSourceVx::RegisterChanges(IPivotDataSourceNotificationVx* Value) {
  if (!Value) return;
  if (FNotificationConsumers->IndexOf(Value) < 0) FNotificationConsumers->Add(Value);
}

void TPivotDataSourceVx::UnRegisterChanges(IPivotDataSourceNotificationVx* Value) {
  if (Value && FNotificationConsumers) FNotificationConsumers->Remove(Value);
}

Integer TPivotDataSourceVx::NotificationConsumerCount() const {
  return FNotificationConsumers ? FNotificationConsumers->Count() : 0;
}

// A consumer may unregister (itself or another) while it is told; the walk
// reads the list anew at every step.
template <class F>
void TPivotDataSourceVx::ForEachConsumer(F Call) {
  if (!FNotificationConsumers) return;
  for (Integer I = 0; I < FNotificationConsumers->Count(); ++I) {
    auto* Consumer = dynamic_cast<IPivotDataSourceNotificationVx*>(FNotificationConsumers->Items(I));
    if (Consumer && Call(Consumer)) break;
  }
}

void TPivotDataSourceVx::PivotDataChanged() {
  ForEachConsumer([this](IPivotDataSourceNotificationVx* C) {
    C->PivotDataChanged(this);
    return false;
  });
}

void TPivotDataSourceVx::PivotDataStartChanging() {
  ForEachConsumer([this](IPivotDataSourceNotificationVx* C) {
    C->PivotDataStartChanging(this);
    return false;
  });
}

void TPivotDataSourceVx::PivotDataChangingCanceled() {
  ForEachConsumer([this](IPivotDataSourceNotificationVx* C) {
    C->PivotDataChangingCanceled(this);
    return false;
  });
}

void TPivotDataSourceVx::PivotDataFinishChanging() {
  const Cardinal Start = GetTickCountVx();
  ForEachConsumer([this](IPivotDataSourceNotificationVx* C) {
    C->PivotDataFinishChanging(this);
    return false;
  });
  LogTimeMetric("  PivotDataFinishChanging", GetTickCountVx() - Start);
}

void TPivotDataSourceVx::PivotDataSourceChanged() {}

void TPivotDataSourceVx::PivotFieldsChanged() {
  if (FDestroying) return;
  UpdateColRowValueFields();
  ClearSourceData();
  ForEachConsumer([this](IPivotDataSourceNotificationVx* C) {
    C->PivotFieldsChanged(this);
    return false;
  });
}

void TPivotDataSourceVx::PivotFieldsDisplayChanged() {
  if (FDestroying) return;
  UpdateColRowValueFields();
  ForEachConsumer([this](IPivotDataSourceNotificationVx* C) {
    C->PivotFieldsChanged(this);
    return false;
  });
}

void TPivotDataSourceVx::PivotStructureChanged(TObject*) {
  if (FInternalDefinitionUpdating || FDestroying) return;
  UpdateColRowValueFields();
  UpdatePivotFieldFilters();
  ForEachConsumer([this](IPivotDataSourceNotificationVx* C) {
    C->PivotStructureChanged(this);
    return false;
  });
}

void TPivotDataSourceVx::PivotDataStructBeginUpdate() { ++FUpdateCount; }

void TPivotDataSourceVx::PivotDataStructEndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) PivotStructureChanged(this);
}

void TPivotDataSourceVx::LogTimeMetric(const String& MetricName, Cardinal Duration) {
  if (FOnLogTimeMetric) FOnLogTimeMetric(this, MetricName, Duration);
}

// ---------------------------------------------------------------------------
// Definitions

void TPivotDataSourceVx::UpdateColRowValueFields() {
  if (FInternalDefinitionUpdating || FDestroying) return;
  FInternalDefinitionUpdating = true;
  TScopeGuard Guard([this] { FInternalDefinitionUpdating = false; });
  for (TStringList* List : {FRowFields.get(), FColumnFields.get()})
    for (Integer I = 0; I < List->Count(); ++I) List->SetObjects(I, FPivotFields->FindFieldByName(List->Strings(I)));
  FValueFieldsInfo->UpdatePivotFieldsFromPivotFieldNames();
}

void TPivotDataSourceVx::UpdatePivotFieldFilters() {
  for (Integer I = 0; I < FPivotFields->Count(); ++I) {
    TPivotFieldVx* F = FPivotFields->Items(I);
    bool OnAxis = false;
    for (TStringList* List : {FColumnFields.get(), FRowFields.get()})
      for (Integer J = 0; J < List->Count() && !OnAxis; ++J) OnAxis = List->Objects(J) == F;
    if (!OnAxis) F->ClearExpression();
  }
}

void TPivotDataSourceVx::CheckBuildDefinitions() {
  UpdateColRowValueFields();
  for (TStringList* List : {FRowFields.get(), FColumnFields.get()})
    for (Integer I = 0; I < List->Count(); ++I)
      if (!dynamic_cast<TPivotFieldVx*>(List->Objects(I)))
        throw EPivotDataSourceVx("Pivot field '" + List->Strings(I) + "' not found");
  for (Integer I = 0; I < FValueFieldsInfo->Count(); ++I) {
    TPivotFieldValueInfoVx* Def = FValueFieldsInfo->Items(I);
    if (!Def->PivotField()) throw EPivotDataSourceVx("Pivot field '" + Def->PivotFieldName() + "' not found");
    // The calculators' own check, with its text.
    if (Def->SumFunction() == svtCustomVx) CreatePivotAggregateFunctionCalculatorVx(svtCustomVx, Def->PivotFieldName());
  }
}

bool TPivotDataSourceVx::DataIsEmpty() const {
  if (FActualColFlds->Count() == 0 || FActualRowFlds->Count() == 0 || FActualValueFields->Count() == 0) return true;
  return !(FPivotFields->Count() > 0 && FColsTable->Active() && FRowsTable->Active());
}

// ---------------------------------------------------------------------------
// Progress

bool TPivotDataSourceVx::PivotDataChangeProgress(Cardinal ElapsedTicks, Integer APercent) {
  FPercent = APercent;
  if (NotificationConsumerCount() == 0) return false;
  const Cardinal Now = GetTickCountVx();
  // Unsigned difference: right across the wrap of the 32-bit tick count.
  if (APercent != 100 && static_cast<Cardinal>(Now - FCheckCancelRequestTime) <= 299) return false;
  bool Cancel = false;
  ForEachConsumer([&](IPivotDataSourceNotificationVx* C) {
    Cancel = C->PivotDataChangeProgress(this, ElapsedTicks, APercent);
    return Cancel;
  });
  FCheckCancelRequestTime = Now;
  if (Cancel) Abort();
  return false;
}

void TPivotDataSourceVx::ReportProgress(Integer APercent) {
  PivotDataChangeProgress(GetTickCountVx() - FBuildDataProgressTicks, APercent);
}

// The base table's records list already passes on only every few thousandth
// step of its sorts.
void TPivotDataSourceVx::CallBackProgress(TObject*) { ReportProgress(FPercent); }

// ---------------------------------------------------------------------------
// Source table

void TPivotDataSourceVx::ClearSourceData() {
  FSourceTable->DestroyTable();
  FColsTable->DestroyTable();
  FRowsTable->DestroyTable();
}

void TPivotDataSourceVx::UpdateKeyValueStates() {
  const Cardinal Start = GetTickCountVx();
  for (Integer I = 0; I < FPivotFields->Count(); ++I) FPivotFields->Items(I)->UpdateKeyValueStates();
  LogTimeMetric("  UpdateKeyValueStates", GetTickCountVx() - Start);
}

void TPivotDataSourceVx::CreateAndFillSourceTable() {
  const Cardinal Start = GetTickCountVx();
  if (!FDataSet) throw EPivotDataSourceVx(Name() + ".DataSet is not assigned");
  // A closed data set is refused before the loaded data go.
  FDataSet->CheckActive();
  FSourceTable->DisableControls();
  {
    TScopeGuard Enable([this] { FSourceTable->EnableControls(); });
    CreateSourceTableStruct();
    FillSourceTable();
    UpdateKeyValueStates();
  }
  LogTimeMetric("CreateAndFillSourceTable", GetTickCountVx() - Start);
}

void TPivotDataSourceVx::CreateSourceTableStruct() {
  const Cardinal Start = GetTickCountVx();
  // Every source field is looked up before the old table goes, so that a
  // missing one leaves the loaded data as they were.
  std::vector<TField*> SourceFields(static_cast<std::size_t>(FPivotFields->Count()), nullptr);
  for (Integer I = 0; I < FPivotFields->Count(); ++I) {
    TPivotFieldVx* PF = FPivotFields->Items(I);
    if (!PF->SourceFieldName().empty()) SourceFields[static_cast<std::size_t>(I)] = FDataSet->FieldByName(PF->SourceFieldName());
  }
  FSourceTable->DestroyTable();
  TMTDataStructVx* Struct = FSourceTable->MemTableData()->DataStruct();
  for (Integer I = 0; I < FPivotFields->Count(); ++I) {
    TPivotFieldVx* PF = FPivotFields->Items(I);
    if (TField* F = SourceFields[static_cast<std::size_t>(I)]) {
      TMTDataFieldVx* DF = BuildKeyDataField(Struct, F, fdtLargeintVx);
      DF->SetFieldName(PF->FieldName());
      DF->AssignProps(F);
      // The copy is filled with the data set's numbers; it counts nothing itself.
      DF->SetAutoIncrement(false);
    } else {
      Struct->BuildDataFieldForDef(PF->FieldName(), PF->TypeDef()->DataType(), PF->TypeDef()->Size(),
                                   PF->TypeDef()->Precision());
    }
  }
  FSourceTable->Open();
  LogTimeMetric("  CreateSourceTableStruct", GetTickCountVx() - Start);
}

void TPivotDataSourceVx::FillSourceTable() {
  const Cardinal Start = GetTickCountVx();
  TMTDataStructVx* Struct = FSourceTable->MemTableData()->DataStruct();
  const Integer N = Struct->Count();
  std::vector<TPivotFieldVx*> PivotFieldOf(static_cast<std::size_t>(N), nullptr);
  std::vector<TField*> DataSetFieldOf(static_cast<std::size_t>(N), nullptr);
  for (Integer I = 0; I < N; ++I) {
    TPivotFieldVx* PF = FPivotFields->FindFieldByName(Struct->DataFields(I)->GetFieldName());
    PivotFieldOf[static_cast<std::size_t>(I)] = PF;
    if (PF && !PF->SourceFieldName().empty()) DataSetFieldOf[static_cast<std::size_t>(I)] = FDataSet->FindField(PF->SourceFieldName());
  }
  TRecordsListVx* Records = FSourceTable->MemTableData()->RecordsList();
  const bool UniDirectional = FDataSet->IsUniDirectional();
  FDataSet->DisableControls();
  FSourceTable->DisableControls();
  TScopeGuard Restore([&] {
    if (!UniDirectional && FDataSet->Active()) FDataSet->First();
    FSourceTable->EnableControls();
    FDataSet->EnableControls();
  });
  if (!UniDirectional) FDataSet->First();
  Records->BeginUpdate();
  {
    TScopeGuard EndUpdate([&] { Records->EndUpdate(); });
    while (!FDataSet->Eof()) {
      std::unique_ptr<TMemoryRecordVx> Rec = Records->NewRecord();
      for (Integer I = 0; I < N; ++I) {
        TPivotFieldVx* PF = PivotFieldOf[static_cast<std::size_t>(I)];
        Variant Value = Null();
        bool Processed = false;
        if (PF && PF->OnFetchValue()) PF->OnFetchValue()(this, PF, Value, Processed);
        if (!Processed && PF) Value = PF->GetValueForSource(FDataSet, DataSetFieldOf[static_cast<std::size_t>(I)]);
        Rec->SetDataValue(I, dvvValueVx, Value);
      }
      Records->FetchRecord(std::move(Rec));
      FDataSet->Next();
    }
  }
  LogTimeMetric("  FillSourceTable", GetTickCountVx() - Start);
}

// ---------------------------------------------------------------------------
// Builds

void TPivotDataSourceVx::LoadAndBuildPivotData() {
  CreateAndFillSourceTable();
  BuildPivotData();
}

void TPivotDataSourceVx::SetBuildTablesControls(bool Enable) {
  for (TMemTableVx* T : {FBaseTable.get(), FColsTable.get(), FRowsTable.get(), FResultAggrTable.get(),
                         FTransResultAggrTable.get()})
    Enable ? T->EnableControls() : T->DisableControls();
}

void TPivotDataSourceVx::CancelBuildTables() {
  PivotDataChangingCanceled();
  for (TMemTableVx* T : {FColsTable.get(), FRowsTable.get(), FResultAggrTable.get(), FTransResultAggrTable.get(),
                         FBaseTable.get()})
    T->EmptyTable();
  ForgetBaseView();
}

void TPivotDataSourceVx::StartBuild() {
  // Everything that cannot be built is refused before the consumers hear
  // of a build; from their start notification on they hear its end.
  CheckBuildDefinitions();
  FBuildDataProgressTicks = GetTickCountVx();
  FCheckCancelRequestTime = FBuildDataProgressTicks;
  FProgressSteps = 0;
}

// The frame of every build: the checks, the start notification, the five
// tables' controls disabled, and on every way out the finish notification.
// A cancel (the silent abort) ends the build; with EmptyOnCancel it and any
// failure also tell the consumers and empty the tables. A failure goes on
// to the caller after the finish.
void TPivotDataSourceVx::RunBuild(const char* MetricName, bool EmptyOnCancel, const std::function<void()>& Body) {
  StartBuild();
  std::exception_ptr Failure;
  SetBuildTablesControls(false);
  {
    TScopeGuard Enable([this] { SetBuildTablesControls(true); });
    try {
      PivotDataStartChanging();
      Body();
    } catch (...) {
      try {
        throw;
      } catch (const EAbort&) {
      } catch (...) {
        Failure = std::current_exception();
      }
      // A failed build ends as a cancelled one, so that the consumers leave
      // their loading state.
      if (EmptyOnCancel) try {
          CancelBuildTables();
        } catch (...) {
          if (!Failure) Failure = std::current_exception();
        }
    }
  }
  PivotDataFinishChanging();
  LogTimeMetric(MetricName, GetTickCountVx() - FBuildDataProgressTicks);
  if (Failure) std::rethrow_exception(Failure);
}

void TPivotDataSourceVx::BuildPivotData() {
  // The platform replaces no unresponsive window by a ghost: nothing to switch off.
  RunBuild("BuildPivotData", true, [this] {
    CreateAndFillBaseTable();
    SetBaseTableFilter();
    BuildGridDataForBaseTable();
  });
}

void TPivotDataSourceVx::BuildGridData() {
  RunBuild("BuildGridData", true, [this] {
    if (FColumnFields->Count() == 0 && FRowFields->Count() == 0 && FValueFieldsInfo->Count() == 0) {
      PivotDataChanged();
      return;
    }
    CreateAndFillBaseTable();
    SetBaseTableFilter();
    BuildGridDataForBaseTable();
  });
}

// A cancel keeps what the consumers show.
void TPivotDataSourceVx::SetDataFilter() {
  RunBuild("SetDataFilter", false, [this] {
    SetBaseTableFilter();
    ReportProgress(1);
    BuildGridDataForBaseTable();
    ReportProgress(100);
  });
}

void TPivotDataSourceVx::BuildGridDataForBaseTable() {
  FFullBaseTable->Close();
  MakeColsRowsTables();
  MakeResultAggrTable();
  MakeInverseGaussMatrix();
  ForgetBaseView();
  ReportProgress(100);
  PivotDataChanged();
}

// ---------------------------------------------------------------------------
// Base table

void TPivotDataSourceVx::CreateAndFillBaseTable() {
  const Cardinal Start = GetTickCountVx();
  FBaseTable->DisableControls();
  {
    TScopeGuard Enable([this] { FBaseTable->EnableControls(); });
    CreateBaseTableStruct();
    ReportProgress(1);
    FillBasePivotData();
    ReportProgress(5);
  }
  LogTimeMetric("  CreateAndFillBaseTable", GetTickCountVx() - Start);
}

void TPivotDataSourceVx::CreateBaseTableStruct() {
  ForgetBaseView();
  FFullBaseTable->Close();
  // The structure is made apart first: when it is the one the table has,
  // the next fill writes over the records instead of freeing and making a
  // million of them again.
  auto Wanted = std::make_unique<TMTDataStructVx>(nullptr);
  TMTDataStructVx* Struct = Wanted.get();

  // A key or measure field: the class and properties of the source table's
  // field, under its own name and label.
  auto CopyField = [&](TPivotFieldVx* PF, const String& Name, const String& Label, bool KeyOfColumns) {
    ReportProgress(0);
    TField* F = FSourceTable->FieldByName(PF->FieldName());
    TMTDataFieldVx* DF = BuildKeyDataField(Struct, F, fdtIntegerVx);
    DF->SetFieldName(Name);
    DF->AssignProps(F);
    DF->SetAutoIncrement(false);
    if (KeyOfColumns) DF->SetRequired(false);
    DF->SetDisplayLabel(Label);
  };

  // An axis: its entries, or the placeholder as an integer field.
  auto AxisPart = [&](TStringList* Actual, TStringList* Chosen, const char* Placeholder, const String& PlaceholderLabel,
                      bool Columns) {
    Actual->Assign(Chosen);
    if (Actual->Count() == 0) {
      ReportProgress(0);
      Actual->Add(Placeholder);
      BuildIntegerDataField(Struct, Placeholder)->SetDisplayLabel(PlaceholderLabel);
      return;
    }
    for (Integer I = 0; I < Actual->Count(); ++I) {
      auto* PF = static_cast<TPivotFieldVx*>(Actual->Objects(I));
      CopyField(PF, PF->FieldName(), PF->DisplayName(), Columns);
    }
  };
  AxisPart(FActualRowFlds.get(), FRowFields.get(), PivotRowPlaceholderNameVx,
           VexorLanguageConsts()->PivotValueFieldDisplayNameVx(), false);
  AxisPart(FActualColFlds.get(), FColumnFields.get(), PivotColumnPlaceholderNameVx, String(), true);

  FActualValueFields->Assign(FValueFieldsInfo.get());
  if (FActualValueFields->Count() == 0) {
    ReportProgress(0);
    TPivotFieldValueInfoVx* Def = FActualValueFields->Add();
    Def->SetPivotFieldName(PivotCountPlaceholderNameVx);
    Def->SetSumFunction(svtCountVx);
    BuildIntegerDataField(Struct, PivotCountPlaceholderNameVx)->SetDisplayLabel(PivotCountPlaceholderNameVx);
  } else {
    for (Integer I = 0; I < FActualValueFields->Count(); ++I) {
      TPivotFieldValueInfoVx* Def = FActualValueFields->Items(I);
      TPivotFieldVx* PF = Def->PivotField();
      const String Name = PF->FieldName() + "-" + PivotAggrValueTypes[Def->SumFunction()];
      CopyField(PF, Name, PF->FieldName() + "-" + PivotAggrValueDisplayNames(Def->SumFunction()), true);
    }
  }
  ReportProgress(0);
  TMTDataStructVx* Current = FBaseTable->MemTableData()->DataStruct();
  TRecordsListVx* Records = FBaseTable->MemTableData()->RecordsList();
  FReuseBaseRecords = FBaseTable->Active() && SameDataStructure(Current, Wanted.get()) &&
                      !Records->HasCachedChanges() && Records->DeletedCount() == 0;
  if (!FReuseBaseRecords) {
    FBaseTable->DestroyTable();
    Current->Assign(Wanted.get());
  }
  FBaseTable->SetFiltered(false);
  FBaseTable->SetFilter(String());
  FBaseTable->Open();
}

void TPivotDataSourceVx::FillBasePivotData() {
  // Source positions of the base fields, in base field order; -1 for a
  // placeholder, whose value is 0.
  std::vector<Integer> SourceIndex;
  TMTDataStructVx* SourceStruct = FSourceTable->MemTableData()->DataStruct();
  for (TStringList* List : {FActualRowFlds.get(), FActualColFlds.get()})
    for (Integer I = 0; I < List->Count(); ++I) {
      ReportProgress(2);
      auto* PF = dynamic_cast<TPivotFieldVx*>(List->Objects(I));
      SourceIndex.push_back(PF ? SourceStruct->FieldIndex(PF->FieldName()) : -1);
    }
  for (Integer I = 0; I < FActualValueFields->Count(); ++I) {
    ReportProgress(3);
    TPivotFieldValueInfoVx* Def = FActualValueFields->Items(I);
    SourceIndex.push_back(Def->PivotField() ? SourceStruct->FieldIndex(Def->PivotField()->FieldName()) : -1);
  }

  TRecordsListVx* Source = FSourceTable->MemTableData()->RecordsList();
  TRecordsListVx* Target = FBaseTable->MemTableData()->RecordsList();
  const Variant Zero(0);
  const auto N = static_cast<Integer>(SourceIndex.size());
  FSourceTable->DisableControls();
  TScopeGuard Enable([this] { FSourceTable->EnableControls(); });
  Target->BeginUpdate();
  TScopeGuard EndUpdate([&] { Target->EndUpdate(); });
  // The records of the last build are written over, in their order.
  const Integer Kept = FReuseBaseRecords ? Target->Count() : 0;
  Integer Written = 0;
  // A record written over keeps the values it already holds: a rebuild
  // from an unchanged source writes nothing.
  auto Write = [&](TMemoryRecordVx* Rec, const TRecDataValuesView& Values, bool Kept) {
    const TRecDataValuesView Old = Rec->Data();
    for (Integer I = 0; I < N; ++I) {
      ProgressStep(4);
      const Integer From = SourceIndex[static_cast<std::size_t>(I)];
      const Variant& Value = From >= 0 && From < Values.Length() ? Values[From] : Zero;
      if (Kept && I < Old.Length() && SameStoredValue(Old[I], Value)) continue;
      Rec->SetDataValue(I, dvvValueVx, Value);
    }
  };
  const Integer SourceCount = Source->Count();
  for (Integer R = 0; R < SourceCount; ++R) {
    constexpr auto Ahead = static_cast<Integer>(pivotinternal::PrefetchDistanceVx);
    if (R + Ahead < SourceCount) {
      pivotinternal::PrefetchRecordVx(Source->Rec(R + Ahead));
      if (Written + Ahead < Kept) pivotinternal::PrefetchRecordVx(Target->Rec(Written + Ahead));
    }
    const TMemoryRecordVx* SourceRec = Source->Rec(R);
    if (!SourceRec) continue;
    if (Written < Kept) {
      Write(Target->Rec(Written), SourceRec->Data(), true);
    } else {
      std::unique_ptr<TMemoryRecordVx> Rec = Target->NewRecord();
      Write(Rec.get(), SourceRec->Data(), false);
      Target->FetchRecord(std::move(Rec));
    }
    ++Written;
  }
  for (Integer I = Kept - 1; I >= Written; --I) Target->DeleteRecord(I);
  FReuseBaseRecords = false;
}

void TPivotDataSourceVx::SetBaseTableFilter() {
  String Filter;
  for (Integer I = 0; I < FPivotFields->Count(); ++I) {
    const String Part = FPivotFields->Items(I)->GetFilterExpressionAsStr();
    if (Part.empty()) continue;
    if (!Filter.empty()) Filter += " AND ";
    Filter += Part;
  }
  ForgetBaseView();
  FBaseTable->SetFilter(Filter);
  // Without a filter text filtering shows every record, and costs a test of
  // each after every sort.
  FBaseTable->SetFiltered(!Filter.empty());
}

}  // namespace vx
