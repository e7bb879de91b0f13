// Cell ranges: change sets of style attributes laid over the styles of a
// rectangle of cells.

#include <map>
#include <tuple>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {

// Setters collect formatting changes by storing a value and marking it as changed, and the marked
// attributes are then laid over whatever style each cell of a rectangle already has. No cell is
// touched until ApplyChages runs: it evens out the diagonals, walks the rectangle and asks
// GetNewStyle for the replacement of each current style. GetNewStyle merges marked and current
// values and obtains the result from the registry of the current style, so equal results share one
// object. The marks are not cleared afterwards, so a later ApplyChages applies them again.
VX_IMPLEMENT_CLASS(TXlsFileCellsRangeFontVx)
VX_IMPLEMENT_CLASS(TXlsFileCellsRangeFillVx)
VX_IMPLEMENT_CLASS(TXlsFileCellsRangeLineVx)
VX_IMPLEMENT_CLASS(TXlsFileCellsRangeLinesVx)
VX_IMPLEMENT_CLASS(TXlsFileCellsRangeVx)

// ---------------------------------------------------------------------------
// Change sets

void TXlsFileCellsRangeFontVx::SetName(const String& Value) {
  FName = Value;
  // The mark is kept apart from the value because no value could mean "untouched":
  // SetIsBold(false) has to remove bold from the cells, while an unmarked flag leaves them as they
  // are.
  FNameChanged = true;
}

void TXlsFileCellsRangeFontVx::SetSize(Integer Value) {
  FSize = Value;
  FSizeChanged = true;
}

void TXlsFileCellsRangeFontVx::SetColor(TColor Value) {
  FColor = Value;
  FColorChanged = true;
}

void TXlsFileCellsRangeFontVx::SetIsBold(bool Value) {
  FIsBold = Value;
  FIsBoldChanged = true;
}

void TXlsFileCellsRangeFontVx::SetIsItalic(bool Value) {
  FIsItalic = Value;
  FIsItalicChanged = true;
}

void TXlsFileCellsRangeFontVx::SetIsUnderline(bool Value) {
  FIsUnderline = Value;
  FIsUnderlineChanged = true;
}

bool TXlsFileCellsRangeFontVx::HasChanges() const {
  return FNameChanged || FSizeChanged || FColorChanged || FIsBoldChanged || FIsItalicChanged || FIsUnderlineChanged;
}

// The order of calls matters: SetPatternType(fptNoneVx) followed by a non-zero colour ends up
// solid, while the same calls the other way round leave the fill without a pattern.
void TXlsFileCellsRangeFillVx::SetColor(TColor Value) {
  FColor = Value;
  // A colour is meant to show, which a fill without pattern does not; black
  // (0) is also the "no colour given" value and leaves the pattern alone.
  if (Value != 0 && FPatternType == fptNoneVx) SetPatternType(fptSolidVx);
  FColorChanged = true;
}

void TXlsFileCellsRangeFillVx::SetPatternColor(TColor Value) {
  FPatternColor = Value;
  FPatternColorChanged = true;
}

void TXlsFileCellsRangeFillVx::SetPatternType(TXlsFileStyleFillPatternTypeVx Value) {
  FPatternType = Value;
  FPatternTypeChanged = true;
}

void TXlsFileCellsRangeLineVx::SetColor(TColor Value) {
  FColor = Value;
  // A colour alone would draw nothing, so a line without a style becomes thin. SetStyle marks the
  // style as well, so the merge takes both values from this change set.
  if (FStyle == clsNoneVx) SetStyle(clsThinVx);
  FColorChanged = true;
}

void TXlsFileCellsRangeLineVx::SetStyle(TXlsFileCellLineStyleVx Value) {
  FStyle = Value;
  // The counterpart of the rule in SetColor: a styled line without a colour becomes black. Each
  // setter stores its own value before calling the other, which is what ends the mutual calls:
  // SetColor(clBlack) finds a thin style already stored and goes no further.
  if (FColor == clNone) SetColor(clBlack);
  FStyleChanged = true;
}

