// The expression evaluator of filters and aggregates over records and views.
//
// The parser's byte tree is decoded once into nodes; constants are decoded
// and constant LIKE masks normalised at that time. Errors that the byte tree
// can only show when a node is reached (an operator its class does not
// have, an unknown function, a constant type without decoding) are kept in
// the node and raised when it is evaluated, as a walk of the bytes would.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "foundation/VexorVCL.h"
#include "memtable/MemTableViewsVx.h"
#include "memtable/MemTableViewsVxInternal.h"
#include "platform/db/DataSet.h"
#include "platform/db/LikeMatch.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

using namespace exprvx;

// Turns filter and aggregate expressions into node trees and evaluates them for one record or over
// a view. ParseExpression has TDecoder build the tree, PrepareMasks ready its LIKE masks and, for
// filters, TFilterPlanVx try to make a faster plan. IsCurRecordInFilter asks the plan first and
// falls back on Truth, which hands what it can't settle as a plain Boolean to Eval or BinaryOf.
// CalcAggregateValue runs Eval with a view and no record, and the aggregate functions then loop
// over the view's records. A TEvalContext carries the record, view and case mode through the
// recursion.
VX_IMPLEMENT_CLASS(TDataSetExprParserVx)

bool UnuseOneCharLikeWildcardVx = false;

// ---------------------------------------------------------------------------
// Text comparison and LIKE

Integer VarCompareStr(const Variant& A, const Variant& B, Integer PartialLength, bool CaseInsensitive) {
  // One Unicode operand is enough to have both sides compared as wide text.
  const bool Wide = VarIsType(A, {varUString, varOleStr}) || VarIsType(B, {varUString, varOleStr});
  const String SA = VarToStr(A), SB = VarToStr(B);
  const Integer R = Wide ? WideStringCompare(SA, SB, PartialLength, CaseInsensitive)
                         : AnsiStringCompare(SA, SB, PartialLength, CaseInsensitive);
  // Reduced to -1, 0 or 1, so callers can't come to depend on the size of the difference.
  return R < 0 ? -1 : (R > 0 ? 1 : 0);
}

namespace {

using exprvx::TChars;

// With the global switch on, an underscore is an ordinary character.
bool WildOne(char32_t C) { return C == U'_' && !UnuseOneCharLikeWildcardVx; }

void ReplaceAll(TChars& S, const TChars& From, const TChars& To) {
  // Searches from the start after each replacement, so "%%%%" shrinks to "%%%", "%%" and then "%".
  // To must not contain From, or the loop would not end.
  for (std::size_t P; (P = S.find(From)) != TChars::npos;) S.replace(P, From.size(), To);
}

// The mask with runs of "%" made one (which changes no result); upper-cased
// for a case-insensitive match.
TChars NormaliseMask(const String& Mask, bool CaseInsensitive) {
  // Upper-cased before decoding; the value has to be folded by the same function or the two won't
  // meet.
  TChars M = Utf8Decode(CaseInsensitive ? AnsiUpperCase(Mask) : Mask);
  ReplaceAll(M, U"%%", U"%");
  return M;
}

// The walk over a normalised mask; Value already upper-cased when needed.
bool MatchNormalised(const TChars& V, const TChars& M) { return MatchLikeChars(V, M, !UnuseOneCharLikeWildcardVx); }

}  // namespace

bool IsLike(const String& Value, const String& Mask, bool CaseInsensitive) {
  // Identical texts match at once, without decoding either side.
  if (Value == Mask) return true;
  const TChars M = NormaliseMask(Mask, CaseInsensitive);
  return MatchNormalised(Utf8Decode(CaseInsensitive ? AnsiUpperCase(Value) : Value), M);
}

// ---------------------------------------------------------------------------
// The decoded tree

bool TDataSetExprParserVx::TNode::IsPlainConst() const {
  // True only when Value really holds the decoded constant; a negative BadType means that the type
  // could be decoded.
  return Class == nodeCONST && !Unsupported && BadType < 0;
}

namespace {

using TNodePtr = std::unique_ptr<TDataSetExprParserVx::TNode>;

// Reads the parser's bytes by position, with a bounds check before each read. Node offsets count
// from the end of the header, CANEXPRSIZE, and literal offsets from FLiterals, so the two kinds
// must not be mixed. It keeps only a reference to the data, which must outlive the decoder; the
// nodes hold their own copies of names and values and don't need the data afterwards.
class TDecoder {
 public:
  explicit TDecoder(const TExprData& Data) : FData(Data) {
    FLiterals = Word16(8);
  }
  TNodePtr Node(std::size_t Offset, Integer Depth = 0);

 private:
  Word Word16(std::size_t Pos) const {
    Check(Pos + 2);
    // Low byte first: the bytes 34 12 (hex) give 1234 hex.
    return Word(FData[Pos] | (FData[Pos + 1] << 8));
  }
  Cardinal Word32(std::size_t Pos) const {
    Check(Pos + 4);
    Cardinal R = 0;
    // Runs from the highest byte down, so the bytes 01 00 00 00 give 1.
    for (int K = 3; K >= 0; --K) R = (R << 8) | FData[Pos + static_cast<std::size_t>(K)];
    return R;
  }
  // End is the position just past the last byte wanted, so End equal to the size is still allowed.
  void Check(std::size_t End) const {
    if (End > FData.size()) throw Exception("TDataSetExprParserVx: expression data is damaged");
  }
  // Operands are 16-bit words that follow the node header, counted from 0.
  Word Operand(std::size_t NodePos, int Index) const { return Word16(NodePos + CANHDRSIZE + 2 * Index); }
  String Text(std::size_t LiteralOffset) const {
    std::size_t P = FLiterals + LiteralOffset;
    String S;
    // The check is repeated before each byte, so a text without its closing zero raises the error
    // instead of running past the data.
    for (Check(P + 1); FData[P] != 0; Check(++P + 1)) S += char(FData[P]);
    return S;
  }
  // Collects the items of a chain in order. The first operand of a list element is the item and
  // the second the offset of the next element, with 0 ending the chain.
  void List(std::size_t First, std::vector<TNodePtr>& Out, Integer Depth) {
    for (std::size_t Offset = First;;) {
      const std::size_t Pos = CANEXPRSIZE + Offset;
      // A node that is no list element is taken as the last item, which also covers a list given
      // as one bare node.
      if (Word32(Pos) != nodeLISTELEM) {
        Out.push_back(Node(Offset, Depth));
        return;
      }
      Out.push_back(Node(Operand(Pos, 0), Depth));
      const Word Next = Operand(Pos, 1);
      if (Next < 1) return;
      Offset = Next;
    }
  }
  void Constant(TDataSetExprParserVx::TNode& N, std::size_t Pos);

