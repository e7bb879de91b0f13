// Painting, mouse input, capture, mouse enter and leave, drag and drop and
// the re-creation and destruction of windows, on the headless backend.

#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/tests/ControlsTestSupport.h"

namespace vx::test {
namespace {

// Drives a small tree of controls through the headless backend and checks the events, pixels and
// input state that follow. Tests add graphic and windowed controls to the white root R, with
// bounds in the client coordinates of their parent. Screen turns a point of R into the screen
// position that the Headless calls take, and At reads the pixel at such a point. Input is queued
// first and takes effect in Drain, so the checks on events follow a Drain. Handlers and logging
// controls append strings to a list that is compared as a whole, so a missing, extra or misplaced
// event fails the test.
class InputTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    R = MakeRoot();
    R->SetColor(clWhite);
    // Handles what making and colouring the root left pending, so that a test starts from a
    // settled window.
    Drain();
  }
  // Made anew for each test, since the framework builds a fresh fixture object per test. The tests
  // add children to it and never delete it themselves.
  TProbe* R = nullptr;
};

// Right and bottom edges are exclusive: Box starts at 10 and is 20 wide, so it covers 10 to 29.
// That is why 29,29 is blue and 30,30 is already the parent's red.
TEST_F(InputTest, TheParentPaintsItsGraphicChildrenOverItsBackground) {
  R->SetColor(clRed);
  TBox* Box = Add<TBox>(R, "Box", Bounds(10, 10, 20, 20));
  Box->SetColor(clBlue);
  TBox* Hidden = Add<TBox>(R, "Hidden", Bounds(50, 10, 20, 20));
  Hidden->SetColor(clLime);
  // Hidden covers 50 to 69 across, so the point 55,15 lies inside it and would be lime if it were
  // painted.
  Hidden->SetVisible(false);
  TProbe* Win = Add<TProbe>(R, "Win", Bounds(100, 10, 30, 30));
  Win->SetColor(clYellow);
  Drain();
  EXPECT_EQ(At(5, 5), clRed);
  EXPECT_EQ(At(10, 10), clBlue);
  EXPECT_EQ(At(29, 29), clBlue);
  EXPECT_EQ(At(30, 30), clRed);
  EXPECT_EQ(At(55, 15), clRed) << "hidden controls are not painted";
  EXPECT_EQ(At(110, 20), clYellow) << "a windowed child paints itself";
  EXPECT_GT(Box->Paints, 0);
  EXPECT_EQ(Hidden->Paints, 0);

  // A graphic control in front of a windowed sibling is painted by the parent
  // only where the sibling's window is not.
  Box->SetColor(clFuchsia);
  Box->Repaint();
  EXPECT_EQ(At(20, 20), clFuchsia);
  // A move has to refresh two places: 15,15 was inside the old bounds and must show the parent
  // again, and 45,45 is inside the new ones, which cover 40 to 49.
  Box->SetBounds(40, 40, 10, 10);
  EXPECT_EQ(At(15, 15), clRed) << "the old place is repainted";
  EXPECT_EQ(At(45, 45), clFuchsia);
}

// PaintTo has to walk the whole tree, graphic children and windowed ones with their own children,
// and add up the offsets. Inner sits at 5,5 in Win, which sits at 100,10 in R, so it covers 105 to
// 114 across and 15 to 24 down, and 107,17 must be lime.
TEST_F(InputTest, PaintToDrawsTheControlAndItsChildrenOnAnotherCanvas) {
  R->SetColor(clRed);
  TBox* Box = Add<TBox>(R, "Box", Bounds(10, 10, 20, 20));
  Box->SetColor(clBlue);
  TProbe* Win = Add<TProbe>(R, "Win", Bounds(100, 10, 30, 30));
  Win->SetColor(clYellow);
  TBox* Inner = Add<TBox>(Win, "Inner", Bounds(5, 5, 10, 10));
  Inner->SetColor(clLime);
  TBitmap B;
  // With 24 bits per pixel each colour channel keeps its full value, so the pixels can be compared
  // with the colour constants exactly.
  B.SetPixelFormat(pf24bit);
  B.SetSize(200, 100);
  R->PaintTo(B.Canvas(), 0, 0);
  EXPECT_EQ(B.Canvas()->Pixels(5, 5), clRed);
  EXPECT_EQ(B.Canvas()->Pixels(15, 15), clBlue);
  EXPECT_EQ(B.Canvas()->Pixels(101, 11), clYellow);
  EXPECT_EQ(B.Canvas()->Pixels(107, 17), clLime);
  EXPECT_EQ(At(15, 15), clBlue) << "the screen is left as it was";
}

