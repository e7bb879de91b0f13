// The styles part, completed from the workbook's style registry.

#include "xlsx/XlsPackagePartsVx.h"
#include "xlsx/XlsFileWritersVx.h"

namespace vx {

using namespace XlsFileWritersVx;

namespace {

void AddCount(TXmlNode Node, Integer Count) { Node.SetAttribute("count", IntText(Count)); }

TXmlNode AddValued(TXmlNode Parent, const char* Name, const String& Value) {
  TXmlNode n = Parent.AddChild(Name, kNsSML);
  n.SetAttribute("val", Value);
  return n;
}

void AddRgb(TXmlNode Parent, const char* Name, TColor Color) {
  Parent.AddChild(Name, kNsSML).SetAttribute("rgb", "FF" + ColorHex(Color));
}

void WriteLine(TXmlNode Border, const char* Side, const TXlsFileStyleLineVx* Line) {
  TXmlNode n = Border.AddChild(Side, kNsSML);
  if (!Line || Line->Style() == clsNoneVx) return;
  n.SetAttribute("style", XlsFileCellLineStyleNameVx(Line->Style()));
  AddRgb(n, "color", Line->Color());
}

}  // namespace

void TXlsxFileWriterVx::WriteStylesXML() {
  const TXlsFileStylesVx* styles = FXlsFile->Workbook()->Styles();
  TXmlNode root = FXMLStyles->DocumentElement();

  if (styles->NumberFormatCount() > 1) {
    TXmlNode fmts = root.AddChild("numFmts", kNsSML);
    fmts.SetAttribute("count", "0");  // first among the attributes; set below
    Integer count = 0;
    for (Integer i = 1; i < styles->NumberFormatCount(); ++i) {
      const TXlsFileStyleNumberFormatVx* f = styles->NumberFormat(i);
      if (f->IsStandardFormat()) continue;
      TXmlNode n = fmts.AddChild("numFmt", kNsSML);
      n.SetAttribute("numFmtId", IntText(f->FormatId()));
      n.SetAttribute("formatCode", XlsxSafeTextVx(f->FormatStr()));
      ++count;
    }
    AddCount(fmts, count);
  }

  TXmlNode fonts = root.AddChild("fonts", kNsSML);
  AddCount(fonts, styles->FontCount());
  {
    TXmlNode f = fonts.AddChild("font", kNsSML);
    AddValued(f, "sz", "11");
    f.AddChild("color", kNsSML).SetAttribute("theme", "1");
    AddValued(f, "name", "Calibri");
    AddValued(f, "family", "2");
    AddValued(f, "scheme", "minor");
  }
  for (Integer i = 1; i < styles->FontCount(); ++i) {
    const TXlsFileStyleFont* font = styles->Font(i);
    TXmlNode f = fonts.AddChild("font", kNsSML);
    if (font->IsBold()) f.AddChild("b", kNsSML);
    if (font->IsItalic()) f.AddChild("i", kNsSML);
    if (font->IsUnderline()) f.AddChild("u", kNsSML);
    AddValued(f, "sz", IntText(font->Size()));
    if (font->Color() == clNone)
      f.AddChild("color", kNsSML).SetAttribute("theme", "1");
    else
      AddRgb(f, "color", font->Color());
    AddValued(f, "name", XlsxSafeTextVx(font->Name()));
  }

  TXmlNode fills = root.AddChild("fills", kNsSML);
  AddCount(fills, styles->FillCount());
  for (const char* pattern : {"none", "gray125"})
    fills.AddChild("fill", kNsSML).AddChild("patternFill", kNsSML).SetAttribute("patternType", pattern);
  for (Integer i = 2; i < styles->FillCount(); ++i) {
    const TXlsFileStyleFill* fill = styles->Fill(i);
    TXmlNode p = fills.AddChild("fill", kNsSML).AddChild("patternFill", kNsSML);
    p.SetAttribute("patternType", XlsFileFillPatternTypeNameVx(fill->PatternType()));
    AddRgb(p, "fgColor", fill->Color());
    AddRgb(p, "bgColor", fill->PatternColor());
  }

  TXmlNode borders = root.AddChild("borders", kNsSML);
  AddCount(borders, styles->BorderCount());
  {
    TXmlNode b = borders.AddChild("border", kNsSML);
    for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) b.AddChild(side, kNsSML);
  }
  for (Integer i = 1; i < styles->BorderCount(); ++i) {
    const TXlsFileStyleLinesVx* border = styles->Border(i);
    TXmlNode b = borders.AddChild("border", kNsSML);
    const bool down = border->DiagonalDown()->Style() != clsNoneVx;
    const bool up = border->DiagonalUp()->Style() != clsNoneVx;
    if (down) b.SetAttribute("diagonalDown", "1");
    if (up) b.SetAttribute("diagonalUp", "1");
    WriteLine(b, "left", border->Left());
    WriteLine(b, "right", border->Right());
    WriteLine(b, "top", border->Top());
    WriteLine(b, "bottom", border->Bottom());
    WriteLine(b, "diagonal", up ? border->DiagonalUp() : (down ? border->DiagonalDown() : nullptr));
  }

