// Keeping the data grid's column layout: the INI-style format written to
// the registry (a store file of the test's own) and INI files, the default
// section, the restore order, values that do not read, columns that share
// a field name, and settings keepers that round-trip through JSON.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbgrid/RowPanelLimitsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/SettingsKeepersVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {

// Checks layouts from both ends: tests either save a grid and read the raw text of the store, or
// put raw text into a store, restore it and look at the grid. The fixtures build on each other:
// LayoutStorage sets up the columns and the registry directory, SettingsKeeperLayout adds the way
// through JSON, and HostileLayout puts one bad value into four kinds of store. TMainForm is there
// for its class name, with which the default registry section begins. Restores that throw are also
// checked for leaving LayoutLock() at 0.
class TMainForm : public TForm {
  VX_CLASS(TMainForm, TForm)
 public:
  TMainForm() : TForm(nullptr, 0) {}
};
VX_IMPLEMENT_CLASS(TMainForm)

namespace {

using Strings = std::vector<String>;

class LayoutStorage : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    SetRegistryStoreDirectory(String(Dir.Path.string()));
    // Columns of their own, so that the tests decide every name.
    Grid->SetName("OrdersGrid");
    // The order NAME, ID, AMOUNT and the width 50 are the starting point that the expected values
    // below count on.
    Grid->Columns()->Clear();
    for (const char* Field : {"NAME", "ID", "AMOUNT"}) Add(Field, 50);
  }
  void TearDown() override {
    SetRegistryStoreDirectory(String());
    DBGridFixture::TearDown();
  }
  TColumnVx* Add(const String& Field, Integer Width) {
    TColumnVx* C = Grid->Columns()->Add();
    C->SetFieldName(Field);
    C->SetWidth(Width);
    return C;
  }
  TColumnVx* Col(Integer I) { return Grid->Columns()->Columns(I); }
  Strings Order() {
    Strings Out;
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) Out.push_back(Col(I)->FieldName());
    return Out;
  }
  TTestDir Dir;
};

// --- format -----------------------------------------------------------------

TEST_F(LayoutStorage, AColumnIsWrittenAsNineNumbersUnderGridAndFieldName) {
  // The nine numbers are index, width, sort marker, visibility, sort index, drop-down rows,
  // drop-down width, row-panel line and row-panel height. For NAME that gives 0, 64, 2 for smUpVx,
  // 1 for visible, sort index 1, 8 rows, then 0, 0 and 1.
  TColumnVx* Name = Col(0);
  Name->SetWidth(64);
  Name->Title()->SetSortMarker(smUpVx);
  Name->SetDropDownRows(8);
  Name->SetDropDownWidth(0);
  Col(1)->SetVisible(false);
  TMemIniFile Ini(Dir.File("a.ini"));
  Grid->SaveColumnsLayout(&Ini, "S");
  EXPECT_EQ(Ini.ReadString("S", "OrdersGrid.NAME", ""), "0,64,2,1,1,8,0,0,1");
  EXPECT_EQ(Ini.ReadString("S", "OrdersGrid.ID", ""), "1,50,0,0,0,7,0,0,1") << "hidden, unmarked";
  // The fallback "none" comes back only when the key is absent, so this tells a missing value from
  // an empty one.
  EXPECT_EQ(Ini.ReadString("S", "(Default)", "none"), "none") << "the column layout leaves the grid value out";
}

TEST_F(LayoutStorage, TheRegistryGoesToTheDefaultSectionWithTheRowHeightAsDefaultValue) {
  // The section name joins the form's class name, the frame's name, a dot and the grid's name. The
  // form owns the frame and the frame owns the grid, so both go with F.
  TMainForm F;
  auto* Frame = new TComponent(&F);
  Frame->SetName("Detail");
  auto* G = new TCustomDBGridVx(Frame);
  G->SetName("OrdersGrid");
  G->Columns()->Add()->SetFieldName("NAME");
  G->SetRowHeight(30);
  G->SetRowLines(2);
  {
    // The inner scope closes this Reg before another one reads the section, so the checks see what
    // reached the store.
    TRegIniFile Reg("Software\\Vexor\\Test");
    // A leftover value of a column that the grid does not have; only an erased section makes it
    // disappear.
    Reg.WriteString("TMainFormDetail.OrdersGrid", "OrdersGrid.GONE", "9");
    G->SaveGridLayout(&Reg);
  }
  TRegIniFile Reg("Software\\Vexor\\Test");
  const String Section = "TMainFormDetail.OrdersGrid";
  EXPECT_EQ(Reg.ReadString(Section, "", ""), "30,2");
  EXPECT_NE(Reg.ReadString(Section, "OrdersGrid.NAME", ""), "");
  EXPECT_EQ(Reg.ReadString(Section, "OrdersGrid.GONE", "missing"), "missing") << "the registry save erases first";
}

TEST_F(LayoutStorage, OnlyDeleteSectionErasesAnIniFileSection) {
  const String File = Dir.File("f.ini");
  // Both passes use the same file and plant the leftover value anew, so the second pass does not
  // depend on what the first one left.
  for (bool Delete : {false, true}) {
    {
      TIniFile Ini(File);
      Ini.WriteString("S", "OrdersGrid.GONE", "9");
    }
    Grid->SaveGridLayoutIni(File, "S", Delete);
    TIniFile Ini(File);
    EXPECT_EQ(Ini.ReadString("S", "OrdersGrid.GONE", "missing"), Delete ? "missing" : "9") << Delete;
    // In an INI file the grid's row height and row lines go under "(Default)"; both are 0 here, as
    // neither was set.
    EXPECT_EQ(Ini.ReadString("S", "(Default)", ""), "0,0");
  }
}