// A windowed control that draws nothing: what shows is its background.
class TPlain : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
};

TEST_F(InputTest, TheBackgroundIsTheBrushOrTheParentsWithParentBackground) {
  R->SetColor(clRed);
  auto* P = Add<TPlain>(R, "P", Bounds(10, 10, 40, 40));
  P->SetColor(clLime);
  EXPECT_EQ(At(20, 20), clLime);
  // The control keeps its own lime colour but stops using it for the background, so the red of R
  // shows at the same point.
  P->SetParentBackground(true);
  EXPECT_TRUE(P->ParentBackground());
  EXPECT_EQ(At(20, 20), clRed);
}

// Buffering may change how pixels reach the window but not which ones, so the checks are the same
// kind as for direct painting. The child never sets the property itself and takes the value from
// R.
TEST_F(InputTest, DoubleBufferedControlsPaintTheSame) {
  R->SetColor(clNavy);
  R->SetDoubleBuffered(true);
  TBox* Box = Add<TBox>(R, "Box", Bounds(10, 10, 20, 20));
  Box->SetColor(clAqua);
  R->Invalidate();
  EXPECT_EQ(At(5, 5), clNavy);
  EXPECT_EQ(At(15, 15), clAqua);
  auto* Child = Add<TProbe>(R, "Child", Bounds(100, 100, 20, 20));
  EXPECT_TRUE(Child->DoubleBuffered()) << "from the parent";
  EXPECT_TRUE(Child->ParentDoubleBuffered());
}

// The outer bounds stay 100 x 80 while the client area shrinks from each bordered side. A border
// of 4 takes 8 both ways and leaves 92 x 72. An inner bevel of width 2 on four edges takes 4 more
// and leaves 88 x 68. With the top edge alone, only 2 come off the height, which gives 92 x 70.
TEST_F(InputTest, BorderWidthAndBevelsAreInTheNonClientArea) {
  auto* P = Add<TProbe>(R, "P", Bounds(10, 10, 100, 80));
  P->SetColor(clLime);
  Drain();
  EXPECT_EQ(P->ClientRect(), TRect(0, 0, 100, 80));
  P->SetBorderWidth(4);
  EXPECT_EQ(P->ClientRect(), TRect(0, 0, 92, 72));
  P->SetBevelKind(bkFlat);
  // With the outer bevel off and the inner one raised, just one bevel counts towards the client
  // size, so the width of 2 is taken once per edge.
  P->SetBevelOuter(bvNone);
  P->SetBevelInner(bvRaised);
  P->SetBevelWidth(2);
  EXPECT_EQ(P->ClientRect(), TRect(0, 0, 88, 68));
  P->SetBevelEdges(TBevelEdges{beTop});
  EXPECT_EQ(P->ClientRect(), TRect(0, 0, 92, 70));
  Drain();
  EXPECT_EQ(At(11, 11), clLime) << "the border is drawn with the brush";
  EXPECT_EQ(At(20, 20), clLime);
  // The client origin is the control's 10,10 plus the border of 4, plus the 2 of the top bevel
  // downwards only: 14,16.
  EXPECT_EQ(P->ClientToScreen(TPoint(0, 0)), Screen(14, 16));
}

