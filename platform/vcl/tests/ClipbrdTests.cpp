// TClipboard: nesting, text, handles, registered formats and pictures.

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <thread>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Clipboard.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/GlobalMemory.h"

namespace vx {
namespace {

// Puts text, raw buffers, handles and pictures on the clipboard and reads them back, through
// TClipboard and in places through the Windows calls beneath it. The clipboard is shared by the
// whole process, so it is cleared before and after each test. A put outside Open and Close
// replaces everything there, while puts between them are collected. C is bound when the fixture is
// built, so a test that swaps the clipboard object has to put the old one back. The picture tests
// paint a small bitmap or metafile, assign it to the clipboard and compare what a new graphic
// receives.
class ClipbrdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Clipboard()->Clear();
  }
  void TearDown() override { Clipboard()->Clear(); }
  TClipboard& C = *Clipboard();
};

TEST_F(ClipbrdTest, TextRoundTripsAsUnicodeAndAnsi) {
  C.SetAsText("Grüße, 1 × 2");
  EXPECT_EQ(C.AsText(), "Grüße, 1 × 2");
  EXPECT_TRUE(C.HasFormat(CF_UNICODETEXT));
  EXPECT_TRUE(C.HasFormat(CF_TEXT));  // made from the Unicode text
  TBytes Ansi;
  ASSERT_TRUE(C.GetBuffer(CF_TEXT, Ansi));
  ASSERT_GE(Ansi.size(), 6u);
  EXPECT_EQ(Ansi[2], 0xFC);  // ü in code page 1252
  char Buf[6];
  // Five bytes would end inside the "ß": the text stops before it.
  EXPECT_EQ(C.GetTextBuf(Buf, sizeof Buf), 4);
  EXPECT_STREQ(Buf, "Grü");
  // A buffer of one byte has room for the terminator alone, so no text is copied and the result is
  // 0.
  EXPECT_EQ(C.GetTextBuf(Buf, 1), 0);
  EXPECT_STREQ(Buf, "");
}

TEST_F(ClipbrdTest, AnsiTextFromElsewhereReadsAsText) {
  const char Ansi[] = "caf\xE9";
  // The size includes the terminating zero. Byte E9 is é in code page 1252, and AsText returns it
  // as UTF-8.
  C.SetBuffer(CF_TEXT, Ansi, sizeof Ansi);
  EXPECT_EQ(C.AsText(), "café");
}

TEST_F(ClipbrdTest, EmptyClipboardHasNoText) {
  EXPECT_EQ(C.AsText(), "");
  EXPECT_FALSE(C.HasFormat(CF_TEXT));
  EXPECT_EQ(C.FormatCount(), 0);
}

TEST_F(ClipbrdTest, EachPutOutsideOpenReplacesTheContents) {
  const Word Csv = TClipboard::RegisterFormat("Csv");
  C.SetAsText("a");
  C.SetBuffer(Csv, "1;2", 4);
  EXPECT_TRUE(C.HasFormat(Csv));
  EXPECT_FALSE(C.HasFormat(CF_UNICODETEXT));
}

TEST_F(ClipbrdTest, OpenCloseNestAndCollectFormats) {
  const Word Csv = TClipboard::RegisterFormat("Csv");
  const Word Rtf = TClipboard::RegisterFormat("Rich Text Format");
  const Word Xml = TClipboard::RegisterFormat("XML Spreadsheet");
  // Format names are compared without regard to case, so both spellings give the same number.
  EXPECT_EQ(TClipboard::RegisterFormat("csv"), Csv);
  C.SetAsText("old");
  C.Open();
  C.Open();
  EXPECT_EQ(C.OpenCount(), 2);
  C.SetAsText("a\tb");
  C.SetBuffer(Csv, "a;b", 4);
  C.SetBuffer(Rtf, "{\\rtf1 a}", 10);
  C.Close();
  // The inner Close only lowers the count. The clipboard is still open, so this format joins the
  // earlier ones instead of replacing them.
  C.SetBuffer(Xml, "<Workbook/>", 12);
  C.Close();
  EXPECT_EQ(C.OpenCount(), 0);
  C.Close();  // one too many does nothing
  EXPECT_EQ(C.AsText(), "a\tb");
  TBytes B;
  ASSERT_TRUE(C.GetBuffer(Csv, B));
  EXPECT_EQ(B, TBytes({'a', ';', 'b', 0}));
  ASSERT_TRUE(C.GetBuffer(Rtf, B));
  EXPECT_EQ(String(reinterpret_cast<const char*>(B.data())), "{\\rtf1 a}");
  ASSERT_TRUE(C.GetBuffer(Xml, B));
  EXPECT_EQ(B.size(), 12u);
  // A minimum rather than an exact count, because formats made from the stored ones, such as
  // CF_TEXT from the Unicode text, may be listed too.
  EXPECT_GE(C.FormatCount(), 4);
  std::vector<Word> All;
  for (Integer i = 0; i < C.FormatCount(); ++i) All.push_back(C.Formats(i));
  EXPECT_NE(std::find(All.begin(), All.end(), Csv), All.end());
  EXPECT_EQ(C.Formats(C.FormatCount()), 0);
  // B still holds the 12 bytes read before; a failed read must empty it rather than leave old data
  // behind.
  EXPECT_FALSE(C.GetBuffer(Word(TClipboard::RegisterFormat("Nothing here")), B));
  EXPECT_TRUE(B.empty());
}

