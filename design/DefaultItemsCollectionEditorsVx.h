#pragma once
// The collection editor with "Add All Fields" for collections that know
// their default items (IDefaultItemsCollectionVx: field maps of the text
// exporter and importer and of the planner's item source), and the
// collection property editor that opens it.

#include "design/IdeInterfaces.h"

namespace vx {

class TAction;
class TButton;
class TPopupMenu;

class TDefaultItemsCollectionEditorVx : public TCollectionEditor {
  VX_CLASS(TDefaultItemsCollectionEditorVx, TCollectionEditor)
 public:
  explicit TDefaultItemsCollectionEditorVx(TComponent* AOwner);
  ~TDefaultItemsCollectionEditorVx() override;

  void SetCollection(TCollection* ACollection, TComponent* AComponent, const String& APropertyName,
                     TColOptions AOptions) override;
  bool CanAdd(Integer Index) override;
  void UpdateListbox() override;

  // "Add All &Fields": with items already there asks "Delete existing
  // columns?" (Yes empties the collection first, No keeps the items,
  // Cancel does nothing), then adds the default items.
  TAction* AddAllFieldsCmd() const { return FAddAllFieldsCmd; }
  // "&Restore Defaults": enabled while the list shows an item; runs
  // RestoreDefaults.
  TAction* RestoreDefaultsCmd() const { return FRestoreDefaultsCmd; }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }

 protected:
  // What "Add All &Fields" needs and does, and what "&Restore Defaults"
  // does (here: nothing), for editors of other collections.
  virtual bool CanAddDefaultItems();
  virtual void AddAllFields();
  virtual void RestoreDefaults() {}
  // Enables the two commands and their buttons.
  void UpdateActions();

 private:

  TAction* FAddAllFieldsCmd = nullptr;
  TAction* FRestoreDefaultsCmd = nullptr;
  TButton* FAddAllFieldsButton = nullptr;
  TButton* FRestoreDefaultsButton = nullptr;
  TPopupMenu* FPopupMenu = nullptr;
};

// Opens TDefaultItemsCollectionEditorVx for the collection property.
class TDefaultItemsCollectionProperty : public TCollectionProperty {
  VX_CLASS(TDefaultItemsCollectionProperty, TCollectionProperty)
 public:
  using TCollectionProperty::TCollectionProperty;
  TCollectionEditorClass GetEditorClass() override;
};

}  // namespace vx
