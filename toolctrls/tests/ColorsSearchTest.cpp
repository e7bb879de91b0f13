// Colours, geometry, text search, messages and drop-down placement of the
// tool controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/rtl/Component.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/tests/WinTestSupport.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx {
namespace {

using test::Rgb;

// ---------------------------------------------------------------------------
// Colours

TEST(ColorRoutinesTest, Luminance) {
  // The expected values fit weights of 77, 150 and 29 for red, green and blue, divided by 256 and
  // cut off. Rgb(10, 20, 30) gives 770 + 3000 + 870 = 4640, and 4640 / 256 is 18.
  struct {
    TColor Color;
    Integer Expected;
  } Cases[] = {{clRed, 76}, {clBlue, 28}, {clLime, 149}, {clWhite, 255}, {clBlack, 0}, {Rgb(10, 20, 30), 18}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Color);
    EXPECT_EQ(GetColorLuminance(C.Color), C.Expected);
    EXPECT_EQ(ColorToGray(C.Color), Rgb(C.Expected, C.Expected, C.Expected));
  }
}

// The quota runs from 0, the first colour, to 255, the second. A quota of 51 is a fifth of the
// way: red goes from 200 to 160 and blue from 0 to 40, while green is equal in both and stays 100.
TEST(ColorRoutinesTest, ApproximateColorTakesAShareOf255) {
  struct {
    TColor From, To;
    Double Quota;
    TColor Expected;
  } Cases[] = {
      {clWhite, clBlack, 0, clWhite},
      {clWhite, clBlack, 255, clBlack},
      {clBlack, clWhite, 128, Rgb(128, 128, 128)},
      {Rgb(200, 100, 0), Rgb(0, 100, 200), 51, Rgb(160, 100, 40)},
      {clBlack, clWhite, 1000, clWhite},  // clamped
      {clWhite, clBlack, -10, clWhite},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Quota);
    EXPECT_EQ(ApproximateColor(C.From, C.To, C.Quota), C.Expected);
  }
}

TEST(ColorRoutinesTest, MightierColorIsTheDarkerAndTheFirstOnATie) {
  EXPECT_EQ(MightierColor(clWhite, clNavy), clNavy);
  EXPECT_EQ(MightierColor(clNavy, clWhite), clNavy);
  // Same luminance 76 (red) and (0, 130, 0): 130 * 150 >> 8 = 76.
  ASSERT_EQ(GetColorLuminance(Rgb(0, 130, 0)), 76);
  // Both orders of the tied pair are checked: with equal luminance the result depends on the
  // position of the argument, not on its hue.
  EXPECT_EQ(MightierColor(clRed, Rgb(0, 130, 0)), clRed);
  EXPECT_EQ(MightierColor(Rgb(0, 130, 0), clRed), Rgb(0, 130, 0));
}

TEST(ColorRoutinesTest, SaturationAndLuminanceChanges) {
  // Saturation and luminance are given on a scale of 0 to 256 and applied in hue, saturation and
  // lightness. For grey 100 at saturation 200, 200 / 256 is 0.78, so red rises to 100 * 1.78 = 178
  // and the others fall to 100 * 0.22 = 22.
  struct {
    const char* Name;
    TColor Result, Expected;
  } Cases[] = {
      {"red at lightness 1/2 stays red", ChangeColorLuminance(clRed, 128), clRed},
      {"red at lightness 1/4", ChangeColorLuminance(clRed, 64), Rgb(128, 0, 0)},
      {"red at lightness 1", ChangeColorLuminance(clRed, 256), clWhite},
      {"red without saturation", ChangeColorSaturation(clRed, 0), Rgb(128, 128, 128)},
      {"saturated grey takes hue 0, red", ChangeColorSaturation(Rgb(100, 100, 100), 200), Rgb(178, 22, 22)},
      {"system colour resolved first", ChangeColorLuminance(clBtnFace, 0), clBlack},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(C.Result, C.Expected);
    // The high byte marks a system colour in a TColor, so a computed colour must have it clear or
    // it would be taken for an index.
    EXPECT_EQ(C.Result & 0xFF000000, 0);
  }
}

