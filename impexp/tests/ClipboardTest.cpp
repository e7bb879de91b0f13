// The data grid's clipboard commands over the headless clipboard: the six
// forms of a copy, the form a paste takes, deleting and cutting, hostile
// clipboard data and the replay of the paste's seed corpus.

#include <gtest/gtest.h>

#include "dbgrid/DBUtilsVx.h"
#include "fuzz/ClipboardPasteFuzzEntries.h"
#include "fuzz/FuzzCorpus.h"
#include "impexp/DBGridVxImpExp.h"
#include "impexp/XMLSpreadsheetFormatVx.h"
#include "impexp/tests/ImportTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/win/Clipboard.h"

namespace vx::test {
namespace {

TBytes BytesOf(const String& S) { return TBytes(S.begin(), S.end()); }

// Gives each test an empty clipboard and a fresh grid of three typed columns and three records
// that may be updated and deleted. The expected strings show the grid with "|" between fields and
// "/" between records.
class ClipboardFixture : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    // The clipboard outlives a single test, so it is emptied before as well as after each one.
    Clipboard()->Clear();
    G = Make({{"A", ftInteger}, {"B", ftString, 20}, {"C", ftFloat}},
             {{1, String("one"), 1.5}, {2, String("two"), 2.5}, {3, String("three"), 3.5}});
    G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx, alopDeleteVx});
  }
  void TearDown() override {
    Clipboard()->Clear();
    ImportFixture::TearDown();
  }
  // Columns count from 0 and records from 1. The first Select sets one corner and the second, with
  // true, extends the rectangle to the other. A failed ASSERT leaves only this helper, not the
  // test that called it.
  void SelectRect(Integer LeftCol, Integer TopRec, Integer RightCol, Integer BottomRec) {
    G->Selection()->Rect()->Select(LeftCol, BookmarkAt(G, TopRec), false);
    G->Selection()->Rect()->Select(RightCol, BookmarkAt(G, BottomRec), true);
    ASSERT_EQ(G->Selection()->SelectionType(), gstRectangle);
  }
  // Puts all forms between one Open and one Close, so that they lie on the clipboard together.
  // Lengths come from the strings' sizes, which keeps zero bytes inside the data.
  static void Put(std::initializer_list<std::pair<UINT, String>> Forms) {
    Clipboard()->Open();
    for (const auto& F : Forms) {
      TMemoryStream S;
      S.WriteBuffer(F.second.data(), Int64(F.second.size()));
      Clipboard_PutFromStream(Word(F.first), &S);
    }
    Clipboard()->Close();
  }
  static String ZivedodOf(Integer Value) {
    // The length is given because the literal contains zero bytes; without it the string would end
    // at the first of them.
    String S = String("ZIVEDOD\x01\x01\0\0\0\x01\0\x03", 15);
    // Appends the value with its lowest byte first: 7 becomes 07 00 00 00.
    for (int I = 0; I < 4; ++I) S += char((Value >> (8 * I)) & 0xFF);
    return S + String(1, '\0');
  }
  // With no selection left, the paste starts at the current cell, so the record and the column are
  // both set before the action runs.
  void PasteAtFirstCell() {
    G->Selection()->Clear();
    TableOf(G)->First();
    G->SetSelectedIndex(0);
    DBGridVx_DoPasteAction()(G, false);
  }
  TDBGridTestGrid* G = nullptr;
};

TEST_F(ClipboardFixture, TheUnitInstallsTheGridsClipboardCommands) {
  using TProc = void (*)(TCustomDBGridVx*, bool);
  ASSERT_TRUE(DBGridVx_DoCopyAction());
  // A std::function gives out its target only when asked for the exact stored type, so this checks
  // that the plain function itself is installed and not a wrapper around it.
  EXPECT_EQ(*DBGridVx_DoCopyAction().target<TProc>(), &DBGridVxImpExp_DoCopyAction);
  EXPECT_EQ(*DBGridVx_DoCutAction().target<TProc>(), &DBGridVxImpExp_DoCutAction);
  EXPECT_EQ(*DBGridVx_DoPasteAction().target<TProc>(), &DBGridVxImpExp_DoPasteAction);
  EXPECT_EQ(*DBGridVx_DoDeleteAction().target<TProc>(), &DBGridVxImpExp_DoDeleteAction);
  // Registering a name again returns the same number, so equal numbers prove that the grid uses
  // exactly this format name.
  EXPECT_EQ(DBGridVxClipboardFormatCsv(), RegisterClipboardFormat("Csv"));
  EXPECT_EQ(DBGridVxClipboardFormatRtf(), RegisterClipboardFormat("Rich Text Format"));
}

