// Exports and clipboard commands of the vertical grid.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/XMLSpreadsheetFormatVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clipboard.h"
#include "vertgrid/DBVertGridVxImpExp.h"
#include "vertgrid/DBVertGridVxXMLSpreadsheetExp.h"
#include "vertgrid/tests/ClipboardTestSupport.h"
#include "vertgrid/tests/VertGridTestSupport.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx::test {
namespace {

class VertGridExportFixture : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    SetOption(dgvhLabelCol, true);
    // The clipboard is shared between tests, so it is emptied before and after each one.
    Clipboard()->Clear();
  }
  void TearDown() override {
    Clipboard()->Clear();
    // Drops the recorded questions and any unused answers, which the next test would otherwise
    // count or receive.
    HeadlessDialogResponder()->Reset();
    VertGridFixture::TearDown();
  }

  void SelectRows(std::initializer_list<const char*> Names) {
    for (const char* N : Names) Grid->Selection()->Rows()->AddSelectedRow(RowOf(N));
    // A fatal assertion in a helper leaves only the helper; the calling test carries on with the
    // failure recorded.
    ASSERT_EQ(Grid->Selection()->SelectionType(), vgstRowsVx);
  }
  // Grid rows of the rows collection: no categories, so index for index.
  void SelectRange(Integer From, Integer To) {
    Grid->Selection()->SetRangeSelection(From, To);
    ASSERT_EQ(Grid->Selection()->SelectionType(), vgstRectangleVx);
  }

  // With the final argument false the export follows the selection, or the current row when
  // nothing is selected. One test below calls the export directly to pass true.
  String Xml(TExportAsXMLSpShOptionsVx Options = {}) {
    TStringStream S;
    DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, Options, false);
    return S.DataString();
  }
  static std::size_t Count(const String& Text, const String& What) {
    std::size_t N = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t P = Text.find(What); P != String::npos; P = Text.find(What, P + 1)) ++N;
    return N;
  }
  static String ClipText() { return ClipboardText(); }
  static void PutText(const String& Text) { PutClipboardText(Text); }
  static void PutZivedod(const String& Data) {
    TMemoryStream S;
    // Written by size, since the data contains zero bytes that would end a C string.
    S.WriteBuffer(Data.data(), Int64(Data.size()));
    Clipboard()->Open();
    Clipboard()->Clear();
    // The format number is looked up by its registered name, and the data can only be put while
    // the clipboard is open.
    Clipboard_PutFromStream(Word(RegisterClipboardFormat("ZIVEDOD")), &S);
    Clipboard()->Close();
  }
  // Every field of the current record is joined with a bar after each, for example 7|abc|2.5|memo
  // text|. One comparison thus also proves that the other fields did not change.
  String Values() {
    String Out;
    for (Integer I = 0; I < DS->FieldCount(); ++I) Out += DS->Fields()->Fields(I)->AsString() + "|";
    return Out;
  }
};

// ---- XML Spreadsheet ----

TEST_F(VertGridExportFixture, RowListAndEverythingWriteLabelAndValueCells) {
  // NAME is selected before ID, against the grid's order; the test checks only that each caption
  // precedes its own value, not which row comes first.
  SelectRows({"NAME", "ID"});
  const String X = Xml();
  EXPECT_EQ(Count(X, "<Column "), 2u);
  EXPECT_EQ(Count(X, "<Row"), 2u);
  // Each caption in the cell before its value.
  const std::size_t Name = X.find(">NAME<"), Abc = X.find(">abc<"), Id = X.find(">ID<"), Seven = X.find(">7<");
  ASSERT_NE(Name, String::npos);
  ASSERT_NE(Id, String::npos);
  EXPECT_LT(Name, Abc);
  EXPECT_LT(Id, Seven);
  EXPECT_EQ(X.find(">AMOUNT<"), String::npos);
  // The caption fills the first column, so no cell is skipped and no explicit column index is
  // needed.
  EXPECT_EQ(X.find("ss:Index"), String::npos);
}

