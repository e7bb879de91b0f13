// The data grid's layout storage: the columns' order, widths, sort markers,
// visibility, drop-down sizes and row-panel places, and the row height, kept
// in the registry, in INI files or in a settings keeper.

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "dbgrid/DBGridLayoutStorageVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/LayoutStoreVx.h"
#include "dbgrid/RowPanelLimitsVx.h"
#include "foundation/SettingsKeepersVx.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

using layoutstore::KeeperInteger;
using layoutstore::LayoutField;
using layoutstore::MaxStoredDropDownRows;
using layoutstore::MaxStoredExtent;
using layoutstore::MaxStoredLines;
using layoutstore::TLayoutStore;

namespace {

// The key of every column: "<grid>.<field>"; a field name met again (an
// empty one too) adds "#2", "#3", ... so that each column keeps its own
// value. The first column of a name keeps the plain key, as older files
// have it.
std::vector<String> ColumnLayoutKeys(const String& GridName, TDBGridColumnsVx* Columns) {
  // The keys stand in collection order, so Keys[I] belongs to Columns(I); the save and the restore
  // both pair them by that index. Fields Name, Name and an empty one in Grid1 give "Grid1.Name",
  // "Grid1.Name#2" and "Grid1.".
  std::vector<String> Keys;
  std::map<String, Integer> Seen;
  for (Integer I = 0; I < Columns->Count(); ++I) {
    const String& Field = Columns->Columns(I)->FieldName();
    // A name not met before starts at 0 in the map, so its first column counts as 1 and gets no
    // suffix.
    const Integer N = ++Seen[Field];
    String Key = Format("%s.%s", {GridName, Field});
    if (N > 1) Key += "#" + IntToStr(N);
    Keys.push_back(Key);
  }
  return Keys;
}

// The sets are translated member by member because their ordinals part after the first four: 4 is
// grpRowHeightVx in one and crpDropDownRowsVx in the other, so copied bits would name the wrong
// members. The row height has no column counterpart and is dropped here; RestoreGridLayout tests
// it itself.
TColumnVxRestoreParams ColumnParamsOf(TDBGridVxRestoreParams P) {
  TColumnVxRestoreParams R;
  if (P.Contains(grpColIndexVx)) R.Include(crpColIndexVx);
  if (P.Contains(grpColWidthsVx)) R.Include(crpColWidthsVx);
  if (P.Contains(grpSortMarkerVx)) R.Include(crpSortMarkerVx);
  if (P.Contains(grpColVisibleVx)) R.Include(crpColVisibleVx);
  if (P.Contains(grpDropDownRowsVx)) R.Include(crpDropDownRowsVx);
  if (P.Contains(grpDropDownWidthVx)) R.Include(crpDropDownWidthVx);
  if (P.Contains(grpRowPanelColPlacementVx)) R.Include(crpRowPanelColPlacementVx);
  return R;
}

// One layout update with AutoFitColWidths off for its duration; ended, and
// the auto-fit given back, when the scope ends.
class TColumnsRestoreScope {
 public:
  // FEnd is initialized before the constructor's body runs, so its lambda captures the auto-fit
  // setting before the body turns it off.
  explicit TColumnsRestoreScope(TCustomDBGridVx* Grid)
      : FEnd([Grid, AutoFit = Grid->AutoFitColWidths()] {
          // Auto-fit returns only after the layout update has ended, when the widths set within
          // the scope are all in place. Just one of the two follow-ups runs: switching auto-fit on
          // again, or LayoutChanged when it was off to begin with.
          Grid->EndLayout();
          if (AutoFit)
            Grid->SetAutoFitColWidths(true);
          else
            Grid->LayoutChanged();
        }) {
    Grid->BeginLayout();
    if (Grid->AutoFitColWidths()) Grid->SetAutoFitColWidths(false);
  }

