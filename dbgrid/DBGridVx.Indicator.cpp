// Painting of the data grid's indicator column: the row marks, the row
// selection check boxes, the record numbers, the record count in the first
// footer row and the indicator's title button.

#include <cmath>
#include <optional>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"

namespace vx {

namespace {

// The triangle of the themed row marks, nine rows high, as line pairs.
const TPointArrayVx& ThemedArrowLines() {
  // Points are read two at a time as the left and right end of a row. The first pairs widen from
  // (0, 0)-(1, 0) to (0, 4)-(5, 4) and then narrow again, which gives the tip at row 4. The last
  // pair runs downwards, from (0, 8) to (0, 9). An odd number of points would break the pairing.
  static const TPointArrayVx Lines = {
      TPoint(0, 0), TPoint(1, 0), TPoint(0, 1), TPoint(2, 1), TPoint(0, 2), TPoint(3, 2),
      TPoint(0, 3), TPoint(4, 3), TPoint(0, 4), TPoint(5, 4), TPoint(0, 5), TPoint(4, 5),
      TPoint(0, 6), TPoint(3, 6), TPoint(0, 7), TPoint(2, 7), TPoint(0, 8), TPoint(0, 9),
  };
  return Lines;
}

// The plain sum of the three channels, from 0 for black to 765 for white, good enough for telling
// the darker of two colours. ColorToRGB comes first because a system colour constant holds an
// index and not channel values.
Integer Brightness(TColor Color) {
  const COLORREF C = ColorToRGB(Color);
  return GetRValue(C) + GetGValue(C) + GetBValue(C);
}

// The two colours of a themed mark under a custom style: the fixed font
// colour moved 40 and 10 per cent towards the fixed colour, darker first.
void CustomStyleMarkColors(TCustomDBGridVx* Grid, TColor& First, TColor& Second) {
  const TColor Font = Grid->InternalFixedFontColor();
  const TColor Fixed = Grid->InternalFixedColor();
  First = ApproachToColorVx(Font, Fixed, 40);
  Second = ApproachToColorVx(Font, Fixed, 10);
  // The blend alone does not settle the order. With white text on a dark cell the 40 per cent step
  // is already the darker one. With black text on a light cell it is the lighter one, so the two
  // change places.
  if (Brightness(First) > Brightness(Second)) std::swap(First, Second);
}

void PlainMarkColors(TColor& First, TColor& Second) {
  // The system colour is resolved before it is blended. Moving it 30 per cent towards black makes
  // First the darker one, the same order that CustomStyleMarkColors delivers.
  Second = static_cast<TColor>(ColorToRGB(cl3DDkShadow));
  First = ApproachToColorVx(Second, clBlack, 30);
}

// The font of record numbers: the grid's, one point smaller.
void UseRecNoFont(TCustomDBGridVx* Grid, TCanvas* Canvas) {
  // Assign copies the whole font, colour included, so a colour chosen for a highlighted cell is
  // lost here. Callers save the font colour before this call and set it again afterwards.
  Canvas->Font()->Assign(Grid->Font());
  Canvas->Font()->SetSize(Grid->Font()->Size() - 1);
}

}  // namespace

TImageList* DBGridVxThemedMarkImages() {
  // Built on the first call and kept until the program ends. The static pointer owns the list, so
  // callers must not free what they get.
  static std::unique_ptr<TImageList> List;
  if (!List) {
    auto Made = std::make_unique<TImageList>(nullptr, 10, 10);
    auto Bitmap = std::make_unique<TBitmap>();
    // The order of the names fixes the image indexes: 0 for edit, 1 for insert, and 2 and 3 for
    // the same marks with the _L ending. DrawRowIndicator computes its index from this order, so
    // both must change together.
    for (const char* Name : {"DBEDITVX10", "DBINSERTVX10", "DBEDITVX10_L", "DBINSERTVX10_L"}) {
      BitmapLoadFromResourceName(Bitmap.get(), HInstance(), Name);
      Made->AddMasked(Bitmap.get(), clFuchsia);
    }
    // The list is stored once all images are in it. If loading throws, List stays empty and the
    // next call starts afresh.
    List = std::move(Made);
  }
  return List.get();
}

// The steps of an indicator cell by row kind, on the grid's canvas.
class TCustomDBGridVx::TIndicatorCells {
 public:
  explicit TIndicatorCells(TCustomDBGridVx* Grid) : G(Grid) {}

