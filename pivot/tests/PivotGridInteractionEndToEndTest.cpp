// A pivot grid and a tool box over one data source over an in-memory table,
// worked the way a user works them: fields dragged from the tool box and
// between the axes, levels collapsed and expanded, sorts by a caption and
// by a data column, a value filter, a cell edited through the two events,
// and the whole grid copied. Every copied number must equal what SQLite's
// GROUP BY computes over the rows that are left (pivot_sqlite_groupby.py).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "pivot/tests/PivotGridInteractionTestSupport.h"
#include "platform/vcl/Clipbrd.h"

namespace vx::pivottest {
namespace {

using TGroups = std::map<std::vector<String>, String>;  // r, c, keys -> value

// SQLite's sums of Amount for every prefix of the row and column fields.
TGroups GroupInSQLite(TMemTableVx* Source, const std::vector<String>& Countries, const std::vector<String>& Rows,
                      const std::vector<String>& Cols) {
  const std::string Csv = "/tmp/vx-pivot-e2e-" + std::to_string(::getpid()) + ".csv";
  {
    std::ofstream Out(Csv);
    Out << "Country:TEXT,Year:INTEGER,Quarter:INTEGER,Amount:REAL\n";
    char Buf[40];
    for (Source->First(); !Source->Eof(); Source->Next()) {
      const String C = Source->FieldByName("Country")->AsString();
      if (std::find(Countries.begin(), Countries.end(), C) == Countries.end()) continue;
      std::snprintf(Buf, sizeof Buf, "%.17g", Source->FieldByName("Amount")->AsFloat());
      Out << '"' << C << "\"," << Source->FieldByName("Year")->AsInteger() << ','
          << Source->FieldByName("Quarter")->AsInteger() << ',' << Buf << "\n";
    }
  }
  const auto Join = [](const std::vector<String>& L) {
    String R;
    for (const String& S : L) R += (R.empty() ? "" : ",") + S;
    return R;
  };
  const String Cmd = String("\"") + VX_PYTHON3_EXECUTABLE + "\" \"" + VX_PIVOT_SQLITE_GROUPBY_SCRIPT + "\" \"" + Csv +
                     "\" --rows=" + Join(Rows) + " --cols=" + Join(Cols) + " --value Amount:Sum";
  FILE* P = popen(Cmd.c_str(), "r");
  EXPECT_NE(P, nullptr);
  String Text;
  char Buf[4096];
  for (std::size_t N; P && (N = std::fread(Buf, 1, sizeof Buf, P)) > 0;) Text.append(Buf, N);
  EXPECT_EQ(P ? pclose(P) : -1, 0) << Cmd;
  std::remove(Csv.c_str());
  TGroups Groups;
  std::istringstream In(Text);
  for (String Line; std::getline(In, Line);) {
    std::vector<String> Cells;
    std::istringstream L(Line);
    for (String C; std::getline(L, C, '\t');) Cells.push_back(C);
    if (Cells.size() < 3) continue;
    Groups[std::vector<String>(Cells.begin(), Cells.end() - 1)] = Cells.back();
  }
  return Groups;
}

std::vector<std::vector<String>> SplitCopied(const String& Text) {
  std::vector<std::vector<String>> Lines;
  std::size_t Start = 0;
  while (true) {
    const std::size_t End = Text.find("\r\n", Start);
    const String Line = Text.substr(Start, End == String::npos ? String::npos : End - Start);
    std::vector<String> Cells;
    std::size_t From = 0;
    while (true) {
      const std::size_t Tab = Line.find('\t', From);
      Cells.push_back(Line.substr(From, Tab == String::npos ? String::npos : Tab - From));
      if (Tab == String::npos) break;
      From = Tab + 1;
    }
    Lines.push_back(Cells);
    if (End == String::npos) break;
    Start = End + 2;
  }
  return Lines;
}

class PivotGridInteractionEndToEndTest : public TPivotGridUiFixture {
 protected:
  void SetUp() override {
    TPivotGridUiFixture::SetUp();
    Load({{"A", 2020, 1, 10},
          {"A", 2020, 2, 20},
          {"A", 2021, 1, 30},
          {"B", 2020, 1, 40},
          {"B", 2021, 1, 50},
          {"B", 2021, 2, 5.5},
          {"C", 2020, 2, 7},
          {"C", 2021, 1, 8}});
    Grid->SetBounds(220, 10, 520, 420);
    Box = new TPivotGridToolBoxVx(Form);
    Box->SetParent(Form);
    Box->SetBounds(10, 10, 200, 500);
    Box->SetPivotDataSource(DS.get());
    Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  }
  std::vector<String> Countries() const { return ColumnTexts(0); }
  // The texts of the tool box's row list.
  std::vector<String> ListTexts() const {
    std::vector<String> R;
    TMemTableVx* T = Box->RowsListGrid()->DataTable();
    for (T->First(); !T->Eof(); T->Next()) R.push_back(T->FieldByName("StringField")->AsString());
    return R;
  }
  // The right half of a caption, where a drop goes after it.
  TPoint After(Integer ACol, Integer ARow) const {
    const TRect R = CellRect(ACol, ARow);
    return Grid->ClientToScreen(TPoint(R.Right - 4, (R.Top + R.Bottom) / 2));
  }
  TPivotGridToolBoxVx* Box = nullptr;
};

TEST_F(PivotGridInteractionEndToEndTest, TheCopiedGridEqualsSQLitesGroupsAfterAUsersSession) {
  // Quarter from the tool box's full list onto the rows, after Country.
  TCustomPivotGridFieldsVx* Full = Box->FieldListGrid();
  const TRect QuarterRow = Full->CellRect(0, 2, false, false);
  Drag(Full->ClientToScreen(TPoint(QuarterRow.Left + 10, (QuarterRow.Top + QuarterRow.Bottom) / 2)), After(0, 1));
  ASSERT_EQ(Names(DS->RowFields()), (std::vector<String>{"Country", "Quarter"}));
  ASSERT_EQ(Text(1, 1), "Quarter");
  EXPECT_EQ(ListTexts(), (std::vector<String>{"Country", "Quarter"}));

  // The Country level collapses to one line per country and comes back.
  const Integer Rows = Grid->VisPivotRowCount();
  Click(SignPoint(0, 1));
  EXPECT_EQ(Grid->VisPivotRowCount(), Grid->StartDataRow() + 3 + 1);
  Click(SignPoint(0, 1));
  EXPECT_EQ(Grid->VisPivotRowCount(), Rows);

  // Sorted by the caption, then by the 2020 column (A 30, B 40, C 7).
  Click(Middle(0, 1));
  EXPECT_EQ(Countries().front(), "C");
  Click(Middle(2, Grid->StartDataRow() - 1));
  EXPECT_EQ(Countries().front(), "B");

  // C filtered out through the drop-down.
  Click(FilterButtonPoint(0, 1));
  TFilterDropDownForm* F = Grid->GetInTitleFilterForm();
  ASSERT_TRUE(F->Visible());
  for (Integer I = 0; I < F->BaseList()->Count(); ++I)
    F->ListValuesCheckingState()[static_cast<size_t>(I)] = F->BaseList()->Strings(I) != "C";
  F->SetModalResult(mrOk);
  F->Close();
  Pump();
  for (const String& C : Countries()) EXPECT_NE(C, "C");

  // Quarter's caption onto the columns, after Year.
  Drag(Middle(1, 1), After(Grid->StartDataCol(), 0));
  ASSERT_EQ(Names(DS->RowFields()), (std::vector<String>{"Country"}));
  ASSERT_EQ(Names(DS->ColumnFields()), (std::vector<String>{"Year", "Quarter"}));

  // A, 2020, quarter 1 becomes 99 through the two events.
  Grid->SetOnGetDataCellEditorParams(
      [](TCustomPivotGridVx*, Integer, Integer, TPivotDataCellEditorParamsVx* P) { P->SetCanModify(true); });
  Integer Written = 0;
  Grid->SetOnSetDataCellEditorValue(
      [&](TCustomPivotGridVx*, Integer, Integer, TPivotDataCellEditorSetValueParamsVx*) { ++Written; });
  TGridCoord Target{-1, -1};
  for (Integer X = Grid->StartDataCol(); X < Grid->VisPivotColCount() && Target.X < 0; ++X)
    for (Integer Y = Grid->StartDataRow(); Y < Grid->VisPivotRowCount(); ++Y) {
      TPivotDataCellEditorParamsVx P;
      TFont Font;
      P.InitFont(&Font);
      Grid->FillDataCellEditorParams(&P, X, Y);
      if (P.RowsAxisPos() == std::vector<Variant>{Variant("A")} &&
          P.ColsAxisPos() == (std::vector<Variant>{Variant(2020), Variant(1)})) {
        Target = TGridCoord{X, Y};
        break;
      }
    }
  ASSERT_GE(Target.X, 0);
  Grid->SetFocus();
  Grid->FocusCell(Target.X, Target.Y, true);
  Grid->ShowEditor();
  Pump();
  Grid->InplaceEditor()->SelectAll();
  Headless->TypeText("99");
  Pump();
  Grid->HideEditor();
  Pump();
  EXPECT_EQ(Written, 1);
  EXPECT_EQ(Text(Target.X, Target.Y), "99");

  // The whole grid, copied.
  const Integer LastCol = Grid->ColCount() + Grid->ContraColCount() - 1;
  const Integer LastRow = Grid->RowCount() + Grid->ContraRowCount() - 1;
  Grid->FocusCell(Grid->FixedColCount(), Grid->FixedRowCount(), true);
  Grid->MoveAnchorCell(LastCol, LastRow, true);
  Grid->DoCopyAction();
  const std::vector<std::vector<String>> Copied = SplitCopied(Clipboard()->AsText());
  ASSERT_EQ(static_cast<Integer>(Copied.size()), LastRow - Grid->FixedRowCount() + 1);

  const TGroups Groups = GroupInSQLite(DS->SourceTable(), {"A", "B"}, {"Country"}, {"Year", "Quarter"});
  Integer Checked = 0;
  for (Integer Y = Grid->FixedRowCount(); Y <= LastRow; ++Y) {
    const std::vector<String>& Line = Copied[static_cast<size_t>(Y - Grid->FixedRowCount())];
    ASSERT_EQ(static_cast<Integer>(Line.size()), LastCol - Grid->FixedColCount() + 1);
    for (Integer X = Grid->FixedColCount(); X <= LastCol; ++X) {
      SCOPED_TRACE(testing::Message() << X << "," << Y);
      TPivotDataCellEditorParamsVx P;
      TFont Font;
      P.InitFont(&Font);
      Grid->FillDataCellEditorParams(&P, X, Y);
      std::vector<String> Key;
      Integer R = 0, C = 0;
      std::vector<String> Keys;
      for (const Variant& V : P.RowsAxisPos())
        if (!VarIsEmpty(V)) ++R, Keys.push_back(VarToStr(V));
      std::vector<String> ColKeys;
      for (const Variant& V : P.ColsAxisPos())
        if (!VarIsEmpty(V)) ++C, ColKeys.push_back(VarToStr(V));
      Key.push_back(IntToStr(R));
      Key.push_back(IntToStr(C));
      Key.insert(Key.end(), Keys.begin(), Keys.end());
      Key.insert(Key.end(), ColKeys.begin(), ColKeys.end());
      const String& Ours = Line[static_cast<size_t>(X - Grid->FixedColCount())];
      const auto It = Groups.find(Key);
      if (It == Groups.end() || It->second == "\\N") {
        EXPECT_EQ(Ours, "");
        continue;
      }
      ASSERT_FALSE(Ours.empty()) << It->second;
      EXPECT_NEAR(std::stod(Ours), std::stod(It->second), 1e-9);
      ++Checked;
    }
  }
  // Two countries and the grand total over two years of two quarters, their
  // totals and the grand total, less A and B in quarters they have no sales in.
  EXPECT_EQ(Checked, 3 * 7 - 2);
}

}  // namespace
}  // namespace vx::pivottest
