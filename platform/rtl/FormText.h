#pragma once
// The text form of component streams (the class library's form-file
// syntax) and the conversions between it and the binary form:
//
//   object Form1: TForm1
//     Caption = 'Hello, '#1042#1086#1088#1083#1076
//     Width = 320
//     Ratio = 1.500000000000000000
//     Scale = 0.5s           Single      Price = 12500c   Currency, scaled by 10000
//     Stamp = 45000.5d       TDateTime   Options = [opA, opB]
//     Lines.Strings = (
//       'one'
//       'two')
//     Columns = <
//       item
//         Width = 64
//       end>
//     Picture.Data = {0A0B0C}
//     OnClick = ButtonClick
//     object Button1: TButton [2]
//     end
//   end
//
// "inherited" and "inline" start records of inherited and inline (frame)
// components. ObjectBinaryToText writes the class library's layout: two
// spaces per level, CR LF line ends, characters outside printable ASCII as
// #nnn UTF-16 code units, strings longer than 64 characters split into
// lines joined with "+", binary data in lines of 32 bytes. A float whose
// class-library text would not read back as the same value (more than 16
// significant digits, or tiny) is written with enough digits to do so;
// infinities are written as 1E5000 and -1E5000, NaN as the word NAN.
// ObjectTextToBinary(ObjectBinaryToText(S)) is S byte for byte for every
// stream TWriter produces.
//
// Text input is UTF-8 (with or without a byte-order mark); text that is not
// valid UTF-8 is read as the ANSI code page, as 8-bit form files are.
// Syntax errors raise EParserError "<message> on line <n>"; damaged binary
// input raises EReadError. A failed conversion writes nothing to Output and
// leaves Input where it was.

#include <string>

#include "platform/rtl/Exceptions.h"

namespace vx {

class TStream;

VX_DECLARE_EXCEPTION(EParserError, Exception)

enum TStreamOriginalFormat { sofUnknown, sofBinary, sofText, sofUTF8Text };

// What a stream at its position holds, from its first bytes (the position
// is kept): sofBinary for "TPF0", a resource header (0xFF) or a 32-bit
// resource file; sofText for text starting with o, O, i, I or white space;
// sofUTF8Text after a UTF-8 byte-order mark; sofUnknown otherwise and for
// an empty stream.
TStreamOriginalFormat TestStreamFormat(TStream* Stream);

// The binary stream at Input's position to text at Output's. With
// OriginalFormat sofUTF8Text the text starts with a UTF-8 byte-order mark.
void ObjectBinaryToText(TStream* Input, TStream* Output);
void ObjectBinaryToText(TStream* Input, TStream* Output, TStreamOriginalFormat OriginalFormat);
// Text at Input's position to a binary stream at Output's. OriginalFormat
// receives sofUTF8Text when the text had a byte-order mark, else sofText.
void ObjectTextToBinary(TStream* Input, TStream* Output);
void ObjectTextToBinary(TStream* Input, TStream* Output, TStreamOriginalFormat& OriginalFormat);
// The same behind a 16-bit resource header (named after the root's class).
void ObjectResourceToText(TStream* Input, TStream* Output);
void ObjectTextToResource(TStream* Input, TStream* Output);

// The parser's token kinds; any other token is the character itself.
inline constexpr char toEOF = 0;
inline constexpr char toSymbol = 1;
inline constexpr char toString = 2;
inline constexpr char toInteger = 3;
inline constexpr char toFloat = 4;
inline constexpr char toWString = 5;

// The tokenizer of the form-file syntax: identifiers, strings ('..' with ''
// for a quote, joined with #nnn character codes), integers (decimal or $hex),
// floats (with an optional s, c, d or f suffix) and single characters. It
// reads the whole stream from its position when made; when destroyed it
// leaves the stream at the start of the current token.
class TParser : public TObject {
  VX_CLASS(TParser, TObject)
 public:
  // The longest line the parser takes, in bytes; longer ones raise "Line too long".
  static constexpr Integer MaxLineLength = 4096;

  explicit TParser(TStream* Stream);
  TParser(const TParser&) = delete;
  TParser& operator=(const TParser&) = delete;
  ~TParser() override;

  // Raise EParserError unless the current token is T / the identifier S
  // (letter case ignored).
  void CheckToken(char T);
  void CheckTokenSymbol(const String& S);
  // Raise EParserError "<Message> on line <n>".
  [[noreturn]] void Error(const String& Message);
  [[noreturn]] void ErrorFmt(const char* Message, TVarRecs Args);
  // Reads hexadecimal digit pairs up to "}" into Stream and moves past the "}".
  void HexToBinary(TStream* Stream);
  char NextToken();
  // The offset of the current token in the text.
  Int64 SourcePos() const { return static_cast<Int64>(FTokenStart); }
  // The text of the current token; the value of a string token.
  String TokenString() const;
  String TokenWideString() const { return TokenString(); }
  // The UTF-16 code units of a string token; joining these keeps a
  // surrogate pair whole that a "+" continuation split.
  const std::u16string& TokenUnits() const { return FTokenUnits; }
  // An identifier with any ".Name" parts that follow it ("Form2.Button1").
  String TokenComponentIdent();
  Extended TokenFloat() const;
  Int64 TokenInt() const;
  bool TokenSymbolIs(const String& S) const;

  char Token() const { return FToken; }
  // The suffix of a float token (s, c, d or f, as written), or 0.
  char FloatType() const { return FFloatType; }
  Integer SourceLine() const { return FSourceLine; }
  // Whether the text started with a UTF-8 byte-order mark.
  bool HasByteOrderMark() const { return FHasBOM; }

 private:
  void SkipBlanks();
  char Peek(std::size_t Offset = 0) const {
    return FPos + Offset < FText.size() ? FText[FPos + Offset] : '\0';
  }

  TStream* FStream;
  Int64 FOrigin = 0;        // Input's position when the parser was made
  bool FConverted = false;  // read as 8-bit text and converted to UTF-8
  bool FHasBOM = false;
  String FText;
  std::size_t FPos = 0;
  std::size_t FTokenStart = 0;
  char FToken = toEOF;
  char FFloatType = 0;
  Integer FSourceLine = 1;
  String FTokenValue;  // the value of a string token
  std::u16string FTokenUnits;
};

}  // namespace vx
