// Plan items and resources: the setters' rules, the edit protocol,
// write-through with a storage that refuses, Assign, and resource colours.

#include <gtest/gtest.h>

#include "planner/tests/PlannerDataTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/TypInfo.h"

namespace vx {
namespace {

using plannertest::At;
using plannertest::TCountingConsumer;
using plannertest::TStorageLog;

// An item class that reports its end and can be made to fail while copying.
class TWatchedItem : public TPlannerDataItemVx {
  // Pairs with VX_IMPLEMENT_CLASS after the class; together they supply the StaticClass() that
  // SetUp hands to the data source.
  VX_CLASS(TWatchedItem, TPlannerDataItemVx)
 public:
  explicit TWatchedItem(TPlannerDataSourceVx* ASource) : TPlannerDataItemVx(ASource) {}
  // Freed points to a flag of the test, which must outlive the item; null means that nobody wants
  // to know. The flag is how a test learns of the end of an item it may no longer touch.
  ~TWatchedItem() override {
    if (Freed) *Freed = true;
  }
  bool* Freed = nullptr;
  bool FailCopy = false;

 protected:
  // The base copy runs first, so the error strikes after the values have already been taken over.
  // The flag is read from the item copied from, not from the one copied to, and the cast holds
  // because SetUp makes the source create this class.
  void AssignProperties(TPlannerDataItemVx* Source) override {
    TPlannerDataItemVx::AssignProperties(Source);
    if (static_cast<TWatchedItem*>(Source)->FailCopy) throw Exception("copy failed");
  }
};
VX_IMPLEMENT_CLASS(TWatchedItem)

class PlannerItem : public ::testing::Test {
 protected:
  // The class has to be set before a test creates its first item, since the tests cast what the
  // source returns to TWatchedItem.
  void SetUp() override {
    Source.SetTimePlanItemClass(TWatchedItem::StaticClass());
    Source.RegisterChanges(&Consumer);
  }
  // Consumer is declared last and so destroyed before Source; without this call the source would
  // still list a consumer that is gone.
  void TearDown() override { Source.UnRegisterChanges(&Consumer); }
  // A stored item from 9:00 to 10:00, written through as an insert.
  TPlannerDataItemVx* Stored(const String& Title = "Meeting") {
    // A created item already has an insert level open (UpdateCount 1), so the setters only collect
    // values and EndEdit(true) writes them as one insert. Log.Refuse must still be false here, or
    // that write raises.
    TPlannerDataItemVx* Item = Source.CreatePlannerItem();
    Item->SetTitle(Title);
    Item->SetStartTime(At(9));
    Item->SetEndTime(At(10));
    Item->EndEdit(true);
    // Clears the traces of the insert, so that a test counts only what it does itself.
    Log.Events.clear();
    Consumer.Calls = 0;
    return Item;
  }

