#pragma once
// DataSetImpExpVx: the records of any data set written to, and read back
// from, text: values separated by a delimiter (with the usual quoting of
// delimited text) or values at fixed positions with fixed widths. Field maps
// pair data-set fields with file columns; formats say how dates, times and
// numbers look in the text. TDataSetTextExporterVx writes, and
// TDataSetTextImporterVx appends one record per text line to an open data
// set. Every step is a virtual operation or has an event that replaces it.
//
// Text is UTF-8 inside the library; widths and positions of fixed columns
// count characters (code points). Dates, times and numbers are formatted and
// parsed with settings of the run's own, so nothing process-wide changes.

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/TypInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TDataSetTextExporterVx;
class TDataSetTextImporterVx;
class TEncoding;
class TExportFieldsMapItemVx;
class TField;
class TFieldsMapCollectionVx;
class TFields;
class TImportFieldsMapItemVx;
class TStream;
class TStreamReader;
class TStreamWriter;
class TStrings;

enum TExportImportEncodingVx {
  eieAutoVx,
  eieUTF7Vx,
  eieUTF8Vx,
  eieUnicodeVx,
  eieBigEndianUnicodeVx,
  eieANSIVx,
  eieASCIIVx
};
VX_ENUM_NAMES(TExportImportEncodingVx, eieAutoVx, eieUTF7Vx, eieUTF8Vx, eieUnicodeVx, eieBigEndianUnicodeVx,
              eieANSIVx, eieASCIIVx)

enum TValueSeparationStyleVx { vssFixedPositionAndSizeVx, vssDelimiterSeparatedVx };
VX_ENUM_NAMES(TValueSeparationStyleVx, vssFixedPositionAndSizeVx, vssDelimiterSeparatedVx)

enum TValueExceedsSizeLimitActionVx { vesTruncVx, vesRaiseExceptionVx };
VX_ENUM_NAMES(TValueExceedsSizeLimitActionVx, vesTruncVx, vesRaiseExceptionVx)

using TTruncateTitleFieldEventVx =
    std::function<void(TDataSetTextExporterVx* Exporter, String& StrValue, Integer FieldSize)>;
using TTruncateDataFieldEventVx =
    std::function<void(TDataSetTextExporterVx* Exporter, TField* Field, String& StrValue, Integer FieldSize)>;
using TDataSetTextExporterExportLineEventVx =
    std::function<void(TDataSetTextExporterVx* Exporter, TStreamWriter* StreamWriter)>;
// The width of a fixed column; FieldSize comes in holding the item's last width.
using TGetFieldSizeEventVx = std::function<void(TComponent* Sender, TField* Field, Integer& FieldSize)>;
using TFormatExportTextEventVx = std::function<void(TDataSetTextExporterVx* Sender,
                                                    TExportFieldsMapItemVx* FieldsMapItem, String& Value,
                                                    bool& Processed)>;

using TUnknownFieldEventVx =
    std::function<void(TDataSetTextImporterVx* Importer, const String& FieldName, bool& SkipField)>;
using TDataSetTextImporterImportLineEventVx =
    std::function<void(TDataSetTextImporterVx* Importer, TStreamReader* StreamReader)>;
using TParseLineImportEventVx =
    std::function<void(TDataSetTextImporterVx* Importer, String& LineStr, TStrings* ParsedValues)>;
using TParseImportValueErrorEventVx =
    std::function<void(TDataSetTextImporterVx* Importer, const String& ErrorMessage, TFieldType FieldDataType,
                       String& Value, bool& TryParse)>;
using TDataSetTextImporterEventVx = std::function<void(TDataSetTextImporterVx* Importer)>;
using TParseImportValueEventVx =
    std::function<void(TDataSetTextImporterVx* Sender, TImportFieldsMapItemVx* FieldsMapItem,
                       const String& SourceValue, Variant& TargetValue, bool& Processed)>;
using TWriteFieldValueEventVx = std::function<void(TDataSetTextImporterVx* Sender,
                                                   TImportFieldsMapItemVx* FieldsMapItem, const Variant& Value,
                                                   bool& Processed)>;

// Used by both components when their LineBreak is empty: carriage return
// and line feed.
extern String DefaultImportExportLineBreak;
// Left for applications to choose an encoding by; neither component reads it.
extern TExportImportEncodingVx DefaultExportEncoding;