// A custom style that maps every system colour to one of its own.
class TPinkStyle : public TCustomStyleServices {
 public:
  bool IsSystemStyle() const override { return false; }
  String Name() const override { return "Pink"; }
  TColor GetSystemColor(TColor Color) const override {
    // Counts the requests, so the test can tell a colour that was passed through from one the
    // style was asked about.
    ++Asked;
    return Color == clBtnFace ? Rgb(255, 0, 255) : Rgb(1, 2, 3);
  }
  // Static because the style object is handed over to the style services, and the test keeps no
  // pointer to it.
  static inline Integer Asked = 0;
};

TEST(ColorRoutinesTest, CheckSysColorFollowsTheStyle) {
  // Without a custom style a system colour comes back as it is, still a system colour and not
  // resolved to RGB.
  EXPECT_EQ(CheckSysColor(clBtnFace), clBtnFace);
  EXPECT_EQ(CheckSysColor(clRed), clRed);
  SetStyleServices(std::make_unique<TPinkStyle>());
  // The counter outlives the style object, so it is set to 0 right before the calls that are
  // counted.
  TPinkStyle::Asked = 0;
  EXPECT_EQ(CheckSysColor(clBtnFace), Rgb(255, 0, 255));
  EXPECT_EQ(CheckSysColor(clWindow), Rgb(1, 2, 3));
  EXPECT_EQ(CheckSysColor(clRed), clRed);
  EXPECT_EQ(TPinkStyle::Asked, 2);  // only system colours reach the style
  // The blend maps its colours through the style too: with quota 0 the result is the style's own
  // value for clBtnFace.
  EXPECT_EQ(ApproximateColor(clBtnFace, clBlack, 0), Rgb(255, 0, 255));
  // The style is global; passing nullptr puts the default back, without which later colour tests
  // would see pink.
  SetStyleServices(nullptr);
  EXPECT_EQ(CheckSysColor(clBtnFace), clBtnFace);
}

// ---------------------------------------------------------------------------
// Points and rectangles

TEST(GeometryRoutinesTest, PointsAndRectangles) {
  // The right edge is outside and the left edge inside: with a right edge of 10, x = 10 misses and
  // x = 0 hits.
  EXPECT_FALSE(PointInRect(Rect(0, 0, 10, 10), TPoint(10, 5)));
  EXPECT_TRUE(PointInRect(Rect(0, 0, 10, 10), TPoint(0, 9)));
  EXPECT_FALSE(PointInRect(Rect(0, 0, 10, 10), TPoint(-1, 5)));
  // Here shared edges count as an intersection, unlike the half-open rule of PointInRect above. A
  // gap of one pixel is enough to separate the rectangles, and one lying wholly inside the other
  // intersects in either order.
  struct {
    TRect A, B;
    bool Expected;
  } Cases[] = {
      {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), true},  // touching edges
      {Rect(0, 0, 10, 10), Rect(11, 0, 20, 10), false},
      {Rect(0, 0, 10, 10), Rect(0, 11, 10, 20), false},
      {Rect(0, 20, 10, 30), Rect(0, 0, 10, 19), false},
      {Rect(0, 0, 10, 10), Rect(2, 2, 3, 3), true},
      {Rect(5, 5, 6, 6), Rect(0, 0, 10, 10), true},
  };
  for (const auto& C : Cases) EXPECT_EQ(RectIntersected(C.A, C.B), C.Expected) << C.B.Left << "," << C.B.Top;
  // 0.55 of 10 is 5.5, cut to 5, and -5.5 is cut to -5; rounding down would give -6 for the
  // second.
  EXPECT_EQ(ApproximatePoint(TPoint(0, 0), TPoint(10, -10), 0.55), TPoint(5, -5));  // toward zero
  EXPECT_EQ(ApproximatePoint(TPoint(3, 4), TPoint(7, 8), 1.0), TPoint(7, 8));
}

