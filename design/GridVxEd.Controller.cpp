// The grid design controller, the design panel of a designed grid and the
// picture cache of its icons.

#include <algorithm>
#include <map>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbctrls/DBLookupUtilsVx.h"
#include "design/DesignerHost.h"
#include "design/GridVxEd.h"
#include "design/LookupLinkDesignVx.h"
#include "design/VexorDesignEditFavouriteComponents.h"
#include "design/VexorReg.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/win/Input.h"

namespace vx {

// Gives grids on a designed form their design-time behaviour: hit testing, selection marks, popup
// menus and a small icon panel for the grid's data source, dataset, driver and provider dataset. A
// press on a grid goes through the controller, which selects the hit object and can build a column
// menu inside the panel's own popup, while a press on the panel is handled by the panel. Menu
// items carry the target, the property name and the value, so a click can change the property and
// then refresh the panel. The controller keeps the list of registered grids and passes designer
// notifications on to their panels. The start step creates the picture cache and then the
// controller; the stop step takes both away again.
VX_IMPLEMENT_CLASS(TSaveComponentDesignInfoItemVx)
VX_IMPLEMENT_CLASS(TNotAssignedPropertyVx)
VX_IMPLEMENT_CLASS(TGridDesignPanelVx)
VX_IMPLEMENT_CLASS(TPanelMenuItem)
VX_IMPLEMENT_CLASS(TAssignComponentPropertyMenuItem)
VX_IMPLEMENT_CLASS(TFavoriteComponentListMenuItem)
VX_IMPLEMENT_CLASS(TDBGridVxDesignControler)

VX_PUBLISHED(TSaveComponentDesignInfoItemVx) {
  using C = TSaveComponentDesignInfoItemVx;
  Prop("Left", &C::Left, &C::SetLeft);
  Prop("Top", &C::Top, &C::SetTop);
  Prop("ComponentName", &C::ComponentName, &C::SetComponentName);
}

namespace {

// CreateForGrid gives the panel this name and PanelOf finds it again by the same name, so both
// must use this constant.
const char* const PanelName = "DesignTimePanel";
const char* const NotAnAxisGrid = "TDBGridVxDesignControler.DesignMouseDown - Control is NOT TCustomDBAxisGridVx";

// The pointer sits inside a function so that it is ready whichever unit starts first. It is
// returned by reference so that the start and stop steps can assign it.
TDBGridVxDesignControler*& TheControler() {
  static TDBGridVxDesignControler* Controler = nullptr;
  return Controler;
}

// Class name in capitals -> picture; "" is the "none" picture.
std::map<String, std::unique_ptr<TBitmap>>*& PictureCache() {
  // Null before the start step and after the stop step; GridDesignPicture copes with both.
  static std::map<String, std::unique_ptr<TBitmap>>* Cache = nullptr;
  return Cache;
}

TCustomDBAxisGridVx* AsGrid(TPersistent* P) { return dynamic_cast<TCustomDBAxisGridVx*>(P); }

// Gives nullptr for no grid, for a grid without such a child and for a child of another class, so
// callers test only the result.
TGridDesignPanelVx* PanelOf(TCustomDBAxisGridVx* Grid) {
  return Grid ? dynamic_cast<TGridDesignPanelVx*>(Grid->FindChildControl(PanelName)) : nullptr;
}

IDesigner* DesignerOf(TComponent* C) { return C ? FindRootDesigner(C) : nullptr; }

// The one selected object of the designer, nullptr for none or several.
TPersistent* SingleSelection(IDesigner* D) {
  if (!D) return nullptr;
  std::unique_ptr<IDesignerSelections> S = CreateSelectionList();
  D->GetSelections(S.get());
  // The list dies here, but the selected object belongs to the designer's side and stays valid for
  // the caller.
  return S->Count() == 1 ? S->Items(0) : nullptr;
}

// A bitmap resource of the name in a module of the process, drawn at (2, 2).
bool DrawResourceBitmap(TCanvas* Canvas, const String& Name) {
  HMODULE M = FindResourceModule(TResourceId(Name), RT_BITMAP);
  if (!M) return false;
  TBitmap B;
  // The bitmap is loaded from the module that was found, which need not be the one holding this
  // code.
  B.LoadFromResourceName(reinterpret_cast<HINSTANCE>(M), Name);
  B.SetTransparent(true);
  Canvas->Draw(2, 2, &B);
  return true;
}

// Tries the class name and then each ancestor's name as a bitmap resource, so a descendant without
// a picture of its own shows that of its nearest ancestor that has one. NEWCOMP is the last resort
// for a real class.
std::unique_ptr<TBitmap> MakePicture(TClass ComponentClass) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(TGridDesignPanelVx::IconSize, TGridDesignPanelVx::IconSize);
  TCanvas* C = B->Canvas();
  C->Brush()->SetColor(clBtnFace);
  // The drawing below counts on a picture of 28 by 28 pixels, so a change of IconSize has to be
  // made here as well.
  C->FillRect(TRect(0, 0, 28, 28));
  if (ComponentClass) {
    bool Drawn = false;
    for (TClass K = ComponentClass; K && !Drawn; K = K->ClassParent())
      Drawn = DrawResourceBitmap(C, UpperCase(K->ClassName()));
    if (!Drawn) DrawResourceBitmap(C, "NEWCOMP");
  } else {
    C->Font()->SetName("Tahoma");
    C->Font()->SetColor(clWindowText);
    // A clear brush keeps the text from painting its own background. The centring halves the spare
    // room: a text 20 wide starts at (28 - 20) / 2 = 4.
    C->Brush()->SetStyle(bsClear);
    const String T = "N/A";
    C->TextOut((28 - C->TextWidth(T)) / 2, (28 - C->TextHeight(T)) / 2, T);
    C->Brush()->SetStyle(bsSolid);
  }
  // Light left and top edges with dark right and bottom edges make the icon look raised. LineTo
  // leaves out its end pixel, so the last line runs to -1 in order to reach column 0.
  C->Pen()->SetColor(clBtnHighlight);
  C->MoveTo(0, 27);
  C->LineTo(0, 0);
  C->LineTo(27, 0);
  C->Pen()->SetColor(clBtnShadow);
  C->LineTo(27, 27);
  C->LineTo(-1, 27);
  return B;
}

std::unique_ptr<TBitmap> MakeCornerImage() {
  // The package's own module is searched too: it joins the process's
  // modules only after the package's units have started.
  HMODULE M = nullptr;
  // Group icons are looked for in both places before single icons, and the first module found is
  // kept for the rest of the loop.
  for (const TResourceId& Type : {RT_GROUP_ICON, RT_ICON}) {
    if (!M) M = FindResourceModule(TResourceId("SELECT_BALL"), Type);
    if (!M && FindResource(DesignResourceModule(), TResourceId("SELECT_BALL"), Type)) M = DesignResourceModule();
  }
  // Without the image the selection corners are drawn as plain black squares.
  if (!M) return nullptr;
  HICON H = LoadIcon(reinterpret_cast<HINSTANCE>(M), "SELECT_BALL");
  if (!H) return nullptr;
  auto B = std::make_unique<TBitmap>();
  B->SetSize(32, 32);
  B->Canvas()->Brush()->SetColor(clBtnFace);
  B->Canvas()->FillRect(TRect(0, 0, 32, 32));
  TIcon I;
  I.SetHandle(H);
  B->Canvas()->Draw(0, 0, &I);
  B->SetTransparent(true);
  return B;
}

// The style is set to solid first because a brush left clear would paint nothing. The canvas keeps
// the black brush afterwards.
void FillBlack(TCanvas* Canvas, const TRect& R) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clBlack);
  Canvas->FillRect(R);
}

