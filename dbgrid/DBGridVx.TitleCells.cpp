// Painting of the data grid's title cells and multi-level titles, of the
// filter row under the titles and of the row above the footers.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "platform/vcl/Themes.h"
#include "platform/win/SystemInfo.h"

namespace vx {

namespace {

// A colour moved Percent per cent of the way towards To.
TColor MoveColorPercent(TColor From, TColor To, Integer Percent) { return ApproximateColor(From, To, Percent * 2.55); }

// Maps system colours such as clBtnFace through the active style services, so brushes set from it
// follow the current theme instead of the plain Windows palette.
TColor MappedColor(TColor Color) { return StyleServices()->GetSystemColor(Color); }

// Paints rows FromY up to but not including ToY, because a GDI polyline leaves out its last point.
// Callers that draw upwards therefore pass an end one pixel beyond the last row they want painted.
void VertLine(TCanvas* Canvas, TColor Color, Integer X, Integer FromY, Integer ToY) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Polyline({TPoint(X, FromY), TPoint(X, ToY)});
}

// The pixel at ToX stays unpainted for the same reason, so passing a rectangle's Left and Right
// covers exactly its width.
void HorzLine(TCanvas* Canvas, TColor Color, Integer Y, Integer FromX, Integer ToX) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Polyline({TPoint(FromX, Y), TPoint(ToX, Y)});
}

// The width of a drop-down button in a title or a filter cell.
Integer FilterButtonWidth(TCustomDBGridVx* Grid, bool ThemedExtra) {
  // The title painter and CheckTitleCellFilterButtonPos both pass ThemedExtra as true, so the
  // painted button and the area that reacts to the pointer have the same width. A change for one
  // of them has to reach the other.
  if (Grid->Flat()) return FlatButtonWidth + (ThemedExtra && !ThemesEnabled() ? 1 : 0);
  return GetSystemMetrics(SM_CXVSCROLL);
}

}  // namespace

// ---------------------------------------------------------------------------
// Routing of the title, filter-row and above-footer cells
// ---------------------------------------------------------------------------

// The super-titles of multi-level titles and the state of a title's filter button.
class TCustomDBGridVx::TTitleSteps {
 public:
  // Paints the super-titles above Node (whose own part is ARect) once per
  // paint, then the levels above them.
  static void DrawHostVx(TCustomDBGridVx& G, TDBGridMultiTitleNodeVx* Node, const TRect& ARect, bool EndEllipsis);
  // The hot cell is this title and the pointer lies on its filter button.
  static bool TitleFilterButtonHot(TCustomDBGridVx& G, Integer ACol, Integer ARow, TColumnVx* Column,
                                   const TRect& ACellRect);
  // No sizing, moving or selecting by the mouse is going on.
  static bool TitleMouseTrackingPossible(TCustomDBGridVx& G);
};

// Yields null for an index outside the column list, and callers rely on that: a title without a
// column is not painted, other fixed cells fall back to FixedColor, and the selection test answers
// false.
TColumnVx* TCustomDBGridVx::AreaColumn(Integer AreaCol) const {
  TDBGridColumnsVx* Cols = Columns();
  return Cols && AreaCol >= 0 && AreaCol < Cols->Count() ? Cols->Columns(AreaCol) : nullptr;
}

