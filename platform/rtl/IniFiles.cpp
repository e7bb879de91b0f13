#include "platform/rtl/IniFiles.h"


#include <cstdio>
#include <cstring>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_IMPLEMENT_CLASS(EIniFileException)
VX_IMPLEMENT_CLASS(TCustomIniFile)
VX_IMPLEMENT_CLASS(TIniFile)
VX_IMPLEMENT_CLASS(TMemIniFile)

namespace {

// How names compare.
enum TNameMode { nmExact, nmAscii, nmUnicode };

String NameKey(const String& S, TNameMode Mode) {
  switch (Mode) {
    case nmExact:
      return S;
    case nmAscii:
      return LowerCase(S);
    case nmUnicode:
      break;
  }
  // Upper then lower folds the letters whose upper case has two lower forms.
  return IsValidUtf8(S) ? AnsiLowerCase(AnsiUpperCase(S)) : S;
}

bool HasLineBreak(const String& S) { return S.find_first_of("\r\n") != String::npos; }

// Runs BeginUpdate / EndUpdate around a listing, also when it raises.
class TUpdateScope {
 public:
  explicit TUpdateScope(TStrings* AStrings) : FStrings(AStrings) { FStrings->BeginUpdate(); }
  ~TUpdateScope() { FStrings->EndUpdate(); }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  TStrings* FStrings;
};

// ---------------------------------------------------------------------------
// Bytes of a file and its text

bool StartsWithBytes(const String& Data, const TBytes& Prefix) {
  if (Prefix.empty() || Data.size() < Prefix.size()) return false;
  for (std::size_t i = 0; i < Prefix.size(); ++i)
    if (static_cast<Byte>(Data[i]) != Prefix[i]) return false;
  return true;
}

bool IsUtf16(const TEncoding* E) { return E->CodePage() == 1200 || E->CodePage() == 1201; }

bool IsAscii(const String& S) {
  for (unsigned char c : S)
    if (c >= 0x80) return false;
  return true;
}

// One line's bytes in Enc; UTF-8 when Enc is a code page that lacks one of
// its characters. PerLine: the file is read line by line (see TIniDocument::
// Load), so a line in the code page must not be valid UTF-8 either, or it
// would read back as other characters ("\xD1\xA2" is both "Ñ¢" and "Ѣ").
String EncodeLine(const String& Text, TEncoding* Enc, bool PerLine) {
  if (IsAscii(Text) || Enc->CodePage() == 65001) return Text;
  TBytes b = Enc->GetBytes(Text);
  String bytes(b.begin(), b.end());
  if (Enc->IsSingleByte() && (Enc->GetString(b.data(), b.size()) != Text || (PerLine && IsValidUtf8(bytes))))
    return Text;
  return bytes;
}

// ---------------------------------------------------------------------------
// Typed values as text

const TFormatSettings& InvariantSettings() {
  static const TFormatSettings S = TFormatSettings::Invariant();
  return S;
}

String FloatToIniText(Double Value) {
  const TFormatSettings& inv = InvariantSettings();
  String t;
  // The shortest of these that gives the same double back.
  for (Integer precision = 15; precision <= 17; ++precision) {
    t = FloatToStrF(Value, ffGeneral, precision, 0, inv);
    Double back;
    if (TryStrToFloat(t, back, inv) && (back == Value || (back != back && Value != Value))) break;
  }
  return t;
}

bool IniTextToFloat(const String& Text, Double& Value) {
  return TryStrToFloat(Text, Value, InvariantSettings()) || TryStrToFloat(Text, Value, FormatSettings());
}

enum TDateTimeKind { dkDate, dkTime, dkDateTime };

String DateTimeToIniText(TDateTime Value, TDateTimeKind Kind) {
  Word y, mo, d, h, mi, s, ms;
  DecodeDateTime(Value, y, mo, d, h, mi, s, ms);  // raises for values that are no date
  char buf[64];
  switch (Kind) {
    case dkDate:
      std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", unsigned(y), unsigned(mo), unsigned(d));
      break;
    case dkTime:
      std::snprintf(buf, sizeof buf, "%02u:%02u:%02u.%03u", unsigned(h), unsigned(mi), unsigned(s), unsigned(ms));
      break;
    case dkDateTime:
      std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u", unsigned(y), unsigned(mo),
                    unsigned(d), unsigned(h), unsigned(mi), unsigned(s), unsigned(ms));
      break;
  }
  return buf;
}

// Reads exactly Count digits (Count 0: one or more) at Pos.
bool ReadDigits(const String& S, std::size_t& Pos, std::size_t MinCount, std::size_t MaxCount, Integer& Value) {
  std::size_t start = Pos;
  Value = 0;
  while (Pos < S.size() && Pos - start < MaxCount && S[Pos] >= '0' && S[Pos] <= '9')
    Value = Value * 10 + (S[Pos++] - '0');
  return Pos - start >= MinCount;
}

bool ParseIsoDate(const String& S, std::size_t& Pos, TDateTime& Value) {
  Integer y, m, d;
  if (!ReadDigits(S, Pos, 4, 4, y) || Pos >= S.size() || S[Pos++] != '-') return false;
  if (!ReadDigits(S, Pos, 2, 2, m) || Pos >= S.size() || S[Pos++] != '-') return false;
  if (!ReadDigits(S, Pos, 2, 2, d)) return false;
  return TryEncodeDate(Word(y), Word(m), Word(d), Value);
}

