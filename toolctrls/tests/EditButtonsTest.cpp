// Edit buttons, their collection and image lists, the edit-button control
// (pressed halves, repeated down events, painting) and the tool-panel
// speed button (auto-repeat, state images).

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx::test {
namespace {

// ---------------------------------------------------------------- the description

TEST(EditButton, NumGlyphsIsClampedToOneToFour) {
  // Values outside the range are pulled to the nearest end rather than refused: -3 becomes 1 and
  // 100 becomes 4.
  const struct {
    Integer Set, Expected;
  } Cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}, {4, 4}, {5, 4}, {100, 4}};
  for (const auto& C : Cases) {
    // The typed null selects the constructor that takes an edit control; the button has neither a
    // control nor a collection here.
    TEditButtonVx B(static_cast<TWinControl*>(nullptr));
    B.SetNumGlyphs(C.Set);
    EXPECT_EQ(B.NumGlyphs(), C.Expected) << C.Set;
  }
}

TEST(EditButton, DefaultsOfTheThreeClasses) {
  TEditButtonVx Plain(static_cast<TWinControl*>(nullptr));
  TDropDownEditButtonVx Drop(static_cast<TWinControl*>(nullptr));
  TVisibleEditButtonVx Vis(static_cast<TWinControl*>(nullptr));
  EXPECT_EQ(Plain.ShortCut(), 0);
  EXPECT_FALSE(Plain.Visible());
  EXPECT_EQ(Drop.ShortCut(), 32808);
  EXPECT_FALSE(Drop.Visible());
  EXPECT_EQ(Vis.ShortCut(), 32808);
  EXPECT_TRUE(Vis.Visible());
  for (TEditButtonVx* B : {static_cast<TEditButtonVx*>(&Plain), static_cast<TEditButtonVx*>(&Drop)}) {
    EXPECT_TRUE(B->Enabled());
    EXPECT_EQ(B->Style(), ebsDropDownVx);
    EXPECT_EQ(B->DrawBackTime(), edbtAlwaysVx);
    EXPECT_FALSE(B->DrawBackTimeStored());
    EXPECT_TRUE(B->Glyph()->Transparent());
    EXPECT_NE(B->DropDownFormParams(), nullptr);
  }
  // The stored defaults that form files rely on.
  EXPECT_FALSE(IsStoredProp(&Drop, "DrawBackTimeStored"));
  // The published default has to equal what the constructor sets. A property equal to its default
  // is left out when a form is streamed, so a mismatch would bring back a different value on
  // loading.
  EXPECT_EQ(GetPropInfo(&Drop, "ShortCut")->Default, 32808);
  EXPECT_EQ(GetPropInfo(&Plain, "ShortCut")->Default, 0);
  EXPECT_EQ(GetPropInfo(&Vis, "Visible")->Default, 1);
}

// Events keep going to the object whose method was assigned last, even when
// it is the same method of another object.
TEST(EditButton, EveryAssignedHandlerIsKept) {
  struct TReceiver {
    Integer Clicks = 0, Downs = 0;
    void Click(TObject*, bool& Handled) {
      ++Clicks;
      Handled = true;
    }
    void Down(TObject*, bool, bool&, bool&) { ++Downs; }
  } First, Second;
  TEditButtonVx B(static_cast<TWinControl*>(nullptr));
  Integer Changes = 0;
  B.SetOnChanged([&](TObject*) { ++Changes; });
  // Both receivers are assigned in turn, and the second assignment must replace the first although
  // the methods are the same. A comparison by method alone would keep First.
  for (TReceiver* R : {&First, &Second}) {
    B.SetOnClick([R](TObject* S, bool& H) { R->Click(S, H); });
    B.SetOnDown([R](TObject* S, bool T, bool& A, bool& H) { R->Down(S, T, A, H); });
  }
  bool Handled = false;
  B.Click(&B, Handled);
  bool AutoRepeat = false;
  B.OnDown()(&B, true, AutoRepeat, Handled);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(First.Clicks + First.Downs, 0);
  EXPECT_EQ(Second.Clicks, 1);
  EXPECT_EQ(Second.Downs, 1);
  // Assigning handlers and running them are not changes of the button's look, so OnChanged stays
  // silent.
  EXPECT_EQ(Changes, 0);
}

