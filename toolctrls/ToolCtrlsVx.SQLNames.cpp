// Names in SQL text.

#include <optional>
#include <vector>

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

String DoubleQuoted(const String& Name) { return "\"" + ReplaceStr(Name, "\"", "\"\"") + "\""; }

// One part of a dotted name from At on: a plain identifier, or one in double
// quotes whose inner quotes all come doubled (given back undoubled, with
// Quoted set). None when the text there is neither.
std::optional<String> NamePartAt(const String& Name, std::size_t& At, bool& Quoted) {
  const std::size_t Start = At;
  Quoted = At < Name.size() && Name[At] == '"';
  if (!Quoted) {
    if (At >= Name.size() || !IsIdentStart(Name[At])) return std::nullopt;
    while (At < Name.size() && IsIdentPart(Name[At])) ++At;
    return Name.substr(Start, At - Start);
  }
  String Inner;
  for (++At; At < Name.size(); ++At) {
    if (Name[At] != '"') {
      Inner += Name[At];
    } else if (At + 1 < Name.size() && Name[At + 1] == '"') {
      Inner += '"';
      ++At;
    } else {
      ++At;
      return Inner;
    }
  }
  return std::nullopt;  // no closing quote
}

struct TNamePart {
  String Text;
  bool Quoted;
};

// The parts of a name made of identifiers joined by "."; none when the text
// is anything else (an unpaired quote, say, which would make it SQL of its
// own).
std::optional<std::vector<TNamePart>> NameParts(const String& Name) {
  std::vector<TNamePart> Parts;
  std::size_t At = 0;
  for (;;) {
    bool Quoted = false;
    std::optional<String> Part = NamePartAt(Name, At, Quoted);
    if (!Part) return std::nullopt;
    Parts.push_back({*Part, Quoted});
    if (At == Name.size()) return Parts;
    if (Name[At] != '.') return std::nullopt;
    ++At;
  }
}

}  // namespace

// A name already in double quotes, alone or as a part of a dotted name, is
// never taken as it stands: it is taken apart and quoted again. A text that
// is no such name is quoted whole as one name.
String SQLIdentifierVx(const String& Name) {
  if (IsPlainIdentifier(Name, true)) return Name;
  if (const auto Parts = NameParts(Name)) {
    String Out;
    for (const TNamePart& P : *Parts) Out += (Out.empty() ? "" : ".") + (P.Quoted ? DoubleQuoted(P.Text) : P.Text);
    return Out;
  }
  return DoubleQuoted(Name);
}

String SQLParamMarkerVx(const String& Name, const String& Prefix) {
  if (IsPlainIdentifier(Name, false)) return ":" + Prefix + Name;
  const auto Parts = NameParts(Name);
  const bool OneQuoted = Parts && Parts->size() == 1 && Parts->front().Quoted;
  return ":" + DoubleQuoted(Prefix + (OneQuoted ? Parts->front().Text : Name));
}

}  // namespace vx
