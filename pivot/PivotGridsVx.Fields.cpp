// Pivot fields, value definitions and the key value states of pivot fields.

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "grids/GridsVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DBTypeInfo.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Describes the fields of a pivot grid, the value definitions that aggregate them, and the
// distinct key values of a field with their expanded and visible flags. A field takes its values
// from a source column, optionally cut down to a date slice, and reports changes through its
// collection to the data source. UpdateKeyValueStates loads the key states from the source table;
// the filter methods then translate between checked list entries, an expression text and the
// visible flags of those states. Keys are found by binary search, so the states must stay in the
// order of DBVarCompareValue. A value definition holds both a field name and a field pointer, and
// the pointer is resolved from the name on request.
VX_IMPLEMENT_CLASS(TPivotFieldDataTypeDefVx)
VX_IMPLEMENT_CLASS(TPivotFieldVx)
VX_IMPLEMENT_CLASS(TPivotFieldsVx)
VX_IMPLEMENT_CLASS(TPivotFieldValueInfoVx)
VX_IMPLEMENT_CLASS(TValueFieldsCollectionVx)
VX_IMPLEMENT_CLASS(TPivotKeyValueStateVx)
VX_IMPLEMENT_CLASS(TPivotKeyValueStatesVx)

VX_PUBLISHED(TPivotFieldDataTypeDefVx) {
  using C = TPivotFieldDataTypeDefVx;
  Prop("DataType", &C::DataType, &C::SetDataType).Default(ftUnknown);
  Prop("Precision", &C::Precision, &C::SetPrecision).Default(0);
  // A negative size is no field's.
  Prop("Size", &C::Size, &C::SetSize).Default(0).ReadRange(0, MaxInt);
}

VX_PUBLISHED(TPivotFieldVx) {
  using C = TPivotFieldVx;
  Prop("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat);
  Prop("DisplayName", &C::DisplayNameValue, &C::SetDisplayName).Stored(&C::IsDisplayNameStored);
  Prop("DisplayWidth", &C::DisplayWidth, &C::SetDisplayWidth).Default(0).ReadRange(0, MaxGridExtentVx);
  Prop("FieldName", &C::FieldName, &C::SetFieldName);
  Prop("SliceLevel", &C::SliceLevel, &C::SetSliceLevel).Default(dtslNonVx);
  Prop("SourceFieldName", &C::SourceFieldName, &C::SetSourceFieldName);
  // The getter falls back to a computed default, so there is no fixed value to compare with; the
  // SumFunctionStored flag decides whether the property is written.
  Prop("SumFunction", &C::SumFunction, &C::SetSumFunction).NoDefault().Stored(&C::SumFunctionStored);
  Prop("SumFunctionStored", &C::SumFunctionStored, &C::SetSumFunctionStored).Default(false);
  Prop("TypeDef", &C::TypeDef, &C::SetTypeDef);
  Event("OnFetchValue", &C::OnFetchValue, &C::SetOnFetchValue);
}

VX_IMPLEMENT_CLASS(EPivotFieldVx)

// ---------------------------------------------------------------------------
// Date slices

namespace {

// The definition of a data set's column, null when it has none.
TFieldDef* FindFieldDef(TDataSet* DS, const String& Name) {
  const Integer I = DS->FieldDefs()->IndexOf(Name);
  return I >= 0 ? DS->FieldDefs()->Items(I) : nullptr;
}

struct TSliceLevelInfo {
  // Becomes part of the names of generated fields, as in OrderDate.Year, so changing an entry
  // changes the names that value definitions look up.
  const char* Name;
  const char* DisplayFormat;
};

// Indexed by the ordinal of the slice level, so the rows must stay in the order of the enum, and a
// new level needs its row here.
constexpr std::array<TSliceLevelInfo, 10> SliceLevels = {{
    {"Non", ""},
    {"Year", "YYYY"},
    {"Quarter", "YYYY/MM"},
    {"Month", "YYYY/MM"},
    {"Week", "YYYY/WW"},
    {"Day", "YYYY/MM/DD"},
    {"Hour", "YYYY/MM/DD HH"},
    {"Min", "YYYY/MM/DD HH:NN"},
    {"Sec", "YYYY/MM/DD HH:NN:SS"},
    {"MSec", ""},
}};

// The cast to an unsigned type lets one comparison reject a negative ordinal as well as one past
// the end of the table.
bool ValidSliceLevel(TFieldDateTimeSliceLevelVx Level) {
  return static_cast<std::size_t>(Level) < SliceLevels.size();
}

}  // namespace

String PivotSliceLevelName(TFieldDateTimeSliceLevelVx Level) {
  return ValidSliceLevel(Level) ? String(SliceLevels[Level].Name) : String();
}

String PivotSliceLevelDisplayFormat(TFieldDateTimeSliceLevelVx Level) {
  return ValidSliceLevel(Level) ? String(SliceLevels[Level].DisplayFormat) : String();
}

// Maps a date to the first moment of its slice, so that all dates of one slice become the same
// key. Null and empty values pass through unchanged, as does everything when the level is
// dtslNonVx.
Variant SliceDateTimeValueVx(const Variant& Value, TFieldDateTimeSliceLevelVx Level) {
  if (Level == dtslNonVx || VarIsNullOrEmpty(Value)) return Value;
  const TDateTime D = VarToDateTime(Value);
  // Weeks cross month and year borders, so they cannot be cut by resetting date parts. The value
  // becomes day 1, the Monday, of its ISO week: Friday 2021-01-01 lies in week 53 of 2020 and
  // becomes 2020-12-28.
  if (Level == dtslWeekVx) {
    Word Year, Week, Day;
    DecodeDateWeek(D, Year, Week, Day);
    return VarFromDateTime(EncodeDateWeek(Year, Week, 1));
  }
  Word Year, Month, Day, Hour, Min, Sec, MSec;
  DecodeDateTime(D, Year, Month, Day, Hour, Min, Sec, MSec);
  // Each level enters at its own case and falls through to reset every smaller part as well, so
  // the order of the cases matters. For Quarter, 2024-08-15 14:37 gets month (8 - 1) / 3 * 3 + 1 =
  // 7, then day 1 and time zero: 2024-07-01 00:00.
  switch (Level) {
    case dtslYearVx: Month = 1; [[fallthrough]];
    case dtslQuarterVx:
      // The first month of the quarter; for Year, month 1 stays 1.
      Month = static_cast<Word>((Month - 1) / 3 * 3 + 1);
      [[fallthrough]];
    case dtslMonthVx: Day = 1; [[fallthrough]];
    case dtslDayVx: Hour = 0; [[fallthrough]];
    case dtslHourVx: Min = 0; [[fallthrough]];
    case dtslMinVx: Sec = 0; [[fallthrough]];
    case dtslSecVx: MSec = 0; break;
    // A level without a case here, such as milliseconds, keeps the full date and time.
    default: return VarFromDateTime(D);
  }
  return VarFromDateTime(EncodeDateTime(Year, Month, Day, Hour, Min, Sec, MSec));
}

// ---------------------------------------------------------------------------
// What the fields need of their data source

namespace {

// These helpers accept a null data source, because a field outside a fields collection has none.
// Callers then get null back, or the change report is dropped, and need no check of their own.
TDataSet* SourceDataSetOf(TPivotDataSourceVx* DS) { return DS ? DS->DataSet() : nullptr; }
TCustomMemTableVx* SourceTableOf(TPivotDataSourceVx* DS) { return DS ? DS->SourceTable() : nullptr; }
TCustomMemTableVx* BaseTableOf(TPivotDataSourceVx* DS) { return DS ? DS->BaseTable() : nullptr; }
TDateTimeSliceLevelsVx DefaultSliceLevelsOf(TPivotDataSourceVx* DS) {
  return DS ? DS->DefaultDateTimeSliceLevels() : TDateTimeSliceLevelsVx{dtslYearVx, dtslMonthVx, dtslDayVx};
}
TPivotFieldsVx* PivotFieldsOf(TPivotDataSourceVx* DS) { return DS ? DS->PivotFields() : nullptr; }
TPersistent* AsPersistent(TPivotDataSourceVx* DS) { return DS; }
void FieldsChanged(TPivotDataSourceVx* DS) {
  if (DS) DS->PivotFieldsChanged();
}
void FieldsDisplayChanged(TPivotDataSourceVx* DS) {
  if (DS) DS->PivotFieldsDisplayChanged();
}

}  // namespace

// ---------------------------------------------------------------------------
// TPivotFieldDataTypeDefVx

void TPivotFieldDataTypeDefVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TPivotFieldDataTypeDefVx*>(Source)) {
    FDataType = S->FDataType;
    FPrecision = S->FPrecision;
    FSize = S->FSize;
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------
// TPivotFieldVx

TPivotFieldVx::TPivotFieldVx(TCollection* Collection)
    : TCollectionItem(Collection),
      FTypeDef(std::make_unique<TPivotFieldDataTypeDefVx>()),
      FKeyValueStates(std::make_unique<TPivotKeyValueStatesVx>(this)) {}

TPivotFieldVx::~TPivotFieldVx() = default;

// Only the definition is copied. Sort order, filter expression and key value states stay those of
// the target, so the states must be reloaded when the copy names another column.
void TPivotFieldVx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TPivotFieldVx*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  if (S == this) return;
  FDisplayFormat = S->FDisplayFormat;
  FDisplayName = S->FDisplayName;
  FDisplayWidth = S->FDisplayWidth;
  FFieldName = S->FFieldName;
  FSliceLevel = S->FSliceLevel;
  FSourceFieldName = S->FSourceFieldName;
  FSumFunction = S->FSumFunction;
  FSumFunctionStored = S->FSumFunctionStored;
  FTypeDef->Assign(S->FTypeDef.get());
  FOnFetchValue = S->FOnFetchValue;
  // The members were written directly rather than through their setters, so the whole copy reports
  // a single change.
  Changed(false);
}

