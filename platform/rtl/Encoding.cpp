/*
 * Converts between the program's UTF-8 strings and bytes in single-byte code pages, UTF-8, UTF-16
 * and UTF-7. The base class's GetBytes and GetString handle arguments and buffers, then hand the
 * work to the virtual EncodeString, EncodeChar and Decode of a concrete encoding. Conversion
 * between two encodings decodes to a string and encodes that again, so no pair needs code of its
 * own. The CompletePrefix overrides tell how many leading bytes can be decoded without cutting a
 * character in half. Callers get shared objects from the accessor functions or from GetEncoding,
 * by number or name.
 */
#include "platform/rtl/Encoding.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

// Windows code page 1252 from 0x80 to 0x9F. The five bytes without a
// character map to the C1 controls of the same value, as Windows does, so
// that every byte survives a round trip.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Selects how bytes from 0x80 up are mapped; below that the three kinds agree.
enum TSingleByteKind { sbAnsi1252, sbAscii, sbLatin1 };

}  // namespace

// Single-byte code pages: 1252, US-ASCII and ISO 8859-1.
class TMBCSEncoding : public TEncoding {
  VX_CLASS(TMBCSEncoding, TEncoding)
  friend class TEncoding;

 public:
  TBytes GetPreamble() const override { return {}; }

 protected:
  void EncodeChar(Char Ch, TBytes& Dest) const override { Dest.push_back(ToByte(Ch)); }
  // Runs of ASCII, the same in every single-byte code page here, go over in
  // one piece; the rest one code point at a time.
  void EncodeString(const String& S, TBytes& Dest) const override {
    const std::size_t N = S.size();
    std::size_t Off = 0;
    while (Off < N) {
      std::size_t End = Off;
      while (End < N && static_cast<unsigned char>(S[End]) < 0x80) ++End;
      Dest.insert(Dest.end(), S.begin() + std::ptrdiff_t(Off), S.begin() + std::ptrdiff_t(End));
      Off = End;
      // The loop advances past a non-ASCII character because Utf8NextCodePoint moves Off to the
      // next one. A code point without a byte in this code page is written as '?'.
      if (Off < N) EncodeChar(Utf8NextCodePoint(S, Off), Dest);
    }
  }
  String Decode(const Byte* P, std::size_t Count) const override {
    String r;
    // Count is exact for pure ASCII; other characters take two or three bytes in UTF-8 and let the
    // string grow.
    r.reserve(Count);
    for (std::size_t i = 0; i < Count; ++i) AppendUtf8(r, ToChar(P[i]));
    return r;
  }

 private:
  // The 1 is the maximum number of bytes per code point, which GetBytes and GetMaxCharCount also
  // test to recognise a single-byte encoding.
  TMBCSEncoding(Cardinal ACodePage, const String& AName, TSingleByteKind AKind)
      : TEncoding(ACodePage, AName, 1), FKind(AKind) {}

  Char ToChar(Byte B) const {
    if (B < 0x80) return B;
    switch (FKind) {
      case sbAscii:
        return ReplacementChar;
      case sbAnsi1252:
        // Only 0x80..0x9F needs the table: 0x80 gives entry 0, U+20AC. From 0xA0 on the byte
        // equals the code point.
        return B < 0xA0 ? Char(Cp1252High[B - 0x80]) : Char(B);
      case sbLatin1:
        break;
    }
    return B;
  }

  // The inverse of ToChar, except that whatever has no byte becomes '?', including the replacement
  // character ToChar gives for a non-ASCII byte under sbAscii.
  Byte ToByte(Char Ch) const {
    if (Ch < 0x80) return static_cast<Byte>(Ch);
    switch (FKind) {
      case sbAscii:
        return '?';
      case sbLatin1:
        return Ch <= 0xFF ? static_cast<Byte>(Ch) : Byte('?');
      case sbAnsi1252:
        // This range maps to itself, so the table search is left for the 32 irregular entries.
        // U+201C is found at index 19 and gives 0x93.
        if (Ch >= 0xA0 && Ch <= 0xFF) return static_cast<Byte>(Ch);
        for (int i = 0; i < 32; ++i)
          if (Cp1252High[i] == Ch) return static_cast<Byte>(0x80 + i);
        break;
    }
    return '?';
  }

