// Object fields: ADT and array fields with their children, the flat field
// and definition lists, ObjectView, nested data sets and reference fields.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

// Id, Addr (ADT: City, Zip), Phones (array of two strings).
std::unique_ptr<TRefDataSet> MakeContacts(bool ObjectView) {
  auto DS = std::make_unique<TRefDataSet>(nullptr);
  DS->SetObjectView(ObjectView);
  DS->FieldDefs()->Add("Id", ftInteger);
  TFieldDef* Addr = DS->FieldDefs()->AddFieldDef();
  Addr->SetName("Addr");
  Addr->SetDataType(ftADT);
  Addr->ChildDefs()->Add("City", ftString, 20);
  Addr->ChildDefs()->Add("Zip", ftInteger);
  TFieldDef* Phones = DS->FieldDefs()->AddFieldDef();
  Phones->SetName("Phones");
  Phones->SetDataType(ftArray);
  // Size is the number of elements, and the one child definition describes them both: Size 2 with
  // a single "Phone" definition gives Phones[0] and Phones[1], both strings of 12.
  Phones->SetSize(2);
  Phones->ChildDefs()->Add("Phone", ftString, 12);
  // Values follow FieldDefList: the object definitions' own slots stay empty.
  DS->AddRecordValues({Variant(1), Null(), Variant("Paris"), Variant(75000), Null(), Variant("111"), Variant("112")});
  // Three top-level definitions need seven values here: slots 1 and 4, counted from zero, belong
  // to Addr and Phones and hold Null, slots 5 and 6 are the phones. The last Null leaves Phones[1]
  // of this record empty, which the display text check relies on.
  DS->AddRecordValues({Variant(2), Null(), Variant("Lyon"), Variant(69000), Null(), Variant("221"), Null()});
  return DS;
}

// Keeps the order of the list, so that one comparison checks both the contents and the sequence of
// a flat field list.
std::vector<String> FullNames(TFieldList* L) {
  std::vector<String> R;
  for (TField* F : *L) R.push_back(F->FullName());
  return R;
}

TEST(ObjectFieldsTest, DefinitionListIsFlatWithFullNames) {
  auto DS = MakeContacts(true);
  TFieldDefList* L = DS->FieldDefList();
  const std::vector<String> Expected = {"Id", "Addr", "Addr.City", "Addr.Zip", "Phones", "Phones[0]", "Phones[1]"};
  // An ASSERT and not an EXPECT, because the loop below indexes Expected with the list's own count
  // and would read past the vector if the list were longer.
  ASSERT_EQ(L->Count(), Integer(Expected.size()));
  for (Integer i = 0; i < L->Count(); ++i) EXPECT_EQ(L->Strings(i), Expected[static_cast<std::size_t>(i)]);
  // The element definition stands for both elements.
  EXPECT_EQ(L->FieldDefs(5), L->FieldDefs(6));
  // The path is matched without regard to case, and the result is the very definition held by
  // Addr, not a copy of it.
  EXPECT_EQ(L->Find("addr.city"), DS->FieldDefs()->Items(1)->ChildDefs()->Items(0));
  EXPECT_EQ(L->Find("Nope"), nullptr);
  ExpectRaises<EDatabaseError>([&] { L->FieldByName("Addr.Street"); }, "Field 'Addr.Street' not found");
  // Seven entries have the indexes 0 to 6, so 7 is the first one out of range.
  ExpectRaises<EDatabaseError>([&] { L->Strings(7); }, "Field index out of range");
  // Numbers run through the flat list.
  EXPECT_EQ(DS->FieldDefs()->Items(2)->FieldNo(), 5);
  EXPECT_EQ(DS->FieldDefs()->Items(1)->ChildDefs()->Items(1)->FieldNo(), 4);
  EXPECT_EQ(DS->FieldDefs()->Items(1)->ChildDefs()->Items(1)->ParentDef(), DS->FieldDefs()->Items(1));
}

