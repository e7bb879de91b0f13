// The grid's footers as the form stream sees them: the sum list, the footer
// and indicator parameters and the tree view parameters are sub-properties
// of the grid, read back into the objects a new grid makes with itself, and
// the sum list's recalculation events are published properties of the grid.

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

namespace vx::test {
namespace {

// The published grid class, as a form holds it.
class FootersPartTest : public DBGridFixture {
 protected:
  void TearDown() override {
    Published.reset();
    DBGridFixture::TearDown();
  }
  std::unique_ptr<TDBGridVx> Published = std::make_unique<TDBGridVx>(nullptr);
};

TEST_F(FootersPartTest, FooterIndicatorTreeAndSumSettingsSurviveSavingAndLoadingTheForm) {
  TDBGridVx* G = Published.get();
  G->FooterParams()->SetColor(clAqua);
  G->IndicatorParams()->SetRecNoShowStep(5);
  const bool Lines = !G->TreeViewParams()->ShowTreeLines();
  G->TreeViewParams()->SetShowTreeLines(Lines);
  G->SumList()->SetVirtualRecords(true);
  TMemoryStream S;
  WriteComponent(S, G);
  S.SetPosition(0);
  auto Loaded = std::make_unique<TDBGridVx>(nullptr);
  ReadComponent(S, Loaded.get());
  EXPECT_EQ(Loaded->FooterParams()->Color(), clAqua);
  EXPECT_EQ(Loaded->IndicatorParams()->RecNoShowStep(), 5);
  EXPECT_EQ(Loaded->TreeViewParams()->ShowTreeLines(), Lines);
  EXPECT_TRUE(Loaded->SumList()->VirtualRecords());
  EXPECT_FALSE(Loaded->SumList()->Active()) << "the list's Active is read as written";
}

TEST_F(FootersPartTest, TheSumListEventsAndParameterObjectsArePublished) {
  for (const char* Name : {"FooterParams", "IndicatorParams", "TreeViewParams", "SumList", "OnSumListRecalcAll",
                           "OnSumListAfterRecalcAll"})
    EXPECT_NE(GetPropInfo(Published.get(), Name), nullptr) << Name;
}

}  // namespace
}  // namespace vx::test
