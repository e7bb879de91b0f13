// Every field type the in-memory table stores, through its binary and text
// streams and a form stream; and what a stream that does not make a table
// leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "foundation/VexorVCL.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DBTypeInfo.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/StrUtils.h"

namespace vx {
namespace {

Variant ByteArray(const TBytes& B) { return BytesToVarArray(B); }

TSQLTimeStamp Stamp() {
  TSQLTimeStamp T;
  T.Year = 2024;
  T.Month = 2;
  T.Day = 29;
  T.Hour = 13;
  T.Minute = 14;
  T.Second = 15;
  T.Fractions = 250;
  return T;
}

Variant OffsetStamp(SmallInt Hour, SmallInt Minute) {
  TSQLTimeStampOffset T = SQLTimeStampToSQLTimeStampOffset(Stamp());
  T.TimeZoneHour = Hour;
  T.TimeZoneMinute = Minute;
  return VarSQLTimeStampOffsetCreate(T);
}

struct TTypeCase {
  TFieldType Type;
  Integer Size;
  Variant Value;  // Unassigned: the table gives the value (an automatic number)
};

// One column of each type the record store holds, with a value that a lossy
// path would change: bytes of every kind, text beyond ASCII, digits a double
// does not hold.
std::vector<TTypeCase> TypeCases() {
  const TBytes Binary{0x00, 0x01, 0xFF, 0x80, 0xC3, 0x28};
  return {
      {ftString, 20, Variant("Zoë; \"q\"")},
      {ftSmallint, 0, Variant(-12345)},
      {ftInteger, 0, Variant(123456789)},
      {ftWord, 0, Variant(65535)},
      {ftBoolean, 0, Variant(true)},
      {ftFloat, 0, Variant(1.25e-7)},
      {ftCurrency, 0, Variant(Currency::FromDouble(1234.5678))},
      {ftBCD, 4, Variant(Currency::FromDouble(-12.3456))},
      {ftDate, 0, VarFromDateTime(45351.0)},
      {ftTime, 0, VarFromDateTime(0.75)},
      {ftDateTime, 0, VarFromDateTime(45351.5)},
      {ftBytes, 6, ByteArray(Binary)},
      {ftVarBytes, 8, ByteArray(Binary)},
      {ftAutoInc, 0, Variant()},
      {ftBlob, 0, ByteArray(Binary)},
      {ftMemo, 0, Variant("line one\r\nline two")},
      {ftGraphic, 0, ByteArray(Binary)},
      {ftFixedChar, 10, Variant("fixed")},
      {ftWideString, 20, Variant("wïde ∑")},
      {ftLargeint, 0, Variant(9007199254740993LL)},
      {ftOraBlob, 0, ByteArray(Binary)},
      {ftOraClob, 0, Variant("clob ü")},
      {ftVariant, 0, Variant(42)},
      {ftGuid, 38, Variant("{01234567-89AB-CDEF-0123-456789ABCDEF}")},
      {ftTimeStamp, 0, VarSQLTimeStampCreate(Stamp())},
      {ftFMTBcd, 4, VarFMTBcdCreate(StrToBcd("12345678901234.5678"))},
      {ftFixedWideChar, 10, Variant("wïde")},
      {ftWideMemo, 0, Variant("wide memo ∑")},
      {ftOraTimeStamp, 0, VarSQLTimeStampCreate(Stamp())},
      {ftOraInterval, 20, Variant("+02 03:04:05")},
      {ftLongWord, 0, Variant(4000000000u)},
      {ftShortint, 0, Variant(-100)},
      {ftByte, 0, Variant(200)},
      {ftExtended, 0, Variant(3.5)},
      {ftTimeStampOffset, 0, OffsetStamp(-5, -30)},
      {ftSingle, 0, Variant(0.5f)},
  };
}

String NameOf(TFieldType T) { return String("F") + FieldTypeName(T); }

// A table with one field per case and three records: the value set as a
// Variant, the same set through AsString (AsBytes for binary fields), and
// all Null.
std::unique_ptr<TMemTableVx> TableOfEveryType() {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  for (const TTypeCase& C : TypeCases()) T->FieldDefs()->Add(NameOf(C.Type), C.Type, C.Size);
  if (TFieldDef* D = T->FieldDefs()->Find(NameOf(ftFMTBcd))) D->SetPrecision(20);
  T->CreateDataSet();
  T->Append();
  for (const TTypeCase& C : TypeCases())
    if (!VarIsEmpty(C.Value)) T->FieldByName(NameOf(C.Type))->SetValue(C.Value);
  T->Post();
  const std::vector<TField*> Fields(T->Fields()->begin(), T->Fields()->end());
  std::vector<String> Texts;
  std::vector<TBytes> Bytes;
  const auto IsBinary = [](TField* F) { return dynamic_cast<TBinaryField*>(F) || dynamic_cast<TBlobField*>(F); };
  for (TField* F : Fields) {
    Texts.push_back(F->AsString());
    Bytes.push_back(IsBinary(F) ? F->AsBytes() : TBytes());
  }
  T->Append();
  for (std::size_t I = 0; I < Fields.size(); ++I) {
    TField* F = Fields[I];
    if (F->DataType() == ftAutoInc) continue;
    if (IsBinary(F))
      F->SetAsBytes(Bytes[I]);
    else
      F->SetAsString(Texts[I]);
  }
  T->Post();
  T->Append();
  T->Post();
  return T;
}

// Every value of every record as text, bytes for binary fields, with the type of its field.
std::vector<String> Contents(TDataSet* T) {
  std::vector<String> R;
  for (T->First(); !T->Eof(); T->Next())
    for (TField* F : *T->Fields()) {
      String V = F->FieldName() + ":" + FieldTypeName(F->DataType()) + "=";
      if (F->IsNull())
        V += "<null>";
      else if (dynamic_cast<TBinaryField*>(F) || dynamic_cast<TBlobField*>(F)) {
        const TBytes B = F->AsBytes();
        String Hex;
        BinToHexVx(B, Hex, static_cast<Integer>(B.size()));
        V += Hex;
      } else
        V += F->AsString();
      R.push_back(V);
    }
  return R;
}

using TTransport = std::function<std::unique_ptr<TMemTableVx>(TMemTableVx*)>;

std::unique_ptr<TMemTableVx> ThroughStream(TMemTableVx* T, TDfmStreamFormatVx Format) {
  TMemoryStream S;
  T->SaveToStream(&S, Format);
  S.SetPosition(0);
  auto U = std::make_unique<TMemTableVx>(nullptr);
  U->LoadFromStream(&S);
  U->Open();
  return U;
}

// The table as a form holds it: the component with its store, streamed closed.
std::unique_ptr<TMemTableVx> ThroughForm(TMemTableVx* T) {
  T->Close();
  T->SetName("Table1");
  TMemoryStream S;
  WriteComponent(S, T);
  S.SetPosition(0);
  auto U = std::make_unique<TMemTableVx>(nullptr);
  ReadComponent(S, U.get());
  U->Open();
  T->Open();
  return U;
}

struct TEveryType : ::testing::TestWithParam<const char*> {
  std::unique_ptr<TMemTableVx> Through(TMemTableVx* T) {
    const String Form = GetParam();
    if (Form == "Binary") return ThroughStream(T, dfmBinaryVx);
    if (Form == "Text") return ThroughStream(T, dfmTextVx);
    return ThroughForm(T);
  }
};

TEST_P(TEveryType, EveryValueReadsBackAsItWasWritten) {
  auto T = TableOfEveryType();
  const std::vector<String> Before = Contents(T.get());
  auto U = Through(T.get());
  EXPECT_EQ(Before, Contents(U.get()));
  // Saved again, nothing changes.
  auto W = Through(U.get());
  EXPECT_EQ(Before, Contents(W.get()));
}

INSTANTIATE_TEST_SUITE_P(Forms, TEveryType, ::testing::Values("Binary", "Text", "FormStream"),
                         [](const auto& Info) { return String(Info.param); });

TEST(EveryType, TheTableOfTypesHoldsEveryTypeTheRecordStoreStores) {
  std::vector<TFieldType> Covered;
  for (const TTypeCase& C : TypeCases()) Covered.push_back(C.Type);
  for (int I = ftUnknown + 1; I <= ftSingle; ++I) {
    const auto T = static_cast<TFieldType>(I);
    // Interfaces hold live objects, which no stream carries; the table
    // writes no value into the formatted memo and the OLE and typed binary kinds.
    if (!DefaultDataFieldClasses(T) || T == ftInterface || T == ftIDispatch || T == ftFmtMemo ||
        T == ftParadoxOle || T == ftDBaseOle || T == ftTypedBinary)
      continue;
    EXPECT_NE(std::find(Covered.begin(), Covered.end(), T), Covered.end()) << FieldTypeName(T);
  }
}

TEST(EveryType, BinaryValuesStayBytesFromTheFieldToTheStoreAndBack) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("B", ftBytes, 4);
  T->FieldDefs()->Add("V", ftVarBytes, 4);
  T->CreateDataSet();
  T->Append();
  T->FieldByName("B")->SetAsBytes({0x00, 0xFF, 0x10, 0x80});
  T->FieldByName("V")->SetValue(ByteArray({0xC3, 0x28}));
  T->Post();
  EXPECT_TRUE(VarIsByteArray(T->FieldByName("B")->AsVariant()));
  EXPECT_EQ((TBytes{0xC3, 0x28}), T->FieldByName("V")->AsBytes());
  EXPECT_THROW(T->FieldByName("V")->SetAsBytes({1, 2, 3, 4, 5}), EDatabaseError);
}

// ---------------------------------------------------------------------------
// Time stamps with offset

TEST(SQLTimeStampOffsetField, FieldDefsMakeItAndItsTextCarriesTheOffset) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("TO", ftTimeStampOffset);
  T->CreateDataSet();
  auto* F = dynamic_cast<TSQLTimeStampOffsetField*>(T->FieldByName("TO"));
  ASSERT_NE(nullptr, F);
  EXPECT_EQ(ftTimeStampOffset, F->DataType());
  T->Append();
  F->SetValue(OffsetStamp(5, 30));
  T->Post();
  EXPECT_EQ(5, F->AsSQLTimeStampOffset().TimeZoneHour);
  EXPECT_EQ(30, F->AsSQLTimeStampOffset().TimeZoneMinute);
  EXPECT_TRUE(EndsStr(" +05:30", F->AsString())) << F->AsString();
  // As a date and time it is the local time.
  EXPECT_DOUBLE_EQ(SQLTimeStampToDateTime(Stamp()), F->AsDateTime());
  // The text (to the second, as a time stamp field's) reads back to the
  // same stamp and offset.
  const String Text = F->AsString();
  T->Edit();
  F->Clear();
  F->SetAsString(Text);
  T->Post();
  TSQLTimeStampOffset Expected = VarToSQLTimeStampOffset(OffsetStamp(5, 30));
  Expected.Fractions = 0;
  EXPECT_EQ(Expected, F->AsSQLTimeStampOffset());
}

