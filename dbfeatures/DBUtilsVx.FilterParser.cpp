// The column filter expression and its parser.

#include "dbfeatures/DBUtilsVx.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

#include "dbfeatures/DBUtilsVxFilterText.h"
#include "dbfeatures/DBUtilsVxInternal.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx {

// ---------------------------------------------------------------------------
// Expression

const char* const SSTFilterTextTooLongVx = "Filter text is too long";

void ClearSTFilterExpression(TSTFilterExpressionVx& Expression) {
  Expression.Operator1 = foNon;
  Expression.Relation = foNon;
  Expression.Operator2 = foNon;
  Expression.Operand1 = Null();
  Expression.Operand2 = Null();
}

char CharAtPos(const String& Text, Integer Pos) {
  if (Pos < 1 || Pos > Integer(Text.size())) return '\0';
  return Text[std::size_t(Pos - 1)];
}

namespace {

// Token kinds of the filter lexer.
enum TOperator {
  opNon,
  opEqual,
  opNotEqual,
  opGreaterThan,
  opLessThan,
  opGreaterOrEqual,
  opLessOrEqual,
  opLike,
  opIn,
  opAND,
  opOR,
  opValue,
  opNot,
  opComma,
  opOpenBracket,
  opCloseBracket,
  opQuote,
  opNullConst
};

constexpr TSTFilterOperatorVx OperatorAdvFilterOperatorMap[] = {
    foNon, foEqual, foNotEqual, foGreaterThan, foLessThan, foGreaterOrEqual, foLessOrEqual, foLike, foIn,
    foAND, foOR,    foValue,    foNon,         foNon,      foNon,            foNon,         foNon,  foNull};

constexpr TSTFilterOperatorVx OperatorForDefaultOperators[] = {
    foNon,  foEqual, foNotEqual, foGreaterThan, foLessThan, foGreaterOrEqual, foLessOrEqual, foLike, foNotLike,
    foIn,   foNotIn, foLike,     foNotLike,     foLike,     foNotLike,        foLike,        foNotLike};

bool AddsTrailingWildcard(TSTFilterDefaultOperatorVx Op) {
  return Op == fdoBeginsWith || Op == fdoDoesntBeginWith || Op == fdoContains || Op == fdoDoesntContain;
}
bool AddsLeadingWildcard(TSTFilterDefaultOperatorVx Op) {
  return Op == fdoEndsWith || Op == fdoDoesntEndWith || Op == fdoContains || Op == fdoDoesntContain;
}

bool IsInOperator(TSTFilterOperatorVx Op) { return Op == foIn || Op == foNotIn; }

bool IsEmptyStringValue(const Variant& V) { return VarIsStr(V) && VarToStr(V).empty(); }

// The lexer and parser over one trimmed filter text; positions are 1-based
// bytes (every character of the syntax is ASCII).
//
// Whether a blank ends a value depends on the lexeme after it, and reading
// that lexeme may read values again (a quoted string, the operand of a NOT,
// a list), so a value looked at blank by blank would re-read the rest of
// the text over and over. Every answer of that look-ahead depends on the
// text after its position only: the parser works them all out once, from
// the end of the text to its start, and each read looks them up.
class TFilterTextParser {
 public:
  explicit TFilterTextParser(const String& AText);

  bool Parse(TSTFilterExpressionVx& Expression, TSTFilterDefaultOperatorVx DefaultOperator);

 private:
  // Negative entries of the tables below: the read from there fails so.
  enum TReadError : ShortInt { reQuoteIsAbsent = -1, reLeftBracketExpected = -2, reErrorInExpression = -3 };

  struct TToken {
    TOperator Kind = opNon;
    Integer Width = 0;  // the sign or keyword; 0 for anything else
  };

  // The look-ahead of one list mode (a comma ends a value only in a list).
  struct TValueScan {
    // Where a value without quotes read from i stops; Len + 1 when it
    // runs to the end.
    std::vector<Integer> ValueEnd;
    // Whether the values read from i (ReadValues) fail.
    std::vector<ShortInt> ValuesError;
    // The operator GetLexeme gives at i, with operand reading off and on;
    // a value of either kind (Null or not) is foValue.
    std::vector<ShortInt> LexemeOperator;
    std::vector<ShortInt> OperandOperator;
  };

