// Data-set features of data sets that run an SQL text: server filtering
// through the text's marker line with the values as parameters, server
// sorting through its ORDER BY clause, access to the SQL-like property and
// the date literals of the servers.

#include <cctype>
#include <map>

#include "dbfeatures/DBUtilsVx.h"
#include "dbfeatures/DBUtilsVxInternal.h"
#include "platform/db/DBTypes.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TSQLDatasetFeaturesVx)
VX_IMPLEMENT_CLASS(TCommandTextDatasetFeaturesVx)

String SQLFilterMarker = "/*FILTER*/";

inline constexpr const char* SNotSQLBasedDataSetVx = "%s is not SQL based dataset";
inline constexpr const char* SNoFilterMarkerLineVx = "%s: the SQL text has no %s line";
inline constexpr const char* SNoServerFilterParamsVx = "%s cannot take server filter values as parameters";
inline constexpr const char* SSQLFeaturesLocalSortVx =
    "TSQLDatasetFeaturesVx can not sort data in dataset \"%s\" in local mode";

// ---------------------------------------------------------------------------
// Filter parameters

const String TSQLFilterParamsVx::NamePrefix = "VX_FILTER_";

String TSQLFilterParamsVx::Add(const Variant& Value, TFieldType DataType) {
  TItem Item;
  Item.Name = NamePrefix + IntToStr(Integer(FItems.size()) + 1);
  Item.Value = Value;
  Item.DataType = DataType != ftUnknown ? DataType : VarTypeToDataType(VarType(Value));
  FItems.push_back(Item);
  return ":" + Item.Name;
}

bool TSQLFilterParamsVx::IsFilterParamName(const String& Name) {
  if (Name.size() <= NamePrefix.size() || !SameText(Name.substr(0, NamePrefix.size()), NamePrefix)) return false;
  for (std::size_t i = NamePrefix.size(); i < Name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(Name[i]))) return false;
  return true;
}

namespace {

// ---------------------------------------------------------------------------
// The scanner of SQL texts

bool IsWordStart(char C) { return std::isalpha(static_cast<unsigned char>(C)) || C == '_'; }
bool IsWordPart(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '$'; }
bool IsBlank(char C) { return C == ' ' || C == '\t'; }
bool IsSpace(char C) { return std::isspace(static_cast<unsigned char>(C)) != 0; }

// What the statement itself says: its words (upper-cased) and ";" with their
// parenthesis depth, and the starts of the lines that begin outside strings,
// quoted names and comments. Strings and quoted names may double their
// quote inside.
struct TSQLScan {
  struct TToken {
    std::size_t Pos;
    Integer Depth;
    String Word;
  };
  std::vector<TToken> Tokens;
  std::vector<std::size_t> LineStarts;
};

TSQLScan ScanSQL(const String& S) {
  TSQLScan R;
  Integer Depth = 0;
  const std::size_t N = S.size();
  bool AtLineStart = true;
  std::size_t i = 0;
  while (i < N) {
    if (AtLineStart) {
      R.LineStarts.push_back(i);
      AtLineStart = false;
    }
    const char C = S[i];
    if (C == '\n') {
      AtLineStart = true;
      ++i;
    } else if (C == '\'' || C == '"') {
      std::size_t j = i + 1;
      while (j < N) {
        if (S[j] != C) {
          ++j;
        } else if (j + 1 < N && S[j + 1] == C) {
          j += 2;
        } else {
          ++j;
          break;
        }
      }
      i = j;
    } else if (C == '-' && i + 1 < N && S[i + 1] == '-') {
      while (i < N && S[i] != '\n') ++i;
    } else if (C == '/' && i + 1 < N && S[i + 1] == '*') {
      const std::size_t End = S.find("*/", i + 2);
      i = End == String::npos ? N : End + 2;
    } else if (C == '(') {
      ++Depth;
      ++i;
    } else if (C == ')') {
      if (Depth > 0) --Depth;
      ++i;
    } else if (C == ';') {
      R.Tokens.push_back({i, Depth, ";"});
      ++i;
    } else if (IsWordStart(C)) {
      std::size_t j = i + 1;
      while (j < N && IsWordPart(S[j])) ++j;
      R.Tokens.push_back({i, Depth, UpperCase(S.substr(i, j - i))});
      i = j;
    } else {
      ++i;
    }
  }
  return R;
}

bool EndsOrderByClause(const TSQLScan::TToken& T) {
  return T.Depth == 0 && (T.Word == "LIMIT" || T.Word == "OFFSET" || T.Word == "FETCH" || T.Word == "FOR" ||
                          T.Word == ";");
}

std::size_t LineEnd(const String& S, std::size_t LineStart) {
  std::size_t End = S.find('\n', LineStart);
  if (End == String::npos) End = S.size();
  if (End > LineStart && S[End - 1] == '\r') --End;
  return End;
}

// The start of the first line that begins, after blanks or tabs, with the
// marker (compared case-insensitively), or npos.
std::size_t FindMarkerLine(const String& S, const String& Marker) {
  if (Marker.empty()) return String::npos;
  for (std::size_t L : ScanSQL(S).LineStarts) {
    std::size_t p = L;
    while (p < S.size() && IsBlank(S[p])) ++p;
    if (S.size() - p >= Marker.size() && SameText(S.substr(p, Marker.size()), Marker)) return L;
  }
  return String::npos;
}

String LineBreakOf(const String& S) { return S.find("\r\n") != String::npos ? "\r\n" : "\n"; }

}  // namespace

