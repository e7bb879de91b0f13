#include "memtable/DataSetImpExpVx.h"

#include <filesystem>
#include <system_error>

#include "foundation/VexorVCL.h"
#include "memtable/DataSetImpExpVxInternal.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextStreams.h"

namespace vx {

VX_IMPLEMENT_CLASS(TFieldsMapItemVx)
VX_IMPLEMENT_CLASS(TExportFieldsMapItemVx)
VX_IMPLEMENT_CLASS(TImportFieldsMapItemVx)
VX_IMPLEMENT_CLASS(TFieldsMapCollectionVx)
VX_IMPLEMENT_CLASS(TExportFieldsMapCollectionVx)
VX_IMPLEMENT_CLASS(TImportFieldsMapCollectionVx)
VX_IMPLEMENT_CLASS(TImportFormatsVx)
VX_IMPLEMENT_CLASS(TExportFormatsVx)
VX_IMPLEMENT_CLASS(TDataSetTextExporterVx)
VX_IMPLEMENT_CLASS(TDataSetTextImporterVx)

String DefaultImportExportLineBreak = "\r\n";
TExportImportEncodingVx DefaultExportEncoding = eieUTF8Vx;

TEncoding* ExportImportEncodingVx(TExportImportEncodingVx Encoding) {
  switch (Encoding) {
    case eieUTF7Vx:
      return TEncoding::UTF7();
    case eieUTF8Vx:
      return TEncoding::UTF8();
    case eieUnicodeVx:
      return TEncoding::Unicode();
    case eieBigEndianUnicodeVx:
      return TEncoding::BigEndianUnicode();
    case eieANSIVx:
      return TEncoding::ANSI();
    case eieASCIIVx:
      return TEncoding::ASCII();
    case eieAutoVx:
      break;
  }
  return TEncoding::Default();
}

namespace impexp {

const char* const SOverlappingFieldPos =
    "Field '%s' has small FileFieldPos value which cause overlapping of previous values during export of fields.";
const char* const SNoColumnWidth = "Can't get column width for field: '%s'";

bool IsHexFieldType(TFieldType T) { return T == ftBlob || T == ftGraphic; }

bool FileIsThere(const String& FileName) {
  std::error_code Ec;
  return std::filesystem::is_regular_file(FileName, Ec);
}

void CalculateFieldSize(TComponent* Sender, const TGetFieldSizeEventVx& OnGetFieldSize, TFieldsMapItemVx* Item) {
  if (Item->FileFieldLen() > 0) {
    Item->SetFieldSize(Item->FileFieldLen());
  } else if (!Item->Field()) {
    Item->SetFieldSize(0);
  } else if (OnGetFieldSize) {
    Integer Size = Item->FieldSize();
    OnGetFieldSize(Sender, Item->Field(), Size);
    Item->SetFieldSize(Size);
  } else {
    const Integer Width = Item->Field()->DisplayWidth();
    if (Width == 0) throw Exception(Format(SNoColumnWidth, {Item->Field()->FieldName()}));
    Item->SetFieldSize(Width);
  }
}

void CheckFieldPositions(TFieldsMapCollectionVx* Map, const std::function<void(TFieldsMapItemVx*)>& Calculate) {
  Integer End = 0;
  for (Integer I = 0; I < Map->Count(); ++I) {
    TFieldsMapItemVx* Item = Map->GetItem(I);
    if (Item->FileFieldPos() >= 0) {
      if (Item->FileFieldPos() < End) throw Exception(Format(SOverlappingFieldPos, {Item->DataSetFieldName()}));
      End = Item->FileFieldPos();
    }
    Calculate(Item);
    End += Item->FieldSize();
  }
}

void SetWatchedDataSet(TComponent* Holder, TDataSet*& Field, TDataSet* Value) {
  if (Value == Field) return;
  if (Field) Field->RemoveFreeNotification(Holder);
  Field = Value;
  if (Field) Field->FreeNotification(Holder);
}

void RestoreControls(TDataSet* DataSet) noexcept {
  try {
    DataSet->EnableControls();
  } catch (...) {
    // The run's own error is the one that goes on.
  }
}

}  // namespace impexp

// ---------------------------------------------------------------------------
// Field map items

TFieldsMapItemVx::TFieldsMapItemVx(TCollection* Collection) : TCollectionItem(Collection) {}

void TFieldsMapItemVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TFieldsMapItemVx*>(Source)) {
    FDataSetFieldName = S->FDataSetFieldName;
    FFileFieldName = S->FFileFieldName;
    FFileFieldPos = S->FFileFieldPos;
    FFileFieldLen = S->FFileFieldLen;
    return;
  }
  TCollectionItem::Assign(Source);
}

