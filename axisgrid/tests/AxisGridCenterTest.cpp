// The axis grid center, its system popup menu and default button actions,
// the line parameters with their colour rules, and the border settings.

#include <gtest/gtest.h>

#include <memory>

#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Clipboard.h"
#include "toolctrls/MemoEditFormsVx.h"

namespace vx::test {

namespace {

// A center that counts its Changed calls.
class TCountingCenter : public TDBAxisGridVxCenter {
 public:
  // Does not call the base version, so installing this center moves the counter and nothing else.
  void Changed() override { ++Changes; }
  Integer Changes = 0;
};

// The center is global to the process, so the original is read first and put back last. The setter
// takes and returns plain pointers, and the two counting centers stay owned by the unique_ptrs
// here.
TEST(AxisGridCenter, SetReturnsThePreviousCenterAndTellsOnlyTheNewOne) {
  TDBAxisGridVxCenter* Original = DBAxisGridVxCenter();
  ASSERT_NE(Original, nullptr);
  auto First = std::make_unique<TCountingCenter>();
  auto Second = std::make_unique<TCountingCenter>();
  EXPECT_EQ(SetDBAxisGridVxCenter(First.get()), Original);
  EXPECT_EQ(First->Changes, 1);
  EXPECT_EQ(SetDBAxisGridVxCenter(Second.get()), First.get());
  EXPECT_EQ(First->Changes, 1) << "the replaced center is not told";
  EXPECT_EQ(Second->Changes, 1);
  EXPECT_EQ(DBAxisGridVxCenter(), Second.get());
  // Must run before First and Second go out of scope, or the global would point at a destroyed
  // center.
  EXPECT_EQ(SetDBAxisGridVxCenter(Original), Second.get());
}

TEST(AxisGridUnit, StartUpLoadsTheThreeCursorsOnce) {
  ASSERT_NE(DBAxisGridVxCenter(), nullptr) << "the first use starts the unit";
  ASSERT_TRUE(DBAxisGridsVxStarted());
  // Copies the three slot numbers before the second start-up, so that a later change of the
  // globals would show against them.
  const Integer Cursors[] = {hcrDownCurVx, hcrRightCurVx, hcrLeftCurVx};
  for (Integer C : Cursors) {
    EXPECT_GT(C, 0);
    // VCL answers the default cursor, index 0, for a slot nobody filled. A handle different from
    // that one therefore shows that the slot was really loaded.
    EXPECT_NE(Screen()->Cursors(C), Screen()->Cursors(0)) << "a cursor of its own in slot " << C;
  }
  EXPECT_NE(hcrDownCurVx, hcrRightCurVx);
  EXPECT_NE(hcrRightCurVx, hcrLeftCurVx);
  // This start-up and the shut-down after it form a nested pair inside the start made by the first
  // use. The unit thus stays started for the tests that follow.
  DBAxisGridsVxInitialization();
  EXPECT_EQ(hcrDownCurVx, Cursors[0]) << "a second start-up does nothing";
  DBAxisGridsVxFinalization();
  EXPECT_TRUE(DBAxisGridsVxStarted()) << "only the matching last shut-down acts";
  EXPECT_EQ(Screen()->Cursors(Cursors[0]), Screen()->Cursors(hcrDownCurVx));
}

using AxisGridCenterMenu = AxisGridFixture;

// Keeps the menu order, and separators come out as "-", so a single comparison checks the items,
// their order and their grouping.
std::vector<String> Captions(TPopupMenu* Menu) {
  std::vector<String> R;
  for (Integer I = 0; I < Menu->Items()->Count(); ++I) R.push_back(Menu->Items()->Items(I)->Caption());
  return R;
}

// The steps build on each other: the clipboard, the read-only flag and the NAME value left by one
// step are the starting point of the next, so they cannot be reordered freely.
TEST_F(AxisGridCenterMenu, TheSystemMenuOffersWhatTheBarAllows) {
  TAxisBarVx* Name = Grid->AxisBars()->Items(1);
  // The clipboard is shared state. Without clearing it, a leftover bitmap would add Paste to the
  // first list.
  Clipboard()->Clear();
  auto Build = [&] {
    // A new menu for each build keeps the items of earlier builds out of the result. Form owns the
    // menus, so nothing here deletes them.
    auto* Menu = new TPopupMenu(Form);
    DBAxisGridVxCenter()->FormSystemPopupMenuForColumn(Grid, Name, Menu);
    return Captions(Menu);
  };
  EXPECT_EQ(Build(), (std::vector<String>{"Cut", "Copy", "Delete", "-", "Load...", "Save..."}));
  Grid->SetReadOnly(true);
  EXPECT_EQ(Build(), (std::vector<String>{"Copy", "-", "Save..."})) << "a read-only grid";
  // The edit goes straight to the data set and so works although the grid is read-only at this
  // point.
  DS->Edit();
  DS->FieldByName("NAME")->Clear();
  DS->Post();
  EXPECT_EQ(Build(), (std::vector<String>{"Copy", "-"})) << "a null field has nothing to save";
  // NAME is still null from the step above, which is why the next list has Load... again but no
  // Save....
  Grid->SetReadOnly(false);
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetSize(2, 2);
  Clipboard()->Assign(Bitmap.get());
  ASSERT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  EXPECT_EQ(Build(), (std::vector<String>{"Cut", "Copy", "Paste", "Delete", "-", "Load..."}))
      << "a bitmap on the clipboard offers Paste, even for a text field";
  Clipboard()->Clear();
}

TEST_F(AxisGridCenterMenu, MenuItemsCarryTheirBar) {
  auto* Menu = new TPopupMenu(Form);
  TAxisBarVx* Bar = Grid->AxisBars()->Items(0);
  DBAxisGridVxCenter()->FormSystemPopupMenuForColumn(Grid, Bar, Menu);
  // Separators are not skipped, so they too must be of the menu item class that carries the bar.
  for (Integer I = 0; I < Menu->Items()->Count(); ++I) {
    auto* Item = dynamic_cast<TAxisBarVxMenuItem*>(Menu->Items()->Items(I));
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->AxisBar, Bar);
  }
}

// The memo dialog as a script: it notes it was asked and answers Accept with Reply.
struct TScriptedMemoDialog {
  // Static because Show is a static function with no object to keep state in. The values outlive a
  // test, so a test sets Asked, Accept and Reply before it uses the dialog.
  static inline Integer Asked = 0;
  static inline bool Accept = false;
  static inline String Reply;
  // Text is both input and output and is overwritten on acceptance only; a refusal leaves the
  // caller's text as it was. The rectangle and the flag are ignored.
  static bool Show(String& Text, TRect&, bool) {
    ++Asked;
    if (Accept) Text = Reply;
    return Accept;
  }
};

TEST_F(AxisGridCenterMenu, AnEllipsisClickEditsTextFieldsOnly) {
  // The dialog hook is global. It is saved here and put back after the checks, so that other tests
  // do not get the scripted dialog.
  const TShowMemoEditDialogVxProc Saved = ShowMemoEditDialogVxProg;
  ShowMemoEditDialogVxProg = &TScriptedMemoDialog::Show;
  TScriptedMemoDialog::Asked = 0;
  TScriptedMemoDialog::Accept = true;
  TScriptedMemoDialog::Reply = "edited";
  // The typed null selects the constructor taking a collection. With no collection to own the
  // button, the unique_ptr frees it.
  auto Button = std::unique_ptr<TEditButtonVx>(new TEditButtonVx(static_cast<TCollection*>(nullptr)));
  Button->SetStyle(ebsEllipsisVx);
  bool Handled = false;
  DBAxisGridVxCenter()->EditButtonDefaultAction(Grid, Grid->AxisBars()->Items(0), nullptr, nullptr, Button.get(),
                                                nullptr, TRect(), false, Handled);
  EXPECT_EQ(TScriptedMemoDialog::Asked, 0) << "an integer field gets no memo dialog";
  EXPECT_FALSE(Handled);
  // Handled is still false from the integer field's call, so a true afterwards can come only from
  // this one. Asked likewise goes from 0 to 1.
  DBAxisGridVxCenter()->EditButtonDefaultAction(Grid, Grid->AxisBars()->Items(1), nullptr, nullptr, Button.get(),
                                                nullptr, TRect(), false, Handled);
  EXPECT_EQ(TScriptedMemoDialog::Asked, 1);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "edited");
  ShowMemoEditDialogVxProg = Saved;
  // Taking over the edited text can leave the data set in an editing state; Cancel drops the
  // change instead of posting it.
  if (DS->State() != dsBrowse) DS->Cancel();
}

