#include "platform/rtl/IniFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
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

struct TDecodedText {
  String Text;
  TEncoding* Encoding = nullptr;
  bool BOM = false;
};

bool StartsWithBytes(const String& Data, const TBytes& Prefix) {
  if (Prefix.empty() || Data.size() < Prefix.size()) return false;
  for (std::size_t i = 0; i < Prefix.size(); ++i)
    if (static_cast<Byte>(Data[i]) != Prefix[i]) return false;
  return true;
}

// Requested null: the byte-order mark decides, else UTF-8, else (bytes that
// are not UTF-8, as files written with the Windows code page are) 1252.
TDecodedText DecodeText(const String& Data, TEncoding* Requested) {
  TDecodedText r;
  std::size_t skip = 0;
  if (Requested) {
    r.Encoding = Requested;
    TBytes pre = Requested->GetPreamble();
    if (StartsWithBytes(Data, pre)) skip = pre.size();
  } else {
    for (TEncoding* e : {TEncoding::UTF8(), TEncoding::Unicode(), TEncoding::BigEndianUnicode()}) {
      TBytes pre = e->GetPreamble();
      if (StartsWithBytes(Data, pre)) {
        r.Encoding = e;
        skip = pre.size();
        break;
      }
    }
    if (!r.Encoding) r.Encoding = IsValidUtf8(Data) ? TEncoding::UTF8() : TEncoding::ANSI();
  }
  r.BOM = skip > 0;
  r.Text = r.Encoding->GetString(reinterpret_cast<const Byte*>(Data.data()) + skip, Data.size() - skip);
  return r;
}

bool IsUtf16(const TEncoding* E) { return E->CodePage() == 1200 || E->CodePage() == 1201; }

String EncodeText(const String& Text, TEncoding* Encoding, bool BOM) {
  String r;
  if (BOM || IsUtf16(Encoding)) {  // UTF-16 cannot be told from other text without its mark
    TBytes pre = Encoding->GetPreamble();
    r.assign(pre.begin(), pre.end());
  }
  TBytes b = Encoding->GetBytes(Text);
  r.append(b.begin(), b.end());
  return r;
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

std::mutex& HookMutex() {
  static std::mutex M;
  return M;
}

TStoreSaveHook& SaveHook() {
  static TStoreSaveHook H;
  return H;
}

String ErrnoText(int Err) { return std::strerror(Err); }

}  // namespace

// ---------------------------------------------------------------------------
// The parsed file

namespace detail {

struct TIniLine {
  bool Entry = false;
  String Key;
  String Value;
  String Raw;  // the line as read; empty for an entry that is new or changed
};

struct TIniSection {
  String Name;
  bool Header = false;  // false for the lines before the first section
  String HeaderRaw;
  std::vector<TIniLine> Lines;
  std::unordered_map<String, std::size_t> Index;  // key -> its first entry line
};

// A file as sections of lines, comments and blank lines included, so that a
// rewrite changes only the lines of the keys that changed. A section that
// appears twice is read as one, so a rewrite joins its parts.
class TIniDocument {
 public:
  explicit TIniDocument(TNameMode AMode) : FMode(AMode) { Clear(); }

  void SetMode(TNameMode AMode) {
    FMode = AMode;
    Reindex();
  }

  void Clear() {
    FSections.clear();
    FSections.emplace_back();  // the preamble
    FIndex.clear();
  }