TFieldsMapCollectionVx* TFieldsMapItemVx::Collection() const {
  return static_cast<TFieldsMapCollectionVx*>(TCollectionItem::Collection());
}

String TFieldsMapItemVx::GetDisplayName() const {
  TFieldsMapCollectionVx* C = Collection();
  if (C && dynamic_cast<TDataSetTextImporterVx*>(C->OwnerComponent()))
    return FFileFieldName + " -> " + FDataSetFieldName;
  return FDataSetFieldName + " -> " + FFileFieldName;
}

void TExportFieldsMapItemVx::Assign(TPersistent* Source) {
  TFieldsMapItemVx::Assign(Source);
  if (auto* S = dynamic_cast<TExportFieldsMapItemVx*>(Source)) FOnFormatExportValue = S->FOnFormatExportValue;
}

TImportFieldsMapItemVx::TImportFieldsMapItemVx(TCollection* Collection)
    : TFieldsMapItemVx(Collection), FTargetValue(String()) {}

void TImportFieldsMapItemVx::Assign(TPersistent* Source) {
  TFieldsMapItemVx::Assign(Source);
  if (auto* S = dynamic_cast<TImportFieldsMapItemVx*>(Source)) {
    FOnParseImportValue = S->FOnParseImportValue;
    FOnWriteFieldValue = S->FOnWriteFieldValue;
  }
}

void TImportFieldsMapItemVx::SetSourceValue(const String& Value) {
  // Value may be the target's text that SourceValue handed out: copy first.
  FSourceValue = Value;
  FSourceInTarget = false;
}

void TImportFieldsMapItemVx::SetSourceValue(String&& Value) {
  FSourceValue = std::move(Value);
  FSourceInTarget = false;
}

void TImportFieldsMapItemVx::SeparateSource() {
  if (!FSourceInTarget) return;
  FSourceValue = *FTargetValue.StringData();
  FSourceInTarget = false;
}

void TImportFieldsMapItemVx::SetTargetValue(const Variant& Value) {
  if (&Value == &FTargetValue) return;
  SeparateSource();
  FTargetValue = Value;
}

void TImportFieldsMapItemVx::SetTargetValue(Variant&& Value) {
  if (&Value == &FTargetValue) return;
  SeparateSource();
  FTargetValue = std::move(Value);
}

void TImportFieldsMapItemVx::SetTargetValueToSource() {
  if (FSourceInTarget) return;
  FTargetValue = Variant(std::move(FSourceValue));
  FSourceValue = String();
  FSourceInTarget = true;
}

// ---------------------------------------------------------------------------
// Field map collections

TFieldsMapCollectionVx::TFieldsMapCollectionVx(TComponent* AOwner, TCollectionItemClass ItemClass)
    : TCollection(ItemClass), FOwner(AOwner) {}

TFieldsMapItemVx* TFieldsMapCollectionVx::Add() { return static_cast<TFieldsMapItemVx*>(TCollection::Add()); }

TFieldsMapItemVx* TFieldsMapCollectionVx::GetItem(Integer Index) const {
  return static_cast<TFieldsMapItemVx*>(Items(Index));
}

void TFieldsMapCollectionVx::SetItem(Integer Index, TFieldsMapItemVx* Value) { SetItems(Index, Value); }

