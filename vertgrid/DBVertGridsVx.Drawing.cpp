// Drawing of the vertical grid: label cells (images, search highlights,
// selection colours), data cells through the shared cell parameters,
// category rows drawn once across both columns with their indentation and
// expand signs, the cell borders and the empty area below the rows.

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Regions.h"
#include "foundation/VexorVCL.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace {

// Index is a grid row number, as the flat list has one item per row while categories are shown.
// Callers must expect null for a missing tree or a row outside it.
TDBVertGridCategoryTreeNodeVx* FlatNode(TCustomDBVertGridVx* Grid, Integer Index) {
  TDBVertGridCategoryTreeListVx* Tree = Grid->RowCategories()->CurrentCategoryTree();
  if (!Tree || Index < 0 || Index >= Tree->GetFlatItemsCount()) return nullptr;
  return Tree->GetFlatItem(Index);
}

// The base grid clips each of its regions: the band of a category row
// spans the label and the data region, so the clip takes the band in while
// it is drawn and goes back afterwards.
class TBandClip {
 public:
  TBandClip(TCanvas* Canvas, const TRect& Band) : FDC(Canvas->Handle()) {
    // GetClipRgn copies into a region that must already exist, hence the empty one made first.
    FSaved = CreateRectRgn(0, 0, 0, 0);
    // A result of 1 means that a clip was set. Without one the drawing is not held back, so there
    // is nothing to widen.
    FHadClip = GetClipRgn(FDC, FSaved) == 1;
    if (FHadClip) {
      // Regions are kept in device coordinates, which a mirrored canvas
      // turns round.
      TRect Device = Band;
      WindowsLPtoDP(FDC, Device);
      // On a mirrored canvas the edges come out in reverse, say Left 190 and Right 140; swapped,
      // they make the proper rectangle 140 to 190.
      if (Device.Left > Device.Right) std::swap(Device.Left, Device.Right);
      HRGN B = CreateRectRgnIndirect(&Device);
      // RGN_OR adds the band to the present clip rather than replacing it. Windows works with a
      // copy of the region, so B can be deleted at once.
      ExtSelectClipRgn(FDC, B, RGN_OR);
      DeleteObject(B);
    }
  }
  ~TBandClip() {
    // A null region removes the clip, which is the state found when there was none before.
    SelectClipRgn(FDC, FHadClip ? FSaved : nullptr);
    DeleteObject(FSaved);
  }
  // A copy would restore the clip and delete the saved region a second time.
  TBandClip(const TBandClip&) = delete;
  TBandClip& operator=(const TBandClip&) = delete;

 private:
  HDC FDC;
  HRGN FSaved;
  bool FHadClip = false;
};

// For its life the canvas runs left to right and R, given in the mirrored
// canvas's coordinates, stands where it lies on the device; nothing happens
// on a canvas that is not mirrored. Pictures and text drawn this way come
// out the way round they were made.
class TOnDevice {
 public:
  // R is passed by reference and may be rewritten here, so the caller must draw with R as it
  // stands after construction and keep its own copy of the old coordinates if it needs them later.
  TOnDevice(TCustomDBVertGridVx* Grid, TRect& R) : FGrid(Grid), FActive(Grid->CheckStartTmpCancelCanvasRTLReflecting(R)) {}
  ~TOnDevice() {
    // The stop is paired with a start that really took place; otherwise the canvas would be
    // changed for no reason.
    if (FActive) FGrid->StopTmpCancelCanvasRTLReflecting();
  }
  TOnDevice(const TOnDevice&) = delete;
  TOnDevice& operator=(const TOnDevice&) = delete;
  bool Active() const { return FActive; }

 private:
  TCustomDBVertGridVx* FGrid;
  bool FActive;
};

// Centred text is the same seen from both sides and stays as it is.
TAlignment Flipped(TAlignment A) {
  return A == taLeftJustify ? taRightJustify : A == taRightJustify ? taLeftJustify : A;
}

// A line one pixel thick filling L. Lines are filled rather than drawn with
// the pen: on the mirrored canvas of right-to-left reading a pen line lands
// one pixel away from the fills beside it, a filled one does not.
void FillLine(TCanvas* C, const TRect& L, TColor Color) {
  if (L.Right <= L.Left || L.Bottom <= L.Top) return;
  TBrush* B = C->Brush();
  const TColor SavedColor = B->Color();
  const TBrushStyle SavedStyle = B->Style();
  B->SetColor(Color);
  B->SetStyle(bsSolid);
  C->FillRect(L);
  // The style goes back last, because setting a colour can turn a clear VCL brush solid. Callers
  // rely on finding their brush unchanged, as they fill with it straight after drawing a line.
  B->SetColor(SavedColor);
  B->SetStyle(SavedStyle);
}

// A horizontal line along the bottom pixel row of R, which then loses it.
void BottomLine(TCanvas* C, TRect& R, TColor Color) {
  if (R.Bottom <= R.Top) return;
  FillLine(C, TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), Color);
  // With R from 0 to 20 the line takes pixel row 19 and R ends at 19, so a later fill of R does
  // not paint over the line.
  --R.Bottom;
}


}  // namespace

// --- paint and dispatch ----------------------------------------------------

void TCustomDBVertGridVx::Paint() {
  // The list of category rows already drawn holds for one paint. It is emptied by a destructor, so
  // that even a paint ended by an exception does not leave rows that the next one would skip.
  struct TClear {
    std::vector<Integer>& List;
    ~TClear() { List.clear(); }
  } Clear{FDrawnGroupList};
  TCustomDBAxisGridVx::Paint();
}