TAxisBarVx* AsBar(TObject* O) { return dynamic_cast<TAxisBarVx*>(O); }

// The item is only created here; each caller adds it to a menu itself.
TMenuItem* NewItem(TComponent* Owner, const String& Caption) {
  auto* I = new TMenuItem(Owner);
  I->SetCaption(Caption);
  return I;
}

// A menu item that sets PropName of Component (a value or a new component
// filled in by the caller).
TAssignComponentPropertyMenuItem* NewAssignItem(TComponent* MenuOwner, const String& Caption, TPersistent* Component,
                                                TGridDesignPanelVx* Panel, IDesigner* D, const String& PropName) {
  // The caller still has to set either PropValue, for an existing component, or PropValueClass
  // with Owner, for one created on the click. With neither, the click assigns nothing.
  auto* It = new TAssignComponentPropertyMenuItem(MenuOwner);
  It->SetCaption(Caption);
  It->Component = Component;
  It->DesignPanel = Panel;
  It->LDesigner = D;
  It->PropName = PropName;
  return It;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pictures

TBitmap* GridDesignPicture(TClass ComponentClass) {
  // Serves requests made while the controller's cache does not exist. Its pictures are kept apart
  // from that cache.
  static std::map<String, std::unique_ptr<TBitmap>> Fallback;
  auto* Cache = PictureCache() ? PictureCache() : &Fallback;
  const String Key = ComponentClass ? UpperCase(ComponentClass->ClassName()) : String();
  // The lookup adds an empty slot for a new key, which is then filled once. The map owns the
  // picture, so callers must not delete it or keep the pointer past the stop step.
  auto& Slot = (*Cache)[Key];
  if (!Slot) Slot = MakePicture(ComponentClass);
  return Slot.get();
}

// With an image, each corner gets an 8 by 8 mark that reaches one pixel past the right and bottom
// edges: for R = (0, 0, 100, 20) the right marks cover columns 93 to 100. Without one, 4 by 4
// black squares stay inside R, here in columns 96 to 99.
void DrawDesignSelectionCorners(TCanvas* Canvas, const TRect& R, TBitmap* Corner) {
  if (Corner) {
    Canvas->StretchDraw(TRect(R.Left, R.Top, R.Left + 8, R.Top + 8), Corner);
    Canvas->StretchDraw(TRect(R.Right - 7, R.Top, R.Right + 1, R.Top + 8), Corner);
    Canvas->StretchDraw(TRect(R.Right - 7, R.Bottom - 7, R.Right + 1, R.Bottom + 1), Corner);
    Canvas->StretchDraw(TRect(R.Left, R.Bottom - 7, R.Left + 8, R.Bottom + 1), Corner);
    return;
  }
  FillBlack(Canvas, TRect(R.Left, R.Top, R.Left + 4, R.Top + 4));
  FillBlack(Canvas, TRect(R.Right - 4, R.Top, R.Right, R.Top + 4));
  FillBlack(Canvas, TRect(R.Right - 4, R.Bottom - 4, R.Right, R.Bottom));
  FillBlack(Canvas, TRect(R.Left, R.Bottom - 4, R.Left + 4, R.Bottom));
}

// ---------------------------------------------------------------------------
// Design panel

TGridDesignPanelVx::TGridDesignPanelVx(TCustomDBAxisGridVx* AGrid)
    : TCustomPanel(AGrid),
      FGrid(AGrid),
      FComponentList(std::make_unique<TStringList>()),
      FNotAssignedProperty(std::make_unique<TNotAssignedPropertyVx>()) {}

TGridDesignPanelVx::~TGridDesignPanelVx() = default;

TGridDesignPanelVx* TGridDesignPanelVx::CreateForGrid(TCustomDBAxisGridVx* AGrid) {
  // The grid is the panel's owner and frees it, which is why a plain pointer is enough.
  auto* P = new TGridDesignPanelVx(AGrid);
  P->SetName(PanelName);
  TControlStyle S = P->ControlStyle();
  // Keeps the designer from placing other controls inside the panel.
  S.Exclude(csAcceptsControls);
  P->SetControlStyle(S);
  // The width stays 0 until UpdateState knows how many slots to show. The height of 34 is the 28
  // pixel icon, 2 pixels above and below it and a one pixel border on each side.
  P->SetBounds(AGrid->Width() - 130, AGrid->Height() - 36, 0, 34);
  P->SetBevelOuter(bvNone);
  P->SetBorderStyle(bsSingle);
  P->SetParentCtl3D(false);
  P->SetCtl3D(false);
  // The anchors hold the panel in the bottom right corner when the grid is resized between two
  // calls of UpdateState.
  P->SetAnchors(TAnchors{akRight, akBottom});
  P->SetCaption("");
  P->SetColor(clSkyBlue);
  P->SetParent(AGrid);
  return P;
}

// Created on first use and owned by the panel. The controller's column menu uses this same object,
// so whoever fills it clears it first.
TPopupMenu* TGridDesignPanelVx::DropdownMenu() {
  if (!FDropdownMenu) FDropdownMenu = new TPopupMenu(this);
  return FDropdownMenu;
}

IDesigner* TGridDesignPanelVx::GetDesigner() const { return DesignerOf(FGrid); }

// The slots follow a chain: 0 is the data source, 1 its dataset, 2 the memory table's data driver
// and 3 that driver's provider dataset. A missing link leaves the later slots empty too.
TComponent* TGridDesignPanelVx::SlotComponent(Integer Slot) const {
  TDataSource* DS = FGrid->DataSource();
  TComponent* C = nullptr;
  switch (Slot) {
    case 0: C = DS; break;
    case 1: C = DS ? DS->DataSet() : nullptr; break;
    case 2:
    case 3: {
      auto* MT = dynamic_cast<TCustomMemTableVx*>(DS ? DS->DataSet() : nullptr);
      TDataDriverVx* Driver = MT ? MT->DataDriver() : nullptr;
      if (Slot == 2)
        C = Driver;
      else if (Driver && GetPropInfo(Driver, "ProviderDataSet"))
        C = dynamic_cast<TComponent*>(GetObjectProp(Driver, "ProviderDataSet"));
      break;
    }
    default: break;
  }
  // Only components with the grid's own owner are shown. A data source that lives on another
  // module leaves slot 0 empty, though its dataset can still fill slot 1.
  return C && C->Owner() == FGrid->Owner() ? C : nullptr;
}

bool TGridDesignPanelVx::SlotShown(Integer Slot) const {
  // A grid without a data source still shows slot 0, with the "N/A" picture, so that there is a
  // place to click to create or assign one.
  if (Slot == 0 && !FGrid->DataSource()) return true;
  return SlotComponent(Slot) != nullptr;
}

TPersistent* TGridDesignPanelVx::SlotObject(Integer Slot) const {
  if (Slot == 0 && !FGrid->DataSource()) return FNotAssignedProperty.get();
  return SlotComponent(Slot);
}

// Slot K takes 28 columns from 2 + SlotWidth * K, so slot 0 covers X from 2 to 29. With a client
// height of 32, Y runs from 2 to 29. The gaps between icons and the margins give -1.
Integer TGridDesignPanelVx::SlotAt(Integer X, Integer Y, Integer ClientHeight) {
  if (Y < 2 || Y >= ClientHeight - 2) return -1;
  for (Integer K = 0; K < SlotCount; ++K)
    if (X >= 2 + SlotWidth * K && X < 30 + SlotWidth * K) return K;
  return -1;
}

TPersistent* TGridDesignPanelVx::SelectedObject() const { return SingleSelection(GetDesigner()); }

void TGridDesignPanelVx::UpdateState() {
  // FUpdating stops re-entry: the changes below can notify the designer, and ItemsModified leads
  // back here through UpdatePanels. Without a window the client sizes needed below are not to be
  // had.
  if (!FGrid->HandleAllocated() || ComponentState().Contains(csDestroying) || FUpdating) return;
  TScopedFlag Updating(FUpdating);
  // RestoreDesignPositions skips items marked InGrid, so clearing the mark on each one makes it
  // handle them all.
  if (TCollection* Info = FGrid->DesignInfoCollection())
    for (Integer I = 0; I < Info->Count(); ++I)
      if (auto* It = dynamic_cast<TSaveComponentDesignInfoItemVx*>(Info->Items(I))) It->SetInGrid(false);
  // The panel reaches the last shown slot: every slot keeps its place.
  Integer Last = -1;
  // Only the highest shown slot counts. If slots 0 and 2 are shown, Last is 2 and the panel is
  // three slots wide with a gap in the middle.
  for (Integer K = 0; K < SlotCount; ++K)
    if (SlotShown(K)) Last = K;
  RestoreDesignPositions();
  const Integer W = SlotWidth * (Last + 1);
  TGridOutBoundaryDataVx* O = FGrid->OutBoundaryData();
  // Places the panel inside the grid's outer bands. With a client width of 400, W = 60 and a right
  // indent of 16, L is 400 - 60 - 16 - 4 = 320. The 36 below covers the panel's height of 34 and
  // leaves 2 pixels free.
  const Integer L = FGrid->ClientWidth() - W - O->RightIndent() - 4;
  const Integer T = FGrid->ClientHeight() - O->BottomIndent() - 36;
  // W is a client width, so the border, Width() - ClientWidth(), is added to get the outer width.
  SetBounds(L, T, W > 0 ? W + (Width() - ClientWidth()) : 0, 34);
  SetVisible(Last >= 0);
  Invalidate();
}

// Moves components back to the designer positions saved in the grid and then drops the saved
// items, so each position is applied once at most.
void TGridDesignPanelVx::RestoreDesignPositions() {
  TCollection* Info = FGrid->DesignInfoCollection();
  TComponent* Owner = FGrid->Owner();
  if (!Info || !Owner) return;
  // This position marks a component that was hidden; such an item is deleted without moving
  // anything.
  const LongInt Hidden = MakeDesignInfo(-20, -20);
  // Runs backwards because deleting an item takes it out of the collection and shifts those after
  // it.
  for (Integer I = Info->Count() - 1; I >= 0; --I) {
    auto* It = dynamic_cast<TSaveComponentDesignInfoItemVx*>(Info->Items(I));
    if (!It || It->InGrid()) continue;
    TComponent* C = Owner->FindComponent(It->ComponentName());
    const LongInt Pos = MakeDesignInfo(It->Left(), It->Top());
    if (C && Pos != Hidden) {
      C->SetDesignInfo(Pos);
      if (IDesigner* D = GetDesigner()) D->Modified();
      if (IOTAModuleServices* MS = ModuleServices()) MS->SaveAll();
    }
    // Reached also when the component no longer exists or its saved position is the hidden one.
    delete It;
  }
}

void TGridDesignPanelVx::Paint() {
  TCustomPanel::Paint();
  TCanvas* C = Canvas();
  // Null when several objects are selected, so a frame appears only for a single selection.
  TPersistent* Sel = SelectedObject();
  for (Integer K = 0; K < SlotCount; ++K) {
    if (!SlotShown(K)) continue;
    TComponent* Comp = SlotComponent(K);
    const Integer X = 2 + SlotWidth * K;
    // Slot 0 is the only one that can be shown without a component, and it then gets the "N/A"
    // picture.
    C->Draw(X, 2, GridDesignPicture(Comp ? Comp->ClassType() : nullptr), IconAlpha);
    if (Sel && Sel == SlotObject(K)) DrawSelectionFrame(X);
  }
}

void TGridDesignPanelVx::DrawSelectionFrame(Integer X) {
  TCanvas* C = Canvas();
  // Right and Bottom name the icon's last pixels here, not the ones after them. For X = 2 the
  // image marks cover columns 0 to 7 and 25 to 32, while the black squares are 5 pixels wide and
  // centred on the corner pixels, in columns 0 to 4 and 27 to 31.
  const TRect R(X, 2, X + 27, 29);
  if (TBitmap* Corner = GridDesignControler() ? GridDesignControler()->GetSelectComponentCornerImage() : nullptr) {
    for (TPoint P : {TPoint(R.Left - 2, R.Top - 2), TPoint(R.Right - 4, R.Top - 2), TPoint(R.Right - 4, R.Bottom - 4),
                     TPoint(R.Left - 2, R.Bottom - 4)})
      C->StretchDraw(TRect(P.X, P.Y, P.X + 8, P.Y + 8), Corner);
    return;
  }
  for (TPoint P : {TPoint(R.Left, R.Top), TPoint(R.Right, R.Top), TPoint(R.Right, R.Bottom), TPoint(R.Left, R.Bottom)})
    FillBlack(C, TRect(P.X - 2, P.Y - 2, P.X + 3, P.Y + 3));
}

// A result of 1 makes the designer pass mouse messages to the panel, so that MouseDown runs at
// design time.
void TGridDesignPanelVx::CMDesignHitTest(TMessage& Message) { Message.Result = 1; }

// Selects what was pressed; a right press or a left double click then goes on to a menu. A real
// component gets the designer's context menu if there is one, and otherwise a menu of its editor's
// verbs.
void TGridDesignPanelVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomPanel::MouseDown(Button, Shift, X, Y);
  IDesigner* D = GetDesigner();
  const Integer Slot = SlotAt(X, Y, ClientHeight());
  TPersistent* Pressed = nullptr;
  bool SourceMissing = false;
  if (Slot == 0 && !FGrid->DataSource()) {
    Pressed = FNotAssignedProperty.get();
    SourceMissing = true;
  } else if (Slot == 1 && FGrid->DataSource() && !FGrid->DataSource()->DataSet()) {
    Pressed = FNotAssignedProperty.get();
  } else if (Slot >= 0) {
    Pressed = SlotComponent(Slot);
  }
  if (Pressed && D) {
    // Must come before the menu part, since the designer's context menu is asked for by selection.
    D->SelectComponent(Pressed);
    Invalidate();
  }
  const bool Double = Button == mbLeft && Shift.Contains(ssDouble);
  if (Button != mbRight && !Double) return;
  TPoint Screen = ClientToScreen(TPoint(X, Y));
  if (Pressed && Pressed != FNotAssignedProperty.get() && D) {
    if (std::unique_ptr<TPopupMenu> M = D->GetSelectionContextMenu(Screen)) {
      // Kept in a field because a menu item's click can be handled after Popup has returned, when
      // a local menu would be gone.
      FContextMenu = std::move(M);
      FContextMenu->Popup(Screen.X, Screen.Y);
      return;
    }
  }
  TPopupMenu* Menu = DropdownMenu();
  Menu->Items()->Clear();
  if (SourceMissing)
    FillDataSourceMenu();
  else if (auto* C = dynamic_cast<TComponent*>(Pressed); C && Pressed != FNotAssignedProperty.get())
    FillVerbMenu(C);
  if (Menu->Items()->Count() == 0) return;
  // A double click runs the first item at once instead of showing the menu; for a component that
  // is its editor's first verb.
  if (Double)
    Menu->Items()->Items(0)->Click();
  else
    Menu->Popup(Screen.X, Screen.Y);
}

