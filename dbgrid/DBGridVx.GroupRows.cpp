// The rows of a grouped grid: the row count from the shown nodes of the
// group tree, the indent grouping adds to the first visible column, the
// heights of group and group footer rows, their drawing (level bands,
// expand sign, text, bottom lines, selection colours) and the group panel
// above the titles.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "platform/vcl/Themes.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {
// Turns a system colour into the one of the active style and leaves plain colours as they are. A
// comparison with a system colour therefore has to translate both sides.
TColor SysColor(TColor C) { return StyleServices()->GetSystemColor(C); }

// The ancestor of Node at tree level Level (1 = a first-level group).
TGroupDataTreeNodeVx* AncestorAt(TGroupDataTreeNodeVx* Node, Integer Level) {
  // From a node at level 3, asking for level 1 climbs two parents. A node at level 1 asked for
  // level 2 doesn't climb at all, fails the level check and gives null, as does a null Node.
  TBaseTreeNodeVx* N = Node;
  while (N && N->Level() > Level) N = N->Parent();
  return N && N->Level() == Level ? static_cast<TGroupDataTreeNodeVx*>(N) : nullptr;
}

// Whether Next (nil at the end) lies outside the group Ancestor.
bool LeavesGroup(TGroupDataTreeNodeVx* Next, TGroupDataTreeNodeVx* Ancestor) {
  // A next row above the ancestor's level also counts as outside: for an ancestor at level 2 and a
  // next row at level 1, AncestorAt gives null, which differs from the ancestor. A null ancestor
  // counts as left, too.
  return !Next || !Ancestor || AncestorAt(Next, Ancestor->Level()) != Ancestor;
}

// An empty or reversed rectangle is skipped, so callers may pass bands of zero width. Otherwise
// the brush stays solid with this colour, and code that needs another brush must set it
// afterwards.
void FillBox(TCanvas* C, const TRect& R, TColor Color) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(SysColor(Color));
  C->FillRect(R);
}

// The line is a filled box growing down from Y, and X2 is exclusive. A width of 0 still gives one
// pixel.
void HorzLine(TCanvas* C, Integer X1, Integer X2, Integer Y, Integer Width, TColor Color) {
  FillBox(C, TRect(X1, Y, X2, Y + std::max(1, Width)), Color);
}
}  // namespace

// The drawing of a whole group row by its first painted cell, and the level bands beside it.
class TCustomDBGridVx::TGroupRowDrawing {
 public:
  // The level bands left of an indent (level colours, nearest rightmost).
  static void DrawGroupBands(TCustomDBGridVx& G, TGroupDataTreeNodeVx* Node, Integer Bands, const TRect& ARect,
                             Integer DataRow, bool LinesOn);
  static void DrawWholeGroupRow(TCustomDBGridVx& G, Integer ACol, Integer ARow, Integer DataRow, const TRect& ARect,
                                TGridDrawState State, TGroupDataTreeNodeVx* Node);
};

// ---------------------------------------------------------------------------
// Rows and the indent

void TCustomDBGridVx::DataGroupsVisibleChanged() {
  // Nothing is done while the grid's properties are still being loaded, or when grouping isn't at
  // work; in those cases no part is made either.
  if (!ComponentState().Contains(csLoading) && GroupingWorks()) EnsureGroupingPart().ShownRowsChanged();
}

// ---------------------------------------------------------------------------
// Heights

Integer TCustomDBGridVx::CalcHeightForTextLines(TFont* Font, Integer Lines, Integer Extra) {
  // With a text height of 13, two lines and 3 extra pixels the result is 29.
  return GetFontTextHeight(Canvas(), Font, false) * Lines + Extra;
}