TEST_F(ClipboardFixture, CopyPutsSixFormsInOrderWithTheirTerminators) {
  // Nothing is selected here; true asks for the whole grid, and the text checked below holds all
  // three records.
  DBGridVx_DoCopyAction()(G, true);
  TClipboard* Clip = Clipboard();
  Clip->Open();
  // The order is part of the test: the clipboard lists formats as they were put, and a program
  // that takes the first one it knows depends on it.
  const Word Expected[] = {Word(CF_TEXT),
                           Word(CF_UNICODETEXT),
                           Word(RegisterClipboardFormat("Csv")),
                           Word(RegisterClipboardFormat("Rich Text Format")),
                           Word(RegisterClipboardFormat("ZIVEDOD")),
                           Word(CF_XML_Spreadsheet)};
  for (int I = 0; I < 6; ++I) EXPECT_EQ(Clip->Formats(I), Expected[I]) << I;
  // Only the four text forms carry a terminator. The UTF-16 form needs a zero of two bytes, the
  // others one byte.
  struct {
    Word Format;
    std::size_t Zeros;
  } const Ends[] = {{Expected[0], 1}, {Expected[1], 2}, {Expected[2], 1}, {Expected[3], 1}};
  for (const auto& E : Ends) {
    SCOPED_TRACE(E.Format);
    TBytes Data;
    ASSERT_TRUE(Clip->GetBuffer(E.Format, Data));
    // Keeps the index arithmetic below in range: with two zeros the data has at least 5 bytes, so
    // size minus 4 is still a valid index.
    ASSERT_GT(Data.size(), E.Zeros + 2);
    for (std::size_t I = 1; I <= E.Zeros; ++I) EXPECT_EQ(Data[Data.size() - I], 0);
    // One terminator, not more: the character before it is text.
    if (E.Zeros == 1) EXPECT_NE(Data[Data.size() - 2], 0);
    else EXPECT_FALSE(Data[Data.size() - 3] == 0 && Data[Data.size() - 4] == 0);
  }
  TBytes Text;
  ASSERT_TRUE(Clip->GetBuffer(Expected[0], Text));
  // CR LF stands between rows but not after the last one, where the terminator follows directly.
  EXPECT_EQ(String(Text.begin(), Text.end()), String("A\tB\tC\r\n1\tone\t1.5\r\n2\ttwo\t2.5\r\n3\tthree\t3.5") + String(1, '\0'));
  TBytes Cells;
  ASSERT_TRUE(Clip->GetBuffer(Expected[4], Cells));
  EXPECT_EQ(String(Cells.begin(), Cells.begin() + 7), "ZIVEDOD");
  EXPECT_EQ(Cells.back(), 0) << "the end tag, no terminator after it";
  Clip->Close();
  // Controls left disabled after a copy would keep the grid from following its table.
  EXPECT_FALSE(TableOf(G)->ControlsDisabled());
}