  const String& Text;
  Integer Len;
  bool PreferCommaForList = false;
  std::vector<std::pair<String, TOperator>> Keywords;
  // Lexemes begin only where a word may begin (after a blank, a sign or a
  // quote, or on one); the token tables hold them there.
  std::vector<bool> WordBoundary;
  std::vector<Integer> NonBlank;  // the first position from i holding no blank; Len + 1 if none
  std::vector<Integer> QuoteEnd;  // past the closing quote of a string opening at i
  std::vector<Byte> TokenKinds;     // the TOperator of the sign or keyword at i
  std::vector<Integer> AfterToken;  // SkipBlanks past the token at i
  std::vector<Byte> NotRun;         // NOTs in a row from i, counted up to one past the limit
  mutable std::unique_ptr<TValueScan> Scans[2];

  [[noreturn]] void Fail(const String& Prefix) const { throw Exception(Prefix + Text); }
  [[noreturn]] void Fail(TReadError Error) const;
  Integer Checked(Integer Entry) const {
    if (Entry < 0) Fail(TReadError(Entry));
    return Entry;
  }
  // CharAtPos, inline: the scans read every character several times.
  char At(Integer Pos) const { return Pos >= 1 && Pos <= Len ? Text[std::size_t(Pos - 1)] : '\0'; }
  static bool IsWordStop(char C);