// Gives 0 for a null node or before the window handle exists, so a caller must not take 0 for a
// measured height. Footer rows, group rows and other nodes each take their own way below.
Integer TCustomDBGridVx::CalcHeightForGroupNode(TGroupDataTreeNodeVx* Node) {
  if (!HandleAllocated() || !Node) return 0;
  const bool LineBelow = FOptions.Contains(dgRowLines) || GridLineParams()->DataHorzLines();
  const Integer LW = LineBelow ? HorzLineWidth() : 0;
  if (Node->NodeType() == dntDataGroupFooterVx) {
    // The tallest font of the footer's column items gives the line; a
    // footer without items measures the footers' own font.
    TDBGridFooterParamsVx* P = FooterParams();
    Integer TextH = 0;
    TGridDataGroupFooterVx* Footer = Node->DataGroupFooter();
    TGridDataGroupFooterColumnItemsVx* Items = Footer ? Footer->ColumnItems() : nullptr;
    for (Integer I = 0; Items && I < Items->Count(); ++I) TextH = std::max(TextH, MeasureWgHeight(Items->Items(I)->Font()));
    if (!Items || Items->Count() == 0) TextH = MeasureWgHeight(P ? P->Font() : Font());
    // Explicit settings replace the automatic height completely, line width included. With a text
    // height of 13, two lines and a row height of 4 give 30; no lines and a row height of 20 give
    // 20.
    if (P && (P->RowLines() != 0 || P->RowHeight() != 0)) return TextH * P->RowLines() + P->RowHeight();
    // The automatic height: with a text height of 13, a flat grid and one-pixel row lines it is 13
    // + 3 + 1 + 1 = 18.
    return TextH + 3 + (Flat() ? 1 : 0) + (FOptions.Contains(dgRowLines) ? HorzLineWidth() : 0);
  }
  TGridDataGroupLevelVx* Level = Node->DataGroupLevel();
  // A node that is neither a footer nor a group with a level is an ordinary row and gets the
  // default height.
  if (Node->NodeType() != dntDataGroupVx || !Level) return FStdDefaultRowHeight;
  TFont* F = Level->Font();
  // With neither height nor lines set on the level, the height comes from the font alone and the
  // handler below isn't asked. The line counts here also when just the data's horizontal lines are
  // on.
  if (Level->RowHeight() == 0 && Level->RowLines() == 0) return MeasureWgHeight(F) + 3 + (Flat() ? 1 : 0) + LW;
  // A negative line count is taken as 0. With a text height of 13, two lines and a row height of 5
  // the result is 31.
  Integer H = MeasureWgHeight(F) * std::max<Integer>(0, Level->RowLines()) + Level->RowHeight();
  // The handler is called for measuring as well as for painting, so it can run outside a paint.
  // The parameter object is the one the drawing uses, hence its fields are set anew first; a
  // picture left from another row would otherwise count here.
  if (FOnDataGroupGetRowParams) {
    TGroupRowParamsVx* P = EnsureGroupingPart().RowParams();
    P->SetColor(0);
    P->SetImages(nullptr);
    P->SetImageIndex(0);
    P->SetGroupRowText(Level->GetGroupRowText(Node));
    P->SetFont(Canvas()->Font());
    P->SetState(TGridDrawState());
    FOnDataGroupGetRowParams(this, Node, P);
    // Of the handler's answers just the images matter for the height. Images 16 pixels high ask
    // for 18, which can raise H but never lower it.
    if (P->Images()) H = std::max(H, P->Images()->Height() + 2);
  }
  return H;
}

// ---------------------------------------------------------------------------
// Group row parameters and colours

bool TCustomDBGridVx::HighlightGroupDataCellColor(Integer DataCol, Integer DataRow, const String&, TGridDrawState State,
                                                  TColor& AColor, TFont* AFont) {
  bool Focus = Focused() && FOptionsVx.Contains(dghHighlightFocus);
  // DataRow counts data rows, Row() counts grid rows with those above the data. With an offset of
  // 1, data row 4 is current when Row() is 5.
  const bool Current = DataRow + GetTopDataOffset() == Row();
  // State is a copy, so marking the current row as selected affects the choices below but not the
  // caller's state.
  if (Current && Focus) State.Include(gdSelected);
  const bool Always = FOptions.Contains(dgAlwaysShowSelection);
  // The row has to be selected or current, the grid focused with focus highlighting or set to
  // always show the selection, and no update lock held. Otherwise the answer is false and colour
  // and font stay untouched.
  if (!((State.Contains(gdSelected) || Current) && (Focus || Always) && UpdateLock() == 0)) return false;
  TDBGridVxStyle* St = Style();
  // In an inactive selection the current row gets both a background and a font colour. Other
  // selected rows get just the button face background and keep their font.
  if (!IsSelectionActive()) {
    if (Current) {
      AColor = St ? St->GetSelectionInactiveColor() : clBtnFace;
      if (AFont) AFont->SetColor(St ? St->GetSelectionFontColor() : clHighlightText);
    } else {
      AColor = clBtnFace;
    }
    return true;
  }
  // A themed selection paints its own background later, so AColor is left alone and the result is
  // still true. The font changes then just under a custom style.
  const bool Themed = IsDrawCellSelectionThemed(DataCol + FIndicatorOffset, DataRow + GetTopDataOffset(), State);
  if (!Themed) AColor = St ? St->GetSelectionColor() : clHighlight;
  if (AFont && (!Themed || (St && St->IsCustomStyleActive())))
    AFont->SetColor(St ? St->GetSelectionFontColor() : clHighlightText);
  return true;
}