namespace {

// Where the statement's own ORDER BY clause stands in S, its trailing blanks
// and line breaks left out.
bool FindOrderByClause(const String& S, const TSQLScan& Scan, std::size_t& Begin, std::size_t& End) {
  const auto& T = Scan.Tokens;
  for (std::size_t i = 0; i + 1 < T.size(); ++i) {
    if (T[i].Depth != 0 || T[i].Word != "ORDER" || T[i + 1].Depth != 0 || T[i + 1].Word != "BY") continue;
    Begin = T[i].Pos;
    End = S.size();
    for (std::size_t k = i + 2; k < T.size(); ++k)
      if (EndsOrderByClause(T[k])) {
        End = T[k].Pos;
        break;
      }
    while (End > Begin && IsSpace(S[End - 1])) --End;
    return true;
  }
  return false;
}

}  // namespace

String SQLOrderByClause(const String& S) {
  std::size_t Begin = 0, End = 0;
  return FindOrderByClause(S, ScanSQL(S), Begin, End) ? S.substr(Begin, End - Begin) : String();
}

String WithSQLOrderByClause(const String& S, const String& OrderBy) {
  const TSQLScan Scan = ScanSQL(S);
  const auto& T = Scan.Tokens;
  std::size_t Begin = 0, End = 0;
  if (FindOrderByClause(S, Scan, Begin, End)) {
    // A removed clause takes its blanks with it.
    if (OrderBy.empty())
      while (End < S.size() && IsBlank(S[End])) ++End;
    return S.substr(0, Begin) + OrderBy + S.substr(End);
  }
  for (const TSQLScan::TToken& Tok : T) {
    if (!EndsOrderByClause(Tok)) continue;
    if (OrderBy.empty()) return S;
    std::size_t L = S.rfind('\n', Tok.Pos);
    L = L == String::npos ? 0 : L + 1;
    bool Leading = true;
    for (std::size_t p = L; p < Tok.Pos; ++p) Leading = Leading && IsBlank(S[p]);
    if (Leading) {
      // The empty line a removed clause left is taken again: the line
      // before ends where it starts, right after a line break.
      std::size_t PrevEnd = L;
      if (PrevEnd > 0) --PrevEnd;
      if (PrevEnd > 0 && S[PrevEnd - 1] == '\r') --PrevEnd;
      if (PrevEnd > 0 && S[PrevEnd - 1] == '\n') return S.substr(0, PrevEnd) + OrderBy + S.substr(PrevEnd);
      return S.substr(0, L) + OrderBy + LineBreakOf(S) + S.substr(L);
    }
    return S.substr(0, Tok.Pos) + OrderBy + " " + S.substr(Tok.Pos);
  }
  TStringList Lines;
  Lines.SetText(S);
  if (Lines.Count() == 0 || !Lines.Strings(Lines.Count() - 1).empty()) Lines.Add(String());
  Lines.SetStrings(Lines.Count() - 1, OrderBy);
  return Lines.Text();
}

