#pragma once
// TStringBuilder: builds a String by many appends and edits without copying
// the whole text for each one (the buffer grows geometrically).
//
// As in the class library, indexes are 0-based and count characters, here
// code points. The content is always well-formed UTF-8: ill-formed bytes in
// appended or inserted text become U+FFFD. Reading characters in order
// (Chars(0), Chars(1), ...) costs constant time per call.

#include <concepts>

#include "platform/rtl/Object.h"
#include "platform/rtl/VarRec.h"

namespace vx {

class TStringBuilder : public TObject {
  VX_CLASS(TStringBuilder, TObject)
 public:
  TStringBuilder() = default;
  explicit TStringBuilder(Integer ACapacity);
  explicit TStringBuilder(const String& Value);
  explicit TStringBuilder(const char* Value) : TStringBuilder(String(Value ? Value : "")) {}
  TStringBuilder(const String& Value, Integer ACapacity);
  // No more than AMaxCapacity characters; growing past it raises ERangeError.
  TStringBuilder(Integer ACapacity, Integer AMaxCapacity);
  // Characters StartIndex .. StartIndex + ALength - 1 of Value.
  TStringBuilder(const String& Value, Integer StartIndex, Integer ALength, Integer ACapacity);

  TStringBuilder& Append(const String& Value);
  TStringBuilder& Append(const char* Value);
  // Characters StartIndex .. StartIndex + Count - 1 of Value.
  TStringBuilder& Append(const String& Value, Integer StartIndex, Integer Count);
  TStringBuilder& Append(Char Value);
  TStringBuilder& Append(Char Value, Integer RepeatCount);
  // One UTF-16 code unit; a surrogate alone gives U+FFFD.
  TStringBuilder& Append(WideChar Value);
  // One byte of the ANSI code page (1252), as the class library converts it.
  TStringBuilder& Append(AnsiChar Value);
  // "True" or "False".
  TStringBuilder& Append(bool Value);
  TStringBuilder& Append(Integer Value);
  TStringBuilder& Append(Int64 Value);
  TStringBuilder& Append(Cardinal Value);
  TStringBuilder& Append(UInt64 Value);
  // As FloatToStr writes it.
  TStringBuilder& Append(Double Value);
  // Other integer types (Byte, Word, size_t ...) append their number.
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
  TStringBuilder& Append(T Value) {
    if constexpr (std::is_signed_v<T>)
      return Append(static_cast<Int64>(Value));
    else
      return Append(static_cast<UInt64>(Value));
  }
  TStringBuilder& AppendLine();
  TStringBuilder& AppendLine(const String& Value);
  // Format(Fmt, Args); raises what Format raises and appends nothing then.
  TStringBuilder& AppendFormat(const String& Fmt, TVarRecs Args);

  // Inserts before character Index (0 .. Length()); ERangeError otherwise.
  TStringBuilder& Insert(Integer Index, const String& Value);
  TStringBuilder& Insert(Integer Index, const char* Value);
  // Count copies of Value.
  TStringBuilder& Insert(Integer Index, const String& Value, Integer Count);
  TStringBuilder& Insert(Integer Index, Char Value);
  TStringBuilder& Insert(Integer Index, bool Value);
  TStringBuilder& Insert(Integer Index, Integer Value);
  TStringBuilder& Insert(Integer Index, Int64 Value);
  TStringBuilder& Insert(Integer Index, Double Value);

  // Removes RemLength characters from StartIndex; the range must lie within.
  TStringBuilder& Remove(Integer StartIndex, Integer RemLength);

  // Replaces every OldValue (not empty: EArgumentException) by NewValue,
  // left to right; the second form only within Count characters from
  // StartIndex.
  TStringBuilder& Replace(const String& OldValue, const String& NewValue);
  TStringBuilder& Replace(const String& OldValue, const String& NewValue, Integer StartIndex, Integer Count);
  TStringBuilder& Replace(Char OldChar, Char NewChar);
  TStringBuilder& Replace(Char OldChar, Char NewChar, Integer StartIndex, Integer Count);

  TStringBuilder& Clear();

  Integer Length() const { return FLength; }
  // Shortens, or lengthens with U+0000 characters.
  void SetLength(Integer Value);
  // Storage reserved, in bytes (characters for ASCII text). It never drops
  // below what the content takes.
  Integer Capacity() const;
  // Raises ERangeError when Value < Length() or Value > MaxCapacity().
  void SetCapacity(Integer Value);
  // Makes room for at least ACapacity bytes and returns the capacity.
  Integer EnsureCapacity(Integer ACapacity);
  Integer MaxCapacity() const { return FMaxCapacity; }

  // Character Index (0 .. Length() - 1); ERangeError otherwise.
  Char Chars(Integer Index) const;
  void SetChars(Integer Index, Char Value);

  String ToString() const { return FData; }
  String ToString(Integer StartIndex, Integer StrLength) const;
  // Same text and maximum capacity.
  bool Equals(const TStringBuilder& StringBuilder) const;

 private:
  // Appends well-formed UTF-8 of Chars characters.
  void AppendValid(const char* P, std::size_t Bytes, Integer Chars);
  void InsertValid(Integer Index, const String& Valid, Integer Chars);
  void CheckIndex(Integer Index, Integer Limit) const;
  void CheckRange(Integer StartIndex, Integer Count, const char* CountName) const;
  void CheckGrowth(Int64 Chars) const;
  // Byte offset of character CharIndex (0 .. Length()).
  std::size_t ByteOffset(Integer CharIndex) const;
  // Forgets the cached position after a change before its end.
  void Invalidate() const {
    FCursorChar = 0;
    FCursorByte = 0;
  }

  String FData;
  Integer FLength = 0;
  Integer FMaxCapacity = MaxInt;
  // Last character position looked up, so that walking in order is cheap.
  mutable Integer FCursorChar = 0;
  mutable std::size_t FCursorByte = 0;
};

}  // namespace vx
