#pragma once
// Exports of the data grid: one abstract exporter that walks the grid's
// selection (or all of it) and calls a fixed sequence of write operations,
// and the delimited-text formats built on it.

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "impexp/ExportProgressVx.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/Streams.h"

namespace vx {

// Running footer values: element c + r * (exported column count).
using TFooterValues = std::vector<Currency>;

// The base of every data-grid exporter. It owns the walk over the grid: it
// chooses records and columns, keeps the data set quiet while it moves the
// cursor, brings the cursor back, recomputes sum and count footers over the
// exported records, and calls prefix, title, records, footers and suffix.
// The grid and the stream are not owned.
class TDBGridVxExport : public TObject {
  VX_CLASS(TDBGridVxExport, TObject)
 public:
  TDBGridVxExport();
  ~TDBGridVxExport() override;

  TCustomDBGridVx* DBGridVx() const { return FDBGridVx; }
  void SetDBGridVx(TCustomDBGridVx* Value) { FDBGridVx = Value; }

  const TDBGridVxExportProgressEvent& OnExportProgress() const { return FOnExportProgress; }
  void SetOnExportProgress(TDBGridVxExportProgressEvent Value) { FOnExportProgress = std::move(Value); }

  virtual void ExportToStream(TStream* Stream, bool IsExportAll);
  // Writes a temporary file beside FileName and renames it over FileName only
  // after a complete export; on failure or cancel the temporary file is
  // removed and an existing FileName is left as it was.
  virtual void ExportToFile(const String& FileName, bool IsExportAll);

  // The text of an exported sum or count footer; Col indexes the exported columns.
  virtual String GetFooterValue(Integer Row, Integer Col);

 protected:
  virtual void CalcFooterValues();
  virtual void WritePrefix() {}
  virtual void WriteSuffix() {}
  virtual void WriteTitle(TColumnsVxList* ColumnsList) { (void)ColumnsList; }
  virtual void WriteRecord(TColumnsVxList* ColumnsList);
  virtual void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
    (void)Column;
    (void)CellParams;
  }
  virtual void WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo);
  virtual void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                               TAlignment Alignment, const String& Text) {
    (void)DataCol, (void)Row, (void)Column, (void)AFont, (void)Background, (void)Alignment, (void)Text;
  }

  TColumnsVxList* ExpCols() const { return FExpCols; }
  void SetExpCols(TColumnsVxList* Value) { FExpCols = Value; }

  // Whether WriteDataCell reads more of a cell's parameters than its text,
  // font, background and alignment (the image index or check-box state,
  // say). While no handler can change a cell, the walk fills those four
  // once per column and reads only the text per record for a writer that
  // answers false. The library's writers answer false for their own class
  // only, so that a derived writer gets every parameter unless it says
  // otherwise.
  virtual bool ReadsWholeCellParams() const { return true; }
  // During WriteDataCell of a quick cell (see ReadsWholeCellParams): the
  // index of its column among the exported ones. Its font, background and
  // alignment then stay the same until QuickCellsGeneration changes (a new
  // export, or a progress handler that ran and may have changed a column),
  // so what a writer makes of them may be kept that long. -1 for any other
  // cell.
  Integer QuickCellColumn(const TColCellParamsVx* CellParams) const {
    return CellParams && CellParams == FQuickCell ? FQuickCellColumn : -1;
  }
  UInt64 QuickCellsGeneration() const { return FQuickCellsGeneration; }
  // True when this is an instance of exactly the class T.
  template <class T>
  bool IsExactly() const {
    return typeid(*this) == typeid(T);
  }

  TStream* FStream = nullptr;
  TFooterValues FooterValues;

 private:
  void Walk(TDataSet* DS, TDBGridVxSelectionType Kind, TColumnsVxList*& OwnList);
  void BeginLists(TColumnsVxList* List);
  void WriteFooters(TColumnsVxList* List);
  void RecordDone(Integer Total);
  void FinishProgress(Integer Total);
  TField* FooterField(TColumnVx* Column, Integer Row) const;
  // The parameters of a data cell as the grid's handlers and the column make them.
  void FillCellParams(TColumnVx* Column, TFont& FontCopy, TColCellParamsVx* P);
  // Whether no handler could change a cell of this record (see ReadsWholeCellParams).
  bool QuickCellsAllowed() const;

  struct TQuickColumns;
  std::unique_ptr<TColCellParamsVx> FColCellParamsVx;
  // The per-column parameters of the quick cells; rebuilt for each export.
  std::unique_ptr<TQuickColumns> FQuickColumns;
  const TColCellParamsVx* FQuickCell = nullptr;
  Integer FQuickCellColumn = -1;
  UInt64 FQuickCellsGeneration = 0;
  bool FReadsWholeCellParams = true;
  void DropQuickColumns();
  TCustomDBGridVx* FDBGridVx = nullptr;
  TColumnsVxList* FExpCols = nullptr;
  TDBGridVxExportProgressEvent FOnExportProgress;
  Integer FRecordsDone = 0;
  UInt64 FLastProgressTick = 0;
};

// A class reference of an exporter: makes a new instance.
using TDBGridVxExportClass = TDBGridVxExport* (*)();
template <class T>
TDBGridVxExport* CreateDBGridVxExport() {
  return new T();
}

void WriteDBGridVxToExportStream(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, TStream* Stream,
                                 bool IsExportAll);
void WriteDBGridVxToExportStream(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, TStream* Stream,
                                 bool IsExportAll, const TDBGridVxExportProgressEvent& OnProgress);
void SaveDBGridVxToExportFile(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, const String& FileName,
                              bool IsExportAll);
void SaveDBGridVxToExportFile(TDBGridVxExportClass ExportClass, TCustomDBGridVx* Grid, const String& FileName,
                              bool IsExportAll, const TDBGridVxExportProgressEvent& OnProgress);

// ---- multi-level titles ----