  const TExprData& FData;
  std::size_t FLiterals;
};

// Must agree with the field map that ParseExpression gives the parser. A code outside the table
// gives ftUnknown, and Constant then leaves the value Null.
TFieldType ConstFieldType(Integer Code) {
  static const Byte Map[30] = {ftUnknown, ftString,  ftDate,      ftBlob,     ftBoolean, ftSmallint, ftInteger,
                               ftFloat,   ftBCD,     ftBytes,     ftTime,     ftDateTime, ftWord,    ftInteger,
                               ftUnknown, ftVarBytes, ftUnknown,  ftUnknown,  ftLargeint, ftLargeint, ftADT,
                               ftArray,   ftReference, ftDataSet, ftTimeStamp, ftFMTBcd, ftWideString, ftSingle,
                               ftShortint, ftByte};
  return Code >= 0 && Code < 30 ? TFieldType(Map[Code]) : ftUnknown;
}

template <class T>
T Raw(const Byte* P) {
  T V;
  // Copied rather than cast, because literals may lie at odd addresses. The caller must have
  // checked that enough bytes remain.
  std::memcpy(&V, P, sizeof V);
  return V;
}

// Fills the caller's TS and returns a reference to it, so it can stand inside a call; the result
// lives no longer than TS.
const TTimeStamp& TimeStampOf(Integer Date, Integer Time, TTimeStamp& TS) {
  TS.Date = Date;
  TS.Time = Time;
  return TS;
}

// Decodes the literal of a constant node, whose three operands are type code, size and literal
// offset.
void TDecoder::Constant(TDataSetExprParserVx::TNode& N, std::size_t Pos) {
  const Integer Code = Operand(Pos, 0);
  const std::size_t Size = Operand(Pos, 1);
  const std::size_t At = FLiterals + Operand(Pos, 2);
  // Set first, so the early returns below leave a Null constant and not an empty one.
  N.Value = Null();
  if (Code > 4103) return;
  if (Code == 4103) {
    // This form carries its own byte count in front of UTF-16 text: a count of 6 gives three code
    // units. The size operand is not used.
    const std::size_t Bytes = Word16(At);
    Check(At + 2 + Bytes);
    std::u16string W(Bytes / 2, u'\0');
    std::memcpy(W.data(), &FData[At + 2], W.size() * 2);
    N.Value = Variant(Utf16ToUtf8(W));
    return;
  }
  const TFieldType T = ConstFieldType(Code);
  Check(At + Size);
  const Byte* P = FData.data() + At;
  // The size stored in the data may be smaller than the type's width, so fixed-width reads check
  // their own number of bytes as well.
  auto Need = [&](std::size_t Bytes) { Check(At + Bytes); };
  TTimeStamp TS;
  switch (T) {
    case ftUnknown: return;
    case ftString: case ftFixedChar: case ftWideString: case ftGuid:
      // The stored size includes the terminator: size 4 gives three characters. Size 0 is tested
      // so that the subtraction can't wrap.
      N.Value = Variant(String(reinterpret_cast<const char*>(P), Size > 0 ? Size - 1 : 0));
      return;
    case ftSmallint: Need(2); N.Value = Variant(Raw<int16_t>(P)); return;
    case ftInteger: case ftAutoInc: Need(4); N.Value = Variant(Raw<int32_t>(P)); return;
    case ftWord: Need(2); N.Value = Variant(Raw<uint16_t>(P)); return;
    case ftBoolean: Need(2); N.Value = Variant(Raw<uint16_t>(P) != 0); return;
    case ftFloat: case ftCurrency: Need(8); N.Value = Variant(Raw<double>(P)); return;
    case ftBCD: case ftFMTBcd: {
      Need(sizeof(TBcd));
      TBcd B = Raw<TBcd>(P);
      Currency C;
      // When the conversion to Currency reports failure the constant stays Null.
      if (BcdToCurr(B, C)) N.Value = Variant(C);
      return;
    }
    case ftDate:
      Need(4);
      // Cut to whole seconds, the precision at which ValuesEqual compares two dates.
      N.Value = VarFromDateTime(TruncDateTimeToSeconds(TimeStampToDateTime(TimeStampOf(Raw<int32_t>(P), 0, TS))));
      return;
    case ftTime:
      Need(4);
      N.Value = VarFromDateTime(
          TruncDateTimeToSeconds(TimeStampToDateTime(TimeStampOf(693594, Raw<int32_t>(P), TS))));
      return;
    case ftDateTime:
      Need(8);
      N.Value = VarFromDateTime(TruncDateTimeToSeconds(TimeStampToDateTime(MSecsToTimeStamp(std::round(Raw<double>(P)))))) ;
      return;
    case ftLargeint: Need(8); N.Value = Variant(static_cast<long long>(Raw<int64_t>(P))); return;
    case ftTimeStamp: {
      // Six 16-bit fields fill bytes 0 to 11 and the 32-bit fractions bytes 12 to 15.
      Need(16);
      TSQLTimeStamp S;
      S.Year = Raw<int16_t>(P);
      S.Month = Raw<uint16_t>(P + 2);
      S.Day = Raw<uint16_t>(P + 4);
      S.Hour = Raw<uint16_t>(P + 6);
      S.Minute = Raw<uint16_t>(P + 8);
      S.Second = Raw<uint16_t>(P + 10);
      S.Fractions = Raw<uint32_t>(P + 12);
      N.Value = VarSQLTimeStampCreate(S);
      return;
    }
    case ftShortint: Need(1); N.Value = Variant(Raw<int8_t>(P)); return;
    case ftByte: Need(1); N.Value = Variant(Raw<uint8_t>(P)); return;
    case ftSingle: Need(4); N.Value = Variant(Raw<float>(P)); return;
    // Only recorded here, so an expression that doesn't reach this constant still works.
    default: N.BadType = T; return;
  }
}

// The position in Names is the enum value, so the table must keep the order of TExprFunc: UPPER at
// index 1 becomes TExprFunc(1). The aggregates must stay at the end, since Function treats
// everything from efSum on as one.
TExprFunc FuncOf(const String& Name) {
  static const char* const Names[] = {"SUBSTRING", "UPPER", "LOWER", "TRIM",  "TRIMLEFT", "TRIMRIGHT", "YEAR",
                                      "MONTH",     "DAY",   "HOUR",  "MINUTE", "SECOND",  "GETDATE",   "DATE",
                                      "TIME",      "SUM",   "MIN",   "MAX",    "AVG",     "COUNT",     "COUNT(*)"};
  // The bound has to change together with the table.
  for (int K = 0; K < 21; ++K)
    if (SameText(Name, Names[K])) return TExprFunc(K);
  return efUnknown;
}

// Tells whether a node class allows an operator. Node decodes no operands when this is false, so
// code that reads Args must test Unsupported first.
bool ClassHasOp(Cardinal Class, Cardinal Op) {
  switch (Class) {
    case nodeUNARY: return Op == canISBLANK || Op == canNOTBLANK || Op == canNOT || Op == canUPPER || Op == canLOWER;
    case nodeBINARY:
      // The range tests depend on the comparison operators having consecutive values, and the
      // arithmetic ones likewise.
      return (Op >= canEQ && Op <= canLE) || Op == canAND || Op == canOR || (Op >= canADD && Op <= canDIV) ||
             Op == canLIKE || Op == canIN;
    case nodeCOMPARE: return Op == canEQ || Op == canNE || Op == canLIKE;
    case nodeFIELD: return Op == canFIELD2;
    case nodeCONST: return Op == canCONST2;
    case nodeFUNC: return Op == canFUNC2;
    case nodeLISTELEM: return Op == canLISTELEM2;
    // An unknown class passes, gets no arguments and evaluates to Null.
    default: return true;
  }
}

// The guard against a damaged tree that points back at itself.
constexpr Integer MaxExprDepth = 2000;

// Builds the node at Offset together with its whole subtree. Depth grows by one per level, so a
// chain of children that leads back to its parent ends in an error and not in a stack overflow.
TNodePtr TDecoder::Node(std::size_t Offset, Integer Depth) {
  if (Depth > MaxExprDepth) throw Exception("TDataSetExprParserVx: expression data is damaged");
  const std::size_t Pos = CANEXPRSIZE + Offset;
  auto N = std::make_unique<TDataSetExprParserVx::TNode>();
  N->Class = Word32(Pos);
  N->Op = Word32(Pos + 4);
  if (!ClassHasOp(N->Class, N->Op)) {
    N->Unsupported = true;
    return N;
  }
  switch (N->Class) {
    case nodeUNARY: N->Args.push_back(Node(Operand(Pos, 0), Depth + 1)); break;
    case nodeBINARY:
      N->Args.push_back(Node(Operand(Pos, 0), Depth + 1));
      if (N->Op == canIN) {
        // The right side of IN may be a single node or a chain. Wrapping it in a list node gives
        // Args[1]->Args the items in both cases, which is where Binary looks for them.
        auto L = std::make_unique<TDataSetExprParserVx::TNode>();
        L->Class = nodeLISTELEM;
        L->Op = canLISTELEM2;
        List(Operand(Pos, 1), L->Args, Depth + 1);
        N->Args.push_back(std::move(L));
      } else {
        N->Args.push_back(Node(Operand(Pos, 1), Depth + 1));
      }
      break;
    case nodeCOMPARE:
      // A compare node brings its own case mode and partial length, which evaluation uses in place
      // of the dataset's option.
      N->CaseIns = Operand(Pos, 0) == 1;
      N->Partial = Operand(Pos, 1);
      N->Args.push_back(Node(Operand(Pos, 2), Depth + 1));
      N->Args.push_back(Node(Operand(Pos, 3), Depth + 1));
      break;
    case nodeFIELD:
      // Counted from 1; readers subtract 1 to get the index in the record.
      N->FieldNo = Operand(Pos, 0);
      N->Name = Text(Operand(Pos, 1));
      break;
    case nodeCONST: Constant(*N, Pos); break;
    case nodeFUNC: {
      N->Name = Text(Operand(Pos, 0));
      N->Func = FuncOf(N->Name);
      const Word First = Operand(Pos, 1);
      // COUNT(*) and GETDATE carry no list.
      if (First != 0) List(First, N->Args, Depth + 1);
      break;
    }
    // Starts at this node's own offset, so the chain includes its first element.
    case nodeLISTELEM: List(Offset, N->Args, Depth + 1); break;
    default: break;
  }
  return N;
}

}  // namespace

