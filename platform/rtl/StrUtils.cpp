/*
 * Gives string routines character-based meaning over strings stored as UTF-8 bytes: DecodeAt
 * measures one character, Advance turns character counts into byte offsets, and searching, cutting
 * and replacing work on those offsets. Ill-formed bytes raise no error while decoding: a bad
 * sequence counts as one character, and KeyAt gives it a key outside Unicode so that comparisons
 * still tell it apart. Caseless matching folds keys through the two case tables, while the
 * locale's collator, built on first use, settles only the order of strings that differ. In the
 * number and boolean parsers a Try function does the work, and the raising and defaulting forms
 * wrap it. The state that lasts between calls is that collator and the two lists of boolean words,
 * which callers can change through the returned references.
 */
#include "platform/rtl/StrUtils.h"

#include <langinfo.h>
#include <locale.h>
#include <wchar.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

namespace {

using UChar = unsigned char;

// Decodes the code point at P (Avail > 0 bytes) and sets Len to the bytes it
// takes. An ill-formed sequence takes its maximal subpart (the bytes that
// could still have begun a valid sequence, at least one) and gives U+FFFD.
inline Char DecodeAt(const UChar* P, std::size_t Avail, std::size_t& Len) {
  const UChar c = P[0];
  if (c < 0x80) {
    Len = 1;
    return c;
  }
  std::size_t need;
  Char cp;
  UChar lo = 0x80, hi = 0xBF;  // range of the second byte; tighter for some leads
  // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes and F5 upwards lies
  // beyond Unicode, so these leads all reach the last branch and take one byte.
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;       // no overlong forms
    else if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;       // no overlong forms
    else if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    Len = 1;
    return ReplacementChar;
  }
  // Each pass adds six bits. For E2 82 AC the lead gives 2, then 2 * 64 + 02 = 82 hex, then 82 *
  // 64 + 2C = 20AC hex, with Len 3.
  for (std::size_t i = 1; i <= need; ++i) {
    // The length test comes first so that P is not read past Avail. Len = i leaves the offending
    // byte out, so it is decoded next as a start of its own: in E2 82 41 the first two bytes give
    // U+FFFD and the "A" survives.
    if (i >= Avail || P[i] < lo || P[i] > hi) {
      Len = i;
      return ReplacementChar;
    }
    // The tighter range holds for the second byte alone; later bytes may be anything from 80 to
    // BF.
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (P[i] & 0x3F);
  }
  Len = need + 1;
  return cp;
}

inline const UChar* Bytes(const String& S) { return reinterpret_cast<const UChar*>(S.data()); }

// Bytes taken by the character that starts at byte Off of S.
inline std::size_t CharLen(const String& S, std::size_t Off) {
  // Off must be below S.size(). The result is at least 1, which is what lets the loops that add it
  // to an offset come to an end.
  if (static_cast<UChar>(S[Off]) < 0x80) return 1;
  std::size_t len;
  DecodeAt(Bytes(S) + Off, S.size() - Off, len);
  return len;
}

// Byte offset Count characters after Off (a character start); stops at the end.
std::size_t Advance(const String& S, std::size_t Off, Int64 Count) {
  // Walks one character at a time, so the cost grows with Count. For "aéb", two characters after
  // offset 0 is byte 3, since "é" takes two bytes. A Count of zero or less gives Off back.
  const std::size_t n = S.size();
  while (Count > 0 && Off < n) {
    Off += CharLen(S, Off);
    --Count;
  }
  return Off;
}

// A character as a comparable key: its code point, or for an ill-formed
// sequence a value above U+10FFFF made of its bytes, so that different
// ill-formed bytes never compare equal.
inline Char KeyAt(const String& S, std::size_t Off, std::size_t& Len) {
  const UChar* p = Bytes(S) + Off;
  Char c = DecodeAt(p, S.size() - Off, Len);
  // A real U+FFFD in the text (EF BF BD) decodes to the same value as an error does, so the bytes
  // themselves have to tell the two apart.
  if (c == ReplacementChar && !(Len == 3 && p[0] == 0xEF && p[1] == 0xBF && p[2] == 0xBD)) {
    Char k = 0x01000000;
    // Shifts the bytes into the low 24 bits under the marker 01: E2 82 becomes 0100E282 hex. An
    // ill-formed sequence is at most three bytes long, so no byte is pushed out.
    for (std::size_t i = 0; i < Len; ++i) k = (k & 0xFF000000) | ((k << 8) & 0x00FFFFFF) | p[i];
    return k;
  }
  return c;
}

// The characters of S as keys (folded when Fold), with their byte offsets;
// Offsets has one more item, S.size().
struct TKeys {
  std::u32string Keys;
  std::vector<std::size_t> Offsets;
};

// Going up and then down joins letters that share a capital: final sigma U+03C2 and sigma U+03C3
// both go up to U+03A3 and come down as U+03C3. Lowering alone would keep them apart.
Char Fold(Char c) { return ToLower(ToUpper(c)); }

// The keys alone (no offsets); folded when AFold.
std::u32string KeysOf(const String& S, bool AFold) {
  std::u32string r;
  // A character takes at least one byte, so the byte count is an upper bound for the number of
  // keys.
  r.reserve(S.size());
  std::size_t off = 0, len;
  while (off < S.size()) {
    Char k = KeyAt(S, off, len);
    // Keys above U+10FFFF stand for ill-formed bytes, which have no case, so they skip the
    // folding.
    r.push_back(AFold && k <= 0x10FFFF ? Fold(k) : k);
    off += len;
  }
  return r;
}

// Used instead of KeysOf where a match among the keys must be cut out of the original bytes
// afterwards.
TKeys MakeKeys(const String& S, bool AFold) {
  TKeys r;
  r.Keys.reserve(S.size());
  r.Offsets.reserve(S.size() + 1);
  std::size_t off = 0, len;
  while (off < S.size()) {
    Char k = KeyAt(S, off, len);
    r.Keys.push_back(AFold && k <= 0x10FFFF ? Fold(k) : k);
    r.Offsets.push_back(off);
    off += len;
  }
  // Character i spans Offsets[i] to Offsets[i + 1], so the closing item lets a cut run to the end
  // without a special case. For "aé" the offsets are 0, 1 and 3.
  r.Offsets.push_back(S.size());
  return r;
}

std::u32string FoldedKeys(const String& S) { return KeysOf(S, true); }

// The folded key at Off, with an ASCII fast path.
inline Char FoldedKeyAt(const String& S, std::size_t Off, std::size_t& Len) {
  const UChar b = static_cast<UChar>(S[Off]);
  if (b < 0x80) {
    Len = 1;
    return (b >= 'A' && b <= 'Z') ? Char(b + 32) : Char(b);
  }
  // A character outside ASCII can fold to an ASCII one: the Kelvin sign U+212A gives "k". Len
  // still tells the bytes taken in S, not the length of the folded form.
  Char k = KeyAt(S, Off, Len);
  return k <= 0x10FFFF ? Fold(k) : k;
}

// Compares the folded keys of A and B without building them.
Integer CompareFolded(const String& A, const String& B) {
  // Each string needs its own offset, because characters that fold alike may differ in byte
  // length: the Kelvin sign takes three bytes and "k" one.
  std::size_t ia = 0, ib = 0, la, lb;
  while (ia < A.size() && ib < B.size()) {
    const Char ka = FoldedKeyAt(A, ia, la), kb = FoldedKeyAt(B, ib, lb);
    // The first difference decides, by folded code point. Ill-formed bytes have keys above
    // U+10FFFF and so sort after every real character.
    if (ka != kb) return ka < kb ? -1 : 1;
    ia += la;
    ib += lb;
  }
  const bool restA = ia < A.size(), restB = ib < B.size();
  // When one string is a prefix of the other, the shorter one sorts first.
  return restA == restB ? 0 : (restA ? 1 : -1);
}

// Finds SubStr in S at character boundaries, starting at byte From (a
// character start, CharIndex its 1-based index). Returns the byte offset or
// npos, and the 1-based index of the match in CharIndex.
std::size_t FindAligned(const String& SubStr, const String& S, std::size_t From, Integer& CharIndex) {
  // An empty SubStr is never found, which is why Pos gives 0 for it.
  if (SubStr.empty()) return String::npos;
  // cur follows the byte hits character by character and only moves forward, so the characters
  // before a match are counted once however many false hits come first.
  std::size_t cur = From;
  std::size_t hit = S.find(SubStr, From);
  while (hit != String::npos) {
    while (cur < hit) {
      cur += CharLen(S, cur);
      ++CharIndex;
    }
    // A byte search can land inside a character when SubStr begins with a stray continuation byte.
    // Searching for A9 in "é" (C3 A9) hits byte 1, but cur steps from 0 to 2, so the hit is
    // refused.
    if (cur == hit) {
      // A valid SubStr always ends on a boundary; ill-formed bytes may not.
      const std::size_t end = hit + SubStr.size();
      // The end needs the same check: the single byte C3 matches the start of "é", but e moves to
      // 2 while end is 1, so this hit is refused too.
      std::size_t e = hit;
      while (e < end) e += CharLen(S, e);
      if (e == end) return hit;
    }
    // Goes on from the next byte. When cur has already passed the new hit, that hit lies inside a
    // character and fails the test above.
    hit = S.find(SubStr, hit + 1);
  }
  return String::npos;
}

// Control characters, tab, line breaks and NUL count as blank along with the space. Bytes of
// multi-byte characters are 80 hex or higher and cannot match, so trimming may work on bytes.
bool IsBlank(UChar c) { return c <= ' '; }

[[noreturn]] void RaiseInvalidInteger(const String& S) { throw EConvertError(SInvalidInteger, {S}); }

