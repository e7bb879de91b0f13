// The grid design controller on the designer host: installed with the
// package, a designed grid's panel of its data chain with the clicks on its
// icons, the selection corners, restored design positions, the bar menu,
// and the designer told of the grid's design-time changes (and nothing at
// run time).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "DesignTestSupport.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridDetailPanelVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/GridVxEd.h"
#include "design/VexorReg.h"
#include "memtable/MemTableDataVx.h"
#include "vertgrid/DBVertGridRowsVx.h"
#include "vertgrid/DBVertGridsVx.h"
#include "memtable/MemTableVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Registry.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"
#include "platform/win/WindowManager.h"

namespace vx {
namespace {

// A table class of the application's: no picture of its own.
class TOrdersTableVx : public TMemTableVx {
  VX_CLASS(TOrdersTableVx, TMemTableVx)
 public:
  using TMemTableVx::TMemTableVx;
};

constexpr UInt32 SkyBlueRgb = 0xA6CAF0;  // clSkyBlue as the screen shows it

class GridDesign : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    std::filesystem::remove_all(Dir);
    SetRegistryStoreDirectory(Dir.string());
    Host->LoadPackage(RuntimePackageName);
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
    Form = static_cast<TForm*>(Module->Root());
    Form->SetBounds(40, 40, 640, 420);
    Grid = static_cast<TDBGridVx*>(Module->CreateComponent(TDBGridVx::StaticClass(), nullptr, 8, 8, 500, 300));
    Grid->SetName("Grid1");
    // The grid shows on a surface of the designer's own, as the designer
    // window shows the designed controls.
    Surface = std::make_unique<TForm>(nullptr, 0);
    Surface->SetBounds(40, 40, 640, 420);
    Grid->SetParent(Surface.get());
    Surface->Show();
    Application()->ProcessMessages();
  }
  void TearDown() override {
    HeadlessBackend()->SetOnIdle(nullptr);
    if (Grid) Grid->SetParent(Form);
    Surface.reset();
    Host.reset();
    Application()->ProcessMessages();
    DesignHostTest::TearDown();
    SetRegistryStoreDirectory("");
    std::filesystem::remove_all(Dir);
  }
  TGridDesignPanelVx* Panel() const {
    return dynamic_cast<TGridDesignPanelVx*>(Grid->FindChildControl("DesignTimePanel"));
  }
  TComponent* Make(TClass C, const String& Name, TDesignModule* In = nullptr) {
    TComponent* Comp = (In ? In : Module)->CreateComponent(C, nullptr, 300, 340, 0, 0);
    Comp->SetName(Name);
    return Comp;
  }
  void Refresh() {
    Panel()->UpdateState();
    Application()->ProcessMessages();
    Panel()->Update();
  }
  UInt32 PanelPixel(Integer X, Integer Y) const {
    const TPoint P = Panel()->ClientToScreen(TPoint(X, Y));
    return HeadlessBackend()->ScreenPixel(P.X, P.Y);
  }
  // Clicks the panel at (X, Y); a menu that opens gets Keys (closing it
  // with Escape by default).
  void ClickPanel(TBackendMouseButton Button, Integer X, Integer Y, std::vector<Word> Keys = {VK_ESCAPE}) {
    std::size_t Next = 0;
    HeadlessBackend()->SetOnIdle([&] {
      if (Next < Keys.size()) HeadlessBackend()->KeyPress(Keys[Next++]);
    });
    HeadlessBackend()->Click(Button, Panel()->ClientToScreen(TPoint(X, Y)));
    Application()->ProcessMessages();
    HeadlessBackend()->SetOnIdle(nullptr);
  }
  std::vector<String> Captions(TMenuItem* Item) const {
    std::vector<String> R;
    for (Integer I = 0; I < Item->Count(); ++I) R.push_back(Item->Items(I)->Caption());
    return R;
  }
  TPersistent* Selected() const { return Module->Selection().size() == 1 ? Module->Selection().front() : nullptr; }

