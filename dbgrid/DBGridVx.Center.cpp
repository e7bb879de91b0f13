// DBGridVx: the replaceable center of all data grids, its shared menus and
// the grid's side of it.

#include "dbgrid/DBGridVx.h"

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/win/Clipboard.h"
#include "platform/vcl/Forms.h"
#include "dbgrid/CenterVxInternal.h"

namespace vx {

// Routes sorting, filtering, searching, menu building and filter-list filling for data grids
// through one replaceable object, so behaviour can be changed in a single place. A request usually
// starts in the grid, goes to the center it is registered with, then to an event handler if one is
// set, and otherwise to the features object of the grid's data set or back to the grid's own
// default. Menu items are shared by the grids: a builder re-points them at the current grid before
// showing them, and the click handlers read the grid back from the item. The center and its grids
// refer to each other, and SetCenter keeps both directions in step. The shared menus live outside
// the center and end through FreeDBGridVxCenterMenus.
VX_IMPLEMENT_CLASS(TColumnVxMenuItem)
VX_IMPLEMENT_CLASS(TDBGridVxMenuItem)
VX_IMPLEMENT_CLASS(TDBGridVxIndicatorTitleMenuItemVx)
VX_IMPLEMENT_CLASS(TDBGridVxCenter)


// ---------------------------------------------------------------------------
// Shared menus
// ---------------------------------------------------------------------------

namespace {

// Made on first use, freed at shut-down. The popup menu is owned by the
// screen, which may free it first when the application ends, and a menu the
// shared items were built into frees them with itself: their slots are then
// cleared through free notifications.
struct TCenterMenus {
  // These are plain pointers with no ownership of their own: nothing is freed when the struct goes
  // away. A null slot means not made yet, or already freed, and the accessor functions then make
  // the object anew.
  TPopupMenu* IndicatorTitlePopupMenu = nullptr;
  TPopupMenu* GlobalPopupMenu = nullptr;
  // Indexed by the numeric value of the menu kind, see DBGridVxIndicatorMenuItem.
  std::array<TDBGridVxIndicatorTitleMenuItemVx*, 6> IndicatorItems{};
  TDBGridVxMenuItem* SearchScope = nullptr;
  TDBGridVxMenuItem* ScopeCurrentColumn = nullptr;
  TDBGridVxMenuItem* ScopeAllTheGrid = nullptr;
  TDBGridVxMenuItem* CaseSensitive = nullptr;
  TDBGridVxMenuItem* WholeWords = nullptr;
  TDBGridVxMenuItem* BeginsWith = nullptr;
  TDBGridVxMenuItem* Close = nullptr;
};

// A function-local static exists from the first call on, so start-up code in other units can ask
// for the menus without depending on initialization order.
TCenterMenus& Menus() {
  static TCenterMenus M;
  return M;
}

// Watches the screen-owned popup menu so that its slot never dangles.
class TCenterMenuWatcher : public TComponent {
  VX_CLASS(TCenterMenuWatcher, TComponent)
 public:
  TCenterMenuWatcher() : TComponent(nullptr) {}

 protected:
  // Runs while the reported component is being destroyed, so it only compares addresses and never
  // calls into AComponent. Only components that were given FreeNotification(MenuWatcher()) are
  // sure to be reported, which is why each function that makes a shared object registers it at
  // once.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    TCenterMenus& M = Menus();
    if (AComponent == M.IndicatorTitlePopupMenu) M.IndicatorTitlePopupMenu = nullptr;
    if (AComponent == M.GlobalPopupMenu) M.GlobalPopupMenu = nullptr;
    for (auto*& Item : M.IndicatorItems)
      if (AComponent == Item) Item = nullptr;
    // The list holds the addresses of the slots, not their values, so that the matching slot
    // itself can be cleared.
    for (TDBGridVxMenuItem** Slot : {&M.SearchScope, &M.ScopeCurrentColumn, &M.ScopeAllTheGrid, &M.CaseSensitive,
                                     &M.WholeWords, &M.BeginsWith, &M.Close})
      if (AComponent == *Slot) *Slot = nullptr;
  }
};

}  // namespace

VX_IMPLEMENT_CLASS(TCenterMenuWatcher)

namespace {

// Gives the bare slot without making a watcher, so shut-down can delete the watcher without first
// creating one.
TCenterMenuWatcher*& Watcher() {
  static TCenterMenuWatcher* W = nullptr;
  return W;
}

// Takes an item out of the menu it was last put into.
void DetachFromParent(TMenuItem* Item) {
  // Remove only unlinks the item and does not free it. Shared items must be unlinked before each
  // reuse because a VCL menu refuses an item that still has a parent.
  if (Item->Parent()) Item->Parent()->Remove(Item);
}

// Slot is a pointer to member: it names which field of TCenterMenus is meant, so one helper serves
// all the search panel items and callers can pass &TCenterMenus::CaseSensitive and the like.
TDBGridVxMenuItem*& SearchItemSlot(TDBGridVxMenuItem* TCenterMenus::*Slot) { return Menus().*Slot; }

// Made on demand; after FreeDBGridVxCenterMenus a later call simply makes a new one.
TCenterMenuWatcher* MenuWatcher() {
  if (!Watcher()) Watcher() = new TCenterMenuWatcher();
  return Watcher();
}

TDBGridVxMenuItem* SearchItem(TDBGridVxMenuItem* TCenterMenus::*Slot) {
  // Must stay a reference: the assignment below then stores the new item in the shared struct
  // rather than in a local copy.
  TDBGridVxMenuItem*& Item = SearchItemSlot(Slot);
  if (!Item) {
    // No owner, so the item lives until the menu it sits in frees it or until shut-down deletes
    // it.
    Item = new TDBGridVxMenuItem(nullptr);
    Item->FreeNotification(MenuWatcher());
  }
  return Item;
}

}  // namespace

// Returns the same menu on each call until it is freed. Its content is left as the last build made
// it; DefaultBuildIndicatorTitleMenu empties it before filling it again.
TPopupMenu* DBGridVxIndicatorTitlePopupMenu() {
  TCenterMenus& M = Menus();
  if (!M.IndicatorTitlePopupMenu) {
    M.IndicatorTitlePopupMenu = new TPopupMenu(Screen());
    M.IndicatorTitlePopupMenu->SetName("DBGridVxIndicatorTitlePopupMenu");
    // With automatic hotkeys a VCL menu inserts ampersands into captions to make accelerators
    // unique, which would alter the column titles shown here.
    M.IndicatorTitlePopupMenu->SetAutoHotkeys(maManual);
    M.IndicatorTitlePopupMenu->FreeNotification(MenuWatcher());
  }
  return M.IndicatorTitlePopupMenu;
}