// Each form holds a different number, so the first cell tells which one was pasted: 7 from the
// cells, 99 from the UTF-16 text, 98 from the ANSI text. The richer form is put last, so a paste
// that simply took the first form would fail.
TEST_F(ClipboardFixture, PasteTakesTheRichestFormTheClipboardHolds) {
  const Word Zivedod = Word(RegisterClipboardFormat("ZIVEDOD"));
  struct {
    const char* Name;
    std::vector<std::pair<UINT, String>> Forms;
    const char* First;
  } const Cases[] = {
      {"cells before texts", {{CF_TEXT, String("98\0", 3)}, {CF_UNICODETEXT, String("9\0" "9\0\0\0", 6)},
                              {Zivedod, ZivedodOf(7)}}, "7"},
      {"Unicode before ANSI", {{CF_TEXT, String("98\0", 3)}, {CF_UNICODETEXT, String("9\0" "9\0\0\0", 6)}}, "99"},
      {"ANSI alone", {{CF_TEXT, String("98\0", 3)}}, "98"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Clipboard()->Open();
    for (const auto& F : C.Forms) {
      TMemoryStream S;
      S.WriteBuffer(F.second.data(), Int64(F.second.size()));
      Clipboard_PutFromStream(Word(F.first), &S);
    }
    Clipboard()->Close();
    PasteAtFirstCell();
    // Cuts the contents at the first "|", leaving the first field of the first record.
    EXPECT_EQ(Contents(G).substr(0, Contents(G).find('|')), C.First);
  }
}

TEST_F(ClipboardFixture, ACopyPastesBackAsTypedCells) {
  G->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx});
  SelectRect(0, 1, 2, 1);
  DBGridVx_DoCopyAction()(G, false);
  // The target starts with nulls only, so each value in the result must come from the paste. As
  // just updating is allowed there, the existing record has to be filled.
  TDBGridTestGrid* To = Make({{"A", ftInteger}, {"B", ftString, 20}, {"C", ftFloat}}, {{Null(), Null(), Null()}});
  To->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx});
  To->Selection()->Clear();
  To->SetSelectedIndex(0);
  DBGridVx_DoPasteAction()(To, false);
  EXPECT_EQ(Contents(To), "1|one|1.5");
}

// The lines end in LF alone. The text has two columns, so the third keeps its 1.5 and 2.5, and the
// LF at the end must not touch the third record.
TEST_F(ClipboardFixture, TextFromAnotherLinuxProgramPastesOneRecordPerLine) {
  for (UINT Format : {CF_UNICODETEXT, CF_TEXT}) {
    SCOPED_TRACE(Format);
    // Builds a fresh grid for each format; otherwise the values pasted in the first round would
    // already satisfy the check in the second.
    SetUp();
    TBackendClipboardItem Item;
    Item.Format = Format;
    const String Text("7\tseven\n8\teight\n", 16);
    if (Format == CF_UNICODETEXT) {
      Item.Data = BytesOf(Utf16(Text) + String(2, '\0'));
    } else {
      Item.Data = BytesOf(Text + String(1, '\0'));
    }
    // Sets the data in the backend directly, bypassing the clipboard object, as if another program
    // had supplied it.
    HeadlessBackend()->SetClipboard({Item});
    PasteAtFirstCell();
    EXPECT_EQ(Contents(G), "7|seven|1.5/8|eight|2.5/3|three|3.5");
  }
}

TEST_F(ClipboardFixture, AHostilePasteChangesNothing) {
  const Word Zivedod = Word(RegisterClipboardFormat("ZIVEDOD"));
  // A 20-byte stream that claims 0x7FFFFFFF columns.
  Put({{Zivedod, String("ZIVEDOD\x01\xFF\xFF\xFF\x7F\x01\0\x03\x01\0\0\0\0", 20)}});
  // Taken before the paste, to show that the stream is rejected before any cell is written.
  const String Before = Contents(G);
  try {
    PasteAtFirstCell();
    // Reached only if the paste raises nothing. An error of another type is not caught here and
    // fails the test as well.
    ADD_FAILURE() << "no error";
  } catch (const EDBGridVxImportError& E) {
    EXPECT_EQ(E.Message(), "TDBGridVxImportAsZIVEDOD.ReadPrefix: Invalid ZIVEDOD format");
  }
  EXPECT_EQ(Contents(G), Before);
  // The clipboard was closed on the way out.
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  // Opening succeeds only if nobody holds the clipboard; it is closed again at once so that
  // TearDown can clear it.
  EXPECT_TRUE(OpenClipboard(nullptr));
  CloseClipboard();
}