TEST_F(VertGridExportFixture, RowRangePutsEachValueInTheSecondColumn) {
  // Rows 1 and 2 are NAME and AMOUNT. A range covers values only, so the first column stays empty
  // and each value cell names column 2 itself.
  SelectRange(1, 2);
  const String X = Xml();
  EXPECT_EQ(Count(X, "<Row"), 2u);
  EXPECT_EQ(Count(X, "ss:Index=\"2\""), 2u);
  EXPECT_EQ(X.find(">NAME<"), String::npos);
  EXPECT_NE(X.find(">abc<"), String::npos);
  EXPECT_NE(X.find(">2.5<"), String::npos);
  // Without the label column there is one column and no index.
  SetOption(dgvhLabelCol, false);
  const String Y = Xml();
  EXPECT_EQ(Count(Y, "<Column "), 1u);
  EXPECT_EQ(Y.find("ss:Index"), String::npos);
}

TEST_F(VertGridExportFixture, NoSelectionExportsTheCurrentRowAndAHiddenRowIsLeftOutOfARange) {
  Grid->SetRow(2);
  String X = Xml();
  EXPECT_EQ(Count(X, "<Row"), 1u);
  EXPECT_NE(X.find(">2.5<"), String::npos);
  RowOf("NAME")->SetVisible(false);
  Pump();
  // Hiding NAME does not renumber the rows: the range 0 to 2 still spans ID to AMOUNT, and NAME in
  // the middle is passed over.
  Grid->Selection()->SetRangeSelection(0, 2);
  X = Xml();
  EXPECT_EQ(X.find(">abc<"), String::npos);
}

TEST_F(VertGridExportFixture, NumbersUseAPointWithoutTouchingTheLocale) {
  TFormatSettings& FS = FormatSettings();
  // The settings are global, so the old separator is kept to be put back before the expectations
  // run.
  const Char OldSep = FS.DecimalSeparator;
  FS.DecimalSeparator = U',';
  RowOf("AMOUNT")->SetDisplayFormat("0.00");
  SelectRows({"AMOUNT"});
  const String X = Xml();
  // Read between the export and the restoring line, to show that the export left the user's comma
  // in place.
  const Char During = FormatSettings().DecimalSeparator;
  FS.DecimalSeparator = OldSep;
  EXPECT_EQ(During, U',');
  // The typed number is written as 2.5, so neither the comma nor the display format "0.00" has any
  // effect on it.
  EXPECT_NE(X.find("ss:Type=\"Number\">2.5<"), String::npos) << X;
  // Display text as asked: the locale's own form.
  FS.DecimalSeparator = U',';
  const String D = Xml({xmlssDataAsDisplayTextVx});
  FS.DecimalSeparator = OldSep;
  // With display text the format and the locale both apply, which turns 2.5 into 2,50.
  EXPECT_NE(D.find(">2,50<"), String::npos) << D;
}

TEST_F(VertGridExportFixture, WithoutVisibleRowsTheValueColumnTakesTheDataColumnsWidth) {
  for (Integer I = 0; I < Grid->Rows()->Count(); ++I) Grid->Rows()->Items(I)->SetVisible(false);
  Pump();
  TStringStream S;
  DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, {}, true);
  // The column definitions are still written for a grid without visible rows; only the rows are
  // missing.
  EXPECT_EQ(Count(S.DataString(), "<Column "), 2u);
  EXPECT_EQ(Count(S.DataString(), "<Row"), 0u);
}

// ---- XLSX ----

TEST_F(VertGridExportFixture, XlsxHoldsBothColumnsOfEveryVisibleRowWhateverTheSelection) {
  SelectRows({"NAME"});
  // Neither the hidden label column nor the single selected row may narrow this export, so both
  // are set against it.
  SetOption(dgvhLabelCol, false);
  RowOf("NOTE")->SetVisible(false);
  Pump();
  TXlsMemFileVx X;
  ExportDBVertGridVxToXlsMemFile(Grid, &X);
  // The sheet is picked by a Variant that holds an integer, so 0 means the first sheet and not a
  // name.
  TXlsWorksheetVx* Sheet = X.Workbook()->Worksheets(Variant(Integer(0)));
  EXPECT_EQ(Sheet->Name(), "Sheet1");
  const char* Captions[] = {"ID", "NAME", "AMOUNT"};
  // Cells takes the column first and then the row, so the captions run down column 0 and the
  // values down column 1.
  for (Integer I = 0; I < 3; ++I) EXPECT_EQ(VarToStr(Sheet->Cells(0, I)->Value()), Captions[I]) << I;
  EXPECT_EQ(Sheet->Cells(1, 0)->Value().AsInteger(), 7);
  EXPECT_EQ(VarToStr(Sheet->Cells(1, 1)->Value()), "abc");
  EXPECT_DOUBLE_EQ(Sheet->Cells(1, 2)->Value().AsDouble(), 2.5);
  // NOTE is hidden and would have been the fourth row, so that row must be empty.
  EXPECT_TRUE(VarIsNullOrEmpty(Sheet->Cells(0, 3)->Value()));
}

