/*
 * Shows the child components of one master component in a window and lets the user add, delete and
 * reorder them. What can be done with a class is decided by a design service registered for it;
 * the window looks the service up each time it needs it. The list is not edited in place: each
 * operation changes the master and then calls Rebuild, which reads the children again and restores
 * the current row. FInSelection guards both Rebuild and the passing of row changes to the
 * designer. Picking the class of a new child goes through one modal dialog that is kept for later
 * use.
 */
#include "design/ComponentChildrenDesignEditorsVx.h"

#include <algorithm>
#include <memory>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/DesignFormPartsVx.h"
#include "design/VexorReg.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCompChildrenDesignServiceVx)
VX_IMPLEMENT_CLASS(TChildrenDesignServiceKey)
VX_IMPLEMENT_CLASS(TCompChildrenEditor)
VX_IMPLEMENT_CLASS(TSelectImpExpClassForm)

namespace {

constexpr const char* SDeleteQuestion = "Do you want to Delete ";

// Null before the first registration and again after shut-down, so the functions that use the
// registry test the pointer first.
std::unique_ptr<std::vector<std::unique_ptr<TChildrenDesignServiceKey>>>& ServiceKeys() {
  static std::unique_ptr<std::vector<std::unique_ptr<TChildrenDesignServiceKey>>> Keys;
  return Keys;
}

std::vector<TCompChildrenEditor*>& OpenEditors() {
  static std::vector<TCompChildrenEditor*> List;
  return List;
}

// Returns a reference, so that callers can set and clear the one shared pointer.
TSelectImpExpClassForm*& ClassForm() {
  static TSelectImpExpClassForm* Form = nullptr;
  return Form;
}

// The unit's shut-down: open editors close, the registry goes.
struct TChildrenEditorsRegistrar {
  TChildrenEditorsRegistrar() {
    AddVexorUnitSteps("ComponentChildrenDesignEditorsVx", {nullptr, nullptr, [] {
                                                             // Iterates over a copy, since each deletion erases
                                                             // the window from OpenEditors. The windows are
                                                             // deleted at once instead of being closed, and the
                                                             // registry goes after them because they look up
                                                             // services in it.
                                                             const std::vector<TCompChildrenEditor*> Open =
                                                                 OpenEditors();
                                                             for (TCompChildrenEditor* E : Open) delete E;
                                                             ServiceKeys().reset();
                                                           }});
  }
} ChildrenEditorsRegistrar;

}  // namespace

// ---------------------------------------------------------------------------
// Services

void TCompChildrenDesignServiceVx::GetChildClasses(TClassList*) const {}

// The base service creates nothing; AddChild takes nullptr to mean that no child was made.
TComponent* TCompChildrenDesignServiceVx::CreateChild(TComponent*, TClass) const { return nullptr; }

String TCompChildrenDesignServiceVx::GetFormCaption(TComponent* MasterComponent) const {
  return MasterComponent->Name() + ".Childer Editor";
}

// A service without an order of its own can leave both moves as they are: the window then rebuilds
// the same list.
void TCompChildrenDesignServiceVx::MoveChildUp(TComponent*, TComponent*) const {}

void TCompChildrenDesignServiceVx::MoveChildDown(TComponent*, TComponent*) const {}

// The registry is made on demand. A second service for the same class is added without replacing
// the first, and the lookup returns the earlier one.
void RegisterCompChildrenDesignService(TClass ComponentClass, TCompChildrenDesignServiceVxClass DesignServiceClass) {
  if (!ServiceKeys()) ServiceKeys() = std::make_unique<std::vector<std::unique_ptr<TChildrenDesignServiceKey>>>();
  ServiceKeys()->push_back(std::make_unique<TChildrenDesignServiceKey>(ComponentClass, DesignServiceClass));
}

