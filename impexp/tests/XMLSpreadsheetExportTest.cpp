// The data grid's XML Spreadsheet export over the data grid fixture (ID,
// NAME, AMOUNT = ID * 1.5) and over a small data set of mixed field types.
// Documents are read back with the platform's XML parser, so that every
// check also proves the document well-formed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <unistd.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/tests/ExportTestSupport.h"
#include "impexp/DBGridVxXMLSpreadsheetExp.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/XmlDoc.h"

namespace vx::test {
namespace {

struct TCellRead {
  String Index, StyleID, MergeAcross, MergeDown, Type, Text;
};
using TRowRead = std::vector<TCellRead>;

// A written document as its parser sees it: the rows of cells and the
// style elements by ID.
struct TSheetRead {
  String Doc;
  std::vector<TRowRead> Rows;
  TXmlDocument Xml;
  std::map<String, TXmlNode> Styles;
  String ColumnCount, RowCount;
  std::vector<String> ColumnWidths;

  explicit TSheetRead(const String& Text) : Doc(Text) {
    Xml.LoadFromString(Text);
    TXmlNode Root = Xml.DocumentElement();
    TXmlNode StylesNode = Root.FindChild("Styles");
    for (Integer I = 0; I < StylesNode.ChildCount(); ++I)
      Styles[StylesNode.Child(I).Attribute("ss:ID")] = StylesNode.Child(I);
    TXmlNode Table = Root.FindChild("Worksheet").FindChild("Table");
    ColumnCount = Table.Attribute("ss:ExpandedColumnCount");
    RowCount = Table.Attribute("ss:ExpandedRowCount");
    for (Integer I = 0; I < Table.ChildCount(); ++I) {
      TXmlNode N = Table.Child(I);
      if (N.Name() == "Column") {
        ColumnWidths.push_back(N.Attribute("ss:Width"));
        continue;
      }
      TRowRead Row;
      for (Integer J = 0; J < N.ChildCount(); ++J) {
        TXmlNode C = N.Child(J);
        TXmlNode D = C.FindChild("Data");
        Row.push_back({C.Attribute("ss:Index"), C.Attribute("ss:StyleID"), C.Attribute("ss:MergeAcross"),
                       C.Attribute("ss:MergeDown"), D.Attribute("ss:Type"), D.Text()});
      }
      Rows.push_back(std::move(Row));
    }
  }
  // The style of a cell; "Default" when it names none.
  TXmlNode StyleOf(const TCellRead& C) const {
    auto It = Styles.find(C.StyleID.empty() ? String("Default") : C.StyleID);
    return It == Styles.end() ? TXmlNode() : It->second;
  }
};

// A row in short: per cell "@index" when stated, the text, "+across" and
// "/down" when merged, ":" and the type; cells separated by "|".
String Describe(const TRowRead& Row) {
  String S;
  for (const TCellRead& C : Row) {
    if (!S.empty()) S += "|";
    if (!C.Index.empty()) S += "@" + C.Index + " ";
    S += C.Text;
    if (!C.MergeAcross.empty()) S += "+" + C.MergeAcross;
    if (!C.MergeDown.empty()) S += "/" + C.MergeDown;
    S += ":" + C.Type;
  }
  return S;
}


class XMLSpreadsheetExportTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Saved = FormatSettings();
  }
  void TearDown() override {
    FormatSettings() = Saved;
    DBGridFixture::TearDown();
  }

  String Export(TExportAsXMLSpShOptionsVx Options = {}, bool All = true) {
    TMemoryStream S;
    TDBGridVxExportAsXMLSpreadsheet E;
    E.SetDBGridVx(Grid);
    E.SetOptions(Options);
    E.ExportToStream(&S, All);
    return Bytes(S);
  }

  void CommaLocale() {
    FormatSettings().DecimalSeparator = U',';
    FormatSettings().ThousandSeparator = U'.';
  }

  TColumnVx* Col(Integer I) { return Grid->Columns()->Columns(I); }

