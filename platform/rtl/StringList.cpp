/*
 * Implements lists of strings with an optional object per entry: TStrings builds text, name/value,
 * delimited and stream handling on a few basic operations, and TStringList supplies those over the
 * vector FList. Loaded text is decoded, split into lines and handed to ReplaceWith, which clears
 * the list and adds the lines in one Batch. Batch merges notifications, and in TStringList it also
 * restores the entries after an exception and puts off freeing owned objects. While FSorted is
 * set, Find relies on the order given by CompareStrings, so edits by position are refused and a
 * change of comparison rule must sort again.
 */
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_IMPLEMENT_CLASS(TStrings)
VX_IMPLEMENT_CLASS(TStringList)

// TSettings spells the default line break out to keep the header light.
static_assert(std::string_view(sLineBreak) == "\n");

namespace {

// Spaces and control characters: what separates and surrounds items of
// delimited text unless the delimiter is strict.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

// An empty What matches nowhere, so scans that advance by What.size() cannot stall. Pos may equal
// S.size(), which simply gives no match, but must not exceed it.
bool At(const String& S, std::size_t Pos, const String& What) {
  return !What.empty() && S.compare(Pos, What.size(), What) == 0;
}

TStringDynArray SplitLines(const String& Value, const String& LineBreak) {
  TStringDynArray Lines;
  const std::size_t n = Value.size();
  std::size_t p = 0;
  // With any of the three usual breaks set, all three are recognised: "a\r\nb\rc" gives a, b and
  // c. A break at the very end adds no line, so "a\n" is one entry and "a\n\n" is two.
  if (LineBreak == "\n" || LineBreak == "\r\n" || LineBreak == "\r") {
    while (p < n) {
      const std::size_t Start = p;
      while (p < n && Value[p] != '\r' && Value[p] != '\n') ++p;
      Lines.push_back(Value.substr(Start, p - Start));
      // CR is tested before LF so that the pair CR LF is taken as one break.
      if (p < n && Value[p] == '\r') ++p;
      if (p < n && Value[p] == '\n') ++p;
    }
  } else if (LineBreak.empty()) {
    // Without a break string nothing can be split, so the whole text becomes one entry, and empty
    // text none.
    if (n) Lines.push_back(Value);
  } else {
    while (p < n) {
      std::size_t Next = Value.find(LineBreak, p);
      if (Next == String::npos) Next = n;
      Lines.push_back(Value.substr(p, Next - p));
      // Here too a final break adds nothing: "a||b||" split at "||" gives a and b.
      p = Next == n ? n : Next + LineBreak.size();
    }
  }
  return Lines;
}

}  // namespace

// ---------------------------------------------------------------------------
// TStringsEnumerator

String TStringsEnumerator::Current() const { return FStrings->Strings(FIndex); }

bool TStringsEnumerator::MoveNext() {
  // Count is read again on each call, so entries appended during the enumeration are visited too.
  if (FIndex >= FStrings->Count() - 1) return false;
  ++FIndex;
  return true;
}

// ---------------------------------------------------------------------------
// TStrings

void TStrings::Error(const char* Msg, Integer Data) { throw EStringListError(Msg, {Data}); }

// Appends through Insert. A sorted TStringList refuses Insert and therefore has its own Add.
Integer TStrings::Add(const String& S) {
  Integer Result = GetCount();
  Insert(Result, S);
  return Result;
}

Integer TStrings::AddObject(const String& S, TObject* AObject) {
  Integer Result = Add(S);
  // Uses the index Add returned, because a list may place the entry somewhere other than at the
  // end.
  PutObject(Result, AObject);
  return Result;
}

TStrings* TStrings::AddPair(const String& Name, const String& Value) {
  // An empty Value is stored as an entry that ends in the separator, whereas SetValues with an
  // empty Value deletes the entry.
  Add(Name + CharToStr(NameValueSeparator()) + Value);
  return this;
}

TStrings* TStrings::AddPair(const String& Name, const String& Value, TObject* AObject) {
  AddObject(Name + CharToStr(NameValueSeparator()) + Value, AObject);
  return this;
}

void TStrings::AddStrings(TStrings* Strings) {
  if (!Strings) throw EArgumentNilException(SParamIsNil, {"Strings"});
  // Taken first: Strings may be this list.
  AddStrings(Strings->ToStringArray(), Strings->ToObjectArray());
}

