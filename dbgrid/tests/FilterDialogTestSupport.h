#pragma once
// The column filter dialog is reached through one process-wide hook. A
// test that puts its own routine there (or the grid's dialog) keeps this
// object while it runs, so that the next test finds the hook as it was and
// never calls a routine that refers to a finished test's locals.

#include "dbgrid/DBUtilsVx.h"

namespace vx::test {

class TFilterDialogHookKeeper {
 public:
  TFilterDialogHookKeeper() : FSaved(StartDBGridVxColumnFilterDialogProc) {}
  ~TFilterDialogHookKeeper() { StartDBGridVxColumnFilterDialogProc = FSaved; }
  TFilterDialogHookKeeper(const TFilterDialogHookKeeper&) = delete;
  TFilterDialogHookKeeper& operator=(const TFilterDialogHookKeeper&) = delete;

 private:
  TStartDBGridVxColumnFilterDialogProcVx FSaved;
};

}  // namespace vx::test
