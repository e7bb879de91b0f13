// Painting of the data grid's record cells: the cell's parameters and
// events, row and selection colours, hidden duplicate values, the painting
// layers and the focus frame; the highlight-text items and the default
// drawing offered to cell handlers.

#include <algorithm>
#include <cmath>
#include <memory>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/DBSumLst.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// Saves the canvas' pen and brush and gives them back when the scope ends,
// also when painting raises.
class TCanvasToolsKeeper {
 public:
  // Colours and styles of pen and brush are kept, nothing else. Code that changes the font, the
  // pen width or the text size has to restore that itself.
  explicit TCanvasToolsKeeper(TCanvas* Canvas)
      : FCanvas(Canvas),
        FPenColor(Canvas->Pen()->Color()),
        FPenStyle(Canvas->Pen()->Style()),
        FBrushColor(Canvas->Brush()->Color()),
        FBrushStyle(Canvas->Brush()->Style()) {}
  ~TCanvasToolsKeeper() {
    FCanvas->Pen()->SetColor(FPenColor);
    FCanvas->Pen()->SetStyle(FPenStyle);
    FCanvas->Brush()->SetColor(FBrushColor);
    FCanvas->Brush()->SetStyle(FBrushStyle);
  }
  // A copy would restore the same canvas a second time, at the end of its own scope, so copying is
  // ruled out.
  TCanvasToolsKeeper(const TCanvasToolsKeeper&) = delete;
  TCanvasToolsKeeper& operator=(const TCanvasToolsKeeper&) = delete;

 private:
  TCanvas* FCanvas;
  TColor FPenColor;
  TPenStyle FPenStyle;
  TColor FBrushColor;
  TBrushStyle FBrushStyle;
};

// The kinds whose cell shows plain text. The remaining kinds are painted by the switch at the end
// of DrawColumnDataCellMainContent.
bool IsTextKind(TAxisBarVxType Kind) {
  return Kind == ctCommon || Kind == ctPickList || Kind == ctLookupField || Kind == ctKeyPickList ||
         Kind == ctDataList;
}

// R grown by DX and DY on each side (shrunk for negative values).
void Grow(TRect& R, Integer DX, Integer DY) {
  R.Left -= DX;
  R.Top -= DY;
  R.Right += DX;
  R.Bottom += DY;
}

// A themed selection covers the 3-D frame's inset too (only left and top
// with the flat frame).
TRect OverFrameInset(const TRect& R, bool The3DRect, bool Flat) {
  if (!The3DRect) return R;
  // For (10, 10, 50, 30) this gives (9, 9, 51, 31), or (9, 9, 50, 30) with the flat frame.
  return TRect(R.Left - 1, R.Top - 1, Flat ? R.Right : R.Right + 1, Flat ? R.Bottom : R.Bottom + 1);
}

bool IsNumericField(TField* Field) { return dynamic_cast<TNumericField*>(Field) != nullptr; }

}  // namespace

// Paints what the search shows over a data cell's text: the matches of the
// search panel's text, the highlight-text items and the typed in-place
// search prefix.
class TCustomDBGridVx::TSearchMarks {
 public:
  explicit TSearchMarks(TCustomDBGridVx& AGrid) : G(AGrid) {}
  // Marks the search text (or the search panel's highlight strings) in the
  // text; unless it wraps, shows the count of matches out of view.
  void WriteHighlightedSubCellTextVx(TColumnVx* Column, TCanvas* Canvas, const TRect& ARect, Integer DX, Integer DY,
                                     const String& Text, TAlignment Alignment, TTextLayout Layout, bool WordWrap,
                                     bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool RightToLeft,
                                     const String& SearchText, bool CaseInsensitive, bool WholeWords, bool BeginsWith,
                                     TColor HighlightColor);
  // The count in a box at the cell's top right, in half the font size.
  void DrawOutOfViewHighlightedSubText(const String& Text, const TRect& ARect, TFont* Font, Integer FontSize,
                                       TColor Color);
  // Marks every highlight-text item whose columns hold Column.
  void DrawHighlightSubstrs(TCanvas* Canvas, TColumnVx* Column, const TRect& ARect, Integer DX, Integer DY,
                            const String& Text, TAlignment Alignment, TTextLayout Layout, bool WordWrap,
                            bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool RightToLeft);
  // The typed text of the in-place search drawn over the current cell's text.
  void DrawInplaceSearchPrefix(TColumnVx* Column, const TRect& FillRect, TColCellParamsVx* P);

 private:
  TCustomDBGridVx& G;
};

// Steps of data cell painting.
class TCustomDBGridVx::TDataCellSteps {
 public:
  static void DrawDataCellFocusFrame(TCustomDBGridVx& G, TColumnVx* Column, const TRect& ARect, TColCellParamsVx* P);
  // The cell text of the neighbouring record now read, as painting makes it.
  static String DuplicateTestText(TCustomDBGridVx& G, TColumnVx* Column);
};

// ---------------------------------------------------------------------------
// The shared parameter objects

TColCellParamsVx* DBGridVxSpareCellParams() {
  // One object is built on first use and handed to each caller, so its contents last until the
  // next use. Nobody may keep the pointer for its values.
  static std::unique_ptr<TColCellParamsVx> Spare;
  if (!Spare) Spare = std::make_unique<TColCellParamsVx>();
  return Spare.get();
}

TColCellParamsVx* TCustomDBGridVx::DataCellParams() {
  // The grid's factory makes this class, so the cast always holds.
  return static_cast<TColCellParamsVx*>(GetColCellParamsVx());
}

// ---------------------------------------------------------------------------
// Painting a data cell

