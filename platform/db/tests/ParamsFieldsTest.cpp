/*
 * Checks how a parameter takes over the attributes of a field and how a whole parameter list
 * travels as a Variant. MakeTyped builds an open data set with one record of values and one of
 * Nulls, which the AssignField table and the AssignFieldValue test read. PackageParams turns a
 * list into nested arrays and UnpackParams rebuilds a list from them, replacing the old contents
 * just when the package is well formed. The provider tests send the same kind of package through
 * PSGetParams and PSSetParams, with TParamDataSet supplying the list.
 */
#include <gtest/gtest.h>

#include "platform/db/DB.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"

namespace vx {
namespace {

// A data set with parameters, as a query would have them.
class TParamDataSet : public TRefDataSet {
 public:
  TParamDataSet() : TRefDataSet(nullptr), FParams(this) {}
  // The method is const but hands out a list that callers change, hence the const_cast. The list
  // remains a member of the data set, so the pointer must not be deleted or kept beyond it.
  TParams* GetParams() const override { return const_cast<TParams*>(&FParams); }
  TParams FParams;
};

std::unique_ptr<TRefDataSet> MakeTyped() {
  auto DS = std::make_unique<TRefDataSet>(nullptr);
  DS->FieldDefs()->Add("Id", ftInteger);
  DS->FieldDefs()->Add("Name", ftString, 20);
  DS->FieldDefs()->Add("Code", ftFixedChar, 4);
  DS->FieldDefs()->Add("Price", ftFloat);
  DS->FieldDefs()->Add("Amount", ftBCD, 2);
  // Add has no argument for the precision here, so it is set afterwards on definition 4, which is
  // Amount. A parameter later takes the BCD size 2 as its numeric scale and this 12 as its
  // precision.
  DS->FieldDefs()->Items(4)->SetPrecision(12);
  // The two memo columns differ in size because AssignField treats them differently: the one of
  // 300 arrives in the parameter as ftString, the one of 10 stays ftMemo.
  DS->FieldDefs()->Add("Note", ftMemo, 300);
  DS->FieldDefs()->Add("Short", ftMemo, 10);
  DS->FieldDefs()->Add("Flag", ftBoolean);
  DS->AddRecordValues({Variant(7), Variant("Ann"), Variant("AB"), Variant(2.5), Variant(Currency(12)),
                       Variant("long"), Variant("short"), Variant(true)});
  DS->AddRecordValues({Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null()});
  // The data set is handed over on its first record; one Next() reaches the record of Nulls.
  DS->Open();
  return DS;
}

// Type and Size are what the parameter must have after the assignment, which need not be the
// column's own type: Note is a memo column but expects ftString.
struct AssignCase {
  const char* Field;
  TFieldType Type;
  Integer Size;
  Variant Value;  // of the first record
};

class AssignFieldTest : public ::testing::TestWithParam<AssignCase> {};

TEST_P(AssignFieldTest, TakesNameTypeSizeAndValue) {
  const AssignCase& C = GetParam();
  auto DS = MakeTyped();
  TParams Params;
  // The parameter type is set beforehand because a field has none to give, so the assignment has
  // to leave it alone.
  TParam* P = Params.CreateParam(ftUnknown, "x", ptInput);
  P->AssignField(DS->FieldByName(C.Field));
  EXPECT_EQ(P->Name(), C.Field);
  EXPECT_EQ(P->DataType(), C.Type);
  EXPECT_EQ(P->Size(), C.Size);
  EXPECT_EQ(P->ParamType(), ptInput);  // kept
  EXPECT_TRUE(P->Bound());
  // Compares by value, so the parameter may hold another Variant type than the expected one.
  EXPECT_EQ(VarCompareValue(P->Value(), C.Value), vrEqual) << C.Field;

  DS->Next();  // the Null record clears the value but keeps the type
  P->AssignField(DS->FieldByName(C.Field));
  EXPECT_TRUE(P->IsNull());
  EXPECT_TRUE(VarIsNull(P->Value()));
  EXPECT_EQ(P->DataType(), C.Type);
  EXPECT_TRUE(P->Bound());
}

INSTANTIATE_TEST_SUITE_P(Table, AssignFieldTest,
                         ::testing::Values(AssignCase{"Id", ftInteger, 0, Variant(7)},
                                           AssignCase{"Name", ftString, 20, Variant("Ann")},
                                           AssignCase{"Code", ftFixedChar, 4, Variant("AB")},
                                           AssignCase{"Price", ftFloat, 0, Variant(2.5)},
                                           AssignCase{"Amount", ftBCD, 2, Variant(Currency(12))},
                                           AssignCase{"Note", ftString, 300, Variant("long")},
                                           AssignCase{"Short", ftMemo, 10, Variant("short")},
                                           AssignCase{"Flag", ftBoolean, 0, Variant(true)}));

TEST(AssignFieldValueTest, TakesTheFieldsTypeAndTheGivenValue) {
  auto DS = MakeTyped();
  TParam P(nullptr, ptInput);
  P.SetName("keep");
  // The record holds 12 in Amount but 3 is passed: type, precision and scale come from the field,
  // the value from the argument.
  P.AssignFieldValue(DS->FieldByName("Amount"), Variant(Currency(3)));
  EXPECT_EQ(P.Name(), "keep");  // only AssignField takes the name
  EXPECT_EQ(P.DataType(), ftBCD);
  EXPECT_EQ(P.Precision(), 12);
  EXPECT_EQ(P.NumericScale(), 2);
  EXPECT_EQ(P.AsCurrency(), Currency(3));

  // A value that does not fit the type is kept as given: nothing converts
  // half way.
  P.AssignFieldValue(DS->FieldByName("Id"), Variant("abc"));
  EXPECT_EQ(P.DataType(), ftInteger);
  EXPECT_EQ(P.Value().AsString(), "abc");

  P.AssignFieldValue(nullptr, Variant(1));  // no field: nothing changes
  EXPECT_EQ(P.DataType(), ftInteger);
  P.AssignField(nullptr);
  EXPECT_EQ(P.Name(), "keep");
}

// ---------------------------------------------------------------------------
// Packaging

TEST(PackageParamsTest, RoundTripsEveryAttribute) {
  TParams Src;
  TParam* A = Src.CreateParam(ftInteger, "a", ptInput);
  A->SetAsInteger(5);
  A->SetSize(4);
  TParam* B = Src.CreateParam(ftString, "b", ptOutput);
  B->Clear();
  TParam* C = Src.CreateParam(ftFMTBcd, "c", ptInputOutput);
  C->SetAsFMTBCD(StrToBcd("1.25", TFormatSettings::Invariant()));
  C->SetPrecision(10);
  C->SetNumericScale(2);

  const Variant Pack = PackageParams(&Src);
  ASSERT_TRUE(VarIsArray(Pack));
  ASSERT_EQ(VarArrayHighBound(Pack, 1), 2);
  // An element is itself an array: 0 name, 1 value, 2 data type, 3 parameter type, 4 size. Both
  // types travel as the integer value of their enumerator, so renumbering an enum changes the
  // meaning of packages. Precision and scale travel too, as the comparison after unpacking shows.
  const Variant First = Pack[0];
  EXPECT_EQ(First[0].AsString(), "a");
  EXPECT_EQ(First[1].AsInteger(), 5);
  EXPECT_EQ(First[2].AsInteger(), Integer(ftInteger));
  EXPECT_EQ(First[3].AsInteger(), Integer(ptInput));
  EXPECT_EQ(First[4].AsInteger(), 4);
  EXPECT_EQ(Variant(Pack[2])[1].Get().VType(), varUString);  // custom values travel as text

  TParams Dest;
  // The old parameter proves that unpacking replaces the list: three remain afterwards, not four.
  Dest.CreateParam(ftDate, "old", ptInput);
  UnpackParams(Pack, &Dest);
  ASSERT_EQ(Dest.Count(), 3);
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(Dest[I]->Name(), Src[I]->Name());
    EXPECT_EQ(Dest[I]->DataType(), Src[I]->DataType());
    EXPECT_EQ(Dest[I]->ParamType(), Src[I]->ParamType());
    EXPECT_EQ(Dest[I]->Size(), Src[I]->Size());
    EXPECT_EQ(Dest[I]->Precision(), Src[I]->Precision());
    EXPECT_EQ(Dest[I]->NumericScale(), Src[I]->NumericScale());
    EXPECT_EQ(Dest[I]->AsString(), Src[I]->AsString());
  }
  // Checked separately, because a Null and an empty string both read as "" in the loop above.
  EXPECT_TRUE(Dest[1]->IsNull());
}

TEST(PackageParamsTest, SelectsByTypeAndGivesNullForNone) {
  TParams Src;
  EXPECT_TRUE(VarIsNull(PackageParams(&Src)));
  EXPECT_TRUE(VarIsNull(PackageParams(nullptr)));
  Src.CreateParam(ftInteger, "in", ptInput);
  Src.CreateParam(ftInteger, "out", ptOutput);
  const Variant Pack = PackageParams(&Src, TParamTypes{ptOutput});
  ASSERT_EQ(VarArrayHighBound(Pack, 1), 0);
  EXPECT_EQ(Variant(Pack[0])[0].Get().AsString(), "out");
  // When no parameter matches, the result is Null and not an empty array, and UnpackParams takes
  // Null as nothing to apply.
  EXPECT_TRUE(VarIsNull(PackageParams(&Src, TParamTypes{ptResult})));
}

TEST(UnpackParamsTest, ShortElementsTakeNameAndValueOnly) {
  TParams Dest;
  // Name and value are the least an element may have; the attributes after them are optional.
  UnpackParams(VarArrayOf({VarArrayOf({Variant("p"), Variant(3)})}), &Dest);
  ASSERT_EQ(Dest.Count(), 1);
  EXPECT_EQ(Dest[0]->Name(), "p");
  EXPECT_EQ(Dest[0]->DataType(), ftInteger);  // from the value
  EXPECT_EQ(Dest[0]->AsInteger(), 3);
}

TEST(UnpackParamsTest, MalformedPackagesRaiseAndChangeNothing) {
  // In order: no array, an element that is no array, a missing value, a Null name, data types
  // above and below the range, a bad parameter type, a negative size, and text as data type. The
  // last package starts with a good element, so it shows that the elements are all checked before
  // the list is touched.
  const Variant Bad[] = {
      Variant(5),
      VarArrayOf({Variant(1)}),
      VarArrayOf({VarArrayOf({Variant("only name")})}),
      VarArrayOf({VarArrayOf({Null(), Variant(1)})}),
      VarArrayOf({VarArrayOf({Variant("t"), Variant(1), Variant(99)})}),
      VarArrayOf({VarArrayOf({Variant("t"), Variant(1), Variant(-1)})}),
      VarArrayOf({VarArrayOf({Variant("t"), Variant(1), Variant(3), Variant(9)})}),
      VarArrayOf({VarArrayOf({Variant("t"), Variant(1), Variant(3), Variant(1), Variant(-4)})}),
      VarArrayOf({VarArrayOf({Variant("t"), Variant(1), Variant("x")})}),
      VarArrayOf({VarArrayOf({Variant("ok"), Variant(1)}), Variant("not an element")}),
  };
  for (std::size_t I = 0; I < std::size(Bad); ++I) {
    TParams Dest;
    Dest.CreateParam(ftString, "keep", ptInput)->SetAsString("v");
    EXPECT_THROW(UnpackParams(Bad[I], &Dest), EVariantError) << I;
    ASSERT_EQ(Dest.Count(), 1) << I;
    EXPECT_EQ(Dest[0]->Name(), "keep");
    EXPECT_EQ(Dest[0]->AsString(), "v");
  }
  TParams Dest;
  Dest.CreateParam(ftString, "keep", ptInput);
  UnpackParams(Null(), &Dest);  // no package: nothing to apply
  // An unassigned Variant counts as no package, just like Null.
  UnpackParams(Variant(), &Dest);
  EXPECT_EQ(Dest.Count(), 1);
}

// ---------------------------------------------------------------------------
// Provider support of the data set

TEST(ProviderParamsTest, DataSetWithoutParamsHasNone) {
  TRefDataSet DS(nullptr);
  EXPECT_TRUE(VarIsNull(DS.PSGetParams()));
  // Without a list there is nowhere to put the values, so even a well-formed package is ignored
  // without an error.
  EXPECT_NO_THROW(DS.PSSetParams(VarArrayOf({VarArrayOf({Variant("p"), Variant(1)})})));
}

TEST(ProviderParamsTest, GetAndSetGoThroughTheDataSetsParams) {
  TParamDataSet DS;
  DS.FParams.CreateParam(ftInteger, "id", ptInput)->SetAsInteger(4);
  DS.FParams.CreateParam(ftString, "name", ptInput)->SetAsString("x");
  const Variant Pack = DS.PSGetParams();
  ASSERT_TRUE(VarIsArray(Pack));
  EXPECT_EQ(VarArrayHighBound(Pack, 1), 1);
  EXPECT_EQ(Variant(Pack[1])[1].Get().AsString(), "x");

  TParamDataSet Other;
  Other.PSSetParams(Pack);
  ASSERT_EQ(Other.FParams.Count(), 2);
  EXPECT_EQ(Other.FParams.ParamByName("id")->AsInteger(), 4);
  EXPECT_EQ(Other.FParams.ParamByName("name")->DataType(), ftString);
  EXPECT_TRUE(Other.FParams.IsEqual(&DS.FParams));

  // The failed call must leave the two parameters from the good package in place.
  EXPECT_THROW(Other.PSSetParams(Variant(3)), EVariantError);
  EXPECT_EQ(Other.FParams.Count(), 2);
}

}  // namespace
}  // namespace vx
