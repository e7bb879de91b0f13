// The stored-properties editor: the lazy tree of the form's properties, the
// tree of the stored ones, the path grammar both ways and the predefined sets.

#include "design/PropStorageEditVx.h"

#include <algorithm>

#include "foundation/PropFilerVx.h"
#include "foundation/PropStorageVx.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Timers.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPredifinedPropsVx)
VX_IMPLEMENT_CLASS(TPredifinedPathsPropsVx)
VX_IMPLEMENT_CLASS(TPredifinedActiveControlVx)
VX_IMPLEMENT_CLASS(TPredifinedPosPropertiesVx)
VX_IMPLEMENT_CLASS(TPredifinedSizePropertiesVx)
VX_IMPLEMENT_CLASS(TPredifinedStatePropertiesVx)
VX_IMPLEMENT_CLASS(TPropStorageEditVxForm)

namespace {

// Node pictures of the left tree.
constexpr Integer PicNotStored = 0;
// The first three pictures double as the Checked values of a property node: 0 not stored, 1
// stored, 2 something below it stored. SetState writes one number to both, so renumbering them
// changes the logic too.
constexpr Integer PicStored = 1;
constexpr Integer PicPartial = 2;
// An offset, not a picture by itself: states 0, 1 and 2 become 4, 5 and 6 while the icon is
// pressed. The sums stay below PicForm, the limit by which TreeMouseDown tells property icons from
// the others.
constexpr Integer PicPressed = 4;
constexpr Integer PicForm = 8;
constexpr Integer PicWinControl = 9;
constexpr Integer PicComponent = 10;
constexpr Integer PicFrame = 11;
constexpr Integer PicPropNode = 12;

// The hourglass shows once a build has taken this long.
constexpr UInt64 HourGlassDelayMs = 250;

// Text of the dummy child that makes an unbuilt node expandable. The code recognises the dummy by
// IsVoidProperty, not by this text.
const char* const VoidPropertyCaption = "VoidProperty";

// The four sets every window offers, then the sets other packages add.
std::vector<TPredifinedPropsClassVx>& SetClasses() {
  // Built on the first call, so a unit that registers a set during static initialisation finds the
  // list ready whatever the order of initialisation.
  static std::vector<TPredifinedPropsClassVx> List = {TPredifinedPropsClassVx::Of<TPredifinedActiveControlVx>(),
                                                      TPredifinedPropsClassVx::Of<TPredifinedPosPropertiesVx>(),
                                                      TPredifinedPropsClassVx::Of<TPredifinedSizePropertiesVx>(),
                                                      TPredifinedPropsClassVx::Of<TPredifinedStatePropertiesVx>()};
  return List;
}

// The path split at its full stops.
std::vector<String> PathTokens(const String& Path) {
  std::vector<String> Tokens;
  std::size_t Start = 0;
  // Start may equal the length, so an empty path gives one empty token and a closing full stop
  // gives an empty last one. Callers can therefore read Tokens[0] without a test. "<P>.Font.Size"
  // gives "<P>", "Font" and "Size".
  while (Start <= Path.size()) {
    const std::size_t Dot = Path.find('.', Start);
    if (Dot == String::npos) {
      Tokens.push_back(Path.substr(Start));
      break;
    }
    Tokens.push_back(Path.substr(Start, Dot - Start));
    Start = Dot + 1;
  }
  return Tokens;
}

String JoinTokens(const std::vector<String>& Tokens, std::size_t From) {
  String S;
  for (std::size_t I = From; I < Tokens.size(); ++I) S += (I > From ? "." : "") + Tokens[I];
  return S;
}

[[noreturn]] void RaiseCanNotExpand(const std::vector<String>& Tokens, std::size_t From) {
  // From is the first token not yet followed, so the message quotes only the rest of the path.
  throw Exception(String(SCanNotExpandPath) + "\"" + JoinTokens(Tokens, From) + "\"");
}

// The published properties of the object merged with those of its class's
// interceptor, both in name order; a name in both is the object's own.
TPropList MergedProperties(TObject* Obj) {
  TPropList Own = GetPropList(Obj->ClassType(), tkProperties, true);
  const TReadPropertyInterceptorClass Interceptor = GetInterceptorForTarget(Obj->ClassType());
  if (!Interceptor) return Own;
  const TPropList Other = GetPropList(Interceptor.Class, tkProperties, true);
  TPropList Merged;
  std::size_t I = 0, J = 0;
  while (I < Own.size() || J < Other.size()) {
    if (J == Other.size()) {
      Merged.push_back(Own[I++]);
    } else if (I == Own.size()) {
      Merged.push_back(Other[J++]);
    } else {
      // The merge depends on both lists being sorted without regard to case. On a tie the
      // interceptor's entry is skipped: Left, Top merged with Left, Visible gives the object's
      // Left, then Top and Visible.
      const Integer C = CompareText(Own[I]->Name, Other[J]->Name);
      if (C <= 0) {
        if (C == 0) ++J;
        Merged.push_back(Own[I++]);
      } else {
        Merged.push_back(Other[J++]);
      }
    }
  }
  return Merged;
}

// Sorted insertion: components after everything else, markers after plain
// names, otherwise by name without regard to case.
bool GreaterNode(const TNodeInfoVx& A, const TNodeInfoVx& B) {
  const bool AC = A.NodeType == nthControl, BC = B.NodeType == nthControl;
  if (AC != BC) return AC;
  if (A.NodeType == nthProperty && B.NodeType == nthProperty) {
    // Markers compare as text among themselves, so "<ForAllItems>" comes before "<Item0>", and
    // "<Item10>" before "<Item2>".
    const bool AM = StartsStr("<", A.Name), BM = StartsStr("<", B.Name);
    if (AM != BM) return AM;
  }
  return CompareText(A.Name, B.Name) > 0;
}

bool IsPropertyNode(TTreeNode* Node) {
  // NodeInfo takes a null node, so this does too. Components, "<Properties>" nodes and
  // placeholders all give false.
  TNodeInfoVx* I = TPropStorageEditVxForm::NodeInfo(Node);
  return I && I->NodeType == nthProperty && !I->IsVoidProperty;
}

bool HoldsPlaceholder(TTreeNode* Node) {
  // The placeholder is the sign that a node has not been built. It is added as the only child and
  // removed first on building, so looking at the first child is enough.
  TNodeInfoVx* First = TPropStorageEditVxForm::NodeInfo(Node->GetFirstChild());
  return First && First->IsVoidProperty;
}

}  // namespace