// A cell outside the title row goes to DrawSubTitleCell and ends there. A title is painted in
// steps: FillTitleCellDrawParams fills the shared FTitleCellParams, the handlers may change it or
// paint the cell themselves, DefaultDrawTitleCell paints otherwise, and DrawHostVx adds the
// super-titles. DrawHostVx refills the same parameter object, so whatever needs the leaf's values
// has to run before it.
void TCustomDBGridVx::DrawTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                    const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  TDBGridDrawTitleCellParamsVx* P = FTitleCellParams.get();
  TCanvas* C = Canvas();
  if (CellAreaType.VertType != vctTitleVx) {
    P->SetDraw3DBorder(CellHave3DRect(ACol, ARow, State));
    P->SetDrawByThemes(IsDrawCellByThemes(ACol, ARow, AreaCol, AreaRow, State, CellAreaType, P->Draw3DBorder()));
    P->SetDrawByThemesOverLines(P->DrawByThemes() && Style() &&
                                Style()->ThemeTitleFillElement() == gtfeSplitButtonVx);
    P->SetCellMultiSelected(CellIsMultiSelected(ACol, ARow, AreaCol, TBookmark()));
    // The themed fill has to come before DrawSubTitleCell, which paints the content on top of it.
    // The classic edge further down is drawn afterwards instead, so that the cell's fill cannot
    // cover it.
    if (P->Draw3DBorder() && P->DrawByThemes()) {
      TRect Fill = ARect;
      GetThemeTitleFillRect(Fill, true, true);
      const TRect Clip = P->DrawByThemesOverLines() ? TRect() : ARect;
      FillCellRect(C, cfstThemedVx, Fill, false, false, Clip, true, false, clDefault);
    }
    bool Highlighted = false;
    DrawSubTitleCell(ACol, ARow, AreaCol, AreaRow, CellAreaType, ARect, State, Highlighted);
    // The edge drawing below needs the highlight state, which is known only once DrawSubTitleCell
    // has worked it out.
    P->SetHighlight(Highlighted);
    if (P->Draw3DBorder() && !P->DrawByThemes()) {
      C->Brush()->SetColor(MappedColor(FixedColor()));
      DrawEdgeVx(C, ARect, false, Highlighted, true, true, Flat());
    }
    return;
  }

  // The column and its leaf.
  TColumnVx* Column = AreaColumn(AreaCol);
  if (!Column) return;
  const bool Multi = IsUseMultiTitle();
  TDBGridMultiTitleNodeVx* Leaf = nullptr;
  // Leaf stays null when multi-level titles are off or the leaf array has no entry for the column.
  // The title is then painted over the whole cell with no super-titles.
  if (Multi) {
    const Integer I = Column->Index();
    if (I >= 0 && I < static_cast<Integer>(FLeafFieldArr.size())) Leaf = FLeafFieldArr[I].FLeaf;
  }
  P->InitParams(Column, Leaf);
  // The cell's look and content.
  FillTitleCellDrawParams(ACol, ARow, AreaCol, AreaRow, ARect, State, CellAreaType, P);

  // With multi-level titles the leaf draws its own right line, only
  // as high as its own part: the super-titles above draw theirs.
  TRect Cell = ARect;
  // The last scrollable column gets no line of its own, except when columns are fitted to the
  // grid's width and no grid boundaries are drawn.
  const bool VLines = TitleParams()->VertLines();
  if (Multi && Leaf && VLines && !TitleParams()->BorderInFillStyle() &&
      (Column != Columns()->LastScrollVisibleColumn() || (AutoFitColWidths() && !GridLineParams()->GridBoundaries()))) {
    // The line takes the cell's last pixel column, so the cell shrinks first and its fill cannot
    // cover the line. With Bottom 60 and a leaf height of 20 the line covers rows 59 up to 41, the
    // same rows as the leaf's part below.
    Cell.Right -= 1;
    VertLine(C, TitleParams()->GetVertLineColor(), Cell.Right, Cell.Bottom - 1, Cell.Bottom - Leaf->Height());
  }
  // The leaf's own part.
  TRect R = Cell;
  // With Bottom 60 and a leaf height of 20 the part starts at row 41. That top is also the bottom
  // edge of the super-title above, since DrawHostVx stacks its rectangle on ARect.Top.
  if (Multi && Leaf) R.Top = Cell.Bottom - Leaf->Height() + 1;

  // The handler may draw the cell itself.
  C->Font()->Assign(P->Font());
  C->Brush()->SetColor(MappedColor(P->Color()));
  GetTitleStateParams(P);
  bool Processed = false;
  // Processed starts as false, so a handler that leaves it alone still gets the default painting.
  if (FOnDrawTitleCell) FOnDrawTitleCell(this, C, R, P, Processed);
  if (!Processed) DefaultDrawTitleCell(C, R, P);

  // The super-titles above the leaf, whether or not a handler drew it.
  if (Multi && Leaf) {
    C->Font()->Assign(TitleParams()->Font());
    P->SetCellMultiSelected(Selection()->SelectionType() == gstAll);
    if (P->CellMultiSelected()) {
      TColor Color = P->Color();
      const bool H = HighlightNoDataCellColor(ACol, ARow, AreaCol, AreaRow, CellAreaType, State, true, Color,
                                              C->Font());
      P->SetColor(Color);
      P->SetHighlight(H);
    } else {
      TColor Default = DefaultTitleColor();
      if (Default == clBtnFace && Style() && Style()->IsCustomStyleActive()) Default = InternalFixedColor();
      C->Brush()->SetColor(MappedColor(Default));
      P->SetColor(C->Brush()->Color());
    }
    // The root of the title tree only holds the top-level nodes together and is not painted.
    // DrawHostVx does not test for it on entry, so the check belongs here and before its recursive
    // call.
    if (Leaf->Parent() && Leaf->Parent() != FHeadTree->GetRoot()) {
      P->SetDown(false);
      TTitleSteps::DrawHostVx(*this, Leaf, R, Column->Title()->EndEllipsis());
    }
  }

  // The designer marks the column selected in it.
  if (ComponentState().Contains(csDesigning) && UsesDesignControler()) {
    if (TDesignControlerVx* D = DBGridVxDesigntControler(); D && D->ControlIsObjInspSelected(Column))
      D->DrawDesignSelectedBorder(C, ARect);
  }
}

// Whichever leaf is painted first paints the whole shared super-title, so its rectangle is worked
// out from that leaf's position, even where it starts left of the leaf. Climbing goes on one level
// per call until the root is the next parent.
void TCustomDBGridVx::TTitleSteps::DrawHostVx(TCustomDBGridVx& G, TDBGridMultiTitleNodeVx* Node, const TRect& ARect,
                                              bool EndEllipsis) {
  TDBGridMultiTitleNodeVx* Parent = Node->Parent();
  // A parent already marked as drawn stops the climb, because the call that marked it also took
  // care of the levels above. The marks have to be reset before the next paint, or the
  // super-titles stay unpainted.
  if (!Parent || Parent->Drawn()) return;
  const bool VLines = G.TitleParams()->VertLines();
  const bool HLines = G.TitleParams()->HorzLines();
  // The parent spans its children; Node's left siblings lie before it.
  TRect PR;
  PR.Bottom = ARect.Top;
  PR.Top = ARect.Top - Parent->Height();
  PR.Left = ARect.Left;
  // Steps left over the siblings before Node, adding one pixel each for its vertical line. With
  // Node at 300 and siblings 50 and 70 wide, the parent starts at 300 - 51 - 71 = 178; without
  // lines it starts at 180.
  for (TDBGridMultiTitleNodeVx* S = Parent->GetFirstChild(); S && S != Node; S = S->GetNextSibling()) {
    PR.Left -= S->Width() + (VLines ? 1 : 0);
    // The sibling chain may lead back to the first child, so the walk also ends there instead of
    // going round again.
    if (S->GetNextSibling() == Parent->GetFirstChild()) break;
  }
  PR.Right = PR.Left + Parent->Width();

  // This is the object the leaf was painted with, so from here on the leaf's own parameters are
  // gone.
  TDBGridDrawTitleCellParamsVx* P = G.FTitleCellParams.get();
  P->InitParams(nullptr, Parent);
  G.FillSuperTitleCellDrawParams(PR, Parent, P, true);
  // A super-title has no column to ask for the ellipsis setting, so it takes over the one of the
  // leaf that started the climb.
  P->SetEndEllipsis(EndEllipsis);
  G.GetTitleStateParams(P);
  TCanvas* C = G.Canvas();
  C->Font()->Assign(P->Font());
  C->Brush()->SetColor(MappedColor(P->Color()));
  TRect DrawRect = PR;
  // Keeps the bottom pixel row free for the horizontal line drawn below, so neither a handler nor
  // the default fill paints under it.
  if (HLines && !P->HorzBorderInFillStyle()) DrawRect.Bottom -= 1;
  bool Processed = false;
  if (G.FOnDrawTitleCell) G.FOnDrawTitleCell(&G, C, DrawRect, P, Processed);
  if (!Processed) G.DefaultDrawTitleCell(C, DrawRect, P);
  if (VLines && !G.TitleParams()->BorderInFillStyle())
    VertLine(C, G.TitleParams()->GetVertLineColor(), PR.Right, PR.Bottom - 1, PR.Top - 1);
  if (HLines && !P->HorzBorderInFillStyle())
    HorzLine(C, G.TitleParams()->GetHorzLineColor(), PR.Bottom - 1, PR.Left, PR.Right);
  // Set after a handler's painting as well as after the default one, so the sibling leaves do not
  // paint this super-title again.
  Parent->SetDrawn(true);
  // Passes the full PR and not the shortened DrawRect, so the next level is stacked and aligned on
  // the node's true bounds, line included.
  if (Parent->Parent() && Parent->Parent() != G.FHeadTree->GetRoot()) DrawHostVx(G, Parent, PR, EndEllipsis);
}

