// The stored-properties editor opened on a property storage of a designed
// form (read from its text form, as the designer opens it): paths matched
// without regard to case, the predefined sets, storing and unstoring with
// their cascades, collections, paths that cannot be expanded, lines that
// name nothing (kept), the hourglass on long builds and the window's parts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "design/PropStorageEditVx.h"
#include "design/VexorReg.h"
#include "DesignTestSupport.h"
#include "foundation/PropFilerVx.h"
#include "foundation/PropStorageVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"

namespace vx {
namespace prop_storage_edit_test {

// Reading Slow takes 300 ms of the clock; Early and Late note the cursor
// shown when they are read (before and after Slow, in name order).
inline std::vector<TCursor> CursorsSeen;

// Publishes nothing itself; it gives the three properties of TSlowThing an object value.
class TWatchedSub : public TPersistent {
  VX_CLASS(TWatchedSub, TPersistent)
};

// Its published names sort as Early, Slow, Tardy, so a tree built in name order reads one before
// the clock jumps and one after it. Renaming a property can change that order and with it what
// CursorsSeen records.
class TSlowThing : public TComponent {
  VX_CLASS(TSlowThing, TComponent)
 public:
  using TComponent::TComponent;
  TWatchedSub* Early() const {
    CursorsSeen.push_back(Screen()->Cursor());
    return FSub.get();
  }
  TWatchedSub* Slow() const {
    // Moves the headless clock instead of sleeping: 300 ms is past the quarter second the
    // hourglass waits for, and the test itself loses no time.
    HeadlessBackend()->AdvanceClock(300);
    return FSub.get();
  }
  TWatchedSub* Tardy() const {
    CursorsSeen.push_back(Screen()->Cursor());
    return FSub.get();
  }
  void SetSub(TWatchedSub*) {}

 private:
  std::unique_ptr<TWatchedSub> FSub = std::make_unique<TWatchedSub>();
};

// A set of its own: "<P>.Caption".
inline std::vector<String> CustomSetLog;
class TCaptionSetVx : public TPredifinedPathsPropsVx {
  VX_CLASS(TCaptionSetVx, TPredifinedPathsPropsVx)
 public:
  using TPredifinedPathsPropsVx::TPredifinedPathsPropsVx;
  String Caption() override { return "Form Caption"; }
  bool PropertyAdded(TComponent* C, const String& Path) override {
    // Logged before the base class sees the path, so a path that belongs to no set is recorded
    // too. The base's answer is passed on unchanged, because this class never sets FCaptionAdded
    // itself.
    CustomSetLog.push_back("+" + Path);
    return TPredifinedPathsPropsVx::PropertyAdded(C, Path);
  }

 protected:
  // Pairs the path with the member that records its presence. The pointer leads into this object,
  // so the returned list must not outlive it.
  std::vector<TPathFlag> PathFlags() override { return {{"<P>.Caption", &FCaptionAdded}}; }

 private:
  bool FCaptionAdded = false;
};

// Stands for a virtual "Zoom" of the probes and for their own Caption.
class TProbeInterceptor : public TStoragePropertyInterceptor {
  // Zoom is a name the probe does not have, Caption one it has already. Together they show that an
  // interceptor adds new properties to the list while a shared name still appears once.
  VX_CLASS(TProbeInterceptor, TStoragePropertyInterceptor)
 public:
  using TStoragePropertyInterceptor::TStoragePropertyInterceptor;
  Integer Zoom() const { return 0; }
  void SetZoom(Integer) {}
  String Caption() const { return String(); }
  void SetCaption(const String&) {}
};

VX_IMPLEMENT_CLASS(TProbeInterceptor)
VX_IMPLEMENT_CLASS(TWatchedSub)
VX_IMPLEMENT_CLASS(TSlowThing)
VX_IMPLEMENT_CLASS(TCaptionSetVx)

}  // namespace prop_storage_edit_test

VX_PUBLISHED(prop_storage_edit_test::TSlowThing) {
  using T = prop_storage_edit_test::TSlowThing;
  Prop("Early", &T::Early, &T::SetSub);
  Prop("Slow", &T::Slow, &T::SetSub);
  Prop("Tardy", &T::Tardy, &T::SetSub);
}

VX_PUBLISHED(prop_storage_edit_test::TProbeInterceptor) {
  using T = prop_storage_edit_test::TProbeInterceptor;
  Prop("Zoom", &T::Zoom, &T::SetZoom);
  Prop<String>("Caption", &T::Caption, &T::SetCaption);
}

namespace {

using namespace prop_storage_edit_test;

// The queued answers are matched to the window by this title, so it has to equal the form's real
// caption or the steps would not run.
const char* const EditorCaption = "Editing properties list";

// The usual course of a test is to build a form with OpenForm, run its checks inside the modal
// editor through Edit and compare Stored() afterwards. The steps run while EditPropStorage is
// still on the stack, so tree nodes fetched there must not be kept for later.
class PropStorageEditTest : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
  }
  void TearDown() override {
    // An answer left in a queue means that a window or dialog the test counted on never came up.
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    DesignHostTest::TearDown();
  }

