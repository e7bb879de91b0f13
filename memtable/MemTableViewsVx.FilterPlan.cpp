// The compiled form of a filter expression.
//
// Each step yields a truth: 0 False, 1 True, 2 Null, or 3 for a value that
// is neither (the general evaluation then decides the whole record). A step
// over a field and a constant reads the stored value in place and decides
// by its type tag: for the tags it knows it compares the raw value with the
// constant converted at compile time, exactly as the general evaluation
// would; any other value (Null in a number column, a date, an array) goes
// to the general evaluation of that very node.
//
// AND and OR skip their right side when the left side settles the result
// and the right side, for this record, could neither raise nor give Null:
// every field it reads carries a tag whose fast comparison never raises.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVxInternal.h"
#include "platform/db/DataSet.h"
#include "platform/db/ExprParser.h"

namespace vx {

using namespace exprvx;

namespace {

enum TStepKind : Byte {
  skAnd,
  skOr,
  skNot,
  skNumCompare,  // field against a number
  skStrCompare,  // field against a text
  skLike,        // field LIKE a constant mask
  skBlank,       // field is (not) blank
  skNumIn,       // field IN a list of numbers
  skStrIn,       // field IN a list of texts
  skGeneric      // any other node, by the general evaluation
};

enum TTruth : int { tFalse = 0, tTrue = 1, tNull = 2, tOther = 3 };

bool IsStrTag(TVarType T) { return T == varString || T == varUString || T == varOleStr; }

// A number constant the fast comparison can take: Integer or a Double that is a number.
bool FastNumber(const Variant& V) {
  return VarType(V) == varInteger || (VarType(V) == varDouble && !std::isnan(V.AsDouble()));
}

int Sign(double X, double Y) { return (X > Y) - (X < Y); }

// A mask's prefix is a few bytes, compared in place: a call to compare
// them costs more than the bytes do.
bool StartsWith(const String& Text, const String& Prefix) {
  if (Text.size() < Prefix.size()) return false;
  const char* T = Text.data();
  const char* P = Prefix.data();
  for (std::size_t I = 0; I < Prefix.size(); ++I)
    if (T[I] != P[I]) return false;
  return true;
}

bool Holds(Cardinal Op, int Cmp) {
  switch (Op) {
    case canEQ: return Cmp == 0;
    case canNE: return Cmp != 0;
    case canGT: return Cmp > 0;
    case canLT: return Cmp < 0;
    case canGE: return Cmp >= 0;
    default: return Cmp <= 0;  // canLE
  }
}

// The operator seen from the other side: 5 > X is X < 5.
Cardinal Mirrored(Cardinal Op) {
  switch (Op) {
    case canGT: return canLT;
    case canLT: return canGT;
    case canGE: return canLE;
    case canLE: return canGE;
    default: return Op;
  }
}

}  // namespace

struct TFilterPlanVx::TStep {
  TStepKind Kind = skGeneric;
  const TNode* Node = nullptr;  // the expression node the step stands for
  Integer A = -1, B = -1;       // operand steps of AND, OR, NOT
  Integer Field = -1;           // the record value position a leaf reads
  bool ConstLeft = false;       // the constant is the left operand
  Cardinal Op = 0;              // the comparison, seen with the field on the left
  // numbers
  bool ConstIsInteger = false;
  Integer IntConst = 0;
  double NumConst = 0;
  std::vector<double> Numbers;
  // texts
  String Text;
  std::vector<String> Texts;
  std::vector<bool> WideTexts;
  bool Wide = false;   // the constant is UTF-16 text: a wide comparison whatever the field holds
  bool CaseIns = false;
  Integer Partial = 0;
  // LIKE "text%" without other wildcards, under the case the mask was made for
  bool HasPrefix = false;
  String Prefix;
  // The same prefix as the first bytes of a text column's entry: a prefix
  // of at most eight bytes without a zero byte.
  bool ShortPrefix = false;
  UInt64 PrefixBits = 0, PrefixMask = 0;
};

namespace {

using TStep = TFilterPlanVx::TStep;


int FromVariant(const Variant& V) {
  if (VarType(V) == varBoolean) return V.AsBoolean() ? tTrue : tFalse;
  return VarIsNull(V) ? tNull : tOther;
}

class TPlanner {
 public:
  TPlanner(std::vector<TStep>& Steps, bool CaseIns) : FSteps(Steps), FCaseIns(CaseIns) {}
  // The step index of N's truth.
  Integer Step(const TNode& N);