TEST(SQLTimeStampOffsetField, AnOffsetOutOfRangeIsRefused) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("TO", ftTimeStampOffset);
  T->CreateDataSet();
  auto* F = dynamic_cast<TSQLTimeStampOffsetField*>(T->FieldByName("TO"));
  ASSERT_NE(nullptr, F);
  T->Append();
  EXPECT_THROW(F->SetValue(OffsetStamp(15, 0)), Exception);
  EXPECT_THROW(F->SetValue(OffsetStamp(-1, 30)), Exception);
  EXPECT_THROW(F->SetAsString("2024-02-29 13:14:15 +25:00"), Exception);
  EXPECT_TRUE(F->IsNull());
  T->Cancel();
}

// ---------------------------------------------------------------------------
// Streams that do not make a table

String Saved(TMemTableVx* T, TDfmStreamFormatVx Format) {
  TMemoryStream S;
  T->SaveToStream(&S, Format);
  return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
}

// The text stream of a table of one date column with Rows records.
String DateTableText() {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("D", ftDateTime);
  T->FieldDefs()->Add("Id", ftInteger);
  T->CreateDataSet();
  T->AppendRecord({VarFromDateTime(45351.5), 1});
  return Saved(T.get(), dfmTextVx);
}

String Replaced(String Text, const String& From, const String& To) {
  const std::size_t P = Text.find(From);
  EXPECT_NE(String::npos, P) << From << " in " << Text;
  if (P != String::npos) Text.replace(P, From.size(), To);
  return Text;
}