// ---------------------------------------------------------------------------
// Predefined sets

String TPredifinedPropsVx::Caption() { return String(); }
// Announce copies this result into FCkecked, so a set that does not override the pair loses its
// mark at the next change.
bool TPredifinedPropsVx::PropertyAdded(TComponent*, const String&) { return false; }
bool TPredifinedPropsVx::PropertyDeleted(TComponent*, const String&) { return false; }
void TPredifinedPropsVx::SetCkecked(bool Value) { FCkecked = Value; }

bool TPredifinedPathsPropsVx::Track(const String& PropPath, bool Added) {
  bool All = true;
  // The loop never stops early: the flag of the changed path may come after one that is still
  // false. With two paths, adding the first gives false, adding the second gives true, and
  // deleting either gives false again. The comparison here is case-sensitive.
  for (const TPathFlag& F : PathFlags()) {
    if (PropPath == F.Path) *F.Added = Added;
    All = All && *F.Added;
  }
  return All;
}

bool TPredifinedPathsPropsVx::PropertyAdded(TComponent*, const String& PropPath) { return Track(PropPath, true); }

bool TPredifinedPathsPropsVx::PropertyDeleted(TComponent*, const String& PropPath) { return Track(PropPath, false); }

void TPredifinedPathsPropsVx::SetCkecked(bool Value) {
  // Only a real change touches the trees. Each path added or removed comes back through Announce
  // to this same set and changes FCkecked during the loop, so the final value is written after it.
  if (Value != FCkecked && FEditForm) {
    for (const TPathFlag& F : PathFlags()) {
      if (Value)
        FEditForm->MainAddPropertyNode(F.Path);
      else
        FEditForm->RemovePropertyPath(F.Path);
    }
  }
  TPredifinedPropsVx::SetCkecked(Value);
}

void RegisterPredifinedPropsClass(TPredifinedPropsClassVx AClass) {
  if (!AClass) throw Exception("RegisterPredifinedPropsClass: AClass is nil");
  // Duplicates are not filtered out. An open window has already created its sets, so a new class
  // appears in the next window.
  SetClasses().push_back(AClass);
}

void UnregisterPredifinedPropsClass(TPredifinedPropsClassVx AClass) {
  auto& L = SetClasses();
  // Searching from the end removes the latest registration and only that one, so a class
  // registered twice stays once. next().base() turns the reverse iterator into a forward one on
  // the same element.
  const auto It = std::find(L.rbegin(), L.rend(), AClass);
  if (It != L.rend()) L.erase(std::next(It).base());
}

const std::vector<TPredifinedPropsClassVx>& PredifinedPropsClasses() { return SetClasses(); }

// ---------------------------------------------------------------------------
// The window

struct TPropStorageEditVxForm::TParts {
  // The pointers do not own the controls: AddPart makes each with the window as its owner.
  // Marks[I] shows FPredifinedProps[I], and the two lists must keep the same order.
  TLabel* PropertiesTitle = nullptr;
  TLabel* StoredTitle = nullptr;
  std::vector<TCheckBox*> Marks;
  TSpeedButton* AddButton = nullptr;
  TSpeedButton* RemoveButton = nullptr;
  TSpeedButton* RemoveAllButton = nullptr;
  TSpeedButton* SyncButton = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
};

namespace {

constexpr Integer MarksTop = 8;
constexpr Integer MarkHeight = 20;
constexpr Integer TreeGap = 30;  // the room between the trees
constexpr Integer SpeedButtonSize = 22;

template <class T>
T* AddPart(TWinControl* Parent, const String& Name, Integer Left, Integer Top, Integer Width, Integer Height) {
  auto* P = new T(Parent);
  P->SetName(Name);
  P->SetParent(Parent);
  P->SetBounds(Left, Top, Width, Height);
  return P;
}

TSpeedButton* AddSpeedButton(TWinControl* Parent, const String& Name, const String& Caption, const String& Hint) {
  auto* B = AddPart<TSpeedButton>(Parent, Name, 0, 0, SpeedButtonSize, SpeedButtonSize);
  B->SetCaption(Caption);
  B->SetHint(Hint);
  B->SetShowHint(true);
  return B;
}

}  // namespace

