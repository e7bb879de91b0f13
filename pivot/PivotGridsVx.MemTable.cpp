// The pivot engine's in-memory table with its progress-reporting sort, and
// the progress panel and bar a pivot grid shows during a build.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "foundation/VexorLangConsts.h"
#include "pivot/PivotGridsVx.h"
#include "platform/vcl/Graphics.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Themes.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPivotRecordsListVx)
VX_IMPLEMENT_CLASS(TPivotMemTableDataVx)
VX_IMPLEMENT_CLASS(TPivotMemTableVx)
VX_IMPLEMENT_CLASS(TPivotProgressBarVx)
VX_IMPLEMENT_CLASS(TPivotProgressIndicatorPanelVx)

bool FlatPivotProgressIndicator = true;

// ---------------------------------------------------------------------------
// Records list

TPivotRecordsListVx::TPivotRecordsListVx(TComponent* AOwner) : TRecordsListVx(AOwner) {}

void TPivotRecordsListVx::ReportProgress() {
  FProgressSteps = 0;
  if (auto* D = dynamic_cast<TPivotMemTableDataVx*>(MemTableData())) D->CallBackProgress();
}

namespace {

// An introspective sort of an array with a three-way comparison: a quick
// sort on the middle of three that recurses into the smaller part and goes
// on in the larger one, a heap sort for ranges that stop shrinking, an
// insertion sort for short ones. Step() is told of every comparison step
// and exchange pass.
template <class T, class TCmp, class TStep>
class TProgressSorter {
 public:
  TProgressSorter(std::vector<T>& AItems, TCmp ACmp, TStep AStep) : Items(AItems), Cmp(ACmp), Step(AStep) {}

  void Sort() {
    const Integer N = static_cast<Integer>(Items.size());
    Integer Depth = 0;
    for (Integer K = N; K > 1; K >>= 1) Depth += 2;
    Range(0, N - 1, Depth);
  }

 private:
  static constexpr Integer InsertionLimit = 16;

  T& At(Integer I) { return Items[static_cast<std::size_t>(I)]; }
  void Swap(Integer I, Integer J) { std::swap(At(I), At(J)); }

  void Range(Integer L, Integer R, Integer Depth) {
    while (R - L >= InsertionLimit) {
      if (Depth-- <= 0) {
        HeapSort(L, R);
        return;
      }
      // The middle of three as pivot keeps sorted and reversed input fast.
      const Integer M = L + (R - L) / 2;
      if (Cmp(At(M), At(L)) < 0) Swap(M, L);
      if (Cmp(At(R), At(L)) < 0) Swap(R, L);
      if (Cmp(At(R), At(M)) < 0) Swap(R, M);
      const T P = At(M);
      Integer I = L, J = R;
      do {
        while (Cmp(At(I), P) < 0) {
          Step();
          ++I;
        }
        while (Cmp(At(J), P) > 0) {
          Step();
          --J;
        }
        if (I <= J) {
          Swap(I, J);
          ++I;
          --J;
        }
        Step();
      } while (I <= J);
      // Recursing only into the smaller part bounds the stack by log n.
      if (J - L < R - I) {
        if (L < J) Range(L, J, Depth);
        L = I;
      } else {
        if (I < R) Range(I, R, Depth);
        R = J;
      }
    }
    Insertion(L, R);
  }

  void Insertion(Integer L, Integer R) {
    for (Integer I = L + 1; I <= R; ++I) {
      const T V = At(I);
      Integer J = I - 1;
      while (J >= L && Cmp(V, At(J)) < 0) {
        At(J + 1) = At(J);
        --J;
        Step();
      }
      At(J + 1) = V;
      Step();
    }
  }

  void SiftDown(Integer L, Integer Root, Integer Count) {
    for (;;) {
      Integer Child = 2 * Root + 1;
      if (Child >= Count) return;
      if (Child + 1 < Count && Cmp(At(L + Child), At(L + Child + 1)) < 0) ++Child;
      Step();
      if (Cmp(At(L + Root), At(L + Child)) >= 0) return;
      Swap(L + Root, L + Child);
      Root = Child;
    }
  }

  void HeapSort(Integer L, Integer R) {
    const Integer Count = R - L + 1;
    for (Integer I = Count / 2 - 1; I >= 0; --I) SiftDown(L, I, Count);
    for (Integer End = Count - 1; End > 0; --End) {
      Swap(L, L + End);
      SiftDown(L, 0, End);
    }
  }

