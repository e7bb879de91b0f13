// The import walk and the two text importers: how text becomes cells and
// records, where the cells land in the grid, and refused sources.

#include <gtest/gtest.h>

#include <cstdio>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/ImportTestSupport.h"
#include "impexp/tests/ReadBackSupport.h"
#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/Exceptions.h"

namespace vx::test {
namespace {

// Feeds short texts to the ANSI and the UTF-16 importer and checks the result at two levels.
// TLoggingImport replaces the storing of cells with a log, which shows how a text is split; the
// other tests let the import write and compare the table's contents as one string. Where cells
// land depends on the selection, the current record and column, the state of the data set and the
// allowed operations, so the paste tests set these before importing.
const TDBGridVxImportClass TextImport = CreateDBGridVxImport<TDBGridVxImportAsText>;
const TDBGridVxImportClass UnicodeImport = CreateDBGridVxImport<TDBGridVxImportAsUnicodeText>;

// Logs the cells the importer hands to the columns: "|" between cells,
// "/" between records.
template <class Base>
class TLoggingImport : public Base {
 public:
  // Static because a test passes on just the factory and has no importer object to ask. It
  // outlives an import, so it has to be cleared before the next one.
  static String Log;
  static TDBGridVxImport* Create() { return new TLoggingImport(); }

