// Order-by lists, the type tests, the special row of lookup lists and the
// routines that read and write several fields at once.

#include <gtest/gtest.h>

#include "platform/db/DB.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

// ---------------------------------------------------------------------------
// Order-by lists

// Knows three fields; the base class knows none.
class TFieldsOrderByList : public TOrderByList {
 public:
  using TOrderByList::TOrderByList;
  Integer FindFieldIndex(const String& FieldName) override {
    const char* Names[] = {"Name", "City", "Order Date"};
    for (Integer I = 0; I < 3; ++I)
      if (FieldName == Names[I]) return I;
    return -1;
  }
  void AssignFieldIndex(TOrderByItemVx* Item, Integer FieldIndex) override { Item->FieldIndex = FieldIndex; }
};

struct TKey {
  Integer Field;
  bool Desc;
  friend bool operator==(const TKey&, const TKey&) = default;
};

std::vector<TKey> Keys(const TOrderByList& L) {
  std::vector<TKey> R;
  for (Integer I = 0; I < L.Count(); ++I) {
    R.push_back({L.Items(I)->FieldIndex, L.Items(I)->Desc});
    EXPECT_EQ(L.Items(I)->MTFieldIndex, -1);
  }
  return R;
}

TEST(OrderByListTest, ParsesKeys) {
  struct {
    const char* Text;
    std::vector<TKey> Expected;
  } Cases[] = {
      {"Name DESC; City", {{0, true}, {1, false}}},
      {"Name, City ASC", {{0, false}, {1, false}}},
      {"[Order Date] DESC", {{2, true}}},
      {"Name DESC ASC", {{0, true}}},
      {"  Name  desc ,City", {{0, true}, {1, false}}},
      {"City;", {{1, false}}},
      {"Name desc", {{0, true}}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    TFieldsOrderByList L(true);
    L.ParseOrderByStr(C.Text);
    EXPECT_EQ(Keys(L), C.Expected);
  }
}

TEST(OrderByListTest, ErrorsKeepTheOldItems) {
  struct {
    const char* Text;
    const char* Message;
  } Cases[] = {
      {"Name DESC City", " Invalid token - \"City\""},
      {"Name, Town", " Field - \"Town\" not found."},
      {"Name,, City", " Field - \",\" not found."},
      {"City UP", " Invalid token - \"UP\""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    TFieldsOrderByList L(true);
    L.ParseOrderByStr("City DESC");
    TOrderByItemVx* Before = L.Items(0);
    ExpectRaises<Exception>([&] { L.ParseOrderByStr(C.Text); }, C.Message);
    ASSERT_EQ(L.Count(), 1);
    EXPECT_EQ(L.Items(0), Before);
    EXPECT_EQ(Keys(L), (std::vector<TKey>{{1, true}}));
  }
}

TEST(OrderByListTest, TheBaseKnowsNoField) {
  TOrderByList L;
  EXPECT_FALSE(L.OwnsObjects());
  ExpectRaises<Exception>([&] { L.ParseOrderByStr("Name"); }, " Field - \"Name\" not found.");
  L.ParseOrderByStr(" ");
  EXPECT_EQ(L.Count(), 0);
}

TEST(OrderByListTest, Tokens) {
  TOrderByList L;
  const String Text = "  [Order Date] DESC,x;[open";
  std::vector<String> Tokens;
  Integer From = 1;
  for (String T = L.GetToken(Text, From); !T.empty(); T = L.GetToken(Text, From)) Tokens.push_back(T);
  EXPECT_EQ(Tokens, (std::vector<String>{"Order Date", "DESC", ",", "x", ";", "open"}));
  Integer AtZero = 1;
  EXPECT_EQ(L.GetToken(String("a\0b", 3), AtZero), "a");
  EXPECT_EQ(L.GetToken(String("a\0b", 3), AtZero), "");  // #0 ends the text
}

// Counts the live items, so that the list's freeing shows.
class TCountedItem : public TOrderByItemVx {
 public:
  explicit TCountedItem(Integer& Alive) : FAlive(Alive) { ++FAlive; }
  ~TCountedItem() override { --FAlive; }

 private:
  Integer& FAlive;
};

TEST(OrderByListTest, ANonOwningListFreesOnlyWhatItParsed) {
  Integer Alive = 0;
  TCountedItem Mine(Alive);
  {
    TFieldsOrderByList L;  // owns nothing
    L.ParseOrderByStr("Name, City");
    L.Add(&Mine);
    EXPECT_EQ(L.Count(), 3);
  }
  EXPECT_EQ(Alive, 1);  // its user's item survives the list
  TFieldsOrderByList Plain;
  Plain.Add(new TCountedItem(Alive));
  Plain.Add(new TCountedItem(Alive));
  Plain.ParseOrderByStr("City");  // the old items go, whatever the ownership
  EXPECT_EQ(Alive, 1);
  EXPECT_EQ(Plain.Count(), 1);
  Plain.Add(new TCountedItem(Alive));
  Plain.ClearFreeItems();
  EXPECT_EQ(Alive, 1);
  EXPECT_EQ(Plain.Count(), 0);
}

// A string list with nothing of its own but the replace operation of the base.
class TPlainStringsVx : public TStringsVx {
 public:
  void Clear() override { FItems.clear(); }
  void Delete(Integer Index) override { FItems.erase(FItems.begin() + Index); }
  void Insert(Integer Index, const String& S) override { FItems.insert(FItems.begin() + Index, S); }

 protected:
  String Get(Integer Index) const override { return FItems[std::size_t(Index)]; }
  Integer GetCount() const override { return Integer(FItems.size()); }

 private:
  std::vector<String> FItems;
};

TEST(StringsVxTest, TheBaseReplacesNothing) {
  TPlainStringsVx S;
  S.Add("abc");
  EXPECT_EQ(S.Replace("b", "x", 0, 3, {}, true), -1);
  EXPECT_EQ(S.Strings(0), "abc");
}

// ---------------------------------------------------------------------------
// Type tests

TEST(TypeTestsTest, FieldTypes) {
  const TFieldTypes Numeric{ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftBCD, ftFMTBcd,
                            ftLongWord, ftShortint, ftByte, ftExtended, ftSingle};
  const TFieldTypes Text{ftString, ftMemo, ftFmtMemo, ftFixedChar, ftWideString, ftOraClob, ftVariant, ftGuid,
                         ftFixedWideChar, ftWideMemo};
  for (Integer T = 0; T < FieldTypeCount; ++T) {
    const TFieldType FT = static_cast<TFieldType>(T);
    SCOPED_TRACE(FieldTypeName(FT));
    EXPECT_EQ(IsFieldTypeNumeric(FT), Numeric.Contains(FT));
    EXPECT_EQ(IsFieldTypeString(FT), Text.Contains(FT));
  }
  EXPECT_FALSE(IsFieldTypeNumeric(ftAutoInc));
  EXPECT_FALSE(IsFieldTypeNumeric(ftLargeint));
}

TEST(TypeTestsTest, VariantTypes) {
  struct {
    Variant V;
    bool Expected;
  } Cases[] = {
      {Variant(short(1)), true},  {1, true},           {1.5f, true},   {2.5, true},
      {Currency(1), true},        {Variant(Int64(1)), true}, {Variant(UInt64(1)), false},
      {Variant(Byte(1)), true},   {Variant(Word(1)), true},  {Variant(Cardinal(1)), true},
      {Variant(ShortInt(1)), true}, {true, false},     {"1", false},   {Null(), false},
      {VarFromDateTime(1), false}, {VarFMTBcdCreate(1.25), true},
  };
  for (const auto& C : Cases) EXPECT_EQ(VarIsNumericType(C.V), C.Expected) << VarTypeAsText(VarType(C.V));
}

// ---------------------------------------------------------------------------
// The special row

TEST(SpecRowTest, CellsText) {
  struct {
    const char* Text;
    std::vector<String> Cells;
  } Cases[] = {
      {"\"A;B\";C", {"A;B", "C"}},
      {"X; Y", {"X", " Y"}},
      {"", {}},
      {"  lead;trail  ", {"lead", "trail  "}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"q\"next", {"q", "next"}},
      {"A;;B", {"A", "", "B"}},
      {"\"open", {"open"}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    TSpecRowVx Row(nullptr);
    Row.SetCellsText(C.Text);
    std::vector<String> Cells;
    for (Integer I = 0; I < Row.CellsStrings()->Count(); ++I) Cells.push_back(Row.GetCellText(I));
    EXPECT_EQ(Cells, C.Cells);
    EXPECT_EQ(Row.GetCellText(-1), "");
    EXPECT_EQ(Row.GetCellText(Integer(C.Cells.size())), "");
  }
}

TEST(SpecRowTest, ANulCharacterEndsTheCells) {
  TSpecRowVx Row(nullptr);
  Row.SetCellsText(String("A\0B;C", 5));
  ASSERT_EQ(Row.CellsStrings()->Count(), 1);
  EXPECT_EQ(Row.GetCellText(0), "A");
}

TEST(SpecRowTest, DefaultsAndChangeNotification) {
  TSpecRowVx Row(nullptr);
  EXPECT_TRUE(VarIsNull(Row.Value()));
  EXPECT_TRUE(Row.ShowIfNotInKeyList());
  EXPECT_FALSE(Row.Visible());
  EXPECT_EQ(Row.ShortCut(), 32814);
  Integer Changes = 0;
  Row.SetOnChanged([&](TObject* Sender) {
    EXPECT_EQ(Sender, &Row);
    ++Changes;
  });
  Row.SetCellsText("a");
  Row.SetCellsText("a");  // the same text
  EXPECT_EQ(Changes, 1);
  Row.SetValue(5);
  Row.SetValue(5);
  Row.SetVisible(true);
  Row.SetVisible(true);
  Row.SetShowIfNotInKeyList(false);
  EXPECT_EQ(Changes, 4);
  Row.BeginUpdate();
  Row.SetValue(6);
  Row.SetVisible(false);
  EXPECT_EQ(Changes, 4);
  Row.EndUpdate();
  EXPECT_EQ(Changes, 5);
}

TEST(SpecRowTest, LocateKey) {
  TSpecRowVx Row(nullptr);
  Row.SetValue(7);
  EXPECT_FALSE(Row.LocateKey(7));  // invisible
  Row.SetVisible(true);
  EXPECT_TRUE(Row.LocateKey(7));
  EXPECT_TRUE(Row.LocateKey(7.0));
  EXPECT_FALSE(Row.LocateKey(8));
  Row.SetValue(Null());
  EXPECT_TRUE(Row.LocateKey(Null()));
  EXPECT_FALSE(Row.LocateKey(Variant()));
}

class TOwnerControl : public TControl {
 public:
  explicit TOwnerControl(TComponent* AOwner) : TControl(AOwner) {}
};

TEST(SpecRowTest, ColourAndFontFollowTheOwnerUntilSet) {
  TOwnerControl Owner(nullptr);
  Owner.SetColor(clYellow);
  Owner.Font()->SetName("Serif");
  TSpecRowVx Row(&Owner);
  EXPECT_EQ(Row.GetColor(), clYellow);
  EXPECT_FALSE(Row.IsColorStored());
  Owner.SetColor(clAqua);
  EXPECT_EQ(Row.GetColor(), clAqua);
  Row.SetColor(clRed);
  Owner.SetColor(clLime);
  EXPECT_EQ(Row.GetColor(), clRed);
  EXPECT_TRUE(Row.IsColorStored());

  Integer Changes = 0;
  Row.SetOnChanged([&](TObject*) { ++Changes; });
  Owner.Font()->SetSize(17);
  EXPECT_EQ(Row.GetFont()->Size(), 17);
  EXPECT_EQ(Row.GetFont()->Name(), "Serif");
  EXPECT_FALSE(Row.IsFontStored());  // following the owner is no assignment
  EXPECT_EQ(Changes, 0);
  TFont Mine;
  Mine.SetSize(9);
  Row.SetFont(&Mine);
  EXPECT_TRUE(Row.IsFontStored());
  EXPECT_EQ(Changes, 1);
  Owner.Font()->SetSize(20);
  EXPECT_EQ(Row.GetFont()->Size(), 9);
}

TEST(SpecRowTest, AssignCopiesAndNotifiesOnce) {
  TSpecRowVx Source(nullptr), Plain(nullptr);
  Source.SetCellsText("x;y");
  Source.SetColor(clNavy);
  Source.SetShortCut(0);
  Source.SetShowIfNotInKeyList(false);
  Source.SetValue("k");
  Source.SetVisible(true);
  TSpecRowVx Row(nullptr);
  Integer Changes = 0;
  Row.SetOnChanged([&](TObject*) { ++Changes; });
  Row.Assign(&Source);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Row.CellsText(), "x;y");
  EXPECT_EQ(Row.GetCellText(1), "y");
  EXPECT_EQ(Row.GetColor(), clNavy);
  EXPECT_EQ(Row.ShortCut(), 0);
  EXPECT_FALSE(Row.ShowIfNotInKeyList());
  EXPECT_EQ(Row.Value().AsString(), "k");
  EXPECT_TRUE(Row.Visible());
  EXPECT_FALSE(Row.IsFontStored());  // the source's font was not set
  TStringList NotARow;
  EXPECT_THROW(Row.Assign(&NotARow), EConvertError);
}

TEST(SpecRowTest, StoredRules) {
  TSpecRowVx Row(nullptr);
  PPropInfo Value = GetPropInfo(&Row, "Value");
  ASSERT_NE(Value, nullptr);
  EXPECT_FALSE(IsStoredProp(&Row, Value));
  Row.SetValue(0);
  EXPECT_TRUE(IsStoredProp(&Row, Value));
  EXPECT_FALSE(IsStoredProp(&Row, GetPropInfo(&Row, "Color")));
  EXPECT_FALSE(IsStoredProp(&Row, GetPropInfo(&Row, "Font")));
  Row.SetColor(clRed);
  EXPECT_TRUE(IsStoredProp(&Row, GetPropInfo(&Row, "Color")));
}

// ---------------------------------------------------------------------------
// Several fields at once

class FieldValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DS.FieldDefs()->Add("A", ftInteger);
    DS.FieldDefs()->Add("B", ftString, 10);
    DS.FieldDefs()->Add("C", ftFloat);
    DS.SetName("People");
    DS.Open();
    DS.Append();
    DS.FieldByName("A")->SetAsInteger(1);
    DS.FieldByName("B")->SetAsString("one");
    DS.FieldByName("C")->SetAsFloat(1.5);
    DS.Post();
  }
  TRefDataSet DS{nullptr};
};