 private:
  TScopeGuard<std::function<void()>> FEnd;
};

// The ranges a stored value may take; anything beyond is ignored. Negative
// heights and panel places are taken: the grid reads them as its least.
constexpr Integer AnyNegative = std::numeric_limits<Integer>::min();
// Positions count from 0 and heights from 1: with N lines the last position is N - 1, while a
// height may take all N.
constexpr Integer MaxInRowLinePos = MaxInRowPanelLinesVx - 1;
constexpr Integer MaxInRowLineHeight = MaxInRowPanelLinesVx;

// Indexed by the marker's ordinal, so the order must follow TSortMarkerVx. The same texts are
// written to and looked up in settings keepers; a renamed entry would no longer match values
// already stored.
const char* const SortMarkerNames[] = {"smNoneVx", "smDownVx", "smUpVx"};

// These texts must stay the ones ReadBool accepts, or a written Boolean would read back as absent.
const char* BoolName(bool V) { return V ? "True" : "False"; }

// Only "True" and "False" name a Boolean; anything else counts as absent.
bool ReadBool(TSettingsKeeperVx* Keeper, const String& Key, bool& Value) {
  // Value is assigned only when the result is true. Callers reuse one variable for several keys,
  // so they must test the result before using it.
  String Text;
  if (!Keeper->TryGetStringValue(Key, Text)) return false;
  if (Text == "True") {
    Value = true;
    return true;
  }
  if (Text == "False") {
    Value = false;
    return true;
  }
  return false;
}

// Key and value of every column's stored layout, in collection order. The
// layout is collected first and written in one save of the store, so that a
// store failing midway keeps the layout it had.
std::vector<std::pair<String, String>> GridColumnsLayoutValues(TCustomDBGridVx* Grid) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  const std::vector<String> Keys = ColumnLayoutKeys(Grid->Name(), Cols);
  std::vector<std::pair<String, String>> Values;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    TColumnTitleVx* T = C->Title();
    // The order of the nine numbers is the stored format: RestoreColumnsLayout picks them by
    // position, counted from 1. A visible column at index 2, 120 wide, marked smDownVx with sort
    // index 1, 7 drop-down rows, drop-down width 0, panel position 0 and height 1 gives
    // "2,120,1,1,1,7,0,0,1". A column without a marker stores sort index 0, whatever its title
    // holds.
    Values.emplace_back(
        Keys[I], Format("%d,%d,%d,%d,%d,%d,%d,%d,%d",
                        {C->Index(), C->Width(), static_cast<Integer>(T->SortMarker()), C->Visible() ? 1 : 0,
                         T->SortMarker() == smNoneVx ? 0 : T->SortIndex(), static_cast<Integer>(C->DropDownRows()),
                         C->DropDownWidth(), C->InRowLinePos(), C->InRowLineHeight()}));
  }
  return Values;
}

}  // namespace

// The grid is only referenced and must outlive this object; the host is owned and goes with it.
TDBGridLayoutStorageVx::TDBGridLayoutStorageVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridLayoutStorageHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridLayoutStorageVx::~TDBGridLayoutStorageVx() = default;

void TDBGridLayoutStorageVx::SaveColumnsLayout(TObject* Store, const String& Section, bool DeleteSection) {
  TLayoutStore S(Store);
  // With the last argument true the section is emptied first, so values of columns that no longer
  // exist do not linger. Whatever else the section holds goes too, including a row height that
  // SaveGridLayout put there.
  S.WriteLayout(Section, GridColumnsLayoutValues(FGrid), S.IsRegistry() || DeleteSection);
}

void TDBGridLayoutStorageVx::SaveGridLayout(TObject* Store, const String& Section, bool DeleteSection) {
  TLayoutStore S(Store);
  std::vector<std::pair<String, String>> Values = GridColumnsLayoutValues(FGrid);
  // The row height travels in the same list as the columns, so both reach the store in the one
  // WriteLayout call. A height of 24 with 1 line is stored as "24,1".
  Values.emplace_back(S.DefaultKey(), Format("%d,%d", {FGrid->RowHeight(), FGrid->RowLines()}));
  S.WriteLayout(Section, Values, S.IsRegistry() || DeleteSection);
}

