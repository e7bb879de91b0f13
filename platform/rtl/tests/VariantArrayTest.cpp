// Variant arrays.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/rtl/Variant.h"
#include "platform/rtl/tests/VariantTestHelpers.h"

namespace vx {
namespace {

const char* BadIndex = "EVariantBadIndexError";
const char* BadIndexText = "Variant or safe array index out of bounds";

class VariantArrayTest : public VariantDotDecimalTest {};

TEST_F(VariantArrayTest, CreateGivesZeroedElementsOfTheType) {
  struct Case {
    TVarType Type;
    Variant Initial;
  };
  const Case Cases[] = {
      {varVariant, Variant()},
      {varInteger, Variant(0)},
      {varSmallint, VarAsType(Variant(0), varSmallint)},
      {varByte, Variant(Byte(0))},
      {varShortInt, Variant(ShortInt(0))},
      {varWord, Variant(Word(0))},
      {varLongWord, Variant(0u)},
      {varInt64, Variant(Int64(0))},
      {varUInt64, Variant(UInt64(0))},
      {varSingle, Variant(0.0f)},
      {varDouble, Variant(0.0)},
      {varCurrency, Variant(Currency())},
      {varDate, VarFromDateTime(0)},
      {varBoolean, Variant(false)},
      {varOleStr, VarAsType(Variant(""), varOleStr)},
      {varError, VarAsError(0)},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(VarTypeAsText(c.Type));
    Variant A = VarArrayCreate({-1, 2}, c.Type);
    EXPECT_EQ(VarType(A), varArray | c.Type);
    EXPECT_TRUE(VarIsArray(A));
    EXPECT_EQ(VarArrayDimCount(A), 1);
    EXPECT_EQ(VarArrayLowBound(A, 1), -1);
    EXPECT_EQ(VarArrayHighBound(A, 1), 2);
    for (Integer i = -1; i <= 2; ++i) EXPECT_TRUE(SameVariant(A.GetElement({i}), c.Initial)) << i;
  }
}

TEST_F(VariantArrayTest, StoredValuesAreConvertedToTheElementType) {
  struct Case {
    TVarType Type;
    Variant Value;
    Variant Stored;
  };
  const Case Cases[] = {
      {varInteger, Variant("7"), Variant(7)},
      {varInteger, Variant(2.5), Variant(2)},
      {varByte, Variant(255), Variant(Byte(255))},
      {varSmallint, Variant(-300), VarAsType(Variant(-300), varSmallint)},
      {varDouble, Variant(3), Variant(3.0)},
      {varSingle, Variant(0.5), Variant(0.5f)},
      {varCurrency, Variant(1.25), Variant(Currency::FromRaw(12500))},
      {varDate, Variant(45000.5), VarFromDateTime(45000.5)},
      {varBoolean, Variant(5), Variant(true)},
      {varUInt64, Variant(UInt64(UINT64_MAX)), Variant(UInt64(UINT64_MAX))},
      {varInt64, Variant(MinInt64), Variant(MinInt64)},
      {varOleStr, Variant(12), VarAsType(Variant("12"), varOleStr)},
      {varVariant, Variant("as is"), Variant("as is")},
      {varVariant, Null(), Null()},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(VarTypeAsText(c.Type) + " <- " + ::testing::PrintToString(c.Value));
    Variant A = VarArrayCreate({0, 1}, c.Type);
    A.SetElement({1}, c.Value);
    EXPECT_TRUE(SameVariant(A.GetElement({1}), c.Stored));
    EXPECT_TRUE(SameVariant(VarArrayGet(A, {1}), c.Stored));
  }
}

TEST_F(VariantArrayTest, FailedStoreLeavesTheElement) {
  struct Case {
    TVarType Type;
    Variant Value;
    const char* ErrorClass;
    const char* Text;
  };
  const Case Cases[] = {
      {varInteger, Variant("abc"), "EVariantTypeCastError",
       "Could not convert variant of type (UnicodeString) into type (Integer)"},
      {varInteger, Null(), "EVariantTypeCastError", "Could not convert variant of type (Null) into type (Integer)"},
      {varByte, Variant(256), "EVariantOverflowError",
       "Overflow while converting variant of type (Integer) into type (Byte)"},
      {varDouble, VarArrayOf({1}), "EVariantTypeCastError",
       "Could not convert variant of type (Array Variant) into type (Double)"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(VarTypeAsText(c.Type) + " <- " + ::testing::PrintToString(c.Value));
    Variant A = VarArrayCreate({0, 0}, c.Type);
    A.SetElement({0}, Variant(1));
    Variant Before = A.GetElement({0});
    EXPECT_TRUE(Raises([&] { A.SetElement({0}, c.Value); }, c.ErrorClass, c.Text));
    EXPECT_TRUE(SameVariant(A.GetElement({0}), Before));
  }
}

TEST_F(VariantArrayTest, ArrayOfKeepsTheValues) {
  Variant A = VarArrayOf({1, "a", Null(), 2.5, VarArrayOf({3, 4})});
  EXPECT_EQ(VarType(A), varArray | varVariant);
  EXPECT_EQ(VarArrayLowBound(A, 1), 0);
  EXPECT_EQ(VarArrayHighBound(A, 1), 4);
  EXPECT_TRUE(SameVariant(A[0], Variant(1)));
  EXPECT_TRUE(SameVariant(A[1], Variant("a")));
  EXPECT_TRUE(VarIsNull(A[2]));
  EXPECT_TRUE(SameVariant(A[3], Variant(2.5)));
  Variant Inner = A[4];
  ASSERT_TRUE(VarIsArray(Inner));
  EXPECT_TRUE(SameVariant(Inner[1], Variant(4)));

  Variant E = VarArrayOf({});
  EXPECT_EQ(VarArrayLowBound(E, 1), 0);
  EXPECT_EQ(VarArrayHighBound(E, 1), -1);
  EXPECT_TRUE(Raises([&] { E.GetElement({0}); }, BadIndex, BadIndexText));
}

TEST_F(VariantArrayTest, TwoDimensions) {
  Variant A = VarArrayCreate({1, 3, -2, 0}, varInteger);
  EXPECT_EQ(VarArrayDimCount(A), 2);
  EXPECT_EQ(VarArrayLowBound(A, 1), 1);
  EXPECT_EQ(VarArrayHighBound(A, 1), 3);
  EXPECT_EQ(VarArrayLowBound(A, 2), -2);
  EXPECT_EQ(VarArrayHighBound(A, 2), 0);
  for (Integer i = 1; i <= 3; ++i)
    for (Integer j = -2; j <= 0; ++j) VarArrayPut(A, i * 10 + j, {i, j});
  for (Integer i = 1; i <= 3; ++i)
    for (Integer j = -2; j <= 0; ++j) EXPECT_EQ(A.GetElement({i, j}).AsInteger(), i * 10 + j);
  // Three dimensions work the same way.
  Variant C = VarArrayCreate({0, 1, 0, 1, 0, 1}, varVariant);
  C.SetElement({1, 0, 1}, "x");
  EXPECT_EQ(C.GetElement({1, 0, 1}).AsString(), "x");
  EXPECT_TRUE(VarIsEmpty(C.GetElement({1, 1, 0})));
}

TEST_F(VariantArrayTest, BadIndexesAndDimensions) {
  Variant A = VarArrayCreate({1, 3, 0, 1}, varVariant);
  Variant Scalar(5);
  const char* InvalidArg = "EVariantInvalidArgError";
  const char* NotArray = "EVariantNotAnArrayError";
  struct Case {
    const char* Name;
    std::function<void()> F;
    const char* ErrorClass;
    const char* Text;
  };
  const Case Cases[] = {
      {"below the first low bound", [&] { A.GetElement({0, 0}); }, BadIndex, BadIndexText},
      {"above the first high bound", [&] { A.GetElement({4, 0}); }, BadIndex, BadIndexText},
      {"below the second low bound", [&] { A.GetElement({1, -1}); }, BadIndex, BadIndexText},
      {"above the second high bound", [&] { A.SetElement({1, 2}, 1); }, BadIndex, BadIndexText},
      {"one index for two dimensions", [&] { A.GetElement({1}); }, InvalidArg, "Invalid argument"},
      {"three indexes for two dimensions", [&] { A.SetElement({1, 0, 0}, 1); }, InvalidArg,
       "Invalid argument"},
      {"operator[] on two dimensions", [&] { (void)Variant(A[1]); }, InvalidArg, "Invalid argument"},
      {"low bound of dimension 0", [&] { VarArrayLowBound(A, 0); }, BadIndex, BadIndexText},
      {"high bound of dimension 3", [&] { VarArrayHighBound(A, 3); }, BadIndex, BadIndexText},
      {"element of a non-array", [&] { Scalar.GetElement({0}); }, NotArray, "Variant is not an array"},
      {"store into a non-array", [&] { Scalar.SetElement({0}, 1); }, NotArray, "Variant is not an array"},
      {"bounds of a non-array", [&] { VarArrayLowBound(Scalar, 1); }, NotArray, "Variant is not an array"},
      {"redim of a non-array", [&] { VarArrayRedim(Scalar, 1); }, NotArray, "Variant is not an array"},
      {"lock of a non-array", [&] { VarArrayLock(Scalar); }, NotArray, "Variant is not an array"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(Raises(c.F, c.ErrorClass, c.Text));
  }
  EXPECT_EQ(VarArrayDimCount(Scalar), 0);
  EXPECT_TRUE(SameVariant(Scalar, Variant(5)));
}

TEST_F(VariantArrayTest, CreateRejectsBadBoundsAndElementTypes) {
  struct Case {
    const char* Name;
    std::vector<Integer> Bounds;
    TVarType Type;
  };
  const Case Cases[] = {
      {"no bounds", {}, varInteger},
      {"odd bounds", {0, 1, 2}, varInteger},
      {"high below low - 1", {5, 3}, varInteger},
      {"second dimension below", {0, 1, 2, 0}, varInteger},
      {"too many elements", {0, MaxInt, 0, MaxInt}, varByte},
      {"Empty elements", {0, 1}, varEmpty},
      {"Null elements", {0, 1}, varNull},
      {"UnicodeString elements", {0, 1}, varUString},
      {"Dispatch elements", {0, 1}, varDispatch},
      {"array elements", {0, 1}, varArray | varInteger},
      {"custom code", {0, 1}, 0x0FFF},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(Raises([&] { VarArrayCreate(c.Bounds, c.Type); }, "EVariantArrayCreateError",
                       "Error creating variant or safe array"));
  }
  Variant Empty = VarArrayCreate({3, 2}, varInteger);
  EXPECT_EQ(VarArrayLowBound(Empty, 1), 3);
  EXPECT_EQ(VarArrayHighBound(Empty, 1), 2);
}

TEST_F(VariantArrayTest, RedimKeepsTheElementsThatStay) {
  struct Case {
    Integer HighBound;
    std::vector<Integer> Expected;
  };
  const Case Cases[] = {
      {4, {1, 2, 3, 0, 0}},
      {2, {1, 2, 3}},
      {0, {1}},
      {-1, {}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.HighBound);
    Variant A = VarArrayCreate({0, 2}, varInteger);
    for (Integer i = 0; i < 3; ++i) A[i] = i + 1;
    Variant Copy = A;
    VarArrayRedim(A, c.HighBound);
    EXPECT_EQ(VarArrayHighBound(A, 1), c.HighBound);
    for (std::size_t i = 0; i < c.Expected.size(); ++i)
      EXPECT_EQ(A.GetElement({Integer(i)}).AsInteger(), c.Expected[i]);
    // A copy taken before keeps its size.
    EXPECT_EQ(VarArrayHighBound(Copy, 1), 2);
  }
  Variant A = VarArrayCreate({0, 2}, varOleStr);
  VarArrayRedim(A, 3);
  EXPECT_TRUE(SameVariant(A[3], VarAsType(Variant(""), varOleStr)));
  EXPECT_TRUE(Raises([&] { VarArrayRedim(A, -2); }, "EVariantInvalidArgError", "Invalid argument"));
  EXPECT_EQ(VarArrayHighBound(A, 1), 3);
}

TEST_F(VariantArrayTest, RedimOfTwoDimensionsChangesTheLast) {
  Variant A = VarArrayCreate({0, 1, 0, 1}, varVariant);
  for (Integer i = 0; i <= 1; ++i)
    for (Integer j = 0; j <= 1; ++j) A.SetElement({i, j}, i * 10 + j);
  VarArrayRedim(A, 2);
  EXPECT_EQ(VarArrayHighBound(A, 1), 1);
  EXPECT_EQ(VarArrayHighBound(A, 2), 2);
  for (Integer i = 0; i <= 1; ++i) {
    for (Integer j = 0; j <= 1; ++j) EXPECT_EQ(A.GetElement({i, j}).AsInteger(), i * 10 + j);
    EXPECT_TRUE(VarIsEmpty(A.GetElement({i, 2})));
  }
}

TEST_F(VariantArrayTest, CopiesAreIndependent) {
  Variant A = VarArrayOf({1, 2});
  Variant B = A;
  B[0] = 10;
  EXPECT_EQ(A.GetElement({0}).AsInteger(), 1);
  EXPECT_EQ(B.GetElement({0}).AsInteger(), 10);
  A[1] = 20;
  EXPECT_EQ(B.GetElement({1}).AsInteger(), 2);
  // An array stored into itself keeps the elements it had.
  A.SetElement({0}, A);
  Variant Inner = A[0];
  ASSERT_TRUE(VarIsArray(Inner));
  EXPECT_EQ(Inner.GetElement({0}).AsInteger(), 1);
  EXPECT_EQ(Inner.GetElement({1}).AsInteger(), 20);
  // Element references read and assign.
  B[1] = A[1];
  EXPECT_EQ(Variant(B[1]).AsInteger(), 20);
}

TEST_F(VariantArrayTest, LockGivesTheElementsInMemory) {
  Variant A = VarArrayCreate({0, 3}, varByte);
  Variant Before = A;
  auto* P = static_cast<Byte*>(VarArrayLock(A));
  std::memcpy(P, "\x01\x02\x03\x04", 4);
  // A copy taken while locked is its own.
  Variant During = A;
  P[0] = 9;
  EXPECT_TRUE(Raises([&] { VarArrayRedim(A, 5); }, "EVariantArrayLockedError",
                     "Variant or safe array is locked"));
  VarArrayUnlock(A);
  EXPECT_EQ(A.GetElement({0}).AsInteger(), 9);
  EXPECT_EQ(A.GetElement({3}).AsInteger(), 4);
  EXPECT_EQ(During.GetElement({0}).AsInteger(), 1);
  EXPECT_EQ(Before.GetElement({0}).AsInteger(), 0);
  EXPECT_TRUE(Raises([&] { VarArrayUnlock(A); }, "EVariantUnexpectedError", "Unexpected variant error"));
  VarArrayRedim(A, 5);
  EXPECT_EQ(VarArrayHighBound(A, 1), 5);

  // Two-dimensional storage: the first index varies fastest.
  Variant M = VarArrayCreate({0, 1, 0, 2}, varInteger);
  M.SetElement({1, 2}, 7);
  auto* Q = static_cast<Integer*>(VarArrayLock(M));
  EXPECT_EQ(Q[1 + 2 * 2], 7);
  VarArrayUnlock(M);
  Variant Flags = VarArrayCreate({0, 1}, varBoolean);
  Flags[1] = true;
  auto* F = static_cast<SmallInt*>(VarArrayLock(Flags));
  EXPECT_EQ(F[0], 0);
  EXPECT_EQ(F[1], -1);
  VarArrayUnlock(Flags);
}

TEST_F(VariantArrayTest, CastConvertsEveryElement) {
  Variant A = VarArrayCreate({0, 1, 1, 2}, varVariant);
  A.SetElement({0, 1}, "1.5");
  A.SetElement({1, 1}, 2);
  A.SetElement({0, 2}, true);
  A.SetElement({1, 2}, Variant());
  Variant D = VarAsType(A, varArray | varDouble);
  EXPECT_EQ(VarType(D), varArray | varDouble);
  EXPECT_EQ(VarArrayLowBound(D, 2), 1);
  EXPECT_TRUE(SameVariant(D.GetElement({0, 1}), Variant(1.5)));
  EXPECT_TRUE(SameVariant(D.GetElement({1, 1}), Variant(2.0)));
  EXPECT_TRUE(SameVariant(D.GetElement({0, 2}), Variant(-1.0)));
  EXPECT_TRUE(SameVariant(D.GetElement({1, 2}), Variant(0.0)));
  A.SetElement({1, 2}, "x");
  EXPECT_TRUE(Raises([&] { VarAsType(A, varArray | varDouble); }, "EVariantTypeCastError",
                     "Could not convert variant of type (UnicodeString) into type (Double)"));
}

}  // namespace
}  // namespace vx
