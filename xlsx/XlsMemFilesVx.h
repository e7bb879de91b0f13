#pragma once
// A spreadsheet workbook in memory: the file object, its workbook with ordered
// worksheets and one shared style registry, per worksheet a sparse array of
// cells with column and row descriptions, merged areas, panes, an autofilter
// rectangle and print parameters; cell ranges that restyle rectangles of
// cells; and the conversions between A1 references, zero-based coordinates,
// display formats and spreadsheet number formats.
//
// The model knows nothing of XML or zip files: the XLSX writer and reader are
// separate units that register themselves here (see TXlsMemFileVx).
//
// All column and row indexes are zero-based: column 0 is "A", row 0 is the
// spreadsheet's row 1. Widths are in character units, heights in points,
// margins in inches. Text is UTF-8.

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/VexorVCL.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Printers.h"

namespace vx {

class TXlsMemFileVx;
class TXlsWorkbookVx;
class TXlsWorksheetVx;
class TXlsFileCellVx;
class TXlsFileStylesVx;
class TXlsFileCellStyle;
class TXlsFileCellsRangeVx;
class TXlsFileCellsRangeFontVx;
class TXlsFileCellsRangeFillVx;
class TXlsFileCellsRangeLinesVx;

// The file format's limits: columns "A" to "XFD", rows 1 to 1,048,576.
inline constexpr Integer XlsFileMaxColCountVx = 16384;
inline constexpr Integer XlsFileMaxRowCountVx = 1048576;
// The longest worksheet name the file format accepts, in characters.
inline constexpr Integer XlsFileMaxWorksheetNameLengthVx = 31;

// ===========================================================================
// Styles
// ===========================================================================

// Border line styles; the comment gives the file format's style name.
enum TXlsFileCellLineStyleVx {
  clsNoneVx,              // no line
  clsThinVx,              // "thin"
  clsMediumVx,            // "medium"
  clsThickVx,             // "thick"
  clsDoubleVx,            // "double"
  clsDashDotVx,           // "dashDot"
  clsDashDotDotVx,        // "dashDotDot"
  clsDashedVx,            // "dashed"
  clsDottedVx,            // "dotted"
  clsHairVx,              // "hair"
  clsMediumDashDotVx,     // "mediumDashDot"
  clsMediumDashDotDotVx,  // "mediumDashDotDot"
  clsMediumDashedVx,      // "mediumDashed"
  clsSlantDashDotVx       // "slantDashDot"
};

// Fill patterns; the comment gives the file format's pattern name.
enum TXlsFileStyleFillPatternTypeVx {
  fptNoneVx,              // "none"
  fptSolidVx,             // "solid"
  fptMediumGrayVx,        // "mediumGray"
  fptDarkGrayVx,          // "darkGray"
  fptLightGrayVx,         // "lightGray"
  fptDarkHorizontalVx,    // "darkHorizontal"
  fptDarkVerticalVx,      // "darkVertical"
  fptDarkDownVx,          // "darkDown"
  fptDarkUpVx,            // "darkUp"
  fptDarkGridVx,          // "darkGrid"
  fptDarkTrellisVx,       // "darkTrellis"
  fptLightHorizontalVx,   // "lightHorizontal"
  fptLightVerticalVx,     // "lightVertical"
  fptLightDownVx,         // "lightDown"
  fptLightUpVx,           // "lightUp"
  fptLightGridVx,         // "lightGrid"
  fptLightTrellisVx,      // "lightTrellis"
  fptGray125Vx,           // "gray125"
  fptGray0625Vx           // "gray0625"
};

enum TXlsFileCellHorzAlign { chaUnassignedVx, chaLeftVx, chaRightVx, chaCenterVx };
enum TXlsFileCellVertAlign { cvaUnassignedVx, cvaTopVx, cvaBottomVx, cvaCenterVx };
// Vertical flow stacks the characters from top to bottom.
enum TXlsFileCharsFlowDirectionVx { chfdHorizontalVx, chfdVerticalVx };

// The file format's names of line styles and fill patterns ("thin", "solid";
// the empty text for clsNoneVx).
const String& XlsFileCellLineStyleNameVx(TXlsFileCellLineStyleVx Style);
const String& XlsFileFillPatternTypeNameVx(TXlsFileStyleFillPatternTypeVx PatternType);

// Style objects belong to a registry (TXlsFileStylesVx), which alone creates
// them. They are shared by every cell style and cell that uses them, so they
// are read-only to everyone else: changing one would restyle all its users.

// A number format: the general format (id 0), a built-in one (1 to 163,
// requested as "[id]") or a custom format code (id 164 and up).
class TXlsFileStyleNumberFormatVx : public TObject {
  VX_CLASS(TXlsFileStyleNumberFormatVx, TObject)
 public:
  Integer FormatId() const { return FFormatId; }
  // The text the format was requested with.
  const String& FormatStr() const { return FFormatStr; }
  // True for ids up to 163: the writer writes no format code for them.
  bool IsStandardFormat() const { return FIsStandardFormat; }

 private:
  friend class TXlsFileStylesVx;
  TXlsFileStyleNumberFormatVx(Integer AFormatId, const String& AFormatStr);
  ~TXlsFileStyleNumberFormatVx() override = default;

  Integer FFormatId;
  String FFormatStr;
  bool FIsStandardFormat;
  // Position in the registry's list (the id is not one).
  Integer FIndex = 0;
};

// A font. Color clNone is the automatic text colour.
class TXlsFileStyleFont : public TObject {
  VX_CLASS(TXlsFileStyleFont, TObject)
 public:
  const String& Name() const { return FName; }
  Integer Size() const { return FSize; }
  TColor Color() const { return FColor; }
  bool IsBold() const { return FIsBold; }
  bool IsItalic() const { return FIsItalic; }
  bool IsUnderline() const { return FIsUnderline; }
  // Position in the registry's font list: the font's id in the file.
  Integer Index() const { return FIndex; }

 private:
  friend class TXlsFileStylesVx;
  TXlsFileStyleFont() = default;
  ~TXlsFileStyleFont() override = default;

  String FName;
  bool FIsUnderline = false;
  TColor FColor = clNone;
  bool FIsItalic = false;
  bool FIsBold = false;
  Integer FSize = 0;
  Integer FIndex = 0;
};

// A fill. Color is the pattern's foreground (the background colour of a solid
// fill), PatternColor the pattern's background.
class TXlsFileStyleFill : public TObject {
  VX_CLASS(TXlsFileStyleFill, TObject)
 public:
  TColor Color() const { return FColor; }
  TColor PatternColor() const { return FPatternColor; }
  TXlsFileStyleFillPatternTypeVx PatternType() const { return FPatternType; }
  Integer Index() const { return FIndex; }

 private:
  friend class TXlsFileStylesVx;
  TXlsFileStyleFill() = default;
  ~TXlsFileStyleFill() override = default;