// One column's climb through the multi-title tree: the node reached and the
// pixel height of the nodes climbed so far.
struct TTitleExpRec {
  Integer Height = 0;
  TDBGridMultiTitleNodeVx* PTLeafCol = nullptr;
};
using TTitleExpArr = std::vector<TTitleExpRec>;
// Title rows, bottom (leaf titles) first; each holds one node per column.
// Nothing here owns a node.
using TTitleExpRows = std::vector<std::vector<TDBGridMultiTitleNodeVx*>>;

// One merged title cell: its text and how many further columns to the right
// and rows below it covers; Column is set when the cell reaches the bottom row.
class TDBGridMultiTitleExportNodeVx {
 public:
  String Text;
  Integer MergeColCount = 0;
  Integer MergeRowCount = 0;
  TColumnVx* Column = nullptr;
};
// Per visible column, per title level (0 is the top): a node or nil. The
// matrix owns its nodes until FreeMultiTitleMatrix.
using TDBGridMultiTitleExportNodeMatrixVx = std::vector<std::vector<TDBGridMultiTitleExportNodeVx*>>;

void CreateMultiTitleMatrix(TCustomDBGridVx* Grid, TColumnsVxList* ColumnsList, TTitleExpArr& TitleExpArr,
                            TTitleExpRows& Rows);
// Merges the repeats of the node at (RowIdx, ColIdx) downwards and to the
// right into one cell and clears them.
void CalcSpan(TColumnsVxList* ColumnsList, TTitleExpRows& Rows, Integer RowIdx, Integer ColIdx, Integer& ColSpan,
              Integer& RowSpan);
void CalcMultiTitleMatrix(TCustomDBGridVx* Grid, TDBGridMultiTitleExportNodeMatrixVx& Matrix);
void FreeMultiTitleMatrix(TDBGridMultiTitleExportNodeMatrixVx& Matrix);

// ---- delimited text ----

// Process-wide defaults a new CSV exporter copies; #0 writes none.
extern Char DBGridVxImpExpCsvSeparator;
extern Char DBGridVxImpExpCsvQuoteChar;

// Tab-separated text, collected during the walk and encoded at the end
// (ANSI when Encoding is nil). A cell holding TAB, CR or LF, or starting with
// a double quote, is quoted; a text a spreadsheet would read as a formula
// gets an apostrophe in front.
class TDBGridVxExportAsText : public TDBGridVxExport {
  VX_CLASS(TDBGridVxExportAsText, TDBGridVxExport)
 public:
  TDBGridVxExportAsText() = default;

  void ExportToStream(TStream* Stream, bool IsExportAll) override;

  bool WriteBOM() const { return FWriteBOM; }
  void SetWriteBOM(bool Value) { FWriteBOM = Value; }
  TEncoding* Encoding() const { return FEncoding; }
  void SetEncoding(TEncoding* Value) { FEncoding = Value; }

 protected:
  void WriteTitle(TColumnsVxList* ColumnsList) override;
  void WriteRecord(TColumnsVxList* ColumnsList) override;
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override;
  void WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) override;
  void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                       TAlignment Alignment, const String& Text) override;
  virtual void CheckFirstRec();
  virtual void CheckFirstCell();
  virtual void WriteString(const String& Text);
  // One cell in the format's quoting.
  virtual void WriteCellText(const String& Text);
  // Whether the cell text is the edit text of a numeric field.
  virtual bool UseEditText() const { return true; }
  // The text exports read only the cell's text.
  bool ReadsWholeCellParams() const override;
  // Appends one cell to the collected text: with the apostrophe of a
  // formula-like text, enclosed in Quote (inner ones doubled) when Always is
  // set or the cell holds TAB, CR or LF or starts with a double quote; an
  // empty Quote encloses nothing.
  void AppendCell(const String& Text, const String& Quote, bool Always);

  bool FirstRec = true;
  bool FirstCell = true;

 private:
  bool FWriteBOM = false;
  TEncoding* FEncoding = nullptr;
  String FStringBuilder;
};

// Tab-separated text as UTF-16 little-endian code units without preamble.
class TDBGridVxExportAsUnicodeText : public TDBGridVxExportAsText {
  VX_CLASS(TDBGridVxExportAsUnicodeText, TDBGridVxExportAsText)
 public:
  TDBGridVxExportAsUnicodeText() = default;
  void ExportToStream(TStream* Stream, bool IsExportAll) override;
};

// Separated values: every cell enclosed in QuoteChar (inner ones doubled)
// and cells separated by Separator; #0 writes none of either.
class TDBGridVxExportAsCSV : public TDBGridVxExportAsText {
  VX_CLASS(TDBGridVxExportAsCSV, TDBGridVxExportAsText)
 public:
  TDBGridVxExportAsCSV();
  Char Separator() const { return FSeparator; }
  void SetSeparator(Char Value) { FSeparator = Value; }
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char Value) { FQuoteChar = Value; }

 protected:
  void CheckFirstCell() override;
  void WriteCellText(const String& Text) override;
  bool UseEditText() const override { return false; }

 private:
  struct TCharText {
    Char Source = 0;
    bool Made = false;
    String Text;
    const String& Of(Char C);
  };
  Char FSeparator;
  Char FQuoteChar;
  TCharText FSeparatorText;
  TCharText FQuoteText;
};

// Whether the delimited exports put an apostrophe in front of a cell that a
// spreadsheet program would take for a formula ("=", "+", "-", "@" in front,
// and no plain number), titles and footers alike. On by default, so that an
// exported text never runs as a formula; an application that must write its
// data byte for byte switches it off.
extern bool DBGridVxImpExpDefuseFormulas;
// Text with the apostrophe in front when DBGridVxImpExpDefuseFormulas is on
// and Text would be taken for a formula; a plain number (optional sign,
// digits with at most one decimal point, optional exponent) stays as it is.
String DBGridVxDefuseFormula(const String& Text);

// ---- RTF export ----

// A Rich Text Format document holding one table: the title row, one row per
// record and one per footer row, with the grid's fonts, colours and cell
// shading. The body is written into a memory cache while the font and colour
// tables are collected, then the header with both tables and the body go to
// the destination. Every text is escaped, so no cell text can become RTF
// control words.
class TDBGridVxExportAsRTF : public TDBGridVxExport {
  VX_CLASS(TDBGridVxExportAsRTF, TDBGridVxExport)
 public:
  TDBGridVxExportAsRTF() = default;