TEST_F(FieldValuesTest, GetFieldsProperty) {
  const TFieldsArrVx Fields = GetFieldsProperty(&DS, nullptr, "C; A");
  EXPECT_EQ(Fields, (TFieldsArrVx{DS.FieldByName("C"), DS.FieldByName("A")}));
  TObjectListVx List;
  TComponent Control(nullptr);
  Control.SetName("Combo");
  try {
    GetFieldsProperty(&List, &DS, &Control, "A;X;B");
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("Field 'X' not found"), String::npos) << E.Message();
    EXPECT_NE(E.Message().find("Combo"), String::npos) << E.Message();
  }
  EXPECT_EQ(List.Count(), 1);  // the fields before the missing one
  EXPECT_NO_THROW(GetFieldsProperty(nullptr, &DS, nullptr, "A;B"));
}

TEST_F(FieldValuesTest, SetAndGetSeveralValues) {
  DS.Edit();
  DataSetSetFieldValues(&DS, "A;B", VarArrayOf({2, "two"}));
  EXPECT_EQ(DS.FieldByName("A")->AsInteger(), 2);
  EXPECT_EQ(DS.FieldByName("B")->AsString(), "two");
  DataSetSetFieldValues(&DS, "A;C", Null());
  EXPECT_TRUE(DS.FieldByName("A")->IsNull());
  EXPECT_TRUE(DS.FieldByName("C")->IsNull());
  EXPECT_FALSE(DS.FieldByName("B")->IsNull());
  DataSetSetFieldValues(&DS, "A", 9);
  DS.Post();

  Variant V = 123;
  DataSetGetFieldValues(&DS, {DS.FieldByName("A")}, V);
  EXPECT_EQ(V.AsInteger(), 9);
  DataSetGetFieldValues(&DS, {DS.FieldByName("B"), DS.FieldByName("C")}, V);
  ASSERT_TRUE(VarIsArray(V));
  EXPECT_EQ(VarArrayLowBound(V, 1), 0);
  EXPECT_EQ(VarArrayHighBound(V, 1), 1);
  EXPECT_EQ(V.GetElement({0}).AsString(), "two");
  EXPECT_TRUE(VarIsNull(V.GetElement({1})));
  DataSetGetFieldValues(&DS, {}, V);
  EXPECT_TRUE(VarIsEmpty(V));
  DS.Edit();
  EXPECT_THROW(DataSetSetFieldValues(&DS, "A;Nope", VarArrayOf({1, 2})), EDatabaseError);
  DS.Cancel();
}

}  // namespace
}  // namespace vx