  // A data row: its mark, its selection check box and its record number.
  void Record(Integer ACol, Integer ARow, Integer AreaRow, const TRect& ARect, TGridDrawState State,
              TDBGridDrawFixedStateVx& FS, bool The3D, bool ByThemes, const TRect& FillRect, bool Selected);
  // The title cell with its drop-down sign.
  void Title(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State, TDBGridDrawFixedStateVx& FS,
             bool ByThemes, const TRect& FillRect, bool Selected);
  // Every other row; the first footer row shows the record count.
  void Other(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType,
             Integer AreaRow, TDBGridDrawFixedStateVx& FS, bool ByThemes, const TRect& FillRect, bool Selected);

 private:
  // The background of an indicator cell, the same in every row kind.
  void Background(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State, TDBGridDrawFixedStateVx& FS,
                  bool ByThemes, TRect FillRect, bool ThemedFillSecondFlag);

  // Not owned. DrawIndicatorCell creates the helper as a temporary for a single call, so the grid
  // outlives it.
  TCustomDBGridVx* G;
};

// Prepares the brush and the drawing state that the row kinds share, then hands the cell to
// exactly one of them. Data rows of an inactive data link go to Other, so Record can rely on an
// active link.
void TCustomDBGridVx::DrawIndicatorCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                        const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  TCanvas* C = Canvas();
  TDBGridVxStyle* S = Style();
  C->Brush()->SetColor(StyleServices()->GetSystemColor(IndicatorParams()->Color()));
  const bool The3D = CellHave3DRect(ACol, ARow, State);
  const bool ByThemes = IsDrawCellByThemes(ACol, ARow, AreaCol, AreaRow, State, CellAreaType, The3D);
  TRect FillRect = ARect;
  if (The3D && !ByThemes) {
    if (Flat() || IndicatorParams()->GetActualFillStyle() == cfstGradientVx) {
      FillRect.Left += 1;
      FillRect.Top += 1;
    } else {
      FillRect = TRect(ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1);
    }
  }
  // True here when the whole grid is selected. Record replaces it with the answer for its own row
  // once that row has been entered.
  const bool Selected = Selection()->SelectionType() == gstAll;
  TDBGridDrawFixedStateVx FS;
  FS.ClipRect = TRect();
  FS.DrawByThemesOverLines = ByThemes && S && S->ThemeTitleFillElement() == gtfeSplitButtonVx;
  FS.EndGradientColor = clDefault;
  FS.StartGradientColor = clDefault;
  // Taken from the brush set above. The row kinds set the brush again and must then refresh this
  // value, because the fixed cell drawing gets its fill through FS and not from the brush alone.
  FS.FillColor = C->Brush()->Color();
  FS.FontColor = FTitleParams->Font()->Color();
  FS.Selected = Selected;
  FS.The3DRect = The3D;
  FS.HorzLineColor = IndicatorParams()->GetHorzLineColor();
  FS.VertLineColor = IndicatorParams()->GetVertLineColor();
  if (CellAreaType.VertType == vctTitleVx)
    TIndicatorCells(this).Title(ACol, ARow, ARect, State, FS, ByThemes, FillRect, Selected);
  else if (CellAreaType.VertType == vctDataVx && DataLink()->Active())
    TIndicatorCells(this).Record(ACol, ARow, AreaRow, ARect, State, FS, The3D, ByThemes, FillRect, Selected);
  else
    TIndicatorCells(this).Other(ACol, ARow, ARect, State, CellAreaType, AreaRow, FS, ByThemes, FillRect, Selected);
}

