// The published properties of fields, data sources and data sets, as
// streaming and the object inspector see them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

namespace vx {
namespace {

// Keeps the order of the property list, so a test can compare a whole class in one step and a
// moved or inserted property fails it.
std::vector<String> Names(const TPropList& L) {
  std::vector<String> R;
  for (PPropInfo P : L) R.push_back(P->Name);
  return R;
}

TEST(PublishedTest, StringFieldPropertiesInDeclarationOrder) {
  // Inherited properties come before those a class adds: Name and Tag lead, and EditMask to
  // Transliterate, after the field events, close the list.
  const std::vector<String> Expected = {
      "Name", "Tag", "Alignment", "AutoGenerateValue", "CustomConstraint", "ConstraintErrorMessage",
      "DefaultExpression", "DisplayLabel", "DisplayWidth", "FieldKind", "FieldName", "Index", "LookupDataSet",
      "LookupKeyFields", "LookupResultField", "KeyFields", "LookupCache", "Origin", "ProviderFlags", "ReadOnly",
      "Required", "Visible", "OnChange", "OnGetText", "OnSetText", "OnValidate", "EditMask", "FixedChar", "Size",
      "Transliterate"};
  EXPECT_EQ(Names(GetPropInfos(TStringField::StaticClass())), Expected);
  // Sorted, methods left out.
  TPropList Sorted = GetPropList(TStringField::StaticClass(), tkProperties, true);
  // The 30 names above include four events, OnChange, OnGetText, OnSetText and OnValidate, which
  // the tkProperties filter drops, leaving 26. The check is an ASSERT because front() and back()
  // need a list that isn't empty.
  ASSERT_EQ(Sorted.size(), Expected.size() - 4);
  EXPECT_EQ(Sorted.front()->Name, "Alignment");
  EXPECT_EQ(Sorted.back()->Name, "Visible");
}

TEST(PublishedTest, DataSourcePropertiesInDeclarationOrder) {
  const std::vector<String> Expected = {"Name", "Tag", "AutoEdit", "DataSet", "Enabled",
                                        "OnStateChange", "OnDataChange", "OnUpdateData"};
  EXPECT_EQ(Names(GetPropInfos(TDataSource::StaticClass())), Expected);
  EXPECT_EQ(PropType(TDataSource::StaticClass(), "DataSet"), tkClass);
  EXPECT_EQ(PropType(TDataSource::StaticClass(), "OnDataChange"), tkMethod);
}

TEST(PublishedTest, FieldValuesRoundTrip) {
  TStringField F(nullptr);
  SetPropValue(&F, "FieldName", Variant("City"));
  SetPropValue(&F, "Size", Variant(35));
  // Enumerations and sets go in as text: a value name such as taCenter, or names in brackets for a
  // set, which must come out as the typed values checked below.
  SetPropValue(&F, "Alignment", Variant("taCenter"));
  SetPropValue(&F, "Visible", Variant(false));
  SetPropValue(&F, "ProviderFlags", Variant("[pfInKey]"));
  EXPECT_EQ(F.FieldName(), "City");
  EXPECT_EQ(F.Size(), 35);
  EXPECT_EQ(F.Alignment(), taCenter);
  EXPECT_FALSE(F.Visible());
  EXPECT_EQ(F.ProviderFlags(), TProviderFlags{pfInKey});
  EXPECT_EQ(VarToStr(GetPropValue(&F, "Alignment")), "taCenter");
  EXPECT_EQ(GetEnumProp(&F, "FieldKind"), "fkData");
  SetEnumProp(&F, "FieldKind", "fkCalculated");
  EXPECT_EQ(F.FieldKind(), fkCalculated);
  // An unknown value name must fail before the property is written, so Alignment still holds
  // taCenter from above. An unknown property name raises EPropertyError instead.
  EXPECT_THROW(SetEnumProp(&F, "Alignment", "taNowhere"), EPropertyConvertError);
  EXPECT_EQ(F.Alignment(), taCenter);
  EXPECT_THROW(GetPropValue(&F, "NoSuchProperty"), EPropertyError);

  TFloatField N(nullptr);
  SetFloatProp(&N, "MaxValue", 99.5);
  SetPropValue(&N, "Currency", Variant(true));
  EXPECT_DOUBLE_EQ(N.MaxValue(), 99.5);
  EXPECT_TRUE(N.IsCurrency());
  EXPECT_EQ(GetStrProp(&N, "DisplayFormat"), "");
  SetStrProp(&N, "DisplayFormat", "0.00");
  EXPECT_EQ(N.DisplayFormat(), "0.00");
}

// One row for the fresh-field check. A row with false would describe a property that is written
// even when untouched; the current rows expect true.
struct TDefaultCase {
  const char* Prop;
  bool DefaultValue;  // the fresh field's value counts as the default
};

// Streaming leaves out a value that equals its default, so the constructor and the declared
// default have to agree. If they drifted apart, a loaded field would differ from the saved one.
TEST(PublishedTest, DefaultsAreNotStored) {
  const TDefaultCase Cases[] = {{"Alignment", true}, {"Visible", true},       {"ReadOnly", true},
                                {"Required", true},  {"FieldKind", true},     {"Size", true},
                                {"FixedChar", true}, {"Transliterate", true}, {"ProviderFlags", true},
                                {"LookupCache", true}};
  TStringField F(nullptr);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Prop);
    EXPECT_EQ(IsDefaultPropertyValue(&F, GetPropInfo(&F, C.Prop)), C.DefaultValue);
  }
  // Changed values are written.
  F.SetAlignment(taRightJustify);
  F.SetSize(30);
  F.SetVisible(false);
  for (const char* P : {"Alignment", "Size", "Visible"}) {
    SCOPED_TRACE(P);
    EXPECT_FALSE(IsDefaultPropertyValue(&F, GetPropInfo(&F, P)));
  }
  // A number field's alignment defaults to the right.
  TIntegerField I(nullptr);
  // The default belongs to the class, not to the property name alone: taRightJustify counts as a
  // change on the string field above but as the default here, where taLeftJustify is the change.
  EXPECT_EQ(I.Alignment(), taRightJustify);
  EXPECT_TRUE(IsDefaultPropertyValue(&I, GetPropInfo(&I, "Alignment")));
  I.SetAlignment(taLeftJustify);
  EXPECT_FALSE(IsDefaultPropertyValue(&I, GetPropInfo(&I, "Alignment")));
}

