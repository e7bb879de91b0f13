// The grid's layout storage is made when a layout is first kept or read: a
// grid worked without keeping its layout (keys, clicks, focus in and out, a
// column resized and moved, a sort marker set and cleared, painting) makes
// none; each way of saving, restoring, writing or reading a layout makes it
// once. A grid class's own settings-keeper steps are the ones that run when
// the layout storage writes or reads a keeper.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbgrid/DBGridLayoutStorageVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/SettingsKeepersVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/vcl/StdCtrls.h"

namespace vx::test {
namespace {

// Watches the pointer that LayoutStorage() returns: null until a layout is kept or read, then one
// object that stays the same. The fixture gives the grid a name and the registry store a directory
// of its own. Its plain test works the grid without storing anything, while LayoutStorageMadeBy
// runs one TKeepCase callable per case and compares pointers. TOwnSettingsGrid overrides the four
// settings steps, and the last test passes one keeper from a writer grid to a reader grid to see
// that these overrides run.
class LayoutStorageOnFirstNeedTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    // Set before a test opens a TRegIniFile, so that the SaveRegistry case writes into this test's
    // directory.
    SetRegistryStoreDirectory(String(Dir.Path.string()));
    Grid->SetName("OrdersGrid");
  }
  void TearDown() override {
    // Undoes SetUp in reverse order. Dir is a member and outlives TearDown, so its directory is
    // still there at this point.
    SetRegistryStoreDirectory(String());
    DBGridFixture::TearDown();
  }
  // Pumps after each key, so that the grid has handled it before the next step looks at its state.
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Pump();
  }
  String IniName() { return Dir.File("layout.ini"); }
  TTestDir Dir;
};

TEST_F(LayoutStorageOnFirstNeedTest, AGridWorkedWithoutKeepingItsLayoutMakesNone) {
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(0, 300, 100, 24);
  Grid->SetFocus();
  Pump();
  Key(VK_DOWN);
  Key(VK_NEXT);
  Key(VK_HOME, TKeyModifiers{kmCtrl});
  Key(VK_RIGHT);
  // The click goes to the middle of the cell's rectangle, which is in client coordinates and has
  // to be turned into screen coordinates first.
  const TRect Cell = Grid->CellRect(1, Grid->TopDataOffset() + 1);
  Click(bmbLeft, Grid->ClientToScreen(TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2}));
  Other->SetFocus();
  Pump();
  Grid->SetFocus();
  Pump();
  TColumnVx* Name = Grid->Columns()->Columns(1);
  // A width relative to the present one is sure to be a real change, whatever width the column
  // starts with.
  Name->SetWidth(Name->Width() + 20);
  Name->SetIndex(0);
  Name->Title()->SetSortMarker(smUpVx);
  Name->Title()->SetSortMarker(smNoneVx);
  Grid->Repaint();
  Pump();
  // This check works only because LayoutStorage() merely reports the object; a getter that made it
  // on demand would fail here.
  EXPECT_EQ(Grid->LayoutStorage(), nullptr);
}

// Name becomes the suffix of the test's name, so it has to be unique among the cases and hold only
// letters, digits or underscores. Keep does the one storing or reading step under test.
struct TKeepCase {
  const char* Name;
  std::function<void(TCustomDBGridVx* G, const String& IniName)> Keep;
};

class LayoutStorageMadeBy : public LayoutStorageOnFirstNeedTest,
                            public ::testing::WithParamInterface<TKeepCase> {};

TEST_P(LayoutStorageMadeBy, EachWayOfKeepingALayoutMakesItOnce) {
  // The fixture itself must not have made the storage, or the check after Keep would prove
  // nothing.
  ASSERT_EQ(Grid->LayoutStorage(), nullptr);
  GetParam().Keep(Grid, IniName());
  TDBGridLayoutStorageVx* Made = Grid->LayoutStorage();
  ASSERT_NE(Made, nullptr);
  // Kept again, by another way: the same one.
  Grid->SaveGridLayoutIni(IniName(), "Other", false);
  TSettingsKeeperVx Keeper;
  Grid->WriteSettings(&Keeper);
  EXPECT_EQ(Grid->LayoutStorage(), Made);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LayoutStorageMadeBy,
    ::testing::Values(
        TKeepCase{"SaveColumnsIni",
                  [](TCustomDBGridVx* G, const String& Ini) { G->SaveColumnsLayoutIni(Ini, "Grids", true); }},
        TKeepCase{"RestoreGridIni",
                  [](TCustomDBGridVx* G, const String& Ini) {
                    // Nothing has written this file before, so a restore that finds no stored
                    // layout makes the storage too.
                    G->RestoreGridLayoutIni(Ini, "Grids", {grpColWidthsVx, grpRowHeightVx});
                  }},
        TKeepCase{"SaveRegistry",
                  [](TCustomDBGridVx* G, const String&) {
                    TRegIniFile Reg("Software\\Vexor\\FirstNeed");
                    G->SaveGridLayout(&Reg);
                  }},
        TKeepCase{"RestoreCustomIni",
                  [](TCustomDBGridVx* G, const String& Ini) {
                    TMemIniFile File(Ini);
                    G->RestoreColumnsLayout(&File, "Grids", {crpColWidthsVx});
                  }},
        TKeepCase{"WriteKeeper",
                  [](TCustomDBGridVx* G, const String&) {
                    TSettingsKeeperVx K;
                    G->WriteSettings(&K, GridSettingsKeeperAllOptionsVx, ColumnSettingsKeeperAllOptionsVx);
                  }},
        TKeepCase{"ReadKeeper",
                  [](TCustomDBGridVx* G, const String&) {
                    TSettingsKeeperVx K;
                    G->ReadSettings(&K);
                  }}),
    [](const ::testing::TestParamInfo<TKeepCase>& Info) { return std::string(Info.param.Name); });