  // Columns of our own: the fields named, an empty name a column without field.
  void CustomColumns(std::initializer_list<const char*> Fields) {
    Grid->Columns()->Clear();
    for (const char* F : Fields) {
      TColumnVx* C = Grid->Columns()->Add();
      C->SetFieldName(F);
      if (!*F) C->Title()->SetCaption("NOFIELD");
    }
  }

  // One record of each kind of value behind the grid in place of the
  // hundred records.
  void UseMixedData(const std::vector<std::vector<Variant>>& Records) {
    Mixed = new TRefDataSet(Form);
    Mixed->FieldDefs()->Add("WHEN", ftDateTime);
    Mixed->FieldDefs()->Add("DAY", ftDate);
    Mixed->FieldDefs()->Add("PRICE", ftCurrency);
    Mixed->FieldDefs()->Add("PIC", ftBlob);
    Mixed->FieldDefs()->Add("FLAG", ftBoolean);
    Mixed->FieldDefs()->Add("EXACT", ftFMTBcd, 4);
    Mixed->FieldDefs()->Add("MEMO", ftString, 40);
    for (const auto& R : Records) Mixed->AddRecordValues(R);
    Mixed->Open();
    auto* MixedSource = new TDataSource(Form);
    MixedSource->SetDataSet(Mixed);
    Grid = MakeGrid(false);
    Grid->SetDataSource(MixedSource);
    Pump();
    ASSERT_EQ(Grid->Columns()->Count(), 7);
  }

  // Multi-level titles over the three columns ("upper|lower").
  void MultiTitles(const char* A, const char* B, const char* C) {
    const char* Captions[] = {A, B, C};
    for (Integer I = 0; I < 3; ++I) Col(I)->Title()->SetCaption(Captions[I]);
    Grid->TitleParams()->SetMultiTitle(true);
    Grid->HeadTree()->CreateFieldTree(Grid);
    ASSERT_TRUE(Grid->IsUseMultiTitle());
  }

  TFormatSettings Saved;
  TRefDataSet* Mixed = nullptr;
};

TEST_F(XMLSpreadsheetExportTest, TitlesRecordsAndColumnsOfTheGrid) {
  const TSheetRead R(Export());
  ASSERT_EQ(R.Rows.size(), 101u);
  EXPECT_EQ(R.RowCount, "101");
  EXPECT_EQ(R.ColumnCount, "3");
  ASSERT_EQ(R.ColumnWidths.size(), 3u);
  EXPECT_EQ(R.ColumnWidths[0], SysFloatToStr(Extended(Col(0)->Width()) * 72 / 96));
  EXPECT_EQ(Describe(R.Rows[0]), "ID:String|NAME:String|AMOUNT:String");
  EXPECT_EQ(Describe(R.Rows[42]), "42:Number|Name 42:String|63:Number");
  EXPECT_EQ(R.Rows[1][2].Text, "1.5");
  EXPECT_EQ(R.Doc.substr(R.Doc.size() - 13), "</Workbook>\r\n");
}

// What leaves the grid decides the columns and rows of the sheet: the
// current cell alone (no titles), or a rectangle of cells.
TEST_F(XMLSpreadsheetExportTest, CurrentCellAndRectangleMakeTheirOwnSheets) {
  Grid->Selection()->SetSelectionType(gstNon);
  DS->GotoBookmark(BookmarkOf(12));
  Grid->SetSelectedIndex(1);
  const TSheetRead One(Export({}, false));
  EXPECT_EQ(One.ColumnCount, "1");
  EXPECT_EQ(One.RowCount, "1");
  ASSERT_EQ(One.Rows.size(), 1u);
  EXPECT_EQ(Describe(One.Rows[0]), "Name 12:String");

  Grid->Selection()->Rect()->Select(1, BookmarkOf(2), false);
  Grid->Selection()->Rect()->Select(2, BookmarkOf(4), true);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRectangle);
  const TSheetRead Rect(Export({}, false));
  EXPECT_EQ(Rect.ColumnCount, "2");
  ASSERT_EQ(Rect.ColumnWidths.size(), 2u);
  EXPECT_EQ(Rect.ColumnWidths[1], SysFloatToStr(Extended(Col(2)->Width()) * 72 / 96));
  ASSERT_EQ(Rect.Rows.size(), 4u);
  EXPECT_EQ(Describe(Rect.Rows[0]), "NAME:String|AMOUNT:String");
  EXPECT_EQ(Describe(Rect.Rows[3]), "Name 4:String|6:Number");
}