  std::vector<T>& Items;
  TCmp Cmp;
  TStep Step;
};

template <class T, class TCmp, class TStep>
void ProgressSort(std::vector<T>& Items, TCmp Cmp, TStep Step) {
  TProgressSorter<T, TCmp, TStep>(Items, Cmp, Step).Sort();
}

}  // namespace

// Each position from L on takes the record that stood at L + Order[i]
// before, by one exchange per record not yet in place.
void TPivotRecordsListVx::PlaceRecords(Integer L, const std::vector<Integer>& Order) {
  const std::size_t N = Order.size();
  // Where[o]: the place of the record that stood at o; From[p]: which one stands at p.
  std::vector<Integer> Where(N), From(N);
  for (std::size_t I = 0; I < N; ++I) Where[I] = From[I] = static_cast<Integer>(I);
  for (std::size_t I = 0; I < N; ++I) {
    const Integer Wanted = Order[I];
    const auto Now = static_cast<std::size_t>(Where[static_cast<std::size_t>(Wanted)]);
    if (Now == I) continue;
    RecListExchange(L + static_cast<Integer>(I), L + static_cast<Integer>(Now));
    const Integer Moved = From[I];
    From[Now] = Moved;
    Where[static_cast<std::size_t>(Moved)] = static_cast<Integer>(Now);
    From[I] = Wanted;
    Where[static_cast<std::size_t>(Wanted)] = static_cast<Integer>(I);
  }
}

// The records are sorted as an array of their own and put in their new
// places only at the end: a callback that cancels leaves the list as it was.
void TPivotRecordsListVx::QuickSort(Integer L, Integer R, const TCompareRecords& Compare, TObject* ParamSort) {
  if (R <= L) return;
  struct TItem {
    TMemoryRecordVx* Rec;
    Integer Pos;
  };
  const std::size_t N = static_cast<std::size_t>(R - L + 1);
  std::vector<TItem> Items(N);
  for (std::size_t I = 0; I < N; ++I) Items[I] = {Rec(L + static_cast<Integer>(I)), static_cast<Integer>(I)};
  FProgressSteps = 0;
  ProgressSort(
      Items, [&](const TItem& A, const TItem& B) { return Compare(A.Rec, B.Rec, ParamSort); },
      [this] { CallBackProgress(); });
  std::vector<Integer> Order(N);
  for (std::size_t I = 0; I < N; ++I) Order[I] = Items[I].Pos;
  PlaceRecords(L, Order);
}

void TPivotRecordsListVx::SortByKeysWithProgress(const std::vector<UInt64>& Keys) {
  if (Keys.size() != static_cast<std::size_t>(Count())) throw EListError("Sort keys do not match the records");
  const UInt64 PosMask = PositionMask(Count());
  std::vector<UInt64> Sorted = Keys;
  FProgressSteps = 0;
  ProgressSort(
      Sorted, [](UInt64 A, UInt64 B) { return A < B ? -1 : (A > B ? 1 : 0); }, [this] { CallBackProgress(); });
  std::vector<Integer> Order(Sorted.size());
  for (std::size_t I = 0; I < Sorted.size(); ++I) Order[I] = static_cast<Integer>(Sorted[I] & PosMask);
  PlaceRecords(0, Order);
  ReIndexRecs(0, -1);
  Notify(nullptr, -1, rlnListChangedVx);
}

Integer TPivotRecordsListVx::PositionBits(Integer ACount) {
  Integer B = 1;
  while (B < 63 && (static_cast<UInt64>(ACount) >> B) != 0) ++B;
  return B;
}

UInt64 TPivotRecordsListVx::PositionMask(Integer ACount) {
  return (UInt64(1) << PositionBits(ACount)) - 1;
}

// ---------------------------------------------------------------------------
// Record store

TPivotMemTableDataVx::TPivotMemTableDataVx(TComponent* AOwner) : TMemTableDataVx(AOwner) {
  FPivotRecordsList = CreateRecordsList();
  FPivotRecordsList->SetName("RecordsList");
}

TPivotMemTableDataVx::~TPivotMemTableDataVx() { FPivotRecordsList.reset(); }

std::unique_ptr<TRecordsListVx> TPivotMemTableDataVx::CreateRecordsList() {
  return std::make_unique<TPivotRecordsListVx>(this);
}

