/*
 * Keeps the text as UTF-8 bytes in FData beside FLength, its count of characters, and translates
 * callers' character indexes into byte offsets. Incoming text is repaired and counted first, then
 * AppendValid or InsertValid checks the limit and updates both fields together. Lookups go through
 * ByteOffset, which stores the last position found in FCursorChar and FCursorByte even when called
 * from const methods, so threads sharing one builder need their own lock. A change before the end
 * must be followed by Invalidate, while appending leaves the stored position usable. FMaxCapacity
 * limits characters, whereas reserved storage is measured in bytes.
 */
#include "platform/rtl/StringBuilder.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TStringBuilder)

namespace {

// Bytes of the form 10xxxxxx continue a character: 0xA9 masks to 0x80 and counts, while the lead
// byte 0xC3 masks to 0xC0 and does not.
inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Well-formed UTF-8 of S and its length in characters.
String Valid(const String& S, Integer& Chars) {
  String r = IsValidUtf8(S) ? S : Utf8Sanitize(S);
  // Counted after the repair, which can change the number of characters; FLength has to match what
  // is really stored.
  Chars = Utf8Length(r);
  return r;
}

}  // namespace

TStringBuilder::TStringBuilder(Integer ACapacity) { SetCapacity(ACapacity < 0 ? 0 : ACapacity); }

TStringBuilder::TStringBuilder(const String& Value) { Append(Value); }

TStringBuilder::TStringBuilder(const String& Value, Integer ACapacity) : TStringBuilder(ACapacity) {
  Append(Value);
}

// FMaxCapacity must be set before SetCapacity, which tests against it. A start capacity above the
// maximum is cut rather than refused: (100, 10) reserves 10.
TStringBuilder::TStringBuilder(Integer ACapacity, Integer AMaxCapacity) {
  if (AMaxCapacity < 0) throw ERangeError(SParamIsNegative, {"AMaxCapacity"});
  FMaxCapacity = AMaxCapacity;
  SetCapacity(ACapacity < 0 ? 0 : std::min(ACapacity, AMaxCapacity));
}

TStringBuilder::TStringBuilder(const String& Value, Integer StartIndex, Integer ALength, Integer ACapacity)
    : TStringBuilder(ACapacity) {
  Append(Value, StartIndex, ALength);
}

// ---------------------------------------------------------------------------
// Checks (all before any change, so a failed call leaves the content alone)

void TStringBuilder::CheckIndex(Integer Index, Integer Limit) const {
  // Limit itself is allowed. Insertion passes FLength, access to an existing character passes
  // FLength - 1, which is -1 for an empty builder and so rejects every index.
  if (Index < 0 || Index > Limit) throw ERangeError(SListIndexError, {Index});
}

void TStringBuilder::CheckRange(Integer StartIndex, Integer Count, const char* CountName) const {
  if (StartIndex < 0) throw ERangeError(SParamIsNegative, {"StartIndex"});
  if (Count < 0) throw ERangeError(SParamIsNegative, {CountName});
  // Added in 64 bits because two large Integers could overflow. StartIndex may equal FLength when
  // Count is 0.
  if (Int64(StartIndex) + Count > FLength)
    throw ERangeError(SInputBufferExceed, {"StartIndex", StartIndex, CountName, Count});
}

void TStringBuilder::CheckGrowth(Int64 Chars) const {
  if (FLength + Chars > FMaxCapacity) throw ERangeError(SListCapacityError, {FLength + Chars});
}

// Callers must have checked CharIndex against 0 .. FLength. Equal byte and character counts mean
// one byte per character, so the index is the offset. Otherwise it walks from the nearest known
// place: with 100 characters and the cursor at 40, index 42 goes 2 forward from the cursor and
// index 95 goes 5 back from the end.
std::size_t TStringBuilder::ByteOffset(Integer CharIndex) const {
  if (FData.size() == static_cast<std::size_t>(FLength)) return static_cast<std::size_t>(CharIndex);  // ASCII
  if (CharIndex == FLength) return FData.size();
  // Walk from whichever of the start, the cached position and the end is nearest.
  Integer ci = 0;
  std::size_t bi = 0;
  const Integer toCursor = CharIndex > FCursorChar ? CharIndex - FCursorChar : FCursorChar - CharIndex;
  if (toCursor < CharIndex) {
    ci = FCursorChar;
    bi = FCursorByte;
  }
  if (FLength - CharIndex < (ci > CharIndex ? ci - CharIndex : CharIndex - ci)) {
    ci = FLength;
    bi = FData.size();
  }
  while (ci < CharIndex) {
    // Steps over the lead byte and then its continuation bytes, so bi rests on the start of a
    // character again.
    do ++bi;
    while (bi < FData.size() && IsContinuation(FData[bi]));
    ++ci;
  }
  while (ci > CharIndex) {
    do --bi;
    while (bi > 0 && IsContinuation(FData[bi]));
    --ci;
  }
  FCursorChar = ci;
  FCursorByte = bi;
  return bi;
}

