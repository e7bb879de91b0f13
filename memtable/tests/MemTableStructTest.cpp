// Structure, data fields and the value cast of the record store.

#include <gtest/gtest.h>

#include <ostream>

#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"

namespace vx {
namespace {

using mttest::TStoreFixture;

// ---------------------------------------------------------------------------
// Component names

struct TNameCase {
  const char* Title;
  std::vector<const char*> Earlier;  // field names added before
  const char* FieldName;
  const char* Expected;
};
void PrintTo(const TNameCase& C, std::ostream* Os) { *Os << C.Title; }


class ComponentNames : public ::testing::TestWithParam<TNameCase> {};

TEST_P(ComponentNames, FollowTheFieldName) {
  TStoreFixture S;
  for (const char* N : GetParam().Earlier) S.Add<TMTStringDataFieldVx>(N);
  EXPECT_EQ(S.Add<TMTStringDataFieldVx>(GetParam().FieldName)->Name(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ComponentNames,
    ::testing::Values(TNameCase{"Blank", {}, "Order Date", "OrderDate"},
                      TNameCase{"Second", {"Order Date"}, "Order-Date", "OrderDate2"},
                      TNameCase{"Third", {"Order Date", "Order-Date"}, "Order_Date", "Order_Date"},
                      TNameCase{"Digit", {}, "1st", "MTStringDataFieldVx1st"},
                      TNameCase{"NonAscii", {}, "Größe", "Gre"},
                      TNameCase{"OnlySymbols", {}, "%%", "MTStringDataFieldVx"}),
    [](const auto& Info) { return String(Info.param.Title); });

TEST(ComponentNames, CaseOnlyRenameSkipsDuplicateCheckAndCountsItself) {
  TStoreFixture S;
  auto* Qty = S.Add<TMTNumericDataFieldVx>("Qty");
  Qty->SetFieldName("QTY");
  EXPECT_EQ(Qty->GetFieldName(), "QTY");
  EXPECT_EQ(Qty->Name(), "QTY2");
}

TEST(ComponentNames, DuplicateAndEmptyNamesRaiseAndKeepTheOldName) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("A");
  auto* B = S.Add<TMTStringDataFieldVx>("B");
  EXPECT_THROW(B->SetFieldName("a"), EDatabaseError);
  EXPECT_THROW(B->SetFieldName(""), EDatabaseError);
  EXPECT_EQ(B->GetFieldName(), "B");
  EXPECT_EQ(B->Name(), "B");
  try {
    B->SetFieldName("A");
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Duplicate field name 'A'");
  }
}

// ---------------------------------------------------------------------------
// Lookups

TEST(StructLookups, FieldsIndexAndFieldByName) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("Name");
  S.Add<TMTNumericDataFieldVx>("Qty");
  S.Add<TMTNumericDataFieldVx>("Price");
  EXPECT_EQ(S.Struct()->FieldsIndex("price; name"), (TIntArray{2, 0}));
  EXPECT_EQ(S.Struct()->FieldsIndex("QTY"), (TIntArray{1}));
  EXPECT_TRUE(S.Struct()->FieldsIndex("Missing").empty());
  EXPECT_THROW(S.Struct()->FieldsIndex("Name;Missing"), EDatabaseError);
  try {
    S.Struct()->FieldByName("Missing");
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "DataStruct: Field 'Missing' not found");
  }
}

TEST(StructLookups, SetIndexAnnouncesEvenInsideUpdate) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("A");
  auto* B = S.Add<TMTStringDataFieldVx>("B");
  Integer Changes = 0;
  S.Struct()->SetOnStructChanged([&](TObject*) { ++Changes; });
  S.Struct()->BeginUpdate();
  B->SetDisplayLabel("Bee");
  EXPECT_EQ(Changes, 0);
  B->SetIndex(0);
  EXPECT_EQ(Changes, 1);
  S.Struct()->EndUpdate(true);
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(S.Struct()->DataFields(0), B);
}

