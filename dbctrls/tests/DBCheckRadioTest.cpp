// The data-aware check box and radio group over a reference data set:
// mapping of values to states and buttons, posting, clicks, refused focus
// changes, unbound and data-independent controls, and their data link.

#include <gtest/gtest.h>

#include "DBCtrlsTestSupport.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

// A data set of a Boolean, a short string and a text field, one record.
class CheckRadioFixture : public DBEditFixture {
 protected:
  // The record is posted, so each test starts in dsBrowse. Tests rely on this: a later dsEdit
  // shows that a control began an edit, and dsBrowse that it left the data alone.
  void SetUp() override {
    DBEditFixture::SetUp();
    Flags = new TRefDataSet(Form);
    Flags->FieldDefs()->Add("B", ftBoolean);
    Flags->FieldDefs()->Add("S", ftString, 10);
    Flags->Open();
    Flags->Append();
    Flags->FieldByName("B")->SetAsBoolean(true);
    Flags->FieldByName("S")->SetAsString("No");
    Flags->Post();
    FlagSource = new TDataSource(Form);
    FlagSource->SetDataSet(Flags);
  }
  // An empty field name gives a check box with neither data source nor field. Pending messages are
  // handled before returning, so the control has settled when a test clicks it or reads its state.
  TDBCheckBoxVx* MakeCheck(const String& FieldName) {
    auto* C = new TDBCheckBoxVx(Form);
    C->SetParent(Form);
    C->SetBounds(10, 40, 120, 20);
    C->SetCaption("Flag");
    if (!FieldName.empty()) {
      C->SetDataSource(FlagSource);
      C->SetDataField(FieldName);
    }
    ProcessPendingMessages();
    return C;
  }
  // The first button stands for the value 1, the second for its caption No, which is the text in
  // the fixture's record. A bound group thus starts with button 1 selected.
  TDBRadioGroupVx* MakeGroup(const String& FieldName) {
    auto* G = new TDBRadioGroupVx(Form);
    G->SetParent(Form);
    G->SetBounds(200, 10, 150, 100);
    G->Items()->Add("Yes");
    G->Items()->Add("No");
    G->Values()->Add("1");
    G->Values()->Add("");
    if (!FieldName.empty()) {
      G->SetDataSource(FlagSource);
      G->SetDataField(FieldName);
    }
    ProcessPendingMessages();
    return G;
  }
  void ClickOn(TControl* C) {
    // The point lies 5 from the left edge at half height and is turned into screen coordinates, as
    // the simulated mouse expects. The click's effects can be read only after the messages were
    // processed.
    Headless->Click(bmbLeft, C->ClientToScreen(TPoint(5, C->Height() / 2)));
    ProcessPendingMessages();
  }
  // Changes the field through the data set and not through a control, so a control's new state can
  // only have come over its data link.
  void SetText(const String& Value) {
    Flags->Edit();
    Flags->FieldByName("S")->SetAsString(Value);
    Flags->Post();
  }

  TRefDataSet* Flags = nullptr;
  TDataSource* FlagSource = nullptr;
};

TEST_F(CheckRadioFixture, TextFieldsMatchTheValueListsWithoutCase) {
  TDBCheckBoxVx* C = MakeCheck("S");
  // A list of texts separated by semicolons; matching any one of them gives the state. A text in
  // neither list, such as maybe, leaves the box grayed.
  C->SetValueChecked("Yes;Y");
  C->SetValueUnchecked("No;N");
  const struct {
    const char* Text;
    TCheckBoxState State;
  } Cases[] = {{"y", cbChecked}, {"YES", cbChecked}, {"n", cbUnchecked}, {"", cbGrayed}, {"maybe", cbGrayed}};
  for (const auto& Case : Cases) {
    SetText(Case.Text);
    EXPECT_EQ(C->State(), Case.State) << Case.Text;
  }
  C->SetChecked(true);
  EXPECT_EQ(Flags->State(), dsEdit);
  // Posting makes the control write its state. Of the list Yes;Y the first text is the one stored.
  Flags->Post();
  EXPECT_EQ(Flags->FieldByName("S")->AsString(), "Yes");

  C->SetValueChecked("Yes;");
  SetText("");
  EXPECT_EQ(C->State(), cbChecked);
  // Blanks around the entries are dropped and case is ignored, so B matches the second entry.
  EXPECT_TRUE(TCustomDBCheckBoxVx::ValueMatch(" a ; b ", "B"));
}

