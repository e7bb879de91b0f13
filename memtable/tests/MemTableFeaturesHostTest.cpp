// The in-memory table's data-set features serve any grid that answers
// IDBGridFeaturesHostVx, not only the data grid: a small list host sorts and
// filters a table through them, and takes its filter away again.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbfeatures/DBUtilsVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/VexorMTV.h"
#include "platform/db/FieldDefs.h"

namespace vx {
namespace {

// A grid of a few columns that is no data grid. Its columns are handles to
// its own slots: the features only pass them back.
class TListHost : public TObject, public IDBGridFeaturesHostVx {
 public:
  // A slot's address doubles as its column handle, so a handle holds only while FSlots keeps its
  // storage. AddColumn may reallocate the vector, which is why the fixture adds its columns before
  // any handle is handed out.
  struct TSlot {
    String FieldName;
    bool Descending = false;
    bool Marked = false;
    TSTFilterExpressionVx Filter;
  };

  explicit TListHost(TDataSet* DataSet) : FDataSet(DataSet) {}
  std::vector<TSlot>& Slots() { return FSlots; }
  void AddColumn(const String& FieldName) { FSlots.emplace_back().FieldName = FieldName; }
  // Filter texts as the user types them; an empty text removes the filter.
  void SetFilterText(std::size_t Slot, const String& Text, TSTOperandTypeVx Type) {
    TSTFilterExpressionVx E;
    // An empty text skips the parser and stores an expression typed botNon, whatever Type the
    // caller passed. Slot is used unchecked, so the column must have been added first.
    E.ExpressionType = Text.empty() ? botNon : Type;
    if (!Text.empty()) ParseSTFilterExpressionVx(Text, E, fdoEqual);
    FSlots[Slot].Filter = E;
  }

  TDataSet* FeaturesDataSet() override { return FDataSet; }
  // Terms come out in slot order, so with several marked slots the earlier column is the earlier
  // term. With none marked the list is empty. The requested scope is ignored.
  TGridSortTermsVx SortRequest(const TGridSortScopeVx&) override {
    TGridSortTermsVx Terms;
    for (const TSlot& S : FSlots)
      if (S.Marked) Terms.push_back({S.FieldName, FDataSet->FindField(S.FieldName), S.Descending});
    return Terms;
  }
  bool SortsInDataSet() override { return true; }
  bool FiltersInDataSet() override { return true; }
  std::vector<TColumnVx*> FilterColumns() override {
    std::vector<TColumnVx*> Columns;
    // The loop must bind by reference: a copy would yield the address of a loop local instead of
    // the slot.
    for (TSlot& S : FSlots) Columns.push_back(reinterpret_cast<TColumnVx*>(&S));
    return Columns;
  }
  TGridColumnConditionVx ColumnCondition(TColumnVx* Column) override {
    // Valid only for handles that FilterColumns made, since the cast back is not checked.
    const TSlot& S = *reinterpret_cast<TSlot*>(Column);
    TGridColumnConditionVx C;
    C.Expression = S.Filter;
    // FindField gives null for a name the data set lacks, and OneField then turns false while
    // FieldName still carries the name.
    C.Field = C.ColumnField = FDataSet->FindField(S.FieldName);
    C.FieldName = S.FieldName;
    C.OneField = C.Field != nullptr;
    return C;
  }
  void ApplyRecordFilterHook() override {}
  void FillStandardFilterValues(TColumnVx*, TStrings*) override {}
  void FillStandardFilterCommands(TColumnVx*, TStrings*, bool, bool) override {}
  TBMListVx* SelectedRowList() override { return nullptr; }
  std::vector<TColumnVx*> SearchColumns() override { return FilterColumns(); }
  Integer CurrentColumnIndex() override { return 0; }
  void SetCurrentColumnIndex(Integer) override {}
  String ColumnFieldName(TColumnVx* Column) override { return reinterpret_cast<TSlot*>(Column)->FieldName; }
  String ColumnCellText(TColumnVx* Column, bool) override {
    TField* F = FDataSet->FindField(ColumnFieldName(Column));
    return F ? F->AsString() : String();
  }
  bool LocateCellText(const String&, const String&, TLocateTextOptionsVx, TLocateTextDirectionVx,
                      TLocateTextMatchingVx, Integer, const TLocateTextCheckValueEventVx&) override {
    return false;
  }
  bool ShowFindDialog(const String&, bool) override { return false; }
  bool SortsByShownValues() override { return false; }
  std::vector<TFieldType> ShownValueTypes() override { return {}; }
  void ShownSortValue(Variant&, Integer) override {}