void TCustomDBGridVx::FillDataGroupRowParams(TGroupDataTreeNodeVx* Node, TGridDrawState State, Integer DataCol,
                                             Integer DataRow, TGroupRowParamsVx* Params) {
  TGridDataGroupLevelVx* Level = Node->DataGroupLevel();
  TCanvas* C = Canvas();
  const String Text = Level ? Level->GetGroupRowText(Node) : Node->DisplayValue();
  // The canvas font is deliberately left changed: the row drawing measures and writes its text
  // with it after this method returns.
  if (Level) C->Font()->Assign(Level->Font());
  TColor RowColor = SysColor(Level ? Level->Color() : Color());
  TDBGridVxStyle* St = Style();
  // A custom style replaces just the default colours; a level with a colour or font colour of its
  // own keeps it. RowColor has already been translated, so it is compared with the translated
  // window colour.
  if (St && St->IsCustomStyleActive()) {
    if (C->Font()->Color() == clWindowText) C->Font()->SetColor(InternalFontColor());
    if (RowColor == SysColor(clWindow)) RowColor = InternalColor();
  }
  Params->SetFont(C->Font());
  // RowColor is passed by reference and may be changed by the highlight, so this has to come
  // before SetColor.
  Params->SetHighlight(HighlightGroupDataCellColor(DataCol, DataRow, Text, State, RowColor, C->Font()));
  Params->SetColor(RowColor);
  Params->SetImages(nullptr);
  Params->SetImageIndex(0);
  Params->SetGroupRowText(Text);
  Params->SetState(State);
  // The handler sees the finished parameters, highlight included, and has the last word on them.
  // It may set a system colour, so the colour is translated once more below.
  if (FOnDataGroupGetRowParams) FOnDataGroupGetRowParams(this, Node, Params);
  Params->SetColor(SysColor(Params->Color()));
}

// ---------------------------------------------------------------------------
// Drawing group rows

void TCustomDBGridVx::TGroupRowDrawing::DrawGroupBands(TCustomDBGridVx& G, TGroupDataTreeNodeVx* Node, Integer Bands,
                                                       const TRect& ARect, Integer DataRow, bool LinesOn) {
  TCanvas* C = G.Canvas();
  const Integer U = TDBGridGroupingPartVx::IndentUnit(&G);
  // The row below decides where a group ends. Past the last shown row this is expected to be null,
  // which LeavesGroup takes as the end of every group.
  TGroupDataTreeNodeVx* Next = G.GroupVisibleNode(DataRow + 1);
  TDBGridLineParamsVx* LP = G.GridLineParams();
  for (Integer I = 0; I < Bands; ++I) {
    TGroupDataTreeNodeVx* A = AncestorAt(Node, I + 1);
    const TRect B(ARect.Left + I * U, ARect.Top, ARect.Left + (I + 1) * U, ARect.Bottom);
    FillBox(C, B, A && A->DataGroupLevel() ? A->DataGroupLevel()->Color() : G.Color());
    if (!LinesOn) continue;
    FillBox(C, TRect(B.Right - 1, B.Top, B.Right, B.Bottom), LP->GetDataVertColor());
    // A band gets its bottom line just where its group ends, so it looks like one continuous bar
    // down the rows. Between two level 2 groups of the same level 1 group, the level 2 band is
    // closed and the level 1 band runs on.
    if (LeavesGroup(Next, A)) HorzLine(C, B.Left, B.Right, B.Bottom - 1, 1, LP->GetDataHorzColor());
  }
}

