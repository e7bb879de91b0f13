#include "platform/db/MaskUtils.h"

#include <locale>
#include <vector>

#include "platform/db/DBConsts.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(EDBEditError)

namespace {

constexpr Char MaskFieldSeparator = U';';
constexpr Char MaskNoSave = U'0';
constexpr Char DefaultBlank = U'_';

const std::ctype<wchar_t>* UnicodeCType() {
  static const std::ctype<wchar_t>* Facet = [] () -> const std::ctype<wchar_t>* {
    try {
      static const std::locale L("C.UTF-8");
      return &std::use_facet<std::ctype<wchar_t>>(L);
    } catch (...) {
      return nullptr;
    }
  }();
  return Facet;
}

bool IsLetter(Char C) {
  if ((C >= U'A' && C <= U'Z') || (C >= U'a' && C <= U'z')) return true;
  if (C < 0xC0) return false;
  if (const auto* F = UnicodeCType()) return F->is(std::ctype_base::alpha, wchar_t(C));
  String S;  // without the locale: letters are what has a case
  AppendUtf8(S, C);
  return AnsiUpperCase(S) != AnsiLowerCase(S);
}

bool IsDigit(Char C) { return C >= U'0' && C <= U'9'; }

}  // namespace

bool MaskCharFits(Char MaskCh, Char C) {
  switch (MaskCh) {
    case U'L': case U'l': return IsLetter(C);
    case U'A': case U'a': return IsLetter(C) || IsDigit(C);
    case U'0': case U'9': return IsDigit(C);
    case U'#': return IsDigit(C) || C == U'+' || C == U'-';
    default: return true;  // C, c
  }
}

Char MaskApplyCase(TMaskCaseRule Rule, Char C) {
  if (Rule == mcrNone) return C;
  String S;
  AppendUtf8(S, C);
  S = Rule == mcrUpper ? AnsiUpperCase(S) : AnsiLowerCase(S);
  std::size_t Off = 0;
  return Utf8NextCodePoint(S, Off);
}

namespace {

// The code points of the mask part (before the field separator).
std::u32string MaskPart(const String& EditMask) {
  const std::u32string M = Utf8Decode(EditMask);
  const Integer Sep = MaskGetFldSeparator(EditMask);
  return Sep < 0 ? M : M.substr(0, std::size_t(Sep - 1));
}

}  // namespace

TMaskLayout MaskParse(const String& EditMask) {
  TMaskLayout R;
  R.Save = MaskGetMaskSave(EditMask);
  R.Blank = MaskGetMaskBlank(EditMask);
  const std::u32string M = MaskPart(EditMask);
  const TFormatSettings& FS = FormatSettings();
  TMaskCaseRule Case = mcrNone;
  for (std::size_t I = 0; I < M.size(); ++I) {
    const Char C = M[I];
    TMaskPosition P;
    P.Case = Case;
    switch (C) {
      case U'!': R.Reverse = true; continue;
      case U'>': Case = mcrUpper; continue;
      case U'<':  // "<>" ends case conversion
        if (I + 1 < M.size() && M[I + 1] == U'>') {
          Case = mcrNone;
          ++I;
        } else {
          Case = mcrLower;
        }
        continue;
      case U'\\':
        if (I + 1 >= M.size()) continue;  // a trailing escape stands for nothing
        P.Literal = true;
        P.Ch = M[++I];
        break;
      case U'L': case U'A': case U'C': case U'0':
        P.Ch = C;
        P.Required = true;
        break;
      case U'l': case U'a': case U'c': case U'9': case U'#':
        P.Ch = C;
        break;
      case U':': P.Literal = true; P.Ch = FS.TimeSeparator; break;
      case U'/': P.Literal = true; P.Ch = FS.DateSeparator; break;
      case U'_': P.Literal = true; P.Ch = U' '; break;
      default: P.Literal = true; P.Ch = C; break;
    }
    if (!P.Literal) ++R.InputCount;
    R.Pos.push_back(P);
  }
  return R;
}

