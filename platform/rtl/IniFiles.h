#pragma once
// INI files: TCustomIniFile, the abstract "section / key = value" store that
// layouts and stored properties are written through; TIniFile, which reads
// and writes the file on every call as the Windows profile API does; and
// TMemIniFile, which keeps the file in memory until UpdateFile.
//
// The file format is the Windows one: "[Section]" headers, "Key=Value" lines,
// ";" comment lines. Sections and keys are found without regard to case
// (Unicode letters included) and the blanks around a name, a key and a value
// are not part of them. A value is kept as written otherwise, "=" and ";"
// included. A value cannot hold a line break (it would come back as keys and
// sections of its own): WriteString refuses one, and callers who mean to
// write several lines use WriteLines.
//
// Typed values are text: integers in decimal (read also as "$1F" / "0x1F"),
// booleans as "1" / "0", floats with "." whatever the locale and with the
// digits that give the same double back, dates as "yyyy-mm-dd", times as
// "hh:nn:ss.zzz" and both as "yyyy-mm-dd hh:nn:ss.zzz". Reading also accepts
// the locale's own forms (its decimal separator, its date and time formats),
// so files written by applications that used those still read. A value that
// does not read as the type gives the default.
//
// Saving never leaves a half-written file: the new text goes to a temporary
// file beside it, which then replaces the old one. Writers of the same file
// (objects or processes, through its real name or through a symbolic link)
// take turns through the file's lock (see StoreFiles.h) and each applies only
// its own changes to what is in the file at that moment, so none loses
// another's keys. A save that fails raises EIniFileException "Unable to write
// to <FileName>" and leaves the file as it was.
//
// Text is never replaced silently. A file without a byte-order mark is read
// line by line: a line that is valid UTF-8 is UTF-8, any other is in the
// Windows code page 1252, as older programs wrote them. Rewriting keeps the
// bytes of the lines it does not change; a new line is written in the file's
// code page when that holds it, else in UTF-8.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace vx {

class TEncoding;
class TStream;
class TStrings;

VX_DECLARE_EXCEPTION(EIniFileException, Exception)

// The separator of ReadSubSections: "Layouts\Grid" is a sub-section of "Layouts".
inline constexpr char SectionNameSeparator = '\\';

class TCustomIniFile : public TObject {
  VX_CLASS(TCustomIniFile, TObject)
 public:
  explicit TCustomIniFile(const String& AFileName) : FFileName(AFileName) {}
  ~TCustomIniFile() override = default;

  // The value of Ident, or Default when the section or the key is missing.
  virtual String ReadString(const String& Section, const String& Ident, const String& Default) = 0;
  // In a file, names with a line break and keys containing "=" or starting
  // with "[" or ";" cannot be stored: TIniFile and TMemIniFile raise
  // EIniFileException "'<name>' is not a valid section or key name" for them
  // and write nothing; a value with a line break (CR or LF) raises
  // EIniFileException "The value of '<Ident>' holds a line break".
  virtual void WriteString(const String& Section, const String& Ident, const String& Value) = 0;
  // Several lines at once: the first line of Lines is the value of Ident,
  // every further line that is not blank a "Key=Value" line of Section. A
  // line that is not one (a section header, a comment, an invalid name)
  // raises EIniFileException "'<line>' is not a valid section or key name"
  // before anything is written.
  void WriteLines(const String& Section, const String& Ident, const String& Lines);