// ---------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------

void TCustomDBGridVx::FillTitleCellDrawParams(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                              const TRect& ARect, TGridDrawState State,
                                              TCellAreaTypeVx CellAreaType, TDBGridDrawTitleCellParamsVx* Params) {
  // Fills the parameters in a fixed order in which later steps override earlier ones: title
  // settings, custom style colours, handlers, selection highlight, then the darker shade for the
  // current column. Moving a step changes who has the last word on colour and font.
  TDBGridVxStyle* St = Style();
  const bool CustomStyle = St && St->IsCustomStyleActive();
  Params->SetDraw3DBorder(CellHave3DRect(ACol, ARow, State));
  Params->SetDrawByThemes(
      IsDrawCellByThemes(ACol, ARow, AreaCol, AreaRow, State, CellAreaType, Params->Draw3DBorder()));
  Params->SetDrawByThemesOverLines(Params->DrawByThemes() && St && St->ThemeTitleFillElement() == gtfeSplitButtonVx);
  // The cell's look and content.
  TColumnVx* Column = AreaCol >= 0 ? Params->Column() : nullptr;
  // The column comes from InitParams, which has to run first. Without one, as for a super-title,
  // the look comes from TitleParams, with a centred horizontal caption and no sort marker.
  if (Column) {
    TColumnTitleVx* T = Column->Title();
    Params->SetColor(T->Color());
    Params->Font()->Assign(T->Font());
    Params->SetAlignment(T->Alignment());
    Params->SetSortMarker(T->SortMarker());
    Params->SetOrientation(T->Orientation());
  } else {
    Params->SetColor(TitleParams()->Color());
    Params->Font()->Assign(TitleParams()->Font());
    Params->SetAlignment(taCenter);
    Params->SetSortMarker(smNoneVx);
    Params->SetOrientation(tohHorizontal);
  }
  // A custom style paints titles in its own colours.
  Params->SetSecondColor(TitleParams()->SecondColor());
  // Runs before the handlers, so a colour set by them still replaces the style's.
  if (CustomStyle) {
    Params->SetColor(InternalFixedColor());
    Params->SetSecondColor(clDefault);
  }
  // Only a press that is not a sizing, moving or selecting drag.
  Params->SetDown(AreaCol >= 0 && AreaCol == FPressedDataCol && GridState() == gsNormalVx);
  // A multi-level title shows its own part of the caption.
  if (IsUseMultiTitle() && Params->MultiTitleNode())
    Params->SetText(Params->MultiTitleNode()->Text());
  else if (Column)
    Params->SetText(Column->Title()->Caption());
  else
    Params->SetText(String());
  // The in-title filter button.
  Params->SetDrawSortIndex(true);
  bool FilterButton = false;
  TSTColumnFilterVx* F = Column ? Column->STFilter() : nullptr;
  // A filter expression, fbdtAlwaysVx or design mode shows the button wherever the pointer is.
  // Otherwise it depends on the pointer, but an open list keeps it visible: for its own column
  // with fbdtWhenCellHotVx, and for all titles with fbdtWhenRowHotVx. Without that the button
  // would disappear while the user is in the list.
  if (F && STFilter()->Visible() && STFilter()->Location() == stflInTitleFilterVx && F->Visible()) {
    const bool Designing = ComponentState().Contains(csDesigning);
    TColumnVx* OpenList = InTitleFilterListboxColumn();
    const TDBGridFilterButtonDrawTimeVx When = STFilter()->FilterButtonDrawTime();
    if (!F->ExpressionStr().empty() || When == fbdtAlwaysVx || Designing)
      FilterButton = true;
    else if (When == fbdtWhenCellHotVx)
      FilterButton =
          OpenList == Column || (State.Contains(gdHotTrack) && TTitleSteps::TitleMouseTrackingPossible(*this));
    else if (When == fbdtWhenRowHotVx)
      FilterButton = OpenList != nullptr || (HotTrackCell().Y == 0 && HotTrackCell().X >= FIndicatorOffset &&
                                             TTitleSteps::TitleMouseTrackingPossible(*this));
  }
  Params->SetDrawFilterButton(FilterButton);
  // The grid's, the center's and again the grid's say.
  if (Column && Column->Field()) {
    // Colour and marker go to the handler as locals it may change and are copied back after each
    // call, while the font is edited in place. The handler runs twice per fill, so it should set
    // values rather than step them: one that darkened the colour each time would do so twice.
    // Columns without a field skip all of this.
    TColor Color = Params->Color();
    TSortMarkerVx Marker = Params->SortMarker();
    if (FOnGetBtnParams) FOnGetBtnParams(this, Column, Params->Font(), Color, Marker, Params->Down());
    Params->SetColor(Color);
    Params->SetSortMarker(Marker);
    if (Center()) Center()->GetTitleParams(this, Column, Params);
    Color = Params->Color();
    Marker = Params->SortMarker();
    if (FOnGetBtnParams) FOnGetBtnParams(this, Column, Params->Font(), Color, Marker, Params->Down());
    Params->SetColor(Color);
    Params->SetSortMarker(Marker);
  }
  // Selection.
  Params->SetCellMultiSelected(CellIsMultiSelected(ACol, ARow, AreaCol, TBookmark()));
  {
    // Comes after the handlers so that the selection highlight works on the colour and font they
    // chose. Color goes in as the title's colour and comes back as the one to paint.
    TColor Color = Params->Color();
    const bool H = HighlightNoDataCellColor(ACol, ARow, AreaCol, AreaRow, CellAreaType, State,
                                            Params->CellMultiSelected(), Color, Params->Font());
    Params->SetColor(Color);
    Params->SetHighlight(H);
  }
  // The current column's title stands out in the row panel.
  if (RowPanelActive() && ThemesEnabled() && Column && SelectedIndex() >= 0 &&
      SelectedIndex() < VisibleColumns()->Count() && Column == VisibleColumns()->Columns(SelectedIndex()))
    Params->SetColor(MoveColorPercent(Params->Color(), clBlack, 10));
  // Layout, lines inside the fill and insets.
  const bool WordWrap = IsUseMultiTitle() || GetTitleHeight() != 0 || GetTitleLines() != 0;
  // A wrapped caption is centred vertically and an unwrapped one sits at the top. The painter
  // tests the same three conditions for the pressed offset, so the two places have to stay in
  // step.
  Params->SetWordWrap(WordWrap);
  Params->SetLayout(WordWrap ? tlCenter : tlTop);
  Params->SetVertBorderInFillStyle(TitleParams()->BorderInFillStyle() &&
                                   !(Column && ACol == FLastVisibleCol));
  Params->SetHorzBorderInFillStyle(false);
  Params->SetMultiTitle(TitleParams()->MultiTitle());
  Params->SetCellState(State);
  // A 3D border leaves an inset of 1, and a plain cell gets 2. DrawColumnTitleCellForeground works
  // out its own insets, while the super-title text uses these offsets.
  const Integer Offset = Params->Draw3DBorder() ? 1 : 2;
  Params->SetForeXDataOffset(Offset);
  Params->SetForeYDataOffset(Offset);
  // A starting value only: DrawTitleCellBackground replaces it with the area left inside the
  // painted background.
  Params->SetForeInsideRect(ARect);
}

