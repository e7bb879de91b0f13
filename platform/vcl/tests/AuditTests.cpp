// Members of the controls that the library's own controls call or override:
// style elements, IME settings, gestures, Focused, the new-style flag and
// the style hooks registered with the style engine.

#include <gtest/gtest.h>

#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Themes.h"
#include "platform/vcl/tests/ControlsTestSupport.h"

namespace vx::test {
namespace {

// Adds nothing to ControlsTest; the name of its own puts these tests in a separate suite, while
// the setup and the helpers stay shared with the other control tests.
class AuditControlsTest : public ControlsTest {};

// A control that takes gestures itself unless its event did.
class TAuditGestureProbe : public TProbe {
  VX_CLASS(TAuditGestureProbe, TProbe)
 public:
  using TProbe::TProbe;
  // The gestures that OnGesture left unhandled, in order of arrival.
  std::vector<TGestureID> Seen;
  // Sends one gesture through the protected DoGesture and returns the flag as the handlers left
  // it. The location is fixed, and the gesture test compares it with what the event receives.
  bool Run(TGestureID Id) {
    TGestureEventInfo Info;
    Info.GestureID = Id;
    Info.Location = {10, 20};
    // Has to start as false: DoGesture takes it by reference, and a true value would keep the
    // gesture out of Seen even with no event assigned.
    bool Handled = false;
    DoGesture(Info, Handled);
    return Handled;
  }
  bool Stored(TTouchProperty P) { return IsTouchPropertyStored(P); }