namespace {

// The ORDER BY clause each SQL text had of its own before a grid first
// sorted it, per component holding the text; an entry goes with its holder.
class TOwnOrderByClauses : public TComponent {
 public:
  TOwnOrderByClauses() : TComponent(nullptr) {}

  void Write(TComponent* Holder, const String& Text, const String& OrderBy,
             const std::function<void(const String&)>& WriteText) {
    const String Current = SQLOrderByClause(Text);
    auto It = FEntries.find(Holder);
    // A clause other than the one a grid wrote last is the application's.
    const String Own = It == FEntries.end() || It->second.Written != Current ? Current : It->second.Own;
    const String NewText = WithSQLOrderByClause(Text, OrderBy.empty() ? Own : OrderBy);
    WriteText(NewText);
    // A holder on its way out would send no word of its end.
    if (Holder->ComponentState().Contains(csDestroying)) return;
    if (It == FEntries.end()) {
      Holder->FreeNotification(this);
      It = FEntries.emplace(Holder, TEntry{}).first;
    }
    It->second = {Own, SQLOrderByClause(NewText)};
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) FEntries.erase(AComponent);
  }

 private:
  struct TEntry {
    String Own;
    String Written;
  };
  std::map<TComponent*, TEntry> FEntries;
};

TOwnOrderByClauses& OwnOrderByClauses() {
  static TOwnOrderByClauses Clauses;
  return Clauses;
}

}  // namespace

void WriteGridSQLOrderByClause(TComponent* Holder, const String& SQLText, const String& OrderBy,
                               const std::function<void(const String&)>& Write) {
  if (!Holder) {
    Write(WithSQLOrderByClause(SQLText, OrderBy));
    return;
  }
  OwnOrderByClauses().Write(Holder, SQLText, OrderBy, Write);
}

bool PutSQLFilterCondition(String& SQLText, const String& Marker, const String& Condition, TSQLConditionJoinVx Join,
                           const String& HolderClassName) {
  const bool NoCondition = Trim(Condition).empty();
  const std::size_t Line = FindMarkerLine(SQLText, Marker);
  if (Line == String::npos) {
    if (NoCondition) return false;
    DatabaseError(Format(SNoFilterMarkerLineVx, {HolderClassName, Marker}));
  }
  std::size_t MarkerPos = Line;
  while (MarkerPos < SQLText.size() && IsBlank(SQLText[MarkerPos])) ++MarkerPos;
  const String Put = String(Join == scjAndVx ? " and" : "") + " (" + (NoCondition ? String("1=1") : Condition) + ")";
  SQLText = SQLText.substr(0, MarkerPos) + Marker + Put + SQLText.substr(LineEnd(SQLText, Line));
  return true;
}

void AssignSQLFilterParams(TParams* P, const TSQLFilterParamsVx& Filter) {
  if (!P) return;
  for (Integer i = P->Count() - 1; i >= 0; --i) {
    TParam* Old = P->Items(i);
    if (!TSQLFilterParamsVx::IsFilterParamName(Old->Name())) continue;
    bool Named = false;
    for (const TSQLFilterParamsVx::TItem& Item : Filter.Items()) Named = Named || SameText(Item.Name, Old->Name());
    if (!Named) {
      P->RemoveParam(Old);
      delete Old;
    }
  }
  for (const TSQLFilterParamsVx::TItem& Item : Filter.Items()) {
    TParam* Param = P->FindParam(Item.Name);
    if (!Param) Param = P->CreateParam(Item.DataType, Item.Name, ptInput);
    Param->SetDataType(Item.DataType);
    Param->SetValue(Item.Value);
  }
}