// A grid class that writes one more value per column and a stamp of its
// own, and reads them back.
class TOwnSettingsGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  using TDBGridTestGrid::ReadSettings;
  using TDBGridTestGrid::WriteSettings;

  TSettingsKeeperVx* WriteSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                                   TColumnVxSettingsKeeperOptions ColumnOptions) override {
    // Stamp sits at the top level of the keeper, beside the entries that the base class adds.
    Keeper->Add("Stamp", "own");
    return TDBGridTestGrid::WriteSettings(Keeper, GridOptions, ColumnOptions);
  }
  void WriteColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                           TColumnVxSettingsKeeperOptions Options) override {
    TDBGridTestGrid::WriteColumnSettings(Keeper, Column, Options);
    // The keeper passed in is the one of this column alone, so the same key "Tag" serves every
    // column without a clash.
    Keeper->Add("Tag", Column->Index() * 10);
  }
  void ReadSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                    TColumnVxSettingsKeeperOptions ColumnOptions) override {
    Keeper->TryGetStringValue("Stamp", Stamp);
    TDBGridTestGrid::ReadSettings(Keeper, GridOptions, ColumnOptions);
  }
  void ReadColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                          TColumnVxSettingsKeeperOptions Options) override {
    TDBGridTestGrid::ReadColumnSettings(Keeper, Column, Options);
    Integer Tag = -1;
    // A column whose keeper has no Tag adds nothing, so the length of Tags also tells how many
    // columns were read.
    if (Keeper->TryGetIntegerValue("Tag", Tag)) Tags.push_back(Tag);
  }

  String Stamp;
  std::vector<Integer> Tags;
};

TEST_F(LayoutStorageOnFirstNeedTest, AGridClassesOwnKeeperStepsRun) {
  auto* Writer = ReplaceGrid<TOwnSettingsGrid>();
  Writer->SetOptionsVx(Writer->OptionsVx() + dghColumnResize);
  Writer->Columns()->Columns(2)->SetWidth(91);
  TSettingsKeeperVx Keeper;
  // Without options: the overload reaches the class's own WriteSettings.
  Writer->WriteSettings(&Keeper);
  String Stamp;
  EXPECT_TRUE(Keeper.TryGetStringValue("Stamp", Stamp));
  EXPECT_EQ(Stamp, "own");
  // The keeper is nested: the top level holds "Columns", which holds one keeper per column under
  // its field name.
  TSettingsKeeperVx* Columns = nullptr;
  ASSERT_TRUE(Keeper.TryGetSubsettingsValue("Columns", Columns));
  TSettingsKeeperVx* Amount = nullptr;
  ASSERT_TRUE(Columns->TryGetSubsettingsValue("AMOUNT", Amount));
  Integer Tag = -1;
  EXPECT_TRUE(Amount->TryGetIntegerValue("Tag", Tag));
  // AMOUNT is the column at index 2, and 2 * 10 = 20.
  EXPECT_EQ(Tag, 20);

  auto* Reader = new TOwnSettingsGrid(Form);
  Reader->SetParent(Form);
  Reader->SetDataSource(Source);
  Pump();
  Reader->ReadSettings(&Keeper);
  EXPECT_EQ(Reader->Stamp, "own");
  // One tag per column in column order, from indexes 0, 1 and 2; a step that ran twice for a
  // column would show as an extra entry.
  EXPECT_EQ(Reader->Tags, (std::vector<Integer>{0, 10, 20}));
  EXPECT_EQ(Reader->Columns()->Columns(2)->Width(), 91);
}

}  // namespace
}  // namespace vx::test