void TPivotFieldVx::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  Changed(false);
}

void TPivotFieldVx::SetDisplayName(const String& Value) {
  if (Value == FDisplayName) return;
  FDisplayName = Value;
  // A new caption takes the lighter route to PivotFieldsDisplayChanged, whereas Changed ends in
  // PivotFieldsChanged through the Update of the collection.
  DisplayDefinitionChanged();
}

void TPivotFieldVx::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  FFieldName = Value;
  Changed(false);
}

// Without a stored function the default is worked out on each call, so it follows later changes of
// the type definition or the source field.
TPivotValueTypeVx TPivotFieldVx::SumFunction() const {
  return FSumFunctionStored ? FSumFunction : DefaultSumFunction();
}

void TPivotFieldVx::SetSumFunction(TPivotValueTypeVx Value) {
  // The flag is part of the test because setting the function that happens to be the default must
  // still pin it. A numeric field set to svtSumVx explicitly keeps the sum even if its type
  // definition later becomes a string type.
  if (FSumFunctionStored && Value == FSumFunction) return;
  FSumFunctionStored = true;
  FSumFunction = Value;
}

void TPivotFieldVx::SetSumFunctionStored(bool Value) {
  if (Value == FSumFunctionStored) return;
  FSumFunctionStored = Value;
  // Turning the flag on freezes the default of this moment. When SumFunction was set before, the
  // flag is already on and the method has returned above, so the chosen function survives.
  FSumFunction = DefaultSumFunction();
}

void TPivotFieldVx::SetTypeDef(TPivotFieldDataTypeDefVx* Value) { FTypeDef->Assign(Value); }

TPivotFieldsVx* TPivotFieldVx::PivotFields() const { return dynamic_cast<TPivotFieldsVx*>(Collection()); }

TPivotDataSourceVx* TPivotFieldVx::PivotDataSource() const {
  TPivotFieldsVx* Fields = PivotFields();
  return Fields ? Fields->PDSource() : nullptr;
}

// The first call on a field that is not ascending gives ascending; after that the order
// alternates.
void TPivotFieldVx::SetNextSortOrder() { FSortOrder = FSortOrder == soAscVx ? soDescVx : soAscVx; }

String TPivotFieldVx::GetDisplayName() const { return FDisplayName.empty() ? FFieldName : FDisplayName; }

void TPivotFieldVx::DisplayDefinitionChanged() {
  if (TPivotFieldsVx* Fields = PivotFields()) Fields->DisplayDefinitionChanged();
}

