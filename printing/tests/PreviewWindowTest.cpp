// The preview box (page sizes on screen, layout, painting, zoom and pan)
// and the preview window (texts, button states while recording, closing,
// keys, the page buttons' repeat, the tool bar's looks, the dialogs).

#include <gtest/gtest.h>

#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Gdi.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemInfo.h"
#include "printing/PrViewVx.h"
#include "printing/PrvFrmVx.h"
#include "printing/tests/PdfCheck.h"
#include "printing/tests/RecordedPages.h"

namespace vx {
namespace {

// No message loop runs between the steps of a test, so each test calls this after input, clock
// moves or changes, before it looks at their effect.
void Drain() { ProcessPendingMessages(); }

// The text given here ends up on the recorded pages; the print test later searches the PDF for
// "Preview page 2" and "Preview page 3", so both places must change together.
void RecordPages(TVirtualPrinter* P, Integer Count) { test::RecordPages(P, Count, "Preview page"); }

// A box filling a shown form on the headless screen, without printers
// unless a test installs them.
class PreviewBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    // The sizes expected below are worked out for 96 dots per inch; at another density they would
    // all be off, so the test stops here.
    ASSERT_EQ(Screen()->PixelsPerInch(), 96);
    // Must come before the box is created, so that it starts out with the fixed A4 measures
    // instead of a printer's.
    SetPrintersInstalled(false);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(40, 40, 600, 500);
    Box = new TPreviewBox(Form);
    Box->SetParent(Form);
    Box->SetAlign(alClient);
    Form->Show();
    Drain();
  }
  // The form owns the box, so deleting the form frees both. The printer setting outlives the test
  // and is put back for whichever test runs next.
  void TearDown() override {
    delete Form;
    SetPrintersInstalled(true);
    Drain();
  }
  // Takes box coordinates. It drains first so that pending painting reaches the screen, then swaps
  // red and blue, because the screen pixel has red in the high byte and TColor has it in the low
  // one: 0x000080 becomes 0x800000. The top byte is dropped.
  TColor At(Integer X, Integer Y) {
    Drain();
    const TPoint S = Box->ClientToScreen(TPoint(X, Y));
    const UInt32 P = Headless->ScreenPixel(S.X, S.Y);
    return static_cast<TColor>(((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16));
  }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  TPreviewBox* Box = nullptr;
};

// Worked for vm75: 75 x 4676 x 96 / 600 is 56112, divided by 100 gives W = 561, and 561 x 285 /
// 198 = 807.5 gives H = 807. Each division cuts off, so the order of the operations matters to the
// last pixel.
TEST_F(PreviewBoxTest, FixedScalesOfAnA4PageWithoutPrinters) {
  struct TCase {
    TViewMode Mode;
    Integer W, H;
  };
  // W = (p x 4676 x 96 / 600) / 100 and H = W x 285 / 198, in whole pixels.
  const TCase Cases[] = {{vm500, 3740, 5383}, {vm200, 1496, 2153}, {vm150, 1122, 1615}, {vm100, 748, 1076},
                         {vm75, 561, 807},    {vm50, 374, 538},    {vm25, 187, 269},    {vm10, 74, 106}};
  // Indexed by the view mode itself, so the entries must stand in the order of the enumerators,
  // from vm500 at 0 to vm10 at 7.
  const Integer Percents[] = {500, 200, 150, 100, 75, 50, 25, 10};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Mode);
    Box->SetViewMode(C.Mode);
    Integer W = 0, H = 0;
    Box->GetPageDispaySize(W, H);
    EXPECT_EQ(W, C.W);
    EXPECT_EQ(H, C.H);
    EXPECT_EQ(Box->ScalePercent(), Percents[C.Mode]);
  }
}

