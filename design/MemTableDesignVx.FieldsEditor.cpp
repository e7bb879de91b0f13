// The in-memory table's fields editor: the inherited fields page, the
// record structure page with its working copy, the records page and the
// table commands, and the grid menu both grids use.

#include <algorithm>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "design/MTCreateDataDriver.h"
#include "design/MemTableDesignVx.h"
#include "design/MemTableDesignVxInternal.h"
#include "design/MemTableEditVx.h"
#include "impexp/DBGridVxImpExp.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Clipboard.h"

namespace vx {

VX_IMPLEMENT_CLASS(TMemTableFieldsEditorVx)

// The nine data-field classes the type column offers.
static const char* const DataFieldTypeNames[] = {
    "TMTBlobDataFieldVx",         "TMTBooleanDataFieldVx", "TMTDateTimeDataFieldVx",
    "TMTInterfaceDataFieldVx",    "TMTNumericDataFieldVx", "TMTRefObjectFieldVx",
    "TMTSQLTimeStampDataFieldVx", "TMTStringDataFieldVx",  "TMTVariantDataFieldVx"};

// The controls and components that the page builders create and the handlers use later. The raw
// pointers own nothing here: what is created with the editor as owner is freed by it. The popup
// menus have no owner and are therefore held by unique_ptr.
struct TMemTableFieldsEditorVx::TMTParts {
  TPageControl* Pages = nullptr;
  TTabSheet* FieldsPage = nullptr;
  TTabSheet* StructurePage = nullptr;
  TTabSheet* DataPage = nullptr;
  TTabSheet* CommandsPage = nullptr;
  TSpeedButton* CancelButton = nullptr;
  TSpeedButton* ApplyButton = nullptr;
  TSpeedButton* InsertButton = nullptr;
  TSpeedButton* DeleteButton = nullptr;
  TSpeedButton* PostButton = nullptr;
  TCheckBox* PersistentStructure = nullptr;
  TMemTableVx* Structure = nullptr;  // mtStructure
  TDataSource* StructureSource = nullptr;
  TDBGridVx* StructureGrid = nullptr;
  TDataSource* DataSource = nullptr;
  TDBGridVx* DataGrid = nullptr;
  // Kept in the order of the table in BuildCommandsPage, because UpdateCommands picks entries by
  // position.
  std::vector<TButton*> Commands;
  std::unique_ptr<TPopupMenu> StructureGridMenu;
  std::unique_ptr<TPopupMenu> DataGridMenu;
};

namespace {

// Editors now alive: the constructor adds each one, the destructor takes it out and FindFor
// searches the list.
std::vector<TMemTableFieldsEditorVx*>& OpenEditors() {
  static std::vector<TMemTableFieldsEditorVx*> List;
  return List;
}

// The data-field class registered under Name; the class library's
// class-not-found error for any other name.
TMTDataFieldClassVx DataFieldClassByName(const String& Name) {
  TClass C = FindClass(Name);
  if (!C->InheritsFrom(TMTDataFieldVx::StaticClass())) throw EClassNotFound(Format(SClassNotFound, {Name}));
  return C;
}

// Answers null for a row that has no data field yet. The post handlers use this to tell a newly
// typed row from one already bound to a field of the working copy.
TMTDataFieldVx* RowDataField(TMemTableVx* Structure) {
  auto* Ref = static_cast<TRefObjectField*>(Structure->FieldByName("RefDataField"));
  return dynamic_cast<TMTDataFieldVx*>(Ref->Value());
}

void SetRowDataField(TMemTableVx* Structure, TMTDataFieldVx* Field) {
  static_cast<TRefObjectField*>(Structure->FieldByName("RefDataField"))->SetValue(Field);
}

// The button belongs to the parent's owner, here the editor, while the parent only displays it.
TSpeedButton* AddSpeedButton(TWinControl* Parent, const String& Name, const String& Caption, const String& Hint,
                             Integer Left) {
  auto* B = new TSpeedButton(Parent->Owner());
  B->SetName(Name);
  B->SetParent(Parent);
  B->SetBounds(Left, 2, 60, 24);
  B->SetCaption(Caption);
  B->SetHint(Hint);
  B->SetShowHint(true);
  return B;
}

TDBGridVx* AddGrid(TWinControl* Parent, const String& Name, TDataSource* Source) {
  auto* G = new TDBGridVx(Parent->Owner());
  G->SetName(Name);
  G->SetParent(Parent);
  G->SetAlign(alClient);
  G->SetDataSource(Source);
  G->SetOptions(G->Options() + dgEditing + dgMultiSelect);
  G->SetOptionsVx(G->OptionsVx() + dghShowRecNo + dghColumnResize + dghColumnMove);
  return G;
}

// An appended row counts as well, since appending also puts a data set into dsInsert.
bool IsEditingState(TDataSet* D) { return D->State() == dsEdit || D->State() == dsInsert; }

// The grid's own menu; while the grid edits a cell it is not shown.
std::unique_ptr<TPopupMenu> AttachGridMenu(TDBGridVx* Grid) {
  std::unique_ptr<TPopupMenu> Menu = CreateMemTableGridMenuVx(Grid);
  // The grid only borrows the menu, so the caller has to keep the returned pointer for as long as
  // the grid may pop it up.
  Grid->SetPopupMenu(Menu.get());
  Grid->SetOnContextPopup([Grid](TObject*, TPoint, bool& Handled) {
    if (Grid->EditorMode()) Handled = true;
  });
  return Menu;
}

}  // namespace

// ---------------------------------------------------------------------------
// The grid menu

std::unique_ptr<TPopupMenu> CreateMemTableGridMenuVx(TCustomDBGridVx* Grid) {
  // The menu has no owner; the returned pointer frees it together with its items. The handlers
  // keep the bare Grid pointer, so the grid must still exist whenever an item runs.
  auto Menu = std::make_unique<TPopupMenu>(nullptr);
  struct TEntry {
    const char* Caption;
    const char* ShortCut;
    std::function<void()> Run;
  };
  // The order is fixed: UpdateMemTableGridMenuVx enables the items by their index, 0 for Cut up to
  // 4 for Select All.
  const TEntry Entries[] = {
      {"Cut", "Ctrl+X", [Grid] { DBGridVxImpExp_DoCutAction(Grid, false); }},
      {"Copy", "Ctrl+C", [Grid] { DBGridVxImpExp_DoCopyAction(Grid, false); }},
      {"Paste", "Ctrl+V", [Grid] { DBGridVxImpExp_DoPasteAction(Grid, false); }},
      {"Delete", "Ctrl+Del", [Grid] { DBGridVxImpExp_DoDeleteAction(Grid, false); }},
      {"Select All", "Ctrl+A", [Grid] { Grid->Selection()->SelectAll(); }}};
  for (const TEntry& E : Entries) {
    auto* Item = new TMenuItem(Menu.get());
    Item->SetCaption(E.Caption);
    Item->SetShortCut(TextToShortCut(E.ShortCut));
    // Run is copied into the handler because Entries is gone once this function returns.
    Item->SetOnClick([Run = E.Run](TObject*) { Run(); });
    Menu->Items()->Add(Item);
  }
  // The handler takes the bare pointer, since the unique_ptr itself is moved out to the caller.
  // The menu owns the handler, so the pointer stays valid whenever the handler runs.
  TPopupMenu* Raw = Menu.get();
  Menu->SetOnPopup([Raw, Grid](TObject*) { UpdateMemTableGridMenuVx(Raw, Grid); });
  return Menu;
}

// Runs just before the menu shows, so the items reflect the selection and clipboard of that
// moment. With the whole grid selected and text on the clipboard, the first four items are enabled
// and Select All is not.
void UpdateMemTableGridMenuVx(TPopupMenu* Menu, TCustomDBGridVx* Grid) {
  const TDBGridVxSelectionType Kind = Grid->Selection()->SelectionType();
  const bool Selected = Kind != gstNon;
  TClipboard* C = Clipboard();
  // Either format alone is enough to offer Paste.
  const bool CanPaste = C->HasFormat(static_cast<Word>(CF_ZIVEDOD)) || C->HasFormat(CF_TEXT);
  TMenuItem* Items = Menu->Items();
  Items->Items(0)->SetEnabled(Selected);
  Items->Items(1)->SetEnabled(Selected);
  Items->Items(2)->SetEnabled(CanPaste);
  Items->Items(3)->SetEnabled(Selected);
  Items->Items(4)->SetEnabled(Kind != gstAll);
}

// ---------------------------------------------------------------------------
// Building the window

TMemTableFieldsEditorVx::TMemTableFieldsEditorVx(TComponent* AOwner)
    : TFieldsEditor(AOwner), FMTParts(std::make_unique<TMTParts>()) {
  UseMessageFontVx(this);
  SetClientWidth(560);
  SetClientHeight(420);
  // BuildPages has to come first: it moves the controls that exist at this point onto the first
  // page, and the other builders need the pages it makes.
  BuildPages();
  BuildStructurePage();
  BuildDataPage();
  BuildCommandsPage();
  FMTParts->Pages->SetActivePage(FMTParts->StructurePage);
  // Listens for structure changes in the table's record store, whoever makes them, and rebuilds
  // the list. It watches nothing until SetMemTable gives it a data object.
  FMTNotificator = std::make_unique<TRecordsListNotificatorVx>(nullptr);
  FMTNotificator->SetOnStructChanged([this](TMemTableDataVx*) { UpdateStructureList(); });
  OpenEditors().push_back(this);
}

// The editor leaves the open list first, so FindFor cannot answer one that is being destroyed, and
// the notificator goes next, so no late change calls back. The structure table belongs to the form
// and is freed only in the base destructor, after the parts and the working copy are gone; its
// handlers read both and must be detached here.
TMemTableFieldsEditorVx::~TMemTableFieldsEditorVx() {
  std::erase(OpenEditors(), this);
  FMTNotificator.reset();
  if (FMTParts->Structure) AttachStructureEvents(false);
}

void TMemTableFieldsEditorVx::BuildPages() {
  // The inherited parts go onto "Edit fields".
  std::vector<TControl*> Inherited;
  // The controls are gathered before the page control is added, so it is not among them, and
  // before any is moved, because changing a parent alters the list being walked.
  for (Integer I = 0; I < ControlCount(); ++I) Inherited.push_back(Controls(I));
  TMTParts& P = *FMTParts;
  P.Pages = new TPageControl(this);
  P.Pages->SetName("PageControl");
  P.Pages->SetParent(this);
  P.Pages->SetAlign(alClient);
  auto Page = [&](const char* Name, const char* Caption) {
    auto* S = new TTabSheet(this);
    S->SetName(Name);
    S->SetPageControl(P.Pages);
    S->SetCaption(Caption);
    return S;
  };
  P.FieldsPage = Page("tsFields", "Edit fields");
  P.StructurePage = Page("tsStructure", "Edit data structure");
  P.DataPage = Page("tsData", "Edit data");
  P.CommandsPage = Page("tsDataSet", "Edit dataset");
  for (TControl* C : Inherited) C->SetParent(P.FieldsPage);
}

void TMemTableFieldsEditorVx::BuildStructurePage() {
  TMTParts& P = *FMTParts;
  auto* Top = new TPanel(this);
  Top->SetName("StructureTopPanel");
  // Cleared after naming, because a VCL panel takes its name as its caption.
  Top->SetCaption(String());
  Top->SetParent(P.StructurePage);
  Top->SetAlign(alTop);
  Top->SetHeight(28);
  P.CancelButton = AddSpeedButton(Top, "sbCancel", "Cancel", "Cancel changes of the data structure", 2);
  P.ApplyButton = AddSpeedButton(Top, "sbApply", "Apply", "Apply the data structure to the table", 64);
  P.InsertButton = AddSpeedButton(Top, "sbInsert", "Insert", "Insert a data field", 140);
  P.DeleteButton = AddSpeedButton(Top, "sbDelete", "Delete", "Delete the data field", 202);
  P.PostButton = AddSpeedButton(Top, "sbPost", "Post", "Post the row", 264);
  P.PersistentStructure = new TCheckBox(this);
  P.PersistentStructure->SetName("cbPersistentStructure");
  P.PersistentStructure->SetParent(Top);
  P.PersistentStructure->SetBounds(340, 4, 160, 20);
  P.PersistentStructure->SetCaption("Persistent Structure");

  // One row stands for one data field of the working copy: its name, its class name and, in
  // RefDataField, the field object itself. The rows do not own these objects, so they must be
  // emptied or refreshed whenever the copy is replaced.
  P.Structure = new TMemTableVx(this);
  P.Structure->SetName("mtStructure");
  P.Structure->FieldDefs()->Add("FName", ftString, 255);
  P.Structure->FieldDefs()->Add("FType", ftString, 255);
  P.Structure->FieldDefs()->Add("RefDataField", ftUnknown, 0);
  P.Structure->CreateDataSet();
  P.StructureSource = new TDataSource(this);
  P.StructureSource->SetName("dsStructure");
  P.StructureSource->SetDataSet(P.Structure);
  P.StructureGrid = AddGrid(P.StructurePage, "gridStructure", P.StructureSource);
  // Columns are set up by hand so that RefDataField, which only links a row to its object, does
  // not appear in the grid.
  P.StructureGrid->Columns()->Clear();
  TColumnVx* Name = P.StructureGrid->Columns()->Add();
  Name->SetFieldName("FName");
  Name->Title()->SetCaption("Data field name");
  TColumnVx* Type = P.StructureGrid->Columns()->Add();
  Type->SetFieldName("FType");
  Type->Title()->SetCaption("Data field type");
  Type->SetDropDownRows(17);
  for (const char* N : DataFieldTypeNames) Type->PickList()->Add(N);
  // A committed cell is stored and its row posted at once.
  for (TColumnVx* C : {Name, Type})
    C->SetOnUpdateData([this, C](TObject*, String& Text, Variant&, bool&, bool& Handled) {
      // Posting here runs StructBeforePost and StructAfterPost, so a change reaches the working
      // copy as soon as the cell is committed. Handled tells the grid that the value has already
      // been stored.
      TMemTableVx* S = FMTParts->Structure;
      if (!IsEditingState(S)) S->Edit();
      S->FieldByName(C->FieldName())->SetAsString(Text);
      S->Post();
      Handled = true;
    });

  // Throws away the working copy and reads the table's structure again, which undoes every change
  // made since the last Apply. A row still being edited is cancelled first.
  P.CancelButton->SetOnClick([this](TObject*) {
    if (IsEditingState(FMTParts->Structure)) FMTParts->Structure->Cancel();
    UpdateStructureList();
  });
  P.ApplyButton->SetOnClick([this](TObject*) { ApplyStructure(); });
  P.InsertButton->SetOnClick([this](TObject*) { FMTParts->Structure->Insert(); });
  P.DeleteButton->SetOnClick([this](TObject*) {
    // Deleting from an empty data set raises an error, hence the test.
    if (!FMTParts->Structure->IsEmpty()) FMTParts->Structure->Delete();
  });
  P.PostButton->SetOnClick([this](TObject*) {
    if (IsEditingState(FMTParts->Structure)) FMTParts->Structure->Post();
  });
  P.PersistentStructure->SetOnClick([this](TObject*) {
    // Setting the check box from code also fires its click event. FBinding is on while
    // UpdateCommands does that, so only a click by the user writes the option.
    if (!FBinding) SetPersistentStructure(FMTParts->PersistentStructure->Checked());
  });
  P.StructureGrid->SetOnEnter([this](TObject*) { StructRowChanged(); });
  // Makes the table the designer's selection again, in place of the data field that
  // StructRowChanged selected.
  P.StructureGrid->SetOnExit([this](TObject*) {
    if (MemTable() && Designer()) Designer()->SelectComponent(MemTable());
  });
  P.StructureGridMenu = AttachGridMenu(P.StructureGrid);
}

void TMemTableFieldsEditorVx::BuildDataPage() {
  TMTParts& P = *FMTParts;
  P.DataSource = new TDataSource(this);
  P.DataSource->SetName("dsData");
  P.DataGrid = AddGrid(P.DataPage, "gridData", P.DataSource);
  P.DataGrid->SetDrawGraphicData(true);
  P.DataGrid->SetDrawMemoText(true);
  // Columns get their buttons as data arrives, and the commands are refreshed when the table's
  // state changes, for example on opening or closing.
  P.DataSource->SetOnDataChange([this](TObject*, TField*) { UpdateColumnButtons(); });
  P.DataSource->SetOnStateChange([this](TObject*) { UpdateCommands(); });
  P.DataGridMenu = AttachGridMenu(P.DataGrid);
}

void TMemTableFieldsEditorVx::BuildCommandsPage() {
  TMTParts& P = *FMTParts;
  struct TCommand {
    const char* Name;
    const char* Caption;
    std::function<bool(TCustomMemTableVx*)> Run;  // true: the table changed
  };
  // UpdateCommands relies on Create DataSet being entry 2 and Clear Data entry 3, so a command
  // added before them shifts those positions.
  const TCommand Commands[] = {
      {"bFetchParams", "Fetch Params", [](TCustomMemTableVx* T) { T->FetchParams(); return true; }},
      {"bAssignLocalData", "Assign Local Data...",
       [this](TCustomMemTableVx* T) { return EditMemTable(T, Designer()); }},
      {"bCreateDataSet", "Create DataSet", [](TCustomMemTableVx* T) { T->CreateDataSet(); return true; }},
      {"bClearData", "Clear Data",
       [](TCustomMemTableVx* T) {
         // Dropping the field definitions as well means Create DataSet stays disabled afterwards
         // unless the table still has fields or gets definitions again.
         T->DestroyTable();
         T->FieldDefs()->Clear();
         return true;
       }},
      {"bCreateDataDriver", "Create DataDriver",
       [this](TCustomMemTableVx* T) { return EditMTCreateDataDriver(T, Designer()); }},
      {"bLoadFromFile", "Load from file...", [](TCustomMemTableVx* T) { return LoadMemTableFromFileVx(T); }},
      {"bSaveToFile", "Save to file...",
       [](TCustomMemTableVx* T) {
         SaveMemTableToFileVx(T);
         // Saving does not alter the table, so the designer is not told of a change.
         return false;
       }}};
  // Buttons stand 30 apart: the first at 8, the second at 38, the seventh at 188.
  Integer Top = 8;
  for (const TCommand& C : Commands) {
    TButton* B = AddDesignButton(P.CommandsPage, C.Name, C.Caption, 8, Top, mrNone);
    B->SetWidth(180);
    Top += 30;
    B->SetOnClick([this, Run = C.Run](TObject*) {
      TCustomMemTableVx* T = MemTable();
      if (!T) return;
      // The guard refreshes the buttons when the handler ends, also when the command throws or its
      // dialog is cancelled.
      TScopeGuard Update([this] { UpdateCommands(); });
      if (Run(T) && Designer()) Designer()->Modified();
    });
    P.Commands.push_back(B);
  }
}

// ---------------------------------------------------------------------------
// Binding

TCustomMemTableVx* TMemTableFieldsEditorVx::MemTable() const { return dynamic_cast<TCustomMemTableVx*>(DataSet()); }

// A null Table matches nothing, even though an editor without a table also answers null from
// MemTable.
TMemTableFieldsEditorVx* TMemTableFieldsEditorVx::FindFor(TCustomMemTableVx* Table) {
  for (TMemTableFieldsEditorVx* E : OpenEditors())
    if (Table && E->MemTable() == Table) return E;
  return nullptr;
}

// The inherited data set is set first, because UpdateStructureList finds the table through it.
// Null is allowed: it stops the notifications and leaves an empty list.
void TMemTableFieldsEditorVx::SetMemTable(TCustomMemTableVx* Value) {
  SetDataSet(Value);
  FMTParts->DataSource->SetDataSet(Value);
  FMTNotificator->SetDataObject(Value ? Value->MemTableData() : nullptr);
  UpdateStructureList();
}

// When the edited table itself is deleted, the notificator and the data grid let go of it before
// the inherited handling. Any other item goes straight to the base class.
void TMemTableFieldsEditorVx::ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) {
  if (AItem && AItem == DataSet()) {
    FMTNotificator->SetDataObject(nullptr);
    FMTParts->DataSource->SetDataSet(nullptr);
  }
  TFieldsEditor::ItemDeleted(ADesigner, AItem);
}