void TGridDesignPanelVx::FillDataSourceMenu() {
  IDesigner* D = GetDesigner();
  TMenuItem* Root = DropdownMenu()->Items();
  TMenuItem* Create = NewItem(DropdownMenu(), "Create DataSource as ");
  Root->Add(Create);
  TStringList Classes;
  GetComponentNamesVx(&Classes, TDataSource::StaticClass(), false, FGrid, "DataSource");
  for (Integer I = 0; I < Classes.Count(); ++I) {
    auto* It = NewAssignItem(DropdownMenu(), Classes.Strings(I), FGrid, this, D, "DataSource");
    // The new data source gets the grid's own owner, which SlotComponent requires before it shows
    // a component.
    It->Owner = FGrid->Owner();
    It->PropValueClass = ComponentNamesClass(&Classes, I);
    Create->Add(It);
  }
  TMenuItem* Assign = NewItem(DropdownMenu(), "Assign DataSource by ");
  Root->Add(Assign);
  // CheckComponent fills this list through the callback, one call for each name. Without a
  // designer it stays empty and so does the submenu.
  FComponentList->Clear();
  if (D) D->GetComponentNames(TDataSource::StaticClass(), [this](const String& N) { CheckComponent(N); });
  for (Integer I = 0; I < FComponentList->Count(); ++I) {
    auto* C = dynamic_cast<TComponent*>(FComponentList->Objects(I));
    if (!C) continue;
    auto* It = NewAssignItem(DropdownMenu(), "Assign DataSource to " + FComponentList->Strings(I) + ": " +
                             C->ClassName(), FGrid, this, D, "DataSource");
    It->PropValue = C;
    Assign->Add(It);
  }
}

