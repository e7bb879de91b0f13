// The column filter expression and its parser.

#include "dbgrid/DBUtilsVx.h"

#include <cctype>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVxFilterText.h"
#include "dbgrid/DBUtilsVxInternal.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx {

// ---------------------------------------------------------------------------
// Expression

const char* const SSTFilterTextTooLongVx = "Filter text is too long";

// ExpressionType is left as it was. Parse calls this first and then reads that field to choose
// operators and convert operands, so the caller must set it before parsing.
void ClearSTFilterExpression(TSTFilterExpressionVx& Expression) {
  Expression.Operator1 = foNon;
  Expression.Relation = foNon;
  Expression.Operator2 = foNon;
  Expression.Operand1 = Null();
  Expression.Operand2 = Null();
}

// Positions outside the text give a zero character instead of failing, so the lexer can look at
// Pos + 1 or step past the end without checking the length first.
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

// One entry per TOperator, in the same order. Brackets, commas and quotes map to foNon because
// they are no filter operators; opNot does too, as GetLexeme folds a NOT into the operator behind
// it.
constexpr TSTFilterOperatorVx OperatorAdvFilterOperatorMap[] = {
    foNon, foEqual, foNotEqual, foGreaterThan, foLessThan, foGreaterOrEqual, foLessOrEqual, foLike, foIn,
    foAND, foOR,    foValue,    foNon,         foNon,      foNon,            foNon,         foNon,  foNull};

// Indexed by TSTFilterDefaultOperatorVx, so the order must follow that enum. The last six entries
// are three LIKE and NOT LIKE pairs that differ only by where Parse puts the "%" signs.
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
class TFilterTextParser {
 public:
  // The parser keeps a reference to the text and no copy, so the string must outlive it.
  explicit TFilterTextParser(const String& AText) : Text(AText), Len(Integer(AText.size())) {}

  bool Parse(TSTFilterExpressionVx& Expression, TSTFilterDefaultOperatorVx DefaultOperator);

 private:
  const String& Text;
  Integer Len;
  // While set, a comma ends an unquoted value and ReadValues gathers a list. While clear, a comma
  // is part of the value, so "Paris, France" stays one text. Parse sets it before it reads the
  // operand of IN or NOT IN.
  bool PreferCommaForList = false;
  static constexpr Integer MaxNotDepth = 32;
  mutable Integer NotDepth = 0;

  [[noreturn]] void Fail(const String& Prefix) const { throw Exception(Prefix + Text); }
  char At(Integer Pos) const { return CharAtPos(Text, Pos); }

  // When nothing but blanks is left, or Pos is past the end, Pos comes back unchanged; ReadValue
  // uses that to notice the end.
  Integer SkipBlanks(Integer Pos) const;
  String ReadWord(Integer Pos) const;
  TOperator GetOperatorByWord(const String& Word) const;
  Variant ReadValue(Integer& Pos) const;
  Variant ReadValues(Integer& Pos) const;
  bool CheckForOperand(Integer Pos) const;
  Variant GetLexeme(Integer& Pos, TSTFilterOperatorVx& Operator, bool Operand) const;
  bool MakeSimpleLike(TSTFilterExpressionVx& Expression) const;
};

Integer TFilterTextParser::SkipBlanks(Integer Pos) const {
  for (Integer i = Pos; i <= Len; ++i)
    if (At(i) != ' ') return i;
  return Pos;
}

String TFilterTextParser::ReadWord(Integer Pos) const {
  static const String Stops = " !\"&'()+,-.<=>|~";
  Integer i = Pos;
  while (i <= Len) {
    // The unsigned type keeps UTF-8 bytes above 127 from turning negative and being taken for
    // control characters.
    const unsigned char C = static_cast<unsigned char>(At(i));
    if (C < 32 || Stops.find(char(C)) != String::npos) break;
    ++i;
  }
  return i > Pos ? Text.substr(std::size_t(Pos - 1), std::size_t(i - Pos)) : String();
}

// The whole word has to match, so "ORANGE" is not read as OR. The English keywords work beside the
// localised ones, and an empty localised word is skipped so that it cannot match the empty word
// read at a punctuation mark.
TOperator TFilterTextParser::GetOperatorByWord(const String& Word) const {
  const String W = AnsiUpperCase(Word);
  auto Is = [&W](const char* English, const String& Localised) {
    return W == English || (!Localised.empty() && W == AnsiUpperCase(Localised));
  };
  if (Is("NOT", SNotOperatorVx)) return opNot;
  if (Is("AND", SAndOperatorVx)) return opAND;
  if (Is("OR", SOrOperatorVx)) return opOR;
  if (Is("LIKE", SLikePredicatVx)) return opLike;
  if (Is("IN", SInPredicatVx)) return opIn;
  if (Is("NULL", SNullConstVx)) return opNullConst;
  return opNon;
}