TEST(StructLookups, ChangeFieldTypeKeepsPlaceNameAndGuid) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("A");
  auto* B = S.Add<TMTStringDataFieldVx>("B");
  B->SetDisplayLabel("Bee");
  const String Guid = B->GUID();
  TMTDataFieldVx* N = S.Struct()->ChangeFieldType("b", TMTNumericDataFieldVx::StaticClass());
  ASSERT_EQ(S.Struct()->Count(), 2);
  EXPECT_EQ(S.Struct()->DataFields(1), N);
  EXPECT_EQ(N->GUID(), Guid);
  EXPECT_EQ(N->GetFieldName(), "b");
  EXPECT_EQ(N->GetDisplayLabel(), "Bee");
  EXPECT_EQ(N->GetAlignment(), taRightJustify);
}

// ---------------------------------------------------------------------------
// Restructuring a table that holds records

class Restructure : public ::testing::Test {
 protected:
  void SetUp() override {
    S.Add<TMTStringDataFieldVx>("Name");
    S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
    S.Append({"alpha", 1});
    S.Append({"beta-long", 22});
  }
  TStoreFixture S;
};

TEST_F(Restructure, CopyKeepsKeptColumnsAndGivesNullToNewOnes) {
  std::unique_ptr<TMTDataStructVx> Copy = S.Struct()->BeginRestructure();
  static_cast<TMTStringDataFieldVx*>(Copy->DataFields(0))->SetSize(4);
  Copy->CreateField<TMTBooleanDataFieldVx>()->SetFieldName("Flag");
  S.Struct()->EndRestructure(std::move(Copy), true);
  ASSERT_EQ(S.Struct()->Count(), 3);
  EXPECT_EQ(S.Value(0, 0).AsString(), "alph");
  EXPECT_EQ(S.Value(1, 0).AsString(), "beta");
  EXPECT_EQ(S.Value(1, 1).AsInteger(), 22);
  EXPECT_TRUE(VarIsNull(S.Value(0, 2)));
}

TEST_F(Restructure, AStructureBuiltFromScratchLosesTheValues) {
  TMTDataStructVx Fresh(nullptr);
  Fresh.CreateField<TMTStringDataFieldVx>()->SetFieldName("Name");
  S.Struct()->Assign(&Fresh);
  EXPECT_TRUE(VarIsNull(S.Value(0, 0)));
  EXPECT_NE(S.Struct()->DataFields(0)->GUID(), Fresh.DataFields(0)->GUID());
}

TEST_F(Restructure, AFailingConversionLeavesEveryRecordAndTheStructure) {
  S.Append({"gamma", 3});
  S.List()->SetValue(2, 0, "not a number");
  std::unique_ptr<TMTDataStructVx> Copy = S.Struct()->GetCopy();
  Copy->ChangeFieldType("Name", TMTNumericDataFieldVx::StaticClass());
  // The first two names are no numbers either; the point is that nothing changes.
  EXPECT_THROW(S.Struct()->EndRestructure(std::move(Copy), true), EVariantError);
  ASSERT_EQ(S.Struct()->Count(), 2);
  EXPECT_TRUE(Is<TMTStringDataFieldVx>(S.Struct()->DataFields(0)));
  EXPECT_EQ(S.Value(0, 0).AsString(), "alpha");
  EXPECT_EQ(S.Value(2, 0).AsString(), "not a number");
  EXPECT_EQ(S.Value(1, 1).AsInteger(), 22);
}

TEST_F(Restructure, ConversionStopsAtTheFirstBadRecordWithoutTouchingEarlierOnes) {
  TStoreFixture T;
  T.Add<TMTStringDataFieldVx>("Num");
  T.Append({"1"});
  T.Append({"2"});
  T.Append({"x"});
  std::unique_ptr<TMTDataStructVx> Copy = T.Struct()->GetCopy();
  Copy->ChangeFieldType("Num", TMTNumericDataFieldVx::StaticClass());
  EXPECT_THROW(T.Struct()->EndRestructure(std::move(Copy), true), EVariantError);
  EXPECT_EQ(T.Value(0, 0).VType(), varString);
  EXPECT_EQ(T.Value(0, 0).AsString(), "1");
}

