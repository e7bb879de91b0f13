// The vertical grid's clipboard commands around their edges: the questions
// of a ZIVEDOD paste whose values do not fit, 8-bit text in the system code
// page, a clipboard another thread holds, a grid without an open data set,
// ranges over hidden and category rows, and a cut the user declines.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "impexp/DBGridVxImpExp.h"
#include "platform/db/Fields.h"
#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"
#include "vertgrid/DBVertGridVxImpExp.h"
#include "vertgrid/DBVertGridVxXMLSpreadsheetExp.h"
#include "xlsx/XlsMemFilesVx.h"
#include "vertgrid/tests/ClipboardTestSupport.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Each test starts on the first record, whose values join to "7|abc|2.5|memo text|", with the
// label column shown, no question before a delete and an empty clipboard. Tests that need other
// settings change them after this.
class VertGridClipboard : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    SetOption(dgvhLabelCol, true);
    SetOption(dgvhConfirmDelete, false);
    // The clipboard outlives a test, so what an earlier one left there would otherwise be pasted
    // here.
    Clipboard()->Clear();
  }
  void TearDown() override {
    Clipboard()->Clear();
    HeadlessDialogResponder()->Reset();
    VertGridFixture::TearDown();
  }
  static String ClipText() { return ClipboardText(); }
  static void PutText(const String& Text) { PutClipboardText(Text); }
  // Reads the data set's fields and not the grid's rows, so hiding, reordering or grouping rows
  // does not change the result. A bar follows each value, the last one too.
  String Values() {
    String Out;
    for (Integer I = 0; I < DS->FieldCount(); ++I) Out += DS->Fields()->Fields(I)->AsString() + "|";
    return Out;
  }
  void Select(std::initializer_list<const char*> Names) {
    for (const char* N : Names) Grid->Selection()->Rows()->AddSelectedRow(RowOf(N));
  }
  // Puts ZIVEDOD cells of the given texts on the clipboard, copied from a
  // second grid over a table of string fields.
  void PutZivedodTexts(const std::vector<String>& Texts) {
    // The data set and its source belong to the form and stay until it goes; only the second grid
    // is deleted here.
    auto* Strings = new TRefDataSet(Form);
    std::vector<Variant> Record;
    for (std::size_t I = 0; I < Texts.size(); ++I) {
      // String fields let a cell carry a text such as "not a number", which the ID field of the
      // grid under test then refuses.
      Strings->FieldDefs()->Add("S" + std::to_string(I), ftString, 20);
      Record.emplace_back(Texts[I]);
    }
    Strings->AddRecordValues(Record);
    Strings->Open();
    auto* From = new TDataSource(Form);
    From->SetDataSet(Strings);
    auto* Other = new TDBVertGridVx(Form);
    Other->SetParent(Form);
    Other->SetDataSource(From);
    Other->Rows()->AddAllRows(true);
    Pump();
    Other->Selection()->SelectAll();
    DBVertGridVx_DoCopyAction(Other, false);
    // Goes only after the copy, which reads its cells. The clipboard content has to outlast the
    // grid that supplied it.
    delete Other;
  }
};

// ---- a ZIVEDOD paste whose values do not fit ----

TEST_F(VertGridClipboard, TheAnswersToAValueThatDoesNotFitDecideHowThePasteGoesOn) {
  struct TCase {
    const char* Name;
    std::vector<TMsgDlgBtn> Answers;
    std::size_t Questions;
    bool Aborted;
    const char* Values;
  };
  // ID and AMOUNT cannot take their texts, NAME can.
  const TCase Cases[] = {
      {"Yes goes on with the next value", {mbYes, mbYes}, 2, false, "7|new|2.5|memo text|"},
      {"All skips later failures without asking", {mbAll}, 1, false, "7|new|2.5|memo text|"},
      {"No stops the paste and puts back what it assigned", {mbYes, mbNo}, 2, true, "7|abc|2.5|memo text|"},
  };
  for (const TCase& C : Cases) {
    PutZivedodTexts({"not a number", "new", "nor this"});
    Grid->Selection()->Clear();
    Select({"ID", "NAME", "AMOUNT"});
    // Drops the questions recorded so far, so that the count below belongs to this case alone.
    HeadlessDialogResponder()->Reset();
    for (TMsgDlgBtn A : C.Answers) HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(A));
    bool Aborted = false;
    try {
      DBVertGridVx_DoPasteAction(Grid, false);
    } catch (const EAbort&) {
      Aborted = true;
    }
    EXPECT_EQ(Aborted, C.Aborted) << C.Name;
    EXPECT_EQ(HeadlessDialogResponder()->Questions().size(), C.Questions) << C.Name;
    EXPECT_EQ(Values(), C.Values) << C.Name;
    // No window may keep the clipboard open after the paste, also when it left by an exception.
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << C.Name;
    // A paste that went through leaves the record in edit state with NAME "new"; cancelling brings
    // back "abc" for the next case.
    if (DS->State() == dsEdit) DS->Cancel();
  }
}

