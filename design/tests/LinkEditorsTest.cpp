// The small link editors on the designer host: the "Lookup Link Designer"
// pairing key fields with lookup fields, the collection editor with "Add
// All Fields" over the text exporter's field map, the exporter's and
// importer's component and field-name editors, and the select-one-item
// dialog.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "design/DataSetImpExpDesignVx.h"
#include "design/DefaultItemsCollectionEditorsVx.h"
#include "design/LookupLinkDesignVx.h"
#include "design/VexorReg.h"
#include "design/VexorSelectFromListDesignVx.h"
#include "memtable/DataSetImpExpVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"

namespace vx {
namespace {

// A plain copy of the texts, so a whole list can be compared with one expected value.
std::vector<String> Lines(TStrings* S) {
  std::vector<String> R;
  for (Integer I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
  return R;
}

template <class T>
T* Part(TComponent* Form, const String& Name) {
  // A part of the wrong type fails just like a missing one, since the cast then gives null, and
  // the message carries the name that was asked for.
  auto* P = dynamic_cast<T*>(Form->FindComponent(Name));
  EXPECT_NE(P, nullptr) << Name;
  return P;
}

// A click on line Index of a list box, as the mouse gives it.
void ClickRow(TCustomListBox* List, Integer Index) {
  // Aims 4 pixels right and 2 down from the row's corner, which lies inside the row. The point is
  // packed as X in the low word and Y in the high word. SendMessage returns only after the list
  // has handled the message, so no draining is needed.
  const TRect R = List->ItemRect(Index);
  const LPARAM At = MAKELPARAM(static_cast<WORD>(R.Left + 4), static_cast<WORD>(R.Top + 2));
  SendMessage(List->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At);
  SendMessage(List->Handle(), WM_LBUTTONUP, 0, At);
}

void ClickRow(TCustomForm* Form, const char* ListName, const String& Text) {
  auto* L = Part<TListBox>(Form, ListName);
  const Integer I = L->Items()->IndexOf(Text);
  // IndexOf gives -1 for a text that is not listed. The assertion then leaves this helper before
  // the click, but the calling test goes on.
  ASSERT_GE(I, 0) << Text << " in " << ListName;
  ClickRow(L, I);
}

class LinkEditors : public DesignHostTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up first, as the lines below already use its Host.
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
    // Orders and Items share just one field name, C. The tests use it to see a key field pick its
    // namesake among the lookup fields.
    Orders = Table("Orders", {"A", "B", "C"});
    Items = Table("Items", {"X", "Y", "C", "Z"});
    Other = Table("Other", {"P", "Q"});
    Grid = Module->CreateComponent(TProbeBaseVx::StaticClass(), nullptr, 0, 0, 0, 0);
  }
  void TearDown() override {
    // An answer left in the queue means that a dialog the test expected never opened.
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    Host.reset();
    ProcessPendingMessages();
    DesignHostTest::TearDown();
  }
  TMemTableVx* Table(const String& Name, std::initializer_list<const char*> Fields) {
    return AddDesignTable(Module, Name, Fields);
  }
  // The dialog opened on Orders with the values given; Steps answer it.
  struct TLink {
    String Keys, Lookups, Result;
    TDataSet* LookupSet = nullptr;
    bool Ok = false;
  };
  TLink Edit(TLink Link, TModalAnswer Answer) {
    // Queued before the call because EditLookupLink runs the dialog modally and returns only when
    // it has been closed. Link is a copy, so the caller's own values stay untouched.
    Host->QueueModalAnswer(std::move(Answer));
    Link.Ok = EditLookupLink(Grid, Module, Orders, Link.Keys, Link.Lookups, Link.Result, Link.LookupSet);
    return Link;
  }
  static TModalAnswer Dialog() { return TModalAnswer::For("Lookup Link Designer"); }
  static auto Expect(const char* ListName, std::vector<String> Expected) {
    // Captures by value, because the step runs later, while the dialog is open and this function
    // has long returned.
    return [ListName, Expected](TCustomForm* F) {
      EXPECT_EQ(Lines(Part<TListBox>(F, ListName)->Items()), Expected) << ListName;
    };
  }
  static auto Enabled(const char* Button, bool Expected) {
    return [Button, Expected](TCustomForm* F) { EXPECT_EQ(Part<TButton>(F, Button)->Enabled(), Expected) << Button; };
  }

