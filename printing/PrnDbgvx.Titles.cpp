// Column titles, the title text above them, and the page headers and
// footers with their macros, of the data grid print component. Everything
// here runs inside a print run, in the run's device pixels.

#include <algorithm>
#include <array>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "printing/PrintUtilsVx.h"
#include "printing/PrnDbgvx.h"
#include "printing/PrnDbgvxInternal.h"
#include "printing/PrntsVx.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// ---------------------------------------------------------------------------
// Macros

const std::array<const char*, 6> PrnDbgvxMacros = {"&[Page]", "&[ShortDate]", "&[Date]",
                                                   "&[LongDate]", "&[Time]", "&[Pages]"};

namespace {

// Macros are ASCII, so letters compare without regard to case one byte at a
// time, and a position found in the text is a position in the text itself.
bool SameAsciiText(const String& S, std::size_t At, const String& Pattern, bool IgnoreCase) {
  // The length test comes first, so the loop can index S[At + I] without a check of its own. A
  // match that ends exactly at the last byte still passes.
  if (At + Pattern.size() > S.size()) return false;
  for (std::size_t I = 0; I < Pattern.size(); ++I) {
    char A = S[At + I], B = Pattern[I];
    if (IgnoreCase) {
      if (A >= 'a' && A <= 'z') A = char(A - 'a' + 'A');
      if (B >= 'a' && B <= 'z') B = char(B - 'a' + 'A');
    }
    if (A != B) return false;
  }
  return true;
}

// Returns the first match at or after From, or npos. The bound is written as a sum because
// S.size() - Pattern.size() is unsigned and would wrap when the text is shorter than the pattern.
std::size_t FindAsciiText(const String& S, std::size_t From, const String& Pattern, bool IgnoreCase) {
  for (std::size_t I = From; I + Pattern.size() <= S.size(); ++I)
    if (SameAsciiText(S, I, Pattern, IgnoreCase)) return I;
  return String::npos;
}

}  // namespace

// Copies S from left to right into Result and swaps each match on the way. Inserted text is not
// searched again within the call, so a NewPattern that contains OldPattern does not loop.
String StringReplaceMacros(const String& S, const String& OldPattern, const String& NewPattern,
                           TMacroReplaceFlags Flags, Char EscapeChar) {
  // An empty pattern would be found everywhere and replace nothing useful.
  if (OldPattern.empty()) return S;
  const bool IgnoreCase = Flags.Contains(mrfIgnoreCase);
  String Result;
  std::size_t Pos = 0;
  while (Pos < S.size()) {
    const std::size_t Found = FindAsciiText(S, Pos, OldPattern, IgnoreCase);
    if (Found == String::npos) break;
    Result.append(S, Pos, Found - Pos);
    // The escape character must lie in the part still to copy: it stays,
    // and the macro after it is written in its own spelling.
    const bool Escaped = Found > Pos && Char(static_cast<unsigned char>(S[Found - 1])) == EscapeChar;
    // With '&' as the escape character, "&&[page]" matches at 1 and S[0] is '&', so the result is
    // "&&[Page]": the escape stays and the macro is not expanded. A match that starts right at Pos
    // has nothing left to copy before it and so cannot be escaped.
    Result += Escaped ? OldPattern : NewPattern;
    Pos = Found + OldPattern.size();
    // Without mrfReplaceAll the first match ends the loop, even when it was an escaped one that
    // kept its macro.
    if (!Flags.Contains(mrfReplaceAll)) break;
  }
  // Adds what follows the last match, or the whole text when nothing matched. A match at the very
  // end leaves Pos at S.size() and nothing to add.
  if (Pos < S.size()) Result.append(S, Pos, String::npos);
  return Result;
}

// Removes one trailing line break from the list's text, so the last line is not followed by an
// empty one when it is measured or drawn. Just one break goes: blank lines at the end beyond it
// are kept. Callers take an empty result as nothing to print.
String GetStingListText(TStrings* List) {
  String Text = List->Text();
  const String& Break = List->LineBreak();
  // The size test guards the subtraction that follows, which would wrap for a text shorter than
  // the break.
  if (!Break.empty() && Text.size() >= Break.size() && Text.compare(Text.size() - Break.size(), Break.size(), Break) == 0)
    Text.resize(Text.size() - Break.size());
  return Text;
}