void TCustomDBGridVx::DrawDataCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow, const TRect& ARect,
                                   TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  // Prepares the shared parameter object for one cell, lets the events change it, and then gives
  // the cell to the handlers or the default layers. The steps build on one another: text and
  // colours must be in place before the events, and the areas at the left must be cut off before
  // anything is drawn as content.
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || AreaCol < 0 || AreaCol >= Cols->Count()) return;
  TColumnVx* Column = Cols->Columns(AreaCol);
  TCanvas* C = Canvas();
  // R shrinks as tree, indentation and detail sign take their place, while ARect remains the whole
  // cell.
  TRect R = ARect;

  // 1. Font and brush of the column.
  C->Font()->Assign(Column->Font());
  TGridDrawState FontState = State;
  // A selected cell takes the selection's font colour at this point only when a theme paints the
  // selection. Otherwise HighlightDataCellColor chooses the font colour later, together with the
  // background.
  if (!IsDrawCellSelectionThemed(ACol, ARow, AreaCol, AreaRow, State)) FontState.Exclude(gdSelected);
  C->Font()->SetColor(GetDefaultActualColumnFontColor(Column, FontState));
  C->Brush()->SetColor(GetDefaultActualColumnColor(Column));

  // 2. A row without a record shows the column colour.
  TDataSet* DS = DataSet();
  const bool LinkActive = DataLink() && DataLink()->Active() && DS && DS->Active();
  // An empty dataset is let through: its row has no record but is still painted as a cell. Rows
  // past the last record of a filled dataset get the background alone.
  if (!LinkActive || AreaRow < 0 || (AreaRow >= InstantReadRecordCount() && !DS->IsEmpty())) {
    if (!GridBackgroundFilled()) C->FillRect(R);
    return;
  }

  // 3. The row's record, read until the cell is done.
  TDBGridInstantReadVx Read(this, AreaRow);
  // If the record cannot be read the row is painted as an empty one, again except for an empty
  // dataset.
  if (!Read.Entered() && !DS->IsEmpty()) {
    if (!GridBackgroundFilled()) C->FillRect(R);
    return;
  }
  // DefaultDrawColumnCell takes the row from here to look for duplicates when a handler calls it.
  // The old value comes back at the end of the scope.
  TScopedValue<Integer> DrawingRow(FDrawingDataRow, AreaRow);
  // The object is shared by the cells, so the steps below set its fields anew for this one. The
  // drawing methods also pass results to each other through it.
  TColCellParamsVx* P = DataCellParams();

  // 4. The text: the edit text of a numeric column while searching in it.
  TField* Field = Column->GetField();
  // The cheap tests first: the type test only matters while searching in this column.
  const bool EditTextWanted = InplaceSearching() && ACol == Col() && Field && IsNumericField(Field) &&
                              !Field->Lookup() && Center() && Center()->PreferEditFormatForNumberFields();
  P->SetText(EditTextWanted ? Column->EditText() : Column->DisplayText());

  // 5. Frame and text insets.
  P->SetThe3DRect(CellHave3DRect(ACol, ARow, State));
  P->SetDrawCellByThemes(IsDrawCellByThemes(ACol, ARow, AreaCol, AreaRow, State, CellAreaType, P->The3DRect()));
  // The insets start at 3 pixels across without a style, and at most 2 down. With a 3-D frame and
  // the flat look, X goes from 3 to 2, while Y starts at 2 and drops to 1 for flat and to 0 for
  // the frame.
  Integer XOffs = Style() ? Style()->GetDataCellHorzOffset(this, Column) : 3;
  if (P->The3DRect()) --XOffs;
  P->SetXFrameOffs(XOffs);
  Integer YOffs = std::min(XOffs, 2);
  if (YOffs > 0 && Flat()) --YOffs;
  if (YOffs > 0 && P->The3DRect()) --YOffs;
  // Where the text nearly fills the row's height, one more pixel of vertical inset is given up.
  // The tests on YOffs keep it from going below 0.
  if (YOffs > 0 && StdDefaultTextHeight() >= StdDefaultRowHeight() - 1) --YOffs;
  P->SetYFrameOffs(YOffs);

  // 6. Group rows belong to the group painting; a record under grouping
  // keeps its place after the indentation.
  TColumnsVxList* Visible = VisibleColumns();
  const bool FirstVisible = Visible->Count() > 0 && Visible->Columns(0) == Column;
  if (GroupingWorks()) {
    if (TGroupDataTreeNodeVx* Node = InstantReadCurDataNode()) {
      // Group rows and group footers return here, so neither the cell events nor the handlers
      // below see them.
      if (Node->NodeType() == dntDataGroupVx) {
        DrawGroupDataCell(ACol, ARow, AreaCol, AreaRow, ARect, State, CellAreaType);
        return;
      }
      if (Node->NodeType() == dntDataGroupFooterVx) {
        DrawGroupFooterCell(ACol, ARow, AreaCol, AreaRow, ARect, State, CellAreaType);
        return;
      }
      if (FirstVisible && !RowPanelActive())
        DrawGroupDataArea(ACol, ARow, AreaCol, AreaRow, Node->Level(), State, R, true);
    }
  }

  // 7. Designing without default drawing.
  if (ComponentState().Contains(csDesigning) && !DefaultDrawing() && !GridBackgroundFilled()) C->FillRect(R);

  // 8. Row colours.
  TDBGridVxSumList* Sums = SumList();
  // Striping needs record numbers that hold still: a sequenced dataset, or a sum list that keeps
  // virtual records.
  const bool Numbered = DS->IsSequenced() || (Sums && Sums->Active() && Sums->VirtualRecords());
  // The stripes apply to columns that have the grid's own colour. A column with a colour of its
  // own keeps it.
  if (Column->Color() == Color() && OddRowColor() != EvenRowColor() && Numbered) {
    // The same rule colours the strip right of the row.
    C->Brush()->SetColor(StripRowColor(AreaRow));
  } else if (Style()) {
    C->Brush()->SetColor(Style()->GetColumnColor(Column));
  }

  // 9. The parameters of the cell.
  P->SetState(State);
  P->SetFont(C->Font());
  P->SetAlignment(Column->Alignment());
  P->SetBackground(C->Brush()->Color());
  // Reset for each cell because the object is shared. A handler that sets it to true keeps its own
  // colours, since the default drawing then skips the selection colours.
  P->SetSuppressActiveCellColor(false);
  // Images and check boxes read the field again: only the kinds that show them ask.
  const TAxisBarVxType Kind = Column->GetBarType();
  // Index -1 stands for no image. A column of another kind shows one if it has an image list and
  // displays image and text together.
  P->SetImageIndex(Kind == ctKeyImageList || (Column->ImageList() && Column->ShowImageAndText())
                       ? Column->GetImageIndex()
                       : -1);
  P->SetCheckboxState(Kind == ctCheckboxes ? Column->CheckboxState() : cbUnchecked);
  P->SetBlankCell(false);
  P->SetCol(ACol);
  P->SetCellRect(ARect);
  P->SetRow(ARow);
  P->SetTextEditing(Column->TextEditing());
  P->SetReadOnly(!Column->CanModify(false));
  P->SetAxisBarIndex(AreaCol);
  P->SetHighlight(false);

  // 10. The cell events.
  TColor Background = P->Background();
  GetCellParams(Column, C->Font(), Background, State);
  P->SetBackground(Background);
  Column->GetColCellParams(false, P);
  bool RowHasDetailPanel = RowDetailPanel() && RowDetailPanel()->Active();
  if (FOnCheckRowHaveDetailPanel) FOnCheckRowHaveDetailPanel(this, RowHasDetailPanel);

  // 11. Tree area and detail-panel strip of the first visible column.
  if (FirstVisible && !RowPanelActive()) {
    if (ViewScroll() && FIntMemTable && FIntMemTable->MemTableIsTreeList()) {
      const Integer TreeWidth = GetCellTreeElmentsAreaWidth();
      if (TreeWidth > 0) {
        // The tree area is clipped to the cell. R.Left may still move past the right edge in a
        // narrow column; the content steps test for an empty rectangle before they paint.
        DrawCellTreeArea(ACol, ARow, State, TRect(R.Left, R.Top, std::min(R.Left + TreeWidth, R.Right), R.Bottom));
      } else if (GridLineParams()->DataHorzLines() && AreaRow > 0) {
        TCanvasToolsKeeper Keep(C);
        C->Pen()->SetColor(StyleServices()->GetSystemColor(GridLineParams()->DataHorzColor()));
        C->MoveTo(R.Left, R.Top - 1);
        C->LineTo(R.Right, R.Top - 1);
      }
      R.Left += TreeWidth;
    }
    if (RowDetailPanel() && RowDetailPanel()->Active()) {
      // The sign's width is returned by the method that draws it, and the new left side stops at
      // the cell's right edge.
      R.Left = std::min(R.Left + DrawDetailPanelSign(ACol, ARow, State, R), R.Right);
    }
  } else if (FirstVisible && RowDetailPanel() && RowDetailPanel()->Active()) {
    // In the row panel the first column's cell holds the sign alone.
    R.Left = std::min(R.Left + DrawDetailPanelSign(ACol, ARow, State, R), R.Right);
  }

  // 12. The handlers first, then the default layers.
  const TGridCoord Cell{ACol, ARow};
  const TGridCoord AreaCell{AreaCol, AreaRow};
  // The grid's handler comes first, then the column's, then the default drawing; the first to set
  // this flag ends the chain. The focus frame below is drawn in any case.
  bool Processed = false;
  TColCellParamsVx* Params = P;
  if (FOnAdvDrawDataCell) FOnAdvDrawDataCell(this, Cell, AreaCell, Column, R, Params, Processed);
  if (!Processed && Column->OnAdvDrawDataCell()) {
    // The column's handler takes a reference to a pointer of the base type, which needs a variable
    // of that type. Pointing it elsewhere does not change Params for the default drawing.
    TAxisColCellParamsVx* ColumnParams = Params;
    Column->OnAdvDrawDataCell()(this, Cell, AreaCell, Column, R, ColumnParams, Processed);
  }
  if (!Processed) DefaultDrawColumnDataCell(Cell, AreaCell, Column, R, Params);

  // 13. The focus frame, also over a cell a handler painted.
  TDataCellSteps::DrawDataCellFocusFrame(*this, Column, R, P);
}

