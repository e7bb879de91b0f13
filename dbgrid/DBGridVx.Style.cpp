// The data grids' painting policy (the style object) and the grid unit's
// small routines: the layout section name, the wait cursor and turning a
// rectangle over.

#include <algorithm>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/UtilWindow.h"
#include "platform/win/Gdi.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Decides how grid cells, titles and sort markers are coloured and drawn, and tells the attached
// grids when that policy changes. A grid uses its own style or else the default one, and
// AttachStyle keeps it on the list of the style in use; the setters that call Changed reach the
// grids through that list. Cell painting asks the highlight methods for colours, while titles go
// through DrawTitleCellBackground to DrawFixedCellBackground. The screen's colour depth is shared
// by all styles and refreshed on system colour changes. The hooks set here let the grid unit make
// and free the default style.
VX_IMPLEMENT_CLASS(TDBGridVxStyle)

namespace {

TDBGridVxStyle* GDefaultStyle = nullptr;
// -1: a true-colour screen.
Integer GScreenNumColors = -1;
// Depth of nested StartWait calls; the cursor is saved by the first and put back by the last
// StopWait.
Integer GWaitCount = 0;
TCursor GWaitSavedCursor = crDefault;

// Weights on the scale of 0 to 255 for ApproximateColor, used where the highlighting mixes two
// colours by thirds.
constexpr Double OneThird = 255.0 / 3.0;          // 85 1/3
constexpr Double TwoThirds = 2.0 * 255.0 / 3.0;   // 170 2/3

bool TrueColorScreen() { return GScreenNumColors == -1; }

// The fill and text colours of a grid element under the active style.
bool ElementColors(TThemedGrid Element, TColor* Fill, TColor* Text) {
  const TThemedElementDetails D = StyleServices()->GetElementDetails(Element);
  bool Any = false;
  if (Fill) Any |= StyleServices()->GetElementColor(D, ecFillColor, *Fill);
  if (Text) Any |= StyleServices()->GetElementColor(D, ecTextColor, *Text);
  return Any;
}

// Relies on the enumeration order normal, hot, pressed for each kind of fixed cell. Pressed wins
// over hot when both are set.
TThemedGrid FixedElement(TThemedGrid Normal, bool IsTrack, bool IsPressed) {
  if (IsPressed) return static_cast<TThemedGrid>(Normal + 2);
  if (IsTrack) return static_cast<TThemedGrid>(Normal + 1);
  return Normal;
}

// Whether the grid's search panel is active, and the column it found the
// text in (-1: none).
bool SearchPanelActive(TCustomDBGridVx* Grid) { return Grid->Search() && Grid->SearchPanel()->Active(); }
Integer SearchPanelFoundColumn(TCustomDBGridVx* Grid) {
  return Grid->Search() ? Grid->SearchPanel()->FoundColumnIndex() : -1;
}
// Whether the grid edits its filter row.
bool FilterEditing(TCustomDBGridVx* Grid) { return Grid->FilterEdit() && Grid->FilterEdit()->Focused(); }

bool EditorFocused(TCustomDBGridVx* Grid) {
  TInplaceEdit* E = Grid->InplaceEditor();
  return E && Grid->EditorMode() && E->Focused();
}

// Leaves the pen in the given colour; a caller that needs the old one has to restore it. The line
// stops one pixel short of its last point, as GDI lines do, so closed shapes repeat their first
// point.
void PenLine(TCanvas* Canvas, TColor Color, std::vector<TPoint> Points) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Polyline(Points);
}

}  // namespace

// ---------------------------------------------------------------------------
// Unit routines
// ---------------------------------------------------------------------------

TDBGridVxStyle* DBGridVxDefaultStyle() { return GDefaultStyle; }

// Makes another style the default and returns the old one without freeing it. Null is accepted and
// leaves grids without their own style unattached.
TDBGridVxStyle* SetDBGridVxDefaultStyle(TDBGridVxStyle* Style) {
  TDBGridVxStyle* Old = GDefaultStyle;
  // Set before the grids are moved, because AttachStyle finds the new style by reading this
  // variable.
  GDefaultStyle = Style;
  // The grids without a style of their own follow the default.
  if (Old && Old != Style) {
    // Walked from the end, because AttachStyle takes the grid off this very list. Grids with a
    // style of their own stay where they are.
    for (Integer I = Old->GridCount() - 1; I >= 0; --I) {
      TCustomDBGridVx* G = Old->Grids(I);
      if (!G->OwnStyle()) G->AttachStyle();
    }
  }
  if (Style) Style->Changed();
  return Old;
}

Integer DBGridVxScreenNumColors() { return GScreenNumColors; }

namespace {

// The unit's start-up makes the default style and its shut-down frees it,
// unless it was replaced meanwhile: the one who replaced it owns it then.
TDBGridVxStyle* GUnitStyle = nullptr;

// Fills the grid unit's hooks while static objects are constructed, so they are in place before a
// start-up from main code. The grid unit can thus use the style without naming its class.
struct TStyleStartUpHooks {
  TStyleStartUpHooks() {
    TDBGridVxStartUpHooksVx& Hooks = DBGridVxStartUpHooks();
    Hooks.RowDetailPanelControlClass = TRowDetailPanelControlVx::StaticClass();
    Hooks.CreateDefaultStyle = [] {
      // A default style set by the application before the start-up is kept, and GUnitStyle then
      // stays null, so the shut-down will not delete it.
      if (DBGridVxDefaultStyle()) return;
      GUnitStyle = new TDBGridVxStyle(nullptr);
      SetDBGridVxDefaultStyle(GUnitStyle);
    };
    Hooks.FreeDefaultStyle = [] {
      // The destructor of a style clears the default variable, so if the unit's style was already
      // deleted elsewhere the comparison fails and it is not deleted twice.
      if (GUnitStyle && DBGridVxDefaultStyle() == GUnitStyle) delete GUnitStyle;
      GUnitStyle = nullptr;
    };
  }
};
// Exists for its constructor alone, which installs the hooks.
const TStyleStartUpHooks StyleStartUpHooks;

}  // namespace

// Swaps width and height and keeps the top left corner: (10, 20, 110, 50) is 100 by 30 and becomes
// (10, 20, 40, 120). Both sizes are read before an edge is changed.
void OverturnUpRect(TRect& Rect) {
  const Integer W = Rect.Right - Rect.Left;
  const Integer H = Rect.Bottom - Rect.Top;
  Rect.Right = Rect.Left + H;
  Rect.Bottom = Rect.Top + W;
}

// Every call needs a matching StopWait. Just the outermost call saves the cursor; an inner one
// would otherwise save the hourglass and it would stay for good.
void StartWait() {
  if (GWaitCount == 0) {
    GWaitSavedCursor = Screen()->Cursor();
    Screen()->SetCursor(crHourGlass);
  }
  ++GWaitCount;
}