TEST_F(Restructure, WideStringsAreNotCut) {
  std::unique_ptr<TMTDataStructVx> Copy = S.Struct()->GetCopy();
  auto* F = static_cast<TMTStringDataFieldVx*>(Copy->DataFields(0));
  F->SetStringDataType(fdtWideStringVx);
  F->SetSize(2);
  S.Struct()->EndRestructure(std::move(Copy), true);
  EXPECT_EQ(S.Value(1, 0).AsString(), "beta-long");
}

// Records made before a change of the column count keep their whole life:
// editing, cancelling, cached changes and their revert, and a change back.
TEST_F(Restructure, RecordsFromBeforeAGrownStructureEditCancelAndRevert) {
  S.List()->SetCachedUpdates(true);
  TMemoryRecordVx* R = S.List()->Rec(1);
  R->Edit();
  R->SetDataValue(1, dvvValueVx, 23);
  std::unique_ptr<TMTDataStructVx> Copy = S.Struct()->BeginRestructure();
  Copy->CreateField<TMTBooleanDataFieldVx>()->SetFieldName("Flag");
  S.Struct()->EndRestructure(std::move(Copy), true);
  // The pre-edit copy followed the structure: cancelling restores it whole.
  R->Cancel();
  ASSERT_EQ(R->Data().Length(), 3);
  EXPECT_EQ(R->GetDataValue(1, dvvValueVx).AsInteger(), 22);
  EXPECT_TRUE(VarIsNull(R->GetDataValue(2, dvvValueVx)));

  R->Edit();
  R->SetDataValue(2, dvvValueVx, true);
  R->SetDataValue(0, dvvValueVx, "beta-new");
  R->Post();
  EXPECT_EQ(R->UpdateStatus(), usModified);
  EXPECT_EQ(R->GetDataValue(0, dvvOldValueVx).AsString(), "beta-long");
  EXPECT_TRUE(R->GetDataValue(2, dvvValueVx).AsBoolean());
  S.Append({"gamma", 3, false});
  EXPECT_EQ(S.List()->Rec(2)->Data().Length(), 3);
  S.List()->RevertRecord(1);
  EXPECT_EQ(S.Value(1, 0).AsString(), "beta-long");
  EXPECT_TRUE(VarIsNull(S.Value(1, 2)));
  EXPECT_THROW(R->GetDataValue(0, dvvOldValueVx), Exception);

  // Back to two columns: every record, older or newer, holds two values.
  Copy = S.Struct()->BeginRestructure();
  delete Copy->DataFields(2);
  S.Struct()->EndRestructure(std::move(Copy), true);
  for (Integer I = 0; I < S.List()->Count(); ++I) {
    ASSERT_EQ(S.List()->Rec(I)->Data().Length(), 2);
    EXPECT_THROW(S.List()->Rec(I)->GetDataValue(2, dvvValueVx), EListError);
  }
  EXPECT_EQ(S.Value(0, 0).AsString(), "alpha");
  EXPECT_EQ(S.Value(2, 1).AsInteger(), 3);
}

TEST(RestructureText, CutsAtCharacterBoundaries) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("T");
  S.Append({"äöü€x"});
  std::unique_ptr<TMTDataStructVx> Copy = S.Struct()->GetCopy();
  static_cast<TMTStringDataFieldVx*>(Copy->DataFields(0))->SetSize(4);
  S.Struct()->EndRestructure(std::move(Copy), true);
  EXPECT_EQ(S.Value(0, 0).AsString(), "äöü€");
}

// ---------------------------------------------------------------------------
// Typed fields

TEST(TypedFields, NumericDefaults) {
  TStoreFixture S;
  auto* N = S.Add<TMTNumericDataFieldVx>("N");
  EXPECT_EQ(N->NumericDataType(), fdtSmallintVx);
  EXPECT_EQ(N->GetAlignment(), taRightJustify);
  EXPECT_EQ(N->Precision(), 15);
  EXPECT_THROW(N->SetScale(2), EDatabaseError);
  N->SetNumericDataType(fdtBCDVx);
  EXPECT_EQ(N->GetScale(), 4);
  EXPECT_EQ(N->VarDataType(), varCurrency);
}