void TCustomDBGridVx::TDataCellSteps::DrawDataCellFocusFrame(TCustomDBGridVx& G, TColumnVx* Column, const TRect& ARect,
                                                             TColCellParamsVx* P) {
  const bool RowSelect = G.FOptions.Contains(dgRowSelect);
  // With row selection each cell of the current row draws its part of the frame; otherwise the
  // focused cell draws it alone.
  const bool FocusedCell = RowSelect ? P->Row() == G.Row() : P->State().Contains(gdFocused);
  if (!FocusedCell || !G.DefaultDrawing() || !G.Focused() || G.ComponentState().Contains(csDesigning) ||
      G.UpdateLock() > 0 || !G.SelectionDrawParams()->DrawFocusFrame())
    return;
  TCanvas* C = G.Canvas();
  TCanvasToolsKeeper Keep(C);
  // A clear brush keeps the frame from painting over the finished cell.
  C->Brush()->SetStyle(bsClear);
  if (RowSelect) {
    // One frame over the row: each cell's frame runs 2 pixels past its
    // sides, clipped to the cell, except at the ends of the row.
    TColumnsVxList* Visible = G.VisibleColumns();
    const bool First = Visible->Count() > 0 && Visible->Columns(0) == Column;
    const bool Last = Visible->Count() > 0 && Visible->Columns(Visible->Count() - 1) == Column;
    TRect Clip = ARect;
    // The clip takes in the column line, so the row's frame has no gap between cells. A middle
    // cell from 100 to 150 has its clip at 100 to 151 and its frame at 98 to 153: both sides fall
    // outside the clip, and just the top and bottom edges show.
    if (G.FOptions.Contains(dgColLines) && !Last) ++Clip.Right;
    TRect Frame = Clip;
    if (!First) Frame.Left -= 2;
    if (!Last) Frame.Right += 2;
    G.DrawFocusRect(C, Frame, &Clip);
  } else {
    TRect Frame = ARect;
    // Over a themed selection the frame moves one pixel inwards, off the edge the theme has drawn.
    if (G.IsDrawCellSelectionThemed(P->Col(), P->Row(), P->AxisBarIndex(), P->Row() - G.GetTopDataOffset(), P->State()))
      Grow(Frame, -1, -1);
    G.DrawFocusRect(C, Frame, nullptr);
  }
}

// ---------------------------------------------------------------------------
// The default layers

void TCustomDBGridVx::DefaultDrawColumnDataCell(const TGridCoord& Cell, const TGridCoord& AreaCell, TColumnVx* Column,
                                                const TRect& AreaRect, TColCellParamsVx*& Params) {
  TColCellParamsVx* P = DataCellParams();
  TCanvas* C = Canvas();
  const Integer DataRow = AreaCell.Y;

  // 1, 2. Frame and fill rectangle.
  if (P->BlankCell() && !P->The3DRect()) P->SetThe3DRect(FOptionsVx.Contains(dghFixed3D));
  // The whole cell is kept for the line below it and the raised edge, while FillRect leaves out
  // the frame.
  const TRect OrigRect = AreaRect;
  TRect FillRect = AreaRect;
  if (P->The3DRect()) {
    if (P->DrawCellByThemes())
      GetThemeTitleFillRect(FillRect, true, true);
    else if (Flat()) {
      FillRect.Left += 1;
      // The flat frame takes one pixel at the left and top; the full frame in the other branch
      // takes one on all four sides.
      FillRect.Top += 1;
    } else {
      Grow(FillRect, -1, -1);
    }
  }
  const TRect FillRectKept = FillRect;

  // 3, 4. Selection colours.
  if (!P->SuppressActiveCellColor() && P->BlankCell()) P->SetBackground(FixedColor());
  if (!P->SuppressActiveCellColor()) {
    TColor Back = P->Background();
    // This call may change the background through Back and the font colour directly on the canvas,
    // so it has to run before the brush is set and any text is written.
    P->SetHighlight(HighlightDataCellColor(AreaCell.X, DataRow, P->Text(), P->State(), Back, C->Font()));
    P->SetBackground(Back);
    if (P->Highlight()) {
      TGridDrawState S = P->State();
      // The cell now counts as selected for what follows: the themed background, the check for a
      // filled cell and the older handlers read this state.
      S.Include(gdSelected);
      P->SetState(S);
    }
  }
  C->Brush()->SetColor(StyleServices()->GetSystemColor(P->Background()));

  // 5. Hidden duplicates.
  bool EraseLine = false;
  Integer LineStart = OrigRect.Left;
  if (Column->HideDuplicates() && !P->BlankCell()) {
    std::vector<Byte>& Flags = Column->CheckedDuplicates();
    // The flags are kept by position in view, not by record, so the current top row is taken off.
    const Integer Pos = Cell.Y - TopRow();
    // A position outside the vector counts as not flagged, which also covers the row below the
    // last one in view.
    const auto FlagSet = [&](Integer I) { return I >= 0 && I < static_cast<Integer>(Flags.size()) && Flags[I] != 0; };
    Integer Level = -1;
    // Both comparisons need the cell's own value, so the text is cleared after them, not before.
    String Text = P->Text();
    if (DataRow < InstantReadRecordCount() && !FlagSet(Pos + 1) &&
        CheckColumnDuplicateValues(Column, DataRow, Text, false, Level)) {
      EraseLine = true;
      TColumnsVxList* Visible = VisibleColumns();
      // If the next record lies deeper in the tree, the erased line starts one tree slot further
      // right, leaving the part under the tree lines untouched.
      if (Level > 0 && FIntMemTable && FIntMemTable->MemTableIsTreeList() &&
          FIntMemTable->GetTreeNodeLevel() < Level && Visible->Count() > 0 && Visible->Columns(0) == Column)
        LineStart += TreeSlotWidth();
    }
    Text = P->Text();
    if (CheckColumnDuplicateValues(Column, DataRow, Text, true, Level)) {
      // Text and image are emptied in the shared object, so the content step below paints an empty
      // cell and handlers called later see the empty text too.
      P->SetText(String());
      P->SetImageIndex(-1);
      // Only rows below the fixed ones, with a position inside the vector, are flagged.
      if (FillRect.Top >= VertAxis()->FixedBoundary() && Pos >= 0 && Pos < static_cast<Integer>(Flags.size()))
        Flags[Pos] = 1;
    }
  }

  // 6. Background.
  DrawColumnDataCellBackground(Cell, AreaCell, Column, FillRect, Params);

  // 7. The in-cell boxes: controls paint themselves, the rest is content.
  if (!P->BlankCell() && DefaultDrawing() && FillRect.Left < FillRect.Right && FillRect.Top < FillRect.Bottom) {
    const TGridCoord BufCoord = CellPlaceBoxVisibleList()->GridToPlaceBoxArrayCoord(Cell);
    // The layout of the cell decides what is drawn: without a box for this cell, only the
    // background appears.
    TInCellPlaceBoxVx* Root = CellPlaceBoxVisibleList()->GetPlaceBox(BufCoord.X, BufCoord.Y);
    // In the row panel the master cell's box holds one child per column.
    if (Root && RowPanelActive())
      Root = Column->Index() < Root->ChildCount() ? Root->ChildItems(Column->Index()) : nullptr;
    if (Root) {
      for (Integer I = 0; I < Root->ChildCount(); ++I) {
        // A child whose control can draw itself does so. A child without a control stands for the
        // cell's own content, and one with some other control is left out.
        TInCellPlaceBoxVx* Child = Root->ChildItems(I);
        if (auto* Control = dynamic_cast<IInCellControlVx*>(Child->Control()))
          Control->Draw(C, Cell, AreaCell, Column, AreaRect, P, Child);
        else if (!Child->Control())
          DrawColumnDataCellMainContent(Cell, AreaCell, Column, AreaRect, Params, Child->CtrlClientRect());
      }
    }
  }

  // 8. The mark of a required value still missing.
  if (!P->BlankCell()) {
    TField* Field = Column->GetField();
    TDataSet* DS = DataSet();
    // The mark belongs to the current row while it is being edited or inserted, on a required
    // field that is still null and a column that asks for it.
    bool DrawState = Column->HighlightRequired() && IsCurrentRow(DataRow) && DS &&
                     (DS->State() == dsEdit || DS->State() == dsInsert) && Field && Field->Required() &&
                     Field->IsNull();
    // The column's event gets the result by reference and may turn the mark on or off against the
    // test above.
    if (Column->OnCheckDrawRequiredState()) Column->OnCheckDrawRequiredState()(this, P->Text(), DrawState);
    if (DrawState) {
      TCanvasToolsKeeper Keep(C);
      C->Pen()->SetColor(clRed);
      C->Pen()->SetStyle(psDot);
      C->MoveTo(FillRect.Left + 2, FillRect.Bottom - 1);
      C->LineTo(FillRect.Right - 3, FillRect.Bottom - 1);
    }
  }

  // 9, 10. The legacy and the column handlers.
  if (Columns()->State() == csDefault) OldDrawDataCell(FillRect, Column->GetField(), P->State());
  // Unlike the older handler before it, this one runs whether or not the columns were customised.
  // Both come after the content, so what they paint lies on top.
  DrawColumnCell(FillRect, AreaCell.X, Column, P->State());

  // 11. The typed text of the in-place search.
  if (!P->BlankCell()) TSearchMarks(*this).DrawInplaceSearchPrefix(Column, FillRect, P);

  // 12. The line between two equal values takes the cell's colour.
  if (EraseLine && FOptions.Contains(dgRowLines)) {
    TCanvasToolsKeeper Keep(C);
    C->Pen()->SetColor(StyleServices()->GetSystemColor(P->Background()));
    C->Pen()->SetStyle(psSolid);
    // The row line lies just below the cell, at OrigRect.Bottom. Drawing it in the cell's colour
    // makes the equal rows look like one.
    C->MoveTo(LineStart, OrigRect.Bottom);
    C->LineTo(OrigRect.Right, OrigRect.Bottom);
  }

  // 13. Back to the fill rectangle of step 2.
  FillRect = FillRectKept;
  if (FIntMemTable && FIntMemTable->MemTableIsTreeList() && ViewScroll() && Columns()->Count() > 0 &&
      Columns()->Columns(0) == Column)
    FillRect.Left += 1;

  // 14. A blank cell looks like a fixed one.
  if (P->BlankCell()) {
    TRect ThemeRect = OrigRect;
    if (P->DrawCellByThemes() && Style() && Style()->ThemeTitleFillElement() == gtfeSplitButtonVx) ThemeRect = TRect();
    // The blank cell is filled here, after the other layers, so this fill covers what they drew
    // inside the rectangle.
    FillCellRect(C, P->DrawCellByThemes() ? cfstThemedVx : GetDefaultFixedCellFillStyle(), FillRect, false,
                 P->Highlight(), ThemeRect, P->The3DRect(), false, clDefault);
  }

  // 15. The raised edge.
  if (P->The3DRect() && !P->DrawCellByThemes() && !P->CellBackgroundDrawnByThemed())
    DrawEdgeVx(C, OrigRect, false, false, true, true, Flat());
}

