// The XLSX reader: worksheet parts into the sparse rows and cells, and the
// transfer of a sheet into a worksheet of the model.

#include <algorithm>
#include <cmath>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysMemory.h"
#include "xlsx/XlsFileReadersVx.Internal.h"
#include "xlsx/XlsFileReadersVx.h"

namespace vx {

using namespace XlsFileReadersVx;

namespace {

// The cell reference's letters as a 0-based column; -1 when it has none, -2
// when it lies beyond the format's columns.
Integer ColumnOfRef(const String& Ref) {
  // Letters count as digits of base 26 that run from 1 to 26. For "AB12", A gives 1, B gives 1 *
  // 26 + 2 = 28, the digit 1 ends the loop, and the result is 27.
  Int64 col = 0;
  std::size_t i = 0;
  while (i < Ref.size() && Ref[i] == '$') ++i;
  // Only dollar signs before the letters are passed over here. In "$B$2" the second one ends the
  // letters, as a digit does.
  const std::size_t first = i;
  for (; i < Ref.size(); ++i) {
    char c = Ref[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    col = col * 26 + (c - 'A' + 1);
    // Leaving as soon as the limit is passed also keeps a long run of letters from overflowing
    // col.
    if (col > XlsxMaxColumnsVx) return -2;
  }
  return i == first ? -1 : static_cast<Integer>(col - 1);
}

// "2024-01-31", with "T" or a blank and "12:30:05.25" after it; a zone is
// ignored. False for anything else.
bool ParseIsoDateTime(const String& Text, TDateTime& Value) {
  const char* p = Text.c_str();
  // Takes exactly Digits digits and moves p past them. The closing null character is not a digit,
  // so a short text fails here and p stays within it.
  auto num = [&](int Digits, int& Out) {
    Out = 0;
    for (int i = 0; i < Digits; ++i, ++p) {
      if (*p < '0' || *p > '9') return false;
      Out = Out * 10 + (*p - '0');
    }
    return true;
  };
  int y, mo, d, h = 0, mi = 0, s = 0;
  double frac = 0;
  // The tests run left to right and stop at the first failure, so nothing is read after a
  // mismatch, even when that mismatch was the end of the text.
  if (!num(4, y) || *p++ != '-' || !num(2, mo) || *p++ != '-' || !num(2, d)) return false;
  if (*p == 'T' || *p == ' ') {
    ++p;
    if (!num(2, h) || *p++ != ':' || !num(2, mi)) return false;
    if (*p == ':') {
      ++p;
      if (!num(2, s)) return false;
      if (*p == '.') {
        ++p;
        double scale = 0.1;
        if (*p < '0' || *p > '9') return false;
        // Each digit weighs a tenth of the one before: ".25" gives 2 * 0.1 + 5 * 0.01 = 0.25.
        for (; *p >= '0' && *p <= '9'; ++p, scale /= 10) frac += (*p - '0') * scale;
      }
    }
    if (*p == 'Z') {
      ++p;
    } else if (*p == '+' || *p == '-') {
      ++p;
      // The zone's digits are checked for form and then dropped; the time is not shifted by them.
      int zh, zm;
      if (!num(2, zh) || *p++ != ':' || !num(2, zm)) return false;
    }
  }
  // The whole text must be used up, so a valid date with anything else behind it is refused.
  if (*p != '\0') return false;
  TDateTime date, time;
  // The digits alone allow a month 13 or a 30 February; such dates are turned down here.
  if (!TryEncodeDate(static_cast<Word>(y), static_cast<Word>(mo), static_cast<Word>(d), date)) return false;
  // 24:00:00 is the end of the day: "2024-01-31T24:00" becomes midnight of 1 February. It must be
  // handled before the check that limits hours to 23.
  if (h == 24 && mi == 0 && s == 0 && frac == 0) {
    h = 0;
    date += 1;
  }
  if (h > 23 || mi > 59 || s > 59) return false;
  // The time as a fraction of a day: 12:30:05.25 is 45005.25 seconds, about 0.5209.
  time = (h * 3600.0 + mi * 60.0 + s + frac) / 86400.0;
  Value = ComposeDateTime(date, time);
  return true;
}

// A date-time of a spreadsheet serial number, which counts a 29 February
// 1900 that never was.
TDateTime SerialToDateTime(Double Serial) { return Serial < 60 ? Serial + 1 : Serial; }

// A cell stores its type as a position in this table plus one, with 0 for none. ReadCell writes
// that number and TypeName turns it back, so both depend on the same table.
const char* const kCellTypeNames[] = {"b", "d", "e", "inlineStr", "n", "s", "str"};

// Cells a block holds: the first blocks are small, for the many small
// sheets; then large enough that blocks are few, small enough that a block
// freed early returns memory soon.
constexpr std::size_t kFirstCellBlockSize = 64;
// Capacities double from 64 up to 8192 and then stay there, except where a long row needs a larger
// block.
constexpr std::size_t kCellBlockSize = 8192;
// Freed bytes that are given back to the system at once while cells are
// handed over, and at the end.
constexpr std::size_t kReleaseStep = std::size_t(4) << 20;
// When the last blocks are gone, a remainder of less than 1 MiB is left to the allocator.
constexpr std::size_t kLeastRelease = std::size_t(1) << 20;

}  // namespace

// Most of the work is the missing case: a cell without a formula holds a null pointer, and a
// shared empty string lets the method return a reference all the same.
const String& TXlsReaderSheetCellVx::Formula() const {
  static const String kNone;
  return FFormula ? *FFormula : kNone;
}

// Empty both for a cell without a type and for one whose type is not in the table.
String TXlsReaderSheetCellVx::TypeName() const {
  return FTypeName == 0 ? String() : String(kCellTypeNames[FTypeName - 1]);
}

// Appends a cell to the last block and keeps all cells of the row being read in one block, since a
// row later refers to its cells by a pointer and a count. RowStart is the position of the row's
// first cell in the last block, and is set to 0 when the row moves to a new one. The reference
// returned holds only until the next call, which may move the cell.
TXlsReaderSheetCellVx& TXlsReaderSheetDataVx::AddCell(std::size_t& RowStart) {
  if (FCellBlocks.empty() || FCellBlocks.back().size() == FCellBlocks.back().capacity()) {
    // How many cells of the unfinished row sit at the end of the full block and have to move
    // along.
    const std::size_t inRow = FCellBlocks.empty() ? 0 : FCellBlocks.back().size() - RowStart;
    const std::size_t size =
        FCellBlocks.empty() ? kFirstCellBlockSize : std::min(2 * FCellBlocks.back().capacity(), kCellBlockSize);
    TCellBlock next;
    // Twice the row's cells leaves room for the row to grow. With 5000 cells to move, the block
    // gets 10000 places rather than 8192; a row that fills a whole block of 8192 moves to one of
    // 16384.
    next.reserve(std::max(size, 2 * inRow));
    if (inRow > 0) {
      TCellBlock& last = FCellBlocks.back();
      std::move(last.begin() + static_cast<std::ptrdiff_t>(RowStart), last.end(), std::back_inserter(next));
      // The moved cells are only shells now. Left in place, they would be taken for cells of the
      // sheet later on.
      last.erase(last.begin() + static_cast<std::ptrdiff_t>(RowStart), last.end());
      // A row that filled the whole block leaves nothing behind, so the block goes too.
      if (last.empty()) FCellBlocks.pop_back();
    }
    // Moving the block into the list hands over its storage, so the cells in it keep their
    // addresses.
    FCellBlocks.push_back(std::move(next));
    RowStart = 0;
  }
  ++FCellCount;
  return FCellBlocks.back().emplace_back();
}

// Frees the blocks in front of the one that holds Cell. With nullptr, or a cell that is in no
// remaining block, all of them go. Cells of rows already handed over must not be used after this,
// because the rows' pointers are cleared only once everything is freed.
void TXlsReaderSheetDataVx::ReleaseCellsBefore(const TXlsReaderSheetCellVx* Cell) {
  // The model grows as the blocks go. The allocator may keep what they held
  // for requests that do not come, so it is given back as it is freed.
  const std::less<const TXlsReaderSheetCellVx*> before;
  // The position is kept between calls, so a call starts at the first block not yet freed and no
  // block is counted twice.
  for (; FFirstLiveBlock < FCellBlocks.size(); ++FFirstLiveBlock) {
    TCellBlock& b = FCellBlocks[FFirstLiveBlock];
    // Pointers into different blocks are compared here. std::less orders these reliably, which the
    // plain operator does not promise.
    if (Cell && !b.empty() && !before(Cell, b.data()) && before(Cell, b.data() + b.size())) return;
    FBytesFreed += b.capacity() * sizeof(TXlsReaderSheetCellVx);
    // Swapping with an empty temporary gives up the capacity as well; clear() would keep it.
    TCellBlock().swap(b);
    if (FBytesFreed >= kReleaseStep) {
      ReleaseFreeHeapMemory();
      FBytesFreed = 0;
    }
  }
  // Everything is handed over: no row may point into freed blocks.
  for (TXlsReaderSheetRowVx& r : FRows->FRows) r.FCells = TXlsReaderSheetCellsVx();
  FCellCount = 0;
  if (FBytesFreed >= kLeastRelease) ReleaseFreeHeapMemory();
  FBytesFreed = 0;
}

// Index is the position among the cells the row really has, not a column number; FindCell looks up
// by column.
TXlsReaderSheetCellVx* TXlsReaderSheetCellsVx::GetCell(Integer Index) const {
  if (Index < 0 || Index >= Count()) XlsReaderListIndexErrorVx(Index);
  return FFirst + Index;
}

// A binary search, so the cells must be in column order without duplicates, as FinishSheetData
// leaves them. An empty row gives nullptr.
TXlsReaderSheetCellVx* TXlsReaderSheetCellsVx::FindCell(Integer Col) const {
  TXlsReaderSheetCellVx* end = FFirst + FCount;
  TXlsReaderSheetCellVx* c =
      std::lower_bound(FFirst, end, Col, [](const TXlsReaderSheetCellVx& A, Integer B) { return A.Col() < B; });
  return c != end && c->Col() == Col ? c : nullptr;
}

// Index is a position in the sparse list. With rows 0, 4 and 9 present, GetRow(1) and FindRow(4)
// give the same row.
TXlsReaderSheetRowVx* TXlsReaderSheetRowsVx::GetRow(Integer Index) {
  if (Index < 0 || Index >= Count()) XlsReaderListIndexErrorVx(Index);
  return &FRows[static_cast<std::size_t>(Index)];
}

// Searches by the 0-based row number and relies on the order that FinishSheetData sets up. A row
// the file does not list gives nullptr.
TXlsReaderSheetRowVx* TXlsReaderSheetRowsVx::FindRow(Integer RowIndex) {
  auto r = std::lower_bound(FRows.begin(), FRows.end(), RowIndex,
                            [](const TXlsReaderSheetRowVx& A, Integer B) { return A.Index() < B; });
  return r != FRows.end() && r->Index() == RowIndex ? &*r : nullptr;
}

TXlsReaderSheetVx::TXlsReaderSheetVx(TXlsFileReaderVx* AReader, const String& AName, const String& ARId)
    : FReader(AReader),
      FName(AName),
      FSheetData(std::make_unique<TXlsReaderSheetDataVx>(this)),
      FRId(ARId),
      FMergeCells(std::make_unique<TXlsReaderMergeCellsVx>(this)) {}

// Does not return: callers go on as if the checked condition held.
void TXlsReaderSheetVx::Fail(const String& What) const {
  throw Exception("XLSX sheet '" + FName + "' " + What);
}

// Gives 0-based corners that both belong to the area: "B2:D5" becomes Left 1, Top 1, Right 3,
// Bottom 4. Code that needs a width or height has to add 1 to the difference.
TRect TXlsReaderSheetVx::SheetRect(const String& Ref) const {
  // "B2:D5" or "B2"; the corners in order.
  const std::size_t colon = Ref.find(':');
  // Without a colon the length is npos, which takes the whole text, and the second corner repeats
  // the first.
  const String a = Ref.substr(0, colon);
  const String b = colon == String::npos ? a : Ref.substr(colon + 1);
  // Splits one corner into letters and digits. Both are needed, so references to whole columns
  // ("B:D") or whole rows ("2:5") are refused.
  auto corner = [&](const String& R, Integer& Col, Integer& Row) {
    Col = ColumnOfRef(R);
    if (Col == -2) Fail("refers to a row or column beyond the worksheet");
    std::size_t i = 0;
    while (i < R.size() && (R[i] == '$' || std::isalpha(static_cast<unsigned char>(R[i])))) ++i;
    Int64 row = 0;
    if (Col < 0 || !TryParseInt(R.substr(i), row) || R.substr(i).empty() || row < 1)
      Fail("has an invalid reference '" + Ref + "'");
    // Checked while the number is still 64 bits wide, so that the cast below cannot cut it short.
    if (row > XlsxMaxRowsVx) Fail("refers to a row or column beyond the worksheet");
    Row = static_cast<Integer>(row - 1);
  };
  TRect r;
  corner(a, r.Left, r.Top);
  corner(b, r.Right, r.Bottom);
  // Columns and rows are put in order separately, so "D2:B5" also gives the area B2:D5.
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  return r;
}

namespace {

using X = TXmlPullReader;

// The depth tells this end from that of a nested element, whatever their names.
bool AtEndOf(const X& R, Integer Depth) { return R.Kind() == X::xpkEndElement && R.Depth() == Depth; }

// Runs Child for every element directly inside the current one (at its
// start; what Child leaves unread of it is passed over); the reader ends at
// the current element's end.
template <class F>
void ForEachChild(X& R, F&& Child) {
  // An element without content has no end of its own to wait for. Reading on from it would run
  // into its siblings.
  if (R.Kind() != X::xpkElement || R.IsEmptyElement()) return;
  // Taken before the first read, because the reader's depth changes with every node.
  const Integer depth = R.Depth();
  while (R.Read() && !AtEndOf(R, depth)) {
    if (R.Kind() != X::xpkElement) continue;
    Child();
    // Child may have stopped inside its element, or at its end.
    if (R.Kind() == X::xpkElement && R.Depth() == depth + 1) R.Skip();
    // Climbs out of whatever Child left half read, until the reader is back at the child's level.
    // Otherwise deeper elements would be taken for children of the current one.
    while (R.Depth() > depth + 1 && R.Read()) {
    }
  }
}

}  // namespace

// Reads the whole part in one pass. The member's name is kept first because the attribute readers
// and error messages below use it.
void TXlsReaderSheetVx::LoadSheetData(const String& MemberName) {
  FFileName = MemberName;
  FReader->ReadPartNodes(MemberName, [&](X& R) {
    // Passes over whatever stands before the root element.
    while (R.Read() && R.Kind() != X::xpkElement) {
    }
    // With another root element nothing is read, and the finishing steps do not run either.
    if (R.Kind() != X::xpkElement || R.Name() != "worksheet") return;
    ReadWorksheet(R);
  });
}

// Hands each child of the root to its reader and completes rows and columns afterwards, when all
// of them are known, whatever their order in the part.
void TXlsReaderSheetVx::ReadWorksheet(X& R) {
  TAttrReader attrs(FFileName);
  ForEachChild(R, [&] {
    const String& name = R.Name();
    if (name == "sheetPr")
      ReadSheetPr(R);
    else if (name == "pageSetUpPr")
      FPageSetup.FitToPage = BoolAttr(R, "fitToPage", false);
    else if (name == "dimension") {
      // The area itself is not kept, only checked. The sheet's size comes from the rows and cells,
      // and the flag just makes it at least one cell.
      SheetRect(attrs.Required(R, "ref"));
      FHasDimension = true;
    } else if (name == "sheetViews")
      ReadSheetViews(R);
    else if (name == "sheetFormatPr")
      ReadSheetFormatPr(R);
    else if (name == "cols")
      ReadCols(R);
    else if (name == "sheetData") {
      // A second one would add its rows to those already gathered, so it is refused instead.
      if (FSheetDataRead) Fail("has more than one sheetData");
      FSheetDataRead = true;
      ReadSheetData(R);
    } else if (name == "autoFilter")
      ReadAutoFilter(R);
    else if (name == "mergeCells")
      ReadMergeCells(R);
    else if (name == "printOptions" || name == "pageMargins" || name == "pageSetup" || name == "headerFooter")
      ReadPrintSettings(R);
  });
  // This has to come before the columns are finished: it works out FColCount, up to which they are
  // filled in.
  FinishSheetData();
  FinishCreateColumns();
}

void TXlsReaderSheetVx::ReadSheetPr(X& R) {
  ForEachChild(R, [&] {
    const String& name = R.Name();
    if (name == "pageSetUpPr")
      FPageSetup.FitToPage = BoolAttr(R, "fitToPage", false);
    else if (name == "tabColor") {
      // A colour element is small: read as a document of its own.
      TXmlDocument doc;
      // ReadOuterXml consumes the element, so nothing more is read from its attributes on the
      // reader afterwards.
      doc.LoadFromString(R.ReadOuterXml());
      FTabColor = FReader->GetColorByNode(doc.DocumentElement());
    } else if (name == "outlinePr") {
      // Both summaries count as set when the attribute is missing.
      FSummaryBelow = BoolAttr(R, "summaryBelow", true);
      FSummaryRight = BoolAttr(R, "summaryRight", true);
    }
  });
}

void TXlsReaderSheetVx::ReadSheetViews(X& R) {
  TAttrReader attrs(FFileName);
  bool first = true;
  ForEachChild(R, [&] {
    // Only the first view is read.
    if (!first) return;
    first = false;
    const String zoom = R.Attribute("zoomScale");
    // The zoom is first brought within the limits and then loses its fraction, so 87.6 becomes 87.
    // No attribute means 100.
    FZoomScale = zoom.empty() ? 100
                              : static_cast<Integer>(std::trunc(std::clamp(attrs.NumberText(zoom, "zoomScale"),
                                                                           XlsxMinZoomVx, XlsxMaxZoomVx)));
    // A split may carry a fraction; frozen panes count whole columns and
    // rows, and no more than the worksheet has.
    auto split = [&](const char* Name, Integer Current, Integer Max) {
      // A missing attribute keeps the present count, so a pane may freeze only columns or only
      // rows.
      const Double v = attrs.Number(R, Name, Current);
      // The range is checked before the cast, since a double too large for an Integer has no
      // defined result.
      if (v < 0 || v > Max) Fail("refers to a row or column beyond the worksheet");
      return static_cast<Integer>(v);
    };
    ForEachChild(R, [&] {
      // Panes in any other state, such as a plain split, leave the frozen counts alone.
      if (R.Name() != "pane" || R.Attribute("state") != "frozen") return;
      FFrozenColCount = split("xSplit", FFrozenColCount, XlsxMaxColumnsVx);
      FFrozenRowCount = split("ySplit", FFrozenRowCount, XlsxMaxRowsVx);
    });
  });
}

void TXlsReaderSheetVx::ReadSheetFormatPr(X& R) {
  TAttrReader attrs(FFileName);
  FDefaultRowHeight = attrs.Bounded(R, "defaultRowHeight", 15, 0, XlsxMaxRowHeightVx);
  // A width given in the file is stored less 0.7109375, as in ReadCols; the fallback of 8.43 is
  // already in the stored form.
  FDefaultColWidth = R.HasAttribute("defaultColWidth")
                         ? attrs.Bounded(R, "defaultColWidth", 0, 0, XlsxMaxColWidthVx) - 0.7109375
                         : 8.43;
  FOutlineLevelRow = attrs.Int(R, "outlineLevelRow", 0);
}

// Creates columns up to the highest number named and fills in those of each range. The style sheet
// must be loaded before, since the styles are looked up here.
void TXlsReaderSheetVx::ReadCols(X& R) {
  TAttrReader attrs(FFileName);
  TXlsReaderSheetColumnsVx& cols = *FSheetData->FColumns;
  TXlsReaderCellFormatsVx& formats = *FReader->StyleSheet()->CellFormats();
  ForEachChild(R, [&] {
    if (R.Name() != "col") return;
    const Integer first = attrs.Int(R, "min");
    const Integer last = attrs.Int(R, "max");
    // Checked before the list grows, so a wild number cannot make it create columns without end.
    if (first < 1 || last > XlsxMaxColumnsVx) Fail("refers to a row or column beyond the worksheet");
    // The default has 0.7109375 added because the same amount is taken off below, which leaves
    // 8.43.
    const Double width = attrs.Bounded(R, "width", 8.43 + 0.7109375, 0, XlsxMaxColWidthVx);
    const bool hidden = BoolAttr(R, "hidden", false);
    const Integer level = attrs.Int(R, "outlineLevel", 0);
    const bool collapsed = BoolAttr(R, "collapsed", false);
    // nullptr means the column has no style of its own, and the transfer then adds no cells for
    // it.
    TXlsReaderCellFormatItemVx* style = R.HasAttribute("style") ? formats.GetFormat(attrs.Int(R, "style")) : nullptr;
    // Each column by its number: ranges out of order or overlapping land
    // where they say, a later one over an earlier.
    while (cols.Count() < last) cols.Add();
    // The file counts from 1 and includes both ends: min 3 and max 5 set the columns 2, 3 and 4
    // here.
    for (Integer i = first - 1; i < last; ++i) {
      TXlsReaderSheetColumnVx* c = cols.Items(i);
      c->FWidth = width - 0.7109375;
      c->FVisible = !hidden;
      c->FOutlineLevel = level;
      c->FCollapsed = collapsed;
      c->FStyle = style;
    }
  });
}

// Fills up to the last column that has a cell. It runs at the end so that the default width is
// known wherever it stood in the part.
void TXlsReaderSheetVx::FinishCreateColumns() {
  TXlsReaderSheetColumnsVx& cols = *FSheetData->FColumns;
  while (cols.Count() < FColCount) cols.Add();
  // A width of -1.0 marks a column that no range has set. A width read from the file cannot be
  // mistaken for it, as even 0 is stored as -0.7109375.
  for (Integer i = 0; i < cols.Count(); ++i)
    if (cols.Items(i)->FWidth == -1.0) cols.Items(i)->FWidth = FDefaultColWidth;
}

void TXlsReaderSheetVx::ReadSheetData(X& R) {
  TAttrReader attrs(FFileName);
  Int64 r = 0;  // 1-based
  ForEachChild(R, [&] {
    if (R.Name() != "row") return;
    // A row without a number follows the one before: after row 5 comes 6, and the first is 1.
    r = R.HasAttribute("r") ? attrs.Int(R, "r") : r + 1;
    if (r < 1 || r > XlsxMaxRowsVx) Fail("refers to a row or column beyond the worksheet");
    ReadRow(R, static_cast<Integer>(r - 1));
  });
}

void TXlsReaderSheetVx::ReadRow(X& R, Integer Row) {
  TAttrReader attrs(FFileName);
  std::vector<TXlsReaderSheetRowVx>& rows = FSheetData->FRows->FRows;
  // The reference stays good to the end of the method because no other row is added while this one
  // is read.
  TXlsReaderSheetRowVx& row = rows.emplace_back();
  row.FIndex = Row;
  if (R.HasAttribute("ht")) {
    row.FHeight = attrs.Bounded(R, "ht", 0, 0, XlsxMaxRowHeightVx);
    row.FHeightHasValue = true;
  }
  row.FVisible = !BoolAttr(R, "hidden", false);
  row.FOutlineLevel = attrs.Int(R, "outlineLevel", 0);
  row.FCollapsed = BoolAttr(R, "collapsed", false);
  // Where this row's first cell will go. AddCell changes it when the row moves to another block,
  // so one variable serves the whole row.
  std::size_t rowStart = FSheetData->NextRowStart();
  // One before the first column, so that a first cell without a reference lands in column 0.
  Integer col = -1;
  ForEachChild(R, [&] {
    if (R.Name() != "c") return;
    // Only the letters of the reference count; the row is that of the enclosing element. A cell
    // without a reference follows its neighbour: after C comes D.
    col = R.HasAttribute("r") ? ColumnOfRef(R.Attribute("r")) : col + 1;
    // Counting on from the cell before never gives -1, so it can only mean a reference without
    // letters.
    if (col == -1) Fail("has an invalid reference '" + R.Attribute("r") + "'");
    if (col < 0 || col >= XlsxMaxColumnsVx) Fail("refers to a row or column beyond the worksheet");
    // Only used until the next cell is added, which may move this one to another block.
    TXlsReaderSheetCellVx& cell = FSheetData->AddCell(rowStart);
    cell.FRow = Row;
    cell.FCol = col;
    ReadCell(R, cell);
  });
}

// Sets type and style from the attributes, then the value from the child elements, and last turns
// numbers into dates where the format asks for it. That step needs both the style and the value,
// so it has to stay at the end.
void TXlsReaderSheetVx::ReadCell(X& R, TXlsReaderSheetCellVx& Cell) {
  TAttrReader attrs(FFileName);
  TXlsReaderCellFormatsVx& formats = *FReader->StyleSheet()->CellFormats();
  const String t = R.Attribute("t");
  for (UInt8 i = 0; i < std::size(kCellTypeNames); ++i)
    if (t == kCellTypeNames[i]) Cell.FTypeName = static_cast<UInt8>(i + 1);
  const String type = Cell.TypeName();
  Cell.FVarType = XlsxCellTypeNameToVaType(type);
  const String s = R.Attribute("s");
  // A cell without a style takes the first format, or none if the style sheet has no formats.
  Cell.FStyle = !s.empty() ? formats.GetFormat(attrs.IntText(s, "s"))
                           : (formats.Count() > 0 ? formats.GetFormat(0) : nullptr);
  ForEachChild(R, [&] {
    const String& name = R.Name();
    if (name == "v") {
      const String text = R.ReadElementText();
      // An empty value is no value (a formula whose result was never cached);
      // blanks alone are none either, but in a text.
      if (type != "str" && type != "inlineStr" && Trim(text).empty()) return;
      if (Cell.FVarType == varDouble) {
        Cell.FValue = attrs.NumberText(text, "v");
      } else if (type == "s") {
        // The index is kept beside the text it stands for.
        Cell.FSharedString = attrs.IntText(text, "v");
        Cell.FValue = FReader->SharedStrings()->CellValue(Cell.FSharedString);
      } else if (type == "b") {
        const String b = Trim(text);
        if (b == "1" || b == "true")
          Cell.FValue = true;
        else if (b == "0" || b == "false")
          Cell.FValue = false;
        else
          PartError(FFileName, "'" + text + "' is not a Boolean (v)");
      } else if (type == "d") {
        TDateTime dt = 0;
        if (!text.empty() && !ParseIsoDateTime(Trim(text), dt))
          PartError(FFileName, "'" + text + "' is not a date (v)");
        if (!text.empty()) Cell.FValue = VarFromDateTime(dt);
      } else {
        // What is left are texts and error values, kept as text.
        Cell.FValue = XlsxDecodeTextVx(text);
      }
    } else if (name == "f") {
      const String formula = XlsxDecodeTextVx(R.ReadElementText());
      // An f element without text leaves the cell with its value alone, and no string is allocated
      // for it.
      if (!formula.empty()) Cell.FFormula = std::make_unique<String>(formula);
    } else if (name == "is" && type == "inlineStr") {
      // The texts of the string and of its runs.
      String text;
      ForEachChild(R, [&] {
        if (R.Name() == "t")
          text += R.ReadElementText();
        else if (R.Name() == "r") {
          // Of each run only the first text counts. Elements other than t and r, such as phonetic
          // hints, add nothing.
          bool firstText = true;
          ForEachChild(R, [&] {
            if (R.Name() != "t" || !firstText) return;
            firstText = false;
            text += R.ReadElementText();
          });
        }
      });
      // Decoded once, after the pieces are joined.
      Cell.FValue = XlsxDecodeTextVx(text);
    }
  });
  const TXlsReaderNumFormatVx* format = Cell.FStyle ? Cell.FStyle->Format() : nullptr;
  if (!format || format->VCLDisplayFormat().empty() || format->VarType() != varDate) return;
  // Date and time formats give date-times: serial numbers, and the text the
  // library writes for date-times before the serial numbers begin.
  if (Cell.FVarType == varDouble) {
    // The type becomes a date even when the cell has no value; only a number that is really there
    // is converted below.
    Cell.FVarType = varDate;
    // Serial 1 is 1 January 1900, but TDateTime counts from 30 December 1899 and needs 2 for it,
    // so serials below 60 move up by one. From 61 on, 1 March 1900, both counts agree.
    if (Cell.FValue.VType() == varDouble) Cell.FValue = VarFromDateTime(SerialToDateTime(Cell.FValue.AsDouble()));
  } else if (type == "str" && Cell.FValue.VType() != varEmpty) {
    TDateTime dt = 0;
    // A text that is no date-time stays as it is; unlike in a cell of type "d", this is no error.
    if (ParseIsoDateTime(Cell.FValue.AsString(), dt)) Cell.FValue = VarFromDateTime(dt);
  }
}

// Brings rows and cells into order with one entry for each place, links each row to its cells and
// measures the sheet. The columns must have been read, as their styles count towards the size
// limit. No cell may be added or moved afterwards, because the rows then hold pointers into the
// blocks.
void TXlsReaderSheetVx::FinishSheetData() {
  TXlsReaderSheetDataVx& data = *FSheetData;
  std::vector<TXlsReaderSheetRowVx>& rows = data.FRows->FRows;
  // Files list rows and cells in order as a rule; otherwise the later of
  // two elements for one place replaces the earlier (a row's height only
  // when it gives one).
  auto cellBefore = [](const TXlsReaderSheetCellVx& A, const TXlsReaderSheetCellVx& B) {
    return A.FRow != B.FRow ? A.FRow < B.FRow : A.FCol < B.FCol;
  };
  // A row read twice may also have its cells in two blocks.
  bool ordered = true;
  // Carried over from block to block, so the first cell of one is compared with the last of the
  // block before.
  const TXlsReaderSheetCellVx* prev = nullptr;
  for (const TXlsReaderSheetDataVx::TCellBlock& b : data.FCellBlocks)
    for (std::size_t i = 0; i < b.size() && ordered; ++i) {
      // Not being before its successor covers both wrong order and a duplicate. The second test
      // finds a row whose cells are in order but continue in another block, which the linking
      // below could not express.
      if (prev && (!cellBefore(*prev, b[i]) || (i == 0 && prev->FRow == b[i].FRow))) ordered = false;
      prev = &b[i];
    }
  if (!ordered) {
    // Everything goes into one block, and each old one is freed as soon as it is emptied, to keep
    // the peak of memory down.
    TXlsReaderSheetDataVx::TCellBlock cells;
    cells.reserve(static_cast<std::size_t>(data.FCellCount));
    for (TXlsReaderSheetDataVx::TCellBlock& b : data.FCellBlocks) {
      std::move(b.begin(), b.end(), std::back_inserter(cells));
      TXlsReaderSheetDataVx::TCellBlock().swap(b);
    }
    // It must be stable: cells for one place then stay in file order, and the last of them is the
    // one to keep.
    std::stable_sort(cells.begin(), cells.end(), cellBefore);
    std::size_t kept = 0;
    // A cell is kept only if the next one is for another place. Of B, B, C the first B is dropped,
    // the second moves to position 0 and C to 1.
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (i + 1 == cells.size() || cellBefore(cells[i], cells[i + 1])) {
        // A cell already in its place is not moved onto itself, which could lose its contents.
        if (kept != i) cells[kept] = std::move(cells[i]);
        ++kept;
      }
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(kept), cells.end());
    data.FCellBlocks.clear();
    data.FCellBlocks.push_back(std::move(cells));
    data.FCellCount = static_cast<Integer>(kept);
  }
  auto rowBefore = [](const TXlsReaderSheetRowVx& A, const TXlsReaderSheetRowVx& B) { return A.FIndex < B.FIndex; };
  // (A sort takes a buffer of its own even for rows in order.)
  if (!std::is_sorted(rows.begin(), rows.end(), rowBefore)) std::stable_sort(rows.begin(), rows.end(), rowBefore);
  std::vector<TXlsReaderSheetRowVx> merged;
  auto sameRow = [](const TXlsReaderSheetRowVx& A, const TXlsReaderSheetRowVx& B) { return A.FIndex == B.FIndex; };
  // Rows twice for one place are rare: the others are not copied.
  if (std::adjacent_find(rows.begin(), rows.end(), sameRow) != rows.end())
    for (TXlsReaderSheetRowVx& r : rows) {
      // The rows are sorted, so a repeated row is always next to the one it belongs to, and the
      // later one is merged into it.
      if (!merged.empty() && sameRow(merged.back(), r)) {
        TXlsReaderSheetRowVx& m = merged.back();
        if (r.FHeightHasValue) {
          m.FHeight = r.FHeight;
          m.FHeightHasValue = true;
        }
        m.FVisible = r.FVisible;
        m.FOutlineLevel = r.FOutlineLevel;
        m.FCollapsed = r.FCollapsed;
      } else {
        merged.push_back(r);
      }
    }
  // merged is filled only when there were duplicates; otherwise the rows stay as they are.
  if (!merged.empty()) rows.swap(merged);
  // Every row's cells, and the size the cells span. A row's cells lie in
  // one block.
  std::vector<TXlsReaderSheetDataVx::TCellBlock>& blocks = data.FCellBlocks;
  // Rows and cells are walked together, once. This works because both are sorted and each cell's
  // row was added in ReadRow before the cell; a cell without its row would hold up all that
  // follow.
  std::size_t block = 0, c = 0;
  Integer lastCol = -1;
  for (TXlsReaderSheetRowVx& r : rows) {
    // A loop rather than a single step, so that empty blocks are passed over too.
    while (block < blocks.size() && c == blocks[block].size()) {
      ++block;
      c = 0;
    }
    // The cells are used up, and the rows that remain have none.
    if (block == blocks.size()) {
      r.FCells = TXlsReaderSheetCellsVx();
      continue;
    }
    TXlsReaderSheetDataVx::TCellBlock& cells = blocks[block];
    const std::size_t first = c;
    while (c < cells.size() && cells[c].FRow == r.FIndex) lastCol = std::max(lastCol, cells[c++].FCol);
    // A row without cells gets a count of 0, and its pointer is then not to be read.
    r.FCells.FFirst = cells.data() + first;
    r.FCells.FCount = static_cast<Integer>(c - first);
  }
  // The last row's number plus one, not the number of rows listed: a sheet with only row 10 has a
  // count of 10.
  FRowCount = rows.empty() ? 0 : rows.back().FIndex + 1;
  FColCount = lastCol + 1;
  if (FHasDimension) {
    FColCount = std::max(FColCount, 1);
    FRowCount = std::max(FRowCount, 1);
  }
  FSheetData->FRowCount = FRowCount;
  // The model gets a cell for each cell here, and one for each column
  // style in a row before its last cell (see the transfer).
  const TXlsReaderSheetColumnsVx& columns = *FSheetData->FColumns;
  // Entry i holds how many of the first i columns have a style. With A and C styled out of three
  // columns it is 0, 1, 1, 2, so a row that ends in D adds 2 cells.
  std::vector<Integer> styledBefore(static_cast<std::size_t>(columns.Count()) + 1, 0);
  for (Integer i = 0; i < columns.Count(); ++i)
    styledBefore[static_cast<std::size_t>(i) + 1] = styledBefore[static_cast<std::size_t>(i)] +
                                                    (columns.GetCol(i)->Style() ? 1 : 0);
  // An upper bound: a styled column that also has a cell in the row is counted for both. The sum
  // is 64 bits wide and checked after each row with cells.
  Int64 modelCells = data.FCellCount;
  for (const TXlsReaderSheetRowVx& r : rows) {
    if (r.FCells.FCount == 0) continue;
    const Integer last = r.FCells.FFirst[r.FCells.FCount - 1].FCol;
    // A last cell beyond the known columns takes the total for all of them.
    modelCells += styledBefore[static_cast<std::size_t>(std::min(last, columns.Count()))];
    if (modelCells > XlsxMaxGridCellsVx) Fail("is too large to read");
  }
}

void TXlsReaderSheetVx::ReadMergeCells(X& R) {
  TAttrReader attrs(FFileName);
  // The sum over all merged areas, checked before each one is added, so many ranges cannot pass
  // the limit together. B2:D5 counts 3 * 4 = 12 cells.
  Int64 area = 0;
  ForEachChild(R, [&] {
    if (R.Name() != "mergeCell") return;
    const TRect r = SheetRect(attrs.Required(R, "ref"));
    // The model holds a cell for every merged one.
    area += (Int64(r.Right) - r.Left + 1) * (Int64(r.Bottom) - r.Top + 1);
    if (area > XlsxMaxGridCellsVx) Fail("is too large to read");
    FMergeCells->Add(r);
  });
}

void TXlsReaderSheetVx::ReadAutoFilter(X& R) {
  TAttrReader attrs(FFileName);
  const String ref = attrs.Required(R, "ref");
  // An empty reference means no filter, and the stored range stays untouched.
  if (ref.empty()) return;
  const TRect r = SheetRect(ref);
  FAutoFilter.FromCol = r.Left;
  FAutoFilter.ToCol = r.Right;
  FAutoFilter.FromRow = r.Top;
  FAutoFilter.ToRow = r.Bottom;
}

void TXlsReaderSheetVx::ReadPrintSettings(X& R) {
  TAttrReader attrs(FFileName);
  const String name = R.Name();
  if (name == "printOptions") {
    FPageSetup.HorizontalCentered = BoolAttr(R, "horizontalCentered", false);
    FPageSetup.VerticalCentered = BoolAttr(R, "verticalCentered", false);
  } else if (name == "pageMargins") {
    // Each entry refers to the field itself, so the loop writes straight into the page margins. A
    // missing attribute leaves its margin as it was.
    const struct {
      const char* Name;
      Double& Value;
    } margins[] = {{"footer", FPageMargins.Footer}, {"header", FPageMargins.Header}, {"bottom", FPageMargins.Bottom},
                   {"top", FPageMargins.Top},       {"right", FPageMargins.Right},   {"left", FPageMargins.Left}};
    for (const auto& m : margins)
      if (!R.Attribute(m.Name).empty()) m.Value = attrs.Number(R, m.Name);
  } else if (name == "pageSetup") {
    // Anything but "landscape", a missing attribute included, gives portrait.
    FPageSetup.Orientation = R.Attribute("orientation") == "landscape" ? poLandscape : poPortrait;
    const struct {
      const char* Name;
      Integer& Value;
    } ints[] = {{"fitToHeight", FPageSetup.FitToHeight}, {"fitToWidth", FPageSetup.FitToWidth},
                {"scale", FPageSetup.Scale}};
    for (const auto& i : ints)
      if (!R.Attribute(i.Name).empty()) i.Value = attrs.Int(R, i.Name);
  } else if (name == "headerFooter") {
    ForEachChild(R, [&] {
      if (R.Name() == "oddHeader") FPageSetup.OddPageHeader = XlsxDecodeTextVx(R.ReadElementText());
      if (R.Name() == "oddFooter") FPageSetup.OddPageFooter = XlsxDecodeTextVx(R.ReadElementText());
    });
  }
}

// ---------------------------------------------------------------------------
// Transfer

namespace {

const TXlsReaderBorderLineVx kLineOrder[6] = {blTopVx, blBottomVx, blLeftVx, blRightVx, blDiagonalDownVx,
                                              blDiagonalUpVx};

// Finds the model's line for a line of the reader. ApplyStyle uses the result unchecked, so each
// line in kLineOrder needs a case here.
TXlsFileCellsRangeLineVx* RangeLine(TXlsFileCellsRangeLinesVx* B, TXlsReaderBorderLineVx Line) {
  switch (Line) {
    case blTopVx: return B->Top();
    case blBottomVx: return B->Bottom();
    case blLeftVx: return B->Left();
    case blRightVx: return B->Right();
    case blDiagonalDownVx: return B->DiagonalDown();
    case blDiagonalUpVx: return B->DiagonalUp();
  }
  return nullptr;
}

// Copies a format of the file to a range of the model. Style must not be nullptr; the callers test
// for that. ApplyChages comes last, after every property has been set.
void ApplyStyle(IXlsFileCellsRangeVx* Range, const TXlsReaderCellFormatItemVx* Style) {
  TXlsFileCellsRangeFontVx* font = Range->GetFont();
  const TXlsReaderStyleFont* f = Style->Font();
  font->SetSize(f->Size());
  font->SetName(f->Name());
  font->SetColor(f->Color());
  font->SetIsBold(f->Style().Contains(fsBold));
  font->SetIsItalic(f->Style().Contains(fsItalic));
  font->SetIsUnderline(f->Style().Contains(fsUnderline));
  TXlsFileCellsRangeFillVx* fill = Range->GetFill();
  fill->SetColor(Style->Fill()->ForegroundColor());
  fill->SetPatternColor(Style->Fill()->BackgroundColor());
  fill->SetPatternType(Style->Fill()->PatternType());
  Range->SetVertAlign(Style->VerticalAlignment());
  Range->SetHorzAlign(Style->HorizontalAlignment());
  if (const TXlsReaderNumFormatVx* nf = Style->Format()) {
    // A format of the file's own is passed on as its text, a standard one as its number in
    // brackets, such as "[14]". Number 0 is not passed on at all.
    if (!nf->IsStandardNumFormat())
      Range->SetNumberFormat(nf->NumFormatStr());
    else if (nf->NumFormatId() != "0")
      Range->SetNumberFormat("[" + nf->NumFormatId() + "]");
  }
  const TXlsReaderStyleBorderVx* b = Style->Border();
  // Lines the format does not define are left as they are in the range.
  for (TXlsReaderBorderLineVx line : kLineOrder)
    if (b->LineStyleAssigned(line)) {
      TXlsFileCellsRangeLineVx* l = RangeLine(Range->GetBorder(), line);
      l->SetStyle(b->LineStyle(line));
      l->SetColor(b->LineColor(line));
    }
  Range->SetWrapText(Style->WordWrap());
  Range->SetIndent(Style->Indent());
  // 255 is not an angle but stands for characters set one below the other, so it goes to the flow
  // direction.
  if (Style->TextRotation() == 255)
    Range->SetCharsFlowDirection(chfdVerticalVx);
  else
    Range->SetRotation(Style->TextRotation());
  Range->ApplyChages();
}

}  // namespace

// Copies a sheet that has been read into the model: settings and columns, then rows, cells, merged
// areas and print settings. With FHandOverCells set, the reader's cells are freed on the way, so
// the sheet can be transferred only once.
void TXlsFileReaderVx::LoadSheet(TXlsWorksheetVx* Worksheet, TXlsReaderSheetVx* SheetReader) {
  TXlsReaderSheetVx& s = *SheetReader;
  Worksheet->SetZoomScale(s.ZoomScale());
  Worksheet->SetDefaultColWidth(s.DefaultColWidth());
  Worksheet->SetDefaultRowHeight(s.DefaultRowHeight());
  if (!s.AutoFilter().IsEmpty()) {
    TXlsFileWorksheetCellsRectVx* af = Worksheet->AutoFilterRange();
    af->SetFromCol(s.AutoFilter().FromCol);
    af->SetToCol(s.AutoFilter().ToCol);
    af->SetFromRow(s.AutoFilter().FromRow);
    af->SetToRow(s.AutoFilter().ToRow);
  }
  TXlsReaderSheetColumnsVx& cols = *s.SheetData()->Columns();
  // All columns are passed on, with their default widths where the file gave none. Their styles
  // are not set here but reach the model through the cells.
  for (Integer i = 0; i < cols.Count(); ++i) {
    const TXlsReaderSheetColumnVx* rc = cols.GetCol(i);
    TXlsFileColumnVx* mc = Worksheet->Columns()->GetColumn(i);
    mc->SetWidth(rc->Width());
    mc->SetVisible(rc->Visible());
    mc->SetOutlineLevel(rc->OutlineLevel());
    mc->SetOutlineNodeCollapsed(rc->Collapsed());
  }
  TXlsReaderSheetRowsVx& rows = *s.SheetData()->Rows();
  for (Integer i = 0; i < rows.Count(); ++i) {
    const TXlsReaderSheetRowVx* rr = rows.GetRow(i);
    TXlsFileRowVx* mr = Worksheet->Rows()->GetRow(rr->Index());
    // Without a height of its own the row is left to the worksheet's default.
    if (rr->HeightHasValue()) mr->SetHeight(rr->Height());
    mr->SetVisible(rr->Visible());
    mr->SetOutlineLevel(rr->OutlineLevel());
    mr->SetOutlineNodeCollapsed(rr->Collapsed());
  }
  Worksheet->SetOutlineRowsSummaryBelow(s.SummaryBelow());
  Worksheet->SetOutlineColsSummaryRight(s.SummaryRight());

  // The model gets the cells of the file, and in each row a cell with the
  // column's style for every styled column before the row's last cell.
  struct TPlace {
    Integer Col;
    const TXlsReaderCellFormatItemVx* Style;
    const TXlsReaderSheetCellVx* Cell;  // nullptr: the column's style alone
  };
  // Declared outside the loop so that its memory is used again for each row.
  std::vector<TPlace> places;
  TXlsReaderSheetDataVx& data = *s.SheetData();
  // The rows must be taken in ascending order, since the cells before the current row's first one
  // may be freed on the way.
  for (Integer r = 0; r < rows.Count(); ++r) {
    TXlsReaderSheetRowVx& row = *rows.GetRow(r);
    const TXlsReaderSheetCellsVx& cells = *row.Cells();
    // The rows before are in the model: their cells can go.
    if (FHandOverCells && cells.Count() > 0) data.ReleaseCellsBefore(cells.GetCell(0));
    places.clear();
    Integer next = 0;  // the next column a styled column may fill
    // Adds the styled columns from next up to, but not including, End. With A and C styled and the
    // only cell in D, it adds A and C, and D follows as the cell itself.
    auto fillTo = [&](Integer End) {
      for (; next < End && next < cols.Count(); ++next)
        if (const TXlsReaderCellFormatItemVx* style = cols.GetCol(next)->Style())
          places.push_back({next, style, nullptr});
      // End may lie beyond the known columns, where the loop stops early.
      next = std::max(next, End);
    };
    for (Integer i = 0; i < cells.Count(); ++i) {
      const TXlsReaderSheetCellVx* cell = cells.GetCell(i);
      fillTo(cell->Col());
      places.push_back({cell->Col(), cell->Style(), cell});
      // The cell's own style takes the place of its column's. Nothing is filled after the last
      // cell, so a row without cells gets none at all.
      next = cell->Col() + 1;
    }
    const Integer rowIndex = row.Index();
    for (std::size_t p = 0; p < places.size();) {
      // A run of adjacent cells of one format takes one range: the result is
      // the same as cell by cell unless the format has left or right lines,
      // which a wider range would draw only at its ends.
      const TXlsReaderCellFormatItemVx* style = places[p].Style;
      // The run covers the places from p up to, but not including, end, and always has at least
      // one.
      std::size_t end = p + 1;
      // Formats are compared by pointer, and the columns must follow each other without a gap: B,
      // C, E of one format give the ranges B:C and E.
      if (style && !style->Border()->HasSideLines())
        while (end < places.size() && places[end].Style == style && places[end].Col == places[end - 1].Col + 1) ++end;
      if (style) {
        TInterfacePtr<IXlsFileCellsRangeVx> range =
            Worksheet->GetCellsRange(places[p].Col, rowIndex, places[end - 1].Col, rowIndex);
        ApplyStyle(range.get(), style);
      }
      for (; p < end; ++p) {
        TXlsFileCellVx* mc = Worksheet->GetCell(places[p].Col, rowIndex);
        const TXlsReaderSheetCellVx* rc = places[p].Cell;
        // This place exists only for its column's style, which has been applied above.
        if (!rc) continue;
        const Variant& v = rc->Value();
        if (v.VType() != varEmpty) mc->SetValue(v);
        if (!rc->Formula().empty()) mc->SetFormula(rc->Formula());
      }
    }
  }
  // An empty sheet with a dimension keeps its one cell.
  if (s.HasDimension() && !Worksheet->CellDataExists(0, 0)) {
    // The one cell takes the style of the first column, if that has one.
    const TXlsReaderCellFormatItemVx* style = cols.Count() > 0 ? cols.GetCol(0)->Style() : nullptr;
    if (style) {
      TInterfacePtr<IXlsFileCellsRangeVx> range = Worksheet->GetCellsRange(0, 0, 0, 0);
      ApplyStyle(range.get(), style);
    }
    Worksheet->GetCell(0, 0);
  }
  for (Integer i = 0; i < s.MergeCells()->Count(); ++i) {
    const TRect& m = s.MergeCells()->GetMergeCell(i)->MergeRect();
    // MergeCell takes a size instead of a second corner, and the corners both belong to the area:
    // B2:D5 gives 3 columns and 4 rows.
    Worksheet->MergeCell(m.Left, m.Top, m.Right - m.Left + 1, m.Bottom - m.Top + 1);
  }
  Worksheet->SetFrozenColCount(s.FrozenColCount());
  Worksheet->SetFrozenRowCount(s.FrozenRowCount());
  if (s.TabColor() != clNone) Worksheet->SetTabColor(s.TabColor());
  TXlsFileWorksheetPrintParamsVx* pp = Worksheet->PrintParams();
  TXlsFileWorksheetPrintPageMarginsVx* pm = pp->PageMargins();
  pm->SetLeft(s.PageMargins().Left);
  pm->SetTop(s.PageMargins().Top);
  pm->SetRight(s.PageMargins().Right);
  pm->SetBottom(s.PageMargins().Bottom);
  pm->SetHeader(s.PageMargins().Header);
  pm->SetFooter(s.PageMargins().Footer);
  // A scale of 0 is not passed on, and the model keeps its own.
  if (s.PageSetup().Scale != 0) pp->SetScale(s.PageSetup().Scale);
  pp->SetFitToPagesWide(s.PageSetup().FitToWidth);
  pp->SetFitToPagesTall(s.PageSetup().FitToHeight);
  pp->SetScalingMode(s.PageSetup().FitToPage ? fpsmFitToPagesVx : fpsmAdjustToScaleVx);
  pp->SetOrientation(s.PageSetup().Orientation);
  pp->SetVerticalCentered(s.PageSetup().VerticalCentered);
  pp->SetHorizontalCentered(s.PageSetup().HorizontalCentered);
  pp->SetPageHeader(s.PageSetup().OddPageHeader);
  pp->SetPageFooter(s.PageSetup().OddPageFooter);
}

}  // namespace vx
