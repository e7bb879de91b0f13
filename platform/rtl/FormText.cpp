/*
 * Converts component streams between the binary filer format and its text form, in both
 * directions, with or without a resource header. Going to text, TBinaryToText walks a TReader
 * recursively and gathers the text in a string. Going to binary, TParser loads the text and cuts
 * it into tokens, and TTextToBinary follows the grammar with one current token and drives a
 * TWriter into a memory stream. Output is written after the whole conversion has succeeded, so
 * malformed input leaves it untouched. The input stream is put back where it was when a conversion
 * fails, and after text it is left at the first token not used.
 */
#include "platform/rtl/FormText.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_IMPLEMENT_CLASS(EParserError)
VX_IMPLEMENT_CLASS(TParser)

namespace {

const char* const LineBreak = "\r\n";

bool IsIdentStart(char C) {
  // Bytes from 0x80 up count as letters, so a UTF-8 name stays one token without being decoded.
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || static_cast<unsigned char>(C) >= 0x80;
}
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigit(char C) { return HexDigitValue(C) >= 0; }

// Decimal text to a double, whatever the process locale; false unless the
// whole text is a number. Overflow gives an infinity, underflow a denormal
// or zero, as the text form uses them.
bool ParseDouble(const String& S, Double& Value) {
  static locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  // The character filter keeps out forms strtod would take, such as leading blanks, "inf", "nan"
  // and hexadecimal.
  if (S.empty() || S.find_first_not_of("0123456789.eE+-") != String::npos) return false;
  char* End = nullptr;
  errno = 0;
  Value = strtod_l(S.c_str(), &End, CLocale);
  // Text such as "1-2" or "1e" passes the filter but stops strtod early, so it is refused here.
  return End == S.c_str() + S.size();
}

// Compares bit patterns rather than values: 0.0 and -0.0 differ, and a NaN equals itself, the
// reverse of what == gives.
bool SameBits(Double A, Double B) { return std::bit_cast<UInt64>(A) == std::bit_cast<UInt64>(B); }

const TFormatSettings& Invariant() {
  static const TFormatSettings F = TFormatSettings::Invariant();
  return F;
}

// The shortest text that reads back as Value.
String ShortestText(Double Value) {
  char Buf[64];
  auto R = std::to_chars(Buf, Buf + sizeof(Buf), Value);
  // to_chars writes no terminating zero, so the string is built from the two pointers.
  String S(Buf, R.ptr);
  for (char& C : S)
    if (C == 'e') C = 'E';
  return S;
}

String SpecialText(Double Value) {
  if (std::isnan(Value)) return "NAN";
  // 1E5000 is beyond the range of a double, so ParseDouble turns it back into an infinity of the
  // same sign.
  return Value > 0 ? "1E5000" : "-1E5000";
}

// vaExtended and vaDouble as the class library writes them (ffFixed, 16
// digits, 18 decimals), when that reads back exactly.
String ExtendedText(Double Value) {
  if (!std::isfinite(Value)) return SpecialText(Value);
  String S = FloatToStrF(Value, ffFixed, 16, 18, Invariant());
  // If the formatter gave no sign for a negative value, such as -0.0, it is added here; otherwise
  // the bit comparison below would fail.
  if (std::signbit(Value) && (S.empty() || S[0] != '-')) S.insert(0, "-");
  Double Back = 0;
  if (ParseDouble(S, Back) && SameBits(Back, Value)) return S;
  // Otherwise the fewest significant digits that do.
  for (Integer Precision = 15; Precision <= 17; ++Precision) {
    // Seventeen significant digits are enough to tell any two finite doubles apart, so trying more
    // would gain nothing.
    S = FloatToStrF(Value, ffGeneral, Precision, 0, Invariant());
    if (ParseDouble(S, Back) && SameBits(Back, Value)) return S;
  }
  return ShortestText(Value);
}

// vaSingle and vaDate as FloatToStr writes them, when that reads back exactly.
String GeneralText(Double Value, bool IsSingle) {
  if (!std::isfinite(Value)) return SpecialText(Value);
  String S = FloatToStr(Value, Invariant());
  if (std::signbit(Value) && (S.empty() || S[0] != '-')) S.insert(0, "-");
  Double Back = 0;
  if (ParseDouble(S, Back)) {
    // A Single needs only enough digits to narrow back to the same Single. For 0.1f the widened
    // value is 0.10000000149..., yet the text 0.1 passes, though it would fail the comparison as a
    // double.
    if (IsSingle ? std::bit_cast<UInt32>(static_cast<Single>(Back)) ==
                       std::bit_cast<UInt32>(static_cast<Single>(Value))
                 : SameBits(Back, Value))
      return S;
  }
  if (IsSingle) {
    char Buf[64];
    // Formatting the narrowed value gives the shortest digits for a Single; formatting the Double
    // would spell out digits that narrowing throws away.
    auto R = std::to_chars(Buf, Buf + sizeof(Buf), static_cast<Single>(Value));
    S.assign(Buf, R.ptr);
    for (char& C : S)
      if (C == 'e') C = 'E';
    return S;
  }
  for (Integer Precision = 16; Precision <= 17; ++Precision) {
    S = FloatToStrF(Value, ffGeneral, Precision, 0, Invariant());
    if (ParseDouble(S, Back) && SameBits(Back, Value)) return S;
  }
  return ShortestText(Value);
}

// Reads the whole of Stream from its position.
String ReadAll(TStream* Stream) {
  String S;
  char Buf[1 << 14];
  while (true) {
    const Int64 N = Stream->Read(Buf, sizeof(Buf));
    // A short read is not taken as the end; the loop goes on until Read returns zero or less.
    if (N <= 0) break;
    S.append(Buf, static_cast<std::size_t>(N));
  }
  return S;
}

// Restores a stream's position when a conversion fails.
class TPositionGuard {
 public:
  explicit TPositionGuard(TStream* S) : FStream(S) {
    try {
      FPos = S->Position();
    } catch (const Exception&) {
      // A stream that cannot tell its position gets -1, which makes the destructor do nothing.
      FPos = -1;
    }
  }
  // Call this once the conversion has succeeded; until then, leaving the scope rewinds the stream.
  void Release() { FStream = nullptr; }
  ~TPositionGuard() {
    if (!FStream || FPos < 0) return;
    // The destructor may run while another exception unwinds, and a second one escaping would end
    // the process, so a failed seek is swallowed.
    try {
      FStream->SetPosition(FPos);
    } catch (...) {
    }
  }