  TXmlNode styleXfs = root.AddChild("cellStyleXfs", kNsSML);
  AddCount(styleXfs, 1);
  {
    TXmlNode xf = styleXfs.AddChild("xf", kNsSML);
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"}) xf.SetAttribute(a, "0");
  }

  TXmlNode xfs = root.AddChild("cellXfs", kNsSML);
  AddCount(xfs, styles->CellStyleCount());
  {
    TXmlNode xf = xfs.AddChild("xf", kNsSML);
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"}) xf.SetAttribute(a, "0");
  }
  for (Integer i = 1; i < styles->CellStyleCount(); ++i) {
    const TXlsFileCellStyle* s = styles->CellStyle(i);
    TXmlNode xf = xfs.AddChild("xf", kNsSML);
    const Integer fmt = s->NumberFormat()->FormatId();
    xf.SetAttribute("numFmtId", IntText(fmt));
    xf.SetAttribute("fontId", IntText(s->Font()->Index()));
    xf.SetAttribute("fillId", IntText(s->Fill()->Index()));
    xf.SetAttribute("borderId", IntText(s->Border()->Index()));
    xf.SetAttribute("xfId", "0");
    if (s->Font()->Index() != 0) xf.SetAttribute("applyFont", "1");
    if (s->Fill()->Index() != 0) xf.SetAttribute("applyFill", "1");
    if (s->Border()->Index() != 0) xf.SetAttribute("applyBorder", "1");
    if (fmt != 0) xf.SetAttribute("applyNumberFormat", "1");
    const bool vertical = s->CharsFlowDirection() == chfdVerticalVx;
    if (s->HorzAlign() == chaUnassignedVx && s->VertAlign() == cvaUnassignedVx && !s->WrapText() &&
        s->Rotation() == 0 && s->Indent() == 0 && !vertical)
      continue;
    xf.SetAttribute("applyAlignment", "1");
    TXmlNode al = xf.AddChild("alignment", kNsSML);
    switch (s->HorzAlign()) {
      case chaLeftVx: al.SetAttribute("horizontal", "left"); break;
      case chaRightVx: al.SetAttribute("horizontal", "right"); break;
      case chaCenterVx: al.SetAttribute("horizontal", "center"); break;
      default: break;
    }
    switch (s->VertAlign()) {
      case cvaTopVx: al.SetAttribute("vertical", "top"); break;
      case cvaBottomVx: al.SetAttribute("vertical", "bottom"); break;
      case cvaCenterVx: al.SetAttribute("vertical", "center"); break;
      default: break;
    }
    if (s->WrapText()) al.SetAttribute("wrapText", "1");
    if (vertical)
      al.SetAttribute("textRotation", "255");
    else if (s->Rotation() > 0)
      al.SetAttribute("textRotation", IntText(s->Rotation()));
    else if (s->Rotation() < 0)
      al.SetAttribute("textRotation", IntText(90 - s->Rotation()));
    if (s->Indent() != 0) al.SetAttribute("indent", IntText(s->Indent()));
  }

  TXmlNode cellStyles = root.AddChild("cellStyles", kNsSML);
  AddCount(cellStyles, 1);
  TXmlNode normal = cellStyles.AddChild("cellStyle", kNsSML);
  normal.SetAttribute("name", "Normal");
  normal.SetAttribute("xfId", "0");
  normal.SetAttribute("builtinId", "0");
  AddCount(root.AddChild("dxfs", kNsSML), 0);
  TXmlNode tables = root.AddChild("tableStyles", kNsSML);
  AddCount(tables, 0);
  tables.SetAttribute("defaultTableStyle", "TableStyleMedium2");
  tables.SetAttribute("defaultPivotStyle", "PivotStyleLight16");
  TXmlNode ext = root.AddChild("extLst", kNsSML).AddChild("ext", kNsSML);
  ext.SetAttribute("uri", "{EB79DEF2-80B8-43e5-95BD-54CBDDF9020C}");
  ext.SetAttribute("xmlns:x14", kNsX14);
  ext.AddChild("x14:slicerStyles", kNsX14).SetAttribute("defaultSlicerStyle", "SlicerStyleLight1");

  AddPart(*FXMLStyles, "xl/styles.xml");
}

}  // namespace vx
