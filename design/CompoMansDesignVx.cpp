/*
 * Keeps a dockable view of a form's non-visual components and moves their design icons out of
 * sight and back. A static registrar hooks the component editor and a deletion handler into the
 * host; the verb opens one window per designer and manager. Inside a window, UpdateList fills
 * FChilderList and a memory table from the form, and the grid's rows carry component pointers that
 * are checked against FChilderList before use. Selection runs both ways between grid and designer,
 * and three flags keep each side from answering its own change. Hiding and showing edit
 * FOldPosList, which SaveStep writes back to the manager.
 */
#include "design/CompoMansDesignVx.h"

#include <algorithm>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridFilterRowVx.h"
#include "dbgrid/DBGridParamsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/DesignerHost.h"
#include "design/VexorReg.h"
#include "foundation/CompoMansVx.h"
#include "grids/ObjectInspectorVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCompoManVxEditor)
VX_IMPLEMENT_CLASS(TCompoListEditor)

namespace {

constexpr const char* SHiden = "(Hiden)";
constexpr const char* SCaptionPrefix = "Form Components Manager - ";
// Appended to the designer's base registry key. The section below it is the manager's class name,
// so managers of the same class share one set of bounds.
constexpr const char* SBoundsKey = "Property Editors\\Collection Editor";

// The list grid: while rows are multi-selected, the cells of the selected
// rows are drawn selected and every other cell plainly, the current row too.
class TCompoListGridVx : public TDBGridVx {
 public:
  explicit TCompoListGridVx(TComponent* AOwner) : TDBGridVx(AOwner) {}
  bool HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Value, TGridDrawState AState,
                              TColor& AColor, TFont* AFont) override {
    // The rows come from the grid's multi-selection. While it is empty the inherited colouring
    // decides, which keeps the usual highlight of the current row.
    TBookmarkListVx* Rows = SelectedRows();
    if (Rows->Count() == 0) return TDBGridVx::HighlightDataCellColor(DataCol, DataRow, Value, AState, AColor, AFont);
    // The data set stands on the row being drawn.
    if (!Rows->CurrentRowSelected()) return false;
    AColor = clHighlight;
    AFont->SetColor(clHighlightText);
    return true;
  }
};

// A function-local static exists from its first use, so it does not depend on the order in which
// static objects of different units are built. The constructor of a window adds to it and the
// destructor takes away.
std::vector<TCompoListEditor*>& OpenEditors() {
  static std::vector<TCompoListEditor*> List;
  return List;
}

// The position lives packed in the component's DesignInfo value; this and SetPositionOf are the
// two places here that unpack and pack it.
TPoint PositionOf(TComponent* C) { return DesignInfoPosition(C->DesignInfo()); }

void SetPositionOf(TComponent* C, Integer Left, Integer Top) { C->SetDesignInfo(MakeDesignInfo(Left, Top)); }

// "Name,Left,Top": the name and the two numbers; EConvertError for a
// number that is no integer. The numbers are design positions, signed
// 16-bit values.
struct TPosLine {
  String Name;
  Integer Left = 0;
  Integer Top = 0;
};

// Splits at the first two commas: "Table1,16,-50" has them at 6 and 9, giving the name "Table1",
// Left 16 and Top -50. Everything behind the second comma must be one integer, so "Table1,16,24,8"
// fails in StrToInt on "24,8".
TPosLine ParsePosLine(const String& Line) {
  TPosLine R;
  const auto First = Line.find(',');
  const auto Second = First == String::npos ? String::npos : Line.find(',', First + 1);
  if (Second == String::npos)
    throw EConvertError("Component position line \"" + Line + "\" is not Name,Left,Top");
  R.Name = Line.substr(0, First);
  R.Left = StrToInt(Line.substr(First + 1, Second - First - 1));
  R.Top = StrToInt(Line.substr(Second + 1));
  // Checked before the numbers reach MakeDesignInfo: each half holds 16 bits, so 40000 is refused
  // here instead of being packed.
  if (R.Left < -32768 || R.Left > 32767 || R.Top < -32768 || R.Top > 32767)
    throw EConvertError("Component position line \"" + Line + "\" is out of the design range");
  return R;
}