bool ParseIsoTime(const String& S, std::size_t& Pos, TDateTime& Value) {
  Integer h, n, s = 0, ms = 0;
  if (!ReadDigits(S, Pos, 2, 2, h) || Pos >= S.size() || S[Pos++] != ':') return false;
  if (!ReadDigits(S, Pos, 2, 2, n)) return false;
  if (Pos < S.size() && S[Pos] == ':') {
    ++Pos;
    if (!ReadDigits(S, Pos, 2, 2, s)) return false;
    if (Pos < S.size() && S[Pos] == '.') {
      ++Pos;
      std::size_t start = Pos;
      if (!ReadDigits(S, Pos, 1, 3, ms)) return false;
      for (std::size_t i = Pos - start; i < 3; ++i) ms *= 10;
    }
  }
  return TryEncodeTime(Word(h), Word(n), Word(s), Word(ms), Value);
}

// "yyyy-mm-dd", "hh:nn[:ss[.zzz]]" or both, separated by a blank or "T".
bool ParseIsoDateTime(const String& Text, TDateTime& Value, TDateTimeKind Kind) {
  std::size_t pos = 0;
  TDateTime d = 0, t = 0;
  bool haveDate = false;
  if (Text.size() >= 10 && Text[4] == '-') {
    if (!ParseIsoDate(Text, pos, d)) return false;
    haveDate = true;
    if (pos < Text.size()) {
      if (Text[pos] != ' ' && Text[pos] != 'T') return false;
      ++pos;
      if (!ParseIsoTime(Text, pos, t)) return false;
    }
  } else {
    if (Kind == dkDate || !ParseIsoTime(Text, pos, t)) return false;
  }
  if (pos != Text.size()) return false;
  Value = haveDate ? ComposeDateTime(d, t) : t;
  return true;
}

bool IniTextToDateTime(const String& Text, TDateTime& Value, TDateTimeKind Kind) {
  if (ParseIsoDateTime(Text, Value, Kind)) return true;
  switch (Kind) {
    case dkDate:
      return TryStrToDate(Text, Value, FormatSettings());
    case dkTime:
      return TryStrToTime(Text, Value, FormatSettings());
    case dkDateTime:
      break;
  }
  return TryStrToDateTime(Text, Value, FormatSettings());
}

void CheckStream(const TStream* Value) {
  if (!Value) throw EArgumentNilException(SParamIsNil, {"Value"});
}

// Names that would read back as something else cannot be written.
void CheckNames(const String& Section, const String& Ident) {
  if (HasLineBreak(Section)) throw EIniFileException(SIniFileInvalidName, {Section});
  const String key = Trim(Ident);
  if (HasLineBreak(Ident) || key.find('=') != String::npos || (!key.empty() && (key[0] == '[' || key[0] == ';')))
    throw EIniFileException(SIniFileInvalidName, {Ident});
}

// A value with a line break would come back as keys and sections of its own.
void CheckValue(const String& Ident, const String& Value) {
  if (HasLineBreak(Value)) throw EIniFileException(SIniFileValueLineBreak, {Ident});
}

// One pair of matching quotes goes, as the Windows profile API reads values.
String Dequote(const String& V) {
  if (V.size() >= 2 && (V[0] == '"' || V[0] == '\'') && V.back() == V[0]) return V.substr(1, V.size() - 2);
  return V;
}

// The text to store for V so that reading (trimming, then Dequote) gives V.
String ProtectValue(const String& V) {
  if (V.empty()) return V;
  const bool blankEnds = static_cast<unsigned char>(V[0]) <= ' ' || static_cast<unsigned char>(V.back()) <= ' ';
  const bool quoted = V.size() >= 2 && (V[0] == '"' || V[0] == '\'') && V.back() == V[0];
  return (blankEnds || quoted) ? "\"" + V + "\"" : V;
}


}  // namespace

// ---------------------------------------------------------------------------
// The parsed file

namespace detail {

// A line as read: its text and, while the file keeps its encoding, the bytes
// it had, so that a rewrite leaves the lines it does not change byte for byte.
struct TIniText {
  String Text;
  String Bytes;
  bool HasBytes = false;
};

struct TIniLine {
  bool Entry = false;
  String Key;
  String Value;
  TIniText Raw;  // the line as read; empty for an entry that is new or changed
};

using TIniLines = std::list<TIniLine>;

struct TIniSection {
  String Name;
  bool Header = false;  // false for the lines before the first section
  TIniText HeaderRaw;
  TIniLines Lines;
  // key -> its entry lines, the first of repeated ones first
  std::unordered_map<String, std::vector<TIniLines::iterator>> Index;
  // Where a new key goes: after the last line that is not blank, as the
  // Windows API writes them.
  TIniLines::iterator InsertAt = Lines.end();

  bool IsFirstEntry(TIniLines::const_iterator It, const String& Key) const {
    auto k = Index.find(Key);
    return k != Index.end() && TIniLines::const_iterator(k->second.front()) == It;
  }
};

bool IsBlankLine(const TIniLine& L) { return !L.Entry && Trim(L.Raw.Text).empty(); }

// A file as sections of lines, comments and blank lines included, so that a
// rewrite changes only the lines of the keys that changed. A section that
// appears twice is read as one, so a rewrite joins its parts. Sections and
// lines are lists with indexes that point into them, so that adding or
// removing a key or a section costs the same however large the file is.
class TIniDocument {
 public:
  explicit TIniDocument(TNameMode AMode) : FMode(AMode) { Clear(); }
  TIniDocument(const TIniDocument& Other) : FMode(Other.FMode) { *this = Other; }
  TIniDocument& operator=(const TIniDocument& Other) {
    if (this == &Other) return *this;
    FMode = Other.FMode;
    Clear();
    FSections.front().Lines = Other.FSections.front().Lines;
    for (auto it = std::next(Other.FSections.begin()); it != Other.FSections.end(); ++it) {
      TIniSection& s = FSections.emplace_back();
      s.Name = it->Name;
      s.Header = it->Header;
      s.HeaderRaw = it->HeaderRaw;
      s.Lines = it->Lines;
    }
    LineBreak = Other.LineBreak;
    Encoding = Other.Encoding;
    BOM = Other.BOM;
    Reindex();
    return *this;
  }
  TIniDocument(TIniDocument&&) = default;
  TIniDocument& operator=(TIniDocument&&) = default;