// ---------------------------------------------------------------------------
// The structure list

void TMemTableFieldsEditorVx::AttachStructureEvents(bool Attach) {
  // The handlers turn row edits into changes of the working copy. They come off while code fills
  // the table, so that loading a row is not taken for the user adding a field.
  TMemTableVx* S = FMTParts->Structure;
  if (!Attach) {
    S->SetOnNewRecord(nullptr);
    S->SetBeforePost(nullptr);
    S->SetAfterPost(nullptr);
    S->SetBeforeDelete(nullptr);
    FMTParts->StructureSource->SetOnDataChange(nullptr);
    return;
  }
  // A new row starts with a valid type, so typing a name is enough to make it a complete field.
  S->SetOnNewRecord([](TDataSet* D) { D->FieldByName("FType")->SetAsString("TMTStringDataFieldVx"); });
  S->SetBeforePost([this](TDataSet*) { StructBeforePost(); });
  S->SetAfterPost([this](TDataSet*) { StructAfterPost(); });
  S->SetBeforeDelete([this](TDataSet*) { StructBeforeDelete(); });
  FMTParts->StructureSource->SetOnDataChange([this](TObject*, TField* Field) {
    // A null Field means the record as a whole changed, as when the cursor moves to another row;
    // edits of a single field are ignored.
    if (!Field) StructRowChanged();
  });
}

