// TRichEdit: formatting through SelAttributes and Paragraph, Lines as RTF
// and plain text, FindText and the rich edit messages.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"

namespace vx::test {
namespace {

// The fixture puts a focused rich edit on a visible form. Tests change it through its properties,
// messages or simulated keys, then check the result in Document(), where a line break is one
// character, or in Text(), where it is CR LF.
class RichEditTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
    Rich = new TRichEdit(Form);
    Rich->SetParent(Form);
    Rich->SetBounds(10, 10, 280, 150);
    // The form has to be visible before SetFocus, as a control on a hidden form can't take the
    // focus, and the typing tests depend on it.
    Form->Show();
    Run();
    Rich->SetFocus();
    Run();
  }
  // Handles the messages that are waiting, so that simulated input and repaints have taken effect
  // before a test checks them.
  void Run() { App->ProcessMessages(); }
  void Select(Integer Start, Integer Len) {
    // The start is set before the length, because the length extends from the current start.
    Rich->SetSelStart(Start);
    Rich->SetSelLength(Len);
  }
  // The result is RTF, or plain text once PlainText is set, since SaveToStream chooses the format
  // by that property.
  String Save() {
    TStringStream S("");
    Rich->Lines()->SaveToStream(&S);
    return S.DataString();
  }
  void Load(const String& Data) {
    TStringStream S(Data);
    Rich->Lines()->LoadFromStream(&S);
  }

  TForm* Form = nullptr;
  TRichEdit* Rich = nullptr;
};

TEST_F(RichEditTest, SelAttributesApplyToTheSelectedRange) {
  Rich->SetText("plain bold red");
  Select(6, 4);
  Rich->SelAttributes()->SetStyle(TFontStyles{fsBold});
  Select(11, 3);
  Rich->SelAttributes()->SetColor(TColor(0x0000FF));
  Rich->SelAttributes()->SetSize(16);
  // This is a reference to the control's own document, so later formatting shows through it
  // without fetching it again.
  const TRichTextDoc& D = Rich->Document();
  EXPECT_FALSE(D.CharFormat(5).Style.Contains(fsBold));
  EXPECT_TRUE(D.CharFormat(6).Style.Contains(fsBold));
  EXPECT_TRUE(D.CharFormat(9).Style.Contains(fsBold));
  EXPECT_FALSE(D.CharFormat(10).Style.Contains(fsBold));
  EXPECT_EQ(D.CharFormat(12).Color, TColor(0x0000FF));
  EXPECT_EQ(D.CharFormat(12).Size, 16);
  EXPECT_EQ(D.CharFormat(0).Size, Rich->Font()->Size());
  // Reading back: the first selected character's, and what is the same throughout.
  Select(4, 4);
  // The selection 4 to 7 is "n bo" and straddles the start of the bold word at 6. Style answers
  // for the "n", while ConsistentAttributes leaves out caBold because the four characters differ
  // in it. Their colour is the same, so caColor stays in.
  EXPECT_FALSE(Rich->SelAttributes()->Style().Contains(fsBold));
  EXPECT_FALSE(Rich->SelAttributes()->ConsistentAttributes().Contains(caBold));
  EXPECT_TRUE(Rich->SelAttributes()->ConsistentAttributes().Contains(caColor));
  EXPECT_TRUE(Rich->Modified());
}

TEST_F(RichEditTest, TypingTakesTheAttributesSetAtTheCaret) {
  Rich->SetText("ab");
  Rich->SetSelStart(2);
  // With nothing selected there is no text to format, so the style waits at the caret for the next
  // typed characters. "b" before the caret must stay as it was.
  Rich->SelAttributes()->SetStyle(TFontStyles{fsItalic});
  Headless->TypeText("cd");
  Run();
  EXPECT_EQ(Rich->Text(), "abcd");
  const TRichTextDoc& D = Rich->Document();
  EXPECT_FALSE(D.CharFormat(1).Style.Contains(fsItalic));
  EXPECT_TRUE(D.CharFormat(2).Style.Contains(fsItalic));
  EXPECT_TRUE(D.CharFormat(3).Style.Contains(fsItalic));
  // Enter starts a paragraph of one CR.
  Headless->KeyPress(VK_RETURN);
  Headless->TypeText("e");
  Run();
  EXPECT_EQ(Rich->Text(), "abcd\r\ne");
  // The length counts the break as one CR: "abcd", CR and "e" make 6, although Text() returns 7
  // characters.
  EXPECT_EQ(Rich->Perform(EM_GETTEXTLENGTHEX, 0, 0), 6);
  EXPECT_EQ(Rich->Lines()->Count(), 2);
  EXPECT_EQ(Rich->Lines()->Strings(1), "e");
}

