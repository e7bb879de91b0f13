// Cells whose parameters no handler can change are filled once per column
// and read only for their text: every writer must still give the bytes of
// the full path, and any handler (or derived writer) that could see or
// change more must still get the full parameters.

#include <gtest/gtest.h>

#include <functional>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/DBGridVxXMLSpreadsheetExp.h"
#include "impexp/tests/ExportTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"

namespace vx::test {
namespace {

String Export(TDBGridVxExport& E, TCustomDBGridVx* Grid) {
  TMemoryStream S;
  E.SetDBGridVx(Grid);
  E.ExportToStream(&S, true);
  return Bytes(S);
}

String Export(TDBGridVxExportClass Class, TCustomDBGridVx* Grid) {
  std::unique_ptr<TDBGridVxExport> E(Class());
  return Export(*E, Grid);
}

class QuickCellsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Grid = MakeTableGrid(Form,
                         {{"ID", ftInteger}, {"NAME", ftString, 10}, {"AMOUNT", ftFloat}, {"FLAG", ftBoolean},
                          {"CODE", ftString, 4}, {"MEMO", ftMemo}},
                         {{1, "a&<b", 1.5, true, "a", "line"},
                          {2, "=1+2", Null(), false, "b", Null()},
                          {Null(), Null(), -2.25, Null(), "x", "two\r\nlines"},
                          {4, "\"q\"", 1e20, true, Null(), ""}});
    // A column with its own display format, one that maps keys to texts.
    Col(2)->SetDisplayFormat("0.000");
    Col(4)->KeyList()->Add("a");
    Col(4)->KeyList()->Add("b");
    Col(4)->PickList()->Add("Alpha");
    Col(4)->PickList()->Add("Beta");
    Col(4)->SetNotInKeyListIndex(1);
  }
  void TearDown() override { FreeTestForm(Form); }

  TColumnVx* Col(Integer I) { return Grid->Columns()->Columns(I); }

  TForm* Form = nullptr;
  TCustomDBGridVx* Grid = nullptr;
};

struct TWriterCase {
  const char* Name;
  TDBGridVxExportClass Class;
};

const TWriterCase Writers[] = {
    {"Csv", &CreateDBGridVxExport<TDBGridVxExportAsCSV>},
    {"Text", &CreateDBGridVxExport<TDBGridVxExportAsText>},
    {"UnicodeText", &CreateDBGridVxExport<TDBGridVxExportAsUnicodeText>},
    {"Html", &CreateDBGridVxExport<TDBGridVxExportAsHTML>},
    {"Rtf", &CreateDBGridVxExport<TDBGridVxExportAsRTF>},
    {"Xls", &CreateDBGridVxExport<TDBGridVxExportAsXLS>},
    {"XmlSpreadsheet", &CreateDBGridVxExport<TDBGridVxExportAsXMLSpreadsheet>},
};

class QuickCellsWriterTest : public QuickCellsFixture, public ::testing::WithParamInterface<TWriterCase> {};

// A grid handler that changes nothing sends every cell down the full path.
TEST_P(QuickCellsWriterTest, BytesAreThoseOfTheFullPath) {
  const String Quick = Export(GetParam().Class, Grid);
  Grid->SetOnGetCellParams([](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) {});
  const String Full = Export(GetParam().Class, Grid);
  EXPECT_EQ(Quick, Full);
  EXPECT_FALSE(Quick.empty());
  // A second export of the same exporter after the columns changed sees the change.
  Grid->SetOnGetCellParams(nullptr);
  Col(1)->Font()->SetColor(TColor(0x00112233));
  Col(1)->SetColor(TColor(0x00445566));
  std::unique_ptr<TDBGridVxExport> E(GetParam().Class());
  Export(*E, Grid);
  Col(2)->SetDisplayFormat("");
  Col(1)->Font()->SetColor(TColor(0x00778899));
  const String Again = Export(*E, Grid);
  Grid->SetOnGetCellParams([](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) {});
  EXPECT_EQ(Again, Export(GetParam().Class, Grid));
}

INSTANTIATE_TEST_SUITE_P(Writers, QuickCellsWriterTest, ::testing::ValuesIn(Writers),
                         [](const auto& Info) { return String(Info.param.Name); });

// The string exporter gives the same text on both paths.
TEST_F(QuickCellsFixture, StringExportIsThatOfTheFullPath) {
  TDBGridVxStringExportOptions Options;
  const String Quick = WriteDBGridVxToString(Grid, &Options);
  Grid->SetOnGetCellParams([](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) {});
  EXPECT_EQ(Quick, WriteDBGridVxToString(Grid, &Options));
  EXPECT_NE(Quick.find("a&<b"), String::npos) << Quick;
}

// A CSV writer of an application's own that reads the image index.
class TImageIndexCsv : public TDBGridVxExportAsCSV {
 protected:
  void WriteDataCell(TColumnVx* Column, TColCellParamsVx* P) override {
    TColCellParamsVx Copy;
    Copy.SetText(P->Text() + "#" + IntToStr(P->ImageIndex()));
    TDBGridVxExportAsCSV::WriteDataCell(Column, &Copy);
  }
};

