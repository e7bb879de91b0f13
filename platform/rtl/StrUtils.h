#pragma once
// String routines of the run-time library over UTF-8 String.
//
// Counting: where the class library counts characters (positions, lengths,
// Copy/Delete/Insert, Pos), these routines count Unicode code points, and
// positions are 1-based as there. Pos feeds Copy and Delete, so all of them
// agree on what one character is.
//
// Invalid UTF-8 never makes a routine fail or read past the end: each maximal
// ill-formed subsequence (a stray byte, or a truncated sequence) counts as one
// character, and decodes to U+FFFD. Routines that only cut and join text
// (Copy, Delete, Insert, Trim, case mapping, replacement) keep such bytes as
// they are, so nothing is lost; decoding to code points replaces them.

#include <concepts>
#include <string>

#include "platform/rtl/Types.h"

namespace vx {

// ---------------------------------------------------------------------------
// Code points

inline constexpr Char ReplacementChar = U'\uFFFD';

// Number of code points of S.
Integer Utf8Length(const String& S);
// True when S is well-formed UTF-8.
bool IsValidUtf8(const String& S);
// S with every ill-formed subsequence replaced by U+FFFD.
String Utf8Sanitize(const String& S);

// Bytes of the well-formed UTF-8 sequence that starts at byte ByteOffset of
// S; 0 when the bytes there are ill-formed (or ByteOffset is past the end).
std::size_t Utf8SequenceLength(const String& S, std::size_t ByteOffset);

// Decodes the code point that starts at byte ByteOffset (0-based) and moves
// ByteOffset past it. Only call while ByteOffset < S.size().
Char Utf8NextCodePoint(const String& S, std::size_t& ByteOffset);
// The code point at 1-based code-point Index; raises ERangeError outside 1..Utf8Length(S).
Char Utf8CodePointAt(const String& S, Integer Index);
// 0-based byte offset where the 1-based code point CharIndex starts. CharIndex
// < 1 gives 0; past the end gives S.size().
std::size_t Utf8ByteOffset(const String& S, Integer CharIndex);
// 1-based index of the code point that contains byte ByteOffset (0-based);
// ByteOffset >= S.size() gives Utf8Length(S) + 1.
Integer Utf8CharIndex(const String& S, std::size_t ByteOffset);

std::u32string Utf8Decode(const String& S);
// Surrogates and values above U+10FFFF are written as U+FFFD.
String Utf8Encode(const std::u32string& S);
// The UTF-8 of one code point (U+FFFD for a value that is not one).
String CharToStr(Char Ch);
// Appends the UTF-8 of Ch to Dest.
void AppendUtf8(String& Dest, Char Ch);

// UTF-16 at the boundary of files and streams that store it. Unpaired
// surrogates decode as U+FFFD.
std::u16string Utf8ToUtf16(const String& S);
String Utf16ToUtf8(const std::u16string& S);
String Utf16ToUtf8(const char16_t* P, std::size_t Count);

// Simple (one-to-one) Unicode case mapping of one code point, independent of
// the process locale.
Char ToUpper(Char Ch);
Char ToLower(Char Ch);
// ASCII-only upper case of one character, as the class library's UpCase.
constexpr Char UpCase(Char Ch) { return (Ch >= U'a' && Ch <= U'z') ? Ch - 32 : Ch; }

// ---------------------------------------------------------------------------
// Positions and parts (code points, 1-based)

// Position of the first SubStr in S; 0 when absent or SubStr is empty.
Integer Pos(const String& SubStr, const String& S);
// Position of the first SubStr in S at or after Offset; 0 when absent, when
// SubStr is empty or when Offset is outside 1..Utf8Length(S).
Integer PosEx(const String& SubStr, const String& S, Integer Offset = 1);
// Locale-independent as the others; the class library's name for Pos.
inline Integer AnsiPos(const String& SubStr, const String& S) { return Pos(SubStr, S); }

// Count characters from Index. Index < 1 counts as 1; Count past the end takes
// the rest; Count <= 0 or Index past the end gives "".
String Copy(const String& S, Integer Index, Integer Count);
// Removes Count characters from Index; nothing when Index is outside
// 1..Utf8Length(S) or Count <= 0.
void Delete(String& S, Integer Index, Integer Count);
// Inserts Source before character Index of S; Index < 1 inserts at the
// start, past the end appends.
void Insert(const String& Source, String& S, Integer Index);

String StringOfChar(Char Ch, Integer Count);
String DupeString(const String& AText, Integer ACount);
String ReverseString(const String& AText);
String LeftStr(const String& AText, Integer ACount);
String RightStr(const String& AText, Integer ACount);
String MidStr(const String& AText, Integer AStart, Integer ACount);
inline String AnsiLeftStr(const String& AText, Integer ACount) { return LeftStr(AText, ACount); }
inline String AnsiRightStr(const String& AText, Integer ACount) { return RightStr(AText, ACount); }
inline String AnsiMidStr(const String& AText, Integer AStart, Integer ACount) {
  return MidStr(AText, AStart, ACount);
}

// Note the argument orders, kept from the class library: the Starts/Ends
// forms take the part first, the Contains forms the whole text first.
// An empty part starts and ends every text but is contained in none, as there.
bool StartsStr(const String& ASubText, const String& AText);
bool EndsStr(const String& ASubText, const String& AText);
bool ContainsStr(const String& AText, const String& ASubText);
// Unicode case-insensitive (simple case folding).
bool StartsText(const String& ASubText, const String& AText);
bool EndsText(const String& ASubText, const String& AText);
bool ContainsText(const String& AText, const String& ASubText);
inline bool AnsiStartsStr(const String& ASubText, const String& AText) { return StartsStr(ASubText, AText); }
inline bool AnsiEndsStr(const String& ASubText, const String& AText) { return EndsStr(ASubText, AText); }
inline bool AnsiContainsStr(const String& AText, const String& ASubText) { return ContainsStr(AText, ASubText); }
inline bool AnsiStartsText(const String& ASubText, const String& AText) { return StartsText(ASubText, AText); }
inline bool AnsiEndsText(const String& ASubText, const String& AText) { return EndsText(ASubText, AText); }
inline bool AnsiContainsText(const String& AText, const String& ASubText) { return ContainsText(AText, ASubText); }

// Index (0-based) of the first item equal to AText; -1 when none. The Text
// forms ignore Unicode case.
Integer IndexStr(const String& AText, std::initializer_list<String> AValues);
Integer IndexText(const String& AText, std::initializer_list<String> AValues);
inline bool MatchStr(const String& AText, std::initializer_list<String> AValues) {
  return IndexStr(AText, AValues) >= 0;
}
inline bool MatchText(const String& AText, std::initializer_list<String> AValues) {
  return IndexText(AText, AValues) >= 0;
}
inline Integer AnsiIndexStr(const String& AText, std::initializer_list<String> AValues) {
  return IndexStr(AText, AValues);
}
inline Integer AnsiIndexText(const String& AText, std::initializer_list<String> AValues) {
  return IndexText(AText, AValues);
}

// Splits S at every character of Delimiters; adjacent delimiters give empty
// parts, an empty S gives no parts.
TStringDynArray SplitString(const String& S, const String& Delimiters);

// True when character Index of S is one of the characters of Delimiters.
bool IsDelimiter(const String& Delimiters, const String& S, Integer Index);
// Position of the last character of S that is one of Delimiters; 0 when none.
Integer LastDelimiter(const String& Delimiters, const String& S);

// ---------------------------------------------------------------------------
// Trimming, case and comparison

// Remove the characters <= ' ' (spaces and control characters) at the ends.
String Trim(const String& S);
String TrimLeft(const String& S);
String TrimRight(const String& S);

// ASCII letters only, as the class library.
String UpperCase(const String& S);
String LowerCase(const String& S);
// Every letter, by the simple Unicode case mapping, independent of the
// process locale ("straße" stays "STRAßE": its upper case is two letters).
String AnsiUpperCase(const String& S);
String AnsiLowerCase(const String& S);

// Ordinal (code-point order, the same as byte order); <0, 0 or >0.
Integer CompareStr(const String& S1, const String& S2);
// Ordinal with ASCII letters compared as upper case, as the class library.
Integer CompareText(const String& S1, const String& S2);
bool SameStr(const String& S1, const String& S2);
bool SameText(const String& S1, const String& S2);

// Linguistic comparison by the collation of the user's locale (LC_ALL /
// LC_COLLATE / LANG) when it is a UTF-8 locale, else by code point. The Text
// forms compare the simple case folding of both texts. Texts that collate
// alike but differ are ordered by code point, so 0 means equal (Text: equal
// but for case).
Integer AnsiCompareStr(const String& S1, const String& S2);
Integer AnsiCompareText(const String& S1, const String& S2);
bool AnsiSameStr(const String& S1, const String& S2);
bool AnsiSameText(const String& S1, const String& S2);

// ---------------------------------------------------------------------------
// Replacing and quoting

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag, 2>;

// Replaces the first (rfReplaceAll: every, left to right, not overlapping)
// OldPattern in S by NewPattern; rfIgnoreCase ignores Unicode case. An empty
// OldPattern leaves S as it is.
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags);
// Every occurrence, with or without regard to case.
String ReplaceStr(const String& AText, const String& AFromText, const String& AToText);
String ReplaceText(const String& AText, const String& AFromText, const String& AToText);
inline String AnsiReplaceStr(const String& AText, const String& AFromText, const String& AToText) {
  return ReplaceStr(AText, AFromText, AToText);
}
inline String AnsiReplaceText(const String& AText, const String& AFromText, const String& AToText) {
  return ReplaceText(AText, AFromText, AToText);
}

