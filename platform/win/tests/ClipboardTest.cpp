/*
 * Exercises the clipboard and global-memory calls against a headless backend whose item list plays
 * the system clipboard. Data goes in on one side and is read back on the other: between two
 * openings in the process, from the process to the backend, and from the backend inwards. The
 * usual order is open, empty (which makes the opening window the owner), set and close, and a
 * later opening then reads the result. Clipboard contents outlive an opening, so the fixture
 * clears them after a test.
 */
#include <algorithm>
#include <cstring>

#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class ClipboardTest : public TWinTest {
 protected:
  // Clears the clipboard before the base teardown runs, so that blocks and ownership do not carry
  // over into the next test. Emptying needs an open clipboard, hence the check.
  void TearDown() override {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    TWinTest::TearDown();
  }
  // Copies the block up to its first zero byte, so the data must carry a terminator. The copy is
  // made before the unlock because the pointer is valid only while the lock is held.
  static String Text(HANDLE H) {
    const char* P = static_cast<const char*>(GlobalLock(H));
    String S = P ? P : "";
    GlobalUnlock(H);
    return S;
  }
};

}  // namespace

TEST_F(ClipboardTest, ARegisteredFormatMakesTheRoundTrip) {
  const UINT F = RegisterClipboardFormat("ZIVEDOD");
  ASSERT_GE(F, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("zivedod"), F) << "names compare without case";
  EXPECT_NE(RegisterClipboardFormat("Csv"), F);
  char Name[16];
  // The result counts characters without the terminator: 7 here. A predefined format such as
  // CF_TEXT has no registered name and yields 0.
  EXPECT_EQ(GetClipboardFormatName(F, Name, sizeof Name), 7);
  EXPECT_STREQ(Name, "ZIVEDOD");
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT, Name, sizeof Name), 0);

  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  // The zero in the middle shows that the block travels by size: a string copy would stop after
  // three of the five bytes.
  const Byte Payload[] = {1, 2, 3, 0, 255};
  ASSERT_TRUE(OpenClipboard(W));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL H = GlobalAllocBytes(Payload, sizeof Payload);
  EXPECT_EQ(SetClipboardData(F, H), H);
  ASSERT_TRUE(CloseClipboard());
  // Ownership came from emptying the clipboard while W had it open, and closing does not give it
  // up.
  EXPECT_EQ(GetClipboardOwner(), W);
  EXPECT_TRUE(IsClipboardFormatAvailable(F));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE Got = GetClipboardData(F);
  ASSERT_NE(Got, nullptr);
  ASSERT_EQ(GlobalSize(Got), sizeof Payload);
  EXPECT_EQ(std::memcmp(GlobalLock(Got), Payload, sizeof Payload), 0);
  GlobalUnlock(Got);
  EXPECT_EQ(EnumClipboardFormats(0), F);
  EXPECT_EQ(EnumClipboardFormats(F), 0u);
  CloseClipboard();
  // The system clipboard has it too, under its name.
  const auto Items = Headless->Clipboard();
  ASSERT_EQ(Items.size(), 1u);
  EXPECT_EQ(Items[0].FormatName, "ZIVEDOD");
  EXPECT_EQ(Items[0].Data, TBytes(Payload, Payload + sizeof Payload));
}

TEST_F(ClipboardTest, TextFormatsAreMadeFromOneAnother) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // "Grüße €" in UTF-16.
  const char16_t Wide[] = u"Gr\u00FC\u00DFe \u20AC";
  SetClipboardData(CF_UNICODETEXT, GlobalAllocBytes(Wide, sizeof Wide));
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_LOCALE));
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The euro sign is 0x80 in code page 1252. The literal is split because the hex escape would
  // otherwise take the following "e" as another digit.
  EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "Gr\xFC\xDF" "e \x80") << "code page 1252";
  EXPECT_EQ(Text(GetClipboardData(CF_OEMTEXT)), "Gr??e ?");
  HANDLE L = GetClipboardData(CF_LOCALE);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(*static_cast<const DWORD*>(GlobalLock(L)), 0x0409u);
  GlobalUnlock(L);
  EmptyClipboard();
  const char Ansi[] = "caf\xE9";
  SetClipboardData(CF_TEXT, GlobalAllocBytes(Ansi, sizeof Ansi));
  HANDLE U = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(U, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(U))), u"caf\u00E9");
  GlobalUnlock(U);
  CloseClipboard();
}