TRecordsListVx* TPivotMemTableDataVx::GetRecordsList() const {
  return FPivotRecordsList ? FPivotRecordsList.get() : TMemTableDataVx::GetRecordsList();
}

void TPivotMemTableDataVx::CallBackProgress() {
  if (FCallBackProgress) FCallBackProgress(this);
}

// ---------------------------------------------------------------------------
// Table

TPivotMemTableVx::TPivotMemTableVx(TComponent* AOwner) : TMemTableVx(AOwner) { RecreateMemTableData(); }

std::unique_ptr<TMemTableDataVx> TPivotMemTableVx::CreateMemTableData() {
  auto D = std::make_unique<TPivotMemTableDataVx>(nullptr);
  D->SetOnCallBackProgress([this](TObject* Sender) { MTCallBackProgress(Sender); });
  return D;
}

TPivotMemTableDataVx* TPivotMemTableVx::PivotMemTableData() const {
  return dynamic_cast<TPivotMemTableDataVx*>(MemTableData());
}

void TPivotMemTableVx::MTCallBackProgress(TObject*) {
  if (FOnCallBackProgress) FOnCallBackProgress(this);
}

namespace {

// The text types whose case the plain table's sort folds when asked.
bool IsCaseFoldFieldType(TFieldType T) { return IsTextFieldType(T) && T != ftFixedWideChar && T != ftWideMemo; }

bool IsIntegerVarType(TVarType T) {
  switch (T) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: return true;
    default: return false;
  }
}

bool IsRealVarType(TVarType T) { return T == varDouble || T == varSingle || T == varDate; }

Integer Sign(Integer C) { return C < 0 ? -1 : (C > 0 ? 1 : 0); }

// The order of the in-memory table's own sort: empty values first, texts
// by the locale (folded when asked), everything else by the Variant
// comparison, whose unordered pairs count as equal. Numbers of the common
// types compare without a Variant operation.
Integer CompareStoredValues(const Variant& A, const Variant& B, bool IgnoreCase) {
  const TVarType TA = VarType(A), TB = VarType(B);
  const bool EA = TA <= varNull, EB = TB <= varNull;
  if (EA || EB) return EA == EB ? 0 : (EA ? -1 : 1);
  if (IsIntegerVarType(TA) && IsIntegerVarType(TB)) {
    const Int64 X = A.AsInt64(), Y = B.AsInt64();
    return X < Y ? -1 : (X > Y ? 1 : 0);
  }
  if (IsRealVarType(TA) && IsRealVarType(TB)) {
    const Double X = A.AsDouble(), Y = B.AsDouble();
    if (X < Y) return -1;
    if (X > Y) return 1;
    if (X == Y) return 0;
  }
  if (IgnoreCase) return Sign(AnsiCompareText(VarToStr(A), VarToStr(B)));
  if (VarIsStr(A) && VarIsStr(B)) return Sign(AnsiCompareStr(A.AsString(), B.AsString()));
  switch (VarCompareValue(A, B)) {
    case vrLessThan: return -1;
    case vrGreaterThan: return 1;
    default: return 0;
  }
}

// One key of the sort. A column of texts or of numbers is ranked once (rank
// 0 for empty values, equal values sharing a rank), so the sort compares
// numbers in place of Variants and texts under the locale.
struct TPivotSortKey {
  Integer Pos = -1;
  bool Desc = false;
  bool CaseIns = false;
  std::vector<std::uint32_t> Rank;
  std::uint32_t MaxRank = 0;
};

// Integers beyond this lose their exactness as doubles.
constexpr double MaxExactInteger = 9007199254740992.0;

// A stored number as the double it is ordered by; false where a double
// would not keep the order of the Variant comparison.
bool RankableNumber(const Variant& V, TVarType T, double& Out) {
  if (T == varCurrency) {
    Out = V.AsDouble();
    if (std::fabs(Out) >= MaxExactInteger / 10000) return false;
  } else if (IsIntegerVarType(T) || T == varUInt64) {
    Out = V.AsDouble();
    if (std::fabs(Out) >= MaxExactInteger) return false;
  } else if (IsRealVarType(T)) {
    Out = V.AsDouble();
  } else {
    return false;
  }
  if (std::isnan(Out)) return false;
  if (Out == 0) Out = 0;  // -0 ranks as 0
  return true;
}