void TCustomDBGridVx::DrawColumnDataCellBackground(const TGridCoord& Cell, const TGridCoord& AreaCell,
                                                   TColumnVx* Column, const TRect& AreaRect,
                                                   TColCellParamsVx*& Params) {
  // Fills the cell once and records how in two flags: IsCellFilled tells the content not to fill
  // again, and CellBackgroundDrawnByThemed tells it that the selection is already there.
  TColCellParamsVx* P = Params;
  TCanvas* C = Canvas();
  // The flag may still be set from the cell painted before, because the parameter object is
  // shared.
  P->SetCellBackgroundDrawnByThemed(false);
  P->SetIsCellFilled(CheckFillDataCell(Cell, AreaCell, Column, AreaRect, P));
  // The grid's background is already there in this very colour, so filling is saved.
  if (GridBackgroundFilled() && C->Brush()->Color() == InternalColor()) P->SetIsCellFilled(true);
  // With row selection the themed highlight covers the whole cell, image and controls included.
  // Without it, DrawColumnDataCellMainContent paints the highlight behind the content alone.
  if (P->Highlight() && FOptions.Contains(dgRowSelect) && IsDrawCellSelectionThemed(Cell.X, Cell.Y, AreaCell.X, AreaCell.Y, P->State())) {
    const TRect R = OverFrameInset(AreaRect, P->The3DRect(), Flat());
    if (!P->IsCellFilled()) C->FillRect(R);
    DrawCellDataBackground(Cell.X, Cell.Y, AreaCell.X, AreaCell.Y, Column, R, P->State(), true);
    P->SetIsCellFilled(true);
    P->SetCellBackgroundDrawnByThemed(true);
    return;
  }
  if (!P->IsCellFilled()) {
    C->FillRect(AreaRect);
    P->SetIsCellFilled(true);
  }
}

bool TCustomDBGridVx::CheckFillDataCell(const TGridCoord& Cell, const TGridCoord&, TAxisBarVx*, const TRect& AreaRect,
                                        TAxisColCellParamsVx* Params) {
  // Returns true if it has filled the cell itself, and the caller then leaves the background
  // alone. Hot and highlighted rows are tried first, then cells with a 3-D frame.
  const TGridDrawState State = Params->State();
  const bool Themes = ThemeServices()->Enabled();
  const bool CurrentRow = Cell.Y == Row();
  const bool HotRow = HotTrackCell().Y == Cell.Y;
  const bool RowHighlight = FOptionsVx.Contains(dghRowHighlight);
  const bool HotTrack = FOptionsVx.Contains(dghHotTrack);
  TCanvas* C = Canvas();
  // Three cases tint the cell while themes are on: another cell of the current highlighted row, a
  // hot cell under hot tracking, and a cell of the hot row when both options are set.
  if (Themes && ((RowHighlight && CurrentRow && !State.Contains(gdCurrent)) ||
                 (State.Contains(gdHotTrack) && HotTrack) || (RowHighlight && HotTrack && HotRow))) {
    if (State.Contains(gdFocused)) {
      C->FillRect(AreaRect);
    } else {
      // The tint is used for this fill alone. The brush gets its colour back because later steps
      // compare and reuse it.
      const TColor Kept = C->Brush()->Color();
      C->Brush()->SetColor(ApproximateColor(Kept, clBtnHighlight, 153));
      C->FillRect(AreaRect);
      C->Brush()->SetColor(Kept);
    }
    return true;
  }
  const bool Have3D = CellHave3DRect(Cell.X, Cell.Y, State);
  const bool ByThemes = Params->DrawCellByThemes();
  // A selected cell is left out, so the selection colour is not hidden under the look of a fixed
  // cell.
  const bool Result = Have3D && !State.Contains(gdSelected) && (ByThemes || (Flat() && Themes));
  if (Result) {
    const TGridDrawState Shared = GetColCellParamsVx()->State();
    FillCellRect(C, ByThemes ? cfstThemedVx : GetDefaultFixedCellFillStyle(), AreaRect, false,
                 Shared.Contains(gdSelected), TRect(), Have3D, Shared.Contains(gdFocused), clDefault);
  }
  return Result;
}