 protected:
  void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) override {
    // The inherited call comes first because it runs OnGesture, which may set Handled. Testing the
    // flag before it would record gestures the event takes, such as 7 in the test below.
    TProbe::DoGesture(EventInfo, Handled);
    if (!Handled) Seen.push_back(EventInfo.GestureID);
  }
};

VX_IMPLEMENT_CLASS(TAuditGestureProbe)

TEST_F(AuditControlsTest, StyleElementsDefaultToAllAndAChangeRepaints) {
  TProbe* R = MakeRoot();
  // Paints still pending from the creation of the window must be done before the count is taken,
  // or they would be counted as caused by the setter.
  Drain();
  EXPECT_EQ(R->StyleElements(), (TStyleElements{seFont, seClient, seBorder}));
  const Integer Before = R->Paints;
  R->SetStyleElements(TStyleElements{seFont, seClient, seBorder});
  // Without this a repaint wrongly asked for would still be waiting, and the equal count would
  // prove nothing.
  Drain();
  EXPECT_EQ(R->Paints, Before);  // the same value paints nothing
  R->SetStyleElements(TStyleElements{seFont});
  Drain();
  EXPECT_EQ(R->StyleElements(), TStyleElements{seFont});
  EXPECT_GT(R->Paints, Before);
}

TEST_F(AuditControlsTest, ImeSettingsAreKeptAcrossRecreateWnd) {
  TProbe* R = MakeRoot();
  auto* Child = Add<TProbe>(R, "Child", TRect(10, 10, 60, 40));
  EXPECT_EQ(Child->ImeMode(), imDontCare);
  EXPECT_EQ(Child->ImeName(), "");
  Child->SetImeMode(imHira);
  Child->SetImeName("Japanese");
  // Makes sure there is a window for RecreateWnd to replace; the second call does the same for the
  // new one, so the settings are read after a full round.
  Child->HandleNeeded();
  Child->RecreateWnd();
  Child->HandleNeeded();
  EXPECT_EQ(Child->ImeMode(), imHira);
  EXPECT_EQ(Child->ImeName(), "Japanese");
}

TEST_F(AuditControlsTest, DoGestureRunsOnGestureWhichMayTakeTheGesture) {
  auto* R = MakeRoot<TAuditGestureProbe>();
  // No event is assigned yet, so Handled stays false and 5 goes into Seen.
  EXPECT_FALSE(R->Run(5));
  std::vector<TPoint> Where;
  R->SetOnGesture([&](TObject* Sender, const TGestureEventInfo& Info, bool& Handled) {
    EXPECT_EQ(Sender, R);
    // Filled only by the event, so it gets entries for 7 and 8 but not for 5, which ran earlier.
    // Seen gets 5 and 8, since 7 was taken.
    Where.push_back(Info.Location);
    Handled = Info.GestureID == 7;
  });
  EXPECT_TRUE(R->Run(7));
  EXPECT_FALSE(R->Run(8));
  EXPECT_EQ(R->Seen, (std::vector<TGestureID>{5, 8}));
  // ASSERT ends the test here on a wrong count, so that Where[0] is not read from an empty vector.
  ASSERT_EQ(Where.size(), 2u);
  EXPECT_EQ(Where[0], (TPoint{10, 20}));
  for (TTouchProperty P : {tpInteractiveGestures, tpInteractiveGestureOptions, tpParentTabletOptions, tpTabletOptions})
    EXPECT_TRUE(R->Stored(P));
}

// A container that counts as focused while its inner window has the focus.
class TAuditContainer : public TProbe {
  VX_CLASS(TAuditContainer, TProbe)
 public:
  using TProbe::TProbe;
  // Not owned by this class. It stays null until the test has created the child, which needs the
  // container first.
  TWinControl* Inner = nullptr;
  // The null check lets the control be asked before Inner is set; then only its own focus counts.
  bool Focused() const override { return TProbe::Focused() || (Inner && Inner->Focused()); }
};

VX_IMPLEMENT_CLASS(TAuditContainer)

TEST_F(AuditControlsTest, FocusedIsAskedThroughTheClass) {
  TProbe* R = MakeRoot();
  auto* Box = Add<TAuditContainer>(R, "Box", TRect(10, 10, 200, 100));
  Box->Inner = Add<TProbe>(Box, "Inner", TRect(5, 5, 50, 30));
  auto* Other = Add<TProbe>(R, "Other", TRect(10, 150, 60, 180));
  // Asking through the base class shows that Focused is dispatched virtually. A call bound to
  // TWinControl would answer false while Inner has the focus.
  TWinControl* AsBase = Box;
  // Puts the focus outside the box first, so that the later true can come only from the move to
  // Inner.
  Other->SetFocus();
  Drain();
  EXPECT_FALSE(AsBase->Focused());
  Box->Inner->SetFocus();
  Drain();
  EXPECT_TRUE(AsBase->Focused());
  EXPECT_FALSE(Other->Focused());
}

TEST_F(AuditControlsTest, TouchSettingsHaveTheirDefaultsAndAreCopied) {
  TProbe* R = MakeRoot();
  auto* Child = Add<TProbe>(R, "Child", TRect(10, 10, 60, 40));
  TTouchManager* T = Child->Touch();
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Control(), Child);
  EXPECT_TRUE(T->InteractiveGestures().Empty());
  EXPECT_EQ(T->InteractiveGestureOptions(),
            (TInteractiveGestureOptions{igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia,
                                        igoPanGutter, igoParentPassthrough}));
  EXPECT_TRUE(T->ParentTabletOptions());
  EXPECT_EQ(T->TabletOptions(), TTabletOptions{toPressAndHold});
  T->SetTabletOptions(TTabletOptions{toFlicks});
  EXPECT_FALSE(T->ParentTabletOptions());  // own options end following the parent's
  T->SetInteractiveGestures(TInteractiveGestures{igZoom, igPan});
  // Copies the values into R's own manager and does not take over the child's: Control() still
  // gives R afterwards. The cleared ParentTabletOptions is copied along with the options.
  R->SetTouch(T);
  EXPECT_EQ(R->Touch()->TabletOptions(), TTabletOptions{toFlicks});
  EXPECT_EQ(R->Touch()->InteractiveGestures(), (TInteractiveGestures{igZoom, igPan}));
  EXPECT_FALSE(R->Touch()->ParentTabletOptions());
  EXPECT_EQ(R->Touch()->Control(), R);
  for (const char* Name : {"InteractiveGestures", "InteractiveGestureOptions", "ParentTabletOptions", "TabletOptions"})
    EXPECT_NE(GetPropInfo(T, Name), nullptr) << Name;
}