TPopupMenu* DBGridVxGlobalPopupMenu() {
  TCenterMenus& M = Menus();
  if (!M.GlobalPopupMenu) {
    M.GlobalPopupMenu = new TPopupMenu(Screen());
    M.GlobalPopupMenu->SetName("DBGridVxGlobalPopupMenu");
    M.GlobalPopupMenu->FreeNotification(MenuWatcher());
  }
  return M.GlobalPopupMenu;
}

// Kind is cast straight to an index into a six-slot array, so its value has to lie in 0 to 5.
// Caption, grid and click handler are not set here: the menu builder fills them in on each build.
TDBGridVxIndicatorTitleMenuItemVx* DBGridVxIndicatorMenuItem(TDBGridVxStyleIndicatorTitleMenuVx Kind) {
  auto& Item = Menus().IndicatorItems[static_cast<size_t>(Kind)];
  if (!Item) {
    Item = new TDBGridVxIndicatorTitleMenuItemVx(nullptr);
    Item->TitleMenu = Kind;
    Item->FreeNotification(MenuWatcher());
  }
  return Item;
}

TDBGridVxIndicatorTitleMenuItemVx* DBGridVxVisibleColumnsIndicatorMenuItem() {
  return DBGridVxIndicatorMenuItem(itmVisibleColumnsVx);
}

// May be called when some or all of the objects were never made or are already gone, since
// deleting null does nothing. All slots end up null, so a later request starts afresh.
void FreeDBGridVxCenterMenus() {
  TCenterMenus& M = Menus();
  // The shut-down order: the indicator items, the indicator popup menu, the
  // grid's shared popup menu, the search panel items with the scope item
  // (the sub-items' parent) last.
  for (auto*& Item : M.IndicatorItems) {
    // Destroying the item sends the watcher a notification that already clears this slot; the
    // assignment after it is then harmless. Deleting these items before the popup menu keeps the
    // menu from freeing them a second time.
    delete Item;
    Item = nullptr;
  }
  delete M.IndicatorTitlePopupMenu;
  M.IndicatorTitlePopupMenu = nullptr;
  delete M.GlobalPopupMenu;
  M.GlobalPopupMenu = nullptr;
  for (TDBGridVxMenuItem** Slot : {&M.ScopeCurrentColumn, &M.ScopeAllTheGrid, &M.CaseSensitive, &M.WholeWords,
                                   &M.BeginsWith, &M.Close, &M.SearchScope}) {
    // A search item freed together with its menu has had its slot cleared by the watcher, so it is
    // skipped here. One that is still alive is unlinked first, so its former parent keeps no
    // pointer to it.
    if (*Slot) DetachFromParent(*Slot);
    delete *Slot;
    *Slot = nullptr;
  }
  // The watcher goes last because the deletions above rely on it to clear the slots of items that
  // die along with a menu.
  delete Watcher();
  Watcher() = nullptr;
}

// ---------------------------------------------------------------------------
// The center
// ---------------------------------------------------------------------------

namespace {

// Field must not be null. String fields are recognized by class, which takes in descendants too;
// memo fields are blob fields in the VCL, not string fields, and so are recognized by data type.
bool IsTextLikeField(TField* Field) {
  if (dynamic_cast<TStringField*>(Field)) return true;
  switch (Field->DataType()) {
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
      return true;
    default:
      return false;
  }
}

// Works as a list of accepted types: a type that is not named, such as a graphic or plain blob,
// counts as unreadable, and a new field type stays excluded until it is added here.
bool IsReadableAsTextType(TFieldType T) {
  switch (T) {
    case ftString:
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftAutoInc:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftLargeint:
    case ftADT:
    case ftVariant:
    case ftGuid:
    case ftTimeStamp:
    case ftFMTBcd:
    case ftFixedWideChar:
    case ftWideMemo:
    case ftOraTimeStamp:
    case ftOraInterval:
    case ftLongWord:
    case ftShortint:
    case ftByte:
    case ftExtended:
    case ftSingle:
      return true;
    default:
      return false;
  }
}

// Gives null when the grid, its data source or the source's data set is missing, so callers need
// only one test.
TDataSet* GridDataSet(TCustomDBGridVx* Grid) {
  TDataSource* Source = Grid ? Grid->DataSource() : nullptr;
  return Source ? Source->DataSet() : nullptr;
}

}  // namespace

TDBGridVxCenter::TDBGridVxCenter() : FGrids(std::make_unique<TObjectListVx>()) {}

TDBGridVxCenter::~TDBGridVxCenter() {
  // Cleared only if this center is the global one; destroying a center made for particular grids
  // leaves the global one in place.
  if (CenterVxInternal::GlobalCenterSlot() == this) CenterVxInternal::GlobalCenterSlot() = nullptr;
  // Counting down keeps the remaining indexes valid: when grid 4 is removed, grids 0 to 3 keep
  // their places. The list itself is still alive here, since members are destroyed after the
  // destructor body, so SetCenter can call back into RemoveChangeNotification.
  for (Integer I = FGrids->Count() - 1; I >= 0; --I) {
    // SetCenter(nil) unregisters the grid, which shortens the list.
    if (I >= FGrids->Count()) continue;
    static_cast<TCustomDBGridVx*>(FGrids->Items(I))->SetCenter(nullptr);
  }
}

void TDBGridVxCenter::AddChangeNotification(TCustomDBGridVx* Grid) {
  // Null and repeated grids are ignored. As a grid is listed at most once, a single Remove is
  // enough to unregister it.
  if (Grid && FGrids->IndexOf(Grid) < 0) FGrids->Add(Grid);
}

void TDBGridVxCenter::RemoveChangeNotification(TCustomDBGridVx* Grid) { FGrids->Remove(Grid); }

bool TDBGridVxCenter::GridInChangeNotification(TCustomDBGridVx* Grid) const { return FGrids->IndexOf(Grid) >= 0; }

void TDBGridVxCenter::RemoveAllChangeNotification() { FGrids->Clear(); }

Integer TDBGridVxCenter::GridCount() const { return FGrids->Count(); }

// Sorting and filtering.

void TDBGridVxCenter::ApplySorting(TCustomDBGridVx* Grid) {
  // A handler replaces the default completely. It can still call DefaultApplySorting itself to add
  // to the default behaviour instead.
  if (FOnApplySorting)
    FOnApplySorting(Grid);
  else
    DefaultApplySorting(Grid);
}

void TDBGridVxCenter::DefaultApplySorting(TCustomDBGridVx* Grid) {
  // The actual work depends on the kind of data set, so it is left to the features object found
  // for it. Without one the call does nothing, and the sort markers have no effect on the data.
  TDataSet* DataSet = GridDataSet(Grid);
  if (auto* Features = GetDatasetFeaturesForDataSet(DataSet))
    Features->ApplySorting(Grid, DataSet, DataSet->Active());
}

void TDBGridVxCenter::ApplyFilter(TCustomDBGridVx* Grid) {
  if (FOnApplyFilter)
    FOnApplyFilter(Grid);
  else
    DefaultApplyFilter(Grid);
}