TXlsFileCellsRangeLinesVx::TXlsFileCellsRangeLinesVx()
    : FRight(new TXlsFileCellsRangeLineVx),
      FBottom(new TXlsFileCellsRangeLineVx),
      FTop(new TXlsFileCellsRangeLineVx),
      FLeft(new TXlsFileCellsRangeLineVx),
      FDiagonalDown(new TXlsFileCellsRangeLineVx),
      FDiagonalUp(new TXlsFileCellsRangeLineVx),
      FInsideVertical(new TXlsFileCellsRangeLineVx),
      FInsideHorizontal(new TXlsFileCellsRangeLineVx) {}

TXlsFileCellsRangeLinesVx::~TXlsFileCellsRangeLinesVx() = default;

bool TXlsFileCellsRangeLinesVx::HasChanges() const {
  return FRight->HasChanges() || FBottom->HasChanges() || FTop->HasChanges() || FLeft->HasChanges() ||
         FDiagonalDown->HasChanges() || FDiagonalUp->HasChanges() || FInsideVertical->HasChanges() ||
         FInsideHorizontal->HasChanges();
}

void TXlsFileCellsRangeLinesVx::Normalize() {
  // The file format has one description for both diagonals.
  TXlsFileCellsRangeLineVx* Down = FDiagonalDown.get();
  TXlsFileCellsRangeLineVx* Up = FDiagonalUp.get();
  if (Down->Style() == clsNoneVx || Up->Style() == clsNoneVx || Down->Style() == Up->Style()) return;
  // The higher enum value wins, whichever diagonal has it. In the order of the style name table
  // thin is 1 and medium is 2, so a thin down line and a medium up line both become medium, and
  // the thin one takes over the other's colour too.
  TXlsFileCellsRangeLineVx* Lesser = Down->Style() < Up->Style() ? Down : Up;
  TXlsFileCellsRangeLineVx* Greater = Lesser == Down ? Up : Down;
  Lesser->SetStyle(Greater->Style());
  Lesser->SetColor(Greater->Color());
}

// ---------------------------------------------------------------------------
// TXlsFileCellsRangeVx

TXlsFileCellsRangeVx::TXlsFileCellsRangeVx(TXlsWorksheetVx* Worksheet, Integer AFromCol, Integer AFromRow,
                                           Integer AToCol, Integer AToRow)
    : FBorder(std::make_unique<TXlsFileCellsRangeLinesVx>()),
      FFill(std::make_unique<TXlsFileCellsRangeFillVx>()),
      FFont(std::make_unique<TXlsFileCellsRangeFontVx>()),
      FFromCol(AFromCol),
      FFromRow(AFromRow),
      FToCol(AToCol),
      FToRow(AToRow),
      FWorksheet(Worksheet) {}

TXlsFileCellsRangeVx::~TXlsFileCellsRangeVx() = default;

void TXlsFileCellsRangeVx::SetHorzAlign(TXlsFileCellHorzAlign Value) {
  FHorzAlign = Value;
  FHorzAlignChanged = true;
}

void TXlsFileCellsRangeVx::SetIndent(Integer Value) {
  FIndent = Value;
  FIndentChanged = true;
}

void TXlsFileCellsRangeVx::SetNumberFormat(const String& Value) {
  FNumberFormat = Value;
  FNumberFormatChanged = true;
}

// Accepts -90 to 180 but stores -90 to 90: 135 becomes 90 - 135 = -45, and 180 becomes -90. A
// value outside the range throws before anything is stored, so the change set stays as it was.
void TXlsFileCellsRangeVx::SetRotation(Integer Value) {
  if (Value < -90 || Value > 180)
    throw Exception("SetRotation.Value is " + IntToStr(Value) + ". Value must be >= -90 and =< 180.");
  // 91 to 180 degrees counter-clockwise are -1 to -90 clockwise.
  FRotation = Value > 90 ? 90 - Value : Value;
  FRotationChanged = true;
  // The test for 0 matters: SetCharsFlowDirection(chfdVerticalVx) calls SetRotation(0), which
  // would otherwise switch the direction straight back to horizontal.
  if (FRotation != 0) SetCharsFlowDirection(chfdHorizontalVx);
}

