/*
 * Writes a grid to the export stream as an HTML 3.2 page holding one table, encoded in UTF-8. The
 * prefix opens the page and the table, then come title, record and footer rows between TR tags,
 * and the suffix closes what the prefix opened, so the pieces must be written in that order. For
 * records and footers the inherited method runs between the row tags and supplies the cells. Cell
 * text is escaped and wrapped in tags for its font. Data cells marked as quick reuse tags kept per
 * column, while the others have theirs built anew.
 */
#include "foundation/VexorVCL.h"
#include "impexp/DBGridVxImpExp.h"
#include "platform/vcl/Graphics.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxExportAsHTML)

String TDBGridVxExportAsHTML::GetAlignment(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return "RIGHT";
    case taCenter: return "CENTER";
    default: return "LEFT";
  }
}

// Gives six hex digits without the leading #, which the callers add. A TColor keeps red in its
// lowest byte and blue in its third, so taking the bytes from the bottom up yields HTML's RRGGBB
// order: 0x00FF8000 becomes 0080FF. ColorToRGB first turns system colours into real ones, and
// clNone comes out as black.
String TDBGridVxExportAsHTML::GetColor(TColor Color) {
  if (Color == clNone) return "000000";
  const unsigned Rgb = unsigned(ColorToRGB(Color));
  static const char Hex[] = "0123456789ABCDEF";
  String S;
  for (unsigned Shift : {0u, 8u, 16u}) {
    const unsigned B = (Rgb >> Shift) & 0xFF;
    S += Hex[B >> 4];
    S += Hex[B & 15];
  }
  return S;
}

namespace {

// One pass over the source, so the & of an entity just added is not escaped again: a<b & c becomes
// a&lt;b &amp; c. Going byte by byte is fine for UTF-8, as the bytes of a multi-byte character
// never equal these ASCII signs.
void AppendEscaped(String& To, const String& Text) {
  for (char C : Text) {
    switch (C) {
      case '&': To += "&amp;"; break;
      case '<': To += "&lt;"; break;
      case '>': To += "&gt;"; break;
      case '"': To += "&quot;"; break;
      default: To += C;
    }
  }
}

}  // namespace

String TDBGridVxExportAsHTML::EscapeHtml(const String& Text) {
  String S;
  S.reserve(Text.size());
  AppendEscaped(S, Text);
  return S;
}

// Strings are UTF-8 already: the bytes go out as they are.
void TDBGridVxExportAsHTML::Put(const String& Text) {
  if (!Text.empty()) FStream->WriteBuffer(Text.data(), Integer(Text.size()));
}

void TDBGridVxExportAsHTML::PutL(const String& Text) { Put(Text + "\r\n"); }