void TCustomDBGridVx::TGroupRowDrawing::DrawWholeGroupRow(TCustomDBGridVx& G, Integer ACol, Integer ARow,
                                                          Integer DataRow, const TRect& ARect, TGridDrawState State,
                                                          TGroupDataTreeNodeVx* Node) {
  TDBGridVxDataGroupsVx* Groups = G.DataGrouping();
  TGridDataGroupLevelVx* Level = Node->DataGroupLevel();
  TCanvas* C = G.Canvas();
  TGridAxisDataVx* H = G.HorzAxis();
  const Integer U = TDBGridGroupingPartVx::IndentUnit(&G);
  // 1. The bottom line's colour and the focus.
  TColor L = Groups->GroupRowDefValues()->BottomLine()->Color();
  if (L == clDefault) L = G.GridLineParams()->GetBrightColor();
  const Integer LineW = Groups->GroupRowDefValues()->BottomLine()->Width();
  // The column isn't compared: a group row takes the focus as a whole, whichever of its cells is
  // current.
  if (G.IsActiveControl() && ARow == G.Row()) State.Include(gdFocused);
  // 2. The row's extent.
  Integer X0;
  if (G.FrozenCols() > 0) {
    // With frozen columns the row starts where the frozen part starts, so the cell that triggered
    // the drawing doesn't matter.
    X0 = H->FixedBoundary() - H->FrozenLen();
  } else {
    X0 = ARect.Left;
    // The cell painted first may lie well to the right, so the row's start is found by going back
    // over the columns before it. If the two columns left of ACol are 100 and 80 wide, the row
    // starts 180 pixels left of ARect, possibly off screen.
    for (Integer I = G.FixedColCount(); I < ACol && I < G.ColCount(); ++I) X0 -= G.ColWidths(I);
  }
  // The row ends with its last column or at the window's edge, whichever comes first.
  const Integer Right = std::min(H->RolInClientBoundary(), G.ClientWidth());
  TRect Row(X0, ARect.Top, Right, ARect.Bottom);
  const bool LinesOn = G.FOptions.Contains(dgRowLines) || G.GridLineParams()->DataHorzLines() || L != clNone;
  // 3. The bands of the enclosing groups.
  const Integer K = Node->Level();
  // A row at level 3 has two enclosing groups and so two bands; with a unit of 18 its own part
  // then starts 36 pixels further right. The bands need the full extent, so they are drawn before
  // Row.Left moves.
  DrawGroupBands(G, Node, K - 1, Row, DataRow, LinesOn);
  Row.Left += (K - 1) * U;
  // 4. Parameters.
  TGroupRowParamsVx* P = G.EnsureGroupingPart().RowParams();
  G.FillDataGroupRowParams(Node, State, G.RawToDataColumn(ACol), DataRow, P);
  // 5. Text layout.
  const Integer TopMargin = G.Flat() ? 1 : 2;
  const bool ShowImage = P->Images() && P->ImageIndex() >= 0;
  // A row with its own height or line count sets its text at the bottom, unless an image is shown,
  // which brings it back to the top.
  const bool Bottom = Level && (Level->RowHeight() != 0 || Level->RowLines() != 0) && !ShowImage;
  // 6. The bottom line's room.
  TRect Body = Row;
  if (LinesOn) Body.Bottom -= LineW;
  // 7. The expand sign.
  const Integer TextH = G.MeasureWgHeight(C->Font());
  TRect Sign(Row.Left, Body.Top, Row.Left + U, Body.Bottom);
  FillBox(C, TRect(Sign.Left, Row.Top, Sign.Right, Row.Bottom), P->Color());
  TRect Glyph = Sign;
  // At the bottom layout the sign stands beside the last text line. For a body from 0 to 40, a
  // text height of 13 and a margin of 2, the glyph starts at 25; the next line then limits its
  // bottom to 40.
  if (Bottom) Glyph.Top = std::max(Body.Top, Body.Bottom - TextH - TopMargin);
  Glyph.Bottom = std::min(Glyph.Bottom, Glyph.Top + std::max(U, TextH + 2 * TopMargin));
  {
    // The block ends the pen object's life as soon as the sign is drawn, before the lines and the
    // text follow.
    TExpandSignPenVx SignPen(C);
    G.DrawGridTreeElement(C, Glyph, Node->Expanded() ? tehMinus : tehPlus, false, G.ScaleFactor(), G.ScaleFactor(),
                          G.TreeViewParams()->GetActualGlyphStyle());
  }
  if (LinesOn) {
    // Under an expanded group whose rows are shifted, the line below the sign takes the level's
    // colour, so the sign's cell runs without a break into the band drawn in the rows beneath.
    const TColor SignLine = Node->Expanded() && Groups->ShiftFolldataGroupRow() && Level ? Level->Color() : L;
    HorzLine(C, Sign.Left, Sign.Right, Body.Bottom, LineW, SignLine);
  }
  // 9. Footer values inside the group row: the text keeps the columns up
  // to the first one with an aggregate, which and those after it show
  // their values in their own extent.
  TRect TextRect(Sign.Right, Body.Top, Body.Right, Body.Bottom);
  TGroupDataTreeNodeVx* FooterNode = nullptr;
  TGridDataGroupFooterVx* Footer = nullptr;
  if (Level && Level->FooterInGroupRow() && Node->FooterItemCount() > 0) {
    // Just the first footer of the node can be shown inside the group row; further ones play no
    // part here.
    FooterNode = Node->FooterItem(0);
    Footer = FooterNode ? FooterNode->DataGroupFooter() : nullptr;
  }
  std::vector<std::pair<TColumnVx*, TRect>> Values;
  if (Footer) {
    TColumnsVxList* Visible = G.VisibleColumns();
    // The first column's width includes the grouping indent, so its values begin after it. With an
    // indent of 36 and a width of 136, the column covers X0 + 36 to X0 + 136 and the next one
    // starts there.
    Integer Left = X0 + G.FExtraFirstColumnWidth;
    bool Started = false;
    for (Integer I = 0; I < Visible->Count(); ++I) {
      TColumnVx* Column = Visible->Columns(I);
      const Integer Raw = G.DataToRawColumn(Column->Index());
      const Integer W = Raw < G.ColCount() ? G.ColWidths(Raw) - (I == 0 ? G.FExtraFirstColumnWidth : 0) : 0;
      const Integer Item = Footer->ColumnItems()->ItemIndexByColumn(Column);
      const bool Aggregate = Item >= 0 && Footer->ColumnItems()->Items(Item)->ValueType() != gfvNonVx;
      // An aggregate on the first visible column doesn't start the values, so the group text keeps
      // at least that column's room. For columns A, B and C with an aggregate on B, the text ends
      // at B's left edge and both B and C get a value cell.
      if (!Started && Aggregate && I > 0) {
        Started = true;
        TextRect.Right = std::min(TextRect.Right, Left);
      }
      if (Started) Values.emplace_back(Column, TRect(Left, Body.Top, Left + W, Body.Bottom));
      Left += W;
    }
  }
  // 11. Image and text.
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(P->Color());
  // The theme's selection is painted over a plain fill, so that its transparent parts show the
  // row's colour and not older pixels.
  if (P->Highlight() && G.IsDrawCellSelectionThemed(ACol, ARow, State)) {
    FillBox(C, TextRect, P->Color());
    G.DrawCellDataBackground(ACol, ARow, TextRect, State);
  } else {
    C->FillRect(TextRect);
  }
  if (ShowImage) {
    // Two pixels are left free on either side: an image 16 wide moves the text 20 to the right.
    const Integer IW = P->Images()->Width() + 4;
    P->Images()->Draw(C, TextRect.Left + 2, TextRect.Top + (TextRect.Height() - P->Images()->Height()) / 2,
                      P->ImageIndex());
    TextRect.Left += IW;
  }
  // With a clear brush the text doesn't paint a box of its own over the background; the solid
  // brush is put back afterwards for the fills.
  C->Brush()->SetStyle(bsClear);
  const Integer DY = Bottom ? 2 * TopMargin : TopMargin;
  WriteTextVx(C, TextRect, false, 2, DY, P->GroupRowText(), taLeftJustify, Bottom ? tlBottom : tlTop, false, false, 0,
              0, G.UseRightToLeftReading(), true);
  C->Brush()->SetStyle(bsSolid);
  // 10. The footer values, each in its column's extent.
  TGroupFooterParamsVx* FP = G.EnsureGroupingPart().FooterParams();
  for (const auto& [Column, VR] : Values) {
    // No item is passed, so the method looks it up by column. It fills the shared parameter object
    // and the canvas font, so each value must be written before the next column is handled. The
    // fill below keeps the group row's colour, not the footer's.
    G.FillDataGroupFooterCellParams(FooterNode, Column, nullptr, State, Column->Index(), DataRow, FP);
    FillBox(C, VR, P->Color());
    const Integer Item = Footer->ColumnItems()->ItemIndexByColumn(Column);
    const TAlignment Align = Item >= 0 ? Footer->ColumnItems()->Items(Item)->Alignment() : taRightJustify;
    const Integer XOffs = G.Style() ? G.Style()->GetDataCellHorzOffset(&G, Column) : 3;
    C->Brush()->SetStyle(bsClear);
    WriteTextVx(C, VR, false, XOffs, DY, FP->Text(), Align, Bottom ? tlBottom : tlTop, false, Column->EndEllipsis(), 0,
                0, G.UseRightToLeftReading(), true);
    C->Brush()->SetStyle(bsSolid);
  }
  // Just the part right of the sign; the line under the sign was drawn earlier, perhaps in another
  // colour.
  if (LinesOn) HorzLine(C, Sign.Right, Row.Right, Body.Bottom, LineW, L);
  // The focus frame around the row.
  if (State.Contains(gdFocused) && G.Focused() && !G.ComponentState().Contains(csDesigning) && G.UpdateLock() == 0 &&
      G.SelectionDrawParams()->DrawFocusFrame())
    G.DrawFocusRect(C, TRect(Row.Left, Row.Top, Row.Right, Body.Bottom), nullptr);
}

