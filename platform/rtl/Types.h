#pragma once
// Basic types of the run-time library: the class library's integer and string
// names, points and rectangles, and the small bit-set that stands for its sets.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace vx {

// Text is UTF-8 held in std::string everywhere; the other names exist so that
// declarations read as the class library's do.
using String = std::string;
using UnicodeString = std::string;
using WideString = std::string;
using AnsiString = std::string;  // bytes; use TEncoding::ANSI to convert to and from UTF-8
using RawByteString = std::string;

// A character is a Unicode code point. AnsiChar and WideChar are code units.
using Char = char32_t;
using AnsiChar = char;
using WideChar = char16_t;
using UCS4Char = char32_t;

using ShortInt = std::int8_t;
using SmallInt = std::int16_t;
using Integer = std::int32_t;
using LongInt = std::int32_t;
using Int64 = std::int64_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using Cardinal = std::uint32_t;
using LongWord = std::uint32_t;
using UInt64 = std::uint64_t;
using Int8 = std::int8_t;
using UInt8 = std::uint8_t;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using NativeInt = std::intptr_t;
using NativeUInt = std::uintptr_t;
using Boolean = bool;
using Single = float;
using Double = double;
using Extended = long double;
using Pointer = void*;

using TBytes = std::vector<Byte>;
using TStringDynArray = std::vector<String>;

// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;
using TDate = double;
using TTime = double;

constexpr Integer MaxInt = 2147483647;
constexpr Int64 MaxInt64 = INT64_MAX;
constexpr Int64 MinInt64 = INT64_MIN;

// V brought into the Integer range: sums of widths and positions are made in
// 64 bits and kept saturated, so that huge values never wrap around.
constexpr Integer SaturatedInteger(Int64 V) {
  return V < -MaxInt - 1 ? -MaxInt - 1 : V > MaxInt ? MaxInt : static_cast<Integer>(V);
}
constexpr Integer SaturatedAdd(Integer A, Integer B) { return SaturatedInteger(Int64(A) + Int64(B)); }

struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(Integer AX, Integer AY) : X(AX), Y(AY) {}
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;
  constexpr TSize() = default;
  constexpr TSize(Integer Acx, Integer Acy) : cx(Acx), cy(Acy) {}
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle whose right and bottom edges are outside it, as in the class library.
struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom)
      : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom) {}
  constexpr TRect(const TPoint& ATopLeft, const TPoint& ABottomRight)
      : Left(ATopLeft.X), Top(ATopLeft.Y), Right(ABottomRight.X), Bottom(ABottomRight.Y) {}
  // Saturated: a rectangle spanning more than the integers reports the most.
  constexpr Integer Width() const { return SaturatedInteger(Int64(Right) - Left); }
  constexpr Integer Height() const { return SaturatedInteger(Int64(Bottom) - Top); }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(const TPoint& P) const {
    return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
  }
  // The common part of two rectangles; an all-zero rectangle when they do not meet.
  static constexpr TRect Intersect(const TRect& A, const TRect& B) {
    const TRect R(A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top,
                  A.Right < B.Right ? A.Right : B.Right, A.Bottom < B.Bottom ? A.Bottom : B.Bottom);
    return R.IsEmpty() ? TRect() : R;
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(Integer X, Integer Y) { return {X, Y}; }
constexpr TRect Rect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  return {ALeft, ATop, ARight, ABottom};
}
constexpr TRect Bounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  return {ALeft, ATop, SaturatedAdd(ALeft, AWidth), SaturatedAdd(ATop, AHeight)};
}

// A set over an enumeration (or a small integral type) whose members are
// 0 .. N-1, as the class library's "set of" types. N defaults to 256, the most
// a set can hold there.
template <typename E, std::size_t N = 256>
class TSet {
 public:
  using Element = E;
  static constexpr std::size_t Capacity = N;

  constexpr TSet() = default;
  TSet(std::initializer_list<E> Items) {
    for (E e : Items) Include(e);
  }

  bool Contains(E e) const { return Valid(e) && FBits.test(Index(e)); }
  TSet& Include(E e) {
    if (Valid(e)) FBits.set(Index(e));
    return *this;
  }
  TSet& Exclude(E e) {
    if (Valid(e)) FBits.reset(Index(e));
    return *this;
  }
  bool Empty() const { return FBits.none(); }
  std::size_t Count() const { return FBits.count(); }
  void Clear() { FBits.reset(); }

  // The members in ascending order.
  std::vector<E> Members() const {
    std::vector<E> r;
    for (std::size_t i = 0; i < N; ++i)
      if (FBits.test(i)) r.push_back(static_cast<E>(i));
    return r;
  }

  // The set as the low 64 bits of its ordinal image (what streams store for small sets).
  UInt64 ToBits() const {
    UInt64 r = 0;
    for (std::size_t i = 0; i < N && i < 64; ++i)
      if (FBits.test(i)) r |= (UInt64(1) << i);
    return r;
  }
  static TSet FromBits(UInt64 Bits) {
    TSet s;
    for (std::size_t i = 0; i < N && i < 64; ++i)
      if (Bits & (UInt64(1) << i)) s.FBits.set(i);
    return s;
  }

  friend TSet operator+(TSet a, const TSet& b) { a.FBits |= b.FBits; return a; }
  friend TSet operator-(TSet a, const TSet& b) { a.FBits &= ~b.FBits; return a; }
  friend TSet operator*(TSet a, const TSet& b) { a.FBits &= b.FBits; return a; }
  friend TSet operator+(TSet a, E e) { return a.Include(e); }
  friend TSet operator-(TSet a, E e) { return a.Exclude(e); }
  TSet& operator+=(const TSet& b) { FBits |= b.FBits; return *this; }
  TSet& operator-=(const TSet& b) { FBits &= ~b.FBits; return *this; }
  TSet& operator*=(const TSet& b) { FBits &= b.FBits; return *this; }
  TSet& operator+=(E e) { return Include(e); }
  TSet& operator-=(E e) { return Exclude(e); }
  friend bool operator==(const TSet& a, const TSet& b) { return a.FBits == b.FBits; }
  // a <= b: every member of a is in b.
  friend bool operator<=(const TSet& a, const TSet& b) { return (a.FBits & ~b.FBits).none(); }
  friend bool operator>=(const TSet& a, const TSet& b) { return b <= a; }

 private:
  // underlying_type_t is ill-formed for a non-enumeration, so pick it lazily.
  template <typename T, bool = std::is_enum_v<T>>
  struct Underlying { using type = T; };
  template <typename T>
  struct Underlying<T, true> { using type = std::underlying_type_t<T>; };
  static constexpr std::size_t Index(E e) {
    return static_cast<std::size_t>(static_cast<std::make_unsigned_t<typename Underlying<E>::type>>(e));
  }
  static constexpr bool Valid(E e) {
    using U = typename Underlying<E>::type;
    if constexpr (std::is_signed_v<U>)
      if (static_cast<U>(e) < 0) return false;
    return Index(e) < N;
  }
  std::bitset<N> FBits;
};

using TSysCharSet = TSet<unsigned char, 256>;

}  // namespace vx