void UnregisterCompChildrenDesignService(TCompChildrenDesignServiceVxClass DesignServiceClass) {
  if (!ServiceKeys()) return;
  // Removes every entry of the service, however many component classes it was registered for.
  std::erase_if(*ServiceKeys(), [&](const auto& Key) { return Key->DesignServiceClass() == DesignServiceClass; });
}

// The class must match exactly: a derived component class is not served by its parent's
// registration and needs its own.
TCompChildrenDesignServiceVxClass GetDesignServiceByClass(TClass ComponentClass) {
  if (!ServiceKeys()) return nullptr;
  for (const auto& Key : *ServiceKeys())
    if (Key->ComponentClass() == ComponentClass) return Key->DesignServiceClass();
  return nullptr;
}

// ---------------------------------------------------------------------------
// Opening

const std::vector<TCompChildrenEditor*>& CompChildrenEditors() { return OpenEditors(); }

TCompChildrenEditor* ShowComponentChildrenEditor(IDesigner* Designer, TComponent* Component) {
  for (TCompChildrenEditor* E : OpenEditors())
    if (E->Designer() == Designer && E->MasterComponent() == Component) {
      E->Show();
      E->BringToFront();
      return E;
    }
  auto Editor = std::make_unique<TCompChildrenEditor>(Application());
  // Set before the master component, so the window already knows its designer when the list is
  // first filled.
  Editor->SetDesigner(Designer);
  // An error here frees the window (the unique pointer) and goes on to the
  // caller, the host, which shows its text.
  Editor->SetMasterComponent(Component);
  Editor->Show();
  return Editor.release();
}

// ---------------------------------------------------------------------------
// The window

TCompChildrenEditor::TCompChildrenEditor(TComponent* AOwner) : TDesignWindow(AOwner) {
  OpenEditors().push_back(this);
  // Stands only until SetMasterComponent puts in the service's caption.
  SetCaption("Form2");
  SetWidth(303);
  SetHeight(340);
  SetKeyPreview(true);
  FToolBar = new TToolBar(this);
  FToolBar->SetName("ToolBar");
  FToolBar->SetParent(this);
  FToolBar->SetShowCaptions(true);
  FToolBar->SetAlign(alTop);
  auto AddTool = [this](const char* Name, const char* Caption, std::function<void()> Action) {
    auto* B = new TToolButton(this);
    B->SetName(Name);
    B->SetCaption(Caption);
    B->SetWidth(63);
    B->SetHeight(21);
    B->SetParent(FToolBar);
    // A tool without an action becomes a separator.
    if (Action)
      B->SetOnClick([Action](TObject*) { Action(); });
    else
      B->SetStyle(tbsSeparator);
    return B;
  };
  AddTool("AddButton", "Add", [this] { AddChild(); });
  AddTool("DelButton", "Del", [this] { DeleteChild(); });
  AddTool("Separator", "", nullptr);
  AddTool("MoveUpButton", "Move Up", [this] { MoveUp(); });
  AddTool("MoveDownButton", "Move Down", [this] { MoveDown(); });
  BuildTable();
}

TCompChildrenEditor::~TCompChildrenEditor() { std::erase(OpenEditors(), this); }

// Only the fields are laid out here; the data set itself is created by SetMasterComponent, and
// until then the methods that read rows see an inactive table.
void TCompChildrenEditor::BuildTable() {
  FTable = new TMemTableVx(this);
  FTable->SetName("ChildrenTable");
  auto* Name = new TStringField(FTable);
  Name->SetFieldName("CompName");
  Name->SetSize(255);
  Name->SetDataSet(FTable);
  auto* Ref = new TRefObjectField(FTable);
  Ref->SetFieldName("RefComp");
  Ref->SetDataSet(FTable);
  FSource = new TDataSource(this);
  FSource->SetDataSet(FTable);
  FSource->SetOnDataChange([this](TObject*, TField* Field) {
    if (!Field) CurrentRowChanged();
  });
  FGrid = new TDBGridVx(this);
  FGrid->SetName("Grid");
  FGrid->SetParent(this);
  FGrid->SetAlign(alClient);
  FGrid->SetReadOnly(true);
  // This set replaces the grid's defaults, so options it does not name, such as dgTitles and
  // dgRowSelect, are off.
  FGrid->SetOptions(TDBGridOptions{dgColumnResize, dgColLines, dgTabs, dgConfirmDelete, dgCancelOnExit});
  FGrid->SetAutoFitColWidths(true);
  FGrid->SetDataSource(FSource);
  TColumnVx* Column = FGrid->Columns()->Add();
  Column->SetFieldName("CompName");
  Column->SetWidth(100);
}

