// The data grid unit's start-up and shut-down, its pictures, the empty-data
// text and the stored-property interceptors of columns.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Themes.h"

namespace vx::test {
namespace {

// ---------------------------------------------------------------------------
// Start-up and shut-down (no grid alive: the center goes with the unit)

TEST(DBGridUnitStartUp, SetsTheSearchKeysTimeOutsAndColours) {
  // Starts and stops of the unit are counted, so each test pairs its own start with one stop and
  // leaves the holds of others alone.
  DBGridVxInitialization();
  // The values are copied into the table after the start-up has run. Colours are cast to Integer
  // so that keys, times and colours fit one table.
  const struct {
    const char* Name;
    Integer Value;
    Integer Expected;
  } Cases[] = {
      {"InplaceSearchKey", DBGridVxInplaceSearchKey, 16454},
      {"InplaceSearchNextKey", DBGridVxInplaceSearchNextKey, 16397},
      {"InplaceSearchPriorKey", DBGridVxInplaceSearchPriorKey, 24589},
      {"SetValueFromPrevRecordKey", DBGridVxSetValueFromPrevRecordKey, 16606},
      {"FindDialogKey", DBGridVxFindDialogKey, 16454},
      {"ShowInTitleFilterBox", DBGridVxShowInTitleFilterBox, 16468},
      {"InplaceSearchTimeOut", DBGridVxInplaceSearchTimeOut, 1500},
      {"InplaceSearchColor", static_cast<Integer>(DBGridVxInplaceSearchColor), 5740285},
      {"InplaceSearchTextColor", static_cast<Integer>(DBGridVxInplaceSearchTextColor), clBlack},
      {"SearchPanelInitFindTimeOut", DBGridVxSearchPanelInitFindTimeOut, 500},
  };
  for (const auto& Case : Cases) EXPECT_EQ(Case.Value, Case.Expected) << Case.Name;
  DBGridVxFinalization();
}

TEST(DBGridUnitStartUp, RegistersTheColumnInterceptors) {
  DBGridVxInitialization();
  // The single column and the collection of columns have separate interceptors: one handles a
  // column's width, the other the order of all columns.
  EXPECT_EQ(GetInterceptorForTarget(TDBGridColumnVx::StaticClass()).Class,
            TColumnVxPropertyInterceptor::StaticClass());
  EXPECT_EQ(GetInterceptorForTarget(TDBGridColumnsVx::StaticClass()).Class,
            TColumnsVxPropertyInterceptor::StaticClass());
  DBGridVxFinalization();
}

TEST(DBGridUnitStartUp, ShutDownFreesEverythingAndASecondShutDownDoesNothing) {
  DBGridVxInitialization();
  // Start the unit over, so that this test sees a whole run.
  while (DBGridVxStarted()) DBGridVxFinalization();
  // The log is filled from inside the hooks, so its texts record what already existed when the
  // style was made or freed, which cannot be seen from outside after the run.
  std::vector<String> Log;
  TDBGridVxStartUpHooksVx& Hooks = DBGridVxStartUpHooks();
  const TDBGridVxStartUpHooksVx Saved = Hooks;
  // The hooks are replaced without calling the saved ones, so in this run the style steps do
  // nothing but write to the log. Pictures or popup items that exist at this moment would mean the
  // style came too late.
  Hooks.CreateDefaultStyle = [&] {
    Log.push_back(DBGridVxIndicators() || PopupListboxItemVxLine() ? "style late" : "style");
  };
  Hooks.FreeDefaultStyle = [&] {
    Log.push_back(DBGridVxIndicators() ? "free style early" : "free style");
  };

  DBGridVxInitialization();
  ASSERT_NE(DBGridVxCenter(), nullptr);
  ASSERT_NE(DBGridVxIndicators(), nullptr);
  // These calls are made for their effect: the menus come into being when they are asked for. They
  // must exist before the screen's components are counted, or the difference of two below would
  // not appear.
  DBGridVxIndicatorTitlePopupMenu();
  DBGridVxVisibleColumnsIndicatorMenuItem();
  EXPECT_EQ(DBGridVxGlobalPopupMenu()->Name(), "DBGridVxGlobalPopupMenu");
  const Integer ScreenComponents = Screen()->ComponentCount();
  // A text is set so that its clearing by the shut-down can be seen.
  DBGridVxEmptyDataInfoText = "nothing here";
  EXPECT_NE(PopupListboxItemVxLine(), nullptr);
  EXPECT_NE(PopupListboxItemVxData(), nullptr);

  DBGridVxFinalization();
  EXPECT_FALSE(DBGridVxStarted());
  EXPECT_EQ(DBGridVxIndicators(), nullptr);
  EXPECT_EQ(DBGridVxSortMarkerImages(), nullptr);
  EXPECT_EQ(DBGridVxSharedCellParams(), nullptr);
  EXPECT_EQ(DBGridVxSharedCellParams2(), nullptr);
  EXPECT_TRUE(DBGridVxEmptyDataInfoText.empty());
  EXPECT_EQ(PopupListboxItemVxLine(), nullptr);
  // Both screen-owned menus went.
  EXPECT_EQ(Screen()->ComponentCount(), ScreenComponents - 2);
  EXPECT_FALSE(GetInterceptorForTarget(TDBGridColumnsVx::StaticClass()));
  // Never created, or freed already: both nothing.
  DBGridVxFinalization();
  FreeDBGridVxCenterMenus();
  EXPECT_FALSE(DBGridVxStarted());

  // The test's hooks hold a reference to Log, so the saved ones return before the test ends and
  // before the next start, which then makes the real default style.
  Hooks = Saved;
  EXPECT_EQ(Log, (std::vector<String>{"style", "free style"}));
  // The loop at the top released every hold on the unit. This start is left without a stop so that
  // the unit is running again for later tests.
  DBGridVxInitialization();
}

// ---------------------------------------------------------------------------
// Pictures

// The colour a list's image shows at (X, Y) over a red ground.
TColor ImageColor(TImageList* List, Integer Index, Integer X, Integer Y) {
  // The bitmap has exactly the size of one image, so X and Y must lie inside the image. Where the
  // image is transparent the red ground remains, which is why clRed in an expectation means that
  // nothing was painted there.
  TBitmap B;
  B.SetSize(List->Width(), List->Height());
  B.Canvas()->Brush()->SetColor(clRed);
  B.Canvas()->FillRect(TRect(0, 0, List->Width(), List->Height()));
  List->Draw(B.Canvas(), 0, 0, Index);
  return B.Canvas()->Pixels(X, Y);
}

TEST(DBGridUnitPictures, ListsHaveTheSizesAndCountsOfTheirPictures) {
  // The counts fix the valid indexes: 0 to 6 for the indicators, with the search indicator last,
  // and 0 to 4 for the sort markers.
  DBGridVxInitialization();
  TImageList* Indicators = DBGridVxIndicators();
  TImageList* Markers = DBGridVxSortMarkerImages();
  ASSERT_TRUE(Indicators && Markers);
  EXPECT_EQ(Indicators->Count(), 7);
  EXPECT_EQ(Indicators->Width(), 6);
  EXPECT_EQ(Indicators->Height(), 11);
  EXPECT_EQ(Markers->Count(), 5);
  EXPECT_EQ(Markers->Width(), 10);
  EXPECT_EQ(Markers->Height(), 9);
  DBGridVxFinalization();
}

TEST(DBGridUnitPictures, InkShowsAndTheTransparentColourLetsTheGroundThrough) {
  DBGridVxInitialization();
  TImageList* Indicators = DBGridVxIndicators();
  TImageList* Markers = DBGridVxSortMarkerImages();
  // The points come in pairs that tell ink from ground. For the outlined arrow, (1, 5) is on its
  // black edge and (2, 5) is inside and lets red through. Markers 0 and 3 are both read at (7, 3),
  // where one is lit white and the other silver.
  const struct {
    const char* What;
    TImageList* List;
    Integer Index, X, Y;
    TColor Expected;
  } Cases[] = {
      {"arrow tip row", Indicators, giNormalArrowVx, 1, 5, clBlack},
      {"arrow ground", Indicators, giNormalArrowVx, 5, 0, clRed},
      {"edit beam", Indicators, 1, 2, 5, clBlack},
      {"insert star", Indicators, 2, 2, 5, clBlack},
      {"dot", Indicators, 3, 2, 5, clBlack},
      {"outlined arrow inside", Indicators, 4, 2, 5, clRed},
      {"outlined arrow edge", Indicators, 4, 1, 5, clBlack},
      {"white arrow", Indicators, 5, 1, 5, clWhite},
      {"white arrow's teal ground", Indicators, 5, 5, 0, clRed},
      {"marker down ground", Markers, 0, 0, 0, clRed},
      {"marker down dark edge", Markers, 0, 4, 2, clGray},
      {"marker down lit edge", Markers, 0, 7, 3, clWhite},
      {"drop-down sign", Markers, 2, 4, 4, clBlack},
      {"drop-down ground", Markers, 2, 0, 0, clRed},
      {"silver marker lit edge", Markers, 3, 7, 3, clSilver},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(ColorToRGB(ImageColor(Case.List, Case.Index, Case.X, Case.Y)), ColorToRGB(Case.Expected)) << Case.What;
  DBGridVxFinalization();
}

TEST(DBGridUnitPictures, TheSearchIndicatorStandsOnTheSearchColourAndStaysVisibleOnTeal) {
  DBGridVxInitialization();
  // The search colour is a variable of the whole unit, so it is saved here and put back at the
  // end.
  const TColor Saved = DBGridVxInplaceSearchColor;
  TImageList* Indicators = DBGridVxIndicators();
  // Point (5, 0) lies on the ground beside the arrow and (1, 5) on the arrow itself.
  EXPECT_EQ(ColorToRGB(ImageColor(Indicators, 6, 5, 0)), ColorToRGB(Saved));
  EXPECT_EQ(ColorToRGB(ImageColor(Indicators, 6, 1, 5)), ColorToRGB(clWhite));

  // Teal is the list's transparent colour: the ground would vanish.
  DBGridVxInplaceSearchColor = clTeal;
  // Changing the variable does not repaint the picture; this call does. It replaces the image
  // instead of adding one, so the count stays at 7.
  RecreateInplaceSearchIndicator();
  EXPECT_EQ(Indicators->Count(), 7);
  // Teal is RGB(0, 128, 128). Each of its two channels is moved down by one, which looks the same
  // but no longer equals the transparent colour.
  EXPECT_EQ(ColorToRGB(ImageColor(Indicators, 6, 5, 0)), static_cast<TColor>(RGB(0, 127, 127)));
  EXPECT_EQ(ColorToRGB(ImageColor(Indicators, 6, 1, 5)), ColorToRGB(clWhite));

  DBGridVxInplaceSearchColor = Saved;
  // The picture has to be made again as well, or the shared list would keep the teal variant after
  // the variable is back.
  RecreateInplaceSearchIndicator();
  DBGridVxFinalization();
}

// ---------------------------------------------------------------------------
// Empty-data text

class EmptyDataInfoTest : public DBGridFixture {
 protected:
  // The data set has a field but no records, and it is open. The grid is moved to it from the
  // fixture's own source, which has records.
  void BindEmptyDataSet() {
    Empty = new TRefDataSet(Form);
    Empty->FieldDefs()->Add("ID", ftInteger);
    Empty->Open();
    EmptySource = new TDataSource(Form);
    EmptySource->SetDataSet(Empty);
    Grid->SetDataSource(EmptySource);
  }
  // The application-wide text outlives the grid, so it is cleared here; otherwise it would replace
  // the default text in later tests.
  void TearDown() override {
    DBGridVxEmptyDataInfoText.clear();
    DBGridFixture::TearDown();
  }
  TRefDataSet* Empty = nullptr;
  TDataSource* EmptySource = nullptr;
};

TEST_F(EmptyDataInfoTest, ShowsOverAnOpenEmptyDataSetOnly) {
  // Three conditions are met one after another: the text is active, the data set is open, and it
  // has no records. Closing the data set hides the text again, because a closed data set does not
  // count as an empty one.
  TGridEmptyDataInfoVx* Info = Grid->EmptyDataInfo();
  EXPECT_FALSE(Info->Showing());  // not active
  Info->SetActive(true);
  EXPECT_FALSE(Info->Showing());  // records
  BindEmptyDataSet();
  EXPECT_TRUE(Info->Showing());
  EXPECT_EQ(Info->GetText(), "<No Records>");
  Empty->Close();
  EXPECT_FALSE(Info->Showing());
}

TEST_F(EmptyDataInfoTest, TextFallsBackToTheApplicationTextThenTheLanguageText) {
  TGridEmptyDataInfoVx* Info = Grid->EmptyDataInfo();
  // The levels are filled from the lowest to the highest, and each newly set text must win over
  // those below it: the language text, then the application's text, then the grid's own.
  EXPECT_EQ(Info->GetText(), VexorLanguageConsts()->NoDataVx());
  DBGridVxEmptyDataInfoText = "Nothing yet";
  EXPECT_EQ(Info->GetText(), "Nothing yet");
  Info->SetText("Own");
  EXPECT_EQ(Info->GetText(), "Own");
}

TEST_F(EmptyDataInfoTest, FollowsTheGridFontButStaysGreyAndAUserFontStopsThat) {
  TGridEmptyDataInfoVx* Info = Grid->EmptyDataInfo();
  EXPECT_EQ(Info->Font()->Color(), clGray);
  EXPECT_TRUE(Info->ParentFont());
  // Only the size is taken over from the grid's font. Its red must not reach the text, which stays
  // grey, and taking the font over must not count as a change by the user.
  Grid->Font()->SetSize(17);
  Grid->Font()->SetColor(clRed);
  Info->RefreshDefaultFont();
  EXPECT_EQ(Info->Font()->Size(), 17);
  EXPECT_EQ(Info->Font()->Color(), clGray);
  EXPECT_TRUE(Info->ParentFont());

  // Any direct change of the font switches ParentFont off. The later grid size of 20 is then
  // ignored by the refresh, and 9 stays.
  Info->Font()->SetSize(9);
  EXPECT_FALSE(Info->ParentFont());
  Grid->Font()->SetSize(20);
  Info->RefreshDefaultFont();
  EXPECT_EQ(Info->Font()->Size(), 9);
}

TEST_F(EmptyDataInfoTest, TheBoxIsCentredAndALongTextWrapsInsideTheInsetArea) {
  BindEmptyDataSet();
  Grid->Columns()->RebuildColumns();
  Pump();
  TGridEmptyDataInfoVx* Info = Grid->EmptyDataInfo();
  TGridAxisDataVx* H = Grid->HorzAxis();
  TGridAxisDataVx* V = Grid->VertAxis();
  // The area leaves out 10 pixels on each side. Frozen columns belong to it, so their length is
  // taken off the fixed boundary: a boundary at 72 with 60 pixels frozen gives a left edge of 72 -
  // 60 + 10 = 22.
  const TRect Area(H->FixedBoundary() - H->FrozenLen() + 10, V->FixedBoundary() - V->FrozenLen() + 10,
                   H->ContraStart() - 10, V->ContraStart() - 10);
  TRect Short;
  Info->GetDrawRect(Short);
  EXPECT_LT(Short.Width(), Area.Width());
  // Midpoints are compared with a tolerance of one pixel, because halving whole numbers can round
  // the two sides differently.
  EXPECT_NEAR((Short.Left + Short.Right) / 2, (Area.Left + Area.Right) / 2, 1);
  EXPECT_NEAR((Short.Top + Short.Bottom) / 2, (Area.Top + Area.Bottom) / 2, 1);

  Info->SetText("A rather long text that does not fit on one line of this grid at all, not even nearly");
  TRect Long;
  Info->GetDrawRect(Long);
  // A text that is too wide takes the full width of the area and grows downwards by wrapping. The
  // height must reach at least two lines: with a short box 17 high, at least 2 * (17 - 2) = 30.
  EXPECT_EQ(Long.Left, Area.Left);
  EXPECT_EQ(Long.Right, Area.Right);
  EXPECT_GE(Long.Height(), 2 * (Short.Height() - 2));
  EXPECT_NEAR((Long.Top + Long.Bottom) / 2, (Area.Top + Area.Bottom) / 2, 1);
}

TEST_F(EmptyDataInfoTest, ThePaintedBoxGetsAFrameWithExtendedVerticalLines) {
  BindEmptyDataSet();
  Grid->Columns()->RebuildColumns();
  TGridEmptyDataInfoVx* Info = Grid->EmptyDataInfo();
  Info->SetActive(true);
  Grid->SetOptionsVx(Grid->OptionsVx() + TDBGridVxOptions{dghExtendVertLines});
  Pump();
  TRect Box;
  Info->GetDrawRect(Box);
  // Each call repaints the grid and reads the result from the screen, so a change of state made
  // between two calls shows in the second one.
  auto ScreenColor = [&](Integer X, Integer Y) {
    TPoint P(X, Y);
    ClientToScreen(Grid->Handle(), &P);
    Grid->Repaint();
    Pump();
    const UInt32 V = Headless->ScreenPixel(P.X, P.Y);
    // The screen value has red in its high byte, a TColor has it in the low one, so red and blue
    // change places: 0x112233 becomes 0x332211.
    return ColorToRGB(static_cast<TColor>(((V >> 16) & 0xFF) | (V & 0xFF00) | ((V & 0xFF) << 16)));
  };
  const TColorRef Frame = ColorToRGB(ApproximateColor(Info->Font()->Color(), Grid->Color(), 192));
  // The frame lies outside the text rectangle, six pixels to its left. The next pixel inwards
  // already has the grid's colour, so the line is one pixel wide.
  const Integer FrameX = Box.Left - 6;
  const Integer MidY = (Box.Top + Box.Bottom) / 2;
  EXPECT_EQ(ScreenColor(FrameX, MidY), Frame);
  EXPECT_EQ(ScreenColor(FrameX + 1, MidY), ColorToRGB(Grid->Color()));
  // Some of the text shows in the box.
  Integer Inked = 0;
  // Every second pixel of the middle row is read. The test asks only for some ink, so it does not
  // depend on the shapes of the letters.
  for (Integer X = Box.Left; X < Box.Right; X += 2)
    if (ScreenColor(X, MidY) != ColorToRGB(Grid->Color())) ++Inked;
  EXPECT_GT(Inked, 0);
  Info->SetActive(false);
  EXPECT_NE(ScreenColor(FrameX, MidY), Frame);
}

// ---------------------------------------------------------------------------
// Interceptors

class ColumnInterceptorTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    // Rebuilding gives one column per field in the order ID, NAME, AMOUNT, the starting point of
    // all orders below.
    Grid->Columns()->RebuildColumns();
  }
  String Order() {
    String S;
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) S += Grid->Columns()->Columns(I)->FieldName() + " ";
    return S;
  }
  // The interceptor the property storage makes for the collection.
  std::unique_ptr<TStoragePropertyInterceptor> ColumnsInterceptor() {
    // The lookup goes by the actual class of the collection. A class without an interceptor gives
    // an empty result, which becomes a null pointer here. The caller owns the object that is made.
    TReadPropertyInterceptorClass C = GetInterceptorForTarget(Grid->Columns()->ClassType());
    return std::unique_ptr<TStoragePropertyInterceptor>(C ? C.Create(Grid->Columns()) : nullptr);
  }
};