// A binary stream whose date value is Value instead of the one written.
String WithDate(double Value) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("D", ftDateTime);
  T->CreateDataSet();
  const double Marker = 12345.671875;  // exact in binary
  T->AppendRecord({VarFromDateTime(Marker)});
  String Data = Saved(T.get(), dfmBinaryVx);
  // A date is written as its double after a type byte.
  char M[sizeof(double)], V[sizeof(double)];
  std::memcpy(M, &Marker, sizeof M);
  std::memcpy(V, &Value, sizeof V);
  const std::size_t P = Data.find(String(M, sizeof M));
  if (P != String::npos) Data.replace(P, sizeof V, String(V, sizeof V));
  return Data;
}

// The text stream of a table of one time stamp with offset UTC-05:30.
String OffsetTableText() {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("TO", ftTimeStampOffset);
  T->CreateDataSet();
  T->AppendRecord({OffsetStamp(-5, -30)});
  return Saved(T.get(), dfmTextVx);
}

struct TBadInput {
  const char* Name;
  std::function<String()> Data;
  const char* Message;  // the start of the error's text; empty: any error
};

std::vector<TBadInput> BadInputs() {
  return {
      {"NoDataFields", [] { return String("object MemTableData: TMemTableDataVx\nend\n"); }, SMemTableNoData},
      {"FieldWithoutName", [] { return Replaced(DateTableText(), "FieldName = 'Id'", "DisplayWidth = 3"); },
       SFieldNameMissing},
      {"TwoFieldsOfOneName", [] { return Replaced(DateTableText(), "FieldName = 'Id'", "FieldName = 'd'"); },
       "Duplicate field name"},
      {"DateFarPastTheCalendar", [] { return WithDate(1e300); }, "Value of field 'D' is out of range"},
      {"DateNotANumber", [] { return WithDate(std::nan("")); }, "Value of field 'D' is out of range"},
      {"DateBeforeTheCalendar", [] { return WithDate(-1e7); }, "Value of field 'D' is out of range"},
      {"OffsetOfNinetyNineHours", [] { return Replaced(OffsetTableText(), "-05:30", "+99:00"); },
       "Value of field 'TO' is out of range"},
  };
}

