// The framework's evaluator of the expression layout written by TExprParser.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/db/DBConsts.h"
#include "platform/db/ExprParser.h"
#include "platform/db/LikeMatch.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

// Turns the type code stored with a constant into the type that decides how Constant reads its
// bytes. Codes 0 to 29 go through the table, so 13 reads as a plain ftInteger and 18 and 19 both
// as ftLargeint. Codes 30 to 255 are taken as field types themselves, and larger ones become 255.
// CodeType in ExprParser.cpp holds the same table for the writer, and the two have to stay in
// step.
TFieldType ConstCodeType(Word Code) {
  static const Byte Map[30] = {ftUnknown, ftString,   ftDate,    ftBlob,     ftBoolean, ftSmallint,
                               ftInteger, ftFloat,    ftBCD,     ftBytes,    ftTime,    ftDateTime,
                               ftWord,    ftInteger,  ftUnknown, ftVarBytes, ftUnknown, ftUnknown,
                               ftLargeint, ftLargeint, ftADT,    ftArray,    ftReference, ftDataSet,
                               ftTimeStamp, ftFMTBcd, ftWideString, ftSingle, ftShortint, ftByte};
  if (Code < 30) return TFieldType(Map[Code]);
  return TFieldType(Code < 256 ? Code : 255);
}

// Truncates towards zero to whole seconds. The nudge of a millionth of a second, given the sign of
// the value, saves a second that floating point stored slightly short: 43199.9999999 becomes
// 43200, while 43200.7 still drops to 43200.
TDateTime TruncToSeconds(TDateTime DT) {
  const double Secs = DT * SecsPerDay;
  return std::trunc(Secs + (Secs >= 0 ? 1e-6 : -1e-6)) / SecsPerDay;
}

bool IsText(const Variant& V) { return VarIsStr(V); }
bool IsDate(const Variant& V) { return VarType(V) == varDate; }
bool IsBlank(const Variant& V) { return VarIsNullOrEmpty(V); }

// Ordering of two values that are not Null; Equal reports equality only
// (values that cannot be ordered, such as text against a number that
// compare unequal).
int CompareStrings(const String& A, const String& B, Integer Partial, bool CaseInsensitive) {
  // Partial limits the comparison to that many leading characters of both texts, which is how "=
  // 'abc*'" matches by prefix. The inner call passes 0, so the recursion goes one level deep at
  // most.
  if (Partial > 0) {
    return CompareStrings(Copy(A, 1, Partial), Copy(B, 1, Partial), 0, CaseInsensitive);
  }
  const Integer R = CaseInsensitive ? AnsiCompareText(A, B) : AnsiCompareStr(A, B);
  return R < 0 ? -1 : R > 0 ? 1 : 0;
}

int CompareValues(const Variant& A, const Variant& B, bool CaseInsensitive) {
  // One text operand is enough to make the comparison textual, so the number 10 sorts before the
  // text '9'. This test has to come first, as the branches after it expect values that are not
  // text.
  if (IsText(A) || IsText(B)) return CompareStrings(VarToStr(A), VarToStr(B), 0, CaseInsensitive);
  if (IsDate(A) && IsDate(B)) {
    const double X = TruncToSeconds(A.AsDateTime()), Y = TruncToSeconds(B.AsDateTime());
    return X < Y ? -1 : X > Y ? 1 : 0;
  }
  // Integers are compared as Int64 so that no digit is lost in a conversion to double. varUInt64
  // goes to VarCompareValue instead, since its upper half does not fit Int64.
  if (VarIsOrdinal(A) && VarIsOrdinal(B) && VarType(A) != varUInt64 && VarType(B) != varUInt64) {
    const Int64 X = A.AsInt64(), Y = B.AsInt64();
    return X < Y ? -1 : X > Y ? 1 : 0;
  }
  switch (VarCompareValue(A, B)) {
    case vrEqual: return 0;
    case vrLessThan: return -1;
    case vrGreaterThan: return 1;
    // 2 means unequal but without an order: Relation then answers true for canNE and false for
    // each of the other operators.
    default: return 2;
  }
}

Variant Logical(bool B) { return Variant(B); }