String PosText(const TPoint& P) { return IntToStr(P.X) + "," + IntToStr(P.Y); }

void SaveAllModules() {
  // Without module services there is nothing to save through, and the call does nothing.
  if (IOTAModuleServices* Services = ModuleServices()) Services->SaveAll();
}

// Gives the remembered positions of a deleted manager back to its form's
// components.
class TDesignNotificationHandler : public IDesignNotification {
 public:
  // Runs for each deletion the host reports, so the cast picks out managers first. It works from
  // the manager's own lines and needs no open window.
  void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) override {
    auto* Manager = dynamic_cast<TCompoManVx*>(AItem);
    // The owner is the form whose components are looked up by name; without one no position can be
    // given back.
    if (!Manager || !Manager->Owner()) return;
    TStringList* Lines = Manager->VisibleComponentListPos();
    for (Integer I = 0; I < Lines->Count(); ++I) {
      TPosLine Pos;
      try {
        Pos = ParsePosLine(Lines->Strings(I));
      } catch (const EConvertError&) {
        // A damaged line gives back nothing; the manager is going anyway.
        continue;
      }
      // A name that no longer belongs to a component is passed over. The manager itself is
      // excluded too, since it is on its way out.
      if (TComponent* C = Manager->Owner()->FindComponent(Pos.Name); C && C != Manager)
        SetPositionOf(C, Pos.Left, Pos.Top);
    }
    if (ADesigner) ADesigner->Modified();
    SaveAllModules();
  }
  void ItemInserted(IDesigner*, TPersistent*) override {}
  void ItemsModified(IDesigner*) override {}
  void SelectionChanged(IDesigner*, const IDesignerSelections*) override {}
  void DesignerOpened(IDesigner*, bool) override {}
  void DesignerClosed(IDesigner*, bool) override {}
};

// Owns the handler while the host holds a plain pointer to it, so the object has to live from
// registration until after it is unregistered.
std::unique_ptr<TDesignNotificationHandler>& NotificationHandler() {
  static std::unique_ptr<TDesignNotificationHandler> Handler;
  return Handler;
}

// The one static instance below does its work when the package is loaded: it registers the editor
// class and leaves the start and end steps for the unit list to run.
struct TCompoMansDesignRegistrar {
  TCompoMansDesignRegistrar() {
    RegisterVexorComponentEditor("TCompoManVxEditor", TComponentEditorClass::Of<TCompoManVxEditor>());
    AddVexorUnitSteps("CompoMansDesignVx",
                      {[] {
                         NotificationHandler() = std::make_unique<TDesignNotificationHandler>();
                         RegisterDesignNotification(NotificationHandler().get());
                       },
                       nullptr,
                       [] {
                         // Unregister first, destroy second: in the other order the host would
                         // hold a pointer to a freed handler.
                         UnregisterDesignNotification(NotificationHandler().get());
                         NotificationHandler().reset();
                         // Windows still open go with the package; closing
                         // ones are freed by their pending release.
                         std::vector<TCompoListEditor*> Open = OpenEditors();
                         // The loop runs over a copy, because a window's destructor erases it from
                         // OpenEditors, which would upset iteration over the list itself.
                         for (TCompoListEditor* E : Open) E->Close();
                       }});
  }
} CompoMansDesignRegistrar;

}  // namespace

// The position alone is the mark; there is no separate flag. A component that stands at exactly
// 0,-50 for another reason therefore counts as hidden.
bool IsHiddenComponent(TComponent* Component) {
  const TPoint P = PositionOf(Component);
  return P.X == HiddenDesignLeft && P.Y == HiddenDesignTop;
}

String TCompoManVxEditor::GetVerb(Integer Index) { return Index == 0 ? "Component List editor..." : String(); }

void TCompoManVxEditor::ExecuteVerb(Integer Index) {
  // A component of another class makes the cast give nullptr, which ShowComponentListEditor
  // answers by opening nothing.
  if (Index == 0) ShowComponentListEditor(Designer(), dynamic_cast<TCompoManVx*>(Component()));
}

const std::vector<TCompoListEditor*>& CompoListEditors() { return OpenEditors(); }