  TColor FColor = clNone;
  TXlsFileStyleFillPatternTypeVx FPatternType = fptNoneVx;
  Integer FIndex = 0;
  TColor FPatternColor = clNone;
};

// One line of a border. A line whose style is clsNoneVx has the colour clNone.
class TXlsFileStyleLineVx : public TObject {
  VX_CLASS(TXlsFileStyleLineVx, TObject)
 public:
  TColor Color() const { return FColor; }
  TXlsFileCellLineStyleVx Style() const { return FStyle; }

 private:
  friend class TXlsFileStyleLinesVx;
  friend class TXlsFileStylesVx;
  friend struct std::default_delete<TXlsFileStyleLineVx>;
  TXlsFileStyleLineVx() = default;
  ~TXlsFileStyleLineVx() override = default;

  TColor FColor = clNone;
  TXlsFileCellLineStyleVx FStyle = clsNoneVx;
};

// A border: six lines, owned. The two diagonals never differ in a colour or
// style that both have set, since the file format describes one diagonal line.
class TXlsFileStyleLinesVx : public TObject {
  VX_CLASS(TXlsFileStyleLinesVx, TObject)
 public:
  const TXlsFileStyleLineVx* Left() const { return FLeft.get(); }
  const TXlsFileStyleLineVx* Right() const { return FRight.get(); }
  const TXlsFileStyleLineVx* Top() const { return FTop.get(); }
  const TXlsFileStyleLineVx* Bottom() const { return FBottom.get(); }
  const TXlsFileStyleLineVx* DiagonalDown() const { return FDiagonalDown.get(); }
  const TXlsFileStyleLineVx* DiagonalUp() const { return FDiagonalUp.get(); }
  Integer Index() const { return FIndex; }

 private:
  friend class TXlsFileStylesVx;
  TXlsFileStyleLinesVx();
  ~TXlsFileStyleLinesVx() override;

  std::unique_ptr<TXlsFileStyleLineVx> FBottom;
  std::unique_ptr<TXlsFileStyleLineVx> FDiagonalDown;
  std::unique_ptr<TXlsFileStyleLineVx> FDiagonalUp;
  Integer FIndex = 0;
  std::unique_ptr<TXlsFileStyleLineVx> FLeft;
  std::unique_ptr<TXlsFileStyleLineVx> FRight;
  std::unique_ptr<TXlsFileStyleLineVx> FTop;
};

// A cell style: number format, font, fill and border of one registry, and
// the alignment settings. Rotation is -90 to 90 degrees, positive values
// counter-clockwise. Index is the style id that cells carry in the file.
class TXlsFileCellStyle : public TObject {
  VX_CLASS(TXlsFileCellStyle, TObject)
 public:
  const TXlsFileStyleLinesVx* Border() const { return FBorder; }
  TXlsFileCharsFlowDirectionVx CharsFlowDirection() const { return FCharsFlowDirection; }
  const TXlsFileStyleFill* Fill() const { return FFill; }
  const TXlsFileStyleFont* Font() const { return FFont; }
  TXlsFileCellHorzAlign HorzAlign() const { return FHorzAlign; }
  Integer Indent() const { return FIndent; }
  Integer Index() const { return FIndex; }
  const TXlsFileStyleNumberFormatVx* NumberFormat() const { return FNumberFormat; }
  Integer Rotation() const { return FRotation; }
  TXlsFileCellVertAlign VertAlign() const { return FVertAlign; }
  bool WrapText() const { return FWrapText; }
  // The registry the style and its four objects belong to.
  TXlsFileStylesVx* Styles() const { return FStyles; }

 private:
  friend class TXlsFileStylesVx;
  explicit TXlsFileCellStyle(TXlsFileStylesVx* AStyles) : FStyles(AStyles) {}
  ~TXlsFileCellStyle() override = default;

  const TXlsFileStyleLinesVx* FBorder = nullptr;
  TXlsFileCharsFlowDirectionVx FCharsFlowDirection = chfdHorizontalVx;
  const TXlsFileStyleFill* FFill = nullptr;
  const TXlsFileStyleFont* FFont = nullptr;
  TXlsFileCellHorzAlign FHorzAlign = chaUnassignedVx;
  Integer FIndent = 0;
  Integer FIndex = 0;
  const TXlsFileStyleNumberFormatVx* FNumberFormat = nullptr;
  Integer FRotation = 0;
  TXlsFileCellVertAlign FVertAlign = cvaUnassignedVx;
  bool FWrapText = false;
  TXlsFileStylesVx* FStyles;
};

// The de-duplicated style registry of a workbook. GetOrCreate* returns the
// existing object equal to the request or appends a new one; an object's
// Index is its list position, never changes and is its id in the file. The
// lists only grow. A new registry holds the defaults: number format 0
// (general), font 0 (Calibri 11, automatic colour), fills 0 (none) and 1
// (gray125), border 0 (no lines) and cell style 0 of these.
class TXlsFileStylesVx : public TObject {
  VX_CLASS(TXlsFileStylesVx, TObject)
 public:
  TXlsFileStylesVx();
  ~TXlsFileStylesVx() override;
  TXlsFileStylesVx(const TXlsFileStylesVx&) = delete;
  TXlsFileStylesVx& operator=(const TXlsFileStylesVx&) = delete;

  // Matched exactly. "" is the general format (id 0); "[n]" with n from 0
  // to 163 requests the built-in format n; any other text is a custom code
  // with an id of its own above 163.
  const TXlsFileStyleNumberFormatVx* GetOrCreateNumberFormat(const String& FormatStr);
  // The name is matched without regard to case (the first spelling asked for
  // is kept), the other values exactly.
  const TXlsFileStyleFont* GetOrCreateFont(const String& FontName, Integer FontSize, TColor FontColor,
                                           bool FontIsBold, bool FontIsItalic, bool FontIsUnderline);
  const TXlsFileStyleFill* GetOrCreateFill(TColor FillColor, TColor FillPatternColor,
                                           TXlsFileStyleFillPatternTypeVx FillPatternType);
  // A line of style clsNoneVx is stored with the colour clNone. Two
  // diagonals that both have a colour (or a style) must agree in it, else
  // Exception "TXlsFileStylesVx.GetOrCreateBorder: DiagonalDownLineColor <>
  // DiagonalUpLineColor." (or "...LineStyle <> ...LineStyle.") and nothing
  // is created; the colours are checked first.
  const TXlsFileStyleLinesVx* GetOrCreateBorder(
      TColor LeftLineColor, TXlsFileCellLineStyleVx LeftLineStyle, TColor RightLineColor,
      TXlsFileCellLineStyleVx RightLineStyle, TColor TopLineColor, TXlsFileCellLineStyleVx TopLineStyle,
      TColor BottomLineColor, TXlsFileCellLineStyleVx BottomLineStyle, TColor DiagonalDownLineColor,
      TXlsFileCellLineStyleVx DiagonalDownLineStyle, TColor DiagonalUpLineColor,
      TXlsFileCellLineStyleVx DiagonalUpLineStyle);
  // The four objects must come from this registry (Exception otherwise);
  // they are matched by identity, the other values exactly.
  const TXlsFileCellStyle* GetOrCreateCellStyle(const TXlsFileStyleNumberFormatVx* ANumberFormat,
                                                const TXlsFileStyleFont* AFont, const TXlsFileStyleFill* AFill,
                                                const TXlsFileStyleLinesVx* ABorder, TXlsFileCellHorzAlign AHorzAlign,
                                                TXlsFileCellVertAlign AVertAlign, bool AWrapText, Integer ARotation,
                                                Integer AIndent, TXlsFileCharsFlowDirectionVx ACharsFlowDirection);