// Walks the node tree in Data recursively: Node dispatches on the node class, and the methods it
// calls come back to it for their operands. Null stands for an unknown result, as in SQL. An
// instance keeps a reference to Data and the state of the running walk, so Data must outlive it.
class TEvaluator {
 public:
  TEvaluator(const TExprData& Data, TFilterOptions Options, const IExprRecord* Record,
             const IExprRecordSet* Records, std::vector<Variant>* Constants = nullptr)
      : FData(Data),
        FCaseInsensitive(Options.Contains(foCaseInsensitive)),
        FStarWildcard(!Options.Contains(foNoPartialCompare)),
        FRecord(Record),
        FRecords(Records),
        FConstants(Constants) {
    if (FData.size() < CANEXPRSIZE + CANHDRSIZE) DatabaseError(SExprIncorrect);
    // The word at byte 8 is the writer's start of the literals, that is the header plus all node
    // bytes. Literal offsets inside nodes count from there, whereas node offsets count from the
    // end of the header.
    FLiteralStart = ReadWord(8);
    if (FLiteralStart > FData.size()) DatabaseError(SExprIncorrect);
  }

  Variant Root() { return Node(0); }

 private:
  void Need(std::size_t Pos, std::size_t Count) const {
    if (Pos + Count > FData.size()) DatabaseError(SExprIncorrect);
  }
  Word ReadWord(std::size_t Pos) const {
    Need(Pos, 2);
    return Word(FData[Pos] | (FData[Pos + 1] << 8));
  }
  Cardinal ReadCardinal(std::size_t Pos) const {
    Need(Pos, 4);
    Cardinal V;
    // Copied rather than cast, because a node may start at an offset that is not a multiple of
    // four. The bytes are in host order, as AppendRaw wrote them.
    std::memcpy(&V, &FData[Pos], 4);
    return V;
  }
  template <typename T>
  T ReadRaw(std::size_t Pos, std::size_t Size) const {
    if (Size < sizeof(T)) DatabaseError(SExprIncorrect);
    Need(Pos, sizeof(T));
    T V;
    std::memcpy(&V, &FData[Pos], sizeof(T));
    return V;
  }
  String ReadName(std::size_t Offset) const {
    const std::size_t Pos = FLiteralStart + Offset;
    Need(Pos, 1);
    const auto* Begin = FData.data() + Pos;
    const void* Zero = std::memchr(Begin, 0, FData.size() - Pos);
    if (!Zero) DatabaseError(SExprIncorrect);
    return String(reinterpret_cast<const char*>(Begin), static_cast<const Byte*>(Zero) - Begin);
  }
  // Operand I of the node at Pos.
  Word Operand(std::size_t Pos, int I) const { return ReadWord(Pos + CANHDRSIZE + 2 * I); }

  [[noreturn]] void BadOperator(Cardinal Class, Cardinal Op) const {
    DatabaseErrorFmt(SExprBadOperator, {Integer(Class), Integer(Op)});
  }

  Variant Node(Word Offset) {
    // Counts the Node calls now nested. The parser holds TNode::Depth to the same MaxExprDepth, so
    // the two limits have to count levels in the same way.
    TScopedCount<int> Depth(FDepth);
    if (FDepth > MaxExprDepth) DatabaseError(SExprIncorrect);  // a cycle in malformed data
    const std::size_t Pos = CANEXPRSIZE + std::size_t(Offset);
    const Cardinal Class = ReadCardinal(Pos);
    const Cardinal Op = ReadCardinal(Pos + 4);
    switch (Class) {
      case nodeUNARY: return UnaryNode(Pos, Class, Op);
      case nodeBINARY: return BinaryNode(Pos, Class, Op);
      case nodeCOMPARE: return CompareNode(Pos, Class, Op);
      case nodeFIELD:
        if (Op != canFIELD2) BadOperator(Class, Op);
        return FieldValue(Operand(Pos, 0));
      case nodeCONST: {
        if (Op != canCONST2) BadOperator(Class, Op);
        if (!FConstants) return Constant(Operand(Pos, 0), Operand(Pos, 1), Operand(Pos, 2));
        // Decoded once per evaluator: text constants would otherwise allocate per record.
        if (FConstants->size() <= Offset) FConstants->resize(std::size_t(Offset) + 1);
        // The cache is indexed by node offset, so one vector serves one FData only. Empty marks a
        // slot not decoded yet; a constant that decodes to Null is stored as Null and not decoded
        // again.
        Variant& Cached = (*FConstants)[Offset];
        if (VarIsEmpty(Cached)) Cached = Constant(Operand(Pos, 0), Operand(Pos, 1), Operand(Pos, 2));
        return Cached;
      }
      case nodeFUNC:
        if (Op != canFUNC2) BadOperator(Class, Op);
        return Function(ReadName(Operand(Pos, 0)), Operand(Pos, 1));
      case nodeLISTELEM: {
        if (Op != canLISTELEM2) BadOperator(Class, Op);
        std::vector<Variant> Ignored;
        CollectList(Offset, Ignored);
        return Logical(true);
      }
      default:
        return Null();
    }
  }