TEST_F(PreviewBoxTest, FittedScalesFollowTheBox) {
  Box->SetViewMode(vmPageWidth);
  Integer W = 0, H = 0;
  Box->GetPageDispaySize(W, H);
  // Reckoned from the outer width less one scroll bar, not from the client width, so the expected
  // value does not depend on whether a bar is showing at the moment.
  EXPECT_EQ(W, Box->Width() - GetSystemMetricsForDpi(SM_CXVSCROLL, 96) - 20);
  EXPECT_EQ(H, W * 285 / 198);
  // The divisor is the page width at 100 percent, 748 pixels after the integer division. A fitted
  // width of 561 would thus be reported as 56100 / 748 = 75 percent.
  EXPECT_EQ(Box->ScalePercent(), W * 100 / (4676 * 96 / 600));

  // A whole page keeps the sheet's proportions inside the client area less 16.
  struct TCase {
    Integer FormW, FormH;
    bool HeightBound;
  };
  // The wide, low form runs out of height first and the narrow, tall one out of width, so both
  // branches of the fit are taken.
  for (const TCase& C : {TCase{600, 500, true}, TCase{300, 800, false}}) {
    SCOPED_TRACE(C.FormW);
    Form->SetBounds(40, 40, C.FormW, C.FormH);
    Box->SetViewMode(vmFullPage);
    Box->GetPageDispaySize(W, H);
    if (C.HeightBound) {
      // The side that limits the page is set first and the other is derived from it, rounding
      // down. Deriving them the other way round could miss by a pixel.
      EXPECT_EQ(H, Box->ClientHeight() - 16);
      EXPECT_EQ(W, H * 198 / 285);
    } else {
      EXPECT_EQ(W, Box->ClientWidth() - 16);
      EXPECT_EQ(H, W * 285 / 198);
    }
    EXPECT_LE(W, Box->ClientWidth() - 16);
    EXPECT_LE(H, Box->ClientHeight() - 16);
    // A whole page reports 100 whatever its size in pixels, unlike the page width mode above,
    // which reports its real scale.
    EXPECT_EQ(Box->ScalePercent(), 100);
  }
}

TEST_F(PreviewBoxTest, ScalesWithAPrinterUseItsResolutionAndSheet) {
  SetPrintersInstalled(true);
  TPrinterPreview* P = Box->Printer();
  Box->SetViewMode(vm50);
  // The printer became available only after the box was set up, so the box is told to take its
  // measures again.
  Box->UpdatePageSetup();
  Integer W = 0, H = 0;
  Box->GetPageDispaySize(W, H);
  HDC DC = P->Handle();
  // The same formula as for the A4 page, with the printer's own page width in place of 4676; the
  // height follows from the sheet's size in millimetres instead of 285 / 198.
  EXPECT_EQ(W, (50 * P->PageWidth() * 96 / 600) / 100);
  EXPECT_EQ(H, W * GetDeviceCaps(DC, VERTSIZE) / GetDeviceCaps(DC, HORZSIZE));
}

TEST_F(PreviewBoxTest, NarrowPagesAreCentredAndWideOnesScrollWithoutMargins) {
  RecordPages(Box->Printer(), 2);
  Box->SetViewMode(vm10);
  // Column 1 and rows 1 and 2 hold the two pages; columns 0 and 2 and rows 0 and 3 are the margins
  // around them.
  const Integer CW = Box->GridClientWidth(), CH = Box->GridClientHeight();
  EXPECT_EQ(Box->ColWidths(1), 74);
  EXPECT_EQ(Box->ColWidths(0), (CW - 74) / 2);
  // The last margin takes the odd pixel. With a client width of 581 the left one is (581 - 74) / 2
  // = 253 and the right one 254, so the three columns still fill the box exactly.
  EXPECT_EQ(Box->ColWidths(0) + Box->ColWidths(1) + Box->ColWidths(2), CW);
  EXPECT_EQ(Box->RowHeights(1), 106);
  // 212 is the height of both pages, 2 x 106.
  EXPECT_EQ(Box->RowHeights(0), (CH - 212) / 2);
  EXPECT_EQ(Box->RowHeights(0) + 212 + Box->RowHeights(3), CH);

  // At 3740 pixels a page is wider than the box and nothing is left to centre in, so the margins
  // must become 0 rather than negative.
  Box->SetViewMode(vm500);
  EXPECT_EQ(Box->ColWidths(0), 0);
  EXPECT_EQ(Box->ColWidths(2), 0);
  EXPECT_EQ(Box->RowHeights(0), 0);
  EXPECT_EQ(Box->RowHeights(3), 0);
  EXPECT_EQ(Box->ColWidths(1), 3740);
}

