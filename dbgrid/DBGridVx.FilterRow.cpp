// The filter row: editing a column's filter text in the row under the
// titles (or in a form opened from the title), the editor's value list and
// keys, applying the filters, and the record-filter hook that the column
// filters share with the search panel.

#include <algorithm>
#include <functional>
#include <utility>

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBGridVx.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/SystemInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TInplaceFilterEditVx)

namespace {

// Names the grid and the column of an in-title form's run.
class TInTitleFilterSysParamsVx : public TDropDownFormSysParams {
 public:
  TCustomDBGridVx* Grid = nullptr;
  TColumnVx* Column = nullptr;
};

// The grid's link in the data set's record-filter chain. Taking it out
// gives the data set back what it had (its own handler, or the links of
// others that hooked after), whichever hook goes first; the data set is
// filtered again without the link when it is still usable.
class TGridRecordFilterHookVx : public TComponent {
 public:
  TGridRecordFilterHookVx(TCustomDBGridVx* AGrid, TDataSet* ADataSet)
      : TComponent(nullptr), FDataSet(ADataSet), FSavedFiltered(ADataSet->Filtered()) {
    FDataSet->FreeNotification(this);
    FHook = HookDataSetFilterRecord(
        ADataSet, [AGrid](TDataSet* DataSet, bool& Accept, const TFoundFilterRecordEventVx& Found) {
          // The data set's own handler decides first, once; what it rejects stays rejected.
          Found(DataSet, Accept);
          if (Accept) AGrid->DataSetEventFilterHandler(DataSet, Accept);
        });
  }
  ~TGridRecordFilterHookVx() override {
    FHook.Unhook();
    if (!FDataSet) return;
    FDataSet->RemoveFreeNotification(this);
    if (FDataSet->ComponentState().Contains(csDestroying) || !FDataSet->Active()) return;
    // Other links still filter: the data set stays filtered, by them. The
    // last one gives back the data set's own Filtered state.
    const bool StayFiltered =
        DataSetFilterRecordHookCount(FDataSet) > 0 ||
        (FSavedFiltered && (!FDataSet->Filter().empty() || FDataSet->OnFilterRecord()));
    // Refiltering may raise (a record being edited); a destructor cannot.
    try {
      FDataSet->SetFiltered(false);
      if (StayFiltered) FDataSet->SetFiltered(true);
    } catch (...) {
      Application()->HandleException(this);
    }
  }
  TDataSet* DataSet() const { return FDataSet; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
  }

 private:
  TDataSet* FDataSet;
  bool FSavedFiltered;
  TDataSetEventHookVx FHook;
};

// Tells the filter editor's kept list of the data events of the grid's data
// set that may change what the list shows.
class TFilterListWatchVx : public TDataLink {
 public:
  explicit TFilterListWatchVx(std::function<void()> AOnChange) : FOnChange(std::move(AOnChange)) {}

 protected:
  void ActiveChanged() override { FOnChange(); }
  void DataEvent(TDataEvent Event, NativeInt Info) override {
    switch (Event) {
      case deDataSetScroll:
      case deUpdateState:
      case deCheckBrowseMode:
      case deFocusControl:
      case deParentScroll:
      case deDisabledStateChange:
        break;
      default:
        FOnChange();
    }
    TDataLink::DataEvent(Event, Info);
  }

 private:
  std::function<void()> FOnChange;
};

String AddressText(const void* P) { return IntToHex(reinterpret_cast<NativeInt>(P), 16); }

// What a column's filter list shows besides the data: the data sets and the
// fields, the commands, and the other columns' filters (they narrow a
// table's values). Empty when the list is not kept: its values come from
// elsewhere than the grid's in-memory table or the filter's list source
// (a lookup), or the application fills it.
String FilterListSignature(TCustomDBGridVx* Grid, TColumnVx* Column) {
  TDBGridVxCenter* Center = Grid->Center();
  TSTColumnFilterVx* F = Column->STFilter();
  TField* Field = Column->Field();
  if (!(Grid->MemTable() || F->ListSource()) || !Center || Grid->OnFillSTFilterListValues() ||
      Column->OnFillSTFilterListValues() || Center->OnFillSTFilterListValues() ||
      Column->LookupParams()->LookupActive() || (Field && Field->FieldKind() == fkLookup) ||
      Column->KeyList()->Count() > 0 || Column->PickList()->Count() > 0)
    return String();
  TDataSource* LS = F->ListSource();
  String S = AddressText(Grid->DataSource()) + "\t" + AddressText(Grid->DataLink()->DataSet()) + "\t" +
             AddressText(LS) + "\t" + AddressText(LS ? LS->DataSet() : nullptr) + "\n" + Column->FieldName() +
             "\t" + F->ListField() + "\n";
  TStringList Commands;
  Center->DefaultFillSTFilterListCommandValues(Grid, Column, &Commands);
  for (Integer I = 0; I < Commands.Count(); ++I)
    S += Commands.Strings(I) + "\t" + AddressText(Commands.Objects(I)) + "\n";
  TColumnsVxList* V = Grid->VisibleColumns();
  for (Integer I = 0; I < V->Count(); ++I)
    if (V->Columns(I) != Column) S += "\f" + V->Columns(I)->FieldName() + "\t" + V->Columns(I)->STFilter()->ExpressionStr();
  return S;
}

// The list width that shows the longest command line.
void WidenForCommands(TStrings* Items, TCustomListboxVx* List, Integer& Width) {
  if (!List) return;
  TCanvas* C = List->Canvas();
  C->Font()->Assign(List->Font());
  Integer Border = 0;
  if (auto* P = dynamic_cast<TCustomPopupListboxVx*>(List)) Border = P->BorderWidth();
  const Integer Extra = DefaultCheckBoxWidth + GetSystemMetrics(SM_CXVSCROLL) + 2 * Border + 4;
  for (Integer I = 0; I < Items->Count(); ++I) {
    TObject* O = Items->Objects(I);
    if (!O || O == PopupListboxItemVxData()) continue;
    Width = std::max(Width, C->TextWidth(Items->Strings(I)) + Extra);
  }
}

bool CaretAtLeft(TCustomEdit* E) {
  const Integer Start = E->SelStart();
  if (Start < 0) return true;
  const Integer Len = E->SelLength();
  return Start == 0 && (Len == 0 || Len == Utf8Length(E->Text()));
}

bool CaretAtRight(TCustomEdit* E) {
  const Integer Start = E->SelStart();
  const Integer Len = E->SelLength();
  const Integer TextLen = Utf8Length(E->Text());
  return Start + Len == TextLen && (Len == 0 || Start == 0);
}

}  // namespace

