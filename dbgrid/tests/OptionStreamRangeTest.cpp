// The sizes, line counts and row counts of the data grid's option objects
// (group rows, filter row, row detail panel, scroll bars, footers, titles)
// and of the lookup combo box's drop-down, as a form stream sets them: a
// form file is outside input, so a value beyond what the option holds is
// passed over as an unknown name is, the rest of the stream applies, and
// the grid lays out and paints. Set from code, the same values come into
// range.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbgrid/DBLookupVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Checks how numeric options of the grid and the lookup combo box react to values at and beyond
// their limits, through form text and through setters. For the stream route, Cases supplies a
// property text, a getter and a range; HostileValues derives what lies outside that range; Read
// puts a value into the text and parses it onto a control; and the getter's answer is compared
// with the value, or with what an untouched control reports. The setter route has its own table
// inside its test and expects clamping instead of refusal. Both finish a case by laying out and
// painting.
class OptionStreamRange : public DBGridFixture {
 protected:
  // A form's reader makes the combo box by its class name.
  void SetUp() override {
    DBGridFixture::SetUp();
    // Class registration is global to the process, so TearDown has to undo it; otherwise the class
    // would stay registered for tests of other fixtures.
    RegisterClass(TDBLookupComboboxVx::StaticClass());
  }
  void TearDown() override {
    UnRegisterClass(TDBLookupComboboxVx::StaticClass());
    DBGridFixture::TearDown();
  }
  // With skControlRoot the text is read onto a control that Make has already built and bound. With
  // skChildOfForm the reader builds the control itself from ClassName, so no data source is set on
  // it.
  enum TStreamKind { skControlRoot, skChildOfForm };
  using TGet = std::function<Integer(TComponent*)>;
  // One option as a stream sees it. What is more than a label: the first test searches it to pick
  // out the detail panel's height, so rewording that entry changes an expectation. Props and
  // ClassName are plain pointers, so the text behind them must outlive the case.
  struct TCase {
    const char* What;
    const char* ClassName;  // TDBGridVx or TDBLookupComboboxVx
    const char* Props;      // "$" is the value
    TGet Get;
    Integer Least, Most;    // what a stream may set
    Integer Good;           // a value inside that applies
  };

  // The cast is unchecked, as is the one in AsCombo: a case whose getter does not match its
  // ClassName would have undefined behaviour, not a failed expectation.
  static TDBGridVx* AsGrid(TComponent* C) { return static_cast<TDBGridVx*>(C); }
  static TDBLookupComboboxVx* AsCombo(TComponent* C) { return static_cast<TDBLookupComboboxVx*>(C); }

  // Builds the control for a case. A ClassName other than TDBGridVx yields the combo box, so a
  // third class would need its own branch here. The Owner decides the lifetime, which the first
  // test relies on when it cleans up.
  TControl* Make(const TCase& C, TComponent* Owner) {
    TControl* Made;
    if (String(C.ClassName) == "TDBGridVx") {
      auto* G = new TDBGridVx(Owner);
      G->SetDataSource(Source);
      Made = G;
    } else {
      Made = new TDBLookupComboboxVx(Owner);
    }
    // The name must agree with the "object Read" in the stream text and with the FindComponent
    // call in Read.
    Made->SetName("Read");
    return Made;
  }

  // Reads the case's properties, the value put in, then Tag = 7, either
  // onto the control as the root or onto a form that holds it.
  TControl* Read(TStreamKind Kind, const TCase& C, const String& Value, TForm* Holder) {
    // Replaces the "$" with the decimal text of the value, so "FooterRowCount = $" with 2 becomes
    // "FooterRowCount = 2". A case's text must not use "$" for anything else.
    const String Props = ReplaceStr(C.Props, "$", Value);
    if (Kind == skControlRoot) {
      TControl* Got = Make(C, Form);
      Got->SetParent(Form);
      // Tag comes after the tested property on purpose: it can only become 7 if the reader carries
      // on past a value it refuses.
      EXPECT_NO_THROW(ReadFormText(Got, String("object Read: ") + C.ClassName + "\n  " + Props + "\n  Tag = 7\nend\n"));
      return Got;
    }
    // The reader makes the control, as it makes every control of a form.
    EXPECT_NO_THROW(ReadFormText(Holder, String("object Holder: TForm\n  object Read: ") + C.ClassName + "\n    " +
                                             ReplaceStr(Props, "\n", "\n  ") + "\n    Tag = 7\n  end\nend\n"));
    // A missing control is recorded as a failure without ending the test, and Make supplies a
    // substitute so that the caller never receives null. The substitute's Tag was not read from
    // the stream.
    auto* Got = dynamic_cast<TControl*>(Holder->FindComponent("Read"));
    if (!Got) ADD_FAILURE() << "no control read";
    return Got ? Got : Make(C, Holder);
  }