TEST_F(PreviewBoxTest, PagingIsClampedAndScrollsThePageToTheTop) {
  Integer Changes = 0;
  Box->SetOnPrinterPreviewChanged([&](TObject* Sender) {
    EXPECT_EQ(Sender, Box);
    ++Changes;
  });
  // Without pages the index stays 0.
  Box->SetPageIndex(1);
  EXPECT_EQ(Box->PageIndex(), 0);
  EXPECT_EQ(Changes, 0);
  // The handler is taken off while recording, so that changes told during the recording do not
  // enter the count.
  Box->SetOnPrinterPreviewChanged(nullptr);
  RecordPages(Box->Printer(), 3);
  Box->SetOnPrinterPreviewChanged([&](TObject*) { ++Changes; });
  Box->SetViewMode(vm100);
  struct TCase {
    Integer Asked, Got;
  };
  // Starting from page 1, the index goes to 2, then 9 is cut to 3 and -4 is raised to 1, which
  // makes three changes; asking for 1 again is none. The order of the cases carries the count.
  for (const TCase& C : {TCase{2, 2}, TCase{9, 3}, TCase{-4, 1}, TCase{1, 1}}) {
    SCOPED_TRACE(C.Asked);
    Box->SetPageIndex(C.Asked);
    EXPECT_EQ(Box->PageIndex(), C.Got);
    // The page's top is the box's top.
    EXPECT_EQ(Box->RolStartVisPosY(), Int64(Box->RowHeights(0)) + Int64(C.Got - 1) * Box->RowHeights(1));
  }
  // Only real changes are told.
  EXPECT_EQ(Changes, 3);
}

TEST_F(PreviewBoxTest, ANewScaleKeepsTheCurrentPageAtTheTop) {
  RecordPages(Box->Printer(), 3);
  Box->SetViewMode(vm100);
  Box->SetPageIndex(2);
  for (TViewMode Mode : {vmFullPage, vm200, vm25, vmPageWidth}) {
    SCOPED_TRACE(Mode);
    Box->SetViewMode(Mode);
    EXPECT_EQ(Box->PageIndex(), 2);
    // Scrolled as far as the grid lets it towards page 2's top.
    const Int64 Top = Int64(Box->RowHeights(0)) + Box->RowHeights(1);
    // The expected position passes through the axis's own limit, because at a small scale there
    // may be too little below page 2 to bring its top all the way up.
    EXPECT_EQ(Box->RolStartVisPosY(), Box->VertAxis()->CheckRolStartVisPos(Top));
  }
}

TEST_F(PreviewBoxTest, PaintsPagesWhiteFramedInBlackOnTheButtonFace) {
  RecordPages(Box->Printer(), 1);
  Box->SetViewMode(vm25);
  Drain();
  const TRect Cell = Box->CellRect(1, 1, false, false);
  // The probes below lie up to 9 pixels inside the cell's edges; in a tiny cell they would meet
  // and prove nothing.
  ASSERT_GT(Cell.Width(), 40);
  const TColor Face = static_cast<TColor>(ColorToRGB(clBtnFace));
  // An 8 pixel border of button face lies inside the cell, then comes the frame. Right is
  // exclusive, so in a cell from 0 to 187 the frame's right line is at 187 - 9 = 178 and the
  // border covers 179 to 186.
  EXPECT_EQ(At(Cell.Left + 4, Cell.Top + Cell.Height() / 2), Face);
  EXPECT_EQ(At(Cell.Left + 8, Cell.Top + Cell.Height() / 2), clBlack);
  EXPECT_EQ(At(Cell.Right - 9, Cell.Top + Cell.Height() / 2), clBlack);
  EXPECT_EQ(At(Cell.Left + Cell.Width() / 2, Cell.Bottom - 9), clBlack);
  // The recorded band fills the top-left quarter of the page; the rest is paper.
  const Integer PW = Cell.Width() - 16, PH = Cell.Height() - 16;
  // Three probes enclose the band: the first lies within it, the second to its right and the third
  // below it.
  EXPECT_EQ(At(Cell.Left + 8 + PW / 4, Cell.Top + 8 + PH / 8), clBlack);
  EXPECT_EQ(At(Cell.Left + 8 + PW * 3 / 4, Cell.Top + 8 + PH / 8), clWhite);
  EXPECT_EQ(At(Cell.Left + 8 + PW / 4, Cell.Top + 8 + PH * 7 / 8), clWhite);
  // The margin cells are button face.
  const TRect Left = Box->CellRect(0, 1, false, false);
  EXPECT_EQ(At(Left.Left + Left.Width() / 2, Left.Top + 20), Face);
}