  // The objects by position; an index out of range raises the list-index error.
  const TXlsFileCellStyle* GetCellStyle(Integer Index) const;
  const TXlsFileStyleFont* GetFont(Integer Index) const;
  const TXlsFileStyleFill* GetFill(Integer Index) const;
  const TXlsFileStyleLinesVx* GetBorder(Integer Index) const;
  const TXlsFileStyleNumberFormatVx* GetNumberFormat(Integer Index) const;
  const TXlsFileCellStyle* CellStyle(Integer Index) const { return GetCellStyle(Index); }
  const TXlsFileStyleFont* Font(Integer Index) const { return GetFont(Index); }
  const TXlsFileStyleFill* Fill(Integer Index) const { return GetFill(Index); }
  const TXlsFileStyleLinesVx* Border(Integer Index) const { return GetBorder(Index); }
  const TXlsFileStyleNumberFormatVx* NumberFormat(Integer Index) const { return GetNumberFormat(Index); }

  Integer CellStyleCount() const { return FCellStyles.Count(); }
  Integer FontCount() const { return FFonts.Count(); }
  Integer FillCount() const { return FFills.Count(); }
  Integer BorderCount() const { return FBorders.Count(); }
  Integer NumberFormatCount() const { return FNumberFormats.Count(); }

 private:
  struct TFontKey;
  struct TFillKey;
  struct TBorderKey;
  struct TCellStyleKey;
  struct TKeyHash;
  struct TIndexes;

  template <typename T>
  static void FreeObjects(TObjectListVx& List);
  // The object of Index under Key, or a new one from Make, appended to List.
  template <typename T, typename TMap, typename TKey, typename TMake>
  static const T* FindOrAdd(TMap& Index, TObjectListVx& List, TKey&& Key, TMake&& Make);
  // Whether Object sits at Index of List: it belongs to this registry.
  static bool Listed(const TObjectListVx& List, const TObject* Object, Integer Index);

  TObjectListVx FCellStyles;
  TObjectListVx FFonts;
  TObjectListVx FFills;
  TObjectListVx FBorders;
  TObjectListVx FNumberFormats;
  // Hash indexes over the lists, keyed by each GetOrCreate's match rule.
  std::unique_ptr<TIndexes> FIndexes;
};

// The registry's horizontal alignment for a text alignment of the class
// library: left, right and centre; anything else is unassigned.
TXlsFileCellHorzAlign AlignmentToXlsFileCellHorzAlign(TAlignment Alignment);

// ===========================================================================
// Workbook model
// ===========================================================================

// Signature of the procedures that save a file object to an XLSX file and load
// one from it. They live in the writer's and the reader's units, which sit
// above this one: each registers its procedure from a registrar object of its
// own when the library loads and registers nullptr again when it unloads, e.g.
//
//   void WriteXlsMemFileVx(TXlsMemFileVx* XlsFile, const String& FileName) {
//     TXlsxFileWriterVx Writer(XlsFile);
//     Writer.WritetToFile(FileName);
//   }
//   struct TXlsFileWritersVxRegistrar {
//     TXlsFileWritersVxRegistrar() { RegisterXlsMemFileWriterVx(&WriteXlsMemFileVx); }
//     ~TXlsFileWritersVxRegistrar() { RegisterXlsMemFileWriterVx(nullptr); }
//   } XlsFileWritersVxRegistrar;
//
// The registrations are plain pointers, constant-initialised, so the order in
// which units start does not matter. This unit only calls them.
using TXlsMemFileIOProcVx = void (*)(TXlsMemFileVx* XlsFile, const String& FileName);

// Register the writer (reader) procedure; return the one registered before.
// Registering nullptr unregisters it.
TXlsMemFileIOProcVx RegisterXlsMemFileWriterVx(TXlsMemFileIOProcVx Proc);
TXlsMemFileIOProcVx RegisterXlsMemFileReaderVx(TXlsMemFileIOProcVx Proc);
TXlsMemFileIOProcVx XlsMemFileWriterVx();
TXlsMemFileIOProcVx XlsMemFileReaderVx();

// A workbook in memory, saved to and loaded from XLSX files. Owns its workbook.
class TXlsMemFileVx : public TObject {
  VX_CLASS(TXlsMemFileVx, TObject)
 public:
  // A workbook holding one empty worksheet "Sheet1".
  TXlsMemFileVx();
  ~TXlsMemFileVx() override;
  TXlsMemFileVx(const TXlsMemFileVx&) = delete;
  TXlsMemFileVx& operator=(const TXlsMemFileVx&) = delete;

  TXlsWorkbookVx* Workbook() const { return FWorkbook.get(); }
  TXlsWorkbookVx* GetWorkbook() const { return FWorkbook.get(); }

  // Runs the registered writer procedure (the XLSX writer's unit provides it)
  // with this object and the file name; its errors propagate. Without a
  // registered writer: Exception "TXlsMemFileVx.SaveToFile: no XLSX writer is
  // registered".
  void SaveToFile(const String& FileName);
  // Runs the registered reader procedure likewise (Exception
  // "TXlsMemFileVx.LoadFromFile: no XLSX reader is registered" without one).
  void LoadFromFile(const String& FileName);
  // Frees every worksheet, the last first. The style registry stays.
  void Clear();

 private:
  std::unique_ptr<TXlsWorkbookVx> FWorkbook;
};

// The worksheets in tab order and the style registry they share. Owns both;
// a worksheet taken out with RemoveWorksheet belongs to the caller.
//
// Worksheet names are what spreadsheet programs accept: 1 to 31 characters,
// none of : \ / ? * [ ] or a control character, no apostrophe at either end
// (else Exception "Invalid worksheet name '…'"), and unique without regard
// to case (else Exception "Worksheet '…' already exists"). A failed naming
// changes nothing.
class TXlsWorkbookVx : public TObject {
  VX_CLASS(TXlsWorkbookVx, TObject)
 public:
  // Holds the worksheet "Sheet1".
  TXlsWorkbookVx();
  ~TXlsWorkbookVx() override;
  TXlsWorkbookVx(const TXlsWorkbookVx&) = delete;
  TXlsWorkbookVx& operator=(const TXlsWorkbookVx&) = delete;