void TCustomDBGridVx::DrawGroupDataCell(Integer ACol, Integer ARow, Integer, Integer DataRow, const TRect& ARect,
                                        TGridDrawState State, TCellAreaTypeVx) {
  TGroupDataTreeNodeVx* Node = InstantReadCurDataNode();
  if (!Node) return;
  TCanvas* C = Canvas();
  if (ACol >= ColCount()) {
    // 12. A cell of the contra columns is drawn alone.
    TGridDataGroupLevelVx* Level = Node->DataGroupLevel();
    if (Level) C->Font()->Assign(Level->Font());
    TColor Color = Level ? SysColor(Level->Color()) : SysColor(this->Color());
    HighlightGroupDataCellColor(RawToDataColumn(ACol), DataRow, String(), State, Color, C->Font());
    TColor L = DataGrouping()->GroupRowDefValues()->BottomLine()->Color();
    if (L == clDefault) L = GridLineParams()->GetBrightColor();
    const Integer LineW = DataGrouping()->GroupRowDefValues()->BottomLine()->Width();
    TRect R = ARect;
    R.Bottom -= LineW;
    FillBox(C, R, Color);
    HorzLine(C, ARect.Left, ARect.Right, R.Bottom, LineW, L);
    return;
  }
  // The whole row goes with the first of its cells painted in each area
  // (the frozen and the scrolling area are clipped apart).
  TGroupDataTreeNodeVx* Key = reinterpret_cast<TGroupDataTreeNodeVx*>(
      reinterpret_cast<std::uintptr_t>(Node) | (ACol < FixedColCount() ? 1u : 0u));
  // The key is the node's address with its lowest bit set for fixed cells, so a node at 0x1000 is
  // marked as 0x1001 in the fixed area and as 0x1000 in the other. It serves as a mark only and
  // must not be dereferenced. It relies on nodes having even addresses.
  if (!EnsureGroupingPart().MarkDrawn(Key)) return;
  TGroupRowDrawing::DrawWholeGroupRow(*this, ACol, ARow, DataRow, ARect, State, Node);
}

