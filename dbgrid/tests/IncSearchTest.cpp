// Incremental search in the cells of the current column, typed on the
// headless keyboard: the typed text finds the next value that begins with
// it, takes the data's letter case, drops what matches nothing and ends
// after the time-out, on Esc, or never when started with Ctrl+F.
#include <gtest/gtest.h>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/tests/FilterSearchTestSupport.h"
#include "platform/win/Headless.h"

namespace vx::test {
namespace {

// The search text is taken from the value found, not from the keys: typing "ab" on Abraham gives
// "Ab". Each key typed also leaves the time-out timer running.
TEST_F(IncSearchTest, TypedTextFindsTheValueAndTakesItsLetterCase) {
  Type("a");
  EXPECT_TRUE(Grid->InplaceSearching());
  EXPECT_EQ(CurrentName(), "Abraham");
  EXPECT_EQ(Grid->InplaceSearchText(), "A");
  Type("b");
  EXPECT_EQ(CurrentName(), "Abraham");
  EXPECT_EQ(Grid->InplaceSearchText(), "Ab") << "the text as written in the data";
  EXPECT_EQ(Grid->CurrentInplaceSearchTimeOut(), DBGridVxInplaceSearchTimeOut);
  EXPECT_TRUE(Grid->InplaceSearchTimer()->Enabled());
}

TEST_F(IncSearchTest, ACharacterThatMatchesNothingIsDropped) {
  Type("abr");
  ASSERT_EQ(CurrentName(), "Abraham");
  // No value begins with "Abrz", so the key changes neither the text nor the current record, and
  // the search goes on.
  Type("z");
  EXPECT_EQ(Grid->InplaceSearchText(), "Abr");
  EXPECT_EQ(CurrentName(), "Abraham");
  EXPECT_TRUE(Grid->InplaceSearching());
}

TEST_F(IncSearchTest, AfterTheTimeOutTheNextCharacterStartsAfresh) {
  Type("ab");
  ASSERT_TRUE(Grid->InplaceSearching());
  AdvanceTimeAndProcess(DBGridVxInplaceSearchTimeOut - 100);
  EXPECT_TRUE(Grid->InplaceSearching()) << "still inside the time-out";
  // 1400 ms have passed already, so this brings the total to 1600 ms, beyond the 1500 ms limit.
  AdvanceTimeAndProcess(200);
  EXPECT_FALSE(Grid->InplaceSearching());
  EXPECT_TRUE(Grid->InplaceSearchText().empty());
  EXPECT_FALSE(Grid->InplaceSearchTimer()->Enabled());
  Type("c");
  EXPECT_EQ(Grid->InplaceSearchText(), "C");
  EXPECT_EQ(CurrentName(), "Carl");
}

TEST_F(IncSearchTest, CtrlFSearchesWithoutTimeOut) {
  Headless->KeyPress('F', {kmCtrl});
  Pump();
  EXPECT_TRUE(Grid->InplaceSearching());
  // -1 stands for no time-out, and the timer stays off. Typing must not put the default back, or
  // the search would end during the long wait below.
  EXPECT_EQ(Grid->CurrentInplaceSearchTimeOut(), -1);
  EXPECT_FALSE(Grid->InplaceSearchTimer()->Enabled());
  Type("b");
  EXPECT_EQ(CurrentName(), "Bob");
  EXPECT_EQ(Grid->CurrentInplaceSearchTimeOut(), -1) << "typing keeps the search without time-out";
  AdvanceTimeAndProcess(10 * DBGridVxInplaceSearchTimeOut);
  EXPECT_TRUE(Grid->InplaceSearching());
  EXPECT_EQ(Grid->InplaceSearchText(), "B");
}

TEST_F(IncSearchTest, NextAndPriorStepBetweenMatches) {
  Type("ab");
  ASSERT_EQ(CurrentName(), "Abraham");
  // Ctrl+Enter goes to the next match and Ctrl+Shift+Enter back. The text is taken anew from each
  // match, so "Ab" turns into "ab" on abel.
  Headless->KeyPress(VK_RETURN, {kmCtrl});
  Pump();
  EXPECT_EQ(CurrentName(), "abel");
  EXPECT_EQ(Grid->InplaceSearchText(), "ab");
  Headless->KeyPress(VK_RETURN, {kmCtrl, kmShift});
  Pump();
  EXPECT_EQ(CurrentName(), "Abraham");
}

TEST_F(IncSearchTest, EndingKeysStopTheSearch) {
  // Every pass starts a search of its own, so each key is shown to end a running one and to stop
  // its timer.
  for (Word Key : {Word(VK_ESCAPE), Word(VK_RETURN), Word(VK_F2)}) {
    SCOPED_TRACE(Key);
    Type("c");
    ASSERT_TRUE(Grid->InplaceSearching());
    Headless->KeyPress(Key);
    Pump();
    EXPECT_FALSE(Grid->InplaceSearching());
    EXPECT_FALSE(Grid->InplaceSearchTimer()->Enabled());
  }
}

TEST_F(IncSearchTest, CaseSensitiveColumnFindsOnlyTheSameCase) {
  // Abraham comes before abel and is the match for "a" when case is ignored. With case respected
  // it is skipped.
  Grid->VisibleColumns()->Columns(1)->SetCaseInsensitiveTextSearch(false);
  Type("a");
  EXPECT_EQ(CurrentName(), "abel");
  EXPECT_EQ(Grid->InplaceSearchText(), "a");
}

TEST_F(IncSearchTest, AClosedDataSetStartsNoSearch) {
  Names->Close();
  // Called directly instead of typing, so the refusal is tested in the method that starts the
  // search.
  Grid->StartInplaceSearch("a", 1500, ltdAllVx);
  EXPECT_FALSE(Grid->InplaceSearching());
}

class IncSearchTimeOut : public IncSearchTest {};

TEST_F(IncSearchTimeOut, TheTypedTextLastsOneAndAHalfSecondsAfterTheLastKey) {
  EXPECT_EQ(DBGridVxInplaceSearchTimeOut, 1500);
  Type("a");
  ASSERT_EQ(CurrentName(), "Abraham");
  AdvanceTimeAndProcess(1000);
  // Typed at 1000 ms, this key restarts the count.
  Type("b");
  ASSERT_EQ(Grid->InplaceSearchText(), "Ab") << "a key inside the time-out goes on";
  // The time-out counts from the last key.
  AdvanceTimeAndProcess(1480);
  // 2480 ms after the first key but only 1480 after the second, so a count from the first key
  // would have ended the search by now. The next 30 ms make it 1510 and end it.
  EXPECT_TRUE(Grid->InplaceSearching());
  EXPECT_EQ(Grid->InplaceSearchText(), "Ab");
  AdvanceTimeAndProcess(30);
  EXPECT_FALSE(Grid->InplaceSearching());
  Type("c");
  EXPECT_EQ(Grid->InplaceSearchText(), "C") << "afresh, not Abc";
  EXPECT_EQ(CurrentName(), "Carl");
}

}  // namespace
}  // namespace vx::test