  // Appends a new worksheet of that name.
  TXlsWorksheetVx* AddWorksheet(const String& WorksheetName);
  // The first worksheet whose name equals WorksheetName exactly, or nullptr.
  TXlsWorksheetVx* FindWorksheet(const String& WorksheetName) const;
  // By name when WorksheetId holds text (nullptr when absent), else by index
  // (the list-index error when out of range).
  TXlsWorksheetVx* GetWorksheet(const Variant& WorksheetId) const;
  TXlsWorksheetVx* Worksheets(const Variant& WorksheetId) const { return GetWorksheet(WorksheetId); }
  Integer GetWorksheetCount() const { return FWorkSheets.Count(); }
  Integer WorksheetCount() const { return FWorkSheets.Count(); }
  void MoveWorksheet(Integer FromIndex, Integer ToIndex);
  // Takes the worksheet out of the tab order without freeing it; the caller
  // owns it from then on. A worksheet of another workbook is left alone.
  void RemoveWorksheet(TXlsWorksheetVx* WorksheetVx);
  // Checks the new name (see the class comment) and stores it.
  void RenameWorksheet(TXlsWorksheetVx* WorksheetVx, const String& NewName);

  TXlsFileStylesVx* GetStyles() const { return FStyles.get(); }
  TXlsFileStylesVx* Styles() const { return FStyles.get(); }

 private:
  // Raises the invalid-name or duplicate-name error; Except is the worksheet
  // being renamed, which may take its own name in another case.
  void CheckNewWorksheetName(const String& Name, const TXlsWorksheetVx* Except) const;

  TObjectListVx FWorkSheets;
  std::unique_ptr<TXlsFileStylesVx> FStyles;
};

// Description of one column: width in character units, visibility, outline.
class TXlsFileColumnVx : public TObject {
  VX_CLASS(TXlsFileColumnVx, TObject)
 public:
  TXlsFileColumnVx() = default;

  Integer OutlineLevel() const { return FOutlineLevel; }
  void SetOutlineLevel(Integer Value) { FOutlineLevel = Value; }
  // The column carries the collapsed mark of its group.
  bool OutlineNodeCollapsed() const { return FOutlineNodeCollapsed; }
  void SetOutlineNodeCollapsed(bool Value) { FOutlineNodeCollapsed = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  Double Width() const { return FWidth; }
  void SetWidth(Double Value) { FWidth = Value; }

 private:
  Integer FOutlineLevel = 0;
  bool FOutlineNodeCollapsed = false;
  bool FVisible = true;
  Double FWidth = 8.43;
};

// The column descriptions of a worksheet, by column index; each is created
// on first access. Owns them.
class TXlsFileColumnsVx : public TObject {
  VX_CLASS(TXlsFileColumnsVx, TObject)
 public:
  TXlsFileColumnsVx() = default;
  ~TXlsFileColumnsVx() override;
  TXlsFileColumnsVx(const TXlsFileColumnsVx&) = delete;
  TXlsFileColumnsVx& operator=(const TXlsFileColumnsVx&) = delete;

  // Creates the column (and the slots before it) when missing. An index
  // outside 0 .. 16383 raises Exception "TXlsFileColumnsVx.GetColumn: column
  // %d is outside the worksheet".
  TXlsFileColumnVx* GetColumn(Integer ColumnIndex);
  TXlsFileColumnVx* Column(Integer ColumnIndex) { return GetColumn(ColumnIndex); }
  // Never creates anything.
  bool ColumnIsCreated(Integer ColumnIndex) const;
  // Number of slots, empty ones included.
  Integer GetCurrentCount() const { return FColumns.Count(); }
  Integer CurrentCount() const { return FColumns.Count(); }
  // Screen pixels to character units.
  static Double ScreenToXlsWidth(Integer ScreenWidth);

 private:
  TObjectListVx FColumns;
};

// Description of one row: height in points, visibility, outline.
class TXlsFileRowVx : public TObject {
  VX_CLASS(TXlsFileRowVx, TObject)
 public:
  TXlsFileRowVx() = default;

  Double Height() const { return FHeight; }
  // Stores the height and marks it as set.
  void SetHeight(Double Value);
  bool HeightHasValue() const { return FHeightHasValue; }
  // False also resets the height to 0.
  void SetHeightHasValue(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool OutlineNodeCollapsed() const { return FOutlineNodeCollapsed; }
  void SetOutlineNodeCollapsed(bool Value) { FOutlineNodeCollapsed = Value; }
  Integer OutlineLevel() const { return FOutlineLevel; }
  void SetOutlineLevel(Integer Value) { FOutlineLevel = Value; }

 private:
  Double FHeight = 0;
  bool FHeightHasValue = false;
  bool FVisible = true;
  bool FOutlineNodeCollapsed = false;
  Integer FOutlineLevel = 0;
};

// The row descriptions of a worksheet, by row index; each is created on
// first access. Owns them.
class TXlsFileRowsVx : public TObject {
  VX_CLASS(TXlsFileRowsVx, TObject)
 public:
  TXlsFileRowsVx() = default;
  ~TXlsFileRowsVx() override;
  TXlsFileRowsVx(const TXlsFileRowsVx&) = delete;
  TXlsFileRowsVx& operator=(const TXlsFileRowsVx&) = delete;

  // Creates the row (and the slots before it) when missing. An index outside
  // 0 .. 1048575 raises Exception "TXlsFileRowsVx.GetRow: row %d is outside
  // the worksheet".
  TXlsFileRowVx* GetRow(Integer RowIndex);
  TXlsFileRowVx* Row(Integer RowIndex) { return GetRow(RowIndex); }
  bool RowIsCreated(Integer RowIndex) const;
  // Number of slots, empty ones included.
  Integer GetCount() const { return FRows.Count(); }
  Integer Count() const { return FRows.Count(); }
  // Screen pixels to points, at the screen's current pixels per inch.
  static Double ScreenToXlsHeight(Integer ScreenHeight);

 private:
  TObjectListVx FRows;
};

// The size of the merged area a cell anchors. Counts of at most 1 (1 x 1 as
// created, 0 x 0 after unmerging) mean that the cell anchors no area.
class TXlsFileCellMergeRangeVx : public TObject {
  VX_CLASS(TXlsFileCellMergeRangeVx, TObject)
 public:
  TXlsFileCellMergeRangeVx() = default;

  Integer ColCount() const { return FColCount; }
  Integer RowCount() const { return FRowCount; }

 private:
  friend class TXlsWorksheetVx;
  Integer FColCount = 1;
  Integer FRowCount = 1;
};

enum TCellValueType {
  cvtEmpty,
  cvtBoolean,
  cvtDate,
  cvtError,
  cvtInlineStr,
  cvtNumber,
  cvtSharedString,
  cvtString
};

// One cell: a value, a formula and the cell style it points to (owned by the
// registry). Worksheets create cells (GetCell) and own them. Kept small, as
// workbooks hold millions: the formula and the merge range live in a part
// that exists only when one of them is used, and worksheets allocate their
// cells in blocks.
class TXlsFileCellVx : public TObject {
  VX_CLASS(TXlsFileCellVx, TObject)
 public:

  // A copy of the stored value.
  Variant Value() const { return FValue; }
  Variant GetValue() const { return FValue; }
  // Stores ToCompatibleValue(Value). A date-time value in a cell of the
  // general number format also gives the cell the format "dd/mm/yyyy;@"
  // (the rest of its style kept); other values keep the style.
  void SetValue(const Variant& Value);
  // cvtEmpty (empty, null), cvtDate (every date-time), cvtNumber (integer,
  // floating-point, currency, Boolean) or cvtString (anything else).
  TCellValueType ValueType() const { return GetValueType(); }
  TCellValueType GetValueType() const;
  // The formula without the leading "="; empty when none.
  const String& Formula() const;
  void SetFormula(const String& Value);
  const TXlsFileCellStyle* Style() const { return FStyle; }
  const TXlsFileCellStyle* GetStyle() const { return FStyle; }
  // The merge range, created on first access.
  TXlsFileCellMergeRangeVx* MergeRange();
  // The merge counts without creating the merge range (1 when there is none).
  Integer MergeColCount() const;
  Integer MergeRowCount() const;
  // True when the cell anchors a merged area (a count above 1).
  bool IsMergeAnchor() const { return MergeColCount() > 1 || MergeRowCount() > 1; }

  // The value as stored: an SQL time stamp becomes a date-time.
  virtual Variant ToCompatibleValue(const Variant& Value) const;

 protected:
  // Only worksheets make and free cells, in blocks of their own.
  explicit TXlsFileCellVx(const TXlsFileCellStyle* AStyle);
  ~TXlsFileCellVx() override;

 private:
  friend class TXlsWorksheetVx;
  friend class TXlsFileCellsRangeVx;
  struct TExtra;

  void SetStyle(const TXlsFileCellStyle* Value) { FStyle = Value; }
  TExtra& Extra();

  Variant FValue;
  const TXlsFileCellStyle* FStyle;
  std::unique_ptr<TExtra> FExtra;
};

// The used area of a worksheet's cell array: all -1 while it has no slots,
// else columns 0 .. last column slot and rows 0 .. longest column - 1. It
// covers array slots, not cells, and only grows.
class TXlsFileWorksheetDimensionVx : public TObject {
  VX_CLASS(TXlsFileWorksheetDimensionVx, TObject)
 public:
  explicit TXlsFileWorksheetDimensionVx(TXlsWorksheetVx* AWorksheet) : FWorksheet(AWorksheet) {}

  Integer FromCol() const { return FFromCol; }
  Integer ToCol() const { return FToCol; }
  Integer FromRow() const { return FFromRow; }
  Integer ToRow() const { return FToRow; }
  // Recomputes the bounds from the worksheet's cell array.
  void Update();

 private:
  Integer FFromCol = -1;
  Integer FToCol = -1;
  Integer FFromRow = -1;
  Integer FToRow = -1;
  TXlsWorksheetVx* FWorksheet;
};

// A rectangle of cells (inclusive bounds), the autofilter range. All four
// bounds 0 counts as empty.
class TXlsFileWorksheetCellsRectVx : public TObject {
  VX_CLASS(TXlsFileWorksheetCellsRectVx, TObject)
 public:
  explicit TXlsFileWorksheetCellsRectVx(TXlsWorksheetVx* AWorksheet) : FWorksheet(AWorksheet) {}

  Integer FromCol() const { return FFromCol; }
  void SetFromCol(Integer Value) { FFromCol = Value; }
  Integer ToCol() const { return FToCol; }
  void SetToCol(Integer Value) { FToCol = Value; }
  Integer FromRow() const { return FFromRow; }
  void SetFromRow(Integer Value) { FFromRow = Value; }
  Integer ToRow() const { return FToRow; }
  void SetToRow(Integer Value) { FToRow = Value; }
  bool IsEmpty() const { return FFromCol == 0 && FToCol == 0 && FFromRow == 0 && FToRow == 0; }
  void Clear() { FFromCol = FToCol = FFromRow = FToRow = 0; }
  TXlsWorksheetVx* Worksheet() const { return FWorksheet; }

 private:
  Integer FFromCol = 0;
  Integer FToCol = 0;
  Integer FFromRow = 0;
  Integer FToRow = 0;
  TXlsWorksheetVx* FWorksheet;
};

enum TXlsFilePrintScalingModeVx { fpsmAdjustToScaleVx, fpsmFitToPagesVx };

// Page margins in inches.
class TXlsFileWorksheetPrintPageMarginsVx : public TPersistent {
  VX_CLASS(TXlsFileWorksheetPrintPageMarginsVx, TPersistent)
 public:
  TXlsFileWorksheetPrintPageMarginsVx() = default;

  // Copies the six margins of another margins object.
  void Assign(TPersistent* Source) override;

  Double Left() const { return FLeft; }
  void SetLeft(Double Value) { FLeft = Value; }
  Double Right() const { return FRight; }
  void SetRight(Double Value) { FRight = Value; }
  Double Top() const { return FTop; }
  void SetTop(Double Value) { FTop = Value; }
  Double Bottom() const { return FBottom; }
  void SetBottom(Double Value) { FBottom = Value; }
  Double Header() const { return FHeader; }
  void SetHeader(Double Value) { FHeader = Value; }
  Double Footer() const { return FFooter; }
  void SetFooter(Double Value) { FFooter = Value; }

 private:
  Double FRight = 0.7;
  Double FHeader = 0.3;
  Double FBottom = 0.75;
  Double FFooter = 0.3;
  Double FTop = 0.75;
  Double FLeft = 0.7;
};

// How a worksheet prints. Header and footer texts use the spreadsheet's
// header/footer codes. Owns its margins.
class TXlsFileWorksheetPrintParamsVx : public TPersistent {
  VX_CLASS(TXlsFileWorksheetPrintParamsVx, TPersistent)
 public:
  explicit TXlsFileWorksheetPrintParamsVx(TXlsWorksheetVx* AWorksheet);
  ~TXlsFileWorksheetPrintParamsVx() override;

  TXlsFileWorksheetPrintPageMarginsVx* PageMargins() const { return FPageMargins.get(); }
  // Copies the values; the own margins object stays in place.
  void SetPageMargins(TXlsFileWorksheetPrintPageMarginsVx* Value);
  Integer Scale() const { return FScale; }
  void SetScale(Integer Value) { FScale = Value; }
  TXlsFilePrintScalingModeVx ScalingMode() const { return FScalingMode; }
  void SetScalingMode(TXlsFilePrintScalingModeVx Value) { FScalingMode = Value; }
  Integer FitToPagesTall() const { return FFitToPagesTall; }
  void SetFitToPagesTall(Integer Value) { FFitToPagesTall = Value; }
  Integer FitToPagesWide() const { return FFitToPagesWide; }
  void SetFitToPagesWide(Integer Value) { FFitToPagesWide = Value; }
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation Value) { FOrientation = Value; }
  bool VerticalCentered() const { return FVerticalCentered; }
  void SetVerticalCentered(bool Value) { FVerticalCentered = Value; }
  bool HorizontalCentered() const { return FHorizontalCentered; }
  void SetHorizontalCentered(bool Value) { FHorizontalCentered = Value; }
  const String& PageHeader() const { return FPageHeader; }
  void SetPageHeader(const String& Value) { FPageHeader = Value; }
  const String& PageFooter() const { return FPageFooter; }
  void SetPageFooter(const String& Value) { FPageFooter = Value; }
  TXlsWorksheetVx* Worksheet() const { return FWorksheet; }

