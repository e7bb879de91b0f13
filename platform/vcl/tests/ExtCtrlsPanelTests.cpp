// Panels, bevels, shapes, images, radio groups and splitters on the
// headless backend.

#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Puts panels, bevels, shapes, images, radio groups and splitters on a form and checks them by
// screen colour, bounds, property values and what survives streaming. ExtCtrlsTest makes the form
// and the helpers; SplitterTest adds two panels with a splitter between them and simulates drags.
// Pixels and mouse input need ShowForm first, and Run handles the messages that injected input
// leaves in the queue. The streaming tests write a component, rewind the stream and read it into a
// second instance without an owner.
class ExtCtrlsTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
  }
  template <class T>
  T* Add(const TRect& R, TWinControl* Parent = nullptr) {
    // The form is the owner even when Parent is another control, so a test deletes the result only
    // when it wants it gone early.
    auto* C = new T(Form);
    C->SetParent(Parent ? Parent : Form);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    return C;
  }
  void Run() { App->ProcessMessages(); }
  void ShowForm() {
    Form->Show();
    Run();
  }
  TColor At(TControl* C, Integer X, Integer Y) { return ScreenColorAt(C, X, Y); }
  // System colours such as clBtnFace are indexes rather than RGB values, so they must be resolved
  // before they can equal a colour read from the screen.
  static TColor Sys(TColor C) { return static_cast<TColor>(ColorToRGB(C)); }
  TForm* Form = nullptr;
};

TEST_F(ExtCtrlsTest, PanelBevelsAndClientArea) {
  auto* P = Add<TPanel>(TRect(10, 10, 110, 60));
  P->SetCaption("");
  ShowForm();
  // Raised outer bevel.
  EXPECT_EQ(At(P, 0, 0), Sys(clBtnHighlight));
  // The panel is 100 by 50, so (99, 49) is its last pixel, on the bottom right side of the bevel.
  EXPECT_EQ(At(P, 99, 49), Sys(clBtnShadow));
  EXPECT_EQ(At(P, 50, 25), Sys(clBtnFace));
  P->SetBevelOuter(bvLowered);
  P->SetBevelInner(bvRaised);
  P->SetBevelWidth(2);
  EXPECT_EQ(At(P, 0, 0), Sys(clBtnShadow));
  EXPECT_EQ(At(P, 1, 1), Sys(clBtnShadow));
  // With a width of 2 the outer bevel covers pixels 0 and 1, and the inner one starts at 2.
  EXPECT_EQ(At(P, 2, 2), Sys(clBtnHighlight));
  EXPECT_EQ(At(P, 99, 49), Sys(clBtnHighlight));
  // Aligned children stay inside the bevels.
  auto* Child = Add<TPanel>(TRect(0, 0, 10, 10), P);
  Child->SetAlign(alClient);
  // Two bevels of 2 pixels take 4 from each side, which turns 100 by 50 into the rectangle from
  // (4, 4) to (96, 46).
  EXPECT_EQ(Child->BoundsRect(), TRect(4, 4, 96, 46));
}

TEST_F(ExtCtrlsTest, BevelShapesDrawTheirLines) {
  struct TCase {
    TBevelShape Shape;
    TBevelStyle Style;
    TPoint First, Second;  // the shadow-or-highlight pair
  };
  // The bevel is 60 by 40, so a bottom line lies on rows 38 and 39 and a right line on columns 58
  // and 59.
  const TCase Cases[] = {{bsTopLine, bsLowered, {20, 0}, {20, 1}},
                         {bsBottomLine, bsLowered, {20, 38}, {20, 39}},
                         {bsLeftLine, bsRaised, {0, 20}, {1, 20}},
                         {bsRightLine, bsRaised, {58, 20}, {59, 20}}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Shape));
    auto* B = Add<TBevel>(TRect(10, 10, 70, 50));
    B->SetShape(C.Shape);
    B->SetStyle(C.Style);
    ShowForm();
    // A lowered line is shadow first, then highlight; a raised one has the two swapped.
    const TColor First = C.Style == bsLowered ? Sys(clBtnShadow) : Sys(clBtnHighlight);
    const TColor Second = C.Style == bsLowered ? Sys(clBtnHighlight) : Sys(clBtnShadow);
    EXPECT_EQ(At(B, C.First.X, C.First.Y), First);
    EXPECT_EQ(At(B, C.Second.X, C.Second.Y), Second);
    EXPECT_EQ(At(B, 30, 20), Sys(clBtnFace));
    // Each case puts its bevel in the same place, so the previous one has to go before the next is
    // drawn.
    delete B;
  }
}