  // Invalidate marks the control for repainting and Update makes the paint happen now, inside the
  // no-throw check, instead of at some later message. Only grids have the extra layout pass; a
  // combo box is just repainted.
  static void LaysOutAndPaints(TControl* C) {
    EXPECT_NO_THROW({
      if (auto* G = dynamic_cast<TCustomDBGridVx*>(C)) G->LayoutChanged();
      C->Invalidate();
      C->Update();
    });
  }

  // Gives the nearest value outside each end of the range and the extreme Integer on that side. A
  // range of -1 to MaxGridExtentVx yields MaxGridExtentVx + 1, MaxInt, -2 and -MaxInt - 1, the
  // lowest Integer.
  static std::vector<Integer> HostileValues(const TCase& C) {
    std::vector<Integer> Out;
    // The guard keeps Most + 1 from overflowing. An option whose Most is MaxInt, such as the
    // contra columns, has no value above its range, so only the low side is tried.
    if (C.Most < MaxInt) Out.insert(Out.end(), {C.Most + 1, MaxInt});
    if (C.Least > -MaxInt - 1) Out.insert(Out.end(), {C.Least - 1, -MaxInt - 1});
    return Out;
  }

  std::vector<TCase> Cases() {
    // Wraps a getter typed for the grid into one taking a TComponent. F is captured by copy
    // because the returned closure is kept in the case long after this call ends.
    auto Grid = [](std::function<Integer(TDBGridVx*)> F) { return [F](TComponent* C) { return F(AsGrid(C)); }; };
    auto Combo = [](std::function<Integer(TLookupComboboxDropDownBoxVx*)> F) {
      return [F](TComponent* C) { return F(AsCombo(C)->DropDownBox()); };
    };
    // A grid without levels answers the levels' defaults.
    auto LevelHeight = [](TDBGridVx* G) {
      // The control measured beforehand has no levels, while the one read from the stream has one.
      // Falling back to the defaults makes the two comparable: a refused RowHeight must leave the
      // new level answering the same as the default values do.
      TGridDataGroupLevelsVx* L = G->DataGrouping()->GroupLevels();
      return L->Count() > 0 ? L->Items(0)->RowHeight() : G->DataGrouping()->GroupRowDefValues()->RowHeight();
    };
    auto LevelLines = [](TDBGridVx* G) {
      TGridDataGroupLevelsVx* L = G->DataGrouping()->GroupLevels();
      return L->Count() > 0 ? L->Items(0)->RowLines() : G->DataGrouping()->GroupRowDefValues()->RowLines();
    };
    // Here "%s" is an ordinary marker for ReplaceStr, not a printf format. It is filled first with
    // the property name, leaving "$" for Read to fill with the value.
    const char* LevelProps = "DataGrouping.GroupLevels = <\n  item\n    ColumnName = 'Column_1_NAME'\n    %s = $\n  end>";
    auto LevelText = [&](const char* Name) { return ReplaceStr(LevelProps, "%s", Name); };
    // Static because the cases keep only the c_str() pointers. Local strings would be destroyed on
    // return and leave Props dangling in the returned vector.
    static const String LevelHeightText = LevelText("RowHeight"), LevelLinesText = LevelText("RowLines");
    // Least and Most are the inclusive ends of what a stream may set, and both get applied by the
    // test. Footer height, title height and title margin accept negative values, so their range is
    // symmetrical and two of them use a negative Good value.
    return {
        {"the group line's pen width", "TDBGridVx", "DataGrouping.GroupRowDefValues.BottomLine.Width = $",
         Grid([](TDBGridVx* G) { return G->DataGrouping()->GroupRowDefValues()->BottomLine()->Width(); }), 0,
         MaxGridExtentVx, 3},
        {"the group rows' height", "TDBGridVx", "DataGrouping.GroupRowDefValues.RowHeight = $",
         Grid([](TDBGridVx* G) { return G->DataGrouping()->GroupRowDefValues()->RowHeight(); }), 0, MaxGridExtentVx,
         30},
        {"the group rows' lines", "TDBGridVx", "DataGrouping.GroupRowDefValues.RowLines = $",
         Grid([](TDBGridVx* G) { return G->DataGrouping()->GroupRowDefValues()->RowLines(); }), 0,
         MaxGridTextLinesVx, 2},
        {"a group level's height", "TDBGridVx", LevelHeightText.c_str(), Grid(LevelHeight), 0, MaxGridExtentVx, 30},
        {"a group level's lines", "TDBGridVx", LevelLinesText.c_str(), Grid(LevelLines), 0, MaxGridTextLinesVx, 2},
        {"the filter row's height", "TDBGridVx", "STFilter.RowHeight = $",
         Grid([](TDBGridVx* G) { return G->STFilter()->RowHeight(); }), 0, MaxGridExtentVx, 30},
        {"the filter row's lines", "TDBGridVx", "STFilter.RowLines = $",
         Grid([](TDBGridVx* G) { return G->STFilter()->RowLines(); }), 0, MaxGridTextLinesVx, 2},
        {"the detail panel's width", "TDBGridVx", "RowDetailPanel.Width = $",
         Grid([](TDBGridVx* G) { return G->RowDetailPanel()->Width(); }), 0, MaxGridExtentVx, 200},
        {"the detail panel's height", "TDBGridVx", "RowDetailPanel.Height = $",
         Grid([](TDBGridVx* G) { return G->RowDetailPanel()->Height(); }), 0, MaxGridExtentVx, 90},
        {"the detail panel's least height", "TDBGridVx", "RowDetailPanel.MinHeight = $",
         Grid([](TDBGridVx* G) { return G->RowDetailPanel()->MinHeight(); }), 0, MaxGridExtentVx, 20},
        {"the detail panel's most height", "TDBGridVx", "RowDetailPanel.MaxHeight = $",
         Grid([](TDBGridVx* G) { return G->RowDetailPanel()->MaxHeight(); }), 0, MaxGridExtentVx, 300},
        {"the detail panel's sizing bar", "TDBGridVx", "RowDetailPanel.SizingBarHeight = $",
         Grid([](TDBGridVx* G) { return G->RowDetailPanel()->SizingBarHeight(); }), 0, MaxGridExtentVx, 5},
        {"the detail panel's bevel", "TDBGridVx", "RowDetailPanel.BevelWidth = $",
         Grid([](TDBGridVx* G) { return G->RowDetailPanel()->BevelWidth(); }), 0, MaxGridExtentVx, 2},
        {"the horizontal scroll bar's height", "TDBGridVx", "HorzScrollBar.Height = $",
         Grid([](TDBGridVx* G) { return G->HorzScrollBar()->Size(); }), 0, MaxGridExtentVx, 20},
        {"the vertical scroll bar's width", "TDBGridVx", "VertScrollBar.Width = $",
         Grid([](TDBGridVx* G) { return G->VertScrollBar()->Size(); }), 0, MaxGridExtentVx, 20},
        {"the footer rows", "TDBGridVx", "FooterRowCount = $", Grid([](TDBGridVx* G) { return G->FooterRowCount(); }),
         0, MaxGridFooterRowsVx, 2},
        {"the footer lines", "TDBGridVx", "FooterParams.RowLines = $",
         Grid([](TDBGridVx* G) { return G->FooterParams()->RowLines(); }), 0, MaxGridTextLinesVx, 2},
        {"the footer height", "TDBGridVx", "FooterParams.RowHeight = $",
         Grid([](TDBGridVx* G) { return G->FooterParams()->RowHeight(); }), -MaxGridExtentVx, MaxGridExtentVx, -2},
        {"the title height", "TDBGridVx", "TitleParams.RowHeight = $",
         Grid([](TDBGridVx* G) { return G->TitleParams()->RowHeight(); }), -MaxGridExtentVx, MaxGridExtentVx, -3},
        {"the title margin", "TDBGridVx", "TitleParams.VTitleMargin = $",
         Grid([](TDBGridVx* G) { return G->TitleParams()->VTitleMargin(); }), -MaxGridExtentVx, MaxGridExtentVx, 4},
        {"the contra columns", "TDBGridVx", "ContraColCount = $",
         Grid([](TDBGridVx* G) { return G->ContraColCount(); }), 0, MaxInt, 1},
        {"the drop-down's rows", "TDBLookupComboboxVx", "DropDownBox.Rows = $",
         Combo([](TLookupComboboxDropDownBoxVx* B) { return B->Rows(); }), 0, MaxGridDropDownRowsVx, 12},
        {"the drop-down's width", "TDBLookupComboboxVx", "DropDownBox.Width = $",
         Combo([](TLookupComboboxDropDownBoxVx* B) { return B->Width(); }), -1, MaxGridExtentVx, 250},
        {"the drop-down's row height", "TDBLookupComboboxVx", "DropDownBox.RowHeight = $",
         Combo([](TLookupComboboxDropDownBoxVx* B) { return B->RowHeight(); }), 0, MaxGridExtentVx, 24},
        {"the drop-down's row lines", "TDBLookupComboboxVx", "DropDownBox.RowLines = $",
         Combo([](TLookupComboboxDropDownBoxVx* B) { return B->RowLines(); }), 0, MaxGridTextLinesVx, 2},
    };
  }
};