// Can be null in two cases: the master is gone, or its service has been unregistered while the
// window was open.
TCompChildrenDesignServiceVxClass TCompChildrenEditor::Service() const {
  return FMasterComponent ? GetDesignServiceByClass(FMasterComponent->ClassType()) : nullptr;
}

void TCompChildrenEditor::SetMasterComponent(TComponent* Value) {
  if (FClosing) return;
  if (!Value) throw EDesignError("The children editor needs a component");
  // Checked before FMasterComponent is assigned: a refused component leaves the window on its
  // former master, and the caption call below can count on a service.
  if (!GetDesignServiceByClass(Value->ClassType()))
    throw EDesignError("Class " + Value->ClassName() + " has no children design service");
  FMasterComponent = Value;
  // The table is created once; binding another master only refills it.
  if (!FTable->Active()) FTable->CreateDataSet();
  Rebuild();
  SetCaption(Service()->GetFormCaption(FMasterComponent));
}

// Returns a pointer from FChilderList or nullptr, so a row that still holds the address of a
// deleted child is never followed.
TComponent* TCompChildrenEditor::CurrentChild() const {
  if (!FTable->Active() || FTable->IsEmpty()) return nullptr;
  const TObject* Row = static_cast<TRefObjectField*>(FTable->FieldByName("RefComp"))->Value();
  // Only the pointer is compared until it is found among the listed ones.
  for (TComponent* C : FChilderList)
    if (static_cast<const TObject*>(C) == Row) return C;
  return nullptr;
}

// Walks the rows until the child turns up; if it is not listed, the cursor ends on the last row.
// FInSelection is not set here, so the designer's selection follows the cursor.
void TCompChildrenEditor::SetCurrentChild(TComponent* Child) {
  if (!FTable->Active() || FTable->IsEmpty()) return;
  FTable->First();
  while (!FTable->Eof() && CurrentChild() != Child) FTable->Next();
}

void TCompChildrenEditor::Rebuild() {
  // A call that arrives during a refill or while this window is selecting in the designer is
  // dropped, which stops the two from calling each other without end.
  if (FInSelection || !FMasterComponent) return;
  FInSelection = true;
  ++FRebuildCount;
  // Has to come before the list is cleared, because CurrentChild recognises only listed children.
  TComponent* Kept = CurrentChild();
  FChilderList.clear();
  // The master itself says which children it has and in what order, so the rows follow its order
  // and are not sorted.
  FMasterComponent->GetChildren(
      [this](TComponent* Child) {
        if (Child != FGoing) FChilderList.push_back(Child);
      },
      FMasterComponent->Owner());
  FTable->DisableControls();
  // The flag is cleared last: enabling the controls reports a data change, and CurrentRowChanged
  // must still ignore it.
  TScopeGuard Done([&] {
    FTable->EnableControls();
    FInSelection = false;
  });
  FTable->EmptyTable();
  for (TComponent* C : FChilderList) {
    FTable->Append();
    FTable->FieldByName("CompName")->SetAsString(C->Name() + ": " + C->ClassName());
    static_cast<TRefObjectField*>(FTable->FieldByName("RefComp"))->SetValue(C);
    FTable->Post();
  }
  FTable->First();
  // Looks for the child that was current. If it has left the list, the loop runs to the end and
  // the next step goes back to the first row.
  if (Kept)
    while (!FTable->Eof() && CurrentChild() != Kept) FTable->Next();
  if (FTable->Eof()) FTable->First();
}

