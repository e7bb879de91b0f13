/*
 * Reads text from a stream line by line and appends one dataset record for each line. A run goes
 * through StartImport, the optional title, then for each line ReadLine, ProcessLineStr and
 * WriteRecord, and ends with FinishImport. The items of the active fields map carry the data
 * between these steps: splitting fills their source text, parsing turns it into a target value,
 * and writing copies that value into the dataset field. StartImport has to run first, since it
 * binds the items to fields, and the title may then set which column feeds which item. Many steps
 * first look for an event handler, which replaces or precedes the default work.
 */
#include <cmath>

#include "foundation/VexorVCL.h"
#include "memtable/DataSetImpExpVx.h"
#include "memtable/DataSetImpExpVxInternal.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextStreams.h"

namespace vx {

namespace {

const char* const SFieldsMapUndefined = "FieldsMap should be defined before import";
const char* const SDuplicateFileFieldName = "FieldMap has two identical FileFieldName '%s' in different positions.";
const char* const SFewerFieldsThanMap = "File contains less number of fields than expected by FieldMap.";
const char* const SInvalidHexText = "Invalid hexadecimal text";
const char* const SImportValueTooLong = "Line %d: the value of field '%s' is longer than %d characters";
const char* const SImportValueNotFinite = "Line %d: the value of field '%s' is not a finite number";

bool IsDigitAscii(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigitAscii(char C) { return IsDigitAscii(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }

[[noreturn]] void RaiseUnknownField(const String& Name) { throw Exception("Unknown field name '" + Name + "'."); }

// A date and a time joined by T, as the exporter writes them by default,
// read like a date and a time joined by a blank.
String JoinDateAndTimeWithBlank(const String& S) {
  // The loop starts at 1 and stops one short of the end, so both neighbours of S[I] exist. Asking
  // for a digit on each side leaves the t of a month name alone: "31T08:15" becomes "31 08:15",
  // while "Oct 5" stays as it is. Only the first match is changed.
  for (std::size_t I = 1; I + 1 < S.size(); ++I)
    if ((S[I] == 'T' || S[I] == 't') && IsDigitAscii(S[I - 1]) && IsDigitAscii(S[I + 1]))
      return S.substr(0, I) + ' ' + S.substr(I + 1);
  return S;
}

// A field of DataType takes the source text as it stands.
bool TakesText(TFieldType DataType) {
  // ConvertValue and DefaultParseImportValue both ask this before anything else. A type that gets
  // its own conversion in ConvertValue must also be listed here, or its text would be taken raw
  // and never reach that conversion.
  switch (DataType) {
    case ftDateTime:
    case ftDate:
    case ftTime:
    case ftFloat:
    case ftCurrency:
    case ftSingle:
    case ftExtended:
    case ftBCD:
    case ftFMTBcd:
    case ftLargeint:
    case ftLongWord:
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftShortint:
      return false;
    default:
      return !impexp::IsHexFieldType(DataType);
  }
}

// Undoes a half-made record, without letting a second error replace the first.
void CancelPending(TDataSet* DataSet) noexcept {
  // Called while another exception is being handled, so whatever State or Cancel throws is
  // swallowed and the caller can rethrow the first error. A dataset that is neither inserting nor
  // editing is left alone.
  try {
    if (DataSet->State() == dsInsert || DataSet->State() == dsEdit) DataSet->Cancel();
  } catch (...) {
  }
}

// The values of one line. A string list hands its strings out as copies;
// these move into the map's items, so that no value is held twice.
class TLineValues : public TStrings {
 public:
  void Clear() override { FItems.clear(); }
  void Delete(Integer Index) override {
    CheckIndex(Index, Count());
    FItems.erase(FItems.begin() + Index);
  }
  void Insert(Integer Index, const String& S) override {
    // The limit is one more than the count, because inserting at Count() appends.
    CheckIndex(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, S);
  }
  // Takes over the caller's string without a copy. DefaultParseLine uses it when it finds that the
  // list is of this type; code that knows the list only as TStrings goes through Insert or Put,
  // which copy.
  void Append(String&& S) { FItems.push_back(std::move(S)); }
  // Value Index, moved out (the entry is left empty).
  String Take(Integer Index) {
    CheckIndex(Index, Count());
    return std::move(FItems[std::size_t(Index)]);
  }

 protected:
  String Get(Integer Index) const override {
    CheckIndex(Index, Count());
    return FItems[std::size_t(Index)];
  }
  Integer GetCount() const override { return Integer(FItems.size()); }
  void Put(Integer Index, const String& S) override {
    CheckIndex(Index, Count());
    FItems[std::size_t(Index)] = S;
  }

 private:
  static void CheckIndex(Integer Index, Integer Limit) {
    if (Index < 0 || Index >= Limit) Error(SListIndexError, Index);
  }
  std::vector<String> FItems;
};

// The bytes of a line as it is read, gathered in blocks and joined once at
// its end: a long line costs its length once more while it is joined,
// instead of the copies and the unused half of a string that doubles.
class TLineBuilder {
 public:
  void Append(Char Ch) {
    // The test comes before the append, so a block may pass BlockSize by the rest of one
    // character: at 65535 bytes a four-byte character still goes in and makes 65539. No character
    // is split between blocks by an append.
    if (FTail.size() >= BlockSize) Spill();
    AppendUtf8(FTail, Ch);
  }
  std::size_t Size() const { return FFull + FTail.size(); }
  bool EndsWith(const String& S) const {
    // Compares from the last byte backwards, reaching into full blocks through ByteFromEnd, so a
    // line break that straddles two blocks is still found.
    if (S.size() > Size()) return false;
    for (std::size_t I = 0; I < S.size(); ++I)
      if (ByteFromEnd(I) != S[S.size() - 1 - I]) return false;
    return true;
  }
  // N must not exceed Size(): once the tail is used up, the last full block is taken back as the
  // tail, and there has to be one. ReadLine meets this by dropping only what EndsWith has just
  // matched.
  void DropLast(std::size_t N) {
    for (; N > 0; --N) {
      if (FTail.empty()) {
        FTail = std::move(FBlocks.back());
        FBlocks.pop_back();
        // FFull counts only bytes in FBlocks, so a block that becomes the tail again has to leave
        // the sum, or Size() would count it twice.
        FFull -= FTail.size();
      }
      FTail.pop_back();
    }
  }
  // Ends the use of the builder, as its contents are moved out or released. A line that fits in
  // the tail is handed over without a copy.
  String Take() {
    if (FBlocks.empty()) return std::move(FTail);
    String Line;
    Line.reserve(Size());
    for (String& B : FBlocks) {
      Line += B;
      // Swapping with an empty string gives the block's memory back at once, so the blocks shrink
      // away while the line is filled.
      String().swap(B);
    }
    Line += FTail;
    return Line;
  }

 private:
  static constexpr std::size_t BlockSize = std::size_t(1) << 16;
  char ByteFromEnd(std::size_t I) const {
    if (I < FTail.size()) return FTail[FTail.size() - 1 - I];
    I -= FTail.size();
    for (auto B = FBlocks.rbegin(); B != FBlocks.rend(); ++B) {
      if (I < B->size()) return (*B)[B->size() - 1 - I];
      I -= B->size();
    }
    return 0;
  }
  void Spill() {
    FFull += FTail.size();
    FBlocks.push_back(std::move(FTail));
    FTail = String();
    // The tail can reach BlockSize - 1 bytes and then take one more character of up to 4 bytes, so
    // this reserve spares it from growing again.
    FTail.reserve(BlockSize + 4);
  }
  std::vector<String> FBlocks;
  String FTail;
  std::size_t FFull = 0;  // bytes in FBlocks
};

}  // namespace

// Two digits make one byte, so an odd length is refused, and so is any character that is not a hex
// digit. Both checks come before decoding, so no part of a bad text is converted: "0AFF" passes,
// "0AF" and "0A F" do not.
Variant HexStringToVariant(const String& Text) {
  if (Text.size() % 2 != 0) throw EConvertError(SInvalidHexText);
  for (char C : Text)
    if (!IsHexDigitAscii(C)) throw EConvertError(SInvalidHexText);
  TBytes Bytes;
  HexToBinVx(Text, Bytes, Integer(Text.size()));
  return BytesToVarArray(Bytes);
}

// ---------------------------------------------------------------------------
// Importer

TDataSetTextImporterVx::TDataSetTextImporterVx(TComponent* AOwner)
    : TComponent(AOwner),
      FFieldsMap(std::make_unique<TImportFieldsMapCollectionVx>(this)),
      FImportFormats(std::make_unique<TImportFormatsVx>()),
      FInternalFieldsMap(std::make_unique<TImportFieldsMapCollectionVx>(this)) {
  // Only the map the user fills gets a property name. The internal one is a work map that
  // StartImport empties and that is filled from the dataset or the title.
  FFieldsMap->SetPropName("FieldsMap");
}

TDataSetTextImporterVx::~TDataSetTextImporterVx() { SetDataSet(nullptr); }

void TDataSetTextImporterVx::SetDataSet(TDataSet* Value) { impexp::SetWatchedDataSet(this, FDataSet, Value); }

void TDataSetTextImporterVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The dataset may be destroyed before the importer. Clearing the pointer lets ImportFromStream
  // report a missing dataset instead of using a dead one.
  if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
}

void TDataSetTextImporterVx::SetFieldsMap(TImportFieldsMapCollectionVx* Value) { FFieldsMap->Assign(Value); }

void TDataSetTextImporterVx::SetImportFormats(TImportFormatsVx* Value) { FImportFormats->Assign(Value); }

// Never returns null. The internal map wins when it has items, which happens when the user's map
// was empty at the start of the run; with both empty, the internal one is returned so that the
// title can fill it.
TImportFieldsMapCollectionVx* TDataSetTextImporterVx::ActiveFieldsMap() const {
  if (FInternalFieldsMap->Count() > 0) return FInternalFieldsMap.get();
  if (FFieldsMap->Count() > 0) return FFieldsMap.get();
  return FInternalFieldsMap.get();
}

String TDataSetTextImporterVx::ActualLineBreak() {
  return FLineBreak.empty() ? DefaultImportExportLineBreak : FLineBreak;
}

void TDataSetTextImporterVx::ImportFromFile(const String& AFileName) {
  // Other programs may read the file during the import but not write to it, so the text does not
  // change underway.
  TFileStream Stream(AFileName, fmOpenRead | fmShareDenyWrite);
  ImportFromStream(&Stream);
}

void TDataSetTextImporterVx::ImportFromStream(TStream* AStream) {
  if (!FDataSet) throw Exception("TDataSetTextImporterVx.ImportFromStream: DataSet is not assigned");
  if (!AStream) throw EArgumentNilException(SParamIsNil, {"AStream"});
  FDataSet->CheckActive();
  // Taken once per run, so ConvertValue reads dates, times and decimals of all records with the
  // same settings.
  FRunSettings = FImportFormats->FormatSettingsVx();
  FStreamReader = std::make_unique<TStreamReader>(AStream, ExportImportEncodingVx(FEncoding), true, 4096);
  // The reader and the title's position map belong to the run.
  struct TRunEnd {
    TDataSetTextImporterVx* I;
    ~TRunEnd() {
      I->FFieldsMapToImportFields.clear();
      I->FStreamReader.reset();
    }
  } RunEnd{this};
  // StartImport and the title stand outside the try below, as the controls are not disabled yet.
  // If they throw, RunEnd still drops the reader and the position map.
  StartImport();
  if (FIsFirstLineFieldNames) ImportTitle();
  FDataSet->DisableControls();
  try {
    Integer Count = 0;
    // A count of -1 means no limit. With 0 no record is read, though the title has been.
    while (!FStreamReader->EndOfStream() && (FImportRecordsCount == -1 || Count < FImportRecordsCount)) {
      // The line before is done with: a long one is not kept while the next is read.
      String().swap(FProcessLine);
      FProcessLine = ReadLine();
      ProcessLineStr(FProcessLine);
      WriteRecord();
      ++Count;
    }
  } catch (...) {
    // Balances DisableControls on the error path. FinishImport is skipped there, so OnFinishImport
    // tells of a run that got through. Records posted before the error are not taken back here.
    impexp::RestoreControls(FDataSet);
    throw;
  }
  FFieldsMapToImportFields.clear();
  FDataSet->EnableControls();
  FinishImport();
}

void TDataSetTextImporterVx::StartImport() {
  FProcessLineIndex = -1;
  FFieldsMapToImportFields.clear();
  const bool Fixed = FValueSeparationStyle == vssFixedPositionAndSizeVx;
  if (Fixed && FFieldsMap->Count() == 0) throw Exception(SFieldsMapUndefined);
  // Items left from an earlier run would make ActiveFieldsMap prefer them to the user's map, so
  // they go before either map is looked at.
  FInternalFieldsMap->Clear();
  if (FFieldsMap->Count() > 0) {
    for (Integer I = 0; I < FFieldsMap->Count(); ++I) {
      TImportFieldsMapItemVx* Item = FFieldsMap->GetItem(I);
      // Bound anew for each run, since the dataset or its fields may have changed. An item whose
      // field is not found stays in the map, still takes up its column, and is skipped when the
      // record is written.
      Item->SetField(FDataSet->FindField(Item->DataSetFieldName()));
    }
    if (Fixed) {
      for (Integer I = 0; I < FFieldsMap->Count(); ++I)
        for (Integer J = I + 1; J < FFieldsMap->Count(); ++J)
          if (FFieldsMap->GetItem(I)->FileFieldName() == FFieldsMap->GetItem(J)->FileFieldName())
            throw Exception(Format(SDuplicateFileFieldName, {FFieldsMap->GetItem(I)->FileFieldName()}));
      impexp::CheckFieldPositions(FFieldsMap.get(), [this](TFieldsMapItemVx* Item) {
        CalculateFieldSize(static_cast<TImportFieldsMapItemVx*>(Item));
      });
    }
  } else if (!FIsFirstLineFieldNames) {
    // With neither a map nor a title, columns go to the dataset's fields in order: the first value
    // to field 0, the second to field 1. When a title is expected, DefaultImportTitle builds the
    // map instead.
    TFields* F = FDataSet->Fields();
    for (Integer I = 0; I < F->Count(); ++I) {
      TImportFieldsMapItemVx* Item = FInternalFieldsMap->Add();
      Item->SetDataSetFieldName(F->Fields(I)->FieldName());
      Item->SetField(F->Fields(I));
    }
  }
  if (FOnStartImport) FOnStartImport(this);
}

void TDataSetTextImporterVx::FinishImport() {
  if (FOnFinishImport) FOnFinishImport(this);
}

void TDataSetTextImporterVx::CalculateFieldSize(TImportFieldsMapItemVx* Item) {
  impexp::CalculateFieldSize(this, FOnGetFieldSize, Item);
}

// Reads up to the next line break outside quotes and returns the line without that break; quotes
// stay in for the parser. In the delimited style a break inside a quoted value belongs to the
// line, so a;"x, break, y" is one line and one record. Input that ends without a break still gives
// its last line. The quote rules have to match those in DefaultParseLine, or lines would be cut
// where the parser expects more.
String TDataSetTextImporterVx::ReadLine() {
  const String LB = ActualLineBreak();
  const bool Delimited = FValueSeparationStyle == vssDelimiterSeparatedVx;
  const Char Q = FQuoteChar;
  TLineBuilder Result;
  // Bytes appended outside quotes since the last quoted character: only
  // those can form the line break.
  std::size_t OutRun = 0;
  bool AtValueStart = true, InQuote = false, QuotePending = false;
  for (Integer C = FStreamReader->Read(); C >= 0; C = FStreamReader->Read()) {
    const Char Ch = Char(C);
    if (InQuote) {
      // A quote inside a quoted value can't be judged until the next character is seen: another
      // quote makes it a doubled one, and anything else means the value had ended. QuotePending
      // carries that question into the next round. The character that settles it as an end falls
      // through to the code below, as it may be a delimiter or start a line break.
      if (!QuotePending) {
        Result.Append(Ch);
        OutRun = 0;
        QuotePending = Ch == Q;
        continue;
      }
      QuotePending = false;
      if (Ch == Q) {  // a doubled quote inside the value
        Result.Append(Ch);
        continue;
      }
      InQuote = false;  // the quote before closed the value
    }
    // A quote opens a quoted value only as the first character of a value. In ab"c it is plain
    // text and does not hide a later line break.
    if (Delimited && Q != 0 && AtValueStart && Ch == Q) {
      InQuote = true;
      AtValueStart = false;
      Result.Append(Ch);
      OutRun = 0;
      continue;
    }
    AtValueStart = false;
    if (FLineBreakAutoDetect && (Ch == U'\r' || Ch == U'\n')) {
      // CR followed by LF is one break. If the LF were left in the reader, the next call would
      // return an extra empty line.
      if (Ch == U'\r' && FStreamReader->Peek() == '\n') FStreamReader->Read();
      break;
    }
    const std::size_t Before = Result.Size();
    Result.Append(Ch);
    // Counted in bytes, since LB.size() is in bytes and one character may add up to four.
    OutRun += Result.Size() - Before;
    if (Delimited && FValueDelimiter != 0 && Ch == FValueDelimiter) AtValueStart = true;
    if (!LB.empty() && OutRun >= LB.size() && Result.EndsWith(LB)) {
      Result.DropLast(LB.size());
      break;
    }
  }
  ++FProcessLineIndex;
  return Result.Take();
}

void TDataSetTextImporterVx::ImportTitle() {
  if (FOnImportTitle)
    FOnImportTitle(this, FStreamReader.get());
  else
    DefaultImportTitle();
}

void TDataSetTextImporterVx::DefaultImportTitle() {
  if (FStreamReader->EndOfStream()) return;
  const String Line = ReadLine();
  TStringList Titles;
  if (FOnParseLine) {
    String Copy = Line;
    FOnParseLine(this, Copy, &Titles);
  } else {
    DefaultParseLine(Line, &Titles);
  }
  TImportFieldsMapCollectionVx* Active = ActiveFieldsMap();
  if (FValueSeparationStyle == vssDelimiterSeparatedVx) {
    // One entry for each column of the file, holding the index of its map item, or -1 for a column
    // to skip. If the titles are Id, Foo, Name and the dataset has no Foo, this becomes 0, -1, 1,
    // and MapValues puts the third value into item 1.
    FFieldsMapToImportFields.assign(std::size_t(Titles.Count()), -1);
    for (Integer I = 0; I < Titles.Count(); ++I) {
      const String Name = Titles.Strings(I);
      if (FFieldsMap->Count() == 0) {
        if (TField* F = FDataSet->FindField(Name)) {
          TImportFieldsMapItemVx* Item = FInternalFieldsMap->Add();
          Item->SetField(F);
          Item->SetFileFieldName(Name);
          Item->SetDataSetFieldName(F->FieldName());
          FFieldsMapToImportFields[std::size_t(I)] = Item->Index();
        } else {
          // A title without a dataset field is skipped unless a handler clears SkipField. This
          // event is raised only when the user gave no map; with a map, a title it does not name
          // just keeps its -1.
          bool SkipField = true;
          if (FOnUnknownFieldName) FOnUnknownFieldName(this, Name, SkipField);
          if (!SkipField) RaiseUnknownField(Name);
        }
      } else if (TFieldsMapItemVx* Item = FFieldsMap->ItemByFileFieldName(Name)) {
        FFieldsMapToImportFields[std::size_t(I)] = Item->Index();
      }
    }
    Active = ActiveFieldsMap();
  } else {
    for (Integer I = 0; I < Titles.Count(); ++I) {
      const String Name = Titles.Strings(I);
      // At fixed positions the titles can't reorder anything: each has to equal the FileFieldName
      // of the item at the same place. Titles past the last item go to the event.
      if (I < Active->Count()) {
        if (Name != Active->GetItem(I)->FileFieldName()) RaiseUnknownField(Name);
      } else {
        bool SkipField = true;
        if (FOnUnknownFieldName) FOnUnknownFieldName(this, Name, SkipField);
        if (!SkipField) RaiseUnknownField(Name);
      }
    }
  }
  // Each map item needs a column. It also means that a value beyond the last title has an index
  // past the map, so MapValues drops it.
  if (Titles.Count() < Active->Count()) throw Exception(SFewerFieldsThanMap);
}

void TDataSetTextImporterVx::ProcessLineStr(const String& LineStr) {
  TImportFieldsMapCollectionVx* Map = ActiveFieldsMap();
  // The items are reused for every record. Without this reset, a line with fewer values than items
  // would repeat values of the line before.
  for (Integer I = 0; I < Map->Count(); ++I) {
    Map->GetItem(I)->SetSourceValue(String());
    Map->GetItem(I)->SetTargetValue(Null());
  }
  DefaultProcessLine(LineStr);
}

void TDataSetTextImporterVx::DefaultProcessLine(const String& LineStr) {
  {
    TLineValues Values;
    // The values live in an inner block, so the list is gone before ParseValues starts converting.
    ParseLine(LineStr, &Values);
    MapValues(&Values);
  }
  ParseValues();
}

void TDataSetTextImporterVx::ParseLine(const String& Line, TStrings* Values) {
  if (FOnParseLine) {
    // The handler gets a copy, so changes it makes to the text don't reach the importer's line.
    String Copy = Line;
    FOnParseLine(this, Copy, Values);
  } else {
    DefaultParseLine(Line, Values);
  }
}

// The line is walked code point by code point in place: decoding it whole
// would take four bytes a character beside the line. Each value is walked
// twice, once for its length and once to take it into a string of that
// size, and moves into the list when the list is the importer's own.
void TDataSetTextImporterVx::DefaultParseLine(const String& Line, TStrings* Values) {
  // An empty line gives no values at all, so each item keeps the empty text and Null set by
  // ProcessLineStr.
  if (Line.empty()) return;
  auto* Own = dynamic_cast<TLineValues*>(Values);
  auto Add = [&](String&& Value) {
    if (Own)
      Own->Append(std::move(Value));
    else
      Values->Add(Value);
  };
  std::size_t At = 0;
  if (FValueSeparationStyle == vssDelimiterSeparatedVx) {
    // A value that begins with the quote runs to the next quote that is not
    // doubled, delimiters included; what follows it up to the delimiter is
    // kept as it is. Any other value is taken as written. Walk returns
    // where the value ends (after its delimiter) and whether one ended it.
    const Char Q = FQuoteChar, D = FValueDelimiter;
    auto Walk = [&](std::size_t From, String* Out, bool& Delimited) {
      bool AtStart = true, InQuote = false, QuotePending = false;
      Delimited = false;
      while (From < Line.size()) {
        const Char Ch = Utf8NextCodePoint(Line, From);
        // The opening and closing quotes are left out and a doubled quote gives one: "a;""b"""
        // becomes a;"b". Text after the closing quote is added, so "ab"cd gives abcd. A quote that
        // is never closed takes in the rest of the line.
        if (InQuote) {
          if (!QuotePending) {
            if (Ch == Q)
              QuotePending = true;
            else if (Out)
              AppendUtf8(*Out, Ch);
            continue;
          }
          QuotePending = false;
          if (Ch == Q) {
            if (Out) AppendUtf8(*Out, Ch);
            continue;
          }
          InQuote = false;
        }
        if (AtStart && Q != 0 && Ch == Q) {
          InQuote = true;
          AtStart = false;
          continue;
        }
        AtStart = false;
        if (D != 0 && Ch == D) {
          Delimited = true;
          break;
        }
        if (Out) AppendUtf8(*Out, Ch);
      }
      return From;
    };
    // Goes on as long as a delimiter ended the value, so a delimiter at the end of the line is
    // followed by one more, empty value: a;b; gives a, b and an empty text.
    for (bool Delimited = true; Delimited;) {
      const std::size_t End = Walk(At, nullptr, Delimited);
      String Current;
      // End - At also counts quotes and the delimiter, so it is never too small for the value.
      Current.reserve(End - At);
      Walk(At, &Current, Delimited);
      Add(std::move(Current));
      At = End;
    }
    return;
  }
  Integer Pos = 0;  // in code points, as the map counts
  for (Integer K = 0; At < Line.size(); ++K) {
    const Integer Len = GetValueLen(K, Pos);
    String Part;
    // A negative length takes the rest of the line. A length of 0 adds an empty value and uses no
    // text; the loop still ends, because K grows until it passes the map and GetValueLen returns
    // -1.
    for (Integer N = 0; At < Line.size() && (Len < 0 || N < Len); ++N) AppendUtf8(Part, Utf8NextCodePoint(Line, At));
    Pos += Len < 0 ? 0 : Len;
    Add(Trim(Part));
  }
}

// Gives how many characters to read for item K when Pos have been consumed, or -1 for all that is
// left. A gap before the item is added to its length: with size 3 at position 7 and Pos = 5, 3 + 2
// = 5 characters are read, and Trim removes the blanks of the gap. A position before Pos shortens
// the length instead, but not below 0. A negative position means that the item follows directly.
Integer TDataSetTextImporterVx::GetValueLen(Integer K, Integer Pos) const {
  TImportFieldsMapCollectionVx* Map = ActiveFieldsMap();
  if (FValueSeparationStyle == vssDelimiterSeparatedVx || K >= Map->Count()) return -1;
  TImportFieldsMapItemVx* Item = Map->GetItem(K);
  Integer Len = Item->FieldSize();
  if (Item->FileFieldPos() >= 0 && Item->FileFieldPos() != Pos) Len += Item->FileFieldPos() - Pos;
  return std::max(Len, 0);
}

void TDataSetTextImporterVx::MapValues(TStrings* ParsedValues) {
  TImportFieldsMapCollectionVx* Map = ActiveFieldsMap();
  for (Integer I = 0; I < ParsedValues->Count(); ++I) {
    // Without a position map the columns go to the items in order. A target of -1 marks a column
    // to skip.
    const Integer Target =
        std::size_t(I) < FFieldsMapToImportFields.size() ? FFieldsMapToImportFields[std::size_t(I)] : I;
    if (Target < 0 || Target >= Map->Count()) continue;
    if (auto* Own = dynamic_cast<TLineValues*>(ParsedValues))
      Map->GetItem(Target)->SetSourceValue(Own->Take(I));
    else
      Map->GetItem(Target)->SetSourceValue(ParsedValues->Strings(I));
  }
}

void TDataSetTextImporterVx::ParseValues() {
  if (FOnParseValues)
    FOnParseValues(this);
  else
    DefaultParseValues();
}

void TDataSetTextImporterVx::DefaultParseValues() {
  TImportFieldsMapCollectionVx* Map = ActiveFieldsMap();
  for (Integer I = 0; I < Map->Count(); ++I) ImportRecordCell(Map->GetItem(I));
}

void TDataSetTextImporterVx::ImportRecordCell(TImportFieldsMapItemVx* Item) {
  // A dataset that can't be modified gets no conversion, and the handlers are not called either.
  if (!FDataSet->CanModify()) return;
  bool Processed = false;
  Variant Target = Item->TargetValue();
  // The item's own handler comes first, then the importer's, then the default conversion; the
  // first to set Processed ends the chain. A target set without Processed is still stored, and
  // stays if the default finds an empty source.
  if (Item->OnParseImportValue()) {
    Item->OnParseImportValue()(this, Item, Item->SourceValue(), Target, Processed);
    Item->SetTargetValue(Target);
  }
  if (!Processed && FOnParseImportValue) {
    Target = Item->TargetValue();
    FOnParseImportValue(this, Item, Item->SourceValue(), Target, Processed);
    Item->SetTargetValue(Target);
  }
  if (!Processed) DefaultParseImportValue(Item);
}

// Returns false when there is nothing to store, which leaves the item's target as it was. Text
// that can't be read raises an exception instead, which DefaultParseImportValue passes to the
// error handler.
bool TDataSetTextImporterVx::ConvertValue(TFieldType DataType, const String& S, Variant& Value) const {
  if (TakesText(DataType)) {
    if (S.empty()) return false;  // stays Null
    Value = Variant(S);
    return true;
  }
  const TImportFormatsVx* Fm = FImportFormats.get();
  switch (DataType) {
    case ftDateTime:
      // Without both a date and a time format the value is skipped, not guessed, even if the text
      // is filled.
      if (Fm->DateFormat().empty() || Fm->TimeFormat().empty() || S.empty()) return false;
      Value = VarFromDateTime(StrToDateTime(JoinDateAndTimeWithBlank(S), FRunSettings));
      return true;
    case ftDate:
      if (Fm->DateFormat().empty() || S.empty()) return false;
      Value = VarFromDateTime(StrToDate(S, FRunSettings));
      return true;
    case ftTime:
      if (Fm->TimeFormat().empty() || S.empty()) return false;
      Value = VarFromDateTime(StrToTime(S, FRunSettings));
      return true;
    default:
      break;
  }
  if (S.empty()) return false;  // stays Null
  if (impexp::IsHexFieldType(DataType)) {
    Value = HexStringToVariant(S);
    return true;
  }
  switch (DataType) {
    case ftFloat:
    case ftCurrency:
    case ftSingle:
    case ftExtended:
      Value = Variant(Double(StrToFloat(S, FRunSettings)));
      return true;
    case ftBCD:  // kept as Currency, which holds every digit such a field stores
      Value = Variant(StrToCurr(S, FRunSettings));
      return true;
    case ftFMTBcd:  // read as a decimal, not through a double, so no digit is lost
      Value = VarFMTBcdCreate(StrToBcd(S, FRunSettings));
      return true;
    case ftLargeint:
    case ftLongWord:  // beyond the 32-bit signed range
      Value = Variant(static_cast<long long>(StrToInt64(S)));
      return true;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftShortint:
      Value = Variant(StrToInt(S));
      return true;
    default:
      return false;  // text, taken above
  }
}

void TDataSetTextImporterVx::DefaultParseImportValue(TImportFieldsMapItemVx* Item) {
  // An item without a field is treated as text, so its value is still there for handlers, although
  // DefaultWriteRecordValues won't write it.
  const TFieldType DataType = Item->Field() ? Item->Field()->DataType() : ftString;
  // Each round converts the current source text. After a failure OnParseImportValueError may
  // change the text and ask for another try; the error goes on to the caller if there is no
  // handler, if it declines, or after MaxParseTries attempts.
  for (Integer Try = 1;; ++Try) {
    try {
      if (TakesText(DataType)) {
        if (Item->SourceValue().empty()) return;  // stays Null
        // The text becomes the target as it is, held once; a refused one
        // leaves the target as it was.
        Variant Previous = Item->TargetValue();
        Item->SetTargetValueToSource();
        try {
          CheckImportValue(Item, Item->TargetValue());
        } catch (...) {
          Item->SetTargetValue(std::move(Previous));
          throw;
        }
        return;
      }
      Variant Value;
      if (ConvertValue(DataType, Item->SourceValue(), Value)) {
        CheckImportValue(Item, Value);
        Item->SetTargetValue(std::move(Value));
      }
      return;
    } catch (const Exception& E) {
      // A handler that asks again without a useful change must not loop forever.
      if (Try >= MaxParseTries || !FOnParseImportValueError) throw;
      bool TryParse = false;
      String Value = Item->SourceValue();
      FOnParseImportValueError(this, E.Message(), DataType, Value, TryParse);
      // Stored before the decision, so the next round reads the handler's text.
      Item->SetSourceValue(Value);
      if (!TryParse) throw;
    }
  }
}

// A value the field would change when written is refused, as one that does
// not convert: the field would cut a long text and keep a NaN.
void TDataSetTextImporterVx::CheckImportValue(TImportFieldsMapItemVx* Item, const Variant& Value) const {
  TField* F = Item->Field();
  if (!F) return;
  // Counts lines as ReadLine splits them, from 1 and including a title it read. A quoted value
  // that spans several rows of the file does not raise the number.
  const Integer Line = FProcessLineIndex + 1;
  if (VarIsFloat(Value) && !std::isfinite(Value.AsDouble()))
    throw EConvertError(Format(SImportValueNotFinite, {Line, F->FieldName()}));
  const String* Text = Value.StringData();
  // The length is measured in characters, not bytes, so accented text is not refused for its
  // longer encoding. Size 0 is taken as no limit.
  if (dynamic_cast<TStringField*>(F) && F->Size() > 0 && Text && Utf8Length(*Text) > F->Size())
    throw EConvertError(Format(SImportValueTooLong, {Line, F->FieldName(), F->Size()}));
}

// A handler here replaces the whole step: the default append, field writing and post, along with
// the cancel on error, do not run.
void TDataSetTextImporterVx::WriteRecord() {
  if (FOnWriteRecord)
    FOnWriteRecord(this);
  else
    DefaultWriteRecord();
}

void TDataSetTextImporterVx::DefaultWriteRecord() {
  // The dataset has to be in insert state before values are written, and the post comes last. A
  // handler of OnMakeRecordReady that replaces Append has to bring the dataset into a state that
  // accepts field values.
  MakeRecordReady();
  try {
    WriteRecordValues();
    PostRecord();
  } catch (...) {
    CancelPending(FDataSet);  // no half-made record stays behind
    throw;
  }
}

void TDataSetTextImporterVx::MakeRecordReady() {
  if (FOnMakeRecordReady)
    FOnMakeRecordReady(this);
  else
    DefaultMakeRecordReady();
}

void TDataSetTextImporterVx::DefaultMakeRecordReady() { FDataSet->Append(); }

void TDataSetTextImporterVx::WriteRecordValues() { DefaultWriteRecordValues(); }

void TDataSetTextImporterVx::DefaultWriteRecordValues() {
  TImportFieldsMapCollectionVx* Map = ActiveFieldsMap();
  for (Integer I = 0; I < Map->Count(); ++I) {
    TImportFieldsMapItemVx* Item = Map->GetItem(I);
    TField* F = Item->Field();
    // Items whose name matched no dataset field have nowhere to go.
    if (!F) continue;
    bool Processed = false;
    if (Item->OnWriteFieldValue()) Item->OnWriteFieldValue()(this, Item, Item->TargetValue(), Processed);
    if (!Processed && FOnWriteFieldValue) FOnWriteFieldValue(this, Item, Item->TargetValue(), Processed);
    if (Processed) continue;
    const Variant& V = Item->TargetValue();
    // Bytes decoded from hex text arrive as an array and are written to a blob field as bytes;
    // everything else, Null included, goes through SetValue.
    if (VarIsArray(V) && F->IsBlob())
      F->SetAsBytes(VarByteArrayOrTextToBytes(V));
    else
      F->SetValue(V);
  }
}

void TDataSetTextImporterVx::PostRecord() { FDataSet->Post(); }

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(TDataSetTextImporterVx) {
  using C = TDataSetTextImporterVx;
  Prop("DataSet", &C::DataSet, &C::SetDataSet);
  Prop("Encoding", &C::Encoding, &C::SetEncoding).Default(eieAutoVx);
  Prop("LineBreakAutoDetect", &C::LineBreakAutoDetect, &C::SetLineBreakAutoDetect).Default(false);
  // A value of 0 here turns splitting off, so a line becomes one value; a QuoteChar of 0 turns
  // quoting off in both ReadLine and DefaultParseLine.
  Prop("ValueDelimiter", &C::ValueDelimiter, &C::SetValueDelimiter).Default(';');
  Prop("QuoteChar", &C::QuoteChar, &C::SetQuoteChar).Default('"');
  Prop("ValueSeparationStyle", &C::ValueSeparationStyle, &C::SetValueSeparationStyle)
      .Default(vssDelimiterSeparatedVx);
  Prop("FieldsMap", &C::FieldsMap, &C::SetFieldsMap);
  Prop("IsFirstLineFieldNames", &C::IsFirstLineFieldNames, &C::SetIsFirstLineFieldNames).Default(true);
  Prop("ImportFormats", &C::ImportFormats, &C::SetImportFormats);
  Prop("ImportRecordsCount", &C::ImportRecordsCount, &C::SetImportRecordsCount).Default(-1);
  Event("OnStartImport", &C::OnStartImport, &C::SetOnStartImport);
  Event("OnFinishImport", &C::OnFinishImport, &C::SetOnFinishImport);
  // Handlers of OnParseLine, OnImportTitle, OnParseValues, OnMakeRecordReady and OnWriteRecord
  // take the place of the default step. Those of OnParseImportValue and OnWriteFieldValue run
  // before it and stop it only by setting Processed.
  Event("OnParseLine", &C::OnParseLine, &C::SetOnParseLine);
  Event("OnImportTitle", &C::OnImportTitle, &C::SetOnImportTitle);
  Event("OnUnknownFieldName", &C::OnUnknownFieldName, &C::SetOnUnknownFieldName);
  Event("OnGetFieldSize", &C::OnGetFieldSize, &C::SetOnGetFieldSize);
  Event("OnParseImportValue", &C::OnParseImportValue, &C::SetOnParseImportValue);
  Event("OnParseImportValueError", &C::OnParseImportValueError, &C::SetOnParseImportValueError);
  Event("OnWriteFieldValue", &C::OnWriteFieldValue, &C::SetOnWriteFieldValue);
  Event("OnMakeRecordReady", &C::OnMakeRecordReady, &C::SetOnMakeRecordReady);
  Event("OnWriteRecord", &C::OnWriteRecord, &C::SetOnWriteRecord);
  Event("OnParseValues", &C::OnParseValues, &C::SetOnParseValues);
}

}  // namespace vx
