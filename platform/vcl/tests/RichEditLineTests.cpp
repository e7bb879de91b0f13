// The rich edit's lines: each as high as its tallest run, its runs on one
// baseline, and painting, hit testing, the caret, scrolling and printing
// all on that layout.

#include <algorithm>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx::test {
namespace {

// The rows [Top, Bottom] that hold ink within some columns; Top > Bottom for none.
struct TInk {
  Integer Top = 1 << 20;
  Integer Bottom = -1;
  bool Any() const { return Top <= Bottom; }
};

bool IsDark(UInt32 C) { return ((C >> 16) & 0xFF) < 128 && ((C >> 8) & 0xFF) < 128 && (C & 0xFF) < 128; }

class RichEditLineTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm(TRect(100, 100, 500, 420));
    Rich = new TRichEdit(Form);
    Rich->SetParent(Form);
    Rich->SetBounds(10, 10, 300, 200);
    Form->Show();
    Run();
    Rich->SetFocus();
    Run();
    Small = Rich->Font()->Size();
    Big = 2 * Small;
  }
  void Run() { App->ProcessMessages(); }
  void Select(Integer Start, Integer Len) {
    Rich->SetSelStart(Start);
    Rich->SetSelLength(Len);
  }
  void SetSize(Integer Start, Integer Len, Integer Size) {
    Select(Start, Len);
    Rich->SelAttributes()->SetSize(Size);
    Select(0, 0);
  }
  // The client point EM_POSFROMCHAR answers for a character.
  TPoint PosOf(Integer Pos) {
    const LRESULT R = Rich->Perform(EM_POSFROMCHAR, WPARAM(Pos), 0);
    return TPoint(SmallInt(LOWORD(UINT_PTR(R))), SmallInt(HIWORD(UINT_PTR(R))));
  }
  Integer Length() { return Rich->Document().Length(); }
  Integer LineIndex(Integer Line) { return Integer(Rich->Perform(EM_LINEINDEX, WPARAM(Line), 0)); }
  Integer LineTopOf(Integer Line) { return PosOf(LineIndex(Line)).Y; }
  Integer CaretLine() { return Integer(Rich->Perform(EM_EXLINEFROMCHAR, 0, Rich->SelStart())); }
  TRect CaretRect() {
    GUITHREADINFO Info;
    EXPECT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &Info));
    EXPECT_EQ(Info.hwndCaret, Rich->Handle());
    return Info.rcCaret;
  }
  // The height (ascent and descent) of the control's font at Size points.
  Integer FontHeight(Integer Size) {
    TFont F;
    F.Assign(Rich->Font());
    F.SetSize(Size);
    HDC DC = CreateCompatibleDC(nullptr);
    const HGDIOBJ Old = SelectObject(DC, F.Handle());
    TEXTMETRIC TM;
    GetTextMetrics(DC, &TM);
    SelectObject(DC, Old);
    DeleteDC(DC);
    return TM.tmAscent + TM.tmDescent;
  }
  // The ink on the screen in the client columns [X0, X1) and rows [Y0, Y1).
  TInk ScreenInk(Integer X0, Integer X1, Integer Y0, Integer Y1) {
    TInk R;
    for (Integer Y = Y0; Y < Y1; ++Y)
      for (Integer X = X0; X < X1; ++X) {
        const TPoint S = Rich->ClientToScreen(TPoint(X, Y));
        if (!IsDark(Headless->ScreenPixel(S.X, S.Y))) continue;
        R.Top = std::min(R.Top, Y);
        R.Bottom = std::max(R.Bottom, Y);
      }
    return R;
  }

  TForm* Form = nullptr;
  TRichEdit* Rich = nullptr;
  Integer Small = 0, Big = 0;
};

// "xx MM xx" with MM twice the size, a small line, an empty paragraph whose
// mark is twice the size, and a last small line.
constexpr const char* MixedText = "xx MM xx\r\nnext line\r\n\r\nlast";
constexpr Integer BigRunStart = 3, BigRunLength = 2, EmptyMark = 19;