void TDBGridVxCenter::DefaultApplyFilter(TCustomDBGridVx* Grid) {
  TDataSet* DataSet = GridDataSet(Grid);
  if (auto* Features = GetDatasetFeaturesForDataSet(DataSet))
    Features->ApplyFilter(Grid, DataSet, DataSet->Active());
}

void TDBGridVxCenter::ApplySimpleTextFilter(TCustomDBGridVx* Grid, const String& FieldName,
                                            TLSAutoFilterTypeVx Operation, const String& FilterText) {
  TDataSet* DataSet = GridDataSet(Grid);
  // Unlike ApplyFilter this has no event, and the grid serves only to find the data set.
  if (auto* Features = GetDatasetFeaturesForDataSet(DataSet))
    Features->ApplySimpleTextFilter(DataSet, FieldName, Operation, FilterText);
}

bool TDBGridVxCenter::MoveRecords(TCustomDBGridVx* Grid, TBMListVx* BookmarkList, Integer ToRecNo,
                                  bool CheckOnly) {
  // With no features object for the data set the answer is false, so records can be moved only
  // where the data set kind supports it. CheckOnly is passed through unchanged.
  return DefaultMoveRecords(Grid, BookmarkList, ToRecNo, CheckOnly);
}

bool TDBGridVxCenter::DefaultMoveRecords(TCustomDBGridVx* Grid, TBMListVx* BookmarkList, Integer ToRecNo,
                                         bool CheckOnly) {
  auto* Features = GetDatasetFeaturesForDataSet(GridDataSet(Grid));
  return Features && Features->MoveRecords(Grid, BookmarkList, ToRecNo, CheckOnly);
}

// Searching.

bool TDBGridVxCenter::LocateText(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                                 TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                 TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                                 Integer TimeLimit, const TLocateTextCheckValueEventVx& CheckValueEvent) {
  // The handler does not receive TimeLimit or CheckValueEvent; these reach only the default
  // search. Its result is returned as it is, with no fallback to the default when it is false.
  if (FOnLocateText) return FOnLocateText(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange);
  return DefaultLocateText(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange, TimeLimit,
                           CheckValueEvent);
}

bool TDBGridVxCenter::DefaultLocateText(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                                        TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                        TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                                        Integer TimeLimit, const TLocateTextCheckValueEventVx& CheckValueEvent) {
  TDataSet* DataSet = GridDataSet(Grid);
  // Tested before the features lookup because the general search at the end needs a data set as
  // well.
  if (!DataSet) return false;
  if (auto* Features = GetDatasetFeaturesForDataSet(DataSet))
    return Features->LocateText(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange, TimeLimit,
                                CheckValueEvent);
  // The general search takes no TreeFindRange, so that argument matters only to data sets with a
  // features object.
  return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, TimeLimit, CheckValueEvent);
}

bool TDBGridVxCenter::ExecuteFindDialog(TCustomDBGridVx* Grid, const String& Text, const String& FieldName,
                                        bool Modal) {
  // A features object takes over entirely. Otherwise the dialog is reached through a procedure
  // variable, and the result is false if none is installed or there is no grid.
  if (auto* Features = GetDatasetFeaturesForDataSet(GridDataSet(Grid)))
    return Features->ExecuteFindDialog(Grid, Text, FieldName, Modal);
  // The dialog offers the grid's visible columns.
  if (!Grid || !ExecuteDBGridVxFindDialogProc) return false;
  ExecuteDBGridVxFindDialogProc(Grid, Text, String(), TColumnFieldsArrVx(), Modal);
  // True says that the dialog was run, not that the text was found.
  return true;
}

// Mouse.

void TDBGridVxCenter::CellMouseClick(TCustomDBGridVx* Grid, const TGridCoord& Cell, TMouseButton Button,
                                     TShiftState Shift, Integer X, Integer Y) {
  // Starts false, so a handler that leaves Processed alone adds to the default action, and one
  // that sets it to true suppresses that action. IndicatorTitleMouseDown works the same way.
  bool Processed = false;
  if (FOnCellMouseClick) FOnCellMouseClick(Grid, Cell, Button, Shift, X, Y, Processed);
  if (!Processed) DefaultCellMouseClick(Grid, Cell, Button, Shift, X, Y);
}

void TDBGridVxCenter::DefaultCellMouseClick(TCustomDBGridVx*, const TGridCoord&, TMouseButton, TShiftState,
                                            Integer, Integer) {}

void TDBGridVxCenter::IndicatorTitleMouseDown(TCustomDBGridVx* Grid, const TGridCoord& Cell, TMouseButton Button,
                                              TShiftState Shift, Integer X, Integer Y) {
  bool Processed = false;
  if (FOnIndicatorTitleMouseDown) FOnIndicatorTitleMouseDown(Grid, Cell, Button, Shift, X, Y, Processed);
  if (!Processed) DefaultIndicatorTitleMouseDown(Grid, Cell, Button, Shift, X, Y);
}

void TDBGridVxCenter::DefaultIndicatorTitleMouseDown(TCustomDBGridVx* Grid, const TGridCoord& Cell,
                                                     TMouseButton Button, TShiftState Shift, Integer X,
                                                     Integer Y) {
  // Control returns to the grid that normally made the request, so the grid's method of the same
  // name must hold the action itself and not call the center again.
  Grid->IndicatorTitleMouseDown(Cell, Button, Shift, X, Y);
}

// Hooks the grid calls; the defaults go back to the grid or do nothing.

TPopupMenu* TDBGridVxCenter::GetCellPopupMenu(TCustomDBGridVx* Grid, const TPoint& MousePos,
                                              const TGridCoord& Cell, const TPoint& InCellMousePos,
                                              const TCellAreaTypeVx& CellAreaType, const TGridCoord& InAreaCell,
                                              bool InplaceEditorVisible, TColumnVx* AColumn,
                                              TGroupDataTreeNodeVx* AGroupDataNode) {
  return Grid->InternalGetCellPopupMenu(MousePos, Cell, InCellMousePos, CellAreaType, InAreaCell,
                                        InplaceEditorVisible, AColumn, AGroupDataNode);
}

void TDBGridVxCenter::BuildCellPopupMenu(TCustomDBGridVx* Grid, TPopupMenu* PopupMenu, const TPoint& MousePos,
                                         const TGridCoord& Cell, const TPoint& InCellMousePos,
                                         const TCellAreaTypeVx& CellAreaType, const TGridCoord& InAreaCell,
                                         bool InplaceEditorVisible, TColumnVx* AColumn,
                                         TGroupDataTreeNodeVx* AGroupDataNode) {
  Grid->InternalBuildCellPopupMenu(PopupMenu, MousePos, Cell, InCellMousePos, CellAreaType, InAreaCell,
                                   InplaceEditorVisible, AColumn, AGroupDataNode);
}

