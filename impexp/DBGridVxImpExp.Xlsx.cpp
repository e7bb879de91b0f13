// The XLSX export of the data grid that writes the package's parts itself:
// the worksheet as text during the walk, the rest as XML documents.

#include <ctime>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/DBGridVxXMLSpreadsheetExp.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/XmlDoc.h"
#include "platform/vcl/Graphics.h"
#include "xlsx/XlsFileWritersVx.h"
#include "xlsx/XlsPackagePartsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxExportAsXlsx)

using namespace XlsFileWritersVx;

namespace {

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The numbers written as number cells; 64-bit, unsigned, 8-bit and extended
// values go as their text.
bool IsXlsxNumberType(TFieldType T) {
  return IsNumericFieldType(T) && T != ftLargeint && T != ftLongWord && T != ftShortint && T != ftByte &&
         T != ftExtended;
}

// The leading FF is the alpha byte of the ARGB form that the rgb attributes take, and means
// opaque.
String Rgb(TColor Color) { return "FF" + ColorHex(Color); }

// A number with "." as decimal separator; floating-point and integer values
// without the general conversion, which is costly for every cell.
String NumberText(const Variant& V) {
  String Text;
  switch (VarType(V)) {
    case varDouble:
    case varSingle:
      XlsxAppendFloatTextVx(Text, V.AsDouble());
      return Text;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
      return std::to_string(V.AsInt64());
    default:
      // Variant types not listed above take the general conversion.
      return XlsFileWritersVx::SysVarToStr(V);
  }
}

// The document after our own declaration (the platform's text has one of its own).
String PartText(const TXmlDocument& Doc) {
  String Text = Doc.SaveToString();
  // rfind with position 0 tests only the beginning of the text. The erased length runs through the
  // closing "?>", hence the + 2.
  if (Text.rfind("<?xml", 0) == 0) Text.erase(0, Text.find("?>") + 2);
  return kXmlDeclaration + Text;
}

// Node is a handle passed by value: the attributes land in the document it came from.
void SetAttributes(TXmlNode Node, std::initializer_list<std::pair<const char*, String>> Attributes) {
  for (const auto& A : Attributes) Node.SetAttribute(A.first, A.second);
}

String RelationshipsPart(std::initializer_list<std::pair<const char*, const char*>> Targets) {
  TXmlDocument Doc;
  TXmlNode Root = Doc.AddChild("Relationships", kNsPR);
  // The ids count down, so of three targets the first gets rId3 and the last rId1. WorkbookPart
  // names its sheet by rId1, so the worksheet has to stay last in the list given for the workbook.
  Integer Id = Integer(Targets.size());
  for (const auto& T : Targets)
    SetAttributes(Root.AddChild("Relationship", kNsPR),
                  {{"Id", "rId" + IntToStr(Id--)}, {"Type", T.first}, {"Target", T.second}});
  return PartText(Doc);
}

String ThemePart() {
  TXmlDocument Doc;
  // Loading and saving the theme gives it the same declaration as the other parts.
  Doc.LoadFromString(kThemeXml);
  return PartText(Doc);
}

String AppPart() {
  TXmlDocument Doc;
  TXmlNode Root = Doc.AddChild("Properties", kNsEP);
  Root.SetAttribute("xmlns:vt", kNsVT);
  const char* Props[][2] = {{"Application", "Microsoft Excel"}, {"DocSecurity", "0"},   {"ScaleCrop", "false"},
                            {"Company", ""},                    {"LinksUpToDate", "false"}, {"SharedDoc", "false"},
                            {"HyperlinksChanged", "false"},     {"AppVersion", "14.0300"}};
  for (const auto& P : Props) Root.AddChild(P[0], kNsEP).SetText(P[1]);
  // The vector holds a heading and its number of entries as a pair; size counts both variants, not
  // pairs.
  TXmlNode Pairs = Root.AddChild("HeadingPairs", kNsEP).AddChild("vt:vector", kNsVT);
  SetAttributes(Pairs, {{"size", "2"}, {"baseType", "variant"}});
  Pairs.AddChild("vt:variant", kNsVT).AddChild("vt:lpstr", kNsVT).SetText("Sheets");
  Pairs.AddChild("vt:variant", kNsVT).AddChild("vt:i4", kNsVT).SetText("1");
  TXmlNode Titles = Root.AddChild("TitlesOfParts", kNsEP).AddChild("vt:vector", kNsVT);
  SetAttributes(Titles, {{"size", "1"}, {"baseType", "lpstr"}});
  // The same sheet name as in WorkbookPart, and the single title that the count of 1 above
  // announces.
  Titles.AddChild("vt:lpstr", kNsVT).SetText("Sheet1");
  return PartText(Doc);
}

// The creation time in UTC, marked so, with colons whatever the locale.
String CorePart() {
  TXmlDocument Doc;
  TXmlNode Root = Doc.AddChild("cp:coreProperties", kNsCP);
  SetAttributes(Root, {{"xmlns:dc", kNsDC}, {"xmlns:dcterms", kNsDCT}, {"xmlns:dcmitype", kNsDCMI}, {"xmlns:xsi", kNsXSI}});
  Root.AddChild("dc:creator", kNsDC).SetText("Vexor");
  Root.AddChild("cp:lastModifiedBy", kNsCP).SetText("Vexor");
  TXmlNode Created = Root.AddChild("dcterms:created", kNsDCT);
  Created.SetAttribute("xsi:type", "dcterms:W3CDTF");
  const std::time_t Now = std::time(nullptr);
  std::tm Utc{};
  // Fills our own buffer rather than the static one that gmtime shares between callers.
  gmtime_r(&Now, &Utc);
  char Buf[32];
  std::strftime(Buf, sizeof Buf, "%Y-%m-%dT%H:%M:%SZ", &Utc);
  Created.SetText(Buf);
  return PartText(Doc);
}

String WorkbookPart() {
  TXmlDocument Doc;
  TXmlNode Root = Doc.AddChild("workbook", kNsSML);
  // The r prefix has to be declared here for the r:id attribute of the sheet below.
  Root.SetAttribute("xmlns:r", kNsR);
  SetAttributes(Root.AddChild("fileVersion", kNsSML),
                {{"appName", "xl"}, {"lastEdited", "5"}, {"lowestEdited", "5"}, {"rupBuild", "9303"}});
  Root.AddChild("workbookPr", kNsSML).SetAttribute("defaultThemeVersion", "124226");
  SetAttributes(Root.AddChild("bookViews", kNsSML).AddChild("workbookView", kNsSML),
                {{"xWindow", "480"}, {"yWindow", "120"}, {"windowWidth", "27795"}, {"windowHeight", "12585"}});
  // rId1 has to be the worksheet's id in xl/_rels/workbook.xml.rels; see the countdown in
  // RelationshipsPart.
  SetAttributes(Root.AddChild("sheets", kNsSML).AddChild("sheet", kNsSML),
                {{"name", "Sheet1"}, {"sheetId", "1"}, {"r:id", "rId1"}});
  Root.AddChild("calcPr", kNsSML).SetAttribute("calcId", "145621");
  return PartText(Doc);
}

String ContentTypesPart() {
  TXmlDocument Doc;
  TXmlNode Root = Doc.AddChild("Types", kNsCT);
  // Defaults apply by file extension, overrides by part name.
  SetAttributes(Root.AddChild("Default", kNsCT),
                {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
  SetAttributes(Root.AddChild("Default", kNsCT), {{"Extension", "xml"}, {"ContentType", "application/xml"}});
  // Names here begin with a slash, unlike those passed to AddPart. A part without an entry would
  // fall under the default for its extension and count as plain application/xml.
  const char* Overrides[][2] = {
      {"/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"},
      {"/xl/worksheets/sheet1.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"},
      {"/xl/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml"},
      {"/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"},
      {"/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"},
      {"/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml"}};
  for (const auto& O : Overrides)
    SetAttributes(Root.AddChild("Override", kNsCT), {{"PartName", O[0]}, {"ContentType", O[1]}});
  return PartText(Doc);
}

// A child element holding one val attribute.
void AddVal(TXmlNode Parent, const char* Name, const String& Value) {
  Parent.AddChild(Name, kNsSML).SetAttribute("val", Value);
}

}  // namespace

TDBGridVxExportAsXlsx::TDBGridVxExportAsXlsx() = default;
TDBGridVxExportAsXlsx::~TDBGridVxExportAsXlsx() = default;

// Runs on both ways out of ExportToStream, after the package has been finalized, since it destroys
// the provider.
void TDBGridVxExportAsXlsx::ReleaseExport() {
  FSheetStr.clear();
  FSheetMergeStr.clear();
  FZipFileProvider.reset();
}

void TDBGridVxExportAsXlsx::ExportToStream(TStream* Stream, bool IsExportAll) {
  const TCustomFileZipingProviderVxClass ProviderClass = ZipFileProviderClass();
  if (!ProviderClass) throw Exception("ZipFileProviderClass is not assigned");
  FIsExportAll = IsExportAll;
  // Set by WritePrefix, and read after the walk to tell whether there is a package to deliver.
  FPrefixWritten = false;
  FZipFileProvider.reset(TCustomFileZipingProviderVx::CreateInstance(ProviderClass));
  if (!FZipFileProvider) throw Exception("ZipFileProviderClass is not assigned");
  try {
    // Has to come before the walk, whose WritePrefix already adds parts to the package.
    FZipFileProvider->InitZipFileWriting(String());
    TDBGridVxExport::ExportToStream(Stream, IsExportAll);
    // An export that wrote nothing (no data) puts nothing into the stream.
    if (FPrefixWritten) FZipFileProvider->FinalizeZipFile(Stream);
    else FZipFileProvider->FinalizeZipFile();
  } catch (...) {
    // The half package is discarded: the stream gets nothing of it.
    try {
      // A second failure here is swallowed, so the caller gets the exception that ended the
      // export.
      FZipFileProvider->FinalizeZipFile();
    } catch (...) {
    }
    ReleaseExport();
    throw;
  }
  ReleaseExport();
}

void TDBGridVxExportAsXlsx::ExportToFile(const String& FileName, bool IsExportAll) {
  // Checked before the temporary file exists.
  if (!ZipFileProviderClass()) throw Exception("ZipFileProviderClass is not assigned");
  TDBGridVxExport::ExportToFile(FileName, IsExportAll);
}

void TDBGridVxExportAsXlsx::AddPart(const String& Xml, const String& Name) {
  TMemoryStream Data;
  if (!Xml.empty()) Data.WriteBuffer(Xml.data(), Int64(Xml.size()));
  // Writing left the position at the end; it goes back so that the part is read from its first
  // byte.
  Data.SetPosition(0);
  // Data is destroyed on return, so the provider has to take the bytes during this call.
  FZipFileProvider->AddFile(&Data, Name);
}

void TDBGridVxExportAsXlsx::CalcFooterValues() { TDBGridVxExport::CalcFooterValues(); }

void TDBGridVxExportAsXlsx::WritePrefix() {
  FPrefixWritten = true;
  AddPart(ThemePart(), "xl/theme/theme1.xml");
  AddPart(RelationshipsPart({{kRelExtended, "docProps/app.xml"},
                             {kRelCore, "docProps/core.xml"},
                             {kRelOfficeDocument, "xl/workbook.xml"}}),
          "_rels/.rels");
  AddPart(AppPart(), "docProps/app.xml");
  AddPart(CorePart(), "docProps/core.xml");
  AddPart(RelationshipsPart({{kRelStyles, "styles.xml"},
                             {kRelTheme, "theme/theme1.xml"},
                             {kRelWorksheet, "worksheets/sheet1.xml"}}),
          "xl/_rels/workbook.xml.rels");
  AddPart(WorkbookPart(), "xl/workbook.xml");
  AddPart(ContentTypesPart(), "[Content_Types].xml");

  FSheetStr = kXmlDeclaration;
  // The rows use x14ac:dyDescent, so the prefix must be declared. Listing it in mc:Ignorable lets
  // a reader that does not know that namespace pass over it.
  FSheetStr += String("<worksheet xmlns=\"") + kNsSML + "\"  xmlns:r=\"" + kNsR + "\"  xmlns:mc=\"" + kNsMC +
               "\"  mc:Ignorable=\"x14ac\"  xmlns:x14ac=\"" + kNsX14AC + "\">";
  FSheetStr +=
      "<dimension ref=\"A1\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
      "<sheetFormatPr defaultRowHeight=\"15\" x14ac:dyDescent=\"0.25\"/>";
  TColumnsVxList* Cols = ExpCols();
  const Integer ColCount = Cols ? Cols->Count() : 0;
  // The cols element may not be empty, so it is left out when there are no columns.
  if (ColCount > 0) {
    FSheetStr += "<cols>";
    for (Integer I = 1; I <= ColCount; ++I) {
      String Width;
      // The grid's width is scaled by 7: a width of 140 is written as 20.
      XlsxAppendFloatTextVx(Width, Double(Cols->Columns(I - 1)->GetWidth()) / 7.0);
      FSheetStr += "<col min=\"" + IntToStr(I) + "\" max=\"" + IntToStr(I) + "\" width=\"" + Width +
                   "\" customWidth=\"1\"/>";
    }
    FSheetStr += "</cols>";
  }
  // Left open: the title, record and footer rows are appended to it until WriteSuffix closes it.
  FSheetStr += "<sheetData>";
  FSheetMergeStr.clear();
  FSheetMergeCount = 0;

  // These lists are the style tables of the workbook. An entry's index is the id that cells and
  // styles refer to, so entries are only appended during the walk, never moved or removed.
  FFonts.clear();
  auto Default = std::make_unique<TFont>();
  Default->SetName("Calibri");
  Default->SetSize(11);
  // Entry 0 stands for the font that BuildStyles writes out by hand, so name and size have to
  // agree with it.
  FFonts.push_back(std::move(Default));
  // Two placeholders for the built-in fills, so that the first real colour gets index 2.
  FBackColor.assign(2, TColor(0));
  // Border 0 is the one without lines.
  FBorder.assign(1, 0);
  // Style 0 is the default format, which PutCell expresses by leaving the style attribute out.
  FStyles.assign(1, RStyle());
  FNumFmts.clear();
  // Rows count from 1 as in the sheet. RowEnd moves on to the next, so cells between RowStart and
  // RowEnd share FCurRow.
  FCurRow = 1;
  FCurCol = 0;
}

void TDBGridVxExportAsXlsx::RowStart() {
  FSheetStr += "<row r=\"" + IntToStr(FCurRow) + "\" spans=\"1:" + IntToStr(ExpCols() ? ExpCols()->Count() : 0) +
               "\" x14ac:dyDescent=\"0.25\">";
}

void TDBGridVxExportAsXlsx::RowEnd() {
  FSheetStr += "</row>";
  ++FCurRow;
}

void TDBGridVxExportAsXlsx::PutCell(Integer Col, Integer Row, const char* Type, Integer Style, const String& Value,
                                    bool HasValue) {
  // Appended piece by piece: this runs for every cell. The value as the
  // package may hold it: NUL as a blank, the other control characters
  // escaped, ill-formed UTF-8 replaced.
  FSheetStr += "<c r=\"";
  // Col and Row count from 1 here, whereas CellRef is given them from 0.
  FSheetStr += ZEGetA1ByCol(Col, false);
  FSheetStr += std::to_string(Row);
  FSheetStr += '"';
  // A cell without a type attribute is read as a number; "str" marks text.
  if (Type && *Type) {
    FSheetStr += " t=\"";
    FSheetStr += Type;
    FSheetStr += '"';
  }
  if (Style > 0) {
    FSheetStr += " s=\"";
    FSheetStr += std::to_string(Style);
    FSheetStr += '"';
  }
  // A cell without a value is still written, because it carries the fill and borders of its style.
  if (!HasValue) {
    FSheetStr += "/>";
    return;
  }
  FSheetStr += "><v>";
  XlsxAppendSafeTextVx(FSheetStr, Value.data(), Value.size(), true);
  FSheetStr += "</v></c>";
}

// ---- registries ----

Integer TDBGridVxExportAsXlsx::SetFont(TFont* Font) {
  // Fonts count as equal by these four properties, the same ones that BuildStyles writes for each
  // font. A linear search is enough for the few fonts a grid uses, but it runs for every cell.
  for (std::size_t I = 0; I < FFonts.size(); ++I) {
    const TFont* F = FFonts[I].get();
    if (F->Name() == Font->Name() && F->Size() == Font->Size() && F->Color() == Font->Color() &&
        F->Style() == Font->Style())
      return Integer(I);
  }
  // The list keeps its own copy, since the caller's font may change with the next cell.
  auto Copy = std::make_unique<TFont>();
  Copy->Assign(Font);
  FFonts.push_back(std::move(Copy));
  return Integer(FFonts.size() - 1);
}

Integer TDBGridVxExportAsXlsx::SetBackColor(TColor Color) {
  // Entries 0 and 1 are the built-in fills, never a colour: black is a fill.
  for (std::size_t I = 2; I < FBackColor.size(); ++I)
    if (FBackColor[I] == Color) return Integer(I);
  FBackColor.push_back(Color);
  return Integer(FBackColor.size() - 1);
}

// Kind is a pair of bits, 1 for horizontal lines and 2 for vertical ones, so 3 draws all four
// edges. BuildStyles takes it apart again.
Integer TDBGridVxExportAsXlsx::SetBorder(Integer Kind) {
  for (std::size_t I = 0; I < FBorder.size(); ++I)
    if (FBorder[I] == Kind) return Integer(I);
  FBorder.push_back(Kind);
  return Integer(FBorder.size() - 1);
}

// Ids below 164 are reserved for built-in formats. The first code gets 164 and the second 165, and
// BuildStyles has to number them the same way.
Integer TDBGridVxExportAsXlsx::SetNumFmt(const String& Code) {
  for (std::size_t I = 0; I < FNumFmts.size(); ++I)
    if (FNumFmts[I] == Code) return 164 + Integer(I);
  FNumFmts.push_back(Code);
  return 164 + Integer(FNumFmts.size() - 1);
}

Integer TDBGridVxExportAsXlsx::SetStyle(Integer NumFmt, TFont* Font, TAlignment Alignment, TColor Color,
                                        Integer Border, bool Vertical, bool Wrap) {
  RStyle S;
  S.NumFmt = NumFmt;
  // Each property is first turned into an index in its own list, so two styles are equal when
  // their numbers and flags are.
  S.NumFont = SetFont(Font);
  // The numbers index the Horizontal array in BuildStyles: 0 left, 1 right, 2 center.
  S.NumAlignment = Alignment == taRightJustify ? 1 : Alignment == taCenter ? 2 : 0;
  S.NumBackColor = SetBackColor(Color);
  S.NumBorder = SetBorder(Border);
  S.Vertical = Vertical;
  S.Wrap = Wrap;
  // Cells that look alike share one entry: a thousand cells with the same font, colour, border and
  // alignment add a single style.
  for (std::size_t I = 0; I < FStyles.size(); ++I)
    if (FStyles[I] == S) return Integer(I);
  FStyles.push_back(S);
  return Integer(FStyles.size() - 1);
}

// ---- titles ----

void TDBGridVxExportAsXlsx::WriteTitle(TColumnsVxList* ColumnsList) {
  if (!ColumnsList || ColumnsList->Count() == 0) return;
  TCustomDBGridVx* Grid = DBGridVx();
  const bool Colored = FOptions.Contains(xlsxColoredVx);
  const bool Wrap = Grid->OptionsVx().Contains(dghAutoFitRowHeight);
  TDBGridTitleParamsVx* TP = Grid->TitleParams();
  // Builds the bits that SetBorder expects: 1 for horizontal lines, 2 for vertical, 0 for none.
  const Integer Border = (TP->HorzLines() ? 1 : 0) + (TP->VertLines() ? 2 : 0);
  const Integer Count = ColumnsList->Count();
  // Without multi-titles one row of captions is enough and nothing is merged.
  if (!TP->MultiTitle()) {
    RowStart();
    for (Integer I = 0; I < Count; ++I) {
      TColumnTitleVx* Title = ColumnsList->Columns(I)->Title();
      // Without the colour option cells still get a solid fill, in the grid's own colour.
      const TColor Color = Colored ? Title->Color() : Grid->Color();
      const Integer Style = SetStyle(0, Title->Font(), Title->Alignment(), Color, Border,
                                     Title->Orientation() == tohVertical, Wrap);
      PutCell(I + 1, FCurRow, "str", Style, Title->Caption(), true);
    }
    RowEnd();
    return;
  }
  FSheetMergeCount = 0;
  TTitleExpArr Arr;
  TTitleExpRows Rows;
  CreateMultiTitleMatrix(Grid, ColumnsList, Arr, Rows);
  const Integer RowCount = Integer(Rows.size());
  // The style of the merged area a cell lies in, by title row from the top.
  std::vector<std::vector<Integer>> Covered(std::size_t(RowCount), std::vector<Integer>(std::size_t(Count), 0));
  // Rows holds the lowest title row at index 0, so the sheet is written from the last index down.
  // With three rows, R = 2 is Top = 0.
  for (Integer R = RowCount - 1; R >= 0; --R) {
    const Integer Top = RowCount - 1 - R;
    RowStart();
    for (Integer I = 0; I < Count; ++I) {
      TColumnVx* Column = ColumnsList->Columns(I);
      TDBGridMultiTitleNodeVx* Node = Rows[std::size_t(R)][std::size_t(I)];
      // The place lies inside a merged area. Its first cell is to the left or above and was
      // therefore handled earlier, so the style is already in Covered.
      if (!Node) {
        PutCell(I + 1, FCurRow, "", Covered[std::size_t(Top)][std::size_t(I)], String(), false);
        continue;
      }
      Integer ColSpan = 1, RowSpan = 1;
      CalcSpan(ColumnsList, Rows, R, I, ColSpan, RowSpan);
      const bool Super = Node->NodeType() == gmtnSuperTitleVx;
      TColor Color = Grid->Color();
      if (Colored) Color = Super ? TP->Color() : Column->Title()->Color();
      Integer Style;
      // A title above others takes its font and alignment from the grid's settings, a column title
      // from the column. Vertical text is used only when the node reaches down to the lowest row,
      // RowSpan == R + 1.
      if (Super)
        Style = SetStyle(0, TP->Font(), static_cast<TColumnDefValuesVx*>(Grid->AxisBarDefValues())->Title()->Alignment(), Color, Border, false, Wrap);
      else
        Style = SetStyle(0, Column->Title()->Font(), Column->Title()->Alignment(), Color, Border,
                         RowSpan == R + 1 && Column->Title()->Orientation() == tohVertical, Wrap);
      // Both corners are passed to CellRef counted from 0. A title at I = 1 over two columns in
      // sheet row 1 gives (1, 0) and (2, 0), the area B1:C1. FSheetMergeCount grows with each
      // entry, because WriteSuffix writes it as the count.
      if (ColSpan > 1 || RowSpan > 1) {
        ++FSheetMergeCount;
        FSheetMergeStr += "<mergeCell ref=\"" + CellRef(I, FCurRow - 1) + ":" +
                          CellRef(I + ColSpan - 1, FCurRow - 1 + RowSpan - 1) + "\"/>";
        // Covered cells carry the first cell's style.
        for (Integer Y = Top; Y < Top + RowSpan && Y < RowCount; ++Y)
          for (Integer X = I; X < I + ColSpan && X < Count; ++X) Covered[std::size_t(Y)][std::size_t(X)] = Style;
      }
      // Only the first cell of an area holds the text; the covered ones stay blank.
      PutCell(I + 1, FCurRow, "str", Style, Node->Text(), true);
    }
    RowEnd();
  }
}

// ---- records ----

void TDBGridVxExportAsXlsx::WriteRecord(TColumnsVxList* ColumnsList) {
  // Set before the base method runs, because WriteDataCell takes its column from FCurCol and
  // advances it.
  FCurCol = 1;
  RowStart();
  TDBGridVxExport::WriteRecord(ColumnsList);
  RowEnd();
}

void TDBGridVxExportAsXlsx::WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
  TCustomDBGridVx* Grid = DBGridVx();
  TDBGridLineParamsVx* Lines = Grid->GridLineParams();
  const Integer Border = (Lines->DataHorzLines() ? 1 : 0) + (Lines->DataVertLines() ? 2 : 0);
  const bool Wrap = Grid->OptionsVx().Contains(dghAutoFitRowHeight);
  const TColor Color = FOptions.Contains(xlsxColoredVx) ? CellParams->Background() : Grid->Color();
  // The defaults describe a text cell; the cases below change only what differs.
  Integer NumFmt = 0;
  const char* Type = "str";
  bool HasValue = true;
  String Value;
  TField* Field = Column->Field();
  TDBLookupDataVx* Lookup = Column->LookupParams();
  // The order of these cases matters. Lookup and pick list columns come before the null test, so
  // they show their text even when the field itself is null.
  if (Lookup && Lookup->LookupActive()) {
    Value = CellParams->Text();
  } else if (!Field) {
    // No type and no value: the cell stays blank but keeps its style.
    Type = "";
    HasValue = false;
  } else if (Column->GetBarType() == ctKeyPickList) {
    Value = CellParams->Text();
  } else if (Field->IsNull()) {
    Type = "";
    HasValue = false;
  } else if (FOptions.Contains(xlsxDataAsEditText)) {
    // Tested before the display text option, so the edit text wins when both are set.
    Value = Field->Text();
  } else if (FOptions.Contains(xlsxDataAsDisplayText)) {
    Value = CellParams->Text();
  } else if (Field->DataType() == ftDate || Field->DataType() == ftDateTime) {
    // Dates go out as the text the grid shows, not as date values the spreadsheet could calculate
    // with.
    Value = CellParams->Text();
  } else if (DBGridVxIsBinaryFieldType(Field->DataType())) {
    // Binary data gives a text cell with empty text, while a null field gives a cell without a
    // value.
    Value.clear();
  } else if (IsXlsxNumberType(Field->DataType())) {
    Value = NumberText(Field->Value());
    Type = "";
    const String& Format = Column->DisplayFormat();
    if (!Format.empty()) {
      // A format accepted by IsNumber is converted and registered as a number format. With any
      // other format the same digits are written as text.
      if (IsNumber(Format)) NumFmt = SetNumFmt(VCLDisplayFormatToXlsNumFormat(Format));
      else Type = "str";
    }
  } else {
    Value = XlsFileWritersVx::SysVarToStr(Field->Value());
  }
  // Registered here, while the walk runs; BuildStyles writes the collected styles out at the end.
  const Integer Style = SetStyle(NumFmt, CellParams->Font(), CellParams->Alignment(), Color, Border, false, Wrap);
  PutCell(FCurCol, FCurRow, Type, Style, Value, HasValue);
  ++FCurCol;
}

// ---- footers ----

void TDBGridVxExportAsXlsx::WriteFooter(TColumnsVxList* ColumnsList, Integer FooterNo) {
  // Footers are laid out like records, with WriteFooterCell advancing FCurCol.
  FCurCol = 1;
  RowStart();
  TDBGridVxExport::WriteFooter(ColumnsList, FooterNo);
  RowEnd();
}

void TDBGridVxExportAsXlsx::WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont,
                                            TColor Background, TAlignment Alignment, const String& Text) {
  (void)Background;
  TCustomDBGridVx* Grid = DBGridVx();
  TColumnFooterVx* Footer = Column->UsedFooter(Row);
  // The fill comes from the footer itself, not from the Background passed in.
  const TColor Color = FOptions.Contains(xlsxColoredVx) ? Footer->Color() : Grid->Color();
  // Border 3 draws all edges of a footer cell, whatever lines the grid shows.
  const Integer Style = SetStyle(0, AFont, Alignment, Color, 3, false, Grid->OptionsVx().Contains(dghAutoFitRowHeight));
  const TFooterValueType Type = Footer->ValueType();
  // Sums and counts hold the exported value as a number; every other
  // footer, and every empty text, is a string.
  if ((Type == fvtSum || Type == fvtCount) && !Text.empty()) {
    // The values lie footer row by footer row: with 5 columns, column 1 of footer row 2 is at 2 *
    // 5 + 1 = 11. An index past the end falls through to the text cell below.
    const std::size_t Index = std::size_t(DataCol + Row * (ExpCols() ? ExpCols()->Count() : 0));
    if (Index < FooterValues.size()) {
      String Number;
      XlsxAppendFloatTextVx(Number, FooterValues[Index].ToDouble());
      PutCell(FCurCol, FCurRow, "", Style, Number, true);
      ++FCurCol;
      return;
    }
  }
  // A footer of type fvtNon gets empty text even when a text was passed in.
  PutCell(FCurCol, FCurRow, "str", Style, Type == fvtNon ? String() : Text, true);
  ++FCurCol;
}