void TDBGridLayoutStorageVx::RestoreColumnsLayout(TObject* Store, const String& Section,
                                                  TColumnVxRestoreParams RestoreParams) {
  TLayoutStore S(Store);
  TDBGridColumnsVx* Cols = FGrid->Columns();
  const std::vector<String> Keys = ColumnLayoutKeys(FGrid->Name(), Cols);
  // Everything is read before anything changes: a store that fails to
  // read leaves the columns as they were.
  std::vector<String> Values;
  // One value per column, in the order of Keys; a column with nothing stored gets an empty string,
  // which keeps Values[I] aligned with Columns(I).
  for (const String& Key : Keys) Values.push_back(S.Read(Section, Key));

  // Order and sort indexes depend on all columns together, so they are gathered here and applied
  // after the loop; the other settings are applied at once.
  struct TStored {
    TColumnVx* Column;
    Integer Index;      // -1: not stored
    Integer SortIndex;  // 0: none
    Integer OldIndex;
  };
  std::vector<TStored> Stored;
  // Opened after the reads, so a read that throws never starts a layout update.
  TColumnsRestoreScope Scope(FGrid);
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    // OldIndex is taken before any column moves; later it places the columns that have no stored
    // index.
    TStored Entry{C, -1, 0, C->Index()};
    const String& V = Values[I];
    // A column without a stored value keeps its settings, but its entry still goes into the list
    // with index -1 and sort index 0. When sort markers are restored, its sort index therefore
    // becomes 0.
    if (!V.empty()) {
      Integer N = 0;
      // No range is checked here: the ordering below only looks for positions from 0 to the column
      // count less one, so a larger index matches none of them.
      if (LayoutField(V, 1, N)) Entry.Index = N;
      if (RestoreParams.Contains(crpColWidthsVx) && LayoutField(V, 2, 0, MaxStoredExtent, N)) C->SetWidth(N);
      // The range test comes before the cast, so only values from smNoneVx to smUpVx become a
      // marker; any other number leaves the current one.
      if (RestoreParams.Contains(crpSortMarkerVx) && LayoutField(V, 3, N) && N >= smNoneVx && N <= smUpVx)
        C->Title()->SetSortMarker(static_cast<TSortMarkerVx>(N));
      // Only 0 and 1 name a visibility; anything else keeps the column's.
      if (RestoreParams.Contains(crpColVisibleVx) && LayoutField(V, 4, N) && (N == 0 || N == 1)) C->SetVisible(N == 1);
      // Read regardless of RestoreParams, since it only fills the entry; the parameter is tested
      // where the sort indexes are set.
      if (LayoutField(V, 5, N)) Entry.SortIndex = N;
      if (RestoreParams.Contains(crpDropDownRowsVx) && LayoutField(V, 6, 0, MaxStoredDropDownRows, N))
        C->SetDropDownRows(static_cast<Cardinal>(N));
      // The drop-down width may be -1, unlike the column width, whose least stored value is 0.
      if (RestoreParams.Contains(crpDropDownWidthVx) && LayoutField(V, 7, -1, MaxStoredExtent, N))
        C->SetDropDownWidth(N);
      if (RestoreParams.Contains(crpRowPanelColPlacementVx)) {
        if (LayoutField(V, 8, AnyNegative, MaxInRowLinePos, N)) C->SetInRowLinePos(N);
        if (LayoutField(V, 9, AnyNegative, MaxInRowLineHeight, N)) C->SetInRowLineHeight(N);
      }
    }
    Stored.push_back(Entry);
  }
  // All markers first, then all indexes: distinct stored indexes come back
  // as stored.
  if (RestoreParams.Contains(crpSortMarkerVx))
    for (const TStored& E : Stored) E.Column->Title()->SetSortIndex(E.SortIndex);
  // Positions are filled from the left, so a later move does not disturb a column already placed.
  // Missing counts the positions no column claims, and subtracting it closes the gaps for the time
  // being. Columns without a stored index are then inserted at their old places, which opens the
  // gaps again.
  if (RestoreParams.Contains(crpColIndexVx)) {
    const Integer Count = static_cast<Integer>(Stored.size());
    Integer Missing = 0;
    // With columns A, B, C, D and stored A=3, B=0, D=1, B goes to 0 and D to 1. Position 2 is
    // missing, so A goes to 3 - 1 = 2. C then returns to its old index 2 and pushes A to 3, giving
    // B, D, C, A.
    for (Integer P = 0; P < Count; ++P) {
      // The search takes the first column with this index. A second one with the same index gets
      // no SetIndex call, here or among the unstored ones.
      auto It = std::find_if(Stored.begin(), Stored.end(), [P](const TStored& E) { return E.Index == P; });
      if (It == Stored.end())
        ++Missing;
      else
        It->Column->SetIndex(P - Missing);
    }
    // Any negative index counts as not stored, not just the -1 an entry starts with.
    std::vector<TStored> Unstored;
    for (const TStored& E : Stored)
      if (E.Index < 0) Unstored.push_back(E);
    // Lower old positions go first, so each later insertion lands to the right of the earlier ones
    // and does not shift them.
    std::sort(Unstored.begin(), Unstored.end(),
              [](const TStored& A, const TStored& B) { return A.OldIndex < B.OldIndex; });
    for (const TStored& E : Unstored) E.Column->SetIndex(std::min(E.OldIndex, Cols->Count() - 1));
  }
}