// S between single quotes, its quotes doubled.
String QuotedStr(const String& S);
String AnsiQuotedStr(const String& S, Char Quote);
// When Src starts with Quote, returns the quoted text with doubled quotes
// made single and removes it (closing quote included) from Src; an
// unterminated text takes the rest. Otherwise returns "" and leaves Src.
String AnsiExtractQuotedStr(String& Src, Char Quote);
// S without its quotes when S is one quoted text; S itself otherwise (also
// when text follows the closing quote: that text is not dropped).
String AnsiDequotedStr(const String& S, Char AQuote);

// ---------------------------------------------------------------------------
// Integers and booleans

String IntToStr(Integer Value);
String IntToStr(Int64 Value);
String UIntToStr(Cardinal Value);
String UIntToStr(UInt64 Value);
// Other integer types (size_t, unsigned, short) without ambiguity.
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
           !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
String IntToStr(T Value) {
  if constexpr (std::is_signed_v<T>)
    return IntToStr(static_cast<Int64>(Value));
  else
    return UIntToStr(static_cast<UInt64>(Value));
}

// The value of the hexadecimal digit C (either case); -1 for any other character.
constexpr int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}
// The byte that the two hexadecimal digits at S[Pos] give; -1 when there are
// not two there.
int HexByteAt(const String& S, std::size_t Pos);
// Text of hexadecimal digit pairs (no separators) into the bytes they give;
// false, Bytes empty, for text of odd length or with other characters.
bool HexToBytes(const String& Text, String& Bytes);

