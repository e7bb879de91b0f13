#include "design/DefaultItemsCollectionEditorsVx.h"

#include "design/DesignFormPartsVx.h"
#include "design/VexorReg.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDefaultItemsCollectionEditorVx)
VX_IMPLEMENT_CLASS(TDefaultItemsCollectionProperty)

namespace {

constexpr const char* SDeleteExistingColumns = "Delete existing columns?";

struct TDefaultItemsRegistrar {
  TDefaultItemsRegistrar() {
    RegisterVexorPropertyEditor("TDefaultItemsCollectionProperty",
                                TPropertyEditorClass::Of<TDefaultItemsCollectionProperty>());
  }
} DefaultItemsRegistrar;

}  // namespace

TDefaultItemsCollectionEditorVx::TDefaultItemsCollectionEditorVx(TComponent* AOwner) : TCollectionEditor(AOwner) {
  SetClientHeight(ClientHeight() + 30);
  auto MakeAction = [this](const char* Name, const char* Caption, const char* Hint, std::function<void()> Run) {
    auto* A = new TAction(this);
    A->SetName(Name);
    A->SetCaption(Caption);
    A->SetHint(Hint);
    A->SetOnExecute([Run](TObject*) { Run(); });
    return A;
  };
  FAddAllFieldsCmd = MakeAction("AddAllFieldsCmd", "Add All &Fields", "Add All Fields", [this] { AddAllFields(); });
  FRestoreDefaultsCmd =
      MakeAction("RestoreDefaultsCmd", "&Restore Defaults", "Restore Defaults", [this] { RestoreDefaults(); });
  // The commands' buttons below the inherited ones; Move Up and Move Down
  // are not offered here.
  auto AddCommandButton = [this](const char* Name, TAction* Action, Integer Left) {
    TButton* B = AddDesignButton(this, Name, Action->Caption(), Left, 35);
    B->SetHint(Action->Hint());
    B->SetOnClick([this, Action](TObject*) {
      UpdateActions();
      if (Action->Enabled()) Action->Execute();
    });
    return B;
  };
  FAddAllFieldsButton = AddCommandButton("AddAllFieldsButton", FAddAllFieldsCmd, 5);
  FRestoreDefaultsButton = AddCommandButton("RestoreDefaultsButton", FRestoreDefaultsCmd, 100);
  FPopupMenu = new TPopupMenu(this);
  FPopupMenu->SetName("ItemsPopup");
  for (TAction* A : {static_cast<TAction*>(nullptr), FAddAllFieldsCmd, FRestoreDefaultsCmd}) {
    auto* Item = new TMenuItem(FPopupMenu);
    if (A)
      Item->SetAction(A);
    else
      Item->SetCaption("-");
    FPopupMenu->Items()->Add(Item);
  }
  if (auto* List = dynamic_cast<TControl*>(FindComponent("ItemList"))) {
    List->SetTop(List->Top() + 30);
    List->SetPopupMenu(FPopupMenu);
  }
}

TDefaultItemsCollectionEditorVx::~TDefaultItemsCollectionEditorVx() = default;

void TDefaultItemsCollectionEditorVx::SetCollection(TCollection* ACollection, TComponent* AComponent,
                                                    const String& APropertyName, TColOptions AOptions) {
  TCollectionEditor::SetCollection(ACollection, AComponent, APropertyName, AOptions);
  for (const char* Name : {"MoveUpButton", "MoveDownButton"})
    if (auto* B = dynamic_cast<TControl*>(FindComponent(Name))) B->SetVisible(false);
  UpdateActions();
}

bool TDefaultItemsCollectionEditorVx::CanAdd(Integer) { return true; }

void TDefaultItemsCollectionEditorVx::UpdateListbox() {
  TCollectionEditor::UpdateListbox();
  UpdateActions();
}

bool TDefaultItemsCollectionEditorVx::CanAddDefaultItems() {
  auto* Defaults = Supports<IDefaultItemsCollectionVx>(Collection());
  return Defaults && Defaults->CanAddDefaultItems();
}

void TDefaultItemsCollectionEditorVx::UpdateActions() {
  // Built before the inherited window is bound: nothing to update yet.
  if (!FAddAllFieldsCmd || !FRestoreDefaultsCmd) return;
  FAddAllFieldsCmd->SetEnabled(CanAddDefaultItems());
  auto* List = dynamic_cast<TCustomListBox*>(FindComponent("ItemList"));
  FRestoreDefaultsCmd->SetEnabled(List && List->Count() > 0);
  if (FAddAllFieldsButton) FAddAllFieldsButton->SetEnabled(FAddAllFieldsCmd->Enabled());
  if (FRestoreDefaultsButton) FRestoreDefaultsButton->SetEnabled(FRestoreDefaultsCmd->Enabled());
}

void TDefaultItemsCollectionEditorVx::AddAllFields() {
  if (!CanAddDefaultItems()) return;
  TCollection* Items = Collection();
  if (Items->Count() > 0) {
    switch (MessageDlg(SDeleteExistingColumns, mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0)) {
      case mrYes:
        if (auto* List = dynamic_cast<TCustomListBox*>(FindComponent("ItemList"))) List->ClearSelection();
        // The object inspector must not keep items that are about to go.
        if (Designer()) Designer()->SelectComponent(Component());
        Items->Clear();
        break;
      case mrNo:
        break;
      default:
        UpdateListbox();
        return;
    }
  }
  Supports<IDefaultItemsCollectionVx>(Items)->AddAllItems(false);
  UpdateListbox();
  if (Designer()) Designer()->Modified();
}

TCollectionEditorClass TDefaultItemsCollectionProperty::GetEditorClass() {
  return TCollectionEditorClass::Of<TDefaultItemsCollectionEditorVx>();
}

}  // namespace vx