  std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("vx-design-controller-" + std::to_string(getpid()));
  TDesignModule* Module = nullptr;
  TForm* Form = nullptr;
  TDBGridVx* Grid = nullptr;
  std::unique_ptr<TForm> Surface;
};

VX_IMPLEMENT_CLASS(TOrdersTableVx)

TEST(GridDesignControlerLife, InstalledWithThePackageAndGoneWithIt) {
  TDesignerHost Host;
  EXPECT_EQ(DBGridVxDesigntControler(), nullptr);
  Host.LoadPackage(DesignPackageName);
  auto* C = dynamic_cast<TDBGridVxDesignControler*>(DBGridVxDesigntControler());
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C, GridDesignControler());
  EXPECT_EQ(C->GetDesignInfoItemClass(), TSaveComponentDesignInfoItemVx::StaticClass());
  // The corner picture comes from the package's "SELECT_BALL" icon.
  TBitmap* Corner = C->GetSelectComponentCornerImage();
  ASSERT_NE(Corner, nullptr);
  EXPECT_EQ(Corner->Width(), 32);
  // A grid made at run time, outside a designer, talks to no controller.
  {
    TForm RunForm(nullptr, 0);
    TDBGridVx RunGrid(&RunForm);
    RunGrid.SetParent(&RunForm);
    RunForm.Show();
    Application()->ProcessMessages();
    EXPECT_EQ(RunGrid.FindChildControl("DesignTimePanel"), nullptr);
    EXPECT_TRUE(C->GridList().empty());
    RunGrid.Columns()->Add();
    delete RunGrid.Columns()->Items(0);
  }
  Host.UnloadPackage(DesignPackageName);
  EXPECT_EQ(DBGridVxDesigntControler(), nullptr);
}

// At run time a grid calls no controller: with the abstract base installed,
// whose every operation raises, a run-time grid is shown, sized by the
// mouse and loses a column.
TEST(GridDesignControlerLife, ARunTimeGridCallsNothing) {
  TDesignControlerVx Abstract;
  TDesignControlerVx* Saved = SetDBGridVxDesigntControler(&Abstract);
  {
    TForm RunForm(nullptr, 0);
    RunForm.SetBounds(40, 40, 500, 300);
    TDBGridVx RunGrid(&RunForm);
    RunGrid.SetParent(&RunForm);
    RunGrid.SetBounds(0, 0, 400, 200);
    RunGrid.Columns()->Add();
    RunGrid.Columns()->Add();
    RunForm.Show();
    Application()->ProcessMessages();
    const TRect Title = RunGrid.CellRect(RunGrid.IndicatorOffset(), 0);
    const TPoint Edge = RunGrid.ClientToScreen(TPoint(Title.Right - 1, Title.Top + 4));
    const Integer Width = RunGrid.Columns()->Columns(0)->Width();
    HeadlessBackend()->MouseDown(bmbLeft, Edge);
    HeadlessBackend()->MouseMove(TPoint(Edge.X + 30, Edge.Y));
    HeadlessBackend()->MouseUp(bmbLeft, TPoint(Edge.X + 30, Edge.Y));
    Application()->ProcessMessages();
    EXPECT_GT(RunGrid.Columns()->Columns(0)->Width(), Width);
    delete RunGrid.Columns()->Items(0);
    Application()->ProcessMessages();
  }
  SetDBGridVxDesigntControler(Saved);
}