// ---------------------------------------------------------------------------
// Evaluation

namespace {

// State of one evaluation. Filters set Rec; aggregates leave it null and set View, with CurCalcRec
// choosing the record. FieldValue tries Rec, then View, then DataSet, so a record that is set
// hides the other two.
struct TEvalContext {
  TDataSet* DataSet;
  const TRecordsViewVx* View;
  TMemoryRecordVx* Rec;
  bool CaseIns;
  Integer CurCalcRec = 0;
  // The record's structure's field count, looked up once per evaluation.
  Integer FieldCount = -1;
};

using TNode = TDataSetExprParserVx::TNode;

bool IsDate(const Variant& V) { return VarType(V) == varDate; }

// Integers and doubles, the common column types, compared directly as the
// platform's own comparison orders them; false for any other pair (and NaN).
bool QuickNumbers(const Variant& L, const Variant& R, int& C) {
  const TVarType A = VarType(L), B = VarType(R);
  if (A == varInteger && B == varInteger) {
    const Integer X = L.AsInteger(), Y = R.AsInteger();
    // Gives 1, 0 or -1 without a subtraction that could overflow: for 5 and 7 it is 0 - 1 = -1.
    C = (X > Y) - (X < Y);
    return true;
  }
  if ((A != varDouble && A != varInteger) || (B != varDouble && B != varInteger)) return false;
  // An integer beside a double is compared as a double: 3 against 3.5 gives -1.
  const double X = L.AsDouble(), Y = R.AsDouble();
  if (std::isnan(X) || std::isnan(Y)) return false;
  C = (X > Y) - (X < Y);
  return true;
}

// Serves both = and IN. The order matters: numbers first as the cheap case, then text as soon as
// one side is text, so that 5 equals '5', then dates, and the Variant comparison for what is left.
bool ValuesEqual(const Variant& L, const Variant& R, bool CaseIns) {
  if (int C; QuickNumbers(L, R, C)) return C == 0;
  if (VarIsStr(L) || VarIsStr(R)) return VarCompareStr(L, R, 0, CaseIns) == 0;
  if (IsDate(L) && IsDate(R))
    return TruncDateTimeToSeconds(L.AsDouble()) == TruncDateTimeToSeconds(R.AsDouble());
  return L == R;
}

// Null reads as empty text, so a null operand of LIKE is matched as ''.
String TextOf(const Variant& V) { return VarIsNullOrEmpty(V) ? String() : VarToStr(V); }

// Types that SUM and AVG take in; a text value is passed over and doesn't count towards the
// average either.
bool Addable(const Variant& V) {
  switch (VarType(V)) {
    case varSmallint: case varInteger: case varInt64: case varShortInt: case varByte: case varWord:
    case varLongWord: case varSingle: case varDouble: case varCurrency: case varDate: case varBoolean:
      return true;
    default: return false;
  }
}

// Ordering for MIN and MAX. Text is compared with case here, whatever the filter options say.
bool Less(const Variant& A, const Variant& B) {
  if (VarIsStr(A) || VarIsStr(B)) return VarCompareStr(A, B, 0, false) < 0;
  return A < B;
}

Variant Eval(const TNode& N, TEvalContext& C);

// Evaluates the items from first to last before the caller uses one, so an error in a late item
// shows even when an early one would have settled the result.
std::vector<Variant> EvalList(const std::vector<TNodePtr>& Items, TEvalContext& C) {
  std::vector<Variant> Values;
  Values.reserve(Items.size());
  for (const TNodePtr& I : Items) Values.push_back(Eval(*I, C));
  return Values;
}

// The characters of a text into a buffer that is reused record after record.
const TChars& CharsOf(const String& S) {
  // The returned reference is to this buffer and holds only until the next call on the same
  // thread.
  thread_local TChars Buffer;
  Buffer.clear();
  for (unsigned char C : S) {
    // The first byte outside ASCII drops the quick copy and decodes the whole text.
    if (C >= 0x80) return Buffer = Utf8Decode(S);
    Buffer.push_back(C);
  }
  return Buffer;
}

// Matches through the prepared mask where it fits, and otherwise through IsLike with the mask in
// R.
bool LikeOfText(const TNode& N, const String& Value, const Variant& R, bool CaseIns) {
  // A prepared mask is good only for the case mode it was folded for. The option may have changed
  // since parsing, and then R is used instead.
  if (N.Mask && N.MaskCaseIns == CaseIns) {
    // For the mask 'abc%' this compares three bytes and needs no decoding.
    if (N.MaskPrefix) return Value.compare(0, N.MaskPrefix->size(), *N.MaskPrefix) == 0;
    if (Value == N.MaskText) return true;
    return MatchNormalised(CharsOf(CaseIns ? AnsiUpperCase(Value) : Value), *N.Mask);
  }
  return IsLike(Value, TextOf(R), CaseIns);
}

bool LikeOf(const TNode& N, const Variant& L, const Variant& R, bool CaseIns) {
  // A Variant that holds a string is read in place, which spares a copy per record.
  if (const String* S = L.StringData()) return LikeOfText(N, *S, R, CaseIns);
  return LikeOfText(N, TextOf(L), R, CaseIns);
}

String TrimText(const String& S, const String& TrimChar, bool Left, bool Right) {
  TChars T = Utf8Decode(S);
  const TChars Ch = Utf8Decode(TrimChar);
  // Anything but exactly one trim character, an empty text included, leaves S unchanged.
  if (Ch.size() != 1) return S;
  std::size_t B = 0, E = T.size();
  if (Left)
    while (B < E && T[B] == Ch[0]) ++B;
  if (Right)
    while (E > B && T[E - 1] == Ch[0]) --E;
  return Utf8Encode(T.substr(B, E - B));
}

[[noreturn]] void WrongArgs(const TNode& N) { throw Exception(Format(SExprIncorrectArgCountVx, {N.Name})); }

Variant Aggregate(const TNode& N, TEvalContext& C) {
  // Without a view there are no records to go over.
  const Integer Count = C.View ? C.View->AccountableItemsCount() : 0;
  if (N.Func == efCountAll) return Variant(Count);
  // Over no records COUNT of an expression also gives Null. Where records exist but their values
  // are all null, SUM and COUNT give 0.
  if (Count == 0) return Null();
  Variant Sum(0), Extreme = Null();
  Integer Added = 0, NonNull = 0;
  for (Integer R = 0; R < Count; ++R) {
    // A copy per record, so the caller's context keeps its own CurCalcRec.
    TEvalContext Rc = C;
    Rc.CurCalcRec = R;
    if (N.Args.size() != 1) WrongArgs(N);
    const Variant V = Eval(*N.Args[0], Rc);
    if (VarIsNull(V)) continue;
    ++NonNull;
    switch (N.Func) {
      case efSum:
      case efAvg:
        // For 2, 'x' and 4 NonNull reaches 3 but Added only 2, so COUNT gives 3 and AVG 6 / 2 = 3.
        if (Addable(V)) {
          Sum = Sum + V;
          ++Added;
        }
        break;
      case efMin:
        if (VarIsNull(Extreme) || Less(V, Extreme)) Extreme = V;
        break;
      case efMax:
        if (VarIsNull(Extreme) || Less(Extreme, V)) Extreme = V;
        break;
      default: break;
    }
  }
  switch (N.Func) {
    case efSum: return Sum;
    // The average of the values that were added, as range aggregation has it.
    case efAvg: return Added == 0 ? Null() : Variant(VarAsType(Sum, varDouble).AsDouble() / Added);
    case efCount: return Variant(NonNull);
    default: return Extreme;
  }
}

// Calls a function of the expression language. Aggregates branch off before the arguments are
// evaluated, because they evaluate theirs once per record.
Variant Function(const TNode& N, TEvalContext& C) {
  if (N.Func == efUnknown) throw Exception(Format(SExprUnsupportedFunctionVx, {N.Name}));
  if (N.Func >= efSum) return Aggregate(N, C);
  const std::vector<Variant> A = EvalList(N.Args, C);
  const std::size_t Argc = A.size();
  auto Need = [&](std::size_t Lo, std::size_t Hi) {
    if (Argc < Lo || Argc > Hi) WrongArgs(N);
  };
  switch (N.Func) {
    case efSubstring: Need(2, 3); break;
    case efTrim: case efTrimLeft: case efTrimRight: Need(1, 2); break;
    // Returns here because the code below reads A[0], which GETDATE doesn't have.
    case efGetDate: Need(0, 0); return VarFromDateTime(Now());
    default: Need(1, 1); break;
  }
  // A null first argument makes the result Null for the remaining functions; nulls in later
  // arguments don't get this treatment.
  if (VarIsNull(A[0])) return Null();
  switch (N.Func) {
    case efSubstring: {
      // Decoded first, so that positions count characters and not bytes.
      const TChars T = Utf8Decode(VarToStr(A[0]));
      const Int64 From = VarAsType(A[1], varInt64).AsInt64();
      const Int64 Len = Argc == 3 ? VarAsType(A[2], varInt64).AsInt64() : static_cast<Int64>(T.size());
      // A start past the end has to be caught here, as substr throws for it. A length beyond the
      // end needs no test, because substr cuts it.
      if (From > static_cast<Int64>(T.size()) || Len <= 0) return Variant(String());
      // Positions count from 1: SUBSTRING('abcdef', 3, 2) starts at index 2 and gives 'cd'. A
      // start below 1 is taken as 1.
      const std::size_t Start = From < 1 ? 0 : static_cast<std::size_t>(From - 1);
      return Variant(Utf8Encode(T.substr(Start, static_cast<std::size_t>(Len))));
    }
    case efUpper: return Variant(AnsiUpperCase(VarToStr(A[0])));
    case efLower: return Variant(AnsiLowerCase(VarToStr(A[0])));
    case efTrim: case efTrimLeft: case efTrimRight: {
      const String Ch = Argc == 2 ? TextOf(A[1]) : String(" ");
      // TRIM works on both ends: the left flag is off only for TRIMRIGHT, the right one only for
      // TRIMLEFT.
      return Variant(TrimText(VarToStr(A[0]), Ch, N.Func != efTrimRight, N.Func != efTrimLeft));
    }
    case efYear: case efMonth: case efDay: {
      Word Y, M, D;
      DecodeDate(VarToDateTime(A[0]), Y, M, D);
      return Variant(N.Func == efYear ? Y : (N.Func == efMonth ? M : D));
    }
    case efHour: case efMinute: case efSecond: {
      Word H, Mi, S, Ms;
      DecodeTime(VarToDateTime(A[0]), H, Mi, S, Ms);
      return Variant(N.Func == efHour ? H : (N.Func == efMinute ? Mi : S));
    }
    case efDate: return VarFromDateTime(DateOf(VarToDateTime(A[0])));
    case efTime: return VarFromDateTime(TimeOf(VarToDateTime(A[0])));
    default: return Null();
  }
}

// The value of an operand; a constant, and a field of a stored record, are
// read in place (any other node, and a field out of range, evaluates into
// Scratch).
const Variant& Operand(const TNode& N, TEvalContext& C, Variant& Scratch) {
  // The result may refer to the node, the record or Scratch, so Scratch has to live as long as the
  // result is used.
  if (N.Class == nodeCONST && !N.Unsupported && N.BadType < 0) return N.Value;
  if (N.Class == nodeFIELD && !N.Unsupported && C.Rec) {
    const Integer I = N.FieldNo - 1;
    const TRecDataValuesView D = C.Rec->Data();
    // The index must lie within both the stored values and the structure's fields; otherwise Eval
    // fetches the value through GetDataValue.
    if (I >= 0 && I < D.Length()) {
      if (C.FieldCount < 0) C.FieldCount = C.Rec->DataStruct()->Count();
      if (I < C.FieldCount) return D[I];
    }
  }
  Scratch = Eval(N, C);
  return Scratch;
}

Variant BinaryOf(const TNode& N, TEvalContext& C, const Variant& L, const Variant& R);

// A comparison of two numbers by the quick comparison: -1 when it does not apply.
int QuickComparison(Cardinal Op, const Variant& L, const Variant& R) {
  int Cmp;
  // Equality is not handled here; BinaryOf passes it to ValuesEqual, which begins with the same
  // number comparison.
  if (Op < canNE || Op > canLE || !QuickNumbers(L, R, Cmp)) return -1;
  switch (Op) {
    case canNE: return Cmp != 0;
    case canGT: return Cmp > 0;
    case canLT: return Cmp < 0;
    case canGE: return Cmp >= 0;
    case canLE: return Cmp <= 0;
    default: return -1;
  }
}

// The truth of a node as 0 or 1 where it is a plain Boolean: comparisons
// of numbers, masks and their and / or, without making a Variant for each
// step. Otherwise -1, with the node's value in Scratch. Both sides of an
// and / or are evaluated, in order, as the general evaluation does.
int Truth(const TNode& N, TEvalContext& C, Variant& Scratch) {
  if (N.Class == nodeBINARY && !N.Unsupported) {
    if (N.Op == canAND || N.Op == canOR) {
      Variant LeftValue, RightValue;
      int A = Truth(*N.Args[0], C, LeftValue);
      int B = Truth(*N.Args[1], C, RightValue);
      // A Boolean that came back as a value, such as a Boolean field, is turned into 0 or 1 so
      // that the cheap path below still applies.
      if (A < 0 && VarType(LeftValue) == varBoolean) A = LeftValue.AsBoolean();
      if (B < 0 && VarType(RightValue) == varBoolean) B = RightValue.AsBoolean();
      if (A >= 0 && B >= 0) return N.Op == canAND ? (A && B) : (A || B);
      // Truth leaves the scratch value unset when it returns 0 or 1. For true AND Null the left
      // side is therefore rebuilt as a Boolean before BinaryOf combines the two.
      if (A >= 0) LeftValue = Variant(A != 0);
      if (B >= 0) RightValue = Variant(B != 0);
      Scratch = BinaryOf(N, C, LeftValue, RightValue);
      return -1;
    }
    // The right operand of IN is a list node with no value of its own, so IN goes through Eval to
    // Binary.
    if (N.Op != canIN) {
      Variant LeftValue, RightValue;
      const Variant& L = Operand(*N.Args[0], C, LeftValue);
      const Variant& R = Operand(*N.Args[1], C, RightValue);
      if (const int T = QuickComparison(N.Op, L, R); T >= 0) return T;
      if (N.Op == canLIKE) return LikeOf(N, L, R, C.CaseIns);
      Scratch = BinaryOf(N, C, L, R);
      return -1;
    }
  }
  Scratch = Eval(N, C);
  return -1;
}

Variant Binary(const TNode& N, TEvalContext& C) {
  if (N.Op == canAND || N.Op == canOR) {
    // Truth settles and / or without calling Eval on this same node, so the two functions don't
    // recurse without end.
    Variant V;
    const int T = Truth(N, C, V);
    return T >= 0 ? Variant(T != 0) : V;
  }
  Variant LeftValue, RightValue;
  const Variant& L = Operand(*N.Args[0], C, LeftValue);
  if (N.Op == canIN) {
    // The first equal item decides; no match gives false, also when the left side or an item is
    // null.
    for (const Variant& V : EvalList(N.Args[1]->Args, C))
      if (ValuesEqual(L, V, C.CaseIns)) return Variant(true);
    return Variant(false);
  }
  const Variant& R = Operand(*N.Args[1], C, RightValue);
  return BinaryOf(N, C, L, R);
}

// Applies an operator to operands that are already evaluated. Of the context it reads only
// CaseIns, which lets CompareForRecord pass one that is otherwise empty.
Variant BinaryOf(const TNode& N, TEvalContext& C, const Variant& L, const Variant& R) {
  if (const int T = QuickComparison(N.Op, L, R); T >= 0) return Variant(T != 0);
  // Two Booleans, as the platform's logical operators give them.
  if ((N.Op == canAND || N.Op == canOR) && VarType(L) == varBoolean && VarType(R) == varBoolean)
    return Variant(N.Op == canAND ? L.AsBoolean() && R.AsBoolean() : L.AsBoolean() || R.AsBoolean());
  // One text operand makes it a text comparison: 10 against '9' is compared as '10' and '9', not
  // as numbers.
  const bool Str = VarIsStr(L) || VarIsStr(R);
  switch (N.Op) {
    case canEQ: return Variant(ValuesEqual(L, R, C.CaseIns));
    case canNE: return Variant(Str ? VarCompareStr(L, R, 0, C.CaseIns) != 0 : L != R);
    case canGT: return Variant(Str ? VarCompareStr(L, R, 0, C.CaseIns) > 0 : L > R);
    case canLT: return Variant(Str ? VarCompareStr(L, R, 0, C.CaseIns) < 0 : L < R);
    case canGE: return Variant(Str ? VarCompareStr(L, R, 0, C.CaseIns) >= 0 : L >= R);
    case canLE: return Variant(Str ? VarCompareStr(L, R, 0, C.CaseIns) <= 0 : L <= R);
    // Reached when a side is not Boolean, for instance Null; the Variant operators then decide the
    // outcome.
    case canAND: return L & R;
    case canOR: return L | R;
    case canADD:
      // Tested before the text case: Null + Null stays Null, while 'ab' + Null gives 'ab'.
      if (VarIsNull(L) && VarIsNull(R)) return Null();
      if (Str) return Variant(TextOf(L) + TextOf(R));
      return L + R;
    case canSUB: return L - R;
    case canMUL: return L * R;
    case canDIV: return L / R;
    case canLIKE: return Variant(LikeOf(N, L, R, C.CaseIns));
    default: return Null();
  }
}

// Records are read by field number and only the dataset by name.
Variant FieldValue(const TNode& N, TEvalContext& C) {
  if (C.Rec) return C.Rec->GetDataValue(N.FieldNo - 1, dvvValueVx);
  if (C.View) return C.View->AccountableRecord(C.CurCalcRec)->GetDataValue(N.FieldNo - 1, dvvValueVx);
  if (C.DataSet) return C.DataSet->FieldByName(N.Name)->Value();
  return Null();
}

// Evaluates one node and, through it, its subtree. The Unsupported test must come first, since
// such a node has no Args to index.
Variant Eval(const TNode& N, TEvalContext& C) {
  if (N.Unsupported) throw Exception(Format(SExprOperatorNotSupportedVx, {Integer(N.Class), Integer(N.Op)}));
  switch (N.Class) {
    case nodeUNARY: {
      const Variant V = Eval(*N.Args[0], C);
      switch (N.Op) {
        case canISBLANK: case canNOTBLANK: {
          // Text is blank when empty and other values when null, so the number 0 is not blank.
          const bool Blank = VarIsStr(V) ? VarToStr(V).empty() : VarIsNull(V);
          return Variant(N.Op == canISBLANK ? Blank : !Blank);
        }
        case canNOT:
          // NOT of an unknown stays unknown, so a filter rejects the record instead of letting it
          // pass.
          if (VarIsNull(V)) return Null();
          return Variant(!VarAsType(V, varBoolean).AsBoolean());
        case canUPPER: return VarIsNull(V) ? Null() : Variant(AnsiUpperCase(VarToStr(V)));
        // Only canLOWER can arrive here, as ClassHasOp admits no other unary operator.
        default: return VarIsNull(V) ? Null() : Variant(AnsiLowerCase(VarToStr(V)));
      }
    }
    case nodeBINARY: return Binary(N, C);
    case nodeCOMPARE: {
      Variant LeftValue, RightValue;
      const Variant& L = Operand(*N.Args[0], C, LeftValue);
      const Variant& R = Operand(*N.Args[1], C, RightValue);
      if (N.Op == canLIKE) return Variant(LikeOf(N, L, R, N.CaseIns));
      const Integer Cmp = VarCompareStr(L, R, N.Partial, N.CaseIns);
      return Variant(N.Op == canEQ ? Cmp == 0 : Cmp != 0);
    }
    case nodeFIELD: return FieldValue(N, C);
    case nodeCONST:
      if (N.BadType >= 0) throw Exception(Format(SExprUnsupportedDataTypeVx, {N.BadType}));
      return N.Value;
    case nodeFUNC: return Function(N, C);
    case nodeLISTELEM:
      // The values are dropped; the items are evaluated only for the errors they may raise.
      EvalList(N.Args, C);
      return Variant(true);
    default: return Null();
  }
}

// Constant masks of LIKE nodes are normalised here, once.
void PrepareMasks(TNode& N, bool DataSetCaseIns) {
  // Children come first and without a condition, so a LIKE deep under and / or is reached although
  // its parents return on the next line.
  for (TNodePtr& A : N.Args) PrepareMasks(*A, DataSetCaseIns);
  if (N.Unsupported || N.Op != canLIKE || (N.Class != nodeBINARY && N.Class != nodeCOMPARE)) return;
  const TNode& Right = *N.Args[1];
  // A mask that is a field, a number or Null is left to IsLike for each record.
  if (Right.Class != nodeCONST || Right.BadType >= 0 || !VarIsStr(Right.Value)) return;
  // Must be the same case mode that evaluation will pass, or LikeOfText will ignore the prepared
  // mask.
  N.MaskCaseIns = N.Class == nodeCOMPARE ? N.CaseIns : DataSetCaseIns;
  N.MaskText = VarToStr(Right.Value);
  N.Mask = NormaliseMask(N.MaskText, N.MaskCaseIns);
  // An ASCII prefix of characters is the same prefix of bytes, whatever follows.
  const TChars& M = *N.Mask;
  // 'ab%' has three characters and gives the prefix 'ab'. A lone '%' is too short, and a wildcard
  // before the end rules the shortcut out, as does a match without case, where the value would
  // have to be folded first.
  if (!N.MaskCaseIns && M.size() >= 2 && M.back() == U'%' &&
      std::none_of(M.begin(), M.end() - 1, [](char32_t C) { return C == U'%' || C >= 0x80 || WildOne(C); }))
    N.MaskPrefix = Utf8Encode(M.substr(0, M.size() - 1));
}

}  // namespace