  void SetMode(TNameMode AMode) {
    FMode = AMode;
    Reindex();
  }

  void Clear() {
    FSections.clear();
    FSections.emplace_back();  // the preamble
    FIndex.clear();
  }

  // A file's bytes. Requested null: the byte-order mark decides, else each
  // line is UTF-8 when it is valid UTF-8 and the Windows code page 1252
  // otherwise, so one line that an older program wrote in the code page
  // leaves the others readable.
  void Load(const String& Data, TEncoding* Requested) {
    Encoding = Requested;
    std::size_t skip = 0;
    if (Requested) {
      TBytes pre = Requested->GetPreamble();
      if (StartsWithBytes(Data, pre)) skip = pre.size();
    } else {
      for (TEncoding* e : {TEncoding::UTF8(), TEncoding::Unicode(), TEncoding::BigEndianUnicode()}) {
        TBytes pre = e->GetPreamble();
        if (StartsWithBytes(Data, pre)) {
          Encoding = e;
          skip = pre.size();
          break;
        }
      }
    }
    BOM = skip > 0;
    const Byte* bytes = reinterpret_cast<const Byte*>(Data.data()) + skip;
    const std::size_t size = Data.size() - skip;
    if (Encoding && IsUtf16(Encoding)) {
      std::vector<TIniText> lines;
      for (String& l : SplitLines(Encoding->GetString(bytes, size))) lines.push_back({std::move(l), String(), false});
      ParseLines(lines);
      return;
    }
    std::vector<TIniText> lines;
    bool allUtf8 = true;
    for (String& b : SplitLines(String(reinterpret_cast<const char*>(bytes), size))) {
      TIniText t;
      if (Encoding) {
        t.Text = Encoding->GetString(reinterpret_cast<const Byte*>(b.data()), b.size());
      } else if (IsValidUtf8(b)) {
        t.Text = b;
      } else {
        allUtf8 = false;
        t.Text = TEncoding::ANSI()->GetString(reinterpret_cast<const Byte*>(b.data()), b.size());
      }
      t.Bytes = std::move(b);
      t.HasBytes = true;
      lines.push_back(std::move(t));
    }
    if (!Encoding) Encoding = allUtf8 ? TEncoding::UTF8() : TEncoding::ANSI();
    ParseLines(lines);
  }

  // Text lines, as a list of strings gives them.
  void LoadText(const String& Text) {
    std::vector<TIniText> lines;
    for (String& l : SplitLines(Text)) lines.push_back({std::move(l), String(), false});
    ParseLines(lines);
  }

  // The file's bytes in Enc. Lines keep the bytes they were read with while
  // the file keeps its encoding; a line that a single-byte code page cannot
  // hold is written in UTF-8 rather than with characters replaced, and reads
  // back as such when the file is read line by line (PerLine).
  String Render(TEncoding* Enc, bool Bom, bool PerLine) const {
    String r;
    if (Bom || IsUtf16(Enc)) {  // UTF-16 cannot be told from other text without its mark
      TBytes pre = Enc->GetPreamble();
      r.assign(pre.begin(), pre.end());
    }
    const bool keepBytes = Enc == Encoding && !IsUtf16(Enc);
    String text;  // UTF-16 is encoded at once
    auto put = [&](const TIniText* Raw, const String& Text) {
      if (IsUtf16(Enc)) {
        text += Text;
        text += LineBreak;
        return;
      }
      if (Raw && Raw->HasBytes && keepBytes)
        r += Raw->Bytes;
      else
        r += EncodeLine(Text, Enc, PerLine);
      r += LineBreak;
    };
    for (const TIniSection& s : FSections) {
      if (s.Header) {
        if (s.HeaderRaw.Text.empty())
          put(nullptr, "[" + s.Name + "]");
        else
          put(&s.HeaderRaw, s.HeaderRaw.Text);
      }
      for (const TIniLine& l : s.Lines) {
        if (l.Entry && l.Raw.Text.empty())
          put(nullptr, l.Key + "=" + l.Value);
        else
          put(&l.Raw, l.Raw.Text);
      }
    }
    if (IsUtf16(Enc)) {
      TBytes b = Enc->GetBytes(text);
      r.append(b.begin(), b.end());
    }
    return r;
  }

  // True when Enc holds the text of every line that Render would encode.
  bool Holds(TEncoding* Enc) const {
    if (!Enc->IsSingleByte()) return true;
    const bool keepBytes = Enc == Encoding;
    auto holds = [&](const TIniText& Raw, const String& Text) {
      if ((Raw.HasBytes && keepBytes) || IsAscii(Text)) return true;
      TBytes b = Enc->GetBytes(Text);
      return Enc->GetString(b.data(), b.size()) == Text;
    };
    for (const TIniSection& s : FSections) {
      if (s.Header && !holds(s.HeaderRaw, s.HeaderRaw.Text.empty() ? s.Name : s.HeaderRaw.Text)) return false;
      for (const TIniLine& l : s.Lines)
        if (!holds(l.Raw, (l.Entry && l.Raw.Text.empty()) ? l.Key + "=" + l.Value : l.Raw.Text)) return false;
    }
    return true;
  }