// Being stored is a separate question from being default. DisplayLabel reads "City" because it
// falls back to FieldName, yet it isn't stored until set; a stored fallback would pin the label
// even after a rename.
TEST(PublishedTest, LabelAndWidthStoredOnlyWhenSet) {
  TStringField F(nullptr);
  F.SetFieldName("City");
  EXPECT_FALSE(IsStoredProp(&F, "DisplayLabel"));
  EXPECT_FALSE(IsStoredProp(&F, "DisplayWidth"));
  EXPECT_FALSE(IsStoredProp(&F, "Index"));
  EXPECT_EQ(GetStrProp(&F, "DisplayLabel"), "City");
  SetStrProp(&F, "DisplayLabel", "Town");
  SetOrdProp(&F, "DisplayWidth", 12);
  EXPECT_TRUE(IsStoredProp(&F, "DisplayLabel"));
  EXPECT_TRUE(IsStoredProp(&F, "DisplayWidth"));
  EXPECT_EQ(F.DisplayWidth(), 12);
}

TEST(PublishedTest, DataSourceReferencesItsDataSet) {
  // DS is declared before Src, so the data source is destroyed first, while the data set it refers
  // to still exists.
  auto DS = dbtest::MakePeople(3);
  TDataSource Src(nullptr);
  EXPECT_EQ(GetObjectProp(&Src, "DataSet"), nullptr);
  EXPECT_TRUE(IsDefaultPropertyValue(&Src, GetPropInfo(&Src, "DataSet")));
  SetObjectProp(&Src, "DataSet", DS.get());
  EXPECT_EQ(Src.DataSet(), DS.get());
  // A reference is written by name: an unnamed data set cannot be.
  EXPECT_TRUE(IsDefaultPropertyValue(&Src, GetPropInfo(&Src, "DataSet")));
  DS->SetName("People");
  EXPECT_EQ(GetObjectProp(&Src, "DataSet", TDataSet::StaticClass()), DS.get());
  EXPECT_FALSE(IsDefaultPropertyValue(&Src, GetPropInfo(&Src, "DataSet")));
  EXPECT_EQ(GetObjectPropClass(&Src, "DataSet"), TDataSet::StaticClass());
  for (const char* P : {"AutoEdit", "Enabled"}) {
    SCOPED_TRACE(P);
    EXPECT_TRUE(IsDefaultPropertyValue(&Src, GetPropInfo(&Src, P)));
    SetPropValue(&Src, P, Variant(false));
    EXPECT_FALSE(IsDefaultPropertyValue(&Src, GetPropInfo(&Src, P)));
  }
  EXPECT_FALSE(Src.AutoEdit());
  EXPECT_FALSE(Src.Enabled());
  SetObjectProp(&Src, "DataSet", nullptr);
  EXPECT_EQ(Src.DataSet(), nullptr);
}

