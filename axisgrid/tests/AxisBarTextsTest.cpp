// The texts and values of a bar's cells: bar types, display and edit texts
// under display formats and key lists, writing values back, and the text
// filter of a drop-down list data set.

#include "axisgrid/tests/AxisBarCellsTestSupport.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/win/Gdi.h"

namespace vx::test {
namespace {

using AxisBarValues = AxisBarCellsFixture;

TEST_F(AxisBarValues, BoundBarsShowTheirFields) {
  EXPECT_EQ(Bar(NAME)->Field(), Field("NAME"));
  EXPECT_EQ(Bar(NAME)->DisplayText(), "Ann");
  // EditText gives the integer as text, while EditValue keeps it as a number.
  EXPECT_EQ(Bar(ID)->EditText(), "4");
  EXPECT_EQ(Bar(ID)->EditValue(), Variant(4));
  EXPECT_EQ(Bar(NAME)->GetBarType(), ctCommon);
}

// Bars without key, pick or image lists still answer the image index and
// check box state of their cells, which cell handlers see. The rows switch
// between field classes, as a grid's cells do from column to column.
struct PlainCellCase {
  const char* Field;
  Variant Value;
  Integer ImageIndex;
  TCheckBoxState State;
};

// The image index is the numeric value as an integer. 2.5 gives 3, so a half is not rounded to the
// even neighbour 2, and 3e9 gives -1 because it exceeds the largest 32-bit integer, 2147483647.
// Text gives -1 even when it reads 1, and so does a Boolean. The check box is grayed for nulls and
// texts, and checked for true and for exactly 1.
TEST_F(AxisBarValues, PlainBarsAnswerImageIndexAndCheckBoxFromTheirValue) {
  const PlainCellCase Cases[] = {
      {"ID", Variant(4), 4, cbUnchecked},
      {"QTY", Variant(2.5), 3, cbUnchecked},
      {"ID", Variant(1), 1, cbChecked},
      {"QTY", Variant(1.0), 1, cbChecked},
      {"QTY", Variant(3e9), -1, cbUnchecked},
      {"ID", Null(), -1, cbGrayed},
      {"QTY", Null(), -1, cbGrayed},
      {"NAME", Variant("Ann"), -1, cbGrayed},
      {"NAME", Variant("1"), -1, cbGrayed},
      {"NAME", Null(), -1, cbGrayed},
      {"FLAG", Variant(true), -1, cbChecked},
      {"FLAG", Null(), -1, cbGrayed},
      {"ID", Variant(-7), -7, cbUnchecked},
  };
  for (const PlainCellCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Field) + " " + VarToStr(C.Value));
    SetValue(C.Field, C.Value);
    TAxisBarVx* B = Grid->FindFieldColumn(C.Field);
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->GetImageIndex(), C.ImageIndex);
    EXPECT_EQ(B->GetCheckboxState(), C.State);
    if (!VarIsNull(C.Value)) {
      // The fallback is -2 here so that it differs from the bar's own -1. Rows without a usable
      // integer must return the fallback, the others the same number as the image index.
      EXPECT_EQ(SafeGetFieldAsInteger(Field(C.Field), -2), C.ImageIndex == -1 ? -2 : C.ImageIndex);
    }
  }
  Bar(NAME)->SetNotInKeyListIndex(5);
  SetValue("NAME", Variant("Ann"));
  EXPECT_EQ(Bar(NAME)->GetImageIndex(), 5) << "no value of its own: NotInKeyListIndex";
}

// The text of a field under a display format: numbers and dates are
// formatted, fields the format does not apply to keep their own text.
struct FormatCase {
  const char* Field;
  Variant Value;
  const char* Format;
  const char* Text;
};

TEST_F(AxisBarValues, DisplayFormatAppliesToNumbersAndDatesAndLeavesOtherFieldsTheirText) {
  const FormatCase Cases[] = {
      {"QTY", Variant(2.5), "0.00", "2.50"},
      {"ID", Variant(4), "000", "004"},
      {"DAY", VarFromDateTime(EncodeDate(2024, 3, 9)), "yyyy", "2024"},
      {"QTY", Null(), "0.00", ""},
      // A format on a field it does not apply to must not hide the data.
      {"NAME", Variant("Ann"), "0.00", "Ann"},
      {"FLAG", Variant(true), "0.00", "True"},
      {"NAME", Variant("Ann"), "", "Ann"},
  };
  for (const FormatCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Field) + " " + C.Format);
    SetValue(C.Field, C.Value);
    // The same row is checked twice, first through the free function and then through the bar, so
    // the two paths cannot drift apart. A null number stays empty instead of being formatted as
    // 0.00.
    EXPECT_EQ(FormatFieldDisplayValue(Field(C.Field), C.Format), C.Text);
    TAxisBarVx* B = Grid->FindFieldColumn(C.Field);
    ASSERT_NE(B, nullptr);
    B->SetDisplayFormat(C.Format);
    EXPECT_EQ(B->DisplayText(), C.Text);
  }
}