// The flag just before Handled tells a press (true) from a click (false). A drop-down button acts
// on the press, while the ellipsis button in the test above acts on the click.
TEST_F(AxisGridCenterMenu, ADropDownPressOnAPictureCellPopsTheBarsMenuUpUnderTheButton) {
  TRefDataSet Pictures(Form);
  Pictures.FieldDefs()->Add("PIC", ftGraphic);
  Pictures.Open();
  auto* PictureSource = new TDataSource(Form);
  PictureSource->SetDataSet(&Pictures);
  TAxisGridTestGrid* G = MakeGrid(false);
  G->SetDrawGraphicData(true);
  G->SetDataSource(PictureSource);
  TAxisBarVx* Bar = G->AxisBars()->Items(0);
  // Guards the setup: the rest is about picture cells and would prove nothing if the bar had
  // another type.
  ASSERT_EQ(Bar->GetBarType(), ctGraphicData);
  auto* Menu = new TPopupMenu(Form);
  Integer Pops = 0;
  // Counts by reference to a local while Form owns the menu, so the menu must not pop up once the
  // test body has ended.
  Menu->SetOnPopup([&](TObject*) { ++Pops; });
  Bar->SetPopupMenu(Menu);
  auto* Control = new TEditButtonControlVx(Form);
  Control->SetParent(Form);
  Control->SetBounds(50, 60, 16, 18);
  auto Button = std::unique_ptr<TEditButtonVx>(new TEditButtonVx(static_cast<TCollection*>(nullptr)));
  Button->SetStyle(ebsDropDownVx);
  bool Handled = false;
  DBAxisGridVxCenter()->EditButtonDefaultAction(G, Bar, nullptr, nullptr, Button.get(), Control, TRect(), true,
                                                Handled);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(Pops, 1);
  // Reset, because the press left it true and the click is expected to leave it false.
  Handled = false;
  DBAxisGridVxCenter()->EditButtonDefaultAction(G, Bar, nullptr, nullptr, Button.get(), Control, TRect(), false,
                                                Handled);
  EXPECT_FALSE(Handled) << "a click of a drop-down button does nothing more";
  EXPECT_EQ(Pops, 1);
  // The grid goes first, while Pictures, a local that is destroyed at the end of the body, still
  // exists.
  delete G;
}