void TStrings::AppendStrings(TStrings* Strings, TObject* AObject) {
  if (!Strings) throw EArgumentNilException(SParamIsNil, {"Strings"});
  // Copied first because Strings may be this list, which grows during the loop. An empty source
  // returns before Batch, so no notification is raised.
  const TStringDynArray Texts = Strings->ToStringArray();
  if (Texts.empty()) return;
  Batch([&] {
    for (const String& S : Texts) AddObject(S, AObject);
  });
}

void TStrings::AddStrings(const TStringDynArray& Strings) { AddStrings(Strings, {}); }

void TStrings::AddStrings(const TStringDynArray& Strings, const std::vector<TObject*>& Objects) {
  if (Strings.empty()) return;
  Batch([&] {
    // Objects may be shorter than Strings, even empty; entries beyond its end get no object.
    for (std::size_t i = 0; i < Strings.size(); ++i)
      AddObject(Strings[i], i < Objects.size() ? Objects[i] : nullptr);
  });
}

void TStrings::Assign(TPersistent* Source) {
  if (Source == this) return;
  auto* Src = dynamic_cast<TStrings*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  // Batch covers the entries but not FSettings, so the settings are saved here and put back if
  // anything below throws.
  const TSettings Saved = FSettings;
  const TStringDynArray Strings = Src->ToStringArray();
  const std::vector<TObject*> Objects = Src->ToObjectArray();
  try {
    Batch([&] {
      Clear();
      // Set before the entries are added, because the locale option steers the comparison by which
      // a sorted list places them. The list is empty at this point, so nothing needs sorting
      // again.
      FSettings = Src->FSettings;
      AddStrings(Strings, Objects);
    });
  } catch (...) {
    FSettings = Saved;
    throw;
  }
}

// Takes over texts and objects only; unlike Assign it keeps this list's own settings.
void TStrings::SetStrings(TStrings* Source) {
  if (!Source) throw EArgumentNilException(SParamIsNil, {"Source"});
  if (Source == this) return;
  const TStringDynArray Strings = Source->ToStringArray();
  const std::vector<TObject*> Objects = Source->ToObjectArray();
  Batch([&] {
    Clear();
    AddStrings(Strings, Objects);
  });
}

void TStrings::BeginUpdate() {
  // Called before the count rises, since TStringList notifies only while the count is 0. EndUpdate
  // mirrors this by lowering the count first. Nested blocks thus cause one notification at the
  // outermost start and one at the outermost end.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go negative.
  if (FUpdateCount == 0) return;
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Batch(const std::function<void()>& Body) {
  BeginUpdate();
  // The guard ends the update even when Body throws. Entries are not restored at this level;
  // TStringList adds that in its own Batch.
  TScopeGuard End([&] { EndUpdate(); });
  Body();
}

void TStrings::InsertObject(Integer Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::Exchange(Integer Index1, Integer Index2) {
  const Integer n = GetCount();
  if (Index1 < 0 || Index1 >= n) Error(SListIndexError, Index1);
  if (Index2 < 0 || Index2 >= n) Error(SListIndexError, Index2);
  Batch([&] {
    // The first entry's text and object are both kept, because the next two steps overwrite them
    // with those of the second.
    TObject* TempObject = GetObject(Index1);
    String TempString = Get(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, TempString);
    PutObject(Index2, TempObject);
  });
}

void TStrings::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  const Integer n = GetCount();
  // Both checked first: the item must not be lost between delete and insert.
  if (CurIndex < 0 || CurIndex >= n) Error(SListIndexError, CurIndex);
  if (NewIndex < 0 || NewIndex >= n) Error(SListIndexError, NewIndex);
  Batch([&] {
    String TempString = Get(CurIndex);
    TObject* TempObject = GetObject(CurIndex);
    PutObject(CurIndex, nullptr);  // so that an owning list does not free it
    Delete(CurIndex);
    // NewIndex is the position after the removal: moving 0 to 2 in a, b, c leaves b, c and then
    // inserts at 2, giving b, c, a.
    InsertObject(NewIndex, TempString, TempObject);
  });
}

Integer TStrings::IndexOf(const String& S) const {
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i)
    if (CompareStrings(Get(i), S) == 0) return i;
  return -1;
}

// The name is what stands before the first separator. Entries without one are skipped, even when
// their whole text equals Name, and the first match wins.
Integer TStrings::IndexOfName(const String& Name) const {
  const String Sep = CharToStr(NameValueSeparator());
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i) {
    const String S = Get(i);
    const std::size_t P = S.find(Sep);
    if (P != String::npos && CompareStrings(S.substr(0, P), Name) == 0) return i;
  }
  return -1;
}