// ---- text forms ----

TEST_F(VertGridClipboard, EightBitTextIsReadInTheSystemCodePage) {
  // Row 1 is NAME. Nothing is selected, so the paste goes to the current row.
  Grid->SetRow(1);
  // The literal is split because "e" is a hex digit and would be taken into the escape before it.
  // The bytes FC and DF are the u-umlaut and sharp s of a Western code page; the field must return
  // them in UTF-8, as C3 BC and C3 9F.
  const char Ansi[] = "Gr\xFC\xDF" "e";
  Clipboard()->Open();
  Clipboard()->Clear();
  // The size counts the terminating zero, which marks the end of CF_TEXT data. Once
  // SetClipboardData succeeds the memory belongs to the system and must not be freed here.
  SetClipboardData(CF_TEXT, GlobalAllocBytes(Ansi, sizeof Ansi));
  Clipboard()->Close();
  DBVertGridVx_DoPasteAction(Grid, false);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST_F(VertGridClipboard, WithoutAnOpenDataSetNeitherFormPastesAnything) {
  const std::function<void()> Puts[] = {[] { PutText("70\r\nxyz"); }, [this] { PutZivedodTexts({"70", "xyz"}); }};
  for (const auto& Put : Puts) {
    Put();
    Grid->Selection()->Clear();
    Select({"ID", "NAME"});
    // Closed only after the clipboard is filled and the rows are selected, so the closed data set
    // is the one thing that can stop the paste.
    DS->Close();
    EXPECT_NO_THROW(DBVertGridVx_DoPasteAction(Grid, false));
    // The values can be read only from an open data set, hence the reopening before the check.
    DS->Open();
    EXPECT_EQ(Values(), "7|abc|2.5|memo text|");
  }
}

TEST_F(VertGridClipboard, APasteTakesZivedodThenUnicodeTextThenText) {
  // The flags tell which forms lie on the clipboard. Each form has its own text, so the value that
  // reaches NAME shows which one was read: with all three present it is "cells". "abc" means that
  // NAME was left alone.
  struct TCase {
    const char* Name;
    bool Zivedod, Unicode, Ansi;
    const char* Expected;
  };
  const TCase Cases[] = {
      {"all three", true, true, true, "cells"},
      {"Unicode and 8-bit text", false, true, true, "unicode"},
      {"8-bit text alone", false, false, true, "ansi"},
      {"nothing it can read", false, false, false, "abc"},
  };
  const Word Zivedod = Word(RegisterClipboardFormat("ZIVEDOD"));
  for (const TCase& C : Cases) {
    // Every form holds a text of its own.
    TMemoryStream Cells;
    PutZivedodTexts({"cells"});
    Clipboard()->Open();
    // Copying from the second grid puts a text form beside the cells. The ZIVEDOD bytes are
    // therefore kept in memory while the clipboard is emptied, and only the forms of this case go
    // back.
    Clipboard_GetToStream(Zivedod, &Cells);
    Clipboard()->Clear();
    if (C.Zivedod) Clipboard_PutFromStream(Zivedod, &Cells);
    const char16_t Wide[] = u"unicode";
    // The size is in bytes: seven letters and the terminator make 8 units of two bytes, 16 in all.
    if (C.Unicode) SetClipboardData(CF_UNICODETEXT, GlobalAllocBytes(Wide, sizeof Wide));
    const char Ansi[] = "ansi";
    if (C.Ansi) SetClipboardData(CF_TEXT, GlobalAllocBytes(Ansi, sizeof Ansi));
    Clipboard()->Close();
    Grid->Selection()->Clear();
    Select({"NAME"});
    DBVertGridVx_DoPasteAction(Grid, false);
    EXPECT_EQ(DS->FieldByName("NAME")->AsString(), C.Expected) << C.Name;
    // The last case expects "abc", which holds only if the value pasted by the case before it is
    // cancelled.
    if (DS->State() == dsEdit) DS->Cancel();
  }
}

// ---- a clipboard another thread holds ----

TEST_F(VertGridClipboard, AClipboardAnotherThreadHoldsRaisesAndNothingIsCopiedOrPasted) {
  PutText("before");
  Select({"NAME"});
  // Another thread keeps the clipboard open until told to let it go.
  std::promise<bool> Opened;
  std::promise<void> Release;
  // The thread that opened the clipboard must also close it, so the holder does both and waits in
  // between.
  std::thread Holder([&] {
    Opened.set_value(OpenClipboard(nullptr) != FALSE);
    Release.get_future().wait();
    CloseClipboard();
  });
  ASSERT_TRUE(Opened.get_future().get());
  EXPECT_THROW(DBVertGridVx_DoCopyAction(Grid, false), EClipboardException);
  EXPECT_THROW(DBVertGridVx_DoPasteAction(Grid, false), EClipboardException);
  // The clipboard has to be free again before its text is read, since ClipText opens it too.
  // Finding "before" then shows that the failed copy did not empty it.
  Release.set_value();
  Holder.join();
  EXPECT_EQ(ClipText(), "before");
  EXPECT_EQ(Values(), "7|abc|2.5|memo text|");
}

// ---- ranges over rows that show no value ----

TEST_F(VertGridClipboard, RangesLeaveOutHiddenAndCategoryRowsInCopyAndPasteAlike) {
  // Anchor and Ship are grid rows, counted with hidden and category rows. Copied is the text
  // expected from the range, Pasted the text then put into the same range.
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
    Integer Anchor, Ship;
    const char* Copied;
    const char* Pasted;
    const char* Values;
  };
  // In the first case rows 0 to 2 are ID, hidden NAME and AMOUNT, so "1" and "3" go to ID and
  // AMOUNT while NAME keeps "abc". In the second, "N", "5" and "P" go to NOTE, ID and NAME; read
  // in field order that gives "5|P|2.5|N|".
  const TCase Cases[] = {
      {"a hidden row", [&] { RowOf("NAME")->SetVisible(false); }, 0, 2, "7\r\n2.5", "1\r\n3",
       "1|abc|3|memo text|"},
      // Grid rows: a category, NOTE, ID, a category, NAME.
      {"category rows",
       [&] {
         // Both cases share one grid, so the row hidden by the first has to be shown again.
         RowOf("NAME")->SetVisible(true);
         // -1 stands for a category row, any other number for the field row of that index.
         Grid->FlatItems = {-1, 3, 0, -1, 1};
         Grid->CategoriesActive = true;
       },
       0, 4, "memo text\r\n7\r\nabc", "N\r\n5\r\nP", "5|P|2.5|N|"},
  };
  for (const TCase& C : Cases) {
    C.Arrange();
    Grid->LayoutChanged();
    Pump();
    Grid->Selection()->SetRangeSelection(C.Anchor, C.Ship);
    DBVertGridVx_DoCopyAction(Grid, false);
    // A cell range copies bare values, unlike selected rows, which copy label and value as in
    // "ID\t7".
    EXPECT_EQ(ClipText(), C.Copied) << C.Name;
    PutText(C.Pasted);
    DBVertGridVx_DoPasteAction(Grid, false);
    EXPECT_EQ(Values(), C.Values) << C.Name;
    if (DS->State() == dsEdit) DS->Cancel();
  }
}

