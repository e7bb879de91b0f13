// The application and the screen: exceptions, idle time, hints, cursors,
// monitors and fonts.

#include "platform/rtl/Actions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {

// A hint window class of the application's choosing.
class TOwnHintWindow : public THintWindow {
  VX_CLASS(TOwnHintWindow, THintWindow)
 public:
  explicit TOwnHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}
  // The pointer is kept before the base class shows the hint, so a test can check that what
  // OnShowHint put into THintInfo.HintData arrives here unchanged.
  void ActivateHintData(TRect Rect, const String& AHint, void* AData) override {
    Data = AData;
    THintWindow::ActivateHintData(Rect, AHint, AData);
  }
  // Borrowed, not owned: the test hands over the address of a local variable. Null until a hint is
  // activated.
  void* Data = nullptr;
};
VX_IMPLEMENT_CLASS(TOwnHintWindow)

// A component that acts as the target of every action offered to it.
class TActionTarget : public TComponent {
 public:
  using TComponent::TComponent;
  // Answering true marks the action as handled, whatever it is, so the counter tells how many
  // actions got as far as this component.
  bool ExecuteAction(TBasicAction*) override {
    ++Executed;
    return true;
  }
  Integer Executed = 0;
};

namespace {

using ApplicationTest = TFormsTest;

// ---------------------------------------------------------------- exceptions

TEST_F(ApplicationTest, HandleExceptionGoesToOnException) {
  String Seen;
  TObject* SeenSender = nullptr;
  // The text is copied into Seen, because the exception object is gone once the catch block that
  // handles it ends.
  App->SetOnException([&](TObject* Sender, Exception* E) {
    Seen = E->Message();
    SeenSender = Sender;
  });
  TComponent Sender(nullptr);
  try {
    throw EConvertError("bad value");
  } catch (...) {
    // HandleException gets the sender only. The exception itself is the one being handled at that
    // moment, which is why the calls that expect a report sit inside a catch block.
    App->HandleException(&Sender);
  }
  EXPECT_EQ(Seen, "bad value");
  EXPECT_EQ(SeenSender, &Sender);
  // Other exceptions arrive as Exception with their text; EAbort is silent.
  try {
    throw std::runtime_error("plain");
  } catch (...) {
    App->HandleException(nullptr);
  }
  EXPECT_EQ(Seen, "plain");
  // Cleared first, since "plain" from the step before would otherwise still be there. After this
  // an empty Seen means that OnException was not called for the EAbort.
  Seen.clear();
  try {
    throw EAbort("quiet");
  } catch (...) {
    App->HandleException(nullptr);
  }
  EXPECT_EQ(Seen, "");
  // Outside a handler there is nothing to report.
  App->HandleException(nullptr);
  EXPECT_EQ(Seen, "");
  // Units below the forms reach it through the run-time library's hook.
  ASSERT_TRUE(ApplicationHandleException());
  try {
    throw EConvertError("from below");
  } catch (...) {
    ApplicationHandleException()(&Sender);
  }
  EXPECT_EQ(Seen, "from below");
  EXPECT_EQ(SeenSender, &Sender);
}

TEST_F(ApplicationTest, WithoutOnExceptionTheMessageIsShownWithTheTitle) {
  THeadlessDialogResponder* R = HeadlessDialogResponder();
  // The responder records each message box instead of waiting for a user. It is emptied here so
  // that the count of three and the indexes below refer to this test alone.
  R->Reset();
  App->SetTitle("Vexor Test");
  try {
    throw Exception("Something failed");
  } catch (...) {
    App->HandleException(nullptr);
  }
  try {
    throw Exception("Already ends.");
  } catch (...) {
    App->HandleException(nullptr);
  }
  // Units below the forms show messages through the run-time library's hook.
  Exception Below("Shown from below");
  ASSERT_TRUE(ApplicationShowException());
  // This hook takes the exception object itself, so nothing has to be thrown, unlike
  // HandleException, which works on the exception in flight.
  ApplicationShowException()(&Below);
  ASSERT_EQ(R->Questions().size(), 3u);
  // A full stop is added only where the text lacks one: "Something failed" gains it, "Already
  // ends." does not get a second.
  EXPECT_EQ(R->Questions()[0].Text, "Something failed.");
  EXPECT_EQ(R->Questions()[0].Title, "Vexor Test");
  EXPECT_EQ(R->Questions()[1].Text, "Already ends.");
  EXPECT_EQ(R->Questions()[2].Text, "Shown from below.");
  R->Reset();
  // An empty title does not stay empty: Title() then answers a name that is part of ExeName(),
  // which the next two checks establish without fixing the name of the test program.
  App->SetTitle("");
  EXPECT_FALSE(App->Title().empty());
  EXPECT_NE(App->ExeName().find(App->Title()), String::npos);
}

TEST_F(ApplicationTest, ExceptionsInTheRunLoopAreReportedAndTheLoopGoesOn) {
  TForm* Main = nullptr;
  App->CreateForm(Main);
  String Seen;
  App->SetOnException([&](TObject*, Exception* E) { Seen = E->Message(); });
  Integer Turns = 0;
  // The first turn throws out of the idle handler, and only a loop that survives this reaches the
  // second turn, which terminates it. Done = false asks for another idle turn at once, so no
  // message has to be posted to keep the loop going.
  App->SetOnIdle([&](TObject*, bool& Done) {
    Done = false;
    if (++Turns == 1) throw EConvertError("idle failed");
    App->Terminate();
  });
  App->Run();
  EXPECT_EQ(Seen, "idle failed");
  EXPECT_TRUE(App->Terminated());
}

// ---------------------------------------------------------------- the loop

TEST_F(ApplicationTest, ProcessMessagesOnMessageAndOnIdle) {
  std::vector<UINT> Seen;
  // OnMessage sees a message before it is dispatched, so both are recorded in the order they were
  // posted, including the one it then marks as handled.
  App->SetOnMessage([&](MSG& Msg, bool& Handled) {
    Seen.push_back(Msg.message);
    Handled = Msg.message == WM_USER + 2;
  });
  PostMessage(App->Handle(), WM_USER + 1, 0, 0);
  PostMessage(App->Handle(), WM_USER + 2, 0, 0);
  App->ProcessMessages();
  EXPECT_EQ(Seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  // HandleMessage runs the idle step when the queue is empty; with
  // nothing to wait for on the headless backend it says so.
  Integer Idles = 0;
  App->SetOnIdle([&](TObject*, bool& Done) {
    ++Idles;
    Done = true;
  });
  ExpectRaises<EMessageLoopStalled>([&] { App->HandleMessage(); }, SMessageLoopStalled);
  EXPECT_EQ(Idles, 1);
  // Fed by the test's idle step, it waits and returns.
  Headless->SetOnIdle([&] { PostMessage(App->Handle(), WM_USER + 3, 0, 0); });
  // A call either takes a waiting message or runs the idle step. The first finds the queue empty,
  // goes idle and has WM_USER + 3 posted while it waits; the second takes that message through
  // OnMessage.
  App->HandleMessage();
  App->HandleMessage();
  EXPECT_EQ(Seen.back(), WM_USER + 3u);
}

TEST_F(ApplicationTest, CreateFormStoresTheReferenceBeforeOnCreate) {
  TForm* Main = nullptr;
  // The first form created this way becomes the main form. The second, made below through the
  // class and pointer overload, leaves MainForm as it is.
  App->CreateForm(Main);
  TComponent* Second = nullptr;
  App->CreateForm(TForm::StaticClass(), &Second);
  EXPECT_EQ(App->MainForm(), Main);
  EXPECT_NE(Second, nullptr);
  EXPECT_EQ(Second->Owner(), App);
  // TStringList is a class but no component, so it cannot go into a TComponent reference, and the
  // call raises instead of storing it.
  ExpectRaises<EInvalidCast>([&] { App->CreateForm(TStringList::StaticClass(), &Second); }, "Invalid class typecast");
  delete Main;
  // The application must forget a main form that is freed, or MainForm would point to a dead
  // object.
  EXPECT_EQ(App->MainForm(), nullptr);
}

TEST_F(ApplicationTest, ModalStartedAndFinishedNest) {
  Integer Begins = 0, Ends = 0;
  App->SetOnModalBegin([&](TObject*) { ++Begins; });
  App->SetOnModalEnd([&](TObject*) { ++Ends; });
  // Only the outermost pair raises events: level 0 to 1 raises OnModalBegin, 1 to 2 and 2 to 1 are
  // silent, and 1 to 0 raises OnModalEnd.
  App->ModalStarted();
  App->ModalStarted();
  App->ModalFinished();
  EXPECT_EQ(Ends, 0);
  App->ModalFinished();
  // One finish too many. It neither raises OnModalEnd a second time nor takes the level below 0.
  App->ModalFinished();
  EXPECT_EQ(Begins, 1);
  EXPECT_EQ(Ends, 1);
  EXPECT_EQ(App->ModalLevel(), 0);
}

// ---------------------------------------------------------------- hints

class HintTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    F = MakeForm(TRect(100, 100, 500, 400));
    // Without a border the client area starts at the form's corner, so Target covers (110, 110) to
    // (210, 140) on the screen and Other (110, 200) to (210, 230).
    F->SetBorderStyle(bsNone);
    Target = new TTestEdit(F);
    Target->SetParent(F);
    Target->SetBounds(10, 10, 100, 30);
    // The part before the bar is what the hint window shows; the part after it is what
    // Application.Hint takes in idle time.
    Target->SetHint("Short tip|The long text");
    Target->SetShowHint(true);
    // Other has neither a hint nor ShowHint, so the tests use it as the place to move the mouse to
    // when it should leave Target.
    Other = new TTestEdit(F);
    Other->SetParent(F);
    Other->SetBounds(10, 100, 100, 30);
    F->Show();
    Drain();
  }
  // P is in the client coordinates of C. The messages are run at once so that the application
  // knows of the move before a test advances the clock; otherwise the pause would be measured from
  // a later moment.
  void MoveOver(TControl* C, TPoint P = TPoint(20, 10)) {
    Headless->MouseMove(C->ClientToScreen(P));
    App->ProcessMessages();
  }
  bool HintShowing() {
    // The window may be missing, or exist and be hidden, so each condition is needed.
    // HandleAllocated comes before Handle, so that the question itself does not bring a window
    // into being.
    THintWindow* W = App->HintWindow();
    return W && W->Active() && W->HandleAllocated() && IsWindowVisible(W->Handle());
  }
  TForm* F = nullptr;
  TTestEdit* Target = nullptr;
  TTestEdit* Other = nullptr;
};

