// Layout storage of the vertical grid: the order, line counts and
// visibility of the field rows and the label column's width, kept in the
// registry, in INI files or in a settings keeper.

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "dbgrid/LayoutStoreVx.h"
#include "foundation/SettingsKeepersVx.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace vertgrid {
String GetDefaultSection(TComponent* Component) { return dbgrid::GetDefaultSection(Component); }
}  // namespace vertgrid

using layoutstore::KeeperInteger;
using layoutstore::MaxStoredExtent;
using layoutstore::MaxStoredLines;
using layoutstore::TLayoutStore;

namespace {

bool WordAsInteger(const String& S, Integer N, Integer& Value) { return layoutstore::LayoutField(S, N, Value); }
// A stored number beyond what the grid holds is ignored, as a word that is
// no number is.
bool WordAsInteger(const String& S, Integer N, Integer Min, Integer Max, Integer& Value) {
  return layoutstore::LayoutField(S, N, Min, Max, Value);
}

TRowVxRestoreParams RowParamsOf(TDBVertGridVxRestoreParams P) {
  TRowVxRestoreParams R;
  if (P.Contains(vrpRowIndexVx)) R.Include(rrpRowIndexVx);
  if (P.Contains(vrpRowHeightVx)) R.Include(rrpRowHeightVx);
  if (P.Contains(vrpRowVisibleVx)) R.Include(rrpRowVisibleVx);
  return R;
}

// Releases the grid's update lock and relays out when the scope ends, also on
// failure.
class TLayoutRestoreScope {
 public:
  explicit TLayoutRestoreScope(TCustomDBVertGridVx* Grid)
      : FEnd([Grid] {
          Grid->EndUpdate();
          Grid->LayoutChanged();
        }) {
    Grid->BeginUpdate();
  }

 private:
  TScopeGuard<std::function<void()>> FEnd;
};

// The entries of a "Rows" keeper, each a nested keeper; anything else
// raises the invalid type-cast.
std::vector<std::pair<String, TSettingsKeeperVx*>> RowKeepersOf(TSettingsKeeperVx* Keeper) {
  std::vector<std::pair<String, TSettingsKeeperVx*>> Out;
  for (const TSettingsKeeperPairVx& Item : Keeper->ToArray()) {
    auto* Sub = dynamic_cast<TSettingsKeeperVx*>(Item.second);
    if (!Sub) throw EInvalidCast(SInvalidCast);
    Out.emplace_back(Item.first, Sub);
  }
  return Out;
}

// Key and value of every row's stored layout, in collection order. The
// layout is collected first and written in one save of the store, so that a
// store failing midway keeps the layout it had.
std::vector<std::pair<String, String>> VertGridRowsLayoutValues(TCustomDBVertGridVx* Grid) {
  std::vector<std::pair<String, String>> Values;
  TDBVertGridRowsVx* R = Grid->Rows();
  for (Integer I = 0; I < R->Count(); ++I) {
    TFieldRowVx* Row = R->Items(I);
    Values.emplace_back(Format("%s.%s", {Grid->Name(), Row->FieldName()}),
                        Format("%d,%d,%d", {Row->Index(), Row->RowLines(), Row->Visible() ? 1 : 0}));
  }
  return Values;
}

}  // namespace

// --- registry and INI -----------------------------------------------------

void TCustomDBVertGridVx::SaveRowsLayoutProducer(TObject* Store, const String& Section, bool DeleteSection) {
  TLayoutStore S(Store);
  S.WriteLayout(Section, VertGridRowsLayoutValues(this), S.IsRegistry() || DeleteSection);
}

void TCustomDBVertGridVx::SaveGridLayoutProducer(TObject* Store, const String& Section, bool DeleteSection) {
  TLayoutStore S(Store);
  std::vector<std::pair<String, String>> Values = VertGridRowsLayoutValues(this);
  Values.emplace_back(S.DefaultKey(), Format("%d", {LabelColWidth()}));
  S.WriteLayout(Section, Values, S.IsRegistry() || DeleteSection);
}