// Every data cell of a column looks the same, so they share one style; the
// document holds only the styles it needs.
TEST_F(XMLSpreadsheetExportTest, CellsOfOneLookShareAStyle) {
  const TSheetRead R(Export());
  for (std::size_t C = 0; C < 3; ++C) {
    const String First = R.Rows[1][C].StyleID;
    EXPECT_FALSE(First.empty());
    for (std::size_t Row = 2; Row < R.Rows.size(); ++Row) EXPECT_EQ(R.Rows[Row][C].StyleID, First) << Row;
  }
  // Title styles, data styles, and "Default".
  std::map<String, int> Used;
  for (const TRowRead& Row : R.Rows)
    for (const TCellRead& C : Row) Used[C.StyleID.empty() ? String("Default") : C.StyleID]++;
  EXPECT_EQ(R.Styles.size(), Used.size() + (Used.count("Default") ? 0 : 1));
  EXPECT_EQ(R.Styles.begin()->first, "Default");
  EXPECT_TRUE(R.Styles.count("s65"));
}

TEST_F(XMLSpreadsheetExportTest, NumbersUseAPointInACommaLocaleAndTheLocaleStays) {
  CommaLocale();
  Col(2)->SetDisplayFormat("");
  const TSheetRead R(Export());
  EXPECT_EQ(R.Rows[1][2].Type, "Number");
  EXPECT_EQ(R.Rows[1][2].Text, "1.5");
  EXPECT_EQ(R.Rows[3][2].Text, "4.5");
  EXPECT_EQ(FormatSettings().DecimalSeparator, U',');
  // As displayed text the locale's comma is kept.
  const TSheetRead D(Export({xmlssDataAsDisplayTextVx}));
  EXPECT_EQ(D.Rows[1][2].Type, "String");
  EXPECT_EQ(D.Rows[1][2].Text, "1,5");
}