  void ExportToStream(TStream* Stream, bool IsExportAll) override;

  // "\\", "\{", "\}" for the three RTF specials, "\line " for a line
  // break, "\u" with the signed 16-bit code and "?" from code 128 on (two
  // surrogates above U+FFFF); every other character unchanged.
  static String StringToRtfString(const String& Text);

 protected:
  void WritePrefix() override {}
  void WriteSuffix() override;
  void WriteTitle(TColumnsVxList* ColumnsList) override;
  void WriteRecord(TColumnsVxList* ColumnsList) override;
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override;
  void WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) override;
  void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                       TAlignment Alignment, const String& Text) override;

  bool ReadsWholeCellParams() const override { return !IsExactly<TDBGridVxExportAsRTF>(); }

  void Put(const String& Text);
  void PutL(const String& Text);
  void PutText(TFont* Font, const String& Text, TColor Color);
  // The control words before a text in Font on Color (entering both in the tables).
  String TextControls(TFont* Font, TColor Color);
  static String GetAlignment(TAlignment Alignment);
  Integer GetFontIndex(const String& Name);
  Integer GetColorIndex(TColor Color);
  void WriteCellBorder(bool Left, bool Top, bool Bottom, bool Right);
  TColor GetDataCellColor(TColumnsVxList* ColumnsList, Integer Index);
  TColor GetFooterCellColor(TColumnsVxList* ColumnsList, Integer Index, Integer FooterNo);

 private:
  String Spacing() const;
  Integer PixelsPerInchX() const;
  // Row start, one cell definition per column (all borders), given shading.
  void WriteRowDefinition(TColumnsVxList* ColumnsList, const std::vector<TColor>& Shading);
  // Merged multi-level titles: inner borders of a merged block left out.
  void WriteMultiTitle(TColumnsVxList* ColumnsList);

  // Entry i is RTF colour i: "%3d%3d%3d" of red, green, blue.
  std::vector<String> ColorTblList;
  // Entry i is RTF font i; names compared without letter case.
  std::vector<String> FontTblList;
  // The control words before the text of a quick cell, per exported column.
  std::vector<std::pair<bool, String>> FQuickCellControls;
  UInt64 FQuickCellControlsGeneration = 0;
};

// ---- HTML export ----

// One HTML 3.2 document holding one table: title rows (merged cells for
// multi-level titles), one row per record, one per footer row; each cell
// carries width, alignment, background and font. UTF-8 without a preamble.
// Every text written into the document is escaped, entities with their
// semicolon, so a cell text never becomes markup.
class TDBGridVxExportAsHTML : public TDBGridVxExport {
  VX_CLASS(TDBGridVxExportAsHTML, TDBGridVxExport)
 public:
  // "LEFT", "RIGHT" or "CENTER".
  static String GetAlignment(TAlignment Alignment);
  // Six upper-case hex digits, red-green-blue; clNone is "000000".
  static String GetColor(TColor Color);
  // & < > " as entities.
  static String EscapeHtml(const String& Text);

 protected:
  bool ReadsWholeCellParams() const override { return !IsExactly<TDBGridVxExportAsHTML>(); }

  void Put(const String& Text);
  void PutL(const String& Text);
  void PutText(TFont* Font, const String& Text);

  void WritePrefix() override;
  void WriteSuffix() override;
  void WriteTitle(TColumnsVxList* ColumnsList) override;
  void WriteRecord(TColumnsVxList* ColumnsList) override;
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override;
  void WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) override;
  void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                       TAlignment Alignment, const String& Text) override;

 private:
  // The tags before and after the text of a quick cell, per exported column.
  struct TCellTags {
    bool Made = false;
    String Open, Close;
  };
  std::vector<TCellTags> FQuickCellTags;
  UInt64 FQuickCellTagsGeneration = 0;
};

// ---- binary worksheet, string and text-file exporters ----

// Runs Write on a TAtomicFileWriter of FileName and commits it only after
// Write returned; when Write raises, the temporary file is removed, an
// existing FileName is left as it was and the error passes on.
void WriteDBGridVxExportFile(const String& FileName, const std::function<void(TStream* Stream)>& Write);

// A minimal binary worksheet (BIFF records): BOF, one LABEL, NUMBER or BLANK
// record per exported cell, EOF. Titles fill the first row, records the
// following rows, footer rows the rows after them. Row and column numbers
// are 16-bit: a cell past row or column 65535 raises ERangeError with
// "Binary worksheet export: more than 65536 rows or columns" before anything
// of it is written (a file export then leaves no file).
class TDBGridVxExportAsXLS : public TDBGridVxExport {
  VX_CLASS(TDBGridVxExportAsXLS, TDBGridVxExport)
 public:
  TDBGridVxExportAsXLS() = default;

  void ExportToStream(TStream* Stream, bool IsExportAll) override;

 protected:
  void WritePrefix() override;
  void WriteSuffix() override;
  void WriteTitle(TColumnsVxList* ColumnsList) override;
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override;
  void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                       TAlignment Alignment, const String& Text) override;

  bool ReadsWholeCellParams() const override { return !IsExactly<TDBGridVxExportAsXLS>(); }

  void WriteBlankCell();
  void WriteFloatCell(Double Value);
  // A NUMBER record of Value as a double.
  void WriteIntegerCell(Integer Value);
  // A LABEL record of the first 255 characters of Text in the ANSI code page.
  void WriteStringCell(const String& Text);
  // The next cell: the next column, or the first of the next row after the
  // last exported column.
  void IncColRow();

 private:
  // Raises before a cell past the 16-bit row and column numbers.
  void CheckCellPlace() const;
  // Wider than the 16-bit numbers of the records, so that the limit is seen.
  Integer FCol = 0;
  Integer FRow = 0;
};

