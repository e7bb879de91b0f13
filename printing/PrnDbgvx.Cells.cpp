// The cells of the data grid print component: data cells with their
// images, check boxes, pictures and tree lines, the hiding of duplicate
// values, footer cells with the run's own totals, group rows and group
// footers, and the unit's text writer that titles and headers use too.
// Every routine measures (returns the height a cell needs, drawing nothing)
// or draws; the counting pass of a run only measures.

#include <algorithm>
#include <memory>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/Gdi.h"
#include "printing/PrnDbgvx.h"
#include "printing/PrnDbgvxInternal.h"
#include "printing/PrntsVx.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// ---------------------------------------------------------------------------
// Text routines of the unit

namespace {

// Indexed by TAlignment, whose order is left, right, centre; the entries must stay in that order.
// DT_NOPREFIX keeps an ampersand in the data as a plain character instead of an underline mark.
constexpr UINT AlignFlags[] = {DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX, DT_RIGHT | DT_EXPANDTABS | DT_NOPREFIX,
                               DT_CENTER | DT_EXPANDTABS | DT_NOPREFIX};

}  // namespace

// Measuring and drawing share this routine. With CalcRect it returns the height the text needs and
// draws nothing; otherwise it draws and returns 0, so callers must not take a drawing result for a
// height. FillRect paints ARect with the canvas's current brush.
Integer WriteTextVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY, const String& Text,
                    TAlignment Alignment, TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                    Integer RightMarg, bool CalcRect, bool RightToLeftAlignment, bool RightToLeftReading) {
  // In a right-to-left grid the sides trade places, so the two margins must be swapped along with
  // the alignment. Centred text keeps its alignment.
  if (RightToLeftAlignment) {
    if (Alignment == taLeftJustify)
      Alignment = taRightJustify;
    else if (Alignment == taRightJustify)
      Alignment = taLeftJustify;
    std::swap(LeftMarg, RightMarg);
  }
  const UINT Reading = RightToLeftReading ? DT_RTLREADING : 0;
  const HDC DC = CanvasDCVx(ACanvas);
  TRect R(ARect.Left + DX, ARect.Top + DY, ARect.Right - DX, ARect.Bottom - DY);
  if (CalcRect) {
    // With DT_WORDBREAK the height depends on the width of R, so a measuring caller must pass the
    // real cell width. Margins and the end ellipsis play no part in the measured height.
    const UINT Flags = Reading | DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (MultyL ? DT_WORDBREAK : 0);
    const Integer H = DrawText(DC, Text, &R, Flags);
    TEXTMETRIC TM{};
    GetTextMetrics(DC, &TM);
    // DrawText's height leaves out the leading below the last line, so it is added here, with DY
    // once for the top and once for the bottom.
    return H + TM.tmExternalLeading + 2 * DY;
  }
  if (FillRect) ACanvas->FillRect(ARect);
  const UINT Flags = (MultyL ? DT_WORDBREAK : 0) | (EndEllipsis ? DT_END_ELLIPSIS : 0) | AlignFlags[Alignment] | Reading;
  DRAWTEXTPARAMS Params;
  Params.iLeftMargin = LeftMarg;
  Params.iRightMargin = RightMarg;
  if (Layout != tlTop) {
    // The height is taken on copies, because DT_CALCRECT rewrites the rectangle it is given. R
    // then needs a new top edge alone: in a box from 0 to 100, a text 20 high starts at 40 when
    // centred and at 80 when set to the bottom.
    TRect Calc = R;
    DRAWTEXTPARAMS CalcParams = Params;
    const Integer H = DrawTextEx(DC, Text, &Calc, Flags | DT_CALCRECT, &CalcParams);
    if (Layout == tlCenter)
      R.Top = R.Top + (R.Bottom - R.Top) / 2 - H / 2;
    else
      R.Top = R.Bottom - H;
  }
  if (DX > 0) R.Bottom += 1;
  DrawTextEx(DC, Text, &R, Flags, &Params);
  return 0;
}

