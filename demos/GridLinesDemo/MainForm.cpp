// GridLinesDemo's form: reading it from its stored form, and its handler.

#include "demos/GridLinesDemo/MainForm.h"

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "demos/common/DemoForm.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {
// The module the build fills with the stored form.
TResourceModule* GridLinesDemoResourceModule() {
  static TResourceModule Module("GridLinesDemo");
  return &Module;
}
}  // namespace vx

namespace vx::gridlinesdemo {

HINSTANCE ResourceModule() { return GridLinesDemoResourceModule(); }

VX_IMPLEMENT_CLASS_NAMED(TForm1, "TForm1")

}  // namespace vx::gridlinesdemo

VX_PUBLISHED(vx::gridlinesdemo::TForm1) {
  using C = vx::gridlinesdemo::TForm1;
  Method("DBGridVx1SortMarkingChanged", &C::DBGridVx1SortMarkingChanged);
}

namespace vx::gridlinesdemo {

using demo::StoredComponent;

// The stored form is read in AfterConstruction, when the class is complete.
TForm1::TForm1(TComponent* AOwner) : TForm(AOwner, 0) {}

void TForm1::AfterConstruction() {
  RegisterClasses({TScrollBox::StaticClass(), TDBGridVx::StaticClass(), TMemTableVx::StaticClass(),
                                   TDataSource::StaticClass()});
  demo::ReadStoredForm(this, ResourceModule());
  ScrollBox1 = StoredComponent<TScrollBox>(this, "ScrollBox1");
  for (std::size_t I = 0; I < Grids.size(); ++I)
    Grids[I] = StoredComponent<TDBGridVx>(this, ("DBGridVx" + IntToStr(static_cast<Integer>(I) + 1)).c_str());
  MemTableVx1 = StoredComponent<TMemTableVx>(this, "MemTableVx1");
  DataSource1 = StoredComponent<TDataSource>(this, "DataSource1");
  // The scroll box's bars are not part of its stored form here: the range
  // that takes in the eight grids, followed while the thumb is dragged.
  ScrollBox1->VertScrollBar()->SetRange(1400);
  ScrollBox1->VertScrollBar()->SetTracking(true);
  TForm::AfterConstruction();
}

void TForm1::DBGridVx1SortMarkingChanged(TObject* Sender) {
  auto* Grid = dynamic_cast<TDBGridVx*>(Sender);
  if (!Grid) return;
  Grid->DefaultApplySorting();
  TDBGridColumnsVx* Columns = Grid->Columns();
  for (Integer I = 0; I < Columns->Count(); ++I) {
    TColumnVx* Column = Columns->Columns(I);
    Column->SetColor(Column->Title()->SortMarker() != smNoneVx ? SortMarkedColumnColor : Grid->Color());
  }
}

}  // namespace vx::gridlinesdemo
