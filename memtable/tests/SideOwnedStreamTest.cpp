// Side ownership across the form: the chain grid, data source, table and
// driver saved with "SideParentName" and linked again when the form loads,
// the designer's hook for a side parent that is not on the form, and a grid
// (over the axis grid base) as the side owner at the top of the chain.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/SideOwnedComponentsVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

namespace vx {

// The smallest grid over the axis grid base, publishing its DataSource.
class TSideTestGridVx : public TCustomDBAxisGridVx {
  // The class names itself and its ancestor here, and the reader creates the grid again from that
  // name when a saved form is loaded.
  VX_CLASS(TSideTestGridVx, TCustomDBAxisGridVx)
 public:
  explicit TSideTestGridVx(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) {
    // Virtual calls made while a base constructor runs do not reach the overrides of this class.
    // The parts are therefore made again from this constructor body, where CreateGridLineColors
    // and the title font getter below are in effect.
    RecreateFactoryParts();
    RecreateAxisGridFactoryParts();
  }
  TGridLineColorsVx* CreateGridLineColors() override { return new TDBAxisGridLineParamsVx(this); }
  String AxisColumnsStorePropertyName() override { return "Columns"; }
  TFont* GetTitleFont() override { return FTitleFont.get(); }
  // Copies the settings into the grid's own font, so the grid does not keep the font passed in.
  void SetTitleFont(TFont* Value) override { FTitleFont->Assign(Value); }

 private:
  // Created by its initializer, the font exists before the constructor body runs and can be handed
  // out while the parts are made again there.
  std::unique_ptr<TFont> FTitleFont = std::make_unique<TFont>();
};

// A root that streams every component it owns, designing when asked.
class TSideTestRootVx : public TComponent {
  VX_CLASS(TSideTestRootVx, TComponent)
 public:
  explicit TSideTestRootVx(TComponent* AOwner) : TComponent(AOwner) {}
  // Passes on each owned component, so that non-visual ones such as a data source get written with
  // the root.
  void GetChildren(TGetChildProc Proc, TComponent*) override {
    for (TComponent* C : Components()) Proc(C);
  }
  using TComponent::SetDesigning;
};

// A form the tests can mark as being designed.
class TSideTestFormVx : public TForm {
 public:
  TSideTestFormVx() : TForm(nullptr, 0) {}
  using TComponent::SetDesigning;
};

VX_IMPLEMENT_CLASS(TSideTestGridVx)
VX_IMPLEMENT_CLASS(TSideTestRootVx)

VX_PUBLISHED(TSideTestGridVx) {
  // Publishing the property puts the grid's reference to its data source into the stream; the link
  // is then restored on loading.
  Prop("DataSource", &TCustomDBAxisGridVx::DataSource, &TCustomDBAxisGridVx::SetDataSource);
}

namespace {

// Rewinds the stream before converting and again afterwards, so the caller can go on to read the
// components from the same stream.
String FormText(TMemoryStream& Bin) {
  Bin.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&Bin, &Text);
  Bin.SetPosition(0);
  return Text.DataString();
}

// Searching resumes one character after each hit, so overlapping hits count too: "aa" occurs twice
// in "aaa".
Integer Occurrences(const String& Text, const String& Part) {
  Integer N = 0;
  for (std::size_t At = Text.find(Part); At != String::npos; At = Text.find(Part, At + 1)) ++N;
  return N;
}

// Gives null both when the name is not found and when the component has another class, so one
// check after loading covers both.
template <class T>
T* Find(TComponent* Root, const String& Name) {
  return dynamic_cast<T*>(Root->FindComponent(Name));
}

class SideOwnedStream : public ::testing::Test {
 protected:
  // The reader looks the grid up by its class name, so it has to be registered before a test loads
  // a form.
  static void SetUpTestSuite() { RegisterClasses({TSideTestGridVx::StaticClass()}); }
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    HeadlessDialogResponder()->Reset();
  }
  void TearDown() override {
    // The hook is global and may hold references to locals of the finished test, so it must not
    // outlive it.
    SetSelectSideParentComponentProc(nullptr);
    HeadlessDialogResponder()->Reset();
  }
};

