// The vertical grid's print service: the label and data column of the
// current record, with the category rows, printed as the grid shows them.

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Graphics.h"
#include "printing/PrintUtilsVx.h"
#include "printing/PrntsVx.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

// Prints the grid by scaling its screen measures to the printer and redrawing the cell contents
// with margins counted in printer pens. PrintTo checks the grid and hands the run to the base
// class; SetColRowSize supplies the scaled extents, and PrintCellData turns a cell position into a
// label, a data cell or a category band. The band spans both columns, so it needs ColWidths filled
// beforehand. The drawing methods share one canvas and set its font and brush before they use
// them, and data cells share FDrawParams, which is refilled for each cell.
VX_IMPLEMENT_CLASS(TDBVertGridPrintServiceVx)

Integer ScalePrintLength(Integer Length, Double Scale) {
  // Rounds to the nearest integer with halves going to the even neighbour: 5 at scale 0.5 gives
  // 2.5 and so 2, while 7 gives 3.5 and so 4. Taking the floor first keeps Frac between 0 and 1
  // for negative lengths too, so -2.5 becomes -2.
  const Double V = Length * Scale;
  const Double F = std::floor(V);
  const Double Frac = V - F;
  Integer R = static_cast<Integer>(F);
  if (Frac > 0.5 || (Frac == 0.5 && (R % 2) != 0)) ++R;
  return R;
}

namespace {

// An image of the list scaled to the printer and centred in Area (clipped to
// it), on the brush's colour. A printer canvas takes no image list drawing
// of its own, so the image goes through a bitmap.
void PrintListImage(TCanvas* C, TCustomImageList* Images, Integer Index, const TRect& Area, Double ScaleX,
                    Double ScaleY) {
  // No list, or an index outside it such as -1, prints nothing, so callers pass the cell's image
  // index unchecked.
  if (!Images || Index < 0 || Index >= Images->Count()) return;
  const Integer W = Trunc(Images->Width() * ScaleX), H = Trunc(Images->Height() * ScaleY);
  // An area from 0 to 100 with a scaled width of 40 puts the image at 30. An image larger than the
  // area starts before its left or top edge, and the clip below cuts the overhang.
  const Integer X = (Area.Left + Area.Right - W) / 2, Y = (Area.Top + Area.Bottom - H) / 2;
  TBitmap Bitmap;
  PaintListImageVx(&Bitmap, Images, Index, C->Brush()->Color());
  HRGN Saved = SelectClipRectangleVx(C, Area);
  // The guard puts the saved clip region back even when drawing throws; otherwise the following
  // cells would stay clipped to this one.
  TScopeGuard Restore([&] { RestoreClipRectangleVx(C, Saved); });
  C->StretchDraw(TRect(X, Y, X + W, Y + H), &Bitmap);
}

}  // namespace

TDBVertGridPrintServiceVx::TDBVertGridPrintServiceVx(TComponent* AOwner)
    : TCustomDBVertGridPrintServiceVx(AOwner), FDrawParams(std::make_unique<TAxisColCellParamsVx>()) {}

TDBVertGridPrintServiceVx::~TDBVertGridPrintServiceVx() = default;

TCanvas* TDBVertGridPrintServiceVx::GetControlCanvas() { return Grid() ? Grid()->Canvas() : nullptr; }

void TDBVertGridPrintServiceVx::PrintTo(TVirtualPrinter* VPrinter) {
  // Checked before the run starts, because the methods below use Grid() without testing it.
  if (!Grid()) throw Exception("TPrintDBVertGridVx.Grid property is not assigned");
  TCustomDBVertGridPrintServiceVx::PrintTo(VPrinter);
}

// The grid decides whether the border is drawn and in which colour, so the print follows the
// screen options. The width is one printer pen for any border, and the extent flag the grid
// reports is not passed on.
bool TDBVertGridPrintServiceVx::CheckDrawLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                              TColor& Color, Integer& Width) {
  bool IsDraw = false;
  bool IsExtent = false;
  Grid()->CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, Color, IsExtent);
  Width = PenW();
  return IsDraw;
}