// The encoding object of a TExportImportEncodingVx value (eieAutoVx and
// unknown values: the platform's default, UTF-8).
TEncoding* ExportImportEncodingVx(TExportImportEncodingVx Encoding);

// ---------------------------------------------------------------------------
// Field maps

// One pairing of a data-set field with a file column.
class TFieldsMapItemVx : public TCollectionItem {
  VX_CLASS(TFieldsMapItemVx, TCollectionItem)
 public:
  explicit TFieldsMapItemVx(TCollection* Collection);

  // From another map item: the four published properties (and, in the
  // descendants, the events of the same kind of item).
  void Assign(TPersistent* Source) override;

  const String& DataSetFieldName() const { return FDataSetFieldName; }
  void SetDataSetFieldName(const String& Value) { FDataSetFieldName = Value; }
  // The column's name in the title line.
  const String& FileFieldName() const { return FFileFieldName; }
  void SetFileFieldName(const String& Value) { FFileFieldName = Value; }
  // Fixed style: the column (from 0) where the value starts; below 0 right
  // after the previous value.
  Integer FileFieldPos() const { return FFileFieldPos; }
  void SetFileFieldPos(Integer Value) { FFileFieldPos = Value; }
  // Fixed style: the width; 0 or less means computed (CalculateFieldSize).
  Integer FileFieldLen() const { return FFileFieldLen; }
  void SetFileFieldLen(Integer Value) { FFileFieldLen = Value; }

  // Resolved at the start of each run; null when the data set has no such field.
  TField* Field() const { return FField; }
  void SetField(TField* Value) { FField = Value; }
  // Fixed style: the width in use, computed at the start of each run.
  Integer FieldSize() const { return FFieldSize; }
  void SetFieldSize(Integer Value) { FFieldSize = Value; }

  TFieldsMapCollectionVx* Collection() const;

 protected:
  // "DataSetFieldName -> FileFieldName" in an exporter's map, the other way
  // round in an importer's.
  String GetDisplayName() const override;

 private:
  String FDataSetFieldName;
  String FFileFieldName;
  Integer FFileFieldPos = -1;
  Integer FFileFieldLen = 0;
  TField* FField = nullptr;
  Integer FFieldSize = 0;
};

class TExportFieldsMapItemVx : public TFieldsMapItemVx {
  VX_CLASS(TExportFieldsMapItemVx, TFieldsMapItemVx)
 public:
  using TFieldsMapItemVx::TFieldsMapItemVx;
  void Assign(TPersistent* Source) override;

  const TFormatExportTextEventVx& OnFormatExportValue() const { return FOnFormatExportValue; }
  void SetOnFormatExportValue(TFormatExportTextEventVx Value) { FOnFormatExportValue = std::move(Value); }

 private:
  TFormatExportTextEventVx FOnFormatExportValue;
};

class TImportFieldsMapItemVx : public TFieldsMapItemVx {
  VX_CLASS(TImportFieldsMapItemVx, TFieldsMapItemVx)
 public:
  explicit TImportFieldsMapItemVx(TCollection* Collection);
  void Assign(TPersistent* Source) override;

  // The raw text read for this column in the current line.
  const String& SourceValue() const { return FSourceInTarget ? *FTargetValue.StringData() : FSourceValue; }
  void SetSourceValue(const String& Value);
  void SetSourceValue(String&& Value);
  // The parsed value written into the field.
  const Variant& TargetValue() const { return FTargetValue; }
  void SetTargetValue(const Variant& Value);
  void SetTargetValue(Variant&& Value);
  // The source text, as it stands, becomes the target value: a long text is
  // then held once, and SourceValue reads that same text.
  void SetTargetValueToSource();

  const TParseImportValueEventVx& OnParseImportValue() const { return FOnParseImportValue; }
  void SetOnParseImportValue(TParseImportValueEventVx Value) { FOnParseImportValue = std::move(Value); }
  const TWriteFieldValueEventVx& OnWriteFieldValue() const { return FOnWriteFieldValue; }
  void SetOnWriteFieldValue(TWriteFieldValueEventVx Value) { FOnWriteFieldValue = std::move(Value); }