TEST_F(PreviewBoxTest, AClickZoomsAndADragPans) {
  RecordPages(Box->Printer(), 2);
  Box->SetViewMode(vmFullPage);
  const TPoint Centre = Box->ClientToScreen(TPoint(Box->ClientWidth() / 2, Box->ClientHeight() / 2));
  // A new box shows the default cursor until its first release.
  EXPECT_EQ(Box->Cursor(), crDefault);
  // The first click on a new box only brings up the zoom cursor; the mode must stay as it is. Only
  // the second click zooms.
  Headless->Click(bmbLeft, Centre);
  Drain();
  EXPECT_EQ(Box->Cursor(), PreviewZoomCursor());
  EXPECT_EQ(Box->ViewMode(), vmFullPage);
  Headless->Click(bmbLeft, Centre);
  Drain();
  EXPECT_EQ(Box->ViewMode(), vm150);
  EXPECT_EQ(Box->ScalePercent(), 150);

  // Pages follow the hand, and the drag does not zoom.
  const Int64 X0 = Box->RolStartVisPosX(), Y0 = Box->RolStartVisPosY();
  Headless->MouseDown(bmbLeft, Centre);
  Drain();
  // Moving the hand 30 left and 40 up scrolls the view by +30 and +40. At 150 percent the page is
  // larger than the box both ways, so there is room to pan.
  Headless->MouseMove(TPoint(Centre.X - 30, Centre.Y - 40));
  Drain();
  EXPECT_EQ(Box->Cursor(), PreviewDragCursor());
  EXPECT_EQ(Box->RolStartVisPosX(), X0 + 30);
  EXPECT_EQ(Box->RolStartVisPosY(), Y0 + 40);
  // Released where the drag ended. Had this counted as a click, the mode would have gone back to
  // the whole page.
  Headless->MouseUp(bmbLeft, TPoint(Centre.X - 30, Centre.Y - 40));
  Drain();
  EXPECT_EQ(Box->ViewMode(), vm150);
  EXPECT_EQ(Box->Cursor(), PreviewZoomCursor());
  // A plain click after the drag zooms again, so the drag leaves nothing behind that would swallow
  // it.
  Headless->Click(bmbLeft, Centre);
  Drain();
  EXPECT_EQ(Box->ViewMode(), vmFullPage);
}

// GetPropInfo gives nullptr for a name that is not published, so the same call proves both what a
// form file may set and what it may not.
TEST_F(PreviewBoxTest, PublishesItsLayoutAndEvents) {
  for (const char* Name : {"Align", "TabOrder", "Visible", "OnOpenPreviewer", "OnPrinterPreviewChanged"})
    EXPECT_NE(GetPropInfo(TPreviewBox::StaticClass(), Name), nullptr) << Name;
  // The grid's own look is not the box's to change in a form file.
  EXPECT_EQ(GetPropInfo(TPreviewBox::StaticClass(), "ViewMode"), nullptr);
}

TEST(PreviewCursorTest, CursorsAreOursAndDefineCursorReportsMissingOnes) {
  const TCursor Zoom = PreviewZoomCursor(), Drag = PreviewDragCursor();
  // The built-in cursors have numbers from 0 downwards, so positive ones cannot replace any of
  // them.
  EXPECT_GT(Zoom, 0);
  EXPECT_GT(Drag, 0);
  EXPECT_NE(Zoom, Drag);
  // Comparing with the arrow shows that an image of its own is registered under the number.
  EXPECT_NE(Screen()->Cursors(Zoom), Screen()->Cursors(crArrow));
  EXPECT_NE(Screen()->Cursors(Drag), Screen()->Cursors(crArrow));
  try {
    DefineCursor("NOSUCHCURSORVX");
    // Reached only if nothing was thrown. FAIL records the failure and returns; it throws nothing
    // that the catch below could take.
    FAIL() << "a cursor that does not exist";
  } catch (const EOutOfResources& E) {
    EXPECT_EQ(E.Message(), "Cannot load cursor resource");
  }
}

// ---------------------------------------------------------------------------
// The window

class PreviewFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    SetPrintersInstalled(true);
    // The responder is shared between tests, so queued answers and recorded questions of an
    // earlier one must go before the form can open a dialog.
    HeadlessDialogResponder()->Reset();
    Form = new TPreviewFormVx(nullptr);
    // This printer comes from the form's preview box and goes with it; TearDown deletes only the
    // form.
    Printer = Form->PreviewVx1()->Printer();
    // Print output goes to a file in the test's own directory. Dir is a member and therefore
    // outlives the form deleted in TearDown.
    Printer->Printer()->SetFileName(Dir.File("printed.pdf"));
    Drain();
  }
  void TearDown() override {
    delete Form;
    HeadlessDialogResponder()->Reset();
    Drain();
  }
  // In screen coordinates, which is what the headless mouse expects.
  TPoint ButtonCentre(TToolButton* B) { return B->ClientToScreen(TPoint(B->Width() / 2, B->Height() / 2)); }

  TTestDir Dir;
  THeadlessBackend* Headless = nullptr;
  TPreviewFormVx* Form = nullptr;
  TPrinterPreview* Printer = nullptr;
};

