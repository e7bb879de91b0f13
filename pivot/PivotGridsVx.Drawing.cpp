// Drawing of the pivot grid: every kind of cell, merged axis groups, the
// labels of groups that began above the first visible row, the notice of a
// grid without fields, and the faded picture shown while the data builds.

#include <algorithm>
#include <cmath>

#include "dbgrid/DBGridVxToolCtrls.h"
#include "foundation/VexorLangConsts.h"
#include "pivot/PivotGridsVx.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemInfo.h"

namespace vx {

namespace {

// The text of a value as the grid writes it when no field formats it.
String PlainText(const Variant& V) {
  if (VarIsEmpty(V) || VarIsNull(V)) return String();
  return VarToStr(V);
}

// Empty and null values give an empty string before the field is asked, so a field's formatter is
// not called for a missing value. Without a field the value falls back to its plain text.
String FieldText(TPivotFieldVx* Field, const Variant& V) {
  if (VarIsEmpty(V) || VarIsNull(V)) return String();
  return Field ? Field->ValueAsDispayText(V) : PlainText(V);
}

// The first rule that applies wins: no field info gives two decimals, then the field's own format,
// then a bare number for counts, then two decimals again. So 1234.5 prints as 1,234.50 where comma
// and point are the separators, while a count of 7 prints as 7. The tests for null and empty must
// stay first, or a missing value would print as a zero.
String FormatValue(TPivotFieldValueInfoVx* Info, const Variant& V) {
  if (VarIsNull(V) || VarIsEmpty(V)) return String();
  if (!Info) return FormatFloat("#,##0.00", VarToDoubleDef(V, 0));
  if (!Info->DisplayFormat().empty()) return FormatFloat(Info->DisplayFormat(), VarToDoubleDef(V, 0));
  if (Info->SumFunction() == svtCountVx) return FloatToStr(VarToDoubleDef(V, 0));
  return FormatFloat("#,##0.00", VarToDoubleDef(V, 0));
}

}  // namespace

TColor TCustomPivotGridVx::MapColor(TColor Color) const { return StyleServices()->GetSystemColor(Color); }

void TCustomPivotGridVx::MapFontColor(TFont* Font) { Font->SetColor(MapColor(Font->Color())); }

// Drawing and GetCellContentRect both take the sign's width from here, so the text area used for
// tool tips stays in step with the painted one. At a scale factor of 1.5 the result is 27 pixels.
Integer TCustomPivotGridVx::SignSquareSize() const {
  return static_cast<Integer>(std::lround(18 * ScaleFactor()));
}

// MasterRow is a row of the source array, so the visible row has to be converted before the two
// can be compared. With MasterRow 5, the cell on source row 5 starts the group and gives false,
// while one on source row 7 gives true. A negative MasterRow means the cell belongs to no such
// group.
bool TCustomPivotGridVx::ContinuesGroup(Integer AVisCol, Integer AVisRow, const TPivotCellVx* Cell) {
  if (Cell->MasterRow < 0) return false;
  Integer SrcCol, SrcRow;
  VisPivotPosToSrcArrayPos(AVisCol, AVisRow, SrcCol, SrcRow);
  return Cell->MasterRow != SrcRow;
}

// In either direction a cell counts as a total when its own level is above zero and not below the
// level across it. Vertical levels of row 2 and column 1 qualify; row 1 and column 2 do not,
// unless the horizontal pair does.
bool TCustomPivotGridVx::IsAxisAggregateCell(const TPivotCellVx* Cell) {
  return (Cell->VertAggrLevelRow > 0 && Cell->VertAggrLevelRow >= Cell->VertAggrLevelCol) ||
         (Cell->HorzAggrLevelCol > 0 && Cell->HorzAggrLevelCol >= Cell->HorzAggrLevelRow);
}

// ---------------------------------------------------------------------------
// Texts

String TCustomPivotGridVx::AxisCellDisplayText(Integer ACol, Integer ARow, TPivotCellVx* Cell) {
  const Integer R = ActualRowFldsCount();
  const Integer C = ActualColFldsCount();
  const Integer V = PivotValueFieldCount();
  TVexorLanguageConsts* T = VexorLanguageConsts();
  const bool Empty = DataSourceIsEmpty();
  // The grand total row is recognised by its levels. With three row fields it is the cell with row
  // level 3 and column level 2, so one axis cell of that row carries the caption and its
  // neighbours do not.
  if (!Empty && FShowGrandTotalRows && Cell->VertAggrLevelRow == R && R == Cell->VertAggrLevelCol + 1)
    return T->GrandTotalVx();
  // The grand total takes the last V columns, one for each value field, and the caption goes to
  // the first of them. With 12 visible columns and 3 value fields that is column 9.
  if (!Empty && FShowGrandTotalCols && ACol == FFullVisPivotColCount - V && ARow == C) return T->GrandTotalVx();
  String Text;
  // The level limits keep the cells of the grand total away from the field's text; they end up
  // empty unless one of the two tests above gave them the caption.
  if (Cell->ShowValue && Cell->PivotField && Cell->VertAggrLevelRow < R && Cell->HorzAggrLevelCol < C)
    Text = FieldText(Cell->PivotField, Cell->Value);
  // The word for a total is added to existing text, so a group cell that shows no value stays
  // blank instead of reading as a lone total.
  if ((Cell->VertAggrLevelRow > 0 || Cell->HorzAggrLevelCol > 0) && !Text.empty()) Text += " " + T->TotalVx();
  return Text;
}

// A cell holds its figures in one of two ways: ArrayValue with one entry for each value field, or
// a single Value whose field has to be found from the column. The array is used when its size
// equals the number of value fields; otherwise the single value is shown.
String TCustomPivotGridVx::DataCellDisplayText(Integer ACol, TPivotCellVx* Cell) {
  if (!Cell->ShowValue) return String();
  TValueFieldsCollectionVx* Values = GetActualValueFields();
  const Integer V = Values ? Values->Count() : 0;
  if (V > 0 && static_cast<Integer>(Cell->ArrayValue.size()) == V) {
    std::vector<String> Parts;
    for (Integer K = 0; K < V; ++K)
      Parts.push_back(FormatValue(Values->Items(K), Cell->ArrayValue[static_cast<std::size_t>(K)]));
    // Two value fields of which the second is a count share one line, such as 1,234.50 (7). Other
    // combinations put each value on a line of its own.
    if (V == 2 && Values->Items(1)->SumFunction() == svtCountVx) return Parts[0] + " (" + Parts[1] + ")";
    String Text;
    for (Integer K = 0; K < V; ++K) {
      // DrawDataCell looks for this line feed to decide whether the text is written as several
      // lines, so another separator would need a change there too.
      if (K > 0) Text += "\r\n";
      Text += Parts[static_cast<std::size_t>(K)];
    }
    return Text;
  }
  if (VarIsNull(Cell->Value) || VarIsEmpty(Cell->Value)) return String();
  // This return also protects the remainder by V further down, which would otherwise divide by
  // zero when there are no value fields.
  if (V == 0) return FormatFloat("#,##0.00", VarToDoubleDef(Cell->Value, 0));
  Integer SrcCol, SrcRow;
  // The row passed here is just a valid data row, since the column alone matters. Value fields
  // repeat across the source columns: with data starting at column 2 and 3 value fields, source
  // column 6 gives (6 - 2) % 3 = 1, the second field.
  VisPivotPosToSrcArrayPos(ACol, FStartDataRow, SrcCol, SrcRow);
  const Integer K = SrcCol >= FStartDataCol ? (SrcCol - FStartDataCol) % V : 0;
  return FormatValue(Values->Items(K), Cell->Value);
}

// ---------------------------------------------------------------------------
// Draw parameters

void TCustomPivotGridVx::FillDrawCellParams(TPivotCellDrawParamsVx* Params, Integer ACol, Integer ARow,
                                            const TRect& ARect, TGridDrawState AState, TPivotCellVx* Cell) {
  // Other cell types, the empty one among them, leave Params as it was. As the grid reuses one
  // object for its cells, the values of an earlier cell would still be in it, so callers should
  // not read it for those types.
  switch (Cell->CelType) {
    case sctDataVx:
    case sctHorzAggregateData:
    case sctVertAggregateData:
      FillDataCellParams(Params, ACol, ARow, ARect, AState, Cell);
      break;
    case sctAxisValueVx:
    case sctValuesColCaptionVx:
      FillAxisValueCellParams(Params, ACol, ARow, ARect, AState, Cell);
      break;
    case sctFieldNameForRowVx:
    case sctFieldNameForColVx:
      FillFieldNameCellParams(Params, ACol, ARow, ARect, AState, Cell);
      break;
    default:
      break;
  }
}

void TCustomPivotGridVx::FillDataCellParams(TPivotCellDrawParamsVx* P, Integer ACol, Integer ARow, const TRect&,
                                            TGridDrawState AState, TPivotCellVx* Cell) {
  P->FCol = ACol;
  P->FRow = ARow;
  // Area positions count from the first data cell, so they stay the same for a handler however
  // many heading rows and columns stand before the data.
  P->FAreaCol = ACol - FStartDataCol;
  P->FAreaRow = ARow - FStartDataRow;
  // The group levels come from the headings, not from the data cell: row 1 of this column and
  // column 0 of this row.
  P->FColsGroupLevel = GetVisPivotGridArray(ACol, 1)->HorzAggrLevelCol;
  P->FRowsGroupLevel = GetVisPivotGridArray(0, ARow)->VertAggrLevelRow;
  P->FDrawState = AState;
  P->FValue = Cell->Value;
  const bool Aggregate = Cell->CelType == sctHorzAggregateData || Cell->CelType == sctVertAggregateData;
  P->FFillColor = Aggregate ? FGridCellParams->ActualDataAggregateColor() : FGridCellParams->ActualDataColor();
  // The parameters may carry no font; colours and text are filled in all the same. When there is
  // one, its colour is mapped to the style here, which the axis counterpart leaves to its caller.
  if (P->Font()) {
    P->Font()->Assign(Aggregate ? FGridCellParams->DataAggregateFont() : FGridCellParams->DataFont());
    MapFontColor(P->Font());
  }
  P->FDisplayValue = DataCellDisplayText(ACol, Cell);
  P->FSignType = pcstNonVx;
  P->FSignFillColor = clDefault;
  P->FSignFrameColor = clDefault;
}

void TCustomPivotGridVx::FillAxisValueCellParams(TPivotCellDrawParamsVx* P, Integer ACol, Integer ARow,
                                                 const TRect&, TGridDrawState AState, TPivotCellVx* Cell) {
  P->FCol = P->FAreaCol = ACol;
  P->FRow = P->FAreaRow = ARow;
  P->FColsAxisPos.clear();
  P->FRowsAxisPos.clear();
  P->FColsGroupLevel = 0;
  P->FRowsGroupLevel = 0;
  P->FDrawState = AState;
  P->FValue = Cell->Value;
  P->FFillColor = FGridCellParams->ActualAxisColor();
  if (P->Font())
    P->Font()->Assign(IsAxisAggregateCell(Cell) ? FGridCellParams->AxisAggregateFont() : FGridCellParams->AxisFont());
  // A caption of a value column is written as it stands. Passing it through AxisCellDisplayText
  // could replace it with the field's text or the word for a total.
  P->FDisplayValue = Cell->CelType == sctValuesColCaptionVx ? PlainText(Cell->Value)
                                                             : AxisCellDisplayText(ACol, ARow, Cell);
  P->FSignType = pcstNonVx;
  P->FSignFillColor = clNone;
  P->FSignFrameColor = clNone;
}

// ---------------------------------------------------------------------------
// Cells

void TCustomPivotGridVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  C->Font()->SetColor(InternalFontColor());
  const bool Contra = ACol >= ColCount() || ARow >= RowCount();
  // This brush serves the cells that are filled right here, namely empty ones and those outside
  // the pivot array. The drawing methods for the other types set their own colours.
  C->Brush()->SetColor(AState.Contains(gdFixed) || Contra ? InternalFixedColor() : InternalColor());
  C->Brush()->SetStyle(bsSolid);
  bool Themed = false;
  // The array lookup needs a position inside the pivot, and the grid may ask for cells beyond it,
  // so the bounds are tested first.
  if (ACol < FFullVisPivotColCount && ARow < FVisPivotRowCount) {
    TPivotCellVx* Cell = GetVisPivotGridArray(ACol, ARow);
    switch (Cell->CelType) {
      case sctFieldNameForRowVx:
      case sctFieldNameForColVx:
        DrawFieldNameCell(ACol, ARow, ARect, AState, Cell);
        break;
      case sctDataVx:
      case sctHorzAggregateData:
      case sctVertAggregateData:
        Themed = DrawDataCell(ACol, ARow, ARect, AState, Cell);
        break;
      case sctAxisValueVx:
      case sctValuesColCaptionVx:
        DrawAxisValueCell(ACol, ARow, ARect, AState, Cell);
        break;
      default:
        C->FillRect(ARect);
        break;
    }
  } else {
    C->FillRect(ARect);
  }
  // The focus frame is left out at design time, while an editor is permanently shown, in row
  // selection and where DrawDataCell reports that the theme has already painted the selection.
  if (!ComponentState().Contains(csDesigning) && AState.Contains(gdFocused) &&
      !(Options().Contains(pgoEditingVx) && TCustomGridVx::Options().Contains(goAlwaysShowEditorVx)) &&
      !TCustomGridVx::Options().Contains(goRowSelectVx) && !Themed)
    C->DrawFocusRect(ARect);
}

void TCustomPivotGridVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                             bool& IsDraw, TColor& LineColor, bool& IsExtent) {
  // The inherited method runs first because it supplies the line colour and extent, and its answer
  // stands for cells outside the pivot and for borders other than right and bottom. For those two
  // the cell's own flags then override whether a line is drawn, which lets grouped cells look
  // joined.
  TCustomGridVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  if (ACol >= FFullVisPivotColCount || ARow >= FVisPivotRowCount || ACol < 0 || ARow < 0) return;
  TPivotCellVx* Cell = GetVisPivotGridArray(ACol, ARow);
  if (BorderType == cbtRightVx)
    IsDraw = Cell->DrawRightLine;
  else if (BorderType == cbtBottomVx)
    IsDraw = Cell->DrawDownLine;
}

// The free rectangle R shrinks step by step: the sign takes the left edge, the filter button the
// right edge, the sort marker the space beside it, and the text gets the rest. GetCellContentRect
// repeats this arithmetic, so both must change together.
void TCustomPivotGridVx::DrawFieldNameCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                                           TPivotCellVx* Cell) {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(MapColor(FGridCellParams->ActualFieldNameColor()));
  C->Font()->Assign(FGridCellParams->FieldNameFont());
  MapFontColor(C->Font());
  C->FillRect(ARect);
  TRect R = ARect;
  if (Cell->VertAggrLevelRow > 0 || Cell->HorzAggrLevelCol > 0) {
    const Integer S = SignSquareSize();
    TRect Sign{R.Left, R.Top, std::min(R.Left + S, R.Right), R.Bottom};
    // The pen of the cell painted before must not colour the sign: the same
    // pen as the axis cells' signs.
    C->Pen()->SetColor(GridLineColors()->GetDarkColor());
    DrawTreeElement(C, Sign, Cell->Expanded ? tehMinus : tehPlus, false, ScaleFactor(), ScaleFactor(),
                    UseRightToLeftAlignment(), false, tvgsDefaultVx);
    R.Left = Sign.Right;
  }
  if (Cell->DrawFilterButton && FOptions.Contains(pgoDataFiltersVx)) {
    const bool Hidden = Cell->PivotField && Cell->PivotField->KeyValueStates()->HaveHiddenKeys();
    DrawFilterButton(R, AState, Hidden);
  }
  // A sort column among the data replaces the order of the row fields, so their markers appear
  // just while FDataSortColNum is -1.
  if (Cell->CelType == sctFieldNameForRowVx && Cell->PivotField && FDataSortColNum == -1 &&
      FOptions.Contains(pgoDataSortingVx))
    DrawSortMarker(R, AState, Cell->PivotField->SortOrder());
  if (Cell->ShowValue) {
    C->Brush()->SetStyle(bsClear);
    WriteCellText(C, R, false, 2, 2, PlainText(Cell->Value), taLeftJustify, tlTop, false, false, 0, 0, false);
    C->Brush()->SetStyle(bsSolid);
  }
  (void)ACol;
  (void)ARow;
}