 private:
  // Gives the source its own string again before the target changes.
  void SeparateSource();
  String FSourceValue;
  Variant FTargetValue;
  bool FSourceInTarget = false;  // the source is FTargetValue's text
  TParseImportValueEventVx FOnParseImportValue;
  TWriteFieldValueEventVx FOnWriteFieldValue;
};

// The field map of an exporter or importer (its owner, not owned). It can
// fill itself with one item per field of the owner's data set.
class TFieldsMapCollectionVx : public TCollection, public IDefaultItemsCollectionVx {
  VX_CLASS(TFieldsMapCollectionVx, TCollection)
 public:
  TFieldsMapCollectionVx(TComponent* AOwner, TCollectionItemClass ItemClass);

  TFieldsMapItemVx* Add();
  TFieldsMapItemVx* GetItem(Integer Index) const;
  void SetItem(Integer Index, TFieldsMapItemVx* Value);
  // The first item with exactly that name (case-sensitive), or null.
  TFieldsMapItemVx* ItemByDataSetFieldName(const String& Name) const;
  TFieldsMapItemVx* ItemByFileFieldName(const String& Name) const;
  // The fields of the owner's data set; null without one.
  TFields* GetDataSetFields() const;
  TComponent* OwnerComponent() const { return FOwner; }

  bool CanAddDefaultItems() override;
  void AddAllItems(bool ClearBefore) override;

  // The collection lives as long as its owner: nothing is counted.
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  TPersistent* GetOwner() override;

 private:
  TComponent* FOwner;
};

class TExportFieldsMapCollectionVx : public TFieldsMapCollectionVx {
  VX_CLASS(TExportFieldsMapCollectionVx, TFieldsMapCollectionVx)
 public:
  explicit TExportFieldsMapCollectionVx(TComponent* AOwner);
  TExportFieldsMapItemVx* Add();
  TExportFieldsMapItemVx* GetItem(Integer Index) const;
  void SetItem(Integer Index, TExportFieldsMapItemVx* Value);
};

class TImportFieldsMapCollectionVx : public TFieldsMapCollectionVx {
  VX_CLASS(TImportFieldsMapCollectionVx, TFieldsMapCollectionVx)
 public:
  explicit TImportFieldsMapCollectionVx(TComponent* AOwner);
  TImportFieldsMapItemVx* Add();
  TImportFieldsMapItemVx* GetItem(Integer Index) const;
  void SetItem(Integer Index, TImportFieldsMapItemVx* Value);
  TImportFieldsMapItemVx* ItemByDataSetFieldName(const String& Name) const;
  TImportFieldsMapItemVx* ItemByFileFieldName(const String& Name) const;
};

// ---------------------------------------------------------------------------
// Formats

// How dates, times and numbers look in text that is read. In DateFormat "/"
// stands for DateSeparator, in TimeFormat ":" for TimeSeparator.
class TImportFormatsVx : public TPersistent {
  VX_CLASS(TImportFormatsVx, TPersistent)
 public:
  TImportFormatsVx();
  void Assign(TPersistent* Source) override;

  Char DecimalSeparator() const { return FDecimalSeparator; }
  void SetDecimalSeparator(Char Value) { FDecimalSeparator = Value; }
  const String& DateFormat() const { return FDateFormat; }
  void SetDateFormat(const String& Value) { FDateFormat = Value; }
  Char DateSeparator() const { return FDateSeparator; }
  void SetDateSeparator(Char Value) { FDateSeparator = Value; }
  const String& TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(const String& Value) { FTimeFormat = Value; }
  Char TimeSeparator() const { return FTimeSeparator; }
  void SetTimeSeparator(Char Value) { FTimeSeparator = Value; }

  // Only changed formats are written with a form.
  virtual bool IsDateFormatStored() const { return FDateFormat != DefaultDateFormat(); }
  virtual bool IsTimeFormatStored() const { return FTimeFormat != DefaultTimeFormat(); }
  virtual String DefaultDateFormat() const { return "YYYY/MM/DD"; }
  virtual String DefaultTimeFormat() const { return "HH:NN:SS"; }

  // Settings of a run's own: the invariant ones with these separators and
  // formats as short date and short time formats.
  TFormatSettings FormatSettingsVx() const;

 private:
  Char FDecimalSeparator = U'.';
  String FDateFormat;
  Char FDateSeparator = U'-';
  String FTimeFormat;
  Char FTimeSeparator = U':';
};

