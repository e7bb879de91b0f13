/*
 * Writes the grid as an RTF document in which every title, record and footer row is a table row.
 * The font and colour tables must stand before the body, yet their entries are found only while
 * cells are written, so the body goes to a memory cache first. When the walk is done, the header
 * and both tables are written to the destination and the cache is copied after them. Row methods
 * put out a row definition and then the cells; texts and control words pass through Put, which
 * writes to whatever FStream points at.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "foundation/VexorVCL.h"
#include "impexp/DBGridVxImpExp.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxExportAsRTF)

namespace {

// Makes a key of three fields, each three characters wide, with red in the low byte: 255, 128, 0
// gives "255128  0". ExportToStream cuts the key at these fixed places, so the widths must agree.
String ColorKey(TColor Color) {
  const TColorRef C = ColorToRGB(Color);
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "%3d%3d%3d", int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
  return Buf;
}

// The body of a document, which can be large: its block grows by half of
// itself, so that it is not moved again for every few kilobytes.
class TRtfBodyCache : public TMemoryStream {
 protected:
  void* Realloc(Int64& NewCapacity) override {
    // A block of 1,000,000 bytes asked to grow by 8,192 becomes 1,500,000; a request for half as
    // much again or more is taken as it is. NewCapacity is a reference, so the caller sees the
    // enlarged figure.
    if (NewCapacity > FCapacity && NewCapacity - FCapacity < FCapacity / 2) NewCapacity = FCapacity + FCapacity / 2;
    return TMemoryStream::Realloc(NewCapacity);
  }
};

// Restores the destination and empties the tables on every path.
struct TRtfExportScope {
  // These refer to the exporter's own members. The scope is declared after the cache, so it is
  // destroyed first and FStream is cleared before the cache goes.
  TStream*& Dest;
  std::vector<String>& Colors;
  std::vector<String>& Fonts;
  ~TRtfExportScope() {
    Dest = nullptr;
    Colors.clear();
    Fonts.clear();
  }
};

}  // namespace

void TDBGridVxExportAsRTF::ExportToStream(TStream* Stream, bool IsExportAll) {
  TRtfBodyCache Cache;
  TRtfExportScope Scope{FStream, ColorTblList, FontTblList};
  ColorTblList.clear();
  FontTblList.clear();
  // Black has to be entered first: WriteCellBorder names colour 0 outright, and an index is simply
  // the position in the list.
  GetColorIndex(clBlack);
  GetColorIndex(TColor(0xFFFFFF));
  GetColorIndex(clBtnFace);
  // Nothing reaches the destination when the walk fails.
  TDBGridVxExport::ExportToStream(&Cache, IsExportAll);
  // From here on Put writes to the destination. The tables are complete, since every index used in
  // the cached body was handed out during the walk.
  FStream = Stream;
  PutL("{\\rtf0\\ansi");
  Put("{\\colortbl");
  for (const String& Key : ColorTblList)
    Put("\\red" + Trim(Key.substr(0, 3)) + "\\green" + Trim(Key.substr(3, 3)) + "\\blue" + Trim(Key.substr(6, 3)) +
        ";");
  PutL("}");
  Put("{\\fonttbl");
  for (std::size_t I = 0; I < FontTblList.size(); ++I)
    Put("\\f" + IntToStr(Integer(I)) + "\\fnil " + StringToRtfString(FontTblList[I]) + ";");
  PutL("}");
  if (Cache.Size() > 0) Stream->WriteBuffer(Cache.Memory(), Integer(Cache.Size()));
}

// Closes the group that the header opens with \rtf0. It lands at the end of the cached body and so
// ends the document.
void TDBGridVxExportAsRTF::WriteSuffix() { Put("}"); }

String TDBGridVxExportAsRTF::StringToRtfString(const String& Text) {
  const std::u16string W = Utf8ToUtf16(Text);
  String R;
  R.reserve(Text.size());
  for (std::size_t I = 0; I < W.size(); ++I) {
    const char16_t C = W[I];
    if (C == u'\\' || C == u'{' || C == u'}') {
      R += '\\';
      R += char(C);
    } else if (C == u'\r' || C == u'\n') {
      if (C == u'\r' && I + 1 < W.size() && W[I + 1] == u'\n') ++I;
      R += "\\line ";
    } else if (C >= 128) {
      R += "\\u" + IntToStr(Integer(int16_t(C))) + "?";
    } else {
      R += char(C);
    }
  }
  return R;
}

void TDBGridVxExportAsRTF::Put(const String& Text) {
  // Control words and escaped texts are mostly plain ASCII, which is its own ANSI form.
  if (std::all_of(Text.begin(), Text.end(), [](char C) { return (static_cast<unsigned char>(C) & 0x80) == 0; })) {
    if (!Text.empty()) FStream->WriteBuffer(Text.data(), Int64(Text.size()));
    return;
  }
  const TBytes Bytes = TEncoding::ANSI()->GetBytes(Text);
  if (!Bytes.empty()) FStream->WriteBuffer(Bytes.data(), Integer(Bytes.size()));
}

void TDBGridVxExportAsRTF::PutL(const String& Text) { Put(Text + "\r\n"); }

void TDBGridVxExportAsRTF::PutText(TFont* Font, const String& Text, TColor Color) {
  Put(TextControls(Font, Color));
  Put(StringToRtfString(Text));
}

// Builds the control words before a text; \fs counts half points, so size 10 gives \fs20. Looking
// up the font and colours also adds missing ones to the tables, so this must run during the walk.
// The closing space ends the last control word and is not shown as text.
String TDBGridVxExportAsRTF::TextControls(TFont* Font, TColor Color) {
  String S = "\\fs" + IntToStr(GetFontSize(Font, DBGridVx()->Canvas()) * 2);
  const TFontStyles Style = Font->Style();
  if (Style.Contains(fsBold)) S += "\\b";
  if (Style.Contains(fsItalic)) S += "\\i";
  if (Style.Contains(fsStrikeOut)) S += "\\strike";
  if (Style.Contains(fsUnderline)) S += "\\ul";
  S += "\\f" + IntToStr(GetFontIndex(Font->Name())) + "\\cf" + IntToStr(GetColorIndex(Font->Color())) + "\\cb" +
       IntToStr(GetColorIndex(Color)) + " ";
  return S;
}

String TDBGridVxExportAsRTF::GetAlignment(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return "\\qr";
    case taCenter: return "\\qc";
    default: return "\\ql";
  }
}

// An index is a position that the cached body already refers to, so entries may be appended but
// not moved or removed during an export. Names that differ only in case share an entry.
Integer TDBGridVxExportAsRTF::GetFontIndex(const String& Name) {
  for (std::size_t I = 0; I < FontTblList.size(); ++I)
    if (SameText(FontTblList[I], Name)) return Integer(I);
  FontTblList.push_back(Name);
  return Integer(FontTblList.size() - 1);
}

Integer TDBGridVxExportAsRTF::GetColorIndex(TColor Color) {
  const String Key = ColorKey(Color);
  for (std::size_t I = 0; I < ColorTblList.size(); ++I)
    if (ColorTblList[I] == Key) return Integer(I);
  ColorTblList.push_back(Key);
  return Integer(ColorTblList.size() - 1);
}

void TDBGridVxExportAsRTF::WriteCellBorder(bool Left, bool Top, bool Bottom, bool Right) {
  const bool Flags[4] = {Left, Top, Bottom, Right};
  static const char* const Names[4] = {"\\clbrdrl", "\\clbrdrt", "\\clbrdrb", "\\clbrdrr"};
  for (int I = 0; I < 4; ++I) {
    if (!Flags[I]) continue;
    Put(Names[I]);
    Put("\\brdrs");
    PutL("\\brdrcf0");
  }
}

// The row definition needs the shading before any cell is written, so the grid's handler is asked
// here. It gets a copy of the font, which keeps its font changes away from the column; only the
// colour is used.
TColor TDBGridVxExportAsRTF::GetDataCellColor(TColumnsVxList* ColumnsList, Integer Index) {
  TColumnVx* Column = ColumnsList->Columns(Index);
  TColor Color = Column->Color();
  if (DBGridVx()->OnGetCellParams()) {
    TFont FontCopy;
    FontCopy.Assign(Column->Font());
    DBGridVx()->OnGetCellParams()(DBGridVx(), Column, &FontCopy, Color, TGridDrawState());
  }
  return Color;
}

// Works like GetDataCellColor. The handler also gets the footer text: sums and counts come from
// this export's own totals, other kinds from the grid. Its changes to text and alignment are
// dropped.
TColor TDBGridVxExportAsRTF::GetFooterCellColor(TColumnsVxList* ColumnsList, Integer Index, Integer FooterNo) {
  TColumnVx* Column = ColumnsList->Columns(Index);
  TColumnFooterVx* Footer = Column->UsedFooter(FooterNo);
  TColor Color = Footer->Color();
  if (DBGridVx()->OnGetFooterParams()) {
    TFont FontCopy;
    FontCopy.Assign(Footer->Font());
    TAlignment Alignment = Footer->Alignment();
    String Text = (Footer->ValueType() == fvtSum || Footer->ValueType() == fvtCount)
                      ? GetFooterValue(FooterNo, Index)
                      : DBGridVx()->GetFooterValue(FooterNo, Column);
    DBGridVx()->OnGetFooterParams()(DBGridVx(), Column->Index(), FooterNo, Column, &FontCopy, Color, Alignment,
                                    TGridDrawState(), Text);
  }
  return Color;
}

String TDBGridVxExportAsRTF::Spacing() const { return DBGridVx()->Flat() ? "12" : "24"; }

Integer TDBGridVxExportAsRTF::PixelsPerInchX() const {
  const Integer Ppi = GetDeviceCaps(DBGridVx()->Canvas()->Handle(), LOGPIXELSX);
  return Ppi > 0 ? Ppi : 96;
}

// Shading must have one entry for each column. \cellx takes the right edge from the row's start in
// twips, 1440 to the inch, so widths add up: 100 and 50 pixels at 96 per inch give 1500 and 2250.
// The product is formed in 64 bits so that it cannot overflow.
void TDBGridVxExportAsRTF::WriteRowDefinition(TColumnsVxList* ColumnsList, const std::vector<TColor>& Shading) {
  Put("\\trowd");
  PutL("\\trgaph40");
  const Integer Ppi = PixelsPerInchX();
  Integer Edge = 0;
  for (Integer I = 0; I < ColumnsList->Count(); ++I) {
    WriteCellBorder(true, true, true, true);
    Edge += Integer(Int64(ColumnsList->Columns(I)->Width()) * 1440 / Ppi);
    Put("\\clshdng10000\\clcfpat" + IntToStr(GetColorIndex(Shading[std::size_t(I)])));
    PutL("\\cellx" + IntToStr(Edge));
  }
}

// The row definition comes first and must announce as many cells as the base then writes. The
// brace opened before the cells is closed after \row.
void TDBGridVxExportAsRTF::WriteRecord(TColumnsVxList* ColumnsList) {
  std::vector<TColor> Shading;
  for (Integer I = 0; I < ColumnsList->Count(); ++I) Shading.push_back(GetDataCellColor(ColumnsList, I));
  WriteRowDefinition(ColumnsList, Shading);
  PutL("{\\trrh0");
  TDBGridVxExport::WriteRecord(ColumnsList);
  PutL("\\pard\\intbl\\row}");
}

void TDBGridVxExportAsRTF::WriteDataCell(TColumnVx*, TColCellParamsVx* CellParams) {
  const Integer Quick = QuickCellColumn(CellParams);
  if (Quick < 0) {
    const String Sp = Spacing();
    Put("\\pard\\intbl{" + GetAlignment(CellParams->Alignment()) + "\\sb" + Sp + "\\sa" + Sp);
    PutText(CellParams->Font(), CellParams->Text(), CellParams->Background());
    PutL("\\cell}");
    return;
  }
  // The column's control words stay the same while its quick cells do:
  // made once, which also enters its font and colours in the tables.
  if (FQuickCellControlsGeneration != QuickCellsGeneration()) {
    FQuickCellControls.clear();
    FQuickCellControlsGeneration = QuickCellsGeneration();
  }
  // Resizing adds entries whose flag is still false, so a column's words are built at its first
  // quick cell. They hold font and colour indexes and are good only for the tables they were made
  // with.
  if (FQuickCellControls.size() <= std::size_t(Quick)) FQuickCellControls.resize(std::size_t(Quick) + 1);
  auto& Controls = FQuickCellControls[std::size_t(Quick)];
  if (!Controls.first) {
    const String Sp = Spacing();
    Controls.second = "\\pard\\intbl{" + GetAlignment(CellParams->Alignment()) + "\\sb" + Sp + "\\sa" + Sp +
                      TextControls(CellParams->Font(), CellParams->Background());
    Controls.first = true;
  }
  Put(Controls.second + StringToRtfString(CellParams->Text()) + "\\cell}\r\n");
}

void TDBGridVxExportAsRTF::WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) {
  std::vector<TColor> Shading;
  for (Integer I = 0; I < ColumnsList->Count(); ++I) Shading.push_back(GetFooterCellColor(ColumnsList, I, FooterNo));
  WriteRowDefinition(ColumnsList, Shading);
  PutL("{\\trrh0");
  TDBGridVxExport::WriteFooter(ColumnsList, FooterNo);
  PutL("\\pard\\intbl\\row}");
}

void TDBGridVxExportAsRTF::WriteFooterCell(Integer, Integer, TColumnVx*, TFont* AFont, TColor Background,
                                           TAlignment Alignment, const String& Text) {
  const String Sp = Spacing();
  Put("\\pard\\intbl{" + GetAlignment(Alignment) + "\\sb" + Sp + "\\sa" + Sp);
  PutText(AFont, Text, Background);
  PutL("\\cell}");
}

void TDBGridVxExportAsRTF::WriteMultiTitle(TColumnsVxList* ColumnsList) {
  TCustomDBGridVx* G = DBGridVx();
  const Integer Ppi = PixelsPerInchX();
  // Half the title margin in twips, less 20: a margin of 10 at 96 pixels per inch gives 75 - 20 =
  // 55. A small margin would go negative, hence the absolute value.
  const String Sp = IntToStr(std::abs(Integer(double(G->GetVTitleMargin()) / 2 / Ppi * 1440 - 20)));
  TTitleExpArr Arr;
  TTitleExpRows Rows;
  CreateMultiTitleMatrix(G, ColumnsList, Arr, Rows);
  // Keys (column, title row) of the sides left out inside merged blocks.
  std::set<std::pair<Integer, Integer>> NoLeft, NoRight, NoTop, NoBottom;
  const Integer Count = ColumnsList->Count();
  for (Integer R = Integer(Rows.size()) - 1; R >= 0; --R) {
    auto& Row = Rows[std::size_t(R)];
    // The copy keeps the row as it stood before the CalcSpan calls, which are given Rows itself.
    // The borders test the copy, the texts below read Row.
    std::vector<TDBGridMultiTitleNodeVx*> Cells = Row;
    Put("\\trowd");
    PutL("\\trgaph40");
    Integer Edge = 0;
    for (Integer I = 0; I < Count; ++I) {
      Integer ColSpan = 1, RowSpan = 1;
      CalcSpan(ColumnsList, Rows, R, I, ColSpan, RowSpan);
      // Blocks are not merged in the file; they look merged because inner borders are left out. A
      // block of 2 by 2 at column 1, R = 1 drops the left side in column 2, the right in column 1,
      // the bottom in row 1 and the top in row 0. The sets outlive the row because lower rows are
      // written later.
      if (Cells[std::size_t(I)]) {
        for (Integer X = I; X < I + ColSpan; ++X)
          for (Integer Y = R; Y > R - RowSpan; --Y) {
            if (X != I) NoLeft.insert({X, Y});
            if (X != I + ColSpan - 1) NoRight.insert({X, Y});
            if (Y != R) NoTop.insert({X, Y});
            if (Y != R - RowSpan + 1) NoBottom.insert({X, Y});
          }
      }
      const std::pair<Integer, Integer> Key{I, R};
      WriteCellBorder(!NoLeft.count(Key), !NoTop.count(Key), !NoBottom.count(Key), !NoRight.count(Key));
      Edge += Integer(Int64(ColumnsList->Columns(I)->Width()) * 1440 / Ppi);
      const TColor Shade = R > 0 ? G->FixedColor() : ColumnsList->Columns(I)->Title()->Color();
      Put("\\clshdng10000\\clcfpat" + IntToStr(GetColorIndex(Shade)));
      PutL("\\cellx" + IntToStr(Edge));
    }
    PutL("{\\trrh0");
    for (Integer I = 0; I < Count; ++I) {
      TDBGridMultiTitleNodeVx* Node = Row[std::size_t(I)];
      // A place without a node still gets an empty cell, since the definition above announced one
      // for every column.
      Put(Node ? "\\pard\\intbl{\\qc\\sb" + Sp + "\\sa" + Sp : String("\\pard\\intbl{\\qc"));
      const String Text = Node ? Node->Text() : String();
      auto* Title = ColumnsList->Columns(I)->Title();
      if (R > 0) PutText(G->GetTitleFont(), Text, G->FixedColor());
      else PutText(Title->Font(), Text, Title->Color());
      PutL("\\cell}");
    }
    PutL("\\pard\\intbl\\row}");
  }
}

void TDBGridVxExportAsRTF::WriteTitle(TColumnsVxList* ColumnsList) {
  if (DBGridVx()->IsUseMultiTitle()) {
    WriteMultiTitle(ColumnsList);
    return;
  }
  std::vector<TColor> Shading;
  for (Integer I = 0; I < ColumnsList->Count(); ++I) Shading.push_back(ColumnsList->Columns(I)->Title()->Color());
  WriteRowDefinition(ColumnsList, Shading);
  PutL("{\\trrh0");
  const String Sp = Spacing();
  for (Integer I = 0; I < ColumnsList->Count(); ++I) {
    auto* Title = ColumnsList->Columns(I)->Title();
    Put("\\pard\\intbl{" + GetAlignment(Title->Alignment()) + "\\sb" + Sp + "\\sa" + Sp);
    PutText(Title->Font(), Title->Caption(), Title->Color());
    PutL("\\cell}");
  }
  PutL("\\pard\\intbl\\row}");
}

}  // namespace vx