 private:
  TStream* FStream;
  Int64 FPos = -1;
};

void WriteAll(TStream* Output, const void* Data, std::size_t Size) {
  Output->WriteBuffer(Data, static_cast<Int64>(Size));
}

}  // namespace

// ---------------------------------------------------------------------------
// TestStreamFormat

TStreamOriginalFormat TestStreamFormat(TStream* Stream) {
  const Int64 Pos = Stream->Position();
  // Zeroed because fewer than four bytes may be read; the missing ones then count as zero in
  // Signature.
  Byte B[4] = {};
  const Int64 N = Stream->Read(B, 4);
  Stream->SetPosition(Pos);
  if (N <= 0) return sofUnknown;
  const Cardinal Signature = B[0] | (B[1] << 8) | (B[2] << 16) | (Cardinal(B[3]) << 24);
  // A zero signature counts as binary only if four bytes were really read. A stream holding the
  // single byte 0 has the same Signature but ends up as sofUnknown.
  if (B[0] == 0xFF || Signature == FilerSignature || (N == 4 && Signature == 0)) return sofBinary;
  switch (B[0]) {
    case 'o':
    case 'O':
    case 'i':
    case 'I':
    case ' ':
    case '\r':
    case '\n':
    case '\t':
    case '\v':
      return sofText;
  }
  // Signature is assembled with the first byte lowest, so the mark EF BB BF appears as BFBBEF; the
  // mask drops the fourth byte, which is already text.
  if ((Signature & 0x00FFFFFF) == 0x00BFBBEF) return sofUTF8Text;
  return sofUnknown;
}

// ---------------------------------------------------------------------------
// Binary to text

namespace {

// Each Convert method takes one whole construct from Reader and appends its text to Out, so the
// calls nest just as the stream does. Level has to be back at its old value when a method returns.
class TBinaryToText {
 public:
  explicit TBinaryToText(TReader& AReader) : Reader(AReader) {}

  void Run() {
    Reader.ReadSignature();
    ConvertObject();
  }

  // May hold a byte order mark before Run; the conversion only appends.
  String Out;

 private:
  TReader& Reader;
  Integer Level = 0;
  // Offset in Out where the current line begins, which ConvertSet uses to measure how full the
  // line is.
  std::size_t LineStart = 0;
  // Used in error texts. Child headers overwrite it, which does no harm because an object's
  // properties are converted before its children.
  String ObjectName;
  String PropName;

  void Indent() { Out.append(static_cast<std::size_t>(Level) * 2, ' '); }
  void EndLine() {
    Out += LineBreak;
    LineStart = Out.size();
  }
  void NewLine() {
    EndLine();
    Indent();
  }

  void ConvertHeader() {
    TFilerFlags Flags;
    Integer Position = 0;
    Reader.ReadPrefix(Flags, Position);
    const String ClassName = Reader.ReadStr();
    // The stream has the class name before the object name, while the text puts the object name
    // first.
    ObjectName = Reader.ReadStr();
    Indent();
    if (Flags.Contains(ffInherited))
      Out += "inherited ";
    else if (Flags.Contains(ffInline))
      Out += "inline ";
    else
      Out += "object ";
    if (!ObjectName.empty()) {
      Out += ObjectName;
      Out += ": ";
    }
    Out += ClassName;
    if (Flags.Contains(ffChildPos)) {
      Out += " [";
      Out += IntToStr(Position);
      Out += "]";
    }
    if (ObjectName.empty()) ObjectName = ClassName;  // for error texts
    EndLine();
  }