void TXlsFileCellsRangeVx::SetVertAlign(TXlsFileCellVertAlign Value) {
  FVertAlign = Value;
  FVertAlignChanged = true;
}

void TXlsFileCellsRangeVx::SetWrapText(bool Value) {
  FWrapText = Value;
  FWrapTextChanged = true;
}

// Choosing the vertical direction also marks the rotation as changed, so cells that were rotated
// before are reset to 0. Of a rotation and a vertical direction set on the same range, the later
// call wins.
void TXlsFileCellsRangeVx::SetCharsFlowDirection(TXlsFileCharsFlowDirectionVx Value) {
  FCharsFlowDirection = Value;
  FCharsFlowDirectionChanged = true;
  // Stacked characters cannot be rotated.
  if (Value == chfdVerticalVx) SetRotation(0);
}

bool TXlsFileCellsRangeVx::HasChanges() const {
  return FFont->HasChanges() || FFill->HasChanges() || FBorder->HasChanges() || FHorzAlignChanged ||
         FVertAlignChanged || FWrapTextChanged || FRotationChanged || FNumberFormatChanged || FIndentChanged ||
         FCharsFlowDirectionChanged;
}

// Where a cell lies in the rectangle: which of its sides are the rectangle's edges.
struct TXlsFileCellsRangeVx::TEdges {
  // In a range one column wide both Left and Right are set, and in a single cell all four are, so
  // no inside line is used in that direction.
  bool Left, Right, Top, Bottom;
};

namespace {

// A line's colour and style: the change set's where it changed them, else the current ones.
void MergeLine(const TXlsFileCellsRangeLineVx* Change, const TXlsFileStyleLineVx* Current, TColor& Color,
               TXlsFileCellLineStyleVx& Style) {
  // Colour and style are decided separately, so a line with only its colour marked keeps the
  // cell's current style.
  Color = Change->ColorChanged() ? Change->Color() : Current->Color();
  Style = Change->StyleChanged() ? Change->Style() : Current->Style();
}

}  // namespace