TEST_F(RichEditTest, LinesSaveAndLoadRtfRoundTrip) {
  Rich->Lines()->SetText("Title\r\nbody text");
  Select(0, 5);
  Rich->SelAttributes()->SetStyle(TFontStyles{fsBold, fsUnderline});
  Rich->SelAttributes()->SetName("Courier New");
  // Alignment belongs to whole paragraphs, so selecting "Title" centres the first paragraph and
  // leaves the second one alone.
  Rich->Paragraph()->SetAlignment(taCenter);
  // "Title" and its CR take 0 to 5, so "body" starts at 6 and "text" at 11.
  Select(11, 4);
  Rich->SelAttributes()->SetColor(TColor(0x00FF00));
  const String Rtf = Save();
  ASSERT_TRUE(IsRtfText(Rtf));
  Rich->Clear();
  EXPECT_EQ(Rich->Text(), "");
  Load(Rtf);
  EXPECT_EQ(Rich->Text(), "Title\r\nbody text");
  const TRichTextDoc& D = Rich->Document();
  EXPECT_TRUE(D.CharFormat(0).Style.Contains(fsUnderline));
  EXPECT_EQ(D.CharFormat(4).Name, "Courier New");
  // The first letter of "body" lies outside the selection that got Courier New, so it has to
  // return with the control's own font.
  EXPECT_EQ(D.CharFormat(6).Name, Rich->Font()->Name());
  EXPECT_EQ(D.CharFormat(12).Color, TColor(0x00FF00));
  // The document stores the alignment as the number of the TAlignment value.
  EXPECT_EQ(D.ParaFormat(0).Alignment, Integer(taCenter));
  EXPECT_EQ(D.ParaFormat(1).Alignment, Integer(taLeftJustify));
  Select(0, 0);
  EXPECT_EQ(Rich->Paragraph()->Alignment(), taCenter);
}

TEST_F(RichEditTest, PlainTextSavesAndLoadsText) {
  Rich->SetText("one\r\ntwo");
  Rich->SetPlainText(true);
  const String Plain = Save();
  EXPECT_FALSE(IsRtfText(Plain));
  EXPECT_NE(Plain.find("one\r\ntwo"), String::npos);
  // With PlainText, RTF is loaded as the text it is.
  Load("{\\rtf1 x}");
  EXPECT_EQ(Rich->Text(), "{\\rtf1 x}");
  // Without, a stream that is not RTF is loaded as plain text.
  Rich->SetPlainText(false);
  Load("just text\r\nsecond");
  EXPECT_EQ(Rich->Lines()->Count(), 2);
  EXPECT_EQ(Rich->Lines()->Strings(1), "second");
}

TEST_F(RichEditTest, BrokenRtfRaisesAndKeepsTheText) {
  Rich->SetText("kept");
  // The inner and the outer group are both left open. The load has to fail before the text is
  // replaced, or "kept" would be lost.
  ExpectRaises<EOutOfResources>([&] { Load("{\\rtf1 {unclosed"); }, SRichEditLoadFail);
  EXPECT_EQ(Rich->Text(), "kept");
}

TEST_F(RichEditTest, FindText) {
  Rich->SetText("Find the word, not words; WORD.");
  struct {
    const char* What;
    Integer Start, Len;
    TSearchTypes Options;
    Integer Want;
  } Cases[] = {
      {"word", 0, 31, {}, 9},           {"word", 10, 21, {}, 19},
      {"word", 10, 21, {stWholeWord}, 26}, {"word", 10, 21, {stMatchCase, stWholeWord}, -1},
      {"WORD", 0, 31, {stMatchCase}, 26},  {"word", 0, 12, {}, -1},
      {"", 0, 31, {}, -1},
  };
  // The result counts from the start of the text and not from Start, and the match must lie wholly
  // inside Start to Start + Len. "word" at 9 ends at 13, so a range of 12 characters misses it.
  // From 10, a plain search stops at "words" (19), while a whole word search passes it and finds
  // "WORD" at 26, unless case must match too.
  for (const auto& C : Cases) EXPECT_EQ(Rich->FindText(C.What, C.Start, C.Len, C.Options), C.Want) << C.What << " " << C.Start;
}

