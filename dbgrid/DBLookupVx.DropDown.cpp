// The lookup combo box's drop-down: preparing, placing and showing the
// popup box, closing it and what a close keeps, the mouse between the edit
// and the box, and the auto filter of the list while the user types.

#include <algorithm>

#include "dbgrid/DBLookupVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

namespace vx {

// ---------------------------------------------------------------------------
// Opening

void TCustomDBLookupComboboxVx::DropDown(TEditButtonVx* EditButton) {
  TScopedCount<Integer> ListChanging(FInrenalListDataChanging);
  if (FListVisible || !FListActive || !FDataList) return;
  if (Enabled() && !Focused()) {
    if (CanFocus()) SetFocus();
    if (!Focused()) return;
  }
  if (FOnDropDown) FOnDropDown(this);
  if (TEditButtonVx* B = EditButton ? EditButton : GetFirstDefaultActionEditButton())
    SetEditButtonDroppedDown(B, GetEditButtonControlByEditButton(B));

  TPopupLookupDataGridBoxVx* Box = FDataList;
  Box->SetAutoFitColWidths(false);
  Box->SetKeyValue(Null());
  Box->SetSpecRow(FDropDownBox->SpecRow());
  Box->SetColor(Color());
  Box->Font()->Assign(Font());
  Box->SetBiDiMode(BiDiMode());
  Box->SetShowTitles(FDropDownBox->ShowTitles());
  Box->SetUseMultiTitle(FDropDownBox->UseMultiTitle());
  Box->HandleNeeded();
  Box->SetReadOnly(!CanModify(false));

  TDataSet* List = ListDataSet();
  Integer Rows = FDropDownBox->Rows();
  if (List->IsSequenced() && List->RecordCount() >= 1 && List->RecordCount() < Rows) Rows = List->RecordCount();

  Box->SetKeyFieldName(FKeyFieldName);
  String Names;
  for (Integer I = 0; I < FListFields->Count(); ++I) Names += FListFields->Items(I)->FieldName() + ";";
  Box->SetListFieldName(Names);
  Box->SetListFieldIndex(FListFields->IndexOf(FListField));
  Box->SetAutoFitColWidths(false);
  Box->SetListSource(FListLink->DataSource());

  const Integer W = FDropDownBox->Width();
  if (W == -1) {
    TPopupInnerDataGridVx* G = Box->InnerDataGrid();
    Box->SetClientWidth(Box->GetColumnsWidthToFit() + G->Width() - G->ClientWidth());
  } else if (W < 1) {
    Box->SetWidth(Width());
  } else {
    Box->SetWidth(W);
  }
  if (Box->Width() < Width()) Box->SetWidth(Width());

  Box->SetKeyValue(FKeyValue);
  Box->SetReadOnly(!CanModify(false));
  FListColumnMothed = false;
  Box->SetOnColumnMoved([this](TObject*, Integer, Integer) { FListColumnMothed = true; });

  TDropDownAlign Align = FDropDownBox->Align();
  if (UseRightToLeftAlignment()) Align = Align == daLeft ? daRight : Align == daRight ? daLeft : Align;
  Box->SetSizeGripAlwaysShow(FDropDownBox->Sizable());
  Box->SetRowCount(Rows);
  Box->SetAutoFitColWidths(FDropDownBox->AutoFitColWidths());
  TPoint P = AlignDropDownWindow(this, Box, Align);
  Box->SetBounds(P.X, P.Y, Box->Width(), Box->Height());
  // Shown without taking the activation, so the edit keeps the focus.
  Box->Show();
  FListVisible = true;
  // Placed once more now that it shows: the box learns on which side of the
  // edit it opened and moves its size grip there.
  P = AlignDropDownWindow(this, Box, Align);
  if (P.X != Box->Left() || P.Y != Box->Top()) Box->SetBounds(P.X, P.Y, Box->Width(), Box->Height());
  Invalidate();
  Box->SetSizeGripResized(false);
  FDroppedDown = true;
}

void TCustomDBLookupComboboxVx::DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                               bool& Handled) {
  if (!FListActive) {
    TCustomDBEditVx::DropDownAction(EditButton, EditButtonControl, Handled);
    return;
  }
  if (EditButtonControl) EditButtonControl->SetAlwaysDown(true);
  TCustomDBEditVx::DropDownAction(EditButton, EditButtonControl, Handled);
  DropDown(EditButton);
  Handled = true;
}

// ---------------------------------------------------------------------------
// Closing

