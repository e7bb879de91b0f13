// The edit style of the vertical grid's current field row, and the style its
// cell editor takes from it.

#include <gtest/gtest.h>

#include "platform/db/Fields.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

namespace ax = DBAxisGridsVx;

// The list has to hold items for a row to offer it, so every case about pick lists starts with
// this call.
void AddPickList(TFieldRowVx* R) {
  R->PickList()->Add("one");
  R->PickList()->Add("two");
}

// What a case's settings reach.
struct TStyleParts {
  // The Prepare functions in the table are plain function pointers and cannot capture the fixture,
  // so they receive what they need through this struct.
  TVertGridTestGrid* Grid;
  TRefDataSet* Orders;
};

// Orders: ID, CUST (key of the lookup field CUSTNAME over Customers), NAME,
// D (date), REF (reference); one record.
class EditStyleFixture : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    Customers = new TRefDataSet(Form);
    Customers->FieldDefs()->Add("ID", ftInteger);
    Customers->FieldDefs()->Add("NAME", ftString, 20);
    Customers->AddRecordValues({Variant(1), Variant(String("Alice"))});
    Customers->AddRecordValues({Variant(2), Variant(String("Bob"))});
    // The lookup source is filled and opened before Orders, whose CUSTNAME field reads from it.
    Customers->Open();
    Orders = new TRefDataSet(Form);
    Orders->FieldDefs()->Add("ID", ftInteger);
    Orders->FieldDefs()->Add("CUST", ftInteger);
    Orders->FieldDefs()->Add("NAME", ftString, 20);
    Orders->FieldDefs()->Add("D", ftDate);
    Orders->FieldDefs()->Add("REF", ftReference);
    // A field is created from each definition by hand, because CUSTNAME is added next as a field
    // object with no definition behind it.
    for (Integer I = 0; I < Orders->FieldDefs()->Count(); ++I) Orders->FieldDefs()->Items(I)->CreateField(Form);
    auto* CustName = new TStringField(Form);
    CustName->SetFieldName("CUSTNAME");
    // The lookup takes CUST from the current order, finds the customer with that ID and shows its
    // NAME. The one order has CUST 1, which leads to Alice.
    CustName->SetFieldKind(fkLookup);
    CustName->SetKeyFields("CUST");
    CustName->SetLookupDataSet(Customers);
    CustName->SetLookupKeyFields("ID");
    CustName->SetLookupResultField("NAME");
    CustName->SetSize(20);
    CustName->SetDataSet(Orders);
    // The values follow the order of the field definitions. CUSTNAME gets none, as it is computed
    // from CUST.
    Orders->AddRecordValues({Variant(7), Variant(1), Variant(String("first")), Variant(TDateTime(45000.0)), Null()});
    Orders->Open();
    // The shared source must point at Orders before the grid is bound, so that the rows are made
    // for these fields.
    Source->SetDataSet(Orders);
    BindWithRows();
  }

  // A missing row is reported by name here, and the caller still gets null and has to check before
  // using it.
  TFieldRowVx* Row(const String& FieldName) {
    TFieldRowVx* R = RowOf(FieldName);
    if (!R) ADD_FAILURE() << "no row " << FieldName;
    return R;
  }
  void Select(TFieldRowVx* R) { Grid->SetSelectedIndex(R->Index()); }
  // GetEditStyle is asked about the current cell, so the row is selected first; the call therefore
  // moves the grid's current row.
  TEditStyle StyleOf(TFieldRowVx* R) {
    Select(R);
    return Grid->GetEditStyle(Grid->Col(), Grid->Row());
  }
  TRefDataSet* Customers = nullptr;
  TRefDataSet* Orders = nullptr;
};

struct TStyleCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* Name;
  const char* Field;
  // Row and data settings made before the style is asked.
  void (*Prepare)(const TStyleParts& F, TFieldRowVx* Row);
  // This is the grid's own enumeration. The cell editor's styles are the separate ones under ax
  // and make finer distinctions.
  TEditStyle Expected;
};

// Used where a case needs no preparation, so the test can call Prepare without checking for null.
void NoSettings(const TStyleParts&, TFieldRowVx*) {}