// Simple case mapping: runs of code points that map by the same delta, every
// Stride-th one.
struct TCaseRun {
  // Both ends are inclusive. The tables must stay sorted by First with no overlapping runs, since
  // MapCase finds a run by binary search.
  Char First;
  Char Last;
  // Added to the code point; for a pair of letters the two tables hold opposite values, such as
  // -32 and 32.
  Integer Delta;
  // 2 serves blocks where capitals and small letters alternate, so that the letters of the other
  // case in between are left alone.
  Integer Stride;
};

// Runs of the simple upper-case mapping above ASCII (Unicode 14): {first, last, delta, stride}.
constexpr TCaseRun UpperRuns[] = {
    {0x00B5, 0x00B5, 743, 1}, {0x00E0, 0x00F6, -32, 1}, {0x00F8, 0x00FE, -32, 1},
    {0x00FF, 0x00FF, 121, 1}, {0x0101, 0x012F, -1, 2}, {0x0131, 0x0131, -232, 1},
    {0x0133, 0x0137, -1, 2}, {0x013A, 0x0148, -1, 2}, {0x014B, 0x0177, -1, 2},
    {0x017A, 0x017E, -1, 2}, {0x017F, 0x017F, -300, 1}, {0x0180, 0x0180, 195, 1},
    {0x0183, 0x0185, -1, 2}, {0x0188, 0x0188, -1, 1}, {0x018C, 0x018C, -1, 1},
    {0x0192, 0x0192, -1, 1}, {0x0195, 0x0195, 97, 1}, {0x0199, 0x0199, -1, 1},
    {0x019A, 0x019A, 163, 1}, {0x019E, 0x019E, 130, 1}, {0x01A1, 0x01A5, -1, 2},
    {0x01A8, 0x01A8, -1, 1}, {0x01AD, 0x01AD, -1, 1}, {0x01B0, 0x01B0, -1, 1},
    {0x01B4, 0x01B6, -1, 2}, {0x01B9, 0x01B9, -1, 1}, {0x01BD, 0x01BD, -1, 1},
    {0x01BF, 0x01BF, 56, 1}, {0x01C5, 0x01C5, -1, 1}, {0x01C6, 0x01C6, -2, 1},
    {0x01C8, 0x01C8, -1, 1}, {0x01C9, 0x01C9, -2, 1}, {0x01CB, 0x01CB, -1, 1},
    {0x01CC, 0x01CC, -2, 1}, {0x01CE, 0x01DC, -1, 2}, {0x01DD, 0x01DD, -79, 1},
    {0x01DF, 0x01EF, -1, 2}, {0x01F2, 0x01F2, -1, 1}, {0x01F3, 0x01F3, -2, 1},
    {0x01F5, 0x01F5, -1, 1}, {0x01F9, 0x021F, -1, 2}, {0x0223, 0x0233, -1, 2},
    {0x023C, 0x023C, -1, 1}, {0x023F, 0x0240, 10815, 1}, {0x0242, 0x0242, -1, 1},
    {0x0247, 0x024F, -1, 2}, {0x0250, 0x0250, 10783, 1}, {0x0251, 0x0251, 10780, 1},
    {0x0252, 0x0252, 10782, 1}, {0x0253, 0x0253, -210, 1}, {0x0254, 0x0254, -206, 1},
    {0x0256, 0x0257, -205, 1}, {0x0259, 0x0259, -202, 1}, {0x025B, 0x025B, -203, 1},
    {0x025C, 0x025C, 42319, 1}, {0x0260, 0x0260, -205, 1}, {0x0261, 0x0261, 42315, 1},
    {0x0263, 0x0263, -207, 1}, {0x0265, 0x0265, 42280, 1}, {0x0266, 0x0266, 42308, 1},
    {0x0268, 0x0268, -209, 1}, {0x0269, 0x0269, -211, 1}, {0x026A, 0x026A, 42308, 1},
    {0x026B, 0x026B, 10743, 1}, {0x026C, 0x026C, 42305, 1}, {0x026F, 0x026F, -211, 1},
    {0x0271, 0x0271, 10749, 1}, {0x0272, 0x0272, -213, 1}, {0x0275, 0x0275, -214, 1},
    {0x027D, 0x027D, 10727, 1}, {0x0280, 0x0280, -218, 1}, {0x0282, 0x0282, 42307, 1},
    {0x0283, 0x0283, -218, 1}, {0x0287, 0x0287, 42282, 1}, {0x0288, 0x0288, -218, 1},
    {0x0289, 0x0289, -69, 1}, {0x028A, 0x028B, -217, 1}, {0x028C, 0x028C, -71, 1},
    {0x0292, 0x0292, -219, 1}, {0x029D, 0x029D, 42261, 1}, {0x029E, 0x029E, 42258, 1},
    {0x0345, 0x0345, 84, 1}, {0x0371, 0x0373, -1, 2}, {0x0377, 0x0377, -1, 1},
    {0x037B, 0x037D, 130, 1}, {0x03AC, 0x03AC, -38, 1}, {0x03AD, 0x03AF, -37, 1},
    {0x03B1, 0x03C1, -32, 1}, {0x03C2, 0x03C2, -31, 1}, {0x03C3, 0x03CB, -32, 1},
    {0x03CC, 0x03CC, -64, 1}, {0x03CD, 0x03CE, -63, 1}, {0x03D0, 0x03D0, -62, 1},
    {0x03D1, 0x03D1, -57, 1}, {0x03D5, 0x03D5, -47, 1}, {0x03D6, 0x03D6, -54, 1},
    {0x03D7, 0x03D7, -8, 1}, {0x03D9, 0x03EF, -1, 2}, {0x03F0, 0x03F0, -86, 1},
    {0x03F1, 0x03F1, -80, 1}, {0x03F2, 0x03F2, 7, 1}, {0x03F3, 0x03F3, -116, 1},
    {0x03F5, 0x03F5, -96, 1}, {0x03F8, 0x03F8, -1, 1}, {0x03FB, 0x03FB, -1, 1},
    {0x0430, 0x044F, -32, 1}, {0x0450, 0x045F, -80, 1}, {0x0461, 0x0481, -1, 2},
    {0x048B, 0x04BF, -1, 2}, {0x04C2, 0x04CE, -1, 2}, {0x04CF, 0x04CF, -15, 1},
    {0x04D1, 0x052F, -1, 2}, {0x0561, 0x0586, -48, 1}, {0x10D0, 0x10FA, 3008, 1},
    {0x10FD, 0x10FF, 3008, 1}, {0x13F8, 0x13FD, -8, 1}, {0x1C80, 0x1C80, -6254, 1},
    {0x1C81, 0x1C81, -6253, 1}, {0x1C82, 0x1C82, -6244, 1}, {0x1C83, 0x1C84, -6242, 1},
    {0x1C85, 0x1C85, -6243, 1}, {0x1C86, 0x1C86, -6236, 1}, {0x1C87, 0x1C87, -6181, 1},
    {0x1C88, 0x1C88, 35266, 1}, {0x1D79, 0x1D79, 35332, 1}, {0x1D7D, 0x1D7D, 3814, 1},
    {0x1D8E, 0x1D8E, 35384, 1}, {0x1E01, 0x1E95, -1, 2}, {0x1E9B, 0x1E9B, -59, 1},
    {0x1EA1, 0x1EFF, -1, 2}, {0x1F00, 0x1F07, 8, 1}, {0x1F10, 0x1F15, 8, 1},
    {0x1F20, 0x1F27, 8, 1}, {0x1F30, 0x1F37, 8, 1}, {0x1F40, 0x1F45, 8, 1},
    {0x1F51, 0x1F57, 8, 2}, {0x1F60, 0x1F67, 8, 1}, {0x1F70, 0x1F71, 74, 1},
    {0x1F72, 0x1F75, 86, 1}, {0x1F76, 0x1F77, 100, 1}, {0x1F78, 0x1F79, 128, 1},
    {0x1F7A, 0x1F7B, 112, 1}, {0x1F7C, 0x1F7D, 126, 1}, {0x1F80, 0x1F87, 8, 1},
    {0x1F90, 0x1F97, 8, 1}, {0x1FA0, 0x1FA7, 8, 1}, {0x1FB0, 0x1FB1, 8, 1},
    {0x1FB3, 0x1FB3, 9, 1}, {0x1FBE, 0x1FBE, -7205, 1}, {0x1FC3, 0x1FC3, 9, 1},
    {0x1FD0, 0x1FD1, 8, 1}, {0x1FE0, 0x1FE1, 8, 1}, {0x1FE5, 0x1FE5, 7, 1},
    {0x1FF3, 0x1FF3, 9, 1}, {0x214E, 0x214E, -28, 1}, {0x2170, 0x217F, -16, 1},
    {0x2184, 0x2184, -1, 1}, {0x24D0, 0x24E9, -26, 1}, {0x2C30, 0x2C5F, -48, 1},
    {0x2C61, 0x2C61, -1, 1}, {0x2C65, 0x2C65, -10795, 1}, {0x2C66, 0x2C66, -10792, 1},
    {0x2C68, 0x2C6C, -1, 2}, {0x2C73, 0x2C73, -1, 1}, {0x2C76, 0x2C76, -1, 1},
    {0x2C81, 0x2CE3, -1, 2}, {0x2CEC, 0x2CEE, -1, 2}, {0x2CF3, 0x2CF3, -1, 1},
    {0x2D00, 0x2D25, -7264, 1}, {0x2D27, 0x2D27, -7264, 1}, {0x2D2D, 0x2D2D, -7264, 1},
    {0xA641, 0xA66D, -1, 2}, {0xA681, 0xA69B, -1, 2}, {0xA723, 0xA72F, -1, 2},
    {0xA733, 0xA76F, -1, 2}, {0xA77A, 0xA77C, -1, 2}, {0xA77F, 0xA787, -1, 2},
    {0xA78C, 0xA78C, -1, 1}, {0xA791, 0xA793, -1, 2}, {0xA794, 0xA794, 48, 1},
    {0xA797, 0xA7A9, -1, 2}, {0xA7B5, 0xA7C3, -1, 2}, {0xA7C8, 0xA7CA, -1, 2},
    {0xA7D1, 0xA7D1, -1, 1}, {0xA7D7, 0xA7D9, -1, 2}, {0xA7F6, 0xA7F6, -1, 1},
    {0xAB53, 0xAB53, -928, 1}, {0xAB70, 0xABBF, -38864, 1}, {0xFF41, 0xFF5A, -32, 1},
    {0x10428, 0x1044F, -40, 1}, {0x104D8, 0x104FB, -40, 1}, {0x10597, 0x105A1, -39, 1},
    {0x105A3, 0x105B1, -39, 1}, {0x105B3, 0x105B9, -39, 1}, {0x105BB, 0x105BC, -39, 1},
    {0x10CC0, 0x10CF2, -64, 1}, {0x118C0, 0x118DF, -32, 1}, {0x16E60, 0x16E7F, -32, 1},
    {0x1E922, 0x1E943, -34, 1},
};
// Runs of the simple lower-case mapping above ASCII.
constexpr TCaseRun LowerRuns[] = {
    {0x00C0, 0x00D6, 32, 1}, {0x00D8, 0x00DE, 32, 1}, {0x0100, 0x012E, 1, 2},
    {0x0130, 0x0130, -199, 1}, {0x0132, 0x0136, 1, 2}, {0x0139, 0x0147, 1, 2},
    {0x014A, 0x0176, 1, 2}, {0x0178, 0x0178, -121, 1}, {0x0179, 0x017D, 1, 2},
    {0x0181, 0x0181, 210, 1}, {0x0182, 0x0184, 1, 2}, {0x0186, 0x0186, 206, 1},
    {0x0187, 0x0187, 1, 1}, {0x0189, 0x018A, 205, 1}, {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 79, 1}, {0x018F, 0x018F, 202, 1}, {0x0190, 0x0190, 203, 1},
    {0x0191, 0x0191, 1, 1}, {0x0193, 0x0193, 205, 1}, {0x0194, 0x0194, 207, 1},
    {0x0196, 0x0196, 211, 1}, {0x0197, 0x0197, 209, 1}, {0x0198, 0x0198, 1, 1},
    {0x019C, 0x019C, 211, 1}, {0x019D, 0x019D, 213, 1}, {0x019F, 0x019F, 214, 1},
    {0x01A0, 0x01A4, 1, 2}, {0x01A6, 0x01A6, 218, 1}, {0x01A7, 0x01A7, 1, 1},
    {0x01A9, 0x01A9, 218, 1}, {0x01AC, 0x01AC, 1, 1}, {0x01AE, 0x01AE, 218, 1},
    {0x01AF, 0x01AF, 1, 1}, {0x01B1, 0x01B2, 217, 1}, {0x01B3, 0x01B5, 1, 2},
    {0x01B7, 0x01B7, 219, 1}, {0x01B8, 0x01B8, 1, 1}, {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 2, 1}, {0x01C5, 0x01C5, 1, 1}, {0x01C7, 0x01C7, 2, 1},
    {0x01C8, 0x01C8, 1, 1}, {0x01CA, 0x01CA, 2, 1}, {0x01CB, 0x01DB, 1, 2},
    {0x01DE, 0x01EE, 1, 2}, {0x01F1, 0x01F1, 2, 1}, {0x01F2, 0x01F4, 1, 2},
    {0x01F6, 0x01F6, -97, 1}, {0x01F7, 0x01F7, -56, 1}, {0x01F8, 0x021E, 1, 2},
    {0x0220, 0x0220, -130, 1}, {0x0222, 0x0232, 1, 2}, {0x023A, 0x023A, 10795, 1},
    {0x023B, 0x023B, 1, 1}, {0x023D, 0x023D, -163, 1}, {0x023E, 0x023E, 10792, 1},
    {0x0241, 0x0241, 1, 1}, {0x0243, 0x0243, -195, 1}, {0x0244, 0x0244, 69, 1},
    {0x0245, 0x0245, 71, 1}, {0x0246, 0x024E, 1, 2}, {0x0370, 0x0372, 1, 2},
    {0x0376, 0x0376, 1, 1}, {0x037F, 0x037F, 116, 1}, {0x0386, 0x0386, 38, 1},
    {0x0388, 0x038A, 37, 1}, {0x038C, 0x038C, 64, 1}, {0x038E, 0x038F, 63, 1},
    {0x0391, 0x03A1, 32, 1}, {0x03A3, 0x03AB, 32, 1}, {0x03CF, 0x03CF, 8, 1},
    {0x03D8, 0x03EE, 1, 2}, {0x03F4, 0x03F4, -60, 1}, {0x03F7, 0x03F7, 1, 1},
    {0x03F9, 0x03F9, -7, 1}, {0x03FA, 0x03FA, 1, 1}, {0x03FD, 0x03FF, -130, 1},
    {0x0400, 0x040F, 80, 1}, {0x0410, 0x042F, 32, 1}, {0x0460, 0x0480, 1, 2},
    {0x048A, 0x04BE, 1, 2}, {0x04C0, 0x04C0, 15, 1}, {0x04C1, 0x04CD, 1, 2},
    {0x04D0, 0x052E, 1, 2}, {0x0531, 0x0556, 48, 1}, {0x10A0, 0x10C5, 7264, 1},
    {0x10C7, 0x10C7, 7264, 1}, {0x10CD, 0x10CD, 7264, 1}, {0x13A0, 0x13EF, 38864, 1},
    {0x13F0, 0x13F5, 8, 1}, {0x1C90, 0x1CBA, -3008, 1}, {0x1CBD, 0x1CBF, -3008, 1},
    {0x1E00, 0x1E94, 1, 2}, {0x1E9E, 0x1E9E, -7615, 1}, {0x1EA0, 0x1EFE, 1, 2},
    {0x1F08, 0x1F0F, -8, 1}, {0x1F18, 0x1F1D, -8, 1}, {0x1F28, 0x1F2F, -8, 1},
    {0x1F38, 0x1F3F, -8, 1}, {0x1F48, 0x1F4D, -8, 1}, {0x1F59, 0x1F5F, -8, 2},
    {0x1F68, 0x1F6F, -8, 1}, {0x1F88, 0x1F8F, -8, 1}, {0x1F98, 0x1F9F, -8, 1},
    {0x1FA8, 0x1FAF, -8, 1}, {0x1FB8, 0x1FB9, -8, 1}, {0x1FBA, 0x1FBB, -74, 1},
    {0x1FBC, 0x1FBC, -9, 1}, {0x1FC8, 0x1FCB, -86, 1}, {0x1FCC, 0x1FCC, -9, 1},
    {0x1FD8, 0x1FD9, -8, 1}, {0x1FDA, 0x1FDB, -100, 1}, {0x1FE8, 0x1FE9, -8, 1},
    {0x1FEA, 0x1FEB, -112, 1}, {0x1FEC, 0x1FEC, -7, 1}, {0x1FF8, 0x1FF9, -128, 1},
    {0x1FFA, 0x1FFB, -126, 1}, {0x1FFC, 0x1FFC, -9, 1}, {0x2126, 0x2126, -7517, 1},
    {0x212A, 0x212A, -8383, 1}, {0x212B, 0x212B, -8262, 1}, {0x2132, 0x2132, 28, 1},
    {0x2160, 0x216F, 16, 1}, {0x2183, 0x2183, 1, 1}, {0x24B6, 0x24CF, 26, 1},
    {0x2C00, 0x2C2F, 48, 1}, {0x2C60, 0x2C60, 1, 1}, {0x2C62, 0x2C62, -10743, 1},
    {0x2C63, 0x2C63, -3814, 1}, {0x2C64, 0x2C64, -10727, 1}, {0x2C67, 0x2C6B, 1, 2},
    {0x2C6D, 0x2C6D, -10780, 1}, {0x2C6E, 0x2C6E, -10749, 1}, {0x2C6F, 0x2C6F, -10783, 1},
    {0x2C70, 0x2C70, -10782, 1}, {0x2C72, 0x2C72, 1, 1}, {0x2C75, 0x2C75, 1, 1},
    {0x2C7E, 0x2C7F, -10815, 1}, {0x2C80, 0x2CE2, 1, 2}, {0x2CEB, 0x2CED, 1, 2},
    {0x2CF2, 0x2CF2, 1, 1}, {0xA640, 0xA66C, 1, 2}, {0xA680, 0xA69A, 1, 2},
    {0xA722, 0xA72E, 1, 2}, {0xA732, 0xA76E, 1, 2}, {0xA779, 0xA77B, 1, 2},
    {0xA77D, 0xA77D, -35332, 1}, {0xA77E, 0xA786, 1, 2}, {0xA78B, 0xA78B, 1, 1},
    {0xA78D, 0xA78D, -42280, 1}, {0xA790, 0xA792, 1, 2}, {0xA796, 0xA7A8, 1, 2},
    {0xA7AA, 0xA7AA, -42308, 1}, {0xA7AB, 0xA7AB, -42319, 1}, {0xA7AC, 0xA7AC, -42315, 1},
    {0xA7AD, 0xA7AD, -42305, 1}, {0xA7AE, 0xA7AE, -42308, 1}, {0xA7B0, 0xA7B0, -42258, 1},
    {0xA7B1, 0xA7B1, -42282, 1}, {0xA7B2, 0xA7B2, -42261, 1}, {0xA7B3, 0xA7B3, 928, 1},
    {0xA7B4, 0xA7C2, 1, 2}, {0xA7C4, 0xA7C4, -48, 1}, {0xA7C5, 0xA7C5, -42307, 1},
    {0xA7C6, 0xA7C6, -35384, 1}, {0xA7C7, 0xA7C9, 1, 2}, {0xA7D0, 0xA7D0, 1, 1},
    {0xA7D6, 0xA7D8, 1, 2}, {0xA7F5, 0xA7F5, 1, 1}, {0xFF21, 0xFF3A, 32, 1},
    {0x10400, 0x10427, 40, 1}, {0x104B0, 0x104D3, 40, 1}, {0x10570, 0x1057A, 39, 1},
    {0x1057C, 0x1058A, 39, 1}, {0x1058C, 0x10592, 39, 1}, {0x10594, 0x10595, 39, 1},
    {0x10C80, 0x10CB2, 64, 1}, {0x118A0, 0x118BF, 32, 1}, {0x16E40, 0x16E5F, 32, 1},
    {0x1E900, 0x1E921, 34, 1},
};