  void ConvertBinary() {
    Reader.ReadValue();
    Integer Count = Reader.ReadLength(1);
    static const char Hex[] = "0123456789ABCDEF";
    Out += '{';
    ++Level;
    // Up to 31 bytes stay on the line of the brace. From 32 on, the digits start on a new line
    // with 32 bytes to a line: 40 bytes give one line of 64 digits and one of 16.
    const bool MultiLine = Count >= 32;
    Byte Buf[32];
    while (Count > 0) {
      if (MultiLine) NewLine();
      const Integer N = std::min(Count, 32);
      Reader.Read(Buf, N);
      for (Integer I = 0; I < N; ++I) {
        Out += Hex[Buf[I] >> 4];
        Out += Hex[Buf[I] & 15];
      }
      Count -= N;
    }
    --Level;
    Out += '}';
  }

  // Writes runs of printable ASCII in quotes and other units as decimal codes, so the result is
  // pure ASCII. A quote is coded as well: it's becomes 'it'#39's'. A character beyond U+FFFF comes
  // out as two codes, one for each surrogate.
  void ConvertString(const String& Value) {
    constexpr std::size_t LineLength = 64;
    const std::u16string W = Utf8ToUtf16(Value);
    const std::size_t L = W.size();
    if (L == 0) {
      Out += "''";
      return;
    }
    std::size_t I = 0;
    ++Level;
    if (L > LineLength) NewLine();
    // K is the unit at which the current output line begins, so I - K counts string units, not the
    // characters written for them.
    std::size_t K = I;
    auto Plain = [](char16_t C) { return C >= u' ' && C != u'\'' && C <= 127; };
    do {
      bool Break = false;
      if (Plain(W[I])) {
        const std::size_t J = I;
        do
          ++I;
        while (I < L && Plain(W[I]) && (I - K) < LineLength);
        if ((I - K) >= LineLength) Break = true;
        Out += '\'';
        for (std::size_t P = J; P < I; ++P) Out += static_cast<char>(W[P]);
        Out += '\'';
      } else {
        Out += '#';
        Out += IntToStr(static_cast<Integer>(W[I]));
        ++I;
        if ((I - K) >= LineLength) Break = true;
      }
      // Pieces on one line touch and form a single token, but a line break ends the token, so a
      // plus sign must link the lines. A string of 100 plain characters becomes 64, a plus sign,
      // then 36. Nothing is added after the last piece.
      if (Break && I < L) {
        Out += " +";
        NewLine();
        K = I;
      }
    } while (I < L);
    --Level;
  }

  void ConvertSet() {
    Reader.ReadValue();
    Out += '[';
    for (Integer I = 0;; ++I) {
      const String S = Reader.ReadStr();
      // An empty name ends the set in the stream.
      if (S.empty()) break;
      if (I > 0) {
        // A set that would not fit a line the parser takes goes on the next.
        if (Out.size() - LineStart + S.size() > 1024) {
          Out += ',';
          NewLine();
        } else {
          Out += ", ";
        }
      }
      Out += S;
    }
    Out += ']';
  }

  void ConvertCollection() {
    Reader.ReadValue();
    Out += '<';
    ++Level;
    {
      TReader::TNestingScope Scope(&Reader);
      while (!Reader.EndOfList()) {
        NewLine();
        Out += "item";
        const TValueType V = Reader.NextValue();
        // NextValue only peeks, so ConvertValue still finds the order number. An item without one
        // begins directly with vaList.
        if (V == vaInt8 || V == vaInt16 || V == vaInt32) {
          Out += " [";
          ConvertValue();
          Out += ']';
        }
        EndLine();
        Reader.CheckValue(vaList);
        ++Level;
        while (!Reader.EndOfList()) ConvertProperty();
        Reader.ReadListEnd();
        --Level;
        Indent();
        Out += "end";
      }
    }
    Reader.ReadListEnd();
    --Level;
    Out += '>';
  }

  // Chooses by the peeked type; each branch must then consume the type byte and the value, or the
  // next peek would see the same value again.
  void ConvertValue() {
    switch (Reader.NextValue()) {
      case vaList: {
        Reader.ReadValue();
        Out += '(';
        ++Level;
        {
          TReader::TNestingScope Scope(&Reader);
          while (!Reader.EndOfList()) {
            NewLine();
            ConvertValue();
          }
        }
        Reader.ReadListEnd();
        --Level;
        Out += ')';
        break;
      }
      case vaInt8:
      case vaInt16:
      case vaInt32:
        // The three widths give the same text, so the stored width is not kept; the writer gets
        // just the number on the way back.
        Out += IntToStr(Reader.ReadInteger());
        break;
      case vaInt64:
        Out += IntToStr(Reader.ReadInt64());
        break;
      case vaExtended:
      case vaDouble:
        Out += ExtendedText(static_cast<Double>(Reader.ReadFloat()));
        break;
      case vaSingle: {
        const Single S = Reader.ReadSingle();
        Out += GeneralText(S, true);
        // The suffix makes the parser read the number back as a Single. NAN gets none, since NANs
        // would scan as one longer identifier.
        if (!std::isnan(S)) Out += 's';
        break;
      }
      case vaCurrency:
        // The scaled integer, exactly.
        Out += IntToStr(Reader.ReadCurrency().Raw());
        Out += 'c';
        break;
      case vaDate: {
        const TDateTime D = Reader.ReadDate();
        Out += GeneralText(D, false);
        if (!std::isnan(D)) Out += 'd';
        break;
      }
      case vaString:
      case vaLString:
      case vaWString:
      case vaUTF8String:
        ConvertString(Reader.ReadString());
        break;
      case vaIdent:
      case vaFalse:
      case vaTrue:
      case vaNil:
      case vaNull:
        Out += Reader.ReadIdent();
        break;
      case vaBinary:
        ConvertBinary();
        break;
      case vaSet:
        ConvertSet();
        break;
      case vaCollection:
        ConvertCollection();
        break;
      default:
        // The message names the object and the innermost property being converted, which inside a
        // collection is the item's property.
        throw EReadError(SPropertyException, {ObjectName, ".", PropName, String(SInvalidImage)});
    }
  }