TPropStorageEditVxForm::TPropStorageEditVxForm(TComponent* AOwner)
    : TForm(AOwner, 0), FParts(std::make_unique<TParts>()) {
  SetCaption("Editing properties list");
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  Constraints()->SetMinWidth(320);
  Constraints()->SetMinHeight(320);
  SetClientWidth(520);
  SetClientHeight(400);

  for (const TPredifinedPropsClassVx& C : SetClasses()) FPredifinedProps.push_back(C.Create(this));
  // Rounded up to fill three columns from top to bottom: four sets give two rows, with sets 0 and
  // 1 in the first column and 2 and 3 in the second.
  const Integer Rows = (static_cast<Integer>(FPredifinedProps.size()) + 2) / 3;
  const Integer MarkWidth = (ClientWidth() - 16) / 3;
  for (std::size_t I = 0; I < FPredifinedProps.size(); ++I) {
    const Integer Col = static_cast<Integer>(I) / std::max(Rows, 1), Row = static_cast<Integer>(I) % std::max(Rows, 1);
    auto* Mark = AddPart<TCheckBox>(this, "Predefined" + IntToStr(static_cast<Integer>(I)), 8 + Col * MarkWidth,
                                    MarksTop + Row * MarkHeight, MarkWidth - 4, MarkHeight);
    Mark->SetCaption(FPredifinedProps[I]->Caption());
    Mark->SetOnClick([this](TObject*) { PredifinedPropsClick(); });
    FParts->Marks.push_back(Mark);
  }
  const Integer TitleTop = MarksTop + Rows * MarkHeight + 6;
  const Integer TreeTop = TitleTop + 18;
  FParts->PropertiesTitle = AddPart<TLabel>(this, "PropertiesTitle", 8, TitleTop, 200, 16);
  FParts->PropertiesTitle->SetCaption("Component properties");
  FParts->StoredTitle = AddPart<TLabel>(this, "StoredTitle", 0, TitleTop, 200, 16);
  FParts->StoredTitle->SetCaption("Stored properties");

  const Integer ButtonsTop = ClientHeight() - 34;
  const Integer TreeWidth = (ClientWidth() - 16 - TreeGap) / 2;
  FPropertiesTree = AddPart<TTreeView>(this, "PropertiesTree", 8, TreeTop, TreeWidth, ButtonsTop - 8 - TreeTop);
  FStoredTree =
      AddPart<TTreeView>(this, "StoredTree", 8 + TreeWidth + TreeGap, TreeTop, TreeWidth, ButtonsTop - 8 - TreeTop);
  for (TTreeView* T : {FPropertiesTree, FStoredTree}) {
    T->SetHideSelection(false);
    T->SetOnChange([this](TObject*, TTreeNode*) { UpdateButtons(); });
  }
  // The left tree owns its TNodeInfoVx records, and this is where they are freed. The stored tree
  // has no such handler, because its Data points to left nodes it does not own.
  FPropertiesTree->SetOnDeletion([](TObject*, TTreeNode* Node) {
    delete NodeInfo(Node);
    Node->SetData(nullptr);
  });
  FPropertiesTree->SetOnExpanding([this](TObject*, TTreeNode* Node, bool& Allow) { TreeExpanding(Node, Allow); });
  FPropertiesTree->SetOnExpanded([this](TObject*, TTreeNode* Node) { TreeExpanded(Node); });
  FPropertiesTree->SetOnMouseDown(
      [this](TObject*, TMouseButton B, TShiftState, Integer X, Integer Y) { TreeMouseDown(B, X, Y); });
  FPropertiesTree->SetOnMouseMove([this](TObject*, TShiftState, Integer X, Integer Y) { TreeMouseMove(X, Y); });
  FPropertiesTree->SetOnMouseUp(
      [this](TObject*, TMouseButton B, TShiftState, Integer X, Integer Y) { TreeMouseUp(B, X, Y); });
  FStoredTree->SetOnDblClick([this](TObject*) {
    TTreeNode* Left = MirroredNode(FStoredTree->Selected());
    // Double-clicking a component or "<Properties>" does nothing; on a partly stored property it
    // unstores all that lies below.
    if (Left && IsPropertyNode(Left)) UncheckPropertyNode(Left);
  });

  FParts->AddButton = AddSpeedButton(this, "AddButton", ">", "Add property");
  FParts->AddButton->SetOnClick([this](TObject*) { AddPropertyClick(); });
  FParts->RemoveButton = AddSpeedButton(this, "RemoveButton", "<", "Remove property");
  FParts->RemoveButton->SetOnClick([this](TObject*) { RemovePropertyClick(); });
  FParts->RemoveAllButton = AddSpeedButton(this, "RemoveAllButton", "<<", "Remove all properties");
  FParts->RemoveAllButton->SetOnClick([this](TObject*) { RemoveAllPropertiesClick(); });
  FParts->SyncButton = AddSpeedButton(this, "SyncButton", "<>", "Synchronize trees");
  FParts->SyncButton->SetOnClick([this](TObject*) { SynchronizeTreesClick(); });

  FParts->OKButton = AddPart<TButton>(this, "OKButton", ClientWidth() - 168, ButtonsTop, 75, 25);
  FParts->OKButton->SetCaption("OK");
  FParts->OKButton->SetDefault(true);
  FParts->OKButton->SetModalResult(mrOk);
  FParts->CancelButton = AddPart<TButton>(this, "CancelButton", ClientWidth() - 85, ButtonsTop, 75, 25);
  FParts->CancelButton->SetCaption("Cancel");
  FParts->CancelButton->SetCancel(true);
  FParts->CancelButton->SetModalResult(mrCancel);

  // Resize lays out from these measured values, so they must be taken before it is called. At a
  // client width of 520 the trees start at 8 and 275, which gives borders of 8 and 275 - 260 = 15.
  FLeftBorderWidth = FPropertiesTree->Left();
  FRightBorderWidth = FStoredTree->Left() - ClientWidth() / 2;
  FButtonSize = SpeedButtonSize;
  // What makes (client height - margin) / 2 the middle of the tree area.
  FVBottomMargin = ClientHeight() - (2 * FPropertiesTree->Top() + FPropertiesTree->Height());
  Resize();
  UpdateButtons();
}

TPropStorageEditVxForm::~TPropStorageEditVxForm() {
  // The nodes go before the sets and the parts they call.
  if (FStoredTree) FStoredTree->Items()->Clear();
  if (FPropertiesTree) FPropertiesTree->Items()->Clear();
}

TNodeInfoVx* TPropStorageEditVxForm::NodeInfo(TTreeNode* Node) {
  return Node ? static_cast<TNodeInfoVx*>(Node->Data()) : nullptr;
}

TTreeNode* TPropStorageEditVxForm::MirroredNode(TTreeNode* StoredNode) {
  return StoredNode ? static_cast<TTreeNode*>(StoredNode->Data()) : nullptr;
}

