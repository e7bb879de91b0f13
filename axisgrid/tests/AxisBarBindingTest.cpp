// Bars inside a grid over a reference data set: defaults read from the grid
// and the field, binding, mirror bars writing to their fields, the title's
// caption, the grid-wide defaults, and the collection's grid side.

#include <gtest/gtest.h>

#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

// A grid that counts its repaints and records the bars it is told go.
class TRecordingGrid : public TAxisGridTestGrid {
 public:
  using TAxisGridTestGrid::TAxisGridTestGrid;
  // The count rises before the base call, and the base repaint still runs, so the grid behaves as
  // usual while a test can compare exact numbers of repaint requests.
  void Invalidate() override {
    ++Invalidations;
    TAxisGridTestGrid::Invalidate();
  }
  void ColumnDeleting(TAxisBarVx* Bar) override {
    Deleting.push_back(Bar->FieldName());
    StillInCollection.push_back(AxisBars()->CheckItemInList(Bar));
  }
  int Invalidations = 0;
  std::vector<String> Deleting;
  std::vector<bool> StillInCollection;
};

struct AxisBarBinding : AxisGridFixture {
  // Looks the bar up afresh on each call. Use it again after anything that rebuilds the bars,
  // rather than keeping an older pointer.
  TAxisBarVx* Bar(Integer I) { return Grid->AxisBars()->Items(I); }
  // Adds a second grid on the same data source as the fixture's grid. Form is passed as the owner,
  // so the tests do not delete it. Pump runs last, so that pending messages are handled before a
  // test starts to count.
  TRecordingGrid* MakeRecordingGrid() {
    auto* G = new TRecordingGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 140, 300, 120);
    G->SetDataSource(Source);
    Pump();
    return G;
  }
};

// An assigned colour and a stored colour are two different things. With grid and bar both yellow
// the bar has its own value, yet there is nothing to store. Once the grid turns aqua the same
// yellow differs from the default and has to be stored.
TEST_F(AxisBarBinding, FreshBarFollowsTheGridColourUntilSet) {
  TAxisBarVx* B = Bar(0);
  EXPECT_EQ(B->Color(), clWindow);
  EXPECT_FALSE(B->IsColorStored());
  Grid->SetColor(clYellow);
  EXPECT_EQ(B->Color(), clYellow);
  B->SetColor(clYellow);
  EXPECT_TRUE(B->AssignedValues().Contains(cvColor));
  EXPECT_FALSE(B->IsColorStored()) << "equal to the grid's colour";
  Grid->SetColor(clAqua);
  EXPECT_EQ(B->Color(), clYellow) << "no longer follows the grid";
  EXPECT_TRUE(B->IsColorStored());
}

TEST_F(AxisBarBinding, FontFollowsTheGridUntilSet) {
  TAxisBarVx* B = Bar(1);
  Grid->Font()->SetSize(15);
  EXPECT_EQ(B->Font()->Size(), 15) << "read without an own font, the grid's is copied in";
  EXPECT_FALSE(B->IsFontStored());
  // Changing the font object itself is enough to make it the bar's own. The size 15 copied in
  // earlier is kept along with the new style, so the grid's later size 9 no longer reaches the
  // bar.
  B->Font()->SetStyle(TFontStyles{fsBold});
  EXPECT_TRUE(B->IsFontStored());
  Grid->Font()->SetSize(9);
  EXPECT_EQ(B->Font()->Size(), 15);
}

// Unassigned bars answer from their field, and read-only combines two sources: either the field or
// the grid can switch it on.
TEST_F(AxisBarBinding, DefaultsComeFromTheField) {
  EXPECT_EQ(Bar(0)->Field(), DS->FieldByName("ID"));
  EXPECT_EQ(Bar(0)->Alignment(), DS->FieldByName("ID")->Alignment());
  EXPECT_FALSE(Bar(0)->WordWrap()) << "numbers do not wrap";
  EXPECT_TRUE(Bar(1)->WordWrap()) << "strings wrap";
  EXPECT_FALSE(Bar(1)->ReadOnly());
  DS->FieldByName("NAME")->SetReadOnly(true);
  EXPECT_TRUE(Bar(1)->ReadOnly());
  // The field is made writable again first, so the next result can come from the grid's flag
  // alone.
  DS->FieldByName("NAME")->SetReadOnly(false);
  Grid->SetReadOnly(true);
  EXPECT_TRUE(Bar(1)->ReadOnly()) << "a read-only grid makes every bar read-only";
}