TEST_F(RichEditTest, RichEditMessages) {
  Rich->SetText("abc\r\ndef");
  // cpMax is the position after the last selected character. With the break as one CR at 3, "def"
  // starts at 4, so 1 to 6 covers "bc", the CR and "de".
  CHARRANGE R{1, 6};
  EXPECT_EQ(Rich->Perform(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&R)), 6);
  CHARRANGE G;
  Rich->Perform(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&G));
  EXPECT_EQ(G.cpMin, 1);
  EXPECT_EQ(G.cpMax, 6);
  // SelText keeps the single CR, unlike Text, which gives CR LF.
  EXPECT_EQ(Rich->SelText(), "bc\rde");
  EXPECT_EQ(Rich->Perform(EM_EXLINEFROMCHAR, 0, 5), 1);
  EXPECT_EQ(Rich->Perform(EM_LINEINDEX, 1, 0), 4);
  // Without ENM_CHANGE in the event mask there is no EN_CHANGE.
  Integer Changes = 0;
  Rich->SetOnChange([&](TObject*) { ++Changes; });
  Rich->SetText("x");
  EXPECT_EQ(Changes, 1);
  // The message returns the mask it replaces, which shows that ENM_CHANGE was on by default. The
  // new mask of 0 turns the notifications off, so the next SetText leaves the count at 1.
  const LRESULT Old = Rich->Perform(EM_SETEVENTMASK, 0, 0);
  EXPECT_TRUE(Old & ENM_CHANGE);
  Rich->SetText("y");
  EXPECT_EQ(Changes, 1);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Counts the format messages, as a data-aware rich edit watches them.
class TWatchedRichEdit : public TRichEdit {
 public:
  using TRichEdit::TRichEdit;
  Integer CharFormats = 0, ParaFormats = 0;

 protected:
  // Counts a message before passing it on, so the control still applies the format and the test
  // can check both the count and the result.
  void WndProc(TMessage& Message) override {
    if (Message.Msg == EM_SETCHARFORMAT) ++CharFormats;
    if (Message.Msg == EM_SETPARAFORMAT) ++ParaFormats;
    TRichEdit::WndProc(Message);
  }
};

TEST_F(RichEditTest, AttributesGoThroughTheFormatMessages) {
  auto* W = new TWatchedRichEdit(Form);
  W->SetParent(Form);
  W->SetText("abc");
  W->SelectAll();
  W->DefAttributes()->SetSize(20);
  W->SelAttributes()->SetStyle(TFontStyles{fsBold});
  W->Paragraph()->SetAlignment(taRightJustify);
  W->Paragraph()->SetFirstIndent(10);
  // Two character setters and two paragraph setters give two messages of each kind, so setting the
  // text and selecting it sent none. The counts are read before Assign below, which formats the
  // text again.
  EXPECT_EQ(W->CharFormats, 2);
  EXPECT_EQ(W->ParaFormats, 2);
  EXPECT_TRUE(W->SelAttributes()->Style().Contains(fsBold));
  EXPECT_EQ(W->SelAttributes()->Size(), 20);  // the text had the default format
  EXPECT_EQ(W->Paragraph()->Alignment(), taRightJustify);
  EXPECT_EQ(W->Paragraph()->FirstIndent(), 10);
  // A font goes in and comes out through Assign.
  TFont F;
  F.SetName("Courier New");
  F.SetSize(12);
  F.SetStyle(TFontStyles{fsItalic});
  W->SelAttributes()->Assign(&F);
  TFont Back;
  Back.Assign(W->SelAttributes());
  EXPECT_EQ(Back.Name(), "Courier New");
  EXPECT_EQ(Back.Size(), 12);
  EXPECT_TRUE(Back.Style() == TFontStyles{fsItalic});
}