  void Parse(const String& Text) {
    Clear();
    LineBreak = "\n";
    std::size_t crlf = Text.find_first_of("\r\n");
    if (crlf != String::npos && Text[crlf] == '\r' && crlf + 1 < Text.size() && Text[crlf + 1] == '\n')
      LineBreak = "\r\n";
    std::size_t cur = 0;  // section being read
    std::size_t pos = 0;
    while (pos < Text.size()) {
      std::size_t end = Text.find_first_of("\r\n", pos);
      String line = Text.substr(pos, end == String::npos ? String::npos : end - pos);
      if (end == String::npos)
        pos = Text.size();
      else
        pos = end + ((Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') ? 2 : 1);
      const String t = Trim(line);
      TIniLine l;
      l.Raw = line;
      if (!t.empty() && t[0] == '[' && t.back() == ']') {
        const String name = Trim(t.substr(1, t.size() - 2));
        auto it = FIndex.find(Key(name));
        if (it != FIndex.end()) {
          cur = it->second;
        } else {
          cur = AddSection(name, false);
          FSections[cur].HeaderRaw = line;
        }
        continue;
      }
      if (cur != 0 && !t.empty() && t[0] != ';') {
        std::size_t eq = t.find('=');
        if (eq != String::npos) {
          l.Entry = true;
          l.Key = Trim(t.substr(0, eq));
          l.Value = Trim(t.substr(eq + 1));
          FSections[cur].Index.emplace(Key(l.Key), FSections[cur].Lines.size());
        }
      }
      FSections[cur].Lines.push_back(std::move(l));
    }
  }

  String Render() const {
    String r;
    for (const TIniSection& s : FSections) {
      if (s.Header) {
        r += s.HeaderRaw.empty() ? "[" + s.Name + "]" : s.HeaderRaw;
        r += LineBreak;
      }
      for (const TIniLine& l : s.Lines) {
        r += (l.Entry && l.Raw.empty()) ? l.Key + "=" + l.Value : l.Raw;
        r += LineBreak;
      }
    }
    return r;
  }

  // The sections with a header, in file order.
  std::vector<const TIniSection*> Sections() const {
    std::vector<const TIniSection*> r;
    for (std::size_t i = 1; i < FSections.size(); ++i) r.push_back(&FSections[i]);
    return r;
  }

  const TIniSection* FindSection(const String& Name) const {
    auto it = FIndex.find(Key(Name));
    return it == FIndex.end() ? nullptr : &FSections[it->second];
  }

  const TIniLine* FindEntry(const String& Section, const String& Ident) const {
    const TIniSection* s = FindSection(Section);
    if (!s) return nullptr;
    auto it = s->Index.find(Key(Ident));
    return it == s->Index.end() ? nullptr : &s->Lines[it->second];
  }

  // The entries of a section, one per key (the first of repeated ones).
  std::vector<const TIniLine*> Entries(const TIniSection& S) const {
    std::vector<const TIniLine*> r;
    for (std::size_t i = 0; i < S.Lines.size(); ++i) {
      const TIniLine& l = S.Lines[i];
      if (!l.Entry) continue;
      auto it = S.Index.find(Key(l.Key));
      if (it != S.Index.end() && it->second == i) r.push_back(&l);
    }
    return r;
  }

  // True when the document changed.
  bool Set(const String& Section, const String& Ident, const String& Value) {
    auto it = FIndex.find(Key(Section));
    std::size_t si = it != FIndex.end() ? it->second : AddSection(Section);
    TIniSection& s = FSections[si];
    auto k = s.Index.find(Key(Ident));
    if (k != s.Index.end()) {
      TIniLine& l = s.Lines[k->second];
      if (l.Value == Value && l.Key == Ident) return false;
      l.Key = Ident;
      l.Value = Value;
      l.Raw.clear();
      return true;
    }
    // After the section's last line that is not blank, as the Windows API does.
    std::size_t at = s.Lines.size();
    while (at > 0 && !s.Lines[at - 1].Entry && Trim(s.Lines[at - 1].Raw).empty()) --at;
    TIniLine l;
    l.Entry = true;
    l.Key = Ident;
    l.Value = Value;
    s.Lines.insert(s.Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(l));
    if (at + 1 == s.Lines.size())
      s.Index.emplace(Key(Ident), at);
    else
      ReindexSection(s);
    return true;
  }

  bool Delete(const String& Section, const String& Ident) {
    auto it = FIndex.find(Key(Section));
    if (it == FIndex.end()) return false;
    TIniSection& s = FSections[it->second];
    const String k = Key(Ident);
    if (s.Index.find(k) == s.Index.end()) return false;
    std::erase_if(s.Lines, [&](const TIniLine& l) { return l.Entry && Key(l.Key) == k; });
    ReindexSection(s);
    return true;
  }

  bool Erase(const String& Section) {
    auto it = FIndex.find(Key(Section));
    if (it == FIndex.end()) return false;
    FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    return true;
  }

  String LineBreak = "\n";
  TEncoding* Encoding = nullptr;
  bool BOM = false;

 private:
  String Key(const String& S) const { return NameKey(S, FMode); }

  // Separate: keep the new section apart from the one before by an empty
  // line, as the class library writes sections.
  std::size_t AddSection(const String& Name, bool Separate = true) {
    TIniSection& last = FSections.back();
    bool blank = false;
    if (!last.Lines.empty())
      blank = last.Lines.back().Entry || !Trim(last.Lines.back().Raw).empty();
    else
      blank = last.Header;
    if (Separate && blank) last.Lines.emplace_back();
    TIniSection s;
    s.Name = Name;
    s.Header = true;
    FSections.push_back(std::move(s));
    FIndex.emplace(Key(Name), FSections.size() - 1);
    return FSections.size() - 1;
  }

  void ReindexSection(TIniSection& S) {
    S.Index.clear();
    for (std::size_t i = 0; i < S.Lines.size(); ++i)
      if (S.Lines[i].Entry) S.Index.emplace(Key(S.Lines[i].Key), i);
  }

  void Reindex() {
    FIndex.clear();
    for (std::size_t i = 1; i < FSections.size(); ++i) {
      FIndex.emplace(Key(FSections[i].Name), i);
      ReindexSection(FSections[i]);
    }
  }

  TNameMode FMode;
  std::vector<TIniSection> FSections;  // [0]: the lines before the first section
  std::unordered_map<String, std::size_t> FIndex;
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
  TDecodedText t = DecodeText(data, Requested);
  Doc.Parse(t.Text);
  Doc.Encoding = t.Encoding;
  Doc.BOM = t.BOM;
  if (Bytes) *Bytes = std::move(data);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Store files

TStoreFileLock::TStoreFileLock(const String& AFileName) : FLockName(AFileName + ".lock") {
  // The lock file is removed on release, so a lock may be won on a file that
  // is no longer the one at the path: then try again.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    int fd = ::open(FLockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw EFCreateError(SFCreateErrorEx, {FLockName, ErrnoText(errno)});
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      throw EFCreateError(SFCreateErrorEx, {FLockName, ErrnoText(err)});
    }
    struct stat held, now;
    if (::fstat(fd, &held) == 0 && ::stat(FLockName.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino) {
      FHandle = fd;
      return;
    }
    ::close(fd);
  }
  throw EFCreateError(SFCreateErrorEx, {FLockName, ErrnoText(EAGAIN)});
}

TStoreFileLock::~TStoreFileLock() {
  ::unlink(FLockName.c_str());
  ::close(FHandle);
}

bool ReadStoreFile(const String& FileName, String& Data) {
  Data.clear();
  int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw EFOpenError(SFOpenErrorEx, {FileName, ErrnoText(errno)});
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    throw EFOpenError(SFOpenErrorEx, {FileName, ErrnoText(err)});
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      Data.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      int err = errno;
      ::close(fd);
      Data.clear();
      throw EFOpenError(SFOpenErrorEx, {FileName, ErrnoText(err)});
    }
  }
  ::close(fd);
  return true;
}

void SaveStoreFile(const String& FileName, const String& Data) {
  TStoreSaveHook hook;
  {
    std::lock_guard<std::mutex> g(HookMutex());
    hook = SaveHook();
  }
  TAtomicFileWriter w(FileName);
  w.WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
  if (hook) hook(FileName);
  w.Commit();
}

void SetStoreSaveHook(const TStoreSaveHook& Hook) {
  std::lock_guard<std::mutex> g(HookMutex());
  SaveHook() = Hook;
}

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

namespace {

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

}  // namespace

Integer TCustomIniFile::ReadBinaryStream(const String& Section, const String& Name, TStream* Value) {
  CheckStream(Value);
  const String text = ReadString(Section, Name, String());
  if (text.empty()) return 0;
  if (text.size() % 2 != 0) throw EIniFileException(SIniFileInvalidBinary, {Name});
  String bytes(text.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) throw EIniFileException(SIniFileInvalidBinary, {Name});
    bytes[i] = static_cast<char>(hi * 16 + lo);
  }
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
    if (exists) {
      TDecodedText t = DecodeText(data, nullptr);
      doc->Parse(t.Text);
      doc->Encoding = t.Encoding;
      doc->BOM = t.BOM;
    }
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
    const String data = EncodeText(doc.Render(), doc.Encoding ? doc.Encoding : TEncoding::UTF8(), doc.BOM);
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

struct TMemIniFile::TChange {
  enum TKind { ckSet, ckDelete, ckErase };
  TKind Kind;
  String Section;
  String Ident;
  String Value;
};

namespace {

TNameMode ModeOf(bool CaseSensitive, bool UseLocale) {
  return CaseSensitive ? nmExact : (UseLocale ? nmUnicode : nmAscii);
}

}  // namespace

TMemIniFile::TMemIniFile(const String& AFileName) : TMemIniFile(AFileName, nullptr, false, true) {}

TMemIniFile::TMemIniFile(const String& AFileName, TEncoding* AEncoding)
    : TMemIniFile(AFileName, AEncoding, false, true) {}

TMemIniFile::TMemIniFile(const String& AFileName, TEncoding* AEncoding, bool ACaseSensitive)
    : TMemIniFile(AFileName, AEncoding, ACaseSensitive, true) {}

TMemIniFile::TMemIniFile(const String& AFileName, TEncoding* AEncoding, bool ACaseSensitive, bool AUseLocale)
    : TCustomIniFile(AFileName),
      FDocument(std::make_unique<TIniDocument>(ModeOf(ACaseSensitive, AUseLocale))),
      FEncoding(AEncoding),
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
  if (LoadDocument(FFileName, FEncoding, doc) && !FEncoding) FEncoding = doc.Encoding;
  *FDocument = std::move(doc);
  FChanges.clear();
  FReplaceFile = false;
  FModified = false;
}