TCompoListEditor* ShowComponentListEditor(IDesigner* Designer, TCompoManVx* Manager) {
  if (!Designer || !Manager) return nullptr;
  // Designer and manager must both match, so managers on different forms get windows of their own.
  for (TCompoListEditor* E : OpenEditors())
    if (E->Designer() == Designer && E->CompoList() == Manager) {
      E->Show();
      E->BringToFront();
      return E;
    }
  auto Editor = std::make_unique<TCompoListEditor>(Application());
  // The designer has to be set before the manager is bound: SetCompoList reads the stored bounds
  // under the designer's base registry key.
  Editor->SetDesigner(Designer);
  // An error here frees the window (the unique pointer) and goes on to the
  // caller, the host, which shows its text.
  Editor->SetCompoList(Manager);
  Editor->Show();
  // From here the window looks after itself: closing it sets caFree, and the application is its
  // owner until then.
  return Editor.release();
}

// ---------------------------------------------------------------------------
// The window

TCompoListEditor::TCompoListEditor(TComponent* AOwner)
    : TDesignWindow(AOwner), FOldPosList(std::make_unique<TStringList>()) {
  OpenEditors().push_back(this);
  Font()->SetName("Tahoma");
  Font()->SetHeight(-11);
  // Lets the form see keys before the focused grid does, which the F11 handler below relies on.
  SetKeyPreview(true);
  SetWidth(420);
  SetHeight(360);
  FToolBar = new TToolBar(this);
  FToolBar->SetName("ToolBar");
  FToolBar->SetParent(this);
  FToolBar->SetShowCaptions(true);
  FToolBar->SetAlign(alTop);
  // The tools are owned by the window and parented to the bar, so nothing has to free them by
  // hand.
  auto AddTool = [this](const char* Name, const char* Caption, std::function<void()> Action) {
    auto* B = new TToolButton(this);
    B->SetName(Name);
    B->SetCaption(Caption);
    B->SetParent(FToolBar);
    B->SetOnClick([Action](TObject*) { Action(); });
    return B;
  };
  FHideButton = AddTool("HideButton", "Hide", [this] { HideSelected(); });
  FShowButton = AddTool("ShowButton", "Show", [this] { ShowSelected(); });
  BuildTable();
  SetOnKeyDown([this](TObject*, Word& Key, TShiftState) {
    if (Key == VK_F11) {
      ShowInspector();
      // A zeroed key counts as handled and does not travel on to the grid.
      Key = 0;
    }
  });
}

TCompoListEditor::~TCompoListEditor() { std::erase(OpenEditors(), this); }