// Draws in one of three ways: a plain fill without a style object, a themed fill, or the style's
// fixed cell. The first takes the canvas brush as it stands, and so does the themed fill under a
// custom style, so callers set the brush and FS before they come here.
void TCustomDBGridVx::TIndicatorCells::Background(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State,
                                                  TDBGridDrawFixedStateVx& FS, bool ByThemes, TRect FillRect,
                                                  bool ThemedFillSecondFlag) {
  TCanvas* C = G->Canvas();
  TDBGridVxStyle* S = G->Style();
  if (!S) {
    C->FillRect(ARect);
    return;
  }
  const bool CustomStyle = S->IsCustomStyleActive();
  if (ByThemes) {
    // With split button titles an empty rectangle is passed on instead of the cell's own.
    const TRect ThemeRect = S->ThemeTitleFillElement() == gtfeSplitButtonVx ? TRect() : ARect;
    if (FS.FillStyle == cfstThemedVx) S->GetThemeTitleFillRect(FillRect, true, ThemedFillSecondFlag);
    if (CustomStyle)
      S->DrawCustomStyleCellBackground(G, C, FillRect, FS.FillStyle, C->Brush()->Color(), State, ACol, ARow, FS.Pressed,
                                       ThemeRect);
    else
      G->FillCellRect(C, cfstThemedVx, FillRect, false, FS.Selected, ThemeRect, FS.The3DRect, false, clDefault);
    return;
  }
  TRect Inside;
  S->DrawFixedCellBackground(G, C, ARect, true, Inside, State, FS);
  // Text drawn after the background takes the title font's colour in this case. The callers that
  // write numbers read the font colour after this method returns, so they pick it up.
  if (CustomStyle) C->Font()->SetColor(G->FTitleParams->Font()->Color());
}