namespace {

bool Colored(TPrintDBGridVx* P) { return P->Options().Contains(pghColored); }

// The multi-title node of a grid column, or nil.
TDBGridMultiTitleNodeVx* LeafOf(TCustomDBGridVx* Grid, Integer ColIndex) {
  // ColIndex counts the grid's own columns, not the printed ones; a printed index has to go
  // through GetColNumByVisColNum first. The result can be null and has to be tested.
  TLeafColArrVx& Leaves = Grid->LeafFieldArr();
  return ColIndex >= 0 && ColIndex < Integer(Leaves.size()) ? Leaves[ColIndex].FLeaf : nullptr;
}

// Null for a null node and also for a node whose column is missing or not a TColumnVx. Callers
// then fall back to the grid's title font or to the grid's own column.
TColumnVx* ColumnOfNode(TDBGridMultiTitleNodeVx* Node) {
  return Node ? dynamic_cast<TColumnVx*>(Node->Column()) : nullptr;
}

// The title code uses this to draw a group once, from its first child. A node without a parent is
// not a first child.
bool IsFirstChild(TDBGridMultiTitleNodeVx* Node) {
  TDBGridMultiTitleNodeVx* Parent = Node->Parent();
  return Parent && Parent->Count() > 0 && Parent->Items(0) == Node;
}

// An image takes the place of the caption: where this is true the callers write an empty text and
// then draw the image in the same cell.
bool HasTitleImage(TCustomDBGridVx* Grid, TColumnVx* Column) {
  return Grid->TitleImages() && Column && Column->Title()->ImageIndex() != -1;
}

// The lines of a cell along the corners named in order (l or r, then t or
// b): "lbrbrt" is the bottom and the right edge.
void AddCellLines(TPrintDBGridVxRun& Run, const TRect& R, const char* Corners) {
  auto X = [&](std::size_t I) { return Corners[2 * I] == 'l' ? R.Left : R.Right; };
  auto Y = [&](std::size_t I) { return Corners[2 * I + 1] == 't' ? R.Top : R.Bottom; };
  // Eight characters are four corners and any other length is read as three, so Corners must hold
  // exactly six or eight characters.
  if (std::char_traits<char>::length(Corners) == 8)
    Run.AddPolyline({X(0), Y(0), X(1), Y(1), X(2), Y(2), X(3), Y(3)});
  else
    Run.AddPolyline({X(0), Y(0), X(1), Y(1), X(2), Y(2)});
}

}  // namespace

// The moment is taken once, so date and time agree with each other wherever they are printed. The
// indexes follow the order of PrnDbgvxMacros; entry 0, the page number, is left to ExtractMacro.
// PageCount is read here, so it has to be known before this call for "&[Pages]" to print it.
void TPrintDBGridVxRun::InitMacroValues() {
  const TDateTime Moment = Now();
  MacroValues[1] = DateToStr(Moment);
  MacroValues[2] = MacroValues[1];
  MacroValues[3] = FormatDateTime(FormatSettings().LongDateFormat, Moment);
  MacroValues[4] = TimeToStr(Moment);
  MacroValues[5] = IntToStr(PageCount);
}

// The page number changes during the run and is therefore read at each call, unlike the other
// values. The macros are replaced one after another on the growing result. The closing bracket
// keeps "&[Page]" from matching inside "&[Pages]", so their order in the table does not matter.
String TPrintDBGridVxRun::ExtractMacro(const String& S) {
  MacroValues[0] = IntToStr(VPrinter->PageNumber());
  String Result = S;
  for (std::size_t I = 0; I < PrnDbgvxMacros.size(); ++I)
    Result = StringReplaceMacros(Result, PrnDbgvxMacros[I], MacroValues[I], TMacroReplaceFlags{mrfReplaceAll, mrfIgnoreCase},
                                 '&');
  return Result;
}