// Sets up the chain table, data source, grid. The fields are made first because CreateDataSet
// builds the table's structure from them.
void TCompoListEditor::BuildTable() {
  FTable = new TMemTableVx(this);
  FTable->SetName("ListTable");
  auto AddString = [this](const char* Name, Integer Size) {
    auto* F = new TStringField(FTable);
    F->SetFieldName(Name);
    F->SetSize(Size);
    F->SetDataSet(FTable);
  };
  AddString("CompName", 255);
  AddString("CompTypeName", 255);
  // Holds the component's address in the row. It does not keep the component alive, so readers go
  // through CurrentComponent, which checks it.
  auto* Ref = new TRefObjectField(FTable);
  Ref->SetFieldName("RefComp");
  Ref->SetDataSet(FTable);
  AddString("PositionStr", 20);
  FTable->CreateDataSet();
  FSource = new TDataSource(this);
  FSource->SetDataSet(FTable);
  // A null Field means that the record as a whole changed, as when the cursor moves; a change of a
  // single field is of no interest here.
  FSource->SetOnDataChange([this](TObject*, TField* Field) {
    if (!Field && !FSuppressDataChange) CurrentRowChanged();
  });
  FGrid = new TCompoListGridVx(this);
  FGrid->SetName("Grid");
  FGrid->SetParent(this);
  FGrid->SetAlign(alClient);
  // The options are read, changed and set back as a whole, so the grid's other defaults stay as
  // they are. Whole rows are selected because a command acts on components, not on cells.
  TDBGridOptions Options = FGrid->Options();
  Options.Exclude(dgEditing);
  Options.Include(dgRowSelect);
  Options.Include(dgMultiSelect);
  FGrid->SetOptions(Options);
  TDBGridVxOptions OptionsVx = FGrid->OptionsVx();
  OptionsVx.Include(dghAutoSortMarking);
  FGrid->SetOptionsVx(OptionsVx);
  FGrid->SetAutoFitColWidths(true);
  // Local filtering works on the rows already in the memory table.
  FGrid->STFilter()->SetLocal(true);
  FGrid->STFilter()->SetVisible(true);
  FGrid->SetDataSource(FSource);
  for (const auto& [Field, Caption] : {std::pair{"CompName", "Name"}, std::pair{"CompTypeName", "Type"},
                                       std::pair{"PositionStr", "PositionStr"}}) {
    TColumnVx* Column = FGrid->Columns()->Add();
    Column->SetFieldName(Field);
    Column->Title()->SetCaption(Caption);
    Column->SetReadOnly(true);
  }
  // The title filter runs the grid's own filter; the rows it hides are no
  // change of the designer's selection.
  FGrid->SetOnApplyFilter([this](TObject*) {
    // Filtering can move the cursor, and without the flag CurrentRowChanged would pass that move
    // on to the designer. The scope guard clears the flag even if the filter raises an error.
    FSuppressDataChange = true;
    TScopeGuard Done([&] { FSuppressDataChange = false; });
    FGrid->DefaultApplyFilter();
  });
  // A right click shows the designer's own menu for its selection.
  FGrid->SetOnContextPopup([this](TObject*, TPoint MousePos, bool& Handled) {
    if (!Designer()) return;
    // Set so that the grid does not go on to show a menu of its own.
    Handled = true;
    // A menu called up from the keyboard comes with a negative position; it then opens at the
    // grid's top left corner.
    const TPoint At = MousePos.X < 0 ? FGrid->ClientToScreen(TPoint(0, 0)) : FGrid->ClientToScreen(MousePos);
    // Kept in a member because the window owns the menu it was given; the next right click
    // replaces it.
    FContextMenu = Designer()->GetSelectionContextMenu(At);
    FContextMenu->Popup(At.X, At.Y);
  });
  FGrid->SetOnSelectedRowsItemChanged(
      [this](TCustomDBGridVx*, const TBookmark&, TListNotification) { GridSelectionChanged(); });
}

// Value must not be null. The class name is stored before ReadBounds, which uses it as section
// name, and the positions are loaded before any command can need them.
void TCompoListEditor::SetCompoList(TCompoManVx* Value) {
  FCompoList = Value;
  FCollectionClassName = Value->ClassName();
  ReadBounds();
  UpdateList();
  SetCaption(SCaptionPrefix + Value->Name());
  LoadOldPositions();
  UpdateButtons();
}

// Turns the stored "Table1,16,24" into "Table1=16,24", so that the list's name and value access
// finds a component's position. The lines are gathered in a local list first: an error in one of
// them leaves FOldPosList unchanged.
void TCompoListEditor::LoadOldPositions() {
  TStringList Loaded;
  TStringList* Lines = FCompoList->VisibleComponentListPos();
  for (Integer I = 0; I < Lines->Count(); ++I) {
    const TPosLine Pos = ParsePosLine(Lines->Strings(I));
    Loaded.Add(Pos.Name + "=" + IntToStr(Pos.Left) + "," + IntToStr(Pos.Top));
  }
  FOldPosList->Assign(&Loaded);
}