  // Evaluates a chain of list elements in order and appends the results to Values. Operand 0 is
  // the item and operand 1 the offset of the next element. 0 ends the chain: the node that owns a
  // list is written before it, so no element of it lies at 0. The guard ends a chain whose offsets
  // lead back into itself.
  void CollectList(Word Offset, std::vector<Variant>& Values) {
    for (int Guard = 0;; ++Guard) {
      if (Guard > 0xFFFF) DatabaseError(SExprIncorrect);
      const std::size_t Pos = CANEXPRSIZE + std::size_t(Offset);
      if (ReadCardinal(Pos) != nodeLISTELEM) DatabaseError(SExprIncorrect);
      Values.push_back(Node(Operand(Pos, 0)));
      Offset = Operand(Pos, 1);
      if (Offset < 1) break;
    }
  }

  Variant UnaryNode(std::size_t Pos, Cardinal Class, Cardinal Op) {
    switch (Op) {
      case canISBLANK:
      case canNOTBLANK: {
        const Variant V = Node(Operand(Pos, 0));
        // An empty text counts as blank here, though not in IsBlank, so "[Name] = NULL" accepts
        // both a Null and an empty name.
        const bool Blank = IsBlank(V) || (IsText(V) && VarToStr(V).empty());
        return Logical(Op == canISBLANK ? Blank : !Blank);
      }
      case canNOT: {
        const Variant V = Node(Operand(Pos, 0));
        if (IsBlank(V)) return Null();
        return Logical(!V.AsBoolean());
      }
      case canUPPER:
      case canLOWER: {
        const Variant V = Node(Operand(Pos, 0));
        if (IsBlank(V)) return Null();
        return Variant(Op == canUPPER ? AnsiUpperCase(VarToStr(V)) : AnsiLowerCase(VarToStr(V)));
      }
      default:
        BadOperator(Class, Op);
    }
  }

  Variant Relation(Cardinal Op, const Variant& L, const Variant& R) {
    // A comparison with Null is neither true nor false: for a Null Qty, "Qty <> 5" gives Null and
    // FilterAccepts drops the record.
    if (IsBlank(L) || IsBlank(R)) return Null();
    const int C = CompareValues(L, R, FCaseInsensitive);
    switch (Op) {
      case canEQ: return Logical(C == 0);
      case canNE: return Logical(C != 0);
      case canGT: return Logical(C == 1);
      case canLT: return Logical(C == -1);
      case canGE: return Logical(C == 1 || C == 0);
      default: return Logical(C == -1 || C == 0);  // canLE
    }
  }

