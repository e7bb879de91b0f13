// Bounds, alignment, anchors, constraints, scaling, parent font and colour,
// text and the errors of TControl and TWinControl.

#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/tests/ControlsTestSupport.h"

namespace vx::test {

// Checks layout and property rules on controls that have no window, so results can be read right
// after each call, without handling messages. The fixture makes a 200 x 100 parent P, Child adds
// controls to it, and the tests change one side and compare the bounds or properties of the other.
// P frees its children when it is deleted in TearDown, so a test that deletes P itself must leave
// null or a new control in the field. The last test builds the same kind of tree from form text,
// for which TProbe and TBox need the class data implemented here.
VX_IMPLEMENT_CLASS(TProbe)
VX_IMPLEMENT_CLASS(TBox)

namespace {

// Controls without windows: alignment and properties work before any handle.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    P = new TProbe(nullptr);
    P->SetName("P");
    P->SetBounds(0, 0, 200, 100);
  }
  // Deleting null does nothing, so a test may have deleted P already as long as it cleared the
  // field.
  void TearDown() override { delete P; }
  // Bounds and alignment are set while the control has no parent, so joining P is what lays it
  // out, starting from R. The control has no owner and is freed through its parent.
  template <class T = TBox>
  T* Child(TAlign A, const TRect& R) {
    auto* C = new T(nullptr);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    C->SetAlign(A);
    C->SetParent(P);
    return C;
  }
  TProbe* P = nullptr;
};

// The order of adding does not decide the layout: the client control comes first here and still
// gets the rest. Top and bottom take 10 and 20 of the height over the full width, left and right
// take 30 and 40 of the width between them, and 30,10 to 160,80 remains.
TEST_F(LayoutTest, AlignedControlsFillTheSidesInTheClassLibrarysOrder) {
  struct TCase {
    TAlign Align;
    // Only the thickness survives alignment: the height for top and bottom, the width for left and
    // right.
    TRect Start;
    TRect Expected;
  };
  // Added in this order to a 200 x 100 parent: the client control takes what is left.
  const TCase Cases[] = {
      {alClient, Bounds(5, 5, 5, 5), TRect(30, 10, 160, 80)},
      {alTop, Bounds(0, 0, 50, 10), TRect(0, 0, 200, 10)},
      {alBottom, Bounds(0, 0, 50, 20), TRect(0, 80, 200, 100)},
      {alLeft, Bounds(0, 0, 30, 5), TRect(0, 10, 30, 80)},
      {alRight, Bounds(0, 0, 40, 5), TRect(160, 10, 200, 80)},
  };
  std::vector<TControl*> Made;
  for (const TCase& T : Cases) Made.push_back(Child(T.Align, T.Start));
  for (std::size_t I = 0; I < Made.size(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Made[I]->BoundsRect(), Cases[I].Expected);
  }
  // Resizing the parent realigns.
  P->SetBounds(0, 0, 300, 200);
  // The sides keep their thickness, so the client area ends at 300 - 40 = 260 and 200 - 20 = 180.
  EXPECT_EQ(Made[0]->BoundsRect(), TRect(30, 10, 260, 180));
  EXPECT_EQ(Made[2]->BoundsRect(), TRect(0, 180, 300, 200));
  // A hidden control gives its space back.
  Made[1]->SetVisible(false);
  EXPECT_EQ(Made[0]->BoundsRect(), TRect(30, 0, 260, 180));
}

TEST_F(LayoutTest, TwoTopControlsStackByTheirTopAndAMovedOneGoesFirst) {
  TControl* T1 = Child(alTop, Bounds(0, 0, 10, 10));
  TControl* T2 = Child(alTop, Bounds(0, 50, 10, 20));
  EXPECT_EQ(T1->BoundsRect(), TRect(0, 0, 200, 10));
  EXPECT_EQ(T2->BoundsRect(), TRect(0, 10, 200, 30));
  // Both controls now have a top of 0, and the tie goes to the one being moved. T2 takes 0 to 20
  // and pushes T1 down to 20 to 30.
  T2->SetTop(0);
  EXPECT_EQ(T2->BoundsRect(), TRect(0, 0, 200, 20));
  EXPECT_EQ(T1->BoundsRect(), TRect(0, 20, 200, 30));
}