void TCustomDBGridVx::DrawGroupDataArea(Integer, Integer, Integer, Integer DataRow, Integer Level,
                                        TGridDrawState, TRect& ARect, bool) {
  TDBGridVxDataGroupsVx* G = DataGrouping();
  TGroupDataTreeNodeVx* Node = InstantReadCurDataNode();
  if (!G || !Node || FExtraFirstColumnWidth <= 0) return;
  TCanvas* C = Canvas();
  const TRect Indent(ARect.Left, ARect.Top, ARect.Left + FExtraFirstColumnWidth, ARect.Bottom);
  // The whole indent is filled first, since the bands may cover less of it than its full width.
  FillBox(C, Indent, Color());
  // One band per enclosing group; without the shift the innermost is left out.
  const Integer Groups = std::max<Integer>(0, Level - 1);
  // A data row at level 3 has two enclosing groups: two bands with the shift, one without.
  const Integer Bands = G->ShiftFolldataGroupRow() ? Groups : std::max<Integer>(0, Groups - 1);
  TGroupRowDrawing::DrawGroupBands(*this, Node, Bands, Indent, DataRow,
                                   FOptions.Contains(dgRowLines) || GridLineParams()->DataHorzLines());
  // ARect is passed by reference; moving its left edge tells the caller where the cell's own
  // content begins.
  ARect.Left += FExtraFirstColumnWidth;
}

// ---------------------------------------------------------------------------
// Group footer rows

void TCustomDBGridVx::FillDataGroupFooterCellParams(TGroupDataTreeNodeVx* Node, TColumnVx* Column,
                                                    TGridDataGroupFooterColumnItemVx* FooterColumnItem,
                                                    TGridDrawState State, Integer DataCol, Integer DataRow,
                                                    TGroupFooterParamsVx* Params) {
  TCanvas* C = Canvas();
  // The value of the column's item of the node's footer.
  TGridDataGroupFooterVx* Footer = Node->DataGroupFooter();
  // Stays -1 without a footer, a column or an item for it. The value is then an empty Variant, and
  // without an item passed in, the text is empty as well.
  const Integer Index = Footer && Column ? Footer->ColumnItems()->ItemIndexByColumn(Column) : -1;
  if (!FooterColumnItem && Index >= 0) FooterColumnItem = Footer->ColumnItems()->Items(Index);
  const Variant Value = Index >= 0 ? Node->FooterValues(Index) : Variant();
  // Like the group row's parameters, this leaves the canvas font set for the text the caller
  // writes next.
  C->Font()->Assign(FooterColumnItem ? FooterColumnItem->Font() : DataGrouping()->DefaultFooterFont());
  TColor Color = SysColor(FooterColumnItem ? FooterColumnItem->Color() : DataGrouping()->DefaultFooterColor());
  HighlightDataCellColor(DataCol, DataRow, String(), State, Color, C->Font());
  Params->SetValue(Value);
  Params->SetText(FooterColumnItem ? FooterColumnItem->ConvertToDisplayText(Value) : String());
  Params->SetFont(C->Font());
  Params->SetColor(Color);
  Params->SetState(State);
  // FooterColumnItem may still be null here, for a column that has no item in this footer, and a
  // handler has to expect that.
  if (FOnDataGroupGetFooterParams) FOnDataGroupGetFooterParams(this, Node, FooterColumnItem, Params);
  Params->SetColor(SysColor(Params->Color()));
}