void TCustomDBGridVx::DrawColumnDataCellMainContent(const TGridCoord& Cell, const TGridCoord& AreaCell,
                                                    TColumnVx* Column, const TRect& AreaRect,
                                                    TColCellParamsVx*& Params, const TRect& ContentRect) {
  TColCellParamsVx* P = Params;
  TCanvas* C = Canvas();
  // The box is measured from the cell's corner: a box of (2, 0, 40, 18) in a cell at (100, 50)
  // becomes (102, 50, 140, 68).
  TRect R(ContentRect.Left + AreaRect.Left, ContentRect.Top + AreaRect.Top, ContentRect.Right + AreaRect.Left,
          ContentRect.Bottom + AreaRect.Top);
  // In a cell too narrow for its tree area or sign, no width is left and nothing is painted.
  if (R.Left >= R.Right) return;

  // 1. Image beside the text.
  if (Column->ImageList() && Column->ShowImageAndText()) {
    const Integer ImageWidth = Column->ImageList()->Width();
    const TRect ImageRect(R.Left, R.Top, R.Left + ImageWidth + 4, R.Bottom);
    // R still includes the image's part here, so image and text get one common background.
    if (!P->IsCellFilled()) C->FillRect(R);
    PaintClippedImage(Column->ImageList(), nullptr, C, ImageRect, P->ImageIndex(), 0, taCenter, ImageRect);
    // An image 16 pixels wide gets a strip of 20, and the text begins 21 pixels from the left.
    R.Left += ImageWidth + 5;
  }

  // 2. A themed selection not yet painted.
  if (!P->CellBackgroundDrawnByThemed() && P->Highlight() && IsDrawCellSelectionThemed(Cell.X, Cell.Y, AreaCell.X, AreaCell.Y, P->State())) {
    // The image's part has already been cut from R, so the themed selection lies behind the text
    // and not behind the image.
    const TRect B = OverFrameInset(R, P->The3DRect(), Flat());
    if (!P->IsCellFilled()) C->FillRect(B);
    DrawCellDataBackground(Cell.X, Cell.Y, AreaCell.X, AreaCell.Y, Column, B, P->State(),
                           FOptions.Contains(dgRowSelect));
    P->SetCellBackgroundDrawnByThemed(true);
  }

  // 3. By the column's kind.
  const TAxisBarVxType Kind = Column->GetBarType();
  if (IsTextKind(Kind)) {
    // Wrapping needs both the column's setting and a cell height that CurLineWordWrap accepts, so
    // a low row shows one line even in a wrapping column.
    const bool WordWrap = Column->WordWrap() && Column->CurLineWordWrap(R.Height());
    // The text goes first, because the search marks and highlight items below are drawn over it
    // with the same insets, alignment and wrapping. If these values differed, the marks would not
    // lie on the letters.
    WriteCellText(Column, C, R, !P->IsCellFilled(), P->XFrameOffs(), P->YFrameOffs(), P->Text(), P->Alignment(),
                  Column->Layout(), WordWrap, Column->EndEllipsis(), 0, 0, !WordWrap);
    TDBGridSearchPanelVx* Panel = Search() ? Search()->Settings() : nullptr;
    const bool CurrentCell = Cell.Y == Row() && Cell.X == Col();
    // A match in the current cell gets the colour of the found item, matches elsewhere the normal
    // one.
    const TColor MatchColor =
        Panel ? (CurrentCell ? Panel->CurrentFoundItemBackColor() : Panel->NormalHighlightBackColor()) : clNone;
    if (Panel && Panel->Active() && !Panel->SearchingText().empty())
      TSearchMarks(*this).WriteHighlightedSubCellTextVx(
          Column, C, R, P->XFrameOffs(), P->YFrameOffs(), P->Text(), P->Alignment(), Column->Layout(), WordWrap,
          Column->EndEllipsis(), 0, 0, Column->UseRightToLeftAlignment(), Panel->SearchingText(),
          !Panel->CaseSensitive(), Panel->WholeWords(), Panel->CellBeginsWithMode(), MatchColor);
    // These items work without the search panel being active; the test merely saves the call when
    // there are none.
    if (!FHighlightTextParams.empty())
      TSearchMarks(*this).DrawHighlightSubstrs(C, Column, R, P->XFrameOffs(), P->YFrameOffs(), P->Text(),
                                               P->Alignment(), Column->Layout(), WordWrap, Column->EndEllipsis(), 0, 0,
                                               Column->UseRightToLeftAlignment());
    return;
  }
  switch (Kind) {
    case ctKeyImageList:
      if (!P->IsCellFilled()) C->FillRect(R);
      PaintClippedImage(Column->ImageList(), nullptr, C, R, P->ImageIndex(), 0, taCenter, R);
      break;
    case ctCheckboxes: {
      if (!P->IsCellFilled()) C->FillRect(R);
      TRect Box = R;
      // The box shrinks to the check box's size after the whole cell has been filled, so no
      // unpainted border remains around it.
      SetMaxSizeForCheckbox(Box);
      PaintButtonControl(C, Box, C->Brush()->Color(), bcsCheckboxVx, 0, Flat(), false, true, P->CheckboxState());
      if (TStyleManager::IsCustomStyleActive()) FixupCustomStyleActiveBug();
      break;
    }
    case ctGraphicData:
      DrawGraphicCell(C, Column, R, C->Brush()->Color(), !P->IsCellFilled(), 1.0);
      break;
    default:
      // Other kinds have no content of their own to draw; their cell keeps the background made
      // before.
      break;
  }
}

// ---------------------------------------------------------------------------
// The in-place search prefix