 protected:
  void ReadRecord(TColumnsVxList* ColumnsList) override {
    // Testing Eos first keeps a final line end from adding a separator: "a\r\nb\r\n" logs "a/b".
    if (!Base::Eos && !Log.empty()) Log += "/";
    First = true;
    Base::ReadRecord(ColumnsList);
  }
  // The base method is not called, so the cell goes into the log and not into the field. An empty
  // cell adds just its separator: "a\t\tb" gives "a||b".
  void ReadDataCell(TColumnVx*) override {
    if (!First) Log += "|";
    First = false;
    Log += Base::FLastString;
  }
  bool First = true;
};
template <class Base>
String TLoggingImport<Base>::Log;

struct TCellsCase {
  const char* Name;
  // A String and not a character pointer, because one case has a zero byte inside its text and
  // needs its length of 7 given.
  String Text;
  String Cells;
};

// Four columns take the cells; the data set has room for ten records.
std::vector<TCellsCase> CellsCases() {
  // A quote is special just at the start of a cell and when a closing one follows. In
  // "\"x\"\"y\"\tw" the doubled quote becomes one, giving x"y; in "\"abc\tdef" nothing closes the
  // quote, so it stays as text and the TAB separates cells.
  return {
      {"two lines", "a\tb\tc\r\nd\te\tf", "a|b|c/d|e|f"},
      {"an empty middle cell", "a\t\tb", "a||b"},
      {"a line starting with TAB", "\tb", "|b"},
      {"a line ending with TAB", "a\t", "a|"},
      {"an empty line", "a\r\n\r\nb", "a//b"},
      {"a final line end adds no record", "a\r\nb\r\n", "a/b"},
      {"a lone LF belongs to the cell", "a\nb\tc", "a\nb|c"},
      {"cells past the columns are dropped", "a\tb\tc\td\te\tf", "a|b|c|d"},
      {"a zero ends the text", String("a\tb\0c\td", 7), "a|b"},
      {"no text, no record", "", ""},
      {"a quoted TAB", "\"a\tb\"\tc", "a\tb|c"},
      {"a doubled quote", "\"x\"\"y\"\tw", "x\"y|w"},
      {"text after the closing quote", "\"x\"yz\tw", "xyz|w"},
      {"a quoted line end", "\"one\r\ntwo\"\tq\r\nr", "one\r\ntwo|q/r"},
      {"a quote never closed", "\"abc\tdef", "\"abc|def"},
      {"a quote inside a cell", "a\"b\"\tc", "a\"b\"|c"},
      {"a quoted empty cell", "\"\"\tc", "|c"},
  };
}

class TextCellsFixture : public ImportFixture {
 protected:
  TDBGridTestGrid* Grid10() {
    std::vector<std::vector<Variant>> Rows(10, std::vector<Variant>{Null(), Null(), Null(), Null()});
    return Make({{"A", ftString, 20}, {"B", ftString, 20}, {"C", ftString, 20}, {"D", ftString, 20}}, Rows);
  }
};

TEST_F(TextCellsFixture, TextBecomesCellsAndRecordsInBothEncodings) {
  for (const TCellsCase& C : CellsCases()) {
    SCOPED_TRACE(C.Name);
    {
      TDBGridTestGrid* G = Grid10();
      // A log left from the case before would put its cells and a "/" in front of the new ones.
      TLoggingImport<TDBGridVxImportAsText>::Log.clear();
      Import(TLoggingImport<TDBGridVxImportAsText>::Create, G, C.Text);
      EXPECT_EQ(TLoggingImport<TDBGridVxImportAsText>::Log, C.Cells) << "ANSI";
    }
    {
      TDBGridTestGrid* G = Grid10();
      TLoggingImport<TDBGridVxImportAsUnicodeText>::Log.clear();
      Import(TLoggingImport<TDBGridVxImportAsUnicodeText>::Create, G, Utf16(C.Text));
      EXPECT_EQ(TLoggingImport<TDBGridVxImportAsUnicodeText>::Log, C.Cells) << "UTF-16";
    }
  }
}

TEST_F(TextCellsFixture, AByteOrderMarkStaysTheFirstCharacterOfTheFirstCell) {
  TDBGridTestGrid* G = Grid10();
  // The literal is split because a hex escape takes in all hex digits that follow, and "a" is one.
  Import(UnicodeImport, G, Utf16("\xEF\xBB\xBF" "a\tb"));
  TDataSet* DS = TableOf(G);
  DS->First();
  EXPECT_EQ(DS->FieldByName("A")->AsString(), "\xEF\xBB\xBF" "a");
  EXPECT_EQ(DS->FieldByName("B")->AsString(), "b");
}

TEST_F(TextCellsFixture, AnsiTextIsReadInTheSystemCodePage) {
  TDBGridTestGrid* G = Grid10();
  // In Windows-1252 the bytes FC, DF and 80 are ü, ß and €. The literal is split before "e", which
  // would otherwise count as a hex digit.
  Import(TextImport, G, "Gr\xFC\xDF" "e\t\x80");
  TDataSet* DS = TableOf(G);
  DS->First();
  EXPECT_EQ(DS->FieldByName("A")->AsString(), "Grüße");
  EXPECT_EQ(DS->FieldByName("B")->AsString(), "€");
}

TEST_F(TextCellsFixture, ABareCarriageReturnIsRefusedBeforeAnythingChanges) {
  struct {
    TDBGridVxImportClass Class;
    bool Wide;
    const char* Error;
  } const Importers[] = {
      {TextImport, false, "TDBGridVxImportAsText.CheckState: Invalid text format"},
      {UnicodeImport, true, "TDBGridVxImportAsUnicodeText.CheckState: Invalid text format"},
  };
  for (const auto& I : Importers)
    for (const char* Text : {"a\tb\r\nc\rd", "a\tb\r", "\r\n\rx"}) {
      SCOPED_TRACE(I.Error);
      SCOPED_TRACE(Text);
      TDBGridTestGrid* G = Grid10();
      // With updating and appending both allowed, unchanged contents show that the refusal came
      // before the first write.
      G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx, alopAppendVx});
      const String Before = Contents(G);
      try {
        Import(I.Class, G, I.Wide ? Utf16(Text) : String(Text));
        ADD_FAILURE() << "no error";
      } catch (const EDBGridVxImportError& E) {
        EXPECT_EQ(E.Message(), I.Error);
      }
      EXPECT_EQ(Contents(G), Before);
    }
}

TEST_F(TextCellsFixture, AQuotedCellOfTheTextExportComesBackAsOneCell) {
  TDBGridTestGrid* From = Make({{"A", ftString, 20}, {"B", ftString, 20}},
                               {{String("a\tb"), String("\"q\"")}, {String("x\r\ny"), String("plain")}});
  // With titles in the text, the captions would be imported as the first record.
  From->SetOptions(From->Options() - dgTitles);
  struct {
    TDBGridVxExportClass Export;
    TDBGridVxImportClass Import;
  } const Pairs[] = {
      {CreateDBGridVxExport<TDBGridVxExportAsText>, TextImport},
      {CreateDBGridVxExport<TDBGridVxExportAsUnicodeText>, UnicodeImport},
  };
  for (const auto& P : Pairs) {
    // The target starts with nulls, so every value compared below was brought by the import.
    TDBGridTestGrid* To = Make({{"A", ftString, 20}, {"B", ftString, 20}}, {{Null(), Null()}, {Null(), Null()}});
    Import(P.Import, To, Export(P.Export, From, true));
    EXPECT_EQ(Contents(To), "a\tb|\"q\"/x\r\ny|plain");
  }
}

