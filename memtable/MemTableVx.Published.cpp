// The published form of the in-memory table: what a form stores of it and
// reads back, with the defaults that keep unchanged values out of the stream.

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Ties property and event names to getter and setter pairs, so the streaming code reads and writes
// a table through the same methods that code calls. TMemTableVx gets its entries from accessors of
// TCustomMemTableVx, and TAutoIncrementVx has a table of its own. The two setters here copy into
// the collections the table already has, so the caller's object is not kept.
void TCustomMemTableVx::SetFieldDefs(TFieldDefs* Value) { FieldDefs()->Assign(Value); }
void TCustomMemTableVx::SetIndexDefs(TIndexDefs* Value) { IndexDefs()->Assign(Value); }

VX_ENUM_NAMES(TMemTableOptionVx, mtoPersistentStructVx, mtoTextFieldsCaseInsensitive)
VX_SET_NAME(TMemTableOptionsVx)
VX_ENUM_NAMES(TMasterDetailSideVx, mdsOnSelfVx, mdsOnProviderVx, mdsOnSelfAfterProviderVx)

VX_PUBLISHED(TAutoIncrementVx) {
  using C = TAutoIncrementVx;
  // An InitValue of -1 is not written, so reading it back relies on a new object starting at -1;
  // change both together.
  Prop("InitValue", &C::InitValue, &C::SetInitValue).Default(-1);
  Prop("Step", &C::Step, &C::SetStep).Default(-1);
}

// Active, read before the definitions, takes effect only when loading ends.
VX_PUBLISHED(TMemTableVx) {
  using C = TCustomMemTableVx;
  Prop("AggregatesActive", &C::AggregatesActive, &C::SetAggregatesActive).Default(false);
  Prop("AutoIncrement", &C::AutoIncrement, &C::SetAutoIncrement);
  Prop("CachedUpdates", &C::CachedUpdates, &C::SetCachedUpdates).Default(false);
  Prop<String>("DetailFields", &C::DetailFields, &C::SetDetailFields);
  Prop("ExternalMemData", &C::ExternalMemData, &C::SetExternalMemData);
  // Written only while StoreDefs is true, whatever the definitions hold.
  Prop("FieldDefs", &C::FieldDefs, &C::SetFieldDefs).Stored(&C::StoreDefs);
  Prop("FetchAllOnOpen", &C::FetchAllOnOpen, &C::SetFetchAllOnOpen).Default(false);
  // Follows StoreDefs too; CreateIndexesFromDefs makes one index per definition from its fields
  // and its unique and primary options.
  Prop("IndexDefs", &C::IndexDefs, &C::SetIndexDefs).Stored(&C::StoreDefs);
  Prop("MasterDetailSide", &C::MasterDetailSide, &C::SetMasterDetailSide).Default(mdsOnSelfVx);
  Prop<String>("MasterFields", &C::MasterFields, &C::SetMasterFields);
  Prop("MasterSource", &C::MasterSource, &C::SetMasterSource);
  Prop("Params", &C::Params, &C::SetParams);
  Prop("DataDriver", &C::DataDriver, &C::SetDataDriver);
  Prop("Options", &C::Options, &C::SetOptions).Default(TMemTableOptionsVx{});
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  // Set while the table is inactive, the text is just kept: UpdateSortOrder hands the view an
  // empty order until FActive is true.
  Prop<String>("SortOrder", &C::SortOrder, &C::SetSortOrder);
  Prop("StoreDefs", &C::StoreDefs, &C::SetStoreDefs).Default(false);
  Prop("TreeList", &C::TreeList, &C::SetTreeList);
  Event("OnGetFieldValue", &C::OnGetFieldValue, &C::SetOnGetFieldValue);
  Event("OnSetFieldValue", &C::OnSetFieldValue, &C::SetOnSetFieldValue);
  Event("OnRecordsViewTreeNodeExpanding", &C::OnRecordsViewTreeNodeExpanding, &C::SetOnRecordsViewTreeNodeExpanding);
  Event("OnRecordsViewTreeNodeExpanded", &C::OnRecordsViewTreeNodeExpanded, &C::SetOnRecordsViewTreeNodeExpanded);
  Event("OnRecordsViewTreeNodeCollapsed", &C::OnRecordsViewTreeNodeCollapsed, &C::SetOnRecordsViewTreeNodeCollapsed);
}

}  // namespace vx
