/*
 * Turns the filter text of a grid column into an expression of one or two conditions, and turns
 * such expressions into filter strings or tests the current record against them. The text goes
 * through a lexer and a parser, the expression is stored with the column's filter, and formatters
 * then join the conditions of the columns with AND. A second group of code searches cell text by
 * moving the data set's cursor, and another moves records by deleting and reinserting them. A
 * registry holds one features object per data set class name and hands out the one registered for
 * the nearest ancestor class.
 */
#include "dbgrid/DBUtilsVx.h"

#include <cctype>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVxInternal.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDatasetFeaturesVx)

// ---------------------------------------------------------------------------
// Texts and maps

String SNotOperatorVx = "Not";
// Starts empty, so no localised word for Like is known at first and the operator map keeps "~".
// The lexer still recognises the English word LIKE.
String SLikePredicatVx;
String SInPredicatVx = "In";
String SNullConstVx = "Null";
String SAndOperatorVx = "AND";
String SOrOperatorVx = "OR";

const String LFBr = "[";
const String RFBr = "]";

// Indexed by the operator value, so the entries must stay in the order of the operator
// enumeration. The table is not const because InitSTFilterOperatorsStrMap overwrites entries in
// it.
std::array<String, STFilterOperatorCountVx> STFilterOperatorsStrMapVx = {
    "", "=", "<>", ">", "<", ">=", "<=", "~", "!~", "In", "!In", "Null", "Null", "AND", "OR", "", "Null", "Null"};

// The operator texts written into filter strings, indexed by the operator value like the table
// above. The last two entries are the comparison spelling of the null tests, which MapNullSyntax
// selects by changing the operator before the lookup.
const std::array<String, STFilterOperatorCountVx> STFilterOperatorsSQLStrMapVx = {
    "",   "=",      "<>",          ">",   "<",  ">=", "<=", "LIKE",    "NOT LIKE", "IN",
    "NOT IN", "IS NULL", "IS NOT NULL", "AND", "OR", "",   "= NULL", "<> NULL"};

// Indexed by field type, so a new field type needs an entry at the same position here. An
// expression whose type is botNon yields no filter condition further down and matches every
// record.
const std::array<TSTOperandTypeVx, STFldTypeCountVx> STFldTypeMapVx = {
    botNon,       // ftUnknown
    botString,    // ftString
    botNumber,    // ftSmallint
    botNumber,    // ftInteger
    botNumber,    // ftWord
    botBoolean,   // ftBoolean
    botNumber,    // ftFloat
    botNumber,    // ftCurrency
    botNumber,    // ftBCD
    botDateTime,  // ftDate
    botDateTime,  // ftTime
    botDateTime,  // ftDateTime
    botNon,       // ftBytes
    botNon,       // ftVarBytes
    botNumber,    // ftAutoInc
    botNon,       // ftBlob
    botString,    // ftMemo
    botString,    // ftGraphic
    botString,    // ftFmtMemo
    botString,    // ftParadoxOle
    botString,    // ftDBaseOle
    botString,    // ftTypedBinary
    botString,    // ftCursor
    botString,    // ftFixedChar
    botString,    // ftWideString
    botNumber,    // ftLargeint
    botString,    // ftADT
    botString,    // ftArray
    botNon,       // ftReference
    botNon,       // ftDataSet
    botString,    // ftOraBlob
    botString,    // ftOraClob
    botString,    // ftVariant
    botNon,       // ftInterface
    botNon,       // ftIDispatch
    botString,    // ftGuid
    botDateTime,  // ftTimeStamp
    botNumber,    // ftFMTBcd
    botString,    // ftFixedWideChar
    botString,    // ftWideMemo
    botNon,       // ftOraTimeStamp
    botString,    // ftOraInterval
    botNumber,    // ftLongWord
    botNumber,    // ftShortint
    botNumber,    // ftByte
    botNumber,    // ftExtended
    botNon,       // ftConnection
    botNon,       // ftParams
    botNon,       // ftStream
    botNon,       // ftTimeStampOffset
    botNon,       // ftObject
    botNumber,    // ftSingle
};

// Puts the current texts of the word operators into the map. An empty text leaves the entry as it
// is, so emptying a text and calling again does not bring the symbol back. With "Not" and "In" the
// entry "!In" becomes "Not In". Changes made to the texts later show up in the map after another
// call.
void InitSTFilterOperatorsStrMap() {
  const String Not = (SNotOperatorVx.empty() ? String("Not") : SNotOperatorVx) + " ";
  auto& Map = STFilterOperatorsStrMapVx;
  if (!SLikePredicatVx.empty()) {
    Map[foLike] = SLikePredicatVx;
    Map[foNotLike] = Not + SLikePredicatVx;
  }
  if (!SInPredicatVx.empty()) {
    Map[foIn] = SInPredicatVx;
    Map[foNotIn] = Not + SInPredicatVx;
  }
  if (!SNullConstVx.empty()) {
    // Both null tests get the same text, so the map alone cannot tell foNull from foNotNull.
    Map[foNull] = SNullConstVx;
    Map[foNotNull] = SNullConstVx;
  }
  if (!SAndOperatorVx.empty()) Map[foAND] = SAndOperatorVx;
  if (!SOrOperatorVx.empty()) Map[foOR] = SOrOperatorVx;
}

// ---------------------------------------------------------------------------
// Expression

void ClearSTFilterExpression(TSTFilterExpressionVx& Expression) {
  // ExpressionType is left untouched. Parse clears the expression through here and then relies on
  // the type that its caller had set.
  Expression.Operator1 = foNon;
  Expression.Relation = foNon;
  Expression.Operator2 = foNon;
  Expression.Operand1 = Null();
  Expression.Operand2 = Null();
}

// Positions start at 1, and a position outside the text gives '\0' instead of failing. The lexer
// depends on this when it looks one character ahead at the end of the text.
char CharAtPos(const String& Text, Integer Pos) {
  if (Pos < 1 || Pos > Integer(Text.size())) return '\0';
  return Text[std::size_t(Pos - 1)];
}

namespace {

// Token kinds of the filter lexer.
enum TOperator {
  // The values index OperatorAdvFilterOperatorMap, so a kind added or moved here needs the same
  // change there.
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

// Indexed by TOperator. Brackets, commas and quotes have no filter operator of their own and give
// foNon. The opNot and opIn entries are not looked up, because GetLexeme handles these two kinds
// in cases of their own.
constexpr TSTFilterOperatorVx OperatorAdvFilterOperatorMap[] = {
    foNon, foEqual, foNotEqual, foGreaterThan, foLessThan, foGreaterOrEqual, foLessOrEqual, foLike, foIn,
    foAND, foOR,    foValue,    foNon,         foNon,      foNon,            foNon,         foNon,  foNull};

// Indexed by the default operator. The last three pairs all become Like or Not Like; what
// distinguishes them is where the two wildcard functions below add a "%".
constexpr TSTFilterOperatorVx OperatorForDefaultOperators[] = {
    foNon,  foEqual, foNotEqual, foGreaterThan, foLessThan, foGreaterOrEqual, foLessOrEqual, foLike, foNotLike,
    foIn,   foNotIn, foLike,     foNotLike,     foLike,     foNotLike,        foLike,        foNotLike};

// Together with AddsLeadingWildcard this shapes the pattern for a plain value. For abc, "begins
// with" gives abc%, "ends with" gives %abc, and "contains" satisfies both tests and gives %abc%.
bool AddsTrailingWildcard(TSTFilterDefaultOperatorVx Op) {
  return Op == fdoBeginsWith || Op == fdoDoesntBeginWith || Op == fdoContains || Op == fdoDoesntContain;
}
bool AddsLeadingWildcard(TSTFilterDefaultOperatorVx Op) {
  return Op == fdoEndsWith || Op == fdoDoesntEndWith || Op == fdoContains || Op == fdoDoesntContain;
}

bool IsInOperator(TSTFilterOperatorVx Op) { return Op == foIn || Op == foNotIn; }

// GetLexeme returns an empty text along with an operator, so this test tells Parse that the
// operand has still to be read. Null and arrays do not pass it.
bool IsEmptyStringValue(const Variant& V) { return VarIsStr(V) && VarToStr(V).empty(); }

// The lexer and parser over one trimmed filter text; positions are 1-based
// bytes (every character of the syntax is ASCII).
class TFilterTextParser {
 public:
  // The parser keeps a reference to the text, so the string must outlive it.
  // ParseSTFilterExpressionVx keeps the trimmed copy in a local variable for that purpose.
  explicit TFilterTextParser(const String& AText) : Text(AText), Len(Integer(AText.size())) {}

  bool Parse(TSTFilterExpressionVx& Expression, TSTFilterDefaultOperatorVx DefaultOperator);

 private:
  const String& Text;
  Integer Len;
  // While true, a comma ends a value and starts the next list element. Parse switches it on for
  // the operand of In and Not In; elsewhere a comma belongs to the value, so "= 1,5" stays one
  // operand.
  bool PreferCommaForList = false;
  static constexpr Integer MaxNotDepth = 32;
  // Counts the NOTs being read at the moment, including those met while looking ahead from inside
  // a value. It is mutable because the const lexer methods call each other recursively and share
  // it.
  mutable Integer NotDepth = 0;

  // Raises an error made of the given message followed by the complete filter text, not just the
  // part that could not be read.
  [[noreturn]] void Fail(const String& Prefix) const { throw Exception(Prefix + Text); }
  char At(Integer Pos) const { return CharAtPos(Text, Pos); }