// Each column and row is scaled and rounded by itself, so the printed total can differ by a few
// units from the scaled total. Assigning first sizes the vectors to the current counts and drops
// values of an earlier run.
void TDBVertGridPrintServiceVx::SetColRowSize() {
  TCustomDBVertGridVx* G = Grid();
  ColWidths.assign(static_cast<size_t>(G->ColCount()), 0);
  for (Integer I = 0; I < G->ColCount(); ++I) ColWidths[static_cast<size_t>(I)] = ScalePrintLength(G->ColWidths(I), ScaleX());
  RowHeights.assign(static_cast<size_t>(G->RowCount()), 0);
  for (Integer I = 0; I < G->RowCount(); ++I)
    RowHeights[static_cast<size_t>(I)] = ScalePrintLength(G->RowHeights(I), ScaleY());
}

void TDBVertGridPrintServiceVx::PrintCellData(Integer ACol, Integer ARow, const TRect& Rect) {
  TCustomDBVertGridVx* G = Grid();
  const Integer Offset = G->DataColOffset();
  // Without categories a grid row is an index into the rows collection, and columns before
  // DataColOffset are labels. With categories the same number is an index into the tree's flat
  // list, which mixes category nodes and field rows.
  if (!G->RowCategoriesActive()) {
    if (ARow < 0 || ARow >= G->Rows()->Count()) return;
    TFieldRowVx* Row = G->Rows()->Items(ARow);
    if (ACol < Offset)
      DrawLabelCell(ACol, ARow, ACol, ARow, Rect, Row);
    else
      DrawDataCell(ACol, ARow, ACol - Offset, ARow, Rect, Row);
    return;
  }
  TDBVertGridCategoryTreeListVx* Tree = G->RowCategories()->CurrentCategoryTree();
  if (!Tree || ARow < 0 || ARow >= Tree->GetFlatItemsCount()) return;
  TDBVertGridCategoryTreeNodeVx* Node = Tree->GetFlatItem(ARow);
  if (Node->RowType() == vgctCategoryRowVx) {
    PrintCategoryBand(ACol, ARow, Rect, Node);
    return;
  }
  TFieldRowVx* Row = Node->FieldRow();
  if (!Row) return;
  // In the category layout column 0 is the label, hence the data column is passed as ACol - 1.
  if (ACol != 0) {
    DrawDataCell(ACol, ARow, ACol - 1, ARow, Rect, Row);
    return;
  }
  const Integer I = static_cast<Integer>(std::trunc(G->DefaultRowHeight() * ScaleX()));
  const Integer L = Node->Level();
  const TColor LineColor = G->LabelColParams()->GetHorzLineColor();
  TRect R = Rect;
  Canvas()->Brush()->SetColor(clWhite);
  // B starts one indent to the left of the cell, because the loop moves it right before drawing.
  // At level 3 with an indent of 20 it covers 0 to 20 and then 20 to 40 from the cell's left edge,
  // and the label starts at 40.
  TRect B(R.Left - I, R.Top, R.Left, R.Bottom);
  TDBVertGridCategoryTreeNodeVx* Parent = Node->NodeParent();
  // Under the last child the indent boxes get a bottom line as well, which closes the group.
  const bool LastChild = Parent && Parent->Count() > 0 && Parent->Item(Parent->Count() - 1) == Node;
  for (Integer K = 0; K < L - 1; ++K) {
    B.Left += I;
    B.Right += I;
    if (LastChild) {
      DrawAxisLine(B, cbtBottomVx, LineColor, PenW(), 0);
      B.Bottom -= PenW();
    }
  }
  R.Left += (L - 1) * I;
  Canvas()->Pen()->SetColor(LineColor);
  if (G->Options().Contains(dgvhRowLines)) {
    DrawAxisLine(R, cbtBottomVx, LineColor, PenW(), 0);
    // The line's thickness is taken off the rectangle, so the label text is centred in what
    // remains and does not touch the line.
    R.Bottom -= PenW();
  }
  DrawAxisLine(R, cbtLeftVx, LineColor, PenW(), PenW());
  R.Left += PenW();
  DrawLabelCell(ACol, ARow, ACol, ARow, R, Row);
}