// ===========================================================================
// TInplaceFilterEditVx
// ===========================================================================

TInplaceFilterEditVx::TInplaceFilterEditVx(TComponent* AOwner) : TDBComboBoxVx(AOwner) { SetTabStop(false); }

TInplaceFilterEditVx::~TInplaceFilterEditVx() = default;

bool TInplaceFilterEditVx::ListKeptFor(TColumnVx* Column, const String& Signature) const {
  TCustomDBGridVx* G = GetGrid();
  return Column && Column == FListColumn && !Signature.empty() && Signature == FListSignature && !FListDataChanged &&
         G && FListWatch && FListWatch->DataSource() == G->DataSource() && FListSourceWatch &&
         FListSourceWatch->DataSource() == Column->STFilter()->ListSource() && Items()->Count() > 0;
}

void TInplaceFilterEditVx::KeepList(TColumnVx* Column, const String& Signature) {
  TCustomDBGridVx* G = GetGrid();
  if (!G || Signature.empty()) {
    DropList();
    return;
  }
  if (!FListWatch) {
    FListWatch = std::make_unique<TFilterListWatchVx>([this] {
      if (FOwnFiltering == 0) FListDataChanged = true;
    });
    // The grid's own filtering leaves another data set as it was.
    FListSourceWatch = std::make_unique<TFilterListWatchVx>([this] { FListDataChanged = true; });
  }
  FListWatch->SetDataSource(G->DataSource());
  FListSourceWatch->SetDataSource(Column->STFilter()->ListSource());
  FListColumn = Column;
  FListSignature = Signature;
  FListDataChanged = false;
}

void TInplaceFilterEditVx::DropList() {
  FListColumn = nullptr;
  FListSignature.clear();
}

Integer TInplaceFilterEditVx::GetItemsList() {
  if (FListColumn && FListDataChanged && !ListVisible()) {
    DropList();
    Items()->Clear();
  }
  return TDBComboBoxVx::GetItemsList();
}

TCustomDBGridVx* TInplaceFilterEditVx::GetGrid() const { return dynamic_cast<TCustomDBGridVx*>(Owner()); }

void TInplaceFilterEditVx::SetKeyDisplayText(const Variant& Value, const String& Text) {
  SetVariantValue(Value);
  SetText(Text);
}

void TInplaceFilterEditVx::CloseUp(bool Accept) {
  // A line of the column's list is running: the list stays open for it.
  if (FColumn && FColumn->STFilter()->InFilterListBox()) return;
  TDBComboBoxVx::CloseUp(Accept);
}

void TInplaceFilterEditVx::DropDown(TEditButtonVx* Button) {
  SetItemIndex(-1);
  // The list is filled for this opening (or, kept, gets its width and its
  // ticks) also when the last key's search filled it already.
  if (!ListVisible() && Items()->Count() > 0 && OnGetItemsList()) OnGetItemsList()(this);
  TDBComboBoxVx::DropDown(Button);
}

void TInplaceFilterEditVx::SelectNextValue(bool IsPrior) {
  if (!EditCanModify()) return;
  GetItemsList();
  TStrings* L = Items();
  const Integer Old = ItemIndex();
  auto IsValue = [&](Integer I) {
    auto* Item = dynamic_cast<TCustomListboxItemVx*>(L->Objects(I));
    return !Item || Item->IsDataItem();
  };
  Integer New = Old;
  if (!IsPrior) {
    for (Integer I = Old + 1; I < L->Count(); ++I)
      if (IsValue(I)) {
        New = I;
        break;
      }
  } else {
    // Never onto the list's first line.
    for (Integer I = (Old < 0 ? L->Count() : Old) - 1; I > 0; --I)
      if (IsValue(I)) {
        New = I;
        break;
      }
  }
  if (New == Old) return;
  SetItemIndex(New);
  SelectAll();
}

void TInplaceFilterEditVx::CalcEditRect(TRect& ARect) {
  TDBComboBoxVx::CalcEditRect(ARect);
  ARect.Top += 1;
  if (UseRightToLeftAlignment())
    ARect.Left += 1;
  else
    ARect.Right -= 1;
}

