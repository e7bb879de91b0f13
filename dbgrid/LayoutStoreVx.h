#pragma once
// What the data grid's and the vertical grid's layout storage share: one
// face over the two kinds of INI-style store, and the reading of a stored
// layout value's fields with their ranges.

#include <utility>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "foundation/SettingsKeepersVx.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Types.h"

namespace vx::layoutstore {

// The registry keeps a grid's own value in the section key's default
// value, an INI file under the key "(Default)".
inline constexpr const char* IniDefaultKey = "(Default)";

// Store is a TRegIniFile or a TCustomIniFile; anything else reads empty
// and writes nothing.
class TLayoutStore {
 public:
  explicit TLayoutStore(TObject* Store)
      : FReg(dynamic_cast<TRegIniFile*>(Store)), FIni(dynamic_cast<TCustomIniFile*>(Store)) {}
  bool IsRegistry() const { return FReg != nullptr; }
  String Read(const String& Section, const String& Ident) {
    if (FReg) return FReg->ReadString(Section, Ident, String());
    return FIni ? FIni->ReadString(Section, Ident, String()) : String();
  }
  void Write(const String& Section, const String& Ident, const String& Value) {
    if (FReg)
      FReg->WriteString(Section, Ident, Value);
    else if (FIni)
      FIni->WriteString(Section, Ident, Value);
  }
  void Erase(const String& Section) {
    if (FReg)
      FReg->EraseSection(Section);
    else if (FIni)
      FIni->EraseSection(Section);
  }
  String DefaultKey() const { return FReg ? String() : String(IniDefaultKey); }
  // A whole layout of Section, Section erased first when Erase, in one save
  // of the store: a save that fails leaves the layout stored before whole.
  void WriteLayout(const String& Section, const std::vector<std::pair<String, String>>& Values, bool Erase) {
    if (FReg) {
      FReg->WriteSectionStrings(Section, Values, Erase);
    } else if (auto* File = dynamic_cast<TIniFile*>(FIni)) {
      // A plain INI file saves at every change: the layout goes through a
      // copy in memory, whose one save merges it into the file.
      TMemIniFile Copy(File->FileName());
      Copy.SetAutoSave(false);
      WriteLayoutTo(Copy, Section, Values, Erase);
      Copy.UpdateFile();
    } else if (FIni) {
      WriteLayoutTo(*FIni, Section, Values, Erase);
    }
  }

 private:
  static void WriteLayoutTo(TCustomIniFile& Ini, const String& Section,
                            const std::vector<std::pair<String, String>>& Values, bool Erase) {
    if (Erase) Ini.EraseSection(Section);
    for (const auto& [Ident, Value] : Values) Ini.WriteString(Section, Ident, Value);
  }

  TRegIniFile* FReg;
  TCustomIniFile* FIni;
};

// Field N (1-based) of a stored value, fields split at spaces and commas
// (runs of them count as one); false when it is missing or no integer.
inline bool LayoutField(const String& S, Integer N, Integer& Value) {
  return TryStrToInt(ExtractWord(N, S, TSysCharSet{' ', ','}), Value);
}

// What a stored layout may set. A layout comes from outside (a file, the
// registry, a settings text): a value beyond these is ignored as an
// unknown name is, and the rest of the layout still applies.
inline constexpr Integer MaxStoredExtent = MaxGridExtentVx;
inline constexpr Integer MaxStoredLines = MaxGridTextLinesVx;
inline constexpr Integer MaxStoredDropDownRows = MaxGridDropDownRowsVx;

// Field N within [Min, Max]; Value stays as it was otherwise.
inline bool LayoutField(const String& S, Integer N, Integer Min, Integer Max, Integer& Value) {
  Integer V = 0;
  if (!LayoutField(S, N, V) || V < Min || V > Max) return false;
  Value = V;
  return true;
}

// The integer under Key within [Min, Max]; Value stays as it was otherwise.
inline bool KeeperInteger(TSettingsKeeperVx* Keeper, const String& Key, Integer Min, Integer Max, Integer& Value) {
  Integer V = 0;
  if (!Keeper->TryGetIntegerValue(Key, V) || V < Min || V > Max) return false;
  Value = V;
  return true;
}

}  // namespace vx::layoutstore