TEST_F(CheckRadioFixture, BooleanFieldsMapDirectlyAndNullIsGrayed) {
  TDBCheckBoxVx* C = MakeCheck("B");
  EXPECT_EQ(C->State(), cbChecked);
  Flags->Edit();
  Flags->FieldByName("B")->Clear();
  Flags->Post();
  EXPECT_EQ(C->State(), cbGrayed);
  // With own texts the Boolean field is matched by its text.
  C->SetValueChecked("Yes");
  Flags->Edit();
  Flags->FieldByName("B")->SetAsBoolean(true);
  Flags->Post();
  // The field is true, but its text is not Yes, so neither list matches and the box is grayed.
  EXPECT_EQ(C->State(), cbGrayed);
  // The new text is matched against the current record at once, without any change in the data
  // set.
  C->SetValueChecked(STextTrue);
  EXPECT_EQ(C->State(), cbChecked);
}

TEST_F(CheckRadioFixture, ClicksCycleThroughTheStatesAndPostOnExit) {
  TDBCheckBoxVx* C = MakeCheck("B");
  Flags->Edit();
  Flags->FieldByName("B")->SetAsBoolean(false);
  Flags->Post();
  int Clicks = 0;
  C->SetOnClick([&](TObject*) { ++Clicks; });
  // The order matters. Three clicks with the grayed state lead from unchecked back to unchecked,
  // which is where the second round has to start; three clicks without it end at checked.
  for (bool Grayed : {true, false}) {
    SCOPED_TRACE(Grayed);
    C->SetAllowGrayed(Grayed);
    std::vector<TCheckBoxState> Seen;
    for (int I = 0; I < 3; ++I) {
      ClickOn(C);
      Seen.push_back(C->State());
    }
    const std::vector<TCheckBoxState> Expected =
        Grayed ? std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}
               : std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked};
    EXPECT_EQ(Seen, Expected);
    if (!Grayed) {
      // Leaving writes the state into the record.
      Focus(Other);
      // The value is in the record as soon as the focus has left, before the Post below.
      EXPECT_TRUE(Flags->FieldByName("B")->AsBoolean());
      Flags->Post();
    }
  }
  // Two rounds of three clicks, with one OnClick for each.
  EXPECT_EQ(Clicks, 6);
}

TEST_F(CheckRadioFixture, APressWhoseFocusChangeIsRefusedDoesNotToggle) {
  TDBCheckBoxVx* C = MakeCheck("B");
  // Taking the focus back on exit is how the refusal is produced: the press on the check box
  // cannot move the focus there, so it neither toggles the box nor starts an edit.
  Other->SetOnExit([&](TObject*) { Other->SetFocus(); });
  Focus(Other);
  const TCheckBoxState Before = C->State();
  ClickOn(C);
  EXPECT_FALSE(C->Focused());
  EXPECT_EQ(C->State(), Before);
  EXPECT_EQ(Flags->State(), dsBrowse);
  // Otherwise the handler would still be in place while the form is torn down.
  Other->SetOnExit(nullptr);
}

TEST_F(CheckRadioFixture, UnboundAndIndependentControlsChangeOnlyThemselves) {
  // A field name without a data source.
  TDBCheckBoxVx* C = MakeCheck("");
  C->SetDataField("B");
  C->SetChecked(true);
  EXPECT_TRUE(C->Checked());
  EXPECT_EQ(Flags->State(), dsBrowse);

  TDBCheckBoxVx* D = MakeCheck("");
  // A box without any binding keeps its state itself, so the state is stored with the form unless
  // it is unchecked, the starting state.
  EXPECT_FALSE(D->IsStateStored());
  const struct {
    TCheckBoxState State;
    Variant Value;
  } Cases[] = {{cbChecked, Variant(true)}, {cbGrayed, Null()}, {cbUnchecked, Variant(false)}};
  for (const auto& Case : Cases) {
    D->SetState(Case.State);
    // The data link holds the value in place of a field: true, Null for grayed, or false.
    EXPECT_TRUE(VarSameValue(D->DataLink()->DataIndependentValue, Case.Value));
    EXPECT_EQ(D->IsStateStored(), Case.State != cbUnchecked);
  }

  TDBRadioGroupVx* G = MakeGroup("");
  G->SetDataField("S");
  G->SetValue("1");
  EXPECT_EQ(G->ItemIndex(), 0);
  G->SetItemIndex(1);
  // The second button gives its caption as the value, just as it would for a bound group.
  EXPECT_EQ(G->Value(), "No");
  EXPECT_EQ(Flags->State(), dsBrowse);
  EXPECT_EQ(Flags->FieldByName("S")->AsString(), "No");
}

