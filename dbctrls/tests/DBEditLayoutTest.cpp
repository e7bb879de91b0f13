// The data-aware edit's window styles, height, painting (aligned and
// password text, the required mark, the empty-data hint, the flat
// border), tooltips, the edit image, and in-place mode with its holder.

#include <gtest/gtest.h>

#include <algorithm>

#include "dbctrls/tests/DBCtrlsTestSupport.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx::test {
namespace {

UInt32 Rgb(TColor C) {
  const COLORREF R = ColorToRGB(C);
  return ((R & 0xFF) << 16) | (R & 0xFF00) | ((R >> 16) & 0xFF);
}

class DBEditLayoutTest : public DBEditFixture {
 protected:
  // The screen pixel (0xRRGGBB) at a client point of the control, painted.
  UInt32 Pixel(TControl* C, Integer X, Integer Y) {
    // The screen is addressed, not the control's own surface, so the control needs a window and
    // must have been painted before the call. The mask drops the top byte, which lets results be
    // compared with plain 0xRRGGBB constants.
    const TPoint P = C->ClientToScreen(TPoint(X, Y));
    return Headless->ScreenPixel(P.X, P.Y) & 0xFFFFFF;
  }
  void Paint(TWinControl* C) {
    // Invalidate marks the client area, Update then paints it at once; without the first call
    // Update would have nothing to paint. Pumping afterwards lets posted work finish before pixels
    // are read.
    C->Invalidate();
    C->Update();
    ProcessPendingMessages();
  }
  // The first and last client columns with text-dark pixels in a band of rows.
  std::pair<Integer, Integer> InkColumns(TWinControl* C) {
    // -1 stands for "no dark pixel found", so callers assert that the first column is at least 0
    // before they trust the pair.
    Integer First = -1, Last = -1;
    const TRect R = C->ClientRect();
    // Columns are the outer loop and one dark pixel settles a column, hence the break. The two
    // rows at the top and at the bottom are left out, so lines drawn along those edges do not
    // count as text.
    for (Integer X = 0; X < R.Right; ++X)
      for (Integer Y = 2; Y < R.Bottom - 2; ++Y) {
        const UInt32 P = Pixel(C, X, Y);
        // All three channels must be below 0x80. Black text passes, while silver, yellow or pure
        // red fail on at least one channel.
        if (((P >> 16) & 0xFF) < 0x80 && ((P >> 8) & 0xFF) < 0x80 && (P & 0xFF) < 0x80) {
          if (First < 0) First = X;
          Last = X;
          break;
        }
      }
    return {First, Last};
  }
};

TEST_F(DBEditLayoutTest, WindowStylesByWordWrapDirectionAndAlignment) {
  TSysLocale Saved = SysLocale();
  TProbeEdit* E = MakeEdit();
  // Without word wrap the alignment is ignored and the reading direction alone picks the style.
  // With word wrap the alignment counts, and right-to-left swaps left and right while the centre
  // stays: wrap, right-to-left and taRightJustify give ES_LEFT.
  const struct {
    bool Wrap, RightToLeft;
    TAlignment Align;
    DWORD Style;
  } Cases[] = {
      {false, false, taLeftJustify, ES_LEFT},   {false, false, taRightJustify, ES_LEFT},
      {false, false, taCenter, ES_LEFT},        {false, true, taLeftJustify, ES_RIGHT},
      {false, true, taRightJustify, ES_RIGHT},  {false, true, taCenter, ES_RIGHT},
      {true, false, taLeftJustify, ES_LEFT},    {true, false, taRightJustify, ES_RIGHT},
      {true, false, taCenter, ES_CENTER},       {true, true, taLeftJustify, ES_RIGHT},
      {true, true, taRightJustify, ES_LEFT},    {true, true, taCenter, ES_CENTER},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(String(C.Wrap ? "wrap " : "") + (C.RightToLeft ? "rtl " : "") + IntToStr(Integer(C.Align)));
    E->SetWordWrap(C.Wrap);
    E->SetBiDiMode(C.RightToLeft ? bdRightToLeft : bdLeftToRight);
    E->SetAlignment(C.Align);
    // The styles are read from a local structure filled by CreateParams, so the check covers the
    // calculation and not the state of the live window.
    TCreateParams P;
    E->CreateParams(P);
    // ES_LEFT is 0 and has no bit to test for, so the alignment bits are masked out and compared
    // as a value.
    EXPECT_EQ(P.Style & (ES_LEFT | ES_RIGHT | ES_CENTER), C.Style);
    EXPECT_TRUE(P.Style & WS_CLIPCHILDREN);
    EXPECT_TRUE(P.Style & ES_MULTILINE);
    // A multi-line Windows edit does not wrap while ES_AUTOHSCROLL is set, so the style has to be
    // the opposite of the wrap setting.
    EXPECT_EQ((P.Style & ES_AUTOHSCROLL) != 0, !C.Wrap);
  }
  // The last table row left word wrap on, so this also shows that a password character removes
  // ES_MULTILINE despite wrapping. The Windows password style works in single-line edits.
  E->SetPasswordChar('*');
  TCreateParams P;
  E->CreateParams(P);
  EXPECT_FALSE(P.Style & ES_MULTILINE);
  SysLocale() = Saved;
}

TEST_F(DBEditLayoutTest, TheHeightComesFromTheFontOrATallerImageList) {
  TProbeEdit* E = MakeEdit();
  TTextMetric TM{};
  HDC DC = GetDC(nullptr);
  // The metrics belong to the font selected into the DC, so the edit's font goes in first. The
  // previous object is selected back before the DC is released.
  HGDIOBJ Old = SelectObject(DC, E->Font()->Handle());
  GetTextMetrics(DC, &TM);
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  const Integer Border = GetSystemMetrics(SM_CYBORDER);
  E->Perform(CM_FONTCHANGED, 0, 0);
  // Four border widths above and four below the text, in total 8. With a text height of 13 and a
  // border of 1 the edit is 21 high; flat, with 6 borders, it is 19.
  EXPECT_EQ(E->Height(), TM.tmHeight + 8 * Border);
  E->SetFlat(true);
  EXPECT_EQ(E->Height(), TM.tmHeight + 6 * Border);
  // The list is 10 pixels taller than the text, so the image decides the height. The border
  // allowance of the flat edit stays at 6.
  auto* List = new TImageList(Form, 16, TM.tmHeight + 10);
  E->SetImages(List);
  ProcessPendingMessages();
  EXPECT_EQ(E->Height(), TM.tmHeight + 10 + 6 * Border);
  // The image area is the list's width plus 4: 16 + 4 = 20. The text rectangle below starts at the
  // same 20.
  EXPECT_EQ(E->ImageWidth(), 20);
  // Only the height stops following the image; its 20 columns stay reserved, as the text rectangle
  // shows.
  E->EditImage()->SetUseImageHeight(false);
  ProcessPendingMessages();
  EXPECT_EQ(E->Height(), TM.tmHeight + 6 * Border);
  // The text rectangle starts after the image.
  TRect R;
  E->CalcEditRect(R);
  EXPECT_EQ(R.Left, 20);
  EXPECT_EQ(E->ImageRect(), TRect(0, 0, 20, E->ClientRect().Height()));
  // Freeing the list leaves the edit without it.
  delete List;
  EXPECT_EQ(E->Images(), nullptr);
}

// The plain edit's steps that size it (a border given back here) reach the
// data-aware edit's rule, with or without a window.
TEST_F(DBEditLayoutTest, ABorderGivenBackKeepsTheFlatEditsHeight) {
  // An edit without a parent has no window handle, so the first round proves that the height rule
  // does not depend on one.
  for (const bool Windowed : {false, true}) {
    SCOPED_TRACE(Windowed ? "with a window" : "without a window");
    auto* E = new TDBEditVx(Form);
    if (Windowed) E->SetParent(Form);
    E->SetFlat(true);
    E->Perform(CM_FONTCHANGED, 0, 0);
    // The flat height is measured instead of computed, so the check is about getting the same
    // height back after the border was removed and restored.
    const Integer Flat = E->Height();
    E->SetBorderStyle(bsNone);
    E->SetBorderStyle(bsSingle);
    EXPECT_EQ(E->Height(), Flat);
    delete E;
  }
}

TEST_F(DBEditLayoutTest, AnUnfocusedRightAlignedEditPaintsItsTextRight) {
  TProbeEdit* E = MakeEdit("", TRect(10, 10, 210, 31));
  E->SetText("abc");
  // The unwrapped window itself is left-aligned whatever the alignment, so the right-aligned text
  // comes from the edit's own painting while it has no focus.
  E->SetAlignment(taRightJustify);
  ProcessPendingMessages();
  Paint(E);
  const auto Unfocused = InkColumns(E);
  ASSERT_GE(Unfocused.first, 0);
  // The edit is 200 pixels wide and "abc" is short, so right-aligned text begins beyond column
  // 150. Focused, the same text begins before column 20.
  EXPECT_GT(Unfocused.first, 150);
  Focus(E);
  // The selection is dropped before painting so that glyphs are measured and not a highlight band.
  E->Deselect();
  Paint(E);
  const auto Focused = InkColumns(E);
  ASSERT_GE(Focused.first, 0);
  EXPECT_LT(Focused.first, 20);
}

TEST_F(DBEditLayoutTest, APasswordPaintsOneCharacterPerCharacter) {
  TProbeEdit* E = MakeEdit("", TRect(10, 10, 210, 31));
  E->SetAlignment(taRightJustify);
  E->SetPasswordChar('*');
  // Three characters that take six bytes in UTF-8. Painting by bytes would show six stars instead
  // of three.
  E->SetText("\xC3\xA4\xC3\xB6\xC3\xBC");
  ProcessPendingMessages();
  Paint(E);
  const auto Ink = InkColumns(E);
  ASSERT_GE(Ink.first, 0);
  TCanvas* C = E->GetCanvas();
  // The canvas needs the edit's own font, or the measured widths could not be compared with the
  // painted ones.
  C->Font()->Assign(E->Font());
  HDC DC = GetDC(E->Handle());
  C->SetHandle(DC);
  const Integer Three = C->TextWidth("***"), Six = C->TextWidth("******");
  // The canvas lets go of the borrowed DC before it is released, so it keeps no handle that is no
  // longer valid.
  C->SetHandle(nullptr);
  ReleaseDC(E->Handle(), DC);
  // Both columns are inclusive, hence the + 1: ink from column 180 to 197 is 18 wide.
  const Integer Width = Ink.second - Ink.first + 1;
  EXPECT_LE(Width, Three + 1);
  EXPECT_LT(Width, Six - 2);
}

TEST_F(DBEditLayoutTest, AnEmptyRequiredFieldGetsARedDottedMark) {
  TProbeEdit* E = MakeEdit("CODE", TRect(10, 10, 210, 31));
  E->SetHighlightRequired(true);
  // The mark is looked for on the last client row, which has index height - 1.
  const Integer Y = E->ClientRect().Height() - 1;
  auto RedOnLastRow = [&] {
    Paint(E);
    Integer Red = 0;
    // The comparison yields 0 or 1, so the sum counts the pixels that are exactly pure red.
    for (Integer X = 0; X < E->ClientRect().Width(); ++X) Red += Pixel(E, X, Y) == 0xFF0000;
    return Red;
  };
  EXPECT_EQ(RedOnLastRow(), 0);
  // The data set has to be in edit state before the field may be cleared.
  DS->Edit();
  DS->FieldByName("CODE")->Clear();
  ProcessPendingMessages();
  const Integer Dots = RedOnLastRow();
  EXPECT_GT(Dots, 20);
  // The upper bound tells a dotted line from a solid one. For a client width of 196 the count must
  // lie between 21 and 175.
  EXPECT_LT(Dots, E->ClientRect().Width() - 20);
  Integer Asked = 0;
  // The handler can veto the mark even though the field is still empty. The counter proves that
  // the mark vanished because the handler was asked.
  E->SetOnCheckDrawRequiredState([&](TObject*, bool& Draw) {
    ++Asked;
    Draw = false;
  });
  EXPECT_EQ(RedOnLastRow(), 0);
  EXPECT_GT(Asked, 0);
  // The cleared value is discarded rather than posted.
  DS->Cancel();
}

TEST_F(DBEditLayoutTest, TheEmptyDataHint) {
  TProbeEdit* E = MakeEdit("", TRect(10, 10, 210, 31));
  TControlEmptyDataInfoVx* H = E->EmptyDataInfo();
  // With neither a text nor a colour set the hint has nothing to show, although the edit is empty.
  EXPECT_FALSE(H->Showing());
  EXPECT_TRUE(H->ParentFont());
  EXPECT_EQ(H->Font()->Color(), clSilver);
  EXPECT_TRUE(H->Font()->Style().Contains(fsItalic));
  // A colour alone: a band of it while the edit is empty.
  H->SetColor(clYellow);
  EXPECT_TRUE(H->Showing());
  Paint(E);
  EXPECT_EQ(Pixel(E, 100, 8), 0xFFFF00u);
  // A left-aligned "x" does not reach column 100, so the pixel read there is background. It can
  // differ from yellow only if the band itself is gone.
  E->SetText("x");
  EXPECT_FALSE(H->Showing());
  Paint(E);
  EXPECT_NE(Pixel(E, 100, 8), 0xFFFF00u);
  // Its own font size ends ParentFont; going back takes the edit's size
  // and name, not its colour and style.
  H->Font()->SetSize(20);
  EXPECT_FALSE(H->ParentFont());
  H->SetParentFont(true);
  EXPECT_EQ(H->Font()->Size(), E->Font()->Size());
  EXPECT_EQ(H->Font()->Name(), E->Font()->Name());
  EXPECT_EQ(H->Font()->Color(), clSilver);
  EXPECT_TRUE(H->ParentFont());
  // The alignment set once stays.
  EXPECT_EQ(H->Alignment(), taLeftJustify);
  H->SetAlignment(taCenter);
  E->SetAlignment(taRightJustify);
  EXPECT_EQ(H->Alignment(), taCenter);
  // Without the stored flag the hint reads the edit's alignment again, which was set to the right
  // two steps earlier.
  H->SetAlignmentIsStored(false);
  EXPECT_EQ(H->Alignment(), taRightJustify);
}

TEST_F(DBEditLayoutTest, TheEditImage) {
  TEditImageVx Img(nullptr);
  EXPECT_EQ(Img.ImageIndex(), -1);
  EXPECT_TRUE(Img.UseImageHeight());
  // The drawing width stays 0 until there is both a list and visibility; a list alone reserves no
  // room.
  EXPECT_EQ(Img.DrawWidth(), 0);
  TImageList List(nullptr, 16, 16);
  Img.SetImages(&List);
  EXPECT_EQ(Img.DrawWidth(), 0);
  Img.SetVisible(true);
  EXPECT_EQ(Img.DrawWidth(), 20);
  // Room is reserved before there is something to draw: the index is still -1, so the width is 20
  // but no image shows.
  EXPECT_FALSE(Img.Showing());
  // A width of its own replaces the list's 16, and the 4 extra pixels are added to it: 20 + 4 =
  // 24.
  Img.SetWidth(20);
  EXPECT_EQ(Img.DrawWidth(), 24);
  Img.SetImageIndex(0);
  EXPECT_TRUE(Img.Showing());
  TEditImageVx Copy(nullptr);
  // The copy starts with a value different from the source's true, so the last check can tell that
  // Assign leaves this property alone.
  Copy.SetUseImageHeight(false);
  Copy.Assign(&Img);
  EXPECT_EQ(Copy.Images(), &List);
  EXPECT_EQ(Copy.ImageIndex(), 0);
  EXPECT_TRUE(Copy.Visible());
  EXPECT_EQ(Copy.Width(), 20);
  EXPECT_FALSE(Copy.UseImageHeight());
}

TEST_F(DBEditLayoutTest, TheImageIndexFollowsTheValue) {
  TProbeEdit* E = MakeEdit();
  TImageList List(nullptr, 16, 16);
  E->SetImages(&List);
  E->SetText("3");
  // The text "3" is not read as a number. Without a handler the index stays at -1.
  EXPECT_EQ(E->EditImage()->ImageIndex(), -1);
  // The handler's answer follows the current text with no further call: "3" has length 1 and
  // "four" has length 4.
  E->SetOnGetImageIndex([](TObject* Sender, Integer& Index) {
    Index = static_cast<TDBEditVx*>(Sender)->Text().size();
  });
  EXPECT_EQ(E->EditImage()->ImageIndex(), 1);
  E->SetText("four");
  EXPECT_EQ(E->EditImage()->ImageIndex(), 4);
  // The list lives on the stack and the edit outlives it, so the edit is detached before the list
  // is destroyed.
  E->SetImages(nullptr);
}

TEST_F(DBEditLayoutTest, TheFlatBorderWithoutThemes) {
  TProbeEdit* E = MakeEdit("", TRect(10, 10, 210, 31));
  E->SetFlat(true);
  ProcessPendingMessages();
  auto Corner = [&] {
    // A WM_NCPAINT with wParam 1 asks for the whole frame. The corner belongs to the non-client
    // area, so it is taken from the window rectangle and not through Pixel.
    E->Perform(WM_NCPAINT, 1, 0);
    ProcessPendingMessages();
    TRect W;
    GetWindowRect(E->Handle(), &W);
    return Headless->ScreenPixel(W.Left, W.Top) & 0xFFFFFF;
  };
  EXPECT_FALSE(E->BorderActive());
  EXPECT_EQ(Corner(), Rgb(clBtnFace));
  Focus(E);
  EXPECT_TRUE(E->BorderActive());
  EXPECT_EQ(Corner(), Rgb(clBtnShadow));
  // The buttons follow the active border.
  E->EditButton()->SetVisible(true);
  ProcessPendingMessages();
  EXPECT_TRUE(E->GetEditButtonControlByEditButton(E->EditButton())->Active());
  Focus(Other);
  EXPECT_FALSE(E->GetEditButtonControlByEditButton(E->EditButton())->Active());
}

TEST_F(DBEditLayoutTest, WithThemesTheFlatEditKeepsTheThemedBorder) {
  TProbeEdit* E = MakeEdit("", TRect(10, 10, 210, 31));
  E->SetFlat(true);
  TThemeScope Theme;
  E->Perform(WM_NCPAINT, 1, 0);
  ProcessPendingMessages();
  TRect W;
  GetWindowRect(E->Handle(), &W);
  EXPECT_NE(Headless->ScreenPixel(W.Left, W.Top) & 0xFFFFFF, Rgb(clBtnFace));
  // The old style draws its own flat border under themes too.
  OldStyleFlatBorder = true;
  E->Perform(WM_NCPAINT, 1, 0);
  ProcessPendingMessages();
  EXPECT_EQ(Headless->ScreenPixel(W.Left, W.Top) & 0xFFFFFF, Rgb(clBtnFace));
  OldStyleFlatBorder = false;
}

TEST_F(DBEditLayoutTest, TooltipsShowTheWholeTextOnlyWhenItDoesNotFit) {
  TProbeEdit* E = MakeEdit("", TRect(10, 10, 110, 31));
  E->SetTooltips(true);
  // The qualified call reads the inherited flag, which the tooltips switch on; the edit's own
  // ShowHint still answers false.
  EXPECT_TRUE(E->TCustomMaskEdit::ShowHint());
  EXPECT_FALSE(E->ShowHint());
  // CM_HINTSHOW answers 0 to let the hint appear and non-zero to suppress it.
  auto Ask = [&](THintInfo& Info) { return E->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)); };
  E->SetText("fits");
  Integer W = 0, H = 0;
  EXPECT_FALSE(E->CheckHintTextRect(W, H));
  THintInfo Info;
  EXPECT_NE(Ask(Info), 0) << "no hint: the text fits and ShowHint is off";
  E->SetText("a text far too long to fit into a hundred pixels");
  EXPECT_TRUE(E->CheckHintTextRect(W, H));
  EXPECT_GT(W, 100);
  // A fresh structure is used, so nothing filled in by the first query can satisfy the checks
  // below.
  THintInfo Long;
  EXPECT_EQ(Ask(Long), 0);
  EXPECT_EQ(Long.HintStr, E->Text());
  // The hint goes to the lower left corner of the edit, directly beneath it.
  EXPECT_EQ(Long.HintPos, E->ClientToScreen(TPoint(0, E->Height())));
  EXPECT_EQ(Long.HintWindowClass, TToolTipsWindow::StaticClass());
  // The font travels in HintData, which is also the third argument of CalcHintRect used below.
  EXPECT_EQ(Long.HintData, E->Font());
  // The tooltip window measures in the edit's font.
  E->Font()->SetSize(20);
  // Two separate windows are measured, so a font taken over by one cannot influence the other.
  TToolTipsWindow Tip(nullptr);
  TToolTipsWindow Small(nullptr);
  const TRect Big = Tip.CalcHintRect(1000, "Wg", E->Font());
  const TRect Plain = Small.CalcHintRect(1000, "Wg", nullptr);
  EXPECT_GT(Big.Height(), Plain.Height());
}