  // A designed form with a panel holding an edit, a probe linking to the
  // edit, a grid with Columns columns, and the storage with Lines.
  void OpenForm(const std::vector<String>& Lines, Integer Columns = 0) {
    String Text =
        "object Form1: TForm1\r\n"
        "  Caption = 'Form1'\r\n"
        "  object Panel1: TPanel\r\n"
        "    Left = 8\r\n"
        "    Top = 8\r\n"
        "    Width = 200\r\n"
        "    Height = 100\r\n"
        "    object Edit1: TEdit\r\n"
        "      Left = 8\r\n"
        "      Top = 8\r\n"
        "    end\r\n"
        "  end\r\n"
        "  object Grid1: TDBGridVx\r\n"
        "    Left = 8\r\n"
        "    Top = 120\r\n"
        "  end\r\n"
        "  object Probe1: TProbeBaseVx\r\n"
        "    Link = Edit1\r\n"
        "  end\r\n"
        "  object PropStorage1: TPropStorageVx\r\n";
    // An empty list leaves the StoredProps entry out of the text altogether.
    if (!Lines.empty()) {
      Text += "    StoredProps.Strings = (";
      // The string is put between quotes as it stands, so a line passed in must not contain an
      // apostrophe.
      for (const String& L : Lines) Text += "\r\n      '" + L + "'";
      Text += ")\r\n";
    }
    Text += "  end\r\nend\r\n";
    Module = Host->OpenModuleFromText(Text, "Unit1.dfm");
    Storage = dynamic_cast<TPropStorageVx*>(Module->GetComponent("PropStorage1"));
    ASSERT_NE(Storage, nullptr);
    auto* Grid = dynamic_cast<TDBGridVx*>(Module->GetComponent("Grid1"));
    ASSERT_NE(Grid, nullptr);
    for (Integer I = 0; I < Columns; ++I) Grid->Columns()->Add();
  }

  std::vector<String> Stored() const {
    std::vector<String> R;
    for (Integer I = 0; I < Storage->StoredProps()->Count(); ++I) R.push_back(Storage->StoredProps()->Strings(I));
    return R;
  }

  // Opens the editor, runs Steps on its window and presses Button.
  bool Edit(std::function<void(TPropStorageEditVxForm* F)> Steps, const String& Button = "OK") {
    // Queued first because EditPropStorage is modal and returns only after the window is closed.
    // The result is true for OK and false for Cancel.
    Host->QueueModalAnswer(TModalAnswer::For(EditorCaption)
                               .Do([Steps](TCustomForm* Form) {
                                 auto* F = dynamic_cast<TPropStorageEditVxForm*>(Form);
                                 ASSERT_NE(F, nullptr);
                                 if (Steps) Steps(F);
                               })
                               .Press(Button));
    return EditPropStorage(Storage);
  }