void TGridDesignPanelVx::FillVerbMenu(TComponent* Component) {
  TDesignerHost* Host = TDesignerHost::Running();
  // The menu then stays empty, and MouseDown shows nothing.
  if (!Host) return;
  std::shared_ptr<TComponentEditor> E = Host->Registries().GetComponentEditor(Component, GetDesigner());
  if (!E) return;
  for (Integer I = 0; I < E->GetVerbCount(); ++I) {
    auto* It = new TPanelMenuItem(DropdownMenu());
    It->SetCaption(E->GetVerb(I));
    // Each item shares the editor, which therefore lives as long as some item can still call it.
    It->ComponentEditor = E;
    It->VerbNo = I;
    It->SetOnClick([this](TObject* S) { MenuClick(S); });
    DropdownMenu()->Items()->Add(It);
  }
}

void TGridDesignPanelVx::MenuClick(TObject* Sender) {
  if (auto* It = dynamic_cast<TPanelMenuItem*>(Sender); It && It->ComponentEditor)
    It->ComponentEditor->ExecuteVerb(It->VerbNo);
}

void TGridDesignPanelVx::CheckComponent(const String& Name) {
  IDesigner* D = GetDesigner();
  TComponent* C = D ? D->GetComponent(Name) : nullptr;
  if (!C) return;
  // Components of another owner are listed with its name in front, such as
  // DataModule1.DataSource1, so that equal names can be told apart. Those of the same owner appear
  // by plain name, except one named like the grid.
  if (C->Owner() != FGrid->Owner()) {
    const String OwnerName = C->Owner() ? C->Owner()->Name() : String();
    FComponentList->AddObject(OwnerName + "." + C->Name(), C);
  } else if (!SameText(C->Name(), FGrid->Name())) {
    FComponentList->AddObject(C->Name(), C);
  }
}