void TCustomDBLookupComboboxVx::CloseUp(bool Accept) {
  if (!FListVisible || !FDataList) return;
  TPopupLookupDataGridBoxVx* Box = FDataList;
  if (HWND Capture = GetCapture()) SendMessage(Capture, WM_CANCELMODE, 0, 0);
  const Variant Chosen = Box->KeyValue();
  if (Box->HandleAllocated())
    SetWindowPos(Box->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  Box->SetVisible(false);
  FListVisible = false;

  // The user's grip resize and column move are kept for the next opening.
  TPopupInnerDataGridVx* G = Box->InnerDataGrid();
  if (Box->SizeGripResized()) {
    FDropDownBox->SetRows(G->OptionsVx().Contains(dghAutoFitRowHeight) ? G->VisibleRowCount() : Box->RowCount());
    FDropDownBox->SetWidth(Box->Width());
  }
  const bool DefaultColumns = G->Columns()->State() != csCustomized;
  const String MovedListField = Box->ListFieldName();
  const Integer MovedListFieldIndex = Box->ListFieldIndex();
  const String MovedSpecTexts = Box->SpecRow()->CellsText();
  Box->SetOnColumnMoved(nullptr);
  Box->SetAutoFitColWidths(false);
  Box->SetListSource(nullptr);
  if (FListColumnMothed) {
    FListColumnMothed = false;
    if (DefaultColumns) {
      FListFieldIndex = std::max<Integer>(MovedListFieldIndex, 0);
      String Names = MovedListField;
      while (!Names.empty() && Names.back() == ';') Names.pop_back();
      SetListField(Names);
    }
    FDropDownBox->SpecRow()->SetCellsText(MovedSpecTexts);
  }

  Invalidate();
  TCustomDBEditVx::CloseUp(Accept);
  SetEditButtonClosedUp();
  if (Accept && CanModify(true)) {
    InternalSetKeyValue(Chosen);
    if (SpecRowStandsForKey()) SetOwnText(FDropDownBox->SpecRow()->GetCellText(FListFieldIndex));
    SelectAll();
  }
  if (FStyle == csDropDownVx && HandleAllocated()) SelectAll();
  if (FDropDownBox->ListSourceAutoFilter() && FDropDownBox->ListSource() && FDropDownBox->ListSource()->DataSet())
    RefilterDropDownBoxListSource(String());
  if (FOnCloseUp) FOnCloseUp(this, Accept);
}

void TCustomDBLookupComboboxVx::ListMouseCloseUp(TObject*, bool Accept) { CloseUp(Accept); }

void TCustomDBLookupComboboxVx::CMCancelMode(TMessage& Message) {
  auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
  if (FListVisible && FDataList && Sender != this && Sender != FDataList && !(Sender && ContainsControl(Sender)) &&
      !(Sender && Sender->Parent() == FDataList))
    CloseUp(false);
  TCustomDBEditVx::CMCancelMode(Message);
}

void TCustomDBLookupComboboxVx::Click() {
  TCustomDBEditVx::Click();
  if (ButtonEnabled() && FListVisible && !FNoClickCloseUp && FStyle == csDropDownListVx) CloseUp(false);
  FNoClickCloseUp = false;
}

void TCustomDBLookupComboboxVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomDBEditVx::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && !Shift.Contains(ssDouble) && FStyle == csDropDownListVx && !FKeyTextIndependent &&
      !PointInRect(ButtonRect(), TPoint(X, Y)) && ButtonEnabled() && !FListVisible) {
    // The click that follows this press must not close the list again.
    FNoClickCloseUp = true;
    DropDown();
  }
}

// A press that started on the edit and is dragged into the list goes on as
// a press in the list.
bool TCustomDBLookupComboboxVx::TraceMouseMoveForDataList(TControl* Sender, Integer X, Integer Y) {
  auto* W = dynamic_cast<TWinControl*>(Sender);
  if (!FListVisible || !FDataList || !W || !W->HandleAllocated() || GetCapture() != W->Handle()) return false;
  TPopupInnerDataGridVx* G = FDataList->InnerDataGrid();
  const TPoint P = G->ScreenToClient(W->ClientToScreen(TPoint(X, Y)));
  if (!PointInRect(FDataList->DataRect(), P)) return false;
  W->Perform(WM_CANCELMODE, 0, 0);
  if (G->HandleAllocated()) SendMessage(G->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
  return true;
}

void TCustomDBLookupComboboxVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (!TraceMouseMoveForDataList(this, X, Y)) TCustomDBEditVx::MouseMove(Shift, X, Y);
}

void TCustomDBLookupComboboxVx::EditButtonMouseMove(TObject* Sender, TShiftState, Integer X, Integer Y) {
  TraceMouseMoveForDataList(dynamic_cast<TControl*>(Sender), X, Y);
}

// ---------------------------------------------------------------------------
// Auto filter

bool TCustomDBLookupComboboxVx::AutoFilterActive() const {
  TDataSource* S = FDropDownBox->ListSource();
  return FListVisible && FDropDownBox->ListSourceAutoFilter() && S && S->DataSet();
}