TEST(ObjectFieldsTest, CreateFieldMakesChildrenOnRequest) {
  auto DS = MakeContacts(true);
  TFieldDef* AddrDef = DS->FieldDefs()->Items(1);
  // Being declared after DS, the owner is destroyed before it, while the data set that the created
  // fields are attached to still exists.
  TComponent Owner(nullptr);
  // The final false suppresses the children, and "Home" replaces the name from the definition. The
  // field number stays 2, as it comes from the place of the definition and not from the name.
  auto* Bare = dynamic_cast<TADTField*>(AddrDef->CreateField(&Owner, nullptr, "Home", false));
  ASSERT_NE(Bare, nullptr);
  EXPECT_EQ(Bare->FieldName(), "Home");
  EXPECT_EQ(Bare->FieldCount(), 0);
  EXPECT_EQ(Bare->FieldNo(), 2);
  EXPECT_EQ(Bare->Owner(), &Owner);
  EXPECT_EQ(DS->FindField("Home"), Bare);
  // A child definition made under a given parent.
  TField* City = AddrDef->ChildDefs()->Items(0)->CreateField(&Owner, Bare);
  EXPECT_EQ(City->ParentField(), Bare);
  EXPECT_EQ(City->FullName(), "Home.City");
  EXPECT_EQ(City->Size(), 20);
  // City hangs under Home, so the data set's own list still counts one field.
  EXPECT_EQ(DS->FieldCount(), 1);
  // The array definition makes Size elements of its one child definition.
  auto* Phones = dynamic_cast<TArrayField*>(DS->FieldDefs()->Items(2)->CreateField(&Owner));
  ASSERT_NE(Phones, nullptr);
  EXPECT_EQ(Phones->FieldCount(), 2);
  EXPECT_EQ(Phones->Fields()->Fields(0)->FieldName(), "Phones[0]");
  EXPECT_EQ(Phones->Fields()->Fields(0)->Size(), 12);
  ExpectRaises<EDatabaseError>([&] { DS->FieldDefs()->Items(2)->CreateField(&Owner); },
                               "Duplicate field name 'Phones'");
  // Home, City, Phones and its two elements make five. The refused duplicate must not leave a
  // half-made field behind in the owner.
  EXPECT_EQ(Owner.ComponentCount(), 5);
}

TEST(ObjectFieldsTest, ObjectViewKeepsChildrenInTheirParent) {
  auto DS = MakeContacts(true);
  DS->Open();
  // With ObjectView on, the data set's own list holds just the top-level fields; City, Zip and the
  // phones are reached through their parents or through FieldList.
  ASSERT_EQ(DS->FieldCount(), 3);
  auto* Addr = dynamic_cast<TADTField*>(DS->Fields()->Fields(1));
  auto* Phones = dynamic_cast<TArrayField*>(DS->Fields()->Fields(2));
  ASSERT_NE(Addr, nullptr);
  ASSERT_NE(Phones, nullptr);
  EXPECT_EQ(Addr->FieldCount(), 2);
  EXPECT_EQ(Phones->FieldCount(), 2);
  EXPECT_EQ(Phones->Size(), 2);
  TField* City = Addr->Fields()->Fields(0);
  EXPECT_EQ(City->ParentField(), Addr);
  EXPECT_EQ(City->DataSet(), DS.get());
  EXPECT_EQ(City->FieldName(), "City");
  EXPECT_EQ(City->FullName(), "Addr.City");
  EXPECT_EQ(City->Index(), 0);
  EXPECT_EQ(Phones->Fields()->Fields(1)->FieldName(), "Phones[1]");
  // An element's name already contains the array name and its index, so the full name is the same
  // and does not become "Phones.Phones[1]".
  EXPECT_EQ(Phones->Fields()->Fields(1)->FullName(), "Phones[1]");
  EXPECT_EQ(FullNames(DS->FieldList()),
            (std::vector<String>{"Id", "Addr", "Addr.City", "Addr.Zip", "Phones", "Phones[0]", "Phones[1]"}));
  for (Integer i = 0; i < DS->FieldList()->Count(); ++i) EXPECT_EQ(DS->FieldList()->Fields(i)->FieldNo(), i + 1);
  // Found by full name, not by the bare child name.
  EXPECT_EQ(DS->FieldByName("Addr.City"), City);
  EXPECT_EQ(DS->FindField("City"), nullptr);
  EXPECT_EQ(DS->FieldByName("Phones[0]")->AsString(), "111");

  EXPECT_EQ(City->AsString(), "Paris");
  // The value of an ADT field is put together from its children in their order, so index 0 is City
  // and index 1 is Zip.
  Variant V = Addr->Value();
  ASSERT_TRUE(VarIsArray(V));
  EXPECT_EQ(VarToStr(V[0]), "Paris");
  EXPECT_EQ(Variant(V[1]).AsInteger(), 75000);
  EXPECT_EQ(Addr->FieldValues(1).AsInteger(), 75000);
  EXPECT_EQ(Addr->AsString(), "(Paris, 75000)");
  EXPECT_FALSE(Addr->IsNull());
  DS->Next();
  // A Null child gives empty text but keeps its place and separator: "221" and Null become "(221,
  // )".
  EXPECT_EQ(Phones->DisplayText(), "(221, )");
  // Names separated by semicolons give an array in the order of the names, so index 1 is
  // Addr.City.
  EXPECT_EQ(VarToStr(DS->FieldValues("Id;Addr.City")[1]), "Lyon");
}