TEST_F(RichEditTest, IndentsOfRtfAreTheParagraphsIndents) {
  // RTF indents are in twips, 20 to a point. \li720 puts the later lines at 36 points and \fi-360
  // starts the first one 18 points before that, at 18. FirstIndent is therefore 18, and LeftIndent
  // is the 18 points from there to the later lines. \ri240 is 12 points.
  Load("{\\rtf1\\ansi\\pard\\li720\\fi-360\\ri240 item\\par}");
  Rich->SetSelStart(0);
  EXPECT_EQ(Rich->Paragraph()->FirstIndent(), 18);  // where the first line starts
  EXPECT_EQ(Rich->Paragraph()->LeftIndent(), 18);   // the others, further in
  EXPECT_EQ(Rich->Paragraph()->RightIndent(), 12);
  const String Rtf = Save();
  // Saving reverses the sum: \fi is minus LeftIndent, -18 * 20 = -360, and \li is both indents
  // together, 36 * 20 = 720.
  EXPECT_NE(Rtf.find("\\fi-360"), String::npos) << Rtf;
  EXPECT_NE(Rtf.find("\\li720"), String::npos) << Rtf;
}

TEST_F(RichEditTest, WrappedLinesOfAParagraphStartAtItsLeftIndent) {
  Rich->SetWordWrap(true);
  Rich->SetText("one two three four five six seven eight nine ten eleven twelve\r\nnext");
  Select(0, 0);
  Rich->Paragraph()->SetFirstIndent(6);  // points: 8 pixels
  Rich->Paragraph()->SetLeftIndent(12);  // 16 pixels further
  Run();
  // EM_POSFROMCHAR packs x into the low word and y into the high word. The cast to SmallInt
  // restores the sign, since a position scrolled out of view can be negative.
  auto X = [&](Integer Pos) { return Integer(SmallInt(LOWORD(UINT_PTR(Rich->Perform(EM_POSFROMCHAR, WPARAM(Pos), 0))))); };
  const Integer Second = Integer(Rich->Perform(EM_LINEINDEX, 1, 0));
  ASSERT_GT(Second, 0);
  const Integer Next = Integer(Rich->Document().Chars().find(U"next"));
  ASSERT_GT(Next, Second);  // the first paragraph wraps
  EXPECT_EQ(X(Second) - X(0), 16);
  // The next paragraph has its own indents again.
  EXPECT_EQ(X(0) - X(Next), 8);
}