void TCompoListEditor::ReadBounds() {
  const String Base = Designer() ? Designer()->GetBaseRegKey() + "\\" : String();
  {
    TRegIniFile Ini(Base + SBoundsKey, KEY_READ);
    const String& S = FCollectionClassName;
    // Each value missing from the registry falls back to the window's present one, so a first
    // opening keeps the default size.
    SetBounds(Ini.ReadInteger(S, "Left", Left()), Ini.ReadInteger(S, "Top", Top()),
              Ini.ReadInteger(S, "Width", Width()), Ini.ReadInteger(S, "Height", Height()));
  }
  // A centre off the work area pulls the window back by half its size.
  const TRect Work = Screen()->WorkAreaRect();
  // With a work area from 0 to 1920, a window at Left 1900 and Width 420 has its centre at 2110;
  // Left becomes 1920 - 210 = 1710, which puts the centre on the edge and leaves half the window
  // in view.
  const Integer CX = Left() + Width() / 2, CY = Top() + Height() / 2;
  Integer L = Left(), T = Top();
  if (CX < Work.Left) L = Work.Left - Width() / 2;
  if (CY < Work.Top) T = Work.Top - Height() / 2;
  if (CX > Work.Right) L = Work.Right - Width() / 2;
  if (CY > Work.Bottom) T = Work.Bottom - Height() / 2;
  SetBounds(L, T, Width(), Height());
}

void TCompoListEditor::WriteBounds() {
  // Without a designer there is no base key to write under, and without a class name no section.
  if (!Designer() || FCollectionClassName.empty()) return;
  TRegIniFile Ini(Designer()->GetBaseRegKey() + "\\" + SBoundsKey);
  Ini.EraseSection(FCollectionClassName);
  Ini.WriteInteger(FCollectionClassName, "Width", Width());
  Ini.WriteInteger(FCollectionClassName, "Height", Height());
  Ini.WriteInteger(FCollectionClassName, "Left", Left());
  Ini.WriteInteger(FCollectionClassName, "Top", Top());
}

void TCompoListEditor::UpdateList() {
  if (!FCompoList) return;
  // Must be read before FChilderList is cleared, since CurrentComponent accepts only pointers
  // found in that list.
  TComponent* Current = CurrentComponent();
  TComponent* Form = FCompoList->Owner();
  FChilderList.clear();
  if (Form)
    for (Integer I = 0; I < Form->ComponentCount(); ++I) {
      TComponent* C = Form->Components(I);
      // Left out are the manager, a component just being deleted, visual controls, and components
      // that have a parent and so no icon of their own to hide.
      if (C == FCompoList || C == FGoing || dynamic_cast<TControl*>(C) || C->HasParent()) continue;
      FChilderList.push_back(C);
    }
  // The order ignores case. Components whose names compare equal, such as unnamed ones, keep their
  // order on the form.
  std::stable_sort(FChilderList.begin(), FChilderList.end(),
                   [](TComponent* A, TComponent* B) { return CompareText(A->Name(), B->Name()) < 0; });
  FSuppressDataChange = true;
  FTable->DisableControls();
  // The controls are enabled while the flag is still set: enabling them reports a data change,
  // which must not be taken for a choice by the user.
  TScopeGuard Done([&] {
    FTable->EnableControls();
    FSuppressDataChange = false;
  });
  FTable->EmptyTable();
  for (TComponent* C : FChilderList) {
    FTable->Append();
    FTable->FieldByName("CompName")->SetAsString(C->Name());
    FTable->FieldByName("CompTypeName")->SetAsString(C->ClassName());
    // The cast relies on BuildTable having created RefComp as a TRefObjectField.
    static_cast<TRefObjectField*>(FTable->FieldByName("RefComp"))->SetValue(C);
    FTable->FieldByName("PositionStr")
        ->SetAsString(IsHiddenComponent(C) ? String(SHiden) : "(" + PosText(PositionOf(C)) + ")");
    FTable->Post();
  }
  // Current is null when the list was empty or its component was just taken out; the first row
  // then becomes the current one.
  if (!Current || !LocateComponent(Current)) FTable->First();
}

bool TCompoListEditor::LocateComponent(TComponent* Component) {
  if (!FTable->Active() || FTable->IsEmpty()) return false;
  // The name is enough as a key because names within one owner are unique without regard to case.
  return FTable->Locate("CompName", Variant(Component->Name()), TLocateOptions{loCaseInsensitive});
}

TComponent* TCompoListEditor::CurrentComponent() {
  if (!FTable || !FTable->Active() || FTable->IsEmpty()) return nullptr;
  auto* Ref = static_cast<TRefObjectField*>(FTable->FieldByName("RefComp"));
  // The row may name a component deleted since the list was filled: only
  // the pointer is compared until it is found among the listed ones.
  const TObject* Row = Ref->Value();
  for (TComponent* C : FChilderList)
    if (static_cast<const TObject*>(C) == Row) return C;
  return nullptr;
}