TEST_F(SideOwnedStream, ASavedChainWritesItsSideParentsAndComesBackLinked) {
  TMemoryStream Bin;
  {
    // The form lives in this inner block and is gone before anything is read back, so the links
    // checked later can only come from the stream.
    std::unique_ptr<TForm> Form(new TForm(nullptr, 0));
    Form->SetName("SideForm");
    auto* Grid = new TSideTestGridVx(Form.get());
    Grid->SetName("Grid1");
    Grid->SetParent(Form.get());
    auto* DS = new TNiDataSourceVx(Form.get(), Grid);
    DS->SetName("DS1");
    Grid->SetDataSource(DS);
    auto* Table = new TNiMemTableVx(Form.get(), DS);
    Table->SetName("Table1");
    DS->SetDataSet(Table);
    auto* Driver = new TNiDataSetDriverVx(Form.get());
    Driver->SetName("Driver1");
    Driver->SetSideParent(Table);
    Table->SetDataDriver(Driver);
    (new TNiDataSourceVx(Form.get()))->SetName("Plain1");
    WriteComponent(Bin, Form.get());
  }
  const String Text = FormText(Bin);
  // Three of the five named components have a side parent: DS1 has Grid1, Table1 has DS1 and
  // Driver1 has Table1. Grid1 and Plain1 write no such line.
  EXPECT_EQ(Occurrences(Text, "SideParentName = "), 3) << Text;
  EXPECT_EQ(Occurrences(Text, "SideParentName = 'Grid1'"), 1);
  EXPECT_EQ(Occurrences(Text, "SideParentName = 'DS1'"), 1);
  EXPECT_EQ(Occurrences(Text, "SideParentName = 'Table1'"), 1);
  // The blank and equals sign matter: "SideParent = " does not occur inside "SideParentName = ",
  // so the three lines counted above are not hits here.
  EXPECT_EQ(Occurrences(Text, "SideParent = "), 0) << "the published SideParent is not stored";

  // At design time too, loading is a plain assignment: nothing asks, nothing
  // is adopted afresh or freed.
  for (bool Designing : {false, true}) {
    SCOPED_TRACE(Designing ? "design time" : "run time");
    std::unique_ptr<TSideTestFormVx> Read(new TSideTestFormVx());
    // The mark is set before reading, so the properties are assigned by the loader while the form
    // is already being designed.
    Read->SetDesigning(Designing);
    // Both passes read the same stream, so it goes back to the start each time.
    Bin.SetPosition(0);
    ReadComponent(Bin, Read.get());
    auto* Grid = Find<TSideTestGridVx>(Read.get(), "Grid1");
    auto* DS = Find<TNiDataSourceVx>(Read.get(), "DS1");
    auto* Table = Find<TNiMemTableVx>(Read.get(), "Table1");
    auto* Driver = Find<TNiDataSetDriverVx>(Read.get(), "Driver1");
    auto* Plain = Find<TNiDataSourceVx>(Read.get(), "Plain1");
    ASSERT_TRUE(Grid && DS && Table && Driver && Plain);
    EXPECT_EQ(Grid->DataSource(), DS);
    EXPECT_EQ(DS->SideParent(), Grid);
    EXPECT_EQ(DS->DataSet(), Table);
    EXPECT_EQ(Table->SideParent(), DS);
    EXPECT_EQ(Table->DataDriver(), Driver);
    EXPECT_EQ(Driver->SideParent(), Table);
    EXPECT_EQ(Plain->SideParent(), nullptr);
    EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty()) << "loading asks nothing";
  }
}

// One combination of design state and installed hook, and whether the hook is expected to be
// called.
struct THookCase {
  const char* Name;
  bool Designing;
  bool Hook;
  bool Called;
};

// DS1's side parent lives on another form, so the name finds nothing here.
TEST_F(SideOwnedStream, TheDesignersHookIsAskedForAMissingSideParent) {
  TMemoryStream Bin;
  {
    // Far1 is saved by name only. It belongs to Elsewhere and is destroyed with it, so no
    // component read later can bear that name.
    TComponent Elsewhere(nullptr);
    auto* Far = new TComponent(&Elsewhere);
    Far->SetName("Far1");
    TSideTestRootVx Root(nullptr);
    (new TNiDataSourceVx(&Root, Far))->SetName("DS1");
    WriteComponent(Bin, &Root);
  }
  ASSERT_EQ(Occurrences(FormText(Bin), "SideParentName = 'Far1'"), 1);
  const THookCase Cases[] = {
      {"design time with a hook", true, true, true},
      {"design time without a hook", true, false, false},
      {"run time", false, true, false},
  };
  for (const THookCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TSideTestRootVx Root(nullptr);
    // The component the hook offers in place of Far1. It sits on the root being loaded, so it
    // lives as long as DS1 does.
    auto* Chosen = new TComponent(&Root);
    Chosen->SetName("Chosen1");
    Root.SetDesigning(C.Designing);
    std::vector<String> Calls;
    // Takes out the hook of the previous case, whose captured Calls and Chosen have gone out of
    // scope.
    SetSelectSideParentComponentProc(nullptr);
    if (C.Hook)
      SetSelectSideParentComponentProc([&](TComponent* Component, TComponent*& SideParent, const String& Message) {
        Calls.push_back(Component->Name() + "|" + Message);
        // The side parent comes in null because the name was not found. What the hook stores in
        // this reference becomes the side parent of DS1, as checked below.
        EXPECT_EQ(SideParent, nullptr);
        SideParent = Chosen;
      });
    Bin.SetPosition(0);
    ReadComponent(Bin, &Root);
    auto* DS = Find<TNiDataSourceVx>(&Root, "DS1");
    ASSERT_NE(DS, nullptr);
    if (C.Called) {
      // Has to stop the test when no call was made, since the next check reads the first entry.
      ASSERT_EQ(Calls.size(), 1u);
      EXPECT_EQ(Calls[0],
                "DS1|SideOwnerable component + \"DS1 : TNiDataSourceVx\" doesn't have SideOwner. \r\n"
                "Plasse select SideOwner for SideOwnerable component.");
      EXPECT_EQ(DS->SideParent(), Chosen);
    } else {
      // Without both the design state and a hook, the unresolved name is dropped quietly and
      // loading still succeeds with a null side parent.
      EXPECT_TRUE(Calls.empty());
      EXPECT_EQ(DS->SideParent(), nullptr);
    }
  }
}