// The total number of pages is known only after all of them have been laid out, so one use of the
// page count in the six header and footer texts asks for a second pass.
bool TPrintDBGridVxRun::RequireTwoPass() {
  // Replacement ignores letter case, so the test does too: "&[pages]"
  // prints the page count like "&[Pages]".
  for (TPageColontitle* C : {Owner->PageHeader(), Owner->PageFooter()})
    for (TStrings* List : {C->LeftText(), C->CenterText(), C->RightText()})
      if (FindAsciiText(List->Text(), 0, "&[Pages]", true) != String::npos) return true;
  return false;
}

// Returns the height the header or footer needs: the tallest of its three texts plus the room for
// gaps and lines, or 0 with neither text nor line. The three texts share the one Rect and are kept
// apart by their alignment alone. With CalcOnly or in CalcInfoMode it measures and draws no lines.
Integer TPrintDBGridVxRun::PrintPageColontitle(const TRect& Rect, bool IsHeader, bool CalcOnly) {
  TPageColontitle* C = IsHeader ? Owner->PageHeader() : Owner->PageFooter();
  AssignCanvasFont(C->Font());
  const TTextLayout Layout = IsHeader ? tlTop : tlBottom;
  const bool Measure = CalcOnly || CalcInfoMode;
  const std::pair<TStrings*, TAlignment> Parts[] = {
      {C->LeftText(), taLeftJustify}, {C->CenterText(), taCenter}, {C->RightText(), taRightJustify}};
  Integer H = 0;
  for (const auto& [List, Alignment] : Parts) {
    const String Text = GetStingListText(List);
    if (Text.empty()) continue;
    H = std::max(H, WriteTextVx(Canvas, Rect, false, 0, 0, ExtractMacro(Text), Alignment, Layout, false, false, 0, 0,
                                Measure, Grid->UseRightToLeftAlignment(), Grid->UseRightToLeftReading()));
  }
  // At 600 pixels per inch Gap is 30 and Second is 20. A text 100 high with a double line then
  // needs 100 + 30 + 30 + 20 = 180; a single line needs 160.
  const Integer Gap = Trunc(PrinterPPIY / 20), Second = Trunc(PrinterPPIY / 30);
  if (H > 0) H += Gap;
  Integer E = 0;
  if (C->LineType() == pcltSingleLine) E = Gap;
  if (C->LineType() == pcltDoubleLine) E = Gap + Second;
  if (!CalcOnly && !CalcInfoMode && C->LineType() != pcltNon) {
    auto Line = [&](Integer Y) {
      Canvas->MoveTo(Rect.Left, Y);
      Canvas->LineTo(Rect.Right, Y);
    };
    // The line runs on the side facing the grid, and a second one goes towards the text. In a
    // header 180 high the lines lie at 150 and 130, clear of a text that ends at 100.
    const Integer Y = IsHeader ? Rect.Bottom - Gap : Rect.Top + Gap;
    Line(Y);
    if (C->LineType() == pcltDoubleLine) Line(IsHeader ? Y - Second : Y + Second);
  }
  return H + E;
}

// ---------------------------------------------------------------------------
// Title heights