  TDesignModule* Module = nullptr;
  TMemTableVx *Orders = nullptr, *Items = nullptr, *Other = nullptr;
  TComponent* Grid = nullptr;
};

TEST_F(LinkEditors, StoredPairsAreReadInParallelAndVanishedFieldsDropped) {
  const struct {
    const char* Keys;
    const char* Lookups;
    std::vector<String> Joined;
    const char* KeysAfter;
    const char* LookupsAfter;
  } Cases[] = {
      // Only as many pairs as the shorter list holds.
      {"A;B", "X", {"X -> A"}, "A", "X"},
      // A pair naming a field that is gone is dropped and not written.
      {"A;Gone;C", "X;Y;Gone", {"X -> A"}, "A", "X"},
      {"", "", {}, "", ""},
      {"B;A", "Z;X", {"Z -> B", "X -> A"}, "B;A", "Z;X"},
  };
  // In the second case A pairs with X and stays, Gone with Y falls because Orders has no such
  // field, and C with Gone falls because Items has none. In the last case "Z -> B" stays ahead of
  // "X -> A" although X comes first in Items: stored pairs keep their stored order.
  for (const auto& C : Cases) {
    TLink Out = Edit({C.Keys, C.Lookups, "Y", Items},
                     Dialog().Do(Expect("JoinedList", C.Joined)).Do(Enabled("ClearButton", !C.Joined.empty())).Press("OK"));
    ASSERT_TRUE(Out.Ok);
    EXPECT_EQ(Out.Keys, C.KeysAfter) << C.Keys;
    EXPECT_EQ(Out.Lookups, C.LookupsAfter) << C.Keys;
    EXPECT_EQ(Out.Result, "Y");
    EXPECT_EQ(Out.LookupSet, Items);
  }
  // Cancel replaces nothing.
  TLink Out = Edit({"A", "X", "Y", Items}, Dialog().Press("&Clear").Press("Cancel"));
  // Clear had already emptied the pairs inside the dialog, so the old texts show that only OK
  // writes back.
  EXPECT_FALSE(Out.Ok);
  EXPECT_EQ(Out.Keys, "A");
  EXPECT_EQ(Out.Lookups, "X");
}

TEST_F(LinkEditors, AddingKeepsTheLookupOrderAndDeletingPutsTheFieldsBack) {
  // The pairs are added as C with C, A with Z and B with X, yet are listed by lookup field as X,
  // C, Z. Deleting "X -> B" puts B back among the key fields and X back in front of Y, its place
  // in the data set.
  TLink Out = Edit({"", "", "", Items},
                   Dialog()
                       .Do(Expect("KeyFieldList", {"A", "B", "C"}))
                       .Do(Expect("LookupFieldList", {"X", "Y", "C", "Z"}))
                       .Do(Enabled("AddButton", false))
                       // A key field picks the lookup field of its name.
                       .Do([](TCustomForm* F) { ClickRow(F, "KeyFieldList", "C"); })
                       .Do([](TCustomForm* F) {
                         // No lookup field was clicked so far; the selection on C comes from the
                         // click on key field C alone.
                         auto* L = Part<TListBox>(F, "LookupFieldList");
                         EXPECT_EQ(L->Items()->Strings(L->ItemIndex()), "C");
                       })
                       .Do(Enabled("AddButton", true))
                       .Press("&Add")
                       .Do(Enabled("AddButton", false))
                       .Do([](TCustomForm* F) {
                         ClickRow(F, "KeyFieldList", "A");
                         ClickRow(F, "LookupFieldList", "Z");
                       })
                       .Press("&Add")
                       .Do([](TCustomForm* F) {
                         ClickRow(F, "KeyFieldList", "B");
                         ClickRow(F, "LookupFieldList", "X");
                       })
                       .Press("&Add")
                       // In the lookup data set's order X, C, Z, whatever the order of adding.
                       .Do(Expect("JoinedList", {"X -> B", "C -> C", "Z -> A"}))
                       .Do(Expect("KeyFieldList", {}))
                       .Do(Expect("LookupFieldList", {"Y"}))
                       .Do(Enabled("DeleteButton", false))
                       .Do([](TCustomForm* F) { ClickRow(F, "JoinedList", "X -> B"); })
                       .Do(Enabled("DeleteButton", true))
                       .Press("&Delete")
                       .Do(Expect("JoinedList", {"C -> C", "Z -> A"}))
                       .Do(Expect("KeyFieldList", {"B"}))
                       .Do(Expect("LookupFieldList", {"X", "Y"}))
                       .Do(Enabled("ClearButton", true))
                       .Press("OK"));
  ASSERT_TRUE(Out.Ok);
  // The keys follow the order of the joined pairs, "C -> C" then "Z -> A", and not the field order
  // of Orders, so both texts can be read in parallel again.
  EXPECT_EQ(Out.Keys, "C;A");
  EXPECT_EQ(Out.Lookups, "C;Z");
}

TEST_F(LinkEditors, AnotherLookupDataSetDropsEveryPairAndNoPairsWriteEmptyTexts) {
  TLink Out = Edit({"A;B", "X;Y", "Y", Items},
                   Dialog()
                       .Do([](TCustomForm* F) {
                         auto* Box = Part<TComboBox>(F, "DataSetBox");
                         EXPECT_EQ(Lines(Box->Items()), (std::vector<String>{"Orders", "Items", "Other"}));
                         EXPECT_EQ(Box->Items()->Strings(Box->ItemIndex()), "Items");
                         Box->SetFocus();
                         // One Down moves the box from Items to the next entry, Other. It is sent
                         // as a key so that the change takes the path of a user's choice.
                         SendMessage(Box->Handle(), WM_KEYDOWN, VK_DOWN, 0);
                       })
                       .Do(Expect("JoinedList", {}))
                       .Do(Expect("KeyFieldList", {"A", "B", "C"}))
                       .Do(Expect("LookupFieldList", {"P", "Q"}))
                       .Do(Enabled("ClearButton", false))
                       .Press("OK"));
  ASSERT_TRUE(Out.Ok);
  EXPECT_EQ(Out.LookupSet, Other);
  // A and B are fields of Orders and would still exist, but their partners belonged to Items, so
  // no pair is carried over to Other.
  EXPECT_EQ(Out.Keys, "");
  EXPECT_EQ(Out.Lookups, "");
  // A pair shows as lookup, arrow, key, and splits at its last arrow.
  const struct {
    const char* Pair;
    const char* Lookup;
    const char* Key;
  } Pairs[] = {{"X -> A", "X", "A"}, {"A->B -> C", "A->B", "C"}, {"X -> ", "X", ""}};
  // In "A->B -> C" the first arrow is part of the lookup name, so the split gives "A->B" and "C".
  // "X -> " gives an empty key field.
  for (const auto& P : Pairs) {
    EXPECT_EQ(TLookupLinkFields::PairLookupField(P.Pair), P.Lookup) << P.Pair;
    EXPECT_EQ(TLookupLinkFields::PairKeyField(P.Pair), P.Key) << P.Pair;
  }
}

// ---------------------------------------------------------------------------
// The field map's collection editor

class FieldsMapEditor : public LinkEditors {
 protected:
  void SetUp() override {
    // Makes the module and the Orders table that the exporter is tied to below.
    LinkEditors::SetUp();
    Exporter = static_cast<TDataSetTextExporterVx*>(
        Module->CreateComponent(TDataSetTextExporterVx::StaticClass(), nullptr, 0, 0, 0, 0));
    Exporter->SetDataSet(Orders);
  }
  // Opens the editor as a user would, through the first entry of the component's context menu. The
  // window is then searched among the open forms by the component it edits, and null comes back if
  // there is none.
  TDefaultItemsCollectionEditorVx* OpenFromMenu(TComponent* C) {
    Module->SelectComponent(C);
    auto Menu = Module->GetSelectionContextMenu(TPoint(0, 0));
    EXPECT_EQ(Menu->Items()->Items(0)->Caption(), "Edit FieldsMap collection");
    Menu->Items()->Items(0)->Click();
    for (Integer I = 0; I < Screen()->FormCount(); ++I)
      if (auto* E = dynamic_cast<TDefaultItemsCollectionEditorVx*>(Screen()->Forms(I)))
        if (E->Component() == C) return E;
    return nullptr;
  }
  // Reads the collection itself and not the editor's list box, so repeated fields show up as often
  // as they were added.
  std::vector<String> MapNames() {
    std::vector<String> R;
    for (Integer I = 0; I < Exporter->FieldsMap()->Count(); ++I)
      R.push_back(Exporter->FieldsMap()->GetItem(I)->DataSetFieldName());
    return R;
  }
  // Needs Editor to be set by OpenFromMenu first.
  void AddAll() { Part<TButton>(Editor, "AddAllFieldsButton")->Click(); }
  TDataSetTextExporterVx* Exporter = nullptr;
  TDefaultItemsCollectionEditorVx* Editor = nullptr;
};

TEST_F(FieldsMapEditor, AddAllFieldsAsksOnlyWhenThereAreItemsAndNoAppendsTheDefaults) {
  Editor = OpenFromMenu(Exporter);
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->CollectionPropertyName(), "FieldsMap");
  EXPECT_FALSE(Part<TButton>(Editor, "MoveUpButton")->Visible());
  EXPECT_TRUE(Editor->AddAllFieldsCmd()->Enabled());
  EXPECT_FALSE(Editor->RestoreDefaultsCmd()->Enabled());
  // Empty: no question.
  const Integer Changes = Module->ModifiedCount();
  // The map is empty, so no answer is queued: a question here would reach the unanswered handler
  // and fail the test.
  AddAll();
  EXPECT_EQ(MapNames(), (std::vector<String>{"A", "B", "C"}));
  EXPECT_GT(Module->ModifiedCount(), Changes);
  EXPECT_TRUE(Editor->RestoreDefaultsCmd()->Enabled());
  // The question, met without an answer, is reported with its text.
  std::vector<String> Reports;
  // Replaces the handler that would fail the test, so the text of the unanswered question can be
  // compared. It refers to the local Reports and is replaced again right after the click.
  Host->SetOnUnanswered([&](const String& M) { Reports.push_back(M); });
  AddAll();
  EXPECT_EQ(Reports, std::vector<String>{"Message \"Confirm\" met no answer: Delete existing columns?"});
  Host->SetOnUnanswered([](const String& M) { ADD_FAILURE() << M; });
  // Stops the test if the unanswered question changed the map, because the cases below count on
  // starting from these three fields.
  ASSERT_EQ(MapNames(), (std::vector<String>{"A", "B", "C"}));
  const struct {
    TMsgDlgBtn Answer;
    std::vector<String> Expected;
  } Cases[] = {
      {mbNo, {"A", "B", "C", "A", "B", "C"}},
      {mbCancel, {"A", "B", "C", "A", "B", "C"}},
      {mbYes, {"A", "B", "C"}},
  };
  // The cases run one after another on the same map. No appends three to the three there and gives
  // six, Cancel leaves the six alone, and Yes deletes them and adds three.
  for (const auto& C : Cases) {
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(C.Answer));
    AddAll();
    EXPECT_EQ(MapNames(), C.Expected) << C.Answer;
    EXPECT_EQ(Part<TListBox>(Editor, "ItemList")->Count(), static_cast<Integer>(C.Expected.size()));
  }
  // Three answers were queued and none is left, so the question came up each time.
  EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
  // Without a data set there is nothing to add.
  Exporter->SetDataSet(nullptr);
  // Refreshes the editor after the exporter lost its data set, before the state of the command is
  // read.
  Editor->UpdateListbox();
  EXPECT_FALSE(Editor->AddAllFieldsCmd()->Enabled());
}