// A grid, its own data source and that source's own table, at design time.
class SideOwnedGrid : public SideOwnedStream {
 protected:
  // The root is marked as designing before the links are made, so each of the two assignments
  // adopts a component that was created free.
  void SetUp() override {
    SideOwnedStream::SetUp();
    Root = std::make_unique<TSideTestRootVx>(nullptr);
    Root->SetDesigning(true);
    Grid = new TSideTestGridVx(Root.get());
    Grid->SetName("Grid1");
    DS = new TNiDataSourceVx(Root.get());
    DS->SetName("DS1");
    Grid->SetDataSource(DS);
    Table = new TNiMemTableVx(Root.get());
    Table->SetName("Table1");
    DS->SetDataSet(Table);
  }
  void TearDown() override {
    // The root goes before the base class resets the dialogs, so whatever its destruction does
    // there is cleared for the next test. After a test has already reset it, this does nothing.
    Root.reset();
    SideOwnedStream::TearDown();
  }
  bool Has(const String& Name) const { return Root->FindComponent(Name) != nullptr; }

  std::unique_ptr<TSideTestRootVx> Root;
  TSideTestGridVx* Grid = nullptr;
  TNiDataSourceVx* DS = nullptr;
  TNiMemTableVx* Table = nullptr;
};

// Neither component was given a side parent, so both links come from the assignments in SetUp.
// Adopting into an empty property replaces nothing and therefore asks nothing.
TEST_F(SideOwnedGrid, TheGridAdoptsAFreeDataSourceAtDesignTime) {
  EXPECT_EQ(DS->SideParent(), Grid);
  EXPECT_EQ(Table->SideParent(), DS);
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty());
}

TEST_F(SideOwnedGrid, DestroyingTheGridDeletesTheChainWithoutAsking) {
  // Grid, DS and Table all dangle after this, so the checks go by name.
  delete Grid;
  EXPECT_FALSE(Has("DS1"));
  EXPECT_FALSE(Has("Table1"));
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty());
}

// Deletion runs down the chain but not up: the table goes with its source, while the grid stays
// and has to drop its reference.
TEST_F(SideOwnedGrid, DeletingTheSideOwnedDataSourceLeavesTheGridWithout) {
  delete DS;
  EXPECT_EQ(Grid->DataSource(), nullptr);
  EXPECT_FALSE(Has("Table1")) << "the source's own table goes with it";
  ASSERT_TRUE(Has("Grid1"));
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty());
}

// Closing the form frees each component once, whether the grid hears of its
// data source going first or goes first itself.
TEST_F(SideOwnedGrid, ClosingTheFormAtDesignTimeFreesEveryComponentOnce) {
  for (bool GridLast : {false, true}) {
    SCOPED_TRACE(GridLast ? "grid made last" : "grid made first");
    if (GridLast) {
      // The first pass used up the root made by the fixture, so the second one builds a new chain.
      SetUp();
      // The components start as Grid1, DS1, Table1 at indexes 0, 1 and 2. Moving the grid to 2
      // gives DS1, Table1, Grid1, so the root holds them in the other order.
      Grid->SetComponentIndex(2);
    }
    Root.reset();
  }
  // There is nothing left to inspect once the root is gone; the test passes by getting here
  // without a crash from a second deletion.
  SUCCEED();
}

TEST_F(SideOwnedGrid, ReplacingTheGridsDataSourceDeletesTheOldChain) {
  // Created free, so that it can be adopted by the grid once the question is answered with Yes.
  auto* Next = new TNiDataSourceVx(Root.get());
  Next->SetName("DS2");
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbYes));
  Grid->SetDataSource(Next);
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
  EXPECT_EQ(Grid->DataSource(), Next);
  EXPECT_EQ(Next->SideParent(), Grid);
  // A single Yes covers the whole chain: DS1 is deleted as the replaced source and takes Table1
  // along, without a second question.
  EXPECT_FALSE(Has("DS1"));
  EXPECT_FALSE(Has("Table1"));
}

}  // namespace
}  // namespace vx
