#pragma once
// The XLSX reader: loads an Office Open XML spreadsheet package into the
// workbook model (TXlsMemFileVx). TXlsMemFileVx::LoadFromFile runs it: this
// unit registers itself as the model's reader when the library loads.
//
// A read has two halves. ReadFromFile opens the package through the
// registered zip provider and reads the workbook's relationships, the
// theme's colour scheme, the styles part, the shared strings and every
// worksheet into the reader's own objects; WriteToXlsMemFile then replaces
// the workbook's worksheets with what was read. LoadFromFile checks the
// worksheet names before it clears anything, so that a package that fails
// leaves the workbook as it was.
//
// Hostile packages are bounded: members and the package are read within the
// zip archive's limits (256 MiB a member, 1 GiB in all, 10,000 members, 200
// inflated bytes per stored byte; "XLSX package exceeds the size limit:
// <member>"), a part with a document type declaration fails ("XLSX part
// '<member>' contains a document type declaration"), relationship targets
// resolve inside the package only, rows and columns beyond the format's
// range fail the read. Worksheets and shared strings are read node by node
// (not as documents) and kept sparse: memory follows the cells and texts
// the file holds, at most 33,554,432 elements and texts a part ("XLSX part
// '<member>' holds too many elements") and 16,777,216 cells for the model
// a sheet ("XLSX sheet '<name>' is too large to read"). LoadFromFile's own
// reader hands its cells to the model as it transfers them, so that the
// cells of the file and those of the model are not all held at once.
//
// Texts decode the _xHHHH_ escapes; numbers are read with "." whatever the
// locale, and nothing process-wide changes while a package is read.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/XmlDoc.h"
#include "platform/vcl/Graphics.h"  // TFontStyles
#include "platform/vcl/Printers.h"
#include "xlsx/XlsMemFilesVx.h"
#include "xlsx/ZipFileProviderVx.h"

namespace vx {

class TXlsFileReaderVx;
class TXlsReaderStyleSheetVx;
class TXlsReaderShareStringVx;
class TXlsReaderSheetVx;
class TXlsReaderSheetDataVx;
class TXlsReaderSheetRowVx;

// The largest worksheet the format holds.
inline constexpr Integer XlsxMaxColumnsVx = 16384;
inline constexpr Integer XlsxMaxRowsVx = 1048576;
// The most cells a worksheet may give the model (the cells of the file,
// those its styled columns add in the rows, and the merged area in all).
inline constexpr Int64 XlsxMaxGridCellsVx = 16777216;
// The most elements and texts of one part read node by node.
inline constexpr Int64 XlsxMaxPartNodesVx = 33554432;
// The most bytes a member of the package may inflate to per stored byte,
// beyond its first MiB.
inline constexpr Integer XlsxMaxInflationRatioVx = 200;

[[noreturn]] void XlsReaderListIndexErrorVx(Integer Index);

// An owning list of the reader's objects; positions are 0-based and a
// position out of range raises EListError "List index out of bounds (<i>)".
template <typename T>
class TXlsReaderListVx {
 public:
  TXlsReaderListVx() = default;
  TXlsReaderListVx(const TXlsReaderListVx&) = delete;
  TXlsReaderListVx& operator=(const TXlsReaderListVx&) = delete;

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  T* Items(Integer Index) const {
    if (Index < 0 || Index >= Count()) XlsReaderListIndexErrorVx(Index);
    return FItems[static_cast<std::size_t>(Index)].get();
  }
  void Clear() { FItems.clear(); }

 protected:
  template <typename... A>
  T* AddItem(A&&... Args) {
    FItems.push_back(std::make_unique<T>(std::forward<A>(Args)...));
    return FItems.back().get();
  }

 private:
  std::vector<std::unique_ptr<T>> FItems;
};

// ---------------------------------------------------------------------------
// Relationships

class TXlsReaderRelStructureItemVx {
 public:
  const String& FullTypeName() const { return FFullTypeName; }
  const String& Id() const { return FId; }
  // As the file has it.
  const String& FileTarget() const { return FFileTarget; }
  // The last segment of the type ("worksheet", "theme", "styles").
  const String& TypeName() const { return FTypeName; }
  // "External" for a target outside the package.
  const String& TargetMode() const { return FTargetMode; }

 private:
  friend class TXlsFileReaderVx;
  String FFullTypeName;
  String FId;
  String FFileTarget;
  String FTypeName;
  String FTargetMode;
};

class TXlsReaderRelStructureVx : public TXlsReaderListVx<TXlsReaderRelStructureItemVx> {
 public:
  explicit TXlsReaderRelStructureVx(TXlsFileReaderVx* AReader) : FReader(AReader) {}
  TXlsReaderRelStructureItemVx* Add() { return AddItem(); }
  TXlsReaderRelStructureItemVx* GetItem(Integer Index) const { return Items(Index); }
  // The first relationship in document order of that type and id; an empty
  // type matches any type, an empty id any id. nullptr when none matches.
  TXlsReaderRelStructureItemVx* GetItemById(const String& ATypeName, const String& Id) const;
  TXlsFileReaderVx* Reader() const { return FReader; }