TEST(EditButton, ClickWithoutHandlerOrActionLeavesHandledAlone) {
  TEditButtonVx B(static_cast<TWinControl*>(nullptr));
  // Both starting values are tried, because a Click that forced Handled to false would pass with
  // false alone.
  for (bool Start : {false, true}) {
    bool Handled = Start;
    B.Click(&B, Handled);
    EXPECT_EQ(Handled, Start);
  }
}

TEST(EditButton, ClickRunsTheLinkedActionWithTheEditControlAsTarget) {
  TComponent Owner(nullptr);
  auto* A = new TAction(&Owner);
  // The action is disabled before it is linked, so the button's disabled state below can only have
  // been copied by SetAction.
  A->SetEnabled(false);
  A->SetHint("from action");
  TComponent* Target = nullptr;
  Integer Runs = 0;
  A->SetOnExecute([&](TObject* Sender) {
    ++Runs;
    // The action component is read while the action executes, the time at which the target is
    // meaningful to a handler.
    Target = static_cast<TBasicAction*>(Sender)->ActionComponent();
  });
  TWinControl Edit(nullptr);
  TEditButtonVx B(&Edit);
  B.SetAction(A);
  // The action's properties apply at once and are then not stored.
  EXPECT_FALSE(B.Enabled());
  EXPECT_EQ(B.Hint(), "from action");
  EXPECT_FALSE(B.IsEnabledStored());
  EXPECT_FALSE(B.IsHintStored());
  // Enabling the action reaches the linked button without a new SetAction; the check after the
  // click confirms it.
  A->SetEnabled(true);
  bool Handled = false;
  B.Click(&B, Handled);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(Runs, 1);
  // The target is the edit control the button was built with, not the button, so an action works
  // on the editor.
  EXPECT_EQ(Target, &Edit);
  EXPECT_TRUE(B.Enabled());
  B.SetAction(nullptr);
  EXPECT_EQ(B.Action(), nullptr);
  // Once the link is gone the button owns its Enabled value again and has to store it.
  EXPECT_TRUE(B.IsEnabledStored());
}

TEST(EditButton, ActionLinkRefusesOtherClients) {
  TComponent Other(nullptr);
  // The link's constructor casts its client with a check, so a component that is no edit button is
  // refused at once instead of failing later through a wrong pointer.
  ExpectRaises<EInvalidCast>([&] { TEditButtonActionLinkVx L(&Other); }, "Invalid class typecast");
}

TEST(EditButton, AssignCopiesTheLookButNotParametersOrDrawBackTime) {
  TEditButtonVx Source(static_cast<TWinControl*>(nullptr)), Target(static_cast<TWinControl*>(nullptr));
  // Each value set on the source differs from the default, so a property that Assign left out
  // would show in the target.
  Source.SetStyle(ebsUpDownVx);
  Source.SetHint("h");
  Source.SetWidth(20);
  Source.SetNumGlyphs(2);
  Source.SetVisible(true);
  Source.SetShortCut(99);
  Source.SetDrawBackTime(edbtNeverVx);
  Source.DropDownFormParams()->SetFormWidth(300);
  Source.Images()->SetHotIndex(5);
  // The pointer is taken before Assign, to show that the target keeps its own parameters object as
  // well as its contents: the source's width of 300 must not arrive.
  TDropDownFormCallParamsVx* Params = Target.DropDownFormParams();
  Target.Assign(&Source);
  EXPECT_EQ(Target.Style(), ebsUpDownVx);
  EXPECT_EQ(Target.Hint(), "h");
  EXPECT_EQ(Target.Width(), 20);
  EXPECT_EQ(Target.NumGlyphs(), 2);
  EXPECT_TRUE(Target.Visible());
  EXPECT_EQ(Target.ShortCut(), 99);
  EXPECT_EQ(Target.Images()->HotIndex(), 5);
  EXPECT_EQ(Target.DropDownFormParams(), Params);
  EXPECT_EQ(Params->FormWidth(), -1);
  EXPECT_EQ(Target.DrawBackTime(), edbtAlwaysVx);
  EXPECT_FALSE(Target.DrawBackTimeStored());
}