// ---------------------------------------------------------------------------
// Line parameters

using AxisGridLineParams = AxisGridFixture;

// Uses the base grid class directly, so no descendant supplies the defaults. Each of the three
// calls must throw with exactly the listed text.
TEST_F(AxisGridLineParams, TheBaseLeavesItsDefaultsToDescendants) {
  TCustomDBAxisGridVx Base(nullptr);
  TDBAxisGridLineParamsVx* P = Base.GridLineParams();
  ASSERT_NE(P, nullptr);
  const std::pair<const char*, std::function<void()>> Cases[] = {
      {"Realize DefaultDataHorzLines in an inherited class", [P] { P->DefaultDataHorzLines(); }},
      {"Realize DefaultDataVertLines in an inherited class", [P] { P->DefaultDataVertLines(); }},
      {"Realize GetActualColorScheme in an inherited class", [P] { P->GetActualColorScheme(); }},
  };
  for (const auto& [Text, Call] : Cases) {
    try {
      Call();
      // Reached only when the call returned normally. It records a failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << Text << ": no error";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), Text);
    }
  }
  EXPECT_EQ(P->VertEmptySpaceStyle(), dessGradiendVx);
  // The scheme as set can be read on the base; it is resolving it through GetActualColorScheme
  // that needs a descendant.
  EXPECT_EQ(P->ColorScheme(), glcsDefaultVx);
  EXPECT_FALSE(P->GridBoundaries());
}