void TPropStorageEditVxForm::Resize() {
  TForm::Resize();
  // Setting the client size in the constructor comes before the trees exist, so a resize at that
  // stage must pass without layout.
  if (!FParts || !FPropertiesTree || !FStoredTree) return;
  // The trees share the width: the left one keeps its border, the right
  // one starts the measured border right of the middle.
  const Integer Half = ClientWidth() / 2;
  // At a width of 520 this is 260 - 15 - 8 = 237, the same as the constructor's figure. The lower
  // limits keep sizes positive in a very small window.
  const Integer TreeWidth = std::max(Half - FRightBorderWidth - FLeftBorderWidth, 10);
  const Integer ButtonsTop = ClientHeight() - 34;
  const Integer TreeHeight = std::max(ButtonsTop - 8 - FPropertiesTree->Top(), 10);
  FPropertiesTree->SetBounds(FLeftBorderWidth, FPropertiesTree->Top(), TreeWidth, TreeHeight);
  FStoredTree->SetBounds(Half + FRightBorderWidth, FPropertiesTree->Top(), TreeWidth, TreeHeight);
  FParts->StoredTitle->SetLeft(FStoredTree->Left());
  const Integer Centre = (ClientHeight() - FVBottomMargin) / 2;
  // Half the button size is 11, so L centres the column on the middle of the window. The four
  // buttons are stacked around Centre, 5 apart: with Centre at 215 their tops are 177, 204, 231
  // and 258.
  const Integer B = FButtonSize, L = Half - 11;
  FParts->AddButton->SetBounds(L, Centre - B - B / 2 - 5, B, B);
  FParts->RemoveButton->SetBounds(L, Centre - B / 2, B, B);
  FParts->RemoveAllButton->SetBounds(L, Centre + B / 2 + 5, B, B);
  FParts->SyncButton->SetBounds(L, Centre + B / 2 + B + 10, B, B);
  FParts->OKButton->SetBounds(ClientWidth() - 168, ButtonsTop, 75, 25);
  FParts->CancelButton->SetBounds(ClientWidth() - 85, ButtonsTop, 75, 25);
}

// ---------------------------------------------------------------------------
// Building the left tree

TTreeNode* TPropStorageEditVxForm::AddNode(TTreeNode* Parent, const String& Caption, std::unique_ptr<TNodeInfoVx> Info,
                                           Integer Picture) {
  TTreeNodes* Items = FPropertiesTree->Items();
  TTreeNode* Before = nullptr;
  const std::vector<TTreeNode*>* Siblings = nullptr;
  std::vector<TTreeNode*> Kids;
  if (Parent) {
    for (Integer I = 0; I < Parent->Count(); ++I) Kids.push_back(Parent->Item(I));
    Siblings = &Kids;
  } else {
    Siblings = &Items->TopNodes();
  }
  // The new node goes before the first greater sibling, so equal names keep their order of
  // arrival. This needs the siblings to be sorted already, so other code should not add real nodes
  // directly. Placeholders take no part.
  if (!Info->IsVoidProperty)
    for (TTreeNode* S : *Siblings)
      if (TNodeInfoVx* SI = NodeInfo(S); SI && !SI->IsVoidProperty && GreaterNode(*SI, *Info)) {
        Before = S;
        break;
      }
  // From here the node's Data holds the record, and the tree's deletion handler frees it.
  TNodeInfoVx* Raw = Info.release();
  TTreeNode* N = Before ? Items->InsertObject(Before, Caption, Raw) : Items->AddChildObject(Parent, Caption, Raw);
  N->SetImageIndex(Picture);
  return N;
}

void TPropStorageEditVxForm::AddPlaceholder(TTreeNode* Node) {
  auto Info = std::make_unique<TNodeInfoVx>();
  Info->IsVoidProperty = true;
  Info->Name = VoidPropertyCaption;
  FPropertiesTree->Items()->AddChildObject(Node, VoidPropertyCaption, Info.release());
}

void TPropStorageEditVxForm::CheckHourGlass() {
  // The difference is unsigned and counted from FStartBuildTicks, which must be set before a build
  // begins. BuildNodeChildren puts the saved cursor back afterwards.
  if (GetTickCount64() - FStartBuildTicks > HourGlassDelayMs) Screen()->SetCursor(crHourGlass);
}

TTreeNode* TPropStorageEditVxForm::AddPropertyNode(TTreeNode* Parent, const String& Name, const String& Path) {
  auto Info = std::make_unique<TNodeInfoVx>();
  Info->NodeType = nthProperty;
  Info->Name = Name;
  Info->Path = Path;
  return AddNode(Parent, Name, std::move(Info), PicNotStored);
}

// Adds one level of properties under Parent. A component gets them inside a "<Properties>" node
// whose path part is "<P>"; another object gets them directly. Deeper objects only get a
// placeholder, but collection items are filled in at once by recursion.
void TPropStorageEditVxForm::AddProperties(TTreeNode* Parent, TObject* Obj, String BasePath, bool AsComponent) {
  if (!Obj) return;
  const TPropList Props = MergedProperties(Obj);
  if (!BasePath.empty()) BasePath += ".";
  auto* Comp = AsComponent ? dynamic_cast<TComponent*>(Obj) : nullptr;
  if (Comp) {
    // For a component at path "Button1" this makes "Button1.<P>", and its properties then get
    // paths such as "Button1.<P>.Caption". The form's own path is empty, so its properties start
    // with "<P>.".
    BasePath += "<P>";
    auto Info = std::make_unique<TNodeInfoVx>();
    Info->NodeType = nthPropNode;
    Info->Name = "<P>";
    Info->Path = BasePath;
    Parent = AddNode(Parent, "<Properties>", std::move(Info), PicPropNode);
    BasePath += ".";
  }
  for (PPropInfo P : Props) {
    TTreeNode* N = AddPropertyNode(Parent, P->Name, BasePath + P->Name);
    // Only the object's own properties hold values here; an interceptor's
    // stand for virtual ones.
    if (P->PropType->Kind == tkClass && P->HasGetter() && GetPropInfo(Obj, P->Name) == P) {
      if (TObject* Value = GetObjectProp(Obj, P)) {
        NodeInfo(N)->Instance = Value;
        auto* ValueComp = dynamic_cast<TComponent*>(Value);
        // A property that merely refers to another component gets no children. Following such
        // references could run in circles between components; only plain objects and
        // sub-components can be opened.
        if (!ValueComp || ValueComp->ComponentStyle().Contains(csSubComponent)) AddPlaceholder(N);
      }
    }
    CheckHourGlass();
  }
  if (auto* Persistent = dynamic_cast<TPersistent*>(Obj)) {
    TStringList Defined;
    GetDefinePropertyList(Persistent, &Defined);
    for (Integer I = 0; I < Defined.Count(); ++I) {
      const String Name = Defined.Strings(I);
      bool Taken = false;
      // Names already present are skipped without regard to case. These nodes get no Instance or
      // placeholder, so they are always leaves.
      for (Integer K = 0; K < Parent->Count() && !Taken; ++K) Taken = SameText(Parent->Item(K)->Text(), Name);
      if (!Taken) AddPropertyNode(Parent, Name, BasePath + Name);
    }
  }
  if (auto* Collection = dynamic_cast<TCollection*>(Obj); Collection && Collection->Count() > 0) {
    // The first item stands in for all when the properties of "<ForAllItems>" are listed. For a
    // collection at "<P>.Columns", item 0 then gets "<P>.Columns.<Item0>" and its Width
    // "<P>.Columns.<Item0>.Width". An empty collection gets neither kind of marker.
    TTreeNode* All = AddPropertyNode(Parent, "<ForAllItems>", BasePath + "<ForAllItems>");
    AddProperties(All, Collection->Items(0), NodeInfo(All)->Path, false);
    for (Integer I = 0; I < Collection->Count(); ++I) {
      const String Marker = "<Item" + IntToStr(I) + ">";
      TTreeNode* Item = AddPropertyNode(Parent, Marker, BasePath + Marker);
      AddProperties(Item, Collection->Items(I), NodeInfo(Item)->Path, false);
    }
  }
}