// Reads the field's value in the current record of SourceDataSet and cuts it to the field's slice
// level. A null Field gives Null.
Variant TPivotFieldVx::GetValueForSource(TDataSet* SourceDataSet, TField* Field) {
  if (!Field) return Null();
  Variant Value;
  auto* MT = dynamic_cast<TCustomMemTableVx*>(SourceDataSet);
  TMemoryRecordVx* Rec = MT ? MT->GetRec() : nullptr;
  // FieldNo counts from 1 and record columns from 0, hence the minus one below. A field without a
  // positive number has no column to read in the record and goes through AsVariant, as does any
  // field when there is no memory table record.
  if (Rec && Field->FieldNo() > 0)
    Value = Rec->GetDataValue(Field->FieldNo() - 1, dvvValueVx);
  else
    Value = Field->AsVariant();
  return SliceDateTimeValueVx(Value, FSliceLevel);
}

// Empty text returns Null before the type is looked up, so it works even for a field whose type is
// undefined. Other text needs a type, and GetDataFieldType throws when there is none.
Variant TPivotFieldVx::StringToDataValue(const String& StringValue) {
  if (StringValue.empty()) return Null();
  return VarAsType(Variant(StringValue), FieldTypeToVarDataType(GetDataFieldType()));
}

// Follows the same rules for empty text and undefined types as StringToDataValue, but leaves the
// parsing to SysStrToVar.
Variant TPivotFieldVx::SysStringToDataValue(const String& StringValue) {
  if (StringValue.empty()) return Null();
  return SysStrToVar(StringValue, FieldTypeToVarDataType(GetDataFieldType()));
}

namespace {
const char* const SDataFieldTypeNotDefined = "GetDataFieldType is not Defined";
}

// An explicit type definition wins, then the live field object, then the field definition, which
// can still answer when the data set has created no field objects. With none of them it throws
// EPivotFieldVx.
TFieldType TPivotFieldVx::GetDataFieldType() {
  if (FTypeDef->DataType() != ftUnknown) return FTypeDef->DataType();
  TDataSet* DS = SourceDataSetOf(PivotDataSource());
  if (FSourceFieldName.empty() || !DS) throw EPivotFieldVx(SDataFieldTypeNotDefined);
  // A source field the data set does not have is reported the same way.
  if (TField* F = DS->FindField(FSourceFieldName)) return F->DataType();
  if (TFieldDef* D = FindFieldDef(DS, FSourceFieldName)) return D->DataType();
  throw EPivotFieldVx(SDataFieldTypeNotDefined);
}

// Numbers and booleans are summed and everything else is counted. Unlike GetDataFieldType, a
// source field that cannot be found is no error here but ends as svtCountVx.
TPivotValueTypeVx TPivotFieldVx::DefaultSumFunction() const {
  const TFieldType T = FTypeDef->DataType();
  // 64-bit and counter integers are numbers too, as their field classes are.
  if (T != ftUnknown)
    return IsFieldTypeNumeric(T) || T == ftLargeint || T == ftAutoInc || T == ftBoolean ? svtSumVx : svtCountVx;
  TDataSet* DS = SourceDataSetOf(PivotDataSource());
  TField* F = DS && !FSourceFieldName.empty() ? DS->FindField(FSourceFieldName) : nullptr;
  if (dynamic_cast<TNumericField*>(F) || dynamic_cast<TBooleanField*>(F)) return svtSumVx;
  return svtCountVx;
}

namespace {

// Format with its year and week parts outside quotes replaced by quoted
// literals: the ISO week-year, which differs from the calendar year of a
// week's Monday around the new year, and the week number.
String WeekFormat(const String& Format, Word IsoYear, Word Week) {
  // For ISO year 2020 and week 53 the format YYYY/WW becomes "2020"/"53", with the quotes, so
  // FormatDateTime copies the numbers literally and does not read them as format letters.
  String Out;
  const String Year4 = IntToStr(IsoYear);
  const String Year2 = FormatFloat("00", IsoYear % 100);
  const String WeekText = FormatFloat("00", Week);
  for (std::size_t I = 0; I < Format.size();) {
    const char C = Format[I];
    if (C == '"' || C == '\'') {
      const std::size_t End = Format.find(C, I + 1);
      // Quoted text is copied with its quotes, so a y or w inside it is left alone. An unclosed
      // quote takes the rest of the format.
      const std::size_t Stop = End == String::npos ? Format.size() : End + 1;
      Out.append(Format, I, Stop - I);
      I = Stop;
    } else if (C == 'y' || C == 'Y') {
      std::size_t J = I;
      while (J < Format.size() && (Format[J] == 'y' || Format[J] == 'Y')) ++J;
      // A run of one or two letters gives the two-digit year, padded as in 05, and a longer run
      // gives the full year.
      Out += "\"" + (J - I <= 2 ? Year2 : Year4) + "\"";
      I = J;
    } else if ((C == 'w' || C == 'W') && I + 1 < Format.size() && (Format[I + 1] == 'w' || Format[I + 1] == 'W')) {
      Out += "\"" + WeekText + "\"";
      // Two letters are consumed at a time. A single w does not get here and is copied as an
      // ordinary character.
      I += 2;
    } else {
      Out += C;
      ++I;
    }
  }
  return Out;
}

}  // namespace

// A display format is applied as a date-time format, so a field that has one needs values that
// convert to a date. Without a format, or for Null and empty values, the plain variant text is
// returned.
String TPivotFieldVx::ValueAsDispayText(const Variant& Value) {
  if (FDisplayFormat.empty() || VarIsNullOrEmpty(Value)) return VarToStr(Value);
  const TDateTime D = VarToDateTime(Value);
  // The sliced value is the Monday of the week, whose calendar year can differ from the week's
  // year. Monday 2024-12-30 belongs to week 1 of 2025, so YYYY/WW has to show 2025/01, not 2024.
  if (FSliceLevel == dtslWeekVx) {
    Word Year, Week, Day;
    DecodeDateWeek(D, Year, Week, Day);
    return FormatDateTime(WeekFormat(FDisplayFormat, Year, Week), D);
  }
  return FormatDateTime(FDisplayFormat, D);
}