// Widens the rectangle over the empty axis cells that follow in the same row and records them as
// drawn, so that they do not paint over the merged area later. With three row fields and a label
// in column 0, empty columns 1 and 2 both join it. The first cell with a value or another type
// ends the run.
void TCustomPivotGridVx::MergeRectForCell(Integer ACol, Integer ARow, TRect& ARect, TGridDrawState,
                                          TPivotCellVx*) {
  const Integer R = ActualRowFldsCount();
  Integer X = ACol + 1;
  while (X < R && X < ColCount()) {
    TPivotCellVx* Next = GetVisPivotGridArray(X, ARow);
    if (Next->CelType != sctAxisValueVx || !VarIsEmpty(Next->Value)) break;
    const TRect NR = CellRect(X, ARow, false, false);
    // A cell with no width on screen adds nothing to the rectangle, yet it is still recorded and
    // the search goes on past it.
    if (NR.Right > NR.Left) ARect.Right = std::max(ARect.Right, NR.Right);
    SetCellDrawn(X, ARow);
    ++X;
  }
}

bool TCustomPivotGridVx::CheckCellAreaDrawn(Integer ACol, Integer ARow) {
  return std::find(FDrawenCellArr.begin(), FDrawenCellArr.end(), TGridCoord{ACol, ARow}) != FDrawenCellArr.end();
}

