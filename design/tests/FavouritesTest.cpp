// Favourite component lists in the designer's registry branch: stored and
// read back through the active form designer, filtered by what the
// installed packages still offer, grouped by package with the separators
// cleaned up, and chosen in the "Select favorite components" dialog.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "DesignTestSupport.h"
#include "design/DesignFormPartsVx.h"
#include "design/VexorDesignEditFavouriteComponents.h"
#include "design/VexorReg.h"
#include "memtable/MemTableVx.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

std::vector<String> Lines(const TStrings& S) {
  std::vector<String> R;
  for (Integer I = 0; I < S.Count(); ++I) R.push_back(S.Strings(I));
  return R;
}

void SetLines(TStrings& S, std::initializer_list<const char*> L) {
  S.Clear();
  for (const char* Line : L) S.Add(Line);
}

class Favourites : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    std::filesystem::remove_all(Dir);
    SetRegistryStoreDirectory(Dir.string());
    // Three packages: two probes, one other probe, the in-memory table.
    Integer N = 0;
    for (std::vector<TClass> Classes : {std::vector<TClass>{TProbeBaseVx::StaticClass(), TProbeDerivedVx::StaticClass()},
                                        std::vector<TClass>{TProbeOtherVx::StaticClass()},
                                        std::vector<TClass>{TMemTableVx::StaticClass()}}) {
      const String Name = "Fav" + IntToStr(++N);
      Host->LoadPackage(TDesignPackageInfo{
          Name, {TDesignUnit{Name + "Reg", nullptr, [Classes] { RegisterComponents("Test", Classes); }, nullptr}},
          nullptr});
    }
  }
  void TearDown() override {
    DesignHostTest::TearDown();
    SetRegistryStoreDirectory("");
    std::filesystem::remove_all(Dir);
  }
  std::vector<String> Stored(TClass Base) {
    TRegistry R(KEY_READ);
    TStringList Names;
    if (R.OpenKeyReadOnly(Host->BaseRegKey() + "\\" + VexorRegKey + "\\FavoriteComponentList\\" + Base->ClassName()))
      R.GetValueNames(&Names);
    return Lines(Names);
  }
  // One store per test: CTest runs the tests of a suite side by side.
  const std::filesystem::path Dir =
      std::filesystem::path(::testing::TempDir()) /
      (String("favourites-registry-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
       std::to_string(::getpid()));
};

TEST_F(Favourites, NothingWithoutADesignerOrStoredFavouritesAndTheListStays) {
  TStringList List;
  SetLines(List, {"TMemTableVx"});
  EXPECT_FALSE(GetFavouriteComponentList(TComponent::StaticClass(), &List, false));
  EXPECT_FALSE(SetFavouriteComponentList(TComponent::StaticClass(), &List));
  Host->NewModule(TForm::StaticClass());
  EXPECT_FALSE(GetFavouriteComponentList(TComponent::StaticClass(), &List, true));
  EXPECT_EQ(Lines(List), std::vector<String>{"TMemTableVx"});
  // Reading made no key.
  TRegistry R(KEY_READ);
  EXPECT_FALSE(R.OpenKeyReadOnly(Host->BaseRegKey() + "\\" + VexorRegKey + "\\FavoriteComponentList"));
}

