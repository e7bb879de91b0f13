// Dropped files: the drop from the backend reaches the window under the
// point or its nearest accepting parent, the drop handle answers its files
// and point until DragFinish, and names are handed whole.
#include <cstring>

#include "platform/win/ShellApi.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class ShellApiTest : public TWinTest {
 protected:
  // The drop handles that reached each window.
  std::vector<std::pair<HWND, HDROP>> Drops() const {
    std::vector<std::pair<HWND, HDROP>> R;
    for (const auto& E : Log().Entries)
      if (E.Msg == WM_DROPFILES) R.emplace_back(E.Wnd, reinterpret_cast<HDROP>(E.WParam));
    return R;
  }
  static std::vector<String> Files(HDROP Drop) {
    std::vector<String> R;
    const UINT N = DragQueryFile(Drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT I = 0; I < N; ++I) {
      String Name(DragQueryFile(Drop, I, nullptr, 0), '\0');
      DragQueryFile(Drop, I, Name.data(), UINT(Name.size() + 1));
      R.push_back(Name);
    }
    return R;
  }
};

}  // namespace

TEST_F(ShellApiTest, TheDropGoesToTheNearestWindowThatAcceptsFiles) {
  HWND Top = MakeTop(Bounds(100, 100, 300, 200));
  HWND Child = MakeChild(Top, Bounds(10, 10, 100, 100));
  HWND Other = MakeTop(Bounds(500, 100, 100, 100));
  Drain();
  // Nobody accepts: nothing arrives.
  Headless->DropFiles({150, 150}, {"/tmp/a.rtf"});
  Drain();
  EXPECT_TRUE(Drops().empty());
  DragAcceptFiles(Top, TRUE);
  EXPECT_TRUE(GetWindowLong(Top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  // On the child, which does not accept: its parent gets them.
  Headless->DropFiles({150, 150}, {"/tmp/a.rtf", "/tmp/b.txt"});
  // On another top-level window: not to its owner or anyone else.
  Headless->DropFiles({550, 150}, {"/tmp/c.rtf"});
  Drain();
  auto D = Drops();
  ASSERT_EQ(D.size(), 1u);
  EXPECT_EQ(D[0].first, Top);
  EXPECT_EQ(Files(D[0].second), (std::vector<String>{"/tmp/a.rtf", "/tmp/b.txt"}));
  TPoint P;
  EXPECT_TRUE(DragQueryPoint(D[0].second, &P));
  EXPECT_EQ(P, TPoint(50, 50));
  DragFinish(D[0].second);
  EXPECT_EQ(DragQueryFile(D[0].second, 0xFFFFFFFF, nullptr, 0), 0u);
  EXPECT_FALSE(DragQueryPoint(D[0].second, &P));
  // The child itself accepting takes them first.
  DragAcceptFiles(Child, TRUE);
  Log().Clear();
  Headless->DropFiles({150, 150}, {"/tmp/d.rtf"});
  Drain();
  D = Drops();
  ASSERT_EQ(D.size(), 1u);
  EXPECT_EQ(D[0].first, Child);
  DragFinish(D[0].second);
  // Cleared again: no more drops.
  DragAcceptFiles(Child, FALSE);
  DragAcceptFiles(Top, FALSE);
  Log().Clear();
  Headless->DropFiles({150, 150}, {"/tmp/e.rtf"});
  Drain();
  EXPECT_TRUE(Drops().empty());
  (void)Other;
}

TEST_F(ShellApiTest, NamesAreHandedWholeOrCutOnACharacterBoundary) {
  HWND Top = MakeTop(Bounds(100, 100, 200, 200));
  DragAcceptFiles(Top, TRUE);
  Drain();
  // Longer than Windows' 260 characters, and with letters of two bytes.
  const String Long = "/tmp/" + String(300, 'x') + "/\xC3\xA9t\xC3\xA9.rtf";
  Headless->DropFiles({150, 150}, {Long});
  Drain();
  const auto D = Drops();
  ASSERT_EQ(D.size(), 1u);
  const HDROP H = D[0].second;
  EXPECT_EQ(DragQueryFile(H, 0, nullptr, 0), UINT(Long.size()));
  EXPECT_EQ(Files(H), std::vector<String>{Long});
  // A short buffer: zero ended, never half a character.
  const String Short = "/tmp/\xC3\xA9";
  Headless->DropFiles({150, 150}, {Short});
  Drain();
  const HDROP H2 = Drops().back().second;
  char Buf[7];
  std::memset(Buf, '#', sizeof Buf);
  EXPECT_EQ(DragQueryFile(H2, 0, Buf, 7), 5u);
  EXPECT_STREQ(Buf, "/tmp/");
  EXPECT_EQ(DragQueryFile(H2, 0, Buf, 0), 0u);
  EXPECT_EQ(DragQueryFile(H2, 1, Buf, 7), 0u) << "no second file";
  DragFinish(H);
  DragFinish(H2);
}

}  // namespace vx::test