void TCustomDBGridVx::DrawGroupFooterArea(Integer, Integer DataRow, Integer Level, TGridDrawState,
                                          const TRect& ARect) {
  TDBGridVxDataGroupsVx* G = DataGrouping();
  TGroupDataTreeNodeVx* Node = InstantReadCurDataNode();
  if (!G || !Node) return;
  const Integer U = TDBGridGroupingPartVx::IndentUnit(this);
  // Level 3 gives two bands with the shift and one without. Level 1 without the shift would give
  // -1, so the count is held at 0.
  const Integer Bands = std::max<Integer>(0, G->ShiftFolldataGroupRow() ? Level - 1 : Level - 2);
  TCanvas* C = Canvas();
  const TRect Indent(ARect.Left, ARect.Top, ARect.Left + Bands * U, ARect.Bottom);
  FillBox(C, Indent, Color());
  TGroupRowDrawing::DrawGroupBands(*this, Node, Bands, Indent, DataRow,
                                   FOptions.Contains(dgRowLines) || GridLineParams()->DataHorzLines());
}

void TCustomDBGridVx::DrawGroupFooterCell(Integer ACol, Integer ARow, Integer DataCol, Integer DataRow,
                                          const TRect& ARect, TGridDrawState State, TCellAreaTypeVx) {
  TGroupDataTreeNodeVx* Node = InstantReadCurDataNode();
  if (!Node) return;
  // Unlike a group row, a footer row takes the focus cell by cell, so the column is compared as
  // well.
  if (IsActiveControl() && ARow == Row() && ACol == Col()) State.Include(gdFocused);
  TRect R = ARect;
  TColumnsVxList* Visible = VisibleColumns();
  TColumnVx* Column = DataCol >= 0 && DataCol < Columns()->Count() ? Columns()->Columns(DataCol) : nullptr;
  // The indent belongs to the first visible column alone, and there is none while the row panel is
  // active.
  if (Column && Visible->Count() > 0 && Visible->Columns(0) == Column && !RowPanelActive()) {
    DrawGroupFooterArea(DataCol, DataRow, Node->Level(), State, R);
    const Integer U = TDBGridGroupingPartVx::IndentUnit(this);
    // DrawGroupFooterArea gets R as a constant and can't move it, so the same band count is worked
    // out here again. The two must stay equal, or the cell's fill would cover a band or leave a
    // gap.
    R.Left += U * std::max<Integer>(0, DataGrouping()->ShiftFolldataGroupRow() ? Node->Level() - 1
                                                                               : Node->Level() - 2);
  }
  TGroupFooterParamsVx* FP = EnsureGroupingPart().FooterParams();
  FillDataGroupFooterCellParams(Node, Column, nullptr, State, DataCol, DataRow, FP);
  TGridDataGroupFooterVx* Footer = Node->DataGroupFooter();
  const Integer ItemIndex = Footer && Column ? Footer->ColumnItems()->ItemIndexByColumn(Column) : -1;
  const TAlignment Align =
      ItemIndex >= 0 ? Footer->ColumnItems()->Items(ItemIndex)->Alignment() : (Column ? Column->Alignment() : taLeftJustify);
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FP->Color());
  C->FillRect(R);
  // Comes after the plain fill and before the text, so the themed selection covers the first and
  // stays under the second.
  if (State.Contains(gdCurrent) && IsDrawCellSelectionThemed(ACol, ARow, State)) DrawCellDataBackground(ACol, ARow, R, State);
  const Integer XOffs = Style() && Column ? Style()->GetDataCellHorzOffset(this, Column) : 3;
  C->Brush()->SetStyle(bsClear);
  WriteTextVx(C, R, false, XOffs, 2, FP->Text(), Align, Column ? Column->Layout() : tlTop, false,
              Column && Column->EndEllipsis(), 0, 0, UseRightToLeftReading(), true);
  C->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------
// The group panel

