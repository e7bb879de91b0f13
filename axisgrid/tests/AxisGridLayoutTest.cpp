// The axis grid's construction, its update and layout locks, the deferred
// layout message, the bars it mirrors from the data set's fields, data
// binding with side-owned data sources and the streaming of its bars.

#include <gtest/gtest.h>

#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/SystemInfo.h"

namespace vx::test {

namespace {

using AxisGridLayout = AxisGridFixture;

// Messages CM_DEFERLAYOUT waiting in the grid's queue, left in place.
Integer WaitingDeferredLayouts(TWinControl* G) {
  // Counts by taking the matching messages out, since a peek that left them in place would find
  // the same first message on each pass and never end.
  Integer N = 0;
  std::vector<MSG> Taken;
  MSG M;
  while (PeekMessage(&M, G->Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_REMOVE)) {
    ++N;
    Taken.push_back(M);
  }
  // The messages go back in the order they were taken, so a later Pump still delivers them, though
  // now behind anything else already queued.
  for (const MSG& T : Taken) PostMessage(T.hwnd, T.message, T.wParam, T.lParam);
  return N;
}

TEST_F(AxisGridLayout, ConstructionSetsTheDocumentedDefaults) {
  EXPECT_EQ(Grid->AllowedOperations(),
            (TDBGridVxAllowedOperations{alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx}));
  EXPECT_TRUE(Grid->DefaultDrawing());
  EXPECT_EQ(Grid->Interlinear(), 4);
  EXPECT_EQ(Grid->Color(), clWindow);
  EXPECT_FALSE(Grid->ParentColor());
  EXPECT_NE(Grid->Border(), nullptr);
  EXPECT_NE(Grid->DynProps(), nullptr);
  EXPECT_NE(Grid->CellPlaceBoxVisibleList(), nullptr);
  EXPECT_NE(Grid->AxisBarDefValues(), nullptr);
  // The cast gives null for a plain TGridLineColorsVx, so this checks the object's real class. The
  // test grid's CreateGridLineColors supplies a descendant of the expected one.
  EXPECT_NE(dynamic_cast<TDBAxisGridLineParamsVx*>(Grid->GridLineColors()), nullptr)
      << "the line colours come from the axis grid's factory";
  EXPECT_EQ(Grid->GetCenter(), DBAxisGridVxCenter());
  EXPECT_EQ(Grid->AxisColumnsStorePropertyName(), "Columns");
  // A base grid without an owner shows the placeholder name that a descendant has to replace. The
  // test grid's override gives "Columns", the name the streaming test searches for.
  TCustomDBAxisGridVx Base(nullptr);
  EXPECT_EQ(Base.AxisColumnsStorePropertyName(), "<Define property Name>");
}

TEST_F(AxisGridLayout, LayoutChangedInsideUpdatesRunsOnceAtTheLastEndUpdate) {
  // Setting up the fixture has already run layouts, so the tests compare LayoutCount with a
  // starting value instead of with zero.
  const Integer Before = Grid->LayoutCount;
  Grid->BeginUpdate();
  Grid->BeginUpdate();
  // Two requests under two locks: the lock count goes 2, 1, 0, and both requests collapse into the
  // single layout run when it reaches 0.
  Grid->LayoutChanged();
  Grid->LayoutChanged();
  EXPECT_EQ(Grid->LayoutCount, Before);
  Grid->EndUpdate();
  EXPECT_EQ(Grid->LayoutCount, Before) << "an inner EndUpdate runs no layout";
  Grid->EndUpdate();
  EXPECT_EQ(Grid->LayoutCount, Before + 1);
  // The count has to stop at 0. At -1, the next BeginUpdate would only bring it back to 0, as if
  // no lock were held.
  Grid->EndUpdate();
  EXPECT_EQ(Grid->UpdateLock(), 0) << "an extra EndUpdate does nothing";
  EXPECT_EQ(Grid->LayoutCount, Before + 1);
}

TEST_F(AxisGridLayout, LayoutChangedWithoutLocksRunsAtOnce) {
  const Integer Before = Grid->LayoutCount;
  Grid->LayoutChanged();
  EXPECT_EQ(Grid->LayoutCount, Before + 1);
  EXPECT_EQ(Grid->LayoutLock(), 0);
  EXPECT_EQ(Grid->UpdateLock(), 0);
}

TEST_F(AxisGridLayout, NestedLayoutsRunOnlyAtTheOutermostEnd) {
  const Integer Before = Grid->LayoutCount;
  Grid->BeginLayout();
  Grid->BeginLayout();
  // A failed acquire takes no lock of its own: the two EndLayout calls below are enough to match
  // the two BeginLayout calls and run the layout.
  EXPECT_FALSE(Grid->AcquireLayoutLock());
  Grid->EndLayout();
  EXPECT_EQ(Grid->LayoutCount, Before);
  Grid->EndLayout();
  EXPECT_EQ(Grid->LayoutCount, Before + 1);
  Grid->EndLayout();
  EXPECT_EQ(Grid->LayoutCount, Before + 1) << "EndLayout without a lock does nothing";
  // CancelLayout releases the lock just as EndLayout does, but without the layout, so both lock
  // counts must be back at 0 while LayoutCount stays put.
  Grid->BeginLayout();
  Grid->CancelLayout();
  EXPECT_EQ(Grid->LayoutCount, Before + 1) << "a cancelled layout does not run";
  EXPECT_EQ(Grid->LayoutLock(), 0);
  EXPECT_EQ(Grid->UpdateLock(), 0);
}

// A grid whose layout raises once.
class TRaisingLayoutGrid : public TAxisGridTestGrid {
 public:
  using TAxisGridTestGrid::TAxisGridTestGrid;
  // The flag is cleared before the throw, so only one layout fails. The throw comes before the
  // inherited call, so the failed run is not added to LayoutCount.
  void InternalLayout() override {
    if (RaiseNext) {
      RaiseNext = false;
      throw Exception("layout failed");
    }
    TAxisGridTestGrid::InternalLayout();
  }
  bool RaiseNext = false;
};

TEST_F(AxisGridLayout, EveryLockIsReleasedWhenTheLayoutRaises) {
  auto* G = new TRaisingLayoutGrid(Form);
  G->SetParent(Form);
  G->SetDataSource(Source);
  // Armed only after the data source is set, so that layouts caused by the binding itself pass and
  // the error comes from the explicit LayoutChanged below.
  G->RaiseNext = true;
  EXPECT_THROW(G->LayoutChanged(), Exception);
  EXPECT_EQ(G->LayoutLock(), 0);
  EXPECT_EQ(G->UpdateLock(), 0);
  // The bars keep an update count of their own besides the grid's two locks. Left above 0, it
  // would go on holding back the collection's updates after the error.
  EXPECT_EQ(G->AxisBars()->UpdateCount(), 0);
  // A successful acquire holds the lock, so it needs the EndLayout that follows. That call may lay
  // out normally because RaiseNext is already false again.
  EXPECT_TRUE(G->AcquireLayoutLock()) << "the next layout runs normally";
  G->EndLayout();
}

// Bars whose update, at the end of a layout, asks for another layout and
// then raises while armed: the error reaches the caller once, instead of
// the released locks running the failed layout again without end.
class TRaisingUpdateBars : public TGridAxisBarsVx {
 public:
  using TGridAxisBarsVx::TGridAxisBarsVx;
  // The inherited update runs first, so the bars are up to date before the error. Attempts is
  // raised ahead of the throw and therefore counts a repeated pass too.
  void Update(TCollectionItem* Item) override {
    TGridAxisBarsVx::Update(Item);
    if (!Raise) return;
    ++Attempts;
    Grid()->LayoutChanged();
    throw Exception("update failed");
  }
  bool Raise = false;
  Integer Attempts = 0;
};

class TRaisingUpdateGrid : public TAxisGridTestGrid {
 public:
  // While the base constructor runs, virtual calls do not reach this class, so the bars made there
  // are not TRaisingUpdateBars. Creating the factory parts again here calls the override below.
  explicit TRaisingUpdateGrid(TComponent* AOwner) : TAxisGridTestGrid(AOwner) { RecreateAxisGridFactoryParts(); }
  TGridAxisBarsVx* CreateAxisBars() override { return new TRaisingUpdateBars(this, TAxisBarVx::StaticClass()); }
  // The cast is unchecked and holds only if the bars came from CreateAxisBars above; the test
  // asserts their class before it calls this.
  TRaisingUpdateBars* Bars() const { return static_cast<TRaisingUpdateBars*>(AxisBars()); }
};

TEST_F(AxisGridLayout, ABarUpdateThatKeepsRaisingIsNotRetriedByTheReleasedLocks) {
  auto* G = new TRaisingUpdateGrid(Form);
  G->SetParent(Form);
  G->SetDataSource(Source);
  ASSERT_TRUE(Is<TRaisingUpdateBars>(G->AxisBars()));
  G->Bars()->Raise = true;
  EXPECT_THROW(G->LayoutChanged(), Exception);
  // One attempt means that the layout requested from inside the failing update was dropped with
  // the error. Had it stayed pending, releasing the locks would have run the update again and
  // raised this count.
  EXPECT_EQ(G->Bars()->Attempts, 1);
  EXPECT_EQ(G->LayoutLock(), 0);
  EXPECT_EQ(G->UpdateLock(), 0);
  // Disarmed before the next layout, because EndLayout updates the bars again and would otherwise
  // raise outside EXPECT_THROW.
  G->Bars()->Raise = false;
  EXPECT_TRUE(G->AcquireLayoutLock());
  G->EndLayout();
}

TEST_F(AxisGridLayout, TwoDeferredLayoutsPostOneMessageAndTheQueueRunsIt) {
  // Empties the queue first, so that the messages counted below come from this test's own
  // DeferLayout calls.
  Pump();
  ASSERT_TRUE(Grid->HandleAllocated());
  Grid->BeginLayout();
  // DeferLayout takes the place of EndLayout: it gives up the lock and posts a message in place of
  // the layout. That is why the second BeginLayout starts from no lock and both counts end at 0.
  Grid->DeferLayout();
  Grid->BeginLayout();
  Grid->DeferLayout();
  EXPECT_EQ(WaitingDeferredLayouts(Grid), 1);
  EXPECT_EQ(Grid->LayoutLock(), 0);
  EXPECT_EQ(Grid->UpdateLock(), 0);
  const Integer Before = Grid->LayoutCount;
  // Delivering the one message runs one layout for the two deferrals and leaves nothing waiting.
  Pump();
  EXPECT_EQ(Grid->LayoutCount, Before + 1);
  EXPECT_EQ(WaitingDeferredLayouts(Grid), 0);
}

TEST_F(AxisGridLayout, ALayoutRemovesTheWaitingDeferredMessage) {
  Pump();
  Grid->BeginLayout();
  Grid->DeferLayout();
  ASSERT_EQ(WaitingDeferredLayouts(Grid), 1);
  // The direct layout already does the work the message stands for. Were the message left in the
  // queue, the next Pump would lay the grid out a second time.
  Grid->LayoutChanged();
  EXPECT_EQ(WaitingDeferredLayouts(Grid), 0);
}

TEST_F(AxisGridLayout, DefaultBarsMirrorTheVisibleFieldsInFieldOrder) {
  // HIDDEN is the fourth field of the data set but is not visible, so it gets no bar.
  EXPECT_EQ(BarFieldNames(Grid), (std::vector<String>{"ID", "NAME", "AMOUNT"}));
  EXPECT_EQ(Grid->AxisBars()->State(), csDefault);
  EXPECT_EQ(Grid->FieldCount(), 3);
  for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Grid->AxisBars()->Items(I)->Field(), Grid->Fields(I));
  // One fixed column plus three bars makes 4.
  EXPECT_EQ(Grid->ColCount(), 4) << "the test grid shows one column per bar";
}

TEST_F(AxisGridLayout, ReopeningWithAFourthVisibleFieldShowsFourBarsInFieldOrder) {
  // A close the grid sees clears its default bars (the link is inactive), so
  // the bars after the reopen are new ones, one per visible field.
  DS->Close();
  DS->Open();
  // No layout is asked for here: the change of visibility has to reach the bars through the data
  // link alone.
  DS->FieldByName("HIDDEN")->SetVisible(true);
  ASSERT_EQ(Grid->AxisBars()->Count(), 4);
  EXPECT_EQ(BarFieldNames(Grid), (std::vector<String>{"ID", "NAME", "AMOUNT", "HIDDEN"}));
  EXPECT_EQ(Grid->AxisBars()->State(), csDefault);
}

TEST_F(AxisGridLayout, AFieldMadeVisibleGetsABarAndTheFirstThreeStayTheSameObjects) {
  std::vector<TAxisBarVx*> Before;
  for (Integer I = 0; I < 3; ++I) Before.push_back(Grid->AxisBars()->Items(I));
  // A mark of each object's own, so that a new bar at a reused address shows.
  for (Integer I = 0; I < 3; ++I) Before[I]->SetIncrement(10 + I);
  // The new bar must be added to the existing ones. Rebuilding the collection would give the same
  // names but lose the increments 10, 11 and 12 set above.
  DS->FieldByName("HIDDEN")->SetVisible(true);
  ASSERT_EQ(BarFieldNames(Grid), (std::vector<String>{"ID", "NAME", "AMOUNT", "HIDDEN"}));
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(Grid->AxisBars()->Items(I), Before[I]) << I;
    EXPECT_EQ(Grid->AxisBars()->Items(I)->Increment(), 10 + I) << I;
  }
}