  Variant BinaryNode(std::size_t Pos, Cardinal Class, Cardinal Op) {
    switch (Op) {
      case canEQ: case canNE: case canGT: case canLT: case canGE: case canLE: {
        const Variant L = Node(Operand(Pos, 0));
        return Relation(Op, L, Node(Operand(Pos, 1)));
      }
      case canAND:
      case canOR: {
        // Both sides are evaluated even when the first one decides the result, so an error in the
        // second is still raised.
        const Variant L = Node(Operand(Pos, 0));
        const Variant R = Node(Operand(Pos, 1));
        // Three-valued logic: False AND Null is False and True OR Null is True, because the
        // unknown side cannot change them, while True AND Null and False OR Null stay Null.
        // AsBoolean is called only on the sides that are not Null.
        const bool LNull = IsBlank(L), RNull = IsBlank(R);
        const bool LB = !LNull && L.AsBoolean(), RB = !RNull && R.AsBoolean();
        if (Op == canAND) {
          if ((!LNull && !LB) || (!RNull && !RB)) return Logical(false);
          if (LNull || RNull) return Null();
          return Logical(true);
        }
        if (LB || RB) return Logical(true);
        if (LNull || RNull) return Null();
        return Logical(false);
      }
      case canADD: case canSUB: case canMUL: case canDIV: {
        const Variant L = Node(Operand(Pos, 0));
        const Variant R = Node(Operand(Pos, 1));
        if (IsBlank(L) || IsBlank(R)) return Null();
        // One text operand turns + into joining, so 'A' + 1 gives 'A1'. The parser types such a
        // node as ftString.
        if (Op == canADD && (IsText(L) || IsText(R))) return Variant(VarToStr(L) + VarToStr(R));
        switch (Op) {
          case canADD: return L + R;
          case canSUB: return L - R;
          case canMUL: return L * R;
          default:
            // A record dividing by zero has no value rather than stopping the scan.
            if (R.AsDouble() == 0) return Null();
            return Variant(L.AsDouble() / R.AsDouble());
        }
      }
      case canLIKE: {
        const Variant L = Node(Operand(Pos, 0));
        const Variant R = Node(Operand(Pos, 1));
        if (IsBlank(L) || IsBlank(R)) return Null();
        return Logical(ExprIsLike(VarToStr(L), VarToStr(R), FCaseInsensitive, FStarWildcard));
      }
      case canIN: {
        const Variant L = Node(Operand(Pos, 0));
        std::vector<Variant> Values;
        CollectList(Operand(Pos, 1), Values);
        if (IsBlank(L)) return Null();
        bool SawNull = false;
        for (const Variant& V : Values) {
          if (IsBlank(V)) {
            SawNull = true;
            continue;
          }
          if (CompareValues(L, V, FCaseInsensitive) == 0) return Logical(true);
        }
        // A Null item might have been equal, so a miss is unknown: 3 IN (1, Null) gives Null,
        // while 1 IN (1, Null) has already returned true.
        return SawNull ? Null() : Logical(false);
      }
      default:
        BadOperator(Class, Op);
    }
  }

  // Compares as text, with the options stored in the node: operand 0 is the case flag, operand 1
  // the prefix length, and operands 2 and 3 are the two values. The stored flag replaces
  // FCaseInsensitive, while the * wildcard of LIKE still follows the evaluator's own options. LIKE
  // ignores the prefix length.
  Variant CompareNode(std::size_t Pos, Cardinal Class, Cardinal Op) {
    if (Op != canEQ && Op != canNE && Op != canLIKE) BadOperator(Class, Op);
    const bool CaseInsensitive = Operand(Pos, 0) != 0;
    const Integer Partial = Operand(Pos, 1);
    const Variant L = Node(Operand(Pos, 2));
    const Variant R = Node(Operand(Pos, 3));
    if (IsBlank(L) || IsBlank(R)) return Null();
    if (Op == canLIKE) return Logical(ExprIsLike(VarToStr(L), VarToStr(R), CaseInsensitive, FStarWildcard));
    const int C = CompareStrings(VarToStr(L), VarToStr(R), Partial, CaseInsensitive);
    return Logical(Op == canEQ ? C == 0 : C != 0);
  }

  // A field has a value in two scopes: the single record, or the record a running aggregate stands
  // on. With a record set but no current record, the field lies outside any aggregate and
  // SExprBadScope is raised.
  Variant FieldValue(Integer FieldNo) {
    if (FRecord) return FRecord->ExprFieldValue(FieldNo);
    if (FRecords && FCurRec >= 0) return FRecords->ExprFieldValue(FCurRec, FieldNo);
    DatabaseError(SExprBadScope);
  }

