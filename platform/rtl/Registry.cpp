/*
 * Keeps a registry in text files, one per root key, and reaches it through key objects and
 * INI-style classes. A call resolves its path to a store and a list of key names, locks the store,
 * lets it read a changed file again and looks the key up afresh. Changes are small steps that can
 * be replayed: they are applied to the file's current contents and saved at once, or held until a
 * flush when writing is lazy. Node pointers last only while the store stays locked, since a
 * refresh or save replaces the tree. The INI classes enter a section's key for one call, then put
 * the former key back.
 */
#include "platform/rtl/Registry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/rtl/Currency.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_IMPLEMENT_CLASS(ERegistryException)
VX_IMPLEMENT_CLASS(TRegistry)
VX_IMPLEMENT_CLASS(TRegIniFile)
VX_IMPLEMENT_CLASS(TRegistryIniFile)

// One change to the tree, kept until it is saved and replayed on the file's
// contents then.
struct TRegChange {
  // rcSetValue uses all the fields below, rcDeleteValue only Path and Name, and the two key kinds
  // only Path.
  enum TKind { rcCreateKey, rcDeleteKey, rcSetValue, rcDeleteValue };
  TKind Kind;
  // The key's names from the root down, without the root's own name; an empty path is the root
  // itself.
  std::vector<String> Path;
  String Name;
  Cardinal Type = REG_NONE;
  String Data;
};

namespace {

// The first line of a store that is not blank must equal this text, so a change here makes
// existing files read as damaged.
constexpr const char* StoreSignature = "Vexor Registry Store 1";
constexpr Integer ERROR_KEY_DELETED = 1018;
constexpr Integer ERROR_REGISTRY_CORRUPT = 1015;
// As deep as the Windows registry lets keys nest.
constexpr std::size_t MaxKeyDepth = 512;
// Both name limits count UTF-16 units, not the bytes of the UTF-8 text: 255 letters "é" take 510
// bytes and still fit.
constexpr std::size_t MaxKeyNameLength = 255;
constexpr std::size_t MaxValueNameLength = 16383;

// Names are found by their simple case folding, as the registry finds them.
String Fold(const String& S) { return IsValidUtf8(S) ? AnsiLowerCase(AnsiUpperCase(S)) : S; }

std::size_t Utf16Length(const String& S) { return Utf8ToUtf16(S).size(); }

// Used for paths from callers and for key lines in the file, so a name accepted here can be
// written and read back. The backslash is refused because it separates the names of a path.
bool ValidKeyName(const String& Name) {
  if (Name.empty() || !IsValidUtf8(Name)) return false;
  for (unsigned char c : Name)
    if (c < 0x20 || c == 0x7F || c == '\\') return false;
  return Utf16Length(Name) <= MaxKeyNameLength;
}

String Hex2(unsigned V) {
  static const char Digits[] = "0123456789abcdef";
  String r;
  r += Digits[(V >> 4) & 15];
  r += Digits[V & 15];
  return r;
}

// Puts the lowest byte first whatever the machine's own order is: 0x1234 with Size 4 gives the
// bytes 34 12 00 00.
String LittleEndian(UInt64 V, std::size_t Size) {
  String r(Size, '\0');
  for (std::size_t i = 0; i < Size; ++i) r[i] = static_cast<char>((V >> (8 * i)) & 0xFF);
  return r;
}

// Goes from the last byte to the first, shifting as it goes: 34 12 00 00 gives 0x1234. The result
// holds 8 bytes, so callers check the size of the data first.
UInt64 FromLittleEndian(const String& Data) {
  UInt64 v = 0;
  for (std::size_t i = Data.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(Data[i]);
  return v;
}

// Copies the number as it lies in memory, in the machine's own byte order; ReadFixed and
// BinaryDouble copy it back the same way.
String DoubleData(Double V) {
  String r(sizeof V, '\0');
  std::memcpy(r.data(), &V, sizeof V);
  return r;
}

// ---------------------------------------------------------------------------
// The tree of keys

struct TRegValue {
  String Name;
  Cardinal Type = REG_NONE;
  // UTF-8 text for REG_SZ and REG_EXPAND_SZ; the bytes (little endian
  // numbers) for every other type.
  String Data;
};

// A key with its subkeys and values. ValueIndex holds positions in Values, so whatever adds or
// removes a value must keep the two in step. Copying is barred, as a node owns all the keys below
// it.
struct TRegNode {
  String Name;
  std::map<String, std::unique_ptr<TRegNode>> SubKeys;  // by folded name
  std::vector<TRegValue> Values;                        // in the order they were made
  std::unordered_map<String, std::size_t> ValueIndex;   // folded name -> Values

  TRegNode() = default;
  TRegNode(const TRegNode&) = delete;
  TRegNode& operator=(const TRegNode&) = delete;
  // Frees the keys below without recursing, however deep they nest.
  ~TRegNode() {
    std::vector<std::unique_ptr<TRegNode>> doomed;
    auto detach = [&](TRegNode& N) {
      // The children move to the list before their parent is destroyed, so each node dies with an
      // empty SubKeys and its destructor has nothing left to descend into.
      for (auto& [k, child] : N.SubKeys) doomed.push_back(std::move(child));
      N.SubKeys.clear();
    };
    detach(*this);
    while (!doomed.empty()) {
      std::unique_ptr<TRegNode> n = std::move(doomed.back());
      doomed.pop_back();
      detach(*n);
    }
  }

  TRegNode* Child(const String& AName) const {
    auto it = SubKeys.find(Fold(AName));
    return it == SubKeys.end() ? nullptr : it->second.get();
  }

  // Returns the child if one with the same folded name exists, and that child keeps the spelling
  // it was made with: adding "SOFTWARE" after "Software" changes nothing.
  TRegNode* AddChild(const String& AName) {
    auto& slot = SubKeys[Fold(AName)];
    if (!slot) {
      slot = std::make_unique<TRegNode>();
      slot->Name = AName;
    }
    return slot.get();
  }

  // The pointer points into Values and no longer holds once a value is added or deleted.
  const TRegValue* FindValue(const String& AName) const {
    auto it = ValueIndex.find(Fold(AName));
    return it == ValueIndex.end() ? nullptr : &Values[it->second];
  }

  void SetValue(const String& AName, Cardinal AType, const String& AData) {
    auto it = ValueIndex.find(Fold(AName));
    if (it != ValueIndex.end()) {
      Values[it->second].Type = AType;  // the name keeps the case it was made with
      Values[it->second].Data = AData;
      return;
    }
    ValueIndex.emplace(Fold(AName), Values.size());
    Values.push_back({AName, AType, AData});
  }

  bool DeleteValue(const String& AName) {
    auto it = ValueIndex.find(Fold(AName));
    if (it == ValueIndex.end()) return false;
    // The erase moves later values one place down, which makes their stored positions wrong, so
    // the index is built anew. With values a, b, c, deleting a turns the positions of b and c from
    // 1 and 2 into 0 and 1.
    Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(it->second));
    ValueIndex.clear();
    for (std::size_t i = 0; i < Values.size(); ++i) ValueIndex.emplace(Fold(Values[i].Name), i);
    return true;
  }
};

// Null when a name on the way is missing; an empty path gives the root.
TRegNode* FindNode(TRegNode& Root, const std::vector<String>& Path) {
  TRegNode* n = &Root;
  for (const String& p : Path) {
    n = n->Child(p);
    if (!n) return nullptr;
  }
  return n;
}

// Makes the missing keys on the way too, and gives the existing key when the path is already
// there.
TRegNode* MakeNode(TRegNode& Root, const std::vector<String>& Path) {
  TRegNode* n = &Root;
  for (const String& p : Path) n = n->AddChild(p);
  return n;
}

// Replaying is lenient: a value set in a key that another writer deleted in
// the meantime makes the key again, as the later change wins.
void ApplyChange(TRegNode& Root, const TRegChange& C) {
  switch (C.Kind) {
    case TRegChange::rcCreateKey:
      MakeNode(Root, C.Path);
      break;
    case TRegChange::rcDeleteKey:
      // The root cannot be deleted. Erasing the map entry frees the key with all that lies below
      // it, and a key that is already gone is passed over.
      if (!C.Path.empty()) {
        std::vector<String> parent(C.Path.begin(), C.Path.end() - 1);
        if (TRegNode* p = FindNode(Root, parent)) p->SubKeys.erase(Fold(C.Path.back()));
      }
      break;
    case TRegChange::rcSetValue:
      MakeNode(Root, C.Path)->SetValue(C.Name, C.Type, C.Data);
      break;
    case TRegChange::rcDeleteValue:
      if (TRegNode* n = FindNode(Root, C.Path)) n->DeleteValue(C.Name);
      break;
  }
}

// ---------------------------------------------------------------------------
// The store file

String QuoteText(const String& S) {
  String r = "\"";
  for (std::size_t i = 0; i < S.size();) {
    const unsigned char c = static_cast<unsigned char>(S[i]);
    if (c == '\\') {
      r += "\\\\";
    } else if (c == '"') {
      r += "\\\"";
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\r') {
      r += "\\r";
    } else if (c == '\t') {
      r += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      r += "\\x" + Hex2(c);
    } else if (c >= 0x80) {
      // A valid sequence is copied whole. A stray byte is escaped by itself, because the parser
      // refuses a line that is not UTF-8.
      const std::size_t n = Utf8SequenceLength(S, i);
      if (n == 0) {
        r += "\\x" + Hex2(c);  // a byte that is not UTF-8 text
      } else {
        r.append(S, i, n);
        i += n;
        continue;
      }
    } else {
      r += static_cast<char>(c);
    }
    ++i;
  }
  return r + "\"";
}

String HexBytes(const String& Data) {
  String r;
  for (std::size_t i = 0; i < Data.size(); ++i) {
    if (i) r += ',';
    r += Hex2(static_cast<unsigned char>(Data[i]));
  }
  return r;
}

// The text after "=" in the store file, in the forms ValueLine reads: the dword 255 becomes
// "dword:000000ff" and the bytes 0a ff become "hex:0a,ff". Types without a form of their own carry
// their number in hex within the brackets.
String DataText(const TRegValue& V) {
  char buf[40];
  switch (V.Type) {
    case REG_SZ:
      return QuoteText(V.Data);
    case REG_EXPAND_SZ:
      return "expand:" + QuoteText(V.Data);
    case REG_DWORD:
      if (V.Data.size() == 4) {
        std::snprintf(buf, sizeof buf, "dword:%08llx", static_cast<unsigned long long>(FromLittleEndian(V.Data)));
        return buf;
      }
      break;
    case REG_QWORD:
      if (V.Data.size() == 8) {
        std::snprintf(buf, sizeof buf, "qword:%016llx", static_cast<unsigned long long>(FromLittleEndian(V.Data)));
        return buf;
      }
      break;
    case REG_BINARY:
      return "hex:" + HexBytes(V.Data);
    default:
      break;
  }
  std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(V.Type));
  return buf + HexBytes(V.Data);
}

