/*
 * Turns a grid into delimited text, kept in a string or encoded to a stream or file. ExportGrid
 * runs a TWalk, which takes the calls of the general export walk and hands them to the exporter's
 * own methods; for the cells of a record or footer row the exporter calls back into the walk,
 * which returns with one call for each cell. Values pass through WriteValue, which defuses and
 * quotes them, and gather in the string builder. The walk exists only during ExportGrid, so
 * methods that need it test FWalk first.
 */
#include "impexp/DBGridVxImpExp.h"

#include <typeinfo>

#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxStringExportOptions)
VX_IMPLEMENT_CLASS(TDBGridVxTextExportOptions)
VX_IMPLEMENT_CLASS(TDBGridVxToStringExporter)
VX_IMPLEMENT_CLASS(TDBGridVxToTextExporter)

// ---- options ----

TDBGridVxStringExportOptions::TDBGridVxStringExportOptions()
    : FFormatSettings(vx::FormatSettings()), FExportColumns(std::make_unique<TColumnsVxList>()) {}

TDBGridVxStringExportOptions::~TDBGridVxStringExportOptions() = default;

// Copies the columns into the list the options own, and null empties it. An empty list means that
// the walk chooses the columns.
void TDBGridVxStringExportOptions::SetExportColumns(TColumnsVxList* Value) {
  if (Value == FExportColumns.get()) return;
  if (Value) FExportColumns->Assign(Value);
  else FExportColumns->Clear();
}

void TDBGridVxStringExportOptions::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TDBGridVxStringExportOptions*>(Source);
  if (!S || S == this) return;
  FUseFormatSettings = S->FUseFormatSettings;
  FLineDelimiter = S->FLineDelimiter;
  FCellDelimiter = S->FCellDelimiter;
  FUseEditFormat = S->FUseEditFormat;
  FQuoteChar = S->FQuoteChar;
  FIsExportTitle = S->FIsExportTitle;
  FTrailingLineDelimiter = S->FTrailingLineDelimiter;
  FFormatSettings = S->FFormatSettings;
  FIsExportFooter = S->FIsExportFooter;
  FIsExportSelecting = S->FIsExportSelecting;
  SetExportColumns(S->FExportColumns.get());
}

TDBGridVxTextExportOptions::TDBGridVxTextExportOptions() : FEncoding(TEncoding::UTF8()) {}

// Plain string options as the source fill the common settings and leave encoding and BOM as they
// are.
void TDBGridVxTextExportOptions::Assign(TPersistent* Source) {
  inherited::Assign(Source);
  if (auto* S = dynamic_cast<TDBGridVxTextExportOptions*>(Source)) {
    FEncoding = S->FEncoding;
    FWriteBOM = S->FWriteBOM;
  }
}

// ---- the walk ----

// The exporters' walk, with every write operation handed to the string
// exporter: its column list, its title, record and footer lines.
class TDBGridVxToStringExporter::TWalk : public TDBGridVxExport {
 public:
  explicit TWalk(TDBGridVxToStringExporter* Owner) : FOwner(Owner) {
    SetDBGridVx(Owner->FGrid);
    // The handler is wrapped so that it receives the exporter as its sender instead of the
    // internal walk.
    if (Owner->FOnExportProgress)
      SetOnExportProgress([Owner](TObject*, Integer Done, Integer Total, bool& Cancel) {
        Owner->FOnExportProgress(Owner, Done, Total, Cancel);
      });
    if (Owner->FExpCols->Count() > 0) SetExpCols(Owner->FExpCols.get());
  }