TEST_F(GridDesign, TheNoneIconOffersToCreateOrAssignADataSource) {
  // The data source class on a palette page, as the IDE's data access page has it.
  LoadProbePackage([] { RegisterComponents("Data Access", {TDataSource::StaticClass()}); });
  Make(TDataSource::StaticClass(), "DataSource1");
  ASSERT_NE(Panel(), nullptr);
  Refresh();
  EXPECT_TRUE(Panel()->Visible());
  EXPECT_EQ(Panel()->ClientWidth(), 32);
  EXPECT_EQ(Panel()->Height(), 34);
  EXPECT_EQ(Panel()->Color(), clSkyBlue);
  EXPECT_EQ(Panel()->Anchors(), (TAnchors{akRight, akBottom}));

  ClickPanel(bmbRight, 15, 15);
  EXPECT_EQ(Selected(), Panel()->NotAssignedProperty());
  TMenuItem* Items = Panel()->DropdownMenu()->Items();
  ASSERT_EQ(Captions(Items), (std::vector<String>{"Create DataSource as ", "Assign DataSource by "}));
  const std::vector<String> Create = Captions(Items->Items(0));
  EXPECT_EQ(Create, (std::vector<String>{"TDataSource"}));
  EXPECT_EQ(Captions(Items->Items(1)), (std::vector<String>{"Assign DataSource to DataSource1: TDataSource"}));

  // Assigning it through the menu sets the grid's data source and tells
  // the designer; the panel now shows the data source.
  const Integer Before = Module->ModifiedCount();
  Items->Items(1)->Items(0)->Click();
  EXPECT_EQ(Grid->DataSource(), Module->GetComponent("DataSource1"));
  EXPECT_GT(Module->ModifiedCount(), Before);
  EXPECT_EQ(Panel()->SlotComponent(0), Grid->DataSource());
}

TEST_F(GridDesign, AShownDataSourceGetsTheDesignersOwnMenu) {
  LoadProbePackage([] { RegisterComponentEditor<TProbeEditorVx>(TDataSource::StaticClass()); });
  auto* Source = static_cast<TDataSource*>(Make(TDataSource::StaticClass(), "Source1"));
  Grid->SetDataSource(Source);
  Refresh();
  // The designer's context menu opens; Enter runs its first verb.
  ClickPanel(bmbRight, 15, 15, {VK_DOWN, VK_RETURN});
  EXPECT_EQ(Selected(), Source);
  EXPECT_EQ(TProbeEditorVx::Log(), (std::vector<String>{"Source1 Edit Items..."}));
  EXPECT_EQ(Panel()->DropdownMenu()->Items()->Count(), 0);
}

