#pragma once
// The registry: TRegistry, the class library's access to the Windows
// registry's keys and typed values, TRegIniFile, its INI-style face (sections
// are subkeys, idents are values) and TRegistryIniFile, a TCustomIniFile over
// it. Here the registry is a store of our own: one text file per root key,
// "<directory>/HKEY_CURRENT_USER.reg" and so on, in the directory of
// RegistryStoreDirectory().
//
// Keys are paths of names separated by "\" ("Software\Vexor\Grid"), found
// without regard to case and kept in the case they were created with. A path
// that starts with "\" is taken from the root key, any other from the current
// key. A key name is 1 to 255 characters of valid UTF-8 without "\" and
// control characters. Value names may be anything; "" is the key's default
// (unnamed) value.
//
// Every TRegistry of a process sees the same keys at once, as on Windows, and
// changes made by other processes appear at the next call. With LazyWrite
// (the default) changes are saved to the file at CloseKey and at destruction;
// without it at every change. A save takes the store's lock
// ("<file>.lock"), reads the file again, applies the process's changes to what
// is there and replaces the file atomically, so writers in several processes
// do not lose each other's keys and values, and a failed save leaves the old
// file whole (the changes stay pending for the next save).
//
// The store file ("Vexor Registry Store 1" on its first line):
//   [HKEY_CURRENT_USER\Software\Vexor]       a key (every key has its line)
//   @="text"                                 the default value, a string
//   "Name"="text"                            REG_SZ
//   "Path"=expand:"%HOME%\\bin"              REG_EXPAND_SZ
//   "Count"=dword:0000002a                   REG_DWORD
//   "Big"=qword:000000000000002a             REG_QWORD
//   "Data"=hex:01,ff,00                      REG_BINARY
//   "Other"=hex(7):41,00                     any other type, by number
//   ; a comment
// Strings are UTF-8 between double quotes with \\, \", \n, \r, \t and \xHH
// (a byte: control characters and bytes that are not UTF-8). Keys nest at
// most 512 levels, as in the Windows registry.
//
// A file that does not follow this is damaged, and is never overwritten: the
// keys and values before the damaged line can still be read (everything else
// reads as missing, so callers get their defaults, and LastError is then
// ERROR_REGISTRY_CORRUPT, 1015, as Windows numbers it), while every change
// raises ERegistryException "Registry store <file> is damaged at line <n>:
// <what>". Each save keeps the file it replaces as "<file>.bak", so going
// back to the last sound file is one rename.

#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/ErrorCodes.h"
#include "platform/rtl/IniFiles.h"

namespace vx {

class Currency;
class TRegistryStore;

VX_DECLARE_EXCEPTION(ERegistryException, Exception)

// A key handle. The roots have their Windows values.
using HKEY = NativeUInt;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKEY HKEY_USERS = 0x80000003;
inline constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;
inline constexpr HKEY HKEY_DYN_DATA = 0x80000006;

// Access rights, as Windows numbers them.
inline constexpr Cardinal KEY_QUERY_VALUE = 0x0001;
inline constexpr Cardinal KEY_SET_VALUE = 0x0002;
inline constexpr Cardinal KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr Cardinal KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr Cardinal KEY_NOTIFY = 0x0010;
inline constexpr Cardinal KEY_CREATE_LINK = 0x0020;
inline constexpr Cardinal KEY_WOW64_64KEY = 0x0100;
inline constexpr Cardinal KEY_WOW64_32KEY = 0x0200;
inline constexpr Cardinal KEY_READ = 0x00020019;
inline constexpr Cardinal KEY_WRITE = 0x00020006;
inline constexpr Cardinal KEY_EXECUTE = 0x00020019;
inline constexpr Cardinal KEY_ALL_ACCESS = 0x000F003F;

// Value types, as Windows numbers them.
inline constexpr Cardinal REG_NONE = 0;
inline constexpr Cardinal REG_SZ = 1;
inline constexpr Cardinal REG_EXPAND_SZ = 2;
inline constexpr Cardinal REG_BINARY = 3;
inline constexpr Cardinal REG_DWORD = 4;
inline constexpr Cardinal REG_MULTI_SZ = 7;
inline constexpr Cardinal REG_QWORD = 11;

// REG_QWORD, REG_MULTI_SZ and the other types are rdUnknown, as in the class
// library.
enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  // Bytes, as Windows counts them: strings as UTF-16 with their terminating
  // zero, REG_DWORD 4, REG_QWORD 8, binary data its length.
  Integer DataSize = 0;
};