TEST_F(FieldsMapEditor, TheVerbDoesNothingWithoutAFieldsMapAndItemsOfferTheDataSetsFields) {
  const Integer Forms = Screen()->FormCount();
  // The verb is run directly on Grid, a component without a fields map. The unchanged number of
  // forms shows that no editor opened.
  TDataSetTextImpExpEditorVx Verb(Grid, Module);
  Verb.ExecuteVerb(0);
  EXPECT_EQ(Screen()->FormCount(), Forms);
  // The field names of the exporter's data set for an item of its map.
  TFieldsMapItemVx* Item = Exporter->FieldsMap()->Add();
  auto List = CreateSelectionList();
  List->Add(Item);
  std::vector<String> Values;
  // The callback receives ownership of each property editor, which is freed when the callback
  // returns. The values are therefore collected inside it.
  GetComponentProperties(List.get(), tkProperties, Module, [&](std::unique_ptr<TPropertyEditor> E) {
    if (E->GetName() != "DataSetFieldName") return;
    EXPECT_TRUE(E->InheritsFrom(TDataSetTextImpExpListFieldProperty::StaticClass()));
    E->GetValues([&](const String& S) { Values.push_back(S); });
  });
  // Also fails if no editor for DataSetFieldName ever came up, since Values would then still be
  // empty.
  EXPECT_EQ(Values, (std::vector<String>{"A", "B", "C"}));
}