void TCustomDBGridVx::TSearchMarks::DrawInplaceSearchPrefix(TColumnVx* Column, const TRect& FillRect,
                                                            TColCellParamsVx* P) {
  // The prefix belongs to the focused cell of the current row, and only while a search with some
  // text is running.
  if (!G.InplaceSearching() || G.InplaceSearchText().empty() || !P->State().Contains(gdFocused) || P->Row() != G.Row())
    return;
  const bool RowSelect = G.FOptions.Contains(dgRowSelect);
  TColumnsVxList* Visible = G.VisibleColumns();
  // With row selection there is no single current cell to write in, so the first visible column
  // shows the typed text.
  const bool InColumn = RowSelect ? (Visible->Count() > 0 && Visible->Columns(0) == Column) : P->Col() == G.Col();
  if (!InColumn || !(G.Focused() || G.FOptions.Contains(dgAlwaysShowSelection)) ||
      G.ComponentState().Contains(csDesigning) || G.UpdateLock() > 0)
    return;
  TCustomForm* Form = GetParentForm(&G);
  // If another control on the form is active, for example an editor, the typed text is not shown
  // over the cell.
  if (!Form || Form->ActiveControl() != &G) return;

  TCanvas* C = G.Canvas();
  TCanvasToolsKeeper Keep(C);
  // The keeper holds pen and brush but not the font, so its colour is saved here and set back at
  // the end.
  const TColor FontColor = C->Font()->Color();
  TRect R = FillRect;
  // The insets match those of the cell's text, so the prefix covers the same letters it repeats.
  Grow(R, -P->XFrameOffs(), -P->YFrameOffs());
  if (P->XFrameOffs() > 0) ++R.Bottom;
  const String& Full = P->Text();
  const String& Prefix = G.InplaceSearchText();
  TAlignment Alignment = P->Alignment();
  UINT Flags = DT_NOPREFIX | DT_EXPANDTABS;
  if (Column->WordWrap() && Column->CurLineWordWrap(FillRect.Height())) Flags |= DT_WORDBREAK;
  // Alignment is swapped when the typed text starts with a right-to-left letter; centred text is
  // not affected.
  if (CheckRightToLeftFirstCharVx(Prefix, false)) {
    if (Alignment == taLeftJustify)
      Alignment = taRightJustify;
    else if (Alignment == taRightJustify)
      Alignment = taLeftJustify;
  }
  DRAWTEXTPARAMS DTP;
  switch (Alignment) {
    case taRightJustify:
      Flags |= DT_RIGHT;
      // The prefix stands where it stands in the full text.
      if (Full.size() > Prefix.size()) DTP.iRightMargin = C->TextWidth(Full.substr(Prefix.size()));
      break;
    case taCenter: {
      Flags |= DT_LEFT;
      const Integer FullWidth = C->TextWidth(Full);
      // Centring goes by the full text, after which the prefix is drawn from the left. In a cell
      // 100 wide with text 60 wide, both start 20 pixels in. Text wider than the cell starts at
      // its left edge.
      R.Left += std::max(0, (R.Width() - FullWidth) / 2);
      break;
    }
    default:
      Flags |= DT_LEFT;
      break;
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(DBGridVxInplaceSearchColor);
  C->Font()->SetColor(DBGridVxInplaceSearchTextColor);
  const bool Mirrored = G.UseRightToLeftAlignment();
  if (Mirrored) {
    // The rectangle is turned into unmirrored coordinates and the canvas switched to match: with a
    // client width of 400, the range 10 to 60 becomes 340 to 390.
    R = TRect(G.ClientWidth() - R.Right, R.Top, G.ClientWidth() - R.Left, R.Bottom);
    G.ChangeGridOrientation(false);
  }
  // The opaque mode paints the search colour behind the letters. Mode and colours are set on the
  // device context itself, which DrawTextEx draws with.
  SetBkMode(C->Handle(), OPAQUE);
  SetBkColor(C->Handle(), ColorToRGB(DBGridVxInplaceSearchColor));
  SetTextColor(C->Handle(), ColorToRGB(DBGridVxInplaceSearchTextColor));
  DrawTextEx(C->Handle(), Prefix, &R, Flags, &DTP);
  // Has to come back before any other drawing, as the rest of the grid paints in mirrored
  // coordinates.
  if (Mirrored) G.ChangeGridOrientation(true);
  C->Font()->SetColor(FontColor);
}

// ---------------------------------------------------------------------------
// Selection colours

bool TCustomDBGridVx::DataCellSelected(Integer DataCol, const TBookmark& DataRow) {
  // A grid without a selection object has no selected cells.
  return FSelection && FSelection->DataCellSelected(DataCol, DataRow);
}

bool TCustomDBGridVx::HighlightDataCellColor(Integer DataCol, Integer DataRow, const String& Value,
                                             TGridDrawState AState, TColor& AColor, TFont* AFont) {
  // Works out first whether the cell belongs to the selection, then lets the style decide if there
  // is one. The colours arrive as references and change in place; the result says whether the cell
  // is highlighted.
  bool Selected = false;
  TDataSet* DS = DataSet();
  if (DataLink() && DataLink()->Active() && DS && FSelection) {
    const TDBGridVxSelectionType Kind = FSelection->SelectionType();
    TGroupDataTreeNodeVx* Node = GroupingWorks() ? InstantReadCurDataNode() : nullptr;
    // Without grouping, or without a node, the row counts as an ordinary record. A group row is
    // selected when everything is, and a group footer also with its column.
    const TGroupDataTreeNodeTypeVx NodeKind = Node ? Node->NodeType() : dntDataSetRecordVx;
    // Reading the bookmark costs: only asked while something is selected.
    if (NodeKind == dntDataGroupVx)
      Selected = Kind == gstAll;
    else if (NodeKind == dntDataGroupFooterVx)
      Selected = (Kind == gstColumns || Kind == gstAll) && DataCellSelected(DataCol, DS->Bookmark());
    else
      Selected = Kind != gstNon && DataCellSelected(DataCol, DS->Bookmark());
  }
  // The style expects grid coordinates as well, which differ from the data ones by the indicator
  // column and the title rows.
  const Integer ACol = DataCol + IndicatorOffset();
  const Integer ARow = DataRow + GetTopDataOffset();
  if (Style())
    return Style()->HighlightDataCellColor(this, ACol, ARow, DataCol, DataRow, Value, AState, Selected, AColor, AFont);

  if (Selected) return true;
  bool Focus = Focused() && FOptionsVx.Contains(dghHighlightFocus);
  const bool CurrentRow = ARow == Row();
  if (FOptionsVx.Contains(dghRowHighlight) && CurrentRow && FSelection && FSelection->SelectionType() == gstNon &&
      DataCol != GetSelectedIndex()) {
    Focus = true;
    // With row highlighting, the other cells of the current row behave as selected and focused, as
    // long as nothing else is selected. AState is a copy, so the caller's state does not change.
    AState.Include(gdSelected);
  }
  const bool RowSelect = FOptions.Contains(dgRowSelect);
  // Either the cell is selected or its row is current under row selection. It must also be allowed
  // to show that without focus, and a locked grid shows it under row selection alone.
  const bool Result = (AState.Contains(gdSelected) || (CurrentRow && RowSelect)) &&
                      (Focus || FOptions.Contains(dgAlwaysShowSelection)) && (UpdateLock() == 0 || RowSelect);
  if (!Result) return false;
  if (IsSelectionActive()) {
    AColor = clHighlight;
    if (TStyleManager::IsCustomStyleActive()) {
      TColor Fill;
      // Under a custom style its own fill colour replaces the system one, if the style has one to
      // give.
      if (StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tgCellSelected), ecFillColor, Fill) &&
          Fill != clNone)
        AColor = Fill;
    }
    // The font changes along with the background, so the text stays readable on it.
    AFont->SetColor(clHighlightText);
  } else if (CurrentRow && (ACol == Col() || RowSelect) && (Focus || FOptions.Contains(dgAlwaysShowSelection))) {
    // The grid is not active now: the current cell or row gets the darker shade, while what is
    // left falls to the face colour below and keeps its font colour.
    AColor = clBtnShadow;
    AFont->SetColor(clHighlightText);
  } else {
    AColor = clBtnFace;
  }
  return true;
}