 private:
  TXlsFileReaderVx* FReader;
};

// Resolves a relationship target against the part that holds the
// relationship ("xl/workbook.xml"): a leading slash starts at the package
// root, anything else at the source part's folder; "." and ".." segments are
// resolved and %XX escapes decoded. Exception "XLSX relationship target '…'
// lies outside the package" for a target that climbs above the root, is
// external, or has a scheme.
String XlsxResolveTargetVx(const String& SourcePart, const String& Target);

// ---------------------------------------------------------------------------
// Styles

class TXlsReaderStyleFont {
 public:
  const String& Name() const { return FName; }
  const String& Scheme() const { return FScheme; }
  // clNone: the automatic text colour (no colour, auto, or the theme's
  // first dark colour untinted).
  TColor Color() const { return FColor; }
  const String& Family() const { return FFamily; }
  Integer Size() const { return FSize; }
  TFontStyles Style() const { return FStyle; }

 private:
  friend class TXlsFileReaderVx;
  String FName;
  String FScheme;
  TColor FColor = clNone;
  String FFamily;
  Integer FSize = 0;
  TFontStyles FStyle;
};

class TXlsReaderStyleFonts : public TXlsReaderListVx<TXlsReaderStyleFont> {
 public:
  explicit TXlsReaderStyleFonts(TXlsReaderStyleSheetVx* AStyleSheet) : FStyleSheet(AStyleSheet) {}
  TXlsReaderStyleFont* Add() { return AddItem(); }
  TXlsReaderStyleFont* GetFont(Integer Index) const { return Items(Index); }
  // The width in screen pixels of "0" in the first font (the screen's
  // default font when there is none): the digit width that column widths
  // of the format are counted in.
  Integer GetMaximumDigitWidth() const;

 private:
  TXlsReaderStyleSheetVx* FStyleSheet;
};

class TXlsReaderStyleFillVx {
 public:
  TColor ForegroundColor() const { return FForegroundColor; }
  TColor BackgroundColor() const { return FBackgroundColor; }
  TXlsFileStyleFillPatternTypeVx PatternType() const { return FPatternType; }

 private:
  friend class TXlsFileReaderVx;
  TColor FForegroundColor = clNone;
  TColor FBackgroundColor = clNone;
  TXlsFileStyleFillPatternTypeVx FPatternType = fptNoneVx;
};

class TXlsReaderStyleFillsVx : public TXlsReaderListVx<TXlsReaderStyleFillVx> {
 public:
  explicit TXlsReaderStyleFillsVx(TXlsReaderStyleSheetVx* AStyleSheet) : FStyleSheet(AStyleSheet) {}
  TXlsReaderStyleFillVx* Add() { return AddItem(); }
  TXlsReaderStyleFillVx* GetFill(Integer Index) const { return Items(Index); }

 private:
  TXlsReaderStyleSheetVx* FStyleSheet;
};

// The lines of a border: bottom, diagonal down, diagonal up, left, right,
// top. A line whose style was never set is not handed to the model.
enum TXlsReaderBorderLineVx { blBottomVx, blDiagonalDownVx, blDiagonalUpVx, blLeftVx, blRightVx, blTopVx };

class TXlsReaderStyleBorderVx {
 public:
  TColor LineColor(TXlsReaderBorderLineVx Line) const { return FLines[Line].Color; }
  TXlsFileCellLineStyleVx LineStyle(TXlsReaderBorderLineVx Line) const { return FLines[Line].Style; }
  bool LineStyleAssigned(TXlsReaderBorderLineVx Line) const { return FLines[Line].Assigned; }
  void SetLineStyle(TXlsReaderBorderLineVx Line, TXlsFileCellLineStyleVx Value);
  bool HasSideLines() const;

  TColor BottomBorderColor() const { return LineColor(blBottomVx); }
  TColor DiagonalDownBorderColor() const { return LineColor(blDiagonalDownVx); }
  TColor DiagonalUpBorderColor() const { return LineColor(blDiagonalUpVx); }
  TColor LeftBorderColor() const { return LineColor(blLeftVx); }
  TColor RightBorderColor() const { return LineColor(blRightVx); }
  TColor TopBorderColor() const { return LineColor(blTopVx); }
  TXlsFileCellLineStyleVx BottomBorderStyle() const { return LineStyle(blBottomVx); }
  TXlsFileCellLineStyleVx DiagonalDownBorderStyle() const { return LineStyle(blDiagonalDownVx); }
  TXlsFileCellLineStyleVx DiagonalUpBorderStyle() const { return LineStyle(blDiagonalUpVx); }
  TXlsFileCellLineStyleVx LeftBorderStyle() const { return LineStyle(blLeftVx); }
  TXlsFileCellLineStyleVx RightBorderStyle() const { return LineStyle(blRightVx); }
  TXlsFileCellLineStyleVx TopBorderStyle() const { return LineStyle(blTopVx); }
  void SetBottomBorderStyle(TXlsFileCellLineStyleVx V) { SetLineStyle(blBottomVx, V); }
  void SetDiagonalDownBorderStyle(TXlsFileCellLineStyleVx V) { SetLineStyle(blDiagonalDownVx, V); }
  void SetDiagonalUpBorderStyle(TXlsFileCellLineStyleVx V) { SetLineStyle(blDiagonalUpVx, V); }
  void SetLeftBorderStyle(TXlsFileCellLineStyleVx V) { SetLineStyle(blLeftVx, V); }
  void SetRightBorderStyle(TXlsFileCellLineStyleVx V) { SetLineStyle(blRightVx, V); }
  void SetTopBorderStyle(TXlsFileCellLineStyleVx V) { SetLineStyle(blTopVx, V); }