// A graphic control that logs its mouse events.
class TMouseBox : public TBox {
 public:
  using TBox::TBox;
  // Entries stand in the order of the calls, with coordinates relative to the control. Tests clear
  // it to drop the events of their own preparation.
  std::vector<std::string> Events;

 protected:
  // Logs before calling the inherited method, as the other overrides here do, so that events
  // raised from inside that method land after this entry. The button is written as its ordinal, 0
  // for the left one.
  void MouseDown(TMouseButton B, TShiftState S, Integer X, Integer Y) override {
    Events.push_back("down " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y) +
                     (S.Contains(ssDouble) ? " double" : ""));
    TBox::MouseDown(B, S, X, Y);
  }
  void MouseMove(TShiftState S, Integer X, Integer Y) override {
    Events.push_back("move " + std::to_string(X) + "," + std::to_string(Y) + (S.Contains(ssLeft) ? " left" : ""));
    TBox::MouseMove(S, X, Y);
  }
  void MouseUp(TMouseButton B, TShiftState S, Integer X, Integer Y) override {
    Events.push_back("up " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y));
    TBox::MouseUp(B, S, X, Y);
  }
  void Click() override {
    Events.push_back("click");
    TBox::Click();
  }
  void DblClick() override {
    Events.push_back("dblclick");
    TBox::DblClick();
  }
};

// The press at 25,30 in R is 5,10 in Box, whose corner is at 20,20. While the button is down, Box
// holds the capture and gets moves far outside its bounds: 200,150 arrives as 180,130. The release
// ends the capture and still reaches Box, but makes no click since the pointer has left it.
TEST_F(InputTest, GraphicControlsGetMouseInputWithCaptureWhileTheButtonIsDown) {
  auto* Box = Add<TMouseBox>(R, "Box", Bounds(20, 20, 40, 40));
  Headless->MouseMove(Screen(25, 30));
  Headless->MouseDown(bmbLeft, Screen(25, 30));
  Drain();
  EXPECT_EQ(GetCaptureControl(), Box);
  EXPECT_TRUE(Box->MouseCapture());
  Headless->MouseMove(Screen(200, 150));
  Headless->MouseUp(bmbLeft, Screen(200, 150));
  Drain();
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(Box->Events, (std::vector<std::string>{"move 5,10", "down 0 5,10", "move 180,130 left", "up 0 180,130"}))
      << "outside: no click";
  Box->Events.clear();
  // The pointer is still at 200,150 from the release, so this click first moves it, which is why
  // the expected list opens with a move.
  Headless->Click(bmbLeft, Screen(30, 30));
  Drain();
  EXPECT_EQ(Box->Events, (std::vector<std::string>{"move 10,10", "down 0 10,10", "click", "up 0 10,10"}))
      << "Click comes before MouseUp, as in the class library";
  Box->Events.clear();
  Headless->MouseMove(Screen(100, 100));
  Drain();
  EXPECT_TRUE(Box->Events.empty()) << "the parent's part of the window is not the box's";
}

TEST_F(InputTest, ADoubleClickNeedsDoubleClicksInTheControlStyle) {
  auto* Box = Add<TMouseBox>(R, "Box", Bounds(20, 20, 40, 40));
  // Puts the pointer in place beforehand, so that the lists below hold no move entries.
  Headless->MouseMove(Screen(30, 30));
  Drain();
  Box->Events.clear();
  // The second press of the pair gives DblClick and a MouseDown with ssDouble, and its release
  // brings no second click.
  Headless->DoubleClick(bmbLeft, Screen(30, 30));
  Drain();
  EXPECT_EQ(Box->Events, (std::vector<std::string>{"down 0 10,10", "click", "up 0 10,10", "dblclick",
                                                   "down 0 10,10 double", "up 0 10,10"}));
  Box->SetControlStyle(Box->ControlStyle() - TControlStyle{csDoubleClicks});
  Box->Events.clear();
  // Lets the time for a double click run out, so that the next press is not paired with the clicks
  // before it. Without csDoubleClicks both presses then count as plain ones, each with its own
  // click.
  AdvanceTimeAndProcess(2000);
  Headless->DoubleClick(bmbLeft, Screen(30, 30));
  Drain();
  EXPECT_EQ(Box->Events,
            (std::vector<std::string>{"down 0 10,10", "click", "up 0 10,10", "down 0 10,10", "click", "up 0 10,10"}));
}