// Takes the last run whose First is not above c and applies its delta if c falls on a step. In the
// run 0101 to 012F with delta -1 and stride 2, U+0103 is 2 past the start and becomes U+0102,
// while U+0102 is 1 past it and stays.
template <std::size_t N>
Char MapCase(const TCaseRun (&Runs)[N], Char c) {
  const TCaseRun* end = Runs + N;
  const TCaseRun* it =
      std::upper_bound(Runs, end, c, [](Char v, const TCaseRun& r) { return v < r.First; });
  // c lies below the first run, so there is no earlier run to step back to.
  if (it == Runs) return c;
  --it;
  if (c > it->Last || (c - it->First) % static_cast<Char>(it->Stride) != 0) return c;
  // The sum is made in signed arithmetic because many deltas are negative.
  return static_cast<Char>(static_cast<Integer>(c) + it->Delta);
}

}  // namespace

// ---------------------------------------------------------------------------
// Code points

Integer Utf8Length(const String& S) {
  // An ill-formed sequence counts as one character, in step with Advance, so this count and the
  // character positions used elsewhere agree.
  Integer n = 0;
  for (std::size_t off = 0; off < S.size(); off += CharLen(S, off)) ++n;
  return n;
}

bool IsValidUtf8(const String& S) {
  std::size_t off = 0;
  while (off < S.size()) {
    if (static_cast<UChar>(S[off]) < 0x80) {
      ++off;
      continue;
    }
    // Gives 0 for an ill-formed sequence but 3 for a real U+FFFD, so text that has been through
    // Utf8Sanitize is valid.
    const std::size_t len = Utf8SequenceLength(S, off);
    if (len == 0) return false;
    off += len;
  }
  return true;
}

