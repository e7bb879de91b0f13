// Field value lists of the in-memory data set, object-reference fields and
// the string field whose calculated value may change outside edit mode.

#include <gtest/gtest.h>

#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/StringList.h"
#include "toolctrls/ToolCtrlsVx.h"

#include <random>

namespace vx {
namespace {

// A table with Qty (integer) and Code (string).
struct TValueLists : ::testing::Test {
  // Held by pointer so that a test can destroy the table early while a value list taken from it is
  // still alive.
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);
  void SetUp() override {
    TMTDataStructVx* S = T->MemTableData()->DataStruct();
    auto* Q = S->CreateField<TMTNumericDataFieldVx>();
    Q->SetFieldName("Qty");
    Q->SetNumericDataType(fdtIntegerVx);
    S->CreateField<TMTStringDataFieldVx>()->SetFieldName("Code");
    // The columns are in the structure before the table opens; the table is given no field objects
    // of its own here.
    T->Open();
  }
  void Fill(std::initializer_list<std::pair<Integer, const char*>> Rows) {
    for (auto [Q, C] : Rows) T->AppendRecord({Q, C});
  }
  // Copies the texts out, so a result stays as it was when the list changes later. The raw pointer
  // lets a caller pass a temporary list's get(): the temporary lives until the end of the full
  // expression, which is after the copy is made. It is static so that the larger fixture below can
  // use it too.
  static std::vector<String> Texts(IMemTableDataFieldValueListVx* L) {
    std::vector<String> R;
    TStrings* S = L->GetValues();
    for (Integer I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
    return R;
  }
};

TEST_F(TValueLists, NumbersComeInKeyOrderOnceAndFollowChanges) {
  // Qty 3 comes twice and out of order, so the expected 1, 2, 3 shows both the sorting and the
  // dropping of the repeat.
  Fill({{3, "a"}, {1, "b"}, {3, "c"}, {2, "d"}});
  auto L = T->GetFieldValueList("Qty");
  ASSERT_TRUE(L);
  EXPECT_EQ((std::vector<String>{"1", "2", "3"}), Texts(L.get()));
  // The last record is {2, "d"}. Its Qty goes from 2 to 7, so 2 must vanish from the list and 7
  // must come at its end, read through the same L without asking the table for a new list.
  T->Last();
  T->Edit();
  T->FieldByName("Qty")->SetAsInteger(7);
  T->Post();
  EXPECT_EQ((std::vector<String>{"1", "3", "7"}), Texts(L.get()));
  // The same strings object for the list's whole life.
  EXPECT_EQ(L->GetValues(), L->GetValues());
}

TEST_F(TValueLists, TextsFollowTheTablesCaseRule) {
  Fill({{1, "abc"}, {2, "ABC"}, {3, "x"}});
  // With case significant both spellings are kept, and "ABC" sorts before "abc".
  EXPECT_EQ((std::vector<String>{"ABC", "abc", "x"}), Texts(T->GetFieldValueList("Code").get()));
  // With case ignored, "abc" and "ABC" count as one text, and the spelling met first in record
  // order stays. The list is asked for anew after the option changes.
  T->SetFilterOptions({foCaseInsensitive});
  EXPECT_EQ((std::vector<String>{"abc", "x"}), Texts(T->GetFieldValueList("Code").get()));
}

TEST_F(TValueLists, AFilterRestrictsTheListAndABadOneChangesNothing) {
  Fill({{1, "a"}, {2, "b"}, {3, "c"}});
  auto L = T->GetFieldValueList("Code");
  // The filter names Qty although the list shows Code: it picks records, and any field of the
  // table may decide, not just the listed one. Qty > 1 leaves the records with "b" and "c".
  L->SetFilter("Qty > 1");
  EXPECT_EQ((std::vector<String>{"b", "c"}), Texts(L.get()));
  L->SetFilter("Qty > 10");
  EXPECT_TRUE(Texts(L.get()).empty());
  // The broken expression raises, and the filter before it, Qty > 10, stays in force. That is why
  // the list is still empty afterwards and does not fall back to all three codes.
  EXPECT_THROW(L->SetFilter("Qty >"), Exception);
  EXPECT_TRUE(Texts(L.get()).empty());
  L->SetFilter("");
  EXPECT_EQ(3u, Texts(L.get()).size());
}

TEST_F(TValueLists, UnknownCalculatedAndVanishedFields) {
  // An unknown name gives an empty pointer, not an exception, so a caller has to test the result
  // before using it.
  EXPECT_FALSE(T->GetFieldValueList("Nope"));
  Fill({{1, "a"}});
  auto L = T->GetFieldValueList("Qty");
  ASSERT_EQ(1u, Texts(L.get()).size());
  // The list outlives the table and its store: it is empty from then on.
  L->SetFilter("Qty > 0");
  // Destroys the table and its store while L is still held. Reading L from here on must not touch
  // either of them.
  T.reset();
  EXPECT_TRUE(Texts(L.get()).empty());
  // A filter that names the gone table's fields no longer parses.
  EXPECT_THROW(L->SetFilter("Qty > 5"), Exception);
  // The refused filter changes nothing here either: the list can still be read and stays empty.
  EXPECT_TRUE(Texts(L.get()).empty());
}

TEST_F(TValueLists, AFieldTheStoreDoesNotHoldGivesAnEmptyList) {
  // The fixture has opened the table already. It is closed so that field objects can be added by
  // hand, and opened again once both are in place.
  T->Close();
  auto* Q = new TIntegerField(T.get());
  Q->SetFieldName("Qty");
  Q->SetDataSet(T.get());
  auto* Calc = new TStringField(T.get());
  Calc->SetFieldName("Label");
  // Label has a field object but no column in the structure. GetFieldValueList therefore knows the
  // name and returns a list, unlike for "Nope" above, yet the store has no values to put in it.
  Calc->SetFieldKind(fkCalculated);
  Calc->SetDataSet(T.get());
  T->Open();
  T->AppendRecord({1});
  auto L = T->GetFieldValueList("Label");
  ASSERT_TRUE(L);
  EXPECT_TRUE(Texts(L.get()).empty());
}

// A larger table of numbers of several types, dates and texts, some Null: each
// field's list is what its key index gives (equal neighbours once), with
// and without a filter, however many records and threads make it.
struct TLargeValueLists : ::testing::TestWithParam<const char*> {
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);
  void SetUp() override {
    TMTDataStructVx* S = T->MemTableData()->DataStruct();
    mttest::AddNumber(S, "Qty");
    mttest::AddNumber(S, "Price", fdtFloatVx);
    auto* Day = S->CreateField<TMTDateTimeDataFieldVx>();
    Day->SetFieldName("Day");
    Day->SetDateTimeDataType(fdtDateTimeVx);
    mttest::AddNumber(S, "Cost", fdtCurrencyVx);
    mttest::AddNumber(S, "Weight", fdtSingleVx);
    mttest::AddString(S, "Name", 20);
    T->Open();
    // A fixed seed makes each run draw the same numbers, so a failure can be repeated.
    std::mt19937 Rng(7);
    // Turns about one value in twenty into Null. The draw is made separately for each field, so a
    // record may have a Null Qty and still have a Name.
    auto Maybe = [&](Variant V) { return Rng() % 20 == 0 ? Null() : V; };
    for (Integer I = 0; I < 20000; ++I) {
      // Q runs from -1000 to 1999. The cast comes before the subtraction because the generator
      // gives unsigned numbers, which would wrap around below zero.
      const Integer Q = static_cast<Integer>(Rng() % 3000) - 1000;
      // P is a multiple of 1/8 from -2000 to 10499.875, so a double holds it exactly.
      const double P = static_cast<double>(Rng() % 100000) / 8 - 2000;
      // A braced list is evaluated from left to right, so the draws fall in a fixed order. Day
      // gets dates with a time part, in steps of 1/128 of a day. Weight gets thirds, which a
      // single has to round. The remainder keeps the sign of Q: Q = -1000 gives -300, so a name
      // may read "name-300".
      T->AppendRecord({Maybe(Q), Maybe(P), Maybe(VarFromDateTime(45000 + P / 16)), Maybe(P), Maybe(P / 3),
                     Maybe(String(Rng() % 2 ? "name" : "NAME") + std::to_string(Q % 700))});
    }
  }
  // The texts in the order of the field's key index over the records that
  // pass Filter (a Qty bound, or none).
  std::vector<String> IndexTexts(const String& Field, Integer QtyAbove) {
    TRecordsListVx* List = T->MemTableData()->RecordsList();
    const Integer FI = T->MemTableData()->DataStruct()->FieldIndex(Field);
    const Integer QI = T->MemTableData()->DataStruct()->FieldIndex("Qty");
    // An index of the test's own over the same records, built without going through the value list
    // under test, so the two results can be compared.
    std::unique_ptr<TMTIndexVx> Index = TMTIndexVx::CreateApart(List);
    Index->SetFields(Field);
    Index->SetActive(true);
    std::vector<String> R;
    // Texts: as a sorted list without duplicates takes them in record order.
    TStringList Sorted;
    // A sorted string list that ignores duplicates keeps the first spelling added. When case does
    // not count, "NAME5" added after "name5" is dropped.
    Sorted.SetDuplicates(dupIgnore);
    Sorted.SetSorted(true);
    // The case rule is read from the table at each call, so the same helper serves before and
    // after the test changes the filter options.
    Sorted.SetCaseSensitive(!T->FilterOptions().Contains(foCaseInsensitive));
    // The test of Field stands in the loop condition: this loop runs for Name alone, and the index
    // loop further down for the other fields.
    for (Integer I = 0; Field == "Name" && I < List->Count(); ++I) {
      const Variant Q = List->Rec(I)->GetDataValue(QI, dvvValueVx);
      // A bound of -10000 means no filter, as it lies below the smallest Qty of -1000. With a real
      // bound a Null Qty fails, as it does in the filter expression, and the bound itself is left
      // out: for 1500 a Qty of 1500 is skipped and 1501 passes.
      if (QtyAbove > -10000 && (VarIsNull(Q) || Q.AsInteger() <= QtyAbove)) continue;
      Sorted.Add(VarToStr(List->Rec(I)->GetDataValue(FI, dvvValueVx)));
    }
    for (Integer I = 0; I < Sorted.Count(); ++I) R.push_back(Sorted.Strings(I));
    for (Integer I = 0; Field != "Name" && I < Index->Count(); ++I) {
      // An index item holds a record's position in the records list, not the record itself.
      TMemoryRecordVx* Rec = List->Rec(Index->Items(I).RecIndex);
      const Variant Q = Rec->GetDataValue(QI, dvvValueVx);
      if (QtyAbove > -10000 && (VarIsNull(Q) || Q.AsInteger() <= QtyAbove)) continue;
      const String Text = VarToStrVx(Rec->GetDataValue(FI, dvvValueVx));
      // Comparing with the last text is enough, because the index puts equal keys next to each
      // other. Neighbours whose values differ but print alike also become one entry.
      if (R.empty() || R.back() != Text) R.push_back(Text);
    }
    return R;
  }
};

TEST_P(TLargeValueLists, AFieldsListIsWhatItsKeyIndexGives) {
  auto L = T->GetFieldValueList(GetParam());
  ASSERT_TRUE(L);
  const std::vector<String> All = TValueLists::Texts(L.get());
  // Makes sure there is something to compare: two empty lists would pass the next check as equal.
  EXPECT_GT(All.size(), 100u);
  EXPECT_EQ(IndexTexts(GetParam(), -10000), All);
  // For Qty itself this cuts the list by its own values; for the other fields it cuts by another
  // column of the same record.
  L->SetFilter("Qty > 1500");
  EXPECT_EQ(IndexTexts(GetParam(), 1500), TValueLists::Texts(L.get()));
  L->SetFilter("");
  T->SetFilterOptions({foCaseInsensitive});
  EXPECT_EQ(IndexTexts(GetParam(), -10000), TValueLists::Texts(T->GetFieldValueList(GetParam()).get()));
}

// The whole comparison runs once for each column the fixture creates.
INSTANTIATE_TEST_SUITE_P(Fields, TLargeValueLists, ::testing::Values("Qty", "Price", "Day", "Cost", "Weight", "Name"));

TEST(ValueListOverView, AViewWithoutTheFieldGivesAnEmptyListAndAViewListsItsRowsSorted) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->MemTableData()->DataStruct()->CreateField<TMTStringDataFieldVx>()->SetFieldName("Code");
  T->Open();
  // Four rows give two texts: the second "b" is not listed again, and the count of 2 below leaves
  // no entry for the last row.
  for (const char* C : {"b", "a", "b", ""}) T->AppendRecord({C});
  auto* L = new TMemTableDataFieldValueListVx(T.get());
  // Hold keeps a reference for the length of the test; the raw L stays in use for the setters of
  // the class.
  TInterfacePtr<IMemTableDataFieldValueListVx> Hold(L);
  L->SetDataObject(T->RecordsView());
  L->SetFieldName("Code");
  TStrings* S = L->GetValues();
  ASSERT_EQ(2, S->Count());
  EXPECT_EQ("a", S->Strings(0));
  EXPECT_EQ("b", S->Strings(1));
  // Changing the field after the list has been read must drop the old texts. A name the view does
  // not know gives no texts and no exception.
  L->SetFieldName("Missing");
  EXPECT_EQ(0, L->GetValues()->Count());
  EXPECT_FALSE(L->DataObsoleted());
}