TEST_F(InputTest, MouseEnterAndLeaveFollowTheControlUnderTheMouse) {
  std::vector<std::string> Seen;
  // C is captured by value because the handlers run after Track has returned, when its parameter
  // is gone. Seen outlives the calls and is captured by reference.
  auto Track = [&](TControl* C) {
    C->SetOnMouseEnter([&, C](TObject*) { Seen.push_back("enter " + C->Name()); });
    C->SetOnMouseLeave([&, C](TObject*) { Seen.push_back("leave " + C->Name()); });
  };
  auto* Box = Add<TBox>(R, "Box", Bounds(20, 20, 40, 40));
  auto* Win = Add<TProbe>(R, "Win", Bounds(100, 20, 40, 40));
  Track(R);
  Track(Box);
  Track(Win);
  Drain();
  Headless->MouseMove(Screen(5, 5));
  Drain();
  Headless->MouseMove(Screen(30, 30));
  Drain();
  // A move within the same control must add nothing to the list; only a change of the control
  // under the pointer does.
  Headless->MouseMove(Screen(35, 35));
  Drain();
  Headless->MouseMove(Screen(110, 30));
  Drain();
  Headless->MouseMove(Screen(390, 290));
  Drain();
  // This point lies outside the root, so the last event is a leave with no enter after it.
  Headless->MouseMove(Screen(600, 600));
  Drain();
  EXPECT_EQ(Seen, (std::vector<std::string>{"enter Root", "leave Root", "enter Box", "leave Box", "enter Win",
                                            "leave Win", "enter Root", "leave Root"}));
}

// One notch is a delta of 120, so -240 makes two steps down and runs the handler twice. Each
// handler sets its last argument to true, which marks the step as handled and keeps it from the
// parent.
TEST_F(InputTest, TheWheelGoesToTheEventsThenUpAndDown) {
  auto* P = Add<TProbe>(R, "P", Bounds(20, 20, 100, 100));
  Integer Ups = 0, Downs = 0;
  P->SetOnMouseWheelUp([&](TObject*, TShiftState, TPoint, bool& H) { ++Ups, H = true; });
  P->SetOnMouseWheelDown([&](TObject*, TShiftState, TPoint, bool& H) { ++Downs, H = true; });
  P->SetFocus();
  Headless->Wheel(120, Screen(50, 50));
  Headless->Wheel(-240, Screen(50, 50));
  Drain();
  EXPECT_EQ(Ups, 1);
  EXPECT_EQ(Downs, 2);
  bool ParentSaw = false;
  R->SetOnMouseWheel([&](TObject*, TShiftState, Integer, TPoint, bool& H) { ParentSaw = H = true; });
  // With no handler for the way up, the next notch stays unhandled in P and moves on to R.
  P->SetOnMouseWheelUp(nullptr);
  Headless->Wheel(120, Screen(50, 50));
  Drain();
  EXPECT_TRUE(ParentSaw) << "an unhandled wheel goes to the parent";
}