  // The sections with a header, in file order.
  std::vector<const TIniSection*> Sections() const {
    std::vector<const TIniSection*> r;
    for (auto it = std::next(FSections.begin()); it != FSections.end(); ++it) r.push_back(&*it);
    return r;
  }

  const TIniSection* FindSection(const String& Name) const {
    auto it = FIndex.find(Key(Name));
    return it == FIndex.end() ? nullptr : &*it->second;
  }

  const TIniLine* FindEntry(const String& Section, const String& Ident) const {
    const TIniSection* s = FindSection(Section);
    if (!s) return nullptr;
    auto it = s->Index.find(Key(Ident));
    return it == s->Index.end() ? nullptr : &*it->second.front();
  }

  // The entries of a section, one per key (the first of repeated ones).
  std::vector<const TIniLine*> Entries(const TIniSection& S) const {
    std::vector<const TIniLine*> r;
    for (auto it = S.Lines.begin(); it != S.Lines.end(); ++it)
      if (it->Entry && S.IsFirstEntry(it, Key(it->Key))) r.push_back(&*it);
    return r;
  }

  // True when the document changed.
  bool Set(const String& Section, const String& Ident, const String& Value) {
    auto it = FIndex.find(Key(Section));
    TIniSection& s = it != FIndex.end() ? *it->second : *AddSection(Section);
    const String k = Key(Ident);
    auto found = s.Index.find(k);
    if (found != s.Index.end()) {
      TIniLine& l = *found->second.front();
      if (l.Value == Value && l.Key == Ident) return false;
      l.Key = Ident;
      l.Value = Value;
      l.Raw = TIniText();
      return true;
    }
    TIniLine l;
    l.Entry = true;
    l.Key = Ident;
    l.Value = Value;
    s.Index[k].push_back(s.Lines.insert(s.InsertAt, std::move(l)));
    return true;
  }

  bool Delete(const String& Section, const String& Ident) {
    auto it = FIndex.find(Key(Section));
    if (it == FIndex.end()) return false;
    TIniSection& s = *it->second;
    auto found = s.Index.find(Key(Ident));
    if (found == s.Index.end()) return false;
    for (TIniLines::iterator l : found->second) {
      if (std::next(l) == s.InsertAt) {
        // The key was the last line that is not blank: new keys go after the one before.
        s.InsertAt = s.Lines.erase(l);
        while (s.InsertAt != s.Lines.begin() && IsBlankLine(*std::prev(s.InsertAt))) --s.InsertAt;
      } else {
        s.Lines.erase(l);
      }
    }
    s.Index.erase(found);
    return true;
  }

  bool Erase(const String& Section) {
    auto it = FIndex.find(Key(Section));
    if (it == FIndex.end()) return false;
    FSections.erase(it->second);
    FIndex.erase(it);
    return true;
  }

  String LineBreak = "\n";
  TEncoding* Encoding = nullptr;  // the encoding the file was read in
  bool BOM = false;

 private:
  using TSections = std::list<TIniSection>;

  String Key(const String& S) const { return NameKey(S, FMode); }

