#pragma once
// Reference data sets filled for tests: a small one for the framework's
// tests, and one of any fields and records.

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DB.h"

namespace vx::dbtest {

// A field of a test data set; Size and Precision 0 where its type has none.
struct TTestFieldDef {
  String Name;
  TFieldType Type;
  Integer Size = 0;
  Integer Precision = 0;
};

// The fields' definitions added to DataSet, in order.
template <class Container>
void AddFieldDefs(TDataSet* DataSet, const Container& Fields) {
  for (const TTestFieldDef& F : Fields) {
    DataSet->FieldDefs()->Add(F.Name, F.Type, F.Size);
    if (F.Precision > 0) DataSet->FieldDefs()->Find(F.Name)->SetPrecision(F.Precision);
  }
}

// An open reference data set owned by Owner, of the fields with the records
// (a value a field, in field order; a Null stays null).
inline TRefDataSet* MakeRefDataSet(TComponent* Owner, const std::vector<TTestFieldDef>& Fields,
                                   const std::vector<std::vector<Variant>>& Records) {
  auto* DS = new TRefDataSet(Owner);
  AddFieldDefs(DS, Fields);
  for (const auto& R : Records) DS->AddRecordValues(R);
  DS->Open();
  return DS;
}

// Id (Integer), Name (String 20), Price (Float), Active (Boolean), Born (Date).
inline std::unique_ptr<TRefDataSet> MakePeople(int Count, TComponent* Owner = nullptr) {
  auto DS = std::make_unique<TRefDataSet>(Owner);
  DS->FieldDefs()->Add("Id", ftInteger);
  DS->FieldDefs()->Add("Name", ftString, 20);
  DS->FieldDefs()->Add("Price", ftFloat);
  DS->FieldDefs()->Add("Active", ftBoolean);
  DS->FieldDefs()->Add("Born", ftDate);
  for (int i = 1; i <= Count; ++i)
    DS->AddRecordValues({Variant(i), Variant("Name" + std::to_string(i)), Variant(i * 2.5), Variant(i % 2 == 0),
                         VarFromDateTime(40000.0 + i)});
  return DS;
}

// A lookup string field Name of DataSet: KeyFields of DataSet looked up as
// ListKey in List, showing its Result field.
inline TStringField* AddLookupField(TComponent* Owner, TDataSet* DataSet, const String& Name, const String& KeyFields,
                                    TDataSet* List, const String& ListKey, const String& Result) {
  auto* F = new TStringField(Owner);
  F->SetFieldName(Name);
  F->SetFieldKind(fkLookup);
  F->SetKeyFields(KeyFields);
  F->SetLookupDataSet(List);
  F->SetLookupKeyFields(ListKey);
  F->SetLookupResultField(Result);
  F->SetDataSet(DataSet);
  return F;
}

// The bookmark of the Number-th record, counted from 1 in the data set's
// order; the data set stays on the record it is on.
inline TBookmark BookmarkOfRecord(TDataSet* DS, Integer Number) {
  const TBookmark Saved = DS->Bookmark();
  DS->First();
  DS->MoveBy(Number - 1);
  TBookmark B = DS->Bookmark();
  DS->GotoBookmark(Saved);
  return B;
}

inline std::vector<int> Ids(TDataSet* DS) {
  std::vector<int> R;
  TBookmark B = DS->Bookmark();
  DS->DisableControls();
  for (DS->First(); !DS->Eof(); DS->Next()) R.push_back(DS->FieldByName("Id")->AsInteger());
  if (!B.empty() && DS->BookmarkValid(B)) DS->GotoBookmark(B);
  DS->EnableControls();
  return R;
}

}  // namespace vx::dbtest