TEST_F(PreviewFormTest, PartsAndTextsAsTheWindowShowsThem) {
  EXPECT_EQ(Form->Width(), 616);
  EXPECT_EQ(Form->Height(), 639);
  EXPECT_TRUE(Form->KeyPreview());
  EXPECT_FALSE(Form->Visible());
  struct TCase {
    TToolButton* Button;
    const char* Caption;
    const char* Hint;
    Integer Image;
  };
  const TCase Cases[] = {{Form->tbtPrint(), "Print", "Print", 0},
                         {Form->tbtPrinterSetupDialog(), "Printer setup", "Printer setup", 2},
                         {Form->tbtScale(), "Scale", "Scale", 3},
                         {Form->tbtPrevPage(), "Previous", "Previous page", 4},
                         {Form->tbtNextPage(), "Next", "Next page", 5},
                         {Form->tbStop(), "Stop", "", 7},
                         {Form->tbClose(), "Close", "Close preview", 8}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Caption);
    EXPECT_EQ(C.Button->Caption(), C.Caption);
    EXPECT_EQ(C.Button->Hint(), C.Hint);
    EXPECT_EQ(C.Button->ImageIndex(), C.Image);
  }
  // Nine images make 8 the highest valid index, the one the Close button uses.
  EXPECT_EQ(Form->imlMain()->Count(), 9);
  EXPECT_EQ(Form->imlMain()->Width(), 32);
  const char* Items[] = {"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%", "Page Width", "Whole Page"};
  for (Integer I = 0; I < 10; ++I) {
    EXPECT_EQ(Form->ScaleItems(I)->Caption(), Items[I]);
    // Item number, tag and view mode share one numbering, which is why the tests can write
    // ScaleItems(vmFullPage).
    EXPECT_EQ(Form->ScaleItems(I)->Tag(), I);
  }
  EXPECT_EQ(Form->Splitter()->Height(), Screen()->PixelsPerInch() / 16);
  EXPECT_EQ(Form->stbMain()->SimpleText(), "Page 0 of 0");
  EXPECT_EQ(Form->Caption(), "Preview");
  // Before any recording the menu has the whole page checked. No scale is chosen below, yet the
  // first page break moves the check to 100%, the scale the box really has.
  EXPECT_TRUE(Form->ScaleItems(vmFullPage)->Checked());
  // The first page break names the printer's title and checks the box's scale.
  Printer->SetTitle("Orders");
  Printer->BeginDoc();
  Printer->NewPage();
  Printer->EndDoc();
  EXPECT_EQ(Form->Caption(), "Preview - Orders");
  EXPECT_TRUE(Form->ScaleItems(vm100)->Checked());
}

TEST_F(PreviewFormTest, RecordingOpensTheWindowAndDisablesWhatMustWait) {
  Printer->SetTitle("Orders");
  Printer->BeginDoc();
  EXPECT_FALSE(Form->Visible()) << "nothing to show before the first page break";
  EXPECT_TRUE(Form->tbStop()->Enabled());
  EXPECT_FALSE(Form->tbClose()->Enabled());
  EXPECT_FALSE(Form->tbtPrint()->Enabled());
  Printer->NewPage();
  EXPECT_TRUE(Form->Visible());
  // The page still being recorded is not counted: each page break adds the page it finishes, and
  // EndDoc adds the last one, so two breaks make three pages.
  EXPECT_EQ(Form->stbMain()->SimpleText(), "Page 1 of 1");
  Printer->NewPage();
  EXPECT_EQ(Form->stbMain()->SimpleText(), "Page 1 of 2");
  EXPECT_TRUE(Form->tbtNextPage()->Enabled());
  EXPECT_FALSE(Form->tbtPrinterSetupDialog()->Enabled());
  Printer->EndDoc();
  EXPECT_EQ(Form->stbMain()->SimpleText(), "Page 1 of 3");
  EXPECT_FALSE(Form->tbStop()->Enabled());
  EXPECT_TRUE(Form->tbClose()->Enabled());
  EXPECT_TRUE(Form->tbtPrint()->Enabled());
  EXPECT_FALSE(Form->tbtPrevPage()->Enabled());
  EXPECT_TRUE(Form->tbtNextPage()->Enabled());
  EXPECT_EQ(Form->Caption(), "Preview - Orders");
  Form->PreviewVx1()->SetPageIndex(3);
  EXPECT_EQ(Form->stbMain()->SimpleText(), "Page 3 of 3");
  EXPECT_TRUE(Form->tbtPrevPage()->Enabled());
  EXPECT_FALSE(Form->tbtNextPage()->Enabled());

  // Without printers there is nothing to print on.
  SetPrintersInstalled(false);
  // Another recording is what makes the window look at the printers again and set its buttons
  // anew.
  RecordPages(Printer, 1);
  EXPECT_FALSE(Form->tbtPrint()->Enabled());
  // TearDown of this fixture does not restore the setting, so it is done here.
  SetPrintersInstalled(true);
}