// Every key, each before its subkeys (in order of their names), walked with a
// stack of our own rather than by recursion.
String SerializeStore(const TRegNode& Root, const String& RootName) {
  String out = String(StoreSignature) + "\n\n";
  std::vector<std::pair<const TRegNode*, String>> todo{{&Root, RootName}};
  while (!todo.empty()) {
    // The entry is moved out before the pop, since the pushes below may reallocate the stack.
    auto [n, path] = std::move(todo.back());
    todo.pop_back();
    out += "[" + path + "]\n";
    for (const TRegValue& v : n->Values) {
      // "@" stands for the value with the empty name, the key's default value.
      out += v.Name.empty() ? String("@") : QuoteText(v.Name);
      out += '=';
      out += DataText(v);
      out += '\n';
    }
    out += '\n';
    // Pushed in reverse, so that the subkey with the first name is popped next and the file lists
    // the keys in name order.
    for (auto it = n->SubKeys.rbegin(); it != n->SubKeys.rend(); ++it)
      todo.emplace_back(it->second.get(), path + "\\" + it->second->Name);
  }
  return out;
}

// Reads the text SerializeStore writes, and is a little more tolerant of blanks, comments and line
// ends. A parser serves one Parse call, because FLine runs on and is not set back.
class TStoreParser {
 public:
  TStoreParser(const String& AFileName, const String& ARootName) : FFileName(AFileName), FRootName(ARootName) {}

  // The keys and values up to the first damaged line; Damage is then the
  // message that says where and what, else empty.
  std::unique_ptr<TRegNode> Parse(const String& Data, String& Damage) {
    auto root = std::make_unique<TRegNode>();
    root->Name = FRootName;
    Damage.clear();
    try {
      // The tree is filled in place, so the keys and values read before an exception remain in
      // root.
      ParseLines(Data, *root);
    } catch (const ERegistryException& e) {
      Damage = e.Message();
    }
    return root;
  }

 private:
  void ParseLines(const String& Data, TRegNode& Root) {
    std::size_t pos = 0;
    // Skips a UTF-8 byte order mark, which would otherwise make the signature line differ.
    if (Data.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    bool signature = false;
    TRegNode* key = nullptr;
    while (pos < Data.size()) {
      std::size_t end = Data.find('\n', pos);
      if (end == String::npos) end = Data.size();
      String line = Data.substr(pos, end - pos);
      pos = end + 1;
      // Counted before any check on the line, so messages number the lines from 1, blank ones
      // included.
      ++FLine;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!IsValidUtf8(line)) Damaged("the text is not UTF-8");
      const String t = TrimBlanks(line);
      // Blank lines may stand anywhere. A file that is empty or has only blank lines never reaches
      // the signature check and gives an empty tree without damage.
      if (t.empty()) continue;
      if (!signature) {
        if (t != StoreSignature) Damaged("this is not a registry store");
        signature = true;
        continue;
      }
      // Comments are skipped and not kept in the tree, so the next save writes the file without
      // them.
      if (t[0] == ';') continue;
      if (t[0] == '[') {
        key = KeyLine(Root, t);
        continue;
      }
      if (!key) Damaged("a value before the first key");
      ValueLine(*key, t);
    }
  }

  [[noreturn]] void Damaged(const char* What) {
    throw ERegistryException(SRegStoreDamaged, {FFileName, FLine, What});
  }

  static String TrimBlanks(const String& S) {
    std::size_t b = S.find_first_not_of(" \t");
    if (b == String::npos) return String();
    std::size_t e = S.find_last_not_of(" \t");
    return S.substr(b, e - b + 1);
  }

  // Turns "[ROOT\A\B]" into the path {A, B} and returns that key, making A if no line named it
  // before. A key that appears twice gives the same node, so its values are gathered together.
  TRegNode* KeyLine(TRegNode& Root, const String& T) {
    if (T.size() < 2 || T.back() != ']') Damaged("a key line must end with \"]\"");
    const String path = T.substr(1, T.size() - 2);
    // One backslash stands before each name below the root, so their count is the depth. The
    // message spells out the limit and must change along with MaxKeyDepth.
    if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) > MaxKeyDepth)
      Damaged("a key nested deeper than 512 levels");
    std::vector<String> parts;
    std::size_t start = 0;
    for (;;) {
      std::size_t sep = path.find('\\', start);
      parts.push_back(path.substr(start, sep == String::npos ? String::npos : sep - start));
      if (sep == String::npos) break;
      start = sep + 1;
    }
    // The root is compared without regard to case, then dropped, as paths in the tree start below
    // it.
    if (!SameText(parts[0], FRootName)) Damaged("a key outside the store's root key");
    parts.erase(parts.begin());
    for (const String& p : parts)
      if (!ValidKeyName(p)) Damaged("a key name that is empty or holds control characters");
    return MakeNode(Root, parts);
  }

  // A quoted text at T[Pos]; Pos ends past the closing quote.
  String Quoted(const String& T, std::size_t& Pos) {
    String r;
    ++Pos;  // the opening quote
    while (Pos < T.size()) {
      const unsigned char c = static_cast<unsigned char>(T[Pos++]);
      if (c == '"') return r;
      if (c < 0x20 || c == 0x7F) Damaged("a control character in a string");
      if (c != '\\') {
        r += static_cast<char>(c);
        continue;
      }
      if (Pos >= T.size()) break;
      const char e = T[Pos++];
      switch (e) {
        case '\\':
          r += '\\';
          break;
        case '"':
          r += '"';
          break;
        case 'n':
          r += '\n';
          break;
        case 'r':
          r += '\r';
          break;
        case 't':
          r += '\t';
          break;
        case 'x': {
          const int b = HexByteAt(T, Pos);
          if (b < 0) Damaged("\\x without two hex digits");
          r += static_cast<char>(b);
          Pos += 2;
          break;
        }
        default:
          Damaged("an unknown escape in a string");
      }
    }
    Damaged("a string without its closing quote");
  }

  // Reads hex bytes up to the end of the line, so "0a, ff" gives two bytes and nothing after
  // "hex:" gives empty data. A comma is asked for before each byte but the first.
  String Bytes(const String& T, std::size_t Pos) {
    String r;
    while (Pos < T.size()) {
      if (!r.empty()) {
        if (T[Pos] != ',') Damaged("binary data must be hex bytes separated by commas");
        ++Pos;
        while (Pos < T.size() && (T[Pos] == ' ' || T[Pos] == '\t')) ++Pos;
      }
      const int b = HexByteAt(T, Pos);
      if (b < 0) Damaged("binary data must be hex bytes separated by commas");
      r += static_cast<char>(b);
      Pos += 2;
    }
    return r;
  }

  // The number must fill the rest of T with exactly Digits hex digits; "dword:ff" is refused where
  // "dword:000000ff" is read.
  UInt64 Number(const String& T, std::size_t Pos, std::size_t Digits) {
    if (T.size() - Pos != Digits) Damaged("a number of the wrong length");
    UInt64 v = 0;
    for (std::size_t i = Pos; i < T.size(); ++i) {
      const int d = HexDigitValue(T[i]);
      if (d < 0) Damaged("a number that is not hex");
      v = (v << 4) | static_cast<UInt64>(d);
    }
    return v;
  }

  // Reads one line of the form name=data. The name is "@" for the default value or a quoted text,
  // and the start of the data decides its type. A name that comes twice in a key keeps its place,
  // and the later data wins.
  void ValueLine(TRegNode& Key, const String& T) {
    std::size_t pos = 0;
    String name;
    if (T[0] == '@') {
      pos = 1;
    } else if (T[0] == '"') {
      name = Quoted(T, pos);
    } else {
      Damaged("a line that is neither a key nor a value");
    }
    if (pos >= T.size() || T[pos] != '=') Damaged("a value name without \"=\"");
    ++pos;
    auto startsWith = [&](const char* P) { return T.compare(pos, std::strlen(P), P) == 0; };
    Cardinal type;
    String data;
    if (pos < T.size() && T[pos] == '"') {
      type = REG_SZ;
      data = Quoted(T, pos);
      if (pos != T.size()) Damaged("text after a string");
    } else if (startsWith("expand:\"")) {
      type = REG_EXPAND_SZ;
      // Moves past the 7 characters of "expand:" to the opening quote, where Quoted expects to
      // start.
      pos += 7;
      data = Quoted(T, pos);
      if (pos != T.size()) Damaged("text after a string");
    } else if (startsWith("dword:")) {
      type = REG_DWORD;
      data = LittleEndian(Number(T, pos + 6, 8), 4);
    } else if (startsWith("qword:")) {
      type = REG_QWORD;
      data = LittleEndian(Number(T, pos + 6, 16), 8);
    } else if (startsWith("hex:")) {
      type = REG_BINARY;
      data = Bytes(T, pos + 4);
    } else if (startsWith("hex(")) {
      std::size_t close = T.find("):", pos + 4);
      // A type number has 1 to 8 hex digits, which is what fits in 32 bits.
      if (close == String::npos || close == pos + 4 || close - (pos + 4) > 8) Damaged("a bad value type");
      // T is cut at the bracket because Number takes digits up to the end of its text.
      type = static_cast<Cardinal>(Number(T.substr(0, close), pos + 4, close - (pos + 4)));
      data = Bytes(T, close + 2);
      // Text has its own quoted forms, and the data of a string type must be UTF-8 text in the
      // tree, so raw bytes are not taken for it.
      if (type == REG_SZ || type == REG_EXPAND_SZ) Damaged("a string written as hex");
      if ((type == REG_DWORD && data.size() != 4) || (type == REG_QWORD && data.size() != 8))
        Damaged("a number of the wrong length");
    } else {
      Damaged("a value of an unknown form");
    }
    if (Utf16Length(name) > MaxValueNameLength) Damaged("a value name that is too long");
    Key.SetValue(name, type, data);
  }

  String FFileName;
  String FRootName;
  Integer FLine = 0;
};