void TCompChildrenEditor::CurrentRowChanged() {
  if (FInSelection || !Designer()) return;
  TComponent* C = CurrentChild();
  if (!C) return;
  // Keeps Rebuild and this method from being entered again while the designer reacts to the
  // selection, and is undone on leaving the scope.
  TScopedFlag Selecting(FInSelection);
  Designer()->SelectComponent(C);
}

TClass TCompChildrenEditor::SelectNewChildClass() {
  return FMasterComponent ? SelectComponentChildVxClass(FMasterComponent->ClassType()) : nullptr;
}

void TCompChildrenEditor::AddChild() {
  TCompChildrenDesignServiceVxClass S = Service();
  if (!S) return;
  TClass ChildClass = SelectNewChildClass();
  // Null when the dialog was cancelled.
  if (!ChildClass) return;
  TComponent* Child = S->CreateChild(FMasterComponent, ChildClass);
  // Must precede SetCurrentChild, which can find the new child only once it is listed.
  Rebuild();
  if (Child) {
    // The new view is part of the form now: the designer must save it.
    if (Designer()) Designer()->Modified();
    SetCurrentChild(Child);
  }
}

void TCompChildrenEditor::DeleteChild() {
  TComponent* Child = CurrentChild();
  if (!Child) return;
  if (MessageDlg(SDeleteQuestion + Child->Name(), mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0) == mrCancel)
    return;
  // Steps to the row above, so that the rebuild has a neighbour to keep: with A, B, C and B
  // deleted, A becomes current. The flag stops this move from selecting A in the designer.
  FInSelection = true;
  FTable->Prior();
  FInSelection = false;
  // Deleted through the designer, which tells every window (this one
  // rebuilds its list then); a child the designer does not own goes
  // directly.
  IDesigner* D = Designer();
  if (D && Child->Owner() == D->GetRoot()) {
    // DeleteSelection works on whatever is selected, so the child has to be made the selection
    // first.
    D->SelectComponent(Child);
    D->DeleteSelection();
    return;
  }
  // Removed from the list before it is freed, so that Rebuild cannot take the dead pointer for the
  // current child.
  std::erase(FChilderList, Child);
  delete Child;
  Rebuild();
}

void TCompChildrenEditor::MoveUp() {
  TComponent* Child = CurrentChild();
  if (!Child) return;
  Service()->MoveChildUp(FMasterComponent, Child);
  // The rows take the master's new order, and the moved child stays current because Rebuild finds
  // it again by its pointer.
  Rebuild();
}

void TCompChildrenEditor::MoveDown() {
  TComponent* Child = CurrentChild();
  if (!Child) return;
  Service()->MoveChildDown(FMasterComponent, Child);
  Rebuild();
}

void TCompChildrenEditor::ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) {
  TDesignWindow::ItemDeleted(ADesigner, AItem);
  if (FClosing || !AItem || !FMasterComponent) return;
  // The master is dropped and FClosing set before Close, so that notices arriving on the way
  // return early and do not touch the dying component.
  if (AItem == FMasterComponent) {
    FMasterComponent = nullptr;
    FClosing = true;
    Close();
    return;
  }
  auto It = std::find(FChilderList.begin(), FChilderList.end(), AItem);
  // Deletions of components that are not children of this master need no refill.
  if (It == FChilderList.end()) return;
  // Told before the child goes: it is still among the master's children,
  // so the list is filled without it.
  FGoing = *It;
  // Resets the mark even if the rebuild raises an error; a mark left behind could keep out a later
  // child at the same address.
  TScopeGuard Gone([&] { FGoing = nullptr; });
  Rebuild();
}

