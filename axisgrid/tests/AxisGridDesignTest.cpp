// The axis grid at design time and under removal notices: the design
// controller's registration and information collection, the key-property
// broadcast to child controls, fields that go away, scaling and fonts.

#include <gtest/gtest.h>

#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {

namespace {

// A design controller that notes what the grids ask of it.
class TFakeDesignControler : public TDesignControlerVx {
 public:
  // The class returned here becomes the item class of the grid's design information collection,
  // which the registration test compares.
  TCollectionItemClass GetDesignInfoItemClass() override { return TCollectionItem::StaticClass(); }
  void RegisterChangeSelectedNotification(TPersistent* Control) override { Registered.push_back(Control); }
  void UnregisterChangeSelectedNotification(TPersistent* Control) override { Unregistered.push_back(Control); }
  void KeyProperyModified(TControl* Control) override { Modified.push_back(Control); }
  std::vector<TPersistent*> Registered, Unregistered;
  std::vector<TControl*> Modified;
};

// A child control that notes the change notices it gets.
class TChangeListener : public TButton {
 public:
  using TButton::TButton;
  // LParam carries the control the notice is about as a plain pointer. It is noted before the
  // button's own handling runs, which still gets the message.
  void CMChanged(TMessage& Message) override {
    Notices.push_back(reinterpret_cast<TControl*>(Message.LParam));
    TButton::CMChanged(Message);
  }
  std::vector<TControl*> Notices;
};

// A form that can be put into design mode.
class TDesignedForm : public TForm {
 public:
  // The form has no owner, so the test that makes one has to delete it, and the grid and child it
  // owns go with it.
  TDesignedForm() : TForm(nullptr, 0) {}
  using TComponent::SetDesigning;
};

class AxisGridDesign : public AxisGridFixture {
 protected:
  void SetUp() override {
    AxisGridFixture::SetUp();
    // The setter hands back the controller that was installed before, which is kept so that
    // TearDown can restore it.
    Saved = SetDBGridVxDesigntControler(&Controler);
  }
  void TearDown() override {
    // The base fixture is torn down while the fake is still installed, so a grid that goes there
    // meets the controller it had during the test. The former one must be back before the fixture
    // object dies, as the fake is a member and its pointer would dangle.
    AxisGridFixture::TearDown();
    SetDBGridVxDesigntControler(Saved);
  }
  TFakeDesignControler Controler;
  TDesignControlerVx* Saved = nullptr;
};

TEST_F(AxisGridDesign, ADesignedGridRegistersWithTheControllerAndBroadcastsKeyChanges) {
  auto* Designed = new TDesignedForm();
  // Design mode has to be on before the grid is constructed: the registration is expected right
  // after the constructor, with no later call to trigger it.
  Designed->SetDesigning(true);
  auto* G = new TAxisGridTestGrid(Designed);
  ASSERT_EQ(Controler.Registered.size(), 1u);
  EXPECT_EQ(Controler.Registered[0], G);
  ASSERT_NE(G->DesignInfoCollection(), nullptr);
  EXPECT_EQ(G->DesignInfoCollection()->ItemClass(), TCollectionItem::StaticClass());
  // The child is put into the grid before the grid gets its parent and window, so it is already
  // there to receive the broadcast. Exactly one notice is expected.
  auto* Child = new TChangeListener(Designed);
  Child->SetParent(G);
  G->SetParent(Designed);
  G->HandleNeeded();
  EXPECT_EQ(Child->Notices, std::vector<TControl*>{G}) << "message 45111 with the grid reaches the children";
  EXPECT_EQ(Controler.Modified, std::vector<TControl*>{G});
  delete Designed;
  // The grid is gone by now; G is only compared as an address and must not be dereferenced.
  EXPECT_EQ(Controler.Unregistered, std::vector<TPersistent*>{G});
}

TEST_F(AxisGridDesign, ARunTimeGridLeavesTheControllerAlone) {
  EXPECT_TRUE(Controler.Registered.empty());
  EXPECT_EQ(Grid->DesignInfoCollection(), nullptr);
  // Making the window anew is the moment at which a designed grid reports to the controller, so
  // this grid is taken through it to show that it stays silent.
  Grid->RecreateWndHandle();
  Grid->HandleNeeded();
  EXPECT_TRUE(Controler.Modified.empty());
}

using AxisGridNotices = AxisGridFixture;

TEST_F(AxisGridNotices, FieldsThatGoWithTheDataSetRelayoutTheBars) {
  DS->Close();
  // The collection does not become empty: one bar without a field remains, so the count goes from
  // three to one.
  ASSERT_EQ(Grid->AxisBars()->Count(), 1) << "default fields go with the closed data set";
  EXPECT_EQ(Grid->AxisBars()->Items(0)->GetStoredField(), nullptr);
}

TEST_F(AxisGridNotices, FieldsThatGoWhileControlsAreDisabledAreNotKept) {
  // Pumping first lets layouts that are still queued run, so the count taken below does not move
  // because of earlier work.
  Pump();
  DS->DisableControls();
  const Integer Before = Grid->LayoutCount;
  DS->Close();
  for (Integer I = 0; I < Grid->AxisBars()->Count(); ++I)
    EXPECT_EQ(Grid->AxisBars()->Items(I)->GetStoredField(), nullptr) << "no bar keeps a freed field";
  DS->EnableControls();
  Pump();
  // Only an increase is checked, since the catching up may take more than one layout.
  EXPECT_GT(Grid->LayoutCount, Before);
  ASSERT_EQ(Grid->AxisBars()->Count(), 1);
}

TEST_F(AxisGridNotices, AFieldRemovedWhileControlsAreDisabledRunsNoLayout) {
  Pump();
  TField* Amount = DS->FieldByName("AMOUNT");
  TAxisBarVx* Bar = Grid->AxisBars()->Items(2);
  ASSERT_EQ(Bar->Field(), Amount);
  DS->DisableControls();
  const Integer Before = Grid->LayoutCount;
  // The removal notice is sent by hand and the field itself stays alive, which is why it can be
  // given to another bar further down.
  Grid->Notification(Amount, opRemove);
  EXPECT_EQ(Bar->GetStoredField(), nullptr) << "the bar lets go of the field";
  EXPECT_EQ(Grid->LayoutCount, Before);
  MSG M;
  // The unchanged count rules out an immediate layout, and the empty queue rules out a deferred
  // one.
  EXPECT_FALSE(PeekMessage(&M, Grid->Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE));
  DS->EnableControls();
  // The third bar has already let go of the field, so a bar must hold it again for the second
  // notice to have an effect.
  Grid->AxisBars()->Items(1)->SetField(Amount);
  Grid->Notification(Amount, opRemove);
  EXPECT_EQ(Grid->LayoutCount, Before + 1) << "with the controls enabled the layout runs at once";
}

TEST_F(AxisGridNotices, PopupMenusAndImageListsThatGoAreCleared) {
  auto* Menu = new TPopupMenu(Form);
  auto* Images = new TImageList(Form);
  TAxisBarVx* Bar = Grid->AxisBars()->Items(0);
  Bar->SetPopupMenu(Menu);
  // One menu is held in two places, by the bar and by its title, and deleting it once has to clear
  // both.
  Bar->Title()->SetPopupMenu(Menu);
  Bar->SetImageList(Images);
  delete Menu;
  delete Images;
  EXPECT_EQ(Bar->PopupMenu(), nullptr);
  EXPECT_EQ(Bar->Title()->PopupMenu(), nullptr);
  EXPECT_EQ(Bar->ImageList(), nullptr);
}

TEST_F(AxisGridNotices, ScalingChangesOnlyFontsOfTheBarsOwn) {
  TAxisBarVx* Own = Grid->AxisBars()->Items(0);
  TAxisBarVx* Following = Grid->AxisBars()->Items(1);
  // Setting the height makes the font the bar's own, which cvFont records. Scaling by 3/2 then
  // turns -20 into -30, while the second bar has no cvFont and takes its height from the grid.
  Own->Font()->SetHeight(-20);
  ASSERT_TRUE(Own->AssignedValues().Contains(cvFont));
  const Integer FollowingHeight = Following->Font()->Height();
  Grid->ScaleBy(3, 2);
  EXPECT_EQ(Own->Font()->Height(), -30);
  EXPECT_FALSE(Following->AssignedValues().Contains(cvFont));
  EXPECT_EQ(Following->Font()->Height(), Grid->Font()->Height()) << "a following font follows the scaled grid";
  (void)FollowingHeight;
}

TEST_F(AxisGridNotices, LoadedRunsALayoutAndDefersAnother) {
  Pump();
  Grid->Loading();
  const Integer Before = Grid->LayoutCount;
  Grid->Loaded();
  EXPECT_EQ(Grid->LayoutCount, Before + 1);
  MSG M;
  // The message is only looked at and left in the queue, because the Pump below must still deliver
  // it: Loaded gives Before + 1, the deferred layout Before + 2.
  EXPECT_TRUE(PeekMessage(&M, Grid->Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE));
  Pump();
  EXPECT_EQ(Grid->LayoutCount, Before + 2);
}

}  // namespace

}  // namespace vx::test