TEST_F(ClipbrdTest, HandlesGoToTheClipboard) {
  const Word F = TClipboard::RegisterFormat("ZIVEDOD");
  const Byte Data[] = {9, 8, 7};
  HGLOBAL H = GlobalAllocBytes(Data, sizeof Data);
  // On success the clipboard owns the block, so the test does not free it. A refused handle, as in
  // the next test, stays with the caller.
  C.SetAsHandle(F, H);
  EXPECT_EQ(C.GetAsHandle(F), H);
  EXPECT_EQ(C.GetAsHandle(CF_DIF), nullptr);
}

TEST_F(ClipbrdTest, RefusedHandleStaysTheCallersAndRaises) {
  // CF_BITMAP needs a bitmap: a memory block is refused.
  HGLOBAL H = GlobalAllocBytes("x", 1);
  ExpectRaises<EClipboardException>([&] { C.SetAsHandle(CF_BITMAP, H); },
                                    "Cannot put data of format 2 on the clipboard");
  EXPECT_NE(GlobalSize(H), 0u);  // still a valid block of ours
  GlobalFree(H);
  // SetAsHandle must close the clipboard on the failing path too; otherwise the count would stay
  // at 1 and the clipboard would remain open.
  EXPECT_EQ(C.OpenCount(), 0);
}

TEST_F(ClipbrdTest, OpenFailsWhileAnotherThreadHasIt) {
  std::promise<void> Opened, Done;
  std::thread T([&] {
    OpenClipboard(nullptr);
    Opened.set_value();
    // The two promises fix the order: the main thread tries Open only once this thread holds the
    // clipboard, and this thread keeps it until that attempt has failed. Windows ties an open
    // clipboard to a thread, so the close has to happen here as well.
    Done.get_future().wait();
    CloseClipboard();
  });
  Opened.get_future().wait();
  ExpectRaises<EClipboardException>([&] { C.Open(); }, "Cannot open clipboard");
  EXPECT_EQ(C.OpenCount(), 0);
  Done.set_value();
  T.join();
  C.Open();
  EXPECT_EQ(C.OpenCount(), 1);
  C.Close();
}

class ClipbrdPictureTest : public ClipbrdTest {
 protected:
  // The single blue pixel is off centre, so a mirrored copy shows up: flipped top to bottom, row 2
  // of 6 would become row 3.
  static void Paint(TBitmap& B) {
    B.SetPixelFormat(pf24bit);
    B.SetSize(8, 6);
    B.Canvas()->Brush()->SetColor(clRed);
    B.Canvas()->FillRect(Rect(0, 0, 8, 6));
    B.Canvas()->SetPixels(1, 2, clBlue);
  }
};

