// Names in SQL text.

#include "platform/rtl/StrUtils.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentPart(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9') || C == '$'; }

// A letter or "_", then letters, digits, "_" or "$"; with AllowDots several
// such parts joined by ".".
bool IsPlainIdentifier(const String& Name, bool AllowDots) {
  bool PartStart = true;
  for (char C : Name) {
    if (PartStart) {
      if (!IsIdentStart(C)) return false;
      PartStart = false;
    } else if (C == '.' && AllowDots) {
      PartStart = true;
    } else if (!IsIdentPart(C)) {
      return false;
    }
  }
  return !PartStart;
}

bool IsQuotedIdentifier(const String& Name) { return Name.size() >= 2 && Name.front() == '"' && Name.back() == '"'; }

String DoubleQuoted(const String& Name) { return "\"" + ReplaceStr(Name, "\"", "\"\"") + "\""; }

}  // namespace

String SQLIdentifierVx(const String& Name) {
  if (IsPlainIdentifier(Name, true) || IsQuotedIdentifier(Name)) return Name;
  return DoubleQuoted(Name);
}

String SQLParamMarkerVx(const String& Name, const String& Prefix) {
  if (IsPlainIdentifier(Name, false)) return ":" + Prefix + Name;
  const String Inner = IsQuotedIdentifier(Name) ? Name.substr(1, Name.size() - 2) : Name;
  return ":" + DoubleQuoted(Prefix + Inner);
}

}  // namespace vx