 private:
  friend class TXlsFileReaderVx;
  struct TLine {
    TColor Color = clNone;
    TXlsFileCellLineStyleVx Style = clsNoneVx;
    bool Assigned = false;
  };
  TLine FLines[6];
};

class TXlsReaderStyleBordersVx : public TXlsReaderListVx<TXlsReaderStyleBorderVx> {
 public:
  explicit TXlsReaderStyleBordersVx(TXlsReaderStyleSheetVx* AStyleSheet) : FStyleSheet(AStyleSheet) {}
  TXlsReaderStyleBorderVx* Add() { return AddItem(); }
  TXlsReaderStyleBorderVx* GetBorder(Integer Index) const { return Items(Index); }

 private:
  TXlsReaderStyleSheetVx* FStyleSheet;
};

class TXlsReaderNumFormatVx {
 public:
  const String& NumFormatStr() const { return FNumFormatStr; }
  const String& NumFormatId() const { return FNumFormatId; }
  const String& VCLDisplayFormat() const { return FVCLDisplayFormat; }
  // varDate for a date or time format, else varDouble.
  TVarType VarType() const { return FVarType; }
  bool IsStandardNumFormat() const { return FIsStandardNumFormat; }

 private:
  friend class TXlsFileReaderVx;
  String FNumFormatStr;
  String FNumFormatId;
  String FVCLDisplayFormat;
  TVarType FVarType = varDouble;
  bool FIsStandardNumFormat = false;
};

class TXlsReaderNumFormatsVx : public TXlsReaderListVx<TXlsReaderNumFormatVx> {
 public:
  explicit TXlsReaderNumFormatsVx(TXlsReaderStyleSheetVx* AStyleSheet) : FStyleSheet(AStyleSheet) {}
  TXlsReaderNumFormatVx* Add() { return AddItem(); }
  TXlsReaderNumFormatVx* GetFormat(Integer Index) const { return Items(Index); }
  // The first entry of that id (compared exactly); nullptr when none.
  TXlsReaderNumFormatVx* FormatById(const String& AFormatId) const;

 private:
  TXlsReaderStyleSheetVx* FStyleSheet;
};

class TXlsReaderCellFormatItemVx {
 public:
  TXlsReaderStyleBorderVx* Border() const { return FBorder; }
  TXlsReaderStyleFillVx* Fill() const { return FFill; }
  TXlsReaderStyleFont* Font() const { return FFont; }
  // nullptr when the format names no number format.
  TXlsReaderNumFormatVx* Format() const { return FFormat; }
  TXlsFileCellHorzAlign HorizontalAlignment() const { return FHorizontalAlignment; }
  Integer Indent() const { return FIndent; }
  const String& NumFmtId() const { return FNumFmtId; }
  // As the file has it: 0 to 180, 255 for vertical text.
  Integer TextRotation() const { return FTextRotation; }
  // Unassigned when the file names none (the format's bottom).
  TXlsFileCellVertAlign VerticalAlignment() const { return FVerticalAlignment; }
  bool WordWrap() const { return FWordWrap; }

 private:
  friend class TXlsFileReaderVx;
  TXlsReaderStyleBorderVx* FBorder = nullptr;
  TXlsReaderStyleFillVx* FFill = nullptr;
  TXlsReaderStyleFont* FFont = nullptr;
  TXlsReaderNumFormatVx* FFormat = nullptr;
  TXlsFileCellHorzAlign FHorizontalAlignment = chaUnassignedVx;
  Integer FIndent = 0;
  String FNumFmtId;
  Integer FTextRotation = 0;
  TXlsFileCellVertAlign FVerticalAlignment = cvaUnassignedVx;
  bool FWordWrap = false;
};

class TXlsReaderCellFormatsVx : public TXlsReaderListVx<TXlsReaderCellFormatItemVx> {
 public:
  explicit TXlsReaderCellFormatsVx(TXlsReaderStyleSheetVx* AStyleSheet) : FStyleSheet(AStyleSheet) {}
  TXlsReaderCellFormatItemVx* Add() { return AddItem(); }
  TXlsReaderCellFormatItemVx* GetFormat(Integer Index) const { return Items(Index); }

 private:
  TXlsReaderStyleSheetVx* FStyleSheet;
};

class TXlsReaderStyleSheetVx {
 public:
  explicit TXlsReaderStyleSheetVx(TXlsFileReaderVx* FileReader);
  TXlsReaderStyleSheetVx(const TXlsReaderStyleSheetVx&) = delete;
  TXlsReaderStyleSheetVx& operator=(const TXlsReaderStyleSheetVx&) = delete;

