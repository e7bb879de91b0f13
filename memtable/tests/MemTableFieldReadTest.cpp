// Reading field values of the in-memory data set: texts come out as Unicode
// strings cut to the field's size in characters, whether the store shares
// them or not, and a field's null test agrees with its value, also when an
// OnGetFieldValue handler changes what is read.

#include <gtest/gtest.h>

#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"

namespace vx {
namespace {

struct TTextCase {
  const char* Stored;
  const char* Read;
};

// Size 10 in characters; "é" is two bytes.
const TTextCase TextCases[] = {
    {"abc", "abc"},
    {"abcdefghij", "abcdefghij"},
    {"abcdefghijklmnop", "abcdefghij"},
    {"ééééé", "ééééé"},
    {"éééééééééééé", "éééééééééé"},
    {"", ""},
};

class MemTableTextRead : public ::testing::TestWithParam<std::size_t> {};

// Records go into the store without the data set's checks, as a loader
// fills it; enough records that the store shares repeated texts.
TEST_P(MemTableTextRead, TextsAreUnicodeAndCutToTheFieldSize) {
  const TTextCase& Case = TextCases[GetParam()];
  auto T = std::make_unique<TMemTableVx>(nullptr);
  mttest::AddIdNameAmount(T->MemTableData()->DataStruct());
  TRecordsListVx* L = T->MemTableData()->RecordsList();
  constexpr Integer Count = 100;
  L->BeginUpdate();
  for (Integer R = 0; R < Count; ++R) {
    auto Rec = L->NewRecord();
    Rec->SetDataValue(0, dvvValueVx, Variant(R));
    Rec->SetDataValue(1, dvvValueVx, Variant(String(Case.Stored)));
    Rec->SetDataValue(2, dvvValueVx, Variant(1.5));
    L->FetchRecord(std::move(Rec));
  }
  L->EndUpdate();
  T->Open();
  TField* Name = T->FieldByName("Name");
  for (Integer R : {0, Count - 1}) {
    T->SetRecNo(R + 1);
    EXPECT_EQ(Name->AsString(), Case.Read) << R;
    EXPECT_EQ(Name->DisplayText(), Case.Read) << R;
    const Variant V = Name->AsVariant();
    EXPECT_EQ(VarType(V), varUString) << R;
    EXPECT_EQ(V.AsString(), Case.Read) << R;
    EXPECT_FALSE(Name->IsNull()) << R;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, MemTableTextRead, ::testing::Range<std::size_t>(0, std::size(TextCases)));

struct TNullCase {
  const char* Name;
  bool StoredNull;
  int Handler;  // 0 none, 1 makes the value null, 2 gives a value
  bool ReadNull;
};

const TNullCase NullCases[] = {
    {"StoredValue", false, 0, false},
    {"StoredNull", true, 0, true},
    {"HandlerClearsValue", false, 1, true},
    {"HandlerFillsNull", true, 2, false},
};

class MemTableNullRead : public ::testing::TestWithParam<TNullCase> {};

TEST_P(MemTableNullRead, IsNullAgreesWithTheValueRead) {
  const TNullCase& Case = GetParam();
  auto T = std::make_unique<TMemTableVx>(nullptr);
  mttest::AddIdNameAmount(T->MemTableData()->DataStruct());
  T->Open();
  T->AppendRecord({1, Case.StoredNull ? Null() : Variant("x"), Case.StoredNull ? Null() : Variant(2.5)});
  if (Case.Handler == 1)
    T->SetOnGetFieldValue([](TCustomMemTableVx*, TField*, Variant& V) { V = Null(); });
  else if (Case.Handler == 2)
    T->SetOnGetFieldValue([](TCustomMemTableVx*, TField* F, Variant& V) {
      if (VarIsNull(V)) V = F->DataType() == ftString ? Variant("y") : Variant(7.0);
    });
  for (const char* Field : {"Name", "Amount"}) {
    TField* F = T->FieldByName(Field);
    EXPECT_EQ(F->IsNull(), Case.ReadNull) << Field;
    EXPECT_EQ(VarIsNull(F->AsVariant()), Case.ReadNull) << Field;
  }
  if (!Case.ReadNull && Case.Handler == 2) {
    EXPECT_EQ(T->FieldByName("Name")->AsString(), "y");
    EXPECT_EQ(T->FieldByName("Amount")->AsFloat(), 7.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, MemTableNullRead, ::testing::ValuesIn(NullCases),
                         [](const auto& Info) { return String(Info.param.Name); });

struct TTextSourceCase {
  const char* Name;
  Variant Stored;
  int Handler;  // 0 none, 1 replaces the value by a long text, 2 by a number
  const char* Read;
};

const TTextSourceCase TextSourceCases[] = {
    {"StoredText", Variant("abc"), 0, "abc"},
    {"NumberInATextColumn", Variant(42), 0, "42"},
    {"FloatInATextColumn", Variant(2.5), 0, "2.5"},
    {"HandlerLongText", Variant("abc"), 1, "klmnopqrst"},
    {"HandlerNumber", Variant("abc"), 2, "7"},
    {"StoredNull", Null(), 0, ""},
};

class MemTableTextSource : public ::testing::TestWithParam<TTextSourceCase> {};

// A text read straight from the store gives what the Variant read gives.
TEST_P(MemTableTextSource, TextReadAgreesWithTheVariantRead) {
  const TTextSourceCase& Case = GetParam();
  auto T = std::make_unique<TMemTableVx>(nullptr);
  mttest::AddIdNameAmount(T->MemTableData()->DataStruct());
  TRecordsListVx* L = T->MemTableData()->RecordsList();
  auto Rec = L->NewRecord();
  Rec->SetDataValue(0, dvvValueVx, Variant(1));
  Rec->SetDataValue(1, dvvValueVx, Case.Stored);
  L->FetchRecord(std::move(Rec));
  T->Open();
  if (Case.Handler == 1)
    T->SetOnGetFieldValue([](TCustomMemTableVx*, TField* F, Variant& V) {
      if (F->FieldName() == "Name") V = Variant("klmnopqrstuvwxyz");
    });
  else if (Case.Handler == 2)
    T->SetOnGetFieldValue([](TCustomMemTableVx*, TField* F, Variant& V) {
      if (F->FieldName() == "Name") V = Variant(7);
    });
  TField* Name = T->FieldByName("Name");
  EXPECT_EQ(Name->AsString(), Case.Read);
  EXPECT_EQ(Name->DisplayText(), Case.Read);
  EXPECT_EQ(VarToStr(Name->AsVariant()), Case.Read);
}

INSTANTIATE_TEST_SUITE_P(Sources, MemTableTextSource, ::testing::ValuesIn(TextSourceCases),
                         [](const auto& Info) { return String(Info.param.Name); });

// While OnValidate runs the field reads the proposed text, not the stored one.
TEST(MemTableTextValidate, ValidateSeesTheProposedText) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  mttest::AddIdNameAmount(T->MemTableData()->DataStruct());
  T->Open();
  T->AppendRecord({1, Variant("old"), 1.0});
  TField* Name = T->FieldByName("Name");
  String Seen;
  Name->SetOnValidate([&](TField* F) { Seen = F->AsString(); });
  T->Edit();
  Name->SetAsString("new");
  EXPECT_EQ(Seen, "new");
  T->Post();
  EXPECT_EQ(Name->AsString(), "new");
}

}  // namespace
}  // namespace vx