TFieldsMapItemVx* TFieldsMapCollectionVx::ItemByDataSetFieldName(const String& Name) const {
  for (TCollectionItem* I : *this)
    if (static_cast<TFieldsMapItemVx*>(I)->DataSetFieldName() == Name) return static_cast<TFieldsMapItemVx*>(I);
  return nullptr;
}

TFieldsMapItemVx* TFieldsMapCollectionVx::ItemByFileFieldName(const String& Name) const {
  for (TCollectionItem* I : *this)
    if (static_cast<TFieldsMapItemVx*>(I)->FileFieldName() == Name) return static_cast<TFieldsMapItemVx*>(I);
  return nullptr;
}

TFields* TFieldsMapCollectionVx::GetDataSetFields() const {
  TDataSet* DS = nullptr;
  if (auto* E = dynamic_cast<TDataSetTextExporterVx*>(FOwner))
    DS = E->DataSet();
  else if (auto* I = dynamic_cast<TDataSetTextImporterVx*>(FOwner))
    DS = I->DataSet();
  return DS ? DS->Fields() : nullptr;
}

bool TFieldsMapCollectionVx::CanAddDefaultItems() {
  TFields* F = GetDataSetFields();
  return F && F->Count() > 0;
}

void TFieldsMapCollectionVx::AddAllItems(bool ClearBefore) {
  TFields* F = GetDataSetFields();
  BeginUpdate();
  struct TEnd {
    TCollection* C;
    ~TEnd() { C->EndUpdate(); }
  } End{this};
  if (ClearBefore) Clear();
  if (!F) return;
  for (Integer I = 0; I < F->Count(); ++I) {
    TFieldsMapItemVx* Item = Add();
    Item->SetDataSetFieldName(F->Fields(I)->FieldName());
    Item->SetFileFieldName(F->Fields(I)->FieldName());
  }
}

HRESULT TFieldsMapCollectionVx::QueryInterface(const TGUID& IID, void** Obj) {
  void* P = GetInterfaceOf(this, IID);
  if (Obj) *Obj = P;
  return P ? S_OK : E_NOINTERFACE;
}

TPersistent* TFieldsMapCollectionVx::GetOwner() { return FOwner; }

TExportFieldsMapCollectionVx::TExportFieldsMapCollectionVx(TComponent* AOwner)
    : TFieldsMapCollectionVx(AOwner, TExportFieldsMapItemVx::StaticClass()) {}

TExportFieldsMapItemVx* TExportFieldsMapCollectionVx::Add() {
  return static_cast<TExportFieldsMapItemVx*>(TFieldsMapCollectionVx::Add());
}

TExportFieldsMapItemVx* TExportFieldsMapCollectionVx::GetItem(Integer Index) const {
  return static_cast<TExportFieldsMapItemVx*>(TFieldsMapCollectionVx::GetItem(Index));
}

void TExportFieldsMapCollectionVx::SetItem(Integer Index, TExportFieldsMapItemVx* Value) {
  TFieldsMapCollectionVx::SetItem(Index, Value);
}

TImportFieldsMapCollectionVx::TImportFieldsMapCollectionVx(TComponent* AOwner)
    : TFieldsMapCollectionVx(AOwner, TImportFieldsMapItemVx::StaticClass()) {}

TImportFieldsMapItemVx* TImportFieldsMapCollectionVx::Add() {
  return static_cast<TImportFieldsMapItemVx*>(TFieldsMapCollectionVx::Add());
}

TImportFieldsMapItemVx* TImportFieldsMapCollectionVx::GetItem(Integer Index) const {
  return static_cast<TImportFieldsMapItemVx*>(TFieldsMapCollectionVx::GetItem(Index));
}

void TImportFieldsMapCollectionVx::SetItem(Integer Index, TImportFieldsMapItemVx* Value) {
  TFieldsMapCollectionVx::SetItem(Index, Value);
}

