#pragma once
// TStrings, the class library's abstract list of strings with associated
// objects, and TStringList, its in-memory implementation.
//
// TStrings gives every descendant the same text forms (Text, CommaText,
// DelimitedText), name=value access, loading and saving in an encoding and
// change batching; a descendant supplies storage through Get, GetCount,
// Put, PutObject, Insert, Delete and Clear (a memo's lines, a list box's
// items). Index errors raise EStringListError "List index out of bounds
// (<index>)" and change nothing.

#include <functional>

#include "platform/rtl/Events.h"
#include "platform/rtl/Persistent.h"

namespace vx {

class TEncoding;
class TStream;
class TStrings;
class TStringList;

enum TDuplicates { dupIgnore, dupAccept, dupError };

enum TStringsOption { soStrictDelimiter, soWriteBOM, soTrailingLineBreak, soUseLocale };
using TStringsOptions = TSet<TStringsOption, 4>;

// The class library's enumerator: MoveNext, then Current.
class TStringsEnumerator {
 public:
  explicit TStringsEnumerator(const TStrings* AStrings) : FStrings(AStrings) {}
  String Current() const;
  String GetCurrent() const { return Current(); }
  bool MoveNext();

 private:
  const TStrings* FStrings;
  Integer FIndex = -1;
};

class TStrings : public TPersistent {
  VX_CLASS(TStrings, TPersistent)
 public:
  TStrings() = default;
  ~TStrings() override = default;

  // Appends S (a sorted list puts it in place); returns its index.
  virtual Integer Add(const String& S);
  virtual Integer AddObject(const String& S, TObject* AObject);
  // Adds "Name<NameValueSeparator>Value"; returns this list for chaining.
  TStrings* AddPair(const String& Name, const String& Value);
  TStrings* AddPair(const String& Name, const String& Value, TObject* AObject);
  void Append(const String& S) { Add(S); }
  // Adds the strings and objects of Strings (which may be this list) as one
  // change. A null Strings raises EArgumentNilException.
  virtual void AddStrings(TStrings* Strings);
  // Appends the texts of Strings (not their objects), each with AObject:
  // all of them or, on an exception, none.
  virtual void AppendStrings(TStrings* Strings, TObject* AObject);
  void AddStrings(const TStringDynArray& Strings);
  // Objects pairs with Strings; a shorter Objects leaves the rest null.
  void AddStrings(const TStringDynArray& Strings, const std::vector<TObject*>& Objects);
  // From another TStrings: its strings, objects and text settings
  // (Delimiter, QuoteChar, NameValueSeparator, LineBreak, Options,
  // DefaultEncoding, Encoding). Assigning a list to itself does nothing.
  void Assign(TPersistent* Source) override;
  // Replaces the strings and objects with those of Source, keeping this
  // list's settings.
  void SetStrings(TStrings* Source);

  // Batch changes: SetUpdateState(true) at the first BeginUpdate and
  // SetUpdateState(false) at the matching EndUpdate. An EndUpdate without a
  // BeginUpdate does nothing.
  void BeginUpdate();
  void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }

  virtual void Clear() = 0;
  virtual void Delete(Integer Index) = 0;
  // Index may be Count (append).
  virtual void Insert(Integer Index, const String& S) = 0;
  virtual void InsertObject(Integer Index, const String& S, TObject* AObject);
  virtual void Exchange(Integer Index1, Integer Index2);
  virtual void Move(Integer CurIndex, Integer NewIndex);
  // First index whose string compares equal by CompareStrings, or -1.
  virtual Integer IndexOf(const String& S) const;
  // First index whose name (the text before NameValueSeparator) compares
  // equal to Name, or -1. Strings without a separator have no name.
  virtual Integer IndexOfName(const String& Name) const;
  virtual Integer IndexOfObject(const TObject* AObject) const;
  // Same count and the same strings, compared exactly; objects are ignored.
  bool Equals(const TStrings* Strings) const;