// The order matters: the row is entered first, its selection decides the brush, the brush decides
// the background, and the mark, the check box and the number are then drawn over it from right to
// left.
void TCustomDBGridVx::TIndicatorCells::Record(Integer ACol, Integer ARow, Integer AreaRow, const TRect& ARect,
                                              TGridDrawState State, TDBGridDrawFixedStateVx& FS, bool The3D,
                                              bool ByThemes, const TRect& FillRect, bool Selected) {
  (void)The3D;
  TCanvas* C = G->Canvas();
  TDBGridVxStyle* S = G->Style();
  const bool CustomStyle = S && S->IsCustomStyleActive();
  FS.FillStyle = G->IndicatorParams()->GetActualFillStyle();
  if (CustomStyle) C->Brush()->SetColor(G->InternalFixedColor());

  const bool CurrentRow = G->IsCurrentRow(AreaRow);
  TDataSet* DS = G->DataSet();
  const bool Inserting = DS && DS->State() == dsInsert;
  // The row stays entered while its mark, box and number are drawn.
  std::optional<TDBGridInstantReadVx> Read;
  // Stays 0, meaning no number, when the row cannot be entered or record numbers are off. Real
  // numbers start at 1.
  Integer RecNo = 0;
  TGroupDataTreeNodeVx* Node = nullptr;
  if (AreaRow >= 0 && AreaRow < G->InstantReadRecordCount()) {
    Read.emplace(G, AreaRow);
    if (Read->Entered()) {
      // The call takes no row, so it answers for the row just entered and must not move ahead of
      // the check above.
      Selected = G->FFooters->RowIsMultiSelected();
      if (G->FOptionsVx.Contains(dghShowRecNo)) RecNo = G->SumList()->RecNo();
      Node = G->InstantReadCurDataNode();
    }
  }

  // Set before the highlight below, which is handed this font together with the colour. A later
  // Assign would undo any change made there.
  C->Font()->Assign(G->Font());
  if (CurrentRow && ThemesEnabled()) C->Brush()->SetColor(ApproachToColorVx(C->Brush()->Color(), clBlack, 10));
  // The fill follows the brush, or the darker current row would not show.
  FS.FillColor = C->Brush()->Color();
  if (Selected) {
    TColor Color = C->Brush()->Color();
    G->HighlightNoDataCellColor(ACol, ARow, -1, AreaRow, TCellAreaTypeVx{hctIndicatorVx, vctDataVx}, State, true, Color,
                                C->Font());
    C->Brush()->SetColor(Color);
    FS.Selected = true;
    FS.FillColor = Color;
  }
  Background(ACol, ARow, ARect, State, FS, ByThemes, FillRect, true);

  const Integer MarkWidth = G->FFooters->IndicatorMarkWidth();
  if (G->FOptions.Contains(dgIndicator) && CurrentRow) {
    // The plain arrow is the fallback, without a dataset and in the states not listed below. While
    // browsing, a selected row's arrow wins over the search mark.
    TDBGridVxRowIndicatorTypeVx Kind = giNormalArrowVx;
    if (DS) {
      switch (DS->State()) {
        case dsEdit:
          Kind = giEditVx;
          break;
        case dsInsert:
          Kind = giInsertVx;
          break;
        case dsBrowse:
          if (Selected)
            Kind = giSelectedArrowVx;
          else if (G->InplaceSearching() || G->GetSearchPanelInplaceMode())
            Kind = giInplaceSearch;
          break;
        default:
          break;
      }
    }
    G->DrawRowIndicator(ACol, ARow, TRect(ARect.Right - MarkWidth, ARect.Top, ARect.Right, ARect.Bottom),
                        G->FOptionsVx.Contains(dghShowRecNo) ? 0 : 1, 0, Kind);
    // Painting also records the raw grid row of the active record: active record 3 under 2 rows of
    // offset gives 5.
    if (G->DataLink()->ActiveRecord() == AreaRow) G->FSelRow = AreaRow + G->TopDataOffset();
  }

  // A row without a node counts as a record row, so an ungrouped grid keeps its boxes and numbers.
  const bool GroupRow = Node && Node->NodeType() != dntDataSetRecordVx;
  const Integer BoxWidth = G->FIndicatorOptions.Contains(gioShowRowselCheckboxesVx) ? G->FRowselCheckboxesWidth : 0;
  if (G->FIndicatorOptions.Contains(gioShowRowselCheckboxesVx) && !GroupRow) {
    TRect Box(ARect.Right - MarkWidth - BoxWidth, ARect.Top, ARect.Right - MarkWidth, ARect.Bottom);
    bool Hot = false;
    // The cursor is asked for just when this cell is the hot one, which spares the call for the
    // other rows.
    if (G->HotTrackCell().X == ACol && G->HotTrackCell().Y == ARow) {
      TPoint P;
      GetCursorPos(&P);
      P = G->ScreenToClient(P);
      // Takes in the grid lines to the right and below, so the pointer still counts as over the
      // box on them. It is built before Box goes to SetMaxSizeForCheckbox, so the whole strip
      // reacts.
      const TRect HotRect(Box.Left, Box.Top, Box.Right + G->VertLineWidth(), Box.Bottom + G->HorzLineWidth());
      Hot = HotRect.Contains(P);
    }
    G->SetMaxSizeForCheckbox(Box);
    G->PaintButtonControl(C, Box, C->Brush()->Color(), bcsCheckboxVx, 0, G->Flat(), Hot, true,
                          Selected ? cbChecked : cbUnchecked);
  }

  if (G->FOptionsVx.Contains(dghShowRecNo)) {
    // The number gets what the other two leave. In a cell from 0 to 60 with a mark of 12 and a box
    // of 16, the mark takes 48 to 60, the box 32 to 48 and the number 0 to 32.
    const TRect TextRect(ARect.Left, ARect.Top, ARect.Right - MarkWidth - BoxWidth, ARect.Bottom);
    const Integer Step = G->IndicatorParams()->RecNoShowStep();
    String Text;
    if (RecNo >= 1 && !(Inserting && CurrentRow) && !GroupRow) {
      // With a step of 10, records 1, 10 and 20 show numbers, 5 and 15 a dash and the others a
      // dot. The last record and the current row are numbered whatever the step. An odd step has
      // no middle and so no dashes, and testing for a step above 0 first avoids a division by
      // zero.
      const bool Numbered =
          RecNo == 1 || (Step > 0 && RecNo % Step == 0) || RecNo == G->SumList()->RecordCount() || CurrentRow;
      if (Numbered)
        Text = IntToStr(RecNo);
      else if (Step > 0 && Step % 2 == 0 && RecNo % Step == Step / 2)
        Text = "-";
      else
        Text = "\u00B7";
    }
    if (!Text.empty()) {
      const TColor FontColor = C->Font()->Color();
      UseRecNoFont(G, C);
      C->Font()->SetColor(FontColor);
      G->WriteCellText(nullptr, C, TextRect, false, 0, 0, Text, taCenter, tlCenter, false, false, 0, 0, true);
    }
  }
}