// The bar type: the first rule that holds wins.
TEST_F(AxisBarValues, BarTypeFollowsTheOrderOfItsRules) {
  TAxisBarVx* B = Bar(CODE);
  EXPECT_EQ(B->GetBarType(), ctCommon);
  B->KeyList()->Add("C");
  EXPECT_EQ(B->GetBarType(), ctCommon) << "a key list alone";
  B->PickList()->Add("Cee");
  EXPECT_EQ(B->GetBarType(), ctKeyPickList);
  // An empty image list is enough, because the type depends on a list being set and not on how
  // many images it holds.
  TImageList Images(nullptr);
  B->SetImageList(&Images);
  EXPECT_EQ(B->GetBarType(), ctKeyImageList);
  // Showing image and text together takes the key image list out of the running, so the next rule,
  // key list plus pick list, decides.
  B->SetShowImageAndText(true);
  EXPECT_EQ(B->GetBarType(), ctKeyPickList);
  B->SetKeyList(nullptr);
  EXPECT_EQ(B->GetBarType(), ctPickList) << "a pick list alone, even with an image list";
  B->SetCheckboxes(true);
  EXPECT_EQ(B->GetBarType(), ctCheckboxes);
  // Images is a local and goes away before the grid does, so the bar must not keep pointing at it.
  B->SetImageList(nullptr);
  EXPECT_EQ(Bar(FLAG)->GetBarType(), ctCheckboxes) << "a Boolean field shows check boxes";
}

TEST_F(AxisBarValues, KeyPickListShowsThePickItemOfTheKey) {
  TAxisBarVx* B = Bar(CODE);
  B->KeyList()->SetText("A\nB\nC");
  // The fourth item has no key of its own. It can be reached through NotInKeyListIndex alone,
  // which is set to 3 further down.
  B->PickList()->SetText("Alpha\nBeta\nGamma\nOther");
  EXPECT_EQ(B->DisplayText(), "Gamma");
  EXPECT_EQ(B->GetEditText(), "Gamma");
  // GetEditText also fills the grid's edit key and edit text as a side effect, so it has to be
  // called before the probe reads them.
  EXPECT_EQ(TGridFieldsProbe::EditKeyValue(Grid), Variant("C"));
  EXPECT_EQ(B->GetImageIndex(), 2);
  SetValue("CODE", Variant("Z"));
  EXPECT_EQ(B->DisplayText(), "") << "not in the key list, no NotInKeyListIndex";
  B->SetNotInKeyListIndex(3);
  EXPECT_EQ(B->DisplayText(), "Other");
  EXPECT_EQ(B->GetEditText(), "") << "the editor does not use NotInKeyListIndex";
  EXPECT_EQ(TGridFieldsProbe::EditText(Grid), "");
}

TEST_F(AxisBarValues, KeyImageListHasNoTextsAndTheKeyIndexAsImage) {
  TAxisBarVx* B = Bar(CODE);
  TImageList Images(nullptr);
  B->SetImageList(&Images);
  B->KeyList()->SetText("A\nC");
  ASSERT_EQ(B->GetBarType(), ctKeyImageList);
  EXPECT_EQ(B->DisplayText(), "");
  EXPECT_EQ(B->EditText(), "");
  EXPECT_EQ(B->GetImageIndex(), 1);
  B->SetImageList(nullptr);
}