TEST_F(RichEditLineTest, EachLineIsAsHighAsItsTallestRun) {
  Rich->SetText(MixedText);
  SetSize(BigRunStart, BigRunLength, Big);
  SetSize(EmptyMark, 1, Big);
  Run();
  const Integer S = FontHeight(Small), B = FontHeight(Big);
  ASSERT_GT(B, S);
  const struct {
    Integer Line;
    Integer Height;
  } Cases[] = {
      {0, B},  // a big run among small ones
      {1, S},  // all small
      {2, B},  // empty: its paragraph mark's font
      {3, S},
  };
  const Integer Top = LineTopOf(0);
  Integer Expected = Top;
  for (const auto& C : Cases) {
    EXPECT_EQ(LineTopOf(C.Line), Expected) << "line " << C.Line;
    Expected += C.Height;
  }
  // The character under each line's middle is on that line, and the caret
  // there is as high as the line.
  Expected = Top;
  for (const auto& C : Cases) {
    const TPoint P = Rich->ClientToScreen(TPoint(PosOf(LineIndex(C.Line)).X + 1, Expected + C.Height / 2));
    Headless->Click(bmbLeft, P);
    Run();
    EXPECT_EQ(CaretLine(), C.Line) << "clicked in line " << C.Line;
    const TRect Caret = CaretRect();
    EXPECT_EQ(Caret.Top, Expected) << "caret in line " << C.Line;
    EXPECT_EQ(Caret.Height(), C.Height) << "caret in line " << C.Line;
    Expected += C.Height;
  }
}

TEST_F(RichEditLineTest, HitTestingUsesTheRealLineHeights) {
  Rich->SetText("xx MM xx\r\nsecond\r\nthird");
  SetSize(BigRunStart, BigRunLength, Big);
  Run();
  const Integer S = FontHeight(Small), B = FontHeight(Big), Top = LineTopOf(0);
  // Points below the small font's height but still in the tall line, and
  // points in the lines under it.
  const struct {
    Integer Y;
    Integer Line;
  } Cases[] = {
      {Top + S + 1, 0},
      {Top + B - 1, 0},
      {Top + B, 1},
      {Top + B + S - 1, 1},
      {Top + B + S + 1, 2},
  };
  for (const auto& C : Cases) {
    const LRESULT R = Rich->Perform(EM_CHARFROMPOS, 0, MAKELPARAM(WORD(2), WORD(C.Y)));
    EXPECT_EQ(Integer(HIWORD(UINT_PTR(R))), C.Line) << "y " << C.Y;
    EXPECT_EQ(Rich->Perform(EM_EXLINEFROMCHAR, 0, LPARAM(LOWORD(UINT_PTR(R)))), C.Line) << "y " << C.Y;
  }
}

TEST_F(RichEditLineTest, RunsShareTheBaselineAndTallRunsAreNotClipped) {
  Rich->SetText("xx MM xx\r\nxx");
  SetSize(BigRunStart, BigRunLength, Big);
  Rich->Repaint();
  Run();
  const Integer Top = LineTopOf(0), Second = LineTopOf(1);
  const TInk Left = ScreenInk(PosOf(0).X, PosOf(2).X, Top, Second);
  const TInk Tall = ScreenInk(PosOf(BigRunStart).X, PosOf(BigRunStart + BigRunLength).X, Top, Second);
  const TInk Right = ScreenInk(PosOf(6).X, PosOf(8).X, Top, Second);
  ASSERT_TRUE(Left.Any() && Tall.Any() && Right.Any());
  // "M" and "x" stand on the baseline: the bottoms of their glyphs align.
  EXPECT_NEAR(Tall.Bottom, Left.Bottom, 1);
  EXPECT_NEAR(Right.Bottom, Left.Bottom, 1);
  // The big capitals are drawn whole: taller than the small font's line.
  EXPECT_GT(Tall.Bottom - Tall.Top + 1, FontHeight(Small));
  EXPECT_GE(Tall.Top, Top);
  // The next line's ink is below all of it.
  const TInk Next = ScreenInk(PosOf(LineIndex(1)).X, PosOf(LineIndex(1) + 2).X, Second, Second + FontHeight(Small));
  ASSERT_TRUE(Next.Any());
  EXPECT_GT(Next.Top, Tall.Bottom);
}

TEST_F(RichEditLineTest, TheSelectionOfATallLineCoversItsWholeHeight) {
  Rich->SetText("xx MM xx\r\nxx xx");
  SetSize(BigRunStart, BigRunLength, Big);
  Select(0, 8);
  Rich->Repaint();
  Run();
  const TColor Highlight = TColor(GetSysColor(COLOR_HIGHLIGHT));
  const Integer X = (PosOf(2).X + PosOf(3).X) / 2;  // over the space
  const Integer Top = LineTopOf(0), B = FontHeight(Big);
  const struct {
    Integer Y;
    bool Selected;
  } Cases[] = {{Top + 1, true}, {Top + FontHeight(Small) + 1, true}, {Top + B - 1, true}, {Top + B + 1, false}};
  for (const auto& C : Cases) EXPECT_EQ(ScreenColorAt(Rich, X, C.Y) == Highlight, C.Selected) << "y " << C.Y - Top;
}

