// The grid's parameter objects: line colours, out-boundary margins, the
// hot-track spot and the background picture.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Painting.h"

namespace vx {

// ---------------------------------------------------------------------------
// Line colours

void TGridLineColorsVx::Store(TColor& Field, TColor Value) {
  // Storing the same value again returns before the repaint, so only a real change invalidates the
  // grid. FGrid may be null, in which case the colour is kept without a repaint.
  if (Field == Value) return;
  Field = Value;
  if (FGrid) FGrid->InvalidateGrid();
}

// Setting clDefault hands the bright and dark lines back to the computed colours, since
// GetBrightColor and GetDarkColor test for it on each read.
void TGridLineColorsVx::SetDarkColor(TColor Value) { Store(FDarkColor, Value); }
void TGridLineColorsVx::SetBrightColor(TColor Value) { Store(FBrightColor, Value); }
void TGridLineColorsVx::SetDataHorzColor(TColor Value) { Store(FDataHorzColor, Value); }
void TGridLineColorsVx::SetDataVertColor(TColor Value) { Store(FDataVertColor, Value); }

namespace {

// The border colour of a custom style's fixed cell (flat or classic by the
// grid's look); clNone without a custom style or when it has none.
TColor StyleFixedCellBorderColor(const TCustomGridVx* Grid) {
  // clNone means "no answer" to both callers, which then go on to their own system colours.
  if (!TStyleManager::IsCustomStyleActive()) return clNone;
  TCustomStyleServices* S = StyleServices();
  TColor C = clNone;
  // A null grid counts as not flat and takes the classic element.
  const bool Flat = Grid && Grid->Flat();
  if (!S->GetElementColor(S->GetElementDetails(Flat ? tgFixedCellNormal : tgClassicFixedCellNormal), ecBorderColor,
                          C))
    return clNone;
  return C;
}

}  // namespace

// Choices run from most to least specific: the colour set by the user, the style's border, the
// theme case, then silver. Nothing is cached, so a change of style or grid colour shows at the
// next paint.
TColor TGridLineColorsVx::GetBrightColor() {
  if (FBrightColor != clDefault) return FBrightColor;
  const TColor Styled = StyleFixedCellBorderColor(FGrid);
  if (Styled != clNone) return Styled;
  TCustomStyleServices* S = StyleServices();
  const TColor Gray = S->GetSystemColor(clGray);
  if (FGrid && FGrid->CanFillSelectionByTheme()) {
    // The theme's selection fill is this light grey.
    const TColor Light = static_cast<TColor>(0xF0F0F0);
    // Light lines would vanish on a grid of the same colour, so such a grid gets gray ones.
    // ColorToRGB is needed because Color may hold a system colour index rather than plain RGB.
    return ColorToRGB(FGrid->Color()) == Light ? Gray : Light;
  }
  const TColor Silver = S->GetSystemColor(clSilver);
  // Bright lines stay visible on a silver grid.
  if (FGrid && ColorToRGB(FGrid->Color()) == ColorToRGB(Silver)) return Gray;
  return Silver;
}

// Takes the same first two steps as GetBrightColor but ends at gray, without comparing it with the
// grid's own colour.
TColor TGridLineColorsVx::GetDarkColor() {
  if (FDarkColor != clDefault) return FDarkColor;
  const TColor Styled = StyleFixedCellBorderColor(FGrid);
  if (Styled != clNone) return Styled;
  return StyleServices()->GetSystemColor(clGray);
}

// The second argument follows the line's role. Data lines and the inner lines of contra and frozen
// areas fall back to the bright colour, while fixed cells and area borders fall back to the dark
// one.
TColor TGridLineColorsVx::GetDataHorzColor() { return Or(FDataHorzColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetDataVertColor() { return Or(FDataVertColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetFixedHorzColor() { return Or(FFixedHorzColor, GetDarkColor()); }
TColor TGridLineColorsVx::GetFixedVertColor() { return Or(FFixedVertColor, GetDarkColor()); }
TColor TGridLineColorsVx::GetHorzAreaContraBorderColor() { return Or(FHorzAreaContraBorderColor, GetDarkColor()); }
TColor TGridLineColorsVx::GetVertAreaContraBorderColor() { return Or(FVertAreaContraBorderColor, GetDarkColor()); }
TColor TGridLineColorsVx::GetHorzAreaContraHorzColor() { return Or(FHorzAreaContraHorzColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetHorzAreaContraVertColor() { return Or(FHorzAreaContraVertColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetVertAreaContraHorzColor() { return Or(FVertAreaContraHorzColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetVertAreaContraVertColor() { return Or(FVertAreaContraVertColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetHorzAreaFrozenBorderColor() { return Or(FHorzAreaFrozenBorderColor, GetDarkColor()); }
TColor TGridLineColorsVx::GetVertAreaFrozenBorderColor() { return Or(FVertAreaFrozenBorderColor, GetDarkColor()); }
TColor TGridLineColorsVx::GetHorzAreaFrozenHorzColor() { return Or(FHorzAreaFrozenHorzColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetHorzAreaFrozenVertColor() { return Or(FHorzAreaFrozenVertColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetVertAreaFrozenHorzColor() { return Or(FVertAreaFrozenHorzColor, GetBrightColor()); }
TColor TGridLineColorsVx::GetVertAreaFrozenVertColor() { return Or(FVertAreaFrozenVertColor, GetBrightColor()); }

// Needs a grid, since FGrid is used unchecked. Cells inside the grid are split into data and
// fixed, and indexes at or past the counts belong to the contra areas.
TColor TGridLineColorsVx::GetCellColor(Integer ACol, Integer ARow) {
  TCustomGridVx* G = FGrid;
  if (ACol < G->ColCount() && ARow < G->RowCount()) {
    // The fixed counts include the frozen cells, which are coloured as data. With FixedColCount 3
    // and FrozenColCount 2, columns from 1 on are data and only column 0 is fixed.
    const bool Data = ACol >= G->FixedColCount() - G->FrozenColCount() && ARow >= G->FixedRowCount() - G->FrozenRowCount();
    return Data ? GetBrightColor() : GetDarkColor();
  }
  // A column past the end in an existing row is handled here. A row past the end goes to the last
  // return, even when its column is past the end too.
  if (ACol >= G->ColCount() && ARow < G->RowCount()) return GetHorzAreaContraHorzColor();
  return GetVertAreaContraVertColor();
}

TColor TGridLineColorsVx::GetLeftBorderCellColor(Integer ACol, Integer) {
  // Column ColCount() is one past the last, so its left edge is the line that closes the data
  // columns.
  return ACol == FGrid->ColCount() ? GetVertAreaContraBorderColor() : GetBrightColor();
}

TColor TGridLineColorsVx::GetRightBorderCellColor(Integer ACol, Integer) {
  // The last fixed column's right edge borders the scrolling cells. With FixedColCount 3 that is
  // column 2, and it gets the frozen border colour only if at least one column is frozen.
  return ACol == FGrid->FixedColCount() - 1 && FGrid->FrozenColCount() > 0 ? GetVertAreaFrozenBorderColor()
                                                                            : GetBrightColor();
}

TColor TGridLineColorsVx::GetTopBorderCellColor(Integer, Integer ARow) {
  return ARow == FGrid->RowCount() ? GetHorzAreaContraBorderColor() : GetBrightColor();
}

TColor TGridLineColorsVx::GetDownBorderCellColor(Integer, Integer ARow) {
  return ARow == FGrid->FixedRowCount() - 1 && FGrid->FrozenRowCount() > 0 ? GetDarkColor() : GetBrightColor();
}

// ---------------------------------------------------------------------------
// Out-boundary data

template <class T>
void TGridOutBoundaryDataVx::Store(T& Field, T Value) {
  // An unchanged value stops here, so the grid is told of real changes only.
  if (Field == Value) return;
  Field = Value;
  if (FGrid) FGrid->OutBoundaryDataChanged();
}
// The template body lives in this source file, so these instantiations let other source files link
// against it. Calling Store from elsewhere with another type needs a further line here.
template void TGridOutBoundaryDataVx::Store<Integer>(Integer&, Integer);
template void TGridOutBoundaryDataVx::Store<TCornerDrawPriorityVx>(TCornerDrawPriorityVx&, TCornerDrawPriorityVx);

// Returns false and leaves ARect untouched when the side has no positive indent. Each corner goes
// to one strip, so neighbours don't overlap. With left indent 10, top indent 20 and vertical
// priority at the left top, the left strip starts at y 0 and the top strip at x 10. With the other
// priority the top strip starts at x 0 and the left one at y 20.
bool TGridOutBoundaryDataVx::GetOutBoundaryRect(TRect& ARect, TGridCellBorderTypeVx Side) {
  // Before the window exists there is no client area to measure, so the control's outer size
  // stands in for it.
  const Integer W = FGrid->HandleAllocated() ? FGrid->ClientWidth() : FGrid->Width();
  const Integer H = FGrid->HandleAllocated() ? FGrid->ClientHeight() : FGrid->Height();
  const auto Vert = [](TCornerDrawPriorityVx P) { return P == crpVerticalDataPriorityVx; };
  switch (Side) {
    case cbtTopVx:
      if (FTopIndent <= 0) return false;
      ARect = TRect(Vert(FLeftTopDrawPriority) ? FLeftIndent : 0, 0,
                    Vert(FRightTopDrawPriority) ? W - FRightIndent : W, FTopIndent);
      return true;
    case cbtBottomVx:
      if (FBottomIndent <= 0) return false;
      ARect = TRect(Vert(FLeftBottomDrawPriority) ? FLeftIndent : 0, H - FBottomIndent,
                    Vert(FRightBottomDrawPriority) ? W - FRightIndent : W, H);
      return true;
    case cbtLeftVx:
      if (FLeftIndent <= 0) return false;
      ARect = TRect(0, Vert(FLeftTopDrawPriority) ? 0 : FTopIndent, FLeftIndent,
                    Vert(FLeftBottomDrawPriority) ? H : H - FBottomIndent);
      return true;
    case cbtRightVx:
      if (FRightIndent <= 0) return false;
      ARect = TRect(W - FRightIndent, Vert(FRightTopDrawPriority) ? 0 : FTopIndent, W,
                    Vert(FRightBottomDrawPriority) ? H : H - FBottomIndent);
      return true;
  }
  return false;
}

void TGridOutBoundaryDataVx::InvalidateOutBoundary(TGridCellBorderTypeVx Side) {
  TRect R;
  // The handle test comes first, so a grid without a window does nothing. FALSE asks for no
  // background erase, which leaves covering the strip to the painting code.
  if (FGrid->HandleAllocated() && GetOutBoundaryRect(R, Side)) ::vx::InvalidateRect(FGrid->Handle(), &R, FALSE);
}

// ---------------------------------------------------------------------------
// Hot-track spot

void TGridHotTrackSpotVx::Assign(TPersistent* Source) {
  // A source of another type, or a null one, fails the cast and goes to the base Assign.
  if (auto* S = dynamic_cast<TGridHotTrackSpotVx*>(Source)) {
    FCol = S->FCol;
    FRow = S->FRow;
    FInCellX = S->FInCellX;
    FInCellY = S->FInCellY;
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------
// Background

TGridBackgroundDataVx::TGridBackgroundDataVx(TCustomGridVx* AGrid)
    : FGrid(AGrid), FPicture(std::make_unique<TPicture>()) {
  // Changes made inside the picture reach the grid through this handler, so code that edits the
  // picture need not ask for a repaint.
  FPicture->SetOnChange([this](TObject* Sender) { PictureChanged(Sender); });
}

// The handler holds this object's pointer. It is detached before FPicture is destroyed, so the
// picture's teardown can't call back into a half-destroyed owner.
TGridBackgroundDataVx::~TGridBackgroundDataVx() { FPicture->SetOnChange(nullptr); }

void TGridBackgroundDataVx::PictureChanged(TObject*) {
  if (FGrid) FGrid->InvalidateGrid();
}

// FPicture stays the same object and keeps its handler, which requests the repaint when Assign
// changes the picture.
void TGridBackgroundDataVx::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

// This setter and the three below it use PictureChanged as their common repaint request, and skip
// it when the value is unchanged.
void TGridBackgroundDataVx::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  PictureChanged(this);
}

void TGridBackgroundDataVx::SetImagePlacement(TImagePlacementVx Value) {
  if (Value == FImagePlacement) return;
  FImagePlacement = Value;
  PictureChanged(this);
}

void TGridBackgroundDataVx::SetImageHorzMargin(Integer Value) {
  if (Value == FImageHorzMargin) return;
  FImageHorzMargin = Value;
  PictureChanged(this);
}

void TGridBackgroundDataVx::SetImageVertMargin(Integer Value) {
  if (Value == FImageVertMargin) return;
  FImageVertMargin = Value;
  PictureChanged(this);
}

// Depends on the flag alone, so an empty picture still counts as showing.
bool TGridBackgroundDataVx::Showing() { return FVisible; }

TRect TGridBackgroundDataVx::BoundRect() {
  return TRect(FGrid->HorzAxis()->GridClientStart(), FGrid->VertAxis()->GridClientStart(),
               FGrid->HorzAxis()->GridClientStop(), FGrid->VertAxis()->GridClientStop());
}

// Works in two steps: the placement first decides the size, then the offset inside B. The result
// may be larger than B, with negative offsets, when the picture is bigger than the area or fills
// it.
TRect GridImageDestRectVx(Integer W, Integer H, const TRect& B, TImagePlacementVx Placement, Integer HorzMargin,
                          Integer VertMargin) {
  const Integer AW = B.Width(), AH = B.Height();
  Integer RW = W, RH = H;
  // The proportional cases divide by W or H, so a picture without a size takes the whole area
  // instead.
  const bool Sized = W > 0 && H > 0;
  switch (Placement) {
    case ipFillVx:
      if (!Sized) {
        RW = AW;
        RH = AH;
        break;
      }
      // Fill covers the area and lets one direction overflow. In a 300x300 area a 200x100 picture
      // becomes 600x300. A 100x200 one first gets width 150, which is too narrow, and so becomes
      // 300x600.
      RH = AH;
      // The product is formed in 64 bits, since height times width can overflow Integer before the
      // division brings it back down.
      RW = static_cast<Integer>(Int64(AH) * W / H);
      if (RW < AW) {
        RW = AW;
        RH = static_cast<Integer>(Int64(AW) * H / W);
      }
      break;
    case ipFitVx:
      if (!Sized) {
        RW = AW;
        RH = AH;
        break;
      }
      // Fit keeps the whole picture visible. In a 300x300 area a 200x100 picture becomes 300x150.
      // A 100x200 one would be 600 high, so it is cut back to 150x300.
      RW = AW;
      RH = static_cast<Integer>(Int64(AW) * H / W);
      if (RH > AH) {
        RH = AH;
        RW = static_cast<Integer>(Int64(AH) * W / H);
      }
      break;
    case ipStretchVx:
      RW = AW;
      RH = AH;
      break;
    default: break;
  }
  // These are the leftover spaces, negative when the picture is larger than the area. Halving a
  // negative value centres the picture and crops both sides alike, so a 600 wide result in 300
  // starts at -150.
  const Integer dW = AW - RW, dH = AH - RH;
  Integer OX = 0, OY = 0;
  switch (Placement) {
    case ipTopCenterVx: OX = dW / 2; break;
    case ipTopRightVx: OX = dW; break;
    case ipCenterLeftVx: OY = dH / 2; break;
    case ipCenterCenterVx: OX = dW / 2; OY = dH / 2; break;
    case ipCenterRightVx: OX = dW; OY = dH / 2; break;
    case ipBottomLeftVx: OY = dH; break;
    case ipBottomCenterVx: OX = dW / 2; OY = dH; break;
    case ipBottomRightVx: OX = dW; OY = dH; break;
    case ipFillVx:
      // Fill and fit match at least one side exactly, so only the other direction can have space
      // or overflow to share out.
      if (RH == AH) OX = dW / 2; else OY = dH / 2;
      break;
    case ipFitVx:
      if (RW == AW) OY = dH / 2; else OX = dW / 2;
      break;
    default: break;
  }
  // The margins move the finished rectangle right and down and don't change its size.
  const Integer L = B.Left + HorzMargin + OX, T = B.Top + VertMargin + OY;
  return TRect(L, T, L + RW, T + RH);
}

TRect TGridBackgroundDataVx::DestRect() {
  return GridImageDestRectVx(FPicture->Width(), FPicture->Height(), BoundRect(), FImagePlacement, FImageHorzMargin,
                             FImageVertMargin);
}

// The background colour goes down first, so it shows wherever the picture doesn't reach or is
// transparent.
void TGridBackgroundDataVx::PaintBackgroundData() {
  TCanvas* C = FGrid->Canvas();
  const TColor Col = CheckSysColor(FGrid->Color());
  C->Pen()->SetStyle(psSolid);
  // Pen and brush share the colour, so the rectangle has no visible outline.
  C->Pen()->SetColor(Col);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Col);
  C->Rectangle(0, 0, FGrid->Width(), FGrid->Height());
  TGraphic* G = FPicture->Graphic();
  const TRect D = DestRect();
  const Integer W = FPicture->Width(), H = FPicture->Height();
  // A zero width or height would keep the tile loops from advancing, so such pictures leave
  // through the single draw. That branch also tolerates a missing graphic.
  if (FImagePlacement != ipTileVx || W <= 0 || H <= 0) {
    if (G) C->StretchDraw(D, G);
    return;
  }
  const Integer CW = FGrid->ClientWidth(), CH = FGrid->ClientHeight();
  // Tiles start at the destination corner and run past the client edge, where the last ones are
  // clipped. With Left 5, width 50 and client width 120 they stand at x 5, 55 and 105.
  for (Integer Y = D.Top; Y < CH; Y += H)
    for (Integer X = D.Left; X < CW; X += W) C->Draw(X, Y, G);
}

}  // namespace vx