Integer TPrintDBGridVxRun::GetSimpleTitleHeight() {
  // ScaleX is used for this height on purpose of agreement: PrintPanelTitle scales its block the
  // same way, and the two must change together.
  if (Grid->RowPanelActive()) return Round(GridMasterCellHeight() * ScaleX);
  TCanvas* C = Canvas;
  Integer H = 0;
  auto Measure = [&](TFont* Font) {
    AssignCanvasFont(Font);
    H = std::max(H, C->TextHeight("Wg") + 2 * TextMarginY);
  };
  for (Integer I = 0; I < PrnColumns->Count(); ++I) Measure(PrnColumns->Columns(I)->Title()->Font());
  // Without printed columns the grid's title font still gives a height, so the result does not
  // drop to 0.
  if (PrnColumns->Count() == 0) Measure(Grid->GetTitleFont());
  // With neither a title height nor a number of lines set, a title is one line of the tallest font
  // with a margin above and below. PrintSimpleTitle makes the same test to decide on wrapping.
  if (Grid->GetTitleHeight() == 0 && Grid->GetTitleLines() == 0) return H;

  // The tallest title font sets the line height of the title lines.
  TFont* Tallest = Grid->GetTitleFont();
  // Starting at -1 lets the first column win even with a height of 0; after that only a strictly
  // taller font replaces it.
  Integer TallestH = -1;
  for (Integer I = 0; I < PrnColumns->Count(); ++I) {
    TFont* F = PrnColumns->Columns(I)->Title()->Font();
    AssignCanvasFont(F);
    const Integer FH = C->TextHeight("Wg");
    if (FH > TallestH) {
      TallestH = FH;
      Tallest = F;
    }
  }
  // The loop left the last column's font on the canvas, and GetTextMetrics reads whatever font is
  // selected there.
  AssignCanvasFont(Tallest);
  TEXTMETRIC TM{};
  GetTextMetrics(CanvasDCVx(C), &TM);
  // For a title height of 10 at ScaleY 5, two lines with a tmHeight of 90, no leading and a margin
  // of 8, this gives 50 + 180 + 0 + 8 = 238. The leading is added once, not per line.
  Integer Result = Round(Grid->GetTitleHeight() * ScaleY) + Grid->GetTitleLines() * TM.tmHeight +
                   TM.tmExternalLeading + TextMarginY;
  if (Grid->Options().Contains(dgRowLines)) Result += HalfMarginY;
  return Result;
}

// Gives the leaves of the title tree their printed widths and then sums them up to the root. It
// has to run before SetPrnChildTreeHeight, which wraps the titles to these widths, and before
// PrintMultyTitle, which places cells by them.
void TPrintDBGridVxRun::SetPrnTreeWidth() {
  TDBGridColumnsVx* Cols = Grid->Columns();
  for (Integer G = 0; G < Cols->Count(); ++G) {
    TDBGridMultiTitleNodeVx* Leaf = LeafOf(Grid, G);
    if (!Leaf) continue;
    // Leaves go by grid column and PageColWidths by printed column, so the index is translated
    // here. A column that is not printed gets width 0 and is later passed over.
    const Integer K = PrnColumns->IndexOf(Cols->Columns(G));
    Leaf->SetWidthPrn(K >= 0 && K < Integer(PageColWidths.size()) ? PageColWidths[K] : 0);
  }
  if (TDBGridMultiTitleNodeVx* Root = Grid->HeadTree()->Root()) SetPrnTreeWidthRecurs(Root);
}

// A leaf returns the width already stored in it; a group stores the sum of its children. Leaves of
// 100, 0 and 50 make a group of 150, and a group with no printed column ends at 0.
Integer TPrintDBGridVxRun::SetPrnTreeWidthRecurs(TDBGridMultiTitleNodeVx* Node) {
  if (Node->Count() == 0) return Node->WidthPrn();
  Integer W = 0;
  for (Integer I = 0; I < Node->Count(); ++I) W += SetPrnTreeWidthRecurs(Node->Items(I));
  Node->SetWidthPrn(W);
  return W;
}