void TCustomPivotGridVx::SetCellDrawn(Integer ACol, Integer ARow) { FDrawenCellArr.push_back({ACol, ARow}); }

void TCustomPivotGridVx::DrawAxisValueCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                                           TPivotCellVx* Cell) {
  // A cell to the left may already have painted over this one through MergeRectForCell. Filling it
  // again would cut off the merged label.
  if (CheckCellAreaDrawn(ACol, ARow)) return;
  TRect R = ARect;
  if (ACol < ActualRowFldsCount() && !DataSourceIsEmpty()) MergeRectForCell(ACol, ARow, R, AState, Cell);
  TCanvas* C = Canvas();
  FDrawCellParams->InitFont(C->Font());
  FillAxisValueCellParams(FDrawCellParams.get(), ACol, ARow, R, AState, Cell);
  C->Brush()->SetColor(MapColor(FDrawCellParams->FillColor()));
  // FillAxisValueCellParams assigns the font with its unmapped colour, so the mapping has to
  // follow that call.
  MapFontColor(C->Font());
  // Headings in the column or row of the current cell are blended towards the shadow colour, which
  // lets the user trace the current cell back to its labels.
  if (ACol == Col() || ARow == Row())
    C->Brush()->SetColor(ApproximateColor(MapColor(FDrawCellParams->FillColor()), MapColor(clBtnShadow), 85));
  C->FillRect(R);
  bool Sign = Cell->ShowGroupingSign;
  bool Show = Cell->ShowValue;
  // A cell that draws its bottom line keeps its own sign and label even though its group began
  // higher up.
  const bool Continues = ContinuesGroup(ACol, ARow, Cell) && !Cell->DrawDownLine;
  if (Continues && R.Top <= VertAxis()->FixedBoundary() && ACol < ActualRowFldsCount()) {
    // The top group row pass paints the label, unless the next row is the
    // subtotal of this very level.
    bool NextIsOwnSubtotal = false;
    if (ARow + 1 < FVisPivotRowCount) {
      TPivotCellVx* Below = GetVisPivotGridArray(ACol, ARow + 1);
      NextIsOwnSubtotal = Below->VertAggrLevelCol == Below->VertAggrLevelRow;
    }
    if (!NextIsOwnSubtotal) Sign = Show = false;
  }
  DrawAxisValueCellData(ACol, ARow, R, AState, Cell, Sign, Show, FDrawCellParams->DisplayValue());
}

void TCustomPivotGridVx::DrawAxisValueCellData(Integer ACol, Integer ARow, const TRect& ARect,
                                               TGridDrawState AState, TPivotCellVx* Cell, bool DrawSign,
                                               bool ShowValue, const String& Text) {
  TCanvas* C = Canvas();
  const TAlignment Align = UseRightToLeftAlignment() ? taRightJustify : taLeftJustify;
  String S = Text;
  // The text falls back to the field's value for ordinary cells alone. For a total an empty text
  // has to stay empty, or the group's name would appear without the word for a total.
  if (S.empty() && ShowValue && Cell->CelType != sctValuesColCaptionVx && !IsAxisAggregateCell(Cell))
    S = FieldText(Cell->PivotField, Cell->Value);
  TRect R = ARect;
  if (DrawSign) {
    const Integer Size = SignSquareSize();
    TRect Box{R.Left, R.Top, std::min(R.Left + Size, R.Right), R.Bottom};
    // The row node decides first, then the column node; a cell with neither is shown as expanded.
    bool Minus;
    if (Cell->RowsTreeNode)
      Minus = Cell->RowsTreeNode->Expanded();
    else
      Minus = !Cell->ColsTreeNode || Cell->ColsTreeNode->Expanded();
    C->Pen()->SetColor(GridLineColors()->GetDarkColor());
    // The brush is lent to the sign and then given back, because the heading may have been filled
    // in the blended colour of the current row or column.
    const TColor OldBrush = C->Brush()->Color();
    C->Brush()->SetColor(MapColor(FGridCellParams->ActualAxisColor()));
    DrawTreeElement(C, Box, Minus ? tehMinus : tehPlus, false, ScaleFactor(), ScaleFactor(),
                    UseRightToLeftAlignment(), false, tvgsDefaultVx);
    C->Brush()->SetColor(OldBrush);
    R.Left = Box.Right;
  }
  // The marker belongs to the heading row right above the data. FDataSortColNum is a source
  // column, so the visible one is converted before the comparison. Drawing it before the text
  // matters because DrawSortMarker narrows R.
  if (ACol >= FStartDataCol && ARow == FStartDataRow - 1 && FDataSortColNum >= 0) {
    Integer SrcCol, SrcRow;
    VisPivotPosToSrcArrayPos(ACol, ARow, SrcCol, SrcRow);
    if (SrcCol == FDataSortColNum) DrawSortMarker(R, AState, FDataSortSortOrder);
  }
  if (ShowValue) {
    C->Brush()->SetStyle(bsClear);
    WriteCellText(C, R, false, 2, 2, S, Align, tlTop, false, false, 0, 0, false);
    C->Brush()->SetStyle(bsSolid);
  }
}