class TExportFormatsVx : public TImportFormatsVx {
  VX_CLASS(TExportFormatsVx, TImportFormatsVx)
 public:
  TExportFormatsVx();
  void Assign(TPersistent* Source) override;

  // The format of date-time values: by default the date, a literal T and the time.
  const String& DateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const String& Value) { FDateTimeFormat = Value; }
  virtual bool IsDateTimeFormatStored() const { return FDateTimeFormat != DefaultDateTimeFormat(); }
  virtual String DefaultDateTimeFormat() const { return "YYYY/MM/DD\"T\"HH:NN:SS"; }

 private:
  String FDateTimeFormat;
};

// ---------------------------------------------------------------------------
// Exporter

// Writes the records of DataSet, from its current record on, to a text file
// or stream. The data set is left on the record it started from, with its
// controls enabled, also when a step fails; what was written stays written.
class TDataSetTextExporterVx : public TComponent {
  VX_CLASS(TDataSetTextExporterVx, TComponent)
 public:
  explicit TDataSetTextExporterVx(TComponent* AOwner);
  ~TDataSetTextExporterVx() override;

  // Creates the file, or with AppendToFile continues an existing one at its end.
  void ExportToFile(const String& AFileName, bool AppendToFile = false);
  void ExportToStream(TStream* AStream);

  String DefaultFormatExportValue(TExportFieldsMapItemVx* FieldsMapItem);
  void DefaultExportTitle(TStreamWriter* StreamWriter);
  void DefaultExportRecord(TStreamWriter* StreamWriter);
  void WriteEndOfLine(TStreamWriter* StreamWriter);
  void WriteValueSeparator(TStreamWriter* StreamWriter);
  void ExportTitleCell(TStreamWriter* StreamWriter, TExportFieldsMapItemVx* Item);
  void ExportRecordCell(TStreamWriter* StreamWriter, TExportFieldsMapItemVx* Item);

