/*
 * Sends the shared every-type rows through the exporter into a memory stream and through the
 * importer into a second data set, then compares the values. The parameterized test gives both
 * sides the same encoding, delimiter and quote, while the in-memory table test keeps the defaults
 * and also compares a second export byte for byte. Both tests rewind the stream between writing
 * and reading.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "memtable/MemTableVx.h"
#include "memtable/tests/DataSetTextRoundTripData.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;
using namespace vx::impexptest;

namespace {

struct RoundTripCase {
  const char* Name;
  TExportImportEncodingVx Encoding;
  const char* LineBreak;  // "" for the default
  bool AutoDetect;        // the importer finds the line ends itself
  Char Delimiter;
  Char Quote;
  bool CommaLocale;
};

// The rows themselves contain the special characters of these cases: "|pipe|" holds the line break
// of PipeLineBreak, and "," and "'single'" hold the delimiter and quote of CommaAndApostrophe.
// Values and separators must therefore still be told apart.
const RoundTripCase RoundTripCases[] = {
    {"Defaults", eieAutoVx, "", false, U';', U'"', false},
    {"Utf16", eieUnicodeVx, "", false, U';', U'"', false},
    {"Utf16BigEndian", eieBigEndianUnicodeVx, "", false, U';', U'"', false},
    {"Utf7", eieUTF7Vx, "", false, U';', U'"', false},
    {"LineFeedsFoundByTheReader", eieUTF8Vx, "\n", true, U';', U'"', false},
    {"PipeLineBreak", eieUTF8Vx, "|", false, U';', U'"', false},
    {"CommaAndApostrophe", eieUTF8Vx, "", false, U',', U'\'', false},
    {"CommaLocale", eieAutoVx, "", false, U';', U'"', true},
};

}  // namespace

class DataSetTextRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Every file the exporter writes imports back into an empty copy.
TEST_P(DataSetTextRoundTripTest, ImportsBackToTheSameValues) {
  const RoundTripCase& C = GetParam();
  // Declared outside the if so that the changed settings last through export, import and
  // comparison; the destructor restores them when the test ends.
  std::unique_ptr<TCommaLocale> Locale;
  if (C.CommaLocale) Locale = std::make_unique<TCommaLocale>();
  auto Source = MakeEveryTypeDataSet();
  FillEveryTypeDataSet(Source.get());
  Source->First();
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(Source.get());
  E.SetEncoding(C.Encoding);
  E.SetLineBreak(C.LineBreak);
  E.SetValueDelimiter(C.Delimiter);
  E.SetQuoteChar(C.Quote);
  TMemoryStream S;
  E.ExportToStream(&S);

  auto Target = MakeEveryTypeDataSet();
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(Target.get());
  I.SetEncoding(C.Encoding);
  // With detection on, the importer is given an empty line break although the file was written
  // with "\n", so it gets no hint from the test.
  I.SetLineBreak(C.AutoDetect ? String() : String(C.LineBreak));
  I.SetLineBreakAutoDetect(C.AutoDetect);
  I.SetValueDelimiter(C.Delimiter);
  I.SetQuoteChar(C.Quote);
  // Writing leaves the position at the end of the stream, where an import would find nothing to
  // read.
  S.SetPosition(0);
  I.ImportFromStream(&S);
  ExpectSameValues(Source.get(), Target.get());
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, DataSetTextRoundTripTest, ::testing::ValuesIn(RoundTripCases),
                         [](const auto& Info) { return String(Info.param.Name); });

// The in-memory table takes a file of every field type back, and writes the
// same file the reference data set wrote.
TEST(DataSetTextMemTable, ImportsAndExportsEveryType) {
  auto Source = MakeEveryTypeDataSet();
  FillEveryTypeDataSet(Source.get());
  Source->First();
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(Source.get());
  TMemoryStream S;
  E.ExportToStream(&S);

  TMemTableVx T(nullptr);
  T.MemTableData()->DataStruct()->BuildStructFromFieldDefs(Source->FieldDefs());
  T.Open();
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(&T);
  S.SetPosition(0);
  I.ImportFromStream(&S);
  ExpectSameValues(Source.get(), &T);

  // The comparison above has left T at its end.
  T.First();
  TDataSetTextExporterVx Again(nullptr);
  Again.SetDataSet(&T);
  TMemoryStream S2;
  Again.ExportToStream(&S2);
  // The sizes are asserted first, so memcmp cannot read past the shorter stream.
  ASSERT_EQ(S.Size(), S2.Size());
  EXPECT_EQ(0, std::memcmp(S.Memory(), S2.Memory(), static_cast<std::size_t>(S.Size())));
}