  // Source stands before Log because Log is built with its address; members are constructed in
  // this order.
  TPlannerDataSourceVx Source{nullptr};
  TStorageLog Log{&Source};
  TCountingConsumer Consumer;
};

TEST_F(PlannerItem, StartAfterEndMovesTheEndAndEndBeforeStartRaisesAndChangesNothing) {
  TPlannerDataItemVx* Item = Stored();
  // The item runs from 9:00 to 10:00, so a start of 11:00 takes the end along and leaves an item
  // of no length.
  Item->SetStartTime(At(11));
  EXPECT_EQ(Item->StartTime(), At(11));
  EXPECT_EQ(Item->EndTime(), At(11));
  try {
    Item->SetEndTime(At(8));
    FAIL() << "an end before the start was taken";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "The EndTime is before the StartTime");
  }
  EXPECT_EQ(Item->EndTime(), At(11));
  // One entry covers both steps: the end that moved along made no write of its own, and the
  // refused end made none at all.
  EXPECT_EQ(Log.Statuses(), (std::vector<TUpdateStatus>{usModified}));
}

TEST_F(PlannerItem, TimesAreRoundedToWholeMillisecondsAndABelowMillisecondChangeStillWrites) {
  TPlannerDataItemVx* Item = Stored();
  const TDateTime Fine = At(9) + 0.0004 / MSecsPerDay;  // 0.4 ms after 9:00
  Item->SetStartTime(Fine);
  EXPECT_EQ(Item->StartTime(), EncodeDateTime(2027, 3, 1, 9, 0, 0, 0));
  EXPECT_EQ(Log.Events.size(), 1u) << "the stored value differed from the one set";
  // 0.6 ms is past the half and rounds up, so the end becomes 10:00:00.001.
  Item->SetEndTime(At(10) + 0.6 / MSecsPerDay);
  EXPECT_EQ(Item->EndTime(), EncodeDateTime(2027, 3, 1, 10, 0, 0, 1));
}

TEST_F(PlannerItem, EditProtocol) {
  TPlannerDataItemVx* Item = Stored();
  try {
    Item->EndEdit(true);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "The Time Plan Item is not in the Edit or Insert mode");
  }
  // The levels go 1, 2, then back to 1 and 0. The setters and the inner EndEdit leave the storage
  // alone; the step to 0 makes the single write and the single notification for both changed
  // values.
  Item->BeginEdit();
  Item->BeginEdit();
  Item->SetTitle("A");
  Item->SetBody("B");
  Item->EndEdit(true);
  EXPECT_TRUE(Log.Events.empty()) << "an inner EndEdit wrote through";
  EXPECT_EQ(Item->EditingStatus(), esEditVx);
  Item->EndEdit(false);  // the outermost level writes through whatever it is told
  ASSERT_EQ(Log.Events.size(), 1u);
  EXPECT_EQ(Log.Events[0].Status, usModified);
  EXPECT_EQ(Log.Events[0].Title, "A");
  EXPECT_EQ(Item->EditingStatus(), esBrowseVx);
  EXPECT_EQ(Item->UpdateStatus(), usModified);
  EXPECT_EQ(Consumer.Calls, 1);
}

TEST_F(PlannerItem, BeginInsertIsForANewItemOnly) {
  TPlannerDataItemVx* New = Source.CreatePlannerItem();
  // Two separate guards follow. The open insert level makes the first BeginInsert fail on the
  // count; after EndEdit the count is 0, so the second call gets as far as the status check and
  // fails there.
  EXPECT_EQ(New->UpdateCount(), 1);
  EXPECT_EQ(New->EditingStatus(), esInsertVx);
  try {
    New->BeginInsert();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "In the TTimePlanItemVx.BeginInsert method FUpdateCount can't be > 0");
  }
  New->EndEdit(true);
  try {
    New->BeginInsert();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "In the TTimePlanItemVx.BeginInsert method FEditingStatus must be in esInsertVx Status");
  }
}

TEST_F(PlannerItem, ANewItemIsFreedWithoutPostChangesAndAddedWithThem) {
  bool Freed = false;
  auto* Dropped = static_cast<TWatchedItem*>(Source.CreatePlannerItem());
  Dropped->Freed = &Freed;
  // Ending the insert without posting destroys the item, so Dropped dangles from here on and only
  // the local flag may be read.
  Dropped->EndEdit(false);
  EXPECT_TRUE(Freed);
  EXPECT_EQ(Source.Count(), 0);
  EXPECT_TRUE(Log.Events.empty());

  TPlannerDataItemVx* Added = Source.CreatePlannerItem();
  Added->SetTitle("New");
  Added->EndEdit(true);
  ASSERT_EQ(Log.Events.size(), 1u);
  EXPECT_EQ(Log.Events[0].Status, usInserted);
  EXPECT_EQ(Log.Events[0].CountThen, 0) << "the storage event comes before the item is listed";
  EXPECT_EQ(Source.Count(), 1);
  // An insert leaves the item usUnmodified, while a posted edit leaves it usModified, as
  // EditProtocol shows.
  EXPECT_EQ(Added->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Added->EditingStatus(), esBrowseVx);
}