 private:
  TXlsWorksheetVx* FWorksheet;
  std::unique_ptr<TXlsFileWorksheetPrintPageMarginsVx> FPageMargins;
  Integer FScale = 100;
  TXlsFilePrintScalingModeVx FScalingMode = fpsmAdjustToScaleVx;
  Integer FFitToPagesTall = 0;
  Integer FFitToPagesWide = 0;
  TPrinterOrientation FOrientation = poPortrait;
  bool FVerticalCentered = false;
  bool FHorizontalCentered = false;
  String FPageHeader;
  String FPageFooter;
};

class IXlsFileCellsRangeVx;

// One worksheet: a sparse array of cells by column, then row, created on
// first access; column and row descriptions; panes, autofilter, tab colour,
// outline settings and print parameters. Owns all of them. Its workbook frees
// it, unless it was removed from the workbook.
class TXlsWorksheetVx : public TObject {
  VX_CLASS(TXlsWorksheetVx, TObject)
 public:
  // Linked to AWorkbook (which may be nullptr) but not listed in it: workbooks
  // make their worksheets with AddWorksheet.
  explicit TXlsWorksheetVx(TXlsWorkbookVx* AWorkbook);
  // Frees everything it owns and leaves its workbook's tab order.
  ~TXlsWorksheetVx() override;
  TXlsWorksheetVx(const TXlsWorksheetVx&) = delete;
  TXlsWorksheetVx& operator=(const TXlsWorksheetVx&) = delete;

  // nullptr after the worksheet was removed from its workbook.
  TXlsWorkbookVx* Workbook() const { return FWorkbook; }

  const String& Name() const { return FName; }
  const String& GetName() const { return FName; }
  // A different name (exact comparison) goes through the workbook's checks;
  // the current name does nothing.
  void SetName(const String& Value);

  // The cell, created with style 0 on first access. Col must lie in
  // 0 .. 16383 and Row in 0 .. 1048575, else Exception "TXlsWorksheetVx.
  // GetCell: cell (%d, %d) is outside the worksheet".
  TXlsFileCellVx* GetCell(Integer Col, Integer Row);
  TXlsFileCellVx* Cells(Integer Col, Integer Row) { return GetCell(Col, Row); }
  // Whether a cell exists; never creates anything.
  bool GetCellDataExists(Integer Col, Integer Row) const;
  bool CellDataExists(Integer Col, Integer Row) const { return GetCellDataExists(Col, Row); }
  // The existing cell or nullptr; never creates anything.
  TXlsFileCellVx* FindCell(Integer Col, Integer Row) const;
  // Calls Proc for every existing cell, column by column from A and each
  // column top to bottom: its cost follows the cells present, not the used
  // area. Proc must neither create nor free cells.
  void ForEachCell(const std::function<void(Integer Col, Integer Row, TXlsFileCellVx* Cell)>& Proc) const;

  // Merges ColCount x RowCount cells anchored at (Col, Row); a count of 0 is
  // 1. Covered cells lose value and formula and keep their styles; an old
  // area at the anchor is unmerged first. A negative count raises
  // "TXlsWorksheetVx.MergeCell: ColCount < 0" (checked first) or "...RowCount
  // < 0", an area reaching outside the worksheet the GetCell error; nothing
  // changes then.
  void MergeCell(Integer Col, Integer Row, Integer ColCount, Integer RowCount);
  // Frees the covered cells of the area anchored at (Col, Row) and leaves the
  // anchor with counts 0 x 0. Nothing happens without a cell there.
  void UnmergerCell(Integer Col, Integer Row);

  // The largest outline level of the rows 0 .. Rows()->Count() - 1 (creating
  // the missing ones on the way), 0 without rows.
  Integer GetOutlineLevelForRows();

  // A range over the rectangle (inclusive, zero-based, not validated) for
  // restyling its cells. The range holds a plain reference to this
  // worksheet: the worksheet must outlive it.
  TInterfacePtr<IXlsFileCellsRangeVx> GetCellsRange(Integer FromCol, Integer FromRow, Integer ToCol,
                                                    Integer ToRow);

  TXlsFileColumnsVx* Columns() const { return FColumns.get(); }
  TXlsFileColumnsVx* GetColumns() const { return FColumns.get(); }
  TXlsFileRowsVx* Rows() const { return FRows.get(); }
  TXlsFileRowsVx* GetRows() const { return FRows.get(); }
  TXlsFileWorksheetDimensionVx* Dimension() const { return FDimension.get(); }
  TXlsFileWorksheetCellsRectVx* AutoFilterRange() const { return FAutoFilterRange.get(); }
  TXlsFileWorksheetPrintParamsVx* PrintParams() const { return FPrintParams.get(); }

  Integer FrozenColCount() const { return FFrozenColCount; }
  void SetFrozenColCount(Integer Value) { FFrozenColCount = Value; }
  Integer FrozenRowCount() const { return FFrozenRowCount; }
  void SetFrozenRowCount(Integer Value) { FFrozenRowCount = Value; }
  // Percent.
  Integer ZoomScale() const { return FZoomScale; }
  void SetZoomScale(Integer Value) { FZoomScale = Value; }
  // Points.
  Double DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(Double Value) { FDefaultRowHeight = Value; }
  // Character units.
  Double DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(Double Value) { FDefaultColWidth = Value; }
  // clNone: no tab colour.
  TColor TabColor() const { return FTabColor; }
  void SetTabColor(TColor Value) { FTabColor = Value; }
  // Summary rows of row groups lie below their detail.
  bool OutlineRowsSummaryBelow() const { return FOutlineRowsSummaryBelow; }
  void SetOutlineRowsSummaryBelow(bool Value) { FOutlineRowsSummaryBelow = Value; }
  // Summary columns of column groups lie right of their detail.
  bool OutlineColsSummaryRight() const { return FOutlineColsSummaryRight; }
  void SetOutlineColsSummaryRight(bool Value) { FOutlineColsSummaryRight = Value; }

 private:
  friend class TXlsWorkbookVx;
  friend class TXlsFileWorksheetDimensionVx;

  // Raises the GetCell error for a cell outside the file format's limits.
  static void CheckCellIndex(Int64 Col, Int64 Row);
  void FreeCell(Integer Col, Integer Row);
  struct TCellPool;