TEST_F(ExtCtrlsTest, ShapeUsesItsPenAndBrush) {
  auto* S = Add<TShape>(TRect(10, 10, 110, 60));
  S->Brush()->SetColor(clRed);
  S->Pen()->SetColor(clBlue);
  ShowForm();
  EXPECT_EQ(At(S, 0, 0), clBlue);
  EXPECT_EQ(At(S, 50, 25), clRed);
  S->SetShape(stCircle);
  // A circle of the smaller side, centred: the corners are not painted.
  EXPECT_EQ(At(S, 2, 2), Sys(clBtnFace));
  EXPECT_EQ(At(S, 50, 25), clRed);
  // The circle's diameter is 50, the smaller side, and centring it in 100 makes it span 25 to 75.
  // At x = 10 the form shows through, even at half height.
  EXPECT_EQ(At(S, 10, 25), Sys(clBtnFace));
}

TEST_F(ExtCtrlsTest, ImageCanvasDrawsIntoItsBitmap) {
  auto* I = Add<TImage>(TRect(10, 10, 60, 40));
  ShowForm();
  // Asking for the canvas while the picture is empty creates a bitmap of the control's size, here
  // 50 by 30.
  TCanvas* C = I->Canvas();
  C->Brush()->SetColor(clLime);
  C->FillRect(TRect(0, 0, 50, 30));
  I->Invalidate();
  EXPECT_EQ(I->Picture()->Width(), 50);
  EXPECT_EQ(At(I, 25, 15), clLime);
  // Stretched and proportional placement.
  I->SetBounds(10, 10, 100, 100);
  EXPECT_EQ(I->DestRect(), TRect(0, 0, 50, 30));
  I->SetStretch(true);
  EXPECT_EQ(I->DestRect(), TRect(0, 0, 100, 100));
  I->SetProportional(true);
  I->SetCenter(true);
  // The scale is the smaller of 100/50 and 100/30, so 2: the picture becomes 100 by 60, and
  // centring leaves 20 pixels above and below.
  EXPECT_EQ(I->DestRect(), TRect(0, 20, 100, 80));
  // Auto size goes by the picture, not by the stretched rectangle, so the control shrinks back to
  // 50 by 30.
  I->SetAutoSize(true);
  EXPECT_EQ(I->Width(), 50);
  EXPECT_EQ(I->Height(), 30);
  // Another kind of graphic has no canvas to draw on.
  TIcon Icon;
  I->Picture()->SetGraphic(&Icon);
  ExpectRaises<EInvalidOperation>([&] { I->Canvas(); }, "Can only modify an image if it contains a bitmap");
}

TEST_F(ExtCtrlsTest, RadioGroupMakesAButtonPerItem) {
  auto* G = Add<TRadioGroup>(TRect(10, 10, 210, 130));
  G->SetCaption("Size");
  G->Items()->Add("Small");
  G->Items()->Add("Medium");
  G->Items()->Add("Large");
  Integer Clicks = 0;
  G->SetOnClick([&](TObject*) { ++Clicks; });
  ASSERT_EQ(G->ButtonCount(), 3);
  EXPECT_EQ(G->Buttons(1)->Caption(), "Medium");
  // -1 stands for no choice; adding items does not check one.
  EXPECT_EQ(G->ItemIndex(), -1);
  G->SetItemIndex(2);
  EXPECT_TRUE(G->Buttons(2)->Checked());
  // Choosing an item from code fires OnClick too, so the later mouse click brings the count to 2.
  EXPECT_EQ(Clicks, 1);
  ShowForm();
  Headless->Click(bmbLeft, G->Buttons(0)->ClientToScreen(TPoint(5, 5)));
  Run();
  EXPECT_EQ(G->ItemIndex(), 0);
  EXPECT_FALSE(G->Buttons(2)->Checked());
  EXPECT_EQ(Clicks, 2);
  // Arrows move the choice within the group.
  Headless->KeyPress(VK_DOWN);
  Run();
  EXPECT_EQ(G->ItemIndex(), 1);
  // Columns lay the buttons out side by side.
  G->SetColumns(3);
  // Three items in three columns make one row, so the first and the last share their top.
  EXPECT_EQ(G->Buttons(0)->Top(), G->Buttons(2)->Top());
  EXPECT_LT(G->Buttons(0)->Left(), G->Buttons(1)->Left());
  G->Items()->Delete(2);
  EXPECT_EQ(G->ButtonCount(), 2);
  // An index past the last button leaves ItemIndex at 1, the last valid one after the third item
  // was deleted.
  G->SetItemIndex(7);
  EXPECT_EQ(G->ItemIndex(), 1);
  // A button index out of range raises an error instead of returning null.
  ExpectRaises<EListError>([&] { G->Buttons(5); }, "List index out of bounds (5)");
}