TEST_F(AxisGridLayout, HidingAFieldDropsItsBar) {
  DS->FieldByName("NAME")->SetVisible(false);
  EXPECT_EQ(BarFieldNames(Grid), (std::vector<String>{"ID", "AMOUNT"}));
}

TEST_F(AxisGridLayout, AnInactiveLinkWithoutBarsShowsOneEmptyBar) {
  // This grid has no data source at all, whereas the second half of the test closes the data set
  // under the fixture's bound grid. Both must end with the same single bar without a field.
  TAxisGridTestGrid* G = MakeGrid(false);
  G->LayoutChanged();
  ASSERT_EQ(G->AxisBars()->Count(), 1);
  EXPECT_EQ(G->AxisBars()->Items(0)->Field(), nullptr);
  EXPECT_EQ(G->AxisBars()->State(), csDefault);
  DS->Close();
  EXPECT_EQ(Grid->AxisBars()->Count(), 1) << "a closed data set leaves one empty default bar";
  EXPECT_EQ(Grid->AxisBars()->Items(0)->Field(), nullptr);
}

TEST_F(AxisGridLayout, CustomisedBarsSurviveTheDataSetsClose) {
  Grid->AxisBars()->Clear();
  // The names are out of field order and one matches no field, so the test shows that the bars'
  // order is kept and that a bar without a field holds its place.
  for (const char* Name : {"AMOUNT", "NOSUCHFIELD", "ID"}) Grid->AxisBars()->Add()->SetFieldName(Name);
  Grid->LayoutChanged();
  ASSERT_EQ(Grid->AxisBars()->State(), csCustomized);
  EXPECT_EQ(Grid->FieldCount(), 3) << "a customised map has one entry per bar";
  EXPECT_EQ(Grid->Fields(0), DS->FieldByName("AMOUNT"));
  // The unmatched bar still takes entry 1 of the map, with a null field. Callers therefore have to
  // check ValidFieldIndex and not just compare an index with FieldCount.
  EXPECT_EQ(Grid->Fields(1), nullptr);
  EXPECT_FALSE(Grid->ValidFieldIndex(1));
  EXPECT_TRUE(Grid->ValidFieldIndex(2));
  EXPECT_FALSE(Grid->DataLink()->DefaultFields()) << "a hole in a sparse map";
  EXPECT_EQ(Grid->AxisBars()->Items(0)->GetStoredField(), DS->FieldByName("AMOUNT")) << "bound by name";
  DS->Close();
  EXPECT_EQ(BarFieldNames(Grid), (std::vector<String>{"AMOUNT", "NOSUCHFIELD", "ID"}));
  // Closing drops the bound fields but not the field names, and it is by these names that the bars
  // find their fields again after DS->Open().
  for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Grid->AxisBars()->Items(I)->GetStoredField(), nullptr) << I;
  DS->Open();
  EXPECT_EQ(Grid->AxisBars()->Items(2)->GetStoredField(), DS->FieldByName("ID")) << "bound again on reopening";
  EXPECT_EQ(Grid->AxisBars()->Items(1)->GetStoredField(), nullptr);
}