// Runs every case by both routes. Good, Most and Least must be taken over, and the values from
// HostileValues must leave the option as a fresh control has it.
TEST_F(OptionStreamRange, AValueBeyondWhatTheOptionHoldsIsPassedOverAndTheRestApplies) {
  for (TStreamKind Kind : {skControlRoot, skChildOfForm}) {
    for (const TCase& C : Cases()) {
      std::vector<std::pair<Integer, bool>> Values{{C.Good, true}, {C.Most, true}, {C.Least, true}};
      for (Integer V : HostileValues(C)) Values.push_back({V, false});
      for (const auto& [Value, Applies] : Values) {
        SCOPED_TRACE(String(C.What) + " = " + IntToStr(Value) + (Kind == skControlRoot ? " as the root" : " on a form"));
        // A new form per value keeps rounds independent: nothing read for one value can be seen by
        // the next.
        auto* Holder = new TForm(nullptr, 0);
        TControl* Fresh = Make(C, Holder);
        // The reference is taken from a control that no stream has touched, so the test needs no
        // hard-coded defaults.
        const Integer Before = C.Get(Fresh);
        // Must go before the read: it carries the name Read on Holder, where the stream is about
        // to create a control of that name and FindComponent will look for it.
        delete Fresh;
        TControl* Got = Read(Kind, C, IntToStr(Value), Holder);
        EXPECT_EQ(Got->Tag(), 7) << "the rest of the stream applies";
        // The one exception is the detail panel's height, where a stream value of 0 is accepted
        // but ends up as 1. The search text "panel's height" does not match the least or most
        // height entries, so those are still expected to hold 0.
        if (Applies)
          EXPECT_EQ(C.Get(Got), Value == C.Least && Value < 1 && String(C.What).find("panel's height") != String::npos
                                    ? 1  // raised to the least height
                                    : Value);
        else
          EXPECT_EQ(C.Get(Got), Before);
        LaysOutAndPaints(Got);
        // A control read as the root belongs to Form, which lives for the whole test, so it is
        // deleted here before the next round makes another one. In the other route the control
        // belongs to Holder and goes with it.
        if (Got->Owner() == Form) delete Got;
        FreeTestForm(Holder);
      }
    }
  }
}