// A store whose saves fail from the second one on, where a save of column
// after column broke off: the whole layout goes in the one save it lets
// through. One that fails at once keeps its file as it was.
TEST_F(LayoutStorage, AGridLayoutGoesIntoAnIniFileOrTheRegistryInOneSave) {
  const String File = Dir.File("once.ini");
  Grid->SaveGridLayoutIni(File, "S", true);
  String Before;
  ASSERT_TRUE(ReadStoreFile(File, Before));
  // The new width makes the layout differ from the file, so a failed save that wrote something
  // after all would change the bytes compared below.
  Col(0)->SetWidth(77);
  Integer Saves = 0;
  Integer FailFrom = 1;
  // The hook refers to Saves and FailFrom, so it must be gone before they are. This object is
  // declared after them and is destroyed first, also when a failed ASSERT leaves the test early.
  struct THookEnd {
    ~THookEnd() { SetStoreSaveHook(nullptr); }
  } HookEnd;
  // Counts the save before deciding: with FailFrom 1 the very first save throws, with FailFrom 2
  // one save passes and the next would throw.
  SetStoreSaveHook([&](const String&) {
    if (++Saves >= FailFrom) throw EWriteError(SWriteError);
  });
  EXPECT_THROW(Grid->SaveGridLayoutIni(File, "S", true), Exception);
  String After;
  ASSERT_TRUE(ReadStoreFile(File, After));
  EXPECT_EQ(After, Before);
  Saves = 0;
  FailFrom = 2;
  Grid->SaveGridLayoutIni(File, "S", true);
  EXPECT_EQ(Saves, 1);
  {
    TRegIniFile Reg("Software\\Vexor\\Once");
    // With lazy writing off, a value written by itself would be a save of its own, so a count of 1
    // shows that the grid groups its values.
    Reg.SetLazyWrite(false);
    Saves = 0;
    Grid->SaveGridLayout(&Reg);
    EXPECT_EQ(Saves, 1);
  }
  SetStoreSaveHook(nullptr);
  TIniFile Ini(File);
  // The 77 comes from the second attempt, since the first one threw and left the file unchanged.
  EXPECT_EQ(Ini.ReadString("S", "OrdersGrid.NAME", ""), "0,77,0,1,0,7,0,0,1");
  EXPECT_EQ(Ini.ReadString("S", "(Default)", ""), "0,0");
}

// --- restore ----------------------------------------------------------------

TEST_F(LayoutStorage, StoredIndexesPlaceTheColumnsInTheirOrderClosingGaps) {
  Add("NOTE", 50);  // NAME, ID, AMOUNT, NOTE
  // Stored holds pairs of field name and index text; a field that is not listed has no stored
  // value in that case.
  struct TCase {
    std::vector<std::pair<const char*, const char*>> Stored;
    Strings Expected;
  } Cases[] = {
      // Indexes 0, 2, 3 (1 missing) come back at 0, 1, 2; the unstored
      // column goes back to where it was.
      {{{"NAME", "0"}, {"ID", "3"}, {"AMOUNT", "2"}}, {"NAME", "AMOUNT", "ID", "NOTE"}},
      {{{"NAME", "3"}, {"ID", "2"}, {"AMOUNT", "1"}, {"NOTE", "0"}}, {"NOTE", "AMOUNT", "ID", "NAME"}},
      // A stored value for a column that is gone is ignored; the unstored
      // ID goes back to its former index.
      {{{"GONE", "0"}, {"AMOUNT", "0"}, {"NAME", "1"}}, {"AMOUNT", "ID", "NAME", "NOTE"}},
      // An index that does not read leaves the column unstored.
      {{{"NAME", "x"}, {"ID", "1"}, {"AMOUNT", "0"}}, {"NAME", "AMOUNT", "ID", "NOTE"}},
  };
  // Sending NAME, ID, AMOUNT and NOTE to the last place one after the other leaves them in just
  // that order, whatever order the case before ended with.
  for (const TCase& C : Cases) {
    // Back to the start order.
    for (const char* F : {"NAME", "ID", "AMOUNT", "NOTE"})
      static_cast<TColumnVx*>(Grid->FindFieldColumn(F))->SetIndex(Grid->Columns()->Count() - 1);
    TMemIniFile Ini(Dir.File("order.ini"));
    // The cases share a file name and a section, so the section is emptied to keep the keys of one
    // case out of the next.
    Ini.EraseSection("S");
    for (const auto& [Field, Index] : C.Stored) Ini.WriteString("S", String("OrdersGrid.") + Field, Index);
    // The stored columns are placed first, by ascending index, then the others return to their old
    // indexes. In the third case AMOUNT and NAME take 0 and 1, then ID goes back to 1, which
    // pushes NAME to 2, and NOTE stays at 3.
    Grid->RestoreColumnsLayout(&Ini, "S", {crpColIndexVx});
    EXPECT_EQ(Order(), C.Expected) << C.Stored.size();
  }
}

TEST_F(LayoutStorage, FieldsThatDoNotReadKeepTheColumnsValues) {
  // The values are lists cut short after the field that matters. Width is the second field,
  // visibility the fourth and drop-down rows the sixth, so "0" alone leaves out all three.
  struct TCase {
    const char* Value;
    Integer Width;
    bool Visible;
    Cardinal Rows;
  } Cases[] = {
      {"0,80,0,0,0,9", 80, false, 9},
      {"0 , 80  0,,0 0 9", 80, false, 9},  // runs of separators are one
      {"0,wide,0,2,0,-3", 50, true, 7},  // not numbers, not a visibility, not a row count
      {"0", 50, true, 7},
  };
  for (const TCase& C : Cases) {
    // Puts back the values that a field which does not read has to keep: width 50, visible, 7
    // rows.
    TColumnVx* Name = Col(0);
    Name->SetWidth(50);
    Name->SetVisible(true);
    Name->SetDropDownRows(7);
    TMemIniFile Ini(Dir.File("v.ini"));
    Ini.WriteString("S", "OrdersGrid.NAME", C.Value);
    Grid->RestoreColumnsLayout(&Ini, "S", {crpColWidthsVx, crpColVisibleVx, crpDropDownRowsVx});
    EXPECT_EQ(Name->Width(), C.Width) << C.Value;
    EXPECT_EQ(Name->Visible(), C.Visible) << C.Value;
    EXPECT_EQ(Name->DropDownRows(), C.Rows) << C.Value;
  }
}

