/*
 * Holds what the database engines share: rewriting named parameters, running statements, looking
 * up engines by name, and converting values to and from text. A query text goes through
 * ScanSQLParams, whose result ExecuteScanned uses to order the values before it prepares, binds
 * and executes through the engine's own overrides. Engines register a factory under a name and are
 * built at the first lookup. The registry and the trace hook are process-wide, each behind its own
 * mutex. Texts bound for the trace hook or an engine error pass through MaskPasswords first.
 */
#include "platform/access/AccessEngine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/db/FMTBcd.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(EEngineError)

EEngineError::EEngineError(const String& Msg, const String& ErrorCode)
    : EDatabaseError(MaskPasswords(Msg)), FErrorCode(ErrorCode) {}

namespace {

bool IsKeyChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; }

}  // namespace

bool IsPasswordKey(const String& Key) {
  const String K = UpperCase(Key);
  return K == "PASSWORD" || K == "PWD" || K == "PASSWD";
}

// Copies the text word by word and replaces the value after a password key, so
// "UID=x;Password=abc;Port=1" becomes "UID=x;Password=***;Port=1". Whole words are compared, so
// "MyPwd=abc" is left as it is.
String MaskPasswords(const String& Text) {
  String R;
  std::size_t i = 0;
  while (i < Text.size()) {
    if (!IsKeyChar(Text[i]) || (i > 0 && IsKeyChar(Text[i - 1]))) {
      R += Text[i++];
      continue;
    }
    std::size_t j = i;
    while (j < Text.size() && IsKeyChar(Text[j])) ++j;
    const String Key = Text.substr(i, j - i);
    R += Key;
    i = j;
    if (!IsPasswordKey(Key)) continue;
    std::size_t k = i;
    while (k < Text.size() && Text[k] == ' ') ++k;
    // A password word without "=" or ":" is ordinary text. i still points just behind the word, so
    // the blanks skipped here are copied by the main loop.
    if (k >= Text.size() || (Text[k] != '=' && Text[k] != ':')) continue;
    ++k;
    while (k < Text.size() && Text[k] == ' ') ++k;
    R += Text.substr(i, k - i);
    // The value ends at ";" or a blank, or spans a quoted or braced run.
    std::size_t e = k;
    // A quoted or braced value may itself hold ";" or a blank, and stopping there would leave its
    // tail readable: "PWD={a;b};UID=x" becomes "PWD=***;UID=x". If the closing mark is missing,
    // everything up to the end is masked.
    if (e < Text.size() && (Text[e] == '\'' || Text[e] == '"' || Text[e] == '{')) {
      const char Close = Text[e] == '{' ? '}' : Text[e];
      ++e;
      while (e < Text.size() && Text[e] != Close) ++e;
      if (e < Text.size()) ++e;
    } else {
      while (e < Text.size() && Text[e] != ';' && Text[e] != ' ' && Text[e] != '\n') ++e;
    }
    if (e > k) R += "***";
    i = e;
  }
  return R;
}

// ---------------------------------------------------------------- markers

namespace {

// Bytes from 0x80 up count as name characters, so accented names in UTF-8 stay whole.
bool IsNameChar(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '$' || C == '#' ||
         static_cast<unsigned char>(C) >= 0x80;
}

// The closing position of a $tag$ body opened at i, or npos when the text
// at i is no dollar quote.
std::size_t DollarQuoteEnd(const String& S, std::size_t i) {
  std::size_t j = i + 1;
  while (j < S.size() && (std::isalnum(static_cast<unsigned char>(S[j])) || S[j] == '_')) ++j;
  if (j >= S.size() || S[j] != '$') return String::npos;
  // "$1" is a PostgreSQL marker, not a tag.
  if (j > i + 1 && std::isdigit(static_cast<unsigned char>(S[i + 1]))) return String::npos;
  // The tag includes both dollar signs, and "$$" is the empty tag. In "$a$x$a$" the tag is "$a$",
  // the search from 3 finds it at 4, and the result is 7, just past the body. An unclosed body
  // runs to the end of the text.
  const String Tag = S.substr(i, j - i + 1);
  const std::size_t End = S.find(Tag, j + 1);
  return End == String::npos ? S.size() : End + Tag.size();
}

}  // namespace

