// ZIVEDOD cells: the byte layout, typed round trips between grids, the
// reader's refusal of damaged streams before anything changes, and the
// question after a failed assignment.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/ImportTestSupport.h"
#include "impexp/tests/ReadBackSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

namespace vx::test {
namespace {

// Builds grids in memory, exports them to ZIVEDOD bytes or imports hand-made bytes into them, then
// compares the bytes, the cells and the questions asked. Bytes and Head put the streams together:
// twelve bytes of head, a flag and a zero-terminated name per column, tagged values, and a zero
// tag as the end. Some tests skip the grid and run the reader routines on a TMemoryStream, where
// the prefix must be read before the values. AssignErrorFixture prepares one grid and one stream
// that its tests share in form, differing only in the answers queued before the import.
const TDBGridVxExportClass ZExport = CreateDBGridVxExport<TDBGridVxExportAsZIVEDOD>;
const TDBGridVxImportClass ZImport = CreateDBGridVxImport<TDBGridVxImportAsZIVEDOD>;

// Takes the length from the list, so zero bytes inside stay part of the string, where a plain
// literal would end at the first one.
String Bytes(std::initializer_list<int> List) {
  String S;
  for (int B : List) S += char(B);
  return S;
}

// Writes the count low byte first: Head(2) ends in 02 00 00 00. The cast to unsigned lets Head(-1)
// give FF FF FF FF for the refusal tests. Descriptors therefore start at offset 12.
String Head(int ColCount) {
  String S = "ZIVEDOD";
  S += char(1);
  for (int I = 0; I < 4; ++I) S += char((unsigned(ColCount) >> (8 * I)) & 0xFF);
  return S;
}

class ZivedodFixture : public ImportFixture {};

TEST_F(ZivedodFixture, OneRecordOfAnIntegerAndANullHasTheDocumentedBytes) {
  TDBGridTestGrid* G = Make({{"A", ftInteger}, {"B", ftInteger}}, {{5, Null()}});
  const String Out = Export(ZExport, G, true);
  // After the head, 01 00 twice is flag 1 with an empty name, 03 05 00 00 00 is the integer 5, 02
  // is the null without any payload, and 00 ends the stream: 12 + 4 + 5 + 1 + 1 = 23 bytes.
  EXPECT_EQ(Out, Bytes({0x5A, 0x49, 0x56, 0x45, 0x44, 0x4F, 0x44, 0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                        0x00, 0x03, 0x05, 0x00, 0x00, 0x00, 0x02, 0x00}));
  // An independent reader of the layout.
  readback::TReadBackDir Dir("zivedod_layout");
  // The script walks the same bytes with offsets of its own: the integer's tag is at 16, the null
  // at 21, the end tag at 22. The last number printed, 23 - 21 - 2 = 0, shows that nothing follows
  // the end tag.
  readback::WriteFile(Dir.File("cells.bin"), Out);
  bool Ok = false;
  const String Py = readback::RunCommand(
      String(VX_READBACK_PYTHON3) + " -c " +
          readback::ShellQuoted("import struct,sys\n"
                                "d=open(sys.argv[1],'rb').read()\n"
                                "sig,ver,cols=struct.unpack_from('<7sBi',d,0)\n"
                                "p=12\n"
                                "names=[]\n"
                                "for i in range(cols):\n"
                                "  vis=d[p]; e=d.index(b'\\0',p+1); names.append((vis,d[p+1:e])); p=e+1\n"
                                "tag=d[p]; val=struct.unpack_from('<i',d,p+1)[0]; p+=5\n"
                                "print(sig.decode(),ver,cols,names,tag,val,d[p],d[p+1],len(d)-p-2)\n") +
          " " + readback::ShellQuoted(Dir.File("cells.bin")),
      Ok);
  ASSERT_TRUE(Ok);
  EXPECT_EQ(Py, "ZIVEDOD 1 2 [(1, b''), (1, b'')] 3 5 2 0 0\n");
}

TEST_F(ZivedodFixture, EveryKindTravelsWithItsType) {
  const std::vector<TExportFieldDef> Fields = {{"I", ftInteger},  {"F", ftFloat},     {"D", ftDateTime},
                                               {"S", ftString, 20}, {"W", ftWideString, 20}, {"B", ftBlob},
                                               {"L", ftBoolean},  {"C", ftCurrency}};
  const TDateTime When = EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 0);
  // The blob needs its explicit length of 3, because its second byte is zero. The second record is
  // all nulls, so each field type is also written without a value.
  TDBGridTestGrid* From = Make(Fields, {{-7, 2.25, When, String("Grüße"), String("Ωmega"), String("\x01\x00\xFF", 3),
                                         true, Currency::FromDouble(12.5)},
                                        {Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null()}});
  const String Cells = Export(ZExport, From, true);
  // The tags and values as the reader routines see them.
  TMemoryStream S;
  S.WriteBuffer(Cells.data(), Int64(Cells.size()));
  S.SetPosition(0);
  TZIVEDOD_BOF Prefix;
  // Leaves the position on the first value; the null argument means the column names are not
  // collected.
  ReadZIVEDODStreamPrefix(&S, Prefix, nullptr);
  ASSERT_EQ(Prefix.ColCount, 8);
  std::vector<Variant> Values;
  // Values come as one flat run with no mark between records, so 2 records of 8 fields give 16
  // values. The loop ends when the reader returns false at the end tag.
  for (Variant V; ReadValueFromZIVEDODStream(&S, V);) Values.push_back(V);
  ASSERT_EQ(Values.size(), 16u);
  // The stream keeps fewer types than the fields have: date and currency come back as doubles,
  // blob and Boolean as strings.
  const TVarType Types[] = {varInteger, varDouble, varDouble, varUString, varUString, varUString, varUString, varDouble};
  for (int I = 0; I < 8; ++I) EXPECT_EQ(Values[I].VType(), Types[I]) << Fields[I].Name;
  EXPECT_DOUBLE_EQ(Values[2].AsDouble(), When);
  EXPECT_EQ(Values[5].AsString(), String("\x01\x00\xFF", 3));
  EXPECT_EQ(Values[6].AsString(), "True");
  for (int I = 8; I < 16; ++I) EXPECT_TRUE(VarIsNull(Values[I])) << Fields[I - 8].Name;
  // Raw tags: the wide string is UTF-16, the blob raw bytes, the Boolean ANSI text.
  EXPECT_NE(Cells.find(Bytes({7, 10, 0, 0, 0, 0xA9, 0x03, 'm', 0, 'e', 0})), String::npos);
  // The size counts raw bytes, so the zero in the middle does not cut the blob short.
  EXPECT_NE(Cells.find(Bytes({6, 3, 0, 0, 0, 1, 0, 0xFF})), String::npos);
  EXPECT_NE(Cells.find(Bytes({5, 4, 0, 0, 0, 'T', 'r', 'u', 'e'})), String::npos);
  // Size 5 is one byte per letter, with 0xFC and 0xDF for the two non-ASCII ones; UTF-8 would take
  // 7 bytes.
  EXPECT_NE(Cells.find(Bytes({5, 5, 0, 0, 0, 'G', 'r', 0xFC, 0xDF, 'e'})), String::npos) << "ANSI code page";

