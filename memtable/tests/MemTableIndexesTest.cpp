// Key indexes of the records list.

#include <gtest/gtest.h>

#include <ostream>

#include <set>

#include "memtable/tests/MemTableTestUtil.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

using mttest::TStoreFixture;

class Indexes : public ::testing::Test {
 protected:
  // Id is field 0 and Code field 1; the tests set values by these numbers.
  void SetUp() override {
    S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTStringDataFieldVx>("Code");
  }
  // Activation comes last because it builds the index from the records already there, using the
  // fields and the uniqueness set before.
  TMTIndexVx* AddIndex(const String& Fields, bool Unique) {
    TMTIndexVx* I = S.List()->Indexes()->Add();
    I->SetFields(Fields);
    I->SetUnique(Unique);
    I->SetActive(true);
    return I;
  }
  // Every record appears once, under its own key.
  void ExpectConsistent(TMTIndexVx* I) {
    // Checks the size first: with equal counts, valid positions and no repeats, each record has
    // exactly one entry. The keys are compared as text since a key of several fields is an array.
    // Neighbours may be equal but must not descend.
    ASSERT_EQ(I->Count(), S.List()->Count());
    std::set<Integer> Seen;
    for (Integer E = 0; E < I->Count(); ++E) {
      const TIndexItemVx& Item = I->Items(E);
      ASSERT_GE(Item.RecIndex, 0);
      ASSERT_LT(Item.RecIndex, S.List()->Count());
      EXPECT_TRUE(Seen.insert(Item.RecIndex).second) << "position listed twice: " << Item.RecIndex;
      EXPECT_EQ(AnyVarToStrVx(Item.Value),
                AnyVarToStrVx(S.List()->Rec(Item.RecIndex)->GetDataValues(I->Fields(), dvvValueVx)));
      if (E > 0) {
        EXPECT_NE(DBVarCompareValue(I->Items(E - 1).Value, Item.Value), vrGreaterThan);
      }
    }
  }
  TStoreFixture S;
};

TEST_F(Indexes, ADuplicateTwoFieldKeyIsRefusedWithItsText) {
  TMTIndexVx* I = AddIndex("Id;Code", true);
  S.Append({1, "a"});
  S.Append({1, "b"});
  try {
    // Both parts have to match: the record (1, b) shared the Id alone and was accepted.
    S.Append({1, "a"});
    FAIL();
  } catch (const EUniqueKeyViolationVx& E) {
    EXPECT_EQ(E.Message(), "Unique key violation \r\n FieldNames: Id;Code\r\n Value: \"[1, a]\"");
    EXPECT_EQ(E.FieldNames, "Id;Code");
    EXPECT_TRUE(VarIsArray(E.Value));
  }
  // The refused record must be in neither the list nor the index.
  EXPECT_EQ(S.List()->Count(), 2);
  ExpectConsistent(I);
}

TEST_F(Indexes, ChangingAKeyToAnotherRecordsKeyIsRefusedAndToItsOwnIsNot) {
  TMTIndexVx* I = AddIndex("Code", true);
  S.Append({1, "a"});
  TMemoryRecordVx* B = S.Append({2, "b"});
  B->Edit();
  B->SetDataValue(1, dvvValueVx, "b");
  // The index has to leave the record itself out of the comparison, or posting an unchanged key
  // would collide with its own entry.
  EXPECT_NO_THROW(B->Post());
  B->Edit();
  B->SetDataValue(1, dvvValueVx, "a");
  EXPECT_THROW(B->Post(), EUniqueKeyViolationVx);
  B->Cancel();
  ExpectConsistent(I);
}

TEST_F(Indexes, InsertingAtTheFrontShiftsEveryEntryAndDeletingShiftsBack) {
  TMTIndexVx* I = AddIndex("Id", false);
  for (Integer K : {10, 20, 30}) S.Append({K, "x"});
  auto R = S.List()->NewRecord();
  R->SetDataValue(0, dvvValueVx, 5);
  // Entries refer to records by position, so an insertion at the front must raise all the others
  // by one: key 30 goes from position 2 to 3, and back to 2 after the deletion. The list takes
  // over the new record.
  S.List()->InsertRecord(0, std::move(R));
  Integer Pos = -1;
  ASSERT_TRUE(I->FindRecordIndexByKey(30, Pos));
  EXPECT_EQ(Pos, 3);
  ExpectConsistent(I);
  S.List()->DeleteRecord(0);
  ASSERT_TRUE(I->FindRecordIndexByKey(30, Pos));
  EXPECT_EQ(Pos, 2);
  EXPECT_FALSE(I->FindRecordIndexByKey(25, Pos));
  EXPECT_EQ(Pos, 2);
  ExpectConsistent(I);
}

// With equal keys a search by value alone can't tell which entry belongs to a record; the position
// must decide. The keys go from 7 7 7 7 7 to 9 7 7 7 7, then to 9 7 7 7 by the deletion and to 9 7
// 8 7 by SetValue, which leaves two sevens.
TEST_F(Indexes, EqualKeysOfANonUniqueIndexKeepTheirOwnEntries) {
  TMTIndexVx* I = AddIndex("Id", false);
  for (Integer N = 0; N < 5; ++N) S.Append({7, "same"});
  TMemoryRecordVx* First = S.List()->Rec(0);
  First->Edit();
  First->SetDataValue(0, dvvValueVx, 9);
  First->Post();
  ExpectConsistent(I);
  S.List()->DeleteRecord(1);
  ExpectConsistent(I);
  S.List()->SetValue(2, 0, 8);
  ExpectConsistent(I);
  std::vector<TMemoryRecordVx*> Sevens;
  I->FillMatchedRecsList(7, Sevens);
  EXPECT_EQ(Sevens.size(), 2u);
}

