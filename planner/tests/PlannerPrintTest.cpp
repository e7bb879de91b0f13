// The planner control's print service as an application uses it: a week
// view on a shown form printed through the control's "PrintService", on a
// virtual printer whose pages are bitmaps (what each page printed is
// recorded by a service that watches its own steps) and on the PDF
// printer, read back with pdftotext.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/tests/TestDir.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PrintPlannersVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/DateFormat.h"
#include "platform/vcl/Printers.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PdfCheck.h"
#include "printing/tests/PrnDbgvxCellsTestSupport.h"

namespace vx::test {
namespace {


// The bitmap sheet that counts what the print run asked of it.
class TCountingPrinter : public TBitmapPagePrinter {
 public:
  void BeginDoc() override {
    // Counted before the base call, so a call that raises is counted too.
    ++Calls;
    TBitmapPagePrinter::BeginDoc();
  }
  void SetOrientation(TPrinterOrientation Value) override {
    ++Calls;
    TBitmapPagePrinter::SetOrientation(Value);
  }
  // Sums both overridden calls; zero means that a run neither began a document nor turned the
  // sheet.
  Integer Calls = 0;
};

// The control's own service class, recording the pages' grid rectangles,
// the cells it prints and the boxes with what their surround left.
class TRecordingPrintService : public TPlannerControlPrintServiceVx {
  VX_CLASS(TRecordingPrintService, TPlannerControlPrintServiceVx)
 public:
  using TPlannerControlPrintServiceVx::TPlannerControlPrintServiceVx;

  // The cell range of one printed page and the rectangle its grid takes. The tests read FromCol to
  // ToCol as including both ends.
  struct TPage {
    Integer Page, FromCol, ToCol, FromRow, ToRow;
    TRect Grid;
  };
  struct TCell {
    Integer Page, Col, Row;
    TRect Rect;
  };
  // One printing of an item's box on one page: Rect as PrintSpanItem received it, Content as the
  // surround left it. An item that crosses page edges has one entry per page.
  struct TBox {
    Integer Page;
    TPlannerDataItemVx* Item;
    TRect Rect, Content;
  };
  // These lists grow over successive runs; PrintOnBitmaps empties them first, PrintedText does
  // not.
  std::vector<TPage> Pages;
  std::vector<TCell> Cells;
  std::vector<TBox> Boxes;

  void PrintPageCells(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow, const TRect& Rect) override {
    Pages.push_back({Printer()->PageNumber(), FromCol, ToCol, FromRow, ToRow, Rect});
    TPlannerControlPrintServiceVx::PrintPageCells(FromCol, ToCol, FromRow, ToRow, Rect);
  }
  // The rectangle is recorded as handed in, before the base class draws. For a merged block that
  // is the whole block, which may begin outside the page's grid.
  void PrintCellData(Integer ACol, Integer ARow, const TRect& ARect) override {
    Cells.push_back({Printer()->PageNumber(), ACol, ARow, ARect});
    TPlannerControlPrintServiceVx::PrintCellData(ACol, ARow, ARect);
  }
  void PrintSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& ARect) override {
    // The entry has to exist before the base call, because PrintSpanItemSurround completes the
    // last entry while the box is being printed.
    Boxes.push_back({Printer()->PageNumber(), Span->PlanItem(), ARect, TRect()});
    TPlannerControlPrintServiceVx::PrintSpanItem(Span, ARect);
  }
  void PrintSpanItemSurround(TTimeSpanDisplayItemVx* Span, TRect& ARect, TDrawSpanItemArgsVx* Args) override {
    // The base call shrinks ARect in place by the marks it draws, so the content can be read only
    // afterwards. Boxes must not be empty here, which PrintSpanItem ensures by adding its entry
    // first.
    TPlannerControlPrintServiceVx::PrintSpanItemSurround(Span, ARect, Args);
    Boxes.back().Content = ARect;
  }
  // The layout arrays of the last run, in the service's units. The start arrays have one entry
  // more than the lengths, the end of the last column or row.
  const std::vector<Integer>& ColStarts() const { return ColStartPoses; }
  const std::vector<Integer>& RowStarts() const { return RowStartPoses; }
  const std::vector<Integer>& Widths() const { return ColWidths; }
  const std::vector<Integer>& Heights() const { return RowHeights; }

  // Returns copies, so a result outlasts the next run, which clears or extends Boxes. The order is
  // the order of printing.
  std::vector<TBox> BoxesOf(TPlannerDataItemVx* Item) const {
    std::vector<TBox> Result;
    for (const TBox& B : Boxes)
      if (B.Item == Item) Result.push_back(B);
    return Result;
  }
  std::vector<TCell> CellsAt(Integer Page, Integer Col, Integer Row) const {
    std::vector<TCell> Result;
    for (const TCell& C : Cells)
      if (C.Page == Page && C.Col == Col && C.Row == Row) Result.push_back(C);
    return Result;
  }
};
VX_IMPLEMENT_CLASS(TRecordingPrintService)

class PlannerPrintTest : public PlannerControlOnForm {
 protected:
  void SetUp() override {
    // The control of the fixture is made with the printing unit's class.
    ASSERT_EQ(PlannerControlPrintServiceClassVx(), TPlannerControlPrintServiceVx::StaticClass());
    PlannerControlOnForm::SetUp();
    Form->SetBounds(0, 0, 900, 700);
    Source = new TPlannerDataSourceVx(Form);
    Control->SetPlannerDataSource(Source);
    View = static_cast<TPlannerWeekViewVx*>(Control->CreatePlannerGrid(TPlannerWeekViewVx::StaticClass(), Form));
    // A fixed day makes the shown week independent of the day the tests run on.
    Control->SetCurrentTime(March15);
    ProcessPendingMessages();
    // Read after the pending messages, when the view has taken the new current time. The items in
    // the tests are placed relative to this day.
    Week = View->StartDate();
    // Owned by the form and separate from the service that the control itself owns; both point at
    // the same control.
    Service = new TRecordingPrintService(Form);
    Service->SetPlanner(Control);
  }