TEST(TypedFields, GuidKindThroughPropertyAndThroughAssignDataType) {
  TStoreFixture S;
  auto* A = S.Add<TMTStringDataFieldVx>("A");
  auto* B = S.Add<TMTStringDataFieldVx>("B");
  A->SetStringDataType(fdtGuidVx);
  B->AssignDataType(ftGuid);
  EXPECT_EQ(A->Size(), 38);
  EXPECT_EQ(B->Size(), 20);
  EXPECT_EQ(B->DataType(), ftGuid);
}

TEST(TypedFields, DisplayWidths) {
  TStoreFixture S;
  auto* Str = S.Add<TMTStringDataFieldVx>("S");
  Str->SetSize(250);
  EXPECT_EQ(Str->GetDisplayWidth(), 100);
  EXPECT_EQ(S.Add<TMTBooleanDataFieldVx>("B")->GetDisplayWidth(), 5);
  EXPECT_EQ(S.Add<TMTDateTimeDataFieldVx>("D")->GetDisplayWidth(), 18);
  Str->SetDisplayWidth(7);
  EXPECT_EQ(Str->GetDisplayWidth(), 7);
}

struct TAssignTypeCase {
  TClass FieldClass;
  TFieldType Type;
  bool Raises;
  TFieldType After;
};
void PrintTo(const TAssignTypeCase& C, std::ostream* Os) { *Os << C.FieldClass->ClassName() << " " << int(C.Type); }


class AssignDataType : public ::testing::TestWithParam<TAssignTypeCase> {};