  void ConvertProperty() {
    Indent();
    PropName = Reader.ReadStr();
    Out += PropName;
    Out += " = ";
    ConvertValue();
    EndLine();
  }

  // An object is a header, a list of properties and a list of children. Both lists have their own
  // end marker, even when empty, which explains the two ReadListEnd calls.
  void ConvertObject() {
    ConvertHeader();
    ++Level;
    while (!Reader.EndOfList()) ConvertProperty();
    Reader.ReadListEnd();
    {
      TReader::TNestingScope Scope(&Reader);
      while (!Reader.EndOfList()) ConvertObject();
    }
    Reader.ReadListEnd();
    --Level;
    Indent();
    Out += "end";
    EndLine();
  }
};

}  // namespace

void ObjectBinaryToText(TStream* Input, TStream* Output) { ObjectBinaryToText(Input, Output, sofUnknown); }

void ObjectBinaryToText(TStream* Input, TStream* Output, TStreamOriginalFormat OriginalFormat) {
  // Declared before Reader and so destroyed after it, which gives the guard the last word on the
  // position of Input.
  TPositionGuard Guard(Input);
  String Text;
  {
    TReader Reader(Input, 4096);
    TBinaryToText Converter(Reader);
    if (OriginalFormat == sofUTF8Text) Converter.Out = "\xEF\xBB\xBF";
    Converter.Run();
    Text = std::move(Converter.Out);
  }
  WriteAll(Output, Text.data(), Text.size());
  // Released after the write, so that a failure to write Output rewinds Input too.
  Guard.Release();
}

// ---------------------------------------------------------------------------
// TParser

TParser::TParser(TStream* Stream) : FStream(Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  try {
    // FOrigin is the stream position of the first byte of FText; -1 tells the destructor not to
    // move the stream.
    FOrigin = Stream->Position();
  } catch (const Exception&) {
    FOrigin = -1;
  }
  FText = ReadAll(Stream);
  if (FText.size() >= 3 && FText.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    FHasBOM = true;
    // The mark is skipped but stays in FText, so token offsets still include its three bytes when
    // the destructor works out the stream position.
    FPos = 3;
    // Text marked as UTF-8 that is not: the bad bytes become U+FFFD, so
    // that names and strings taken from it are UTF-8 too.
    if (!IsValidUtf8(FText)) FText = Utf8Sanitize(FText);
  } else if (!IsValidUtf8(FText)) {
    // Text without a mark that is not valid UTF-8 is taken as ANSI and recoded. FConverted records
    // that offsets in FText no longer match those in the stream.
    FText = TEncoding::ANSI()->GetString(reinterpret_cast<const Byte*>(FText.data()), FText.size());
    FConverted = true;
  }
  // Lines longer than the parser takes are refused before anything is read.
  std::size_t Start = FPos;
  Integer Line = 1;
  // Runs one step past the last byte so that a final line without a line feed is checked as well.
  for (std::size_t I = FPos; I <= FText.size(); ++I) {
    if (I == FText.size() || FText[I] == '\n') {
      std::size_t Len = I - Start;
      if (Len > 0 && FText[I - 1] == '\r') --Len;
      if (Len > static_cast<std::size_t>(MaxLineLength)) {
        FSourceLine = Line;
        Error(SLineTooLong);
      }
      Start = I + 1;
      ++Line;
    }
  }
  // Makes the first token current, so callers can test Token() at once. If this or the length
  // check throws, the destructor does not run and the stream stays at its end, which is why
  // ObjectTextToBinary holds a TPositionGuard.
  NextToken();
}

TParser::~TParser() {
  if (FOrigin < 0) return;
  try {
    // Leave the stream at the current token.
    Int64 Offset = static_cast<Int64>(FTokenStart);
    // The offset must count characters here: an accented letter takes two bytes in the recoded
    // text but came from one byte in a single-byte ANSI page.
    if (FConverted) Offset = Utf8Length(FText.substr(0, FTokenStart));
    FStream->SetPosition(FOrigin + Offset);
  } catch (...) {
  }
}

void TParser::Error(const String& Message) { throw EParserError(SParseError, {Message, FSourceLine}); }

void TParser::ErrorFmt(const char* Message, TVarRecs Args) { Error(Format(Message, Args)); }