// Replaces each :Name by the engine's marker. Names gets each distinct name once, ignoring case,
// in order of appearance; Positions gets one index per marker. ":x, :y, :X" gives Names x, y and
// Positions 0, 1, 0, with the text "?1, ?2, ?1" in the numbered style and "?, ?, ?" in the
// positional one. Quoted text and comments are copied unchanged, so a colon inside them is no
// marker.
TSQLParamScan ScanSQLParams(const String& SQL, TEngineParamStyle Style) {
  TSQLParamScan R;
  const std::size_t N = SQL.size();
  std::size_t i = 0;
  auto CopyUntil = [&](std::size_t End) {
    R.Text.append(SQL, i, End - i);
    i = End;
  };
  while (i < N) {
    const char C = SQL[i];
    if (C == '\'' || C == '"' || C == '`') {
      std::size_t j = i + 1;
      while (j < N) {
        if (SQL[j] == C) {
          // A doubled quote stands for one quote inside the literal, so the scan goes on: 'it''s
          // :x' is a single literal without a marker.
          if (j + 1 < N && SQL[j + 1] == C) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      CopyUntil(std::min(N, j + 1));
    } else if (C == '-' && i + 1 < N && SQL[i + 1] == '-') {
      const std::size_t j = SQL.find('\n', i);
      CopyUntil(j == String::npos ? N : j);
    } else if (C == '/' && i + 1 < N && SQL[i + 1] == '*') {
      const std::size_t j = SQL.find("*/", i + 2);
      CopyUntil(j == String::npos ? N : j + 2);
    } else if (C == '$' && (i == 0 || !IsNameChar(SQL[i - 1]))) {
      const std::size_t End = DollarQuoteEnd(SQL, i);
      // When no dollar quote starts here, just the "$" is copied and the scan resumes behind it,
      // so a marker later in the text is still found.
      CopyUntil(End == String::npos ? i + 1 : End);
    } else if (C == ':' && i + 1 < N && SQL[i + 1] == ':') {
      // Takes both colons of a cast at once. Otherwise the second one in "a::int" would look like
      // the start of a parameter named int.
      CopyUntil(i + 2);
    } else if (C == ':' && i + 1 < N && (SQL[i + 1] == '"' || IsNameChar(SQL[i + 1])) &&
               (i == 0 || !IsNameChar(SQL[i - 1]))) {
      String Name;
      std::size_t j = i + 1;
      if (SQL[j] == '"') {
        const std::size_t Close = SQL.find('"', j + 1);
        if (Close == String::npos) {
          CopyUntil(N);
          continue;
        }
        Name = SQL.substr(j + 1, Close - j - 1);
        j = Close + 1;
      } else {
        while (j < N && (IsNameChar(SQL[j]) || SQL[j] == '.')) ++j;
        // A name does not end in a dot ("WHERE x = :a." ends a sentence).
        while (j > i + 1 && SQL[j - 1] == '.') --j;
        Name = SQL.substr(i + 1, j - i - 1);
      }
      Integer Index = -1;
      for (std::size_t k = 0; k < R.Names.size(); ++k)
        if (SameText(R.Names[k], Name)) Index = static_cast<Integer>(k);
      if (Index < 0) {
        Index = static_cast<Integer>(R.Names.size());
        R.Names.push_back(Name);
      }
      R.Positions.push_back(Index);
      switch (Style) {
        case epsNumberedQuestion: R.Text += "?" + std::to_string(Index + 1); break;
        case epsNumberedDollar: R.Text += "$" + std::to_string(Index + 1); break;
        case epsPositional: R.Text += "?"; break;
      }
      i = j;
    } else {
      R.Text += C;
      ++i;
    }
  }
  return R;
}

// ---------------------------------------------------------------- connection

void TEngineConnection::Savepoint(const String& Name) { ExecuteDirect("SAVEPOINT " + QuoteIdentifier(Name)); }
void TEngineConnection::ReleaseSavepoint(const String& Name) {
  ExecuteDirect("RELEASE SAVEPOINT " + QuoteIdentifier(Name));
}
void TEngineConnection::RollbackToSavepoint(const String& Name) {
  ExecuteDirect("ROLLBACK TO SAVEPOINT " + QuoteIdentifier(Name));
}

// TableNames(true) is expected to list user and system tables together, so a name missing from the
// user list is marked as a system table.
std::vector<TEngineSchemaTable> TEngineConnection::SchemaTables() {
  const std::vector<String> User = TableNames(false);
  std::vector<TEngineSchemaTable> R;
  for (const String& T : TableNames(true)) {
    const bool System = std::find(User.begin(), User.end(), T) == User.end();
    R.push_back({String(), String(), T, System ? "SYSTEM TABLE" : "TABLE"});
  }
  return R;
}

std::vector<TEngineSchemaColumn> TEngineConnection::SchemaColumns() {
  std::vector<TEngineSchemaColumn> R;
  for (const String& T : TableNames(false)) {
    Integer Pos = 0;
    for (const TEngineTableColumn& Col : TableColumns(T)) {
      TEngineSchemaColumn C;
      C.Table = T;
      C.Name = Col.Column.Name;
      C.TypeName = Col.TypeName;
      C.Default = Null();
      C.Position = ++Pos;
      C.Nullable = !(Col.Column.Required || Col.Column.InPrimaryKey);
      R.push_back(std::move(C));
    }
  }
  return R;
}

String TEngineConnection::QuoteIdentifier(const String& Name) const {
  String R = "\"";
  for (char C : Name) {
    // An embedded quote is doubled, so a"b becomes "a""b" and cannot end the identifier early.
    if (C == '"') R += '"';
    R += C;
  }
  return R + "\"";
}

String TEngineConnection::NullSafeEqual(const String& Left, const String& Right) const {
  return Left + " IS NOT DISTINCT FROM " + Right;
}

String TEngineConnection::ProcedureCallSQL(const String&, const std::vector<String>&) const {
  DatabaseError("This database has no stored procedures");
}

void TEngineConnection::ExecuteDirect(const String& EngineSQL) {
  auto S = Prepare(EngineSQL);
  S->Execute();
}

std::unique_ptr<TEngineStatement> TEngineConnection::ExecuteScanned(const TSQLParamScan& Scan,
                                                                    const std::vector<TEngineParam>& ByName,
                                                                    bool& HasRows) {
  std::vector<TEngineParam> Bound;
  // ByName holds one value per entry of Scan.Names, in that order. Numbered markers can share a
  // value, but a positional one needs its own: Positions 0, 1, 0 expand the values x, y to x, y,
  // x. A missing value makes at() throw.
  if (ParamStyle() == epsPositional)
    for (Integer P : Scan.Positions) Bound.push_back(ByName.at(static_cast<std::size_t>(P)));
  else
    Bound = ByName;
  // On servers such as PostgreSQL one failed statement blocks the rest of the transaction. A
  // savepoint around the statement limits the damage to it, and outside a transaction there is
  // nothing to protect.
  const bool Guard = InTransaction() && NeedsStatementSavepoints();
  static const String GuardName = "vx_statement";
  if (Guard) Savepoint(GuardName);
  try {
    auto S = Prepare(Scan.Text);
    // Bind is also called when the statement has parameters but no values were given, so that it
    // can report the shortage; SQLite, for one, would run with unbound parameters as null.
    if (!Bound.empty() || S->ParamCount() > 0) S->Bind(Bound);
    HasRows = S->Execute();
    if (Guard) ReleaseSavepoint(GuardName);
    return S;
  } catch (...) {
    if (Guard) {
      try {
        // Rolling back to a savepoint undoes the work but leaves the savepoint defined, so it is
        // released as well. The rethrow below then passes on the original exception.
        RollbackToSavepoint(GuardName);
        ReleaseSavepoint(GuardName);
      } catch (...) {
        // The statement's own error is the one to report.
      }
    }
    throw;
  }
}

std::vector<std::vector<Variant>> FetchAllRows(TEngineStatement& S, const std::vector<String>& Values) {
  std::vector<TEngineParam> P;
  // Each value is bound as a string, whatever the type of the column it is compared with.
  for (const String& V : Values) P.push_back(TEngineParam{Variant(V), ftString});
  S.Bind(P);
  std::vector<std::vector<Variant>> Rows;
  if (!S.Execute()) return Rows;
  std::vector<Variant> Row;
  while (S.Fetch(Row)) Rows.push_back(Row);
  return Rows;
}

std::vector<String> FirstColumnTexts(const std::vector<std::vector<Variant>>& Rows) {
  std::vector<String> R;
  R.reserve(Rows.size());
  for (const auto& Row : Rows) R.push_back(Row[0].AsString());
  return R;
}

// ---------------------------------------------------------------- params

void TEngineParams::SetValue(const String& Name, const String& Value) {
  for (auto& [N, V] : FItems)
    if (SameText(N, Name)) {
      // Overwriting in place keeps one entry per name, so the first match that Value returns is
      // also the current one.
      V = Value;
      return;
    }
  FItems.emplace_back(Name, Value);
}

String TEngineParams::Value(const String& Name) const {
  for (const auto& [N, V] : FItems)
    if (SameText(N, Name)) return V;
  return String();
}

// Tells a parameter set to an empty text from one never set, which Value cannot.
bool TEngineParams::Has(const String& Name) const {
  return std::any_of(FItems.begin(), FItems.end(), [&](const auto& P) { return SameText(P.first, Name); });
}

// ---------------------------------------------------------------- registry

namespace {

struct TEngineEntry {
  TAccessEngineFactory Factory;
  std::unique_ptr<TAccessEngine> Engine;
};

std::mutex& RegistryMutex() {
  static std::mutex M;
  return M;
}

// Registrars are static objects in other source files and may run before this one's statics are
// set up. A function-local static is created at first use, whatever that order is.
std::map<String, TEngineEntry>& Registry() {
  static std::map<String, TEngineEntry> R;
  return R;
}

std::mutex& TraceMutex() {
  static std::mutex M;
  return M;
}

TAccessTraceHook& TraceHook() {
  static TAccessTraceHook H;
  return H;
}

}  // namespace

TAccessEngineRegistrar::TAccessEngineRegistrar(const String& Name, TAccessEngineFactory Factory) {
  std::lock_guard<std::mutex> L(RegistryMutex());
  // A second registration under the same name replaces the entry and destroys an engine already
  // built, so pointers handed out earlier must not be used after it.
  Registry()[UpperCase(Name)] = TEngineEntry{std::move(Factory), nullptr};
}

// Returns null for an unknown name. The registry keeps ownership of the engine, and later calls
// return the same one. The factory runs while the mutex is held, so it must not call back into the
// registry: std::mutex is not recursive and the call would deadlock.
TAccessEngine* FindAccessEngine(const String& Name) {
  std::lock_guard<std::mutex> L(RegistryMutex());
  auto It = Registry().find(UpperCase(Name));
  if (It == Registry().end()) return nullptr;
  if (!It->second.Engine) It->second.Engine = It->second.Factory();
  return It->second.Engine.get();
}

std::vector<String> AccessEngineNames() {
  std::lock_guard<std::mutex> L(RegistryMutex());
  std::vector<String> R;
  for (const auto& E : Registry()) R.push_back(E.first);
  return R;
}

TAccessEngine* AccessEngine(const String& Name) {
  TAccessEngine* E = FindAccessEngine(Name);
  if (!E) DatabaseError("Database engine not available: " + Name);
  return E;
}

void SetAccessTraceHook(TAccessTraceHook Hook) {
  std::lock_guard<std::mutex> L(TraceMutex());
  TraceHook() = std::move(Hook);
}

void AccessTrace(const String& SQL) {
  // The hook is copied under the lock and called outside it, so a hook may itself run SQL or
  // replace the hook without deadlock. A call already under way can therefore still reach the old
  // hook.
  TAccessTraceHook H;
  {
    std::lock_guard<std::mutex> L(TraceMutex());
    H = TraceHook();
  }
  if (H) H(MaskPasswords(SQL));
}

// ---------------------------------------------------------------- values

namespace {

String Pad(unsigned V, int Width) {
  String S = std::to_string(V);
  while (static_cast<int>(S.size()) < Width) S.insert(S.begin(), '0');
  return S;
}

void Bad(const String& Text) { throw EConvertError("Invalid date or time value: '" + Text + "'"); }

// Reads Count digits at i.
unsigned Digits(const String& S, std::size_t& i, int Count) {
  unsigned V = 0;
  for (int k = 0; k < Count; ++k, ++i) {
    if (i >= S.size() || !std::isdigit(static_cast<unsigned char>(S[i]))) Bad(S);
    V = V * 10 + static_cast<unsigned>(S[i] - '0');
  }
  return V;
}

// from_chars ignores the locale, so the decimal sign is a point. The whole text must be used up:
// "1.5x" fails rather than giving 1.5.
bool ParseDouble(const String& S, double& V) {
  const String T = Trim(S);
  auto Res = std::from_chars(T.data(), T.data() + T.size(), V);
  return Res.ec == std::errc() && Res.ptr == T.data() + T.size();
}

// A decimal text as Currency, exactly (four places, the rest rounded half away).
Currency TextToCurrency(const String& S) {
  const String T = Trim(S);
  std::size_t i = 0;
  bool Neg = false;
  if (i < T.size() && (T[i] == '-' || T[i] == '+')) Neg = T[i++] == '-';
  // Raw counts ten-thousandths. For "-12.34567" the digits up to the fourth decimal give 123456,
  // the fifth is 7 and sets Round, and the result is -123457, or -12.3457. Frac stays -1 until a
  // point is seen.
  __int128 Raw = 0;
  int Frac = -1;
  bool Any = false;
  int Round = 0;
  for (; i < T.size(); ++i) {
    const char C = T[i];
    if (C == '.' && Frac < 0) {
      Frac = 0;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(C))) break;
    Any = true;
    if (Frac >= 4) {
      if (Frac == 4) Round = C >= '5' ? 1 : 0;
      ++Frac;
      continue;
    }
    Raw = Raw * 10 + (C - '0');
    if (Frac >= 0) ++Frac;
  }
  // An exponent form such as "1.5e3" is read through a double instead of digit by digit.
  if (i < T.size() && (T[i] == 'e' || T[i] == 'E')) {
    double D;
    if (!ParseDouble(T, D)) throw EConvertError("'" + S + "' is not a valid BCD value");
    return Currency::FromDouble(D);
  }
  // Any refuses a text without digits, such as "-" or "."; the second test refuses whatever the
  // loop stopped at.
  if (!Any || i != T.size()) throw EConvertError("'" + S + "' is not a valid BCD value");
  for (int k = std::max(Frac, 0); k < 4; ++k) Raw *= 10;
  // Raw is still the magnitude here, so adding before the sign is applied rounds negative values
  // away from zero as well.
  Raw += Round;
  if (Raw > INT64_MAX) throw EConvertError("'" + S + "' is out of the BCD range");
  return Currency::FromRaw(static_cast<Int64>(Neg ? -Raw : Raw));
}

}  // namespace

String DateToISO(TDateTime Value) {
  Word Y, M, D;
  DecodeDate(Value, Y, M, D);
  return Pad(Y, 4) + "-" + Pad(M, 2) + "-" + Pad(D, 2);
}

String TimeToISO(TDateTime Value) {
  Word H, M, S, MS;
  DecodeTime(Value, H, M, S, MS);
  String R = Pad(H, 2) + ":" + Pad(M, 2) + ":" + Pad(S, 2);
  // Milliseconds appear when they are not zero, so whole seconds stay as "12:30:05".
  if (MS) R += "." + Pad(MS, 3);
  return R;
}

String DateTimeToISO(TDateTime Value) { return DateToISO(Value) + " " + TimeToISO(Value); }

TDateTime ISOToDateTime(const String& Text) {
  const String S = Trim(Text);
  std::size_t i = 0;
  TDateTime Date = 0, Time = 0;
  bool HasDate = false;
  // Ten characters with "-" at index 4 mark a leading YYYY-MM-DD. Otherwise the text is read as a
  // time alone, and the date part stays 0.
  if (S.size() >= 10 && S[4] == '-') {
    const unsigned Y = Digits(S, i, 4);
    if (S[i++] != '-') Bad(S);
    const unsigned M = Digits(S, i, 2);
    if (i >= S.size() || S[i++] != '-') Bad(S);
    const unsigned D = Digits(S, i, 2);
    if (!TryEncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(D), Date)) Bad(S);
    HasDate = true;
    if (i < S.size() && (S[i] == ' ' || S[i] == 'T')) ++i;
  }
  if (i < S.size()) {
    const unsigned H = Digits(S, i, 2);
    if (i >= S.size() || S[i++] != ':') Bad(S);
    const unsigned Mi = Digits(S, i, 2);
    unsigned Se = 0, MS = 0;
    if (i < S.size() && S[i] == ':') {
      ++i;
      Se = Digits(S, i, 2);
    }
    if (i < S.size() && S[i] == '.') {
      ++i;
      // Each digit weighs a tenth of the one before: ".25" gives 200 + 50 = 250 ms. From the
      // fourth digit on the weight is 0, so finer fractions are cut off, not rounded.
      unsigned Scale = 100;
      while (i < S.size() && std::isdigit(static_cast<unsigned char>(S[i]))) {
        MS += static_cast<unsigned>(S[i] - '0') * Scale;
        Scale /= 10;
        ++i;
      }
    }
    // A zone offset ("+02", "Z") is the server's display; the value is kept as written.
    if (i < S.size() && S[i] != '+' && S[i] != '-' && S[i] != 'Z') Bad(S);
    if (!TryEncodeTime(static_cast<Word>(H), static_cast<Word>(Mi), static_cast<Word>(Se), static_cast<Word>(MS),
                       Time))
      Bad(S);
  } else if (!HasDate) {
    Bad(S);
  }
  // In a negative TDateTime the fraction still counts forward within the day, so the time is
  // subtracted: day -1 at 06:00 is -1.25, whereas adding would give -0.75, a moment on day 0.
  return Date < 0 ? Date - Time : Date + Time;
}