TEST_F(VertGridExportFixture, XlsxFileReadsBackAndAFailedSaveLeavesNoFile) {
  const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "vx_vertgrid_xlsx";
  std::filesystem::create_directories(Dir);
  const String File = (Dir / "grid.xlsx").string();
  // A file left from an earlier run could otherwise be read back and hide a save that wrote
  // nothing.
  std::filesystem::remove(File);
  ExportDBVertGridVxToXlsx(Grid, File);
  TXlsMemFileVx Back;
  Back.LoadFromFile(File);
  TXlsWorksheetVx* Sheet = Back.Workbook()->Worksheets(Variant(Integer(0)));
  EXPECT_EQ(VarToStr(Sheet->Cells(0, 1)->Value()), "NAME");
  EXPECT_EQ(VarToStr(Sheet->Cells(1, 1)->Value()), "abc");
  // The parent folder does not exist, so the file cannot be created there.
  const String Missing = (Dir / "no-such-dir" / "grid.xlsx").string();
  EXPECT_THROW(ExportDBVertGridVxToXlsx(Grid, Missing), Exception);
  EXPECT_FALSE(std::filesystem::exists(Missing));
  std::filesystem::remove_all(Dir);
}

// ---- copy ----

TEST_F(VertGridExportFixture, CopyOfTwoRowsGivesCaptionTabValueLinesAndThreeFormsInOrder) {
  SelectRows({"ID", "NAME"});
  DBVertGridVx_DoCopyAction(Grid, false);
  // Lines are separated by a line break and not ended by one, so nothing follows the last value.
  EXPECT_EQ(ClipText(), "ID\t7\r\nNAME\tabc");
  TClipboard* Clip = Clipboard();
  Clip->Open();
  std::vector<Word> Formats;
  for (Integer I = 0; I < Clip->FormatCount(); ++I) Formats.push_back(Clip->Formats(I));
  Clip->Close();
  const Word Zivedod = Word(RegisterClipboardFormat("ZIVEDOD"));
  // Yields the format's place in the list, or the list's size when it is absent. The two
  // assertions below use that to prove presence before the order is compared.
  auto Pos = [&](Word F) { return std::find(Formats.begin(), Formats.end(), F) - Formats.begin(); };
  // Either text format may be listed first, so the earlier of the two stands for the text.
  const auto Text = std::min(Pos(Word(CF_TEXT)), Pos(Word(CF_UNICODETEXT)));
  ASSERT_LT(Pos(Zivedod), std::ptrdiff_t(Formats.size()));
  ASSERT_LT(Pos(Word(CF_XML_Spreadsheet)), std::ptrdiff_t(Formats.size()));
  EXPECT_LT(Text, Pos(Zivedod));
  EXPECT_LT(Pos(Zivedod), Pos(Word(CF_XML_Spreadsheet)));
  // No window holds the clipboard open once the copy is done; a clipboard left open would block
  // other users of it.
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

TEST_F(VertGridExportFixture, CopiesOfARangeAndOfNoSelectionHoldValuesAloneWithoutHiddenRows) {
  RowOf("NAME")->SetVisible(false);
  Pump();
  Grid->Selection()->SetRangeSelection(0, 2);
  DBVertGridVx_DoCopyAction(Grid, false);
  // The range holds no captions and skips the hidden NAME: 7 for ID, then 2.5 for AMOUNT.
  EXPECT_EQ(ClipText(), "7\r\n2.5");
  Grid->Selection()->Clear();
  Grid->SetRow(2);
  DBVertGridVx_DoCopyAction(Grid, false);
  EXPECT_EQ(ClipText(), "2.5");
  // The ZIVEDOD copy holds the same one row: pasted at another row it
  // fills that row alone.
  DS->Edit();
  // AMOUNT is changed after the copy, so a paste that went to the source row instead of the
  // current one would show as 2.5 in place of 9.
  DS->FieldByName("AMOUNT")->SetAsFloat(9);
  Grid->SetRow(3);
  DBVertGridVx_DoPasteAction(Grid, false);
  EXPECT_EQ(Values(), "7|abc|9|2.5|");
}

// ---- paste ----

TEST_F(VertGridExportFixture, PasteOfThreeLinesIntoTwoSelectedRowsChangesOnlyThose) {
  SelectRows({"NAME", "AMOUNT"});
  // Three lines meet two selected rows: xyz goes to NAME, 4.5 to AMOUNT, and 99 has no row left
  // and must not spill into NOTE.
  PutText("xyz\r\n4.5\r\n99");
  DBVertGridVx_DoPasteAction(Grid, false);
  EXPECT_EQ(Values(), "7|xyz|4.5|memo text|");
}

TEST_F(VertGridExportFixture, ACopiedRowPastedBackAsTextStoresTheValueWithoutItsCaption) {
  SelectRows({"NAME"});
  DBVertGridVx_DoCopyAction(Grid, false);
  const String Copied = ClipText();
  EXPECT_EQ(Copied, "NAME\tabc");
  DS->Edit();
  // The value is altered in between, so finding abc again proves that the paste stored it.
  DS->FieldByName("NAME")->SetAsString("changed");
  PutText(Copied);
  DBVertGridVx_DoPasteAction(Grid, false);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "abc");
}

