// The process's active keyboard layout: activating one records it and
// answers the one before.

#include <gtest/gtest.h>

#include "platform/win/Input.h"

namespace vx::test {
namespace {

HKL Layout(UINT_PTR Id) { return reinterpret_cast<HKL>(Id); }

TEST(KeyboardLayoutActivation, ActivatingALayoutRecordsItAndAnswersThePreviousOne) {
  const HKL Start = GetKeyboardLayout(0);
  EXPECT_EQ(Start, Layout(0x04090409)) << "US English at start";
  struct TStep {
    HKL Activate;
    HKL Answer;
    HKL ActiveAfter;
  };
  const TStep Steps[] = {
      {Layout(0x04120412), Start, Layout(0x04120412)},
      {Layout(0x04070407), Layout(0x04120412), Layout(0x04070407)},
      {nullptr, nullptr, Layout(0x04070407)},  // no layout: nothing changes
      {Start, Layout(0x04070407), Start},
  };
  for (const TStep& S : Steps) {
    EXPECT_EQ(ActivateKeyboardLayout(S.Activate, KLF_ACTIVATE), S.Answer);
    EXPECT_EQ(GetKeyboardLayout(0), S.ActiveAfter);
  }
}

}  // namespace
}  // namespace vx::test