// Sub[I] is the height of everything below child I. A becomes the largest sum of a child's own
// need and its Sub, which is the height this whole level must have.
Integer TPrintDBGridVxRun::SetPrnChildTreeHeight(TDBGridMultiTitleNodeVx* Node) {
  TCanvas* C = Canvas;
  const Integer N = Node->Count();
  std::vector<Integer> Sub(N, 0);
  Integer A = 0;
  for (Integer I = 0; I < N; ++I) {
    TDBGridMultiTitleNodeVx* Child = Node->Items(I);
    if (Child->Count() > 0) Sub[I] = SetPrnChildTreeHeight(Child);
    TColumnVx* Column = ColumnOfNode(Child);
    if (I == 0 || Column) AssignCanvasFont(Column ? Column->Title()->Font() : Grid->GetTitleFont());
    // A blank stands in for an empty title so that the measured text still has the height of one
    // line.
    const String Text = Child->Text().empty() ? String(" ") : Child->Text();
    // A column that is not printed has width 0, and the deduction would make it negative without
    // the lower bound.
    TRect R(0, 0, std::max<Integer>(0, Child->WidthPrn() - Round(4 * ScaleX)), 0);
    const Integer TextH = DrawText(CanvasDCVx(C), Text, &R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    Integer Need;
    // A vertical title takes height by the length of its text, a horizontal one by its wrapped
    // lines.
    if (Column && Column->Title()->Orientation() == tohVertical)
      Need = GetTextWidth(C, Text) + Round(4 * ScaleY);
    else
      Need = TextH + Round(Grid->GetVTitleMargin() * ScaleY);
    A = std::max(A, Sub[I] + std::max(Need, TextH));
  }
  // Children stretch so that all leaves end at the same bottom. With a leaf needing 30 beside a
  // group needing 20 over a subtree of 40, A is 60: the leaf gets 60, the group 20, and 40 remain
  // below it.
  for (Integer I = 0; I < N; ++I) {
    TDBGridMultiTitleNodeVx* Child = Node->Items(I);
    Child->SetHeightPrn(Child->Count() > 0 ? A - Sub[I] : A);
  }
  // For a group this value is provisional: the caller's second loop replaces it with the height of
  // the group's own cell.
  Node->SetHeightPrn(A);
  return A;
}

// Measures over the width of the whole printed grid, not of one page, so the height is the same on
// all column pages. DY has to match the one in PrintGridTitleTextHeight, which draws the text.
Integer TPrintDBGridVxRun::GetGridTitleTextHeight() {
  const String Text = GetStingListText(Owner->Title());
  if (Text.empty()) return 0;
  AssignCanvasFont(Grid->GetTitleFont());
  const Integer DY = Grid->IsUseMultiTitle() ? Round(Grid->GetVTitleMargin() * ScaleY / 2) : TextMarginY;
  return WriteTextVx(Canvas, TRect(0, 0, GetPrintGridWidth(), 0), false, TextMarginX, DY, Text, taCenter, tlCenter,
                     true, false, 0, 0, true, Grid->UseRightToLeftAlignment(), Grid->UseRightToLeftReading());
}

// ---------------------------------------------------------------------------
// Printing the titles

void TPrintDBGridVxRun::PrintSimpleTitle(Integer First, Integer Last) {
  // Y0 is the bottom edge of the titles, so the row lies above it. First and Last are printed
  // column indexes, both included.
  const Integer Y0 = DataRect.Top + VertOffset;
  const TRect Row(DataRect.Left, Y0 - TitleHeight, DataRect.Left, Y0);
  const bool Wrap = Grid->GetTitleHeight() != 0 || Grid->GetTitleLines() != 0;
  Integer X = DataRect.Left;
  for (Integer K = First; K <= Last; ++K) {
    TColumnVx* Column = PrnColumns->Columns(K);
    TColumnTitleVx* Title = Column->Title();
    TRect Cell(X, Row.Top, X + PageColWidths[K], Y0);
    // X moves on before the cell is adapted to right-to-left layout, because the next cell starts
    // from the unadapted edge.
    X = Cell.Right;
    AssignCanvasFont(Title->Font());
    if (Colored(Owner)) Canvas->Brush()->SetColor(Grid->FixedColor());
    const String Text = HasTitleImage(Grid, Column) ? String() : Title->Caption();
    Cell = CheckUseRightToLeftAlignmentForRect(Cell);
    if (Title->Orientation() == tohVertical) {
      // The vertical writer takes no measuring flag, unlike WriteTextVx, so it is not called at
      // all in CalcInfoMode.
      if (!CalcInfoMode)
        WriteTextVerticalVx(Canvas, Cell, false, 2 * TextMarginX, TextMarginY, Text, taLeftJustify, tlCenter, true,
                            false);
    } else {
      WriteTextVx(Canvas, Cell, Colored(Owner), TextMarginX, TextMarginY, Text, Title->Alignment(),
                  Wrap ? tlCenter : tlTop, Wrap, Title->EndEllipsis(), 0, 0, CalcInfoMode,
                  Grid->UseRightToLeftAlignment(), Grid->UseRightToLeftReading());
    }
    if (HasTitleImage(Grid, Column))
      Owner->DrawClipped(Grid->TitleImages(), VPrinter, Canvas, Cell, Column->Title()->ImageIndex(), Title->Alignment(), CalcInfoMode,
                         ScaleX, ScaleY, ScaledGridWidth, UnscaledRight, UnscaledLeft);
    AddCellLines(*this, Cell, "lbrbrt");
  }
  // Cells draw their bottom and right edges; this adds the left and top edges of the whole row, so
  // neighbours do not draw a shared edge twice.
  const TRect Whole = CheckUseRightToLeftAlignmentForRect(TRect(Row.Left, Row.Top, X, Row.Bottom));
  AddCellLines(*this, Whole, "lbltrt");
  PrintGridTitleTextHeight(First, Last);
}

void TPrintDBGridVxRun::PrintMultyTitle(Integer First, Integer Last) {
  const Integer Y0 = DataRect.Top + VertOffset;
  // From here on the loops run over grid columns, including unprinted ones between the first and
  // the last, whose leaves have width 0.
  const Integer G1 = GetColNumByVisColNum(First), G2 = GetColNumByVisColNum(Last);
  Integer RightLimit = DataRect.Left;
  for (Integer G = G1; G <= G2; ++G)
    if (TDBGridMultiTitleNodeVx* Leaf = LeafOf(Grid, G)) RightLimit += Leaf->WidthPrn();
  // AreaTop starts at the bottom and rises to the highest cell drawn, group cells included, so the
  // frame at the end encloses just what the page shows.
  Integer AreaTop = Y0;
  Integer X = DataRect.Left;
  for (Integer G = G1; G <= G2; ++G) {
    TDBGridMultiTitleNodeVx* Leaf = LeafOf(Grid, G);
    if (!Leaf) continue;
    TColumnVx* Column = ColumnOfNode(Leaf);
    if (!Column) Column = Grid->Columns()->Columns(G);
    const TRect Cell(X, Y0 - Leaf->HeightPrn(), X + Leaf->WidthPrn(), Y0);
    X = Cell.Right;
    // A column that is not printed takes no room and draws nothing.
    if (Cell.Right > Cell.Left) {
      const TRect Drawn = CheckUseRightToLeftAlignmentForRect(Cell);
      AssignCanvasFont(Column->Title()->Font());
      Canvas->Brush()->SetColor(Colored(Owner) ? Grid->FixedColor() : clWhite);
      const String Text = HasTitleImage(Grid, Column) ? String() : Leaf->Text();
      if (Column->Title()->Orientation() == tohVertical) {
        if (!CalcInfoMode)
          WriteTextVerticalVx(Canvas, Drawn, false, UnitX + TextMarginX, 0, Text, taLeftJustify, tlCenter, true,
                              false);
      } else {
        WriteTextVx(Canvas, Drawn, Colored(Owner), 0, HalfMarginY, Text, taCenter, tlCenter, true, false, TextMarginX,
                    TextMarginX, CalcInfoMode, Grid->UseRightToLeftAlignment(), Grid->UseRightToLeftReading());
      }
      if (HasTitleImage(Grid, Column))
      Owner->DrawClipped(Grid->TitleImages(), VPrinter, Canvas, Drawn, Column->Title()->ImageIndex(), taCenter, CalcInfoMode,
                         ScaleX, ScaleY, ScaledGridWidth, UnscaledRight, UnscaledLeft);
      AddCellLines(*this, Drawn, "ltlbrb");
      AreaTop = std::min(AreaTop, Cell.Top);
    }
    // This stands outside the width test because a group must still be drawn when its first column
    // is not printed. The first leaf of the page climbs too, whatever its place, since its group
    // may have begun on an earlier page.
    if (G == G1 || IsFirstChild(Leaf)) PrintTitleRecurs(Leaf, Cell, First, Last, RightLimit, AreaTop, G == G1);
  }
  const TRect Area = CheckUseRightToLeftAlignmentForRect(TRect(DataRect.Left, AreaTop, X, Y0));
  AddCellLines(*this, Area, "ltrtrb");
  PrintGridTitleTextHeight(First, Last);
}

// Climbs from Node towards the root and draws each ancestor directly above the cell below it; the
// root itself is not drawn. AreaTop is passed by reference and goes back to PrintMultyTitle.
void TPrintDBGridVxRun::PrintTitleRecurs(TDBGridMultiTitleNodeVx* Node, const TRect& NodeRect, Integer, Integer,
                                         Integer RightLimit, Integer& AreaTop, bool PageFirst) {
  TRect NodeCell = NodeRect;
  TDBGridMultiTitleNodeVx* Root = Grid->HeadTree()->Root();
  while (Node->Parent() && Node->Parent() != Root) {
    TDBGridMultiTitleNodeVx* Parent = Node->Parent();
    // Where the parent really starts: left of the node by its earlier siblings.
    Integer Earlier = 0;
    for (Integer I = 0; I < Parent->Count() && Parent->Items(I) != Node; ++I) Earlier += Parent->Items(I)->WidthPrn();
    const TRect Uncut(NodeCell.Left - Earlier, NodeCell.Top - Parent->HeightPrn(),
                      NodeCell.Left - Earlier + Parent->WidthPrn(), NodeCell.Top);
    // C: the part of the parent left of this page; F: the part right of it.
    Integer C = DataRect.Left - Uncut.Left;
    TRect Cut = Uncut;
    if (C <= 0) {
      C = 0;
    } else {
      Cut.Left = DataRect.Left;
    }
    // With the page from 100 to 500 and a parent from 40 to 620, C is 60, F is 120 and the cell
    // drawn is 100 to 500.
    const Integer F = std::max(0, Cut.Right - RightLimit);
    Cut.Right -= F;
    if (Cut.Right > Cut.Left) {
      const TRect Drawn = CheckUseRightToLeftAlignmentForRect(Cut);
      AddCellLines(*this, Drawn, "ltlbrb");
      AreaTop = std::min(AreaTop, Cut.Top);
      AssignCanvasFont(Grid->GetTitleFont());
      if (Colored(Owner)) Canvas->Brush()->SetColor(Grid->FixedColor());
      // Taking C and F off the margins lays the text out over the parent's full width, so a group
      // split between pages shows a part of one centred title on each.
      WriteTextVx(Canvas, Drawn, Colored(Owner), 0, HalfMarginY, Parent->Text(), taCenter, tlCenter, true, false,
                  TextMarginX - C, TextMarginX - F, CalcInfoMode, Grid->UseRightToLeftAlignment(),
                  Grid->UseRightToLeftReading());
    }
    // A parent that is not a first child leaves its own parent to the climb that starts at the
    // first one. The page's first leaf goes on to the top regardless.
    if (!PageFirst && !IsFirstChild(Parent)) break;
    Node = Parent;
    // The uncut cell is passed up, because the offset of earlier siblings at the next level counts
    // from the real left edge.
    NodeCell = Uncut;
  }
}

Integer TPrintDBGridVxRun::GetColNumByVisColNum(Integer K) { return PrnColumns->Columns(K)->Index(); }

void TPrintDBGridVxRun::PrintPanelTitle() {
  const Integer Y0 = DataRect.Top + VertOffset;
  // Height and width both use ScaleX, so the panel keeps its proportions.
  const TRect Block(DataRect.Left, Y0 - TitleHeight, DataRect.Left + Round(GridMasterCellWidth() * ScaleX),
                    Y0 - TitleHeight + Round(GridMasterCellHeight() * ScaleX));
  TDBGridColumnsVx* Cols = Grid->Columns();
  for (Integer G = 0; G < Cols->Count(); ++G) {
    TColumnVx* Column = Cols->Columns(G);
    // Hidden columns have a place in the panel but no title on the screen.
    if (!Column->Visible()) continue;
    const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
    // Edges are rounded rather than widths. A cell ending at 3 and its neighbour starting at 3
    // both round 3 * ScaleX and meet without a gap.
    const TRect Cell(Block.Left + Round(P.Left * ScaleX), Block.Top + Round(P.Top * ScaleX),
                     Block.Left + Round((P.Left + P.Width) * ScaleX), Block.Top + Round((P.Top + P.Height) * ScaleX));
    DrawTitleCell(Column, Cell);
  }
  AddPolyline({Block.Left, Block.Top, Block.Right, Block.Top, Block.Right, Block.Bottom, Block.Left, Block.Bottom,
               Block.Left, Block.Top});
  PrintGridTitleTextHeight(0, PrnColumns->Count() - 1);
}

void TPrintDBGridVxRun::DrawTitleCell(TColumnVx* Column, const TRect& Cell) {
  TColumnTitleVx* Title = Column->Title();
  AssignCanvasFont(Title->Font());
  if (Colored(Owner)) Canvas->Brush()->SetColor(Grid->FixedColor());
  const String Text = HasTitleImage(Grid, Column) ? String() : Title->Caption();
  const TRect Drawn = CheckUseRightToLeftAlignmentForRect(Cell);
  if (Title->Orientation() == tohVertical) {
    if (!CalcInfoMode)
      WriteTextVerticalVx(Canvas, Drawn, false, TextMarginX, 2 * TextMarginY, Text, Title->Alignment(), tlBottom, true,
                          false);
  } else {
    WriteTextVx(Canvas, Drawn, Colored(Owner), TextMarginX, TextMarginY, Text, Title->Alignment(), tlTop, false,
                Title->EndEllipsis(), 0, 0, CalcInfoMode, Grid->UseRightToLeftAlignment(),
                Grid->UseRightToLeftReading());
  }
  if (HasTitleImage(Grid, Column))
      Owner->DrawClipped(Grid->TitleImages(), VPrinter, Canvas, Drawn, Column->Title()->ImageIndex(), Title->Alignment(), CalcInfoMode,
                         ScaleX, ScaleY, ScaledGridWidth, UnscaledRight, UnscaledLeft);
  AddCellLines(*this, Cell, "lbrbrt");
}

void TPrintDBGridVxRun::PrintGridTitleTextHeight(Integer First, Integer Last) {
  const String Text = GetStingListText(Owner->Title());
  if (Text.empty() || TitleTextHeight <= 0) return;
  const Integer Y0 = DataRect.Top + VertOffset;
  Integer Before = 0, Width = 0, After = 0;
  // Splits the printed width by page: widths 100, 200, 150, 50 with First 1 and Last 2 give Before
  // 100, Width 350 and After 50.
  for (Integer K = 0; K < Integer(PageColWidths.size()); ++K)
    (K < First ? Before : K > Last ? After : Width) += PageColWidths[K];
  // A row panel is one block on one page, so nothing lies before or after it and its width comes
  // from the master cell.
  if (Grid->RowPanelActive()) {
    Before = After = 0;
    Width = Round(GridMasterCellWidth() * ScaleX);
  }
  const TRect Box = CheckUseRightToLeftAlignmentForRect(
      TRect(DataRect.Left, Y0 - TitleHeight - TitleTextHeight, DataRect.Left + Width, Y0 - TitleHeight));
  AssignCanvasFont(Grid->GetTitleFont());
  if (Colored(Owner)) Canvas->Brush()->SetColor(Grid->FixedColor());
  const Integer DY = Grid->IsUseMultiTitle() ? Round(Grid->GetVTitleMargin() * ScaleY / 2) : TextMarginY;
  // Laid out over the whole printed grid: every column page shows its part.
  WriteTextVx(Canvas, Box, Colored(Owner), 0, DY, Text, taCenter, tlTop, true, false, TextMarginX - Before,
              TextMarginX - After, CalcInfoMode, Grid->UseRightToLeftAlignment(), Grid->UseRightToLeftReading());
  // The bottom edge is left out because the title row has already drawn it as its own top edge.
  AddCellLines(*this, Box, "lbltrtrb");
}

}  // namespace vx