Integer GetTextWidth(TCanvas* Canvas, const String& Text) {
  // Without DT_WORDBREAK, DT_CALCRECT widens the rectangle to the longest line, so the starting
  // width of 1 does not matter. As Left is 0, Right is the width itself.
  TRect R(0, 0, 1, 0);
  DrawText(CanvasDCVx(Canvas), Text, &R, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  return R.Right;
}

// ---------------------------------------------------------------------------
// The component's cell printer and its helpers

namespace {

bool IsFirstVisibleColumn(TCustomDBGridVx* Grid, TColumnVx* Column) {
  // A missing or empty list of visible columns answers false, so no column then gets tree lines.
  TColumnsVxList* Visible = Grid->VisibleColumns();
  return Visible && Visible->Count() > 0 && Visible->Columns(0) == Column;
}

// A check box state as the platform's frame-control state of a check button.
UINT CheckBoxFrameState(TCheckBoxState State) {
  switch (State) {
    case cbChecked: return DFCS_BUTTONCHECK | DFCS_CHECKED;
    // A grayed box is a checked three-state button, which Windows draws with a dimmed mark. States
    // not named here come out as an empty box.
    case cbGrayed: return DFCS_BUTTON3STATE | DFCS_CHECKED;
    default: return DFCS_BUTTONCHECK;
  }
}

}  // namespace

// Works from the left edge inwards: tree lines, then an image, each cutting its strip off R, and
// the column's bar type decides how the rest is filled. A measuring call takes the same strips off
// without drawing, so text wraps at the same width in both passes.
Integer TPrintDBGridVx::DefaultPrintDataCell(TVirtualPrinter* VPrinter, TColumnVx* Column, const TRect& ARect,
                                             bool CalcRect, TPrintColCellParamsVx*& Params) {
  TCustomDBGridVx* Grid = DBGridVx();
  TCanvas* Canvas = RunCanvas(VPrinter);
  // Also callable by an application's own cell event, outside any run.
  if (!Grid || !Column || !Params || !Canvas) return 0;
  const Double SX = Params->ScaleX, SY = Params->ScaleY;
  // The space added above and below the text height: one scaled unit for a flat grid, two
  // otherwise.
  const Integer U = Grid->Flat() ? Round(SY) : Round(2 * SY);
  // Either flag stops the drawing: CalcRect asks for a height, CalcInfoMode marks the counting
  // pass.
  const bool Measuring = CalcRect || Params->CalcInfoMode;
  const bool Colored = Options().Contains(pghColored);
  TRect R = ARect;
  Integer Least = 0;

  // The tree lines of a tree-shaped in-memory table, in front of the first column.
  const Integer TreeW = Grid->GetCellTreeElmentsAreaWidth();
  if (TreeW > 0 && IsFirstVisibleColumn(Grid, Column)) {
    TRect T = R;
    if (!Grid->UseRightToLeftAlignment()) {
      T.Right = Trunc(T.Left + TreeW * SX);
      if (!Measuring) DrawTreeArea(Canvas, T, Params);
      // One scaled unit stays free between the tree area and what follows it.
      R.Left = Trunc(T.Right + SX);
    } else {
      T.Left = Trunc(T.Right - TreeW * SX);
      if (!Measuring) {
        // DrawTreeArea lays its cells out from the left, so the canvas is mirrored around this box
        // for the call and must be set back at once, or later output would be mirrored too.
        ChangeBoxOrientation(Canvas, T, true);
        DrawTreeArea(Canvas, T, Params);
        ChangeBoxOrientation(Canvas, T, false);
      }
      // The text keeps the same gap to the tree area as on the left.
      R.Right = Trunc(T.Left - SX);
    }
  }

  // An image beside the text.
  TCustomImageList* Images = Column->ImageList();
  // The image strip is filled with the column's own colour, because DrawClipped takes its
  // background from the brush. The brush goes back to the cell's background afterwards, before the
  // text or a picture uses it.
  if (Images && Column->ShowImageAndText()) {
    TRect T = R;
    T.Right = Trunc(T.Left + Images->Width() * SY + 4 * SY);
    if (Colored) Canvas->Brush()->SetColor(Column->Color());
    // An image taller than the text sets the lowest height of the cell; this value competes with
    // the text height in the final result.
    if (Measuring)
      Least = Trunc(Images->Height() * SY + 4 * SY);
    else
      DrawClipped(Images, VPrinter, Canvas, T, Params->ImageIndex(), taCenter, Params->CalcInfoMode, SX, SY,
                  Params->GridWidth, Params->RealRight, Params->RealLeft);
    if (Colored) Canvas->Brush()->SetColor(Params->Background());
    R.Left = Trunc(T.Right + SY);
  }

  const TAxisBarVxType BarType = Column->GetBarType();
  // While measuring, a check box column passes by this branch and gets its height from the text
  // measurement at the end.
  if (!Measuring && BarType == ctCheckboxes) {
    const Integer W = Trunc(DefaultCheckBoxWidth * SX), H = Trunc(DefaultCheckBoxHeight * SY);
    // Centred; a cell smaller than the box gets the box from edge to edge.
    auto Span = [](Integer Lo, Integer Hi, Integer Size, Integer& From, Integer& To) {
      // For a cell from 10 to 40 and a box of 13, From is 10 + (30 - 13) / 2 = 18 and To is 31. A
      // cell from 10 to 20 is narrower than 13 and is used whole.
      From = Hi - Lo < Size ? Lo : Lo + (Hi - Lo - Size) / 2;
      To = Hi - Lo < Size ? Hi : From + Size;
    };
    TRect Box;
    Span(R.Left, R.Right, W, Box.Left, Box.Right);
    Span(R.Top, R.Bottom, H, Box.Top, Box.Bottom);
    DrawFrameControl(CanvasDCVx(Canvas), &Box, DFC_BUTTON, CheckBoxFrameState(Params->CheckboxState()));
    return 0;
  }
  // This branch tests CalcRect alone, so the counting pass can enter it too; DrawClipped then
  // returns without drawing because CalcInfoMode is passed on. A missing image list is also caught
  // there.
  if (!CalcRect && BarType == ctKeyImageList) {
    DrawClipped(Images, VPrinter, Canvas, R, Params->ImageIndex(), taCenter, Params->CalcInfoMode, SX, SY,
                Params->GridWidth, Params->RealRight, Params->RealLeft);
    return 0;
  }
  if (BarType == ctGraphicData && Grid->DrawGraphicData())
    return DrawGraphicCell(Canvas, Column, R, Canvas->Brush()->Color(), CalcRect, Params);
  // The text height plus U at top and bottom is compared with the image height. When drawing,
  // WriteTextVx gives 0 and Least is 0, so the result means a cell height in a measuring call
  // only.
  const Integer H = WriteTextVx(Canvas, R, false, 0, 0, Params->Text(), Params->Alignment(), Column->Layout(),
                                Params->Stretch, Column->EndEllipsis(), 0, 0, Measuring,
                                Column->UseRightToLeftAlignment(), Grid->UseRightToLeftReading()) +
                    2 * U;
  return std::max(H, Least);
}

// Splits the area into one cell per tree level. A record on level 3 gets the lines of its
// ancestors in cells 1 and 2 and its own cross or plus/minus sign in cell 3.
void TPrintDBGridVx::DrawTreeArea(TCanvas* Canvas, const TRect& ARect, TPrintColCellParamsVx* Params) {
  TCustomDBGridVx* Grid = DBGridVx();
  // Tree lines need a tree table behind an assigned data set, and they are left out when the grid
  // has footer rows.
  if (!Grid->TryUseMemTableInt() || !Grid->DataSource() || !Grid->DataSource()->DataSet() ||
      Grid->FooterRowCount() != 0)
    return;
  IMemTableVx* MemTable = Grid->MemTable();
  if (!MemTable) return;
  const Double SX = Params->ScaleX, SY = Params->ScaleY;
  const Integer E = Trunc(SX * 18);
  const Integer Level = MemTable->GetTreeNodeLevel();
  const bool RightToLeft = Grid->UseRightToLeftAlignment();
  // The cell is filled with the brush before anything goes on it; an Element of -1 leaves just
  // that background. K counts from 1, so cell 1 starts at the left edge of the area.
  auto Element = [&](Integer K, Integer Element) {
    const TRect Cell(ARect.Left + (K - 1) * E, ARect.Top, ARect.Left + K * E, ARect.Bottom);
    Canvas->FillRect(Cell);
    if (Element >= 0)
      DrawTreeElement(Canvas, Cell, static_cast<TTreeElementVx>(Element), false, SX, SY, RightToLeft, false,
                      tvgsClassicVx);
  };
  // An ancestor's vertical line runs on through this row as long as that ancestor still has a
  // sibling further down; otherwise its cell stays blank.
  for (Integer K = 1; K < Level; ++K) Element(K, MemTable->ParentHasNextSibling(K) ? tehVLine : -1);
  if (Level < 1) return;
  const bool Next = MemTable->ParentHasNextSibling(Level);
  TTreeElementVx Own;
  // Two questions choose the sign: has the node children (and are they open), and does a sibling
  // follow. A closed node with children that is the last of its siblings gets tehPlusUp, whose
  // line does not go on downwards.
  if (MemTable->GetTreeNodeHasChields()) {
    if (MemTable->GetTreeNodeExpanded())
      Own = Next ? tehMinusUpDown : tehMinusUp;
    else
      Own = Next ? tehPlusUpDown : tehPlusUp;
  } else {
    Own = Next ? tehCrossUpDown : tehCrossUp;
  }
  Element(Level, Own);
}

// Mirrors output around the middle of the box by turning the window's x axis round. With Left 100
// and Right 140, W is 240 and x is mapped to 240 - x, so 100 lands on 140 and 140 on 100. Heights
// stay as they are. Passing false sets a one-to-one mapping with the window origin at zero.
void TPrintDBGridVx::ChangeBoxOrientation(TCanvas* Canvas, const TRect& ARect, bool RightToLeft) {
  const HDC DC = Canvas->Handle();
  const Integer W = ARect.Left + ARect.Right, H = ARect.Top + ARect.Bottom;
  // The mode has to be set first, because GDI ignores extents in its fixed mapping modes.
  SetMapMode(DC, MM_ANISOTROPIC);
  SetWindowOrgEx(DC, RightToLeft ? W : 0, 0, nullptr);
  SetViewportExtEx(DC, W, H, nullptr);
  SetWindowExtEx(DC, RightToLeft ? -W : W, H, nullptr);
}

Integer TPrintDBGridVx::DrawGraphicCell(TCanvas* Canvas, TColumnVx* Column, const TRect& ARect, TColor,
                                        bool CalcRect, TPrintColCellParamsVx* Params) {
  // The picture is owned here and freed on each way out. No picture, or one without a size, takes
  // no height.
  std::unique_ptr<TPicture> Picture(Column->GetPictureFromBlobField());
  if (!Picture || Picture->Width() <= 0 || Picture->Height() <= 0) return 0;
  const Double SY = Params->ScaleY;
  const Integer PW = Picture->Width(), PH = Picture->Height();
  Integer H = PH;
  const Integer FullW = Column->FullWidth();
  // A picture wider than its column is counted at the height it has once shrunk to that width: 200
  // by 100 in a column of 100 gives 50, which is then scaled.
  if (FullW > 0 && FullW < PW) H = Round(H / (Double(PW) / FullW));
  const Integer Result = Trunc(H * SY);
  // Besides ending a measuring call, this keeps a cell without width or height away from the
  // divisions below.
  if (CalcRect || Params->CalcInfoMode || ARect.Width() <= 0 || ARect.Height() <= 0) return Result;

  // One factor for both directions keeps the picture's proportions.
  const Integer W = Trunc(PW * SY), HH = Trunc(PH * SY);
  TRect D;
  if (ARect.Width() < W || ARect.Height() < HH) {
    // Fitted into the cell, keeping the picture's proportions.
    const Double XS = Double(W) / ARect.Width(), YS = Double(HH) / ARect.Height();
    D = ARect;
    if (YS < XS)
      D.Bottom = ARect.Top + Round(HH / XS);
    else
      D.Right = ARect.Left + Round(W / YS);
  } else {
    D = TRect(ARect.Left, ARect.Top, ARect.Left + W, ARect.Top + HH);
  }
  // Half of the space left over on each axis. In the example of a 100 by 50 result in a 100 by 100
  // cell, OX is 0 and OY is 25.
  const Integer OX = (ARect.Right + D.Left - ARect.Left - D.Right) / 2;
  const Integer OY = (ARect.Bottom + D.Top - ARect.Top - D.Bottom) / 2;
  D = TRect(D.Left + OX, D.Top + OY, D.Right + OX, D.Bottom + OY);
  Canvas->StretchDraw(D, Picture->Graphic());
  return Result;
}

void TPrintDBGridVx::DrawClipped(TCustomImageList* ImageList, TVirtualPrinter* VPrinter, TCanvas* Canvas,
                                 const TRect& ARect, Integer ImageIndex, TAlignment Alignment, bool CalcInfoMode,
                                 Double ScaleX, Double ScaleY, Integer GridWidth, Integer RealRight,
                                 Integer RealLeft) {
  // An index outside the list draws nothing. This also covers the -1 that DrawCell sets for a
  // hidden duplicate.
  if (CalcInfoMode || !ImageList || ImageIndex < 0 || ImageIndex >= ImageList->Count()) return;
  const Integer W = Trunc(ImageList->Width() * ScaleX), H = Trunc(ImageList->Height() * ScaleY);
  Integer X;
  switch (Alignment) {
    case taRightJustify: X = ARect.Right - W; break;
    case taCenter: X = (ARect.Right + ARect.Left - W) / 2; break;
    default: X = ARect.Left; break;
  }
  // Whatever the horizontal alignment, the image is centred in height; a taller image sticks out
  // equally above and below and is clipped further down.
  const Integer Y = (ARect.Bottom + ARect.Top - H) / 2;
  const TRect Image(X, Y, X + W, Y + H);

  // The image on the cell's background colour.
  TBitmap Bitmap;
  // The image is painted on the current brush colour, so the caller must set the brush to the
  // cell's background before the call.
  PaintListImageVx(&Bitmap, ImageList, ImageIndex, Canvas->Brush()->Color());

  const HDC DC = Canvas->Handle();
  // Clipping is set up for an image larger than its cell; one that fits is drawn without touching
  // the clip region.
  const bool Outside = Image.Left < ARect.Left || Image.Top < ARect.Top || Image.Right > ARect.Right ||
                       Image.Bottom > ARect.Bottom;
  HRGN Saved = nullptr;
  bool HadClip = false;
  if (Outside) {
    // GetClipRgn copies into a region that must already exist, so the size given here is of no
    // weight. It returns 1 if a clip region was set, and HadClip keeps that answer for the way
    // back.
    Saved = CreateRectRgn(0, 0, VPrinter->PageWidth(), VPrinter->PageHeight());
    HadClip = GetClipRgn(DC, Saved) == 1;
    // Clip regions are in device units: a page scaled to its width
    // shrinks the cell by the same factor.
    TRect Clip = ARect;
    if (Options().Contains(pghFitGridToPageWidth) && GridWidth > 0 && RealRight - RealLeft < GridWidth) {
      // With a grid width of 2000 shown on 1000, a cell edge at 600 is clipped at 300.
      const Integer Num = RealRight - RealLeft;
      Clip = TRect(MulDiv(Clip.Left, Num, GridWidth), MulDiv(Clip.Top, Num, GridWidth),
                   MulDiv(Clip.Right, Num, GridWidth), MulDiv(Clip.Bottom, Num, GridWidth));
    }
    HRGN ClipRgn = CreateRectRgn(Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
    SelectClipRgn(DC, ClipRgn);
    // SelectClipRgn works with a copy, so the region can be deleted straight away.
    DeleteObject(ClipRgn);
  }
  Canvas->Lock();
  // Runs on each way out, an exception included, so the lock, the clip region and the Saved handle
  // are all given back. Selecting a null region removes clipping, which is right when there was
  // none before.
  TScopeGuard Restore([&] {
    Canvas->Unlock();
    if (Outside) {
      SelectClipRgn(DC, HadClip ? Saved : nullptr);
      DeleteObject(Saved);
    }
  });
  const TCopyMode SavedMode = Canvas->CopyMode();
  Canvas->SetCopyMode(cmSrcCopy);
  Canvas->StretchDraw(Image, &Bitmap);
  Canvas->SetCopyMode(SavedMode);
}


// ---------------------------------------------------------------------------
// Cells of a print run

namespace {

TRect Shrunk(const TRect& R, Integer DX, Integer DY) { return TRect(R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY); }

// The field a footer counts: its own field name, else the column's field.
TField* FooterField(TDataSet* DataSet, TColumnVx* Column, TColumnFooterVx* Footer) {
  // Null is a normal answer here, for a missing data set or an unknown field name, and callers
  // must test for it.
  if (!DataSet) return nullptr;
  if (!Footer->FieldName().empty()) return DataSet->FindField(Footer->FieldName());
  return Column->Field();
}

String DisplayFormatOf(TField* F) {
  // A null field or one that is not numeric fails the cast and gives an empty format, which
  // callers read as "no format set".
  auto* N = dynamic_cast<TNumericField*>(F);
  return N ? N->DisplayFormat() : String();
}

bool IsCurrencyField(TField* F) {
  if (auto* Fl = dynamic_cast<TFloatField*>(F)) return Fl->IsCurrency();
  if (auto* B = dynamic_cast<TBCDField*>(F)) return B->IsCurrency();
  if (auto* B = dynamic_cast<TFMTBCDField*>(F)) return B->IsCurrency();
  return false;
}

Integer FieldPrecision(TField* F) {
  if (auto* Fl = dynamic_cast<TFloatField*>(F)) return Fl->Precision();
  return 15;
}

// A cell's background in the brush colour; the border lines come later
// and go over it.
void FillCell(TCanvas* Canvas, const TRect& R) {
  // Rectangle outlines with the pen, so the pen takes the brush colour for the call; otherwise
  // each filled cell would get a frame in the old pen colour.
  const TColor SavedPen = Canvas->Pen()->Color();
  Canvas->Pen()->SetColor(Canvas->Brush()->Color());
  Canvas->Rectangle(R);
  Canvas->Pen()->SetColor(SavedPen);
}

// A vertical or horizontal line of the page's line buffer, mirrored with
// the cells of a right-to-left grid.
void AddLine(TPrintDBGridVxRun& Run, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  // Callers may give the end points in either order, as the group lines do when they run from
  // right to left. They are sorted first so that the mirroring gets a proper rectangle; a vertical
  // line is simply one with equal sides.
  const TRect R = Run.CheckUseRightToLeftAlignmentForRect(
      TRect(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)));
  Run.AddPolyline({R.Left, R.Top, R.Right, R.Bottom});
}

}  // namespace


Integer TPrintDBGridVxRun::DrawCell(Integer I, const TRect& ARect, const TPolyBookmark& P, bool CalcRect, Integer J) {
  TColumnVx* Column = PrnColumns->Columns(I);
  const TRect TextRect = Shrunk(ARect, TextMarginX, TextMarginY);
  const bool Colored = Owner->Options().Contains(pghColored);
  const bool Measure = CalcRect || CalcInfoMode;
  TColor Background = clWhite;
  // Measuring asks the stretch option whether text may wrap, drawing follows RowWrap. With an
  // active row panel both give way to the column's own setting, and a cell one line high does not
  // wrap.
  bool Wrap = CalcRect ? Owner->Options().Contains(pghRowAutoStretch) : RowWrap;
  if (Grid->RowPanelActive()) Wrap = Column->WordWrap() && Column->InRowLineHeight() > 1;

  if (P.InDS) {
    // Row panel cells have a fixed height, so no text is measured for them.
    if (CalcRect && Grid->RowPanelActive()) return Round(GridMasterCellHeight() * ScaleX);
    if (Colored) Background = Column->Color();
    // The column's font must be on the canvas before the events below, because they receive the
    // canvas font itself and change it in place.
    AssignCanvasFont(Column->Font());
    TPrintColCellParamsVx* Params = Owner->FColCellParamsVx.get();
    Column->FillColCellParams(Params);
    Params->ScaleX = ScaleX;
    Params->ScaleY = ScaleY;
    Params->CalcInfoMode = CalcInfoMode;
    Params->Stretch = Wrap;
    Params->GridWidth = ScaledGridWidth;
    Params->RealRight = UnscaledRight;
    Params->RealLeft = UnscaledLeft;
    Params->SetFont(Canvas->Font());
    if (Grid->OnGetCellParams()) Grid->OnGetCellParams()(Grid, Column, Canvas->Font(), Background, Params->State());
    // The colour from the grid's event goes in before GetColCellParams, so the column has the last
    // word. The brush is then set from the final value.
    Params->SetBackground(Background);
    Column->GetColCellParams(false, Params);
    Canvas->Brush()->SetColor(Params->Background());
    // Measuring leaves duplicates alone, so a hidden value still counts with its full text in the
    // row height.
    if (!CalcRect && Column->HideDuplicates()) {
      // The text is kept before it is blanked. With the values A, A, A the second row is hidden
      // but still stores A, so the third is hidden as well. Row 0 shows its value in any case.
      const String Kept = Params->Text();
      if (J > 0 && CheckColumnDuplicateValues(Column, J, Kept)) {
        Params->SetText(String());
        Params->SetImageIndex(-1);
      }
      TStrings* Last = Owner->FLastRowTexts.get();
      const Integer K = Last->IndexOfObject(Column);
      if (K >= 0)
        Last->SetStrings(K, Kept);
      else
        Last->AddObject(Kept, Column);
    }
    // White is left to the paper and not filled.
    if (!Measure && Canvas->Brush()->Color() != clWhite) FillCell(Canvas, ARect);
    // The event also runs in the counting pass when CalcRect is off; a handler can tell by the
    // CalcInfoMode in Params. If it sets Processed, the default drawing is skipped.
    if (!CalcRect && Owner->OnPrintDataCell()) {
      bool Processed = false;
      Owner->OnPrintDataCell()(Owner, VPrinter, Column, TextRect, Params, Processed);
      if (Processed) return 0;
    }
    return Owner->DefaultPrintDataCell(VPrinter, Column, TextRect, CalcRect, Params);
  }

  // A negative index names no footer row, so nothing is drawn and no height is needed.
  if (P.bmi < 0) return 0;
  TGridDataGroupsVx* Grouping = Grid->DataGrouping();
  if (IsDataGroupingFullPass() && P.bmi < Grouping->Footers()->VisibleItemsCount()) {
    // A grand total of the grouping: the group tree's root carries it.
    TGroupDataTreeNodeVx* Root = Grouping->GroupDataTree()->Root();
    // Node, Footer and Item may each be missing, and each step checks the one before. Without an
    // item the cell has empty text but still takes the height of a line.
    TGroupDataTreeNodeVx* Node = Root && P.bmi < Root->FooterItemCount() ? Root->FooterItem(P.bmi) : nullptr;
    TGridDataGroupFooterVx* Footer = Node ? Node->DataGroupFooter() : nullptr;
    const Integer Index = Footer ? Footer->ColumnItems()->ItemIndexByColumn(Column) : -1;
    TGridDataGroupFooterColumnItemVx* Item = Index >= 0 ? Footer->ColumnItems()->Items(Index) : nullptr;
    String Text;
    if (Item) {
      if (Colored) Canvas->Brush()->SetColor(Item->Color());
      AssignCanvasFont(Item->Font());
      // With an inactive data link the node's values are not read; Null goes through the item's
      // own text conversion instead.
      Text = Item->ConvertToDisplayText(Grid->DataLink()->Active() ? Node->FooterValues(Index) : Null());
    }
    return WriteTextVx(Canvas, TextRect, false, 0, 0, Text, Item ? Item->Alignment() : taLeftJustify, Column->Layout(),
                       false, false, 0, 0, Measure, Column->UseRightToLeftAlignment(), Grid->UseRightToLeftReading()) +
           2 * TextMarginY;
  }

  TColumnFooterVx* Footer = Column->UsedFooter(P.bmi);
  TAlignment Alignment = Footer->Alignment();
  String Text;
  // The run's own totals cover exactly the printed rows; a walk over the
  // group tree does not visit records one by one, so it shows the grid's.
  if ((Footer->ValueType() == fvtSum || Footer->ValueType() == fvtCount) && !IsDataGroupingFullPass())
    Text = GetFooterValue(P.bmi, I);
  else
    Text = Grid->GetFooterValue(P.bmi, Column);
  if (Colored) Background = Footer->Color();
  AssignCanvasFont(Footer->Font());
  // Called after the text and colour are worked out, so a handler can replace the text, colour and
  // alignment or change the canvas font. The brush and fill must therefore come later.
  if (Grid->OnGetFooterParams())
    Grid->OnGetFooterParams()(Grid, Column->Index(), P.bmi, Column, Canvas->Font(), Background, Alignment,
                              TGridDrawState(), Text);
  Canvas->Brush()->SetColor(Background);
  if (!Measure && Background != clWhite) FillCell(Canvas, ARect);
  return WriteTextVx(Canvas, TextRect, false, 0, 0, Text, Alignment, Column->Layout(), Wrap, Footer->EndEllipsis(), 0,
                     0, Measure, Column->UseRightToLeftAlignment(), Grid->UseRightToLeftReading()) +
         2 * TextMarginY;
}

// Builds the cell's final text a second time, events included, and compares it with the one stored
// for the column. It works in a parameter object of its own, because the caller is still using
// FColCellParamsVx.
bool TPrintDBGridVxRun::CheckColumnDuplicateValues(TColumnVx* Column, Integer RowNo, const String&) {
  TColCellParamsVx* V = Owner->FVarColCellParamsVx.get();
  Column->FillColCellParams(V);
  V->SetCol(Column->Index() + Grid->IndicatorOffset());
  V->SetRow(RowNo);
  TColor Background = V->Background();
  if (Grid->OnGetCellParams()) Grid->OnGetCellParams()(Grid, Column, V->Font(), Background, V->State());
  Column->GetColCellParams(false, V);
  TStrings* Last = Owner->FLastRowTexts.get();
  const Integer K = Last->IndexOfObject(Column);
  // A column with no stored text has nothing to repeat, so its value is shown.
  return K >= 0 && Last->Strings(K) == V->Text();
}

// ---------------------------------------------------------------------------
// Footer totals of the run

void TPrintDBGridVxRun::CalcFooterValues() {
  // Adds the data set's current record to the totals. It must run once for each printed record; a
  // second call on the same record would count it twice.
  TDataSet* DS = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
  const Integer Cols = PrnColumns->Count();
  // Testing Cols first keeps the division from running with zero columns. The number of footer
  // rows follows from the size of FooterValues.
  for (Integer K = 0; Cols > 0 && K < Integer(FooterValues.size()) / Cols; ++K)
    for (Integer C = 0; C < Cols; ++C) {
      TColumnVx* Column = PrnColumns->Columns(C);
      TColumnFooterVx* Footer = Column->UsedFooter(K);
      TField* F = FooterField(DS, Column, Footer);
      if (!F) continue;
      // The totals lie row after row: with 5 columns, column 2 of footer row 1 is entry 7.
      // GetFooterValue reads with the same formula, so the two must change together.
      Currency& Total = FooterValues[C + K * Cols];
      if (Footer->ValueType() == fvtSum) {
        // A null adds nothing to a sum, but the record still counts in a count footer.
        if (F->IsNull()) continue;
        // Whole numbers add exactly; a total past the currency range raises.
        if (IsIntegerFieldType(F->DataType()))
          Total += Currency::FromInt64(F->AsLargeInt());
        else
          Total += Currency::FromDouble(F->AsFloat());
      } else if (Footer->ValueType() == fvtCount) {
        Total += Currency(1);
      }
    }
}

String TPrintDBGridVxRun::GetFooterValue(Integer Row, Integer Col) {
  TColumnVx* Column = PrnColumns->Columns(Col);
  TColumnFooterVx* Footer = Column->UsedFooter(Row);
  const std::size_t At = std::size_t(Col + Row * PrnColumns->Count());
  // A position past the end of the totals reads as zero rather than failing.
  const Currency Total = At < FooterValues.size() ? FooterValues[At] : Currency();
  const String& Format = Footer->DisplayFormat();
  if (Footer->ValueType() == fvtCount) {
    const Extended N = Total.ToExtended();
    return Format.empty() ? FloatToStrF(N, ffGeneral, 15, 0) : FormatFloat(Format, N);
  }
  // Types other than sum and count have no total here; DrawCell asks the grid for those.
  if (Footer->ValueType() != fvtSum) return String();
  TDataSet* DS = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
  TField* F = FooterField(DS, Column, Footer);
  if (!F) return String();
  // For sums the footer's own format comes first, then the field's, then a default that depends on
  // the field type.
  const String FieldFormat = DisplayFormatOf(F);
  const TFieldType T = F->DataType();
  if (IsIntegerFieldType(T)) {
    if (!Format.empty()) return FormatFloat(Format, Total.ToExtended());
    if (!FieldFormat.empty()) return FormatFloat(FieldFormat, Total.ToExtended());
    // Whole-number fields add whole numbers, so Trunc drops nothing.
    return IntToStr(Total.Trunc());
  }
  if (IsFloatFieldType(T)) {
    if (!Format.empty()) return FormatFloat(Format, Total.ToExtended());
    if (!FieldFormat.empty()) return FormatFloat(FieldFormat, Total.ToExtended());
    if (IsCurrencyField(F))
      return FloatToStrF(Total.ToExtended(), ffCurrency, FieldPrecision(F), FormatSettings().CurrencyDecimals);
    return FloatToStrF(Total.ToExtended(), ffGeneral, FieldPrecision(F), 0);
  }
  if (T == ftBCD || T == ftFMTBcd) {
    if (!Format.empty()) return FormatFloat(Format, Total.ToExtended());
    if (!FieldFormat.empty()) return FormatCurr(FieldFormat, Total);
    if (IsCurrencyField(F)) return CurrToStrF(Total, ffCurrency, FormatSettings().CurrencyDecimals);
    // BCD totals are formatted as Currency here, without a detour through a floating-point value.
    // Sums over field types not handled above show as empty text.
    return CurrToStrF(Total, ffGeneral, 0);
  }
  return String();
}

// ---------------------------------------------------------------------------
// Group rows and group footers

Integer TPrintDBGridVxRun::DrawGroupDataCell(Integer First, Integer Last, const TRect& RowRect, const TPolyBookmark& P,
                                     bool CalcRect) {
  // Draws the part of a group row that falls on one column page, from column First to Last.
  // RowRect is as wide as column First; the text area and the cells are built out from it.
  TGroupDataTreeNodeVx* N = PositionNode(P);
  if (!N || N->NodeType() != dntDataGroupVx) return 0;
  TGridDataGroupLevelVx* Level = N->DataGroupLevel();
  const Integer L = N->Level();
  const bool Measure = CalcRect || CalcInfoMode;

  // The footer values shown in the group row.
  TGroupDataTreeNodeVx* FooterNode = nullptr;
  TGridDataGroupFooterVx* Footer = nullptr;
  if (Level && Level->FooterInGroupRow() && N->FooterItemCount() > 0) {
    FooterNode = N->FooterItem(0);
    Footer = FooterNode ? FooterNode->DataGroupFooter() : nullptr;
  }
  auto ShowsValue = [&](Integer K) {
    TColumnVx* Column = PrnColumns->Columns(K);
    // The first visible column does not show a value, because the group's sign and text start
    // there.
    if (!Footer || IsFirstVisibleColumn(Grid, Column)) return false;
    const Integer Index = Footer->ColumnItems()->ItemIndexByColumn(Column);
    return Index >= 0 && Footer->ColumnItems()->Items(Index)->ValueType() != gfvNonVx;
  };

  Integer Result = 0;
  TRect TextArea = RowRect;
  Integer Offset = 0;
  if (!CalcRect) {
    AddLine(*this, RowRect.Left, RowRect.Top, RowRect.Left, RowRect.Bottom);
    if (First == 0) {
      Integer X0 = RowRect.Left;
      if (L > 1) {
        // Each level indents by 18 scaled units. On level 3 at scale 1, X0 is 36 and the loop
        // draws verticals at 36 and 18.
        X0 = RowRect.Left + Trunc((18 * L - 18) * ScaleX);
        const Integer M = NextRowLevel(P.RecNo);
        for (Integer I = 0; I <= L - 2; ++I) {
          const Integer X = X0 - Trunc(18 * I * ScaleX);
          AddLine(*this, X, RowRect.Top, X, RowRect.Bottom);
          // The group above ends here.
          if (M + I < L) AddLine(*this, X, RowRect.Bottom, X0 - Trunc((18 * I + 18) * ScaleX), RowRect.Bottom);
        }
      }
      const TRect Sign(X0, RowRect.Top, X0 + Trunc(18 * ScaleX), RowRect.Bottom);
      if (!CalcInfoMode)
        DrawTreeElement(Canvas, CheckUseRightToLeftAlignmentForRect(Sign), N->Expanded() ? tehMinus : tehPlus, true,
                        ScaleX, ScaleY, Grid->UseRightToLeftAlignment(), false, tvgsClassicVx);
      // An expanded group leaves the sign box open towards its rows below; a collapsed one is
      // closed off here.
      if (!N->Expanded()) AddLine(*this, Sign.Left, Sign.Bottom, Sign.Right, Sign.Bottom);
      TextArea.Left = Sign.Right;
    } else {
      // A long group text goes on where the previous column page cut it.
      for (Integer K = 0; K < First; ++K) Offset += PageColWidths[K];
      Offset -= Trunc(18 * L * ScaleX);
    }
  }

  Integer FirstFooterCol = -1;
  // A value column on an earlier page has already ended the text, so each cell on this page is
  // then a footer cell.
  if (Footer)
    for (Integer K = 0; K < First; ++K)
      if (ShowsValue(K)) {
        FirstFooterCol = K;
        break;
      }
  Integer X = RowRect.Left;
  for (Integer K = First; K <= Last; ++K) {
    const TRect Cell(X, RowRect.Top, X + PageColWidths[K], RowRect.Bottom);
    X = Cell.Right;
    // The text area grows over the columns until the first one with a value. From there on each
    // column is a footer cell, even one without a value, so the text cannot run beneath them.
    if (FirstFooterCol < 0) {
      if (ShowsValue(K))
        FirstFooterCol = K;
      else if (K != First)
        TextArea.Right += PageColWidths[K];
    }
    if (FirstFooterCol >= 0) {
      // Passes the footer node, not the group's own node, since the values to show hang on the
      // footer.
      Result = std::max(Result, DrawGroupFooterCellData(K, CheckUseRightToLeftAlignmentForRect(Cell), P, CalcRect, 0,
                                                        FooterNode));
      if (!CalcRect) {
        AddLine(*this, Cell.Left, Cell.Bottom, Cell.Right, Cell.Bottom);
        if (K == Last) AddLine(*this, Cell.Right, Cell.Top, Cell.Right, Cell.Bottom);
      }
    }
  }

  // Text is left out when the first value column is the first of this page or lies on an earlier
  // one: there is no room for it here.
  if (FirstFooterCol < 0 || FirstFooterCol > First) {
    const String Text = Level ? Level->GetGroupRowText(N) : N->DisplayValue();
    AssignCanvasFont(Level ? Level->Font() : Grid->DataGrouping()->Font(), false);
    // The offset goes in as a negative left margin, which moves the start of the text out of the
    // area; DrawText clips it at the edge, so the page shows just the continuation.
    Result = std::max(Result, WriteTextVx(Canvas, CheckUseRightToLeftAlignmentForRect(TextArea), false, 0, 0, Text,
                                          taLeftJustify, tlTop, false, false, -Offset, 0, Measure,
                                          Grid->UseRightToLeftAlignment(), Grid->UseRightToLeftReading()) +
                                  2 * TextMarginY);
    if (!CalcRect) {
      AddLine(*this, TextArea.Left, TextArea.Bottom, TextArea.Right, TextArea.Bottom);
      AddLine(*this, TextArea.Right, TextArea.Top, TextArea.Right, TextArea.Bottom);
    }
  }
  return Result;
}

void TPrintDBGridVxRun::DrawGroupDataArea(Integer, Integer, const TPolyBookmark& P, Integer Level, const TRect& RowRect) {
  // Draws the group lines beside a row that is not a group row, measured back from the width of
  // the extra first column. Level 3 gives verticals at E and E - 18, and level 1 none. The bottom
  // lines follow the same rule as in DrawGroupDataCell and must match it for the lines to join up.
  const Integer E = Grid->ExtraFirstColumnWidth();
  const Integer M = NextRowLevel(P.RecNo);
  for (Integer I = 0; I <= Level - 2; ++I) {
    const Integer X = RowRect.Left + Trunc((E - 18 * I) * ScaleX);
    AddLine(*this, X, RowRect.Top, X, RowRect.Bottom);
    if (M + I < Level)
      AddLine(*this, X, RowRect.Bottom, RowRect.Left + Trunc((E - 18 * I - 18) * ScaleX), RowRect.Bottom);
  }
}

Integer TPrintDBGridVxRun::DrawGroupFooterCell(Integer Col, const TRect& ARect, const TPolyBookmark& P, bool CalcRect,
                                       Integer J) {
  // For a footer row of its own, the position's node is itself the footer node; DrawGroupDataCell
  // hands one in instead.
  return DrawGroupFooterCellData(Col, ARect, P, CalcRect, J, PositionNode(P));
}

Integer TPrintDBGridVxRun::DrawGroupFooterCellData(Integer Col, const TRect& ARect, const TPolyBookmark&, bool CalcRect,
                                           Integer, TGroupDataTreeNodeVx* Node) {
  TColumnVx* Column = PrnColumns->Columns(Col);
  const TRect TextRect = Shrunk(ARect, TextMarginX, TextMarginY);
  TGridDataGroupFooterVx* Footer = Node ? Node->DataGroupFooter() : nullptr;
  const Integer Index = Footer ? Footer->ColumnItems()->ItemIndexByColumn(Column) : -1;
  TGridDataGroupFooterColumnItemVx* Item = Index >= 0 ? Footer->ColumnItems()->Items(Index) : nullptr;
  // Index is looked up in the footer's own column items, not in PrnColumns, and the same index
  // reads the node's value. Item is set only when Node is, so the call is reached with a node
  // present.
  const String Text = Item ? Item->ConvertToDisplayText(Node->FooterValues(Index)) : String();
  AssignCanvasFont(Item ? Item->Font() : Grid->DataGrouping()->DefaultFooterFont(), false);
  // A column without a footer item is still measured, with empty text in the default footer font,
  // so the row keeps at least that height.
  return WriteTextVx(Canvas, TextRect, false, 0, 0, Text, Item ? Item->Alignment() : taRightJustify, Column->Layout(),
                     false, false, 0, 0, CalcRect || CalcInfoMode, Column->UseRightToLeftAlignment(),
                     Grid->UseRightToLeftReading()) +
         2 * TextMarginY;
}

}  // namespace vx

