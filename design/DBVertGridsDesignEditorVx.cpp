#include "design/DBVertGridsDesignEditorVx.h"

#include "design/VexorReg.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "vertgrid/DBVertGridCompanionsVx.h"
#include "vertgrid/DBVertGridRowsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBVertGridVxEditor)
VX_IMPLEMENT_CLASS(TDBVertGridVxColumnsEditor)
VX_IMPLEMENT_CLASS(TDBVertGridVxRowCategoryProperty)

namespace DBVertGridsDesignEditorVx {
VX_IMPLEMENT_CLASS(TDBGridVxColumnsProperty)
VX_IMPLEMENT_CLASS(TDBGridVxFieldProperty)
}  // namespace DBVertGridsDesignEditorVx

namespace {

constexpr const char* SDeleteExistingColumns = "Delete existing columns?";

struct TVertGridDesignRegistrar {
  TVertGridDesignRegistrar() {
    RegisterVexorComponentEditor("TDBVertGridVxEditor", TComponentEditorClass::Of<TDBVertGridVxEditor>());
    RegisterVexorPropertyEditor(
        "DBVertGridsDesignEditorVx.TDBGridVxColumnsProperty",
        TPropertyEditorClass::Of<DBVertGridsDesignEditorVx::TDBGridVxColumnsProperty>());
    RegisterVexorPropertyEditor("DBVertGridsDesignEditorVx.TDBGridVxFieldProperty",
                                TPropertyEditorClass::Of<DBVertGridsDesignEditorVx::TDBGridVxFieldProperty>());
    RegisterVexorPropertyEditor("TDBVertGridVxRowCategoryProperty",
                                TPropertyEditorClass::Of<TDBVertGridVxRowCategoryProperty>());
  }
} VertGridDesignRegistrar;

TCollectionEditorClass RowsEditorClass() { return TCollectionEditorClass::Of<TDBVertGridVxColumnsEditor>(); }

TDataSet* GridDataSet(TCustomDBVertGridVx* Grid) {
  return Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
}

TCustomDBVertGridVx* RowGrid(TPersistent* Row) {
  auto* R = dynamic_cast<TFieldRowVx*>(Row);
  auto* Rows = R ? dynamic_cast<TDBVertGridRowsVx*>(R->Collection()) : nullptr;
  return Rows ? Rows->GetGrid() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The grid's verb

Integer TDBVertGridVxEditor::GetVerbCount() { return 1; }

String TDBVertGridVxEditor::GetVerb(Integer Index) { return Index == 0 ? "Columns Editor ..." : String(); }

void TDBVertGridVxEditor::ExecuteVerb(Integer Index) {
  auto* Grid = dynamic_cast<TCustomDBVertGridVx*>(Component());
  if (Index != 0 || !Grid) return;
  ShowCollectionEditorClass(Designer(), RowsEditorClass(), Grid, Grid->Rows(), "Rows", AllColOptions);
}

// ---------------------------------------------------------------------------
// The rows editor

TDBVertGridVxColumnsEditor::TDBVertGridVxColumnsEditor(TComponent* AOwner) : TCollectionEditor(AOwner) {
  SetCaption("DBVertGridVxColumnsEditor");
  auto Update = [this] { UpdateActions(); };
  FAddAllFields = AddCollectionEditorCommand(this, "AddAllFieldsCmd", "Add All &Fields", "Add All Fields", 4, 5,
                                             [this] { AddAllFields(); }, Update);
  FRestoreDefaults = AddCollectionEditorCommand(this, "RestoreDefaultsCmd", "&Restore Defaults", "Restore Defaults",
                                                5, 100, [this] { RestoreDefaults(); }, Update);
  AddCollectionEditorPopupItem(this, FAddAllFields.Action);
  AddCollectionEditorPopupItem(this, FRestoreDefaults.Action);
}

TDBVertGridVxColumnsEditor::~TDBVertGridVxColumnsEditor() = default;

void TDBVertGridVxColumnsEditor::SetCollection(TCollection* ACollection, TComponent* AComponent,
                                               const String& APropertyName, TColOptions AOptions) {
  TCollectionEditor::SetCollection(ACollection, AComponent, APropertyName, AOptions);
  HideCollectionEditorMoves(this);
  UpdateActions();
}

TCustomDBVertGridVx* TDBVertGridVxColumnsEditor::Grid() const {
  auto* Rows = dynamic_cast<TDBVertGridRowsVx*>(Collection());
  return Rows ? Rows->GetGrid() : nullptr;
}

bool TDBVertGridVxColumnsEditor::CanAdd(Integer) { return Grid() && Grid()->Rows()->State() == csCustomized; }

void TDBVertGridVxColumnsEditor::UpdateListbox() {
  TCollectionEditor::UpdateListbox();
  UpdateActions();
}

bool TDBVertGridVxColumnsEditor::CanAddAllFields() const {
  TDataSet* DataSet = GridDataSet(Grid());
  return DataSet && DataSet->FieldCount() > 0;
}

void TDBVertGridVxColumnsEditor::UpdateActions() {
  // Built before the inherited window is bound: nothing to update yet.
  if (!FAddAllFields.Action || !FRestoreDefaults.Action) return;
  EnableCollectionEditorCommand(FAddAllFields, CanAddAllFields());
  EnableCollectionEditorCommand(FRestoreDefaults, CollectionEditorListCount(this) > 0);
}

void TDBVertGridVxColumnsEditor::AddAllFields() {
  TCustomDBVertGridVx* G = Grid();
  if (!G || !CanAddAllFields()) return;
  TDBVertGridRowsVx* Rows = G->Rows();
  if (Rows->State() == csDefault) {
    Rows->SetState(csCustomized);
  } else {
    G->BeginLayout();
    try {
      if (Rows->Count() > 0) {
        switch (MessageDlg(SDeleteExistingColumns, mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0)) {
          case mrYes:
            if (auto* List = dynamic_cast<TCustomListBox*>(FindComponent("ItemList"))) List->ClearSelection();
            // The object inspector must not keep rows that are about to go.
            if (Designer()) Designer()->SelectComponent(G);
            Rows->Clear();
            break;
          case mrNo:
            break;
          default:
            G->EndLayout();
            UpdateListbox();
            return;
        }
      }
      Rows->AddAllRows(false);
    } catch (...) {
      G->EndLayout();
      UpdateListbox();
      throw;
    }
    G->EndLayout();
  }
  UpdateListbox();
  if (Designer()) Designer()->Modified();
}

void TDBVertGridVxColumnsEditor::RestoreDefaults() {
  TCustomDBVertGridVx* G = Grid();
  if (!G) return;
  TDBVertGridRowsVx* Rows = G->Rows();
  const Integer Count = std::min(CollectionEditorListCount(this), Rows->Count());
  for (Integer I = 0; I < Count; ++I) Rows->GetFieldRow(I)->RestoreDefaults();
  if (Designer()) Designer()->Modified();
  UpdateListbox();
}

// ---------------------------------------------------------------------------
// Property editors

namespace DBVertGridsDesignEditorVx {

void TDBGridVxColumnsProperty::Edit() {
  auto* Rows = dynamic_cast<TCollection*>(GetObjectValue());
  auto* Owner = dynamic_cast<TComponent*>(GetComponent(0));
  if (!Rows || !Owner) return;
  ShowCollectionEditorClass(Designer(), GetEditorClass(), Owner, Rows, "Rows", GetColOptions());
}

String TDBGridVxColumnsProperty::GetValue() {
  PTypeInfo T = GetPropType();
  return "(" + String(T ? T->Name : "") + ")";
}

TCollectionEditorClass TDBGridVxColumnsProperty::GetEditorClass() { return RowsEditorClass(); }

TPropertyAttributes TDBGridVxFieldProperty::GetAttributes() {
  return TPropertyAttributes{paValueList, paMultiSelect, paSortList};
}

void TDBGridVxFieldProperty::GetValues(const TGetStrProc& Proc) {
  TDataSet* DataSet = GridDataSet(RowGrid(GetComponent(0)));
  if (!DataSet) return;
  TStringList Names;
  DataSet->GetFieldNames(&Names);
  for (Integer I = 0; I < Names.Count(); ++I) Proc(Names.Strings(I));
}

}  // namespace DBVertGridsDesignEditorVx

TPropertyAttributes TDBVertGridVxRowCategoryProperty::GetAttributes() {
  return TPropertyAttributes{paValueList, paMultiSelect, paSortList};
}

void TDBVertGridVxRowCategoryProperty::GetValues(const TGetStrProc& Proc) {
  TCustomDBVertGridVx* Grid = RowGrid(GetComponent(0));
  if (!Grid || !Grid->RowCategories()) return;
  TDBVertGridCategoryPropListVx* Props = Grid->RowCategories()->CategoryProps();
  for (Integer I = 0; I < Props->Count(); ++I) Proc(Props->CategoryProp(I)->Name());
}

}  // namespace vx