TEST_F(LayoutStorage, StoredSortIndexesComeBackAsStoredWithMultiSortMarking) {
  // Without this option the stored indexes 3, 1 and 2 are not what is being tested: with it each
  // title has to keep its own number, although the columns are read in another order.
  Grid->SetOptionsVx(Grid->OptionsVx() + TDBGridVxOptions{dghMultiSortMarking});
  TMemIniFile Ini(Dir.File("sort.ini"));
  // The third field is the marker, 2 for up and 1 for down, and the fifth is the sort index, so
  // NAME is marked up as the third sort column.
  Ini.WriteString("S", "OrdersGrid.NAME", "0,50,2,1,3");
  Ini.WriteString("S", "OrdersGrid.ID", "1,50,1,1,1");
  Ini.WriteString("S", "OrdersGrid.AMOUNT", "2,50,2,1,2");
  Grid->RestoreColumnsLayout(&Ini, "S", {crpSortMarkerVx});
  EXPECT_EQ(Col(0)->Title()->SortIndex(), 3);
  EXPECT_EQ(Col(1)->Title()->SortIndex(), 1);
  EXPECT_EQ(Col(2)->Title()->SortIndex(), 2);
  EXPECT_EQ(Col(1)->Title()->SortMarker(), smDownVx);
}

TEST_F(LayoutStorage, AGridRestoreOfTheRowHeightAloneTouchesNothingElse) {
  TMemIniFile Ini(Dir.File("g.ini"));
  Ini.WriteString("S", "(Default)", "28,3");
  // Every field here differs from the column's present state (index 2, width 99, marked, hidden),
  // so a restore that reached the columns would show in one of the checks.
  Ini.WriteString("S", "OrdersGrid.NAME", "2,99,2,0,1");
  Grid->RestoreGridLayout(&Ini, "S", {grpRowHeightVx});
  EXPECT_EQ(Grid->RowHeight(), 28);
  EXPECT_EQ(Grid->RowLines(), 3);
  EXPECT_EQ(Order(), (Strings{"NAME", "ID", "AMOUNT"}));
  EXPECT_EQ(Col(0)->Width(), 50);
  EXPECT_TRUE(Col(0)->Visible());
  EXPECT_EQ(Col(0)->Title()->SortMarker(), smNoneVx);
  // The value also lacks its second part, so the row lines fall to 0 together with the height.
  Ini.WriteString("S", "(Default)", "x");
  Grid->RestoreGridLayout(&Ini, "S", {grpRowHeightVx});
  EXPECT_EQ(Grid->RowHeight(), 0) << "a grid value that does not read gives 0";
  EXPECT_EQ(Grid->RowLines(), 0);
}

TEST_F(LayoutStorage, ColumnsSharingAFieldNameKeepTheirOwnValues) {
  Grid->Columns()->Clear();
  Add("", 40);
  Add("", 90);
  Add("NAME", 30);
  Add("NAME", 70);
  const String File = Dir.File("same.ini");
  Grid->SaveColumnsLayoutIni(File, "S", true);
  {
    TIniFile Ini(File);
    // The first column of a name keeps the plain key and the next one gets "#2" after it. The
    // number counts columns of the same name, not positions: the second NAME is at index 3 and
    // still gets "NAME#2".
    EXPECT_EQ(Ini.ReadString("S", "OrdersGrid.", ""), "0,40,0,1,0,7,0,0,1");
    EXPECT_EQ(Ini.ReadString("S", "OrdersGrid.#2", ""), "1,90,0,1,0,7,0,0,1");
    EXPECT_EQ(Ini.ReadString("S", "OrdersGrid.NAME#2", ""), "3,70,0,1,0,7,0,0,1");
  }
  // Wipes the saved widths from the grid, so that the values checked below can only come from the
  // file.
  for (Integer I = 0; I < 4; ++I) Col(I)->SetWidth(10);
  Grid->RestoreColumnsLayoutIni(File, "S", {crpColWidthsVx, crpColIndexVx});
  EXPECT_EQ(Col(0)->Width(), 40);
  EXPECT_EQ(Col(1)->Width(), 90);
  EXPECT_EQ(Col(2)->Width(), 30);
  EXPECT_EQ(Col(3)->Width(), 70);
  // A file of the old format, one key per name, still restores the first.
  {
    TIniFile Ini(File);
    Ini.EraseSection("S");
    // Only the plain key exists now, so the second NAME column finds nothing under its own key and
    // keeps 70.
    Ini.WriteString("S", "OrdersGrid.NAME", "2,55");
  }
  Grid->RestoreColumnsLayoutIni(File, "S", {crpColWidthsVx});
  EXPECT_EQ(Col(2)->Width(), 55);
  EXPECT_EQ(Col(3)->Width(), 70);
}

TEST_F(LayoutStorage, AStoreThatFailsToReadChangesNothingAndEndsTheUpdate) {
  // Fitting is on so that the test can see whether a restore that breaks off leaves this setting
  // as it found it.
  Grid->SetAutoFitColWidths(true);
  const Integer Width = Col(0)->Width();
  // A folder where the file should be: it exists and cannot be read.
  std::filesystem::create_directory(Dir.Path / "bad.ini");
  EXPECT_THROW(Grid->RestoreGridLayoutIni(Dir.File("bad.ini"), "S", {grpColWidthsVx}), EFOpenError);
  EXPECT_EQ(Col(0)->Width(), Width);
  EXPECT_TRUE(Grid->AutoFitColWidths());
  // A count above 0 would mean that the update begun by the restore was never ended.
  EXPECT_EQ(Grid->LayoutLock(), 0);
}

// --- settings keeper ----------------------------------------------------------

class SettingsKeeperLayout : public LayoutStorage {
 protected:
  // The grid's settings, written out as JSON and read back into a keeper.
  static std::unique_ptr<TSettingsKeeperVx> ThroughJSON(TSettingsKeeperVx* Keeper) {
    // The caller owns the new keeper. Going through a string shows that the values survive as text
    // and not just as objects in memory.
    auto Back = std::make_unique<TSettingsKeeperVx>();
    JSONStringToSettingsKeeper(Back.get(), SettingsKeeperToJSONString(Keeper));
    return Back;
  }
  // Goes down two levels and reads one string. If a level or the key is missing, V stays empty, so
  // the caller's comparison fails instead of a null keeper being used.
  static String Text(TSettingsKeeperVx* K, const String& Path1, const String& Path2, const String& Key) {
    TSettingsKeeperVx* A = nullptr;
    TSettingsKeeperVx* B = nullptr;
    String V;
    if (K->TryGetSubsettingsValue(Path1, A) && A->TryGetSubsettingsValue(Path2, B)) B->TryGetStringValue(Key, V);
    return V;
  }
};

