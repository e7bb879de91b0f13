#pragma once
// The data grid's leaf array: each column with its leaf node in the
// multi-title tree (TLeafColVx, TLeafColArrVx).

#include <vector>

namespace vx {

class TColumnVx;
class TDBGridMultiTitleNodeVx;

// One entry of the grid's leaf array: a column's leaf node in the
// multi-title tree and the column (collection order).
struct TLeafColVx {
  TDBGridMultiTitleNodeVx* FLeaf = nullptr;
  TColumnVx* FColumn = nullptr;
};
using TLeafColArrVx = std::vector<TLeafColVx>;

}  // namespace vx