TEST(ObjectFieldsTest, ObjectValuesAreWrittenThroughTheChildren) {
  auto DS = MakeContacts(true);
  DS->Open();
  // The unchecked cast needs ObjectView to be on: without it there is no field called Addr, just
  // its leaves.
  auto* Addr = static_cast<TObjectField*>(DS->FieldByName("Addr"));
  DS->Edit();
  // The array is spread over the children by index: "Nice" goes to City and 6000 to Zip.
  Addr->SetValue(VarArrayOf({Variant("Nice"), Variant(6000)}));
  EXPECT_EQ(DS->FieldByName("Addr.City")->AsString(), "Nice");
  DS->Post();
  DS->Refresh();
  EXPECT_EQ(DS->FieldByName("Addr.Zip")->AsInteger(), 6000);

  // A value of the wrong shape changes nothing.
  DS->Edit();
  // The first shape is an array with one element for two children, the second no array at all.
  // City would read "Only" if a child were written before the number of elements had been checked.
  for (const Variant& Bad : {VarArrayOf({Variant("Only")}), Variant("Nice")}) {
    ExpectRaises<EDatabaseError>([&] { Addr->SetValue(Bad); }, "Invalid value for field 'Addr'");
    EXPECT_EQ(DS->FieldByName("Addr.City")->AsString(), "Nice");
  }
  Addr->Clear();
  EXPECT_TRUE(Addr->IsNull());
  // With both children cleared the value as a whole is Null, not an array of two Nulls. Code that
  // indexes Value() has to test for Null first.
  EXPECT_TRUE(VarIsNull(Addr->Value()));
  DS->Cancel();
  EXPECT_EQ(DS->FieldByName("Addr.City")->AsString(), "Nice");
  // Outside edit mode the children refuse the value like any field.
  ExpectRaises<EDatabaseError>([&] { Addr->SetFieldValues(0, Variant("X")); }, "Dataset not in edit or insert mode");
}

TEST(ObjectFieldsTest, WithoutObjectViewOnlyTheLeavesAreFields) {
  auto DS = MakeContacts(false);
  DS->Open();
  TStringList Names;
  DS->GetFieldNames(&Names);
  // Addr and Phones are missing here, and their leaves stand in the data set's own list under
  // their full paths.
  EXPECT_EQ(Names.CommaText(), "Id,Addr.City,Addr.Zip,Phones[0],Phones[1]");
  for (TField* F : *DS->Fields()) {
    EXPECT_EQ(F->ParentField(), nullptr);
    EXPECT_EQ(dynamic_cast<TObjectField*>(F), nullptr) << F->FieldName();
  }
  EXPECT_EQ(DS->FieldByName("Addr.City")->AsString(), "Paris");
  EXPECT_EQ(DS->FieldByName("Phones[1]")->AsString(), "112");
  // Zip is the third field in this layout but keeps number 4, because the definition of Addr still
  // takes a number of its own.
  EXPECT_EQ(DS->FieldByName("Addr.Zip")->FieldNo(), 4);
  EXPECT_TRUE(DS->Locate("Addr.City", Variant("lyon"), {loCaseInsensitive}));
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), 2);
}