TEST_F(CheckRadioFixture, ControlsAnswerWithTheirWholeDataLink) {
  TDBCheckBoxVx* C = MakeCheck("B");
  TDBRadioGroupVx* G = MakeGroup("S");
  // The message result carries the link's address as a plain integer, and the receiver casts it
  // back unchecked. It must therefore be the address of the full TFieldDataLinkVx, not that of one
  // of its bases.
  EXPECT_EQ(reinterpret_cast<TFieldDataLinkVx*>(C->Perform(CM_GETDATALINK, 0, 0)), C->DataLink());
  EXPECT_EQ(reinterpret_cast<TFieldDataLinkVx*>(G->Perform(CM_GETDATALINK, 0, 0)), G->DataLink());
}

TEST_F(CheckRadioFixture, ValueTextsAreWrittenOnlyWhenChanged) {
  TDBCheckBoxVx* C = MakeCheck("S");
  C->SetName("Check1");
  // Writes the component as a form file would and turns it into text, so the tests below can
  // search for property names.
  auto Stream = [&] {
    TMemoryStream Bin;
    WriteComponent(Bin, C);
    // Writing leaves the position at the end, and the conversion reads from the current position.
    Bin.SetPosition(0);
    TMemoryStream Text;
    ObjectBinaryToText(&Bin, &Text);
    return String(static_cast<const char*>(Text.Memory()), static_cast<size_t>(Text.Size()));
  };
  EXPECT_EQ(Stream().find("ValueChecked"), String::npos);
  C->SetValueChecked("Yes;Y");
  const String Text = Stream();
  EXPECT_NE(Text.find("ValueChecked = 'Yes;Y'"), String::npos) << Text;
  EXPECT_EQ(Text.find("ValueUnchecked"), String::npos);
}

TEST_F(CheckRadioFixture, RadioButtonsStandForTheirValuesOrCaptions) {
  TDBRadioGroupVx* G = MakeGroup("S");
  EXPECT_EQ(G->ItemIndex(), 1);
  // The first button writes its value.
  ClickOn(G->Buttons(0));
  EXPECT_EQ(G->ItemIndex(), 0);
  EXPECT_EQ(G->Value(), "1");
  // The click put the data set into edit state, and posting stores the button's value and not its
  // caption Yes.
  Flags->Post();
  EXPECT_EQ(Flags->FieldByName("S")->AsString(), "1");

  const struct {
    const char* Text;
    Integer Index;
  } Cases[] = {{"No", 1}, {"no", -1}, {"Maybe", -1}, {"1", 0}};
  for (const auto& Case : Cases) {
    SetText(Case.Text);
    EXPECT_EQ(G->ItemIndex(), Case.Index) << Case.Text;
    EXPECT_EQ(G->Value(), Case.Text);
  }
  // Two buttons of one value: the first wins; new values re-select.
  TStringList Vals;
  Vals.Add("No");
  Vals.Add("No");
  SetText("No");
  // Before this the caption No selected button 1; now both buttons have No as their value, and the
  // lower index is taken.
  G->SetValues(&Vals);
  EXPECT_EQ(G->ItemIndex(), 0);
}

TEST_F(CheckRadioFixture, KeysTypedOnAButtonReachTheGroup) {
  TDBRadioGroupVx* G = MakeGroup("S");
  G->Buttons(1)->SetFocus();
  ProcessPendingMessages();
  Headless->TypeText(" ");
  ProcessPendingMessages();
  // The space on a button that is already selected is enough to start an edit.
  EXPECT_EQ(Flags->State(), dsEdit);
  Flags->FieldByName("S")->SetAsString("1");
  EXPECT_EQ(G->ItemIndex(), 0);
  // Escape makes the group show the field again. It does not cancel the data set's edit, so the
  // value stays 1 until Cancel restores No.
  Headless->KeyPress(VK_ESCAPE);
  ProcessPendingMessages();
  EXPECT_EQ(G->Value(), "1");
  Flags->Cancel();
  EXPECT_EQ(G->Value(), "No");
  EXPECT_EQ(G->ItemIndex(), 1);
}