bool TCustomDBGridVx::HighlightNoDataCellColor(Integer ACol, Integer ARow, Integer DataCol, Integer DataRow,
                                               TCellAreaTypeVx CellAreaType, TGridDrawState State, bool Selected,
                                               TColor& AColor, TFont* AFont) {
  // Counterpart of HighlightDataCellColor for cells outside the records, where the caller has
  // already worked out Selected. A style takes the whole decision here too.
  if (Style())
    return Style()->HighlightNoDataCellColor(this, ACol, ARow, DataCol, DataRow, CellAreaType, State, Selected,
                                             AColor, AFont);
  if (!Selected) return false;
  // Indicator and title cells get one dark mixture with white text, whether or not the grid is
  // active. Other selected cells follow the activity.
  const bool Indicator = CellAreaType.HorzType == hctIndicatorVx && CellAreaType.VertType != vctAboveFooterVx;
  const bool DataTitle = CellAreaType.HorzType == hctDataVx &&
                         (CellAreaType.VertType == vctTitleVx || CellAreaType.VertType == vctSubTitleVx);
  if (Indicator || DataTitle) {
    AColor = ApproximateColor(RGB(64, 64, 64), clHighlight, 63);
    AFont->SetColor(clWhite);
  } else if (IsSelectionActive()) {
    AColor = clHighlight;
    AFont->SetColor(clHighlightText);
  } else {
    AColor = clBtnFace;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Hidden duplicate values

String TCustomDBGridVx::TDataCellSteps::DuplicateTestText(TCustomDBGridVx& G, TColumnVx* Column) {
  // The spare object is used because the shared one holds the cell now being painted, and its text
  // and colours are still needed.
  TColCellParamsVx* Spare = DBGridVxSpareCellParams();
  Column->FillColCellParams(Spare);
  Spare->SetCol(Column->Index() + G.IndicatorOffset());
  Spare->SetRow(G.TopRow() + G.GetTopDataOffset() - 1);
  TColor Background = Spare->Background();
  // The events run in the same order as in DrawDataCell. If a handler changes the text, the values
  // compared are those the user sees, not the raw field texts.
  G.GetCellParams(Column, Spare->Font(), Background, Spare->State());
  Spare->SetBackground(Background);
  Column->GetColCellParams(false, Spare);
  return Spare->Text();
}

bool TCustomDBGridVx::CheckColumnDuplicateValues(TColumnVx* Column, Integer DataRow, String& s, bool CheckPrevRow,
                                                 Integer& NextTreeNodeLevel) {
  // -1 means no level was read. It stays so for the row above, outside a tree and when the method
  // leaves early.
  NextTreeNodeLevel = -1;
  const bool Grouping = GroupingWorks();
  if (Grouping) {
    TGroupDataTreeNodeVx* Node = InstantReadCurDataNode();
    // A group row or group footer is not a record and cannot be a duplicate.
    if (Node && Node->NodeType() != dntDataSetRecordVx) return false;
  }
  // The first row in view always shows its value, whatever lies above it.
  Integer Neighbour;
  if (CheckPrevRow) {
    // With TopRow 10 and an offset of 1 the first data row in view is 9, so row 9 answers false
    // and row 10 is compared with row 9.
    if (DataRow <= TopRow() - GetTopDataOffset()) return false;
    Neighbour = DataRow - 1;
  } else {
    // The last record has no row below it to compare with.
    if (DataRow + 1 >= InstantReadRecordCount()) return false;
    Neighbour = DataRow + 1;
  }
  const auto& ValueEvent = Column->OnGetHideDuplicatesValue();
  Variant Own;
  if (ValueEvent) {
    // The event turns the text into the value to compare. It runs before the neighbour is read,
    // while the cell's own record is still the one being read.
    Own = Variant(s);
    ValueEvent(this, Column, Own);
  }
  // From here to the end of the method the dataset answers for the neighbour, so the column's text
  // and the tree level below are the neighbour's.
  TDBGridInstantReadVx Read(this, Neighbour);
  if (!Read.Entered()) return false;
  if (Grouping) {
    TGroupDataTreeNodeVx* Node = InstantReadCurDataNode();
    // A group row between two records separates them, so equal values on its two sides are both
    // shown.
    if (Node && Node->NodeType() != dntDataSetRecordVx) return false;
  }
  if (!CheckPrevRow && FIntMemTable && FIntMemTable->MemTableIsTreeList() && ViewScroll())
    NextTreeNodeLevel = FIntMemTable->GetTreeNodeLevel();
  const String Other = TDataCellSteps::DuplicateTestText(*this, Column);
  // Without the event the displayed texts are compared as they are, including upper and lower
  // case.
  if (!ValueEvent) return Other == s;
  Variant OtherValue(Other);
  ValueEvent(this, Column, OtherValue);
  // With the event, both sides have gone through it and are compared as variants, so a handler can
  // make different texts count as equal.
  return VarSameValue(Own, OtherValue);
}

// ---------------------------------------------------------------------------
// Default drawing for handlers

void TCustomDBGridVx::DefaultDrawColumnCell(const TRect& Rect, Integer DataCol, TColumnVx* Column,
                                            TGridDrawState) {
  // Draws a cell's content for a handler that asks for it. It works from the column and the record
  // being read, and turns to the shared parameters just for the image of a column without a field.
  if (!Column) return;
  TCanvas* C = Canvas();
  TRect R = Rect;
  Integer XOffs = 2;
  if (FOptionsVx.Contains(dghFooter3D)) {
    Grow(R, -1, -1);
    XOffs = 1;
  }
  // The flat look takes one pixel from the vertical inset: 2 becomes 1, and with the 3-D footer 1
  // becomes 0.
  const Integer YOffs = Flat() ? XOffs - 1 : XOffs;
  String Text = Column->DisplayText();
  // The row number is known while a data cell is being drawn. With a negative one the duplicate
  // test is left out and the text is shown.
  if (Column->HideDuplicates() && FDrawingDataRow >= 0) {
    Integer Level = -1;
    String Same = Text;
    if (CheckColumnDuplicateValues(Column, FDrawingDataRow, Same, true, Level)) Text.clear();
  }
  Integer RowHeight = DefaultRowHeight();
  // Rows can have their own heights when the view scrolls by itself; otherwise the default height
  // decides whether the text wraps.
  if (ViewScroll() && FDrawingDataRow >= 0) RowHeight = RowHeights(FDrawingDataRow + GetTopDataOffset());
  const bool WordWrap = Column->WordWrap() && Column->CurLineWordWrap(RowHeight);
  (void)DataCol;
  switch (Column->GetBarType()) {
    case ctKeyImageList: {
      C->FillRect(R);
      // A field text missing from the key list, or a column without a list, leads to this image.
      // Without a field, the index comes from the cell parameters instead.
      Integer Index = Column->NotInKeyListIndex();
      if (TField* F = Column->GetField()) {
        const Integer Found = Column->KeyList() ? Column->KeyList()->IndexOf(F->Text()) : -1;
        if (Found >= 0) Index = Found;
      } else {
        Index = DataCellParams()->ImageIndex();
      }
      PaintClippedImage(Column->ImageList(), nullptr, C, R, Index, 0, taCenter, R);
      break;
    }
    case ctCheckboxes: {
      C->FillRect(R);
      TRect Box = R;
      SetMaxSizeForCheckbox(Box);
      PaintButtonControl(C, Box, C->Brush()->Color(), bcsCheckboxVx, 0, Flat(), false, true, Column->CheckboxState());
      break;
    }
    case ctGraphicData:
      DrawGraphicCell(C, Column, R, C->Brush()->Color(),
                      !(GridBackgroundFilled() && C->Brush()->Color() == InternalColor()), 1.0);
      break;
    default:
      WriteCellText(Column, C, R, true, XOffs, YOffs, Text, Column->Alignment(), Column->Layout(), WordWrap,
                    Column->EndEllipsis(), 0, 0, !WordWrap);
      break;
  }
}

void TCustomDBGridVx::DefaultDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState) {
  // Works from the field alone, without a column: left and top insets of 2, the field's own
  // alignment, no wrapping.
  if (!Field) return;
  WriteTextVx(Canvas(), Rect, true, 2, 2, Field->DisplayText(), Field->Alignment(), tlTop, false, false, 0, 0, false,
              false);
}

void TCustomDBGridVx::OldDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State) {
  if (FOnDrawDataCell) FOnDrawDataCell(this, Rect, Field, State);
}

void TCustomDBGridVx::DrawColumnCell(const TRect& Rect, Integer DataCol, TColumnVx* Column, TGridDrawState State) {
  if (FOnDrawColumnCell) FOnDrawColumnCell(this, Rect, DataCol, Column, State);
}

void TCustomDBGridVx::SetMaxSizeForCheckbox(TRect& Rect) {
  const Integer W = Rect.Width();
  if (W >= DefaultCheckBoxWidth) {
    // Centres the box: a width of 40 and a check box of 16 move the left side by 20 - 8 = 12. A
    // cell smaller than the check box keeps its size in that direction, so the box shrinks instead
    // of spilling over.
    Rect.Left += W / 2 - DefaultCheckBoxWidth / 2;
    Rect.Right = Rect.Left + DefaultCheckBoxWidth;
  }
  const Integer H = Rect.Height();
  if (H >= DefaultCheckBoxHeight) {
    Rect.Top += H / 2 - DefaultCheckBoxHeight / 2;
    Rect.Bottom = Rect.Top + DefaultCheckBoxHeight;
  }
}

// ---------------------------------------------------------------------------
// Search matches and highlight-text items

void TCustomDBGridVx::TSearchMarks::WriteHighlightedSubCellTextVx(
    TColumnVx* Column, TCanvas* Canvas, const TRect& ARect, Integer DX, Integer DY, const String& Text,
    TAlignment Alignment, TTextLayout Layout, bool WordWrap, bool EndEllipsis, Integer LeftMarg, Integer RightMarg,
    bool RightToLeft, const String& SearchText, bool CaseInsensitive, bool WholeWords, bool BeginsWith,
    TColor HighlightColor) {
  TRect R = ARect;
  const bool Mirrored = G.UseRightToLeftAlignment();
  if (Mirrored) {
    R = TRect(G.ClientWidth() - ARect.Right, ARect.Top, G.ClientWidth() - ARect.Left, ARect.Bottom);
    // The rectangle has just been converted to unmirrored coordinates, so the canvas must be
    // switched as well until the marks are drawn.
    G.ChangeGridOrientation(false);
    if (Column && Column->UseRightToLeftAlignment()) {
      // Without the mirroring, a right-to-left column needs its left and right alignment exchanged
      // to have the marks fall on its text.
      if (Alignment == taLeftJustify)
        Alignment = taRightJustify;
      else if (Alignment == taRightJustify)
        Alignment = taLeftJustify;
    }
  }
  Integer OutOfView = 0;
  TDBGridSearchPanelVx* Panel = G.Search() ? G.Search()->Settings() : nullptr;
  std::vector<String> Strings;
  // Strings given by this event replace the search text altogether. They are marked in each column
  // and without the whole-words rule; an empty list falls back to the search text.
  if (Panel && Panel->OnGetHighlightStrings()) Panel->OnGetHighlightStrings()(&G, Column, Strings);
  if (!Strings.empty()) {
    for (const String& S : Strings) {
      Integer Count = 0;
      DrawHighlightedSubTextVx(Canvas, R, DX, DY, Text, Alignment, Layout, WordWrap, EndEllipsis, LeftMarg,
                               RightMarg, RightToLeft, S, CaseInsensitive, false, BeginsWith, HighlightColor, 0,
                               clNone, Count);
      // The counts of the separate strings are added up, so the box shows one total for the cell.
      OutOfView += Count;
    }
  } else if (Panel && (Panel->SearchScope() == gssEntireGridVx ||
                       (Panel->SearchScope() == gssCurrentColumnVx && Column &&
                        Column->Index() == Panel->SearchingColumnIndex()))) {
    // A search limited to the current column marks that column alone; with the entire grid as
    // scope, all columns come here.
    DrawHighlightedSubTextVx(Canvas, R, DX, DY, Text, Alignment, Layout, WordWrap, EndEllipsis, LeftMarg, RightMarg,
                             RightToLeft, SearchText, CaseInsensitive, WholeWords, BeginsWith, HighlightColor, 0,
                             clNone, OutOfView);
  }
  if (Mirrored) G.ChangeGridOrientation(true);
  // Comes after the orientation is restored, because the box is placed by ARect in the grid's
  // normal coordinates. Wrapped text gets no count.
  if (OutOfView > 0 && !WordWrap)
    DrawOutOfViewHighlightedSubText(IntToStr(OutOfView), ARect, Canvas->Font(), Canvas->Font()->Size(),
                                    HighlightColor);
}