  // Reading detects a byte-order mark (UTF-8, UTF-16 LE or BE) when Encoding
  // is null, falls back to DefaultEncoding without one, and remembers the
  // encoding used in Encoding(). Writing with a null Encoding uses
  // Encoding() when a load set it, else DefaultEncoding; the encoding's
  // byte-order mark is written first when WriteBOM is on. Null streams raise
  // EArgumentNilException.
  virtual void LoadFromStream(TStream* Stream, TEncoding* AEncoding = nullptr);
  virtual void SaveToStream(TStream* Stream, TEncoding* AEncoding = nullptr) const;
  virtual void LoadFromFile(const String& FileName, TEncoding* AEncoding = nullptr);
  virtual void SaveToFile(const String& FileName, TEncoding* AEncoding = nullptr) const;

  TStringDynArray ToStringArray() const;
  std::vector<TObject*> ToObjectArray() const;
  TStringsEnumerator GetEnumerator() const { return TStringsEnumerator(this); }

  Integer Count() const { return GetCount(); }
  Integer Capacity() const { return GetCapacity(); }
  // A hint for storage; the base ignores it.
  virtual void SetCapacity(Integer NewCapacity);
  String Strings(Integer Index) const { return Get(Index); }
  void SetStrings(Integer Index, const String& S) { Put(Index, S); }
  TObject* Objects(Integer Index) const { return GetObject(Index); }
  void SetObjects(Integer Index, TObject* AObject) { PutObject(Index, AObject); }

  // The text before the first NameValueSeparator; "" when there is none.
  String Names(Integer Index) const;
  // The same, but the whole string when it has no separator.
  String KeyNames(Integer Index) const;
  // The value of the first entry named Name; "" when there is none.
  String Values(const String& Name) const;
  // Replaces the entry's value, or adds "Name=Value"; an empty Value deletes
  // the entry.
  void SetValues(const String& Name, const String& Value);
  // The text after the first separator of entry Index; "" for a negative
  // Index or an entry without a separator.
  String ValueFromIndex(Integer Index) const;
  // An empty Value deletes the entry; a negative Index adds a new entry with
  // an empty name. An entry without a separator keeps its text as the name.
  void SetValueFromIndex(Integer Index, const String& Value);
  Char NameValueSeparator() const { return FSettings.NameValueSeparator; }
  void SetNameValueSeparator(Char Value) { FSettings.NameValueSeparator = Value; }

  // Every line followed by LineBreak (the last one only with
  // TrailingLineBreak). Setting splits on CR LF, LF and CR when LineBreak is
  // one of those, else on LineBreak alone.
  String Text() const { return GetTextStr(); }
  void SetText(const String& Value) { SetTextStr(Value); }
  String GetText() const { return GetTextStr(); }
  const String& LineBreak() const { return FSettings.LineBreak; }
  void SetLineBreak(const String& Value) { FSettings.LineBreak = Value; }
  bool TrailingLineBreak() const { return FSettings.Options.Contains(soTrailingLineBreak); }
  void SetTrailingLineBreak(bool Value) { SetOption(soTrailingLineBreak, Value); }

  // The items joined by Delimiter. An item is quoted (QuoteChar, inner
  // quotes doubled) when it contains the delimiter or the quote, or, unless
  // StrictDelimiter, a space or control character. A single empty item is
  // written as two quotes. Setting splits at delimiters (and, unless
  // StrictDelimiter, at runs of spaces and control characters, which are
  // otherwise skipped around items), undoing the quoting.
  String DelimitedText() const;
  void SetDelimitedText(const String& Value);
  // DelimitedText with ',' and '"' and StrictDelimiter off, whatever the
  // list's own settings.
  String CommaText() const;
  void SetCommaText(const String& Value);
  Char Delimiter() const { return FSettings.Delimiter; }
  void SetDelimiter(Char Value) { FSettings.Delimiter = Value; }
  Char QuoteChar() const { return FSettings.QuoteChar; }
  void SetQuoteChar(Char Value) { FSettings.QuoteChar = Value; }
  bool StrictDelimiter() const { return FSettings.Options.Contains(soStrictDelimiter); }
  void SetStrictDelimiter(bool Value) { SetOption(soStrictDelimiter, Value); }

  bool WriteBOM() const { return FSettings.Options.Contains(soWriteBOM); }
  void SetWriteBOM(bool Value) { SetOption(soWriteBOM, Value); }
  // Compare with the locale's collation (AnsiCompareText/AnsiCompareStr)
  // rather than ordinally (CompareText/CompareStr).
  bool UseLocale() const { return FSettings.Options.Contains(soUseLocale); }
  void SetUseLocale(bool Value) { SetOption(soUseLocale, Value); }
  TStringsOptions Options() const { return FSettings.Options; }
  void SetOptions(const TStringsOptions& Value);