TEST_F(AxisBarValues, MemoFieldsShowTheirWholeTextUnderDrawMemoText) {
  Grid->SetDrawMemoText(true);
  EXPECT_EQ(Bar(NOTE)->DisplayText(), "a\rb");
  EXPECT_EQ(Bar(NOTE)->GetEditText(), "a\r\nb") << "line breaks normalised for the editor";
  Cells->Edit();
  // The last argument chooses the source of the write: true takes the text, false the variant. The
  // memo keeps its line break.
  Bar(NOTE)->UpdateDataValues("x\r\ny", Variant("x\r\ny"), true);
  EXPECT_EQ(Field("NOTE")->AsString(), "x\r\ny");
  Bar(NAME)->UpdateDataValues("Cy", Variant("ignored"), true);
  EXPECT_EQ(Field("NAME")->AsString(), "Cy") << "other fields take the text as edit text";
  // With false the empty text is ignored and the field gets 9.
  Bar(ID)->UpdateDataValues("", Variant(9), false);
  EXPECT_EQ(Field("ID")->AsInteger(), 9);
}

TEST_F(AxisBarValues, OnUpdateDataMayTakeOverOrChangeTheWrite) {
  TAxisBarVx* B = Bar(NAME);
  B->SetOnUpdateData([](TObject*, String& Text, Variant&, bool&, bool& Handled) {
    if (Text == "skip")
      Handled = true;
    else
      Text += "!";
  });
  Cells->Edit();
  // Handled stops the write, so the name stays Ann. In the second call the handler changes Text
  // through its reference, and the changed text is what reaches the field.
  B->SetValueAsText("skip");
  EXPECT_EQ(Field("NAME")->AsString(), "Ann");
  B->SetValueAsText("Dee");
  EXPECT_EQ(Field("NAME")->AsString(), "Dee!");
}

TEST_F(AxisBarValues, TheLinkIsInsideAnUpdateWhileTheBarWritesAndAfterARaisingHandlerNoLonger) {
  TAxisBarVx* B = Bar(NAME);
  TAxisGridDataLinkVx* Link = Grid->DataLink();
  bool SeenInside = false;
  B->SetOnUpdateData([&](TObject*, String& Text, Variant&, bool&, bool&) {
    // The mark is sampled inside the handler, the one place where the write is known to be under
    // way.
    SeenInside = Link->InUpdateData();
    if (Text == "fail") throw Exception("refused");
  });
  Cells->Edit();
  B->SetValueAsText("Dee");
  EXPECT_TRUE(SeenInside);
  EXPECT_FALSE(Link->InUpdateData());
  EXPECT_THROW(B->SetValueAsText("fail"), Exception);
  EXPECT_FALSE(Link->InUpdateData()) << "unmarked when the handler raises";
  // With the mark already set by the caller, the bar has to leave it as it found it. Clearing it
  // unconditionally after the write would end the caller's update too early.
  Link->SetInUpdateData(true);
  B->SetValueAsText("Eve");
  EXPECT_TRUE(Link->InUpdateData()) << "a mark the caller made stays the caller's";
  Link->SetInUpdateData(false);
}

TEST_F(AxisBarValues, CanEditAcceptKeyFollowsTheFieldUnlessAKeyListOrHandlerDecides) {
  // Without a key list the field decides, and an integer field takes the digit but not the letter.
  EXPECT_FALSE(Bar(ID)->CanEditAcceptKey(U'x'));
  EXPECT_TRUE(Bar(ID)->CanEditAcceptKey(U'7'));
  Bar(ID)->KeyList()->Add("x");
  EXPECT_TRUE(Bar(ID)->CanEditAcceptKey(U'x')) << "a key list accepts letters in a numeric field";
  // The text is filtered character by character: a and b are dropped from 1a.5b, while the digits
  // and the decimal point stay.
  EXPECT_EQ(Bar(QTY)->GetAcceptableEditText("1a.5b"), "1.5");
  TAxisBarVx* Unbound = Grid->AxisBars()->Add();
  // There is no field to ask, so the answer is no until a handler is set that could take the write
  // over.
  EXPECT_FALSE(Unbound->CanEditAcceptKey(U'a'));
  Unbound->SetOnUpdateData([](TObject*, String&, Variant&, bool&, bool&) {});
  EXPECT_TRUE(Unbound->CanEditAcceptKey(U'a'));
}

