#pragma once
// The stored-properties editor of a property storage (TPropStorageVx): a
// window with the tree of the storage's form, its components and their
// properties on the left and the chosen properties on the right, from which
// StoredProps is written back on OK. Property paths, one per line of
// StoredProps:
//   <P>.Caption                        a property of the form
//   Panel1.Edit1.<P>.Text              a property of a component, named down
//                                      its parents as the form streams them
//   <P>.Font.Name                      a sub-property
//   Grid1.<P>.Columns.<ForAllItems>.Width, Grid1.<P>.Columns.<Item0>.Width
// Names are compared without regard to case, the marker "<P>" in any case.
//
// The left tree is built lazily: a node's children are made on its first
// expansion or when a stored path passes through it. Predefined sets of form
// properties ("Form Pos"...) are check marks above the trees; other design
// packages add sets with RegisterPredifinedPropsClass.
//
// Stored lines that name nothing the tree finds (a component made at run
// time, a renamed one) are not lost: the editor says so when it opens and OK
// writes them back after the tree's paths, in their old order.

#include <memory>
#include <vector>

#include "design/IdeInterfaces.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TPropStorageVx;
class TTreeView;
class TTreeNode;
class TCheckBox;
class TSpeedButton;
class TPropStorageEditVxForm;

// The kind of a node of the left tree.
enum TNodeTypeVx {
  nthProperty,  // a property, an item marker or "<ForAllItems>"
  nthControl,   // the form or a component
  nthPropNode   // the "<Properties>" node of the form or a component
};

// What a node of the left tree stands for; owned by the node and freed with it.
class TNodeInfoVx {
 public:
  // 0 not stored, 1 stored, 2 not stored itself but something below is.
  Integer Checked = 0;
  // The component of a component node, the object an object-valued
  // property holds; nullptr otherwise. Not owned.
  TObject* Instance = nullptr;
  TNodeTypeVx NodeType = nthProperty;
  // The placeholder child that makes a node expandable before its
  // children are built.
  bool IsVoidProperty = false;
  // The node's own token: "<Form>", a component name, "<P>", a property name, an item marker.
  String Name;
  // The node's property path; empty for the form node, "<P>" for the form's "<Properties>".
  String Path;
};

// A predefined set of properties offered as one check mark. The editor
// tells every set of each path that enters (PropertyAdded) or leaves
// (PropertyDeleted) the stored tree and takes the answer as the set's mark;
// clicking a mark calls SetCkecked. Each editor window makes one set of
// each registered class and frees them with itself.
class TPredifinedPropsVx : public TObject {
  VX_CLASS(TPredifinedPropsVx, TObject)
 public:
  explicit TPredifinedPropsVx(TPropStorageEditVxForm* EditForm) : FEditForm(EditForm) {}

  // The text of the check mark; empty in the base.
  virtual String Caption();
  // The set's new check state after Path entered or left the stored tree
  // (Component is nullptr); false in the base.
  virtual bool PropertyAdded(TComponent* Component, const String& PropPath);
  virtual bool PropertyDeleted(TComponent* Component, const String& PropPath);
  // Stores (true) or unstores (false) the set's paths when Value differs
  // from the mark, then keeps Value; the base only keeps it.
  virtual void SetCkecked(bool Value);

  bool Ckecked() const { return FCkecked; }
  TPropStorageEditVxForm* EditForm() const { return FEditForm; }

 protected:
  friend class TPropStorageEditVxForm;
  bool FCkecked = false;
  TPropStorageEditVxForm* FEditForm;
};

using TPredifinedPropsClassVx = TEditorClassRef<TPredifinedPropsVx, TPropStorageEditVxForm*>;

// A set of fixed form paths, each with a flag set while it is stored: the
// set is checked when all are.
class TPredifinedPathsPropsVx : public TPredifinedPropsVx {
  VX_CLASS(TPredifinedPathsPropsVx, TPredifinedPropsVx)
 public:
  using TPredifinedPropsVx::TPredifinedPropsVx;
  bool PropertyAdded(TComponent* Component, const String& PropPath) override;
  bool PropertyDeleted(TComponent* Component, const String& PropPath) override;
  void SetCkecked(bool Value) override;

 protected:
  struct TPathFlag {
    const char* Path;
    bool* Added;
  };
  // The set's paths in order, with their flags.
  virtual std::vector<TPathFlag> PathFlags() = 0;

 private:
  bool Track(const String& PropPath, bool Added);
};

// "<P>.ActiveControl".
class TPredifinedActiveControlVx : public TPredifinedPathsPropsVx {
  VX_CLASS(TPredifinedActiveControlVx, TPredifinedPathsPropsVx)
 public:
  using TPredifinedPathsPropsVx::TPredifinedPathsPropsVx;
  String Caption() override { return "Form ActiveControl"; }