  Variant Constant(Word Code, Word Size, Word Offset) {
    const std::size_t Pos = FLiteralStart + Offset;
    Need(Pos, Size);
    if (Code == 0x1007) {
      const Word Bytes = ReadRaw<Word>(Pos, Size);
      Need(Pos + 2, Bytes);
      std::u16string W(Bytes / 2, u'\0');
      std::memcpy(W.data(), &FData[Pos + 2], W.size() * 2);
      return Variant(Utf16ToUtf8(W));
    }
    if (Code > 0x1007) return Null();
    const TFieldType Type = ConstCodeType(Code);
    switch (Type) {
      case ftUnknown: return Null();
      case ftString: case ftFixedChar: case ftWideString: case ftGuid:
        if (Size < 1) DatabaseError(SExprIncorrect);
        // Size counts the closing zero that the writer appends, so one byte is dropped: 'abc' is
        // stored with Size 4.
        return Variant(String(reinterpret_cast<const char*>(&FData[Pos]), Size - 1));
      case ftSmallint: return Variant(ReadRaw<int16_t>(Pos, Size));
      case ftInteger: case ftAutoInc: return Variant(int(ReadRaw<int32_t>(Pos, Size)));
      case ftWord: return Variant(ReadRaw<uint16_t>(Pos, Size));
      case ftBoolean: return Variant(ReadRaw<uint16_t>(Pos, Size) != 0);
      case ftFloat: case ftCurrency: return Variant(ReadRaw<double>(Pos, Size));
      case ftSingle: return Variant(ReadRaw<float>(Pos, Size));
      case ftLargeint: return Variant(static_cast<long long>(ReadRaw<int64_t>(Pos, Size)));
      case ftShortint: return Variant(ReadRaw<signed char>(Pos, Size));
      case ftByte: return Variant(ReadRaw<unsigned char>(Pos, Size));
      case ftBCD: case ftFMTBcd: return DecodeBcd(Pos, Size);
      case ftDate: {
        const TTimeStamp TS{0, ReadRaw<int32_t>(Pos, Size)};
        return DateValue(TS);
      }
      case ftTime: {
        // DateDelta is the day number of TDateTime zero, so only the time fraction remains:
        // 43200000 milliseconds give 0.5.
        const TTimeStamp TS{ReadRaw<int32_t>(Pos, Size), DateDelta};
        return DateValue(TS);
      }
      case ftDateTime: {
        const double MSecs = std::round(ReadRaw<double>(Pos, Size));
        try {
          return DateValue(MSecsToTimeStamp(MSecs));
        } catch (const Exception&) {
          DatabaseError(SExprIncorrect);
        }
      }
      case ftTimeStamp: case ftTimeStampOffset: {
        if (Size < 16) DatabaseError(SExprIncorrect);
        Word P[6];
        std::memcpy(P, &FData[Pos], sizeof P);
        const Cardinal Fractions = ReadRaw<Cardinal>(Pos + 12, 4);
        TDateTime D, T;
        if (!TryEncodeDate(P[0], P[1], P[2], D) || !TryEncodeTime(P[3], P[4], P[5], 0, T))
          DatabaseError(SExprIncorrect);
        (void)Fractions;  // dropped: constants compare to whole seconds
        // Before day zero the time fraction counts away from zero: 06:00 on day -1 is -1.25, not
        // -0.75.
        return VarFromDateTime(D + (D < 0 ? -T : T));
      }
      default:
        DatabaseErrorFmt(SExprBadDataType, {Integer(Type)});
    }
  }
  Variant DateValue(const TTimeStamp& TS) const {
    try {
      return VarFromDateTime(TruncToSeconds(TimeStampToDateTime(TS)));
    } catch (const Exception&) {
      DatabaseError(SExprIncorrect);
    }
  }
  // Reads the precision, then a byte with the sign in its top bit and the decimal places in the
  // low six, then two digits per byte, high nibble first. With up to four places the result is an
  // exact Currency if the scaled value fits; otherwise it is a double. Lengths that contradict
  // each other or a nibble above 9 give Null.
  Variant DecodeBcd(std::size_t Pos, Word Size) const {
    if (Size < 2) DatabaseError(SExprIncorrect);
    const Byte Precision = FData[Pos];
    const Byte Places = FData[Pos + 1] & 0x3F;
    const bool Negative = (FData[Pos + 1] & 0x80) != 0;
    if (Precision > 64 || Places > Precision || 2u + (Precision + 1u) / 2 > Size) return Null();
    Int64 Raw = 0;
    // Raw and D are built side by side, since Raw may overflow only at a late digit and D must
    // then hold the complete number.
    double D = 0;
    bool Fits = Places <= 4;
    for (int I = 0; I < Precision; ++I) {
      const Byte B = FData[Pos + 2 + I / 2];
      const int Digit = I % 2 == 0 ? B >> 4 : B & 0x0F;
      if (Digit > 9) return Null();
      D = D * 10 + Digit;
      if (Raw > (INT64_MAX - Digit) / 10) Fits = false;
      else Raw = Raw * 10 + Digit;
    }
    // Currency counts in ten-thousandths, so the digits are scaled up to four places: 12.5 arrives
    // as 125 with one place and becomes 125000.
    for (int I = Places; I < 4 && Fits; ++I) {
      if (Raw > INT64_MAX / 10) Fits = false;
      else Raw *= 10;
    }
    if (Fits) return Variant(Currency::FromRaw(Negative ? -Raw : Raw));
    D /= std::pow(10.0, Places);
    return Variant(Negative ? -D : D);
  }