namespace {

// The tags that open and close a text in Font.
void FontTags(TFont* Font, String& Open, String& Close) {
  // Both strings are appended to, not replaced: the quick-cell path passes an Open that already
  // holds the TD tag.
  const TFontStyles St = Font->Style();
  Open += "<FONT STYLE=\"font-family: " + TDBGridVxExportAsHTML::EscapeHtml(Font->Name()) + "; font-size: " +
          IntToStr(GetFontSize(Font, nullptr)) + "pt; color: #" + TDBGridVxExportAsHTML::GetColor(Font->Color()) +
          "\">";
  String Ends;
  // Styles and Tags run in parallel, so an entry added to one needs its partner at the same index
  // in the other, and the loop's limit raised.
  static const TFontStyle Styles[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
  static const char* const Tags[] = {"B", "I", "U", "STRIKE"};
  for (int I = 0; I < 4; ++I)
    if (St.Contains(Styles[I])) {
      Open += String("<") + Tags[I] + ">";
      Ends += String("</") + Tags[I] + ">";
    }
  Close += Ends + "</FONT>";
}

// A cell's text escaped; an empty one is a non-breaking space.
void AppendCellText(String& To, const String& Text) {
  // The entity bypasses the escaper, which would turn it into the visible text &amp;nbsp;.
  if (Text.empty())
    To += "&nbsp;";
  else
    AppendEscaped(To, Text);
}

}  // namespace

void TDBGridVxExportAsHTML::PutText(TFont* Font, const String& Text) {
  String S, Close;
  FontTags(Font, S, Close);
  AppendCellText(S, Text);
  Put(S + Close);
}

void TDBGridVxExportAsHTML::WritePrefix() {
  TCustomDBGridVx* G = DBGridVx();
  PutL("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
  PutL("<html>");
  PutL("<head>");
  PutL("<title>");
  PutL(EscapeHtml(G->Name()));
  PutL("</title>");
  // The charset named here must match the bytes that Put sends, which are UTF-8.
  PutL("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
  PutL("</head>");
  PutL("<body>");
  String Border;
  // Without grid lines the table gets neither border nor spacing. With lines, a 3D grid gets a
  // real border, and a flat-coloured one gets a spacing of 1, through which the table's background
  // shows as thin lines.
  if (!G->Options().Contains(dgColLines) && !G->Options().Contains(dgRowLines))
    Border = "BORDER=0 CELLSPACING=0 CELLPADDING=";
  else if (G->Ctl3D())
    Border = "BORDER=1 CELLSPACING=0 CELLPADDING=";
  else
    Border = "BORDER=0 CELLSPACING=1 CELLPADDING=";
  // Border ends in an open CELLPADDING=, which this digit completes: a grid with row lines, no
  // Ctl3D and Flat set gives BORDER=0 CELLSPACING=1 CELLPADDING=1.
  Put("<table " + Border + (G->Flat() ? "1" : "2") + " BGCOLOR=#" + GetColor(G->FixedColor()) + ">\r\n");
  PutL("");
}

void TDBGridVxExportAsHTML::WriteSuffix() {
  PutL("</table>");
  PutL("</body>");
  PutL("</html>");
}

void TDBGridVxExportAsHTML::WriteTitle(TColumnsVxList* ColumnsList) {
  if (ColumnsList->Count() == 0) return;
  TCustomDBGridVx* G = DBGridVx();
  if (!G->IsUseMultiTitle()) {
    PutL("<TR>");
    for (Integer I = 0; I < ColumnsList->Count(); ++I) {
      TColumnVx* C = ColumnsList->Columns(I);
      Put("  <TD WIDTH=" + IntToStr(C->Width()) + " ALIGN=\"" + GetAlignment(C->Title()->Alignment()) + "\">");
      PutText(C->Title()->Font(), C->Title()->Caption());
      PutL("</TD>");
    }
    PutL("</TR>");
    return;
  }
  TTitleExpArr Arr;
  TTitleExpRows Rows;  // frees itself on every path
  CreateMultiTitleMatrix(G, ColumnsList, Arr, Rows);
  const Integer RowCount = Integer(Rows.size());
  // Row 0 of the matrix is the one next to the data, so the rows are written from the highest
  // index down. A group G over columns A and B comes out as a row with G spanning 2, then a row
  // with A and B.
  for (Integer R = RowCount - 1; R >= 0; --R) {
    PutL("<TR>");
    for (Integer I = 0; I < ColumnsList->Count(); ++I) {
      // A place without a node gets no TD, because a neighbour's span covers it; a cell written
      // here would push the rest of the row to the right.
      if (I >= Integer(Rows[R].size()) || Rows[R][I] == nullptr) continue;
      TColumnVx* C = ColumnsList->Columns(I);
      TDBGridMultiTitleNodeVx* Node = Rows[R][I];
      const String Text = Node->Text();
      Integer ColSpan = 1, RowSpan = 1;
      CalcSpan(ColumnsList, Rows, R, I, ColSpan, RowSpan);
      // Only the lowest row carries widths and the column's own title font; the rows above may
      // span several columns and use the grid's title font.
      String S = R == 0 ? "  <TD WIDTH=" + IntToStr(C->Width()) + " ALIGN=\"CENTER\"" : String("  <TD ALIGN=\"CENTER\"");
      if (ColSpan > 1) S += " COLSPAN = \"" + IntToStr(ColSpan) + "\"";
      if (RowSpan > 1) S += " ROWSPAN = \"" + IntToStr(RowSpan) + "\"";
      Put(S + ">");
      PutText(R == 0 ? C->Title()->Font() : G->GetTitleFont(), Text);
      PutL("</TD>");
    }
    PutL("</TR>");
  }
}

void TDBGridVxExportAsHTML::WriteRecord(TColumnsVxList* ColumnsList) {
  PutL("<TR>");
  TDBGridVxExport::WriteRecord(ColumnsList);
  PutL("</TR>");
}

namespace {

// Alignment and background come from the cell's parameters, not from the column, so settings made
// for a single cell reach the page.
String DataCellTag(TColumnVx* Column, TColCellParamsVx* CellParams) {
  return "  <TD WIDTH=" + IntToStr(Column->Width()) + " ALIGN=\"" +
         TDBGridVxExportAsHTML::GetAlignment(CellParams->Alignment()) + "\" BGCOLOR=#" +
         TDBGridVxExportAsHTML::GetColor(CellParams->Background()) + ">";
}

}  // namespace

// A negative Quick means the cell's look may be its own, so its tags are built for it alone.
// Otherwise the tags come from the column's slot and only the text is new. Both paths must give
// the same bytes, which is why the cached end includes the line break that PutL adds.
void TDBGridVxExportAsHTML::WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
  const Integer Quick = QuickCellColumn(CellParams);
  if (Quick < 0) {
    Put(DataCellTag(Column, CellParams));
    PutText(CellParams->Font(), CellParams->Text());
    PutL("</TD>");
    return;
  }
  // The column's tags stay the same while its quick cells do: made once.
  if (FQuickCellTagsGeneration != QuickCellsGeneration()) {
    FQuickCellTags.clear();
    FQuickCellTagsGeneration = QuickCellsGeneration();
  }
  if (FQuickCellTags.size() <= std::size_t(Quick)) FQuickCellTags.resize(std::size_t(Quick) + 1);
  // Taken after the resize, which may move the slots and would leave an earlier reference
  // dangling.
  TCellTags& Tags = FQuickCellTags[std::size_t(Quick)];
  if (!Tags.Made) {
    Tags.Open = DataCellTag(Column, CellParams);
    FontTags(CellParams->Font(), Tags.Open, Tags.Close);
    Tags.Close += "</TD>\r\n";
    Tags.Made = true;
  }
  String S = Tags.Open;
  AppendCellText(S, CellParams->Text());
  S += Tags.Close;
  Put(S);
}

void TDBGridVxExportAsHTML::WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) {
  PutL("<TR>");
  TDBGridVxExport::WriteFooter(ColumnsList, FooterNo);
  PutL("</TR>");
}

void TDBGridVxExportAsHTML::WriteFooterCell(Integer, Integer Row, TColumnVx* Column, TFont* AFont,
                                            TColor Background, TAlignment, const String& Text) {
  // The footer's own alignment: the footer-parameter event does not change it here.
  Put("  <TD WIDTH=" + IntToStr(Column->Width()) + " ALIGN=\"" + GetAlignment(Column->UsedFooter(Row)->Alignment()) +
      "\" BGCOLOR=#" + GetColor(Background) + ">");
  PutText(AFont, Text);
  PutL("</TD>");
}

}  // namespace vx