TEST_F(RichEditLineTest, ScrollingByALineMovesByThatLinesHeight) {
  Rich->SetScrollBars(ssVertical);
  String Text = "xx MM xx";
  for (Integer I = 1; I < 40; ++I) Text += "\r\nline " + IntToStr(I);
  Rich->SetText(Text);
  SetSize(BigRunStart, BigRunLength, Big);
  Run();
  const Integer S = FontHeight(Small), B = FontHeight(Big);
  const Integer Before = LineTopOf(5);
  Rich->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  Run();
  EXPECT_EQ(Rich->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  EXPECT_EQ(Before - LineTopOf(5), B);
  Rich->Perform(EM_LINESCROLL, 0, 1);
  Run();
  EXPECT_EQ(Before - LineTopOf(5), B + S);
  // The scroll bar counts lines; its page is the lines that fit whole.
  SCROLLINFO SI;
  SI.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(Rich->Handle(), SB_VERT, &SI));
  EXPECT_EQ(SI.nPos, 2);
  TRect R;
  Rich->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
  EXPECT_EQ(Integer(SI.nPage), R.Height() / S);
  // Back at the top the tall line takes the room of more than one small one.
  Rich->Perform(WM_VSCROLL, SB_TOP, 0);
  Run();
  ASSERT_TRUE(GetScrollInfo(Rich->Handle(), SB_VERT, &SI));
  EXPECT_EQ(Integer(SI.nPage), 1 + (R.Height() - B) / S);
}

TEST_F(RichEditLineTest, ATallLineAtTheCaretIsScrolledIntoViewWhole) {
  String Text;
  for (Integer I = 0; I < 40; ++I) Text += "line " + IntToStr(I) + "\r\n";
  Text += "MM";
  Rich->SetText(Text);
  const Integer Last = Length();
  SetSize(Last - 2, 2, Big);
  Select(Last, 0);
  Run();
  TRect R;
  Rich->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
  const Integer LastLine = Integer(Rich->Perform(EM_GETLINECOUNT, 0, 0)) - 1;
  const Integer Y = LineTopOf(LastLine);
  EXPECT_LE(Y + FontHeight(Big), R.Bottom);
  EXPECT_GT(Y + FontHeight(Big) + FontHeight(Small), R.Bottom);  // and no further than needed
  EXPECT_EQ(CaretRect().Height(), FontHeight(Big));
  // The last page down shows the tall line whole too.
  Rich->Perform(WM_VSCROLL, SB_TOP, 0);
  Rich->Perform(WM_VSCROLL, SB_BOTTOM, 0);
  Run();
  EXPECT_EQ(LineTopOf(LastLine), Y);
}

TEST_F(RichEditLineTest, MoreLinesThanPixelsCanCountStillScrollToTheCaret) {
  // A million empty paragraphs in the largest font: their tops pass 2^31.
  String Rtf = "{\\rtf1\\fs3276 ";
  for (Integer I = 0; I < 1000000; ++I) Rtf += "\\par ";
  Rich->SetRtfText(Rtf + "x}");
  Select(Length(), 0);
  Run();
  TRect R;
  Rich->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
  const TPoint Caret = PosOf(Length());
  EXPECT_GE(Caret.Y, R.Top);
  EXPECT_LT(Caret.Y, R.Bottom);
  EXPECT_GT(Rich->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 800000);
}

TEST_F(RichEditLineTest, TypingInABiggerFormatWrapsAsTheSameTextLoaded) {
  Rich->SetWordWrap(true);
  Rich->SetText("");
  Rich->SelAttributes()->SetSize(3 * Small);
  auto* Fresh = new TRichEdit(Form);
  Fresh->SetParent(Form);
  Fresh->SetBounds(Rich->Left(), Rich->Top(), Rich->Width(), Rich->Height());
  Fresh->SetWordWrap(true);
  const String Words = "wide words wrap here and again and again";
  for (std::size_t I = 0; I < Words.size(); ++I) {
    Headless->TypeText(Words.substr(I, 1));
    Run();
    Fresh->SetRtfText(Rich->RtfText());
    EXPECT_EQ(Rich->Perform(EM_GETLINECOUNT, 0, 0), Fresh->Perform(EM_GETLINECOUNT, 0, 0)) << "typed " << I + 1;
  }
  EXPECT_GT(Rich->Perform(EM_GETLINECOUNT, 0, 0), 1);
}

