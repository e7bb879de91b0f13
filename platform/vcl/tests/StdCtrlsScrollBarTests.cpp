// The scroll bar control: range checks, keys, arrow and page clicks that
// repeat on the virtual clock, thumb dragging, and the scroll codes.

#include <string>
#include <vector>

#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Drives a horizontal scroll bar through its setters, the keyboard and the mouse, and checks the
// events it fires and the position it ends at. The fixture puts a 200 by 17 bar on a shown form,
// and its OnScroll handler turns each event into one line of Log such as "LineDown 52". Input is
// posted through Headless and handled only when Run() or AdvanceTimeAndProcess() pumps messages,
// so every check follows a pump. Repeating clicks depend on the virtual clock, which moves only as
// far as a test advances it.
class ScrollBarTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
    Bar = new TScrollBar(Form);
    Bar->SetParent(Form);
    Bar->SetBounds(10, 10, 200, 17);
    // Pos is the position the bar is about to take, passed by reference. This handler only reads
    // it, so the bar moves as it would by itself.
    Bar->SetOnScroll([this](TObject*, TScrollCode Code, Integer& Pos) {
      Log.push_back(std::string(CodeName(Code)) + " " + std::to_string(Pos));
    });
    Bar->SetOnChange([this](TObject*) { ++Changes; });
    Form->Show();
    Run();
  }
  static const char* CodeName(TScrollCode C) {
    // Indexed directly by the enum value, so the names must stay in the order of TScrollCode, with
    // one for each code.
    static const char* Names[] = {"LineUp", "LineDown", "PageUp", "PageDown", "Position",
                                  "Track",  "Top",      "Bottom", "EndScroll"};
    return Names[C];
  }
  void Run() { App->ProcessMessages(); }
  TPoint Screen(Integer X, Integer Y) { return Bar->ClientToScreen(TPoint(X, Y)); }
  TPoint Mid(const TRect& R) { return Screen((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

  TForm* Form = nullptr;
  TScrollBar* Bar = nullptr;
  std::vector<std::string> Log;
  Integer Changes = 0;
};

TEST_F(ScrollBarTest, ParamsAreCheckedAndThePositionKeptInRange) {
  Bar->SetParams(50, 0, 100);
  EXPECT_EQ(Bar->Position(), 50);
  // Range and position were set in one call and give one change event.
  EXPECT_EQ(Changes, 1);
  ExpectRaises<EInvalidOperation>([&] { Bar->SetParams(0, 10, 5); }, "Scrollbar property out of range");
  // The refused call left both limits as they were.
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 100);
  Bar->SetPosition(500);
  EXPECT_EQ(Bar->Position(), 100);
  Bar->SetPosition(-5);
  EXPECT_EQ(Bar->Position(), 0);
  // With a page, the last position shows the last page.
  Bar->SetPageSize(21);
  // The highest position is Max - PageSize + 1, here 100 - 21 + 1 = 80.
  Bar->SetPosition(100);
  EXPECT_EQ(Bar->Position(), 80);
  // The range 0..100 holds 101 positions, so a page of 102 is too large.
  ExpectRaises<EInvalidOperation>([&] { Bar->SetPageSize(102); }, "Scrollbar property out of range");
  ExpectRaises<EInvalidOperation>([&] { Bar->SetPageSize(-1); }, "Scrollbar property out of range");
  // 0..10 holds 11 positions, fewer than the page of 21.
  ExpectRaises<EInvalidOperation>([&] { Bar->SetMax(10); }, "Scrollbar property out of range");
  EXPECT_EQ(Bar->PageSize(), 21);
}

TEST_F(ScrollBarTest, KeysScrollAndEndWithEndScroll) {
  Bar->SetParams(50, 0, 100);
  Bar->SetSmallChange(2);
  Bar->SetLargeChange(10);
  Bar->SetFocus();
  Run();
  struct TCase {
    Word Key;
    const char* Step;
    Integer Position;
  };
  // The cases run in order, each from the position the last one left. The final VK_UP at 0 cannot
  // move the bar, yet still reports LineUp and EndScroll.
  const TCase Cases[] = {{VK_RIGHT, "LineDown 52", 52}, {VK_DOWN, "LineDown 54", 54}, {VK_LEFT, "LineUp 52", 52},
                         {VK_UP, "LineUp 50", 50},      {VK_NEXT, "PageDown 60", 60}, {VK_PRIOR, "PageUp 50", 50},
                         {VK_END, "Bottom 100", 100},   {VK_HOME, "Top 0", 0},        {VK_UP, "LineUp 0", 0}};
  for (const TCase& C : Cases) {
    Log.clear();
    Headless->KeyPress(C.Key);
    Run();
    ASSERT_EQ(Log.size(), 2u) << C.Step;
    EXPECT_EQ(Log[0], C.Step);
    EXPECT_EQ(Log[1], "EndScroll " + std::to_string(C.Position));
    EXPECT_EQ(Bar->Position(), C.Position);
  }
}

TEST_F(ScrollBarTest, OnScrollMayChangeThePosition) {
  // Replaces the logging handler of SetUp. The value written to Pos, not the one-step move,
  // becomes the position.
  Bar->SetOnScroll([](TObject*, TScrollCode Code, Integer& Pos) {
    if (Code == scLineDown) Pos = 40;
  });
  Bar->SetFocus();
  Run();
  Headless->KeyPress(VK_RIGHT);
  Run();
  EXPECT_EQ(Bar->Position(), 40);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsOnTheTimer) {
  Bar->SetParams(0, 0, 100);
  const TPoint P = Mid(Bar->ArrowRect(true));
  Headless->MouseDown(bmbLeft, P);
  Run();
  EXPECT_EQ(Bar->Position(), 1);
  // The press itself scrolls once. The first repeat comes after 400 and later ones every 100, so
  // 399 changes nothing, one more gives 2 and another 300 gives 5.
  AdvanceTimeAndProcess(399);
  EXPECT_EQ(Bar->Position(), 1);
  AdvanceTimeAndProcess(1);
  EXPECT_EQ(Bar->Position(), 2);
  AdvanceTimeAndProcess(300);
  EXPECT_EQ(Bar->Position(), 5);
  // Off the arrow it pauses, back on it goes on.
  Headless->MouseMove(Screen(100, 50));
  Run();
  AdvanceTimeAndProcess(300);
  EXPECT_EQ(Bar->Position(), 5);
  Headless->MouseMove(P);
  Run();
  AdvanceTimeAndProcess(100);
  EXPECT_EQ(Bar->Position(), 6);
  Headless->MouseUp(bmbLeft, P);
  Run();
  AdvanceTimeAndProcess(500);
  EXPECT_EQ(Bar->Position(), 6);
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back(), "EndScroll 6");
  EXPECT_EQ(Log.front(), "LineDown 1");
}