TEST_F(AxisGridLayout, StrayAutomaticBarsAfterACustomisedOneGo) {
  // An automatic bar first, then the customised one: the collection still
  // counts as default, and the automatic bars are strays of that layout.
  Grid->BeginLayout();
  // Add appends the bar at index 3, after the automatic ones for ID, NAME and AMOUNT, and
  // SetIndex(1) then moves it to second place. The layout lock keeps any layout from seeing the
  // steps in between.
  TAxisBarVx* Customised = Grid->AxisBars()->Add();
  Customised->SetFieldName("NAME");
  Customised->SetIndex(1);
  ASSERT_EQ(Grid->AxisBars()->State(), csDefault);
  // The layout now runs on four bars, three of them automatic, and leaves only the customised one,
  // which turns the collection's state to customised.
  Grid->EndLayout();
  ASSERT_EQ(Grid->AxisBars()->Count(), 1);
  EXPECT_EQ(Grid->AxisBars()->Items(0), Customised);
  EXPECT_EQ(Grid->AxisBars()->State(), csCustomized);
}

TEST_F(AxisGridLayout, FieldsAreFoundWithoutRegardToCase) {
  // The two lookups differ in how they report a miss: FindFieldColumn returns null, while
  // GetFieldAxisBars raises an error that names the field.
  EXPECT_EQ(Grid->FindFieldColumn("name"), Grid->AxisBars()->Items(1));
  EXPECT_EQ(Grid->GetFieldAxisBars("Amount"), Grid->AxisBars()->Items(2));
  EXPECT_EQ(Grid->FindFieldColumn("NOPE"), nullptr);
  try {
    Grid->GetFieldAxisBars("NOPE");
    // Reached only if nothing was raised; FAIL then ends the test at once.
    FAIL() << "no error";
  } catch (const EInvalidGridOperationVx& E) {
    EXPECT_EQ(E.Message(), "Field name 'NOPE' not found");
  }
}

