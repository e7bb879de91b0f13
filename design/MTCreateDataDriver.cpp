/*
 * Runs a modal dialog that creates a data driver component beside an in-memory table and connects
 * it to the table and to a data set picked from a list. The driver classes on offer sit in a list
 * that a start-up step creates and a shut-down step frees; the same steps set and clear the
 * replaceable binding function. The dialog copies the list when it is constructed, so a class
 * added later does not reach an open dialog. Creation goes through the designer: the component is
 * placed and named, attached to the table, and last handed to the binding function with the chosen
 * data set.
 */
#include "design/MTCreateDataDriver.h"

#include <memory>

#include "dbfeatures/DBUtilsVx.h"
#include "design/DesignerHost.h"
#include "design/MemTableDesignVxInternal.h"
#include "design/MemTableEditVx.h"
#include "design/VexorReg.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Params.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TfMTCreateDataDriver)

namespace {

// A function-local static exists from its first use, whatever the order in which static objects
// are built. It holds null until the start-up step fills it.
std::unique_ptr<TStringList>& DriversList() {
  static std::unique_ptr<TStringList> List;
  return List;
}

// String list entries carry TObject pointers, so a class reference travels as one. It must only be
// cast back with ObjectClass, never used or freed as an object.
TObject* ClassObject(TClass C) { return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(C)); }
TClass ObjectClass(TObject* O) { return reinterpret_cast<TClass>(O); }

// How far left of its table a new driver stands.
constexpr Integer DriverOffset = 24;

// "dd" and the table's name, numbered from 1 when the owner has it.
String NewDriverName(TCustomMemTableVx* Table) {
  const String Base = "dd" + Table->Name();
  TComponent* Owner = Table->Owner();
  if (!Owner || !Owner->FindComponent(Base)) return Base;
  // With "ddOrders" and "ddOrders1" taken, N = 1 fails and N = 2 gives "ddOrders2". The loop ends
  // because an owner holds finitely many components.
  for (Integer N = 1;; ++N)
    if (!Owner->FindComponent(Base + IntToStr(N))) return Base + IntToStr(N);
}

// The unit's start-up and shut-down, run with the package's
// MemTableDesignVx unit.
struct TMTCreateDataDriverUnit {
  TMTCreateDataDriverUnit() {
    AddVexorUnitSteps("MemTableDesignVx", {[] {
                                              DriversList() = std::make_unique<TStringList>();
                                              DriversList()->AddObject("TDataSetDriverVx",
                                                                       ClassObject(TDataSetDriverVx::StaticClass()));
                                              DriversList()->AddObject("TSQLDataDriverVx",
                                                                       ClassObject(TSQLDataDriverVx::StaticClass()));
                                              AssingDataDriverFuncPtrVx() = &DefaultAssingDataDriverVx;
                                            },
                                            nullptr,
                                            [] {
                                              DriversList().reset();
                                              AssingDataDriverFuncPtrVx() = nullptr;
                                            }});
  }
};

const TMTCreateDataDriverUnit MTCreateDataDriverUnit;

}  // namespace

TStringList* DataDriversListItems() { return DriversList().get(); }

TAssingDataDriverFuncPtrVx& AssingDataDriverFuncPtrVx() {
  static TAssingDataDriverFuncPtrVx Func;
  return Func;
}

// Does nothing when either side is null.
void DefaultAssingDataDriverVx(TDataDriverVx* DataDriver, TDataSet* DataSet) {
  if (!DataDriver || !DataSet) return;
  // This tests the exact class name, so a descendant with another name skips this branch and is
  // bound only if it is an SQL driver.
  if (DataDriver->ClassNameIs("TDataSetDriverVx")) {
    if (auto* D = dynamic_cast<TDataSetDriverVx*>(DataDriver)) D->SetProviderDataSet(DataSet);
    return;
  }
  auto* SQLDriver = dynamic_cast<TCustomSQLDataDriverVx*>(DataDriver);
  if (!SQLDriver) return;
  String Text;
  // A data set without such a property leaves both the driver's text and its parameters untouched.
  if (!IsDataSetHaveSQLLikeProp(DataSet, "SQL", Text)) return;
  SQLDriver->SelectSQL()->SetText(Text);
  if (TParams* Params = DataSet->GetParams()) SQLDriver->SelectCommand()->SetParams(Params);
}