void TCustomDBVertGridVx::DrawCellArea(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  // Rows without height are left out before any cell drawing starts.
  if (ARect.Top < ARect.Bottom) TCustomDBAxisGridVx::DrawCellArea(ACol, ARow, ARect, AState);
}

void TCustomDBVertGridVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  // Without categories the grid row is the field row, and a data cell's area column counts from
  // the first column after the labels. With categories, column 0 holds the labels and the data
  // columns start at 1.
  if (!RowCategoriesActive()) {
    if (ACol < DataColOffset())
      DrawLabelCell(ACol, ARow, ACol, ARow, ARect, AState);
    else
      DrawDataCell(ACol, ARow, ACol - DataColOffset(), ARow, ARect, AState);
    return;
  }
  // No field row at this position means that the row belongs to a category.
  if (TFieldRowVx* Row = RowCategoriesFlatFieldRow(ARow)) {
    if (ACol == 0)
      DrawIndentedLabelCell(Row, ACol, ARow, ARect, AState);
    else
      DrawFieldRowDataCell(Row, ACol, ARow, ACol - 1, ARow, ARect, AState);
    return;
  }
  // Both cells of a category row lead here, and the first one drawn paints the whole band. The
  // second is skipped, or it would paint the band again.
  if (std::find(FDrawnGroupList.begin(), FDrawnGroupList.end(), ARow) == FDrawnGroupList.end())
    DrawCategoryRowCell(ACol, ARow, ARect, AState);
}

void TCustomDBVertGridVx::DrawIndentedLabelCell(TFieldRowVx* Row, Integer, Integer ARow, const TRect& ARect,
                                                TGridDrawState State) {
  TCanvas* C = Canvas();
  const Integer D = DefaultRowHeight();
  TDBVertGridCategoryTreeNodeVx* Node = FlatNode(this, ARow);
  // Without a node the row counts as level 1, which gives no indentation boxes.
  const Integer Level = Node ? Node->Level() : 1;
  bool LastChild = false;
  if (Node) {
    auto* Parent = Node->NodeParent();
    // True for the last row under a real category; a parent at level 0 is the root and does not
    // count.
    LastChild = Parent && Parent->Level() > 0 && Node->GetIndex() == Parent->Count() - 1;
  }
  const TColor LineColor = LabelColParams()->HorzLineColor();
  // Set once for all boxes below; BottomLine puts the brush back after each line, so the fills
  // keep this colour.
  C->Brush()->SetColor(RowCategories()->Color());
  TRect R = ARect;
  // One box of the default row height per level above the row's own. With a height of 18 and level
  // 3 the boxes run from 0 to 18 and 18 to 36, and the label starts at 36.
  for (Integer I = 0; I < Level - 1; ++I) {
    TRect Box(R.Left + I * D, R.Top, R.Left + (I + 1) * D, R.Bottom);
    // The boxes are closed at the bottom under a category's last row; under the others they run on
    // into the next row without a line.
    if (LastChild) BottomLine(C, Box, LineColor);
    C->FillRect(Box);
  }
  R.Left += D * (Level - 1);
  // The label's bottom line is drawn here because CheckDrawCellBorder turns horizontal borders off
  // in the label column while categories are shown.
  if (Options().Contains(dgvhRowLines)) BottomLine(C, R, LineColor);
  FillLine(C, TRect(R.Left, R.Top, R.Left + 1, R.Bottom), LineColor);
  // The label cell fills the rectangle it is given, so the vertical line's pixel has to be taken
  // out first.
  ++R.Left;
  DrawFieldRowLabelCell(Row, 0, ARow, 0, ARow, R, State);
}

Integer TCustomDBVertGridVx::LabelIndent(Integer ARow) {
  if (!RowCategoriesActive() || !RowCategoriesFlatFieldRow(ARow)) return 0;
  TDBVertGridCategoryTreeNodeVx* Node = FlatNode(this, ARow);
  // Must agree with DrawIndentedLabelCell: the boxes plus one pixel for the vertical line. With a
  // height of 18 and level 3 this is 18 * 2 + 1 = 37.
  return DefaultRowHeight() * ((Node ? Node->Level() : 1) - 1) + 1;
}