// The settings of TDBGridVxToStringExporter. FormatSettings and
// UseFormatSettings are kept and copied only.
class TDBGridVxStringExportOptions : public TPersistent {
  VX_CLASS(TDBGridVxStringExportOptions, TPersistent)
 public:
  TDBGridVxStringExportOptions();
  ~TDBGridVxStringExportOptions() override;

  // Copies every setting from another option object; any other source
  // changes nothing.
  void Assign(TPersistent* Source) override;

  bool UseFormatSettings() const { return FUseFormatSettings; }
  void SetUseFormatSettings(bool Value) { FUseFormatSettings = Value; }
  const String& LineDelimiter() const { return FLineDelimiter; }
  void SetLineDelimiter(const String& Value) { FLineDelimiter = Value; }
  const String& CellDelimiter() const { return FCellDelimiter; }
  void SetCellDelimiter(const String& Value) { FCellDelimiter = Value; }
  // Data cells and sum or count footers as edit text.
  bool UseEditFormat() const { return FUseEditFormat; }
  void SetUseEditFormat(bool Value) { FUseEditFormat = Value; }
  // #0 quotes nothing.
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char Value) { FQuoteChar = Value; }
  // The title line, written only when the grid shows titles.
  bool IsExportTitle() const { return FIsExportTitle; }
  void SetIsExportTitle(bool Value) { FIsExportTitle = Value; }
  // The last line ends with the line delimiter too.
  bool TrailingLineDelimiter() const { return FTrailingLineDelimiter; }
  void SetTrailingLineDelimiter(bool Value) { FTrailingLineDelimiter = Value; }
  const TFormatSettings& FormatSettings() const { return FFormatSettings; }
  void SetFormatSettings(const TFormatSettings& Value) { FFormatSettings = Value; }
  bool IsExportFooter() const { return FIsExportFooter; }
  void SetIsExportFooter(bool Value) { FIsExportFooter = Value; }
  // The grid's selection instead of everything.
  bool IsExportSelecting() const { return FIsExportSelecting; }
  void SetIsExportSelecting(bool Value) { FIsExportSelecting = Value; }
  // The columns to export in order (hidden ones too); empty: the columns the
  // walk chooses. The setter copies the list.
  TColumnsVxList* ExportColumns() const { return FExportColumns.get(); }
  void SetExportColumns(TColumnsVxList* Value);

 private:
  bool FUseFormatSettings = false;
  String FLineDelimiter = "\r\n";
  String FCellDelimiter = "\t";
  bool FUseEditFormat = false;
  Char FQuoteChar = U'"';
  bool FIsExportTitle = true;
  bool FTrailingLineDelimiter = true;
  TFormatSettings FFormatSettings;
  bool FIsExportFooter = true;
  bool FIsExportSelecting = false;
  std::unique_ptr<TColumnsVxList> FExportColumns;
};

// Adds the encoding (UTF-8 after construction, not owned) and whether its
// preamble goes first.
class TDBGridVxTextExportOptions : public TDBGridVxStringExportOptions {
  VX_CLASS(TDBGridVxTextExportOptions, TDBGridVxStringExportOptions)
 public:
  TDBGridVxTextExportOptions();
  void Assign(TPersistent* Source) override;

  TEncoding* Encoding() const { return FEncoding; }
  void SetEncoding(TEncoding* Value) { FEncoding = Value; }
  bool WriteBOM() const { return FWriteBOM; }
  void SetWriteBOM(bool Value) { FWriteBOM = Value; }

 private:
  TEncoding* FEncoding;
  bool FWriteBOM = true;
};

// Delimited text of a data grid built in memory, set by an option object.
// The walk is the exporters' one; every value a spreadsheet program would
// take for a formula gets an apostrophe in front (DBGridVxImpExpDefuseFormulas),
// and a value holding the quote character, the cell or line delimiter, CR
// or LF is quoted.
class TDBGridVxToStringExporter : public TObject {
  VX_CLASS(TDBGridVxToStringExporter, TObject)
 public:
  TDBGridVxToStringExporter();
  ~TDBGridVxToStringExporter() override;

  TCustomDBGridVx* Grid() const { return FGrid; }
  void SetGrid(TCustomDBGridVx* Value) { FGrid = Value; }
  TDBGridVxStringExportOptions* ExportOptions() const { return FExportOptions.get(); }
  // Copies Value.
  void SetExportOptions(TDBGridVxStringExportOptions* Value) { FExportOptions->Assign(Value); }
  const String& ResultString() const { return FStringBuilder; }

  const TDBGridVxExportProgressEvent& OnExportProgress() const { return FOnExportProgress; }
  void SetOnExportProgress(TDBGridVxExportProgressEvent Value) { FOnExportProgress = std::move(Value); }

  // Builds ResultString anew; a failing walk passes its error on after the
  // cursor is back and controls are enabled.
  virtual void ExportGrid();

 protected:
  virtual TDBGridVxStringExportOptions* CreateExportOptions();
  virtual String GetFooterValue(Integer Row, Integer Col);
  virtual String CheckQuoteString(const String& Text);
  virtual void CalcFooterValues();
  virtual void PushLastLineBuffer();
  virtual void WritePrefix() {}
  virtual void WriteSuffix() {}
  virtual void WriteRecord();
  virtual void WriteTitle();
  virtual void WriteFooter();
  virtual void WriteFooterRow(Integer Row);
  virtual void WriteString(const String& Text);
  virtual void WriteValue(const String& Text);
  virtual void WriteEndOfCell();
  virtual void WriteEndOfLine();
  virtual void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams);
  virtual void WriteFooterCell(TColumnVx* Column, const String& Text);

  TColumnsVxList* ExpCols() const { return FExpCols.get(); }

  String FLastLineBuffer;

 private:
  class TWalk;
  friend class TWalk;

  TCustomDBGridVx* FGrid = nullptr;
  std::unique_ptr<TDBGridVxStringExportOptions> FExportOptions;
  std::unique_ptr<TColumnsVxList> FExpCols;
  String FStringBuilder;
  TDBGridVxExportProgressEvent FOnExportProgress;
  // The walk running now, for the footer values and cell parameters.
  TWalk* FWalk = nullptr;
};