  // The left node of Path, expanded down to it as the user would.
  static TTreeNode* NodeOf(TPropStorageEditVxForm* F, const String& Path) {
    // Walks one level per round. For "Panel1.Edit1.<P>.Text" it goes from the form node to Panel1,
    // Panel1.Edit1, Panel1.Edit1.<P> and then Text. A round in which no child fits leaves Next
    // null, which ends the loop, so a path that is not in the tree gives null.
    TTreeNode* N = F->RootNode();
    while (N) {
      TNodeInfoVx* Info = TPropStorageEditVxForm::NodeInfo(N);
      if (Info && SameText(Info->Path, Path)) return N;
      // Children are built on opening; before that a node may hold just a placeholder. Expanding
      // has to come ahead of the loop over Count, or the search would end at the first closed
      // node.
      if (!N->Expanded()) N->Expand(false);
      TTreeNode* Next = nullptr;
      for (Integer I = 0; I < N->Count() && !Next; ++I) {
        TNodeInfoVx* C = TPropStorageEditVxForm::NodeInfo(N->Item(I));
        // The dot added to the child's path keeps a name from matching a longer one that starts
        // with it: "Panel1." begins "Panel1.Edit1" but not "Panel10.Edit1". Placeholders are
        // skipped because they stand for no path.
        if (C && !C->IsVoidProperty && (SameText(C->Path, Path) || StartsText(C->Path + ".", Path))) Next = N->Item(I);
      }
      N = Next;
    }
    return nullptr;
  }
  static std::vector<String> Children(TTreeNode* N) {
    std::vector<String> R;
    for (Integer I = 0; N && I < N->Count(); ++I) R.push_back(N->Item(I)->Text());
    return R;
  }
  template <class T>
  static T* Part(TComponent* F, const String& Name) {
    return dynamic_cast<T*>(F->FindComponent(Name));
  }
  // Selects the node of Path and presses "Add property".
  static void Add(TPropStorageEditVxForm* F, const String& Path) {
    TTreeNode* N = NodeOf(F, Path);
    ASSERT_NE(N, nullptr) << Path;
    F->PropertiesTree()->SetSelected(N);
    auto* B = Part<TSpeedButton>(F, "AddButton");
    // The button has to have followed the selection by now; it is off for a node that is already
    // stored.
    EXPECT_TRUE(B->Enabled()) << Path;
    B->Click();
  }
  static TCheckBox* Mark(TPropStorageEditVxForm* F, const String& Caption) {
    // The boxes are numbered from 0 without gaps, and the first number that finds no box ends the
    // search. The result is null when no caption matches.
    for (Integer I = 0; auto* M = Part<TCheckBox>(F, "Predefined" + IntToStr(I)); ++I)
      if (M->Caption() == Caption) return M;
    return nullptr;
  }

  // Both pointers lead into the open module. After CloseModule they must not be used until
  // OpenForm has set them again.
  TDesignModule* Module = nullptr;
  TPropStorageVx* Storage = nullptr;
};

// The lines are matched ignoring case, but OK writes the paths held by the tree nodes: "<p>.left"
// goes in and "<P>.Left" comes out, although the steps change nothing.
TEST_F(PropStorageEditTest, PathsMatchInAnyCaseAndAreWrittenBackAsTheTreeNamesThem) {
  OpenForm({"<p>.left", "PANEL1.edit1.<p>.TEXT"});
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    // Nothing below the edit's properties was built but what the path named.
    TTreeNode* Panel = NodeOf(F, "Panel1");
    ASSERT_NE(Panel, nullptr);
    // Checked is 1 for a path stored itself, 2 for a node with just a part below it stored, and 0
    // for neither. For properties the picture indexes 1, 2 and 0 go with those states.
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(NodeOf(F, "Panel1.Edit1.<P>.Text"))->Checked, 1);
    EXPECT_EQ(NodeOf(F, "<P>.Left")->ImageIndex(), 1);
  }));
  EXPECT_EQ(Stored(), (std::vector<String>{"<P>.Left", "Panel1.Edit1.<P>.Text"}));
}

TEST_F(PropStorageEditTest, TheFormNodeIsBuiltAtOnceAndComponentsOnlyWhenOpened) {
  OpenForm({});
  EXPECT_FALSE(Edit(
      [](TPropStorageEditVxForm* F) {
        TTreeNode* Root = F->RootNode();
        ASSERT_NE(Root, nullptr);
        EXPECT_EQ(Root->Text(), "<Form>: TForm");
        EXPECT_EQ(Root->ImageIndex(), 8);
        // "<Properties>" first, the components after it in name order.
        EXPECT_EQ(Children(Root), (std::vector<String>{"<Properties>", "Grid1: TDBGridVx", "Panel1: TPanel",
                                                       "Probe1: TProbeBaseVx", "PropStorage1: TPropStorageVx"}));
        TTreeNode* Panel = Root->Item(2);
        EXPECT_EQ(Panel->ImageIndex(), 9);
        EXPECT_EQ(Root->Item(3)->ImageIndex(), 10);
        // The single child of a closed node is a placeholder that gives the tree something to
        // unfold. Expanding replaces it with the real children, which is why item 0 is read again
        // afterwards.
        ASSERT_EQ(Panel->Count(), 1);
        EXPECT_TRUE(TPropStorageEditVxForm::NodeInfo(Panel->Item(0))->IsVoidProperty);
        Panel->Expand(false);
        EXPECT_EQ(Panel->Item(0)->Text(), "<Properties>");
        EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(Panel->Item(0))->Path, "Panel1.<P>");
        EXPECT_EQ(Panel->GetLastChild()->Text(), "Edit1: TEdit");
        // A node whose only child is its "<Properties>" opens that one too.
        TTreeNode* Probe = Root->Item(3);
        Probe->Expand(false);
        ASSERT_EQ(Probe->Count(), 1);
        EXPECT_TRUE(Probe->Item(0)->Expanded());
      },
      "Cancel"));
}

