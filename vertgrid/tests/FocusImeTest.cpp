// The vertical grid's focus: the input method and keyboard layout around
// it, the repaint of the current row, the search panel taking the focus,
// and the wheel over an open list of the cell editor.

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Moves the focus between the grid, its cell editor, the search panel's find editor and a plain
// edit control, and checks which control, input method or keyboard layout is in force afterwards.
// SetUp swaps the fixture's grid for a TFocusGrid, so G and Grid name the same object, and gives
// the screen known defaults that TearDown takes back. The tests call Pump between a focus change
// and the check of its effect. Several loop over cases in one body, so each pass has to put back
// what the previous one changed.
HKL Layout(UINT_PTR Id) { return reinterpret_cast<HKL>(Id); }
const HKL UsLayout = Layout(0x04090409);
const HKL KoreanLayout = Layout(0x04120412);

class TFocusGrid : public TVertGridTestGrid {
 public:
  explicit TFocusGrid(TComponent* AOwner) : TVertGridTestGrid(AOwner) {}
  // Writes the inherited flag directly, so that a test can call AcquireFocus with it switched on.
  void SetAcquireFocusSwitch(bool Value) { FAcquireFocus = Value; }
};

class VertGridFocusTest : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    // Locale, input method and layout are shared by the whole process, so they are read before the
    // lines below change them.
    SavedLocale = SysLocale();
    SavedIme = Screen()->DefaultIme();
    SavedLayout = Screen()->DefaultKbLayout();
    // The replacement has to be in place before BindWithRows, and Grid is redirected so that it
    // does not go on pointing at the deleted object.
    delete Grid;
    G = new TFocusGrid(Form);
    Grid = G;
    G->SetParent(Form);
    G->SetBounds(10, 10, 300, 300);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(320, 10, 100, 24);
    BindWithRows();
    // The grid keeps the focus itself until a test shows its editor.
    SetOption(dgvhAlwaysShowEditor, false);
    G->HideEditor();
    Screen()->SetDefaultIme("System IME");
    Screen()->SetDefaultKbLayout(UsLayout);
    ActivateKeyboardLayout(UsLayout, KLF_ACTIVATE);
  }
  void TearDown() override {
    SysLocale() = SavedLocale;
    Screen()->SetDefaultIme(SavedIme);
    Screen()->SetDefaultKbLayout(SavedLayout);
    ActivateKeyboardLayout(SavedLayout, KLF_ACTIVATE);
    VertGridFixture::TearDown();
  }

  // Shows the cell editor of the current row and gives it the focus.
  TInplaceEdit* FocusEditor() {
    G->SetFocus();
    G->ShowEditor();
    TInplaceEdit* E = G->InplaceEditor();
    // ASSERT_NE works only in functions returning void, so a missing editor is recorded here,
    // guarded again below and handed to the caller as null.
    EXPECT_NE(E, nullptr);
    if (E && E->CanFocus()) E->SetFocus();
    Pump();
    return E;
  }

  void SelectRow(const String& FieldName) { G->SetSelectedIndex(RowOf(FieldName)->Index()); }

  TFocusGrid* G = nullptr;
  TEdit* Other = nullptr;
  TSysLocale SavedLocale;
  String SavedIme;
  HKL SavedLayout = nullptr;
};

TEST_F(VertGridFocusTest, FocusLostTakesTheScreensInputMethodUnderAnInputMethodLocale) {
  struct TCase {
    const char* Name;
    bool FarEast;
    const char* ImeName;
    TImeMode ImeMode;
  };
  // Both cases start from "Grid IME" and imHira. With FarEast set, losing the focus replaces them
  // with the screen's name and imDontCare; without it they stay.
  const TCase Cases[] = {
      {"input method locale", true, "System IME", imDontCare},
      {"other locale", false, "Grid IME", imHira},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SysLocale().FarEast = C.FarEast;
    G->SetFocus();
    Pump();
    ASSERT_TRUE(G->Focused());
    // Set only once the grid has the focus, because gaining it under an input method locale
    // applies the current row's settings and would overwrite these.
    G->SetImeName("Grid IME");
    G->SetImeMode(imHira);
    Other->SetFocus();
    Pump();
    ASSERT_TRUE(Other->Focused());
    EXPECT_EQ(G->ImeName(), C.ImeName);
    EXPECT_EQ(G->ImeMode(), C.ImeMode);
  }
}

TEST_F(VertGridFocusTest, FocusLostActivatesTheDefaultLayoutUnlessTheEditorTakesIt) {
  struct TCase {
    const char* Name;
    bool ToEditor;
    HKL Expected;
  };
  // The Korean layout is active when the focus leaves. Going to the other control brings back the
  // screen's default, while going to the cell editor leaves the Korean one alone.
  const TCase Cases[] = {
      {"focus to another control", false, UsLayout},
      {"focus to the cell editor", true, KoreanLayout},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->SetFocus();
    Pump();
    ASSERT_TRUE(G->Focused());
    ActivateKeyboardLayout(KoreanLayout, KLF_ACTIVATE);
    if (C.ToEditor) {
      TInplaceEdit* E = FocusEditor();
      // The focus may sit on the editor or on its inner edit control; either counts.
      ASSERT_TRUE(E && (E->Focused() || (E->EditCoreControl() && E->EditCoreControl()->Focused())));
    } else {
      Other->SetFocus();
      Pump();
    }
    EXPECT_EQ(GetKeyboardLayout(0), C.Expected);
    // The editor case ends with the Korean layout active, so it is reset on the way out.
    ActivateKeyboardLayout(UsLayout, KLF_ACTIVATE);
  }
}

