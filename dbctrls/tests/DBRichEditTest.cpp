// The data-aware rich edit: RTF and plain field texts, lazy loading,
// editing started by formatting, the "RtfText" form property and window
// re-creation.

#include <gtest/gtest.h>

#include "DBCtrlsTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "toolctrls/RichEditFormsVx.h"

namespace vx::test {
namespace {

// Follows field texts into the rich edit and back: RTF is shown formatted, plain text as it is,
// and an edit writes RTF to the field. Bound edits read BODY of a two-record data set, and moving
// to the next record switches from RTF to plain text. Unbound ones keep their contents themselves
// and are sent through a component stream to check what the form stores. The remaining tests cover
// the buttons, the shared drop-down editor and a string field. Formatting is checked by selecting
// a range and reading its style, so those checks move the selection.
const char* const BoldRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b bold\\b0  text\\par}";

// A data set of a memo blob with two records: RTF with a bold word, and
// plain text.
class DBRichEditFixture : public DBEditFixture {
 protected:
  void SetUp() override {
    DBEditFixture::SetUp();
    Notes = new TRefDataSet(Form);
    Notes->FieldDefs()->Add("ID", ftInteger);
    Notes->FieldDefs()->Add("BODY", ftMemo);
    Notes->Open();
    Notes->Append();
    Notes->FieldByName("ID")->SetAsInteger(1);
    Notes->FieldByName("BODY")->SetAsString(BoldRtf);
    Notes->Post();
    Notes->Append();
    Notes->FieldByName("ID")->SetAsInteger(2);
    Notes->FieldByName("BODY")->SetAsString("plain {words}");
    Notes->Post();
    // Back to the RTF record, so that Next in the tests leads to the plain one.
    Notes->First();
    NoteSource = new TDataSource(Form);
    NoteSource->SetDataSet(Notes);
  }
  TDBRichEditVx* MakeRich(bool Bound) {
    auto* R = new TDBRichEditVx(Form);
    R->SetParent(Form);
    R->SetBounds(10, 40, 300, 100);
    if (Bound) {
      R->SetDataSource(NoteSource);
      R->SetDataField("BODY");
    }
    ProcessPendingMessages();
    return R;
  }
  // Leaves the range selected. A test that goes on to format or type has to set its own selection
  // first.
  static bool BoldAt(TDBRichEditVx* R, Integer Start, Integer Length) {
    R->SetSelStart(Start);
    R->SetSelLength(Length);
    return R->SelAttributes()->Style().Contains(fsBold);
  }
  TRefDataSet* Notes = nullptr;
  TDataSource* NoteSource = nullptr;
};

TEST_F(DBRichEditFixture, RtfFieldShowsFormattedAndPlainShowsAsTextBothWrittenBackAsRtf) {
  TDBRichEditVx* R = MakeRich(true);
  EXPECT_TRUE(R->MemoLoaded());
  // The markup itself must not show up as text.
  EXPECT_EQ(R->Text().find("\\rtf"), String::npos);
  // Finding the text at position 0 tests only how it begins, which leaves room for a paragraph end
  // after it.
  EXPECT_EQ(R->Text().rfind("Hello bold text", 0), 0u) << R->Text();
  // "Hello " takes positions 0 to 5, so the bold word is the 4 characters from 6.
  EXPECT_TRUE(BoldAt(R, 6, 4));
  EXPECT_FALSE(BoldAt(R, 0, 5));
  // The window stays read-only while the data set browses; the formatting below lifts that by
  // starting the edit.
  EXPECT_TRUE(R->WindowReadOnly());
  EXPECT_EQ(Notes->State(), dsBrowse);

  Notes->Next();
  // The braces are ordinary characters here, as the text is not RTF.
  EXPECT_EQ(R->Text().rfind("plain {words}", 0), 0u) << R->Text();
  // Formatting the selection starts editing; the field gets RTF.
  R->SetSelStart(0);
  R->SetSelLength(5);
  R->SelAttributes()->SetStyle(TFontStyles{fsItalic});
  EXPECT_EQ(Notes->State(), dsEdit);
  EXPECT_FALSE(R->WindowReadOnly());
  Notes->Post();
  const String Stored = Notes->FieldByName("BODY")->AsString();
  EXPECT_EQ(Stored.rfind("{\\rtf", 0), 0u) << Stored;
  // The RTF header alone would pass the check before; this one shows that the words were written
  // too.
  EXPECT_NE(Stored.find("plain"), String::npos);
}

TEST_F(DBRichEditFixture, WithoutAutoDisplayThePlaceholderShowsAndTypingChangesNothingUntilEnter) {
  TDBRichEditVx* R = MakeRich(true);
  R->SetAutoDisplay(false);
  // The move to another record makes the edit show the placeholder, the field name in parentheses,
  // instead of loading.
  Notes->Next();
  EXPECT_FALSE(R->MemoLoaded());
  EXPECT_EQ(R->Text(), "(BODY)");
  R->SetFocus();
  ProcessPendingMessages();
  Headless->TypeText("x");
  ProcessPendingMessages();
  EXPECT_EQ(R->Text(), "(BODY)");
  EXPECT_EQ(Notes->State(), dsBrowse);
  // Return loads the contents and does nothing else: the data set is still browsing afterwards.
  Headless->KeyPress(VK_RETURN);
  ProcessPendingMessages();
  EXPECT_TRUE(R->MemoLoaded());
  EXPECT_EQ(R->Text().rfind("plain {words}", 0), 0u) << R->Text();
  EXPECT_EQ(Notes->State(), dsBrowse);
}

TEST_F(DBRichEditFixture, UnboundNeverShownRichEditKeepsRtfTextThroughSaveAndLoad) {
  // With neither owner nor parent it gets no window, so the RTF has to be kept and streamed
  // without one.
  TDBRichEditVx Source(nullptr);
  Source.SetName("Rich1");
  Source.SetRtfText(BoldRtf);
  ASSERT_FALSE(Source.HandleAllocated());
  // Without a window the text comes back exactly as set, not rewritten by the rich edit control.
  EXPECT_EQ(Source.GetRtfText(), BoldRtf);
  TMemoryStream Bin;
  WriteComponent(Bin, &Source);
  // Writing leaves the position at the end, and reading starts from the current one.
  Bin.SetPosition(0);
  TDBRichEditVx Copy(nullptr);
  ReadComponent(Bin, &Copy);
  EXPECT_EQ(Copy.GetRtfText(), BoldRtf);

  // An empty unbound rich edit writes no "RtfText".
  TDBRichEditVx Empty(nullptr);
  Empty.SetName("Rich2");
  TMemoryStream EmptyBin;
  WriteComponent(EmptyBin, &Empty);
  EmptyBin.SetPosition(0);
  TMemoryStream Text;
  // The text form shows property names in the clear, so a plain search tells whether "RtfText" was
  // written.
  ObjectBinaryToText(&EmptyBin, &Text);
  const String S(static_cast<const char*>(Text.Memory()), static_cast<size_t>(Text.Size()));
  EXPECT_EQ(S.find("RtfText"), String::npos) << S;
}

TEST_F(DBRichEditFixture, ShownUnboundRichEditStoresItsFormattedContentsAndKeepsThemOnRecreate) {
  TDBRichEditVx* R = MakeRich(false);
  R->SetName("Rich3");
  R->SetRtfText(BoldRtf);
  ASSERT_TRUE(R->HandleAllocated());
  EXPECT_TRUE(BoldAt(R, 6, 4));
  // The contents live in the window that is destroyed here, so the edit must carry them over,
  // formatting included.
  R->RecreateWnd();
  ProcessPendingMessages();
  EXPECT_TRUE(BoldAt(R, 6, 4));
  EXPECT_EQ(R->Text().rfind("Hello bold text", 0), 0u);

  TMemoryStream Bin;
  WriteComponent(Bin, R);
  Bin.SetPosition(0);
  TDBRichEditVx Copy(nullptr);
  ReadComponent(Bin, &Copy);
  // The copy was read without a window. The parent gives it one, and the RTF must then appear
  // formatted.
  Copy.SetParent(Form);
  ProcessPendingMessages();
  EXPECT_TRUE(BoldAt(&Copy, 6, 4));
  // Copy is a local object, so it is taken off the form before its scope ends.
  Copy.SetParent(nullptr);
}

TEST_F(DBRichEditFixture, ButtonsSitAtTheRightEdgeAndOnlyTheFirstFreeOneTakesTheDefault) {
  TDBRichEditVx* R = MakeRich(true);
  // With no buttons yet the box stays hidden; adding them below makes it appear.
  EXPECT_FALSE(R->ButtonsBox()->Visible());
  TEditButtonVx* First = R->EditButtons()->Add();
  TEditButtonVx* Second = R->EditButtons()->Add();
  First->SetStyle(ebsEllipsisVx);
  Second->SetStyle(ebsDropDownVx);
  ProcessPendingMessages();
  EXPECT_TRUE(First->DefaultAction());
  EXPECT_FALSE(Second->DefaultAction());
  // A click handler means First is no longer free, so the default action passes to Second.
  First->SetOnClick([](TObject*, bool& Handled) { Handled = true; });
  First->SetHint("own");  // a change the buttons report
  EXPECT_FALSE(First->DefaultAction());
  EXPECT_TRUE(Second->DefaultAction());
  ASSERT_TRUE(R->ButtonsBox()->Visible());
  // The box must cover exactly the rectangle the edit reserves for buttons, which ends at the
  // right client edge.
  EXPECT_EQ(R->ButtonsBox()->BoundsRect(), R->ButtonRect());
  EXPECT_EQ(R->ButtonRect().Right, R->ClientWidth());
  EXPECT_GT(R->ButtonRect().Width(), 0);
  EXPECT_EQ(DefaultDBRichEditVxDropDownFormClass, TRichEditWinVx::StaticClass());
}

TEST_F(DBRichEditFixture, StringFieldShowsDisplayTextAndEditTextWhileFocused) {
  TField* Name = DS->FieldByName("NAME");
  // The brackets appear only when the display text is asked for, so the text in the window shows
  // which of the two was used.
  Name->SetOnGetText([](TField* F, String& Text, bool Display) { Text = Display ? "<" + F->AsString() + ">" : F->AsString(); });
  auto* R = new TDBRichEditVx(Form);
  R->SetParent(Form);
  R->SetBounds(10, 40, 300, 100);
  R->SetDataSource(Source);
  R->SetDataField("NAME");
  ProcessPendingMessages();
  EXPECT_EQ(R->Text(), "<seven>");
  // Focus switches to the edit text without any change to the field, and losing it switches back.
  Focus(R);
  EXPECT_EQ(R->Text(), "seven");
  EXPECT_FALSE(R->WindowReadOnly());
  Focus(Other);
  EXPECT_EQ(R->Text(), "<seven>");
  // The field belongs to the base fixture's data set, so the handler does not stay on it.
  Name->SetOnGetText(nullptr);
}

TEST_F(DBRichEditFixture, DropDownButtonWithoutAFormOfItsOwnDropsTheSharedRichEditorDown) {
  TDBRichEditVx* R = MakeRich(true);
  R->EditButtons()->Add()->SetStyle(ebsDropDownVx);
  ProcessPendingMessages();
  ASSERT_TRUE(R->ButtonsBox()->Visible());
  TEditButtonControlVx* C = R->ButtonsBox()->BtnCtlList().at(0).EditButtonControl;
  ASSERT_NE(C, nullptr);
  // The press alone must open the editor, so the release is sent only after the checks.
  Headless->MouseDown(bmbLeft, C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2)));
  ProcessPendingMessages();
  ASSERT_NE(RichEditWinVx(), nullptr);
  EXPECT_TRUE(RichEditWinVx()->Visible());
  Headless->MouseUp(bmbLeft, C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2)));
  Headless->KeyPress(VK_ESCAPE);
  ProcessPendingMessages();
  // Escape hides the shared editor, and having opened it must not have started editing.
  EXPECT_FALSE(RichEditWinVx()->Visible());
  EXPECT_EQ(Notes->State(), dsBrowse);
}

TEST_F(DBRichEditFixture, AnswersItsDataLinkWithTheFullPointer) {
  TDBRichEditVx* R = MakeRich(true);
  // The message result has to be as wide as a pointer; cut to 32 bits it would no longer match on
  // a 64-bit build.
  EXPECT_EQ(reinterpret_cast<TFieldDataLinkVx*>(R->Perform(CM_GETDATALINK, 0, 0)), R->DataLink());
}

}  // namespace
}  // namespace vx::test