// Passing null finds the first entry that has no object.
Integer TStrings::IndexOfObject(const TObject* AObject) const {
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

// Texts must be identical, including case, even where IndexOf would treat them as equal. Objects
// and settings are not compared.
bool TStrings::Equals(const TStrings* Strings) const {
  if (!Strings) return false;
  if (Strings == this) return true;
  const Integer n = GetCount();
  if (n != Strings->GetCount()) return false;
  for (Integer i = 0; i < n; ++i)
    if (Get(i) != Strings->Get(i)) return false;
  return true;
}

void TStrings::LoadFromStream(TStream* Stream, TEncoding* AEncoding) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  // Reads from the current position to the end of the stream, not from its start.
  const Int64 Size = std::max<Int64>(0, Stream->Size() - Stream->Position());
  TBytes Buffer(static_cast<std::size_t>(Size));
  const Int64 Got = Size ? Stream->Read(Buffer.data(), Size) : 0;
  // Read may deliver fewer bytes than requested, so the buffer is cut to what arrived before it is
  // decoded.
  Buffer.resize(static_cast<std::size_t>(std::max<Int64>(0, Got)));
  TEncoding* Enc = AEncoding;
  // Enc goes in as the caller's choice, possibly null, and is used afterwards as the encoding
  // settled on; the returned length is skipped when decoding. All this precedes Batch, so a failed
  // read or conversion leaves the list untouched.
  const Integer Preamble = TEncoding::GetBufferEncoding(Buffer, Enc, DefaultEncoding());
  const String Value = Enc->GetString(Buffer, Preamble, static_cast<Integer>(Buffer.size()) - Preamble);
  Batch([&] {
    SetTextStr(Value);
    // Kept so that saving writes the file back as it came.
    SetEncoding(Enc);
  });
}

void TStrings::SaveToStream(TStream* Stream, TEncoding* AEncoding) const {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  // The caller's encoding comes first, then the one remembered for this list, for example from
  // loading, then the default.
  TEncoding* Enc = AEncoding ? AEncoding : (Encoding() ? Encoding() : DefaultEncoding());
  // Encoded before the first write, so an error in the conversion leaves nothing in the stream.
  const TBytes Buffer = Enc->GetBytes(GetTextStr());
  if (WriteBOM()) {
    const TBytes Preamble = Enc->GetPreamble();
    if (!Preamble.empty()) Stream->WriteBuffer(Preamble, static_cast<Int64>(Preamble.size()));
  }
  if (!Buffer.empty()) Stream->WriteBuffer(Buffer, static_cast<Int64>(Buffer.size()));
}

void TStrings::LoadFromFile(const String& FileName, TEncoding* AEncoding) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&Stream, AEncoding);
}

void TStrings::SaveToFile(const String& FileName, TEncoding* AEncoding) const {
  WriteFileAtomically(FileName, [&](TStream* Stream) { SaveToStream(Stream, AEncoding); });
}

TStringDynArray TStrings::ToStringArray() const {
  const Integer n = GetCount();
  TStringDynArray Result;
  Result.reserve(static_cast<std::size_t>(n));
  for (Integer i = 0; i < n; ++i) Result.push_back(Get(i));
  return Result;
}

std::vector<TObject*> TStrings::ToObjectArray() const {
  const Integer n = GetCount();
  std::vector<TObject*> Result;
  Result.reserve(static_cast<std::size_t>(n));
  for (Integer i = 0; i < n; ++i) Result.push_back(GetObject(i));
  return Result;
}

// The base class has no storage of its own, so the request has no effect here.
void TStrings::SetCapacity(Integer) {}

String TStrings::ExtractName(const String& S) const {
  const std::size_t P = S.find(CharToStr(NameValueSeparator()));
  return P == String::npos ? String() : S.substr(0, P);
}

String TStrings::Names(Integer Index) const { return ExtractName(Get(Index)); }

// Differs from Names only for an entry without separator: for "abc" Names gives an empty string
// and KeyNames gives "abc".
String TStrings::KeyNames(Integer Index) const {
  const String S = Get(Index);
  const std::size_t P = S.find(CharToStr(NameValueSeparator()));
  return P == String::npos ? S : S.substr(0, P);
}

