// DBGridVx: the center's links to the companions it asks.

#include "dbgrid/CenterVxInternal.h"

namespace vx {
namespace CenterVxInternal {

bool GridAllowsRowSizing(TCustomDBGridVx* Grid) { return Grid->TCustomGridVx::Options().Contains(goRowSizingVx); }
// A null Column counts as no lookup, so callers may pass the result of a column search straight
// in.
bool ColumnLookupActive(TColumnVx* Column) { return Column && Column->LookupParams()->LookupActive(); }
bool FilterRowVisible(TCustomDBGridVx* Grid) { return Grid->STFilter()->Visible(); }
bool FilterRowInstantApply(TCustomDBGridVx* Grid) { return Grid->STFilter()->InstantApply(); }
// The column must exist and its filter must name a key field; an empty name reads as none.
bool FilterHasKeyField(TColumnVx* Column) { return Column && !Column->STFilter()->KeyField().empty(); }
void LeaveFilterEditMode(TCustomDBGridVx* Grid) { Grid->StopEditFilter(); }

// Sorts the parsed expression's type into the operand kinds the center tells apart. Number,
// date-time and boolean have their own kind, and each remaining type falls to Other through the
// default.
TOperandKind ExpressionOperandType(const TSTFilterExpressionVx& Expression) {
  switch (Expression.ExpressionType) {
    case botNumber:
      return TOperandKind::Number;
    case botDateTime:
      return TOperandKind::DateTime;
    case botBoolean:
      return TOperandKind::Boolean;
    default:
      return TOperandKind::Other;
  }
}

bool IndicatorTitleUsesGlobalMenu(TCustomDBGridVx* Grid) { return Grid->IndicatorTitle()->UseGlobalMenu(); }
bool IndicatorTitleHasButton(TCustomDBGridVx* Grid) { return Grid->IndicatorTitle()->TitleButton(); }
void SetIndicatorTitleDown(TCustomDBGridVx* Grid, bool Down) { Grid->IndicatorTitle()->SetDown(Down); }
TPopupMenu* IndicatorTitleDropdownMenu(TCustomDBGridVx* Grid) { return Grid->IndicatorTitle()->DropdownMenu(); }

// Copies one item's properties and handlers, not its sub-items. The action goes in near the start,
// so what the setters after it write, such as caption, checked, enabled and click handler, comes
// last and stands.
void CopyMenuItemProperties(TMenuItem* Source, TMenuItem* Dest) {
  Dest->SetTag(Source->Tag());
  Dest->SetAction(Source->Action());
  Dest->SetAutoCheck(Source->AutoCheck());
  Dest->SetAutoHotkeys(Source->AutoHotkeys());
  Dest->SetAutoLineReduction(Source->AutoLineReduction());
  // Without a bitmap in Source this step is skipped, and Dest keeps whatever bitmap it already
  // has.
  if (Source->HasBitmap()) Dest->SetBitmap(Source->Bitmap());
  Dest->SetBreak(Source->Break());
  Dest->SetCaption(Source->Caption());
  Dest->SetChecked(Source->Checked());
  Dest->SetSubMenuImages(Source->SubMenuImages());
  Dest->SetDefault(Source->Default());
  Dest->SetEnabled(Source->Enabled());
  Dest->SetGroupIndex(Source->GroupIndex());
  Dest->SetHelpContext(Source->HelpContext());
  Dest->SetHint(Source->Hint());
  Dest->SetImageIndex(Source->ImageIndex());
  Dest->SetRadioItem(Source->RadioItem());
  Dest->SetShortCut(Source->ShortCut());
  Dest->SetVisible(Source->Visible());
  Dest->SetOnClick(Source->OnClick());
  Dest->SetOnDrawItem(Source->OnDrawItem());
  Dest->SetOnAdvancedDrawItem(Source->OnAdvancedDrawItem());
  Dest->SetOnMeasureItem(Source->OnMeasureItem());
}

bool SearchPanelEnabled(TCustomDBGridVx* Grid) { return Grid->SearchPanel() && Grid->SearchPanel()->Enabled(); }

// Takes a snapshot of the panel. S.Items says which entries its popup menu offers, while the other
// fields give the current settings; the two are independent, so a setting can be on though its
// entry is not offered.
TSearchPanelState SearchPanelState(TCustomDBGridVx* Grid) {
  TSearchPanelState S;
  TDBGridSearchPanelVx* P = Grid->SearchPanel();
  // A grid without a search panel answers with the initial values of the structure.
  if (!P) return S;
  const TDBGridSearchPanelOptionsMenuItemsVx Items = P->OptionsPopupMenuItems();
  S.Items.ScopesItem = Items.Contains(gsmuSearchScopesVx);
  S.Items.CaseSensitiveItem = Items.Contains(gsmuCaseSensitiveVx);
  S.Items.WholeWordsItem = Items.Contains(gsmuWholeWordsVx);
  S.Items.BeginsWithItem = Items.Contains(gsmuBeginsWithVx);
  S.Enabled = P->Enabled();
  // Two scopes are told apart here: each one other than the current column reads as false.
  S.ScopeCurrentColumn = P->SearchScope() == gssCurrentColumnVx;
  S.CaseSensitive = P->CaseSensitive();
  S.WholeWords = P->WholeWords();
  S.BeginsWith = P->CellBeginsWithMode();
  return S;
}

void SetSearchPanelScope(TCustomDBGridVx* Grid, bool CurrentColumn) {
  // Without a panel the call does nothing. False selects the entire grid, the counterpart of the
  // flag read in SearchPanelState.
  if (TDBGridSearchPanelVx* P = Grid->SearchPanel()) P->SetSearchScope(CurrentColumn ? gssCurrentColumnVx : gssEntireGridVx);
}

void SetSearchPanelFlag(TCustomDBGridVx* Grid, Integer Flag, bool Value) {
  TDBGridSearchPanelVx* P = Grid->SearchPanel();
  if (!P) return;
  // Flag 0 is case sensitivity and 1 is whole words; any other number, not just 2, sets the
  // begins-with mode.
  if (Flag == 0)
    P->SetCaseSensitive(Value);
  else if (Flag == 1)
    P->SetWholeWords(Value);
  else
    P->SetCellBeginsWithMode(Value);
}

// Returns the list item object that stands for a kind. The switch has no default, so a new kind
// needs its own case here.
TObject* FilterListItem(TFilterListItemKind Kind) {
  switch (Kind) {
    case fliSortAsc: return PopupListboxItemVxSortAsc();
    case fliSortDes: return PopupListboxItemVxSortDes();
    case fliLine: return PopupListboxItemVxLine();
    case fliClearFilter: return PopupListboxItemVxClearFilter();
    case fliAll: return PopupListboxItemVxAll();
    case fliEmpties: return PopupListboxItemVxEmpties();
    case fliNotEmpties: return PopupListboxItemVxNotEmties();
    case fliDialog: return PopupListboxItemVxDialog();
    case fliApplyFilter: return PopupListboxItemVxApplyFilter();
    case fliData: return PopupListboxItemVxData();
  }
  // Reached for a value outside the listed kinds; callers then get null.
  return nullptr;
}

}  // namespace CenterVxInternal
}  // namespace vx
