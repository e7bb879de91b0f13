// The independent check of the text format: Python's csv module reads the
// exporter's file (see check_csv.py) and writes one of its own, which the
// importer then reads. ctest runs the three steps in order with
// VX_IMPEXP_CHECK_DIR set; in a plain run both tests skip themselves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "memtable/tests/DataSetTextRoundTripData.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;
using namespace vx::impexptest;

namespace {

// With the variable unset getenv returns null, from which no String may be built. Unset and empty
// both come out as an empty text, the sign for the tests to skip.
String CheckDir() {
  const char* D = std::getenv("VX_IMPEXP_CHECK_DIR");
  return D ? String(D) : String();
}

// The texts Python must read from the exporter's file, written out by hand.
const std::vector<std::vector<String>> ExpectedRows = {
    {"S", "W", "FC", "M", "WM", "SI", "I", "WO", "L", "BO", "F", "C", "B", "FB", "SG", "X", "D", "T", "DT", "BL", "G",
     "GU"},
    {"a;b\"c", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 wide", "fix", "line\r\nbreak\nand\rmore", "\"quoted\"; \"\"", "1",
     "2", "3", "4", "True", "1.5", "2.25", "3.1415", "12345678901234.567891", "0.100000001490116", "0.333333333333333",
     "2024-02-29", "23:59:58", "2024-03-05T14:07:09", "0AFF00223B", "8950", "{6F9619FF-8B86-D011-B42D-00CF4FC964FF}"},
    {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    {" ", "  lead and trail  ", ";", "\"", "\"\"", "-32768", "-2147483648", "65535", "-9000000000000000000", "False",
     "-1.25E-300", "-0.5", "-0.0001", "-0.000001", "-3.00000000549776E38", "123456789.123457", "0001-01-01",
     "00:00:00", "9999-12-31T23:59:59", "00", "", ""},
    {"x\"y", "|pipe|", ",", "'single'", "\r", "0", "0", "0", "0", "False", "0", "0", "0", "0", "0", "0", "", "", "",
     "", "", ""},
};

String JsonText(const String& S) {
  String R = "\"";
  // Taken as unsigned, a UTF-8 byte such as 0xC3 stays above 0x20 and is copied as it is. A signed
  // char would be negative, enter the escape branch and index Hex outside its bounds.
  for (unsigned char C : S) {
    if (C == '"' || C == '\\') {
      R += '\\';
      R += char(C);
    } else if (C < 0x20) {
      static const char Hex[] = "0123456789abcdef";
      R += "\\u00";
      R += Hex[C >> 4];
      R += Hex[C & 15];
    } else {
      R += char(C);
    }
  }
  return R + "\"";
}

void WriteFile(const String& Name, const String& Text) {
  std::ofstream F(Name, std::ios::binary);
  F << Text;
  // A failed ASSERT leaves just this function; the calling test counts as failed but runs on.
  ASSERT_TRUE(F.good()) << Name;
}

}  // namespace

TEST(DataSetTextCsvCheck, WritesFilesForPython) {
  const String Dir = CheckDir();
  if (Dir.empty()) GTEST_SKIP() << "VX_IMPEXP_CHECK_DIR is not set";
  auto DS = MakeEveryTypeDataSet();
  FillEveryTypeDataSet(DS.get());
  // The export starts at the current record, so the cursor must stand on the first one for the
  // file to hold the whole set.
  DS->First();
  TDataSetTextExporterVx E(nullptr);
  E.SetDataSet(DS.get());
  E.ExportToFile(Dir + "/exported.csv");
  String Json = "{\"rows\": [";
  for (std::size_t R = 0; R < ExpectedRows.size(); ++R) {
    // The comma goes before a row, except the first, because JSON allows none after the last.
    Json += R ? ",\n[" : "\n[";
    for (std::size_t I = 0; I < ExpectedRows[R].size(); ++I) Json += (I ? ", " : "") + JsonText(ExpectedRows[R][I]);
    Json += "]";
  }
  WriteFile(Dir + "/expected.json", Json + "]}\n");
}

TEST(DataSetTextCsvCheck, ReadsFilesOfPython) {
  const String Dir = CheckDir();
  if (Dir.empty()) GTEST_SKIP() << "VX_IMPEXP_CHECK_DIR is not set";
  auto Source = MakeEveryTypeDataSet();
  // Filled by the same call as the exported data set, so Python's file is measured by field values
  // and not by its texts.
  FillEveryTypeDataSet(Source.get());
  auto Target = MakeEveryTypeDataSet();
  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(Target.get());
  I.ImportFromFile(Dir + "/python.csv");
  ExpectSameValues(Source.get(), Target.get());
}