 protected:
  std::vector<TPathFlag> PathFlags() override { return {{"<P>.ActiveControl", &FActiveControlAdded}}; }

 private:
  bool FActiveControlAdded = false;
};

// "<P>.Top", "<P>.Left".
class TPredifinedPosPropertiesVx : public TPredifinedPathsPropsVx {
  VX_CLASS(TPredifinedPosPropertiesVx, TPredifinedPathsPropsVx)
 public:
  using TPredifinedPathsPropsVx::TPredifinedPathsPropsVx;
  String Caption() override { return "Form Pos"; }

 protected:
  std::vector<TPathFlag> PathFlags() override { return {{"<P>.Top", &FTopAdded}, {"<P>.Left", &FLeftAdded}}; }

 private:
  bool FTopAdded = false;
  bool FLeftAdded = false;
};

// "<P>.Height", "<P>.Width", "<P>.PixelsPerInch".
class TPredifinedSizePropertiesVx : public TPredifinedPathsPropsVx {
  VX_CLASS(TPredifinedSizePropertiesVx, TPredifinedPathsPropsVx)
 public:
  using TPredifinedPathsPropsVx::TPredifinedPathsPropsVx;
  String Caption() override { return "Form Size"; }

 protected:
  std::vector<TPathFlag> PathFlags() override {
    return {{"<P>.Height", &FHeightAdded}, {"<P>.Width", &FWidthAdded}, {"<P>.PixelsPerInch", &FPixelsPerInchAdded}};
  }

 private:
  bool FHeightAdded = false;
  bool FWidthAdded = false;
  bool FPixelsPerInchAdded = false;
};

// "<P>.WindowState".
class TPredifinedStatePropertiesVx : public TPredifinedPathsPropsVx {
  VX_CLASS(TPredifinedStatePropertiesVx, TPredifinedPathsPropsVx)
 public:
  using TPredifinedPathsPropsVx::TPredifinedPathsPropsVx;
  String Caption() override { return "Form State"; }

 protected:
  std::vector<TPathFlag> PathFlags() override { return {{"<P>.WindowState", &FStateAdded}}; }

 private:
  bool FStateAdded = false;
};

// Appends a set class to the list every editor window makes sets of (the
// four sets above come first). Raises Exception
// "RegisterPredifinedPropsClass: AClass is nil" for an empty reference.
void RegisterPredifinedPropsClass(TPredifinedPropsClassVx AClass);
template <class T>
void RegisterPredifinedPropsClass() {
  RegisterPredifinedPropsClass(TPredifinedPropsClassVx::Of<T>());
}
// Takes a class off the list again (a package that goes).
void UnregisterPredifinedPropsClass(TPredifinedPropsClassVx AClass);
// The registered set classes, in order.
const std::vector<TPredifinedPropsClassVx>& PredifinedPropsClasses();

// The editor window ("Editing properties list"). Its parts are named for
// tests: PropertiesTree, StoredTree, the check marks Predefined0..,
// AddButton, RemoveButton, RemoveAllButton, SyncButton, OKButton, CancelButton.
class TPropStorageEditVxForm : public TForm {
  VX_CLASS(TPropStorageEditVxForm, TForm)
 public:
  explicit TPropStorageEditVxForm(TComponent* AOwner);
  ~TPropStorageEditVxForm() override;

  TPropStorageVx* PropStorage() const { return FPropStorage; }
  void SetPropStorage(TPropStorageVx* Value) { FPropStorage = Value; }
  TTreeNode* RootNode() const { return FRootNode; }
  TTreeView* PropertiesTree() const { return FPropertiesTree; }
  TTreeView* StoredTree() const { return FStoredTree; }
  const std::vector<std::unique_ptr<TPredifinedPropsVx>>& PredifinedProps() const { return FPredifinedProps; }
  // The node data of a left-tree node (nullptr for none).
  static TNodeInfoVx* NodeInfo(TTreeNode* Node);
  // The left node a right-tree node mirrors.
  static TTreeNode* MirroredNode(TTreeNode* StoredNode);

  // Opening: the left tree with its form node, the predefined sets' marks,
  // and every line of StoredProps marked stored. Raises "Can not expand
  // path - "<rest>"" for a line that continues below a node without children.
  void BuildPropertyList();
  void BuildPredifinedProps();
  void BuildStoringPropertyList();
  // The lines of StoredProps the tree found nothing for, in their order.
  const std::vector<String>& KeptProps() const { return FKeptProps; }
  // Rewrites StoredProps: the paths of the stored tree's leaves, top to
  // bottom, then the kept lines.
  void GetStoringPorps();