namespace {

// Whether Text is laid out with the literals at their places.
bool HasLayout(const TMaskLayout& M, const std::u32string& T) {
  if (T.size() != M.Pos.size()) return false;
  for (std::size_t I = 0; I < T.size(); ++I)
    if (M.Pos[I].Literal && T[I] != M.Pos[I].Ch) return false;
  return true;
}

// Entered characters, padded with spaces to the number of input positions
// (at the front with '!'); false when there are too many.
bool PadInput(const TMaskLayout& M, std::u32string& Input) {
  if (Input.size() > M.InputCount) return false;
  const std::u32string Pad(M.InputCount - Input.size(), U' ');
  Input = M.Reverse ? Pad + Input : Input + Pad;
  return true;
}

// The layout of a value that holds the literals: its characters fill the
// input positions in order, a literal of the value matching the mask's
// literal is taken as that literal.
std::u32string LayoutWithLiterals(const TMaskLayout& M, const std::u32string& V) {
  std::u32string R;
  std::size_t J = 0;
  for (const TMaskPosition& P : M.Pos) {
    if (P.Literal) {
      R += P.Ch;
      if (J < V.size() && V[J] == P.Ch) ++J;
    } else {
      R += J < V.size() ? V[J++] : U' ';
    }
  }
  return R;
}

std::u32string LayoutInput(const TMaskLayout& M, const std::u32string& Input) {
  std::u32string R;
  std::size_t J = 0;
  for (const TMaskPosition& P : M.Pos) R += P.Literal ? P.Ch : Input[J++];
  return R;
}

}  // namespace

Integer MaskGetFldSeparator(const String& EditMask) {
  const std::u32string M = Utf8Decode(EditMask);
  for (std::size_t I = 0; I < M.size(); ++I) {
    if (M[I] == U'\\') {
      ++I;
    } else if (M[I] == MaskFieldSeparator) {
      return Integer(I + 1);
    }
  }
  return -1;
}

bool MaskGetMaskSave(const String& EditMask) {
  const Integer Sep = MaskGetFldSeparator(EditMask);
  if (Sep < 0) return true;
  const std::u32string M = Utf8Decode(EditMask);
  return !(std::size_t(Sep) < M.size() && M[std::size_t(Sep)] == MaskNoSave);
}

Char MaskGetMaskBlank(const String& EditMask) {
  const Integer Sep = MaskGetFldSeparator(EditMask);
  if (Sep < 0) return DefaultBlank;
  const std::u32string M = Utf8Decode(EditMask);
  // "mask;s;b": the blank follows the second separator.
  for (std::size_t I = std::size_t(Sep); I < M.size(); ++I)
    if (M[I] == MaskFieldSeparator) return I + 1 < M.size() ? M[I + 1] : DefaultBlank;
  return DefaultBlank;
}

String FormatMaskText(const String& EditMask, const String& Value) {
  const TMaskLayout M = MaskParse(EditMask);
  if (M.Pos.empty()) return Value;
  std::u32string V = Utf8Decode(Value);
  if (M.Save) return Utf8Encode(LayoutWithLiterals(M, V));
  if (V.size() > M.InputCount) V.resize(M.InputCount);
  PadInput(M, V);
  return Utf8Encode(LayoutInput(M, V));
}

String MaskApplyText(const String& EditMask, const String& Text) {
  const TMaskLayout M = MaskParse(EditMask);
  if (M.Pos.empty()) return Text;
  const std::u32string T = Utf8Decode(Text);
  std::u32string Input;  // one character per input position, ' ' for empty
  if (HasLayout(M, T)) {
    for (std::size_t I = 0; I < T.size(); ++I)
      if (!M.Pos[I].Literal) Input += T[I];
  } else {
    Input = T;
    if (!PadInput(M, Input)) throw EDBEditError(SMaskErr);
  }
  std::size_t J = 0;
  for (const TMaskPosition& P : M.Pos) {
    if (P.Literal) continue;
    Char& C = Input[J++];
    if (C == M.Blank) C = U' ';
    if (C == U' ') {
      if (P.Required) throw EDBEditError(SMaskErr);
      continue;
    }
    if (!MaskCharFits(P.Ch, C)) throw EDBEditError(SMaskErr);
    C = MaskApplyCase(P.Case, C);
  }
  if (M.Save) return Utf8Encode(LayoutInput(M, Input));
  std::size_t B = 0, E = Input.size();
  if (M.Reverse) {
    while (B < E && Input[B] == U' ') ++B;
  } else {
    while (E > B && Input[E - 1] == U' ') --E;
  }
  return Utf8Encode(Input.substr(B, E - B));
}

}  // namespace vx