  // The lines of Text without their breaks; the first break found sets LineBreak.
  std::vector<String> SplitLines(const String& Text) {
    LineBreak = "\n";
    const std::size_t first = Text.find_first_of("\r\n");
    if (first != String::npos && Text[first] == '\r' && first + 1 < Text.size() && Text[first + 1] == '\n')
      LineBreak = "\r\n";
    std::vector<String> r;
    std::size_t pos = 0;
    while (pos < Text.size()) {
      const std::size_t end = Text.find_first_of("\r\n", pos);
      r.push_back(Text.substr(pos, end == String::npos ? String::npos : end - pos));
      if (end == String::npos)
        pos = Text.size();
      else
        pos = end + ((Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') ? 2 : 1);
    }
    return r;
  }

  void ParseLines(std::vector<TIniText>& Lines) {
    Clear();
    TIniSection* cur = &FSections.front();
    for (TIniText& raw : Lines) {
      const String t = Trim(raw.Text);
      if (!t.empty() && t[0] == '[' && t.back() == ']') {
        const String name = Trim(t.substr(1, t.size() - 2));
        auto it = FIndex.find(Key(name));
        if (it != FIndex.end()) {
          cur = &*it->second;
        } else {
          cur = &*AddSection(name, false);
          cur->HeaderRaw = std::move(raw);
        }
        continue;
      }
      TIniLine l;
      if (cur != &FSections.front() && !t.empty() && t[0] != ';') {
        const std::size_t eq = t.find('=');
        if (eq != String::npos) {
          l.Entry = true;
          l.Key = Trim(t.substr(0, eq));
          l.Value = Trim(t.substr(eq + 1));
        }
      }
      l.Raw = std::move(raw);
      const bool blank = IsBlankLine(l);
      auto at = cur->Lines.insert(cur->Lines.end(), std::move(l));
      if (at->Entry) cur->Index[Key(at->Key)].push_back(at);
      if (!blank)
        cur->InsertAt = cur->Lines.end();
      else if (cur->InsertAt == cur->Lines.end())
        cur->InsertAt = at;
    }
  }

  // Separate: keep the new section apart from the one before by an empty
  // line, as the class library writes sections.
  TSections::iterator AddSection(const String& Name, bool Separate = true) {
    TIniSection& last = FSections.back();
    const bool blank = last.Lines.empty() ? last.Header : !IsBlankLine(last.Lines.back());
    if (Separate && blank) {
      auto separator = last.Lines.emplace(last.Lines.end());
      if (last.InsertAt == last.Lines.end()) last.InsertAt = separator;  // keys still go before it
    }
    TSections::iterator s = FSections.emplace(FSections.end());
    s->Name = Name;
    s->Header = true;
    s->InsertAt = s->Lines.end();
    FIndex.emplace(Key(Name), s);
    return s;
  }

  void Reindex() {
    FIndex.clear();
    bool preamble = true;
    for (auto s = FSections.begin(); s != FSections.end(); ++s) {
      if (!preamble) FIndex.emplace(Key(s->Name), s);
      preamble = false;
      s->Index.clear();
      s->InsertAt = s->Lines.end();
      for (auto l = s->Lines.begin(); l != s->Lines.end(); ++l) {
        if (l->Entry) s->Index[Key(l->Key)].push_back(l);
        if (!IsBlankLine(*l))
          s->InsertAt = s->Lines.end();
        else if (s->InsertAt == s->Lines.end())
          s->InsertAt = l;
      }
    }
  }

  TNameMode FMode;
  TSections FSections;  // front: the lines before the first section
  std::unordered_map<String, TSections::iterator> FIndex;
};

}  // namespace detail

using detail::TIniDocument;
using detail::TIniLine;
using detail::TIniSection;

namespace {

// Fills Doc from a file's bytes; false (Doc empty) when the file is missing.
bool LoadDocument(const String& FileName, TEncoding* Requested, TIniDocument& Doc, String* Bytes = nullptr) {
  String data;
  Doc.Clear();
  Doc.Encoding = nullptr;
  Doc.BOM = false;
  if (FileName.empty() || !ReadStoreFile(FileName, data)) {
    if (Bytes) Bytes->clear();
    return false;
  }
  Doc.Load(data, Requested);
  if (Bytes) *Bytes = std::move(data);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomIniFile

void TCustomIniFile::CheckStrings(const TStrings* Strings) {
  if (!Strings) throw EArgumentNilException(SParamIsNil, {"Strings"});
}

Integer TCustomIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
  return StrToIntDef(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

Int64 TCustomIniFile::ReadInt64(const String& Section, const String& Ident, Int64 Default) {
  return StrToInt64Def(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteInt64(const String& Section, const String& Ident, Int64 Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  const String s = ReadString(Section, Ident, String());
  Int64 i;
  if (TryStrToInt64(s, i)) return i != 0;
  if (SameText(s, DefaultTrueBoolStr)) return true;
  if (SameText(s, DefaultFalseBoolStr)) return false;
  return Default;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

Double TCustomIniFile::ReadFloat(const String& Section, const String& Name, Double Default) {
  Double v;
  return IniTextToFloat(ReadString(Section, Name, String()), v) ? v : Default;
}

void TCustomIniFile::WriteFloat(const String& Section, const String& Name, Double Value) {
  WriteString(Section, Name, FloatToIniText(Value));
}

TDateTime TCustomIniFile::ReadDate(const String& Section, const String& Name, TDateTime Default) {
  TDateTime v;
  return IniTextToDateTime(ReadString(Section, Name, String()), v, dkDate) ? v : Default;
}

void TCustomIniFile::WriteDate(const String& Section, const String& Name, TDateTime Value) {
  WriteString(Section, Name, DateTimeToIniText(Value, dkDate));
}

TDateTime TCustomIniFile::ReadTime(const String& Section, const String& Name, TDateTime Default) {
  TDateTime v;
  return IniTextToDateTime(ReadString(Section, Name, String()), v, dkTime) ? v : Default;
}

void TCustomIniFile::WriteTime(const String& Section, const String& Name, TDateTime Value) {
  WriteString(Section, Name, DateTimeToIniText(Value, dkTime));
}

TDateTime TCustomIniFile::ReadDateTime(const String& Section, const String& Name, TDateTime Default) {
  TDateTime v;
  return IniTextToDateTime(ReadString(Section, Name, String()), v, dkDateTime) ? v : Default;
}

void TCustomIniFile::WriteDateTime(const String& Section, const String& Name, TDateTime Value) {
  WriteString(Section, Name, DateTimeToIniText(Value, dkDateTime));
}

Integer TCustomIniFile::ReadBinaryStream(const String& Section, const String& Name, TStream* Value) {
  CheckStream(Value);
  const String text = ReadString(Section, Name, String());
  if (text.empty()) return 0;
  String bytes;
  if (!HexToBytes(text, bytes)) throw EIniFileException(SIniFileInvalidBinary, {Name});
  const Int64 pos = Value->Position();
  Value->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  Value->SetPosition(pos);
  return static_cast<Integer>(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const String& Section, const String& Name, TStream* Value) {
  CheckStream(Value);
  static const char Digits[] = "0123456789ABCDEF";
  const Int64 pos = Value->Position();
  String text;
  Byte buf[4096];
  for (;;) {
    Int64 n = Value->Read(buf, sizeof buf);
    if (n <= 0) break;
    for (Int64 i = 0; i < n; ++i) {
      text += Digits[buf[i] >> 4];
      text += Digits[buf[i] & 15];
    }
  }
  Value->SetPosition(pos);
  WriteString(Section, Name, text);
}

void TCustomIniFile::WriteLines(const String& Section, const String& Ident, const String& Lines) {
  CheckNames(Section, Ident);
  // Every line is checked before anything is written.
  std::vector<std::pair<String, String>> entries;
  std::size_t pos = 0;
  for (bool first = true; first || pos < Lines.size(); first = false) {
    std::size_t end = Lines.find_first_of("\r\n", pos);
    if (end == String::npos) end = Lines.size();
    const String line = Lines.substr(pos, end - pos);
    pos = end + ((end + 1 < Lines.size() && Lines[end] == '\r' && Lines[end + 1] == '\n') ? 2 : 1);
    if (first) {
      entries.emplace_back(Ident, line);
      continue;
    }
    if (Trim(line).empty()) continue;
    const std::size_t eq = line.find('=');
    if (eq == String::npos) throw EIniFileException(SIniFileInvalidName, {line});
    const String key = line.substr(0, eq);
    CheckNames(Section, key);
    if (Trim(key).empty()) throw EIniFileException(SIniFileInvalidName, {line});
    entries.emplace_back(key, Trim(line.substr(eq + 1)));
  }
  for (const auto& [key, value] : entries) WriteString(Section, key, value);
}

void TCustomIniFile::ReadSubSections(const String& Section, TStrings* Strings, bool Recurse) {
  CheckStrings(Strings);
  TStringList all;
  ReadSections(&all);
  const String prefix = Section.empty() ? String() : Section + SectionNameSeparator;
  TUpdateScope scope(Strings);
  Strings->Clear();
  std::unordered_set<String> seen;
  for (Integer i = 0; i < all.Count(); ++i) {
    const String s = all.Strings(i);
    if (s.size() <= prefix.size() || !AnsiSameText(s.substr(0, prefix.size()), prefix)) continue;
    String sub = s.substr(prefix.size());
    if (!Recurse) {
      std::size_t sep = sub.find(SectionNameSeparator);
      if (sep != String::npos) sub.resize(sep);
    }
    if (!sub.empty() && seen.insert(NameKey(sub, nmUnicode)).second) Strings->Add(sub);
  }
}

bool TCustomIniFile::SectionExists(const String& Section) {
  TStringList keys;
  ReadSection(Section, &keys);
  return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& Section, const String& Ident) {
  TStringList keys;
  ReadSection(Section, &keys);
  return keys.IndexOf(Ident) >= 0;
}

// ---------------------------------------------------------------------------
// TIniFile

TIniFile::TIniFile(const String& AFileName) : TCustomIniFile(AFileName) {}

TIniFile::~TIniFile() = default;

const TIniDocument& TIniFile::Current() {
  String data;
  const bool exists = !FFileName.empty() && ReadStoreFile(FFileName, data);
  if (!FCacheValid || data != FCacheBytes) {
    auto doc = std::make_unique<TIniDocument>(nmUnicode);
    if (exists) doc->Load(data, nullptr);
    FCache = std::move(doc);
    FCacheBytes = std::move(data);
    FCacheValid = true;
  }
  return *FCache;
}

void TIniFile::Modify(const std::function<bool(TIniDocument&)>& Change) {
  try {
    if (FFileName.empty()) throw EIniFileException(SIniFileWriteError, {FFileName});
    TStoreFileLock lock(FFileName);
    TIniDocument doc(nmUnicode);
    String before;
    LoadDocument(FFileName, nullptr, doc, &before);
    if (!Change(doc)) return;
    const String data = doc.Render(doc.Encoding ? doc.Encoding : TEncoding::UTF8(), doc.BOM, true);
    SaveStoreFile(FFileName, data);
    FCacheValid = false;  // read again, and parsed again, on the next read
  } catch (const EIniFileException&) {
    throw;
  } catch (const Exception&) {
    throw EIniFileException(SIniFileWriteError, {FFileName});
  }
}

String TIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  const TIniLine* l = Current().FindEntry(Trim(Section), Trim(Ident));
  return l ? Dequote(l->Value) : Default;
}

void TIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  CheckNames(Section, Ident);
  CheckValue(Ident, Value);
  const String s = Trim(Section), k = Trim(Ident), v = ProtectValue(Value);
  Modify([&](TIniDocument& Doc) { return Doc.Set(s, k, v); });
}

void TIniFile::ReadSection(const String& Section, TStrings* Strings) {
  CheckStrings(Strings);
  const TIniDocument& doc = Current();
  TUpdateScope scope(Strings);
  Strings->Clear();
  if (const TIniSection* s = doc.FindSection(Trim(Section)))
    for (const TIniLine* l : doc.Entries(*s)) Strings->Add(l->Key);
}

void TIniFile::ReadSections(TStrings* Strings) {
  CheckStrings(Strings);
  const TIniDocument& doc = Current();
  TUpdateScope scope(Strings);
  Strings->Clear();
  for (const TIniSection* s : doc.Sections()) Strings->Add(s->Name);
}

void TIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  CheckStrings(Strings);
  const TIniDocument& doc = Current();
  TUpdateScope scope(Strings);
  Strings->Clear();
  if (const TIniSection* s = doc.FindSection(Trim(Section)))
    for (const TIniLine* l : doc.Entries(*s)) Strings->Add(l->Key + "=" + Dequote(l->Value));
}

bool TIniFile::SectionExists(const String& Section) {
  const TIniDocument& doc = Current();
  const TIniSection* s = doc.FindSection(Trim(Section));
  return s && !s->Index.empty();
}

bool TIniFile::ValueExists(const String& Section, const String& Ident) {
  return Current().FindEntry(Trim(Section), Trim(Ident)) != nullptr;
}

void TIniFile::EraseSection(const String& Section) {
  const String s = Trim(Section);
  Modify([&](TIniDocument& Doc) { return Doc.Erase(s); });
}

void TIniFile::DeleteKey(const String& Section, const String& Ident) {
  const String s = Trim(Section), k = Trim(Ident);
  Modify([&](TIniDocument& Doc) { return Doc.Delete(s, k); });
}

// ---------------------------------------------------------------------------
// TMemIniFile

namespace {

TNameMode ModeOf(bool CaseSensitive, bool UseLocale) {
  return CaseSensitive ? nmExact : (UseLocale ? nmUnicode : nmAscii);
}

}  // namespace

// The changes since the load, as UpdateFile replays them on the file: the
// last one per key, in the order they were made, and one marker per erased
// section, which stands for every change of that section before it. So the
// log grows with the keys changed, not with the writes.
class TMemIniFile::TChangeLog {
 public:
  explicit TChangeLog(TNameMode AMode) : FMode(AMode) {}

  void SetMode(TNameMode AMode) {
    std::list<TChange> old = std::move(FLog);
    FLog.clear();
    FSections.clear();
    FMode = AMode;
    for (TChange& c : old) Add(std::move(c));
  }
  void Clear() {
    FLog.clear();
    FSections.clear();
  }
  Integer Count() const { return static_cast<Integer>(FLog.size()); }

  void Set(const String& Section, const String& Ident, const String& Value) {
    Add({ckSet, Section, Ident, Value});
  }
  void Delete(const String& Section, const String& Ident) { Add({ckDelete, Section, Ident, String()}); }
  void Erase(const String& Section) { Add({ckErase, Section, String(), String()}); }

  void Replay(TIniDocument& Doc) const {
    for (const TChange& c : FLog) {
      switch (c.Kind) {
        case ckSet:
          Doc.Set(c.Section, c.Ident, c.Value);
          break;
        case ckDelete:
          Doc.Delete(c.Section, c.Ident);
          break;
        case ckErase:
          Doc.Erase(c.Section);
          break;
      }
    }
  }

 private:
  enum TKind { ckSet, ckDelete, ckErase };
  struct TChange {
    TKind Kind;
    String Section;
    String Ident;
    String Value;
  };
  using TEntry = std::list<TChange>::iterator;
  struct TSectionChanges {
    bool Erased = false;
    TEntry EraseMarker;
    std::unordered_map<String, TEntry> Keys;
  };

  void Add(TChange C) {
    TSectionChanges& s = FSections[NameKey(C.Section, FMode)];
    if (C.Kind == ckErase) {
      for (auto& [k, e] : s.Keys) FLog.erase(e);
      s.Keys.clear();
      if (s.Erased) FLog.erase(s.EraseMarker);
      s.Erased = true;
      s.EraseMarker = FLog.insert(FLog.end(), std::move(C));
      return;
    }
    auto [it, added] = s.Keys.try_emplace(NameKey(C.Ident, FMode));
    if (!added) FLog.erase(it->second);
    it->second = FLog.insert(FLog.end(), std::move(C));
  }

  TNameMode FMode;
  std::list<TChange> FLog;
  std::unordered_map<String, TSectionChanges> FSections;
};

TMemIniFile::TMemIniFile(const String& AFileName) : TMemIniFile(AFileName, nullptr, false, true) {}

TMemIniFile::TMemIniFile(const String& AFileName, TEncoding* AEncoding)
    : TMemIniFile(AFileName, AEncoding, false, true) {}

TMemIniFile::TMemIniFile(const String& AFileName, TEncoding* AEncoding, bool ACaseSensitive)
    : TMemIniFile(AFileName, AEncoding, ACaseSensitive, true) {}

TMemIniFile::TMemIniFile(const String& AFileName, TEncoding* AEncoding, bool ACaseSensitive, bool AUseLocale)
    : TCustomIniFile(AFileName),
      FDocument(std::make_unique<TIniDocument>(ModeOf(ACaseSensitive, AUseLocale))),
      FChanges(std::make_unique<TChangeLog>(ModeOf(ACaseSensitive, AUseLocale))),
      FEncoding(AEncoding),
      FEncodingGiven(AEncoding != nullptr),
      FCaseSensitive(ACaseSensitive),
      FUseLocale(AUseLocale) {
  LoadValues();
}

TMemIniFile::~TMemIniFile() {
  if (FAutoSave && FModified) {
    try {
      UpdateFile();
    } catch (const Exception&) {
      // A destructor cannot report it; callers who care call UpdateFile.
    }
  }
}

void TMemIniFile::LoadValues() {
  TIniDocument doc(ModeOf(FCaseSensitive, FUseLocale));
  if (LoadDocument(FFileName, RequestedEncoding(), doc) && !FEncodingGiven) FEncoding = doc.Encoding;
  *FDocument = std::move(doc);
  FChanges->Clear();
  FReplaceFile = false;
  FModified = false;
}

void TMemIniFile::Changed() { FModified = true; }

void TMemIniFile::ApplyMode() {
  FDocument->SetMode(ModeOf(FCaseSensitive, FUseLocale));
  FChanges->SetMode(ModeOf(FCaseSensitive, FUseLocale));
}

TEncoding* TMemIniFile::RequestedEncoding() const { return FEncodingGiven ? FEncoding : nullptr; }

void TMemIniFile::SetEncoding(TEncoding* Value) {
  FEncoding = Value;
  FEncodingGiven = Value != nullptr;
}

Integer TMemIniFile::PendingChanges() const { return FChanges->Count(); }

void TMemIniFile::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  ApplyMode();
}

void TMemIniFile::SetUseLocale(bool Value) {
  if (Value == FUseLocale) return;
  FUseLocale = Value;
  ApplyMode();
}

void TMemIniFile::Clear() {
  FDocument->Clear();
  FChanges->Clear();
  FReplaceFile = true;
  Changed();
}

void TMemIniFile::DeleteKey(const String& Section, const String& Ident) {
  const String s = Trim(Section), k = Trim(Ident);
  FDocument->Delete(s, k);
  // Recorded even when absent here: another writer may have added it.
  if (!FReplaceFile) FChanges->Delete(s, k);
  Changed();
}

void TMemIniFile::EraseSection(const String& Section) {
  const String s = Trim(Section);
  FDocument->Erase(s);
  if (!FReplaceFile) FChanges->Erase(s);
  Changed();
}

void TMemIniFile::GetStrings(TStrings* List) {
  CheckStrings(List);
  TUpdateScope scope(List);
  for (const TIniSection* s : FDocument->Sections()) {
    List->Add("[" + s->Name + "]");
    for (const TIniLine& l : s->Lines) {
      if (l.Entry) {
        List->Add(l.Key + "=" + l.Value);
      } else {
        const String t = Trim(l.Raw.Text);
        if (!t.empty() && t[0] != ';') List->Add(t);
      }
    }
    List->Add(String());
  }
}

void TMemIniFile::ReadSection(const String& Section, TStrings* Strings) {
  CheckStrings(Strings);
  TUpdateScope scope(Strings);
  Strings->Clear();
  if (const TIniSection* s = FDocument->FindSection(Trim(Section)))
    for (const TIniLine* l : FDocument->Entries(*s)) Strings->Add(l->Key);
}

void TMemIniFile::ReadSections(TStrings* Strings) {
  CheckStrings(Strings);
  TUpdateScope scope(Strings);
  Strings->Clear();
  for (const TIniSection* s : FDocument->Sections()) Strings->Add(s->Name);
}

void TMemIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  CheckStrings(Strings);
  TUpdateScope scope(Strings);
  Strings->Clear();
  if (const TIniSection* s = FDocument->FindSection(Trim(Section)))
    for (const TIniLine* l : FDocument->Entries(*s)) Strings->Add(l->Key + "=" + l->Value);
}

String TMemIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  const TIniLine* l = FDocument->FindEntry(Trim(Section), Trim(Ident));
  return l ? l->Value : Default;
}

bool TMemIniFile::SectionExists(const String& Section) {
  const TIniSection* s = FDocument->FindSection(Trim(Section));
  return s && !s->Index.empty();
}

bool TMemIniFile::ValueExists(const String& Section, const String& Ident) {
  return FDocument->FindEntry(Trim(Section), Trim(Ident)) != nullptr;
}

void TMemIniFile::Rename(const String& AFileName, bool Reload) {
  if (Reload) {
    // Load first, so that a file that cannot be read leaves the object as it was.
    TIniDocument doc(ModeOf(FCaseSensitive, FUseLocale));
    LoadDocument(AFileName, RequestedEncoding(), doc);
    FFileName = AFileName;
    *FDocument = std::move(doc);
    if (!FEncodingGiven) FEncoding = FDocument->Encoding;
    FChanges->Clear();
    FReplaceFile = false;
    FModified = false;
  } else {
    FFileName = AFileName;
    FChanges->Clear();
    FReplaceFile = true;
    Changed();
  }
}

void TMemIniFile::SetStrings(TStrings* List) {
  CheckStrings(List);
  String text;
  for (Integer i = 0; i < List->Count(); ++i) {
    text += List->Strings(i);
    text += '\n';
  }
  TIniDocument doc(ModeOf(FCaseSensitive, FUseLocale));
  doc.LoadText(text);
  doc.Encoding = FDocument->Encoding;
  doc.BOM = FDocument->BOM;
  *FDocument = std::move(doc);
  FChanges->Clear();
  FReplaceFile = true;
  Changed();
}

void TMemIniFile::UpdateFile() {
  try {
    if (FFileName.empty()) throw EIniFileException(SIniFileWriteError, {FFileName});
    TStoreFileLock lock(FFileName);
    TIniDocument doc(ModeOf(FCaseSensitive, FUseLocale));
    if (FReplaceFile) {
      doc = *FDocument;
    } else {
      LoadDocument(FFileName, RequestedEncoding(), doc);
      FChanges->Replay(doc);
    }
    // Without an encoding of its own the file keeps the one it has; lines
    // that its code page cannot hold are written in UTF-8 (see Render). An
    // encoding that was asked for and cannot hold a value gives way to UTF-8.
    TEncoding* enc = FEncodingGiven ? FEncoding : (doc.Encoding ? doc.Encoding : TEncoding::UTF8());
    if (FEncodingGiven && !doc.Holds(enc)) enc = TEncoding::UTF8();
    const bool bom = (doc.Encoding == enc && doc.BOM) || IsUtf16(enc);
    const String data = doc.Render(enc, bom, !FEncodingGiven);
    SaveStoreFile(FFileName, data);
    // The object now holds what the file holds, other writers' keys included.
    doc.Load(data, FEncodingGiven ? enc : nullptr);
    FEncoding = FEncodingGiven ? enc : doc.Encoding;
    *FDocument = std::move(doc);
    FChanges->Clear();
    FReplaceFile = false;
    FModified = false;
  } catch (const EIniFileException&) {
    throw;
  } catch (const Exception&) {
    throw EIniFileException(SIniFileWriteError, {FFileName});
  }
}

void TMemIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  CheckNames(Section, Ident);
  CheckValue(Ident, Value);
  const String s = Trim(Section), k = Trim(Ident);
  FDocument->Set(s, k, Value);
  // Recorded even when unchanged here: another writer may have changed it.
  if (!FReplaceFile) FChanges->Set(s, k, Value);
  Changed();
}

}  // namespace vx