// Four records of four text columns "r<record>c<column>".
class TextPasteFixture : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    std::vector<std::vector<Variant>> Rows;
    for (int R = 1; R <= 4; ++R) {
      std::vector<Variant> Row;
      // Records count from 1 and columns from 0, so "r3c1" is the second column of the third
      // record.
      for (int C = 0; C < 4; ++C) Row.push_back(String("r") + IntToStr(R) + "c" + IntToStr(C));
      Rows.push_back(Row);
    }
    G = Make({{"A", ftString, 20}, {"B", ftString, 20}, {"C", ftString, 20}, {"D", ftString, 20}}, Rows);
    G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx});
  }
  TDBGridTestGrid* G = nullptr;
};

TEST_F(TextPasteFixture, ARectangleTakesExactlyItsCells) {
  // The two calls give opposite corners: column 1 of record 2 and column 3 of record 3. That is
  // two records high, so the third line of the text, "g h i", has no place and record 4 stays as
  // it was.
  G->Selection()->Rect()->Select(1, BookmarkAt(G, 2), false);
  G->Selection()->Rect()->Select(3, BookmarkAt(G, 3), true);
  ASSERT_EQ(G->Selection()->SelectionType(), gstRectangle);
  Import(TextImport, G, "a\tb\tc\r\nd\te\tf\r\ng\th\ti");
  EXPECT_EQ(Contents(G), "r1c0|r1c1|r1c2|r1c3/r2c0|a|b|c/r3c0|d|e|f/r4c0|r4c1|r4c2|r4c3");
}

TEST_F(TextPasteFixture, WithoutASelectionCellsFillFromTheCurrentCellAndAppendWhenAllowed) {
  struct {
    TDBGridVxAllowedOperations Allowed;
    const char* Expected;
  } const Cases[] = {
      {TDBGridVxAllowedOperations{alopUpdateVx},
       "r1c0|r1c1|r1c2|r1c3/r2c0|r2c1|r2c2|r2c3/r3c0|a|b|r3c3/r4c0|c|d|r4c3"},
      {TDBGridVxAllowedOperations{alopUpdateVx, alopAppendVx},
       "r1c0|r1c1|r1c2|r1c3/r2c0|r2c1|r2c2|r2c3/r3c0|a|b|r3c3/r4c0|c|d|r4c3/<null>|e|f|<null>/<null>|g|<null>|<null>"},
  };
  for (const auto& C : Cases) {
    // Gives each case an unchanged table in a new grid. The earlier form stays in Forms and is
    // freed at the end.
    SetUp();
    G->SetAllowedOperations(C.Allowed);
    G->Selection()->Clear();
    TableOf(G)->First();
    // Two records on from the first is record 3, and with column index 1 filling starts at r3c1.
    // The text has four lines but just two records remain, so "e f" and "g" are dropped or
    // appended, depending on the case.
    TableOf(G)->MoveBy(2);
    G->SetSelectedIndex(1);
    Import(TextImport, G, "a\tb\r\nc\td\r\ne\tf\r\ng\r\n");
    EXPECT_EQ(Contents(G), C.Expected);
  }
}

TEST_F(TextPasteFixture, InInsertStateEveryLineBecomesANewRecordInTextOrder) {
  TableOf(G)->First();
  TableOf(G)->Next();
  G->SetSelectedIndex(0);
  G->Selection()->Clear();
  // The new record opens before record 2, and x2 and x3 follow x1 there instead of going to the
  // end. SetUp allows just alopUpdateVx, yet the records are added in this state.
  TableOf(G)->Insert();
  Import(TextImport, G, "x1\r\nx2\r\nx3");
  EXPECT_EQ(Contents(G),
            "r1c0|r1c1|r1c2|r1c3/x1|<null>|<null>|<null>/x2|<null>|<null>|<null>/x3|<null>|<null>|<null>/"
            "r2c0|r2c1|r2c2|r2c3/r3c0|r3c1|r3c2|r3c3/r4c0|r4c1|r4c2|r4c3");
}