  // Into a grid of the same fields; its blob column the grid does not edit.
  TDBGridTestGrid* To = Make(Fields, {{1, 1.0, 1.0, String("x"), String("y"), Null(), false, Currency::FromInt64(1)},
                                      {1, 1.0, 1.0, String("x"), String("y"), Null(), false, Currency::FromInt64(1)}});
  // With update alone allowed, the two records have to land on the two existing rows. Those rows
  // start with non-null values outside the blob, so the null checks at the end prove that cells
  // were really cleared.
  To->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx});
  Import(ZImport, To, Cells, true);
  TDataSet* DS = TableOf(To);
  DS->First();
  EXPECT_EQ(DS->FieldByName("I")->AsInteger(), -7);
  EXPECT_DOUBLE_EQ(DS->FieldByName("F")->AsFloat(), 2.25);
  EXPECT_DOUBLE_EQ(DS->FieldByName("D")->AsDateTime(), When);
  EXPECT_EQ(DS->FieldByName("S")->AsString(), "Grüße");
  EXPECT_EQ(DS->FieldByName("W")->AsString(), "Ωmega");
  EXPECT_TRUE(DS->FieldByName("L")->AsBoolean());
  EXPECT_EQ(DS->FieldByName("C")->AsCurrency(), Currency::FromDouble(12.5));
  DS->Next();
  for (const char* Name : {"I", "F", "D", "S", "W", "L", "C"}) EXPECT_TRUE(DS->FieldByName(Name)->IsNull()) << Name;
}