// Upper-case hex digits, at least Digits of them. Negative values show their
// two's complement at the width of the type (IntToHex(-1, 1) is "FFFFFFFF").
String IntToHex(Integer Value, Integer Digits);
String IntToHex(Int64 Value, Integer Digits);
String IntToHex(UInt64 Value, Integer Digits);
// Other integer types at the width of their type.
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
           !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
String IntToHex(T Value, Integer Digits) {
  if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(Integer))
    return IntToHex(static_cast<Integer>(Value), Digits);
  else if constexpr (std::is_signed_v<T>)
    return IntToHex(static_cast<Int64>(Value), Digits);
  else
    return IntToHex(static_cast<UInt64>(Value), Digits);
}

// The class library's integer syntax: leading spaces, an optional sign, then
// decimal digits or hex digits after "$", "0x" or "0X". Nothing may follow
// (not even a space). Values outside the type's range are errors, except that
// hex may give every bit pattern of the type ("$FFFFFFFF" is -1). The Str*
// forms raise EConvertError "'<S>' is not a valid integer value".
Integer StrToInt(const String& S);
Integer StrToIntDef(const String& S, Integer Default);
bool TryStrToInt(const String& S, Integer& Value);
Int64 StrToInt64(const String& S);
Int64 StrToInt64Def(const String& S, Int64 Default);
bool TryStrToInt64(const String& S, Int64& Value);
// No minus sign.
UInt64 StrToUInt64(const String& S);
UInt64 StrToUInt64Def(const String& S, UInt64 Default);
bool TryStrToUInt64(const String& S, UInt64& Value);