void TParser::CheckToken(char T) {
  if (FToken == T) return;
  // The cases need no break because Error and ErrorFmt throw.
  switch (T) {
    case toSymbol:
      Error(SIdentifierExpected);
    case toString:
    case toWString:
      Error(SStringExpected);
    case toInteger:
    case toFloat:
      Error(SNumberExpected);
    default:
      ErrorFmt(SCharExpected, {String(1, T)});
  }
}

void TParser::CheckTokenSymbol(const String& S) {
  if (!TokenSymbolIs(S)) ErrorFmt(SSymbolExpected, {S});
}

// The token type is tested too, so a quoted 'end' is not taken for the keyword. Case does not
// matter.
bool TParser::TokenSymbolIs(const String& S) const { return FToken == toSymbol && SameText(S, TokenString()); }

void TParser::SkipBlanks() {
  while (FPos < FText.size()) {
    const char C = FText[FPos];
    // Tested first because zero would otherwise pass as a blank, being below the space character.
    if (C == '\0') return;  // the end of the text, as in the class library
    if (C == '\n') ++FSourceLine;
    if (static_cast<unsigned char>(C) > ' ') return;
    ++FPos;
  }
}

// Scans one token from FPos and leaves FPos just behind it. Names, strings and numbers get a token
// code; any other character is its own token.
char TParser::NextToken() {
  SkipBlanks();
  FTokenStart = FPos;
  // Without this reset, 2.5 following 1.5s would still count as having a suffix, and TokenString
  // would cut off its last digit.
  FFloatType = 0;
  const char C = Peek();
  char Result;
  if (IsIdentStart(C)) {
    while (IsIdentChar(Peek())) ++FPos;
    Result = toSymbol;
  } else if (C == '#' || C == '\'') {
    // Quoted parts and # codes that touch are gathered into one token: 'a'#13'b' is a string of
    // three units.
    std::u16string W;
    bool Wide = false;
    while (true) {
      if (Peek() == '#') {
        ++FPos;
        if (!IsDigit(Peek())) Error(SInvalidString);
        UInt32 Code = 0;
        while (IsDigit(Peek())) {
          Code = Code * 10 + static_cast<UInt32>(Peek() - '0');
          // Checked after each digit, so Code is refused long before it could overflow 32 bits.
          if (Code > 0x10FFFF) Error(SInvalidString);
          ++FPos;
        }
        if (Code > 0xFF) Wide = true;
        // Splits a code beyond 16 bits into a surrogate pair: #128512 is 0x1F600, less 0x10000 is
        // 0xF600, giving D83D and DE00. The pair written as #55357#56832 yields the same units.
        if (Code > 0xFFFF) {
          Code -= 0x10000;
          W.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
          W.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FF)));
        } else {
          W.push_back(static_cast<char16_t>(Code));
        }
      } else if (Peek() == '\'') {
        ++FPos;
        std::size_t Start = FPos;
        while (true) {
          const char Q = Peek();
          if (Q == '\0' || Q == '\n' || Q == '\r') Error(SInvalidString);
          if (Q == '\'') {
            // For 'it''s' the first part copied is it' with one quote; both quotes are then
            // skipped and the next part starts at s.
            if (Peek(1) != '\'') break;
            // A doubled quote is one quote.
            const std::u16string Part = Utf8ToUtf16(FText.substr(Start, FPos + 1 - Start));
            W += Part;
            FPos += 2;
            Start = FPos;
            continue;
          }
          ++FPos;
        }
        const std::u16string Part = Utf8ToUtf16(FText.substr(Start, FPos - Start));
        for (char16_t U : Part)
          if (U > 0xFF) Wide = true;
        W += Part;
        ++FPos;  // the closing quote
      } else {
        break;
      }
    }
    // The UTF-8 form must be made before W is moved away. Both are kept: TokenString returns this
    // one, while CombineString joins the units.
    FTokenValue = Utf16ToUtf8(W);
    FTokenUnits = std::move(W);
    Result = Wide ? toWString : toString;
  } else if (C == '$') {
    ++FPos;
    while (IsHexDigit(Peek())) ++FPos;
    Result = toInteger;
  } else if (C == '-' || IsDigit(C)) {
    ++FPos;
    while (IsDigit(Peek())) ++FPos;
    Result = toInteger;
    // Scans greedily without checking the form: 1.2.3 or 1-2 becomes one toFloat token, which
    // TokenFloat refuses when its value is asked for.
    while (IsDigit(Peek()) || Peek() == '.' || Peek() == 'e' || Peek() == 'E' || Peek() == '+' || Peek() == '-') {
      ++FPos;
      Result = toFloat;
    }
    const char S = Peek();
    // A suffix makes even a whole number a float, so 15000c is not an integer. ConvertFloat picks
    // the stored type by it; f has no case there and gives a plain float.
    if (S == 'c' || S == 'C' || S == 'd' || S == 'D' || S == 's' || S == 'S' || S == 'f' || S == 'F') {
      Result = toFloat;
      FFloatType = S;
      ++FPos;
    }
  } else {
    Result = C;
    // FPos stays put at a zero or the end of the text, so further calls return the same end token
    // instead of running past it.
    if (FPos < FText.size() && C != '\0') ++FPos;
  }
  FToken = Result;
  return Result;
}