void TCustomDBVertGridVx::DrawCategoryRowCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState State) {
  TCanvas* C = Canvas();
  TRect R = ARect;
  const bool ColLines = Options().Contains(dgvhColLines);
  if (ACol == 0) {
    // From the label cell the band is widened to the right over the data column; from a data cell
    // it is widened to the left over the labels.
    R.Right += ColWidths(1);
    if (ColLines && !GridLineParams()->DataVertLines()) R.Right += GridLineWidth();
  } else {
    // A cell from 101 to 301 beside a label column of 100 and a line of 1 gets Left 0, so the band
    // starts where the label column does.
    R.Left -= ColWidths(0) + GridLineWidth();
  }
  // Only the band of this row inside the cells' area takes the clip in.
  TRect Band = R;
  Band.Left = std::max<Integer>(Band.Left, 0);
  Band.Right = std::min<Integer>(Band.Right, ClientWidth());
  // Lives until the method returns, so the boxes, the text and the focus frame are all drawn with
  // the wider clip.
  TBandClip Clip(C, Band);
  C->Font()->Assign(RowCategories()->Font());
  C->Brush()->SetColor(RowCategories()->Color());
  const Integer D = DefaultRowHeight();
  TDBVertGridCategoryTreeNodeVx* Node = FlatNode(this, ARow);
  // At least one box is needed, because the sign is drawn in the last one.
  const Integer Level = Node ? std::max<Integer>(Node->Level(), 1) : 1;
  const bool HasChildren = Node && Node->Count() > 0;
  const bool Expanded = Node && Node->Expanded();
  const TColor LineColor = LabelColParams()->HorzLineColor();
  TTreeViewGlyphStyleVx Glyph = RowCategories()->ExpandingGlyphStyle();
  if (Glyph == tvgsDefaultVx) Glyph = tvgsThemedVx;
  for (Integer I = 0; I < Level; ++I) {
    TRect Box(R.Left + I * D, R.Top, R.Left + (I + 1) * D, R.Bottom);
    // An open category gets its bottom line in the background colour, so its boxes flow into the
    // indentation of the rows below. A closed or empty one is closed off with a visible line.
    BottomLine(C, Box, Expanded && HasChildren ? C->Brush()->Color() : LineColor);
    C->FillRect(Box);
    // The sign belongs to the category's own level, the last box.
    if (HasChildren && I == Level - 1) {
      C->Pen()->SetColor(clWindowText);
      DrawCategorySign(C, Box, Expanded ? tehMinus : tehPlus, Glyph);
      // Drawing the sign may leave another brush behind, and the text area below is filled with
      // this one.
      C->Brush()->SetColor(RowCategories()->Color());
      C->Brush()->SetStyle(bsSolid);
    }
  }
  TRect TextRect = R;
  // The caption starts after the boxes: with a height of 18 and level 2 it is 36 pixels in.
  TextRect.Left = R.Left + D * Level;
  BottomLine(C, TextRect, LineColor);
  const bool Themed = IsDrawCellSelectionThemed(ACol, ARow, State);
  // For a themed selection the plain fill and the themed background come first, and the text is
  // then written without a fill of its own, which would cover them.
  if (Themed) {
    C->FillRect(TextRect);
    DrawCellDataBackground(ACol, ARow, TextRect, State);
  }
  const String Text = Node ? Node->CategoryDisplayText() : String();
  WriteTextVx(C, TextRect, !Themed, 2, 1, Text, taLeftJustify, tlCenter, false, false, 0, 0,
              UseRightToLeftReading(), true);
  // The frame follows the current node of the category tree, not the grid's current row.
  if (Node && RowCategories()->CurNode() == Node && Focused()) {
    // An empty caption is measured as a blank, so that the frame still has a height.
    const TSize Ext = C->TextExtent(Text.empty() ? String(" ") : Text);
    TRect F(TextRect.Left + 2, TextRect.Top + 1, TextRect.Left + 2 + Ext.cx, TextRect.Top + 1 + Ext.cy);
    // The text stands 2 pixels in and 1 down, and the frame goes round it by the same amounts:
    // text from 38 to 88 gets a frame from 36 to 90.
    F.Left -= 2;
    F.Right += 2;
    F.Top -= 1;
    F.Bottom += 1;
    C->Brush()->SetStyle(bsClear);
    C->DrawFocusRect(F);
    C->Brush()->SetStyle(bsSolid);
  }
  // Noted after the drawing, so that the row's other cell does not draw the band again in this
  // paint.
  FDrawnGroupList.push_back(ARow);
}

void TCustomDBVertGridVx::DrawCategorySign(TCanvas* C, const TRect& Box, TTreeElementVx Sign,
                                          TTreeViewGlyphStyleVx Glyph) {
  const bool RightToLeft = UseRightToLeftAlignment();
  // On a canvas that is not mirrored the box can be used as it stands, whatever the reading
  // direction.
  if (!RightToLeft || !CanvasRightToLeftReflected()) {
    DrawTreeElement(C, Box, Sign, false, ScaleFactor(), ScaleFactor(), RightToLeft, true, Glyph);
    return;
  }
  // The mirrored mapping would only move the sign; the right-to-left layout
  // also draws the glyph itself the way right-to-left trees show it. The
  // box keeps its place on the device.
  const HDC DC = C->Handle();
  TRect Device = Box;
  // The conversion has to run while the mirrored mapping is still in force, since Box is given in
  // its coordinates.
  WindowsLPtoDP(DC, Device);
  if (Device.Left > Device.Right) std::swap(Device.Left, Device.Right);
  const Integer W = ClientWidth();
  // The right-to-left layout counts from the right edge, so the box is measured from there. In a
  // client width of 200, device pixels 140 to 158 become 42 to 60.
  const TRect Mirrored(W - Device.Right, Device.Top, W - Device.Left, Device.Bottom);
  ChangeGridOrientation(C, false);
  const DWORD OldLayout = SetLayout(DC, LAYOUT_RTL);
  // Undone in reverse order: first the layout, then the grid's own mirroring. The guard does this
  // on an exception too; otherwise the rest of the paint would run with the wrong orientation.
  TScopeGuard Restore([this, C, OldLayout] {
    SetLayout(C->Handle(), OldLayout);
    ChangeGridOrientation(C, true);
  });
  DrawTreeElement(C, Mirrored, Sign, false, ScaleFactor(), ScaleFactor(), RightToLeft, true, Glyph);
}

// --- label cells -----------------------------------------------------------