// With Refill the shared FTitleCellParams is first run through FillTitleCellDrawParams with the
// indexes at -1, which takes the branches for a title without a column. DrawHostVx passes that
// same object as Params, so the setters at the end write over what the refill put there. Node may
// be null, which gives an empty text.
void TCustomDBGridVx::FillSuperTitleCellDrawParams(const TRect& ARect, TDBGridMultiTitleNodeVx* Node,
                                                   TDBGridDrawTitleCellParamsVx* Params, bool Refill) {
  if (Refill) {
    TDBGridDrawTitleCellParamsVx* Own = FTitleCellParams.get();
    Own->InitParams(nullptr, Node);
    TCellAreaTypeVx Area;
    Area.HorzType = hctDataVx;
    Area.VertType = vctTitleVx;
    FillTitleCellDrawParams(-1, -1, -1, -1, TRect(), TGridDrawState{gdFixed}, Area, Own);
    Own->SetDown(false);
  }
  Params->InitParams(nullptr, Node);
  Params->SetColor(TitleParams()->Color());
  Params->Font()->Assign(TitleParams()->Font());
  Params->SetAlignment(taCenter);
  Params->SetSecondColor(TitleParams()->SecondColor());
  Params->SetText(Node ? Node->Text() : String());
  Params->SetForeInsideRect(ARect);
  Params->SetForeXDataOffset(0);
  Params->SetHorzBorderInFillStyle(false);
  Params->SetMultiTitle(TitleParams()->MultiTitle());
}

// Called after the parameters are filled and before painting, for leaves and super-titles alike,
// so the handler sees the finished values. For a super-title the parameters carry a node but no
// column.
void TCustomDBGridVx::GetTitleStateParams(TDBGridDrawTitleCellParamsVx* Params) {
  if (FOnGetTitleParams) FOnGetTitleParams(this, Params);
}

// ---------------------------------------------------------------------------
// Default drawing
// ---------------------------------------------------------------------------

void TCustomDBGridVx::DefaultDrawTitleCell(TCanvas* ACanvas, const TRect& ARect,
                                           TDBGridDrawTitleCellParamsVx* ATitleState) {
  // The background has to go first: it stores in ForeInsideRect the area the foreground then
  // writes into.
  DrawTitleCellBackground(ACanvas, ARect, ATitleState);
  DrawTitleCellForeground(ACanvas, ARect, ATitleState);
}

void TCustomDBGridVx::DrawTitleCellBackground(TCanvas* ACanvas, const TRect& ARect,
                                              TDBGridDrawTitleCellParamsVx* ATitleState) {
  // Starts as the whole cell, so without a style the foreground may use all of ARect; a style can
  // narrow it.
  TRect Inside = ARect;
  if (TDBGridVxStyle* St = Style()) {
    St->DrawTitleCellBackground(this, ATitleState->Column(), ACanvas, ARect, true, Inside, ATitleState->CellState(),
                                ATitleState, TRect());
  } else {
    ACanvas->Brush()->SetColor(MappedColor(ATitleState->Color()));
    ACanvas->FillRect(ARect);
  }
  ATitleState->SetForeInsideRect(Inside);
}

void TCustomDBGridVx::DrawTitleCellForeground(TCanvas* ACanvas, const TRect& ARect,
                                              TDBGridDrawTitleCellParamsVx* ATitleState) {
  // A node without a column is a super-title and gets only its text. Anything else, including a
  // leaf that has both, goes to the column painter with its image, sort marker and filter button.
  if (ATitleState->Column() || !ATitleState->MultiTitleNode()) {
    DrawColumnTitleCellForeground(ACanvas, ATitleState->Column(), ARect, ATitleState);
    return;
  }
  ACanvas->Font()->Assign(ATitleState->Font());
  ACanvas->Brush()->SetColor(MappedColor(ATitleState->Color()));
  WriteCellText(nullptr, ACanvas, ATitleState->ForeInsideRect(), false, ATitleState->ForeXDataOffset(),
                ATitleState->ForeYDataOffset(), ATitleState->Text(), ATitleState->Alignment(),
                ATitleState->Layout(), ATitleState->WordWrap(), ATitleState->EndEllipsis(), 0, 0, false);
}