bool TInplaceFilterEditVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  TDBComboBoxVx::DoMouseWheelDown(Shift, MousePos);
  return true;
}

bool TInplaceFilterEditVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  TDBComboBoxVx::DoMouseWheelUp(Shift, MousePos);
  return true;
}

TColor TInplaceFilterEditVx::GetPopupListboxColor() {
  TCustomDBGridVx* G = GetGrid();
  return G ? G->Color() : TDBComboBoxVx::GetPopupListboxColor();
}

TFont* TInplaceFilterEditVx::SelfPopupListboxFont() {
  TCustomDBGridVx* G = GetGrid();
  return G ? G->Font() : TDBComboBoxVx::SelfPopupListboxFont();
}

// ===========================================================================
// The grid: editing the filter row
// ===========================================================================

TInplaceFilterEditVx* TCustomDBGridVx::CreateFilterEditor() { return new TInplaceFilterEditVx(this); }

TInplaceFilterEditVx* TCustomDBGridVx::InplaceFilterEdit() const { return FFilterEdit; }

bool TCustomDBGridVx::CanFilterCol(Integer Index) {
  TColumnsVxList* V = VisibleColumns();
  return Index >= 0 && Index < V->Count() && V->Columns(Index)->Visible() &&
         V->Columns(Index)->STFilter()->Visible() && STFilter()->Location() == stflUnderTitleFilterVx;
}

String TCustomDBGridVx::GetFilterValue(Integer Index) {
  TColumnsVxList* V = VisibleColumns();
  if (Index < 0 || Index >= V->Count()) return String();
  return V->Columns(Index)->STFilter()->ExpressionStr();
}

void TCustomDBGridVx::SetFilterEditMode(bool Value) {
  if (Value == FFilterEditMode) return;
  if (Value)
    StartEditFilter(SelectedIndex());
  else
    StopEditFilter();
}

bool TCustomDBGridVx::CanFilterEditShow() {
  return FFilterEditMode && (Selection()->SelectionType() == gstNon || !FOptionsVx.Contains(dghClearSelection));
}

bool TCustomDBGridVx::CheckCellFilter(Integer, Integer ARow, const TPoint&) {
  return STFilter()->Visible() && STFilter()->Location() == stflUnderTitleFilterVx &&
         ARow == TopDataOffset() - 1;
}

void TCustomDBGridVx::StartEditFilter(Integer Index) {
  if (!STFilter()->Visible() || !CanFilterCol(Index) || STFilter()->Location() != stflUnderTitleFilterVx) return;
  if (DataLink()->Active()) DataLink()->DataSet()->CheckBrowseMode();
  if (!FFilterEdit) {
    TInplaceFilterEditVx* E = CreateFilterEditor();
    FFilterEdit = E;
    E->SetInplaceEditHolder(this);
    E->SetVisible(false);
    E->SetParent(this);
    E->SetBorderStyle(bsNone);
    E->SetFont(STFilter()->Font());
    E->SetColor(STFilter()->Color());
    E->SetOnKeyPress([this](TObject* Sender, Char& Key) { OnFilterKeyPress(Sender, Key); });
    E->SetOnExit([this](TObject* Sender) { FilterExit(Sender); });
    E->SetFlat(Flat());
    E->SetTabStop(false);
  }
  TInplaceFilterEditVx* E = InplaceFilterEdit();
  E->EditButton()->SetStyle(STFilter()->FilterButtonDrawBackTime() == edbtAlwaysVx ? ebsDropDownVx
                                                                                   : ebsAltDropDownVx);
  if (FFilterCol != Index && FFilterCol >= 0 && E->Visible()) HideFilterEdit();
  FFilterCol = Index;
  FFilterEditMode = true;
  HideEditor();
  const Integer FilterRow = TopDataOffset() - 1;
  BeginUpdate();
  LockPaint();
  try {
    TColumnVx* Column = VisibleColumns()->Columns(Index);
    if (Column->STFilter()->Visible()) {
      const Integer RawCol = Index + FIndicatorOffset;
      if (FOptions.Contains(dgRowSelect)) {
        if (RawCol < LeftCol() && RawCol >= FixedColCount())
          SetLeftCol(RawCol);
        else if (RawCol >= LeftCol() + GetVisibleColCount())
          SetLeftCol(std::max(FixedColCount(), RawCol - GetVisibleColCount() + 1));
      } else {
        const Integer Keep = FFilterCol;
        MoveCol(Index, 0, false);
        FFilterCol = Keep;
      }
    }
  } catch (...) {
    UnlockPaint();
    EndUpdate();
    throw;
  }
  UnlockPaint();
  EndUpdate();
  InvalidateRow(FilterRow);
  InvalidateRow(Row());
  UpdateFilterEdit(true);
  // Moving to the column may have shown the cell editor again; with the
  // filter editor shown it stays hidden.
  if (InplaceEditor() && InplaceEditor()->Visible()) HideEditor();
}