TEST_F(PreviewFormTest, SetupButtonNeedsAHookAndItsOwner) {
  TComponent Owner(nullptr);
  Printer->SetOnPrinterSetupDialog([](TObject*) {});
  RecordPages(Printer, 1);
  EXPECT_FALSE(Form->tbtPrinterSetupDialog()->Enabled()) << "no owner";
  Printer->SetOnPrinterSetupDialog([](TObject*) {});
  Printer->SetPrinterSetupOwner(&Owner);
  // Hook and owner together enable the button, but for one document only: the recording after this
  // one sets neither again and finds it disabled.
  RecordPages(Printer, 1);
  EXPECT_TRUE(Form->tbtPrinterSetupDialog()->Enabled());
  RecordPages(Printer, 1);
  EXPECT_FALSE(Form->tbtPrinterSetupDialog()->Enabled());
}

TEST_F(PreviewFormTest, ClosingWhileRecordingStopsAndClosesAfterwards) {
  Printer->BeginDoc();
  Printer->NewPage();
  ASSERT_TRUE(Form->Visible());
  // Closing is put off while a document is being recorded: the window stays, the printer is marked
  // aborted and NeedClose remembers the wish until EndDoc carries it out.
  Form->Close();
  EXPECT_TRUE(Form->Visible());
  EXPECT_TRUE(Printer->Aborted());
  EXPECT_TRUE(Form->NeedClose());
  // The component sees the flag and ends its document.
  Printer->EndDoc();
  EXPECT_FALSE(Form->Visible());
  EXPECT_FALSE(Form->NeedClose());
  // Hidden, not freed: the window comes back with the next document.
  RecordPages(Printer, 2);
  EXPECT_TRUE(Form->Visible());
  Form->Close();
  EXPECT_FALSE(Form->Visible());
}

TEST_F(PreviewFormTest, EscapeStopsARecordingOrClosesTheWindow) {
  Printer->BeginDoc();
  Printer->NewPage();
  Drain();
  ASSERT_TRUE(Form->Visible());
  // The key reaches the window first, wherever the focus is in it.
  Form->PreviewVx1()->SetFocus();
  Headless->KeyPress(VK_ESCAPE);
  Drain();
  EXPECT_TRUE(Printer->Aborted());
  EXPECT_TRUE(Form->Visible());
  Printer->EndDoc();
  // Unlike Close, Escape during a recording asks only for the stop, so EndDoc leaves the window
  // open and a second Escape is needed to close it.
  EXPECT_TRUE(Form->Visible());
  Headless->KeyPress(VK_ESCAPE);
  Drain();
  EXPECT_FALSE(Form->Visible());
}

