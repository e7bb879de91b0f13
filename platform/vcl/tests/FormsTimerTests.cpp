// The timer component on the virtual clock.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

class TimerTest : public TFormsTest {
 protected:
  // The timer has no owner, so the caller's unique_ptr decides when it dies. It starts enabled and
  // counts its beats in the fixture.
  std::unique_ptr<TTimer> Make(Cardinal Interval) {
    auto T = std::make_unique<TTimer>(nullptr);
    T->SetInterval(Interval);
    T->SetOnTimer([this](TObject* Sender) {
      ++Fired;
      LastSender = Sender;
    });
    return T;
  }
  Integer Fired = 0;
  TObject* LastSender = nullptr;
};

TEST_F(TimerTest, FiresOncePerIntervalWithItselfAsSender) {
  auto T = Make(100);
  EXPECT_TRUE(T->Enabled());
  AdvanceTimeAndProcess(99);
  EXPECT_EQ(Fired, 0);
  AdvanceTimeAndProcess(1);
  EXPECT_EQ(Fired, 1);
  EXPECT_EQ(LastSender, T.get());
  AdvanceTimeAndProcess(250);
  // The clock now stands at 350, and the beats at 200 and 300 have joined the one at 100.
  EXPECT_EQ(Fired, 3);
}

TEST_F(TimerTest, DefaultsAndWhatKeepsItFromRunning) {
  TTimer Plain(nullptr);
  EXPECT_EQ(Plain.Interval(), 1000u);
  EXPECT_TRUE(Plain.Enabled());
  // Without OnTimer, with Interval 0 or disabled, nothing fires.
  auto T = Make(0);
  AdvanceTimeAndProcess(5000);
  EXPECT_EQ(Fired, 0);
  T->SetInterval(50);
  T->SetEnabled(false);
  AdvanceTimeAndProcess(500);
  EXPECT_EQ(Fired, 0);
  T->SetEnabled(true);
  AdvanceTimeAndProcess(50);
  EXPECT_EQ(Fired, 1);
  T->SetOnTimer(nullptr);
  AdvanceTimeAndProcess(500);
  EXPECT_EQ(Fired, 1);
}

TEST_F(TimerTest, ChangingTheIntervalStartsTheBeatAnew) {
  auto T = Make(100);
  AdvanceTimeAndProcess(60);
  // The 60 ms already waited are lost: the beat comes a full 200 ms after this change, not 140.
  T->SetInterval(200);
  AdvanceTimeAndProcess(199);
  EXPECT_EQ(Fired, 0);
  AdvanceTimeAndProcess(1);
  EXPECT_EQ(Fired, 1);
  // Re-enabling restarts too.
  AdvanceTimeAndProcess(150);
  T->SetEnabled(false);
  T->SetEnabled(true);
  // 150 ms passed before the restart and 150 after it. Counted together they would exceed 200, so
  // no beat yet proves the count began again.
  AdvanceTimeAndProcess(150);
  EXPECT_EQ(Fired, 1);
  AdvanceTimeAndProcess(50);
  EXPECT_EQ(Fired, 2);
}

TEST_F(TimerTest, ATimerFreedWhilePendingNeverFires) {
  auto T = Make(100);
  AdvanceTimeAndProcess(99);
  // Due now: the WM_TIMER would be made up on the next retrieval.
  Headless->AdvanceClock(5);
  // At 104 ms the timer is overdue but no message has been fetched. Destroying it must cancel the
  // beat, so zero messages are processed.
  T.reset();
  EXPECT_EQ(ProcessPendingMessages(), 0);
  AdvanceTimeAndProcess(1000);
  EXPECT_EQ(Fired, 0);
}

TEST_F(TimerTest, ATimerMayFreeItselfFromOnTimer) {
  auto* T = new TTimer(nullptr);
  T->SetInterval(10);
  T->SetOnTimer([&](TObject* Sender) {
    ++Fired;
    // The delete comes last because the running handler is stored in the timer itself. Of the ten
    // beats that fit in 100 ms, one happens.
    delete static_cast<TTimer*>(Sender);
  });
  AdvanceTimeAndProcess(100);
  EXPECT_EQ(Fired, 1);
}

TEST_F(TimerTest, AnOwnerFreesItsTimer) {
  auto Owner = std::make_unique<TComponent>(nullptr);
  auto* T = new TTimer(Owner.get());
  T->SetInterval(10);
  T->SetOnTimer([&](TObject*) { ++Fired; });
  Owner.reset();
  AdvanceTimeAndProcess(100);
  EXPECT_EQ(Fired, 0);
}

TEST_F(TimerTest, ExceptionsOfOnTimerGoToTheApplication) {
  String Seen;
  TObject* SeenSender = nullptr;
  // An exception from a handler must not escape the message loop; it arrives here with the timer
  // as Sender.
  App->SetOnException([&](TObject* Sender, Exception* E) {
    Seen = E->Message();
    SeenSender = Sender;
  });
  TTimer T(nullptr);
  T.SetInterval(10);
  T.SetOnTimer([](TObject*) { throw EConvertError("tick failed"); });
  AdvanceTimeAndProcess(10);
  EXPECT_EQ(Seen, "tick failed");
  EXPECT_EQ(SeenSender, &T);
  // The timer goes on.
  Seen.clear();
  AdvanceTimeAndProcess(10);
  EXPECT_EQ(Seen, "tick failed");
}

TEST_F(TimerTest, PublishedForStreaming) {
  // Form text such as "Interval = 250" can be read because these properties are found by name.
  EXPECT_NE(GetPropInfo(TTimer::StaticClass(), "Interval"), nullptr);
  EXPECT_NE(GetPropInfo(TTimer::StaticClass(), "Enabled"), nullptr);
  EXPECT_NE(GetPropInfo(TTimer::StaticClass(), "OnTimer"), nullptr);
}

}  // namespace
}  // namespace vx::test