  virtual void StartExport();
  virtual void FinishExport();
  virtual void ExportTitle();
  virtual void ExportRecord();
  virtual void CalculateFieldSize(TExportFieldsMapItemVx* Item);
  virtual void SeparateValue(bool IsLastValue);
  // With a quote character: inner quotes doubled, and the value enclosed
  // when it holds a blank, the quote, the delimiter, a carriage return, a
  // line feed or the line break.
  virtual String QuoteValue(const String& Value);
  virtual String ActualLineBreak();

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  TExportImportEncodingVx Encoding() const { return FEncoding; }
  void SetEncoding(TExportImportEncodingVx Value) { FEncoding = Value; }
  // Character 0: no delimiter.
  Char ValueDelimiter() const { return FValueDelimiter; }
  void SetValueDelimiter(Char Value) { FValueDelimiter = Value; }
  // Empty means DefaultImportExportLineBreak.
  const String& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const String& Value) { FLineBreak = Value; }
  // Character 0: nothing is quoted.
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char Value) { FQuoteChar = Value; }
  bool IsExportFieldNames() const { return FIsExportFieldNames; }
  void SetIsExportFieldNames(bool Value) { FIsExportFieldNames = Value; }
  bool ExportValueAsDisplayText() const { return FExportValueAsDisplayText; }
  void SetExportValueAsDisplayText(bool Value) { FExportValueAsDisplayText = Value; }
  TExportFormatsVx* ExportFormats() const { return FExportFormats.get(); }
  void SetExportFormats(TExportFormatsVx* Value);
  TValueSeparationStyleVx ValueSeparationStyle() const { return FValueSeparationStyle; }
  void SetValueSeparationStyle(TValueSeparationStyleVx Value) { FValueSeparationStyle = Value; }
  TExportFieldsMapCollectionVx* FieldsMap() const { return FFieldsMap.get(); }
  void SetFieldsMap(TExportFieldsMapCollectionVx* Value);
  // FieldsMap when it has items, else the map of all fields made for the run.
  TExportFieldsMapCollectionVx* ActiveFieldsMap() const;
  // -1: all records from the current one.
  Integer ExportRecordsCount() const { return FExportRecordsCount; }
  void SetExportRecordsCount(Integer Value) { FExportRecordsCount = Value; }
  TValueExceedsSizeLimitActionVx ValueExceedsSizeLimitAction() const { return FValueExceedsSizeLimitAction; }
  void SetValueExceedsSizeLimitAction(TValueExceedsSizeLimitActionVx Value) { FValueExceedsSizeLimitAction = Value; }
  // The writer of the current run; null outside a run.
  TStreamWriter* StreamWriter() const { return FStreamWriter.get(); }

  const TNotifyEvent& OnStartExport() const { return FOnStartExport; }
  void SetOnStartExport(TNotifyEvent Value) { FOnStartExport = std::move(Value); }
  const TNotifyEvent& OnFinishExport() const { return FOnFinishExport; }
  void SetOnFinishExport(TNotifyEvent Value) { FOnFinishExport = std::move(Value); }
  const TDataSetTextExporterExportLineEventVx& OnExportTitle() const { return FOnExportTitle; }
  void SetOnExportTitle(TDataSetTextExporterExportLineEventVx Value) { FOnExportTitle = std::move(Value); }
  const TDataSetTextExporterExportLineEventVx& OnExportRecord() const { return FOnExportRecord; }
  void SetOnExportRecord(TDataSetTextExporterExportLineEventVx Value) { FOnExportRecord = std::move(Value); }
  const TTruncateTitleFieldEventVx& OnTruncateTitleField() const { return FOnTruncateTitleField; }
  void SetOnTruncateTitleField(TTruncateTitleFieldEventVx Value) { FOnTruncateTitleField = std::move(Value); }
  const TTruncateDataFieldEventVx& OnTruncateDataField() const { return FOnTruncateDataField; }
  void SetOnTruncateDataField(TTruncateDataFieldEventVx Value) { FOnTruncateDataField = std::move(Value); }
  const TGetFieldSizeEventVx& OnGetFieldSize() const { return FOnGetFieldSize; }
  void SetOnGetFieldSize(TGetFieldSizeEventVx Value) { FOnGetFieldSize = std::move(Value); }
  const TFormatExportTextEventVx& OnFormatExportValue() const { return FOnFormatExportValue; }
  void SetOnFormatExportValue(TFormatExportTextEventVx Value) { FOnFormatExportValue = std::move(Value); }

 protected:
  // Fixed style: the blanks up to the column's start go to the writer, and
  // the value comes back cut or padded to exactly the column's width.
  String TruncateAndAlignCell(TExportFieldsMapItemVx* Item, const String& Value, bool IsTitle);
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // The title line or the current record's line, cell by cell.
  void ExportLine(TStreamWriter* StreamWriter, bool IsTitle);

  TDataSet* FDataSet = nullptr;
  TExportImportEncodingVx FEncoding = eieAutoVx;
  std::unique_ptr<TStreamWriter> FStreamWriter;
  Char FValueDelimiter = U';';
  String FLineBreak;
  Char FQuoteChar = U'"';
  bool FIsExportFieldNames = true;
  bool FExportValueAsDisplayText = false;
  std::unique_ptr<TExportFormatsVx> FExportFormats;
  TValueSeparationStyleVx FValueSeparationStyle = vssDelimiterSeparatedVx;
  std::unique_ptr<TExportFieldsMapCollectionVx> FFieldsMap;
  std::unique_ptr<TExportFieldsMapCollectionVx> FInternalFieldsMap;
  Integer FPosInLine = 0;
  Integer FExportRecordsCount = -1;
  TValueExceedsSizeLimitActionVx FValueExceedsSizeLimitAction = vesTruncVx;
  TNotifyEvent FOnStartExport, FOnFinishExport;
  TDataSetTextExporterExportLineEventVx FOnExportTitle, FOnExportRecord;
  TTruncateTitleFieldEventVx FOnTruncateTitleField;
  TTruncateDataFieldEventVx FOnTruncateDataField;
  TGetFieldSizeEventVx FOnGetFieldSize;
  TFormatExportTextEventVx FOnFormatExportValue;
  TFormatSettings FRunSettings;
};

// ---------------------------------------------------------------------------
// Importer

// Appends one record per text line to DataSet, which must be open and in
// browse state; it creates no fields. Columns match fields by the names of
// the title line, by FieldsMap or by position. A failed run leaves the
// records posted before the failure and no half-made record; the data set's
// controls are enabled again.
class TDataSetTextImporterVx : public TComponent {
  VX_CLASS(TDataSetTextImporterVx, TComponent)
 public:
  explicit TDataSetTextImporterVx(TComponent* AOwner);
  ~TDataSetTextImporterVx() override;