namespace {

// ---------------------------------------------------------------------------
// Rewriting and reopening

String ReadSQLTextOf(TDataSet* DataSet, const String& PropName) {
  String Text;
  if (!DataSet || !IsDataSetHaveSQLLikeProp(DataSet, PropName, Text))
    throw Exception(Format(SNotSQLBasedDataSetVx, {String(DataSet ? DataSet->ClassName() : "TDataSet")}));
  return Text;
}

// The text goes back with the filter values into the data set's parameters;
// the other parameters keep their values by name, and those of an earlier
// filter that the text no longer names go.
void PutTextAndParams(TDataSet* DataSet, const String& PropName, const String& Text,
                      const TSQLFilterParamsVx& Filter) {
  TParams Kept;
  if (TParams* P = DataSet->GetParams())
    for (Integer i = 0; i < P->Count(); ++i)
      if (!TSQLFilterParamsVx::IsFilterParamName(P->Items(i)->Name()))
        Kept.CreateParam(ftUnknown, P->Items(i)->Name(), ptInput)->Assign(P->Items(i));
  SetDataSetSQLLikeProp(DataSet, PropName, Text);
  TParams* P = DataSet->GetParams();
  if (!P) return;
  for (Integer i = 0; i < Kept.Count(); ++i)
    if (TParam* Same = P->FindParam(Kept.Items(i)->Name())) Same->Assign(Kept.Items(i));
  AssignSQLFilterParams(P, Filter);
}

// Writes the new text with the data set's controls disabled: an unposted
// edit is posted first (when that fails nothing is rewritten), the data set
// closes, and it opens again when asked.
void WriteSQLText(TDataSet* DataSet, const String& PropName, const String& Text, const TSQLFilterParamsVx* Filter,
                  bool IsReopen) {
  if (DataSet->Active()) DataSet->CheckBrowseMode();
  TDataSetControlsDisabledScope Disabled(DataSet);
  if (DataSet->Active()) DataSet->Close();
  if (Filter)
    PutTextAndParams(DataSet, PropName, Text, *Filter);
  else
    SetDataSetSQLLikeProp(DataSet, PropName, Text);
  if (IsReopen) DataSet->Open();
}

// Puts Condition on the marker line of Text and writes the text with the
// filter values back; nothing is written when there is neither a marker
// line nor a condition.
void WriteFilteredSQLText(TDataSet* DataSet, const String& PropName, String Text, const String& Marker,
                          const String& Condition, const TSQLFilterParamsVx& Filter, bool IsReopen) {
  if (!PutSQLFilterCondition(Text, Marker, Condition, scjAloneVx, DataSet->ClassName())) return;
  if (!Filter.Empty() && !DataSet->GetParams())
    DatabaseError(Format(SNoServerFilterParamsVx, {String(DataSet->ClassName())}));
  WriteSQLText(DataSet, PropName, Text, &Filter, IsReopen);
}

}  // namespace

// ---------------------------------------------------------------------------
// The free routines

bool IsDataSetHaveSQLLikeProp(TDataSet* DataSet, const String& PropName, String& Text) {
  Text.clear();
  if (!DataSet) return false;
  PPropInfo Info = GetPropInfo(DataSet, PropName);
  if (!Info || !Info->PropType) return false;
  const TTypeKind Kind = Info->PropType->Kind;
  if (tkStrings.Contains(Kind)) {
    Text = GetStrProp(DataSet, Info);
    return true;
  }
  if (Kind != tkClass) return false;
  TStrings* Lines = dynamic_cast<TStrings*>(GetObjectProp(DataSet, Info));
  if (!Lines) return false;
  Text = Lines->Text();
  return true;
}

