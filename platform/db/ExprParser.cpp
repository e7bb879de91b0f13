/*
 * Turns the text of a filter or aggregate expression into the byte layout that the evaluator
 * walks. TParser reads tokens by recursive descent and builds a tree of TNode, checking types,
 * nesting and the mixing of record values with aggregates on the way. Constants take the type of
 * the value beside them during parsing, and TExprWriter later encodes them by that type. The
 * writer fills a node area and a literal area separately and joins them behind a header once both
 * sizes are known. The TExprParser constructor runs the two in this order and keeps the bytes and
 * the root's type.
 */
#include "platform/db/ExprParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/db/DBConsts.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Indexed by field type; each entry is the type code written into a constant node. It serves when
// the caller passes no map of its own.
const TFieldMap& DefaultFieldMap() {
  static const TFieldMap Map = {0,  1,  5,  6,  12, 4,  7,  7, 8, 2, 10, 11, 9,  15, 6,  3,  3, 3,
                                3,  3,  3,  3,  17, 1,  1,  18, 20, 21, 22, 23, 3, 3, 0, 0, 0, 1,
                                24, 25, 26, 3,  24, 1,  6,  28, 29, 7,  0,  0,  0,  36, 0,  27};
  return Map;
}

namespace {

enum TTokenKind {
  tkEnd, tkSymbol, tkName, tkString, tkNumber, tkLParen, tkRParen, tkComma,
  tkEQ, tkNE, tkLT, tkGT, tkLE, tkGE, tkAdd, tkSub, tkMul, tkDiv
};

// What a sub-expression depends on: aggregates may not mix with record values.
enum TScope { scConst, scRecord, scAggregate };

enum TNodeKind { nkField, nkConst, nkOperator, nkFunc };
enum TConstKind { ckString, ckInteger, ckFloat, ckBoolean };

// One parsed sub-expression, which owns its operands through Args. Kind decides which group of the
// fields below is filled; the others keep their defaults.
struct TNode {
  TNodeKind Kind = nkConst;
  TCANOperator Op = canNOTDEFINED;
  TFieldType DataType = ftUnknown;  // value type; for constants the type to write
  bool Logical = false;             // a condition (comparison, AND, OR, NOT, ...)
  TScope Scope = scConst;
  // fields and functions
  String Name;
  Integer FieldNo = 0;
  // constants
  TConstKind ConstKind = ckString;
  String Text;  // string value, or the number as written
  Int64 IntValue = 0;
  double FloatValue = 0;
  bool BoolValue = false;
  std::vector<std::unique_ptr<TNode>> Args;  // operands, IN list, function arguments
  int Depth = 1;                              // levels the evaluator descends, this one included
};
using PNode = std::unique_ptr<TNode>;

// A filter compares GUIDs and intervals as text.
bool IsStringType(TFieldType T) { return IsTextFieldType(T) || T == ftGuid || T == ftOraInterval; }

// Field types whose values a filter cannot compare.
bool IsFilterableType(TFieldType T) {
  return IsStringType(T) || IsNumericFieldType(T) || IsDateTimeFieldType(T) || T == ftBoolean || T == ftVariant;
}

// The field type a constant type code decodes as.
TFieldType CodeType(Word Code) {
  // The same table as ConstCodeType in the evaluator. The writer uses it to learn how a code will
  // be read back and chooses the width of the bytes by that, so a change to one table needs the
  // same change in the other. Unlike there, a code beyond the known field types gives ftUnknown.
  static const Byte Map[30] = {ftUnknown, ftString,   ftDate,    ftBlob,     ftBoolean, ftSmallint,
                               ftInteger, ftFloat,    ftBCD,     ftBytes,    ftTime,    ftDateTime,
                               ftWord,    ftInteger,  ftUnknown, ftVarBytes, ftUnknown, ftUnknown,
                               ftLargeint, ftLargeint, ftADT,    ftArray,    ftReference, ftDataSet,
                               ftTimeStamp, ftFMTBcd, ftWideString, ftSingle, ftShortint, ftByte};
  if (Code < 30) return TFieldType(Map[Code]);
  return Code < FieldTypeCount ? TFieldType(Code) : ftUnknown;
}

struct TFunctionInfo {
  const char* Name;
  int MinArgs, MaxArgs;
  bool Aggregate;
  TFieldType Result;  // ftUnknown: the type of the first argument
};
// Names and argument limits repeat those in the evaluator's Function, which looks the name up
// again when it runs. COUNT(*) is not listed because ParseFunction builds it itself.
const TFunctionInfo Functions[] = {
    {"SUBSTRING", 2, 3, false, ftString}, {"UPPER", 1, 1, false, ftString},
    {"LOWER", 1, 1, false, ftString},     {"TRIM", 1, 2, false, ftString},
    {"TRIMLEFT", 1, 2, false, ftString},  {"TRIMRIGHT", 1, 2, false, ftString},
    {"YEAR", 1, 1, false, ftInteger},     {"MONTH", 1, 1, false, ftInteger},
    {"DAY", 1, 1, false, ftInteger},      {"HOUR", 1, 1, false, ftInteger},
    {"MINUTE", 1, 1, false, ftInteger},   {"SECOND", 1, 1, false, ftInteger},
    {"GETDATE", 0, 0, false, ftDateTime}, {"DATE", 1, 1, false, ftDate},
    {"TIME", 1, 1, false, ftTime},        {"SUM", 1, 1, true, ftFloat},
    {"MIN", 1, 1, true, ftUnknown},       {"MAX", 1, 1, true, ftUnknown},
    {"AVG", 1, 1, true, ftFloat},         {"COUNT", 1, 1, true, ftInteger},
};

// Called only for a name with a bracket after it, so a field may share its name with a function.
const TFunctionInfo* FindFunction(const String& Name) {
  for (const auto& F : Functions)
    if (SameText(Name, F.Name)) return &F;
  return nullptr;
}

// Written bare, these words cannot be field names; in square brackets or double quotes they arrive
// as tkName and are looked up as fields.
bool IsKeyword(const String& S) {
  static const char* const Words[] = {"AND", "OR", "NOT", "IS", "NULL", "LIKE", "IN", "TRUE", "FALSE"};
  for (const char* W : Words)
    if (SameText(S, W)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Parsing

class TParser {
 public:
  TParser(const IExprFieldInfo* Fields, const String& Text, TParserOptions Options)
      : FFields(Fields), FText(Text), FOptions(Options) {}

  // The whole text has to be one expression, so anything left after ParseOr is an error. With
  // poAggregate the root must depend on an aggregate and may have any type. Otherwise it must be a
  // condition, unless poDefaultExpr allows a plain value.
  PNode Parse() {
    NextToken();
    PNode Root = ParseOr();
    if (FToken != tkEnd) PositionError(SExprTermination);
    if (FOptions.Contains(poAggregate)) {
      if (Root->Scope != scAggregate) DatabaseError(SExprNotAgg);
    } else if (!FOptions.Contains(poDefaultExpr)) {
      Root = CheckLogical(std::move(Root));
    }
    return Root;
  }

 private:
  // -- tokens
  void NextToken() {
    // The parser looks one token ahead: on return FToken and FTokenText describe that token,
    // FTokenStart is its first byte and FPos the byte after it. Bytes up to and including the
    // space character are skipped in front of it.
    const std::size_t N = FText.size();
    while (FPos < N && static_cast<unsigned char>(FText[FPos]) <= ' ') ++FPos;
    FTokenStart = FPos;
    FTokenText.clear();
    if (FPos >= N) {
      FToken = tkEnd;
      return;
    }
    const char C = FText[FPos];
    auto Two = [&](char Next) { return FPos < N && FText[FPos] == Next; };  // after the first character
    // A dot continues a symbol, so Orders.Total is one name. Bytes from 0x80 up count as letters,
    // which lets a UTF-8 name through without brackets.
    if (IsSymbolStart(C)) {
      while (FPos < N && IsSymbolChar(FText[FPos])) ++FPos;
      FTokenText = FText.substr(FTokenStart, FPos - FTokenStart);
      FToken = tkSymbol;
    } else if (C == '[' || C == '"') {
      const char Close = C == '[' ? ']' : '"';
      const std::size_t End = FText.find(Close, FPos + 1);
      if (End == String::npos) PositionError(SExprNameError);
      FTokenText = FText.substr(FPos + 1, End - FPos - 1);
      FPos = End + 1;
      FToken = tkName;
    } else if (C == '\'') {
      ++FPos;
      for (;;) {
        if (FPos >= N) {
          FPos = FTokenStart;
          PositionError(SExprStringError);
        }
        if (FText[FPos] == '\'') {
          // A doubled quote stands for one quote in the text: 'it''s' gives it's.
          if (FPos + 1 < N && FText[FPos + 1] == '\'') {
            FTokenText += '\'';
            FPos += 2;
            continue;
          }
          ++FPos;
          break;
        }
        FTokenText += FText[FPos++];
      }
      FToken = tkString;
    } else if ((C >= '0' && C <= '9') || (C == '.' && FPos + 1 < N && FText[FPos + 1] >= '0' && FText[FPos + 1] <= '9')) {
      while (FPos < N && ((FText[FPos] >= '0' && FText[FPos] <= '9') || FText[FPos] == '.')) ++FPos;
      // The exponent is taken only when a digit follows, so in "2e" the number is 2 and e starts
      // the next token. The loop above does not count dots; ParseFloat judges the result in
      // MakeNumber.
      if (FPos < N && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
        std::size_t P = FPos + 1;
        if (P < N && (FText[P] == '+' || FText[P] == '-')) ++P;
        if (P < N && FText[P] >= '0' && FText[P] <= '9') {
          FPos = P;
          while (FPos < N && FText[FPos] >= '0' && FText[FPos] <= '9') ++FPos;
        }
      }
      FTokenText = FText.substr(FTokenStart, FPos - FTokenStart);
      FToken = tkNumber;
    } else {
      ++FPos;
      switch (C) {
        case '(': FToken = tkLParen; break;
        case ')': FToken = tkRParen; break;
        case ',': FToken = tkComma; break;
        case '=': FToken = tkEQ; break;
        case '+': FToken = tkAdd; break;
        case '-': FToken = tkSub; break;
        case '*': FToken = tkMul; break;
        case '/': FToken = tkDiv; break;
        case '<':
          if (Two('>')) { FToken = tkNE; ++FPos; }
          else if (Two('=')) { FToken = tkLE; ++FPos; }
          else FToken = tkLT;
          break;
        case '>':
          if (Two('=')) { FToken = tkGE; ++FPos; }
          else FToken = tkGT;
          break;
        default: {
          FPos = FTokenStart;
          std::size_t P = FPos;
          Utf8NextCodePoint(FText, P);
          PositionError(Format(SExprInvalidChar, {FText.substr(FPos, P - FPos)}));
        }
      }
    }
  }
  static bool IsSymbolStart(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' ||
           static_cast<unsigned char>(C) >= 0x80;
  }
  static bool IsSymbolChar(char C) { return IsSymbolStart(C) || (C >= '0' && C <= '9') || C == '.'; }

  // Only bare words match, so [AND] and 'AND' are not taken as keywords.
  bool IsSymbol(const char* Word) const { return FToken == tkSymbol && SameText(FTokenText, Word); }

  String TokenName() const {
    if (FToken == tkEnd) return SExprNothing;
    return "'" + FText.substr(FTokenStart, FPos - FTokenStart) + "'";
  }
  [[noreturn]] void PositionError(const String& Msg) const { PositionErrorAt(Msg, FTokenStart); }
  [[noreturn]] void PositionErrorAt(const String& Msg, std::size_t BytePos) const {
    DatabaseError(Format(SExprAtPosition, {Msg, Utf8CharIndex(FText, BytePos)}));
  }
  [[noreturn]] void ExpectedError(const char* Fmt) const { PositionError(Format(Fmt, {TokenName()})); }

  // Each bracket, NOT, sign and function call the parser descends into
  // counts towards the same limit as the nodes it makes.
  class TNesting {
   public:
    explicit TNesting(TParser& AParser) : FParser(AParser) {
      // When this throws, the destructor does not run and the count stays raised. Nothing in the
      // parser catches the error, so the parse ends there and the count is not used again.
      if (++FParser.FNesting > MaxExprDepth) FParser.PositionError(Format(SExprTooDeep, {MaxExprDepth}));
    }
    ~TNesting() { --FParser.FNesting; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

   private:
    TParser& FParser;
  };

  // -- grammar, lowest precedence first
  PNode ParseOr() {
    // Each level calls the next tighter one for its operands and loops over its own operators, so
    // chains group to the left: A OR B OR C becomes (A OR B) OR C, with one more level of depth
    // for each operator.
    PNode Left = ParseAnd();
    while (IsSymbol("OR")) {
      NextToken();
      Left = Logical(canOR, std::move(Left), ParseAnd());
    }
    return Left;
  }
  PNode ParseAnd() {
    PNode Left = ParseNot();
    while (IsSymbol("AND")) {
      NextToken();
      Left = Logical(canAND, std::move(Left), ParseNot());
    }
    return Left;
  }
  PNode ParseNot() {
    if (IsSymbol("NOT")) {
      TNesting Nesting(*this);
      NextToken();
      // NOT takes a whole relation: NOT A = 1 means NOT (A = 1). After NOT a lone Boolean field is
      // expanded by CheckLogical into a comparison with True.
      return Unary(canNOT, CheckLogical(ParseNot()));
    }
    return ParseRelation();
  }
  // Reads one relation at most. In A = B = C the second = is left unread, and the caller finds it
  // where the end or a closing bracket should be.
  PNode ParseRelation() {
    PNode Left = ParseAdditive();
    TCANOperator Op = canNOTDEFINED;
    switch (FToken) {
      case tkEQ: Op = canEQ; break;
      case tkNE: Op = canNE; break;
      case tkLT: Op = canLT; break;
      case tkGT: Op = canGT; break;
      case tkLE: Op = canLE; break;
      case tkGE: Op = canGE; break;
      default: break;
    }
    if (Op != canNOTDEFINED) {
      NextToken();
      // "= NULL" and "<> NULL" become blank tests, because an ordinary comparison with Null gives
      // Null in the evaluator and would accept no record. The other operators have no such form
      // and are refused.
      if (IsSymbol("NULL")) {
        if (Op != canEQ && Op != canNE) PositionError(SExprBadNullTest);
        NextToken();
        return NullTest(Op == canEQ ? canISBLANK : canNOTBLANK, std::move(Left));
      }
      return Relation(Op, std::move(Left), ParseAdditive());
    }
    if (IsSymbol("IS")) {
      NextToken();
      bool Negate = false;
      if (IsSymbol("NOT")) {
        Negate = true;
        NextToken();
      }
      if (!IsSymbol("NULL")) PositionError(SInvalidKeywordUse);
      NextToken();
      return NullTest(Negate ? canNOTBLANK : canISBLANK, std::move(Left));
    }
    bool Negate = false;
    if (IsSymbol("NOT")) {
      Negate = true;
      NextToken();
      if (!IsSymbol("LIKE") && !IsSymbol("IN")) PositionError(SInvalidKeywordUse);
    }
    PNode Result;
    if (IsSymbol("LIKE")) {
      NextToken();
      PNode Right = ParseAdditive();
      CheckValue(*Left);
      CheckValue(*Right);
      // A constant mask must be text. TypeConstants is not called for LIKE, so the mask stays text
      // even beside a numeric value.
      if (Right->Kind == nkConst && Right->ConstKind != ckString) DatabaseError(SExprTypeMis);
      Result = Binary(canLIKE, std::move(Left), std::move(Right));
      Result->Logical = true;
      Result->DataType = ftBoolean;
    } else if (IsSymbol("IN")) {
      NextToken();
      Result = ParseIn(std::move(Left));
    } else {
      return Left;
    }
    return Negate ? Unary(canNOT, std::move(Result)) : std::move(Result);
  }
  PNode ParseIn(PNode Left) {
    if (FToken != tkLParen) ExpectedError(SExprNoLParen);
    NextToken();
    if (FToken == tkRParen) PositionError(SExprEmptyInList);
    CheckValue(*Left);
    auto Node = std::make_unique<TNode>();
    Node->Kind = nkOperator;
    Node->Op = canIN;
    Node->Logical = true;
    Node->DataType = ftBoolean;
    Node->Scope = Left->Scope;
    // Constants in the list are encoded by the type of the tested value, noted here before Adopt
    // takes Left away. If the tested value is itself a constant it gives no type, and each item
    // keeps its own.
    const TFieldType Peer = Left->Kind == nkConst ? ftUnknown : Left->DataType;
    Adopt(*Node, std::move(Left));
    for (;;) {
      PNode Item = ParseAdditive();
      CheckValue(*Item);
      if (Item->Kind == nkConst && Peer != ftUnknown) Item->DataType = Peer;
      Node->Scope = MergeScope(Node->Scope, Item->Scope);
      Adopt(*Node, std::move(Item));
      if (FToken == tkRParen) break;
      if (FToken != tkComma) ExpectedError(SExprNoRParenOrComma);
      NextToken();
    }
    NextToken();
    return Node;
  }
  PNode ParseAdditive() {
    PNode Left = ParseMultiplicative();
    while (FToken == tkAdd || FToken == tkSub) {
      const TCANOperator Op = FToken == tkAdd ? canADD : canSUB;
      CheckArithmetic();
      NextToken();
      Left = Arithmetic(Op, std::move(Left), ParseMultiplicative());
    }
    return Left;
  }
  PNode ParseMultiplicative() {
    PNode Left = ParsePrimary();
    while (FToken == tkMul || FToken == tkDiv) {
      const TCANOperator Op = FToken == tkMul ? canMUL : canDIV;
      CheckArithmetic();
      NextToken();
      Left = Arithmetic(Op, std::move(Left), ParsePrimary());
    }
    return Left;
  }
  PNode ParsePrimary() {
    switch (FToken) {
      case tkLParen: {
        TNesting Nesting(*this);
        NextToken();
        // Brackets leave no node in the tree; they affect only the grouping and the nesting count.
        PNode Inner = ParseOr();
        if (FToken != tkRParen) ExpectedError(SExprNoRParen);
        NextToken();
        return Inner;
      }
      case tkName: {
        PNode Field = MakeField(FTokenText);
        NextToken();
        return Field;
      }
      case tkString: {
        auto Node = MakeConst(ckString, ftString);
        Node->Text = FTokenText;
        NextToken();
        return Node;
      }
      case tkNumber: {
        PNode Node = MakeNumber(FTokenText, false);
        NextToken();
        return Node;
      }
      case tkSub: {
        TNesting Nesting(*this);
        NextToken();
        // A minus directly before a number becomes part of the constant. This works without
        // poExtSyntax and lets -9223372036854775808 through, whose digits alone exceed Int64.
        if (FToken == tkNumber) {
          PNode Node = MakeNumber(FTokenText, true);
          NextToken();
          return Node;
        }
        CheckArithmetic();
        // Any other operand is negated as 0 - x. Text has to be set as well as the default
        // IntValue, because the zero takes the type of x and a BCD constant is written from Text.
        auto Zero = MakeConst(ckInteger, ftInteger);
        Zero->Text = "0";
        return Arithmetic(canSUB, std::move(Zero), ParsePrimary());
      }
      case tkSymbol: {
        if (IsSymbol("TRUE") || IsSymbol("FALSE")) {
          auto Node = MakeConst(ckBoolean, ftBoolean);
          Node->BoolValue = IsSymbol("TRUE");
          Node->Text = Node->BoolValue ? "True" : "False";
          NextToken();
          return Node;
        }
        if (IsSymbol("NULL")) PositionError(SExprBadNullTest);
        if (IsKeyword(FTokenText)) PositionError(SInvalidKeywordUse);
        const String Name = FTokenText;
        const std::size_t NameStart = FTokenStart;
        NextToken();
        if (FToken == tkLParen) {
          if (const TFunctionInfo* Info = FindFunction(Name)) return ParseFunction(*Info, NameStart);
        }
        return MakeField(Name);
      }
      default:
        ExpectedError(SExprExpected);
    }
  }
  PNode ParseFunction(const TFunctionInfo& Info, std::size_t NameStart) {
    TNesting Nesting(*this);
    if (!FOptions.Contains(poExtSyntax)) PositionErrorAt(SExprNoArith, NameStart);
    if (Info.Aggregate && !FOptions.Contains(poAggregate)) DatabaseError(SExprNoAggFilter);
    NextToken();  // past "("
    auto Node = std::make_unique<TNode>();
    Node->Kind = nkFunc;
    Node->Name = Info.Name;
    Node->DataType = Info.Result;
    // COUNT(*) gets a name of its own and no arguments, and the evaluator answers it with the
    // number of records.
    if (Info.Aggregate && SameText(Node->Name, "COUNT") && FToken == tkMul) {
      NextToken();
      if (FToken != tkRParen) ExpectedError(SExprNoRParen);
      NextToken();
      Node->Name = "COUNT(*)";
      Node->Scope = scAggregate;
      return Node;
    }
    if (FToken != tkRParen) {
      for (;;) {
        PNode Arg = ParseOr();
        CheckValue(*Arg);
        Adopt(*Node, std::move(Arg));
        if (FToken == tkRParen) break;
        if (FToken != tkComma) ExpectedError(SExprNoRParenOrComma);
        NextToken();
      }
    }
    NextToken();
    const int Count = static_cast<int>(Node->Args.size());
    // This check has to come before the reads of Args[0] below. Aggregates and functions with an
    // ftUnknown result have a MinArgs of 1, so the element exists once it has passed.
    if (Count < Info.MinArgs || Count > Info.MaxArgs) DatabaseErrorFmt(SExprArgCount, {Node->Name});
    if (Info.Aggregate) {
      if (Node->Args[0]->Scope == scAggregate) DatabaseError(SExprBadScope);
      Node->Scope = scAggregate;
    } else {
      Node->Scope = scConst;
      for (const auto& Arg : Node->Args) Node->Scope = MergeScope(Node->Scope, Arg->Scope);
      if (Info.MaxArgs == 0) Node->Scope = scRecord;  // GETDATE varies
    }
    if (Node->DataType == ftUnknown) Node->DataType = Node->Args[0]->DataType;
    return Node;
  }

  // -- node construction and checks
  PNode MakeField(const String& Name) {
    String FieldName = Name;
    Integer FieldNo = 0;
    TFieldType DataType = ftUnknown;
    if (!FFields || !FFields->FindExprField(Name, FieldName, FieldNo, DataType))
      DatabaseErrorFmt(SFieldNotFound, {Name});
    if (!IsFilterableType(DataType)) DatabaseErrorFmt(SExprBadField, {FieldName});
    auto Node = std::make_unique<TNode>();
    Node->Kind = nkField;
    Node->Name = FieldName;
    Node->FieldNo = FieldNo;
    Node->DataType = DataType;
    Node->Scope = scRecord;
    return Node;
  }
  static PNode MakeConst(TConstKind Kind, TFieldType DataType) {
    auto Node = std::make_unique<TNode>();
    Node->Kind = nkConst;
    Node->ConstKind = Kind;
    Node->DataType = DataType;
    return Node;
  }
  PNode MakeNumber(const String& Text, bool Negative) {
    const String Signed = Negative ? "-" + Text : Text;
    Int64 I = 0;
    if (Text.find_first_of(".eE") == String::npos) {
      if (!TryStrToInt64(Signed, I)) PositionError(SExprRangeError);
      // The narrower of the two types that holds the value is chosen: 5 is ftInteger, 3000000000
      // is ftLargeint. TypeConstants or ParseIn may still replace it with the type of the other
      // operand.
      auto Node = MakeConst(ckInteger, I >= INT32_MIN && I <= INT32_MAX ? ftInteger : ftLargeint);
      Node->IntValue = I;
      Node->Text = Signed;
      return Node;
    }
    double D = 0;
    if (!ParseFloat(Signed, D)) PositionError(Format(SExprInvalidChar, {Text}));
    auto Node = MakeConst(ckFloat, ftFloat);
    Node->FloatValue = D;
    Node->Text = Signed;
    return Node;
  }

  void CheckArithmetic() const {
    if (!FOptions.Contains(poExtSyntax)) PositionError(SExprNoArith);
  }
  static TScope MergeScope(TScope A, TScope B) {
    if ((A == scRecord && B == scAggregate) || (A == scAggregate && B == scRecord))
      DatabaseError(SExprBadScope);
    // Relies on the order of TScope, where scConst is lowest: a constant takes on the scope of its
    // partner. Record values beside aggregates were refused just above.
    return A > B ? A : B;
  }
  static bool IsStar(const TNode& N) { return N.Kind == nkConst && N.ConstKind == ckString && N.Text == "*"; }
  // A value operand may not be a condition.
  static void CheckValue(const TNode& N) {
    if (N.Logical) DatabaseError(SExprTypeMis);
  }
  // A condition operand: a Boolean field or constant stands for "= True".
  PNode CheckLogical(PNode N) {
    if (N->Logical) return N;
    if (N->DataType == ftBoolean) {
      if (N->Kind == nkConst) return N;
      auto True = MakeConst(ckBoolean, ftBoolean);
      True->BoolValue = true;
      True->Text = "True";
      return Relation(canEQ, std::move(N), std::move(True));
    }
    if (N->Kind == nkField) DatabaseErrorFmt(SExprNotBoolean, {N->Name});
    DatabaseError(SExprTypeMis);
  }
  // Operands are adopted one by one, so that no node is deeper than the
  // evaluator goes (its limit, MaxExprDepth, holds for the parser too).
  void Adopt(TNode& Parent, PNode Child) {
    // The child's depth is read before the move empties the pointer. A leaf counts 1, so a leaf
    // under NOT under AND gives a Depth of 3.
    Parent.Depth = std::max(Parent.Depth, Child->Depth + 1);
    Parent.Args.push_back(std::move(Child));
    if (Parent.Depth > MaxExprDepth) PositionError(Format(SExprTooDeep, {MaxExprDepth}));
  }
  PNode Binary(TCANOperator Op, PNode Left, PNode Right) {
    auto Node = std::make_unique<TNode>();
    Node->Kind = nkOperator;
    Node->Op = Op;
    Node->Scope = MergeScope(Left->Scope, Right->Scope);
    Adopt(*Node, std::move(Left));
    Adopt(*Node, std::move(Right));
    return Node;
  }
  PNode Unary(TCANOperator Op, PNode Operand) {
    auto Node = std::make_unique<TNode>();
    Node->Kind = nkOperator;
    Node->Op = Op;
    Node->Logical = true;
    Node->DataType = ftBoolean;
    Node->Scope = Operand->Scope;
    Adopt(*Node, std::move(Operand));
    return Node;
  }
  PNode NullTest(TCANOperator Op, PNode Operand) {
    CheckValue(*Operand);
    return Unary(Op, std::move(Operand));
  }
  PNode Logical(TCANOperator Op, PNode Left, PNode Right) {
    PNode L = CheckLogical(std::move(Left));
    PNode R = CheckLogical(std::move(Right));
    PNode Node = Binary(Op, std::move(L), std::move(R));
    Node->Logical = true;
    Node->DataType = ftBoolean;
    return Node;
  }
  // A constant beside a field (or another computed value) takes its type.
  static void TypeConstants(TNode& A, TNode& B) {
    // In [Price] > 5 with a float Price, the 5 becomes ftFloat and is written as a double. Two
    // constants keep their own types, and so does a constant beside a variant, which does not tell
    // what type its values have.
    if (A.Kind == nkConst && B.Kind != nkConst && B.DataType != ftUnknown && B.DataType != ftVariant)
      A.DataType = B.DataType;
    else if (B.Kind == nkConst && A.Kind != nkConst && A.DataType != ftUnknown && A.DataType != ftVariant)
      B.DataType = A.DataType;
  }
  PNode Relation(TCANOperator Op, PNode Left, PNode Right) {
    CheckValue(*Left);
    CheckValue(*Right);
    // Types are settled and stars looked for while Left and Right still own their nodes; Binary
    // empties both pointers.
    TypeConstants(*Left, *Right);
    // "<> '*'" is written as NOT (Value LIKE '%'): one level more.
    const bool NotLike = Op == canNE && (IsStar(*Left) || IsStar(*Right));
    PNode Node = Binary(Op, std::move(Left), std::move(Right));
    Node->Logical = true;
    Node->DataType = ftBoolean;
    // The NOT is added by the writer, so its level is reserved here, after Adopt has made its own
    // check. The parser does not see the filter options and therefore counts the level even when
    // partial comparison is switched off.
    if (NotLike && ++Node->Depth > MaxExprDepth) PositionError(Format(SExprTooDeep, {MaxExprDepth}));
    return Node;
  }
  PNode Arithmetic(TCANOperator Op, PNode Left, PNode Right) {
    CheckValue(*Left);
    CheckValue(*Right);
    if (Left->DataType == ftBoolean || Right->DataType == ftBoolean) DatabaseError(SExprTypeMis);
    // A number added to a date stays a number of days.
    if (!IsDateTimeFieldType(Left->DataType) && !IsDateTimeFieldType(Right->DataType)) TypeConstants(*Left, *Right);
    // Decided in this order: text allows only + and gives text; a date plus or minus a number
    // gives a date-time, while two dates give ftFloat, a number of days; two integers give a large
    // integer except under division; the rest is ftFloat.
    TFieldType Result;
    const TFieldType L = Left->DataType, R = Right->DataType;
    if (IsStringType(L) || IsStringType(R)) {
      if (Op != canADD) DatabaseError(SExprTypeMis);
      Result = ftString;
    } else if ((IsDateTimeFieldType(L) || IsDateTimeFieldType(R)) && Op != canMUL && Op != canDIV) {
      Result = (IsDateTimeFieldType(L) && IsDateTimeFieldType(R)) ? ftFloat : ftDateTime;
    } else if (IsIntegerFieldType(L) && IsIntegerFieldType(R) && Op != canDIV) {
      Result = ftLargeint;
    } else {
      Result = ftFloat;
    }
    PNode Node = Binary(Op, std::move(Left), std::move(Right));
    Node->DataType = Result;
    return Node;
  }

 public:
  // Numbers in expressions use "." whatever the locale; constants given as
  // text may also use the locale's separator.
  static bool ParseFloat(const String& S, double& D) {
    static const TFormatSettings Invariant = [] {
      TFormatSettings F;
      F.DecimalSeparator = U'.';
      F.ThousandSeparator = U',';
      return F;
    }();
    return TryStrToFloat(Trim(S), D, Invariant) || TryStrToFloat(Trim(S), D);
  }

 private:
  const IExprFieldInfo* FFields;
  const String& FText;
  TParserOptions FOptions;
  std::size_t FPos = 0;
  int FNesting = 0;  // brackets, NOTs, signs and calls being parsed
  std::size_t FTokenStart = 0;
  TTokenKind FToken = tkEnd;
  String FTokenText;
};

// ---------------------------------------------------------------------------
// Writing the layout

void PutWord(Byte* P, Word V) {
  P[0] = Byte(V & 0xFF);
  P[1] = Byte(V >> 8);
}
// T is named at each call because it fixes how many bytes are written: AppendRaw<Word>(B, 1) adds
// two bytes, 1 and 0.
template <typename T>
void AppendRaw(std::vector<Byte>& B, T V) {
  Byte Raw[sizeof(T)];
  std::memcpy(Raw, &V, sizeof(T));  // little-endian host
  B.insert(B.end(), Raw, Raw + sizeof(T));
}

// "yyyy-mm-dd[ hh:nn[:ss[.zzz]]]" and "hh:nn[:ss[.zzz]]", besides the locale's forms.
bool TryIsoDateTime(const String& S, TDateTime& Value) {
  int Y = 0, Mo = 0, D = 0, H = 0, Mi = 0, Se = 0, Ms = 0;
  int Used = 0;
  TDateTime DatePart = 0, TimePart = 0;
  const char* P = S.c_str();
  // At least eight characters, as in yyyy-m-d, are needed for this form. A shorter date falls
  // through, fails the time pattern below and is left to the locale's forms in ParseDate.
  if (std::sscanf(P, "%4d-%2d-%2d%n", &Y, &Mo, &D, &Used) == 3 && Used >= 8) {
    if (!TryEncodeDate(Word(Y), Word(Mo), Word(D), DatePart)) return false;
    P += Used;
    while (*P == ' ' || *P == 'T') ++P;
    if (!*P) {
      Value = DatePart;
      return true;
    }
  }
  Used = 0;
  // Used is set again after the minutes, the seconds and the milliseconds, so it marks the end of
  // the last part read. For "10:30:" it stays at 5, where a colon is left over, and the text is
  // refused.
  const int N = std::sscanf(P, "%2d:%2d%n:%2d%n.%3d%n", &H, &Mi, &Used, &Se, &Used, &Ms, &Used);
  if (N < 2 || P[Used] != 0) return false;
  if (!TryEncodeTime(Word(H), Word(Mi), Word(Se), Word(Ms), TimePart)) return false;
  // A date before day zero takes its time with a minus sign, the same convention the evaluator
  // applies to time stamp constants.
  Value = DatePart + (DatePart < 0 ? -TimePart : TimePart);
  return true;
}

// Flattens the tree into two buffers. A node is reserved before its children are written, which
// puts the root at offset 0, where the evaluator starts, and each parent before its lists. Nodes
// refer to each other and to literals by 16-bit offsets, not pointers, so the buffers may move as
// they grow.
class TExprWriter {
 public:
  TExprWriter(const TFieldMap& Map, TFilterOptions Options) : FMap(Map), FOptions(Options) {}

  TExprData Write(const TNode& Root) {
    PutExpr(Root);
    const std::size_t Total = CANEXPRSIZE + FNodes.size() + FLiterals.size();
    // Sizes and offsets in the layout are 16-bit words, so the total has to fit into one.
    if (Total > 0xFFFF) DatabaseError(SExprTooLarge);
    TExprData Data(CANEXPRSIZE);
    PutWord(&Data[0], CANEXPRVERSION);
    PutWord(&Data[2], Word(Total));
    PutWord(&Data[4], Word(FNodeCount));
    PutWord(&Data[6], CANEXPRSIZE);
    PutWord(&Data[8], Word(CANEXPRSIZE + FNodes.size()));
    Data.insert(Data.end(), FNodes.begin(), FNodes.end());
    Data.insert(Data.end(), FLiterals.begin(), FLiterals.end());
    return Data;
  }

 private:
  Word PutNode(TNodeClass Class, TCANOperator Op, int Operands) {
    const std::size_t Offset = FNodes.size();
    if (Offset > 0xFFFF) DatabaseError(SExprTooLarge);
    AppendRaw<Cardinal>(FNodes, Class);
    AppendRaw<Cardinal>(FNodes, Op);
    FNodes.resize(FNodes.size() + 2 * Operands, 0);
    ++FNodeCount;
    return Word(Offset);
  }
  void SetOperand(Word Node, int Index, std::size_t Value) {
    if (Value > 0xFFFF) DatabaseError(SExprTooLarge);
    // The node is found by its offset again, since writing the child may have reallocated FNodes.
    // The child is an argument of the call and is therefore written in full before this body runs.
    PutWord(&FNodes[Node + CANHDRSIZE + 2 * Index], Word(Value));
  }
  std::size_t PutLiteral(const std::vector<Byte>& Bytes) {
    const std::size_t Offset = FLiterals.size();
    FLiterals.insert(FLiterals.end(), Bytes.begin(), Bytes.end());
    return Offset;
  }
  std::size_t PutText(const String& S) {
    std::vector<Byte> B(S.begin(), S.end());
    B.push_back(0);
    return PutLiteral(B);
  }

  Word PutExpr(const TNode& N) {
    switch (N.Kind) {
      case nkField: {
        const Word Node = PutNode(nodeFIELD, canFIELD2, 2);
        SetOperand(Node, 0, Word(N.FieldNo));
        SetOperand(Node, 1, PutText(N.Name));
        return Node;
      }
      case nkConst:
        return PutConst(N);
      case nkFunc: {
        const Word Node = PutNode(nodeFUNC, canFUNC2, 2);
        SetOperand(Node, 0, PutText(N.Name));
        // 0 stands for no arguments. No real list starts there, because the function node itself
        // lies in front of its list.
        SetOperand(Node, 1, N.Args.empty() ? 0 : PutList(N.Args, 0));
        return Node;
      }
      case nkOperator:
        break;
    }
    // IN has at least two operands, the value and one item, so a single operand means one of the
    // unary operators.
    if (N.Args.size() == 1) {
      const Word Node = PutNode(nodeUNARY, N.Op, 1);
      SetOperand(Node, 0, PutExpr(*N.Args[0]));
      return Node;
    }
    if (N.Op == canIN) {
      const Word Node = PutNode(nodeBINARY, canIN, 2);
      SetOperand(Node, 0, PutExpr(*N.Args[0]));
      SetOperand(Node, 1, PutList(N.Args, 1));
      return Node;
    }
    if (N.Op == canEQ || N.Op == canNE || N.Op == canLIKE) {
      const Word Compare = PutCompare(N);
      if (Compare != 0xFFFF) return Compare;
    }
    const Word Node = PutNode(nodeBINARY, N.Op, 2);
    SetOperand(Node, 0, PutExpr(*N.Args[0]));
    SetOperand(Node, 1, PutExpr(*N.Args[1]));
    return Node;
  }

  // Items from Index on as a chain of list elements; a loop, as lists can be long.
  Word PutList(const std::vector<PNode>& Items, std::size_t Index) {
    // The expression of an item lies between its own element and the next one, so a link can only
    // be set once the next element is reserved. For items A and B the first element gets A and the
    // offset of the second; the second gets B and keeps 0 as the end of the chain.
    Word First = 0, Last = 0;
    for (std::size_t I = Index; I < Items.size(); ++I) {
      const Word Node = PutNode(nodeLISTELEM, canLISTELEM2, 2);
      SetOperand(Node, 0, PutExpr(*Items[I]));
      if (I == Index)
        First = Node;
      else
        SetOperand(Last, 1, Node);
      Last = Node;
    }
    return First;
  }

  // A text comparison that carries its own options: case-insensitive, or
  // "= 'abc*'" matching by prefix. 0xFFFF when a plain binary node will do.
  Word PutCompare(const TNode& N) {
    const TNode* Value = N.Args[0].get();
    const TNode* Const = N.Args[1].get();
    // For = and <> the constant may stand on either side, so 'abc*' = [Name] works too. LIKE keeps
    // its order, because the mask is on the right.
    if (N.Op != canLIKE && Value->Kind == nkConst && Const->Kind != nkConst) std::swap(Value, Const);
    if (Value->Kind == nkConst || Const->Kind != nkConst || Const->ConstKind != ckString ||
        !IsStringType(Value->DataType))
      return 0xFFFF;
    String Text = Const->Text;
    Integer Partial = 0;
    // 'abc*' becomes 'abc' with a length of 3, counted in characters, and the evaluator then
    // compares only the first three characters of the value.
    if (N.Op != canLIKE && !FOptions.Contains(foNoPartialCompare) && !Text.empty() && Text.back() == '*') {
      Text.pop_back();
      Partial = Utf8Length(Text);
      if (Partial == 0) {
        // "= '*'" accepts any value: no prefix length can say that.
        Word Like = 0xFFFF;
        Word Node = 0xFFFF;
        // For <> the NOT is reserved before its operand, so it gets the lower offset and can be
        // the root at 0. A Null value passes neither form, because CompareNode gives Null for it
        // and NOT keeps that.
        if (N.Op == canNE) Node = PutNode(nodeUNARY, canNOT, 1);
        Like = PutNode(nodeCOMPARE, canLIKE, 4);
        if (Node != 0xFFFF) SetOperand(Node, 0, Like);
        SetOperand(Like, 0, FOptions.Contains(foCaseInsensitive) ? 1 : 0);
        SetOperand(Like, 2, PutExpr(*Value));
        SetOperand(Like, 3, PutStringConst("%"));
        return Node != 0xFFFF ? Node : Like;
      }
    }
    if (!FOptions.Contains(foCaseInsensitive) && Partial == 0) return 0xFFFF;
    const Word Node = PutNode(nodeCOMPARE, N.Op, 4);
    SetOperand(Node, 0, FOptions.Contains(foCaseInsensitive) ? 1 : 0);
    SetOperand(Node, 1, Word(Partial));
    SetOperand(Node, 2, PutExpr(*Value));
    SetOperand(Node, 3, PutStringConst(Text));
    return Node;
  }

  // The operands are the type code, the size and the literal offset, in the order in which the
  // evaluator's Constant takes them. Callers must pass Bytes in the format that FMap[Type] decodes
  // as.
  Word PutConstBytes(TFieldType Type, const std::vector<Byte>& Bytes) {
    const Word Node = PutNode(nodeCONST, canCONST2, 3);
    SetOperand(Node, 0, FMap[Type]);
    SetOperand(Node, 1, Bytes.size());
    SetOperand(Node, 2, PutLiteral(Bytes));
    return Node;
  }
  // The closing zero is part of the size; the evaluator takes it off again.
  Word PutStringConst(const String& S) {
    std::vector<Byte> B(S.begin(), S.end());
    B.push_back(0);
    return PutConstBytes(ftString, B);
  }

  [[noreturn]] static void BadConst(TFieldType Type) {
    DatabaseErrorFmt(SExprBadConst, {String(FieldTypeName(Type))});
  }

  // Encodes the constant by DataType, the type its partner gave it, and not by the way it was
  // written: '5' beside an integer field is stored as an integer. Text that cannot be converted
  // raises SExprBadConst, and a Boolean constant beside a number or a date raises SExprTypeMis.
  Word PutConst(const TNode& N) {
    TFieldType Type = N.DataType;
    if (IsStringType(Type)) {
      // Memo types have no constant code of their own.
      const TFieldType Code = CodeType(FMap[Type]);
      return PutStringConstAs(Code == ftString || Code == ftWideString ? Type : ftString, N.Text);
    }
    if (IsIntegerFieldType(Type)) {
      Int64 I = 0;
      double D = 0;
      if (N.ConstKind == ckBoolean) DatabaseError(SExprTypeMis);
      // The empty branch is complete, as TryStrToInt64 has already set I. A fractional value is
      // written as a float, so [Qty] > 2.5 compares with 2.5 and not with a rounded integer.
      if (N.ConstKind == ckInteger) I = N.IntValue;
      else if (N.ConstKind == ckString && TryStrToInt64(Trim(N.Text), I)) {
      } else if (N.ConstKind == ckFloat) return PutFloat(ftFloat, N.FloatValue);
      else if (TParser::ParseFloat(N.Text, D)) return PutFloat(ftFloat, D);
      else BadConst(Type);
      return PutInteger(Type, I);
    }
    if (IsFloatFieldType(Type)) {
      double D = 0;
      if (N.ConstKind == ckBoolean) DatabaseError(SExprTypeMis);
      if (N.ConstKind == ckInteger) D = double(N.IntValue);
      else if (N.ConstKind == ckFloat) D = N.FloatValue;
      else if (!TParser::ParseFloat(N.Text, D)) BadConst(Type);
      return PutFloat(Type, D);
    }
    if (IsBcdFieldType(Type)) {
      if (N.ConstKind == ckBoolean) DatabaseError(SExprTypeMis);
      std::vector<Byte> Bcd;
      // Encoded from the text as typed, so 0.1 keeps its decimal digits instead of passing through
      // a double.
      if (!EncodeBcd(Trim(N.Text), Bcd)) BadConst(Type);
      return PutConstBytes(Type, Bcd);
    }
    if (Type == ftBoolean) {
      bool B = false;
      // Any integer other than 0 counts as true. Text goes through TryStrToBool, and a number with
      // a fraction is refused.
      if (N.ConstKind == ckBoolean) B = N.BoolValue;
      else if (N.ConstKind == ckInteger) B = N.IntValue != 0;
      else if (N.ConstKind != ckString || !TryStrToBool(Trim(N.Text), B)) BadConst(Type);
      std::vector<Byte> Bytes;
      AppendRaw<Word>(Bytes, B ? 1 : 0);
      return PutConstBytes(ftBoolean, Bytes);
    }
    if (IsDateTimeFieldType(Type)) {
      TDateTime DT = 0;
      if (N.ConstKind == ckBoolean) DatabaseError(SExprTypeMis);
      if (N.ConstKind == ckInteger) DT = double(N.IntValue);
      else if (N.ConstKind == ckFloat) DT = N.FloatValue;
      else if (!ParseDate(Type, Trim(N.Text), DT)) BadConst(Type);
      return PutDate(Type, DT);
    }
    // The constant's own type.
    switch (N.ConstKind) {
      // Reached for types that no branch above covers, such as ftVariant, which ParseIn hands on
      // from a variant field.
      case ckString: return PutStringConstAs(ftString, N.Text);
      case ckInteger: return PutInteger(N.IntValue >= INT32_MIN && N.IntValue <= INT32_MAX ? ftInteger : ftLargeint, N.IntValue);
      case ckFloat: return PutFloat(ftFloat, N.FloatValue);
      case ckBoolean: {
        std::vector<Byte> Bytes;
        AppendRaw<Word>(Bytes, N.BoolValue ? 1 : 0);
        return PutConstBytes(ftBoolean, Bytes);
      }
    }
    return 0;
  }
  Word PutStringConstAs(TFieldType Type, const String& S) {
    std::vector<Byte> B(S.begin(), S.end());
    B.push_back(0);
    return PutConstBytes(Type, B);
  }
  // A value the field's own width cannot hold is written as a large integer,
  // so that "[SmallintField] < 100000" still compares correctly.
  Word PutInteger(TFieldType Type, Int64 I) {
    std::vector<Byte> B;
    // The width follows the type the code decodes to, not Type itself. B is still empty when a
    // range test fails, so the eight bytes added at the end stand alone.
    switch (CodeType(FMap[Type])) {
      case ftSmallint:
        if (I >= INT16_MIN && I <= INT16_MAX) { AppendRaw<int16_t>(B, int16_t(I)); return PutConstBytes(Type, B); }
        break;
      case ftInteger:
        if (I >= INT32_MIN && I <= INT32_MAX) { AppendRaw<int32_t>(B, int32_t(I)); return PutConstBytes(Type, B); }
        break;
      case ftWord:
        if (I >= 0 && I <= UINT16_MAX) { AppendRaw<uint16_t>(B, uint16_t(I)); return PutConstBytes(Type, B); }
        break;
      case ftShortint:
        if (I >= INT8_MIN && I <= INT8_MAX) { AppendRaw<int8_t>(B, int8_t(I)); return PutConstBytes(Type, B); }
        break;
      case ftByte:
        if (I >= 0 && I <= UINT8_MAX) { AppendRaw<uint8_t>(B, uint8_t(I)); return PutConstBytes(Type, B); }
        break;
      default:
        break;
    }
    AppendRaw<int64_t>(B, I);
    return PutConstBytes(ftLargeint, B);
  }
  Word PutFloat(TFieldType Type, double D) {
    std::vector<Byte> B;
    if (CodeType(FMap[Type]) == ftSingle) {
      AppendRaw<float>(B, float(D));
    } else {
      AppendRaw<double>(B, D);
      // Eight bytes need a code that is read as a double, so ftSingle becomes ftFloat when the
      // map's code for it does not decode to ftSingle.
      Type = Type == ftSingle ? ftFloat : Type;
    }
    return PutConstBytes(Type, B);
  }
  static bool ParseDate(TFieldType Type, const String& S, TDateTime& DT) {
    // The fixed form comes first, so it reads the same under every locale. After it a time field
    // accepts only the locale's time, while a date field falls back to a full date-time; PutDate
    // then keeps only the day if the code decodes to ftDate.
    if (TryIsoDateTime(S, DT)) return true;
    if (Type == ftTime) return TryStrToTime(S, DT);
    if (Type == ftDate && TryStrToDate(S, DT)) return true;
    return TryStrToDateTime(S, DT);
  }
  Word PutDate(TFieldType Type, TDateTime DT) {
    std::vector<Byte> B;
    TTimeStamp TS;
    try {
      TS = DateTimeToTimeStamp(DT);
    } catch (const Exception&) {
      BadConst(Type);
    }
    switch (CodeType(FMap[Type])) {
      case ftDate:
        AppendRaw<int32_t>(B, TS.Date);
        return PutConstBytes(Type, B);
      case ftTime:
        AppendRaw<int32_t>(B, TS.Time);
        return PutConstBytes(Type, B);
      case ftDateTime:
        AppendRaw<double>(B, TimeStampToMSecs(TS));
        return PutConstBytes(Type, B);
      default: {
        // A SQL time stamp record: year, month, day, hour, minute, second, fractions.
        Word Y, Mo, D, H, Mi, S, Ms;
        DecodeDate(DT, Y, Mo, D);
        DecodeTime(DT, H, Mi, S, Ms);
        for (Word W : {Y, Mo, D, H, Mi, S}) AppendRaw<Word>(B, W);
        // The six words above take twelve bytes, and these four make the 16 that the evaluator
        // demands.
        AppendRaw<Cardinal>(B, Ms);
        return PutConstBytes(Type, B);
      }
    }
  }
  // The BCD record: precision, sign bit and decimal places, 32 bytes of
  // digit nibbles (the first digit in the high nibble).
  static bool EncodeBcd(const String& S, std::vector<Byte>& Out) {
    // Accepts an optional sign, digits and one separator, either '.' or ','. Any other character,
    // an exponent included, makes it return false.
    std::size_t I = 0;
    bool Negative = false;
    if (I < S.size() && (S[I] == '-' || S[I] == '+')) Negative = S[I++] == '-';
    String Int, Frac;
    bool Dot = false;
    for (; I < S.size(); ++I) {
      const char C = S[I];
      if (C >= '0' && C <= '9') (Dot ? Frac : Int) += C;
      else if ((C == '.' || C == ',') && !Dot) Dot = true;
      else return false;
    }
    if (Int.empty() && Frac.empty()) return false;
    while (Int.size() > 1 && Int[0] == '0') Int.erase(0, 1);
    // With at least one digit before the point, the places stay within the precision, as DecodeBcd
    // requires: ".5" becomes the digits 05, precision 2, one place.
    if (Int.empty()) Int = "0";
    const String Digits = Int + Frac;
    // 64 digits fill the 32 digit bytes, and the six bits kept for the places hold 63 at most.
    if (Digits.size() > 64 || Frac.size() > 63) return false;
    Out.assign(34, 0);
    Out[0] = Byte(Digits.size());
    Out[1] = Byte((Negative ? 0x80 : 0) | Frac.size());
    for (std::size_t D = 0; D < Digits.size(); ++D) {
      const Byte V = Byte(Digits[D] - '0');
      // Even positions go into the high nibble, so 125 is packed as 0x12 0x50. Out was cleared
      // before, which lets the digits be or-ed in.
      Out[2 + D / 2] |= D % 2 == 0 ? Byte(V << 4) : V;
    }
    return true;
  }

  const TFieldMap& FMap;
  TFilterOptions FOptions;
  std::vector<Byte> FNodes;
  std::vector<Byte> FLiterals;
  int FNodeCount = 0;
};

}  // namespace

TExprParser::TExprParser(const IExprFieldInfo* Fields, const String& Text, TFilterOptions Options,
                         TParserOptions ParserOptions, const TFieldMap* FieldMap)
    : FText(Text) {
  // Parser keeps a reference to the text, so it gets the member FText and not the argument.
  // Writing starts only when the whole tree has been built, because constants receive their types
  // along the way. The root may have been replaced by CheckLogical, so a lone Boolean field is
  // written as a comparison with True.
  TParser Parser(Fields, FText, ParserOptions);
  PNode Root = Parser.Parse();
  TExprWriter Writer(FieldMap ? *FieldMap : DefaultFieldMap(), Options);
  FData = Writer.Write(*Root);
  FDataType = Root->DataType;
}

}  // namespace vx