String TParser::TokenString() const {
  if (FToken == toString || FToken == toWString) return FTokenValue;
  std::size_t L = FPos - FTokenStart;
  if (FToken == toFloat && FFloatType != 0) --L;
  return FText.substr(FTokenStart, L);
}

// Extends the current token over dotted parts such as Form1.Edit1. It relies on FPos still being
// right behind the token, so it has to be called before NextToken.
String TParser::TokenComponentIdent() {
  CheckToken(toSymbol);
  while (Peek() == '.' && IsIdentStart(Peek(1))) {
    ++FPos;
    while (IsIdentChar(Peek())) ++FPos;
  }
  return TokenString();
}

Int64 TParser::TokenInt() const {
  const String S = TokenString();
  UInt64 V = 0;
  bool Ok = !S.empty();
  if (Ok && S[0] == '$') {
    // Seventeen characters are the $ and sixteen digits, all that 64 bits hold. $FFFFFFFFFFFFFFFF
    // is accepted and gives -1.
    Ok = S.size() > 1 && S.size() <= 17;
    for (std::size_t I = 1; Ok && I < S.size(); ++I) {
      if (!IsHexDigit(S[I])) Ok = false;
      V = (V << 4) | static_cast<UInt64>(HexDigitValue(S[I]));
    }
    if (Ok) return static_cast<Int64>(V);
  } else if (Ok) {
    const bool Negative = S[0] == '-';
    const char* First = S.data() + (Negative ? 1 : 0);
    const char* Last = S.data() + S.size();
    auto R = std::from_chars(First, Last, V);
    // The negative range is one larger, so -9223372036854775808 is accepted while the same digits
    // without the sign are refused. A lone minus leaves nothing to convert and fails too.
    Ok = First != Last && R.ec == std::errc() && R.ptr == Last &&
         V <= (Negative ? UInt64(1) << 63 : static_cast<UInt64>(INT64_MAX));
    // Negated while unsigned, because the lowest Int64 has no positive counterpart and negating it
    // as signed would overflow.
    if (Ok) return Negative ? static_cast<Int64>(0 - V) : static_cast<Int64>(V);
  }
  const_cast<TParser*>(this)->ErrorFmt(SInvalidInteger, {S});
}

Extended TParser::TokenFloat() const {
  const String S = TokenString();
  Double V = 0;
  if (!ParseDouble(S, V)) const_cast<TParser*>(this)->ErrorFmt(SInvalidFloat, {S});
  return V;
}

// Expects the opening brace as the current token and reads on from FPos directly. Blanks and line
// breaks may stand between pairs of digits but not inside one.
void TParser::HexToBinary(TStream* Stream) {
  SkipBlanks();
  Byte Buf[256];
  while (Peek() != '}') {
    Integer N = 0;
    while (N < static_cast<Integer>(sizeof(Buf)) && IsHexDigit(Peek()) && IsHexDigit(Peek(1))) {
      Buf[N++] = static_cast<Byte>(HexDigitValue(Peek()) * 16 + HexDigitValue(Peek(1)));
      FPos += 2;
    }
    // No complete pair before the closing brace is an error. ABC} yields the byte AB, then fails
    // on the single C; text that ends without a brace fails here as well.
    if (N == 0) Error(SInvalidBinary);
    Stream->WriteBuffer(Buf, N);
    SkipBlanks();
  }
  NextToken();
}

// ---------------------------------------------------------------------------
// Text to binary

namespace {

// ConvertObject, ConvertProperty and ConvertValue start on the first token of their construct and
// finish on the token after it. ConvertFloat and ConvertSet stop on their last token, which
// ConvertValue then steps over. New branches must keep to this.
class TTextToBinary {
 public:
  TTextToBinary(TParser& AParser, TWriter& AWriter) : Parser(AParser), Writer(AWriter) {}

  void Run() {
    Writer.WriteSignature();
    ConvertObject();
  }

 private:
  TParser& Parser;
  TWriter& Writer;
  Integer Nesting = 0;

  // Nesting counted as the reader counts it, so that whatever is written
  // here can be read back.
  class TNested {
   public:
    explicit TNested(TTextToBinary* C) : FC(C) {
      // Tested before counting: a constructor that throws gets no destructor call, so an increment
      // made first would not be undone.
      if (FC->Nesting >= MaxStreamNesting) FC->Parser.ErrorFmt(SStreamNestingTooDeep, {MaxStreamNesting});
      ++FC->Nesting;
    }
    ~TNested() { --FC->Nesting; }

   private:
    TTextToBinary* FC;
  };

  Integer ToInteger(Int64 V) {
    if (V < INT32_MIN || V > INT32_MAX) Parser.ErrorFmt(SInvalidInteger, {Parser.TokenString()});
    return static_cast<Integer>(V);
  }