Integer TDBGridVxCenter::CalcIndicatorRowNumAreaWidth(TCustomDBGridVx* Grid) {
  return Grid->DefaultCalcIndicatorRowNumAreaWidth();
}

void TDBGridVxCenter::GetColCellParams(TCustomDBGridVx*, TColumnVx*, bool, TAxisColCellParamsVx*) {}

void TDBGridVxCenter::GetTitleParams(TCustomDBGridVx*, TColumnVx*, TDBGridDrawTitleCellParamsVx*) {}

void TDBGridVxCenter::RowDetailPanelHide(TCustomDBGridVx*, bool&) {}

void TDBGridVxCenter::RowDetailPanelShow(TCustomDBGridVx*, bool&) {}

String TDBGridVxCenter::GetColumnTextForGroupingBar(TCustomDBGridVx*, TColumnVx* Column) {
  // The raw title text is used, so a caption with parts divided by a bar, as in multi-level
  // titles, comes back with the bar in it.
  return Column->Title()->Caption();
}

// Answers.

TSortMarkerVx TDBGridVxCenter::GetFirstSortMarkerState(TCustomDBGridVx*, TColumnVx* Column) {
  TField* Field = Column ? Column->Field() : nullptr;
  // A column without a field is treated like a non-text one. Combined with
  // GetSortOrderForSortMarker, the first marker on a text column gives false and on a number or
  // date column gives true.
  return Field && IsTextLikeField(Field) ? smUpVx : smDownVx;
}

bool TDBGridVxCenter::GetSortOrderForSortMarker(TCustomDBGridVx*, TColumnVx*, TSortMarkerVx SortMarker) {
  switch (SortMarker) {
    case smDownVx:
      return true;
    case smUpVx:
      return false;
    default:
      // Callers must rule out the no-marker state first, as it has no order to translate into.
      throw Exception("SortOrder for SortMarker None is not defined.");
  }
}

bool TDBGridVxCenter::CanColumnValueReadAsText(TCustomDBGridVx*, TColumnVx* Column) {
  TField* Field = Column ? Column->Field() : nullptr;
  // A column without a field counts as readable, since there is no data type that would forbid it.
  return !Field || IsReadableAsTextType(Field->DataType());
}

bool TDBGridVxCenter::ColumnValueTypeIsComparable(TCustomDBGridVx* Grid, TColumnVx* Column) {
  // Comparing is allowed for the same types as reading as text, so a change to
  // IsReadableAsTextType affects both answers.
  return CanColumnValueReadAsText(Grid, Column);
}

String TDBGridVxCenter::GetGroupFooterFunctionNames(TGroupFooterValueTypeVx FooterValueType) {
  // The word comes from the language constants and the equals sign is added here, so a translation
  // holds the bare word: "Sum" becomes "Sum = ".
  TVexorLanguageConsts* L = VexorLanguageConsts();
  switch (FooterValueType) {
    case gfvSumVx:
      return L->DBGridVxGroupingFooter_Sum() + " = ";
    case gfvAvgVx:
      return L->DBGridVxGroupingFooter_Avg() + " = ";
    case gfvCountVx:
      return L->DBGridVxGroupingFooter_Count() + " = ";
    case gfvMaxVx:
      return L->DBGridVxGroupingFooter_Max() + " = ";
    case gfvMinVx:
      return L->DBGridVxGroupingFooter_Min() + " = ";
    default:
      return String();
  }
}

TDBGridVxSettingsKeeperOptions TDBGridVxCenter::GetGridSettingsKeeperOptions(TCustomDBGridVx* Grid) {
  TDBGridVxSettingsKeeperOptions Result;
  // Only settings that can be changed in this grid are kept. With row sizing off, for instance,
  // the row height is left out of the result.
  if (CenterVxInternal::GridAllowsRowSizing(Grid)) Result.Include(gskoRowHeightVx);
  if (CenterVxInternal::SearchPanelEnabled(Grid)) {
    Result.Include(gskoSearchPanelScopesVx);
    Result.Include(gskoSearchPanelCaseSensitiveVx);
    Result.Include(gskoSearchPanelWholeWordsVx);
    Result.Include(gskoSearchPanelBeginsWithVx);
  }
  return Result;
}

TColumnVxSettingsKeeperOptions TDBGridVxCenter::GetColumnSettingsKeeperOptions(TCustomDBGridVx* Grid) {
  // Visibility is kept for any grid; the rest depends on the grid's options. A grid with only
  // dghColumnMove on, no editing, no row panel and no filter row yields visibility and column
  // index.
  TColumnVxSettingsKeeperOptions Result{cskoColVisibleVx};
  const TDBGridVxOptions O = Grid->OptionsVx();
  if (O.Contains(dghColumnResize)) Result.Include(cskoColWidthsVx);
  if (O.Contains(dghColumnMove)) Result.Include(cskoColIndexVx);
  if (O.Contains(dghAutoSortMarking)) Result.Include(cskoSortMarkerVx);
  if (Grid->Options().Contains(dgEditing)) {
    Result.Include(cskoDropDownRowsVx);
    Result.Include(cskoDropDownWidthVx);
  }
  if (Grid->RowPanelActive()) Result.Include(cskoRowPanelColPlacementVx);
  if (CenterVxInternal::FilterRowVisible(Grid)) Result.Include(cskoColSTFilterVx);
  return Result;
}

TSTFilterDefaultOperatorVx TDBGridVxCenter::GetSTFilterDefaultOperator(TCustomDBGridVx*, TColumnVx* Column,
                                                                       TSTFilterExpressionVx& Expression) {
  // Comes before the operand type is looked at: a lookup column with numeric keys gets equality
  // and not the default number operator, because its filter picks whole entries.
  if (CenterVxInternal::ColumnLookupActive(Column) || CenterVxInternal::FilterHasKeyField(Column)) return fdoEqual;
  switch (CenterVxInternal::ExpressionOperandType(Expression)) {
    case CenterVxInternal::TOperandKind::Number:
      return FSTFilterDefaultNumberOperator;
    case CenterVxInternal::TOperandKind::DateTime:
      return FSTFilterDefaultDateTimeOperator;
    case CenterVxInternal::TOperandKind::Boolean:
      return FSTFilterDefaultBooleanOperator;
    default:
      // Also serves as the fallback when the operand type is none of the three above.
      return FSTFilterDefaultStringOperator;
  }
}

// The indicator-title menu.

void TDBGridVxCenter::BuildIndicatorTitleMenu(TCustomDBGridVx* Grid, TPopupMenu*& PopupMenu) {
  // PopupMenu is passed by reference, so a handler may fill the menu it is given or put another in
  // its place.
  if (FOnBuildIndicatorTitleMenu)
    FOnBuildIndicatorTitleMenu(Grid, PopupMenu);
  else
    DefaultBuildIndicatorTitleMenu(Grid, PopupMenu);
}

