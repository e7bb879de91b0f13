/*
 * Builds separated text from the grid's titles, records and footers, as tab-separated text, as the
 * same text in UTF-16, or as CSV. During the walk the write methods only append to FStringBuilder;
 * ExportToStream encodes the collected text and writes it once the walk has returned. FirstRec and
 * FirstCell decide whether a line break or a separator goes before the next item, so each line
 * method calls CheckFirstRec and then sets FirstCell again. Cell texts go through AppendCell,
 * which settles quoting and the apostrophe for formulas; the CSV class changes the separator and
 * the quoting rule.
 */
#include "impexp/DBGridVxImpExp.h"

#include <cstring>

#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxExportAsText)
VX_IMPLEMENT_CLASS(TDBGridVxExportAsUnicodeText)
VX_IMPLEMENT_CLASS(TDBGridVxExportAsCSV)

Char DBGridVxImpExpCsvSeparator = U';';
// Separator and quote are copied into a CSV exporter when it is constructed, so a later change
// does not reach an exporter that already exists.
Char DBGridVxImpExpCsvQuoteChar = U'"';

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Optional sign, digits with at most one decimal point, optional exponent.
bool IsPlainNumber(const String& S) {
  std::size_t I = 0;
  if (I < S.size() && (S[I] == '+' || S[I] == '-')) ++I;
  bool Digits = false, Point = false;
  for (; I < S.size(); ++I) {
    if (IsDigit(S[I])) Digits = true;
    else if (S[I] == '.' && !Point) Point = true;
    else break;
  }
  // A sign or a point alone is no number: "-" and "." end here, while "5." and "+.5" go on.
  if (!Digits) return false;
  if (I < S.size() && (S[I] == 'e' || S[I] == 'E')) {
    ++I;
    if (I < S.size() && (S[I] == '+' || S[I] == '-')) ++I;
    const std::size_t Start = I;
    while (I < S.size() && IsDigit(S[I])) ++I;
    if (I == Start) return false;
  }
  // Anything left over makes it text. "-1+2" stops at the second sign with I = 2 of 4, gives
  // false, and so still counts as a formula.
  return I == S.size();
}

bool IsAscii(const String& S) {
  const unsigned char* P = reinterpret_cast<const unsigned char*>(S.data());
  const unsigned char* const End = P + S.size();
  for (; End - P >= 8; P += 8) {
    UInt64 Word;
    std::memcpy(&Word, P, 8);
    // The mask picks the top bit of each of the eight bytes, so the byte order of the machine does
    // not matter. The tail of fewer than eight bytes is tested singly below.
    if (Word & 0x8080808080808080ull) return false;
  }
  for (; P < End; ++P)
    if (*P & 0x80) return false;
  return true;
}

}  // namespace

bool DBGridVxImpExpDefuseFormulas = true;

namespace {

bool TakenForFormula(const String& Text) {
  if (!DBGridVxImpExpDefuseFormulas || Text.empty()) return false;
  const char C = Text[0];
  // "-12.5" is a plain number and stays as it is; "-A1" and "=1" are taken for formulas.
  return (C == '=' || C == '+' || C == '-' || C == '@') && !IsPlainNumber(Text);
}

// Appends Text enclosed in Quote with inner ones doubled, after the
// apostrophe when it is taken for a formula; no temporary strings.
void AppendQuoted(String& To, const String& Text, const String& Quote, bool Apostrophe) {
  To += Quote;
  if (Apostrophe) To += '\'';
  std::size_t From = 0;
  // Quote must not be empty, or find would hit the same place for ever. Each hit is copied with
  // its quote and the quote is added once more: a"b becomes "a""b".
  for (std::size_t Hit; (Hit = Text.find(Quote, From)) != String::npos; From = Hit + Quote.size()) {
    To.append(Text, From, Hit + Quote.size() - From);
    To += Quote;
  }
  To.append(Text, From, String::npos);
  To += Quote;
}

}  // namespace

String DBGridVxDefuseFormula(const String& Text) { return TakenForFormula(Text) ? "'" + Text : Text; }

// ---- tab-separated text ----

void TDBGridVxExportAsText::ExportToStream(TStream* Stream, bool IsExportAll) {
  // Both are reset for a reused exporter; a walk that threw has left its text in the builder.
  FirstRec = true;
  FStringBuilder.clear();
  // Nothing reaches the stream when the walk fails.
  TDBGridVxExport::ExportToStream(nullptr, IsExportAll);
  // The walk was given a null stream, so a write method called from it has to collect its text
  // instead of writing it.
  FStream = Stream;
  TEncoding* Enc = FEncoding ? FEncoding : TEncoding::ANSI();
  if (FWriteBOM) {
    const TBytes Preamble = Enc->GetPreamble();
    if (!Preamble.empty()) Stream->WriteBuffer(Preamble.data(), Integer(Preamble.size()));
  }
  // Plain ASCII is its own encoding in these: no copy of the whole text.
  const bool KeepsAscii = Enc == TEncoding::ANSI() || Enc == TEncoding::ASCII() || Enc == TEncoding::UTF8();
  // One byte outside ASCII sends the whole text through GetBytes. UTF-16 goes there in any case,
  // as its units are two bytes wide.
  if (KeepsAscii && IsAscii(FStringBuilder)) {
    if (!FStringBuilder.empty()) Stream->WriteBuffer(FStringBuilder.data(), Int64(FStringBuilder.size()));
  } else {
    const TBytes Bytes = Enc->GetBytes(FStringBuilder);
    if (!Bytes.empty()) Stream->WriteBuffer(Bytes.data(), Integer(Bytes.size()));
  }
  FStringBuilder.clear();
  // clear alone keeps the capacity, which after a large export is the size of the whole text.
  FStringBuilder.shrink_to_fit();
}