// ---- suffix ----

void TDBGridVxExportAsXlsx::BuildStyles() {
  // The schema fixes the order of the elements under styleSheet, from numFmts to extLst, so a new
  // block has to go in its place. Each count attribute has to match the children written.
  TXmlDocument Doc;
  TXmlNode Root = Doc.AddChild("styleSheet", kNsSML);
  // The element is left out when no format was registered, as it may not be empty.
  if (!FNumFmts.empty()) {
    TXmlNode NumFmts = Root.AddChild("numFmts", kNsSML);
    NumFmts.SetAttribute("count", IntToStr(Integer(FNumFmts.size())));
    for (std::size_t I = 0; I < FNumFmts.size(); ++I)
      SetAttributes(NumFmts.AddChild("numFmt", kNsSML),
                    {{"numFmtId", IntToStr(164 + Integer(I))}, {"formatCode", FNumFmts[I]}});
  }
  TXmlNode Fonts = Root.AddChild("fonts", kNsSML);
  Fonts.SetAttribute("count", IntToStr(Integer(FFonts.size())));
  {
    // Entry 0 is written by hand because it refers to the theme, which a TFont does not express.
    // The loop below therefore starts at 1.
    TXmlNode F = Fonts.AddChild("font", kNsSML);
    AddVal(F, "sz", "11");
    F.AddChild("color", kNsSML).SetAttribute("theme", "1");
    AddVal(F, "name", "Calibri");
    AddVal(F, "family", "2");
    AddVal(F, "charset", "204");
    AddVal(F, "scheme", "minor");
  }
  for (std::size_t I = 1; I < FFonts.size(); ++I) {
    TFont* Font = FFonts[I].get();
    TXmlNode F = Fonts.AddChild("font", kNsSML);
    if (Font->Style().Contains(fsBold)) F.AddChild("b", kNsSML);
    if (Font->Style().Contains(fsItalic)) F.AddChild("i", kNsSML);
    if (Font->Style().Contains(fsUnderline)) F.AddChild("u", kNsSML);
    if (Font->Style().Contains(fsStrikeOut)) F.AddChild("strike", kNsSML);
    AddVal(F, "sz", IntToStr(Font->Size()));
    F.AddChild("color", kNsSML).SetAttribute("rgb", Rgb(Font->Color()));
    AddVal(F, "name", Font->Name());
    AddVal(F, "family", "2");
    AddVal(F, "charset", "204");
  }
  TXmlNode Fills = Root.AddChild("fills", kNsSML);
  Fills.SetAttribute("count", IntToStr(Integer(FBackColor.size())));
  // Spreadsheet programs reserve the first two fills for "none" and "gray125", whatever the file
  // says, so colours start at index 2.
  Fills.AddChild("fill", kNsSML).AddChild("patternFill", kNsSML).SetAttribute("patternType", "none");
  Fills.AddChild("fill", kNsSML).AddChild("patternFill", kNsSML).SetAttribute("patternType", "gray125");
  for (std::size_t I = 2; I < FBackColor.size(); ++I) {
    TXmlNode P = Fills.AddChild("fill", kNsSML).AddChild("patternFill", kNsSML);
    P.SetAttribute("patternType", "solid");
    // In a solid pattern the foreground colour is the one that fills the cell.
    P.AddChild("fgColor", kNsSML).SetAttribute("rgb", Rgb(FBackColor[I]));
    P.AddChild("bgColor", kNsSML).SetAttribute("indexed", "0");
  }
  TXmlNode Borders = Root.AddChild("borders", kNsSML);
  Borders.SetAttribute("count", IntToStr(Integer(FBorder.size())));
  // Title and footer borders take the colours of the data lines too, as a border entry records
  // only which edges are drawn.
  TDBGridLineParamsVx* Lines = DBGridVx()->GridLineParams();
  for (std::size_t I = 0; I < FBorder.size(); ++I) {
    TXmlNode B = Borders.AddChild("border", kNsSML);
    const Integer Kind = I == 0 ? 0 : FBorder[I];
    // The element is added even for an edge that is off, so every border has its edges in the
    // order the schema gives: left, right, top, bottom, diagonal.
    auto Edge = [&](const char* Name, bool On, TColor Color) {
      TXmlNode E = B.AddChild(Name, kNsSML);
      if (!On) return;
      E.SetAttribute("style", "thin");
      E.AddChild("color", kNsSML).SetAttribute("rgb", Rgb(Color));
    };
    // Bit 2 draws the vertical lines on the left and right, bit 1 the horizontal ones at the top
    // and bottom.
    Edge("left", Kind & 2, Lines->DataVertColor());
    Edge("right", Kind & 2, Lines->DataVertColor());
    Edge("top", Kind & 1, Lines->DataHorzColor());
    Edge("bottom", Kind & 1, Lines->DataHorzColor());
    B.AddChild("diagonal", kNsSML);
  }
  TXmlNode StyleXfs = Root.AddChild("cellStyleXfs", kNsSML);
  StyleXfs.SetAttribute("count", "1");
  // The one base format; the xfId="0" of the cell formats and of the "Normal" style below refers
  // to it.
  SetAttributes(StyleXfs.AddChild("xf", kNsSML), {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}});
  TXmlNode Xfs = Root.AddChild("cellXfs", kNsSML);
  Xfs.SetAttribute("count", IntToStr(Integer(FStyles.size())));
  // Format 0 is for cells written without a style attribute, so the loop over FStyles starts at 1.
  SetAttributes(Xfs.AddChild("xf", kNsSML),
                {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}, {"xfId", "0"}});
  // The order has to follow the numbers that SetStyle assigns to NumAlignment.
  static const char* const Horizontal[] = {"left", "right", "center"};
  for (std::size_t I = 1; I < FStyles.size(); ++I) {
    const RStyle& S = FStyles[I];
    TXmlNode X = Xfs.AddChild("xf", kNsSML);
    // The ids are the indexes returned when the parts were registered, and hold because the tables
    // above were written in list order.
    SetAttributes(X, {{"numFmtId", IntToStr(S.NumFmt)},
                      {"fontId", IntToStr(S.NumFont)},
                      {"fillId", IntToStr(S.NumBackColor)},
                      {"borderId", IntToStr(S.NumBorder)},
                      {"xfId", "0"},
                      {"applyFont", "1"},
                      {"applyAlignment", "1"},
                      {"applyFill", "1"},
                      {"applyBorder", "1"}});
    TXmlNode A = X.AddChild("alignment", kNsSML);
    A.SetAttribute("horizontal", Horizontal[S.NumAlignment]);
    // 90 degrees makes the text run from bottom to top.
    if (S.Vertical) A.SetAttribute("textRotation", "90");
    if (S.Wrap) A.SetAttribute("wrapText", "1");
  }
  TXmlNode CellStyles = Root.AddChild("cellStyles", kNsSML);
  CellStyles.SetAttribute("count", "1");
  SetAttributes(CellStyles.AddChild("cellStyle", kNsSML), {{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}});
  Root.AddChild("dxfs", kNsSML).SetAttribute("count", "0");
  SetAttributes(Root.AddChild("tableStyles", kNsSML),
                {{"count", "0"}, {"defaultTableStyle", "TableStyleMedium2"}, {"defaultPivotStyle", "PivotStyleLight16"}});
  TXmlNode Ext = Root.AddChild("extLst", kNsSML).AddChild("ext", kNsSML);
  Ext.SetAttribute("uri", "{EB79DEF2-80B8-43e5-95BD-54CBDDF9020C}");
  Ext.SetAttribute("xmlns:x14", kNsX14);
  Ext.AddChild("x14:slicerStyles", kNsX14).SetAttribute("defaultSlicerStyle", "SlicerStyleLight1");
  AddPart(PartText(Doc), "xl/styles.xml");
}

void TDBGridVxExportAsXlsx::WriteSuffix() {
  // Both parts are always written: the workbook and the content types name them.
  FSheetStr += "</sheetData>";
  // An empty mergeCells element is not allowed, so it appears only with at least one area. Its
  // place is after sheetData and before pageMargins.
  if (FSheetMergeCount > 0)
    FSheetStr += "<mergeCells count=\"" + IntToStr(FSheetMergeCount) + "\">" + FSheetMergeStr + "</mergeCells>";
  FSheetStr +=
      "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
      "</worksheet>";
  // The sheet is added only now, because its text has been growing with every row.
  AddPart(FSheetStr, "xl/worksheets/sheet1.xml");
  // Has to come after the last cell, since each cell may have registered a new font, fill, format
  // or style.
  BuildStyles();
  FSheetStr.clear();
  FSheetMergeStr.clear();
}

}  // namespace vx
