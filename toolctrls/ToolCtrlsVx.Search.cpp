// Text search, string-list lookup, the design-controller hooks and the
// replaceable rough search routines.

#include "platform/db/MaskUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Mask.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

bool IsWordDelimiter(Char C) {
  static const std::u32string Delimiters = Utf8Decode(WordDelimitersVx);
  return Delimiters.find(C) != std::u32string::npos;
}

}  // namespace

Integer StringSearch(const String& SearchText, const String& Text, bool CaseInsensitive, bool WholeWord,
                     Integer StartPos) {
  const String Search = CaseInsensitive ? NlsUpperCase(SearchText) : SearchText;
  const String Where = CaseInsensitive ? NlsUpperCase(Text) : Text;
  if (!WholeWord) return PosEx(Search, Where, StartPos);
  const std::u32string Chars = Utf8Decode(Where);
  const Integer Length = Integer(Chars.size()), SearchLength = Utf8Length(Search);
  Integer From = StartPos;
  while (true) {
    const Integer P = PosEx(Search, Where, From);
    if (P == 0) return 0;
    const Integer After = P + SearchLength;  // 1-based position behind the match
    const bool StartsWord = P == 1 || IsWordDelimiter(Chars[P - 2]);
    const bool EndsWord = After > Length || IsWordDelimiter(Chars[After - 1]);
    if (StartsWord && EndsWord) return P;
    if (After > Length) return 0;
    // The next try starts just behind this occurrence's start, so that an
    // overlapping occurrence is not skipped.
    From = P + 1;
  }
}

bool GetAllStrEntry(const String& Text, const String& SearchText, std::vector<Integer>& Positions,
                    bool CaseInsensitive, bool WholeWords, bool FirstHitAtStart) {
  Positions.clear();
  String Where = Text, Search = SearchText;
  if (CaseInsensitive) {
    Where = NlsUpperCase(Where);
    Search = NlsUpperCase(Search);
  }
  const auto Find = [&](Integer From) {
    if (CaseInsensitive && RoughStringSearchProcVx) return RoughStringSearchProcVx(Search, Where, false, WholeWords, From);
    return StringSearch(Search, Where, false, WholeWords, From);
  };
  Integer From = 1;
  while (true) {
    const Integer P = Find(From);
    if (P == 0) break;
    Positions.push_back(P - 1);
    if (FirstHitAtStart) return P == 1;
    From = P + 1;
  }
  return !Positions.empty() && !FirstHitAtStart;
}

Integer StringsLocate(TStrings* Strings, const String& Value, TLocateOptions Options) {
  const Integer ValueLength = Utf8Length(Value);
  for (Integer I = 0; I < Strings->Count(); ++I) {
    String Item = Strings->Strings(I);
    const Integer ItemLength = Utf8Length(Item);
    if (ItemLength < ValueLength) continue;
    if (Options.Contains(loPartialKey))
      Item = Copy(Item, 1, ValueLength);
    else if (ItemLength != ValueLength)
      continue;
    const bool Equal = Options.Contains(loCaseInsensitive) ? AnsiCompareText(Item, Value) == 0 : Item == Value;
    if (Equal) return I;
  }
  return -1;
}

Integer StringListSysSortCompare(TStringList* List, Integer Index1, Integer Index2) {
  return CompareStr(List->Strings(Index1), List->Strings(Index2));
}

// MaskDoFormatText reads a value that keeps the literals when the mask
// saves them and one of the entered characters otherwise, so both kinds of
// mask go through it.
String FormatMaskTextVx(const String& EditMask, const String& Value) {
  return MaskDoFormatText(EditMask, Value, MaskGetMaskBlank(EditMask));
}

// ---------------------------------------------------------------------------
// Design controller

VX_IMPLEMENT_CLASS(TDesignControlerVx)

namespace {
[[noreturn]] void RaiseAbstract() { throw EAbstractError(SAbstractError); }
TDesignControlerVx* DesignControler = nullptr;
}  // namespace

bool TDesignControlerVx::IsDesignHitTest(TPersistent*, Integer, Integer, TShiftState) { RaiseAbstract(); }
bool TDesignControlerVx::ControlIsObjInspSelected(TPersistent*) { RaiseAbstract(); }
TPersistent* TDesignControlerVx::GetObjInspSelectedControl(TPersistent*) { RaiseAbstract(); }
TCollectionItemClass TDesignControlerVx::GetDesignInfoItemClass() { RaiseAbstract(); }
TBitmap* TDesignControlerVx::GetSelectComponentCornerImage() { RaiseAbstract(); }
void TDesignControlerVx::DesignMouseDown(TPersistent*, Integer, Integer, TShiftState) { RaiseAbstract(); }
void TDesignControlerVx::DrawDesignSelectedBorder(TCanvas*, const TRect&) { RaiseAbstract(); }
void TDesignControlerVx::RegisterChangeSelectedNotification(TPersistent*) { RaiseAbstract(); }
void TDesignControlerVx::UnregisterChangeSelectedNotification(TPersistent*) { RaiseAbstract(); }
void TDesignControlerVx::KeyProperyModified(TControl*) { RaiseAbstract(); }
void TDesignControlerVx::SelectComponent(TComponent*, TPersistent*) { RaiseAbstract(); }

TDesignControlerVx* DBGridVxDesigntControler() { return DesignControler; }

TDesignControlerVx* SetDBGridVxDesigntControler(TDesignControlerVx* Value) {
  TDesignControlerVx* Old = DesignControler;
  DesignControler = Value;
  return Old;
}

// ---------------------------------------------------------------------------
// Rough search

TRoughStringSearchVx RoughStringSearchProcVx = nullptr;
TStringPosProcVx RoughStringPosProcVx = nullptr;
TMakeStringRoughVx MakeStringRoughProcVx = nullptr;

Integer DefaultRoughStringSearchVx(const String& SearchText, const String& Text, bool CaseInsensitive,
                                   bool WholeWord, Integer StartPos) {
  if (MakeStringRoughProcVx)
    return StringSearch(MakeStringRoughProcVx(SearchText), MakeStringRoughProcVx(Text), CaseInsensitive, WholeWord,
                        StartPos);
  return StringSearch(SearchText, Text, CaseInsensitive, WholeWord, StartPos);
}

Integer DefaultRoughStringPosVx(const String& SubText, const String& Text, Integer Offset) {
  if (MakeStringRoughProcVx) return PosEx(MakeStringRoughProcVx(SubText), MakeStringRoughProcVx(Text), Offset);
  return PosEx(SubText, Text, Offset);
}

}  // namespace vx