TEST_F(ExtCtrlsTest, RadioGroupAndPanelStreamAndReadBack) {
  auto* G = Add<TRadioGroup>(TRect(10, 10, 210, 130));
  G->Items()->Add("One");
  G->Items()->Add("Two");
  G->SetItemIndex(1);
  G->SetColumns(2);
  auto* P = Add<TPanel>(TRect(10, 150, 110, 190));
  P->SetBevelOuter(bvLowered);
  P->SetAlignment(taLeftJustify);
  // The list type is spelled out because G and P are pointers to different classes, from which a
  // braced list cannot deduce a common element type.
  for (TWinControl* Src : std::initializer_list<TWinControl*>{G, P}) {
    TMemoryStream S;
    WriteComponent(S, Src);
    S.SetPosition(0);
    // The copy is created through the class reference of the source, so one loop serves both
    // types. It has no owner and is deleted at the end of the pass.
    auto* Copy = static_cast<TWinControl*>(Src->ClassType()->Create(nullptr));
    ReadComponent(S, Copy);
    if (auto* RG = dynamic_cast<TRadioGroup*>(Copy)) {
      EXPECT_EQ(RG->ButtonCount(), 2);
      EXPECT_EQ(RG->ItemIndex(), 1);
      // ItemIndex and the button's own state are checked separately, since the streamed index must
      // also reach the rebuilt button.
      EXPECT_TRUE(RG->Buttons(1)->Checked());
      EXPECT_EQ(RG->Columns(), 2);
    } else if (auto* RP = dynamic_cast<TPanel*>(Copy)) {
      EXPECT_EQ(RP->BevelOuter(), bvLowered);
      EXPECT_EQ(RP->Alignment(), taLeftJustify);
    }
    delete Copy;
  }
}

class SplitterTest : public ExtCtrlsTest {
 protected:
  void SetUp() override {
    ExtCtrlsTest::SetUp();
    Left = Add<TPanel>(TRect(0, 0, 100, 100));
    Left->SetAlign(alLeft);
    Split = new TSplitter(Form);
    Split->SetParent(Form);
    // The panel fills 0 to 100, so this position puts the splitter on its right, and that panel
    // becomes the one it resizes.
    Split->SetLeft(100);
    Rest = Add<TPanel>(TRect(200, 0, 10, 10));
    Rest->SetAlign(alClient);
    Split->SetOnMoved([this](TObject*) { ++Moves; });
    ShowForm();
  }
  // Presses one pixel inside the splitter, moves by DX and releases. The screen point is taken
  // once, before the press, because the splitter may move under the mouse during the drag. With
  // Release false the button stays down, and the caller must send the MouseUp.
  void Drag(Integer DX, bool Release = true) {
    const TPoint P = Split->ClientToScreen(TPoint(1, 50));
    Headless->MouseDown(bmbLeft, P);
    Run();
    Headless->MouseMove(TPoint(P.X + DX, P.Y));
    Run();
    if (Release) {
      Headless->MouseUp(bmbLeft, TPoint(P.X + DX, P.Y));
      Run();
    }
  }
  TPanel* Left = nullptr;
  TSplitter* Split = nullptr;
  TPanel* Rest = nullptr;
  Integer Moves = 0;
};