// ---------------------------------------------------------------------------
// Appending

void TStringBuilder::AppendValid(const char* P, std::size_t Bytes, Integer Chars) {
  // FLength changes only once the bytes are in, so an exception from append leaves the two fields
  // in step. The cursor may stay, as nothing before the old end has moved.
  CheckGrowth(Chars);
  FData.append(P, Bytes);  // std::string grows geometrically
  FLength += Chars;
}

TStringBuilder& TStringBuilder::Append(const String& Value) {
  Integer chars;
  String v = Valid(Value, chars);
  AppendValid(v.data(), v.size(), chars);
  return *this;
}

TStringBuilder& TStringBuilder::Append(const char* Value) {
  if (Value) Append(String(Value));
  return *this;
}

TStringBuilder& TStringBuilder::Append(const String& Value, Integer StartIndex, Integer Count) {
  if (StartIndex < 0) throw ERangeError(SParamIsNegative, {"StartIndex"});
  if (Count < 0) throw ERangeError(SParamIsNegative, {"Count"});
  if (Int64(StartIndex) + Count > Utf8Length(Value))
    throw ERangeError(SInputBufferExceed, {"StartIndex", StartIndex, "Count", Count});
  // Copy counts from 1, so a StartIndex of 0 is passed as 1.
  return Append(Copy(Value, StartIndex + 1, Count));
}

TStringBuilder& TStringBuilder::Append(Char Value) {
  String s = CharToStr(Value);
  // Counted as one character, so this relies on CharToStr returning exactly one for whatever Value
  // is.
  AppendValid(s.data(), s.size(), 1);
  return *this;
}

TStringBuilder& TStringBuilder::Append(Char Value, Integer RepeatCount) {
  if (RepeatCount < 0) throw ERangeError(SParamIsNegative, {"RepeatCount"});
  // Tested before StringOfChar runs, so that a huge RepeatCount fails without first building the
  // string.
  CheckGrowth(RepeatCount);
  String s = StringOfChar(Value, RepeatCount);
  AppendValid(s.data(), s.size(), RepeatCount);
  return *this;
}

// Each unit is converted alone, so the two halves of a surrogate pair appended in separate calls
// are not joined into one character.
TStringBuilder& TStringBuilder::Append(WideChar Value) { return Append(Char(Value)); }

TStringBuilder& TStringBuilder::Append(AnsiChar Value) {
  const Byte b = static_cast<Byte>(Value);
  // Decoded through the code page because a single byte from 0x80 up would not be well-formed
  // UTF-8 by itself.
  return Append(TEncoding::ANSI()->GetString(&b, 1));
}

TStringBuilder& TStringBuilder::Append(bool Value) { return Append(BoolToStr(Value, true)); }
TStringBuilder& TStringBuilder::Append(Integer Value) { return Append(IntToStr(Value)); }
TStringBuilder& TStringBuilder::Append(Int64 Value) { return Append(IntToStr(Value)); }
TStringBuilder& TStringBuilder::Append(Cardinal Value) { return Append(UIntToStr(Value)); }
TStringBuilder& TStringBuilder::Append(UInt64 Value) { return Append(UIntToStr(Value)); }
TStringBuilder& TStringBuilder::Append(Double Value) { return Append(FloatToStr(Value)); }

TStringBuilder& TStringBuilder::AppendLine() { return Append(String(sLineBreak)); }

TStringBuilder& TStringBuilder::AppendLine(const String& Value) {
  Integer chars;
  // Text and line break are joined first, so the capacity check covers both and either both are
  // appended or neither.
  String v = Valid(Value, chars) + sLineBreak;
  AppendValid(v.data(), v.size(), chars + Utf8Length(sLineBreak));
  return *this;
}

