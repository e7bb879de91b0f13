// File exports write through a block buffer: the file holds exactly the
// bytes the export gives a stream, also when the export is many blocks long.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/ExportTestSupport.h"
#include "impexp/tests/ReadBackSupport.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

// Runs two tests for five export classes over one table of 3000 records. One compares a file
// export with a memory stream export byte by byte; the other puts symbolic links beside the target
// first and checks where the bytes went. SetUp builds the grid before a test and TearDown frees
// its form afterwards.
struct TFileCase {
  const char* Name;
  TDBGridVxExportClass Class;
};

const TFileCase FileCases[] = {
    {"Csv", &CreateDBGridVxExport<TDBGridVxExportAsCSV>},
    {"Text", &CreateDBGridVxExport<TDBGridVxExportAsText>},
    {"Html", &CreateDBGridVxExport<TDBGridVxExportAsHTML>},
    {"Rtf", &CreateDBGridVxExport<TDBGridVxExportAsRTF>},
    {"Xls", &CreateDBGridVxExport<TDBGridVxExportAsXLS>},
};

class FileExportBlocks : public ::testing::TestWithParam<TFileCase> {
 protected:
  void SetUp() override {
    std::vector<std::vector<Variant>> Rows;
    // The count must keep the smallest format above 65536 bytes, the size both tests check. The
    // "<&>" in the names gives formats with markup something to escape.
    for (Integer R = 0; R < 3000; ++R)
      Rows.push_back({Variant(R), Variant("Name " + IntToStr(R) + " <&>"), Variant(R * 0.5)});
    Grid = MakeTableGrid(Form, {{"ID", ftInteger}, {"NAME", ftString, 30}, {"AMOUNT", ftFloat}}, Rows);
  }
  void TearDown() override { FreeTestForm(Form); }
  TForm* Form = nullptr;
  TCustomDBGridVx* Grid = nullptr;
};

TEST_P(FileExportBlocks, FileHoldsTheBytesOfTheStreamExport) {
  std::unique_ptr<TDBGridVxExport> E(GetParam().Class());
  E->SetDBGridVx(Grid);
  TMemoryStream S;
  E->ExportToStream(&S, true);
  const String Expected(static_cast<const char*>(S.Memory()), std::size_t(S.Size()));
  // An export that fitted into 65536 bytes would never cross a block boundary, and the comparison
  // below would then prove little.
  ASSERT_GT(Expected.size(), std::size_t(1) << 16) << "more than one block";

  readback::TReadBackDir Dir(String("blocks_") + GetParam().Name);
  const String Target = Dir.File("out");
  SaveDBGridVxToExportFile(GetParam().Class, Grid, Target, true);
  EXPECT_EQ(readback::ReadFile(Target), Expected);
}

// Links planted under the names an export beside its target could use (a
// dangling one, a link to another file) never receive the export.
TEST_P(FileExportBlocks, LinksPlantedBesideTheTargetAreNeverWritten) {
  readback::TReadBackDir Dir(String("planted_") + GetParam().Name);
  const String Target = Dir.File("out");
  const String Victim = Dir.File("victim");
  readback::WriteFile(Victim, "victim's bytes");
  // "created" does not exist, so opening this link for writing would create it, which the check
  // after the export would notice.
  ASSERT_EQ(::symlink(Dir.File("created").c_str(), (Target + ".~export").c_str()), 0);
  for (int N = 1; N < 4; ++N)
    ASSERT_EQ(::symlink(Victim.c_str(), (Target + ".~export" + IntToStr(N)).c_str()), 0);
  SaveDBGridVxToExportFile(GetParam().Class, Grid, Target, true);
  EXPECT_FALSE(std::filesystem::exists(Dir.File("created")));
  EXPECT_EQ(readback::ReadFile(Victim), "victim's bytes");
  // symlink_status does not follow links, so a link standing in the target's place would fail
  // here.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Target)));
  EXPECT_GT(readback::ReadFile(Target).size(), std::size_t(1) << 16);
}

INSTANTIATE_TEST_SUITE_P(Formats, FileExportBlocks, ::testing::ValuesIn(FileCases),
                         [](const auto& Info) { return String(Info.param.Name); });

}  // namespace
}  // namespace vx::test