Variant EngineTextToValue(const String& Text, TFieldType DataType, Integer Precision, Integer Scale) {
  switch (DataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: {
      Int64 V = 0;
      const String T = Trim(Text);
      auto Res = std::from_chars(T.data(), T.data() + T.size(), V);
      if (Res.ec != std::errc() || Res.ptr != T.data() + T.size()) {
        // Integers may arrive in decimal or exponent form: "12.0" gives 12, and "2.5" is rounded
        // away from zero to 3.
        double D;
        if (!ParseDouble(T, D)) throw EConvertError("'" + Text + "' is not a valid integer value");
        V = static_cast<Int64>(std::llround(D));
      }
      if (DataType == ftLargeint) return Variant(static_cast<long long>(V));
      return Variant(static_cast<int>(V));
    }
    case ftFloat:
    case ftSingle:
    case ftExtended: {
      double D;
      if (!ParseDouble(Text, D)) throw EConvertError("'" + Text + "' is not a valid floating point value");
      return Variant(D);
    }
    case ftCurrency:
    case ftBCD: return Variant(TextToCurrency(Text));
    case ftFMTBcd:
      return VarFMTBcdCreate(Trim(Text), static_cast<Word>(Precision > 0 ? Precision : 32),
                             static_cast<Word>(std::max<Integer>(Scale, 0)));
    case ftBoolean: {
      const String U = UpperCase(Trim(Text));
      if (U == "1" || U == "T" || U == "TRUE" || U == "Y" || U == "YES" || U == "ON") return Variant(true);
      if (U == "0" || U == "F" || U == "FALSE" || U == "N" || U == "NO" || U == "OFF") return Variant(false);
      throw EConvertError("'" + Text + "' is not a valid boolean value");
    }
    case ftDate:
    case ftTime:
    case ftDateTime: return VarFromDateTime(ISOToDateTime(Text));
    case ftTimeStamp: return VarSQLTimeStampCreate(ISOToDateTime(Text));
    default: return Variant(Text);
  }
}

