// The data grid's find dialog.

#include "dbgrid/DBGridVxFindDlgs.h"

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/db/DataSet.h"
#include "platform/vcl/Controls.h"
#include "platform/win/Input.h"

namespace vx {

// Shows one shared find dialog for a data grid and turns its controls into a call of the grid's
// LocateText. Execute must run before a search: it binds the grid, lists its visible columns and
// marks the next search as a first try. bFindClick then reads the boxes on each press, and a hit
// clears that mark so that later presses carry on from the found cell. The dialog holds plain
// pointers to the grid and its columns, so it relies on the free notification to drop them when
// the grid dies.
VX_IMPLEMENT_CLASS(TDBGridVxFindDlg)

namespace {

// Returns a reference to the pointer itself, so that ExecuteDBGridVxFindDialog can store a new
// dialog in it and the destructor can clear it.
TDBGridVxFindDlg*& Instance() {
  static TDBGridVxFindDlg* Dialog = nullptr;
  return Dialog;
}

// Items of the direction box.
constexpr Integer DirectionUp = 0, DirectionDown = 1, DirectionAll = 2;

// Sets the items of a list box from texts, keeping the chosen one.
void SetItemTexts(TComboBox* Box, std::initializer_list<String> Texts) {
  // Clear drops the selection, so the index is read first and put back last. On the very first
  // fill it is -1, and the box stays without a choice until the constructor sets one.
  const Integer Index = Box->ItemIndex();
  TStrings* Items = Box->Items();
  Items->BeginUpdate();
  Items->Clear();
  for (const String& T : Texts) Items->Add(T);
  Items->EndUpdate();
  Box->SetItemIndex(Index);
}

// False for a null grid, a missing or closed dataset, and a dataset that does not implement
// IMemTableVx, since the cast then gives null.
bool IsTreeGrid(TCustomDBGridVx* Grid) {
  TDataSet* DS = Grid ? Grid->DataSet() : nullptr;
  if (!DS || !DS->Active()) return false;
  auto* MemTable = dynamic_cast<IMemTableVx*>(DS);
  return MemTable && MemTable->MemTableIsTreeList();
}

}  // namespace

// Null until the first ExecuteDBGridVxFindDialog call, and again once the dialog has been
// destroyed.
TDBGridVxFindDlg* DBGridVxFindDlg() { return Instance(); }

void ExecuteDBGridVxFindDialog(TCustomDBGridVx* Grid, const String& Text, const String& ColumnFieldName,
                               const TColumnFieldsArrVx& ColumnFields, bool Modal) {
  // The application owns the dialog, and later calls reuse it, so the search texts gathered in
  // cbText last from one call to the next.
  if (!Instance()) Instance() = new TDBGridVxFindDlg(Application());
  Instance()->Execute(Grid, Text, ColumnFieldName, ColumnFields, Modal);
}

TDBGridVxFindDlg::TDBGridVxFindDlg(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetClientWidth(392);
  SetClientHeight(176);
  SetPosition(poScreenCenter);
  // Lets the form's key handler see Return and Escape before the focused control does.
  SetKeyPreview(true);
  // A width of 0 leaves the control's own width alone, as the labels need.
  const auto Place = [this](TControl* C, Integer L, Integer T, Integer W) {
    C->SetParent(this);
    C->SetLeft(L);
    C->SetTop(T);
    if (W > 0) C->SetWidth(W);
  };
  const auto List = [&](Integer L, Integer T, Integer W, TComboBoxStyle Style) {
    auto* Box = new TComboBox(this);
    Place(Box, L, T, W);
    Box->SetStyle(Style);
    return Box;
  };
  Label1 = new TLabel(this);
  Place(Label1, 8, 11, 0);
  cbText = List(88, 8, 200, csDropDown);
  cbText->SetOnChange([this](TObject* S) { cbTextChange(S); });
  Label2 = new TLabel(this);
  Place(Label2, 8, 39, 0);
  cbFindIn = List(88, 36, 200, csDropDownList);
  cbFindIn->SetOnChange([this](TObject* S) { cbFindInChange(S); });
  // Mind the names: cbMatchType is the label, cbMatchinType the box beside it.
  cbMatchType = new TLabel(this);
  Place(cbMatchType, 8, 67, 0);
  cbMatchinType = List(88, 64, 200, csDropDownList);
  Label3 = new TLabel(this);
  Place(Label3, 8, 95, 0);
  cbFindDirection = List(88, 92, 100, csDropDownList);
  // A new direction or tree range starts the search afresh, just as a new text does, hence the
  // shared handler.
  cbFindDirection->SetOnChange([this](TObject* S) { cbTextChange(S); });
  cbCharCase = new TCheckBox(this);
  Place(cbCharCase, 196, 94, 92);
  cbUseFormat = new TCheckBox(this);
  Place(cbUseFormat, 196, 118, 92);
  Label4 = new TLabel(this);
  Place(Label4, 8, 147, 0);
  dbcTreeFindRange = List(88, 144, 200, csDropDownList);
  dbcTreeFindRange->SetOnChange([this](TObject* S) { cbTextChange(S); });
  bFind = new TButton(this);
  Place(bFind, 300, 8, 84);
  bFind->SetHeight(23);
  bFind->SetOnClick([this](TObject* S) { bFindClick(S); });
  bCancel = new TButton(this);
  Place(bCancel, 300, 38, 84);
  bCancel->SetHeight(23);
  bCancel->SetOnClick([this](TObject* S) { bCancelClick(S); });
  SetOnKeyDown([this](TObject* S, Word& Key, TShiftState Shift) { FormKeyDown(S, Key, Shift); });
  // Needs all the controls above, because it fills their captions and lists. The default choices
  // below must follow it, as an index can only be set once the items exist.
  FormCreate();
  cbMatchinType->SetItemIndex(0);
  cbFindDirection->SetItemIndex(DirectionAll);
  dbcTreeFindRange->SetItemIndex(0);
}

TDBGridVxFindDlg::~TDBGridVxFindDlg() {
  // Takes back the free notification, so that the grid keeps no reference to a destroyed dialog.
  SetGrid(nullptr);
  if (Instance() == this) Instance() = nullptr;
}

void TDBGridVxFindDlg::FormCreate() {
  Font()->SetName(DefFontData().Name);
  // The full height with the tree range row, taken before Execute can shrink the form; Execute
  // returns to it for tree grids.
  FSourceHeight = Height();
  ResourceLanguageChanged();
}

// Runs at creation and again on each WM_SETTINGCHANGE, so it must keep the user's choices;
// SetItemTexts does that for the fixed lists.
void TDBGridVxFindDlg::ResourceLanguageChanged() {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  SetCaption(L->DBGridVxFindDlg_Caption());
  Label1->SetCaption(L->DBGridVxFindDlg_FindWhat());
  Label2->SetCaption(L->DBGridVxFindDlg_FindIn());
  cbMatchType->SetCaption(L->DBGridVxFindDlg_Match());
  Label3->SetCaption(L->DBGridVxFindDlg_Search());
  Label4->SetCaption(L->DBGridVxFindDlg_FindInTree());
  bFind->SetCaption(L->DBGridVxFindDlg_FindNext());
  bCancel->SetCaption(L->DBGridVxFindDlg_Close());
  cbCharCase->SetCaption(L->DBGridVxFindDlg_MatchCase());
  cbUseFormat->SetCaption(L->DBGridVxFindDlg_MatchFormat());
  // bFindClick switches on the positions of these items, so their order here and its case numbers
  // must change together. The same holds for the two lists below.
  SetItemTexts(cbMatchinType, {L->DBGridVxFindDlg_FromAnyPart(), L->DBGridVxFindDlg_WholeField(),
                               L->DBGridVxFindDlg_FromBeging()});
  SetItemTexts(cbFindDirection, {L->DBGridVxFindDlg_Direction_Up(), L->DBGridVxFindDlg_Direction_Down(),
                                 L->DBGridVxFindDlg_Direction_All()});
  SetItemTexts(dbcTreeFindRange,
               {L->DBGridVxFindDlg_TreeRange_InAllNodes(), L->DBGridVxFindDlg_TreeRange_InExpandedNodes(),
                L->DBGridVxFindDlg_TreeRange_InCurrentLevel(), L->DBGridVxFindDlg_TreeRange_InCurrentNode()});
  // The all item keeps its place at the end of "Find in".
  TStrings* Items = cbFindIn->Items();
  // An item without a column object is the all item. When the last item carries a column, or the
  // list is empty and Last is -1, nothing is renamed.
  const Integer Last = Items->Count() - 1;
  if (Last >= 0 && !Items->Objects(Last)) Items->SetStrings(Last, L->FindItemNameAllVx());
}

// The only place that binds a grid: it moves the free notification from the old grid to the new
// one. Setting FGrid directly would leave a dangling pointer when the grid is freed.
void TDBGridVxFindDlg::SetGrid(TCustomDBGridVx* Value) {
  if (FGrid == Value) return;
  if (FGrid) FGrid->RemoveFreeNotification(this);
  FGrid = Value;
  if (FGrid) FGrid->FreeNotification(this);
}

// Also called for other components being removed, so everything but the bound grid is passed over.
void TDBGridVxFindDlg::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != FGrid) return;
  // The columns listed belonged to the grid.
  FGrid = nullptr;
  cbFindIn->Items()->Clear();
  FFindColumnsList.clear();
  FColumnFields.clear();
}