// Without a dataset matching is case-sensitive.
bool exprvx::DataSetCaseInsensitive(const TDataSet* DS) {
  return DS && DS->FilterOptions().Contains(foCaseInsensitive);
}

Variant exprvx::EvalForRecord(const TNode& N, TDataSet* DataSet, TMemoryRecordVx* Rec, bool CaseIns) {
  TEvalContext C{DataSet, nullptr, Rec, CaseIns};
  return Eval(N, C);
}

// For callers that already hold both operand values. It skips Eval, so it repeats the Unsupported
// test; IN is not covered and gives Null through BinaryOf.
Variant exprvx::CompareForRecord(const TNode& N, const Variant& L, const Variant& R, bool CaseIns) {
  if (N.Unsupported) throw Exception(Format(SExprOperatorNotSupportedVx, {Integer(N.Class), Integer(N.Op)}));
  if (N.Class == nodeCOMPARE) {
    if (N.Op == canLIKE) return Variant(LikeOf(N, L, R, N.CaseIns));
    const Integer Cmp = VarCompareStr(L, R, N.Partial, N.CaseIns);
    return Variant(N.Op == canEQ ? Cmp == 0 : Cmp != 0);
  }
  TEvalContext C{nullptr, nullptr, nullptr, CaseIns};
  return BinaryOf(N, C, L, R);
}

