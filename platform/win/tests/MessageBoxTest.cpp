// Message boxes of the window layer: the buttons of each type, and the
// answer when nobody shows the box.

#include <gtest/gtest.h>

#include "platform/win/MessageBox.h"

namespace vx {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = GetMessageBoxHandler();
    SetMessageBoxHandler(nullptr);
  }
  void TearDown() override { SetMessageBoxHandler(Saved); }
  TMessageBoxHandler Saved;
};

struct TTypeCase {
  UINT Type;
  std::vector<Integer> Ids;
  Integer Unanswered;
};

class MessageBoxTypes : public MessageBoxTest, public ::testing::WithParamInterface<TTypeCase> {};

TEST_P(MessageBoxTypes, ButtonsAndTheClosedBoxsAnswer) {
  EXPECT_EQ(MessageBoxButtonIDs(GetParam().Type), GetParam().Ids);
  EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", GetParam().Type), GetParam().Unanswered);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxTypes,
    ::testing::Values(TTypeCase{MB_OK, {IDOK}, IDOK}, TTypeCase{MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
                      TTypeCase{MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
                      TTypeCase{MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
                      TTypeCase{MB_YESNO, {IDYES, IDNO}, IDYES},
                      TTypeCase{MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
                      TTypeCase{MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL},
                      TTypeCase{MB_OK | MB_HELP, {IDOK, IDHELP}, IDOK}));

TEST_F(MessageBoxTest, AHandlerShowsTheBox) {
  String Seen;
  SetMessageBoxHandler([&](HWND, const String& Text, const String& Caption, UINT Type) {
    Seen = Caption + ": " + Text;
    return (Type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
  });
  EXPECT_EQ(MessageBox(nullptr, "Delete?", nullptr, MB_YESNO), IDNO);
  EXPECT_EQ(Seen, "Error: Delete?");  // a null caption is "Error"
}

}  // namespace
}  // namespace vx