  virtual Integer ReadInteger(const String& Section, const String& Ident, Integer Default);
  virtual void WriteInteger(const String& Section, const String& Ident, Integer Value);
  virtual Int64 ReadInt64(const String& Section, const String& Ident, Int64 Default);
  virtual void WriteInt64(const String& Section, const String& Ident, Int64 Value);
  // An integer (nonzero is true). The class library reads only integers, so
  // "True" gave the default; here "True" and "False" (any case) read as what
  // they say. Anything else gives Default.
  virtual bool ReadBool(const String& Section, const String& Ident, bool Default);
  // "1" or "0".
  virtual void WriteBool(const String& Section, const String& Ident, bool Value);
  virtual Double ReadFloat(const String& Section, const String& Name, Double Default);
  virtual void WriteFloat(const String& Section, const String& Name, Double Value);
  virtual TDateTime ReadDate(const String& Section, const String& Name, TDateTime Default);
  virtual void WriteDate(const String& Section, const String& Name, TDateTime Value);
  virtual TDateTime ReadTime(const String& Section, const String& Name, TDateTime Default);
  virtual void WriteTime(const String& Section, const String& Name, TDateTime Value);
  virtual TDateTime ReadDateTime(const String& Section, const String& Name, TDateTime Default);
  virtual void WriteDateTime(const String& Section, const String& Name, TDateTime Value);
  // The value is upper-case hex, two digits a byte. Reading writes the bytes
  // at Value's position, leaves the position where it was and returns the
  // count (0 for a missing or empty value); a value that is not hex raises
  // EIniFileException "Invalid binary value for '<Name>'" and writes nothing.
  // Writing takes Value from its position to its end and leaves the position.
  virtual Integer ReadBinaryStream(const String& Section, const String& Name, TStream* Value);
  virtual void WriteBinaryStream(const String& Section, const String& Name, TStream* Value);

  // Each clears Strings first. Null Strings raise EArgumentNilException.
  // The key names of Section, in file order.
  virtual void ReadSection(const String& Section, TStrings* Strings) = 0;
  virtual void ReadSections(TStrings* Strings) = 0;
  // The names below Section ("A\B\C" is "B" below "A"; with Recurse "B\C"),
  // without duplicates; an empty Section lists the top-level names.
  virtual void ReadSubSections(const String& Section, TStrings* Strings, bool Recurse = false);
  // "Key=Value" lines.
  virtual void ReadSectionValues(const String& Section, TStrings* Strings) = 0;

  // As the class library: a section exists when it holds at least one key.
  virtual bool SectionExists(const String& Section);
  virtual bool ValueExists(const String& Section, const String& Ident);
  virtual void EraseSection(const String& Section) = 0;
  virtual void DeleteKey(const String& Section, const String& Ident) = 0;
  // Writes what is not written yet.
  virtual void UpdateFile() = 0;

  const String& FileName() const { return FFileName; }

 protected:
  // Raises EArgumentNilException for a null Strings.
  static void CheckStrings(const TStrings* Strings);

  String FFileName;
};

namespace detail {
class TIniDocument;
}