TEST_F(AxisGridLayout, SelectedFieldFollowsTheSelectedBar) {
  // The selected index counts bars, not grid columns. With one fixed column, bar 1 is grid column
  // 2, and the test grid converts in both directions.
  Grid->SetSelectedIndex(1);
  EXPECT_EQ(Grid->SelectedField(), DS->FieldByName("NAME"));
  Grid->SetSelectedField(DS->FieldByName("AMOUNT"));
  EXPECT_EQ(Grid->SelectedIndex(), 2);
  Grid->SetSelectedField(DS->FieldByName("HIDDEN"));
  EXPECT_EQ(Grid->SelectedIndex(), 2) << "a field no bar shows changes nothing";
  Grid->SetSelectedField(nullptr);
  EXPECT_EQ(Grid->SelectedIndex(), 2);
}

// One operation the base class leaves open, with the exact message it must raise; the leading
// space in the first text is part of the comparison.
struct TAbstractCase {
  const char* Name;
  std::function<void(TCustomDBAxisGridVx&)> Call;
  const char* Text;
};

TEST_F(AxisGridLayout, OperationsLeftToDescendantsRaiseTheirTexts) {
  const TAbstractCase Cases[] = {
      {"SetSelectedIndex", [](TCustomDBAxisGridVx& G) { G.SetSelectedIndex(0); },
       " TCustomDBAxisGridVx.SetSelectedIndex must be realized in the inherited class."},
      {"GetTitleFont", [](TCustomDBAxisGridVx& G) { G.GetTitleFont(); },
       "Write TCustomDBAxisGridVx.GetTitleFont in the inherited class"},
      {"SetTitleFont", [](TCustomDBAxisGridVx& G) { G.SetTitleFont(nullptr); },
       "Write TCustomDBAxisGridVx.SetTitleFont in the inherited class"},
  };
  // A plain base grid is needed here, because the test grid overrides all three operations and
  // would raise nothing.
  TCustomDBAxisGridVx Base(nullptr);
  // Reading the selection does not raise in the base class: the index is -1, and so there is no
  // selected field.
  EXPECT_EQ(Base.GetSelectedIndex(), -1);
  EXPECT_EQ(Base.SelectedField(), nullptr);
  for (const TAbstractCase& C : Cases) {
    try {
      C.Call(Base);
      // Unlike FAIL, ADD_FAILURE lets the loop go on, so one missing error does not hide the
      // remaining cases.
      ADD_FAILURE() << C.Name << ": no error";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Text) << C.Name;
    }
  }
}

