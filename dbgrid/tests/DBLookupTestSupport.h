#pragma once
// What the lookup control tests share: a form on the headless screen with
// a list of fruits (ID 1..7, NAME) whose Locate can be made to fail as a
// lost connection would, and an edited data set with a key field and a
// lookup field over the list.

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

inline const char* const LookupFruits[] = {"Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Date", "Fig"};
inline constexpr Integer LookupFruitCount = 7;

// A list whose Locate can be made to fail as a lost connection would.
class TLookupListDataSet : public TRefDataSet {
 public:
  using TRefDataSet::TRefDataSet;
  bool Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) override {
    if (FailLocate) DatabaseError("connection lost");
    return TRefDataSet::Locate(KeyFields, KeyValues, Options);
  }
  bool FailLocate = false;
};

class LookupControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    List = MakeList(LookupFruitCount);
    ListSrc = new TDataSource(Form);
    ListSrc->SetDataSet(List);
    Form->Show();
  }

  void TearDown() override { FreeTestForm(Form); }

  TLookupListDataSet* MakeList(Integer Records) {
    auto* L = new TLookupListDataSet(Form);
    L->FieldDefs()->Add("ID", ftInteger);
    L->FieldDefs()->Add("NAME", ftString, 20);
    for (Integer I = 0; I < Records; ++I)
      L->AddRecordValues({Variant(I + 1), Variant(String(LookupFruits[I % LookupFruitCount]))});
    L->Open();
    return L;
  }

  // An edited data set with FRUIT_ID = 3 and a lookup field FRUIT over the list.
  void MakeEdited() {
    Edited = new TRefDataSet(Form);
    Edited->FieldDefs()->Add("FRUIT_ID", ftInteger);
    for (Integer I = 0; I < Edited->FieldDefs()->Count(); ++I) Edited->FieldDefs()->Items(I)->CreateField(Form);
    auto* L = new TStringField(Form);
    L->SetFieldName("FRUIT");
    L->SetFieldKind(fkLookup);
    L->SetKeyFields("FRUIT_ID");
    L->SetLookupDataSet(List);
    L->SetLookupKeyFields("ID");
    L->SetLookupResultField("NAME");
    L->SetDataSet(Edited);
    Edited->AddRecordValues({Variant(3)});
    Edited->Open();
    EditSrc = new TDataSource(Form);
    EditSrc->SetDataSet(Edited);
  }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  TLookupListDataSet* List = nullptr;
  TDataSource* ListSrc = nullptr;
  TRefDataSet* Edited = nullptr;
  TDataSource* EditSrc = nullptr;
};

}  // namespace vx::test
