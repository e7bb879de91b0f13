// Keeping the vertical grid's layout: the registry (a store file of the
// test's own), INI files and settings keepers, their formats and keys, the
// default section name, and restores that keep what they cannot read.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/SettingsKeepersVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "vertgrid/tests/LayoutStorageSupport.h"

namespace vx::test {

VX_IMPLEMENT_CLASS(TOrderForm)

namespace {

using Strings = std::vector<String>;

class LayoutStorage : public LayoutStorageFixture {
 protected:
  // The keys and values of a section, "key=value" each.
  static Strings SectionValues(TCustomIniFile* Ini, const String& Section) {
    TStringList L;
    Ini->ReadSectionValues(Section, &L);
    Strings Out;
    for (Integer I = 0; I < L.Count(); ++I) Out.push_back(L.Strings(I));
    return Out;
  }
};

// --- the default section ----------------------------------------------------

TEST_F(LayoutStorage, TheDefaultSectionWalksTheOwnersUpToTheForm) {
  TOrderForm F;
  auto* OnForm = new TCustomDBVertGridVx(&F);
  OnForm->SetName("Details");
  auto* Frame = new TComponent(&F);
  Frame->SetName("Summary");
  auto* OnFrame = new TCustomDBVertGridVx(Frame);
  OnFrame->SetName("Details");
  TComponent Loose(nullptr);
  Loose.SetName("Box");
  auto* Free = new TCustomDBVertGridVx(&Loose);
  Free->SetName("Lines");
  EXPECT_EQ(vertgrid::GetDefaultSection(OnForm), "TOrderFormDetails");
  EXPECT_EQ(vertgrid::GetDefaultSection(OnFrame), "TOrderFormSummary.Details");
  EXPECT_EQ(vertgrid::GetDefaultSection(Free), "Box.Lines") << "no form above: the dotted chain alone";
  EXPECT_EQ(vertgrid::GetDefaultSection(&F), "TOrderForm");
  EXPECT_EQ(vertgrid::GetDefaultSection(nullptr), "");
}

// --- registry -----------------------------------------------------------------

TEST_F(LayoutStorage, TheRegistryLayoutGoesToTheFormsSectionWithTheWidthAsDefaultValue) {
  TOrderForm F;
  TCustomDBVertGridVx* G = GridOnForm(&F);
  G->Rows()->Items(1)->SetVisible(false);
  G->Rows()->Add();  // a row without a field
  {
    TRegIniFile Reg("Software\\Vexor\\Test");
    G->SaveGridLayout(&Reg);
  }
  TRegIniFile Reg("Software\\Vexor\\Test");
  const String Section = "TOrderFormDetails";
  const Integer Lines0 = G->Rows()->Items(0)->RowLines();
  EXPECT_EQ(Reg.ReadString(Section, "Details.ID", ""), Format("0,%d,1", {Lines0}));
  EXPECT_EQ(Reg.ReadString(Section, "Details.NAME", ""), Format("1,%d,0", {G->Rows()->Items(1)->RowLines()}));
  EXPECT_EQ(Reg.ReadString(Section, "Details.NOTE", ""), Format("3,%d,1", {G->Rows()->Items(3)->RowLines()}));
  EXPECT_EQ(Reg.ReadString(Section, "Details.", ""), Format("4,%d,1", {G->Rows()->Items(4)->RowLines()}))
      << "a row without a field name is written too";
  EXPECT_EQ(Reg.ReadString(Section, "", ""), "64") << "the label width is the key's default value";
}

TEST_F(LayoutStorage, RegistrySavesStartFromAnEmptySectionIniSavesDoNot) {
  const String Section = "TFormDetails";
  {
    TRegIniFile Reg("Software\\Vexor\\Test");
    Reg.WriteString(Section, "Details.GONE", "9,9,9");
    Grid->SaveRowsLayout(&Reg);
    EXPECT_EQ(Reg.ReadString(Section, "Details.GONE", "missing"), "missing");
    EXPECT_EQ(Reg.ReadString(Section, "", "none"), "none") << "the row layout leaves the width out";
  }
  TMemIniFile Ini(Dir.File("layout.ini"));
  Ini.WriteString("S", "Details.GONE", "9,9,9");
  Grid->SaveRowsLayout(&Ini, "S");
  EXPECT_EQ(Ini.ReadString("S", "Details.GONE", "missing"), "9,9,9");
  Grid->SaveGridLayoutIni(Dir.File("file.ini"), "S", false);
  {
    TIniFile File(Dir.File("file.ini"));
    File.WriteString("S", "Details.GONE", "9,9,9");
  }
  Grid->SaveGridLayoutIni(Dir.File("file.ini"), "S", true);
  TIniFile File(Dir.File("file.ini"));
  EXPECT_EQ(File.ReadString("S", "Details.GONE", "missing"), "missing") << "DeleteSection erases the section";
  EXPECT_EQ(File.ReadString("S", "(Default)", ""), "64");
}

// --- INI: format and restore ----------------------------------------------------

TEST_F(LayoutStorage, EveryRowIsWrittenInCollectionOrderAlsoWithoutFieldName) {
  Grid->Rows()->Add();  // a row without a field
  TMemIniFile Ini(Dir.File("rows.ini"));
  Grid->SaveGridLayout(&Ini, "Grid");
  Strings Keys;
  TStringList L;
  Ini.ReadSection("Grid", &L);
  for (Integer I = 0; I < L.Count(); ++I) Keys.push_back(L.Strings(I));
  EXPECT_EQ(Keys, (Strings{"Details.ID", "Details.NAME", "Details.AMOUNT", "Details.NOTE", "Details.", "(Default)"}));
}

TEST_F(LayoutStorage, StoredIndexesMoveTheRowsToTheirPlaces) {
  TMemIniFile Ini(Dir.File("order.ini"));
  Ini.WriteString("S", "Details.ID", "2,1,1");
  Ini.WriteString("S", "Details.NAME", "0,1,1");
  Ini.WriteString("S", "Details.AMOUNT", "1,1,1");
  Grid->RestoreRowsLayout(&Ini, "S", {rrpRowIndexVx});
  EXPECT_EQ(RowOrder(), (Strings{"NAME", "AMOUNT", "ID", "NOTE"}));
}

TEST_F(LayoutStorage, WithoutTheIndexParameterTheOrderStays) {
  TMemIniFile Ini(Dir.File("order.ini"));
  Ini.WriteString("S", "Details.ID", "2,1,1");
  Ini.WriteString("S", "Details.NAME", "0,1,1");
  Grid->RestoreRowsLayout(&Ini, "S", {rrpRowHeightVx});
  EXPECT_EQ(RowOrder(), (Strings{"ID", "NAME", "AMOUNT", "NOTE"}));
}

struct TValueCase {
  const char* Name;
  const char* Stored;
  TRowVxRestoreParams Params;
  Integer RowLines;  // -1: unchanged
  Integer Visible;   // -1: unchanged, else 0 or 1
};

class StoredValues : public LayoutStorage, public ::testing::WithParamInterface<TValueCase> {};

TEST_P(StoredValues, AreReadAsWordsAndKeepWhatTheyCannotSay) {
  const TValueCase& C = GetParam();
  TFieldRowVx* R = RowOf("AMOUNT");
  const Integer OldLines = R->RowLines();
  ASSERT_TRUE(R->Visible());
  TMemIniFile Ini(Dir.File("values.ini"));
  Ini.WriteString("S", "Details.AMOUNT", C.Stored);
  Grid->RestoreRowsLayout(&Ini, "S", C.Params);
  EXPECT_EQ(R->RowLines(), C.RowLines < 0 ? OldLines : C.RowLines);
  EXPECT_EQ(R->Visible(), C.Visible < 0 ? true : C.Visible == 1);
}

const TRowVxRestoreParams All{rrpRowIndexVx, rrpRowHeightVx, rrpRowVisibleVx};

INSTANTIATE_TEST_SUITE_P(
    LayoutStorage, StoredValues,
    ::testing::Values(TValueCase{"IndexOnly", "3", All, -1, -1}, TValueCase{"IndexAndLines", "3,2", All, 2, -1},
                      TValueCase{"LinesNotAsked", "3,2,0", {rrpRowVisibleVx}, -1, 0},
                      TValueCase{"Blanks", "3 2 0", All, 2, 0}, TValueCase{"MixedSeparators", "3, 2 ,0", All, 2, 0},
                      TValueCase{"NotIntegers", "x,y,z", All, -1, -1},
                      // Only 0 and 1 name a visibility.
                      TValueCase{"VisibilityOutOfRange", "3,2,5", All, 2, -1},
                      // A line count beyond what a row may show is ignored; the rest applies.
                      TValueCase{"LinesBeyondRange", "3,2147483647,0", All, -1, 0},
                      TValueCase{"LinesAtTheEdge", "3,256,0", All, 256, 0},
                      TValueCase{"Empty", "", All, -1, -1}),
    [](const ::testing::TestParamInfo<TValueCase>& I) { return std::string(I.param.Name); });

TEST_F(LayoutStorage, TheLabelWidthIsRestoredOnlyWhenAskedAndReadable) {
  struct TCase {
    const char* Stored;
    TDBVertGridVxRestoreParams Params;
    Integer Expected;
  };
  const TCase Cases[] = {{"90", {vrpLabelColWidthVx}, 90},
                         {"90", {vrpRowIndexVx}, 64},
                         {"wide", {vrpLabelColWidthVx}, 64},
                         {"2147483647", {vrpLabelColWidthVx}, 64},
                         {"-5", {vrpLabelColWidthVx}, 64},
                         {"32767", {vrpLabelColWidthVx}, 32767},
                         {nullptr, {vrpLabelColWidthVx}, 64}};
  for (const TCase& C : Cases) {
    Grid->SetLabelColWidth(64);
    TMemIniFile Ini(Dir.File("width.ini"));
    Ini.Clear();
    if (C.Stored) Ini.WriteString("S", "(Default)", C.Stored);
    Grid->RestoreGridLayout(&Ini, "S", C.Params);
    EXPECT_EQ(Grid->LabelColWidth(), C.Expected) << (C.Stored ? C.Stored : "missing");
  }
}

TEST_F(LayoutStorage, ARoundTripThroughAnIniFileRestoresTheLayout) {
  Grid->Rows()->Items(0)->SetIndex(3);  // NAME, AMOUNT, NOTE, ID
  RowOf("NOTE")->SetVisible(false);
  RowOf("AMOUNT")->SetRowLines(3);
  Grid->SetLabelColWidth(77);
  Grid->SaveGridLayoutIni(Dir.File("trip.ini"), "Trip", true);

  RowOf("ID")->SetIndex(0);
  RowOf("NOTE")->SetVisible(true);
  RowOf("AMOUNT")->SetRowLines(1);
  Grid->SetLabelColWidth(64);
  Grid->Reset();
  Grid->RestoreGridLayoutIni(Dir.File("trip.ini"), "Trip",
                             {vrpRowIndexVx, vrpRowHeightVx, vrpRowVisibleVx, vrpLabelColWidthVx});
  EXPECT_EQ(RowOrder(), (Strings{"NAME", "AMOUNT", "NOTE", "ID"}));
  EXPECT_FALSE(RowOf("NOTE")->Visible());
  EXPECT_EQ(RowOf("AMOUNT")->RowLines(), 3);
  EXPECT_EQ(Grid->LabelColWidth(), 77);
  EXPECT_GE(Grid->LayoutChangedCount, 1) << "the restore relays out";
  EXPECT_EQ(Grid->UpdateLock(), 0);
}

// --- a store that fails -----------------------------------------------------------

// A save is one save of the store: a store whose saves fail from the first
// one on keeps the layout it had, whole; one that fails from the second on
// (where a save of row after row broke off) takes the new layout whole.
struct TFailingStoreCase {
  const char* Name;
  bool Registry;
  Integer FailFrom;  // the first save of the store that fails
};

class LayoutStorageFailingStore : public LayoutStorageFixture,
                                  public ::testing::WithParamInterface<TFailingStoreCase> {
 protected:
  void TearDown() override {
    SetStoreSaveHook(nullptr);
    LayoutStorageFixture::TearDown();
  }
  void Save() {
    if (!GetParam().Registry) {
      try {
        Grid->SaveGridLayoutIni(Dir.File("layout.ini"), "S", true);
      } catch (...) {
        SavesByLayout = Saves;
        throw;
      }
      SavesByLayout = Saves;
      return;
    }
    TRegIniFile Reg("Software\\Vexor\\Test");
    Reg.SetLazyWrite(false);
    // Counted before the store's destructor tries its pending changes again.
    try {
      Grid->SaveGridLayout(&Reg);
    } catch (...) {
      SavesByLayout = Saves;
      throw;
    }
    SavesByLayout = Saves;
  }
  Integer Saves = 0;
  Integer SavesByLayout = 0;
  // The store's file as it is on disk.
  String FileBytes() {
    String Data;
    EXPECT_TRUE(ReadStoreFile(Dir.File(GetParam().Registry ? "HKEY_CURRENT_USER.reg" : "layout.ini"), Data));
    return Data;
  }
  // The stored layout as the store reads it.
  String Stored() {
    if (!GetParam().Registry) {
      TIniFile Ini(Dir.File("layout.ini"));
      return Ini.ReadString("S", "Details.ID", "") + ";" + Ini.ReadString("S", "Details.NOTE", "") + ";" +
             Ini.ReadString("S", "(Default)", "");
    }
    TRegIniFile Reg("Software\\Vexor\\Test");
    const String Section = "TFormDetails";
    return Reg.ReadString(Section, "Details.ID", "") + ";" + Reg.ReadString(Section, "Details.NOTE", "") + ";" +
           Reg.ReadString(Section, "", "");
  }
};

TEST_P(LayoutStorageFailingStore, ASaveThatFailsLeavesTheOldLayoutWhole) {
  const TFailingStoreCase& C = GetParam();
  Save();
  const String Old = Stored();
  ASSERT_NE(Old, ";;");
  const String OldBytes = FileBytes();
  RowOf("ID")->SetIndex(3);
  RowOf("NOTE")->SetVisible(false);
  Grid->SetLabelColWidth(91);
  Saves = 0;
  SetStoreSaveHook([this, &C](const String&) {
    if (++Saves >= C.FailFrom) throw EWriteError(SWriteError);
  });
  bool Raised = false;
  try {
    Save();
  } catch (const Exception&) {
    Raised = true;
  }
  SetStoreSaveHook(nullptr);
  EXPECT_EQ(SavesByLayout, 1) << "the layout goes in one save";
  if (C.FailFrom == 1) {
    EXPECT_TRUE(Raised);
    EXPECT_EQ(FileBytes(), OldBytes);
    if (!C.Registry) {
      EXPECT_EQ(Stored(), Old);
    }
  } else {
    EXPECT_FALSE(Raised);
    EXPECT_EQ(Stored(), Format("3,%d,1;2,%d,0;91", {RowOf("ID")->RowLines(), RowOf("NOTE")->RowLines()}));
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, LayoutStorageFailingStore,
                         ::testing::Values(TFailingStoreCase{"IniFileFailingAtOnce", false, 1},
                                           TFailingStoreCase{"IniFileFailingMidway", false, 2},
                                           TFailingStoreCase{"RegistryFailingAtOnce", true, 1},
                                           TFailingStoreCase{"RegistryFailingMidway", true, 2}),
                         [](const ::testing::TestParamInfo<TFailingStoreCase>& I) { return String(I.param.Name); });

// --- settings keeper --------------------------------------------------------------

TEST_F(LayoutStorage, TheKeeperHoldsTheWidthAndOneEntryPerNamedRow) {
  Grid->Rows()->Add();  // no field name: left out
  RowOf("NAME")->SetVisible(false);
  TSettingsKeeperVx K;
  Grid->WriteSettings(&K);
  Integer W = 0;
  ASSERT_TRUE(K.TryGetIntegerValue("LabelColWidth", W));
  EXPECT_EQ(W, 64);
  EXPECT_EQ(KeptRowCount(K), 4);
  TSettingsKeeperVx* Name = KeptRow(K, "NAME");
  ASSERT_NE(Name, nullptr);
  String Visible;
  ASSERT_TRUE(Name->TryGetStringValue("Visible", Visible));
  EXPECT_EQ(KeptInteger(Name, "RowIndex"), 1);
  EXPECT_EQ(KeptInteger(Name, "RowLines"), RowOf("NAME")->RowLines());
  EXPECT_EQ(Visible, "False");
  TSettingsKeeperVx* Id = KeptRow(K, "ID");
  ASSERT_NE(Id, nullptr);
  ASSERT_TRUE(Id->TryGetStringValue("Visible", Visible));
  EXPECT_EQ(Visible, "True");
}

TEST_F(LayoutStorage, OptionsChooseWhatTheKeeperGets) {
  TSettingsKeeperVx K;
  Grid->WriteSettings(&K, {}, {vrskoRowHeightVx});
  TObject* V = nullptr;
  EXPECT_FALSE(K.TryGetValue("LabelColWidth", V));
  TSettingsKeeperVx* Rows = nullptr;
  ASSERT_TRUE(K.TryGetSubsettingsValue("Rows", Rows));
  TSettingsKeeperVx* Id = nullptr;
  ASSERT_TRUE(Rows->TryGetSubsettingsValue("ID", Id));
  EXPECT_EQ(Id->Count(), 1);
  EXPECT_TRUE(Id->TryGetValue("RowLines", V));
}

TEST_F(LayoutStorage, AKeeperReadBackFromJsonRestoresTheOrderWhateverTheEntryOrder) {
  // Entries in an order of their own; the indexes say B, C, A.
  const String JSON =
      R"({"LabelColWidth":"81","Rows":{"AMOUNT":{"RowIndex":"1"},"NOTE":{"RowIndex":"3"},)"
      R"("ID":{"RowIndex":"2","Visible":"False"},"NAME":{"RowIndex":"0","RowLines":"2"},"GONE":{"RowIndex":"1"}}})";
  TSettingsKeeperVx K;
  JSONStringToSettingsKeeper(&K, JSON);
  Grid->ReadSettings(&K);
  EXPECT_EQ(RowOrder(), (Strings{"NAME", "AMOUNT", "ID", "NOTE"}));
  EXPECT_FALSE(RowOf("ID")->Visible());
  EXPECT_EQ(RowOf("NAME")->RowLines(), 2);
  EXPECT_EQ(Grid->LabelColWidth(), 81);
}

TEST_F(LayoutStorage, AKeeperRoundTripThroughJson) {
  RowOf("NOTE")->SetIndex(0);  // NOTE, ID, NAME, AMOUNT
  RowOf("NAME")->SetVisible(false);
  Grid->SetLabelColWidth(70);
  TSettingsKeeperVx Out;
  Grid->WriteSettings(&Out);
  const String JSON = SettingsKeeperToJSONString(&Out);
  RowOf("ID")->SetIndex(0);
  RowOf("NAME")->SetVisible(true);
  Grid->SetLabelColWidth(64);
  TSettingsKeeperVx In;
  JSONStringToSettingsKeeper(&In, JSON);
  Grid->ReadSettings(&In);
  EXPECT_EQ(RowOrder(), (Strings{"NOTE", "ID", "NAME", "AMOUNT"}));
  EXPECT_FALSE(RowOf("NAME")->Visible());
  EXPECT_EQ(Grid->LabelColWidth(), 70);
}

TEST_F(LayoutStorage, KeeperVisibilityTextsOtherThanTrueOrFalseKeepTheRow) {
  struct TCase {
    const char* Text;
    bool Expected;
  };
  const TCase Cases[] = {{"False", false}, {"True", true}, {"yes", true}, {"false", true}, {"0", true}};
  for (const TCase& C : Cases) {
    RowOf("ID")->SetVisible(true);
    TSettingsKeeperVx K;
    auto* Rows = new TSettingsKeeperVx();
    auto* Id = new TSettingsKeeperVx();
    Id->Add("Visible", String(C.Text));
    Rows->Add("ID", Id);
    K.Add("Rows", Rows);
    Grid->ReadSettings(&K);
    EXPECT_EQ(RowOf("ID")->Visible(), C.Expected) << C.Text;
  }
}

TEST_F(LayoutStorage, AnIndexOutsideTheRowsIsIgnored) {
  for (const char* Index : {"-1", "4", "99"}) {
    TSettingsKeeperVx K;
    auto* Rows = new TSettingsKeeperVx();
    auto* Id = new TSettingsKeeperVx();
    Id->Add("RowIndex", String(Index));
    Rows->Add("ID", Id);
    K.Add("Rows", Rows);
    Grid->ReadSettings(&K);
    EXPECT_EQ(RowOrder(), (Strings{"ID", "NAME", "AMOUNT", "NOTE"})) << Index;
  }
}

TEST_F(LayoutStorage, KeeperValuesBeyondWhatTheGridHoldsAreIgnoredAndTheRestApplies) {
  RowOf("AMOUNT")->SetRowLines(1);
  TSettingsKeeperVx K;
  JSONStringToSettingsKeeper(&K, R"({"LabelColWidth":"2147483647","Rows":{"AMOUNT":{"RowIndex":"0",)"
                                 R"("RowLines":"300000000","Visible":"False"},"ID":{"RowLines":"2"}}})");
  Grid->ReadSettings(&K);
  EXPECT_EQ(Grid->LabelColWidth(), 64);
  EXPECT_EQ(RowOf("AMOUNT")->RowLines(), 1);
  EXPECT_FALSE(RowOf("AMOUNT")->Visible());
  EXPECT_EQ(RowOrder().front(), "AMOUNT");
  EXPECT_EQ(RowOf("ID")->RowLines(), 2);
  EXPECT_EQ(Grid->UpdateLock(), 0);
  EXPECT_NO_THROW({
    Grid->Invalidate();
    Grid->Update();
    Grid->LayoutChanged();
  });
}

// Streams are outside input as stored layouts are: a row's height or line
// count, or the label width, beyond what the grid holds is passed over in a
// row stream and in the grid's form stream, and the rest applies. Set from
// code, the same values come into range.
TEST_F(LayoutStorage, StreamValuesBeyondWhatTheGridHoldsArePassedOverAndCodeComesIntoRange) {
  const struct {
    const char* Property;
    const char* Value;
    Integer Kept;  // what the row takes; -1: what a row the stream sets nothing on has
  } RowCases[] = {
      {"RowHeight", "2147483647", -1}, {"RowHeight", "32768", -1}, {"RowHeight", "-3", -1},
      {"RowHeight", "32767", 32767},   {"RowLines", "300000000", -1}, {"RowLines", "257", -1},
      {"RowLines", "256", 256},
  };
  for (const auto& C : RowCases) {
    SCOPED_TRACE(String(C.Property) + " = " + C.Value);
    TStringStream Text(String("object TColumnsWrapper\n  AxisBars = <\n    item\n      FieldName = 'NAME'\n      ") +
                       C.Property + " = " + C.Value + "\n      Visible = False\n    end\n    item\n" +
                       "      FieldName = 'ID'\n    end>\nend\n");
    TMemoryStream Binary;
    ObjectTextToBinary(&Text, &Binary);
    Binary.SetPosition(0);
    EXPECT_NO_THROW(Grid->Rows()->LoadFromStream(Binary));
    ASSERT_EQ(RowOrder(), (Strings{"NAME", "ID"}));
    TFieldRowVx* Name = RowOf("NAME");
    EXPECT_FALSE(Name->Visible());
    const bool Height = String(C.Property) == "RowHeight";
    TFieldRowVx* Plain = RowOf("ID");
    EXPECT_EQ(Height ? Name->RowHeight() : Name->RowLines(),
              C.Kept >= 0 ? C.Kept : Height ? Plain->RowHeight() : Plain->RowLines());
    EXPECT_NO_THROW({
      Grid->Invalidate();
      Grid->Update();
      Grid->LayoutChanged();
    });
  }
  for (const char* Width : {"2147483647", "32768", "-1"}) {
    SCOPED_TRACE(Width);
    TDBVertGridVx Read(nullptr);
    const String Text = String("object TDBVertGridVx\n  LabelColWidth = ") + Width + "\n  Tag = 7\nend\n";
    EXPECT_NO_THROW(ReadFormText(&Read, Text));
    EXPECT_EQ(Read.LabelColWidth(), 64);
    EXPECT_EQ(Read.Tag(), 7);
  }
  TFieldRowVx* Row = Grid->Rows()->Items(0);
  Row->SetRowHeight(MaxInt);
  Row->SetRowLines(MaxInt);
  Grid->SetLabelColWidth(MaxInt);
  EXPECT_EQ(Row->RowHeight(), 32767);
  EXPECT_EQ(Row->RowLines(), 256);
  EXPECT_EQ(Grid->LabelColWidth(), 32767);
  EXPECT_NO_THROW({
    Grid->LayoutChanged();
    Grid->Invalidate();
    Grid->Update();
  });
}

TEST_F(LayoutStorage, ARowsEntryThatIsNoKeeperRaisesAndChangesNoRow) {
  TSettingsKeeperVx K;
  auto* Rows = new TSettingsKeeperVx();
  auto* Id = new TSettingsKeeperVx();
  Id->Add("RowIndex", 3);
  Rows->Add("ID", Id);
  Rows->Add("NAME", String("not a keeper"));
  K.Add("Rows", Rows);
  EXPECT_THROW(Grid->ReadSettings(&K), EInvalidCast);
  EXPECT_EQ(RowOrder(), (Strings{"ID", "NAME", "AMOUNT", "NOTE"}));
  EXPECT_EQ(Grid->UpdateLock(), 0) << "the update lock is released on the error";
}

}  // namespace
}  // namespace vx::test
