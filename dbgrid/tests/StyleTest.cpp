// The grids' style object: its grids and change notices, its hidden window
// for system colour changes, the highlight and fixed-background decisions,
// the sort markers; and the grid unit's routines (layout section, wait
// cursor, turning a rectangle over).

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/PropStorageVx.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"

namespace vx::test {
namespace {

// A style that says which screen it sees and counts colour-change readings.
class TScreenStyle : public TDBGridVxStyle {
 public:
  // The screen is read in this constructor's own body, because a virtual call made while the base
  // class is being constructed would not reach the override below. By then FNumColors and FBits
  // are set.
  explicit TScreenStyle(Integer NumColors = -1, Integer Bits = 24)
      : TDBGridVxStyle(nullptr), FNumColors(NumColors), FBits(Bits) {
    SysColorChanged();
  }
  using TDBGridVxStyle::SysColorChanged;
  // The constructor's own reading is counted too, so a test that counts sets this to 0 first.
  Integer Readings = 0;
  // Can be set only once the object exists, so the reading made by the constructor never fails.
  bool Throw = false;

 protected:
  void GetScreenColorCaps(Integer& NumColors, Integer& BitsPerPixel) override {
    ++Readings;
    if (Throw) throw std::runtime_error("colour change failed");
    NumColors = FNumColors;
    BitsPerPixel = FBits;
  }

 private:
  Integer FNumColors;
  Integer FBits;
};

// The grid with the questions the style asks it answered by the test.
class TStyleTestGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  using TDBGridTestGrid::FHotTrackCell;
  // The answer comes from a flag, so a test decides about focus without moving the real focus
  // between windows.
  bool Focused() const override { return HasFocus; }
  bool IsSelectionActive() override { return SelectionActive; }
  bool IsDrawCellSelectionThemed(Integer, Integer, TGridDrawState) override { return Themed; }
  bool CanHotTackCell(Integer, Integer) override { return true; }
  // Counts the notice and still passes it on, so the grid reacts to a change of style as it
  // normally would.
  void StyleVxChanged() override {
    ++StyleChanges;
    TDBGridTestGrid::StyleVxChanged();
  }
  bool HasFocus = false;
  bool SelectionActive = false;
  bool Themed = false;
  Integer StyleChanges = 0;
};

// Runs every test with a style of its own as the default and with a grid whose answers the test
// controls. G and the fixture's Grid are the same object, so inherited helpers act on the grid
// under test.
class StyleFixture : public DBGridFixture {
 protected:
  void SetUp() override {
    // The unit's own default style is made at its start-up: after that the
    // test's style takes its place.
    DBGridVxInitialization();
    Style = std::make_unique<TScreenStyle>();
    // The default is exchanged before any grid is made, so the grids of this fixture take up the
    // test's style from the beginning.
    SavedDefault = SetDBGridVxDefaultStyle(Style.get());
    DBGridFixture::SetUp();
    // The grid made by the base fixture is of the plain test class. It is replaced by one with the
    // overrides above, given a parent, bounds and source of its own.
    delete Grid;
    G = new TStyleTestGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 400, 240);
    G->SetDataSource(Source);
    Pump();
    Grid = G;
  }
  // The order matters. The base fixture goes down while Style still exists. The saved default
  // returns before Style is destroyed, and before the unit stops, because the shut-down has to
  // find its own style in place to free it.
  void TearDown() override {
    DBGridFixture::TearDown();
    SetDBGridVxDefaultStyle(SavedDefault);
    Style.reset();
    DBGridVxFinalization();
    // The screen as it really is for whoever comes next.
    TScreenStyle TrueColour;
  }

  TStyleTestGrid* G = nullptr;
  std::unique_ptr<TScreenStyle> Style;
  TDBGridVxStyle* SavedDefault = nullptr;
};

// ---------------------------------------------------------------------------
// Grids and notices

using StyleGrids = StyleFixture;

TEST_F(StyleGrids, AGridUsesTheDefaultStyleUntilItHasItsOwn) {
  EXPECT_EQ(G->Style(), Style.get());
  EXPECT_TRUE(Style->GridInChangeNotification(G));
  // Taking up the style may already have caused notices, so the count starts here and the 1 below
  // belongs to Changed alone.
  G->StyleChanges = 0;
  Style->Changed();
  EXPECT_EQ(G->StyleChanges, 1);

  auto Own = std::make_unique<TDBGridVxStyle>(nullptr);
  // A grid is registered with one style at a time: setting another removes it from the notices of
  // the style it used.
  G->SetStyle(Own.get());
  EXPECT_EQ(G->Style(), Own.get());
  EXPECT_FALSE(Style->GridInChangeNotification(G)) << "left the style it used";
  EXPECT_TRUE(Own->GridInChangeNotification(G));

  // A style that goes detaches its grids; they fall back to the default.
  Own.reset();
  // OwnStyle is what was set on the grid, Style is what it actually uses. With the first gone, the
  // second answers with the default, and the grid is registered there again.
  EXPECT_EQ(G->OwnStyle(), nullptr);
  EXPECT_EQ(G->Style(), Style.get());
  EXPECT_TRUE(Style->GridInChangeNotification(G));
}

TEST_F(StyleGrids, ReplacingTheDefaultReturnsThePreviousAndMovesItsGrids) {
  // The new default lives on the stack, so the old one has to be put back before the test ends.
  // The last check does that and also proves that the previous default is returned.
  TDBGridVxStyle Next(nullptr);
  G->StyleChanges = 0;
  EXPECT_EQ(SetDBGridVxDefaultStyle(&Next), Style.get());
  EXPECT_EQ(DBGridVxDefaultStyle(), &Next);
  EXPECT_TRUE(Next.GridInChangeNotification(G));
  EXPECT_FALSE(Style->GridInChangeNotification(G));
  EXPECT_EQ(G->StyleChanges, 1) << "the new default's Changed reached the grid";
  EXPECT_EQ(SetDBGridVxDefaultStyle(Style.get()), &Next);
}

TEST_F(StyleGrids, FreeingTheDefaultStyleLeavesNoDefault) {
  // Deleting the style that is the current default clears the default pointer as well, so nothing
  // is left pointing to freed memory. A grid without its own style then has none.
  auto* Temp = new TDBGridVxStyle(nullptr);
  SetDBGridVxDefaultStyle(Temp);
  delete Temp;
  EXPECT_EQ(DBGridVxDefaultStyle(), nullptr);
  EXPECT_EQ(G->Style(), nullptr);
  // The teardown and the other tests expect a default, so the fixture's style takes its place
  // again.
  SetDBGridVxDefaultStyle(Style.get());
}