void TDBVertGridPrintServiceVx::PrintCategoryBand(Integer ACol, Integer, const TRect& Rect,
                                                  TDBVertGridCategoryTreeNodeVx* Node) {
  TCustomDBVertGridVx* G = Grid();
  TRect R = Rect;
  const Integer LabelW = ColWidths.size() > 0 ? ColWidths[0] : 0;
  const Integer DataW = ColWidths.size() > 1 ? ColWidths[1] : 0;
  // Either column's call widens its rectangle to the whole band. With a label of 100 and data of
  // 200, column 0 grows from 0..100 to 0..300, while the data column reaches back over the label
  // and the line between them.
  if (ACol == 0) {
    R.Right += DataW;
    if (G->Options().Contains(dgvhColLines) && !G->GridLineParams()->DataVertLines()) R.Right += G->VertLineWidth();
  } else {
    R.Left -= LabelW + G->VertLineWidth();
  }
  TCanvas* C = Canvas();
  AssignFontKeepingResolution(C->Font(), G->RowCategories()->Font());
  // Set after the font is assigned, so the category font keeps its face and size but prints black
  // on white.
  C->Font()->SetColor(clBlack);
  C->Brush()->SetColor(clWhite);
  const Integer I = static_cast<Integer>(std::trunc(G->DefaultRowHeight() * ScaleX()));
  const Integer L = Node->Level();
  const TColor LineColor = G->LabelColParams()->GetHorzLineColor();
  const bool HasChildren = Node->Count() > 0;
  TRect B(R.Left - I, R.Top, R.Left, R.Bottom);
  for (Integer K = 0; K < L; ++K) {
    B.Left += I;
    B.Right += I;
    // An expanded category with children gets its box line in the brush's white, so the box runs
    // on into the children below; a collapsed or empty one is closed with the line colour.
    C->Pen()->SetColor(Node->Expanded() && HasChildren ? C->Brush()->Color() : LineColor);
    C->MoveTo(B.Left, B.Bottom - 1);
    C->LineTo(B.Right, B.Bottom - 1);
    B.Bottom -= 1;
    C->FillRect(B);
    if (HasChildren) {
      TTreeViewGlyphStyleVx Style = G->RowCategories()->ExpandingGlyphStyle();
      if (Style == tvgsDefaultVx) Style = tvgsThemedVx;
      C->Pen()->SetColor(clWindowText);
      DrawTreeElement(C, B, Node->Expanded() ? tehMinus : tehPlus, false, ScaleX(), ScaleY(),
                      G->UseRightToLeftAlignment(), false, Style);
    }
  }
  R.Left += L * I;
  C->Pen()->SetColor(LineColor);
  C->MoveTo(R.Left, R.Bottom - 1);
  C->LineTo(R.Right, R.Bottom - 1);
  R.Bottom -= 1;
  WriteTextVx(C, R, false, 2, 1, Node->CategoryDisplayText(), taLeftJustify, tlCenter, false, false, 0, 0, false,
              true);
}

void TDBVertGridPrintServiceVx::DrawLabelCell(Integer, Integer, Integer, Integer, const TRect& Rect,
                                              TFieldRowVx* Row) {
  TCustomDBVertGridVx* G = Grid();
  TRowLabelVx* Label = Row->RowLabel();
  TCanvas* C = Canvas();
  AssignFontKeepingResolution(C->Font(), Label->Font());
  // Wrapping comes from the grid-wide label default, not from the row. A PenW of 4 gives margins
  // of 12 across and 8 down, or 4 down in a flat grid.
  const bool Wrap = G->RowsDefValues()->RowLabel()->WordWrap();
  WriteTextVx(C, Rect, false, 3 * PenW(), G->Flat() ? PenW() : 2 * PenW(), Label->Caption(), Label->Alignment(),
              tlCenter, Wrap, Label->EndEllipsis(), 0, 0, false, !Wrap);
}