String EngineValueToText(const Variant& Value, TFieldType DataType, const String& TrueText,
                         const String& FalseText) {
  if (VarIsSQLTimeStamp(Value)) return DateTimeToISO(SQLTimeStampToDateTime(VarToSQLTimeStamp(Value)));
  // The invariant format keeps the decimal point whatever the user's locale is, as SQL needs it.
  if (VarIsFMTBcd(Value)) return BcdToStr(VarToBcd(Value), TFormatSettings::Invariant());
  switch (Value.VType()) {
    case varBoolean: return Value.AsBoolean() ? TrueText : FalseText;
    case varDate:
      if (DataType == ftDate) return DateToISO(Value.AsDateTime());
      if (DataType == ftTime) return TimeToISO(Value.AsDateTime());
      return DateTimeToISO(Value.AsDateTime());
    case varCurrency: {
      const Int64 Raw = Value.AsCurrency().Raw();
      // Negating the lowest Int64 directly would overflow, so 1 is added before the negation and
      // again afterwards in unsigned arithmetic.
      const UInt64 A = Raw < 0 ? static_cast<UInt64>(-(Raw + 1)) + 1 : static_cast<UInt64>(Raw);
      // The sign is written separately because -0.5 has the whole part 0, which would lose it. Raw
      // -5000 gives "-0", then the remainder 5000 is trimmed to "5", making "-0.5". The remainder
      // is not zero there, so the trimming loop stops at a digit.
      String R = (Raw < 0 ? "-" : "") + std::to_string(A / 10000);
      if (A % 10000) {
        String F = Pad(static_cast<unsigned>(A % 10000), 4);
        while (F.back() == '0') F.pop_back();
        R += "." + F;
      }
      return R;
    }
    case varSingle:
    case varDouble: {
      char Buf[64];
      auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value.AsDouble());
      return String(Buf, Res.ptr);
    }
    default: break;
  }
  // A boolean given as text is brought to the engine's own wording, so "yes" becomes TrueText; an
  // unknown word raises an error.
  if (DataType == ftBoolean && VarIsStr(Value)) return EngineTextToValue(Value.AsString(), ftBoolean, 0, 0).AsBoolean() ? TrueText : FalseText;
  if ((DataType == ftDate || DataType == ftTime || DataType == ftDateTime || DataType == ftTimeStamp) &&
      VarIsStr(Value))
    return Value.AsString();
  return Value.AsString();
}