TEST_F(ColumnInterceptorTest, ColumnsIndexIsTheQuotedFieldNamesInOrder) {
  auto I = ColumnsInterceptor();
  ASSERT_TRUE(I);
  EXPECT_EQ(GetStrProp(I.get(), "ColumnsIndex"), "\"ID\",\"NAME\",\"AMOUNT\"");
  // A grid without data has no field names to list, so its stored order is an empty text.
  TDBGridTestGrid* Unbound = MakeGrid(false);
  TColumnsVxPropertyInterceptor None(Unbound->Columns());
  EXPECT_EQ(None.GetColumnsIndex(), "");
}

TEST_F(ColumnInterceptorTest, StoredOrdersAreReadBack) {
  // Each name is moved to its position in the stored list, counting from 0. For AMOUNT, GONE, ID
  // the columns first become AMOUNT ID NAME; GONE is skipped but still uses up position 1; ID then
  // goes to position 2, giving AMOUNT NAME ID. An empty text moves nothing.
  const struct {
    const char* Stored;
    const char* Order;
  } Cases[] = {
      {"\"AMOUNT\",\"ID\",\"NAME\"", "AMOUNT ID NAME "},
      {"\"NAME\",\"AMOUNT\"", "NAME AMOUNT ID "},
      // A name without a column is skipped; the others keep their places.
      {"\"AMOUNT\",\"GONE\",\"ID\"", "AMOUNT NAME ID "},
      // A layout stored when the grid had more columns: positions past the
      // last one go to the end instead of failing the whole load.
      {"\"OLD1\",\"OLD2\",\"OLD3\",\"ID\"", "NAME AMOUNT ID "},
      {"", "ID NAME AMOUNT "},
  };
  for (const auto& Case : Cases) {
    // Every case starts again from the default order, since the result depends on where the
    // columns stood before.
    Grid->Columns()->RebuildColumns();
    auto I = ColumnsInterceptor();
    SetStrProp(I.get(), "ColumnsIndex", Case.Stored);
    EXPECT_EQ(Order(), Case.Order) << Case.Stored;
  }
}