void TCustomDBVertGridVx::DrawLabelCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                        const TRect& ARect, TGridDrawState State) {
  // The row may be null here; the method called then fills the cell and draws nothing else.
  DrawFieldRowLabelCell(FieldRowAtRow(ARow), ACol, ARow, AreaCol, AreaRow, ARect, State);
}

void TCustomDBVertGridVx::DrawFieldRowLabelCell(TFieldRowVx* Row, Integer ACol, Integer ARow, Integer,
                                                Integer, const TRect& ARect, TGridDrawState) {
  TCanvas* C = Canvas();
  const bool CustomStyle = TStyleManager::IsCustomStyleActive();
  TColor HighlightColor = clHighlight, HighlightTextColor = clHighlightText;
  if (CustomStyle) {
    TCustomStyleServices* S = StyleServices();
    TColor Fill = clNone, TextC = clNone;
    // A style may not define this colour. The system colour stays unless the call succeeds and
    // gives something other than clNone.
    if (S->GetElementColor(S->GetElementDetails(tgClassicCellSelected), ecFillColor, Fill) && Fill != clNone)
      HighlightColor = Fill;
    if (S->GetElementColor(S->GetElementDetails(tgClassicCellSelected), ecTextColor, TextC) && TextC != clNone)
      HighlightTextColor = TextC;
  }
  const Integer DX = 3, DY = Flat() ? 1 : 2;
  if (!Row) {
    C->FillRect(ARect);
    return;
  }
  TRowLabelVx* Label = Row->RowLabel();
  C->Font()->Assign(Label->Font());
  // The style replaces just the default colour; a colour set on the label itself is kept. The
  // label's background below follows the same rule.
  if (CustomStyle && C->Font()->Color() == clWindowText) C->Font()->SetColor(InternalFixedFontColor());
  TColor Brush = Label->Color();
  if (CustomStyle && Brush == clBtnFace) Brush = InternalFixedColor();
  C->Brush()->SetColor(Brush);
  const bool IsCurrent = ARow == TCustomGridVx::Row();
  // A selected cell takes its colours before the current row does, so a current row inside the
  // selection looks like the rest of it.
  if (Selection()->IsCellSelected(ACol, ARow)) {
    if (!CustomStyle) {
      C->Brush()->SetColor(ApproximateColor(RGB(64, 64, 64), HighlightColor, 63));
      C->Font()->SetColor(clWhite);
    } else {
      C->Brush()->SetColor(ApproximateColor(RGB(64, 64, 64), InternalFixedColor(), 63));
      C->Font()->SetColor(InternalFixedFontColor());
    }
  } else if (IsCurrent && Focused() && LabelColParams()->GetActualFillStyle() != cfstThemedVx) {
    C->Brush()->SetColor(GetSelectionInactiveColor());
    C->Font()->SetColor(HighlightTextColor);
  }

  TRect TextRect = ARect;
  TCustomImageList* Images = LabelColParams()->Images();
  const bool HasImage = Images && Label->ImageIndex() != -1;
  const bool WordWrap = RowsDefValues()->RowLabel()->WordWrap();
  const bool Ellipsis = Label->EndEllipsis();
  const TAlignment Alignment = Label->Alignment();
  const String Caption = Label->Caption();
  auto DrawImage = [&](bool Fill) {
    if (!HasImage) return;
    // The picture gets its own width plus 2 pixels at the left: with images 16 wide and Left at 0,
    // the box runs from 0 to 18.
    TRect Box(TextRect.Left, TextRect.Top, TextRect.Left + Images->Width() + 2, TextRect.Bottom);
    if (Fill) C->FillRect(Box);
    // A picture keeps its own orientation on a mirrored canvas.
    TRect Picture = Box;
    TOnDevice OnDevice(this, Picture);
    DrawClipped(Images, nullptr, C, Picture, Label->ImageIndex(), 0, 0, taCenter, Picture, 1.0, true);
    // The text, and the search matches after it, start to the right of the picture. The value
    // comes from Box, as Picture may have been turned into device coordinates.
    TextRect.Left = Box.Right;
  };
  if (ThemeServices()->Enabled()) {
    const TGridCellFillStyleVx FillStyle = LabelColParams()->GetActualFillStyle();
    if (FillStyle == cfstThemedVx) {
      TRect F = ARect;
      F.Right += 2;
      F.Bottom += 2;
      FillCellRect(C, cfstThemedVx, F, false, false, ARect, false, false, clDefault);
    } else {
      const TColor B = C->Brush()->Color();
      // For a solid fill both ends of the gradient keep the same colour, so the cell comes out
      // flat. The other styles start from a blend with the grid's colour, turned grey outside the
      // current row.
      TColor Start = B;
      if (FillStyle != cfstSolidVx)
        Start = IsCurrent ? ApproximateColor(B, Color(), 64) : ColorToGray(ApproximateColor(B, Color(), 240));
      FillGradientVx(C, ARect, Start, B);
    }
    DrawImage(false);
    // The background is already painted, so the text goes over it with a clear brush and without a
    // fill.
    C->Brush()->SetStyle(bsClear);
    WriteCellText(Row, C, TextRect, false, DX, DY, Caption, Alignment, tlCenter, WordWrap, Ellipsis, 0, 0,
                  !WordWrap);
    C->Brush()->SetStyle(bsSolid);
  } else {
    DrawImage(true);
    // Written on the device, as the search matches over it are: a mirrored
    // canvas turns the alignment round.
    TRect T = TextRect;
    TOnDevice OnDevice(this, T);
    WriteTextVx(C, T, true, DX, DY, Caption, OnDevice.Active() ? Flipped(Alignment) : Alignment, tlCenter, WordWrap,
                Ellipsis, 0, 0, UseRightToLeftReading(), !WordWrap);
  }

  // Without themes the caption's alignment was turned round on a mirrored
  // canvas; the themed writer turns it only for a right-to-left row.
  const bool Themed = ThemeServices()->Enabled();
  DrawSearchMatches(ACol, ARow, C, TextRect, ARect, DX, DY, Caption, Alignment, tlCenter, WordWrap, Ellipsis, 0, 0,
                    Row->UseRightToLeftAlignment(), Themed ? Row->UseRightToLeftAlignment() : true);
  // At design time the row selected in the object inspector shows the
  // designer's selection border around its label cell.
  if (ComponentState().Contains(csDesigning))
    if (TDesignControlerVx* D = DesignControler(); D && D->ControlIsObjInspSelected(Row))
      D->DrawDesignSelectedBorder(C, ARect);
}