TEST_F(VertGridExportFixture, WithoutASelectionAPasteStartsAtTheCurrentRow) {
  // Row 1 is NAME, so the first line lands there and the second in the row below, AMOUNT.
  Grid->SetRow(1);
  PutText("first\r\n6.25");
  DBVertGridVx_DoPasteAction(Grid, false);
  EXPECT_EQ(Values(), "7|first|6.25|memo text|");
}

TEST_F(VertGridExportFixture, ALineTheFieldCannotTakeLeavesTheRecordAsItWas) {
  SelectRows({"NAME", "AMOUNT"});
  // The first line suits NAME and only the second fails on AMOUNT, so the test shows that a value
  // already accepted is taken back as well.
  PutText("new\r\nnot a number");
  EXPECT_THROW(DBVertGridVx_DoPasteAction(Grid, false), Exception);
  EXPECT_EQ(Values(), "7|abc|2.5|memo text|");
  // The clipboard must be closed on the failing path too.
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  // Also in a record the user is already editing: only the paste's values go.
  DS->Edit();
  DS->FieldByName("NOTE")->SetAsString("typed");
  EXPECT_THROW(DBVertGridVx_DoPasteAction(Grid, false), Exception);
  // NOTE keeps the text typed before the paste, so undoing the paste must not cancel the whole
  // edit.
  EXPECT_EQ(Values(), "7|abc|2.5|typed|");
}