void TCustomDBGridVx::UpdateFilterEdit(bool RefreshProps) {
  if (STFilter()->UpdateCount() > 0) return;
  if (!STFilter()->Visible() || STFilter()->Location() != stflUnderTitleFilterVx || !CanFilterCol(FFilterCol) ||
      !FFilterEditMode) {
    SetFilterEditMode(false);
    return;
  }
  TInplaceFilterEditVx* E = InplaceFilterEdit();
  if (!E) return;
  const Integer FilterRow = TopDataOffset() - 1;
  TRect R;
  if (RowPanelActive()) {
    // The column's own box of the panel, in the filter row.
    R = RowPanelCellClientRect(VisibleColumns()->Columns(FFilterCol), CellRect(FIndicatorOffset, FilterRow), true);
  } else {
    R = CellEditRect(FFilterCol + FIndicatorOffset, FilterRow);
  }
  if (FFilterCol == 0 && !RowPanelActive()) {
    if (DataGrouping() && DataGrouping()->IsGroupingWorks()) R.Left -= FExtraFirstColumnWidth;
    if (RowDetailPanel() && RowDetailPanel()->Active()) R.Left -= DetailPanelSignWidth();
  }
  R.Left += 1;
  TColumnVx* Column = VisibleColumns()->Columns(FFilterCol);
  if (Column->STFilter()->InFilterListBox()) {
    E->Move(R);
    return;
  }
  if (!CanFilterEditShow()) {
    HideFilterEdit();
    return;
  }
  if (HandleAllocated() && !(SearchPanel() && SearchPanel()->Active()) &&
      (Focused() || (InplaceEditor() && InplaceEditor()->Focused())))
    E->SetFocus();
  if (RefreshProps) {
    UpdateFilterEditProps(FFilterCol);
    E->SelectAll();
  }
  E->Move(R);
  if (E->HandleAllocated()) E->Perform(EM_SCROLLCARET, 0, 0);
}

void TCustomDBGridVx::UpdateFilterEditProps(Integer Index) {
  TInplaceFilterEditVx* E = InplaceFilterEdit();
  if (!E || Index < 0 || Index >= VisibleColumns()->Count()) return;
  TColumnVx* Column = VisibleColumns()->Columns(Index);
  TSTColumnFilterVx* F = Column->STFilter();
  E->SetColumn(Column);
  // The column's list is kept while nothing it shows changed: filling it
  // again would be the cost of the next key press over a large table.
  if (!E->ListKeptFor(Column, FilterListSignature(this, Column))) {
    E->DropList();
    E->Items()->Clear();
  }
  E->SetOnCloseUp([this](TObject* Sender, bool Accept) { OnFilterCloseUp(Sender, Accept); });
  E->SetOnClosingUp([this](TObject* Sender, bool& Accept) { OnFilterClosingUp(Sender, Accept); });
  E->SetOnGetItemsList([this](TObject* Sender) { OnFilterGetItemsList(Sender); });
  E->SetText("");
  E->SetVariantValue(Null());
  E->EditButton()->SetOnClick(nullptr);
  E->EditButton()->SetVisible(true);
  E->DropDownBox()->SetSizable(true);
  if (!F->CurrentKeyField().empty())
    E->SetKeyDisplayText(F->KeyValues(), F->ExpressionStr());
  else
    E->SetText(F->ExpressionStr());
  E->DropDownBox()->SetWidth(F->DropDownListWidth() > 0 ? F->DropDownListWidth() : 100);
  E->DropDownBox()->SetRows(F->DropDownListRows() > 0 ? F->DropDownListRows() : 17);
}

void TCustomDBGridVx::StopEditFilter() {
  if (STFilter()->UpdateCount() > 0) return;
  const bool WasEditing = FFilterEditMode;
  if (WasEditing) {
    FFilterEditMode = false;
    InvalidateRow(TopDataOffset() - 1);
    InvalidateRow(Row());
  }
  HideFilterEdit();
  // The cell editor comes back where it always shows (showing it stops
  // filter editing, which is off by now).
  if (WasEditing && FOptions.Contains(dgAlwaysShowEditor) && CanEditorMode()) ShowEditor();
}

void TCustomDBGridVx::HideFilterEdit() {
  TInplaceFilterEditVx* E = InplaceFilterEdit();
  if (!E) return;
  E->SetColumn(nullptr);
  if (!E->Visible()) return;
  if (Visible() && CanFocus() && E->Focused()) SetFocus();
  E->SetVisible(false);
  // A grid that goes keeps no text (nor raises over one that does not parse).
  if (FFilterCol != -1 && !GridDestroying()) {
    const Integer Col = FFilterCol;
    InvalidateCell(Col + FIndicatorOffset, TopDataOffset() - 1);
    SetFilterValue(Col);
  }
}

void TCustomDBGridVx::SetFilterValue(Integer Col) {
  TColumnsVxList* V = VisibleColumns();
  if (!FFilterEdit || Col < 0 || Col >= V->Count()) return;
  TColumnVx* Column = V->Columns(Col);
  if (Column->FieldName().empty()) return;
  TSTColumnFilterVx* F = Column->STFilter();
  const String Text = FFilterEdit->Text();
  if (Text == F->ExpressionStr()) return;
  F->InternalSetExpressionStr(Text);
}

void TCustomDBGridVx::OnFilterChange(TObject*) {
  if (FFilterCol >= 0) SetFilterValue(FFilterCol);
}

void TCustomDBGridVx::FilterButtonClick(TObject* Sender, bool&) {
  if (auto* E = dynamic_cast<TCustomEdit*>(Sender)) E->SetText("");
}

// ---------------------------------------------------------------------------
// The value list

