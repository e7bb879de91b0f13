// The data-aware memo: its lines over the window, changes through them going
// into the field at once, and its keys and dialog code.

#include <gtest/gtest.h>

#include "DBCtrlsTestSupport.h"

namespace vx::test {
namespace {

// A memo whose window refuses WM_SETTEXT while Refuse is set.
class TRefusingMemo : public TDBMemoVx {
 public:
  explicit TRefusingMemo(TComponent* AOwner) : TDBMemoVx(AOwner) {}
  bool Refuse = false;

 protected:
  void WndProc(TMessage& Message) override {
    // Returning before the inherited call leaves the window's text as it was, and the result of 0
    // tells the sender of WM_SETTEXT that the text was not taken.
    if (Refuse && Message.Msg == WM_SETTEXT) {
      Message.Result = 0;
      return;
    }
    TDBMemoVx::WndProc(Message);
  }
};

// Adds to the base fixture one posted record whose NOTE ends in a line break, which is the case
// where the window and Lines count differently.
class DBMemoFixture : public DBEditFixture {
 protected:
  void SetUp() override {
    DBEditFixture::SetUp();
    Notes = new TRefDataSet(Form);
    Notes->FieldDefs()->Add("NOTE", ftMemo);
    Notes->Open();
    Notes->Append();
    Notes->FieldByName("NOTE")->SetAsString("one\r\ntwo\r\n");
    Notes->Post();
    NoteSource = new TDataSource(Form);
    NoteSource->SetDataSet(Notes);
  }
  // An unbound memo has no field behind it, so its text comes from the test alone. The pending
  // messages are run so that a bound memo has settled before it is checked.
  TRefusingMemo* MakeMemo(bool Bound) {
    auto* M = new TRefusingMemo(Form);
    M->SetParent(Form);
    M->SetBounds(10, 40, 200, 100);
    if (Bound) {
      M->SetDataSource(NoteSource);
      M->SetDataField("NOTE");
    }
    ProcessPendingMessages();
    return M;
  }
  TRefDataSet* Notes = nullptr;
  TDataSource* NoteSource = nullptr;
};

TEST_F(DBMemoFixture, ATrailingLineBreakCountsNoLineAndLongLinesAreCut) {
  TRefusingMemo* M = MakeMemo(true);
  // The window counts the empty line after the last break, so "one", "two" and "" make 3, while
  // Lines counts 2.
  EXPECT_EQ(M->Perform(EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(M->Lines()->Count(), 2);
  EXPECT_EQ(M->Lines()->Strings(1), "two");

  TRefusingMemo* U = MakeMemo(false);
  // Without word wrap the 5000 characters stay one line, so the 4096 below is the limit on reading
  // a line and not a wrap position.
  U->SetWordWrap(false);
  U->Lines()->SetText(String(5000, 'x'));
  EXPECT_EQ(U->Lines()->Strings(0).size(), 4096u);
}

TEST_F(DBMemoFixture, InsertingAtTheEndFollowsTheLastLineBreak) {
  // Both texts have two lines. Index 2 therefore appends, and the result ends in a line break only
  // if the text did before. An index past the count, 3 or 5 here, changes nothing.
  const struct {
    const char* Text;
    Integer Index;
    const char* Expected;
  } Cases[] = {
      {"a\r\nb\r\n", 2, "a\r\nb\r\nc\r\n"},
      {"a\r\nb", 2, "a\r\nb\r\nc"},
      {"a\r\nb\r\n", 3, "a\r\nb\r\n"},
      {"a\r\nb", 5, "a\r\nb"},
      {"a\r\nb", 0, "c\r\na\r\nb"},
  };
  TRefusingMemo* M = MakeMemo(false);
  for (const auto& Case : Cases) {
    M->Lines()->SetText(Case.Text);
    M->Lines()->Insert(Case.Index, "c");
    EXPECT_EQ(M->Text(), Case.Expected) << Case.Text << " at " << Case.Index;
  }
  M->Lines()->SetText("a\r\nb\r\nc");
  M->Lines()->Delete(1);
  EXPECT_EQ(M->Text(), "a\r\nc");
  M->Lines()->SetStrings(0, "z");
  EXPECT_EQ(M->Text(), "z\r\nc");
}

TEST_F(DBMemoFixture, ChangesThroughLinesGoIntoTheField) {
  TRefusingMemo* M = MakeMemo(true);
  // The same text does not start editing.
  M->Lines()->SetText("one\ntwo\n");
  // The bare line feeds count as the CRLF breaks held in the field, so the texts compare as equal.
  EXPECT_EQ(Notes->State(), dsBrowse);
  M->Lines()->Add("three");
  // The field already holds the new line here, before Post and without the memo losing the focus.
  EXPECT_EQ(Notes->State(), dsEdit);
  EXPECT_EQ(Notes->FieldByName("NOTE")->AsString(), "one\r\ntwo\r\nthree\r\n");
  Notes->Post();

  // From here the window takes no text. Setting the lines must then raise, and the memo must still
  // show what it had.
  M->Refuse = true;
  try {
    M->Lines()->SetText("other");
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), "Text exceeds memo capacity");
  }
  EXPECT_EQ(M->Text(), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(DBMemoFixture, ReturnsAndTabsFollowTheMemosSwitches) {
  TRefusingMemo* M = MakeMemo(false);
  EXPECT_TRUE(M->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
  EXPECT_FALSE(M->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
  M->SetMemoWantTabs(true);
  EXPECT_TRUE(M->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
  M->SetWantReturns(false);
  EXPECT_FALSE(M->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
  // With returns unwanted, the key pressed between the two letters must leave no line break
  // behind.
  Focus(M);
  Headless->TypeText("a");
  Headless->KeyPress(VK_RETURN);
  Headless->TypeText("b");
  ProcessPendingMessages();
  EXPECT_EQ(M->Text(), "ab");
  // Lines are stored with the form only for an unbound memo; a bound one has its text in the
  // field.
  EXPECT_TRUE(M->IsLinesStored());
  EXPECT_FALSE(MakeMemo(true)->IsLinesStored());
}

TEST_F(DBMemoFixture, CaretPositionIsColumnAndLine) {
  TRefusingMemo* M = MakeMemo(true);
  M->SetCaretPos(TPoint(2, 1));
  EXPECT_EQ(M->SelStart(), 7);
  const TPoint P = M->CaretPos();
  EXPECT_EQ(P.X, 2);
  EXPECT_EQ(P.Y, 1);
}

}  // namespace
}  // namespace vx::test