  Integer SkipBlanks(Integer Pos) const;
  String ReadWord(Integer Pos) const;
  TOperator GetOperatorByWord(const String& Word) const;
  Variant ReadValue(Integer& Pos) const;
  Variant ReadValues(Integer& Pos) const;
  bool CheckForOperand(Integer Pos) const;
  Variant GetLexeme(Integer& Pos, TSTFilterOperatorVx& Operator, bool Operand) const;
  bool MakeSimpleLike(TSTFilterExpressionVx& Expression) const;
};

// Skips the blank character only, not tabs. When no other character follows, it returns Pos itself
// and not the position after the text; since the text is trimmed, this comes up when Pos is
// already past the end.
Integer TFilterTextParser::SkipBlanks(Integer Pos) const {
  for (Integer i = Pos; i <= Len; ++i)
    if (At(i) != ' ') return i;
  return Pos;
}

// Returns the word at Pos without moving past it; GetLexeme advances only when the word turns out
// to be an operator. A blank, a control character or a character of the operator syntax ends the
// word.
String TFilterTextParser::ReadWord(Integer Pos) const {
  static const String Stops = " !\"&'()+,-.<=>|~";
  Integer i = Pos;
  while (i <= Len) {
    // The cast to unsigned keeps bytes of 128 and above out of the test for control characters.
    // With a signed char a localised operator word in UTF-8 would break off at its first non-ASCII
    // letter.
    const unsigned char C = static_cast<unsigned char>(At(i));
    if (C < 32 || Stops.find(char(C)) != String::npos) break;
    ++i;
  }
  return i > Pos ? Text.substr(std::size_t(Pos - 1), std::size_t(i - Pos)) : String();
}

// Compares whole words without regard to case, so "and" is an operator while "Android" is not. The
// English words work beside the localised ones. Any other word, including an empty one, gives
// opNon.
TOperator TFilterTextParser::GetOperatorByWord(const String& Word) const {
  const String W = AnsiUpperCase(Word);
  auto Is = [&W](const char* English, const String& Localised) {
    // An empty localised text is left out of the comparison. Otherwise an empty word, which
    // ReadWord returns when it starts on a stop character, would match the first operator without
    // a localised name.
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

// Reads one value and leaves Pos on the character after it. A quoted value ends at its closing
// quote, and a doubled quote inside stands for one, so 'it''s' gives it's. An unquoted value may
// contain blanks: "New York AND x" gives New York, because only a blank followed by an operator
// ends it. At the end of the text the result is unassigned.
Variant TFilterTextParser::ReadValue(Integer& Pos) const {
  if (Pos > Len) return Unassigned();
  if (At(Pos) == '\'') {
    String S;
    Integer i = Pos + 1;
    for (;;) {
      if (i > Len) Fail(VexorLanguageConsts()->QuoteIsAbsentVx());
      if (At(i) == '\'') {
        // The look-ahead at the last character yields '\0', so a quote at the very end of the text
        // counts as the closing one.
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
  for (Integer i = Pos; i <= Len; ++i) {
    const char C = At(i);
    // The look-ahead past the blanks runs the lexer again on a copy of the position. Brackets end
    // an unquoted value in any mode, a comma only while a list is being read.
    const bool Stop = (C == ' ' && CheckForOperand(SkipBlanks(i))) || C == '(' || C == ')' ||
                      (C == ',' && PreferCommaForList);
    if (Stop) {
      const String S = Text.substr(std::size_t(Pos - 1), std::size_t(i - Pos));
      Pos = i;
      // Makes an unquoted Null inside a list the null value: In(1,Null) gives the text 1 and Null.
      // A quoted value returns earlier and does not reach this test.
      if (AnsiUpperCase(S) == "NULL") return Null();
      return S;
    }
  }
  // No stop was found, so the rest of the text is the value, and Pos moves just past the end,
  // where later reads find nothing.
  const String S = Text.substr(std::size_t(Pos - 1));
  Pos = Len + 1;
  return S;
}

// Reads values as long as commas follow and list mode is on. Two or more come back as an array, a
// single one as a plain value, so In(5) has the operand 5 and not an array. Code that uses an In
// operand must accept both forms.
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

// Tells whether a comparison, a null constant or a relation starts at Pos. It works on copies, so
// the caller's position does not move, and passes false for Operand so that ordinary text is not
// read as a value.
bool TFilterTextParser::CheckForOperand(Integer Pos) const {
  Integer P = Pos;
  TSTFilterOperatorVx Op = foNon;
  GetLexeme(P, Op, false);
  return Op >= foEqual && Op <= foOR;
}

// Reads one token and moves Pos past it. Operator reports what was found: foValue for a single
// value, foIn with an array for a value list, foNon for nothing usable, and otherwise the operator
// itself. With an operator the returned value is an empty text. Operand tells whether text that is
// no operator may be taken as a value.
Variant TFilterTextParser::GetLexeme(Integer& Pos, TSTFilterOperatorVx& Operator, bool Operand) const {
  if (!IsInOperator(Operator)) Operator = foNon;
  Variant Value = String();
  if (Pos > Len) return Value;
  if (At(Pos) == '\'' || IsInOperator(Operator)) {
    Value = ReadValues(Pos);
    // foIn therefore has two meanings, a list of values here and the keyword In further down.
    // Callers tell them apart by testing whether the value is an array.
    Operator = VarIsArray(Value) ? foIn : foValue;
    return Value;
  }
  TOperator Kind = opNon;
  const char C = At(Pos);
  const char Next = At(Pos + 1);
  Integer Width = 1;
  switch (C) {
    case '!':
      // The two-character operators must be tried before the one-character ones, or "<=" would be
      // read as "<" followed by "=". Width says how many characters to consume; 0 means that no
      // symbol starts here and a word is tried.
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
    // Only a recognised operator word is consumed. For other text Pos stays at its start, so that
    // ReadValues below reads the value from its first character.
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
      // Reads the token after NOT and negates it if it is Like, In or Null. Any other token leaves
      // Operator at foNon, so "NOT 5" ends as an expression error in Parse.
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
      // The opening bracket is required and consumed together with the keyword. Parse deals with
      // the closing bracket once the list has been read.
      if (At(Pos) != '(') Fail(VexorLanguageConsts()->LeftBracketExpectedVx());
      ++Pos;
      Operator = foIn;
      break;
    default: Operator = OperatorAdvFilterOperatorMap[Kind]; break;
  }
  return Value;
}

// The fallback for text that does not form a condition: the complete text becomes a Like pattern,
// without added wildcards. It overwrites whatever Parse had filled in so far, and as Parse returns
// at once, the operand is not converted to the column's type.
bool TFilterTextParser::MakeSimpleLike(TSTFilterExpressionVx& Expression) const {
  Expression.Operator1 = foLike;
  Expression.Operand1 = Text;
  Expression.Relation = foNon;
  Expression.Operator2 = foNon;
  Expression.Operand2 = Null();
  return false;
}

// Recognises the word Now in any case and reports it through IsNow; the returned 0 is then just a
// filler. ConvertOneStrValue keeps the text in that case, so Now is stored as a word and not as
// the moment of parsing.
TDateTime StrToDateTimeVxValue(const String& S, bool& IsNow) {
  IsNow = AnsiUpperCase(S) == "NOW";
  return IsNow ? 0 : StrToDateTime(S);
}

// An integral text beyond the doubles' exact integers (64-bit keys) stays
// an exact 64-bit integer; every other number is a double (10 is 10.0).
Variant NumberOfText(const String& S) {
  // 2 to the power of 53, or 9007199254740992. Beyond it a double can no longer represent every
  // integer, so 9007199254740993 is kept as a 64-bit integer, while 42 becomes 42.0.
  constexpr Int64 ExactInDouble = Int64(1) << 53;
  const String T = Trim(S);
  bool Integral = !T.empty();
  // Accepts digits with one optional sign in front, which must be followed by something. "-5"
  // counts as integral; "-" and "5.0" do not and go to StrToFloat.
  for (std::size_t i = 0; i < T.size() && Integral; ++i)
    Integral = std::isdigit(static_cast<unsigned char>(T[i])) || (i == 0 && (T[i] == '-' || T[i] == '+') && T.size() > 1);
  Int64 I = 0;
  if (Integral && TryStrToInt64(T, I) && (I > ExactInDouble || I < -ExactInDouble)) return Variant(I);
  return Variant(double(StrToFloat(S)));
}

// Expects botNumber or botDateTime, which ConvertVarStrValues has checked; any type other than
// botNumber is read as a date.
Variant ConvertOneStrValue(const Variant& V, TSTOperandTypeVx ExpressionType) {
  if (ExpressionType == botNumber) return NumberOfText(VarToStr(V));
  bool IsNow = false;
  const TDateTime D = StrToDateTimeVxValue(VarToStr(V), IsNow);
  return IsNow ? V : VarFromDateTime(D);
}

// Texts of number and date columns become numbers and date-times; in a
// list the text "Null" (any case) stands for Null.
Variant ConvertVarStrValues(const Variant& Operand, TSTOperandTypeVx ExpressionType) {
  // Text and Boolean operands pass through unchanged, and so does Null. Only the operands of
  // number and date columns are converted.
  if ((ExpressionType != botNumber && ExpressionType != botDateTime) || VarIsNull(Operand)) return Operand;
  if (!VarIsArray(Operand)) return ConvertOneStrValue(Operand, ExpressionType);
  // The array is copied first and its elements are then overwritten one by one, so the list keeps
  // its bounds and its order.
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

// Fills Expression from the text. The result is true when a second condition was read and false
// for a single condition, so false does not mean failure; errors are raised as exceptions.
// ExpressionType must be set beforehand. For a number column, "> 5 AND < 10" gives foGreaterThan
// with 5.0, foAND, and foLessThan with 10.0.
bool TFilterTextParser::Parse(TSTFilterExpressionVx& Expression, TSTFilterDefaultOperatorVx DefaultOperator) {
  ClearSTFilterExpression(Expression);
  // An empty text leaves the cleared expression, which stands for no filter.
  if (Text.empty()) return false;
  PreferCommaForList = false;
  bool Result = false;

  Integer Pos = SkipBlanks(1);
  TSTFilterOperatorVx Op = foNon;
  Variant Value = GetLexeme(Pos, Op, true);
  // A relation cannot begin a condition ("AND 5").
  if (Op == foAND || Op == foOR) Fail(VexorLanguageConsts()->ErrorInExpressionVx());
  const bool BareArray = Op == foIn && VarIsArray(Value);
  // A value without an operator in front. The default operator, or with fdoAuto the column's type,
  // decides how it is compared.
  if (Op == foValue || BareArray) {
    if (DefaultOperator != fdoAuto) {
      Expression.Operator1 = OperatorForDefaultOperators[DefaultOperator];
      String S = VarToStr(Value);
      if (AddsTrailingWildcard(DefaultOperator) && S.compare(0, 1, "%") != 0) S += "%";
      if (AddsLeadingWildcard(DefaultOperator) && S.compare(0, 1, "%") != 0) S = "%" + S;
      Value = S;
    } else {
      // With fdoAuto, abc on a text column becomes Like and 5 on a number column becomes an
      // equality.
      Expression.Operator1 = VarIsArray(Value)                    ? foIn
                             : Expression.ExpressionType == botString ? foLike
                                                                      : foEqual;
    }
    Expression.Operand1 = Value;
  } else {
    // From here on the text began with an operator. foNon at this point means a token that cannot
    // begin a condition, such as an opening bracket.
    if (Op == foNon) Fail(VexorLanguageConsts()->ErrorInExpressionVx());
    // Must be set before the operand is read, since ReadValue consults it to decide whether a
    // comma ends a value.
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
      // Null as an operand changes the operator: "= Null" becomes foNull and "<> Null" becomes
      // foNotNull. In(Null) keeps its operator and gets Null as operand. After any other operator,
      // as in "> Null", the complete text is used as a Like pattern.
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
      // A list that is not closed, such as "In(1,2", is no list condition, and its text is used as
      // a Like pattern instead.
      if (At(Pos) == ')')
        ++Pos;
      else if (OperandReadHere)
        return MakeSimpleLike(Expression);
      // Switched off so that commas in the second condition belong to its value again.
      PreferCommaForList = false;
    }
  }

  Pos = SkipBlanks(Pos);
  TSTFilterOperatorVx Rel = foNon;
  GetLexeme(Pos, Rel, true);
  if (Rel == foNon) {
    // Something follows that is neither a relation nor a value. In "Smith (Jr)" the value ends at
    // the bracket, so the complete text becomes the Like pattern.
    if (Pos <= Len) return MakeSimpleLike(Expression);
  } else if (Rel != foAND && Rel != foOR) {
    Fail(VexorLanguageConsts()->UnexpectedANDorORVx());
  } else {
    Expression.Relation = Rel;
    Pos = SkipBlanks(Pos);
    TSTFilterOperatorVx Op2 = foNon;
    Value = GetLexeme(Pos, Op2, true);
    // Nothing usable follows the relation. If the text ends here, as in "5 AND", Operator2 stays
    // foNon and the check after this block raises the error.
    if (Op2 == foNon) {
      if (Pos <= Len) Fail(VexorLanguageConsts()->IncorrectExpressionVx());
    } else if (Op2 == foValue || (Op2 == foIn && VarIsArray(Value))) {
      // The default operator is not applied to the second value. With "contains", abc OR def on a
      // text column gives Like %abc% for the first condition and Like def for the second.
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
      // The same treatment of Null as in the first condition, except that an unsuitable operator
      // raises an error here instead of turning the text into a Like pattern.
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

  // Runs after both conditions are complete. The range from foEqual to foNotIn covers the
  // operators that take an operand; any other, such as a null test or foNon, has its operand reset
  // to Null.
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
  const String Trimmed = Trim(Text);
  return TFilterTextParser(Trimmed).Parse(Expression, DefaultOperator);
}

// ---------------------------------------------------------------------------
// Filter strings

namespace {

bool IsNullOperator(TSTFilterOperatorVx Op) {
  return Op == foNull || Op == foNotNull || Op == foEqualToNull || Op == foNotEqualToNull;
}

// Exchanges the null tests for their comparison forms when the target expects "= NULL". It must
// run before the operator is used as an index into the SQL texts; other operators pass through.
TSTFilterOperatorVx MapNullSyntax(TSTFilterOperatorVx Op, TNullComparisonSyntaxVx Syntax) {
  if (Syntax != ncsAsEqualToNullVx) return Op;
  if (Op == foNull) return foEqualToNull;
  if (Op == foNotNull) return foNotEqualToNull;
  return Op;
}

bool IsDateVariant(const Variant& V) { return VarType(V) == varDate; }

// The elements of an IN operand: an array's elements, or the value itself.
std::vector<Variant> OperandElements(const Variant& Operand) {
  std::vector<Variant> Result;
  if (VarIsArray(Operand)) {
    for (Integer i = VarArrayLowBound(Operand, 1); i <= VarArrayHighBound(Operand, 1); ++i)
      Result.push_back(VarArrayGet(Operand, {i}));
  } else {
    Result.push_back(Operand);
  }
  return Result;
}

// The element of a multi-field operand for the field at Index.
Variant MultiFieldElement(const Variant& Operand, Integer Index) {
  // A plain operand serves every field. With an array the element at Index is taken, and an array
  // shorter than the field list supplies Null for the missing fields.
  if (!VarIsArray(Operand)) return Operand;
  const Integer i = VarArrayLowBound(Operand, 1) + Index;
  return i <= VarArrayHighBound(Operand, 1) ? VarArrayGet(Operand, {i}) : Null();
}

// Count is limited to the length of the text, so callers can cut a trailing separator without
// checking whether anything was written before it.
void DeleteLast(String& S, std::size_t Count) { S.erase(S.size() - std::min(Count, S.size())); }

// ( [A] = 1 AND [B] = 'x' ): one condition per key field of a lookup.
// NameText writes one field's name as the target text wants it.
String MultiFieldCondition(const String& FieldNames, TSTFilterOperatorVx Operator, const Variant& Operand,
                           const std::function<String(const Variant&)>& ValueText, bool OmitNullValues,
                           const std::function<String(const String&)>& NameText) {
  String Result = "( ";
  const std::vector<String> Names = SplitFieldNames(FieldNames);
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (i > 0) Result += " AND ";
    Result += " " + NameText(Names[i]) + " " + STFilterOperatorsSQLStrMapVx[Operator];
    if (!(OmitNullValues && IsNullOperator(Operator)))
      Result += " " + ValueText(MultiFieldElement(Operand, Integer(i)));
  }
  return Result + " )";
}

// What a Null element of a supported IN list adds after the list: IN also
// takes the Null rows, NOT IN leaves them out as matching does.
String NullElementTail(TSTFilterOperatorVx Operator, const String& Field, const String& NullTest,
                       const String& NotNullTest) {
  return Operator == foNotIn ? " AND " + Field + " " + NotNullTest : " OR " + Field + " " + NullTest;
}

// The IN composition shared by both routes. Field is the field text,
// NullTest the text of a null test, ListNullTail what a Null element of a
// supported IN list appends after the list.
String InListCondition(TSTFilterOperatorVx Operator, const Variant& Operand, const String& FieldNames,
                       const String& Field, bool InSupported, const String& NullTest, const String& ListNullTail,
                       const std::function<String(const Variant&)>& ValueText,
                       const std::function<String(const Variant&)>& MultiField) {
  String Result = " (";
  // There are two forms. A supported list with the values 1 and 2 gives " ([F] In(1 ,  2) )".
  // Otherwise the values are compared one by one, which gives " ([F] = 1 OR [F] = 2)".
  const bool InList = InSupported && VarIsArray(Operand);
  const bool Multi = FieldNames.find(';') != String::npos;
  if (InList)
    Result += Field + (Operator == foIn ? " In(" : " Not In(");
  else if (Operator == foNotIn)
    Result = " NOT" + Result;
  bool HasNull = false;
  for (const Variant& E : OperandElements(Operand)) {
    if (Multi)
      Result += MultiField(E) + " OR ";
    else if (InList && VarIsNull(E))
      HasNull = true;
    else if (InList)
      Result += ValueText(E) + " ,  ";
    else if (VarIsNull(E))
      Result += Field + " " + NullTest + " OR ";
    else
      Result += Field + " = " + ValueText(E) + " OR ";
  }
  // Both separators, " OR " and " ,  ", are four characters long, so one cut serves both forms. A
  // change to either must keep that length.
  DeleteLast(Result, 4);
  if (InList) Result += ") ";
  if (HasNull) Result += ListNullTail;
  return Result + ")";
}

// "." whatever the process's separator: the filter evaluators read no other.
// A 64-bit integer keeps all its digits.
String PointFloatText(const Variant& Value) {
  if (VarType(Value) == varInt64 || VarType(Value) == varUInt64) return VarToStr(Value);
  // Works on a copy of the format settings, so the process-wide decimal separator is not changed.
  TFormatSettings FS = FormatSettings();
  FS.DecimalSeparator = '.';
  return FloatToStr(Value.AsDouble(), FS);
}

String BracketedName(const String& Name) { return LFBr + Name + RFBr; }

String LocalValueText(const Variant& V, TDataSet* DataSet, const TDateValueToSQLStringProcVx& DateValueToSQLString) {
  // The parser produces numbers as doubles or 64-bit integers, and these are written without
  // quotes. Apart from dates, which the caller's function can format, other values are written as
  // quoted text.
  if (VarType(V) == varDouble || VarType(V) == varInt64) return PointFloatText(V);
  if (IsDateVariant(V)) {
    if (DateValueToSQLString) return DateValueToSQLString(DataSet, V);
    return QuotedStr(DateTimeToStr(VarToDateTime(V)));
  }
  return QuotedStr(VarToStr(V));
}

String SQLValueText(const Variant& V, TDataSet* DataSet, const TDateValueToSQLStringProcVx& DateValueToSQLString,
                    TSQLFilterParamsVx* Params) {
  // With a parameter collection the value goes into it, and the text that Add returns takes the
  // place of a literal. No quoting or date formatting is applied in that case.
  if (Params) return Params->Add(V);
  if (VarIsNumeric(V)) return PointFloatText(V);
  if (IsDateVariant(V)) {
    if (DateValueToSQLString) return DateValueToSQLString(DataSet, V);
    return QuotedStr(VarToStr(V));
  }
  return QuotedStr(VarToStr(V));
}

}  // namespace

// Builds one condition in the syntax of a data set's own filter, with field names in brackets. Not
// Like on Name with a% gives " Not ( [Name] Like 'a%')"; without support for Like the same
// condition becomes a "<>" comparison. The parameter collection is accepted to fit the common
// formatter signature but is not used, so values are written as literals.
String GetOneExpressionAsLocalFilterString(TSTFilterOperatorVx Operator, const Variant& Operand,
                                           const String& FieldName, TDataSet* DataSet,
                                           const TDateValueToSQLStringProcVx& DateValueToSQLString, bool SupportsLike,
                                           TNullComparisonSyntaxVx NullComparisonSyntax, bool InOperIsSupported,
                                           TSQLFilterParamsVx*) {
  Operator = MapNullSyntax(Operator, NullComparisonSyntax);
  const String B = LFBr + FieldName + RFBr;
  auto W = [&](const Variant& V) { return LocalValueText(V, DataSet, DateValueToSQLString); };
  if (Operator == foIn || Operator == foNotIn) {
    // The elements of a lookup over several fields are compared field by field with "=", whatever
    // the outer operator is; the negation of Not In is added around them.
    auto Multi = [&](const Variant& E) { return MultiFieldCondition(FieldName, foEqual, E, W, true, BracketedName); };
    return InListCondition(Operator, Operand, FieldName, B, InOperIsSupported, "Is Null",
                           NullElementTail(Operator, B, "Is Null ", "Is Not Null "), W, Multi);
  }
  if (Operator == foLike || Operator == foNotLike) {
    String Result = " " + LFBr + FieldName;
    if (SupportsLike)
      Result = Operator == foLike ? Result + RFBr + " Like " : " Not (" + Result + RFBr + " Like ";
    else
      Result += RFBr + (Operator == foLike ? " = " : " <> ");
    Result += W(Operand);
    if (SupportsLike && Operator == foNotLike) Result += ")";
    return Result;
  }
  // A semicolon in the name means several key fields. Each gets its own comparison, and these are
  // joined with AND.
  if (FieldName.find(';') != String::npos)
    return MultiFieldCondition(FieldName, Operator, Operand, W, true, BracketedName);
  String Result = " " + B + " " + STFilterOperatorsSQLStrMapVx[Operator];
  if (!IsNullOperator(Operator)) Result += " " + W(Operand);
  return Result;
}

// The counterpart for a WHERE clause. The flags for Like and In support are ignored, so both
// operators are written directly. Not In with 1 and 2 on a field gives the name followed by " NOT
// IN (1,2)". Names go through SQLIdentifierVx and are not put in brackets here.
String GetOneExpressionAsSQLWhereString(TSTFilterOperatorVx Operator, const Variant& Operand,
                                        const String& FieldName, TDataSet* DataSet,
                                        const TDateValueToSQLStringProcVx& DateValueToSQLString, bool,
                                        TNullComparisonSyntaxVx NullComparisonSyntax, bool,
                                        TSQLFilterParamsVx* Params) {
  Operator = MapNullSyntax(Operator, NullComparisonSyntax);
  const String Name = SQLIdentifierVx(FieldName);
  if (Operator == foIn || Operator == foNotIn) {
    String Result = Name + (Operator == foNotIn ? " NOT" : "") + " IN (";
    for (const Variant& E : OperandElements(Operand))
      Result += SQLValueText(E, DataSet, DateValueToSQLString, Params) + ",";
    // Removes the comma after the last element.
    DeleteLast(Result, 1);
    return Result + ")";
  }
  String Result = " " + Name + " " + STFilterOperatorsSQLStrMapVx[Operator];
  if (!IsNullOperator(Operator)) Result += " " + SQLValueText(Operand, DataSet, DateValueToSQLString, Params);
  return Result;
}

namespace {

// The column filter's parsed expression; empty without a filter.
TSTFilterExpressionVx ColumnFilterExpression(TColumnVx* Column) {
  return Column && Column->STFilter() ? Column->STFilter()->Expression() : TSTFilterExpressionVx();
}
// The field name the column filter names itself, and the one it filters on.
String ColumnFilterDataField(TColumnVx* Column) {
  return Column->STFilter() ? Column->STFilter()->DataField() : String();
}
String ColumnFilterFieldName(TColumnVx* Column) {
  return Column->STFilter() ? Column->STFilter()->GetFilterFieldName() : Column->FieldName();
}

}  // namespace

// For a column with an active lookup this is the first key field, otherwise the column's own
// field. A null result means that there is nothing to filter on, and the builders then leave the
// column out.
TField* dbutils::ColumnFilterField(TColumnVx* Column) {
  TDBGridColumnLookupDataVx* Lookup = Column->LookupParams();
  if (Lookup && Lookup->LookupActive()) {
    const TFieldsArrVx Keys = Lookup->KeyFields();
    return Keys.empty() ? nullptr : Keys.front();
  }
  return Column->Field();
}

namespace {

using dbutils::ColumnFilterField;

String ColumnFilterFieldNameFor(TColumnVx* Column, bool UseFieldOrigin) {
  TField* Field = ColumnFilterField(Column);
  if (!Field) return String();
  // The origin is used only when the column filter names no data field of its own; an explicit
  // data field takes precedence.
  if (UseFieldOrigin && !Field->Origin().empty() && ColumnFilterDataField(Column).empty()) return Field->Origin();
  return ColumnFilterFieldName(Column);
}

// The conditions of the grid's columns joined by " AND "; the separator's
// last four characters are cut, so the text keeps a trailing blank.
String JoinColumnConditions(TCustomDBGridVx* Grid, const std::function<String(TColumnVx*)>& ColumnCondition) {
  String Result;
  TDBGridColumnsVx* Columns = Grid->Columns();
  for (Integer i = 0; i < Columns->Count(); ++i) {
    const String C = ColumnCondition(Columns->Columns(i));
    if (!C.empty()) Result += C + " AND ";
  }
  DeleteLast(Result, 4);
  return Result;
}

}  // namespace

// Builds the filter text of the complete grid with a formatter that decides on the syntax, such as
// one of the two functions above. It returns an empty text when the grid, its data source, the
// data set or the formatter is absent.
String GetExpressionAsFilterString(TCustomDBGridVx* Grid, const TOneExpressionFilterStringProcVx& OneExpressionFormatter,
                                   const TDateValueToSQLStringProcVx& DateValueToSQLString, bool UseFieldOrigin,
                                   bool SupportsLike, TNullComparisonSyntaxVx NullComparisonSyntax,
                                   bool IsInOperatorSupported, TSQLFilterParamsVx* Params) {
  if (!Grid || !Grid->DataSource() || !Grid->DataSource()->DataSet() || !OneExpressionFormatter) return String();
  TDataSet* DataSet = Grid->DataSource()->DataSet();
  return JoinColumnConditions(Grid, [&](TColumnVx* Column) -> String {
    const TSTFilterExpressionVx E = ColumnFilterExpression(Column);
    // A column without a type, a field or a first operator contributes nothing, and
    // JoinColumnConditions skips its empty text.
    if (E.ExpressionType == botNon || !ColumnFilterField(Column) || E.Operator1 == foNon) return String();
    const String FieldName = ColumnFilterFieldNameFor(Column, UseFieldOrigin);
    String Text = OneExpressionFormatter(E.Operator1, E.Operand1, FieldName, DataSet, DateValueToSQLString,
                                         SupportsLike, NullComparisonSyntax, IsInOperatorSupported, Params);
    if (E.Relation != foNon)
      Text += " " + STFilterOperatorsSQLStrMapVx[E.Relation] +
              OneExpressionFormatter(E.Operator2, E.Operand2, FieldName, DataSet, DateValueToSQLString, SupportsLike,
                                     NullComparisonSyntax, false, Params);
    // AND binds more tightly than OR, and the columns are joined with AND. Without the brackets,
    // one alternative of this column would combine with the conditions of its neighbours.
    if (E.Relation == foOR) Text = "(" + Text + ")";
    return Text;
  });
}

// ---------------------------------------------------------------------------
// Pattern matching and text location

String DefaultMakeStringRoughVx(const String& S) {
  // The base letters of U+00C0 .. U+017F; letters without a decomposition map to themselves.
  static const std::u32string Fold =
      U"AAAAAA\U000000C6CEEEEIIII\U000000D0NOOOOO\U000000D7\U000000D8UUUUY\U000000DE\U000000DFaaaaaa\U000000E6"
      U"ceeeeiiii\U000000F0nooooo\U000000F7\U000000F8uuuuy\U000000FEyAaAaAaCcCcCcCcDd\U00000110\U00000111"
      U"EeEeEeEeEeGgGgGgGgHh\U00000126\U00000127IiIiIiIiI\U00000131\U00000132\U00000133JjKk\U00000138LlLlLl"
      U"\U0000013F\U00000140\U00000141\U00000142NnNnNn\U00000149\U0000014A\U0000014BOoOoOo\U00000152\U00000153"
      U"RrRrRrSsSsSsSsTtTt\U00000166\U00000167UuUuUuUuUuUuWwYyYZzZzZz\U0000017F";
  // The ASCII signs that survive beside letters and digits. The others, for example brackets, "*",
  // "_" and "|", are dropped together with control characters, so "Crème (1)" becomes "Creme 1".
  static const std::u32string Kept = U" !\"#$%&'+,-./:;<=>?[\\]^{}~@";
  std::u32string Result;
  for (char32_t C : Utf8Decode(S)) {
    // The table starts at U+00C0, so the code point minus 0xC0 is the index. A folded letter is
    // ASCII and then goes through the test below like any other character.
    if (C >= 0xC0 && C < 0xC0 + Fold.size()) C = Fold[C - 0xC0];
    if (C < 0x80) {
      if ((C >= U'0' && C <= U'9') || (C >= U'a' && C <= U'z') || (C >= U'A' && C <= U'Z') ||
          Kept.find(C) != std::u32string::npos)
        Result += C;
      continue;
    }
    // Combining marks, the Latin-1 signs and general punctuation go; other
    // characters are taken as letters.
    const bool Drop = (C >= 0x80 && C < 0xC0) || C == 0xD7 || C == 0xF7 || (C >= 0x300 && C <= 0x36F) ||
                      (C >= 0x2000 && C <= 0x206F);
    if (!Drop) Result += C;
  }
  return Utf8Encode(Result);
}

Integer DefaultCaseInsensitiveStringCompareVx(const String& S1, const String& S2) { return AnsiCompareText(S1, S2); }

// Compares without regard to case after both texts went through the replaceable roughening
// function. If none is set, the comparison still ignores case but keeps accents.
Integer DefaultRoughStringCompareVx(const String& S1, const String& S2) {
  if (MakeStringRoughProcVx)
    return DefaultCaseInsensitiveStringCompareVx(MakeStringRoughProcVx(S1), MakeStringRoughProcVx(S2));
  return DefaultCaseInsensitiveStringCompareVx(S1, S2);
}

TRoughStringCompareProcVx RoughStringCompareProcVx = DefaultRoughStringCompareVx;

namespace {

// Replaces Old by New until none is left.
void ReplaceAllRepeatedly(std::u32string& S, const std::u32string& Old, const std::u32string& New) {
  // Searches from the start after each replacement, so "%%%" shrinks to "%%" and then to "%". New
  // must not contain Old, or the loop would not end.
  for (std::size_t P = S.find(Old); P != std::u32string::npos; P = S.find(Old)) S.replace(P, Old.size(), New);
}

}  // namespace

// Matches a text against a pattern in which "%" stands for any run of characters and "_" for one.
// These two signs are fixed; the last two parameters are not used. Pattern and value are decoded
// to code points first, so "_" covers one character and not one byte.
bool StringIsMatchLikePattern(const String& Value, const String& Pattern, bool CaseInsensitive, const String&,
                              const String&) {
  // This also settles the case of an empty value with an empty pattern, which the emptiness test
  // below would reject.
  if (Value == Pattern) return true;
  const bool OneCharWildcard = true;
  std::u32string P = Utf8Decode(CaseInsensitive ? AnsiUpperCase(Pattern) : Pattern);
  std::u32string V = Utf8Decode(CaseInsensitive ? AnsiUpperCase(Value) : Value);
  ReplaceAllRepeatedly(P, U"%%", U"%");
  if (OneCharWildcard) {
    // A "_" next to a "%" is absorbed by it, so "a_%" is treated as "a%" and matches a lone "a"
    // too. The segments between percent signs therefore do not begin or end with "_" where they
    // touch one.
    ReplaceAllRepeatedly(P, U"_%", U"%");
    ReplaceAllRepeatedly(P, U"%_", U"%");
  }
  if (P == U"%") return true;
  if (P.empty() || V.empty()) return false;
  auto Same = [OneCharWildcard](char32_t PC, char32_t VC) { return PC == VC || (OneCharWildcard && PC == U'_'); };

  std::size_t p = 0, i = 0;  // 0-based here
  while (i < V.size() && p < P.size()) {
    // The test for "%" in the pattern is needed because a "%" in the value would otherwise match
    // it as an ordinary character.
    if (Same(P[p], V[i]) && P[p] != U'%') {
      ++p;
      ++i;
      continue;
    }
    if (P[p] != U'%') return false;
    const std::size_t Next = P.find(U'%', p + 1);
    if (Next == std::u32string::npos) {
      // The tail after the last "%" must match the end of the value.
      const std::u32string Tail = P.substr(p + 1);
      // The tail may not reach back into characters that earlier parts of the pattern have already
      // used.
      if (Tail.size() > V.size() - i) return false;
      for (std::size_t k = 0; k < Tail.size(); ++k)
        if (!Same(Tail[Tail.size() - 1 - k], V[V.size() - 1 - k])) return false;
      return true;
    }
    // The text between two percent signs is looked up at its earliest place from i on, which
    // leaves as much as possible of the value for the rest. For %B%D and ABCD, B is found at index
    // 1, i becomes 2, and the tail D is then compared with the end.
    const std::u32string Segment = P.substr(p + 1, Next - p - 1);
    // Stays on the next "%", so the following round treats it as the start of another segment or
    // of the tail.
    p = Next;
    bool Found = false;
    for (std::size_t Start = i; Start + Segment.size() <= V.size(); ++Start) {
      std::size_t k = 0;
      while (k < Segment.size() && Same(Segment[k], V[Start + k])) ++k;
      if (k == Segment.size()) {
        i = Start + Segment.size();
        Found = true;
        break;
      }
    }
    if (!Found) return false;
  }
  // Characters of the value are left over and no "%" remains to take them. In the opposite case,
  // pattern characters left over are accepted only if they are wildcards.
  if (i < V.size()) return false;
  for (; p < P.size(); ++p)
    if (P[p] != U'%' && !(OneCharWildcard && P[p] == U'_')) return false;
  return true;
}

namespace {

// Whether the grid can read a column's values as text for a search; a
// column without a field always can.
bool CanSearchColumnText(TCustomDBGridVx* Grid, TColumnVx* Column);

// The state of one text search over a grid.
class TGridTextSearch {
 public:
  // The field name, the search text and the event are kept as references, so the object must not
  // outlive the arguments. DefaultLocateDatasetTextVx uses it as a temporary within one call.
  TGridTextSearch(TCustomDBGridVx* AGrid, const String& AFieldName, const String& AText,
                  TLocateTextOptionsVx AOptions, TLocateTextDirectionVx ADirection, TLocateTextMatchingVx AMatching,
                  Integer ATimeOut, const TLocateTextCheckValueEventVx& ACheckValueEvent)
      : Grid(AGrid),
        DataSet(AGrid->DataSet()),
        FieldName(AFieldName),
        Text(AText),
        Options(AOptions),
        Direction(ADirection),
        Matching(AMatching),
        TimeOut(ATimeOut),
        CheckValueEvent(ACheckValueEvent) {}

  bool Run();

 private:
  TCustomDBGridVx* Grid;
  TDataSet* DataSet;
  const String& FieldName;
  const String& Text;
  TLocateTextOptionsVx Options;
  TLocateTextDirectionVx Direction;
  TLocateTextMatchingVx Matching;
  Integer TimeOut;
  const TLocateTextCheckValueEventVx& CheckValueEvent;

  std::vector<TColumnVx*> Columns;
  // An index into Columns, the list of searched columns, and not into the grid's own columns.
  Integer ColIndex = 0;
  Integer SelRowIndex = 0;
  bool InSelectedRows = false;
  bool InSelectedRect = false;
  // These two flags replace Bof and Eof while the search is confined to selected rows or a
  // rectangle, because the edges of a selection are usually not the edges of the data set.
  // RecordStep sets them and Run clears them when it wraps round.
  bool UpEnd = false;
  bool DownEnd = false;
  // Set when a step reaches for another record and cleared by ShouldStop, so the checks for keys
  // and time run once per record and not once per cell.
  bool RecordStepped = false;
  DWORD StartTick = 0;

  bool Up() const { return Direction == ltdUpVx; }
  void CollectColumns();
  bool AtEnd() const;
  void GoFirst();
  void GoLast();
  void Step();
  void RecordStep(bool Forward);
  bool CellMatches(TColumnVx* Column);
  bool ShouldStop();
};

// Chooses the searched columns by the first rule that applies: the named field, the selected
// columns, the columns of the selected rectangle, the visible columns, and finally the current
// column. For a name, the first column with that field is taken. An empty list makes Run return
// false.
void TGridTextSearch::CollectColumns() {
  TDBGridColumnsVx* All = Grid->Columns();
  TDBGridVxSelection* Sel = Grid->Selection();
  if (!FieldName.empty()) {
    for (Integer i = 0; i < All->Count(); ++i)
      if (SameText(All->Columns(i)->FieldName(), FieldName)) {
        Columns.push_back(All->Columns(i));
        break;
      }
  } else if (Options.Contains(ltoInsideSelectionVx) && Sel->SelectionType() == gstColumns) {
    for (Integer i = 0; i < Sel->Columns()->Count(); ++i)
      if (CanSearchColumnText(Grid, Sel->Columns()->Columns(i))) Columns.push_back(Sel->Columns()->Columns(i));
  } else if (Options.Contains(ltoInsideSelectionVx) && Sel->SelectionType() == gstRectangle) {
    TColumnsVxList* Visible = Grid->VisibleColumns();
    // The bounds of the rectangle are checked against the visible columns, so indexes outside that
    // list are skipped.
    for (Integer i = Sel->Rect()->LeftCol(); i <= Sel->Rect()->RightCol() && i < Visible->Count(); ++i)
      if (i >= 0 && CanSearchColumnText(Grid, Visible->Columns(i))) Columns.push_back(Visible->Columns(i));
  } else if (Options.Contains(ltoAllFieldsVx)) {
    TColumnsVxList* Visible = Grid->VisibleColumns();
    for (Integer i = 0; i < Visible->Count(); ++i)
      if (CanSearchColumnText(Grid, Visible->Columns(i))) Columns.push_back(Visible->Columns(i));
  } else {
    const Integer i = Grid->SelectedIndex();
    if (i >= 0 && i < All->Count()) Columns.push_back(All->Columns(i));
  }
}

bool TGridTextSearch::AtEnd() const {
  if (InSelectedRows || InSelectedRect) return Up() ? UpEnd : DownEnd;
  return Up() ? DataSet->Bof() : DataSet->Eof();
}

// Goes to the first cell of the searched range, which is the first selected row, the top of the
// rectangle or the first record. The column index is reset along with the record, as Run reads
// both right after.
void TGridTextSearch::GoFirst() {
  if (InSelectedRows) {
    SelRowIndex = 0;
    DataSet->GotoBookmark(Grid->Selection()->Rows()->Items(0));
  } else if (InSelectedRect) {
    DataSet->GotoBookmark(Grid->Selection()->Rect()->TopRow());
  } else {
    DataSet->First();
  }
  ColIndex = 0;
}

void TGridTextSearch::GoLast() {
  if (InSelectedRows) {
    SelRowIndex = Grid->Selection()->Rows()->Count() - 1;
    DataSet->GotoBookmark(Grid->Selection()->Rows()->Items(SelRowIndex));
  } else if (InSelectedRect) {
    DataSet->GotoBookmark(Grid->Selection()->Rect()->BottomRow());
  } else {
    DataSet->Last();
  }
  // An upward search reads the columns from right to left, so it begins at the last one.
  ColIndex = Integer(Columns.size()) - 1;
}

void TGridTextSearch::RecordStep(bool Forward) {
  RecordStepped = true;
  if (InSelectedRows) {
    TBookmarkListVx* Rows = Grid->Selection()->Rows();
    if (Forward) {
      // At the edge of the selection the cursor stays where it is and only the flag is set; AtEnd
      // then reports the end to Run.
      if (SelRowIndex >= Rows->Count() - 1) {
        DownEnd = true;
        return;
      }
      ++SelRowIndex;
    } else {
      if (SelRowIndex <= 0) {
        UpEnd = true;
        return;
      }
      --SelRowIndex;
    }
    DataSet->GotoBookmark(Rows->Items(SelRowIndex));
    return;
  }
  if (InSelectedRect) {
    TDBGridVxSelectionRect* R = Grid->Selection()->Rect();
    const TBookmark Edge = Forward ? R->BottomRow() : R->TopRow();
    // The rectangle stores its rows as bookmarks, so the edge is recognised by comparing bookmarks
    // and not by counting rows.
    if (DataSet->CompareBookmarks(DataSet->Bookmark(), Edge) == 0) {
      (Forward ? DownEnd : UpEnd) = true;
      return;
    }
  }
  if (Forward)
    DataSet->Next();
  else
    DataSet->Prior();
}

// Moves to the next cell in the search direction. With ltoAllFieldsVx it runs through the columns
// of a record first; otherwise it changes only the record and stays in the column where the search
// began, even if several columns were collected.
void TGridTextSearch::Step() {
  const bool Forward = !Up();
  if (Options.Contains(ltoAllFieldsVx) && Columns.size() > 1) {
    if (Forward && ColIndex < Integer(Columns.size()) - 1) {
      ++ColIndex;
      return;
    }
    if (!Forward && ColIndex > 0) {
      --ColIndex;
      return;
    }
    RecordStep(Forward);
    ColIndex = Forward ? 0 : Integer(Columns.size()) - 1;
    return;
  }
  RecordStep(Forward);
}

bool TGridTextSearch::CellMatches(TColumnVx* Column) {
  // A handler replaces the built-in comparison completely, including the options for case and
  // whole words.
  if (CheckValueEvent) {
    bool Found = false;
    CheckValueEvent(Column, Found, Text);
    return Found;
  }
  String Cell = Options.Contains(ltoMatchFormatVx) ? Column->DisplayText() : Column->EditText();
  String Search = Text;
  if (Options.Contains(ltoCaseInsensitiveVx)) {
    Cell = AnsiUpperCase(Cell);
    Search = AnsiUpperCase(Search);
  }
  // The whole-word option takes effect only for matches anywhere in the cell. With the other two
  // kinds of matching it is ignored.
  if (Options.Contains(ltoWholeWordsVx) && Matching == ltmAnyPartVx)
    return StringSearch(Search, Cell, true, true, 1) > 0;
  switch (Matching) {
    case ltmAnyPartVx: return Pos(Search, Cell) > 0;
    case ltmWholeVx: return Cell == Search;
    case ltmFromBegingVx: return Cell.compare(0, Search.size(), Search) == 0;
  }
  return false;
}

bool TGridTextSearch::ShouldStop() {
  if (!RecordStepped) return false;
  RecordStepped = false;
  MSG Msg;
  // Escape is first looked at without removing it. Once recognised, it is taken out of the queue
  // so that the grid does not process it after the search.
  if (Options.Contains(ltoStopOnEscapeVx) && Grid->HandleAllocated() &&
      PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && Msg.wParam == VK_ESCAPE) {
    PeekMessage(&Msg, Grid->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
    return true;
  }
  // Any other waiting key stops the search too, but its message stays in the queue and is handled
  // normally afterwards.
  if (Options.Contains(ltoStopKeyMessageVx) && GetFocus() &&
      PeekMessage(&Msg, GetFocus(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE))
    return true;
  // The tick counter wraps round to 0, but the unsigned subtraction still gives the elapsed time.
  // A limit of 0 means no time limit.
  return TimeOut != 0 && Integer(GetTickCount() - StartTick) > TimeOut;
}

bool TGridTextSearch::Run() {
  // An inactive or empty data set and a grid without visible columns give false before the cursor
  // is touched.
  if (!DataSet || !DataSet->Active() || DataSet->IsEmpty() || Grid->VisibleColumns()->Count() == 0) return false;
  CollectColumns();
  if (Columns.empty()) return false;
  StartTick = GetTickCount();

  // The start column: the current one (the search panel's while it
  // searches), unless rows are selected whole.
  TDBGridSearchPanelVx* Panel = Grid->SearchPanel();
  const bool PanelActive = Panel && Panel->Active();
  // An index of -1, meaning no column, is raised to 0 so that the lookup below stays in range.
  Integer Found = std::max<Integer>(PanelActive ? Panel->FoundColumnIndex() : Grid->SelectedIndex(), 0);
  ColIndex = 0;
  if (Found < Grid->Columns()->Count())
    for (std::size_t i = 0; i < Columns.size(); ++i)
      if (Columns[i] == Grid->Columns()->Columns(Found)) ColIndex = Integer(i);
  if (Grid->Options().Contains(dgRowSelect) && !PanelActive && FieldName.empty()) ColIndex = 0;

  TDBGridVxSelection* Sel = Grid->Selection();
  if (Options.Contains(ltoInsideSelectionVx)) {
    InSelectedRows = Sel->SelectionType() == gstRecordBookmarks && Sel->Rows()->Count() > 0;
    InSelectedRect = Sel->SelectionType() == gstRectangle;
  }
  if (InSelectedRows) {
    // If the current record is not among the selected rows, the search starts from the first
    // selected one.
    SelRowIndex = Sel->Rows()->IndexOf(DataSet->Bookmark());
    if (SelRowIndex < 0) {
      SelRowIndex = 0;
      DataSet->GotoBookmark(Sel->Rows()->Items(0));
    }
  }

  // The search moves the data set's real cursor, so linked controls are switched off meanwhile.
  // Both the normal path and the exception path must switch them on again, or the grid would stop
  // following the data set.
  DataSet->DisableControls();
  const TBookmark Saved = DataSet->Bookmark();
  bool Result = false;
  try {
    // ltdAllVx starts at the first cell. The other directions leave the current cell first, so
    // repeating a search finds the next hit and not the same one again.
    if (Direction == ltdAllVx)
      GoFirst();
    else
      Step();
    bool Wrapped = false;
    for (;;) {
      if (AtEnd()) {
        // The first arrival at the end moves to the opposite side, the second one ends the search.
        // In this way the part before the starting point is searched as well, and the loop stays
        // finite without a hit.
        if (Wrapped) break;
        if (Up())
          GoLast();
        else
          GoFirst();
        Wrapped = true;
        // Without clearing these flags, AtEnd would be true again in the next round and the search
        // would stop after a single cell.
        UpEnd = DownEnd = false;
      }
      TColumnVx* Column = Columns[std::size_t(ColIndex)];
      if (CellMatches(Column)) {
        Result = true;
        // The hit is reported as a column index of the grid, to the search panel if it started the
        // search and otherwise to the grid's selection. The data set stays on the record found.
        if (PanelActive)
          Panel->SetFoundColumnIndex(Column->Index());
        else
          Grid->SetSelectedIndex(Column->Index());
        break;
      }
      Step();
      // Must follow Step, which sets the flag that ShouldStop looks at. Being stopped counts as
      // not found, so the cursor goes back.
      if (ShouldStop()) break;
    }
    if (!Result) DataSet->GotoBookmark(Saved);
  } catch (...) {
    DataSet->EnableControls();
    throw;
  }
  DataSet->EnableControls();
  return Result;
}

}  // namespace

bool DefaultLocateDatasetTextVx(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                                TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                TLocateTextMatchingVx Matching, Integer TimeOut,
                                const TLocateTextCheckValueEventVx& CheckValueEvent) {
  if (!Grid || !Grid->DataSource()) return false;
  return TGridTextSearch(Grid, FieldName, Text, Options, Direction, Matching, TimeOut, CheckValueEvent).Run();
}

bool LocateDatasetTextVx(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                         TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                         TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                         const TLocateTextCheckValueEventVx& CheckValueEvent) {
  // A features object registered for the class of the data set takes over the search. Without one
  // the default search runs, and the tree range is not passed to it. Neither call sets a time
  // limit.
  TDatasetFeaturesVx* Features = Grid ? GetDatasetFeaturesForDataSet(Grid->DataSet()) : nullptr;
  if (Features)
    return Features->LocateText(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange, 0,
                                CheckValueEvent);
  return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, 0, CheckValueEvent);
}

namespace {

bool CanSearchColumnText(TCustomDBGridVx* Grid, TColumnVx* Column) {
  // If the grid has a center, its answer decides alone. The list of field types below applies only
  // without one.
  if (Grid && Grid->Center()) return Grid->Center()->CanColumnValueReadAsText(Grid, Column);
  TField* F = Column->Field();
  if (!F) return true;
  switch (F->DataType()) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftCursor:
    case ftArray:
    case ftReference:
    case ftDataSet:
    case ftOraBlob:
    case ftOraClob:
    case ftInterface:
    case ftIDispatch:
    case ftConnection:
    case ftParams:
    case ftStream:
    case ftTimeStampOffset:
    case ftObject:
    case ftUnknown: return false;
    default: return true;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Dialog entry points and edit actions

void ExecuteDBGridVxFindDialog(TCustomDBGridVx*, const String&, const String&, const TColumnFieldsArrVx&, bool) {}

// The default procedure does nothing, so a real dialog has to be assigned here. Because the
// variable is set from the start, ExecuteFindDialog returns true for a grid even while the default
// is in place.
TExecuteDBGridVxFindDialogProc ExecuteDBGridVxFindDialogProc = ExecuteDBGridVxFindDialog;
TStartDBGridVxColumnFilterDialogProcVx StartDBGridVxColumnFilterDialogProc;

// False also covers the case that no filter dialog has been installed.
bool StartDBGridVxColumnFilterDialog(TColumnVx* Column) {
  return StartDBGridVxColumnFilterDialogProc ? StartDBGridVxColumnFilterDialogProc(Column) : false;
}

TDBGridVxEditActionProcVx DBGridVx_DoCutAction;
TDBGridVxEditActionProcVx DBGridVx_DoCopyAction;
TDBGridVxEditActionProcVx DBGridVx_DoPasteAction;
TDBGridVxEditActionProcVx DBGridVx_DoDeleteAction;

// ---------------------------------------------------------------------------
// Features base

String TDatasetFeaturesVx::BuildSortingString(TCustomDBGridVx* Grid, TDataSet*) {
  if (!Grid) return String();
  String Result;
  TColumnsVxList* Marked = Grid->SortMarkedColumns();
  for (Integer i = 0; i < Marked->Count(); ++i) {
    TColumnVx* Column = Marked->Columns(i);
    TField* Field = Column->Field();
    // A lookup field is replaced by the key fields through which it gets its value.
    if (Field && Field->FieldKind() == fkLookup) {
      const std::vector<String> Keys = SplitFieldNames(Field->KeyFields());
      for (std::size_t k = 0; k < Keys.size(); ++k) Result += (k ? ", " : "") + LFBr + Keys[k] + RFBr;
    } else {
      Result += LFBr + Column->FieldName() + RFBr;
    }
    const TSortMarkerVx Marker = Column->Title()->SortMarker();
    // The grid's center may define what a sort marker means; without one, smDownVx stands for
    // descending.
    const bool Descending = Grid->Center() ? Grid->Center()->GetSortOrderForSortMarker(Grid, Column, Marker)
                                           : Marker == smDownVx;
    Result += Descending ? " DESC, " : ", ";
  }
  // Cuts the ", " after the last column. A descending A followed by an ascending B gives "[A]
  // DESC, [B]".
  DeleteLast(Result, 2);
  return Result;
}

// Restricts the simple text filter to stored and internally calculated fields when it has to
// choose the fields itself.
bool TDatasetFeaturesVx::CanFilterField(TField* Field) {
  return Field && (Field->FieldKind() == fkData || Field->FieldKind() == fkInternalCalc);
}

bool TDatasetFeaturesVx::CheckFieldForSimpleTextFilter(TField* Field) {
  if (!Field) return false;
  switch (Field->DataType()) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftOraClob:
    case ftGuid:
    case ftFixedWideChar:
    case ftWideMemo:
    case ftOraInterval: return true;
    default: return false;
  }
}

// A record matches when every column accepts it, just as the text route joins the columns with
// AND. Without a grid everything matches.
bool TDatasetFeaturesVx::CheckCurrentRecordMatchesGridSTFilter(TCustomDBGridVx* Grid, TDataSet* DataSet) {
  if (!Grid) return true;
  TDBGridColumnsVx* Columns = Grid->Columns();
  for (Integer i = 0; i < Columns->Count(); ++i)
    if (!CheckCurrentRecordMatchesGridSTFilterColumn(Columns->Columns(i), Grid, DataSet)) return false;
  return true;
}

bool TDatasetFeaturesVx::CheckCurrentRecordMatchesGridSTFilterColumn(TColumnVx* Column, TCustomDBGridVx* Grid,
                                                                     TDataSet* DataSet) {
  const TSTFilterExpressionVx E = ColumnFilterExpression(Column);
  // A column without a filter has the type botNon and does not restrict anything.
  if (E.ExpressionType == botNon) return true;
  const bool First = CheckCurrentRecordMatchesSimpleExpression(Column, Grid, DataSet, E.Operator1, E.Operand1);
  if (E.Relation == foNon) return First;
  const bool Second = CheckCurrentRecordMatchesSimpleExpression(Column, Grid, DataSet, E.Operator2, E.Operand2);
  return E.Relation == foAND ? First && Second : First || Second;
}

// Evaluates one condition directly on the current record, without building a filter text. A column
// without a field is compared as if its value were Null.
bool TDatasetFeaturesVx::CheckCurrentRecordMatchesSimpleExpression(TColumnVx* Column, TCustomDBGridVx*, TDataSet*,
                                                                   TSTFilterOperatorVx Operator,
                                                                   const Variant& Operand) {
  Variant Test = Operand;
  // The four null operators are reduced to equality or inequality with Null, so the switch below
  // needs no cases for them.
  if (Operator == foNull || Operator == foEqualToNull) {
    Operator = foEqual;
    Test = Null();
  } else if (Operator == foNotNull || Operator == foNotEqualToNull) {
    Operator = foNotEqual;
    Test = Null();
  }
  if (Operator == foNon) return true;
  TField* Field = Column ? Column->Field() : nullptr;
  const Variant Value = Field ? Field->AsVariant() : Null();
  switch (Operator) {
    case foEqual: return VarEquals(Value, Test);
    case foNotEqual: return !VarEquals(Value, Test);
    case foGreaterThan:
    case foLessThan:
    case foGreaterOrEqual:
    case foLessOrEqual: {
      // If the two values have no order, none of the three relations applies and each of the four
      // comparisons is false.
      const TVariantRelationship R = VarCompareValue(Value, Test);
      if (R == vrEqual) return Operator == foGreaterOrEqual || Operator == foLessOrEqual;
      if (R == vrLessThan) return Operator == foLessThan || Operator == foLessOrEqual;
      if (R == vrGreaterThan) return Operator == foGreaterThan || Operator == foGreaterOrEqual;
      return false;
    }
    case foLike:
    case foNotLike: {
      // Patterns are matched here without regard to case.
      const bool Match = StringIsMatchLikePattern(VarToStr(Value), VarToStr(Test), true, "_", "%");
      return Operator == foLike ? Match : !Match;
    }
    case foIn:
    case foNotIn: {
      bool Found = false;
      for (const Variant& E : OperandElements(Test))
        if (VarEquals(Value, E)) {
          Found = true;
          break;
        }
      return Operator == foIn ? Found : !Found;
    }
    default: return false;
  }
}

TMTDataFieldVx* TDatasetFeaturesVx::CreateAndAsignMTDateField(TMTDataStructVx*, TField*) { return nullptr; }

String TDatasetFeaturesVx::GetLikeWildcardForSeveralCharacters() { return "*"; }

TLocalFilterApplyingWayVx TDatasetFeaturesVx::GetLocalFilterApplyingWay() { return lfawPropertyFilterVx; }

bool TDatasetFeaturesVx::LocateText(TCustomDBGridVx* Grid, const String& FieldName, const String& Text,
                                    TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                    TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx, Integer TimeOut,
                                    const TLocateTextCheckValueEventVx& CheckValueEvent) {
  return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, TimeOut, CheckValueEvent);
}

// Moves the listed records to ToRecNo by reading their values, deleting them and inserting them
// again. False means the data set cannot do it. With CheckOnly, or with nothing to move, it
// returns true without changing anything, so the same call can ask beforehand whether a move is
// possible.
bool TDatasetFeaturesVx::MoveRecords(TObject* Sender, TBMListVx* BookmarkList, Integer ToRecNo, bool CheckOnly) {
  TCustomDBGridVx* Grid = dynamic_cast<TCustomDBGridVx*>(Sender);
  TDataSet* DataSet = Grid ? Grid->DataSet() : nullptr;
  if (!DataSet || !DataSet->CanModify()) return false;
  // Records are moved by deleting and inserting them again: a data field
  // that cannot be written would come back with another value.
  for (Integer f = 0; f < DataSet->FieldCount(); ++f) {
    TField* F = DataSet->Fields()->Fields(f);
    if (F->FieldKind() == fkData && !F->CanModify()) return false;
  }
  if (CheckOnly || !BookmarkList || BookmarkList->Count() == 0) return true;

  struct TMovedRow {
    TBookmark Bookmark;
    std::vector<Variant> Values;
    bool Selected = false;
    bool Deleted = false;
    bool Posted = false;
  };
  std::vector<TMovedRow> Rows;
  // The rows are collected in reverse. They are also deleted in this order, while the insertion
  // loop runs backwards and so restores the order of the bookmark list.
  for (Integer i = BookmarkList->Count() - 1; i >= 0; --i) Rows.push_back({BookmarkList->Items(i), {}, false});
  TBookmarkListVx* Selected = Grid->SelectedRows();
  auto PutValues = [DataSet](const TMovedRow& R) {
    for (Integer f = 0; f < DataSet->FieldCount() && f < Integer(R.Values.size()); ++f) {
      TField* F = DataSet->Fields()->Fields(f);
      // Fields that cannot be written, such as calculated ones, are skipped. The check at the top
      // has made sure that no stored data field is among them.
      if (F->CanModify()) F->SetAsVariant(R.Values[std::size_t(f)]);
    }
  };

  struct TControlsGuard {
    // Its destructor switches the controls on again on every way out, including the rethrown
    // exception.
    TDataSet* D;
    ~TControlsGuard() { D->EnableControls(); }
  };
  DataSet->DisableControls();
  TControlsGuard Guard{DataSet};
  // Decided before any record is deleted, while the record count still matches the number the
  // caller passed.
  const bool AppendMode = ToRecNo >= DataSet->RecordCount();
  // This loop must finish before the first deletion, since afterwards neither the values nor the
  // record numbers could be read.
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    DataSet->GotoBookmark(Rows[i].Bookmark);
    for (Integer f = 0; f < DataSet->FieldCount(); ++f)
      Rows[i].Values.push_back(DataSet->Fields()->Fields(f)->AsVariant());
    // Deleting records in front of the target shifts it towards the start. The first row read is
    // not counted. Moving records 1 and 2 to 4 reads record 2 first and then record 1, which lies
    // before 4 and lowers the target to 3.
    if (i > 0 && DataSet->RecNo() < ToRecNo) --ToRecNo;
    Integer Index = -1;
    if (Selected && Selected->Find(Rows[i].Bookmark, Index)) {
      Rows[i].Selected = true;
      // The bookmark of a record about to be deleted is taken out of the selection. The flag
      // remembers to select the record again once it has been inserted.
      Selected->DeleteItem(Index);
    }
  }
  try {
    for (TMovedRow& R : Rows) {
      DataSet->GotoBookmark(R.Bookmark);
      DataSet->Delete();
      // Deleted and Posted together tell the handler below which rows are missing from the data
      // set, so each must be set right after its step has succeeded.
      R.Deleted = true;
    }
    for (std::size_t k = Rows.size(); k-- > 0;) {
      TMovedRow& R = Rows[k];
      if (AppendMode) {
        DataSet->Append();
      } else {
        // Only the first row goes to the target number. For each later one the cursor moves on
        // from the row just posted and inserts there, so the rows end up one after another.
        if (k == Rows.size() - 1)
          DataSet->SetRecNo(ToRecNo);
        else
          DataSet->Next();
        DataSet->Insert();
      }
      PutValues(R);
      DataSet->Post();
      R.Posted = true;
      if (R.Selected && Selected) Selected->SetCurrentRowSelected(true);
    }
  } catch (...) {
    // No record may be lost: what was deleted and not yet put back is
    // appended again before the error passes on.
    DataSet->Cancel();
    for (std::size_t k = Rows.size(); k-- > 0;) {
      TMovedRow& R = Rows[k];
      if (!R.Deleted || R.Posted) continue;
      // A row that cannot be restored is cancelled and the loop goes on, so one failure does not
      // keep the remaining rows from being put back.
      try {
        DataSet->Append();
        PutValues(R);
        DataSet->Post();
      } catch (...) {
        DataSet->Cancel();
      }
    }
    throw;
  }
  return true;
}

TNullComparisonSyntaxVx TDatasetFeaturesVx::NullComparisonSyntax(TCustomDBGridVx*, TDataSet*, bool) {
  return ncsAsIsNullVx;
}

void TDatasetFeaturesVx::ApplyFilter(TObject* Sender, TDataSet* DataSet, bool IsReopen) {
  if (!Sender) return;
  ApplyGridLocalFilter(As<TCustomDBGridVx>(Sender), DataSet, IsReopen);
}

void TDatasetFeaturesVx::ApplyGridLocalFilter(TCustomDBGridVx* Grid, TDataSet* DataSet, bool) {
  if (!Grid || !Grid->DataSource() || !Grid->DataSource()->DataSet()) return;
  // With the event method no filter text is set; the grid is told to check the records itself.
  if (GetLocalFilterApplyingWay() == lfawEventFilterVx) {
    // The grid filters through its hook of the data set's record filter.
    if (Grid->STFilter()) Grid->STFilter()->SetDataSetFilterEventNeeded(true);
    return;
  }
  TDataSet* Target = Grid->DataSource()->DataSet();
  // The text is assigned before filtering is switched on, so the new condition applies from the
  // start. The filter is set on the grid's own data set, even if another one was passed for
  // building the text.
  Target->SetFilter(GetGridFilterAsFilterString(Grid, DataSet ? DataSet : Target, true));
  Target->SetFiltered(true);
}

String TDatasetFeaturesVx::GetGridFilterAsFilterString(TCustomDBGridVx* Grid, TDataSet* DataSet,
                                                       bool IsLocalFilter) {
  if (!Grid || !Grid->DataSource() || !Grid->DataSource()->DataSet()) return String();
  return JoinColumnConditions(Grid, [&](TColumnVx* Column) {
    return GetColumnExpressionAsFilterString(Column, Grid, DataSet, IsLocalFilter);
  });
}

// Does the same for the features route as the lambda in GetExpressionAsFilterString, but builds
// the parts through the class's own methods, so field names, operators and values can be written
// differently for a data set class.
String TDatasetFeaturesVx::GetColumnExpressionAsFilterString(TColumnVx* Column, TCustomDBGridVx* Grid,
                                                             TDataSet* DataSet, bool IsLocalFilter) {
  const TSTFilterExpressionVx E = ColumnFilterExpression(Column);
  if (E.ExpressionType == botNon || !ColumnFilterField(Column) || E.Operator1 == foNon) return String();
  const String FieldName = GetColumnFilterFieldName(Column, Grid, DataSet, IsLocalFilter);
  String Text = GetBinaryExpressionAsFilterString(FieldName, E.Operator1, E.Operand1, Column, Grid, DataSet,
                                                  IsLocalFilter);
  if (E.Relation != foNon)
    Text += " " + STFilterOperatorsSQLStrMapVx[E.Relation] +
            GetBinaryExpressionAsFilterString(FieldName, E.Operator2, E.Operand2, Column, Grid, DataSet, IsLocalFilter);
  // The brackets keep the alternatives together when the columns are joined with AND.
  if (E.Relation == foOR) Text = "(" + Text + ")";
  return Text;
}

// Chooses the form of one condition. In goes through InListCondition, Like becomes an equality or
// inequality if it is not supported, several fields are compared one by one, and the rest goes to
// ColumnOperatorValueToFilterStrValue.
String TDatasetFeaturesVx::GetBinaryExpressionAsFilterString(const String& FieldName, TSTFilterOperatorVx Operator,
                                                             const Variant& Operand, TColumnVx* Column,
                                                             TCustomDBGridVx* Grid, TDataSet* DataSet,
                                                             bool IsLocalFilter) {
  const String F = FilterFieldNameToStrValue(FieldName, Column, Grid, DataSet, IsLocalFilter);
  auto FieldText = [&](const String& Name) {
    return FilterFieldNameToStrValue(Name, Column, Grid, DataSet, IsLocalFilter);
  };
  auto V = [&](const Variant& X) {
    return ExpressionValueToFilterStrValue(Operator, X, Column, Grid, DataSet, IsLocalFilter);
  };
  const bool Multi = FieldName.find(';') != String::npos;
  if (Operator == foIn || Operator == foNotIn) {
    const String NullTest = GetNullComparisionFilterString(foNull, Grid, DataSet, IsLocalFilter);
    // Inside a multi-field element the values stand next to "=", so they are formatted for foEqual
    // and not for the outer In operator.
    auto EqualV = [&](const Variant& X) {
      return ExpressionValueToFilterStrValue(foEqual, X, Column, Grid, DataSet, IsLocalFilter);
    };
    auto MultiField = [&](const Variant& E) {
      return MultiFieldCondition(FieldName, foEqual, E, EqualV, false, FieldText);
    };
    return InListCondition(Operator, Operand, FieldName, F, IsInOperatorSupported(Grid, DataSet, IsLocalFilter),
                           NullTest,
                           NullElementTail(Operator, F, NullTest,
                                           GetNullComparisionFilterString(foNotNull, Grid, DataSet, IsLocalFilter)),
                           V, MultiField);
  }
  if (Operator == foLike || Operator == foNotLike) {
    const bool Like = IsLikeOperatorSupported(Grid, DataSet, IsLocalFilter);
    String Result;
    if (Like)
      Result = Operator == foLike ? " " + F + " Like " : " Not (" + F + " Like ";
    else
      Result = " " + F + " " + STFilterOperatorsSQLStrMapVx[Operator == foLike ? foEqual : foNotEqual] + " ";
    Result += V(Operand);
    if (Like && Operator == foNotLike) Result += ")";
    return Result;
  }
  if (Multi) return MultiFieldCondition(FieldName, Operator, Operand, V, false, FieldText);
  return " " + F + " " + ColumnOperatorValueToFilterStrValue(Operator, Operand, Column, Grid, DataSet, IsLocalFilter);
}

String TDatasetFeaturesVx::GetColumnFilterFieldName(TColumnVx* Column, TCustomDBGridVx* Grid, TDataSet* DataSet,
                                                    bool IsLocalFilter) {
  return ColumnFilterFieldNameFor(Column, IsFilterUseFieldOrigin(Column, Grid, DataSet, IsLocalFilter));
}

String TDatasetFeaturesVx::ColumnOperatorValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Operand,
                                                               TColumnVx* Column, TCustomDBGridVx* Grid,
                                                               TDataSet* DataSet, bool IsLocalFilter) {
  // List operators and arrays are refused, because one operator with one value cannot express
  // them. GetBinaryExpressionAsFilterString handles In before it comes here.
  if (Operator == foIn || Operator == foNotIn)
    throw Exception("Operator \"In\" should be implemented in the GetBinaryExpressionAsLocalFilterString method");
  if (VarIsArray(Operand)) throw Exception("Operand should not be an Array");
  // A null test has no value to write (nor to hand a server as parameter).
  auto V = [&] { return ExpressionValueToFilterStrValue(Operator, Operand, Column, Grid, DataSet, IsLocalFilter); };
  if (Operator == foLike || Operator == foNotLike) {
    if (IsLikeOperatorSupported(Grid, DataSet, IsLocalFilter))
      return GetOperatorFilterStrValue(Operator, Grid, DataSet, IsLocalFilter) + " " + V();
    return STFilterOperatorsSQLStrMapVx[Operator == foLike ? foEqual : foNotEqual] + " " + V();
  }
  String Result = GetOperatorFilterStrValue(Operator, Grid, DataSet, IsLocalFilter);
  if (!IsNullOperator(Operator)) Result += " " + V();
  return Result;
}

bool TDatasetFeaturesVx::IsInOperatorSupported(TCustomDBGridVx*, TDataSet*, bool) { return true; }

bool TDatasetFeaturesVx::IsLikeOperatorSupported(TCustomDBGridVx*, TDataSet*, bool) { return true; }

bool TDatasetFeaturesVx::IsFilterUseFieldOrigin(TColumnVx*, TCustomDBGridVx*, TDataSet*, bool) { return false; }

String TDatasetFeaturesVx::GetNullComparisionFilterString(TSTFilterOperatorVx Operator, TCustomDBGridVx* Grid,
                                                          TDataSet* DataSet, bool IsLocalFilter) {
  const bool IsNullTest = Operator == foNull || Operator == foEqualToNull;
  // The result has no blanks around it, so callers must add the one between field and test.
  if (NullComparisonSyntax(Grid, DataSet, IsLocalFilter) == ncsAsEqualToNullVx)
    return IsNullTest ? "= Null" : "<> Null";
  return IsNullTest ? "Is Null" : "Is Not Null";
}

String TDatasetFeaturesVx::GetOperatorFilterStrValue(TSTFilterOperatorVx Operator, TCustomDBGridVx* Grid,
                                                     TDataSet* DataSet, bool IsLocalFilter) {
  // Null tests do not use the operator table, because their spelling depends on
  // NullComparisonSyntax.
  if (IsNullOperator(Operator)) return GetNullComparisionFilterString(Operator, Grid, DataSet, IsLocalFilter);
  return STFilterOperatorsSQLStrMapVx[Operator];
}

String TDatasetFeaturesVx::FilterFieldNameToStrValue(const String& FieldName, TColumnVx*, TCustomDBGridVx*,
                                                     TDataSet*, bool IsLocalFilter) {
  // Brackets are added for a local filter only; for a server the name is passed on as it is.
  return IsLocalFilter ? LFBr + FieldName + RFBr : FieldName;
}

String TDatasetFeaturesVx::ExpressionValueToFilterStrValue(TSTFilterOperatorVx Operator, const Variant& Value,
                                                           TColumnVx* Column, TCustomDBGridVx* Grid,
                                                           TDataSet* DataSet, bool IsLocalFilter) {
  if (IsDateVariant(Value))
    return DateTimeValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, IsLocalFilter);
  if (VarIsNumeric(Value)) return FloatValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, IsLocalFilter);
  return VarValueToFilterStrValue(Operator, Value, Column, Grid, DataSet, IsLocalFilter);
}

String TDatasetFeaturesVx::DateTimeValueToFilterStrValue(TSTFilterOperatorVx, const Variant& Value, TColumnVx*,
                                                         TCustomDBGridVx*, TDataSet*, bool) {
  return DateTimeToStr(VarToDateTime(Value));
}

String TDatasetFeaturesVx::FloatValueToFilterStrValue(TSTFilterOperatorVx, const Variant& Value, TColumnVx*,
                                                      TCustomDBGridVx*, TDataSet*, bool) {
  return PointFloatText(Value);
}

String TDatasetFeaturesVx::VarValueToFilterStrValue(TSTFilterOperatorVx, const Variant& Value, TColumnVx*,
                                                    TCustomDBGridVx*, TDataSet*, bool) {
  return QuotedStr(VarToStr(Value));
}

void TDatasetFeaturesVx::ApplyGridServerFilter(TCustomDBGridVx*, TDataSet*, bool) {}

// Filters text fields by one search text. "Contains" with ab on the field Name gives "[Name] like
// '*ab*'"; other operations leave out the leading wildcard and so match the beginning. Several
// fields are joined with OR.
void TDatasetFeaturesVx::ApplySimpleTextFilter(TDataSet* DataSet, const String& FieldNames,
                                               TLSAutoFilterTypeVx Operation, const String& FilterText) {
  if (!DataSet) return;
  const String Wildcard = GetLikeWildcardForSeveralCharacters();
  std::vector<TField*> Fields;
  // An empty list or "*" stands for all fields that CanFilterField accepts; otherwise the named
  // ones are used.
  if (!FieldNames.empty() && FieldNames != "*") {
    DataSet->GetFieldList(Fields, FieldNames);
  } else {
    for (Integer i = 0; i < DataSet->FieldCount(); ++i)
      if (CanFilterField(DataSet->Fields()->Fields(i))) Fields.push_back(DataSet->Fields()->Fields(i));
  }
  // Without a search text the filter is emptied, while the Filtered setting is left as it was.
  if (FilterText.empty()) {
    DataSet->SetFilter(String());
    return;
  }
  const String Prefix = Operation == lsftContainsVx ? Wildcard : String();
  // Doubles the quotes so that the text stays inside its literal: O'Neil is written as O''Neil.
  const String Quoted = StringReplace(FilterText, "'", "''", {rfReplaceAll});
  String Filter;
  for (TField* F : Fields) {
    // Fields without text content are skipped even if they were named, because the condition
    // compares with a text pattern.
    if (!CheckFieldForSimpleTextFilter(F)) continue;
    if (!Filter.empty()) Filter += " OR ";
    Filter += LFBr + F->FieldName() + RFBr + " like '" + Prefix + Quoted + Wildcard + "'";
  }
  DataSet->SetFilter(Filter);
  DataSet->SetFiltered(true);
}

void TDatasetFeaturesVx::ApplySorting(TObject*, TDataSet*, bool) {}

// Returns true when the dialog procedure was called, which says nothing about what the user did in
// it. A sender that is not a grid gives false.
bool TDatasetFeaturesVx::ExecuteFindDialog(TObject* Sender, const String& Text, const String&, bool Modal) {
  TCustomDBGridVx* Grid = dynamic_cast<TCustomDBGridVx*>(Sender);
  if (!Grid || !ExecuteDBGridVxFindDialogProc) return false;
  ExecuteDBGridVxFindDialogProc(Grid, Text, String(), TColumnFieldsArrVx(), Modal);
  return true;
}

void TDatasetFeaturesVx::FillSTFilterListDataValues(TCustomDBGridVx* Grid, TColumnVx* Column, TStrings* Items) {
  if (Grid && Grid->Center()) Grid->Center()->StandardFillSTFilterListDataValues(Grid, Column, Items);
}

void TDatasetFeaturesVx::FillSTFilterListCommandValues(TCustomDBGridVx* Grid, TColumnVx* Column, TStrings* Items) {
  if (Grid && Grid->Center()) Grid->Center()->StandardFillSTFilterListCommandValues(Grid, Column, Items, true, true);
}

void TDatasetFeaturesVx::FillFieldUniqueValues(TField*, TStrings*) {
  // The base class cannot supply the values and names the data set class in its error. An object
  // that was not set up by RegisterDatasetFeaturesVx may have no class, and the name is then left
  // out.
  throw Exception("A List of Field Values feature is not supported for \r\n DataSet class: " +
                  (FDataSetClass ? FDataSetClass->ClassName() : String()));
}

// ---------------------------------------------------------------------------
// Registry

namespace {

// Data-set class name -> features instance, in registration order. An
// instance replaced by a later registration under the same name stays
// alive (a caller may still hold it) until the unit ends.
class TDatasetFeaturesRegistry {
 public:
  ~TDatasetFeaturesRegistry();
  struct TEntry {
    String Name;
    // The registry owns the features objects; the lookup functions hand out plain pointers, which
    // callers must not delete.
    std::unique_ptr<TDatasetFeaturesVx> Features;
  };
  std::vector<TEntry> Entries;
  std::vector<std::unique_ptr<TDatasetFeaturesVx>> Replaced;
};

// Set once the registry is gone: lookups made by later shut-down code find
// nothing instead of a destroyed list.
bool RegistryFinished = false;

TDatasetFeaturesRegistry& Registry() {
  // Created at the first call, so registrations that run during static initialisation of other
  // units find a complete registry, whatever the order of the units.
  static TDatasetFeaturesRegistry R;
  return R;
}

TAxisGridDatasetFeaturesVx* AxisGridFeaturesHook(TDataSet* DataSet) { return GetDatasetFeaturesForDataSet(DataSet); }

void FillFieldUniqueValuesHook(TField* Field, TStrings* Items) {
  if (!Field) return;
  // Without registered features for the data set, the item list is left unchanged.
  if (TDatasetFeaturesVx* Features = GetDatasetFeaturesForDataSet(Field->DataSet()))
    Features->FillFieldUniqueValues(Field, Items);
}

// The axis grid and the data-aware edits sit below this unit and reach the
// features through their hooks; installed with the first registration,
// unless an application set its own.
void InstallFeaturesHooks() {
  if (!AxisGridDatasetFeaturesProcVx) AxisGridDatasetFeaturesProcVx = &AxisGridFeaturesHook;
  if (!DBEditVxFillFieldUniqueValuesProc) DBEditVxFillFieldUniqueValuesProc = &FillFieldUniqueValuesHook;
}

template <typename Fn, typename Hook>
void RemoveOwnHook(std::function<Fn>& Proc, Hook* Own) {
  // target returns a pointer only if the function object holds a function pointer of this type.
  // The hook is cleared when it is the one installed here; one set by an application stays in
  // place.
  if (Hook* const* P = Proc.template target<Hook*>(); P && *P == Own) Proc = nullptr;
}

// The order matters. The hooks are removed and the flag is set before the objects are destroyed,
// so a lookup made while one of them is being destroyed finds nothing instead of a half-emptied
// list.
TDatasetFeaturesRegistry::~TDatasetFeaturesRegistry() {
  RemoveOwnHook(AxisGridDatasetFeaturesProcVx, &AxisGridFeaturesHook);
  RemoveOwnHook(DBEditVxFillFieldUniqueValuesProc, &FillFieldUniqueValuesHook);
  RegistryFinished = true;
  for (TEntry& E : Entries) E.Features.reset();
  Entries.clear();
  Replaced.clear();
}

// Names are compared without regard to case. The result is -1 when the name is not registered.
Integer IndexOfName(const TDatasetFeaturesRegistry& R, const String& Name) {
  for (std::size_t i = 0; i < R.Entries.size(); ++i)
    if (SameText(R.Entries[i].Name, Name)) return Integer(i);
  return -1;
}

}  // namespace

void RegisterDatasetFeaturesVx(TDatasetFeaturesVxClass FeaturesClass, TDataSetClass DataSetClass) {
  // A features class that does not fit raises an error, whereas a null data set class is ignored
  // silently further down. Both checks come before the object is created, so nothing has to be
  // undone.
  if (!FeaturesClass || !FeaturesClass->InheritsFrom(TDatasetFeaturesVx::StaticClass()) || !FeaturesClass->CanCreate())
    throw Exception("RegisterDatasetFeaturesVx: the features class is not a creatable data-set features class");
  if (!DataSetClass) return;
  if (!DataSetClass->InheritsFrom(TDataSet::StaticClass()))
    throw Exception("RegisterDatasetFeaturesVx: the class to register for is not a data-set class");
  // After the registry has been destroyed, a late registration is dropped without an error.
  if (RegistryFinished) return;
  std::unique_ptr<TDatasetFeaturesVx> Features(static_cast<TDatasetFeaturesVx*>(FeaturesClass->Create()));
  Features->FDataSetClass = DataSetClass;
  TDatasetFeaturesRegistry& R = Registry();
  const Integer i = IndexOfName(R, DataSetClass->ClassName());
  if (i < 0) {
    R.Entries.push_back({DataSetClass->ClassName(), std::move(Features)});
  } else {
    // The old object moves to Replaced before the new one takes its entry, so pointers handed out
    // earlier stay valid. The entry keeps its place in the order.
    R.Replaced.push_back(std::move(R.Entries[std::size_t(i)].Features));
    R.Entries[std::size_t(i)].Features = std::move(Features);
  }
  InstallFeaturesHooks();
}

void UnregisterDatasetFeaturesVx(TDataSetClass DataSetClass) {
  if (!DataSetClass || RegistryFinished) return;
  TDatasetFeaturesRegistry& R = Registry();
  const Integer i = IndexOfName(R, DataSetClass->ClassName());
  // Unlike a replacement, this destroys the features object at once, so pointers obtained for this
  // class must no longer be used. Objects replaced earlier under the same name remain alive.
  if (i >= 0) R.Entries.erase(R.Entries.begin() + i);
}

// Finds the features of the nearest ancestor. If C descends from B and B from A, and both A and B
// are registered, then for C the distance to A is 2 and to B is 1, so B is chosen. With equal
// distances the earlier registration wins.
TDatasetFeaturesVx* GetDatasetFeaturesForDataSetClass(TDataSetClass DataSetClass) {
  if (!DataSetClass || RegistryFinished) return nullptr;
  constexpr Integer NoDistance = 2147483647;
  TDatasetFeaturesVx* Best = nullptr;
  Integer BestDistance = NoDistance;
  for (const auto& E : Registry().Entries) {
    if (!DataSetClass->InheritsFrom(E.Features->DataSetClass())) continue;
    // Keeps this value when the class is an ancestor but no class in the chain bears the
    // registered name. Such an entry can still be chosen if nothing closer turns up.
    Integer Distance = NoDistance;
    Integer Steps = 0;
    for (TClass C = DataSetClass; C; C = C->ClassParent(), ++Steps)
      if (C->ClassNameIs(E.Name)) {
        Distance = Steps;
        break;
      }
    if (!Best || Distance < BestDistance) {
      Best = E.Features.get();
      BestDistance = Distance;
    }
  }
  return Best;
}

TDatasetFeaturesVx* GetDatasetFeaturesForDataSet(TDataSet* DataSet) {
  // Uses the actual class of the object, so a descendant without its own registration gets the
  // features of its nearest registered ancestor. A null data set gives null.
  return DataSet ? GetDatasetFeaturesForDataSetClass(DataSet->ClassType()) : nullptr;
}

}  // namespace vx