TEST_F(SplitterTest, DraggingResizesTheNeighbour) {
  EXPECT_EQ(Split->Left(), 100);
  EXPECT_EQ(Split->ResizeControl(), Left);
  Drag(40);
  EXPECT_EQ(Left->Width(), 140);
  EXPECT_EQ(Split->Left(), 140);
  // The splitter is 3 pixels wide, so the client panel begins at 140 + 3.
  EXPECT_EQ(Rest->Left(), 143);
  // A whole drag reports one move, however many messages it took.
  EXPECT_EQ(Moves, 1);
  Drag(-60);
  EXPECT_EQ(Left->Width(), 80);
}

TEST_F(SplitterTest, SizesStayWithinTheLimits) {
  struct TCase {
    bool AutoSnap;
    Integer DX, Width;
  };
  const Integer ClientW = Form->ClientWidth();
  // Dragging by -80 asks for a width of 20, below the minimum of 30: with AutoSnap the panel
  // collapses to 0, without it the width stops at 30. The far drag stops where the 3 pixel
  // splitter and 30 pixels for the other panel still fit.
  const TCase Cases[] = {{true, -80, 0}, {false, -80, 30}, {false, 2000, ClientW - 3 - 30}};
  for (const TCase& C : Cases) {
    Left->SetWidth(100);
    // The new width must be laid out before the next drag reads the splitter's position.
    Run();
    Split->SetAutoSnap(C.AutoSnap);
    Drag(C.DX);
    EXPECT_EQ(Left->Width(), C.Width) << C.DX;
  }
  // OnCanResize may refuse.
  Left->SetWidth(100);
  // The drag by 50 asks for 150, which the handler refuses, so the panel keeps its old width
  // rather than the nearest allowed one.
  Split->SetOnCanResize([](TObject*, Integer& NewSize, bool& Accept) { Accept = NewSize < 120; });
  Drag(50);
  EXPECT_EQ(Left->Width(), 100);
}

TEST_F(SplitterTest, TheDragLineIsInvertedAndRemoved) {
  // The drag grabs the splitter at x = 1 and moves by 40, so 41 from its left edge lies within the
  // 3 pixel drag line.
  const TPoint Line(Split->Left() + 41, 50);
  const TColor Before = At(Form, Line.X, Line.Y);
  Drag(40, false);
  EXPECT_TRUE(Split->LineVisible());
  EXPECT_NE(At(Form, Line.X, Line.Y), Before);
  EXPECT_EQ(Left->Width(), 100);  // resized only when released
  // The splitter itself has not moved yet, so 41 from its edge is still the point where the mouse
  // is.
  Headless->MouseUp(bmbLeft, Split->ClientToScreen(TPoint(41, 50)));
  Run();
  EXPECT_FALSE(Split->LineVisible());
  EXPECT_EQ(Left->Width(), 140);
  // rsUpdate resizes while dragging.
  Split->SetResizeStyle(rsUpdate);
  Drag(10, false);
  EXPECT_EQ(Left->Width(), 150);
  // Here the splitter has already followed the mouse by 10 pixels, so the mouse is again at x = 1
  // inside it. Releasing at 11 would add another move.
  Headless->MouseUp(bmbLeft, Split->ClientToScreen(TPoint(1, 50)));
  Run();
  EXPECT_EQ(Left->Width(), 150);
}

