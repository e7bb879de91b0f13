/*
 * Puts a verb on the pivot data source that opens a collection editor for its pivot fields, and
 * gives that editor a command that fills the collection from the data set. The verb hands the
 * source and its PivotFields to the editor, which then finds the source again through Component().
 * The command is enabled only while the source has a data set with fields, and this is checked
 * again each time the collection is set or the list box refreshed. The component editor is
 * registered by a static object, before any code here is called.
 */
#include "design/PivotGridRegVx.h"

#include "design/VexorReg.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPivotDataSourceVxEditor)
VX_IMPLEMENT_CLASS(TPivotGridPivotFieldsEditor)

namespace {

constexpr const char* SDeleteExistingColumns = "Delete existing columns?";

struct TPivotDesignRegistrar {
  TPivotDesignRegistrar() {
    RegisterVexorComponentEditor("TPivotDataSourceVxEditor", TComponentEditorClass::Of<TPivotDataSourceVxEditor>());
  }
} PivotDesignRegistrar;

// The list box belongs to the inherited window and is looked up by component name. The result is
// null if the name is missing or is not a list box, so callers test it.
TListBox* ItemList(TCollectionEditor* Editor) { return dynamic_cast<TListBox*>(Editor->FindComponent("ItemList")); }

}  // namespace

Integer TPivotDataSourceVxEditor::GetVerbCount() { return 1; }

String TPivotDataSourceVxEditor::GetVerb(Integer Index) { return Index == 0 ? "PivotFields Editor ..." : String(); }

void TPivotDataSourceVxEditor::ExecuteVerb(Integer Index) {
  auto* Source = dynamic_cast<TPivotDataSourceVx*>(Component());
  if (Index != 0 || !Source) return;
  ShowCollectionEditorClass(Designer(), TCollectionEditorClass::Of<TPivotGridPivotFieldsEditor>(), Source,
                            Source->PivotFields(), "PivotFields", AllColOptions);
}

TPivotGridPivotFieldsEditor::TPivotGridPivotFieldsEditor(TComponent* AOwner) : TCollectionEditor(AOwner) {
  SetCaption("PivotGridPivotFieldsEditor");
  FAddAllFields = AddCollectionEditorCommand(this, "AddAllFieldsCmd", "Add All &Fields", "Add All Fields", 4, 5,
                                             [this] { AddAllFields(); }, [this] { UpdateActions(); });
  // No collection is bound yet; SetCollection enables the command through UpdateActions.
  EnableCollectionEditorCommand(FAddAllFields, false);
  AddCollectionEditorPopupItem(this, FAddAllFields.Action);
  FRestoreDefaults = new TMenuItem(CollectionEditorPopup(this));
  FRestoreDefaults->SetCaption("&Restore Defaults");
  FRestoreDefaults->SetHint("Restore Defaults");
  FRestoreDefaults->SetImageIndex(5);
  FRestoreDefaults->SetEnabled(false);
  CollectionEditorPopup(this)->Items()->Add(FRestoreDefaults);
  AddCollectionEditorPopupItem(this, nullptr);
  if (TListBox* List = ItemList(this))
    List->SetOnDragOver([List](TObject*, TObject*, Integer X, Integer Y, TDragState, bool& Accept) {
      // With true as second argument ItemAtPos gives -1 for a point past the last item, so a drag
      // over the empty part of the list is refused.
      Accept = List->ItemAtPos(TPoint(X, Y), true) >= 0;
    });
}

TPivotGridPivotFieldsEditor::~TPivotGridPivotFieldsEditor() = default;

void TPivotGridPivotFieldsEditor::SetCollection(TCollection* ACollection, TComponent* AComponent,
                                                const String& APropertyName, TColOptions AOptions) {
  TCollectionEditor::SetCollection(ACollection, AComponent, APropertyName, AOptions);
  HideCollectionEditorMoves(this);
  UpdateActions();
}

bool TPivotGridPivotFieldsEditor::CanAdd(Integer) { return Collection() != nullptr; }

void TPivotGridPivotFieldsEditor::UpdateListbox() {
  TCollectionEditor::UpdateListbox();
  UpdateActions();
}

bool TPivotGridPivotFieldsEditor::CanAddAllFields() {
  auto* Source = dynamic_cast<TPivotDataSourceVx*>(Component());
  return Source && Source->DataSet() && Source->DataSet()->FieldCount() > 0;
}

void TPivotGridPivotFieldsEditor::UpdateActions() {
  // Built before the inherited window is bound: nothing to update yet.
  if (!FAddAllFields.Action) return;
  EnableCollectionEditorCommand(FAddAllFields, CanAddAllFields());
}

void TPivotGridPivotFieldsEditor::AddAllFields() {
  auto* Source = dynamic_cast<TPivotDataSourceVx*>(Component());
  // CanAddAllFields has made the same cast and found it non-null, so Source can be used without a
  // test of its own.
  if (!CanAddAllFields() || !Source->PivotFields()) return;
  TPivotFieldsVx* Fields = Source->PivotFields();
  const TModalResult Answer =
      Fields->Count() == 0
          ? mrYes
          : MessageDlg(SDeleteExistingColumns, mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0);
  // Cancel ends here, before the selection, the designer or the fields are touched.
  if (Answer != mrYes && Answer != mrNo) return;
  // The list's selection by line, put back over the new fields.
  std::vector<Integer> Selected;
  TListBox* List = ItemList(this);
  if (List)
    for (Integer I = 0; I < List->Count(); ++I)
      if (List->Selected(I)) Selected.push_back(I);
  // The object inspector must not keep fields that are about to go.
  if (Answer == mrYes && Designer()) Designer()->SelectComponent(Source);
  Fields->BeginUpdate();
  {
    // Runs when the block ends, even if filling throws, so BeginUpdate is matched. The list is
    // refilled after EndUpdate and before the selection goes back below.
    TScopeGuard End([&] {
      Fields->EndUpdate();
      UpdateListbox();
    });
    if (Answer == mrYes)
      Fields->RebuildPivotFields();
    else
      Fields->AddAllPivotFields(false);
  }
  if (List)
    for (Integer I : Selected)
      if (I < List->Count()) List->SetSelected(I, true);
  if (Designer()) Designer()->Modified();
}

}  // namespace vx