TEST(SelectFromListDialog, OkAnswersTheSelectedLineAndCancelKeepsTheIndex) {
  TDesignerHost Host;
  Host.SetOnUnanswered([](const String& M) { ADD_FAILURE() << M; });
  TStringList List;
  for (const char* S : {"one", "two", "three"}) List.Add(S);
  // Index goes in as the line to select and comes out as the line chosen; 0 selects "one" when the
  // dialog opens.
  Integer Index = 0;
  Host.QueueModalAnswer(TModalAnswer().Do([](TCustomForm* F) {
    EXPECT_EQ(Part<TLabel>(F, "DescriptionLabel")->Caption(), "Pick a number");
    EXPECT_EQ(Part<TListBox>(F, "ItemsList")->ItemIndex(), 0);
  }).Choose("three").Press("OK"));
  EXPECT_TRUE(SelectFromList(&List, Index, "Pick a number"));
  EXPECT_EQ(Index, 2);
  // "one" would be index 0, so the 2 that remains shows that Cancel does not write the index.
  Host.QueueModalAnswer(TModalAnswer().Choose("one").Press("Cancel"));
  EXPECT_FALSE(SelectFromList(&List, Index, "Pick a number"));
  EXPECT_EQ(Index, 2);
  TStringList Empty;
  Host.QueueModalAnswer(TModalAnswer().Press("OK"));
  // OK on an empty list still answers true, but the index goes from 2 to -1. A caller has to check
  // the index before using it.
  EXPECT_TRUE(SelectFromList(&Empty, Index, "Nothing"));
  EXPECT_EQ(Index, -1);
}

}  // namespace
}  // namespace vx