bool exprvx::LikeText(const TNode& N, const String& Value, const Variant& R, bool CaseIns) {
  return LikeOfText(N, Value, R, CaseIns);
}

Variant GetNodeResult(TDataSet* DataSet, const TRecordsViewVx* RecordsView, TMemoryRecordVx* Rec,
                      const TExprData& ExprData, Integer NodePosition) {
  // NodePosition counts from the start of the data and Node's offset from the end of the header.
  // Refusing smaller values keeps the subtraction below from turning negative and wrapping when
  // cast to an unsigned size.
  if (NodePosition < CANEXPRSIZE) throw Exception("TDataSetExprParserVx: expression data is damaged");
  // Decodes anew on each call, unlike the parser class, which keeps its tree.
  TNodePtr Root = TDecoder(ExprData).Node(static_cast<std::size_t>(NodePosition - CANEXPRSIZE));
  PrepareMasks(*Root, DataSetCaseInsensitive(DataSet));
  TEvalContext C{DataSet, RecordsView, Rec, DataSetCaseInsensitive(DataSet)};
  return Eval(*Root, C);
}

TDataSetExprParserVx::TDataSetExprParserVx(TDataSet* ADataSet, TDataSetExprParserTypeVx AExprParserType)
    : FDataSet(ADataSet), FExprParserType(AExprParserType) {}