TEST_F(ZivedodFixture, AnEmptyTextAimedAtANumberArrivesAsNull) {
  TDBGridTestGrid* G = Make({{"N", ftInteger}, {"F", ftFloat}}, {{3, 4.5}});
  String S = Head(2) + Bytes({1, 0, 1, 0});
  // Each value is tag 5 with size 0 and no characters. Text that is not empty and not a number
  // takes the other path, the question tested by AssignErrorFixture.
  S += Bytes({5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0});
  Import(ZImport, G, S);
  EXPECT_EQ(Contents(G), "<null>|<null>");
  EXPECT_TRUE(Questions().empty());
}

TEST_F(ZivedodFixture, ExtraValuesAreDroppedAndMissingOnesLeaveColumnsAlone) {
  // The count in the head cuts the values into records. With 3, the run 10 20 30 40 50 60 is two
  // records; 30 and 60 have no column to go to, which leaves 10|20 and 40|50.
  TDBGridTestGrid* G = Make({{"A", ftInteger}, {"B", ftInteger}}, {{1, 2}, {3, 4}});
  G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx});
  // Three values a record onto two columns.
  Import(ZImport, G, Head(3) + Bytes({1, 0, 1, 0, 1, 0, 3, 10, 0, 0, 0, 3, 20, 0, 0, 0, 3, 30, 0, 0, 0, 3, 40, 0, 0, 0,
                                      3, 50, 0, 0, 0, 3, 60, 0, 0, 0, 0}));
  EXPECT_EQ(Contents(G), "10|20/40|50");
  // One value a record: the second column keeps its values.
  TableOf(G)->First();
  // With a count of 1, the values 7 and 8 are two records, not two cells of one row, so column B
  // keeps 20 and 50.
  Import(ZImport, G, Head(1) + Bytes({1, 0, 3, 7, 0, 0, 0, 3, 8, 0, 0, 0, 0}));
  EXPECT_EQ(Contents(G), "7|20/8|50");
  // An unassigned value leaves its cell unchanged.
  TableOf(G)->First();
  // Tag 1 has no payload, so the integer 9 follows it directly. The stream holds a single record,
  // and the second row stays 8|50.
  Import(ZImport, G, Head(2) + Bytes({1, 0, 1, 0, 1, 3, 9, 0, 0, 0, 0}));
  EXPECT_EQ(Contents(G), "7|9/8|50");
}

TEST_F(ZivedodFixture, AColumnWithoutAFieldIsWrittenUnassigned) {
  TDBGridTestGrid* G = Make({{"A", ftInteger}}, {{1}});
  // Replaces the grid's columns by hand to get one bound to A and one with an empty field name.
  G->Columns()->Clear();
  G->Columns()->Add()->SetFieldName("A");
  G->Columns()->Add()->SetFieldName("");
  ASSERT_EQ(G->Columns()->Count(), 2);
  const String Out = Export(ZExport, G, true);
  // Past the head come two descriptors, the integer 1, then tag 1 for the unbound column. That
  // differs from the null tag 2: on import, tag 1 leaves a cell as it was.
  EXPECT_EQ(Out.substr(12), Bytes({1, 0, 1, 0, 3, 1, 0, 0, 0, 1, 0}));
}

// One refusal case: the bytes to import and the exact message expected for them.
struct THostile {
  const char* Name;
  String Stream;
  const char* Error;
};

const char* const Invalid = "TDBGridVxImportAsZIVEDOD.ReadPrefix: Invalid ZIVEDOD format";