// With the data source on another module only slot 1 shows: the panel
// reaches it and its icon is drawn, and clicked, at its own place.
TEST_F(GridDesign, WithSlotZeroHiddenTheDataSetIconStaysInsideThePanel) {
  TDesignModule* Data = Host->NewModule(TDataModule::StaticClass());
  auto* Source = static_cast<TDataSource*>(Make(TDataSource::StaticClass(), "RemoteSource", Data));
  auto* Table = static_cast<TMemTableVx*>(Make(TMemTableVx::StaticClass(), "Table1"));
  Source->SetDataSet(Table);
  Grid->SetDataSource(Source);
  Refresh();
  EXPECT_FALSE(Panel()->SlotShown(0));
  EXPECT_TRUE(Panel()->SlotShown(1));
  EXPECT_EQ(Panel()->ClientWidth(), 64);
  EXPECT_EQ(Panel()->Left(), Grid->ClientWidth() - 64 - 4);
  EXPECT_EQ(PanelPixel(16, 16), SkyBlueRgb);
  EXPECT_NE(PanelPixel(34 + 14, 16), SkyBlueRgb);
  ClickPanel(bmbLeft, 34 + 10, 16);
  EXPECT_EQ(Selected(), Table);
  // Slot 0's area stays empty and selects nothing.
  Module->ClearSelection();
  ClickPanel(bmbLeft, 10, 16);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(GridDesign, TwoSelectedObjectsShowNoCornersAnywhere) {
  auto* Source = static_cast<TDataSource*>(Make(TDataSource::StaticClass(), "Source1"));
  Grid->SetDataSource(Source);
  TColumnVx* Column = Grid->Columns()->Add();
  TDBGridVxDesignControler* C = GridDesignControler();
  Refresh();
  const UInt32 Plain = PanelPixel(1, 1);
  EXPECT_EQ(Plain, SkyBlueRgb);

  Module->SelectComponent(Source);
  Refresh();
  EXPECT_NE(PanelPixel(1, 1), Plain) << "the selected icon's corner";
  Module->SelectComponent(Column);
  EXPECT_TRUE(C->ControlIsObjInspSelected(Column));

  std::unique_ptr<IDesignerSelections> Two = CreateSelectionList();
  Two->Add(Source);
  Two->Add(Column);
  Module->SetSelections(Two.get());
  Refresh();
  EXPECT_EQ(PanelPixel(1, 1), Plain);
  EXPECT_FALSE(C->ControlIsObjInspSelected(Column));
  EXPECT_EQ(C->GetObjInspSelectedControl(Grid), nullptr);
}

TEST_F(GridDesign, SavedDesignPositionsComeBackExceptTheHiddenOne) {
  TComponent* Table = Make(TMemTableVx::StaticClass(), "Table1");
  TComponent* Source = Make(TDataSource::StaticClass(), "Source1");
  Module->SetComponentPosition(Table, 48, 16);
  Module->SetComponentPosition(Source, 96, 16);
  struct {
    const char* Name;
    Integer Left, Top;
  } Items[] = {{"Table1", -20, -20}, {"Source1", 120, 60}, {"Gone", 1, 1}};
  for (const auto& I : Items) {
    auto* It = static_cast<TSaveComponentDesignInfoItemVx*>(Grid->DesignInfoCollection()->Add());
    It->SetComponentName(I.Name);
    It->SetLeft(I.Left);
    It->SetTop(I.Top);
  }
  const Integer Saves = Host->SaveAllCount();
  Refresh();
  EXPECT_EQ(Grid->DesignInfoCollection()->Count(), 0);
  EXPECT_EQ(Module->ComponentPosition(Table), TPoint(48, 16));
  EXPECT_EQ(Module->ComponentPosition(Source), TPoint(120, 60));
  EXPECT_EQ(Host->SaveAllCount(), Saves + 1);
}

TEST_F(GridDesign, DesignMouseDownOnAnotherControlIsRefused) {
  TDBGridVxDesignControler* C = GridDesignControler();
  auto* Button = static_cast<TButton*>(Module->CreateComponent(TButton::StaticClass(), nullptr, 0, 0, 40, 20));
  EXPECT_FALSE(C->IsDesignHitTest(Button, 1, 1, TShiftState{ssLeft}));
  try {
    C->DesignMouseDown(Button, 1, 1, TShiftState{ssLeft});
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TDBGridVxDesignControler.DesignMouseDown - Control is NOT TCustomDBAxisGridVx");
  }
}

TEST_F(GridDesign, RightClickingAColumnTitleBuildsTheBarMenu) {
  TComponent* Table = Make(TMemTableVx::StaticClass(), "Table1");
  auto* Source = static_cast<TDataSource*>(Make(TDataSource::StaticClass(), "Source1"));
  Grid->SetDataSource(Source);
  TColumnVx* Column = Grid->Columns()->Add();
  Column->LookupParams()->SetLookupDataSet(static_cast<TDataSet*>(Table));
  Application()->ProcessMessages();
  const TRect Title = Grid->CellRect(Grid->IndicatorOffset(), 0);
  const TPoint At(Title.Left + 10, Title.Top + 5);
  ASSERT_EQ(Grid->DesignHitTestObject(At.X, At.Y), Column);
  bool Pressed = false;
  HeadlessBackend()->SetOnIdle([&] {
    if (!Pressed) HeadlessBackend()->KeyPress(VK_ESCAPE);
    Pressed = true;
  });
  HeadlessBackend()->Click(bmbRight, Grid->ClientToScreen(At));
  Application()->ProcessMessages();
  EXPECT_EQ(Selected(), Column);
  TMenuItem* Items = Panel()->DropdownMenu()->Items();
  EXPECT_EQ(Captions(Items), (std::vector<String>{"Create LookupParams.LookupDataSet as ",
                                                  "Assign LookupParams.LookupDataSet by ", "Adjust LookupParams...",
                                                  "EditButtons Collection Editor...",
                                                  "CellButtons Collection Editor..."}));
  const std::vector<String> Create = Captions(Items->Items(0));
  ASSERT_GE(Create.size(), 3u);
  EXPECT_EQ(Create.front(), "TMemTableVx");
  EXPECT_EQ(Create.back(), "Change Favorite DataSets...");
  EXPECT_EQ(Captions(Items->Items(1)), (std::vector<String>{"Table1: TMemTableVx (assigned)"}));

  // Creating a lookup table from the menu puts a new one on the form.
  const Integer Before = Module->ModifiedCount();
  Items->Items(0)->Items(0)->Click();
  TDataSet* Made = Column->LookupParams()->LookupDataSet();
  ASSERT_NE(Made, nullptr);
  EXPECT_NE(Made, Table);
  EXPECT_EQ(Made->ClassType(), TMemTableVx::StaticClass());
  EXPECT_EQ(Made->Owner(), Form);
  EXPECT_GT(Module->ModifiedCount(), Before);

  // The edit buttons' collection editor opens on the column's buttons.
  Items->Items(3)->Click();
  Application()->ProcessMessages();
  TCollectionEditor* Editor = nullptr;
  for (Integer I = 0; I < Screen()->CustomFormCount(); ++I)
    if (auto* E = dynamic_cast<TCollectionEditor*>(Screen()->CustomForms(I)); E && E->Collection() == Column->EditButtons())
      Editor = E;
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->Component(), Grid);
  Editor->Close();
  Application()->ProcessMessages();
}