TEST(GeometryRoutinesTest, RightToLeftMirroring) {
  Integer A = 10, B = 30;
  // Mirroring turns the order of the two ends round, so they are exchanged as well: 100 - 30 = 70
  // becomes the left end and 100 - 10 = 90 the right one, and A stays below B.
  SwapForRTLClient(A, B, 100);
  EXPECT_EQ(A, 70);
  EXPECT_EQ(B, 90);
  TRect R = Rect(10, 1, 30, 2);
  SwapForRTLClient(R, 100);
  EXPECT_EQ(R, Rect(70, 1, 90, 2));
  // A single coordinate has no partner to trade with and is just mirrored: 100 - 70 = 30.
  ShiftForRTLClient(A, 100);
  EXPECT_EQ(A, 30);
  SwapInt(A, B);
  EXPECT_EQ(A, 90);
  EXPECT_EQ(iif(true, 1, 2), 1);
  const std::pair<TSizeGripPosition, TSizeGripPosition> Mirrors[] = {
      {sgpTopLeft, sgpTopRight}, {sgpTopRight, sgpTopLeft}, {sgpBottomRight, sgpBottomLeft},
      {sgpBottomLeft, sgpBottomRight}};
  for (const auto& [From, To] : Mirrors) EXPECT_EQ(ChangeRightToLeftSizeGripPosition(From), To);
  // The number is WM_USER + 100, that is 1024 + 100. Sender and receiver must agree on it, so the
  // value itself is pinned.
  EXPECT_EQ(CMSetSizeGripChangePosition, 1124u);
  // Stored with forms by name.
  EXPECT_EQ(GetEnumName(TypeInfo<TSizeGripPosition>(), sgpBottomLeft), "sgpBottomLeft");
  // Because forms hold these names as text, renaming an enumerator would keep stored forms from
  // loading.
  EXPECT_EQ(GetEnumName(TypeInfo<TSizeGripChangePosition>(), sgcpToBottom), "sgcpToBottom");
  EXPECT_EQ(GetEnumValue(TypeInfo<TDropDownAlign>(), "daCenter"), daCenter);
}

TEST(GeometryRoutinesTest, AbstractQuickSortSortsEveryShape) {
  // The fixed seed gives the same data on each run, so a failure can be repeated.
  std::mt19937 Random(7);
  // For size 0 the sort is called with the range 0 to -1, which it must accept without calling
  // back.
  for (Integer Size : {0, 1, 2, 3, 10, 257}) {
    // A spread of 1 makes all values equal, 3 gives many duplicates and 1000 few: equal keys are
    // where a partition step can run out of its range or fail to end.
    for (Integer Spread : {1, 3, 1000}) {
      std::vector<Integer> Data(Size);
      for (Integer& V : Data) V = Integer(Random() % Spread);
      std::vector<Integer> Expected = Data;
      std::sort(Expected.begin(), Expected.end());
      Integer Compares = 0;
      // The sort knows nothing of the data's type: it passes the pointer through and works by
      // index, through one callback that compares two items and one that exchanges them.
      AbstractQuickSort(
          &Data, 0, Size - 1,
          [&Compares](void* D, Integer I, Integer J) {
            ++Compares;
            auto& V = *static_cast<std::vector<Integer>*>(D);
            return V[I] < V[J] ? -1 : V[I] > V[J] ? 1 : 0;
          },
          [](void* D, Integer I, Integer J) {
            auto& V = *static_cast<std::vector<Integer>*>(D);
            std::swap(V[I], V[J]);
          });
      EXPECT_EQ(Data, Expected) << Size << " values below " << Spread;
    }
  }
}

// ---------------------------------------------------------------------------
// Text search