// The string exporter's text encoded into a stream or a file.
class TDBGridVxToTextExporter : public TDBGridVxToStringExporter {
  VX_CLASS(TDBGridVxToTextExporter, TDBGridVxToStringExporter)
 public:
  TDBGridVxToTextExporter() = default;

  TDBGridVxTextExportOptions* GetExportOptions() const;
  void SetExportOptions(TDBGridVxTextExportOptions* Value) { TDBGridVxToStringExporter::SetExportOptions(Value); }

  // The encoded text, after the preamble when WriteBOM is on.
  virtual void ExportToStream(TStream* Stream);
  // Writes a temporary file beside FileName and renames it over FileName
  // only after a complete export; a failure or cancel leaves an existing
  // FileName as it was.
  virtual void ExportToFile(const String& FileName);
};

// Options nil means the defaults; given options are copied.
String WriteDBGridVxToString(TCustomDBGridVx* Grid, TDBGridVxStringExportOptions* Options);
String WriteDBGridVxToString(TCustomDBGridVx* Grid, TDBGridVxStringExportOptions* Options,
                             const TDBGridVxExportProgressEvent& OnProgress);
void WriteDBGridVxToTextStream(TCustomDBGridVx* Grid, TStream* Stream, TDBGridVxTextExportOptions* Options);
void WriteDBGridVxToTextStream(TCustomDBGridVx* Grid, TStream* Stream, TDBGridVxTextExportOptions* Options,
                               const TDBGridVxExportProgressEvent& OnProgress);
void SaveDBGridVxToTextFile(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxTextExportOptions* Options);
void SaveDBGridVxToTextFile(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxTextExportOptions* Options,
                            const TDBGridVxExportProgressEvent& OnProgress);

}  // namespace vx

// ===========================================================================
// spreadsheet workbook exports
// ===========================================================================

#include "impexp/DBGridVxXlsMemFileExporters.h"
#include "xlsx/ZipFileProviderVx.h"

namespace vx {

// The multi-level title matrix over the columns of ColumnsList (in place of
// the grid's visible columns), so that titles sit over the exported columns.
void CalcMultiTitleMatrix(TCustomDBGridVx* Grid, TColumnsVxList* ColumnsList,
                          TDBGridMultiTitleExportNodeMatrixVx& Matrix);

// The workbook exporter with each data cell as the grid displays it, a string.
class TDBGridVxToXlsMemFileExporterDataAsDisplayText : public TDBGridVxToXlsMemFileExporter {
  VX_CLASS(TDBGridVxToXlsMemFileExporterDataAsDisplayText, TDBGridVxToXlsMemFileExporter)
 protected:
  Variant GetGridCellValue(TColumnVx* Column, TColCellParamsVx* GridCellParams) override;
};

// The workbook exporter with each data cell as the field's edit text, a
// string (a column without a field keeps the plain value).
class TDBGridVxToXlsMemFileExporterDataAsEditText : public TDBGridVxToXlsMemFileExporter {
  VX_CLASS(TDBGridVxToXlsMemFileExporterDataAsEditText, TDBGridVxToXlsMemFileExporter)
 protected:
  Variant GetGridCellValue(TColumnVx* Column, TColCellParamsVx* GridCellParams) override;
};

// The grid as an XLSX file through the workbook: fill colours with
// xlsxColoredVx, displayed or edit texts in place of the values (edit texts
// win when both are given); the selection unless IsExportAll. OnProgress is
// the exporter's progress event.
void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxExportAsXlsxOptions Options,
                          bool IsExportAll);
void ExportDBGridVxToXlsx(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxExportAsXlsxOptions Options,
                          bool IsExportAll, const TDBGridVxExportProgressEvent& OnProgress);

// An XLSX package written without the workbook: the worksheet part as text
// during the walk, the other parts as XML documents, small registries of
// fonts, fills, borders, number formats and cell formats, all packed by the
// registered zip provider. Values are written with "." as decimal separator
// whatever the locale; nothing shared is changed. Without a registered zip
// provider class both exports raise "ZipFileProviderClass is not assigned"
// before anything is written; a failed export writes nothing into the
// stream (and, through the file form, leaves no file).
class TDBGridVxExportAsXlsx : public TDBGridVxExport {
  VX_CLASS(TDBGridVxExportAsXlsx, TDBGridVxExport)
 public:
  TDBGridVxExportAsXlsx();
  ~TDBGridVxExportAsXlsx() override;

  void ExportToStream(TStream* Stream, bool IsExportAll) override;
  void ExportToFile(const String& FileName, bool IsExportAll) override;

  TDBGridVxExportAsXlsxOptions Options() const { return FOptions; }
  void SetOptions(TDBGridVxExportAsXlsxOptions Value) { FOptions = Value; }

 protected:
  bool ReadsWholeCellParams() const override { return !IsExactly<TDBGridVxExportAsXlsx>(); }

  // One cell format: number format id, font, alignment (0 left, 1 right,
  // 2 centre), fill and border indexes, rotated text, wrapping.
  struct RStyle {
    Integer NumFmt = 0;
    Integer NumFont = 0;
    Integer NumAlignment = 0;
    Integer NumBackColor = 0;
    Integer NumBorder = 0;
    bool Vertical = false;
    bool Wrap = false;
    bool operator==(const RStyle&) const = default;
  };

