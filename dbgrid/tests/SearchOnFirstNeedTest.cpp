// The grid's search (the search panel's settings and window, the
// search-panel mode, the search filter and incremental search) is made when
// it is first needed: a grid worked without searching (keys, clicks, focus
// in and out, a sort marker set and cleared, painting) makes none, and the questions and stops an application
// may send then make none either. Asking for the search panel, or typing
// an incremental search, makes it once; a grid class's own settings and
// window classes are the ones made; the settings a form stores come back
// into a grid that makes its search while the form is read.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/StdCtrls.h"

namespace vx::test {
namespace {

class SearchOnFirstNeedTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(0, 300, 100, 24);
    Grid->SetFocus();
    Pump();
  }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Pump();
  }
  // What an application does with a grid it never searches in.
  void WorkWithoutSearching() {
    Key(VK_DOWN);
    Key(VK_NEXT);
    Key(VK_HOME, TKeyModifiers{kmCtrl});
    Key(VK_RIGHT);
    const TRect Cell = Grid->CellRect(1, Grid->TopDataOffset() + 1);
    Click(bmbLeft, Grid->ClientToScreen(TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2}));
    Other->SetFocus();
    Pump();
    Grid->SetFocus();
    Pump();
    TColumnVx* Name = Grid->VisibleColumns()->Columns(1);
    Name->Title()->SetSortMarker(smUpVx);
    Name->Title()->SetSortMarker(smNoneVx);
    Grid->Repaint();
    Pump();
  }
  void ExpectNoSearch(TCustomDBGridVx* G) {
    EXPECT_EQ(G->Search(), nullptr);
    EXPECT_EQ(G->FindComponent("SearchPanel"), nullptr);
    EXPECT_EQ(G->FindComponent("FSearchPanelControl"), nullptr);
  }
  TEdit* Other = nullptr;
};

TEST_F(SearchOnFirstNeedTest, AGridWorkedWithoutSearchingMakesNone) {
  const Integer Components = Grid->ComponentCount();
  WorkWithoutSearching();
  ExpectNoSearch(Grid);
  EXPECT_EQ(Grid->ComponentCount(), Components);
  // The answers of a grid that has not searched, and the stops of what
  // never started.
  EXPECT_FALSE(Grid->SearchPanelMode());
  EXPECT_FALSE(Grid->GetSearchPanelInplaceMode());
  EXPECT_FALSE(Grid->InplaceSearching());
  EXPECT_EQ(Grid->InplaceSearchText(), "");
  EXPECT_EQ(Grid->CurrentInplaceSearchTimeOut(), -1);
  EXPECT_FALSE(Grid->IsSearchingState());
  EXPECT_EQ(Grid->GetSearchingText(), "");
  EXPECT_EQ(Grid->SearchFilter(), "");
  Grid->SetSearchPanelMode(false);
  Grid->StopInplaceSearch();
  Grid->StopInplaceSearchTimer();
  Grid->SetInplaceSearchState(false, String());
  Grid->UpdateSearchPanel();
  ExpectNoSearch(Grid);
}