TImportFieldsMapItemVx* TImportFieldsMapCollectionVx::ItemByDataSetFieldName(const String& Name) const {
  return static_cast<TImportFieldsMapItemVx*>(TFieldsMapCollectionVx::ItemByDataSetFieldName(Name));
}

TImportFieldsMapItemVx* TImportFieldsMapCollectionVx::ItemByFileFieldName(const String& Name) const {
  return static_cast<TImportFieldsMapItemVx*>(TFieldsMapCollectionVx::ItemByFileFieldName(Name));
}

// ---------------------------------------------------------------------------
// Formats

TImportFormatsVx::TImportFormatsVx() : FDateFormat("YYYY/MM/DD"), FTimeFormat("HH:NN:SS") {}

void TImportFormatsVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TImportFormatsVx*>(Source)) {
    FDecimalSeparator = S->FDecimalSeparator;
    FDateFormat = S->FDateFormat;
    FDateSeparator = S->FDateSeparator;
    FTimeFormat = S->FTimeFormat;
    FTimeSeparator = S->FTimeSeparator;
    return;
  }
  TPersistent::Assign(Source);
}

TFormatSettings TImportFormatsVx::FormatSettingsVx() const {
  TFormatSettings S = TFormatSettings::Invariant();
  S.DecimalSeparator = FDecimalSeparator;
  // A thousand separator equal to the decimal one would make numbers ambiguous.
  S.ThousandSeparator = FDecimalSeparator == U',' ? U'.' : U',';
  S.DateSeparator = FDateSeparator;
  S.TimeSeparator = FTimeSeparator;
  S.ShortDateFormat = FDateFormat;
  S.ShortTimeFormat = FTimeFormat;
  S.LongTimeFormat = FTimeFormat;
  return S;
}

TExportFormatsVx::TExportFormatsVx() : FDateTimeFormat("YYYY/MM/DD\"T\"HH:NN:SS") {}

void TExportFormatsVx::Assign(TPersistent* Source) {
  TImportFormatsVx::Assign(Source);
  if (auto* S = dynamic_cast<TExportFormatsVx*>(Source)) FDateTimeFormat = S->FDateTimeFormat;
}

// ---------------------------------------------------------------------------
// Exporter

TDataSetTextExporterVx::TDataSetTextExporterVx(TComponent* AOwner)
    : TComponent(AOwner),
      FExportFormats(std::make_unique<TExportFormatsVx>()),
      FFieldsMap(std::make_unique<TExportFieldsMapCollectionVx>(this)),
      FInternalFieldsMap(std::make_unique<TExportFieldsMapCollectionVx>(this)) {
  FFieldsMap->SetPropName("FieldsMap");
}

TDataSetTextExporterVx::~TDataSetTextExporterVx() { SetDataSet(nullptr); }

void TDataSetTextExporterVx::SetDataSet(TDataSet* Value) { impexp::SetWatchedDataSet(this, FDataSet, Value); }

void TDataSetTextExporterVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
}

void TDataSetTextExporterVx::SetExportFormats(TExportFormatsVx* Value) { FExportFormats->Assign(Value); }

void TDataSetTextExporterVx::SetFieldsMap(TExportFieldsMapCollectionVx* Value) { FFieldsMap->Assign(Value); }

TExportFieldsMapCollectionVx* TDataSetTextExporterVx::ActiveFieldsMap() const {
  return FFieldsMap->Count() > 0 ? FFieldsMap.get() : FInternalFieldsMap.get();
}

String TDataSetTextExporterVx::ActualLineBreak() {
  return FLineBreak.empty() ? DefaultImportExportLineBreak : FLineBreak;
}

// The file is replaced only by a whole export: an append writes the old
// bytes and the new ones to a fresh file, which takes the old one's place.
void TDataSetTextExporterVx::ExportToFile(const String& AFileName, bool AppendToFile) {
  WriteFileAtomically(AFileName, [&](TStream* Writer) {
    if (AppendToFile && impexp::FileIsThere(AFileName)) {
      TFileStream Old(AFileName, fmOpenRead | fmShareDenyWrite);
      Writer->CopyFrom(&Old, Old.Size());
    }
    ExportToStream(Writer);
  });
}