void StopWait() {
  // A surplus StopWait is ignored, so it cannot drive the depth negative and upset the next
  // StartWait.
  if (GWaitCount <= 0) return;
  if (--GWaitCount == 0) Screen()->SetCursor(GWaitSavedCursor);
}

namespace dbgrid {

// Builds the name under which a component's layout is stored. A form gives its class name;
// otherwise the owners' names are joined with dots up to the form, whose class name goes in front
// without a dot: Grid1 in Frame1 on a TMainForm gives TMainFormFrame1.Grid1. Without a form among
// the owners the joined names stand alone, and null gives an empty string.
String GetDefaultSection(TComponent* Component) {
  if (!Component) return String();
  if (dynamic_cast<TCustomForm*>(Component)) return Component->ClassName();
  String Result = Component->Name();
  TComponent* Owner = Component->Owner();
  while (Owner && !dynamic_cast<TCustomForm*>(Owner)) {
    Result = Owner->Name() + "." + Result;
    Owner = Owner->Owner();
  }
  if (Owner) Result = Owner->ClassName() + Result;
  return Result;
}

}  // namespace dbgrid

// ---------------------------------------------------------------------------
// The style object: life and notifications
// ---------------------------------------------------------------------------

TDBGridVxStyle::TDBGridVxStyle(TComponent* AOwner) : TComponent(AOwner) {
  // A hidden window of its own lets the style hear the system's colour-change message, which goes
  // to windows and not to plain components.
  FWindowHandle = AllocateHWnd([this](TMessage& M) { StyleWndProc(M); });
  // Called once by hand, so the colour depth is known before the first message arrives.
  SysColorChanged();
}

TDBGridVxStyle::~TDBGridVxStyle() {
  // The window goes first, so no message can reach a style that is partly destroyed.
  DeallocateHWnd(FWindowHandle);
  FWindowHandle = nullptr;
  // Cleared before the grids are moved: AttachStyle would otherwise find this dying style as the
  // default and leave the grid attached to it.
  if (GDefaultStyle == this) GDefaultStyle = nullptr;
  for (Integer I = FGrids.Count() - 1; I >= 0; --I) {
    // A grid may leave more than itself; the list is read afresh each time.
    if (I >= FGrids.Count()) continue;
    TCustomDBGridVx* G = Grids(I);
    // A grid that owns this choice drops it and falls back to the default style. The others look
    // the default up again, which is null by now if this style was the default.
    if (G->OwnStyle() == this)
      G->SetStyle(nullptr);
    else
      G->AttachStyle();
    // Whatever it did, the grid no longer hangs on this style.
    FGrids.Remove(G);
  }
  FGrids.Clear();
}

TCustomDBGridVx* TDBGridVxStyle::Grids(Integer Index) const { return static_cast<TCustomDBGridVx*>(FGrids.Items(Index)); }

void TDBGridVxStyle::Changed() {
  for (Integer I = 0; I < FGrids.Count(); ++I) Grids(I)->StyleVxChanged();
}

// A grid is listed once however often it is added, so a change notifies it once.
void TDBGridVxStyle::AddChangeNotification(TCustomDBGridVx* Grid) {
  if (Grid && FGrids.IndexOf(Grid) < 0) FGrids.Add(Grid);
}

void TDBGridVxStyle::RemoveChangeNotification(TCustomDBGridVx* Grid) { FGrids.Remove(Grid); }

bool TDBGridVxStyle::GridInChangeNotification(TCustomDBGridVx* Grid) const { return FGrids.IndexOf(Grid) >= 0; }

void TDBGridVxStyle::RemoveAllChangeNotification() { FGrids.Clear(); }

// Like the setters below, it leaves an unchanged value alone, which spares the attached grids a
// needless notification.
void TDBGridVxStyle::SetGradientEnabledInClassicTheme(bool Value) {
  if (FGradientEnabledInClassicTheme == Value) return;
  FGradientEnabledInClassicTheme = Value;
  Changed();
}

void TDBGridVxStyle::SetLuminateSelection(bool Value) {
  if (FLuminateSelection == Value) return;
  FLuminateSelection = Value;
  Changed();
}

void TDBGridVxStyle::SetSelectionColor(TColor Value) {
  if (FSelectionColor == Value) return;
  FSelectionColor = Value;
  Changed();
}

void TDBGridVxStyle::SetSelectionFontColor(TColor Value) {
  if (FSelectionFontColor == Value) return;
  FSelectionFontColor = Value;
  Changed();
}

void TDBGridVxStyle::SetSortMarkerStyle(TSortMarkerStyleVx Value) {
  if (FSortMarkerStyle == Value) return;
  FSortMarkerStyle = Value;
  Changed();
}

// Until a value has been set explicitly, the answer follows the current draw style and may change
// with it.
bool TDBGridVxStyle::IsDrawFocusRect() { return FIsDrawFocusRectStored ? FIsDrawFocusRect : DefaultIsDrawFocusRect(); }

void TDBGridVxStyle::SetIsDrawFocusRect(bool Value) {
  // The first call goes through even when the value equals the field, since it turns a followed
  // default into a fixed choice.
  if (FIsDrawFocusRectStored && FIsDrawFocusRect == Value) return;
  FIsDrawFocusRectStored = true;
  FIsDrawFocusRect = Value;
  Changed();
}

bool TDBGridVxStyle::DefaultIsDrawFocusRect() {
  TGridDrawStyleVx* S = GridDefaultDrawStyleVx();
  // Without a draw style to ask, the focus rectangle is drawn.
  return S ? S->DrawFocusFrame() : true;
}