TStringBuilder& TStringBuilder::AppendFormat(const String& Fmt, TVarRecs Args) {
  return Append(Format(Fmt, Args));
}

// ---------------------------------------------------------------------------
// Inserting, removing, replacing

void TStringBuilder::InsertValid(Integer Index, const String& V, Integer Chars) {
  CheckIndex(Index, FLength);
  CheckGrowth(Chars);
  // ByteOffset must run while FData and FLength still agree, since it compares them to detect
  // one-byte text; FLength is therefore raised afterwards.
  FData.insert(ByteOffset(Index), V);
  FLength += Chars;
  Invalidate();
}

TStringBuilder& TStringBuilder::Insert(Integer Index, const String& Value) {
  Integer chars;
  String v = Valid(Value, chars);
  InsertValid(Index, v, chars);
  return *this;
}

TStringBuilder& TStringBuilder::Insert(Integer Index, const char* Value) {
  return Insert(Index, String(Value ? Value : ""));
}

TStringBuilder& TStringBuilder::Insert(Integer Index, const String& Value, Integer Count) {
  if (Count < 0) throw ERangeError(SParamIsNegative, {"Count"});
  Integer chars;
  String v = Valid(Value, chars);
  CheckIndex(Index, FLength);
  // The product is formed in 64 bits: 50000 characters times 50000 copies is 2500000000, which
  // exceeds an Integer and is refused here. Once this passes, chars * Count fits, and DupeString
  // never builds a text that would be rejected.
  CheckGrowth(Int64(chars) * Count);
  InsertValid(Index, DupeString(v, Count), chars * Count);
  return *this;
}

TStringBuilder& TStringBuilder::Insert(Integer Index, Char Value) {
  InsertValid(Index, CharToStr(Value), 1);
  return *this;
}

TStringBuilder& TStringBuilder::Insert(Integer Index, bool Value) { return Insert(Index, BoolToStr(Value, true)); }
TStringBuilder& TStringBuilder::Insert(Integer Index, Integer Value) { return Insert(Index, IntToStr(Value)); }
TStringBuilder& TStringBuilder::Insert(Integer Index, Int64 Value) { return Insert(Index, IntToStr(Value)); }
TStringBuilder& TStringBuilder::Insert(Integer Index, Double Value) { return Insert(Index, FloatToStr(Value)); }

TStringBuilder& TStringBuilder::Remove(Integer StartIndex, Integer RemLength) {
  CheckRange(StartIndex, RemLength, "RemLength");
  if (RemLength == 0) return *this;
  const std::size_t from = ByteOffset(StartIndex);
  // Both offsets are needed before erasing. In "aéb", Remove(1, 1) gets from = 1 and to = 3, so
  // two bytes go while FLength drops by one.
  const std::size_t to = ByteOffset(StartIndex + RemLength);
  FData.erase(from, to - from);
  FLength -= RemLength;
  Invalidate();
  return *this;
}

TStringBuilder& TStringBuilder::Replace(const String& OldValue, const String& NewValue) {
  return Replace(OldValue, NewValue, 0, FLength);
}

TStringBuilder& TStringBuilder::Replace(const String& OldValue, const String& NewValue, Integer StartIndex,
                                        Integer Count) {
  CheckRange(StartIndex, Count, "Count");
  // An empty OldValue would match without moving p forward, and the loop below would never end.
  if (OldValue.empty()) throw EArgumentException(SParamIsNil, {"OldValue"});
  Integer newChars;
  const String newValue = Valid(NewValue, newChars);
  // Content is well-formed, so an ill-formed OldValue matches nothing.
  if (!IsValidUtf8(OldValue)) return *this;
  const Integer oldChars = Utf8Length(OldValue);
  const std::size_t from = ByteOffset(StartIndex);
  const std::size_t to = ByteOffset(StartIndex + Count);
  // Build the replaced range first, so that a growth error changes nothing.
  String range;
  Int64 length = FLength;
  std::size_t p = from;
  for (;;) {
    // Both texts are well-formed UTF-8, so a byte match always begins and ends on character
    // boundaries. A hit that reaches past the range ends the search.
    std::size_t hit = FData.find(OldValue, p);
    if (hit == String::npos || hit + OldValue.size() > to) break;
    range.append(FData, p, hit - p);
    range += newValue;
    // Replacing "X" by "YZ" in "aXbX" takes length from 4 to 5 to 6, while range grows to "aYZ"
    // and then "aYZbYZ".
    length += newChars - oldChars;
    p = hit + OldValue.size();
  }
  // Each hit moves p forward by at least one byte, so p is still at from only when there was none.
  if (p == from) return *this;  // nothing found
  range.append(FData, p, to - p);
  if (length > FMaxCapacity) throw ERangeError(SListCapacityError, {length});
  FData.replace(from, to - from, range);
  FLength = static_cast<Integer>(length);
  Invalidate();
  return *this;
}