struct TRegKeyInfo {
  Integer NumSubKeys = 0;
  Integer MaxSubKeyLen = 0;  // in UTF-16 units, as Windows counts
  Integer NumValues = 0;
  Integer MaxValueLen = 0;
  Integer MaxDataLen = 0;
  // The store file's last change, in 100 ns units since 1601 (a FILETIME).
  Int64 FileTime = 0;
};

// The directory of the store files: the one set here, else
// $XDG_CONFIG_HOME/vexor/registry, else $HOME/.config/vexor/registry. It is
// made (mode 0700) by the first save. An empty Path goes back to the default.
// Registry objects keep using the directory their open key is in.
String RegistryStoreDirectory();
void SetRegistryStoreDirectory(const String& Path);

// "HKEY_CURRENT_USER" for HKEY_CURRENT_USER...; "" for a handle that is no root.
String RootKeyToName(HKEY Key);

// One change of a store, kept until it is saved (defined with the store).
struct TRegChange;

class TRegistry : public TObject {
  VX_CLASS(TRegistry, TObject)
 public:
  TRegistry() : TRegistry(KEY_ALL_ACCESS) {}
  explicit TRegistry(Cardinal AAccess);
  // Closes the key, saving pending changes. A destructor cannot raise: if
  // that save fails the changes stay pending for the next save in the process.
  ~TRegistry() override;

  // Saves the pending changes of the store (raises ERegistryException
  // "Unable to write to <file>" when that fails) and closes the key.
  void CloseKey();
  // Creates Key and the keys on its path; the current key stays. True when
  // the key is there; a key that cannot be made raises ERegistryException
  // "Failed to create key <Key>".
  bool CreateKey(const String& Key);
  // Deletes Key with its subkeys; false when it does not exist. The root
  // cannot be deleted.
  bool DeleteKey(const String& Key);
  bool DeleteValue(const String& Name);
  // False (Value cleared) when the value does not exist.
  bool GetDataInfo(const String& ValueName, TRegDataInfo& Value);
  // -1 when the value does not exist.
  Integer GetDataSize(const String& ValueName);
  TRegDataType GetDataType(const String& ValueName);
  bool GetKeyInfo(TRegKeyInfo& Value);
  // Clear Strings, then list the subkeys (in order of their names, ignoring
  // case) or the values (in the order they were made; "" for a default value).
  void GetKeyNames(TStrings* Strings);
  void GetValueNames(TStrings* Strings);
  bool HasSubKeys();
  bool KeyExists(const String& Key);
  // Copies the key OldName with its values and subkeys to NewName (both
  // relative to the current key unless absolute) and, with Delete, removes
  // OldName. Does nothing when OldName is missing or NewName exists.
  void MoveKey(const String& OldName, const String& NewName, bool Delete);
  // Makes Key the current key; CanCreate creates it and the keys on its path.
  // False when it does not exist (or cannot be made); the current key then
  // stays. A path deeper than 512 keys is refused (ERROR_INVALID_PARAMETER).
  // In a damaged store a missing key opens empty with CanCreate, without
  // being made, so that reads give defaults and the first write raises.
  bool OpenKey(const String& Key, bool CanCreate);
  // Opens with KEY_READ, which Access becomes: writes then fail.
  bool OpenKeyReadOnly(const String& Key);

  // Reading a value that does not exist raises ERegistryException "Failed to
  // get data for '<Name>'" (ReadString gives "" instead, and ReadBinaryData
  // 0, as in the class library); a value of another type raises
  // ERegistryException "Invalid data type for '<Name>'".
  // Binary (or rdUnknown) data into Buffer; a Buffer smaller than the data
  // raises "Invalid data type". Returns the count of bytes.
  Integer ReadBinaryData(const String& Name, void* Buffer, Integer BufSize);
  // An integer value (nonzero is true).
  bool ReadBool(const String& Name);
  // 8 bytes of binary data.
  Currency ReadCurrency(const String& Name);
  TDateTime ReadDate(const String& Name);
  TDateTime ReadDateTime(const String& Name);
  Double ReadFloat(const String& Name);
  TDateTime ReadTime(const String& Name);
  // REG_DWORD.
  Integer ReadInteger(const String& Name);
  // REG_QWORD, or a REG_DWORD widened.
  Int64 ReadInt64(const String& Name);
  // REG_SZ or REG_EXPAND_SZ (not expanded).
  String ReadString(const String& Name);
  // Does nothing when OldName is missing or NewName exists.
  void RenameValue(const String& OldName, const String& NewName);
  bool ValueExists(const String& Name);

