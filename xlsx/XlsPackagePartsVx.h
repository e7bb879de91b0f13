/*
 * Gives the fixed strings and value-to-text helpers from which the XML parts of a spreadsheet
 * package are put together. The namespace constants are bare names, without a prefix or an xmlns
 * attribute, so the code that writes a part has to declare them itself. The relationship constants
 * go into the .rels parts, which tie the parts of the package together by type. The theme is one
 * literal joined from adjacent pieces; it starts at its root element and carries no XML
 * declaration. Being inline constexpr, the constants can be included in many units without
 * duplicate definitions.
 */
#pragma once
// What every writer of an XLSX package shares (the workbook writer and the
// data grid's XLSX export): the package's namespaces and relationship
// types, the fixed theme, and small text helpers.

#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Types.h"

namespace vx {
namespace XlsFileWritersVx {

// ECMA-376 transitional namespaces and relationship types.
inline constexpr const char* kNsSML = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The namespace of the Relationships root element in .rels parts. It differs from kNsR only in
// "package" against "officeDocument", and a reader that finds the wrong one doesn't recognise the
// relationships, so it can't get from the package to the workbook.
inline constexpr const char* kNsPR = "http://schemas.openxmlformats.org/package/2006/relationships";
// The namespace of [Content_Types].xml, which gives the media type of the parts by extension or by
// part name. A part that has neither entry makes the package invalid, so adding a new kind of part
// means adding to that list too.
inline constexpr const char* kNsCT = "http://schemas.openxmlformats.org/package/2006/content-types";
// The root namespace of the extended properties part, usually docProps/app.xml; kRelExtended is
// the type that points to it.
inline constexpr const char* kNsEP = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
// The namespace of the vector and variant elements that extended properties use for lists, such as
// the titles of the sheets. It needs its own prefix beside kNsEP.
inline constexpr const char* kNsVT = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
// The root namespace of the core properties part. It has no "relationships" segment, unlike
// kRelCore, which otherwise ends in the same words; exchanging the two gives a part that readers
// don't recognise.
inline constexpr const char* kNsCP = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
// The trailing slash belongs to the name here and in the next two. Namespace names are compared
// character by character, so dropping it would make a different namespace.
inline constexpr const char* kNsDC = "http://purl.org/dc/elements/1.1/";
// Qualifies the created and modified dates in core properties, while the title and creator
// elements take kNsDC.
inline constexpr const char* kNsDCT = "http://purl.org/dc/terms/";
inline constexpr const char* kNsDCMI = "http://purl.org/dc/dcmitype/";
// Needed for the xsi:type attribute, which core properties require on their created and modified
// elements to state the date format.
inline constexpr const char* kNsXSI = "http://www.w3.org/2001/XMLSchema-instance";
// Supplies the Ignorable attribute, which lists prefixes that a reader may skip if it doesn't know
// them. A prefix listed there, such as one bound to kNsX14AC, must also be declared on the
// element, or the part is in error.
inline constexpr const char* kNsMC = "http://schemas.openxmlformats.org/markup-compatibility/2006";
// The spreadsheet 2009 extensions.
inline constexpr const char* kNsX14AC = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac";
// Qualifies the newer spreadsheet features kept in extension lists, which readers without support
// for them pass over. It differs from kNsX14AC only in its last segment.
inline constexpr const char* kNsX14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";

// A relationship's type, not the path of its target, tells a reader what the target is. The
// workbook has one relationship of this type for each worksheet, and the r:id of the sheet entry
// must equal the Id of that relationship.
inline constexpr const char* kRelWorksheet =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr const char* kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
// Ties the workbook to the theme part, into which theme colour numbers in the styles point. For
// example, theme number 4 means accent1, which is 4F81BD in kThemeXml, so changing the theme's
// colours changes cells that refer to them by number.
inline constexpr const char* kRelTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
// Belongs in the package's root .rels part, where it leads to the main workbook part. Readers
// start from it, so a package without it has no document to open.
inline constexpr const char* kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
// Also a root relationship, beside kRelOfficeDocument, since document properties belong to the
// package and not to the workbook part.
inline constexpr const char* kRelExtended =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
// Extends kNsPR by "/metadata/core-properties", where the other relationship types here extend
// kNsR. Building it from kNsR by analogy would give a type that doesn't match.
inline constexpr const char* kRelCore =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

// The fixed theme ("Theme Office"): colour, font and format schemes.
inline constexpr const char* kThemeXml =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Theme Office\"><a:themeElements>"
    "<a:clrScheme name=\"Standard\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1><a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/>"
    "</a:lt1><a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2><a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2><a:accent1><a:srgbClr val=\"4F81BD\"/>"
    "</a:accent1><a:accent2><a:srgbClr val=\"C0504D\"/></a:accent2><a:accent3><a:srgbClr val=\"9BBB59\"/></a:accent3>"
    "<a:accent4><a:srgbClr val=\"8064A2\"/></a:accent4><a:accent5><a:srgbClr val=\"4BACC6\"/></a:accent5><a:accent6>"
    "<a:srgbClr val=\"F79646\"/></a:accent6><a:hlink><a:srgbClr val=\"0000FF\"/></a:hlink><a:folHlink><a:srgbClr val=\"800080\"/>"
    "</a:folHlink></a:clrScheme><a:fontScheme name=\"Standard\"><a:majorFont><a:latin typeface=\"Cambria\"/><a:ea typeface=\"\"/>"
    "<a:cs typeface=\"\"/><a:font script=\"Arab\" typeface=\"Times New Roman\"/><a:font script=\"Hebr\" typeface=\"Times New Roman\"/>"
    "<a:font script=\"Thai\" typeface=\"Tahoma\"/><a:font script=\"Ethi\" typeface=\"Nyala\"/><a:font script=\"Beng\" typeface=\"Vrinda\"/>"
    "<a:font script=\"Gujr\" typeface=\"Shruti\"/><a:font script=\"Khmr\" typeface=\"MoolBoran\"/><a:font script=\"Knda\" typeface=\"Tunga\"/>"
    "<a:font script=\"Guru\" typeface=\"Raavi\"/><a:font script=\"Cans\" typeface=\"Euphemia\"/><a:font script=\"Cher\" typeface=\"Plantagenet Cherokee\"/>"
    "<a:font script=\"Yiii\" typeface=\"Microsoft Yi Baiti\"/><a:font script=\"Tibt\" typeface=\"Microsoft Himalaya\"/>"
    "<a:font script=\"Thaa\" typeface=\"MV Boli\"/><a:font script=\"Deva\" typeface=\"Mangal\"/><a:font script=\"Telu\" typeface=\"Gautami\"/>"
    "<a:font script=\"Taml\" typeface=\"Latha\"/><a:font script=\"Syrc\" typeface=\"Estrangelo Edessa\"/><a:font script=\"Orya\" typeface=\"Kalinga\"/>"
    "<a:font script=\"Mlym\" typeface=\"Kartika\"/><a:font script=\"Laoo\" typeface=\"DokChampa\"/><a:font script=\"Sinh\" typeface=\"Iskoola Pota\"/>"
    "<a:font script=\"Mong\" typeface=\"Mongolian Baiti\"/><a:font script=\"Viet\" typeface=\"Times New Roman\"/><a:font script=\"Uigh\" typeface=\"Microsoft Uighur\"/>"
    "<a:font script=\"Geor\" typeface=\"Sylfaen\"/></a:majorFont><a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/>"
    "<a:cs typeface=\"\"/><a:font script=\"Arab\" typeface=\"Arial\"/><a:font script=\"Hebr\" typeface=\"Arial\"/><a:font script=\"Thai\" typeface=\"Tahoma\"/>"
    "<a:font script=\"Ethi\" typeface=\"Nyala\"/><a:font script=\"Beng\" typeface=\"Vrinda\"/><a:font script=\"Gujr\" typeface=\"Shruti\"/>"
    "<a:font script=\"Khmr\" typeface=\"DaunPenh\"/><a:font script=\"Knda\" typeface=\"Tunga\"/><a:font script=\"Guru\" typeface=\"Raavi\"/>"
    "<a:font script=\"Cans\" typeface=\"Euphemia\"/><a:font script=\"Cher\" typeface=\"Plantagenet Cherokee\"/><a:font script=\"Yiii\" typeface=\"Microsoft Yi Baiti\"/>"
    "<a:font script=\"Tibt\" typeface=\"Microsoft Himalaya\"/><a:font script=\"Thaa\" typeface=\"MV Boli\"/><a:font script=\"Deva\" typeface=\"Mangal\"/>"
    "<a:font script=\"Telu\" typeface=\"Gautami\"/><a:font script=\"Taml\" typeface=\"Latha\"/><a:font script=\"Syrc\" typeface=\"Estrangelo Edessa\"/>"
    "<a:font script=\"Orya\" typeface=\"Kalinga\"/><a:font script=\"Mlym\" typeface=\"Kartika\"/><a:font script=\"Laoo\" typeface=\"DokChampa\"/>"
    "<a:font script=\"Sinh\" typeface=\"Iskoola Pota\"/><a:font script=\"Mong\" typeface=\"Mongolian Baiti\"/><a:font script=\"Viet\" typeface=\"Arial\"/>"
    "<a:font script=\"Uigh\" typeface=\"Microsoft Uighur\"/><a:font script=\"Geor\" typeface=\"Sylfaen\"/></a:minorFont>"
    "</a:fontScheme><a:fmtScheme name=\"Standard\"><a:fillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"50000\"/><a:satMod val=\"300000\"/>"
    "</a:schemeClr></a:gs><a:gs pos=\"35000\"><a:schemeClr val=\"phClr\"><a:tint val=\"37000\"/><a:satMod val=\"300000\"/>"
    "</a:schemeClr></a:gs><a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:tint val=\"15000\"/><a:satMod val=\"350000\"/>"
    "</a:schemeClr></a:gs></a:gsLst><a:lin ang=\"16200000\" scaled=\"1\"/></a:gradFill><a:gradFill rotWithShape=\"1\">"
    "<a:gsLst><a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:shade val=\"51000\"/><a:satMod val=\"130000\"/></a:schemeClr>"
    "</a:gs><a:gs pos=\"80000\"><a:schemeClr val=\"phClr\"><a:shade val=\"93000\"/><a:satMod val=\"130000\"/></a:schemeClr>"
    "</a:gs><a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"94000\"/><a:satMod val=\"135000\"/></a:schemeClr>"
    "</a:gs></a:gsLst><a:lin ang=\"16200000\" scaled=\"0\"/></a:gradFill></a:fillStyleLst><a:lnStyleLst><a:ln w=\"9525\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\">"
    "<a:solidFill><a:schemeClr val=\"phClr\"><a:shade val=\"95000\"/><a:satMod val=\"105000\"/></a:schemeClr></a:solidFill>"
    "<a:prstDash val=\"solid\"/></a:ln><a:ln w=\"25400\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\"/>"
    "</a:solidFill><a:prstDash val=\"solid\"/></a:ln><a:ln w=\"38100\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill>"
    "<a:schemeClr val=\"phClr\"/></a:solidFill><a:prstDash val=\"solid\"/></a:ln></a:lnStyleLst><a:effectStyleLst>"
    "<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"20000\" dir=\"5400000\" rotWithShape=\"0\">"
    "<a:srgbClr val=\"000000\"><a:alpha val=\"38000\"/></a:srgbClr></a:outerShdw></a:effectLst></a:effectStyle>"
    "<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
    "<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst></a:effectStyle>"
    "<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
    "<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst><a:scene3d><a:camera prst=\"orthographicFront\">"
    "<a:rot lat=\"0\" lon=\"0\" rev=\"0\"/></a:camera><a:lightRig rig=\"threePt\" dir=\"t\"><a:rot lat=\"0\" lon=\"0\" rev=\"1200000\"/>"
    "</a:lightRig></a:scene3d><a:sp3d><a:bevelT w=\"63500\" h=\"25400\"/></a:sp3d></a:effectStyle></a:effectStyleLst>"
    "<a:bgFillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:gradFill rotWithShape=\"1\"><a:gsLst>"
    "<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"40000\"/><a:satMod val=\"350000\"/></a:schemeClr></a:gs>"
    "<a:gs pos=\"40000\"><a:schemeClr val=\"phClr\"><a:tint val=\"45000\"/><a:shade val=\"99000\"/><a:satMod val=\"350000\"/>"
    "</a:schemeClr></a:gs><a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"20000\"/><a:satMod val=\"255000\"/>"
    "</a:schemeClr></a:gs></a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"-80000\" r=\"50000\" b=\"180000\"/>"
    "</a:path></a:gradFill><a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"80000\"/>"
    "<a:satMod val=\"300000\"/></a:schemeClr></a:gs><a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"30000\"/>"
    "<a:satMod val=\"200000\"/></a:schemeClr></a:gs></a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"50000\" r=\"50000\" b=\"50000\"/>"
    "</a:path></a:gradFill></a:bgFillStyleLst></a:fmtScheme></a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/>"
    "</a:theme>";

// Takes Int64, so that narrower signed counts and indexes widen to it without loss.
String IntText(Int64 V);
// SysFloatToStr's text.
String FloatText(Double V);
// "RRGGBB" of a colour (system colours resolved).
String ColorHex(TColor Color);
// "C7" of zero-based (2, 6).
String CellRef(Integer Col, Integer Row);

}  // namespace XlsFileWritersVx
}  // namespace vx