// A failing export changes nothing shared: the locale's separator is the
// comma afterwards.
TEST_F(XMLSpreadsheetExportTest, AFailedExportLeavesTheLocaleAlone) {
  CommaLocale();
  Integer Cells = 0;
  Col(1)->SetOnGetCellParams([&](TObject*, bool, TAxisColCellParamsVx*) {
    if (++Cells == 5) throw Exception("cell failed");
  });
  TMemoryStream S;
  TDBGridVxExportAsXMLSpreadsheet E;
  E.SetDBGridVx(Grid);
  EXPECT_THROW(E.ExportToStream(&S, true), Exception);
  EXPECT_EQ(FormatSettings().DecimalSeparator, U',');
  EXPECT_EQ(FormatSettings().ThousandSeparator, U'.');
  EXPECT_EQ(S.Size(), 0);
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(XMLSpreadsheetExportTest, DisplayFormatDecidesBetweenNumberAndString) {
  CommaLocale();
  struct {
    const char* Format;
    const char* Type;
  } Cases[] = {
      {"", "Number"},         {"#,##0.00", "Number"}, {"0.000", "Number"}, {"#", "Number"},
      {"0.00 kg", "String"},  {"$#,##0", "String"},   {"1", "String"},     {"0.0%", "String"},
  };
  for (const auto& C : Cases) {
    Col(2)->SetDisplayFormat(C.Format);
    const TSheetRead R(Export());
    EXPECT_EQ(R.Rows[1][2].Type, C.Type) << C.Format;
    // The plain number either way.
    EXPECT_EQ(R.Rows[1][2].Text, "1.5") << C.Format;
    EXPECT_EQ(IsNumber(C.Format), String(C.Type) == "Number") << C.Format;
  }
}

TEST_F(XMLSpreadsheetExportTest, ValueKindsOfTheMixedFields) {
  const TDateTime When = EncodeDateTime(2021, 1, 17, 1, 3, 1, 0);
  TBcd Exact = StrToBcd("12.3456", TFormatSettings::Invariant());
  UseMixedData({{VarFromDateTime(When), VarFromDateTime(EncodeDate(1899, 12, 31)), Variant(Currency::FromDouble(2.5)),
                 Variant(String("\x01\x02 binary")), Variant(true), VarFMTBcdCreate(Exact), Variant(String("a<b"))},
                {Null(), VarFromDateTime(EncodeDate(2000, 2, 29)), Null(), Null(),
                 Null(), Null(), Null()}});
  CommaLocale();
  const TSheetRead R(Export());
  ASSERT_EQ(R.Rows.size(), 3u);
  const String Day = Mixed->FieldByName("DAY")->DisplayText();
  // Before 1900 a date is its displayed text; a BLOB is empty.
  EXPECT_EQ(Describe(R.Rows[1]), "2021-01-17T01:03:01.000:DateTime|" + Day +
                                     ":String|2.5:Number|:String|True:String|12.3456:Number|a<b:String");
  EXPECT_EQ(R.StyleOf(R.Rows[1][0]).FindChild("NumberFormat").Attribute("ss:Format"), "Short Date");
  EXPECT_TRUE(R.StyleOf(R.Rows[1][1]).FindChild("NumberFormat").IsNull());
  // Nulls are empty strings.
  EXPECT_EQ(Describe(R.Rows[2]), ":String|2000-02-29T00:00:00.000:DateTime|:String|:String|:String|:String|:String");
}

TEST_F(XMLSpreadsheetExportTest, TextOptionsAndTextSourcesComeFirst) {
  CustomColumns({"ID", "NAME", "AMOUNT", ""});
  DS->FieldByName("ID")->SetOnGetText([](TField* F, String& Text, bool) { Text = "#" + F->AsString(); });
  struct {
    TExportAsXMLSpShOptionsVx Options;
    const char* Amount;
    const char* AmountType;
  } Cases[] = {
      {{}, "1.5", "String"},
      {{xmlssDataAsDisplayTextVx}, "1.50 EUR", "String"},
      {{xmlssDataAsEditTextVx}, "1.5", "String"},
  };
  Col(2)->SetDisplayFormat("0.00 EUR");
  for (const auto& C : Cases) {
    const TSheetRead R(Export(C.Options));
    const TRowRead& Row = R.Rows[1];
    ASSERT_EQ(Row.size(), 4u);
    // A text handler wins over every option.
    EXPECT_EQ(Row[0].Text, "#1");
    EXPECT_EQ(Row[0].Type, "String");
    EXPECT_EQ(Row[2].Text, C.Amount);
    EXPECT_EQ(Row[2].Type, C.AmountType);
    // Without a field: the displayed (empty) text.
    EXPECT_EQ(Row[3].Type, "String");
    EXPECT_EQ(Row[3].Text, "");
  }
}

TEST_F(XMLSpreadsheetExportTest, ColoursOnlyWithTheColouredOption) {
  Grid->SetColor(TColor(0x00ABCDEF));
  Col(1)->SetOnGetCellParams([](TObject*, bool, TAxisColCellParamsVx* P) { P->SetBackground(TColor(0x00010203)); });
  Col(0)->Title()->SetColor(TColor(0x00112233));
  struct {
    TExportAsXMLSpShOptionsVx Options;
    const char* Cell;
    const char* Title;
  } Cases[] = {{{}, "#EFCDAB", "#EFCDAB"}, {{xmlssColoredVx}, "#030201", "#332211"}};
  for (const auto& C : Cases) {
    const TSheetRead R(Export(C.Options));
    EXPECT_EQ(R.StyleOf(R.Rows[1][1]).FindChild("Interior").Attribute("ss:Color"), C.Cell);
    EXPECT_EQ(R.StyleOf(R.Rows[1][1]).FindChild("Interior").Attribute("ss:Pattern"), "Solid");
    EXPECT_EQ(R.StyleOf(R.Rows[0][0]).FindChild("Interior").Attribute("ss:Color"), C.Title);
  }
}

TEST_F(XMLSpreadsheetExportTest, TitleStyleCarriesAlignmentRotationWrapAndFont) {
  TColumnTitleVx* T = Col(1)->Title();
  T->SetAlignment(taRightJustify);
  T->SetOrientation(tohVertical);
  T->Font()->SetName("Serif");
  T->Font()->SetSize(13);
  T->Font()->SetStyle(TFontStyles{fsBold});
  Grid->SetOptionsVx(Grid->OptionsVx() + dghAutoFitRowHeight);
  const TSheetRead R(Export());
  TXmlNode S = R.StyleOf(R.Rows[0][1]);
  TXmlNode A = S.FindChild("Alignment");
  EXPECT_EQ(A.Attribute("ss:Horizontal"), "Right");
  EXPECT_EQ(A.Attribute("ss:Vertical"), "Center");
  EXPECT_EQ(A.Attribute("ss:Rotate"), "90");
  EXPECT_EQ(A.Attribute("ss:WrapText"), "1");
  TXmlNode F = S.FindChild("Font");
  EXPECT_EQ(F.Attribute("ss:FontName"), "Serif");
  EXPECT_EQ(F.Attribute("ss:Bold"), "1");
  EXPECT_EQ(F.Attribute("ss:Size"), "13");
  // Data cells: no vertical alignment, wrap from the same option.
  TXmlNode D = R.StyleOf(R.Rows[1][1]).FindChild("Alignment");
  EXPECT_FALSE(D.HasAttribute("ss:Vertical"));
  EXPECT_EQ(D.Attribute("ss:WrapText"), "1");
}

TEST_F(XMLSpreadsheetExportTest, BordersFollowTheGridLines) {
  Grid->GridLineParams()->SetDataHorzColor(TColor(0x000000AA));
  Grid->GridLineParams()->SetDataVertColor(TColor(0x0000BB00));
  struct {
    bool Horz, Vert;
    std::vector<String> Positions;
  } Cases[] = {
      {true, true, {"Left", "Top", "Right", "Bottom"}},
      {true, false, {"Top", "Bottom"}},
      {false, true, {"Left", "Right"}},
      {false, false, {}},
  };
  for (const auto& C : Cases) {
    Grid->GridLineParams()->SetDataHorzLines(C.Horz);
    Grid->GridLineParams()->SetDataVertLines(C.Vert);
    const TSheetRead R(Export());
    TXmlNode Borders = R.StyleOf(R.Rows[1][0]).FindChild("Borders");
    std::vector<String> Positions;
    for (Integer I = 0; I < Borders.ChildCount(); ++I) {
      TXmlNode B = Borders.Child(I);
      Positions.push_back(B.Attribute("ss:Position"));
      const bool IsHorz = B.Attribute("ss:Position") == "Top" || B.Attribute("ss:Position") == "Bottom";
      EXPECT_EQ(B.Attribute("ss:Color"), IsHorz ? "#AA0000" : "#00BB00");
      EXPECT_EQ(B.Attribute("ss:LineStyle"), "Continuous");
      EXPECT_EQ(B.Attribute("ss:Weight"), "1");
    }
    EXPECT_EQ(Positions, C.Positions) << C.Horz << C.Vert;
  }
}

// A super-title over three columns: one merged cell above, three below.
TEST_F(XMLSpreadsheetExportTest, SuperTitleOverThreeColumnsMergesAcrossTwo) {
  MultiTitles("Top|ID", "Top|Name", "Top|Amount");
  const TSheetRead R(Export());
  ASSERT_GE(R.Rows.size(), 3u);
  EXPECT_EQ(Describe(R.Rows[0]), "Top+2:String");
  // The columns skipped at the end of the row above: the next written cell
  // states its column.
  EXPECT_EQ(Describe(R.Rows[1]), "@1 ID:String|Name:String|Amount:String");
  EXPECT_EQ(R.Rows[2][1].Text, "Name 1");
}

// A title standing over both rows merges down; the cell after a skipped one
// states its column, also when the skip ended the row before.
TEST_F(XMLSpreadsheetExportTest, TallTitleMergesDownAndLaterCellsStateTheirColumn) {
  MultiTitles("Key", "Group|Name", "Group|Amount");
  const TSheetRead R(Export());
  EXPECT_EQ(Describe(R.Rows[0]), "Key/1:String|Group+1:String");
  EXPECT_EQ(Describe(R.Rows[1]), "@2 Name:String|Amount:String");
}

// Titles sit over the exported columns only: a selection of two columns
// gets titles for those two.
TEST_F(XMLSpreadsheetExportTest, MultiTitlesCoverTheExportedColumns) {
  MultiTitles("A|ID", "B|Name", "B|Amount");
  Grid->Selection()->Columns()->Select(Col(1), false);
  Grid->Selection()->Columns()->Select(Col(2), true);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstColumns);
  const TSheetRead R(Export({}, false));
  EXPECT_EQ(R.ColumnCount, "2");
  EXPECT_EQ(Describe(R.Rows[0]), "B+1:String");
  EXPECT_EQ(Describe(R.Rows[1]), "@1 Name:String|Amount:String");
  EXPECT_EQ(R.Rows[2][0].Text, "Name 1");
}