  void ImportFromFile(const String& AFileName);
  void ImportFromStream(TStream* AStream);

  void DefaultImportTitle();
  void DefaultProcessLine(const String& LineStr);
  void ParseLine(const String& Line, TStrings* Values);
  void MapValues(TStrings* ParsedValues);
  void ParseValues();
  void DefaultParseValues();
  void DefaultWriteRecord();
  void MakeRecordReady();
  void DefaultMakeRecordReady();
  void WriteRecordValues();
  void DefaultWriteRecordValues();
  void PostRecord();
  void DefaultParseImportValue(TImportFieldsMapItemVx* Item);

  // One logical line: a line break inside a quoted value belongs to it.
  virtual String ReadLine();
  virtual void StartImport();
  virtual void FinishImport();
  virtual void ImportTitle();
  virtual void CalculateFieldSize(TImportFieldsMapItemVx* Item);
  virtual void ProcessLineStr(const String& LineStr);
  virtual String ActualLineBreak();
  virtual void DefaultParseLine(const String& Line, TStrings* Values);
  virtual void ImportRecordCell(TImportFieldsMapItemVx* Item);
  virtual void WriteRecord();

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  TExportImportEncodingVx Encoding() const { return FEncoding; }
  void SetEncoding(TExportImportEncodingVx Value) { FEncoding = Value; }
  TImportFieldsMapCollectionVx* FieldsMap() const { return FFieldsMap.get(); }
  void SetFieldsMap(TImportFieldsMapCollectionVx* Value);
  // The map built for the run when it has items, else FieldsMap.
  TImportFieldsMapCollectionVx* ActiveFieldsMap() const;
  TImportFormatsVx* ImportFormats() const { return FImportFormats.get(); }
  void SetImportFormats(TImportFormatsVx* Value);
  // -1: all lines.
  Integer ImportRecordsCount() const { return FImportRecordsCount; }
  void SetImportRecordsCount(Integer Value) { FImportRecordsCount = Value; }
  bool IsFirstLineFieldNames() const { return FIsFirstLineFieldNames; }
  void SetIsFirstLineFieldNames(bool Value) { FIsFirstLineFieldNames = Value; }
  const String& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const String& Value) { FLineBreak = Value; }
  // Any of carriage return, line feed, or both together, ends a line.
  bool LineBreakAutoDetect() const { return FLineBreakAutoDetect; }
  void SetLineBreakAutoDetect(bool Value) { FLineBreakAutoDetect = Value; }
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char Value) { FQuoteChar = Value; }
  Char ValueDelimiter() const { return FValueDelimiter; }
  void SetValueDelimiter(Char Value) { FValueDelimiter = Value; }
  TValueSeparationStyleVx ValueSeparationStyle() const { return FValueSeparationStyle; }
  void SetValueSeparationStyle(TValueSeparationStyleVx Value) { FValueSeparationStyle = Value; }
  // The data line being processed, and the number of lines read minus one.
  const String& ProcessLine() const { return FProcessLine; }
  Integer ProcessLineIndex() const { return FProcessLineIndex; }
  TStreamReader* StreamReader() const { return FStreamReader.get(); }

  const TNotifyEvent& OnStartImport() const { return FOnStartImport; }
  void SetOnStartImport(TNotifyEvent Value) { FOnStartImport = std::move(Value); }
  const TNotifyEvent& OnFinishImport() const { return FOnFinishImport; }
  void SetOnFinishImport(TNotifyEvent Value) { FOnFinishImport = std::move(Value); }
  const TParseLineImportEventVx& OnParseLine() const { return FOnParseLine; }
  void SetOnParseLine(TParseLineImportEventVx Value) { FOnParseLine = std::move(Value); }
  const TDataSetTextImporterImportLineEventVx& OnImportTitle() const { return FOnImportTitle; }
  void SetOnImportTitle(TDataSetTextImporterImportLineEventVx Value) { FOnImportTitle = std::move(Value); }
  const TUnknownFieldEventVx& OnUnknownFieldName() const { return FOnUnknownFieldName; }
  void SetOnUnknownFieldName(TUnknownFieldEventVx Value) { FOnUnknownFieldName = std::move(Value); }
  const TGetFieldSizeEventVx& OnGetFieldSize() const { return FOnGetFieldSize; }
  void SetOnGetFieldSize(TGetFieldSizeEventVx Value) { FOnGetFieldSize = std::move(Value); }
  const TParseImportValueEventVx& OnParseImportValue() const { return FOnParseImportValue; }
  void SetOnParseImportValue(TParseImportValueEventVx Value) { FOnParseImportValue = std::move(Value); }
  // Another try is made while the handler sets TryParse, at most
  // MaxParseTries conversions per value; then the error goes on.
  const TParseImportValueErrorEventVx& OnParseImportValueError() const { return FOnParseImportValueError; }
  void SetOnParseImportValueError(TParseImportValueErrorEventVx Value) { FOnParseImportValueError = std::move(Value); }
  const TWriteFieldValueEventVx& OnWriteFieldValue() const { return FOnWriteFieldValue; }
  void SetOnWriteFieldValue(TWriteFieldValueEventVx Value) { FOnWriteFieldValue = std::move(Value); }
  const TDataSetTextImporterEventVx& OnMakeRecordReady() const { return FOnMakeRecordReady; }
  void SetOnMakeRecordReady(TDataSetTextImporterEventVx Value) { FOnMakeRecordReady = std::move(Value); }
  const TDataSetTextImporterEventVx& OnWriteRecord() const { return FOnWriteRecord; }
  void SetOnWriteRecord(TDataSetTextImporterEventVx Value) { FOnWriteRecord = std::move(Value); }
  const TDataSetTextImporterEventVx& OnParseValues() const { return FOnParseValues; }
  void SetOnParseValues(TDataSetTextImporterEventVx Value) { FOnParseValues = std::move(Value); }

  static constexpr Integer MaxParseTries = 100;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Fixed style: the characters of value K when it starts at Pos; -1 for the rest of the line.
  Integer GetValueLen(Integer K, Integer Pos) const;
  // Value := Text converted for a field of DataType; false when the text
  // gives no value (the target then stays Null).
  bool ConvertValue(TFieldType DataType, const String& Text, Variant& Value) const;
  // Raises EConvertError, naming the line and the field, for a converted
  // value that the item's field cannot hold as it is: a NaN or an infinity,
  // a text longer than the field.
  void CheckImportValue(TImportFieldsMapItemVx* Item, const Variant& Value) const;

  TDataSet* FDataSet = nullptr;
  TExportImportEncodingVx FEncoding = eieAutoVx;
  std::unique_ptr<TImportFieldsMapCollectionVx> FFieldsMap;
  std::vector<Integer> FFieldsMapToImportFields;
  std::unique_ptr<TImportFormatsVx> FImportFormats;
  Integer FImportRecordsCount = -1;
  std::unique_ptr<TImportFieldsMapCollectionVx> FInternalFieldsMap;
  bool FIsFirstLineFieldNames = true;
  String FLineBreak;
  bool FLineBreakAutoDetect = false;
  String FProcessLine;
  Integer FProcessLineIndex = -1;
  Char FQuoteChar = U'"';
  std::unique_ptr<TStreamReader> FStreamReader;
  Char FValueDelimiter = U';';
  TValueSeparationStyleVx FValueSeparationStyle = vssDelimiterSeparatedVx;
  TNotifyEvent FOnFinishImport, FOnStartImport;
  TParseLineImportEventVx FOnParseLine;
  TDataSetTextImporterImportLineEventVx FOnImportTitle;
  TUnknownFieldEventVx FOnUnknownFieldName;
  TGetFieldSizeEventVx FOnGetFieldSize;
  TParseImportValueEventVx FOnParseImportValue;
  TParseImportValueErrorEventVx FOnParseImportValueError;
  TWriteFieldValueEventVx FOnWriteFieldValue;
  TDataSetTextImporterEventVx FOnMakeRecordReady, FOnWriteRecord, FOnParseValues;
  TFormatSettings FRunSettings;
};

// The bytes a hexadecimal text stands for, as a Variant array of bytes.
// Raises EConvertError "Invalid hexadecimal text" for an odd length or a
// character that is no hexadecimal digit.
Variant HexStringToVariant(const String& Text);

}  // namespace vx