// ---------------------------------------------------------------------------
// In-place mode

// A grid stand-in that hosts an edit.
class THolder : public TWinControl, public IInplaceEditHolderVx {
 public:
  explicit THolder(TComponent* AOwner) : TWinControl(AOwner) {}
  bool InplaceEditCanModify(TWinControl*) override { return CanModify; }
  // The time is handed out once and then cleared, so one press on the holder can count towards at
  // most one double click.
  void GetMouseDownInfo(TPoint& Pos, Integer& Time) override {
    Pos = DownPos;
    Time = DownTime;
    DownTime = 0;
  }
  void InplaceEditWndProc(TWinControl*, TMessage&) override {}
  // F2 is swallowed by setting the key to 0, yet it is counted like other keys.
  void InplaceEditKeyDown(TWinControl*, Word& Key, TShiftState) override {
    if (Key == VK_F2) Key = 0;
    ++KeyDowns;
  }
  void InplaceEditKeyPress(TWinControl*, Char&) override {}
  void InplaceEditKeyUp(TWinControl*, Word&, TShiftState) override {}
  void InternalSetFocusedControl(TWinControl* C) override { C->SetFocus(); }
  bool CanModify = true;
  TPoint DownPos;
  Integer DownTime = 0;
  Integer KeyDowns = 0;
};