Variant TFilterTextParser::ReadValue(Integer& Pos) const {
  if (Pos > Len) return Unassigned();
  if (At(Pos) == '\'') {
    String S;
    Integer i = Pos + 1;
    for (;;) {
      if (i > Len) Fail(VexorLanguageConsts()->QuoteIsAbsentVx());
      if (At(i) == '\'') {
        // A doubled quote stands for one quote inside the text: 'it''s' gives it's. A single one
        // closes the value.
        if (At(i + 1) == '\'') {
          S += '\'';
          i += 2;
          continue;
        }
        break;
      }
      S += At(i);
      ++i;
    }
    Pos = i + 1;
    return S;
  }
  // An unquoted value may hold blanks. It ends at a bracket, at a comma in list mode, or at blanks
  // followed by an operator: in "New York AND > 5" the word York is no operator but AND is, so the
  // value is "New York".
  for (Integer i = Pos; i <= Len; ++i) {
    const char C = At(i);
    bool Stop = C == '(' || C == ')' || (C == ',' && PreferCommaForList);
    if (C == ' ') {
      // A run of blanks is looked past once: every blank of it sees the
      // same next lexeme, and only the run's first one may end the value.
      const Integer Next = SkipBlanks(i);
      if (Next == i) {
        i = Len;  // only blanks are left
        continue;
      }
      Stop = CheckForOperand(Next);
      if (!Stop) i = Next - 1;
    }
    if (Stop) {
      const String S = Text.substr(std::size_t(Pos - 1), std::size_t(i - Pos));
      Pos = i;
      if (AnsiUpperCase(S) == "NULL") return Null();
      return S;
    }
  }
  const String S = Text.substr(std::size_t(Pos - 1));
  Pos = Len + 1;
  return S;
}

// A single value comes back as it is and two or more as a variant array, so callers tell a list by
// VarIsArray. In list mode "1,2)" gives an array of "1" and "2" and leaves Pos on the bracket.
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

// Looks ahead on a copy of Pos, so the caller's position stays put. Operand is false, so a plain
// word yields foNon and is not read as a value, which would lead back here for the words after it.
// The range test depends on the order of the operator enum.
bool TFilterTextParser::CheckForOperand(Integer Pos) const {
  Integer P = Pos;
  TSTFilterOperatorVx Op = foNon;
  GetLexeme(P, Op, false);
  return Op >= foEqual && Op <= foOR;
}

// Reads one lexeme and moves Pos behind it. For a value the result holds it; for an operator the
// result is an empty text, which Parse takes as the sign that the operand still has to be read.
// With Operand set, a word that is no keyword is read as a value.
Variant TFilterTextParser::GetLexeme(Integer& Pos, TSTFilterOperatorVx& Operator, bool Operand) const {
  if (!IsInOperator(Operator)) Operator = foNon;
  Variant Value = String();
  if (Pos > Len) return Value;
  if (At(Pos) == '\'' || IsInOperator(Operator)) {
    Value = ReadValues(Pos);
    Operator = VarIsArray(Value) ? foIn : foValue;
    return Value;
  }
  TOperator Kind = opNon;
  const char C = At(Pos);
  const char Next = At(Pos + 1);
  Integer Width = 1;
  switch (C) {
    case '!':
      if (Next == '=') {
        Kind = opNotEqual;
        Width = 2;
      } else {
        Kind = opNot;
      }
      break;
    case '&': Kind = opAND; break;
    case '(': Kind = opOpenBracket; break;
    case '<':
      if (Next == '=') {
        Kind = opLessOrEqual;
        Width = 2;
      } else if (Next == '>') {
        Kind = opNotEqual;
        Width = 2;
      } else {
        Kind = opLessThan;
      }
      break;
    case '=': Kind = opEqual; break;
    case '>':
      if (Next == '=') {
        Kind = opGreaterOrEqual;
        Width = 2;
      } else {
        Kind = opGreaterThan;
      }
      break;
    case '|': Kind = opOR; break;
    case '~': Kind = opLike; break;
    default: Width = 0; break;
  }
  if (Width > 0) {
    Pos += Width;
  } else {
    const String Word = ReadWord(Pos);
    Kind = GetOperatorByWord(Word);
    // An unknown word is not consumed, because ReadValues must start at its first letter to take
    // it together with the words behind it.
    if (Kind != opNon) Pos += Integer(Word.size());
  }
  if (Operand && Kind == opNon) {
    Value = ReadValues(Pos);
    Operator = VarIsNull(Value) ? foNon : VarIsArray(Value) ? foIn : foValue;
    return Value;
  }
  Pos = SkipBlanks(Pos);
  switch (Kind) {
    case opNot: {
      // A long run of NOTs must not exhaust the stack.
      if (++NotDepth > MaxNotDepth) Fail(VexorLanguageConsts()->ErrorInExpressionVx());
      // Only LIKE, IN and NULL can be negated. NOT before anything else leaves Operator at foNon,
      // which Parse rejects where it expects a condition.
      TSTFilterOperatorVx Inner = foNon;
      GetLexeme(Pos, Inner, true);
      --NotDepth;
      if (Inner == foLike)
        Operator = foNotLike;
      else if (Inner == foIn)
        Operator = foNotIn;
      else if (Inner == foNull)
        Operator = foNotNull;
      break;
    }
    case opIn:
      if (At(Pos) != '(') Fail(VexorLanguageConsts()->LeftBracketExpectedVx());
      ++Pos;
      Operator = foIn;
      break;
    default: Operator = OperatorAdvFilterOperatorMap[Kind]; break;
  }
  return Value;
}