TEST_F(TextPasteFixture, AReadOnlyColumnKeepsItsValues) {
  G->Columns()->Columns(1)->SetReadOnly(true);
  G->Selection()->Clear();
  TableOf(G)->First();
  G->SetSelectedIndex(0);
  // The cell "b" is used up by the read-only column and not moved on to the next one, so "c" still
  // lands in the third column.
  Import(TextImport, G, "a\tb\tc");
  EXPECT_EQ(Contents(G).substr(0, 19), "a|r1c1|c|r1c3/r2c0|");
}

TEST_F(TextPasteFixture, FilesAreReadAndAMissingOneRaisesTheFileError) {
  readback::TReadBackDir Dir("import_file");
  readback::WriteFile(Dir.File("in.txt"), "f1\tf2");
  G->Selection()->Clear();
  TableOf(G)->First();
  G->SetSelectedIndex(0);
  LoadDBGridVxFromImportFile(TextImport, G, Dir.File("in.txt"), false);
  EXPECT_EQ(Contents(G).substr(0, 10), "f1|f2|r1c2");
  // Taken after the successful import, so the comparison below covers the failed one alone.
  const String Before = Contents(G);
  EXPECT_THROW(LoadDBGridVxFromImportFile(TextImport, G, Dir.File("missing.txt"), false), EFOpenError);
  EXPECT_EQ(Contents(G), Before);
}

TEST_F(ImportFixture, AKeyPickListTakesTheKeyOfTheMatchingItemOnly) {
  TDBGridTestGrid* G = Make({{"K", ftInteger}}, {{1}, {1}});
  TColumnVx* Col = G->Columns()->Columns(0);
  Col->PickList()->Add("One");
  Col->PickList()->Add("Two");
  Col->KeyList()->Add("1");
  Col->KeyList()->Add("2");
  ASSERT_EQ(Col->GetBarType(), ctKeyPickList);
  G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx});
  // "Two" is the second pick list item and gives the second key, 2. "Three" matches no item, so
  // its record keeps the 1 it began with.
  Import(TextImport, G, "Two\r\nThree");
  EXPECT_EQ(Contents(G), "2/1");
}

TEST_F(ImportFixture, ALookupTextIsFoundOnTheWholeValueWithoutLetterCase) {
  TForm* Owner = new TForm(nullptr, 0);
  // This form is built without Make, so it must be put into Forms by hand for TearDown to free it.
  Forms.push_back(Owner);
  auto* Names = new TRefDataSet(Owner);
  Names->FieldDefs()->Add("Code", ftInteger);
  Names->FieldDefs()->Add("Name", ftString, 20);
  // "Anna" stands before "Ann" so that a match on the beginning of the name would find code 1 for
  // "Ann" and fail the test.
  Names->AddRecordValues({1, String("Anna")});
  Names->AddRecordValues({2, String("Ann")});
  Names->Open();
  auto* DS = new TRefDataSet(Owner);
  DS->FieldDefs()->Add("NameCode", ftInteger);
  for (Integer I = 0; I < DS->FieldDefs()->Count(); ++I) DS->FieldDefs()->Items(I)->CreateField(Owner);
  dbtest::AddLookupField(Owner, DS, "Name", "NameCode", Names, "Code", "Name");
  // No name has code 9, so a 9 left at the end marks a record whose text was not found.
  for (int I = 0; I < 4; ++I) DS->AddRecordValues({9});
  DS->Open();
  auto* Source = new TDataSource(Owner);
  Source->SetDataSet(DS);
  Owner->Show();
  auto* G = new TDBGridTestGrid(Owner);
  G->SetParent(Owner);
  G->SetDataSource(Source);
  G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx});
  G->Columns()->Clear();
  G->Columns()->Add()->SetFieldName("Name");
  DS->First();
  // "Ann" gives 2 and "anna" gives 1 despite its small letter; "An" is too short and "Annabel" too
  // long for a whole match, so both records keep 9.
  Import(TextImport, G, "Ann\r\nanna\r\nAn\r\nAnnabel");
  String Codes;
  for (DS->First(); !DS->Eof(); DS->Next()) Codes += DS->FieldByName("NameCode")->AsString() + " ";
  EXPECT_EQ(Codes, "2 1 9 9 ");
}

}  // namespace
}  // namespace vx::test