// Without a source table the present states are kept. With one, UpdateData throws if the table
// lacks this field's column.
void TPivotFieldVx::UpdateKeyValueStates() {
  if (TCustomMemTableVx* T = SourceTableOf(PivotDataSource())) FKeyValueStates->UpdateData(T);
}

// ---------------------------------------------------------------------------
// Value filter

namespace {

// Doubles the quotes inside the text so that they do not end the literal: O'Neil becomes
// 'O''Neil'.
String QuotedFilterValue(const String& Text) { return "'" + StringReplace(Text, "'", "''", {rfReplaceAll}) + "'"; }

// A list may hold lines that are not field values. Only an entry whose object is a listbox item
// that calls itself a data item counts, so an entry without an object is no value either.
bool IsDataEntry(TStrings* Items, Integer Index) {
  auto* Item = dynamic_cast<TCustomListboxItemVx*>(Items->Objects(Index));
  return Item && Item->IsDataItem();
}

// The check of every entry text that is checked (or not) in the list; an
// entry that stands twice is checked when one of its lines is.
std::unordered_map<String, bool> ChecksByText(TStrings* Items, const std::vector<bool>& CheckStates) {
  std::unordered_map<String, bool> R;
  const Integer N = std::min(Items->Count(), static_cast<Integer>(CheckStates.size()));
  for (Integer I = 0; I < N; ++I) {
    // The lookup inserts false for a text seen for the first time, so the next line can combine
    // the checks of repeated texts with OR.
    bool& Checked = R[Items->Strings(I)];
    Checked = Checked || CheckStates[static_cast<std::size_t>(I)];
  }
  return R;
}

}  // namespace

// Gives botNon when the field is unnamed, the base table or its column is missing, or the column's
// type lies beyond the map, so callers need not check for these cases.
TSTOperandTypeVx TPivotFieldVx::FilterOperandType() {
  if (FFieldName.empty()) return botNon;
  TCustomMemTableVx* T = BaseTableOf(PivotDataSource());
  TField* F = T ? T->FindField(FFieldName) : nullptr;
  if (!F) return botNon;
  const auto Type = static_cast<std::size_t>(F->DataType());
  return Type < STFldTypeMapVx.size() ? STFldTypeMapVx[Type] : botNon;
}

// Appends the column's values to Items in CompareStr order. They are copied out and sorted here,
// which leaves the list obtained from the table unchanged.
void TPivotFieldVx::FillFilterValues(TStrings* Items) {
  TCustomMemTableVx* T = BaseTableOf(PivotDataSource());
  if (!T) return;
  TInterfacePtr<IMemTableDataFieldValueListVx> List = T->GetFieldValueList(FFieldName);
  if (!List) return;
  TStrings* Values = List->GetValues();
  std::vector<String> Texts;
  for (Integer I = 0; Values && I < Values->Count(); ++I) Texts.push_back(Values->Strings(I));
  std::sort(Texts.begin(), Texts.end(), [](const String& A, const String& B) { return CompareStr(A, B) < 0; });
  for (const String& S : Texts) Items->Add(S);
  // The check states run parallel to Items, so they are sized by its full count, including entries
  // that were there before this call.
  FListValuesCheckingState.assign(static_cast<std::size_t>(Items->Count()), false);
}

// Turns the checked entries into a condition without a field name, then stores it and updates the
// key states. Checking only Oslo gives ='Oslo'; checking Oslo and Rome gives in ('Oslo','Rome').
void TPivotFieldVx::UpdateFilterFromValuesCheckingState(TStrings* Items, const std::vector<bool>& CheckStates) {
  const TSTOperandTypeVx Kind = FilterOperandType();
  // For numbers, dates and booleans an empty text cannot be a value of its own, so it is asked for
  // as Null. For other kinds it stays in the list as an empty literal.
  const bool NullForEmpty = Kind == botNumber || Kind == botDateTime || Kind == botBoolean;
  String List;
  Integer Listed = 0;
  bool NullWanted = false;
  const Integer N = std::min(Items->Count(), static_cast<Integer>(CheckStates.size()));
  for (Integer I = 0; I < N; ++I) {
    if (!CheckStates[static_cast<std::size_t>(I)] || !IsDataEntry(Items, I)) continue;
    const String& Text = Items->Strings(I);
    if (NullForEmpty && Text.empty()) {
      NullWanted = true;
      continue;
    }
    if (Listed++ > 0) List += ",";
    List += QuotedFilterValue(Text);
  }
  String Filter;
  if (Listed == 1)
    Filter = "=" + List;
  else if (Listed > 1)
    Filter = "in (" + List + ")";
  if (NullWanted) Filter = Filter.empty() ? String("=Null") : Filter + " OR =Null ";
  // The expression goes first: if the parser throws, the key states have not been touched and
  // still match the earlier filter.
  InternalSetExpressionStr(Filter);
  UpdateKeyValueStatesFromFilterCheckedState(Items, CheckStates);
}

// Parsing comes before the text is stored, so text that makes the parser throw leaves the earlier
// text and expression in place together.
void TPivotFieldVx::InternalSetExpressionStr(const String& Text) {
  ParseExpression(Text);
  FExpressionStr = Text;
}

void TPivotFieldVx::ParseExpression(const String& Text) {
  // The result is built in a local and assigned to FExpression at the end, so a failing parse
  // changes nothing. The operand type is set before the parser sees the expression; blank text
  // leaves an expression with that type alone.
  TSTFilterExpressionVx E;
  E.ExpressionType = FilterOperandType();
  // Nothing checked is no filter at all; the parser wants a condition.
  if (!Trim(Text).empty()) ParseSTFilterExpressionVx(Text, E, fdoAuto);
  FExpression = E;
}

void TPivotFieldVx::ClearExpression() { FExpression = TSTFilterExpressionVx(); }