TEST_F(Indexes, MarkedDeletionsAndMovesKeepTheIndexTrue) {
  TMTIndexVx* I = AddIndex("Id", false);
  for (Integer K : {3, 1, 2}) S.Append({K, "x"});
  // The list goes from 3, 1, 2 to 1, 2, 3. The keys stay as they were, but the positions in the
  // entries change.
  S.List()->Move(0, 2);
  ExpectConsistent(I);
  S.List()->SetCachedUpdates(true);
  // With cached updates on, the deletion still has to take key 1 out of the index at once.
  S.List()->DeleteRecord(0);
  EXPECT_EQ(I->Count(), 2);
  Integer Pos;
  EXPECT_FALSE(I->FindRecordIndexByKey(1, Pos));
}

struct TNullKeyCase {
  const char* Title;
  const char* Fields;
  bool Raises;
};
// Makes a failing case appear by its title in the test output.
void PrintTo(const TNullKeyCase& C, std::ostream* Os) { *Os << C.Title; }


class NullKeys : public ::testing::TestWithParam<TNullKeyCase> {};

// A single-field Null never collides; keys of several fields compare as they are.
TEST_P(NullKeys, CollideTheSameWayOnAddingChangingAndRebuilding) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
  S.Add<TMTStringDataFieldVx>("Code");
  // Two records without any value exist before the index does, so activating it has to judge them
  // while building.
  S.Append({Null(), Null()});
  S.Append({Null(), Null()});
  TMTIndexVx* I = S.List()->Indexes()->Add();
  I->SetFields(GetParam().Fields);
  I->SetUnique(true);
  if (GetParam().Raises) {
    EXPECT_THROW(I->SetActive(true), EUniqueKeyViolationVx);
  } else {
    EXPECT_NO_THROW(I->SetActive(true));
  }
  // The index is not activated again, so in the raising case this also shows that it still guards
  // the list after the failed activation.
  S.List()->Clear();
  S.Append({Null(), Null()});
  TMemoryRecordVx* Other = S.Append({5, "k"});
  if (GetParam().Raises) {
    EXPECT_THROW(S.Append({Null(), Null()}), EUniqueKeyViolationVx);
  } else {
    EXPECT_NO_THROW(S.Append({Null(), Null()}));
  }
  // Now the third way to a collision: an existing record is changed until its key equals that of
  // the first one.
  Other->Edit();
  Other->SetDataValue(0, dvvValueVx, Null());
  Other->SetDataValue(1, dvvValueVx, Null());
  if (GetParam().Raises) {
    EXPECT_THROW(Other->Post(), EUniqueKeyViolationVx);
  } else {
    EXPECT_NO_THROW(Other->Post());
  }
}

// The titles become part of the test names, so they may hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(Keys, NullKeys,
                         ::testing::Values(TNullKeyCase{"SingleField", "Id", false},
                                           TNullKeyCase{"TwoFields", "Id;Code", true}),
                         [](const auto& Info) { return String(Info.param.Title); });

TEST_F(Indexes, SearchesAndComparability) {
  TMTIndexVx* I = AddIndex("Id", false);
  for (Integer K : {4, 2, 2, 8}) S.Append({K, "x"});
  Integer Pos = -1;
  EXPECT_FALSE(I->FindKeyValueIndex(5, Pos));
  // The sorted keys are 2, 2, 4, 8. For the absent 5 the position is 3, where it would have to be
  // inserted.
  EXPECT_EQ(Pos, 3);
  std::vector<const TIndexItemVx*> Twos;
  I->FillMatchedKeyList(2, Twos);
  EXPECT_EQ(Twos.size(), 2u);
  try {
    // An array can't be ordered against the plain values of a single-field index. That raises an
    // error, while a key that is merely absent gives false.
    I->FindKeyValueIndex(VarArrayOf({1, 2}), Pos);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TMTIndexVx.FindKeyValueIndex: values is not comparable.");
  }
  // Field names are matched without regard to case.
  EXPECT_EQ(S.List()->Indexes()->GetIndexForFields("ID"), I);
}

TEST_F(Indexes, AStandAloneIndexAndAnInactiveOne) {
  for (Integer K : {3, 1}) S.Append({K, "x"});
  // The caller owns this index; it reads the list's records without being in its collection. Key 1
  // belongs to the second record, so the first entry has position 1.
  std::unique_ptr<TMTIndexVx> Apart = TMTIndexVx::CreateApart(S.List());
  Apart->SetFields("Id");
  Apart->SetActive(true);
  ASSERT_EQ(Apart->Count(), 2);
  EXPECT_EQ(Apart->Items(0).RecIndex, 1);
  TMTIndexVx* Off = S.List()->Indexes()->Add();
  Off->SetFields("Id");
  // An inactive index takes no notice of additions. Activating it collects all three records, and
  // deactivating empties it again.
  S.Append({2, "y"});
  EXPECT_EQ(Off->Count(), 0);
  Off->SetActive(true);
  EXPECT_EQ(Off->Count(), 3);
  Off->SetActive(false);
  EXPECT_EQ(Off->Count(), 0);
}

TEST_F(Indexes, DestroyingTheTableRemovesTheIndexes) {
  AddIndex("Id", true);
  S.Append({1, "a"});
  // The indexes refer to fields by name, so they go together with the structure.
  S.Store->DestroyTable();
  EXPECT_EQ(S.List()->Indexes()->Count(), 0);
  EXPECT_EQ(S.Struct()->Count(), 0);
}

}  // namespace
}  // namespace vx