void TCustomDBLookupComboboxVx::StartDropDownBoxListSourceFilter() {
  if (TDataSource* S = FDropDownBox->ListSource(); S && S->DataSet()) S->DataSet()->DisableControls();
}

void TCustomDBLookupComboboxVx::StopDropDownBoxListSourceFilter() {
  if (TDataSource* S = FDropDownBox->ListSource(); S && S->DataSet()) S->DataSet()->EnableControls();
}

void TCustomDBLookupComboboxVx::RefilterDropDownBoxListSource(const String& FilterText) {
  TDataSet* DataSet = FDropDownBox->ListSource() ? FDropDownBox->ListSource()->DataSet() : nullptr;
  const bool AllColumns = FDropDownBox->ListSourceAutoFilterAllColumns();
  String Names = FListField ? FListField->FieldName() : FListFieldName;
  if (AllColumns) {
    String All;
    TDBGridColumnsVx* Cols = GetLookupGridControl()->Columns();
    for (Integer I = 0; I < Cols->Count(); ++I) {
      const String& N = Cols->Columns(I)->FieldName();
      if (!N.empty()) All += (All.empty() ? "" : ";") + N;
    }
    Names = All.empty() ? FListFieldName : All;
  }
  const TLSAutoFilterTypeVx Type = FDropDownBox->ListSourceAutoFilterType();
  if (FOnDropDownBoxApplyTextFilter)
    FOnDropDownBoxApplyTextFilter(this, DataSet, Names, Type, FilterText);
  else
    DefaultDropDownBoxApplyTextFilter(DataSet, Names, Type, FilterText);
  if (FDataList) FDataList->ResetHighlightSubstr(Type == lsftContainsVx ? FilterText : String(), AllColumns);
}

namespace {

// Filtered off and on, so that the data set asks the filters again.
void Refilter(TDataSet* DataSet) {
  DataSet->DisableControls();
  TScopeGuard Enable([&] { DataSet->EnableControls(); });
  DataSet->SetFiltered(false);
  DataSet->SetFiltered(true);
}

}  // namespace

// The filter goes into the data set's OnFilterRecord chain: whichever of
// several filters on one list ends first, the others stay and the
// application's own handler comes back when the last one ends.
void TCustomDBLookupComboboxVx::DefaultDropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName,
                                                                  TLSAutoFilterTypeVx Operation,
                                                                  const String& FilterText) {
  FSearchFilterText = FilterText;
  FSearchFilterFieldName = FieldName;
  FSearchFilterType = Operation;
  if (!FilterText.empty()) {
    if (!FSearchFilterFields) FSearchFilterFields = std::make_unique<TFieldListVx>();
    FSearchFilterFields->Clear();
    if (!DataSet) return;
    std::vector<TField*> Fields;
    DataSet->GetFieldList(Fields, FieldName);
    for (TField* F : Fields) FSearchFilterFields->Add(F);
    if (!DataSet->Active()) return;
    if (FSearchFilterHook.DataSet() != DataSet) {
      FSearchFilterHook.Unhook();
      FSearchFilterHook = HookDataSetFilterRecord(
          DataSet, [this](TDataSet* D, bool& Accept, const TFoundFilterRecordEventVx& Found) {
            // A record the handler found rejects stays rejected.
            Found(D, Accept);
            if (Accept) SearchFilterEvent(D, Accept);
          });
    }
    if (DataSet->Filtered())
      Refilter(DataSet);
    else
      DataSet->SetFiltered(true);
    return;
  }
  if (!FSearchFilterHook.Hooked()) return;
  if (FSearchFilterFields) FSearchFilterFields->Clear();
  TDataSet* Hooked = FSearchFilterHook.DataSet();
  FSearchFilterHook.Unhook();
  if (Hooked->Active()) Refilter(Hooked);
}

void TCustomDBLookupComboboxVx::SearchFilterEvent(TDataSet*, bool& Accept) {
  Accept = false;
  if (!FSearchFilterFields) return;
  const bool NoCase = FCaseInsensitiveTextSearch;
  const String T = NoCase ? NlsUpperCase(FSearchFilterText) : FSearchFilterText;
  for (Integer I = 0; I < FSearchFilterFields->Count(); ++I) {
    const String V = NoCase ? NlsUpperCase(FSearchFilterFields->Items(I)->AsString())
                            : FSearchFilterFields->Items(I)->AsString();
    if (T.empty() && V.empty()) {
      Accept = true;
      return;
    }
    const Integer Pos = NoCase ? RoughStringPosProcVx(T, V, 1) : PosEx(T, V, 1);
    if (FSearchFilterType == lsftContainsVx ? Pos >= 1 : Pos == 1) {
      Accept = true;
      return;
    }
  }
}

}  // namespace vx