// ---------------------------------------------------------------------------
// Menu items

void TAssignComponentPropertyMenuItem::Click() {
  TMenuItem::Click();
  // An existing component is the starting value. If a class is given and there is a designer, the
  // component created from it takes its place.
  TComponent* Value = PropValue;
  if (PropValueClass && LDesigner) Value = LDesigner->CreateComponent(PropValueClass, Owner, 0, 0, 0, 0);
  // Items without a target, such as separator lines, or with no value to assign fall through here
  // without changing anything.
  if (Component && Value && !PropName.empty()) {
    SetObjectProp(Component, PropName, Value);
    if (DesignPanel && DesignPanel->GetDesigner()) DesignPanel->GetDesigner()->Modified();
  }
  // Refreshes the icons even if nothing was assigned.
  if (DesignPanel) DesignPanel->UpdateState();
}

void TFavoriteComponentListMenuItem::Click() {
  TMenuItem::Click();
  TStringList Favourites, All;
  GetFavouriteComponentList(FClass, &Favourites, false);
  GetComponentNamesVx(&All, FClass, false, nullptr, "");
  // The list is stored only when the dialog returns true; otherwise the old favourites remain.
  if (SelectFavouriteComponentList(&Favourites, &All)) SetFavouriteComponentList(FClass, &Favourites);
}