// Reading a multi-selected row means moving the table's cursor to it, so the walk is done with
// controls disabled and data changes suppressed, and ends on the row it started from.
std::vector<TComponent*> TCompoListEditor::SelectedComponents() {
  std::vector<TComponent*> Result;
  TBookmarkListVx* Rows = FGrid->SelectedRows();
  if (Rows->Count() == 0) {
    if (TComponent* C = CurrentComponent()) Result.push_back(C);
    return Result;
  }
  const TBookmark Here = FTable->GetBookmark();
  FSuppressDataChange = true;
  FTable->DisableControls();
  for (Integer I = 0; I < Rows->Count(); ++I) {
    // A bookmark may belong to a row that a refill of the table has removed; such a row is
    // skipped.
    if (!FTable->BookmarkValid(Rows->Items(I))) continue;
    FTable->GotoBookmark(Rows->Items(I));
    if (TComponent* C = CurrentComponent()) Result.push_back(C);
  }
  FTable->GotoBookmark(Here);
  FTable->EnableControls();
  FSuppressDataChange = false;
  return Result;
}

void TCompoListEditor::HideSelected() {
  if (FChilderList.empty()) return;
  for (TComponent* C : SelectedComponents()) {
    // Skipping is essential: recording a component that is already hidden would replace its real
    // position by 0,-50.
    if (IsHiddenComponent(C)) continue;
    // An entry of the same name is overwritten, so the position remembered is the one from the
    // latest hiding.
    FOldPosList->SetValues(C->Name(), PosText(PositionOf(C)));
    SetPositionOf(C, HiddenDesignLeft, HiddenDesignTop);
  }
  SaveStep();
  UpdateButtons();
}

void TCompoListEditor::ShowSelected() {
  if (FChilderList.empty()) return;
  TComponent* Form = FCompoList->Owner();
  auto* FormControl = dynamic_cast<TControl*>(Form);
  for (TComponent* C : SelectedComponents()) {
    if (!IsHiddenComponent(C)) continue;
    const Integer Index = FOldPosList->IndexOfName(C->Name());
    if (Index >= 0) {
      // The name and the value are put together again as "Name,Left,Top", so that one parser with
      // its range check serves both forms.
      const TPosLine Pos = ParsePosLine(C->Name() + "," + FOldPosList->ValueFromIndex(Index));
      SetPositionOf(C, Pos.Left, Pos.Top);
    } else {
      // Nothing is remembered, for instance because the component was put at the hidden point by
      // other means. It goes near the middle of the form: a client area of 640 by 480 gives
      // 308,228. A form that is no control counts as 0 by 0.
      const Integer W = FormControl ? FormControl->ClientWidth() : 0;
      const Integer H = FormControl ? FormControl->ClientHeight() : 0;
      SetPositionOf(C, W / 2 - 12, H / 2 - 12);
    }
  }
  SaveStep();
  UpdateButtons();
}

// Shared end of both commands; it runs even when none of the selected components had to move.
void TCompoListEditor::SaveStep() {
  if (Designer()) Designer()->Modified();
  SaveAllModules();
  TComponent* Form = FCompoList->Owner();
  TStringList Lines;
  for (Integer I = 0; I < FOldPosList->Count(); ++I) {
    const String Name = FOldPosList->Names(I);
    // Entries whose component has left the form are not written to the manager, though they stay
    // in FOldPosList.
    if (Form && Form->FindComponent(Name)) Lines.Add(Name + "," + FOldPosList->ValueFromIndex(I));
  }
  FCompoList->VisibleComponentListPos()->Assign(&Lines);
}

// A mixed selection enables both buttons: with two components shown and one hidden, Hide acts on
// the two and Show on the one. An empty selection disables both.
void TCompoListEditor::UpdateButtons() {
  bool AnyShown = false, AnyHidden = false;
  for (TComponent* C : SelectedComponents()) (IsHiddenComponent(C) ? AnyHidden : AnyShown) = true;
  FHideButton->SetEnabled(AnyShown);
  FShowButton->SetEnabled(AnyHidden);
}

