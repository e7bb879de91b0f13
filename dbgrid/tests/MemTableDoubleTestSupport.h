#pragma once
// Shared by the data grid tests that need an in-memory table under the grid
// before the real one is used there: a reference data set that answers as
// an in-memory table (IMemTableVx), its distinct-value list that honours a
// local filter text, and a grid double that takes the table's interface as
// the real grid will once it reads the table's record view.
//
// The table's view is its records in the order they were added (AddRow);
// instant reading serves the values of one view row without moving the
// cursor, from the rows as they were added.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/StringList.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {

class TMemTableDouble;

// The distinct texts (AsString) of one field of a TMemTableDouble, sorted,
// restricted to the records that pass the local filter text given with
// SetFilter. Reading walks the table with that filter in force and puts its
// position, filter and controls back afterwards.
class TMemTableDoubleValueList : public TInterfacedObject, public IMemTableDataFieldValueListVx {
 public:
  TMemTableDoubleValueList(TDataSet* ADataSet, const String& AFieldName)
      : FDataSet(ADataSet), FFieldName(AFieldName), FValues(dupIgnore, true, false) {}

  TStrings* GetValues() override {
    FValues.Clear();
    const String SavedFilter = FDataSet->Filter();
    const bool SavedFiltered = FDataSet->Filtered();
    const TBookmark Saved = FDataSet->Bookmark();
    FDataSet->DisableControls();
    try {
      if (!FFilter.empty()) {
        FDataSet->SetFilter(FFilter);
        FDataSet->SetFiltered(true);
      }
      TField* F = FDataSet->FieldByName(FFieldName);
      for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next()) FValues.Add(F->AsString());
    } catch (...) {
      Restore(SavedFilter, SavedFiltered, Saved);
      throw;
    }
    Restore(SavedFilter, SavedFiltered, Saved);
    ++Reads;
    return &FValues;
  }

  void SetFilter(const String& Filter) override { FFilter = Filter; }
  const String& Filter() const { return FFilter; }

  Integer Reads = 0;

 private:
  void Restore(const String& SavedFilter, bool SavedFiltered, const TBookmark& Saved) {
    FDataSet->SetFiltered(SavedFiltered);
    FDataSet->SetFilter(SavedFilter);
    if (!Saved.empty() && FDataSet->BookmarkValid(Saved)) FDataSet->GotoBookmark(Saved);
    FDataSet->EnableControls();
  }

  TDataSet* FDataSet;
  String FFieldName;
  String FFilter;
  TStringList FValues;
};

// A reference data set that answers as an in-memory table. Instant reads
// nest and are counted; InstantReadLeave without an enter raises as the
// real table does. View events are sent to the registered receivers with
// SendViewEvent. The controls' disable and enable calls are counted.
class TMemTableDouble : public TRefDataSet, public IMemTableVx {
 public:
  explicit TMemTableDouble(TComponent* AOwner) : TRefDataSet(AOwner) {}

  // Adds a record (values in field-definition order) to the stored rows and
  // to the view. On an open table call Refresh after.
  void AddRow(std::vector<Variant> Values) {
    Rows.push_back(Values);
    AddRecordValues(std::move(Values));
  }