  // Times count in days, so Week + 2 + 14 * Hour is 14:00 on the third shown day. With clDefault
  // the item's fill colour is left untouched.
  TPlannerDataItemVx* AddItem(TDateTime Start, TDateTime End, const String& Title, bool AllDay = false,
                              TPlannerResourceVx* Resource = nullptr, TColor Fill = clDefault) {
    return AddPlannerItem(Source, Start, End, Resource, Title, AllDay, [Fill](TPlannerDataItemVx* Item) {
      if (Fill != clDefault) Item->SetFillColor(Fill);
    });
  }
  TPlannerResourceVx* AddResource(const String& Name) {
    TPlannerResourceVx* R = AddPlannerResource(Source, Name);
    // Lets the view react to the new resource before the caller looks at its cells.
    ProcessPendingMessages();
    return R;
  }
  // The service's run on the bitmap sheet, whose pixels are the service's
  // units at 100 %.
  void PrintOnBitmaps() {
    // Emptied first, so that the counts and page numbers found afterwards belong to this run
    // alone.
    Service->Pages.clear();
    Service->Cells.clear();
    Service->Boxes.clear();
    Service->PrintTo(&Sheet);
  }
  // Page numbers begin at 1 and the bitmaps at 0. A page that was not printed makes at() throw
  // instead of reading past the end.
  TBitmap* PageBitmap(Integer Page) { return Sheet.Pages.at(std::size_t(Page - 1)).get(); }
  // The reference points into Service->Pages and is lost when the next run clears or extends that
  // list.
  const TRecordingPrintService::TPage& PageAt(Integer Page) {
    for (const auto& P : Service->Pages)
      if (P.Page == Page) return P;
    throw Exception("no such page");
  }
  // The text of the PDF that the service S prints.
  std::string PrintedText(TBasePrintServiceComponentVx* S) {
    // The output file name is a global setting, so it is put back on both ways out; otherwise
    // later printing would go to this test's file.
    const String Saved = PrinterOutputFileName();
    const String Pdf = Dir.File("planner.pdf");
    SetPrinterOutputFileName(Pdf);
    try {
      S->PrintTo(VirtualPrinter());
    } catch (...) {
      // Restored here as well, since a test may go on after a print run has raised.
      SetPrinterOutputFileName(Saved);
      throw;
    }
    SetPrinterOutputFileName(Saved);
    // Each call in a test uses the same path, so the text has to be read before the next call
    // prints.
    return pdfcheck::Text(std::string(Pdf));
  }
  // The row of the resource captions, -1 without.
  Integer CaptionRow() {
    // Looks through the rows above the data in the first data column only, which is enough because
    // a caption row starts there.
    for (Integer R = 0; R < View->DataRowsOffset(); ++R) {
      if (CellTypeOf(View, View->DataColsOffset(), R) == pctResourceCaptionCellVx) return R;
    }
    return -1;
  }
  // The colour page Page printed at (X, Y) in the service's units (at 100 %).
  TColor Pixel(TBitmap* B, Integer X, Integer Y) {
    // Service coordinates begin at the printable area, bitmap coordinates at the sheet's corner. X
    // may therefore be negative down to -PhysDataPrintRec().Left, which is bitmap column 0.
    return TBitmapVirtualPrinter::PixelOf(B, X + Service->PhysDataPrintRec().Left, Y + Service->PhysDataPrintRec().Top);
  }

