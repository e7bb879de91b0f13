// Restoring the vertical grid's layout: a round trip through the registry
// of a form, where rows go when stored indexes clash or point nowhere, and
// stores that fail while they are read.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/SettingsKeepersVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "vertgrid/tests/LayoutStorageSupport.h"

namespace vx::test {

namespace {

using Strings = std::vector<String>;

// An INI store whose reads or writes fail from a given call on.
class TFailingIni : public TMemIniFile {
 public:
  explicit TFailingIni(const String& FileName) : TMemIniFile(FileName) {}
  String ReadString(const String& Section, const String& Ident, const String& Default) override {
    // The count goes up before the test, so a limit of 2 lets two reads through and throws on the
    // third and on every later one. The failing call is counted too.
    if (++Reads > ReadsBeforeFailure) throw EIniFileException("the store cannot be read");
    return TMemIniFile::ReadString(Section, Ident, Default);
  }
  void WriteString(const String& Section, const String& Ident, const String& Value) override {
    if (++Writes > WritesBeforeFailure) throw EIniFileException("the store cannot be written");
    TMemIniFile::WriteString(Section, Ident, Value);
  }
  // The limits start far above what these tests need, so a new store works until a test lowers one
  // of them. Filling the store counts as writes, not as reads.
  Integer ReadsBeforeFailure = 1000, WritesBeforeFailure = 1000;
  Integer Reads = 0, Writes = 0;
};

using VertGridLayoutRestore = LayoutStorageFixture;

TEST_F(VertGridLayoutRestore, ARegistryRoundTripOnAFormRestoresRowsAndWidth) {
  TOrderForm F;
  TCustomDBVertGridVx* G = GridOnForm(&F);
  {
    // The inner scope closes this registry object before the restore opens its own, so the values
    // have to come back from the registry and not from the object that wrote them.
    TRegIniFile Reg("Software\\Vexor\\Layout");
    G->SaveGridLayout(&Reg);
    // The parts are row index, row lines and visibility: ID is row 0, has 0 lines of its own and
    // is shown.
    EXPECT_EQ(Reg.ReadString("TOrderFormDetails", "Details.ID", ""), "0,0,1");
    EXPECT_EQ(Reg.ReadString("TOrderFormDetails", "", ""), "64");
  }
  // This turns the order into NAME, AMOUNT, NOTE, ID, so the next two lines hide NAME and give
  // AMOUNT four lines. Three different rows are then out of place or altered.
  G->Rows()->Items(0)->SetIndex(3);
  G->Rows()->Items(0)->SetVisible(false);
  G->Rows()->Items(1)->SetRowLines(4);
  G->SetLabelColWidth(90);
  TRegIniFile Reg("Software\\Vexor\\Layout");
  G->RestoreGridLayout(&Reg, {vrpRowIndexVx, vrpRowHeightVx, vrpRowVisibleVx, vrpLabelColWidthVx});
  Strings Order;
  for (Integer I = 0; I < G->Rows()->Count(); ++I) {
    Order.push_back(G->Rows()->Items(I)->FieldName());
    EXPECT_TRUE(G->Rows()->Items(I)->Visible()) << I;
    EXPECT_EQ(G->Rows()->Items(I)->RowLines(), 0) << I;
  }
  EXPECT_EQ(Order, (Strings{"ID", "NAME", "AMOUNT", "NOTE"}));
  EXPECT_EQ(G->LabelColWidth(), 64);
}

TEST_F(VertGridLayoutRestore, StoredIndexesThatClashOrPointNowhere) {
  // Stored pairs a field with the index kept for it. In the rotation ID wants 2, NAME 0 and AMOUNT
  // 1, while NOTE still wants its own 3, which gives NAME, AMOUNT, ID, NOTE.
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Stored;
    Strings Expected;
  };
  // A row without a stored value keeps wanting its own place.
  const TCase Cases[] = {
      {"a rotation", {{"ID", "2"}, {"NAME", "0"}, {"AMOUNT", "1"}}, {"NAME", "AMOUNT", "ID", "NOTE"}},
      {"the last row to the top", {{"ID", "3"}, {"NOTE", "0"}}, {"NOTE", "NAME", "AMOUNT", "ID"}},
      {"two rows want one place: the first moves", {{"ID", "1"}, {"NAME", "1"}}, {"NAME", "ID", "AMOUNT", "NOTE"}},
      {"a place the first row already holds", {{"NOTE", "0"}}, {"ID", "NAME", "AMOUNT", "NOTE"}},
      {"beyond the last row", {{"ID", "9"}}, {"ID", "NAME", "AMOUNT", "NOTE"}},
      {"below the first row", {{"NAME", "-1"}}, {"ID", "NAME", "AMOUNT", "NOTE"}},
  };
  for (const TCase& C : Cases) {
    // Sending each row to the end in turn rebuilds the starting order whatever the previous case
    // left behind, as all cases share one grid.
    for (const char* N : {"ID", "NAME", "AMOUNT", "NOTE"}) RowOf(N)->SetIndex(Grid->Rows()->Count() - 1);
    ASSERT_EQ(RowOrder(), (Strings{"ID", "NAME", "AMOUNT", "NOTE"}));
    TMemIniFile Ini(Dir.File("clash.ini"));
    // Only the index is stored, with no height or visibility after it, and only the index is asked
    // for below.
    for (const auto& [Field, Value] : C.Stored) Ini.WriteString("S", String("Details.") + Field, Value);
    Grid->RestoreRowsLayout(&Ini, "S", {rrpRowIndexVx});
    EXPECT_EQ(RowOrder(), C.Expected) << C.Name;
  }
}

TEST_F(VertGridLayoutRestore, AStoreThatFailsWhileReadLeavesTheLayoutAsItWas) {
  struct TCase {
    const char* Name;
    Integer ReadsBeforeFailure;
    std::function<void(TFailingIni&)> Restore;
  };
  // The limits follow the order of reading. A grid restore reads the label width first and then
  // one entry per row, so 0 fails at the width and 4 fails at NOTE, the fifth read. A rows restore
  // has no width to read, so 2 fails at AMOUNT.
  const TCase Cases[] = {
      {"rows, at the third row", 2,
       [&](TFailingIni& I) { Grid->RestoreRowsLayout(&I, "S", {rrpRowIndexVx, rrpRowHeightVx, rrpRowVisibleVx}); }},
      {"grid, at the label width", 0,
       [&](TFailingIni& I) {
         Grid->RestoreGridLayout(&I, "S", {vrpRowIndexVx, vrpRowHeightVx, vrpRowVisibleVx, vrpLabelColWidthVx});
       }},
      {"grid, at the last row", 4,
       [&](TFailingIni& I) {
         Grid->RestoreGridLayout(&I, "S", {vrpRowIndexVx, vrpRowHeightVx, vrpRowVisibleVx, vrpLabelColWidthVx});
       }},
  };
  for (const TCase& C : Cases) {
    TFailingIni Ini(Dir.File("failing.ini"));
    // Every entry differs from the current layout in lines and visibility, and the width of 99
    // differs from 64, so a value applied before the failure would show up in the checks.
    Ini.WriteString("S", "Details.ID", "3,2,0");
    Ini.WriteString("S", "Details.NAME", "0,3,0");
    Ini.WriteString("S", "Details.AMOUNT", "1,4,0");
    Ini.WriteString("S", "Details.NOTE", "2,5,0");
    Ini.WriteString("S", "(Default)", "99");
    Ini.ReadsBeforeFailure = C.ReadsBeforeFailure;
    EXPECT_THROW(C.Restore(Ini), EIniFileException) << C.Name;
    EXPECT_EQ(RowOrder(), (Strings{"ID", "NAME", "AMOUNT", "NOTE"})) << C.Name;
    for (Integer I = 0; I < Grid->Rows()->Count(); ++I) {
      EXPECT_EQ(Grid->Rows()->Items(I)->RowLines(), 0) << C.Name << " " << I;
      EXPECT_TRUE(Grid->Rows()->Items(I)->Visible()) << C.Name << " " << I;
    }
    EXPECT_EQ(Grid->LabelColWidth(), 64) << C.Name;
    // The exception must not leave an update begun, or the grid would stay locked for the next
    // case.
    EXPECT_EQ(Grid->UpdateLock(), 0) << C.Name;
  }
}

TEST_F(VertGridLayoutRestore, AStoreThatFailsWhileWrittenPassesItsError) {
  TFailingIni Ini(Dir.File("write.ini"));
  Ini.WritesBeforeFailure = 2;
  EXPECT_THROW(Grid->SaveGridLayout(&Ini, "S"), EIniFileException);
  // Two writes pass and the third throws; a count of exactly 3 shows that the save stops there and
  // tries no further entry.
  EXPECT_EQ(Ini.Writes, 3);
}

TEST_F(VertGridLayoutRestore, AKeeperWithABadRowEntryChangesNeitherRowsNorWidth) {
  TSettingsKeeperVx K;
  // The width and the ID entry are valid by themselves. They must still not be applied, because
  // the NAME entry is a string where a keeper is needed.
  K.Add("LabelColWidth", 120);
  auto* Rows = new TSettingsKeeperVx();
  auto* Id = new TSettingsKeeperVx();
  Id->Add("RowIndex", 3);
  Rows->Add("ID", Id);
  Rows->Add("NAME", String("no keeper"));
  K.Add("Rows", Rows);
  EXPECT_THROW(Grid->ReadSettings(&K), EInvalidCast);
  EXPECT_EQ(Grid->LabelColWidth(), 64);
  EXPECT_EQ(RowOrder(), (Strings{"ID", "NAME", "AMOUNT", "NOTE"}));
}

TEST_F(VertGridLayoutRestore, AFieldShownInTwoRowsIsKeptOnceForItsFirstRow) {
  TFieldRowVx* Second = Grid->Rows()->Add();
  Second->SetFieldName("NAME");
  Second->SetRowLines(3);
  RowOf("NAME")->SetRowLines(2);
  TSettingsKeeperVx K;
  ASSERT_NO_THROW(Grid->WriteSettings(&K));
  // Five rows give four entries, since entries are kept by field name. NAME holds index 1 and 2
  // lines from its first row, not index 4 and 3 lines from the added one.
  EXPECT_EQ(KeptRowCount(K), 4);
  EXPECT_EQ(KeptInteger(KeptRow(K, "NAME"), "RowIndex"), 1);
  EXPECT_EQ(KeptInteger(KeptRow(K, "NAME"), "RowLines"), 2);
  // Clearing the lines first means that the 2 found afterwards can only come from the keeper.
  RowOf("NAME")->SetRowLines(0);
  Grid->ReadSettings(&K);
  EXPECT_EQ(RowOf("NAME")->RowLines(), 2);
  EXPECT_EQ(Second->RowLines(), 3);
}

}  // namespace
}  // namespace vx::test