TEST_F(SettingsKeeperLayout, ALayoutRoundTripsThroughJSONIntoAnotherGrid) {
  Col(1)->SetWidth(77);
  Col(1)->SetVisible(false);
  Col(2)->Title()->SetSortMarker(smDownVx);
  // Moved last, since the lines above go by position: Col(1) is ID and Col(2) is AMOUNT only until
  // this move.
  Col(2)->SetIndex(0);  // AMOUNT, NAME, ID
  Grid->SetRowHeight(26);
  Grid->SearchPanel()->SetSearchScope(gssCurrentColumnVx);
  Grid->SearchPanel()->SetWholeWords(true);
  TSettingsKeeperVx Keeper;
  EXPECT_EQ(Grid->WriteSettings(&Keeper, GridSettingsKeeperAllOptionsVx, ColumnSettingsKeeperAllOptionsVx),
            &Keeper);
  std::unique_ptr<TSettingsKeeperVx> Back = ThroughJSON(&Keeper);
  EXPECT_EQ(Text(Back.get(), "Columns", "AMOUNT", "TitleSortMarker"), "smDownVx");
  EXPECT_EQ(Text(Back.get(), "Columns", "ID", "Visible"), "False");

  // A second grid with its columns in the start order, so its final order, widths and markers can
  // only come from the keeper.
  TDBGridTestGrid* Other = MakeGrid();
  Other->Columns()->Clear();
  for (const char* F : {"NAME", "ID", "AMOUNT"}) Other->Columns()->Add()->SetFieldName(F);
  Other->ReadSettings(Back.get());
  Strings Got;
  for (Integer I = 0; I < 3; ++I) Got.push_back(Other->Columns()->Columns(I)->FieldName());
  EXPECT_EQ(Got, (Strings{"AMOUNT", "NAME", "ID"}));
  // The read has moved the columns, so they are looked up by field name from here on.
  auto* Id = static_cast<TColumnVx*>(Other->FindFieldColumn("ID"));
  EXPECT_EQ(Id->Width(), 77);
  EXPECT_FALSE(Id->Visible());
  EXPECT_EQ(static_cast<TColumnVx*>(Other->FindFieldColumn("AMOUNT"))->Title()->SortMarker(), smDownVx);
  EXPECT_EQ(Other->RowHeight(), 26);
  EXPECT_EQ(Other->SearchPanel()->SearchScope(), gssCurrentColumnVx);
  EXPECT_TRUE(Other->SearchPanel()->WholeWords());
}

TEST_F(SettingsKeeperLayout, OnlyTheChosenOptionsAreWrittenSearchPanelAndColumnsAlways) {
  TSettingsKeeperVx Keeper;
  // No grid options and one column option: the entries for the search panel and the columns still
  // have to exist, the first of them empty.
  Grid->WriteSettings(&Keeper, {}, {cskoColWidthsVx});
  TObject* V = nullptr;
  EXPECT_FALSE(Keeper.TryGetValue("RowHeight", V));
  TSettingsKeeperVx* Panel = nullptr;
  ASSERT_TRUE(Keeper.TryGetSubsettingsValue("SearchPanel", Panel));
  EXPECT_EQ(Panel->Count(), 0);
  TSettingsKeeperVx* Columns = nullptr;
  ASSERT_TRUE(Keeper.TryGetSubsettingsValue("Columns", Columns));
  TSettingsKeeperVx* Name = nullptr;
  ASSERT_TRUE(Columns->TryGetSubsettingsValue("NAME", Name));
  // A count of 1 proves that no unchosen option was written beside the width.
  EXPECT_EQ(Name->Count(), 1);
  Integer W = 0;
  EXPECT_TRUE(Name->TryGetIntegerValue("ColWidth", W));
  EXPECT_EQ(W, 50);
}

TEST_F(SettingsKeeperLayout, IndexesAndNamesOutsideTheirRangeCountAsAbsent) {
  // With three columns the indexes that count are 0 to 2, so "3" and "-1" leave NAME in place
  // while "2" sends it to the end.
  struct TCase {
    const char* Json;
    Strings Order;
    bool NameVisible;
    TSortMarkerVx Marker;
  } Cases[] = {
      // A ColIndex equal to the column count, or negative, leaves the column.
      {R"({"Columns":{"NAME":{"ColIndex":"3"}}})", {"NAME", "ID", "AMOUNT"}, true, smNoneVx},
      {R"({"Columns":{"NAME":{"ColIndex":"-1"}}})", {"NAME", "ID", "AMOUNT"}, true, smNoneVx},
      {R"({"Columns":{"NAME":{"ColIndex":"2"}}})", {"ID", "AMOUNT", "NAME"}, true, smNoneVx},
      // Names that are none of the known ones change nothing.
      {R"({"Columns":{"NAME":{"Visible":"yes","TitleSortMarker":"smSideways"}}})", {"NAME", "ID", "AMOUNT"}, true,
       smNoneVx},
      {R"({"Columns":{"NAME":{"Visible":"False","TitleSortMarker":"smUpVx"}}})", {"NAME", "ID", "AMOUNT"}, false,
       smUpVx},
      // A column the grid does not have is skipped.
      {R"({"Columns":{"GONE":{"ColIndex":"0"},"AMOUNT":{"ColIndex":"0"}}})", {"AMOUNT", "NAME", "ID"}, true,
       smNoneVx},
  };
  // Order, visibility and marker are all put back before each case, as the same grid serves them
  // all.
  for (const TCase& C : Cases) {
    for (const char* F : {"NAME", "ID", "AMOUNT"})
      static_cast<TColumnVx*>(Grid->FindFieldColumn(F))->SetIndex(Grid->Columns()->Count() - 1);
    TColumnVx* Name = static_cast<TColumnVx*>(Grid->FindFieldColumn("NAME"));
    Name->SetVisible(true);
    Name->Title()->SetSortMarker(smNoneVx);
    TSettingsKeeperVx Keeper;
    JSONStringToSettingsKeeper(&Keeper, C.Json);
    Grid->ReadSettings(&Keeper);
    EXPECT_EQ(Order(), C.Order) << C.Json;
    EXPECT_EQ(Name->Visible(), C.NameVisible) << C.Json;
    EXPECT_EQ(Name->Title()->SortMarker(), C.Marker) << C.Json;
  }
}

