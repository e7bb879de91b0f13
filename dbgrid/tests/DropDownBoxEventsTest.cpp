// A bar's OnDropDownBox* events: they are the events of the lookup grid
// that its drop-down list shows, raised by that grid while it is dropped
// down, published with the bar and streamed with it by method name.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBLookupGridsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

namespace vx {
namespace dropdown_events_test {

// A form whose published methods the bar's events are streamed by.
class TDropDownEventsForm : public TForm {
  VX_CLASS(TDropDownEventsForm, TForm)
 public:
  explicit TDropDownEventsForm(TComponent* AOwner) : TForm(AOwner, 0) {}
  void ListCheckButton(TObject*, Integer, TColumnVx*, bool& Enabled) {
    Enabled = true;
    Calls.push_back("check");
  }
  void ListTitleClick(TObject*, Integer ACol, TColumnVx*) { Calls.push_back("title " + IntToStr(ACol)); }
  void ListSortMarkingChanged(TObject*) { Calls.push_back("sort"); }
  std::vector<String> Calls;
};

VX_IMPLEMENT_CLASS(TDropDownEventsForm)

}  // namespace dropdown_events_test

VX_PUBLISHED(dropdown_events_test::TDropDownEventsForm) {
  using T = dropdown_events_test::TDropDownEventsForm;
  Method("ListCheckButton", &T::ListCheckButton);
  Method("ListTitleClick", &T::ListTitleClick);
  Method("ListSortMarkingChanged", &T::ListSortMarkingChanged);
}

namespace test {
namespace {

using dropdown_events_test::TDropDownEventsForm;

// A grid whose first column looks its ID up in a list of five codes.
class DropDownBoxEvents : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    for (const char* Name : {"ID", "NAME"}) Grid->Columns()->Add()->SetFieldName(Name);
    Codes = new TRefDataSet(Form);
    Codes->FieldDefs()->Add("CODE", ftInteger);
    Codes->FieldDefs()->Add("TEXT", ftString, 20);
    for (Integer I = 1; I <= 5; ++I) Codes->AddRecordValues({Variant(I), Variant(String("Code ") + IntToStr(I))});
    Codes->Open();
    TDBGridColumnLookupDataVx* L = Col()->LookupParams();
    L->SetKeyFieldNames("ID");
    L->SetLookupDataSet(Codes);
    L->SetLookupKeyFieldNames("CODE");
    L->SetLookupDisplayFieldName("TEXT");
    Pump();
  }
  TColumnVx* Col() { return Grid->Columns()->Columns(0); }
  TRefDataSet* Codes = nullptr;
};

TEST_F(DropDownBoxEvents, TheyAreTheDroppedListsOwnEventsAndItRaisesThem) {
  // Writing one makes the data list box and keeps it in its inner grid.
  TObject* Sender = nullptr;
  TColumnVx* ListColumn = nullptr;
  Integer Painted = 0;
  Col()->SetOnDropDownBoxGetCellParams(
      [&](TObject* S, TColumnVx* Column, TFont*, TColor& Background, TGridDrawState) {
        Sender = S;
        ListColumn = Column;
        Background = clYellow;
        ++Painted;
      });
  auto* Box = dynamic_cast<TPopupLookupDataGridBoxVx*>(Col()->DataListBox());
  ASSERT_NE(Box, nullptr);
  TPopupInnerDataGridVx* List = Box->InnerDataGrid();
  EXPECT_TRUE(static_cast<bool>(List->OnGetCellParams()));
  EXPECT_TRUE(static_cast<bool>(Col()->OnDropDownBoxGetCellParams()));
  // Each of the five is the inner grid's event of the same name.
  Col()->SetOnDropDownBoxTitleBtnClick([](TObject*, Integer, TColumnVx*) {});
  Col()->SetOnDropDownBoxCheckButton([](TObject*, Integer, TColumnVx*, bool&) {});
  Col()->SetOnDropDownBoxSortMarkingChanged([](TObject*) {});
  Col()->SetOnDropDownBoxDrawColumnCell([](TObject*, const TRect&, Integer, TColumnVx*, TGridDrawState) {});
  EXPECT_TRUE(static_cast<bool>(List->OnTitleBtnClick()));
  EXPECT_TRUE(static_cast<bool>(List->OnCheckButton()));
  EXPECT_TRUE(static_cast<bool>(List->OnSortMarkingChanged()));
  EXPECT_TRUE(static_cast<bool>(List->OnDrawColumnCell()));
  Col()->SetOnDropDownBoxDrawColumnCell(nullptr);
  EXPECT_FALSE(static_cast<bool>(List->OnDrawColumnCell()));

  // Dropped down from the cell editor, the list raises it for its cells.
  TDBAxisGridInplaceEdit* Editor = DropDownFirstColumnsList(Grid);
  ASSERT_NE(Editor, nullptr);
  ASSERT_TRUE(Editor->ListVisible());
  EXPECT_EQ(Editor->ActiveList(), Box);
  List->Repaint();
  Pump();
  EXPECT_GT(Painted, 0);
  EXPECT_EQ(Sender, List);
  ASSERT_NE(ListColumn, nullptr);
  EXPECT_EQ(ListColumn->Grid(), List) << "the column is the list's own";
  // And the background it gave shows in the list's cells.
  TBitmap Shot;
  Shot.SetSize(List->ClientWidth(), List->ClientHeight());
  List->PaintTo(Shot.Canvas(), 0, 0);
  // The second row: the first is the chosen key's, drawn highlighted.
  const TRect Cell = List->CellRect(List->IndicatorOffset(), List->FixedRowCount() + 1);
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(GetPixel(Shot.Canvas()->Handle(), Cell.Right - 3, Cell.Top + 2))),
            ColorToRGB(clYellow));
  Headless->KeyPress(VK_ESCAPE);
  Pump();
}