  // Finds the node of Path, building what it passes through, and stores it
  // when it is a property node. Answers the node found, nullptr when a name
  // was not found.
  TTreeNode* MainAddPropertyNode(const String& Path);
  // Unstores the left node of the first stored node whose path is Path
  // (letter case ignored); false when none is stored.
  bool RemovePropertyPath(const String& Path);
  // Storing and unstoring a property node of the left tree, with their cascades.
  void CheckPropertyNode(TTreeNode* Node);
  void UncheckPropertyNode(TTreeNode* Node);
  // Builds a node's children if it still holds the placeholder.
  void BuildNodeChildren(TTreeNode* Node);

  // The user's actions (the speed buttons, the icons and the check marks).
  void AddPropertyClick();
  void RemovePropertyClick();
  void RemoveAllPropertiesClick();
  void SynchronizeTreesClick();
  void PredifinedPropsClick();
  // The square of a left node's picture, in the tree's client coordinates:
  // the leading square of its caption's row (the tree view draws no
  // pictures of its own).
  TRect IconRect(TTreeNode* Node);
  void UpdateButtons();

  // Layout values measured at creation.
  Integer LeftBorderWidth() const { return FLeftBorderWidth; }
  Integer RightBorderWidth() const { return FRightBorderWidth; }
  Integer ButtonSize() const { return FButtonSize; }
  Integer VBottomMargin() const { return FVBottomMargin; }
  UInt64 StartBuildTicks() const { return FStartBuildTicks; }

  struct TParts;
  TParts* Parts() const { return FParts.get(); }

 protected:
  void Resize() override;

 private:
  friend bool EditPropStorage(TPropStorageVx* PropStorage);
  TTreeNode* AddNode(TTreeNode* Parent, const String& Caption, std::unique_ptr<TNodeInfoVx> Info, Integer Picture);
  void AddPlaceholder(TTreeNode* Node);
  void AddProperties(TTreeNode* Parent, TObject* Obj, String BasePath, bool AsComponent);
  TTreeNode* AddPropertyNode(TTreeNode* Parent, const String& Name, const String& Path);
  void AddChildComponents(TTreeNode* Parent, TComponent* Comp, String BasePath);
  void CheckHourGlass();
  TTreeNode* FindMirror(TTreeNode* LeftNode);
  TTreeNode* AddMirrors(TTreeNode* LeftNode);
  void DeleteMirror(TTreeNode* Mirror);
  void ClearStoredBelow(TTreeNode* LeftNode);
  bool HasStoredDescendants(TTreeNode* LeftNode);
  void SetState(TTreeNode* Node, Integer State);
  void Announce(TTreeNode* LeftNode, bool Added);
  void UnstoreStored(TTreeNode* StoredNode);
  void SetMarks();
  void TreeExpanding(TTreeNode* Node, bool& Allow);
  void TreeExpanded(TTreeNode* Node);
  void TreeMouseDown(TMouseButton Button, Integer X, Integer Y);
  void TreeMouseMove(Integer X, Integer Y);
  void TreeMouseUp(TMouseButton Button, Integer X, Integer Y);

  TPropStorageVx* FPropStorage = nullptr;
  TTreeNode* FRootNode = nullptr;
  TTreeNode* FOnIconDownNode = nullptr;
  UInt64 FStartBuildTicks = 0;
  TCursor FSavedCursor = 0;
  Integer FLeftBorderWidth = 0;
  Integer FRightBorderWidth = 0;
  Integer FButtonSize = 0;
  Integer FVBottomMargin = 0;
  bool FSettingMarks = false;
  TTreeView* FPropertiesTree = nullptr;
  TTreeView* FStoredTree = nullptr;
  std::vector<std::unique_ptr<TPredifinedPropsVx>> FPredifinedProps;
  std::vector<String> FKeptProps;
  std::unique_ptr<TParts> FParts;
};

// The text "Can not expand path - " begins with; the rest of the path
// follows in double quotes.
inline constexpr const char* SCanNotExpandPath = "Can not expand path - ";
// What the editor says when it opens with lines it found nothing for; the
// lines follow, one per line.
inline constexpr const char* SStoredPropsKept = "These stored properties were not found and are kept:";

// Opens the editor on PropStorage; true when it closed with OK and
// StoredProps has been rewritten. A stored line that continues below a node
// without children raises "Can not expand path - "<rest>"" and the editor
// does not open.
bool EditPropStorage(TPropStorageVx* PropStorage);

}  // namespace vx