TEST_F(PreviewFormTest, TextsFollowTheLanguage) {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  // The texts are shared beyond this form, so the old ones are kept and put back at the end. The
  // checks in between are EXPECTs, since an ASSERT would return early and leave the German texts
  // to later tests.
  const String Print = L->PreviewForm_Print_Caption(), Pages = L->PageOfPages(), Full = L->PreviewForm_MenuFullPage();
  L->SetPreviewForm_Print_Caption("Drucken");
  L->SetPageOfPages("Seite %d von %d");
  L->SetPreviewForm_MenuFullPage("Ganze Seite");
  // The window renews its texts on this message; the direct call of ResourceLanguageChanged
  // further down is the second way to the same result.
  Form->Perform(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(Form->tbtPrint()->Caption(), "Drucken");
  EXPECT_EQ(Form->stbMain()->SimpleText(), "Seite 0 von 0");
  EXPECT_EQ(Form->ScaleItems(vmFullPage)->Caption(), "Ganze Seite");
  EXPECT_EQ(Form->ScaleItems(vm500)->Caption(), "500%");
  L->SetPreviewForm_Print_Caption(Print);
  L->SetPageOfPages(Pages);
  L->SetPreviewForm_MenuFullPage(Full);
  Form->ResourceLanguageChanged();
  EXPECT_EQ(Form->tbtPrint()->Caption(), "Print");
}

TEST_F(PreviewFormTest, HoldingThePageButtonPagesAfter400MsAndThenEvery100) {
  // Nine pages leave room beyond the sixth, so a page too many would show instead of being cut off
  // at the end of the document.
  RecordPages(Printer, 9);
  Drain();
  const TPoint Next = ButtonCentre(Form->tbtNextPage());
  // A short click pages once.
  Headless->Click(bmbLeft, Next);
  Drain();
  EXPECT_EQ(Form->PreviewVx1()->PageIndex(), 2);
  Headless->MouseDown(bmbLeft, Next);
  Drain();
  EXPECT_EQ(Form->PreviewVx1()->PageIndex(), 2);
  // The clock stops one millisecond short of the delay and then takes the last step, which pins
  // the first repeat to exactly 400 ms. The three steps of 100 after it lead from page 3 to page
  // 6.
  Headless->AdvanceClock(399);
  Drain();
  EXPECT_EQ(Form->PreviewVx1()->PageIndex(), 2);
  Headless->AdvanceClock(1);
  Drain();
  EXPECT_EQ(Form->PreviewVx1()->PageIndex(), 3);
  for (Integer I = 0; I < 3; ++I) {
    Headless->AdvanceClock(100);
    Drain();
  }
  EXPECT_EQ(Form->PreviewVx1()->PageIndex(), 6);
  // The click that ends the hold is not one more page.
  Headless->MouseUp(bmbLeft, Next);
  Drain();
  EXPECT_EQ(Form->PreviewVx1()->PageIndex(), 6);
  EXPECT_FALSE(Form->Timer1()->Enabled());
  // Long enough for another delay and a repeat, had the timer gone on after the release.
  Headless->AdvanceClock(500);
  Drain();
  EXPECT_EQ(Form->PreviewVx1()->PageIndex(), 6);
  // And back again, once.
  Headless->Click(bmbLeft, ButtonCentre(Form->tbtPrevPage()));
  Drain();
  EXPECT_EQ(Form->PreviewVx1()->PageIndex(), 5);
}

TEST_F(PreviewFormTest, ScaleMenuSetsTheViewMode) {
  RecordPages(Printer, 1);
  Form->mniScaleClick(Form->ScaleItems(vm500));
  EXPECT_EQ(Form->PreviewVx1()->ViewMode(), vm500);
  EXPECT_TRUE(Form->ScaleItems(vm500)->Checked());
  EXPECT_FALSE(Form->ScaleItems(vmFullPage)->Checked());
  Form->mniScaleClick(Form->ScaleItems(vmPageWidth));
  EXPECT_EQ(Form->PreviewVx1()->ViewMode(), vmPageWidth);
  // The box's own zoom checks its item.
  Form->PreviewVx1()->SetViewMode(vm25);
  Form->PreviewVx1()->SetPageIndex(1);
  // Called directly because the index is already 1, and setting the same page again tells no
  // change, so the event would not come by itself.
  Form->PreviewVx1PrinterPreviewChanged(Form->PreviewVx1());
  EXPECT_TRUE(Form->ScaleItems(vm25)->Checked());
}

TEST_F(PreviewFormTest, ScaleButtonOpensTheMenuBelowItself) {
  RecordPages(Printer, 1);
  Drain();
  // The user picks the first item of the open menu.
  Integer Keys = 0;
  // The click below does not return while the menu is open, so the keys have to come from the idle
  // callback. The counter sends them once, as the callback may run many times.
  Headless->SetOnIdle([&] {
    if (Keys++ == 0) {
      Headless->KeyPress(VK_DOWN);
      Headless->KeyPress(VK_RETURN);
    }
  });
  Form->tbtScaleClick(Form->tbtScale());
  // The callback refers to the local Keys and must not stay behind after the test.
  Headless->SetOnIdle(nullptr);
  Drain();
  TToolButton* B = Form->tbtScale();
  EXPECT_EQ(Form->pmnScale()->PopupPoint(), B->ClientToScreen(TPoint(0, B->Height())));
  EXPECT_EQ(Form->PreviewVx1()->ViewMode(), vm500);
  EXPECT_TRUE(Form->ScaleItems(vm500)->Checked());
}

TEST_F(PreviewFormTest, SplitterCyclesTheToolBarThroughThreeLooks) {
  TToolBar* Bar = Form->tbrMain();
  struct TCase {
    Integer Size;
    bool Captions, Images;
    Integer ButtonWidth, ButtonHeight;
  };
  // Each look depends on the one before, so the order of the rows is part of the test. A size of
  // 30 keeps captions at the start, but coming down from icons with captions it gives icons only;
  // captions alone return at 24.
  const TCase Cases[] = {
      {30, true, false, 66, 21},  // captions only stay so below 41
      {41, false, true, 39, 38},  // icons only
      {50, false, true, 39, 38},
      {55, true, true, 39, 38},   // icons with captions
      {30, false, true, 39, 38},  // icons only again
      {24, true, false, 39, 38},  // captions only
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Size);
    // A copy, as the handler takes the size by reference and the cases are const. Accept starts as
    // false so that a true can only come from the handler.
    Integer Size = C.Size;
    bool Accept = false;
    Form->SplitterCanResize(Form->Splitter(), Size, Accept);
    EXPECT_TRUE(Accept);
    EXPECT_EQ(Bar->ShowCaptions(), C.Captions);
    EXPECT_EQ(Bar->Images() != nullptr, C.Images);
    EXPECT_EQ(Bar->ButtonWidth(), C.ButtonWidth);
    EXPECT_EQ(Bar->ButtonHeight(), C.ButtonHeight);
  }
}