void TDBGridVxCenter::DefaultBuildIndicatorTitleMenu(TCustomDBGridVx* Grid, TPopupMenu*& PopupMenu) {
  // A null menu means the shared one, which is emptied and rebuilt. A menu supplied by the caller
  // keeps its items, and the new ones are added below a separator line.
  if (!PopupMenu) {
    PopupMenu = DBGridVxIndicatorTitlePopupMenu();
    TMenuItem* Root = PopupMenu->Items();
    // Items the menu owns were made for the last build; the shared ones
    // only leave it.
    while (Root->Count() > 0) {
      TMenuItem* Item = Root->Items(Root->Count() - 1);
      Root->Delete(Root->Count() - 1);
      if (Item->Owner() == PopupMenu) delete Item;
    }
  } else if (PopupMenu->Items()->Count() > 0) {
    auto* Line = new TDBGridVxIndicatorTitleMenuItemVx(PopupMenu);
    Line->SetCaption(cLineCaption);
    PopupMenu->Items()->Add(Line);
  }
  TVexorLanguageConsts* L = VexorLanguageConsts();
  if (CenterVxInternal::IndicatorTitleUsesGlobalMenu(Grid)) {
    if (FIndicatorTitleMenus.Contains(itmVisibleColumnsVx)) {
      TDBGridVxIndicatorTitleMenuItemVx* Visible = DBGridVxVisibleColumnsIndicatorMenuItem();
      // The item may still sit in another menu, for instance one a caller passed in earlier.
      DetachFromParent(Visible);
      // The emptying loop above sees only the top level of the menu, while the column items of the
      // last build hang below this item. Clear frees them, so none is left pointing to a column
      // that has since gone.
      Visible->Clear();
      Visible->SetCaption(L->VisibleColumns());
      Visible->Grid = Grid;
      PopupMenu->Items()->Add(Visible);
      const bool MultiTitle = Grid->TitleParams()->MultiTitle();
      TDBGridColumnsVx* Columns = Grid->Columns();
      for (Integer I = 0; I < Columns->Count(); ++I) {
        TColumnVx* Column = Columns->Columns(I);
        String Caption = Column->Title()->Caption();
        // A column without a title would give a blank row, so it is left out of the menu and
        // cannot be toggled there.
        if (Caption.empty()) continue;
        // In multi-level titles the bar divides the levels: "Client|Name" is shown as "Client -
        // Name".
        if (MultiTitle) Caption = StringReplace(Caption, "|", " - ", {rfReplaceAll});
        // Owned by the popup menu, so that it is freed with the menu at the latest.
        auto* Item = new TColumnVxMenuItem(PopupMenu);
        Item->SetCaption(Caption);
        Item->ColumnVx = Column;
        Item->SetChecked(Column->Visible());
        // The menu stays open so that several columns can be switched in one go;
        // MenuVisibleColumnClick therefore updates the check mark itself.
        Item->SetCloseMenuOnClick(false);
        Item->SetOnClick([this](TObject* Sender) { MenuVisibleColumnClick(Sender); });
        Visible->Add(Item);
      }
    }
    struct TEditItem {
      TDBGridVxStyleIndicatorTitleMenuVx Kind;
      const String& (TVexorLanguageConsts::*Caption)() const;
      Word Key;
      bool (TCustomDBGridVx::*Check)();
      TGridEditActionVx Action;
    };
    // Pointers to members let one loop handle all the edit commands. The table is static and holds
    // nothing about a grid or language: both are applied through Grid and L at the time of the
    // call. The rows also set the order in the menu.
    static const TEditItem EditItems[] = {
        {itmCut, &TVexorLanguageConsts::Cut, 'X', &TCustomDBGridVx::CheckCutAction, geaCutVx},
        {itmCopy, &TVexorLanguageConsts::Copy, 'C', &TCustomDBGridVx::CheckCopyAction, geaCopyVx},
        {itmPaste, &TVexorLanguageConsts::Paste, 'V', &TCustomDBGridVx::CheckPasteAction, geaPasteVx},
        {itmDelete, &TVexorLanguageConsts::Delete, 'D', &TCustomDBGridVx::CheckDeleteAction, geaDeleteVx},
        {itmSelectAll, &TVexorLanguageConsts::SelectAll, 'A', &TCustomDBGridVx::CheckSelectAllAction,
         geaSelectAllVx},
    };
    for (const TEditItem& E : EditItems) {
      if (!FIndicatorTitleMenus.Contains(E.Kind)) continue;
      TDBGridVxIndicatorTitleMenuItemVx* Item = DBGridVxIndicatorMenuItem(E.Kind);
      DetachFromParent(Item);
      Item->SetCaption((L->*E.Caption)());
      Item->SetShortCut(ShortCut(E.Key, {ssCtrl}));
      Item->Grid = Grid;
      Item->TitleMenu = E.Kind;
      // The items are shared between centers, so the handler is set on each build and leads to the
      // center that built the menu last.
      Item->SetOnClick([this](TObject* Sender) { MenuEditClick(Sender); });
      // Two conditions must hold: the grid's present state permits the command, and the command is
      // among its EditActions. A forbidden command is shown disabled and not left out.
      Item->SetEnabled((Grid->*E.Check)() && Grid->EditActions().Contains(E.Action));
      PopupMenu->Items()->Add(Item);
    }
  }
  // Added whether or not the global items were wanted, so a grid can show its own menu alone. The
  // separator appears only if something precedes it.
  if (TPopupMenu* Dropdown = CenterVxInternal::IndicatorTitleDropdownMenu(Grid)) {
    if (PopupMenu->Items()->Count() > 0) {
      auto* Line = new TMenuItemVx(PopupMenu);
      Line->SetCaption(cLineCaption);
      PopupMenu->Items()->Add(Line);
    }
    TMenuItem* Source = Dropdown->Items();
    for (Integer I = 0; I < Source->Count(); ++I) {
      // The items are copied because moving them would empty the grid's own menu. The copies are
      // owned by the popup menu, so the next build recognizes and deletes them.
      auto* Copy = new TMenuItemVx(PopupMenu);
      CenterVxInternal::CopyMenuItemProperties(Source->Items(I), Copy);
      PopupMenu->Items()->Add(Copy);
    }
    PopupMenu->SetImages(Dropdown->Images());
  }
}

void TDBGridVxCenter::MenuVisibleColumnClick(TObject* Sender) {
  auto* Item = dynamic_cast<TColumnVxMenuItem*>(Sender);
  if (!Item || !Item->ColumnVx) return;
  TColumnVx* Column = Item->ColumnVx;
  TCustomDBGridVx* Grid = Column->Grid();
  // A column can be detached from its grid, and then there is nothing to update.
  if (!Grid) return;
  // The last visible column stays.
  if (Column->Visible() && Grid->VisibleColumns()->Count() < 2) return;
  if (Grid->EditorMode()) {
    // The inplace editor is closed before the column layout changes and opened again afterwards,
    // so it is not left at the position of a column that has moved or vanished.
    Grid->HideEditor();
    Column->SetVisible(!Column->Visible());
    Grid->ShowEditor();
  } else {
    CenterVxInternal::LeaveFilterEditMode(Grid);
    Column->SetVisible(!Column->Visible());
  }
  // Toggled rather than read back from the column: it stays right because the build set it from
  // Column->Visible() and each click that gets this far flips both.
  Item->SetChecked(!Item->Checked());
}