  TXlsFileReaderVx* FileReader() const { return FFileReader; }
  TXlsReaderStyleFonts* Fonts() const { return FFonts.get(); }
  TXlsReaderStyleFillsVx* Fills() const { return FFills.get(); }
  TXlsReaderStyleBordersVx* Borders() const { return FBorders.get(); }
  TXlsReaderCellFormatsVx* CellFormats() const { return FCellFormats.get(); }
  TXlsReaderNumFormatsVx* NumFormats() const { return FNumFormats.get(); }

 private:
  std::unique_ptr<TXlsReaderStyleFonts> FFonts;
  std::unique_ptr<TXlsReaderStyleBordersVx> FBorders;
  std::unique_ptr<TXlsReaderCellFormatsVx> FCellFormats;
  TXlsFileReaderVx* FFileReader;
  std::unique_ptr<TXlsReaderStyleFillsVx> FFills;
  std::unique_ptr<TXlsReaderNumFormatsVx> FNumFormats;
};

class TXlsReaderClrSchemeItemVx {
 public:
  TColor Color() const { return FColor; }
  // The scheme element's name ("a:dk1").
  const String& ItemName() const { return FItemName; }

 private:
  friend class TXlsFileReaderVx;
  TColor FColor = clBlack;
  String FItemName;
};

class TXlsReaderClrSchemeVx : public TXlsReaderListVx<TXlsReaderClrSchemeItemVx> {
 public:
  explicit TXlsReaderClrSchemeVx(TXlsFileReaderVx* AReader) : FReader(AReader) {}
  TXlsReaderClrSchemeItemVx* Add() { return AddItem(); }
  TXlsReaderClrSchemeItemVx* GetItem(Integer Index) const { return Items(Index); }

 private:
  TXlsFileReaderVx* FReader;
};

// Style names of the file; Exception "Unexpected BorderStyle \"…\"" for an
// unknown border style, "BorderStyle is not assigned\"" for the empty one.
// Pattern names outside the format's list (and the empty one) are "none".
TXlsFileCellLineStyleVx BorderStyleNameToBorderStyle(const String& Name);
TXlsFileStyleFillPatternTypeVx PatternTypeNameToPatternType(const String& Name);
// The format's default palette of indexed colours: 0 to 63, then black and
// white; black beyond.
TColor GetColorByIndex(Integer Index);
// "AARRGGBB" (the alpha byte ignored), or "RRGGBB"; black for anything else.
TColor RGB4HexToColor(const String& Hex);
// Moves the lightness of Color towards white (Tint > 0) or black (Tint < 0)
// by Tint percent (-100 to 100); system colours are resolved first.
TColor ChangeRelativeColorLuminance(TColor Color, Single Tint);

// ---------------------------------------------------------------------------
// Shared strings

enum TXlsReaderShareStringTypeVx { shstSimpleStringVx, shstRichStringVx };

class TXlsReaderRichStringItemVx {
 public:
  // The run's font; nullptr when the run has no properties.
  TXlsReaderStyleFont* FontStyle() const { return FFontStyle.get(); }
  const String& Value() const { return FValue; }

 private:
  friend class TXlsFileReaderVx;
  std::unique_ptr<TXlsReaderStyleFont> FFontStyle;
  String FValue;
};

class TXlsReaderRichStringVx : public TXlsReaderListVx<TXlsReaderRichStringItemVx> {
 public:
  explicit TXlsReaderRichStringVx(TXlsReaderShareStringVx* AShareString) : FShareString(AShareString) {}
  TXlsReaderRichStringItemVx* Add() { return AddItem(); }
  TXlsReaderRichStringItemVx* GetItem(Integer Index) const { return Items(Index); }
  // The runs' texts joined in order.
  String GetTextValue() const;

 private:
  TXlsReaderShareStringVx* FShareString;
};

class TXlsReaderShareStringVx {
 public:
  TXlsReaderShareStringTypeVx StringType() const { return FStringType; }
  const String& SimpleValue() const { return FSimpleValue; }
  // nullptr for a plain string.
  TXlsReaderRichStringVx* RichValue() const { return FRichValue.get(); }
  // The string's text, plain or rich.
  String Text() const;

 private:
  friend class TXlsFileReaderVx;
  friend class TXlsReaderShareStringsVx;
  TXlsReaderShareStringTypeVx FStringType = shstSimpleStringVx;
  String FSimpleValue;
  std::unique_ptr<TXlsReaderRichStringVx> FRichValue;
};

// The shared strings by position. A part may list millions, so a plain
// string is kept as its text alone; GetShString makes its object on first
// request and keeps it. A position out of range raises EListError "List
// index out of bounds (<i>)".
class TXlsReaderShareStringsVx {
 public:
  explicit TXlsReaderShareStringsVx(TXlsFileReaderVx* AReader) : FReader(AReader) {}
  TXlsReaderShareStringsVx(const TXlsReaderShareStringsVx&) = delete;
  TXlsReaderShareStringsVx& operator=(const TXlsReaderShareStringsVx&) = delete;

