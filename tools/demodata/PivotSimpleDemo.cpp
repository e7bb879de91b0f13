// PivotGridVx.SimpleDemo's orders: 205 of them with the 21 fields of an
// order table, sold from 1988 to 1990, paid in seven ways and shipped by
// five carriers; a few large orders make some sums of one carrier, year
// and payment method pass 100000.

#include <memory>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/StoredForms.h"

namespace vx::demodata {

namespace {

const char* const FormFile = "demos/PivotSimpleDemo/MainForm.dfm";

// MakeOrders also reaches into this list by number, with 0 for Credit and 5 for Visa, so the order
// of the entries matters.
const char* const Payments[] = {"Credit", "Check", "Cash", "COD", "AmEx", "Visa", "MC"};
const char* const Carriers[] = {"UPS", "DHL", "FedEx", "Emery", "US Mail"};
const char* const Terms[] = {"Net 30", "FOB", "COD", "Net 60"};
const char* const FirstNames[] = {"Maria", "John", "Aiko", "Pedro", "Lena", "Omar", "Grace", "Viktor", "Nina", "Tom"};
const char* const LastNames[] = {"Alvarez", "Brook", "Chen", "Dunmore", "Eriksen", "Faro", "Gill", "Hale", "Ilves"};
const char* const Streets[] = {"Harbour Road", "Palm Avenue", "Coral Street", "Reef Lane", "Lagoon Drive", "Dock Way"};
// A city with its state and country, picked as one so that the three address fields agree. State
// is empty where the list gives none.
struct TPlace {
  const char* City;
  const char* State;
  const char* Country;
};
const TPlace Places[] = {{"Kapaa", "HI", "US"},        {"Freeport", "", "Bahamas"},  {"Bridgetown", "", "Barbados"},
                         {"Sarasota", "FL", "US"},     {"Nassau", "", "Bahamas"},    {"Kingston", "", "Jamaica"},
                         {"San Diego", "CA", "US"},    {"Hamilton", "", "Bermuda"},  {"Christiansted", "", "US"},
                         {"Kailua-Kona", "HI", "US"}};

// The array's length is deduced from the argument, so a longer list needs no change here, though a
// new length alters which items the same seed picks. The result refers into the array itself.
template <class T, std::size_t N>
const T& Pick(TDemoRandom& R, const T (&Items)[N]) {
  return Items[R.Next(static_cast<Integer>(N))];
}

void AddString(TMTDataStructVx* S, const char* Name, Integer Size) {
  auto* F = S->CreateField<TMTStringDataFieldVx>();
  F->SetFieldName(Name);
  F->SetStringDataType(fdtWideStringVx);
  F->SetSize(Size);
}

void AddNumber(TMTDataStructVx* S, const char* Name, TNumericDataFieldTypesVx Type) {
  auto* F = S->CreateField<TMTNumericDataFieldVx>();
  F->SetFieldName(Name);
  F->SetNumericDataType(Type);
}

void AddDateTime(TMTDataStructVx* S, const char* Name) {
  auto* F = S->CreateField<TMTDateTimeDataFieldVx>();
  F->SetFieldName(Name);
  F->SetDateTimeDataType(fdtDateTimeVx);
}

// Declares the fields, opens the table and appends the orders. All orders share one generator, so
// a draw that is added, dropped or moved changes the values after it, and the text made then
// differs from the committed form.
std::unique_ptr<TMemTableVx> MakeOrders() {
  auto Table = std::make_unique<TMemTableVx>(nullptr);
  Table->SetName("MemTableVx1");
  TMTDataStructVx* S = Table->MemTableData()->DataStruct();
  // The loop below looks the fields up by these names, so a rename has to be made in both places.
  AddNumber(S, "OrderNo", fdtFloatVx);
  AddNumber(S, "CustNo", fdtFloatVx);
  AddDateTime(S, "SaleDate");
  AddDateTime(S, "ShipDate");
  AddNumber(S, "EmpNo", fdtIntegerVx);
  AddString(S, "ShipToContact", 20);
  AddString(S, "ShipToAddr1", 30);
  AddString(S, "ShipToAddr2", 30);
  AddString(S, "ShipToCity", 15);
  AddString(S, "ShipToState", 20);
  AddString(S, "ShipToZip", 10);
  AddString(S, "ShipToCountry", 20);
  AddString(S, "ShipToPhone", 15);
  AddString(S, "ShipVIA", 7);
  AddString(S, "PO", 15);
  AddString(S, "Terms", 6);
  AddString(S, "PaymentMethod", 7);
  AddNumber(S, "ItemsTotal", fdtFloatVx);
  AddNumber(S, "TaxRate", fdtFloatVx);
  AddNumber(S, "Freight", fdtFloatVx);
  AddNumber(S, "AmountPaid", fdtFloatVx);
  Table->Open();
  TDemoRandom R(19880101);
  // Writes into the record being appended, so it belongs between Append and Post.
  const auto Set = [&](const char* Field, const String& Text) { Table->FieldByName(Field)->SetAsString(Text); };
  for (Integer I = 0; I < 205; ++I) {
    Table->Append();
    // Runs from 1003 to 1207 without repeats.
    Table->FieldByName("OrderNo")->SetAsFloat(1003 + I);
    // One of 60 numbers, 1221 to 1811 in steps of ten, so customers recur across the orders.
    Table->FieldByName("CustNo")->SetAsFloat(1221 + 10 * R.Next(60));
    // A date-time counts in days, so R.Next(24) / 24.0 adds whole hours: 18 gives 0.75, six in the
    // evening. An offset of at most 364 days keeps the sale inside its year.
    const TDateTime Sale = EncodeDate(static_cast<Word>(1988 + R.Next(3)), 1, 1) + R.Next(365) + R.Next(24) / 24.0;
    Table->FieldByName("SaleDate")->SetAsDateTime(Sale);
    // Lies 1 to 20 days after the sale at the same hour, so a sale at the end of 1990 can ship in
    // January 1991.
    Table->FieldByName("ShipDate")->SetAsDateTime(Sale + 1 + R.Next(20));
    Table->FieldByName("EmpNo")->SetAsInteger(2 + R.Next(140));
    Set("ShipToContact", String(Pick(R, FirstNames)) + " " + Pick(R, LastNames));
    Set("ShipToAddr1", IntToStr(1 + R.Next(900)) + " " + Pick(R, Streets));
    // About one address in four has a second line. The suite number is drawn only then, so the
    // count of draws differs from order to order.
    Set("ShipToAddr2", R.Next(4) == 0 ? "Suite " + IntToStr(100 + R.Next(400)) : String());
    const TPlace& P = Pick(R, Places);
    Set("ShipToCity", P.City);
    Set("ShipToState", P.State);
    Set("ShipToZip", IntToStr(10000 + R.Next(89999)));
    Set("ShipToCountry", P.Country);
    Set("ShipToPhone", IntToStr(200 + R.Next(700)) + "-" + IntToStr(1000 + R.Next(8999)));
    Set("ShipVIA", Pick(R, Carriers));
    Set("PO", R.Next(3) == 0 ? String() : IntToStr(10000 + R.Next(80000)));
    Set("Terms", Pick(R, Terms));
    // Credit and Visa are the common ways to pay.
    const Integer Way = R.Next(10);
    Set("PaymentMethod", Payments[Way < 3 ? 0 : Way < 5 ? 5 : Way - 4]);
    // One order in eight is a large one.
    const Double Items = 250 + R.Next(3000) * 10 + (R.Next(8) == 0 ? 40000 + R.Next(4000) * 10 : 0);
    // About a third of the orders have no tax; the others have 2 to 5 percent in half steps, as
    // Next(7) is at most 6.
    const Double Tax = R.Next(3) == 0 ? 0 : 2 + R.Next(7) * 0.5;
    const Double Freight = R.Next(50);
    Table->FieldByName("ItemsTotal")->SetAsFloat(Items);
    Table->FieldByName("TaxRate")->SetAsFloat(Tax);
    Table->FieldByName("Freight")->SetAsFloat(Freight);
    // Most orders are paid in full, a few in part.
    const Double Due = Items * (1 + Tax / 100) + Freight;
    // The cast to Int64 drops the fraction. With items of 1000, tax of 5 and freight of 21 the sum
    // due is 1071: half of it is 535.5, stored as 535 for a part payment, while a full payment is
    // stored as 1071.
    Table->FieldByName("AmountPaid")->SetAsFloat(R.Next(6) == 0 ? static_cast<Double>(static_cast<Int64>(Due / 2))
                                                                 : static_cast<Int64>(Due * 100) / 100.0);
    Table->Post();
  }
  return Table;
}

TDemoFiles MakePivotSimpleDemo(const std::string& SourceDir) {
  const String Form = ReadSourceFile(SourceDir, FormFile);
  std::unique_ptr<TMemTableVx> Table = MakeOrders();
  // The new block brings the field definitions as well as the records, so both are maintained in
  // MakeOrders and not in the form.
  return {{FormFile, ReplaceComponentBlock(Form, "MemTableVx1", ComponentText(Table.get(), 2))}};
}

const bool Registered = RegisterDemoData("PivotSimpleDemo", MakePivotSimpleDemo);

}  // namespace

}  // namespace vx::demodata