TEST_F(SettingsKeeperLayout, AFilterExpressionIsStoredAndAppliedOnlyWithAnActiveLink) {
  Integer Applied = 0;
  Grid->SetOnApplyFilter([&](TObject*) { ++Applied; });
  TSettingsKeeperVx Keeper;
  JSONStringToSettingsKeeper(&Keeper, R"({"Columns":{"NAME":{"STFilterExpressionStr":"Name 1"}}})");
  Grid->ReadSettings(&Keeper);
  EXPECT_EQ(Col(0)->STFilter()->ExpressionStr(), "Name 1");
  // Reading both stores the expression in the column's filter and applies it, once for the whole
  // read.
  EXPECT_EQ(Applied, 1);
  Grid->ReadSettings(&Keeper);
  EXPECT_EQ(Applied, 1) << "an unchanged expression is not applied again";

  // Without a data source there is no active link: the new expression is still stored, but the
  // count stays at 1.
  Grid->SetDataSource(nullptr);
  TSettingsKeeperVx Other;
  JSONStringToSettingsKeeper(&Other, R"({"Columns":{"NAME":{"STFilterExpressionStr":"Name 2"}}})");
  Grid->ReadSettings(&Other);
  EXPECT_EQ(Col(0)->STFilter()->ExpressionStr(), "Name 2");
  EXPECT_EQ(Applied, 1);
}

TEST_F(SettingsKeeperLayout, AColumnsEntryThatIsNoKeeperChangesNothing) {
  TSettingsKeeperVx Keeper;
  // NAME's entry is good and comes before ID, whose entry is a plain string where a keeper
  // belongs. The width of 50 checked below shows that nothing of NAME was applied before the
  // error.
  JSONStringToSettingsKeeper(&Keeper, R"({"Columns":{"NAME":{"ColWidth":"99"},"ID":"7"}})");
  EXPECT_THROW(Grid->ReadSettings(&Keeper), EInvalidCast);
  EXPECT_EQ(Col(0)->Width(), 50);
  EXPECT_EQ(Grid->LayoutLock(), 0);
}

// --- hostile layouts ------------------------------------------------------------

// A layout comes from outside. A value beyond what the grid holds, in any
// kind of store, is ignored as an unknown name is; the rest of the layout
// applies, and the grid paints and lays out as before.
class HostileLayout : public SettingsKeeperLayout {
 protected:
  enum TStoreKind { skIni, skRegistry, skJSON, skStream };
  // One bad value for all four stores, which address it differently: by its place in the number
  // list, by the keeper's key or by the property's name. RowPanel and AutoFit are the grid's state
  // while the layout is restored.
  struct TCase {
    const char* What;
    Integer Field;        // of the stored value, 1-based
    const char* Key;      // in a settings keeper
    const char* Property; // in a column stream
    const char* Value;
    bool RowPanel;
    bool AutoFit;
  };

  void SetUp() override {
    SettingsKeeperLayout::SetUp();
    Grid->SetName("G");
    Grid->Columns()->Clear();
    // ID stands before NAME here, so the stored order with NAME first is a visible change, and it
    // proves that the good part was applied.
    for (const char* Field : {"ID", "NAME", "AMOUNT"}) Add(Field, 50);
  }

  // The good part of every layout: NAME before ID, both with new widths.
  static String Fields(const String& Index, const String& Width, Integer Field, const String& Value) {
    String Out;
    const String Plain[] = {Index, Width, "0", "1", "0", "7", "0", "0", "1"};
    // Field 0 matches no place and gives the plain list. Fields("0", "70", 2, "40000") gives
    // "0,40000,0,1,0,7,0,0,1".
    for (Integer I = 1; I <= 9; ++I) Out += (I > 1 ? "," : "") + (I == Field ? Value : Plain[I - 1]);
    return Out;
  }
  String Json(const TCase& C) {
    // The six keys that a case can name; C.Key has to be one of them, as the search result is used
    // directly.
    String Name = String("\"ColIndex\":\"0\",\"ColWidth\":\"70\",\"DropDownRows\":\"7\",\"DropDownWidth\":\"0\",") +
                  "\"InRowLinePos\":\"0\",\"InRowLineHeight\":\"1\"";
    const String Quoted = String("\"") + C.Key + "\":\"";
    const std::size_t At = Name.find(Quoted);
    const std::size_t End = Name.find('"', At + Quoted.size());
    // Replaces just the text between the quotes after the key, so "ColWidth":"70" becomes
    // "ColWidth":"40000" and the other keys keep their good values.
    Name.replace(At + Quoted.size(), End - At - Quoted.size(), C.Value);
    return R"({"Columns":{"NAME":{)" + Name + R"(},"ID":{"ColIndex":"1","ColWidth":"90"}}})";
  }
  // The columns saved with the good layout, the hostile value put into
  // NAME's item of the text form.
  String Stream(const TCase& C) {
    // NAME is at 1 and moves to 0, so the Col(1) two lines further down is already ID.
    TColumnVx* Name = Col(1);
    Name->SetIndex(0);
    Name->SetWidth(70);
    Col(1)->SetWidth(90);
    TMemoryStream Binary;
    Grid->Columns()->SaveToStream(Binary);
    // Saving leaves the position at the end; the conversion to text has to start at the beginning.
    Binary.SetPosition(0);
    TStringStream Text;
    ObjectBinaryToText(&Binary, &Text);
    // The searches below look for single line feeds, so the line ends are made uniform first.
    String T = ReplaceStr(Text.DataString(), "\r\n", "\n");
    const String Mark = "FieldName = 'NAME'\n";
    const std::size_t At = T.find(Mark);
    EXPECT_NE(At, String::npos) << T;
    const std::size_t LineStart = T.rfind('\n', At) + 1;
    // The indent is taken from the text itself, as it is needed both to find the item's end and to
    // write a line that matches its neighbours.
    const String Indent = T.substr(LineStart, At - LineStart);
    // The item ends at an "end" two spaces left of its properties.
    const std::size_t ItemEnd = T.find("\n" + Indent.substr(0, Indent.size() - 2) + "end", At) + 1;
    String Item = T.substr(At + Mark.size(), ItemEnd - At - Mark.size());
    String Kept;
    // Drops the item's own line for the property, so that the bad value stands there once and no
    // later good value replaces it.
    for (const String& Line : SplitString(Item, "\n"))
      if (!Line.empty() && !StartsStr(Indent + C.Property + " ", Line)) Kept += Line + "\n";
    // The bad value goes right after the field name and before the other properties, so these have
    // to be read after it was passed over.
    T.replace(At + Mark.size(), Item.size(), Indent + C.Property + " = " + C.Value + "\n" + Kept);
    // Back to the start: ID, NAME, AMOUNT, all 50 wide.
    Col(0)->SetIndex(1);
    // Col(0) is ID again after the move above. The grid has to be back at its start, or the
    // restore that follows would have nothing to change.
    Col(0)->SetWidth(50);
    Col(1)->SetWidth(50);
    return T;
  }