TEST(ValueListLookup, ALookupFieldListsTheLookupDataSetsResultTexts) {
  // Declared before the table that looks things up in it, so it is destroyed after that table.
  auto Cities = std::make_unique<TRefDataSet>(nullptr);
  Cities->FieldDefs()->Add("Id", ftInteger);
  Cities->FieldDefs()->Add("City", ftString, 10);
  Cities->CreateDataSet();
  for (auto [Id, City] : {std::pair{1, "Rome"}, {2, "Oslo"}, {3, "Rome"}}) Cities->AppendRecord({Id, City});
  // Puts the cursor on the second city. The last check of this test expects it there again, so
  // filling the list must not leave the lookup data set on another record.
  Cities->SetRecNo(2);
  auto T = std::make_unique<TMemTableVx>(nullptr);
  // Only CityId is a column of the store. CityName exists as a lookup field alone.
  auto* K = T->MemTableData()->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  K->SetFieldName("CityId");
  K->SetNumericDataType(fdtIntegerVx);
  auto* Id = new TIntegerField(T.get());
  Id->SetFieldName("CityId");
  Id->SetDataSet(T.get());
  auto* L = new TStringField(T.get());
  L->SetFieldName("CityName");
  L->SetFieldKind(fkLookup);
  L->SetLookupDataSet(Cities.get());
  L->SetKeyFields("CityId");
  L->SetLookupKeyFields("Id");
  L->SetLookupResultField("City");
  L->SetDataSet(T.get());
  // No record is ever added to this table, so the texts found below can only come from Cities.
  // They come sorted, Oslo before Rome, and Rome, which two cities have, comes once.
  T->Open();
  auto List = T->GetFieldValueList("CityName");
  ASSERT_TRUE(List);
  TStrings* S = List->GetValues();
  ASSERT_EQ(2, S->Count());
  EXPECT_EQ("Oslo", S->Strings(0));
  EXPECT_EQ("Rome", S->Strings(1));
  EXPECT_EQ(2, Cities->RecNo());
}