  TTestDir Dir;
  TBitmapPagePrinter Sheet;
  // The form owns the source, the view and the service; these are plain pointers for the tests to
  // use.
  TPlannerDataSourceVx* Source = nullptr;
  TPlannerWeekViewVx* View = nullptr;
  TRecordingPrintService* Service = nullptr;
  TDateTime Week = 0;
};

// ------------------------------------------------------------------ the control's service

TEST_F(PlannerPrintTest, AControlOwnsAPrintServiceThatPrintsItsActiveView) {
  auto* Own = dynamic_cast<TPlannerControlPrintServiceVx*>(Control->PrintService());
  ASSERT_NE(Own, nullptr);
  EXPECT_EQ(Own->Name(), "PrintService");
  EXPECT_EQ(Own->Owner(), Control);
  EXPECT_EQ(Own->Planner(), Control);
  EXPECT_EQ(Own->GetPlannerView(), View);
  EXPECT_EQ(Own->GetControlCanvas(), Control->Canvas());

  // A service of another owner forgets a control that goes.
  auto Other = std::make_unique<TPlannerControlVx>(nullptr);
  TPlannerControlPrintServiceVx Loose(nullptr);
  Loose.SetPlanner(Other.get());
  // Destroying the control must clear the service's reference to it. A pointer left behind would
  // be used by the PrintTo that follows.
  Other.reset();
  EXPECT_EQ(Loose.Planner(), nullptr);
  EXPECT_EQ(RaisedText([&] { Loose.PrintTo(&Sheet); }), SPlannerPrintNoPlannerVx);
}

TEST_F(PlannerPrintTest, WithoutControlOrActiveViewPrintToRaisesAndLeavesThePrinterAlone) {
  struct TCase {
    const char* Name;
    bool WithControl;
    const char* Text;
  };
  for (const TCase& C : {TCase{"no control", false, SPlannerPrintNoPlannerVx},
                         TCase{"no active view", true, SPlannerPrintNoActiveViewVx}}) {
    SCOPED_TRACE(C.Name);
    auto Bare = std::make_unique<TPlannerControlVx>(nullptr);
    TPlannerControlPrintServiceVx S(nullptr);
    // The bare control has no view, so this case gets past the check for a control and stops at
    // the one for an active view.
    if (C.WithControl) S.SetPlanner(Bare.get());
    Integer Events = 0;
    // Both events feed one counter, which must stay at zero: the refusal has to come before the
    // application is told that printing begins.
    S.SetOnBeforePrint([&](TObject*) { ++Events; });
    S.SetOnAfterPrintPage([&](TObject*) { ++Events; });
    TCountingPrinter Printer;
    EXPECT_EQ(RaisedText([&] { S.PrintTo(&Printer); }), C.Text);
    EXPECT_EQ(Printer.Calls, 0);
    EXPECT_EQ(Events, 0);
    EXPECT_TRUE(Printer.Pages.empty());
  }
}

TEST_F(PlannerPrintTest, AWeekViewPrintsToAPdfWithTheShownItemsTitles) {
  AddItem(Week + 9 * Hour, Week + 10 * Hour, "Standup");
  AddItem(Week + 2 + 14 * Hour, Week + 2 + 16 * Hour, "Review");
  AddItem(Week + 4, Week + 5, "Offsite", true);
  // Nine days after the first shown day lies outside the seven shown ones, so this title serves as
  // the counter-example.
  AddItem(Week + 9 + 9 * Hour, Week + 9 + 10 * Hour, "NextWeek");
  const std::string Text = PrintedText(static_cast<TBasePrintServiceComponentVx*>(Control->RequirePrintService()));
  for (const char* Title : {"Standup", "Review", "Offsite"}) EXPECT_NE(Text.find(Title), std::string::npos) << Title;
  EXPECT_EQ(Text.find("NextWeek"), std::string::npos) << "not shown, not printed";
}

TEST_F(PlannerPrintTest, AFormStoresTheSettingsOfTheControlsServiceAndReadsThemBack) {
  // Reading a component creates it from its stored class name, which works only for registered
  // classes.
  RegisterClasses({TPlannerControlVx::StaticClass()});
  // The form holds the control and its week view only.
  delete Service;
  // The fixture's helpers that use Service must not be called from here on.
  Service = nullptr;
  auto* Own = static_cast<TPlannerControlPrintServiceVx*>(Control->RequirePrintService());
  Own->SetScale(150);
  Own->SetOrientation(poLandscape);
  Own->SetColorSchema(pcsBlackAndWhiteVx);
  Own->SetTextBeforeContent("Week plan");
  TMemoryStream Bin;
  // Gives the text form for the line checks and leaves the binary form in Bin for reading back.
  const String Stored = WrittenFormText(Form, Bin);
  for (const char* Line : {"PrintService.Scale = 150", "PrintService.Orientation = poLandscape",
                           "PrintService.ColorSchema = pcsBlackAndWhiteVx", "PrintService.TextBeforeContent = 'Week plan'"})
    EXPECT_NE(Stored.find(Line), String::npos) << Line << "\n" << Stored;
  // This property was not changed above, so it still has its default value.
  EXPECT_EQ(Stored.find("PrintService.FitToPagesWide"), String::npos) << "defaults are not stored";

  std::unique_ptr<TForm> Read(new TForm(nullptr, 0));
  // Writing left the position at the end of the stream; reading has to start from the beginning.
  Bin.SetPosition(0);
  ReadComponent(Bin, Read.get());
  auto* Planner = dynamic_cast<TPlannerControlVx*>(Read->FindComponent("Planner1"));
  ASSERT_NE(Planner, nullptr);
  auto* Back = dynamic_cast<TPlannerControlPrintServiceVx*>(Planner->PrintService());
  ASSERT_NE(Back, nullptr);
  // The service that was read must belong to the new control, not to the one that was written.
  EXPECT_EQ(Back->Planner(), Planner);
  EXPECT_EQ(Back->Scale(), 150);
  EXPECT_EQ(Back->Orientation(), poLandscape);
  EXPECT_EQ(Back->ColorSchema(), pcsBlackAndWhiteVx);
  EXPECT_EQ(Back->TextBeforeContent(), "Week plan");
}

// ------------------------------------------------------------------ layout

TEST_F(PlannerPrintTest, ColumnsAndRowsAreTheViewsTimesThePrinterScale) {
  // On the PDF printer a screen pixel is several printer units.
  PrintedText(Service);
  const Double SX = Service->ScaleX(), SY = Service->ScaleY();
  // With a scale near 1 rounding and truncating would hardly differ, and the checks below would
  // prove little.
  ASSERT_GT(SX, 2.0);
  ASSERT_EQ(Integer(Service->Widths().size()), View->ColCount());
  ASSERT_EQ(Integer(Service->Heights().size()), View->RowCount());
  // One start more than there are columns, so the width of a range can be taken as the difference
  // of two starts.
  ASSERT_EQ(Integer(Service->ColStarts().size()), View->ColCount() + 1);
  ASSERT_EQ(Integer(Service->RowStarts().size()), View->RowCount() + 1);
  // Lengths are rounded; starts of fixed cells add truncated lengths, those
  // of scrolling cells truncate their place in the scrolling area.
  const auto Check = [](const char* Axis, const std::vector<Integer>& Lengths, const std::vector<Integer>& Starts,
                        Integer Fixed, Integer Count, const std::function<Integer(Integer)>& Length, Double F) {
    SCOPED_TRACE(Axis);
    // FixedEnd sums the truncated lengths of the fixed cells in printer units; Rol sums the
    // lengths of the scrolling cells in view pixels and is scaled only when used.
    Integer FixedEnd = 0, Rol = 0;
    for (Integer I = 0; I < Count; ++I) {
      // With a factor of 2.6 a length of 3 becomes 7.8, so the cell is 8 units long although the
      // next start lies 7 further on.
      EXPECT_EQ(Lengths[std::size_t(I)], Integer(Round(Length(I) * F))) << I;
      if (I < Fixed) {
        EXPECT_EQ(Starts[std::size_t(I)], FixedEnd) << I;
        FixedEnd += Integer(Trunc(Length(I) * F));
      } else {
        // Scaling the sum keeps the truncation from adding up: with lengths of 3 and a factor of
        // 2.6 the scrolling starts are 0, 7 and 15 past FixedEnd, while fixed cells would start at
        // 0, 7 and 14.
        EXPECT_EQ(Starts[std::size_t(I)], FixedEnd + Integer(Trunc(Rol * F))) << I;
        Rol += Length(I);
      }
    }
    // The closing entry adds the last length truncated, not rounded, whichever area that cell lies
    // in.
    EXPECT_EQ(Starts.back(), Starts[std::size_t(Count - 1)] + Integer(Trunc(Length(Count - 1) * F)));
  };
  Check("columns", Service->Widths(), Service->ColStarts(), View->FixedColCount(), View->ColCount(),
        [&](Integer I) { return View->ColWidths(I); }, SX);
  Check("rows", Service->Heights(), Service->RowStarts(), View->FixedRowCount(), View->RowCount(),
        [&](Integer I) { return View->RowHeights(I); }, SY);
}

// ------------------------------------------------------------------ merged cells

TEST_F(PlannerPrintTest, AMergedBlockPrintsOncePerPageWholeFromItsMaster) {
  AddResource("Anna");
  // Wider than the sheet: the week takes two page columns.
  Form->SetBounds(0, 0, 2400, 700);
  Control->LayoutChanged();
  ProcessPendingMessages();
  const Integer Row = CaptionRow();
  ASSERT_GT(Row, -1);
  const Integer Master = View->DataColsOffset();
  TSpreadGridCellVx* Cell = View->GetCell(Master, Row);
  // The count leaves out the master itself, so 6 further columns make a block of 7.
  ASSERT_EQ(Cell->MergeColCount(), 6) << "the caption spans the seven days";
  PrintOnBitmaps();
  ASSERT_GE(Service->ColsPageCount(), 2);

  const Integer BlockWidth = [&] {
    Integer W = 0;
    // Sums the rounded widths, both ends included, because the printed block is measured by
    // lengths and not by the difference of its starts.
    for (Integer C = Master; C <= Master + 6; ++C) W += Service->Widths()[std::size_t(C)];
    return W;
  }();
  // Page 1 holds the master, page 2 begins inside the block.
  const auto& First = PageAt(1);
  const auto& Second = PageAt(2);
  // Equal first rows show that pages 1 and 2 lie side by side, so that the block can run from one
  // to the other.
  ASSERT_EQ(First.FromRow, Second.FromRow);
  ASSERT_GT(Second.FromCol, Master);
  // Page 2 must begin between the second and the last column of the block; otherwise it would not
  // show a block whose master lies on another page.
  ASSERT_LE(Second.FromCol, Master + 6);
  for (const auto* P : {&First, &Second}) {
    SCOPED_TRACE(P->Page);
    const auto Printed = Service->CellsAt(P->Page, Master, Row);
    ASSERT_EQ(Printed.size(), 1u) << "once per page";
    // The columns covered by the merge must not print cells of their own over the master's.
    for (Integer C = Master + 1; C <= Master + 6; ++C) EXPECT_TRUE(Service->CellsAt(P->Page, C, Row).empty());
    // The whole block less its right and bottom lines.
    const TRect& R = Printed[0].Rect;
    EXPECT_EQ(R.Width(), BlockWidth - Service->PenW());
    // The distance from the page's first column to the master, which is negative on page 2: with
    // starts of 60 for the master and 460 for the page, the block begins 400 units left of the
    // grid.
    const Integer BlockLeft =
        P->Grid.Left + Service->ColStarts()[std::size_t(Master)] - Service->ColStarts()[std::size_t(P->FromCol)];
    EXPECT_EQ(R.Left, BlockLeft);
  }
  // On page 2 it begins left of the grid, where the page's clip cuts it:
  // nothing of the caption's fill lies left of the grid's outer line.
  const TRect Caption = Service->CellsAt(2, Master, Row)[0].Rect;
  EXPECT_LT(Caption.Left, Second.Grid.Left);
  TBitmap* Page2 = PageBitmap(2);
  const Integer Y = (Caption.Top + Caption.Bottom) / 2;
  // Starts at the bitmap's edge if the block begins even further left, and stops two pen widths
  // before the grid so that its outer line is not taken for fill.
  for (Integer X = std::max<Integer>(Caption.Left, -Service->PhysDataPrintRec().Left); X < Second.Grid.Left - 2 * Service->PenW(); ++X)
    ASSERT_EQ(Pixel(Page2, X, Y), TColor(0xFFFFFF)) << X;
  EXPECT_NE(Pixel(Page2, Second.Grid.Left + 4, Y), TColor(0xFFFFFF)) << "the caption's fill inside the grid";
}

// ------------------------------------------------------------------ boxes

TEST_F(PlannerPrintTest, ABoxPrintsOnEveryPageItReachesAndOnTheRowsItCovers) {
  // 01:00 to 23:00 of the first shown day runs over a page row's bottom edge.
  TPlannerDataItemVx* Long = AddItem(Week + 1 * Hour, Week + 23 * Hour, "Long");
  const Integer Day = View->DataColsOffset();
  // The rows are half hours: 01:00 is 2 rows and 23:00 is 46 rows below the first data row. The
  // box ends where StopRow starts.
  const Integer StartRow = View->DataRowsOffset() + 2, StopRow = View->DataRowsOffset() + 46;
  struct TCase {
    const char* Name;
    Integer ScrollRows;
  };
  std::vector<TRecordingPrintService::TBox> Unscrolled;
  for (const TCase& C : {TCase{"unscrolled", 0}, TCase{"scrolled down", 16}}) {
    SCOPED_TRACE(C.Name);
    // The enlargement makes the 44 rows of the box longer than one page has room for.
    Service->SetScale(250);
    // 16 rows are 8 hours, so on the screen the start of the box is scrolled out of view.
    View->VertAxis()->SetRolStartVisPos(Int64(C.ScrollRows) * View->DefaultRowHeight());
    ProcessPendingMessages();
    // If the view had limited or ignored the scroll position, the second case would merely repeat
    // the first.
    ASSERT_EQ(View->VertAxis()->RolStartVisPos(), Int64(C.ScrollRows) * View->DefaultRowHeight());
    PrintOnBitmaps();
    const auto Boxes = Service->BoxesOf(Long);
    // Every page whose grid the box reaches prints it, from the row of its
    // start, and no other page does.
    Integer Reached = 0;
    for (const auto& P : Service->Pages) {
      // The place of a row on page P, counted from the page's first row. It lies above or below
      // the grid for rows that other pages hold.
      const auto Start = [&](Integer Row) {
        return P.Grid.Top + Service->RowStarts()[std::size_t(Row)] - Service->RowStarts()[std::size_t(P.FromRow)];
      };
      const bool Reaches =
          Start(StartRow) <= P.Grid.Bottom && Start(StopRow) >= P.Grid.Top && P.FromCol <= Day && P.ToCol >= Day;
      // Counted so that the test cannot pass with a box that fits on a single page.
      Reached += Reaches ? 1 : 0;
      const auto On = std::count_if(Boxes.begin(), Boxes.end(), [&](const auto& B) { return B.Page == P.Page; });
      EXPECT_EQ(On, Reaches ? 1 : 0) << "page " << P.Page;
      for (const auto& B : Boxes)
        if (B.Page == P.Page) {
          // The box is handed over whole on each page and not cut to the grid, so on a later page
          // its top lies above the grid.
          EXPECT_EQ(B.Rect.Top, Start(StartRow)) << "page " << P.Page;
          EXPECT_EQ(B.Rect.Bottom, Start(StopRow)) << "page " << P.Page;
        }
    }
    EXPECT_GE(Reached, 2) << "the box crosses a page row edge";
    if (C.ScrollRows == 0) {
      // Kept for the scrolled case, which must print the same rectangles; the unscrolled case
      // therefore has to run first.
      Unscrolled = Boxes;
    } else {
      ASSERT_EQ(Boxes.size(), Unscrolled.size());
      for (std::size_t I = 0; I < Boxes.size(); ++I) EXPECT_EQ(Boxes[I].Rect, Unscrolled[I].Rect);
    }
  }
}

TEST_F(PlannerPrintTest, AnItemPrintsOnWhiteOrItsFillWithTheMatchingFrame) {
  struct TCase {
    const char* Title;
    TColor Fill;
  };
  const std::vector<TCase> Cases = {{"Plain", clDefault}, {"Coloured", TColor(0x40C0F0)}};
  std::vector<TPlannerDataItemVx*> Items;
  // Each item gets a day of its own, so the two boxes do not share a column.
  for (std::size_t I = 0; I < Cases.size(); ++I)
    Items.push_back(AddItem(Week + Integer(I) + 1 * Hour, Week + Integer(I) + 4 * Hour, Cases[I].Title, false,
                            nullptr, Cases[I].Fill));
  PrintOnBitmaps();
  for (std::size_t I = 0; I < Cases.size(); ++I) {
    SCOPED_TRACE(Cases[I].Title);
    const auto Boxes = Service->BoxesOf(Items[I]);
    ASSERT_EQ(Boxes.size(), 1u);
    const TRect R = Boxes[0].Rect;
    TBitmap* Page = PageBitmap(Boxes[0].Page);
    // An item without a colour prints on white paper, not in the default colour of the view.
    const TColor Fill = Cases[I].Fill == clDefault ? clWhite : Cases[I].Fill;
    // The frame follows the same choice: the control's border colour for an item without a fill,
    // otherwise the frame colour the item itself gives.
    const TColor Frame = Cases[I].Fill == clDefault ? Control->TimeSpanParams()->GetActualBorderColor()
                                                    : Items[I]->GetFrameColor();
    // Six units in from the corner is clear of the frame. The mask drops the high byte, which a
    // pixel's colour does not carry.
    EXPECT_EQ(Pixel(Page, R.Right - 6, R.Bottom - 6), ColorToRGB(Fill) & 0xFFFFFF);
    EXPECT_EQ(Pixel(Page, R.Left, (R.Top + R.Bottom) / 2), ColorToRGB(Frame) & 0xFFFFFF);
    // The frame runs one unit past the box to the right and the bottom.
    EXPECT_EQ(Pixel(Page, R.Right, (R.Top + R.Bottom) / 2), ColorToRGB(Frame) & 0xFFFFFF);
    EXPECT_EQ(Pixel(Page, (R.Left + R.Right) / 2, R.Bottom), ColorToRGB(Frame) & 0xFFFFFF);
  }
}

TEST_F(PlannerPrintTest, ANarrowBoxPrintsItsContinuationMarksWithoutDates) {
  // All day, one from the week before into the first shown day, one from
  // the last shown day into the week after: a mark at the start of the
  // one, at the end of the other.
  TPlannerDataItemVx* Before = AddItem(Week - 3, Week + 1, "Arrival", true);
  // Starts on the last shown day and runs three days past the week.
  TPlannerDataItemVx* After = AddItem(Week + 6, Week + 10, "Departure", true);
  const String From = "From: " + FormatDateTime("DD MMM", Before->StartTime());
  const String To = "To: " + FormatDateTime("DD MMM", After->EndTime());
  struct TCase {
    const char* Name;
    Integer FormWidth;
    bool Dates;
  };
  for (const TCase& C : {TCase{"wide", 3000, true}, TCase{"narrow", 500, false}}) {
    SCOPED_TRACE(C.Name);
    // The columns follow the width of the form, so this is what makes the boxes wide or narrow.
    Form->SetBounds(0, 0, C.FormWidth, 700);
    ProcessPendingMessages();
    PrintOnBitmaps();
    const auto Heads = Service->BoxesOf(Before);
    const auto Tails = Service->BoxesOf(After);
    ASSERT_EQ(Heads.size(), 1u);
    ASSERT_EQ(Tails.size(), 1u);
    const auto& Head = Heads[0];
    const auto& Tail = Tails[0];
    TCanvas* Measure = Sheet.Canvas();
    // Text is measured with the boxes' own font at the sheet's resolution; another font would give
    // other widths than the printed marks have.
    AssignFontKeepingResolution(Measure->Font(), Control->TimeSpanParams()->Font());
    // Dates appear only in a box wider than 1.2 times this sample: if the sample is 200 units
    // wide, a box of 240 still goes without and one of 241 has them.
    const Integer Sample = Integer(Round(Measure->TextWidth("From: DD MMM To: DD MMM") * 1.2));
    EXPECT_EQ(Head.Rect.Width() > Sample, C.Dates) << Head.Rect.Width() << " " << Sample;
    // Each mark takes 12 units, its date its width and 4 + 12 more, unscaled.
    EXPECT_EQ(Head.Content.Left - Head.Rect.Left, 12 + (C.Dates ? Measure->TextWidth(From) : 0) + 4 + 12);
    EXPECT_EQ(Tail.Rect.Right - Tail.Content.Right, 12 + (C.Dates ? Measure->TextWidth(To) : 0) + 4 + 12);
    // The side on which the item does not go on loses nothing.
    EXPECT_EQ(Head.Content.Right, Head.Rect.Right);
    EXPECT_EQ(Tail.Content.Left, Tail.Rect.Left);
    // The arrow pictures print in their 16-unit strips.
    const auto InkIn = [&](Integer PageNo, Integer X1, Integer X2, const TRect& Box) {
      // Counts the pixels that are not white, leaving out 2 units at the top and the bottom so
      // that the frame is not taken for an arrow.
      TBitmap* Page = PageBitmap(PageNo);
      Integer Ink = 0;
      for (Integer X = X1; X < X2; ++X)
        for (Integer Y = Box.Top + 2; Y < Box.Bottom - 2; ++Y) Ink += Pixel(Page, X, Y) != 0xFFFFFF ? 1 : 0;
      return Ink;
    };
    EXPECT_GT(InkIn(Head.Page, Head.Rect.Left + 2, Head.Rect.Left + 14, Head.Rect), 0);
    EXPECT_GT(InkIn(Tail.Page, Tail.Rect.Right - 14, Tail.Rect.Right - 2, Tail.Rect), 0);
    // This run records further boxes in the service; Heads and Tails are copies and are not
    // affected.
    const std::string Text = PrintedText(Service);
    EXPECT_EQ(Text.find(std::string(From)) != std::string::npos, C.Dates) << Text;
    EXPECT_EQ(Text.find(std::string(To)) != std::string::npos, C.Dates) << Text;
    // The title has to print at either width; only the dates give way.
    EXPECT_NE(Text.find("Arrival"), std::string::npos) << Text;
  }
}

// ------------------------------------------------------------------ grid lines and views

TEST_F(PlannerPrintTest, EveryBottomAndRightLinePrintsAndALineWithoutColourIsBlack) {
  struct TCase {
    TGridCellBorderTypeVx Border;
    TColor Given, Printed;
  };
  for (const TCase& C : {TCase{cbtBottomVx, clNone, clBlack}, TCase{cbtRightVx, clNone, clBlack},
                         TCase{cbtRightVx, clRed, clRed}, TCase{cbtTopVx, clNone, clBlack}}) {
    SCOPED_TRACE(Integer(C.Border));
    // CheckDrawLine changes colour and width through its arguments, so it works on a copy and on a
    // width that cannot be a valid result.
    TColor Color = C.Given;
    Integer Width = -1;
    EXPECT_TRUE(Service->CheckDrawLine(3, 4, C.Border, Color, Width));
    EXPECT_EQ(Color, C.Printed);
    EXPECT_EQ(Width, Service->PenW());
  }
  // On paper in full colour: the bottom line of a data cell is black.
  Service->SetColorSchema(pcsFullColorVx);
  PrintOnBitmaps();
  const auto Cells = Service->CellsAt(1, View->DataColsOffset(), View->DataRowsOffset() + 3);
  ASSERT_EQ(Cells.size(), 1u);
  const TRect R = Cells[0].Rect;
  // The cell's rectangle leaves out its right and bottom lines, so the coordinates R.Bottom and
  // R.Right fall on the lines themselves.
  EXPECT_EQ(Pixel(PageBitmap(1), (R.Left + R.Right) / 2, R.Bottom), TColor(0));
  EXPECT_EQ(Pixel(PageBitmap(1), R.Right, (R.Top + R.Bottom) / 2), TColor(0));
}

TEST_F(PlannerPrintTest, WhicheverViewIsActivePrintsItsItems) {
  AddItem(Week + 1 + 9 * Hour, Week + 1 + 10 * Hour, "Dentist");
  // Twenty days after the week's start is out of reach for the day and the week view, but within
  // the weeks that the month view shows.
  AddItem(Week + 20 + 9 * Hour, Week + 20 + 10 * Hour, "Later");
  struct TCase {
    const char* Name;
    TClass ViewClass;
    bool LaterShown;
  };
  for (const TCase& C : {TCase{"day", TPlannerDayViewVx::StaticClass(), false},
                         TCase{"week", TPlannerWeekViewVx::StaticClass(), false},
                         TCase{"month", TPlannerMonthViewVx::StaticClass(), true}}) {
    SCOPED_TRACE(C.Name);
    TCustomPlannerViewVx* V = Control->CreatePlannerGrid(C.ViewClass, Form);
    Control->SetActivePlannerView(V);
    // Moves to the day of the first item, which the day view would otherwise not show.
    Control->SetCurrentTime(Week + 1);
    ProcessPendingMessages();
    auto* Own = static_cast<TPlannerControlPrintServiceVx*>(Control->RequirePrintService());
    // The service was not told about the new view; it has to find the active one through the
    // control.
    ASSERT_EQ(Own->GetPlannerView(), V);
    const std::string Text = PrintedText(Own);
    EXPECT_NE(Text.find("Dentist"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("Later") != std::string::npos, C.LaterShown) << Text;
  }
}

TEST_F(PlannerPrintTest, BoxesAViewDoesNotShowDoNotPrint) {
  // More items on one day than its month cell has lines for.
  std::vector<TPlannerDataItemVx*> Items;
  // Twelve items of one hour, each half an hour after the one before: the first from 08:00 to
  // 09:00, the last from 13:30 to 14:30.
  for (Integer I = 0; I < 12; ++I)
    Items.push_back(AddItem(Week + 2 + (8 + I / 2.0) * Hour, Week + 2 + (9 + I / 2.0) * Hour, "Item" + IntToStr(I)));
  TCustomPlannerViewVx* Month = Control->CreatePlannerGrid(TPlannerMonthViewVx::StaticClass(), Form);
  Control->SetActivePlannerView(Month);
  ProcessPendingMessages();
  Integer Shown = 0, Hidden = 0;
  for (Integer I = 0; I < Month->SpanItemsCount(); ++I)
    (IsRectEmptyVx(Month->GetSpanItems(I)->BoundRect()) ? Hidden : Shown) += 1;
  // Both kinds have to occur, or the comparison below would say nothing about leaving boxes out.
  ASSERT_GT(Hidden, 0);
  ASSERT_GT(Shown, 0);
  PrintOnBitmaps();
  // On a single page each shown box prints once, so the number of boxes can be compared with the
  // number shown.
  ASSERT_EQ(Service->PageCount(), 1);
  EXPECT_EQ(Integer(Service->Boxes.size()), Shown);
  for (const auto& B : Service->Boxes) EXPECT_FALSE(IsRectEmptyVx(B.Rect));
}

TEST_F(PlannerPrintTest, InVerticalTimeTheMarksTakeTwelveUnitsAtTheTopAndTheBottom) {
  // A view whose time runs down marks a box that goes on before or after
  // it at its top and bottom; the boxes of a view last until it rebuilds.
  TPlannerDataItemVx* Item = AddItem(Week + 1 + 2 * Hour, Week + 1 + 6 * Hour, "Night shift");
  TTimeSpanDisplayItemVx* Span = View->SpanItemByPlanItem(Item);
  ASSERT_NE(Span, nullptr);
  ASSERT_EQ(Span->TimeOrientation(), toVerticalVx);
  struct TCase {
    bool Back, Forward;
  };
  for (const TCase& C : {TCase{true, false}, TCase{false, true}, TCase{true, true}}) {
    SCOPED_TRACE(testing::Message() << C.Back << C.Forward);
    // The item lies within one day and would have no marks, so the flags are set by hand. No
    // messages are processed before printing, since a rebuilt view would replace this span.
    Span->SetDrawBackOutInfo(C.Back);
    Span->SetDrawForwardOutInfo(C.Forward);
    PrintOnBitmaps();
    const auto Boxes = Service->BoxesOf(Item);
    ASSERT_EQ(Boxes.size(), 1u);
    const auto& B = Boxes[0];
    // Unlike the marks of horizontal time, these take 12 units without a date or a further gap.
    EXPECT_EQ(B.Content.Top - B.Rect.Top, C.Back ? 12 : 0);
    EXPECT_EQ(B.Rect.Bottom - B.Content.Bottom, C.Forward ? 12 : 0);
    EXPECT_EQ(B.Content.Left, B.Rect.Left);
    EXPECT_EQ(B.Content.Right, B.Rect.Right);
  }
}

// ------------------------------------------------------------------ captions

TEST_F(PlannerPrintTest, TheUnassignedGroupsCaptionPrintsUnassigned) {
  TPlannerResourceVx* Anna = AddResource("Anna");
  AddItem(Week + 9 * Hour, Week + 10 * Hour, "Hers", false, Anna);
  AddItem(Week + 11 * Hour, Week + 12 * Hour, "Nobodys");
  Control->LayoutChanged();
  ProcessPendingMessages();
  // The item without a resource is what brings up this group; without the group there would be no
  // such caption to look for.
  ASSERT_TRUE(View->ShowUnassignedResource());
  // Scales the print to fit its pages, so that the captions are less likely to be cut before the
  // text is read.
  Service->SetScalingMode(smFitToPagesVx);
  const std::string Text = PrintedText(Service);
  EXPECT_NE(Text.find("Anna"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Unassigned"), std::string::npos) << Text;

  // The caption cell of the group without resource is filled in the area's colour.
  Service->SetScalingMode(smAdjustToScaleVx);
  PrintOnBitmaps();
  const Integer Row = CaptionRow();
  bool Found = false;
  // The row may hold cells of other kinds, so the type is checked for each column.
  const auto IsCaption = [&](Integer Col) { return CellTypeOf(View, Col, Row) == pctResourceCaptionCellVx; };
  for (const auto& C : Service->Cells)
    if (C.Page == 1 && C.Row == Row && IsCaption(C.Col) && View->GetResourceAtCell(C.Col, C.Row) == nullptr) {
      TRect Seen = C.Rect;
      // A caption is a merged block that may reach past the page, so only its part inside the grid
      // can be looked at.
      Seen.Left = std::max(Seen.Left, PageAt(1).Grid.Left);
      Seen.Right = std::min(Seen.Right, PageAt(1).Grid.Right);
      // Too narrow a strip might show only lines, with no fill at the point that is read.
      if (Seen.Width() < 8) continue;
      Found = true;
      EXPECT_EQ(Pixel(PageBitmap(1), Seen.Left + 3, Seen.Top + 2),
                ColorToRGB(View->ResourceCaptionArea()->GetActualColor()) & 0xFFFFFF);
    }
  // Without this the test would pass when no such caption was printed at all.
  EXPECT_TRUE(Found);
}

}  // namespace
}  // namespace vx::test