// The list is ordered by text and the states by value, so the checks go
// by text, not by position.
void TPivotFieldVx::UpdateKeyValueStatesFromFilterCheckedState(TStrings* Items, const std::vector<bool>& CheckStates) {
  TPivotKeyValueStatesVx* States = FKeyValueStates.get();
  const std::unordered_map<String, bool> Checks = ChecksByText(Items, CheckStates);
  // No checked entry means no filter, so every key becomes visible instead of every key being
  // hidden.
  const bool AnyChecked = std::any_of(Checks.begin(), Checks.end(), [](const auto& C) { return C.second; });
  // SetVisible makes the collection rescan for hidden keys, and the rescan is skipped while an
  // update is open. The inner block closes the update before the single rescan at the end, which
  // would otherwise be skipped too.
  States->BeginUpdate();
  {
    TScopeGuard Cleanup([&] { States->EndUpdate(); });
    for (Integer I = 0; I < States->Count(); ++I) {
      TPivotKeyValueStateVx* S = States->Items(I);
      if (!AnyChecked) {
        S->SetVisible(true);
      } else if (auto It = Checks.find(VarToStr(S->KeyValue())); It != Checks.end()) {
        // A key whose text is not in the list keeps the flag it had.
        S->SetVisible(It->second);
      }
    }
  }
  States->UpdateHaveHiddenKeysProp();
}

void TPivotFieldVx::UpdateValuesCheckingStateFromFilter(TStrings* Items, std::vector<bool>& CheckStates) {
  // With no key hidden there is no filter to show, and the caller's check states stay as they are.
  if (!FKeyValueStates->HaveHiddenKeys()) return;
  std::unordered_map<String, bool> VisibleByText;
  for (Integer I = 0; I < FKeyValueStates->Count(); ++I) {
    TPivotKeyValueStateVx* S = FKeyValueStates->Items(I);
    // Different keys can have the same text, such as Null and an empty string. The entry counts as
    // visible when one of them is.
    bool& Visible = VisibleByText[VarToStr(S->KeyValue())];
    Visible = Visible || S->Visible();
  }
  const Integer N = std::min(Items->Count(), static_cast<Integer>(CheckStates.size()));
  for (Integer I = 0; I < N; ++I)
    if (auto It = VisibleByText.find(Items->Strings(I)); It != VisibleByText.end())
      CheckStates[static_cast<std::size_t>(I)] = It->second;
}

// Builds the condition from the visible keys, this time with the field name. If Paris is hidden
// and Oslo and Rome are visible in City, the result is [City]in ('Oslo','Rome'). With no hidden
// key the text is empty.
String TPivotFieldVx::GetFilterExpressionAsStr() {
  if (!FKeyValueStates->HaveHiddenKeys()) return String();
  String List;
  Integer Listed = 0;
  bool NullWanted = false;
  for (Integer I = 0; I < FKeyValueStates->Count(); ++I) {
    TPivotKeyValueStateVx* S = FKeyValueStates->Items(I);
    if (!S->Visible()) continue;
    const String Text = VarToStr(S->KeyValue());
    // Keys with empty text are collected into one Null condition, whatever the type of the field.
    if (Text.empty()) {
      NullWanted = true;
      continue;
    }
    if (Listed++ > 0) List += ",";
    List += QuotedFilterValue(Text);
  }
  const String Name = "[" + FFieldName + "]";
  String Filter;
  if (Listed == 1)
    Filter = Name + " = " + List;
  else if (Listed > 1)
    Filter = Name + "in (" + List + ")";
  if (NullWanted) Filter = Filter.empty() ? Name + " " + " = Null" : Filter + " OR " + Name + " = Null ";
  return Filter;
}

// ---------------------------------------------------------------------------
// TPivotFieldsVx

TPivotFieldsVx::TPivotFieldsVx(TPivotDataSourceVx* APDSource)
    : TCollection(TPivotFieldVx::StaticClass()), FPDSource(APDSource) {}

// The cast holds because the constructor hands TPivotFieldVx to the base collection as its item
// class; the same goes for Items.
TPivotFieldVx* TPivotFieldsVx::Add() { return static_cast<TPivotFieldVx*>(TCollection::Add()); }

TPivotFieldVx* TPivotFieldsVx::Items(Integer Index) const {
  return static_cast<TPivotFieldVx*>(TCollection::Items(Index));
}

void TPivotFieldsVx::SetItems(Integer Index, TPivotFieldVx* Value) { TCollection::SetItems(Index, Value); }

TPersistent* TPivotFieldsVx::GetOwner() { return AsPersistent(FPDSource); }

// Ignores case and returns the first match, so of two fields with the same name the later one
// cannot be reached by name.
TPivotFieldVx* TPivotFieldsVx::FindFieldByName(const String& PivotFieldName) const {
  for (Integer I = 0; I < Count(); ++I)
    if (AnsiSameText(Items(I)->FieldName(), PivotFieldName)) return Items(I);
  return nullptr;
}

Integer TPivotFieldsVx::IndexOf(const TPivotFieldVx* APivotField) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I) == APivotField) return I;
  return -1;
}

// Adds a field for each source column, and for date columns one more per default slice level. With
// Year and Month as levels, OrderDate gives OrderDate, OrderDate.Year and OrderDate.Month. The
// fields are added without a check for names that are already there.
void TPivotFieldsVx::AddAllPivotFields(bool DeleteExistend) {
  BeginUpdate();
  // The guard closes the update on an exception as well. The data source is thus told once at the
  // end and not for every property set below.
  TScopeGuard Cleanup([&] { EndUpdate(); });
  if (DeleteExistend) Clear();
  if (TDataSet* DS = SourceDataSetOf(FPDSource)) {
    const TDateTimeSliceLevelsVx Levels = DefaultSliceLevelsOf(FPDSource);
    TStringList Names;
    DS->GetFieldNames(&Names);
    for (Integer I = 0; I < Names.Count(); ++I) {
      const String Name = Names.Strings(I);
      TPivotFieldVx* P = Add();
      P->SetSourceFieldName(Name);
      P->SetFieldName(Name);
      TField* F = DS->FindField(Name);
      if (F) P->SetDisplayName(F->DisplayLabel());
      // The type comes from the field object if there is one, otherwise from the field definition,
      // so date columns get their slices without field objects too.
      TFieldType Type = ftUnknown;
      if (F)
        Type = F->DataType();
      else if (TFieldDef* D = FindFieldDef(DS, Name))
        Type = D->DataType();
      if (Type != ftDate && Type != ftDateTime) continue;
      const String Caption = F ? F->DisplayName() : Name;
      // Walking the table instead of the set puts the slice fields in enum order, from coarse to
      // fine.
      for (Integer L = 0; L < static_cast<Integer>(SliceLevels.size()); ++L) {
        const auto Level = static_cast<TFieldDateTimeSliceLevelVx>(L);
        if (!Levels.Contains(Level)) continue;
        TPivotFieldVx* S = Add();
        S->SetSourceFieldName(Name);
        S->SetSliceLevel(Level);
        // The field name uses the fixed slice name from the table because it serves as a lookup
        // key; the caption below takes its text from SliceDisplayNames.
        S->SetFieldName(Name + "." + PivotSliceLevelName(Level));
        S->SetDisplayName(Caption + "." + SliceDisplayNames(Level));
        S->SetDisplayFormat(PivotSliceLevelDisplayFormat(Level));
      }
    }
  }
}