void TCompoListEditor::GridSelectionChanged() {
  // Leaves changes alone that come from SelectionChanged or from a refill; only a selection made
  // in the grid goes to the designer.
  if (FInertnalSetSelection || FSuppressDataChange || !Designer()) return;
  // The designer reports the new selection back to its windows; the flag makes SelectionChanged
  // ignore that echo.
  FInSelection = true;
  auto List = CreateSelectionList();
  for (TComponent* C : SelectedComponents()) List->Add(C);
  Designer()->SetSelections(List.get());
  FInSelection = false;
  UpdateButtons();
}

void TCompoListEditor::CurrentRowChanged() {
  // While rows are multi-selected, the designer's selection belongs to GridSelectionChanged.
  // Selecting the current row here would reduce it to one component.
  if (FChilderList.empty() || FGrid->SelectedRows()->Count() > 0 || !Designer()) {
    UpdateButtons();
    return;
  }
  if (TComponent* C = CurrentComponent()) {
    FInSelection = true;
    Designer()->SelectComponent(C);
    FInSelection = false;
  }
  UpdateButtons();
}

void TCompoListEditor::ShowInspector() {
  TComponent* C = CurrentComponent();
  if (!C) return;
  // The inspector stands 10 pixels to the right of this window, 300 wide and equally high: with
  // Left 100 and Width 420 it spans 530 to 830.
  ShowObjectInspectorForm(C, TRect(Left() + Width() + 10, Top(), Left() + Width() + 310, Top() + Height()), false);
}

void TCompoListEditor::ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) {
  TDesignWindow::ItemDeleted(ADesigner, AItem);
  // After closing has begun the window still exists until its release, and further notices must
  // not refill it.
  if (FClosing || !AItem) return;
  if (AItem == FCompoList) {
    Close();
    return;
  }
  if (std::find(FChilderList.begin(), FChilderList.end(), AItem) != FChilderList.end()) {
    // Told before the component goes: the refilled list leaves it out.
    FGoing = AItem;
    // Taken out before the refill, so that UpdateList cannot pick the dying component as the
    // current one and go looking for its row.
    std::erase(FChilderList, static_cast<TComponent*>(dynamic_cast<TComponent*>(AItem)));
    UpdateList();
    FGoing = nullptr;
  }
}

void TCompoListEditor::ItemsModified(IDesigner* ADesigner) {
  TDesignWindow::ItemsModified(ADesigner);
  // A change of name or position in the designer shows up by filling the list anew. Changes on
  // other designers are ignored.
  if (!FClosing && ADesigner == Designer()) UpdateList();
}

void TCompoListEditor::SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) {
  TDesignWindow::SelectionChanged(ADesigner, ASelection);
  // An empty selection leaves the current row where it is.
  if (FInSelection || FClosing || ADesigner != Designer() || !ASelection || ASelection->Count() == 0) return;
  // The grid follows only the first selected component. One that is not listed, such as a visual
  // control, is not found.
  if (auto* C = dynamic_cast<TComponent*>(ASelection->Items(0))) {
    FInertnalSetSelection = true;
    FSuppressDataChange = true;
    LocateComponent(C);
    FSuppressDataChange = false;
    FInertnalSetSelection = false;
  }
  UpdateButtons();
}

void TCompoListEditor::DesignerClosed(IDesigner* ADesigner, bool AGoingDormant) {
  // The window uses the designer and the form's components, so it must not outlast the designer's
  // session.
  if (ADesigner == Designer() && !FClosing) Close();
  TDesignWindow::DesignerClosed(ADesigner, AGoingDormant);
}

void TCompoListEditor::DoClose(TCloseAction& Action) {
  TDesignWindow::DoClose(Action);
  // Set before anything else here can fail, because the notification methods test it to leave a
  // closing window alone.
  FClosing = true;
  try {
    WriteBounds();
  } catch (const ERegistryException&) {
    // The bounds are a convenience: a store that cannot be written must not
    // keep the window open.
  }
  Action = caFree;
}

}  // namespace vx