inline constexpr const char* DefaultTrueBoolStr = "True";
inline constexpr const char* DefaultFalseBoolStr = "False";
// The texts BoolToStr writes (first item) and StrToBool accepts (any item,
// ignoring case). An empty list is taken as {"True"} / {"False"}.
TStringDynArray& TrueBoolStrs();
TStringDynArray& FalseBoolStrs();

// "-1" / "0", or the first TrueBoolStrs / FalseBoolStrs item with UseBoolStrs.
String BoolToStr(bool B, bool UseBoolStrs = false);
// A number (nonzero is true; "." decimals, optional exponent) or one of the
// TrueBoolStrs / FalseBoolStrs texts. StrToBool raises EConvertError
// "'<S>' is not a valid boolean value".
bool StrToBool(const String& S);
bool StrToBoolDef(const String& S, bool Default);
bool TryStrToBool(const String& S, bool& Value);

// ---------------------------------------------------------------------------
// File names. Both '/' and '\' separate the parts (names written on other
// systems carry '\'); the routines that add a delimiter add PathDelim.

inline constexpr char PathDelim = '/';
inline constexpr const char DriveDelim[] = "";
inline constexpr char PathSep = ':';

bool IsPathDelimiter(const String& S, Integer Index);
// Name and extension: what follows the last delimiter.
String ExtractFileName(const String& FileName);
// Directory with its trailing delimiter ("" when there is none).
String ExtractFilePath(const String& FileName);
// Directory without a trailing delimiter, except the root ("/a" gives "/").
String ExtractFileDir(const String& FileName);
// Extension with its dot; "" when the name has no dot (dots in directories
// do not count).
String ExtractFileExt(const String& FileName);
String ChangeFileExt(const String& FileName, const String& Extension);
// An empty path stays empty (it means the current directory; "/" would be the root).
String IncludeTrailingPathDelimiter(const String& S);
// The root "/" keeps its delimiter.
String ExcludeTrailingPathDelimiter(const String& S);

// ---------------------------------------------------------------------------
// Lines

// Line break of text this library writes on this platform. Files from the
// original platform use CR LF; AdjustLineBreaks converts either way.
inline constexpr const char* sLineBreak = "\n";

enum TTextLineBreakStyle { tlbsLF, tlbsCRLF, tlbsCR };

// Every CR LF, lone CR and lone LF of S becomes the break of Style.
String AdjustLineBreaks(const String& S, TTextLineBreakStyle Style = tlbsCRLF);

// Breaks Line into lines of at most MaxCol characters where possible,
// breaking after one of BreakChars and never inside quotes ('...' or "...").
// Existing BreakStr breaks are kept; blanks at the start of a new line are
// dropped.
String WrapText(const String& Line, const String& BreakStr, const TSysCharSet& BreakChars,
                Integer MaxCol);
String WrapText(const String& Line, Integer MaxCol = 45);

}  // namespace vx
