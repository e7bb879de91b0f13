/*
 * Checks how an action passes its property changes and execute calls to attached links,
 * application hooks and target components. A recording link logs the calls it receives as text, so
 * tests compare whole logs and thereby pin the order as well as the content. A property table
 * drives one parameterized test through the set, check and repeat steps, while the remaining tests
 * cover execution order, link registration, object lifetime and assignment. Action hooks are
 * shared state outside any action, so the fixture resets them around each test. Several tests
 * destroy an action, link or component halfway through to show that the surviving side drops its
 * pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/rtl/Actions.h"
#include "platform/rtl/Exceptions.h"

namespace vx {
namespace {

// A client link that records what the action passes on, together with the
// value the action held at that moment.
class TRecordingLink : public TActionLink {
  VX_CLASS(TRecordingLink, TActionLink)
 public:
  // The body calls AssignClient itself because a virtual call made while the base constructor runs
  // cannot reach this override. By then Client has had its nullptr initializer applied, so the
  // assignment is not overwritten.
  explicit TRecordingLink(TObject* AClient) : TActionLink(AClient) { AssignClient(AClient); }
  TObject* Client = nullptr;
  std::vector<String> Log;

 protected:
  void AssignClient(TObject* AClient) override { Client = AClient; }
  void Change() override {
    Log.push_back("change");
    // The inherited Change must still run, as it fires the handler given to SetOnChange; without
    // it the Changes counter in the property test would stay at 0.
    TActionLink::Change();
  }
  // The cast is unchecked, so a caption may reach this link only while it is attached to a
  // TCustomAction. A link on a plain TBasicAction must not get here.
  TCustomAction* A() const { return static_cast<TCustomAction*>(Action()); }
  void SetAutoCheck(bool V) override { Log.push_back("AutoCheck=" + std::to_string(V)); }
  // Reads the caption back from the action during the call, which shows whether the action has
  // already stored the new value.
  void SetCaption(const String& V) override { Log.push_back("Caption=" + V + " was " + A()->Caption()); }
  void SetChecked(bool V) override { Log.push_back("Checked=" + std::to_string(V)); }
  void SetEnabled(bool V) override { Log.push_back("Enabled=" + std::to_string(V)); }
  void SetGroupIndex(Integer V) override { Log.push_back("GroupIndex=" + std::to_string(V)); }
  void SetHelpContext(THelpContext V) override { Log.push_back("HelpContext=" + std::to_string(V)); }
  void SetHelpKeyword(const String& V) override { Log.push_back("HelpKeyword=" + V); }
  void SetHelpType(THelpType V) override { Log.push_back("HelpType=" + std::to_string(V)); }
  void SetHint(const String& V) override { Log.push_back("Hint=" + V); }
  void SetImageIndex(TImageIndex V) override { Log.push_back("ImageIndex=" + std::to_string(V)); }
  void SetShortCut(TShortCut V) override { Log.push_back("ShortCut=" + std::to_string(V)); }
  void SetVisible(bool V) override { Log.push_back("Visible=" + std::to_string(V)); }
  // A std::function cannot be compared or printed, so the log notes the call without its value.
  void SetOnExecute(const TNotifyEvent&) override { Log.push_back("OnExecute"); }
};

// Acts on TTargetThing components only.
class TTargetThing : public TComponent {
  VX_CLASS(TTargetThing, TComponent)
 public:
  using TComponent::TComponent;
  int Executed = 0, Updated = 0;
};

class TTargetAction : public TAction {
  VX_CLASS(TTargetAction, TAction)
 public:
  using TAction::TAction;
  // This check is what makes the unchecked casts in ExecuteTarget and UpdateTarget valid: they
  // rely on being called for accepted targets alone.
  bool HandlesTarget(TObject* Target) override { return Is<TTargetThing>(Target); }
  void ExecuteTarget(TObject* Target) override { ++static_cast<TTargetThing*>(Target)->Executed; }
  void UpdateTarget(TObject* Target) override { ++static_cast<TTargetThing*>(Target)->Updated; }
};

VX_IMPLEMENT_CLASS(TRecordingLink)
VX_IMPLEMENT_CLASS(TTargetThing)
VX_IMPLEMENT_CLASS(TTargetAction)

class ActionsTest : public ::testing::Test {
 protected:
  // Clears hooks before and after each test. Hooks installed by a test capture its local variables
  // by reference, so one left in place would refer to dead variables when a later test executes an
  // action.
  void SetUp() override { SetActionHooks({}); }
  void TearDown() override { SetActionHooks({}); }
};

// One row of the property table. Set must move the property away from its default, since setting
// an equal value is no change and logs nothing. LinkCall is the exact text TRecordingLink logs for
// that change.
struct PropertyCase {
  const char* Title;
  std::function<void(TCustomAction&)> Set;
  std::function<bool(TCustomAction&)> Check;
  const char* LinkCall;
};

class ActionPropertyTest : public ActionsTest, public ::testing::WithParamInterface<PropertyCase> {};

// Runs once per table row with two links on one action, so that a change is shown to reach both of
// them.
TEST_P(ActionPropertyTest, ChangesReachTheLinksThenTheActionThenChange) {
  const PropertyCase& C = GetParam();
  TAction Action(nullptr);
  TRecordingLink Link1(nullptr), Link2(nullptr);
  Link1.SetAction(&Action);
  Link2.SetAction(&Action);
  int Changes = 0;
  Link1.SetOnChange([&](TObject* Sender) {
    EXPECT_EQ(Sender, &Action);
    ++Changes;
  });
  C.Set(Action);
  EXPECT_TRUE(C.Check(Action));
  // The logs were not cleared after SetAction, so this also requires that attaching a link logs
  // nothing. For ImageIndex the full log is "ImageIndex=4" followed by "change".
  EXPECT_EQ(Link1.Log, (std::vector<String>{C.LinkCall, "change"}));
  EXPECT_EQ(Link2.Log, Link1.Log);
  EXPECT_EQ(Changes, 1);
  // The same value again is no change.
  Link1.Log.clear();
  C.Set(Action);
  EXPECT_TRUE(Link1.Log.empty());
  EXPECT_EQ(Changes, 1);
}

// Booleans and the enum go through std::to_string, hence "Checked=1" for true and "HelpType=1" for
// htContext. The last lambda turns Title into the test name, so titles must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Properties, ActionPropertyTest,
    ::testing::Values(
        PropertyCase{"Caption", [](TCustomAction& A) { A.SetCaption("Copy"); },
                     [](TCustomAction& A) { return A.Caption() == "Copy"; }, "Caption=Copy was "},
        PropertyCase{"Checked", [](TCustomAction& A) { A.SetChecked(true); },
                     [](TCustomAction& A) { return A.Checked(); }, "Checked=1"},
        PropertyCase{"Enabled", [](TCustomAction& A) { A.SetEnabled(false); },
                     [](TCustomAction& A) { return !A.Enabled(); }, "Enabled=0"},
        PropertyCase{"Visible", [](TCustomAction& A) { A.SetVisible(false); },
                     [](TCustomAction& A) { return !A.Visible(); }, "Visible=0"},
        PropertyCase{"Hint", [](TCustomAction& A) { A.SetHint("Copies"); },
                     [](TCustomAction& A) { return A.Hint() == "Copies"; }, "Hint=Copies"},
        PropertyCase{"ImageIndex", [](TCustomAction& A) { A.SetImageIndex(4); },
                     [](TCustomAction& A) { return A.ImageIndex() == 4; }, "ImageIndex=4"},
        PropertyCase{"ShortCut", [](TCustomAction& A) { A.SetShortCut(16451); },
                     [](TCustomAction& A) { return A.ShortCut() == 16451; }, "ShortCut=16451"},
        PropertyCase{"GroupIndex", [](TCustomAction& A) { A.SetGroupIndex(2); },
                     [](TCustomAction& A) { return A.GroupIndex() == 2; }, "GroupIndex=2"},
        PropertyCase{"AutoCheck", [](TCustomAction& A) { A.SetAutoCheck(true); },
                     [](TCustomAction& A) { return A.AutoCheck(); }, "AutoCheck=1"},
        PropertyCase{"HelpContext", [](TCustomAction& A) { A.SetHelpContext(77); },
                     [](TCustomAction& A) { return A.HelpContext() == 77; }, "HelpContext=77"},
        PropertyCase{"HelpKeyword", [](TCustomAction& A) { A.SetHelpKeyword("copy"); },
                     [](TCustomAction& A) { return A.HelpKeyword() == "copy"; }, "HelpKeyword=copy"},
        PropertyCase{"HelpType", [](TCustomAction& A) { A.SetHelpType(htContext); },
                     [](TCustomAction& A) { return A.HelpType() == htContext; }, "HelpType=1"}),
    [](const auto& Info) { return String(Info.param.Title); });

TEST_F(ActionsTest, LinksSeeTheOldValueWhenTold) {
  TAction Action(nullptr);
  Action.SetCaption("Old");
  TRecordingLink Link(nullptr);
  // Attached after "Old" was set, so the first log entry belongs to the change to "New".
  Link.SetAction(&Action);
  Action.SetCaption("New");
  EXPECT_EQ(Link.Log.front(), "Caption=New was Old");
}

TEST_F(ActionsTest, DefaultsOfACustomAction) {
  TAction A(nullptr);
  EXPECT_TRUE(A.Enabled());
  EXPECT_TRUE(A.Visible());
  EXPECT_FALSE(A.Checked());
  EXPECT_FALSE(A.AutoCheck());
  EXPECT_EQ(A.ImageIndex(), -1);
  EXPECT_EQ(A.ShortCut(), 0);
  EXPECT_EQ(A.GroupIndex(), 0);
  EXPECT_EQ(A.HelpType(), htKeyword);
  EXPECT_EQ(A.Category(), "");
}

TEST_F(ActionsTest, ExecuteCallsOnExecute) {
  TAction Action(nullptr);
  // With no handler and no hooks, Execute reports false although the action is enabled.
  EXPECT_FALSE(Action.Execute());  // nobody handles it
  std::vector<String> Calls;
  Action.SetOnUpdate([&](TObject*) { Calls.push_back("update"); });
  Action.SetOnExecute([&](TObject* Sender) {
    EXPECT_EQ(Sender, &Action);
    Calls.push_back("execute");
  });
  EXPECT_TRUE(Action.Execute());
  EXPECT_EQ(Calls, (std::vector<String>{"update", "execute"}));
  Calls.clear();
  EXPECT_TRUE(Action.Update());
  EXPECT_EQ(Calls, std::vector<String>{"update"});

  Calls.clear();
  Action.SetEnabled(false);
  // Execute runs the update step before it looks at Enabled, which lets an update handler decide
  // the state just in time.
  EXPECT_FALSE(Action.Execute());
  EXPECT_EQ(Calls, std::vector<String>{"update"});  // updated, not executed
}

TEST_F(ActionsTest, AutoCheckTogglesUnlessCheckedInAGroup) {
  struct Case {
    Integer GroupIndex;
    bool Before, After;
  };
  // Columns are group, checked before, checked after. Group 0 toggles freely, so true becomes
  // false; in group 1 a checked action stays checked, as with a radio button.
  const Case Cases[] = {{0, false, true}, {0, true, false}, {1, false, true}, {1, true, true}};
  for (const Case& C : Cases) {
    TAction Action(nullptr);
    Action.SetAutoCheck(true);
    Action.SetGroupIndex(C.GroupIndex);
    Action.SetChecked(C.Before);
    // The expectation sits inside the handler because the toggle must be complete when OnExecute
    // runs, not merely by the time Execute returns.
    Action.SetOnExecute([&](TObject*) { EXPECT_EQ(Action.Checked(), C.After) << "checked before executing"; });
    EXPECT_TRUE(Action.Execute());
    EXPECT_EQ(Action.Checked(), C.After) << "group " << C.GroupIndex << " from " << C.Before;
  }
}

TEST_F(ActionsTest, HooksAreAskedAroundTheActionsOwnEvent) {
  std::vector<String> Calls;
  bool AppHandles = false, TargetHandles = false;
  // The hooks capture AppHandles and TargetHandles by reference, so they are installed once and
  // each case changes their answers through the variables.
  TActionHooks H;
  H.ApplicationExecute = [&](TBasicAction*) { Calls.push_back("app"); return AppHandles; };
  H.TargetExecute = [&](TBasicAction*) { Calls.push_back("target"); return TargetHandles; };
  H.ApplicationUpdate = [&](TBasicAction*) { Calls.push_back("app update"); return false; };
  SetActionHooks(H);
  struct Case {
    bool HasHandler, App, Target;
    std::vector<String> Calls;
    bool Result;
  };
  // The order is application, own handler, target, and the first to handle the action ends the
  // chain. In the second row the application answers true, so the existing handler is not called;
  // in the last row nobody handles it and the result is false.
  const Case Cases[] = {
      {true, false, false, {"app update", "app", "execute"}, true},
      {true, true, false, {"app update", "app"}, true},
      {false, false, true, {"app update", "app", "target"}, true},
      {false, false, false, {"app update", "app", "target"}, false},
  };
  for (const Case& C : Cases) {
    TAction Action(nullptr);
    if (C.HasHandler) Action.SetOnExecute([&](TObject*) { Calls.push_back("execute"); });
    AppHandles = C.App;
    TargetHandles = C.Target;
    Calls.clear();
    EXPECT_EQ(Action.Execute(), C.Result);
    EXPECT_EQ(Calls, C.Calls);
  }
}

TEST_F(ActionsTest, LinkExecuteSetsTheActionComponentForTheCall) {
  TAction Action(nullptr);
  TTargetThing Button(nullptr);
  TRecordingLink Link(&Button);
  EXPECT_EQ(Link.Client, &Button);
  Link.SetAction(&Action);
  TComponent* Seen = nullptr;
  Action.SetOnExecute([&](TObject*) { Seen = Action.ActionComponent(); });
  EXPECT_TRUE(Link.Execute(&Button));
  EXPECT_EQ(Seen, &Button);
  EXPECT_EQ(Action.ActionComponent(), nullptr);

  // A handler that raises still clears it.
  Action.SetOnExecute([&](TObject*) { throw EAbort("stop"); });
  // The exception passes through to the caller, and the component must be cleared on that path
  // too, or the action would keep naming a button from a finished call.
  EXPECT_THROW(Link.Execute(&Button), EAbort);
  EXPECT_EQ(Action.ActionComponent(), nullptr);
}

TEST_F(ActionsTest, LinksAreMadeThroughTheirClassReference) {
  TTargetThing Button(nullptr);
  // Creation goes through the class reference with the client as argument, so code can make the
  // right link type without naming it at compile time.
  std::unique_ptr<TObject> Obj(TRecordingLink::StaticClass()->Create(&Button));
  auto* Link = dynamic_cast<TRecordingLink*>(Obj.get());
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->Client, &Button);
  EXPECT_TRUE(Link->InheritsFrom(TBasicActionLink::StaticClass()));
}

TEST_F(ActionsTest, ActionComponentIsClearedWhenItIsFreed) {
  TAction Action(nullptr);
  // On the heap so it can be destroyed while the action still refers to it; the action must then
  // drop the pointer rather than leave it dangling.
  auto* Button = new TTargetThing(nullptr);
  Action.SetActionComponent(Button);
  delete Button;
  EXPECT_EQ(Action.ActionComponent(), nullptr);
}

TEST_F(ActionsTest, RegistrationFollowsTheLinkAndTheAction) {
  // On the heap because it is deleted below while the link is still attached. A link belongs to at
  // most one action, and both ends must agree after every move.
  auto* A1 = new TAction(nullptr);
  TAction A2(nullptr);
  auto Link = std::make_unique<TRecordingLink>(nullptr);
  Link->SetAction(A1);
  EXPECT_EQ(A1->Clients(), std::vector<TBasicActionLink*>{Link.get()});
  Link->SetAction(&A2);  // moves
  EXPECT_TRUE(A1->Clients().empty());
  EXPECT_EQ(A2.Clients().size(), 1u);
  A1->RegisterChanges(Link.get());  // the action's side moves it too
  EXPECT_EQ(Link->Action(), A1);
  EXPECT_TRUE(A2.Clients().empty());

  delete A1;  // detaches the link
  EXPECT_EQ(Link->Action(), nullptr);
  EXPECT_FALSE(Link->Execute());
  EXPECT_FALSE(Link->Update());

  Link->SetAction(&A2);
  Link.reset();  // a freed link leaves its action
  EXPECT_TRUE(A2.Clients().empty());
  // Changing a property notifies the registered links, so a stale entry for the freed link would
  // be used here.
  A2.SetCaption("still fine");
}

TEST_F(ActionsTest, OnExecuteIsPassedToTheLinks) {
  TAction Action(nullptr);
  TRecordingLink Link(nullptr);
  Link.SetAction(&Action);
  Action.SetOnExecute([](TObject*) {});
  EXPECT_EQ(Link.Log, (std::vector<String>{"OnExecute", "change"}));
}

TEST_F(ActionsTest, LinkedPropertiesNeedACustomAction) {
  TBasicAction Basic(nullptr);
  TAction Custom(nullptr);
  TRecordingLink Link(nullptr);
  EXPECT_FALSE(Link.IsCaptionLinked());
  Link.SetAction(&Basic);
  // A basic action is not enough: these properties count as linked once the action is a
  // TCustomAction.
  EXPECT_FALSE(Link.IsCaptionLinked());
  EXPECT_FALSE(Link.IsEnabledLinked());
  Link.SetAction(&Custom);
  EXPECT_TRUE(Link.IsCaptionLinked());
  EXPECT_TRUE(Link.IsCheckedLinked());
  EXPECT_TRUE(Link.IsEnabledLinked());
  EXPECT_TRUE(Link.IsVisibleLinked());
  EXPECT_TRUE(Link.IsShortCutLinked());
}

TEST_F(ActionsTest, AssignCopiesAnotherCustomAction) {
  TAction Src(nullptr);
  Src.SetCaption("Paste");
  Src.SetEnabled(false);
  Src.SetChecked(true);
  Src.SetHint("Pastes");
  Src.SetImageIndex(3);
  Src.SetShortCut(16470);
  Src.SetVisible(false);
  int Runs = 0;
  Src.SetOnExecute([&](TObject*) { ++Runs; });
  TAction Dest(nullptr);
  Dest.Assign(&Src);
  EXPECT_EQ(Dest.Caption(), "Paste");
  EXPECT_FALSE(Dest.Enabled());
  EXPECT_TRUE(Dest.Checked());
  EXPECT_EQ(Dest.Hint(), "Pastes");
  EXPECT_EQ(Dest.ImageIndex(), 3);
  EXPECT_EQ(Dest.ShortCut(), 16470);
  EXPECT_FALSE(Dest.Visible());
  // The disabled state was copied as well, so Dest must be enabled before Execute can reach the
  // copied handler, which increments the same Runs counter.
  Dest.SetEnabled(true);
  EXPECT_TRUE(Dest.Execute());
  EXPECT_EQ(Runs, 1);

  TBasicAction Basic(nullptr);
  // A try block is used instead of EXPECT_THROW so the message, which names both classes, can be
  // compared.
  try {
    Basic.Assign(&Src);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Cannot assign a TAction to a TBasicAction");
  }
}

TEST_F(ActionsTest, ComponentsOfferThemselvesAsTargets) {
  TTargetAction Action(nullptr);
  TTargetThing Thing(nullptr);
  TComponent Other(nullptr);
  // The component offers itself and the action decides through HandlesTarget; acceptance leads to
  // one ExecuteTarget or UpdateTarget call, while Other is refused because it is not a
  // TTargetThing.
  EXPECT_TRUE(Thing.ExecuteAction(&Action));
  EXPECT_TRUE(Thing.UpdateAction(&Action));
  EXPECT_EQ(Thing.Executed, 1);
  EXPECT_EQ(Thing.Updated, 1);
  EXPECT_FALSE(Other.ExecuteAction(&Action));
  EXPECT_FALSE(Other.UpdateAction(&Action));
  TBasicAction Plain(nullptr);
  EXPECT_FALSE(Thing.ExecuteAction(&Plain));  // the base handles no target
}

}  // namespace
}  // namespace vx