void TDBGridVxFindDlg::Execute(TCustomDBGridVx* Grid, const String& Text, const String&,
                               const TColumnFieldsArrVx& ColumnFields, bool Modal) {
  const bool Tree = IsTreeGrid(Grid);
  Label4->SetVisible(Tree);
  dbcTreeFindRange->SetVisible(Tree);
  // The tree range row is the lowest one. Without a tree the client area ends at its top edge,
  // going from 176 down to 144 in the constructor's layout.
  if (Tree)
    SetHeight(FSourceHeight);
  else
    SetClientHeight(dbcTreeFindRange->Top());
  cbText->SetText(Text);
  SetGrid(Grid);
  FColumnFields = ColumnFields;

  TStrings* Items = cbFindIn->Items();
  Items->BeginUpdate();
  Items->Clear();
  if (Grid) {
    TColumnsVxList* Visible = Grid->VisibleColumns();
    for (Integer I = 0; I < Visible->Count(); ++I) {
      TColumnVx* Column = Visible->Columns(I);
      Items->AddObject(Column->Title()->Caption(), Column);
    }
    // Added without an object, and that null is what marks it as the all item for AllColumnsChosen
    // and FillFindColumnsList.
    if (!Grid->Options().Contains(dgRowSelect)) Items->Add(VexorLanguageConsts()->FindItemNameAllVx());
  }
  Items->EndUpdate();
  Integer Chosen = Items->Count() > 0 ? 0 : -1;
  if (Grid && Grid->Columns()) {
    // SelectedIndex counts in Columns(), while the box lists only visible columns, so the two
    // positions can differ and the match goes by title. If the title is not listed, the first item
    // stays chosen.
    const Integer Current = Grid->SelectedIndex();
    if (Current >= 0 && Current < Grid->Columns()->Count()) {
      const Integer Found = Items->IndexOf(Grid->Columns()->Columns(Current)->Title()->Caption());
      if (Found >= 0) Chosen = Found;
    }
  }
  cbFindIn->SetItemIndex(Chosen);

  FIsFirstTry = true;
  // ShowModal does not accept a form that is already visible, and the dialog may still be open
  // from an earlier modeless call.
  if (Visible()) Hide();
  FModal = Modal;
  // Must follow the choice in cbFindIn, which it reads; ResetListPosition in turn needs the size
  // of the list built here.
  FillFindColumnsList();
  ResetListPosition();
  if (Modal) {
    SetFormStyle(fsNormal);
    SetActiveControl(cbText);
    ShowModal();
  } else {
    SetFormStyle(fsStayOnTop);
    Show();
    SetActiveControl(cbText);
    if (CanFocus()) SetFocus();
  }
}