// ---------------------------------------------------------------------------
// Controller

TDBGridVxDesignControler::TDBGridVxDesignControler() : FCornerImage(MakeCornerImage()) {
  // From here on the designer calls ItemsModified and SelectionChanged. The destructor has to take
  // the registration back, or the designer would keep a pointer to a deleted object.
  RegisterDesignNotification(this);
}

TDBGridVxDesignControler::~TDBGridVxDesignControler() { UnregisterDesignNotification(this); }

bool TDBGridVxDesignControler::IsDesignHitTest(TPersistent* Control, Integer X, Integer Y, TShiftState AShift) {
  TCustomDBAxisGridVx* G = AsGrid(Control);
  if (!G) return false;
  TGridStateVx State = gsNormalVx;
  Integer Index = -1, Pos = 0, Ofs = 0;
  G->CalcSizingState(X, Y, State, Index, Pos, Ofs);
  // Where a drag would resize something, the point is no hit, so DesignMouseDown selects nothing
  // there.
  if (State != gsNormalVx) return false;
  if (G->DesignHitTestObject(X, Y)) return true;
  // With the left button down, the area of the panel counts as a hit too, but only while the grid
  // has a data source.
  if (AShift.Contains(ssLeft) && G->DataSource())
    if (TControl* P = G->FindChildControl(PanelName); P && P->BoundsRect().Contains(TPoint(X, Y))) return true;
  TRect R;
  // The outer band at the top counts as a hit even when no object lies under the point.
  return G->OutBoundaryData()->GetOutBoundaryRect(R, cbtTopVx) && R.Contains(TPoint(X, Y));
}

bool TDBGridVxDesignControler::ControlIsObjInspSelected(TPersistent* Control) {
  return Control && GetObjInspSelectedControl(Control) == Control;
}

TPersistent* TDBGridVxDesignControler::GetObjInspSelectedControl(TPersistent* BaseControl) {
  // The designer is found through a component, while parts of a grid may be plain persistent
  // objects. The walk goes up the owners to the first component.
  TPersistent* P = BaseControl;
  while (P && !dynamic_cast<TComponent*>(P)) P = P->GetOwner();
  return SingleSelection(DesignerOf(dynamic_cast<TComponent*>(P)));
}

TCollectionItemClass TDBGridVxDesignControler::GetDesignInfoItemClass() {
  // UpdateState and RestoreDesignPositions cast the saved items to this class and pass over any
  // others.
  return TSaveComponentDesignInfoItemVx::StaticClass();
}

TBitmap* TDBGridVxDesignControler::GetSelectComponentCornerImage() {
  return FCornerImage && !FCornerImage->Empty() ? FCornerImage.get() : nullptr;
}

void TDBGridVxDesignControler::DesignMouseDown(TPersistent* Control, Integer X, Integer Y, TShiftState AShift) {
  if (!IsDesignHitTest(Control, X, Y, AShift)) {
    // A null control is ignored; only an object that is not a grid raises the exception.
    if (Control && !AsGrid(Control)) throw Exception(NotAnAxisGrid);
    return;
  }
  TCustomDBAxisGridVx* G = AsGrid(Control);
  TObject* Hit = G->DesignHitTestObject(X, Y);
  IDesigner* D = DesignerOf(G);
  // Where no persistent object was hit, as in an empty part of the top band, the selection stays
  // as it is.
  if (auto* HitP = dynamic_cast<TPersistent*>(Hit); HitP && D) D->SelectComponent(HitP);
  G->Invalidate();
  TAxisBarVx* Bar = AsBar(Hit);
  if (!AShift.Contains(ssRight) || !Bar) return;
  TGridDesignPanelVx* P = PanelOf(G);
  if (!P) return;
  BuildBarMenu(G, Bar);
  // The popup needs the mouse, so the capture taken by the press is given up first.
  ReleaseCapture();
  const TPoint S = G->ClientToScreen(TPoint(X, Y));
  P->DropdownMenu()->Popup(S.X, S.Y);
}