struct THandlerCase {
  const char* Name;
  std::function<void(QuickCellsFixture&, TCustomDBGridVx*)> Assign;
  TDBGridVxExportClass Class;
  const char* Expected;
};

const THandlerCase Handlers[] = {
    // The column's handler sees the image index and check-box state of each cell.
    {"ColumnHandlerSeesImageAndCheckBox",
     [](QuickCellsFixture&, TCustomDBGridVx* G) {
       G->Columns()->Columns(0)->SetOnGetCellParams([](TObject*, bool, TAxisColCellParamsVx* P) {
         P->SetText("i" + IntToStr(P->ImageIndex()) + "c" + IntToStr(Integer(P->CheckboxState())));
       });
     },
     &CreateDBGridVxExport<TDBGridVxExportAsCSV>, "\"i1c1\";\"a&<b\""},
    {"ColumnHandlerOnAnotherRecord",
     [](QuickCellsFixture&, TCustomDBGridVx* G) {
       G->Columns()->Columns(0)->SetOnGetCellParams([](TObject*, bool, TAxisColCellParamsVx* P) {
         P->SetText("i" + IntToStr(P->ImageIndex()) + "c" + IntToStr(Integer(P->CheckboxState())));
       });
     },
     &CreateDBGridVxExport<TDBGridVxExportAsCSV>, "\"i2c0\";\"'=1+2\""},
    // The grid's handler changes the font the HTML cell carries.
    {"GridHandlerChangesTheFont",
     [](QuickCellsFixture&, TCustomDBGridVx* G) {
       G->SetOnGetCellParams([](TObject*, TColumnVx*, TFont* F, TColor& Background, TGridDrawState) {
         F->SetColor(TColor(0x00563412));
         Background = TColor(0x00ABCDEF);
       });
     },
     &CreateDBGridVxExport<TDBGridVxExportAsHTML>, "BGCOLOR=#EFCDAB><FONT STYLE=\"font-family: "},
    {"GridHandlerFontColour",
     [](QuickCellsFixture&, TCustomDBGridVx* G) {
       G->SetOnGetCellParams([](TObject*, TColumnVx*, TFont* F, TColor&, TGridDrawState) {
         F->SetColor(TColor(0x00563412));
       });
     },
     &CreateDBGridVxExport<TDBGridVxExportAsHTML>, "color: #123456\">a&amp;&lt;b</FONT>"},
    // A derived writer reads more than the text.
    {"DerivedWriterSeesTheImageIndex", [](QuickCellsFixture&, TCustomDBGridVx*) {},
     &CreateDBGridVxExport<TImageIndexCsv>, "\"1#1\";\"a&<b#-1\";\"1.500#2\""},
    // The field's own text handler is honoured on the quick path too.
    {"FieldTextHandler",
     [](QuickCellsFixture&, TCustomDBGridVx* G) {
       G->DataSource()->DataSet()->FieldByName("NAME")->SetOnGetText(
           [](TField* F, String& Text, bool) { Text = "<" + F->AsString() + ">"; });
     },
     &CreateDBGridVxExport<TDBGridVxExportAsCSV>, "\"1\";\"<a&<b>\";\"1.500\""},
};

class QuickCellsHandlerTest : public QuickCellsFixture, public ::testing::WithParamInterface<THandlerCase> {};

TEST_P(QuickCellsHandlerTest, HandlersGetTheFullParameters) {
  GetParam().Assign(*this, Grid);
  const String Out = Export(GetParam().Class, Grid);
  EXPECT_NE(Out.find(GetParam().Expected), String::npos) << Out;
}

INSTANTIATE_TEST_SUITE_P(Handlers, QuickCellsHandlerTest, ::testing::ValuesIn(Handlers),
                         [](const auto& Info) { return String(Info.param.Name); });

// A progress handler may change a column between records: the cells after
// it show the change, as on the full path.
TEST_F(QuickCellsFixture, ColumnChangedByTheProgressHandlerShowsInLaterCells) {
  auto Run = [&](bool Full) {
    Col(1)->Font()->SetColor(TColor(0x00000000));
    Grid->SetOnGetCellParams(nullptr);
    if (Full) Grid->SetOnGetCellParams([](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) {});
    // Each record's text takes 100 ms of the platform clock, so progress follows every record.
    Grid->DataSource()->DataSet()->FieldByName("NAME")->SetOnGetText([](TField* F, String& Text, bool) {
      HeadlessBackend()->AdvanceClock(100);
      Text = F->AsString();
    });
    TDBGridVxExportAsHTML E;
    E.SetOnExportProgress([&](TObject*, Integer Done, Integer, bool&) {
      if (Done == 2) Col(1)->Font()->SetColor(TColor(0x00563412));
    });
    return Export(E, Grid);
  };
  const String Quick = Run(false);
  EXPECT_EQ(Quick, Run(true));
  const std::size_t Changed = Quick.find("color: #123456\">&quot;q&quot;</FONT>");
  EXPECT_NE(Changed, String::npos) << Quick;
  EXPECT_NE(Quick.find("color: #000000\">a&amp;&lt;b</FONT>"), String::npos) << Quick;
}

}  // namespace
}  // namespace vx::test