  Integer Count() const { return static_cast<Integer>(FEnds.size()); }
  TXlsReaderShareStringVx* GetShString(Integer Index) const;
  TXlsReaderShareStringVx* Items(Integer Index) const { return GetShString(Index); }
  // The string's text, plain or rich, without making its object.
  String Text(Integer Index) const;
  // Empties the list and frees what it held.
  void Clear();

 private:
  friend class TXlsFileReaderVx;
  friend class TXlsReaderSheetVx;
  void AddSimple(const String& Text);
  TXlsReaderShareStringVx* AddRich();
  bool IsRich(Integer Index) const;
  // Text(Index) as a cell's value. Cells of one string share its text while
  // the string is among the last ones asked for, so that a text repeated
  // over a column is held once.
  Variant CellValue(Integer Index) const;

  struct TCachedValue {
    Integer Index = -1;
    Variant Value;
  };

  TXlsFileReaderVx* FReader;
  // The plain texts one after another, and per string the end of its text
  // there; rich strings have no text there and the top bit set.
  String FTexts;
  std::vector<UInt32> FEnds;
  mutable std::unordered_map<Integer, std::unique_ptr<TXlsReaderShareStringVx>> FObjects;
  // By index modulo its size; made on first use.
  mutable std::vector<TCachedValue> FValueCache;
};

// ---------------------------------------------------------------------------
// Worksheets

class TXlsReaderSheetColumnVx {
 public:
  bool Collapsed() const { return FCollapsed; }
  Integer OutlineLevel() const { return FOutlineLevel; }
  TXlsReaderCellFormatItemVx* Style() const { return FStyle; }
  bool Visible() const { return FVisible; }
  Double Width() const { return FWidth; }

 private:
  friend class TXlsReaderSheetVx;
  bool FCollapsed = false;
  Integer FOutlineLevel = 0;
  TXlsReaderCellFormatItemVx* FStyle = nullptr;
  bool FVisible = true;
  Double FWidth = -1.0;
};

class TXlsReaderSheetColumnsVx : public TXlsReaderListVx<TXlsReaderSheetColumnVx> {
 public:
  explicit TXlsReaderSheetColumnsVx(TXlsReaderSheetDataVx* ASheetData) : FSheetData(ASheetData) {}
  TXlsReaderSheetColumnVx* Add() { return AddItem(); }
  TXlsReaderSheetColumnVx* GetCol(Integer Index) const { return Items(Index); }
  TXlsReaderSheetDataVx* SheetData() const { return FSheetData; }

 private:
  TXlsReaderSheetDataVx* FSheetData;
};

// A cell the file holds. Kept small, as a sheet may hold millions: the
// formula lives apart and the type name is kept as its place in the format's
// list.
class TXlsReaderSheetCellVx {
 public:
  // 0-based.
  Integer Row() const { return FRow; }
  Integer Col() const { return FCol; }
  const String& Formula() const;
  // The position of the cell's shared string; -1 for a cell of another type.
  Integer SharedStringIndex() const { return FSharedString; }
  TXlsReaderCellFormatItemVx* Style() const { return FStyle; }
  // "b", "d", "e", "inlineStr", "n", "s", "str", or empty (absent or unknown).
  String TypeName() const;
  const Variant& Value() const { return FValue; }
  TVarType VarType() const { return FVarType; }

 private:
  friend class TXlsReaderSheetVx;
  Integer FRow = 0;
  Integer FCol = 0;
  Integer FSharedString = -1;
  TVarType FVarType = varDouble;
  UInt8 FTypeName = 0;  // 0: none, else 1 + the place in the list above
  TXlsReaderCellFormatItemVx* FStyle = nullptr;
  std::unique_ptr<String> FFormula;
  Variant FValue;
};

// The cells of one row that the file holds, in column order.
class TXlsReaderSheetCellsVx {
 public:
  Integer Count() const { return FCount; }
  // By position among the row's cells.
  TXlsReaderSheetCellVx* GetCell(Integer Index) const;
  // The cell in column Col; nullptr where the row holds none.
  TXlsReaderSheetCellVx* FindCell(Integer Col) const;

 private:
  friend class TXlsReaderSheetVx;
  TXlsReaderSheetCellVx* FFirst = nullptr;
  Integer FCount = 0;
};

// A row that the file describes or holds cells in.
class TXlsReaderSheetRowVx {
 public:
  // 0-based.
  Integer Index() const { return FIndex; }
  TXlsReaderSheetCellsVx* Cells() { return &FCells; }
  Double Height() const { return FHeight; }
  bool HeightHasValue() const { return FHeightHasValue; }
  bool Visible() const { return FVisible; }
  bool Collapsed() const { return FCollapsed; }
  Integer OutlineLevel() const { return FOutlineLevel; }