void TDataSetTextExporterVx::ExportToStream(TStream* AStream) {
  if (!FDataSet) throw Exception("TDataSetTextExporterVx.ExportToStream: DataSet is not assigned");
  if (!AStream) throw EArgumentNilException(SParamIsNil, {"AStream"});
  FDataSet->CheckActive();
  TEncoding* Enc = ExportImportEncodingVx(FEncoding);
  // UTF-8 goes without a byte-order mark, UTF-16 with one.
  FStreamWriter = std::make_unique<TStreamWriter>(AStream, Enc, 4096, Enc != TEncoding::UTF8());
  FRunSettings = FExportFormats->FormatSettingsVx();
  const TBookmark Start = FDataSet->GetBookmark();
  FDataSet->DisableControls();
  try {
    StartExport();
    if (FIsExportFieldNames) ExportTitle();
    Integer Count = 0;
    while (!FDataSet->Eof()) {
      if (FExportRecordsCount != -1 && Count >= FExportRecordsCount) break;
      ExportRecord();
      FDataSet->Next();
      ++Count;
    }
    FinishExport();
    FStreamWriter->Flush();
  } catch (...) {
    try {
      FStreamWriter->Flush();  // what was written stays written
    } catch (...) {
    }
    FStreamWriter.reset();
    try {
      if (!Start.empty()) FDataSet->GotoBookmark(Start);
    } catch (...) {
    }
    impexp::RestoreControls(FDataSet);
    throw;
  }
  FStreamWriter.reset();
  struct TEnable {
    TDataSet* DS;
    ~TEnable() { impexp::RestoreControls(DS); }
  } Enable{FDataSet};
  if (!Start.empty()) FDataSet->GotoBookmark(Start);
}

void TDataSetTextExporterVx::StartExport() {
  if (FFieldsMap->Count() > 0) {
    for (Integer I = 0; I < FFieldsMap->Count(); ++I) {
      TExportFieldsMapItemVx* Item = FFieldsMap->GetItem(I);
      Item->SetField(FDataSet->FindField(Item->DataSetFieldName()));
    }
  } else {
    FInternalFieldsMap->Clear();
    TFields* F = FDataSet->Fields();
    for (Integer I = 0; I < F->Count(); ++I) {
      TExportFieldsMapItemVx* Item = FInternalFieldsMap->Add();
      Item->SetDataSetFieldName(F->Fields(I)->FieldName());
      Item->SetField(F->Fields(I));
    }
  }
  if (FValueSeparationStyle == vssFixedPositionAndSizeVx)
    impexp::CheckFieldPositions(ActiveFieldsMap(), [this](TFieldsMapItemVx* Item) {
      CalculateFieldSize(static_cast<TExportFieldsMapItemVx*>(Item));
    });
  if (FOnStartExport) FOnStartExport(this);
}

void TDataSetTextExporterVx::FinishExport() {
  if (FOnFinishExport) FOnFinishExport(this);
}

void TDataSetTextExporterVx::CalculateFieldSize(TExportFieldsMapItemVx* Item) {
  impexp::CalculateFieldSize(this, FOnGetFieldSize, Item);
}

void TDataSetTextExporterVx::ExportTitle() {
  if (FOnExportTitle)
    FOnExportTitle(this, FStreamWriter.get());
  else
    DefaultExportTitle(FStreamWriter.get());
}

void TDataSetTextExporterVx::ExportRecord() {
  if (FOnExportRecord)
    FOnExportRecord(this, FStreamWriter.get());
  else
    DefaultExportRecord(FStreamWriter.get());
}

void TDataSetTextExporterVx::DefaultExportTitle(TStreamWriter* StreamWriter) { ExportLine(StreamWriter, true); }