  // Tells every registered receiver of a change of the view.
  void SendViewEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) {
    const std::vector<TPersistent*> Copy = Receivers;
    for (TPersistent* R : Copy)
      if (auto* E = dynamic_cast<IMTEventReceiverVx*>(R)) E->MTViewDataEvent(RowNum, Event, OldRowNum);
  }

  Integer FetchRecords(Integer) override { return 0; }
  Integer GetInstantReadCurRowNum() override { return InstantReadViewRow(); }
  bool GetTreeNodeExpanded(Integer) override { return false; }
  bool GetTreeNodeExpanded() override { return false; }
  bool GetTreeNodeHasChields() override { return false; }
  Integer GetTreeNodeLevel() override { return 0; }
  Integer GetPrevVisibleTreeNodeLevel() override { return 0; }
  Integer GetNextVisibleTreeNodeLevel() override { return 0; }
  TObject* GetRecObject() override { return nullptr; }
  Integer InstantReadIndexOfBookmark(const TBookmark&) override { return -1; }
  Integer InstantReadRowCount() override { return static_cast<Integer>(Rows.size()); }
  Integer InstantReadViewRow() override { return ReadStack.empty() ? -1 : ReadStack.back(); }
  bool IsInOperatorSupported() override { return true; }
  bool MemTableIsTreeList() override { return false; }
  TObject* ApplyExtraFilter(const String&, TFilterRecordEvent) override { return nullptr; }
  bool ResetExtraFilter(TObject*, const String&, TFilterRecordEvent) override { return false; }
  bool RevokeExtraFilter(TObject*) override { return false; }
  bool ParentHasNextSibling(Integer) override { return false; }
  bool ParentHasPriorSibling(Integer) override { return false; }
  bool SetToRec(TObject*) override { return false; }
  Integer IMemTableSetTreeNodeExpanded(Integer, bool) override { return -1; }
  TInterfacePtr<IMemTableDataFieldValueListVx> GetFieldValueList(const String& FieldName) override {
    auto* List = new TMemTableDoubleValueList(this, FieldName);
    LastValueList = List;
    return TInterfacePtr<IMemTableDataFieldValueListVx>(List);
  }
  bool MoveRecords(TBMListVx*, Integer, Integer, bool) override { return false; }
  String GetLikeWildcardForOneCharacter() override { return "_"; }
  String GetLikeWildcardForSeveralCharacters() override { return "%"; }
  bool BookmarkInVisibleView(const TBookmark&) override { return true; }
  void GetAggregatedValuesForRange(const TBookmark&, const TBookmark&, const String&, TAggrResultArr&,
                                   TAggrFunctionsVx) override {}
  void MTDisableControls() override { ++DisableCount; }
  void MTEnableControls(bool) override { ++EnableCount; }
  void InstantReadEnter(Integer RowNum) override {
    if (RowNum < 0 || RowNum >= InstantReadRowCount()) throw Exception("Instant read row out of range");
    ReadStack.push_back(RowNum);
    ++Enters;
  }
  void InstantReadLeave() override {
    if (ReadStack.empty()) throw Exception("TCustomMemTableVx not in instant read mode.");
    ReadStack.pop_back();
    ++Leaves;
  }
  void RegisterEventReceiver(TPersistent* R) override {
    if (std::find(Receivers.begin(), Receivers.end(), R) == Receivers.end()) Receivers.push_back(R);
  }
  void UnregisterEventReceiver(TPersistent* R) override {
    Receivers.erase(std::remove(Receivers.begin(), Receivers.end(), R), Receivers.end());
  }
  void FilterAbort() override { ++FilterAborts; }

  // While an instant read is on, the data fields read the row being read.
  bool GetFieldData(TField* Field, Variant& Value) const override {
    if (!ReadStack.empty() && State() == dsBrowse && Field->FieldKind() == fkData) {
      const std::vector<Variant>& Row = Rows[static_cast<std::size_t>(ReadStack.back())];
      const Integer Slot = Field->Offset();
      if (Slot >= 0 && Slot < static_cast<Integer>(Row.size())) {
        Value = Row[static_cast<std::size_t>(Slot)];
        return !VarIsNullOrEmpty(Value);
      }
    }
    return TRefDataSet::GetFieldData(Field, Value);
  }

  std::vector<std::vector<Variant>> Rows;
  std::vector<Integer> ReadStack;
  std::vector<TPersistent*> Receivers;
  TMemTableDoubleValueList* LastValueList = nullptr;
  Integer Enters = 0;
  Integer Leaves = 0;
  Integer DisableCount = 0;
  Integer EnableCount = 0;
  Integer FilterAborts = 0;
};

// The recording grid double that uses the in-memory table interface of its
// data set (or stops using one), as the grid does once it reads a table's
// record view.
class TMemTableTestGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  // Off, the grid also stops taking the table when its link opens again.
  void UseMemTable(bool Use) {
    SetTryUseMemTableInt(Use);
    FIntMemTable = Use ? Supports<IMemTableVx>(DataSet()) : nullptr;
  }
};

// A form with an in-memory table double of CITY / NAME / QTY rows, a data
// source over it, and a grid double bound to it that uses the table's
// interface: six rows, Paris x3, Rome x2, Oslo x1.
class MemTableGridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    Table = new TMemTableDouble(Form);
    Table->FieldDefs()->Add("CITY", ftString, 20);
    Table->FieldDefs()->Add("NAME", ftString, 20);
    Table->FieldDefs()->Add("QTY", ftInteger);
    const char* Cities[] = {"Paris", "Rome", "Paris", "Oslo", "Rome", "Paris"};
    for (Integer I = 0; I < 6; ++I)
      Table->AddRow({Variant(String(Cities[I])), Variant(String("N") + IntToStr(I)), Variant(I * 10)});
    Table->Open();
    Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Form->Show();
    Grid = new TMemTableTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetDataSource(Source);
    Grid->UseMemTable(true);
    ProcessPendingMessages();
    Grid->Reset();
  }

  void TearDown() override { FreeTestForm(Form); }

  TColumnVx* ColumnOf(const String& FieldName) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (Grid->Columns()->Columns(I)->FieldName() == FieldName) return Grid->Columns()->Columns(I);
    return nullptr;
  }

  // A CODE / TITLE data set of the three cities ("City of Oslo" ...), made
  // the lookup of the CITY column.
  TRefDataSet* BindCityLookup() {
    auto* Cities = new TRefDataSet(Form);
    Cities->FieldDefs()->Add("CODE", ftString, 20);
    Cities->FieldDefs()->Add("TITLE", ftString, 40);
    for (const char* C : {"Oslo", "Paris", "Rome"})
      Cities->AddRecordValues({Variant(String(C)), Variant("City of " + String(C))});
    Cities->Open();
    TColumnVx* City = ColumnOf("CITY");
    EXPECT_NE(City, nullptr);
    if (!City) return Cities;
    TDBGridColumnLookupDataVx* Lookup = City->LookupParams();
    Lookup->SetKeyFieldNames("CITY");
    Lookup->SetLookupDataSet(Cities);
    Lookup->SetLookupKeyFieldNames("CODE");
    Lookup->SetLookupDisplayFieldName("TITLE");
    EXPECT_TRUE(Lookup->LookupActive());
    return Cities;
  }

  TForm* Form = nullptr;
  TMemTableDouble* Table = nullptr;
  TDataSource* Source = nullptr;
  TMemTableTestGrid* Grid = nullptr;
};

}  // namespace vx::test