// --- data cells ------------------------------------------------------------

void TCustomDBVertGridVx::DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                       const TRect& ARect, TGridDrawState State) {
  // Without categories the area row equals the grid row, and the field row is looked up from it.
  DrawFieldRowDataCell(FieldRowAtRow(ARow), ACol, ARow, AreaCol, AreaRow, ARect, State);
}

void TCustomDBVertGridVx::DrawFieldRowDataCell(TFieldRowVx* Row, Integer ACol, Integer ARow, Integer AreaCol,
                                               Integer AreaRow, const TRect& ARect, TGridDrawState State) {
  TCanvas* C = Canvas();
  const bool CustomStyle = TStyleManager::IsCustomStyleActive();
  if (!Row) {
    // When the grid has already filled its background, an empty cell leaves it visible instead of
    // painting over it.
    if (!GridBackgroundFilled()) C->FillRect(ARect);
    return;
  }
  C->Font()->Assign(Row->Font());
  if (CustomStyle && C->Font()->Color() == clWindowText) C->Font()->SetColor(InternalFontColor());
  TColor Brush = Row->Color();
  // As with the labels, the style replaces the default colour and leaves one set on the row alone.
  if (CustomStyle && Brush == clWindow) Brush = InternalColor();
  C->Brush()->SetColor(Brush);

  TDataSet* DS = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
  // AreaCol is the record's index among those shown. A cell beyond the last record, or in an empty
  // or closed dataset, gets its background and returns before a record is entered.
  if (!DS || DS->IsEmpty() || AreaCol < 0 || AreaCol >= InstantReadRecordCount()) {
    if (!GridBackgroundFilled()) C->FillRect(ARect);
    return;
  }
  // The row's text, image and checkbox state are read between this call and the leave, so that
  // they belong to record AreaCol. The leave sits in a destructor, as the event handlers called
  // below may throw.
  InstantReadRecordEnter(AreaCol);
  struct TLeave {
    TCustomDBVertGridVx* G;
    ~TLeave() { G->InstantReadRecordLeave(); }
  } Leave{this};
  TRowCellParamsVx* P = GetRowCellParamsVx();
  P->SetThe3DRect(CellHave3DRect(ACol, ARow, State));
  P->SetDrawCellByThemes(IsDrawCellByThemes(ACol, ARow, AreaCol, AreaRow, State, P->The3DRect()));
  // Text offsets: 1 pixel across with a 3D frame and 2 without. The vertical one is the same, less
  // 1 in a flat grid, so it runs from 0 to 2.
  P->SetXFrameOffs(P->The3DRect() ? 1 : 2);
  P->SetYFrameOffs(P->XFrameOffs() - (Flat() ? 1 : 0));
  if (!DefaultDrawing() && ComponentState().Contains(csDesigning) && !GridBackgroundFilled()) C->FillRect(ARect);
  P->SetReadOnly(!Row->CanModify(false));
  P->SetState(State);
  P->SetFont(C->Font());
  P->SetAlignment(Row->Alignment());
  P->SetBackground(C->Brush()->Color());
  P->SetSuppressActiveCellColor(false);
  P->SetText(Row->DisplayText());
  P->SetImageIndex(Row->GetImageIndex());
  P->SetCheckboxState(Row->CheckboxState());
  P->SetBlankCell(false);
  P->SetCol(ACol);
  P->SetCellRect(ARect);
  P->SetRow(ARow);
  P->SetTextEditing(Row->TextEditing());
  // The grid's handler changes the background through a local variable, which has to be stored
  // again before the row's own parameters are applied. The row comes second and so has the last
  // word.
  TColor Background = P->Background();
  GetCellParams(Row, P->Font(), Background, State);
  P->SetBackground(Background);
  Row->GetColCellParams(false, P);

  const TGridCoord Cell{ACol, ARow}, AreaCell{AreaCol, AreaRow};
  // Drawing is offered to the grid's handler, then to the row's, then to the default. The first
  // handler to set Processed ends the chain, and it must then have drawn the whole cell.
  bool Processed = false;
  TRowCellParamsVx* Params = P;
  if (FOnAdvDrawDataCell) FOnAdvDrawDataCell(this, Cell, AreaCell, Row, ARect, Params, Processed);
  if (!Processed && Row->OnAdvDrawDataCell())
    Row->OnAdvDrawDataCell()(this, Cell, AreaCell, Row, ARect, Params, Processed);
  if (!Processed) DefaultDrawRowDataCell(Cell, AreaCell, Row, ARect, Params);

  TCustomForm* Form = GetParentForm(this);
  // The frame needs real input focus: the grid must be the form's active control, outside design
  // time and with no update lock held.
  if (DefaultDrawing() && P->State().Contains(gdFocused) && Focused() &&
      !ComponentState().Contains(csDesigning) && UpdateLock() == 0 && Form && Form->ActiveControl() == this &&
      SelectionDrawParams()->DrawFocusFrame()) {
    C->Brush()->SetStyle(bsSolid);
    TRect F = ARect;
    // A themed selection has a border of its own, so the frame moves in by one pixel on each side.
    if (IsDrawCellSelectionThemed(ACol, ARow, State)) F = TRect(F.Left + 1, F.Top + 1, F.Right - 1, F.Bottom - 1);
    C->DrawFocusRect(F);
  }
}