// The remainder carries over with its sign: 60 gives no step, 60 + 90 = 150 gives one step up and
// leaves 30, and 30 - 150 = -120 gives exactly one step down and leaves nothing for the last notch
// to add to.
TEST_F(InputTest, PartsOfANotchAddUpToOneStep) {
  auto* P = Add<TProbe>(R, "P", Bounds(20, 20, 100, 100));
  Integer Ups = 0, Downs = 0;
  P->SetOnMouseWheelUp([&](TObject*, TShiftState, TPoint, bool& H) { ++Ups, H = true; });
  P->SetOnMouseWheelDown([&](TObject*, TShiftState, TPoint, bool& H) { ++Downs, H = true; });
  P->SetFocus();
  Headless->Wheel(60, Screen(50, 50));
  Drain();
  EXPECT_EQ(Ups, 0) << "half a notch waits";
  Headless->Wheel(90, Screen(50, 50));
  Drain();
  EXPECT_EQ(Ups, 1) << "30 left over";
  Headless->Wheel(-150, Screen(50, 50));
  Drain();
  EXPECT_EQ(Downs, 1) << "the 30 left over counts against the way down";
  Headless->Wheel(-120, Screen(50, 50));
  Drain();
  EXPECT_EQ(Downs, 2);
  EXPECT_EQ(Ups, 1);
}

// Follows one drag from press to drop. The states are logged as ordinals: 0 for enter, 2 for move
// and 1 for leave. The move to 210,20 is 10,10 in Target and logs an enter and a move, the next
// logs a move at 20,20, and the release logs a leave there before the drop.
TEST_F(InputTest, DragAndDropAcrossTwoControls) {
  auto* Source = Add<TMouseBox>(R, "Source", Bounds(10, 10, 40, 40));
  Source->SetDragMode(dmAutomatic);
  auto* Target = Add<TProbe>(R, "Target", Bounds(200, 10, 100, 100));
  auto* Refuser = Add<TBox>(R, "Refuser", Bounds(200, 150, 50, 50));
  std::vector<std::string> Seen;
  TObject* DroppedSource = nullptr;
  TPoint DropAt;
  Target->SetOnDragOver([&](TObject*, TObject* Src, Integer X, Integer Y, TDragState St, bool& Accept) {
    Seen.push_back("over " + std::to_string(St) + " " + std::to_string(X) + "," + std::to_string(Y));
    // The source arrives as the control itself, since no drag object of its own is supplied, so a
    // plain pointer comparison is enough.
    Accept = Src == Source;
  });
  Target->SetOnDragDrop([&](TObject*, TObject* Src, Integer X, Integer Y) {
    DroppedSource = Src;
    DropAt = TPoint(X, Y);
  });
  Refuser->SetOnDragOver([&](TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = false; });
  // A marker that is neither null nor a control, so an end event that never ran cannot be mistaken
  // for one that reported no target. It is compared and never dereferenced.
  TObject* EndTarget = reinterpret_cast<TObject*>(1);
  TPoint EndAt;
  Source->SetOnEndDrag([&](TObject*, TObject* T, Integer X, Integer Y) {
    EndTarget = T;
    EndAt = TPoint(X, Y);
  });
  // Makes the automatic drag wait until the pointer has moved a certain distance. The move by 2,1
  // below is too short, so the drag is pending but has no target yet.
  Mouse()->SetDragImmediate(false);
  Headless->MouseMove(Screen(20, 20));
  Drain();
  Source->Events.clear();
  Headless->MouseDown(bmbLeft, Screen(20, 20));
  Drain();
  EXPECT_TRUE(Source->Dragging());
  EXPECT_TRUE(IsDragging());
  EXPECT_TRUE(Source->Events.empty()) << "the press that starts an automatic drag is not a mouse down";
  Headless->MouseMove(Screen(22, 21));
  Drain();
  EXPECT_EQ(DragObject()->DragTarget(), nullptr) << "below the threshold";
  Headless->MouseMove(Screen(210, 20));
  Drain();
  Headless->MouseMove(Screen(220, 30));
  Drain();
  Headless->MouseUp(bmbLeft, Screen(220, 30));
  Drain();
  // The setting belongs to the shared Mouse object and not to a control, so it is set back to true
  // here, and the drags below run with that value.
  Mouse()->SetDragImmediate(true);
  EXPECT_FALSE(IsDragging());
  EXPECT_EQ(Seen, (std::vector<std::string>{"over 0 10,10", "over 2 10,10", "over 2 20,20", "over 1 20,20"}));
  EXPECT_EQ(DroppedSource, Source);
  EXPECT_EQ(DropAt, TPoint(20, 20));
  EXPECT_EQ(EndTarget, Target);
  EXPECT_EQ(EndAt, TPoint(20, 20));
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_TRUE(Source->Events.empty()) << "no click after a drag";

  // Dropped where nobody accepts: the drag ends with no target.
  DroppedSource = nullptr;
  Headless->MouseDown(bmbLeft, Screen(20, 20));
  Headless->MouseMove(Screen(210, 160));
  Headless->MouseUp(bmbLeft, Screen(210, 160));
  Drain();
  EXPECT_EQ(DroppedSource, nullptr);
  EXPECT_EQ(EndTarget, nullptr);

  // Escape cancels.
  Source->SetDragMode(dmManual);
  // The key press goes to the window with the focus, so R gets it before Escape is sent.
  R->SetFocus();
  Source->BeginDrag(true);
  EXPECT_TRUE(IsDragging());
  Headless->KeyPress(VK_ESCAPE);
  Drain();
  EXPECT_FALSE(IsDragging());
}