  // The encoding that saving uses when none is given and no load has set
  // Encoding: TEncoding::Default() (UTF-8) unless set. Null restores that.
  TEncoding* DefaultEncoding() const;
  void SetDefaultEncoding(TEncoding* Value) { FSettings.DefaultEncoding = Value; }
  // The encoding of the last load; null before one.
  TEncoding* Encoding() const { return FSettings.Encoding; }

  // Range-for over the strings (by value).
  class iterator {
   public:
    iterator(const TStrings* AStrings, Integer AIndex) : FStrings(AStrings), FIndex(AIndex) {}
    String operator*() const { return FStrings->Get(FIndex); }
    iterator& operator++() {
      ++FIndex;
      return *this;
    }
    friend bool operator==(const iterator& A, const iterator& B) { return A.FIndex == B.FIndex; }

   private:
    const TStrings* FStrings;
    Integer FIndex;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, GetCount()); }

 protected:
  // Raises EStringListError with Msg formatted with Data.
  [[noreturn]] static void Error(const char* Msg, Integer Data);
  String ExtractName(const String& S) const;

  virtual String Get(Integer Index) const = 0;
  virtual Integer GetCount() const = 0;
  virtual Integer GetCapacity() const { return GetCount(); }
  // The base keeps no objects: null, and PutObject ignores them.
  virtual TObject* GetObject(Integer Index) const;
  virtual void PutObject(Integer Index, TObject* AObject);
  // The base deletes the entry and inserts S with the old object.
  virtual void Put(Integer Index, const String& S);
  virtual String GetTextStr() const;
  virtual void SetTextStr(const String& Value);
  virtual void SetEncoding(TEncoding* Value) { FSettings.Encoding = Value; }
  virtual void SetUpdateState(bool Updating);
  // The order and equality IndexOf, IndexOfName and sorting use.
  virtual Integer CompareStrings(const String& S1, const String& S2) const;
  // Called when a setting that CompareStrings depends on has changed.
  virtual void ComparisonChanged() {}

  // Runs Body, which changes the list in several steps, between BeginUpdate
  // and EndUpdate. A descendant that can undo its changes overrides it so
  // that an exception from Body leaves the list as it was.
  virtual void Batch(const std::function<void()>& Body);

  // Streams the strings as the defined property "Strings", a list of
  // strings: written when there are any (or when they differ from the
  // ancestor's), read back replacing the list.
  void DefineProperties(TFiler* Filer) override;

  struct TSettings {
    Char Delimiter = U',';
    Char QuoteChar = U'"';
    Char NameValueSeparator = U'=';
    String LineBreak = "\n";
    TStringsOptions Options{soWriteBOM, soTrailingLineBreak, soUseLocale};
    TEncoding* DefaultEncoding = nullptr;
    TEncoding* Encoding = nullptr;
  };
  TSettings& Settings() { return FSettings; }

 private:
  void SetOption(TStringsOption Option, bool Value);
  String DelimitedTextOf(Char ADelimiter, Char AQuoteChar, bool AStrict) const;
  void SetDelimitedTextOf(const String& Value, Char ADelimiter, Char AQuoteChar, bool AStrict);
  // Replaces the contents with Lines as one change.
  void ReplaceWith(const TStringDynArray& Lines);

  TSettings FSettings;
  Integer FUpdateCount = 0;
};

// Compares the entries at Index1 and Index2 of List, as the list's sort
// asks; negative when the first sorts first.
using TStringListSortCompare = std::function<Integer(TStringList* List, Integer Index1, Integer Index2)>;

