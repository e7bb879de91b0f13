#pragma once
// What the pivot grid's interaction and its tool box share behind the unit.

#include "pivot/PivotGridsVx.h"

namespace vx::pivotinternal {

// Changes of a data source's choices made as one: the data source hears of
// them once, at End, and not at all when nothing changed.
class TChoiceBatch {
 public:
  explicit TChoiceBatch(TPivotDataSourceVx* DS) : FDS(DS) {}
  TChoiceBatch(const TChoiceBatch&) = delete;
  TChoiceBatch& operator=(const TChoiceBatch&) = delete;
  // Before each change.
  void Change() {
    if (!FOpen) FDS->PivotDataStructBeginUpdate();
    FOpen = true;
  }
  bool Changed() const { return FOpen; }
  // Tells the data source; also on the way out of a failure.
  void End() {
    if (!FOpen) return;
    FOpen = false;
    FDS->PivotDataStructEndUpdate();
  }

 private:
  TPivotDataSourceVx* FDS;
  bool FOpen = false;
};

}  // namespace vx::pivotinternal