// ---------------------------------------------------------------------------
// Object references

struct TRefObjects : ::testing::Test {
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);
  TRefObjectField* Obj = nullptr;
  // A plain member, not made with new, so neither the table nor the field may ever delete it. The
  // store keeps just its address.
  TObject Thing;
  void SetUp() override {
    TMTDataStructVx* S = T->MemTableData()->DataStruct();
    auto* Id = S->CreateField<TMTNumericDataFieldVx>();
    Id->SetFieldName("Id");
    Id->SetNumericDataType(fdtIntegerVx);
    S->CreateField<TMTRefObjectFieldVx>()->SetFieldName("Obj");
    auto* IdF = new TIntegerField(T.get());
    IdF->SetFieldName("Id");
    IdF->SetDataSet(T.get());
    Obj = new TRefObjectField(T.get());
    Obj->SetFieldName("Obj");
    Obj->SetDataSet(T.get());
    T->Open();
  }
};

TEST_F(TRefObjects, TheFieldShowsTheObjectWithoutOwningIt) {
  // Only Id gets a value here, which leaves Obj unset in the new record.
  T->AppendRecord({1});
  // Null reads as a wrapper of nil, not as Null.
  EXPECT_EQ(nullptr, Obj->Value());
  const Variant V = Obj->AsVariant();
  EXPECT_FALSE(VarIsNull(V));
  EXPECT_EQ(nullptr, VariantToRefObject(V));
  T->Edit();
  Obj->SetValue(&Thing);
  T->Post();
  EXPECT_EQ(&Thing, Obj->Value());
  EXPECT_EQ(&Thing, VariantToRefObject(Obj->AsVariant()));
  T->Edit();
  // A wrapped nil is the variant that clears the field; a plain Null is refused, as the next test
  // shows.
  Obj->SetAsVariant(RefObjectToVariant(nullptr));
  T->Post();
  EXPECT_EQ(nullptr, Obj->Value());
}