void TDBGridLayoutStorageVx::RestoreGridLayout(TObject* Store, const String& Section,
                                               TDBGridVxRestoreParams RestoreParams) {
  // The columns' layout update has ended, and auto-fit is back, by the time the row height is
  // handled below.
  RestoreColumnsLayout(Store, Section, ColumnParamsOf(RestoreParams));
  if (!RestoreParams.Contains(grpRowHeightVx)) return;
  TLayoutStore S(Store);
  const String Value = S.Read(Section, S.DefaultKey());
  // Missing or no number: 0; a number beyond what the grid holds: ignored.
  Integer Height = 0, Lines = 0;
  // Each half of the value is judged by itself: "24,1" gives height 24 and 1 line, while "24"
  // alone gives height 24 and 0 lines. With no stored value both setters below receive 0, so the
  // current row height is not kept, unlike in ReadGridSettings.
  if (!LayoutField(Value, 1, Height))
    Height = 0;
  else if (Height > MaxStoredExtent)
    Height = FGrid->RowHeight();
  if (!LayoutField(Value, 2, Lines))
    Lines = 0;
  else if (Lines > MaxStoredLines)
    Lines = FGrid->RowLines();
  FGrid->SetRowHeight(Height);
  FGrid->SetRowLines(Lines);
}

// The INI objects live on the stack: freed on every path.
void TDBGridLayoutStorageVx::SaveColumnsLayoutIni(const String& IniFileName, const String& Section,
                                                  bool DeleteSection) {
  // Such a file is not a registry store, so DeleteSection alone decides whether the section is
  // erased before writing.
  TIniFile Ini(IniFileName);
  SaveColumnsLayout(&Ini, Section, DeleteSection);
}
void TDBGridLayoutStorageVx::RestoreColumnsLayoutIni(const String& IniFileName, const String& Section,
                                                     TColumnVxRestoreParams RestoreParams) {
  TIniFile Ini(IniFileName);
  RestoreColumnsLayout(&Ini, Section, RestoreParams);
}
void TDBGridLayoutStorageVx::SaveGridLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection) {
  TIniFile Ini(IniFileName);
  SaveGridLayout(&Ini, Section, DeleteSection);
}
void TDBGridLayoutStorageVx::RestoreGridLayoutIni(const String& IniFileName, const String& Section,
                                                  TDBGridVxRestoreParams RestoreParams) {
  TIniFile Ini(IniFileName);
  RestoreGridLayout(&Ini, Section, RestoreParams);
}

TSettingsKeeperVx* TDBGridLayoutStorageVx::WriteSettings(TSettingsKeeperVx* Keeper) {
  // Without a grid center the grid options are empty and column visibility is the only column
  // option. The call goes through the host, so a grid class that overrides the step with options
  // also serves this short form.
  TDBGridVxCenter* C = FGrid->Center();
  return FHost->WriteSettings(
      Keeper, C ? C->GetGridSettingsKeeperOptions(FGrid) : TDBGridVxSettingsKeeperOptions(),
      C ? C->GetColumnSettingsKeeperOptions(FGrid) : TColumnVxSettingsKeeperOptions{cskoColVisibleVx});
}