// Ranks one key column: the distinct texts or numbers get an id as they
// come, and the ids become ranks at the end. A column that holds anything
// else, or both, fails.
class TColumnRanker {
 public:
  explicit TColumnRanker(std::size_t ASize) : Size(ASize) {}

  bool Failed() const { return FFailed; }

  void Add(std::size_t Row, const Variant& X) {
    const TVarType T = VarType(X);
    if (T <= varNull) return;
    if (VarIsStr(X)) {
      if (!NumberList.empty()) {
        FFailed = true;
        return;
      }
      auto [It, Added] = Texts.try_emplace(X.AsString(), static_cast<std::uint32_t>(TextList.size()));
      if (Added) TextList.push_back(&It->first);
      IdOf(Row) = It->second + 1;
      return;
    }
    double D;
    if (!TextList.empty() || !RankableNumber(X, T, D)) {
      FFailed = true;
      return;
    }
    auto [It, Added] = Numbers.try_emplace(D, static_cast<std::uint32_t>(NumberList.size()));
    if (Added) NumberList.push_back(D);
    IdOf(Row) = It->second + 1;
  }

  void Finish(TPivotSortKey& Key) {
    const std::size_t Count = TextList.empty() ? NumberList.size() : TextList.size();
    std::vector<std::uint32_t> Order(Count);
    for (std::size_t K = 0; K < Count; ++K) Order[K] = static_cast<std::uint32_t>(K);
    const bool CaseIns = Key.CaseIns;
    // Texts may be equal under the comparison without being the same text.
    auto Cmp = [&](std::uint32_t A, std::uint32_t B) -> Integer {
      if (TextList.empty()) return NumberList[A] < NumberList[B] ? -1 : (NumberList[A] > NumberList[B] ? 1 : 0);
      return CaseIns ? AnsiCompareText(*TextList[A], *TextList[B]) : AnsiCompareStr(*TextList[A], *TextList[B]);
    };
    std::sort(Order.begin(), Order.end(), [&](std::uint32_t A, std::uint32_t B) { return Cmp(A, B) < 0; });
    std::vector<std::uint32_t> RankOf(Count);
    Key.MaxRank = 0;
    for (std::size_t K = 0; K < Count; ++K) {
      if (K == 0 || Cmp(Order[K - 1], Order[K]) < 0) ++Key.MaxRank;
      RankOf[Order[K]] = Key.MaxRank;
    }
    Key.Rank = std::move(FIdOf);
    Key.Rank.resize(Size, 0);
    for (std::uint32_t& R : Key.Rank)
      if (R != 0) R = RankOf[R - 1];
  }

 private:
  std::uint32_t& IdOf(std::size_t Row) {
    if (FIdOf.empty()) FIdOf.assign(Size, 0);
    return FIdOf[Row];
  }

  std::size_t Size;
  bool FFailed = false;
  std::vector<std::uint32_t> FIdOf;
  std::unordered_map<String, std::uint32_t> Texts;
  std::vector<const String*> TextList;
  std::unordered_map<double, std::uint32_t> Numbers;
  std::vector<double> NumberList;
};

// Ranks every key column in one walk over the records (whose values lie
// apart in memory); a key whose column cannot be ranked is left without
// ranks. False when the records cannot be walked by position.
bool RankColumns(TRecordsListVx* RL, std::vector<TPivotSortKey>& Keys) {
  const Integer N = RL->Count();
  const auto Size = static_cast<std::size_t>(N);
  std::vector<TColumnRanker> Rankers(Keys.size(), TColumnRanker(Size));
  static const Variant Missing = Null();
  for (Integer I = 0; I < N; ++I) {
    TMemoryRecordVx* R = RL->Rec(I);
    if (!R || R->Index() != I) return false;
    const TRecDataValuesView V = R->Data();
    for (std::size_t K = 0; K < Keys.size(); ++K)
      if (!Rankers[K].Failed()) Rankers[K].Add(static_cast<std::size_t>(I), Keys[K].Pos < V.Length() ? V[Keys[K].Pos] : Missing);
  }
  for (std::size_t K = 0; K < Keys.size(); ++K)
    if (!Rankers[K].Failed()) Rankers[K].Finish(Keys[K]);
  return true;
}

Integer BitsFor(UInt64 MaxValue) {
  Integer B = 1;
  while (B < 64 && (MaxValue >> B) != 0) ++B;
  return B;
}