TEST_F(PreviewFormTest, PrintButtonPrintsTheChosenPagesIntoTheChosenFile) {
  RecordPages(Printer, 4);
  TDialogAnswer Answer = TDialogAnswer::Print(1, prPageNums, 2, 3);
  Answer.FileNames = {Dir.File("chosen.pdf")};
  // The answer must be queued before the click, because the dialog opens and is answered within
  // it.
  HeadlessDialogResponder()->QueueAnswer(Answer);
  Form->tbtPrintClick(Form->tbtPrint());
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
  EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].DialogClass, "TPrintDialog");
  // Only the range 2 to 3 is printed, so page 1 of the file is recorded page 2, and page 2 is
  // recorded page 3.
  EXPECT_EQ(pdfcheck::PageCount(Dir.File("chosen.pdf")), 2);
  EXPECT_NE(pdfcheck::Text(Dir.File("chosen.pdf"), 1).find("Preview page 2"), std::string::npos);
  EXPECT_NE(pdfcheck::Text(Dir.File("chosen.pdf"), 2).find("Preview page 3"), std::string::npos);
  // The process's printer was the private one only meanwhile.
  EXPECT_NE(vx::Printer(), Printer->Printer());

  // Cancel prints nothing; all pages go to the printer's file otherwise.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Cancel());
  // The file name is set before the cancelled run too, so that a page printed by mistake would
  // leave a file to be found. The later answer names no file and the output goes here.
  Printer->Printer()->SetFileName(Dir.File("all.pdf"));
  Form->tbtPrintClick(Form->tbtPrint());
  EXPECT_FALSE(std::filesystem::exists(Dir.File("all.pdf")));
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Print(1));
  Form->tbtPrintClick(Form->tbtPrint());
  EXPECT_EQ(pdfcheck::PageCount(Dir.File("all.pdf")), 4);
}

TEST_F(PreviewFormTest, PlatformPrinterSetupRelaysOutWhenAccepted) {
  RecordPages(Printer, 1);
  Integer Changes = 0;
  Form->PreviewVx1()->SetOnPrinterSetupChanged([&](TObject* Sender) {
    EXPECT_EQ(Sender, Form->PreviewVx1());
    // The dialog ran on the private printer.
    EXPECT_EQ(vx::Printer(), Printer->Printer());
    ++Changes;
  });
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Cancel());
  Form->PreviewVx1()->PrinterSetupDialog();
  EXPECT_EQ(Changes, 0);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Accept());
  Form->PreviewVx1()->PrinterSetupDialog();
  EXPECT_EQ(Changes, 1);
  EXPECT_NE(vx::Printer(), Printer->Printer());
  // The cancelled dialog is recorded as well, so the accepted one is at index 1; the ASSERT guards
  // that access.
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 2u);
  EXPECT_EQ(HeadlessDialogResponder()->Questions()[1].DialogClass, "TPrinterSetupDialog");
}

}  // namespace
}  // namespace vx