// An unknown name and an entry with an empty value both give an empty string; IndexOfName tells
// them apart.
String TStrings::Values(const String& Name) const {
  const Integer I = IndexOfName(Name);
  // Cut at the entry's own separator: its name may differ from Name in case
  // and so in length.
  return I >= 0 ? ValueFromIndex(I) : String();
}

void TStrings::SetValues(const String& Name, const String& Value) {
  const Integer I = IndexOfName(Name);
  // An empty Value removes the entry, or does nothing when the name is unknown.
  if (!Value.empty()) {
    const String Entry = Name + CharToStr(NameValueSeparator()) + Value;
    // Added whole (not as an empty entry filled in later), so that a sorted
    // list takes it in place.
    if (I < 0)
      Add(Entry);
    else
      Put(I, Entry);
  } else if (I >= 0) {
    Delete(I);
  }
}

String TStrings::ValueFromIndex(Integer Index) const {
  // A negative Index, such as a failed search returns, gives an empty string; one that is too
  // large goes on to Get.
  if (Index < 0) return String();
  const String S = Get(Index);
  const String Sep = CharToStr(NameValueSeparator());
  const std::size_t P = S.find(Sep);
  // Only the first separator divides the entry, so with '=' the entry "a=b=c" has the value "b=c".
  return P == String::npos ? String() : S.substr(P + Sep.size());
}

void TStrings::SetValueFromIndex(Integer Index, const String& Value) {
  const String Sep = CharToStr(NameValueSeparator());
  // A negative Index adds an entry with an empty name. Otherwise KeyNames supplies the name, so
  // that "abc" without a separator becomes "abc=1" and its text is not lost. An empty Value
  // deletes the entry.
  if (!Value.empty()) {
    if (Index < 0)
      Add(Sep + Value);
    else
      Put(Index, KeyNames(Index) + Sep + Value);
  } else if (Index >= 0) {
    Delete(Index);
  }
}

String TStrings::GetTextStr() const {
  const Integer n = GetCount();
  const String& LB = LineBreak();
  String Result;
  for (Integer i = 0; i < n; ++i) {
    Result += Get(i);
    // The entries a and b give "a\nb\n", or "a\nb" when TrailingLineBreak is off.
    if (i < n - 1 || TrailingLineBreak()) Result += LB;
  }
  return Result;
}

void TStrings::SetTextStr(const String& Value) { ReplaceWith(SplitLines(Value, LineBreak())); }

void TStrings::ReplaceWith(const TStringDynArray& Lines) {
  Batch([&] {
    Clear();
    // Goes through Add, so a sorted list puts each line in its place and applies its rule for
    // duplicates.
    for (const String& S : Lines) Add(S);
  });
}

String TStrings::DelimitedTextOf(Char ADelimiter, Char AQuoteChar, bool AStrict) const {
  const String D = CharToStr(ADelimiter);
  const String Q = CharToStr(AQuoteChar);
  const Integer n = GetCount();
  // A single empty entry is written as a pair of quotes, because empty text already stands for a
  // list without entries.
  if (n == 1 && Get(0).empty()) return Q + Q;
  String Result;
  for (Integer i = 0; i < n; ++i) {
    const String S = Get(i);
    bool Quote = false;
    // Quotes are needed when the entry holds the delimiter, the quote character or, unless strict,
    // a blank; otherwise reading would split it. The entries a, b c and d"e become a,"b c","d""e"
    // with comma and double quote.
    for (std::size_t p = 0; p < S.size() && !Quote; ++p)
      Quote = (!AStrict && IsBlank(S[p])) || At(S, p, D) || At(S, p, Q);
    if (i > 0) Result += D;
    if (Quote) {
      Result += Q;
      for (std::size_t p = 0; p < S.size();) {
        if (At(S, p, Q)) {
          Result += Q;
          Result += Q;
          p += Q.size();
        } else {
          Result += S[p++];
        }
      }
      Result += Q;
    } else {
      Result += S;
    }
  }
  return Result;
}