TEST_F(VertGridFocusTest, FocusGainedAppliesTheRowsInputMethodUnlessItComesBackFromTheEditor) {
  SysLocale().FarEast = true;
  TFieldRowVx* Name = RowOf("NAME");
  Name->SetImeName("Korean IME");
  Name->SetImeMode(imHanguel);
  SelectRow("NAME");
  // The focus goes elsewhere first, so that the grid's SetFocus below is a real gain and applies
  // the row's settings.
  Other->SetFocus();
  Pump();
  G->SetFocus();
  Pump();
  EXPECT_EQ(G->ImeName(), "Korean IME");
  EXPECT_EQ(G->ImeMode(), imHanguel);

  // Back from the editor the grid keeps what it has.
  FocusEditor();
  // A mode other than the row's imHanguel, so that settings applied again on the way back from the
  // editor would show.
  G->SetImeMode(imAlpha);
  G->HideEditor();
  Pump();
  ASSERT_TRUE(G->Focused());
  EXPECT_EQ(G->ImeMode(), imAlpha);

  // From another control the row's settings come back.
  Other->SetFocus();
  Pump();
  G->SetFocus();
  Pump();
  EXPECT_EQ(G->ImeMode(), imHanguel);
}

TEST_F(VertGridFocusTest, TheEditorShowsWithItsRowsInputMethod) {
  SysLocale().FarEast = true;
  G->SetFocus();
  Pump();
  struct TCase {
    const char* Field;
    const char* ImeName;  // the row's own, set once the row is current
    TImeMode ImeMode;
  };
  // NAME comes round again with imDontCare, so a mode kept from an earlier case, such as imHira
  // from ID, would fail the third one.
  const TCase Cases[] = {{"NAME", "Korean IME", imHanguel}, {"ID", "Japanese IME", imHira}, {"NAME", "", imDontCare}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Field);
    // Hidden before the row and its settings change, so that ShowEditor has to fetch them anew.
    G->HideEditor();
    SelectRow(C.Field);
    RowOf(C.Field)->SetImeName(C.ImeName);
    RowOf(C.Field)->SetImeMode(C.ImeMode);
    G->ShowEditor();
    ASSERT_TRUE(G->InplaceEditorVisible());
    EXPECT_EQ(G->InplaceEditor()->ImeName(), C.ImeName);
    EXPECT_EQ(G->InplaceEditor()->ImeMode(), C.ImeMode);
  }
}

TEST_F(VertGridFocusTest, CompositionStartShowsTheEditor) {
  SetOption(dgvhAlwaysShowEditor, false);
  G->SetFocus();
  G->HideEditor();
  ASSERT_FALSE(G->InplaceEditorVisible());
  // The message is sent straight to the grid, so no real input method has to be composing.
  G->Perform(WM_IME_STARTCOMPOSITION, 0, 0);
  EXPECT_TRUE(G->InplaceEditorVisible());
}

TEST_F(VertGridFocusTest, InSearchEditorModeTheFindEditorTakesTheGridsFocus) {
  G->SearchPanel()->SetEnabled(true);
  Pump();
  G->SetSearchEditorMode(true);
  Pump();
  TWinControl* Find = G->SearchPanelControl()->FindEditor();
  ASSERT_TRUE(G->SearchPanelControl()->Visible());
  Other->SetFocus();
  Pump();
  G->SetFocus();
  Pump();
  EXPECT_TRUE(Find->Focused());
  EXPECT_FALSE(G->Focused());

  // A click's focus request counts the find editor as the grid's.
  G->SetAcquireFocusSwitch(true);
  Other->SetFocus();
  Pump();
  // The call reports success although the grid itself is not focused: the find editor holds the
  // focus on its behalf.
  EXPECT_TRUE(G->AcquireFocus());
  EXPECT_TRUE(Find->Focused());

  // Out of search editor mode the grid itself takes it.
  G->SetSearchEditorMode(false);
  Other->SetFocus();
  Pump();
  G->SetFocus();
  Pump();
  EXPECT_TRUE(G->Focused());
}

TEST_F(VertGridFocusTest, TheWheelTurnsAnOpenPickListNotTheGrid) {
  TFieldRowVx* Name = RowOf("NAME");
  for (const char* S : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) Name->PickList()->Add(S);
  SelectRow("NAME");
  const Integer Row = G->Row();
  auto* E = dynamic_cast<TDBAxisGridInplaceEdit*>(FocusEditor());
  ASSERT_NE(E, nullptr);
  E->DropDown();
  Pump();
  ASSERT_TRUE(E->DroppedDown());
  ASSERT_TRUE(E->ListVisible());
  Integer GridWheels = 0;
  G->SetOnMouseWheel([&](TObject*, TShiftState, Integer, TPoint, bool&) { ++GridWheels; });
  const TPoint P = G->ClientToScreen(TPoint{20, 20});
  auto Wheel = [&] {
    // One notch downwards: the negative delta travels in the high word, the low word holds no
    // keys, and the position is in screen coordinates.
    return G->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(P.X, P.Y));
  };
  // A result other than zero says the message was handled, here by the list.
  EXPECT_NE(Wheel(), 0);
  EXPECT_EQ(GridWheels, 0) << "the grid does not see the wheel";
  EXPECT_EQ(G->Row(), Row);
  EXPECT_EQ(DS->RecNo(), 1);
  EXPECT_TRUE(E->ListVisible()) << "the list stays open";
  // With the list closed the grid has the wheel.
  E->CloseUp(false);
  Pump();
  ASSERT_FALSE(E->ListVisible());
  Wheel();
  EXPECT_EQ(GridWheels, 1);
}

}  // namespace
}  // namespace vx::test