TEST_F(AxisGridLayout, RemovingTheDataSourceUnbindsTheGrid) {
  delete Source;
  // Clears the fixture's pointer to the deleted object. The grid has to drop its own reference by
  // itself, which the next check reads back.
  Source = nullptr;
  EXPECT_EQ(Grid->DataSource(), nullptr);
  EXPECT_EQ(Grid->AxisBars()->Count(), 1);
}

TEST_F(AxisGridLayout, AllowedOperationsAndUpdateRights) {
  EXPECT_TRUE(Grid->AllowedOperationUpdate());
  Grid->SetAllowedOperations({alopInsertVx});
  EXPECT_FALSE(Grid->AllowedOperationUpdate()) << "no update right";
  // In insert state the insert right alone is enough, although the same set of rights refused
  // editing of an existing record just above.
  DS->Insert();
  EXPECT_TRUE(Grid->AllowedOperationUpdate()) << "an insert may be edited";
  DS->Cancel();
  // With no records left there is nothing to update, so the update right helps only together with
  // a right to create a record; adding append below turns the answer to true.
  DS->EmptyDataSet();
  Grid->SetAllowedOperations({alopUpdateVx});
  EXPECT_FALSE(Grid->AllowedOperationUpdate()) << "an empty data set without insert or append";
  Grid->SetAllowedOperations({alopUpdateVx, alopAppendVx});
  EXPECT_TRUE(Grid->AllowedOperationUpdate());
}