void TDBGridVxCenter::MenuEditClick(TObject* Sender) {
  auto* Item = dynamic_cast<TDBGridVxIndicatorTitleMenuItemVx*>(Sender);
  // The grid set by the last build is the target, as the menu item itself belongs to no grid.
  if (!Item || !Item->Grid) return;
  TCustomDBGridVx* Grid = Item->Grid;
  switch (Item->TitleMenu) {
    case itmCut:
      // The action is a replaceable procedure; if none is installed the command does nothing.
      // Select All has no such procedure and goes straight to the grid's selection.
      if (DBGridVx_DoCutAction()) DBGridVx_DoCutAction()(Grid, false);
      break;
    case itmCopy:
      if (DBGridVx_DoCopyAction()) DBGridVx_DoCopyAction()(Grid, false);
      break;
    case itmPaste:
      if (DBGridVx_DoPasteAction()) DBGridVx_DoPasteAction()(Grid, false);
      break;
    case itmDelete:
      if (DBGridVx_DoDeleteAction()) DBGridVx_DoDeleteAction()(Grid, false);
      break;
    case itmSelectAll:
      Grid->Selection()->SelectAll();
      break;
    default:
      break;
  }
}

// The search panel's options menu.

void TDBGridVxCenter::BuildSearchPanelOptionsPopupMenu(TCustomDBGridVx* Grid, TPopupMenu*& PopupMenu) {
  // A menu must be supplied here: unlike the indicator-title builder, this one makes none of its
  // own and does not empty the one it gets.
  if (!PopupMenu) return;
  TVexorLanguageConsts* L = VexorLanguageConsts();
  // The state is read once, up front, and decides both which items appear and which are ticked.
  CenterVxInternal::TSearchPanelState Panel = CenterVxInternal::SearchPanelState(Grid);
  // Makes or reuses a shared item and sets everything the builder depends on, because the values
  // of the last grid are still in it. Unlinking it first lets it move between menus.
  auto Prepare = [&](TDBGridVxMenuItem* TCenterMenus::*Slot, const String& Caption, NativeInt Tag,
                     bool Checked) {
    TDBGridVxMenuItem* Item = SearchItem(Slot);
    DetachFromParent(Item);
    Item->SetCaption(Caption);
    Item->SetTag(Tag);
    Item->SetChecked(Checked);
    Item->Grid = Grid;
    Item->SetEnabled(true);
    Item->SetCloseMenuOnClick(false);
    Item->SetOnClick([this](TObject* Sender) { MenuSearchPanelOptionsClick(Sender); });
    return Item;
  };
  if (Panel.Items.ScopesItem) {
    TDBGridVxMenuItem* Scope = Prepare(&TCenterMenus::SearchScope, L->SearchScopeVx(), 0, false);
    // The sub-items are shared: they leave the scope item rather than go.
    while (Scope->Count() > 0) Scope->Delete(Scope->Count() - 1);
    PopupMenu->Items()->Add(Scope);
    // Both scope items take their tick from the same flag, one of them inverted, so exactly one is
    // ticked. The click handler relies on that.
    Scope->Add(Prepare(&TCenterMenus::ScopeCurrentColumn, L->CurrentColumnVx(), 0, Panel.ScopeCurrentColumn));
    Scope->Add(Prepare(&TCenterMenus::ScopeAllTheGrid, L->TheEntireGridVx(), 1, !Panel.ScopeCurrentColumn));
  }
  if (Panel.Items.CaseSensitiveItem)
    PopupMenu->Items()->Add(Prepare(&TCenterMenus::CaseSensitive, L->CaseSensitiveVx(), 0, Panel.CaseSensitive));
  if (Panel.Items.WholeWordsItem)
    PopupMenu->Items()->Add(Prepare(&TCenterMenus::WholeWords, L->WholeWordsVx(), 1, Panel.WholeWords));
  if (Panel.Items.BeginsWithItem)
    PopupMenu->Items()->Add(Prepare(&TCenterMenus::BeginsWith, L->BeginsWithVx(), 1, Panel.BeginsWith));
  // Close is not offered alone: it appears only when the menu already holds an item, be it from
  // this build or from the caller.
  if (PopupMenu->Items()->Count() > 0) {
    TDBGridVxMenuItem* Close = Prepare(&TCenterMenus::Close, L->CloseInBracketsVx(), 1, false);
    // Must come after Prepare, which has switched closing on click off for the item.
    Close->SetCloseMenuOnClick(true);
    PopupMenu->Items()->Add(Close);
  }
}

void TDBGridVxCenter::MenuSearchPanelOptionsClick(TObject* Sender) {
  auto* Item = dynamic_cast<TDBGridVxMenuItem*>(Sender);
  if (!Item || !Item->Grid) return;
  TCenterMenus& M = Menus();
  TCustomDBGridVx* Grid = Item->Grid;
  // Items are told apart by their address in the shared slots, not by Tag, as several of them
  // carry the same tag value.
  if (Item == M.ScopeCurrentColumn || Item == M.ScopeAllTheGrid) {
    // The two scope items act as a pair: whichever is clicked flips, and the other takes the
    // opposite state.
    TDBGridVxMenuItem* Other = Item == M.ScopeCurrentColumn ? M.ScopeAllTheGrid : M.ScopeCurrentColumn;
    const bool NowChecked = !Item->Checked();
    Item->SetChecked(NowChecked);
    if (Other) Other->SetChecked(!NowChecked);
    // Works for both items and both directions. If the entire-grid item is ticked and gets
    // clicked, NowChecked is false and the item is not the current-column one, so false == false
    // gives true and the scope becomes the current column.
    const bool CurrentColumn = (Item == M.ScopeCurrentColumn) == NowChecked;
    CenterVxInternal::SetSearchPanelScope(Grid, CurrentColumn);
  } else if (Item == M.CaseSensitive || Item == M.WholeWords || Item == M.BeginsWith) {
    Item->SetChecked(!Item->Checked());
    // The numbers select the flag in SetSearchPanelFlag: 0 for case sensitivity, 1 for whole
    // words, 2 for begins with. They are unrelated to the items' tags.
    CenterVxInternal::SetSearchPanelFlag(Grid, Item == M.CaseSensitive ? 0 : Item == M.WholeWords ? 1 : 2,
                                         Item->Checked());
  }
}

// The filter drop-down lists.