// A panel's border width and its own font go through the stream; a text
// form names the font's parts one by one.
TEST_F(ExtCtrlsTest, PanelBorderWidthAndFontStreamAndReadBack) {
  // Both signs of Height occur because they mean different things to Windows: a negative value
  // gives the character height, a positive one the cell height.
  const struct {
    Integer BorderWidth;
    const char* Name;
    Integer Height;
    TColor Color;
    TFontStyles Style;
  } Cases[] = {{0, "Tahoma", -11, clWindowText, {}},
               {2, "Arial", -15, clRed, TFontStyles{fsBold}},
               {5, "Courier New", 20, clBlue, TFontStyles{fsItalic, fsUnderline}}};
  for (const auto& C : Cases) {
    auto* P = Add<TPanel>(TRect(10, 150, 110, 190));
    P->SetBorderWidth(C.BorderWidth);
    P->Font()->SetName(C.Name);
    P->Font()->SetHeight(C.Height);
    P->Font()->SetColor(C.Color);
    P->Font()->SetStyle(C.Style);
    TMemoryStream S;
    WriteComponent(S, P);
    S.SetPosition(0);
    TPanel Copy(nullptr);
    ReadComponent(S, &Copy);
    EXPECT_EQ(Copy.BorderWidth(), C.BorderWidth) << C.Name;
    EXPECT_EQ(Copy.Font()->Name(), C.Name);
    EXPECT_EQ(Copy.Font()->Height(), C.Height) << C.Name;
    EXPECT_EQ(Copy.Font()->Color(), C.Color) << C.Name;
    EXPECT_EQ(Copy.Font()->Style(), C.Style) << C.Name;
    // Compared with the source rather than a fixed value: the copy must agree with P on whether
    // the font is its own.
    EXPECT_EQ(Copy.ParentFont(), P->ParentFont()) << C.Name;
    delete P;
  }
  const char* Text =
      "object P: TPanel\n  Left = 0\n  Top = 0\n  Width = 100\n  Height = 30\n  BorderWidth = 3\n"
      "  Font.Charset = 1\n  Font.Color = clGreen\n  Font.Height = -13\n  Font.Name = 'Verdana'\n"
      "  Font.Style = [fsBold, fsStrikeOut]\n  ParentFont = False\nend\n";
  TStringStream In(Text);
  TMemoryStream Bin;
  // ReadComponent takes the binary form, so the text is converted first, and the result is rewound
  // because the conversion leaves the position at its end.
  ObjectTextToBinary(&In, &Bin);
  Bin.SetPosition(0);
  TPanel Read(nullptr);
  ReadComponent(Bin, &Read);
  EXPECT_EQ(Read.BorderWidth(), 3);
  EXPECT_EQ(Read.Font()->Name(), "Verdana");
  EXPECT_EQ(Read.Font()->Height(), -13);
  EXPECT_EQ(Read.Font()->Color(), clGreen);
  EXPECT_EQ(Read.Font()->Style(), (TFontStyles{fsBold, fsStrikeOut}));
}

// A picture stays with the form: its graphic's data, in the binary and the
// text form, and an empty picture writes nothing.
TEST_F(ExtCtrlsTest, AnImagesPictureTravelsWithTheForm) {
  auto* I = Add<TImage>(TRect(10, 10, 60, 40));
  // Seven by five differs from the control's 50 by 30, so the sizes checked below can only come
  // from the streamed picture.
  TBitmap B(7, 5);
  B.Canvas()->Brush()->SetColor(clRed);
  B.Canvas()->FillRect(TRect(0, 0, 7, 5));
  I->Picture()->SetGraphic(&B);
  TMemoryStream S;
  WriteComponent(S, I);
  S.SetPosition(0);
  TMemoryStream Text;
  // The picture goes from binary to text, back to binary and into a new image, so both converters
  // have to keep its data intact.
  ObjectBinaryToText(&S, &Text);
  // The length is passed explicitly because the stream's memory need not end in a zero byte. This
  // local Form hides the fixture's member of the same name.
  const String Form(static_cast<const char*>(Text.Memory()), std::size_t(Text.Size()));
  EXPECT_NE(Form.find("Picture.Data = {"), String::npos);
  Text.SetPosition(0);
  TMemoryStream Back;
  ObjectTextToBinary(&Text, &Back);
  Back.SetPosition(0);
  TImage Copy(nullptr);
  ReadComponent(Back, &Copy);
  // An assertion that stops the test, since the lines after it use the graphic.
  ASSERT_NE(Copy.Picture()->Graphic(), nullptr);
  EXPECT_EQ(Copy.Picture()->Width(), 7);
  EXPECT_EQ(Copy.Picture()->Height(), 5);
  // (3, 2) is the middle pixel of the 7 by 5 bitmap. Both sides are resolved to RGB before they
  // are compared.
  EXPECT_EQ(ColorToRGB(Copy.Picture()->Bitmap()->Canvas()->Pixels(3, 2)), ColorToRGB(clRed));

  TImage Empty(nullptr);
  TMemoryStream E;
  WriteComponent(E, &Empty);
  E.SetPosition(0);
  TMemoryStream EText;
  ObjectBinaryToText(&E, &EText);
  const String EForm(static_cast<const char*>(EText.Memory()), std::size_t(EText.Size()));
  EXPECT_EQ(EForm.find("Picture.Data"), String::npos);
}

}  // namespace
}  // namespace vx::test