// Sum and count footers hold the exported total as a number; every other
// footer and every empty text is a string.
TEST_F(XMLSpreadsheetExportTest, FooterCellsAreTypedByWhatTheyHold) {
  CommaLocale();
  CustomColumns({"ID", "NAME", "AMOUNT", ""});
  Grid->SetFooterRowCount(2);
  for (Integer I = 0; I < 4; ++I) {
    Col(I)->Footers()->Add();
    Col(I)->Footers()->Add();
  }
  Col(0)->UsedFooter(0)->SetValueType(fvtCount);
  Col(2)->UsedFooter(0)->SetValueType(fvtSum);
  Col(2)->UsedFooter(0)->SetDisplayFormat("#,##0.00 EUR");
  Col(1)->UsedFooter(0)->SetValueType(fvtStaticText);
  Col(1)->UsedFooter(0)->SetValue("1234");
  // A sum without a field has no value: an empty string, never an empty number.
  Col(3)->UsedFooter(0)->SetValueType(fvtSum);
  Col(0)->UsedFooter(1)->SetValueType(fvtNon);
  Col(1)->UsedFooter(1)->SetValueType(fvtStaticText);
  Col(2)->UsedFooter(1)->SetValueType(fvtSum);
  const TSheetRead R(Export());
  ASSERT_EQ(R.Rows.size(), 103u);
  EXPECT_EQ(Describe(R.Rows[101]), "100:Number|1234:String|7575:Number|:String");
  EXPECT_EQ(Describe(R.Rows[102]), ":String|:String|7575:Number|:String");
  // Footers are framed on all four sides whatever the grid's lines.
  Grid->GridLineParams()->SetDataHorzLines(false);
  Grid->GridLineParams()->SetDataVertLines(false);
  const TSheetRead L(Export());
  EXPECT_EQ(L.StyleOf(L.Rows[101][0]).FindChild("Borders").ChildCount(), 4);
}