  // Writing without an open key, to a key opened without KEY_SET_VALUE or to
  // a key that was deleted, and saving failures raise ERegistryException
  // "Failed to set data for '<Name>'".
  void WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize);
  void WriteBool(const String& Name, bool Value);
  void WriteCurrency(const String& Name, const Currency& Value);
  void WriteDate(const String& Name, TDateTime Value);
  void WriteDateTime(const String& Name, TDateTime Value);
  void WriteExpandString(const String& Name, const String& Value);
  void WriteFloat(const String& Name, Double Value);
  void WriteInteger(const String& Name, Integer Value);
  void WriteInt64(const String& Name, Int64 Value);
  void WriteString(const String& Name, const String& Value);
  void WriteTime(const String& Name, TDateTime Value);

  // 0 when no key is open.
  HKEY CurrentKey() const { return FCurrentKey; }
  // The open key's path below the root, without a leading "\".
  const String& CurrentPath() const { return FCurrentPath; }
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool Value) { FLazyWrite = Value; }
  HKEY RootKey() const { return FRootKey; }
  // Closes the current key when the root changes (its pending changes are
  // saved by the next CloseKey or the destructor).
  void SetRootKey(HKEY Value);
  String RootKeyName() const { return RootKeyToName(FRootKey); }
  // The rights keys are opened with.
  Cardinal Access() const { return FAccess; }
  void SetAccess(Cardinal Value) { FAccess = Value; }
  // The Windows error code of the last call that failed; ERROR_SUCCESS after
  // one that succeeded.
  Integer LastError() const { return FLastError; }

 protected:
  // The open key, saved and put back around work on another key.
  struct TKeyState {
    HKEY Key = 0;
    String Path;
    std::vector<String> Parts;
    Cardinal KeyAccess = 0;
    TRegistryStore* Store = nullptr;
  };
  TKeyState SaveKeyState() const;
  void RestoreKeyState(const TKeyState& State);
  // Makes Key (relative to the current key; "" is the current key itself)
  // current for work that a TKeyScope undoes afterwards; false when it does
  // not exist and cannot be made.
  bool EnterKey(const String& Key, bool CanCreate);
  // Puts the key state back at the end of its scope.
  class TKeyScope;
  // A value's type and data, read from the current key; false when missing.
  bool GetValue(const String& Name, Cardinal& Type, String& Data);
  void PutValue(const String& Name, Cardinal Type, const String& Data);
  // Raises ERegistryException "Invalid data type for '<Name>'".
  [[noreturn]] void ReadError(const String& Name);
  // Saves the pending changes of the stores this object changed, keeping
  // the key open. Raises ERegistryException "Unable to write to <file>".
  void FlushPending();

  friend class TRegistryIniFile;

 private:
  TRegistryStore* StoreForRoot() const;
  // The key's path: from the root when it starts with "\" (or no key is
  // open), else from the current key. False when a name on it is not valid.
  bool ResolveKey(const String& Key, std::vector<String>& Parts, TRegistryStore*& Store) const;
  bool OpenResolved(const String& Key, bool CanCreate, Cardinal KeyAccess);
  void Fail(Integer Error) { FLastError = Error; }
  // Raises the damage of a damaged Store, which is never changed.
  void CheckSound(TRegistryStore* Store);
  void Touch(TRegistryStore* Store);
  // Makes Changes in Store, at once without LazyWrite; false (LastError
  // ERROR_CANTWRITE) when saving them failed.
  bool ChangeStore(TRegistryStore* Store, const std::vector<TRegChange>& Changes);
  // Reads a value that must be of Type and Size bytes (0: any size).
  void ReadFixed(const String& Name, Cardinal Type, void* Buffer, std::size_t Size);
  Double ReadDouble(const String& Name);

  HKEY FRootKey = HKEY_CURRENT_USER;
  HKEY FCurrentKey = 0;
  String FCurrentPath;
  std::vector<String> FCurrentParts;
  Cardinal FCurrentAccess = 0;
  TRegistryStore* FCurrentStore = nullptr;
  Cardinal FAccess;
  bool FLazyWrite = true;
  Integer FLastError = ERROR_SUCCESS;
  std::vector<TRegistryStore*> FTouched;  // stores with changes of ours, saved by CloseKey
};

// The registry as an INI file, as the class library's: FileName is a key
// below HKEY_CURRENT_USER that the constructor opens, creating it; sections
// are its subkeys ("" is the key itself) and idents their values. Integers
// and booleans are written as strings, as the class library's; reading
// takes them as strings or as REG_DWORD. ReadString of a value that is no
// string raises "Invalid data type for '<Ident>'", as in the class library.
class TRegIniFile : public TRegistry {
  VX_CLASS(TRegIniFile, TRegistry)
 public:
  explicit TRegIniFile(const String& AFileName) : TRegIniFile(AFileName, KEY_ALL_ACCESS) {}
  TRegIniFile(const String& AFileName, Cardinal AAccess);
  ~TRegIniFile() override = default;

