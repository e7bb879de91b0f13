/*
 * Holds helpers for the pivot grid: a drag cursor, a scratch bitmap, display names by number, and
 * comparisons of variants and variant lists. PivotGridsVxInitialization and
 * PivotGridsVxFinalization are a counted pair: the first start loads the cursor, and the last stop
 * releases it together with the bitmap that GetInplaceBitmap makes on demand. A static object does
 * the last stop at process end if starts are still open. The list comparisons rest on
 * VarForceCompareValue, which also gives null, unassigned and incomparable values a result.
 */
#include "pivot/PivotGridsVx.h"

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ProcessEnd.h"
#include "platform/vcl/Forms.h"

namespace vx {

// Null, with an index of 0, until the first start and again after the last stop.
HCURSOR hcrDropToGarbageVx = nullptr;
Integer hcrDropToGarbageIndexVx = 0;

namespace {

Integer PivotGridsVxStartCount = 0;

// Gives a reference to the pointer itself, so that GetInplaceBitmap can fill it and the
// finalization can clear it.
TBitmap*& InplaceBitmapSlot() {
  static TBitmap* B = nullptr;
  return B;
}

// Ends what is still started when the process ends; the display backend
// may be gone by then, so the cursor goes with the process.
struct TPivotRoutinesUnit {
  ~TPivotRoutinesUnit() {
    SetProcessEnding();
    if (PivotGridsVxStartCount > 0) {
      // One call must now do the whole release: after three starts the count is set to 1 and the
      // call takes it to 0. The ending flag is set before, as the finalization reads it to leave
      // the screen alone.
      PivotGridsVxStartCount = 1;
      PivotGridsVxFinalization();
    }
  }
};

}  // namespace

// The start-up runs on first need: the cursor is a compiled-in resource and
// the order in which the library's static objects are made is not fixed.
void PivotGridsVxInitialization() {
  // Only the call that finds 0 goes on; later ones just count, and each needs its own
  // finalization.
  if (PivotGridsVxStartCount++ > 0) return;
  try {
    hcrDropToGarbageIndexVx = LoadRegisterCursorVx("DROPTOGARBAGEVX");
    hcrDropToGarbageVx = Screen()->Cursors(hcrDropToGarbageIndexVx);
  } catch (...) {
    // A failed start is wiped out, so the next call tries again from 0.
    PivotGridsVxStartCount = 0;
    hcrDropToGarbageIndexVx = 0;
    hcrDropToGarbageVx = nullptr;
    throw;
  }
  static TPivotRoutinesUnit Unit;
}

void PivotGridsVxFinalization() {
  // A stop without a start is ignored, so the count cannot fall below 0.
  if (PivotGridsVxStartCount == 0 || --PivotGridsVxStartCount > 0) return;
  if (!ProcessEnding() && hcrDropToGarbageIndexVx > 0) Screen()->SetCursors(hcrDropToGarbageIndexVx, nullptr);
  hcrDropToGarbageIndexVx = 0;
  hcrDropToGarbageVx = nullptr;
  delete InplaceBitmapSlot();
  // Null makes the next GetInplaceBitmap create a new bitmap; pointers it gave out earlier are
  // dead from here on.
  InplaceBitmapSlot() = nullptr;
}

// The names follow the language that is active at the call.
String PivotSliceDisplayNameByOrdinal(Integer Level) {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  switch (Level) {
    case 0: return L->PivotSliceNonDisplayNameVx();
    case 1: return L->PivotSliceYearDisplayNameVx();
    case 2: return L->PivotSliceQuarterDisplayNameVx();
    case 3: return L->PivotSliceMonthDisplayNameVx();
    case 4: return L->PivotSliceWeekDisplayNameVx();
    case 5: return L->PivotSliceDayDisplayNameVx();
    case 6: return L->PivotSliceHourDisplayNameVx();
    case 7: return L->PivotSliceMinDisplayNameVx();
    case 8: return L->PivotSliceSecDisplayNameVx();
    case 9: return L->PivotSliceMSecDisplayNameVx();
    default: return String();
  }
}

String PivotAggrValueDisplayNameByOrdinal(Integer ValueType) {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  switch (ValueType) {
    case 0: return L->PivotSumFunctionSum();
    case 1: return L->PivotSumFunctionCount();
    case 2: return L->PivotSumFunctiontAvg();
    case 3: return L->PivotSumFunctionMax();
    case 4: return L->PivotSumFunctionMin();
    case 5: return L->PivotSumFunctionCountDistinct();
    case 6: return L->PivotSumFunctionProduct();
    case 7: return L->PivotSumFunctionStDev();
    case 8: return L->PivotSumFunctionStDevp();
    case 9: return L->PivotSumFunctionVar();
    case 10: return L->PivotSumFunctionVarp();
    case 11: return L->PivotSumFunctionCustom();
    default: return String();
  }
}

namespace pivot {
// The qualifier is needed: a plain StartWait would find this function and call itself without end.
void StartWait() { vx::StartWait(); }
void StopWait() { vx::StopWait(); }
}  // namespace pivot

Integer GetCanvasFontOneLineHeight(TControl* /*Control*/, TCanvas* Canvas, TFont* Font) {
  return GetFontTextHeight(Canvas, Font, true);
}

Double VarToDoubleDef(const Variant& Value, Double DefaultValue) {
  if (VarIsNullOrEmpty(Value)) return DefaultValue;
  return Value.AsDouble();
}

void SetFieldValueAsVariant(TField* Field, const Variant& Value) {
  // Large integers go through their own setter as 64-bit values; that setter takes a number, so
  // null clears the field instead.
  if (Field->DataType() == ftLargeint) {
    if (VarIsNull(Value))
      Field->Clear();
    else
      Field->SetAsLargeInt(Value.AsInt64());
    return;
  }
  Field->SetValue(Value);
}

// The bitmap is shared and only grows: requests for 100 by 20 and then 50 by 40 leave 100 by 40.
// Callers must keep to the size they asked for, must not delete it and may find old drawing in it.
TBitmap* GetInplaceBitmap(Integer Width, Integer Height) {
  TBitmap*& B = InplaceBitmapSlot();
  if (!B) B = new TBitmap();
  if (B->Width() < Width) B->SetWidth(Width);
  if (B->Height() < Height) B->SetHeight(Height);
  return B;
}

// Counts the equal leading elements, up to Depth or the end of the shorter list: {2020, 1, 5} and
// {2020, 1, 7} give 2 at depth 3 and 1 at depth 1.
Integer VarArrayEqualLevelForDepth(const std::vector<Variant>& A, const std::vector<Variant>& B, Integer Depth) {
  const Integer N = std::min<Integer>(Depth, static_cast<Integer>(std::min(A.size(), B.size())));
  Integer Result = 0;
  while (Result < N && VarForceCompareValue(A[Result], B[Result]) == vrEqual) ++Result;
  return Result;
}

bool VarArrayEqual(const std::vector<Variant>& A, const std::vector<Variant>& B) {
  // The sizes must match first, since the level stops at the shorter list. Two empty lists are
  // equal.
  if (A.size() != B.size()) return false;
  const Integer N = static_cast<Integer>(A.size());
  return VarArrayEqualLevelForDepth(A, B, N) == N;
}

// Null sorts before other values and unassigned after them, as in null, 5, unassigned; two of the
// same kind are equal.
TVariantRelationship VarForceCompareValue(const Variant& A, const Variant& B) {
  const bool AEmpty = VarIsEmpty(A), BEmpty = VarIsEmpty(B);
  if (AEmpty || BEmpty) {
    if (AEmpty && BEmpty) return vrEqual;
    return AEmpty ? vrGreaterThan : vrLessThan;
  }
  const bool ANull = VarIsNull(A), BNull = VarIsNull(B);
  if (ANull || BNull) {
    if (ANull && BNull) return vrEqual;
    return ANull ? vrLessThan : vrGreaterThan;
  }
  try {
    return VarCompareValue(A, B);
  } catch (const EVariantError&) {
    // Values that cannot be compared come out as unequal, without an order, instead of ending the
    // caller with an exception.
    return vrNotEqual;
  }
}

// The first unequal pair decides: {1, 9} is less than {2, 0}. Lists of different length are
// unequal without an order.
TVariantRelationship VarArrayForceCompareValue(const std::vector<Variant>& A, const std::vector<Variant>& B) {
  if (A.size() != B.size()) return vrNotEqual;
  for (std::size_t I = 0; I < A.size(); ++I) {
    const TVariantRelationship R = VarForceCompareValue(A[I], B[I]);
    if (R != vrEqual) return R;
  }
  return vrEqual;
}

}  // namespace vx