TEST_F(XMLSpreadsheetExportTest, FooterSumOfTheSelectedRecordsWithAPoint) {
  CommaLocale();
  Grid->SetFooterRowCount(1);
  Col(2)->UsedFooter(0)->SetValueType(fvtSum);
  for (Integer Id : {1, 2, 4}) {
    DS->GotoBookmark(BookmarkOf(Id));
    Grid->Selection()->Rows()->SetCurrentRowSelected(true);
  }
  const TSheetRead R(Export({}, false));
  ASSERT_EQ(R.Rows.size(), 5u);
  EXPECT_EQ(R.Rows[4][2].Type, "Number");
  EXPECT_EQ(R.Rows[4][2].Text, "10.5");
}

// A footer handler that puts a text of its own in place of the total gets
// that text as a string.
TEST_F(XMLSpreadsheetExportTest, FooterTextFromAHandlerStaysText) {
  Grid->SetFooterRowCount(1);
  Col(0)->UsedFooter(0)->SetValueType(fvtCount);
  Col(2)->UsedFooter(0)->SetValueType(fvtSum);
  Grid->SetOnGetFooterParams([](TObject*, Integer, Integer, TColumnVx* Column, TFont*, TColor&, TAlignment&,
                                TGridDrawState, String& Text) {
    if (Column->FieldName() == "ID") Text = "n=" + Text;
  });
  const TSheetRead R(Export());
  EXPECT_EQ(R.Rows[101][0].Type, "String");
  EXPECT_EQ(R.Rows[101][0].Text, "n=100");
  EXPECT_EQ(R.Rows[101][2].Type, "Number");
}