// The read-only cases keep their list or lookup and still expect esSimple, wherever the
// restriction sits: row, grid, field or key field. An explicit button style also wins over what
// the field or the list would suggest.
const TStyleCase StyleCases[] = {
    {"PlainString", "NAME", NoSettings, esSimple},
    {"PickListItems", "NAME", [](const TStyleParts&, TFieldRowVx* R) { AddPickList(R); },
     esPickList},
    {"PickListOfAReadOnlyRow", "NAME",
     [](const TStyleParts&, TFieldRowVx* R) {
       AddPickList(R);
       R->SetReadOnly(true);
     },
     esSimple},
    {"PickListInAReadOnlyGrid", "NAME",
     [](const TStyleParts& F, TFieldRowVx* R) {
       AddPickList(R);
       F.Grid->SetReadOnly(true);
     },
     esSimple},
    {"PickListOfAReadOnlyField", "NAME",
     [](const TStyleParts& F, TFieldRowVx* R) {
       AddPickList(R);
       F.Orders->FieldByName("NAME")->SetReadOnly(true);
     },
     esSimple},
    {"EllipsisButton", "NAME", [](const TStyleParts&, TFieldRowVx* R) { R->SetButtonStyle(cbsEllipsis); },
     esEllipsis},
    {"DropDownButtonWithAPickList", "NAME",
     [](const TStyleParts&, TFieldRowVx* R) {
       // The list is filled on purpose: with cbsDropDown set explicitly the row reports esSimple,
       // although the same list alone gives esPickList.
       AddPickList(R);
       R->SetButtonStyle(cbsDropDown);
     },
     esSimple},
    {"UpDownButton", "ID", [](const TStyleParts&, TFieldRowVx* R) { R->SetButtonStyle(cbsUpDown); }, esSimple},
    {"NoButton", "NAME",
     [](const TStyleParts&, TFieldRowVx* R) {
       AddPickList(R);
       R->SetButtonStyle(cbsNone);
     },
     esSimple},
    {"Date", "D", NoSettings, esSimple},
    {"Reference", "REF", NoSettings, esEllipsis},
    {"ReferenceWithAPickList", "REF", [](const TStyleParts&, TFieldRowVx* R) { AddPickList(R); },
     esPickList},
    {"Lookup", "CUSTNAME", NoSettings, esPickList},
    {"LookupWithAReadOnlyKey", "CUSTNAME",
     [](const TStyleParts& F, TFieldRowVx*) { F.Orders->FieldByName("CUST")->SetReadOnly(true); }, esSimple},
    {"LookupOfARowMadeReadOnly", "CUSTNAME", [](const TStyleParts&, TFieldRowVx* R) { R->SetReadOnly(true); },
     esSimple},
    {"LookupFieldReadOnly", "CUSTNAME",
     [](const TStyleParts& F, TFieldRowVx*) { F.Orders->FieldByName("CUSTNAME")->SetReadOnly(true); }, esSimple},
    {"LookupWithAnEllipsisButton", "CUSTNAME",
     [](const TStyleParts&, TFieldRowVx* R) { R->SetButtonStyle(cbsEllipsis); }, esEllipsis},
    {"RowWithoutAField", "NAME", [](const TStyleParts&, TFieldRowVx* R) { R->SetFieldName("NOSUCHFIELD"); },
     esSimple},
};

class VertGridEditStyle : public EditStyleFixture, public ::testing::WithParamInterface<TStyleCase> {};

TEST_P(VertGridEditStyle, FollowsTheRowAndItsField) {
  const TStyleCase& C = GetParam();
  TFieldRowVx* R = Row(C.Field);
  ASSERT_NE(R, nullptr);
  // The settings are made before the style is asked, and the row is held by pointer, so the case
  // that changes the field name still reaches the same row.
  C.Prepare(TStyleParts{Grid, Orders}, R);
  EXPECT_EQ(StyleOf(R), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, VertGridEditStyle, ::testing::ValuesIn(StyleCases),
                         [](const auto& Info) { return String(Info.param.Name); });

// The cell editor of each row, in this order, so that a row follows one
// with a list.
TEST_F(EditStyleFixture, TheCellEditorTakesItsStyleFromTheRow) {
  AddPickList(Row("NAME"));
  Row("ID")->SetButtonStyle(cbsEllipsis);
  struct TCase {
    const char* Field;
    ax::TEditStyle Expected;
  };
  // The editor tells apart what the grid's style does not: CUSTNAME is esPickList to the grid but
  // esLookupDataList here, and D is esSimple there but esDateCalendar here. NAME comes again at
  // the end to show that its list returns after other styles.
  const TCase Cases[] = {
      {"NAME", ax::esPickList},       {"ID", ax::esEllipsis},      {"CUSTNAME", ax::esLookupDataList},
      {"D", ax::esDateCalendar},      {"REF", ax::esEllipsis},     {"NAME", ax::esPickList},
  };
  Grid->SetFocus();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Field);
    Select(RowOf(C.Field));
    // Asked again for every row, so the editor has to take up the style of the newly selected one.
    Grid->ShowEditor();
    auto* E = dynamic_cast<TDBAxisGridInplaceEdit*>(Grid->InplaceEditor());
    // The cast gives null for a missing editor as well as for one of another class, and either
    // ends the test before it is used.
    ASSERT_NE(E, nullptr);
    ASSERT_TRUE(Grid->InplaceEditorVisible());
    EXPECT_EQ(E->EditStyle(), C.Expected);
  }
}

TEST_F(EditStyleFixture, ACellEditorRefusedItsListIsSimpleWhateverTheRowBefore) {
  AddPickList(Row("NAME"));
  // A read-only key field means the lookup value cannot be changed, so the CUSTNAME row must not
  // offer its list.
  Orders->FieldByName("CUST")->SetReadOnly(true);
  Grid->SetFocus();
  Select(Row("NAME"));
  Grid->ShowEditor();
  auto* E = dynamic_cast<TDBAxisGridInplaceEdit*>(Grid->InplaceEditor());
  ASSERT_NE(E, nullptr);
  // Establishes that the editor really had a list before the move; without it the final check
  // could pass on an editor that was simple all along.
  ASSERT_EQ(E->EditStyle(), ax::esPickList);
  Select(Row("CUSTNAME"));
  Grid->ShowEditor();
  // E was fetched on the NAME row and is read again here, so the test relies on the grid using one
  // editor for both rows.
  EXPECT_EQ(E->EditStyle(), ax::esSimple);
}

}  // namespace
}  // namespace vx::test