// Makes the parents first: for "/a/b/c" it goes up until it finds a directory that exists and then
// creates downwards. False when something on the way is not a directory or cannot be made.
bool MakeDirectories(const String& Path) {
  struct stat st;
  if (::stat(Path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::size_t slash = Path.find_last_of('/');
  if (slash != String::npos && slash > 0 && !MakeDirectories(Path.substr(0, slash))) return false;
  // New directories are open to their owner alone. EEXIST is taken as success, since another
  // process may have made the directory after the stat above.
  return ::mkdir(Path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

// ---------------------------------------------------------------------------
// TRegistryStore: one root's file, shared by the registry objects of the process

class TRegistryStore {
 public:
  // The file carries the root's name, so HKEY_CURRENT_USER is kept in "HKEY_CURRENT_USER.reg" in
  // the directory.
  TRegistryStore(const String& ADirectory, const String& ARootName)
      : FDirectory(ADirectory), FRootName(ARootName), FFileName(ADirectory + "/" + ARootName + ".reg") {}

  std::mutex Mutex;  // guards everything below; held by every call

  const String& FileName() const { return FFileName; }
  const String& RootName() const { return FRootName; }

  // Reads the file again when it changed. A damaged file gives the keys
  // before the damage (see Damage). Raises EFOpenError for a file that
  // cannot be read.
  void Refresh() {
    struct stat st;
    const bool exists = ::stat(FFileName.c_str(), &st) == 0;
    // The cheap way out: the file is still absent, or its identity, size and times are as
    // remembered, so the view stands.
    if (FView && exists == FExists && (!exists || SameFile(st))) return;
    String data;
    const bool read = ReadStoreFile(FFileName, data);
    // The file was touched or replaced but holds the same bytes. Only the new stat is remembered,
    // and the parse is spared.
    if (FView && read == FExists && data == FBytes) {
      Remember(exists, st, data);
      return;
    }
    String damage;
    std::unique_ptr<TRegNode> tree = read ? TStoreParser(FFileName, FRootName).Parse(data, damage) : EmptyTree();
    // Changes not yet saved are put on top of the new contents, so this process goes on seeing its
    // own writes.
    for (const TRegChange& c : FPending) ApplyChange(*tree, c);
    // The former tree is freed here, so no node pointer taken before a Refresh may be used after
    // it.
    FView = std::move(tree);
    FDamage = std::move(damage);
    // The stat was taken before the read. A write that fell between the two shows as a difference
    // at the next Refresh, which then reads again.
    Remember(exists && read, st, data);
  }

  TRegNode& Root() { return *FView; }

  // Why the file as last read is damaged; empty when it is sound. A damaged
  // file is never overwritten: changes raise with this message.
  const String& Damage() const { return FDamage; }
  bool Damaged() const { return !FDamage.empty(); }

  // Immediate: saved now (on failure it raises and nothing changes); else
  // applied here and kept for the next save.
  void Change(const std::vector<TRegChange>& Changes, bool Immediate) {
    // A save would write only the keys before the damage and lose the rest of the file, so neither
    // kind of change is taken.
    if (Damaged()) throw ERegistryException(FDamage);
    if (Immediate) {
      Save(Changes);
      return;
    }
    for (const TRegChange& c : Changes) {
      ApplyChange(*FView, c);
      // A value written again and again is kept once.
      TRegChange* last = FPending.empty() ? nullptr : &FPending.back();
      // Only the newest pending change is compared, so the order of the others is kept. Writing
      // A=1, A=2 leaves one entry, while A=1, B=1, A=2 leaves three.
      if (last && c.Kind == TRegChange::rcSetValue && last->Kind == TRegChange::rcSetValue &&
          last->Name == c.Name && last->Path == c.Path) {
        last->Type = c.Type;
        last->Data = c.Data;
      } else {
        FPending.push_back(c);
      }
    }
  }

  // Does nothing without pending changes, so a flush neither creates a file nor rewrites one.
  void Flush() {
    if (!FPending.empty()) Save({});
  }

  Int64 FileTime() const {
    if (!FExists) return 0;
    const Int64 EpochDiff = 11644473600LL;  // seconds from 1601 to 1970
    // Counts steps of 100 nanoseconds since 1601, as a Windows FILETIME does. A file time of 0
    // seconds, the start of 1970, gives 116444736000000000, and 250 nanoseconds add 2.
    return (static_cast<Int64>(FStat.st_mtim.tv_sec) + EpochDiff) * 10000000 + FStat.st_mtim.tv_nsec / 100;
  }

 private:
  std::unique_ptr<TRegNode> EmptyTree() const {
    auto r = std::make_unique<TRegNode>();
    r->Name = FRootName;
    return r;
  }

  // Device and inode tell a file that was replaced; size, modification and change times tell one
  // rewritten in place.
  bool SameFile(const struct stat& St) const {
    return St.st_dev == FStat.st_dev && St.st_ino == FStat.st_ino && St.st_size == FStat.st_size &&
           St.st_mtim.tv_sec == FStat.st_mtim.tv_sec && St.st_mtim.tv_nsec == FStat.st_mtim.tv_nsec &&
           St.st_ctim.tv_sec == FStat.st_ctim.tv_sec && St.st_ctim.tv_nsec == FStat.st_ctim.tv_nsec;
  }

  void Remember(bool Exists, const struct stat& St, const String& Data) {
    FExists = Exists;
    // Without a file the former stat stays, which does no harm: Refresh compares it only when the
    // file existed before and exists now.
    if (Exists) FStat = St;
    FBytes = Data;
  }

  // Under the lock: the file as it is now, the pending changes and Extra,
  // saved; then that is the view.
  void Save(const std::vector<TRegChange>& Extra) {
    if (!MakeDirectories(FDirectory))
      throw EFCreateError(SFCreateErrorEx, {FFileName, String(std::strerror(errno))});
    // Held to the end of the method, so that reading, changing, writing and the last stat form one
    // step for other processes that take the same lock.
    TStoreFileLock lock(FFileName);
    String data, damage;
    // Starts from the file and not from FView, as another process may have written since the last
    // Refresh; its changes are kept and ours are laid over them.
    std::unique_ptr<TRegNode> tree =
        ReadStoreFile(FFileName, data) ? TStoreParser(FFileName, FRootName).Parse(data, damage) : EmptyTree();
    if (!damage.empty()) {
      // Raised before anything is written; the pending changes stay in the list.
      FDamage = damage;
      throw ERegistryException(damage);
    }
    for (const TRegChange& c : FPending) ApplyChange(*tree, c);
    // Extra comes after the pending changes because it is newer, and the later change wins.
    for (const TRegChange& c : Extra) ApplyChange(*tree, c);
    const String out = SerializeStore(*tree, FRootName);
    // The file replaced stays as "<file>.bak": it was sound, as it parsed.
    SaveStoreFile(FFileName, out, true);
    struct stat st;
    const bool exists = ::stat(FFileName.c_str(), &st) == 0;
    // Reached only after the save went through. If it raised, the view and the pending changes are
    // still as they were, and a later flush can try again.
    FView = std::move(tree);
    FPending.clear();
    Remember(exists, st, out);
  }

  String FDirectory;
  String FRootName;
  String FFileName;
  std::unique_ptr<TRegNode> FView;  // the file and the pending changes
  std::vector<TRegChange> FPending;
  String FDamage;
  bool FExists = false;
  struct stat FStat {};
  // The contents last read or written, kept so that Refresh can tell a touched file from a changed
  // one.
  String FBytes;
};

namespace {

// Stores are never removed from the map, so a registry object may keep a plain pointer to one even
// after the directory setting changes.
struct TStores {
  std::mutex Mutex;
  String Directory;  // set by SetRegistryStoreDirectory
  std::map<String, std::unique_ptr<TRegistryStore>> Stores;  // by file name
};

// Created at the first call, so it is ready even when a static constructor of another unit uses
// the registry.
TStores& Stores() {
  static TStores S;
  return S;
}

String DefaultStoreDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG specification asks, and the home directory
  // is used instead.
  if (xdg && xdg[0] == '/') return String(xdg) + "/vexor/registry";
  String home;
  if (const char* h = std::getenv("HOME"); h && h[0]) {
    home = h;
  } else if (const struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return home + "/.config/vexor/registry";
}

// Null for a key that is not one of the named roots, which callers report as an invalid handle.
// Registry objects on the same root and directory get the same store, and with it the same view
// and pending changes.
TRegistryStore* StoreFor(HKEY Root) {
  const String name = RootKeyToName(Root);
  if (name.empty()) return nullptr;
  TStores& s = Stores();
  std::lock_guard<std::mutex> g(s.Mutex);
  const String dir = s.Directory.empty() ? DefaultStoreDirectory() : s.Directory;
  auto& slot = s.Stores[dir + "/" + name];
  if (!slot) slot = std::make_unique<TRegistryStore>(dir, name);
  return slot.get();
}

// Never 0, which stands for "no key open". The number only marks a key as open: each call finds
// the key again by its path.
std::atomic<HKEY> NextHandle{0x1000};

// The code LastError gives for a call on Store that ended with Error: a
// damaged store says so, whatever the call found in the keys before the damage.
Integer Status(const TRegistryStore* Store, Integer Error) {
  return Store && Store->Damaged() ? ERROR_REGISTRY_CORRUPT : Error;
}

// Splits a path below a key; false when a name on it is not valid.
// Keys nest at most MaxKeyDepth levels: a longer path is not valid either.
bool SplitKeyPath(const String& Path, std::vector<String>& Parts) {
  if (Path.empty()) return true;
  std::size_t start = 0;
  for (;;) {
    std::size_t sep = Path.find('\\', start);
    String part = Path.substr(start, sep == String::npos ? String::npos : sep - start);
    if (!ValidKeyName(part) || Parts.size() >= MaxKeyDepth) return false;
    Parts.push_back(std::move(part));
    if (sep == String::npos) return true;
    start = sep + 1;
  }
}

String JoinPath(const std::vector<String>& Parts) {
  String r;
  for (const String& p : Parts) {
    if (!r.empty()) r += '\\';
    r += p;
  }
  return r;
}

// A qword has no kind of its own here and gives rdUnknown, which is why the binary readers accept
// rdUnknown too.
TRegDataType DataTypeOf(Cardinal Type) {
  switch (Type) {
    case REG_SZ:
      return rdString;
    case REG_EXPAND_SZ:
      return rdExpandString;
    case REG_DWORD:
      return rdInteger;
    case REG_BINARY:
      return rdBinary;
    default:
      return rdUnknown;
  }
}

Integer DataSizeOf(const TRegValue& V) {
  // Strings are kept as UTF-8 but measured as the Windows registry stores them, in UTF-16 with a
  // closing zero: "abc" gives (3 + 1) * 2 = 8 bytes.
  if (V.Type == REG_SZ || V.Type == REG_EXPAND_SZ) return static_cast<Integer>((Utf16Length(V.Data) + 1) * 2);
  return static_cast<Integer>(V.Data.size());
}

bool IsStringType(Cardinal Type) { return Type == REG_SZ || Type == REG_EXPAND_SZ; }

// A value as INI text: strings as they are, numbers in decimal, bytes in hex.
String ValueText(Cardinal Type, const String& Data) {
  if (IsStringType(Type)) return Data;
  // Numbers are shown signed: the dword ffffffff becomes "-1". Other data, such as the bytes 0a
  // ff, becomes "0AFF" below.
  if (Type == REG_DWORD && Data.size() == 4) return IntToStr(static_cast<Integer>(FromLittleEndian(Data)));
  if (Type == REG_QWORD && Data.size() == 8) return IntToStr(static_cast<Int64>(FromLittleEndian(Data)));
  static const char Digits[] = "0123456789ABCDEF";
  String r;
  for (unsigned char c : Data) {
    r += Digits[c >> 4];
    r += Digits[c & 15];
  }
  return r;
}

void CheckStringsArg(const TStrings* Strings) {
  if (!Strings) throw EArgumentNilException(SParamIsNil, {"Strings"});
}

// Keeps BeginUpdate and EndUpdate paired on every way out, exceptions included. The list must have
// been checked for null before.
class TStringsUpdate {
 public:
  explicit TStringsUpdate(TStrings* S) : FStrings(S) { FStrings->BeginUpdate(); }
  ~TStringsUpdate() { FStrings->EndUpdate(); }
  TStringsUpdate(const TStringsUpdate&) = delete;
  TStringsUpdate& operator=(const TStringsUpdate&) = delete;

 private:
  TStrings* FStrings;
};

}  // namespace

String RegistryStoreDirectory() {
  TStores& s = Stores();
  std::lock_guard<std::mutex> g(s.Mutex);
  return s.Directory.empty() ? DefaultStoreDirectory() : s.Directory;
}

// An empty path brings the default directory back. Objects with an open key stay on their old
// store until they open a key through the root again.
void SetRegistryStoreDirectory(const String& Path) {
  TStores& s = Stores();
  std::lock_guard<std::mutex> g(s.Mutex);
  // Trailing slashes are cut below because the directory is part of the key in Stores: "/r" and
  // "/r/" would otherwise give two stores for one file. A lone "/" stays.
  s.Directory = Path;
  while (s.Directory.size() > 1 && s.Directory.back() == '/') s.Directory.pop_back();
}

// The name serves as the file's name and as the first part of its key lines, so changing one cuts
// off the data stored under it.
String RootKeyToName(HKEY Key) {
  switch (Key) {
    case HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
      return "HKEY_USERS";
    case HKEY_PERFORMANCE_DATA:
      return "HKEY_PERFORMANCE_DATA";
    case HKEY_CURRENT_CONFIG:
      return "HKEY_CURRENT_CONFIG";
    case HKEY_DYN_DATA:
      return "HKEY_DYN_DATA";
    default:
      return String();
  }
}

// ---------------------------------------------------------------------------
// TRegistry

TRegistry::TRegistry(Cardinal AAccess) : FAccess(AAccess) {}

TRegistry::~TRegistry() {
  // CloseKey saves and may raise, and an exception must not leave a destructor.
  try {
    CloseKey();
  } catch (const Exception&) {
    // The changes stay pending in the store; the next save there takes them.
  }
}

// Call it with the store locked and refreshed. Changing methods do so before they look for a key
// or value, because one that seems to be missing may lie after the damage.
void TRegistry::CheckSound(TRegistryStore* Store) {
  if (!Store->Damaged()) return;
  Fail(ERROR_REGISTRY_CORRUPT);
  throw ERegistryException(Store->Damage());
}

// The caller holds the store's mutex, as Change takes none. A failed write gives false, leaving it
// to the caller whether to raise.
bool TRegistry::ChangeStore(TRegistryStore* Store, const std::vector<TRegChange>& Changes) {
  try {
    Store->Change(Changes, !FLazyWrite);
  } catch (const ERegistryException&) {
    throw;  // a damaged store says so itself
  } catch (const Exception&) {
    Fail(ERROR_CANTWRITE);
    return false;
  }
  Touch(Store);
  return true;
}

// Notes the stores this object has changed, each once, so that FlushPending knows where to look
// after the root key has changed.
void TRegistry::Touch(TRegistryStore* Store) {
  if (std::find(FTouched.begin(), FTouched.end(), Store) == FTouched.end()) FTouched.push_back(Store);
}

// Takes each store's mutex itself, so it must not be called with one held: std::mutex cannot be
// locked twice by a thread.
void TRegistry::FlushPending() {
  while (!FTouched.empty()) {
    TRegistryStore* s = FTouched.front();
    try {
      std::lock_guard<std::mutex> g(s->Mutex);
      s->Flush();
    } catch (const ERegistryException&) {
      throw;  // a damaged store says so itself
    } catch (const Exception&) {
      throw ERegistryException(SIniFileWriteError, {s->FileName()});
    }
    // Taken off the list only after its flush went through, so a store that failed is tried again
    // next time.
    FTouched.erase(FTouched.begin());
  }
}

TRegistryStore* TRegistry::StoreForRoot() const { return StoreFor(FRootKey); }

void TRegistry::SetRootKey(HKEY Value) {
  // Setting the same root again keeps the current key open.
  if (Value == FRootKey) return;
  // Closing here does not save: pending changes are saved by CloseKey or the destructor.
  FCurrentKey = 0;
  FCurrentPath.clear();
  FCurrentParts.clear();
  FCurrentAccess = 0;
  FCurrentStore = nullptr;
  FRootKey = Value;
}

void TRegistry::CloseKey() {
  // The key is given up before the flush, so it is closed even when saving raises.
  FCurrentKey = 0;
  FCurrentPath.clear();
  FCurrentParts.clear();
  FCurrentAccess = 0;
  FCurrentStore = nullptr;
  FlushPending();
}

// A leading backslash starts at the root, anything else at the current key, or at the root when
// none is open. With Software open, "App\" gives {Software, App} and "\App" gives {App}. One
// trailing backslash is dropped, and an empty key gives the starting key itself.
bool TRegistry::ResolveKey(const String& Key, std::vector<String>& Parts, TRegistryStore*& Store) const {
  String k = Key;
  const bool absolute = !k.empty() && k[0] == '\\';
  if (absolute) k.erase(0, 1);
  if (!k.empty() && k.back() == '\\') k.pop_back();
  Parts.clear();
  if (absolute || FCurrentKey == 0) {
    Store = StoreForRoot();
  } else {
    Store = FCurrentStore;
    Parts = FCurrentParts;
  }
  // Store is set even when the path is bad, so callers can tell an unknown root (null) from an
  // invalid path.
  return Store && SplitKeyPath(k, Parts);
}

// The current key is replaced only at the end, so a failed open leaves the former one in use.
bool TRegistry::OpenResolved(const String& Key, bool CanCreate, Cardinal KeyAccess) {
  std::vector<String> parts;
  TRegistryStore* store;
  if (!ResolveKey(Key, parts, store)) {
    Fail(store ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return false;
  }
  {
    std::lock_guard<std::mutex> g(store->Mutex);
    store->Refresh();
    if (!FindNode(store->Root(), parts)) {
      if (!CanCreate) {
        Fail(Status(store, ERROR_FILE_NOT_FOUND));
        return false;
      }
      const bool relative = (Key.empty() || Key[0] != '\\') && FCurrentKey != 0;
      // Rights are checked only below an open key; a path from the root has no parent handle to
      // carry them.
      if (relative && !(FCurrentAccess & KEY_CREATE_SUB_KEY)) {
        Fail(ERROR_ACCESS_DENIED);
        return false;
      }
      // A damaged store is not changed: the key opens empty, so that reads
      // give their defaults, and the first write raises the damage.
      if (!store->Damaged()) {
        if (!ChangeStore(store, {{TRegChange::rcCreateKey, parts, String(), REG_NONE, String()}})) {
          return false;
        }
      }
    }
  }
  FCurrentKey = NextHandle.fetch_add(1);
  // The key is kept as a path, not as a node, because the next refresh may replace the tree.
  FCurrentParts = std::move(parts);
  FCurrentPath = JoinPath(FCurrentParts);
  FCurrentAccess = KeyAccess;
  FCurrentStore = store;
  Fail(Status(store, ERROR_SUCCESS));
  return true;
}

bool TRegistry::OpenKey(const String& Key, bool CanCreate) { return OpenResolved(Key, CanCreate, FAccess); }

bool TRegistry::OpenKeyReadOnly(const String& Key) {
  if (!OpenResolved(Key, false, KEY_READ)) return false;
  // Stays set for the object, so a later OpenKey or EnterKey also gets read access only.
  FAccess = KEY_READ;
  return true;
}

// Leaves the current key as it is and is content with a key that already exists. Unlike OpenKey,
// it raises when the key cannot be made.
bool TRegistry::CreateKey(const String& Key) {
  std::vector<String> parts;
  TRegistryStore* store;
  if (!ResolveKey(Key, parts, store)) {
    Fail(store ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    throw ERegistryException(SRegCreateFailed, {Key});
  }
  std::lock_guard<std::mutex> g(store->Mutex);
  store->Refresh();
  if (!FindNode(store->Root(), parts)) {
    CheckSound(store);
    if (!ChangeStore(store, {{TRegChange::rcCreateKey, parts, String(), REG_NONE, String()}})) {
      throw ERegistryException(SRegCreateFailed, {Key});
    }
  }
  Fail(ERROR_SUCCESS);
  return true;
}

// Deletes the key with all its subkeys. A missing key gives false, whereas a damaged store raises.
bool TRegistry::DeleteKey(const String& Key) {
  std::vector<String> parts;
  TRegistryStore* store;
  // An empty name would be the current key itself, and "\" the root: neither
  // is deleted through this call.
  if (Key.empty() || Key == "\\" || !ResolveKey(Key, parts, store) || parts.empty()) {
    Fail(ERROR_INVALID_PARAMETER);
    return false;
  }
  std::lock_guard<std::mutex> g(store->Mutex);
  store->Refresh();
  CheckSound(store);
  if (!FindNode(store->Root(), parts)) {
    Fail(ERROR_FILE_NOT_FOUND);
    return false;
  }
  if (!ChangeStore(store, {{TRegChange::rcDeleteKey, parts, String(), REG_NONE, String()}})) return false;
  Fail(ERROR_SUCCESS);
  return true;
}

bool TRegistry::KeyExists(const String& Key) {
  std::vector<String> parts;
  TRegistryStore* store;
  // The answer is all a caller gets: a bad path or root gives false without an error code being
  // recorded.
  if (!ResolveKey(Key, parts, store)) return false;
  std::lock_guard<std::mutex> g(store->Mutex);
  store->Refresh();
  return FindNode(store->Root(), parts) != nullptr;
}

// The way to the data for all the typed readers. Type and Data are set only when the answer is
// true.
bool TRegistry::GetValue(const String& Name, Cardinal& Type, String& Data) {
  if (!FCurrentKey || !FCurrentStore) {
    Fail(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!(FCurrentAccess & KEY_QUERY_VALUE)) {
    Fail(ERROR_ACCESS_DENIED);
    return false;
  }
  std::lock_guard<std::mutex> g(FCurrentStore->Mutex);
  FCurrentStore->Refresh();
  const TRegNode* n = FindNode(FCurrentStore->Root(), FCurrentParts);
  // The key was deleted after it was opened, perhaps by another process, as its path no longer
  // leads anywhere.
  if (!n) {
    Fail(Status(FCurrentStore, ERROR_KEY_DELETED));
    return false;
  }
  const TRegValue* v = n->FindValue(Name);
  if (!v) {
    Fail(Status(FCurrentStore, ERROR_FILE_NOT_FOUND));
    return false;
  }
  Type = v->Type;
  // Copied while the mutex is held; v points into the tree, which another thread may replace
  // afterwards.
  Data = v->Data;
  Fail(Status(FCurrentStore, ERROR_SUCCESS));
  return true;
}

// The way out for all the typed writers. Each failure records its code and raises, so a caller
// that gets control back knows that the change was taken.
void TRegistry::PutValue(const String& Name, Cardinal Type, const String& Data) {
  auto fail = [&](Integer Error) {
    Fail(Error);
    throw ERegistryException(SRegSetDataFailed, {Name});
  };
  if (!FCurrentKey || !FCurrentStore) fail(ERROR_INVALID_HANDLE);
  if (!(FCurrentAccess & KEY_SET_VALUE)) fail(ERROR_ACCESS_DENIED);
  if (Utf16Length(Name) > MaxValueNameLength) fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> g(FCurrentStore->Mutex);
  FCurrentStore->Refresh();
  CheckSound(FCurrentStore);
  // Checked here because ApplyChange would make the missing key again, and a write through an old
  // handle would bring a deleted key back.
  if (!FindNode(FCurrentStore->Root(), FCurrentParts)) fail(ERROR_KEY_DELETED);
  if (!ChangeStore(FCurrentStore, {{TRegChange::rcSetValue, FCurrentParts, Name, Type, Data}})) {
    fail(ERROR_CANTWRITE);
  }
  Fail(ERROR_SUCCESS);
}

bool TRegistry::DeleteValue(const String& Name) {
  if (!FCurrentKey || !FCurrentStore) {
    Fail(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!(FCurrentAccess & KEY_SET_VALUE)) {
    Fail(ERROR_ACCESS_DENIED);
    return false;
  }
  std::lock_guard<std::mutex> g(FCurrentStore->Mutex);
  FCurrentStore->Refresh();
  CheckSound(FCurrentStore);
  const TRegNode* n = FindNode(FCurrentStore->Root(), FCurrentParts);
  if (!n || !n->FindValue(Name)) {
    // Tells apart a missing value and a key that is itself gone.
    Fail(n ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED);
    return false;
  }
  if (!ChangeStore(FCurrentStore, {{TRegChange::rcDeleteValue, FCurrentParts, Name, REG_NONE, String()}})) {
    return false;
  }
  Fail(ERROR_SUCCESS);
  return true;
}

bool TRegistry::GetDataInfo(const String& ValueName, TRegDataInfo& Value) {
  Value = TRegDataInfo();
  Cardinal type;
  String data;
  if (!GetValue(ValueName, type, data)) return false;
  Value.RegData = DataTypeOf(type);
  Value.DataSize = DataSizeOf({ValueName, type, data});
  return true;
}

Integer TRegistry::GetDataSize(const String& ValueName) {
  TRegDataInfo info;
  // -1 marks a failure, since 0 is the size of an empty binary value.
  return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

TRegDataType TRegistry::GetDataType(const String& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.RegData : rdUnknown;
}

bool TRegistry::GetKeyInfo(TRegKeyInfo& Value) {
  Value = TRegKeyInfo();
  if (!FCurrentKey || !FCurrentStore) {
    Fail(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!(FCurrentAccess & KEY_QUERY_VALUE)) {
    Fail(ERROR_ACCESS_DENIED);
    return false;
  }
  std::lock_guard<std::mutex> g(FCurrentStore->Mutex);
  FCurrentStore->Refresh();
  const TRegNode* n = FindNode(FCurrentStore->Root(), FCurrentParts);
  if (!n) {
    Fail(Status(FCurrentStore, ERROR_KEY_DELETED));
    return false;
  }
  Value.NumSubKeys = static_cast<Integer>(n->SubKeys.size());
  for (const auto& [k, child] : n->SubKeys)
    Value.MaxSubKeyLen = std::max(Value.MaxSubKeyLen, static_cast<Integer>(Utf16Length(child->Name)));
  Value.NumValues = static_cast<Integer>(n->Values.size());
  for (const TRegValue& v : n->Values) {
    Value.MaxValueLen = std::max(Value.MaxValueLen, static_cast<Integer>(Utf16Length(v.Name)));
    Value.MaxDataLen = std::max(Value.MaxDataLen, DataSizeOf(v));
  }
  // The time belongs to the store's file, so all keys of a root give the same one; it is 0 while
  // there is no file.
  Value.FileTime = FCurrentStore->FileTime();
  Fail(Status(FCurrentStore, ERROR_SUCCESS));
  return true;
}

void TRegistry::GetKeyNames(TStrings* Strings) {
  CheckStringsArg(Strings);
  TStringsUpdate update(Strings);
  // Cleared before the checks, so the list is empty after a failure and does not show old names.
  Strings->Clear();
  if (!FCurrentKey || !FCurrentStore) {
    Fail(ERROR_INVALID_HANDLE);
    return;
  }
  if (!(FCurrentAccess & KEY_ENUMERATE_SUB_KEYS)) {
    Fail(ERROR_ACCESS_DENIED);
    return;
  }
  // The names are gathered under the lock and added after it is released, so that code set off by
  // Add can use the registry without blocking on the same mutex. They come in the order of their
  // folded names.
  std::vector<String> names;
  {
    std::lock_guard<std::mutex> g(FCurrentStore->Mutex);
    FCurrentStore->Refresh();
    const TRegNode* n = FindNode(FCurrentStore->Root(), FCurrentParts);
    if (!n) {
      Fail(Status(FCurrentStore, ERROR_KEY_DELETED));
      return;
    }
    for (const auto& [k, child] : n->SubKeys) names.push_back(child->Name);
  }
  for (const String& s : names) Strings->Add(s);
  Fail(Status(FCurrentStore, ERROR_SUCCESS));
}

void TRegistry::GetValueNames(TStrings* Strings) {
  CheckStringsArg(Strings);
  TStringsUpdate update(Strings);
  Strings->Clear();
  if (!FCurrentKey || !FCurrentStore) {
    Fail(ERROR_INVALID_HANDLE);
    return;
  }
  if (!(FCurrentAccess & KEY_QUERY_VALUE)) {
    Fail(ERROR_ACCESS_DENIED);
    return;
  }
  // Copied first and added without the lock, as in GetKeyNames, but in the order the values were
  // made.
  std::vector<String> names;
  {
    std::lock_guard<std::mutex> g(FCurrentStore->Mutex);
    FCurrentStore->Refresh();
    const TRegNode* n = FindNode(FCurrentStore->Root(), FCurrentParts);
    if (!n) {
      Fail(Status(FCurrentStore, ERROR_KEY_DELETED));
      return;
    }
    for (const TRegValue& v : n->Values) names.push_back(v.Name);
  }
  for (const String& s : names) Strings->Add(s);
  Fail(Status(FCurrentStore, ERROR_SUCCESS));
}

// Goes through GetKeyInfo, so it needs the right to query values and is false when no key is open.
bool TRegistry::HasSubKeys() {
  TRegKeyInfo info;
  return GetKeyInfo(info) && info.NumSubKeys > 0;
}

bool TRegistry::ValueExists(const String& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info);
}

// Copies a key and all below it to a new path of the same store, and with Delete removes the old
// one. It gathers the whole work as a list of changes first and hands that over in one call.
void TRegistry::MoveKey(const String& OldName, const String& NewName, bool Delete) {
  std::vector<String> from, to;
  TRegistryStore *fromStore, *toStore;
  if (!ResolveKey(OldName, from, fromStore) || !ResolveKey(NewName, to, toStore) || from.empty() ||
      fromStore != toStore) {
    Fail(ERROR_INVALID_PARAMETER);
    return;
  }
  // A key cannot be moved into itself or below itself.
  bool inside = to.size() >= from.size();
  // From A\B, the target A\B\C is inside, for its first two names match, and so is a\b; the target
  // A\X is not.
  for (std::size_t i = 0; inside && i < from.size(); ++i) inside = Fold(from[i]) == Fold(to[i]);
  if (inside) {
    Fail(ERROR_INVALID_PARAMETER);
    return;
  }
  std::lock_guard<std::mutex> g(fromStore->Mutex);
  fromStore->Refresh();
  const TRegNode* source = FindNode(fromStore->Root(), from);
  // Nothing is done when the source is missing or the target exists, so two keys are never merged.
  if (!source || FindNode(fromStore->Root(), to)) return;
  CheckSound(fromStore);
  // The copy, key by key from a stack of our own; the keys below the source
  // must still fit under the new name.
  std::vector<TRegChange> changes;
  std::vector<std::pair<const TRegNode*, std::vector<String>>> todo{{source, to}};
  while (!todo.empty()) {
    auto [n, path] = std::move(todo.back());
    todo.pop_back();
    if (path.size() > MaxKeyDepth) {
      Fail(ERROR_INVALID_PARAMETER);
      return;
    }
    // The changes hold copies of names and data, because applying them may replace the tree the
    // nodes belong to. A key comes before its subkeys.
    changes.push_back({TRegChange::rcCreateKey, path, String(), REG_NONE, String()});
    for (const TRegValue& v : n->Values) changes.push_back({TRegChange::rcSetValue, path, v.Name, v.Type, v.Data});
    for (auto it = n->SubKeys.rbegin(); it != n->SubKeys.rend(); ++it) {
      std::vector<String> sub = path;
      sub.push_back(it->second->Name);
      todo.emplace_back(it->second.get(), std::move(sub));
    }
  }
  // The deletion comes last, and in the same batch, so an immediate save writes the copy and the
  // removal together.
  if (Delete) changes.push_back({TRegChange::rcDeleteKey, from, String(), REG_NONE, String()});
  if (!ChangeStore(fromStore, changes)) throw ERegistryException(SRegCreateFailed, {NewName});
  Fail(ERROR_SUCCESS);
}

// Does nothing when the old value is missing or the new name is taken. Names are compared folded,
// so a new name that differs only in case counts as taken.
void TRegistry::RenameValue(const String& OldName, const String& NewName) {
  Cardinal type;
  String data;
  if (!ValueExists(OldName) || ValueExists(NewName) || !GetValue(OldName, type, data)) return;
  if (!(FCurrentAccess & KEY_SET_VALUE)) {
    Fail(ERROR_ACCESS_DENIED);
    throw ERegistryException(SRegSetDataFailed, {NewName});
  }
  // Locked only now, since ValueExists and GetValue above take the same mutex themselves.
  std::lock_guard<std::mutex> g(FCurrentStore->Mutex);
  CheckSound(FCurrentStore);
  // The renamed value is a new one to the key and goes to the end of its values.
  if (!ChangeStore(FCurrentStore, {{TRegChange::rcSetValue, FCurrentParts, NewName, type, data},
                                   {TRegChange::rcDeleteValue, FCurrentParts, OldName, REG_NONE, String()}}))
    throw ERegistryException(SRegSetDataFailed, {NewName});
}

void TRegistry::ReadError(const String& Name) { throw ERegistryException(SInvalidRegType, {Name}); }

// For values of one type and one exact size. A missing value and one of the wrong kind raise
// different messages, and Buffer is untouched in both cases.
void TRegistry::ReadFixed(const String& Name, Cardinal Type, void* Buffer, std::size_t Size) {
  Cardinal type;
  String data;
  if (!GetValue(Name, type, data)) throw ERegistryException(SRegGetDataFailed, {Name});
  if (type != Type || data.size() != Size) ReadError(Name);
  std::memcpy(Buffer, data.data(), Size);
}

Double TRegistry::ReadDouble(const String& Name) {
  Double v;
  ReadFixed(Name, REG_BINARY, &v, sizeof v);
  return v;
}

// A missing value gives 0, but data larger than the buffer raises and is not cut short. A null
// Buffer counts as room for 0 bytes.
Integer TRegistry::ReadBinaryData(const String& Name, void* Buffer, Integer BufSize) {
  Cardinal type;
  String data;
  if (!GetValue(Name, type, data)) return 0;
  const TRegDataType rd = DataTypeOf(type);
  // Types known only as rdUnknown are let through as raw bytes; a qword gives its 8 bytes.
  if ((rd != rdBinary && rd != rdUnknown) || static_cast<Int64>(data.size()) > (Buffer ? BufSize : 0))
    ReadError(Name);
  if (!data.empty()) std::memcpy(Buffer, data.data(), data.size());
  return static_cast<Integer>(data.size());
}

bool TRegistry::ReadBool(const String& Name) { return ReadInteger(Name) != 0; }

Currency TRegistry::ReadCurrency(const String& Name) {
  Int64 raw;
  ReadFixed(Name, REG_BINARY, &raw, sizeof raw);
  return Currency::FromRaw(raw);
}

// These four differ only in name: the stored double comes back whole, so ReadDate does not cut off
// a time of day.
TDateTime TRegistry::ReadDate(const String& Name) { return ReadDouble(Name); }
TDateTime TRegistry::ReadDateTime(const String& Name) { return ReadDouble(Name); }
Double TRegistry::ReadFloat(const String& Name) { return ReadDouble(Name); }
TDateTime TRegistry::ReadTime(const String& Name) { return ReadDouble(Name); }

Integer TRegistry::ReadInteger(const String& Name) {
  Cardinal type;
  String data;
  if (!GetValue(Name, type, data)) throw ERegistryException(SRegGetDataFailed, {Name});
  if (type != REG_DWORD || data.size() != 4) ReadError(Name);
  // The stored bits are read as signed: ffffffff gives -1.
  return static_cast<Integer>(FromLittleEndian(data));
}

Int64 TRegistry::ReadInt64(const String& Name) {
  Cardinal type;
  String data;
  if (!GetValue(Name, type, data)) throw ERegistryException(SRegGetDataFailed, {Name});
  if (type == REG_QWORD && data.size() == 8) return static_cast<Int64>(FromLittleEndian(data));
  // Goes through Integer to keep the sign: a dword ffffffff gives -1, not 4294967295.
  if (type == REG_DWORD && data.size() == 4) return static_cast<Integer>(FromLittleEndian(data));
  ReadError(Name);
}

String TRegistry::ReadString(const String& Name) {
  Cardinal type;
  String data;
  // A missing value gives an empty text, unlike the number readers, which raise.
  if (!GetValue(Name, type, data)) return String();
  if (!IsStringType(type)) ReadError(Name);
  return data;
}

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize) {
  // A null Buffer is allowed with size 0, which stores an empty binary value.
  if (BufSize < 0 || (!Buffer && BufSize > 0)) {
    Fail(ERROR_INVALID_PARAMETER);
    throw ERegistryException(SRegSetDataFailed, {Name});
  }
  PutValue(Name, REG_BINARY, BufSize ? String(static_cast<const char*>(Buffer), static_cast<std::size_t>(BufSize)) : String());
}

void TRegistry::WriteBool(const String& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

void TRegistry::WriteCurrency(const String& Name, const Currency& Value) {
  const Int64 raw = Value.Raw();
  String data(sizeof raw, '\0');
  std::memcpy(data.data(), &raw, sizeof raw);
  PutValue(Name, REG_BINARY, data);
}

void TRegistry::WriteDate(const String& Name, TDateTime Value) { PutValue(Name, REG_BINARY, DoubleData(Value)); }
void TRegistry::WriteDateTime(const String& Name, TDateTime Value) { PutValue(Name, REG_BINARY, DoubleData(Value)); }
void TRegistry::WriteFloat(const String& Name, Double Value) { PutValue(Name, REG_BINARY, DoubleData(Value)); }
void TRegistry::WriteTime(const String& Name, TDateTime Value) { PutValue(Name, REG_BINARY, DoubleData(Value)); }

void TRegistry::WriteExpandString(const String& Name, const String& Value) { PutValue(Name, REG_EXPAND_SZ, Value); }

// The unsigned cast keeps the bits, so -1 is stored as ff ff ff ff and ReadInteger gives -1 again.
void TRegistry::WriteInteger(const String& Name, Integer Value) {
  PutValue(Name, REG_DWORD, LittleEndian(static_cast<UInt32>(Value), 4));
}

void TRegistry::WriteInt64(const String& Name, Int64 Value) {
  PutValue(Name, REG_QWORD, LittleEndian(static_cast<UInt64>(Value), 8));
}

void TRegistry::WriteString(const String& Name, const String& Value) { PutValue(Name, REG_SZ, Value); }

TRegistry::TKeyState TRegistry::SaveKeyState() const {
  return {FCurrentKey, FCurrentPath, FCurrentParts, FCurrentAccess, FCurrentStore};
}

// Puts the fields back as they were without flushing or looking the key up; if it has been deleted
// meanwhile, the next call reports that.
void TRegistry::RestoreKeyState(const TKeyState& State) {
  FCurrentKey = State.Key;
  FCurrentPath = State.Path;
  FCurrentParts = State.Parts;
  FCurrentAccess = State.KeyAccess;
  FCurrentStore = State.Store;
}

bool TRegistry::EnterKey(const String& Key, bool CanCreate) { return OpenResolved(Key, CanCreate, FAccess); }


// ---------------------------------------------------------------------------
// TRegIniFile

class TRegistry::TKeyScope {
 public:
  // Make the scope before EnterKey: it remembers the key that is current now, and its destructor
  // puts that key back, also when the call raises.
  explicit TKeyScope(TRegistry& Reg) : FRegistry(Reg), FState(Reg.SaveKeyState()) {}
  ~TKeyScope() { FRegistry.RestoreKeyState(FState); }
  TKeyScope(const TKeyScope&) = delete;
  TKeyScope& operator=(const TKeyScope&) = delete;

 private:
  TRegistry& FRegistry;
  TKeyState FState;
};

TRegIniFile::TRegIniFile(const String& AFileName, Cardinal AAccess) : TRegistry(AAccess), FFileName(AFileName) {
  // Opens the file name as a key, making it if needed; section names are then resolved below it.
  OpenKey(AFileName, true);
}

String TRegIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  TKeyScope scope(*this);
  // An empty Section enters the current key itself. The default is given for a missing section or
  // a missing value, while a value that is not text raises.
  if (!EnterKey(Section, false) || !ValueExists(Ident)) return Default;
  return TRegistry::ReadString(Ident);
}

Integer TRegIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
  TKeyScope scope(*this);
  Cardinal type;
  String data;
  if (!EnterKey(Section, false) || !GetValue(Ident, type, data)) return Default;
  if (type == REG_DWORD && data.size() == 4) return static_cast<Integer>(FromLittleEndian(data));
  // Text is accepted because this class's own WriteInteger stores numbers as text; text that is
  // not a number gives the default.
  if (IsStringType(type)) return StrToIntDef(data, Default);
  ReadError(Ident);
}

bool TRegIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  TKeyScope scope(*this);
  Cardinal type;
  String data;
  if (!EnterKey(Section, false) || !GetValue(Ident, type, data)) return Default;
  if (type == REG_DWORD && data.size() == 4) return FromLittleEndian(data) != 0;
  if (!IsStringType(type)) ReadError(Ident);
  Int64 i;
  // A number is tried first, then the words for true and false: "2" gives true, "0" false, and
  // text that is none of these the default.
  if (TryStrToInt64(data, i)) return i != 0;
  if (SameText(data, DefaultTrueBoolStr)) return true;
  if (SameText(data, DefaultFalseBoolStr)) return false;
  return Default;
}

void TRegIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  TKeyScope scope(*this);
  if (!EnterKey(Section, true)) throw ERegistryException(SRegCreateFailed, {Section});
  TRegistry::WriteString(Ident, Value);
}

void TRegIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
  // Stored as text, as in an INI file, whereas TRegistryIniFile stores a dword.
  WriteString(Section, Ident, IntToStr(Value));
}

void TRegIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TRegIniFile::ReadSection(const String& Section, TStrings* Strings) {
  CheckStringsArg(Strings);
  TKeyScope scope(*this);
  // GetValueNames clears the list by itself, so only the case of a missing section has to do it
  // here.
  if (EnterKey(Section, false))
    GetValueNames(Strings);
  else
    Strings->Clear();
}

void TRegIniFile::ReadSections(TStrings* Strings) { GetKeyNames(Strings); }

void TRegIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  CheckStringsArg(Strings);
  TStringsUpdate update(Strings);
  Strings->Clear();
  TKeyScope scope(*this);
  if (!EnterKey(Section, false)) return;
  TStringList names;
  GetValueNames(&names);
  for (Integer i = 0; i < names.Count(); ++i) {
    Cardinal type;
    String data;
    // A value deleted since its name was listed is left out. The default value, having no name,
    // gives a line that starts with "=".
    if (GetValue(names.Strings(i), type, data)) Strings->Add(names.Strings(i) + "=" + ValueText(type, data));
  }
}

// A missing section is passed over, and so is an empty name, which TRegistry::DeleteKey refuses; a
// damaged store still raises.
void TRegIniFile::EraseSection(const String& Section) { TRegistry::DeleteKey(Section); }

// Deletes one value of the section, not a key; a missing section or value is no error.
void TRegIniFile::DeleteKey(const String& Section, const String& Ident) {
  TKeyScope scope(*this);
  if (EnterKey(Section, false)) DeleteValue(Ident);
}

void TRegIniFile::WriteSectionStrings(const String& Section, const std::vector<std::pair<String, String>>& Values,
                                      bool EraseFirst) {
  // The writes are held back and saved together.
  const bool Lazy = LazyWrite();
  SetLazyWrite(true);
  {
    // Puts the former setting back when a write raises, too.
    TScopeGuard Restore([&] { SetLazyWrite(Lazy); });
    if (EraseFirst) EraseSection(Section);
    for (const auto& [Ident, Value] : Values) WriteString(Section, Ident, Value);
  }
  // If writing was lazy before the call, the changes stay pending for the caller's own flush.
  if (!Lazy) FlushPending();
}

// ---------------------------------------------------------------------------
// TRegistryIniFile

TRegistryIniFile::TRegistryIniFile(const String& AFileName, Cardinal AAccess)
    : TCustomIniFile(AFileName), FRegIniFile(std::make_unique<TRegIniFile>(AFileName, AAccess)) {}

TRegistryIniFile::~TRegistryIniFile() = default;

// False when the section or the value is missing, which the readers below turn into their default.
bool TRegistryIniFile::GetValue(const String& Section, const String& Name, Cardinal& Type, String& Data) {
  TRegistry::TKeyScope scope(*FRegIniFile);
  return FRegIniFile->EnterKey(Section, false) && FRegIniFile->GetValue(Name, Type, Data);
}

// Makes the section when it is missing, and raises when that fails, so a write is not lost in
// silence.
void TRegistryIniFile::PutValue(const String& Section, const String& Name, Cardinal Type, const String& Data) {
  TRegistry::TKeyScope scope(*FRegIniFile);
  if (!FRegIniFile->EnterKey(Section, true)) throw ERegistryException(SRegCreateFailed, {Section});
  FRegIniFile->PutValue(Name, Type, Data);
}

String TRegistryIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  return FRegIniFile->ReadString(Section, Ident, Default);
}

void TRegistryIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  FRegIniFile->WriteString(Section, Ident, Value);
}

Integer TRegistryIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
  Cardinal type;
  String data;
  if (!GetValue(Section, Ident, type, data)) return Default;
  if (type == REG_DWORD && data.size() == 4) return static_cast<Integer>(FromLittleEndian(data));
  if (IsStringType(type)) return StrToIntDef(data, Default);
  // Any other type is an error, not a reason for the default.
  FRegIniFile->ReadError(Ident);
}

void TRegistryIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
  PutValue(Section, Ident, REG_DWORD, LittleEndian(static_cast<UInt32>(Value), 4));
}

Int64 TRegistryIniFile::ReadInt64(const String& Section, const String& Ident, Int64 Default) {
  Cardinal type;
  String data;
  if (!GetValue(Section, Ident, type, data)) return Default;
  if (type == REG_QWORD && data.size() == 8) return static_cast<Int64>(FromLittleEndian(data));
  if (type == REG_DWORD && data.size() == 4) return static_cast<Integer>(FromLittleEndian(data));
  // Reads numbers that were stored as text, such as those TRegIniFile writes.
  if (IsStringType(type)) return StrToInt64Def(data, Default);
  FRegIniFile->ReadError(Ident);
}

void TRegistryIniFile::WriteInt64(const String& Section, const String& Ident, Int64 Value) {
  PutValue(Section, Ident, REG_QWORD, LittleEndian(static_cast<UInt64>(Value), 8));
}

bool TRegistryIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  Cardinal type;
  String data;
  if (!GetValue(Section, Ident, type, data)) return Default;
  if ((type == REG_DWORD && data.size() == 4) || (type == REG_QWORD && data.size() == 8))
    return FromLittleEndian(data) != 0;
  // Text is left to the base class, which reads it through the INI rules.
  if (IsStringType(type)) return TCustomIniFile::ReadBool(Section, Ident, Default);
  FRegIniFile->ReadError(Ident);
}

void TRegistryIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteInteger(Section, Ident, Value ? 1 : 0);
}

namespace {

bool BinaryDouble(Cardinal Type, const String& Data, Double& Value) {
  if (Type != REG_BINARY || Data.size() != sizeof(Double)) return false;
  std::memcpy(&Value, Data.data(), sizeof Value);
  return true;
}

}  // namespace

// Sorts a stored number into binary, text or missing, and raises for any other type. Value is set
// only for ddBinary, so callers must look at the result before they use it.
TRegistryIniFile::TDoubleData TRegistryIniFile::ReadDoubleData(const String& Section, const String& Name,
                                                             Double& Value) {
  Cardinal type;
  String data;
  if (!GetValue(Section, Name, type, data)) return ddMissing;
  if (BinaryDouble(type, data, Value)) return ddBinary;
  if (IsStringType(type)) return ddText;
  FRegIniFile->ReadError(Name);
}

Double TRegistryIniFile::ReadFloat(const String& Section, const String& Name, Double Default) {
  Double v;
  const TDoubleData d = ReadDoubleData(Section, Name, v);
  // Binary data is used as it is, a missing value gives the default, and text is read by the base
  // class. The date and time readers below follow the same pattern.
  return d == ddBinary ? v : d == ddMissing ? Default : TCustomIniFile::ReadFloat(Section, Name, Default);
}