TEST_F(XMLSpreadsheetExportTest, TextsWithMarkupAndControlsStayWellFormed) {
  Col(1)->Title()->SetCaption("a<b> & \"c\"\r\nd\x01");
  Col(1)->Title()->Font()->SetName("Font\"<x>");
  const TSheetRead R(Export());  // parses
  EXPECT_EQ(R.Rows[0][1].Text, "a<b> & \"c\"\r\nd\xEF\xBF\xBD");
  EXPECT_EQ(R.StyleOf(R.Rows[0][1]).FindChild("Font").Attribute("ss:FontName"), "Font\"<x>");
}

TEST_F(XMLSpreadsheetExportTest, ProgressIsReportedAndCancelLeavesNothing) {
  std::vector<Integer> Done;
  TMemoryStream S;
  TDBGridVxExportAsXMLSpreadsheet E;
  E.SetDBGridVx(Grid);
  E.SetOnExportProgress([&](TObject*, Integer RecordsDone, Integer, bool&) { Done.push_back(RecordsDone); });
  E.ExportToStream(&S, true);
  ASSERT_FALSE(Done.empty());
  EXPECT_EQ(Done.back(), 100);
  E.SetOnExportProgress([](TObject*, Integer, Integer, bool& Cancel) { Cancel = true; });
  TMemoryStream C;
  EXPECT_THROW(E.ExportToStream(&C, true), EAbort);
  EXPECT_EQ(C.Size(), 0);
}

class XMLSpreadsheetFileTest : public XMLSpreadsheetExportTest {
 protected:
  void SetUp() override {
    XMLSpreadsheetExportTest::SetUp();
    Dir = std::filesystem::temp_directory_path() / ("vx_xmlss_" + std::to_string(::getpid()));
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(Dir);
    XMLSpreadsheetExportTest::TearDown();
  }
  static String ReadFile(const std::filesystem::path& P) {
    std::ifstream In(P, std::ios::binary);
    return String((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  }
  std::filesystem::path Dir;
};

TEST_F(XMLSpreadsheetFileTest, FileRoutineWritesTheDocument) {
  const std::filesystem::path Target = Dir / "grid.xml";
  ExportDBGridVxToXMLSpreadsheet(Grid, Target.string(), {xmlssColoredVx}, true);
  const TSheetRead R(ReadFile(Target));
  EXPECT_EQ(R.Rows.size(), 101u);
  EXPECT_EQ(R.Doc, Export({xmlssColoredVx}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(XMLSpreadsheetFileTest, AFailedExportLeavesAnExistingFileWholeAndNoTemporaryFile) {
  const std::filesystem::path Target = Dir / "grid.xml";
  std::ofstream(Target, std::ios::binary) << "old contents";
  Col(0)->SetOnGetCellParams([](TObject*, bool, TAxisColCellParamsVx*) { throw Exception("cell failed"); });
  EXPECT_THROW(ExportDBGridVxToXMLSpreadsheet(Grid, Target.string(), {}, true), Exception);
  EXPECT_EQ(ReadFile(Target), "old contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace vx::test
