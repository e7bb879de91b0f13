/*
 * The constructor builds the session in dependency order: packages first, then the module, the
 * filled table, the source over it and the grid over that. The host is the one owning member; the
 * others are plain pointers to objects that go with it, so they must not be used after the session
 * ends.
 */
#include "tools/vx-designer/DesignedForm.h"

#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/vcl/Forms.h"

namespace vx::designer {

TDesignedForm::TDesignedForm() : FHost(std::make_unique<TDesignerHost>()) {
  FHost->LoadPackage(RuntimePackageName);
  FHost->LoadPackage(DesignPackageName);
  FModule = FHost->NewModule(TForm::StaticClass());
  FTable = static_cast<TMemTableVx*>(FModule->CreateComponent(TMemTableVx::StaticClass(), nullptr, 16, 16, 0, 0));
  TMTDataStructVx* S = FTable->MemTableData()->DataStruct();
  auto* Id = S->CreateField<TMTNumericDataFieldVx>();
  Id->SetFieldName("ID");
  Id->SetNumericDataType(fdtIntegerVx);
  auto* City = S->CreateField<TMTStringDataFieldVx>();
  City->SetFieldName("CITY");
  City->SetSize(20);
  FTable->Open();
  Integer N = 0;
  for (const char* Name : {"Berlin", "Paris", "Rome", "Lisbon", "Vienna", "Prague", "Oslo", "Madrid"}) {
    FTable->Append();
    FTable->FieldByName("ID")->SetAsInteger(++N);
    FTable->FieldByName("CITY")->SetAsString(Name);
    FTable->Post();
  }
  // The eight appends leave the cursor on Madrid, ID 8; this moves it back to Berlin, ID 1.
  FTable->First();
  FSource = static_cast<TDataSource*>(FModule->CreateComponent(TDataSource::StaticClass(), nullptr, 64, 16, 0, 0));
  FSource->SetDataSet(FTable);
  FGrid = static_cast<TDBGridVx*>(FModule->CreateComponent(TDBGridVx::StaticClass(), nullptr, 16, 64, 360, 220));
  FGrid->SetDataSource(FSource);
  // Starting from no columns makes ID column 0 and CITY column 1, the index the designer's walk
  // uses.
  FGrid->Columns()->Clear();
  for (const char* Field : {"ID", "CITY"}) FGrid->Columns()->Add()->SetFieldName(Field);
}

// The module's components go with the host, before the packages unload.
TDesignedForm::~TDesignedForm() = default;

}  // namespace vx::designer