namespace {

// The lines without an item object are values: they get the shared value
// item, in one change of the list (a column's values may be a million);
// no line is pressed and none ticked.
void PrepareFilterListLines(TSTColumnFilterVx* Filter, TStrings* Items) {
  Filter->SetPopupListboxDownIndex(-1);
  Items->BeginUpdate();
  for (Integer I = 0; I < Items->Count(); ++I)
    if (!Items->Objects(I)) Items->SetObjects(I, PopupListboxItemVxData());
  Items->EndUpdate();
  Filter->ListValuesCheckingState().assign(Items->Count(), false);
}

}  // namespace

void TCustomDBGridVx::LoadDropDownFormFilterValues(TSTColumnFilterVx* Filter, TStrings* Items) {
  FillSTFilterListValues(Filter->Column(), Items);
  PrepareFilterListLines(Filter, Items);
}

void TCustomDBGridVx::LoadPopupListboxFilterValues(TSTColumnFilterVx* Filter, TStrings* Items,
                                                   TCustomListboxVx* List, Integer& Width) {
  FillSTFilterListValues(Filter->Column(), Items);
  WidenForCommands(Items, List, Width);
  PrepareFilterListLines(Filter, Items);
}

void TCustomDBGridVx::OnFilterGetItemsList(TObject*) {
  TInplaceFilterEditVx* E = InplaceFilterEdit();
  if (!E || FFilterCol < 0 || FFilterCol >= VisibleColumns()->Count()) return;
  TColumnVx* Column = VisibleColumns()->Columns(FFilterCol);
  TSTColumnFilterVx* F = Column->STFilter();
  Integer Width = E->DropDownBox()->Width();
  TPopupListboxFormVx* Popup = E->GetPopupListbox();
  if (Popup) Popup->SetUseItemObjects(true);
  auto* List = Popup ? static_cast<TCustomListboxVx*>(Popup->ListGrid()) : nullptr;
  const String Signature = FilterListSignature(this, Column);
  if (E->ListKeptFor(Column, Signature)) {
    WidenForCommands(E->Items(), List, Width);
    PrepareFilterListLines(F, E->Items());
  } else {
    E->DropList();
    E->Items()->Clear();
    LoadPopupListboxFilterValues(F, E->Items(), List, Width);
    E->KeepList(Column, Signature);
  }
  E->DropDownBox()->SetWidth(Width);
  F->UpdateValuesCheckingStateFromFilter(E->Items(), F->ListValuesCheckingState());
}

void TCustomDBGridVx::OnFilterClosingUp(TObject*, bool& Accept) {
  TInplaceFilterEditVx* E = InplaceFilterEdit();
  if (!E || !E->Column()) return;
  TSTColumnFilterVx* F = E->Column()->STFilter();
  F->SetPopupListboxDownIndex(-1);
  TPopupListboxFormVx* Popup = E->GetPopupListbox();
  if (E->Visible() && Popup) {
    F->SetDropDownListWidth(Popup->Width());
    F->SetDropDownListRows(Popup->RowCount());
  }
  if (!Accept) return;
  if (Popup) {
    const Integer I = Popup->GetItemIndex();
    TStrings* L = E->Items();
    if (I >= 0 && I < L->Count()) {
      if (auto* Item = dynamic_cast<TCustomListboxItemVx*>(L->Objects(I))) {
        Item->Execute(Popup->ListGrid(), I, TPoint{-1, -1}, TShiftState());
        // The list's text does not replace the editor's.
        Accept = false;
      }
    }
  }
  F->SetEnterNotClearData(false);
}

void TCustomDBGridVx::OnFilterCloseUp(TObject*, bool Accept) {
  if (Accept && Center() && Center()->FilterEditCloseUpApplyFilter()) SetDataFilter();
}

// ---------------------------------------------------------------------------
// Keys of the filter editor

void TCustomDBGridVx::OnFilterKeyPress(TObject*, Char& Key) {
  TInplaceFilterEditVx* E = InplaceFilterEdit();
  if (Key == '\r') {
    SetDataFilter();
    Key = 0;
    return;
  }
  if (Key != ' ' || !E || !E->ListVisible()) return;
  const TShiftState Shift = GetShiftState();
  if (!Shift.Contains(ssCtrl)) return;
  TPopupListboxFormVx* Popup = E->GetPopupListbox();
  const Integer I = Popup ? Popup->GetItemIndex() : -1;
  TStrings* L = E->Items();
  auto* Item = I >= 0 && I < L->Count() ? dynamic_cast<TPopupListboxItemVx*>(L->Objects(I)) : nullptr;
  if (!Item) return;
  if (Item->CloseOnExecute(Popup->ListGrid(), I))
    InTitleFilterListboxCloseUp(true);
  else
    Item->Execute(Popup->ListGrid(), I, TPoint{-1, -1}, Shift);
  if (E->Column()) E->Column()->STFilter()->SetEnterNotClearData(true);
  Popup->SetItemIndex(I);
  Key = 0;
}

void TCustomDBGridVx::InplaceEditKeyPress(TWinControl* Control, Char& Key) {
  TCustomDBAxisGridVx::InplaceEditKeyPress(Control, Key);
  if (Key == '\t' && Control && Control == FFilterEdit) Key = 0;
}

void TCustomDBGridVx::InplaceEditKeyDown(TWinControl* Control, Word& Key, TShiftState Shift) {
  TCustomDBAxisGridVx::InplaceEditKeyDown(Control, Key, Shift);
  if (Key == 0 || !Control || Control != FFilterEdit) return;
  if (UseRightToLeftAlignment()) {
    if (Key == VK_LEFT)
      Key = VK_RIGHT;
    else if (Key == VK_RIGHT)
      Key = VK_LEFT;
  }
  if (InplaceFilterEdit()->ListVisible()) return;
  if (FilterEditKeyDown(Key, Shift)) Key = 0;
}