TEST_F(LayoutTest, ChangingTheAlignmentTurnsOrRestoresTheExplicitBounds) {
  TControl* C = Child(alNone, Bounds(5, 6, 30, 10));
  C->SetAlign(alTop);
  EXPECT_EQ(C->BoundsRect(), TRect(0, 0, 200, 10));
  EXPECT_EQ(C->ExplicitWidth(), 30) << "alignment leaves the explicit bounds alone";
  // The bounds come back from the explicit values, which were last set before the first alignment.
  C->SetAlign(alNone);
  EXPECT_EQ(C->BoundsRect(), Bounds(5, 6, 30, 10));
  EXPECT_EQ(C->Anchors(), DefaultAnchors());
  C->SetAlign(alTop);
  // The control is 200 x 10 at this point. Swapped it is 10 x 200, and left alignment keeps the
  // width of 10 and fits the height to the parent's 100. Without the swap it would fill the whole
  // width.
  C->SetAlign(alLeft);
  EXPECT_EQ(C->BoundsRect(), TRect(0, 0, 10, 100)) << "top to left swaps width and height first";
}

// Margins start at 3 on each side, so T is inset by 3 and keeps its height of 10. It uses 3 + 10 +
// 3 = 16 of the height, and C begins 2 below that, at 18. Its other edges are 1, 200 - 3 = 197 and
// 100 - 4 = 96.
TEST_F(LayoutTest, AlignWithMarginsKeepsTheMarginsAroundTheControl) {
  TControl* T = Child(alTop, Bounds(0, 0, 10, 10));
  T->SetAlignWithMargins(true);
  EXPECT_EQ(T->BoundsRect(), TRect(3, 3, 197, 13));
  TControl* C = Child(alClient, Bounds(0, 0, 1, 1));
  C->SetAlignWithMargins(true);
  C->Margins()->SetBounds(1, 2, 3, 4);
  EXPECT_EQ(C->BoundsRect(), TRect(1, 18, 197, 96));
  // Padding shifts the area in which children are aligned, and the margins are added to it: 10 + 3
  // = 13 for T and 10 + 1 = 11 for C.
  P->Padding()->SetBounds(10, 0, 0, 0);
  EXPECT_EQ(T->BoundsRect(), TRect(13, 3, 197, 13));
  EXPECT_EQ(C->BoundsRect(), TRect(11, 18, 197, 96));
}

// The parent grows by 100 across and 50 down. A right anchor alone moves the control by 100, to
// 120. Anchors on two opposite sides stretch it instead, from 30 to 130 wide or from 20 to 70
// high.
TEST_F(LayoutTest, AnchorsKeepDistancesWhenTheParentResizes) {
  struct TCase {
    TAnchors Anchors;
    TRect After;
  };
  const TCase Cases[] = {
      {TAnchors{akLeft, akTop}, Bounds(20, 10, 30, 20)},
      {TAnchors{akRight, akTop}, Bounds(120, 10, 30, 20)},
      {TAnchors{akLeft, akRight, akTop}, Bounds(20, 10, 130, 20)},
      {TAnchors{akLeft, akTop, akBottom}, Bounds(20, 10, 30, 70)},
      {TAnchors{akTop}, Bounds(38, 10, 30, 20)},  // its centre stays at the same fraction: 35/200 -> 53/300
  };
  for (const TCase& T : Cases) {
    // Goes back to the starting size before the child is added, because the distances that the
    // anchors keep are measured against the parent's size at that time.
    P->SetBounds(0, 0, 200, 100);
    TControl* C = Child(alNone, Bounds(20, 10, 30, 20));
    C->SetAnchors(T.Anchors);
    P->SetBounds(0, 0, 300, 150);
    EXPECT_EQ(C->BoundsRect(), T.After);
    delete C;
  }
}

TEST_F(LayoutTest, ConstraintsLimitTheSizeAndTheirEventsCanChangeIt) {
  TControl* C = Child(alNone, Bounds(0, 0, 50, 50));
  C->Constraints()->SetMaxWidth(40);
  EXPECT_EQ(C->Width(), 40) << "applied at once";
  C->Constraints()->SetMinHeight(60);
  EXPECT_EQ(C->Height(), 60);
  // The minimum height of 60 still holds, so the requested 10 x 10 becomes 10 x 60.
  C->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(C->BoundsRect(), TRect(0, 0, 10, 60));
  C->Constraints()->SetMaxHeight(30);
  EXPECT_EQ(C->Constraints()->MinHeight(), 30) << "a maximum below the minimum lowers it";
  EXPECT_EQ(C->Height(), 30);
  // The handler refuses a width of exactly 13. A refused change leaves the old bounds, so the
  // width stays 10.
  C->SetOnCanResize([](TObject*, Integer& W, Integer&, bool& Resize) { Resize = W != 13; });
  C->SetWidth(13);
  EXPECT_EQ(C->Width(), 10) << "refused";
  TControl* Client = Child(alClient, Bounds(0, 0, 1, 1));
  // The constraint wins over the alignment: the client control stays 25 high although more room is
  // free.
  Client->Constraints()->SetMaxHeight(25);
  EXPECT_EQ(Client->Height(), 25);
}