// A drag object of the source's own, freed by the library after the drop.
class TMyDrag : public TDragObjectEx {
 public:
  // Both pointers are written to later, by Finished and by the destructor, so the flags must
  // outlive the drag object.
  explicit TMyDrag(bool* Freed, bool* Accepted) : FFreed(Freed), FAccepted(Accepted) {}
  ~TMyDrag() override { *FFreed = true; }

 protected:
  void Finished(TObject*, Integer, Integer, bool Accepted) override { *FAccepted = Accepted; }

 private:
  bool* FFreed;
  bool* FAccepted;
};

// The handler hands its new object to the library through the reference, and the test never
// deletes it. EndDrag must call Finished and then destroy the object, which the two flags show.
// DragOver receives that drag object as the source here, and not the control.
TEST_F(InputTest, OnStartDragCanSupplyTheDragObject) {
  auto* Source = Add<TBox>(R, "Source", Bounds(10, 10, 40, 40));
  auto* Target = Add<TBox>(R, "Target", Bounds(100, 10, 40, 40));
  bool Freed = false, Accepted = false;
  TObject* Seen = nullptr;
  Source->SetOnStartDrag([&](TObject*, TDragObject*& Obj) { Obj = new TMyDrag(&Freed, &Accepted); });
  Target->SetOnDragOver([&](TObject*, TObject* Src, Integer, Integer, TDragState, bool& Accept) {
    Seen = Src;
    Accept = true;
  });
  Headless->MouseMove(Screen(20, 20));
  Drain();
  Source->BeginDrag(true);
  ASSERT_NE(dynamic_cast<TMyDrag*>(DragObject()), nullptr);
  Headless->MouseMove(Screen(110, 20));
  Drain();
  EXPECT_TRUE(IsDragObject(Seen)) << "a drag object that is no control's is the source itself";
  Source->EndDrag(true);
  EXPECT_TRUE(Accepted);
  EXPECT_TRUE(Freed);
  EXPECT_FALSE(IsDragging());
}

// A control whose window holds state the class does not: a selection kept
// in a window property, carried over re-creation by the hooks.
class TSelecting : public TProbe {
 public:
  using TProbe::TProbe;
  // A window without the property reads as 0, because GetProp returns null for it.
  Integer Selection() { return static_cast<Integer>(reinterpret_cast<UINT_PTR>(GetProp(Handle(), "Sel"))); }
  void SetSelection(Integer V) { SetProp(Handle(), "Sel", reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(V))); }
  Integer Saves = 0, Restores = 0;

 protected:
  // Must run while the old window still exists, as the selection is read from that window's
  // property.
  void SaveWindowState() override {
    ++Saves;
    FKept = Selection();
  }
  // Must run once the new window exists. The property went away with the old one, so the value
  // comes from FKept.
  void RestoreWindowState() override {
    ++Restores;
    SetSelection(FKept);
  }

 private:
  Integer FKept = 0;
};