// Space is given out from the right: R is the cell without the filter button, and TR is R less the
// sort marker and image, where the caption goes. Marker and index are placed from R and not from
// TR, so shrinking TR does not move them. The button is painted last.
void TCustomDBGridVx::DrawColumnTitleCellForeground(TCanvas* ACanvas, TColumnVx* Column, const TRect& ARect,
                                                    TDBGridDrawTitleCellParamsVx* Params) {
  TColumnTitleVx* Title = Column ? Column->Title() : nullptr;
  TDBGridVxStyle* St = Style();
  ACanvas->Font()->Assign(Title ? Title->Font() : TitleParams()->Font());
  ACanvas->Brush()->SetColor(MappedColor(Params->Color()));
  const TRect R0 = Params->ForeInsideRect();
  TRect R = R0;
  // Insets.
  Integer DX = Params->Draw3DBorder() && !Params->DrawByThemes() ? 1 : 2;
  // Taken before DX may be set to 0 below. A themed cell has DX 2 and so DY 0; worked out
  // afterwards, DY would be -2 and lift the caption. A classic 3D cell gets 1 and -1.
  const Integer DY = DX - 2;
  if (Params->DrawByThemes() ||
      (TitleParams()->GetActualFillStyle() == cfstGradientVx &&
       (ThemesEnabled() || (St && St->GradientEnabledInClassicTheme()))))
    DX = 0;
  // The filter button's place.
  TRect B, BClip;
  Integer W = 0;
  if (Params->DrawFilterButton()) {
    // Never more than half the title, so a narrow column keeps room for its caption: in a title 20
    // wide the button gets at most 10.
    W = std::min(FilterButtonWidth(this, true), R.Width() / 2);
    B = TRect(R.Right - W, R.Top, R.Right, R.Bottom);
    // Without a 3D border the button moves one pixel left and keeps clear of the cell's top and
    // bottom rows.
    if (!Params->Draw3DBorder()) {
      B.Left -= 1;
      B.Right -= 1;
      if (B.Top <= ARect.Top) B.Top += 1;
      if (B.Bottom >= ARect.Bottom) B.Bottom -= 1;
    }
    // Saved before the height is cut, so the clip covers the button's whole strip while B is only
    // the centred button. In a strip 40 high with a button height of 20, B starts 10 lower and the
    // clip keeps all 40.
    BClip = B;
    const Integer BH = InplaceEditorButtonHeight();
    if (BH > 0 && B.Height() > BH) {
      B.Top += (B.Height() - BH) / 2;
      B.Bottom = B.Top + BH;
    }
    R.Right -= W;
  }
  // Text or image.
  TCustomImageList* Images = TitleParams()->Images();
  // Without an image the caption is shown whatever ShowImageAndText says. ShowText can therefore
  // be false only when there is an image list, which is what makes Images->Width() below valid.
  const bool HasImage = Images && Title && Title->ImageIndex() >= 0;
  const bool ShowText = !HasImage || Title->ShowImageAndText();
  const String Text = ShowText ? Params->Text() : String();
  const Integer ImageWidth = ShowText ? 0 : Images->Width();
  // The pressed offset.
  Integer O = 0;
  TRect TR = R;
  if (Params->Down()) {
    // With O = 2 and a rectangle 40 high, lowering the top once moves the centre from 20 to 21,
    // and lowering it twice moves it to 22, the full offset.
    O = IsUseMultiTitle() || GetTitleHeight() != 0 || GetTitleLines() != 0 ? 2 : 1;
    TR.Top += O;
    // A caption centred in its rectangle moves half as far as its top:
    // lower the top twice so that caption, image and marker move alike.
    if (Params->Layout() == tlCenter) TR.Top += O;
  }
  // Marker and index, given up in that order when the title is too narrow.
  bool DrawMarker = Params->SortMarker() != smNoneVx;
  bool DrawIndex = false;
  String IndexText;
  Integer IndexWidth = 0;
  if (DrawMarker) {
    // Reserves 16 pixels for the marker. A single sorted column shows no index, as its place in
    // the order is obvious, and then the marker is not given up either.
    TR.Right -= 16;
    if (Params->DrawSortIndex() && Title && SortMarkedColumns()->Count() > 1) {
      IndexText = IntToStr(Title->SortIndex());
      // The index has to be measured in the font it is drawn with. The title's font is put back
      // before the image and caption are painted.
      ACanvas->Font()->Assign(SortMarkerFont());
      IndexWidth = ACanvas->TextWidth(IndexText);
      DrawIndex = true;
      // ImageWidth is 0 when a caption is shown, so the marker is then dropped only if the width
      // left is negative. With an index 6 wide, the 16 reserved pixels become 8 when the marker
      // goes, which is the index plus 2, and 0 when the index goes too.
      if (TR.Width() < ImageWidth) {
        DrawMarker = false;
        TR.Right += 14 - IndexWidth;
        if (TR.Width() < ImageWidth) {
          DrawIndex = false;
          TR.Right += IndexWidth + 2;
          IndexWidth = 0;
        }
      }
    }
  }
  // The image.
  ACanvas->Font()->Assign(Params->Font());
  if (HasImage) {
    TRect IR = TR;
    Integer ImageDX = O;
    // Beside a caption the image gets a strip on the left and the caption starts where it ends.
    // With ImageAreaWidth 20 and Left 0 that is at 21. An image alone is aligned within all of TR.
    if (Title->ShowImageAndText()) {
      IR.Right = IR.Left + Title->ImageAreaWidth() + 1;
      if (IR.Left <= ARect.Left) ImageDX = 2;
      TR.Left = IR.Right;
    }
    PaintClippedImage(Images, nullptr, ACanvas, IR, Title->ImageIndex(), ImageDX,
                      IsUseMultiTitle() ? taCenter : Title->Alignment(), IR);
  }
  // The text.
  const bool EndEllipsis = Title ? Title->EndEllipsis() : Params->EndEllipsis();
  if (ShowText) {
    // Vertical text ignores the title's alignment and layout, and its pressed offset comes only
    // from the lowered top of TR. Horizontal text is also passed O directly.
    if (Params->Orientation() == tohVertical)
      WriteCellTextVertical(Column, ACanvas, TR, false, DX + 2, DY, Text, taLeftJustify, tlCenter, EndEllipsis);
    else
      WriteCellText(Column, ACanvas, TR, false, DX, DY, Text, Params->Alignment(), Params->Layout(),
                    Params->WordWrap(), EndEllipsis, O, -O, !Params->WordWrap());
  }
  // Marker and index.
  if (DrawMarker && St) {
    const TSortMarkerStyleVx MS = TitleParams()->SortMarkerStyle();
    const TSize MSize = St->GetSortMarkerSize(ACanvas, MS);
    // The gap between marker and index grows with the scale factor but is at least one pixel.
    const Integer Shift = std::max<Integer>(1, static_cast<Integer>(Round(ScaleFactor())));
    TRect MR;
    // With R from 0 to 84 across and 0 to 20 down, an 8 by 8 marker, an index 6 wide, a gap of 1
    // and no press, the marker spans 67 to 75 and starts at row 5. The index then starts at 84 - 6
    // - 2 = 76, so the two do not touch.
    MR.Left = R.Right + O - MSize.cx - IndexWidth - 2 - Shift;
    MR.Top = (R.Top + R.Bottom - MSize.cy) / 2 + O - 1;
    MR.Right = MR.Left + MSize.cx;
    MR.Bottom = MR.Top + MSize.cy;
    St->DrawSortMarker(ACanvas, MS, Column, Params->SortMarker(), Params->CellMultiSelected(), MR);
  }
  if (DrawIndex) {
    const TBrushStyle SavedBrush = ACanvas->Brush()->Style();
    ACanvas->Font()->Assign(SortMarkerFont());
    ACanvas->Font()->SetColor(Params->Highlight()
                                  ? clWhite
                                  : ApproximateColor(GridLineColors()->GetDarkColor(), cl3DDkShadow, 128));
    // A clear brush keeps the text from painting a block over the title's background. Brush and
    // font are put back afterwards for the button painting that follows.
    ACanvas->Brush()->SetStyle(bsClear);
    // A font's Height is negative when it is given as a character height, so adding it lifts the
    // text by half its height: in a title 20 high with Height -8 it starts at row 4.
    ACanvas->TextOut(R.Right + O - IndexWidth - 2, (R.Top + R.Bottom + SortMarkerFont()->Height()) / 2 + O - 2,
                     IndexText);
    ACanvas->Brush()->SetStyle(SavedBrush);
    ACanvas->Brush()->SetColor(MappedColor(Params->Color()));
    ACanvas->Font()->Assign(Params->Font());
  }
  // The filter button.
  if (Params->DrawFilterButton() && Column) {
    // Button and clip move together; otherwise the pressed button would be cut off at its old
    // place.
    if (Params->Down()) {
      B = TRect(B.Left + O, B.Top + O, B.Right + O, B.Bottom + O);
      BClip = TRect(BClip.Left + O, BClip.Top + O, BClip.Right + O, BClip.Bottom + O);
    }
    const bool ListOpen = InTitleFilterListboxColumn() == Column;
    const bool HasFilter = !Column->STFilter()->ExpressionStr().empty();
    // This painter does not know its grid cell, so it passes -1 for column and row, and
    // TitleFilterButtonHot matches by the rectangle instead.
    const bool ButtonHot = Params->CellState().Contains(gdHotTrack) &&
                           TTitleSteps::TitleFilterButtonHot(*this, -1, -1, Column, ARect) &&
                           TTitleSteps::TitleMouseTrackingPossible(*this);
    const bool Hot = ButtonHot || ListOpen;
    Integer Transparency;
    if (ComponentState().Contains(csDesigning))
      Transparency = 30;
    else if (Hot || HasFilter)
      Transparency = 0;
    else if (Params->CellState().Contains(gdHotTrack))
      Transparency = 30;
    else
      Transparency = 80;
    bool Background = false;
    // Of these cases only edbtAlwaysVx keeps the transparency chosen above, and even there a hot
    // button drops it to 0. The other two set 0 and differ in whether the background is ever
    // drawn.
    switch (STFilter()->GetFilterButtonDrawBackTime()) {
      case edbtAlwaysVx:
        Background = true;
        if (ButtonHot) Transparency = 0;
        break;
      case edbtNeverVx: Transparency = 0; break;
      case edbtWhenHotVx:
        Background = ButtonHot;
        Transparency = 0;
        break;
    }
    if (ThemesEnabled() && B.Height() < 16) B.Bottom += 1;
    // A set filter shows the filter glyph of the grids' small image list.
    PaintInplaceButton(Column, ACanvas, HasFilter ? ebsGlyphVx : ebsAltDropDownVx, B, BClip, ListOpen ? 1 : 0, Hot,
                       Flat(), DataLink() && DataLink()->Active(), clNone, nullptr, Transparency,
                       HasFilter ? DBGridVxRes()->GetIMList10() : nullptr, HasFilter ? DBGridVxFilterGlyphIndex : -1,
                       Background);
  }
}