TEST_F(PropStorageEditTest, AnInterceptorsAndTheDefinedPropertiesJoinTheObjectsOwnOnceEach) {
  // The registration is global and would change the probes of later tests, so the guard takes it
  // back however the test ends.
  RegisterReadPropertyInterceptor(TProbeBaseVx::StaticClass(), InterceptorClassOf<TProbeInterceptor>());
  TScopeGuard Unregister(
      [] { UnregisterReadPropertyInterceptor(TProbeBaseVx::StaticClass(), TProbeInterceptor::StaticClass()); });
  OpenForm({"Probe1.<P>.Zoom"});
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    // Left and Top are what a non-visual component defines for the form
    // streaming (its design position), in their sorted places.
    const std::vector<String> Props = Children(NodeOf(F, "Probe1.<P>"));
    // Caption is published by the probe and by the interceptor yet listed once, and Zoom, which
    // comes from the interceptor, takes its place by name.
    EXPECT_EQ(Props, (std::vector<String>{"Caption", "Color", "Count", "Font", "Left", "Link", "Name", "Other", "Tag",
                                          "Top", "Zoom"}));
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(NodeOf(F, "Probe1.<P>.Zoom"))->Checked, 1);
  }));
  EXPECT_EQ(Stored(), (std::vector<String>{"Probe1.<P>.Zoom"}));
}

TEST_F(PropStorageEditTest, PredefinedSetsFollowTheStoredTreeAndStoreTheirPaths) {
  // Form Pos is marked from the start because both of its paths are stored; the other sets are
  // clear because theirs are missing.
  OpenForm({"<P>.Left", "<P>.Top"});
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    struct TCase {
      const char* Caption;
      bool Checked;
    } const Cases[] = {{"Form ActiveControl", false}, {"Form Pos", true}, {"Form Size", false}, {"Form State", false}};
    for (const TCase& C : Cases) {
      ASSERT_NE(Mark(F, C.Caption), nullptr) << C.Caption;
      EXPECT_EQ(Mark(F, C.Caption)->Checked(), C.Checked) << C.Caption;
    }
    // Clearing the mark unstores both paths. Nothing else is stored, so the branches above them go
    // too and the right tree ends up without a node, the form's included.
    Mark(F, "Form Pos")->SetChecked(false);
    EXPECT_EQ(F->StoredTree()->Items()->Count(), 0);
    Mark(F, "Form Size")->SetChecked(true);
    EXPECT_TRUE(Mark(F, "Form Size")->Checked());
    // Taking one of its paths away clears the mark.
    Add(F, "<P>.Caption");
    EXPECT_TRUE(F->RemovePropertyPath("<P>.width"));
    // A set is marked only while its paths are all stored. Height and PixelsPerInch stay when
    // Width goes, so putting Width back is enough to mark it again.
    EXPECT_FALSE(Mark(F, "Form Size")->Checked());
    Add(F, "<P>.Width");
    EXPECT_TRUE(Mark(F, "Form Size")->Checked());
  }));
  EXPECT_EQ(Stored(), (std::vector<String>{"<P>.Caption", "<P>.Height", "<P>.PixelsPerInch", "<P>.Width"}));
}

