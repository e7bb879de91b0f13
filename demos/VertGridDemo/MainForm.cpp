// VertGridDemo's form: reading it from its stored form, and its handlers.

#include "demos/VertGridDemo/MainForm.h"

#include "dbgrid/DBGridVx.h"
#include "demos/common/DemoForm.h"
#include "demos/common/DemoFormParts.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ImgList.h"
#include "vertgrid/DBVertGridCompanionsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {
// The module the build fills with demos/VertGridDemo/resources.
TResourceModule* VertGridDemoResourceModule() {
  // Built on the first call and kept for the rest of the program, so each caller gets the same
  // module.
  static TResourceModule Module("VertGridDemo");
  return &Module;
}
}  // namespace vx

namespace vx::vertgriddemo {

HINSTANCE ResourceModule() { return VertGridDemoResourceModule(); }

VX_IMPLEMENT_CLASS_NAMED(TForm1, "TForm1")

}  // namespace vx::vertgriddemo

// Ties the handler names used in the stored form to the methods. The strings have to match the
// stored form, so renaming a method here must leave its string alone.
VX_PUBLISHED(vx::vertgriddemo::TForm1) {
  using C = vx::vertgriddemo::TForm1;
  Method("ToolButton1Click", &C::ToolButton1Click);
  Method("ToolButton2Click", &C::ToolButton2Click);
  Method("ToolButton3Click", &C::ToolButton3Click);
  Method("tbVerGridSortedClick", &C::tbVerGridSortedClick);
  Method("ToolButton5Click", &C::ToolButton5Click);
  Method("ToolButton7Click", &C::ToolButton7Click);
  Method("DBVertGridVx1RowEnter", &C::DBVertGridVx1RowEnter);
}