// LayoutCount tells the two effects apart. Counted from Before, storing false gives +1, storing
// false again stays at +1, and dropping the stored value gives +2, because the effective value
// goes from false back to true.
TEST_F(AxisGridLineParams, HorizontalDataLinesRelayoutAndVerticalOnesRepaint) {
  TDBAxisGridLineParamsVx* P = Grid->GridLineParams();
  Integer Before = Grid->LayoutCount;
  P->SetDataHorzLines(false);
  EXPECT_EQ(Grid->LayoutCount, Before + 1);
  EXPECT_TRUE(P->DataHorzLinesStored());
  EXPECT_FALSE(P->DataHorzLines());
  P->SetDataHorzLines(false);
  EXPECT_EQ(Grid->LayoutCount, Before + 1) << "a stored equal value changes nothing";
  P->SetDataHorzLinesStored(false);
  EXPECT_TRUE(P->DataHorzLines()) << "the default again";
  EXPECT_EQ(Grid->LayoutCount, Before + 2);
  // A new baseline, so the vertical lines are measured apart from the two layouts above.
  Before = Grid->LayoutCount;
  Pump();
  P->SetDataVertLines(false);
  EXPECT_EQ(Grid->LayoutCount, Before) << "vertical lines only repaint";
  EXPECT_TRUE(Grid->HandleAllocated());
  EXPECT_FALSE(P->DataVertLines());
  EXPECT_TRUE(P->DataVertLinesStored());
}

struct TBoundaryCase {
  const char* Name;
  TColor Vert, Horz, Boundary, Expected;
};

TEST_F(AxisGridLineParams, TheDataBoundaryColourRule) {
  TDBAxisGridLineParamsVx* P = Grid->GridLineParams();
  // Differs from every colour in the table, so getting it back shows that the dark colour rule was
  // taken.
  P->SetDarkColor(static_cast<TColor>(0x123456));
  // A boundary of clDefault means the colour is worked out from the two line colours. White and
  // navy differ, so the darker navy wins; red and red are equal, so the dark colour is used; a
  // pair of clNone is equal too but stays clNone. Any other boundary, such as lime, is returned as
  // it is.
  const TBoundaryCase Cases[] = {
      {"both none: the lower luminance", clNone, clNone, clDefault, clNone},
      {"both the same colour: dark", clRed, clRed, clDefault, static_cast<TColor>(0x123456)},
      {"different: the lower luminance", clWhite, clNavy, clDefault, clNavy},
      {"a colour of its own", clWhite, clNavy, clLime, clLime},
  };
  for (const TBoundaryCase& C : Cases) {
    // All three colours are set in each round, so no case depends on what the previous one left
    // behind.
    P->SetDataVertColor(C.Vert);
    P->SetDataHorzColor(C.Horz);
    P->SetDataBoundaryColor(C.Boundary);
    EXPECT_EQ(P->GetDataBoundaryColor(), C.Expected) << C.Name;
  }
}

struct TDarkCase {
  TDBGridLinesColorSchemeVx Scheme;
  TColor Expected;
};