TEST_F(Favourites, StoredListsComeBackFilteredAndGroupedWithoutEmptyGroups) {
  Host->NewModule(TForm::StaticClass());
  TStringList Favs;
  SetLines(Favs, {"TMemTableVx", "TNoLongerInstalledVx", "TProbeDerivedVx"});
  ASSERT_TRUE(SetFavouriteComponentList(TComponent::StaticClass(), &Favs));
  EXPECT_EQ(Stored(TComponent::StaticClass()),
            (std::vector<String>{"TMemTableVx", "TNoLongerInstalledVx", "TProbeDerivedVx"}));
  const struct {
    TClass Base;
    bool Separators;
    std::vector<String> Expected;
  } Cases[] = {
      // Stored order, the class no package registers dropped.
      {TComponent::StaticClass(), false, {"TMemTableVx", "TProbeDerivedVx"}},
      // Palette order; the other probe's package is filtered out whole and
      // leaves one separator, none at either end.
      {TComponent::StaticClass(), true, {"TProbeDerivedVx", "-", "TMemTableVx"}},
  };
  for (const auto& C : Cases) {
    TStringList List;
    List.Add("stale");
    ASSERT_TRUE(GetFavouriteComponentList(C.Base, &List, C.Separators));
    EXPECT_EQ(Lines(List), C.Expected) << C.Separators;
    for (Integer I = 0; I < List.Count(); ++I)
      if (List.Strings(I) != "-") {
        EXPECT_EQ(ComponentNamesClass(&List, I)->ClassName(), List.Strings(I));
      }
  }
  // Favourites only in the last group: no leading separators.
  SetLines(Favs, {"TMemTableVx"});
  ASSERT_TRUE(SetFavouriteComponentList(TComponent::StaticClass(), &Favs));
  TStringList List;
  ASSERT_TRUE(GetFavouriteComponentList(TComponent::StaticClass(), &List, true));
  EXPECT_EQ(Lines(List), std::vector<String>{"TMemTableVx"});
  // Writing again replaces the whole key; an empty list leaves it empty but there.
  Favs.Clear();
  ASSERT_TRUE(SetFavouriteComponentList(TComponent::StaticClass(), &Favs));
  EXPECT_EQ(Stored(TComponent::StaticClass()), std::vector<String>());
  List.Add("stale");
  EXPECT_TRUE(GetFavouriteComponentList(TComponent::StaticClass(), &List, false));
  EXPECT_EQ(List.Count(), 0);
}

TEST_F(Favourites, TheDialogMarksTheFavouritesAndAnswersTheMarkedLinesOnOkOnly) {
  TStringList All, Favs;
  GetComponentNamesVx(&All, TComponent::StaticClass(), false, nullptr, "");
  ASSERT_EQ(Lines(All), (std::vector<String>{"TProbeBaseVx", "TProbeDerivedVx", "TProbeOtherVx", "TMemTableVx"}));
  SetLines(Favs, {"TMemTableVx"});
  std::vector<bool> Shown;
  auto Marks = [&](TCustomForm* F) {
    Shown.clear();
    auto* L = dynamic_cast<TDesignCheckListBox*>(F->FindComponent("ClassesList"));
    ASSERT_NE(L, nullptr);
    for (Integer I = 0; I < L->Count(); ++I) Shown.push_back(L->Checked(I));
  };
  // Cancel after marking changes nothing.
  Host->QueueModalAnswer(TModalAnswer::For("Select favorite components")
                             .Do(Marks)
                             .Do([](TCustomForm* F) {
                               dynamic_cast<TDesignCheckListBox*>(F->FindComponent("ClassesList"))->SetChecked(0, true);
                             })
                             .Press("Cancel"));
  EXPECT_FALSE(SelectFavouriteComponentList(&Favs, &All));
  EXPECT_EQ(Shown, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(Lines(Favs), std::vector<String>{"TMemTableVx"});
  // The space bar on the current line marks it; a click on a box turns it over.
  Host->QueueModalAnswer(TModalAnswer::For("Select favorite components")
                             .Do([](TCustomForm* F) {
                               auto* L = dynamic_cast<TDesignCheckListBox*>(F->FindComponent("ClassesList"));
                               L->SetFocus();
                               L->SetItemIndex(1);
                               SendMessage(L->Handle(), WM_CHAR, ' ', 0);
                               const TRect R = L->ItemRect(3);
                               SendMessage(L->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, R.Top + 2));
                               SendMessage(L->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(4, R.Top + 2));
                             })
                             .Do(Marks)
                             .Press("Ok"));
  EXPECT_TRUE(SelectFavouriteComponentList(&Favs, &All));
  EXPECT_EQ(Shown, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(Lines(Favs), std::vector<String>{"TProbeDerivedVx"});
  EXPECT_EQ(Favs.Objects(0), All.Objects(1));
}

}  // namespace
}  // namespace vx