TEST_F(ClipboardTest, CallsNeedAnOpenClipboardAndValidData) {
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x4440000))));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(0x1230))), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A real memory block is still no bitmap. After a refused call the block remains the caller's,
  // so the test frees it; after a successful one the clipboard owns it.
  HGLOBAL NotABitmap = GlobalAlloc(GHND, 4);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, NotABitmap), nullptr);
  GlobalFree(NotABitmap);
  EXPECT_EQ(SetClipboardData(0, nullptr), nullptr);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
  // Another thread cannot open it meanwhile.
  BOOL Other = TRUE;
  // Other starts as TRUE, so the FALSE checked below must come from the call, and the join makes
  // it readable without a race.
  std::thread T([&] { Other = OpenClipboard(nullptr); });
  T.join();
  EXPECT_FALSE(Other);
  CloseClipboard();
}

TEST_F(ClipboardTest, EmptyingTellsTheOldOwnerAndFreesItsData) {
  HWND A = MakeTop(Bounds(0, 0, 10, 10));
  HWND B = MakeTop(Bounds(0, 0, 10, 10));
  OpenClipboard(A);
  EmptyClipboard();
  HGLOBAL H = GlobalAllocBytes("x", 2);
  SetClipboardData(CF_TEXT, H);
  CloseClipboard();
  // Forgets what A heard during its own emptying, so the count below covers B's alone.
  Log().Clear();
  OpenClipboard(B);
  EmptyClipboard();
  EXPECT_EQ(Log().Count(A, WM_DESTROYCLIPBOARD), 1u);
  EXPECT_EQ(GlobalSize(H), 0u) << "the clipboard freed the block it owned";
  EXPECT_EQ(GetClipboardOwner(), B);
  CloseClipboard();
}