// The result tells DrawCell whether the theme painted the selection, in which case no focus frame
// is added.
bool TCustomPivotGridVx::DrawDataCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                                      TPivotCellVx* Cell) {
  TCanvas* C = Canvas();
  const bool Aggregate = Cell->CelType == sctHorzAggregateData || Cell->CelType == sctVertAggregateData;
  C->Brush()->SetColor(
      MapColor(Aggregate ? FGridCellParams->ActualDataAggregateColor() : FGridCellParams->ActualDataColor()));
  C->Font()->Assign(FGridCellParams->DataFont());
  MapFontColor(C->Font());
  FDrawCellParams->InitFont(C->Font());
  FillDrawCellParams(FDrawCellParams.get(), ACol, ARow, ARect, AState, Cell);
  // The handler receives the filled parameters and may change them, so colour, sign and text are
  // read from them again afterwards. When it reports the cell as processed nothing more is painted
  // here, and the false result still lets DrawCell add the focus frame.
  if (FOnDrawDataCell) {
    bool Processed = false;
    FOnDrawDataCell(this, ACol, ARow, FDrawCellParams.get(), Processed);
    if (Processed) return false;
  }
  C->Brush()->SetColor(MapColor(FDrawCellParams->FillColor()));
  const bool Themed = IsDrawCellSelectionThemed(ACol, ARow, AState);
  const TGridOptionsVx Base = TCustomGridVx::Options();
  // A selected cell that also has the focus is highlighted just when the options ask for it or
  // whole rows are selected. Otherwise it keeps its normal colour and is marked by the focus
  // frame.
  if (AState.Contains(gdSelected) &&
      (!AState.Contains(gdFocused) || Base.Contains(goDrawFocusSelectedVx) || Base.Contains(goRowSelectVx)) &&
      !Themed) {
    if (AState.Contains(gdCurrent)) {
      C->Brush()->SetColor(MapColor(clHighlight));
      C->Font()->SetColor(MapColor(clHighlightText));
    } else {
      // Selected cells other than the current one are tinted, not filled outright, and the tint is
      // based on grey while the grid lacks the focus.
      const TColor Target = HasFocus() ? MapColor(clHighlight) : ColorToGray(MapColor(clHighlight));
      C->Brush()->SetColor(ApproximateColor(C->Brush()->Color(), Target, 85.33));
    }
  }
  TRect R = ARect;
  if (Themed) {
    // The themed background lies on top of the plain fill, so it is painted before the sign and is
    // not filled again below.
    C->FillRect(R);
    DrawCellDataBackground(ACol, ARow, R, AState);
  }
  if (FDrawCellParams->SignType() != pcstNonVx) DrawCellSign(ACol, ARow, R, FDrawCellParams.get());
  // DrawCellSign has already moved the left edge of R past its box, so this fill covers the rest
  // of the cell and leaves the sign intact.
  if (!Themed) C->FillRect(R);
  C->Brush()->SetStyle(bsClear);
  WriteCellText(C, R, false, 2, 2, FDrawCellParams->DisplayValue(), taRightJustify, tlTop,
                FDrawCellParams->DisplayValue().find('\n') != String::npos, false, 0, 0, false);
  C->Brush()->SetStyle(bsSolid);
  return Themed;
}

void TCustomPivotGridVx::DrawCellSign(Integer, Integer, TRect& ARect, TPivotCellDrawParamsVx* Params) {
  if (Params->SignType() != pcstRectangleVx && Params->SignType() != pcstCircleVx) return;
  TCanvas* C = Canvas();
  // DrawDataCell goes on using the brush for its own fill, so both colours are put back at the
  // end.
  const TColor OldBrush = C->Brush()->Color();
  const TColor OldPen = C->Pen()->Color();
  const Integer H = ARect.Bottom - ARect.Top;
  // The sign sits in a nearly square box. In a cell 20 high that starts at 0, the box spans 0 to
  // 21 and the text area begins at 21; after the spare pixel and the margin of 2 the shape covers
  // 2 to 18 both ways. A narrow cell cuts the box at its right edge.
  TRect Box{ARect.Left, ARect.Top, std::min(ARect.Left + H + 1, ARect.Right), ARect.Bottom};
  ARect.Left = Box.Right;
  C->FillRect(Box);
  Box.Right -= 1;
  Box = TRect{Box.Left + 2, Box.Top + 2, Box.Right - 2, Box.Bottom - 2};
  C->Brush()->SetColor(Params->SignFillColor());
  if (Params->SignType() == pcstRectangleVx) {
    C->FillRect(Box);
  } else {
    C->Pen()->SetColor(Params->SignFrameColor());
    C->Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);
  }
  C->Brush()->SetColor(OldBrush);
  C->Pen()->SetColor(OldPen);
}