TEST(EditButton, DropDownFormParamsHaveNoCopy) {
  TEditButtonVx B(static_cast<TWinControl*>(nullptr));
  TDropDownFormCallParamsVx Other;
  Other.SetFormWidth(10);
  // The setter copies through Assign, which these parameters do not support, so it raises and
  // leaves the button's own width at -1.
  EXPECT_THROW(B.SetDropDownFormParams(&Other), EConvertError);
  EXPECT_EQ(B.DropDownFormParams()->FormWidth(), -1);
}

}  // namespace

// The owner of a collection that gives its buttons' draw-back time.
class TDrawBackOwner : public TPersistent, public TNoRefCountInterface, public IEditButtonsOwnerVx {
  VX_CLASS(TDrawBackOwner, TPersistent)
 public:
  TDrawBackOwner() = default;
  // Two bases bring in QueryInterface, so it is forwarded to the one without reference counting.
  // The collection can then ask its owner for the interface without affecting the owner's
  // lifetime.
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override { return TNoRefCountInterface::QueryInterface(IID, Obj); }
  // The value differs from the built-in edbtAlwaysVx, so a button showing it must have asked its
  // owner.
  TEditButtonDrawBackTimeVx DefaultEditButtonDrawBackTime() override { return edbtWhenHotVx; }
};
VX_IMPLEMENT_CLASS(TDrawBackOwner)
namespace {

TEST(EditButtons, DrawBackTimeFollowsTheOwnerUntilStored) {
  // An owner that does not offer the interface is no error: the button falls back to edbtAlwaysVx.
  TPersistent PlainOwner;
  TEditButtonsVx Plain(&PlainOwner, TEditButtonVx::StaticClass());
  EXPECT_EQ(Plain.Add()->DrawBackTime(), edbtAlwaysVx);

  TDrawBackOwner Owner;
  TEditButtonsVx Buttons(&Owner, TEditButtonVx::StaticClass());
  std::vector<TCollectionItem*> Changed;
  Buttons.SetOnChanged([&](TObject* Item) { Changed.push_back(static_cast<TCollectionItem*>(Item)); });
  TEditButtonVx* B = Buttons.Add();
  EXPECT_EQ(B->DrawBackTime(), edbtWhenHotVx);
  EXPECT_FALSE(B->DrawBackTimeStored());
  // Adding an item may itself report changes, so the record is emptied before counting.
  Changed.clear();
  // Storing takes the default over; the same value again changes nothing.
  B->SetDrawBackTimeStored(true);
  EXPECT_TRUE(B->DrawBackTimeStored());
  EXPECT_EQ(B->DrawBackTime(), edbtWhenHotVx);
  B->SetDrawBackTime(edbtWhenHotVx);
  // One change so far, from turning storing on; setting edbtWhenHotVx again added none. The new
  // value and the end of storing below bring the count to 3.
  EXPECT_EQ(Changed.size(), 1u);
  B->SetDrawBackTime(edbtNeverVx);
  EXPECT_EQ(B->DrawBackTime(), edbtNeverVx);
  // Turning storing off drops the button's own edbtNeverVx, and the owner's value shows through
  // again.
  B->SetDrawBackTimeStored(false);
  EXPECT_EQ(B->DrawBackTime(), edbtWhenHotVx);
  EXPECT_EQ(Changed.size(), 3u);
  EXPECT_EQ(Changed.back(), B);
  EXPECT_EQ(Buttons.EditButton(0), B);
}

TEST(EditButtons, ImageListChangesReachTheCollection) {
  TPersistent Owner;
  TEditButtonsVx Buttons(&Owner, TEditButtonVx::StaticClass());
  TEditButtonVx* B = Buttons.Add();
  TCustomImageList List(nullptr, 8, 8);
  TObject* Sender = nullptr;
  TComponent* Ref = nullptr;
  Buttons.SetOnRefComponentChanged([&](TObject* S, TComponent* C) {
    Sender = S;
    Ref = C;
  });
  B->Images()->SetHotImages(&List);
  // The button passes the change of its list up to the collection, which names the button as
  // sender and the list as the component concerned.
  EXPECT_EQ(Sender, B);
  EXPECT_EQ(Ref, &List);
}

TEST(ButtonImages, StateImagesFallBackToNormalButIndexesDoNot) {
  TCustomImageList Normal(nullptr, 8, 8), Pressed(nullptr, 8, 8);
  TButtonImagesVx I;
  I.SetNormalImages(&Normal);
  I.SetPressedImages(&Pressed);
  I.SetNormalIndex(1);
  I.SetHotIndex(2);
  I.SetPressedIndex(3);
  I.SetDisabledIndex(4);
  // The hot and disabled lists are unset, so those states take the normal list but with their own
  // indexes 2 and 4. The control-hot index is unset and stays -1 rather than borrowing index 1; a
  // state can therefore show no image although it has a list.
  const struct {
    TEditButtonStateVx State;
    TCustomImageList* List;
    Integer Index;
  } Cases[] = {{ebstNormalVx, &Normal, 1},
               {ebstHotVx, &Normal, 2},
               {ebstPressedVx, &Pressed, 3},
               {ebstDisabledVx, &Normal, 4},
               {ebstControlHotVx, &Normal, -1}};
  for (const auto& C : Cases) {
    EXPECT_EQ(I.GetStateImages(C.State), C.List) << C.State;
    EXPECT_EQ(I.GetStateIndex(C.State), C.Index) << C.State;
  }
}

// ---------------------------------------------------------------- on screen

class ButtonControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Form = new TForm(nullptr, 0);
    // Without a border or caption the client area starts at the form's corner.
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(100, 100, 200, 100);
    Form->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    // A test that stops between press and release would leave the mouse captured, so the capture
    // is dropped before the form and its buttons are destroyed.
    ReleaseCapture();
    delete Form;
    ProcessPendingMessages();
  }
  // The button is owned by Form, so TearDown frees it unless the test deletes it first.
  TEditButtonControlVx* MakeButton(TEditButtonStyleVx Style, Integer Height = 21) {
    auto* B = new TEditButtonControlVx(Form);
    B->SetParent(Form);
    B->SetBounds(10, 10, 17, Height);
    B->SetStyle(Style);
    return B;
  }
  TPoint At(TControl* C, Integer X, Integer Y) { return C->ClientToScreen(TPoint(X, Y)); }
  void Advance(UInt64 Ms) {
    // Moving the clock only makes timers due; their handlers run when the messages are pumped.
    // Tests that count ticks therefore advance one interval per call.
    Headless->AdvanceClock(Ms);
    ProcessPendingMessages();
  }
  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
};