void TPropStorageEditVxForm::AddChildComponents(TTreeNode* Parent, TComponent* Comp, String BasePath) {
  if (!BasePath.empty()) BasePath += ".";
  TComponent* Form = FPropStorage ? FPropStorage->Owner() : nullptr;
  TStringList Children;
  GetComponentChildListVx(Comp, Form, &Children, true);
  for (Integer I = 0; I < Children.Count(); ++I) {
    auto* Child = static_cast<TComponent*>(Children.Objects(I));
    // Paths are built from names, so a component without one could not be addressed and is left
    // out.
    if (!Child || Child->Name().empty()) continue;
    auto Info = std::make_unique<TNodeInfoVx>();
    Info->Instance = Child;
    Info->NodeType = nthControl;
    Info->Name = Child->Name();
    Info->Path = BasePath + Child->Name();
    Integer Picture = PicComponent;
    if (dynamic_cast<TCustomFrame*>(Child) && Child->ComponentState().Contains(csInline))
      Picture = PicFrame;
    else if (dynamic_cast<TWinControl*>(Child))
      Picture = PicWinControl;
    TTreeNode* N = AddNode(Parent, Child->Name() + ": " + Child->ClassName(), std::move(Info), Picture);
    // Each child gets a placeholder without a look at its contents, so the tree of a large form is
    // read only as far as it is opened.
    AddPlaceholder(N);
    CheckHourGlass();
  }
}

void TPropStorageEditVxForm::BuildPropertyList() {
  FPropertiesTree->Items()->Clear();
  FStoredTree->Items()->Clear();
  FRootNode = nullptr;
  TComponent* Form = FPropStorage ? FPropStorage->Owner() : nullptr;
  if (!Form) return;
  auto Info = std::make_unique<TNodeInfoVx>();
  Info->Instance = Form;
  Info->NodeType = nthControl;
  Info->Name = "<Form>";
  FRootNode = AddNode(nullptr, "<Form>: " + Form->ClassName(), std::move(Info), PicForm);
  AddPlaceholder(FRootNode);
  // Expanding runs TreeExpanding, which replaces the placeholder with the form's properties and
  // components.
  FRootNode->Expand(false);
}

void TPropStorageEditVxForm::BuildNodeChildren(TTreeNode* Node) {
  // Without a placeholder the children are built already, so repeated calls from expanding and
  // from path searches do no harm.
  if (!Node || !HoldsPlaceholder(Node)) return;
  Node->GetFirstChild()->Delete();
  FStartBuildTicks = GetTickCount64();
  TNodeInfoVx* Info = NodeInfo(Node);
  // The properties go in first and a component's children after them. GreaterNode keeps this order
  // too, so "<Properties>" is the first child, which MainAddPropertyNode relies on.
  AddProperties(Node, Info->Instance, Info->Path, Info->NodeType != nthProperty);
  if (Info->NodeType == nthControl)
    if (auto* Comp = dynamic_cast<TComponent*>(Info->Instance)) AddChildComponents(Node, Comp, Info->Path);
  Screen()->SetCursor(FSavedCursor);
}

// Covers expansion by the user and by code. Path searches call BuildNodeChildren themselves and
// leave the nodes closed.
void TPropStorageEditVxForm::TreeExpanding(TTreeNode* Node, bool&) { BuildNodeChildren(Node); }

void TPropStorageEditVxForm::TreeExpanded(TTreeNode* Node) {
  // A node with a single expandable child opens that child too, and its own expanded event carries
  // this on down. The top line is remembered so that the tree does not scroll away.
  TTreeNode* Top = FPropertiesTree->TopItem();
  if (Node->Count() == 1 && !Node->GetFirstChild()->Expanded() && Node->GetFirstChild()->HasChildren())
    Node->GetFirstChild()->Expand(false);
  if (Top) FPropertiesTree->SetTopItem(Top);
}

// ---------------------------------------------------------------------------
// Storing and unstoring

void TPropStorageEditVxForm::SetState(TTreeNode* Node, Integer State) {
  NodeInfo(Node)->Checked = State;
  Node->SetImageIndex(State);
}

void TPropStorageEditVxForm::Announce(TTreeNode* LeftNode, bool Added) {
  const String Path = NodeInfo(LeftNode)->Path;
  // Every set hears of each change, whether it came from a button, an icon or another set, and its
  // answer becomes its mark. That keeps the check boxes in step with the stored tree.
  for (auto& Set : FPredifinedProps)
    Set->FCkecked = Added ? Set->PropertyAdded(nullptr, Path) : Set->PropertyDeleted(nullptr, Path);
  SetMarks();
}

void TPropStorageEditVxForm::SetMarks() {
  const bool Was = FSettingMarks;
  // While the flag is up PredifinedPropsClick returns at once, so a click event caused by
  // SetChecked stores or unstores nothing. The old value is put back so that nested calls do not
  // lower the flag too soon.
  FSettingMarks = true;
  for (std::size_t I = 0; I < FParts->Marks.size() && I < FPredifinedProps.size(); ++I)
    FParts->Marks[I]->SetChecked(FPredifinedProps[I]->Ckecked());
  FSettingMarks = Was;
}

