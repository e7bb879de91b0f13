#pragma once
// Reading export files back with independent readers: Python's csv module,
// html5lib, Python's struct for the binary worksheet, and LibreOffice
// (headless) converting a file to CSV or plain text first. Each test works in
// a folder of its own (per process, as ctest runs tests in parallel
// processes); every LibreOffice run gets its own profile there and a time
// limit. A reader that is missing or fails fails the test instead of
// skipping it: scripts/install-deps.sh --test installs them all.
//
// The paths come from impexp/tests/Tests.cmake: VX_READBACK_PYTHON3,
// VX_READBACK_SOFFICE and VX_READBACK_SOURCE_DIR.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/rtl/Types.h"
#include "platform/rtl/tests/CommandTestSupport.h"

namespace vx::readback {

#ifndef VX_READBACK_PYTHON3
#define VX_READBACK_PYTHON3 "python3"
#endif
#ifndef VX_READBACK_SOFFICE
#define VX_READBACK_SOFFICE "soffice"
#endif
#ifndef VX_READBACK_SOURCE_DIR
#define VX_READBACK_SOURCE_DIR "."
#endif

// Seconds one LibreOffice conversion may take.
constexpr int SofficeTimeLimit = 90;

using TRows = std::vector<std::vector<String>>;

inline String ReadFile(const String& FileName) {
  std::ifstream F(FileName, std::ios::binary);
  std::stringstream B;
  B << F.rdbuf();
  return B.str();
}

inline void WriteFile(const String& FileName, const String& Bytes) {
  std::ofstream F(FileName, std::ios::binary);
  F << Bytes;
}

using test::ShellQuoted;

// The command's standard output; Ok tells whether it ran and exited with 0.
// Its error output goes to ErrorFile when one is given.
inline String RunCommand(const String& Command, bool& Ok, const String& ErrorFile = String()) {
  return test::RunCommand(Command + " 2>" + (ErrorFile.empty() ? String("/dev/null") : ShellQuoted(ErrorFile)), Ok);
}

// A folder of its own for one test, removed with the object.
class TReadBackDir {
 public:
  explicit TReadBackDir(const String& Name)
      : FPath(std::filesystem::path(::testing::TempDir()) /
              ("vx_readback_" + std::to_string(::getpid()) + "_" + Name)) {
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TReadBackDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TReadBackDir(const TReadBackDir&) = delete;
  TReadBackDir& operator=(const TReadBackDir&) = delete;

  String Path() const { return FPath.string(); }
  // The path of a file in the folder.
  String File(const String& Name) const { return (FPath / Name).string(); }
  // How many files and folders the folder holds.
  Integer FileCount() const {
    Integer N = 0;
    for ([[maybe_unused]] auto& E : std::filesystem::directory_iterator(FPath)) ++N;
    return N;
  }

 private:
  std::filesystem::path FPath;
};

namespace detail {

inline int HexDigit(char C) { return C <= '9' ? C - '0' : C - 'a' + 10; }

// Lines of space-separated hexadecimal cells ("-" empty) into rows.
inline TRows ParseRows(const String& Out) {
  TRows Rows;
  std::istringstream In(Out);
  for (String Line; std::getline(In, Line);) {
    std::vector<String> Row;
    std::istringstream Cells(Line);
    for (String Hex; Cells >> Hex;) {
      String Text;
      if (Hex != "-")
        for (std::size_t I = 0; I + 1 < Hex.size(); I += 2)
          Text += char(HexDigit(Hex[I]) * 16 + HexDigit(Hex[I + 1]));
      Row.push_back(Text);
    }
    Rows.push_back(std::move(Row));
  }
  return Rows;
}

// Words joined by spaces; each is taken as it is (quote it first).
inline String Joined(std::initializer_list<String> Words) {
  String Line;
  for (const String& W : Words) {
    if (!Line.empty()) Line += ' ';
    Line += W;
  }
  return Line;
}

inline String SourcePath(const char* Relative) {
  String Path = VX_READBACK_SOURCE_DIR;
  Path += '/';
  Path += Relative;
  return ShellQuoted(Path);
}

inline String Reader(const String& Args, const TReadBackDir& Dir, bool& Ok) {
  const String Err = Dir.File("reader.err");
  const String Out =
      RunCommand(Joined({ShellQuoted(VX_READBACK_PYTHON3), SourcePath("impexp/tests/read_back.py"), Args}), Ok, Err);
  if (!Ok) ADD_FAILURE() << "reader failed: " << Args << "\n" << ReadFile(Err);
  return Out;
}

}  // namespace detail

// Python's csv module; Delimiter is "TAB", "SEMICOLON" or "COMMA", Encoding a
// Python codec name ("utf-8", "cp1252", "utf-16-le").
inline TRows PythonCsvRows(const TReadBackDir& Dir, const String& FileName, const String& Delimiter,
                           const String& Encoding) {
  bool Ok;
  return detail::ParseRows(detail::Reader(
      "csv " + ShellQuoted(FileName) + " " + Delimiter + " " + ShellQuoted(Encoding), Dir, Ok));
}

// html5lib: every table row with the texts of its cells (an empty cell's
// no-break space read as an empty text), UTF-8.
inline TRows Html5libRows(const TReadBackDir& Dir, const String& FileName) {
  bool Ok;
  return detail::ParseRows(detail::Reader("html " + ShellQuoted(FileName), Dir, Ok));
}

// The file's whole text in UTF-8, decoded from Encoding by Python.
inline String PythonText(const TReadBackDir& Dir, const String& FileName, const String& Encoding) {
  bool Ok;
  const TRows Rows = detail::ParseRows(
      detail::Reader("text " + ShellQuoted(FileName) + " " + ShellQuoted(Encoding), Dir, Ok));
  return Rows.empty() || Rows[0].empty() ? String() : Rows[0][0];
}

// The binary worksheet record by record, one line each (see read_back.py).
inline std::vector<String> BiffRecords(const TReadBackDir& Dir, const String& FileName) {
  bool Ok;
  std::vector<String> Lines;
  std::istringstream In(detail::Reader("biff " + ShellQuoted(FileName), Dir, Ok));
  for (String Line; std::getline(In, Line);) Lines.push_back(Line);
  return Lines;
}

// Converts FileName with LibreOffice into a folder "soffice" in Dir and
// returns the converted file's path (empty, and the test failed, when the
// conversion failed or took longer than SofficeTimeLimit). ConvertTo is
// soffice's --convert-to argument ("csv:Text - txt - csv (StarCalc):44,34,76",
// "txt:Text (encoded):UTF8"); InFilter, when not empty, names the import
// filter ("HTML (StarCalc)", "Text - txt - csv (StarCalc):59,34,76").
inline String SofficeConvert(const TReadBackDir& Dir, const String& FileName, const String& ConvertTo,
                             const String& InFilter = String()) {
  const String OutDir = Dir.File("soffice");
  const String Err = Dir.File("soffice.err");
  bool Ok;
  RunCommand(detail::Joined({ShellQuoted(VX_READBACK_PYTHON3), detail::SourcePath("scripts/soffice_convert.py"),
                             ShellQuoted(VX_READBACK_SOFFICE), ShellQuoted(OutDir), std::to_string(SofficeTimeLimit),
                             InFilter.empty() ? String() : ShellQuoted("--infilter=" + InFilter),
                             ShellQuoted(ConvertTo), ShellQuoted(FileName), "> /dev/null"}),
             Ok, Err);
  if (!Ok) {
    ADD_FAILURE() << "LibreOffice could not convert " << FileName << ": " << ReadFile(Err);
    return String();
  }
  const String Extension = ConvertTo.substr(0, ConvertTo.find(':'));
  return (std::filesystem::path(OutDir) / std::filesystem::path(FileName).stem()).string() + "." + Extension;
}

// LibreOffice's CSV of a table-shaped file, read by Python's csv module.
inline TRows SofficeCsvRows(const TReadBackDir& Dir, const String& FileName, const String& InFilter) {
  const String Csv = SofficeConvert(Dir, FileName, "csv:Text - txt - csv (StarCalc):44,34,76", InFilter);
  if (Csv.empty()) return TRows();
  return PythonCsvRows(Dir, Csv, "COMMA", "utf-8");
}

// LibreOffice's plain text (UTF-8) of a document.
inline String SofficeText(const TReadBackDir& Dir, const String& FileName) {
  const String Txt = SofficeConvert(Dir, FileName, "txt:Text (encoded):UTF8");
  return Txt.empty() ? String() : ReadFile(Txt);
}

}  // namespace vx::readback