// Reads what DelimitedTextOf writes. Unless strict, blanks separate entries as well: "a b,c" gives
// a, b and c, but in strict mode "a b" and c.
void TStrings::SetDelimitedTextOf(const String& Value, Char ADelimiter, Char AQuoteChar, bool AStrict) {
  const String D = CharToStr(ADelimiter);
  const String Q = CharToStr(AQuoteChar);
  const std::size_t n = Value.size();
  auto SkipBlanks = [&](std::size_t& p) {
    if (!AStrict)
      while (p < n && IsBlank(Value[p])) ++p;
  };
  TStringDynArray Items;
  std::size_t p = 0;
  SkipBlanks(p);
  // Every pass moves p forward. An unquoted entry can be empty only when it stands directly at a
  // delimiter, which is then consumed below.
  while (p < n) {
    String S;
    if (At(Value, p, Q)) {
      // Quoted: doubled quotes stand for one; an unclosed quote takes the rest.
      p += Q.size();
      while (p < n) {
        if (At(Value, p, Q)) {
          p += Q.size();
          // A quote not followed by another one closes the entry; p may already be at the end,
          // which At accepts.
          if (!At(Value, p, Q)) break;
          S += Q;
          p += Q.size();
        } else {
          S += Value[p++];
        }
      }
    } else {
      const std::size_t Start = p;
      while (p < n && !At(Value, p, D) && (AStrict || !IsBlank(Value[p]))) ++p;
      S = Value.substr(Start, p - Start);
    }
    Items.push_back(std::move(S));
    SkipBlanks(p);
    if (At(Value, p, D)) {
      p += D.size();
      // A delimiter that ends the text ends with an empty item.
      if (p == n) Items.emplace_back();
      SkipBlanks(p);
    }
  }
  // The text is parsed completely before the list is touched.
  ReplaceWith(Items);
}

String TStrings::DelimitedText() const { return DelimitedTextOf(Delimiter(), QuoteChar(), StrictDelimiter()); }

void TStrings::SetDelimitedText(const String& Value) {
  SetDelimitedTextOf(Value, Delimiter(), QuoteChar(), StrictDelimiter());
}

// Always comma, double quote and blanks as separators, whatever the list's own delimiter settings
// are.
String TStrings::CommaText() const { return DelimitedTextOf(U',', U'"', false); }

void TStrings::SetCommaText(const String& Value) { SetDelimitedTextOf(Value, U',', U'"', false); }

void TStrings::SetOption(TStringsOption Option, bool Value) {
  TStringsOptions NewOptions = FSettings.Options;
  if (Value)
    NewOptions.Include(Option);
  else
    NewOptions.Exclude(Option);
  // Goes through SetOptions so that switching soUseLocale also puts a sorted list back in order.
  SetOptions(NewOptions);
}

void TStrings::SetOptions(const TStringsOptions& Value) {
  // Must be worked out before the options are overwritten, or the change could no longer be seen.
  const bool CompareChanges = Value.Contains(soUseLocale) != FSettings.Options.Contains(soUseLocale);
  FSettings.Options = Value;
  if (CompareChanges) ComparisonChanged();
}

TEncoding* TStrings::DefaultEncoding() const {
  return FSettings.DefaultEncoding ? FSettings.DefaultEncoding : TEncoding::Default();
}

TObject* TStrings::GetObject(Integer) const { return nullptr; }

void TStrings::PutObject(Integer, TObject*) {}

void TStrings::Put(Integer Index, const String& S) {
  // Fetched before the deletion so that the object stays with the entry when only its text
  // changes.
  TObject* TempObject = GetObject(Index);
  Batch([&] {
    Delete(Index);
    InsertObject(Index, S, TempObject);
  });
}

void TStrings::SetUpdateState(bool) {}

// Ignores case in both modes; TStringList replaces this with a choice.
Integer TStrings::CompareStrings(const String& S1, const String& S2) const {
  return UseLocale() ? AnsiCompareText(S1, S2) : CompareText(S1, S2);
}

// ---------------------------------------------------------------------------
// TStringList

TStringList::TStringList(Char AQuoteChar, Char ADelimiter) {
  SetQuoteChar(AQuoteChar);
  SetDelimiter(ADelimiter);
}

TStringList::TStringList(Char AQuoteChar, Char ADelimiter, const TStringsOptions& AOptions)
    : TStringList(AQuoteChar, ADelimiter) {
  SetOptions(AOptions);
}

TStringList::TStringList(TDuplicates ADuplicates, bool ASorted, bool ACaseSensitive)
    : FDuplicates(ADuplicates), FSorted(ASorted), FCaseSensitive(ACaseSensitive) {}