// Design-time changes of the grid reach the designer once each; loading
// and showing do not count.
TEST_F(GridDesign, ColumnSizingAndRemovedFootersMarkTheFormModifiedOnce) {
  TColumnVx* A = Grid->Columns()->Add();
  Grid->Columns()->Add();
  Application()->ProcessMessages();
  Integer Before = Module->ModifiedCount();
  delete A;
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);

  // Sizing the first column by its title's right edge.
  Application()->ProcessMessages();
  const TRect Title = Grid->CellRect(Grid->IndicatorOffset(), 0);
  const TPoint Edge = Grid->ClientToScreen(TPoint(Title.Right - 1, Title.Top + 4));
  Before = Module->ModifiedCount();
  HeadlessBackend()->MouseDown(bmbLeft, Edge);
  HeadlessBackend()->MouseMove(TPoint(Edge.X + 30, Edge.Y));
  HeadlessBackend()->MouseUp(bmbLeft, TPoint(Edge.X + 30, Edge.Y));
  Application()->ProcessMessages();
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
}

// The vertical grid asks the same controller: a click on a field row's
// label selects the row, and the grid has its design panel too.
TEST_F(GridDesign, TheVerticalGridsRowLabelsSelectTheirRows) {
  auto* VG = static_cast<TDBVertGridVx*>(Module->CreateComponent(TDBVertGridVx::StaticClass(), nullptr, 0, 0, 0, 0));
  VG->SetParent(Surface.get());
  VG->SetBounds(8, 320, 300, 90);
  TFieldRowVx* First = VG->Rows()->Add();
  TFieldRowVx* Second = VG->Rows()->Add();
  Application()->ProcessMessages();
  EXPECT_NE(VG->FindChildControl("DesignTimePanel"), nullptr);
  const TRect Label = VG->CellRect(0, 1);
  const TPoint At(Label.Left + 5, (Label.Top + Label.Bottom) / 2);
  ASSERT_EQ(VG->DesignHitTestObject(At.X, At.Y), Second);
  EXPECT_TRUE(GridDesignControler()->IsDesignHitTest(VG, At.X, At.Y, TShiftState{ssLeft}));
  HeadlessBackend()->Click(bmbLeft, VG->ClientToScreen(At));
  Application()->ProcessMessages();
  EXPECT_EQ(Selected(), Second);
  EXPECT_TRUE(GridDesignControler()->ControlIsObjInspSelected(Second));
  EXPECT_FALSE(GridDesignControler()->ControlIsObjInspSelected(First));
  VG->SetParent(Form);
}