TEST_F(AxisBarBinding, TitleCaptionFollowsTheDisplayLabelWithoutBeingStored) {
  DS->FieldByName("NAME")->SetDisplayLabel("Customer");
  // Customised bars keep a caption of their own. A mirror bar would write it to the field's
  // display label instead, and cvTitleCaption would not be set.
  Grid->AxisBars()->SetState(csCustomized);
  TAxisBarVx* B = Grid->FindFieldColumn("NAME");
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Title()->Caption(), "Customer");
  EXPECT_FALSE(B->Title()->IsCaptionStored());
  B->Title()->SetCaption("Customer");
  EXPECT_TRUE(B->AssignedValues().Contains(cvTitleCaption));
  EXPECT_FALSE(B->Title()->IsCaptionStored()) << "equal to the label";
}

// On a mirror bar the setters pass the value through to the field and the getters read it back
// from there. The empty AssignedValues set proves that no second copy exists that could drift
// apart from the field.
TEST_F(AxisBarBinding, MirrorBarsWriteToTheirField) {
  TAxisBarVx* B = Bar(1);
  ASSERT_TRUE(B->SeenPassthrough());
  B->SetAlignment(taCenter);
  B->SetReadOnly(true);
  B->Title()->SetCaption("Label");
  TField* F = DS->FieldByName("NAME");
  EXPECT_EQ(F->Alignment(), taCenter);
  EXPECT_TRUE(F->ReadOnly());
  EXPECT_EQ(F->DisplayLabel(), "Label");
  EXPECT_TRUE(B->AssignedValues().Empty()) << "the bar keeps nothing of its own";
  EXPECT_EQ(B->Alignment(), taCenter) << "it reads the field";
}

TEST_F(AxisBarBinding, MirrorBarWithInactiveLinkIgnoresTheSet) {
  Source->SetEnabled(false);
  ASSERT_EQ(Grid->AxisBars()->Count(), 1) << "one empty mirror bar";
  // The bar is fetched after the source was disabled, because the bars were replaced by a single
  // empty one. With no field behind it, a set has nowhere to go and is dropped without an error.
  TAxisBarVx* B = Bar(0);
  ASSERT_TRUE(B->SeenPassthrough());
  B->SetAlignment(taCenter);
  B->Title()->SetCaption("X");
  EXPECT_TRUE(B->AssignedValues().Empty());
  EXPECT_EQ(B->Alignment(), taLeftJustify);
  EXPECT_EQ(B->Title()->Caption(), "");
  Source->SetEnabled(true);
}

TEST_F(AxisBarBinding, MovingAMirrorBarMovesItsField) {
  TAxisBarVx* IdBar = Bar(0);
  // The order starts as ID, NAME, AMOUNT. Index 2 takes ID to the end and the two others move up
  // by one.
  IdBar->SetIndex(2);
  EXPECT_EQ(DS->FieldByName("ID")->Index(), 2) << "the field went where AMOUNT was";
  EXPECT_EQ(BarFieldNames(Grid), (std::vector<String>{"NAME", "AMOUNT", "ID"}));
}

// An unknown name gives a null field rather than an exception, and a later valid name still binds.
// The match ignores case.
TEST_F(AxisBarBinding, FieldIsLookedUpLazilyAndAMissingNameStaysUnbound) {
  TAxisBarVx* Custom = Grid->AxisBars()->Add();
  Custom->SetFieldName("NOPE");
  EXPECT_EQ(Custom->Field(), nullptr);
  Custom->SetFieldName("amount");
  EXPECT_EQ(Custom->Field(), DS->FieldByName("AMOUNT"));
  EXPECT_EQ(Custom->FieldName(), "AMOUNT") << "the name takes the field's case";
}

TEST_F(AxisBarBinding, ForgetFieldKeepsTheNameAndBindsAgainLazily) {
  TAxisBarVx* Custom = Grid->AxisBars()->Add();
  Custom->SetFieldName("NAME");
  Custom->SetColor(clRed);
  ASSERT_EQ(Custom->GetStoredField(), DS->FieldByName("NAME"));
  Custom->ForgetField();
  // GetStoredField returns the present binding without looking anything up, whereas Field binds
  // again. Calling Field before this check would hide the null.
  EXPECT_EQ(Custom->GetStoredField(), nullptr);
  EXPECT_EQ(Custom->FieldName(), "NAME");
  EXPECT_EQ(Custom->Color(), clRed) << "nothing else changes";
  EXPECT_EQ(Custom->Field(), DS->FieldByName("NAME"));
}