void SetDataSetSQLLikeProp(TDataSet* DataSet, const String& PropName, const String& Text) {
  if (!DataSet) return;
  PPropInfo Info = GetPropInfo(DataSet, PropName);
  if (!Info || !Info->PropType) return;
  const TTypeKind Kind = Info->PropType->Kind;
  if (tkStrings.Contains(Kind)) {
    SetStrProp(DataSet, Info, Text);
  } else if (Kind == tkClass) {
    if (TStrings* Lines = dynamic_cast<TStrings*>(GetObjectProp(DataSet, Info))) Lines->SetText(Text);
  }
}

bool IsSQLBasedDataSet(TDataSet* DataSet, TStrings*& SQL) {
  SQL = nullptr;
  if (!DataSet) return false;
  try {
    PPropInfo Info = GetPropInfo(DataSet, "SQL");
    if (!Info || !Info->PropType || Info->PropType->Kind != tkClass) return false;
    SQL = dynamic_cast<TStrings*>(GetObjectProp(DataSet, Info));
  } catch (const Exception&) {
    SQL = nullptr;
  }
  return SQL != nullptr;
}

String DateValueToDataBaseSQLString(const String& ServerType, const Variant& Value) {
  const String Type = UpperCase(ServerType);
  const TDateTime D = VarToDateTime(Value);
  if (Type == "ORACLE")
    return "TO_DATE('" + FormatDateTime("yyyy-mm-dd hh:nn:ss", D) + "','YYYY-MM-DD HH24:MI:SS')";
  if (Type == "MSACCESS") {
    TFormatSettings FS = FormatSettings();
    FS.DateSeparator = '/';
    FS.TimeSeparator = ':';
    return "#" + FormatDateTime(TimeOf(D) == 0 ? "mm/dd/yyyy" : "mm/dd/yyyy hh:nn:ss", D, FS) + "#";
  }
  if (Type == "MSSQL") {
    TFormatSettings FS = FormatSettings();
    FS.TimeSeparator = ':';
    return QuotedStr(FormatDateTime("yyyymmdd hh:nn:ss", D, FS));
  }
  return QuotedStr(VarToStr(Value));
}

void ApplyFilterSQLBasedDataSet(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                const TDateValueToSQLStringProcVx& DateValueToSQLString, bool IsReopen,
                                const String& SQLPropName) {
  const String Text = ReadSQLTextOf(DataSet, SQLPropName);
  TSQLFilterParamsVx Filter;
  const String Condition = GetExpressionAsFilterString(Grid, GetOneExpressionAsSQLWhereString, DateValueToSQLString,
                                                       true, true, ncsAsIsNullVx, false, &Filter);
  WriteFilteredSQLText(DataSet, SQLPropName, Text, SQLFilterMarker, Condition, Filter, IsReopen);
}

void ApplySortingForSQLBasedDataSet(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool UseFieldName, bool IsReopen,
                                    const String& SQLPropName) {
  const String Text = ReadSQLTextOf(DataSet, SQLPropName);
  String List = GridSortTermsText(GridSortTerms(Grid, {.LookupKeys = true, .FieldsOnly = true}),
                                  UseFieldName ? gsnSQLNamesVx : gsnFieldNumbersVx);
  if (!List.empty()) List = "ORDER BY " + List;
  WriteGridSQLOrderByClause(DataSet, Text, List, [&](const String& NewText) {
    WriteSQLText(DataSet, SQLPropName, NewText, nullptr, IsReopen);
  });
}

// ---------------------------------------------------------------------------
// The features classes

String TSQLDatasetFeaturesVx::GetSQLFilterMarker(IDBGridFeaturesHostVx*, TDataSet*) { return SQLFilterMarker; }

String TSQLDatasetFeaturesVx::GetServerTypeName(IDBGridFeaturesHostVx*, TDataSet*) { return String(); }