TEST_F(AxisGridLineParams, TheDarkColourFollowsTheSchemeWithoutThemes) {
  TDBAxisGridLineParamsVx* P = Grid->GridLineParams();
  // The expected values hold only without themes: the classic scheme gives 0 here but cl3DDkShadow
  // once themes are enabled.
  ASSERT_FALSE(ThemesEnabled());
  const TDarkCase Cases[] = {
      {glcsFlatVx, static_cast<TColor>(0x808080)},
      {glcsThemedVx, static_cast<TColor>(0xB8C7CB)},
      {glcsClassicVx, static_cast<TColor>(0)},
  };
  for (const TDarkCase& C : Cases) {
    P->SetColorScheme(C.Scheme);
    EXPECT_EQ(P->GetDarkColor(), C.Expected) << C.Scheme;
  }
  // The loop ends on the classic scheme, whose dark colour is 0, so red can come only from the
  // explicit setting.
  P->SetDarkColor(clRed);
  EXPECT_EQ(P->GetDarkColor(), clRed) << "a colour of its own wins";
}

// Style services that answer "themes enabled" and, when asked, "custom
// style", with fixed element colours.
class TTestStyleServices : public TCustomStyleServices {
 public:
  explicit TTestStyleServices(bool Custom) : FCustom(Custom) {}
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
  bool IsSystemStyle() const override { return !FCustom; }
  bool GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor, TColor& Color) override {
    // Noted before the answer is chosen, so queries that end in false are recorded too and
    // Asked.back() is the latest query.
    Asked.push_back({Details, ElementColor});
    // The two answers differ, so a test can tell from the returned colour which element colour was
    // asked for. Other requests return false and leave Color untouched.
    if (ElementColor == ecEdgeFillColor) {
      Color = static_cast<TColor>(0x010203);
      return true;
    }
    if (ElementColor == ecBorderColor) {
      Color = static_cast<TColor>(0x040506);
      return true;
    }
    return false;
  }
  std::vector<std::pair<TThemedElementDetails, TElementColor>> Asked;

 private:
  bool FCustom;
};

// Installs style services for the life of the object.
class TScopedStyle {
 public:
  explicit TScopedStyle(bool Custom) {
    auto S = std::make_unique<TTestStyleServices>(Custom);
    // The plain pointer is taken before the move empties S. It is valid only while these services
    // stay installed.
    Services = S.get();
    SetStyleServices(std::move(S));
  }
  // Installs null and not the services that were there before, so two of these objects must not be
  // nested.
  ~TScopedStyle() { SetStyleServices(nullptr); }
  TTestStyleServices* Services;
};

// Each style lives in its own block, so the first is removed before the second is installed.
TEST_F(AxisGridLineParams, ThemedAndCustomStyleColours) {
  TDBAxisGridLineParamsVx* P = Grid->GridLineParams();
  {
    TScopedStyle Style(false);
    P->SetColorScheme(glcsThemedVx);
    EXPECT_EQ(P->GetBrightColor(), clBtnFace);
    EXPECT_EQ(P->GetDarkColor(), static_cast<TColor>(0x010203)) << "the style's edge fill colour";
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was asked.
    // The checks below read the query made by GetDarkColor just above and must come before further
    // colour calls.
    ASSERT_FALSE(Style.Services->Asked.empty());
    EXPECT_EQ(Style.Services->Asked.back().first.Part, 1);
    EXPECT_EQ(Style.Services->Asked.back().first.State, 1);
    EXPECT_EQ(static_cast<Integer>(Style.Services->Asked.back().first.Element), 7);
    P->SetColorScheme(glcsClassicVx);
    EXPECT_EQ(P->GetDarkColor(), cl3DDkShadow) << "classic lines under themes";
  }
  {
    TScopedStyle Style(true);
    P->SetColorScheme(glcsFlatVx);
    EXPECT_EQ(P->GetBrightColor(), static_cast<TColor>(0x040506));
    EXPECT_EQ(P->GetDarkColor(), static_cast<TColor>(0x040506));
    // The last entry comes from the GetDarkColor call above. Looking up the details does not go
    // through GetElementColor and so adds no entry.
    EXPECT_EQ(StyleServices()->GetElementDetails(tgGradientFixedCellNormal), Style.Services->Asked.back().first)
        << "a flat scheme reads the gradient fixed cell";
  }
}