TEST_F(PropStorageEditTest, StoringAnObjectCoversItsSubPropertiesAndAPartBelowMakesItPartial) {
  OpenForm({"<P>.Font.Name"});
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    TTreeNode* Font = NodeOf(F, "<P>.Font");
    TTreeNode* Name = NodeOf(F, "<P>.Font.Name");
    ASSERT_NE(Font, nullptr);
    ASSERT_NE(Name, nullptr);
    EXPECT_EQ(Font->ImageIndex(), 2);
    // Storing Font with a click on its picture.
    F->PropertiesTree()->SetTopItem(F->RootNode());
    Font->MakeVisible();
    ProcessPendingMessages();
    const TRect Icon = F->IconRect(Font);
    ASSERT_FALSE(Icon.IsEmpty());
    // The backend takes screen coordinates. At lies 2 pixels inside the icon's left edge, Off 30
    // pixels past its right edge, each at mid-height.
    const TPoint At = F->PropertiesTree()->ClientToScreen(TPoint(Icon.Left + 2, (Icon.Top + Icon.Bottom) / 2));
    const TPoint Off = F->PropertiesTree()->ClientToScreen(TPoint(Icon.Right + 30, (Icon.Top + Icon.Bottom) / 2));
    // Pressed, the picture shows its pressed form; off the icon the normal one.
    HeadlessBackend()->MouseDown(bmbLeft, At);
    ProcessPendingMessages();
    // A pressed picture is the normal index plus 4, here 6. Pressing alone stores nothing: off the
    // icon the index falls back to 2.
    EXPECT_EQ(Font->ImageIndex(), 2 + 4);
    HeadlessBackend()->MouseMove(Off);
    ProcessPendingMessages();
    EXPECT_EQ(Font->ImageIndex(), 2);
    HeadlessBackend()->MouseMove(At);
    ProcessPendingMessages();
    EXPECT_EQ(Font->ImageIndex(), 2 + 4);
    HeadlessBackend()->MouseUp(bmbLeft, At);
    ProcessPendingMessages();
    // Releasing on the icon completes the click. Font becomes stored as a whole, and Name loses
    // its own mark because the stored object now covers it; two overlapping paths are not kept.
    EXPECT_EQ(Font->ImageIndex(), 1);
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(Font)->Checked, 1);
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(Name)->Checked, 0);
    EXPECT_EQ(Name->ImageIndex(), 0);
    TTreeNode* Mirror = F->StoredTree()->Selected();
    ASSERT_NE(Mirror, nullptr);
    EXPECT_EQ(TPropStorageEditVxForm::MirroredNode(Mirror), Font);
    EXPECT_EQ(Mirror->Count(), 0);
  }));
  EXPECT_EQ(Stored(), (std::vector<String>{"<P>.Font"}));
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    Add(F, "<P>.Font.Name");
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(NodeOf(F, "<P>.Font"))->Checked, 2);
    EXPECT_EQ(NodeOf(F, "<P>.Font")->ImageIndex(), 2);
    EXPECT_FALSE(Part<TSpeedButton>(F, "AddButton")->Enabled());
  }));
  EXPECT_EQ(Stored(), (std::vector<String>{"<P>.Font.Name"}));
}

TEST_F(PropStorageEditTest, RemovingTakesEmptyBranchesAwayAndCancelKeepsTheList) {
  OpenForm({"<P>.Caption", "Panel1.Edit1.<P>.Text", "Panel1.<P>.Width"});
  EXPECT_FALSE(Edit(
      [](TPropStorageEditVxForm* F) {
        TTreeView* Right = F->StoredTree();
        // Removing the edit's property takes its branch away, the panel's stays.
        TTreeNode* Text = nullptr;
        for (TTreeNode* N = Right->Items()->GetFirstNode(); N; N = N->GetNext())
          if (N->Text() == "Text") Text = N;
        ASSERT_NE(Text, nullptr);
        Right->SetSelected(Text);
        // Synchronizing comes before removing because Remove takes the node away and the pointer
        // must not be used after that.
        Part<TSpeedButton>(F, "SyncButton")->Click();
        EXPECT_EQ(F->PropertiesTree()->Selected(), TPropStorageEditVxForm::MirroredNode(Text));
        Part<TSpeedButton>(F, "RemoveButton")->Click();
        bool EditLeft = false;
        for (TTreeNode* N = Right->Items()->GetFirstNode(); N; N = N->GetNext())
          EditLeft |= N->Text() == "Edit1: TEdit";
        EXPECT_FALSE(EditLeft);
        EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(NodeOf(F, "Panel1.<P>.Width"))->Checked, 1);
        // A double click on a stored property's mirror unstores it.
        TTreeNode* Width = nullptr;
        for (TTreeNode* N = Right->Items()->GetFirstNode(); N; N = N->GetNext())
          if (N->Text() == "Width") Width = N;
        ASSERT_NE(Width, nullptr);
        Width->MakeVisible();
        ProcessPendingMessages();
        const TRect Row = Width->DisplayRect(true);
        HeadlessBackend()->AdvanceClock(2000);
        HeadlessBackend()->DoubleClick(bmbLeft,
                                       Right->ClientToScreen(TPoint(Row.Left + 4, (Row.Top + Row.Bottom) / 2)));
        ProcessPendingMessages();
        EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(NodeOf(F, "Panel1.<P>.Width"))->Checked, 0);
        Part<TSpeedButton>(F, "RemoveAllButton")->Click();
        EXPECT_EQ(Right->Items()->Count(), 0);
        EXPECT_FALSE(Part<TSpeedButton>(F, "RemoveAllButton")->Enabled());
        EXPECT_FALSE(Part<TSpeedButton>(F, "RemoveButton")->Enabled());
      },
      "Cancel"));
  // Cancel writes nothing back, yet Width now precedes the edit's Text: the storage keeps its list
  // sorted, and "Panel1.<P>" comes before "Panel1.Edit1".
  EXPECT_EQ(Stored(), (std::vector<String>{"<P>.Caption", "Panel1.<P>.Width", "Panel1.Edit1.<P>.Text"}));
}