// Both a single changed item and the end of an update arrive here and are passed on as one general
// change, without naming the item.
void TPivotFieldsVx::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  FieldsChanged(FPDSource);
}

void TPivotFieldsVx::DisplayDefinitionChanged() { FieldsDisplayChanged(FPDSource); }

// ---------------------------------------------------------------------------
// TPivotFieldValueInfoVx

TPivotFieldValueInfoVx::TPivotFieldValueInfoVx(TCollection* Collection) : TCollectionItem(Collection) {}

void TPivotFieldValueInfoVx::SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }

void TPivotFieldValueInfoVx::SetPivotField(TPivotFieldVx* Value) {
  if (Value == FPivotField) return;
  FPivotField = Value;
  // Clearing the pointer keeps the name, so the field can be resolved again later.
  if (Value) FPivotFieldName = Value->FieldName();
  Changed(false);
}

void TPivotFieldValueInfoVx::SetPivotFieldName(const String& Value) {
  if (Value == FPivotFieldName) return;
  // Only the name changes here; the pointer follows when UpdatePivotFieldFromPivotFieldName is
  // called.
  FPivotFieldName = Value;
  Changed(false);
}

void TPivotFieldValueInfoVx::SetSumFunction(TPivotValueTypeVx Value) {
  if (Value == FSumFunction) return;
  FSumFunction = Value;
  Changed(false);
}

// A definition that names its field without having resolved it yet (as
// code builds them) keeps the name in the copy.
void TPivotFieldValueInfoVx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TPivotFieldValueInfoVx*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetPivotField(S->PivotField());
  if (!S->PivotField()) SetPivotFieldName(S->PivotFieldName());
  SetDisplayFormat(S->DisplayFormat());
  SetSumFunction(S->SumFunction());
}

// Looks the name up through the owning collection's data source and stores the pointer directly,
// so no change is reported. A name that is not found, or a missing owner or source, clears the
// pointer but leaves the name for a later attempt.
TPivotFieldVx* TPivotFieldValueInfoVx::UpdatePivotFieldFromPivotFieldName() {
  auto* Values = dynamic_cast<TValueFieldsCollectionVx*>(Collection());
  TPivotFieldsVx* Fields = Values ? PivotFieldsOf(Values->PivotDataSource()) : nullptr;
  FPivotField = Fields ? Fields->FindFieldByName(FPivotFieldName) : nullptr;
  return FPivotField;
}

String TPivotFieldValueInfoVx::DisplayDescription() const {
  if (!FPivotField) return FPivotFieldName;
  return FPivotFieldName + " (" + PivotAggrValueDisplayNames(FSumFunction) + ")";
}

// ---------------------------------------------------------------------------
// TValueFieldsCollectionVx

TValueFieldsCollectionVx::TValueFieldsCollectionVx() : TCollection(TPivotFieldValueInfoVx::StaticClass()) {}

// The items go while the handler may still be told.
TValueFieldsCollectionVx::~TValueFieldsCollectionVx() {
  FOnChangeNotification = nullptr;
  Clear();
}

TPivotFieldValueInfoVx* TValueFieldsCollectionVx::Add() {
  return static_cast<TPivotFieldValueInfoVx*>(TCollection::Add());
}

TPivotFieldValueInfoVx* TValueFieldsCollectionVx::Items(Integer Index) const {
  return static_cast<TPivotFieldValueInfoVx*>(TCollection::Items(Index));
}

void TValueFieldsCollectionVx::SetItems(Integer Index, TPivotFieldValueInfoVx* Value) {
  TCollection::SetItems(Index, Value);
}

void TValueFieldsCollectionVx::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  TCollection::Notify(Item, Action);
  // An item leaving from its own destructor is no value definition any more
  // but still listed, so the handler could not read the list; the change
  // is told by Update once the item is out.
  if (Action == cnExtracting && !dynamic_cast<TPivotFieldValueInfoVx*>(Item)) return;
  // Single additions and removals stay silent while an update is open; the handler then hears of
  // them through Update after the last EndUpdate.
  if (UpdateCount() <= 0 && FOnChangeNotification) FOnChangeNotification(this, Item, Action);
}

void TValueFieldsCollectionVx::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  // A null item with cnExtracting stands for a general change, so the handler must not expect an
  // item with every notification.
  if (UpdateCount() <= 0 && FOnChangeNotification) FOnChangeNotification(this, nullptr, cnExtracting);
}

void TValueFieldsCollectionVx::UpdatePivotFieldsFromPivotFieldNames() {
  for (Integer I = 0; I < Count(); ++I) Items(I)->SetPivotField(Items(I)->UpdatePivotFieldFromPivotFieldName());
}

// The comparison is exact, case included, unlike the lookup in FindFieldByName.
Integer TValueFieldsCollectionVx::IndexByPivotFieldName(const String& Name) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->PivotFieldName() == Name) return I;
  return -1;
}

Integer TValueFieldsCollectionVx::IndexOf(const TPivotFieldValueInfoVx* Item) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I) == Item) return I;
  return -1;
}

void TValueFieldsCollectionVx::Move(Integer CurIndex, Integer NewIndex) { Items(CurIndex)->SetIndex(NewIndex); }