TEST_P(AssignDataType, AcceptsItsFamilyOnly) {
  TStoreFixture S;
  TMTDataFieldVx* F = S.Struct()->CreateField(GetParam().FieldClass);
  if (GetParam().Raises) {
    try {
      F->AssignDataType(GetParam().Type);
      FAIL();
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), GetParam().FieldClass == TMTDataFieldVx::StaticClass()
                                 ? "Can't assign DataType from Field"
                                 : "Can not assign DataType from Field");
    }
  } else {
    F->AssignDataType(GetParam().Type);
  }
  EXPECT_EQ(F->DataType(), GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(
    Types, AssignDataType,
    ::testing::Values(TAssignTypeCase{TMTDataFieldVx::StaticClass(), ftString, true, ftUnknown},
                      TAssignTypeCase{TMTStringDataFieldVx::StaticClass(), ftFixedWideChar, false, ftFixedWideChar},
                      TAssignTypeCase{TMTStringDataFieldVx::StaticClass(), ftInteger, true, ftString},
                      TAssignTypeCase{TMTNumericDataFieldVx::StaticClass(), ftFMTBcd, false, ftFMTBcd},
                      TAssignTypeCase{TMTNumericDataFieldVx::StaticClass(), ftDate, true, ftSmallint},
                      TAssignTypeCase{TMTBlobDataFieldVx::StaticClass(), ftString, false, ftBlob},
                      TAssignTypeCase{TMTBlobDataFieldVx::StaticClass(), ftWideMemo, false, ftWideMemo},
                      TAssignTypeCase{TMTBooleanDataFieldVx::StaticClass(), ftString, false, ftBoolean},
                      TAssignTypeCase{TMTVariantDataFieldVx::StaticClass(), ftBlob, true, ftVariant},
                      TAssignTypeCase{TMTRefObjectFieldVx::StaticClass(), ftString, true, ftUnknown},
                      TAssignTypeCase{TMTSQLTimeStampDataFieldVx::StaticClass(), ftTimeStampOffset, false,
                                      ftTimeStampOffset}));

TEST(TypedFields, VariantBytesByAssignDataTypeStoreUncast) {
  TStoreFixture S;
  auto* A = S.Add<TMTVariantDataFieldVx>("A");
  auto* B = S.Add<TMTVariantDataFieldVx>("B");
  A->AssignDataType(ftBytes);
  B->SetVariantDataType(fdtBytes);
  EXPECT_EQ(A->VarDataType(), varVariant);
  EXPECT_EQ(B->VarDataType(), VarArrayOfBytesVarType);
}

TEST(TypedFields, CopyingAStructureKeepsTheTargetsKindForInterfaceAndVariantFields) {
  TStoreFixture S;
  S.Add<TMTInterfaceDataFieldVx>("I")->SetInterfaceDataType(fdtIDispatchVx);
  S.Add<TMTVariantDataFieldVx>("V")->SetVariantDataType(fdtBytes);
  TMTDataStructVx Copy(nullptr);
  Copy.Assign(S.Struct());
  EXPECT_EQ(Copy.DataFields(0)->DataType(), ftInterface);
  EXPECT_EQ(Copy.DataFields(1)->DataType(), ftVariant);
}

// ---------------------------------------------------------------------------
// Building from framework definitions and fields

TEST(Builders, FromFieldDefsAndBack) {
  TStoreFixture S;
  TFieldDefs Defs(nullptr);
  Defs.Add("Id", ftAutoInc);
  Defs.Add("Name", ftString, 30, true);
  Defs.Add("Amount", ftBCD, 2);
  Defs.Items(2)->SetPrecision(12);
  S.Struct()->BuildStructFromFieldDefs(&Defs);
  ASSERT_EQ(S.Struct()->Count(), 3);
  EXPECT_TRUE(S.Struct()->DataFields(0)->GetAutoIncrement());
  EXPECT_EQ(S.Struct()->DataFields(1)->Size(), 30);
  EXPECT_TRUE(S.Struct()->DataFields(1)->GetRequired());
  EXPECT_EQ(static_cast<TMTNumericDataFieldVx*>(S.Struct()->DataFields(2))->Precision(), 12);
  TFieldDefs Back(nullptr);
  S.Struct()->BuildFieldDefsFromStruct(&Back);
  ASSERT_EQ(Back.Count(), 3);
  EXPECT_EQ(Back.Items(0)->DataType(), ftAutoInc);
  EXPECT_EQ(Back.Items(1)->Size(), 30);
  EXPECT_TRUE(Back.Items(1)->Required());
  EXPECT_EQ(Back.Items(2)->Precision(), 12);
}

TEST(Builders, AnUnsupportedTypeRaisesAndBuildsNothing) {
  TStoreFixture S;
  S.Add<TMTStringDataFieldVx>("Kept");
  TFieldDefs Defs(nullptr);
  Defs.Add("Name", ftString, 10);
  Defs.Add("Nested", ftDataSet);
  try {
    S.Struct()->BuildStructFromFieldDefs(&Defs);
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Unsupported field type (DataSet) in field Nested");
  }
  ASSERT_EQ(S.Struct()->Count(), 1);
  EXPECT_EQ(S.Struct()->DataFields(0)->GetFieldName(), "Kept");
}

TEST(Builders, ACopyWithoutStoreClearsItself) {
  TMTDataStructVx Copy(nullptr);
  Copy.CreateField<TMTStringDataFieldVx>()->SetFieldName("Old");
  TFieldDefs Defs(nullptr);
  Defs.Add("New", ftInteger);
  Copy.BuildStructFromFieldDefs(&Defs);
  ASSERT_EQ(Copy.Count(), 1);
  EXPECT_EQ(Copy.DataFields(0)->GetFieldName(), "New");
}

TEST(Builders, DisplayPropertiesTravelBothWays) {
  TStoreFixture S;
  TFloatField Src(nullptr);
  Src.SetFieldName("Price");
  Src.SetDisplayLabel("Unit price");
  Src.SetCurrency(true);
  Src.SetMaxValue(99.5);
  Src.SetVisible(false);
  TMTDataFieldVx* F = S.Struct()->BuildAndCopyDataFieldForField(&Src);
  auto* N = dynamic_cast<TMTNumericDataFieldVx*>(F);
  ASSERT_NE(N, nullptr);
  EXPECT_EQ(N->NumericDataType(), fdtFloatVx);
  EXPECT_EQ(N->GetDisplayLabel(), "Unit price");
  EXPECT_TRUE(N->IsCurrency());
  EXPECT_DOUBLE_EQ(N->MaxValue(), 99.5);
  EXPECT_FALSE(N->GetVisible());
  TFloatField Dest(nullptr);
  N->AssignPropsTo(&Dest);
  EXPECT_EQ(Dest.DisplayLabel(), "Unit price");
  EXPECT_TRUE(Dest.IsCurrency());
  EXPECT_DOUBLE_EQ(Dest.MaxValue(), 99.5);
}

TEST(Builders, TheFeaturesHookBuildsFieldsWhenInstalled) {
  TStoreFixture S;
  TIntegerField Src(nullptr);
  Src.SetFieldName("Id");
  const TBuildMTDataFieldForFieldProcVx Old = BuildMTDataFieldForFieldHookVx();
  BuildMTDataFieldForFieldHookVx() = [](TMTDataStructVx* Struct, TField* Field) {
    TMTDataFieldVx* F = Struct->BuildAndCopyDataFieldForField(Field);
    F->SetDisplayLabel("from hook");
    return F;
  };
  TFields Fields(nullptr);
  Fields.Add(&Src);
  S.Struct()->BuildStructFromFields(&Fields);
  Fields.Remove(&Src);
  BuildMTDataFieldForFieldHookVx() = Old;
  ASSERT_EQ(S.Struct()->Count(), 1);
  EXPECT_EQ(S.Struct()->DataFields(0)->GetDisplayLabel(), "from hook");
}

// ---------------------------------------------------------------------------
// Value cast and registration

struct TCastCase {
  const char* Title;
  Variant Source;
  TVarType Type;
  TVarType ResultType;
  const char* Text;
};
void PrintTo(const TCastCase& C, std::ostream* Os) { *Os << C.Title; }


class ValueCast : public ::testing::TestWithParam<TCastCase> {};

TEST_P(ValueCast, FollowsTheStoreRules) {
  Variant Dest;
  memtabledata::DataVarCast(Dest, GetParam().Source, GetParam().Type);
  EXPECT_EQ(Dest.VType(), GetParam().ResultType);
  if (GetParam().Text) {
    EXPECT_EQ(VarToStr(Dest), GetParam().Text);
  }
}

Variant ThreeBytes() {
  Variant A = VarArrayCreate({0, 2}, varByte);
  A.SetElement({0}, Variant(Byte('a')));
  A.SetElement({1}, Variant(Byte('b')));
  A.SetElement({2}, Variant(Byte('c')));
  return A;
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueCast,
                         ::testing::Values(TCastCase{"NullStays", Null(), varInteger, varNull, nullptr},
                                           TCastCase{"EmptyStays", Variant(), varInteger, varEmpty, nullptr},
                                           TCastCase{"VariantUncast", Variant("7"), varVariant, varUString, "7"},
                                           TCastCase{"BytesToText", ThreeBytes(), varString, varString, "abc"},
                                           TCastCase{"TextToInteger", Variant("42"), varInteger, varInteger, "42"}),
                         [](const auto& Info) { return String(Info.param.Title); });

TEST(Registration, TheThirteenClassesComeAndGo) {
  const std::vector<const char*> Names = {
      "TMemTableDataVx",         "TMTDataStructVx",        "TRecordsListVx",        "TMTDataFieldVx",
      "TMTStringDataFieldVx",    "TMTNumericDataFieldVx",  "TMTDateTimeDataFieldVx", "TMTBlobDataFieldVx",
      "TMTBooleanDataFieldVx",   "TMTInterfaceDataFieldVx", "TMTVariantDataFieldVx", "TMTRefObjectFieldVx",
      "TMTSQLTimeStampDataFieldVx"};
  for (const char* N : Names) EXPECT_NE(GetClass(N), nullptr) << N;
  UnregisterMemTableClasses();
  for (const char* N : Names) EXPECT_EQ(GetClass(N), nullptr) << N;
  RegisterMemTableClasses();
  for (const char* N : Names) EXPECT_NE(GetClass(N), nullptr) << N;
}

TEST(Registration, DefaultClassesByType) {
  EXPECT_EQ(DefaultDataFieldClasses(ftOraClob), TMTBlobDataFieldVx::StaticClass());
  EXPECT_EQ(DefaultDataFieldClasses(ftUnknown), TMTRefObjectFieldVx::StaticClass());
  EXPECT_EQ(DefaultDataFieldClasses(ftVarBytes), TMTVariantDataFieldVx::StaticClass());
  EXPECT_EQ(DefaultDataFieldClasses(ftCursor), nullptr);
  EXPECT_EQ(DefaultDataFieldClasses(ftObject), nullptr);
}

}  // namespace
}  // namespace vx