TEST_F(AxisGridLayout, SettingsThatRelayout) {
  const Integer Before = Grid->LayoutCount;
  Grid->SetDrawMemoText(true);
  Grid->SetDrawGraphicData(true);
  Grid->SetAllowedOperations({alopUpdateVx});
  // Each of the three setters changes its value and runs one layout. The operations count as
  // changed because the grid starts with all four allowed.
  EXPECT_EQ(Grid->LayoutCount, Before + 3);
  Grid->SetDrawMemoText(true);
  EXPECT_EQ(Grid->LayoutCount, Before + 3) << "an unchanged value changes nothing";
  EXPECT_TRUE(Grid->IsSideParentableForProperty("DataSource"));
  EXPECT_FALSE(Grid->IsSideParentableForProperty("PopupMenu"));
  EXPECT_TRUE(Grid->CanSideOwnClass(TDataSource::StaticClass()));
  EXPECT_FALSE(Grid->CanSideOwnClass(TDataSet::StaticClass()));
}

// A data source that a grid can own from the side.
class TSideDataSource : public TDataSource, public ISideOwnedComponentVx {
  VX_CLASS(TSideDataSource, TDataSource)
 public:
  explicit TSideDataSource(TComponent* AOwner) : TDataSource(AOwner) {}
  // The count is static because it has to be read after the object itself is gone.
  ~TSideDataSource() override { ++Freed; }
  // A source that belongs to nobody has a null SideParent, and so answers true when asked about
  // null.
  bool IsSideParentedBy(TComponent* AComponent) override { return SideParent == AComponent; }
  void SetSideParent(TComponent* AComponent) override { SideParent = AComponent; }
  TComponent* SideParent = nullptr;
  static inline Integer Freed = 0;
};

}  // namespace

VX_IMPLEMENT_CLASS(TSideDataSource)