  Integer ConvertOrderModifier() {
    // -1 stands for no modifier, so an explicit [-1] has the same effect as leaving it out.
    Integer Result = -1;
    if (Parser.Token() == '[') {
      Parser.NextToken();
      Parser.CheckToken(toInteger);
      Result = ToInteger(Parser.TokenInt());
      Parser.NextToken();
      Parser.CheckToken(']');
      Parser.NextToken();
    }
    return Result;
  }

  void ConvertHeader(bool IsInherited, bool IsInline) {
    Parser.CheckToken(toSymbol);
    String ClassName = Parser.TokenString();
    String ObjectName;
    // Whether the first name was the object or the class shows only at the next token. With a
    // colon, as in Panel1: TPanel, it was the object; alone, it is the class and the object has no
    // name.
    if (Parser.NextToken() == ':') {
      Parser.NextToken();
      Parser.CheckToken(toSymbol);
      ObjectName = ClassName;
      ClassName = Parser.TokenString();
      Parser.NextToken();
    }
    TFilerFlags Flags;
    const Integer Position = ConvertOrderModifier();
    if (IsInherited) Flags.Include(ffInherited);
    if (IsInline) Flags.Include(ffInline);
    if (Position >= 0) Flags.Include(ffChildPos);
    Writer.WriteHeader(Flags, Position, ClassName, ObjectName);
  }

  String CombineString() {
    // Joined as UTF-16 units and encoded once at the end, because ConvertString may break a line
    // between the two halves of a surrogate pair, and neither half is valid UTF-8 alone.
    std::u16string Result = Parser.TokenUnits();
    while (Parser.NextToken() == '+') {
      Parser.NextToken();
      if (Parser.Token() != toString && Parser.Token() != toWString) Parser.CheckToken(toString);
      Result += Parser.TokenUnits();
    }
    return Utf16ToUtf8(Result);
  }

  void ConvertFloat() {
    const Double V = static_cast<Double>(Parser.TokenFloat());
    switch (Parser.FloatType()) {
      case 's':
      case 'S':
        Writer.WriteSingle(static_cast<Single>(V));
        break;
      case 'c':
      case 'C': {
        // The scaled integer, exactly when it is written as one.
        const String S = Parser.TokenString();
        Int64 Raw = 0;
        auto R = std::from_chars(S.data(), S.data() + S.size(), Raw);
        // Plain digits that fit go through as an integer, keeping all 64 bits; a double would lose
        // digits above 2^53.
        if (R.ec == std::errc() && R.ptr == S.data() + S.size()) {
          Writer.WriteCurrency(Currency::FromRaw(Raw));
        } else {
          // The limit is 2^63, where the cast to Int64 would be undefined. Below it, text such as
          // 1.5E3c is rounded to the nearest raw integer, here 1500.
          if (!std::isfinite(V) || std::fabs(V) >= 9.2233720368547758e18)
            Parser.ErrorFmt(SInvalidCurrency, {S});
          Writer.WriteCurrency(Currency::FromRaw(static_cast<Int64>(std::nearbyint(V))));
        }
        break;
      }
      case 'd':
      case 'D':
        Writer.WriteDate(V);
        break;
      default:
        Writer.WriteFloat(V);
    }
  }

  void ConvertSet() {
    Parser.NextToken();
    Writer.WriteValue(vaSet);
    if (Parser.Token() != ']') {
      while (true) {
        String Name = Parser.TokenString();
        switch (Parser.Token()) {
          case toInteger:
            break;
          case toString:
          case toWString: {
            // A quoted element is stored as the code of its first character: 'A' becomes #65.
            const std::u32string C = Utf8Decode(Name);
            if (C.empty()) Parser.Error(SIdentifierExpected);
            Name = "#" + IntToStr(static_cast<Int64>(C[0]));
            break;
          }
          default:
            Parser.CheckToken(toSymbol);
        }
        Writer.WriteStr(Name);
        if (Parser.NextToken() == ']') break;
        Parser.CheckToken(',');
        // A comma has to be followed by another element: in [a,] the bracket reaches the default
        // case and is refused.
        Parser.NextToken();
      }
    }
    // The empty string ends the set, and for [] it is all that follows the type byte.
    Writer.WriteStr(String());
  }

  void ConvertValue() {
    if (Parser.Token() == toString || Parser.Token() == toWString) {
      Writer.WriteString(CombineString());
      // Returns here because CombineString has already moved past the last piece; the NextToken at
      // the end would skip a token.
      return;
    }
    switch (Parser.Token()) {
      case toSymbol:
        Writer.WriteIdent(Parser.TokenComponentIdent());
        break;
      case toInteger:
        Writer.WriteInteger(Parser.TokenInt());
        break;
      case toFloat:
        ConvertFloat();
        break;
      case '[':
        ConvertSet();
        break;
      case '(': {
        TNested N(this);
        Parser.NextToken();
        Writer.WriteListBegin();
        while (Parser.Token() != ')') ConvertValue();
        Writer.WriteListEnd();
        break;
      }
      case '{':
        // HexToBinary leaves the "}" as the current token.
        Writer.WriteBinary([this](TStream* S) { Parser.HexToBinary(S); });
        break;
      case '<': {
        TNested N(this);
        Parser.NextToken();
        Writer.WriteValue(vaCollection);
        while (Parser.Token() != '>') {
          // Also stops the loop when the text ends before the closing bracket, as the end token is
          // not the word item.
          Parser.CheckTokenSymbol("item");
          Parser.NextToken();
          const Integer Order = ConvertOrderModifier();
          // Written ahead of the item's list, where TBinaryToText::ConvertCollection looks for it.
          if (Order != -1) Writer.WriteInteger(Order);
          Writer.WriteListBegin();
          while (!Parser.TokenSymbolIs("end")) ConvertProperty();
          Writer.WriteListEnd();
          Parser.NextToken();
        }
        Writer.WriteListEnd();
        break;
      }
      default:
        Parser.Error(SInvalidPropertyValue);
    }
    Parser.NextToken();
  }