void TDBVertGridPrintServiceVx::DrawDataCell(Integer, Integer, Integer, Integer, const TRect& Rect,
                                             TFieldRowVx* Row) {
  TCustomDBVertGridVx* G = Grid();
  TCanvas* C = Canvas();
  const Integer DX = 3 * PenW();
  const Integer DY = G->Flat() ? PenW() : 2 * PenW();
  // The order matters: the row's own values first, then the grid's cell parameters on top, then
  // the row's GetColCellParams, which has the last word.
  Row->FillColCellParams(FDrawParams.get());
  // The application's cell parameters, as on screen.
  {
    // GetCellParams changes the background by reference, so it goes through a local and is set
    // back afterwards.
    TColor Background = FDrawParams->Background();
    G->GetCellParams(Row, FDrawParams->Font(), Background, FDrawParams->State());
    FDrawParams->SetBackground(Background);
  }
  Row->GetColCellParams(false, FDrawParams.get());
  if (FDrawParams->Font()) AssignFontKeepingResolution(C->Font(), FDrawParams->Font());
  C->Brush()->SetColor(FDrawParams->Background());
  // White needs no fill on paper. The flag is taken here, while the brush has the cell's
  // background, since the image branch changes the brush.
  const bool Fill = C->Brush()->Color() != clWhite;
  // An image beside the text takes its own area in the row's colour.
  TRect T = Rect;
  if (Row->ImageList() && Row->ShowImageAndText()) {
    // A 16 wide image at scale 5 takes (16 + 4) * 5 = 100 units. The text then starts one pen to
    // the right of that area.
    const TRect Area(Rect.Left, Rect.Top, Rect.Left + Trunc((Row->ImageList()->Width() + 4) * ScaleX()), Rect.Bottom);
    C->Brush()->SetColor(Row->Color());
    if (C->Brush()->Color() != clWhite) C->FillRect(Rect);
    PrintListImage(C, Row->ImageList(), FDrawParams->ImageIndex(), Area, ScaleX(), ScaleY());
    // Back to the cell's background, which the drawing below reads from the brush.
    C->Brush()->SetColor(FDrawParams->Background());
    T = TRect(Area.Right + PenW(), Rect.Top, Rect.Right, Rect.Bottom);
  }
  switch (Row->GetBarType()) {
    case ctCommon:
    case ctPickList:
    case ctLookupField:
    case ctKeyPickList: {
      // The row must ask for wrapping and CurLineWordWrap must accept the cell's height; otherwise
      // the text is written as a single line.
      const bool Wrap = Row->WordWrap() && Row->CurLineWordWrap(Rect.Bottom - Rect.Top);
      WriteTextVx(C, T, false, DX, DY, FDrawParams->Text(), FDrawParams->Alignment(), Row->Layout(), Wrap,
                  Row->EndEllipsis(), 0, 0, false, !Wrap);
      break;
    }
    case ctCheckboxes:
      if (Fill) C->FillRect(Rect);
      DrawCheckBoxVx(C->Handle(), Rect, FDrawParams->CheckboxState(), true, G->Flat(), false, false);
      break;
    case ctKeyImageList:
      if (Fill) C->FillRect(T);
      if (Row->ImageList())
        PrintListImage(C, Row->ImageList(), FDrawParams->ImageIndex(), T, ScaleX(), ScaleY());
      break;
    case ctGraphicData:
      G->DrawGraphicCell(C, Row, Rect, C->Brush()->Color(), Fill, ScaleX());
      break;
    // Cells of this type print no content.
    case ctDataList:
      break;
  }
}

}  // namespace vx

// What a form stores of the service the grid makes: the page settings that
// differ from their defaults, and the handlers.
VX_PUBLISHED(vx::TDBVertGridPrintServiceVx) {
  using namespace vx;
  using C = TDBVertGridPrintServiceVx;
  VX_PUBLISH_GRID_PRINT_SERVICE(C);
}