  void CalcFooterValues() override;
  void WritePrefix() override;
  void WriteSuffix() override;
  void WriteTitle(TColumnsVxList* ColumnsList) override;
  void WriteRecord(TColumnsVxList* ColumnsList) override;
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override;
  void WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) override;
  void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                       TAlignment Alignment, const String& Text) override;

 private:
  Integer SetStyle(Integer NumFmt, TFont* Font, TAlignment Alignment, TColor Color, Integer Border, bool Vertical,
                   bool Wrap);
  Integer SetFont(TFont* Font);
  Integer SetBackColor(TColor Color);
  Integer SetBorder(Integer Kind);
  // The id of a spreadsheet number-format code, from 164, one per code.
  Integer SetNumFmt(const String& Code);
  void RowStart();
  void RowEnd();
  // One c element; Type empty for a number, HasValue false for no v.
  void PutCell(Integer Col, Integer Row, const char* Type, Integer Style, const String& Value, bool HasValue);
  void AddPart(const String& Xml, const String& Name);
  void BuildStyles();
  void ReleaseExport();

  std::vector<TColor> FBackColor;
  std::vector<Integer> FBorder;
  Integer FCurCol = 0;
  Integer FCurRow = 0;
  std::vector<std::unique_ptr<TFont>> FFonts;
  bool FIsExportAll = false;
  std::vector<String> FNumFmts;
  TDBGridVxExportAsXlsxOptions FOptions;
  Integer FSheetMergeCount = 0;
  String FSheetMergeStr;
  String FSheetStr;
  std::vector<RStyle> FStyles;
  std::unique_ptr<TCustomFileZipingProviderVx> FZipFileProvider;
  bool FPrefixWritten = false;
};

}  // namespace vx

// ===========================================================================
// export through the spreadsheet application
// ===========================================================================

#include "platform/win/OleAuto.h"

namespace vx {

// Options of the export through the spreadsheet application: cell
// backgrounds that differ from the grid's colour, and the values as
// displayed or as edit texts in place of the field values.
enum TDBGridVxExportAsOLEXLSOption { oxlsColoredVx, oxlsDataAsDisplayText, oxlsDataAsEditText };
VX_ENUM_NAMES(TDBGridVxExportAsOLEXLSOption, oxlsColoredVx, oxlsDataAsDisplayText, oxlsDataAsEditText)
using TDBGridVxExportAsOLEXLSOptions = TSet<TDBGridVxExportAsOLEXLSOption, 3>;
VX_SET_NAME(TDBGridVxExportAsOLEXLSOptions)

// The program identifier of the spreadsheet application the export drives.
inline constexpr const char* DBGridVxOleExcelProgID = "Excel.Application";

// Exports the grid by automating the spreadsheet application (late-bound
// automation, platform/win/OleAuto.h): a new workbook receives titles (merged
// for multi-level titles), the data in one block assignment, footers, fonts,
// alignments, borders and, with oxlsColoredVx, backgrounds; then the
// application is made visible and handed to the caller, who owns it.
//
// A counting walk sizes the data block before the writing walk; only the
// writing walk raises OnExportProgress. Without a server registered under
// DBGridVxOleExcelProgID the export raises "Invalid class string" before it
// touches the grid. Texts the application would take for formulas ("=",
// "+", "-", "@" in front, no plain number; DBGridVxDefuseFormula) and texts
// that start with an apostrophe get an apostrophe in front, so that every
// text arrives as the text it is. When anything fails after the application
// was started, its Quit is called and it is released before the error passes
// on. Without an active data set nothing is started and nothing is returned.
class TDBGridVxExportAsOLEXLS : public TDBGridVxExport {
  VX_CLASS(TDBGridVxExportAsOLEXLS, TDBGridVxExport)
 public:
  TDBGridVxExportAsOLEXLS() = default;

  // ExportToExcel with empty options; the stream is not touched.
  void ExportToStream(TStream* Stream, bool IsExportAll) override;
  // ExportToExcel with empty options, then the workbook is saved under
  // FileName (relative to the current directory) by the application, which
  // stays open. No temporary file: the application writes the file itself.
  void ExportToFile(const String& FileName, bool IsExportAll) override;
  // Runs the export; answers the application object (Unassigned when there
  // was nothing to export).
  virtual Variant ExportToExcel(bool IsExportAll, TDBGridVxExportAsOLEXLSOptions Options);

 protected:
  void CalcFooterValues() override;
  void WritePrefix() override;
  void WriteSuffix() override;
  void WriteTitle(TColumnsVxList* ColumnsList) override;
  void WriteRecord(TColumnsVxList* ColumnsList) override;
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override;
  void WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) override;
  void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                       TAlignment Alignment, const String& Text) override;
  // SetFont when Font differs from the grid's font in style, colour or size.
  virtual void SetFontIfNeed(const Variant& Range, TFont* Font);
  // Bold, italic, single underline and strike-out when Font has them (none
  // is reset), the colour, and the size scaled by the sheet's default size
  // over the grid font's. The font name is not transferred.
  virtual void SetFont(const Variant& Range, TFont* Font);

 private:
  // The sheet's cell of a 1-based row and column, through its Cells collection.
  Variant SheetCell(Integer Row, Integer Col) const;
  // Puts the sheet column's width from the grid column's pixel width.
  void SetColumnWidth(Integer Col, TColumnVx* Column, bool Rounded);
  void QuitAndRelease() noexcept;

  Variant FActiveSheet;
  Integer FCurCol = 0;
  Integer FCurRow = 1;
  Integer FDataRowCount = 0;
  bool FDataRowCountMode = false;
  Double FDefaultSizeDelta = 1.0;
  Variant FExcelApp;
  bool FIsExportAll = false;
  TDBGridVxExportAsOLEXLSOptions FOptions;
  Integer FTitleRows = 0;
  Variant FVarValues;
  // Footer rows written, for their borders.
  Integer FFooterRows = 0;
};

// Exports Grid through the spreadsheet application and answers the
// application object, which stays open; the exporter is freed also when the
// export fails.
Variant ExportDBGridVxToOleExcel(TCustomDBGridVx* Grid, TDBGridVxExportAsOLEXLSOptions Options, bool IsExportAll);

}  // namespace vx

// ===========================================================================
// typed grid cells, grid import and the clipboard actions
// ===========================================================================

#include "platform/rtl/Exceptions.h"

