// The data hint in a real window on the X server (Xvfb in the test run):
// the pointer, moved by xdotool, rests over a cell whose text does not fit
// and the application's hint window shows that text at the cell. Without
// the display run (VX_DISPLAY_TESTS) it is skipped.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/backend/tests/DisplayTestSupport.h"
#include "axisgrid/tests/AxisGridHintTestSupport.h"
#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"

namespace vx::test {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class AxisGridDataHintDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
    Form = new TForm(nullptr, 0);
    Form->SetBounds(200, 200, 420, 200);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 40);
    DS->Open();
    DS->Append();
    DS->FieldByName("ID")->SetAsInteger(1);
    DS->FieldByName("NAME")->SetAsString(LongText);
    DS->Post();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Grid = new THintTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 380, 120);
    Grid->SetDataSource(Source);
    Form->Show();
    Pump([] { return false; }, 300);
    Grid->SetColWidths(NameCol, 70);
    Grid->BarOfCol(NameCol)->SetToolTips(true);
  }
  void TearDown() override {
    delete Form;
    Pump([] { return false; }, 100);
  }
  // Moves the real pointer beside the message loop, then waits for Done.
  void MovePointer(const TPoint& P, const std::function<bool()>& Done, Integer Settle) {
    std::atomic<bool> Finished{false};
    std::thread T([&] {
      (void)std::system(("xdotool mousemove " + std::to_string(P.X) + " " + std::to_string(P.Y)).c_str());
      Finished = true;
    });
    Pump([&] { return bool(Finished); }, 10000);
    T.join();
    Pump(Done, Settle);
  }

  static constexpr Integer NameCol = 2;
  static constexpr const char* LongText = "a name much too long for its cell";
  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  THintTestGrid* Grid = nullptr;
};

TEST_F(AxisGridDataHintDisplay, AHintShowsATextThatDoesNotFitItsCell) {
  Application()->SetShowHint(true);
  Application()->SetHintPause(50);
  auto Hint = [] {
    THintWindow* H = Application()->HintWindow();
    return H && H->HandleAllocated() && IsWindowVisible(H->Handle()) ? H : nullptr;
  };
  const TRect Cell = Grid->CellRect(NameCol, 1, true);
  MovePointer(Grid->ClientToScreen(TPoint(Cell.Left + 20, Cell.Top + 6)), [&] { return Hint() != nullptr; }, 3000);
  THintWindow* H = Hint();
  ASSERT_NE(H, nullptr);
  EXPECT_EQ(H->Caption(), LongText);
  TRect R;
  GetWindowRect(H->Handle(), &R);
  EXPECT_EQ(R.TopLeft(), Grid->ClientToScreen(TPoint(Cell.Left, Cell.Top - 1)));

  // A cell whose text fits shows none.
  const TRect IdCell = Grid->CellRect(1, 1, true);
  MovePointer(Grid->ClientToScreen(TPoint(IdCell.Left + 10, IdCell.Top + 6)), [&] { return Hint() == nullptr; },
              1500);
  EXPECT_EQ(Hint(), nullptr);
}

}  // namespace
}  // namespace vx::test