  String FName;
  TXlsWorkbookVx* FWorkbook;
  std::unique_ptr<TXlsFileColumnsVx> FColumns;
  // Outer index column, inner index row; a slot is empty until its cell
  // exists. The cells live in FCellPool.
  std::vector<std::vector<TXlsFileCellVx*>> FCells;
  std::unique_ptr<TCellPool> FCellPool;
  // The length of the longest column array, kept so that the dimension
  // updates in constant time.
  Integer FLongestColumn = 0;
  std::unique_ptr<TXlsFileWorksheetDimensionVx> FDimension;
  Integer FFrozenColCount = 0;
  Integer FFrozenRowCount = 0;
  std::unique_ptr<TXlsFileWorksheetCellsRectVx> FAutoFilterRange;
  std::unique_ptr<TXlsFileRowsVx> FRows;
  Integer FZoomScale = 100;
  Double FDefaultRowHeight = 15.0;
  Double FDefaultColWidth = 8.43;
  std::unique_ptr<TXlsFileWorksheetPrintParamsVx> FPrintParams;
  TColor FTabColor = clNone;
  bool FOutlineRowsSummaryBelow = true;
  bool FOutlineColsSummaryRight = true;
};

// ===========================================================================
// Cell ranges and style change sets
// ===========================================================================

// Change set of a font: each setter stores its value and marks it changed.
class TXlsFileCellsRangeFontVx : public TObject {
  VX_CLASS(TXlsFileCellsRangeFontVx, TObject)
 public:
  TXlsFileCellsRangeFontVx() = default;

  const String& Name() const { return FName; }
  void SetName(const String& Value);
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool IsBold() const { return FIsBold; }
  void SetIsBold(bool Value);
  bool IsItalic() const { return FIsItalic; }
  void SetIsItalic(bool Value);
  bool IsUnderline() const { return FIsUnderline; }
  void SetIsUnderline(bool Value);

  bool NameChanged() const { return FNameChanged; }
  bool SizeChanged() const { return FSizeChanged; }
  bool ColorChanged() const { return FColorChanged; }
  bool IsBoldChanged() const { return FIsBoldChanged; }
  bool IsItalicChanged() const { return FIsItalicChanged; }
  bool IsUnderlineChanged() const { return FIsUnderlineChanged; }
  bool HasChanges() const;

 private:
  String FName;
  bool FNameChanged = false;
  bool FIsUnderline = false;
  bool FIsUnderlineChanged = false;
  TColor FColor = 0;
  bool FColorChanged = false;
  bool FIsItalic = false;
  bool FIsItalicChanged = false;
  bool FIsBold = false;
  bool FIsBoldChanged = false;
  Integer FSize = 0;
  bool FSizeChanged = false;
};

// Change set of a fill. A colour other than 0 (black) on a fill whose
// pattern is still none also sets the pattern solid.
class TXlsFileCellsRangeFillVx : public TObject {
  VX_CLASS(TXlsFileCellsRangeFillVx, TObject)
 public:
  TXlsFileCellsRangeFillVx() = default;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TColor PatternColor() const { return FPatternColor; }
  void SetPatternColor(TColor Value);
  TXlsFileStyleFillPatternTypeVx PatternType() const { return FPatternType; }
  void SetPatternType(TXlsFileStyleFillPatternTypeVx Value);

  bool ColorChanged() const { return FColorChanged; }
  bool PatternColorChanged() const { return FPatternColorChanged; }
  bool PatternTypeChanged() const { return FPatternTypeChanged; }
  bool HasChanges() const { return FColorChanged || FPatternColorChanged || FPatternTypeChanged; }

 private:
  TColor FColor = 0;
  bool FColorChanged = false;
  TColor FPatternColor = 0;
  bool FPatternColorChanged = false;
  TXlsFileStyleFillPatternTypeVx FPatternType = fptNoneVx;
  bool FPatternTypeChanged = false;
};

// Change set of one border line. A colour on a line without style also makes
// it thin; a style on a line without colour also makes it black.
class TXlsFileCellsRangeLineVx : public TObject {
  VX_CLASS(TXlsFileCellsRangeLineVx, TObject)
 public:
  TXlsFileCellsRangeLineVx() = default;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TXlsFileCellLineStyleVx Style() const { return FStyle; }
  void SetStyle(TXlsFileCellLineStyleVx Value);

  bool ColorChanged() const { return FColorChanged; }
  bool StyleChanged() const { return FStyleChanged; }
  bool HasChanges() const { return FColorChanged || FStyleChanged; }

 private:
  TColor FColor = clNone;
  bool FColorChanged = false;
  TXlsFileCellLineStyleVx FStyle = clsNoneVx;
  bool FStyleChanged = false;
};

// Change set of a border: the four edges of the range, the lines between its
// cells and the two diagonals. Owns its lines.
class TXlsFileCellsRangeLinesVx : public TObject {
  VX_CLASS(TXlsFileCellsRangeLinesVx, TObject)
 public:
  TXlsFileCellsRangeLinesVx();
  ~TXlsFileCellsRangeLinesVx() override;

  TXlsFileCellsRangeLineVx* Left() const { return FLeft.get(); }
  TXlsFileCellsRangeLineVx* Right() const { return FRight.get(); }
  TXlsFileCellsRangeLineVx* Top() const { return FTop.get(); }
  TXlsFileCellsRangeLineVx* Bottom() const { return FBottom.get(); }
  TXlsFileCellsRangeLineVx* DiagonalDown() const { return FDiagonalDown.get(); }
  TXlsFileCellsRangeLineVx* DiagonalUp() const { return FDiagonalUp.get(); }
  TXlsFileCellsRangeLineVx* InsideVertical() const { return FInsideVertical.get(); }
  TXlsFileCellsRangeLineVx* InsideHorizontal() const { return FInsideHorizontal.get(); }
  bool HasChanges() const;
  // Two diagonals of different styles: the one whose style comes first in
  // TXlsFileCellLineStyleVx takes the style and colour of the other.
  void Normalize();