TEST_F(AxisBarBinding, DefaultValuesObjectIsReadByUnassignedBars) {
  TAxisBarDefValuesVx* D = Grid->AxisBarDefValues();
  TAxisBarVx* B = Bar(0);
  EXPECT_FALSE(B->EndEllipsis());
  D->SetEndEllipsis(true);
  D->SetAutoDropDown(true);
  D->SetLayout(tlCenter);
  D->SetEditButtonDrawBackTime(edbtWhenHotVx);
  EXPECT_TRUE(B->EndEllipsis());
  EXPECT_TRUE(B->AutoDropDown());
  EXPECT_EQ(B->Layout(), tlCenter);
  EXPECT_EQ(B->DefaultEditButtonDrawBackTime(), edbtWhenHotVx);
  // The bar's own true equals the default true, so nothing needs storing. When the default turns
  // false below, the unchanged bar value becomes one that must be stored.
  B->SetEndEllipsis(true);
  EXPECT_FALSE(B->IsEndEllipsisStored());
  D->SetEndEllipsis(false);
  EXPECT_TRUE(B->IsEndEllipsisStored());
}

TEST_F(AxisBarBinding, DefaultSettersRepaintOnlyOnChange) {
  TRecordingGrid* G = MakeRecordingGrid();
  TAxisBarDefValuesVx* D = G->AxisBarDefValues();
  // Building the grid may already have caused repaints, so the count starts from zero here.
  G->Invalidations = 0;
  D->SetEndEllipsis(true);
  EXPECT_EQ(G->Invalidations, 1);
  D->SetEndEllipsis(true);
  EXPECT_EQ(G->Invalidations, 1);
  D->SetToolTips(true);
  EXPECT_EQ(G->Invalidations, 1) << "tool tips are stored only";
}

TEST_F(AxisBarBinding, TitleDefaultsFollowTheFixedColourUntilSet) {
  TAxisBarCaptionDefValuesVx* T = Grid->AxisBarDefValues()->Title();
  EXPECT_EQ(T->Color(), Grid->FixedColor());
  // The title colour is found in steps: the bar's title asks the title defaults, and those ask the
  // grid's fixed colour until they have a colour of their own.
  EXPECT_EQ(Bar(0)->Title()->Color(), Grid->FixedColor());
  Grid->SetFixedColor(clMaroon);
  EXPECT_EQ(T->Color(), clMaroon);
  T->SetColor(clMaroon);
  EXPECT_FALSE(T->IsColorStored());
  Grid->SetFixedColor(clNavy);
  EXPECT_EQ(T->Color(), clMaroon);
  EXPECT_TRUE(T->IsColorStored());
  EXPECT_EQ(Bar(0)->Title()->Color(), clMaroon) << "titles read the title defaults";
}

TEST_F(AxisBarBinding, AddAllBarsMakesOneCustomisedBarPerField) {
  // Customising makes a bar for the hidden field as well, which the mirror bars leave out. That is
  // why four names are expected here and three at the end.
  Grid->AxisBars()->SetState(csCustomized);
  EXPECT_EQ(Grid->AxisBars()->State(), csCustomized);
  EXPECT_EQ(BarFieldNames(Grid), (std::vector<String>{"ID", "NAME", "AMOUNT", "HIDDEN"}));
  // Going back to the default state only empties the collection. The mirror bars come back with
  // the grid's next layout.
  Grid->AxisBars()->SetState(csDefault);
  EXPECT_EQ(Grid->AxisBars()->Count(), 0);
  // The axis collection's updates leave the layout to the grid.
  Grid->LayoutChanged();
  EXPECT_EQ(Grid->AxisBars()->State(), csDefault);
  EXPECT_EQ(BarFieldNames(Grid), (std::vector<String>{"ID", "NAME", "AMOUNT"})) << "mirror bars again";
}