void TDataSetTextExporterVx::DefaultExportRecord(TStreamWriter* StreamWriter) { ExportLine(StreamWriter, false); }

void TDataSetTextExporterVx::ExportLine(TStreamWriter* StreamWriter, bool IsTitle) {
  TExportFieldsMapCollectionVx* Map = ActiveFieldsMap();
  FPosInLine = 0;
  for (Integer I = 0; I < Map->Count(); ++I) {
    TExportFieldsMapItemVx* Item = Map->GetItem(I);
    if (IsTitle)
      ExportTitleCell(StreamWriter, Item);
    else
      ExportRecordCell(StreamWriter, Item);
    SeparateValue(I == Map->Count() - 1);
    if (FValueSeparationStyle == vssFixedPositionAndSizeVx)
      FPosInLine = (Item->FileFieldPos() >= 0 ? Item->FileFieldPos() : FPosInLine) + Item->FieldSize();
  }
  WriteEndOfLine(StreamWriter);
}

void TDataSetTextExporterVx::WriteEndOfLine(TStreamWriter* StreamWriter) { StreamWriter->Write(ActualLineBreak()); }

void TDataSetTextExporterVx::SeparateValue(bool IsLastValue) {
  if (!IsLastValue && FValueSeparationStyle == vssDelimiterSeparatedVx && FValueDelimiter != 0)
    WriteValueSeparator(FStreamWriter.get());
}

void TDataSetTextExporterVx::WriteValueSeparator(TStreamWriter* StreamWriter) { StreamWriter->Write(FValueDelimiter); }

void TDataSetTextExporterVx::ExportTitleCell(TStreamWriter* StreamWriter, TExportFieldsMapItemVx* Item) {
  const String Name = Item->FileFieldName().empty() ? Item->DataSetFieldName() : Item->FileFieldName();
  if (FValueSeparationStyle == vssDelimiterSeparatedVx)
    StreamWriter->Write(QuoteValue(Name));
  else
    StreamWriter->Write(TruncateAndAlignCell(Item, Name, true));
}

void TDataSetTextExporterVx::ExportRecordCell(TStreamWriter* StreamWriter, TExportFieldsMapItemVx* Item) {
  String Value;
  bool Processed = false;
  if (Item->OnFormatExportValue()) Item->OnFormatExportValue()(this, Item, Value, Processed);
  if (!Processed && FOnFormatExportValue) FOnFormatExportValue(this, Item, Value, Processed);
  if (!Processed) Value = DefaultFormatExportValue(Item);
  if (FValueSeparationStyle == vssDelimiterSeparatedVx)
    StreamWriter->Write(QuoteValue(Value));
  else
    StreamWriter->Write(TruncateAndAlignCell(Item, Value, false));
}

String TDataSetTextExporterVx::QuoteValue(const String& Value) {
  if (FQuoteChar == 0) return Value;
  const String Quote = CharToStr(FQuoteChar);
  const String LB = ActualLineBreak();
  // A carriage return or line feed anywhere is quoted too: bare, it would
  // split the record for any reader that takes either as a line end.
  const bool NeedsQuotes = Value.find_first_of(" \r\n") != String::npos || Value.find(Quote) != String::npos ||
                           (FValueDelimiter != 0 && Value.find(CharToStr(FValueDelimiter)) != String::npos) ||
                           (!LB.empty() && Value.find(LB) != String::npos);
  if (!NeedsQuotes) return Value;
  return Quote + ReplaceStr(Value, Quote, Quote + Quote) + Quote;
}