TEST_F(ButtonControlTest, UpDownHalvesOfAButtonOfHeight21) {
  TEditButtonControlVx* B = MakeButton(ebsUpDownVx);
  std::vector<bool> TopOfDown;
  B->SetOnDown([&](TObject*, bool Top, bool& AutoRepeat, bool&) {
    TopOfDown.push_back(Top);
    AutoRepeat = false;
  });
  for (Integer Y = 0; Y < 21; ++Y) {
    Headless->MouseDown(bmbLeft, At(B, 5, Y));
    ProcessPendingMessages();
    // At height 21, rows 0 to 9 belong to the upper half, rows 10 and 11 to neither and rows 12 to
    // 20 to the lower half.
    const Integer Expected = Y <= 9 ? 1 : Y <= 11 ? 0 : 2;
    EXPECT_EQ(B->ButtonNum(), Expected) << Y;
    // A press on the gap still raises the down event, with Top false. Had row 10 raised none, the
    // last entry would still be the true of row 9.
    EXPECT_EQ(TopOfDown.back(), Expected == 1) << Y;
    Headless->MouseUp(bmbLeft, At(B, 5, Y));
    ProcessPendingMessages();
    EXPECT_EQ(B->ButtonNum(), 0);
  }
}

TEST_F(ButtonControlTest, HoldingAnUpDownButtonRepeatsAfter400ThenEvery100) {
  TEditButtonControlVx* B = MakeButton(ebsUpDownVx);
  Integer Downs = 0;
  Integer StopAfter = 1000;
  B->SetOnDown([&](TObject*, bool, bool& AutoRepeat, bool&) {
    ++Downs;
    // AutoRepeat arrives true for an up-down button, so the handler leaves it alone until it wants
    // the repeat to end.
    if (Downs >= StopAfter) AutoRepeat = false;
  });
  Headless->MouseDown(bmbLeft, At(B, 5, 3));
  ProcessPendingMessages();
  EXPECT_EQ(Downs, 1);
  // One millisecond short of the first delay nothing may happen; the next millisecond brings the
  // second down event.
  Advance(399);
  EXPECT_EQ(Downs, 1);
  Advance(1);
  EXPECT_EQ(Downs, 2);
  // The count is checked before each advance: 2, 3, 4 and 5. The fourth advance makes it 6, so
  // StopAfter becomes 7 and the seventh event ends the repeat.
  const Integer Expected[] = {2, 3, 4, 5};
  for (Integer N : Expected) {
    EXPECT_EQ(Downs, N);
    Advance(100);
  }
  // The handler ends the repeat by clearing AutoRepeat.
  StopAfter = Downs + 1;
  Advance(100);
  const Integer Stopped = Downs;
  for (Integer I = 0; I < 5; ++I) Advance(100);
  EXPECT_EQ(Downs, Stopped);
  Headless->MouseUp(bmbLeft, At(B, 5, 3));
  ProcessPendingMessages();

  // A release stops the repeat as well.
  StopAfter = 1000;
  Downs = 0;
  Headless->MouseDown(bmbLeft, At(B, 5, 3));
  ProcessPendingMessages();
  Advance(400);
  Advance(100);
  // The press counts 1, the tick at 400 makes it 2 and the one at 500 makes it 3.
  EXPECT_EQ(Downs, 3);
  Headless->MouseUp(bmbLeft, At(B, 5, 3));
  ProcessPendingMessages();
  for (Integer I = 0; I < 5; ++I) Advance(100);
  EXPECT_EQ(Downs, 3);
}