TEST_F(HintTest, AHintShowsAfterHintPauseAndHidesAfterHintHidePause) {
  App->SetHintPause(500);
  App->SetHintHidePause(2500);
  MoveOver(Target);
  // At 490 ms the hint is 10 ms short of its pause, yet HintControl already names the control it
  // waits for. The next 20 ms carry the clock past 500.
  AdvanceTimeAndProcess(490);
  EXPECT_FALSE(HintShowing());
  EXPECT_EQ(App->HintControl(), Target);
  AdvanceTimeAndProcess(20);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(App->HintWindow()->Caption(), "Short tip");
  // Below the cursor, text in the hint colours.
  TRect R;
  GetWindowRect(App->HintWindow()->Handle(), &R);
  const TPoint Cursor = Target->ClientToScreen(TPoint(20, 10));
  EXPECT_GT(R.Top, Cursor.Y);
  const TColorRef Bk = ColorToRGB(clInfoBk);
  // A TColorRef holds its bytes as 0x00BBGGRR and a screen pixel as 0x00RRGGBB, so red and blue
  // change places: RGB(200, 0, 100) is 0x6400C8 as a colour and 0xC80064 as a pixel.
  const UInt32 Rgb = ((Bk & 0xFF) << 16) | (Bk & 0xFF00) | ((Bk >> 16) & 0xFF);
  // Three pixels in from the bottom right corner lies inside the border and away from the start of
  // the text, so the background shows there.
  EXPECT_EQ(Headless->ScreenPixel(R.Right - 3, R.Bottom - 3), Rgb);
  // The text is drawn in the hint's text colour.
  Drain();
  const TColorRef Tx = ColorToRGB(clInfoText);
  const UInt32 TextRgb = ((Tx & 0xFF) << 16) | (Tx & 0xFF00) | ((Tx >> 16) & 0xFF);
  Integer TextPixels = 0;
  // Inside the border.
  for (Integer Y = R.Top + 2; Y < R.Bottom - 2; ++Y)
    for (Integer X = R.Left + 2; X < R.Right - 2; ++X) TextPixels += Headless->ScreenPixel(X, Y) == TextRgb;
  // A lower bound rather than an exact count, so that the check does not depend on the shapes of
  // the glyphs.
  EXPECT_GT(TextPixels, 20);
  // Moving inside the control keeps it.
  MoveOver(Target, TPoint(30, 12));
  EXPECT_EQ(App->HintControl(), Target);
  EXPECT_TRUE(HintShowing());
  // Shown at 500 ms: hidden at 500 + 2500.
  AdvanceTimeAndProcess(2480);
  // The clock stands at 490 + 20 + 2480 = 2990 ms here, and the 10 ms that follow bring it to
  // 3000. The move inside the control did not start the hide pause again.
  EXPECT_TRUE(HintShowing());
  AdvanceTimeAndProcess(10);
  EXPECT_FALSE(HintShowing());
  // It stays hidden while the mouse stays.
  AdvanceTimeAndProcess(5000);
  EXPECT_FALSE(HintShowing());
}