  void Restore(TStoreKind Kind, const TCase& C) {
    const String Name = Fields("0", "70", C.Field, C.Value);
    // ID's line holds no bad value, so it shows whether the rest of the layout still applies.
    const String Id = Fields("1", "90", 0, "");
    switch (Kind) {
      case skIni: {
        Dir.Write("hostile.ini", "[S]\nG.ID=" + Id + "\nG.NAME=" + Name + "\n(Default)=20,1\n");
        Grid->RestoreGridLayoutIni(Dir.File("hostile.ini"), "S", TDBGridVxRestoreParams::FromBits(0xFF));
        break;
      }
      case skRegistry: {
        TRegIniFile Reg("Software\\Vexor\\Hostile");
        // The restore below is given no section name, so the values have to be put where the grid
        // looks by default.
        const String Section = dbgrid::GetDefaultSection(Grid);
        Reg.WriteString(Section, "G.ID", Id);
        Reg.WriteString(Section, "G.NAME", Name);
        Grid->RestoreColumnsLayout(&Reg, TColumnVxRestoreParams::FromBits(0x7F));
        break;
      }
      case skJSON: {
        TSettingsKeeperVx Keeper;
        JSONStringToSettingsKeeper(&Keeper, Json(C));
        Grid->ReadSettings(&Keeper);
        break;
      }
      case skStream: {
        TStringStream Text(Stream(C));
        TMemoryStream Binary;
        ObjectTextToBinary(&Text, &Binary);
        Binary.SetPosition(0);
        // Loading replaces the column objects, so a TColumnVx pointer taken before this call must
        // not be used after it.
        Grid->Columns()->LoadFromStream(Binary);
        break;
      }
    }
  }
  TColumnVx* Column(const char* Field) { return static_cast<TColumnVx*>(Grid->FindFieldColumn(Field)); }
};

TEST_F(HostileLayout, AValueBeyondWhatTheGridHoldsIsIgnoredAndTheRestApplies) {
  // Each bad value is at or beyond an edge: 256 is the first row-panel line that does not exist
  // and 32768 is one more than the greatest width. The row-panel cases run with the panel active
  // and one width case runs with fitting on.
  const TCase Cases[] = {
      {"a row-panel place at the top of the integers", 8, "InRowLinePos", "InRowLinePos", "2147483646", true, false},
      {"a row-panel place of 300,000,000 lines", 8, "InRowLinePos", "InRowLinePos", "300000000", true, false},
      {"a row-panel place one past the panel", 8, "InRowLinePos", "InRowLinePos", "256", true, false},
      {"a row-panel height of every integer", 9, "InRowLineHeight", "InRowLineHeight", "2147483647", true, false},
      {"a width of every integer, fitted", 2, "ColWidth", "Width", "2147483647", false, true},
      {"a width wider than any screen", 2, "ColWidth", "Width", "40000", false, false},
      {"a width one past the most", 2, "ColWidth", "Width", "32768", false, false},
      {"a negative width", 2, "ColWidth", "Width", "-5", false, false},
      {"drop-down rows by the billion", 6, "DropDownRows", "DropDownRows", "2147483647", false, false},
      {"a drop-down width of every integer", 7, "DropDownWidth", "DropDownWidth", "2147483647", false, false},
  };
  for (TStoreKind Kind : {skIni, skRegistry, skJSON, skStream}) {
    for (const TCase& C : Cases) {
      SCOPED_TRACE(String(C.What) + " in store kind " + IntToStr(Kind));
      Grid->GridRowPanel()->SetActive(C.RowPanel);
      Grid->SetAutoFitColWidths(C.AutoFit);
      TColumnVx* Name = Column("NAME");
      Name->SetWidth(50);
      Column("ID")->SetWidth(50);
      // Taken before the restore, since a refused value has to leave just these in place.
      const Integer Pos = Name->InRowLinePos(), Height = Name->InRowLineHeight();
      const Cardinal DropDownRows = Name->DropDownRows();
      const Integer DropDownWidth = Name->DropDownWidth();
      EXPECT_NO_THROW(Restore(Kind, C));
      // Looked up again, as the stream case has put a new object in place of the old one.
      Name = Column("NAME");
      // The rest applied.
      EXPECT_EQ(Order(), (Strings{"NAME", "ID", "AMOUNT"}));
      // With fitting on, the grid works out the widths itself, so the stored 70 and 90 cannot be
      // expected.
      if (!C.AutoFit) {
        EXPECT_EQ(Column("ID")->Width(), 90);
        // A stream makes new columns: one whose width it passed over has none of its own.
        if (Kind == skStream && C.Field == 2)
          EXPECT_EQ(Name->Width(), Name->DefaultWidth());
        else
          EXPECT_EQ(Name->Width(), C.Field == 2 ? 50 : 70);
      }
      // The hostile value did not.
      EXPECT_EQ(Name->InRowLinePos(), Pos);
      EXPECT_EQ(Name->InRowLineHeight(), Height);
      EXPECT_EQ(Name->DropDownRows(), DropDownRows);
      EXPECT_EQ(Name->DropDownWidth(), DropDownWidth);
      // Holds for fitted columns too, where the width is not compared with an exact number.
      EXPECT_LE(Name->Width(), 32767);
      EXPECT_EQ(Grid->LayoutLock(), 0);
      EXPECT_EQ(Grid->AutoFitColWidths(), C.AutoFit);
      // The grid still paints and lays out.
      EXPECT_NO_THROW({
        Grid->Invalidate();
        Grid->Update();
        Grid->LayoutChanged();
      });
      // Back to the start.
      Name->SetIndex(1);
      Name->SetWidth(50);
      Column("ID")->SetWidth(50);
    }
  }
}