TTreeNode* TPropStorageEditVxForm::FindMirror(TTreeNode* LeftNode) {
  std::vector<TTreeNode*> Chain;
  // The chain runs from the root down to the node, and each level is matched by left-node pointer,
  // not by caption. A missing level ends the search with null.
  for (TTreeNode* N = LeftNode; N; N = N->Parent()) Chain.insert(Chain.begin(), N);
  TTreeNode* Mirror = nullptr;
  for (TTreeNode* L : Chain) {
    TTreeNode* Found = nullptr;
    if (Mirror) {
      for (Integer I = 0; I < Mirror->Count() && !Found; ++I)
        if (MirroredNode(Mirror->Item(I)) == L) Found = Mirror->Item(I);
    } else {
      for (TTreeNode* T : FStoredTree->Items()->TopNodes())
        if (MirroredNode(T) == L) Found = T;
    }
    if (!Found) return nullptr;
    Mirror = Found;
  }
  return Mirror;
}

// Returns the node's counterpart in the stored tree, making the levels that are missing on the
// way. Existing levels are reused and not announced again.
TTreeNode* TPropStorageEditVxForm::AddMirrors(TTreeNode* LeftNode) {
  std::vector<TTreeNode*> Chain;
  for (TTreeNode* N = LeftNode; N; N = N->Parent()) Chain.insert(Chain.begin(), N);
  TTreeNodes* Items = FStoredTree->Items();
  TTreeNode* Parent = nullptr;
  for (TTreeNode* L : Chain) {
    std::vector<TTreeNode*> Siblings;
    if (Parent)
      for (Integer I = 0; I < Parent->Count(); ++I) Siblings.push_back(Parent->Item(I));
    else
      Siblings = Items->TopNodes();
    TTreeNode* Mirror = nullptr;
    TTreeNode* Before = nullptr;
    // Each level of the stored tree is sorted by caption; between equal
    // captions the left tree's order decides.
    for (TTreeNode* S : Siblings) {
      if (MirroredNode(S) == L) Mirror = S;
      const Integer C = CompareText(S->Text(), L->Text());
      if (!Before && (C > 0 || (C == 0 && MirroredNode(S)->Index() > L->Index()))) Before = S;
    }
    if (!Mirror) {
      Mirror = Before ? Items->InsertObject(Before, L->Text(), L) : Items->AddChildObject(Parent, L->Text(), L);
      Announce(L, true);
    }
    Parent = Mirror;
  }
  return Parent;
}

void TPropStorageEditVxForm::DeleteMirror(TTreeNode* Mirror) {
  // Null is accepted because FindMirror may find nothing. Children go first, so each removed level
  // is announced on its own.
  if (!Mirror) return;
  while (Mirror->Count() > 0) DeleteMirror(Mirror->GetLastChild());
  // Read before the deletion, since the stored node is gone when Announce needs its left
  // counterpart.
  TTreeNode* Left = MirroredNode(Mirror);
  Mirror->Delete();
  Announce(Left, false);
}

// Resets states in the left tree only; the caller removes the matching stored nodes.
void TPropStorageEditVxForm::ClearStoredBelow(TTreeNode* LeftNode) {
  for (Integer I = 0; I < LeftNode->Count(); ++I) {
    TTreeNode* Child = LeftNode->Item(I);
    TNodeInfoVx* Info = NodeInfo(Child);
    if (!Info || Info->IsVoidProperty) continue;
    if (Info->NodeType == nthProperty && Info->Checked != 0) SetState(Child, PicNotStored);
    ClearStoredBelow(Child);
  }
}

bool TPropStorageEditVxForm::HasStoredDescendants(TTreeNode* LeftNode) {
  for (Integer I = 0; I < LeftNode->Count(); ++I) {
    TTreeNode* Child = LeftNode->Item(I);
    TNodeInfoVx* Info = NodeInfo(Child);
    if (!Info || Info->IsVoidProperty) continue;
    // A partly stored property counts as well, since that state means something below it is
    // stored. Other nodes have no state of their own and are searched downwards.
    if (Info->NodeType == nthProperty ? Info->Checked != 0 : HasStoredDescendants(Child)) return true;
  }
  return false;
}

void TPropStorageEditVxForm::CheckPropertyNode(TTreeNode* Node) {
  // A partly stored node passes this test, so storing it replaces its separate sub-properties with
  // the whole object.
  if (!IsPropertyNode(Node) || NodeInfo(Node)->Checked == 1) return;
  SetState(Node, PicStored);
  TTreeNode* Mirror = AddMirrors(Node);
  // This also turns a stored ancestor into a partial one. If Font is stored and Font.Size is then
  // added, Font becomes a mere branch, and GetStoringPorps writes only the path of Size.
  for (TTreeNode* A = Node->Parent(); A && IsPropertyNode(A); A = A->Parent()) SetState(A, PicPartial);
  // A stored object covers its sub-properties.
  ClearStoredBelow(Node);
  while (Mirror->Count() > 0) DeleteMirror(Mirror->GetLastChild());
  FStoredTree->SetSelected(Mirror);
  UpdateButtons();
}

void TPropStorageEditVxForm::UncheckPropertyNode(TTreeNode* Node) {
  if (!IsPropertyNode(Node) || NodeInfo(Node)->Checked == 0) return;
  SetState(Node, PicNotStored);
  ClearStoredBelow(Node);
  DeleteMirror(FindMirror(Node));
  // Goes from the bottom up, because each ancestor's answer depends on the states just set below
  // it. Branches left empty disappear from the stored tree, so its leaves remain stored
  // properties.
  for (TTreeNode* A = Node->Parent(); A; A = A->Parent()) {
    const bool Below = HasStoredDescendants(A);
    if (!Below) DeleteMirror(FindMirror(A));
    if (IsPropertyNode(A)) SetState(A, Below ? PicPartial : PicNotStored);
  }
  UpdateButtons();
}