// ---------------------------------------------------------------------------
// The filter row and the row above the footers
// ---------------------------------------------------------------------------

void TCustomDBGridVx::DrawSubTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                       TCellAreaTypeVx CellAreaType, const TRect& ARect, TGridDrawState State,
                                       bool& Highlighted) {
  TCanvas* C = Canvas();
  TDBGridVxStyle* St = Style();
  const bool CustomStyle = St && St->IsCustomStyleActive();
  TColumnVx* Column = AreaColumn(AreaCol);
  const bool InSelection = CellIsMultiSelected(ACol, ARow, AreaCol, TBookmark());
  // The filter row is the last row above the data. A column whose filter is hidden falls through
  // to the plain fill at the end, as do the indicator and the row above the footers.
  const bool FilterCell = STFilter()->Visible() && STFilter()->Location() == stflUnderTitleFilterVx &&
                          ARow == GetTopDataOffset() - 1 && CellAreaType.HorzType != hctIndicatorVx && Column &&
                          Column->STFilter()->Visible();
  if (FilterCell) {
    TSTColumnFilterVx* F = Column->STFilter();
    const Integer W = Flat() ? FlatButtonWidth : GetSystemMetrics(SM_CXVSCROLL);
    const bool DropDown = F->DropDownButtonVisible();
    // A flat cell with a button gives one extra pixel to a separator. With a cell from 0 to 100
    // and W 16, the text ends at 83, the separator is at 83 and the button spans 84 to 100.
    const Integer E = Flat() && DropDown ? 1 : 0;
    TRect T = ARect;
    if (DropDown) T.Right -= W + E;
    C->Font()->Assign(STFilter()->Font());
    // Replaces only the default clWindowText, so a font colour chosen for the filter row is kept
    // under a custom style.
    if (CustomStyle && C->Font()->Color() == clWindowText) C->Font()->SetColor(InternalFixedFontColor());
    TColor Color = STFilter()->GetColor();
    Highlighted = HighlightNoDataCellColor(ACol, ARow, AreaCol, AreaRow, CellAreaType, State, InSelection, Color,
                                           C->Font());
    C->Brush()->SetColor(MappedColor(Color));
    // In a very narrow column the button can take the whole width and leave no text area.
    if (!T.IsEmpty())
      WriteCellText(Column, C, T, true, 1, 1, F->ExpressionStr(), taLeftJustify, Column->Layout(), false, false, 0,
                    0, true);
    if (!DropDown) return;
    Integer Transparency;
    if (ComponentState().Contains(csDesigning))
      Transparency = 30;
    else if (FilterEdit() && FFilterCol == AreaCol && FilterEdit()->Visible())
      Transparency = 0;
    else if (State.Contains(gdHotTrack) && FOptionsVx.Contains(dghHotTrack))
      Transparency = 30;
    else
      Transparency = 80;
    Integer BLeft = T.Right;
    if (E == 1) {
      if (!T.IsEmpty()) VertLine(C, C->Brush()->Color(), T.Right, T.Top, T.Bottom);
      BLeft += 1;
    }
    // A height of 0 or less means the button fills the cell. A taller setting is cut at the cell's
    // bottom, and a shorter one leaves a strip that is filled after the button.
    Integer BH = STFilter()->InplaceEditorButtonHeight();
    if (BH <= 0) BH = ARect.Height();
    TRect B(BLeft, ARect.Top, BLeft + W, std::min(ARect.Top + BH, ARect.Bottom));
    if (Flat() && !ThemesEnabled()) B.Left -= 1;
    // The tracked position is relative to the hot cell, so it means something here only if this
    // cell is the hot one. Adding the cell's corner turns it into the coordinates B uses.
    const TPoint Mouse = HotTrackInCellPos();
    const bool MouseOver = TDBGridPointerVx::IsHotCell(this, ACol, ARow, Column) &&
                           B.Contains(TPoint(ARect.Left + Mouse.X, ARect.Top + Mouse.Y));
    TEditButtonStyleVx BStyle = ebsAltDropDownVx;
    bool Background = false;
    // The transparency chosen above counts only with edbtAlwaysVx; the other settings use 0 and
    // another button style.
    if (STFilter()->GetFilterButtonDrawBackTime() == edbtAlwaysVx) {
      BStyle = ebsDropDownVx;
      Background = true;
      if (MouseOver) Transparency = 0;
    } else {
      Transparency = 0;
      Background = STFilter()->GetFilterButtonDrawBackTime() == edbtWhenHotVx && MouseOver;
    }
    // Clears the button's place first, since a partly transparent button lets what lies beneath
    // show through.
    C->FillRect(B);
    PaintInplaceButton(Column, C, BStyle, B, B, 0, MouseOver, Flat(), DataLink() && DataLink()->Active(),
                       C->Brush()->Color(), nullptr, Transparency, nullptr, -1, Background);
    if (B.Bottom < ARect.Bottom) C->FillRect(TRect(B.Left, B.Bottom, B.Right, ARect.Bottom));
    return;
  }

  // Any other cell: the title colour over the cell.
  TColor Color = Column ? Column->Title()->Color() : FixedColor();
  Highlighted = HighlightNoDataCellColor(ACol, ARow, AreaCol, AreaRow, CellAreaType, State, InSelection, Color,
                                         C->Font());
  if (St && DrawTitleByThemes()) {
    TDBGridDrawFixedStateVx S;
    S.The3DRect = CellHave3DRect(ACol, ARow, State);
    S.FillStyle = TitleParams()->GetActualFillStyle();
    S.FillColor = CustomStyle ? InternalFixedColor() : Color;
    S.StartGradientColor = S.EndGradientColor = clDefault;
    S.FontColor = clDefault;
    S.DrawByThemesOverLines = St->ThemeTitleFillElement() == gtfeSplitButtonVx;
    // The line colours are those of the filter settings, not of TitleParams.
    S.HorzLineColor = STFilter()->GetHorzLineColor();
    S.VertLineColor = STFilter()->GetVertLineColor();
    // Required by the call but not read afterwards, as these cells have no content to place.
    TRect Inside;
    St->DrawFixedCellBackground(this, C, ARect, true, Inside, State, S);
  } else {
    C->Brush()->SetColor(MappedColor(Color));
    C->FillRect(ARect);
  }
}