void TMemIniFile::Changed() { FModified = true; }

void TMemIniFile::ApplyMode() { FDocument->SetMode(ModeOf(FCaseSensitive, FUseLocale)); }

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
  FChanges.clear();
  FReplaceFile = true;
  Changed();
}

void TMemIniFile::DeleteKey(const String& Section, const String& Ident) {
  TChange c{TChange::ckDelete, Trim(Section), Trim(Ident), String()};
  FDocument->Delete(c.Section, c.Ident);
  // Recorded even when absent here: another writer may have added it.
  if (!FReplaceFile) FChanges.push_back(std::move(c));
  Changed();
}

void TMemIniFile::EraseSection(const String& Section) {
  TChange c{TChange::ckErase, Trim(Section), String(), String()};
  FDocument->Erase(c.Section);
  if (!FReplaceFile) FChanges.push_back(std::move(c));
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
        const String t = Trim(l.Raw);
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
    LoadDocument(AFileName, FEncoding, doc);
    FFileName = AFileName;
    *FDocument = std::move(doc);
    if (!FEncoding) FEncoding = FDocument->Encoding;
    FChanges.clear();
    FReplaceFile = false;
    FModified = false;
  } else {
    FFileName = AFileName;
    FChanges.clear();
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
  doc.Parse(text);
  doc.Encoding = FDocument->Encoding;
  doc.BOM = FDocument->BOM;
  *FDocument = std::move(doc);
  FChanges.clear();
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
      LoadDocument(FFileName, FEncoding, doc);
      for (const TChange& c : FChanges) {
        switch (c.Kind) {
          case TChange::ckSet:
            doc.Set(c.Section, c.Ident, c.Value);
            break;
          case TChange::ckDelete:
            doc.Delete(c.Section, c.Ident);
            break;
          case TChange::ckErase:
            doc.Erase(c.Section);
            break;
        }
      }
    }
    TEncoding* enc = FEncoding ? FEncoding : (doc.Encoding ? doc.Encoding : TEncoding::UTF8());
    const bool bom = (doc.Encoding == enc && doc.BOM) || IsUtf16(enc);
    const String text = doc.Render();
    SaveStoreFile(FFileName, EncodeText(text, enc, bom));
    // The object now holds what the file holds, other writers' keys included.
    doc.Parse(text);
    doc.Encoding = enc;
    doc.BOM = bom;
    *FDocument = std::move(doc);
    FChanges.clear();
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
  TChange c{TChange::ckSet, Trim(Section), Trim(Ident), Value};
  FDocument->Set(c.Section, c.Ident, c.Value);
  // Recorded even when unchanged here: another writer may have changed it.
  // A key written again and again is recorded once.
  if (!FReplaceFile) {
    if (!FChanges.empty() && FChanges.back().Kind == TChange::ckSet && FChanges.back().Section == c.Section &&
        FChanges.back().Ident == c.Ident)
      FChanges.back().Value = std::move(c.Value);
    else
      FChanges.push_back(std::move(c));
  }
  Changed();
}

}  // namespace vx