  Integer SkipBlanks(Integer Pos) const;
  String ReadWord(Integer Pos) const;
  TOperator GetOperatorByWord(const String& Word) const;
  TToken ReadToken(Integer Pos) const;
  void ScanTokens();
  const TValueScan& Scan() const;
  std::unique_ptr<TValueScan> ScanValues(bool ListMode) const;
  Variant ReadValue(Integer& Pos) const;
  Variant ReadValues(Integer& Pos) const;
  // Whether the lexeme after a blank ends a value: a comparison, LIKE, IN,
  // NULL, AND, OR, or a NOT of LIKE, IN or NULL.
  static bool CheckForOperand(ShortInt LexemeOperator) { return LexemeOperator >= foEqual && LexemeOperator <= foOR; }
  Variant GetLexeme(Integer& Pos, TSTFilterOperatorVx& Operator, bool Operand) const;
  bool MakeSimpleLike(TSTFilterExpressionVx& Expression) const;
};

thread_local Int64 LexemeReads = 0;

TFilterTextParser::TFilterTextParser(const String& AText) : Text(AText), Len(Integer(AText.size())) {
  auto Add = [this](const char* English, const String& Localised, TOperator Kind) {
    Keywords.emplace_back(English, Kind);
    if (!Localised.empty()) Keywords.emplace_back(AnsiUpperCase(Localised), Kind);
  };
  Add("NOT", SNotOperatorVx, opNot);
  Add("AND", SAndOperatorVx, opAND);
  Add("OR", SOrOperatorVx, opOR);
  Add("LIKE", SLikePredicatVx, opLike);
  Add("IN", SInPredicatVx, opIn);
  Add("NULL", SNullConstVx, opNullConst);
  ScanTokens();
}

void TFilterTextParser::Fail(TReadError Error) const {
  switch (Error) {
    case reQuoteIsAbsent: Fail(VexorLanguageConsts()->QuoteIsAbsentVx());
    case reLeftBracketExpected: Fail(VexorLanguageConsts()->LeftBracketExpectedVx());
    case reErrorInExpression: break;
  }
  Fail(VexorLanguageConsts()->ErrorInExpressionVx());
}

bool TFilterTextParser::IsWordStop(char C) {
  static const auto Stops = [] {
    std::array<bool, 256> Table{};
    for (int c = 0; c < 32; ++c) Table[std::size_t(c)] = true;
    for (const char* P = " !\"&'()+,-.<=>|~"; *P; ++P) Table[static_cast<unsigned char>(*P)] = true;
    return Table;
  }();
  return Stops[static_cast<unsigned char>(C)];
}

Integer TFilterTextParser::SkipBlanks(Integer Pos) const {
  if (Pos < 1 || Pos > Len) return Pos;
  return NonBlank[std::size_t(Pos)] <= Len ? NonBlank[std::size_t(Pos)] : Pos;
}

String TFilterTextParser::ReadWord(Integer Pos) const {
  Integer i = Pos;
  while (i <= Len && !IsWordStop(At(i))) ++i;
  return i > Pos ? Text.substr(std::size_t(Pos - 1), std::size_t(i - Pos)) : String();
}

TOperator TFilterTextParser::GetOperatorByWord(const String& Word) const {
  const String W = AnsiUpperCase(Word);
  for (const auto& [Keyword, Kind] : Keywords)
    if (W == Keyword) return Kind;
  return opNon;
}

TFilterTextParser::TToken TFilterTextParser::ReadToken(Integer Pos) const {
  ++LexemeReads;
  const char Next = At(Pos + 1);
  switch (At(Pos)) {
    case '!': return Next == '=' ? TToken{opNotEqual, 2} : TToken{opNot, 1};
    case '&': return {opAND, 1};
    case '(': return {opOpenBracket, 1};
    case '<': return Next == '=' ? TToken{opLessOrEqual, 2} : Next == '>' ? TToken{opNotEqual, 2} : TToken{opLessThan, 1};
    case '=': return {opEqual, 1};
    case '>': return Next == '=' ? TToken{opGreaterOrEqual, 2} : TToken{opGreaterThan, 1};
    case '|': return {opOR, 1};
    case '~': return {opLike, 1};
    default: break;
  }
  const String Word = ReadWord(Pos);
  if (Word.empty()) return {};
  const TOperator Kind = GetOperatorByWord(Word);
  return Kind == opNon ? TToken{} : TToken{Kind, Integer(Word.size())};
}

// What does not depend on the list mode: blanks, quoted strings, tokens
// and runs of NOTs.
void TFilterTextParser::ScanTokens() {
  const std::size_t Size = std::size_t(Len) + 2;
  WordBoundary.assign(Size, false);
  NonBlank.assign(Size, Len + 1);
  QuoteEnd.assign(Size, reQuoteIsAbsent);
  TokenKinds.assign(Size, opNon);
  AfterToken.assign(Size, Len + 1);
  NotRun.assign(Size, 0);
  // The closing quote of a string read from i + 1 and i + 2 on (0: none);
  // two quotes in a row stand for one and the string goes on.
  Integer CloseFrom1 = 0, CloseFrom2 = 0;
  for (Integer i = Len; i >= 1; --i) {
    const std::size_t I = std::size_t(i);
    const char C = At(i);
    NonBlank[I] = C == ' ' ? NonBlank[I + 1] : i;
    if (C == '\'' && CloseFrom1 > 0) QuoteEnd[I] = CloseFrom1 + 1;
    const Integer CloseFrom0 = C != '\'' ? CloseFrom1 : At(i + 1) == '\'' ? CloseFrom2 : i;
    CloseFrom2 = CloseFrom1;
    CloseFrom1 = CloseFrom0;
    WordBoundary[I] = i == 1 || IsWordStop(At(i - 1)) || IsWordStop(C);
    // A blank or a quote is no token.
    if (!WordBoundary[I] || C == ' ' || C == '\'') continue;
    const TToken T = ReadToken(i);
    TokenKinds[I] = Byte(T.Kind);
    AfterToken[I] = SkipBlanks(i + T.Width);
    if (T.Kind != opNot) continue;
    NotRun[I] = Byte(std::min(NotRun[std::size_t(AfterToken[I])] + 1, MaxSTFilterNotRunVx + 1));
  }
}

const TFilterTextParser::TValueScan& TFilterTextParser::Scan() const {
  auto& S = Scans[PreferCommaForList ? 1 : 0];
  if (!S) S = ScanValues(PreferCommaForList);
  return *S;
}

// Each entry follows the reading routines below step by step (the first
// failure met on the way is the one the read raises), from entries further
// on only.
std::unique_ptr<TFilterTextParser::TValueScan> TFilterTextParser::ScanValues(bool ListMode) const {
  auto S = std::make_unique<TValueScan>();
  const std::size_t Size = std::size_t(Len) + 2;
  S->ValueEnd.assign(Size, Len + 1);
  S->ValuesError.assign(Size, 0);
  S->LexemeOperator.assign(Size, foNon);
  S->OperandOperator.assign(Size, foNon);
  for (Integer i = Len; i >= 1; --i) {
    const std::size_t I = std::size_t(i);
    const char C = At(i);
    // ReadValue without quotes: a blank ends the value where an operator
    // follows it; the rest of a run of blanks sees the same lexeme.
    if (C == '(' || C == ')' || (C == ',' && ListMode)) {
      S->ValueEnd[I] = i;
    } else if (C == ' ') {
      const std::size_t Next = std::size_t(NonBlank[I]);
      const ShortInt Op = S->LexemeOperator[Next];
      S->ValueEnd[I] = Next > std::size_t(Len) ? Len + 1
                       : Op < 0                ? Integer(Op)
                       : CheckForOperand(Op)   ? i
                                               : S->ValueEnd[Next];
    } else {
      S->ValueEnd[I] = S->ValueEnd[I + 1];
    }
    // ReadValues: a list goes on after a comma.
    const Integer End = C == '\'' ? QuoteEnd[I] : S->ValueEnd[I];
    const bool List = End > 0 && ListMode && At(End) == ',';
    S->ValuesError[I] = ShortInt(End < 0 ? End : List ? S->ValuesError[std::size_t(End) + 1] : 0);
    const ShortInt ValuesOperator = S->ValuesError[I] < 0 ? S->ValuesError[I] : ShortInt(List ? foIn : foValue);
    // GetLexeme.
    if (!WordBoundary[I]) continue;
    const auto Kind = TOperator(TokenKinds[I]);
    ShortInt Op = ShortInt(OperatorAdvFilterOperatorMap[Kind]);
    if (C == '\'') {
      Op = ValuesOperator;
    } else if (Kind == opNot) {
      const ShortInt Inner = S->OperandOperator[std::size_t(AfterToken[I])];
      Op = NotRun[I] > MaxSTFilterNotRunVx ? ShortInt(reErrorInExpression)
           : Inner < 0                     ? Inner
           : Inner == foLike               ? ShortInt(foNotLike)
           : Inner == foIn                 ? ShortInt(foNotIn)
           : Inner == foNull               ? ShortInt(foNotNull)
                                           : ShortInt(foNon);
    } else if (Kind == opIn) {
      Op = At(AfterToken[I]) == '(' ? ShortInt(foIn) : ShortInt(reLeftBracketExpected);
    }
    S->LexemeOperator[I] = Op;
    S->OperandOperator[I] = C != '\'' && Kind == opNon ? ValuesOperator : Op;
  }
  return S;
}

Variant TFilterTextParser::ReadValue(Integer& Pos) const {
  if (Pos > Len) return Unassigned();
  if (At(Pos) == '\'') {
    const Integer End = Checked(QuoteEnd[std::size_t(Pos)]);
    String S;
    for (Integer i = Pos + 1; i < End - 1; ++i) {
      S += At(i);
      if (At(i) == '\'') ++i;  // the second of two quotes
    }
    Pos = End;
    return S;
  }
  const Integer End = Checked(Scan().ValueEnd[std::size_t(Pos)]);
  if (End > Len) {
    const String S = Text.substr(std::size_t(Pos - 1));
    Pos = Len + 1;
    return S;
  }
  const String S = Text.substr(std::size_t(Pos - 1), std::size_t(End - Pos));
  Pos = End;
  if (AnsiUpperCase(S) == "NULL") return Null();
  return S;
}

Variant TFilterTextParser::ReadValues(Integer& Pos) const {
  std::vector<Variant> Values;
  for (;;) {
    const Variant V = ReadValue(Pos);
    Values.push_back(V);
    if (!PreferCommaForList || VarIsEmpty(V) || At(Pos) != ',') break;
    ++Pos;
  }
  if (Values.size() > 1) return VarArrayOf(Values);
  return Values.front();
}

Variant TFilterTextParser::GetLexeme(Integer& Pos, TSTFilterOperatorVx& Operator, bool Operand) const {
  if (!IsInOperator(Operator)) Operator = foNon;
  Variant Value = String();
  if (Pos > Len) return Value;
  if (At(Pos) == '\'' || IsInOperator(Operator)) {
    Value = ReadValues(Pos);
    Operator = VarIsArray(Value) ? foIn : foValue;
    return Value;
  }
  const Integer Start = Pos;
  const TToken T = ReadToken(Pos);
  Pos += T.Width;
  if (Operand && T.Kind == opNon) {
    Value = ReadValues(Pos);
    Operator = VarIsNull(Value) ? foNon : VarIsArray(Value) ? foIn : foValue;
    return Value;
  }
  Pos = SkipBlanks(Pos);
  switch (T.Kind) {
    case opNot: {
      // Each NOT reads the next lexeme: a long run of them must not
      // exhaust the stack.
      if (NotRun[std::size_t(Start)] > MaxSTFilterNotRunVx) Fail(reErrorInExpression);
      TSTFilterOperatorVx Inner = foNon;
      GetLexeme(Pos, Inner, true);
      if (Inner == foLike)
        Operator = foNotLike;
      else if (Inner == foIn)
        Operator = foNotIn;
      else if (Inner == foNull)
        Operator = foNotNull;
      break;
    }
    case opIn:
      if (At(Pos) != '(') Fail(reLeftBracketExpected);
      ++Pos;
      Operator = foIn;
      break;
    default: Operator = OperatorAdvFilterOperatorMap[T.Kind]; break;
  }
  return Value;
}

bool TFilterTextParser::MakeSimpleLike(TSTFilterExpressionVx& Expression) const {
  Expression.Operator1 = foLike;
  Expression.Operand1 = Text;
  Expression.Relation = foNon;
  Expression.Operator2 = foNon;
  Expression.Operand2 = Null();
  return false;
}

TDateTime StrToDateTimeVxValue(const String& S, bool& IsNow) {
  IsNow = AnsiUpperCase(S) == "NOW";
  return IsNow ? 0 : StrToDateTime(S);
}

// An integral text beyond the doubles' exact integers (64-bit keys) stays
// an exact 64-bit integer; every other number is a double (10 is 10.0).
Variant NumberOfText(const String& S) {
  constexpr Int64 ExactInDouble = Int64(1) << 53;
  const String T = Trim(S);
  bool Integral = !T.empty();
  for (std::size_t i = 0; i < T.size() && Integral; ++i)
    Integral = std::isdigit(static_cast<unsigned char>(T[i])) || (i == 0 && (T[i] == '-' || T[i] == '+') && T.size() > 1);
  Int64 I = 0;
  if (Integral && TryStrToInt64(T, I) && (I > ExactInDouble || I < -ExactInDouble)) return Variant(I);
  return Variant(double(StrToFloat(S)));
}

Variant ConvertOneStrValue(const Variant& V, TSTOperandTypeVx ExpressionType) {
  if (ExpressionType == botNumber) return NumberOfText(VarToStr(V));
  bool IsNow = false;
  const TDateTime D = StrToDateTimeVxValue(VarToStr(V), IsNow);
  return IsNow ? V : VarFromDateTime(D);
}

// Texts of number and date columns become numbers and date-times; in a
// list the text "Null" (any case) stands for Null.
Variant ConvertVarStrValues(const Variant& Operand, TSTOperandTypeVx ExpressionType) {
  if ((ExpressionType != botNumber && ExpressionType != botDateTime) || VarIsNull(Operand)) return Operand;
  if (!VarIsArray(Operand)) return ConvertOneStrValue(Operand, ExpressionType);
  Variant Result = Operand;
  for (Integer i = VarArrayLowBound(Operand, 1); i <= VarArrayHighBound(Operand, 1); ++i) {
    const Variant E = VarArrayGet(Operand, {i});
    if (VarIsNull(E) || AnsiUpperCase(VarToStr(E)) == "NULL")
      VarArrayPut(Result, Null(), {i});
    else
      VarArrayPut(Result, ConvertOneStrValue(E, ExpressionType), {i});
  }
  return Result;
}

bool TFilterTextParser::Parse(TSTFilterExpressionVx& Expression, TSTFilterDefaultOperatorVx DefaultOperator) {
  ClearSTFilterExpression(Expression);
  if (Text.empty()) return false;
  PreferCommaForList = false;
  bool Result = false;

  Integer Pos = SkipBlanks(1);
  TSTFilterOperatorVx Op = foNon;
  Variant Value = GetLexeme(Pos, Op, true);
  // A relation cannot begin a condition ("AND 5").
  if (Op == foAND || Op == foOR) Fail(VexorLanguageConsts()->ErrorInExpressionVx());
  const bool BareArray = Op == foIn && VarIsArray(Value);
  if (Op == foValue || BareArray) {
    if (DefaultOperator != fdoAuto) {
      Expression.Operator1 = OperatorForDefaultOperators[DefaultOperator];
      String S = VarToStr(Value);
      if (AddsTrailingWildcard(DefaultOperator) && S.compare(0, 1, "%") != 0) S += "%";
      if (AddsLeadingWildcard(DefaultOperator) && S.compare(0, 1, "%") != 0) S = "%" + S;
      Value = S;
    } else {
      Expression.Operator1 = VarIsArray(Value)                    ? foIn
                             : Expression.ExpressionType == botString ? foLike
                                                                      : foEqual;
    }
    Expression.Operand1 = Value;
  } else {
    if (Op == foNon) Fail(VexorLanguageConsts()->ErrorInExpressionVx());
    if (IsInOperator(Op)) PreferCommaForList = true;
    Expression.Operator1 = Op;
    Pos = SkipBlanks(Pos);
    bool OperandReadHere = false;
    if (IsEmptyStringValue(Value)) {
      // Each operand is read from a fresh lexeme: after an IN list a NULL
      // keyword of the second condition is still a keyword.
      TSTFilterOperatorVx OperandOp = foNon;
      Value = GetLexeme(Pos, OperandOp, true);
      OperandReadHere = true;
      if (OperandOp == foNull) {
        if (IsInOperator(Op))
          Value = Null();
        else if (Op == foEqual)
          Expression.Operator1 = foNull;
        else if (Op == foNotEqual)
          Expression.Operator1 = foNotNull;
        else
          return MakeSimpleLike(Expression);
      } else if (OperandOp != foIn && OperandOp != foValue) {
        Fail(VexorLanguageConsts()->UnexpectedExpressionAfterOperatorVx());
      }
    }
    Expression.Operand1 = Value;
    if (IsInOperator(Op)) {
      Pos = SkipBlanks(Pos);
      if (At(Pos) == ')')
        ++Pos;
      else if (OperandReadHere)
        return MakeSimpleLike(Expression);
      PreferCommaForList = false;
    }
  }

  Pos = SkipBlanks(Pos);
  TSTFilterOperatorVx Rel = foNon;
  GetLexeme(Pos, Rel, true);
  if (Rel == foNon) {
    if (Pos <= Len) return MakeSimpleLike(Expression);
  } else if (Rel != foAND && Rel != foOR) {
    Fail(VexorLanguageConsts()->UnexpectedANDorORVx());
  } else {
    Expression.Relation = Rel;
    Pos = SkipBlanks(Pos);
    TSTFilterOperatorVx Op2 = foNon;
    Value = GetLexeme(Pos, Op2, true);
    if (Op2 == foNon) {
      if (Pos <= Len) Fail(VexorLanguageConsts()->IncorrectExpressionVx());
    } else if (Op2 == foValue || (Op2 == foIn && VarIsArray(Value))) {
      Expression.Operator2 = VarIsArray(Value)                    ? foIn
                             : Expression.ExpressionType == botString ? foLike
                                                                      : foEqual;
      Expression.Operand2 = Value;
    } else {
      if (IsInOperator(Op2)) PreferCommaForList = true;
      Pos = SkipBlanks(Pos);
      TSTFilterOperatorVx OperandOp = foNon;
      Value = GetLexeme(Pos, OperandOp, true);
      Expression.Operator2 = Op2;
      if (OperandOp == foNull) {
        if (Op2 == foEqual)
          Expression.Operator2 = foNull;
        else if (Op2 == foNotEqual)
          Expression.Operator2 = foNotNull;
        else
          Fail(VexorLanguageConsts()->UnexpectedExpressionBeforeNullVx());
      } else if (OperandOp != foValue && OperandOp != foIn) {
        Fail(VexorLanguageConsts()->UnexpectedExpressionAfterOperatorVx());
      }
      Expression.Operand2 = Value;
      PreferCommaForList = false;
    }
    Result = true;
  }

  if (Expression.Relation != foNon && Expression.Operator2 == foNon)
    Fail(VexorLanguageConsts()->ErrorInExpressionVx());

  auto Convert = [&Expression](TSTFilterOperatorVx Operator, Variant& Operand) {
    if (Operator >= foEqual && Operator <= foNotIn)
      Operand = ConvertVarStrValues(Operand, Expression.ExpressionType);
    else
      Operand = Null();
  };
  Convert(Expression.Operator1, Expression.Operand1);
  Convert(Expression.Operator2, Expression.Operand2);
  return Result;
}

}  // namespace

namespace dbutils {
Int64 FilterLexemeReads() { return LexemeReads; }
}  // namespace dbutils

bool ParseSTFilterExpressionVx(const String& Text, TSTFilterExpressionVx& Expression,
                               TSTFilterDefaultOperatorVx DefaultOperator) {
  if (Text.size() > std::size_t(MaxSTFilterTextLengthVx)) throw Exception(SSTFilterTextTooLongVx);
  const String Trimmed = Trim(Text);
  return TFilterTextParser(Trimmed).Parse(Expression, DefaultOperator);
}

}  // namespace vx