TfMTCreateDataDriver::TfMTCreateDataDriver(TCustomMemTableVx* ADataSet, IDesigner* ADesigner)
    : TForm(nullptr, 0), FDataSet(ADataSet), FDesigner(ADesigner) {
  SetUpDesignDialog(this, "Create new TDataDriver component on the Form", 420, 300);
  UseMessageFontVx(this);
  FPrompt = AddDesignPart<TLabel>(this, "Label1", 8, 8, 404, 16);
  FPrompt->SetCaption("Select DataSet from left list and TDataDriver from right list to create DataDriver:");
  FDataSetList = AddDesignPart<TListBox>(this, "DataSetList", 8, 30, 198, 220);
  FDataSetList->SetHint("List of available dataset's");
  FDataDriversList = AddDesignPart<TListBox>(this, "DataDriversList", 214, 30, 198, 220);
  FDataDriversList->SetHint("List of availbale TDataDrivers");
  // mrNone keeps the button from closing the form by itself; the click handler sets the modal
  // result after the driver work has run.
  FCreateButton = AddDesignButton(this, "bCreate", "Create", 226, 262, mrNone);
  FCreateButton->SetDefault(true);
  FCreateButton->SetEnabled(false);
  FCreateButton->SetOnClick([this](TObject*) {
    CreateDataDriver();
    SetModalResult(mrOk);
  });
  FCancelButton = AddDesignButton(this, "bCancel", "Cancel", 322, 262, mrCancel);
  FCancelButton->SetCancel(true);

  SetCaption(MemTableDialogCaptionVx(FDataSet));
  if (TStringList* Drivers = DataDriversListItems()) FDataDriversList->Items()->Assign(Drivers);
  FDataDriversList->SetItemIndex(-1);
  if (ListDataSetCandidatesVx(this, FDataSetList, FDesigner, FDataSet, FCancelButton)) FCreateButton->SetEnabled(true);
}

TfMTCreateDataDriver::~TfMTCreateDataDriver() = default;

TDataDriverVx* TfMTCreateDataDriver::CreateDataDriver() {
  const Integer SetIndex = FDataSetList->ItemIndex();
  const Integer DriverIndex = FDataDriversList->ItemIndex();
  // An index of -1 means that nothing is selected in that list.
  if (SetIndex < 0 || DriverIndex < 0 || !FDesigner) return nullptr;
  auto* Source = dynamic_cast<TDataSet*>(FDesigner->GetComponent(FDataSetList->Items()->Strings(SetIndex)));
  TClass DriverClass = ObjectClass(FDataDriversList->Items()->Objects(DriverIndex));
  if (!Source || !DriverClass) return nullptr;
  // A table at 100, 60 puts its driver at 76, 60.
  const TPoint At = DesignInfoPosition(FDataSet->DesignInfo());
  auto* Driver = dynamic_cast<TDataDriverVx*>(
      FDesigner->CreateComponent(DriverClass, FDataSet->Owner(), At.X - DriverOffset, At.Y, 0, 0));
  if (!Driver) return nullptr;
  Driver->SetName(NewDriverName(FDataSet));
  Driver->SetDesignInfo(MakeDesignInfo(At.X - DriverOffset, At.Y));
  FDesigner->Modified();
  FDataSet->SetDataDriver(Driver);
  // An empty function is skipped: the driver is then attached to the table but not to the chosen
  // data set.
  if (const TAssingDataDriverFuncPtrVx& Assign = AssingDataDriverFuncPtrVx()) Assign(Driver, Source);
  return Driver;
}

bool EditMTCreateDataDriver(TCustomMemTableVx* Table, IDesigner* Designer) {
  TfMTCreateDataDriver Form(Table, Designer);
  return Form.ShowModal() == mrOk;
}

}  // namespace vx