// ---------------------------------------------------------------------------
// Paths

TTreeNode* TPropStorageEditVxForm::MainAddPropertyNode(const String& Path) {
  // Follows a path down the left tree, building levels on the way, and stores the property at its
  // end. For "<P>.Font.Size" the search starts at "<Form>", "<P>" moves it into "<Properties>" and
  // makes it look for properties, then Font and Size are matched in turn. "Button1.<P>.Caption"
  // starts among the form's children. Names match without regard to case. Null means that a name
  // was not found.
  if (!FRootNode) return nullptr;
  const std::vector<String> Tokens = PathTokens(Path);
  std::size_t Next = 0;
  TTreeNode* Current;
  String Token;
  if (SameText(Tokens[0], "<P>")) {
    Current = FRootNode;
    Token = "<Form>";
  } else {
    Token = Tokens[Next++];
    BuildNodeChildren(FRootNode);
    Current = FRootNode->GetFirstChild();
    if (!Current) RaiseCanNotExpand(Tokens, Next);
  }
  TNodeTypeVx Wanted = nthControl;
  TTreeNode* Found = nullptr;
  bool HaveToken = true;
  while (HaveToken) {
    Found = nullptr;
    for (TTreeNode* N = Current; N && !Found; N = N->GetNextSibling()) {
      TNodeInfoVx* Info = NodeInfo(N);
      if (Info && !Info->IsVoidProperty && Info->NodeType == Wanted && SameText(Info->Name, Token)) Found = N;
    }
    if (!Found) return nullptr;
    if (Next < Tokens.size()) {
      BuildNodeChildren(Found);
      // Raised when tokens remain but the node has nothing below it. For "<P>.Left.X" the node
      // Left is a leaf, and the message quotes "X".
      if (!Found->GetFirstChild()) RaiseCanNotExpand(Tokens, Next);
      Current = Found->GetFirstChild();
    }
    HaveToken = Next < Tokens.size();
    if (!HaveToken) break;
    Token = Tokens[Next++];
    if (SameText(Token, "<P>")) {
      TNodeInfoVx* Info = NodeInfo(Current);
      // Current is the first child of the component just built, which is its "<Properties>" node.
      // From here until the end of the path only property nodes match.
      if (Info && Info->NodeType == nthPropNode) {
        if (!Current->GetFirstChild()) RaiseCanNotExpand(Tokens, Next);
        Current = Current->GetFirstChild();
      }
      // A path that ends at "<P>" names no property.
      if (Next >= Tokens.size()) return nullptr;
      Token = Tokens[Next++];
      Wanted = nthProperty;
    }
  }
  // A path that ends at a component returns its node but stores nothing, so callers must check the
  // type of the result.
  if (Found && IsPropertyNode(Found)) CheckPropertyNode(Found);
  return Found;
}

bool TPropStorageEditVxForm::RemovePropertyPath(const String& Path) {
  for (TTreeNode* N = FStoredTree->Items()->GetFirstNode(); N; N = N->GetNext()) {
    TTreeNode* Left = MirroredNode(N);
    if (Left && SameText(NodeInfo(Left)->Path, Path)) {
      UncheckPropertyNode(Left);
      // Returns at once because the unstoring has deleted the node the walk stands on.
      return true;
    }
  }
  return false;
}

void TPropStorageEditVxForm::BuildPredifinedProps() { SetMarks(); }

void TPropStorageEditVxForm::BuildStoringPropertyList() {
  FKeptProps.clear();
  TPropertyNamesVx* Lines = FPropStorage ? FPropStorage->StoredProps() : nullptr;
  if (!Lines) return;
  for (Integer I = 0; I < Lines->Count(); ++I) {
    const String Line = Lines->Strings(I);
    if (Trim(Line).empty()) continue;
    TTreeNode* Node = MainAddPropertyNode(Line);
    // Lines that lead to no property, for example because the component is not there, are kept
    // aside and written back by GetStoringPorps. Blank lines are dropped.
    if (!Node || !IsPropertyNode(Node)) FKeptProps.push_back(Line);
  }
}

// Replaces the storage's lines with the contents of the stored tree. Lines therefore come out in
// tree order, not in the order they were read.
void TPropStorageEditVxForm::GetStoringPorps() {
  TPropertyNamesVx* Lines = FPropStorage->StoredProps();
  Lines->BeginUpdate();
  Lines->Clear();
  for (TTreeNode* N = FStoredTree->Items()->GetFirstNode(); N; N = N->GetNext()) {
    // Only leaves are stored properties; nodes with children are the branches leading to them.
    if (N->Count() > 0) continue;
    // A path the storage's own check does not follow still goes in.
    const String Path = NodeInfo(MirroredNode(N))->Path;
    // A negative result from Add has two meanings here: the path is already in the list, or it was
    // refused. Only a refused path is inserted, so none is doubled.
    if (Lines->Add(Path) < 0 && Lines->IndexOf(Path) < 0) Lines->Insert(Lines->Count(), Path);
  }
  // The kept lines name nothing the storage can check now, so they go in
  // as they are, after the others.
  for (const String& Kept : FKeptProps) Lines->Insert(Lines->Count(), Kept);
  Lines->EndUpdate();
}

// ---------------------------------------------------------------------------
// User actions

void TPropStorageEditVxForm::UpdateButtons() {
  // The trees' change handlers are set before the buttons are made, so an early change event can
  // arrive here without them.
  if (!FParts || !FParts->AddButton) return;
  TTreeNode* Sel = FPropertiesTree->Selected();
  // A partly stored property can still be added, which stores it as a whole.
  FParts->AddButton->SetEnabled(Sel && IsPropertyNode(Sel) && NodeInfo(Sel)->Checked != 1);
  const bool StoredSel = FStoredTree->Selected() != nullptr;
  FParts->RemoveButton->SetEnabled(StoredSel);
  FParts->SyncButton->SetEnabled(StoredSel);
  FParts->RemoveAllButton->SetEnabled(FStoredTree->Items()->Count() > 0);
}