TEST_F(HostileLayout, TheGridValueIgnoresAHeightOrLineCountBeyondRange) {
  Grid->SetRowHeight(20);
  Grid->SetRowLines(1);
  // The two numbers are judged apart: "30,300000000" sets the height to 30 and leaves the lines at
  // 1. The third row shows that 32767 and 256 themselves still count.
  const struct {
    const char* Value;
    Integer Height, Lines;
  } Cases[] = {
      {"2147483647,2", 20, 2},
      {"30,300000000", 30, 1},
      {"32767,256", 32767, 256},
      {"x,3", 0, 3},  // no number: 0, as before
  };
  for (const auto& C : Cases) {
    Grid->SetRowHeight(20);
    Grid->SetRowLines(1);
    Dir.Write("grid.ini", String("[S]\n(Default)=") + C.Value + "\n");
    Grid->RestoreGridLayoutIni(Dir.File("grid.ini"), "S", {grpRowHeightVx});
    EXPECT_EQ(Grid->RowHeight(), C.Height) << C.Value;
    EXPECT_EQ(Grid->RowLines(), C.Lines) << C.Value;
    // Back to 20 and 1, so that the keeper pass below cannot pass on what the INI pass has set.
    Grid->SetRowHeight(20);
    Grid->SetRowLines(1);
    TSettingsKeeperVx Keeper;
    const String Height = SplitString(C.Value, ",")[0];
    JSONStringToSettingsKeeper(&Keeper, "{\"RowHeight\":\"" + Height + "\",\"RowLines\":\"" +
                                            SplitString(C.Value, ",")[1] + "\"}");
    Grid->ReadSettings(&Keeper);
    // The stores differ on text that is no number: the INI value gives 0, while a settings keeper
    // leaves the height at 20.
    EXPECT_EQ(Grid->RowHeight(), Height == "x" ? 20 : C.Height) << C.Value << " in a settings keeper";
    EXPECT_EQ(Grid->RowLines(), C.Lines) << C.Value << " in a settings keeper";
  }
}

// The grid's own form stream is outside input as a column stream is: a
// height or line count beyond what the grid holds is passed over, and the
// properties after it still apply.
TEST_F(HostileLayout, TheGridsFormStreamPassesOverAHeightOrLineCountBeyondRange) {
  // A 0 is what a new grid has, so it marks a value that was passed over. The edges are exact:
  // 32767 and 256 are taken, 32768 and 257 are not.
  const struct {
    const char* Props;
    Integer Height, Lines, TitleHeight, TitleLines;
  } Cases[] = {
      {"RowHeight = 2147483647\n  RowLines = 2", 0, 2, 0, 0},
      {"RowHeight = 30\n  RowLines = 300000000", 30, 0, 0, 0},
      {"RowHeight = 32768\n  RowLines = 257", 0, 0, 0, 0},
      {"RowHeight = 32767\n  RowLines = 256", 32767, 256, 0, 0},
      {"TitleParams.RowHeight = 2147483647\n  TitleParams.RowLines = 2", 0, 0, 0, 2},
      {"TitleParams.RowHeight = 12\n  TitleParams.RowLines = 2147483647", 0, 0, 12, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Props);
    // A new grid for each case, so that no height or line count of an earlier case can hide a
    // value that was passed over.
    auto* Read = new TDBGridVx(Form);
    Read->SetParent(Form);
    Read->SetDataSource(Source);
    // Tag comes last in the text, so the 7 checked below proves that reading went on after the bad
    // property.
    EXPECT_NO_THROW(ReadFormText(Read, String("object TDBGridVx\n  ") + C.Props + "\n  Tag = 7\nend\n"));
    EXPECT_EQ(Read->Tag(), 7);
    EXPECT_EQ(Read->RowHeight(), C.Height);
    EXPECT_EQ(Read->RowLines(), C.Lines);
    EXPECT_EQ(Read->TitleParams()->RowHeight(), C.TitleHeight);
    EXPECT_EQ(Read->TitleParams()->RowLines(), C.TitleLines);
    EXPECT_NO_THROW({
      Read->Invalidate();
      Read->Update();
      Read->LayoutChanged();
    });
    // The form owns the grid and would keep it until the end; deleting it here keeps the grids of
    // earlier cases out of the later layouts.
    delete Read;
  }
}