TEST_F(DropDownBoxEvents, TheyArePublishedWithTheBarAndStreamedByMethodName) {
  for (const char* Name : {"OnDropDownBoxCheckButton", "OnDropDownBoxDrawColumnCell", "OnDropDownBoxGetCellParams",
                           "OnDropDownBoxSortMarkingChanged", "OnDropDownBoxTitleBtnClick"}) {
    EXPECT_NE(GetPropInfo(Col(), Name), nullptr) << Name;
    EXPECT_EQ(GetMethodProp(Col(), Name).Name, "") << "none assigned: " << Name;
  }

  auto Source = std::make_unique<TDropDownEventsForm>(nullptr);
  Source->SetName("EventsForm");
  auto* G = new TDBGridVx(Source.get());
  G->SetName("Grid1");
  G->SetParent(Source.get());
  G->Columns()->Add()->SetFieldName("ID");
  G->Columns()->Add()->SetFieldName("NAME");
  TColumnVx* C = G->Columns()->Columns(1);
  SetMethodProp(C, "OnDropDownBoxTitleBtnClick", TMethod{Source.get(), "ListTitleClick"});
  SetMethodProp(C, "OnDropDownBoxCheckButton", TMethod{Source.get(), "ListCheckButton"});
  SetMethodProp(C, "OnDropDownBoxSortMarkingChanged", TMethod{Source.get(), "ListSortMarkingChanged"});
  TMemoryStream S;
  WriteComponent(S, Source.get());
  S.SetPosition(0);

  TDropDownEventsForm Copy(nullptr);
  ReadComponent(S, &Copy);
  auto* Read = dynamic_cast<TDBGridVx*>(Copy.FindComponent("Grid1"));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Columns()->Count(), 2);
  TColumnVx* R = Read->Columns()->Columns(1);
  EXPECT_EQ(GetMethodProp(R, "OnDropDownBoxTitleBtnClick").Name, "ListTitleClick");
  EXPECT_EQ(GetMethodProp(R, "OnDropDownBoxCheckButton").Name, "ListCheckButton");
  EXPECT_EQ(GetMethodProp(R, "OnDropDownBoxSortMarkingChanged").Name, "ListSortMarkingChanged");
  EXPECT_EQ(GetMethodProp(R, "OnDropDownBoxGetCellParams").Name, "");
  EXPECT_FALSE(static_cast<bool>(Read->Columns()->Columns(0)->OnDropDownBoxTitleBtnClick()))
      << "the other column has none";
  // The read events call the copy's methods, through the read bar's list.
  auto* Box = dynamic_cast<TPopupLookupDataGridBoxVx*>(R->DataListBox());
  ASSERT_NE(Box, nullptr);
  bool Enabled = false;
  Box->InnerDataGrid()->OnCheckButton()(Box->InnerDataGrid(), 0, nullptr, Enabled);
  R->OnDropDownBoxTitleBtnClick()(Box->InnerDataGrid(), 2, nullptr);
  R->OnDropDownBoxSortMarkingChanged()(Box->InnerDataGrid());
  EXPECT_TRUE(Enabled);
  EXPECT_EQ(Copy.Calls, (std::vector<String>{"check", "title 2", "sort"}));
  EXPECT_TRUE(Source->Calls.empty());
}

}  // namespace
}  // namespace test
}  // namespace vx