void TPropStorageEditVxForm::AddPropertyClick() {
  if (TTreeNode* Sel = FPropertiesTree->Selected()) CheckPropertyNode(Sel);
}

void TPropStorageEditVxForm::UnstoreStored(TTreeNode* StoredNode) {
  if (StoredNode->Count() == 0) {
    // A leaf here is a stored property, so unstoring it removes at least one node. The loops that
    // call this method depend on that to come to an end.
    UncheckPropertyNode(MirroredNode(StoredNode));
    return;
  }
  // Unstoring a child may take this node (and its other children) away.
  TTreeNode* Left = MirroredNode(StoredNode);
  // The node is looked up again from its left counterpart on each turn, because StoredNode may be
  // gone by then. FindMirror then gives null and the loop stops.
  for (TTreeNode* Mirror = StoredNode; Mirror && Mirror->Count() > 0; Mirror = FindMirror(Left))
    UnstoreStored(Mirror->GetLastChild());
}

void TPropStorageEditVxForm::RemovePropertyClick() {
  if (TTreeNode* Sel = FStoredTree->Selected()) UnstoreStored(Sel);
  UpdateButtons();
}

void TPropStorageEditVxForm::RemoveAllPropertiesClick() {
  while (!FStoredTree->Items()->TopNodes().empty()) UnstoreStored(FStoredTree->Items()->TopNodes().back());
  UpdateButtons();
}

void TPropStorageEditVxForm::SynchronizeTreesClick() {
  TTreeNode* Left = MirroredNode(FStoredTree->Selected());
  if (!Left) return;
  Left->MakeVisible();
  FPropertiesTree->SetSelected(Left);
}

void TPropStorageEditVxForm::PredifinedPropsClick() {
  if (FSettingMarks) return;
  // All marks are read before the first set acts. Storing a path runs Announce and SetMarks, which
  // rewrite the check boxes and would otherwise lose the user's click.
  std::vector<bool> Marks;
  for (TCheckBox* M : FParts->Marks) Marks.push_back(M->Checked());
  for (std::size_t I = 0; I < Marks.size() && I < FPredifinedProps.size(); ++I)
    FPredifinedProps[I]->SetCkecked(Marks[I]);
  SetMarks();
  Screen()->SetCursor(FSavedCursor);
}

TRect TPropStorageEditVxForm::IconRect(TTreeNode* Node) {
  if (!Node) return TRect();
  const TRect Text = Node->DisplayRect(true);
  if (Text.Bottom <= Text.Top) return TRect();
  // The icon area is a square as wide as the text rectangle is high, from its left edge: a
  // rectangle from 40,16 to 140,32 gives 40,16 to 56,32. A null node or one without height gives
  // an empty rectangle.
  const Integer H = Text.Bottom - Text.Top;
  return TRect(Text.Left, Text.Top, Text.Left + H, Text.Bottom);
}

void TPropStorageEditVxForm::TreeMouseDown(TMouseButton Button, Integer X, Integer Y) {
  if (Button != mbLeft) return;
  TTreeNode* N = FPropertiesTree->GetNodeAt(X, Y);
  TNodeInfoVx* Info = NodeInfo(N);
  // Pictures from PicForm up belong to components and "<Properties>", which cannot be stored, so a
  // press on them is ignored.
  if (!Info || N->ImageIndex() >= PicForm || !IconRect(N).Contains(TPoint(X, Y))) return;
  FOnIconDownNode = N;
  N->SetImageIndex(Info->Checked + PicPressed);
}

void TPropStorageEditVxForm::TreeMouseMove(Integer X, Integer Y) {
  TTreeNode* N = FOnIconDownNode;
  if (!N) return;
  const bool On = FPropertiesTree->GetNodeAt(X, Y) == N && IconRect(N).Contains(TPoint(X, Y));
  // Moving off the icon shows it released and moving back shows it pressed again, while the state
  // itself stays unchanged.
  N->SetImageIndex(NodeInfo(N)->Checked + (On ? PicPressed : 0));
  FPropertiesTree->Invalidate();
}

void TPropStorageEditVxForm::TreeMouseUp(TMouseButton Button, Integer X, Integer Y) {
  TTreeNode* N = FOnIconDownNode;
  FOnIconDownNode = nullptr;
  if (!N || Button != mbLeft) return;
  N->SetImageIndex(NodeInfo(N)->Checked);
  // The press counts only if the button comes up over the same icon, so dragging away cancels it.
  // A stored property is then unstored; a partly stored one becomes stored as a whole.
  if (FPropertiesTree->GetNodeAt(X, Y) == N && IconRect(N).Contains(TPoint(X, Y))) {
    if (NodeInfo(N)->Checked == 1)
      UncheckPropertyNode(N);
    else
      CheckPropertyNode(N);
  }
  FPropertiesTree->Invalidate();
}

// ---------------------------------------------------------------------------

bool EditPropStorage(TPropStorageVx* PropStorage) {
  if (!PropStorage) throw Exception("EditPropStorage: PropStorage is nil");
  auto Form = std::make_unique<TPropStorageEditVxForm>(nullptr);
  Form->SetPropStorage(PropStorage);
  // Must be set before the build, since BuildNodeChildren writes this cursor back to the screen
  // after each node.
  Form->FSavedCursor = Screen()->Cursor();
  Form->FStartBuildTicks = GetTickCount64();
  {
    // The block ends before the message and the window are shown, so neither appears under an
    // hourglass. An exception from a path that cannot be expanded also restores the cursor.
    TScopeGuard Restore([&] { Screen()->SetCursor(Form->FSavedCursor); });
    Form->BuildPropertyList();
    // The marks are shown first; the stored lines read next update them one by one through
    // Announce.
    Form->BuildPredifinedProps();
    Form->BuildStoringPropertyList();
  }
  if (!Form->KeptProps().empty()) {
    String Text = SStoredPropsKept;
    for (const String& Line : Form->KeptProps()) Text += "\n" + Line;
    ShowMessage(Text);
  }
  // Until OK is pressed the storage's lines have only been read, so Cancel leaves them as they
  // were.
  if (Form->ShowModal() != mrOk) return false;
  Form->GetStoringPorps();
  return true;
}

}  // namespace vx