 private:
  Integer Add(TStep S) {
    FSteps.push_back(std::move(S));
    return static_cast<Integer>(FSteps.size()) - 1;
  }
  Integer Generic(const TNode& N) {
    TStep S;
    S.Node = &N;
    return Add(std::move(S));
  }
  bool Leaf(const TNode& N, TStep& S);
  bool Compare(const TNode& N, TStep& S);
  bool In(const TNode& N, TStep& S);

  std::vector<TStep>& FSteps;
  bool FCaseIns;
};

bool IsField(const TNode& N) { return N.Class == nodeFIELD && !N.Unsupported; }

Integer TPlanner::Step(const TNode& N) {
  if (N.Unsupported) return Generic(N);
  if (N.Class == nodeBINARY && (N.Op == canAND || N.Op == canOR)) {
    TStep S;
    S.Node = &N;
    S.Kind = N.Op == canAND ? skAnd : skOr;
    S.A = Step(*N.Args[0]);
    S.B = Step(*N.Args[1]);
    return Add(std::move(S));
  }
  if (N.Class == nodeUNARY && N.Op == canNOT) {
    TStep S;
    S.Node = &N;
    S.Kind = skNot;
    S.A = Step(*N.Args[0]);
    return Add(std::move(S));
  }
  TStep S;
  S.Node = &N;
  if (!Leaf(N, S)) S.Kind = skGeneric;
  return Add(std::move(S));
}

bool TPlanner::Leaf(const TNode& N, TStep& S) {
  if (N.Class == nodeUNARY && (N.Op == canISBLANK || N.Op == canNOTBLANK)) {
    if (!IsField(*N.Args[0])) return false;
    S.Kind = skBlank;
    S.Field = N.Args[0]->FieldNo - 1;
    return true;
  }
  if (N.Class == nodeBINARY && N.Op == canIN) return In(N, S);
  if ((N.Class == nodeBINARY && N.Op >= canEQ && N.Op <= canLE) ||
      (N.Class == nodeCOMPARE && N.Op != canLIKE))
    return Compare(N, S);
  if ((N.Class == nodeBINARY || N.Class == nodeCOMPARE) && N.Op == canLIKE) {
    // A constant mask, decoded once; the value's text is read in place.
    if (!IsField(*N.Args[0]) || !N.Args[1]->IsPlainConst() || !N.Mask) return false;
    S.Kind = skLike;
    S.Field = N.Args[0]->FieldNo - 1;
    S.CaseIns = N.Class == nodeCOMPARE ? N.CaseIns : FCaseIns;
    S.HasPrefix = N.MaskPrefix && N.MaskCaseIns == S.CaseIns;
    if (S.HasPrefix) S.Prefix = *N.MaskPrefix;
    S.ShortPrefix = S.HasPrefix && S.Prefix.size() <= sizeof(UInt64) && S.Prefix.find('\0') == String::npos;
    if (S.ShortPrefix) {
      char Bytes[sizeof(UInt64)] = {}, Mask[sizeof(UInt64)] = {};
      std::memcpy(Bytes, S.Prefix.data(), S.Prefix.size());
      std::memset(Mask, 0xFF, S.Prefix.size());
      std::memcpy(&S.PrefixBits, Bytes, sizeof Bytes);
      std::memcpy(&S.PrefixMask, Mask, sizeof Mask);
    }
    return true;
  }
  return false;
}

bool TPlanner::Compare(const TNode& N, TStep& S) {
  const TNode &L = *N.Args[0], &R = *N.Args[1];
  const bool FieldLeft = IsField(L) && R.IsPlainConst();
  const bool FieldRight = IsField(R) && L.IsPlainConst();
  if (!FieldLeft && !FieldRight) return false;
  const Variant& C = FieldLeft ? R.Value : L.Value;
  S.Field = (FieldLeft ? L : R).FieldNo - 1;
  S.ConstLeft = FieldRight;
  S.Op = FieldLeft ? N.Op : Mirrored(N.Op);
  if (N.Class == nodeCOMPARE || VarIsStr(C)) S.Op = N.Op;  // texts compare in the written order
  if (N.Class == nodeCOMPARE) {
    // Texts under the node's own case and length, whatever the value's type.
    if (!VarIsStr(C)) return false;
    S.Kind = skStrCompare;
    S.Text = VarToStr(C);
    S.Wide = VarType(C) != varString;
    S.CaseIns = N.CaseIns;
    S.Partial = N.Partial;
    return true;
  }
  if (VarIsStr(C)) {
    S.Kind = skStrCompare;
    S.Text = VarToStr(C);
    S.Wide = VarType(C) != varString;
    S.CaseIns = FCaseIns;
    return true;
  }
  if (!FastNumber(C)) return false;
  S.Kind = skNumCompare;
  S.ConstIsInteger = VarType(C) == varInteger;
  S.IntConst = S.ConstIsInteger ? C.AsInteger() : 0;
  S.NumConst = C.AsDouble();
  return true;
}

bool TPlanner::In(const TNode& N, TStep& S) {
  if (!IsField(*N.Args[0])) return false;
  const std::vector<std::unique_ptr<TNode>>& List = N.Args[1]->Args;
  if (List.empty()) return false;
  bool Numbers = true, Texts = true;
  for (const auto& E : List) {
    if (!E->IsPlainConst()) return false;
    Numbers = Numbers && FastNumber(E->Value);
    Texts = Texts && VarIsStr(E->Value);
  }
  if (!Numbers && !Texts) return false;
  S.Field = N.Args[0]->FieldNo - 1;
  S.CaseIns = FCaseIns;
  S.Kind = Numbers ? skNumIn : skStrIn;
  for (const auto& E : List) {
    if (Numbers)
      S.Numbers.push_back(E->Value.AsDouble());
    else {
      S.Texts.push_back(VarToStr(E->Value));
      S.WideTexts.push_back(VarType(E->Value) != varString);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Evaluation

class TRunner {
 public:
  TRunner(const std::vector<TStep>& Steps, TDataSet* DataSet, TMemoryRecordVx* Rec, bool CaseIns)
      : FSteps(Steps), FDataSet(DataSet), FRec(Rec), FCaseIns(CaseIns) {}
  int Run(Integer I);
  // Run, with the leaves told apart here: each place that asks has its own
  // branch, which the processor learns apart from the others.
  [[gnu::always_inline]] inline int Operand(Integer I) {
    const TStep& S = FSteps[static_cast<std::size_t>(I)];
    switch (S.Kind) {
      case skNumCompare: return NumCompare(S);
      case skStrCompare: return StrCompare(S);
      case skLike: return Like(S);
      default: return Run(I);
    }
  }
  // Whether step I gives a Boolean without raising for this record.
  bool Settled(Integer I) const;

 private:
  // The stored value at Pos, when the general evaluation reads it in place too.
  const Variant* StoredValue(TMemoryRecordVx* Rec, Integer Pos) const {
    const TRecDataValuesView D = Rec->Data();
    if (Pos < 0 || Pos >= D.Length()) return nullptr;
    if (FFieldCount < 0) FFieldCount = Rec->DataStruct()->Count();
    return Pos < FFieldCount ? &D[Pos] : nullptr;
  }
  int General(const TStep& S) { return FromVariant(EvalForRecord(*S.Node, FDataSet, FRec, FCaseIns)); }
  // The general comparison of the node from the stored value and its constant.
  int GeneralCompare(const TStep& S, const Variant& V) {
    const Variant& C = S.ConstLeft ? S.Node->Args[0]->Value : S.Node->Args[1]->Value;
    return FromVariant(S.ConstLeft ? CompareForRecord(*S.Node, C, V, FCaseIns)
                                   : CompareForRecord(*S.Node, V, C, FCaseIns));
  }
  int NumCompare(const TStep& S);
  int StrCompare(const TStep& S);
  int Like(const TStep& S);
  int NumIn(const TStep& S);
  int StrIn(const TStep& S);

  const std::vector<TStep>& FSteps;
  TDataSet* FDataSet;
  TMemoryRecordVx* FRec;
  bool FCaseIns;
  mutable Integer FFieldCount = -1;
};

bool TRunner::Settled(Integer I) const {
  const TStep& S = FSteps[static_cast<std::size_t>(I)];
  switch (S.Kind) {
    case skAnd: case skOr: return Settled(S.A) && Settled(S.B);
    case skNot: return Settled(S.A);
    case skGeneric: return false;
    default: break;
  }
  const Variant* V = StoredValue(FRec, S.Field);
  if (!V) return false;
  const TVarType T = VarType(*V);
  switch (S.Kind) {
    case skBlank: return true;
    case skNumCompare:
    case skNumIn: return T == varInteger || (T == varDouble && !std::isnan(V->AsDouble()));
    // Text of Null and Unassigned never raises.
    default: return IsStrTag(T) || T <= varNull;
  }
}

// The fast comparisons of one stored value: tTrue or tFalse, or -1 where
// the value's tag is none they take (the caller then asks the general
// evaluation). None of them raises or gives Null.
int FastNum(const TStep& S, const Variant& V) {
  int Cmp;
  if (VarType(V) == varInteger && S.ConstIsInteger) {
    const Integer X = V.AsInteger();
    Cmp = (X > S.IntConst) - (X < S.IntConst);
  } else if (VarType(V) == varInteger || VarType(V) == varDouble) {
    const double X = V.AsDouble();
    if (std::isnan(X)) return -1;
    Cmp = Sign(X, S.NumConst);
  } else {
    return -1;
  }
  return Holds(S.Op, Cmp) ? tTrue : tFalse;
}

// The comparison of a text value; WideValue for UTF-16 text.
int TextCompare(const TStep& S, const String& Text, bool WideValue) {
  // The routine the general comparison picks: wide when either side is UTF-16 text.
  const bool Wide = S.Wide || WideValue;
  const String& L = S.ConstLeft ? S.Text : Text;
  const String& R = S.ConstLeft ? Text : S.Text;
  const Integer Cmp = Wide ? WideStringCompare(L, R, S.Partial, S.CaseIns) : AnsiStringCompare(L, R, S.Partial, S.CaseIns);
  return Holds(S.Op, (Cmp > 0) - (Cmp < 0)) ? tTrue : tFalse;
}

int TextLike(const TStep& S, const String& Text) {
  if (S.HasPrefix) return StartsWith(Text, S.Prefix) ? tTrue : tFalse;
  return LikeText(*S.Node, Text, S.Node->Args[1]->Value, S.CaseIns) ? tTrue : tFalse;
}

int FastStr(const TStep& S, const Variant& V) {
  if (!IsStrTag(VarType(V))) return -1;
  const String* Text = V.StringData();
  if (!Text) return -1;
  return TextCompare(S, *Text, VarType(V) != varString);
}

// LIKE of a text value (Null and Unassigned are the caller's).
int FastLike(const TStep& S, const Variant& V) {
  if (!IsStrTag(VarType(V))) return -1;
  const String* Text = V.StringData();
  if (!Text) return -1;
  return TextLike(S, *Text);
}

int TRunner::NumCompare(const TStep& S) {
  const Variant* V = StoredValue(FRec, S.Field);
  if (!V) return General(S);
  if (const int T = FastNum(S, *V); T >= 0) return T;
  return GeneralCompare(S, *V);
}

int TRunner::StrCompare(const TStep& S) {
  const Variant* V = StoredValue(FRec, S.Field);
  if (!V) return General(S);
  if (const int T = FastStr(S, *V); T >= 0) return T;
  return GeneralCompare(S, *V);
}

int TRunner::Like(const TStep& S) {
  const Variant* V = StoredValue(FRec, S.Field);
  if (!V) return General(S);
  if (const int T = FastLike(S, *V); T >= 0) return T;
  if (VarIsNullOrEmpty(*V)) return LikeText(*S.Node, String(), S.Node->Args[1]->Value, S.CaseIns) ? tTrue : tFalse;
  return General(S);
}

int TRunner::NumIn(const TStep& S) {
  const Variant* V = StoredValue(FRec, S.Field);
  if (!V) return General(S);
  if (VarType(*V) != varInteger && (VarType(*V) != varDouble || std::isnan(V->AsDouble()))) return General(S);
  const double X = V->AsDouble();
  for (double D : S.Numbers)
    if (X == D) return tTrue;
  return tFalse;
}

int TRunner::StrIn(const TStep& S) {
  const Variant* V = StoredValue(FRec, S.Field);
  if (!V) return General(S);
  const String* Text = V->StringData();
  if (!Text || !IsStrTag(VarType(*V))) return General(S);
  const bool WideValue = VarType(*V) != varString;
  for (std::size_t K = 0; K < S.Texts.size(); ++K) {
    const bool Wide = WideValue || S.WideTexts[K];
    if ((Wide ? WideStringCompare(*Text, S.Texts[K], 0, S.CaseIns)
              : AnsiStringCompare(*Text, S.Texts[K], 0, S.CaseIns)) == 0)
      return tTrue;
  }
  return tFalse;
}

int TRunner::Run(Integer I) {
  const TStep& S = FSteps[static_cast<std::size_t>(I)];
  switch (S.Kind) {
    case skAnd:
    case skOr: {
      const int A = Operand(S.A);
      if (A == tOther) return tOther;
      // Null with anything is Null; False decides an AND, True an OR.
      const bool Decided = A == tNull || A == (S.Kind == skAnd ? tFalse : tTrue);
      if (Decided && Settled(S.B)) return A;
      const int B = Operand(S.B);
      if (B == tOther) return tOther;
      if (A == tNull || B == tNull) return tNull;
      return S.Kind == skAnd ? (A && B) : (A || B);
    }
    case skNot: {
      const int A = Run(S.A);
      return A == tNull || A == tOther ? A : !A;
    }
    case skNumCompare: return NumCompare(S);
    case skStrCompare: return StrCompare(S);
    case skLike: return Like(S);
    case skBlank: {
      const Variant* V = StoredValue(FRec, S.Field);
      if (!V) return General(S);
      const bool Str = IsStrTag(VarType(*V));
      const String* Text = Str ? V->StringData() : nullptr;
      if (Str && !Text) return General(S);
      const bool Blank = Text ? Text->empty() : VarIsNull(*V);
      return Blank == (S.Node->Op == canISBLANK) ? tTrue : tFalse;
    }
    case skNumIn: return NumIn(S);
    case skStrIn: return StrIn(S);
    default: return General(S);
  }
}

}  // namespace

namespace {

// Whether a column pass can take the leaf (see TFilterPlanVx::Verdicts).
bool ColumnLeaf(const TStep& S) { return S.Kind == skNumCompare || S.Kind == skStrCompare || S.Kind == skLike; }

// The leaves under an AND tree at step I, in the order the runner meets
// them; false when some operand is no column leaf.
bool CollectConjuncts(const std::vector<TStep>& Steps, Integer I, std::vector<Integer>& Out) {
  const TStep& S = Steps[static_cast<std::size_t>(I)];
  if (S.Kind == skAnd) return CollectConjuncts(Steps, S.A, Out) && CollectConjuncts(Steps, S.B, Out);
  if (!ColumnLeaf(S)) return false;
  Out.push_back(I);
  return true;
}

// Whether a value of the leaf's field takes its fast comparison, without
// comparing (what a record already out still needs to know).
bool FastSettled(const TStep& S, const Variant& V) {
  if (S.Kind == skNumCompare)
    return VarType(V) == varInteger || (VarType(V) == varDouble && !std::isnan(V.AsDouble()));
  return IsStrTag(VarType(V)) && V.StringData();
}

// One leaf over a block: each record still in (1) is compared, each one
// already out (0) only checked to stay settled; a value the fast
// comparison does not take leaves its record to the per-record verdict (-1).
template <typename TFast>
void ColumnPass(const TStep& S, TMemoryRecordVx* const* Recs, std::size_t Count, Integer FieldCount,
                signed char* Out, TFast Fast) {
  for (std::size_t K = 0; K < Count; ++K) {
    if (Out[K] < 0) continue;
    const TRecDataValuesView D = Recs[K]->Data();
    if (S.Field >= D.Length() || S.Field >= FieldCount) {
      Out[K] = -1;
      continue;
    }
    const Variant& V = D[S.Field];
    if (Out[K] == 0) {
      if (!FastSettled(S, V)) Out[K] = -1;
      continue;
    }
    Out[K] = static_cast<signed char>(Fast(S, V));
  }
}

// The same passes over a run of a records list's columns. A position's
// state: 1 in so far, 0 out (and only checked to stay settled), -1 left to
// the per-record verdict, Skip not asked for.
constexpr signed char Skip = 2;

// The comparisons that hold, as bits by the comparison's sign plus one.
unsigned HoldMask(Cardinal Op) {
  return (Holds(Op, -1) ? 1u : 0u) | (Holds(Op, 0) ? 2u : 0u) | (Holds(Op, 1) ? 4u : 0u);
}

void NumberPass(const TStep& S, const double* X, std::size_t Count, signed char* St) {
  const double C = S.NumConst;
  const unsigned Mask = HoldMask(S.Op);
  for (std::size_t K = 0; K < Count; ++K) {
    const signed char V = St[K];
    if (V == Skip || V < 0) continue;
    const double Value = X[K];
    if (std::isnan(Value)) {
      St[K] = -1;
      continue;
    }
    if (V == 0) continue;
    const int Cmp = (Value > C) - (Value < C);
    St[K] = static_cast<signed char>((Mask >> (Cmp + 1)) & 1u);
  }
}

template <typename TDecide>
void TextPass(const TStep& S, const TRecordColumnsVx::TText* T, std::size_t Count, signed char* St, TDecide Decide) {
  for (std::size_t K = 0; K < Count; ++K) {
    const signed char V = St[K];
    if (V == Skip || V < 0) continue;
    if (!T[K].Bits) {
      St[K] = -1;
      continue;
    }
    if (V == 0) continue;
    St[K] = static_cast<signed char>(Decide(S, T[K]));
  }
}

// LIKE of a short prefix, from the texts' first bytes alone.
int PrefixLike(const TStep& S, const TRecordColumnsVx::TText& T) {
  UInt64 Bits;
  std::memcpy(&Bits, T.Prefix, sizeof Bits);
  return (Bits & S.PrefixMask) == S.PrefixBits ? tTrue : tFalse;
}

}  // namespace

std::unique_ptr<TFilterPlanVx> TFilterPlanVx::Make(const TNode& Root, bool CaseIns) {
  std::unique_ptr<TFilterPlanVx> P(new TFilterPlanVx);
  P->FCaseIns = CaseIns;
  TPlanner(P->FSteps, CaseIns).Step(Root);
  // A lone node the plan cannot type gains nothing over the general evaluation.
  if (P->FSteps.size() == 1 && P->FSteps.back().Kind == skGeneric) return nullptr;
  if (!CollectConjuncts(P->FSteps, static_cast<Integer>(P->FSteps.size()) - 1, P->FConjuncts)) P->FConjuncts.clear();
  for (Integer I : P->FConjuncts)
    if (P->FSteps[static_cast<std::size_t>(I)].Field < 0) P->FConjuncts.clear();
  return P;
}

// A conjunction of leaves whose values all take their fast comparison
// gives a plain truth, whatever the tree's shape and its short cuts: the
// runner would find the same. Each leaf is run over the whole block in a
// loop of its own.
void TFilterPlanVx::Verdicts(TDataSet* DataSet, TMemoryRecordVx* const* Recs, std::size_t Count,
                             signed char* Out) const {
  if (Count == 0) return;
  if (FConjuncts.empty() || DataSetCaseInsensitive(DataSet) != FCaseIns) {
    for (std::size_t K = 0; K < Count; ++K) Out[K] = Guarded(DataSet, Recs[K]);
    return;
  }
  const Integer FieldCount = Recs[0]->DataStruct()->Count();
  std::fill(Out, Out + Count, static_cast<signed char>(1));
  for (Integer I : FConjuncts) {
    const TStep& S = FSteps[static_cast<std::size_t>(I)];
    switch (S.Kind) {
      // Each kind a loop of its own, its comparison inlined.
      case skNumCompare: ColumnPass(S, Recs, Count, FieldCount, Out, [](const TStep& L, const Variant& V) { return FastNum(L, V); }); break;
      case skStrCompare: ColumnPass(S, Recs, Count, FieldCount, Out, [](const TStep& L, const Variant& V) { return FastStr(L, V); }); break;
      default: ColumnPass(S, Recs, Count, FieldCount, Out, [](const TStep& L, const Variant& V) { return FastLike(L, V); }); break;
    }
  }
  for (std::size_t K = 0; K < Count; ++K)
    if (Out[K] < 0) Out[K] = Guarded(DataSet, Recs[K]);
}

void TFilterPlanVx::WantColumns(TRecordsListVx* List) const {
  std::vector<std::pair<Integer, TRecordColumnsVx::TKind>> Fields;
  for (Integer I : FConjuncts) {
    const TStep& S = FSteps[static_cast<std::size_t>(I)];
    Fields.emplace_back(S.Field, S.Kind == skNumCompare ? TRecordColumnsVx::ckNumber : TRecordColumnsVx::ckText);
  }
  List->Columns().WantOnly(Fields);
}

// The conjunction's leaves over the columns of the positions asked for;
// what the columns do not type is decided record by record.
void TFilterPlanVx::RangeVerdicts(TDataSet* DataSet, TRecordsListVx* List, std::size_t From, std::size_t Count,
                                  const bool* Ask, signed char* Out) const {
  const auto Single = [&](std::size_t K) -> signed char {
    return Ask[K] ? Guarded(DataSet, List->RecAt(From + K)) : 0;
  };
  if (FConjuncts.empty() || DataSetCaseInsensitive(DataSet) != FCaseIns) {
    for (std::size_t K = 0; K < Count; ++K) Out[K] = Single(K);
    return;
  }
  TRecordColumnsVx& C = List->Columns();
  for (Integer I : FConjuncts) {
    const TStep& S = FSteps[static_cast<std::size_t>(I)];
    C.Want(S.Field, S.Kind == skNumCompare ? TRecordColumnsVx::ckNumber : TRecordColumnsVx::ckText);
  }
  C.Prepare(*List);
  for (std::size_t K = 0; K < Count; ++K) Out[K] = Ask[K] ? 1 : Skip;
  for (Integer I : FConjuncts) {
    const TStep& S = FSteps[static_cast<std::size_t>(I)];
    switch (S.Kind) {
      case skNumCompare: NumberPass(S, C.Numbers(S.Field) + From, Count, Out); break;
      case skStrCompare:
        TextPass(S, C.Texts(S.Field) + From, Count, Out, [](const TStep& L, const TRecordColumnsVx::TText& T) {
          return TextCompare(L, *T.Text(), T.Wide());
        });
        break;
      default:
        if (S.ShortPrefix)
          TextPass(S, C.Texts(S.Field) + From, Count, Out,
                   [](const TStep& L, const TRecordColumnsVx::TText& T) { return PrefixLike(L, T); });
        else
          TextPass(S, C.Texts(S.Field) + From, Count, Out,
                   [](const TStep& L, const TRecordColumnsVx::TText& T) { return TextLike(L, *T.Text()); });
        break;
    }
  }
  for (std::size_t K = 0; K < Count; ++K) {
    if (Out[K] == Skip)
      Out[K] = 0;
    else if (Out[K] < 0)
      Out[K] = Single(K);
  }
}

// A record whose evaluation raises is left to the caller's own evaluation,
// which raises the same where it can report it for that record.
signed char TFilterPlanVx::Guarded(TDataSet* DataSet, TMemoryRecordVx* Rec) const {
  try {
    return static_cast<signed char>(Verdict(DataSet, Rec));
  } catch (...) {
    return -1;
  }
}

TFilterPlanVx::~TFilterPlanVx() = default;

int TFilterPlanVx::Verdict(TDataSet* DataSet, TMemoryRecordVx* Rec) const {
  if (!Rec || DataSetCaseInsensitive(DataSet) != FCaseIns) return -1;
  const int T = TRunner(FSteps, DataSet, Rec, FCaseIns).Run(static_cast<Integer>(FSteps.size()) - 1);
  return T == tOther ? -1 : T == tTrue;
}

}  // namespace vx