// An arrow key moves the focus and, where the group may change, the check.
TEST_F(CheckRadioFixture, AnArrowKeyMovesTheCheckUnlessTheGroupIsReadOnly) {
  const struct {
    bool ReadOnly;
    Integer Checked;
    const char* Value;
    TDataSetState State;
  } Cases[] = {{false, 0, "1", dsEdit}, {true, 1, "No", dsBrowse}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.ReadOnly ? "read-only" : "editable");
    TDBRadioGroupVx* G = MakeGroup("S");
    G->SetReadOnly(C.ReadOnly);
    G->Buttons(1)->SetFocus();
    ProcessPendingMessages();
    // Down on the last button wraps round to the first.
    Headless->KeyPress(VK_DOWN);
    ProcessPendingMessages();
    // The focus moves in both cases; being read-only holds back just the check and the data.
    EXPECT_TRUE(G->Buttons(0)->Focused());
    EXPECT_EQ(G->ItemIndex(), C.Checked);
    EXPECT_EQ(G->Buttons(1)->Checked(), C.Checked == 1);
    EXPECT_EQ(Flags->State(), C.State);
    EXPECT_EQ(Flags->FieldByName("S")->AsString(), C.Value);
    // Brings the field back to No for the next case. The read-only case never leaves dsBrowse and
    // has nothing to cancel.
    if (Flags->State() == dsEdit) Flags->Cancel();
    // Freed here, so that the next case does not share the field and the place on the form with
    // this group.
    delete G;
  }
}

// Buttons and values given after the group was bound show the field's button.
TEST_F(CheckRadioFixture, ItemsAndValuesAddedAfterBindingSelectTheFieldsButton) {
  auto* G = new TDBRadioGroupVx(Form);
  G->SetParent(Form);
  G->SetBounds(200, 10, 150, 100);
  G->SetDataSource(FlagSource);
  G->SetDataField("S");
  G->Items()->Add("Yes");
  // The field holds No, and no button stands for it yet.
  EXPECT_EQ(G->ItemIndex(), -1);
  G->Items()->Add("No");
  EXPECT_EQ(G->ItemIndex(), 1);
  G->Values()->Add("No");
  // The first button now has the value No, which beats the same text as the second button's
  // caption. Clearing the values makes the captions count again.
  EXPECT_EQ(G->ItemIndex(), 0) << "the first button of the value";
  G->Values()->Clear();
  EXPECT_EQ(G->ItemIndex(), 1);
  EXPECT_EQ(Flags->State(), dsBrowse);
  // An unbound group keeps the button chosen in code.
  TDBRadioGroupVx* Free = MakeGroup("");
  Free->SetItemIndex(1);
  Free->Items()->Add("Maybe");
  EXPECT_EQ(Free->ItemIndex(), 1);
}

// Recent values that take the field's values come from the installed routine only.
TEST_F(CheckRadioFixture, FieldValuesOfRecentValuesComeFromTheInstalledRoutine) {
  TProbeEdit* E = MakeEdit("NAME");
  E->MRUList()->SetListSourceKind(lskDataSetFieldValuesVx);
  E->MRUList()->PrepareActiveItems();
  EXPECT_EQ(E->MRUList()->AutogenItems()->Count(), 0);
  // The accessor returns a reference to a setting shared by the whole program, so the previous
  // routine is kept and put back at the end.
  const TFillFieldUniqueValuesProcVx Saved = DBEditVxFillFieldUniqueValuesProc();
  DBEditVxFillFieldUniqueValuesProc() = [](TField* F, TStrings* Items) { Items->Add(F->AsString()); };
  E->MRUList()->PrepareActiveItems();
  ASSERT_EQ(E->MRUList()->AutogenItems()->Count(), 1);
  EXPECT_EQ(E->MRUList()->AutogenItems()->Strings(0), "seven");
  DS->Close();
  // Removes the entry of the earlier fill, so the zero below shows that a closed data set adds
  // nothing.
  E->MRUList()->AutogenItems()->Clear();
  E->MRUList()->PrepareActiveItems();
  EXPECT_EQ(E->MRUList()->AutogenItems()->Count(), 0);
  DBEditVxFillFieldUniqueValuesProc() = Saved;
}

}  // namespace
}  // namespace vx::test
