#pragma once
// Reading one data row of a grid as the current record for a scope
// (TDBGridInstantReadVx).

#include "platform/rtl/Types.h"

namespace vx {

class TCustomDBGridVx;

// Reads one data row of a grid as the record the fields show for as long
// as it lives: the grid's InstantReadRecordEnter and, on every path, the
// matching InstantReadRecordLeave. Entered tells whether the row had one.
class TDBGridInstantReadVx {
 public:
  TDBGridInstantReadVx(TCustomDBGridVx* AGrid, Integer DataRow);
  ~TDBGridInstantReadVx();
  TDBGridInstantReadVx(const TDBGridInstantReadVx&) = delete;
  TDBGridInstantReadVx& operator=(const TDBGridInstantReadVx&) = delete;
  bool Entered() const { return FEntered; }

 private:
  TCustomDBGridVx* FGrid;
  bool FEntered;
};

}  // namespace vx