void TRegistryIniFile::WriteFloat(const String& Section, const String& Name, Double Value) {
  PutValue(Section, Name, REG_BINARY, DoubleData(Value));
}

TDateTime TRegistryIniFile::ReadDate(const String& Section, const String& Name, TDateTime Default) {
  Double v;
  const TDoubleData d = ReadDoubleData(Section, Name, v);
  return d == ddBinary ? v : d == ddMissing ? Default : TCustomIniFile::ReadDate(Section, Name, Default);
}

void TRegistryIniFile::WriteDate(const String& Section, const String& Name, TDateTime Value) {
  PutValue(Section, Name, REG_BINARY, DoubleData(Value));
}

TDateTime TRegistryIniFile::ReadTime(const String& Section, const String& Name, TDateTime Default) {
  Double v;
  const TDoubleData d = ReadDoubleData(Section, Name, v);
  return d == ddBinary ? v : d == ddMissing ? Default : TCustomIniFile::ReadTime(Section, Name, Default);
}

void TRegistryIniFile::WriteTime(const String& Section, const String& Name, TDateTime Value) {
  PutValue(Section, Name, REG_BINARY, DoubleData(Value));
}

TDateTime TRegistryIniFile::ReadDateTime(const String& Section, const String& Name, TDateTime Default) {
  Double v;
  const TDoubleData d = ReadDoubleData(Section, Name, v);
  return d == ddBinary ? v : d == ddMissing ? Default : TCustomIniFile::ReadDateTime(Section, Name, Default);
}