// Reads the file on every call and rewrites it on every change, as the
// Windows profile API does (WritePrivateProfileString), so objects and
// processes that share the file see each other's changes at once.
//
// As the Windows API does, reading removes one pair of matching quotes ('..'
// or "..") around a value; writing encloses a value in double quotes when it
// would not read back otherwise (it starts or ends with a blank, or is itself
// enclosed in quotes), so every value reads back exactly. Comments, blank
// lines and the lines of other keys stay as they are. A file without a
// byte-order mark is read line by line as above; a rewrite keeps the file's
// encoding, its byte-order mark and its line breaks. A missing file reads as
// empty; a file that exists but cannot be read raises EFOpenError.
class TIniFile : public TCustomIniFile {
  VX_CLASS(TIniFile, TCustomIniFile)
 public:
  explicit TIniFile(const String& AFileName);
  ~TIniFile() override;

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  bool SectionExists(const String& Section) override;
  bool ValueExists(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  // Every change is in the file already: nothing to do.
  void UpdateFile() override {}

 private:
  // The file as it is now (parsed again only when its bytes changed).
  const detail::TIniDocument& Current();
  // Runs Change on the file's current contents under the file's lock and
  // saves the result when Change says it changed something.
  void Modify(const std::function<bool(detail::TIniDocument&)>& Change);

  std::unique_ptr<detail::TIniDocument> FCache;
  String FCacheBytes;
  bool FCacheValid = false;
};

// Keeps the whole file in memory: reads come from memory, changes stay there
// until UpdateFile writes them (or the destructor does, with AutoSave).
//
// As the class library's, it reads values as they are in the file, quotes
// included (TIniFile removes them), and the blanks at the ends of a value do
// not survive a save and a load. Comments and blank lines are not part of
// the strings GetStrings gives, but a save keeps those of the file (the class
// library's drops them, which destroys the notes people keep in their files).
//
// UpdateFile merges, where the class library overwrites: under the file's
// lock it reads the file again, applies only the changes this object made
// since it was loaded (values set, keys deleted, sections erased) and saves
// the result, which is then also the object's contents. So two objects that
// write the same file do not lose each other's keys. After Clear, SetStrings
// or Rename without reload, the object's contents replace the file's.
class TMemIniFile : public TCustomIniFile {
  VX_CLASS(TMemIniFile, TCustomIniFile)
 public:
  // Encoding null: found from the file's byte-order mark, else UTF-8 (or the
  // Windows code page 1252 for a file that is not valid UTF-8). The encoding
  // is not owned; one given here is kept, otherwise the file's own is (with
  // lines that are not UTF-8 read in code page 1252, as TIniFile reads
  // them). CaseSensitive compares names exactly; otherwise UseLocale
  // ignores the case of every letter and !UseLocale that of ASCII letters
  // only. A file that exists but cannot be read raises EFOpenError.
  explicit TMemIniFile(const String& AFileName);
  TMemIniFile(const String& AFileName, TEncoding* AEncoding);
  TMemIniFile(const String& AFileName, TEncoding* AEncoding, bool ACaseSensitive);
  TMemIniFile(const String& AFileName, TEncoding* AEncoding, bool ACaseSensitive, bool AUseLocale);
  // With AutoSave and unsaved changes, saves them. A destructor cannot raise,
  // so a failure there is lost: call UpdateFile to see it.
  ~TMemIniFile() override;

  void Clear();
  void DeleteKey(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  // Appends "[Section]", its lines and an empty line per section to List.
  void GetStrings(TStrings* List);
  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  bool SectionExists(const String& Section) override;
  bool ValueExists(const String& Section, const String& Ident) override;
  // Uses FileName from now on; with Reload the contents become that file's
  // (unsaved changes are dropped), else the next UpdateFile writes the
  // contents there.
  void Rename(const String& AFileName, bool Reload);
  // Replaces the contents with List read as the lines of a file.
  void SetStrings(TStrings* List);
  void UpdateFile() override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;

  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  bool UseLocale() const { return FUseLocale; }
  void SetUseLocale(bool Value);
  // The encoding UpdateFile writes; null until set or found by a load (then
  // UTF-8 is written). One that was set and cannot hold a value that is
  // written gives way to UTF-8 at the next UpdateFile, so no character is
  // lost.
  TEncoding* Encoding() const { return FEncoding; }
  void SetEncoding(TEncoding* Value);
  bool AutoSave() const { return FAutoSave; }
  void SetAutoSave(bool Value) { FAutoSave = Value; }
  // Changes not yet saved.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  // The changes UpdateFile will replay on the file: one per key written or
  // deleted and one per section erased since the last load or save,
  // however often each was changed.
  Integer PendingChanges() const;

 private:
  class TChangeLog;
  void LoadValues();
  void Changed();
  void ApplyMode();
  TEncoding* RequestedEncoding() const;

  std::unique_ptr<detail::TIniDocument> FDocument;
  std::unique_ptr<TChangeLog> FChanges;  // since the load, replayed by UpdateFile
  bool FReplaceFile = false;             // Clear / SetStrings / Rename: write all
  TEncoding* FEncoding = nullptr;
  bool FEncodingGiven = false;  // set by the caller rather than found in the file
  bool FCaseSensitive = false;
  bool FUseLocale = true;
  bool FAutoSave = false;
  bool FModified = false;
};

}  // namespace vx