// The handlers are dropped first so that nothing is notified during destruction. The entries are
// moved out before owned objects are deleted, so a destructor that looks at the list finds it
// empty.
TStringList::~TStringList() {
  FOnChange = nullptr;
  FOnChanging = nullptr;
  std::vector<TStringItem> Items;
  Items.swap(FList);
  if (FOwnsObjects)
    for (TStringItem& Item : Items) delete Item.FObject;
}

void TStringList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
}

void TStringList::CheckNotSorted() const {
  if (FSorted) throw EStringListError(SSortedListError);
}

void TStringList::FreeObject(TObject* AObject) {
  if (!FOwnsObjects || !AObject) return;
  // Inside a Batch the object is only queued, because a rollback may put its entry back. Callers
  // take the entry out of FList first.
  if (FBatchDepth > 0)
    FPendingFree.push_back(AObject);
  else
    delete AObject;
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && FOnChange) FOnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && FOnChanging) FOnChanging(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

Integer TStringList::Add(const String& S) { return AddObject(S, nullptr); }

Integer TStringList::AddObject(const String& S, TObject* AObject) {
  Integer Result = GetCount();
  // Find sets Result to the place for S in either case. An unsorted list never calls it and keeps
  // Result at the end, so FDuplicates has an effect only while sorted. With dupIgnore the existing
  // index is returned and AObject is not stored.
  if (FSorted && Find(S, Result)) {
    if (FDuplicates == dupIgnore) return Result;
    if (FDuplicates == dupError) throw EStringListError(SDuplicateString);
    // dupAccept: before its equals, as the class library does.
  }
  InsertItem(Result, S, AObject);
  return Result;
}

void TStringList::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TStringList*>(Source);
  // Other kinds of source, and this list itself, are left to the base version, which adds entry by
  // entry or returns at once.
  if (!Src || Src == this) {
    TStrings::Assign(Source);
    return;
  }
  // The source is in its own order already: take the entries as they are.
  const TSettings SavedSettings = Settings();
  const TDuplicates SavedDuplicates = FDuplicates;
  const bool SavedSorted = FSorted;
  const bool SavedCaseSensitive = FCaseSensitive;
  try {
    Batch([&] {
      Clear();
      // Assigned directly, without sorting: the entries arrive already ordered under these same
      // rules. Only object pointers are copied, and FOwnsObjects stays as it was.
      Settings() = Src->Settings();
      FDuplicates = Src->FDuplicates;
      FSorted = Src->FSorted;
      FCaseSensitive = Src->FCaseSensitive;
      Changing();
      FList.reserve(Src->FList.size());
      for (const TStringItem& Item : Src->FList) FList.push_back(Item);
      Changed();
    });
  } catch (...) {
    // Batch has already put the old entries back; the rules they were ordered by must return with
    // them.
    Settings() = SavedSettings;
    FDuplicates = SavedDuplicates;
    FSorted = SavedSorted;
    FCaseSensitive = SavedCaseSensitive;
    throw;
  }
}

void TStringList::Batch(const std::function<void()>& Body) {
  // A nested call joins the outer one, so there is a single snapshot and an exception that leaves
  // the outermost Body undoes everything.
  if (FBatchDepth > 0) {
    Body();
    return;
  }
  // Comes before the snapshot, so whatever an OnChanging handler alters is part of the state that
  // would be restored.
  BeginUpdate();
  // Copies every entry, so a Batch costs time in proportion to the list, however small the change.
  std::vector<TStringItem> Saved = FList;
  ++FBatchDepth;
  try {
    Body();
  } catch (...) {
    --FBatchDepth;
    // Objects deleted meanwhile are back in the list; nothing is freed.
    FPendingFree.clear();
    FList = std::move(Saved);
    EndUpdate();
    throw;
  }
  --FBatchDepth;
  std::vector<TObject*> Pending;
  // Emptied before anything is deleted, so a destructor that calls back into the list does not
  // disturb the objects being worked through.
  Pending.swap(FPendingFree);
  Saved.clear();
  if (!Pending.empty()) {
    // An object that came back (Assign from a list sharing it) stays.
    std::unordered_set<TObject*> Listed;
    // With SetStrings from a list sharing object X, Clear queues X and the adding lists it again,
    // so X is kept. Freed makes sure that an object queued twice is deleted once.
    for (const TStringItem& Item : FList)
      if (Item.FObject) Listed.insert(Item.FObject);
    std::unordered_set<TObject*> Freed;
    for (TObject* Obj : Pending)
      if (!Listed.count(Obj) && Freed.insert(Obj).second) delete Obj;
  }
  EndUpdate();
}