namespace vx::vertgriddemo {

using demo::StoredComponent;

// The stored form is read in AfterConstruction, when the class is complete.
TForm1::TForm1(TComponent* AOwner) : TForm(AOwner, 0) {}

// The order matters: the classes are registered before the form is read, the components exist
// before they are looked up, and ImageList1 is found before its pictures are loaded.
void TForm1::AfterConstruction() {
  // The reader creates components from class names, so a component class newly used in the stored
  // form has to be added here.
  RegisterClasses({TPanel::StaticClass(), TToolBar::StaticClass(), TToolButton::StaticClass(),
                                   TDBVertGridVx::StaticClass(), TDBGridVx::StaticClass(),
                                   TMemTableVx::StaticClass(), TDataSource::StaticClass(),
                                   TImageList::StaticClass()});
  demo::ReadStoredForm(this, ResourceModule());
  Panel2 = StoredComponent<TPanel>(this, "Panel2");
  ToolBar1 = StoredComponent<TToolBar>(this, "ToolBar1");
  ToolButton1 = StoredComponent<TToolButton>(this, "ToolButton1");
  ToolButton2 = StoredComponent<TToolButton>(this, "ToolButton2");
  ToolButton3 = StoredComponent<TToolButton>(this, "ToolButton3");
  tbVerGridSorted = StoredComponent<TToolButton>(this, "tbVerGridSorted");
  ToolButton5 = StoredComponent<TToolButton>(this, "ToolButton5");
  ToolButton7 = StoredComponent<TToolButton>(this, "ToolButton7");
  DBVertGridVx1 = StoredComponent<TDBVertGridVx>(this, "DBVertGridVx1");
  DBGridVx1 = StoredComponent<TDBGridVx>(this, "DBGridVx1");
  MemTableVx2 = StoredComponent<TMemTableVx>(this, "MemTableVx2");
  DataSource1 = StoredComponent<TDataSource>(this, "DataSource1");
  ImageList1 = StoredComponent<TImageList>(this, "ImageList1");
  demo::LoadStoredImageStrip(ImageList1, ResourceModule(), "TOOLBAR");
  // Comes last, so the inherited work finds the component fields already set.
  TForm::AfterConstruction();
}

// Works from the buttons' state and not from the one clicked, so the same code serves pressing and
// releasing. If several grouping buttons were down, the first in the chain would decide.
void TForm1::RegroupData() {
  TDBVertGridRowCategoriesVx* Categories = DBVertGridVx1->RowCategories();
  TDBVHGridOptions Options = DBVertGridVx1->Options();
  // Options is a local copy and takes effect through SetOptions. Row moving is taken out first, so
  // the branches below start without it and just the grouping by name puts it back.
  Options.Exclude(dgvhRowMove);
  DBVertGridVx1->SetOptions(Options);
  if (ToolButton1->Down()) {
    Categories->SetCategoryGroupingType(cgtFieldRowCategoryNameVx);
    Categories->SetActive(true);
    // Rows may be moved only while they are grouped by their category names.
    Options.Include(dgvhRowMove);
    DBVertGridVx1->SetOptions(Options);
  } else if (ToolButton2->Down()) {
    Categories->SetCategoryGroupingType(cgtEmptyNotEmptyValueVx);
    Categories->SetActive(true);
  } else if (ToolButton3->Down()) {
    Categories->SetCategoryGroupingType(cgtFieldDataTypeVx);
    Categories->SetActive(true);
  } else {
    // No grouping button is down, for instance after the active one was released: the rows are
    // shown without categories.
    Categories->SetActive(false);
  }
  // The sort button is independent of the grouping, so the order is set in every case, also
  // without categories.
  DBVertGridVx1->SetRowsSortOrder(tbVerGridSorted->Down() ? vgsoByFieldRowCaptionAscVx : vgsoByFieldRowIndexVx);
  // Done last, because the move buttons depend on whether categories are active and on the current
  // node, both of which may have changed above.
  UpdateUpDown();
}

void TForm1::UpdateUpDown() {
  TDBVertGridRowCategoriesVx* Categories = DBVertGridVx1->RowCategories();
  // Without active categories there is no node to ask for, which disables both buttons in the same
  // way as a null current node.
  TDBVertGridCategoryTreeNodeVx* Node = Categories->Active() ? Categories->CurNode() : nullptr;
  const bool OnCategory = Node && Node->RowType() == vgctCategoryRowVx;
  ToolButton5->SetEnabled(OnCategory);
  ToolButton7->SetEnabled(OnCategory);
}

// The three grouping buttons and the sort button share RegroupData, which reads all four states
// afresh.
void TForm1::ToolButton1Click(TObject*) { RegroupData(); }
void TForm1::ToolButton2Click(TObject*) { RegroupData(); }
void TForm1::ToolButton3Click(TObject*) { RegroupData(); }
void TForm1::tbVerGridSortedClick(TObject*) { RegroupData(); }

void TForm1::MoveCurrentCategory(Integer Delta) {
  TDBVertGridRowCategoriesVx* Categories = DBVertGridVx1->RowCategories();
  if (!Categories->Active()) return;
  TDBVertGridCategoryTreeNodeVx* Node = Categories->CurNode();
  // Repeats the condition of UpdateUpDown, so a call made while the buttons should be disabled
  // changes nothing.
  if (!Node || Node->RowType() != vgctCategoryRowVx) return;
  TDBVertGridCategoryTreeNodeVx* Parent = Node->NodeParent();
  // A node without a parent counts as having no siblings, so the range check below rejects any
  // move.
  const Integer Siblings = Parent ? Parent->Count() : 0;
  const Integer To = Node->GetIndex() + Delta;
  // No wrapping round: among three siblings, index 2 moved by +1 gives 3 and index 0 moved by -1
  // gives -1, and both return without a change.
  if (To < 0 || To >= Siblings) return;
  Node->SetIndex(To);
  // Keeps the moved category current, so a further click moves the same one on.
  Categories->SetCurNode(Node);
}

// A higher index stands lower in the grid, so +1 is down and -1 is up.
void TForm1::ToolButton5Click(TObject*) { MoveCurrentCategory(+1); }
void TForm1::ToolButton7Click(TObject*) { MoveCurrentCategory(-1); }
void TForm1::DBVertGridVx1RowEnter(TObject*) { UpdateUpDown(); }

}  // namespace vx::vertgriddemo