TEST_F(HintTest, NoHintWhereShowHintIsOffAndClicksOrKeysCancelIt) {
  MoveOver(Other);
  AdvanceTimeAndProcess(1000);
  EXPECT_FALSE(HintShowing());
  // No control is remembered, so there is no hint waiting that a later tick could show.
  EXPECT_EQ(App->HintControl(), nullptr);
  MoveOver(Target);
  AdvanceTimeAndProcess(600);
  ASSERT_TRUE(HintShowing());
  // Even a key that types nothing takes the hint away.
  Headless->KeyPress(VK_SHIFT);
  App->ProcessMessages();
  EXPECT_FALSE(HintShowing());
  // Application.ShowHint off: none at all.
  App->SetShowHint(false);
  MoveOver(Other);
  // The mouse was still over Target after the key, and staying there would start nothing. Leaving
  // and coming back is what would bring a hint if ShowHint were on.
  MoveOver(Target);
  AdvanceTimeAndProcess(1000);
  EXPECT_FALSE(HintShowing());
}

TEST_F(HintTest, OnShowHintCanChangeOrRefuseTheHint) {
  bool Allow = true;
  THintInfo Seen;
  App->SetOnShowHint([&](String& HintStr, bool& CanShow, THintInfo& Info) {
    // Info is copied before HintStr is changed. The check on Seen.HintStr below shows that the
    // record holds the control's own short hint, while the window shows the changed text.
    Seen = Info;
    HintStr = "Changed";
    CanShow = Allow;
  });
  MoveOver(Target);
  AdvanceTimeAndProcess(600);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(App->HintWindow()->Caption(), "Changed");
  EXPECT_EQ(Seen.HintControl, Target);
  EXPECT_EQ(Seen.HintStr, "Short tip");
  EXPECT_EQ(Seen.HideTimeout, App->HintHidePause());
  // The position is relative to the control, not to the screen: it is the default point of
  // MoveOver.
  EXPECT_EQ(Seen.CursorPos, TPoint(20, 10));
  // The hint on show is taken down first, and the mouse leaves and returns, so that the handler is
  // asked again, this time with Allow false.
  App->CancelHint();
  Allow = false;
  MoveOver(Other);
  MoveOver(Target);
  AdvanceTimeAndProcess(600);
  EXPECT_FALSE(HintShowing());
}