void TDBGridVxStyle::StyleWndProc(TMessage& Message) {
  if (Message.Msg == WM_SYSCOLORCHANGE) {
    // An exception must not pass through the window procedure into Windows, so it is shown through
    // the application's handler instead.
    try {
      SysColorChanged();
    } catch (...) {
      Application()->HandleException(this);
    }
    return;
  }
  Message.Result = DefWindowProc(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
}

// Asks about the whole screen through a device context for no particular window, which has to be
// released again.
void TDBGridVxStyle::GetScreenColorCaps(Integer& NumColors, Integer& BitsPerPixel) {
  HDC DC = GetDC(nullptr);
  NumColors = GetDeviceCaps(DC, NUMCOLORS);
  BitsPerPixel = GetDeviceCaps(DC, BITSPIXEL);
  ReleaseDC(nullptr, DC);
}

// Sets the depth that the highlighting reads, where -1 means true colour. A screen with 16 bits
// per pixel becomes -1, while one with 8 bits and 20 colours stays at 20 and gets the plain system
// colours.
void TDBGridVxStyle::SysColorChanged() {
  Integer NumColors = -1;
  Integer Bits = 24;
  GetScreenColorCaps(NumColors, Bits);
  GScreenNumColors = NumColors;
  if (NumColors > 1 && Bits > 8) GScreenNumColors = -1;
  // The cached button pictures were painted in the old system colours and have to be made again.
  ClearButtonsBitmapCache();
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

TColor TDBGridVxStyle::NearestGridColor(TCustomDBGridVx* Grid, TColor Color) {
  TCanvas* C = Grid ? Grid->Canvas() : nullptr;
  if (!C || !Grid->HandleAllocated()) return Color;
  return static_cast<TColor>(GetNearestColor(C->Handle(), ColorToRGB(Color)));
}

TColor TDBGridVxStyle::LightenColor(TColor AColor, TColor GlassColor, bool Ungray) {
  return LightenColorVx(AColor, GlassColor, Ungray);
}

// clDefault stands for "not set" and is replaced by the system colour here, so callers should use
// this method and not the field.
TColor TDBGridVxStyle::GetSelectionColor() { return FSelectionColor == clDefault ? clHighlight : FSelectionColor; }

TColor TDBGridVxStyle::GetSelectionFontColor() {
  return FSelectionFontColor == clDefault ? clHighlightText : FSelectionFontColor;
}

TColor TDBGridVxStyle::GetSelectionInactiveColor() {
  // When not set, the inactive colour is the gray form of the selection colour in use, so it
  // follows a custom selection colour too.
  return FSelectionInactiveColor == clDefault ? ColorToGray(GetSelectionColor()) : FSelectionInactiveColor;
}

Integer TDBGridVxStyle::GetDataCellHorzOffset(TCustomDBGridVx*, TColumnVx*) {
  // A negative offset means "not set" and gives 3 pixels; 0 is a valid choice and is kept.
  return FDataCellHorzOffset < 0 ? 3 : FDataCellHorzOffset;
}

TColor TDBGridVxStyle::DefaultGetSubtitleRowColor(TCustomDBGridVx* Grid) {
  return ApproximateColor(Grid->Color(), Grid->FixedColor(), 8);
}

// The handler receives the computed colour and may replace it; if it leaves it alone, the default
// stands.
TColor TDBGridVxStyle::GetSubtitleRowColor(TCustomDBGridVx* Grid) {
  TColor C = DefaultGetSubtitleRowColor(Grid);
  if (FOnGetSubtitleRowColor) FOnGetSubtitleRowColor(Grid, C);
  return C;
}

TColor TDBGridVxStyle::GetGroupPanelColor(TCustomDBGridVx* Grid) {
  return ApproximateColor(Grid->FixedColor(), Grid->GridLineColors()->GetBrightColor(), 128);
}

// Under a custom style a column left at the grid's colour takes the style's colour alone. A column
// with a colour of its own gets a mix of both, so that it still stands out without leaving the
// style.
TColor TDBGridVxStyle::GetColumnColor(TColumnVx* Column) {
  if (!IsCustomStyleActive()) return Column->Color();
  TCustomDBGridVx* G = Column->Grid();
  const TColor StyleColor = StyleServices()->GetStyleColor(scGrid);
  if (!G || Column->Color() == G->Color()) return StyleColor;
  return ApproximateColor(StyleColor, Column->Color(), 85);
}

// Works like GetColumnColor for the text: a font colour that differs from the grid's is mixed into
// the style's, and a selected cell starts from the style's selected text colour.
TColor TDBGridVxStyle::GetColumnFontColor(TColumnVx* Column, TGridDrawState AState) {
  const TColor Own = Column->Font()->Color();
  if (!IsCustomStyleActive()) return Own;
  TCustomDBGridVx* G = Column->Grid();
  const TColor StyleFont =
      StyleServices()->GetStyleFontColor(AState.Contains(gdSelected) ? sfGridItemSelected : sfGridItemNormal);
  if (!G || Own == G->Font()->Color()) return StyleFont;
  return ApproximateColor(StyleFont, Own, 85);
}

// Themed glyphs need Windows themes without a custom style; in the other cases the classic ones
// are used.
TTreeViewGlyphStyleVx TDBGridVxStyle::GetActualTreeGlyphStyle(TCustomDBGridVx*) {
  return !ThemesEnabled() || IsCustomStyleActive() ? tvgsClassicVx : tvgsThemedVx;
}

bool TDBGridVxStyle::IsCustomStyleActive() const { return CustomStyleActive(); }

// ---------------------------------------------------------------------------
// Cell highlighting
// ---------------------------------------------------------------------------

bool TDBGridVxStyle::HighlightDataCellColor(TCustomDBGridVx* Grid, Integer ACol, Integer ARow, Integer DataCol,
                                            Integer DataRow, const String&, TGridDrawState State,
                                            bool InMultiSelection, TColor& AColor, TFont* AFont) {
  // Keeps the colour the cell came with, because the hot-track step at the end mixes back towards
  // it after AColor has changed.
  const TColor InColor = AColor;
  const TDBGridOptions Opt = Grid->Options();
  const TDBGridVxOptions OptVx = Grid->OptionsVx();
  const Integer CurRow = Grid->Row();
  const bool RowSelect = Opt.Contains(dgRowSelect);
  const bool AlwaysShow = Opt.Contains(dgAlwaysShowSelection);

  // 1. Whether the cell is selected.
  bool Highlight = false;
  bool FocusHighlight = false;
  // A cell in a multi-selection counts as selected whatever the focus is. State is a local copy,
  // so adding gdSelected affects the themed test below but not the caller.
  if (Grid->DataLink()->Active() && InMultiSelection) {
    Highlight = true;
    State.Include(gdSelected);
  } else {
    // While the filter row is being edited the keyboard belongs to it, so the data row does not
    // get the focus highlight.
    FocusHighlight = Grid->Focused() && OptVx.Contains(dghHighlightFocus) && !FilterEditing(Grid);
    // Extends the highlight to the rest of the current row. DataRow leaves out the rows above the
    // data, hence the offset: data row 4 with an offset of 1 is grid row 5. The current cell
    // itself is left out, as is any grid with a selection of another type.
    if (OptVx.Contains(dghRowHighlight) && DataRow + Grid->GetTopDataOffset() == CurRow &&
        Grid->Selection()->SelectionType() == gstNon && DataCol != Grid->GetSelectedIndex() &&
        (AlwaysShow || FocusHighlight || EditorFocused(Grid))) {
      FocusHighlight = true;
      State.Include(gdSelected);
    }
    // Being selected is not enough: the selection must also be visible, either because it is shown
    // at all times or because the focus highlight applies.
    Highlight = (State.Contains(gdSelected) || (ARow == CurRow && RowSelect && State.Contains(gdRowSelected))) &&
                (AlwaysShow || FocusHighlight);
    // During a locked update the highlight of single cells is held back; with row selection it
    // stays.
    if (Grid->UpdateLock() > 0 && !RowSelect) Highlight = false;
  }

  // 2, 3. Themed or not, and the selection colours.
  const bool Themed = Grid->IsDrawCellSelectionThemed(ACol, ARow, State);
  const bool CustomStyle = IsCustomStyleActive();
  TColor SelColor = GetSelectionColor();
  TColor SelFontColor = GetSelectionFontColor();
  if (!Themed) {
    // If the style does not define these colours, the selection colours fetched above remain the
    // starting values.
    if (CustomStyle) ElementColors(tgClassicCellSelected, &SelColor, &SelFontColor);
  } else if (ThemedSelectionEnabled()) {
    // A single themed selection keeps the cell's own colour as its base, while a multi-selection
    // is tinted with the selection colour.
    SelColor = InMultiSelection ? ApproximateColor(AColor, GetSelectionColor(), OneThird) : AColor;
    if (!ElementColors(tgCellSelected, nullptr, &SelFontColor)) SelFontColor = GetSelectionFontColor();
  }

  const TGridCoord Hot = Grid->HotTrackCell();
  const bool HotTrack = OptVx.Contains(dghHotTrack);
  const bool HotInRow = Hot.Y == ARow;
  const bool TrueColor = TrueColorScreen();
  auto LightenNearest = [&](TColor C, TColor Glass, bool Ungray) {
    return NearestGridColor(Grid, LightenColor(C, Glass, Ungray));
  };

  if (Highlight) {
    const bool SearchActive = SearchPanelActive(Grid);
    if (!Grid->IsSelectionActive()) {
      // 4.1 The grid does not have the focus.
      const bool CurrentCell = ARow == CurRow && (ACol == Grid->Col() || RowSelect);
      // Strengthens the colour under the mouse. It works on AColor as it is at the moment of the
      // call, so it has to come after the base colour is set.
      auto HotBlend = [&] {
        if (HotTrack && HotInRow && (Hot.X == ACol || RowSelect))
          AColor = ApproximateColor(AColor, LightenColor(AColor, SelColor, true), TwoThirds);
      };
      if (CurrentCell && (AlwaysShow || FocusHighlight)) {
        // With native themes the text colour is left as it was; it changes for plain selections
        // and under a custom style.
        if (!(Themed && !CustomStyle)) AFont->SetColor(SelFontColor);
        // A themed selection keeps the cell's colour here; the gray inactive colour is for the
        // plain one.
        if (!Themed) AColor = GetSelectionInactiveColor();
        HotBlend();
      } else if (TrueColor) {
        // The other selected cells are just shaded while the grid has no focus, and their text
        // colour stays.
        AColor = LightenNearest(AColor, clBtnShadow, false);
        HotBlend();
      } else {
        AColor = clBtnFace;
      }
    } else {
      // 4.2 The grid has the focus.
      const bool CurrentCell = ARow == CurRow && (DataCol == Grid->GetSelectedIndex() || RowSelect);
      // While the search panel is active the current cell does not get the full selection colour,
      // so that the cell with the found text can stand out.
      if (CurrentCell && !SearchActive) {
        AColor = SelColor;
        // The text colour changes together with the background for a plain selection; a themed one
        // leaves the font alone.
        if (!Themed) AFont->SetColor(SelFontColor);
      } else if (FLuminateSelection && TrueColor) {
        if (CurrentCell) {
          // Reached for the current cell during a search: it is lightened when its row is under
          // the mouse and otherwise keeps its colour up to the mix below.
          if (HotInRow && Grid->CanHotTackCell(ACol, ARow)) AColor = LightenNearest(AColor, SelColor, true);
        } else {
          AColor = LightenNearest(AColor, SelColor, true);
          if (HotTrack && OptVx.Contains(dghRowHighlight) && HotInRow &&
              ((Hot.X == ACol && ACol != Grid->Col()) || RowSelect))
            AColor = ApproximateColor(AColor, SelColor, OneThird);
        }
        // Mutes the selected cells during a search by mixing in the inactive selection colour.
        if (SearchActive) AColor = ApproximateColor(AColor, GetSelectionInactiveColor(), OneThird);
      }
    }
    // 4.3 The cell the search panel found.
    const Integer Found = SearchPanelFoundColumn(Grid);
    // Comes after the other cases because it replaces their result: the found cell in the current
    // row gets its own mix and the selection's text colour. A found column of -1 means no hit.
    if (SearchActive && ARow == CurRow && Found >= 0 && DataCol == Found) {
      AColor = ApproximateColor(SelColor, GetSelectionInactiveColor(), TwoThirds);
      AFont->SetColor(SelFontColor);
    }
    return true;
  }

  // 5. Only hot tracking changes a cell that is not selected.
  if (TrueColor && HotTrack && HotInRow && Grid->CanHotTackCell(ACol, ARow) && Hot.X >= Grid->IndicatorOffset()) {
    if (!OptVx.Contains(dghRowHighlight) && !RowSelect) {
      if (Hot.X == ACol) AColor = LightenNearest(AColor, SelColor, true);
    } else {
      AColor = LightenNearest(AColor, SelColor, true);
      // The whole row is lit here. Cells other than the one under the mouse are drawn back towards
      // their original colour, so the hot cell is the strongest; with row selection all cells get
      // the same mix.
      if (!(Hot.X == ACol && !RowSelect)) AColor = ApproximateColor(AColor, InColor, TwoThirds);
    }
  }
  // False tells the caller that the cell is not selected, even though hot tracking may have
  // changed AColor.
  return false;
}

// Colours cells outside the data for a multi-selection and returns whether it did. Outside a
// multi-selection, colour and font are left untouched.
bool TDBGridVxStyle::HighlightNoDataCellColor(TCustomDBGridVx* Grid, Integer, Integer ARow, Integer, Integer,
                                              TCellAreaTypeVx CellType, TGridDrawState, bool InMultiSelection,
                                              TColor& AColor, TFont* AFont) {
  (void)ARow;
  if (!InMultiSelection) return false;
  const bool Indicator = CellType.HorzType == hctIndicatorVx && CellType.VertType != vctAboveFooterVx;
  const bool DataTitle = CellType.HorzType == hctDataVx &&
                         (CellType.VertType == vctTitleVx || CellType.VertType == vctSubTitleVx);
  // A footer that still has the fixed colour is treated like a title. One with a colour of its own
  // follows the same rules as ordinary selected cells below.
  const bool PlainFooter = CellType.HorzType == hctDataVx && CellType.VertType == vctFooterVx &&
                           AColor == Grid->FixedColor();
  if (Indicator || DataTitle || PlainFooter) {
    if (IsCustomStyleActive()) {
      AColor = ApproximateColor(RGB(64, 64, 64), Grid->InternalFixedColor(), 63);
      AFont->SetColor(Grid->InternalFixedFontColor());
    } else {
      AColor = ApproximateColor(RGB(64, 64, 64), clHighlight, 63);
      AFont->SetColor(clWhite);
    }
    return true;
  }
  if (Grid->IsSelectionActive()) {
    // Lightening keeps the text colour, because the result stays close to the cell's own colour.
    // The full highlight colour needs the matching highlight text.
    if (FLuminateSelection && TrueColorScreen()) {
      AColor = LightenColor(AColor, clHighlight, true);
    } else {
      AColor = clHighlight;
      AFont->SetColor(clHighlightText);
    }
  } else if (TrueColorScreen()) {
    AColor = LightenColor(AColor, clBtnShadow, false);
  } else {
    AColor = clBtnFace;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Fixed cells
// ---------------------------------------------------------------------------

TThemedElementDetails TDBGridVxStyle::GetThemeTitleFillElement(bool AIsDown, bool AIsSelected) const {
  // A selected title is drawn as if pressed, so both states share one theme element.
  const bool Down = AIsDown || AIsSelected;
  if (FThemeTitleFillElement == gtfeSplitButtonVx)
    return StyleServices()->GetElementDetails(static_cast<TThemedToolBar>(Down ? 20 : 19));
  return StyleServices()->GetElementDetails(Down ? thHeaderItemPressed : thHeaderItemNormal);
}

// Enlarges the rectangle a theme is drawn into, so that the theme's own edges fall outside the
// cell and are clipped off, leaving room for the grid lines. A header cell (0, 0, 100, 20) with
// both flags becomes (0, 0, 102, 22). The flags choose sides crosswise: a horizontal border moves
// the bottom, a vertical one the right.
void TDBGridVxStyle::GetThemeTitleFillRect(TRect& AFillRect, bool IncVerBoundary, bool IncHorzBoundary) const {
  if (FThemeTitleFillElement == gtfeSplitButtonVx) {
    AFillRect.Left -= 1;
    AFillRect.Top -= 1;
    AFillRect.Right += 1;
    AFillRect.Bottom += 1;
    return;
  }
  if (IncHorzBoundary) AFillRect.Bottom += 2;
  if (IncVerBoundary) AFillRect.Right += 2;
}

void TDBGridVxStyle::GetCustomStyleFixedColors(TColor& AFillColor, TColor& ATextColor, TColor& AStartColor,
                                               TColor& AEndColor, TGridCellFillStyleVx FillStyle, bool IsTrack,
                                               bool IsPressed) {
  // All four start as clNone, which callers read as "the style gives no colour". They stay so
  // without a custom style or for a fill style not listed below.
  AFillColor = ATextColor = AStartColor = AEndColor = clNone;
  if (!IsCustomStyleActive()) return;
  TThemedGrid Normal;
  switch (FillStyle) {
    case cfstThemedVx: Normal = tgFixedCellNormal; break;
    case cfstSolidVx: Normal = tgClassicFixedCellNormal; break;
    case cfstGradientVx: Normal = tgGradientFixedCellNormal; break;
    default: return;
  }
  const TThemedElementDetails D = StyleServices()->GetElementDetails(FixedElement(Normal, IsTrack, IsPressed));
  StyleServices()->GetElementColor(D, ecFillColor, AFillColor);
  StyleServices()->GetElementColor(D, ecTextColor, ATextColor);
  // Gradient colours are looked up just for the gradient fill; for the other fills they stay
  // clNone.
  if (FillStyle == cfstGradientVx) {
    StyleServices()->GetElementColor(D, ecGradientColor1, AStartColor);
    StyleServices()->GetElementColor(D, ecGradientColor2, AEndColor);
  }
}

// Reuses the custom-style lookup and drops the fill and text colours. Without a custom style both
// gradient ends come back as clNone.
void TDBGridVxStyle::GetDefaultFixedGradientColor(TColor& AStartColor, TColor& AEndColor, bool IsTrack,
                                                  bool IsPressed) {
  TColor Fill, Text;
  GetCustomStyleFixedColors(Fill, Text, AStartColor, AEndColor, cfstGradientVx, IsTrack, IsPressed);
}

void TDBGridVxStyle::DrawCustomStyleCellBackground(TCustomDBGridVx* Grid, TCanvas* Canvas, const TRect& ARect,
                                                   TGridCellFillStyleVx, TColor AColor, TGridDrawState AState,
                                                   Integer, Integer, bool CellPressed, const TRect& ClipRect) {
  if (!IsCustomStyleActive()) {
    Canvas->Brush()->SetColor(AColor);
    Canvas->FillRect(ARect);
    return;
  }
  // An empty clip rectangle means that the cell itself is the limit.
  TRect Clip = ClipRect.IsEmpty() ? ARect : ClipRect;
  const TThemedElementDetails D = StyleServices()->GetElementDetails(
      FixedElement(tgClassicFixedCellNormal, AState.Contains(gdHotTrack), CellPressed));
  HDC DC = Canvas->Handle();
  const Integer Saved = SaveDC(DC);
  {
    TScopeGuard Cleanup([&] { RestoreDC(DC, Saved); });
    // The clip has to be mirrored within the client width for a right-to-left grid: at a width of
    // 200 a clip from 10 to 50 becomes 150 to 190.
    if (Grid->UseRightToLeftAlignment()) {
      const Integer W = Grid->ClientWidth();
      Clip = TRect(W - Clip.Right, Clip.Top, W - Clip.Left, Clip.Bottom);
    }
    IntersectClipRect(DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
    StyleServices()->DrawElement(DC, D, ARect);
  }
  TColor Text = clNone;
  // Set after the device context has been restored, so the style's text colour is not part of the
  // state that was rolled back.
  if (StyleServices()->GetElementColor(D, ecTextColor, Text) && Text != clNone) Canvas->Font()->SetColor(Text);
}

// Paints the background and edges of a title or other fixed cell and returns in InsideRect what is
// left for the content. Each drawn line takes its pixel off InsideRect, so the order of the steps
// decides where the next line lands. S is also an output: a custom style turns off the 3D edge and
// may change the font colour.
void TDBGridVxStyle::DrawFixedCellBackground(TCustomDBGridVx* Grid, TCanvas* Canvas, const TRect& ARect,
                                             bool FillInside, TRect& InsideRect, TGridDrawState AState,
                                             TDBGridDrawFixedStateVx& S) {
  InsideRect = ARect;
  const bool CustomStyle = IsCustomStyleActive();
  if (CustomStyle) S.The3DRect = false;
  HDC DC = Canvas->Handle();
  const bool Clipped = !S.ClipRect.IsEmpty();
  const Integer Saved = Clipped ? SaveDC(DC) : 0;
  // The line covers Y1 up to but not including Y2, which lets segments follow one another without
  // overlapping.
  auto VLine = [&](TColor Color, Integer X, Integer Y1, Integer Y2) {
    Canvas->Pen()->SetColor(Color);
    Canvas->Polyline({TPoint(X, Y1), TPoint(X, Y2)});
  };
  // The saved state exists only when a clip was asked for, so the guard tests the same flag before
  // restoring it.
  TScopeGuard Restore([&] {
    if (Clipped) RestoreDC(DC, Saved);
  });
  if (Clipped) IntersectClipRect(DC, S.ClipRect.Left, S.ClipRect.Top, S.ClipRect.Right, S.ClipRect.Bottom);
  const bool BorderFlag = S.VertBorderInFillStyle || S.HorzBorderInFillStyle;
  const bool FlatOrGradient = Grid->Flat() || S.FillStyle == cfstGradientVx;
  if (S.FillStyle == cfstThemedVx) {
    TRect Fill = ARect;
    TRect Clip;
    // If the fill style does not draw both borders itself, the theme is drawn larger than the cell
    // and clipped to it, which removes the theme's edge on that side. An empty Clip means no extra
    // clipping.
    if (!(S.VertBorderInFillStyle && S.HorzBorderInFillStyle) && !S.DrawByThemesOverLines) {
      Clip = ARect;
      GetThemeTitleFillRect(Fill, !S.VertBorderInFillStyle, !S.HorzBorderInFillStyle);
    }
    if (CustomStyle)
      DrawCustomStyleCellBackground(Grid, Canvas, Fill, S.FillStyle, Grid->FixedColor(), AState, 0, 0, S.Pressed,
                                    Clip);
    else
      Grid->FillCellRect(Canvas, cfstThemedVx, Fill, S.Pressed, S.Selected, Clip, S.The3DRect, false,
                         S.StartGradientColor);
    // Keeps the content off the theme's edges: a cell (0, 0, 100, 20) leaves (2, 1, 98, 19), and
    // one row less at the bottom if the theme drew the horizontal border.
    InsideRect.Left += 2;
    InsideRect.Top += 1;
    InsideRect.Right -= 2;
    InsideRect.Bottom -= 1;
    if (S.HorzBorderInFillStyle) InsideRect.Bottom -= 1;
  } else {
    // 3.1 The line under the cell that the fill style draws itself.
    if (S.HorzBorderInFillStyle && S.HorzLineColor != clNone) {
      Canvas->Pen()->SetColor(S.HorzLineColor);
      Canvas->Polyline({TPoint(InsideRect.Left, InsideRect.Bottom - 1), TPoint(InsideRect.Right, InsideRect.Bottom - 1)});
      InsideRect.Bottom -= 1;
    }
    // 3.2 The 3D edge.
    if (S.The3DRect) {
      // Flat grids and gradient fills get the lighter edge; the raised one takes a pixel on the
      // right as well, which is why the right side is reduced separately below.
      const bool Raised = !FlatOrGradient;
      Canvas->Brush()->SetColor(S.FillColor);
      if (BorderFlag) {
        Grid->DrawEdgeVx(Canvas, InsideRect, S.Pressed, S.Selected, false, false, !Raised);
        InsideRect.Top += 1;
        InsideRect.Bottom -= 1;
      } else {
        Grid->DrawEdgeVx(Canvas, InsideRect, S.Pressed, S.Selected, true, Raised, !Raised);
        InsideRect.Top += 1;
        InsideRect.Bottom -= 1;
        InsideRect.Left += 1;
        if (Raised) InsideRect.Right -= 1;
        if (!Raised && S.FillStyle == cfstSolidVx) {
          // The flat edge leaves the last column of a solid cell unpainted, so it is filled here
          // and then taken off the inside.
          VLine(S.FillColor, InsideRect.Right - 1, InsideRect.Top, InsideRect.Bottom);
          InsideRect.Right -= 1;
        }
      }
    }
    if (FillInside) {
      // 3.3 The fill and its inner lines.
      Grid->FillCellRect(Canvas, S.FillStyle, InsideRect, S.Pressed, S.Selected, TRect(), false, false,
                         S.StartGradientColor);
      // The separator stops 2 pixels short at the top and bottom, with the fill showing there, so
      // neighbouring titles look joined at the edges.
      if (S.VertBorderInFillStyle) {
        VLine(S.VertLineColor, InsideRect.Right - 1, InsideRect.Top + 2, InsideRect.Bottom - 2);
        InsideRect.Right -= 1;
      }
      // A light line on the left completes the 3D look beside the neighbour's separator. It is
      // left out for flat grids, gradients and custom styles.
      if (BorderFlag && S.The3DRect && !CustomStyle && !Grid->Flat() && S.FillStyle != cfstGradientVx)
        VLine(clBtnHighlight, InsideRect.Left, InsideRect.Top + 2, InsideRect.Bottom - 2);
      InsideRect.Left += 1;
      InsideRect.Right -= 1;
      if (FlatOrGradient) {
        InsideRect.Right -= 1;
        if (!S.The3DRect) InsideRect.Left += 1;
      }
    } else {
      // 3.4 Only the edges; the caller fills the rest.
      if (S.VertBorderInFillStyle) {
        const Integer X = InsideRect.Right - 1;
        // The caller fills the inside, so this column has to be painted in full here: 2 pixels of
        // fill, the separator, 2 pixels of fill. At a height of 20 that is rows 0-1, 2-17 and
        // 18-19.
        VLine(S.FillColor, X, InsideRect.Top, InsideRect.Top + 2);
        VLine(S.VertLineColor, X, InsideRect.Top + 2, InsideRect.Bottom - 2);
        VLine(S.FillColor, X, InsideRect.Bottom - 2, InsideRect.Bottom);
        InsideRect.Right -= 1;
      }
      if (BorderFlag) {
        // The left column is taken off the inside as well and so has to be painted here, with the
        // light 3D line or in plain fill colour.
        const Integer X = InsideRect.Left;
        if (!S.The3DRect || CustomStyle || FlatOrGradient) {
          VLine(S.FillColor, X, InsideRect.Top, InsideRect.Bottom);
        } else {
          VLine(S.FillColor, X, InsideRect.Top, InsideRect.Top + 2);
          VLine(clBtnHighlight, X, InsideRect.Top + 2, InsideRect.Bottom - 2);
          VLine(S.FillColor, X, InsideRect.Bottom - 2, InsideRect.Bottom);
        }
        InsideRect.Left += 1;
      }
    }
  }
  if (CustomStyle) {
    TColor Fill, Text, Start, End;
    // Passes the style's text colour back through S, so the caller can write the title in a colour
    // that suits the background.
    GetCustomStyleFixedColors(Fill, Text, Start, End, S.FillStyle, S.HotTrack, S.Pressed);
    if (Text != clNone) S.FontColor = Text;
  }
}

// Translates the title's state into the general description of a fixed cell and lets
// DrawFixedCellBackground do the painting. Without a title state the defaults of S apply, except
// for the clip, the hot flag and the line colours.
void TDBGridVxStyle::DrawTitleCellBackground(TCustomDBGridVx* Grid, TColumnVx*, TCanvas* Canvas, const TRect& ARect,
                                             bool FillInside, TRect& InsideRect, TGridDrawState AState,
                                             TDBGridDrawTitleCellParamsVx* ATitleState, const TRect& ClipRect) {
  InsideRect = TRect();
  TDBGridDrawFixedStateVx S;
  S.ClipRect = ClipRect;
  // Read before painting, because painting under a custom style can change the canvas font. The
  // colour the caller chose is put back at the end.
  const TColor SavedFontColor = ATitleState ? ATitleState->Font()->Color() : Canvas->Font()->Color();
  // The titles' own fill style decides, not whether the two colours
  // differ: a solid title whose second colour is left at the grid's
  // colour would otherwise paint as a gradient.
  TGridCellFillStyleVx TitleFill = Grid->TitleParams()->GetActualFillStyle();
  // Whether a title is themed is decided by its state below; this value is the fill for titles
  // that are not, so themed and default both turn into solid.
  if (TitleFill == cfstThemedVx || TitleFill == cfstDefaultVx) TitleFill = cfstSolidVx;
  if (ATitleState) {
    S.FillColor = ATitleState->Color();
    S.StartGradientColor = ATitleState->SecondColor();
    S.EndGradientColor = ATitleState->Color();
    S.DrawByThemesOverLines = ATitleState->DrawByThemesOverLines();
    S.HorzBorderInFillStyle = ATitleState->HorzBorderInFillStyle();
    S.VertBorderInFillStyle = ATitleState->VertBorderInFillStyle();
    S.The3DRect = ATitleState->Draw3DBorder();
    S.Pressed = ATitleState->Down();
    // A title in a multi-selection is painted in the same way as a highlighted one.
    S.Selected = ATitleState->Highlight() || ATitleState->CellMultiSelected();
    S.FillStyle = ATitleState->DrawByThemes() ? cfstThemedVx : TitleFill;
  }
  S.HotTrack = AState.Contains(gdHotTrack);
  S.HorzLineColor = Grid->TitleParams()->GetHorzLineColor();
  S.VertLineColor = Grid->TitleParams()->GetVertLineColor();
  DrawFixedCellBackground(Grid, Canvas, ARect, FillInside, InsideRect, AState, S);
  if (IsCustomStyleActive()) {
    Canvas->Font()->SetColor(SavedFontColor);
    if (ATitleState) ATitleState->Font()->SetColor(SavedFontColor);
  }
}

// ---------------------------------------------------------------------------
// Sort markers
// ---------------------------------------------------------------------------

TSize TDBGridVxStyle::GetSortMarkerSize(TCanvas* Canvas, TSortMarkerStyleVx SMStyle) {
  TVexorDrawStyleVx* DS = VexorDrawStyle();
  if (!DS || !DS->SortmarkerPainter()) return TSize{0, 0};
  return DS->SortmarkerPainter()->GetSorMarkerSize(Canvas, SMStyle);
}

void TDBGridVxStyle::DrawSortMarker(TCanvas* Canvas, TSortMarkerStyleVx SMStyle, TColumnVx* Column,
                                    TSortMarkerVx Direction, bool Selected, const TRect& ARect) {
  TColor Bright = clDefault, Dark = clDefault, Fill = clDefault;
  // The colours are worked out by the style and merely handed to the painter, so a derived painter
  // need not know about grids.
  GetSortMarkerColors(SMStyle, Column, Direction, Selected, Bright, Dark, Fill);
  TVexorDrawStyleVx* DS = VexorDrawStyle();
  if (!DS || !DS->SortmarkerPainter()) return;
  DS->SortmarkerPainter()->Draw(Canvas, SMStyle, Direction, ARect, Bright, Dark, Fill);
}

void TDBGridVxStyle::GetSortMarkerColors(TSortMarkerStyleVx SMStyle, TColumnVx* Column, TSortMarkerVx,
                                         bool Selected, TColor& FrameBrightColor, TColor& FrameDarkColor,
                                         TColor& FillColor) {
  // A null column or a column without a grid is allowed; system colours then stand in for the
  // grid's.
  TCustomDBGridVx* G = Column ? Column->Grid() : nullptr;
  TGridLineColorsVx* Lines = G ? G->GridLineColors() : nullptr;
  const TColor LineDark = Lines ? Lines->GetDarkColor() : clGray;
  const TColor LineBright = Lines ? Lines->GetBrightColor() : clSilver;
  const TColor FixedFont = G ? G->InternalFixedFontColor() : clWindowText;
  const TColor Fixed = G ? G->InternalFixedColor() : clBtnFace;
  const bool CustomStyle = IsCustomStyleActive();
  switch (SMStyle) {
    case smstDefaultVx:
    case smstClassicVx:
    case smstFrameVx:
      FrameBrightColor = FillColor = clDefault;
      if (CustomStyle && !Selected)
        FrameDarkColor = ApproximateColor(FixedFont, Fixed, 65);
      else if (!Selected)
        FrameDarkColor = ApproximateColor(LineDark, cl3DDkShadow, 50);
      else
        FrameDarkColor = GetSelectionFontColor();
      // These three styles are drawn with a single line colour. On a selected title it is the
      // selection's text colour, so the marker stays readable on the highlight.
      break;
    case smst3DFrameVx:
      FillColor = clDefault;
      FrameBrightColor = clWindow;
      FrameDarkColor = ApproximateColor(LineDark, cl3DDkShadow, 85);
      break;
    case smstSolidVx: {
      FrameBrightColor = FrameDarkColor = FillColor = clDefault;
      if (CustomStyle && !Selected) {
        FillColor = ApproximateColor(FixedFont, Fixed, 128);
      } else if (!Selected) {
        // Themed titles with the line colours left alone take the dark line colour.
        const bool ThemedTitle = G && G->TitleParams()->GetActualFillStyle() == cfstThemedVx;
        // A missing line-colour object counts as unset too, since LineDark has then already fallen
        // back to clGray.
        const bool DarkUnset = !Lines || Lines->DarkColor() == clDefault;
        FillColor = ThemedTitle && DarkUnset ? LineDark : ApproximateColor(LineDark, LineBright, 128);
      } else {
        FillColor = GetSelectionFontColor();
      }
      break;
    }
    case smstThemeDefinedVx: FrameBrightColor = FrameDarkColor = FillColor = clDefault; break;
  }
}

// Draws a marker directly, without a painter for most styles, and puts the pen colour back at the
// end. The parameters without a name are not used.
void TDBGridVxStyle::DrawSortMarkerNew(TCanvas* Canvas, TSortMarkerStyleVx SMStyle, TSortMarkerVx Direction, bool,
                                       const TRect& ARect, TColor, TColor FrameDarkColor, TColor FillColor) {
  if (Direction == smNoneVx) return;
  // The default is resolved before the theme test, so a default of "theme defined" also turns into
  // the frame style when themes are off.
  if (SMStyle == smstDefaultVx) SMStyle = FDefaultSortMarkerStyle;
  if (SMStyle == smstThemeDefinedVx && !ThemesEnabled()) SMStyle = smstFrameVx;
  const Integer L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  const Integer C = (L + R) / 2;
  const bool Up = Direction == smUpVx;
  const TColor SavedPen = Canvas->Pen()->Color();
  switch (SMStyle) {
    case smstDefaultVx:
    case smstClassicVx:
      // The unit's classic marker pictures: 3 points down, 4 up.
      if (TImageList* Images = DBGridVxSortMarkerImages(); Images && Images->Count() > 4) {
        Images->Draw(Canvas, L, T, Up ? 4 : 3);
      } else if (TVexorDrawStyleVx* DS = VexorDrawStyle(); DS && DS->SortmarkerPainter()) {
        DS->SortmarkerPainter()->Draw(Canvas, smstClassicVx, Direction, ARect, clDefault, FrameDarkColor, FillColor);
      }
      break;
    case smstFrameVx:
      // The outline is closed by returning to the tip. In a rectangle (0, 0, 8, 4) the up marker
      // runs (4, 0), (8, 4), (0, 4) and back to (4, 0).
      if (Up)
        PenLine(Canvas, FrameDarkColor, {TPoint(C, T), TPoint(R, B), TPoint(L, B), TPoint(C, T)});
      else
        PenLine(Canvas, FrameDarkColor, {TPoint(C, B), TPoint(L, T), TPoint(R, T), TPoint(C, B)});
      break;
    case smst3DFrameVx:
      // Two lines in different colours form the triangle, light on one part and dark on the other.
      // They start or end a pixel further out to make up for the last point GDI leaves off.
      if (Up) {
        PenLine(Canvas, clWindow, {TPoint(L + 1, B), TPoint(R, B), TPoint(C + 1, T - 1)});
        PenLine(Canvas, FrameDarkColor, {TPoint(L, B), TPoint(C, T - 1)});
      } else {
        PenLine(Canvas, FrameDarkColor, {TPoint(C, B), TPoint(L, T), TPoint(R, T)});
        PenLine(Canvas, clWindow, {TPoint(C + 1, B), TPoint(R + 1, T - 1)});
      }
      break;
    case smstSolidVx:
      for (Integer I = 0; I < 5; ++I) {
        // Row I from the tip: 1, 3, 5, 7, 9 pixels wide.
        const Integer Y = Up ? T + I : T + 4 - I;
        // Relies on the end point not being drawn: for I = 0 the line from L + 4 to L + 5 is one
        // pixel, for I = 4 from L to L + 9 it is nine. The marker therefore takes 9 by 5 pixels
        // from the top left corner, whatever size ARect has.
        PenLine(Canvas, FillColor, {TPoint(L + 4 - I, Y), TPoint(L + 5 + I, Y)});
      }
      break;
    case smstThemeDefinedVx:
      StyleServices()->DrawElement(Canvas->Handle(),
                                   StyleServices()->GetElementDetails(Up ? thHeaderSortArrowSortedUp
                                                                         : thHeaderSortArrowSortedDown),
                                   ARect);
      break;
  }
  Canvas->Pen()->SetColor(SavedPen);
}

// ---------------------------------------------------------------------------
// The grid's side
// ---------------------------------------------------------------------------

TDBGridVxStyle* TCustomDBGridVx::Style() const { return FStyle ? FStyle : DBGridVxDefaultStyle(); }

// Brings the style's list in line with the style the grid now uses. FAttachedStyle remembers which
// list holds the grid, as Style() may already give another one; a grid being destroyed is just
// taken off.
void TCustomDBGridVx::AttachStyle() {
  TDBGridVxStyle* Now = GridDestroying() ? nullptr : Style();
  if (Now == FAttachedStyle) return;
  if (FAttachedStyle) FAttachedStyle->RemoveChangeNotification(this);
  FAttachedStyle = Now;
  if (Now) Now->AddChangeNotification(this);
}

void TCustomDBGridVx::SetStyle(TDBGridVxStyle* Value) {
  // The second test catches a grid whose own style is unchanged but which is still attached to
  // another one, for instance after the default was replaced.
  if (FStyle == Value && FAttachedStyle == Style()) return;
  FStyle = Value;
  // Attached first, so the grid already hangs on the new style when StyleVxChanged makes it react.
  AttachStyle();
  if (!GridDestroying()) StyleVxChanged();
}

// ---------------------------------------------------------------------------
// Published properties
// ---------------------------------------------------------------------------

VX_PUBLISHED(vx::TDBGridVxStyle) {
  using T = vx::TDBGridVxStyle;
  // The default of -1 means "not set" and is read as 3 pixels by GetDataCellHorzOffset.
  Prop("DataCellHorzOffset", &T::DataCellHorzOffset, &T::SetDataCellHorzOffset).Default(-1);
  Prop("FinishLoadingStatusRenderDuration", &T::FinishLoadingStatusRenderDuration,
       &T::SetFinishLoadingStatusRenderDuration)
      .NoDefault();
  Prop("DefaultSortMarkerStyle", &T::DefaultSortMarkerStyle, &T::SetDefaultSortMarkerStyle).Default(vx::smstFrameVx);
  Prop("GradientEnabledInClassicTheme", &T::GradientEnabledInClassicTheme, &T::SetGradientEnabledInClassicTheme)
      .Default(false);
  Prop("InTitleFilterButtonStyle", &T::InTitleFilterButtonStyle, &T::SetInTitleFilterButtonStyle).NoDefault();
  // Stored only after an explicit assignment, so an untouched style keeps following the draw style
  // after loading.
  Prop("IsDrawFocusRect", &T::IsDrawFocusRect, &T::SetIsDrawFocusRect).Default(true).Stored(&T::IsDrawFocusRectStored);
  Prop("LuminateSelection", &T::LuminateSelection, &T::SetLuminateSelection).Default(true);
  // The explicit type marks the value as a colour, not a bare integer. Its default, clDefault, is
  // resolved by GetSelectionColor.
  Prop("SelectionColor", &T::SelectionColor, &T::SetSelectionColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("SelectionFontColor", &T::SelectionFontColor, &T::SetSelectionFontColor)
      .Type(vx::TypeInfoTColor())
      .Default(vx::clDefault);
  Prop("SelectionInactiveColor", &T::SelectionInactiveColor, &T::SetSelectionInactiveColor)
      .Type(vx::TypeInfoTColor())
      .Default(vx::clDefault);
  Prop("SortMarkerStyle", &T::SortMarkerStyle, &T::SetSortMarkerStyle).NoDefault();
  Prop("StartLoadingStatusRenderDuration", &T::StartLoadingStatusRenderDuration,
       &T::SetStartLoadingStatusRenderDuration)
      .NoDefault();
  Prop("ThemeTitleFillElement", &T::ThemeTitleFillElement, &T::SetThemeTitleFillElement).NoDefault();
  Prop("TitleStartColumnMovingAnimationTime", &T::TitleStartColumnMovingAnimationTime,
       &T::SetTitleStartColumnMovingAnimationTime)
      .NoDefault();
  Prop("TitleFinishColumnMovingAnimationTime", &T::TitleFinishColumnMovingAnimationTime,
       &T::SetTitleFinishColumnMovingAnimationTime)
      .NoDefault();
}

}  // namespace vx