void TDBGridVxExportAsText::WriteString(const String& Text) { FStringBuilder += Text; }

bool TDBGridVxExportAsText::ReadsWholeCellParams() const {
  // These three classes take nothing but Text from the cell parameters. A class derived from them
  // may read more, so it gets true.
  return !IsExactly<TDBGridVxExportAsText>() && !IsExactly<TDBGridVxExportAsCSV>() &&
         !IsExactly<TDBGridVxExportAsUnicodeText>();
}

// Always quotes every cell, even an empty one, and needs a non-empty Quote. Without it, text is
// quoted when it holds a tab or line break or begins with a quote, which a reader would take for
// an opening one.
void TDBGridVxExportAsText::AppendCell(const String& Text, const String& Quote, bool Always) {
  const bool Apostrophe = TakenForFormula(Text);
  // The usual tab-separated form quotes only what would split the cell or the line.
  if (!Always && (Quote.empty() || (Text.find_first_of("\t\r\n") == String::npos &&
                                    (Text.empty() || Text[0] != '"')))) {
    if (Apostrophe) FStringBuilder += '\'';
    FStringBuilder += Text;
    return;
  }
  AppendQuoted(FStringBuilder, Text, Quote, Apostrophe);
}

void TDBGridVxExportAsText::CheckFirstRec() {
  // The break goes before every line but the first, so the text does not end with one.
  if (FirstRec) FirstRec = false;
  else WriteString("\r\n");
}

void TDBGridVxExportAsText::CheckFirstCell() {
  if (FirstCell) FirstCell = false;
  else WriteString("\t");
}

void TDBGridVxExportAsText::WriteCellText(const String& Text) { AppendCell(Text, "\"", false); }

void TDBGridVxExportAsText::WriteTitle(TColumnsVxList* ColumnsList) {
  CheckFirstRec();
  FirstCell = true;
  for (Integer I = 0; I < ColumnsList->Count(); ++I) {
    CheckFirstCell();
    WriteCellText(ColumnsList->Columns(I)->Title()->Caption());
  }
}

void TDBGridVxExportAsText::WriteRecord(TColumnsVxList* ColumnsList) {
  CheckFirstRec();
  FirstCell = true;
  TDBGridVxExport::WriteRecord(ColumnsList);
}

void TDBGridVxExportAsText::WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
  CheckFirstCell();
  TField* Field = Column->Field();
  TDBGridVxCenter* Center = DBGridVx()->Center();
  // The edit text needs all of these conditions; a column without a field or a grid without a
  // center falls back to the displayed text.
  if (UseEditText() && Field && IsNumericFieldType(Field->DataType()) && Center && Center->PreferEditFormatForNumberFields())
    WriteCellText(Column->EditText());
  else
    WriteCellText(CellParams->Text());
}

void TDBGridVxExportAsText::WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) {
  CheckFirstRec();
  FirstCell = true;
  TDBGridVxExport::WriteFooter(ColumnsList, FooterNo);
}

void TDBGridVxExportAsText::WriteFooterCell(Integer, Integer, TColumnVx*, TFont*, TColor, TAlignment,
                                            const String& Text) {
  CheckFirstCell();
  WriteCellText(Text);
}

// ---- UTF-16 text ----

// The text is collected like the other text exports and written as UTF-16
// little-endian code units without a preamble, so a failing walk writes
// nothing either.
void TDBGridVxExportAsUnicodeText::ExportToStream(TStream* Stream, bool IsExportAll) {
  TEncoding* const SavedEncoding = Encoding();
  const bool SavedBOM = WriteBOM();
  SetEncoding(TEncoding::Unicode());
  SetWriteBOM(false);
  // The destructor puts the caller's encoding and BOM setting back on return and also when the
  // export throws.
  struct TRestore {
    TDBGridVxExportAsUnicodeText* E;
    TEncoding* Encoding;
    bool BOM;
    ~TRestore() {
      E->SetEncoding(Encoding);
      E->SetWriteBOM(BOM);
    }
  } Restore{this, SavedEncoding, SavedBOM};
  TDBGridVxExportAsText::ExportToStream(Stream, IsExportAll);
}

// ---- CSV ----

TDBGridVxExportAsCSV::TDBGridVxExportAsCSV()
    : FSeparator(DBGridVxImpExpCsvSeparator), FQuoteChar(DBGridVxImpExpCsvQuoteChar) {}

// The separator and quote as text, made again only when they changed.
const String& TDBGridVxExportAsCSV::TCharText::Of(Char C) {
  // Made covers the first call, when no text has been built for Source yet.
  if (!Made || C != Source) {
    Source = C;
    Text = C != 0 ? CharToStr(C) : String();
    Made = true;
  }
  return Text;
}

void TDBGridVxExportAsCSV::CheckFirstCell() {
  // With a separator of 0 the cells follow each other with nothing between them.
  if (FirstCell) FirstCell = false;
  else if (FSeparator != 0) WriteString(FSeparatorText.Of(FSeparator));
}

void TDBGridVxExportAsCSV::WriteCellText(const String& Text) {
  // A quote character of 0 gives an empty text and Always = false together, which makes AppendCell
  // write the cell bare. The two arguments have to agree, since AppendQuoted cannot take an empty
  // quote.
  AppendCell(Text, FQuoteText.Of(FQuoteChar), FQuoteChar != 0);
}

}  // namespace vx