bool TDBGridVxFindDlg::AllColumnsChosen() {
  // Only the "<All>" item (the one without a column) means all fields: in
  // row-select mode the list has none, and its last item is a column.
  const Integer Index = cbFindIn->ItemIndex();
  return Index >= 0 && Index < cbFindIn->Items()->Count() && !cbFindIn->Items()->Objects(Index);
}

// Rebuilds the list of columns to search from the choice in cbFindIn: all the listed columns for
// the all item, otherwise the chosen one. With items but no choice it first picks the last item;
// with no items the list stays empty.
void TDBGridVxFindDlg::FillFindColumnsList() {
  FFindColumnsList.clear();
  TStrings* Items = cbFindIn->Items();
  if (cbFindIn->ItemIndex() < 0 && Items->Count() > 0) cbFindIn->SetItemIndex(Items->Count() - 1);
  const Integer Index = cbFindIn->ItemIndex();
  if (Index < 0) return;
  if (AllColumnsChosen()) {
    // The all item itself has a null object and is skipped here.
    for (Integer I = 0; I < Items->Count(); ++I)
      if (auto* Column = static_cast<TColumnVx*>(Items->Objects(I))) FFindColumnsList.push_back(Column);
  } else if (auto* Column = static_cast<TColumnVx*>(Items->Objects(Index))) {
    FFindColumnsList.push_back(Column);
  }
}

void TDBGridVxFindDlg::ResetListPosition() {
  const bool Up = cbFindDirection->ItemIndex() == DirectionUp;
  // Upwards starts at the last column, otherwise at the first: with three columns that is 2 or 0.
  // The size is cast before the subtraction, so an empty list gives -1, which max lifts to 0,
  // instead of a wrapped unsigned value.
  FCurInListColIndex = Up ? std::max<Integer>(0, static_cast<Integer>(FFindColumnsList.size()) - 1) : 0;
}