String VarArrayBytes(const Variant& Value) {
  String R;
  // Uses the array's own bounds, which need not start at 0; an empty array gives an empty string.
  const Integer Lo = VarArrayLowBound(Value, 1), Hi = VarArrayHighBound(Value, 1);
  for (Integer i = Lo; i <= Hi; ++i) R += static_cast<char>(Value.GetElement({i}).AsInteger());
  return R;
}

// Splits a declaration such as "NUMERIC(10,2)" into the name and the numbers 10 and 2, then picks
// the field type by name. For decimals Size holds the scale; for character types it holds the
// length.
void DeclaredTypeToColumn(const String& TypeName, TEngineColumn& Column) {
  String U = UpperCase(Trim(TypeName));
  std::vector<Integer> Args;
  const std::size_t Open = U.find('(');
  if (Open != String::npos) {
    std::size_t i = Open + 1;
    while (i < U.size() && U[i] != ')') {
      while (i < U.size() && (U[i] == ' ' || U[i] == ',')) ++i;
      Integer V = 0;
      bool Any = false;
      while (i < U.size() && std::isdigit(static_cast<unsigned char>(U[i]))) {
        V = V * 10 + (U[i++] - '0');
        Any = true;
      }
      if (Any) Args.push_back(V);
      else if (i < U.size() && U[i] != ')') ++i;
    }
    // Everything from the parenthesis on is dropped, so "TIMESTAMP(3) WITH TIME ZONE" is matched
    // as plain "TIMESTAMP".
    U = Trim(U.substr(0, Open));
  }
  auto Is = [&](std::initializer_list<const char*> Names) {
    for (const char* N : Names)
      if (U == N) return true;
    return false;
  };
  Column.Size = 0;
  Column.Precision = 0;
  if (Is({"SMALLINT", "INT2", "TINYINT"})) {
    Column.DataType = ftSmallint;
  } else if (Is({"BIGINT", "INT8"})) {
    Column.DataType = ftLargeint;
  } else if (Is({"INTEGER", "INT", "INT4", "MEDIUMINT", "SERIAL"})) {
    Column.DataType = ftInteger;
  } else if (Is({"NUMERIC", "DECIMAL"})) {
    if (Args.empty()) {
      Column.DataType = ftFMTBcd;
      Column.Precision = 32;
      Column.Size = 8;
    } else {
      const Integer P = Args[0], S = Args.size() > 1 ? Args[1] : 0;
      // ftBCD values travel as Currency, which has four decimals, so a larger scale needs
      // ftFMTBcd: NUMERIC(10,2) becomes ftBCD and NUMERIC(10,6) ftFMTBcd.
      Column.DataType = P <= 18 && S <= 4 ? ftBCD : ftFMTBcd;
      Column.Precision = P;
      Column.Size = S;
    }
  } else if (Is({"REAL", "FLOAT4"})) {
    // SQLite's REAL is eight bytes; PostgreSQL's real arrives as float4.
    Column.DataType = U == "FLOAT4" ? ftSingle : ftFloat;
  } else if (Is({"DOUBLE", "DOUBLE PRECISION", "FLOAT", "FLOAT8"})) {
    Column.DataType = ftFloat;
  } else if (Is({"BOOLEAN", "BOOL", "BIT"})) {
    Column.DataType = ftBoolean;
  } else if (Is({"VARCHAR", "CHARACTER VARYING", "NVARCHAR", "VARYING CHARACTER", "NATIONAL VARCHAR"})) {
    // Without a declared length there is no size to give a string field, so the column is treated
    // as a memo.
    Column.DataType = Args.empty() ? ftMemo : ftString;
    Column.Size = Args.empty() ? 0 : Args[0];
  } else if (Is({"CHAR", "CHARACTER", "NCHAR", "BPCHAR", "NATIONAL CHARACTER"})) {
    Column.DataType = ftFixedChar;
    Column.Size = Args.empty() ? 1 : Args[0];
  } else if (Is({"TEXT", "CLOB", "LONGVARCHAR", "BLOB SUB_TYPE TEXT", "BLOB SUB_TYPE 1"})) {
    Column.DataType = ftMemo;
  } else if (Is({"BLOB", "BYTEA", "LONGVARBINARY", "BINARY", "VARBINARY"})) {
    Column.DataType = ftBlob;
  } else if (Is({"DATE"})) {
    Column.DataType = ftDate;
  } else if (Is({"TIME", "TIME WITHOUT TIME ZONE", "TIME WITH TIME ZONE"})) {
    Column.DataType = ftTime;
  } else if (Is({"TIMESTAMP", "DATETIME", "TIMESTAMP WITHOUT TIME ZONE", "TIMESTAMP WITH TIME ZONE",
                 "TIMESTAMPTZ"})) {
    Column.DataType = ftDateTime;
  } else {
    // Callers settle this case themselves: the SQLite engine takes the column as text when listing
    // a table, and for a query it goes by the first row's value.
    Column.DataType = ftUnknown;
  }
}

}  // namespace vx