void TStringList::Clear() {
  // Clearing an empty list raises no notification.
  if (FList.empty()) return;
  Changing();
  std::vector<TStringItem> Items;
  Items.swap(FList);
  // Freed once the list is empty, first to last.
  for (TStringItem& Item : Items) FreeObject(Item.FObject);
  Changed();
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  Changing();
  TObject* Obj = FList[Index].FObject;
  FList.erase(FList.begin() + Index);
  // Freed only after its entry is gone, so the object's destructor does not find it in the list.
  FreeObject(Obj);
  Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2) {
  // Swapping entries would break a sorted list's order.
  CheckNotSorted();
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  ExchangeItems(Index1, Index2);
  Changed();
}

// Swaps whole entries, so text and object stay together.
void TStringList::ExchangeItems(Integer Index1, Integer Index2) { std::swap(FList[Index1], FList[Index2]); }

void TStringList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckNotSorted();
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  Changing();
  // Rotates the stretch between the two places by one. For a, b, c, d moving 0 to 2 gives b, c, a,
  // d and moving 3 to 1 gives a, d, b, c. Entries only change places, so no object is freed.
  if (CurIndex < NewIndex)
    std::rotate(FList.begin() + CurIndex, FList.begin() + CurIndex + 1, FList.begin() + NewIndex + 1);
  else
    std::rotate(FList.begin() + NewIndex, FList.begin() + CurIndex, FList.begin() + CurIndex + 1);
  Changed();
}

bool TStringList::Find(const String& S, Integer& Index) const {
  const Integer n = GetCount();
  if (!FSorted) {
    for (Integer i = 0; i < n; ++i)
      if (CompareStrings(FList[i].FString, S) == 0) {
        Index = i;
        return true;
      }
    // A miss in an unsorted list reports the end, where the string would be added.
    Index = n;
    return false;
  }
  // The first of the equal entries, or where S belongs.
  bool Result = false;
  Integer L = 0, H = n - 1;
  while (L <= H) {
    const Integer I = L + (H - L) / 2;
    const Integer C = CompareStrings(FList[I].FString, S);
    if (C < 0) {
      L = I + 1;
    } else {
      // Continues to the left after a match so that L ends on the first equal entry. In a, b, b, c
      // the search for b hits index 1, then checks 0 and ends with L = 1. For b in a, c it ends at
      // 1 without a match.
      H = I - 1;
      if (C == 0) Result = true;
    }
  }
  Index = L;
  return Result;
}

Integer TStringList::IndexOf(const String& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  Integer Result;
  return Find(S, Result) ? Result : -1;
}

void TStringList::Insert(Integer Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(Integer Index, const String& S, TObject* AObject) {
  CheckNotSorted();
  // Index may equal the count, which appends.
  if (Index < 0 || Index > GetCount()) Error(SListIndexError, Index);
  InsertItem(Index, S, AObject);
}

// Does not check the order, so for a sorted list the caller must pass the index found by Find.
void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject) {
  if (GetCount() >= MaxListSize) Error(SListCapacityError, MaxListSize + 1);
  Changing();
  FList.insert(FList.begin() + Index, TStringItem{S, AObject});
  Changed();
}

void TStringList::AppendStrings(TStrings* Strings, TObject* AObject) {
  auto* Source = dynamic_cast<TStringList*>(Strings);
  // A sorted list needs each string placed one by one, so only the unsorted case takes the direct
  // route. A null Strings also goes to the base version, which raises the exception.
  if (!Source || FSorted) {
    TStrings::AppendStrings(Strings, AObject);
    return;
  }
  const std::size_t Old = FList.size();
  const std::size_t N = Source->FList.size();
  if (N == 0) return;
  if (Old + N > static_cast<std::size_t>(MaxListSize)) Error(SListCapacityError, MaxListSize + 1);
  Changing();
  try {
    // Room first: Source may be this list.
    FList.reserve(Old + N);
    // N was fixed beforehand, so a list appended to itself is doubled once and does not chase its
    // own end. AObject is given to every new entry, and the source's objects are not taken over.
    for (std::size_t I = 0; I < N; ++I) FList.push_back(TStringItem{Source->FList[I].FString, AObject});
  } catch (...) {
    FList.resize(Old);
    throw;
  }
  Changed();
}

// The reference points into FList and is good only until the list next changes; Get returns a copy
// instead.
const String& TStringList::StringRef(Integer Index) const {
  CheckIndex(Index);
  return FList[Index].FString;
}