TSettingsKeeperVx* TDBGridLayoutStorageVx::WriteSettings(TSettingsKeeperVx* Keeper,
                                                         TDBGridVxSettingsKeeperOptions GridOptions,
                                                         TColumnVxSettingsKeeperOptions ColumnOptions) {
  // The grid's values go straight into Keeper, while the columns get a nested keeper, so a field
  // named like a grid value cannot clash with it.
  FHost->WriteGridSettings(Keeper, GridOptions);
  // The nested keeper stays with the unique_ptr while it is filled, so a step that throws frees
  // it; release then hands it to Keeper.
  auto ColumnsKeeper = std::make_unique<TSettingsKeeperVx>();
  FHost->WriteColumnsSettings(ColumnsKeeper.get(), ColumnOptions);
  Keeper->Add("Columns", ColumnsKeeper.release());
  return Keeper;
}

void TDBGridLayoutStorageVx::WriteGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) {
  if (Options.Contains(gskoRowHeightVx)) {
    Keeper->Add("RowHeight", FGrid->RowHeight());
    Keeper->Add("RowLines", FGrid->RowLines());
  }
  // The subtree is added whatever Options holds; it stays empty when no search option is chosen or
  // the grid has no search panel.
  auto Panel = std::make_unique<TSettingsKeeperVx>();
  FHost->WriteSearchPanelSettings(Panel.get(), Options);
  Keeper->Add("SearchPanel", Panel.release());
}

void TDBGridLayoutStorageVx::WriteSearchPanelSettings(TSettingsKeeperVx* Keeper,
                                                      TDBGridVxSettingsKeeperOptions Options) {
  TDBGridSearchPanelVx* P = FGrid->SearchPanel();
  if (!P) return;
  if (Options.Contains(gskoSearchPanelScopesVx))
    Keeper->Add("SearchScope", P->SearchScope() == gssCurrentColumnVx ? "gssCurrentColumnVx" : "gssEntireGridVx");
  if (Options.Contains(gskoSearchPanelCaseSensitiveVx)) Keeper->Add("CaseSensitive", BoolName(P->CaseSensitive()));
  if (Options.Contains(gskoSearchPanelWholeWordsVx)) Keeper->Add("WholeWords", BoolName(P->WholeWords()));
  if (Options.Contains(gskoSearchPanelBeginsWithVx))
    Keeper->Add("CellBeginsWithMode", BoolName(P->CellBeginsWithMode()));
}

void TDBGridLayoutStorageVx::WriteColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options) {
  TDBGridColumnsVx* Cols = FGrid->Columns();
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    // The field name is the subtree's key and the only link back to the column when reading, so a
    // column without one is not stored.
    if (C->FieldName().empty()) continue;
    auto ColumnKeeper = std::make_unique<TSettingsKeeperVx>();
    FHost->WriteColumnSettings(ColumnKeeper.get(), C, Options);
    Keeper->Add(C->FieldName(), ColumnKeeper.release());
  }
}

void TDBGridLayoutStorageVx::WriteColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                                                 TColumnVxSettingsKeeperOptions Options) {
  if (Options.Contains(cskoColIndexVx)) Keeper->Add("ColIndex", Column->Index());
  if (Options.Contains(cskoColWidthsVx)) Keeper->Add("ColWidth", Column->Width());
  if (Options.Contains(cskoSortMarkerVx)) {
    // The marker is stored by name, whereas the INI format stores its ordinal.
    Keeper->Add("TitleSortMarker", SortMarkerNames[Column->Title()->SortMarker()]);
    // Written as the title holds it, even when the marker is smNoneVx; the INI format puts 0 in
    // that case.
    Keeper->Add("TitleSortIndex", Column->Title()->SortIndex());
  }
  if (Options.Contains(cskoColVisibleVx)) Keeper->Add("Visible", BoolName(Column->Visible()));
  if (Options.Contains(cskoDropDownRowsVx)) Keeper->Add("DropDownRows", static_cast<Integer>(Column->DropDownRows()));
  if (Options.Contains(cskoDropDownWidthVx)) Keeper->Add("DropDownWidth", Column->DropDownWidth());
  if (Options.Contains(cskoRowPanelColPlacementVx)) {
    Keeper->Add("InRowLinePos", Column->InRowLinePos());
    Keeper->Add("InRowLineHeight", Column->InRowLineHeight());
  }
  if (Options.Contains(cskoColSTFilterVx)) Keeper->Add("STFilterExpressionStr", Column->STFilter()->ExpressionStr());
}