TEST_F(RichEditTest, ColouredTextIsPaintedInItsColour) {
  Rich->SetText("MMMM MMMM");
  Select(5, 4);
  Rich->SelAttributes()->SetColor(TColor(0x0000FF));  // red
  Rich->SelAttributes()->SetStyle(TFontStyles{fsBold});
  // Moves the selection off the coloured word, so that its highlight does not change the pixels
  // counted below.
  Select(0, 0);
  Rich->Repaint();
  Run();
  // Counts the matching pixels in a strip 12 pixels high, from the left edge of character From up
  // to that of character To. The control reports client coordinates and ScreenPixel takes screen
  // coordinates, hence the conversion.
  auto Count = [&](Integer From, Integer To, auto Pred) {
    const LRESULT A = Rich->Perform(EM_POSFROMCHAR, WPARAM(From), 0), B = Rich->Perform(EM_POSFROMCHAR, WPARAM(To), 0);
    const TPoint P = Rich->ClientToScreen(TPoint(SmallInt(LOWORD(UINT_PTR(A))), SmallInt(HIWORD(UINT_PTR(A)))));
    const TPoint Q = Rich->ClientToScreen(TPoint(SmallInt(LOWORD(UINT_PTR(B))), SmallInt(HIWORD(UINT_PTR(B))) + 12));
    Integer N = 0;
    for (Integer Y = P.Y; Y < Q.Y; ++Y)
      for (Integer X = P.X; X < Q.X; ++X) N += Pred(Headless->ScreenPixel(X, Y)) ? 1 : 0;
    return N;
  };
  // Screen pixels hold red in bits 16 to 23, the reverse of TColor, where 0x0000FF is red.
  auto Reddish = [](UInt32 C) { return ((C >> 16) & 0xFF) > 150 && ((C >> 8) & 0xFF) < 100 && (C & 0xFF) < 100; };
  auto Dark = [](UInt32 C) { return ((C >> 16) & 0xFF) < 100 && ((C >> 8) & 0xFF) < 100 && (C & 0xFF) < 100; };
  // 9 is the position after the last character, so the strip covers the second word, 5 to 8, to
  // its end.
  EXPECT_GT(Count(5, 9, Reddish), 10);
  EXPECT_EQ(Count(0, 4, Reddish), 0);
  EXPECT_GT(Count(0, 4, Dark), 10);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// The state behind the cookie of a stream callback. Reading advances Pos through Data; writing
// appends to Data and leaves Pos alone. It has to outlive the message that uses it, as the cookie
// is a bare pointer.
struct TStreamData {
  String Data;
  std::size_t Pos = 0;
};

DWORD ReadCallback(DWORD_PTR Cookie, BYTE* Buffer, LONG Count, LONG* Done) {
  auto* S = reinterpret_cast<TStreamData*>(Cookie);
  // Pos grows by no more than what is left, so the subtraction can't wrap below zero. At the end N
  // is 0, and a Done of 0 tells the control that the stream is finished.
  const std::size_t N = std::min<std::size_t>(std::size_t(Count), S->Data.size() - S->Pos);
  std::memcpy(Buffer, S->Data.data() + S->Pos, N);
  S->Pos += N;
  *Done = LONG(N);
  // Zero means success; another value stops the transfer and is reported in dwError.
  return 0;
}

DWORD WriteCallback(DWORD_PTR Cookie, BYTE* Buffer, LONG Count, LONG* Done) {
  // The count is passed along because the data need not end in a zero byte.
  reinterpret_cast<TStreamData*>(Cookie)->Data.append(reinterpret_cast<const char*>(Buffer), std::size_t(Count));
  *Done = Count;
  return 0;
}

// Delivers nothing and returns an error code, which the test expects to find in dwError.
DWORD FailingCallback(DWORD_PTR, BYTE*, LONG, LONG* Done) {
  *Done = 0;
  return 7;
}

TEST_F(RichEditTest, StreamInAndOutThroughTheCallback) {
  Rich->SetText("bold plain");
  Select(0, 4);
  Rich->SelAttributes()->SetStyle(TFontStyles{fsBold});
  TStreamData Out;
  EDITSTREAM ES;
  ES.dwCookie = reinterpret_cast<DWORD_PTR>(&Out);
  ES.pfnCallback = WriteCallback;
  const LRESULT Written = Rich->Perform(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&ES));
  // Streaming out returns the number of bytes written, while streaming in, further down, returns
  // characters: 10 for "bold plain", however long its RTF is.
  EXPECT_EQ(Written, LRESULT(Out.Data.size()));
  ASSERT_TRUE(IsRtfText(Out.Data));

  auto* Other = new TRichEdit(Form);
  Other->SetParent(Form);
  TStreamData In{Out.Data};
  ES.dwCookie = reinterpret_cast<DWORD_PTR>(&In);
  ES.pfnCallback = ReadCallback;
  EXPECT_EQ(Other->Perform(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&ES)), 10);
  EXPECT_EQ(Other->Text(), "bold plain");
  EXPECT_TRUE(Other->Document().CharFormat(0).Style.Contains(fsBold));
  EXPECT_FALSE(Other->Document().CharFormat(5).Style.Contains(fsBold));

  // Plain Unicode text into the selection.
  const std::u16string U = u"\u20AC+";
  // The length is given in bytes, two per UTF-16 unit. It can't be left to the string constructor,
  // because "+" has a zero high byte where the copy would stop.
  TStreamData Uni{String(reinterpret_cast<const char*>(U.data()), U.size() * 2)};
  ES.dwCookie = reinterpret_cast<DWORD_PTR>(&Uni);
  // Selects the space between the words. SFF_SELECTION replaces just that, and without the flag
  // the stream would replace the whole text.
  Other->SetSelStart(4);
  Other->SetSelLength(1);
  Other->Perform(EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION, reinterpret_cast<LPARAM>(&ES));
  EXPECT_EQ(Other->Text(), "bold\xE2\x82\xAC+plain");

  // A failing callback reports its error and changes nothing.
  ES.pfnCallback = FailingCallback;
  EXPECT_EQ(Other->Perform(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&ES)), 0);
  // The code returned by the callback arrives here unchanged, which is how a caller tells a
  // failure from an empty stream: both can return 0.
  EXPECT_EQ(ES.dwError, 7u);
  EXPECT_EQ(Other->Text(), "bold\xE2\x82\xAC+plain");
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(RichEditTest, SelectionChangesAreReported) {
  Rich->SetText("some words here");
  Run();
  Integer Changes = 0;
  // The handler is attached after the text is set, so the count starts with the first move of the
  // caret.
  Rich->SetOnSelectionChange([&](TObject*) { ++Changes; });
  Rich->SetSelStart(3);
  EXPECT_EQ(Changes, 1);
  Headless->KeyPress(VK_RIGHT);
  Run();
  EXPECT_EQ(Changes, 2);
  const LRESULT P = Rich->Perform(EM_POSFROMCHAR, 6, 0);
  // One pixel right of the left edge of character 6 is still in its left half, so the caret lands
  // before it and not at 7. The 4 pixels down bring the click inside the line.
  Headless->Click(bmbLeft, Rich->ClientToScreen(TPoint(SmallInt(LOWORD(UINT_PTR(P))) + 1, SmallInt(HIWORD(UINT_PTR(P))) + 4)));
  Run();
  EXPECT_EQ(Rich->SelStart(), 6);
  // A lower bound, as the test leaves open how many reports a single click makes.
  EXPECT_GE(Changes, 3);
  // A format set at the caret is dropped when the caret moves away.
  Rich->SelAttributes()->SetStyle(TFontStyles{fsBold});
  EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsBold));
  // Going to 1 and back to 6 shows that the waiting format is gone for good and does not return
  // with the position.
  Rich->SetSelStart(1);
  Rich->SetSelStart(6);
  EXPECT_FALSE(Rich->SelAttributes()->Style().Contains(fsBold));
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(RichEditTest, FormatRangeFillsAPageAndSaysWhereItStopped) {
  String Text;
  for (Integer I = 0; I < 30; ++I) Text += "Paragraph number " + IntToStr(I) + " with some words in it\r\n";
  Rich->SetText(Text);
  // A page of 400 x 300 pixels in memory.
  HDC Screen = GetDC(nullptr);
  HDC PageDC = CreateCompatibleDC(Screen);
  // The bitmap is made to match the screen and not PageDC, because a new memory DC holds a
  // monochrome bitmap and would give another one.
  HBITMAP PageBitmap = CreateCompatibleBitmap(Screen, 400, 300);
  ReleaseDC(nullptr, Screen);
  HGDIOBJ OldBitmap = SelectObject(PageDC, PageBitmap);
  const TRect Whole(0, 0, 400, 300);
  // A new bitmap has undefined contents, so it is painted white before dark pixels are counted.
  FillRect(PageDC, &Whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FORMATRANGE FR;
  FR.hdc = FR.hdcTarget = PageDC;
  const Integer Dpi = GetDeviceCaps(FR.hdc, LOGPIXELSY);
  // The message takes its rectangles in twips, 1440 to an inch. At 96 dots per inch the page is
  // 400 * 1440 / 96 = 6000 by 4500.
  FR.rc = TRect(0, 0, 400 * 1440 / Dpi, 300 * 1440 / Dpi);
  FR.rcPage = FR.rc;
  // A cpMax of -1 means up to the end of the text.
  FR.chrg = CHARRANGE{0, -1};
  // Measuring only, then drawing: the same answer.
  const LRESULT Measured = Rich->Perform(EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&FR));
  // The call shrinks rc to the height it used, so the full page has to be restored before the next
  // one. Otherwise the second call would lay out on a smaller page.
  FR.rc = FR.rcPage;
  const LRESULT Drawn = Rich->Perform(EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&FR));
  // The result is the position of the first character that did not fit, and so the cpMin of the
  // next page.
  EXPECT_EQ(Measured, Drawn);
  EXPECT_GT(Drawn, 0);
  EXPECT_LT(Drawn, Rich->Perform(EM_GETTEXTLENGTHEX, 0, 0));  // not everything fits
  EXPECT_LE(FR.rc.Bottom, FR.rcPage.Bottom);
  EXPECT_GT(FR.rc.Bottom, FR.rcPage.Bottom / 2);
  // The next page goes on from there to the end.
  FR.rc = FR.rcPage;
  FR.chrg = CHARRANGE{LONG(Drawn), -1};
  LRESULT Next = Drawn;
  // The limit of 20 pages ends the loop even if a call makes no progress, so that a failure shows
  // in the check below and not as a hang.
  for (Integer Pages = 0; Pages < 20 && Next < Rich->Perform(EM_GETTEXTLENGTHEX, 0, 0); ++Pages) {
    FR.rc = FR.rcPage;
    FR.chrg.cpMin = LONG(Next);
    Next = Rich->Perform(EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&FR));
  }
  EXPECT_EQ(Next, Rich->Perform(EM_GETTEXTLENGTHEX, 0, 0));
  // A null range asks the control to drop what it cached for formatting, and returns 0.
  EXPECT_EQ(Rich->Perform(EM_FORMATRANGE, 0, 0), 0);
  // Something dark was drawn at the top left.
  Integer Dark = 0;
  for (Integer Y = 0; Y < 20; ++Y)
    for (Integer X = 0; X < 100; ++X) Dark += (GetPixel(PageDC, X, Y) & 0xFF) < 100;
  EXPECT_GT(Dark, 20);
  // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(PageDC, OldBitmap);
  DeleteObject(PageBitmap);
  DeleteDC(PageDC);
}

}  // namespace
}  // namespace vx::test