// Pictures: a class's own palette bitmap or its nearest ancestor's, else
// "NEWCOMP"; "N/A" for none; each in a raised 28 x 28 frame.
TEST_F(GridDesign, IconPicturesComeFromTheClassOrItsAncestors) {
  auto Pixels = [](TBitmap* B) {
    std::vector<TColor> P;
    for (Integer Y = 0; Y < 28; ++Y)
      for (Integer X = 0; X < 28; ++X) P.push_back(B->Canvas()->Pixels(X, Y));
    return P;
  };
  TBitmap* Table = GridDesignPicture(TMemTableVx::StaticClass());
  TBitmap* None = GridDesignPicture(nullptr);
  ASSERT_EQ(Table->Width(), 28);
  ASSERT_EQ(Table->Height(), 28);
  EXPECT_EQ(Pixels(GridDesignPicture(TOrdersTableVx::StaticClass())), Pixels(Table));
  EXPECT_EQ(GridDesignPicture(TMemTableVx::StaticClass()), Table) << "cached";
  EXPECT_NE(Pixels(GridDesignPicture(TDataSource::StaticClass())), Pixels(Table));
  EXPECT_NE(Pixels(GridDesignPicture(TDataSource::StaticClass())), Pixels(None));
  for (TBitmap* B : {Table, None}) {
    EXPECT_EQ(ColorToRGB(B->Canvas()->Pixels(0, 0)), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(ColorToRGB(B->Canvas()->Pixels(27, 27)), ColorToRGB(clBtnShadow));
  }
}

TEST_F(GridDesign, SizingTheDetailPanelMarksTheFormModifiedOncePerDrag) {
  auto* Table = static_cast<TMemTableVx*>(Make(TMemTableVx::StaticClass(), "Table1"));
  auto* City = Table->MemTableData()->DataStruct()->CreateField<TMTStringDataFieldVx>();
  City->SetFieldName("CITY");
  City->SetSize(20);
  Table->Open();
  for (const char* Name : {"Berlin", "Paris", "Rome"}) {
    Table->Append();
    Table->FieldByName("CITY")->SetAsString(Name);
    Table->Post();
  }
  Table->First();
  auto* Source = static_cast<TDataSource*>(Make(TDataSource::StaticClass(), "Source1"));
  Source->SetDataSet(Table);
  Grid->SetDataSource(Source);
  Grid->RowDetailPanel()->SetVertSizing(true);
  Grid->RowDetailPanel()->SetHeight(80);
  Grid->RowDetailPanel()->SetActive(true);
  Application()->ProcessMessages();
  TRowDetailPanelControlVx* Panel = Grid->RowDetailPanelControl();
  ASSERT_NE(Panel, nullptr);
  // Shown in the designer: its window made as the designer's surface would.
  Panel->HandleNeeded();
  ShowWindow(Panel->Handle(), SW_SHOWNORMAL);
  Application()->ProcessMessages();
  ASSERT_TRUE(Panel->HandleAllocated() && IsWindowVisible(Panel->Handle()));
  const Integer Height = Panel->Height();
  const TPoint Bar = Panel->ClientToScreen(TPoint(20, Panel->ClientHeight() + 1));
  const Integer Before = Module->ModifiedCount();
  HeadlessBackend()->MouseDown(bmbLeft, Bar);
  for (Integer Step = 1; Step <= 3; ++Step) HeadlessBackend()->MouseMove(TPoint(Bar.X, Bar.Y + 10 * Step));
  HeadlessBackend()->MouseUp(bmbLeft, TPoint(Bar.X, Bar.Y + 30));
  Application()->ProcessMessages();
  EXPECT_GT(Panel->Height(), Height);
  EXPECT_EQ(Module->ModifiedCount(), Before + 1);
  Grid->SetDataSource(nullptr);
}

}  // namespace
}  // namespace vx