TEST(ObjectFieldsTest, ChildrenTakePartInFiltersAndSearches) {
  for (bool ObjectView : {true, false}) {
    SCOPED_TRACE(ObjectView);
    auto DS = MakeContacts(ObjectView);
    // The brackets let the dotted path stand as one name in the expression. Paris with 75000 fails
    // both conditions; Lyon passes by its name, since 69000 is not below 60000. So just record 2
    // remains, in both layouts.
    DS->SetFilter("[Addr.City] = 'Lyon' or [Addr.Zip] < 60000");
    DS->SetFiltered(true);
    DS->Open();
    EXPECT_EQ(dbtest::Ids(DS.get()), std::vector<int>{2});
    // The filter must go off before the lookup, because the record with 75000 is the one that it
    // hides.
    DS->SetFiltered(false);
    EXPECT_EQ(VarToStr(DS->Lookup("Addr.Zip", Variant(75000), "Addr.City")), "Paris");
  }
}

TEST(ObjectFieldsTest, HiddenDefinitionsGetFieldsOnlyWithHiddenFields) {
  for (bool Hidden : {false, true}) {
    SCOPED_TRACE(Hidden);
    auto DS = dbtest::MakePeople(1);
    TFieldDef* D = DS->FieldDefs()->Items(2);
    // The attribute and the HiddenFields switch have to be set before Open, which decides then
    // which definitions get a field.
    D->SetAttributes(TFieldAttributes{faHiddenCol});
    DS->FieldDefs()->SetHiddenFields(Hidden);
    DS->Open();
    EXPECT_EQ(DS->FindField("Price") != nullptr, Hidden);
    // Leaving out the hidden field does not renumber the others: Born has number 5 whether Price
    // got a field or not.
    EXPECT_EQ(DS->FieldByName("Born")->FieldNo(), 5);
  }
}

TEST(ObjectFieldsTest, ParentFieldMovesTheFieldBetweenLists) {
  // The data set is declared first and so outlives the fields attached to it. City, declared after
  // Addr, is likewise destroyed before its parent.
  TRefDataSet DS(nullptr);
  TADTField Addr(nullptr);
  Addr.SetFieldName("Addr");
  Addr.SetDataSet(&DS);
  TStringField City(nullptr);
  City.SetFieldName("City");
  City.SetDataSet(&DS);
  EXPECT_EQ(DS.FieldCount(), 2);
  // A field stands in one list at a time: taking a parent moves City from the data set's list to
  // that of Addr, while DataSet() still answers with the same data set.
  City.SetParentField(&Addr);
  EXPECT_EQ(DS.FieldCount(), 1);
  EXPECT_EQ(Addr.FieldCount(), 1);
  EXPECT_EQ(City.DataSet(), &DS);
  EXPECT_EQ(City.FullName(), "Addr.City");
  TStringField Twin(nullptr);
  Twin.SetFieldName("city");
  // Names are compared without regard to case among the children, so "city" collides with "City".
  // The check comes before the link is made, which is why Twin has no parent afterwards.
  ExpectRaises<EDatabaseError>([&] { Twin.SetParentField(&Addr); }, "Duplicate field name 'city'");
  EXPECT_EQ(Twin.ParentField(), nullptr);
  // A field cannot become a child of itself.
  ExpectRaises<EDatabaseError>([&] { Addr.SetParentField(&Addr); }, "Circular datalinks are not allowed");
  City.SetParentField(nullptr);
  EXPECT_EQ(DS.FieldCount(), 2);
  EXPECT_EQ(Addr.FieldCount(), 0);
  // A child dies with its parent when nobody owns it.
  auto* Zip = new TIntegerField(nullptr);
  Zip->SetFieldName("Zip");
  Zip->SetParentField(&Addr);
  // Zip was never attached to a data set itself; it gets this one through its parent.
  EXPECT_EQ(Zip->DataSet(), &DS);
  City.SetParentField(&Addr);
  City.SetDataSet(&DS);  // attached directly, it leaves the parent
  EXPECT_EQ(City.ParentField(), nullptr);
  EXPECT_EQ(Addr.FieldCount(), 1);
}