TEST_F(HintTest, ReshowTimeoutMaxWidthAndColourComeFromTheHintInfo) {
  Integer Shows = 0;
  App->SetHintColor(clYellow);
  App->SetOnShowHint([&](String& HintStr, bool&, THintInfo& Info) {
    ++Shows;
    // The application's hint colour is filled in before the handler runs, so a handler that wants
    // another has to replace it.
    EXPECT_EQ(Info.HintColor, clYellow);
    // The number at the end makes the caption tell which call of the handler it came from.
    HintStr = "word word word word word word word word " + std::to_string(Shows);
    Info.HintMaxWidth = 80;
    Info.ReshowTimeout = 100;
  });
  MoveOver(Target);
  AdvanceTimeAndProcess(500);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(Shows, 1);
  TRect R;
  GetWindowRect(App->HintWindow()->Handle(), &R);
  // HintMaxWidth limits the text, not the window, so 8 pixels are allowed on top for the space
  // around it.
  EXPECT_LE(R.Width(), 80 + 8);
  EXPECT_GT(R.Height(), 30);  // wrapped onto several lines
  EXPECT_EQ(App->HintWindow()->Color(), clYellow);
  // The hint asks again after ReshowTimeout (a changing hint, such as a clock's).
  AdvanceTimeAndProcess(100);
  EXPECT_EQ(Shows, 2);
  EXPECT_EQ(App->HintWindow()->Caption().back(), '2');
}