TEST_F(VertGridClipboard, ACategoryRowCurrentWithoutSelectionCopiesAndPastesNothing) {
  Grid->FlatItems = {-1, 0, 1, 2, 3};
  Grid->CategoriesActive = true;
  Grid->LayoutChanged();
  Grid->SetRow(0);
  ASSERT_EQ(Grid->FieldRowAtRow(Grid->Row()), nullptr);
  DBVertGridVx_DoCopyAction(Grid, false);
  EXPECT_EQ(ClipText(), "");
  PutText("70");
  DBVertGridVx_DoPasteAction(Grid, false);
  EXPECT_EQ(Values(), "7|abc|2.5|memo text|");
  // Browse state shows that the paste did not even begin an edit.
  EXPECT_EQ(DS->State(), dsBrowse);
}

// The Name row shows what the lookup finds: NameCode 1 gives "Anna". Such a row has no stored
// value of its own, so deleting it must empty NameCode, after which the lookup finds nothing and
// Name reads "". The NameCode row itself is not selected, so its null comes from the lookup row.
TEST_F(VertGridClipboard, DeleteClearsALookupRowsKeyFieldAndAPlainRowsValue) {
  auto* Names = new TRefDataSet(Form);
  Names->FieldDefs()->Add("Code", ftInteger);
  Names->FieldDefs()->Add("Name", ftString, 20);
  Names->AddRecordValues({1, String("Anna")});
  Names->Open();
  auto* Orders = new TRefDataSet(Form);
  Orders->FieldDefs()->Add("NameCode", ftInteger);
  Orders->FieldDefs()->Add("Note", ftString, 20);
  for (Integer I = 0; I < Orders->FieldDefs()->Count(); ++I) Orders->FieldDefs()->Items(I)->CreateField(Form);
  dbtest::AddLookupField(Form, Orders, "Name", "NameCode", Names, "Code", "Name");
  Orders->AddRecordValues({1, String("first")});
  Orders->Open();
  Source->SetDataSet(Orders);
  Grid->Rows()->Clear();
  Grid->Rows()->Add()->SetFieldName("Name");
  Grid->Rows()->Add()->SetFieldName("Note");
  Grid->Rows()->Add()->SetFieldName("NameCode");
  Pump();
  ASSERT_EQ(Orders->FieldByName("Name")->AsString(), "Anna");
  Grid->Selection()->Rows()->AddSelectedRow(Grid->FindFieldRow("Name"));
  Grid->Selection()->Rows()->AddSelectedRow(Grid->FindFieldRow("Note"));
  DBVertGridVx_DoDeleteAction(Grid, false);
  EXPECT_TRUE(Orders->FieldByName("NameCode")->IsNull()) << "the lookup's key field";
  EXPECT_TRUE(Orders->FieldByName("Note")->IsNull());
  EXPECT_EQ(Orders->FieldByName("Name")->AsString(), "");
  Orders->Cancel();
}