String TStringList::Get(Integer Index) const {
  CheckIndex(Index);
  return FList[Index].FString;
}

TObject* TStringList::GetObject(Integer Index) const {
  CheckIndex(Index);
  return FList[Index].FObject;
}

void TStringList::Put(Integer Index, const String& S) {
  // A new text could belong elsewhere in a sorted list, and Find would then miss entries.
  CheckNotSorted();
  CheckIndex(Index);
  Changing();
  FList[Index].FString = S;
  Changed();
}

// Allowed on a sorted list because objects have no part in the order. The object replaced is not
// freed here, even when FOwnsObjects is set.
void TStringList::PutObject(Integer Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FList[Index].FObject = AObject;
  Changed();
}

void TStringList::SetCapacity(Integer NewCapacity) {
  if (NewCapacity < GetCount() || NewCapacity > MaxListSize) Error(SListCapacityError, NewCapacity);
  const auto Wanted = static_cast<std::size_t>(NewCapacity);
  if (Wanted > FList.capacity()) {
    FList.reserve(Wanted);
  } else if (Wanted < FList.capacity()) {
    // A vector does not shrink through reserve, so the entries are moved into a new one of the
    // wanted size. Its storage is obtained first, so a failed allocation leaves FList as it was.
    std::vector<TStringItem> Fit;
    Fit.reserve(Wanted);
    std::move(FList.begin(), FList.end(), std::back_inserter(Fit));
    FList.swap(Fit);
  }
}

// Searching and sorting share this one rule, which is what lets the binary search in Find trust
// the order.
Integer TStringList::CompareStrings(const String& S1, const String& S2) const {
  if (UseLocale()) return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
  return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

void TStringList::Sort() {
  CustomSort([](TStringList* List, Integer Index1, Integer Index2) {
    return List->CompareStrings(List->FList[Index1].FString, List->FList[Index2].FString);
  });
}

// Sorts a list of indexes first, since Compare gets indexes into FList and the entries must stay
// where they are until all comparisons are done. An exception from Compare therefore leaves the
// order unchanged. A sorted list is left alone, as another order would break Find.
void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (FSorted || GetCount() < 2 || !Compare) return;
  const Integer n = GetCount();
  Changing();
  const std::vector<Integer> Order =
      detail::SortedOrder(n, [&](Integer A, Integer B) { return Compare(this, A, B) < 0; });
  if (GetCount() == n) {  // Compare may have changed the list itself
    std::vector<TStringItem> Items;
    Items.reserve(FList.size());
    // Order names the old index for each new place: {2, 0, 1} turns b, c, a into a, b, c.
    for (Integer i : Order) Items.push_back(std::move(FList[i]));
    FList.swap(Items);
  }
  Changed();
}

void TStringList::Resort() {
  if (!FSorted) return;
  // CustomSort does nothing while FSorted is set, so the flag is lowered for the call; the guard
  // raises it again even if sorting throws.
  FSorted = false;
  TScopeGuard Restore([&] { FSorted = true; });
  Sort();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Must come before the flag is set, for the same reason as in Resort. Duplicates already in the
  // list stay, whatever FDuplicates says, and switching off keeps the current order.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  // The old order need not fit the new rule, and a binary search over it could miss entries.
  Resort();
}

void TStringList::ComparisonChanged() { Resort(); }

void TStrings::DefineProperties(TFiler* Filer) {
  bool DoWrite = GetCount() > 0;
  if (TPersistent* A = Filer->Ancestor()) {
    auto* AncestorStrings = dynamic_cast<TStrings*>(A);
    // With an ancestor, only a difference in the texts counts. A list that was emptied is
    // therefore still written when its ancestor has entries, so that reading it clears them.
    DoWrite = !AncestorStrings || !Equals(AncestorStrings);
  }
  Filer->DefineProperty(
      "Strings",
      [this](TReader* Reader) {
        Reader->ReadListBegin();
        TStringDynArray Lines;
        while (!Reader->EndOfList()) Lines.push_back(Reader->ReadString());
        Reader->ReadListEnd();
        // All strings are read before the list is replaced, so an error in the reader leaves the
        // old entries in place.
        ReplaceWith(Lines);
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (Integer I = 0; I < GetCount(); ++I) Writer->WriteString(Get(I));
        Writer->WriteListEnd();
      },
      DoWrite);
}

}  // namespace vx