TEST_F(AxisBarBinding, SaveAndLoadIntoAnEmptyGrid) {
  Grid->AxisBars()->SetState(csCustomized);
  Grid->FindFieldColumn("NAME")->SetColor(clRed);
  // Moving ID to index 2 gives an order that differs from the fields' own, so the comparison after
  // loading shows that the order was really saved.
  Grid->AxisBars()->Items(0)->SetIndex(2);
  TMemoryStream Stream;
  Grid->AxisBars()->SaveToStream(Stream);
  // Writing leaves the position at the end of the stream, so it must be rewound before loading.
  Stream.SetPosition(0);
  TAxisGridTestGrid* Empty = MakeGrid(false);
  ASSERT_EQ(Empty->AxisBars()->Count(), 0);
  Empty->AxisBars()->LoadFromStream(Stream);
  EXPECT_EQ(BarFieldNames(Empty), BarFieldNames(Grid));
  EXPECT_EQ(Empty->AxisBars()->State(), csCustomized);
  EXPECT_EQ(Empty->FindFieldColumn("NAME")->Color(), clRed);
}

TEST_F(AxisBarBinding, RemovingABarTellsTheGridFirst) {
  TRecordingGrid* G = MakeRecordingGrid();
  G->AxisBars()->SetState(csCustomized);
  // Switching to customised bars may have removed mirror bars and recorded them, so both lists are
  // emptied before the one deletion that counts.
  G->Deleting.clear();
  G->StillInCollection.clear();
  G->AxisBars()->Delete(1);
  EXPECT_EQ(G->Deleting, (std::vector<String>{"NAME"}));
  EXPECT_EQ(G->StillInCollection, (std::vector<bool>{true}));
}

// The name is put together from the present index and the field name. It is no lasting key: after
// a move the same bar answers to Column_1_ID and no longer to Column_0_ID.
TEST_F(AxisBarBinding, FindBarByNameFollowsTheIndex) {
  Grid->AxisBars()->SetState(csCustomized);
  TAxisBarVx* First = Grid->AxisBars()->FindBarByName("Column_0_ID");
  EXPECT_EQ(First, Grid->AxisBars()->Items(0));
  First->SetIndex(1);
  EXPECT_NE(Grid->AxisBars()->FindBarByName("Column_0_ID"), First);
  EXPECT_EQ(Grid->AxisBars()->FindBarByName("Column_1_ID"), First);
}

TEST_F(AxisBarBinding, TitleImageIndexRelayoutsTheGrid) {
  const Integer Before = Grid->LayoutCount;
  Bar(0)->Title()->SetImageIndex(2);
  EXPECT_EQ(Grid->LayoutCount, Before + 1);
  // Inside the update the new image index asks for no layout, and EndUpdate does not make up for
  // it. Code that changes titles in a batch has to lay out the grid itself.
  Grid->AxisBars()->BeginUpdate();
  Bar(0)->Title()->SetImageIndex(3);
  Grid->AxisBars()->EndUpdate();
  EXPECT_EQ(Grid->LayoutCount, Before + 1) << "not while the bars are being updated";
}

TEST_F(AxisBarBinding, FreedMenusAndImagesLeaveTheBars) {
  Grid->AxisBars()->SetState(csCustomized);
  TAxisBarVx* B = Bar(0);
  auto* Menu = new TPopupMenu(Form);
  auto* Images = new TCustomImageList(Form);
  B->SetPopupMenu(Menu);
  // The same menu is set in two places, so its deletion has to clear both the bar's and the
  // title's reference.
  B->Title()->SetPopupMenu(Menu);
  B->SetImageList(Images);
  delete Menu;
  delete Images;
  EXPECT_EQ(B->PopupMenu(), nullptr);
  EXPECT_EQ(B->Title()->PopupMenu(), nullptr);
  EXPECT_EQ(B->ImageList(), nullptr);
}

TEST_F(AxisBarBinding, CollectionOwnerIsTheGridOrItsBarOwner) {
  EXPECT_EQ(Grid->AxisBars()->GetOwner(), Grid);
  TComponent Other(nullptr);
  Grid->SetAxisBarOwner(&Other);
  EXPECT_EQ(Grid->AxisBars()->GetOwner(), &Other);
  // Other is a local that dies at the end of the test while the grid lives on, so the grid must
  // let go of it first.
  Grid->SetAxisBarOwner(nullptr);
}

}  // namespace
}  // namespace vx::test
