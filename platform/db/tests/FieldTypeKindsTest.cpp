#include <gtest/gtest.h>

#include "platform/db/DBTypes.h"
#include "platform/db/Fields.h"

namespace vx {
namespace {

bool Made(TFieldType T, TClass C) {
  TFieldClass Made = DefaultFieldClass(T);
  return Made && Made->InheritsFrom(C);
}

// The kinds follow the field classes the framework makes for each type, so
// that a routine asking "is this numeric" gets the answer a TNumericField
// would give.
TEST(FieldTypeKindsTest, FollowTheFieldClasses) {
  for (int I = 0; I < FieldTypeCount; ++I) {
    const auto T = static_cast<TFieldType>(I);
    SCOPED_TRACE(FieldTypeName(T));
    EXPECT_EQ(IsIntegerFieldType(T), Made(T, TIntegerField::StaticClass()));
    EXPECT_EQ(IsFloatFieldType(T), Made(T, TFloatField::StaticClass()));
    EXPECT_EQ(IsBcdFieldType(T), Made(T, TBCDField::StaticClass()) || Made(T, TFMTBCDField::StaticClass()));
    EXPECT_EQ(IsNumericFieldType(T), Made(T, TNumericField::StaticClass()));
    EXPECT_EQ(IsDateTimeFieldType(T), Made(T, TDateTimeField::StaticClass()) ||
                                          Made(T, TSQLTimeStampField::StaticClass()) ||
                                          Made(T, TSQLTimeStampOffsetField::StaticClass()));
    EXPECT_EQ(IsBlobFieldType(T), Made(T, TBlobField::StaticClass()));
    // A GUID and an interval are held in string fields but are not text.
    const bool TextClass = Made(T, TStringField::StaticClass()) && T != ftGuid && T != ftOraInterval;
    EXPECT_EQ(IsTextFieldType(T), TextClass || Made(T, TMemoField::StaticClass()));
    const bool BinaryBlob = Made(T, TBlobField::StaticClass()) && !Made(T, TMemoField::StaticClass());
    EXPECT_EQ(IsBinaryFieldType(T), Made(T, TBinaryField::StaticClass()) || BinaryBlob);
  }
}

// Every BLOB type is text or binary, never both; the kinds of values do not
// overlap.
TEST(FieldTypeKindsTest, KindsDoNotOverlap) {
  for (int I = 0; I < FieldTypeCount; ++I) {
    const auto T = static_cast<TFieldType>(I);
    SCOPED_TRACE(FieldTypeName(T));
    const int Kinds = int(IsTextFieldType(T)) + int(IsBinaryFieldType(T)) + int(IsNumericFieldType(T)) +
                      int(IsDateTimeFieldType(T));
    EXPECT_LE(Kinds, 1);
    if (IsBlobFieldType(T)) {
      EXPECT_EQ(Kinds, 1);
    }
    const int Numerics = int(IsIntegerFieldType(T)) + int(IsFloatFieldType(T)) + int(IsBcdFieldType(T));
    EXPECT_EQ(Numerics, int(IsNumericFieldType(T)));
  }
  // Beyond the last type nothing is classified.
  EXPECT_FALSE(IsTextFieldType(static_cast<TFieldType>(FieldTypeCount)));
  EXPECT_FALSE(IsBlobFieldType(static_cast<TFieldType>(FieldTypeCount)));
}

}  // namespace
}  // namespace vx