TEST_F(StyleGrids, SettersTellTheGridsOnlyOfRealChanges) {
  struct TCase {
    const char* Name;
    std::function<void(TDBGridVxStyle&)> Set;
    Integer Changes;
  };
  // The second row sets clDefault, the value the colour already has, so no notice is sent. The two
  // rows named "only stores" change a value and still send none, so a grid is not told to repaint
  // by them.
  const TCase Cases[] = {
      {"SelectionColor", [](TDBGridVxStyle& S) { S.SetSelectionColor(clRed); }, 1},
      {"same SelectionColor", [](TDBGridVxStyle& S) { S.SetSelectionColor(clDefault); }, 0},
      {"SelectionFontColor", [](TDBGridVxStyle& S) { S.SetSelectionFontColor(clBlue); }, 1},
      {"LuminateSelection", [](TDBGridVxStyle& S) { S.SetLuminateSelection(false); }, 1},
      {"GradientEnabledInClassicTheme", [](TDBGridVxStyle& S) { S.SetGradientEnabledInClassicTheme(true); }, 1},
      {"SortMarkerStyle", [](TDBGridVxStyle& S) { S.SetSortMarkerStyle(smstSolidVx); }, 1},
      {"SelectionInactiveColor only stores", [](TDBGridVxStyle& S) { S.SetSelectionInactiveColor(clRed); }, 0},
      {"DefaultSortMarkerStyle only stores", [](TDBGridVxStyle& S) { S.SetDefaultSortMarkerStyle(smstSolidVx); }, 0},
  };
  for (const TCase& C : Cases) {
    TDBGridVxStyle S(nullptr);
    // Attaching the grid can send a notice of its own, so the count is cleared after it and before
    // the setter runs.
    G->SetStyle(&S);
    G->StyleChanges = 0;
    C.Set(S);
    EXPECT_EQ(G->StyleChanges, C.Changes) << C.Name;
    // The style is a local of the loop, so the grid lets go of it before it is destroyed.
    G->SetStyle(nullptr);
  }
}

TEST(DBGridStyleStartUp, TheUnitsStartUpMakesTheDefaultStyleAndItsShutDownFreesIt) {
  // Another test may hold the unit open; a start of our own shows the same.
  DBGridVxInitialization();
  TDBGridVxStyle* Unit = DBGridVxDefaultStyle();
  ASSERT_NE(Unit, nullptr);
  // A style put in its place belongs to whoever put it there.
  TDBGridVxStyle Mine(nullptr);
  // The unit's style is taken out and put back before the stop. A style from outside is only
  // borrowed by the default slot and is handed back to its owner by the exchange.
  EXPECT_EQ(SetDBGridVxDefaultStyle(&Mine), Unit);
  EXPECT_EQ(SetDBGridVxDefaultStyle(Unit), &Mine);
  DBGridVxFinalization();
}

TEST_F(StyleGrids, InitialValues) {
  TDBGridVxStyle S(nullptr);
  // The offset of -1 means "not set" and is resolved when it is asked for; the test of negative
  // values below shows the 3 it turns into.
  EXPECT_EQ(S.DataCellHorzOffset(), -1);
  EXPECT_EQ(S.DefaultSortMarkerStyle(), smstFrameVx);
  EXPECT_EQ(S.FinishLoadingStatusRenderDuration(), 500);
  EXPECT_EQ(S.StartLoadingStatusRenderDuration(), 300);
  EXPECT_EQ(S.InTitleFilterButtonStyle(), ebsDropDownVx);
  EXPECT_TRUE(S.LuminateSelection());
  // The marker style starts as "default", which stands for the value of DefaultSortMarkerStyle, at
  // first the frame.
  EXPECT_EQ(S.SortMarkerStyle(), smstDefaultVx);
  EXPECT_EQ(S.ThemeTitleFillElement(), gtfeHeaderItemVx);
  EXPECT_EQ(S.TitleStartColumnMovingAnimationTime(), 120u);
  EXPECT_EQ(S.TitleFinishColumnMovingAnimationTime(), 150u);
  // The window exists as soon as the style does. The colour-change tests send their messages
  // straight to it.
  EXPECT_NE(S.WindowHandle(), nullptr) << "the hidden window";
}

TEST_F(StyleGrids, IsDrawFocusRectFollowsTheDrawStyleUntilSet) {
  TGridDrawStyleVx* Draw = GridDefaultDrawStyleVx();
  ASSERT_NE(Draw, nullptr);
  // The draw style is shared by all grids, so its setting is saved here and restored at the end.
  const bool Saved = Draw->DrawFocusFrame();
  Draw->SetDrawFocusFrame(true);
  TDBGridVxStyle S(nullptr);
  EXPECT_TRUE(S.IsDrawFocusRect());
  EXPECT_FALSE(S.IsDrawFocusRectStored());
  // Whether a value was set is kept apart from the value itself. Otherwise a false set on purpose
  // could not be told from "not set" and would follow the draw style back to true.
  S.SetIsDrawFocusRect(false);
  EXPECT_FALSE(S.IsDrawFocusRect()) << "set false stays false although the focus frame is on";
  EXPECT_TRUE(S.IsDrawFocusRectStored());
  Draw->SetDrawFocusFrame(Saved);
}

// ---------------------------------------------------------------------------
// Colours

TEST_F(StyleGrids, SelectionColoursDeriveFromTheSystemUntilSet) {
  TDBGridVxStyle S(nullptr);
  // The inactive colour is derived from the current selection colour when it is read, so it
  // follows from grey highlight to grey red. Once set to lime it no longer depends on the
  // selection colour.
  EXPECT_EQ(S.GetSelectionColor(), clHighlight);
  EXPECT_EQ(S.GetSelectionFontColor(), clHighlightText);
  EXPECT_EQ(S.GetSelectionInactiveColor(), ColorToGray(clHighlight));
  S.SetSelectionColor(clRed);
  EXPECT_EQ(S.GetSelectionInactiveColor(), ColorToGray(clRed));
  S.SetSelectionInactiveColor(clLime);
  EXPECT_EQ(S.GetSelectionInactiveColor(), clLime);
}

TEST_F(StyleGrids, DataCellHorzOffsetTakesThreeForNegativeValues) {
  // Any negative offset gives 3, not only the initial -1, while 0 is a real offset and stays 0.
  const struct {
    Integer Set, Expected;
  } Cases[] = {{-5, 3}, {-1, 3}, {0, 0}, {7, 7}};
  for (const auto& C : Cases) {
    Style->SetDataCellHorzOffset(C.Set);
    EXPECT_EQ(Style->GetDataCellHorzOffset(G, nullptr), C.Expected) << C.Set;
  }
}

TEST_F(StyleGrids, SubtitleAndGroupPanelColours) {
  G->SetColor(clWhite);
  G->SetFixedColor(clBtnFace);
  EXPECT_EQ(Style->GetSubtitleRowColor(G), ApproximateColor(clWhite, clBtnFace, 8));
  // The handler has the last word on the colour the style returns. DefaultGetSubtitleRowColor does
  // not ask it, so a handler can call that method without ending up in itself.
  Style->SetOnGetSubtitleRowColor([](TCustomDBGridVx*, TColor& C) { C = clAqua; });
  EXPECT_EQ(Style->GetSubtitleRowColor(G), clAqua);
  EXPECT_EQ(Style->DefaultGetSubtitleRowColor(G), ApproximateColor(clWhite, clBtnFace, 8));
  EXPECT_EQ(Style->GetGroupPanelColor(G), ApproximateColor(clBtnFace, G->GridLineColors()->GetBrightColor(), 128));
}