TEST_F(ButtonControlTest, OtherStylesDoNotRepeatUnlessTheHandlerAsks) {
  for (bool Ask : {false, true}) {
    TEditButtonControlVx* B = MakeButton(ebsDropDownVx);
    Integer Downs = 0;
    B->SetOnDown([&](TObject*, bool Top, bool& AutoRepeat, bool&) {
      // Row 15 would be the lower half of an up-down button. Other styles have no halves and
      // report Top for the whole face.
      EXPECT_TRUE(Top);
      ++Downs;
      // The request is made at the press only. It starts the timer, whose first tick raises the
      // second event; as that one does not ask again, the time after it adds nothing.
      if (Downs == 1 && Ask) AutoRepeat = true;
    });
    Headless->MouseDown(bmbLeft, At(B, 5, 15));
    ProcessPendingMessages();
    Advance(400);
    Advance(100);
    Headless->MouseUp(bmbLeft, At(B, 5, 15));
    ProcessPendingMessages();
    // Asked once: the next tick presets AutoRepeat false and stops.
    EXPECT_EQ(Downs, Ask ? 2 : 1) << Ask;
    // The next pass puts its button at the same place, so this one has to be gone or it could
    // receive the press.
    delete B;
  }
}

TEST_F(ButtonControlTest, MovingThePressIntoTheOtherHalfReleasesItWithoutClick) {
  TEditButtonControlVx* B = MakeButton(ebsUpDownVx);
  Integer Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  B->SetOnDown([](TObject*, bool, bool& AutoRepeat, bool&) { AutoRepeat = false; });
  Headless->MouseDown(bmbLeft, At(B, 5, 3));
  ProcessPendingMessages();
  EXPECT_EQ(B->State(), bsDown);
  // Row 15 lies in the lower half, while the press began in the upper one. The button must come up
  // at once, and releasing there must not count as a click.
  Headless->MouseMove(At(B, 5, 15));
  ProcessPendingMessages();
  EXPECT_EQ(B->State(), bsUp);
  Headless->MouseUp(bmbLeft, At(B, 5, 15));
  ProcessPendingMessages();
  EXPECT_EQ(Clicks, 0);
  // A press released in its own half clicks.
  Headless->Click(bmbLeft, At(B, 5, 3));
  ProcessPendingMessages();
  EXPECT_EQ(Clicks, 1);
}