// Rebuilds the rows from a new copy of the table's structure and loses any changes not applied. It
// runs when a table is set, on Cancel, and when the record store reports a change, which includes
// the one Apply causes.
void TMemTableFieldsEditorVx::UpdateStructureList() {
  TMTParts& P = *FMTParts;
  TMemTableVx* S = P.Structure;
  FBinding = true;
  // Runs on every way out, including the return without a table. The flag is cleared before the
  // buttons are updated.
  TScopeGuard Done([this] {
    FBinding = false;
    UpdateCommands();
  });
  AttachStructureEvents(false);
  if (IsEditingState(S)) S->Cancel();
  // The rows go before the copy does, because they refer to field objects that the copy holds.
  S->EmptyTable();
  FChStruct.reset();
  FChStructChanged = false;
  TCustomMemTableVx* T = MemTable();
  if (!T) return;
  // Edits work on this copy alone; the table keeps its structure until ApplyStructure assigns the
  // copy back.
  FChStruct = T->MemTableData()->DataStruct()->GetCopy();
  FChStruct->SetOnStructChanged([this](TObject*) { ChStructChangedNow(); });
  for (Integer I = 0; I < FChStruct->Count(); ++I) {
    TMTDataFieldVx* F = FChStruct->DataFields(I);
    S->Append();
    S->FieldByName("FName")->SetAsString(F->GetFieldName());
    S->FieldByName("FType")->SetAsString(F->ClassName());
    SetRowDataField(S, F);
    S->Post();
  }
  S->First();
  // Reattached only after the rows are loaded and the cursor is on the first one, so neither step
  // calls the handlers. Without a table they stay detached.
  AttachStructureEvents(true);
}

