#pragma once
// Small builders shared by the record store tests.

#include <memory>
#include <vector>

#include "memtable/MemTableDataVx.h"

namespace vx::mttest {

// A record store with the fields named, each of the given class.
struct TStoreFixture {
  std::unique_ptr<TMemTableDataVx> Store = std::make_unique<TMemTableDataVx>(nullptr);
  TMTDataStructVx* Struct() const { return Store->DataStruct(); }
  TRecordsListVx* List() const { return Store->RecordsList(); }

  template <class T>
  T* Add(const String& Name) {
    T* F = Struct()->CreateField<T>();
    F->SetFieldName(Name);
    return F;
  }
  // Appends a record holding Values, one per field.
  TMemoryRecordVx* Append(std::initializer_list<Variant> Values) {
    std::unique_ptr<TMemoryRecordVx> R = List()->NewRecord();
    Integer I = 0;
    for (const Variant& V : Values) R->SetDataValue(I++, dvvValueVx, V);
    TMemoryRecordVx* P = R.get();
    List()->AddRecord(std::move(R));
    return P;
  }
  Variant Value(Integer Rec, Integer Field) const { return List()->GetValue(Rec, Field); }
};

// A numeric field of the given kind, respectively a string field of Size.
inline TMTNumericDataFieldVx* AddNumber(TMTDataStructVx* S, const String& Name,
                                        TNumericDataFieldTypesVx Type = fdtIntegerVx) {
  auto* F = S->CreateField<TMTNumericDataFieldVx>();
  F->SetFieldName(Name);
  F->SetNumericDataType(Type);
  return F;
}
inline TMTStringDataFieldVx* AddString(TMTDataStructVx* S, const String& Name, Integer Size) {
  auto* F = S->CreateField<TMTStringDataFieldVx>();
  F->SetFieldName(Name);
  F->SetSize(Size);
  return F;
}

// The columns Id (integer), Name (string of 10) and Amount (float).
inline void AddIdNameAmount(TMTDataStructVx* S) {
  AddNumber(S, "Id");
  AddString(S, "Name", 10);
  AddNumber(S, "Amount", fdtFloatVx);
}

// Records every notification a listener gets.
struct TEventLog {
  struct TEvent {
    TMemoryRecordVx* Rec;
    Integer Index;
    TRecordsListNotification Action;
  };
  std::vector<TEvent> Events;
  std::unique_ptr<TRecordsListNotificatorVx> Listener = std::make_unique<TRecordsListNotificatorVx>(nullptr);
  explicit TEventLog(TMemTableDataVx* Store) {
    Listener->SetMemTableData(Store);
    Listener->SetOnDataEvent([this](TMemoryRecordVx* R, Integer I, TRecordsListNotification A) {
      Events.push_back({R, I, A});
    });
  }
  std::vector<TRecordsListNotification> Actions() const {
    std::vector<TRecordsListNotification> R;
    for (const TEvent& E : Events) R.push_back(E.Action);
    return R;
  }
};

}  // namespace vx::mttest
