// The base design database, the access engine's abstract shape and the base
// data-driver edit interactor.

#include "design/DesignDataBaseVx.h"

#include "design/DBServicesVx.h"
#include "design/SQLDataEditWinVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"

namespace vx {

// Kept by the registries' unit.
void RemoveFromDesignDataBaseList(TDesignDataBaseVx* DataBase);

namespace {

// Marked noreturn so that methods with a result can consist of this call alone, with no return
// statement.
[[noreturn]] void AbstractCall() { throw EAbstractError(SAbstractError); }

}  // namespace

// ---------------------------------------------------------------------------
// TDesignDataBaseVx

TDesignDataBaseVx::TDesignDataBaseVx(bool IsPublicDataBase, TComponent* AConProvider)
    : TComponent(nullptr), FIsPublicDataBase(IsPublicDataBase) {
  // The database lists itself but the list does not own it; it stays there until its destructor
  // runs.
  if (IsPublicDataBase) GetDesignDataBaseList()->Add(this);
  // A constructor reaches no override: a derived class that builds another
  // tree table hands it to SetTreeDataSet in its own constructor.
  FTreeDataSet.reset(TDesignDataBaseVx::CreateTreeDataSet());
  FConProvider = AConProvider;
}

TDesignDataBaseVx::~TDesignDataBaseVx() {
  // ReleaseDesignDataBaseList loops until its list is empty, so it depends on this removal to end.
  // For a private database the call does nothing.
  RemoveFromDesignDataBaseList(this);
  if (FTreeDataSet) FTreeDataSet->Close();
  FTreeDataSet.reset();
}

// The virtual methods from here to BuildQueryPlan are neutral defaults: they do nothing and answer
// false, nil or 0. The exceptions are SupportCustomSQLDataDriver, which raises until a descendant
// overrides it, and the two Can methods, which answer true.
bool TDesignDataBaseVx::BuildObjectTree(TObjectList*) { return false; }

bool TDesignDataBaseVx::BuildUpdates(TCustomSQLDataDriverVx*) { return false; }

TCustomSQLDataDriverVx* TDesignDataBaseVx::CreateDesignCopy(TCustomSQLDataDriverVx*) { return nullptr; }

TDataSet* TDesignDataBaseVx::CreateReader(const String&, const TParamsArr&) { return nullptr; }

bool TDesignDataBaseVx::DesignDataBaseConnetionEqual(TCustomSQLDataDriverVx*) { return false; }

Integer TDesignDataBaseVx::Execute(TCustomSQLCommandVx*, TDataSet*&, bool&) { return 0; }

Integer TDesignDataBaseVx::Execute(const String&, TSQLCommandTypeVx, const Variant&, TDataSet*&) { return 0; }

bool TDesignDataBaseVx::GetFieldList(const String&, TDataSet*) { return false; }

bool TDesignDataBaseVx::SupportCustomSQLDataDriver() { AbstractCall(); }

bool TDesignDataBaseVx::CanBuildTreeDataSet(String&) { return true; }

bool TDesignDataBaseVx::CanFormSpecParamsList(String&) { return true; }

void TDesignDataBaseVx::BuildQueryPlan(TMemTableVx*, TCustomSQLCommandVx*) {}

// Takes ownership of Table and frees the one held before, so Table must be a different object. It
// needs the fields CreateTreeDataSet defines, as the tree code finds them by name.
void TDesignDataBaseVx::SetTreeDataSet(TMemTableVx* Table) {
  if (FTreeDataSet) FTreeDataSet->Close();
  FTreeDataSet.reset(Table);
}

void TDesignDataBaseVx::ResetDesignInfo() {
  // Only the rows go. GetObjectTreeDataSet takes an empty table as its cue to build the tree
  // again, so this is what forces a fresh read.
  if (FTreeDataSet && FTreeDataSet->Active()) FTreeDataSet->EmptyTable();
}

namespace {

// The seven settings a design copy and its driver exchange.
void CopyDriverSettings(TCustomSQLDataDriverVx* From, TCustomSQLDataDriverVx* To) {
  // With either side missing nothing is copied, so a driver is never half filled.
  if (!From || !To) return;
  To->SetSelectCommand(From->SelectCommand());
  To->SetUpdateCommand(From->UpdateCommand());
  To->SetInsertCommand(From->InsertCommand());
  To->SetDeleteCommand(From->DeleteCommand());
  To->SetGetrecCommand(From->GetrecCommand());
  To->SetSpecParams(From->SpecParams());
  To->SetDynaSQLParams(From->DynaSQLParams());
}

}  // namespace

void TDesignDataBaseVx::AssignFromDesignDataDriver(TCustomSQLDataDriverVx* DesignDataDriver,
                                                   TCustomSQLDataDriverVx* RuntimeDataDriver) {
  // Both methods take the design driver first; only the direction differs. This one carries the
  // edited settings back to the runtime driver.
  CopyDriverSettings(DesignDataDriver, RuntimeDataDriver);
}

void TDesignDataBaseVx::AssignToDesignDataDriver(TCustomSQLDataDriverVx* DesignDataDriver,
                                                 TCustomSQLDataDriverVx* RuntimeDataDriver) {
  // The opposite way: the design copy starts from the runtime driver's settings.
  CopyDriverSettings(RuntimeDataDriver, DesignDataDriver);
}

TMemTableVx* TDesignDataBaseVx::CreateTreeDataSet() {
  // Made without an owner: the caller must take it, as the constructor does with FTreeDataSet.
  auto* T = new TMemTableVx(nullptr);
  T->SetName("mtDBTree");
  TFieldDefs* Defs = T->FieldDefs();
  // The table numbers the rows itself; a child row repeats its parent's number in RefParent, which
  // stays null for a root.
  Defs->Add("Id", ftAutoInc);
  Defs->Add("RefParent", ftInteger);
  Defs->Add("Name", ftString, 500);
  Defs->Add("ChieldCount", ftInteger);
  Defs->Add("Description", ftString, 500);
  // No type: the table makes an object-reference field of it.
  Defs->Add("RefData", ftUnknown);
  Defs->Add("ImageIndex", ftInteger);
  // The fields must exist before the tree settings below can refer to them by name, and the tree
  // is switched on last.
  T->CreateDataSet();
  T->TreeList()->SetKeyFieldName("Id");
  T->TreeList()->SetRefParentFieldName("RefParent");
  T->TreeList()->SetDefaultNodeExpanded(false);
  // Children are read only on expansion, so a new row is taken to have some until ExpandTreeRow
  // finds out.
  T->TreeList()->SetDefaultNodeHasChildren(true);
  T->TreeList()->SetActive(true);
  // The handler keeps a pointer to this database, so the table must not outlive it.
  T->SetOnTreeNodeExpanding([this](TObject* Sender, Integer RecNo, bool& AllowExpansion) {
    mtDBTreeExpanding(Sender, RecNo, AllowExpansion);
  });
  return T;
}

namespace {

// The unchecked cast relies on RefData being the object-reference field; a table given to
// SetTreeDataSet must keep to that.
TRefObjectField* RefDataField(TMemTableVx* T) { return static_cast<TRefObjectField*>(T->FieldByName("RefData")); }

// Appends the row of Node under ParentId (Null for a root).
void AppendNodeRow(TMemTableVx* T, TSQLTreeNode* Node, const Variant& ParentId) {
  T->Append();
  // Left unset for a root, which is how the tree tells the top level.
  if (!VarIsNull(ParentId)) T->FieldByName("RefParent")->SetValue(ParentId);
  T->FieldByName("Name")->SetAsString(Node->Name());
  // The true count is written by ExpandTreeRow once the children are loaded.
  T->FieldByName("ChieldCount")->SetAsInteger(0);
  T->FieldByName("Description")->SetAsString(Node->Name());
  RefDataField(T)->SetValue(Node);
  T->FieldByName("ImageIndex")->SetAsInteger(Node->ImageIndex());
  T->Post();
}

}  // namespace

TDataSet* TDesignDataBaseVx::GetObjectTreeDataSet() {
  TMemTableVx* T = FTreeDataSet.get();
  // A filled tree is returned as it stands, without connecting or reading again.
  if (!T->IsEmpty()) return T;
  // LoadNodeChildren leaves this default at whatever its last template needed, so it is set back
  // before root rows are added.
  T->TreeList()->SetDefaultNodeHasChildren(true);
  // Does not own the nodes: the rows keep pointers to them after this list is gone.
  TObjectList List(false);
  try {
    if (!GetConnected()) SetConnected(true);
    BuildObjectTree(&List);
  } catch (Exception&) {
    // Shown once; the tree holds what was built before the error.
    Application()->HandleException(this);
  }
  // Linked controls are held off while rows are added; the guard turns them on again even if a row
  // raises.
  T->DisableControls();
  {
    TScopeGuard Enable([&] { T->EnableControls(); });
    for (Integer I = 0; I < List.Count(); ++I)
      if (auto* Node = dynamic_cast<TSQLTreeNode*>(List.Items(I))) AppendNodeRow(T, Node, Null());
    // Appending leaves the cursor on the last row.
    T->First();
  }
  return T;
}

void TDesignDataBaseVx::mtDBTreeExpanding(TObject*, Integer RecordNumber, bool&) {
  TMemTableVx* T = FTreeDataSet.get();
  if (!T->InstantReadMode()) {
    ExpandTreeRow(RecordNumber);
    return;
  }
  // A grid expanding another row than the current one asks while the
  // table reads that row instantly; the level is loaded through the cursor
  // and the instant reading is given back as it was.
  struct TInstantRead {
    TMemoryRecordVx* Rec;
    Integer Row;
  };
  std::vector<TInstantRead> Reads;
  // Instant reads can be nested, so they are left one by one, innermost first. Each one's record
  // and row are noted before leaving it, as they are out of reach afterwards.
  while (T->InstantReadMode()) {
    TMemRecTreeNodeVx* N = T->TreeNode();
    Reads.push_back({N ? N->Rec() : nullptr, T->InstantReadViewRow()});
    T->InstantReadLeave();
  }
  auto Restore = [&] {
    // Entered again in reverse, outermost first, so the nesting ends up as it was.
    for (auto It = Reads.rbegin(); It != Reads.rend(); ++It) T->InstantReadEnter(It->Rec, It->Row);
  };
  // The guard gives the reads back even when loading the children raises.
  TScopeGuard Again([&] { Restore(); });
  ExpandTreeRow(RecordNumber);
}

void TDesignDataBaseVx::ExpandTreeRow(Integer RecordNumber) {
  TMemTableVx* T = FTreeDataSet.get();
  T->DisableControls();
  TScopeGuard Enable([&] { T->EnableControls(); });
  // Both places are kept as bookmarks because the rows appended below can change record numbers.
  const TBookmark Current = T->GetBookmark();
  T->SetRecNo(RecordNumber);
  const TBookmark Expanded = T->GetBookmark();
  const Variant Id = T->FieldByName("ID")->Value();
  TMemRecTreeNodeVx* TreeNode = T->TreeNode();
  // Loads only for a row that shows an expander but has no child rows yet, so expanding it again
  // adds nothing twice.
  if (T->TreeNodeHasVisibleChildren() && TreeNode && TreeNode->Count() == 0) {
    auto* Node = dynamic_cast<TSQLTreeNode*>(RefDataField(T)->Value());
    const Integer Loaded = Node ? LoadNodeChildren(Node, Id) : 0;
    // Appending moved the cursor to the last child; the count belongs to the expanded row.
    T->GotoBookmark(Expanded);
    // With three children loaded the row keeps its expander and ChieldCount becomes 3; with none
    // the expander disappears.
    T->SetTreeNodeHasVisibleChildren(Loaded > 0);
    T->Edit();
    T->FieldByName("ChieldCount")->SetAsInteger(Loaded);
    T->Post();
  }
  if (T->BookmarkValid(Current)) T->GotoBookmark(Current);
}

Integer TDesignDataBaseVx::LoadNodeChildren(TSQLTreeNode* Node, const Variant& ParentId) {
  // A node already loaded, or without a template for a level below, gives 0 and adds no rows.
  if (!Node || Node->NodesLoaded() || !Node->NodesTemplate()) return 0;
  TSQLTreeNodeTemplate* Template = Node->NodesTemplate();
  std::unique_ptr<TObjectList> Children = Template->NodeManager()->CreateNodes(Node);
  TMemTableVx* T = FTreeDataSet.get();
  // Has to precede the appends, since new rows take this default: children whose own level has
  // nothing below appear without an expander.
  T->TreeList()->SetDefaultNodeHasChildren(Template->HasNodes());
  Integer Appended = 0;
  for (Integer I = 0; Children && I < Children->Count(); ++I)
    if (auto* Child = dynamic_cast<TSQLTreeNode*>(Children->Items(I))) {
      AppendNodeRow(T, Child, ParentId);
      ++Appended;
    }
  // Set only after the rows are in, so an error while creating the nodes leaves the node open to
  // another try. An empty level counts as loaded too.
  Node->SetNodesLoaded(true);
  return Appended;
}

// ---------------------------------------------------------------------------
// TAccessEngineVx

String TAccessEngineVx::AccessEngineName() { AbstractCall(); }

// There is no usable default: each engine has to override this, and the design-data builder calls
// it with a nil service class when none was chosen.
TDesignDataBaseVx* TAccessEngineVx::CreateDesignDataBase(TCustomSQLDataDriverVx*, TCustomDBServiceClass,
                                                         const String&) {
  AbstractCall();
}

// ---------------------------------------------------------------------------
// TDataDriverEditInteractorVx

const TDataDriverEditInteractorVx* TDataDriverEditInteractorVx::Instance() {
  // One shared object whose address stays the same for the whole run; the registry compares that
  // address when the interactor is unregistered.
  static const TDataDriverEditInteractorVx Shared;
  return &Shared;
}

bool TDataDriverEditInteractorVx::CanBuildQueryPlan(TDesignDataBaseVx* DesignDataBase) const {
  // Without a design database the answer is no, so callers need not check for nil first.
  return DesignDataBase && DesignDataBase->CanBuildQueryPlan();
}

bool TDataDriverEditInteractorVx::CanCheckSQLText(TDesignDataBaseVx* DesignDataBase) const {
  return DesignDataBase && DesignDataBase->CanCheckSQLText();
}

void TDataDriverEditInteractorVx::AssignEditDataToCommant(TStrings* SQLText, TMemTableVx* mtParams,
                                                          TCustomSQLCommandVx* Command) const {
  TParams Temporary(nullptr);
  // Copied before the new text goes in, so the grid's rows are applied over the parameters the
  // command had before the change.
  if (TParams* Current = Command->GetParams()) Temporary.Assign(Current);
  Command->GetCommandText()->Assign(SQLText);
  AssignTableParToParams(mtParams, &Temporary);
  Command->SetParams(&Temporary);
}

void TDataDriverEditInteractorVx::AssignCommantToEditData(TCustomSQLCommandVx*, TStrings*, TMemTableVx*) const {}

void TDataDriverEditInteractorVx::RefreshParams(TCustomSQLCommandVx* Command, TSQLDataEditWin*) const {
  // The parameters are rebuilt from the command itself; the window is not used here.
  if (Command) Command->RebuildParams();
}

void TDataDriverEditInteractorVx::DesignDataBaseReassigned(TSQLDataEditWin*) const {}

VX_IMPLEMENT_CLASS(TDesignDataBaseVx)
VX_IMPLEMENT_CLASS(TAccessEngineVx)
VX_IMPLEMENT_CLASS(TDataDriverEditInteractorVx)

}  // namespace vx