void TRegistryIniFile::WriteDateTime(const String& Section, const String& Name, TDateTime Value) {
  PutValue(Section, Name, REG_BINARY, DoubleData(Value));
}

Integer TRegistryIniFile::ReadBinaryStream(const String& Section, const String& Name, TStream* Value) {
  if (!Value) throw EArgumentNilException(SParamIsNil, {"Value"});
  Cardinal type;
  String data;
  if (!GetValue(Section, Name, type, data)) return 0;
  // Binary data kept as text is left to the base class to decode.
  if (IsStringType(type)) return TCustomIniFile::ReadBinaryStream(Section, Name, Value);
  const TRegDataType rd = DataTypeOf(type);
  if (rd != rdBinary && rd != rdUnknown) FRegIniFile->ReadError(Name);
  const Int64 pos = Value->Position();
  Value->WriteBuffer(data.data(), static_cast<Int64>(data.size()));
  // Back to where the data starts, so the caller can read it at once.
  Value->SetPosition(pos);
  return static_cast<Integer>(data.size());
}

void TRegistryIniFile::WriteBinaryStream(const String& Section, const String& Name, TStream* Value) {
  if (!Value) throw EArgumentNilException(SParamIsNil, {"Value"});
  const Int64 pos = Value->Position();
  String data;
  char buf[4096];
  // Reads from the stream's current position to its end, in pieces, so the size need not be known.
  for (;;) {
    Int64 n = Value->Read(buf, sizeof buf);
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  // The position is put back before the write, so it is right even if PutValue raises.
  Value->SetPosition(pos);
  PutValue(Section, Name, REG_BINARY, data);
}

void TRegistryIniFile::ReadSection(const String& Section, TStrings* Strings) {
  FRegIniFile->ReadSection(Section, Strings);
}

void TRegistryIniFile::ReadSections(TStrings* Strings) { FRegIniFile->ReadSections(Strings); }

// Lists the keys below Section by names relative to it. When Section holds B and B holds C, a
// recursive call gives "B" and "B\C", each key before its subkeys.
void TRegistryIniFile::ReadSubSections(const String& Section, TStrings* Strings, bool Recurse) {
  CheckStrings(Strings);
  TStringsUpdate update(Strings);
  Strings->Clear();
  std::function<void(const String&, const String&)> list = [&](const String& Key, const String& Prefix) {
    TStringList names;
    {
      // The scope ends before the recursion below, because each Key is a path from the base key
      // and must be resolved from there.
      TRegistry::TKeyScope scope(*FRegIniFile);
      if (!FRegIniFile->EnterKey(Key, false)) return;
      FRegIniFile->GetKeyNames(&names);
    }
    for (Integer i = 0; i < names.Count(); ++i) {
      const String name = names.Strings(i);
      Strings->Add(Prefix + name);
      // With an empty Key the name stands alone; a leading backslash would make the path start at
      // the root.
      if (Recurse) list(Key.empty() ? name : Key + "\\" + name, Prefix + name + "\\");
    }
  };
  list(Section, String());
}

void TRegistryIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  FRegIniFile->ReadSectionValues(Section, Strings);
}

bool TRegistryIniFile::ValueExists(const String& Section, const String& Ident) {
  Cardinal type;
  String data;
  return GetValue(Section, Ident, type, data);
}

void TRegistryIniFile::EraseSection(const String& Section) { FRegIniFile->EraseSection(Section); }

void TRegistryIniFile::DeleteKey(const String& Section, const String& Ident) {
  FRegIniFile->DeleteKey(Section, Ident);
}

// Saves only what lazy writing has held back; other writes are already in the file.
void TRegistryIniFile::UpdateFile() { FRegIniFile->FlushPending(); }

}  // namespace vx