 private:
  friend class TXlsReaderSheetVx;
  friend class TXlsReaderSheetDataVx;
  Integer FIndex = 0;
  TXlsReaderSheetCellsVx FCells;
  Double FHeight = 0;
  bool FHeightHasValue = false;
  bool FVisible = true;
  bool FCollapsed = false;
  Integer FOutlineLevel = 0;
};

// The rows the file has, in row order: rows it leaves out are not here.
// A position out of range raises EListError "List index out of bounds (<i>)".
class TXlsReaderSheetRowsVx {
 public:
  explicit TXlsReaderSheetRowsVx(TXlsReaderSheetDataVx* ASheetData) : FSheetData(ASheetData) {}
  Integer Count() const { return static_cast<Integer>(FRows.size()); }
  // By position among the rows.
  TXlsReaderSheetRowVx* GetRow(Integer Index);
  TXlsReaderSheetRowVx* Items(Integer Index) { return GetRow(Index); }
  // The row of that index; nullptr where the file has none.
  TXlsReaderSheetRowVx* FindRow(Integer RowIndex);

 private:
  friend class TXlsReaderSheetVx;
  friend class TXlsReaderSheetDataVx;
  TXlsReaderSheetDataVx* FSheetData;
  std::vector<TXlsReaderSheetRowVx> FRows;
};

class TXlsReaderSheetDataVx {
 public:
  explicit TXlsReaderSheetDataVx(TXlsReaderSheetVx* ASheet)
      : FRows(std::make_unique<TXlsReaderSheetRowsVx>(this)),
        FColumns(std::make_unique<TXlsReaderSheetColumnsVx>(this)),
        FSheet(ASheet) {}
  // One more than the last row the file has (or its dimension's first).
  Integer RowCount() const { return FRowCount; }
  TXlsReaderSheetRowsVx* Rows() const { return FRows.get(); }
  TXlsReaderSheetColumnsVx* Columns() const { return FColumns.get(); }
  TXlsReaderSheetVx* Sheet() const { return FSheet; }
  // Every cell the file holds, in row and column order.
  Integer CellCount() const { return FCellCount; }

 private:
  friend class TXlsReaderSheetVx;
  friend class TXlsFileReaderVx;
  using TCellBlock = std::vector<TXlsReaderSheetCellVx>;

  // A new cell at the end of the row being read, whose first cell is at
  // RowStart of the last block. A full block is not grown: the row's cells
  // move to a new one (RowStart follows them), so that cells never move once
  // their row is read and a row's cells stay together.
  TXlsReaderSheetCellVx& AddCell(std::size_t& RowStart);
  // Where the next row's first cell goes in the last block.
  std::size_t NextRowStart() const { return FCellBlocks.empty() ? 0 : FCellBlocks.back().size(); }
  // Frees the blocks before the one holding Cell, for a transfer that hands
  // the cells over as it goes; nullptr frees every block, and then no row
  // keeps cells.
  void ReleaseCellsBefore(const TXlsReaderSheetCellVx* Cell);

  Integer FRowCount = 0;
  std::unique_ptr<TXlsReaderSheetRowsVx> FRows;
  std::unique_ptr<TXlsReaderSheetColumnsVx> FColumns;
  TXlsReaderSheetVx* FSheet;
  std::vector<TCellBlock> FCellBlocks;
  std::size_t FFirstLiveBlock = 0;
  std::size_t FBytesFreed = 0;  // not yet given back to the system
  Integer FCellCount = 0;
};

class TXlsReaderMergeCellVx {
 public:
  explicit TXlsReaderMergeCellVx(const TRect& R) : FMergeRect(R) {}
  // 0-based first and last column (Left, Right) and row (Top, Bottom).
  const TRect& MergeRect() const { return FMergeRect; }

 private:
  TRect FMergeRect;
};

class TXlsReaderMergeCellsVx : public TXlsReaderListVx<TXlsReaderMergeCellVx> {
 public:
  explicit TXlsReaderMergeCellsVx(TXlsReaderSheetVx* ASheet) : FSheet(ASheet) {}
  TXlsReaderMergeCellVx* Add(const TRect& R) { return AddItem(R); }
  TXlsReaderMergeCellVx* GetMergeCell(Integer Index) const { return Items(Index); }

 private:
  TXlsReaderSheetVx* FSheet;
};

struct TXlsReaderPageMarginsVx {
  Double Right = 0, Bottom = 0, Header = 0, Footer = 0, Top = 0, Left = 0;
};

struct TXlsReaderPageSetupVx {
  TPrinterOrientation Orientation = poPortrait;
  Integer FitToHeight = 0, FitToWidth = 0, Scale = 0;
  bool FitToPage = false, VerticalCentered = false, HorizontalCentered = false;
  String OddPageHeader, OddPageFooter;
};

struct TXlsReaderAutoFilterVx {
  Integer FromCol = 0, ToCol = 0, FromRow = 0, ToRow = 0;
  bool IsEmpty() const { return FromCol == 0 && ToCol == 0 && FromRow == 0 && ToRow == 0; }
};

class TXlsReaderSheetVx {
 public:
  TXlsReaderSheetVx(TXlsFileReaderVx* AReader, const String& AName, const String& ARId);
  TXlsReaderSheetVx(const TXlsReaderSheetVx&) = delete;
  TXlsReaderSheetVx& operator=(const TXlsReaderSheetVx&) = delete;