TEST(ObjectFieldsTest, PersistentObjectFieldsMakeTheirDefinitions) {
  TRefDataSet DS(nullptr);
  DS.SetObjectView(true);
  TIntegerField Id(nullptr);
  Id.SetFieldName("Id");
  Id.SetDataSet(&DS);
  TADTField Addr(nullptr);
  Addr.SetFieldName("Addr");
  Addr.SetDataSet(&DS);
  TStringField City(nullptr);
  City.SetFieldName("City");
  City.SetParentField(&Addr);
  // No definitions were added, so opening derives them from the fields: Id, Addr and Addr.City,
  // three entries in the flat list. DefaultFields is false because the fields were there before
  // Open.
  DS.Open();
  EXPECT_FALSE(DS.DefaultFields());
  ASSERT_EQ(DS.FieldDefList()->Count(), 3);
  EXPECT_EQ(DS.FieldDefList()->Strings(2), "Addr.City");
  DS.Append();
  // The value is written through the child, and the parent shows it at index 0 of its own value
  // further down.
  City.SetAsString("Rome");
  Id.SetAsInteger(7);
  DS.Post();
  EXPECT_EQ(VarToStr(Addr.Value()[0]), "Rome");
  DS.Close();
}

TEST(ObjectFieldsTest, FieldClassesForObjectTypes) {
  const std::pair<TFieldType, const char*> Cases[] = {
      {ftADT, "TADTField"}, {ftArray, "TArrayField"}, {ftDataSet, "TDataSetField"}, {ftReference, "TReferenceField"}};
  for (auto [Type, Name] : Cases) {
    SCOPED_TRACE(Name);
    ASSERT_NE(DefaultFieldClass(Type), nullptr);
    EXPECT_EQ(DefaultFieldClass(Type)->ClassName(), Name);
    // Created without an owner, so the unique_ptr has to free it.
    std::unique_ptr<TField> F(static_cast<TField*>(DefaultFieldClass(Type)->Create(nullptr)));
    EXPECT_EQ(F->DataType(), Type);
  }
  TReferenceField R(nullptr);
  R.SetReferenceTableName("CUSTOMERS");
  EXPECT_EQ(GetStrProp(&R, "ReferenceTableName"), "CUSTOMERS");
  TReferenceField Copy(nullptr);
  Copy.Assign(&R);
  EXPECT_EQ(Copy.ReferenceTableName(), "CUSTOMERS");
  EXPECT_TRUE(IsPublishedProp(&R, "IncludeObjectField"));
  EXPECT_EQ(R.NestedDataSet(), nullptr);  // not in a data set, none is made
}

TEST(ObjectFieldsTest, ReferenceAndBareDataSetFieldsInADataSet) {
  TRefDataSet DS(nullptr);
  DS.SetName("Links");
  DS.SetObjectView(true);
  DS.FieldDefs()->Add("Ref", ftReference, 8);
  DS.FieldDefs()->Add("Rows", ftDataSet);  // no child definitions: no columns
  DS.AddRecordValues({Variant("CUST#7"), Null()});
  DS.Open();
  auto* Ref = dynamic_cast<TReferenceField*>(DS.FieldByName("Ref"));
  ASSERT_NE(Ref, nullptr);
  EXPECT_EQ(Ref->Size(), 8);
  // Value() gives the stored reference itself, while the display text is a fixed word that does
  // not reveal it.
  EXPECT_EQ(VarToStr(Ref->Value()), "CUST#7");
  EXPECT_EQ(Ref->DisplayText(), "(Reference)");
  EXPECT_EQ(Ref->NestedDataSet(), nullptr);
  // A nested data set that cannot open is not kept.
  auto* Rows = static_cast<TDataSetField*>(DS.FieldByName("Rows"));
  EXPECT_TRUE(Rows->IsNull());
  ExpectRaises<EDatabaseError>([&] { Rows->NestedDataSet(); }, "Field name missing");
  EXPECT_TRUE(DS.NestedDataSets().empty());
  DS.Edit();
  // Clearing needs edit mode like any other write; the Cancel afterwards drops the change again.
  Ref->Clear();
  EXPECT_TRUE(Ref->IsNull());
  DS.Cancel();
}

// ---------------------------------------------------------------- nested data sets

class NestedFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Orders = std::make_unique<TRefDataSet>(nullptr);
    Orders->SetName("Orders");
    Orders->SetObjectView(true);
    Orders->FieldDefs()->Add("Id", ftInteger);
    TFieldDef* Lines = Orders->FieldDefs()->AddFieldDef();
    Lines->SetName("Lines");
    Lines->SetDataType(ftDataSet);
    Lines->ChildDefs()->Add("Item", ftString, 10);
    Lines->ChildDefs()->Add("Qty", ftInteger);
    // The value of a data set field is an array of rows, and a row is an array of column values in
    // the order of the child definitions. This order has two rows: Pen with 2 and Ink with 5.
    Orders->AddRecordValues({Variant(1), VarArrayOf({VarArrayOf({Variant("Pen"), Variant(2)}),
                                                     VarArrayOf({Variant("Ink"), Variant(5)})})});
    // Null stands for no rows, so the nested data set is empty on the second order.
    Orders->AddRecordValues({Variant(2), Null()});
    // Open has to come before the field is looked up, because the fields are made when the data
    // set opens.
    Orders->Open();
    Field = dynamic_cast<TDataSetField*>(Orders->FieldByName("Lines"));
    ASSERT_NE(Field, nullptr);
    Lines_ = Field->NestedDataSet();
    ASSERT_NE(Lines_, nullptr);
  }
  // Walks from the first row to Eof and leaves the cursor there. A test that needs a certain row
  // afterwards has to move first, as the delete test does with First().
  std::vector<String> Items() {
    std::vector<String> R;
    for (Lines_->First(); !Lines_->Eof(); Lines_->Next()) R.push_back(Lines_->FieldByName("Item")->AsString());
    return R;
  }
  std::unique_ptr<TRefDataSet> Orders;
  // Field and Lines_ are borrowed from Orders, which made them while open. Once Orders has been
  // closed or destroyed they must not be used; fetch them again after reopening.
  TDataSetField* Field = nullptr;
  TDataSet* Lines_ = nullptr;
};

TEST_F(NestedFixture, NestedDataSetShowsTheRowsOfTheCurrentRecord) {
  EXPECT_TRUE(Lines_->Active());
  EXPECT_EQ(Lines_->DataSetField(), Field);
  EXPECT_EQ(Lines_->ParentDataSet(), Orders.get());
  EXPECT_EQ(Orders->NestedDataSets().size(), 1u);
  EXPECT_EQ(Field->NestedDataSet(), Lines_);  // made once
  EXPECT_EQ(Field->FieldCount(), 0);          // the nested data set has the columns
  EXPECT_EQ(Field->AsString(), "(DataSet)");
  EXPECT_EQ(Lines_->FieldCount(), 2);
  EXPECT_EQ(Items(), (std::vector<String>{"Pen", "Ink"}));
  // The parent scrolls: the nested data set re-reads and starts at its first row.
  int Changes = 0;
  TDataSource Src(nullptr);
  TDataLink Link;
  Src.SetDataSet(Lines_);
  Link.SetDataSource(&Src);
  // The counter shows that listeners hear of the reload. The check below asks that some event
  // came, not how many.
  Src.SetOnDataChange([&](TObject*, TField*) { ++Changes; });
  Orders->Next();
  EXPECT_TRUE(Lines_->IsEmpty());
  EXPECT_GT(Changes, 0);
  Orders->First();
  EXPECT_EQ(Lines_->RecordCount(), 2);
  EXPECT_EQ(Lines_->FieldByName("Qty")->AsInteger(), 2);
  // The field made for the open data set takes its nested data set along.
  Orders->Close();
  EXPECT_TRUE(Orders->NestedDataSets().empty());
  Orders->Open();
  auto* Again = static_cast<TDataSetField*>(Orders->FieldByName("Lines"))->NestedDataSet();
  ASSERT_NE(Again, nullptr);
  EXPECT_TRUE(Again->Active());
  EXPECT_EQ(Again->RecordCount(), 2);
  Link.SetDataSource(nullptr);
}