void TCustomPivotGridVx::DrawSortMarker(TRect& ARect, TGridDrawState, TSortOrderVx Order) {
  TSortMarkerPainterVx* Painter = VexorDrawStyle()->SortmarkerPainter();
  TCanvas* C = Canvas();
  const TSize Size = Painter->GetSorMarkerSize(C, smstSolidVx);
  // The marker gets its own width plus 4 pixels at the right edge, and GetCellContentRect
  // subtracts the same amount. With a marker 8 wide and a right edge of 100 the box starts at 88
  // and the marker at 90. In a narrower cell the box stops at the left edge.
  TRect Box{std::max(ARect.Left, ARect.Right - Size.cx - 4), ARect.Top, ARect.Right, ARect.Bottom};
  const TColor Mid = ApproximateColor(MapColor(FixedColor()), MapColor(Font()->Color()), 127.5);
  const TColor Marker = ApproximateColor(Mid, MapColor(static_cast<TColor>(0xF0CAA6)), 127.5);
  const Integer X = Box.Left + (Box.Right - Box.Left - Size.cx) / 2;
  const Integer Y = Box.Top + (Box.Bottom - Box.Top - Size.cy) / 2;
  Painter->Draw(C, smstSolidVx, Order == soAscVx ? smUpVx : smDownVx, TRect{X, Y, X + Size.cx, Y + Size.cy}, Marker,
                Marker, Marker);
  ARect.Right = Box.Left;
}

void TCustomPivotGridVx::GetFilterButtonRect(const TRect& CellRect, TRect& ButtonRect, TRect& AreaRect,
                                             bool RightToLeft) {
  Integer W = FlatButtonWidth;
  if (!StyleServices()->Enabled()) W += 1;
  const Integer CellW = CellRect.Right - CellRect.Left;
  // The button may take at most half of the cell, so a cell 30 wide limits a button of 20 to 15
  // and leaves room for the name.
  W = std::min(CellW / 2, W);
  AreaRect = TRect{CellRect.Right - W, CellRect.Top, CellRect.Right, CellRect.Bottom};
  ButtonRect = TRect{AreaRect.Left - 1, AreaRect.Top, AreaRect.Right - 1, AreaRect.Bottom};
  const Integer RowH = TCustomGridVx::DefaultRowHeight();
  const Integer Base = Flat() ? DefaultEditButtonHeight(FlatButtonWidth, true) : GetSystemMetrics(SM_CXVSCROLL);
  // The standard height is kept while one and a half times it still stays below the default row
  // height; otherwise the button is as high as such a row. A base of 17 gives 26 after rounding,
  // so a row height of 30 keeps 17 and one of 24 gives 24. Taller cells get the button centred.
  Integer H = std::lround(Base * 1.5) < RowH ? Base : RowH;
  const Integer CellH = CellRect.Bottom - CellRect.Top;
  if (H < CellH) {
    ButtonRect.Top = CellRect.Top + (CellH - H) / 2;
    ButtonRect.Bottom = ButtonRect.Top + H;
  }
  if (RightToLeft) {
    // Reflects a rectangle about the middle of the cell: in a cell from 0 to 100, one from 80 to
    // 100 becomes 0 to 20. Both new edges are computed before either is stored, since each depends
    // on the opposite old one.
    auto Mirror = [&CellRect](TRect& R) {
      const Integer L = CellRect.Left + (CellRect.Right - R.Right);
      const Integer Rt = CellRect.Left + (CellRect.Right - R.Left);
      R.Left = L;
      R.Right = Rt;
    };
    Mirror(ButtonRect);
    Mirror(AreaRect);
  }
}

void TCustomPivotGridVx::DrawFilterButton(TRect& ARect, TGridDrawState AState, bool HasHiddenKeys) {
  TRect Button, Area;
  GetFilterButtonRect(ARect, Button, Area, false);
  ARect.Right = Area.Left;
  // This is a percentage: 80 leaves a faint button at rest, 30 a clearer one at design time, and 0
  // paints it solid under the mouse while the grid is in its normal state.
  Integer Transparency = 80;
  if (ComponentState().Contains(csDesigning))
    Transparency = 30;
  else if (AState.Contains(gdHotTrack) && FGridState == gsNormalVx)
    Transparency = 0;
  TCanvas* C = Canvas();
  // A field that hides values shows its button fully, whatever the mouse.
  if (HasHiddenKeys) Transparency = 0;
  // Full opacity passes for the hot state unless it comes from hidden values; such a button is
  // solid but is not drawn as if the mouse were over it.
  PaintInplaceButton(C, HasHiddenKeys ? ebsGlyphVx : ebsAltDropDownVx, Button, Area, false,
                     Transparency == 0 && !HasHiddenKeys, true, true, C->Brush()->Color(), nullptr, Transparency,
                     DBGridVxRes()->GetIMList10(), DBGridVxFilterGlyphIndex);
}

void TCustomPivotGridVx::PaintInplaceButton(TCanvas* Canvas, TEditButtonStyleVx ButtonStyle, const TRect& Rect,
                                            const TRect& ClipRect, bool Pressed, bool Hot, bool AFlat, bool Enabled,
                                            TColor Color, TBitmap*, Integer TransparencyPercent,
                                            TCustomImageList* Images, Integer ImageIndex) {
  // The table is indexed by the numeric value of the button style, so its order has to follow that
  // enumeration. The glyph style is handled before the lookup.
  static const TDrawButtonControlStyleVx Styles[] = {bcsDropDownVx, bcsEllipsisVx, bcsUpDownVx,    bcsUpDownVx,
                                                     bcsPlusVx,     bcsMinusVx,    bcsAltDropDownVx, bcsAltUpDownVx};
  auto Paint = [&](TCanvas* Target, const TRect& R) {
    if (ButtonStyle == ebsGlyphVx) {
      DrawUserButtonBackground(Target, R, Color, Enabled, Hot, AFlat, Pressed);
      DrawClipped(Images, nullptr, Target, R, ImageIndex, 0, 0, taCenter, R, 1.0, Enabled);
    } else {
      PaintButtonControlVx(Target, R, Color, Styles[static_cast<std::size_t>(ButtonStyle)], Pressed ? 1 : 0, AFlat,
                           Hot, Enabled, cbUnchecked);
    }
  };
  if (TransparencyPercent == 0) {
    Paint(Canvas, Rect);
    return;
  }
  const Integer W = Rect.Right - Rect.Left;
  const Integer H = Rect.Bottom - Rect.Top;
  if (W <= 0 || H <= 0) return;
  // A faded button is first painted solid into a shared bitmap and then blended onto the grid. The
  // request is for at least the size of the grid.
  TBitmap* Buffer = GetInplaceBitmap(std::max(W, Width()), std::max(H, Height()));
  TRect Local{0, 0, W, H};
  // The bitmap may still hold an earlier button, so it is cleared in the cell's colour; pixels the
  // button leaves open would otherwise blend in old content.
  Buffer->Canvas()->Brush()->SetColor(Canvas->Brush()->Color());
  Buffer->Canvas()->FillRect(Local);
  Paint(Buffer->Canvas(), Local);
  TRect Dest = Rect;
  Dest.Left = std::max(Dest.Left, ClipRect.Left - 1);
  BLENDFUNCTION Blend{};
  Blend.BlendOp = AC_SRC_OVER;
  // Turns the percentage into the 0 to 255 scale of the blend, dropping the fraction: a
  // transparency of 30 gives 70 * 2.55 = 178.5 and so 178.
  Blend.SourceConstantAlpha = static_cast<BYTE>(std::trunc((100 - TransparencyPercent) * 2.55));
  AlphaBlend(Canvas->Handle(), Rect.Left, Rect.Top, W, H, Buffer->Canvas()->Handle(), 0, 0, W, H, Blend);
}