TEST_F(TRefObjects, AVariantHoldingNoReferenceIsRefusedAndChangesNothing) {
  T->AppendRecord({1});
  T->Edit();
  // Set before the loop so that each refused write has something to spoil. The value is checked
  // while the record is still being edited.
  Obj->SetValue(&Thing);
  for (const Variant& Bad : {Variant(5), Variant(Null()), Variant("text")})
    EXPECT_THROW(Obj->SetAsVariant(Bad), Exception);
  EXPECT_EQ(&Thing, Obj->Value());
  T->Cancel();
  // Outside edit mode the table refuses the write.
  EXPECT_THROW(Obj->SetValue(&Thing), EDatabaseError);
}

TEST(RefObjectField, AnObjectReferenceColumnGetsItsFieldByDefault) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  TMTDataStructVx* S = T->MemTableData()->DataStruct();
  S->CreateField<TMTStringDataFieldVx>()->SetFieldName("A");
  S->CreateField<TMTRefObjectFieldVx>()->SetFieldName("Obj");
  S->CreateField<TMTStringDataFieldVx>()->SetFieldName("B");
  // No field objects were made by hand, so opening the table has to create one for each of the
  // three columns.
  T->Open();
  ASSERT_EQ(3, T->FieldCount());
  // Index 1 is the middle column, so the check also covers the order of the fields. The cast gives
  // null if the table chose another field class.
  auto* F = dynamic_cast<TRefObjectField*>(T->Fields()->Fields(1));
  ASSERT_NE(nullptr, F);
  EXPECT_EQ("Obj", F->FieldName());
  TObject Thing;
  T->Append();
  F->SetValue(&Thing);
  T->Post();
  EXPECT_EQ(&Thing, F->Value());
}