TEST_F(PropStorageEditTest, ACollectionOffersAllItemsAndOneMarkerPerItemAndAReferenceStaysALeaf) {
  OpenForm({"Grid1.<P>.Columns.<Item1>.Width", "Probe1.<P>.Link"}, 2);
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    TTreeNode* Columns = NodeOf(F, "Grid1.<P>.Columns");
    ASSERT_NE(Columns, nullptr);
    // Two columns give the markers <Item0> and <Item1>, counted from 0, plus <ForAllItems>, which
    // is no single item but offers the item properties once for the lot.
    const std::vector<String> Kids = Children(Columns);
    EXPECT_NE(std::find(Kids.begin(), Kids.end(), "<ForAllItems>"), Kids.end());
    EXPECT_NE(std::find(Kids.begin(), Kids.end(), "<Item0>"), Kids.end());
    EXPECT_NE(std::find(Kids.begin(), Kids.end(), "<Item1>"), Kids.end());
    EXPECT_EQ(std::find(Kids.begin(), Kids.end(), "<Item2>"), Kids.end());
    // The markers follow the collection's own properties.
    EXPECT_EQ(Kids.back(), "<Item1>");
    EXPECT_NE(NodeOf(F, "Grid1.<P>.Columns.<ForAllItems>.Width"), nullptr);
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(NodeOf(F, "Grid1.<P>.Columns.<Item1>.Width"))->Checked, 1);
    // The link to another component is stored whole and cannot be opened.
    TTreeNode* Link = NodeOf(F, "Probe1.<P>.Link");
    ASSERT_NE(Link, nullptr);
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(Link)->Checked, 1);
    EXPECT_FALSE(Link->HasChildren());
    Add(F, "Grid1.<P>.Columns.<ForAllItems>");
  }));
  // <ForAllItems> and <Item1> are siblings, so storing the first does not cover the second and
  // both lines are written.
  EXPECT_EQ(Stored(), (std::vector<String>{"Grid1.<P>.Columns.<ForAllItems>", "Grid1.<P>.Columns.<Item1>.Width",
                                           "Probe1.<P>.Link"}));
  // A grid without columns offers neither.
  Host->CloseModule(Module);
  OpenForm({});
  EXPECT_FALSE(Edit(
      [](TPropStorageEditVxForm* F) {
        const std::vector<String> Kids = Children(NodeOf(F, "Grid1.<P>.Columns"));
        for (const String& K : Kids) EXPECT_FALSE(StartsStr("<", K)) << K;
      },
      "Cancel"));
}

TEST_F(PropStorageEditTest, StoringAnObjectTakesEveryBranchBelowItOffTheStoredTree) {
  // Not only the stored property two levels down goes, its item's branch
  // too: left behind, it would be written as a path of its own.
  OpenForm({"Grid1.<P>.Columns.<Item1>.Width", "Grid1.<P>.Columns.<Item0>.Title.Caption"}, 2);
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    // Two stored properties lie at different depths below Columns. Storing Columns has to clear
    // them and the nodes between, <Item0>, its Title and <Item1>, which were partly stored until
    // now.
    Add(F, "Grid1.<P>.Columns");
    TTreeNode* Mirror = F->StoredTree()->Selected();
    ASSERT_NE(Mirror, nullptr);
    EXPECT_EQ(Mirror->Text(), "Columns");
    EXPECT_EQ(Mirror->Count(), 0);
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(NodeOf(F, "Grid1.<P>.Columns.<Item0>.Title"))->Checked, 0);
    EXPECT_EQ(TPropStorageEditVxForm::NodeInfo(NodeOf(F, "Grid1.<P>.Columns.<Item1>"))->Checked, 0);
  }));
  EXPECT_EQ(Stored(), (std::vector<String>{"Grid1.<P>.Columns"}));
}