  void ConvertProperty() {
    Parser.CheckToken(toSymbol);
    String PropName = Parser.TokenString();
    Parser.NextToken();
    while (Parser.Token() == '.') {
      Parser.NextToken();
      Parser.CheckToken(toSymbol);
      // Dotted names are joined token by token, so blanks around the dots are accepted and
      // dropped: Font . Name is stored as Font.Name.
      PropName += "." + Parser.TokenString();
      Parser.NextToken();
    }
    Writer.WriteStr(PropName);
    Parser.CheckToken('=');
    Parser.NextToken();
    ConvertValue();
  }

  void ConvertObject() {
    bool IsInherited = false, IsInline = false;
    if (Parser.TokenSymbolIs("INHERITED"))
      IsInherited = true;
    else if (Parser.TokenSymbolIs("INLINE"))
      IsInline = true;
    else
      Parser.CheckTokenSymbol("OBJECT");
    Parser.NextToken();
    ConvertHeader(IsInherited, IsInline);
    // Properties run up to the first keyword. Once a child has begun, only further objects or END
    // may follow, since ConvertObject refuses anything else.
    while (!Parser.TokenSymbolIs("END") && !Parser.TokenSymbolIs("OBJECT") && !Parser.TokenSymbolIs("INHERITED") &&
           !Parser.TokenSymbolIs("INLINE"))
      ConvertProperty();
    Writer.WriteListEnd();
    {
      // Counts a level for the children just where TBinaryToText::ConvertObject opens its nesting
      // scope.
      TNested N(this);
      while (!Parser.TokenSymbolIs("END")) ConvertObject();
    }
    Writer.WriteListEnd();
    // Moves past END. For the root object, the token reached here is where the parser's destructor
    // leaves Input.
    Parser.NextToken();
  }
};

}  // namespace

void ObjectTextToBinary(TStream* Input, TStream* Output) {
  TStreamOriginalFormat Format = sofUnknown;
  ObjectTextToBinary(Input, Output, Format);
}

void ObjectTextToBinary(TStream* Input, TStream* Output, TStreamOriginalFormat& OriginalFormat) {
  // Outlives Parser, whose destructor moves Input to the current token; on failure the guard then
  // sets it back to the start.
  TPositionGuard Guard(Input);
  TMemoryStream Binary;
  bool HasBOM = false;
  {
    TParser Parser(Input);
    HasBOM = Parser.HasByteOrderMark();
    TWriter Writer(&Binary, 4096);
    TTextToBinary Converter(Parser, Writer);
    Converter.Run();
    Guard.Release();  // the parser leaves Input after the text it took
  }
  // Writer was destroyed with the block above, before the contents and size of Binary are taken.
  WriteAll(Output, Binary.Memory(), static_cast<std::size_t>(Binary.Size()));
  OriginalFormat = HasBOM ? sofUTF8Text : sofText;
}

// ---------------------------------------------------------------------------
// Resource form

namespace detail {
TBytes ResourceHeader(const String& ResName, Cardinal Size);
}

void ObjectResourceToText(TStream* Input, TStream* Output) {
  // Covers the resource header as well: the guard inside ObjectBinaryToText would rewind only to
  // the end of that header.
  TPositionGuard Guard(Input);
  ReadResHeader(*Input);
  ObjectBinaryToText(Input, Output);
  Guard.Release();
}

void ObjectTextToResource(TStream* Input, TStream* Output) {
  TMemoryStream Binary;
  ObjectTextToBinary(Input, &Binary);
  // The resource is named after the root's class.
  Binary.SetPosition(4);
  String ClassName;
  {
    TReader Reader(&Binary, 256);
    TFilerFlags Flags;
    Integer Position = 0;
    // Position 4 is just behind the signature written by TTextToBinary::Run, so the root's prefix
    // comes next and its class name right after it.
    Reader.ReadPrefix(Flags, Position);
    ClassName = Reader.ReadStr();
  }
  // The header holds the size of the data, so the binary form has to be complete before the header
  // can be built and written in front of it.
  const TBytes Header = detail::ResourceHeader(ClassName, static_cast<Cardinal>(Binary.Size()));
  WriteAll(Output, Header.data(), Header.size());
  WriteAll(Output, Binary.Memory(), static_cast<std::size_t>(Binary.Size()));
}

}  // namespace vx
