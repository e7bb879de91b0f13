#pragma once
// What the grids' layout storage shares: one face over the two kinds of
// INI-style store, and the reading of a stored layout value's fields. Not
// for outside use.

#include "dbgrid/DBGridVx.h"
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

 private:
  TRegIniFile* FReg;
  TCustomIniFile* FIni;
};

// Field N (1-based) of a stored value, fields split at spaces and commas
// (runs of them count as one); false when it is missing or no integer.
inline bool LayoutField(const String& S, Integer N, Integer& Value) {
  return TryStrToInt(ExtractWord(N, S, TSysCharSet{' ', ','}), Value);
}

}  // namespace vx::layoutstore