void TDBGridVxDesignControler::BuildBarMenu(TCustomDBAxisGridVx* G, TAxisBarVx* Bar) {
  // The caller has already made sure that the panel exists, so P is used without a check.
  TGridDesignPanelVx* P = PanelOf(G);
  TPopupMenu* M = P->DropdownMenu();
  M->Items()->Clear();
  IDesigner* D = DesignerOf(G);
  // May be null. The items then carry no target and their clicks assign nothing.
  TDBLookupDataVx* Lookup = Bar->LookupParams();

  TMenuItem* Create = NewItem(M, "Create LookupParams.LookupDataSet as ");
  M->Items()->Add(Create);
  TStringList Lines;
  GetFavouriteComponentList(TDataSet::StaticClass(), &Lines, true);
  if (Lines.Count() == 0) {
    Lines.Add("TMemTableVx");
  } else if (const Integer I = Lines.IndexOf("TMemTableVx"); I > 0) {
    // Moves TMemTableVx to the top and a separator right above it along with it. From A, "-",
    // TMemTableVx, B the separator goes first, giving "-", A, TMemTableVx, B, and then the class,
    // giving TMemTableVx, "-", A, B. An entry already at the top, or absent, changes nothing.
    const bool LineAbove = Lines.Strings(I - 1) == "-";
    // Saved before the deletion so that the object attached to the line goes back in with it.
    TObject* O = Lines.Objects(I);
    if (LineAbove) {
      Lines.Delete(I - 1);
      Lines.InsertObject(0, "-", nullptr);
    }
    const Integer At = Lines.IndexOf("TMemTableVx");
    Lines.Delete(At);
    Lines.InsertObject(0, "TMemTableVx", O);
  }
  for (Integer I = 0; I < Lines.Count(); ++I) {
    const bool Line = Lines.Strings(I) == cLineCaption;
    auto* It = NewAssignItem(M, Lines.Strings(I), Line ? nullptr : Lookup, P, D, "LookupDataSet");
    if (!Line) {
      It->Owner = G->Owner();
      It->PropValueClass = FindVexorClass(Lines.Strings(I));
    }
    Create->Add(It);
  }
  Create->Add(NewItem(M, "-"));
  auto* Fav = new TFavoriteComponentListMenuItem(M);
  Fav->SetCaption("Change Favorite DataSets...");
  Fav->FClass = TDataSet::StaticClass();
  Create->Add(Fav);

  TMenuItem* Assign = NewItem(M, "Assign LookupParams.LookupDataSet by ");
  M->Items()->Add(Assign);
  // The list is shared with the panel's data source menu, so entries from an earlier menu must be
  // cleared.
  P->ComponentList()->Clear();
  if (D) D->GetComponentNames(TDataSet::StaticClass(), [P](const String& N) { P->CheckComponent(N); });
  for (Integer I = 0; I < P->ComponentList()->Count(); ++I) {
    auto* C = dynamic_cast<TComponent*>(P->ComponentList()->Objects(I));
    if (!C) continue;
    String Caption = P->ComponentList()->Strings(I) + ": " + C->ClassName();
    if (Lookup && Lookup->LookupDataSet() == C) Caption += " (assigned)";
    auto* It = NewAssignItem(M, Caption, Lookup, P, D, "LookupDataSet");
    It->PropValue = C;
    Assign->Add(It);
  }

  auto AddTagged = [&](const String& Caption, void (TDBGridVxDesignControler::*Handler)(TObject*)) {
    TMenuItem* It = NewItem(M, Caption);
    // The handlers receive only the sender, so the bar travels in the tag as an address and
    // TaggedBar turns it back. The bar must still exist when the item is clicked.
    It->SetTag(reinterpret_cast<NativeInt>(Bar));
    // Handler is captured by value because the click comes long after this parameter has gone.
    It->SetOnClick([this, Handler](TObject* S) { (this->*Handler)(S); });
    M->Items()->Add(It);
  };
  AddTagged("Adjust LookupParams...", &TDBGridVxDesignControler::AdjustLookupParamsMenuClick);
  AddTagged("EditButtons Collection Editor...", &TDBGridVxDesignControler::ShowEditButtonsCollectionWindow);
  AddTagged("CellButtons Collection Editor...", &TDBGridVxDesignControler::ShowCellButtonsCollectionWindow);
}

namespace {

TAxisBarVx* TaggedBar(TObject* Sender) {
  auto* It = dynamic_cast<TMenuItem*>(Sender);
  return It ? reinterpret_cast<TAxisBarVx*>(It->Tag()) : nullptr;
}

TCustomDBAxisGridVx* GridOfBar(TAxisBarVx* Bar) {
  // Climbs the owner chain from the bar to its grid. A null bar skips the loop and gives nullptr.
  for (TPersistent* P = Bar; P; P = P->GetOwner())
    if (auto* G = AsGrid(P)) return G;
  return nullptr;
}

}  // namespace

void TDBGridVxDesignControler::AdjustLookupParamsMenuClick(TObject* Sender) {
  TAxisBarVx* Bar = TaggedBar(Sender);
  TCustomDBAxisGridVx* G = GridOfBar(Bar);
  if (!Bar || !G || !Bar->LookupParams()) return;
  TDBLookupDataVx* L = Bar->LookupParams();
  IDesigner* D = DesignerOf(G);
  // The dialog works on copies, so cancelling it leaves the bar as it was.
  String Key = L->KeyFieldNames(), LookupKey = L->LookupKeyFieldNames(), Result = L->LookupDisplayFieldName();
  TDataSet* LookupDS = L->LookupDataSet();
  TDataSet* DS = G->DataSource() ? G->DataSource()->DataSet() : nullptr;
  if (!EditLookupLink(G, D, DS, Key, LookupKey, Result, LookupDS)) return;
  L->SetLookupDataSet(LookupDS);
  L->SetKeyFieldNames(Key);
  L->SetLookupKeyFieldNames(LookupKey);
  L->SetLookupDisplayFieldName(Result);
  if (D) D->Modified();
}

void TDBGridVxDesignControler::ShowEditButtonsCollectionWindow(TObject* Sender) {
  TAxisBarVx* Bar = TaggedBar(Sender);
  TCustomDBAxisGridVx* G = GridOfBar(Bar);
  if (Bar && G) ShowCollectionEditor(DesignerOf(G), G, Bar->EditButtons(), "EditButtons");
}