bool TCustomDBGridVx::FilterEditKeyDown(Word& Key, TShiftState Shift) {
  TInplaceFilterEditVx* E = FFilterEdit;
  const TShiftState Mods = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
  const bool Ctrl = Mods.Contains(ssCtrl);
  switch (Key) {
    case VK_TAB:
      if (!FOptions.Contains(dgTabs)) return false;
      FilterTab(!Mods.Contains(ssShift), false);
      return true;
    case VK_LEFT:
      if (Ctrl) {
        FilterTab(true, true);
        return true;
      }
      if (!CaretAtLeft(E)) return false;
      FilterTab(false, false);
      return true;
    case VK_RIGHT:
      if (Ctrl) {
        FilterTab(false, true);
        return true;
      }
      if (!CaretAtRight(E)) return false;
      FilterTab(true, false);
      return true;
    case VK_HOME:
      if (!Ctrl && !CaretAtLeft(E)) return false;
      FilterTab(true, true);
      return true;
    case VK_END:
      if (!Ctrl && !CaretAtRight(E)) return false;
      FilterTab(false, true);
      return true;
    case VK_UP:
      return Mods.Empty();
    case VK_DOWN: {
      if (!(Mods.Empty() || Mods == TShiftState{ssCtrl}) || !DataLink()->Active()) return false;
      const Integer Col = FFilterCol;
      if (Col >= 0) SetSelectedIndex(Col);
      if (!Ctrl) MoveBy(-DataLink()->ActiveRecord());
      StopEditFilter();
      return true;
    }
    case VK_F2:
      E->Perform(EM_SETSEL, 2147483647, -1);
      return true;
    default:
      return false;
  }
}