void TDBGridVxFindDlg::cbTextChange(TObject*) {
  FIsFirstTry = true;
  ResetListPosition();
}

void TDBGridVxFindDlg::cbFindInChange(TObject*) {
  FillFindColumnsList();
  ResetListPosition();
}

void TDBGridVxFindDlg::bFindClick(TObject*) {
  const String Text = cbText->Text();
  // Keeps each searched text in the drop-down once, even when the search below cannot run for want
  // of an open dataset.
  if (!Text.empty() && cbText->Items()->IndexOf(Text) < 0) cbText->Items()->Add(Text);
  TDataSet* DS = FGrid ? FGrid->DataSet() : nullptr;
  if (!DS || !DS->Active()) return;

  TLocateTextOptionsVx Options;
  if (!cbCharCase->Checked()) Options.Include(ltoCaseInsensitiveVx);
  if (cbUseFormat->Checked()) Options.Include(ltoMatchFormatVx);
  const bool All = AllColumnsChosen();
  if (All) Options.Include(ltoAllFieldsVx);

  TLocateTextDirectionVx Direction = ltdAllVx;
  switch (cbFindDirection->ItemIndex()) {
    case DirectionUp: Direction = ltdUpVx; break;
    case DirectionDown: Direction = ltdDownVx; break;
    default: Direction = ltdAllVx; break;
  }
  // Ctrl turns the direction round for this press only: up becomes down, while down and all both
  // become up. As this comes before the next test, a Ctrl press never reaches it as all.
  if (GetShiftState().Contains(ssCtrl)) Direction = Direction == ltdUpVx ? ltdDownVx : ltdUpVx;
  // After a hit, further presses go on from the found cell.
  if (!FIsFirstTry && Direction == ltdAllVx) Direction = ltdDownVx;

  TLocateTextMatchingVx Matching = ltmAnyPartVx;
  switch (cbMatchinType->ItemIndex()) {
    case 1: Matching = ltmWholeVx; break;
    case 2: Matching = ltmFromBegingVx; break;
    default: break;
  }

  String FieldName;
  const Integer Index = cbFindIn->ItemIndex();
  // With all fields chosen there is no single column to name, and ltoAllFieldsVx carries the
  // choice instead.
  if (!All && Index >= 0 && Index < cbFindIn->Items()->Count())
    if (auto* Column = static_cast<TColumnVx*>(cbFindIn->Items()->Objects(Index))) FieldName = Column->FieldName();

  TLocateTextTreeFindRangeVx Range = lttInAllNodesVx;
  switch (dbcTreeFindRange->ItemIndex()) {
    case 1: Range = lttInExpandedNodesVx; break;
    case 2: Range = lttInCurrentLevelVx; break;
    case 3: Range = lttInCurrentNodeVx; break;
    default: break;
  }

  // Only a hit ends the first try. A miss leaves the flag as it was, so after an earlier hit "all"
  // goes on meaning down until cbTextChange or Execute sets the flag again.
  if (FGrid->LocateText(FieldName, Text, Options, Direction, Matching, Range, 0, TLocateTextCheckValueEventVx()))
    FIsFirstTry = false;
}

void TDBGridVxFindDlg::bCancelClick(TObject*) { Close(); }

void TDBGridVxFindDlg::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_RETURN && Key != VK_ESCAPE) return;
  // A control that wants the key itself (an open list) keeps it.
  if (TWinControl* Focused = ActiveControl())
    if (Focused->Perform(CM_WANTSPECIALKEY, Key, 0) != 0) return;
  if (Key == VK_ESCAPE) {
    if (!FModal) Close();
  } else {
    bFindClick(this);
  }
  // Marks the key as handled, so the focused control does not act on it as well.
  Key = 0;
}

// Swaps left and right within the client width, keeping the sizes. At a width of 392, the button
// at 300 that is 84 wide moves to 8, and a second call brings it back to 300. FChildrenRightToLeft
// records which layout is in place.
void TDBGridVxFindDlg::MirrorChildren() {
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    C->SetLeft(ClientWidth() - C->Left() - C->Width());
  }
  FChildrenRightToLeft = !FChildrenRightToLeft;
}

void TDBGridVxFindDlg::WndProc(TMessage& Message) {
  // The base class goes first, so that UseRightToLeftAlignment is asked after it has dealt with
  // the message. Comparing with FChildrenRightToLeft keeps a repeated message from mirroring the
  // controls back.
  TForm::WndProc(Message);
  if (Message.Msg == WM_SETTINGCHANGE)
    ResourceLanguageChanged();
  else if (Message.Msg == CM_BIDIMODECHANGED && UseRightToLeftAlignment() != FChildrenRightToLeft)
    MirrorChildren();
}

}  // namespace vx