TEST_F(HintTest, AHintControlFreedWhileItsHintIsPendingIsForgotten) {
  MoveOver(Target);
  AdvanceTimeAndProcess(100);
  ASSERT_EQ(App->HintControl(), Target);
  // Freed in the middle of the pause. The application must drop its reference now, since the clock
  // is then moved well past the moment the hint was due. Nothing after this line may use Target.
  delete Target;
  EXPECT_EQ(App->HintControl(), nullptr);
  AdvanceTimeAndProcess(1000);
  EXPECT_FALSE(HintShowing());
}

TEST_F(HintTest, ShortAndLongHints) {
  EXPECT_EQ(GetShortHint("a|b"), "a");
  EXPECT_EQ(GetLongHint("a|b"), "b");
  EXPECT_EQ(GetShortHint("plain"), "plain");
  // Without a bar the whole text serves as both the short and the long hint.
  EXPECT_EQ(GetLongHint("plain"), "plain");
  EXPECT_EQ(GetShortHint(""), "");
}

TEST_F(HintTest, AnotherControlRightAfterAHintUsesTheShortPause) {
  auto* Second = new TTestEdit(F);
  Second->SetParent(F);
  Second->SetBounds(200, 10, 100, 30);
  Second->SetHint("Second");
  Second->SetShowHint(true);
  App->SetHintShortPause(50);
  MoveOver(Target);
  AdvanceTimeAndProcess(500);
  ASSERT_TRUE(HintShowing());
  MoveOver(Second);
  // Moving onto another control hides the old hint at once. The new one needs only the 50 ms of
  // HintShortPause because a hint was on show; after a full pause nothing would be visible yet
  // when it is checked below.
  EXPECT_FALSE(HintShowing());
  AdvanceTimeAndProcess(50);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(App->HintWindow()->Caption(), "Second");
}

