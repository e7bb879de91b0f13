// DBAxisGridsVx: the axis grid's data link and its field map.

#include "axisgrid/DBAxisGridsVx.h"

#include "platform/db/DBConsts.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

VX_IMPLEMENT_CLASS(TAxisGridDataLinkVx)

TAxisGridDataLinkVx::TAxisGridDataLinkVx(TCustomDBAxisGridVx* AGrid) : FGrid(AGrid) {}

TAxisGridDataLinkVx::~TAxisGridDataLinkVx() { ClearMapping(); }

bool TAxisGridDataLinkVx::AddMapping(const String& FieldName) {
  if (FFieldCount >= MaxMapSize) RaiseGridError(STooManyColumns);
  TDataSet* DS = DataSet();
  TField* Field = nullptr;
  if (FSparseMap)
    Field = DS ? DS->FindField(FieldName) : nullptr;
  else if (DS)
    Field = DS->FieldByName(FieldName);
  if (FFieldCount == FFieldMapSize) {
    Int64 NewSize = FFieldMapSize == 0 ? 8 : Int64(FFieldMapSize) * 2;
    if (NewSize < FFieldCount) NewSize = Int64(FFieldCount) + 1;
    if (NewSize > MaxMapSize) NewSize = MaxMapSize;
    FFieldMap.resize(static_cast<std::size_t>(NewSize));
    FFieldMapSize = static_cast<Integer>(NewSize);
  }
  if (Field) {
    FFieldMap[FFieldCount] = Field->Index();
    Field->FreeNotification(FGrid);
  } else {
    FFieldMap[FFieldCount] = -1;
  }
  ++FFieldCount;
  return true;
}

void TAxisGridDataLinkVx::ClearMapping() {
  FFieldMap.clear();
  FFieldMap.shrink_to_fit();
  FFieldMapSize = 0;
  FFieldCount = 0;
}

TField* TAxisGridDataLinkVx::GetFields(Integer I) const {
  const Integer Mapped = GetMappedIndex(I);
  if (Mapped < 0) return nullptr;
  TDataSet* DS = DataSet();
  if (!DS || Mapped >= DS->FieldCount()) return nullptr;
  return DS->Fields()->Fields(Mapped);
}

Integer TAxisGridDataLinkVx::GetMappedIndex(Integer Index) const {
  if (Index < 0 || Index >= FFieldCount) return -1;
  return FFieldMap[Index];
}

bool TAxisGridDataLinkVx::GetDefaultFields() const {
  TDataSet* DS = DataSet();
  bool Result = DS ? DS->DefaultFields() : true;
  if (Result && FSparseMap)
    for (Integer I = 0; I < FFieldCount; ++I)
      if (FFieldMap[I] < 0) return false;
  return Result;
}

void TAxisGridDataLinkVx::TakeBookmark() {
  if (Active() && DataSet()) FLastBookmark = DataSet()->Bookmark();
}

void TAxisGridDataLinkVx::ActiveChanged() {
  FGrid->LinkActive(Active());
  FModified = false;
  TakeBookmark();
}

void TAxisGridDataLinkVx::DataSetChanged() {
  FGrid->DataChanged();
  FModified = false;
  TakeBookmark();
}

void TAxisGridDataLinkVx::DataSetScrolled(Integer Distance) {
  FGrid->Scroll(Distance);
  TakeBookmark();
}

void TAxisGridDataLinkVx::LayoutChanged() {
  {
    TScopedFlag FromDataset(FGrid->FLayoutFromDataset);
    FGrid->LayoutChanged();
  }
  TDataLink::LayoutChanged();
}

void TAxisGridDataLinkVx::FocusControl(TField** Field) {
  if (!Field || !*Field) return;
  FGrid->SetSelectedField(*Field);
  if (FGrid->SelectedField() == *Field && FGrid->AcquireFocus()) {
    *Field = nullptr;
    FGrid->ShowEditor();
  }
}

void TAxisGridDataLinkVx::EditingChanged() {
  if (DataSet() && DataSet()->State() == dsBrowse) FModified = false;
  FGrid->EditingChanged();
}

void TAxisGridDataLinkVx::RecordChanged(TField* Field) {
  FGrid->RecordChanged(Field);
  FModified = false;
}

void TAxisGridDataLinkVx::UpdateData() {
  if (FInUpdateData || !Active()) return;
  FInUpdateData = true;
  TScopeGuard Restore([&] { FInUpdateData = false; });
  if (FModified) FGrid->UpdateData();
  FModified = false;
}

void TAxisGridDataLinkVx::Reset() {
  if (FModified)
    RecordChanged(nullptr);
  else
    FGrid->CancelEditing();
}

void TAxisGridDataLinkVx::CheckBrowseMode() {
  if (DataSet()) FLastDataSetState = DataSet()->State();
  TDataLink::CheckBrowseMode();
}

void TAxisGridDataLinkVx::DataEvent(TDataEvent Event, NativeInt Info) { TDataLink::DataEvent(Event, Info); }

}  // namespace vx
