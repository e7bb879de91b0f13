// Status bars, progress bars, track bars, up-down buttons and tool bars:
// properties, injected keys and mouse, and their classic drawing.

#include <string>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/ComCtrlsTestSupport.h"

namespace vx::test {

using ComCtrlsBarsTest = ComCtrlsTest;

namespace {

// ---- status bar

using StatusBarTest = ComCtrlsBarsTest;

TEST_F(StatusBarTest, PanelsLieSideBySideAndTheLastTakesTheRest) {
  auto* Bar = new TStatusBar(Form);
  Bar->SetParent(Form);
  ShowForm();
  EXPECT_EQ(Bar->Align(), alBottom);
  EXPECT_EQ(Bar->Top() + Bar->Height(), Form->ClientHeight());
  TStatusPanel* A = Bar->Panels()->Add();
  A->SetText("Ready");
  A->SetWidth(80);
  TStatusPanel* B = Bar->Panels()->Add();
  B->SetText("Right");
  B->SetWidth(60);
  B->SetAlignment(taRightJustify);
  B->SetBevel(pbRaised);
  EXPECT_EQ(Bar->PanelRect(0), TRect(0, 2, 80, Bar->ClientHeight()));
  // B asked for a width of 60, but the last panel runs to the right end of the bar whatever its
  // Width says.
  EXPECT_EQ(Bar->PanelRect(1), TRect(80, 2, Bar->ClientWidth(), Bar->ClientHeight()));
  EXPECT_EQ(Bar->PanelAt(100, 10), 1);
  // Panels start at row 2, so row 0 belongs to none of them and gives -1. An index past the last
  // panel gives an empty rectangle instead of an exception.
  EXPECT_EQ(Bar->PanelAt(5, 0), -1);
  EXPECT_EQ(Bar->PanelRect(2), TRect());
  // A lowered panel has a dark top-left edge, a raised one a light one.
  EXPECT_EQ(PixelAt(Bar, 0, 8), Sys(clBtnShadow));
  EXPECT_EQ(PixelAt(Bar, 80, 8), Sys(clBtnHighlight));
  // The light right edge of the lowered panel is at column 77, short of the 80 where its PanelRect
  // ends.
  EXPECT_EQ(PixelAt(Bar, 77, 8), Sys(clBtnHighlight));
  // The size grip's diagonal lines sit in the bottom-right corner.
  bool GripSeen = false;
  const Integer W = Bar->ClientWidth(), H = Bar->ClientHeight();
  for (Integer X = W - 12; X < W; ++X)
    if (PixelAt(Bar, X, H - 3) == Sys(clBtnShadow)) GripSeen = true;
  EXPECT_TRUE(GripSeen);
  Bar->SetSizeGrip(false);
  GripSeen = false;
  // Stops one column earlier than the loop above: the last panel is raised, and its own dark right
  // edge in the final column could be mistaken for the grip.
  for (Integer X = W - 12; X < W - 1; ++X)
    if (PixelAt(Bar, X, H - 3) == Sys(clBtnShadow)) GripSeen = true;
  EXPECT_FALSE(GripSeen);
}

TEST_F(StatusBarTest, SimplePanelShowsSimpleTextInsteadOfThePanels) {
  auto* Bar = new TStatusBar(Form);
  Bar->SetParent(Form);
  Bar->Panels()->Add()->SetWidth(30);
  Bar->SetSimplePanel(true);
  Bar->SetSimpleText("All done");
  ShowForm();
  EXPECT_EQ(Bar->PanelRect(0), TRect(0, 2, Bar->ClientWidth(), Bar->ClientHeight()));
  EXPECT_EQ(Bar->PanelAt(100, 10), 0);
  // The text's ink near the left, none of it further on.
  auto Ink = [&](Integer X0, Integer X1) {
    // Any pixel that is not the face colour counts as ink. Rows 4 to 15 keep clear of the panel's
    // top edge, and the first call starts at column 3 to skip its left edge.
    for (Integer X = X0; X < X1; ++X)
      for (Integer Y = 4; Y < 16; ++Y)
        if (PixelAt(Bar, X, Y) != Sys(clBtnFace)) return true;
    return false;
  };
  EXPECT_TRUE(Ink(3, 60));
  EXPECT_FALSE(Ink(120, 180));
}

TEST_F(StatusBarTest, OwnerDrawPanelsGoToOnDrawPanel) {
  auto* Bar = new TStatusBar(Form);
  Bar->SetParent(Form);
  Bar->Panels()->Add()->SetWidth(50);
  Bar->Panels()->Add()->SetStyle(psOwnerDraw);
  std::vector<TRect> Rects;
  // Panel 0 keeps the text style, so the handler should see index 1 alone. It is set before
  // ShowForm because showing the form causes the painting that calls it.
  Bar->SetOnDrawPanel([&](TStatusBar* S, TStatusPanel* P, const TRect& R) {
    EXPECT_EQ(P->Index(), 1);
    Rects.push_back(R);
    S->Canvas()->Brush()->SetColor(clRed);
    S->Canvas()->FillRect(R);
  });
  ShowForm();
  ASSERT_FALSE(Rects.empty());
  // Panel 0 takes columns 0 to 49 and panel 1 starts at 50. The handler gets the area inside the
  // one pixel bevel, hence 51.
  EXPECT_EQ(Rects.back().Left, 51);
  EXPECT_EQ(PixelAt(Bar, 60, 10), clRed);
}

TEST_F(StatusBarTest, PanelsArePublishedAndNamedAfterTheirText) {
  TStatusBar Bar(nullptr);
  TStatusPanel* P = Bar.Panels()->Add();
  // A panel without text falls back to its class name, so it still has something to be listed
  // under. The bar needs neither owner nor parent for this.
  EXPECT_EQ(P->DisplayName(), "TStatusPanel");
  P->SetText("Line 1");
  EXPECT_EQ(P->DisplayName(), "Line 1");
  EXPECT_NE(GetPropInfo(&Bar, "Panels"), nullptr);
  EXPECT_NE(GetPropInfo(&Bar, "SimpleText"), nullptr);
  EXPECT_NE(GetPropInfo(P, "Bevel"), nullptr);
}

// ---- progress bar

using ProgressBarTest = ComCtrlsBarsTest;

TEST_F(ProgressBarTest, PositionStaysInRangeAndStepItStartsOver) {
  TProgressBar P(nullptr);
  struct TCase {
    const char* What;
    std::function<void()> Do;
    Integer Position;
  };
  // The cases share one bar and run in order, each starting from the position the previous one
  // left. StepIt starts over past the end: 95 + 10 = 105 is 5 beyond 100, so it lands on 5. StepBy
  // stops at the end instead: 30 + 300 gives 100. Moving Max or Min takes the position along, even
  // when the new Min of 60 is above the Max of 50.
  const TCase Cases[] = {
      {"step", [&] { P.StepIt(); }, 10},
      {"set", [&] { P.SetPosition(95); }, 95},
      {"step past the end", [&] { P.StepIt(); }, 5},
      {"above Max", [&] { P.SetPosition(150); }, 100},
      {"below Min", [&] { P.SetPosition(-1); }, 0},
      {"step by", [&] { P.StepBy(30); }, 30},
      {"step by past the end", [&] { P.StepBy(300); }, 100},
      {"Max lowered", [&] { P.SetMax(50); }, 50},
      {"Min raised", [&] { P.SetMin(60); }, 60},
  };
  for (const TCase& C : Cases) {
    C.Do();
    EXPECT_EQ(P.Position(), C.Position) << C.What;
  }
}

TEST_F(ProgressBarTest, TheBarFillsItsShareOfTheWellInBlocks) {
  auto* P = new TProgressBar(Form);
  P->SetParent(Form);
  P->SetBounds(10, 10, 204, 20);
  P->SetPosition(50);
  ShowForm();
  // The edge takes two pixels on each side, leaving a well of 200 in the width of 204. Half of
  // that is 100, so the bar runs from 2 to 102.
  EXPECT_EQ(P->BarRect(), TRect(2, 2, 102, 18));
  EXPECT_EQ(PixelAt(P, 0, 10), Sys(clBtnShadow));
  EXPECT_EQ(PixelAt(P, 4, 10), Sys(clHighlight));
  EXPECT_EQ(PixelAt(P, 150, 10), Sys(clBtnFace));
  // Blocks 10 wide (two thirds of 16) with gaps of two.
  EXPECT_EQ(PixelAt(P, 12, 10), Sys(clBtnFace));
  // The first block covers columns 2 to 11, the gap is 12 and 13, and the second block starts at
  // 14.
  EXPECT_EQ(PixelAt(P, 14, 10), Sys(clHighlight));
  P->SetSmooth(true);
  EXPECT_EQ(PixelAt(P, 12, 10), Sys(clHighlight));
  EXPECT_EQ(PixelAt(P, 103, 10), Sys(clBtnFace));
  P->SetOrientation(pbVertical);
  P->SetBounds(10, 10, 20, 104);
  // A vertical bar fills from the bottom: the well is rows 2 to 101, and the lower half of its 100
  // rows starts at 52.
  EXPECT_EQ(P->BarRect(), TRect(2, 52, 18, 102));
  EXPECT_EQ(PixelAt(P, 10, 90), Sys(clHighlight));
  EXPECT_EQ(PixelAt(P, 10, 20), Sys(clBtnFace));
}

// ---- track bar

class TrackBarTest : public ComCtrlsBarsTest {
 protected:
  // The base fixture has to run first because it provides the form. OnChange writes each new
  // position to Log, so a test can check how often it came as well as where the thumb ended.
  void SetUp() override {
    ComCtrlsBarsTest::SetUp();
    Track = new TTrackBar(Form);
    Track->SetParent(Form);
    Track->SetBounds(10, 10, 216, 45);
    Track->SetOnChange([this](TObject*) { Log.push_back(std::to_string(Track->Position())); });
    ShowForm();
  }
  TTrackBar* Track = nullptr;
};

TEST_F(TrackBarTest, KeysStepByLineAndPageAndGoToTheEnds) {
  Track->SetFocus();
  Run();
  Track->SetPageSize(3);
  struct TCase {
    Word Key;
    Integer Position;
  };
  // The range is 0 to 10, with a line step of 1 and the page of 3 set above. Up at 0 and Page Down
  // at 10 have nowhere to go, so eleven keys leave nine entries in Log.
  const TCase Cases[] = {{VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_LEFT, 1}, {VK_UP, 0},   {VK_UP, 0},
                         {VK_NEXT, 3},  {VK_NEXT, 6}, {VK_PRIOR, 3}, {VK_END, 10}, {VK_NEXT, 10}, {VK_HOME, 0}};
  for (const TCase& C : Cases) {
    Press(C.Key);
    EXPECT_EQ(Track->Position(), C.Position) << C.Key;
  }
  // OnChange comes only for a real change.
  EXPECT_EQ(Log, (std::vector<std::string>{"1", "2", "1", "0", "3", "6", "3", "10", "0"}));
  EXPECT_TRUE(Track->Focused());
}

TEST_F(TrackBarTest, ClicksBesideTheThumbPageAndDraggingTracks) {
  const TRect Ch = Track->ChannelRect();
  ClickAt(Track, TPoint(Ch.Right - 2, Mid(Ch).Y));
  // A click on the channel pages towards the pointer rather than jumping to it: the default page
  // of 2 gives 2, although the click was at the far end.
  EXPECT_EQ(Track->Position(), 2);
  ClickAt(Track, TPoint(Ch.Left + 1, Mid(Ch).Y));
  EXPECT_EQ(Track->Position(), 0);
  // Drag the thumb to the middle of the channel, then past the end.
  const TPoint Start = Track->ClientToScreen(Mid(Track->ThumbRect()));
  Headless->MouseDown(bmbLeft, Start);
  Run();
  Headless->MouseMove(Track->ClientToScreen(TPoint(Mid(Ch).X, Mid(Ch).Y)));
  Run();
  EXPECT_EQ(Track->Position(), 5);
  // The pointer is now 50 pixels beyond the channel with the button still held. The drag must go
  // on there and hold the position at Max.
  Headless->MouseMove(Track->ClientToScreen(TPoint(Ch.Right + 50, Mid(Ch).Y)));
  Run();
  EXPECT_EQ(Track->Position(), 10);
  Headless->MouseUp(bmbLeft, Track->ClientToScreen(TPoint(Ch.Right + 50, Mid(Ch).Y)));
  Run();
  // After the release the same kind of move must do nothing; a drag that had not ended would take
  // the thumb back to 0.
  Headless->MouseMove(Track->ClientToScreen(TPoint(Ch.Left, Mid(Ch).Y)));
  Run();
  EXPECT_EQ(Track->Position(), 10);
}

TEST_F(TrackBarTest, TheThumbIsDrawnWhereThePositionIs) {
  Track->SetPosition(10);
  const TRect T = Track->ThumbRect();
  EXPECT_EQ(T.Right, Track->ChannelRect().Right);
  EXPECT_EQ(PixelAt(Track, T.Left, Mid(T).Y), Sys(clBtnHighlight));
  EXPECT_EQ(PixelAt(Track, T.Right - 1, Mid(T).Y), Sys(cl3DDkShadow));
  // Tick marks below the thumb at every Frequency step.
  EXPECT_EQ(PixelAt(Track, Mid(T).X, T.Bottom + 3), Sys(clBtnText));
  Track->SetPosition(0);
  // T is the thumb's rectangle from before the move, so this checks that the old place was painted
  // over.
  EXPECT_EQ(PixelAt(Track, Mid(T).X, T.Top + 2), Sys(clBtnFace));
  EXPECT_LT(Track->ThumbRect().Left, 20);
  Track->SetMin(5);
  EXPECT_EQ(Track->Position(), 5);
  // Max goes below the current Min of 5, so Min is pulled down to 2 and the position follows it.
  Track->SetMax(2);
  EXPECT_EQ(Track->Min(), 2);
  EXPECT_EQ(Track->Position(), 2);
}

TEST_F(TrackBarTest, AVerticalBarTurnsRoundAndRunsDownwards) {
  Track->SetOrientation(trVertical);
  EXPECT_EQ(Track->Width(), 45);
  EXPECT_EQ(Track->Height(), 216);
  // At the full 216 the lower end would lie outside the form, where the click near the bottom of
  // the channel could not reach it.
  Track->SetHeight(150);  // within the form
  Run();
  const TRect Ch = Track->ChannelRect();
  EXPECT_GT(Ch.Height(), Ch.Width());
  ClickAt(Track, TPoint(Mid(Ch).X, Ch.Bottom - 2));
  // The minimum is at the top, so a click near the bottom pages upwards in value, from 0 to 2.
  EXPECT_EQ(Track->Position(), 2);
  const TRect T = Track->ThumbRect();
  EXPECT_GT(T.Top, Ch.Top + 8);
  // The thumb's length lies across the channel, so it is the width of the thumb when the bar is
  // vertical.
  EXPECT_EQ(T.Width(), Track->ThumbLength());
  Press(VK_DOWN);
  EXPECT_EQ(Track->Position(), 3);
  Press(VK_END);
  EXPECT_EQ(Track->ThumbRect().Bottom, Ch.Bottom);
}

// ---- up-down

class UpDownTest : public ComCtrlsBarsTest {
 protected:
  // Both handlers write to the same Log, which lets a test check their order. OnChanging answers
  // with AllowChange, so a test can refuse steps by clearing that flag. The controls are named
  // because the error messages checked further on contain the names.
  void SetUp() override {
    ComCtrlsBarsTest::SetUp();
    Edit = new TEdit(Form);
    Edit->SetName("Edit");
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 100, 21);
    Up = new TUpDown(Form);
    Up->SetName("Up");
    Up->SetParent(Form);
    Up->SetOnClick([this](TObject*, TUDBtnType B) { Log.push_back(B == btNext ? "next" : "prev"); });
    Up->SetOnChanging([this](TObject*, bool& Allow) {
      Log.push_back("changing");
      Allow = AllowChange;
    });
    ShowForm();
  }
  TEdit* Edit = nullptr;
  TUpDown* Up = nullptr;
  bool AllowChange = true;
};

TEST_F(UpDownTest, StepsStopAtTheEndsOrWrap) {
  Up->SetMin(0);
  Up->SetMax(3);
  Up->SetIncrement(2);
  struct TCase {
    TUDBtnType Button;
    Integer Position;
  };
  // Steps of 2 in the range 0 to 3 are cut off at the ends: 2 + 2 gives 3 rather than 4, and 1 - 2
  // gives 0.
  const TCase Cases[] = {{btNext, 2}, {btNext, 3}, {btNext, 3}, {btPrev, 1}, {btPrev, 0}};
  for (const TCase& C : Cases) {
    Up->Step(C.Button);
    EXPECT_EQ(Up->Position(), C.Position);
  }
  // At the end nothing changes, so OnChanging is not asked; OnClick comes anyway.
  EXPECT_EQ(Log, (std::vector<std::string>{"changing", "next", "changing", "next", "next", "changing", "prev",
                                           "changing", "prev"}));
  // Wrapping goes to the opposite end and drops the remainder: one step down from 0 gives 3, and
  // one step up from 3 gives 0.
  Up->SetWrap(true);
  Up->Step(btPrev);
  EXPECT_EQ(Up->Position(), 3);
  Up->Step(btNext);
  EXPECT_EQ(Up->Position(), 0);
  AllowChange = false;
  Up->Step(btNext);
  EXPECT_EQ(Up->Position(), 0);
  // AllowChange is still false, yet the position moves: OnChanging can refuse steps, not a
  // position set by code. The value 50 is held to Max.
  Up->SetPosition(50);
  EXPECT_EQ(Up->Position(), 3);
}

TEST_F(UpDownTest, TheAssociateShowsThePositionAndItsArrowKeysStep) {
  // Fixes the separator so that the expected "1,234" does not depend on the regional settings of
  // the machine.
  FormatSettings().ThousandSeparator = U',';
  // Max has to be raised before the position is set, because its default of 100 would cut 1234
  // down.
  Up->SetMax(5000);
  Up->SetPosition(1234);
  Up->SetIncrement(100);
  Up->SetAssociate(Edit);
  EXPECT_EQ(Edit->Text(), "1,234");
  // The up-down takes its place on the associate's right.
  EXPECT_EQ(Up->Left(), Edit->Left() + Edit->Width());
  EXPECT_EQ(Up->Height(), Edit->Height());
  // The up-down takes its width out of the edit, so the pair still ends at 110, where the edit
  // alone ended (10 + 100).
  EXPECT_EQ(Up->Left() + Up->Width(), 110);
  Edit->SetFocus();
  Run();
  // The edit has the focus and receives the key; the up-down acts on it by stepping 100, from 1234
  // to 1334. The focus stays in the edit.
  Press(VK_UP);
  EXPECT_EQ(Up->Position(), 1334);
  EXPECT_EQ(Edit->Text(), "1,334");
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(Edit->Text(), "1,134");
  EXPECT_TRUE(Edit->Focused());
  // What the user typed is where the next step starts.
  Edit->SetText("40");
  // The step reads the edit's text first: 40 + 100 gives 140, not a value based on the earlier
  // 1134.
  Up->Step(btNext);
  EXPECT_EQ(Edit->Text(), "140");
  Up->SetThousands(false);
  Up->SetPosition(2500);
  EXPECT_EQ(Edit->Text(), "2500");
  Up->SetArrowKeys(false);
  Press(VK_UP);
  EXPECT_EQ(Up->Position(), 2500);
}

TEST_F(UpDownTest, ClicksOnTheHalvesStepAndAHeldButtonRepeats) {
  Up->SetBounds(200, 10, 17, 40);
  Run();
  ClickAt(Up, TPoint(8, 5));
  EXPECT_EQ(Up->Position(), 1);
  ClickAt(Up, TPoint(8, 35));
  EXPECT_EQ(Up->Position(), 0);
  Headless->MouseDown(bmbLeft, Up->ClientToScreen(TPoint(8, 5)));
  Run();
  // The step comes with the press, not with the release as a button's click would.
  EXPECT_EQ(Up->Position(), 1);
  // The pressed arrow is drawn sunk: its top-left edge is dark.
  EXPECT_EQ(PixelAt(Up, 0, 0), Sys(clBtnShadow));
  // The first repeat comes 400 ms after the press: nothing at 399, a step one millisecond later.
  // The next follows after another 100 ms.
  AdvanceTimeAndProcess(399);
  EXPECT_EQ(Up->Position(), 1);
  AdvanceTimeAndProcess(1);
  EXPECT_EQ(Up->Position(), 2);
  AdvanceTimeAndProcess(100);
  EXPECT_EQ(Up->Position(), 3);
  Headless->MouseUp(bmbLeft, Up->ClientToScreen(TPoint(8, 5)));
  Run();
  // Half a second would be enough for several repeats, so an unchanged position shows that the
  // release stopped the timer.
  AdvanceTimeAndProcess(500);
  EXPECT_EQ(Up->Position(), 3);
  EXPECT_NE(PixelAt(Up, 0, 0), Sys(clBtnShadow));
}

TEST_F(UpDownTest, AssociateRulesAndFreeNotification) {
  ExpectRaises<EInvalidOperation>([&] { Up->SetAssociate(Up); }, "Up cannot be associated with an up-down control");
  Up->SetAssociate(Edit);
  auto* Other = new TUpDown(Form);
  Other->SetName("Other");
  Other->SetParent(Form);
  ExpectRaises<EInvalidOperation>([&] { Other->SetAssociate(Edit); }, "Edit is already associated with Up");
  // The refused call must leave Other without an associate, otherwise two up-downs would write to
  // the same edit.
  EXPECT_EQ(Other->Associate(), nullptr);
  delete Edit;
  EXPECT_EQ(Up->Associate(), nullptr);
  // With the edit gone, Step must work on the position alone and not touch the freed control.
  Up->Step(btNext);
  EXPECT_EQ(Up->Position(), 1);
}

TEST_F(UpDownTest, FreeingTheUpDownGivesTheAssociateItsKeysBack) {
  Up->SetAssociate(Edit);
  // The up-down acts on its associate's keys. If that link outlived it, the key press below would
  // reach a freed object.
  delete Up;
  Edit->SetFocus();
  Run();
  Edit->SetText("7");
  Press(VK_UP);
  EXPECT_EQ(Edit->Text(), "7");
}

// ---- tool bar

class ToolBarTest : public ComCtrlsBarsTest {
 protected:
  void SetUp() override {
    ComCtrlsBarsTest::SetUp();
    Bar = new TToolBar(Form);
    Bar->SetParent(Form);
    ShowForm();
  }
  // Style and group are set before the parent, so the button is complete when the bar first lays
  // it out. The form owns the button, while the bar is its parent and places it. Name serves as
  // caption and as the entry that a click adds to Log.
  TToolButton* AddButton(const char* Name, TToolButtonStyle Style = tbsButton, bool Grouped = false) {
    auto* B = new TToolButton(Form);
    B->SetName(Name);
    B->SetCaption(Name);
    B->SetStyle(Style);
    B->SetGrouped(Grouped);
    B->SetParent(Bar);
    B->SetOnClick([this, B](TObject*) { Log.push_back(B->Name()); });
    return B;
  }
  TToolBar* Bar = nullptr;
};

TEST_F(ToolBarTest, ButtonsAreLaidOutInARow) {
  TToolButton* A = AddButton("A");
  TToolButton* S = AddButton("S", tbsSeparator);
  TToolButton* B = AddButton("B");
  EXPECT_EQ(Bar->ButtonCount(), 3);
  EXPECT_EQ(Bar->Buttons(2), B);
  EXPECT_EQ(B->Index(), 2);
  EXPECT_EQ(A->BoundsRect(), TRect(0, 0, 23, 22));
  EXPECT_EQ(S->BoundsRect(), TRect(23, 0, 31, 22));
  // A button is 23 wide and a separator 8: the separator ends at 23 + 8 = 31, and B runs from
  // there to 54.
  EXPECT_EQ(B->BoundsRect(), TRect(31, 0, 54, 22));
  // The bar decides where a button goes.
  B->SetLeft(100);
  EXPECT_EQ(B->Left(), 31);
  Bar->SetButtonWidth(30);
  Bar->SetIndent(4);
  // The indent of 4, A's new width of 30 and the separator's unchanged 8 add up to 42.
  EXPECT_EQ(B->BoundsRect(), TRect(42, 0, 72, 22));
  delete S;
  EXPECT_EQ(B->Left(), 34);
  ExpectRaises<EListError>([&] { Bar->Buttons(2); }, "List index out of bounds (2)");
  // With captions every button is as wide as the widest caption needs.
  A->SetCaption("Open the file");
  Bar->SetShowCaptions(true);
  EXPECT_GT(A->Width(), 30);
  EXPECT_EQ(B->Width(), A->Width());
  EXPECT_EQ(B->Left(), 4 + A->Width());
}

TEST_F(ToolBarTest, OtherControlsKeepTheirPlaceAndWidthAmongTheButtons) {
  TToolButton* A = AddButton("A");
  TToolButton* B = AddButton("B");
  // A combo box placed between the two, as a form resource places it.
  auto* Combo = new TComboBox(Form);
  Combo->SetBounds(30, 5, 100, 21);
  Combo->SetParent(Bar);
  auto* Hidden = new TEdit(Form);
  Hidden->SetBounds(40, 0, 50, 22);
  // A hidden control must take no room in the row. If it did, its width of 50 would push the
  // others along.
  Hidden->SetVisible(false);
  Hidden->SetParent(Bar);
  // Left decides the order, not the final place: 200 puts B behind the combo box, and the layout
  // then moves it to 23 + 100 = 123.
  B->SetLeft(200);
  EXPECT_EQ(A->BoundsRect(), TRect(0, 0, 23, 22));
  EXPECT_EQ(Combo->Left(), 23);
  EXPECT_EQ(Combo->Width(), 100);
  EXPECT_EQ(Combo->Top(), (22 - Combo->Height()) / 2);
  EXPECT_EQ(B->BoundsRect(), TRect(123, 0, 146, 22));
  // A button added later goes to the end, after the combo box too.
  TToolButton* C = AddButton("C");
  EXPECT_EQ(C->Left(), 146);
  EXPECT_EQ(Combo->Left(), 23);
}

TEST_F(ToolBarTest, ClicksAndCheckButtonsInGroups) {
  TToolButton* Plain = AddButton("Plain");
  TToolButton* Check = AddButton("Check", tbsCheck);
  TToolButton* G1 = AddButton("G1", tbsCheck, true);
  TToolButton* G2 = AddButton("G2", tbsCheck, true);
  AddButton("Sep", tbsSeparator);
  TToolButton* G3 = AddButton("G3", tbsCheck, true);
  ClickAt(Plain, TPoint(5, 5));
  EXPECT_FALSE(Plain->Down());
  ClickAt(Check, TPoint(5, 5));
  EXPECT_TRUE(Check->Down());
  ClickAt(Check, TPoint(5, 5));
  EXPECT_FALSE(Check->Down());
  ClickAt(G1, TPoint(5, 5));
  ClickAt(G3, TPoint(5, 5));
  EXPECT_TRUE(G1->Down());
  EXPECT_TRUE(G3->Down());  // behind the separator: another group
  ClickAt(G2, TPoint(5, 5));
  EXPECT_FALSE(G1->Down());
  EXPECT_TRUE(G2->Down());
  // The down button of a group stays down unless AllowAllUp.
  ClickAt(G2, TPoint(5, 5));
  EXPECT_TRUE(G2->Down());
  G1->SetAllowAllUp(true);
  EXPECT_TRUE(G2->AllowAllUp());
  ClickAt(G2, TPoint(5, 5));
  EXPECT_FALSE(G2->Down());
  G1->SetDown(true);
  G2->SetDown(true);
  // Setting Down in code follows the group rule as well: G2 going down brings G1 up. It raises no
  // OnClick, so Log below holds the mouse clicks alone.
  EXPECT_FALSE(G1->Down());
  EXPECT_EQ(Log, (std::vector<std::string>{"Plain", "Check", "Check", "G1", "G3", "G2", "G2", "G2"}));
  // Released off the button: no click.
  Log.clear();
  Headless->MouseDown(bmbLeft, Plain->ClientToScreen(TPoint(5, 5)));
  Run();
  // Row 60 is well below the 22 high button, so the release happens outside it.
  Headless->MouseUp(bmbLeft, Plain->ClientToScreen(TPoint(5, 60)));
  Run();
  EXPECT_TRUE(Log.empty());
}

TEST_F(ToolBarTest, ButtonsAreDrawnRaisedOrFlatWithTheirImages) {
  TImageList Images(nullptr);
  Images.SetWidth(16);
  Images.SetHeight(16);
  TBitmap Red(16, 16);
  Red.SetPixelFormat(pf24bit);
  Red.Canvas()->Brush()->SetColor(clRed);
  Red.Canvas()->FillRect(TRect(0, 0, 16, 16));
  Images.Add(&Red, nullptr);
  Bar->SetImages(&Images);
  TToolButton* A = AddButton("A");
  A->SetImageIndex(0);
  Run();
  ASSERT_EQ(Images.Count(), 1);
  // A 16 pixel image centred in the 23 by 22 button covers its middle, so (11, 11) shows the image
  // and column 0 the button's edge.
  EXPECT_EQ(PixelAt(A, 11, 11), clRed);
  EXPECT_EQ(PixelAt(A, 0, 10), Sys(clBtnHighlight));
  A->SetDown(true);
  EXPECT_EQ(PixelAt(A, 0, 10), Sys(cl3DDkShadow));
  A->SetDown(false);
  Bar->SetFlat(true);
  EXPECT_EQ(PixelAt(A, 0, 10), Sys(clBtnFace));
  // Under the mouse a flat button shows its edge.
  Headless->MouseMove(A->ClientToScreen(TPoint(10, 10)));
  Run();
  EXPECT_EQ(PixelAt(A, 0, 10), Sys(clBtnHighlight));
  Bar->SetImages(nullptr);
  EXPECT_EQ(PixelAt(A, 11, 11), Sys(clBtnFace));
}

TEST_F(ToolBarTest, AFreedImageListIsForgotten) {
  auto* Images = new TImageList(nullptr);
  Bar->SetImages(Images);
  delete Images;
  // The bar does not own the list, so it has to drop its pointer when the list is freed; a later
  // paint would otherwise use freed memory.
  EXPECT_EQ(Bar->Images(), nullptr);
}

TEST(ComCtrlsPublished, TheControlsPublishTheirProperties) {
  struct TCase {
    TClass Class;
    std::vector<const char*> Names;
  };
  const TCase Cases[] = {
      {TTabControl::StaticClass(), {"Tabs", "TabIndex", "OnChange", "OnChanging", "TabStop"}},
      {TPageControl::StaticClass(), {"ActivePage", "OnChange", "OnChanging", "Align"}},
      {TTabSheet::StaticClass(), {"Caption", "PageIndex", "TabVisible", "OnShow", "OnHide"}},
      {TStatusBar::StaticClass(), {"Panels", "SimplePanel", "SimpleText", "SizeGrip", "OnDrawPanel"}},
      {TProgressBar::StaticClass(), {"Min", "Max", "Position", "Step", "Smooth", "Orientation"}},
      {TUpDown::StaticClass(), {"Associate", "Min", "Max", "Position", "Increment", "Wrap", "OnClick", "OnChanging"}},
      {TTrackBar::StaticClass(), {"Min", "Max", "Position", "Frequency", "Orientation", "OnChange"}},
      {TToolBar::StaticClass(), {"Images", "Flat", "ShowCaptions", "ButtonWidth", "ButtonHeight"}},
      {TToolButton::StaticClass(), {"Style", "Grouped", "Down", "ImageIndex", "Caption", "OnClick"}},
      {TTreeView::StaticClass(), {"ShowButtons", "ShowLines", "OnChange", "OnExpanding", "OnCollapsing"}},
      {TMonthCalendar::StaticClass(), {"Date", "MinDate", "MaxDate", "FirstDayOfWeek", "OnClick"}},
  };
  // Property information is looked up by class, so no control has to be created. The message names
  // class and property, because one loop covers all the cases.
  for (const TCase& C : Cases)
    for (const char* N : C.Names) EXPECT_NE(GetPropInfo(C.Class, N), nullptr) << C.Class->ClassName() << "." << N;
  // Defaults are written down for the streaming to leave them out.
  TUpDown U(nullptr);
  EXPECT_EQ(GetOrdProp(&U, GetPropInfo(&U, "Max")), 100);
  // A class must be registered under its name so that streaming can create the control from a form
  // resource.
  EXPECT_EQ(FindClass("TPageControl"), TPageControl::StaticClass());
}

}  // namespace
}  // namespace vx::test