void TMemTableFieldsEditorVx::ChStructChangedNow() {
  // Any change to the copy turns on Apply and Cancel; a rebuild of the list clears the flag again.
  FChStructChanged = true;
  UpdateCommands();
}

// Brings a bound row's changes into the working copy before the row is stored. An exception raised
// here stops the post, so the row stays in edit with the user's text, which is why the checks for
// a new row are made here and not in StructAfterPost.
void TMemTableFieldsEditorVx::StructBeforePost() {
  if (FBinding || !FChStruct) return;
  TMemTableVx* S = FMTParts->Structure;
  const String Name = S->FieldByName("FName")->AsString();
  const String Type = S->FieldByName("FType")->AsString();
  TMTDataFieldVx* F = RowDataField(S);
  if (!F) {
    // An unbound row is bound once both are filled: check them before it posts.
    if (Name.empty() || Type.empty()) return;
    DataFieldClassByName(Type);
    FChStruct->CheckFieldName(Name);
    return;
  }
  const bool NewType = Type != F->ClassName();
  // The class is looked up before the rename, so an unknown type name fails with the field still
  // unchanged.
  TMTDataFieldClassVx NewClass = NewType ? DataFieldClassByName(Type) : nullptr;
  if (Name != F->GetFieldName()) F->SetFieldName(Name);
  // The rename has come first, since the field is looked up here under its new name. Changing
  // "Price" to "Cost" along with its type renames the field, then changes the type of "Cost". The
  // row must take the field this call answers, or it would keep referring to the earlier one.
  if (NewType) SetRowDataField(S, FChStruct->ChangeFieldType(Name, NewClass));
}