// Leaves the range and the current style unchanged, but may add new objects to the registry. Parts
// without any mark are passed on as the current object, with no lookup.
const TXlsFileCellStyle* TXlsFileCellsRangeVx::GetNewStyle(const TXlsFileCellStyle* Current,
                                                           const TEdges& Edges) const {
  // The parts have to come from the current style's own registry, because GetOrCreateCellStyle
  // refuses objects of another one.
  TXlsFileStylesVx* Styles = Current->Styles();

  // Number format.
  const TXlsFileStyleNumberFormatVx* NumberFormat =
      FNumberFormatChanged ? Styles->GetOrCreateNumberFormat(FNumberFormat) : Current->NumberFormat();

  // Font.
  const TXlsFileStyleFont* Font = Current->Font();
  if (FFont->HasChanges())
    Font = Styles->GetOrCreateFont(FFont->NameChanged() ? FFont->Name() : Font->Name(),
                                   FFont->SizeChanged() ? FFont->Size() : Font->Size(),
                                   FFont->ColorChanged() ? FFont->Color() : Font->Color(),
                                   FFont->IsBoldChanged() ? FFont->IsBold() : Font->IsBold(),
                                   FFont->IsItalicChanged() ? FFont->IsItalic() : Font->IsItalic(),
                                   FFont->IsUnderlineChanged() ? FFont->IsUnderline() : Font->IsUnderline());

  // Fill.
  const TXlsFileStyleFill* Fill = Current->Fill();
  if (FFill->HasChanges())
    Fill = Styles->GetOrCreateFill(FFill->ColorChanged() ? FFill->Color() : Fill->Color(),
                                   FFill->PatternColorChanged() ? FFill->PatternColor() : Fill->PatternColor(),
                                   FFill->PatternTypeChanged() ? FFill->PatternType() : Fill->PatternType());

  // Border: edge lines on the rectangle's edges, inside lines between cells.
  const TXlsFileStyleLinesVx* Border = Current->Border();
  if (FBorder->HasChanges()) {
    const TXlsFileCellsRangeLinesVx* B = FBorder.get();
    // The slots follow the parameter order of GetOrCreateBorder: left, right, top, bottom,
    // diagonal down, diagonal up.
    TColor Colors[6];
    TXlsFileCellLineStyleVx LineStyles[6];
    // For columns 2 to 4, column 2 takes Left on its left side and InsideVertical on its right,
    // while column 3 takes InsideVertical on both.
    MergeLine(Edges.Left ? B->Left() : B->InsideVertical(), Border->Left(), Colors[0], LineStyles[0]);
    MergeLine(Edges.Right ? B->Right() : B->InsideVertical(), Border->Right(), Colors[1], LineStyles[1]);
    MergeLine(Edges.Top ? B->Top() : B->InsideHorizontal(), Border->Top(), Colors[2], LineStyles[2]);
    MergeLine(Edges.Bottom ? B->Bottom() : B->InsideHorizontal(), Border->Bottom(), Colors[3], LineStyles[3]);
    // Diagonals run through every cell, so the position in the rectangle plays no part.
    MergeLine(B->DiagonalDown(), Border->DiagonalDown(), Colors[4], LineStyles[4]);
    MergeLine(B->DiagonalUp(), Border->DiagonalUp(), Colors[5], LineStyles[5]);
    Border = Styles->GetOrCreateBorder(Colors[0], LineStyles[0], Colors[1], LineStyles[1], Colors[2], LineStyles[2],
                                       Colors[3], LineStyles[3], Colors[4], LineStyles[4], Colors[5], LineStyles[5]);
  }

  return Styles->GetOrCreateCellStyle(
      NumberFormat, Font, Fill, Border, FHorzAlignChanged ? FHorzAlign : Current->HorzAlign(),
      FVertAlignChanged ? FVertAlign : Current->VertAlign(), FWrapTextChanged ? FWrapText : Current->WrapText(),
      FRotationChanged ? FRotation : Current->Rotation(), FIndentChanged ? FIndent : Current->Indent(),
      FCharsFlowDirectionChanged ? FCharsFlowDirection : Current->CharsFlowDirection());
}

void TXlsFileCellsRangeVx::ApplyChages() {
  // Has to come before the merge: two marked diagonals of different styles would make
  // GetOrCreateBorder throw.
  FBorder->Normalize();
  if (!HasChanges()) return;
  // Cells that had the same style and lie alike towards the edges get the
  // same new style: compute it once per such pair.
  std::map<std::tuple<const TXlsFileCellStyle*, bool, bool, bool, bool>, const TXlsFileCellStyle*> NewStyles;
  // Both bounds are inclusive, and a range whose end lies before its start touches no cell.
  for (Integer C = FFromCol; C <= FToCol; ++C)
    for (Integer R = FFromRow; R <= FToRow; ++R) {
      TXlsFileCellVx* Cell = FWorksheet->GetCell(C, R);
      const TEdges Edges{C == FFromCol, C == FToCol, R == FFromRow, R == FToRow};
      // The address of a style can serve as a key because the registry keeps one object per
      // distinct style. If 100 by 100 cells share one style, there are nine combinations (four
      // corners, four sides, the interior), so GetNewStyle runs nine times instead of 10000.
      const auto Key = std::make_tuple(Cell->Style(), Edges.Left, Edges.Right, Edges.Top, Edges.Bottom);
      auto Found = NewStyles.find(Key);
      if (Found == NewStyles.end()) Found = NewStyles.emplace(Key, GetNewStyle(Cell->Style(), Edges)).first;
      Cell->SetStyle(Found->second);
    }
}

}  // namespace vx
