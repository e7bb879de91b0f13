#pragma once
// Shared by the layout storage tests of the vertical grid: a form class of
// its own for the default section name, and a fixture whose registry lives
// in a folder of the test with a bound grid named Details.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/SettingsKeepersVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/Registry.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {

class TOrderForm : public TForm {
  VX_CLASS(TOrderForm, TForm)
 public:
  TOrderForm() : TForm(nullptr, 0) {}
};

class LayoutStorageFixture : public VertGridFixture {
 protected:
  using Strings = std::vector<String>;
  void SetUp() override {
    VertGridFixture::SetUp();
    SetRegistryStoreDirectory(String(Dir.Path.string()));
    BindWithRows();
    Grid->SetName("Details");
  }
  void TearDown() override {
    SetRegistryStoreDirectory(String());
    VertGridFixture::TearDown();
  }
  // The field names of the rows in collection order.
  Strings RowOrder() {
    Strings Out;
    for (Integer I = 0; I < Grid->Rows()->Count(); ++I) Out.push_back(Grid->Rows()->Items(I)->FieldName());
    return Out;
  }
  // A second grid named Details on F, bound and with one row per field.
  TCustomDBVertGridVx* GridOnForm(TForm* F) {
    auto* G = new TCustomDBVertGridVx(F);
    G->SetName("Details");
    G->SetParent(F);
    G->SetDataSource(Source);
    G->Rows()->AddAllRows(true);
    return G;
  }
  // The keeper of a field's row in what the grid wrote to K; nil (and a
  // failure) when there is none.
  static TSettingsKeeperVx* KeptRow(TSettingsKeeperVx& K, const String& Field) {
    TSettingsKeeperVx* Rows = nullptr;
    TSettingsKeeperVx* Row = nullptr;
    if (!K.TryGetSubsettingsValue("Rows", Rows) || !Rows->TryGetSubsettingsValue(Field, Row))
      ADD_FAILURE() << "no kept row " << Field;
    return Row;
  }
  static Integer KeptRowCount(TSettingsKeeperVx& K) {
    TSettingsKeeperVx* Rows = nullptr;
    return K.TryGetSubsettingsValue("Rows", Rows) ? Rows->Count() : -1;
  }
  // An integer a row keeper holds; -1 when it holds none.
  static Integer KeptInteger(TSettingsKeeperVx* Row, const String& Key) {
    Integer V = -1;
    return Row && Row->TryGetIntegerValue(Key, V) ? V : -1;
  }
  TTestDir Dir;
};

}  // namespace vx::test