// Creates the data field for a row that has just become complete. Bound rows were dealt with
// before the post, so they return early.
void TMemTableFieldsEditorVx::StructAfterPost() {
  if (FBinding || !FChStruct) return;
  TMemTableVx* S = FMTParts->Structure;
  if (RowDataField(S)) return;
  const String Name = S->FieldByName("FName")->AsString();
  const String Type = S->FieldByName("FType")->AsString();
  if (Name.empty() || Type.empty()) return;
  TMTDataFieldVx* F = FChStruct->CreateField(DataFieldClassByName(Type));
  F->SetFieldName(Name);
  // RecNo counts from 1 and the index from 0, so row 2 gives index 1. Unbound rows above can push
  // the number past the last field; with three fields, row 5 is held at index 2.
  F->SetIndex(std::clamp(S->RecNo() - 1, 0, FChStruct->Count() - 1));
  // The row is posted a second time to store its reference. The flag keeps both post handlers from
  // treating that as another edit by the user.
  FBinding = true;
  TScopeGuard Done([this] { FBinding = false; });
  S->Edit();
  SetRowDataField(S, F);
  S->Post();
  StructRowChanged();
}

void TMemTableFieldsEditorVx::StructBeforeDelete() {
  if (FBinding || !FChStruct) return;
  // The field is found by name; a row whose name the copy does not know just disappears from the
  // list.
  if (TMTDataFieldVx* F = FChStruct->FindField(FMTParts->Structure->FieldByName("FName")->AsString())) {
    // Taken out of the copy first and then freed, so the copy never lists a dead field.
    FChStruct->RemoveField(F);
    delete F;
  }
}