void TDBGridLayoutStorageVx::ReadSettings(TSettingsKeeperVx* Keeper) {
  // Goes through the host like the writing side, so an overridden step with options runs for this
  // form too.
  FHost->ReadSettings(Keeper, GridSettingsKeeperAllOptionsVx, ColumnSettingsKeeperAllOptionsVx);
}

void TDBGridLayoutStorageVx::ReadSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                                          TColumnVxSettingsKeeperOptions ColumnOptions) {
  FHost->ReadGridSettings(Keeper, GridOptions);
  // The pointer is only borrowed from Keeper and not freed here. Without a "Columns" subtree no
  // column is touched.
  TSettingsKeeperVx* ColumnsKeeper = nullptr;
  if (Keeper->TryGetSubsettingsValue("Columns", ColumnsKeeper))
    FHost->ReadColumnsSettings(ColumnsKeeper, ColumnOptions);
}

void TDBGridLayoutStorageVx::ReadGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) {
  Integer V = 0;
  if (Options.Contains(gskoRowHeightVx)) {
    // A missing or out-of-range number skips the setter, so the current height stays. The two
    // values are independent: one may be taken while the other is ignored.
    if (KeeperInteger(Keeper, "RowHeight", AnyNegative, MaxStoredExtent, V)) FGrid->SetRowHeight(V);
    if (KeeperInteger(Keeper, "RowLines", AnyNegative, MaxStoredLines, V)) FGrid->SetRowLines(V);
  }
  TSettingsKeeperVx* Panel = nullptr;
  if (Keeper->TryGetSubsettingsValue("SearchPanel", Panel)) FHost->ReadSearchPanelSettings(Panel, Options);
}

void TDBGridLayoutStorageVx::ReadSearchPanelSettings(TSettingsKeeperVx* Keeper,
                                                     TDBGridVxSettingsKeeperOptions Options) {
  TDBGridSearchPanelVx* P = FGrid->SearchPanel();
  // A stored panel subtree is passed over when the grid has no search panel.
  if (!P) return;
  String Text;
  // An unknown scope name counts as absent.
  if (Options.Contains(gskoSearchPanelScopesVx) && Keeper->TryGetStringValue("SearchScope", Text)) {
    if (Text == "gssCurrentColumnVx")
      P->SetSearchScope(gssCurrentColumnVx);
    else if (Text == "gssEntireGridVx")
      P->SetSearchScope(gssEntireGridVx);
  }
  bool B = false;
  if (Options.Contains(gskoSearchPanelCaseSensitiveVx) && ReadBool(Keeper, "CaseSensitive", B)) P->SetCaseSensitive(B);
  if (Options.Contains(gskoSearchPanelWholeWordsVx) && ReadBool(Keeper, "WholeWords", B)) P->SetWholeWords(B);
  if (Options.Contains(gskoSearchPanelBeginsWithVx) && ReadBool(Keeper, "CellBeginsWithMode", B))
    P->SetCellBeginsWithMode(B);
}