TEST_F(AuditControlsTest, TheControlsAreOfTheNewStyle) { EXPECT_TRUE(NewStyleControls); }

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST(AuditStyleEngine, StyleHooksAreRegisteredPerControlClassOnce) {
  TClass Grid = TCustomControl::StaticClass();
  TClass Other = TWinControl::StaticClass();
  // The lists belong to the engine, not to an object of this test, so it needs an empty start and
  // must unregister all it adds.
  EXPECT_TRUE(TCustomStyleEngine::StyleHooks(Grid).empty());
  TStyleManager::Engine()->RegisterStyleHook(Grid, TScrollingStyleHook::StaticClass());
  // The call above goes through the engine instance and this one through the class; both reach the
  // same list, which keeps the order of registration.
  TCustomStyleEngine::RegisterStyleHook(Grid, TMouseTrackControlStyleHook::StaticClass());
  EXPECT_EQ(TCustomStyleEngine::StyleHooks(Grid),
            (std::vector<TClass>{TScrollingStyleHook::StaticClass(), TMouseTrackControlStyleHook::StaticClass()}));
  EXPECT_TRUE(TCustomStyleEngine::StyleHooks(Other).empty());
  // A duplicate is refused with an exception naming both classes. The lambda delays the call so
  // that ExpectRaises can catch it.
  ExpectRaises<EStyleEngineException>(
      [&] { TCustomStyleEngine::RegisterStyleHook(Grid, TScrollingStyleHook::StaticClass()); },
      "Style hook class 'TScrollingStyleHook' is already registered for 'TCustomControl'");
  TCustomStyleEngine::UnRegisterStyleHook(Grid, TScrollingStyleHook::StaticClass());
  TCustomStyleEngine::UnRegisterStyleHook(Grid, TScrollingStyleHook::StaticClass());  // twice: nothing
  EXPECT_EQ(TCustomStyleEngine::StyleHooks(Grid), std::vector<TClass>{TMouseTrackControlStyleHook::StaticClass()});
  // Leaves the list as it was found; a leftover would fail the first check when the tests are
  // repeated in one process.
  TCustomStyleEngine::UnRegisterStyleHook(Grid, TMouseTrackControlStyleHook::StaticClass());
  EXPECT_TRUE(TCustomStyleEngine::StyleHooks(Grid).empty());
  // The classic services make no hooks, whatever is registered.
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
  TScrollingStyleHook Hook(nullptr);
  EXPECT_TRUE(Hook.InheritsFrom(TStyleHook::StaticClass()));
  EXPECT_EQ(Hook.Control(), nullptr);
}

}  // namespace
}  // namespace vx::test

namespace vx {
namespace {

// The edit family publishes the properties and events every control shares,
// so that a form resource can set them.
TEST(EditPublished, TheSharedControlPropertiesArePublished) {
  const char* Shared[] = {"Align", "Anchors", "Color", "Enabled", "Font", "ParentFont", "PopupMenu", "TabOrder",
                          "TabStop", "Visible", "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                          "OnMouseDown"};
  for (TClass Class : {TEdit::StaticClass(), TMaskEdit::StaticClass(), TMemo::StaticClass(),
                       TRichEdit::StaticClass()}) {
    // Events are looked up by name just like properties. EXPECT goes on after a failure, so one
    // run reports every missing name, as in "TEdit.Align".
    for (const char* Name : Shared) EXPECT_NE(GetPropInfo(Class, Name), nullptr) << Class->ClassName() << "." << Name;
  }
}

}  // namespace
}  // namespace vx