// Set from code, widths and heights come into what the grid holds: a width
// of every integer is the widest the grid draws, and the layout sums it with
// lines and indents without wrapping around.
TEST_F(HostileLayout, WidthsAndHeightsSetFromCodeComeIntoRange) {
  TColumnVx* Name = Column("NAME");
  // Set and Get work on the same property, so each case writes a value and reads back what the
  // setter made of it: MaxInt becomes the greatest allowed number, and -7 becomes 0.
  const struct {
    const char* What;
    std::function<void(Integer)> Set;
    std::function<Integer()> Get;
    Integer Value, Expected;
  } Cases[] = {
      {"a column width", [&](Integer V) { Name->SetWidth(V); }, [&] { return Name->Width(); }, MaxInt, 32767},
      {"a negative column width", [&](Integer V) { Name->SetWidth(V); }, [&] { return Name->Width(); }, -7, 0},
      {"a column's least width", [&](Integer V) { Name->SetMinWidth(V); }, [&] { return Name->MinWidth(); }, MaxInt,
       32767},
      {"a column's most width", [&](Integer V) { Name->SetMaxWidth(V); }, [&] { return Name->MaxWidth(); }, MaxInt,
       32767},
      {"a fitted column's initial width", [&](Integer V) { Name->SetInitWidth(V); },
       [&] { return Name->InitWidth(); }, MaxInt, 32767},
      {"a drop-down width", [&](Integer V) { Name->SetDropDownWidth(V); }, [&] { return Name->DropDownWidth(); },
       MaxInt, 32767},
      {"drop-down rows", [&](Integer V) { Name->SetDropDownRows(Cardinal(V)); },
       [&] { return Integer(Name->DropDownRows()); }, MaxInt, 1024},
      {"the row height", [&](Integer V) { Grid->SetRowHeight(V); }, [&] { return Grid->RowHeight(); }, MaxInt, 32767},
      {"the row lines", [&](Integer V) { Grid->SetRowLines(V); }, [&] { return Grid->RowLines(); }, MaxInt, 256},
      {"the title height", [&](Integer V) { Grid->TitleParams()->SetRowHeight(V); },
       [&] { return Grid->TitleParams()->RowHeight(); }, MaxInt, 32767},
      {"the title lines", [&](Integer V) { Grid->TitleParams()->SetRowLines(V); },
       [&] { return Grid->TitleParams()->RowLines(); }, MaxInt, 256},
  };
  // The values are not put back between cases, so the later ones lay out the grid with the extreme
  // widths and heights of the earlier ones still in place.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    // With column and row lines shown, their thickness is added to the widths and heights, which
    // is where a sum could pass the end of the integers.
    Grid->SetOptions(Grid->Options() + dgColLines + dgRowLines);
    C.Set(C.Value);
    EXPECT_EQ(C.Get(), C.Expected);
    EXPECT_NO_THROW({
      Grid->LayoutChanged();
      Grid->Invalidate();
      Grid->Update();
    });
    // A sum that wrapped around would show as a negative width.
    for (Integer Raw = 0; Raw < Grid->ColCount(); ++Raw) EXPECT_GE(Grid->ColWidths(Raw), 0) << Raw;
    EXPECT_GE(Grid->DefaultRowHeight(), 0);
  }
  // The loop left both limits at 32767; they are cleared so that the width of 60 below can stand.
  Name->SetMinWidth(0);
  Name->SetMaxWidth(0);
  // -1 still keeps the width as it is.
  Name->SetWidth(60);
  Name->SetWidth(-1);
  EXPECT_EQ(Name->Width(), 60);
}

// Set from code, a row-panel place beyond the panel is refused by the
// setter; at the panel's edge the placement stays exact.
TEST_F(HostileLayout, RowPanelPlacesBeyondThePanelAreRefusedAndTheEdgeLaysOutExactly) {
  Grid->GridRowPanel()->SetActive(true);
  TColumnVx* Name = Column("NAME");
  // The lines run from 0 to MaxInRowPanelLinesVx - 1, so the constant itself is the first place
  // that is refused.
  for (Integer Bad : {MaxInRowPanelLinesVx, 300000000, MaxInt}) {
    try {
      // Caught by hand and not with EXPECT_THROW, because the message is checked as well;
      // ADD_FAILURE reports a setter that did not throw.
      Name->SetInRowLinePos(Bad);
      ADD_FAILURE() << Bad;
    } catch (const EInvalidGridOperationVx& E) {
      EXPECT_STREQ(E.what(), "Row panel line out of range");
    }
    // A height counts lines and may equal the maximum, so the first bad height is one more than
    // the first bad place. MaxInt is used as it is, as adding 1 would overflow.
    EXPECT_THROW(Name->SetInRowLineHeight(Bad == MaxInt ? Bad : Bad + 1), EInvalidGridOperationVx) << Bad;
  }
  EXPECT_EQ(Name->InRowLinePos(), 0);
  EXPECT_EQ(Name->InRowLineHeight(), 1);
  // Place and height are each limited on their own: the last line as place and the full number of
  // lines as height are accepted together.
  Name->SetInRowLinePos(MaxInRowPanelLinesVx - 1);
  Name->SetInRowLineHeight(MaxInRowPanelLinesVx);
  Grid->Columns()->RelayoutCellsInRowPanel();
  const TColumnVxInRowPanelPlacement& P = Name->RowPlacement();
  const TColumnVxInRowPanelPlacement& First = Column("ID")->RowPlacement();
  // The figures below are compared with this height, so the test stops here if the layout has
  // given the first cell none.
  ASSERT_GT(First.Height, 0);
  // One panel line is LH high; a cell is its lines less the line between rows.
  const Integer LH = P.Top / (MaxInRowPanelLinesVx - 1);
  ASSERT_GE(LH, First.Height);
  // The division above rounds down, so this holds only if the top is an exact multiple of the line
  // height.
  EXPECT_EQ(P.Top, LH * (MaxInRowPanelLinesVx - 1));
  // LH - First.Height is the line between rows, taken off once and not per panel line. With LH 20,
  // a first cell 19 high and 256 lines, that is 5120 - 1 = 5119.
  EXPECT_EQ(P.Height, LH * MaxInRowPanelLinesVx - (LH - First.Height));
  // A column of every integer's width makes a wide panel, not a wrapped one.
  Column("ID")->SetWidth(MaxInt);
  Grid->Columns()->RelayoutCellsInRowPanel();
  // AMOUNT stands to the right of ID, so its left edge contains ID's width and would turn negative
  // if the sum wrapped around.
  EXPECT_GE(Column("AMOUNT")->RowPlacement().Left, 0);
  EXPECT_NO_THROW({
    Grid->Invalidate();
    Grid->Update();
  });
}

}  // namespace
}  // namespace vx::test
