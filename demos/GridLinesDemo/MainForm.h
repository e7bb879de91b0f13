#pragma once
// GridLinesDemo's form: eight data grids in one scrolling box over the same
// short, filtered list of countries, each with its own grid-line settings
// (horizontal and vertical data lines, grid boundaries, the style of the
// empty space below the last row, and the vertical lines carried on into
// it). A title click sorts the shared table; the clicked grid then tints
// its sort-marked columns. Everything the form starts with comes from its
// stored form.

#include <array>

#include "platform/rtl/Resources.h"
#include "platform/vcl/Forms.h"

namespace vx {
class TDataSource;
class TDBGridVx;
class TMemTableVx;
}  // namespace vx

namespace vx::gridlinesdemo {

// The module holding the stored form.
HINSTANCE ResourceModule();

// The colour of a sort-marked column (a light blue-grey).
inline constexpr TColor SortMarkedColumnColor = 16513010;

class TForm1 : public TForm {
  VX_CLASS(TForm1, TForm)
 public:
  explicit TForm1(TComponent* AOwner);
  // Reads the stored form and finds its components; a stored form without
  // one of them raises EComponentError.
  void AfterConstruction() override;

  // The OnSortMarkingChanged handler of all eight grids: sorts the table as
  // the sending grid's markers say, then gives each of its columns the
  // sort-marked colour or the grid's own.
  void DBGridVx1SortMarkingChanged(TObject* Sender);

  TScrollBox* ScrollBox1 = nullptr;
  // DBGridVx1 .. DBGridVx8, top to bottom.
  std::array<TDBGridVx*, 8> Grids{};
  TMemTableVx* MemTableVx1 = nullptr;
  TDataSource* DataSource1 = nullptr;
};

}  // namespace vx::gridlinesdemo