// Defined here, where the types behind the smart pointers are complete.
TDataSetExprParserVx::~TDataSetExprParserVx() = default;

// Builds data, tree and plan in locals and stores them only at the end, so an expression that
// fails to parse leaves the previous one working.
void TDataSetExprParserVx::ParseExpression(const String& Expr) {
  TDataSetExprFieldInfo Info(FDataSet);
  const TFilterOptions Options = FDataSet ? FDataSet->FilterOptions() : TFilterOptions();
  TParserOptions ParserOptions{poExtSyntax};
  // Aggregate functions are accepted only by a parser made for aggregates.
  if (FExprParserType == dsptAggregateVx) ParserOptions.Include(poAggregate);
  // The framework's own field-type map is the one the constant decoding above reads.
  TExprParser Parser(FDataSet ? &Info : nullptr, Expr, Options, ParserOptions, &DefaultFieldMap());
  TExprData Data = Parser.FilterData();
  std::unique_ptr<TNode> Root;
  // An expression without data leaves no tree: as a filter it passes no record, and as an
  // aggregate it gives false.
  if (!Data.empty()) {
    Root = TDecoder(Data).Node(0);
    PrepareMasks(*Root, Options.Contains(foCaseInsensitive));
  }
  std::unique_ptr<TFilterPlanVx> Plan;
  // Made while Root still owns the tree; moving the pointer later doesn't change the address of
  // the nodes.
  if (Root && FExprParserType == dsptFilterVx) Plan = TFilterPlanVx::Make(*Root, Options.Contains(foCaseInsensitive));
  FExprData = std::move(Data);
  FRoot = std::move(Root);
  FPlan = std::move(Plan);
}