  String ReadString(const String& Section, const String& Ident, const String& Default);
  Integer ReadInteger(const String& Section, const String& Ident, Integer Default);
  bool ReadBool(const String& Section, const String& Ident, bool Default);
  void WriteString(const String& Section, const String& Ident, const String& Value);
  void WriteInteger(const String& Section, const String& Ident, Integer Value);
  void WriteBool(const String& Section, const String& Ident, bool Value);
  // Each clears Strings first. The value names of Section; the subkeys of
  // the key; "Name=Value" for each value (integers in decimal, binary data
  // in hex).
  void ReadSection(const String& Section, TStrings* Strings);
  void ReadSections(TStrings* Strings);
  void ReadSectionValues(const String& Section, TStrings* Strings);
  // Deletes the subkey Section.
  void EraseSection(const String& Section);
  // Deletes the value Ident of Section.
  void DeleteKey(const String& Section, const String& Ident);
  // Section erased first when EraseFirst, then each Ident and Value written
  // into it in order, as one change of the store: with LazyWrite it is
  // saved with the other pending changes, else here in one save, which
  // raises ERegistryException "Unable to write to <file>" when it fails and
  // leaves the file as it was.
  void WriteSectionStrings(const String& Section, const std::vector<std::pair<String, String>>& Values,
                           bool EraseFirst);
  using TRegistry::DeleteKey;
  using TRegistry::ReadBool;
  using TRegistry::ReadInteger;
  using TRegistry::ReadString;
  using TRegistry::WriteBool;
  using TRegistry::WriteInteger;
  using TRegistry::WriteString;

  const String& FileName() const { return FFileName; }

 private:
  String FFileName;
};

// A TCustomIniFile over TRegIniFile: INI code that writes layouts can write
// them to the registry. Typed values are stored typed: integers and booleans
// as REG_DWORD, Int64 as REG_QWORD, floats, dates and times as 8 bytes of
// binary data, streams as binary data; reading takes each also as a string.
class TRegistryIniFile : public TCustomIniFile {
  VX_CLASS(TRegistryIniFile, TCustomIniFile)
 public:
  explicit TRegistryIniFile(const String& AFileName) : TRegistryIniFile(AFileName, KEY_ALL_ACCESS) {}
  TRegistryIniFile(const String& AFileName, Cardinal AAccess);
  ~TRegistryIniFile() override;

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  Integer ReadInteger(const String& Section, const String& Ident, Integer Default) override;
  void WriteInteger(const String& Section, const String& Ident, Integer Value) override;
  Int64 ReadInt64(const String& Section, const String& Ident, Int64 Default) override;
  void WriteInt64(const String& Section, const String& Ident, Int64 Value) override;
  bool ReadBool(const String& Section, const String& Ident, bool Default) override;
  void WriteBool(const String& Section, const String& Ident, bool Value) override;
  Double ReadFloat(const String& Section, const String& Name, Double Default) override;
  void WriteFloat(const String& Section, const String& Name, Double Value) override;
  TDateTime ReadDate(const String& Section, const String& Name, TDateTime Default) override;
  void WriteDate(const String& Section, const String& Name, TDateTime Value) override;
  TDateTime ReadTime(const String& Section, const String& Name, TDateTime Default) override;
  void WriteTime(const String& Section, const String& Name, TDateTime Value) override;
  TDateTime ReadDateTime(const String& Section, const String& Name, TDateTime Default) override;
  void WriteDateTime(const String& Section, const String& Name, TDateTime Value) override;
  Integer ReadBinaryStream(const String& Section, const String& Name, TStream* Value) override;
  void WriteBinaryStream(const String& Section, const String& Name, TStream* Value) override;
  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSubSections(const String& Section, TStrings* Strings, bool Recurse = false) override;
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  bool ValueExists(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  // Saves the pending changes.
  void UpdateFile() override;

  TRegIniFile* RegIniFile() const { return FRegIniFile.get(); }

 private:
  // Type and data of Section's value Name; false when missing.
  bool GetValue(const String& Section, const String& Name, Cardinal& Type, String& Data);
  // How a float, date or time value is stored: absent, as a binary double
  // (Value holds it) or as text; any other type raises the read error.
  enum TDoubleData { ddMissing, ddBinary, ddText };
  TDoubleData ReadDoubleData(const String& Section, const String& Name, Double& Value);
  void PutValue(const String& Section, const String& Name, Cardinal Type, const String& Data);
  std::unique_ptr<TRegIniFile> FRegIniFile;
};

}  // namespace vx