// Rebuilds the area left for a cell's text after its sign, button and marker, so that CMHintShow
// can tell whether the text fits and whether the mouse is over it.
TRect TCustomPivotGridVx::GetCellContentRect(Integer ACol, Integer ARow, const TRect& CellRect, TPivotCellVx* Cell) {
  TRect R = CellRect;
  switch (Cell->CelType) {
    case sctFieldNameForRowVx:
    case sctFieldNameForColVx: {
      if (Cell->VertAggrLevelRow > 0 || Cell->HorzAggrLevelCol > 0) R.Left += SignSquareSize();
      if (Cell->DrawFilterButton && FOptions.Contains(pgoDataFiltersVx)) {
        TRect B, A;
        GetFilterButtonRect(CellRect, B, A, false);
        R.Right = std::min(R.Right, A.Left);
      }
      if (Cell->CelType == sctFieldNameForRowVx && Cell->PivotField && FDataSortColNum == -1 &&
          FOptions.Contains(pgoDataSortingVx))
        R.Right -= VexorDrawStyle()->SortmarkerPainter()->GetSorMarkerSize(Canvas(), smstSolidVx).cx + 4;
      break;
    }
    case sctAxisValueVx:
    case sctValuesColCaptionVx:
      // Besides widening the rectangle, this call records the merged neighbours as drawn even
      // though nothing is painted. Paint clears that list before it starts, so the entries do not
      // suppress cells there.
      if (ACol < ActualRowFldsCount()) MergeRectForCell(ACol, ARow, R, TGridDrawState(), Cell);
      if (Cell->ShowGroupingSign) R.Left += SignSquareSize();
      break;
    case sctEmptyVx:
      return R;
    default:
      break;
  }
  // These 2 pixels match the text margins that the drawing methods pass to WriteCellText.
  R.Left += 2;
  R.Top += 2;
  return R;
}

// ---------------------------------------------------------------------------
// Paint

void TCustomPivotGridVx::Paint() {
  // While the overlay reports that it has painted, the normal drawing is skipped altogether.
  if (FLoadingOverlay->PaintShown(Canvas())) return;
  FDrawenCellArr.clear();
  TCustomGridVx::Paint();
  // This pass has to follow the inherited one: it writes onto cells whose background is already
  // filled and whose own label DrawAxisValueCell held back.
  DrawTopGroupRowValues();
  if (GridTextIsVisible()) PaintEmptyDataInfo();
  FDrawenCellArr.clear();
}

void TCustomPivotGridVx::DrawTopGroupRowValues() {
  if (DataSourceIsEmpty()) return;
  const Integer R = ActualRowFldsCount();
  const Integer Top = TopRow();
  if (Top >= FVisPivotRowCount || Top < FStartDataRow) return;
  // The innermost row field is left out, since the groups that span several rows are those of the
  // outer fields. With three row fields columns 0 and 1 are visited.
  for (Integer X = 0; X <= R - 2 && X < ColCount(); ++X) {
    TPivotCellVx* Cell = GetVisPivotGridArray(X, Top);
    if (!ContinuesGroup(X, Top, Cell) || Top + 1 >= FVisPivotRowCount) continue;
    TPivotCellVx* Below = GetVisPivotGridArray(X, Top + 1);
    if (Below->MasterRow < 0 || Cell->VertAggrLevelRow >= Cell->VertAggrLevelCol) continue;
    Integer SrcCol, SrcRow;
    VisPivotPosToSrcArrayPos(X, Top, SrcCol, SrcRow);
    // The sign and label belong to the first cell of the group, which has scrolled out of view, so
    // that cell is fetched from the source array and drawn at the place of the top row.
    TPivotCellVx* Group = ArrayCell(SrcCol, Cell->MasterRow);
    TRect Rect = CellRect(X, Top, false, false);
    // Group is the grid's own cell, not a copy, so its two flags are changed for this drawing
    // alone and have to be restored before the next step.
    const bool OldShow = Group->ShowValue;
    const bool OldSign = Group->ShowGroupingSign;
    Group->ShowValue = true;
    Group->ShowGroupingSign = true;
    const String Text = Group->VertAggrLevelRow > 0 || !Group->PivotField ? String()
                                                                          : FieldText(Group->PivotField, Group->Value);
    TCanvas* C = Canvas();
    C->Font()->Assign(FGridCellParams->AxisFont());
    MapFontColor(C->Font());
    C->Brush()->SetColor(MapColor(FGridCellParams->ActualAxisColor()));
    DrawAxisValueCellData(X, Top, Rect, TGridDrawState(), Group, true, true, Text);
    Group->ShowValue = OldShow;
    Group->ShowGroupingSign = OldSign;
  }
}