TEST_F(ClipboardFixture, DeletingARectangleClearsItsModifiableCellsAndKeepsTheRecords) {
  // Column B is read-only, so "one" and "two" survive inside the rectangle while A and C become
  // null. Record 3 lies outside it.
  G->Columns()->Columns(1)->SetReadOnly(true);
  G->SetOptions(G->Options() - dgConfirmDelete);
  SelectRect(0, 1, 2, 2);
  DBGridVx_DoDeleteAction()(G, false);
  EXPECT_EQ(Contents(G), "<null>|one|<null>/<null>|two|<null>/3|three|3.5");
  EXPECT_TRUE(Questions().empty());
}

TEST_F(ClipboardFixture, CuttingARectangleCopiesItAndThenClearsIt) {
  G->SetOptions(G->Options() + dgConfirmDelete);
  SelectRect(1, 2, 2, 3);
  // The answer has to be queued before the action, because the question is asked during the call.
  Answer(mbOK);
  DBGridVx_DoCutAction()(G, false);
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_EQ(Questions()[0].Text, "Clear selected cells?");
  EXPECT_EQ(Questions()[0].DlgType, mtConfirmation);
  EXPECT_EQ(Contents(G), "1|one|1.5/2|<null>|<null>/3|<null>|<null>");
  // The clipboard still holds the old values, which proves that the copy was made before the cells
  // were cleared.
  EXPECT_EQ(Clipboard()->AsText(), "B\tC\r\ntwo\t2.5\r\nthree\t3.5");
}

TEST_F(ClipboardFixture, DeletingSelectedColumnsAsksWithConfirmDeleteAndCancelChangesNothing) {
  G->Selection()->Columns()->Select(G->Columns()->Columns(1), false);
  ASSERT_EQ(G->Selection()->SelectionType(), gstColumns);
  G->SetOptions(G->Options() + dgConfirmDelete);
  const String Before = Contents(G);
  Answer(mbCancel);
  DBGridVx_DoDeleteAction()(G, false);
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_EQ(Questions()[0].Text, "Clear selected cells?");
  EXPECT_EQ(Contents(G), Before);
  Answer(mbOK);
  // Nothing is selected again: the cancelled attempt must have left the column selection as it
  // was.
  DBGridVx_DoDeleteAction()(G, false);
  EXPECT_EQ(Contents(G), "1|<null>|1.5/2|<null>|2.5/3|<null>|3.5");
  // Without the option the columns are cleared without a question.
  G->SetOptions(G->Options() - dgConfirmDelete);
  G->Selection()->Columns()->Select(G->Columns()->Columns(0), false);
  DBGridVx_DoDeleteAction()(G, false);
  // The count is still 2 from the calls above, so this third deletion asked nothing.
  EXPECT_EQ(Questions().size(), 2u);
  EXPECT_EQ(Contents(G), "<null>|<null>|1.5/<null>|<null>|2.5/<null>|<null>|3.5");
}

TEST_F(ClipboardFixture, DeletingRecordsAsksByTheirNumber) {
  G->SetOptions(G->Options() + dgConfirmDelete);
  TDataSet* DS = TableOf(G);
  DS->First();
  G->Selection()->Rows()->SetCurrentRowSelected(true);
  Answer(mbCancel);
  DBGridVx_DoDeleteAction()(G, false);
  // A single selected record gets the wording without a number.
  EXPECT_EQ(Questions().back().Text, "Delete record?");
  EXPECT_EQ(DS->RecordCount(), 3);
  DS->Next();
  // The cancelled deletion kept the first record selected, so this makes two, and the next
  // question names that number.
  G->Selection()->Rows()->SetCurrentRowSelected(true);
  Answer(mbOK);
  DBGridVx_DoDeleteAction()(G, false);
  EXPECT_EQ(Questions().back().Text, "Delete 2 selected records?");
  EXPECT_EQ(Contents(G), "3|three|3.5");
  Answer(mbOK);
  // True means all records, whatever is selected; only the third one is left by now.
  DBGridVx_DoDeleteAction()(G, true);
  EXPECT_EQ(Questions().back().Text, "Delete All records?");
  EXPECT_TRUE(DS->IsEmpty());
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST(ClipboardPasteCorpus, SeedsPassThePasteEntry) {
  fuzz::ReplayCorpus("zivedod", {fuzz::FuzzClipboardPaste}, 12);
}

}  // namespace
}  // namespace vx::test