void TCompChildrenEditor::DesignerClosed(IDesigner* ADesigner, bool AGoingDormant) {
  // Cleared ahead of the inherited handling, so that whatever it sets off finds no master to read
  // from. Other designers closing leave the window as it is.
  if (ADesigner && ADesigner == Designer()) {
    FClosing = true;
    FMasterComponent = nullptr;
  }
  TDesignWindow::DesignerClosed(ADesigner, AGoingDormant);
}

void TCompChildrenEditor::DoClose(TCloseAction& Action) {
  TDesignWindow::DoClose(Action);
  FClosing = true;
  // The window is released after closing, and its destructor takes it off the list of open
  // editors.
  Action = caFree;
}

// ---------------------------------------------------------------------------
// The class dialog

TSelectImpExpClassForm::TSelectImpExpClassForm(TComponent* AOwner) : TForm(AOwner, 0) {
  SetCaption("Select Class");
  SetWidth(290);
  SetHeight(328);
  FList = AddDesignPart<TListBox>(this, "ListBox1", 8, 8, 266, 240);
  FList->SetOnClick([this](TObject*) { UpdateOk(); });
  // The arrow keys change the selection too, so the button is brought up to date on key release as
  // well as on a click.
  FList->SetOnKeyUp([this](TObject*, Word&, TShiftState) { UpdateOk(); });
  AddDesignPart<TBevel>(this, "Bevel1", 8, 254, 266, 2);
  FOk = AddDesignButton(this, "OkButton", "Ok", 118, 262, mrOk);
  FOk->SetDefault(true);
  TButton* Cancel = AddDesignButton(this, "CancelButton", "Cancel", 199, 262, mrCancel);
  Cancel->SetCancel(true);
  UpdateOk();
}

// ItemIndex is -1 while nothing is selected, which keeps Ok disabled.
void TSelectImpExpClassForm::UpdateOk() { FOk->SetEnabled(FList->ItemIndex() >= 0); }

// Null until the dialog has been needed for the first time.
TSelectImpExpClassForm* SelectImpExpClassForm() { return ClassForm(); }

TClass SelectComponentChildVxClass(TClass ComponentClass) {
  TCompChildrenDesignServiceVxClass S = GetDesignServiceByClass(ComponentClass);
  if (!S) return nullptr;
  // Made on first use and kept, so later calls find the same form and only fill its list anew.
  if (!ClassForm()) {
    ClassForm() = new TSelectImpExpClassForm(Application());
    // The application may free it at its end: the pointer must not outlive it.
    struct TForget : TComponent {
      using TComponent::TComponent;
      void Notification(TComponent* C, TOperation Op) override {
        TComponent::Notification(C, Op);
        // Clears the shared pointer when the form is destroyed; the next call then creates a new
        // one.
        if (Op == opRemove && C == ClassForm()) ClassForm() = nullptr;
      }
    };
    // Static and without an owner, so that it is there to receive the notice whenever the form
    // goes.
    static TForget Forget(nullptr);
    ClassForm()->FreeNotification(&Forget);
  }
  TSelectImpExpClassForm* Form = ClassForm();
  TClassList Classes;
  S->GetChildClasses(&Classes);
  TStrings* Items = Form->ClassList()->Items();
  // The form still holds the entries of the previous call, possibly for another component class.
  Items->Clear();
  for (Integer I = 0; I < Classes.Count(); ++I)
    Items->AddObject(Classes.Items(I)->ClassName(), reinterpret_cast<TObject*>(const_cast<TMetaClass*>(Classes.Items(I))));
  // Setting the index in code raises no click, so UpdateOk is called by hand. The dialog opens
  // with Ok disabled, and with no child classes it can only be cancelled.
  Form->ClassList()->SetItemIndex(-1);
  Form->UpdateOk();
  if (Form->ShowModal() != mrOk) return nullptr;
  const Integer Index = Form->ClassList()->ItemIndex();
  // Rows were added in the order of Classes, so the row number is the index of the class: the
  // third row, index 2, gives Classes.Items(2).
  return Index >= 0 && Index < Classes.Count() ? Classes.Items(Index) : nullptr;
}

}  // namespace vx