void TCustomDBGridVx::DrawTopOutBoundaryData(const TRect& ARect) {
  TDBGridVxDataGroupsVx* G = DataGrouping();
  TRect R = ARect;
  // The panel begins no higher than the grouping's own top. Without a visible panel this is
  // dropped and the engine gets the area unchanged.
  if (G) R.Top = std::max(R.Top, G->Top());
  if (!G || !G->GroupPanelVisible()) {
    TCustomDBAxisGridVx::DrawTopOutBoundaryData(ARect);
    return;
  }
  TCanvas* C = Canvas();
  TColor PanelColor = G->GroupPanel()->Color();
  if (PanelColor == clDefault) PanelColor = Style() ? Style()->GetGroupPanelColor(this) : clBtnShadow;
  FillBox(C, R, PanelColor);
  HorzLine(C, R.Left, R.Right, R.Bottom - 1, 1, TitleParams()->GetHorzLineColor());
  Integer W = 0, S = 0;
  EnsureGroupingPart().PanelMetrics(W, S);
  const TColor Dark = GridLineParams()->GetDarkColor();
  bool Any = false;
  TRect Prev;
  for (Integer I = 0; I < G->ActiveGroupLevelsCount(); ++I) {
    TGridDataGroupLevelVx* L = G->ActiveGroupLevels(I);
    // A level without a column draws no title and leaves Prev as it is, so the next elbow starts
    // at the last title that was drawn.
    if (!L->Column()) continue;
    TRect T = L->GroupPanelRect();
    // The level's rectangle is relative to the panel's top, so it is moved down to the grid's
    // coordinates.
    T = TRect(T.Left, T.Top + G->Top(), T.Right, T.Bottom + G->Top());
    if (Any) {
      // An elbow from the previous title down and across to this one.
      FillBox(C, TRect(Prev.Right - W, Prev.Bottom, Prev.Right - W + 1, Prev.Bottom + S), Dark);
      // For a previous title ending at 100 across and 20 down, with W = 10 and S = 4, the upright
      // part stands at 90 from 20 to 24 and this one runs along 23 from 90 to 104.
      FillBox(C, TRect(Prev.Right - W, Prev.Bottom + S - 1, Prev.Right + S, Prev.Bottom + S), Dark);
    }
    DrawTopOutBoundaryGroupCaption(T, L);
    Prev = T;
    Any = true;
  }
  // The hint text below is for a panel in which no title was drawn, which includes active levels
  // that have no columns.
  if (Any) return;
  const Integer Hgt = R.Height();
  C->Font()->Assign(Font());
  C->Font()->SetColor(ApproximateColor(SysColor(Dark), SysColor(Font()->Color()), 128));
  C->Brush()->SetStyle(bsClear);
  C->TextOut(R.Left + Hgt / 6, R.Top + Hgt / 6, VexorLanguageConsts()->GroupingPanelText());
  C->Brush()->SetStyle(bsSolid);
}

void TCustomDBGridVx::DrawTopOutBoundaryGroupCaption(const TRect& ARect, TGridDataGroupLevelVx* Level) {
  TColumnVx* Column = Level ? Level->Column() : nullptr;
  if (!Column) return;
  TCanvas* C = Canvas();
  // FrameRect draws with the brush, not the pen, so the frame's colour is set there.
  C->Brush()->SetColor(SysColor(GridLineParams()->GetDarkColor()));
  C->FrameRect(ARect);
  const TRect Inside(ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1);
  TDBGridDrawTitleCellParamsVx Params;
  Params.InitParams(Column, nullptr);
  Params.SetText(Column->Title()->Caption());
  Params.SetColor(Column->Title()->Color());
  Params.SetSecondColor(TitleParams()->SecondColor());
  Params.Font()->Assign(Font());
  TDBGridVxDataGroupsVx* G = DataGrouping();
  const Integer Index = G ? static_cast<Integer>(Level->Index()) : -1;
  // The pressed and the hot title are known by their position among the active levels, so this
  // level's position is looked up there. It stays -1 for a level that isn't active.
  Integer Active = -1;
  for (Integer I = 0; G && I < G->ActiveGroupLevelsCount(); ++I)
    if (G->ActiveGroupLevels(I) == Level) Active = I;
  (void)Index;
  // The title looks pressed just while the press state, the pressed level and the button's own
  // state all agree. FGroupingPart is tested before it is used, as painting may come before a part
  // exists.
  Params.SetDown(FPress.State == TDBGridVxState::dgsGroupPanelTitleDown && FGroupingPart &&
                 FGroupingPart->PressedLevelIdx() == Active && FGroupingPart->PanelTitleButtonDown());
  Params.SetSortMarker(Level->SortOrder() == soAscVx ? smUpVx : smDownVx);
  Params.SetDrawFilterButton(STFilter()->Visible() && STFilter()->Location() == stflInTitleFilterVx);
  Params.SetDrawByThemes(StyleServices()->Enabled() && TitleParams()->GetActualFillStyle() == cfstThemedVx);
  TGridDrawState State{gdFixed};
  // The test for Active >= 0 keeps a level outside the active ones, at -1, from matching a hot
  // index of -1.
  if (G && G->HotTrackGroupLevelIdx() == Active && Active >= 0) State.Include(gdHotTrack);
  Params.SetCellState(State);
  Params.SetLayout(tlCenter);
  // A solid fill paints with the canvas brush, as for the titles in the grid.
  C->Brush()->SetColor(SysColor(Params.Color()));
  DefaultDrawTitleCell(C, Inside, &Params);
}

}  // namespace vx