// The ranks of all keys and the position packed into one number per
// record; empty when they do not fit in 64 bits.
std::vector<UInt64> PackKeys(const std::vector<TPivotSortKey>& Keys, Integer N) {
  Integer Bits = TPivotRecordsListVx::PositionBits(N);
  for (const TPivotSortKey& K : Keys) Bits += BitsFor(K.MaxRank);
  if (Bits > 64) return {};
  std::vector<UInt64> Packed(static_cast<std::size_t>(N), 0);
  for (const TPivotSortKey& K : Keys) {
    const Integer Shift = BitsFor(K.MaxRank);
    for (std::size_t R = 0; R < Packed.size(); ++R) {
      const UInt64 V = K.Rank[R];
      Packed[R] = (Packed[R] << Shift) | (K.Desc ? K.MaxRank - V : V);
    }
  }
  const Integer PosBits = TPivotRecordsListVx::PositionBits(N);
  for (std::size_t R = 0; R < Packed.size(); ++R) Packed[R] = (Packed[R] << PosBits) | R;
  return Packed;
}

}  // namespace

// Sorts the stored records themselves, through the records list's
// progress-reporting sort; ties keep their order. Calculated and lookup
// keys go the general way.
void TPivotMemTableVx::DoOrderBy(const String& OrderByStr) {
  if (OrderByStr.empty()) return;
  std::unique_ptr<TMTOrderByList> L = ParseOrderByStr(OrderByStr);
  if (!Active() || RecordsView()->Count() == 0) return;
  std::vector<TPivotSortKey> Keys;
  // The tree view and an instant read (which the general sort refuses) go
  // the general way.
  bool Direct = !RecordsView()->ViewAsTreeList() && !InstantReadMode() && L->Count() > 0;
  for (Integer I = 0; Direct && I < L->Count(); ++I) {
    const TOrderByItemVx* Item = L->Items(I);
    TField* F = Item->FieldIndex >= 0 ? Fields()->Fields(Item->FieldIndex) : nullptr;
    if (!F || F->FieldNo() <= 0) {
      Direct = false;
      break;
    }
    TPivotSortKey K;
    K.Pos = F->FieldNo() - 1;
    K.Desc = Item->Desc;
    K.CaseIns = Item->CaseIns && IsCaseFoldFieldType(F->DataType());
    Keys.push_back(std::move(K));
  }
  if (!Direct) {
    SortData(L.get());
    return;
  }
  CheckBrowseMode();
  TRecordsListVx* RL = ShownMemTableData()->RecordsList();
  bool AllRanked = RankColumns(RL, Keys);
  for (const TPivotSortKey& K : Keys) AllRanked = AllRanked && !K.Rank.empty();
  auto* PivotList = dynamic_cast<TPivotRecordsListVx*>(RL);
  const std::vector<UInt64> Packed = AllRanked && PivotList ? PackKeys(Keys, RL->Count()) : std::vector<UInt64>();
  if (!Packed.empty()) {
    InRecordsViewUpdate([&] { PivotList->SortByKeysWithProgress(Packed); }, true);
    ClearBuffers();
    Resync({});
    return;
  }
  auto Compare = [&Keys](TMemoryRecordVx* A, TMemoryRecordVx* B, TObject*) -> Integer {
    const TRecDataValuesView VA = A->Data(), VB = B->Data();
    const auto PA = static_cast<std::size_t>(A->Index()), PB = static_cast<std::size_t>(B->Index());
    for (const TPivotSortKey& K : Keys) {
      Integer C;
      if (!K.Rank.empty()) {
        C = K.Rank[PA] < K.Rank[PB] ? -1 : (K.Rank[PA] > K.Rank[PB] ? 1 : 0);
      } else {
        static const Variant Missing = Null();
        C = CompareStoredValues(K.Pos < VA.Length() ? VA[K.Pos] : Missing, K.Pos < VB.Length() ? VB[K.Pos] : Missing,
                                K.CaseIns);
      }
      if (C != 0) return K.Desc ? -C : C;
    }
    return A->Index() - B->Index();
  };
  InRecordsViewUpdate([&] { RL->SortData(Compare, L.get()); }, true);
  ClearBuffers();
  Resync({});
}

// ---------------------------------------------------------------------------
// Progress bar

