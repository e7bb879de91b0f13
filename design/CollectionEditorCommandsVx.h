#pragma once
// Commands that the package's collection editors add to the host's
// collection editor: an action with its button above the list and its
// item in the list's popup menu, and the hiding of Move Up and Move Down.

#include <functional>

#include "design/IdeInterfaces.h"

namespace vx {

class TAction;
class TButton;
class TPopupMenu;

struct TCollectionEditorCommandVx {
  TAction* Action = nullptr;
  TButton* Button = nullptr;
};

// The popup of the editor's item list (made on first use, named
// "ItemsPopup").
TPopupMenu* CollectionEditorPopup(TCollectionEditor* Editor);
// An action named Name; with ButtonLeft >= 0 also a button at that place
// in the row of Move Up and Move Down, which editors with commands hide
// (a click runs the action while it is enabled). Before runs ahead of each
// click (to bring the enabled states up to date).
TCollectionEditorCommandVx AddCollectionEditorCommand(TCollectionEditor* Editor, const char* Name,
                                                      const char* Caption, const char* Hint, Integer ImageIndex,
                                                      Integer ButtonLeft, std::function<void()> Run,
                                                      std::function<void()> Before);
// Appends an item for Action (nullptr: a separator) to the popup.
void AddCollectionEditorPopupItem(TCollectionEditor* Editor, TAction* Action);
// Sets the action's enabled state and its button's.
void EnableCollectionEditorCommand(const TCollectionEditorCommandVx& Command, bool Enabled);
void HideCollectionEditorMoves(TCollectionEditor* Editor);
// The number of lines the item list shows.
Integer CollectionEditorListCount(TCollectionEditor* Editor);

}  // namespace vx