void TDBGridVxCenter::DefaultFillSTFilterListValues(TCustomDBGridVx* Grid, TColumnVx* Column, TStrings* Items) {
  // Goes back to the grid, which decides whether commands are wanted and then calls the center's
  // command and data fillers. The step through the grid lets both sides share that decision.
  Grid->DefaultFillSTFilterListValues(Column, Items);
}

void TDBGridVxCenter::DefaultFillSTFilterListCommandValues(TCustomDBGridVx* Grid, TColumnVx* Column,
                                                           TStrings* Items) {
  // The features object may supply its own set of commands. The standard filler is used without
  // one, with both the empties and the non-empties entries.
  if (auto* Features = GetDatasetFeaturesForDataSet(GridDataSet(Grid)))
    Features->FillSTFilterListCommandValues(Grid, Column, Items);
  else
    StandardFillSTFilterListCommandValues(Grid, Column, Items, true, true);
}

void TDBGridVxCenter::DefaultFillSTFilterListDataValues(TCustomDBGridVx* Grid, TColumnVx* Column,
                                                        TStrings* Items) {
  if (auto* Features = GetDatasetFeaturesForDataSet(GridDataSet(Grid)))
    Features->FillSTFilterListDataValues(Grid, Column, Items);
  else
    StandardFillSTFilterListDataValues(Grid, Column, Items);
}

void TDBGridVxCenter::StandardFillSTFilterListCommandValues(TCustomDBGridVx* Grid, TColumnVx* Column,
                                                            TStrings* Items, bool AddEmpties,
                                                            bool AddNotEmpties) {
  using namespace CenterVxInternal;
  TVexorLanguageConsts* L = VexorLanguageConsts();
  Items->BeginUpdate();
  // The guard ends the update on every way out, including an exception, so the list is not left
  // with its change notifications held back.
  TScopeGuard End([&] { Items->EndUpdate(); });
  // Sorting is offered only where the grid tracks sort markers and this column's title works as a
  // button.
  if (Grid->OptionsVx().Contains(dghAutoSortMarking) && Column->Title()->TitleButton()) {
    // Each command carries a marker object beside its text. Data values are added without one, so
    // a command can be told from a value that happens to have the same text, in any language.
    Items->AddObject(L->STFilterListItem_SortingByAscend(), FilterListItem(fliSortAsc));
    Items->AddObject(L->STFilterListItem_SortingByDescend(), FilterListItem(fliSortDes));
    Items->AddObject(cLineCaption, FilterListItem(fliLine));
  }
  Items->AddObject(L->STFilterListItem_ClearFilter(), FilterListItem(fliClearFilter));
  // With instant apply a choice takes effect at once, so a separate apply command would have
  // nothing to do.
  if (!FilterRowInstantApply(Grid))
    Items->AddObject(L->STFilterListItem_ApplyFilter(), FilterListItem(fliApplyFilter));
  Items->AddObject(L->STFilterListItem_CustomFilter(), FilterListItem(fliDialog));
  Items->AddObject(L->STFilterListItem_All(), FilterListItem(fliAll));
  if (AddNotEmpties) Items->AddObject(L->STFilterListItem_NotEmpties(), FilterListItem(fliNotEmpties));
  if (AddEmpties) Items->AddObject(L->STFilterListItem_Empties(), FilterListItem(fliEmpties));
}

namespace {

// The filter of the grid's other columns: the column's own expression is
// switched off (its first operator and relation) for the call and restored,
// text included, afterwards.
String FilterTextWithoutColumn(TCustomDBGridVx* Grid, TColumnVx* Column, IMemTableVx* MemTable) {
  TSTColumnFilterVx* Filter = Column->STFilter();
  const TSTFilterExpressionVx Saved = Filter->Expression();
  // The typed text is kept separately because setting an expression may change how it is written.
  // It is put back only if it differs from the saved text.
  const String SavedText = Filter->ExpressionStr();
  TSTFilterExpressionVx Off = Saved;
  Off.Operator1 = foNon;
  Off.Relation = foNon;
  auto Restore = [&] {
    Filter->SetExpression(Saved);
    if (Filter->ExpressionStr() != SavedText) Filter->InternalSetExpressionStr(SavedText);
  };
  String Text;
  Filter->SetExpression(Off);
  // Restores the filter even if building the text throws; otherwise the column would lose its
  // filter merely because its list was opened. Leaving the column out matters: a column filtered
  // to "A" would otherwise offer only "A" and no way to choose another value.
  TScopeGuard Cleanup([&] { Restore(); });
  // The last argument says whether the IN operator may be used; without a memory table it is
  // false, so the filter text has to do without it.
  Text = GetExpressionAsFilterString(Grid, GetOneExpressionAsLocalFilterString, nullptr, false, true,
                                     ncsAsIsNullVx, MemTable && MemTable->IsInOperatorSupported());
  return Text;
}

// Text keys, Oracle memos aside.
bool IsStringKeyField(TField* Field) { return IsTextFieldType(Field->DataType()) && Field->DataType() != ftOraClob; }

// The display text of a key value through the column's lookup data set.
// Lookup, not Locate: the lookup data set is shared (the column's drop-down,
// other grids), and moving its current record would post its pending edit.
void AddLookupDisplayValue(TStrings* Items, const String& KeyText, TDBGridColumnLookupDataVx* Lookup) {
  TDataSet* LookupSet = Lookup->LookupDataSet();
  if (!LookupSet || !LookupSet->Active()) return;
  const String KeyNames = Lookup->LookupKeyFieldNames();
  TField* FirstKey = LookupSet->FindField(ExtractWord(1, KeyNames, {';'}));
  // Key values arrive as text, so an empty text may stand for a missing value. For a numeric key
  // it is turned into Null, as it could not be converted to a number; for a text key it stays an
  // empty string. Only the first of several key fields is examined.
  const Variant Key = KeyText.empty() && FirstKey && !IsStringKeyField(FirstKey) ? Null() : Variant(KeyText);
  // Lookup reads other records only in browse mode: it would post (or drop)
  // an edit under way. The key itself stands in until the edit is done.
  if (LookupSet->State() != dsBrowse) {
    Items->Add(KeyText);
    return;
  }
  // The key fields come back too, so that a found record with an empty
  // display value differs from no record.
  const Variant Found = LookupSet->Lookup(KeyNames, Key, KeyNames + ";" + Lookup->LookupDisplayFieldName());
  if (!VarIsArray(Found)) {
    // A missing key without a matching record still gets a blank row, so that records with no
    // value can be chosen in the filter. Any other unmatched key is left out.
    if (VarIsNull(Key)) Items->Add(String());
    return;
  }
  // The display field was requested last, so it is at the upper bound however many key fields come
  // before it.
  Items->Add(VarToStr(VarArrayGet(Found, {VarArrayHighBound(Found, 1)})));
}

}  // namespace