  // This and the other Base and Cells methods call the base by its qualified name. The overrides
  // lead to the exporter, which calls back here, so a virtual call would go round without end.
  String BaseFooterValue(Integer Row, Integer Col) { return TDBGridVxExport::GetFooterValue(Row, Col); }
  // The totals lie row after row in one array: with 4 columns, row 1 and column 2 are at 2 + 1 * 4
  // = 6. A place outside it reads as zero.
  Currency FooterValue(Integer Row, Integer Col) const {
    const std::size_t Index = std::size_t(Col + Row * ExpCols()->Count());
    return Index < FooterValues.size() ? FooterValues[Index] : Currency();
  }
  void BaseCalcFooterValues() { TDBGridVxExport::CalcFooterValues(); }
  void RecordCells() {
    // Starts each record afresh, so that WriteDataCell puts a delimiter before every cell but the
    // first.
    FCell = 0;
    TDBGridVxExport::WriteRecord(FOwner->FExpCols.get());
  }
  void FooterCells(Integer Row) { TDBGridVxExport::WriteFooter(FOwner->FExpCols.get(), Row); }

  String GetFooterValue(Integer Row, Integer Col) override { return FOwner->GetFooterValue(Row, Col); }

 protected:
  // The library's string exporters read only a cell's text.
  bool ReadsWholeCellParams() const override {
    // Compares exact types: a derived exporter may override WriteDataCell and read more than the
    // text, so it is given the full parameters.
    return typeid(*FOwner) != typeid(TDBGridVxToStringExporter) && typeid(*FOwner) != typeid(TDBGridVxToTextExporter);
  }
  void CalcFooterValues() override { FOwner->CalcFooterValues(); }
  void WritePrefix() override {
    // Without columns of its own the exporter takes those the walk chose.
    if (FOwner->FExpCols->Count() == 0) FOwner->FExpCols->Assign(ExpCols());
    FOwner->WritePrefix();
  }
  void WriteSuffix() override {
    // Without the trailing option the delimiter after the last line stays in the buffer and does
    // not reach the result.
    if (FOwner->ExportOptions()->TrailingLineDelimiter()) FOwner->PushLastLineBuffer();
    FOwner->WriteSuffix();
  }
  void WriteTitle(TColumnsVxList*) override {
    if (FOwner->ExportOptions()->IsExportTitle()) FOwner->WriteTitle();
  }
  void WriteRecord(TColumnsVxList*) override { FOwner->WriteRecord(); }
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) override {
    if (FCell++ > 0) FOwner->WriteEndOfCell();
    FOwner->WriteDataCell(Column, CellParams);
  }
  // The exporter writes all footer rows at once.
  void WriteFooter(TColumnsVxList*, Integer FooterNo) override {
    if (FooterNo == 0) FOwner->WriteFooter();
  }
  void WriteFooterCell(Integer DataCol, Integer, TColumnVx* Column, TFont*, TColor, TAlignment,
                       const String& Text) override {
    if (DataCol > 0) FOwner->WriteEndOfCell();
    FOwner->WriteFooterCell(Column, Text);
  }

 private:
  TDBGridVxToStringExporter* FOwner;
  Integer FCell = 0;
};

// ---- string exporter ----

TDBGridVxToStringExporter::TDBGridVxToStringExporter()
    : FExportOptions(CreateExportOptions()), FExpCols(std::make_unique<TColumnsVxList>()) {}

TDBGridVxToStringExporter::~TDBGridVxToStringExporter() = default;

// The string exporter gets the text kind of options too, the type GetExportOptions casts to.
TDBGridVxStringExportOptions* TDBGridVxToStringExporter::CreateExportOptions() {
  return new TDBGridVxTextExportOptions();
}

// Starts with an empty result and a fresh copy of the chosen columns. The copy has to be made
// before the walk is constructed, because its constructor reads the list. FWalk points to a local
// object and is set only for the length of the walk.
void TDBGridVxToStringExporter::ExportGrid() {
  FStringBuilder.clear();
  FLastLineBuffer.clear();
  FExpCols->Assign(FExportOptions->ExportColumns());
  TWalk Walk(this);
  TScopedValue<TWalk*> Walking(FWalk, &Walk);
  Walk.ExportToStream(nullptr, !FExportOptions->IsExportSelecting());
}