// The edit is a child of the holder from the start, but being a child does not make it an in-place
// edit. Each test assigns the holder role itself.
class InplaceEditTest : public DBEditLayoutTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because the controls created here are owned by Form.
    DBEditLayoutTest::SetUp();
    Holder = new THolder(Form);
    Holder->SetParent(Form);
    Holder->SetBounds(10, 60, 300, 100);
    Edit = new TProbeEdit(Form);
    Edit->SetParent(Holder);
    ProcessPendingMessages();
  }
  THolder* Holder = nullptr;
  TProbeEdit* Edit = nullptr;
};

TEST_F(InplaceEditTest, AHolderWithoutTheInterfaceIsRefusedAndTheOldOneStays) {
  Edit->SetInplaceEditHolder(Holder);
  EXPECT_TRUE(Edit->InplaceMode());
  auto* Plain = new TWinControl(Form);
  try {
    // The setter has to throw before it changes anything, since the checks after the handler
    // expect the previous holder to be still in place.
    Edit->SetInplaceEditHolder(Plain);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "InplaceEditHolder have to support IInplaceEditHolderVx interface");
  }
  EXPECT_EQ(Edit->InplaceEditHolder(), Holder);
  EXPECT_TRUE(Edit->InplaceMode());
  Edit->SetInplaceEditHolder(nullptr);
  EXPECT_FALSE(Edit->InplaceMode());
  // A holder that goes away is forgotten. The edit lives on elsewhere: the
  // holder frees the controls it contains.
  Edit->SetInplaceEditHolder(Holder);
  Edit->SetParent(Form);
  delete Holder;
  Holder = nullptr;
  EXPECT_FALSE(Edit->InplaceMode());
}