void TCustomDBVertGridVx::RestoreRowsLayoutProducer(TObject* Store, const String& Section,
                                                    TRowVxRestoreParams RestoreParams) {
  TLayoutStore S(Store);
  TDBVertGridRowsVx* R = Rows();
  // Every value is read before any row changes: a store that fails to
  // read leaves the layout as it was.
  std::vector<String> Values;
  for (Integer I = 0; I < R->Count(); ++I)
    Values.push_back(S.Read(Section, Format("%s.%s", {Name(), R->Items(I)->FieldName()})));
  TLayoutRestoreScope Scope(this);
  std::vector<std::pair<TFieldRowVx*, Integer>> Wanted;
  for (Integer I = 0; I < R->Count(); ++I) {
    TFieldRowVx* Row = R->Items(I);
    const String& Value = Values[std::size_t(I)];
    Integer Index = Row->Index();
    if (!Value.empty()) {
      Integer N = 0;
      if (WordAsInteger(Value, 1, N)) Index = N;
      if (RestoreParams.Contains(rrpRowHeightVx) && WordAsInteger(Value, 2, 0, MaxStoredLines, N))
        Row->SetRowLines(N);
      // Only 0 and 1 name a visibility; anything else keeps the row's.
      if (RestoreParams.Contains(rrpRowVisibleVx) && WordAsInteger(Value, 3, N) && (N == 0 || N == 1))
        Row->SetVisible(N == 1);
    }
    Wanted.emplace_back(Row, Index);
  }
  if (RestoreParams.Contains(rrpRowIndexVx)) {
    for (Integer P = 0; P < R->Count(); ++P) {
      auto It = std::find_if(Wanted.begin(), Wanted.end(), [P](const auto& W) { return W.second == P; });
      if (It != Wanted.end()) It->first->SetIndex(P);
    }
  }
}

void TCustomDBVertGridVx::RestoreGridLayoutProducer(TObject* Store, const String& Section,
                                                    TDBVertGridVxRestoreParams RestoreParams) {
  TLayoutStore S(Store);
  // Read first, so that a failing store changes neither rows nor width.
  const String Value = S.Read(Section, S.DefaultKey());
  RestoreRowsLayoutProducer(Store, Section, RowParamsOf(RestoreParams));
  Integer W = 0;
  if (RestoreParams.Contains(vrpLabelColWidthVx) && WordAsInteger(Value, 1, 0, MaxStoredExtent, W))
    SetLabelColWidth(W);
}

void TCustomDBVertGridVx::SaveRowsLayout(TRegIniFile* RegIni) {
  SaveRowsLayoutProducer(RegIni, vertgrid::GetDefaultSection(this), true);
}
void TCustomDBVertGridVx::RestoreRowsLayout(TRegIniFile* RegIni, TRowVxRestoreParams RestoreParams) {
  RestoreRowsLayoutProducer(RegIni, vertgrid::GetDefaultSection(this), RestoreParams);
}
void TCustomDBVertGridVx::SaveGridLayout(TRegIniFile* RegIni) {
  SaveGridLayoutProducer(RegIni, vertgrid::GetDefaultSection(this), true);
}
void TCustomDBVertGridVx::RestoreGridLayout(TRegIniFile* RegIni, TDBVertGridVxRestoreParams RestoreParams) {
  RestoreGridLayoutProducer(RegIni, vertgrid::GetDefaultSection(this), RestoreParams);
}

void TCustomDBVertGridVx::SaveRowsLayout(TCustomIniFile* IniFile, const String& Section) {
  SaveRowsLayoutProducer(IniFile, Section, false);
}
void TCustomDBVertGridVx::RestoreRowsLayout(TCustomIniFile* IniFile, const String& Section,
                                            TRowVxRestoreParams RestoreParams) {
  RestoreRowsLayoutProducer(IniFile, Section, RestoreParams);
}
void TCustomDBVertGridVx::SaveGridLayout(TCustomIniFile* IniFile, const String& Section) {
  SaveGridLayoutProducer(IniFile, Section, false);
}
void TCustomDBVertGridVx::RestoreGridLayout(TCustomIniFile* IniFile, const String& Section,
                                            TDBVertGridVxRestoreParams RestoreParams) {
  RestoreGridLayoutProducer(IniFile, Section, RestoreParams);
}

