// The search panel's find editor: its recent-texts button, which shows
// while the MRU list is active and drops the list down or closes it; its
// colours out of the focus (the window colour only under the mouse); its
// sorted list; and the unit's resource module of small search pictures.

#include <gtest/gtest.h>

#include "dbgrid/SearchPanelsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/Themes.h"

namespace vx::test {
namespace {

class SearchPanelFindEditor : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SearchPanel()->SetEnabled(true);
    Pump();
    Editor = Grid->SearchPanelControl()->FindEditor();
    ASSERT_NE(Editor, nullptr);
  }
  TPoint EditorCentre() { return Editor->ClientToScreen(TPoint(Editor->Width() / 2, Editor->Height() / 2)); }
  TSearchPanelTextEditVx* Editor = nullptr;
};

TEST_F(SearchPanelFindEditor, TheRecentTextsButtonShowsWhileTheListIsActiveAndTogglesIt) {
  TEditButtonVx* B = Editor->MRUEditButton();
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Style(), ebsAltDropDownVx);
  EXPECT_FALSE(B->Visible());
  TMRUListVx* L = Editor->MRUList();
  ASSERT_NE(L, nullptr);
  L->SetActive(true);
  EXPECT_TRUE(B->Visible());
  Integer Drops = 0, Closes = 0;
  L->SetOnSetDropDown([&](TObject*) { ++Drops; });
  L->SetOnSetCloseUp([&](TObject*, bool) { ++Closes; });
  bool Handled = false;
  B->OnClick()(B, Handled);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(Drops, 1);
  L->SetDroppedDown(true);
  B->OnClick()(B, Handled);
  EXPECT_EQ(Closes, 1) << "a second press closes the list";
  L->SetActive(false);
  EXPECT_FALSE(B->Visible());
}

TEST_F(SearchPanelFindEditor, OutOfTheFocusTheEditorTakesTheWindowColourOnlyUnderTheMouse) {
  Grid->SearchPanelControl()->SetColor(clBtnFace);
  const TColor Inactive = Editor->InactiveColor();
  ASSERT_NE(ColorToRGB(Inactive), ColorToRGB(StyleServices()->GetSystemColor(clWindow)));
  Headless->MouseMove(EditorCentre());
  Pump();
  EXPECT_EQ(ColorToRGB(Editor->Color()), ColorToRGB(StyleServices()->GetSystemColor(clWindow)));
  Headless->MouseMove(TPoint(1, 1));
  Pump();
  EXPECT_EQ(Editor->Color(), Inactive) << "the mouse left";
  // With the focus it keeps the window colour when the mouse leaves.
  Editor->SetFocus();
  Pump();
  Headless->MouseMove(EditorCentre());
  Pump();
  Headless->MouseMove(TPoint(1, 1));
  Pump();
  EXPECT_EQ(ColorToRGB(Editor->Color()), ColorToRGB(clWindow));
}

TEST_F(SearchPanelFindEditor, TheListIsSortedAndKeepsNoDuplicates) {
  for (const char* T : {"b", "a", "b"}) Editor->Items()->Add(T);
  EXPECT_EQ(Editor->Items()->CommaText(), "a,b");
  EXPECT_FALSE(Editor->CaseInsensitiveTextSearch());
}

TEST(SearchPanelRes, SixListsOfFivePicturesAndTheLookChoosesTheTenPixelOnes) {
  TSearchPanelRes* R = SearchPanelRes();
  ASSERT_EQ(R, SearchPanelRes()) << "one instance";
  struct TCase {
    TCustomImageList* List;
    Integer Size;
  };
  const TCase Cases[] = {{R->IMList10(), 10},   {R->IMList10D(), 10},   {R->IMList12(), 12},
                         {R->IMList12_D(), 12}, {R->IMList10Bmp(), 10}, {R->IMList10DBmp(), 10}};
  for (const TCase& C : Cases) {
    ASSERT_NE(C.List, nullptr);
    SCOPED_TRACE(C.List->Name());
    EXPECT_EQ(C.List->Width(), C.Size);
    EXPECT_EQ(C.List->Height(), C.Size);
    EXPECT_EQ(C.List->Count(), 5);
  }
  const bool Themed = ThemesEnabled();
  EXPECT_EQ(R->GetIMList10(), Themed ? R->IMList10() : R->IMList10Bmp());
  EXPECT_EQ(R->GetIMList10Disabled(), Themed ? R->IMList10D() : R->IMList10DBmp());
}

}  // namespace
}  // namespace vx::test