  static String TrimBy(const String& S, const String& TrimChar, bool Left, bool Right) {
    std::u32string U = Utf8Decode(S);
    const std::u32string T = Utf8Decode(TrimChar);
    // The trim character is one character: a longer text trims nothing.
    if (T.size() != 1) return S;
    std::size_t B = 0, E = U.size();
    if (Left)
      while (B < E && U[B] == T[0]) ++B;
    if (Right)
      while (E > B && U[E - 1] == T[0]) --E;
    return Utf8Encode(U.substr(B, E - B));
  }

  Variant Function(const String& Name, Word ArgOffset) {
    // The position in Names is the function's code. The argument tables, the switch below, the
    // index into Parts and the cases in Aggregate all depend on it, so inserting a name shifts the
    // numbers used there.
    static const char* const Names[] = {"SUBSTRING", "UPPER",  "LOWER",  "TRIM",     "TRIMLEFT",
                                        "TRIMRIGHT", "YEAR",   "MONTH",  "DAY",      "HOUR",
                                        "MINUTE",    "SECOND", "GETDATE", "DATE",    "TIME",
                                        "SUM",       "MIN",    "MAX",    "AVG",      "COUNT",
                                        "COUNT(*)"};
    int Code = -1;
    for (int I = 0; I < int(std::size(Names)); ++I)
      if (SameText(Name, Names[I])) Code = I;
    if (Code < 0) DatabaseErrorFmt(SExprBadFunction, {Name});
    if (Code >= 15) return Aggregate(Code, Name, ArgOffset);

    std::vector<Variant> Args;
    if (ArgOffset >= 1) CollectList(ArgOffset, Args);
    const int N = int(Args.size());
    static const int MinArgs[] = {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1};
    static const int MaxArgs[] = {3, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 0, 1, 1};
    if (N < MinArgs[Code] || N > MaxArgs[Code]) DatabaseErrorFmt(SExprArgCount, {Name});
    // GETDATE takes no arguments, so it has to return before Args[0] is read.
    if (Code == 12) return VarFromDateTime(Now());
    if (IsBlank(Args[0])) return Null();
    switch (Code) {
      case 0: {
        const Integer From = Args[1].AsInteger();
        const Integer Count = N == 3 ? Args[2].AsInteger() : Utf8Length(VarToStr(Args[0]));
        return Variant(Copy(VarToStr(Args[0]), From, Count));
      }
      case 1: return Variant(AnsiUpperCase(VarToStr(Args[0])));
      case 2: return Variant(AnsiLowerCase(VarToStr(Args[0])));
      case 3: case 4: case 5: {
        const String TrimChar = N == 2 ? VarToStr(Args[1]) : String(" ");
        return Variant(TrimBy(VarToStr(Args[0]), TrimChar, Code != 5, Code != 4));
      }
      case 13: return VarFromDateTime(DateOf(Args[0].AsDateTime()));
      case 14: return VarFromDateTime(TimeOf(Args[0].AsDateTime()));
      default: {
        const TDateTime DT = Args[0].AsDateTime();
        Word Y, Mo, D, H, Mi, S, Ms;
        DecodeDate(DT, Y, Mo, D);
        DecodeTime(DT, H, Mi, S, Ms);
        const Word Parts[] = {Y, Mo, D, H, Mi, S};
        return Variant(Parts[Code - 6]);
      }
    }
  }