// Several streams carry a good integer 9 ahead of the damage. An import that assigned values while
// still reading would put that 9 into the grid, and the comparison of contents would show it.
std::vector<THostile> HostileStreams() {
  // Flag 1 and an empty name: two bytes, the smallest possible descriptor.
  const String Desc = Bytes({1, 0});
  // Counts are judged against the bytes that remain. Head(5) is followed by 8 bytes, while five
  // descriptors need at least 10, so it is refused although the count itself looks ordinary.
  return {
      {"short head", String("ZIVEDOD\x01\x01", 9), Invalid},
      {"wrong signature", String("zivedod\x01", 8) + Head(1).substr(8) + Desc + Bytes({3, 1, 0, 0, 0, 0}), Invalid},
      {"negative count", Head(-1) + Desc + Bytes({0}), Invalid},
      {"huge count in 20 bytes", Head(0x7FFFFFFF) + Bytes({1, 0, 3, 1, 0, 0, 0, 0}), Invalid},
      {"count above the bytes left", Head(5) + Desc + Bytes({3, 1, 0, 0, 0, 0}), Invalid},
      {"string size above the bytes left", Head(1) + Desc + Bytes({3, 9, 0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}),
       Invalid},
      {"binary size above the bytes left", Head(1) + Desc + Bytes({6, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}), Invalid},
      {"odd wide size", Head(1) + Desc + Bytes({3, 9, 0, 0, 0, 7, 3, 0, 0, 0, 'a', 0, 'b', 0}), Invalid},
      {"truncated value", Head(1) + Desc + Bytes({3, 9, 0, 0, 0, 4, 1, 2}), Invalid},
      {"missing end tag", Head(1) + Desc + Bytes({3, 9, 0, 0, 0, 3, 8, 0, 0, 0}), Invalid},
      {"name without its end", Head(1) + Bytes({1, 'a', 'b'}), Invalid},
      {"values without columns", Head(0) + Bytes({3, 9, 0, 0, 0, 0}), Invalid},
      {"unknown tag", Head(1) + Desc + Bytes({3, 9, 0, 0, 0, 9, 0}),
       "ReadValueFromZIVEDODStream: Unixpected value type: 9"},
  };
}

TEST_F(ZivedodFixture, ADamagedStreamIsRefusedBeforeAnythingChanges) {
  for (const THostile& H : HostileStreams()) {
    SCOPED_TRACE(H.Name);
    TDBGridTestGrid* G = Make({{"A", ftInteger}, {"B", ftString, 10}}, {{1, String("one")}, {2, String("two")}});
    // Both updating and appending are allowed, so an unchanged grid is due to the refusal and not
    // to a forbidden operation.
    G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx, alopAppendVx});
    const String Before = Contents(G);
    try {
      Import(ZImport, G, H.Stream);
      // Records the failure without leaving the loop, so the remaining streams are still tried.
      ADD_FAILURE() << "no error";
    } catch (const EDBGridVxImportError& E) {
      EXPECT_EQ(E.Message(), H.Error);
    }
    EXPECT_EQ(Contents(G), Before);
    // The dataset must not be left in an open edit or insert.
    EXPECT_EQ(TableOf(G)->State(), dsBrowse);
  }
}

TEST_F(ZivedodFixture, TheReaderRoutinesBoundWhatTheyRead) {
  // The 20-byte stream of a huge count allocates nothing for it: the
  // descriptors would need more bytes than there are.
  TMemoryStream S;
  const String Data = Head(0x7FFFFFFF) + Bytes({1, 0, 3, 1, 0, 0, 0, 0});
  ASSERT_EQ(Data.size(), 20u);
  S.WriteBuffer(Data.data(), Int64(Data.size()));
  S.SetPosition(0);
  TZIVEDOD_BOF Prefix;
  TStringList Names;
  EXPECT_THROW(ReadZIVEDODStreamPrefix(&S, Prefix, &Names), EDBGridVxImportError);
  EXPECT_EQ(Names.Count(), 0);
  // Rewinds so that the check starts at the signature again after the failed read.
  S.SetPosition(0);
  EXPECT_THROW(CheckZIVEDODStream(&S), EDBGridVxImportError);
  EXPECT_EQ(S.Position(), 0) << "the check puts the position back";
}