TEST_F(HintTest, TheHintWindowClassAndTheHintDataComeFromTheHintInfo) {
  SetHintWindowClass(TOwnHintWindow::StaticClass());
  Integer Token = 0;
  App->SetOnShowHint([&](String&, bool&, THintInfo& Info) { Info.HintData = &Token; });
  MoveOver(Target);
  AdvanceTimeAndProcess(500);
  ASSERT_TRUE(HintShowing());
  // The cast succeeds only if the application made its hint window from the class that was set,
  // even though it knows it as a THintWindow.
  auto* W = dynamic_cast<TOwnHintWindow*>(App->HintWindow());
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->Data, &Token);
  // The class is set for the whole program, not for this test's form, so it has to be put back.
  // Null stands for the standard THintWindow.
  SetHintWindowClass(nullptr);
  EXPECT_EQ(HintWindowClass(), THintWindow::StaticClass());
}

TEST_F(HintTest, IdleTimeShowsTheLongHintOfTheControlUnderTheMouse) {
  Integer Changes = 0;
  App->SetOnHint([&](TObject*) { ++Changes; });
  MoveOver(Target);
  // Gives the wait inside HandleMessage something to end on; with an empty queue it would raise
  // EMessageLoopStalled.
  Headless->SetOnIdle([&] { PostMessage(App->Handle(), WM_NULL, 0, 0); });
  App->HandleMessage();
  EXPECT_EQ(App->Hint(), "The long text");
  EXPECT_EQ(Changes, 1);
  MoveOver(Other);
  // Two turns, because a turn that finds a message waiting takes it and does not go idle.
  App->HandleMessage();
  App->HandleMessage();
  EXPECT_EQ(App->Hint(), "");
  // OnHint comes when the text changes, not on each idle turn: once for the long hint and once for
  // going back to empty.
  EXPECT_EQ(Changes, 2);
}

// ---------------------------------------------------------------- actions

TEST_F(ApplicationTest, ActionsAskTheApplicationFirstThenTheActiveForm) {
  TForm* F = MakeForm();
  auto* Target = new TActionTarget(F);
  F->Show();
  Drain();
  // Precondition for the rest: the action reaches Target through the active form, which owns it.
  ASSERT_EQ(Screen()->ActiveCustomForm(), F);
  TAction A(nullptr);
  bool AppHandles = false;
  Integer AppAsked = 0;
  App->SetOnActionExecute([&](TBasicAction* Action, bool& Handled) {
    EXPECT_EQ(Action, &A);
    ++AppAsked;
    Handled = AppHandles;
  });
  // With Handled left false the action goes on to the form's components, and Target takes it. In
  // the second round the application handles it and Target's count stays at 1. Execute answers
  // true both times.
  EXPECT_TRUE(A.Execute());
  EXPECT_EQ(AppAsked, 1);
  EXPECT_EQ(Target->Executed, 1);
  AppHandles = true;
  EXPECT_TRUE(A.Execute());
  EXPECT_EQ(AppAsked, 2);
  EXPECT_EQ(Target->Executed, 1);
}

// ---------------------------------------------------------------- the screen