String TDataSetTextExporterVx::TruncateAndAlignCell(TExportFieldsMapItemVx* Item, const String& Value, bool IsTitle) {
  const Integer Size = Item->FieldSize();
  String Result = Value;
  if (Utf8Length(Value) > Size) {
    if (IsTitle) {
      if (FOnTruncateTitleField) FOnTruncateTitleField(this, Result, Size);
    } else if (FOnTruncateDataField) {
      FOnTruncateDataField(this, Item->Field(), Result, Size);
    }
    if (Utf8Length(Result) > Size) {
      if (FValueExceedsSizeLimitAction == vesRaiseExceptionVx)
        throw Exception(Format("Field %s '%s' exceeds length limit of %d symbol(s).",
                               {String(IsTitle ? "caption" : "value"), Result, Size}));
      Result = Copy(Result, 1, Size);
    }
  }
  // Padded also when a handler shortened it: the next column must start
  // where the layout says.
  const Integer Len = Utf8Length(Result);
  if (Len < Size) Result += StringOfChar(U' ', Size - Len);
  if (Item->FileFieldPos() > FPosInLine) FStreamWriter->Write(StringOfChar(U' ', Item->FileFieldPos() - FPosInLine));
  if (Item->FileFieldPos() >= 0) FPosInLine = Item->FileFieldPos();
  return Result;
}

String TDataSetTextExporterVx::DefaultFormatExportValue(TExportFieldsMapItemVx* FieldsMapItem) {
  TField* F = FieldsMapItem->Field();
  if (!F || F->IsNull()) return String();
  const TExportFormatsVx* Fm = FExportFormats.get();
  switch (F->DataType()) {
    case ftDateTime:
      if (!Fm->DateTimeFormat().empty()) return FormatDateTime(Fm->DateTimeFormat(), F->AsDateTime(), FRunSettings);
      break;
    case ftDate:
      if (!Fm->DateFormat().empty()) return FormatDateTime(Fm->DateFormat(), F->AsDateTime(), FRunSettings);
      break;
    case ftTime:
      if (!Fm->TimeFormat().empty()) return FormatDateTime(Fm->TimeFormat(), F->AsDateTime(), FRunSettings);
      break;
    default:
      break;
  }
  if (impexp::IsHexFieldType(F->DataType())) {
    // The blob stream from its start, two digits per byte.
    std::unique_ptr<TStream> Blob = FDataSet->CreateBlobStream(F, false);
    TBytes Bytes;
    if (Blob) {
      Blob->SetPosition(0);
      StreamReadBytes(Blob.get(), Bytes, Integer(Blob->Size()));
    }
    String Text;
    BinToHexVx(Bytes, Text, Integer(Bytes.size()));
    return Text;
  }
  if (FExportValueAsDisplayText) return F->DisplayText();
  String Text = F->AsString();
  // The decimal separator of float and BCD values follows the formats on both sides.
  if (IsFloatFieldType(F->DataType()) || IsBcdFieldType(F->DataType())) {
    const Char Locale = FormatSettings().DecimalSeparator;
    if (Locale != Fm->DecimalSeparator())
      Text = ReplaceStr(Text, CharToStr(Locale), CharToStr(Fm->DecimalSeparator()));
  }
  return Text;
}

// ---------------------------------------------------------------------------
// Published properties and class registration

VX_PUBLISHED(TFieldsMapItemVx) {
  using C = TFieldsMapItemVx;
  Prop<String>("DataSetFieldName", &C::DataSetFieldName, &C::SetDataSetFieldName);
  Prop<String>("FileFieldName", &C::FileFieldName, &C::SetFileFieldName);
  Prop("FileFieldPos", &C::FileFieldPos, &C::SetFileFieldPos).Default(-1);
  Prop("FileFieldLen", &C::FileFieldLen, &C::SetFileFieldLen).Default(0);
}

VX_PUBLISHED(TExportFieldsMapItemVx) {
  using C = TExportFieldsMapItemVx;
  Event("OnFormatExportValue", &C::OnFormatExportValue, &C::SetOnFormatExportValue);
}

VX_PUBLISHED(TImportFieldsMapItemVx) {
  using C = TImportFieldsMapItemVx;
  Event("OnParseImportValue", &C::OnParseImportValue, &C::SetOnParseImportValue);
  Event("OnWriteFieldValue", &C::OnWriteFieldValue, &C::SetOnWriteFieldValue);
}