// Shows the current row's data field as the selection in the designer. It does nothing while code
// is filling or rebinding rows, or when there is no designer.
void TMemTableFieldsEditorVx::StructRowChanged() {
  if (FBinding || !Designer()) return;
  TMemTableVx* S = FMTParts->Structure;
  const bool Focused = FMTParts->StructureGrid->Focused();
  if (S->FieldByName("FName")->AsString().empty()) {
    // A row without a name has nothing to select. The selection is cleared only if the grid has
    // the focus, so a selection made elsewhere is left alone.
    if (Focused) Designer()->ClearSelection();
    return;
  }
  std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
  // A named row that is not bound yet passes on an empty list.
  if (TMTDataFieldVx* F = RowDataField(S)) List->Add(F);
  SetSelection(List.get());
}

void TMemTableFieldsEditorVx::ApplyStructure() {
  TCustomMemTableVx* T = MemTable();
  if (!T || !FChStruct) return;
  // A row still being edited is posted first, so its values are part of what is applied. If a
  // check rejects it, the exception leaves here before the table is touched.
  if (IsEditingState(FMTParts->Structure)) FMTParts->Structure->Post();
  // The record store's change rebuilds the list, which takes a new copy.
  std::unique_ptr<TMTDataStructVx> Applied = std::move(FChStruct);
  // The copy has been moved out of FChStruct because the assignment can call UpdateStructureList,
  // which resets that member and would otherwise free the source in the middle of the assignment.
  Applied->SetOnStructChanged(nullptr);
  try {
    T->MemTableData()->DataStruct()->Assign(Applied.get());
  } catch (...) {
    // On failure the edited copy goes back into place with its handler, so the user's changes are
    // kept, and the error goes on to the caller.
    FChStruct = std::move(Applied);
    FChStruct->SetOnStructChanged([this](TObject*) { ChStructChangedNow(); });
    throw;
  }
  // A copy already present means the notification has rebuilt the list. If it has not, the list is
  // rebuilt here, because the rows still refer to fields of Applied, which is freed when this
  // function ends.
  if (!FChStruct) UpdateStructureList();
  if (Designer()) Designer()->Modified();
}