TEST_F(AxisBarValues, ModificationNeedsAWritableGridFieldAndBar) {
  EXPECT_TRUE(Bar(NAME)->CanModify(false));
  Grid->SetReadOnly(true);
  EXPECT_FALSE(Bar(NAME)->CanModify(false));
  // Reset so that the read-only field is the one remaining reason for the refusals below.
  Grid->SetReadOnly(false);
  Field("NAME")->SetReadOnly(true);
  EXPECT_FALSE(Bar(NAME)->CanModify(false));
  EXPECT_FALSE(Bar(NAME)->IsTabStop());
  Field("NAME")->SetReadOnly(false);
  EXPECT_TRUE(Bar(NAME)->CanModify(true));
  // Asking with true has a side effect: the data set leaves browse state. The earlier calls with
  // false merely ask.
  EXPECT_EQ(Cells->State(), dsEdit) << "TryEdit puts the data set into edit state";
}

// The text filter of a list data set: a data set of names, filtered by
// the bar while the user types.
class AxisBarValuesListFilter : public AxisBarCellsFixture {
 protected:
  // The base SetUp comes first, because it creates the form and the bars used here.
  void SetUp() override {
    AxisBarCellsFixture::SetUp();
    List = new TRefDataSet(Form);
    List->FieldDefs()->Add("TITLE", ftString, 10);
    List->Open();
    // Chosen to separate the filters: two titles begin with ab when case is ignored, CAB merely
    // contains it, xyz does not, and abd alone has it in lower case.
    for (const char* T : {"ABC", "CAB", "xyz", "abd"}) List->AppendRecord({Variant(T)});
    ListSource = new TDataSource(Form);
    ListSource->SetDataSet(List);
    B = Bar(NAME);
    B->DropDownBox()->SetListSource(ListSource);
  }
  // Walks the list from the first record, so the filter in force is applied during the walk. The
  // current record is at the end afterwards.
  std::vector<String> Visible() {
    std::vector<String> R;
    for (List->First(); !List->Eof(); List->Next()) R.push_back(List->FieldByName("TITLE")->AsString());
    return R;
  }
  TRefDataSet* List = nullptr;
  TDataSource* ListSource = nullptr;
  TAxisBarVx* B = nullptr;
};

TEST_F(AxisBarValuesListFilter, BeginsWithAndContainsIgnoringCase) {
  B->DropDownBox()->SetListSourceAutoFilterType(lsftBeginsWithVx);
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "ab");
  EXPECT_EQ(Visible(), (std::vector<String>{"ABC", "abd"}));
  B->DropDownBox()->SetListSourceAutoFilterType(lsftContainsVx);
  // The argument still says begins with, yet CAB is found too: the type set on the drop-down box
  // takes precedence over the one passed in.
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "ab");
  EXPECT_EQ(Visible(), (std::vector<String>{"ABC", "CAB", "abd"}));
  B->SetCaseInsensitiveTextSearch(false);
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "ab");
  // With case respected, ABC and CAB drop out although the box still asks for contains.
  EXPECT_EQ(Visible(), (std::vector<String>{"abd"}));
}

TEST_F(AxisBarValuesListFilter, ClearingTheTextRestoresThePreviousHandlerAndStaysFiltered) {
  int Calls = 0;
  List->SetOnFilterRecord([&Calls](TDataSet* D, bool& Accept) {
    ++Calls;
    Accept = D->FieldByName("TITLE")->AsString() != "abd";
  });
  List->SetFiltered(true);
  B->DropDownBox()->SetListSourceAutoFilterType(lsftBeginsWithVx);
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "ab");
  // Both conditions must hold: the text lets ABC and abd through, and the previous handler refuses
  // abd.
  EXPECT_EQ(Visible(), (std::vector<String>{"ABC"})) << "the previous handler runs first";
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "");
  // The data set was filtered before the text came, so clearing the text may not switch filtering
  // off.
  EXPECT_TRUE(List->Filtered());
  // Counting starts anew here, so a count above 0 can come from the restored handler alone.
  Calls = 0;
  EXPECT_EQ(Visible(), (std::vector<String>{"ABC", "CAB", "xyz"}));
  EXPECT_GT(Calls, 0) << "the previous handler is back";
}

TEST_F(AxisBarValuesListFilter, AFreedBarPutsThePreviousHandlerBack) {
  List->SetOnFilterRecord(
      [](TDataSet* D, bool& Accept) { Accept = D->FieldByName("TITLE")->AsString() != "ABC"; });
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "x");
  EXPECT_EQ(Visible(), (std::vector<String>{"xyz"}));
  // Deleting the bar also removes it from the grid's collection. B is dangling from here on and is
  // not used again.
  delete B;
  // The data set filters with its own handler again (before, it went on
  // calling the freed bar).
  List->SetFiltered(false);
  // Switching the filter off and on makes the data set evaluate its records anew. ABC is missing
  // from the result, which is the work of the restored handler.
  List->SetFiltered(true);
  EXPECT_EQ(Visible(), (std::vector<String>{"CAB", "xyz", "abd"}));
}