// Takes the whole text as one pattern when it does not read as an expression. In "Tea (green)" the
// value ends before the bracket and text remains, so the filter becomes LIKE "Tea (green)". The
// false result lets Parse return it directly, past the operand conversion.
bool TFilterTextParser::MakeSimpleLike(TSTFilterExpressionVx& Expression) const {
  Expression.Operator1 = foLike;
  Expression.Operand1 = Text;
  Expression.Relation = foNon;
  Expression.Operator2 = foNon;
  Expression.Operand2 = Null();
  return false;
}

// The word NOW is reported through IsNow and not turned into a time, so ConvertOneStrValue can
// keep the word itself in the expression.
TDateTime StrToDateTimeVxValue(const String& S, bool& IsNow) {
  IsNow = AnsiUpperCase(S) == "NOW";
  return IsNow ? 0 : StrToDateTime(S);
}

// An integral text beyond the doubles' exact integers (64-bit keys) stays
// an exact 64-bit integer; every other number is a double (10 is 10.0).
Variant NumberOfText(const String& S) {
  // Above 2^53 a double can no longer hold every integer: 9007199254740993 would become
  // 9007199254740992, so it is kept as Int64. Digits too many for 64 bits fail TryStrToInt64 and
  // go on to the double.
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

// Returns true only when a second condition was read behind AND or OR. False is no failure: a
// single condition and the LIKE fallback return it too, while text that cannot be accepted throws.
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
    // The default operator serves only a first condition typed without an operator. With
    // fdoContains, "abc" becomes LIKE "%abc%"; with fdoAuto a single value gets LIKE in a string
    // column and equality in others.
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
      // "= NULL" and "<> NULL" turn into the null tests, and "IN (NULL)" keeps Null as its
      // operand. With another operator, as in "> NULL", the whole text becomes a LIKE pattern.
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
      // A list without its closing bracket, such as "IN (1,2", is taken as a LIKE pattern.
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
    // From here on unreadable text throws; the LIKE fallback is offered only up to the first
    // condition.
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

  // "> 5 AND" gets this far with no second operator, because reading at the end of the text yields
  // foNon without a failure.
  if (Expression.Relation != foNon && Expression.Operator2 == foNon)
    Fail(VexorLanguageConsts()->ErrorInExpressionVx());

  // Null tests and unused conditions get a Null operand in place of a leftover empty text. The
  // range test needs foEqual to foNotIn to stay together in the enum.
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

bool ParseSTFilterExpressionVx(const String& Text, TSTFilterExpressionVx& Expression,
                               TSTFilterDefaultOperatorVx DefaultOperator) {
  // The limit applies to the text as typed, outer blanks included.
  if (Text.size() > std::size_t(MaxSTFilterTextLengthVx)) throw Exception(SSTFilterTextTooLongVx);
  const String Trimmed = Trim(Text);
  return TFilterTextParser(Trimmed).Parse(Expression, DefaultOperator);
}

}  // namespace vx