void TMemTableFieldsEditorVx::SetPersistentStructure(bool Value) {
  TCustomMemTableVx* T = MemTable();
  if (!T) return;
  TMemTableOptionsVx Options = T->Options();
  if (Value)
    Options.Include(mtoPersistentStructVx);
  else
    Options.Exclude(mtoPersistentStructVx);
  T->SetOptions(Options);
  if (Designer()) Designer()->Modified();
}

// Matches the buttons and the check box to the table and the working copy. The command buttons
// must already exist, since two of them are reached by index.
void TMemTableFieldsEditorVx::UpdateCommands() {
  TMTParts& P = *FMTParts;
  P.CancelButton->SetEnabled(FChStructChanged);
  P.ApplyButton->SetEnabled(FChStructChanged);
  TCustomMemTableVx* T = MemTable();
  // The earlier value is put back rather than false, so a call made during a longer binding does
  // not end it.
  const bool WasBinding = FBinding;
  FBinding = true;
  P.PersistentStructure->SetChecked(T && T->Options().Contains(mtoPersistentStructVx));
  FBinding = WasBinding;
  const bool HasTable = T != nullptr;
  // A table can be created only while it is closed and has fields or field definitions to build
  // from.
  const bool CanCreate = T && !T->Active() && (T->Fields()->Count() > 0 || T->FieldDefs()->Count() > 0);
  for (TButton* B : P.Commands) B->SetEnabled(HasTable);
  P.Commands[2]->SetEnabled(CanCreate);
  P.Commands[3]->SetEnabled(T && T->Active());
}

void TMemTableFieldsEditorVx::UpdateColumnButtons() {
  TDBGridVx* G = FMTParts->DataGrid;
  for (Integer I = 0; I < G->Columns()->Count(); ++I) {
    TAxisBarVx* C = G->Columns()->Items(I);
    TField* F = C->Field();
    // A column without a matching field has no data type to test.
    if (!F) continue;
    const TFieldType T = F->DataType();
    // Memo and graphic columns get an ellipsis button; other columns keep the style they have.
    if (T == ftMemo || T == ftGraphic || T == ftFmtMemo || T == ftWideMemo) C->SetButtonStyle(cbsEllipsis);
  }
}