bool TDataSetExprParserVx::IsCurRecordInFilter(TMemoryRecordVx* Rec) const {
  if (!FRoot) return false;
  if (FPlan)
    if (const int T = FPlan->Verdict(FDataSet, Rec); T >= 0) return T != 0;
  TEvalContext C{FDataSet, nullptr, Rec, DataSetCaseInsensitive(FDataSet)};
  Variant V;
  if (const int T = Truth(*FRoot, C, V); T >= 0) return T != 0;
  // Null (an unknown result) does not pass, as in the framework's own filters.
  if (VarIsNullOrEmpty(V)) return false;
  if (VarType(V) == varBoolean) return V.AsBoolean();
  // Other values are converted, so a filter that yields a number passes when the number is not
  // zero.
  return VarAsType(V, varBoolean).AsBoolean();
}

// Fills Out, which must have room for Count entries, with 1 for pass, 0 for reject and -1 where
// the caller still has to ask IsCurRecordInFilter.
void TDataSetExprParserVx::RecordsInFilter(TMemoryRecordVx* const* Recs, std::size_t Count, signed char* Out) const {
  if (!FRoot || !FPlan) {
    // Without a tree the answer is 0, as IsCurRecordInFilter gives it; with a tree but no plan
    // each record is left open.
    std::fill(Out, Out + Count, static_cast<signed char>(FRoot ? -1 : 0));
    return;
  }
  FPlan->Verdicts(FDataSet, Recs, Count, Out);
}

void TDataSetExprParserVx::WantColumns(TRecordsListVx* List) const {
  if (FPlan) FPlan->WantColumns(List);
}

void TDataSetExprParserVx::RangeInFilter(TRecordsListVx* List, std::size_t From, std::size_t Count, const bool* Ask,
                                         signed char* Out) const {
  if (!FRoot || !FPlan) {
    // Records that weren't asked for get 0, so -1 marks only those that still need a decision.
    for (std::size_t K = 0; K < Count; ++K) Out[K] = static_cast<signed char>(FRoot && Ask[K] ? -1 : 0);
    return;
  }
  FPlan->RangeVerdicts(FDataSet, List, From, Count, Ask, Out);
}

Variant TDataSetExprParserVx::CalcAggregateValue(const TRecordsViewVx* RecordsView) const {
  if (!FRoot) return Variant(false);
  // The record stays null so that fields are read through the view. A field outside an aggregate
  // function is taken from record 0, where CurCalcRec starts.
  TEvalContext C{FDataSet, RecordsView, nullptr, DataSetCaseInsensitive(FDataSet)};
  return Eval(*FRoot, C);
}

}  // namespace vx