VX_PUBLISHED(TImportFormatsVx) {
  using C = TImportFormatsVx;
  Prop("DecimalSeparator", &C::DecimalSeparator, &C::SetDecimalSeparator).Default('.');
  Prop<String>("DateFormat", &C::DateFormat, &C::SetDateFormat).Stored(&C::IsDateFormatStored);
  Prop("DateSeparator", &C::DateSeparator, &C::SetDateSeparator).Default('-');
  Prop<String>("TimeFormat", &C::TimeFormat, &C::SetTimeFormat).Stored(&C::IsTimeFormatStored);
  Prop("TimeSeparator", &C::TimeSeparator, &C::SetTimeSeparator).Default(':');
}

VX_PUBLISHED(TExportFormatsVx) {
  using C = TExportFormatsVx;
  Prop<String>("DateTimeFormat", &C::DateTimeFormat, &C::SetDateTimeFormat).Stored(&C::IsDateTimeFormatStored);
}

VX_PUBLISHED(TDataSetTextExporterVx) {
  using C = TDataSetTextExporterVx;
  Prop("DataSet", &C::DataSet, &C::SetDataSet);
  Prop("Encoding", &C::Encoding, &C::SetEncoding).Default(eieAutoVx);
  Prop("ValueDelimiter", &C::ValueDelimiter, &C::SetValueDelimiter).Default(';');
  Prop("QuoteChar", &C::QuoteChar, &C::SetQuoteChar).Default('"');
  Prop("ValueSeparationStyle", &C::ValueSeparationStyle, &C::SetValueSeparationStyle)
      .Default(vssDelimiterSeparatedVx);
  Prop("FieldsMap", &C::FieldsMap, &C::SetFieldsMap);
  Prop("IsExportFieldNames", &C::IsExportFieldNames, &C::SetIsExportFieldNames).Default(true);
  Prop("ExportValueAsDisplayText", &C::ExportValueAsDisplayText, &C::SetExportValueAsDisplayText).Default(false);
  Prop("ExportFormats", &C::ExportFormats, &C::SetExportFormats);
  Prop("ValueExceedsSizeLimitAction", &C::ValueExceedsSizeLimitAction, &C::SetValueExceedsSizeLimitAction)
      .Default(vesTruncVx);
  Prop("ExportRecordsCount", &C::ExportRecordsCount, &C::SetExportRecordsCount).Default(-1);
  Event("OnStartExport", &C::OnStartExport, &C::SetOnStartExport);
  Event("OnFinishExport", &C::OnFinishExport, &C::SetOnFinishExport);
  Event("OnExportTitle", &C::OnExportTitle, &C::SetOnExportTitle);
  Event("OnExportRecord", &C::OnExportRecord, &C::SetOnExportRecord);
  Event("OnTruncateTitleField", &C::OnTruncateTitleField, &C::SetOnTruncateTitleField);
  Event("OnTruncateDataField", &C::OnTruncateDataField, &C::SetOnTruncateDataField);
  Event("OnGetFieldSize", &C::OnGetFieldSize, &C::SetOnGetFieldSize);
  Event("OnFormatExportValue", &C::OnFormatExportValue, &C::SetOnFormatExportValue);
}

namespace {

// Registers the unit's classes for streaming at start-up, removes them at shut-down.
class TDataSetImpExpRegistrar {
 public:
  TDataSetImpExpRegistrar() {
    for (TClass C : Classes()) RegisterClass(C);
  }
  ~TDataSetImpExpRegistrar() {
    for (TClass C : Classes()) UnRegisterClass(C);
  }

 private:
  static std::vector<TClass> Classes() {
    return {TDataSetTextExporterVx::StaticClass(), TDataSetTextImporterVx::StaticClass(),
            TExportFieldsMapItemVx::StaticClass(), TImportFieldsMapItemVx::StaticClass()};
  }
};

const TDataSetImpExpRegistrar GDataSetImpExpRegistrar;

}  // namespace

}  // namespace vx