namespace vx {

class TStrings;
class TMemoryStream;

// Raised for a source that an importer cannot read: a damaged or foreign
// ZIVEDOD stream, or a text with a CR that no LF follows.
VX_DECLARE_EXCEPTION(EDBGridVxImportError, Exception)

// ---- ZIVEDOD cells ----

// The 12-byte head of a ZIVEDOD stream: "ZIVEDOD", version 1, the number of
// columns. Little-endian, no padding.
struct TZIVEDOD_BOF {
  char Signatura[7] = {'Z', 'I', 'V', 'E', 'D', 'O', 'D'};
  Byte Version = 1;
  Integer ColCount = 0;
};
static_assert(sizeof(TZIVEDOD_BOF) == 12);

// Value tags of the stream.
enum : Byte {
  ZIVEDOD_END = 0,
  ZIVEDOD_UNASSIGNED = 1,
  ZIVEDOD_NULL = 2,
  ZIVEDOD_INTEGER32 = 3,
  ZIVEDOD_FLOAT64 = 4,
  ZIVEDOD_ANSI_STRING = 5,
  ZIVEDOD_BINARY_DATA = 6,
  ZIVEDOD_WIDE_STRING = 7,
};

// The head with one descriptor (visible flag, empty name) per bar.
void WriteZIVEDODStreamPrefix(TStream* Stream, TAxisBarsVxList* Bars);
// One tagged value of the bar in the current record: integers as tag 3,
// floating, currency, BCD and date-time kinds as doubles (tag 4), binary
// kinds as raw bytes (6), wide strings as UTF-16 (7), a lookup bar as the
// comma text of its key values (7), other readable kinds as ANSI text (5),
// null as 2, and a bar without a field or of a kind the format does not
// carry as unassigned (1).
void WriteDataCellToStreamAsZIVEDODData(TStream* Stream, TAxisBarVx* Bar);
// The end tag.
void WriteZIVEDODStreamSuffix(TStream* Stream);

// Reads the head and the column descriptors; each name goes to Names (when
// given) with its visible flag (0 or 1) as the item's object. A short or
// foreign head, or a column count below 0 or above the bytes left, raises
// EDBGridVxImportError "TDBGridVxImportAsZIVEDOD.ReadPrefix: Invalid ZIVEDOD
// format".
void ReadZIVEDODStreamPrefix(TStream* Stream, TZIVEDOD_BOF& Prefix, TStrings* Names);
// Reads one tagged value; false at the end tag. A short read, a size above
// the bytes left or an odd wide-string size raises the invalid-format error;
// an unknown tag raises "ReadValueFromZIVEDODStream: Unixpected value type: "
// with the tag in decimal.
bool ReadValueFromZIVEDODStream(TStream* Stream, Variant& Value);
// Reads the whole stream from its position as the importer would, raising
// the reader's errors, and puts the position back; a stream that passes
// reads without an error. Column count 0 allows nothing but the end tag.
void CheckZIVEDODStream(TStream* Stream);
// Stores a value read into the bar's field (a lookup bar's key fields) of
// the current record. Nothing happens for an unassigned value, no bar or a
// bar that cannot be modified. A failing assignment asks (unless IgnoreAll)
// whether to go on: Yes goes on, No aborts silently (EAbort), All sets
// IgnoreAll and goes on.
void AssignAsixBarValueFromZIVEDODStream(Variant& Value, TAxisBarVx* Bar, bool& IgnoreAll);

// ZIVEDOD cells of the exported records: no titles, no footers.
class TDBGridVxExportAsZIVEDOD : public TDBGridVxExport {
  VX_CLASS(TDBGridVxExportAsZIVEDOD, TDBGridVxExport)
 public:
  TDBGridVxExportAsZIVEDOD() = default;

 protected:
  void WritePrefix() override;
  void WriteSuffix() override;
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override;
  void WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor Background,
                       TAlignment Alignment, const String& Text) override;
};

// ---- import ----

// The base of the grid importers. It walks the grid's selection (or, for a
// full import, the records from the first on) and has a subclass read one
// record of cells per record it visits; in insert mode, or past the last
// record when the grid allows appending, it inserts or appends records. The
// grid and the stream are not owned.
class TDBGridVxImport : public TObject {
  VX_CLASS(TDBGridVxImport, TObject)
 public:
  TDBGridVxImport() = default;
  ~TDBGridVxImport() override;

  TCustomDBGridVx* DBGridVx() const { return FDBGridVx; }
  void SetDBGridVx(TCustomDBGridVx* Value) { FDBGridVx = Value; }

  virtual void ImportFromStream(TStream* Stream, bool IsImportAll);
  // Opens the file for reading (EFOpenError for a missing one), imports it
  // and closes it on every path.
  virtual void ImportFromFile(const String& FileName, bool IsImportAll);

 protected:
  virtual void ReadPrefix() {}
  virtual void ReadSuffix() {}
  virtual void ReadRecord(TColumnsVxList* ColumnsList);
  virtual void ReadDataCell(TColumnVx* Column) { (void)Column; }

  TStream* Stream() const { return FStream; }
  TColumnsVxList* ImpCols() const { return FImpCols; }

  // Set by a reader when the source is exhausted.
  bool Eos = false;

 private:
  void InsertRecords(TDataSet* DS, Integer& J, bool AppendMode);

  TCustomDBGridVx* FDBGridVx = nullptr;
  TStream* FStream = nullptr;
  TColumnsVxList* FImpCols = nullptr;
};

// A class reference of an importer: makes a new instance.
using TDBGridVxImportClass = TDBGridVxImport* (*)();
template <class T>
TDBGridVxImport* CreateDBGridVxImport() {
  return new T();
}

// Makes an importer of the class, imports the stream or file into Grid and
// frees the importer on every path.
void ReadDBGridVxFromImportStream(TDBGridVxImportClass ImportClass, TCustomDBGridVx* Grid, TStream* Stream,
                                  bool IsImportAll);
void LoadDBGridVxFromImportFile(TDBGridVxImportClass ImportClass, TCustomDBGridVx* Grid, const String& FileName,
                                bool IsImportAll);

// Appends the visible columns of the grid's selected rectangle, from its
// left to its right column, to List.
void DBGridVxRectangleColumns(TCustomDBGridVx* Grid, TColumnsVxList* List);