TEST(PublishedTest, DataSetProperties) {
  auto DS = dbtest::MakePeople(4);
  EXPECT_FALSE(DS->Active());
  // Writing Active opens the data set, so the property has an effect beyond storing a value.
  SetPropValue(DS.get(), "Active", Variant(true));
  EXPECT_TRUE(DS->Active());
  EXPECT_FALSE(IsDefaultPropertyValue(DS.get(), GetPropInfo(DS.get(), "Active")));
  SetStrProp(DS.get(), "Filter", "Id > 2");
  SetPropValue(DS.get(), "Filtered", Variant(true));
  // The four people have the Ids 1 to 4, so "Id > 2" leaves 3 and 4. The filter text has no effect
  // until Filtered is set.
  EXPECT_EQ(DS->RecordCount(), 2);
  // The last argument asks for the brackets, so an empty set reads "[]" rather than an empty
  // string.
  EXPECT_EQ(GetSetProp(DS.get(), "FilterOptions", true), "[]");
  EXPECT_TRUE(IsDefaultPropertyValue(DS.get(), GetPropInfo(DS.get(), "FilterOptions")));
  SetSetProp(DS.get(), "FilterOptions", "[foCaseInsensitive]");
  EXPECT_EQ(DS->FilterOptions(), TFilterOptions{foCaseInsensitive});
  // One unknown name rejects the whole text, and the set assigned before stays.
  EXPECT_THROW(SetSetProp(DS.get(), "FilterOptions", "[foSideways]"), EPropertyConvertError);
  EXPECT_EQ(DS->FilterOptions(), TFilterOptions{foCaseInsensitive});
  EXPECT_TRUE(IsPublishedProp(DS.get(), "AutoCalcFields"));
  EXPECT_TRUE(IsDefaultPropertyValue(DS.get(), GetPropInfo(DS.get(), "AutoCalcFields")));
  for (const char* E : {"BeforeOpen", "AfterScroll", "OnCalcFields", "OnFilterRecord", "OnPostError"}) {
    SCOPED_TRACE(E);
    EXPECT_TRUE(PropIsType(DS.get(), E, tkMethod));
  }
  DS->SetAfterOpen([](TDataSet*) {});
  EXPECT_FALSE(GetMethodProp(DS.get(), "AfterOpen").Assigned());  // a plain lambda has no name
}

TEST(PublishedTest, FieldAndIndexDefinitions) {
  auto DS = dbtest::MakePeople(0);
  // Items counts from 0, so this is the second definition, a string of size 20 called Name.
  // Definitions exist without records and before the data set is opened.
  TFieldDef* Def = DS->FieldDefs()->Items(1);
  EXPECT_EQ(GetStrProp(Def, "Name"), "Name");
  EXPECT_EQ(GetEnumProp(Def, "DataType"), "ftString");
  EXPECT_EQ(GetOrdProp(Def, "Size"), 20);
  EXPECT_FALSE(IsDefaultPropertyValue(Def, GetPropInfo(Def, "Size")));
  EXPECT_TRUE(IsDefaultPropertyValue(Def, GetPropInfo(Def, "Attributes")));
  SetSetProp(Def, "Attributes", "[faRequired]");
  EXPECT_TRUE(Def->Required());
  // The last field type has its name too.
  SetEnumProp(Def, "DataType", "ftParams");
  EXPECT_EQ(Def->DataType(), ftParams);

  TIndexDefs Defs(nullptr);
  TIndexDef* Ix = Defs.AddIndexDef();
  SetStrProp(Ix, "Fields", "Id;Name");
  SetSetProp(Ix, "Options", "[ixUnique,ixDescending]");
  EXPECT_EQ(Ix->Fields(), "Id;Name");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Ix->Options(), (TIndexOptions{ixUnique, ixDescending}));
  EXPECT_EQ(Names(GetPropInfos(TIndexDef::StaticClass())).back(), "Options");
}