  TSingleByteKind FKind;
};

class TUTF8Encoding : public TEncoding {
  VX_CLASS(TUTF8Encoding, TEncoding)
  friend class TEncoding;

 public:
  TBytes GetPreamble() const override { return {0xEF, 0xBB, 0xBF}; }

 protected:
  // The inherited EncodeString calls this for each code point, so a string is re-encoded through
  // Utf8NextCodePoint and not copied as it is.
  void EncodeChar(Char Ch, TBytes& Dest) const override {
    String s = CharToStr(Ch);
    Dest.insert(Dest.end(), s.begin(), s.end());
  }
  String Decode(const Byte* P, std::size_t Count) const override {
    return Utf8Sanitize(String(reinterpret_cast<const char*>(P), Count));
  }
  // Holds back a sequence whose lead byte promises more bytes than are there.
  std::size_t CompletePrefix(const Byte* P, std::size_t Count) const override {
    // Walks back over continuation bytes to the last lead byte, at most four bytes, the longest
    // sequence. For a buffer ending in E2 82 the lead is found at Back 2 but needs 3, so the
    // result is Count - 2; with AC added, Need equals Back and everything is complete.
    for (std::size_t Back = 1; Back <= 4 && Back <= Count; ++Back) {
      const Byte B = P[Count - Back];
      if ((B & 0xC0) == 0x80) continue;  // a continuation byte
      const std::size_t Need = B >= 0xF0 && B <= 0xF7 ? 4 : B >= 0xE0 ? 3 : B >= 0xC0 ? 2 : 1;
      // Bytes from 0xF8 up start no valid sequence, so they are passed on at once; holding them
      // back would wait for bytes that cannot complete them.
      return Need > Back && B < 0xF8 ? Count - Back : Count;
    }
    // Reached for an empty buffer or one that has nothing but continuation bytes within reach.
    // More input cannot repair those, so nothing is held back.
    return Count;
  }

 private:
  TUTF8Encoding() : TEncoding(65001, "65001 (UTF-8)", 4) {}
};

// UTF-16 in either byte order.
class TUnicodeEncoding : public TEncoding {
  VX_CLASS(TUnicodeEncoding, TEncoding)
  friend class TEncoding;

 public:
  TBytes GetPreamble() const override {
    return FBigEndian ? TBytes{0xFE, 0xFF} : TBytes{0xFF, 0xFE};
  }

 protected:
  // Four bytes is the worst case, a surrogate pair. This constructor is protected so that the
  // big-endian class can pass its own number and byte order.
  TUnicodeEncoding(Cardinal ACodePage, const String& AName, bool ABigEndian)
      : TEncoding(ACodePage, AName, 4), FBigEndian(ABigEndian) {}

  void EncodeChar(Char Ch, TBytes& Dest) const override {
    if (Ch < 0x10000) {
      Put(static_cast<char16_t>(Ch), Dest);
    } else {
      // Splits the 20 bits left after the subtraction into two halves of ten. U+1F600 leaves
      // 0xF600, giving D83D and DE00.
      Ch -= 0x10000;
      Put(static_cast<char16_t>(0xD800 + (Ch >> 10)), Dest);
      Put(static_cast<char16_t>(0xDC00 + (Ch & 0x3FF)), Dest);
    }
  }
  String Decode(const Byte* P, std::size_t Count) const override {
    // The division drops an odd last byte, which is accounted for after the conversion.
    std::u16string units(Count / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
      units[i] = FBigEndian ? char16_t((P[2 * i] << 8) | P[2 * i + 1])
                            : char16_t(P[2 * i] | (P[2 * i + 1] << 8));
    String r = Utf16ToUtf8(units);
    if (Count % 2) AppendUtf8(r, ReplacementChar);  // half a code unit
    return r;
  }
  // Whole code units, and a high surrogate only with the unit after it.
  std::size_t CompletePrefix(const Byte* P, std::size_t Count) const override {
    // Clears the lowest bit, so 5 bytes count as 4. If the last whole unit is then a high
    // surrogate, as in 41 00 3D D8 in little-endian order, the result falls to 2 and the pair can
    // be decoded together later.
    std::size_t n = Count & ~std::size_t(1);
    if (n >= 2) {
      const char16_t Last = FBigEndian ? char16_t((P[n - 2] << 8) | P[n - 1]) : char16_t(P[n - 2] | (P[n - 1] << 8));
      if (Last >= 0xD800 && Last <= 0xDBFF) n -= 2;
    }
    return n;
  }

 private:
  TUnicodeEncoding() : TUnicodeEncoding(1200, "1200  (Unicode)", false) {}

  // Writes U+20AC as AC 20 in little-endian order and as 20 AC in big-endian order.
  void Put(char16_t U, TBytes& Dest) const {
    const Byte lo = static_cast<Byte>(U & 0xFF), hi = static_cast<Byte>(U >> 8);
    Dest.push_back(FBigEndian ? hi : lo);
    Dest.push_back(FBigEndian ? lo : hi);
  }

  bool FBigEndian;
};

// Differs from its base in the constructor arguments alone; the byte order flag drives the
// inherited preamble, encoding and decoding.
class TBigEndianUnicodeEncoding : public TUnicodeEncoding {
  VX_CLASS(TBigEndianUnicodeEncoding, TUnicodeEncoding)
  friend class TEncoding;