TEST_F(SearchOnFirstNeedTest, TheSearchIsMadeOnceWhenFirstNeeded) {
  for (const bool Typed : {false, true}) {
    SCOPED_TRACE(Typed ? "incremental search typed" : "search panel asked for");
    TDBGridTestGrid* G = MakeGrid();
    ASSERT_EQ(G->Search(), nullptr);
    if (Typed) {
      G->SetOptionsVx(G->OptionsVx() + dghIncSearch);
      G->SetOptions(G->Options() - dgEditing);
      G->SetSelectedIndex(1);
      G->SetFocus();
      Pump();
      Headless->TypeText("name 2");
      Pump();
      EXPECT_TRUE(G->InplaceSearching());
      EXPECT_EQ(G->InplaceSearchText(), "Name 2");
    }
    TDBGridSearchVx* Made = G->Search();
    TDBGridSearchPanelVx* Settings = G->SearchPanel();
    ASSERT_NE(Settings, nullptr);
    if (Typed) {
      EXPECT_EQ(G->Search(), Made);
    }
    ASSERT_NE(G->Search(), nullptr);
    EXPECT_EQ(G->Search()->Settings(), Settings);
    EXPECT_EQ(G->FindComponent("SearchPanel"), Settings);
    TDBGridSearchPanelControlVx* Control = G->SearchPanelControl();
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(G->FindComponent("FSearchPanelControl"), Control);
    EXPECT_EQ(Control->Parent(), G);
    EXPECT_FALSE(Control->Visible());
    EXPECT_EQ(Control->Settings(), Settings);
    // Asked again, the same ones.
    EXPECT_EQ(G->SearchPanel(), Settings);
    EXPECT_EQ(G->SearchPanelControl(), Control);
    EXPECT_NE(G->InplaceSearchTimer(), nullptr);
    // The panel made late shows as it would have at once.
    Settings->SetEnabled(true);
    Pump();
    EXPECT_TRUE(Control->Visible());
    EXPECT_GT(Control->Height(), 0);
    EXPECT_EQ(G->OutBoundaryData()->TopIndent(), Control->Height());
    delete G;
  }
}

// A grid class's own settings and window: made when needed, after the
// grid's constructor, so the class's factories are the ones called.
class TOwnSettingsVx : public TDBGridSearchPanelVx {
 public:
  using TDBGridSearchPanelVx::TDBGridSearchPanelVx;
};
class TOwnControlVx : public TDBGridSearchPanelControlVx {
 public:
  using TDBGridSearchPanelControlVx::TDBGridSearchPanelControlVx;
};
class TOwnSearchGrid : public TCustomDBGridVx {
 public:
  using TCustomDBGridVx::TCustomDBGridVx;

 protected:
  TDBGridSearchPanelVx* CreateSearchPanel() override { return new TOwnSettingsVx(this); }
  TDBGridSearchPanelControlVx* CreateSearchPanelControl() override { return new TOwnControlVx(this); }
};

TEST_F(SearchOnFirstNeedTest, AGridClassMakesItsOwnSettingsAndWindow) {
  auto* G = ReplaceGrid<TOwnSearchGrid>();
  Grid = nullptr;
  EXPECT_NE(dynamic_cast<TOwnSettingsVx*>(G->SearchPanel()), nullptr);
  EXPECT_NE(dynamic_cast<TOwnControlVx*>(G->SearchPanelControl()), nullptr);
}

TEST_F(SearchOnFirstNeedTest, StoredSettingsComeBackIntoAGridWithoutSearch) {
  auto* Written = new TDBGridVx(Form);
  Written->SetParent(Form);
  Written->SearchPanel()->SetCaseSensitive(true);
  Written->SearchPanel()->SetSearchScope(gssCurrentColumnVx);
  Written->SearchPanel()->SetShortCut(TShortCut(16455));
  TMemoryStream S;
  WriteComponent(S, Written);
  S.SetPosition(0);
  auto* Loaded = new TDBGridVx(Form);
  Loaded->SetParent(Form);
  ASSERT_EQ(Loaded->Search(), nullptr);
  ReadComponent(S, Loaded);
  ASSERT_NE(Loaded->Search(), nullptr);
  TDBGridSearchPanelVx* Read = Loaded->SearchPanel();
  EXPECT_TRUE(Read->CaseSensitive());
  EXPECT_EQ(Read->SearchScope(), gssCurrentColumnVx);
  EXPECT_EQ(Read->ShortCut(), TShortCut(16455));
  // One settings object and one window, under their own names.
  Integer Settings = 0, Controls = 0;
  for (Integer I = 0; I < Loaded->ComponentCount(); ++I) {
    if (Is<TDBGridSearchPanelVx>(Loaded->Components(I))) ++Settings;
    if (Is<TDBGridSearchPanelControlVx>(Loaded->Components(I))) ++Controls;
  }
  EXPECT_EQ(Settings, 1);
  EXPECT_EQ(Controls, 1);
}

}  // namespace
}  // namespace vx::test