TEST_F(PropStorageEditTest, APathBelowANodeWithoutChildrenRaisesAndTheEditorDoesNotOpen) {
  // The message quotes what is left of the path beyond the node that cannot be opened: for
  // "<P>.Caption.Text.More" the walk stops at Caption and "Text.More" remains. An unknown name
  // below a node that does have children, such as "<P>.Font.Nothing", is a different case: it is
  // kept and reported instead of raising.
  struct TCase {
    const char* Line;
    const char* Message;
  } const Cases[] = {
      {"<P>.Caption.Text.More", "Can not expand path - \"Text.More\""},
      {"Probe1.<P>.Link.Name", "Can not expand path - \"Name\""},
      {"Panel1.<P>.Width.Bits", "Can not expand path - \"Bits\""},
  };
  for (const TCase& C : Cases) {
    OpenForm({C.Line, "<P>.Left"});
    const std::vector<String> Before = Stored();
    try {
      EditPropStorage(Storage);
      ADD_FAILURE() << C.Line << " opened the editor";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_TRUE(Host->AnsweredForms().empty());
    EXPECT_EQ(Stored(), Before);
    EXPECT_EQ(Screen()->Cursor(), crDefault);
    Host->CloseModule(Module);
  }
}

TEST_F(PropStorageEditTest, LinesThatNameNothingAreShownAndKeptAfterTheTreesPaths) {
  OpenForm({"Gone1.<P>.Text", "<P>.NoSuchProperty", "<P>.Left", "Panel1.Edit9.<P>.Text", "<P>.Font.Nothing"});
  const std::vector<String> Before = Stored();
  // Cancel keeps every line.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  EXPECT_FALSE(Edit(nullptr, "Cancel"));
  EXPECT_EQ(Stored(), Before);
  const std::vector<TDialogQuestion>& Asked = HeadlessDialogResponder()->Questions();
  ASSERT_FALSE(Asked.empty());
  EXPECT_EQ(Asked.back().Text,
            "These stored properties were not found and are kept:\n<P>.Font.Nothing\n<P>.NoSuchProperty\n"
            "Gone1.<P>.Text\nPanel1.Edit9.<P>.Text");
  // OK writes the tree's paths, then the kept lines in their old order.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    EXPECT_EQ(F->KeptProps().size(), 4u);
    Add(F, "<P>.Caption");
  }));
  // The result is not sorted as a whole: "<P>.Font.Nothing" would otherwise stand ahead of
  // "<P>.Left".
  EXPECT_EQ(Stored(), (std::vector<String>{"<P>.Caption", "<P>.Left", "<P>.Font.Nothing", "<P>.NoSuchProperty",
                                           "Gone1.<P>.Text", "Panel1.Edit9.<P>.Text"}));
  // Without such lines nothing is said.
  Host->CloseModule(Module);
  OpenForm({"<P>.Left"});
  // The responder's list of questions keeps growing through the test, so silence is checked as an
  // unchanged count.
  const std::size_t Questions = HeadlessDialogResponder()->Questions().size();
  EXPECT_TRUE(Edit(nullptr));
  EXPECT_EQ(HeadlessDialogResponder()->Questions().size(), Questions);
}

TEST_F(PropStorageEditTest, TheHourglassShowsOnlyAfterAQuarterSecondOfBuilding) {
  OpenForm({});
  Module->CreateComponent(TSlowThing::StaticClass(), nullptr, 40, 40, 0, 0);
  CursorsSeen.clear();
  EXPECT_FALSE(Edit(
      [](TPropStorageEditVxForm* F) {
        ASSERT_NE(NodeOf(F, "SlowThing1.<P>.Tardy"), nullptr);
        EXPECT_EQ(Screen()->Cursor(), crDefault);
      },
      "Cancel"));
  // Early is read at the start with the normal cursor, Slow moves the clock by 300 ms, and Tardy
  // then finds the hourglass. Two entries also mean that building the nodes reads each of these
  // two getters once.
  EXPECT_EQ(CursorsSeen, (std::vector<TCursor>{crDefault, crHourGlass}));
  EXPECT_EQ(Screen()->Cursor(), crDefault);
}