// ---------------------------------------------------------------------------
// Services of the mouse code and of other painters
// ---------------------------------------------------------------------------

bool TCustomDBGridVx::CheckTitleCellFilterButtonPos(const TPoint& MousePos, const TRect& ACellRect,
                                                    TColumnVx* Column, TRect& ButtonRect) {
  // Options and sizes are taken from the column's own grid. Without a column or grid the answer is
  // false and ButtonRect is empty; otherwise ButtonRect is set even when the pointer misses it.
  TCustomDBGridVx* Grid = Column ? Column->Grid() : nullptr;
  ButtonRect = TRect();
  if (!Grid) return false;
  TRect Cell = ACellRect;
  if (Grid->OptionsVx().Contains(dghFixed3D)) Cell = TRect(Cell.Left + 1, Cell.Top + 1, Cell.Right - 1, Cell.Bottom - 1);
  // Repeats the painter's width limit and vertical centring. For a cell 100 wide and 40 high, W 16
  // and a button height of 20, the button is 84 to 100 across and 10 to 30 down. With
  // right-to-left alignment it sits at the left edge.
  const Integer W = std::min(FilterButtonWidth(Grid, true), Cell.Width() / 2);
  if (Grid->UseRightToLeftAlignment())
    ButtonRect = TRect(Cell.Left, Cell.Top, Cell.Left + W, Cell.Bottom);
  else
    ButtonRect = TRect(Cell.Right - W, Cell.Top, Cell.Right, Cell.Bottom);
  const Integer BH = Grid->InplaceEditorButtonHeight();
  if (BH > 0 && ButtonRect.Height() > BH) {
    ButtonRect.Top += (ButtonRect.Height() - BH) / 2;
    ButtonRect.Bottom = ButtonRect.Top + BH;
  }
  return ButtonRect.Contains(MousePos);
}