String Utf8Sanitize(const String& S) {
  if (IsValidUtf8(S)) return S;
  String r;
  // The result can outgrow S, since a single bad byte is replaced by the three bytes of U+FFFD;
  // the extra room covers a few of these.
  r.reserve(S.size() + 8);
  std::size_t off = 0, len;
  while (off < S.size()) {
    Char c = DecodeAt(Bytes(S) + off, S.size() - off, len);
    // A real U+FFFD takes this branch as well and is written back as the same three bytes.
    if (c == ReplacementChar)
      AppendUtf8(r, c);
    else
      r.append(S, off, len);
    off += len;
  }
  return r;
}

std::size_t Utf8SequenceLength(const String& S, std::size_t ByteOffset) {
  // 0 means the end of S as well as an ill-formed sequence, so a caller that walks the text has to
  // test for the end separately.
  if (ByteOffset >= S.size()) return 0;
  const UChar* p = Bytes(S) + ByteOffset;
  if (p[0] < 0x80) return 1;
  std::size_t len;
  if (DecodeAt(p, S.size() - ByteOffset, len) == ReplacementChar &&
      !(len == 3 && p[0] == 0xEF && p[1] == 0xBF && p[2] == 0xBD))
    return 0;
  return len;
}

Char Utf8NextCodePoint(const String& S, std::size_t& ByteOffset) {
  // At the end the offset stays put and the result is 0. A NUL in the text gives 0 too, so the
  // offset, not the result, tells whether the text is finished.
  if (ByteOffset >= S.size()) return 0;
  std::size_t len;
  Char c = DecodeAt(Bytes(S) + ByteOffset, S.size() - ByteOffset, len);
  ByteOffset += len;
  return c;
}

Char Utf8CodePointAt(const String& S, Integer Index) {
  // Without this test an Index of 0 or less would read the first character, because Advance does
  // not move for a count below 1.
  if (Index < 1) throw ERangeError(SRangeError);
  std::size_t off = Advance(S, 0, Index - 1);
  if (off >= S.size()) throw ERangeError(SRangeError);
  return Utf8NextCodePoint(S, off);
}

std::size_t Utf8ByteOffset(const String& S, Integer CharIndex) {
  // Unlike Utf8CodePointAt this raises nothing: an index below 1 gives 0 and one past the end
  // gives S.size().
  if (CharIndex <= 1) return 0;
  return Advance(S, 0, CharIndex - 1);
}

// A byte in the middle of a character gives that character's index: in "aéb" offsets 1 and 2 both
// give 2. An offset at or past the end gives the number of characters plus one.
Integer Utf8CharIndex(const String& S, std::size_t ByteOffset) {
  Integer idx = 1;
  std::size_t off = 0;
  while (off < S.size()) {
    std::size_t next = off + CharLen(S, off);
    if (ByteOffset < next) return idx;
    off = next;
    ++idx;
  }
  return idx;
}

// Ill-formed bytes become U+FFFD, so encoding the result again does not bring them back; KeysOf is
// the variant that keeps them distinct.
std::u32string Utf8Decode(const String& S) {
  std::u32string r;
  r.reserve(S.size());
  std::size_t off = 0, len;
  while (off < S.size()) {
    const UChar c = static_cast<UChar>(S[off]);
    if (c < 0x80) {
      r.push_back(c);
      ++off;
    } else {
      r.push_back(DecodeAt(Bytes(S) + off, S.size() - off, len));
      off += len;
    }
  }
  return r;
}

void AppendUtf8(String& Dest, Char Ch) {
  if (Ch < 0x80) {
    Dest.push_back(static_cast<char>(Ch));
    return;
  }
  // Surrogates and values beyond Unicode have no UTF-8 form. Replacing them keeps whatever is
  // appended here well-formed.
  if ((Ch >= 0xD800 && Ch <= 0xDFFF) || Ch > 0x10FFFF) Ch = ReplacementChar;
  char buf[4];
  std::size_t n;
  if (Ch < 0x800) {
    // Two bytes carry 5 + 6 bits. For U+00E9 the top part is 3 and the low six bits are 29 hex,
    // which gives C3 A9.
    buf[0] = static_cast<char>(0xC0 | (Ch >> 6));
    buf[1] = static_cast<char>(0x80 | (Ch & 0x3F));
    n = 2;
  } else if (Ch < 0x10000) {
    buf[0] = static_cast<char>(0xE0 | (Ch >> 12));
    buf[1] = static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    buf[2] = static_cast<char>(0x80 | (Ch & 0x3F));
    n = 3;
  } else {
    buf[0] = static_cast<char>(0xF0 | (Ch >> 18));
    buf[1] = static_cast<char>(0x80 | ((Ch >> 12) & 0x3F));
    buf[2] = static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    buf[3] = static_cast<char>(0x80 | (Ch & 0x3F));
    n = 4;
  }
  Dest.append(buf, n);
}

String Utf8Encode(const std::u32string& S) {
  String r;
  r.reserve(S.size());
  for (Char c : S) AppendUtf8(r, c);
  return r;
}

String CharToStr(Char Ch) {
  String r;
  AppendUtf8(r, Ch);
  return r;
}