TEST_F(InplaceEditTest, MovedToAnEmptyRectangleItHidesAndHandsTheFocusBack) {
  Edit->SetInplaceEditHolder(Holder);
  Focus(Holder);
  // A rectangle with an area shows the edit at that place inside the holder and gives it the
  // focus.
  Edit->Move(TRect(5, 5, 105, 26));
  ProcessPendingMessages();
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->BoundsRect(), TRect(5, 5, 105, 26));
  EXPECT_EQ(GetFocus(), Edit->Handle());
  // An empty rectangle is the way to hide the edit. The focus must return to the holder, or it
  // would stay with a window that cannot be seen.
  Edit->Move(TRect(0, 0, 0, 0));
  ProcessPendingMessages();
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(GetFocus(), Holder->Handle());
}

TEST_F(InplaceEditTest, TheHolderSeesKeysFirstAndDecidesWhetherTheWindowIsWritable) {
  Edit->SetInplaceEditHolder(Holder);
  Focus(Holder);
  Edit->Move(TRect(5, 5, 105, 26));
  ProcessPendingMessages();
  Headless->KeyPress(VK_F2);
  ProcessPendingMessages();
  EXPECT_GT(Holder->KeyDowns, 0);
  Edit->DataLink()->Edit();
  EXPECT_FALSE(Edit->TCustomMaskEdit::ReadOnly());
  Holder->CanModify = false;
  // CanModify is a plain field and its change notifies nobody. Switching ReadOnly on and off makes
  // the edit work out its state again, and now the holder's refusal wins.
  Edit->SetReadOnly(true);
  Edit->SetReadOnly(false);
  EXPECT_TRUE(Edit->TCustomMaskEdit::ReadOnly());
  // Enter is the editor's in place.
  EXPECT_NE(Edit->Perform(CM_WANTSPECIALKEY, VK_RETURN, 0), 0);
}