TEST_F(ColumnInterceptorTest, AStoredWidthUnderAutoFitSetsTheInitialWidth) {
  TColumnVx* Column = Grid->Columns()->Columns(0);
  TReadPropertyInterceptorClass C = GetInterceptorForTarget(Column->ClassType());
  ASSERT_TRUE(C);
  std::unique_ptr<TStoragePropertyInterceptor> I(C.Create(Column));

  SetOrdProp(I.get(), "Width", 77);
  EXPECT_EQ(Column->Width(), 77);

  Grid->SetAutoFitColWidths(true);
  // The width is read after automatic fitting is switched on, because the switch itself may change
  // it. From then on a stored width goes to InitWidth and the fitted width stays.
  const Integer Before = Column->Width();
  SetOrdProp(I.get(), "Width", 123);
  EXPECT_EQ(Column->InitWidth(), 123);
  EXPECT_EQ(Column->Width(), Before);
}

// ---------------------------------------------------------------------------
// VarArrayToCommaText

TEST(VarArrayToCommaText, QuotesEveryElementAndDoublesInnerQuotes) {
  // Elements of an array are always quoted, numbers too. A value that is not an array is written
  // as it is, without quotes, and an empty array gives an empty text.
  const struct {
    Variant Value;
    const char* Text;
  } Cases[] = {
      {VarArrayOf({Variant("a"), Variant("b"), Variant("c")}), "'a','b','c'"},
      {VarArrayOf({Variant("O'Brien"), Variant("x")}), "'O''Brien','x'"},
      {VarArrayOf({Variant(1), Variant(2)}), "'1','2'"},
      {VarArrayOf(std::vector<Variant>{}), ""},
      {Variant(5), "5"},
      {Variant("plain"), "plain"},
  };
  for (const auto& Case : Cases) EXPECT_EQ(VarArrayToCommaText(Case.Value), Case.Text) << Case.Text;
}

}  // namespace
}  // namespace vx::test