namespace {

// Compared as a whole, line break included. "Owned" and "AxisGrid" are the names the test gives
// with SetName, so changing them there means changing this text.
const char* const SideOwnedQuestion =
    "Component \"Owned\" belongs to \"AxisGrid\"and will be deleted if DataSource property is assigned by a new "
    "component or nil.\r\nDo you want to assign new component to the DataSource property and delete \"Owned\" ?";

struct TSideCase {
  const char* Name;
  TMsgDlgBtn Answer;
  bool Replaced;
};

TEST_F(AxisGridLayout, ReplacingASideOwnedDataSourceAsksOnce) {
  const TSideCase Cases[] = {{"No", mbNo, false}, {"Yes", mbYes, true}};
  for (const TSideCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Made unbound, so that Owned is the grid's first source and assigning it replaces nothing.
    TAxisGridTestGrid* G = MakeGrid(false);
    G->SetName("AxisGrid");
    G->SetDesigning(true, false);
    auto* Owned = new TSideDataSource(Form);
    Owned->SetName("Owned");
    Owned->SetDataSet(DS);
    G->SetDataSource(Owned);
    ASSERT_EQ(Owned->SideParent, G) << "a free side-owned source becomes the grid's";
    auto* Next = new TSideDataSource(Form);
    Next->SetDataSet(DS);
    // Zeroed right before the assignment it measures, since a static count carries over from the
    // round before.
    TSideDataSource::Freed = 0;
    HeadlessDialogResponder()->Reset();
    // The answer must be queued beforehand, because the question is asked and answered inside
    // SetDataSource.
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(C.Answer));
    G->SetDataSource(Next);
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
    EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].Text, SideOwnedQuestion);
    EXPECT_EQ(TSideDataSource::Freed, C.Replaced ? 1 : 0) << "only an accepted replacement frees the old source";
    EXPECT_EQ(G->DataSource(), C.Replaced ? static_cast<TDataSource*>(Next) : Owned);
    // Owned may be read only in the refused case; after an accepted replacement it has been freed
    // and its pointer is dead.
    if (C.Replaced) {
      EXPECT_EQ(Next->SideParent, G);
    } else {
      EXPECT_EQ(Next->SideParent, nullptr) << "the refused source stays free and alive";
      EXPECT_EQ(Owned->SideParent, G);
    }
    // Component names are unique within an owner, so this grid has to go before the next round
    // names another one "AxisGrid" on the same form.
    delete G;
  }
}

TEST_F(AxisGridLayout, CellRectanglesLeaveOutTheCellsLines) {
  Pump();
  const TRect With = Grid->CellRect(2, 1, true);
  const TRect Without = Grid->CellRect(2, 1);
  // Makes sure the cell does have a line on its right; without one, the two rectangles would have
  // the same right edge and the checks below would not apply.
  ASSERT_TRUE(Grid->CheckCellLine(2, 1, cbtRightVx));
  EXPECT_EQ(Without.Left, With.Left);
  EXPECT_EQ(Without.Right, With.Right - Grid->GridLineWidth());
  EXPECT_EQ(Without.Bottom, With.Bottom - Grid->GridLineWidth());
  EXPECT_EQ(Grid->CellRectAbs(2, 1).Width(), Without.Width());
  Grid->SetBiDiMode(bdRightToLeft);
  // Mirroring moves the vertical line to the other side, so now Left is moved in by the line width
  // and Right stays the same.
  const TRect Mirrored = Grid->CellRect(2, 1);
  const TRect MirroredWith = Grid->CellRect(2, 1, true);
  EXPECT_EQ(Mirrored.Left, MirroredWith.Left + Grid->GridLineWidth()) << "right to left the line is on the left";
  EXPECT_EQ(Mirrored.Right, MirroredWith.Right);
}

TEST_F(AxisGridLayout, TheWindowSetsTheInCellButtonWidth) {
  Pump();
  // The expected width is taken for the grid's own PPI, so the check also holds on a scaled
  // screen.
  EXPECT_EQ(Grid->InplaceEditorButtonWidth(), GetSystemMetricsForDpi(SM_CXVSCROLL, Grid->CurrentPPI()));
  Grid->SetFlat(true);
  // The width is set along with the window, so the flat style shows in it only after the window is
  // made anew; HandleNeeded ensures there is one before the check.
  Grid->RecreateWndHandle();
  Grid->HandleNeeded();
  EXPECT_EQ(Grid->InplaceEditorButtonWidth(), FlatButtonWidth);
}

