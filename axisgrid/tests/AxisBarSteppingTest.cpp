// Stepping a cell's value and the check-box state of a bar.

#include "axisgrid/tests/AxisBarCellsTestSupport.h"
#include "platform/vcl/ImgList.h"

namespace vx::test {
namespace {

using AxisBarStepping = AxisBarCellsFixture;

// An image list of Count 16 x 16 images.
std::unique_ptr<TImageList> Images(Integer Count) {
  auto L = std::make_unique<TImageList>(nullptr);
  L->SetSize(16, 16);
  TBitmap B;
  B.SetSize(16, 16);
  // The same blank bitmap is added each time, since the tests depend on the number of images and
  // not on their contents.
  for (Integer i = 0; i < Count; ++i) L->Add(&B, nullptr);
  return L;
}

// One step: the field starts at From, moves by Step and must end at To.
struct ImageStepCase {
  Variant From;
  Double Step;
  Integer To;
};

TEST_F(AxisBarStepping, KeyImageListWithoutKeysWrapsOverTheImages) {
  auto L = Images(5);
  TAxisBarVx* B = Bar(ID);
  B->SetImageList(L.get());
  ASSERT_EQ(B->GetBarType(), ctKeyImageList);
  // With 5 images the valid values are 0 to 4, so 4 plus 1 wraps to 0 and 0 minus 1 wraps to 4. A
  // null steps forward to 0.
  const ImageStepCase Cases[] = {{Variant(4), 1, 0}, {Variant(0), -1, 4}, {Variant(2), 1, 3}, {Null(), 1, 0}};
  for (const ImageStepCase& C : Cases) {
    // SetValue posts, so the step starts in browse state and has to open the edit by itself.
    SetValue("ID", C.From);
    B->SetNextFieldValue(C.Step);
    EXPECT_EQ(Field("ID")->AsInteger(), C.To) << VarToStr(C.From) << " by " << C.Step;
    Cells->Post();
  }
  // The image list is freed when the test returns, while the bar lives on in the grid, so the bar
  // must drop its pointer first.
  B->SetImageList(nullptr);
}

TEST_F(AxisBarStepping, NumbersAddTheStepAndANullCountsAsMinusTheStep) {
  // Null stands for -1 when the step is 1, and -1 + 1 gives 0. The second step then gives 1.
  SetValue("QTY", Null());
  Bar(QTY)->SetNextFieldValue(1);
  EXPECT_EQ(Field("QTY")->AsFloat(), 0.0) << "a null steps to 0, not 1";
  Bar(QTY)->SetNextFieldValue(1);
  EXPECT_EQ(Field("QTY")->AsFloat(), 1.0);
  Bar(ID)->SetNextFieldValue(-3);
  EXPECT_EQ(Field("ID")->AsInteger(), 1);
}

TEST_F(AxisBarStepping, ReadOnlyOrUnboundBarsDoNothing) {
  Grid->SetReadOnly(true);
  Bar(ID)->SetNextFieldValue(1);
  Grid->SetReadOnly(false);
  EXPECT_EQ(Field("ID")->AsInteger(), 4);
  // A refused step must not even begin an edit.
  EXPECT_EQ(Cells->State(), dsBrowse);
  TAxisBarVx* Unbound = Grid->AxisBars()->Add();
  EXPECT_NO_THROW(Unbound->SetNextFieldValue(1));
}

// Every pick-list step, the wrap included, goes through the update path.
TEST_F(AxisBarStepping, PickListStepsAndWrapsThroughOnUpdateData) {
  TAxisBarVx* B = Bar(CODE);
  B->PickList()->SetText("A\nB\nC");
  std::vector<String> Written;
  B->SetOnUpdateData([&Written](TObject*, String& Text, Variant&, bool& UseText, bool&) {
    // Pick-list steps hand over the text, not the variant, as the value to write.
    EXPECT_TRUE(UseText);
    Written.push_back(Text);
  });
  struct {
    const char* From;
    Double Step;
    const char* To;
  } const Cases[] = {{"C", 1, "A"}, {"A", -1, "C"}, {"A", 1, "B"}, {"Q", 1, "A"}, {"Q", -1, "C"}};
  // Q is not in the list: stepping forward then starts at the first item A, stepping backward at
  // the last item C.
  for (const auto& C : Cases) {
    SetValue("CODE", Variant(C.From));
    Written.clear();
    B->SetNextFieldValue(C.Step);
    // Comparing with a one-element list also proves that a step writes exactly once.
    EXPECT_EQ(Written, std::vector<String>{C.To}) << C.From << " by " << C.Step;
    EXPECT_EQ(Field("CODE")->AsString(), C.To);
    Cells->Post();
  }
}

TEST_F(AxisBarStepping, KeyListStepsOneItemWhateverTheIncrement) {
  TAxisBarVx* B = Bar(CODE);
  B->KeyList()->SetText("A\nB\nC");
  B->PickList()->SetText("Alpha\nBeta\nGamma");
  // Just the sign of the increment counts here. Two items on from B would wrap round to A, but the
  // step lands on C.
  B->SetIncrement(2);
  SetValue("CODE", Variant("B"));
  B->SetNextFieldValue(B->Increment());
  EXPECT_EQ(Field("CODE")->AsString(), "C");
  B->SetNextFieldValue(-B->Increment());
  EXPECT_EQ(Field("CODE")->AsString(), "B");
  B->SetNextFieldValue(-B->Increment());
  B->SetNextFieldValue(-B->Increment());
  EXPECT_EQ(Field("CODE")->AsString(), "C") << "before the first is the last";
}

TEST_F(AxisBarStepping, CheckBoxesToggle) {
  TAxisBarVx* B = Bar(FLAG);
  EXPECT_EQ(B->CheckboxState(), cbGrayed) << "a null Boolean";
  // The toggle goes from null to checked and from checked to unchecked. It does not return to the
  // grayed state.
  B->SetNextFieldValue(1);
  EXPECT_EQ(B->CheckboxState(), cbChecked);
  B->SetNextFieldValue(1);
  EXPECT_EQ(B->CheckboxState(), cbUnchecked);
  EXPECT_FALSE(Field("FLAG")->AsBoolean());
}

struct CheckCase {
  const char* Text;
  TCheckBoxState State;
};

TEST_F(AxisBarStepping, KeyListValuesDecideTheCheckBoxOfAStringField) {
  TAxisBarVx* B = Bar(CODE);
  // The first line holds the values that mean checked, the second those that mean unchecked, with
  // semicolons between alternatives. YES matches yes because case is ignored, and a value on
  // neither line is grayed.
  B->KeyList()->SetText("Y;yes\nN;no");
  B->SetCheckboxes(true);
  const CheckCase Cases[] = {{"YES", cbChecked}, {"y", cbChecked}, {"no", cbUnchecked}, {"maybe", cbGrayed}};
  for (const CheckCase& C : Cases) {
    SetValue("CODE", Variant(C.Text));
    EXPECT_EQ(B->CheckboxState(), C.State) << C.Text;
  }
  // The state is written straight into the field, so the data set has to be in edit state first.
  Cells->Edit();
  B->SetCheckboxState(cbChecked);
  // Of the alternatives Y and yes, the first is the one written.
  EXPECT_EQ(Field("CODE")->AsString(), "Y");
  B->SetCheckboxState(cbUnchecked);
  EXPECT_EQ(Field("CODE")->AsString(), "N");
  B->SetCheckboxState(cbGrayed);
  EXPECT_TRUE(Field("CODE")->IsNull());
}

// Being non-zero is not enough: 2 counts as unchecked, just like 0, and null is grayed.
TEST_F(AxisBarStepping, ANumericFieldIsCheckedOnlyAtOne) {
  TAxisBarVx* B = Bar(ID);
  const std::pair<Variant, TCheckBoxState> Cases[] = {
      {Variant(1), cbChecked}, {Variant(2), cbUnchecked}, {Variant(0), cbUnchecked}, {Null(), cbGrayed}};
  for (const auto& [Value, State] : Cases) {
    SetValue("ID", Value);
    EXPECT_EQ(B->CheckboxState(), State) << VarToStr(Value);
  }
  Cells->Edit();
  B->SetCheckboxState(cbChecked);
  EXPECT_EQ(Field("ID")->AsInteger(), 1);
}

}  // namespace
}  // namespace vx::test