TEST_F(InplaceEditTest, AClickSoonAfterTheHoldersClickIsADoubleClick) {
  Edit->SetInplaceEditHolder(Holder);
  Focus(Holder);
  Edit->Move(TRect(5, 5, 105, 26));
  ProcessPendingMessages();
  Integer DoubleClicks = 0;
  Edit->SetOnDblClick([&](TObject*) { ++DoubleClicks; });
  const TPoint At = Edit->ClientToScreen(TPoint(10, 5));
  // With a double-click time of 500 ms the rows mean: 100 ms later at the same point counts, 600
  // ms later is too late, and 40 pixels away is too far.
  const struct {
    Integer Delay;
    TPoint Offset;
    Integer Expected;
  } Cases[] = {{100, {0, 0}, 1}, {static_cast<Integer>(GetDoubleClickTime()) + 100, {0, 0}, 0}, {100, {40, 0}, 0}};
  for (const auto& C : Cases) {
    DoubleClicks = 0;
    Holder->DownPos = TPoint(At.X + C.Offset.X, At.Y + C.Offset.Y);
    // The time is taken before the clock moves, so Delay is exactly the age of the holder's click
    // when the edit is clicked.
    Holder->DownTime = static_cast<Integer>(GetTickCount());
    Headless->AdvanceClock(static_cast<UInt64>(C.Delay));
    Headless->Click(bmbLeft, At);
    ProcessPendingMessages();
    EXPECT_EQ(DoubleClicks, C.Expected) << C.Delay;
    // The pause keeps this round's click from pairing with the next one.
    Headless->AdvanceClock(1000);
  }
}

}  // namespace
}  // namespace vx::test