void TCustomDBVertGridVx::DefaultDrawRowDataCell(const TGridCoord& Cell, const TGridCoord& AreaCell,
                                                 TFieldRowVx* Row, const TRect& ARect, TRowCellParamsVx* Params) {
  // DrawRowCell is called after the default drawing, so whatever it draws lies on top of the
  // finished cell.
  DefaultDrawDataCell(Cell, AreaCell, Row, ARect, Params);
  DrawRowCell(ARect, AreaCell.X, Row, Params->State());
}

// Draws nothing itself; it is the hook that DefaultDrawRowDataCell calls for additions to a cell.
void TCustomDBVertGridVx::DrawRowCell(const TRect&, Integer, TFieldRowVx*, TGridDrawState) {}

void TCustomDBVertGridVx::WriteDataCellText(const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* AxisBar,
                                            TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX,
                                            Integer DY, const String& Text, TAlignment Alignment, TTextLayout Layout,
                                            bool MultyL, bool EndEllipsis, Integer LeftMarg, Integer RightMarg,
                                            bool ForceSingleLine) {
  // The text is written first and the matches are marked over it. Both calls take the same
  // offsets, margins and layout; if these differed, the marks would miss the letters.
  TCustomDBAxisGridVx::WriteDataCellText(Cell, AreaCell, AxisBar, ACanvas, ARect, FillRect, DX, DY, Text, Alignment,
                                         Layout, MultyL, EndEllipsis, LeftMarg, RightMarg, ForceSingleLine);
  // The axis grid's writer turns the alignment round for a right-to-left bar.
  const bool RightToLeftText = AxisBar ? AxisBar->UseRightToLeftAlignment() : UseRightToLeftAlignment();
  DrawSearchMatches(Cell.X, Cell.Y, ACanvas, ARect, ARect, DX, DY, Text, Alignment, Layout, MultyL, EndEllipsis,
                    LeftMarg, RightMarg, AxisBar && AxisBar->UseRightToLeftAlignment(), RightToLeftText);
}

void TCustomDBVertGridVx::DrawSearchMatches(Integer ACol, Integer ARow, TCanvas* C, const TRect& TextRect,
                                            const TRect& CellRect, Integer DX, Integer DY, const String& Text,
                                            TAlignment Alignment, TTextLayout Layout, bool MultyL, bool EndEllipsis,
                                            Integer LeftMarg, Integer RightMarg, bool RightToLeftReading,
                                            bool FlipWhenMirrored) {
  TDBVertGridSearchPanelVx* Panel = SearchPanel();
  // Nothing is marked while the panel is inactive, the column is outside the search or the search
  // text is empty.
  if (!Panel->Active() || !Panel->ColInSearchScope(ACol) || Panel->SearchingText().empty()) return;
  const TPoint Found = Panel->FoundCell();
  // The match the search stands on gets its own colour; matches in other cells share the normal
  // one.
  const TColor HColor = Found.X == ACol && Found.Y == ARow ? Panel->CurrentFoundItemBackColor()
                                                            : Panel->NormalHighlightBackColor();
  // Receives the number of matches that do not fit into the visible part of the text. It is
  // declared outside the block because it is used after the canvas has its mirroring back.
  Integer OutOfView = 0;
  {
    // Glyphs are never mirrored, so the matches are found where the text
    // really stands: on the device, with the alignment the text was
    // written with there.
    TRect R = TextRect;
    TOnDevice OnDevice(this, R);
    if (OnDevice.Active() && FlipWhenMirrored) {
      Alignment = Flipped(Alignment);
      // The margins belong to the sides of the cell, so they change places together with the
      // alignment.
      std::swap(LeftMarg, RightMarg);
    }
    DrawHighlightedSubTextVx(C, R, DX, DY, Text, Alignment, Layout, MultyL, EndEllipsis, LeftMarg, RightMarg,
                             RightToLeftReading, Panel->SearchingText(), !Panel->CaseSensitive(), Panel->WholeWords(),
                             Panel->CellBeginsWithMode(), HColor, 0, clNone, OutOfView);
  }
  // CellRect is in the canvas's own coordinates, so the counter is drawn after the block has
  // ended. It uses half the grid's font size.
  if (OutOfView > 0) DrawOutOfViewHighlightedSubText(IntToStr(OutOfView), CellRect, Font(), Font()->Size() / 2, HColor);
}

