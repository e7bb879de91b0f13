#pragma once
// Shared by the data grid tests: a recording double of the data grid that
// counts its layouts, invalidations and selection notifications, and a
// fixture with a form on the headless screen and a reference data set of a
// hundred records (ID 1..100, NAME "Name <ID>", AMOUNT ID * 1.5) behind a
// data source the grid is bound to.

#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/tests/FormTearDownSupport.h"
#include "dbgrid/DBGridVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace vx::test {

// The data grid with its notifications recorded. Reset() starts counting afresh.
class TDBGridTestGrid : public TCustomDBGridVx {
 public:
  explicit TDBGridTestGrid(TComponent* AOwner) : TCustomDBGridVx(AOwner) {
    SetOnSelectedRowsItemChanged([this](TCustomDBGridVx*, const TBookmark& Item, TListNotification Action) {
      ItemChanges.push_back({Item, Action});
    });
  }

  using TCustomDBGridVx::FExtraFirstColumnWidth;
  using TCustomDBGridVx::FLeafFieldArr;
  using TCustomDBGridVx::UpdateRowCount;

  void LayoutChanged() override {
    ++LayoutChangedCount;
    TCustomDBGridVx::LayoutChanged();
  }
  void InternalLayout() override {
    ++LayoutCount;
    TCustomDBGridVx::InternalLayout();
  }
  void Invalidate() override {
    ++InvalidateCount;
    TCustomDBGridVx::Invalidate();
  }
  void InvalidateRect(const TGridRect& ARect) override {
    InvalidatedRects.push_back(ARect);
    TCustomDBGridVx::InvalidateRect(ARect);
  }
  void SelectionChanged() override {
    ++SelectionChangedCount;
    TCustomDBGridVx::SelectionChanged();
  }
  void InvalidateEditor() override {
    ++InvalidateEditorCount;
    TCustomDBGridVx::InvalidateEditor();
  }

  // Whether a grid column was invalidated as a whole since the last Reset.
  bool ColInvalidated(Integer RawCol) const {
    for (const TGridRect& R : InvalidatedRects)
      if (R.Left == RawCol && R.Right == RawCol && R.Top == 0) return true;
    return false;
  }

  void Reset() {
    LayoutChangedCount = LayoutCount = InvalidateCount = SelectionChangedCount = InvalidateEditorCount = 0;
    InvalidatedRects.clear();
    ItemChanges.clear();
  }

  struct TItemChange {
    TBookmark Item;
    TListNotification Action;
  };

  Integer LayoutChangedCount = 0;
  Integer LayoutCount = 0;
  Integer InvalidateCount = 0;
  Integer SelectionChangedCount = 0;
  Integer InvalidateEditorCount = 0;
  std::vector<TGridRect> InvalidatedRects;
  std::vector<TItemChange> ItemChanges;
};

// A form with the hundred-record data set, a data source over it and a
// grid bound to it at (10, 10), 400 x 240.
class DBGridFixture : public ::testing::Test {
 protected:
  static constexpr Integer RecordTotal = 100;

  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    // The headless pointer outlives a test: park it away from where the
    // form will be, so no cell starts hot under a pointer left by another.
    Headless->MouseMove(TPoint(1, 1));
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->FieldDefs()->Add("AMOUNT", ftFloat);
    for (Integer I = 1; I <= RecordTotal; ++I)
      DS->AddRecordValues({Variant(I), Variant(String("Name ") + IntToStr(I)), Variant(I * 1.5)});
    DS->Open();
    DS->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Form->Show();
    Grid = MakeGrid();
  }

  void TearDown() override {
    FreeTestForm(Form);
  }

  // A new grid on the form, bound to the data source unless Bound is false.
  TDBGridTestGrid* MakeGrid(bool Bound = true, const TRect& R = TRect(10, 10, 410, 250)) {
    auto* G = new TDBGridTestGrid(Form);
    G->SetParent(Form);
    G->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    if (Bound) G->SetDataSource(Source);
    Pump();
    G->Reset();
    return G;
  }

  // A grid of a test's own class in place of the fixture's one, placed and
  // bound alike.
  template <class TGrid>
  TGrid* ReplaceGrid() {
    delete Grid;
    Grid = nullptr;
    auto* G = new TGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 400, 240);
    G->SetDataSource(Source);
    Pump();
    return G;
  }

  // The ID of the record the data link buffers at Index.
  Integer BufferedId(Integer Index) {
    TAxisGridDataLinkVx* Link = Grid->DataLink();
    const Integer Saved = Link->ActiveRecord();
    Link->SetActiveRecord(Index);
    const Integer Id = DS->FieldByName("ID")->AsInteger();
    Link->SetActiveRecord(Saved);
    return Id;
  }

  // The bookmark of the record with that ID; the data set stays where it is.
  TBookmark BookmarkOf(Integer Id) { return dbtest::BookmarkOfRecord(DS, Id); }

  static void Pump() { ProcessPendingMessages(); }

  // Opens G's editor in the first column and drops its list down with
  // Alt+Down, as a user would; the editor, or nil when G has none.
  TDBAxisGridInplaceEdit* DropDownFirstColumnsList(TCustomDBGridVx* G) {
    G->SetOptions(G->Options() + dgEditing);
    G->SetFocus();
    G->SetSelectedIndex(0);
    G->SetEditorMode(true);
    Pump();
    auto* Editor = dynamic_cast<TDBAxisGridInplaceEdit*>(G->InplaceEditor());
    if (!Editor) return nullptr;
    Headless->KeyPress(VK_DOWN, TKeyModifiers{kmAlt});
    Pump();
    return Editor;
  }

  // The grid without scroll bars, so that its cells keep their places.
  void HideScrollBars() {
    Grid->HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    Grid->VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    Pump();
  }

  // A click at a screen point, long after any earlier one (no double
  // click), each half taken before the next comes.
  void Click(TBackendMouseButton Button, const TPoint& Screen) {
    Headless->AdvanceClock(2000);
    Headless->MouseMove(Screen);
    Headless->MouseDown(Button, Screen);
    Pump();
    Headless->MouseUp(Button, Screen);
    Pump();
  }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TDBGridTestGrid* Grid = nullptr;
};

}  // namespace vx::test