void TDBGridVxCenter::StandardFillSTFilterListDataValues(TCustomDBGridVx* Grid, TColumnVx* Column,
                                                         TStrings* Items) {
  TSTColumnFilterVx* Filter = Column->STFilter();
  TDBGridColumnLookupDataVx* Lookup = Column->LookupParams();
  const bool LookupActive = Lookup->LookupActive();
  IMemTableVx* MemTable = Grid->MemTable();
  const String KeyFields = LookupActive ? Lookup->KeyFieldNames() : String();
  // Key values can be collected from the grid's own records only with a memory table and one key
  // field. For a composite key such as "A;B", or without a memory table, the display texts are
  // read from the lookup data set instead.
  const bool SingleKey = LookupActive && MemTable && KeyFields.find(';') == String::npos;
  // Stays empty if no source fits, for example a plain column without list source or memory table.
  // No data values are then added.
  TInterfacePtr<IMemTableDataFieldValueListVx> Values;
  if (!LookupActive) {
    if (Filter->ListSource())
      Values = Filter->GetFieldValueList();
    else if (MemTable)
      Values = Column->GetCurrentFieldValueList();
  } else if (SingleKey) {
    Values = MemTable->GetFieldValueList(KeyFields);
  } else if (Lookup->LookupDataSet()) {
    auto* List = new TDatasetFieldValueListVx();
    // The interface pointer takes hold of the list before it is configured; nothing in this method
    // deletes it explicitly.
    Values = List;
    List->SetDataSet(Lookup->LookupDataSet());
    List->SetFieldName(Lookup->LookupDisplayFieldName());
    List->SetCaseSensitive(!Column->CaseInsensitiveTextSearch());
  }
  bool Sort = false;
  Items->BeginUpdate();
  TScopeGuard End([&] { Items->EndUpdate(); });
  if (Values) {
    // Has to be set before GetValues, so that the values are those left by the filters of the
    // other columns.
    Values->SetFilter(FilterTextWithoutColumn(Grid, Column, MemTable));
    TStrings* Texts = nullptr;
    // Collecting values may move through the data set. Its change notices are held back meanwhile,
    // so the grid does not react to each step, and the guard lifts this even on an exception.
    Grid->BeginSuppressDataSetChanged();
    {
      TScopeGuard Cleanup([&] { Grid->EndSuppressDataSetChanged(); });
      Texts = Values->GetValues();
    }
    if (LookupActive && Column->DropDownSpecRow()->Visible())
      Items->Add(Column->DropDownSpecRow()->GetCellText(0));
    // A column's values may be a million: they go in at once.
    if (SingleKey)
      for (Integer I = 0; I < Texts->Count(); ++I) AddLookupDisplayValue(Items, Texts->Strings(I), Lookup);
    else
      Items->AppendStrings(Texts, nullptr);
    // The texts were added in the order of their keys, which says nothing about the order of the
    // names shown.
    if (SingleKey) Sort = true;
  }
  // Key-list values show as their pick-list texts.
  TStrings* KeyList = Column->KeyList();
  TStrings* PickList = Column->PickList();
  // With keys "0", "1" and pick list "No", "Yes", the value "1" is shown as "Yes". A value that is
  // not a key, or a key beyond the end of the pick list, keeps its own text. A list source
  // supplies its own values, so no translation is done for it.
  if (!Filter->ListSource() && KeyList->Count() > 0 && PickList->Count() > 0) {
    for (Integer I = 0; I < Items->Count(); ++I) {
      const Integer K = KeyList->IndexOf(Items->Strings(I));
      if (K >= 0 && K < PickList->Count()) Items->SetStrings(I, PickList->Strings(K));
    }
    Sort = true;
  }
  if (Sort)
    if (auto* List = dynamic_cast<TStringList*>(Items)) List->Sort();
}

// ---------------------------------------------------------------------------
// The grid's side
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SetCenter(TDBGridVxCenter* Value) {
  // The early return keeps a repeated assignment from unregistering and registering the grid
  // again. Otherwise the old center is told before FCenter changes and the new one after, so a
  // grid is listed with the center it points to. The center's destructor depends on this.
  if (Value == FCenter) return;
  if (FCenter) FCenter->RemoveChangeNotification(this);
  FCenter = Value;
  if (FCenter) FCenter->AddChangeNotification(this);
}

void TCustomDBGridVx::DoSortMarkingChanged() {
  // With automatic marking off, neither the event nor the default sorting runs. Otherwise the
  // grid's own handler comes first, then the center's event, then the data set's features object.
  if (!FOptionsVx.Contains(dghAutoSortMarking)) return;
  if (FOnSortMarkingChanged)
    FOnSortMarkingChanged(this);
  else
    DefaultApplySorting();
}

void TCustomDBGridVx::DefaultApplySorting() {
  // A grid without a center does no default sorting or filtering at all.
  if (FCenter) FCenter->ApplySorting(this);
}

void TCustomDBGridVx::DefaultApplyFilter() {
  if (FCenter) FCenter->ApplyFilter(this);
}

void TCustomDBGridVx::FillSTFilterListValues(TColumnVx* Column, TStrings* Items) {
  // The grid's, the column's and the center's handlers all run in this order, with the same list
  // and flag. One that sets Processed does not stop the later ones, which see its value and may
  // change it; only the final value decides about the default filling.
  bool Processed = false;
  if (FOnFillSTFilterListValues) FOnFillSTFilterListValues(this, Column, Items, Processed);
  if (Column && Column->OnFillSTFilterListValues()) Column->OnFillSTFilterListValues()(this, Column, Items, Processed);
  if (FCenter && FCenter->OnFillSTFilterListValues())
    FCenter->OnFillSTFilterListValues()(this, Column, Items, Processed);
  if (Processed) return;
  if (FCenter)
    FCenter->DefaultFillSTFilterListValues(this, Column, Items);
  else
    DefaultFillSTFilterListValues(Column, Items);
}

void TCustomDBGridVx::DefaultFillSTFilterListValues(TColumnVx* Column, TStrings* Items) {
  // The fillers belong to the center, so without one the list stays as the event handlers left it.
  if (!FCenter) return;
  // The form in the titles has command buttons of its own: its list holds
  // values only, each with a check box.
  if (STFilter()->Location() == stflUnderTitleFilterVx)
    FCenter->DefaultFillSTFilterListCommandValues(this, Column, Items);
  // Comes after the commands, so that these are added to the list ahead of the values.
  FCenter->DefaultFillSTFilterListDataValues(this, Column, Items);
}

bool TCustomDBGridVx::CheckCopyAction() { return DataLink()->Active(); }

// Cutting is copying followed by deleting, so both must be possible.
bool TCustomDBGridVx::CheckCutAction() { return CheckCopyAction() && CheckDeleteAction(); }

bool TCustomDBGridVx::CheckSelectAllAction() {
  // The order of the tests matters: the data set is touched only once the link is known to be
  // active.
  return DataLink()->Active() && !DataLink()->DataSet()->IsEmpty() && AllowedSelections().Contains(gstAll);
}

}  // namespace vx