#include <cstdio>

#include "platform/vcl/Dialogs.h"

namespace vx::test {
namespace {

TEST_F(AxisBarStepping, LoadPictureAsksForAFileAndLoadsItIntoAGraphicField) {
  auto* Pictures = new TRefDataSet(Form);
  Pictures->FieldDefs()->Add("PIC", ftGraphic);
  Pictures->Open();
  Pictures->AppendRecord({Null()});
  auto* PicSource = new TDataSource(Form);
  PicSource->SetDataSet(Pictures);
  TAxisGridTestGrid* G = MakeGrid(false);
  G->SetDrawGraphicData(true);
  G->SetDataSource(PicSource);
  Pump();
  TAxisBarVx* B = G->AxisBars()->Items(0);
  ASSERT_EQ(B->GetBarType(), ctGraphicData);
  const String File = ::testing::TempDir() + "axisbar_load_picture.bmp";
  {
    TBitmap Bmp;
    Bmp.SetSize(3, 2);
    Bmp.SaveToFile(File);
  }
  THeadlessDialogResponder* R = HeadlessDialogResponder();
  R->Reset();
  // The answer is queued before the call, because the dialog is asked and answered inside
  // LoadFromFileDialog.
  R->QueueAnswer(TDialogAnswer::Cancel());
  B->LoadFromFileDialog();
  EXPECT_TRUE(Pictures->FieldByName("PIC")->IsNull()) << "a cancelled dialog loads nothing";
  R->QueueAnswer(TDialogAnswer::File(File));
  B->LoadFromFileDialog();
  // The cancelled dialog counts as a question too, so index 1 is the second one.
  ASSERT_EQ(R->Questions().size(), 2u);
  EXPECT_EQ(R->Questions()[1].Title, "Load Picture");
  EXPECT_FALSE(Pictures->FieldByName("PIC")->IsNull());
  TPicture Back;
  AssignPictureFromImageField(Pictures->FieldByName("PIC"), &Back);
  ASSERT_NE(Back.Graphic(), nullptr);
  // The bitmap was saved 3 pixels wide, so the width shows that the file's picture went through
  // the field.
  EXPECT_EQ(Back.Graphic()->Width(), 3);
  R->Reset();
  std::remove(File.c_str());
}

}  // namespace
}  // namespace vx::test
