// What the data grid unit's start-up leaves registered and in which order,
// the depths of its pictures, and the lookup texts of a filter list over a
// lookup data set that is being edited.

#include <gtest/gtest.h>

#include <algorithm>

#include "dbgrid/tests/MemTableDoubleTestSupport.h"
#include "foundation/PropFilerVx.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"

namespace vx::test {
namespace {

bool ScrollBoxHookRegistered() {
  const std::vector<TClass> Hooks = TCustomStyleEngine::StyleHooks(TRowDetailPanelControlVx::StaticClass());
  return std::find(Hooks.begin(), Hooks.end(), TScrollBoxStyleHook::StaticClass()) != Hooks.end();
}

bool DetailPanelClassRegistered() { return GetClass("TRowDetailPanelControlVx") != nullptr; }

TEST(DBGridUnitRegistrations, DetailPanelHookAndClassAreRegisteredOnlyWhileTheUnitRuns) {
  DBGridVxInitialization();
  EXPECT_TRUE(ScrollBoxHookRegistered());
  EXPECT_EQ(GetClass("TRowDetailPanelControlVx"), TRowDetailPanelControlVx::StaticClass());
  while (DBGridVxStarted()) DBGridVxFinalization();
  EXPECT_FALSE(ScrollBoxHookRegistered());
  EXPECT_FALSE(DetailPanelClassRegistered());
  // A second start-up registers them again rather than failing on a
  // registration left behind.
  DBGridVxInitialization();
  EXPECT_TRUE(ScrollBoxHookRegistered());
  EXPECT_TRUE(DetailPanelClassRegistered());
}

// The default style is made at step 3 and freed right after the pictures:
// what exists at those moments shows the order of both runs.
TEST(DBGridUnitRegistrations, StartUpAndShutDownRunInTheirOrder) {
  DBGridVxInitialization();
  while (DBGridVxStarted()) DBGridVxFinalization();
  TDBGridVxStartUpHooksVx& Hooks = DBGridVxStartUpHooks();
  const TDBGridVxStartUpHooksVx Saved = Hooks;
  struct TState {
    bool StyleHook, Interceptors, Indicators, CellParams, PanelClass, ListItems, CellParams2;
    bool operator==(const TState&) const = default;
  };
  auto Now = [] {
    return TState{ScrollBoxHookRegistered(),
                  static_cast<bool>(GetInterceptorForTarget(TDBGridColumnsVx::StaticClass())),
                  DBGridVxIndicators() != nullptr,
                  DBGridVxSharedCellParams() != nullptr,
                  DetailPanelClassRegistered(),
                  PopupListboxItemVxLine() != nullptr,
                  DBGridVxSharedCellParams2() != nullptr};
  };
  std::vector<TState> AtCreate, AtFree;
  Hooks.CreateDefaultStyle = [&] {
    AtCreate.push_back(Now());
    if (Saved.CreateDefaultStyle) Saved.CreateDefaultStyle();
  };
  Hooks.FreeDefaultStyle = [&] {
    AtFree.push_back(Now());
    if (Saved.FreeDefaultStyle) Saved.FreeDefaultStyle();
  };
  DBGridVxInitialization();
  DBGridVxFinalization();
  Hooks = Saved;
  DBGridVxInitialization();

  // Steps 1 and 2 ran before the style; 5 to 9 after it.
  ASSERT_EQ(AtCreate.size(), 1u);
  EXPECT_EQ(AtCreate[0], (TState{true, true, false, false, false, false, false}));
  // The pictures went before the style; everything else after it.
  ASSERT_EQ(AtFree.size(), 1u);
  EXPECT_EQ(AtFree[0], (TState{true, true, false, true, true, true, true}));
}

TEST(DBGridUnitPictures, ResourcesHaveTheirSizesAndDepths) {
  const struct {
    const char* Name;
    Integer Width, Height;
    TPixelFormat Format;
  } Cases[] = {
      {"DBGARROWVX", 6, 11, pf1bit},   {"DBEDITVX", 6, 11, pf1bit},     {"DBINSERTVX", 6, 11, pf1bit},
      {"DBMULTIDOTVX", 6, 11, pf1bit}, {"DBMULTIARROWVX", 6, 11, pf1bit}, {"DBGARROWVXW", 6, 11, pf4bit},
      {"DBSMDOWNVX", 10, 9, pf4bit},   {"DBSMUPVX", 10, 9, pf4bit},     {"DROPDOWNVX", 10, 9, pf4bit},
      {"DBSMDOWNVX_1", 10, 9, pf4bit}, {"DBSMUPVX_1", 10, 9, pf4bit},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBitmap B;
    BitmapLoadFromResourceName(&B, HInstance(), Case.Name);
    EXPECT_EQ(B.Width(), Case.Width);
    EXPECT_EQ(B.Height(), Case.Height);
    EXPECT_EQ(B.PixelFormat(), Case.Format);
  }
}

// ---------------------------------------------------------------------------
// Lookup texts of a filter list

class FilterListLookupTest : public MemTableGridFixture {
 protected:
  void SetUp() override {
    MemTableGridFixture::SetUp();
    Grid->Columns()->RebuildColumns();
    Cities = BindCityLookup();
    City = ColumnOf("CITY");
    ASSERT_NE(City, nullptr);
  }
  std::vector<String> DataValues() {
    TStringList Items;
    Grid->Center()->StandardFillSTFilterListDataValues(Grid, City, &Items);
    std::vector<String> R;
    for (Integer I = 0; I < Items.Count(); ++I) R.push_back(Items.Strings(I));
    return R;
  }
  TRefDataSet* Cities = nullptr;
  TColumnVx* City = nullptr;
};

TEST_F(FilterListLookupTest, APendingEditOfTheLookupDataSetIsNeitherPostedNorMoved) {
  Cities->Locate("CODE", Variant("Paris"), {});
  Cities->Edit();
  Cities->FieldByName("TITLE")->SetAsString("Lutetia");
  // Reading the titles would post the edit: the keys stand in meanwhile.
  EXPECT_EQ(DataValues(), (std::vector<String>{"Oslo", "Paris", "Rome"}));
  EXPECT_EQ(Cities->State(), dsEdit);
  EXPECT_EQ(Cities->FieldByName("CODE")->AsString(), "Paris");
  EXPECT_EQ(Cities->FieldByName("TITLE")->AsString(), "Lutetia");
  Cities->Cancel();
  EXPECT_EQ(Cities->FieldByName("TITLE")->AsString(), "City of Paris");
  EXPECT_EQ(DataValues(), (std::vector<String>{"City of Oslo", "City of Paris", "City of Rome"}));
  EXPECT_EQ(Cities->FieldByName("CODE")->AsString(), "Paris");
}

// ---------------------------------------------------------------------------
// Column order through the property storage

class StoredColumnOrderTest : public DBGridFixture {
 protected:
  String Order(TDBGridTestGrid* G) {
    String S;
    for (Integer I = 0; I < G->Columns()->Count(); ++I) S += G->Columns()->Columns(I)->FieldName() + " ";
    return S;
  }
};

TEST_F(StoredColumnOrderTest, TheOrderOfColumnsIsWrittenAndReadBackByTheStorage) {
  Form->SetName("GridForm");
  Grid->SetName("Grid1");
  Grid->Columns()->RebuildColumns();
  Grid->Columns()->Columns(2)->SetIndex(0);
  ASSERT_EQ(Order(Grid), "AMOUNT ID NAME ");
  TMemoryStream Stream;
  {
    TStringList Paths;
    Paths.Add("Grid1.<P>.Columns.ColumnsIndex");
    TPropWriterVx Writer(&Stream, 1024);
    Writer.WriteOwnerProperties(Form, &Paths);
  }
  Grid->Columns()->RebuildColumns();
  ASSERT_EQ(Order(Grid), "ID NAME AMOUNT ");
  Stream.SetPosition(0);
  TPropReaderVx Reader(&Stream, 1024);
  Reader.ReadOwnerProperties(Form);
  EXPECT_EQ(Order(Grid), "AMOUNT ID NAME ");
}

}  // namespace
}  // namespace vx::test