TEST_F(ButtonControlTest, AlwaysDownKeepsThePressedLook) {
  TEditButtonControlVx* B = MakeButton(ebsDropDownVx);
  B->SetAlwaysDown(true);
  EXPECT_TRUE(B->Down());
  EXPECT_EQ(B->ButtonNum(), 1);
  // Holding the button down uses the speed button's group mechanism, which is why the state is
  // bsExclusive rather than the bsDown of a mouse press.
  EXPECT_EQ(B->State(), bsExclusive);
  B->SetAlwaysDown(false);
  EXPECT_FALSE(B->Down());
  // The group index must return to 0 as well; a button left in a group would stay down after an
  // ordinary click.
  EXPECT_EQ(B->GroupIndex(), 0);
  EXPECT_EQ(B->ButtonNum(), 0);
}

TEST_F(ButtonControlTest, GlyphButtonDrawsTheStateImageMovedWhilePressed) {
  TCustomImageList List(nullptr, 4, 4);
  TBitmap Red;
  Red.SetPixelFormat(pf32bit);
  Red.SetSize(4, 4);
  Red.Canvas()->Brush()->SetColor(clRed);
  Red.Canvas()->FillRect(TRect(0, 0, 4, 4));
  List.Add(&Red, nullptr);
  TEditButtonControlVx* B = MakeButton(ebsGlyphVx, 20);
  B->SetBounds(10, 10, 20, 20);
  TEditButtonImagesVx Images(nullptr);
  Images.SetNormalImages(&List);
  Images.SetNormalIndex(0);
  // The pressed index is set too, since an unset index is not replaced by the normal one and the
  // pressed button would draw no image.
  Images.SetPressedIndex(0);
  B->SetEditButtonImages(&Images);
  auto RedBounds = [&] {
    B->Repaint();
    ProcessPendingMessages();
    // The rectangle starts inside out, so the first matching pixel sets all four sides. If no
    // pixel matches it comes back unchanged, which is the value the last check expects.
    TRect Bx(1000, 1000, -1, -1);
    for (Integer Y = 0; Y < 20; ++Y)
      for (Integer X = 0; X < 20; ++X) {
        const TPoint S = At(B, X, Y);
        // The mask drops the top byte. Screen pixels carry red in bits 16 to 23, so red is
        // 0xFF0000 here whatever the byte order of clRed.
        if ((Headless->ScreenPixel(S.X, S.Y) & 0xFFFFFF) == 0xFF0000) {
          Bx.Left = std::min(Bx.Left, X);
          Bx.Top = std::min(Bx.Top, Y);
          Bx.Right = std::max(Bx.Right, X + 1);
          Bx.Bottom = std::max(Bx.Bottom, Y + 1);
        }
      }
    return Bx;
  };
  // The 4 by 4 image is centred in the 20 by 20 button: (20 - 4) / 2 = 8, so it covers 8 up to 12.
  // The pressed state moves it one pixel right and down.
  EXPECT_EQ(RedBounds(), TRect(8, 8, 12, 12));
  B->SetAlwaysDown(true);
  EXPECT_EQ(RedBounds(), TRect(9, 9, 13, 13));
  // Without an image the pressed index still says which one; -1 none.
  Images.SetPressedIndex(-1);
  EXPECT_EQ(RedBounds(), TRect(1000, 1000, -1, -1));
}