TEST(StringSearchTest, Table) {
  // Positions are counted from 1, in characters and not bytes, and 0 means not found. A whole-word
  // search goes on after a refused hit: in "xab ab" the one at 2 follows an x, so the answer is 5.
  // The underscore belongs to a word, while brackets and typographic quotes end it. An empty
  // search text is not found.
  struct {
    const char* Search;
    const char* Text;
    bool CaseInsensitive, WholeWord;
    Integer Start, Expected;
  } Cases[] = {
      {"ab", "xab ab", false, true, 1, 5},
      {"ab", "xab ab", false, false, 1, 2},
      {"ab", "xab", false, true, 1, 0},
      {"ab", "ab", false, true, 1, 1},
      {"ab", "abx ab", false, true, 1, 5},
      {"ab", "ab ab", false, false, 2, 4},
      {"AB", "xab ab", true, false, 1, 2},
      {"AB", "xab ab", false, false, 1, 0},
      {"\xC3\x84", "x\xC3\xA4", true, false, 1, 2},           // Ä finds ä
      {"\xC3\xA9", "a\xC3\xA9 \xC3\xA9", false, true, 1, 4},  // positions count characters
      {"ab", "x\u2019ab\u201D", false, true, 1, 3},           // typographic quotes end words
      {"ab", "(ab)", false, true, 1, 2},
      {"ab", "_ab", false, true, 1, 0},
      {"", "abc", false, false, 1, 0},
      {"aa", "aaa aa", false, true, 1, 5},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(String(C.Search) + " in " + C.Text);
    EXPECT_EQ(StringSearch(C.Search, C.Text, C.CaseInsensitive, C.WholeWord, C.Start), C.Expected);
  }
}

TEST(StringSearchTest, WordDelimiters) {
  // Counted in characters: the string ends in typographic quotes that take several bytes each in
  // UTF-8, so its size in bytes is larger than 31.
  EXPECT_EQ(Utf8Length(WordDelimitersVx), 31);
  EXPECT_EQ(Utf8CodePointAt(WordDelimitersVx, 1), U' ');
  EXPECT_EQ(Utf8CodePointAt(WordDelimitersVx, 24), U'\t');
  EXPECT_EQ(Utf8CodePointAt(WordDelimitersVx, 31), U'\u201E');
}