// RecreateWnd destroys the window of S and, with it, the child windows, so both old handles must
// be dead afterwards. The control objects stay and supply the text, bounds and parent links for
// the new windows, while the selection survives only through the save and restore hooks, each of
// which must run once.
TEST_F(InputTest, RecreateWndKeepsTextBoundsChildrenAndDerivedState) {
  auto* S = Add<TSelecting>(R, "S", Bounds(10, 10, 200, 150));
  auto* Child = Add<TProbe>(S, "Child", Bounds(5, 5, 20, 20));
  auto* Box = Add<TBox>(S, "Box", Bounds(50, 5, 20, 20));
  S->SetText("kept text");
  S->SetSelection(42);
  S->SetFocus();
  HWND Old = S->Handle();
  HWND OldChild = Child->Handle();
  S->RecreateWnd();
  Drain();
  ASSERT_TRUE(S->HandleAllocated());
  EXPECT_NE(S->Handle(), Old);
  EXPECT_FALSE(IsWindow(Old));
  EXPECT_FALSE(IsWindow(OldChild));
  EXPECT_EQ(GetWindowTextString(S->Handle()), "kept text");
  EXPECT_EQ(S->Text(), "kept text");
  EXPECT_EQ(S->BoundsRect(), Bounds(10, 10, 200, 150));
  EXPECT_EQ(S->Selection(), 42);
  EXPECT_EQ(S->Saves, 1);
  EXPECT_EQ(S->Restores, 1);
  ASSERT_TRUE(Child->HandleAllocated());
  EXPECT_EQ(GetParent(Child->Handle()), S->Handle());
  EXPECT_EQ(Box->Parent(), S);
  EXPECT_TRUE(S->Focused()) << "the focus comes back";
  EXPECT_TRUE(S->Showing());
  EXPECT_TRUE(IsWindowVisible(Child->Handle()));
}

TEST_F(InputTest, AControlDestroyedWithCaptureMouseOverOrDragLeavesNoReference) {
  auto* Box = Add<TMouseBox>(R, "Box", Bounds(20, 20, 40, 40));
  Headless->MouseMove(Screen(30, 30));
  Headless->MouseDown(bmbLeft, Screen(30, 30));
  Drain();
  ASSERT_EQ(GetCaptureControl(), Box);
  // Starts a drag that waits for movement, so Box is deleted while it is the capture control, the
  // control under the mouse and the source of a pending drag.
  Box->BeginDrag(false);
  delete Box;
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_FALSE(IsDragging());
  // Input after the deletion would reach the dead control if the capture or the record of the
  // control under the mouse still pointed to it.
  Headless->MouseMove(Screen(35, 35));
  Headless->MouseUp(bmbLeft, Screen(35, 35));
  Headless->MouseMove(Screen(300, 200));
  Drain();
  EXPECT_EQ(R->ControlCount(), 0);

  auto* W = Add<TProbe>(R, "W", Bounds(20, 20, 40, 40));
  Headless->MouseMove(Screen(30, 30));
  Headless->MouseDown(bmbLeft, Screen(30, 30));
  Drain();
  ASSERT_EQ(GetCaptureControl(), W);
  // Copied first, because the handle is still needed for the lookup after W is gone.
  const HWND WH = W->Handle();
  // The timer and the posted message are both outstanding when the window goes. The 100 ms run
  // below is five timer periods long, so anything still aimed at W would have come up by then.
  SetTimer(WH, 1, 20, nullptr);
  PostMessage(WH, WM_USER, 0, 0);
  delete W;
  Headless->MouseUp(bmbLeft, Screen(30, 30));
  AdvanceTimeAndProcess(100);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(FindControl(WH), nullptr);
}