TEST_F(ClipbrdPictureTest, BitmapRoundTrip) {
  TBitmap Source;
  Paint(Source);
  C.Assign(&Source);
  EXPECT_TRUE(C.HasFormat(CF_BITMAP));
  EXPECT_TRUE(C.HasFormat(CF_DIB));
  TBitmap Back;
  Back.Assign(&C);
  EXPECT_EQ(Back.Width(), 8);
  EXPECT_EQ(Back.Height(), 6);
  EXPECT_EQ(Back.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(Back.Canvas()->Pixels(1, 2), clBlue);
  // The source is untouched and the clipboard keeps its own copy.
  EXPECT_EQ(Source.Canvas()->Pixels(1, 2), clBlue);
  TPicture P;
  P.Assign(&C);
  ASSERT_NE(P.Graphic(), nullptr);
  EXPECT_EQ(P.Bitmap()->Canvas()->Pixels(1, 2), clBlue);
}

TEST_F(ClipbrdPictureTest, PictureFromTheDibAlone) {
  TBitmap Source;
  Paint(Source);
  C.Assign(&Source);
  TBytes Dib;
  ASSERT_TRUE(C.GetBuffer(CF_DIB, Dib));
  C.SetBuffer(CF_DIB, Dib);  // as another program would leave it
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  // The Windows call above sees the DIB alone, while HasFormat also says yes to a bitmap that can
  // be made from it.
  EXPECT_TRUE(C.HasFormat(CF_BITMAP));
  TPicture P;
  P.Assign(&C);
  EXPECT_EQ(P.Width(), 8);
  EXPECT_EQ(P.Bitmap()->Canvas()->Pixels(1, 2), clBlue);
}

TEST_F(ClipbrdPictureTest, UnreadableDibRaisesAndKeepsThePicture) {
  // Ten bytes are fewer than the 40 of a BITMAPINFOHEADER, so there is not even a complete header
  // to read.
  const Byte Broken[10] = {1, 2, 3};
  C.SetBuffer(CF_DIB, Broken, sizeof Broken);
  TMetafile M;
  M.SetWidth(20);
  M.SetHeight(10);
  TPicture P;
  P.SetGraphic(&M);
  ExpectRaises<EInvalidGraphic>([&] { P.Assign(&C); }, "Bitmap image is not valid");
  // The picture is not turned into an empty bitmap on the way.
  ASSERT_NE(dynamic_cast<TMetafile*>(P.Graphic()), nullptr);
  EXPECT_EQ(P.Width(), 20);
}

TEST_F(ClipbrdPictureTest, PictureHoldingABitmapGoesAsBitmap) {
  TBitmap Source;
  Paint(Source);
  TPicture P;
  P.SetBitmap(&Source);
  C.Assign(&P);
  TBitmap Back;
  Back.Assign(&C);
  EXPECT_EQ(Back.Canvas()->Pixels(7, 5), clRed);
}

TEST_F(ClipbrdPictureTest, MetafileRoundTrip) {
  TMetafile M;
  M.SetWidth(20);
  M.SetHeight(10);
  {
    // The metafile receives the recording when its canvas is destroyed. The inner block makes that
    // happen before M is assigned to the clipboard.
    TMetafileCanvas MC(&M, nullptr);
    MC.Brush()->SetColor(clLime);
    MC.FillRect(Rect(0, 0, 20, 10));
  }
  C.Assign(&M);
  EXPECT_TRUE(C.HasFormat(CF_ENHMETAFILE));
  EXPECT_FALSE(C.HasFormat(CF_BITMAP));
  TPicture P;
  P.Assign(&C);
  ASSERT_NE(P.Metafile()->Handle(), nullptr);
  EXPECT_NE(P.Metafile()->Handle(), M.Handle());  // a copy: the clipboard keeps its own
  TBitmap Out;
  Out.SetPixelFormat(pf24bit);
  Out.SetSize(20, 10);
  Out.Canvas()->StretchDraw(Rect(0, 0, 20, 10), P.Metafile());
  EXPECT_EQ(Out.Canvas()->Pixels(10, 5), clLime);
}

TEST_F(ClipbrdPictureTest, NothingToPasteRaisesTheAssignError) {
  C.SetAsText("no picture");
  TBitmap B;
  ExpectRaises<EConvertError>([&] { B.Assign(&C); }, "Cannot assign a TClipboard to a TBitmap");
  TPicture Empty;
  ExpectRaises<EConvertError>([&] { C.Assign(&Empty); }, "Cannot assign a TPicture to a TClipboard");
  // Assigning an empty picture must fail before the clipboard is emptied, so the text is still
  // there.
  EXPECT_EQ(C.AsText(), "no picture");
}

TEST_F(ClipbrdTest, SetClipboardHandsTheOldOneBack) {
  TClipboard* Mine = new TClipboard;
  TClipboard* Old = SetClipboard(Mine);
  EXPECT_EQ(Clipboard(), Mine);
  // SetClipboard returns the previous object without deleting it, so Mine is still valid here and
  // is deleted by the test after it has been replaced.
  EXPECT_EQ(SetClipboard(Old), Mine);
  delete Mine;
  EXPECT_EQ(Clipboard(), Old);
}

}  // namespace
}  // namespace vx