// A Position outside the definitions leaves the new one at the end.
TPivotFieldValueInfoVx* TValueFieldsCollectionVx::AddForPivotField(TPivotFieldVx* APivotField, Integer Position) {
  // The new definition gets its field, function, format and position inside one update, so the
  // handler does not see it half set up.
  BeginUpdate();
  TPivotFieldValueInfoVx* Item = nullptr;
  try {
    Item = Add();
    Item->SetPivotField(APivotField);
    if (APivotField) {
      Item->SetSumFunction(APivotField->ProposedSumFunction());
      Item->SetDisplayFormat(APivotField->DisplayFormat());
    }
    // Count already includes the new definition: with three before it, positions 0 to 3 are
    // accepted.
    if (Position >= 0 && Position < Count()) Item->SetIndex(Position);
  } catch (...) {
    // Destroying the item also takes it out of the collection, and this must happen before
    // EndUpdate tells the handler about the list. If Add itself threw, Item is null and the delete
    // does nothing.
    delete Item;
    EndUpdate();
    throw;
  }
  EndUpdate();
  return Item;
}

// The result is at least 1, even with no definitions. Two definitions share one line when the
// second is a count; with the count first they take two, and three definitions take three.
Integer TValueFieldsCollectionVx::DataLines() const {
  if (Count() <= 1) return 1;
  if (Count() == 2 && Items(1)->SumFunction() == svtCountVx) return 1;
  return Count();
}

// ---------------------------------------------------------------------------
// Key value states

TPivotKeyValueStateVx::TPivotKeyValueStateVx(TCollection* Collection) : TCollectionItem(Collection) {}

// Creates a state outside any collection. Nothing owns it until it is given one, so the code that
// creates it must also delete it.
TPivotKeyValueStateVx::TPivotKeyValueStateVx(const Variant& AKeyValue)
    : TCollectionItem(nullptr), FKeyValue(AKeyValue) {}

TPivotKeyValueStatesVx* TPivotKeyValueStateVx::List() const {
  return dynamic_cast<TPivotKeyValueStatesVx*>(Collection());
}

void TPivotKeyValueStateVx::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // Each real change rescans the list. When many flags are set, open an update on the list first
  // and call UpdateHaveHiddenKeysProp once after closing it. A state outside a list has nothing to
  // refresh.
  if (TPivotKeyValueStatesVx* L = List()) L->UpdateHaveHiddenKeysProp();
}

TPivotKeyValueStatesVx::TPivotKeyValueStatesVx(TPivotFieldVx* APivotField)
    : TCollection(TPivotKeyValueStateVx::StaticClass()), FPivotField(APivotField) {}

TPivotKeyValueStateVx* TPivotKeyValueStatesVx::Add() {
  return static_cast<TPivotKeyValueStateVx*>(TCollection::Add());
}

// Appends without looking at the order. Callers must add keys in ascending order, or BinarySearch
// will miss some of them.
TPivotKeyValueStateVx* TPivotKeyValueStatesVx::Add(const Variant& KeyValue) {
  TPivotKeyValueStateVx* S = Add();
  S->FKeyValue = KeyValue;
  return S;
}

TPivotKeyValueStateVx* TPivotKeyValueStatesVx::Items(Integer Index) const {
  return static_cast<TPivotKeyValueStateVx*>(TCollection::Items(Index));
}

namespace {
const char* const SBinarySearchNotEqual = "TPivotKeyValueStatesVx.BinarySearch() .. CompareResult = vrNotEqual";
const char* const SUpdateDataNotEqual = "TPivotKeyValueStatesVx.UpdateData .. CompareResult = vrNotEqual";
const char* const SUpdateDataCompareError = "Compare error in TPivotKeyValueStatesVx.UpdateData";
}  // namespace

// The states are sorted with DBVarCompareValue, which puts Null first; the
// search must use the same order to find Null and the values around it.
Integer TPivotKeyValueStatesVx::BinarySearch(const Variant& KeyValue) const {
  // With keys 10, 20, 30, 40 and 30 wanted, M is 1 first; 20 is less, so L becomes 2, M becomes 2
  // and index 2 is returned.
  Integer L = 0, R = Count() - 1;
  while (L <= R) {
    const Integer M = L + (R - L) / 2;
    switch (DBVarCompareValue(Items(M)->KeyValue(), KeyValue)) {
      case vrEqual: return M;
      case vrLessThan: L = M + 1; break;
      case vrGreaterThan: R = M - 1; break;
      // Values that cannot be ordered give no side to continue on, so the search throws instead of
      // reporting the key as absent.
      default: throw EPivotFieldVx(SBinarySearchNotEqual);
    }
  }
  return -1;
}

TPivotKeyValueStateVx* TPivotKeyValueStatesVx::ItemByKeyValue(const Variant& KeyValue) const {
  const Integer I = BinarySearch(KeyValue);
  return I >= 0 ? Items(I) : nullptr;
}

namespace {

// Identity of a stored value for dropping exact repeats before the sort:
// values of one type with the same bits or text are the same value under
// any comparison. Other types are not keyed and all go to the sort.
struct TExactKey {
  TVarType Type = varEmpty;
  UInt64 Bits = 0;
  String Text;
  // The type takes part, so integer 1 and double 1 are different keys here. Both reach the sort,
  // after which VarSameValue decides whether they are one value.
  bool operator==(const TExactKey& O) const { return Type == O.Type && Bits == O.Bits && Text == O.Text; }
};

struct TExactKeyHash {
  std::size_t operator()(const TExactKey& K) const {
    return std::hash<UInt64>()(K.Bits * 31 + K.Type) ^ std::hash<String>()(K.Text);
  }
};

bool MakeExactKey(const Variant& V, TExactKey& K) {
  K.Type = VarType(V);
  switch (K.Type) {
    case varEmpty:
    case varNull: return true;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varBoolean: K.Bits = static_cast<UInt64>(V.AsInt64()); return true;
    case varSingle:
    case varDouble:
    case varDate: {
      const double D = V.AsDouble();
      // Compares bit patterns, not numbers. Zero and negative zero therefore both go on to the
      // sort, which costs a little work but loses no value.
      std::memcpy(&K.Bits, &D, sizeof D);
      return true;
    }
    default:
      if (!VarIsStr(V)) return false;
      K.Text = V.AsString();
      return true;
  }
}

}  // namespace