void TCustomDBVertGridVx::DrawOutOfViewHighlightedSubText(const String& Text, const TRect& ARect, TFont* AFont,
                                                          Integer FontSize, TColor Color) {
  TCanvas* C = Canvas();
  C->Font()->Assign(AFont);
  C->Font()->SetSize(FontSize);
  C->Brush()->SetColor(Color);
  C->Brush()->SetStyle(bsSolid);
  const TSize TE = C->TextExtent(Text);
  // The box sits in the top right corner, 4 pixels larger than the text each way for a margin of 2
  // all round. Text of 10 by 8 in a cell ending at 200 gives a box from 186 to 200, 12 high.
  const TRect Box(ARect.Right - TE.cx - 4, ARect.Top, ARect.Right, ARect.Top + TE.cy + 4);
  WriteTextVx(C, Box, true, 2, 2, Text, taCenter, tlCenter, false, false, 0, 0, false, true);
}

bool TCustomDBVertGridVx::IsDrawCellByThemes(Integer ACol, Integer, Integer, Integer, TGridDrawState, bool) {
  return ACol == 0 && (TStyleManager::IsCustomStyleActive() || ThemeServices()->Enabled());
}

bool TCustomDBVertGridVx::HighlightCell(Integer, Integer, const String&, TGridDrawState State) {
  // A selected cell is highlighted while the grid has the focus; under an update lock it is not.
  return State.Contains(gdSelected) && Focused() && UpdateLock() == 0;
}

bool TCustomDBVertGridVx::HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Text,
                                                 TGridDrawState State, TColor& AColor, TFont* AFont) {
  bool Result = TCustomDBAxisGridVx::HighlightDataCellColor(DataCol, DataRow, Text, State, AColor, AFont);
  // DataCol counts from the first data column, whereas the current cell and the selection use grid
  // columns. The row number needs no conversion.
  const Integer GridCol = DataCol + DataColOffset();
  const bool IsCurrent = GridCol == Col() && DataRow == TCustomGridVx::Row();
  const bool Themed = IsDrawCellSelectionThemed(GridCol, DataRow, State);
  // With this option the current cell stays highlighted without the focus, in grey, unless a theme
  // draws the selection.
  if (IsCurrent && Options().Contains(dgvhAlwaysShowSelection)) {
    Result = true;
    if (!Focused() && !Themed) {
      AColor = ColorToGray(clHighlight);
      AFont->SetColor(clHighlightText);
    }
  }
  // Runs after the current cell's colours are set, so for a selected cell it may replace them or
  // blend the selection colour into them.
  if (Selection()->IsCellSelected(GridCol, DataRow)) {
    Result = true;
    if (IsSelectionActive()) {
      // In an active selection the current cell keeps the colour chosen so far, which sets it
      // apart from the other selected cells.
      if (!IsCurrent) AColor = GetNearestColor(Canvas()->Handle(), LightenColorVx(AColor, clHighlight, true));
    } else if (IsCurrent) {
      if (!Themed) {
        AColor = GetSelectionInactiveColor();
        AFont->SetColor(clHighlightText);
      }
    } else {
      // In an inactive selection the other cells are blended with the shadow colour instead of the
      // highlight.
      AColor = GetNearestColor(Canvas()->Handle(), LightenColorVx(AColor, clBtnShadow, false));
    }
  }
  return Result;
}

void TCustomDBVertGridVx::GetCellParams(TAxisBarVx* AxisBar, TFont* AFont, TColor& Background, TGridDrawState State) {
  // The cast is unchecked: AxisBar must be a field row, as it is when DrawFieldRowDataCell calls
  // this.
  if (FOnGetCellParams) FOnGetCellParams(this, static_cast<TFieldRowVx*>(AxisBar), AFont, Background, State);
}

// --- lines -----------------------------------------------------------------

void TCustomDBVertGridVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                              bool& IsDraw, TColor& LineColor, bool& IsExtent) {
  // The inherited answer is the starting point, and the steps below narrow it in order: the area's
  // line options, the categories, then the grid's outer boundary. The boundary comes last because
  // it can switch on a line that the earlier steps refused.
  TCustomDBAxisGridVx::CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  const bool LabelArea = ACol == 0 && Options().Contains(dgvhLabelCol);
  const bool Vert = BorderType == cbtLeftVx || BorderType == cbtRightVx;
  TDBVertGridLineParamsVx* LP = GridLineParams();
  TDBVertGridLabelColParamVx* LC = LabelColParams();
  if (IsDraw) {
    if (LabelArea) {
      IsDraw = Vert ? LC->VertLines() : LC->HorzLines();
      LineColor = Vert ? LC->VertLineColor() : LC->HorzLineColor();
    } else {
      // In the data area clNone stands for a direction whose lines are switched off, and the test
      // below turns it into no line.
      LineColor = Vert ? (LP->DataVertLines() ? LP->GetDataVertColor() : clNone)
                       : (LP->DataHorzLines() ? LP->GetDataHorzColor() : clNone);
      IsExtent = true;
      IsDraw = LineColor != clNone;
    }
  }
  if (RowCategoriesActive() && ARow >= 0 && ARow < RowCategoriesFlatCount()) {
    const bool IsCategory = RowCategoriesFlatFieldRow(ARow) == nullptr;
    const bool NextIsCategory = ARow + 1 < RowCategoriesFlatCount() && RowCategoriesFlatFieldRow(ARow + 1) == nullptr;
    // Label rows and category bands draw their own bottom lines while categories are shown, so the
    // border code must not add a second one.
    if (!Vert && (LabelArea || IsCategory)) IsDraw = false;
    // A vertical line here would cut through the category's band, which runs across both columns.
    if (LabelArea && BorderType == cbtRightVx && IsCategory) IsDraw = false;
    // The line above a category takes the colour of the lines that the label column and the
    // categories use, so it looks the same across the grid.
    if (!LabelArea && BorderType == cbtBottomVx && !IsCategory && NextIsCategory && IsDraw)
      LineColor = LC->HorzLineColor();
  }
  if (LP->GridBoundaries()) {
    Integer LastCol = ColCount() - 1;
    // The outer line belongs to the last column that can be seen: widths of 100, 200 and 0 give
    // column 1. The rows are searched in the same way.
    for (Integer I = ColCount() - 1; I >= FixedColCount(); --I)
      if (ColWidths(I) > 0) {
        LastCol = I;
        break;
      }
    Integer LastRow = RowCount() - 1;
    for (Integer I = RowCount() - 1; I >= FixedRowCount(); --I)
      if (RowHeights(I) > 0) {
        LastRow = I;
        break;
      }
    const TColor VC = LP->GetDataVertColor(), HC = LP->GetDataHorzColor();
    auto BoundaryColor = [&](bool EqualGivesNoExtent, bool& Extent) {
      const TColor B = LP->DataBoundaryColor();
      // A colour set for the boundary is used as it is, and clNone there means no boundary. With
      // the default, two different line colours give the one MightierColor picks, and two equal
      // ones give the dark line colour.
      if (B != clDefault) {
        Extent = B != clNone;
        return B;
      }
      if (VC != HC || VC == clNone) {
        Extent = true;
        return MightierColor(VC, HC);
      }
      Extent = !EqualGivesNoExtent;
      return LP->GetDarkColor();
    };
    if (Vert && ACol == LastCol) {
      bool Extent = false;
      const TColor B = BoundaryColor(false, Extent);
      if (B != clNone) {
        LineColor = B;
        IsDraw = true;
        if (Extent) IsExtent = true;
      }
    } else if (!Vert && ARow == LastRow && LP->VertEmptySpaceStyle() == dessNonVx) {
      if (LabelArea) {
        LineColor = LP->GetDarkColor();
        IsExtent = true;
        IsDraw = true;
      } else {
        bool Extent = false;
        const TColor B = BoundaryColor(true, Extent);
        if (B != clNone) {
          LineColor = B;
          IsDraw = true;
          if (Extent) IsExtent = true;
        }
      }
    }
  }
  if (IsDraw) {
    if (LabelArea)
      IsExtent = Vert ? LC->VertLines() : LC->HorzLines();
    else
      IsExtent = Vert ? LP->DataVertLines() : LP->DataHorzLines();
  }
}

void TCustomDBVertGridVx::DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect) {
  TDBVertGridLineParamsVx* LP = GridLineParams();
  // The inherited drawing does the work when no vertical lines are to be continued below the rows,
  // and for a negative column.
  if (ACol < 0 || !LabelColParams()->VertLines() || LP->VertEmptySpaceStyle() == dessNonVx) {
    TCustomDBAxisGridVx::DrawEmptyAreaCell(ACol, ARow, ARect);
    return;
  }
  TCanvas* C = Canvas();
  const bool Gradient = LP->VertEmptySpaceStyle() == dessGradiendVx;
  const TColor Internal = InternalColor();
  TRect R = ARect;
  // R is captured by reference, so each line uses its height at the time of the call. In the
  // gradient style the line fades from its own colour into the background.
  auto VLine = [&](Integer X, TColor Color) {
    const TRect L(X, R.Top, X + 1, R.Bottom);
    // The grid's own gradient puts a one pixel wide one on its pixels on a
    // mirrored canvas too.
    if (Gradient)
      FillGradient(C, L, Color, Internal);
    else
      FillLine(C, L, Color);
  };
  // The lines are asked for as if for the last row, so that they continue that row's columns in
  // the same colours.
  const Integer LastRow = RowCount() - 1;
  bool IsDraw = true, IsExtent = false;
  TColor LineColor = clNone;
  CheckDrawCellBorder(ACol, LastRow, cbtLeftVx, IsDraw, LineColor, IsExtent);
  if (IsDraw && LineColor != clNone && R.Right > R.Left) {
    VLine(R.Right - 1, LineColor);
    // Each line takes its pixel column out of R, so that the background fill at the end does not
    // cover it.
    --R.Right;
  }
  // The area to the right of the last column has no column of its own, so its left edge takes the
  // last column's right border.
  if (ACol == ColCount()) {
    // CheckDrawCellBorder reads and changes these three, so they must be set again before the
    // second call.
    IsDraw = true;
    IsExtent = false;
    LineColor = clNone;
    CheckDrawCellBorder(ACol - 1, LastRow, cbtRightVx, IsDraw, LineColor, IsExtent);
    if (IsDraw && LineColor != clNone && R.Right > R.Left) {
      VLine(R.Left, LineColor);
      ++R.Left;
    }
  }
  // What the lines left over is filled, unless the grid's background is already there or nothing
  // remains.
  if (!GridBackgroundFilled() && R.Right > R.Left && R.Bottom > R.Top) {
    C->Brush()->SetColor(Internal);
    if (Gradient)
      FillGradientVx(C, R, Internal, Internal);
    else
      C->FillRect(R);
  }
}

}  // namespace vx