TEST_F(ScrollBarTest, PageClicksRepeatUntilTheThumbReachesTheMouse) {
  Bar->SetParams(0, 0, 100);
  Bar->SetLargeChange(10);
  const TRect A2 = Bar->ArrowRect(true);
  const TPoint P = Screen(A2.Left - 5, 8);  // just before the right arrow
  Headless->MouseDown(bmbLeft, P);
  Run();
  EXPECT_EQ(Bar->Position(), 10);
  // Time for the first repeat and 20 more, while ten pages of 10 cover the whole range. The bar
  // must therefore have stopped by itself.
  AdvanceTimeAndProcess(400 + 100 * 20);
  // It stopped with the thumb under the mouse, before the end.
  const TRect T = Bar->ThumbRect();
  EXPECT_TRUE(T.Right >= A2.Left - 5 || Bar->Position() == 100);
  const Integer Stopped = Bar->Position();
  AdvanceTimeAndProcess(500);
  EXPECT_EQ(Bar->Position(), Stopped);
  Headless->MouseUp(bmbLeft, P);
  Run();
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.front(), "PageDown 10");
  EXPECT_EQ(Log.back(), "EndScroll " + std::to_string(Stopped));
  // The page area before the thumb pages up.
  Log.clear();
  // The thumb has moved away from the left arrow, so a point 2 pixels past that arrow lies in the
  // page area before it.
  Headless->Click(bmbLeft, Screen(Bar->ArrowRect(false).Right + 2, 8));
  Run();
  ASSERT_EQ(Log.size(), 2u);
  EXPECT_EQ(Log[0], "PageUp " + std::to_string(Stopped - 10));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithPosition) {
  Bar->SetParams(0, 0, 100);
  const TRect T = Bar->ThumbRect();
  ASSERT_FALSE(T.IsEmpty());
  const TPoint Start = Mid(T);
  Headless->MouseDown(bmbLeft, Start);
  Run();
  EXPECT_TRUE(Log.empty());
  // The pixels the thumb can travel: the track between the arrows less the thumb's width. Half of
  // Room therefore stands for position 50 of 0..100.
  const Integer Room = Bar->ArrowRect(true).Left - Bar->ArrowRect(false).Right - T.Width();
  Headless->MouseMove(TPoint(Start.X + Room / 2, Start.Y));
  Run();
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_EQ(Log[0], "Track 50");
  EXPECT_EQ(Bar->Position(), 50);
  // Far past the right end and 40 pixels below the start: the drag still tracks, held at Max.
  Headless->MouseMove(TPoint(Start.X + Room * 2, Start.Y + 40));
  Run();
  EXPECT_EQ(Log.back(), "Track 100");
  Headless->MouseUp(bmbLeft, TPoint(Start.X + Room * 2, Start.Y + 40));
  Run();
  ASSERT_EQ(Log.size(), 4u);
  EXPECT_EQ(Log[2], "Position 100");
  EXPECT_EQ(Log[3], "EndScroll 100");
  EXPECT_EQ(Bar->Position(), 100);
}

TEST_F(ScrollBarTest, VerticalKindSwapsTheSizeAndTheAxis) {
  Bar->SetKind(sbVertical);
  EXPECT_EQ(Bar->Width(), 17);
  EXPECT_EQ(Bar->Height(), 200);
  Bar->SetHeight(150);
  Bar->SetParams(0, 0, 10);
  // ArrowRect(true) is the bottom arrow now, and reports the same LineDown code as the right one.
  Headless->Click(bmbLeft, Mid(Bar->ArrowRect(true)));
  Run();
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.front(), "LineDown 1");
  EXPECT_GT(Bar->ThumbRect().Top, Bar->ArrowRect(false).Bottom);
}

TEST_F(ScrollBarTest, StreamedRangeIsCheckedOnlyWhenLoaded) {
  // Max is read before Min: a range below zero passes through Max < Min.
  auto* Src = new TScrollBar(Form);
  Src->SetPageSize(0);
  // Six positions, -10..-5. With the page of 2 set next, the highest position is -5 - 2 + 1 = -6,
  // so -7 stays valid.
  Src->SetParams(-7, -10, -5);
  Src->SetPageSize(2);
  TMemoryStream S;
  WriteComponent(S, Src);
  S.SetPosition(0);
  auto* Dst = new TScrollBar(Form);
  ReadComponent(S, Dst);
  EXPECT_EQ(Dst->Min(), -10);
  EXPECT_EQ(Dst->Max(), -5);
  EXPECT_EQ(Dst->Position(), -7);
  EXPECT_EQ(Dst->PageSize(), 2);
}

}  // namespace
}  // namespace vx::test