// ---- cut ----

TEST_F(VertGridClipboard, ACutTheUserDeclinesStillCopiesButClearsNothing) {
  // SetUp turned the question off; without it there would be nothing to decline.
  SetOption(dgvhConfirmDelete, true);
  Select({"NAME", "AMOUNT"});
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbCancel));
  DBVertGridVx_DoCutAction(Grid, false);
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
  EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].Text, "Clear selected cells?");
  // The copy does not depend on the answer: both rows are on the clipboard although Cancel kept
  // their values.
  EXPECT_EQ(ClipText(), "NAME\tabc\r\nAMOUNT\t2.5");
  EXPECT_EQ(Values(), "7|abc|2.5|memo text|");
}

TEST_F(VertGridClipboard, ACopyReplacesWhatTheClipboardHeldBefore) {
  const Word Csv = Word(RegisterClipboardFormat("Csv"));
  const char Old[] = "a,b";
  Clipboard()->Open();
  Clipboard()->Clear();
  // A form the grid's copy is not expected to write. If the copy only added its own forms, this
  // one would survive and sit beside cells it has nothing to do with.
  SetClipboardData(Csv, GlobalAllocBytes(Old, sizeof Old));
  Clipboard()->Close();
  Select({"ID"});
  DBVertGridVx_DoCopyAction(Grid, false);
  Clipboard()->Open();
  const bool HasCsv = Clipboard()->HasFormat(Csv);
  Clipboard()->Close();
  EXPECT_FALSE(HasCsv);
  EXPECT_EQ(ClipText(), "ID\t7");
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Grids with nothing to show: every command runs and changes nothing.
TEST_F(VertGridFixture, EmptyAndUnboundGridsTakeEveryCommand) {
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
  };
  const TCase Cases[] = {
      {"no rows", [&] { Grid->SetDataSource(Source); }},
      {"rows without a data source",
       [&] {
         Grid->SetDataSource(Source);
         Grid->Rows()->AddAllRows(true);
         Grid->SetDataSource(nullptr);
       }},
      {"rows over a closed data set",
       [&] {
         Grid->SetDataSource(Source);
         Grid->Rows()->AddAllRows(true);
         DS->Close();
       }},
  };
  // Each case starts without rows or source and with an open data set, whatever the previous one
  // left behind.
  for (const TCase& C : Cases) {
    Grid->Rows()->Clear();
    Grid->SetDataSource(nullptr);
    if (!DS->Active()) DS->Open();
    C.Arrange();
    Pump();
    Grid->Selection()->SelectAll();
    EXPECT_NO_THROW(DBVertGridVx_DoCopyAction(Grid, false)) << C.Name;
    EXPECT_NO_THROW(DBVertGridVx_DoPasteAction(Grid, false)) << C.Name;
    EXPECT_NO_THROW(DBVertGridVx_DoCutAction(Grid, false)) << C.Name;
    TStringStream S;
    EXPECT_NO_THROW(DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, {xmlssColoredVx}, true)) << C.Name;
    TXlsMemFileVx Xls;
    EXPECT_NO_THROW(ExportDBVertGridVxToXlsMemFile(Grid, &Xls)) << C.Name;
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << C.Name;
    // The last case closed the data set, and the value check needs it open on its first record.
    if (!DS->Active()) DS->Open();
    DS->First();
    EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "abc") << C.Name;
    EXPECT_EQ(DS->State(), dsBrowse) << C.Name;
  }
}

}  // namespace
}  // namespace vx::test