TPivotProgressBarVx::TPivotProgressBarVx(TComponent* AOwner) : TProgressBar(AOwner) {}

TPivotProgressBarVx::~TPivotProgressBarVx() = default;

// Drawn into a kept bitmap and copied in one go, so the bar does not flicker
// while the build moves it.
void TPivotProgressBarVx::Paint() {
  if (!FlatPivotProgressIndicator || ComponentState().Contains(csDesigning)) {
    TProgressBar::Paint();
    return;
  }
  if (!FBufferBitmap) FBufferBitmap = std::make_unique<TBitmap>();
  const Integer W = std::max<Integer>(ClientWidth(), 0), H = std::max<Integer>(ClientHeight(), 0);
  if (FBufferBitmap->Width() != W || FBufferBitmap->Height() != H) FBufferBitmap->SetSize(W, H);
  TCustomStyleServices* Style = StyleServices();
  TCanvas* C = FBufferBitmap->Canvas();
  const TRect R(0, 0, W, H);
  C->Brush()->SetColor(Style->GetSystemColor(clWindow));
  C->FillRect(R);
  TProgressBarParamsVx Params;
  Params.ShowText = false;
  DrawProgressBarVx(Position(), Min(), Max(), C, R, Style->GetSystemColor(static_cast<TColor>(0xF0CAA6)),
                    Style->GetSystemColor(cl3DDkShadow), clNone, &Params);
  Canvas()->Draw(0, 0, FBufferBitmap.get());
}

// ---------------------------------------------------------------------------
// Progress panel

namespace {
constexpr Integer PanelLeft = 9, LabelEscLeft = 155, LabelTimeLeft = 8, LabelIndent = 8;
}

TPivotProgressIndicatorPanelVx::TPivotProgressIndicatorPanelVx(TComponent* AOwner) : TCustomPanel(AOwner) {
  TControlStyle S = ControlStyle();
  S.Include(csNoDesignVisible);
  S.Exclude(csAcceptsControls);
  SetControlStyle(S);
  SetBounds(PanelLeft, 10, 265, 81);
  SetBevelKind(bkTile);
  SetBevelOuter(bvNone);
  SetParentBackground(false);
  SetVisible(false);
  TVexorLanguageConsts* Texts = VexorLanguageConsts();

  FProgressBar = new TPivotProgressBarVx(this);
  FProgressBar->SetParent(this);
  FProgressBar->SetBounds(LabelIndent, 16, Width() - 2 * LabelIndent, FProgressBar->Height());
  FProgressBar->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FProgressBar->SetVisible(true);

  FLabelNote = new TLabel(this);
  FLabelNote->SetParent(this);
  FLabelNote->SetAutoSize(false);
  FLabelNote->SetCaption(Texts->PivotDataBuildingInProgressVx());
  FLabelNote->SetBounds(LabelIndent, 40, Width() - 2 * LabelIndent, FLabelNote->Height());

  FLabelEsc = new TLabel(this);
  FLabelEsc->SetParent(this);
  FLabelEsc->SetCaption(Texts->PressESCToCancelVx());
  FLabelEsc->SetLeft(LabelEscLeft);
  FLabelEsc->SetTop(60);

  FLabelTimePassed = new TLabel(this);
  FLabelTimePassed->SetParent(this);
  FLabelTimePassed->SetCaption(Texts->ElapsedTimeVx());
  FLabelTimePassed->SetLeft(LabelTimeLeft);
  FLabelTimePassed->SetTop(60);
}

void TPivotProgressIndicatorPanelVx::CMBiDiModeChanged(TMessage& Message) {
  TCustomPanel::CMBiDiModeChanged(Message);
  const bool RightToLeft = UseRightToLeftAlignment();
  if (RightToLeft && !FControlFlipChildren) {
    FControlFlipChildren = true;
    const Integer ParentWidth = Parent() ? Parent()->Width() : 0;
    SetLeft(ParentWidth - Width() - PanelLeft);
    FLabelEsc->SetLeft(LabelIndent);
    FLabelTimePassed->SetLeft(Width() - FLabelTimePassed->Width() - LabelIndent);
  } else if (!RightToLeft && FControlFlipChildren) {
    FControlFlipChildren = false;
    SetLeft(PanelLeft);
    FLabelEsc->SetLeft(LabelEscLeft);
    FLabelTimePassed->SetLeft(LabelTimeLeft);
  }
}

}  // namespace vx
