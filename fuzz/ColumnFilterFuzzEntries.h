#pragma once
// The entry of the column filter fuzzer: the data grid's filter text parser
// and its LIKE matching. The first byte picks the operand type, the default
// operator and the case rule; the rest is the filter text, up to a byte
// 0xFF after which comes a value to match. Whatever parses must hold a
// whole expression (a relation only with a second condition); the parser
// raises nothing but the library's exceptions. The LIKE matcher must give
// the answers of a plain reference matcher, for the text itself and for
// the parsed operands used as patterns.

#include <cstdint>
#include <string>
#include <vector>

#include "dbgrid/DBUtilsVx.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace vx::fuzz {

// SQL's LIKE by the book: "%" any run, "_" one character, over code points.
inline bool ReferenceLike(const std::u32string& V, const std::u32string& P) {
  // Can[j]: the value's first i characters match the pattern's first j.
  std::vector<char> Can(P.size() + 1, 0), Next(P.size() + 1, 0);
  Can[0] = 1;
  for (std::size_t j = 1; j <= P.size(); ++j) Can[j] = Can[j - 1] && P[j - 1] == U'%';
  for (std::size_t i = 1; i <= V.size(); ++i) {
    Next[0] = 0;
    for (std::size_t j = 1; j <= P.size(); ++j) {
      const char32_t C = P[j - 1];
      if (C == U'%')
        Next[j] = Next[j - 1] || Can[j];
      else
        Next[j] = Can[j - 1] && (C == U'_' || C == V[i - 1]);
    }
    Can.swap(Next);
  }
  return Can[P.size()] != 0;
}

inline void CheckLike(const String& Value, const String& Pattern, bool CaseInsensitive) {
  // The reference works on characters: texts that are not UTF-8 have none.
  if (!IsValidUtf8(Value) || !IsValidUtf8(Pattern) || Value.size() > 512 || Pattern.size() > 512) return;
  const String V = CaseInsensitive ? AnsiUpperCase(Value) : Value;
  const String P = CaseInsensitive ? AnsiUpperCase(Pattern) : Pattern;
  if (!IsValidUtf8(V) || !IsValidUtf8(P)) return;
  if (StringIsMatchLikePattern(Value, Pattern, CaseInsensitive) != ReferenceLike(Utf8Decode(V), Utf8Decode(P)))
    InvariantBroken("LIKE matching differs from the reference");
}

inline void CheckLikeOperand(const String& Value, const Variant& Operand, bool CaseInsensitive) {
  if (VarIsStr(Operand)) CheckLike(Value, VarToStr(Operand), CaseInsensitive);
}

inline int FuzzColumnFilter(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Flags = Data[0];
  static constexpr TSTOperandTypeVx Types[] = {botNon, botString, botNumber, botDateTime};
  constexpr int DefaultOperators = int(fdoDoesntContain) + 1;
  const auto DefaultOperator = static_cast<TSTFilterDefaultOperatorVx>(((Flags >> 2) & 0x1F) % DefaultOperators);
  const bool CaseInsensitive = (Flags & 0x80) != 0;
  const std::string Rest(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const std::size_t Split = Rest.find('\xFF');
  const String Text = Rest.substr(0, Split);
  const String Value = Split == std::string::npos ? String() : Rest.substr(Split + 1);

  CheckLike(Value, Text, CaseInsensitive);
  TSTFilterExpressionVx E;
  E.ExpressionType = Types[Flags & 3];
  bool Two = false;
  try {
    Two = ParseSTFilterExpressionVx(Text, E, DefaultOperator);
  } catch (const Exception&) {
    return 0;
  }
  if (E.ExpressionType != Types[Flags & 3]) InvariantBroken("the parser changed the operand type");
  if (Two != (E.Relation == foAND || E.Relation == foOR)) InvariantBroken("a second condition without its relation");
  if (E.Relation != foNon && E.Operator2 == foNon) InvariantBroken("a relation without a second condition");
  if (E.Relation == foNon && E.Operator2 != foNon) InvariantBroken("a second condition without a relation");
  if (E.Operator1 == foLike || E.Operator1 == foNotLike) CheckLikeOperand(Value, E.Operand1, CaseInsensitive);
  if (E.Operator2 == foLike || E.Operator2 == foNotLike) CheckLikeOperand(Value, E.Operand2, CaseInsensitive);
  return 0;
}

}  // namespace vx::fuzz