TEST_F(ButtonControlTest, UpDownFaceIsTheSharedButtonFace) {
  TEditButtonControlVx* B = MakeButton(ebsUpDownVx, 20);
  B->SetBounds(10, 10, 16, 20);
  B->Repaint();
  ProcessPendingMessages();
  TPaintBitmap Expected(16, 20);
  // The button's own colour is laid down first, as on the screen, so that pixels the shared
  // painter leaves alone compare equal too.
  Expected.Canvas()->Brush()->SetColor(B->Color());
  Expected.Canvas()->FillRect(TRect(0, 0, 16, 20));
  PaintButtonControlVx(Expected.Canvas(), TRect(0, 0, 16, 20), clWindow, bcsUpDownVx, 0, false, false, true,
                       cbUnchecked, 1.0, true);
  Integer Differ = 0;
  for (Integer Y = 0; Y < 20; ++Y)
    for (Integer X = 0; X < 16; ++X) {
      const TPoint S = At(B, X, Y);
      const UInt32 P = Headless->ScreenPixel(S.X, S.Y);
      // The screen pixel is taken apart and rebuilt as a TColor, because the two store red and
      // blue at opposite ends.
      const TColor C = Rgb((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
      // Differences are added up so that a wrong face gives one failure with a count, not up to
      // 320 separate ones.
      Differ += C != Expected.Pixel(X, Y);
    }
  EXPECT_EQ(Differ, 0);
}

// ---------------------------------------------------------------- tool-panel speed button

TEST_F(ButtonControlTest, AutoRepeatSpeedButtonHeldForOneSecond) {
  auto* B = new TCustomSpeedButtonVx(Form);
  B->SetParent(Form);
  B->SetBounds(40, 10, 25, 25);
  B->SetAutoRepeat(true);
  std::vector<Integer> ClickTimes;
  Integer Now = 0;
  B->SetOnClick([&](TObject*) { ClickTimes.push_back(Now); });
  Headless->MouseDown(bmbLeft, At(B, 5, 5));
  ProcessPendingMessages();
  // Now is moved on before the clock is, so a click handler running inside Advance records the
  // time at the end of that step.
  for (Now = 100; Now <= 1000; Now += 100) Advance(100);
  // The loop leaves Now at 1100, while the clock stands at 1000 when the button is released.
  Now = 1000;
  EXPECT_EQ(ClickTimes, (std::vector<Integer>{400, 500, 600, 700, 800, 900, 1000}));
  Headless->MouseUp(bmbLeft, At(B, 5, 5));
  ProcessPendingMessages();
  // Seven clicks came from the timer, at 400 and then each 100 up to 1000. The release adds the
  // ordinary click as the eighth, and the timer object stays but is switched off.
  EXPECT_EQ(ClickTimes.size(), 8u);
  ASSERT_NE(B->RepeatTimer(), nullptr);
  EXPECT_FALSE(B->RepeatTimer()->Enabled());
}

TEST_F(ButtonControlTest, AutoRepeatPausesWhileTheMouseIsOutside) {
  auto* B = new TCustomSpeedButtonVx(Form);
  B->SetParent(Form);
  B->SetBounds(40, 10, 25, 25);
  B->SetAutoRepeat(true);
  Integer Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  Headless->MouseDown(bmbLeft, At(B, 5, 5));
  ProcessPendingMessages();
  // The point (50, 50) lies outside the 25 by 25 button, which still has the mouse captured.
  Headless->MouseMove(At(B, 50, 50));
  ProcessPendingMessages();
  Advance(400);
  Advance(100);
  EXPECT_EQ(Clicks, 0);
  Headless->MouseMove(At(B, 6, 6));
  ProcessPendingMessages();
  // The timer kept running while the mouse was outside, so one interval after the return is enough
  // for a click; the first delay of 400 is not waited for again.
  Advance(100);
  EXPECT_EQ(Clicks, 1);
  // Released outside, the button adds no click of its own, and no tick follows either.
  Headless->MouseUp(bmbLeft, At(B, 50, 50));
  ProcessPendingMessages();
  Advance(300);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(ButtonControlTest, SpeedButtonWithoutAutoRepeatMakesNoTimer) {
  auto* B = new TCustomSpeedButtonVx(Form);
  B->SetParent(Form);
  B->SetBounds(40, 10, 25, 25);
  Integer Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  Headless->MouseDown(bmbLeft, At(B, 5, 5));
  ProcessPendingMessages();
  Advance(1000);
  Headless->MouseUp(bmbLeft, At(B, 5, 5));
  ProcessPendingMessages();
  // Holding for a second has no effect, so the one click is that of the release. The timer is
  // created only for a button that repeats.
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(B->RepeatTimer(), nullptr);
  EXPECT_EQ(B->Color(), clMenu);
}

// The square of Colour's pixels on the screen within Control, or an empty
// rectangle when there are none.
TRect ColourBounds(THeadlessBackend* H, TControl* Control, UInt32 Colour) {
  // The control is repainted and the messages pumped before reading, since the screen would
  // otherwise still show the previous state.
  Control->Repaint();
  ProcessPendingMessages();
  TRect B(1000, 1000, -1, -1);
  for (Integer Y = 0; Y < Control->Height(); ++Y)
    for (Integer X = 0; X < Control->Width(); ++X) {
      const TPoint S = Control->ClientToScreen(TPoint(X, Y));
      if ((H->ScreenPixel(S.X, S.Y) & 0xFFFFFF) == Colour) {
        B.Left = std::min(B.Left, X);
        B.Top = std::min(B.Top, Y);
        // Right and Bottom are one past the last match, so Width gives the number of columns:
        // matches in columns 10 to 13 give 10 and 14, width 4.
        B.Right = std::max(B.Right, X + 1);
        B.Bottom = std::max(B.Bottom, Y + 1);
      }
    }
  return B;
}

TEST_F(ButtonControlTest, SpeedButtonImageMovesWhenPressedAndShowsTheDisabledIndexEnabled) {
  TCustomImageList List(nullptr, 4, 4);
  // The red image gets index 0 and the blue one index 1, so the colour on the screen tells which
  // index was drawn.
  for (TColor C : {clRed, clBlue}) {
    TBitmap B;
    B.SetPixelFormat(pf32bit);
    B.SetSize(4, 4);
    B.Canvas()->Brush()->SetColor(C);
    B.Canvas()->FillRect(TRect(0, 0, 4, 4));
    List.Add(&B, nullptr);
  }
  TEditButtonImagesVx Images(nullptr);
  Images.SetNormalImages(&List);
  Images.SetNormalIndex(0);
  Images.SetHotIndex(0);
  Images.SetPressedIndex(0);
  Images.SetDisabledIndex(1);
  for (bool Themed : {false, true}) {
    // The theme lasts for one pass of the loop. The button is deleted at the end of the pass,
    // before the scope ends, so it lives under one setting throughout.
    std::unique_ptr<TThemeScope> Theme;
    if (Themed) Theme = std::make_unique<TThemeScope>();
    auto* B = new TCustomSpeedButtonVx(Form);
    B->SetParent(Form);
    B->SetBounds(40, 10, 24, 24);
    B->SetExternalEditButtonImages(&Images);
    const TRect Up = ColourBounds(Headless, B, 0xFF0000);
    // If no red were found, the differences below would compare meaningless edges, so the test
    // stops here.
    ASSERT_EQ(Up.Width(), 4) << Themed;
    Headless->MouseDown(bmbLeft, At(B, 2, 2));
    ProcessPendingMessages();
    const TRect Down = ColourBounds(Headless, B, 0xFF0000);
    EXPECT_EQ(Down.Left - Up.Left, 1) << Themed;
    // Themed, the pressed image moves right only; unthemed it moves right and down.
    EXPECT_EQ(Down.Top - Up.Top, Themed ? 0 : 1) << Themed;
    Headless->MouseUp(bmbLeft, At(B, 2, 2));
    ProcessPendingMessages();
    // Disabled without DisabledImages: the normal list at the disabled
    // index, in its own colours.
    B->SetEnabled(false);
    // The match is on pure blue, so an image greyed for the disabled state would not be found.
    EXPECT_EQ(ColourBounds(Headless, B, 0x0000FF).Width(), 4) << Themed;
    delete B;
  }
}

// A collection of a derived item class takes the items it makes.
TEST(EditButtonsCollection, ACollectionOfVisibleButtonsAddsThem) {
  Integer Changes = 0;
  // The collection works without an owner. The item class passed here decides what Add creates.
  TEditButtonsVx Buttons(nullptr, TVisibleEditButtonVx::StaticClass());
  Buttons.SetOnChanged([&](TObject*) { ++Changes; });
  TEditButtonVx* B = Buttons.Add();
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(Buttons.Count(), 1);
  // A plain edit button starts invisible, so being visible shows that the item was made as the
  // derived class.
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(B->ShortCut(), DropDownShortCutVx);
  EXPECT_EQ(B->Collection(), &Buttons);
  // The number of notifications for one Add is left open; the test asks only that the collection
  // reports the change.
  EXPECT_GT(Changes, 0);
}

}  // namespace
}  // namespace vx::test