 private:
  // Not owned; the data set must outlive the host.
  TDataSet* FDataSet;
  std::vector<TSlot> FSlots;
};

class MemTableFeaturesHost : public ::testing::Test {
 protected:
  void SetUp() override {
    T = std::make_unique<TMemTableVx>(nullptr);
    T->FieldDefs()->Add("ID", ftInteger);
    T->FieldDefs()->Add("NAME", ftString, 20);
    T->CreateDataSet();
    // Names run against the ids, so a sort by NAME gives an order that differs from the order of
    // insertion in both directions.
    for (const auto& [Id, Name] : std::vector<std::pair<Integer, const char*>>{{1, "b"}, {2, "c"}, {3, "a"}}) {
      T->Append();
      T->FieldByName("ID")->SetAsInteger(Id);
      T->FieldByName("NAME")->SetAsString(Name);
      T->Post();
    }
    // The columns become slot 0 for ID and slot 1 for NAME, the indexes the tests use.
    Host = std::make_unique<TListHost>(T.get());
    Host->AddColumn("ID");
    Host->AddColumn("NAME");
  }
  // Reads the ids in the order shown, under the current sort and filter, and leaves the cursor at
  // the end.
  std::vector<Integer> Ids() {
    std::vector<Integer> R;
    for (T->First(); !T->Eof(); T->Next()) R.push_back(T->FieldByName("ID")->AsInteger());
    return R;
  }
  TDatasetFeaturesVx* Features() { return GetDatasetFeaturesForDataSet(T.get()); }

  // Declared before Host so that it is destroyed after it, as Host keeps a raw pointer to the
  // table.
  std::unique_ptr<TMemTableVx> T;
  std::unique_ptr<TListHost> Host;
};

TEST_F(MemTableFeaturesHost, AHostThatIsNoDataGridSortsTheTable) {
  Host->Slots()[1].Marked = true;
  Host->Slots()[1].Descending = true;
  Features()->ApplySorting(Host.get(), T.get(), false);
  // Names descending are c, b, a, which belong to ids 2, 1, 3.
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 1, 3}));
  Host->Slots()[1].Descending = false;
  Features()->ApplySorting(Host.get(), T.get(), false);
  EXPECT_EQ(Ids(), (std::vector<Integer>{3, 1, 2}));
}

TEST_F(MemTableFeaturesHost, AHostThatIsNoDataGridFiltersTheTableAndTakesTheFilterAway) {
  Host->SetFilterText(0, ">= 2", botNumber);
  Host->SetFilterText(1, "<> c", botString);
  Features()->ApplyFilter(Host.get(), T.get(), false);
  EXPECT_TRUE(T->Filtered());
  // The first condition keeps ids 2 and 3, the second drops id 2 for its name c, so both must hold
  // together.
  EXPECT_EQ(Ids(), (std::vector<Integer>{3}));
  Host->SetFilterText(0, "", botNumber);
  Host->SetFilterText(1, "", botString);
  // Clearing the slots changes nothing in the table by itself; the filter goes when it is applied
  // again.
  Features()->ApplyFilter(Host.get(), T.get(), false);
  EXPECT_EQ(T->Filter(), "");
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 2, 3}));
}

// A sender that is neither a data grid nor another host is left alone.
TEST_F(MemTableFeaturesHost, ASenderThatIsNoHostChangesNothing) {
  // A plain TObject does not implement IDBGridFeaturesHostVx, so it can't supply columns or
  // conditions.
  TObject Other;
  // A text set beforehand makes an unwanted rewrite visible, since an empty filter would look the
  // same after being cleared.
  T->SetFilter("[ID] = 1");
  Features()->ApplyFilter(&Other, T.get(), false);
  Features()->ApplySorting(&Other, T.get(), false);
  EXPECT_EQ(T->Filter(), "[ID] = 1");
  EXPECT_FALSE(Features()->MoveRecords(&Other, nullptr, 0, true));
}

}  // namespace
}  // namespace vx
