// The data link that forwards its events and the list of a field's distinct texts.

#include "toolctrls/ToolCtrlsVx.h"

#include "platform/db/Fields.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDataLinkVx)
VX_IMPLEMENT_CLASS(TDatasetFieldValueListVx)

void TDataLinkVx::DataEvent(TDataEvent Event, NativeInt Info) {
  TDataLink::DataEvent(Event, Info);
  if (FOnDataEvent) FOnDataEvent(Event, Info);
}

TDatasetFieldValueListVx::TDatasetFieldValueListVx()
    : FDataLink(std::make_unique<TDataLinkVx>()),
      FDataSource(std::make_unique<TDataSource>(nullptr)),
      FValues(std::make_unique<TStringList>()) {
  FValues->SetDuplicates(dupIgnore);
  FValues->SetSorted(true);
  FValues->SetCaseSensitive(false);
  FDataLink->SetOnDataEvent([this](TDataEvent Event, NativeInt Info) { DataSetEvent(Event, Info); });
}

TDatasetFieldValueListVx::~TDatasetFieldValueListVx() {
  FDataLink->SetOnDataEvent(nullptr);
  FDataLink->SetDataSource(nullptr);
  FDataSource->SetDataSet(nullptr);
}

TStrings* TDatasetFieldValueListVx::GetValues() {
  if (FDataObsoleted) RefreshValues();
  return FValues.get();
}

void TDatasetFieldValueListVx::SetFilter(const String&) {}

bool TDatasetFieldValueListVx::CaseSensitive() const { return FValues->CaseSensitive(); }

void TDatasetFieldValueListVx::SetCaseSensitive(bool Value) { FValues->SetCaseSensitive(Value); }

void TDatasetFieldValueListVx::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  FDataObsoleted = true;
  FFieldName = Value;
}

// The data set the list reads, through whichever data source it is linked to.
TDataSet* TDatasetFieldValueListVx::DataSet() const { return FDataLink->DataSet(); }

void TDatasetFieldValueListVx::SetDataSet(TDataSet* Value) {
  if (FDataLink->DataSource() != FDataSource.get()) {
    if (FDataLink->DataSource()) FDataObsoleted = true;
    FDataLink->SetDataSource(FDataSource.get());
  }
  if (Value != FDataLink->DataSet()) {
    FDataObsoleted = true;
    FDataSource->SetDataSet(Value);
  }
}

TDataSource* TDatasetFieldValueListVx::DataSource() const { return FDataLink->DataSource(); }

void TDatasetFieldValueListVx::SetDataSource(TDataSource* Value) {
  if (Value == FDataLink->DataSource()) return;
  FDataObsoleted = true;
  FDataLink->SetDataSource(Value);
}

void TDatasetFieldValueListVx::DataSetEvent(TDataEvent Event, NativeInt) {
  if (Event == deDataSetChange || Event == dePropertyChange || Event == deFieldListChange) FDataObsoleted = true;
}

// Walks the data set once with its controls disabled and puts its position
// back on every path. Without an active link or the field the list stays
// empty and out of date, so that the next read tries again.
void TDatasetFieldValueListVx::RefreshValues() {
  FValues->Clear();
  TDataSet* DS = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  TField* Field = DS ? DS->FindField(FFieldName) : nullptr;
  if (!Field) return;
  DS->DisableControls();
  const TBookmark Saved = DS->Bookmark();
  detail::WithCleanupVx(
      [&] {
        FValues->BeginUpdate();
        detail::WithCleanupVx(
            [&] {
              DS->First();
              while (!DS->Eof()) {
                FValues->Add(Field->AsString());
                DS->Next();
              }
            },
            [&] { FValues->EndUpdate(); });
      },
      [&] {
        if (!Saved.empty() && DS->BookmarkValid(Saved)) DS->GotoBookmark(Saved);
        DS->EnableControls();
      });
  // After enabling the controls, whose change event would mark the list again.
  FDataObsoleted = false;
}

}  // namespace vx