  // SUM and AVG skip values of other types, such as text, and leave them out of the divisor of the
  // average.
  static bool Summable(const Variant& V) {
    switch (VarType(V)) {
      case varSmallint: case varInteger: case varInt64: case varShortInt: case varByte:
      case varWord: case varLongWord: case varSingle: case varDouble: case varCurrency:
      case varDate: case varBoolean:
        return true;
      default:
        return false;
    }
  }

  // Evaluates the argument once for each record, with FCurRec telling FieldValue which record to
  // read, and folds the results. Nulls are skipped: MIN over 5, Null, 3 takes 5, passes over the
  // Null and ends with 3. If no value is found, SUM, AVG, MIN and MAX give Null and COUNT gives 0.
  Variant Aggregate(int Code, const String& Name, Word ArgOffset) {
    if (!FRecords) DatabaseError(SExprNoAggFilter);
    if (FCurRec >= 0) DatabaseError(SExprBadScope);  // an aggregate inside an aggregate
    const Integer Count = FRecords->ExprRecordCount();
    if (Code == 20) {
      if (ArgOffset >= 1) DatabaseErrorFmt(SExprArgCount, {Name});
      return Variant(int(Count));
    }
    if (ArgOffset < 1) DatabaseErrorFmt(SExprArgCount, {Name});
    Variant Result = Null();
    Variant Sum = Variant(0);
    Integer Values = 0;
    // Resets FCurRec on a normal return and on an exception alike. Otherwise the second aggregate
    // in SUM(A) / COUNT(B) would look nested in the first and be refused.
    TScopeGuard Restore([this] { FCurRec = -1; });
    for (Integer Rec = 0; Rec < Count; ++Rec) {
      FCurRec = Rec;
      std::vector<Variant> Args;
      CollectList(ArgOffset, Args);
      if (Args.size() != 1) DatabaseErrorFmt(SExprArgCount, {Name});
      const Variant& V = Args[0];
      if (IsBlank(V)) continue;
      switch (Code) {
        case 15:  // SUM
        case 18:  // AVG
          if (Summable(V)) {
            Sum = Sum + V;
            ++Values;
          }
          break;
        case 19:  // COUNT
          ++Values;
          break;
        default: {  // MIN, MAX
          if (IsBlank(Result)) {
            Result = V;
            break;
          }
          // Text is compared with case here, whatever the filter options say. A result of 2, for
          // values without an order, leaves Result as it is.
          const int C = CompareValues(V, Result, false);
          if ((Code == 16 && C == -1) || (Code == 17 && C == 1)) Result = V;
        }
      }
    }
    switch (Code) {
      case 15: return Values > 0 ? Sum : Null();
      case 18: return Values > 0 ? Variant(Sum.AsDouble() / Values) : Null();
      case 19: return Variant(int(Values));
      default: return Result;
    }
  }

  const TExprData& FData;
  bool FCaseInsensitive;
  bool FStarWildcard;
  // The entry points below set one of FRecord and FRecords and pass null for the other, which
  // decides whether plain fields or aggregates can be evaluated.
  const IExprRecord* FRecord;
  const IExprRecordSet* FRecords;
  std::size_t FLiteralStart = 0;
  std::vector<Variant>* FConstants;
  Integer FCurRec = -1;
  int FDepth = 0;
};

}  // namespace

Variant EvaluateExpr(const TExprData& Data, const IExprRecord& Record, TFilterOptions Options) {
  return TEvaluator(Data, Options, &Record, nullptr).Root();
}

bool FilterAccepts(const TExprData& Data, const IExprRecord& Record, TFilterOptions Options) {
  const Variant V = EvaluateExpr(Data, Record, Options);
  // A Null result, for example from a comparison with a Null field, rejects the record just as
  // False does.
  return !IsBlank(V) && V.AsBoolean();
}

Variant EvaluateAggregate(const TExprData& Data, const IExprRecordSet& Records, TFilterOptions Options) {
  return TEvaluator(Data, Options, nullptr, &Records).Root();
}