TEST_F(StyleGrids, WithoutACustomStyleColumnsKeepTheirColoursAndTreesAreClassic) {
  ASSERT_GT(G->Columns()->Count(), 0);
  TColumnVx* C = G->Columns()->Columns(0);
  C->SetColor(clYellow);
  EXPECT_EQ(Style->GetColumnColor(C), clYellow);
  EXPECT_EQ(Style->GetColumnFontColor(C, {}), C->Font()->Color());
  EXPECT_EQ(Style->GetActualTreeGlyphStyle(G), tvgsClassicVx);
  // All four start as red so that a value the call failed to write would show. Without a custom
  // style each must come back as clNone.
  TColor F = clRed, T = clRed, S = clRed, E = clRed;
  Style->GetCustomStyleFixedColors(F, T, S, E, cfstGradientVx, true, false);
  EXPECT_EQ(F, clNone);
  EXPECT_EQ(T, clNone);
  EXPECT_EQ(S, clNone);
  EXPECT_EQ(E, clNone);
}

// ---------------------------------------------------------------------------
// The hidden window and the screen's colours

TEST_F(StyleGrids, ASystemColourChangeReadsTheScreenAgain) {
  TScreenStyle S;
  // Clears the reading made by the constructor. SendMessage returns only after the window has
  // handled the message, so the count can be checked at once.
  S.Readings = 0;
  SendMessage(S.WindowHandle(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(S.Readings, 1);
}

TEST_F(StyleGrids, AFailureInTheColourChangeGoesToTheApplicationsHandler) {
  TScreenStyle S;
  // Set after construction, because the constructor reads the screen as well and would throw.
  S.Throw = true;
  String Seen;
  const TExceptionEvent Saved = Application()->OnException();
  // The exception thrown is not of the platform's own class, so the handler also copes with a null
  // E by storing "?". Seen is then filled in either case.
  Application()->SetOnException([&](TObject*, Exception* E) { Seen = E ? E->Message() : String("?"); });
  // The exception must end inside the window procedure, since it may not pass through the system's
  // message dispatch to the sender.
  EXPECT_NO_THROW(SendMessage(S.WindowHandle(), WM_SYSCOLORCHANGE, 0, 0));
  Application()->SetOnException(Saved);
  EXPECT_FALSE(Seen.empty()) << "the handler heard of it";
}

TEST_F(StyleGrids, TheScreensColourCountDecidesTrueColour) {
  // A colour count is believed only with 8 bits or fewer; with 16 bits, 256 turns into -1, the
  // value for true colour.
  const struct {
    Integer NumColors, Bits, Expected;
  } Cases[] = {
      {-1, 24, -1},   // what a true-colour display answers
      {256, 8, 256},  // a palette screen
      {256, 16, -1},  // a count with more than 8 bits is true colour
      {16, 4, 16},
  };
  for (const auto& C : Cases) {
    // Making the style is enough to update the unit's colour count. That value is shared, so it
    // stays after S is gone, and the fixture's teardown reads a true-colour screen again.
    TScreenStyle S(C.NumColors, C.Bits);
    EXPECT_EQ(DBGridVxScreenNumColors(), C.Expected) << C.NumColors << " colours, " << C.Bits << " bits";
  }
}

// ---------------------------------------------------------------------------
// Data cell highlighting

struct THighlightCase {
  const char* Name;
  bool InMulti;
  TGridDrawState State;
  bool Current;  // the grid's current cell, else a cell two rows down
  bool Focused;
  bool SelectionActive;
  // These are added to the grid's default options, while AddOptionsVx is added to an empty set: a
  // row lists all the extended options in force.
  TDBGridOptions AddOptions;
  TDBGridVxOptions AddOptionsVx;
  Integer NumColors;
  bool Expected;
  TColor Color;
  TColor FontColor;
};

// Base and Text are the colours handed to the style. A row that expects them back says that the
// style left the cell's colours alone.
const TColor Base = clWindow;
const TColor Text = clWindowText;

TEST_F(StyleGrids, DataCellHighlightDecisionTable) {
  const TColor TowardsSel = LightenColorVx(Base, clHighlight, true);
  const TColor TowardsShadow = LightenColorVx(Base, clBtnShadow, false);
  // The return value and the colours are checked separately: on 256 colours a multi-selected cell
  // in a focused grid is reported as highlighted but keeps Base and Text. The last row looks two
  // rows below the current one, so the row highlight does not reach it.
  const THighlightCase Cases[] = {
      {"plain cell", false, {}, false, true, true, {}, {}, -1, false, Base, Text},
      {"multi-selected, focused grid", true, {}, false, true, true, {}, {}, -1, true, TowardsSel, Text},
      {"multi-selected without LuminateSelection look", true, {}, false, true, true, {}, {}, 256, true, Base, Text},
      {"focused current cell", false, {gdSelected}, true, true, true, {}, {dghHighlightFocus}, -1, true, clHighlight,
       clHighlightText},
      {"selected without focus or always-show", false, {gdSelected}, true, false, false, {}, {}, -1, false, Base,
       Text},
      {"unfocused current cell shown always", false, {gdSelected}, true, false, false, {dgAlwaysShowSelection}, {},
       -1, true, ColorToGray(clHighlight), clHighlightText},
      {"unfocused other cell, true colour", true, {}, false, false, false, {}, {}, -1, true, TowardsShadow, Text},
      {"unfocused other cell, 256 colours", true, {}, false, false, false, {}, {}, 256, true, clBtnFace, Text},
      {"row highlight lights the row's other cells", false, {}, false, true, true, {}, {dghHighlightFocus, dghRowHighlight},
       -1, false, Base, Text},
  };
  for (const THighlightCase& C : Cases) {
    // The bit depth has to fit the colour count, because 256 colours with more than 8 bits would
    // be taken as true colour.
    TScreenStyle S(C.NumColors, C.NumColors == -1 ? 24 : 8);
    G->SetStyle(&S);
    G->SetOptions(DBGridVxDefaultOptions + C.AddOptions);
    G->SetOptionsVx(TDBGridVxOptions() + C.AddOptionsVx);
    G->HasFocus = C.Focused;
    G->SelectionActive = C.SelectionActive;
    const Integer CurRow = G->Row();
    // The other cell keeps the column and moves two rows down, so it is neither the current cell
    // nor part of the current row.
    const Integer ARow = C.Current ? CurRow : CurRow + 2;
    const Integer ACol = G->Col();
    const Integer DataCol = G->GetSelectedIndex();
    TColor Color = Base;
    TFont Font;
    Font.SetColor(Text);
    const bool R = S.HighlightDataCellColor(G, ACol, ARow, DataCol, ARow - G->GetTopDataOffset(), "", C.State,
                                            C.InMulti, Color, &Font);
    EXPECT_EQ(R, C.Expected) << C.Name;
    EXPECT_EQ(Color, C.Color) << C.Name;
    EXPECT_EQ(Font.Color(), C.FontColor) << C.Name;
    // S ends with this pass of the loop, so the grid is detached from it first.
    G->SetStyle(nullptr);
  }
}

TEST_F(StyleGrids, RowHighlightSelectsTheCurrentRowsOtherCells) {
  G->SetOptionsVx({dghHighlightFocus, dghRowHighlight});
  // With no selection in the grid, neither the state passed nor InMulti marks the cell. Only its
  // place in the current row is left to explain the result.
  G->Selection()->SetSelectionType(gstNon);
  ASSERT_EQ(G->Selection()->SelectionType(), gstNon);
  G->HasFocus = true;
  G->SelectionActive = true;
  const Integer Row = G->Row();
  TColor Color = Base;
  TFont Font;
  const Integer OtherCol = G->GetSelectedIndex() + 1;
  EXPECT_TRUE(Style->HighlightDataCellColor(G, G->DataToRawColumn(OtherCol), Row, OtherCol,
                                            Row - G->GetTopDataOffset(), "", {}, false, Color, &Font));
  // Cells beside the current one are lightened towards the highlight and do not take the full
  // highlight colour, so the current cell still stands out.
  EXPECT_EQ(Color, LightenColorVx(Base, clHighlight, true));
}

TEST_F(StyleGrids, WhileTheGridIsLockedOnlyRowSelectShowsTheSelection) {
  G->HasFocus = true;
  G->SelectionActive = true;
  // These are the settings under which the decision table highlights the focused current cell, so
  // the false below comes from the lock alone.
  G->SetOptionsVx({dghHighlightFocus});
  TColor Color = Base;
  TFont Font;
  G->BeginUpdate();
  // The result is kept in a variable, so that the update is closed before anything is checked.
  const bool Locked = Style->HighlightDataCellColor(G, G->Col(), G->Row(), G->GetSelectedIndex(),
                                                    G->Row() - G->GetTopDataOffset(), "", {gdSelected}, false, Color,
                                                    &Font);
  G->EndUpdate();
  EXPECT_FALSE(Locked);
  EXPECT_EQ(Color, Base);
}

TEST_F(StyleGrids, WhileSearchingTheFoundCellIsMarkedAndTheRestDimmed) {
  G->HasFocus = true;
  G->SelectionActive = true;
  G->SetOptionsVx({dghHighlightFocus});
  TDBGridSearchPanelVx* Search = G->SearchPanel();
  ASSERT_NE(Search, nullptr);
  Search->SetLocation(splExternal);
  Search->SetActive(true);
  ASSERT_TRUE(Search->Active());
  // The found cell is named by its data column. Column 1 of the current row is then the hit, and
  // column 2, passed as multi-selected, stands for the rest.
  Search->SetFoundColumnIndex(1);
  const Integer Row = G->Row();
  const Integer DataRow = Row - G->GetTopDataOffset();
  const TColor Inactive = ColorToGray(clHighlight);
  TColor Found = Base, Other = Base;
  TFont FoundFont, OtherFont;
  EXPECT_TRUE(Style->HighlightDataCellColor(G, G->DataToRawColumn(1), Row, 1, DataRow, "", {gdSelected}, false, Found,
                                            &FoundFont));
  // Both colours are blended with the inactive one, but by different amounts: 2 * 255 / 3 = 170
  // for the found cell and 255 / 3 = 85 for the others. Only the found cell gets the highlight
  // text colour.
  EXPECT_EQ(Found, ApproximateColor(clHighlight, Inactive, 2 * 255.0 / 3));
  EXPECT_EQ(FoundFont.Color(), clHighlightText);
  EXPECT_TRUE(Style->HighlightDataCellColor(G, G->DataToRawColumn(2), Row, 2, DataRow, "", {}, true, Other,
                                            &OtherFont));
  EXPECT_EQ(Other, ApproximateColor(LightenColorVx(Base, clHighlight, true), Inactive, 255.0 / 3));
  Search->SetActive(false);
}

TEST_F(StyleGrids, HotTrackingLightensTheCellUnderTheMouseOnly) {
  G->SetOptionsVx({dghHotTrack});
  const Integer Row = G->Row() + 1;
  // The tracked cell is written directly, so no mouse movement is needed. It lies one row below
  // the current cell, which keeps the selection rules out of the result.
  G->FHotTrackCell = TGridCoord{G->Col(), Row};
  TColor Under = Base, Beside = Base;
  TFont Font;
  // The call returns false although it changes the colour: the result tells whether the cell is
  // highlighted as selected, and tracking does not count as that.
  EXPECT_FALSE(Style->HighlightDataCellColor(G, G->Col(), Row, G->GetSelectedIndex(), 0, "", {}, false, Under, &Font));
  EXPECT_FALSE(
      Style->HighlightDataCellColor(G, G->Col() + 1, Row, G->GetSelectedIndex() + 1, 0, "", {}, false, Beside, &Font));
  EXPECT_EQ(Under, LightenColorVx(Base, clHighlight, true));
  EXPECT_EQ(Beside, Base);
}

struct TNoDataCase {
  const char* Name;
  bool InMulti;
  THorzCellAreaTypeVx Horz;
  TVertCellAreaTypeVx Vert;
  // The colour passed in is part of the decision: a footer is treated as a fixed cell only when it
  // has the grid's fixed colour.
  TColor In;
  bool SelectionActive;
  Integer NumColors;
  bool Expected;
  TColor Color;
  TColor FontColor;
};

TEST_F(StyleGrids, NonDataCellHighlightDecisionTable) {
  // Sets the fixed colour to the one most rows pass in, so that the row "footer in the fixed
  // colour" really matches it and the yellow footer does not.
  G->SetFixedColor(clBtnFace);
  const TColor Dark = ApproximateColor(RGB(64, 64, 64), clHighlight, 63);
  // Indicator, title, filter row and a footer in the fixed colour turn dark with white text. The
  // remaining areas are lightened, towards the highlight or, in an inactive grid, towards the
  // shadow. On 256 colours the last two rows show that plain system colours are used instead of
  // blends.
  const TNoDataCase Cases[] = {
      {"not multi-selected", false, hctIndicatorVx, vctDataVx, clBtnFace, true, -1, false, clBtnFace, Text},
      {"indicator", true, hctIndicatorVx, vctDataVx, clBtnFace, true, -1, true, Dark, clWhite},
      {"indicator above the footer", true, hctIndicatorVx, vctAboveFooterVx, clWindow, true, -1, true,
       LightenColorVx(clWindow, clHighlight, true), Text},
      {"title", true, hctDataVx, vctTitleVx, clBtnFace, true, -1, true, Dark, clWhite},
      {"filter row", true, hctDataVx, vctSubTitleVx, clBtnFace, true, -1, true, Dark, clWhite},
      {"footer in the fixed colour", true, hctDataVx, vctFooterVx, clBtnFace, true, -1, true, Dark, clWhite},
      {"footer of its own colour", true, hctDataVx, vctFooterVx, clYellow, true, -1, true,
       LightenColorVx(clYellow, clHighlight, true), Text},
      {"other, focused, 256 colours", true, hctDataVx, vctDataVx, clWindow, true, 256, true, clHighlight,
       clHighlightText},
      {"other, unfocused", true, hctDataVx, vctDataVx, clWindow, false, -1, true,
       LightenColorVx(clWindow, clBtnShadow, false), Text},
      {"other, unfocused, 256 colours", true, hctDataVx, vctDataVx, clWindow, false, 256, true, clBtnFace, Text},
  };
  for (const TNoDataCase& C : Cases) {
    TScreenStyle S(C.NumColors, C.NumColors == -1 ? 24 : 8);
    // The grid keeps the fixture's style here; S is asked directly and gets the grid as an
    // argument. Only the state of the selection has to be set on the grid.
    G->SelectionActive = C.SelectionActive;
    TColor Color = C.In;
    TFont Font;
    Font.SetColor(Text);
    const bool R = S.HighlightNoDataCellColor(G, 0, 0, 0, 0, TCellAreaTypeVx{C.Horz, C.Vert}, {}, C.InMulti, Color,
                                              &Font);
    EXPECT_EQ(R, C.Expected) << C.Name;
    EXPECT_EQ(Color, C.Color) << C.Name;
    EXPECT_EQ(Font.Color(), C.FontColor) << C.Name;
  }
}

// ---------------------------------------------------------------------------
// Fixed cell backgrounds

struct TFixedCase {
  const char* Name;
  TGridCellFillStyleVx FillStyle;
  bool The3DRect;
  bool VertBorder;
  bool HorzBorder;
  // When false, the call handles just the edges, and the inside is reduced only by a border that
  // is present.
  bool FillInside;
  TRect Expected;
};

// Adds a bitmap to draw on. It is 60 by 30, larger than the 50 by 20 cells, and filled with lime,
// so a pixel that is still lime was not touched, inside the cell or beside it.
class StyleDrawing : public StyleFixture {
 protected:
  void SetUp() override {
    StyleFixture::SetUp();
    Bmp = std::make_unique<TBitmap>();
    Bmp->SetWidth(60);
    Bmp->SetHeight(30);
    Bmp->Canvas()->Brush()->SetColor(clLime);
    Bmp->Canvas()->FillRect(TRect(0, 0, 60, 30));
  }
  // The device context answers with a plain RGB value, so expectations have to go through
  // ColorToRGB first.
  TColor Pixel(Integer X, Integer Y) { return static_cast<TColor>(GetPixel(Bmp->Canvas()->Handle(), X, Y)); }
  std::unique_ptr<TBitmap> Bmp;
};

TEST_F(StyleDrawing, FixedCellInsideRectDecisionTable) {
  const TRect Cell(0, 0, 50, 20);
  // Inside is what remains of the cell (0, 0, 50, 20) for its content. A flat solid fill takes one
  // pixel left and right. A raised one takes two there and one at the top and bottom. A line under
  // a themed cell takes one more from the bottom, 19 becoming 18.
  const TFixedCase Cases[] = {
      {"themed", cfstThemedVx, false, false, false, true, TRect(2, 1, 48, 19)},
      {"themed with the line under it", cfstThemedVx, false, false, true, true, TRect(2, 1, 48, 18)},
      {"solid flat fill", cfstSolidVx, false, false, false, true, TRect(1, 0, 49, 20)},
      {"solid raised 3D", cfstSolidVx, true, false, false, true, TRect(2, 1, 48, 19)},
      {"gradient 3D is not raised", cfstGradientVx, true, false, false, true, TRect(2, 1, 48, 19)},
      {"gradient without 3D", cfstGradientVx, false, false, false, true, TRect(2, 0, 48, 20)},
      {"solid 3D with its own vertical line", cfstSolidVx, true, true, false, true, TRect(1, 1, 48, 19)},
      {"edges only, vertical line", cfstSolidVx, false, true, false, false, TRect(1, 0, 49, 20)},
      {"edges only, nothing", cfstSolidVx, false, false, false, false, TRect(0, 0, 50, 20)},
  };
  for (const TFixedCase& C : Cases) {
    TDBGridDrawFixedStateVx S;
    S.FillStyle = C.FillStyle;
    S.The3DRect = C.The3DRect;
    S.VertBorderInFillStyle = C.VertBorder;
    S.HorzBorderInFillStyle = C.HorzBorder;
    S.FillColor = clBtnFace;
    S.VertLineColor = clGray;
    TRect Inside;
    Style->DrawFixedCellBackground(G, Bmp->Canvas(), Cell, C.FillInside, Inside, {}, S);
    EXPECT_EQ(Inside, C.Expected) << C.Name;
  }
}

TEST_F(StyleDrawing, TheLineUnderAFixedCellIsDrawnAndLeftOutOfTheFill) {
  TDBGridDrawFixedStateVx S;
  S.FillStyle = cfstSolidVx;
  S.HorzBorderInFillStyle = true;
  S.HorzLineColor = clRed;
  S.FillColor = clBtnFace;
  TRect Inside;
  Style->DrawFixedCellBackground(G, Bmp->Canvas(), TRect(0, 0, 50, 20), true, Inside, {}, S);
  // Bottom is exclusive: an inside that ends at 19 has its last row at 18, the line is painted in
  // row 19, and row 20 is already outside the cell.
  EXPECT_EQ(Inside.Bottom, 19);
  EXPECT_EQ(Pixel(25, 19), ColorToRGB(clRed));
  EXPECT_EQ(Pixel(25, 20), ColorToRGB(clLime)) << "nothing outside the cell";
}

TEST_F(StyleDrawing, AClipRectKeepsTheFillInside) {
  TDBGridDrawFixedStateVx S;
  S.FillStyle = cfstSolidVx;
  S.FillColor = clBtnFace;
  // The clip covers only the first 10 of the 50 columns, so x = 5 must be filled and x = 30 must
  // not.
  S.ClipRect = TRect(0, 0, 10, 20);
  // The caller sets the brush the fill uses.
  Bmp->Canvas()->Brush()->SetColor(clBtnFace);
  TRect Inside;
  Style->DrawFixedCellBackground(G, Bmp->Canvas(), TRect(0, 0, 50, 20), true, Inside, {}, S);
  EXPECT_NE(Pixel(5, 10), ColorToRGB(clLime)) << "filled inside the clip";
  EXPECT_EQ(Pixel(30, 10), ColorToRGB(clLime)) << "untouched outside it";
  Bmp->Canvas()->Brush()->SetColor(clRed);
  // This fill lies outside the clip used by the call. It shows only if the canvas got its old
  // clipping back.
  Bmp->Canvas()->FillRect(TRect(30, 0, 40, 5));
  EXPECT_EQ(Pixel(35, 2), ColorToRGB(clRed)) << "the clipping ends with the call";
}

TEST_F(StyleDrawing, TitleBackgroundsFillFromTheTitleState) {
  TDBGridDrawTitleCellParamsVx Title;
  // Both colours are the same, so the expected pixel does not depend on whether the title is
  // filled plainly or as a gradient.
  Title.SetColor(clYellow);
  Title.SetSecondColor(clYellow);
  Title.SetDraw3DBorder(false);
  Bmp->Canvas()->Brush()->SetColor(clYellow);
  // Starts with a rectangle that cannot be the answer, so the check proves that the call wrote it.
  TRect Inside(5, 5, 6, 6);
  Style->DrawTitleCellBackground(G, nullptr, Bmp->Canvas(), TRect(0, 0, 50, 20), true, Inside, {}, &Title, TRect());
  EXPECT_EQ(Inside, TRect(1, 0, 49, 20)) << "a solid title without borders";
  EXPECT_EQ(Pixel(25, 10), ColorToRGB(clYellow));
  EXPECT_EQ(Pixel(55, 10), ColorToRGB(clLime)) << "nothing beside the cell";
}

TEST_F(StyleDrawing, ThemeTitleFillRectAndElement) {
  TDBGridVxStyle S(nullptr);
  // For header items each included line adds two pixels on its side, so a width or height of 10
  // becomes 12. The split button grows by one pixel on all four sides, also without any line.
  const struct {
    TGridThemeTitleFillElementVx Element;
    bool IncVert, IncHorz;
    TRect Expected;
  } Cases[] = {
      {gtfeHeaderItemVx, true, true, TRect(0, 0, 12, 12)},
      {gtfeHeaderItemVx, true, false, TRect(0, 0, 12, 10)},
      {gtfeHeaderItemVx, false, true, TRect(0, 0, 10, 12)},
      {gtfeSplitButtonVx, false, false, TRect(-1, -1, 11, 11)},
  };
  for (const auto& C : Cases) {
    S.SetThemeTitleFillElement(C.Element);
    // The rectangle is changed in place, so every case needs a fresh one.
    TRect R(0, 0, 10, 10);
    S.GetThemeTitleFillRect(R, C.IncVert, C.IncHorz);
    EXPECT_EQ(R, C.Expected);
  }
  S.SetThemeTitleFillElement(gtfeHeaderItemVx);
  EXPECT_EQ(S.GetThemeTitleFillElement(false, false), StyleServices()->GetElementDetails(thHeaderItemNormal));
  // The second argument selects the pressed header item. For the split button the first argument
  // decides between the toolbar elements 20 and 19, which are named by their ordinals.
  EXPECT_EQ(S.GetThemeTitleFillElement(false, true), StyleServices()->GetElementDetails(thHeaderItemPressed));
  S.SetThemeTitleFillElement(gtfeSplitButtonVx);
  EXPECT_EQ(S.GetThemeTitleFillElement(true, false).Element, teToolBar);
  EXPECT_EQ(S.GetThemeTitleFillElement(true, false),
            StyleServices()->GetElementDetails(static_cast<TThemedToolBar>(20)));
  EXPECT_EQ(S.GetThemeTitleFillElement(false, false),
            StyleServices()->GetElementDetails(static_cast<TThemedToolBar>(19)));
}

// ---------------------------------------------------------------------------
// Sort markers

TEST_F(StyleDrawing, SolidMarkersAreTrianglesOfHorizontalLinesWithoutTheirLastPoint) {
  // The rectangle gives five rows, 2 to 6, each two pixels wider than the one above: 1, 3, 5, 7
  // and 9. The line for the bottom row runs from 2 to 11 and leaves out its end point, so 2 to 10
  // are red.
  Style->DrawSortMarkerNew(Bmp->Canvas(), smstSolidVx, smUpVx, false, TRect(2, 2, 12, 7), clNone, clNone, clRed);
  const TColor Red = ColorToRGB(clRed), Lime = ColorToRGB(clLime);
  // Pointing up: the tip (one pixel) on the top row, nine on the bottom.
  EXPECT_EQ(Pixel(6, 2), Red);
  EXPECT_EQ(Pixel(5, 2), Lime);
  EXPECT_EQ(Pixel(7, 2), Lime) << "the last point of the line is not painted";
  for (Integer X = 2; X <= 10; ++X) EXPECT_EQ(Pixel(X, 6), Red) << X;
  EXPECT_EQ(Pixel(11, 6), Lime);
  // The same triangle moved right by 18 and turned over: the tip is now at 6 + 18 = 24, in the
  // last row.
  Style->DrawSortMarkerNew(Bmp->Canvas(), smstSolidVx, smDownVx, false, TRect(20, 2, 30, 7), clNone, clNone, clRed);
  EXPECT_EQ(Pixel(20, 2), Red) << "pointing down: the wide line on top";
  EXPECT_EQ(Pixel(24, 6), Red);
  EXPECT_EQ(Pixel(23, 6), Lime);
}

TEST_F(StyleDrawing, FrameMarkersAreClosedOutlinesAndTheDefaultStyleStandsForTheStylesDefault) {
  const TColor Blue = ColorToRGB(clBlue), Lime = ColorToRGB(clLime);
  Style->SetDefaultSortMarkerStyle(smstFrameVx);
  // The style passed is "default", so the drawing must follow DefaultSortMarkerStyle. The frame
  // reaches the bottom coordinate itself: its base is at y = 10, where a fill of the same
  // rectangle would end at 9.
  Style->DrawSortMarkerNew(Bmp->Canvas(), smstDefaultVx, smUpVx, false, TRect(0, 0, 10, 10), clNone, clBlue, clNone);
  EXPECT_EQ(Pixel(5, 0), Blue) << "the tip";
  EXPECT_EQ(Pixel(5, 10), Blue) << "the base";
  EXPECT_EQ(Pixel(5, 5), Lime) << "not filled";
  Style->SetDefaultSortMarkerStyle(smstSolidVx);
  Style->DrawSortMarkerNew(Bmp->Canvas(), smstDefaultVx, smUpVx, false, TRect(20, 10, 30, 15), clNone, clNone,
                           clBlue);
  EXPECT_EQ(Pixel(24, 14), Blue) << "drawn as the default style's solid triangle";
  // The row y = 10 is checked because a frame in this rectangle would have its base there.
  Style->DrawSortMarkerNew(Bmp->Canvas(), smstFrameVx, smNoneVx, false, TRect(40, 0, 50, 10), clNone, clBlue, clNone);
  for (Integer X = 40; X <= 50; ++X) EXPECT_EQ(Pixel(X, 10), Lime) << "nothing without a marker";
}

TEST_F(StyleDrawing, ThreeDMarkersLeaveTheirLastPointsOut) {
  const TColor Black = ColorToRGB(clBlack), Lime = ColorToRGB(clLime);
  // The dark line runs from the bottom left up to a point one row above the rectangle. That end
  // point stays unpainted, so nothing is drawn outside the top edge.
  Style->DrawSortMarkerNew(Bmp->Canvas(), smst3DFrameVx, smUpVx, false, TRect(10, 5, 20, 15), clNone, clBlack, clNone);
  EXPECT_EQ(Pixel(10, 15), Black) << "the dark side starts at the bottom left";
  EXPECT_EQ(Pixel(15, 4), Lime) << "its last point, above the top, is not painted";
  EXPECT_EQ(Pixel(15, 15), ColorToRGB(clWindow)) << "the bright base";
}

TEST_F(StyleDrawing, SortMarkerColoursDecisionTable) {
  ASSERT_GT(G->Columns()->Count(), 0);
  TColumnVx* C = G->Columns()->Columns(0);
  const TColor LineDark = G->GridLineColors()->GetDarkColor();
  const TColor LineBright = G->GridLineColors()->GetBrightColor();
  // Each marker style uses only some of the colours, and clDefault marks those it does not use. A
  // frame needs the dark one, a solid marker the fill, and in a selected title that colour becomes
  // the highlight text colour. The default style gives the frame's colours.
  const struct {
    TSortMarkerStyleVx SMStyle;
    bool Selected;
    TColor Bright, Dark, Fill;
  } Cases[] = {
      {smstFrameVx, false, clDefault, ApproximateColor(LineDark, cl3DDkShadow, 50), clDefault},
      {smstDefaultVx, true, clDefault, clHighlightText, clDefault},
      {smst3DFrameVx, false, clWindow, ApproximateColor(LineDark, cl3DDkShadow, 85), clDefault},
      {smstSolidVx, false, clDefault, clDefault, ApproximateColor(LineDark, LineBright, 128)},
      {smstSolidVx, true, clDefault, clDefault, clHighlightText},
      {smstThemeDefinedVx, false, clDefault, clDefault, clDefault},
  };
  for (const auto& K : Cases) {
    // Red is in none of the expected results, so a colour the call left unwritten would fail the
    // check.
    TColor B = clRed, D = clRed, F = clRed;
    Style->GetSortMarkerColors(K.SMStyle, C, smUpVx, K.Selected, B, D, F);
    EXPECT_EQ(B, K.Bright) << K.SMStyle << " " << K.Selected;
    EXPECT_EQ(D, K.Dark) << K.SMStyle << " " << K.Selected;
    EXPECT_EQ(F, K.Fill) << K.SMStyle << " " << K.Selected;
  }
}

// ---------------------------------------------------------------------------
// Under a custom visual style

// A custom style whose grid elements answer colours made from their
// ordinal: fill (n, 10, 0), text (n, 20, 0), gradients (n, 30, 0), (n, 40, 0).
class TGridColoursStyle : public TCustomStyleServices {
 public:
  // The style engine must look present, switched on and not the system's own; the fixture below
  // asserts that the grid style then takes it for a custom style.
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
  bool IsSystemStyle() const override { return false; }
  bool GetElementColor(const TThemedElementDetails& D, TElementColor Which, TColor& Color) override {
    // An element arrives as its details, not as its ordinal, so the ordinal is found by comparing
    // with the details of each grid element. Gradient colour 1 of element 15 is then RGB(15, 30,
    // 0), and a test can read both the element and the kind of colour from the result.
    for (Integer N = tgCellNormal; N <= tgClassicFixedCellPressed; ++N) {
      if (!(GetElementDetails(static_cast<TThemedGrid>(N)) == D)) continue;
      const Integer G = Which == ecFillColor       ? 10
                        : Which == ecTextColor     ? 20
                        : Which == ecGradientColor1 ? 30
                        : Which == ecGradientColor2 ? 40
                                                    : -1;
      // Kinds of colour other than these four are refused, as are elements outside the grid's
      // range, so the caller has to manage without them.
      if (G < 0) return false;
      Color = static_cast<TColor>(RGB(N, G, 0));
      return true;
    }
    return false;
  }
  // Only the grid colour and the two grid item font colours differ from black, so a test that sees
  // one of them knows which was asked for.
  TColor GetStyleColor(TStyleColor C) const override { return C == scGrid ? clNavy : clBlack; }
  TColor GetStyleFontColor(TStyleFont F) const override {
    return F == sfGridItemSelected ? clAqua : F == sfGridItemNormal ? clYellow : clBlack;
  }
};

class StyleUnderCustomStyle : public StyleFixture {
 protected:
  void SetUp() override {
    StyleFixture::SetUp();
    // The services are exchanged after the grid and its style are set up, and taken away in the
    // reverse order by TearDown, so that the base fixture starts and ends under ordinary styles.
    SetStyleServices(std::make_unique<TGridColoursStyle>());
    ASSERT_TRUE(Style->IsCustomStyleActive());
  }
  void TearDown() override {
    SetStyleServices(nullptr);
    StyleFixture::TearDown();
  }
};

TEST_F(StyleUnderCustomStyle, FixedCellColoursComeFromTheGridElementOfTheFillAndState) {
  // Each fill style has its normal element: 7 for themed, 15 for gradient, 23 for solid. Tracking
  // adds 1 and pressing adds 2, so a pressed solid cell gives 25. Pressing wins when both are set,
  // which makes the themed cell 9 and not 8.
  const struct {
    TGridCellFillStyleVx FillStyle;
    bool Track, Pressed;
    Integer Element;  // 0: none
    bool Gradient;
  } Cases[] = {
      {cfstThemedVx, false, false, 7, false},    {cfstThemedVx, true, false, 8, false},
      {cfstThemedVx, true, true, 9, false},      {cfstSolidVx, false, false, 23, false},
      {cfstSolidVx, false, true, 25, false},     {cfstGradientVx, false, false, 15, true},
      {cfstGradientVx, true, false, 16, true},   {cfstDefaultVx, false, false, 0, false},
  };
  for (const auto& C : Cases) {
    TColor F, T, S, E;
    Style->GetCustomStyleFixedColors(F, T, S, E, C.FillStyle, C.Track, C.Pressed);
    SCOPED_TRACE(C.Element);
    if (C.Element == 0) {
      EXPECT_EQ(F, clNone);
      EXPECT_EQ(T, clNone);
      continue;
    }
    EXPECT_EQ(F, static_cast<TColor>(RGB(C.Element, 10, 0)));
    EXPECT_EQ(T, static_cast<TColor>(RGB(C.Element, 20, 0)));
    // Gradient colours are filled in for the gradient style alone; the others must return clNone,
    // so that a caller can tell that there is no gradient to draw.
    EXPECT_EQ(S, C.Gradient ? static_cast<TColor>(RGB(C.Element, 30, 0)) : clNone);
    EXPECT_EQ(E, C.Gradient ? static_cast<TColor>(RGB(C.Element, 40, 0)) : clNone);
  }
}

TEST_F(StyleUnderCustomStyle, ColumnColoursBlendIntoTheStylesGridColours) {
  ASSERT_GT(G->Columns()->Count(), 0);
  TColumnVx* C = G->Columns()->Columns(0);
  // A column with the same colour as the grid is taken as not coloured by itself and gets the
  // style's navy. Its own red is not dropped but blended into the navy.
  C->SetColor(G->Color());
  EXPECT_EQ(Style->GetColumnColor(C), clNavy) << "the grid's own colour becomes the style's";
  C->SetColor(clRed);
  EXPECT_EQ(Style->GetColumnColor(C), ApproximateColor(clNavy, clRed, 85));
  // The same rule for the font: a column whose font colour equals the grid's takes the style's
  // item colours, and the selected state chooses between the two.
  C->Font()->SetColor(G->Font()->Color());
  EXPECT_EQ(Style->GetColumnFontColor(C, {}), clYellow);
  EXPECT_EQ(Style->GetColumnFontColor(C, {gdSelected}), clAqua);
  EXPECT_EQ(Style->GetActualTreeGlyphStyle(G), tvgsClassicVx);
}

TEST_F(StyleUnderCustomStyle, MultiSelectedFixedCellsTakeTheStylesFixedColours) {
  TColor Color = clBtnFace;
  TFont Font;
  EXPECT_TRUE(Style->HighlightNoDataCellColor(G, 0, 1, 0, 0, TCellAreaTypeVx{hctIndicatorVx, vctDataVx}, {}, true,
                                              Color, &Font));
  // The mix is the one used for fixed cells without a custom style, but with the grid's internal
  // fixed colour in place of the highlight, and with its fixed font colour in place of white.
  EXPECT_EQ(Color, ApproximateColor(RGB(64, 64, 64), G->InternalFixedColor(), 63));
  EXPECT_EQ(Font.Color(), G->InternalFixedFontColor());
}

TEST_F(StyleUnderCustomStyle, TheFocusedCellTakesTheSelectedElementsColours) {
  G->HasFocus = true;
  G->SelectionActive = true;
  G->SetOptionsVx({dghHighlightFocus});
  TColor Color = Base;
  TFont Font;
  EXPECT_TRUE(Style->HighlightDataCellColor(G, G->Col(), G->Row(), G->GetSelectedIndex(),
                                            G->Row() - G->GetTopDataOffset(), "", {gdSelected}, false, Color, &Font));
  // The focused cell takes the colours of the selected element unblended. The 10 and 20 in the
  // middle channel show that they are its fill and its text colour.
  EXPECT_EQ(Color, static_cast<TColor>(RGB(tgClassicCellSelected, 10, 0)));
  EXPECT_EQ(Font.Color(), static_cast<TColor>(RGB(tgClassicCellSelected, 20, 0)));
}

TEST_F(StyleUnderCustomStyle, TheCustomBackgroundIsTheFixedElementAndItsTextColour) {
  TBitmap Bmp;
  Bmp.SetWidth(40);
  Bmp.SetHeight(20);
  // Black cannot be the answer, since the test's element colours have a middle channel of at least
  // 10. A font left unchanged would therefore fail.
  Bmp.Canvas()->Font()->SetColor(clBlack);
  Style->DrawCustomStyleCellBackground(G, Bmp.Canvas(), TRect(0, 0, 40, 20), cfstSolidVx, clRed, {gdHotTrack}, 0, 0,
                                       false, TRect());
  EXPECT_EQ(Bmp.Canvas()->Font()->Color(), static_cast<TColor>(RGB(tgClassicFixedCellHot, 20, 0)));
}

// ---------------------------------------------------------------------------
// Unit routines

TEST(DBGridUnitRoutines, OverturnUpRectSwapsWidthAndHeightAboutTheTopLeft) {
  // The rectangle is 40 wide and 10 high. Its top left corner stays, so the new right is 10 + 10 =
  // 20 and the new bottom 20 + 40 = 60. Turning it a second time restores it.
  TRect R(10, 20, 50, 30);
  OverturnUpRect(R);
  EXPECT_EQ(R, TRect(10, 20, 20, 60));
  OverturnUpRect(R);
  EXPECT_EQ(R, TRect(10, 20, 50, 30));
}

TEST(DBGridUnitRoutines, WaitCursorNestsThroughTheScreenCursor) {
  const TCursor Saved = Screen()->Cursor();
  // A cursor other than the default is set first, so that the end of the wait must restore what
  // was found and cannot pass by resetting to the default.
  Screen()->SetCursor(crCross);
  StartWait();
  StartWait();
  EXPECT_EQ(Screen()->Cursor(), crHourGlass);
  StopWait();
  EXPECT_EQ(Screen()->Cursor(), crHourGlass) << "one StartWait still open";
  StopWait();
  EXPECT_EQ(Screen()->Cursor(), crCross) << "the cursor the first StartWait found";
  // With no wait open, the stop must not touch the cursor: the hand set here has to survive, and
  // not be replaced by the cross remembered from the earlier wait.
  Screen()->SetCursor(crHandPoint);
  StopWait();
  EXPECT_EQ(Screen()->Cursor(), crHandPoint) << "an unmatched StopWait does nothing";
  Screen()->SetCursor(Saved);
}

// A form class of its own, because the section name starts with the name of the form's class and
// not with the form's Name, which stays unset here.
class TMainForm : public TForm {
  VX_CLASS(TMainForm, TForm)
 public:
  explicit TMainForm(TComponent* AOwner) : TForm(AOwner, 0) {}
};
VX_IMPLEMENT_CLASS(TMainForm)

TEST(DBGridUnitRoutines, DefaultSectionWalksTheOwnersUpToTheForm) {
  // The section follows owners, not parents. Here the frame is owned by the form, one grid by the
  // frame and the other by the form directly, which gives paths of different lengths.
  auto* F = new TMainForm(nullptr);
  auto* Frame = new TFrame(F);
  Frame->SetName("F");
  Frame->SetParent(F);
  auto* OnFrame = new TCustomDBGridVx(Frame);
  OnFrame->SetName("G");
  OnFrame->SetParent(Frame);
  auto* OnForm = new TCustomDBGridVx(F);
  OnForm->SetName("G2");
  OnForm->SetParent(F);
  TComponent Loose(nullptr);
  Loose.SetName("A");
  // Owned by Loose, which frees it when it goes out of scope, so it is not deleted here.
  auto* Inner = new TComponent(&Loose);
  Inner->SetName("B");

  EXPECT_EQ(dbgrid::GetDefaultSection(nullptr), "");
  EXPECT_EQ(dbgrid::GetDefaultSection(F), "TMainForm");
  // Component names are joined with dots, "F" and "G" giving "F.G", and the class name of the form
  // is put in front without one.
  EXPECT_EQ(dbgrid::GetDefaultSection(OnFrame), "TMainFormF.G");
  EXPECT_EQ(dbgrid::GetDefaultSection(OnForm), "TMainFormG2") << "no separator after the class name";
  EXPECT_EQ(dbgrid::GetDefaultSection(Inner), "A.B") << "no form among the owners";
  // The property storage keeps its own rule for the same name.
  EXPECT_EQ(vx::GetDefaultSection(OnFrame), "TMainFormG");
  // Deleting the form also frees the frame and both grids, since they are owned by it directly or
  // through the frame.
  delete F;
}

}  // namespace
}  // namespace vx::test