TEST_F(VertGridExportFixture, AMalformedZivedodStreamIsRefusedAndChangesNothing) {
  SelectRows({"ID", "NAME"});
  // Two descriptors, a good integer, then a string cut short.
  const String Bad = String("ZIVEDOD\x01\x02\0\0\0\x01\0\x01\0\x03", 17) + String("\x05\0\0\0", 4) +
                     String("\x05\x09\0\0\0ab", 7);
  // The lengths given with the literals above are needed because the data contains zero bytes, at
  // which a plain literal would be cut.
  PutZivedod(Bad);
  try {
    DBVertGridVx_DoPasteAction(Grid, false);
    FAIL() << "no error";
  } catch (const EDBGridVxImportError& E) {
    // The exact text is compared, so a change to the message or to the place that raises it breaks
    // this test.
    EXPECT_STREQ(E.what(), "TDBGridVxImportAsZIVEDOD.ReadPrefix: Invalid ZIVEDOD format");
  }
  // ID still holds 7 although its value came complete before the broken one: nothing is stored
  // until the whole stream has been read, or it is undone.
  EXPECT_EQ(Values(), "7|abc|2.5|memo text|");
  // The refused paste must not leave the record in edit state.
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(VertGridExportFixture, AZivedodPasteReadsAsManyValuesAsTheDescriptorsAnnounce) {
  // One descriptor, then the values of two records.
  String Z = String("ZIVEDOD\x01\x01\0\0\0\x01\0", 14);
  // Builds one integer value: a leading byte of 3, then the number in four bytes with the lowest
  // first, so 41 becomes 29 00 00 00 in hexadecimal.
  auto Int = [](Integer V) {
    String S(1, '\x03');
    for (int I = 0; I < 4; ++I) S += char((V >> (8 * I)) & 0xFF);
    return S;
  };
  Z += Int(41) + Int(42) + String(1, '\0');
  SelectRows({"ID", "AMOUNT"});
  PutZivedod(Z);
  DBVertGridVx_DoPasteAction(Grid, false);
  // One descriptor allows one value: ID takes 41, while 42 stays unread although AMOUNT is
  // selected too and keeps 2.5.
  EXPECT_EQ(Values(), "41|abc|2.5|memo text|");
}

TEST_F(VertGridExportFixture, ZivedodCopyPastesBackIntoAnotherRecord) {
  SelectRows({"NAME", "AMOUNT"});
  DBVertGridVx_DoCopyAction(Grid, false);
  // The move to the second record happens between copy and paste, with the row selection kept. Its
  // ID of 8 and its own NOTE must survive.
  DS->Next();
  DBVertGridVx_DoPasteAction(Grid, false);
  EXPECT_EQ(Values(), "8|abc|2.5|other|");
}

// ---- delete and cut ----

TEST_F(VertGridExportFixture, CutCopiesThenClearsTheSelectedValues) {
  SelectRows({"NAME", "NOTE"});
  // With confirmation off the cut must run without a question, which the empty list of questions
  // then proves.
  SetOption(dgvhConfirmDelete, false);
  DBVertGridVx_DoCutAction(Grid, false);
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty());
  // The clipboard still has the old values with their captions, so the copy was made before the
  // fields were cleared.
  EXPECT_EQ(ClipText(), "NAME\tabc\r\nNOTE\tmemo text");
  EXPECT_TRUE(DS->FieldByName("NAME")->IsNull());
  EXPECT_TRUE(DS->FieldByName("NOTE")->IsNull());
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 7);
}

TEST_F(VertGridExportFixture, DeleteAsksWithConfirmDeleteAndClearsTheCurrentRowWithoutSelection) {
  SetOption(dgvhConfirmDelete, true);
  Grid->SetRow(1);
  // Answers are queued before the action that asks. The first round cancels and must leave the
  // value alone; the second confirms.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbCancel));
  DBVertGridVx_DoDeleteAction(Grid, false);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "abc");
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  DBVertGridVx_DoDeleteAction(Grid, false);
  EXPECT_TRUE(DS->FieldByName("NAME")->IsNull());
  // Both attempts asked, including the cancelled one; the check is fatal because the next line
  // reads the first entry.
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 2u);
  EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].Text, "Clear selected cells?");
  EXPECT_EQ(DS->FieldByName("AMOUNT")->AsFloat(), 2.5);
}

TEST_F(VertGridExportFixture, CtrlInsertCopiesAndCtrlVPastesThroughTheKeys) {
  SelectRows({"NAME"});
  // KeyDown is given a variable and not a constant, and the variable is set afresh before the
  // second key.
  Word Key = VK_INSERT;
  Grid->KeyDown(Key, TShiftState{ssCtrl});
  EXPECT_EQ(ClipText(), "NAME\tabc");
  // With the selection gone the paste falls back to the current row, which is set to NAME next.
  Grid->Selection()->Clear();
  Grid->SetRow(1);
  PutText("typed");
  Key = 'V';
  Grid->KeyDown(Key, TShiftState{ssCtrl});
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "typed");
}

}  // namespace
}  // namespace vx::test
