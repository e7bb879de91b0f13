#pragma once
// What openpyxl reports of the first worksheet of an XLSX file (see
// impexp/tests/read_xlsx.py): cells with kind, value, number format and
// fill, merged ranges, the autofilter, frozen panes and the row outline.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "impexp/tests/ReadBackSupport.h"

namespace vx::test {

// What openpyxl reports of a workbook's first worksheet.
struct TSheetFacts {
  struct TCell {
    String Kind, Value, NumberFormat, Pattern, Rgb;
  };
  std::map<String, TCell> Cells;
  std::vector<String> Merged;
  String AutoFilter, Freeze;
  // Row number: outline level and hidden flag.
  std::map<Integer, std::pair<Integer, bool>> Rows;

  const TCell& At(const String& Ref) const {
    static const TCell Missing{"missing", "", "", "", ""};
    auto It = Cells.find(Ref);
    return It == Cells.end() ? Missing : It->second;
  }
};

inline String Unhex(const String& Hex) {
  if (Hex == "-") return String();
  String Text;
  for (std::size_t I = 0; I + 1 < Hex.size(); I += 2) Text += char(std::stoi(Hex.substr(I, 2), nullptr, 16));
  return Text;
}

inline TSheetFacts ReadWithOpenpyxl(const readback::TReadBackDir& Dir, const String& FileName) {
  TSheetFacts F;
  bool Ok = false;
  const String Err = Dir.File("openpyxl.err");
  const String Out = readback::RunCommand(
      readback::detail::Joined({readback::ShellQuoted(VX_READBACK_PYTHON3),
                                readback::detail::SourcePath("impexp/tests/read_xlsx.py"),
                                readback::ShellQuoted(FileName)}),
      Ok, Err);
  if (!Ok) {
    ADD_FAILURE() << "openpyxl could not read " << FileName << ": " << readback::ReadFile(Err);
    return F;
  }
  std::istringstream In(Out);
  for (String Line; std::getline(In, Line);) {
    std::istringstream W(Line);
    String What;
    W >> What;
    if (What == "cell") {
      String Ref, Kind, Value, Format, Pattern, Rgb;
      W >> Ref >> Kind >> Value >> Format >> Pattern >> Rgb;
      F.Cells[Ref] = {Kind, Unhex(Value), Unhex(Format), Pattern, Rgb};
    } else if (What == "merged") {
      String R;
      W >> R;
      F.Merged.push_back(R);
    } else if (What == "autofilter") {
      W >> F.AutoFilter;
    } else if (What == "freeze") {
      W >> F.Freeze;
    } else if (What == "row") {
      Integer N = 0, Level = 0, Hidden = 0;
      W >> N >> Level >> Hidden;
      F.Rows[N] = {Level, Hidden != 0};
    }
  }
  return F;
}

}  // namespace vx::test