  const TXlsReaderAutoFilterVx& AutoFilter() const { return FAutoFilter; }
  const String& Name() const { return FName; }
  TXlsReaderSheetDataVx* SheetData() const { return FSheetData.get(); }
  Double DefaultRowHeight() const { return FDefaultRowHeight; }
  Double DefaultColWidth() const { return FDefaultColWidth; }
  // The worksheet's member name in the package ("xl/worksheets/sheet1.xml").
  const String& FileName() const { return FFileName; }
  const String& RId() const { return FRId; }
  TXlsReaderMergeCellsVx* MergeCells() const { return FMergeCells.get(); }
  const TXlsReaderPageMarginsVx& PageMargins() const { return FPageMargins; }
  const TXlsReaderPageSetupVx& PageSetup() const { return FPageSetup; }
  Integer ZoomScale() const { return FZoomScale; }
  Integer FrozenColCount() const { return FFrozenColCount; }
  Integer FrozenRowCount() const { return FFrozenRowCount; }
  TColor TabColor() const { return FTabColor; }
  bool SummaryBelow() const { return FSummaryBelow; }
  bool SummaryRight() const { return FSummaryRight; }
  Integer OutlineLevelRow() const { return FOutlineLevelRow; }
  // One more than the last column and row the file's cells and rows use;
  // at least 1 with a dimension, so that an empty sheet keeps its one cell.
  Integer ColCount() const { return FColCount; }
  Integer RowCount() const { return FRowCount; }
  bool HasDimension() const { return FHasDimension; }

  // Reads the worksheet part from the reader's open package.
  void LoadSheetData(const String& MemberName);

 private:
  friend class TXlsFileReaderVx;
  void ReadWorksheet(TXmlPullReader& X);
  void ReadSheetPr(TXmlPullReader& X);
  void ReadSheetViews(TXmlPullReader& X);
  void ReadSheetFormatPr(TXmlPullReader& X);
  void ReadCols(TXmlPullReader& X);
  void FinishCreateColumns();
  void ReadSheetData(TXmlPullReader& X);
  void ReadRow(TXmlPullReader& X, Integer Row);
  void ReadCell(TXmlPullReader& X, TXlsReaderSheetCellVx& Cell);
  // Orders the rows and cells read, the later of two for one place kept,
  // and counts what the transfer will make of them.
  void FinishSheetData();
  void ReadMergeCells(TXmlPullReader& X);
  void ReadAutoFilter(TXmlPullReader& X);
  void ReadPrintSettings(TXmlPullReader& X);
  TRect SheetRect(const String& Ref) const;
  [[noreturn]] void Fail(const String& What) const;

  TXlsFileReaderVx* FReader;
  TXlsReaderAutoFilterVx FAutoFilter;
  String FName;
  std::unique_ptr<TXlsReaderSheetDataVx> FSheetData;
  // The format's defaults also without a "sheetFormatPr", so that columns
  // the file does not describe keep a width.
  Double FDefaultRowHeight = 15;
  Double FDefaultColWidth = 8.43;
  String FFileName;
  String FRId;
  std::unique_ptr<TXlsReaderMergeCellsVx> FMergeCells;
  TXlsReaderPageMarginsVx FPageMargins;
  TXlsReaderPageSetupVx FPageSetup;
  Integer FZoomScale = 100;  // the format's default, also without a view
  Integer FFrozenColCount = 0;
  Integer FFrozenRowCount = 0;
  TColor FTabColor = clNone;
  bool FSummaryBelow = true;
  bool FSummaryRight = true;
  Integer FOutlineLevelRow = 0;
  Integer FColCount = 0;
  Integer FRowCount = 0;
  bool FHasDimension = false;
  bool FSheetDataRead = false;
};

class TXlsReaderSheetsVx : public TXlsReaderListVx<TXlsReaderSheetVx> {
 public:
  explicit TXlsReaderSheetsVx(TXlsFileReaderVx* AReader) : FReader(AReader) {}
  TXlsReaderSheetVx* Add(const String& AName, const String& ARId) { return AddItem(FReader, AName, ARId); }
  // By position (the Variant's integer value).
  TXlsReaderSheetVx* GetSheet(const Variant& Sheet) const;
  TXlsFileReaderVx* Reader() const { return FReader; }

 private:
  TXlsFileReaderVx* FReader;
};

// ---------------------------------------------------------------------------
// The reader

// Reads one package: ReadFromFile once, then WriteToXlsMemFile. A second
// ReadFromFile raises "TXlsFileReaderVx.ReadFromFile: the reader has already
// read a package". Without a registered zip provider class ReadFromFile
// raises "ZipFileProviderClass is not assigned" before the file is opened.
class TXlsFileReaderVx : public TPersistent {
  VX_CLASS(TXlsFileReaderVx, TPersistent)
 public:
  TXlsFileReaderVx();
  ~TXlsFileReaderVx() override;
  TXlsFileReaderVx(const TXlsFileReaderVx&) = delete;
  TXlsFileReaderVx& operator=(const TXlsFileReaderVx&) = delete;