void TCustomPivotGridVx::PaintEmptyDataInfo() {
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  const String Text = VexorLanguageConsts()->PivotDataIsNotLoadedVx();
  // The font must be set before measuring. In a client area 400 wide a text of 100 starts at 150,
  // and the filled box runs from 145 to 255.
  const Integer W = C->TextWidth(Text);
  const Integer H = C->TextHeight(Text) + 2;
  const Integer L = (ClientWidth() - W) / 2;
  const Integer T = (ClientHeight() - H) / 2;
  TRect R{L - 5, T - 5, L + W + 5, T + H + 5};
  C->Brush()->SetColor(MapColor(Color()));
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(R);
  WriteCellText(C, R, false, 6, 6, Text, taCenter, tlTop, false, false, 0, 0, false);
}

// ---------------------------------------------------------------------------
// Loading mode

void TCustomPivotGridVx::PaintLoadingMode(Integer Duration) { FLoadingOverlay->FadeIn(Duration); }

void TCustomPivotGridVx::UnpaintLoadingMode(Integer Duration) { FLoadingOverlay->FadeOut(Duration); }

// A duration of -1 stands for the grid's configured one. It is resolved before the callback is
// built, because the callback keeps its own copy of the number.
void TCustomPivotGridVx::StartLoadingStatus(Integer RenderDuration) {
  if (RenderDuration == -1) RenderDuration = FStartLoadingStatusRenderDuration;
  FLoadingOverlay->Start(String(), false, [this, RenderDuration] { PaintLoadingMode(RenderDuration); });
  Repaint();
}

void TCustomPivotGridVx::FinishLoadingStatus(Integer RenderDuration) {
  // A finish without a start in progress does nothing. Further down, when End returns false,
  // neither the repaint nor the update of the scroll bars takes place.
  if (FLoadingOverlay->CallCount() == 0) return;
  if (RenderDuration == -1) RenderDuration = FFinishLoadingStatusRenderDuration;
  if (!FLoadingOverlay->End([this, RenderDuration] { UnpaintLoadingMode(RenderDuration); })) return;
  Repaint();
  UpdateScrollBars();
}

// ---------------------------------------------------------------------------
// Tool tips

void TCustomPivotGridVx::CMHintShow(TMessage& Message) {
  if (!TControl::ShowHint()) TControl::SetHint(String());
  auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
  if (!Info) {
    TCustomGridVx::CMHintShow(Message);
    return;
  }
  const TPoint P = Info->CursorPos;
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (!FShowToolTips || Cell.X < 0 || Cell.Y < 0 || Cell.X >= FFullVisPivotColCount ||
      Cell.Y >= FVisPivotRowCount) {
    TCustomGridVx::CMHintShow(Message);
    return;
  }
  TPivotCellVx* C = GetVisPivotGridArray(Cell.X, Cell.Y);
  const TRect CR = CellRect(Cell.X, Cell.Y, false, false);
  String Text;
  TFont HintFont;
  HintFont.Assign(Font());
  switch (C->CelType) {
    case sctFieldNameForRowVx:
    case sctFieldNameForColVx:
      if (C->ShowValue) Text = PlainText(C->Value);
      HintFont.Assign(FGridCellParams->FieldNameFont());
      break;
    case sctEmptyVx:
      break;
    default:
      // The shared parameters borrow a local font for the call and are detached from it right
      // after reading the text; otherwise they would keep a pointer to an object that ends with
      // this method.
      FDrawCellParams->InitFont(&HintFont);
      FillDrawCellParams(FDrawCellParams.get(), Cell.X, Cell.Y, CR, TGridDrawState(), C);
      Text = FDrawCellParams->DisplayValue();
      FDrawCellParams->InitFont(nullptr);
      break;
  }
  const TRect Area = GetCellContentRect(Cell.X, Cell.Y, CR, C);
  // TextWidth measures with the font of the canvas, so the cell's font has to be selected there
  // before the test below.
  Canvas()->Font()->Assign(&HintFont);
  // The cell's text becomes the hint when the mouse is over the text area and the text is wider
  // than it. A text of 120 pixels in an area of 100 is shown, one of 90 is not; all other cases go
  // to the inherited handler.
  if (Text.empty() || !(P.X >= Area.Left && P.X < Area.Right && P.Y >= Area.Top && P.Y < Area.Bottom) || Canvas()->TextWidth(Text) <= Area.Right - Area.Left) {
    TCustomGridVx::CMHintShow(Message);
    return;
  }
  Info->HintStr = Text;
  // The hint applies to the text area, so moving onto the sign or a button of the same cell ends
  // it. It opens at the lower left corner of the cell and leaves the cell itself readable.
  Info->CursorRect = Area;
  Info->HintPos = ClientToScreen(TPoint{CR.Left, CR.Bottom});
  Message.Result = 0;
}

// Over a cell the delay is set to zero, so tool tips appear at once. The mouse position comes from
// the stored hit test, as LParam here points to the pause value.
void TCustomPivotGridVx::CMHintShowPause(TMessage& Message) {
  const TPoint P = FHitTest;
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (FShowToolTips && Cell.X >= 0 && Cell.Y >= 0) {
    if (auto* Pause = reinterpret_cast<Integer*>(Message.LParam)) *Pause = 0;
    Message.Result = 1;
    return;
  }
  TCustomGridVx::CMHintShowPause(Message);
}

}  // namespace vx