void TCustomDBGridVx::TIndicatorCells::Other(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State,
                                             TCellAreaTypeVx CellAreaType, Integer AreaRow, TDBGridDrawFixedStateVx& FS,
                                             bool ByThemes, const TRect& FillRect, bool Selected) {
  TCanvas* C = G->Canvas();
  TDBGridVxStyle* S = G->Style();
  FS.FillStyle = G->IndicatorParams()->GetActualFillStyle();
  if (S && S->IsCustomStyleActive()) C->Brush()->SetColor(G->InternalFixedColor());
  FS.FillColor = C->Brush()->Color();
  if (Selected) {
    TColor Color = C->Brush()->Color();
    G->HighlightNoDataCellColor(ACol, ARow, -1, AreaRow, CellAreaType, State, true, Color, C->Font());
    C->Brush()->SetColor(Color);
    FS.FillColor = Color;
  }
  Background(ACol, ARow, ARect, State, FS, ByThemes, FillRect, true);

  if (CellAreaType.VertType != vctFooterVx || AreaRow != 0 || !G->FOptionsVx.Contains(dghShowRecNo)) return;
  // The count is left out when the scroll bar's panel already shows the record information.
  if (THorzDBGridVxScrollBar* Bar = G->DBGridHorzScrollBar();
      Bar && Bar->ExtraPanel()->Visible() && Bar->ExtraPanel()->VisibleItems().Contains(gsbiRecordsInfoVx))
    return;
  const bool Active = G->DataLink()->Active();
  const Integer Count = Active ? G->SumList()->RecordCount() : 0;
  if (Count < 1) return;
  // No count is shown while a record is being inserted.
  if (Active && G->DataSet()->State() == dsInsert) return;
  const TColor FontColor = C->Font()->Color();
  UseRecNoFont(G, C);
  C->Font()->SetColor(FontColor);
  const TRect TextRect(ARect.Left, ARect.Top, ARect.Right - G->FFooters->IndicatorMarkWidth(), ARect.Bottom);
  G->WriteCellText(nullptr, C, TextRect, false, 0, 0, IntToStr(Count), taCenter, tlCenter, false, false, 0, 0, true);
}

void TCustomDBGridVx::TIndicatorCells::Title(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State,
                                             TDBGridDrawFixedStateVx& FS, bool ByThemes, const TRect& FillRect,
                                             bool Selected) {
  TCanvas* C = G->Canvas();
  TDBGridVxStyle* S = G->Style();
  C->Brush()->SetColor(S && S->IsCustomStyleActive() ? G->InternalFixedColor()
                                                     : StyleServices()->GetSystemColor(G->FTitleParams->Color()));
  FS.FillColor = C->Brush()->Color();
  // Remembered for the drop-down sign, which is drawn in white tones on a highlighted cell.
  bool Highlighted = false;
  if (Selected) {
    TColor Color = C->Brush()->Color();
    Highlighted = G->HighlightNoDataCellColor(ACol, ARow, -1, -1, TCellAreaTypeVx{hctIndicatorVx, vctTitleVx}, State,
                                              true, Color, C->Font());
    C->Brush()->SetColor(Color);
    FS.FillColor = Color;
  }
  const bool Down = G->FIndicatorTitle->Down();
  // A pressed title moves the left and top edges of the sign's box by 2 while the right and bottom
  // stay. The sign is centred in that box, so it moves by 1 pixel each way.
  const Integer Offset = Down ? 2 : 0;
  FS.Pressed = Down;
  FS.FillStyle = G->FTitleParams->GetActualFillStyle();
  if (G->FTitleParams->SecondColorStored()) FS.StartGradientColor = G->FTitleParams->SecondColor();
  Background(ACol, ARow, ARect, State, FS, ByThemes, FillRect, !G->FTitleParams->BorderInFillStyle());
  if (G->FIndicatorTitle->ShowDropDownSign()) {
    const Integer W = static_cast<Integer>(std::lround(12 * G->ScaleFactor()));
    G->DrawIndicatorDropDownSign(
        ACol, ARow, TRect(ARect.Right + Offset - W, ARect.Top + Offset, ARect.Right, ARect.Bottom), Highlighted);
  }
}