// ---------------------------------------------------------------------------
// The IDE's Edit menu

TCustomDBGridVx* TMemTableFieldsEditorVx::FocusedGrid() const {
  // Climbs from the focused control through its parents, because during cell editing the focus is
  // on the in-place editor inside the grid and not on the grid itself.
  for (TWinControl* C = ActiveControl(); C; C = C->Parent())
    if (auto* G = dynamic_cast<TCustomDBGridVx*>(C)) return G;
  return nullptr;
}

// Tells the Edit menu what is possible now: the inherited answer on the fields page, otherwise
// that of the focused grid. With no grid focused, the empty state offers nothing.
TEditState TMemTableFieldsEditorVx::GetEditState() {
  if (FMTParts->Pages->ActivePage() == FMTParts->FieldsPage) return TFieldsEditor::GetEditState();
  TCustomDBGridVx* G = FocusedGrid();
  if (!G) return TEditState();
  const bool ClipText = Clipboard()->HasFormat(CF_TEXT);
  if (G->EditorMode() && G->InplaceEditor()) {
    TEditState S{esCanSelectAll};
    // While a cell is being edited, the commands concern its text, so cutting, copying and
    // deleting need some of it selected.
    if (!G->InplaceEditor()->SelText().empty()) S = S + esCanCut + esCanCopy + esCanDelete;
    if (ClipText) S.Include(esCanPaste);
    return S;
  }
  TEditState S{esCanCopy, esCanSelectAll};
  if (ClipText) S.Include(esCanPaste);
  return S;
}

// Chooses its target by the same tests as GetEditState, so a command acts on the page, cell editor
// or grid whose state was reported.
void TMemTableFieldsEditorVx::EditAction(TDesignEditAction Action) {
  if (FMTParts->Pages->ActivePage() == FMTParts->FieldsPage) {
    TFieldsEditor::EditAction(Action);
    return;
  }
  TCustomDBGridVx* G = FocusedGrid();
  if (!G) return;
  if (G->EditorMode() && G->InplaceEditor()) {
    TInplaceEdit* E = G->InplaceEditor();
    switch (Action) {
      case eaCut:
        Clipboard()->SetAsText(E->SelText());
        // Replacing the selected text with an empty string deletes it; Paste uses the same call to
        // put the clipboard text in its place.
        E->SetSelText(String());
        break;
      case eaCopy: Clipboard()->SetAsText(E->SelText()); break;
      case eaPaste: E->SetSelText(Clipboard()->AsText()); break;
      case eaDelete: E->SetSelText(String()); break;
      case eaSelectAll: E->SelectAll(); break;
      default: break;
    }
    return;
  }
  switch (Action) {
    case eaCut: DBGridVxImpExp_DoCutAction(G, false); break;
    case eaCopy: DBGridVxImpExp_DoCopyAction(G, false); break;
    case eaPaste: DBGridVxImpExp_DoPasteAction(G, false); break;
    case eaSelectAll: G->Selection()->SelectAll(); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Opening

TMemTableFieldsEditorVx* CreateFieldsEditorVx(IDesigner* Designer, TCustomMemTableVx* Table,
                                               TDSDesignerClass DesignerClass, bool& Shared) {
  // A table has one editor at a time through this function. An editor already open is returned as
  // it is, and the Designer and DesignerClass passed in are not applied to it.
  if (TMemTableFieldsEditorVx* Open = TMemTableFieldsEditorVx::FindFor(Table)) {
    Shared = true;
    return Open;
  }
  Shared = false;
  // The editor has no owner. Until the release below, the unique_ptr frees it if setting the
  // designer or the table throws; after that it is the caller's.
  auto Editor = std::make_unique<TMemTableFieldsEditorVx>(nullptr);
  // A null class leaves the editor's own default in place.
  if (DesignerClass) Editor->SetDSDesignerClass(DesignerClass);
  Editor->SetDesigner(Designer);
  Editor->SetMemTable(Table);
  return Editor.release();
}

void ShowFieldsEditorVx(IDesigner* Designer, TCustomMemTableVx* Table, TDSDesignerClass DesignerClass) {
  bool Shared = false;
  // Show is not modal, so this returns while the window stays open; a second call for the same
  // table shows that window again.
  CreateFieldsEditorVx(Designer, Table, DesignerClass, Shared)->Show();
}

}  // namespace vx