 private:
  std::unique_ptr<TXlsFileCellsRangeLineVx> FRight;
  std::unique_ptr<TXlsFileCellsRangeLineVx> FBottom;
  std::unique_ptr<TXlsFileCellsRangeLineVx> FTop;
  std::unique_ptr<TXlsFileCellsRangeLineVx> FLeft;
  std::unique_ptr<TXlsFileCellsRangeLineVx> FDiagonalDown;
  std::unique_ptr<TXlsFileCellsRangeLineVx> FDiagonalUp;
  std::unique_ptr<TXlsFileCellsRangeLineVx> FInsideVertical;
  std::unique_ptr<TXlsFileCellsRangeLineVx> FInsideHorizontal;
};

// A rectangle of cells with a change set of style attributes. Record the
// wanted changes (through Font, Fill, Border and the own setters), then
// ApplyChages gives every cell of the rectangle its current style with the
// changes laid over it. Reference-counted; get one from the worksheet's
// GetCellsRange.
class IXlsFileCellsRangeVx : public virtual IInterface {
  VX_INTERFACE(IXlsFileCellsRangeVx, "{AA282A0A-262F-41F7-BDBB-12CF5F80A105}")
 public:
  virtual TXlsFileCellsRangeLinesVx* GetBorder() = 0;
  virtual TXlsFileCharsFlowDirectionVx GetCharsFlowDirection() = 0;
  virtual TXlsFileCellsRangeFillVx* GetFill() = 0;
  virtual TXlsFileCellsRangeFontVx* GetFont() = 0;
  virtual TXlsFileCellHorzAlign GetHorzAlign() = 0;
  virtual Integer GetIndent() = 0;
  virtual String GetNumberFormat() = 0;
  virtual Integer GetRotation() = 0;
  virtual TXlsFileCellVertAlign GetVertAlign() = 0;
  virtual bool GetWrapText() = 0;
  virtual void SetHorzAlign(TXlsFileCellHorzAlign Value) = 0;
  virtual void SetIndent(Integer Value) = 0;
  virtual void SetNumberFormat(const String& Value) = 0;
  // -90 to 180 degrees; 91 to 180 are stored as -1 to -90 (clockwise). A
  // rotation other than 0 makes the character flow horizontal. Out of range:
  // Exception "SetRotation.Value is <value>. Value must be >= -90 and =< 180.".
  virtual void SetRotation(Integer Value) = 0;
  virtual void SetVertAlign(TXlsFileCellVertAlign Value) = 0;
  virtual void SetWrapText(bool Value) = 0;
  // Vertical flow resets the rotation to 0.
  virtual void SetCharsFlowDirection(TXlsFileCharsFlowDirectionVx Value) = 0;
  // Restyles every cell of the rectangle (creating missing cells). Nothing
  // recorded: no cell is touched. A cell whose new border has conflicting
  // diagonals stops it with the registry's diagonal error; the cells before
  // it (column by column) keep their new styles.
  virtual void ApplyChages() = 0;

 protected:
  ~IXlsFileCellsRangeVx() = default;
};

// The implementation of IXlsFileCellsRangeVx. Holds a plain reference to its
// worksheet, which must outlive it. Owns its change sets.
class TXlsFileCellsRangeVx : public TInterfacedObject, public IXlsFileCellsRangeVx {
  VX_CLASS(TXlsFileCellsRangeVx, TInterfacedObject)
 public:
  TXlsFileCellsRangeVx(TXlsWorksheetVx* Worksheet, Integer AFromCol, Integer AFromRow, Integer AToCol,
                       Integer AToRow);
  ~TXlsFileCellsRangeVx() override;

  TXlsFileCellsRangeLinesVx* GetBorder() override { return FBorder.get(); }
  TXlsFileCharsFlowDirectionVx GetCharsFlowDirection() override { return FCharsFlowDirection; }
  TXlsFileCellsRangeFillVx* GetFill() override { return FFill.get(); }
  TXlsFileCellsRangeFontVx* GetFont() override { return FFont.get(); }
  TXlsFileCellHorzAlign GetHorzAlign() override { return FHorzAlign; }
  Integer GetIndent() override { return FIndent; }
  String GetNumberFormat() override { return FNumberFormat; }
  Integer GetRotation() override { return FRotation; }
  TXlsFileCellVertAlign GetVertAlign() override { return FVertAlign; }
  bool GetWrapText() override { return FWrapText; }
  void SetHorzAlign(TXlsFileCellHorzAlign Value) override;
  void SetIndent(Integer Value) override;
  void SetNumberFormat(const String& Value) override;
  void SetRotation(Integer Value) override;
  void SetVertAlign(TXlsFileCellVertAlign Value) override;
  void SetWrapText(bool Value) override;
  void SetCharsFlowDirection(TXlsFileCharsFlowDirectionVx Value) override;
  void ApplyChages() override;

  TXlsFileCellsRangeLinesVx* Border() const { return FBorder.get(); }
  TXlsFileCellsRangeFillVx* Fill() const { return FFill.get(); }
  TXlsFileCellsRangeFontVx* Font() const { return FFont.get(); }
  Integer FromCol() const { return FFromCol; }
  Integer ToCol() const { return FToCol; }
  Integer FromRow() const { return FFromRow; }
  Integer ToRow() const { return FToRow; }
  TXlsWorksheetVx* Worksheet() const { return FWorksheet; }

 private:
  struct TEdges;
  bool HasChanges() const;
  const TXlsFileCellStyle* GetNewStyle(const TXlsFileCellStyle* Current, const TEdges& Edges) const;

  std::unique_ptr<TXlsFileCellsRangeLinesVx> FBorder;
  TXlsFileCharsFlowDirectionVx FCharsFlowDirection = chfdHorizontalVx;
  bool FCharsFlowDirectionChanged = false;
  std::unique_ptr<TXlsFileCellsRangeFillVx> FFill;
  std::unique_ptr<TXlsFileCellsRangeFontVx> FFont;
  Integer FFromCol;
  Integer FFromRow;
  TXlsFileCellHorzAlign FHorzAlign = chaUnassignedVx;
  bool FHorzAlignChanged = false;
  Integer FIndent = 0;
  bool FIndentChanged = false;
  String FNumberFormat;
  bool FNumberFormatChanged = false;
  Integer FRotation = 0;
  bool FRotationChanged = false;
  Integer FToCol;
  Integer FToRow;
  TXlsFileCellVertAlign FVertAlign = cvaUnassignedVx;
  bool FVertAlignChanged = false;
  TXlsWorksheetVx* FWorksheet;
  bool FWrapText = false;
  bool FWrapTextChanged = false;
};

// ===========================================================================
// Cell references and number-format conversions
// ===========================================================================

// Column letters of a column number ("A", "Z", "AA", ...); ZeroBased tells
// whether 0 or 1 is "A". A number before "A" gives the empty text.
String ZEGetA1ByCol(Integer ColNum, bool ZeroBased = true);
// The column number of column letters (case does not matter; digits and "$"
// are skipped). Any other character, no letter at all, or a number beyond
// the integer range raise Exception "Invalid column letters '…'".
Integer ZEGetColByA1(const String& AA, bool ZeroBased = true);
// "C7" as (X = 2, Y = 6); a text without a digit gives (0, 0). A row part
// that is no number raises the string-to-integer conversion error.
TPoint ZEA1CellToPoint(const String& A1);
// "B2:D5" as (1, 1, 3, 4), "C3" as (2, 2, 2, 2); zero-based, inclusive.
TRect ZEA1RectToRect(const String& A1);
// Column letters of a one-based column number given as decimal text.
String Xls19ToAZPos(const String& Number);
// The one-based column number of column letters, as decimal text.
String XlsAZTo19Pos(const String& AA);
// A display format of the class library ("#,##0.00", "dd/mm/yyyy hh:nn") as
// a spreadsheet number-format code.
String VCLDisplayFormatToXlsNumFormat(const String& DisplayFormat);
// A spreadsheet number format (its id as decimal text, and its code, empty
// for built-in formats) as a display format of the class library. The
// locale's short and long date formats come from FormatSettings().
String XlsxNumFormatToVCLFormat(const String& NumFormatId, const String& FormatCode);
// The Variant type a spreadsheet cell type name ("b", "n", "s", ...) stands for.
TVarType XlsxCellTypeNameToVaType(const String& TypeName);

}  // namespace vx