// Ill-formed bytes arrive as U+FFFD and DecodeAt yields no surrogate values, so the surrogates in
// the result come in proper pairs.
std::u16string Utf8ToUtf16(const String& S) {
  std::u16string r;
  r.reserve(S.size());
  std::size_t off = 0, len;
  while (off < S.size()) {
    Char c = DecodeAt(Bytes(S) + off, S.size() - off, len);
    off += len;
    if (c < 0x10000) {
      r.push_back(static_cast<char16_t>(c));
    } else {
      // The 20 bits left after the subtraction are split in halves. U+1F600 leaves F600 hex: the
      // upper ten bits are 3D and the lower ten 200, giving D83D DE00.
      c -= 0x10000;
      r.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      r.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
  return r;
}

String Utf16ToUtf8(const char16_t* P, std::size_t Count) {
  String r;
  r.reserve(Count);
  for (std::size_t i = 0; i < Count; ++i) {
    Char c = P[i];
    // A high surrogate joins the next unit only if that unit lies within Count and is a low one; P
    // needs no terminating zero.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Count && P[i + 1] >= 0xDC00 && P[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (P[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner, including a high one as the last unit, becomes U+FFFD
      // instead of an invalid UTF-8 sequence.
      c = ReplacementChar;
    }
    AppendUtf8(r, c);
  }
  return r;
}

String Utf16ToUtf8(const std::u16string& S) { return Utf16ToUtf8(S.data(), S.size()); }

// Maps one code point to one code point, so "ß", whose capital form is two letters, stays as it
// is.
Char ToUpper(Char Ch) {
  if (Ch < 0x80) return (Ch >= U'a' && Ch <= U'z') ? Ch - 32 : Ch;
  return MapCase(UpperRuns, Ch);
}

Char ToLower(Char Ch) {
  if (Ch < 0x80) return (Ch >= U'A' && Ch <= U'Z') ? Ch + 32 : Ch;
  // The result may be an ASCII letter: U+0130 with delta -199 gives "i". The encoded length can
  // therefore change with the case.
  return MapCase(LowerRuns, Ch);
}

// ---------------------------------------------------------------------------
// Positions and parts

Integer Pos(const String& SubStr, const String& S) {
  // FindAligned counts this up to the match: for "b" in "ééb" the byte offset is 4 and the index
  // becomes 3.
  Integer idx = 1;
  return FindAligned(SubStr, S, 0, idx) == String::npos ? 0 : idx;
}

Integer PosEx(const String& SubStr, const String& S, Integer Offset) {
  if (Offset < 1 || SubStr.empty()) return 0;
  std::size_t from = Advance(S, 0, Offset - 1);
  if (from >= S.size()) return 0;
  // Counting starts at Offset, so the result is a position in the whole of S and not relative to
  // where the search began.
  Integer idx = Offset;
  return FindAligned(SubStr, S, from, idx) == String::npos ? 0 : idx;
}

String Copy(const String& S, Integer Index, Integer Count) {
  if (Count <= 0) return String();
  // An Index below 1 is moved to 1 without shortening Count, so Copy(S, 0, 2) gives the first two
  // characters. Delete does nothing in that case.
  if (Index < 1) Index = 1;
  std::size_t from = Advance(S, 0, Index - 1);
  if (from >= S.size()) return String();
  // Continues from the start already found and stops at the end, so a Count that is too large
  // takes what is left. For "aéb", Index 2 and Count 1, the cut runs from byte 1 to byte 3.
  std::size_t to = Advance(S, from, Count);
  return S.substr(from, to - from);
}

void Delete(String& S, Integer Index, Integer Count) {
  if (Index < 1 || Count <= 0) return;
  std::size_t from = Advance(S, 0, Index - 1);
  if (from >= S.size()) return;
  std::size_t to = Advance(S, from, Count);
  S.erase(from, to - from);
}

void Insert(const String& Source, String& S, Integer Index) {
  // An Index below 1 inserts at the front and one past the end appends, because Advance stops at
  // S.size().
  std::size_t at = Index <= 1 ? 0 : Advance(S, 0, Index - 1);
  S.insert(at, Source);
}

String StringOfChar(Char Ch, Integer Count) {
  if (Count <= 0) return String();
  // A one-byte character can fill the string directly; a longer one is encoded once and repeated.
  // Count is in characters, so the byte length may be up to four times as large.
  if (Ch < 0x80) return String(static_cast<std::size_t>(Count), static_cast<char>(Ch));
  String one = CharToStr(Ch), r;
  r.reserve(one.size() * static_cast<std::size_t>(Count));
  for (Integer i = 0; i < Count; ++i) r += one;
  return r;
}

String DupeString(const String& AText, Integer ACount) {
  String r;
  if (ACount <= 0 || AText.empty()) return r;
  r.reserve(AText.size() * static_cast<std::size_t>(ACount));
  for (Integer i = 0; i < ACount; ++i) r += AText;
  return r;
}

String ReverseString(const String& AText) {
  // Turning round the bytes would tear multi-byte characters apart. The starts are noted first and
  // whole characters are then copied from the last one on: for "aé" bytes 1 to 3, then byte 0.
  std::vector<std::size_t> starts;
  for (std::size_t off = 0; off < AText.size(); off += CharLen(AText, off)) starts.push_back(off);
  String r;
  r.reserve(AText.size());
  std::size_t end = AText.size();
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    r.append(AText, *it, end - *it);
    end = *it;
  }
  return r;
}

String LeftStr(const String& AText, Integer ACount) { return Copy(AText, 1, ACount); }

String RightStr(const String& AText, Integer ACount) {
  if (ACount <= 0) return String();
  Integer len = Utf8Length(AText);
  if (ACount >= len) return AText;
  // The first character wanted, counted from 1: the last two of four start at 4 - 2 + 1 = 3.
  return Copy(AText, len - ACount + 1, ACount);
}

String MidStr(const String& AText, Integer AStart, Integer ACount) { return Copy(AText, AStart, ACount); }

bool StartsStr(const String& ASubText, const String& AText) {
  // Equal bytes are not enough when ASubText ends in a cut-off character: C3 matches the first
  // byte of "é", but one character of AText ends at byte 2 and not at 1. An empty ASubText
  // matches.
  return AText.size() >= ASubText.size() && AText.compare(0, ASubText.size(), ASubText) == 0 &&
         (ASubText.size() == AText.size() || Advance(AText, 0, Utf8Length(ASubText)) == ASubText.size());
}

bool EndsStr(const String& ASubText, const String& AText) {
  if (ASubText.empty()) return true;
  if (AText.size() < ASubText.size()) return false;
  const std::size_t at = AText.size() - ASubText.size();
  if (AText.compare(at, ASubText.size(), ASubText) != 0) return false;
  // The match must start on a character boundary of AText.
  std::size_t off = 0;
  while (off < at) off += CharLen(AText, off);
  return off == at;
}

// An empty ASubText is not contained, since Pos gives 0 for it, although StartsStr and EndsStr
// accept it.
bool ContainsStr(const String& AText, const String& ASubText) { return Pos(ASubText, AText) > 0; }

bool StartsText(const String& ASubText, const String& AText) {
  if (ASubText.empty()) return true;
  // AText is decoded only as far as ASubText reaches. Sizes in bytes are not compared, because a
  // match may have another byte length.
  std::u32string sub = FoldedKeys(ASubText);
  std::size_t off = 0, len;
  for (Char k : sub) {
    if (off >= AText.size()) return false;
    Char t = KeyAt(AText, off, len);
    if ((t <= 0x10FFFF ? Fold(t) : t) != k) return false;
    off += len;
  }
  return true;
}

bool EndsText(const String& ASubText, const String& AText) {
  if (ASubText.empty()) return true;
  // The byte length of the matching end is unknown when folding can change it, so both texts are
  // turned into keys and the tail is counted in characters.
  std::u32string sub = FoldedKeys(ASubText), text = FoldedKeys(AText);
  return text.size() >= sub.size() && text.compare(text.size() - sub.size(), sub.size(), sub) == 0;
}

bool ContainsText(const String& AText, const String& ASubText) {
  // Without this test the search for an empty text would succeed at position 0, and the result
  // would differ from ContainsStr.
  if (ASubText.empty()) return false;
  return FoldedKeys(AText).find(FoldedKeys(ASubText)) != std::u32string::npos;
}

Integer IndexStr(const String& AText, std::initializer_list<String> AValues) {
  // Results count from 0 here, unlike character positions, and -1 means no match. With duplicates
  // the first one wins.
  Integer i = 0;
  for (const String& v : AValues) {
    if (v == AText) return i;
    ++i;
  }
  return -1;
}

Integer IndexText(const String& AText, std::initializer_list<String> AValues) {
  Integer i = 0;
  for (const String& v : AValues) {
    if (AnsiSameText(v, AText)) return i;
    ++i;
  }
  return -1;
}

TStringDynArray SplitString(const String& S, const String& Delimiters) {
  TStringDynArray r;
  // An empty S gives no items at all, not one empty item.
  if (S.empty()) return r;
  // Each character of Delimiters separates by itself; the string is not matched as a whole.
  std::u32string delims = KeysOf(Delimiters, false);
  std::size_t start = 0, off = 0, len;
  while (off < S.size()) {
    Char k = KeyAt(S, off, len);
    if (delims.find(k) != std::u32string::npos) {
      // Neighbouring delimiters give an empty item: "a,,b" splits into "a", "" and "b".
      r.push_back(S.substr(start, off - start));
      start = off + len;
    }
    off += len;
  }
  // The rest is added even when it is empty, so "a," gives "a" and "".
  r.push_back(S.substr(start));
  return r;
}

bool IsDelimiter(const String& Delimiters, const String& S, Integer Index) {
  // Needed because Advance treats a negative count as zero, so Index 0 would otherwise test the
  // first character.
  if (Index < 1) return false;
  std::size_t off = Advance(S, 0, Index - 1), len;
  if (off >= S.size()) return false;
  return KeysOf(Delimiters, false).find(KeyAt(S, off, len)) != std::u32string::npos;
}

Integer LastDelimiter(const String& Delimiters, const String& S) {
  std::u32string delims = KeysOf(Delimiters, false);
  // The scan runs forward, as the result is a character index that has to be counted from the
  // start. For "a/b/c" and "/" it is 4; 0 means none was found.
  Integer idx = 0, last = 0;
  std::size_t off = 0, len;
  while (off < S.size()) {
    ++idx;
    if (delims.find(KeyAt(S, off, len)) != std::u32string::npos) last = idx;
    off += len;
  }
  return last;
}

// ---------------------------------------------------------------------------
// Trimming, case and comparison

String Trim(const String& S) {
  std::size_t b = 0, e = S.size();
  while (b < e && IsBlank(static_cast<UChar>(S[b]))) ++b;
  while (e > b && IsBlank(static_cast<UChar>(S[e - 1]))) --e;
  return S.substr(b, e - b);
}

String TrimLeft(const String& S) {
  std::size_t b = 0;
  while (b < S.size() && IsBlank(static_cast<UChar>(S[b]))) ++b;
  return S.substr(b);
}

String TrimRight(const String& S) {
  std::size_t e = S.size();
  while (e > 0 && IsBlank(static_cast<UChar>(S[e - 1]))) --e;
  return S.substr(0, e);
}