// Set from code, each value comes into range at its setter; the grid with
// every option at its most still lays out and paints.
TEST_F(OptionStreamRange, OptionsSetFromCodeComeIntoRangeAndTheGridStillPaints) {
  auto* Combo = new TDBLookupComboboxVx(Form);
  Combo->SetParent(Form);
  TDBGridVx* Target = ReplaceGrid<TDBGridVx>();
  // The closures capture Target and Combo by reference and run only in the loop below, so the
  // table may mention a group level that does not exist yet. Order matters: the least height
  // stands before the panel's height, whose lower bound it sets.
  const struct {
    const char* What;
    std::function<void(Integer)> Set;
    std::function<Integer()> Get;
    Integer Least, Most;
  } Cases[] = {
      {"the group line's pen width", [&](Integer V) { Target->DataGrouping()->GroupRowDefValues()->BottomLine()->SetWidth(V); },
       [&] { return Target->DataGrouping()->GroupRowDefValues()->BottomLine()->Width(); }, 0, MaxGridExtentVx},
      {"the group rows' height", [&](Integer V) { Target->DataGrouping()->GroupRowDefValues()->SetRowHeight(V); },
       [&] { return Target->DataGrouping()->GroupRowDefValues()->RowHeight(); }, 0, MaxGridExtentVx},
      {"the group rows' lines", [&](Integer V) { Target->DataGrouping()->GroupRowDefValues()->SetRowLines(V); },
       [&] { return Target->DataGrouping()->GroupRowDefValues()->RowLines(); }, 0, MaxGridTextLinesVx},
      {"a group level's height", [&](Integer V) { Target->DataGrouping()->GroupLevels()->Items(0)->SetRowHeight(V); },
       [&] { return Target->DataGrouping()->GroupLevels()->Items(0)->RowHeight(); }, 0, MaxGridExtentVx},
      {"a group level's lines", [&](Integer V) { Target->DataGrouping()->GroupLevels()->Items(0)->SetRowLines(V); },
       [&] { return Target->DataGrouping()->GroupLevels()->Items(0)->RowLines(); }, 0, MaxGridTextLinesVx},
      {"the filter row's height", [&](Integer V) { Target->STFilter()->SetRowHeight(V); },
       [&] { return Target->STFilter()->RowHeight(); }, 0, MaxGridExtentVx},
      {"the filter row's lines", [&](Integer V) { Target->STFilter()->SetRowLines(V); },
       [&] { return Target->STFilter()->RowLines(); }, 0, MaxGridTextLinesVx},
      {"the detail panel's width", [&](Integer V) { Target->RowDetailPanel()->SetWidth(V); },
       [&] { return Target->RowDetailPanel()->Width(); }, 0, MaxGridExtentVx},
      {"the detail panel's least height", [&](Integer V) { Target->RowDetailPanel()->SetMinHeight(V); },
       [&] { return Target->RowDetailPanel()->MinHeight(); }, 0, MaxGridExtentVx},
      {"the detail panel's height", [&](Integer V) { Target->RowDetailPanel()->SetHeight(V); },
       [&] { return Target->RowDetailPanel()->Height(); }, 0, MaxGridExtentVx},
      {"the detail panel's most height", [&](Integer V) { Target->RowDetailPanel()->SetMaxHeight(V); },
       [&] { return Target->RowDetailPanel()->MaxHeight(); }, 0, MaxGridExtentVx},
      {"the detail panel's sizing bar", [&](Integer V) { Target->RowDetailPanel()->SetSizingBarHeight(V); },
       [&] { return Target->RowDetailPanel()->SizingBarHeight(); }, 0, MaxGridExtentVx},
      {"the detail panel's bevel", [&](Integer V) { Target->RowDetailPanel()->SetBevelWidth(V); },
       [&] { return Target->RowDetailPanel()->BevelWidth(); }, 0, MaxGridExtentVx},
      {"the scroll bars' size", [&](Integer V) { Target->HorzScrollBar()->SetSize(V); },
       [&] { return Target->HorzScrollBar()->Size(); }, 0, MaxGridExtentVx},
      {"the footer lines", [&](Integer V) { Target->FooterParams()->SetRowLines(V); },
       [&] { return Target->FooterParams()->RowLines(); }, 0, MaxGridTextLinesVx},
      {"the footer height", [&](Integer V) { Target->FooterParams()->SetRowHeight(V); },
       [&] { return Target->FooterParams()->RowHeight(); }, -MaxGridExtentVx, MaxGridExtentVx},
      {"the title height", [&](Integer V) { Target->TitleParams()->SetRowHeight(V); },
       [&] { return Target->TitleParams()->RowHeight(); }, -MaxGridExtentVx, MaxGridExtentVx},
      {"the title margin", [&](Integer V) { Target->TitleParams()->SetVTitleMargin(V); },
       [&] { return Target->TitleParams()->VTitleMargin(); }, -MaxGridExtentVx, MaxGridExtentVx},
      {"the engine's default column width", [&](Integer V) { Target->SetDefaultColWidth(V); },
       [&] { return Target->DefaultColWidth(); }, 0, MaxGridExtentVx},
      {"the drop-down's rows", [&](Integer V) { Combo->DropDownBox()->SetRows(V); },
       [&] { return Combo->DropDownBox()->Rows(); }, 0, MaxGridDropDownRowsVx},
      {"the drop-down's row height", [&](Integer V) { Combo->DropDownBox()->SetRowHeight(V); },
       [&] { return Combo->DropDownBox()->RowHeight(); }, 0, MaxGridExtentVx},
      {"the drop-down's row lines", [&](Integer V) { Combo->DropDownBox()->SetRowLines(V); },
       [&] { return Combo->DropDownBox()->RowLines(); }, 0, MaxGridTextLinesVx},
  };
  // The group level cases use Items(0), so this level must be added before the loop starts.
  static_cast<TDBGridVxDataGroupLevelVx*>(Target->DataGrouping()->GroupLevels()->Add())
      ->SetColumnName(Target->Columns()->Columns(1)->GetName());
  Target->DataGrouping()->SetGroupPanelVisible(true);
  Target->DataGrouping()->SetActive(true);
  // Filter row, detail panel, grouping and footers are switched on first so that the extreme sizes
  // reach the layout and painting of areas in use.
  Target->STFilter()->SetVisible(true);
  Target->RowDetailPanel()->SetActive(true);
  Target->SetOptionsVx(Target->OptionsVx() + dghFooter3D);
  Target->SetFooterRowCount(2);
  // No case restores its option, so each one stays at Most while the following ones run. The sizes
  // add up, and the last pass has the whole table at its upper limits.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    C.Set(-MaxInt - 1);
    // The panel's height is held up by MinHeight, which the case before it left at
    // MaxGridExtentVx, so even the lowest Integer comes out as that value and not as 0. Wrapping
    // the literal in String compares the text, not two pointers.
    EXPECT_EQ(C.Get(), C.What == String("the detail panel's height") ? Target->RowDetailPanel()->MinHeight() : C.Least);
    C.Set(MaxInt);
    EXPECT_EQ(C.Get(), C.Most);
    LaysOutAndPaints(Target);
  }
  // Shown only now, when its width, heights, sizing bar and bevel are already at their limits.
  Target->RowDetailPanel()->SetVisible(true);
  LaysOutAndPaints(Target);
  // The largest footer count, with every footer at its tallest.
  Target->SetFooterRowCount(MaxInt);
  EXPECT_EQ(Target->FooterRowCount(), MaxGridFooterRowsVx);
  // Unlike the options in the table, a negative count is not brought up to 0, which is why the
  // footer count is tested apart. The preceding call left a nonzero count, so a wrongly applied 0
  // would show.
  Target->SetFooterRowCount(-1);
  EXPECT_EQ(Target->FooterRowCount(), MaxGridFooterRowsVx) << "a negative count is ignored";
  LaysOutAndPaints(Target);
  // The drop-down's width: -1 fits the columns, others below 1 are the edit's.
  Combo->DropDownBox()->SetWidth(-1);
  EXPECT_EQ(Combo->DropDownBox()->Width(), -1);
  // From code, a value below -1 becomes 0, not the lowest permitted -1, so this width does not fit
  // the table's pattern. In a stream such a value is passed over and the width keeps what it had.
  Combo->DropDownBox()->SetWidth(-MaxInt - 1);
  EXPECT_EQ(Combo->DropDownBox()->Width(), 0);
  Combo->DropDownBox()->SetWidth(MaxInt);
  EXPECT_EQ(Combo->DropDownBox()->Width(), MaxGridExtentVx);
}

}  // namespace
}  // namespace vx::test