TEST_F(PlannerItem, TheStorageHandlerMaySetTheItemsKeyWithoutRecursion) {
  Source.SetOnApplyUpdateToDataStorage([&](TPlannerDataSourceVx*, TPlannerDataItemVx* Item, TUpdateStatus S) {
    Log.Events.push_back({S, Source.Count(), Item->Title()});
    // The key is set while the insert is still being written. If this setter wrote through like an
    // ordinary change, a second event would follow the usInserted one.
    if (S == usInserted) Item->SetItemID(42);
  });
  TPlannerDataItemVx* Item = Source.CreatePlannerItem();
  Item->EndEdit(true);
  EXPECT_EQ(Item->ItemID(), Variant(42));
  EXPECT_EQ(Log.Statuses(), (std::vector<TUpdateStatus>{usInserted}));
}

// The storage refuses: the item is as it was, and the error passes on.
TEST_F(PlannerItem, ARefusedChangeGivesTheItemItsValuesBack) {
  TPlannerDataItemVx* Item = Stored();
  Log.Refuse = true;
  // Outside an edit a setter is an edit of its own: it writes at once, so the refusal comes out of
  // the setter itself.
  EXPECT_THROW(Item->SetTitle("Lunch"), Exception);
  EXPECT_EQ(Item->Title(), "Meeting");
  EXPECT_EQ(Item->UpdateStatus(), usUnmodified);
  EXPECT_THROW(Item->SetStartTime(At(12)), Exception);
  EXPECT_EQ(Item->StartTime(), At(9));
  EXPECT_EQ(Item->EndTime(), At(10)) << "the end moved along and must come back too";

  // Inside the edit the four setters do not reach the storage, so the refusal strikes only at
  // EndEdit and must undo all of them together.
  Item->BeginEdit();
  Item->SetStartTime(At(14));
  Item->SetEndTime(At(16));
  Item->SetAllDay(true);
  Item->SetFillColor(clRed);
  EXPECT_THROW(Item->EndEdit(true), Exception);
  EXPECT_EQ(Item->StartTime(), At(9));
  EXPECT_EQ(Item->EndTime(), At(10));
  EXPECT_FALSE(Item->AllDay());
  EXPECT_EQ(Item->FillColor(), clDefault);
  // The frame colour follows from the fill colour, so it has to return with it.
  EXPECT_EQ(Item->GetFrameColor(), ChangeColorLuminance(clSkyBlue, 100));
  EXPECT_EQ(Item->EditingStatus(), esBrowseVx);
  EXPECT_EQ(Item->UpdateCount(), 0);
  EXPECT_EQ(Consumer.Calls, 0) << "nothing changed, nobody is told";

  Log.Refuse = false;
  // The same setter works again, which shows that the refusals left no level open and no old value
  // stuck.
  Item->SetTitle("Lunch");
  EXPECT_EQ(Item->Title(), "Lunch");
  EXPECT_EQ(Log.Events.back().Status, usModified);
}

TEST_F(PlannerItem, ARefusedInsertLeavesNoItemAndARefusedDeleteLeavesTheItem) {
  // Created before Refuse is set, because Stored needs its insert to succeed.
  TPlannerDataItemVx* Kept = Stored();
  Log.Refuse = true;
  bool Freed = false;
  auto* New = static_cast<TWatchedItem*>(Source.CreatePlannerItem());
  New->Freed = &Freed;
  // The item is destroyed although the call raises, so New must not be used afterwards. A refused
  // delete is the opposite: the item stays listed, unmodified and tied to its source.
  EXPECT_THROW(New->EndEdit(true), Exception);
  EXPECT_TRUE(Freed);
  EXPECT_EQ(Source.Count(), 1);

  EXPECT_THROW(Source.DeleteItem(Kept), Exception);
  ASSERT_EQ(Source.Count(), 1);
  EXPECT_EQ(Source.Items(0), Kept);
  EXPECT_EQ(Kept->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Kept->Source(), &Source);
  EXPECT_EQ(Consumer.Calls, 0);
}