void TCustomDBGridVx::FilterTab(bool GoForward, bool FirstOrLast) {
  const Integer N = VisibleColumns()->Count();
  const Integer Step = GoForward ? 1 : -1;
  Integer I;
  if (FirstOrLast) {
    I = GoForward ? 0 : N - 1;
  } else {
    I = FFilterCol + Step;
    if (I >= N) I = 0;
    if (I < 0) I = N - 1;
    if (I == FFilterCol) return;
  }
  for (; I >= 0 && I < N; I += Step) {
    if (!FirstOrLast && I == FFilterCol) return;
    if (CanFilterCol(I)) {
      if (I != FFilterCol) StartEditFilter(I);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Applying

void TCustomDBGridVx::ApplyFilter() { SetDataFilter(); }

void TCustomDBGridVx::SetDataFilter() {
  if (FFilterEdit && FFilterEdit->Visible() && FFilterCol >= 0) SetFilterValue(FFilterCol);
  const Int64 HorzPos = RolStartVisPosX();
  auto After = [&] {
    SetLeftPos(HorzPos);
    UpdateFilterEdit(true);
    if (SumList() && SumList()->Active()) SumList()->RecalcAll();
    Invalidate();
  };
  // A local filter leaves the data a kept value list shows as it was.
  TInplaceFilterEditVx* OwnFiltering = !OnApplyFilter() && STFilter()->Local() ? FFilterEdit : nullptr;
  try {
    if (OnApplyFilter()) {
      OnApplyFilter()(this);
    } else {
      if (OwnFiltering) OwnFiltering->BeginOwnFiltering();
      try {
        DefaultApplyFilter();
      } catch (...) {
        if (OwnFiltering) OwnFiltering->EndOwnFiltering();
        throw;
      }
      if (OwnFiltering) OwnFiltering->EndOwnFiltering();
    }
  } catch (...) {
    After();
    throw;
  }
  After();
}

void TCustomDBGridVx::ApplyFilterViaDataSetFilterEvent() {
  if (STFilter()->IsEmpty())
    STFilter()->SetDataSetFilterEventNeeded(false);
  else if (STFilter()->DataSetFilterEventNeeded())
    RefreshDataSetFilter();
  else
    STFilter()->SetDataSetFilterEventNeeded(true);
}

// ---------------------------------------------------------------------------
// The in-title form

void TCustomDBGridVx::DropDownInTitleFilter(TColumnVx* Column) { InTitleFilterListboxDropDown(Column); }

void TCustomDBGridVx::InTitleFilterListboxDropDown(TColumnVx* Column) {
  if (!Column) return;
  if (FInTitleFilterListboxVisible) InTitleFilterListboxCloseUp(false);
  const Integer DataCol = VisibleColumns()->IndexOf(Column);
  if (DataCol < 0) return;
  // In the row panel the form opens under the column's own title cell.
  const TRect R = RowPanelActive() ? RowPanelCellClientRect(Column, CellRect(FIndicatorOffset, 0), true)
                                   : CellRect(DataCol + FIndicatorOffset, 0);
  InTitleFilterDropDownFormForRect(Column, R);
  InvalidateTitle();
}

void TCustomDBGridVx::InTitleFilterDropDownFormForRect(TColumnVx* Column, const TRect& ARect) {
  if (HandleAllocated()) {
    // The click that closed this column's form must not open it again.
    MSG Msg{};
    if (PeekMessage(&Msg, Handle(), WM_INTITLEFILTERCLOSED, WM_INTITLEFILTERCLOSED, PM_NOREMOVE) &&
        Msg.lParam == reinterpret_cast<LPARAM>(Column))
      return;
  }
  const TPoint TopLeft = ClientToScreen(TPoint{ARect.Left, ARect.Top});
  const TRect ScreenRect(TopLeft.X, TopLeft.Y, TopLeft.X + ARect.Width(), TopLeft.Y + ARect.Height());
  if (!DBGridFilterDropDownFormProc) return;
  TDBGridFilterDropDownForm* Form = DBGridFilterDropDownFormProc();
  if (!Form) return;
  // The earlier run of the shared form (this grid's or another's) ends
  // before this one's state is set.
  Form->EndPendingRun();
  Form->SetBiDiMode(BiDiMode());
  Form->SetColumn(Column);
  TSTColumnFilterVx* F = Column->STFilter();
  Form->BaseList()->Clear();
  FillSTFilterListValues(Column, Form->BaseList());
  Form->InitDataForBaseList();
  F->UpdateValuesCheckingStateFromFilter(Form->BaseList(), Form->ListValuesCheckingState());
  auto* Params = new TDynVarsVx(nullptr);
  Params->CreateDynVar("Column", static_cast<TObject*>(Column));
  auto* Sys = new TInTitleFilterSysParamsVx();
  Sys->Grid = this;
  Sys->Column = Column;
  Form->SetReadOnly(false);
  TDropDownFormCallParamsVx* P = F->DropDownFormParams();
  if (P->SaveFormSize()) {
    if (P->FormWidth() > 0) Form->SetWidth(P->FormWidth());
    if (P->FormHeight() > 0) Form->SetHeight(P->FormHeight());
  }
  SetInTitleFilterListbox(Column, nullptr);
  FInTitleFilterListboxVisible = true;
  try {
    Form->ExecuteNomodal(ScreenRect, nullptr, UseRightToLeftAlignment() ? daRight : daLeft, Params, Sys,
                         [this](TCustomForm* AForm, bool Accept, TDynVarsVx* DynParams,
                                TDropDownFormSysParams* SysParams) {
                           InTitleFilterDropDownFormCallbackProc(AForm, Accept, DynParams, SysParams);
                         });
  } catch (...) {
    FInTitleFilterListboxVisible = false;
    delete Params;
    delete Sys;
    throw;
  }
}

void TCustomDBGridVx::InTitleFilterDropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                                            TDropDownFormSysParams* SysParams) {
  // The message names the column by its address only; it is never reached through it.
  if (auto* Sys = dynamic_cast<TInTitleFilterSysParamsVx*>(SysParams); Sys && Sys->Column && HandleAllocated())
    PostMessage(Handle(), WM_INTITLEFILTERCLOSED, reinterpret_cast<WPARAM>(Handle()),
                reinterpret_cast<LPARAM>(Sys->Column));
  delete DynParams;
  delete SysParams;
  FInTitleFilterListboxVisible = false;
  SetInTitleFilterListbox(nullptr, nullptr);
  // The form drops a column that left meanwhile.
  auto* DDForm = dynamic_cast<TDBGridFilterDropDownForm*>(Form);
  TColumnVx* Column = DDForm ? DDForm->Column() : nullptr;
  if (Accept && Column && Column->Grid() == this) {
    Column->STFilter()->UpdateFilterFromValuesCheckingState(DDForm->BaseList(), DDForm->ListValuesCheckingState());
    SetDataFilter();
  }
  InvalidateTitle();
}

void TCustomDBGridVx::InTitleFilterListboxCloseUp(bool) {}

void TCustomDBGridVx::DetachInTitleFilterForm() {
  if (!FInTitleFilterListboxVisible || !DBGridFilterDropDownFormProc) return;
  FInTitleFilterListboxVisible = false;
  TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc();
  auto* Sys = F ? dynamic_cast<TInTitleFilterSysParamsVx*>(F->SysParams()) : nullptr;
  // The shared form outlives the grid: it must not call back a freed one.
  if (Sys && Sys->Grid == this) F->DetachRun();
}

void TCustomDBGridVx::InTitleFilterListKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) InTitleFilterListboxCloseUp(false);
}

// ===========================================================================
// The record-filter hook
// ===========================================================================

void TCustomDBGridVx::CheckSetReturnDataSetEventFilter() {
  const bool Installed = FSearchFilterHook || FFilterObj;
  const bool Needed = !GridDestroying() && ((SearchPanel() && SearchPanel()->DataSetFilterEventNeeded()) ||
                                            (STFilter() && STFilter()->DataSetFilterEventNeeded()));
  if (!Needed) {
    if (Installed || FEventFilterDataSet) ReturnDataSetEventFilter();
    return;
  }
  if (Installed && FEventFilterDataSet && FEventFilterDataSet == DataSet() && DataLink()->Active()) {
    RefreshDataSetFilter();
    return;
  }
  if (Installed || FEventFilterDataSet) ReturnDataSetEventFilter();
  SetDataSetEventFilter();
}

void TCustomDBGridVx::CheckReturnDataSetEventFilter() {
  if (FEventFilterDataSet && (FEventFilterDataSet != DataSet() || !FEventFilterDataSet->Active()))
    ReturnDataSetEventFilter();
}

void TCustomDBGridVx::CheckSearchFilteringWait() {
  if (FSearchFilteringInProgress && !FSearchFilteringWaitStarted &&
      GetTickCountVx() - FSearchFilteringStartTime > 1000) {
    FSearchFilteringWaitStarted = true;
    StartWait();
  }
}