void TCustomDBGridVx::DrawFilterSign(const TRect& ARect, bool Highlighted) {
  const TColor Dark = GridLineColors()->GetDarkColor();
  TColor First, Second;
  // The two colours are the ends of a gradient. Highlighted, it runs from white with 7 per cent of
  // the dark line colour to pure white; otherwise from the dark colour moved 30 per cent towards
  // black to the dark colour itself.
  if (Highlighted) {
    First = MoveColorPercent(clWhite, Dark, 7);
    Second = clWhite;
  } else {
    First = MoveColorPercent(Dark, clBlack, 30);
    Second = Dark;
  }
  static const TPointArrayVx Funnel = {TPoint(0, 0), TPoint(5, 0), TPoint(1, 1), TPoint(4, 1),
                                       TPoint(2, 2), TPoint(3, 2), TPoint(2, 3), TPoint(3, 3),
                                       TPoint(2, 4), TPoint(3, 4), TPoint(3, 5), TPoint(3, 5)};
  // Centres a 6 by 6 shape and moves it one pixel right: in a cell of 20 by 20 the origin is (8,
  // 7).
  const TPoint Origin((ARect.Left + ARect.Right - 6) / 2 + 1, (ARect.Top + ARect.Bottom - 6) / 2);
  FillGradientVx(Canvas(), Origin, Funnel, static_cast<Integer>(Funnel.size()) - 1, First, Second);
}

bool TCustomDBGridVx::CellIsMultiSelected(Integer ACol, Integer ARow, Integer DataCol, const TBookmark& Bookmark) {
  TDBGridVxSelection* S = Selection();
  // These two selection types settle the answer for any cell, titles and indicator included. The
  // rest depend on where the cell lies.
  switch (S->SelectionType()) {
    case gstAll: return true;
    case gstNon: return false;
    default: break;
  }
  if (ACol < FIndicatorOffset) {
    // The indicator: a selected record's row.
    return S->SelectionType() == gstRecordBookmarks && ARow >= GetTopDataOffset() && !Bookmark.empty() &&
           SelectedRows()->IndexOf(Bookmark) >= 0;
  }
  // Titles, the filter row and footers have no record, so they count as selected only when their
  // column is in a column selection. That is why the title code can pass an empty bookmark.
  const bool DataRow = ARow >= GetTopDataOffset() && ARow < GetTopDataOffset() + DataRowCount();
  if (!DataRow) {
    TColumnVx* Column = AreaColumn(DataCol);
    return S->SelectionType() == gstColumns && Column && S->Columns()->IndexOf(Column) >= 0;
  }
  return S->DataCellSelected(DataCol, Bookmark);
}

// Works in two ways. With ACol at 0 or above, the cell itself is compared with the hot one. With a
// negative ACol the caller knows only its rectangle, so that is compared with the hot cell's
// edges.
bool TCustomDBGridVx::TTitleSteps::TitleFilterButtonHot(TCustomDBGridVx& G, Integer ACol, Integer ARow,
                                                        TColumnVx* Column, const TRect& ACellRect) {
  const TGridCoord Hot = G.HotTrackCell();
  if (ACol >= 0 && !TDBGridPointerVx::IsHotCell(&G, ACol, ARow, Column)) return false;
  // A hot panel cell is the column's own cell of the panel.
  const bool Panel = G.RowPanelActive() && Hot.X >= G.FIndicatorOffset;
  // In the row panel the hot cell is matched by its column, and the caller's rectangle is used
  // instead of the grid's cell rectangle.
  if (Panel && G.RawColumn(Hot.X) != Column) return false;
  const TRect Cell = Panel ? ACellRect : G.CellRect(Hot.X, Hot.Y);
  // One matching edge is enough, because DrawTitleCell may have taken the right pixel for the
  // vertical line: a cell from 100 to 200 is painted as 100 to 199 and still matches on the left.
  // A neighbour from 200 to 300 differs on both sides and is rejected.
  if (ACol < 0 && (Cell.Left != ACellRect.Left && Cell.Right != ACellRect.Right)) return false;
  TRect Button;
  const TPoint Mouse(Cell.Left + G.HotTrackInCellPos().X, Cell.Top + G.HotTrackInCellPos().Y);
  // The button is looked for in the column's own part of the title, while the pointer position was
  // worked out from the full cell. Swapping the two rectangles would shift the test in multi-level
  // titles.
  return CheckTitleCellFilterButtonPos(Mouse, G.ColumnOwnTitlePart(Column, Cell), Column, Button);
}

bool TCustomDBGridVx::TTitleSteps::TitleMouseTrackingPossible(TCustomDBGridVx& G) {
  return G.GridState() == gsNormalVx;
}

}  // namespace vx