TEST_F(ClipboardTest, DelayedRenderingAsksTheOwner) {
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  const UINT F = RegisterClipboardFormat("Rich Text Format");
  // Answers the request with data in the format asked for. It neither opens nor empties the
  // clipboard: emptying would throw away the very promise it is fulfilling.
  Log().Handlers[{W, WM_RENDERFORMAT}] = [](HWND, UINT, WPARAM Format, LPARAM, LRESULT& R) {
    SetClipboardData(static_cast<UINT>(Format), GlobalAllocBytes("{\\rtf1}", 8));
    R = 0;
    return true;
  };
  OpenClipboard(W);
  EmptyClipboard();
  // A null handle promises the data for later. The call returns null here just as it does on
  // failure, so the last error has to tell the two apart.
  EXPECT_EQ(SetClipboardData(F, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(F));
  OpenClipboard(nullptr);
  HANDLE H = GetClipboardData(F);
  ASSERT_NE(H, nullptr);
  EXPECT_EQ(Text(H), "{\\rtf1}");
  EXPECT_EQ(Log().Count(W, WM_RENDERFORMAT), 1u);
  EXPECT_EQ(GetClipboardData(F), H) << "rendered once";
  CloseClipboard();
}

TEST_F(ClipboardTest, ContentsFromOutsideTheProcessAppear) {
  const UINT Csv = RegisterClipboardFormat("Csv");
  TBackendClipboardItem Item;
  Item.FormatName = "Csv";
  Item.Data = {'a', ';', 'b', 0};
  Headless->SetClipboard({Item});
  EXPECT_TRUE(IsClipboardFormatAvailable(Csv));
  // Taken after the outside change, so the comparison below covers just the reading.
  const DWORD Seq = GetClipboardSequenceNumber();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(Text(GetClipboardData(Csv)), "a;b");
  CloseClipboard();
  EXPECT_EQ(GetClipboardSequenceNumber(), Seq) << "reading changes nothing";
}

// Other Linux programs end text lines with LF alone: text readers here see
// CR LF, and the system clipboard gets LF from our CR LF text.
TEST_F(ClipboardTest, SystemClipboardTextTravelsWithLinuxLineEnds) {
  // Outside is what another program offers, Inside what a reader here gets, and Back what the
  // backend receives when Inside is set again. In the first case two bare LFs gain a CR while the
  // existing CR LF is not doubled, so 8 bytes become 10; Back has 7, as that CR is dropped too.
  // The second case needs the conversion to work in two-byte units.
  struct {
    UINT Format;
    TBytes Outside;
    TBytes Inside;
    TBytes Back;
  } const Cases[] = {
      {CF_TEXT, {'a', '\n', 'b', '\r', '\n', 'c', '\n', 0}, {'a', '\r', '\n', 'b', '\r', '\n', 'c', '\r', '\n', 0},
       {'a', '\n', 'b', '\n', 'c', '\n', 0}},
      {CF_UNICODETEXT, {'a', 0, '\n', 0, 'b', 0, 0, 0}, {'a', 0, '\r', 0, '\n', 0, 'b', 0, 0, 0},
       {'a', 0, '\n', 0, 'b', 0, 0, 0}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Format);
    TBackendClipboardItem Item;
    Item.Format = C.Format;
    Item.Data = C.Outside;
    Headless->SetClipboard({Item});
    ASSERT_TRUE(OpenClipboard(nullptr));
    TBytes Read;
    ASSERT_TRUE(GlobalBytes(GetClipboardData(C.Format), Read));
    EXPECT_EQ(Read, C.Inside);
    // Both text readers see the CR LF form, the made one included.
    TBytes Other;
    ASSERT_TRUE(GlobalBytes(GetClipboardData(C.Format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT), Other));
    // Counting bytes works for both widths, since these characters have a zero high byte: three
    // CRs in the first case, one in the second.
    EXPECT_EQ(std::count(Other.begin(), Other.end(), '\r'), std::count(C.Inside.begin(), C.Inside.end(), '\r'));
    CloseClipboard();
    // Our own CR LF text goes out with LF; other formats keep their bytes.
    const UINT Csv = RegisterClipboardFormat("Csv");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(C.Format, GlobalAllocBytes(C.Inside.data(), C.Inside.size()));
    const TBytes CsvBytes = {'x', '\r', '\n', 0};
    SetClipboardData(Csv, GlobalAllocBytes(CsvBytes.data(), CsvBytes.size()));
    CloseClipboard();
    const auto Items = Headless->Clipboard();
    // Just the two formats that were set go out, in that order; the text form made from the other
    // is not exported.
    ASSERT_EQ(Items.size(), 2u);
    EXPECT_EQ(Items[0].Data, C.Back);
    EXPECT_EQ(Items[1].Data, CsvBytes);
  }
}

TEST_F(ClipboardTest, GlobalMemoryHandles) {
  HGLOBAL M = GlobalAlloc(GHND, 16);
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(GlobalSize(M), 16u);
  Byte* P = static_cast<Byte*>(GlobalLock(M));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P[15], 0) << "zero-initialised";
  EXPECT_EQ(GlobalFlags(M) & GMEM_LOCKCOUNT, 1u);
  EXPECT_EQ(GlobalLock(M), P);
  // Two locks are held here. The first unlock leaves one and returns nonzero; the second returns
  // zero with ERROR_SUCCESS, and a third returns zero with ERROR_NOT_LOCKED. A zero result
  // therefore needs the last error to be understood.
  EXPECT_TRUE(GlobalUnlock(M)) << "still locked once";
  EXPECT_FALSE(GlobalUnlock(M));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_FALSE(GlobalUnlock(M));
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  // The handle survives the resize, but the block may move, so P must not be used from here on.
  EXPECT_EQ(GlobalReAlloc(M, 64, GMEM_ZEROINIT), M);
  EXPECT_EQ(GlobalSize(M), 64u);
  EXPECT_EQ(GlobalHandle(GlobalLock(M)), M);
  GlobalUnlock(M);
  EXPECT_EQ(GlobalFree(M), nullptr);
  EXPECT_EQ(GlobalFree(M), M) << "freed twice: refused, not a crash";
  EXPECT_EQ(GlobalLock(M), nullptr);
  EXPECT_EQ(GlobalSize(M), 0u);
  EXPECT_EQ(GlobalFlags(M), GMEM_INVALID_HANDLE);
  HGLOBAL Fixed = GlobalAlloc(GPTR, 8);
  EXPECT_EQ(GlobalLock(Fixed), static_cast<void*>(Fixed)) << "a fixed block's handle is its address";
  EXPECT_EQ(GlobalFree(Fixed), nullptr);
}

}  // namespace vx::test