// Changes ASCII letters alone, so the byte length stays the same and multi-byte characters are
// untouched; AnsiUpperCase maps those too.
String UpperCase(const String& S) {
  String r = S;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

String LowerCase(const String& S) {
  String r = S;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

namespace {

// Maps the letters of S by Map and keeps ill-formed bytes as they are.
String MapString(const String& S, Char (*Map)(Char)) {
  String r;
  r.reserve(S.size());
  std::size_t off = 0, len;
  while (off < S.size()) {
    const UChar b = static_cast<UChar>(S[off]);
    if (b < 0x80) {
      // The case mapping of an ASCII character is ASCII again, so one byte goes in and one comes
      // out.
      r.push_back(static_cast<char>(Map(b)));
      ++off;
      continue;
    }
    Char c = DecodeAt(Bytes(S) + off, S.size() - off, len);
    // Copying the source bytes keeps damaged text as it was; encoding c would turn each bad
    // sequence into EF BF BD. A real U+FFFD has no case, so it may take the same way.
    if (c == ReplacementChar)
      r.append(S, off, len);
    else
      AppendUtf8(r, Map(c));
    off += len;
  }
  return r;
}

// Library comparisons promise just the sign of their result; callers here get exactly -1, 0 or 1.
inline Integer Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Collation of the user's locale, made once. Unusable (no UTF-8 locale)
// leaves Loc null and comparison falls back to code points.
class TCollator {
 public:
  TCollator() {
    // LC_CTYPE is loaded together with LC_COLLATE because the code set asked for below belongs to
    // it.
    locale_t loc = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!loc) return;
    const char* cs = nl_langinfo_l(CODESET, loc);
    // Both spellings of the name are accepted. Any other code set frees the locale at once and
    // leaves FLoc null, which Active reports.
    if (cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0))
      FLoc = loc;
    else
      freelocale(loc);
  }
  ~TCollator() {
    if (FLoc) freelocale(FLoc);
  }
  // A copy would hold the same locale, and both destructors would free it.
  TCollator(const TCollator&) = delete;
  bool Active() const { return FLoc != nullptr; }
  TCollator& operator=(const TCollator&) = delete;

  // Keys above U+10FFFF (ill-formed bytes) collate as U+FFFD.
  Integer Compare(const std::u32string& A, const std::u32string& B) const {
    if (!FLoc) return Sign(A.compare(B));
    std::wstring wa = Wide(A), wb = Wide(B);
    // wcscoll stops at a NUL; compare the parts between NULs one by one.
    std::size_t pa = 0, pb = 0;
    // For "a", NUL, "b" against "a" the first parts are equal; the second string has no further
    // NUL and ends, so the first one is greater.
    for (;;) {
      int c = wcscoll_l(wa.c_str() + pa, wb.c_str() + pb, FLoc);
      if (c != 0) return Sign(c);
      std::size_t ea = wa.find(L'\0', pa), eb = wb.find(L'\0', pb);
      bool endA = ea == std::wstring::npos, endB = eb == std::wstring::npos;
      // All parts so far were equal, so the string that runs out first sorts first, and two that
      // end together are equal.
      if (endA || endB) return endA == endB ? 0 : (endA ? -1 : 1);
      pa = ea + 1;
      pb = eb + 1;
    }
  }

 private:
  static std::wstring Wide(const std::u32string& S) {
    // One wchar_t per code point, which needs a wchar_t that can hold U+10FFFF, as on Linux.
    std::wstring r(S.size(), L'\0');
    for (std::size_t i = 0; i < S.size(); ++i)
      r[i] = static_cast<wchar_t>(S[i] > 0x10FFFF ? ReplacementChar : S[i]);
    return r;
  }
  locale_t FLoc = nullptr;
};

// Never freed: components that outlive the run (a grid left alive at exit,
// one a static object owns) still compare names while the process ends.
const TCollator& Collator() {
  // Initialising a local static happens once even when several threads come here first together.
  static const TCollator* C = new TCollator();
  return *C;
}

}  // namespace

String AnsiUpperCase(const String& S) { return MapString(S, &ToUpper); }
String AnsiLowerCase(const String& S) { return MapString(S, &ToLower); }

Integer CompareStr(const String& S1, const String& S2) { return Sign(S1.compare(S2)); }

Integer CompareText(const String& S1, const String& S2) {
  // Letters are raised for the comparison, so "_" (5F hex) sorts after them; CompareFolded lowers
  // them and puts "_" before. Letters outside ASCII compare by their bytes, so "É" and "é" differ
  // here.
  const std::size_t n = std::min(S1.size(), S2.size());
  for (std::size_t i = 0; i < n; ++i) {
    UChar a = static_cast<UChar>(S1[i]), b = static_cast<UChar>(S2[i]);
    if (a >= 'a' && a <= 'z') a -= 32;
    if (b >= 'a' && b <= 'z') b -= 32;
    if (a != b) return a < b ? -1 : 1;
  }
  return S1.size() == S2.size() ? 0 : (S1.size() < S2.size() ? -1 : 1);
}

bool SameStr(const String& S1, const String& S2) { return S1 == S2; }

bool SameText(const String& S1, const String& S2) {
  // Folding ASCII letters keeps the length, so texts of different size cannot be equal.
  // AnsiSameText has no such shortcut, since its matches may differ in byte length.
  return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

Integer AnsiCompareStr(const String& S1, const String& S2) {
  if (S1 == S2) return 0;
  if (!Collator().Active()) return CompareStr(S1, S2);  // byte order is code-point order
  Integer c = Collator().Compare(KeysOf(S1, false), KeysOf(S2, false));
  // The locale may rank different strings as equal, as Compare does with different ill-formed
  // bytes. The byte order then decides, so 0 is returned for identical strings alone and sorting
  // stays definite.
  return c != 0 ? c : CompareStr(S1, S2);
}

Integer AnsiCompareText(const String& S1, const String& S2) {
  // Equality is settled here and not by the locale, so the result is 0 exactly when AnsiSameText
  // is true; the collator just orders texts that differ.
  const Integer folded = CompareFolded(S1, S2);
  if (folded == 0 || !Collator().Active()) return folded;
  Integer c = Collator().Compare(FoldedKeys(S1), FoldedKeys(S2));
  return c != 0 ? c : folded;
}

bool AnsiSameStr(const String& S1, const String& S2) { return S1 == S2; }

bool AnsiSameText(const String& S1, const String& S2) { return CompareFolded(S1, S2) == 0; }

// ---------------------------------------------------------------------------
// Replacing and quoting

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags) {
  // An empty pattern has to leave here: in the caseless search below it would match at each
  // position without moving on, and replacing all would not end.
  if (OldPattern.empty() || S.empty()) return S;
  const bool all = Flags.Contains(rfReplaceAll);
  String r;
  if (!Flags.Contains(rfIgnoreCase)) {
    std::size_t from = 0;
    Integer idx = 1;
    for (;;) {
      std::size_t hit = FindAligned(OldPattern, S, from, idx);
      if (hit == String::npos) break;
      r.append(S, from, hit - from);
      r += NewPattern;
      // Goes on after the old text, so neither the replacement nor an overlapping match is
      // searched again: replacing "aa" by "b" in "aaa" gives "ba".
      from = hit + OldPattern.size();
      // Keeps the character index in step with from, as FindAligned expects the two to belong
      // together.
      idx += Utf8Length(OldPattern);
      if (!all) break;
    }
    r.append(S, from, String::npos);
    return r;
  }
  // Search the folded characters; cut the original text at their offsets,
  // since folding may change the byte length of a character.
  TKeys text = MakeKeys(S, true);
  std::u32string pat = FoldedKeys(OldPattern);
  std::size_t from = 0;  // in characters
  for (;;) {
    std::size_t hit = text.Keys.find(pat, from);
    if (hit == std::u32string::npos) break;
    r.append(S, text.Offsets[from], text.Offsets[hit] - text.Offsets[from]);
    r += NewPattern;
    from = hit + pat.size();
    if (!all) break;
  }
  // from may equal the number of characters after a match at the very end; the closing item of
  // Offsets then makes this append nothing.
  r.append(S, text.Offsets[from], String::npos);
  return r;
}

String ReplaceStr(const String& AText, const String& AFromText, const String& AToText) {
  return StringReplace(AText, AFromText, AToText, {rfReplaceAll});
}

String ReplaceText(const String& AText, const String& AFromText, const String& AToText) {
  return StringReplace(AText, AFromText, AToText, {rfReplaceAll, rfIgnoreCase});
}

String AnsiQuotedStr(const String& S, Char Quote) {
  const String q = CharToStr(Quote);
  String r = q;
  r.reserve(S.size() + 2 * q.size());
  std::size_t from = 0;
  for (;;) {
    std::size_t hit = S.find(q, from);
    if (hit == String::npos) break;
    // Copies up to and including the quote found, and the next line adds its twin: it's becomes
    // 'it''s'.
    r.append(S, from, hit + q.size() - from);
    r += q;
    from = hit + q.size();
  }
  r.append(S, from, String::npos);
  r += q;
  return r;
}

String QuotedStr(const String& S) { return AnsiQuotedStr(S, U'\''); }

namespace {

// Extracts the quoted text at the start of Src. Returns false when Src does
// not start with the quote; Closed tells whether the closing quote was found,
// Rest the byte offset after it.
bool ExtractQuoted(const String& Src, const String& Q, String& Value, bool& Closed, std::size_t& Rest) {
  Value.clear();
  Closed = false;
  if (Src.compare(0, Q.size(), Q) != 0) return false;
  // Q is one valid character, so a byte match is always a whole character.
  std::size_t from = Q.size();
  for (;;) {
    std::size_t hit = Src.find(Q, from);
    // Without a closing quote the rest of Src is the value and all of it counts as used. This is
    // still a success; Closed tells the difference.
    if (hit == String::npos) {
      Value.append(Src, from, String::npos);
      Rest = Src.size();
      return true;
    }
    Value.append(Src, from, hit - from);
    // At the end of Src this compares an empty rest with Q, which is unequal, so a final quote
    // counts as the closing one.
    if (Src.compare(hit + Q.size(), Q.size(), Q) == 0) {
      Value += Q;
      // Skips both quotes of a doubled pair, which stands for one. From 'a''b'c the value is a'b
      // and Rest is 6, the offset of the c.
      from = hit + 2 * Q.size();
    } else {
      Closed = true;
      Rest = hit + Q.size();
      return true;
    }
  }
}

}  // namespace

String AnsiExtractQuotedStr(String& Src, Char Quote) {
  String value;
  bool closed;
  std::size_t rest;
  // Src is left untouched when it does not start with the quote. An empty quoted text gives an
  // empty result as well, but then Src gets shorter, which is how a caller can tell them apart.
  if (Src.empty() || !ExtractQuoted(Src, CharToStr(Quote), value, closed, rest)) return String();
  Src.erase(0, rest);
  return value;
}