TEST_F(LayoutTest, AConstraintCrossingItsPairMovesThePairWithIt) {
  struct TCase {
    const char* What;
    // A pointer to the setter under test, so one loop can cover the four limits.
    void (TSizeConstraints::*Set)(Integer);
    Integer Value;
    // The limits expected afterwards. Zero means no limit, so a maximum of 0 does not count as
    // below the minimum and leaves the 20 alone, and a negative minimum is stored as 0.
    Integer MinW, MaxW, MinH, MaxH;
  };
  // Each case starts from minimum 20 and maximum 80 both ways.
  const TCase Cases[] = {
      {"min width above max", &TSizeConstraints::SetMinWidth, 90, 90, 90, 20, 80},
      {"max width below min", &TSizeConstraints::SetMaxWidth, 10, 10, 10, 20, 80},
      {"no max width", &TSizeConstraints::SetMaxWidth, 0, 20, 0, 20, 80},
      {"negative min width", &TSizeConstraints::SetMinWidth, -5, 0, 80, 20, 80},
      {"min height above max", &TSizeConstraints::SetMinHeight, 90, 20, 80, 90, 90},
      {"max height below min", &TSizeConstraints::SetMaxHeight, 10, 20, 80, 10, 10},
      {"max height inside", &TSizeConstraints::SetMaxHeight, 50, 20, 80, 20, 50},
  };
  for (const TCase& T : Cases) {
    // Has no control behind it, so the limits are tested without any resizing.
    TSizeConstraints C(nullptr);
    C.SetMinWidth(20);
    C.SetMaxWidth(80);
    C.SetMinHeight(20);
    C.SetMaxHeight(80);
    Integer Changes = 0;
    // Attached after the four starting values are set, so the count covers the tested call alone.
    // It must be one even when that call moves both limits of a pair.
    C.SetOnChange([&](TObject*) { ++Changes; });
    (C.*T.Set)(T.Value);
    EXPECT_EQ(C.MinWidth(), T.MinW) << T.What;
    EXPECT_EQ(C.MaxWidth(), T.MaxW) << T.What;
    EXPECT_EQ(C.MinHeight(), T.MinH) << T.What;
    EXPECT_EQ(C.MaxHeight(), T.MaxH) << T.What;
    EXPECT_EQ(Changes, 1) << T.What;
    (C.*T.Set)(T.Value);
    EXPECT_EQ(Changes, 1) << T.What << ": the same value again changes nothing";
  }
}