struct TFailedLoad : ::testing::TestWithParam<std::tuple<TBadInput, bool>> {
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);
  std::vector<String> Before;
  void SetUp() override {
    T->FieldDefs()->Add("Id", ftInteger);
    T->FieldDefs()->Add("Name", ftString, 10);
    T->CreateDataSet();
    for (Integer I = 1; I <= 5; ++I) T->AppendRecord({I, "N" + IntToStr(I)});
    Before = Contents(T.get());
    T->SetRecNo(3);
    if (!std::get<1>(GetParam())) T->Close();
  }
  void ExpectAsBefore() {
    const bool Active = std::get<1>(GetParam());
    EXPECT_EQ(Active, T->Active());
    EXPECT_EQ(2, T->MemTableData()->DataStruct()->Count());
    EXPECT_EQ(5, T->MemTableData()->RecordsList()->Count());
    if (Active) {
      EXPECT_EQ(3, T->RecNo());
      EXPECT_EQ(2, T->FieldCount());
      EXPECT_EQ(dsBrowse, T->State());
    }
    T->Open();
    EXPECT_EQ(Before, Contents(T.get()));
  }
};

TEST_P(TFailedLoad, IsRefusedWithItsErrorAndLeavesTheTableAsItWas) {
  const TBadInput& Input = std::get<0>(GetParam());
  const String Data = Input.Data();
  TMemoryStream S;
  S.WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
  S.SetPosition(0);
  try {
    T->LoadFromStream(&S);
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_TRUE(StartsStr(Input.Message, E.Message()) || Pos(Input.Message, E.Message()) > 0) << E.Message();
  }
  ExpectAsBefore();
}

INSTANTIATE_TEST_SUITE_P(Inputs, TFailedLoad, ::testing::Combine(::testing::ValuesIn(BadInputs()), ::testing::Bool()),
                         [](const auto& Info) {
                           return String(std::get<0>(Info.param).Name) + (std::get<1>(Info.param) ? "Open" : "Closed");
                         });

// A stream that reads but does not open with the table's persistent fields:
// the table comes back with what it held.
TEST(FailedLoad, AStructureThePersistentFieldsDoNotFindBringsTheOldDataBack) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  auto* Id = new TIntegerField(T.get());
  Id->SetFieldName("Id");
  Id->SetDataSet(T.get());
  T->CreateDataSet();
  for (Integer I = 1; I <= 4; ++I) T->AppendRecord({I});
  T->SetRecNo(2);
  auto Other = std::make_unique<TMemTableVx>(nullptr);
  Other->FieldDefs()->Add("Other", ftString, 5);
  Other->CreateDataSet();
  Other->AppendRecord({"x"});
  TMemoryStream S;
  Other->SaveToStream(&S);
  S.SetPosition(0);
  EXPECT_THROW(T->LoadFromStream(&S), EDatabaseError);
  ASSERT_TRUE(T->Active());
  EXPECT_EQ(2, T->RecNo());
  EXPECT_EQ(4, T->RecordCount());
  EXPECT_EQ(2, Id->AsInteger());
}

}  // namespace
}  // namespace vx