void TDBGridLayoutStorageVx::ReadColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options) {
  // Every value must be a nested keeper; the check (in the ordering) comes
  // before any column changes, so a bad entry leaves the layout as it was.
  std::vector<TSettingsKeeperPairVx> Items = Keeper->ToArray();
  TSettingsKeeperVxCollectionByIndexComparer* Comparer = SettingsKeeperVxCollectionByIndexComparer();
  // The whole list is checked before the layout update opens; the static_cast further down relies
  // on this check. A single entry of another type, a null one included, raises EInvalidCast.
  for (const TSettingsKeeperPairVx& Item : Items)
    if (!dynamic_cast<TSettingsKeeperVx*>(Item.second)) throw EInvalidCast(SInvalidCast);
  // Each SetIndex shifts other columns, so lower indexes must come first. With columns A, B, C and
  // stored A=1, C=0, moving C and then A gives C, A, B; moving A first would end in C, B, A. The
  // stable sort keeps entries that compare equal in the keeper's order.
  std::stable_sort(Items.begin(), Items.end(),
                   [Comparer](const TSettingsKeeperPairVx& A, const TSettingsKeeperPairVx& B) {
                     return Comparer->Compare(A, B) < 0;
                   });
  bool FilterChanged = false;
  {
    // The inner block ends the layout update before the filter is applied below.
    TColumnsRestoreScope Scope(FGrid);
    for (const TSettingsKeeperPairVx& Item : Items) {
      // Stored columns whose field has no matching column in this grid are skipped.
      auto* Column = dynamic_cast<TColumnVx*>(FGrid->FindFieldColumn(Item.first));
      if (!Column) continue;
      // The expression is copied before the read, so the comparison afterwards notices a change
      // even when an overridden step made it.
      const String Expression = Column->STFilter()->ExpressionStr();
      FHost->ReadColumnSettings(static_cast<TSettingsKeeperVx*>(Item.second), Column, Options);
      if (Column->STFilter()->ExpressionStr() != Expression) FilterChanged = true;
    }
  }
  // The filter is applied at most once, after all columns, and not at all when every expression
  // stayed the same. With an inactive data link the new expressions are set but not applied here.
  if (FilterChanged && FGrid->DataLink()->Active()) FGrid->ApplyFilter();
}

void TDBGridLayoutStorageVx::ReadColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                                                TColumnVxSettingsKeeperOptions Options) {
  // V is shared by the numeric reads below, so each setter runs only after its own read has
  // succeeded.
  Integer V = 0;
  // A negative index, or one beyond the last column, leaves the column.
  if (Options.Contains(cskoColIndexVx) && Keeper->TryGetIntegerValue("ColIndex", V) && V >= 0 &&
      V < FGrid->Columns()->Count())
    Column->SetIndex(V);
  if (Options.Contains(cskoColWidthsVx) && KeeperInteger(Keeper, "ColWidth", 0, MaxStoredExtent, V))
    Column->SetWidth(V);
  if (Options.Contains(cskoSortMarkerVx)) {
    String Text;
    if (Keeper->TryGetStringValue("TitleSortMarker", Text)) {
      // A name that matches none of the three leaves the column's marker as it is.
      for (Integer I = smNoneVx; I <= smUpVx; ++I)
        if (Text == SortMarkerNames[I]) Column->Title()->SetSortMarker(static_cast<TSortMarkerVx>(I));
    }
    // The marker is set before the sort index, the same order as in RestoreColumnsLayout, but here
    // column by column.
    if (Keeper->TryGetIntegerValue("TitleSortIndex", V)) Column->Title()->SetSortIndex(V);
  }
  bool B = false;
  if (Options.Contains(cskoColVisibleVx) && ReadBool(Keeper, "Visible", B)) Column->SetVisible(B);
  if (Options.Contains(cskoDropDownRowsVx) && KeeperInteger(Keeper, "DropDownRows", 0, MaxStoredDropDownRows, V))
    Column->SetDropDownRows(static_cast<Cardinal>(V));
  if (Options.Contains(cskoDropDownWidthVx) && KeeperInteger(Keeper, "DropDownWidth", -1, MaxStoredExtent, V))
    Column->SetDropDownWidth(V);
  if (Options.Contains(cskoRowPanelColPlacementVx)) {
    if (KeeperInteger(Keeper, "InRowLinePos", AnyNegative, MaxInRowLinePos, V)) Column->SetInRowLinePos(V);
    if (KeeperInteger(Keeper, "InRowLineHeight", AnyNegative, MaxInRowLineHeight, V)) Column->SetInRowLineHeight(V);
  }
  // Only the expression is set here; applying it is left to ReadColumnsSettings, so a direct
  // caller of this step must apply the filter itself.
  String Expression;
  if (Options.Contains(cskoColSTFilterVx) && Keeper->TryGetStringValue("STFilterExpressionStr", Expression))
    Column->STFilter()->SetExpressionStr(Expression);
}

}  // namespace vx
