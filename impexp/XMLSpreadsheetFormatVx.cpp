/*
 * Builds a one-sheet XML workbook in memory and writes it to a stream in one go. Column, row and
 * cell calls append finished markup to a body string in the order they are made, while the look of
 * each cell is searched for in a shared style table, added if new, and referred to by name. The
 * styles stand before the cells in the document but are complete only after the last cell, so
 * ExportToStream puts header, styles, table size and body together at the end. Texts from the
 * caller pass through one escaping routine on their way in.
 */
#include "impexp/XMLSpreadsheetFormatVx.h"

#include <algorithm>

#include "foundation/VexorVCL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Clipboard.h"

namespace vx {

VX_IMPLEMENT_CLASS(TXMLSpreadsheetExportVx)

UINT CF_XML_Spreadsheet = RegisterClipboardFormat("XML Spreadsheet");

namespace {

constexpr const char* CRLF = "\r\n";
constexpr std::size_t CopyBufferSize = 1048576;
constexpr const char* Replacement = "\xEF\xBF\xBD";

// Works byte by byte for ASCII and by whole code points from 0x80 on. Attribute changes only the
// treatment of the double quote, TAB and LF.
void AppendEscaped(String& Dest, const String& Text, bool Attribute) {
  std::size_t Off = 0;
  while (Off < Text.size()) {
    const unsigned char C = static_cast<unsigned char>(Text[Off]);
    if (C >= 0x80) {
      const std::size_t Start = Off;
      // Moves Off past the sequence, which is why Start is kept: a good character is copied as its
      // original bytes, not encoded again. A genuine U+FFFD in the text takes the replacement
      // branch too and comes out unchanged.
      const Char Code = Utf8NextCodePoint(Text, Off);
      // Ill-formed sequences decode to U+FFFD; the two non-characters XML
      // forbids go the same way.
      if (Code == ReplacementChar || Code == 0xFFFE || Code == 0xFFFF)
        Dest += Replacement;
      else
        Dest.append(Text, Start, Off - Start);
      continue;
    }
    ++Off;
    switch (C) {
      case '&': Dest += "&amp;"; break;
      case '<': Dest += "&lt;"; break;
      case '>': Dest += "&gt;"; break;
      case '\r': Dest += "&#13;"; break;
      case '"':
        if (Attribute)
          Dest += "&quot;";
        else
          Dest += '"';
        break;
      case '\t':
        if (Attribute)
          Dest += "&#9;";
        else
          Dest += '\t';
        break;
      case '\n':
        if (Attribute)
          Dest += "&#10;";
        else
          Dest += '\n';
        break;
      // TAB, LF and CR were taken by the cases above. What remains below 0x20 cannot appear in XML
      // 1.0 even as a character reference, so it has to be replaced.
      default:
        if (C < 0x20)
          Dest += Replacement;
        else
          Dest += static_cast<char>(C);
    }
  }
}

void Attr(String& Dest, const char* Name, const String& Value) {
  Dest += ' ';
  Dest += Name;
  Dest += "=\"";
  AppendEscaped(Dest, Value, true);
  Dest += '"';
}

void Line(String& Dest, Integer Indent, const String& Text) {
  Dest.append(std::size_t(Indent), ' ');
  Dest += Text;
  Dest += CRLF;
}

// "#RRGGBB" of the colour after system colours are resolved.
String ColorAttr(TColor Color) {
  const unsigned V = unsigned(ColorToRGB(Color));
  static const char Hex[] = "0123456789ABCDEF";
  String S = "#";
  // A TColor keeps red in its lowest byte and blue in the third, so going up from shift 0 gives
  // the order red, green, blue. The value 0x00FF8040 becomes "#4080FF".
  for (unsigned Shift : {0u, 8u, 16u}) {
    S += Hex[(V >> (Shift + 4)) & 15];
    S += Hex[(V >> Shift) & 15];
  }
  return S;
}

bool SameBorder(const TSpShBorderVx& A, const TSpShBorderVx& B) {
  return A.LineStyle == B.LineStyle && A.Weight == B.Weight && A.Color == B.Color;
}

// Leaves out number, name and merge spans: the first two identify an entry, and the spans are
// written on the cell itself. A field added to the style record and written by WriteStyles must be
// compared here as well, or a cell would silently get the look of an earlier style that differs
// only in that field.
bool SameLook(const TSpShStyleVx& A, const TSpShStyleVx& B) {
  for (std::size_t I = 0; I < A.Border.size(); ++I)
    if (!SameBorder(A.Border[I], B.Border[I])) return false;
  return A.AlignmentHorizontal == B.AlignmentHorizontal && A.AlignmentVertical == B.AlignmentVertical &&
         A.AlignmentRotate == B.AlignmentRotate && A.AlignmentWrapText == B.AlignmentWrapText &&
         A.Interior.Pattern == B.Interior.Pattern && A.Interior.Color == B.Interior.Color &&
         A.Font.Name == B.Font.Name && A.Font.CharSet == B.Font.CharSet && A.Font.Family == B.Font.Family &&
         A.Font.Size == B.Font.Size && A.Font.Color == B.Font.Color && A.Font.Style == B.Font.Style &&
         A.SpShNumberFormat == B.SpShNumberFormat;
}

}  // namespace

String TXMLSpreadsheetExportVx::EscapeText(const String& Text) {
  String S;
  S.reserve(Text.size());
  AppendEscaped(S, Text, false);
  return S;
}

String TXMLSpreadsheetExportVx::EscapeAttribute(const String& Text) {
  String S;
  S.reserve(Text.size());
  AppendEscaped(S, Text, true);
  return S;
}

// Seeds the table so that an untouched style record matches its first entry and its cell needs no
// style reference.
TXMLSpreadsheetExportVx::TXMLSpreadsheetExportVx() {
  TSpShStyleVx Default;
  Default.StyleNum = 64;
  Default.StyleName = "Default";
  FStyles.push_back(std::move(Default));
}

TXMLSpreadsheetExportVx::~TXMLSpreadsheetExportVx() = default;

void TXMLSpreadsheetExportVx::InitializeStyle(TSpShStyleVx& AStyle) { AStyle = TSpShStyleVx(); }

// Font must not be null.
void TXMLSpreadsheetExportVx::SetFont(TSpShStyleVx& AStyle, TFont* Font) {
  AStyle.Font.Name = Font->Name();
  AStyle.Font.Size = Font->Size();
  AStyle.Font.Style = Font->Style();
  AStyle.Font.Color = Font->Color();
}

// The search runs from the front and compares looks only, so when an equal style exists its name
// is returned and any number or name the caller put into AStyle is ignored.
String TXMLSpreadsheetExportVx::AddStyle(const TSpShStyleVx& AStyle) {
  for (const TSpShStyleVx& S : FStyles)
    if (SameLook(S, AStyle)) return S.StyleName;
  TSpShStyleVx New = AStyle;
  // Number 0 asks for the next free number after the last entry. A caller may bring a number of
  // its own: 70 without a name becomes "s70", and the next automatic style is then "s71".
  if (New.StyleNum == 0) {
    New.StyleNum = FStyles.empty() ? 1 : FStyles.back().StyleNum + 1;
    New.StyleName = "s" + IntToStr(New.StyleNum);
  } else if (New.StyleName.empty()) {
    New.StyleName = "s" + IntToStr(New.StyleNum);
  }
  FStyles.push_back(std::move(New));
  // New has been moved from by now, so the name is read from the stored entry.
  return FStyles.back().StyleName;
}

void TXMLSpreadsheetExportVx::AddColumn(Integer ColumnWidth) {
  String S = "<Column";
  // The conversion to Extended comes before the arithmetic and keeps fractions: 65 pixels give
  // 48.75 points, where integer division would give 48.
  Attr(S, "ss:Width", SysFloatToStr(Extended(ColumnWidth) * 72 / 96));
  Attr(S, "ss:AutoFitWidth", "0");
  Line(FXMLBody, 4, S + "/>");
  ++FColCount;
}

void TXMLSpreadsheetExportVx::BeginRow() { Line(FXMLBody, 4, "<Row>"); }

// A row counts only once it is ended. The count is written as the table's declared row number, so
// each BeginRow needs its EndRow.
void TXMLSpreadsheetExportVx::EndRow() {
  Line(FXMLBody, 4, "</Row>");
  ++FRowCount;
}

void TXMLSpreadsheetExportVx::AddCell(const TSpShStyleVx& AStyle, const String& ColIndex, const String& CellType,
                                      const String& CellValue) {
  const String ID = AddStyle(AStyle);
  String S = "<Cell";
  if (!ColIndex.empty()) Attr(S, "ss:Index", ColIndex);
  // A cell without a style reference takes the style named "Default", so the attribute is left out
  // for it.
  if (ID != "Default") Attr(S, "ss:StyleID", ID);
  // The spans count additional cells: a ColSpan of 2 on a cell in column 1 covers columns 1 to 3.
  // Zero means no merge and writes nothing.
  if (AStyle.MergeCells.ColSpan > 0) Attr(S, "ss:MergeAcross", IntToStr(AStyle.MergeCells.ColSpan));
  if (AStyle.MergeCells.RowSpan > 0) Attr(S, "ss:MergeDown", IntToStr(AStyle.MergeCells.RowSpan));
  S += "><Data";
  Attr(S, "ss:Type", CellType);
  S += '>';
  AppendEscaped(S, CellValue, false);
  S += "</Data></Cell>";
  // The line break is added after the closing tags, so it never becomes part of the cell's value.
  Line(FXMLBody, 6, S);
}

void TXMLSpreadsheetExportVx::WriteHeader(String& Dest) const {
  // No encoding is named, and XML then takes the document as UTF-8, which is what the texts are
  // written in.
  Line(Dest, 0, "<?xml version=\"1.0\"?>");
  // This instruction lets Windows open the file in Excel instead of the program registered for
  // plain XML.
  Line(Dest, 0, "<?mso-application progid=\"Excel.Sheet\"?>");
  Line(Dest, 0, "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"");
  Line(Dest, 0, " xmlns:o=\"urn:schemas-microsoft-com:office:office\"");
  Line(Dest, 0, " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"");
  // The same namespace as the default one, bound again to a prefix: a default namespace does not
  // apply to attributes, so they need "ss:" to belong to it.
  Line(Dest, 0, " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"");
  Line(Dest, 0, " xmlns:html=\"http://www.w3.org/TR/REC-html40\">");
}

void TXMLSpreadsheetExportVx::WriteStyles(String& Dest) const {
  // These three tables are indexed by the alignment and border placement enums, so their order
  // must follow the enums' order. The empty first entries stand for the default alignments, which
  // are tested for and never written.
  static const char* const Horizontal[] = {"", "Left", "Right", "Center"};
  static const char* const Vertical[] = {"", "Top", "Center", "Bottom"};
  static const char* const Position[] = {"Left", "Top", "Right", "Bottom"};
  Line(Dest, 2, "<Styles>");
  for (const TSpShStyleVx& St : FStyles) {
    String S = "<Style";
    Attr(S, "ss:ID", St.StyleName);
    Line(Dest, 2, S + ">");
    if (!St.SpShNumberFormat.empty()) {
      S = "<NumberFormat";
      Attr(S, "ss:Format", St.SpShNumberFormat);
      Line(Dest, 4, S + "/>");
    }
    if (St.AlignmentHorizontal != haDefaultVx || St.AlignmentVertical != vaDefaultVx || St.AlignmentRotate != 0 ||
        St.AlignmentWrapText) {
      S = "<Alignment";
      if (St.AlignmentHorizontal != haDefaultVx) Attr(S, "ss:Horizontal", Horizontal[St.AlignmentHorizontal]);
      if (St.AlignmentVertical != vaDefaultVx) Attr(S, "ss:Vertical", Vertical[St.AlignmentVertical]);
      if (St.AlignmentRotate != 0) Attr(S, "ss:Rotate", IntToStr(St.AlignmentRotate));
      if (St.AlignmentWrapText) Attr(S, "ss:WrapText", "1");
      Line(Dest, 4, S + "/>");
    }
    // The Borders element is opened only if at least one side has a line, so a borderless style
    // does not get an empty one.
    const bool AnyBorder = std::any_of(St.Border.begin(), St.Border.end(),
                                       [](const TSpShBorderVx& B) { return B.LineStyle != lsNoneVx; });
    if (AnyBorder) {
      Line(Dest, 4, "<Borders>");
      for (std::size_t P = 0; P < St.Border.size(); ++P) {
        const TSpShBorderVx& B = St.Border[P];
        if (B.LineStyle == lsNoneVx) continue;
        S = "<Border";
        Attr(S, "ss:LineStyle", "Continuous");
        Attr(S, "ss:Weight", IntToStr(B.Weight));
        Attr(S, "ss:Position", Position[P]);
        // A border without a colour of its own takes the reader's default.
        if (B.Color != clDefault) Attr(S, "ss:Color", ColorAttr(B.Color));
        Line(Dest, 6, S + "/>");
      }
      Line(Dest, 4, "</Borders>");
    }
    // Written for each style, as the size has no "not set" value. An untouched record yields a
    // Font element with nothing but the size 11.
    S = "<Font";
    if (!St.Font.Name.empty()) Attr(S, "ss:FontName", St.Font.Name);
    if (St.Font.Style.Contains(fsBold)) Attr(S, "ss:Bold", "1");
    if (St.Font.Style.Contains(fsItalic)) Attr(S, "ss:Italic", "1");
    if (St.Font.Style.Contains(fsUnderline)) Attr(S, "ss:Underline", "Single");
    if (St.Font.Style.Contains(fsStrikeOut)) Attr(S, "ss:StrikeThrough", "1");
    if (St.Font.Color != clDefault) Attr(S, "ss:Color", ColorAttr(St.Font.Color));
    Attr(S, "ss:Size", IntToStr(St.Font.Size));
    Line(Dest, 4, S + "/>");
    if (St.Interior.Color != clDefault) {
      S = "<Interior";
      Attr(S, "ss:Color", ColorAttr(St.Interior.Color));
      Attr(S, "ss:Pattern", "Solid");
      Line(Dest, 4, S + "/>");
    }
    Line(Dest, 2, "</Style>");
  }
  Line(Dest, 2, "</Styles>");
}

// Reads the collected body without clearing it. All columns and rows must be finished before the
// call, as the counts written below are taken at this moment.
void TXMLSpreadsheetExportVx::ExportToStream(TStream* AStream) {
  String Doc;
  // Only an estimate to save reallocations; a longer document still grows as needed.
  Doc.reserve(FXMLBody.size() + 1024 + FStyles.size() * 256);
  WriteHeader(Doc);
  WriteStyles(Doc);
  Line(Doc, 2, "<Worksheet ss:Name=\"Sheet1\">");
  String S = "<Table";
  // Int64 holds the full range of the unsigned 32-bit counters, so a large count cannot turn
  // negative.
  Attr(S, "ss:ExpandedColumnCount", IntToStr(Int64(FColCount)));
  Attr(S, "ss:ExpandedRowCount", IntToStr(Int64(FRowCount)));
  Attr(S, "x:FullColumns", "1");
  Attr(S, "x:FullRows", "1");
  Line(Doc, 2, S + ">");
  // The body was escaped and indented when it was built and must go in as it is; escaping it again
  // would destroy its tags.
  Doc += FXMLBody;
  Line(Doc, 2, "</Table>");
  Line(Doc, 2, "</Worksheet>");
  Line(Doc, 0, "</Workbook>");
  // Writing in pieces keeps each length within Integer. A document of 2500000 bytes goes out as
  // 1048576, 1048576 and 402848 bytes. A piece may end inside a UTF-8 sequence, which does not
  // matter to a stream of bytes.
  for (std::size_t Off = 0; Off < Doc.size(); Off += CopyBufferSize) {
    const std::size_t N = std::min(CopyBufferSize, Doc.size() - Off);
    AStream->WriteBuffer(Doc.data() + Off, Integer(N));
  }
}

}  // namespace vx
