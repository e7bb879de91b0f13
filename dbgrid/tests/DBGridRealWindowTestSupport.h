#pragma once
// A data grid on a form shown in a real window on the X server (Xvfb in the
// test run), over a reference data set of ID and NAME records "<Prefix> 1",
// "<Prefix> 2", ...; skipped without the display run (VX_DISPLAY_TESTS).

#include <gtest/gtest.h>

#include "dbgrid/DBGridVx.h"
#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx::test {

class DBGridRealWindowFixture : public ::testing::Test {
 protected:
  // Shows the form at FormBounds (left, top, width, height) with the grid
  // at GridBounds inside, unless the test is skipped.
  void ShowGrid(const TRect& FormBounds, const TRect& GridBounds, Integer Records, const String& Prefix) {
    if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
    Form = new TForm(nullptr, 0);
    Form->SetBounds(FormBounds.Left, FormBounds.Top, FormBounds.Right, FormBounds.Bottom);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    for (Integer I = 1; I <= Records; ++I) DS->AddRecordValues({Variant(I), Variant(Prefix + " " + IntToStr(I))});
    DS->Open();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Grid = new TCustomDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(GridBounds.Left, GridBounds.Top, GridBounds.Right, GridBounds.Bottom);
    Grid->SetDataSource(Source);
    Form->Show();
    displaytest::Pump([] { return false; }, 300);
  }

  void TearDown() override {
    ReleaseCapture();
    delete Form;
    Form = nullptr;
    displaytest::Pump([] { return false; }, 100);
  }

  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TCustomDBGridVx* Grid = nullptr;
};

}  // namespace vx::test