void TDBGridVxDesignControler::ShowCellButtonsCollectionWindow(TObject* Sender) {
  TAxisBarVx* Bar = TaggedBar(Sender);
  TCustomDBAxisGridVx* G = GridOfBar(Bar);
  if (Bar && G) ShowCollectionEditor(DesignerOf(G), G, Bar->CellButtons(), "CellButtons");
}

void TDBGridVxDesignControler::DrawDesignSelectedBorder(TCanvas* Canvas, const TRect& ARect) {
  DrawDesignSelectionCorners(Canvas, ARect, GetSelectComponentCornerImage());
}

void TDBGridVxDesignControler::RegisterChangeSelectedNotification(TPersistent* Control) {
  // A second registration is ignored, which keeps a grid from getting two panels of the same name.
  if (std::find(FGridList.begin(), FGridList.end(), Control) != FGridList.end()) return;
  FGridList.push_back(Control);
  if (TCustomDBAxisGridVx* G = AsGrid(Control)) TGridDesignPanelVx::CreateForGrid(G);
}

void TDBGridVxDesignControler::UnregisterChangeSelectedNotification(TPersistent* Control) {
  // The panel is not freed here, as it belongs to the grid. Both lists must forget the address, or
  // a later object at the same address would pass for a known one.
  std::erase(FGridList, Control);
  std::erase(FWindowed, Control);
}

void TDBGridVxDesignControler::UpdatePanels() {
  for (TPersistent* P : FGridList)
    if (TGridDesignPanelVx* Panel = PanelOf(AsGrid(P))) Panel->UpdateState();
}

void TDBGridVxDesignControler::KeyProperyModified(TControl* Control) {
  // All panels are refreshed, since several grids can share the changed component.
  UpdatePanels();
  auto* G = dynamic_cast<TCustomDBAxisGridVx*>(Control);
  if (!G || std::find(FGridList.begin(), FGridList.end(), G) == FGridList.end()) return;
  const TComponentState S = G->ComponentState();
  // Changes made while a form is loading or being destroyed are not edits, so they must not mark
  // it as modified.
  if (!G->HandleAllocated() || S.Contains(csLoading) || S.Contains(csReading) || S.Contains(csDestroying)) return;
  // The first call with a window follows the window's creation.
  if (std::find(FWindowed.begin(), FWindowed.end(), G) == FWindowed.end()) {
    // Only noted, not reported, so that opening a form does not mark it as changed. The next call
    // for the same grid goes on to Modified.
    FWindowed.push_back(G);
    return;
  }
  if (IDesigner* D = DesignerOf(G)) D->Modified();
}

void TDBGridVxDesignControler::SelectComponent(TComponent* Component, TPersistent* Instance) {
  if (IDesigner* D = DesignerOf(Component)) D->SelectComponent(Instance);
}

// The grid counts as belonging to itself, since the walk starts at the object and not at its
// owner.
bool TDBGridVxDesignControler::IsObjectBelongToGrid(TPersistent* Grid, TPersistent* Object) {
  for (TPersistent* P = Object; P; P = P->GetOwner())
    if (P == Grid) return true;
  return false;
}

void TDBGridVxDesignControler::ItemsModified(IDesigner*) { UpdatePanels(); }

void TDBGridVxDesignControler::SelectionChanged(IDesigner*, const IDesignerSelections* ASelection) {
  // A null selection becomes an empty list, so the panels are still repainted.
  std::vector<TPersistent*> Selection;
  for (Integer I = 0; ASelection && I < ASelection->Count(); ++I) Selection.push_back(ASelection->Items(I));
  for (TPersistent* P : FGridList) {
    TCustomDBAxisGridVx* G = AsGrid(P);
    if (!G) continue;
    for (TPersistent* O : Selection)
      if (IsObjectBelongToGrid(G, O)) G->Invalidate();
    // Each panel is repainted, because its frame may have to vanish when the selection moves
    // elsewhere.
    if (TGridDesignPanelVx* Panel = PanelOf(G)) Panel->Invalidate();
  }
  FOldSelection = std::move(Selection);
}

// ---------------------------------------------------------------------------
// Package life

TDBGridVxDesignControler* GridDesignControler() { return TheControler(); }

namespace {

void StartGridDesignControler() {
  PictureCache() = new std::map<String, std::unique_ptr<TBitmap>>();
  TheControler() = new TDBGridVxDesignControler();
  // Handed over last, when the controller is complete and the cache exists.
  SetDBGridVxDesigntControler(TheControler());
}

void StopGridDesignControler() {
  // Another controller installed in the meantime is left alone. The link is cut before the delete
  // so that the grids do not keep a dead pointer.
  if (DBGridVxDesigntControler() == TheControler()) SetDBGridVxDesigntControler(nullptr);
  delete TheControler();
  TheControler() = nullptr;
  // This frees the pictures handed out earlier. Setting the pointer to null afterwards sends later
  // requests to the fallback map.
  delete PictureCache();
  PictureCache() = nullptr;
}

struct TGridDesignControlerRegistrar {
  TGridDesignControlerRegistrar() {
    // The constructor of this static object only enters the steps in the unit list; the controller
    // itself is created when the start step is run.
    AddVexorUnitSteps("GridVxEd", {&StartGridDesignControler, nullptr, &StopGridDesignControler});
  }
} GridDesignControlerRegistrar;

}  // namespace

}  // namespace vx