struct TFieldPropsCase {
  TClass Class;
  std::vector<String> Own;  // the properties the class adds, in order
};

// Own properties follow the inherited ones, so comparing the end of the full list is enough, and a
// property added to a base class needs no change in these rows.
TEST(PublishedTest, FieldClassesPublishTheirOwnProperties) {
  const TFieldPropsCase Cases[] = {
      {TBCDField::StaticClass(), {"Currency", "MaxValue", "MinValue", "Precision", "Size"}},
      {TFMTBCDField::StaticClass(), {"Currency", "Precision", "Size"}},
      {TSQLTimeStampField::StaticClass(), {"DisplayFormat", "EditMask"}},
      {TBytesField::StaticClass(), {"Size"}},
      {TBlobField::StaticClass(), {"BlobType", "GraphicHeader", "Size"}},
      {TAggregateField::StaticClass(),
       {"Active", "Currency", "DisplayFormat", "Expression", "GroupingLevel", "IndexName"}},
      {TReferenceField::StaticClass(), {"ReferenceTableName", "Size"}},
      {TDataSetField::StaticClass(), {"IncludeObjectField"}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Class->ClassName());
    std::vector<String> All = Names(GetPropInfos(C.Class));
    // Without this check a list shorter than Own would put the start iterator below before
    // begin().
    ASSERT_GE(All.size(), C.Own.size());
    std::vector<String> Tail(All.end() - static_cast<std::ptrdiff_t>(C.Own.size()), All.end());
    EXPECT_EQ(Tail, C.Own);
  }
}

TEST(PublishedTest, BcdAndTimeStampFieldDefaults) {
  TBCDField B(nullptr);
  for (const char* P : {"Currency", "Precision", "Size", "Alignment"}) {
    SCOPED_TRACE(P);
    EXPECT_TRUE(IsDefaultPropertyValue(&B, GetPropInfo(&B, P)));
  }
  SetPropValue(&B, "Precision", Variant(12));
  SetOrdProp(&B, "Size", 2);
  SetFloatProp(&B, "MaxValue", 99.99);
  EXPECT_EQ(B.Precision(), 12);
  EXPECT_EQ(B.Size(), 2);
  // MaxValue is set from a double but read as Currency, so the expected value takes the same
  // conversion instead of being compared as a double.
  EXPECT_EQ(B.MaxValue(), Currency::FromDouble(99.99));
  EXPECT_FALSE(IsDefaultPropertyValue(&B, GetPropInfo(&B, "Size")));
  // A size the type cannot hold is refused and nothing changes.
  EXPECT_THROW(SetOrdProp(&B, "Size", 5), EDatabaseError);
  EXPECT_EQ(B.Size(), 2);

  TFMTBCDField F(nullptr);
  EXPECT_TRUE(IsDefaultPropertyValue(&F, GetPropInfo(&F, "Precision")));
  EXPECT_TRUE(IsDefaultPropertyValue(&F, GetPropInfo(&F, "Size")));
  SetPropValue(&F, "Currency", Variant(true));
  EXPECT_TRUE(F.IsCurrency());

  TSQLTimeStampField T(nullptr);
  SetStrProp(&T, "DisplayFormat", "yyyy-mm-dd");
  EXPECT_EQ(T.DisplayFormat(), "yyyy-mm-dd");

  TMemoField M(nullptr);
  EXPECT_EQ(GetEnumProp(&M, "BlobType"), "ftMemo");
  EXPECT_TRUE(IsDefaultPropertyValue(&M, GetPropInfo(&M, "BlobType")));
  TAggregateField A(nullptr);
  // This proves only that the fresh value and the default agree, not which value that is.
  EXPECT_TRUE(IsDefaultPropertyValue(&A, GetPropInfo(&A, "Visible")));
}

}  // namespace
}  // namespace vx