void TCustomDBGridVx::EndSearchFilteringPass() {
  FSearchFilteringInProgress = false;
  if (FSearchFilteringWaitStarted) StopWait();
  FSearchFilteringWaitStarted = false;
}

void TCustomDBGridVx::SetDataSetEventFilter() {
  if (Selection()->SelectionType() == gstColumns)
    FSearchFilterSelection->Assign(Selection());
  else
    FSearchFilterSelection->Clear();
  TDataSet* DS = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
  if (!DS) return;
  FEventFilterDataSetFeatures = GetDatasetFeaturesForDataSet(DS);
  FSearchFilteringInProgress = true;
  FSearchFilteringStartTime = GetTickCountVx();
  FSearchFilteringWaitStarted = false;
  try {
    if (RowModelViewMode()) {
      auto Handler = [this](TDataSet* DataSet, bool& Accept) { DataSetEventFilterHandler(DataSet, Accept); };
      if (FFilterObj)
        FIntMemTable->ResetExtraFilter(FFilterObj, "", Handler);
      else
        FFilterObj = FIntMemTable->ApplyExtraFilter("", Handler);
    }
    if (FFilterObj) {
      FEventFilterDataSet = DS;
    } else {
      // Also a table without extra filters.
      // The grid reaches the hook while it filters: it is in place before the first pass.
      FSearchFilterHook = std::make_unique<TGridRecordFilterHookVx>(this, DS);
      FEventFilterDataSet = DS;
      if (DS->Filtered()) {
        DS->DisableControls();
        try {
          DS->SetFiltered(false);
          DS->SetFiltered(true);
        } catch (...) {
          DS->EnableControls();
          throw;
        }
        DS->EnableControls();
      } else {
        DS->SetFiltered(true);
      }
    }
  } catch (...) {
    EndSearchFilteringPass();
    throw;
  }
  EndSearchFilteringPass();
  if (SumList() && SumList()->Active()) SumList()->RecalcAll();
}

void TCustomDBGridVx::RefreshDataSetFilter() {
  if (!FEventFilterDataSet) return;
  FSearchFilteringInProgress = true;
  FSearchFilteringStartTime = GetTickCountVx();
  FSearchFilteringWaitStarted = false;
  try {
    if (FFilterObj && FIntMemTable) {
      FIntMemTable->ResetExtraFilter(
          FFilterObj, "", [this](TDataSet* DataSet, bool& Accept) { DataSetEventFilterHandler(DataSet, Accept); });
    } else {
      FEventFilterDataSet->SetFiltered(false);
      FEventFilterDataSet->SetFiltered(true);
    }
  } catch (...) {
    EndSearchFilteringPass();
    throw;
  }
  EndSearchFilteringPass();
  if (SumList() && SumList()->Active()) SumList()->RecalcAll();
}

void TCustomDBGridVx::ReturnDataSetEventFilter() {
  if (FSearchFilteringInProgress) return;
  if (FFilterObj) {
    TObject* Filter = std::exchange(FFilterObj, nullptr);
    if (FIntMemTable) {
      LockPaint();
      try {
        const Integer Distance = Row() - TopRow();
        TObject* Rec = FIntMemTable->GetRecObject();
        FIntMemTable->RevokeExtraFilter(Filter);
        if (Rec) FIntMemTable->SetToRec(Rec);
        SafeSetTopRow(Row() - Distance);
      } catch (...) {
        UnlockPaint();
        FEventFilterDataSet = nullptr;
        throw;
      }
      UnlockPaint();
      Invalidate();
    }
    FEventFilterDataSet = nullptr;
    if (SumList() && SumList()->Active()) SumList()->RecalcAll();
    return;
  }
  if (!FSearchFilterHook) {
    FEventFilterDataSet = nullptr;
    return;
  }
  TDataSet* DS = static_cast<TGridRecordFilterHookVx*>(FSearchFilterHook.get())->DataSet();
  TBookmark BM;
  if (DS && DS->Active() && !DS->ComponentState().Contains(csDestroying) && !DS->IsEmpty()) BM = DS->Bookmark();
  // Unhooks and filters the data set again without the grid's part.
  FSearchFilterHook.reset();
  FEventFilterDataSet = nullptr;
  if (DS && !BM.empty() && DS->Active() && BookmarkInVisibleView(BM)) DS->SetBookmark(BM);
  if (SumList() && SumList()->Active()) SumList()->RecalcAll();
}

void TCustomDBGridVx::DataSetEventFilterHandler(TDataSet* DataSet, bool& Accept) {
  CheckSearchFilteringWait();
  bool SearchAccept = true;
  bool FilterAccept = true;
  if (SearchPanel() && SearchPanel()->DataSetFilterEventNeeded()) SearchPanelFilterEventHandler(DataSet, SearchAccept);
  if (SearchAccept && STFilter()->DataSetFilterEventNeeded()) FilterAccept = STFilterDataSetFilterEventHandler(DataSet);
  Accept = SearchAccept && FilterAccept;
}

bool TCustomDBGridVx::STFilterDataSetFilterEventHandler(TDataSet* DataSet) {
  return !FEventFilterDataSetFeatures || FEventFilterDataSetFeatures->CheckCurrentRecordMatchesGridSTFilter(this, DataSet);
}

}  // namespace vx