TEST_F(AxisBarValuesListFilter, AnUnknownFieldNameRaisesAndLeavesTheDataSetAlone) {
  EXPECT_THROW(B->DropDownBoxApplyTextFilter(List, "NOPE", lsftBeginsWithVx, "a"), Exception);
  // The field has to be resolved before the handler or the filtered state is changed, otherwise
  // the exception would leave a half-installed filter.
  EXPECT_FALSE(List->Filtered());
  EXPECT_FALSE(static_cast<bool>(List->OnFilterRecord()));
}

// The data-set features hook lists a field's distinct values for the
// recent-values list.
class TFeaturesDouble : public TAxisGridDatasetFeaturesVx {
 public:
  String GetLikeWildcardForSeveralCharacters() override { return "*"; }
  void FillFieldUniqueValues(TField* F, TStrings* Items) override {
    Asked = F;
    Items->Add("u1");
  }
  TField* Asked = nullptr;
};

TEST_F(AxisBarValues, RecentValuesComeFromTheFeaturesOfTheDataSet) {
  TStringList Items;
  // The items go into a separate list, so the count shows exactly what this call added.
  Bar(NAME)->MRUListFillAutogenItems(Bar(NAME)->MRUList(), &Items);
  EXPECT_EQ(Items.Count(), 0) << "nothing without a features hook";
  TFeaturesDouble Features;
  auto Saved = AxisGridDatasetFeaturesProcVx();
  AxisGridDatasetFeaturesProcVx() = [&Features](TDataSet*) { return &Features; };
  Bar(NAME)->MRUListFillAutogenItems(Bar(NAME)->MRUList(), &Items);
  // The global hook is put back before the checks. It captures Features by reference, and that
  // local must not outlive its use in a global.
  AxisGridDatasetFeaturesProcVx() = Saved;
  EXPECT_EQ(Features.Asked, Field("NAME"));
  EXPECT_EQ(Items.Text(), "u1\n");
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// A lookup defined by the grid's key field alone: the bar has no field.
class AxisBarValuesLookup : public AxisBarCellsFixture {
 protected:
  void SetUp() override {
    AxisBarCellsFixture::SetUp();
    List = new TRefDataSet(Form);
    List->FieldDefs()->Add("K", ftString, 10);
    List->FieldDefs()->Add("TITLE", ftString, 20);
    List->Open();
    List->AppendRecord({Variant("C"), Variant("Cedar")});
    List->AppendRecord({Variant("O"), Variant("Oak")});
    // The added bar gets no field name. Its link to the data is the key field CODE, matched
    // against K in the list, and TITLE is what it shows.
    B = Grid->AxisBars()->Add();
    TDBLookupDataVx* L = B->LookupParams();
    L->SetKeyFieldNames("CODE");
    L->SetLookupDataSet(List);
    L->SetLookupKeyFieldNames("K");
    L->SetLookupDisplayFieldName("TITLE");
    // Called after the four settings above, so that the lookup state is worked out from the
    // complete definition.
    L->UpdateLookupState();
  }
  TRefDataSet* List = nullptr;
  TAxisBarVx* B = nullptr;
};

TEST_F(AxisBarValuesLookup, ATextWritesItsKeyAndAnUnknownTextWritesNothing) {
  ASSERT_TRUE(B->LookupParams()->LookupActive());
  ASSERT_EQ(B->Field(), nullptr);
  EXPECT_EQ(B->GetBarType(), ctLookupField);
  // The current record holds the key C, and the list record with K equal to C has the title Cedar.
  EXPECT_EQ(B->DisplayText(), "Cedar");
  Cells->Edit();
  B->SetValueAsText("oak");
  EXPECT_EQ(Field("CODE")->AsString(), "O") << "found ignoring case";
  // Elm matches no title, so the earlier key O has to stay rather than being nulled.
  B->SetValueAsText("Elm");
  EXPECT_EQ(Field("CODE")->AsString(), "O");
  // The variant is the key itself, not the display text, so no title is searched for.
  B->SetValueAsVariant(Variant("C"));
  EXPECT_EQ(Field("CODE")->AsString(), "C") << "the value path writes the key fields";
}

TEST_F(AxisBarValues, ClipboardCopiesCutsAndPastesTheEditText) {
  Bar(NAME)->CopyValueToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), "Ann");
  Clipboard()->SetAsText("Zed");
  // The data set is not put into edit state here: pasting has to open the edit itself.
  Bar(NAME)->PasteValueFromClipboard();
  EXPECT_EQ(Field("NAME")->AsString(), "Zed");
  // Cutting copies the text 4 first and then sets the field to null.
  Bar(ID)->CutValueToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), "4");
  EXPECT_TRUE(Field("ID")->IsNull());
}

