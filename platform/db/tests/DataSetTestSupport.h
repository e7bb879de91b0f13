#pragma once
// A small filled reference data set for the framework's tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DB.h"

namespace vx::dbtest {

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