// ---------------------------------------------------------------------------
// Border

using AxisGridBorder = AxisGridFixture;

// A grid that counts the windows it makes.
class TWindowCountingGrid : public TAxisGridTestGrid {
 public:
  using TAxisGridTestGrid::TAxisGridTestGrid;
  // Runs for the first window as well as for re-created ones, so the tests compare against a count
  // taken once the first window exists.
  void CreateWnd() override {
    ++Windows;
    TAxisGridTestGrid::CreateWnd();
  }
  Integer Windows = 0;
};

struct TBorderCase {
  const char* Name;
  bool Flat;
  bool Ctl3D;
  Integer Recreated;
  bool ExtendedDraw;
};

// Leaving out the bottom edge turns extended drawing on by default for a flat grid. Without Ctl3D
// that is a change from off to on and costs one new window; with Ctl3D it was already on, so 0; a
// grid that is not flat stays off, also 0.
TEST_F(AxisGridBorder, ThreeEdgeBordersOnAFlatGridSwitchExtendedDrawOnce) {
  const TBorderCase Cases[] = {
      {"flat without Ctl3D", true, false, 1, true},
      {"not flat", false, false, 0, false},
      {"flat with Ctl3D (already extended)", true, true, 0, true},
  };
  for (const TBorderCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* G = new TWindowCountingGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 200, 100);
    G->SetFlat(C.Flat);
    G->SetCtl3D(C.Ctl3D);
    // Forces the first window now, so that it falls before the baseline and is not counted as a
    // re-creation.
    G->HandleNeeded();
    Pump();
    const Integer Before = G->Windows;
    G->Border()->SetEdgeBorders({ebLeft, ebTop, ebRight});
    G->HandleNeeded();
    Pump();
    EXPECT_EQ(G->Windows - Before, C.Recreated);
    EXPECT_EQ(G->Border()->ExtendedDraw(), C.ExtendedDraw);
    // The switch comes from the computed default; changing the edges must not store a value.
    EXPECT_FALSE(G->Border()->ExtendedDrawStored());
    delete G;
  }
}

TEST_F(AxisGridBorder, ExtendedDrawOfItsOwnIsStoredAndRecreatesTheWindow) {
  auto* G = new TWindowCountingGrid(Form);
  G->SetParent(Form);
  G->SetFlat(true);
  G->SetCtl3D(false);
  G->HandleNeeded();
  Pump();
  TControlBorderVx* B = G->Border();
  EXPECT_FALSE(B->DefaultExtendedDraw());
  EXPECT_EQ(B->EdgeBorders(), TControlBorderVx::AllEdgeBorders());
  EXPECT_EQ(B->Color(), clDefault);
  const Integer Before = G->Windows;
  // The effective value was already false, so what changes here is only that the value is now
  // stored. That alone must re-create the window.
  B->SetExtendedDraw(false);
  G->HandleNeeded();
  EXPECT_EQ(G->Windows, Before + 1) << "storing a value re-creates the window";
  EXPECT_TRUE(B->ExtendedDrawStored());
  B->SetExtendedDraw(false);
  G->HandleNeeded();
  EXPECT_EQ(G->Windows, Before + 1) << "the same stored value does nothing";
  // A colour of its own turns the default on, but the stored false hides that until the stored
  // value is dropped below.
  B->SetColor(clRed);
  EXPECT_FALSE(B->ExtendedDraw()) << "a stored value wins over the default";
  B->SetExtendedDrawStored(false);
  EXPECT_TRUE(B->ExtendedDraw()) << "back to the default: a colour of its own";
  // Ctl3D and the style are set on the border object but read back from the grid, which shows that
  // the border passes them on.
  B->SetCtl3D(true);
  EXPECT_TRUE(G->Ctl3D());
  B->SetStyle(bsNone);
  EXPECT_EQ(G->BorderStyle(), bsNone);
  delete G;
}

}  // namespace

}  // namespace vx::test