// Shows the Yes / No / All question after a failed assignment of one cell
// (unless IgnoreAll): Yes goes on, No raises the silent EAbort, All sets
// IgnoreAll.
void DBGridVxImportAssignError(const Exception& Error, bool& IgnoreAll);

// What the last character of a text source was: part of a cell, a cell
// delimiter, a line end, or the end of the text.
enum TImportTextSreamState { itssChar, itssTab, itssNewLine, itssEof };

// The cell reader both text importers share: tab-separated cells, CR LF
// line ends, the text ending at its end or at a zero character. A cell that
// begins with a double quote runs to the next double quote that is not
// doubled (a doubled one stands for one; TAB and CR LF inside belong to the
// cell) and whatever follows the closing quote up to the next TAB or line
// end is appended; a quote never closed is an ordinary character.
class TImportTextCellsVx {
 public:
  // Text is UTF-8, cut at its first zero character. A CR that no LF
  // follows raises EDBGridVxImportError with ErrorText.
  void Start(String Text, const String& ErrorText);
  TImportTextSreamState CheckState();
  TImportTextSreamState GetString(String& Text);
  TImportTextSreamState LastState() const { return FLastState; }
  bool Eos() const { return FLastState == itssEof; }
  void Clear();

 private:
  bool GetChar(char& C);
  String FText;
  std::size_t FPos = 0;
  char FLastChar = 0;
  // FLastChar is the empty character of an empty cell.
  bool FEmptyChar = false;
  TImportTextSreamState FLastState = itssNewLine;
  // The quoted cell just read, when GetString should return it whole.
  bool FHaveQuoted = false;
  String FQuoted;
};

// Tab-separated text in the system ANSI code page.
class TDBGridVxImportAsText : public TDBGridVxImport {
  VX_CLASS(TDBGridVxImportAsText, TDBGridVxImport)
 public:
  TDBGridVxImportAsText() = default;
  // Reads and checks the whole source first, so that a text with a bare CR
  // changes nothing.
  void ImportFromStream(TStream* Stream, bool IsImportAll) override;

 protected:
  void ReadPrefix() override;
  void ReadSuffix() override;
  void ReadRecord(TColumnsVxList* ColumnsList) override;
  void ReadDataCell(TColumnVx* Column) override;
  // The source's text from the stream's position.
  virtual String ReadSourceText(TStream* Source);
  virtual String InvalidFormatText() const;

  TImportTextSreamState CheckState();
  TImportTextSreamState GetString(String& Text);

  String FLastString;
  bool FIgnoreAll = false;

 private:
  TImportTextCellsVx FCells;
  String FSourceText;
};

// Tab-separated text as UTF-16 little-endian code units; a byte-order mark
// stays the first character of the first cell.
class TDBGridVxImportAsUnicodeText : public TDBGridVxImportAsText {
  VX_CLASS(TDBGridVxImportAsUnicodeText, TDBGridVxImportAsText)
 public:
  TDBGridVxImportAsUnicodeText() = default;

 protected:
  String ReadSourceText(TStream* Source) override;
  String InvalidFormatText() const override;
};

// Reads ZIVEDOD cells into the grid. The whole stream is checked before the
// first cell is assigned, so a damaged one changes nothing.
class TDBGridVxImportAsZIVEDOD : public TDBGridVxImport {
  VX_CLASS(TDBGridVxImportAsZIVEDOD, TDBGridVxImport)
 public:
  TDBGridVxImportAsZIVEDOD();
  ~TDBGridVxImportAsZIVEDOD() override;
  void ImportFromStream(TStream* Stream, bool IsImportAll) override;

  const TZIVEDOD_BOF& Prefix() const { return FPrefix; }
  // Whether the stream named any column.
  bool UseFieldNames() const { return FUseFieldNames; }

 protected:
  void ReadPrefix() override;
  void ReadRecord(TColumnsVxList* ColumnsList) override;
  void ReadDataCell(TColumnVx* Column) override;
  virtual void ReadValue();

 private:
  TZIVEDOD_BOF FPrefix;
  bool FIgnoreAll = false;
  Variant LastValue;
  TStrings* FieldNames = nullptr;
  bool FUseFieldNames = false;
};

// ---- clipboard ----

// The clipboard format numbers of CSV text and of RTF documents.
UINT DBGridVxClipboardFormatCsv();
UINT DBGridVxClipboardFormatRtf();

// Published for applications; nothing in the library reads it.
extern bool ExtendedZIVEDODImpExpRowSelect;

// Puts the whole stream on the clipboard under Format in a new global block
// (freed again when the clipboard refuses it); the clipboard is closed on
// every path.
void Clipboard_PutFromStream(Word Format, TMemoryStream* Stream);
// Appends the clipboard's data of Format to Stream at its position; nothing
// when the format is absent.
void Clipboard_GetToStream(Word Format, TStream* Stream);

// The grid's clipboard commands. Copy puts plain text, Unicode text, CSV,
// RTF, ZIVEDOD and XML Spreadsheet forms of the selection (everything with
// IsExportAll) in one opening; paste takes ZIVEDOD, else Unicode text, else
// plain text; delete clears a rectangle or selected columns, or deletes the
// selected or all records, asking first with dgConfirmDelete; cut is copy
// then delete. The unit's start-up installs them as the grid's edit
// actions DBGridVx_DoCopyAction(), DBGridVx_DoCutAction(),
// DBGridVx_DoPasteAction() and DBGridVx_DoDeleteAction(), which the grid's
// keys, actions and menus call.
void DBGridVxImpExp_DoCopyAction(TCustomDBGridVx* Grid, bool IsExportAll);
void DBGridVxImpExp_DoCutAction(TCustomDBGridVx* Grid, bool IsCutAll);
void DBGridVxImpExp_DoPasteAction(TCustomDBGridVx* Grid, bool IsPasteAll);
void DBGridVxImpExp_DoDeleteAction(TCustomDBGridVx* Grid, bool IsDeleteAll);

}  // namespace vx