TEST_F(ZivedodFixture, NamesAndFlagsOfTheDescriptorsAreRead) {
  TMemoryStream S;
  // The first descriptor is flag 1 with the name ID, the second flag 0 with an empty name. Then
  // come one null (2) and the end tag (0).
  const String Data = Head(2) + Bytes({1, 'I', 'D', 0, 0, 0, 2, 0});
  S.WriteBuffer(Data.data(), Int64(Data.size()));
  S.SetPosition(0);
  TZIVEDOD_BOF Prefix;
  TStringList Names;
  ReadZIVEDODStreamPrefix(&S, Prefix, &Names);
  EXPECT_EQ(Prefix.ColCount, 2);
  ASSERT_EQ(Names.Count(), 2);
  EXPECT_EQ(Names.Strings(0), "ID");
  // The flag travels in the object slot as a plain number, not as a pointer, and must not be
  // dereferenced.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Names.Objects(0)), 1u);
  EXPECT_EQ(Names.Strings(1), "");
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Names.Objects(1)), 0u);
  Variant V;
  EXPECT_TRUE(ReadValueFromZIVEDODStream(&S, V));
  EXPECT_TRUE(VarIsNull(V));
  EXPECT_FALSE(ReadValueFromZIVEDODStream(&S, V));
  // The end tag resets the variant to empty; the null from the previous read does not linger.
  EXPECT_TRUE(VarIsEmpty(V));
}

// Two records whose second value does not fit the integer column.
class AssignErrorFixture : public ZivedodFixture {
 protected:
  void SetUp() override {
    ZivedodFixture::SetUp();
    G = Make({{"S", ftString, 10}, {"N", ftInteger}}, {{String("s1"), 1}, {String("s2"), 2}, {String("s3"), 3}});
    G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx});
    auto Str = [](const char* T) {
      // Tag 5 and a four-byte size of which only the low byte is filled, enough for these
      // one-letter texts.
      String S = Bytes({5, int(std::strlen(T)), 0, 0, 0});
      return S + T;
    };
    // Each pair is a text that fits column S and a text that cannot become the integer of column
    // N, so every row has one good and one failing assignment.
    Stream = Head(2) + Bytes({1, 0, 1, 0}) + Str("a") + Str("x") + Str("b") + Str("y") + Str("c") + Str("z") +
             Bytes({0});
  }
  TDBGridTestGrid* G = nullptr;
  String Stream;
};

TEST_F(AssignErrorFixture, TheQuestionNamesTheError) {
  // One answer is queued per failing row, three in all.
  Answer(mbYes);
  Answer(mbYes);
  Answer(mbYes);
  Import(ZImport, G, Stream);
  ASSERT_EQ(Questions().size(), 3u);
  const TDialogQuestion& Q = Questions()[0];
  EXPECT_EQ(Q.DlgType, mtError);
  EXPECT_EQ(Q.Buttons, (TMsgDlgButtons{mbYes, mbNo, mbAll}));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Q.Text.rfind("Error during insert value:\n", 0), 0u) << Q.Text;
  EXPECT_NE(Q.Text.find("\n\nIgnore error?"), String::npos) << Q.Text;
  // Yes skips just the failing cell: S takes the new letter while N keeps its old number.
  EXPECT_EQ(Contents(G), "a|1/b|2/c|3");
}

TEST_F(AssignErrorFixture, AllSuppressesTheQuestionForTheRestOfThePaste) {
  Answer(mbAll);
  Import(ZImport, G, Stream);
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(Contents(G), "a|1/b|2/c|3");
}

TEST_F(AssignErrorFixture, NoStopsThePasteKeepingWhatWasAssigned) {
  Answer(mbNo);
  EXPECT_THROW(Import(ZImport, G, Stream), EAbort);
  EXPECT_EQ(Questions().size(), 1u);
  // The letter a was assigned before x failed, and No does not take it back. The rows after it are
  // never reached.
  EXPECT_EQ(Contents(G), "a|1/s2|2/s3|3");
  // The abort must still leave the dataset's controls enabled.
  EXPECT_FALSE(TableOf(G)->ControlsDisabled());
}

}  // namespace
}  // namespace vx::test