TEST_F(PlannerItem, AssignPassesTheCopysOwnErrorOnAndEndsItsLevelOnce) {
  TPlannerDataItemVx* Item = Stored();
  // The caller owns a temporary item, hence the unique_ptr; its setters write nothing.
  std::unique_ptr<TPlannerDataItemVx> Bad(Source.CreateTmpPlannerItem());
  Bad->SetTitle("Other");
  static_cast<TWatchedItem*>(Bad.get())->FailCopy = true;

  // With this level open, Assign raises the count to 2 and must bring it back to 1 when the copy
  // fails. Ending twice would close the caller's edit and make the EndEdit below raise the
  // not-in-edit error.
  Item->BeginEdit();
  try {
    Item->Assign(Bad.get());
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "copy failed");
  }
  EXPECT_EQ(Item->UpdateCount(), 1) << "only Assign's own level ended";
  Item->EndEdit(true);
  EXPECT_EQ(Item->UpdateCount(), 0);
  EXPECT_EQ(Log.Events.size(), 1u);

  // Outside an edit the same copy fails with its own text, not the
  // not-in-edit one.
  try {
    Item->Assign(Bad.get());
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "copy failed");
  }
  EXPECT_EQ(Item->EditingStatus(), esBrowseVx);
}

TEST_F(PlannerItem, AssignCopiesAnyValidPairOfTimesInOneWrite) {
  TPlannerDataItemVx* Item = Stored();
  std::unique_ptr<TPlannerDataItemVx> Later(Source.CreateTmpPlannerItem());
  Later->SetStartTime(At(8, 3));
  Later->SetEndTime(At(9, 3));
  Later->SetTitle("Moved");
  // Both directions matter. Here the new start lies after the old end; in the second Assign the
  // new end of 7:30 lies before the old start, which would raise if the end were simply set first.
  Item->Assign(Later.get());
  EXPECT_EQ(Item->StartTime(), At(8, 3));
  EXPECT_EQ(Item->EndTime(), At(9, 3));
  std::unique_ptr<TPlannerDataItemVx> Earlier(Source.CreateTmpPlannerItem());
  Earlier->SetStartTime(At(7));
  Earlier->SetEndTime(At(7.5));
  Item->Assign(Earlier.get());
  EXPECT_EQ(Item->StartTime(), At(7));
  EXPECT_EQ(Item->EndTime(), At(7.5));
  EXPECT_EQ(Log.Statuses(), (std::vector<TUpdateStatus>{usModified, usModified}));
}

TEST_F(PlannerItem, ADummyIsNeverWrittenNorListed) {
  std::unique_ptr<TPlannerDataItemVx> Dummy(Source.CreateTmpPlannerItem());
  EXPECT_TRUE(Dummy->IsDummy());
  Dummy->EndEdit(true);
  Dummy->SetTitle("Dragged");
  Dummy->SetStartTime(At(15));
  // Delete must leave a dummy alive, as the unique_ptr still frees it at the end of the test.
  Dummy->Delete();
  EXPECT_EQ(Source.Count(), 0);
  EXPECT_TRUE(Log.Events.empty());
  EXPECT_EQ(Consumer.Calls, 0);
}

TEST_F(PlannerItem, FillColorDerivesTheFrameColour) {
  TPlannerDataItemVx* Item = Stored();
  Item->SetFillColor(clRed);
  EXPECT_EQ(Item->GetFrameColor(), ChangeColorLuminance(clRed, 100));
  Item->SetFillColor(clDefault);
  EXPECT_EQ(Item->GetFrameColor(), ChangeColorLuminance(TColor(15780518), 100));
}