 private:
  TBigEndianUnicodeEncoding() : TUnicodeEncoding(1201, "1201  (Unicode - Big-Endian)", true) {}
};

namespace {

// The index of a character is its 6-bit value, so the order must stay in step with Base64Value.
constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for anything outside the alphabet, including '-'. Decode and CompletePrefix take that
// as the end of a run.
int Base64Value(Byte B) {
  if (B >= 'A' && B <= 'Z') return B - 'A';
  if (B >= 'a' && B <= 'z') return B - 'a' + 26;
  if (B >= '0' && B <= '9') return B - '0' + 52;
  if (B == '+') return 62;
  if (B == '/') return 63;
  return -1;
}

// The characters written as themselves: the directly encoded set and the
// four white-space characters.
bool IsUtf7Direct(Char Ch) {
  // '+' is left out because it opens a run; EncodeString treats it separately. ASCII characters
  // not listed here, such as '!' or '=', travel in base-64.
  if ((Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') || (Ch >= '0' && Ch <= '9')) return true;
  switch (Ch) {
    case '\'':
    case '(':
    case ')':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case '?':
    case ' ':
    case '\t':
    case '\r':
    case '\n':
      return true;
    default:
      return false;
  }
}

}  // namespace

// UTF-7: the UTF-16 code units of other characters travel as base-64 runs
// that start with '+'. A run is always closed with '-', so that a following
// character can never be taken for part of it.
class TUTF7Encoding : public TEncoding {
  VX_CLASS(TUTF7Encoding, TEncoding)
  friend class TEncoding;

 public:
  TBytes GetPreamble() const override { return {}; }

 protected:
  // Goes through EncodeString because even one character needs its run opened and closed. The
  // inherited EncodeString calls EncodeChar, so without the override below the two would call each
  // other endlessly.
  void EncodeChar(Char Ch, TBytes& Dest) const override {
    String S;
    AppendUtf8(S, Ch);
    EncodeString(S, Dest);
  }

  void EncodeString(const String& S, TBytes& Dest) const override {
    bool InRun = false;
    UInt32 Bits = 0;
    int BitCount = 0;
    auto CloseRun = [&] {
      // Pads the leftover bits with zeros on the right to fill a last digit. U+00E9 yields A and O
      // with the bits 1001 left over; these become 100100, or k, so the run reads +AOk-.
      if (BitCount > 0) Dest.push_back(Byte(Base64Digits[(Bits << (6 - BitCount)) & 0x3F]));
      Dest.push_back('-');
      InRun = false;
      Bits = 0;
      BitCount = 0;
    };
    auto PutUnit = [&](char16_t U) {
      Bits = (Bits << 16) | U;
      BitCount += 16;
      while (BitCount >= 6) {
        BitCount -= 6;
        Dest.push_back(Byte(Base64Digits[(Bits >> BitCount) & 0x3F]));
      }
      // Drops the bits already written. At most 4 remain between units, so the next shift by 16
      // fits easily in 32 bits.
      Bits &= (1u << BitCount) - 1;
    };
    std::size_t Off = 0;
    while (Off < S.size()) {
      const Char Ch = Utf8NextCodePoint(S, Off);
      if (IsUtf7Direct(Ch) || Ch == '+') {
        // An open run must be closed before a direct character, or a letter or digit would be read
        // as more base-64.
        if (InRun) CloseRun();
        Dest.push_back(Byte(Ch));
        // A literal '+' is written as "+-", which Decode turns back into '+'.
        if (Ch == '+') Dest.push_back('-');
        continue;
      }
      if (!InRun) {
        Dest.push_back('+');
        InRun = true;
      }
      if (Ch < 0x10000) {
        PutUnit(char16_t(Ch));
      } else {
        PutUnit(char16_t(0xD800 + ((Ch - 0x10000) >> 10)));
        PutUnit(char16_t(0xDC00 + ((Ch - 0x10000) & 0x3FF)));
      }
    }
    if (InRun) CloseRun();
  }

  String Decode(const Byte* P, std::size_t Count) const override {
    String R;
    std::size_t I = 0;
    while (I < Count) {
      const Byte B = P[I];
      if (B != '+') {
        // Bytes from 0x80 up do not occur in UTF-7, so each becomes one replacement character.
        AppendUtf8(R, B < 0x80 ? Char(B) : ReplacementChar);
        ++I;
        continue;
      }
      ++I;
      if (I < Count && P[I] == '-') {
        R += '+';
        ++I;
        continue;
      }
      std::u16string Units;
      UInt32 Bits = 0;
      int BitCount = 0;
      while (I < Count) {
        const int V = Base64Value(P[I]);
        if (V < 0) break;
        Bits = (Bits << 6) | UInt32(V);
        BitCount += 6;
        // A unit is complete once 16 bits are gathered. The digits A, O and k hold 18 bits: one
        // unit, U+00E9, and two padding bits that are dropped when the run ends.
        if (BitCount >= 16) {
          BitCount -= 16;
          Units.push_back(char16_t((Bits >> BitCount) & 0xFFFF));
          Bits &= (1u << BitCount) - 1;
        }
        ++I;
      }
      // The units of a run are converted together so that both halves of a surrogate pair are seen
      // at once.
      R += Utf16ToUtf8(Units);
      // Any other character that ends the run is left for the outer loop, since it is text in its
      // own right.
      if (I < Count && P[I] == '-') ++I;  // the run's closing mark
    }
    return R;
  }

  // Holds back a base-64 run that the bytes do not close.
  std::size_t CompletePrefix(const Byte* P, std::size_t Count) const override {
    // Scans from the front, because the tail alone does not show whether its letters belong to a
    // run. "ab+AO" gives 2, while "ab+AOk-" gives all 7.
    std::size_t I = 0;
    while (I < Count) {
      if (P[I] != '+') {
        ++I;
        continue;
      }
      const std::size_t Start = I++;
      if (I == Count) return Start;
      if (P[I] == '-') {
        ++I;
        continue;
      }
      while (I < Count && Base64Value(P[I]) >= 0) ++I;
      // A run that reaches the end may continue in later bytes, so it is held back from its '+'.
      // If another character stopped it, the run is complete and scanning goes on there.
      if (I == Count) return Start;
    }
    return Count;
  }

 private:
  // Eight bytes is the worst case: a surrogate pair has 32 bits, which take six digits, plus '+'
  // and '-'.
  TUTF7Encoding() : TEncoding(65000, "65000 (UTF-7)", 8) {}
};

VX_IMPLEMENT_CLASS(TEncoding)
VX_IMPLEMENT_CLASS(TUTF7Encoding)
VX_IMPLEMENT_CLASS(TMBCSEncoding)
VX_IMPLEMENT_CLASS(TUTF8Encoding)
VX_IMPLEMENT_CLASS(TUnicodeEncoding)
VX_IMPLEMENT_CLASS(TBigEndianUnicodeEncoding)

// The encodings live as long as the process; they are never freed, so code
// that runs at exit may still use them.
TEncoding* TEncoding::ANSI() {
  // A function-local static is initialised once, on the first call, even if several threads arrive
  // together. Later calls return the same pointer; the other accessors work the same way.
  static TEncoding* const E = new TMBCSEncoding(1252, "1252  (ANSI - Latin I)", sbAnsi1252);
  return E;
}

TEncoding* TEncoding::ASCII() {
  static TEncoding* const E = new TMBCSEncoding(20127, "20127 (US-ASCII)", sbAscii);
  return E;
}

TEncoding* TEncoding::UTF8() {
  static TEncoding* const E = new TUTF8Encoding();
  return E;
}

TEncoding* TEncoding::UTF7() {
  static TEncoding* const E = new TUTF7Encoding();
  return E;
}

TEncoding* TEncoding::Unicode() {
  static TEncoding* const E = new TUnicodeEncoding();
  return E;
}

TEncoding* TEncoding::BigEndianUnicode() {
  static TEncoding* const E = new TBigEndianUnicodeEncoding();
  return E;
}

TEncoding* TEncoding::Default() { return UTF8(); }

TEncoding* TEncoding::GetEncoding(Integer CodePage) {
  switch (CodePage) {
    case 1252:
      return ANSI();
    case 20127:
      return ASCII();
    case 28591: {
      // This encoding has its object here; the names "iso-8859-1" and "latin1" reach the same one
      // because the overload by name looks up a number and calls this function.
      static TEncoding* const E = new TMBCSEncoding(28591, "28591 (ISO 8859-1 Latin I)", sbLatin1);
      return E;
    }
    case 65000:
      return UTF7();
    case 65001:
      return UTF8();
    case 1200:
      return Unicode();
    case 1201:
      return BigEndianUnicode();
    default:
      throw EEncodingError(SInvalidCodePage);
  }
}

TEncoding* TEncoding::GetEncoding(const String& EncodingName) {
  static const struct {
    const char* Name;
    Integer CodePage;
  } Names[] = {
      {"utf-8", 65001},        {"utf8", 65001},         {"utf-7", 65000},       {"utf7", 65000},         {"windows-1252", 1252}, {"cp1252", 1252},
      {"utf-16", 1200},        {"utf-16le", 1200},      {"unicode", 1200},      {"utf-16be", 1201},
      {"unicodefffe", 1201},   {"us-ascii", 20127},     {"ascii", 20127},       {"iso-8859-1", 28591},
      {"latin1", 28591},
  };
  for (const auto& n : Names)
    if (SameText(EncodingName, n.Name)) return GetEncoding(n.CodePage);
  throw EEncodingError(SInvalidCodePage);
}

bool TEncoding::IsStandardEncoding(const TEncoding* AEncoding) {
  // Every encoding is one of the shared objects; none is made per caller.
  return AEncoding != nullptr;
}

// Returns how many bytes of preamble to skip. If the caller passes an encoding, that one is kept
// and only its own preamble is looked for; if AEncoding is null, it is set from the preamble
// found, or else to ADefault or Default().
Integer TEncoding::GetBufferEncoding(const TBytes& Buffer, TEncoding*& AEncoding, TEncoding* ADefault) {
  auto startsWith = [&](const TBytes& Preamble) {
    // An empty preamble must not count as a match, though a match would also give length 0 for a
    // given encoding.
    return !Preamble.empty() && Buffer.size() >= Preamble.size() &&
           std::equal(Preamble.begin(), Preamble.end(), Buffer.begin());
  };
  if (AEncoding) {
    TBytes p = AEncoding->GetPreamble();
    return startsWith(p) ? static_cast<Integer>(p.size()) : 0;
  }
  for (TEncoding* e : {UTF8(), Unicode(), BigEndianUnicode()}) {
    TBytes p = e->GetPreamble();
    if (startsWith(p)) {
      AEncoding = e;
      return static_cast<Integer>(p.size());
    }
  }
  AEncoding = ADefault ? ADefault : Default();
  return 0;
}

namespace {

// Both signs are tested before the casts, as a negative value would turn into a huge size_t. For 5
// bytes, index 5 with count 0 passes as an empty slice, while index 4 with count 2 gives 6 and
// throws.
void CheckRange(const TBytes& Bytes, Integer Index, Integer Count) {
  if (Index < 0) throw EArgumentOutOfRangeException(SByteIndexOutOfBounds, {Index});
  if (Count < 0 || static_cast<std::size_t>(Index) + static_cast<std::size_t>(Count) > Bytes.size())
    throw EArgumentOutOfRangeException(SInvalidCharCount, {Count});
}

}  // namespace

TBytes TEncoding::Convert(const TEncoding* Source, const TEncoding* Destination, const TBytes& Bytes) {
  return Convert(Source, Destination, Bytes, 0, static_cast<Integer>(Bytes.size()));
}

TBytes TEncoding::Convert(const TEncoding* Source, const TEncoding* Destination, const TBytes& Bytes,
                          Integer StartIndex, Integer Count) {
  if (!Source) throw EArgumentNilException(SParamIsNil, {"Source"});
  if (!Destination) throw EArgumentNilException(SParamIsNil, {"Destination"});
  // The string in the middle is UTF-8: byte 0x80 from code page 1252 becomes U+20AC and leaves the
  // UTF-8 encoding as E2 82 AC. Characters that a single-byte destination lacks come out as '?'.
  return Destination->GetBytes(Source->GetString(Bytes, StartIndex, Count));
}

// The default for encodings whose characters are independent of each other. An encoding that
// carries state across characters, like UTF-7, has to override it.
void TEncoding::EncodeString(const String& S, TBytes& Dest) const {
  std::size_t off = 0;
  while (off < S.size()) EncodeChar(Utf8NextCodePoint(S, off), Dest);
}

TBytes TEncoding::GetBytes(const String& S) const {
  TBytes r;
  // Only a first guess at the size; the buffer grows if the encoding needs more.
  r.reserve(S.size() * (FMaxBytesPerChar == 1 ? 1 : 2));
  EncodeString(S, r);
  return r;
}

TBytes TEncoding::GetBytes(Char Ch) const {
  TBytes r;
  // Surrogates and values above 0x10FFFF are not characters. They are replaced here because
  // EncodeChar does not check: the UTF-16 version would write a lone surrogate unchanged.
  if ((Ch >= 0xD800 && Ch <= 0xDFFF) || Ch > 0x10FFFF) Ch = ReplacementChar;
  EncodeChar(Ch, r);
  return r;
}

// Encodes the whole string to count its bytes, so the result is exact but costs as much as
// GetBytes.
Integer TEncoding::GetByteCount(const String& S) const { return static_cast<Integer>(GetBytes(S).size()); }

String TEncoding::GetString(const TBytes& Bytes) const { return Decode(Bytes.data(), Bytes.size()); }

String TEncoding::GetString(const TBytes& Bytes, Integer Index, Integer Count) const {
  CheckRange(Bytes, Index, Count);
  return Decode(Bytes.data() + Index, static_cast<std::size_t>(Count));
}

// Accepts a null pointer, whatever the count, and returns an empty string for it.
String TEncoding::GetString(const Byte* Bytes, std::size_t Count) const {
  if (!Bytes || Count == 0) return String();
  return Decode(Bytes, Count);
}

Integer TEncoding::GetCharCount(const TBytes& Bytes) const { return Utf8Length(GetString(Bytes)); }

Integer TEncoding::GetCharCount(const TBytes& Bytes, Integer Index, Integer Count) const {
  return Utf8Length(GetString(Bytes, Index, Count));
}

Integer TEncoding::GetMaxByteCount(Integer CharCount) const {
  if (CharCount < 0) throw EArgumentOutOfRangeException(SParamIsNegative, {"CharCount"});
  // The product is formed in 64 bits so that the comparison with MaxInt sees the true value and
  // not an overflowed one.
  const Int64 n = Int64(CharCount) * FMaxBytesPerChar;
  if (n > MaxInt) throw EArgumentOutOfRangeException(SArgumentOutOfRange);
  return static_cast<Integer>(n);
}

// An upper bound worked out from the count alone. Five bytes of UTF-16 give 3: two code units and
// the replacement character for the odd byte.
Integer TEncoding::GetMaxCharCount(Integer ByteCount) const {
  if (ByteCount < 0) throw EArgumentOutOfRangeException(SParamIsNegative, {"ByteCount"});
  // UTF-16 takes at least two bytes per code point (an odd last byte is one
  // more); UTF-8 and UTF-7 may give one code point per byte.
  return FMaxBytesPerChar == 1 || CodePage() == 65001 || CodePage() == 65000 ? ByteCount : (ByteCount + 1) / 2;
}

}  // namespace vx