TEST_F(AxisBarValues, PopupMenuIsTheBarsOwnOrTheSystemMenu) {
  TPopupMenu Own(nullptr);
  TPopupMenu* System = Bar(NAME)->GetPopupMenu();
  ASSERT_NE(System, nullptr);
  EXPECT_EQ(Bar(NAME)->GetSystemPopupMenu(), System) << "made once";
  Bar(NAME)->SetPopupMenu(&Own);
  EXPECT_EQ(Bar(NAME)->GetPopupMenu(), &Own);
  // Own is destroyed at the end of the test while the bar lives on, so the bar must let go of it.
  Bar(NAME)->SetPopupMenu(nullptr);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// A data list box that remembers what the bar gives it.
class TDataListBoxDouble : public TPopupDataGridBoxVx {
 public:
  explicit TDataListBoxDouble(TComponent* AOwner) : TPopupDataGridBoxVx(AOwner) { ++Made; }
  void SetAxisBarOwner(TPersistent* Owner) override { BarOwner = Owner; }
  void StartInitSize() override {}
  void StopInitSize() override {}
  Integer RowCount() override { return 1; }
  void SetRowCount(Integer) override {}
  Integer CalcAutoHeightForRowCount(Integer Rows) override { return Rows * 10; }
  Integer GetColumnsWidthToFit() override { return 0; }
  bool ShowTitles() override { return false; }
  void SetShowTitles(bool) override {}
  String KeyFieldName() override { return String(); }
  void SetKeyFieldName(const String&) override {}
  Integer ListFieldIndex() override { return 0; }
  void SetListFieldIndex(Integer) override {}
  String ListFieldName() override { return String(); }
  void SetListFieldName(const String&) override {}
  TFieldsArrVx ListFields() override { return {}; }
  TDataSource* ListSource() override { return nullptr; }
  void SetListSource(TDataSource*) override {}
  Variant KeyValue() override { return Null(); }
  void SetKeyValue(const Variant&) override {}
  bool LocateKey() override { return false; }
  String SelectedItem() override { return String(); }
  TSpecRowVx* SpecRow() override { return nullptr; }
  void SetSpecRow(TSpecRowVx*) override {}
  bool AutoFitColWidths() override { return false; }
  void SetAutoFitColWidths(bool) override {}
  bool UseMultiTitle() override { return false; }
  void SetUseMultiTitle(bool) override {}
  TPersistent* TitleParams() override { return nullptr; }
  bool SizeGripAlwaysShow() override { return false; }
  void SetSizeGripAlwaysShow(bool) override {}
  bool SizeGripResized() override { return false; }
  void SetSizeGripResized(bool) override {}
  TRect DataRect() override { return TRect(); }
  void ResetHighlightSubstr(const String&) override {}
  bool DrawMemoText() override { return false; }
  void SetDrawMemoText(bool) override {}
  TDBLookupGridVxOptions Options() override { return FOptions; }
  void SetOptions(TDBLookupGridVxOptions Value) override { FOptions = Value; }
  ILookupGridViewVx* LookupGrid() override { return nullptr; }

  TPersistent* BarOwner = nullptr;
  TDBLookupGridVxOptions FOptions;
  // Shared by the whole class, so a test has to reset it before counting.
  static inline int Made = 0;
};

TEST_F(AxisBarValues, TheDataListBoxComesFromTheInstalledFactory) {
  // The lookup grid unit installs its box when the library loads: taken out here.
  auto Saved = CreatePopupDataGridBoxProcVx;
  CreatePopupDataGridBoxProcVx = nullptr;
  // The missing box is not remembered as a final answer: the same bar gets one below, once a
  // factory is installed.
  EXPECT_EQ(Bar(NAME)->DataListBox(), nullptr) << "no factory, no box";
  CreatePopupDataGridBoxProcVx = [](TComponent* Owner) -> TPopupDataGridBoxVx* {
    return new TDataListBoxDouble(Owner);
  };
  TDataListBoxDouble::Made = 0;
  TPopupDataGridBoxVx* Box = Bar(NAME)->DataListBox();
  // Restored before the assertion, because a failing ASSERT returns at once and would leave the
  // test's factory installed.
  CreatePopupDataGridBoxProcVx = Saved;
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Bar(NAME)->DataListBox(), Box) << "made once";
  EXPECT_EQ(TDataListBoxDouble::Made, 1);
  EXPECT_EQ(Box->Name(), "DropDownBox");
  // No component owner will free the box, so the bar has to.
  EXPECT_EQ(Box->Owner(), nullptr) << "the bar owns it";
  // The box is told about the drop-down box object, not the bar. The cast holds because the
  // factory above created a TDataListBoxDouble.
  EXPECT_EQ(static_cast<TDataListBoxDouble*>(Box)->BarOwner, Bar(NAME)->DropDownBox());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// A new list source for the drop-down box hands the old list data set its
// own filter back.
TEST_F(AxisBarValuesListFilter, ANewListSourcePutsThePreviousHandlerBack) {
  // A collection of its own without a grid, so the bar's list source is independent of the one the
  // fixture set on its NAME bar.
  TGridAxisBarsVx Bars(nullptr, TAxisBarVx::StaticClass());
  TAxisBarVx* Own = Bars.Add();
  Own->DropDownBox()->SetListSource(ListSource);
  List->SetOnFilterRecord(
      [](TDataSet* D, bool& Accept) { Accept = D->FieldByName("TITLE")->AsString() != "ABC"; });
  Own->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "x");
  EXPECT_EQ(Visible(), (std::vector<String>{"xyz"}));
  // Dropping the source ends the text filter, and the list's own handler applies again on the next
  // walk without the filter being switched off and on.
  Own->DropDownBox()->SetListSource(nullptr);
  EXPECT_EQ(Visible(), (std::vector<String>{"CAB", "xyz", "abd"}));
  Bars.Clear();
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(AxisBarValues, EditMaskIsTheBarsOrTheFieldsWithoutAKeyList) {
  Field("CODE")->SetEditMask("L;0;_");
  EXPECT_EQ(Bar(CODE)->GetEditMask(), "L;0;_");
  Bar(CODE)->SetEditMask("AA;0;_");
  EXPECT_EQ(Bar(CODE)->GetEditMask(), "AA;0;_");
  // With the bar's own mask empty the field's mask would count again, so the empty result below is
  // due to the key list.
  Bar(CODE)->SetEditMask("");
  Bar(CODE)->KeyList()->Add("C");
  EXPECT_EQ(Bar(CODE)->GetEditMask(), "") << "a key list hides the field's mask";
}

TEST_F(AxisBarValues, AWrappingBarWrapsOnlyInARowWithRoomForASecondLine) {
  TAxisBarVx* B = Bar(NAME);
  B->SetWordWrap(false);
  EXPECT_FALSE(B->CurLineWordWrap(1000));
  B->SetWordWrap(true);
  // Text metrics describe the font selected in the canvas, so the bar's font must be there before
  // measuring.
  Grid->Canvas()->Font()->Assign(B->Font());
  TTextMetric TM{};
  GetTextMetrics(Grid->Canvas()->Handle(), &TM);
  // One text line plus the spacing is exactly one line's room and does not wrap; a single pixel
  // more is enough to switch wrapping on.
  EXPECT_FALSE(B->CurLineWordWrap(TM.tmHeight + Grid->Interlinear()));
  EXPECT_TRUE(B->CurLineWordWrap(TM.tmHeight + Grid->Interlinear() + 1));
}

TEST_F(AxisBarValues, KeyListTextsAreTheValuesOfTheCell) {
  TAxisBarVx* B = Bar(CODE);
  B->KeyList()->SetText("C");
  B->PickList()->SetText("Cee");
  EXPECT_EQ(B->EditText(), "Cee");
  // The cell holds the key C, but under a key list the edit value is the pick text shown for it.
  EXPECT_EQ(B->EditValue(), Variant("Cee"));
  EXPECT_EQ(B->GetTextValue(true), "Cee");
  // Without lists the text is the field's own, and the value keeps its numeric type.
  EXPECT_EQ(Bar(QTY)->GetTextValue(false), Field("QTY")->Text());
  EXPECT_EQ(Bar(QTY)->EditValue(), Variant(2.5));
  TAxisBarVx* Unbound = Grid->AxisBars()->Add();
  EXPECT_TRUE(VarIsNull(Unbound->EditValue()));
  EXPECT_FALSE(Unbound->IsTabStop());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Reports a match at the first position whatever it is given. Positions count from 1, so this also
// satisfies a begins-with test.
Integer AlwaysFirst(const String&, const String&, Integer) { return 1; }

TEST_F(AxisBarValuesListFilter, TheReplaceableRoughSearchDecidesOnlyWhenCaseIsIgnored) {
  TStringPosProcVx Saved = RoughStringPosProcVx;
  RoughStringPosProcVx = &AlwaysFirst;
  B->DropDownBox()->SetListSourceAutoFilterType(lsftBeginsWithVx);
  // No title contains zz, so the 4 visible records can come from the replaced routine alone. With
  // case respected the routine is bypassed and none remain.
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "zz");
  const std::size_t RoughCount = Visible().size();
  B->SetCaseInsensitiveTextSearch(false);
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "zz");
  const std::size_t PlainCount = Visible().size();
  RoughStringPosProcVx = nullptr;
  B->SetCaseInsensitiveTextSearch(true);
  B->DropDownBoxApplyTextFilter(List, "TITLE", lsftBeginsWithVx, "AB");
  const std::vector<String> WithoutProc = Visible();
  // The global is restored before the checks, which is why the three results are collected first
  // and compared afterwards.
  RoughStringPosProcVx = Saved;
  EXPECT_EQ(RoughCount, 4u);
  EXPECT_EQ(PlainCount, 0u);
  EXPECT_EQ(WithoutProc, (std::vector<String>{"ABC", "abd"})) << "without a routine: upper-cased plain search";
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(AxisBarValuesLookup, SteppingWalksTheListAndAnUnknownKeyStartsAtItsFirstRecord) {
  // The lookup bar bound to the key field itself.
  TAxisBarVx* L = B;
  // The bar now has a field as well as a lookup. Stepping moves through the two list records and
  // writes their keys, C and O.
  L->SetFieldName("CODE");
  ASSERT_EQ(L->Field(), Field("CODE"));
  ASSERT_EQ(L->GetBarType(), ctLookupField);
  L->SetNextFieldValue(1);
  EXPECT_EQ(Field("CODE")->AsString(), "O");
  L->SetNextFieldValue(1);
  EXPECT_EQ(Field("CODE")->AsString(), "C") << "past the end wraps to the first";
  L->SetNextFieldValue(-1);
  EXPECT_EQ(Field("CODE")->AsString(), "O") << "before the first wraps to the last";
  // The key Z is in no list record, and both directions then land on the first record. A pick list
  // differs: stepping backward from an unknown text gives its last item.
  for (Double Step : {1.0, -1.0}) {
    Field("CODE")->SetAsString("Z");
    L->SetNextFieldValue(Step);
    EXPECT_EQ(Field("CODE")->AsString(), "C") << Step;
  }
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(AxisBarValuesLookup, TheSpecialRowStandsForItsValueAndForKeysNotInTheList) {
  TSpecRowVx* Spec = B->DropDownSpecRow();
  Spec->SetCellsText("(none)");
  // The special row gets the key of Cedar, so the two compete for the same value and visibility
  // decides which is shown.
  Spec->SetValue(Variant("C"));
  EXPECT_EQ(B->DisplayText(), "Cedar") << "an invisible special row shows nothing";
  Spec->SetVisible(true);
  EXPECT_EQ(B->DisplayText(), "(none)");
  EXPECT_EQ(B->GetEditText(), "(none)");
  // The edit key stays the real key C although the text comes from the special row.
  EXPECT_EQ(TGridFieldsProbe::EditKeyValue(Grid), Variant("C"));
  Spec->SetValue(Variant("X"));
  // Neither the special value X nor a list key matches null, so the row shows through the rule for
  // keys not in the list. Turning that rule off below leaves the cell empty.
  SetValue("CODE", Null());
  EXPECT_EQ(B->DisplayText(), "(none)") << "a null key shows the special row";
  Spec->SetShowIfNotInKeyList(false);
  EXPECT_EQ(B->DisplayText(), "");
}

}  // namespace
}  // namespace vx::test