TEST_F(PropStorageEditTest, TheWindowsPartsAndLayout) {
  OpenForm({});
  EXPECT_FALSE(Edit(
      [](TPropStorageEditVxForm* F) {
        EXPECT_EQ(F->Caption(), "Editing properties list");
        EXPECT_EQ(F->Constraints()->MinWidth(), 320);
        EXPECT_EQ(F->Constraints()->MinHeight(), 320);
        struct TCase {
          const char* Name;
          const char* Caption;
          const char* Hint;
        } const Cases[] = {{"AddButton", ">", "Add property"},
                           {"RemoveButton", "<", "Remove property"},
                           {"RemoveAllButton", "<<", "Remove all properties"},
                           {"SyncButton", "<>", "Synchronize trees"}};
        F->SetBounds(0, 0, 700, 560);
        const Integer Centre = (F->ClientHeight() - F->VBottomMargin()) / 2, B = F->ButtonSize();
        // Four squares of side B stacked around Centre with gaps of 5. With B = 22 the tops are
        // Centre - 38, Centre - 11, Centre + 16 and Centre + 43, each 27 below the last.
        const Integer Tops[] = {Centre - B - B / 2 - 5, Centre - B / 2, Centre + B / 2 + 5, Centre + B / 2 + B + 10};
        for (Integer I = 0; I < 4; ++I) {
          auto* S = Part<TSpeedButton>(F, Cases[I].Name);
          ASSERT_NE(S, nullptr) << Cases[I].Name;
          EXPECT_EQ(S->Caption(), Cases[I].Caption);
          EXPECT_EQ(S->Hint(), Cases[I].Hint);
          EXPECT_EQ(S->Left(), F->ClientWidth() / 2 - 11);
          EXPECT_EQ(S->Top(), Tops[I]) << Cases[I].Name;
        }
        // The trees share the width; the right one starts its border right of the middle.
        EXPECT_EQ(F->PropertiesTree()->Left(), F->LeftBorderWidth());
        EXPECT_EQ(F->StoredTree()->Left(), F->ClientWidth() / 2 + F->RightBorderWidth());
        EXPECT_EQ(F->StoredTree()->Width(), F->PropertiesTree()->Width());
        EXPECT_EQ(Part<TLabel>(F, "StoredTitle")->Left(), F->StoredTree()->Left());
        EXPECT_FALSE(Part<TSpeedButton>(F, "AddButton")->Enabled());
      },
      "Cancel"));
}

TEST_F(PropStorageEditTest, RegisteredSetsJoinEveryWindowAndHearEachPath) {
  // An empty class reference is refused with an exception, and the four sets registered from the
  // start stay as they were.
  EXPECT_THROW(RegisterPredifinedPropsClass(TPredifinedPropsClassVx()), Exception);
  ASSERT_EQ(PredifinedPropsClasses().size(), 4u);
  RegisterPredifinedPropsClass<TCaptionSetVx>();
  TScopeGuard Unregister([] { UnregisterPredifinedPropsClass(TPredifinedPropsClassVx::Of<TCaptionSetVx>()); });
  CustomSetLog.clear();
  OpenForm({"<P>.Caption"});
  EXPECT_TRUE(Edit([](TPropStorageEditVxForm* F) {
    ASSERT_EQ(F->PredifinedProps().size(), 5u);
    ASSERT_NE(Mark(F, "Form Caption"), nullptr);
    EXPECT_TRUE(Mark(F, "Form Caption")->Checked());
    Mark(F, "Form Caption")->SetChecked(false);
  }));
  // The set is unregistered by hand here so that the count can be checked inside the test. Without
  // Dismiss the guard would unregister it a second time on leaving.
  Unregister.Dismiss();
  UnregisterPredifinedPropsClass(TPredifinedPropsClassVx::Of<TCaptionSetVx>());
  EXPECT_EQ(PredifinedPropsClasses().size(), 4u);
  // The form node, its "<Properties>" and Caption entered the tree.
  EXPECT_EQ(CustomSetLog, (std::vector<String>{"+", "+<P>", "+<P>.Caption"}));
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
}  // namespace vx