void TCustomDBGridVx::DrawRowIndicator(Integer, Integer, const TRect& ARect, Integer DX, Integer DY,
                                       TDBGridVxRowIndicatorTypeVx IndicatorType) {
  TImageList* Indicators = DBGridVxIndicators();
  if (!Indicators) return;
  TCanvas* C = Canvas();
  const Integer X = DX + (ARect.Left + ARect.Right - Indicators->Width()) / 2;
  Integer Y = DY + (ARect.Top + ARect.Bottom - Indicators->Height()) / 2;
  if (!ThemesEnabled()) {
    // Indexed by the numeric value of the mark type, so the entries must follow the order of its
    // enumerators, and a new type needs an entry here.
    static const Integer Images[] = {0, 5, 1, 2, 6};
    Indicators->Draw(C, X, Y, Images[IndicatorType]);
    return;
  }
  Y += 1;
  TDBGridVxStyle* S = Style();
  const bool CustomStyle = S && S->IsCustomStyleActive();
  if (IndicatorType == giEditVx || IndicatorType == giInsertVx) {
    // Light ink where the custom style's fixed cells are darker than their text.
    const bool Light = CustomStyle && Brightness(InternalFixedColor()) < Brightness(InternalFixedFontColor());
    // An insert mark in light ink gives 1 + 2 = 3, the last image loaded by
    // DBGridVxThemedMarkImages.
    const Integer Index = (IndicatorType == giEditVx ? 0 : 1) + (Light ? 2 : 0);
    TImageList* Small = DBGridVxThemedMarkImages();
    Small->Draw(C, DX + (ARect.Left + ARect.Right - Small->Width()) / 2,
                DY + 1 + (ARect.Top + ARect.Bottom - Small->Height()) / 2, Index);
    return;
  }
  TColor First, Second;
  switch (IndicatorType) {
    case giSelectedArrowVx:
      First = ApproachToColorVx(clWhite, clBlack, 7);
      Second = clWhite;
      break;
    case giInplaceSearch:
      First = Second = DBGridVxInplaceSearchColor;
      break;
    default:
      if (CustomStyle)
        CustomStyleMarkColors(this, First, Second);
      else
        PlainMarkColors(First, Second);
      break;
  }
  const TPointArrayVx& Lines = ThemedArrowLines();
  FillGradientVx(C, TPoint(X, Y), Lines, static_cast<Integer>(Lines.size()) - 1, First, Second);
}

void TCustomDBGridVx::DrawIndicatorDropDownSign(Integer, Integer, const TRect& ARect, bool Highlighted) {
  TCanvas* C = Canvas();
  if (!ThemesEnabled()) {
    if (TImageList* Images = DBGridVxSortMarkerImages())
      Images->Draw(C, (ARect.Left + ARect.Right - Images->Width()) / 2,
                   (ARect.Top + ARect.Bottom - Images->Height()) / 2, 2);
    return;
  }
  if (ARect.Height() <= 6) return;
  // Grows with the square root of the scale and is always even: 8 at scale 1, and 12 at 2.25,
  // where the root is 1.5.
  const Integer N = 2 * static_cast<Integer>(std::lround(4 * std::sqrt(ScaleFactor())));
  TPointArrayVx Lines;
  // Each row is one pixel shorter at both ends than the one above, which makes a triangle pointing
  // down. For N = 8 the rows run 0 to 7, 1 to 6, 2 to 5 and 3 to 4.
  for (Integer I = 0; I < N / 2; ++I) {
    Lines.push_back(TPoint(I, I));
    Lines.push_back(TPoint(N - I - 1, I));
  }
  TColor First, Second;
  TDBGridVxStyle* S = Style();
  if (Highlighted) {
    First = ApproachToColorVx(clWhite, clBlack, 7);
    Second = clWhite;
  } else if (S && S->IsCustomStyleActive()) {
    CustomStyleMarkColors(this, First, Second);
  } else {
    PlainMarkColors(First, Second);
  }
  const TPoint Origin(((ARect.Left + ARect.Right - 7) >> 1) + 1, (ARect.Top + ARect.Bottom - 7) >> 1);
  FillGradientVx(C, Origin, Lines, static_cast<Integer>(Lines.size()) - 1, First, Second);
}

}  // namespace vx