TEST_F(AxisGridLayout, StreamingWritesOnlyCustomisedBarsUnderTheDescendantsName) {
  auto Save = [&](TComponent* C) {
    TMemoryStream S;
    WriteComponent(S, C);
    // The length is passed explicitly because the binary stream can contain zero bytes, which
    // would cut the string short. Property names stand in it as plain text, so find can look for
    // them.
    return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
  };
  EXPECT_EQ(Save(Grid).find("Columns"), String::npos) << "automatic bars are not written";
  Grid->AxisBars()->Clear();
  for (const char* Name : {"NAME", "ID"}) Grid->AxisBars()->Add()->SetFieldName(Name);
  ASSERT_EQ(Grid->AxisBars()->State(), csCustomized);
  const String Stream = Save(Grid);
  EXPECT_NE(Stream.find("Columns"), String::npos);
  TMemoryStream S;
  S.Write(Stream.data(), static_cast<Int64>(Stream.size()));
  // Writing leaves the position at the end, so without going back to 0 the reader would find
  // nothing.
  S.SetPosition(0);
  // Unbound, so its bars can only come from the stream and not from the data set's fields.
  TAxisGridTestGrid* Loaded = MakeGrid(false);
  ReadComponent(S, Loaded);
  EXPECT_EQ(Loaded->AxisBars()->State(), csCustomized);
  EXPECT_EQ(BarFieldNames(Loaded), BarFieldNames(Grid));
}

}  // namespace

TEST_F(AxisGridLayout, ABarTitleFollowsTheGridsTitleFontUntilItHasItsOwn) {
  TAxisBarVx* Bar = Grid->AxisBars()->Items(0);
  // Size 17 is set on the grid only and must show in the bar's title, while the 9 set on the bar's
  // own font must not.
  Grid->GetTitleFont()->SetSize(17);
  EXPECT_EQ(Bar->Title()->Font()->Size(), 17);
  Bar->Font()->SetSize(9);
  EXPECT_EQ(Bar->Title()->Font()->Size(), 17) << "the bar's own font is not the title's";
  // A title font that merely follows the grid does not count as stored.
  EXPECT_FALSE(Bar->Title()->IsFontStored());
}

TEST_F(AxisGridLayout, AFreedFieldUnderDisabledControlsOnlyLetsGoOfItsBarUntilTheyAreBack) {
  auto* P = new TRefDataSet(Form);
  for (const char* Name : {"A", "B"}) {
    P->FieldDefs()->Add(Name, ftInteger);
    // The fields are created before the data set opens, so they are persistent ones that the test
    // can delete one at a time.
    auto* F = new TIntegerField(Form);
    F->SetFieldName(Name);
    F->SetDataSet(P);
  }
  P->Open();
  auto* PS = new TDataSource(Form);
  PS->SetDataSet(P);
  Grid->SetDataSource(PS);
  Grid->AxisBars()->Clear();
  for (const char* Name : {"A", "B"}) Grid->AxisBars()->Add()->SetFieldName(Name);
  Grid->LayoutChanged();
  ASSERT_EQ(Grid->AxisBars()->Items(1)->Field(), P->FieldByName("B"));

  P->DisableControls();
  const Integer Layouts = Grid->LayoutCount;
  delete P->FieldByName("B");
  // The bar has to let go of the field at once, without waiting for EnableControls, because the
  // pointer is dead as soon as the delete returns.
  EXPECT_EQ(Grid->AxisBars()->Items(1)->Field(), nullptr) << "no dangling field";
  EXPECT_EQ(Grid->LayoutCount, Layouts) << "no layout while the controls are disabled";
  P->EnableControls();
  EXPECT_EQ(Grid->AxisBars()->Count(), 2) << "customised bars stay";
  EXPECT_EQ(Grid->AxisBars()->Items(0)->Field(), P->FieldByName("A"));
  EXPECT_EQ(Grid->AxisBars()->Items(1)->Field(), nullptr);

  // Counted afresh, since enabling the controls may have run layouts of its own.
  const Integer Before = Grid->LayoutCount;
  delete P->FieldByName("A");
  EXPECT_EQ(Grid->AxisBars()->Items(0)->Field(), nullptr);
  // Only an increase is required; how many layouts one deletion causes is left open.
  EXPECT_GT(Grid->LayoutCount, Before) << "with controls enabled the grid lays out at once";
}

}  // namespace vx::test
