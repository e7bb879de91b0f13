// PivotEditDemo's device loads: Device1 to Device5, one record a day from
// 1 to 15 January 1991, the maximum permissible load between 4 and 9 in
// tenths.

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

const char* const FormFile = "demos/PivotEditDemo/MainForm.dfm";

// Builds the table in memory: fields first, then Open, then 5 x 15 = 75 records, each written
// between its own Append and Post. The table gets no owner component, so the returned pointer has
// to keep it alive.
std::unique_ptr<TMemTableVx> MakeDeviceLoads() {
  auto Table = std::make_unique<TMemTableVx>(nullptr);
  Table->SetName("MemTableVx1");
  TMTDataStructVx* S = Table->MemTableData()->DataStruct();
  auto* Device = S->CreateField<TMTStringDataFieldVx>();
  Device->SetFieldName("DeviceId");
  Device->SetSize(20);
  Device->SetDisplayWidth(20);
  auto* Day = S->CreateField<TMTDateTimeDataFieldVx>();
  Day->SetFieldName("Date");
  Day->SetDateTimeDataType(fdtDateVx);
  auto* Load = S->CreateField<TMTNumericDataFieldVx>();
  Load->SetFieldName("MaxLoad");
  Load->SetNumericDataType(fdtFloatVx);
  Load->SetPrecision(15);
  Table->Open();
  // Each call starts a new generator from the same seed, so repeated runs draw the same loads.
  TDemoRandom Random(19910101);
  for (Integer D = 1; D <= 5; ++D)
    for (Integer Dd = 1; Dd <= 15; ++Dd) {
      Table->Append();
      Table->FieldByName("DeviceId")->SetAsString("Device" + IntToStr(D));
      Table->FieldByName("Date")->SetAsDateTime(EncodeDate(1991, 1, static_cast<Word>(Dd)));
      // Next(51) gives 0 to 50, so the load runs from 4.0 to 9.0; a draw of 23 gives 6.3.
      Table->FieldByName("MaxLoad")->SetAsFloat((40 + Random.Next(51)) / 10.0);
      Table->Post();
    }
  return Table;
}

TDemoFiles MakePivotEditDemo(const std::string& SourceDir) {
  const String Form = ReadSourceFile(SourceDir, FormFile);
  std::unique_ptr<TMemTableVx> Table = MakeDeviceLoads();
  // The table's whole block is replaced, so edits made to it in the form are lost. The 2 indents
  // the new block and is not taken from the form.
  return {{FormFile, ReplaceComponentBlock(Form, "MemTableVx1", ComponentText(Table.get(), 2))}};
}

const bool Registered = RegisterDemoData("PivotEditDemo", MakePivotEditDemo);

}  // namespace

}  // namespace vx::demodata