  virtual void ReadFromFile(const String& AFileName);
  // Replaces the worksheets of XlsMemFile with the sheets read. The names are
  // checked first: a name the model refuses fails before anything changes.
  virtual void WriteToXlsMemFile(TXlsMemFileVx* XlsMemFile);

  TXlsReaderSheetsVx* Sheets() const { return FSheets.get(); }
  TXlsReaderShareStringsVx* SharedStrings() const { return FSharedStrings.get(); }
  TXlsReaderStyleSheetVx* StyleSheet() const { return FStyleSheet.get(); }
  TXlsReaderRelStructureVx* RelStructure() const { return FRelStructure.get(); }
  TXlsReaderClrSchemeVx* ClrScheme() const { return FClrScheme.get(); }
  const std::vector<TColor>& IndexedColors() const { return FIndexedColors; }
  // The members of the package, in archive order.
  const std::vector<String>& FileList() const { return FFileList; }
  // What ReadFromFile lets the zip provider inflate: by default 256 MiB of
  // one member, 1 GiB of the package, 10,000 members and 200 bytes per
  // stored byte.
  const TZipReadLimits& ReadLimits() const { return FReadLimits; }
  void SetReadLimits(const TZipReadLimits& Value) { FReadLimits = Value; }
  // The most elements and texts of a part read node by node.
  Int64 MaxPartNodes() const { return FMaxPartNodes; }
  void SetMaxPartNodes(Int64 Value) { FMaxPartNodes = Value; }

  // Colour resolution of the styles' colour attributes (empty when absent).
  TColor GetColorByColorAttributes(const String& sAuto, const String& sIndexed, const String& sRgb,
                                   const String& sTheme, const String& sTint) const;
  TColor GetColorByNode(TXmlNode Node) const;
  TColor GetColorSchemeColorByIndex(Integer ColorSchemeIndex) const;
  TColor GetIndexedColor(Integer ColorIndex) const;

  // A part of the open package as a document; the limits and the refusal of
  // document type declarations apply (see the unit comment).
  std::unique_ptr<TXmlDocument> ReadPart(const String& MemberName);
  // Runs Body over a part of the open package read node by node (for the
  // parts that can be too large for a document), with the same limits, and
  // at most MaxPartNodes elements and texts ("XLSX part '<member>' holds too
  // many elements"). Body starts before the first node.
  void ReadPartNodes(const String& MemberName, const std::function<void(TXmlPullReader& Reader)>& Body);
  bool HasMember(const String& MemberName) const;

 protected:
  void LoadSheetList(TXlsMemFileVx* XlsMemFile);
  void LoadSheet(TXlsWorksheetVx* Worksheet, TXlsReaderSheetVx* SheetReader);
  void ClearAll();
  void ReadRelStructure();
  void ReadTheme();
  void ReadStyles();
  void ReadSharedStrings();
  void ReadWorkbookInfo();
  void ReadFont(TXmlNode Node, TXlsReaderStyleFont* Font) const;
  void ReadSharedString(TXmlPullReader& X);

 private:
  void ReadNumFmts(TXmlNode Node);
  void ReadFills(TXmlNode Node);
  void ReadBorders(TXmlNode Node);
  void ReadCellXfs(TXmlNode Node);
  void CheckSheetNames() const;
  // The model's reader (TXlsMemFileVx::LoadFromFile): a reader of its own,
  // freed right after the transfer, which therefore hands its cells over and
  // frees them as they reach the model, so that the cells of the file and of
  // the model are not all held at once.
  static void LoadXlsMemFile(TXlsMemFileVx* XlsFile, const String& FileName);
  // Makes LoadXlsMemFile the model's reader while the library is loaded.
  struct TModelReaderRegistrar {
    TModelReaderRegistrar();
    ~TModelReaderRegistrar();
  };
  static TModelReaderRegistrar FModelReaderRegistrar;

  std::unique_ptr<TCustomFileZipingProviderVx> FZipFileProvider;
  std::vector<String> FFileList;
  std::unique_ptr<TXlsReaderSheetsVx> FSheets;
  std::unique_ptr<TXlsReaderShareStringsVx> FSharedStrings;
  std::unique_ptr<TXlsReaderStyleSheetVx> FStyleSheet;
  std::unique_ptr<TXlsReaderRelStructureVx> FRelStructure;
  std::unique_ptr<TXlsReaderClrSchemeVx> FClrScheme;
  std::vector<TColor> FIndexedColors;
  TZipReadLimits FReadLimits;
  Int64 FMaxPartNodes = XlsxMaxPartNodesVx;
  bool FRead = false;
  bool FHandOverCells = false;
};

// Text of a part with its _xHHHH_ escapes decoded (_x005F_ is "_").
String XlsxDecodeTextVx(const String& Text);
// An XML Boolean: "1" and "true" are true, "0" and "false" false; Default
// for an absent attribute; anything else fails with Exception.
bool XlsxBoolAttrVx(TXmlNode Node, const char* Name, bool Default);

}  // namespace vx