String AnsiDequotedStr(const String& S, Char AQuote) {
  const String q = CharToStr(AQuote);
  String value;
  bool closed;
  std::size_t rest;
  if (!ExtractQuoted(S, q, value, closed, rest)) return S;
  // Text after the closing quote means S as a whole is not quoted, so 'a'b comes back unchanged.
  if (closed) return rest == S.size() ? value : S;
  // Unterminated: as the class library, the text counts as quoted when it
  // ends with the quote character (so "'" gives "" and "'a''" gives "a'").
  return EndsStr(q, S) ? value : S;
}

// ---------------------------------------------------------------------------
// Integers and booleans

namespace {

String UnsignedToStr(UInt64 v, bool Neg) {
  // Digits come out lowest first, so the buffer is filled from its end. A 64-bit value has at most
  // 20 digits, which leaves room for the sign.
  char buf[24];
  char* p = buf + sizeof buf;
  // The body runs once even for zero, which gives "0" and not an empty text.
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  if (Neg) *--p = '-';
  return String(p, buf + sizeof buf);
}

String Hex(UInt64 v, Integer Digits) {
  static const char digits[] = "0123456789ABCDEF";
  // Four bits a digit make exactly 16 digits for the largest value.
  char buf[16];
  int n = 0;
  do {
    buf[15 - n++] = digits[v & 0xF];
    v >>= 4;
  } while (v);
  String r;
  // Digits is a minimum: 10 with 4 digits gives "000A", while 1234 hex with 2 digits keeps all
  // four.
  if (Digits > n) r.assign(static_cast<std::size_t>(Digits - n), '0');
  r.append(buf + 16 - n, static_cast<std::size_t>(n));
  return r;
}

// The class library's integer text: spaces, sign, "$"/"0x"/"0X" hex or
// decimal digits, nothing after. Mag is the magnitude; false on bad syntax or
// a magnitude beyond 64 bits.
bool ParseInt(const String& S, bool& Neg, bool& IsHex, UInt64& Mag) {
  std::size_t i = 0;
  const std::size_t n = S.size();
  while (i < n && S[i] == ' ') ++i;
  Neg = false;
  if (i < n && (S[i] == '+' || S[i] == '-')) {
    Neg = S[i] == '-';
    ++i;
  }
  IsHex = false;
  if (i < n && S[i] == '$') {
    IsHex = true;
    ++i;
  } else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    IsHex = true;
    i += 2;
  }
  // Rejects an empty text and a sign or hex prefix with no digits after it, such as "-" or "$".
  if (i >= n) return false;
  Mag = 0;
  for (; i < n; ++i) {
    const char c = S[i];
    unsigned d;
    if (c >= '0' && c <= '9')
      d = static_cast<unsigned>(c - '0');
    else if (IsHex && c >= 'a' && c <= 'f')
      d = static_cast<unsigned>(c - 'a' + 10);
    else if (IsHex && c >= 'A' && c <= 'F')
      d = static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
    const UInt64 base = IsHex ? 16 : 10;
    // Tests before multiplying, because unsigned overflow would wrap unnoticed. After
    // 1844674407370955161 a last digit of 5 just fits, while 6 lowers the bound to
    // 1844674407370955160 and fails.
    if (Mag > (std::numeric_limits<UInt64>::max() - d) / base) return false;
    Mag = Mag * base + d;
  }
  return true;
}

}  // namespace

// The cast picks the Int64 overload; without it the call would come back to this function.
String IntToStr(Integer Value) { return IntToStr(static_cast<Int64>(Value)); }

String IntToStr(Int64 Value) {
  // The magnitude of MinInt64 only fits unsigned.
  return Value < 0 ? UnsignedToStr(UInt64(0) - static_cast<UInt64>(Value), true)
                   : UnsignedToStr(static_cast<UInt64>(Value), false);
}

String UIntToStr(Cardinal Value) { return UnsignedToStr(Value, false); }
String UIntToStr(UInt64 Value) { return UnsignedToStr(Value, false); }