void TSQLDatasetFeaturesVx::ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen) {
  IDBGridFeaturesHostVx* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  if (!Grid) return;
  if (Grid->FiltersInDataSet())
    ApplyGridLocalFilter(Grid, DataSet, IsReopen);
  else
    ApplyGridServerFilter(Grid, DataSet, IsReopen);
}

String TSQLDatasetFeaturesVx::ServerValue(const Variant& Value, IDBGridFeaturesHostVx* Grid, TColumnVx* Column) {
  const TGridColumnConditionVx Condition = dbutils::ColumnCondition(Grid, Column);
  return FServerFilterParams->Add(Value, Condition.OneField ? Condition.Field->DataType() : ftUnknown);
}

String TSQLDatasetFeaturesVx::DateTimeValueToFilterStrValue(TSTFilterOperatorVx, const Variant& Value,
                                                            TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                            TDataSet* DataSet, bool IsLocalFilter) {
  if (IsLocalFilter) return QuotedStr(DateTimeToStr(VarToDateTime(Value)));
  if (FServerFilterParams) return ServerValue(Value, Grid, Column);
  return DateValueToDataBaseSQLString(GetServerTypeName(Grid, DataSet), Value);
}

String TSQLDatasetFeaturesVx::FloatValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value,
                                                         TColumnVx* Column, IDBGridFeaturesHostVx* Grid,
                                                         TDataSet* DataSet, bool IsLocalFilter) {
  if (!IsLocalFilter && FServerFilterParams) return ServerValue(Value, Grid, Column);
  return TDatasetFeaturesVx::FloatValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, IsLocalFilter);
}

String TSQLDatasetFeaturesVx::VarValueToFilterStrValue(TSTFilterOperatorVx, const Variant& Value, TColumnVx* Column,
                                                       IDBGridFeaturesHostVx* Grid, TDataSet*, bool IsLocalFilter) {
  if (!IsLocalFilter && FServerFilterParams) return ServerValue(Value, Grid, Column);
  return QuotedStr(VarToStr(Value));
}

String TSQLDatasetFeaturesVx::FilterFieldNameToStrValue(const String& FieldName, TColumnVx* Column,
                                                        IDBGridFeaturesHostVx* Grid, TDataSet* DataSet,
                                                        bool IsLocalFilter) {
  if (!IsLocalFilter) return SQLIdentifierVx(FieldName);
  return TDatasetFeaturesVx::FilterFieldNameToStrValue(FieldName, Column, Grid, DataSet, IsLocalFilter);
}

void TSQLDatasetFeaturesVx::ApplyGridServerFilter(IDBGridFeaturesHostVx* Grid, TDataSet* DataSet, bool IsReopen) {
  const String Text = ReadSQLTextOf(DataSet, FSQLPropName);
  const String Marker = GetSQLFilterMarker(Grid, DataSet);
  TSQLFilterParamsVx Filter;
  String Condition;
  {
    TScopedValue<TSQLFilterParamsVx*> Collecting(FServerFilterParams, &Filter);
    Condition = GetGridFilterAsFilterString(Grid, DataSet, false);
  }
  WriteFilteredSQLText(DataSet, FSQLPropName, Text, Marker, Condition, Filter, IsReopen);
}

void TSQLDatasetFeaturesVx::ApplySorting(TObject* Sender, TDataSet* DataSet, bool IsReopen) {
  IDBGridFeaturesHostVx* Grid = dynamic_cast<IDBGridFeaturesHostVx*>(Sender);
  if (!Grid) return;
  if (Grid->SortsInDataSet()) throw Exception(Format(SSQLFeaturesLocalSortVx, {DataSet ? DataSet->Name() : String()}));
  ApplySortingForSQLBasedDataSet(Grid, DataSet, FSortUsingFieldName, IsReopen, FSQLPropName);
}

}  // namespace vx