// The in-memory string list. A sorted list keeps its entries in the order
// of CompareStrings (case-insensitive unless CaseSensitive) and applies
// Duplicates when adding; Insert, Put, Exchange and Move on it raise
// EStringListError "Operation not allowed on sorted list". With OwnsObjects
// the list frees an entry's object when the entry is deleted or cleared
// (after the entry has left the list); replacing an object through
// SetObjects does not free the old one, as in the class library.
//
// Operations that change several entries (Text, CommaText, DelimitedText,
// AddStrings, Assign, LoadFromStream) either succeed or, on an exception
// (a duplicate in a dupError list, say), leave the list as it was.
class TStringList : public TStrings {
  VX_CLASS(TStringList, TStrings)
 public:
  TStringList() = default;
  explicit TStringList(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}
  TStringList(Char AQuoteChar, Char ADelimiter);
  TStringList(Char AQuoteChar, Char ADelimiter, const TStringsOptions& AOptions);
  TStringList(TDuplicates ADuplicates, bool ASorted, bool ACaseSensitive);
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;
  ~TStringList() override;

  Integer Add(const String& S) override;
  // On a sorted list a string already there is ignored (dupIgnore: the
  // existing index is returned and AObject is not taken), raises
  // EStringListError "String list does not allow duplicates" (dupError) or
  // is added before its equals (dupAccept).
  Integer AddObject(const String& S, TObject* AObject) override;
  // Unsorted, the texts of a TStringList go in at once (one change notice),
  // not one AddObject each: a class that overrides InsertItem overrides
  // this too.
  void AppendStrings(TStrings* Strings, TObject* AObject) override;
  // From a TStringList also Sorted, Duplicates and CaseSensitive (not
  // OwnsObjects); the entries are copied in the source's order.
  void Assign(TPersistent* Source) override;
  void Clear() override;
  void Delete(Integer Index) override;
  void Exchange(Integer Index1, Integer Index2) override;
  void Move(Integer CurIndex, Integer NewIndex) override;
  // Sorted list: binary search; true when S is there, Index being its first
  // occurrence, else false with Index where S would be inserted. The class
  // library's Find is only meaningful on sorted lists; on an unsorted one
  // this searches linearly and gives the first occurrence, or false with
  // Index = Count.
  virtual bool Find(const String& S, Integer& Index) const;
  Integer IndexOf(const String& S) const override;
  void Insert(Integer Index, const String& S) override;
  void InsertObject(Integer Index, const String& S, TObject* AObject) override;
  // Sorts an unsorted list by CompareStrings; does nothing on a sorted one
  // (already in order). Stable.
  virtual void Sort();
  // Sorts an unsorted list with Compare, which reads the entries by index
  // (the list does not move while Compare runs). Stable; an exception from
  // Compare leaves the order as it was.
  virtual void CustomSort(const TStringListSortCompare& Compare);

  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool Sorted() const { return FSorted; }
  // Turning Sorted on sorts the list (existing duplicates stay).
  void SetSorted(bool Value);
  bool CaseSensitive() const { return FCaseSensitive; }
  // A sorted list is sorted again in the new order.
  void SetCaseSensitive(bool Value);
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(const TNotifyEvent& Value) { FOnChanging = Value; }

  // Raises EStringListError "List capacity out of bounds" below Count.
  void SetCapacity(Integer NewCapacity) override;

 protected:
  // Fire OnChanging before and OnChange after every change, outside updates.
  virtual void Changed();
  virtual void Changing();
  // Puts an entry at Index without the sorted-list checks.
  virtual void InsertItem(Integer Index, const String& S, TObject* AObject);
  void ExchangeItems(Integer Index1, Integer Index2);

  String Get(Integer Index) const override;
  Integer GetCount() const override { return static_cast<Integer>(FList.size()); }
  Integer GetCapacity() const override { return static_cast<Integer>(FList.capacity()); }
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;
  void Put(Integer Index, const String& S) override;
  void SetUpdateState(bool Updating) override;
  Integer CompareStrings(const String& S1, const String& S2) const override;
  void ComparisonChanged() override;
  void Batch(const std::function<void()>& Body) override;
  // The entry's text without a copy (Index checked).
  const String& StringRef(Integer Index) const;

 private:
  struct TStringItem {
    String FString;
    TObject* FObject = nullptr;
  };
  void CheckIndex(Integer Index) const;
  void CheckNotSorted() const;
  void Resort();
  // Frees an owned object now, or at the end of the running batch.
  void FreeObject(TObject* AObject);

  std::vector<TStringItem> FList;
  TDuplicates FDuplicates = dupIgnore;
  bool FSorted = false;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
  Integer FBatchDepth = 0;
  std::vector<TObject*> FPendingFree;  // owned objects deleted during a batch
};

}  // namespace vx