TStringBuilder& TStringBuilder::Replace(Char OldChar, Char NewChar) { return Replace(OldChar, NewChar, 0, FLength); }

TStringBuilder& TStringBuilder::Replace(Char OldChar, Char NewChar, Integer StartIndex, Integer Count) {
  CheckRange(StartIndex, Count, "Count");
  const String oldValue = CharToStr(OldChar);
  // A code point that is not a character never occurs in the content.
  if ((OldChar >= 0xD800 && OldChar <= 0xDFFF) || OldChar > 0x10FFFF) return *this;
  return Replace(oldValue, CharToStr(NewChar), StartIndex, Count);
}

TStringBuilder& TStringBuilder::Clear() {
  FData.clear();
  FLength = 0;
  Invalidate();
  return *this;
}

// ---------------------------------------------------------------------------
// Size and characters

void TStringBuilder::SetLength(Integer Value) {
  if (Value < 0) throw ERangeError(SParamIsNegative, {"Value"});
  if (Value > FMaxCapacity) throw ERangeError(SListCapacityError, {Value});
  if (Value < FLength) {
    // ByteOffset still needs the old FLength here, which is why the new value is stored last.
    FData.erase(ByteOffset(Value));
    Invalidate();
  } else {
    // U+0000 takes one byte, so the number of characters missing is also the number of bytes to
    // add.
    FData.append(static_cast<std::size_t>(Value - FLength), '\0');
  }
  FLength = Value;
}

Integer TStringBuilder::Capacity() const {
  // The string may report more than an Integer can hold, so the result is capped at MaxInt.
  return FData.capacity() > static_cast<std::size_t>(MaxInt) ? MaxInt : static_cast<Integer>(FData.capacity());
}

void TStringBuilder::SetCapacity(Integer Value) {
  // Value is compared with character counts but reserved as bytes. For text beyond ASCII it may be
  // less than the bytes in use, and reserve then leaves the content intact.
  if (Value < FLength || Value > FMaxCapacity) throw ERangeError(SListCapacityError, {Value});
  FData.reserve(static_cast<std::size_t>(Value));
}

Integer TStringBuilder::EnsureCapacity(Integer ACapacity) {
  if (ACapacity < 0) throw ERangeError(SParamIsNegative, {"ACapacity"});
  if (ACapacity > FMaxCapacity) throw ERangeError(SListCapacityError, {ACapacity});
  if (static_cast<std::size_t>(ACapacity) > FData.capacity()) FData.reserve(static_cast<std::size_t>(ACapacity));
  // The storage actually obtained can be larger than ACapacity.
  return Capacity();
}

Char TStringBuilder::Chars(Integer Index) const {
  CheckIndex(Index, FLength - 1);
  // Leaves the cursor on this character, so asking for Index + 1 next walks a single step.
  std::size_t off = ByteOffset(Index);
  return Utf8NextCodePoint(FData, off);
}

void TStringBuilder::SetChars(Integer Index, Char Value) {
  CheckIndex(Index, FLength - 1);
  const std::size_t from = ByteOffset(Index);
  const std::size_t to = ByteOffset(Index + 1);
  FData.replace(from, to - from, CharToStr(Value));
  // The new character may take a different number of bytes, which shifts every later offset
  // although FLength stays the same.
  Invalidate();
}

String TStringBuilder::ToString(Integer StartIndex, Integer StrLength) const {
  CheckRange(StartIndex, StrLength, "StrLength");
  const std::size_t from = ByteOffset(StartIndex);
  return FData.substr(from, ByteOffset(StartIndex + StrLength) - from);
}

bool TStringBuilder::Equals(const TStringBuilder& StringBuilder) const {
  // Equal bytes imply an equal FLength. Reserved storage and the cursor play no part.
  return FMaxCapacity == StringBuilder.FMaxCapacity && FData == StringBuilder.FData;
}

}  // namespace vx