// With the edit format, sums and counts are given as the plain number from the walk's totals;
// other footers keep the base's text. Outside a walk the result is empty.
String TDBGridVxToStringExporter::GetFooterValue(Integer Row, Integer Col) {
  if (!FWalk) return String();
  if (FExportOptions->UseEditFormat() && Col >= 0 && Col < FExpCols->Count()) {
    const TFooterValueType Type = FExpCols->Columns(Col)->UsedFooter(Row)->ValueType();
    if (Type == fvtSum || Type == fvtCount) return CurrToStr(FWalk->FooterValue(Row, Col));
  }
  return FWalk->BaseFooterValue(Row, Col);
}

// With the quote character " and the delimiter ; the value a;b becomes "a;b", and a quote inside a
// value is doubled. A quote character of 0 turns quoting off.
String TDBGridVxToStringExporter::CheckQuoteString(const String& Text) {
  const Char Quote = FExportOptions->QuoteChar();
  if (Quote == 0) return Text;
  const String& Cell = FExportOptions->CellDelimiter();
  const String& Line = FExportOptions->LineDelimiter();
  // A line break inside a value would start a new record unquoted.
  const bool Needs = Text.find(CharToStr(Quote)) != String::npos || (!Cell.empty() && ContainsText(Text, Cell)) ||
                     (!Line.empty() && ContainsText(Text, Line)) || Text.find_first_of("\r\n") != String::npos;
  return Needs ? AnsiQuotedStr(Text, Quote) : Text;
}

void TDBGridVxToStringExporter::CalcFooterValues() {
  if (FWalk) FWalk->BaseCalcFooterValues();
}

// Writes the delimiter held back by the previous line. Each line calls this before its own text,
// so lines A and B come out as A, delimiter, B, with nothing after B.
void TDBGridVxToStringExporter::PushLastLineBuffer() {
  if (FLastLineBuffer.empty()) return;
  WriteString(FLastLineBuffer);
  FLastLineBuffer.clear();
}

void TDBGridVxToStringExporter::WriteTitle() {
  PushLastLineBuffer();
  for (Integer I = 0; I < FExpCols->Count(); ++I) {
    if (I > 0) WriteEndOfCell();
    WriteValue(FExpCols->Columns(I)->Title()->Caption());
  }
  WriteEndOfLine();
}

void TDBGridVxToStringExporter::WriteRecord() {
  PushLastLineBuffer();
  if (FWalk) FWalk->RecordCells();
  WriteEndOfLine();
}

void TDBGridVxToStringExporter::WriteFooter() {
  if (!FExportOptions->IsExportFooter() || !FGrid) return;
  for (Integer R = 0; R < FGrid->FooterRowCount(); ++R) WriteFooterRow(R);
}

void TDBGridVxToStringExporter::WriteFooterRow(Integer Row) {
  PushLastLineBuffer();
  if (FWalk) FWalk->FooterCells(Row);
  WriteEndOfLine();
}

void TDBGridVxToStringExporter::WriteString(const String& Text) { FStringBuilder += Text; }

// Defusing comes before quoting: once quoted, a value starts with the quote character and its
// formula sign is no longer in front.
void TDBGridVxToStringExporter::WriteValue(const String& Text) {
  WriteString(CheckQuoteString(DBGridVxDefuseFormula(Text)));
}

void TDBGridVxToStringExporter::WriteEndOfCell() {
  if (!FExportOptions->CellDelimiter().empty()) WriteString(FExportOptions->CellDelimiter());
}

void TDBGridVxToStringExporter::WriteEndOfLine() {
  const String& Line = FExportOptions->LineDelimiter();
  if (Line.empty()) return;
  if (FExportOptions->TrailingLineDelimiter()) WriteString(Line);
  else FLastLineBuffer = Line;
}