TEST(RefObjectField, TheTableAndItsFieldClassesAreKnownToForms) {
  // The name is added to the message because one loop checks several classes.
  for (const char* Name : {"TMemTableVx", "TRefObjectField", "TMTStringFieldVx"}) EXPECT_NE(nullptr, GetClass(Name)) << Name;
}

TEST(RefObjectField, WithoutADataSetReadingAndWritingRaise) {
  TRefObjectField F(nullptr);
  F.SetFieldName("Obj");
  // The first pass reads and the second writes; both must raise the same message, which names the
  // field.
  for (int Write = 0; Write < 2; ++Write) {
    try {
      if (Write)
        F.SetValue(nullptr);
      else
        (void)F.Value();
      FAIL() << "no error";
    } catch (const EDatabaseError& E) {
      EXPECT_EQ("Field 'Obj' has no dataset", E.Message());
    }
  }
}

TEST(MTStringField, CalculatedValuesMayChangeOutsideEditModeOnlyInTheTable) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->MemTableData()->DataStruct()->CreateField<TMTStringDataFieldVx>()->SetFieldName("Code");
  // The same class as the calculated field below, so a difference in behaviour comes from the
  // field kind and not from the class.
  auto* Code = new TMTStringFieldVx(T.get());
  Code->SetFieldName("Code");
  Code->SetDataSet(T.get());
  auto* Calc = new TMTStringFieldVx(T.get());
  Calc->SetFieldName("Shown");
  Calc->SetFieldKind(fkCalculated);
  Calc->SetDataSet(T.get());
  // The handler writes a text and clears it again. Both calls must be allowed during calculation,
  // and the last one decides: the value is Null after the append.
  T->SetOnCalcFields([Calc](TDataSet*) {
    Calc->SetAsString("x");
    Calc->Clear();
  });
  T->Open();
  T->AppendRecord({"a"});
  EXPECT_TRUE(Calc->IsNull());
  // While browsing, the calculated value takes a write; a data field does not.
  ASSERT_EQ(T->State(), dsBrowse);
  // The handler goes first, since a recalculation through it would clear the text typed next.
  T->SetOnCalcFields(nullptr);
  Calc->SetAsString("typed");
  EXPECT_EQ(Calc->AsString(), "typed");
  EXPECT_THROW(Code->SetAsString("b"), EDatabaseError);
  EXPECT_EQ(Code->AsString(), "a");
  EXPECT_FALSE(Code->CanModifyWithoutEditMode());
  EXPECT_TRUE(Calc->CanModifyWithoutEditMode());
  // Asked through the interface, the field must give the same answer as when asked directly.
  ICalcFieldVx* I = Supports<ICalcFieldVx>(Calc);
  ASSERT_NE(nullptr, I);
  EXPECT_TRUE(I->CanModifyWithoutEditMode());

  // A field of the same class, name and kind, but in a data set that is not the in-memory table:
  // the permission depends on the data set as well.
  TRefDataSet Other(nullptr);
  TMTStringFieldVx Elsewhere(nullptr);
  Elsewhere.SetFieldName("Shown");
  Elsewhere.SetFieldKind(fkCalculated);
  Elsewhere.SetDataSet(&Other);
  EXPECT_FALSE(Elsewhere.CanModifyWithoutEditMode());
  // Takes the field off Other before the two locals are destroyed.
  Elsewhere.SetDataSet(nullptr);
}

}  // namespace
}  // namespace vx