namespace {
// Bytes in the UTF-8 sequence that starts with B (1 for a stray byte).
std::size_t SequenceLength(unsigned char B) {
  if (B >= 0xF0 && B < 0xF8) return 4;
  if (B >= 0xE0) return B < 0xF0 ? 3 : 1;
  if (B >= 0xC0) return 2;
  return 1;
}
std::size_t NextChar(const String& S, std::size_t I) {
  return std::min(S.size(), I + SequenceLength(static_cast<unsigned char>(S[I])));
}

// One walk for UTF-8 bytes and for decoded characters; Next steps over one
// character of the value. Only the last "%" ever takes more characters (an
// earlier one never has to), so the walk is at most value times mask long.
template <class TText, class TNext>
bool MatchLikeWalk(const TText& V, const TText& M, bool Star, bool One, TNext Next) {
  std::size_t I = 0, P = 0;
  // StarP is the last wildcard met, StarI the place in the value from which the rest of the mask
  // was last tried. With "a%b" on "abcb" the first b matches but text remains, so the walk returns
  // to the wildcard, moves StarI forward and in the end matches the last b.
  std::size_t StarP = TText::npos, StarI = 0;
  auto Many = [&](std::size_t At) { return M[At] == '%' || (Star && M[At] == '*'); };
  while (I < V.size()) {
    // Wildcards are tested before equality, so a '%' in the mask is not used up by a '%' in the
    // value.
    if (P < M.size() && Many(P)) {
      StarP = P++;
      StarI = I;
    } else if (P < M.size() && One && M[P] == '_') {
      ++P;
      I = Next(V, I);
    } else if (P < M.size() && M[P] == V[I]) {
      ++P;
      ++I;
    } else if (StarP != TText::npos) {
      P = StarP + 1;
      I = StarI = Next(V, StarI);
    } else {
      return false;
    }
  }
  while (P < M.size() && Many(P)) ++P;
  return P == M.size();
}

// Works on the UTF-8 bytes: equal characters have equal bytes, and "_" and
// backtracking step over whole characters.
bool MatchLike(const String& V, const String& M, bool CaseInsensitive, bool Star, bool One) {
  if (CaseInsensitive) return MatchLikeWalk(AnsiUpperCase(V), AnsiUpperCase(M), Star, One, NextChar);
  return MatchLikeWalk(V, M, Star, One, NextChar);
}
}  // namespace

// "%" (and "*", which the grids write) match any run of characters, "_" any
// one character; matching backtracks, so "a%b%b" needs two b's.
bool ExprIsLike(const String& Value, const String& Mask, bool CaseInsensitive, bool StarWildcard) {
  return MatchLike(Value, Mask, CaseInsensitive, StarWildcard, true);
}

bool MatchLikeText(const String& Value, const String& Mask, bool CaseInsensitive, bool OneCharWildcard) {
  return MatchLike(Value, Mask, CaseInsensitive, false, OneCharWildcard);
}

bool MatchLikeChars(const std::u32string& Value, const std::u32string& Mask, bool OneCharWildcard) {
  // An index is a whole character here, so a step is always one. Letters are compared as given; a
  // caller that wants to ignore case has to fold both texts first.
  return MatchLikeWalk(Value, Mask, false, OneCharWildcard,
                       [](const std::u32string&, std::size_t I) { return I + 1; });
}

TExprEvaluator::TExprEvaluator(TExprData Data, TFilterOptions Options)
    : FData(std::move(Data)), FOptions(Options) {}

Variant TExprEvaluator::Evaluate(const IExprRecord& Record) const {
  // Each record gets a new TEvaluator, while FConstants carries the decoded constants over from
  // one record to the next.
  return TEvaluator(FData, FOptions, &Record, nullptr, &FConstants).Root();
}

bool TExprEvaluator::Accepts(const IExprRecord& Record) const {
  const Variant V = Evaluate(Record);
  return !IsBlank(V) && V.AsBoolean();
}

Variant TExprEvaluator::Aggregate(const IExprRecordSet& Records) const {
  return TEvaluator(FData, FOptions, nullptr, &Records, &FConstants).Root();
}

}  // namespace vx
