#pragma once
// TRefDataSet: the framework's reference in-memory data set. It keeps its
// records in a vector (one Variant per field definition) and implements the
// protected record-buffer protocol of TDataSet, with calculated and lookup
// fields, bookmarks, filtering and master-detail. The framework's tests and
// the early library tests run on it; it has no indexes, no sorting and no
// change log.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"

namespace vx {

class TRefDataSet : public TDataSet {
  VX_CLASS(TRefDataSet, TDataSet)
 public:
  explicit TRefDataSet(TComponent* AOwner);
  ~TRefDataSet() override;

  // Makes the fields from FieldDefs (or FieldDefs from the persistent fields)
  // and opens the empty or already filled data set.
  void CreateDataSet() { Open(); }
  // Adds a record without events or checks, for filling large data sets
  // quickly; values follow FieldDefList (FieldDefs when no definition has
  // children). An ADT's or array's own value is not used; a data-set
  // column holds the rows of its nested data set (see TDataSetField).
  // On an open data set call Refresh after.
  void AddRecordValues(std::vector<Variant> Values);
  // Removes every stored record (the data set must be in browse mode or closed).
  void EmptyDataSet();
  // Records stored, whatever the filter or master shows.
  Integer StoredRecordCount() const { return static_cast<Integer>(FRecords.size()); }

  // The column definitions; assigning copies them.
  void SetFieldDefs(TFieldDefs* Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }

  // Master-detail: the records whose DetailFields equal the master's MasterFields.
  TDataSource* MasterSource() const { return FMasterLink->DataSource(); }
  void SetMasterSource(TDataSource* Value);
  const String& MasterFields() const { return FMasterLink->FieldNames(); }
  void SetMasterFields(const String& Value) { FMasterLink->SetFieldNames(Value); }
  const String& DetailFields() const { return FDetailFields; }
  void SetDetailFields(const String& Value);
  TDataSource* DataSource() const override { return MasterSource(); }

  bool BookmarkValid(const TBookmark& Bookmark) const override;
  Integer CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const override;
  bool GetFieldData(TField* Field, Variant& Value) const override;
  void SetFieldData(TField* Field, const Variant& Value) override;
  void DataEvent(TDataEvent Event, NativeInt Info) override;

 protected:
  TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer& Buffer) override;
  TGetResult GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) override;
  Integer GetRecordSize() const override { return FDataSlots; }
  bool GetCurrentRecord(TRecordBuffer Buffer) const override;
  void InternalInitRecord(TRecordBuffer Buffer) override;
  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return FCursorOpen; }
  void InternalInitFieldDefs() override;
  void InternalFirst() override { FCursor = -1; }
  void InternalLast() override { FCursor = static_cast<Integer>(FView.size()); }
  void InternalSetToRecord(TRecordBuffer Buffer) override;
  void InternalGotoBookmark(const TBookmark& Bookmark) override;
  void GetBookmarkData(TRecordBuffer Buffer, TBookmark& Data) const override;
  void SetBookmarkData(TRecordBuffer Buffer, const TBookmark& Data) override;
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer Buffer) const override;
  void SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) override;
  void InternalAddRecord(TRecordBuffer Buffer, bool Append) override;
  void InternalInsert() override;
  void InternalPost() override;
  void InternalDelete() override;
  void InternalRefresh() override { RebuildView(); }
  void ClearCalcFields(TRecordBuffer Buffer) override;
  Integer GetRecNo() const override;
  void SetRecNoImpl(Integer Value) override;
  Integer GetRecordCount() const override;
  bool GetCanModify() const override { return !FReadOnly; }
  TDataSet* CreateNestedDataSet(TDataSetField* Field) override;

 private:
  struct TRecord {
    Integer Id = 0;
    std::vector<Variant> Values;
  };
  struct TBuffer {
    std::vector<Variant> Values;
    Integer Id = 0;
    Integer Pos = -1;  // position in FView when read, a hint for finding it again
    TBookmarkFlag Flag = bfCurrent;
  };
  static TBuffer* Buf(TRecordBuffer B) { return reinterpret_cast<TBuffer*>(B); }
  TBuffer* CurrentBuffer() const;
  void RebuildView();
  // One slot per entry of FieldDefList.
  Integer DataSlotCount() const;
  // Slots of DetailFields, empty when no master restricts the records.
  std::vector<Integer> DetailSlots() const;
  bool MatchesMaster(const TRecord& R, const std::vector<Integer>& Slots) const;
  Integer PosOfId(Integer Id, Integer Hint = -1) const;
  Integer RecordIndexOfId(Integer Id) const;
  void MasterChanged();
  static Integer IdOf(const TBookmark& B);
  static TBookmark BookmarkOf(Integer Id);
  bool Accepted(Integer Pos) const;
  // A nested data set's rows come from, and go back to, its parent's field.
  void LoadNestedRows();
  void StoreNestedRows();

  std::vector<TRecord> FRecords;
  std::vector<Integer> FView;  // indexes into FRecords of the records shown
  mutable std::unordered_map<Integer, Integer> FIndexOfId;
  mutable bool FIndexDirty = true;
  Integer FNextId = 1;
  Integer FCursor = -1;
  Integer FDataSlots = 0;
  Integer FSlots = 0;
  bool FCursorOpen = false;
  bool FReadOnly = false;
  String FDetailFields;
  std::unique_ptr<TMasterDataLink> FMasterLink;
  mutable std::unique_ptr<TBuffer> FScratch;
};

}  // namespace vx
