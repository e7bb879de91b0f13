#pragma once
// The children editor: a non-modal design window that lists the child
// components of one component (the planner control's views, which the form
// designer shows no icons for) and lets the user add one of a chosen class,
// delete, reorder and select them. What a child is and how it is made and
// moved is up to the children design service registered for the
// component's exact class.

#include <vector>

#include "design/IdeInterfaces.h"
#include "platform/rtl/Lists.h"

namespace vx {

class TDataSource;
class TDBGridVx;
class TListBox;
class TButton;
class TMemTableVx;
class TToolBar;
class TToolButton;

// What a component's children are to the children editor. Used only
// through its class: each service class is one shared instance (see
// CompChildrenDesignServiceOf), and its operations are the class's methods.
class TCompChildrenDesignServiceVx : public TObject {
  VX_CLASS(TCompChildrenDesignServiceVx, TObject)
 public:
  TCompChildrenDesignServiceVx() = default;
  // Adds the classes a child may be made of (the base: none).
  virtual void GetChildClasses(TClassList* ClassList) const;
  // A new child of ChildClass (the base makes none).
  virtual TComponent* CreateChild(TComponent* MasterComponent, TClass ChildClass) const;
  // The window's caption: the master's name and ".Childer Editor".
  virtual String GetFormCaption(TComponent* MasterComponent) const;
  // Moves a child one place (the base does nothing).
  virtual void MoveChildUp(TComponent* MasterComponent, TComponent* ChildComponent) const;
  virtual void MoveChildDown(TComponent* MasterComponent, TComponent* ChildComponent) const;
};
using TCompChildrenDesignServiceVxClass = const TCompChildrenDesignServiceVx*;

// The one instance of service class T.
template <class T>
TCompChildrenDesignServiceVxClass CompChildrenDesignServiceOf() {
  static const T Instance;
  return &Instance;
}

// One registration: a component class and its service.
class TChildrenDesignServiceKey : public TPersistent {
  VX_CLASS(TChildrenDesignServiceKey, TPersistent)
 public:
  TChildrenDesignServiceKey(TClass AComponentClass, TCompChildrenDesignServiceVxClass ADesignServiceClass)
      : FComponentClass(AComponentClass), FDesignServiceClass(ADesignServiceClass) {}
  TClass ComponentClass() const { return FComponentClass; }
  TCompChildrenDesignServiceVxClass DesignServiceClass() const { return FDesignServiceClass; }

 private:
  TClass FComponentClass;
  TCompChildrenDesignServiceVxClass FDesignServiceClass;
};

// Appends a key; of several keys for one class the first wins.
void RegisterCompChildrenDesignService(TClass ComponentClass, TCompChildrenDesignServiceVxClass DesignServiceClass);
// Removes every key of the service.
void UnregisterCompChildrenDesignService(TCompChildrenDesignServiceVxClass DesignServiceClass);
// The service of the first key for exactly ComponentClass (descendants do
// not match); nullptr when there is none.
TCompChildrenDesignServiceVxClass GetDesignServiceByClass(TClass ComponentClass);

// The children editor window. Closing frees it.
class TCompChildrenEditor : public TDesignWindow {
  VX_CLASS(TCompChildrenEditor, TDesignWindow)
 public:
  explicit TCompChildrenEditor(TComponent* AOwner);
  ~TCompChildrenEditor() override;

  TComponent* MasterComponent() const { return FMasterComponent; }
  // Binds the window: opens the list, fills it and sets the caption.
  // Raises EDesignError "Class %s has no children design service" for a
  // class without a service.
  void SetMasterComponent(TComponent* Value);
  // The children as listed, in the master's order.
  const std::vector<TComponent*>& ChilderList() const { return FChilderList; }
  // The component of the current line (nullptr on an empty list).
  TComponent* CurrentChild() const;
  // Makes Child the current line (and so the designer's selection).
  void SetCurrentChild(TComponent* Child);
  // How often the list was filled.
  Integer RebuildCount() const { return FRebuildCount; }

  // The tool bar's commands.
  void AddChild();
  void DeleteChild();
  void MoveUp();
  void MoveDown();

  // The class the user picks for a new child (the base: the class dialog).
  virtual TClass SelectNewChildClass();

  void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) override;
  void DesignerClosed(IDesigner* ADesigner, bool AGoingDormant) override;

  TDBGridVx* Grid() const { return FGrid; }
  TMemTableVx* Table() const { return FTable; }

 protected:
  void DoClose(TCloseAction& Action) override;

 private:
  void BuildTable();
  void Rebuild();
  void CurrentRowChanged();
  TCompChildrenDesignServiceVxClass Service() const;

  TComponent* FMasterComponent = nullptr;
  std::vector<TComponent*> FChilderList;
  bool FInSelection = false;
  bool FClosing = false;
  // The child being deleted while the list is filled again.
  TComponent* FGoing = nullptr;
  Integer FRebuildCount = 0;
  TToolBar* FToolBar = nullptr;
  TMemTableVx* FTable = nullptr;
  TDataSource* FSource = nullptr;
  TDBGridVx* FGrid = nullptr;
};

// Shows the children editor of Component in Designer: the open one of the
// pair brought forward, else a new one. An error while a new one opens
// frees it and goes on to the caller.
TCompChildrenEditor* ShowComponentChildrenEditor(IDesigner* Designer, TComponent* Component);
// The open children editors, oldest first.
const std::vector<TCompChildrenEditor*>& CompChildrenEditors();

// The class selection dialog.
class TSelectImpExpClassForm : public TForm {
  VX_CLASS(TSelectImpExpClassForm, TForm)
 public:
  explicit TSelectImpExpClassForm(TComponent* AOwner);
  TListBox* ClassList() const { return FList; }
  TButton* OkButton() const { return FOk; }
  // Enables "Ok" while a class is selected.
  void UpdateOk();

 private:
  TListBox* FList = nullptr;
  TButton* FOk = nullptr;
};

// The dialog (made once, owned by the application) filled with the child
// classes of ComponentClass's service: the chosen class on OK, else nullptr.
TClass SelectComponentChildVxClass(TClass ComponentClass);
// The dialog's one instance, nullptr before first use.
TSelectImpExpClassForm* SelectImpExpClassForm();

}  // namespace vx