TEST_F(ApplicationTest, CursorSlotsWithoutACursorAnswerTheDefaultOne) {
  TScreen* S = Screen();
  const HCURSOR Default = S->Cursors(crDefault);
  ASSERT_NE(Default, nullptr);
  EXPECT_EQ(S->Cursors(crArrow), LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(S->Cursors(crHourGlass), LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(S->Cursors(crIBeam), LoadCursor(nullptr, IDC_IBEAM));
  // Null is the real value of crNone, so it must not be mistaken for an empty slot, which answers
  // the default cursor.
  EXPECT_EQ(S->Cursors(crNone), nullptr);
  // The first free slot from 1 up is the one that answers the default.
  Integer Free = 1;
  while (S->Cursors(Free) != Default) ++Free;
  EXPECT_EQ(Free, 1);
  // It has to differ from the default cursor, as the search below recognises a free slot only by
  // its answering the default. Cursors loaded without an instance are shared by the system and
  // need no destroying.
  const HCURSOR Mine = LoadCursor(nullptr, IDC_CROSS);
  S->SetCursors(1, Mine);
  EXPECT_EQ(S->Cursors(1), Mine);
  Free = 1;
  while (S->Cursors(Free) != Default) ++Free;
  EXPECT_EQ(Free, 2);
  S->SetCursors(1, nullptr);
  EXPECT_EQ(S->Cursors(1), Default);
}

TEST_F(ApplicationTest, TheScreenCursorWinsOverTheControls) {
  TScreen* S = Screen();
  EXPECT_EQ(S->Cursor(), crDefault);
  S->SetCursor(crHourGlass);
  // The cursor changes with the call itself, with no mouse move in between.
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(ControlApplicationHooks().ScreenCursor(), crHourGlass);
  S->SetCursor(crDefault);
  EXPECT_EQ(ControlApplicationHooks().ScreenCursor(), crDefault);
  EXPECT_EQ(ControlApplicationHooks().CursorHandle(crIBeam), LoadCursor(nullptr, IDC_IBEAM));
  // The table decides: a cursor set for a slot is what the controls get.
  const HCURSOR Mine = LoadCursor(nullptr, IDC_HAND);
  S->SetCursors(5, Mine);
  EXPECT_EQ(ControlApplicationHooks().CursorHandle(5), Mine);
  // Empties the slot again, so that the table is left as it was found.
  S->SetCursors(5, nullptr);
}

TEST_F(ApplicationTest, MonitorsAndWorkAreas) {
  // A loses 40 pixels at the bottom to its work area and B 30 at the top, so bounds and work area
  // cannot be confused in the checks. B starts where A ends, at 1920.
  TBackendMonitor A{TRect(0, 0, 1920, 1080), TRect(0, 0, 1920, 1040), true, "A"};
  TBackendMonitor B{TRect(1920, 0, 3200, 1024), TRect(1920, 30, 3200, 1024), false, "B"};
  Headless->SetMonitors({A, B});
  TScreen* S = Screen();
  ASSERT_EQ(S->MonitorCount(), 2);
  EXPECT_TRUE(S->Monitors(0)->Primary());
  EXPECT_EQ(S->PrimaryMonitor(), S->Monitors(0));
  TMonitor* M = S->MonitorFromRect(TRect(2000, 100, 2100, 200));
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->BoundsRect(), B.Bounds);
  EXPECT_EQ(M->WorkareaRect(), B.WorkArea);
  EXPECT_EQ(M->Width(), 1280);
  EXPECT_EQ(S->MonitorFromPoint(TPoint(5000, 5000), mdNull), nullptr);
  // The point is beyond B's right edge at 3200, so B is nearer than A. For a point on no monitor
  // the last argument decides: none, the nearest or the primary one.
  EXPECT_EQ(S->MonitorFromPoint(TPoint(5000, 10), mdNearest), M);
  EXPECT_EQ(S->MonitorFromPoint(TPoint(5000, 10), mdPrimary), S->Monitors(0));
  ExpectRaises<EListError>([&] { S->Monitors(2); }, "List index out of bounds (2)");
  // An empty list does not mean no monitors: the backend goes back to its single standard one of
  // 1920 pixels in width.
  Headless->SetMonitors({});
  ASSERT_EQ(S->MonitorCount(), 1);
  EXPECT_EQ(S->WorkAreaRect(), TRect(0, 0, 1920, 1040));
  EXPECT_EQ(S->Width(), 1920);
  EXPECT_EQ(S->PixelsPerInch(), 96);
}

TEST_F(ApplicationTest, FontsAndSystemFonts) {
  TStrings* Fonts = Screen()->Fonts();
  ASSERT_GT(Fonts->Count(), 0);
  // Each name is compared with the one before it, which is enough to prove the whole list sorted.
  // Equal neighbours are allowed.
  for (Integer I = 1; I < Fonts->Count(); ++I) EXPECT_LE(AnsiCompareText(Fonts->Strings(I - 1), Fonts->Strings(I)), 0);
  EXPECT_FALSE(Screen()->HintFont()->Name().empty());
  EXPECT_FALSE(Screen()->MenuFont()->Name().empty());
  EXPECT_EQ(Screen()->HintFont()->Color(), clInfoText);
}

}  // namespace
}  // namespace vx::test