// Replaces the states with one per distinct value of the field's column, sorted, while keys that
// are still present keep their state objects and flags. It runs in stages: collect, sort, merge
// with the old states, and only then change the collection.
void TPivotKeyValueStatesVx::UpdateData(TCustomMemTableVx* ATable) {
  const String Name = FPivotField ? FPivotField->FieldName() : String();
  TMemTableDataVx* Data = ATable ? ATable->ShownMemTableData() : nullptr;
  const Integer Column = Data ? Data->DataStruct()->FieldIndex(Name) : -1;
  if (Column < 0) throw EPivotFieldVx("Pivot field '" + Name + "' not found");
  TRecordsListVx* RL = Data->RecordsList();
  std::vector<Variant> Values;
  std::unordered_set<TExactKey, TExactKeyHash> Seen;
  for (Integer I = 0; I < RL->Count(); ++I) {
    TMemoryRecordVx* Rec = RL->Rec(I);
    if (!Rec) continue;
    const TRecDataValuesView Data = Rec->Data();
    // The record's data view can be shorter than the column list; a column beyond its end is read
    // through GetDataValue.
    const Variant V = Column < Data.Length() ? Data[Column] : Rec->GetDataValue(Column, dvvValueVx);
    TExactKey K;
    // Dropping repeats here keeps the sort small: a column with 12 months in 100,000 records sorts
    // 12 values.
    if (MakeExactKey(V, K) && !Seen.insert(std::move(K)).second) continue;
    Values.push_back(V);
  }
  if (!Values.empty())
    AbstractQuickSort(
        &Values, 0, static_cast<Integer>(Values.size()) - 1,
        [&Values](void*, Integer I, Integer J) -> Integer {
          switch (DBVarCompareValue(Values[static_cast<std::size_t>(I)], Values[static_cast<std::size_t>(J)])) {
            case vrLessThan: return -1;
            case vrGreaterThan: return 1;
            case vrEqual: return 0;
            default: throw EPivotFieldVx(SUpdateDataCompareError);
          }
        },
        [&Values](void*, Integer I, Integer J) {
          std::swap(Values[static_cast<std::size_t>(I)], Values[static_cast<std::size_t>(J)]);
        });
  std::vector<Variant> Distinct;
  // Equal values are neighbours after the sort, so comparing with the last one kept is enough.
  for (Variant& V : Values)
    if (Distinct.empty() || !VarSameValue(Distinct.back(), V)) Distinct.push_back(std::move(V));
  // Check the whole merge before the states change: an error leaves them whole.
  std::vector<TPivotKeyValueStateVx*> Old;
  for (Integer I = 0; I < Count(); ++I) Old.push_back(Items(I));
  // Runs parallel to Distinct: an entry holds the old state to reuse, or null where a new one is
  // needed.
  std::vector<TPivotKeyValueStateVx*> Keep(Distinct.size(), nullptr);
  std::size_t O = 0, N = 0;
  // Both sides are sorted the same way, so one pass pairs them. Old keys 10, 20, 40 against new
  // 10, 30, 40 keep the states of 10 and 40 in Keep[0] and Keep[2]; Keep[1] stays null for 30, and
  // 20 is dropped.
  while (O < Old.size() && N < Distinct.size()) {
    switch (DBVarCompareValue(Old[O]->KeyValue(), Distinct[N])) {
      case vrEqual: Keep[N++] = Old[O++]; break;
      case vrLessThan: ++O; break;
      case vrGreaterThan: ++N; break;
      default: throw EPivotFieldVx(SUpdateDataNotEqual);
    }
  }
  // All states leave the collection (from the back, which is cheap) and
  // come back in the new order: kept ones with their flags, new ones made.
  BeginUpdate();
  TScopeGuard End([&] { EndUpdate(); });
  // Detaching does not destroy the states. From here until they are deleted or attached again, the
  // local vectors are what holds them.
  for (Integer I = Count() - 1; I >= 0; --I) Items(I)->SetCollection(nullptr);
  std::unordered_set<TPivotKeyValueStateVx*> Kept(Keep.begin(), Keep.end());
  for (TPivotKeyValueStateVx* S : Old)
    if (!Kept.count(S)) delete S;
  for (std::size_t I = 0; I < Distinct.size(); ++I) {
    // Attaching and adding both append, so walking Distinct in order gives the collection the
    // sorting that BinarySearch and the next merge rely on.
    if (Keep[I])
      Keep[I]->SetCollection(this);
    else
      Add(Distinct[I]);
  }
}

// Copies the expanded and visible flags from AList to the states with equal keys. AList must be
// sorted with DBVarCompareValue like the states, since both are walked in one pass; keys found on
// one side only are skipped, and their states here keep their flags.
void TPivotKeyValueStatesVx::UpdateStateFromSortedList(const std::vector<TPivotKeyValueStateVx*>& AList) {
  BeginUpdate();
  // EndUpdate has to come first because the rescan does nothing while an update is open. Both also
  // run when the comparison below throws, so the hidden flag matches whatever was copied by then.
  TScopeGuard Cleanup([&] { EndUpdate(); UpdateHaveHiddenKeysProp(); });
  std::size_t L = 0;
  Integer I = 0;
  while (L < AList.size() && I < Count()) {
    TPivotKeyValueStateVx* Item = Items(I);
    switch (DBVarCompareValue(AList[L]->KeyValue(), Item->KeyValue())) {
      case vrEqual:
        Item->SetExpanded(AList[L]->Expanded());
        Item->SetVisible(AList[L]->Visible());
        ++L;
        ++I;
        break;
      case vrLessThan: ++L; break;
      case vrGreaterThan: ++I; break;
      default: throw EPivotFieldVx(SUpdateDataNotEqual);
    }
  }
}

// Caches whether some key is hidden, for the filter methods that ask HaveHiddenKeys. An empty
// collection has none, and the scan stops at the first hidden key.
void TPivotKeyValueStatesVx::UpdateHaveHiddenKeysProp() {
  // A call inside an open update is dropped, not postponed, so code that batches changes must call
  // again after its EndUpdate.
  if (UpdateCount() > 0) return;
  FHaveHiddenKeys = false;
  for (Integer I = 0; I < Count() && !FHaveHiddenKeys; ++I) FHaveHiddenKeys = !Items(I)->Visible();
}

}  // namespace vx