TEST_F(InputTest, FindControlAndFindVCLWindowFindTheControlsOfWindows) {
  auto* P = Add<TProbe>(R, "P", Bounds(20, 20, 100, 100));
  Drain();
  EXPECT_EQ(FindControl(P->Handle()), P);
  // Host is a plain window with no control behind it, so the lookup gives null.
  EXPECT_EQ(FindControl(Host), nullptr);
  EXPECT_EQ(FindVCLWindow(Screen(30, 30)), P);
  EXPECT_EQ(FindVCLWindow(Screen(5, 5)), R);
  auto* Box = Add<TBox>(P, "Box", Bounds(10, 10, 10, 10));
  // Box is at 10,10 in P, which is at 20,20 in R, so it covers 30 to 39 and holds the point 35,35.
  // Unlike FindVCLWindow, this search goes down to graphic controls.
  EXPECT_EQ(FindDragTarget(Screen(35, 35), false), Box);
  EXPECT_EQ(Box->ClientToScreen(TPoint(1, 2)), Screen(31, 32));
  EXPECT_EQ(Box->ScreenToClient(Screen(31, 32)), TPoint(1, 2));
  // The top of this tree is a TProbe and not a form, so there is no parent form, while the root
  // parent is still found.
  EXPECT_EQ(GetParentForm(Box), nullptr);
  EXPECT_EQ(GetRootParent(Box), R);
}

TEST_F(InputTest, ContextMenusRunTheEventThenThePopupHook) {
  // An invented address that stands for a menu. It must not be dereferenced, so the replacement
  // hooks are installed before it is assigned to Box.
  TPopupMenu* Menu = reinterpret_cast<TPopupMenu*>(0x10);
  TControl* ShownFor = nullptr;
  TPoint ShownAt;
  auto* Box = Add<TBox>(R, "Box", Bounds(20, 20, 40, 40));
  // The stand-in menu goes before the real hooks come back, also when a
  // check fails half-way: the real hooks would take it for a component.
  struct TRestore {
    TControl* Box;
    // Read when Restore is constructed, so Restore has to be declared before the hooks are
    // replaced. As the last of these locals it is also destroyed before ShownFor and ShownAt,
    // which the replacement hook refers to.
    TPopupMenuHooks Saved = PopupMenuHooks();
    ~TRestore() {
      Box->SetPopupMenu(nullptr);
      SetPopupMenuHooks(Saved);
    }
  } Restore{Box};
  SetPopupMenuHooks({nullptr, [&](TPopupMenu*, TControl* C, TPoint P) {
                       ShownFor = C;
                       ShownAt = P;
                     },
                     nullptr});
  Box->SetPopupMenu(Menu);
  std::vector<TPoint> Asked;
  // Leaves the last argument alone, so the request stays unhandled and goes on to the popup hook.
  Box->SetOnContextPopup([&](TObject*, TPoint P, bool&) { Asked.push_back(P); });
  // The message carries a screen position. The point 25,25 in R becomes 5,5 for the event of Box,
  // while the hook gets the screen position unchanged.
  R->Perform(WM_CONTEXTMENU, HandleToInt(R->Handle()), PointToLParam(Screen(25, 25)));
  EXPECT_EQ(Asked, (std::vector<TPoint>{TPoint(5, 5)})) << "client coordinates of the control";
  EXPECT_EQ(ShownFor, Box);
  EXPECT_EQ(ShownAt, Screen(25, 25));
  // A right click on the graphic control asks for its menu through the parent's window.
  ShownFor = nullptr;
  Headless->Click(bmbRight, Screen(30, 35));
  Drain();
  EXPECT_EQ(ShownFor, Box);
  EXPECT_EQ(ShownAt, Screen(30, 35));
}

}  // namespace
}  // namespace vx::test