void TCustomDBVertGridVx::SaveRowsLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection) {
  TIniFile Ini(IniFileName);
  SaveRowsLayoutProducer(&Ini, Section, DeleteSection);
}
void TCustomDBVertGridVx::SaveGridLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection) {
  TIniFile Ini(IniFileName);
  SaveGridLayoutProducer(&Ini, Section, DeleteSection);
}
void TCustomDBVertGridVx::RestoreRowsLayoutIni(const String& IniFileName, const String& Section,
                                               TRowVxRestoreParams RestoreParams) {
  TIniFile Ini(IniFileName);
  RestoreRowsLayoutProducer(&Ini, Section, RestoreParams);
}
void TCustomDBVertGridVx::RestoreGridLayoutIni(const String& IniFileName, const String& Section,
                                               TDBVertGridVxRestoreParams RestoreParams) {
  TIniFile Ini(IniFileName);
  RestoreGridLayoutProducer(&Ini, Section, RestoreParams);
}

// --- settings keeper ------------------------------------------------------

TDBVertGridVxSettingsKeeperOptions TCustomDBVertGridVx::GetGridSettingsKeeperOptions() {
  return TDBVertGridVxSettingsKeeperOptions{vgskoLabelColWidthVx};
}

TDBVertGridRowVxSettingsKeeperOptions TCustomDBVertGridVx::GetRowSettingsKeeperOptions() {
  return TDBVertGridRowVxSettingsKeeperOptions{vrskoRowIndexVx, vrskoRowHeightVx, vrskoRowVisibleVx};
}

void TCustomDBVertGridVx::WriteSettings(TSettingsKeeperVx* Keeper) {
  WriteSettings(Keeper, GetGridSettingsKeeperOptions(), GetRowSettingsKeeperOptions());
}

void TCustomDBVertGridVx::WriteSettings(TSettingsKeeperVx* Keeper, TDBVertGridVxSettingsKeeperOptions GridOptions,
                                        TDBVertGridRowVxSettingsKeeperOptions RowOptions) {
  WriteGridSettings(Keeper, GridOptions);
  auto RowsKeeper = std::make_unique<TSettingsKeeperVx>();
  WriteRowsSettings(RowsKeeper.get(), RowOptions);
  Keeper->Add("Rows", RowsKeeper.release());
}

void TCustomDBVertGridVx::WriteGridSettings(TSettingsKeeperVx* Keeper,
                                            TDBVertGridVxSettingsKeeperOptions GridOptions) {
  if (GridOptions.Contains(vgskoLabelColWidthVx)) Keeper->Add("LabelColWidth", LabelColWidth());
}

void TCustomDBVertGridVx::WriteRowsSettings(TSettingsKeeperVx* Keeper,
                                            TDBVertGridRowVxSettingsKeeperOptions RowOptions) {
  TDBVertGridRowsVx* R = Rows();
  // A field shown in two rows is kept once, for its first row: the keeper
  // takes each key once, and reading finds the first row of a field.
  std::set<String> Written;
  for (Integer I = 0; I < R->Count(); ++I) {
    TFieldRowVx* Row = R->Items(I);
    if (Row->FieldName().empty() || !Written.insert(Row->FieldName()).second) continue;
    auto RowKeeper = std::make_unique<TSettingsKeeperVx>();
    WriteRowSettings(RowKeeper.get(), Row, RowOptions);
    Keeper->Add(Row->FieldName(), RowKeeper.release());
  }
}