// A page of Width x Height pixels in memory, white.
struct TPage {
  TPage(Integer Width, Integer Height) {
    HDC Screen = GetDC(nullptr);
    DC = CreateCompatibleDC(Screen);
    Bitmap = CreateCompatibleBitmap(Screen, Width, Height);
    ReleaseDC(nullptr, Screen);
    Old = SelectObject(DC, Bitmap);
    const TRect Whole(0, 0, Width, Height);
    FillRect(DC, &Whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Dpi = GetDeviceCaps(DC, LOGPIXELSY);
  }
  ~TPage() {
    SelectObject(DC, Old);
    DeleteObject(Bitmap);
    DeleteDC(DC);
  }
  FORMATRANGE Range(Integer From, Integer Height) const {
    FORMATRANGE FR;
    FR.hdc = FR.hdcTarget = DC;
    FR.rc = TRect(0, 0, 400 * 1440 / Dpi, Height * 1440 / Dpi);
    FR.rcPage = FR.rc;
    FR.chrg = CHARRANGE{LONG(From), -1};
    return FR;
  }
  TInk Ink(Integer X0, Integer X1, Integer Y0, Integer Y1) const {
    TInk R;
    for (Integer Y = Y0; Y < Y1; ++Y)
      for (Integer X = X0; X < X1; ++X) {
        const COLORREF C = GetPixel(DC, X, Y);
        if ((C & 0xFF) >= 128 || ((C >> 8) & 0xFF) >= 128 || ((C >> 16) & 0xFF) >= 128) continue;
        R.Top = std::min(R.Top, Y);
        R.Bottom = std::max(R.Bottom, Y);
      }
    return R;
  }
  HDC DC = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ Old = nullptr;
  Integer Dpi = 96;
};

TEST_F(RichEditLineTest, PrintingKeepsATallLineWholeAndOnItsBaseline) {
  Rich->SetText("aa\r\nxx MM xx\r\nbb");
  const Integer TallStart = 3;
  SetSize(TallStart + BigRunStart, BigRunLength, Big);
  TPage Page(400, 300);
  const Integer Dpi = Page.Dpi;
  // The page's fonts at the page's resolution: measured on a page that holds everything.
  FORMATRANGE All = Page.Range(0, 300);
  ASSERT_EQ(Rich->Perform(EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&All)), Length());
  FORMATRANGE First = Page.Range(0, 300);
  First.chrg.cpMax = TallStart - 1;
  Rich->Perform(EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&First));
  const Integer SmallPx = First.rc.Bottom * Dpi / 1440;
  FORMATRANGE Two = Page.Range(0, 300);
  Two.chrg.cpMax = TallStart + 8;
  Rich->Perform(EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&Two));
  const Integer TallPx = Two.rc.Bottom * Dpi / 1440 - SmallPx;
  ASSERT_GT(TallPx, SmallPx);
  EXPECT_EQ(All.rc.Bottom * Dpi / 1440, 2 * SmallPx + TallPx);

  // A page with room for the first line and most of the tall one: the tall
  // line goes whole to the next page.
  FORMATRANGE Short = Page.Range(0, SmallPx + TallPx - 2);
  EXPECT_EQ(Rich->Perform(EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&Short)), TallStart);
  EXPECT_EQ(Short.rc.Bottom * Dpi / 1440, SmallPx);
  // Drawn from there, its runs stand on one baseline, the big ones whole.
  FORMATRANGE Next = Page.Range(TallStart, 300);
  EXPECT_EQ(Rich->Perform(EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&Next)), Length());
  Rich->Perform(EM_FORMATRANGE, 0, 0);
  const TInk Line = Page.Ink(0, 400, 0, TallPx);
  ASSERT_TRUE(Line.Any());
  EXPECT_GT(Line.Bottom - Line.Top + 1, SmallPx);
  // The small "xx" at the left ends where the whole line's ink ends (no descenders).
  const TInk Left = Page.Ink(0, 8, 0, TallPx);
  ASSERT_TRUE(Left.Any());
  EXPECT_NEAR(Left.Bottom, Line.Bottom, 1);
  EXPECT_GT(Left.Top, Line.Top + 2);  // and starts lower than the capitals
}

}  // namespace
}  // namespace vx::test