int HexByteAt(const String& S, std::size_t Pos) {
  // The first test keeps the subtraction from wrapping below zero when Pos lies past the end.
  if (Pos >= S.size() || S.size() - Pos < 2) return -1;
  const int hi = HexDigitValue(S[Pos]), lo = HexDigitValue(S[Pos + 1]);
  // -1 cannot be confused with a byte, as valid results run from 0 to 255: "1F" gives 1 * 16 + 15
  // = 31.
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

bool HexToBytes(const String& Text, String& Bytes) {
  // Cleared before Text is read, so the two must be separate strings.
  Bytes.clear();
  if (Text.size() % 2 != 0) return false;
  Bytes.reserve(Text.size() / 2);
  for (std::size_t i = 0; i < Text.size(); i += 2) {
    const int b = HexByteAt(Text, i);
    if (b < 0) {
      // Drops the bytes decoded so far, so a failure leaves Bytes empty. An empty Text succeeds
      // and leaves it empty too, so the result has to be checked.
      Bytes.clear();
      return false;
    }
    Bytes += static_cast<char>(b);
  }
  return true;
}

// Going through the unsigned type of the same width keeps -1 at "FFFFFFFF"; widening it to 64 bits
// first would give sixteen digits.
String IntToHex(Integer Value, Integer Digits) { return Hex(static_cast<Cardinal>(Value), Digits); }
String IntToHex(Int64 Value, Integer Digits) { return Hex(static_cast<UInt64>(Value), Digits); }
String IntToHex(UInt64 Value, Integer Digits) { return Hex(Value, Digits); }

bool TryStrToInt(const String& S, Integer& Value) {
  bool neg, hex;
  UInt64 mag;
  if (!ParseInt(S, neg, hex, mag)) return false;
  if (hex) {
    // Hex text describes a 32-bit pattern, so "$FFFFFFFF" is accepted and gives -1, while the same
    // number written in decimal is out of range.
    if (mag > 0xFFFFFFFFu) return false;
    const Cardinal bits = static_cast<Cardinal>(neg ? UInt64(0) - mag : mag);
    Value = static_cast<Integer>(bits);
    return true;
  }
  // The negative side reaches one further: "-2147483648" is accepted and "2147483648" is not.
  // Value is left as it was on failure.
  if (mag > (neg ? UInt64(2147483648u) : UInt64(2147483647u))) return false;
  // Negated in 64 bits, because the magnitude 2147483648 does not fit an Integer.
  Value = neg ? static_cast<Integer>(-static_cast<Int64>(mag)) : static_cast<Integer>(mag);
  return true;
}

Integer StrToInt(const String& S) {
  Integer v;
  if (!TryStrToInt(S, v)) RaiseInvalidInteger(S);
  return v;
}

Integer StrToIntDef(const String& S, Integer Default) {
  Integer v;
  // Default stands in for bad syntax and for a number out of range alike.
  return TryStrToInt(S, v) ? v : Default;
}

bool TryStrToInt64(const String& S, Int64& Value) {
  bool neg, hex;
  UInt64 mag;
  if (!ParseInt(S, neg, hex, mag)) return false;
  const UInt64 limit = UInt64(1) << 63;
  // Decimal text may reach 2^63 when negative and one less when positive. Hex text may use all 64
  // bits, so sixteen F digits give -1.
  if (!hex && mag > (neg ? limit : limit - 1)) return false;
  // Negating the unsigned magnitude is well defined even for 2^63, which becomes the lowest Int64.
  Value = static_cast<Int64>(neg ? UInt64(0) - mag : mag);
  return true;
}

Int64 StrToInt64(const String& S) {
  Int64 v;
  if (!TryStrToInt64(S, v)) RaiseInvalidInteger(S);
  return v;
}

Int64 StrToInt64Def(const String& S, Int64 Default) {
  Int64 v;
  return TryStrToInt64(S, v) ? v : Default;
}

bool TryStrToUInt64(const String& S, UInt64& Value) {
  bool neg, hex;
  UInt64 mag;
  // Any minus sign is refused, even in "-0". The upper limit needs no test, since ParseInt has
  // already refused what exceeds 64 bits.
  if (!ParseInt(S, neg, hex, mag) || neg) return false;
  Value = mag;
  return true;
}

UInt64 StrToUInt64(const String& S) {
  UInt64 v;
  if (!TryStrToUInt64(S, v)) RaiseInvalidInteger(S);
  return v;
}

UInt64 StrToUInt64Def(const String& S, UInt64 Default) {
  UInt64 v;
  return TryStrToUInt64(S, v) ? v : Default;
}

// Returns the list itself, so callers can add or change words. Item 0 is the one BoolToStr writes;
// the others are just accepted when reading.
TStringDynArray& TrueBoolStrs() {
  static TStringDynArray A{DefaultTrueBoolStr};
  return A;
}

TStringDynArray& FalseBoolStrs() {
  static TStringDynArray A{DefaultFalseBoolStr};
  return A;
}

namespace {

void VerifyBoolStrArrays() {
  // Runs before each use, because a caller may have emptied a list since the last one and
  // BoolToStr reads item 0.
  if (TrueBoolStrs().empty()) TrueBoolStrs().push_back(DefaultTrueBoolStr);
  if (FalseBoolStrs().empty()) FalseBoolStrs().push_back(DefaultFalseBoolStr);
}

// A decimal number: spaces, sign, digits with an optional "." part, an
// optional exponent. Sets Nonzero; false when S is not such a number.
bool ParseNumberForBool(const String& S, bool& Nonzero) {
  std::size_t i = 0;
  const std::size_t n = S.size();
  while (i < n && S[i] == ' ') ++i;
  if (i < n && (S[i] == '+' || S[i] == '-')) ++i;
  bool digits = false;
  Nonzero = false;
  for (; i < n && S[i] >= '0' && S[i] <= '9'; ++i) {
    digits = true;
    // One digit other than 0 is enough. No value is computed, so the size of the number does not
    // matter and "1e-999" counts as nonzero.
    Nonzero = Nonzero || S[i] != '0';
  }
  if (i < n && S[i] == '.') {
    for (++i; i < n && S[i] >= '0' && S[i] <= '9'; ++i) {
      digits = true;
      Nonzero = Nonzero || S[i] != '0';
    }
  }
  // Digits on one side of the point suffice: ".5" and "5." pass, "." does not.
  if (!digits) return false;
  if (i < n && (S[i] == 'e' || S[i] == 'E')) {
    ++i;
    if (i < n && (S[i] == '+' || S[i] == '-')) ++i;
    bool expDigits = false;
    // The exponent is checked for form alone and leaves Nonzero as it is, so "0e5" stays zero.
    for (; i < n && S[i] >= '0' && S[i] <= '9'; ++i) expDigits = true;
    if (!expDigits) return false;
  }
  return i == n;
}

}  // namespace

String BoolToStr(bool B, bool UseBoolStrs) {
  // Both texts are numbers that TryStrToBool reads back without the word lists.
  if (!UseBoolStrs) return B ? "-1" : "0";
  VerifyBoolStrArrays();
  return B ? TrueBoolStrs()[0] : FalseBoolStrs()[0];
}

bool TryStrToBool(const String& S, bool& Value) {
  bool nonzero;
  // Numbers are tried before the words, so a number placed in either list has no effect. Among
  // words the true list goes first and wins if a word is in both.
  if (ParseNumberForBool(S, nonzero)) {
    Value = nonzero;
    return true;
  }
  VerifyBoolStrArrays();
  for (const String& t : TrueBoolStrs())
    if (AnsiSameText(S, t)) {
      Value = true;
      return true;
    }
  for (const String& f : FalseBoolStrs())
    if (AnsiSameText(S, f)) {
      Value = false;
      return true;
    }
  // Value has not been touched at this point; StrToBoolDef relies on the result alone.
  return false;
}

bool StrToBool(const String& S) {
  bool v;
  if (!TryStrToBool(S, v)) throw EConvertError(SInvalidBoolean, {S});
  return v;
}

bool StrToBoolDef(const String& S, bool Default) {
  bool v;
  return TryStrToBool(S, v) ? v : Default;
}

// ---------------------------------------------------------------------------
// File names (byte positions suffice: the delimiters and '.' are ASCII, and
// ASCII bytes never occur inside a multi-byte character)

namespace {

inline bool IsDelim(char c) { return c == '/' || c == '\\'; }

// Byte offset of the last delimiter, or npos.
std::size_t LastDelim(const String& S) { return S.find_last_of("/\\"); }

// Byte offset of the extension's dot, or npos.
std::size_t ExtDot(const String& S) {
  // Searching for the dot and the delimiters together stops at whichever comes last, so the dot in
  // "dir.d/file" is not taken for an extension. In ".profile" the whole name counts as one.
  std::size_t p = S.find_last_of("./\\");
  return (p != String::npos && S[p] == '.') ? p : String::npos;
}

}  // namespace

bool IsPathDelimiter(const String& S, Integer Index) {
  // Utf8ByteOffset turns an index below 1 into offset 0, so without this test Index 0 would look
  // at the first character.
  if (Index < 1) return false;
  std::size_t off = Utf8ByteOffset(S, Index);
  return off < S.size() && IsDelim(S[off]);
}

String ExtractFileName(const String& FileName) {
  std::size_t p = LastDelim(FileName);
  // A name that ends in a delimiter gives an empty file name.
  return p == String::npos ? FileName : FileName.substr(p + 1);
}

String ExtractFilePath(const String& FileName) {
  std::size_t p = LastDelim(FileName);
  // The delimiter stays, so this part followed by ExtractFileName gives the full name again.
  return p == String::npos ? String() : FileName.substr(0, p + 1);
}

String ExtractFileDir(const String& FileName) {
  std::size_t p = LastDelim(FileName);
  if (p == String::npos) return String();
  // Keep the delimiter of a root ("/", "C:\") and of a run of delimiters.
  if (p == 0 || IsDelim(FileName[p - 1]) || (p == 2 && FileName[1] == ':')) return FileName.substr(0, p + 1);
  return FileName.substr(0, p);
}

String ExtractFileExt(const String& FileName) {
  std::size_t p = ExtDot(FileName);
  // The dot belongs to the extension, and the last one counts: "a.tar.gz" gives ".gz".
  return p == String::npos ? String() : FileName.substr(p);
}

String ChangeFileExt(const String& FileName, const String& Extension) {
  std::size_t p = ExtDot(FileName);
  // Extension is appended as given and has to bring its own dot; an empty one removes the old
  // extension.
  return (p == String::npos ? FileName : FileName.substr(0, p)) + Extension;
}

String IncludeTrailingPathDelimiter(const String& S) {
  // An empty path stays empty; adding a delimiter would turn it into the root directory.
  if (S.empty() || IsDelim(S.back())) return S;
  return S + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& S) {
  // A lone delimiter is the root and stays. One delimiter is taken off at most, so "a//" becomes
  // "a/".
  if (S.size() <= 1 || !IsDelim(S.back())) return S;
  return S.substr(0, S.size() - 1);
}

// ---------------------------------------------------------------------------
// Lines

String AdjustLineBreaks(const String& S, TTextLineBreakStyle Style) {
  const char* brk = Style == tlbsCRLF ? "\r\n" : (Style == tlbsCR ? "\r" : "\n");
  String r;
  r.reserve(S.size() + S.size() / 16);
  for (std::size_t i = 0; i < S.size(); ++i) {
    const char c = S[i];
    if (c == '\r') {
      // Takes CR and LF together as one break; otherwise each such pair would come out as two. LF
      // followed by CR is two breaks.
      if (i + 1 < S.size() && S[i + 1] == '\n') ++i;
      r += brk;
    } else if (c == '\n') {
      r += brk;
    } else {
      r.push_back(c);
    }
  }
  return r;
}

// Copies Line piece by piece: when a line grows past MaxCol it is cut after its last break
// character outside quotes. With a space as break character and MaxCol 7, "aaa bbb ccc" reaches
// column 8 at the second space and becomes "aaa bbb ", BreakStr, "ccc". A stretch without a break
// character may run over MaxCol.
String WrapText(const String& Line, const String& BreakStr, const TSysCharSet& BreakChars,
                Integer MaxCol) {
  // Columns and positions below are in characters; the offsets serve to cut the original bytes.
  const TKeys chars = MakeKeys(Line, false);
  const std::u32string brk = KeysOf(BreakStr, false);
  const std::size_t n = chars.Keys.size();
  // The set holds single-byte values, so larger code points must be kept out before the cast,
  // which would otherwise cut them down to an unrelated value.
  auto isBreakChar = [&](Char c) { return c < 256 && BreakChars.Contains(static_cast<UChar>(c)); };
  // An empty BreakStr would match everywhere without moving i, and the loop would not end.
  auto breakAt = [&](std::size_t i) { return !brk.empty() && chars.Keys.compare(i, brk.size(), brk) == 0; };
  auto bytes = [&](std::size_t from, std::size_t to) {
    return Line.substr(chars.Offsets[from], chars.Offsets[to] - chars.Offsets[from]);
  };

  String r;
  std::size_t lineStart = 0, i = 0;
  std::size_t lastBreak = String::npos;  // last break character of the line
  Integer col = 0;
  Char quote = 0;
  while (i < n) {
    const Char c = chars.Keys[i];
    // A break already in the text ends the line, is copied with it and restarts the column count.
    // Inside quotes it is ordinary text.
    if (quote == 0 && breakAt(i)) {
      i += brk.size();
      r += bytes(lineStart, i);
      lineStart = i;
      lastBreak = String::npos;
      col = 0;
      continue;
    }
    // Between a quote and the next one of the same kind no break position is noted and no line is
    // cut; the other kind is plain text there. An unpaired quote, also an apostrophe, therefore
    // holds off wrapping until the next one.
    if (c == U'\'' || c == U'"') {
      if (quote == 0)
        quote = c;
      else if (c == quote)
        quote = 0;
    } else if (quote == 0 && isBreakChar(c)) {
      lastBreak = i;
    }
    ++col;
    ++i;
    // Checked after the current character is counted, so a break character that itself goes past
    // MaxCol may end the line.
    if (quote == 0 && col > MaxCol && lastBreak != String::npos && lastBreak > lineStart) {
      r += bytes(lineStart, lastBreak + 1);
      std::size_t next = lastBreak + 1;
      // Blanks and existing breaks at the start of the next line go.
      for (;;) {
        // Blanks are dropped just when they are break characters; a hyphen at this place is kept.
        if (next < n && chars.Keys[next] <= U' ' && isBreakChar(chars.Keys[next]))
          ++next;
        else if (next < n && breakAt(next))
          next += brk.size();
        else
          break;
      }
      // When nothing is left after the skipped blanks no break is added, so the result does not
      // end in an empty line.
      if (next < n) r += BreakStr;
      lineStart = next;
      lastBreak = String::npos;
      // Skipping may have gone beyond the characters already read; the scan then jumps ahead and
      // the column count restarts.
      if (next >= i) {
        i = next;
        col = 0;
      } else {
        // The characters from next to i were read as part of the old line and now begin the new
        // one. With "aaa bbb" and MaxCol 5 the cut comes at i = 6 with next = 4, so the new line
        // starts with 2 columns.
        col = static_cast<Integer>(i - next);
      }
    }
  }
  r += bytes(lineStart, n);
  return r;
}

String WrapText(const String& Line, Integer MaxCol) {
  // The cut falls after the break character, so a hyphen stays at the end of its line.
  return WrapText(Line, sLineBreak, TSysCharSet{' ', '-', '\t'}, MaxCol);
}

}  // namespace vx