TEST_F(NestedFixture, NestedChangesGoIntoTheParentRecord) {
  Orders->Next();
  ASSERT_EQ(Orders->State(), dsBrowse);
  Lines_->Append();
  EXPECT_EQ(Orders->State(), dsEdit);  // the parent edits the record that holds the rows
  Lines_->FieldByName("Item")->SetAsString("Cap");
  Lines_->FieldByName("Qty")->SetAsInteger(1);
  // Posting goes in two steps: this one puts the row into the parent's record, which becomes
  // modified, and Orders->Post() then stores that record.
  Lines_->Post();
  EXPECT_TRUE(Orders->Modified());
  Orders->Post();
  Orders->First();
  // The first order must still have its own rows, since the new one was added while the second was
  // current.
  EXPECT_EQ(Items(), (std::vector<String>{"Pen", "Ink"}));
  Orders->Next();
  EXPECT_EQ(Items(), (std::vector<String>{"Cap"}));

  // Cancelling the parent drops the nested change.
  Lines_->First();
  // The delete puts the parent into edit mode again, so the row is gone just from the pending
  // record until the parent posts, and Cancel brings it back.
  Lines_->Delete();
  EXPECT_TRUE(Lines_->IsEmpty());
  Orders->Cancel();
  EXPECT_EQ(Items(), (std::vector<String>{"Cap"}));

  // Moving the parent posts a pending nested edit first.
  Orders->First();
  Lines_->Edit();
  Lines_->FieldByName("Qty")->SetAsInteger(9);
  // Neither data set was posted here. The move has to store the nested row before the rows of the
  // next order replace it, otherwise the 9 would be lost.
  Orders->Next();
  Orders->First();
  EXPECT_EQ(Lines_->FieldByName("Qty")->AsInteger(), 9);
}

TEST_F(NestedFixture, AssignedNestedDataSetAndCircularLinks) {
  TRefDataSet Other(nullptr);
  Other.SetObjectView(true);
  Other.SetDataSetField(Field);  // takes the field from the data set made for it
  EXPECT_TRUE(Other.Active());
  EXPECT_EQ(Field->NestedDataSet(), &Other);
  // The data set made for the field is closed and unlinked but still exists, so that its pointer
  // can be queried here.
  EXPECT_EQ(Lines_->DataSetField(), nullptr);
  EXPECT_FALSE(Lines_->Active());
  EXPECT_EQ(Other.RecordCount(), 2);
  // Field belongs to Orders, so linking Orders to it would make the data set its own parent.
  ExpectRaises<EDatabaseError>([&] { Orders->SetDataSetField(Field); }, "Orders: Circular datalinks are not allowed");
  Other.SetDataSetField(nullptr);
  EXPECT_FALSE(Other.Active());
  EXPECT_TRUE(Orders->NestedDataSets().empty());
  Other.SetDataSetField(Field);
  EXPECT_TRUE(Other.Active());
  // Field and Lines_ dangle from here on; just Other, which lives on the stack, may still be
  // asked.
  Orders.reset();  // the parent goes first: the nested one stays, closed and unlinked
  EXPECT_EQ(Other.DataSetField(), nullptr);
  EXPECT_FALSE(Other.Active());
}

TEST(NestedDataSetTest, PersistentFieldOpensAndClosesTheNestedDataSet) {
  TRefDataSet Parent(nullptr);
  Parent.SetObjectView(true);
  TIntegerField Id(nullptr);
  Id.SetFieldName("Id");
  Id.SetDataSet(&Parent);
  TDataSetField Lines(nullptr);
  Lines.SetFieldName("Lines");
  Lines.SetDataSet(&Parent);
  Parent.AddRecordValues({Variant(1), VarArrayOf({VarArrayOf({Variant("Pen")})})});
  TRefDataSet Child(nullptr);
  Child.FieldDefs()->Add("Item", ftString, 10);
  // Linking to a field of a closed parent is allowed and opens nothing; the child follows when the
  // parent opens.
  Child.SetDataSetField(&Lines);
  EXPECT_FALSE(Child.Active());
  Parent.Open();
  EXPECT_TRUE(Child.Active());
  EXPECT_EQ(Child.FieldByName("Item")->AsString(), "Pen");
  Parent.Close();
  EXPECT_FALSE(Child.Active());
  // Opening the nested data set opens its parent.
  Child.Open();
  EXPECT_TRUE(Parent.Active());
  EXPECT_TRUE(Child.Active());
  EXPECT_EQ(Child.RecordCount(), 1);
  Child.SetDataSetField(nullptr);
  EXPECT_TRUE(Parent.NestedDataSets().empty());
}

}  // namespace
}  // namespace vx