void TCustomDBVertGridVx::WriteRowSettings(TSettingsKeeperVx* Keeper, TFieldRowVx* FieldRow,
                                           TDBVertGridRowVxSettingsKeeperOptions RowOptions) {
  if (RowOptions.Contains(vrskoRowIndexVx)) Keeper->Add("RowIndex", FieldRow->Index());
  if (RowOptions.Contains(vrskoRowHeightVx)) Keeper->Add("RowLines", FieldRow->RowLines());
  if (RowOptions.Contains(vrskoRowVisibleVx)) Keeper->Add("Visible", FieldRow->Visible() ? "True" : "False");
}

void TCustomDBVertGridVx::ReadSettings(TSettingsKeeperVx* Keeper) {
  ReadSettings(Keeper, TDBVertGridVxSettingsKeeperOptions{vgskoLabelColWidthVx},
               TDBVertGridRowVxSettingsKeeperOptions{vrskoRowIndexVx, vrskoRowHeightVx, vrskoRowVisibleVx});
}

void TCustomDBVertGridVx::ReadSettings(TSettingsKeeperVx* Keeper, TDBVertGridVxSettingsKeeperOptions GridOptions,
                                       TDBVertGridRowVxSettingsKeeperOptions RowOptions) {
  TSettingsKeeperVx* RowsKeeper = nullptr;
  const bool HasRows = Keeper->TryGetSubsettingsValue("Rows", RowsKeeper);
  // A bad row entry raises before the label width changes too.
  if (HasRows) RowKeepersOf(RowsKeeper);
  ReadGridSettings(Keeper, GridOptions);
  if (HasRows) ReadRowsSettings(RowsKeeper, RowOptions);
}

void TCustomDBVertGridVx::ReadGridSettings(TSettingsKeeperVx* Keeper,
                                           TDBVertGridVxSettingsKeeperOptions GridOptions) {
  Integer W = 0;
  if (GridOptions.Contains(vgskoLabelColWidthVx) && KeeperInteger(Keeper, "LabelColWidth", 0, MaxStoredExtent, W))
    SetLabelColWidth(W);
}

void TCustomDBVertGridVx::ReadRowsSettings(TSettingsKeeperVx* Keeper,
                                           TDBVertGridRowVxSettingsKeeperOptions RowOptions) {
  // Every value must be a nested keeper: the check comes before any row
  // changes, so a bad entry leaves the layout as it was.
  std::vector<std::pair<String, TSettingsKeeperVx*>> Entries = RowKeepersOf(Keeper);
  TLayoutRestoreScope Scope(this);
  std::vector<std::pair<Integer, std::pair<String, TSettingsKeeperVx*>>> Ordered;
  for (const auto& Entry : Entries) {
    Integer Index = 0;
    if (!Entry.second->TryGetIntegerValue("RowIndex", Index)) Index = 0;
    Ordered.emplace_back(Index, Entry);
  }
  std::stable_sort(Ordered.begin(), Ordered.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  for (const auto& Entry : Ordered) {
    TFieldRowVx* Row = FindFieldRow(Entry.second.first);
    if (Row) ReadRowSettings(Entry.second.second, Row, RowOptions);
  }
}

void TCustomDBVertGridVx::ReadRowSettings(TSettingsKeeperVx* Keeper, TFieldRowVx* FieldRow,
                                          TDBVertGridRowVxSettingsKeeperOptions RowOptions) {
  Integer V = 0;
  if (RowOptions.Contains(vrskoRowIndexVx) && Keeper->TryGetIntegerValue("RowIndex", V) && V >= 0 &&
      V < Rows()->Count())
    FieldRow->SetIndex(V);
  if (RowOptions.Contains(vrskoRowHeightVx) && KeeperInteger(Keeper, "RowLines", 0, MaxStoredLines, V))
    FieldRow->SetRowLines(V);
  String Text;
  // Only "True" and "False" name a visibility; any other text keeps the row's.
  if (RowOptions.Contains(vrskoRowVisibleVx) && Keeper->TryGetStringValue("Visible", Text)) {
    if (Text == "True")
      FieldRow->SetVisible(true);
    else if (Text == "False")
      FieldRow->SetVisible(false);
  }
}

}  // namespace vx