void TCustomDBGridVx::TSearchMarks::DrawOutOfViewHighlightedSubText(const String& Text, const TRect& ARect, TFont* Font,
                                                                    Integer FontSize, TColor Color) {
  TCanvas* C = G.Canvas();
  TCanvasToolsKeeper Keep(C);
  // The keeper does not cover the font, so its size is saved here and set back at the end.
  const Integer OldSize = C->Font()->Size();
  if (Font && Font != C->Font()) C->Font()->Assign(Font);
  C->Font()->SetSize(FontSize / 2);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Color));
  // The text is measured after the size has been halved, or the box would be too large.
  const TSize E = C->TextExtent(Text);
  // The 4 extra pixels make a border of 2 on each side. Text 10 wide and 12 high in a cell ending
  // at 200 gets a box from 186 to 200, 16 high.
  TRect Box(ARect.Right - E.cx - 4, ARect.Top, ARect.Right, ARect.Top + E.cy + 4);
  C->FillRect(Box);
  WriteTextVx(C, Box, false, 2, 2, Text, taCenter, tlTop, false, false, 0, 0, false, true);
  C->Font()->SetSize(OldSize);
}

void TCustomDBGridVx::TSearchMarks::DrawHighlightSubstrs(TCanvas* Canvas, TColumnVx* Column, const TRect& ARect,
                                                         Integer DX, Integer DY, const String& Text,
                                                         TAlignment Alignment, TTextLayout Layout, bool WordWrap,
                                                         bool EndEllipsis, Integer LeftMarg, Integer RightMarg,
                                                         bool RightToLeft) {
  TDBGridSearchPanelVx* Panel = G.Search() ? G.Search()->Settings() : nullptr;
  // The items follow the search panel's word and begins-with settings, but have their own case
  // rule. Without a panel both settings are off.
  const bool WholeWords = Panel && Panel->WholeWords();
  const bool BeginsWith = Panel && Panel->CellBeginsWithMode();
  for (TGridHighlightTextParamsVx* Item : G.FHighlightTextParams) {
    // An item marks the columns in its list and no others, so an empty list marks nothing.
    if (!Item->ColumnsList() || Item->ColumnsList()->IndexOf(Column) < 0) continue;
    Integer OutOfView = 0;
    DrawHighlightedSubTextVx(Canvas, ARect, DX, DY, Text, Alignment, Layout, WordWrap, EndEllipsis, LeftMarg,
                             RightMarg, RightToLeft, Item->Text(), Item->CaseInsensitivity(), WholeWords, BeginsWith,
                             Item->Color(), 0, clNone, OutOfView);
  }
}

void TCustomDBGridVx::AddHighlightSubstr(TGridHighlightTextParamsVx* Params) {
  // Null and an item already in the list are ignored, so an item is drawn once per cell. The list
  // stores the pointer and does not own the object.
  if (!Params || std::find(FHighlightTextParams.begin(), FHighlightTextParams.end(), Params) !=
                     FHighlightTextParams.end())
    return;
  FHighlightTextParams.push_back(Params);
  Invalidate();
}

TGridHighlightTextParamsVx* TCustomDBGridVx::AddHighlightSubstrParams(const String& Text, bool CaseInsensitivity,
                                                                      TColumnVx* Column, TColor Color) {
  // The unique pointer frees the item if one of the steps below raises.
  auto Item = std::make_unique<TGridHighlightTextParamsVx>();
  Item->SetText(Text);
  Item->SetCaseInsensitivity(CaseInsensitivity);
  // With a null Column the list of columns stays empty, and the item marks nothing until the
  // caller adds one.
  if (Column) Item->ColumnsList()->Add(Column);
  Item->SetColor(Color);
  AddHighlightSubstr(Item.get());
  // The caller owns the item from here on, while the grid keeps a plain pointer to it. It must be
  // taken out with RemoveHighlightSubstr before it is deleted.
  return Item.release();
}

void TCustomDBGridVx::RemoveHighlightSubstr(TGridHighlightTextParamsVx* Params) {
  auto It = std::find(FHighlightTextParams.begin(), FHighlightTextParams.end(), Params);
  // An unknown or null pointer changes nothing and causes no repaint.
  if (It == FHighlightTextParams.end()) return;
  // Takes the item off the list without deleting it; that is left to its owner.
  FHighlightTextParams.erase(It);
  Invalidate();
}

// ---------------------------------------------------------------------------
// Where the parts of a data cell lie

TInCellPlaceBoxVx* TCustomDBGridVx::GetInCellPlaceBoxAt(Integer ACol, Integer ARow, TAxisBarVx* AxisBar, Integer X,
                                                        Integer Y) {
  // The boxes of the first visible column start after its tree area,
  // indentation and sign, which the box's left margin holds.
  // In the row panel X and Y are relative to the column's own data cell.
  if (RowPanelActive()) {
    auto* Column = dynamic_cast<TColumnVx*>(AxisBar);
    // An axis bar that is no such column, or null, is replaced by the column at the raw grid
    // position.
    return TDBGridRowPanelVx::InCellPlaceBoxAt(this, ARow, Column ? Column : RawColumn(ACol), X, Y);
  }
  TInCellPlaceBoxVx* Root = GetCellPlaceBox(ACol, ARow);
  // The margin is taken off X before the inherited search: a click at 30 with a margin of 20 is
  // looked up at 10. Without a box nothing is taken off.
  const Integer DX = Root ? Root->Margins()->Left() : 0;
  return TCustomDBAxisGridVx::GetInCellPlaceBoxAt(ACol, ARow, AxisBar, X - DX, Y);
}

TRect TCustomDBGridVx::CellAxisBarRect(Integer ACol, Integer ARow, TAxisBarVx* AxisBar) {
  // In the row panel a column's cell is its place in the panel, after the
  // detail panel's sign; its boxes are laid out there.
  if (auto* Column = dynamic_cast<TColumnVx*>(AxisBar); Column && RowPanelActive() && ACol >= FIndicatorOffset) {
    TRect R = RowPanelCellClientRect(Column, RowPanelMasterCellRect(ARow), false);
    const Integer Indent = TDBGridRowPanelVx::DataCellIndent(this, Column);
    // Under right-to-left alignment the indentation lies at the right end of the cell.
    if (UseRightToLeftAlignment())
      R.Right -= Indent;
    else
      R.Left += Indent;
    return R;
  }
  TRect R = TCustomDBAxisGridVx::CellAxisBarRect(ACol, ARow, AxisBar);
  TColumnsVxList* Visible = VisibleColumns();
  // Tree area and grouping indentation belong to the first visible column, so the others are done
  // here.
  if (Visible->Count() == 0 || AxisBar != Visible->Columns(0)) return R;
  const Integer DataRow = ARow - GetTopDataOffset();
  if (FIntMemTable && FIntMemTable->MemTableIsTreeList() && ViewScroll() && DataRow >= 0) {
    // The width of the tree area is asked for while that row's record is read, as it goes by the
    // record being read. If the read fails, the rectangle keeps its left side.
    TDBGridInstantReadVx Read(this, DataRow);
    if (Read.Entered()) R.Left += GetCellTreeElmentsAreaWidth();
  }
  if (GroupingWorks()) R.Left += ExtraFirstColumnWidth();
  return R;
}

}  // namespace vx