TEST_F(LayoutTest, ParentFontAndColourFollowTheParentWithNotifications) {
  auto* Own = new TProbe(nullptr);
  Own->SetParent(P);
  auto* G = Child(alNone, Bounds(0, 0, 5, 5));
  Integer Notified = 0;
  // Counts the message and then passes it on to WndProc. Without that call G would not react to it
  // and would keep its old font.
  G->SetWindowProc([&, G](TMessage& M) {
    if (M.Msg == CM_PARENTFONTCHANGED) ++Notified;
    G->WndProc(M);
  });
  P->Font()->SetName("DejaVu Sans");
  P->Font()->SetHeight(-20);
  EXPECT_EQ(G->Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(G->Font()->Height(), -20);
  // One notification for the name and one for the height, as each change of the parent's font is
  // passed on by itself.
  EXPECT_EQ(Notified, 2);
  EXPECT_TRUE(G->ParentFont());
  G->Font()->SetHeight(-9);
  EXPECT_FALSE(G->ParentFont()) << "an own font stops following";
  P->Font()->SetHeight(-30);
  EXPECT_EQ(G->Font()->Height(), -9);
  // Following again takes over the parent's current height of -30 at once, without waiting for the
  // next change.
  G->SetParentFont(true);
  EXPECT_EQ(G->Font()->Height(), -30);

  P->SetColor(clRed);
  EXPECT_EQ(G->Color(), clRed);
  EXPECT_EQ(Own->Color(), clRed);
  EXPECT_EQ(Own->Brush()->Color(), clRed) << "a windowed control's brush follows its colour";
  G->SetColor(clLime);
  EXPECT_FALSE(G->ParentColor());
  P->SetColor(clBlue);
  EXPECT_EQ(G->Color(), clLime);
  G->SetParentColor(true);
  EXPECT_EQ(G->Color(), clBlue);
  // The replacement refers to the local counter, which is gone when TearDown deletes G, so it has
  // to be removed before the test returns.
  G->SetWindowProc(nullptr);
}

TEST_F(LayoutTest, ParentBiDiModeCtl3DAndShowHintFollowToo) {
  TControl* G = Child(alNone, Bounds(0, 0, 5, 5));
  P->SetBiDiMode(bdRightToLeft);
  P->SetCtl3D(false);
  P->SetShowHint(true);
  EXPECT_EQ(G->BiDiMode(), bdRightToLeft);
  EXPECT_TRUE(G->UseRightToLeftAlignment());
  EXPECT_TRUE(G->UseRightToLeftReading());
  EXPECT_TRUE(G->UseRightToLeftScrollBar());
  EXPECT_FALSE(G->Ctl3D());
  EXPECT_TRUE(G->ShowHint());
  // Reading order is one part of the full mode: here text still reads right to left, while the
  // alignment and the scroll bar stay on the normal side.
  G->SetBiDiMode(bdRightToLeftReadingOnly);
  EXPECT_FALSE(G->UseRightToLeftAlignment());
  EXPECT_TRUE(G->UseRightToLeftReading());
  EXPECT_FALSE(G->UseRightToLeftScrollBar());
}

TEST_F(LayoutTest, ChangeScaleScalesBoundsFontConstraintsAndChildren) {
  TControl* G = Child(alNone, Bounds(10, 10, 20, 30));
  // Detached from the parent's font so that the height of -12 is its own, and scaling it to -18
  // can be told from inheriting it.
  G->SetParentFont(false);
  G->Font()->SetHeight(-12);
  G->Constraints()->SetMaxWidth(100);
  // The factor is 3/2. Position and size are both scaled, so 10,10 with 20 x 30 becomes 15,15 with
  // 30 x 45, which ends at 45,60.
  P->ScaleBy(3, 2);
  EXPECT_EQ(P->BoundsRect(), TRect(0, 0, 300, 150));
  EXPECT_EQ(G->BoundsRect(), TRect(15, 15, 45, 60));
  EXPECT_EQ(G->Font()->Height(), -18);
  EXPECT_EQ(G->Constraints()->MaxWidth(), 150);
  EXPECT_DOUBLE_EQ(G->ScaleFactor(), 1.5);
  EXPECT_DOUBLE_EQ(P->ScaleFactor(), 1.5);
  EXPECT_FALSE(G->ParentFont());
}

TEST_F(LayoutTest, TextLivesInTheControlUntilItHasAWindow) {
  TControl* G = Child(alNone, Bounds(0, 0, 5, 5));
  Integer Changes = 0;
  G->SetWindowProc([&, G](TMessage& M) {
    if (M.Msg == CM_TEXTCHANGED) ++Changes;
    G->WndProc(M);
  });
  G->SetText("Grüße");
  EXPECT_EQ(G->Text(), "Grüße");
  EXPECT_EQ(G->Caption(), "Grüße");
  // The length counts bytes: two of the five letters take two bytes each in UTF-8.
  EXPECT_EQ(G->GetTextLen(), 7);
  G->SetCaption("Grüße");
  EXPECT_EQ(Changes, 1) << "the same text changes nothing";
  char Buf[4];
  // The buffer of 4 leaves 3 bytes for text beside the terminator. The third would be the first
  // half of a two-byte letter, so the copy stops after 2.
  EXPECT_EQ(G->Perform(WM_GETTEXT, sizeof Buf, reinterpret_cast<LPARAM>(Buf)), 2) << "no split character";
  EXPECT_STREQ(Buf, "Gr");
  G->SetWindowProc(nullptr);
}

TEST_F(LayoutTest, ParentsMayNotMakeALoop) {
  ExpectRaises<EInvalidOperation>([&] { P->SetParent(P); }, "A control cannot have itself as its parent");
  auto* Inner = new TProbe(nullptr);
  Inner->SetParent(P);
  // The check has to climb the chain of parents, as P is the parent of Inner and not Inner itself.
  // A refused call must leave P without a parent.
  ExpectRaises<EInvalidOperation>([&] { P->SetParent(Inner); }, "A control cannot have itself as its parent");
  EXPECT_EQ(P->Parent(), nullptr);
}

TEST_F(LayoutTest, AChildWindowNeedsAParentWindow) {
  auto* Lone = new TProbe(nullptr);
  Lone->SetName("Lone");
  ExpectRaises<EInvalidOperation>([&] { Lone->HandleNeeded(); }, "Control 'Lone' has no parent window");
  EXPECT_FALSE(Lone->HandleAllocated());
  // Lone never got a parent that would free it, so the test does.
  delete Lone;
}

TEST_F(LayoutTest, ControlsIndexOutOfRangeRaises) {
  ExpectRaises<EListError>([&] { P->Controls(0); }, "List index out of bounds (0)");
  Child(alNone, Bounds(0, 0, 1, 1));
  EXPECT_NE(P->Controls(0), nullptr);
  ExpectRaises<EListError>([&] { P->Controls(-1); }, "List index out of bounds (-1)");
}

TEST_F(LayoutTest, ChildrenAreFreedWithTheirParent) {
  bool Gone = false;
  // Reports its destruction through the flag, which has to outlive it.
  struct TWatch : TBox {
    bool* Flag;
    explicit TWatch(bool* F) : TBox(nullptr), Flag(F) {}
    ~TWatch() override { *Flag = true; }
  };
  auto* W = new TWatch(&Gone);
  W->SetParent(P);
  delete P;
  // TearDown deletes the field again, so it must not keep the old address.
  P = nullptr;
  EXPECT_TRUE(Gone);
}

// A component form read from text: children get their parent through the
// streaming protocol and keep their published bounds.
TEST_F(LayoutTest, ControlsStreamWithTheirParents) {
  // The reader creates the children from the class names in the text, so both classes must be
  // known by name before reading starts.
  RegisterClass(TProbe::StaticClass());
  RegisterClass(TBox::StaticClass());
  const char* Text =
      "object P: TProbe\n"
      "  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n"
      "  object Box1: TBox\n    Left = 5\n    Top = 6\n    Width = 7\n    Height = 8\n    Hint = 'tip'\n  end\n"
      "  object Inner: TProbe\n    Left = 50\n    Top = 10\n    Width = 40\n    Height = 30\n"
      "    Margins.Left = 9\n"
      "    object Box2: TBox\n      Left = 1\n      Top = 2\n      Width = 3\n      Height = 4\n    end\n"
      "  end\n"
      "end\n";
  TStringStream In(Text);
  TMemoryStream Bin;
  ObjectTextToBinary(&In, &Bin);
  // Writing left the position at the end, and the reader starts at the current position.
  Bin.SetPosition(0);
  // Replaces the fixture's parent with a bare one, so the values checked below can only come from
  // the stream.
  delete P;
  P = new TProbe(nullptr);
  {
    TReader Reader(&Bin);
    Reader.ReadRootComponent(P);
  }
  ASSERT_EQ(P->ControlCount(), 2);
  auto* Box1 = dynamic_cast<TBox*>(P->FindComponent("Box1"));
  auto* Inner = dynamic_cast<TProbe*>(P->FindComponent("Inner"));
  ASSERT_NE(Box1, nullptr);
  ASSERT_NE(Inner, nullptr);
  EXPECT_EQ(Box1->Parent(), P);
  EXPECT_EQ(Box1->BoundsRect(), Bounds(5, 6, 7, 8));
  EXPECT_EQ(Box1->Hint(), "tip");
  EXPECT_EQ(Inner->Parent(), P);
  EXPECT_EQ(Inner->Margins()->Left(), 9);
  ASSERT_EQ(Inner->ControlCount(), 1);
  EXPECT_EQ(Inner->Controls(0)->Name(), "Box2");
  // The root owns each component that is read, even one nested deeper. Box2 therefore has Inner as
  // its parent but P as its owner.
  EXPECT_EQ(Inner->Controls(0)->Owner(), P);
  std::vector<TComponent*> Children;
  // Reports the direct children only, in the order of the text, so Box2 is not in the list.
  P->GetChildren([&](TComponent* C) { Children.push_back(C); }, P);
  EXPECT_EQ(Children, (std::vector<TComponent*>{Box1, Inner}));
}

}  // namespace
}  // namespace vx::test