TEST(GetAllStrEntryTest, Table) {
  // Positions here count from 0, unlike those of StringSearch, and hits may overlap: "aa" is found
  // in "aaa" at 0 and 1. With FirstHitAtStart the search stops at its first hit and the result
  // tells whether that lies at 0, so "baa" gives position 1 but false.
  struct {
    const char* Text;
    const char* Search;
    bool CaseInsensitive, WholeWords, FirstHitAtStart;
    std::vector<Integer> Positions;
    bool Expected;
  } Cases[] = {
      {"aaa", "aa", false, false, false, {0, 1}, true},
      {"baa", "aa", false, false, true, {1}, false},
      {"aaa", "aa", false, false, true, {0}, true},
      {"xyz", "aa", false, false, false, {}, false},
      {"Ab ab AB", "ab", true, true, false, {0, 3, 6}, true},
      {"Ab ab AB", "ab", false, true, false, {3}, true},
      {"abab", "ab", false, true, false, {}, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(String(C.Search) + " in " + C.Text);
    // Starts with a stale entry to show that the list is emptied first, even when there is no hit.
    std::vector<Integer> Positions{99};
    EXPECT_EQ(GetAllStrEntry(C.Text, C.Search, Positions, C.CaseInsensitive, C.WholeWords, C.FirstHitAtStart),
              C.Expected);
    EXPECT_EQ(Positions, C.Positions);
  }
}

Integer MatchEverywhere(const String&, const String& Text, bool CaseInsensitive, bool, Integer Start) {
  EXPECT_FALSE(CaseInsensitive);  // the texts come upper-cased
  EXPECT_EQ(Text, "ABC");
  // Reports a hit at whichever start it is given and 0 after the third character, which is what
  // ends the caller's loop. In "abc" this gives 1, 2 and 3, stored as 0, 1 and 2.
  return Start <= 3 ? Start : 0;
}

String WithoutHyphens(const String& S) { return ReplaceStr(S, "-", ""); }

TEST(GetAllStrEntryTest, IgnoringCaseGoesThroughTheRoughSearch) {
  // The search hooks are global function pointers. The defaults are checked before one is
  // replaced, and the test puts them back so that later searches do not go through its own
  // functions.
  ASSERT_EQ(RoughStringSearchProcVx, &DefaultRoughStringSearchVx);
  ASSERT_EQ(RoughStringPosProcVx, &DefaultRoughStringPosVx);
  RoughStringSearchProcVx = MatchEverywhere;
  std::vector<Integer> Positions;
  EXPECT_TRUE(GetAllStrEntry("abc", "x", Positions, true, false, false));
  EXPECT_EQ(Positions, (std::vector<Integer>{0, 1, 2}));
  // Case-sensitive searches do not use it.
  EXPECT_FALSE(GetAllStrEntry("abc", "x", Positions, false, false, false));
  RoughStringSearchProcVx = DefaultRoughStringSearchVx;

  // The conversion is applied to the search text and to the text searched: "a-b" becomes "ab" and
  // is found at 3 in "x ab". In "-a-b" the position 1 is that of the converted text, not of the
  // original. Without the hook both searches fail.
  MakeStringRoughProcVx = WithoutHyphens;
  EXPECT_EQ(DefaultRoughStringSearchVx("a-b", "x ab", false, true, 1), 3);
  EXPECT_EQ(DefaultRoughStringPosVx("ab", "-a-b", 1), 1);
  MakeStringRoughProcVx = nullptr;
  EXPECT_EQ(DefaultRoughStringSearchVx("a-b", "x ab", false, true, 1), 0);
  EXPECT_EQ(DefaultRoughStringPosVx("ab", "-a-b", 1), 0);
}

TEST(StringsLocateTest, Table) {
  TStringList List;
  List.Add("Abcdef");
  List.Add("ab");
  List.Add("abc");
  using O = TLocateOptions;
  // The first entry that matches in list order wins, and -1 means none. "abc" as a partial key
  // skips "Abcdef" for its case and "ab" for being too short; ignoring case as well, it stops at
  // index 0.
  struct {
    const char* Value;
    O Options;
    Integer Expected;
  } Cases[] = {
      {"abc", O{}, 2},
      {"abc", O{loPartialKey}, 2},
      {"abc", O{loPartialKey, loCaseInsensitive}, 0},
      {"ABC", O{loCaseInsensitive}, 2},
      {"ABCDEF", O{loCaseInsensitive}, 0},
      {"a", O{loPartialKey}, 1},
      {"abcdefg", O{loPartialKey, loCaseInsensitive}, -1},
      {"x", O{}, -1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Value);
    EXPECT_EQ(StringsLocate(&List, C.Value, C.Options), C.Expected);
  }
  // With one entry that differs in both case and length, each option alone must fail and the two
  // together succeed.
  TStringList Single;
  Single.Add("Abcdef");
  EXPECT_EQ(StringsLocate(&Single, "abc", O{loPartialKey}), -1);
  EXPECT_EQ(StringsLocate(&Single, "abc", O{loCaseInsensitive}), -1);
  EXPECT_EQ(StringsLocate(&Single, "abc", O{loPartialKey, loCaseInsensitive}), 0);
  // Ordinal order goes by character code: 'a' is 97 and 'A' is 65, so "ab" sorts after "Abcdef".
  // On the next line "ab" comes before "abc" as its shorter beginning.
  EXPECT_GT(StringListSysSortCompare(&List, 1, 0), 0);  // "ab" after "Abcdef": ordinal
  EXPECT_LT(StringListSysSortCompare(&List, 1, 2), 0);
}

TEST(FormatMaskTextVxTest, LaysTheValueOutWithTheMasksBlank) {
  // A mask has three parts: the pattern, whether the value holds the literals, and the blank. With
  // 0 the hyphen is put into "123"; with 1 the value "123-45" brings its own and just the last
  // place is filled with the blank. An empty mask leaves the value alone.
  EXPECT_EQ(FormatMaskTextVx("000-000;0;_", "123"), "123-___");
  EXPECT_EQ(FormatMaskTextVx("000-000;1;*", "123-45"), "123-45*");
  EXPECT_EQ(FormatMaskTextVx("", "abc"), "abc");
}

// ---------------------------------------------------------------------------
// Messages and drop-down placement

// Records the messages that reach it through its window procedure.
class TRecordingControl : public TWinControl {
 public:
  explicit TRecordingControl(TComponent* AOwner) : TWinControl(AOwner) {}
  std::vector<UINT> Messages;
  std::vector<WPARAM> Grips;

 protected:
  void WndProc(TMessage& Message) override {
    // Messages below WM_USER are left out, as creating and sizing a window sends many of them and
    // the tests compare the whole list.
    if (Message.Msg >= WM_USER) Messages.push_back(Message.Msg);
    // The WParam says to which side the size grip moves. The order of arrival is kept, because the
    // placement tests compare it.
    if (Message.Msg == CMSetSizeGripChangePosition) Grips.push_back(Message.WParam);
    TWinControl::WndProc(Message);
  }
};

// Has a class reference of its own, so a broadcast can be aimed at it and pass by its parent
// class.
class TRecordingControl2 : public TRecordingControl {
  VX_CLASS(TRecordingControl2, TRecordingControl)
 public:
  using TRecordingControl::TRecordingControl;
};
VX_IMPLEMENT_CLASS(TRecordingControl2)

class ToolCtrlsWinTest : public test::TWinTest {};

TEST_F(ToolCtrlsWinTest, BroadcastReachesOwnedControlsOfTheClassAtEveryDepth) {
  TComponent Owner(nullptr);
  auto* Plain = new TRecordingControl(&Owner);
  // A plain component that is no control and cannot take a message. The broadcast still has to go
  // through it to reach Deep, and through Deep to reach Deeper.
  auto* Holder = new TComponent(&Owner);
  auto* Deep = new TRecordingControl2(Holder);
  auto* Deeper = new TRecordingControl(Deep);
  BroadcastPerformMessageFor(&Owner, TWinControl::StaticClass(), WM_USER + 7, 1, 2);
  for (auto* C : {Plain, static_cast<TRecordingControl*>(Deep), Deeper})
    EXPECT_EQ(C->Messages, std::vector<UINT>{WM_USER + 7});
  Plain->Messages.clear();
  Deep->Messages.clear();
  Deeper->Messages.clear();
  // The class is checked for each component separately: Deeper is owned by a match but is of the
  // parent class, so it gets nothing.
  BroadcastPerformMessageFor(&Owner, TRecordingControl2::StaticClass(), WM_USER + 8, 0, 0);
  EXPECT_TRUE(Plain->Messages.empty());
  EXPECT_EQ(Deep->Messages, std::vector<UINT>{WM_USER + 8});
  EXPECT_TRUE(Deeper->Messages.empty());
}

TEST_F(ToolCtrlsWinTest, CheckPostApplicationMessageCoalesces) {
  const UINT Msg = WM_USER + 321;
  EXPECT_TRUE(CheckPostApplicationMessage(Msg, 1, 0));
  // Succeeds without posting a second message, because one with this number is still waiting. The
  // first one stays unchanged, so the loop below finds a single message with wParam 1.
  EXPECT_TRUE(CheckPostApplicationMessage(Msg, 2, 0));
  Integer Count = 0;
  MSG M;
  // The filter from Msg to Msg takes this message alone and leaves others in the queue.
  while (PeekMessage(&M, nullptr, Msg, Msg, PM_REMOVE)) {
    ++Count;
    EXPECT_EQ(M.hwnd, Application()->Handle());
    EXPECT_EQ(M.wParam, 1u);
  }
  EXPECT_EQ(Count, 1);
}

TEST_F(ToolCtrlsWinTest, DoubleClickByTimeAndSize) {
  const Int64 Time = GetDoubleClickTime();
  const Integer DX = GetSystemMetrics(SM_CXDOUBLECLK), DY = GetSystemMetrics(SM_CYDOUBLECLK);
  // The limits themselves still count: the full time and the full distance make a double click,
  // and one millisecond or one pixel more does not.
  struct {
    TPoint P2;
    Int64 Elapsed;
    bool Expected;
  } Cases[] = {
      {TPoint(100, 100), 0, true},
      {TPoint(100 + DX, 100 - DY), Time, true},
      {TPoint(100, 100), Time + 1, false},
      {TPoint(101 + DX, 100), 10, false},
      {TPoint(100, 99 - DY), 10, false},
  };
  for (const auto& C : Cases) EXPECT_EQ(IsDoubleClickMessage(TPoint(100, 100), C.P2, C.Elapsed), C.Expected);
}

class DropDownPlacementTest : public test::TWinTest {
 protected:
  void SetUp() override {
    test::TWinTest::SetUp();
    // Two monitors side by side, with the second one's work area cut to 100 to 760, so that a
    // placement using the whole monitor instead would give other numbers.
    Headless->SetMonitors({{Rect(0, 0, 1000, 800), Rect(0, 0, 1000, 800), true, "One", 0},
                           {Rect(1000, 0, 2000, 800), Rect(1000, 100, 2000, 760), false, "Two", 0}});
  }
  void TearDown() override {
    Headless->SetMonitors({});
    test::TWinTest::TearDown();
  }
};

TEST_F(DropDownPlacementTest, Table) {
  // The window goes below the anchor if it fits there, else above, else to the side with more
  // room, where it is shortened. For the anchor from 200 to 700 there are 200 pixels above and 100
  // below, so a height of 300 becomes 200 at the top. On the second monitor the anchor from 300 to
  // 600 leaves 200 above and 160 below.
  struct {
    const char* Name;
    TRect Anchor;
    Integer W, H;
    TDropDownAlign Align;
    // The horizontal place is first taken from the alignment and then pushed into the work area.
    // Right aligned, 400 - 250 = 150; centred, 350 - 100 = 250; with the anchor at 900, a width of
    // 200 is moved back to 800.
    TPoint Expected;
    Integer NewW, NewH;
    // Two messages are expected, the vertical side first. The grip goes to the side away from the
    // anchor, top or bottom, and to the left when the window is right aligned or was pushed back
    // from the right edge.
    std::vector<WPARAM> Grips;
  } Cases[] = {
      {"below, left aligned", Rect(100, 100, 200, 120), 150, 300, daLeft, TPoint(100, 120), 150, 300,
       {sgcpToBottom, sgcpToRight}},
      {"above, keeps its height", Rect(100, 500, 200, 700), 150, 300, daLeft, TPoint(100, 200), 150, 300,
       {sgcpToTop, sgcpToRight}},
      {"above, shrinks to the room", Rect(100, 200, 200, 700), 150, 300, daLeft, TPoint(100, 0), 150, 200,
       {sgcpToTop, sgcpToRight}},
      {"below, shrinks to the room", Rect(100, 150, 200, 300), 150, 600, daLeft, TPoint(100, 300), 150, 500,
       {sgcpToBottom, sgcpToRight}},
      {"right aligned, wider than the anchor", Rect(300, 100, 400, 120), 250, 100, daRight, TPoint(150, 120), 250,
       100, {sgcpToBottom, sgcpToLeft}},
      {"centred", Rect(300, 100, 400, 120), 200, 100, daCenter, TPoint(250, 120), 200, 100,
       {sgcpToBottom, sgcpToRight}},
      {"pushed back from the right edge", Rect(900, 100, 950, 120), 200, 100, daLeft, TPoint(800, 120), 200, 100,
       {sgcpToBottom, sgcpToLeft}},
      {"pushed back from the left edge", Rect(10, 100, 60, 120), 200, 100, daRight, TPoint(0, 120), 200, 100,
       {sgcpToBottom, sgcpToRight}},
      {"narrowed to the work area", Rect(100, 100, 200, 120), 1200, 100, daLeft, TPoint(0, 120), 1000, 100,
       {sgcpToBottom, sgcpToLeft}},
      {"second monitor's work area", Rect(1500, 600, 1600, 700), 150, 300, daLeft, TPoint(1500, 300), 150, 300,
       {sgcpToTop, sgcpToRight}},
      {"second monitor, room at neither side", Rect(1500, 300, 1600, 600), 150, 400, daLeft, TPoint(1500, 100),
       150, 200, {sgcpToTop, sgcpToRight}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new window for each row, since the placement may change its size and the recorded grips
    // would add up.
    TRecordingControl Win(nullptr);
    Win.SetBounds(0, 0, C.W, C.H);
    EXPECT_EQ(AlignDropDownWindowRect(C.Anchor, &Win, C.Align), C.Expected);
    EXPECT_EQ(Win.Width(), C.NewW);
    EXPECT_EQ(Win.Height(), C.NewH);
    EXPECT_EQ(Win.Grips, C.Grips);
  }
}

TEST_F(DropDownPlacementTest, AControlAnchorsByItsScreenRectangle) {
  TForm Form(nullptr);
  // Without a border the client area starts at the form's own corner, so the anchor's screen
  // position is simply 100 + 10 and 50 + 20.
  Form.SetBorderStyle(bsNone);
  Form.SetBounds(100, 50, 400, 300);
  auto* Anchor = new TRecordingControl(&Form);
  Anchor->SetParent(&Form);
  Anchor->SetBounds(10, 20, 40, 10);
  EXPECT_EQ(ClientToScreenRect(Anchor), Rect(110, 70, 150, 80));
  TRecordingControl Win(nullptr);
  Win.SetBounds(0, 0, 100, 60);
  // The right edges meet at 150, which puts the left edge at 150 - 100 = 50; the top is the
  // anchor's bottom, 80.
  EXPECT_EQ(AlignDropDownWindow(Anchor, &Win, daRight), TPoint(50, 80));
  EXPECT_EQ(Win.Grips, (std::vector<WPARAM>{sgcpToBottom, sgcpToLeft}));
}

// ---------------------------------------------------------------------------
// Design controller

TEST(DesignControlerTest, EveryOperationOfTheBaseIsAbstract) {
  // The base class can be created, unlike a C++ class with pure virtual methods; its operations
  // raise an error at run time until a descendant overrides them.
  TDesignControlerVx D;
  TRect R;
  // The calls are kept as functions so that each can be checked for its own exception; called one
  // after another in a single block, the first would hide the rest.
  const std::function<void()> Calls[] = {
      [&] { D.IsDesignHitTest(nullptr, 0, 0, {}); },
      [&] { D.ControlIsObjInspSelected(nullptr); },
      [&] { D.GetObjInspSelectedControl(nullptr); },
      [&] { D.GetDesignInfoItemClass(); },
      [&] { D.GetSelectComponentCornerImage(); },
      [&] { D.DesignMouseDown(nullptr, 0, 0, {}); },
      [&] { D.DrawDesignSelectedBorder(nullptr, R); },
      [&] { D.RegisterChangeSelectedNotification(nullptr); },
      [&] { D.UnregisterChangeSelectedNotification(nullptr); },
      [&] { D.KeyProperyModified(nullptr); },
      [&] { D.SelectComponent(nullptr, nullptr); },
  };
  for (const auto& Call : Calls) EXPECT_THROW(Call(), EAbstractError);
}

TEST(DesignControlerTest, NoneAtRunTimeAndTheSetterReturnsThePrevious) {
  EXPECT_EQ(DBGridVxDesigntControler(), nullptr);
  TDesignControlerVx D;
  EXPECT_EQ(SetDBGridVxDesigntControler(&D), nullptr);
  EXPECT_EQ(DBGridVxDesigntControler(), &D);
  // The returned pointer allows a caller to put the previous controller back. Here it also takes
  // out D, a local object that must not stay registered after the test ends.
  EXPECT_EQ(SetDBGridVxDesigntControler(nullptr), &D);
}

}  // namespace
}  // namespace vx