// ---- printing onto the printer ----

namespace vx::test {
namespace {

// The pages of a PDF file that cairo wrote (each page object says "/Type /Page").
Integer PdfPages(const String& File) {
  std::ifstream In(File, std::ios::binary);
  const String Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (Data.rfind("%PDF", 0) != 0) return -1;
  Integer N = 0;
  // The search text also matches the start of "/Type /Pages", the node that lists the pages.
  // Comparing 12 characters leaves those out, so a file with one such node and two pages counts as
  // 2.
  for (std::size_t P = Data.find("/Type /Page"); P != String::npos; P = Data.find("/Type /Page", P + 1))
    if (Data.compare(P, 12, "/Type /Pages") != 0) ++N;
  return N;
}

// A folder of the test's own, removed afterwards.
struct TPrintDir {
  TPrintDir() { std::filesystem::create_directories(Path); }
  ~TPrintDir() {
    // The overload with an error code does not throw on file system errors, which matters in a
    // destructor; a folder that can't be removed does not fail the test.
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
  String File(const String& Name) const { return (Path / Name).string(); }
  // Members are initialised before the constructor body runs, so Path is ready when the folder is
  // created. The process number keeps test runs going on at the same time out of each other's
  // folders.
  std::filesystem::path Path = std::filesystem::temp_directory_path() / ("vx-richprint-" + std::to_string(::getpid()));
};

TEST_F(RichEditTest, PrintWritesThePagesAsAPdf) {
  TPrintDir Dir;
  // The output file name is shared by the whole process, so it is saved here and put back at the
  // end for the tests that follow.
  const String Saved = PrinterOutputFileName();
  SetPrinterOutputFileName(Dir.File("out.pdf"));
  Rich->SetText("A short text");
  Rich->Print("Notes");
  EXPECT_EQ(PdfPages(Dir.File("out.pdf")), 1);
  // Enough paragraphs for more than one page.
  String Long;
  // A single CR is enough to end a paragraph. The second print goes to the same file name and
  // replaces the first document.
  for (Integer I = 0; I < 400; ++I) Long += "Line " + std::to_string(I) + "\r";
  Rich->SetText(Long);
  Rich->Print("");
  EXPECT_GT(PdfPages(Dir.File("out.pdf")), 1);
  // An empty text still makes one (empty) page.
  Rich->SetText("");
  Rich->Print("Empty");
  EXPECT_EQ(PdfPages(Dir.File("out.pdf")), 1);
  // Nowhere to write: a clear error.
  SetPrinterOutputFileName(Dir.File("missing/folder/out.pdf"));
  EXPECT_THROW(Rich->Print("Notes"), EPrinter);
  SetPrinterOutputFileName(Saved);
}

}  // namespace
}  // namespace vx::test
