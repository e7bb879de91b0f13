/*
 * Adds commands to a collection editor, each as an action with an optional button and, through a
 * separate call, an item in the popup menu of the item list. Components are found by name in the
 * editor, so the names used here must match those of the form. Callers keep the returned action
 * and button to enable or disable them together.
 */
#include "design/CollectionEditorCommandsVx.h"

#include "design/DesignFormPartsVx.h"
#include "platform/rtl/Actions.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

namespace {

// The buttons take the row of the hidden Move Up and Move Down.
constexpr Integer CommandRowTop = 35;

TControl* ItemList(TCollectionEditor* Editor) { return dynamic_cast<TControl*>(Editor->FindComponent("ItemList")); }

}  // namespace

TPopupMenu* CollectionEditorPopup(TCollectionEditor* Editor) {
  // The lookup by name makes repeated calls share one menu, which the editor owns.
  if (auto* P = dynamic_cast<TPopupMenu*>(Editor->FindComponent("ItemsPopup"))) return P;
  auto* Popup = new TPopupMenu(Editor);
  Popup->SetName("ItemsPopup");
  if (TControl* List = ItemList(Editor)) List->SetPopupMenu(Popup);
  return Popup;
}

TCollectionEditorCommandVx AddCollectionEditorCommand(TCollectionEditor* Editor, const char* Name,
                                                      const char* Caption, const char* Hint, Integer ImageIndex,
                                                      Integer ButtonLeft, std::function<void()> Run,
                                                      std::function<void()> Before) {
  CollectionEditorPopup(Editor);
  TCollectionEditorCommandVx C;
  C.Action = new TAction(Editor);
  C.Action->SetName(Name);
  C.Action->SetCaption(Caption);
  C.Action->SetHint(Hint);
  C.Action->SetImageIndex(ImageIndex);
  if (Run) C.Action->SetOnExecute([Run](TObject*) { Run(); });
  // A negative ButtonLeft asks for an action without a button; C.Button is then not set here.
  if (ButtonLeft < 0) return C;
  C.Button = AddDesignButton(Editor, String(Name) + "Button", Caption, ButtonLeft, CommandRowTop);
  C.Button->SetHint(Hint);
  TAction* Action = C.Action;
  C.Button->SetOnClick([Action, Before](TObject*) {
    // Before runs ahead of the test, so it can still change whether the action is enabled.
    if (Before) Before();
    if (Action->Enabled()) Action->Execute();
  });
  return C;
}

void AddCollectionEditorPopupItem(TCollectionEditor* Editor, TAction* Action) {
  TPopupMenu* Popup = CollectionEditorPopup(Editor);
  auto* Item = new TMenuItem(Popup);
  // A null Action adds a separator line.
  if (Action)
    Item->SetAction(Action);
  else
    Item->SetCaption("-");
  Popup->Items()->Add(Item);
}

void EnableCollectionEditorCommand(const TCollectionEditorCommandVx& Command, bool Enabled) {
  if (Command.Action) Command.Action->SetEnabled(Enabled);
  if (Command.Button) Command.Button->SetEnabled(Enabled);
}

void HideCollectionEditorMoves(TCollectionEditor* Editor) {
  for (const char* Name : {"MoveUpButton", "MoveDownButton"})
    if (auto* B = dynamic_cast<TControl*>(Editor->FindComponent(Name))) B->SetVisible(false);
}

Integer CollectionEditorListCount(TCollectionEditor* Editor) {
  auto* List = dynamic_cast<TCustomListBox*>(Editor->FindComponent("ItemList"));
  return List ? List->Count() : 0;
}

}  // namespace vx