void TDBGridVxToStringExporter::WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
  WriteValue(FExportOptions->UseEditFormat() ? Column->EditText() : CellParams->Text());
}

void TDBGridVxToStringExporter::WriteFooterCell(TColumnVx*, const String& Text) { WriteValue(Text); }

// ---- text exporter ----

TDBGridVxTextExportOptions* TDBGridVxToTextExporter::GetExportOptions() const {
  return dynamic_cast<TDBGridVxTextExportOptions*>(ExportOptions());
}

// The text is built and encoded before the first write, so a failing walk leaves the stream as it
// was. Options without an encoding mean ANSI; with no text options at all it is UTF-8 with its
// preamble. An encoding that has no preamble writes none.
void TDBGridVxToTextExporter::ExportToStream(TStream* Stream) {
  ExportGrid();
  TDBGridVxTextExportOptions* Options = GetExportOptions();
  TEncoding* Enc = Options ? Options->Encoding() : TEncoding::UTF8();
  if (!Enc) Enc = TEncoding::ANSI();
  const TBytes Bytes = Enc->GetBytes(ResultString());
  if (!Options || Options->WriteBOM()) {
    const TBytes Preamble = Enc->GetPreamble();
    if (!Preamble.empty()) Stream->WriteBuffer(Preamble.data(), Int64(Preamble.size()));
  }
  if (!Bytes.empty()) Stream->WriteBuffer(Bytes.data(), Int64(Bytes.size()));
}

void TDBGridVxToTextExporter::ExportToFile(const String& FileName) {
  WriteDBGridVxExportFile(FileName, [&](TStream* Stream) { ExportToStream(Stream); });
}

// ---- entry routines ----

namespace {

// Shared by the entry routines below. Null options leave the exporter with the defaults it made
// for itself, and an empty progress event means no reports.
template <class Exporter, class Options>
std::unique_ptr<Exporter> MakeExporter(TCustomDBGridVx* Grid, Options* Given,
                                       const TDBGridVxExportProgressEvent& OnProgress) {
  auto E = std::make_unique<Exporter>();
  E->SetGrid(Grid);
  if (Given) E->SetExportOptions(Given);
  E->SetOnExportProgress(OnProgress);
  return E;
}

}  // namespace

String WriteDBGridVxToString(TCustomDBGridVx* Grid, TDBGridVxStringExportOptions* Options) {
  return WriteDBGridVxToString(Grid, Options, TDBGridVxExportProgressEvent());
}

String WriteDBGridVxToString(TCustomDBGridVx* Grid, TDBGridVxStringExportOptions* Options,
                             const TDBGridVxExportProgressEvent& OnProgress) {
  auto E = MakeExporter<TDBGridVxToStringExporter>(Grid, Options, OnProgress);
  E->ExportGrid();
  return E->ResultString();
}

void WriteDBGridVxToTextStream(TCustomDBGridVx* Grid, TStream* Stream, TDBGridVxTextExportOptions* Options) {
  WriteDBGridVxToTextStream(Grid, Stream, Options, TDBGridVxExportProgressEvent());
}

void WriteDBGridVxToTextStream(TCustomDBGridVx* Grid, TStream* Stream, TDBGridVxTextExportOptions* Options,
                               const TDBGridVxExportProgressEvent& OnProgress) {
  MakeExporter<TDBGridVxToTextExporter>(Grid, Options, OnProgress)->ExportToStream(Stream);
}

void SaveDBGridVxToTextFile(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxTextExportOptions* Options) {
  SaveDBGridVxToTextFile(Grid, FileName, Options, TDBGridVxExportProgressEvent());
}

void SaveDBGridVxToTextFile(TCustomDBGridVx* Grid, const String& FileName, TDBGridVxTextExportOptions* Options,
                            const TDBGridVxExportProgressEvent& OnProgress) {
  MakeExporter<TDBGridVxToTextExporter>(Grid, Options, OnProgress)->ExportToFile(FileName);
}

}  // namespace vx