// The range check ignores the all-day flag: 9 to 10 passes with and without it. InsideDay fails
// for 9 to 10 once the flag is set, but holds for the flagged 0 to 24. An end at 24 still belongs
// to the day before it.
TEST_F(PlannerItem, InsideDayAndInsideDayRange) {
  struct TCase {
    Double Start, End;  // hours from 1 March
    bool AllDay, InsideDay, InsideDayRange;
  } Cases[] = {
      {0, 24, true, true, true},       // all day to the next midnight
      {0, 48, true, false, false},     // over two days
      {22, 26, false, false, false},   // 22:00 to 02:00
      {9, 10, false, true, true},      // within the day
      {9, 10, true, false, true},      // an all-day flag on part of a day
      {9, 24, false, true, true},      // to the midnight after
  };
  for (const TCase& C : Cases) {
    TPlannerDataItemVx* Item = Source.CreatePlannerItem();
    Item->SetStartTime(At(C.Start));
    Item->SetEndTime(At(C.End));
    Item->SetAllDay(C.AllDay);
    EXPECT_EQ(Item->InsideDay(), C.InsideDay) << C.Start << "-" << C.End << " allday " << C.AllDay;
    EXPECT_EQ(Item->InsideDayRange(), C.InsideDayRange) << C.Start << "-" << C.End;
    // Ending without posting frees the item, so no case leaves one behind for the next.
    Item->EndEdit(false);
  }
}

TEST_F(PlannerItem, ResourcesResolveByIdAndDeriveTheirColours) {
  TPlannerResourceVx* Ann = Source.Resources()->Add();
  Ann->SetResourceID(7);
  Ann->SetName("Ann");
  TPlannerResourceVx* Bob = Source.Resources()->Add();
  Bob->SetResourceID(7);
  // Both resources carry the ID 7; the first one added wins, and an unknown ID gives null.
  EXPECT_EQ(Source.Resources()->ResourceByResourceID(7), Ann);
  EXPECT_EQ(Source.Resources()->ResourceByResourceID(8), nullptr);

  EXPECT_EQ(Ann->FaceColor(), clDefault);
  EXPECT_EQ(Ann->DarkLineColor(), clDefault);
  EXPECT_EQ(Ann->ImageIndex(), -1);
  Ann->SetColor(clRed);
  // Red has hue 0. The three derived colours share hue and saturation and differ in lightness:
  // 0.85 for the face, 0.75 for the dark line, 0.9 for the bright one.
  EXPECT_EQ(Ann->FaceColor(), HSLToColorVx(0, 0.3, 0.85));
  EXPECT_GT(GetRValue(ColorToRGB(Ann->FaceColor())), GetGValue(ColorToRGB(Ann->FaceColor())));
  EXPECT_EQ(Ann->DarkLineColor(), HSLToColorVx(0, 0.3, 0.75));
  EXPECT_EQ(Ann->BrightLineColor(), HSLToColorVx(0, 0.3, 0.9));
  Ann->SetColor(clDefault);
  EXPECT_EQ(Ann->FaceColor(), clDefault);

  TPlannerDataItemVx* Item = Stored();
  Item->SetResourceID(7);
  EXPECT_EQ(Item->Resource(), Ann);
  Item->SetResource(nullptr);
  EXPECT_TRUE(VarIsNull(Item->ResourceID()));
  Item->SetResource(Ann);
  // Removing the resource re-resolves every item.
  delete Ann;
  // The item still holds the ID 7, which now leads to Bob, the other resource with it.
  EXPECT_EQ(Item->Resource(), Bob);
  // An ImageIndex of -1 is the default, which the form does not store.
  EXPECT_TRUE(IsDefaultPropertyValue(Bob, GetPropInfo(Bob, "ImageIndex")));
}

// The count goes from 1 (the library's own start) to 2, then 1 and 0, where the classes are
// unregistered. The extra call keeps it at 0, so one new start is enough to register them again,
// which also leaves the registry usable for tests that run later.
TEST(PlannerDataUnit, StartUpAndShutDownAreCounted) {
  ASSERT_NE(GetClass("TPlannerDataSourceVx"), nullptr);
  PlannerDataVxInitialization();
  PlannerDataVxFinalization();
  EXPECT_NE(GetClass("TPlannerDataItemVx"), nullptr) << "the library's own start-up still counts";
  PlannerDataVxFinalization();
  EXPECT_EQ(GetClass("TPlannerDataItemVx"), nullptr);
  PlannerDataVxFinalization();  // one too many does nothing
  PlannerDataVxInitialization();
  EXPECT_NE(GetClass("TItemSourceFieldsMapItemVx"), nullptr);
}

}  // namespace
}  // namespace vx
