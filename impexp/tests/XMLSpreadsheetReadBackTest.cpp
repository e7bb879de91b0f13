// XML Spreadsheet documents of the data grid read back by LibreOffice
// (headless, its own profile and a time limit), converted to CSV: the
// spreadsheet program sees the texts, numbers and merges the grid showed.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "impexp/DBGridVxXMLSpreadsheetExp.h"
#include "impexp/tests/ReadBackSupport.h"
#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"

namespace vx::test {
namespace {

using readback::TReadBackDir;
using readback::TRows;

constexpr const char* XmlSpreadsheetFilter = "MS Excel 2003 XML";

class XMLSpreadsheetReadBackTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Saved = FormatSettings();
    // Numbers must reach the document with a point whatever the locale.
    FormatSettings().DecimalSeparator = U',';
    FormatSettings().ThousandSeparator = U'.';
  }
  void TearDown() override {
    FormatSettings() = Saved;
    DBGridFixture::TearDown();
  }
  void Select(std::initializer_list<Integer> Ids) {
    for (Integer Id : Ids) {
      DS->GotoBookmark(BookmarkOf(Id));
      Grid->Selection()->Rows()->SetCurrentRowSelected(true);
    }
  }
  TRows ReadBack(const String& Name, TExportAsXMLSpShOptionsVx Options = {}) {
    const String File = Dir.File(Name + ".xml");
    ExportDBGridVxToXMLSpreadsheet(Grid, File, Options, false);
    return readback::SofficeCsvRows(Dir, File, XmlSpreadsheetFilter);
  }

  TFormatSettings Saved;
  TReadBackDir Dir{"xmlss"};
};

TEST_F(XMLSpreadsheetReadBackTest, TextsNumbersAndFootersReadBackAsWritten) {
  const char* Names[] = {"a<b & \"c\"", "two\r\nlines", "=1+2", "caf\xC3\xA9 \xE2\x98\xBA"};
  DS->FieldByName("NAME")->SetOnGetText([&](TField*, String& Text, bool) {
    Text = Names[(DS->FieldByName("ID")->AsInteger() - 1) % 4];
  });
  Grid->Columns()->Columns(1)->Title()->SetCaption("Name <&> \"q\"");
  Grid->SetFooterRowCount(1);
  Grid->Columns()->Columns(0)->UsedFooter(0)->SetValueType(fvtCount);
  Grid->Columns()->Columns(1)->UsedFooter(0)->SetValueType(fvtStaticText);
  Grid->Columns()->Columns(1)->UsedFooter(0)->SetValue("Total");
  Grid->Columns()->Columns(2)->UsedFooter(0)->SetValueType(fvtSum);
  Select({1, 2, 3, 4});
  const TRows Rows = ReadBack("texts");
  const TRows Expected = {
      {"ID", "Name <&> \"q\"", "AMOUNT"},
      {"1", "a<b & \"c\"", "1.5"},
      {"2", "two\r\nlines", "3"},
      // A text that looks like a formula stays a text.
      {"3", "=1+2", "4.5"},
      {"4", "caf\xC3\xA9 \xE2\x98\xBA", "6"},
      {"4", "Total", "15"},
  };
  EXPECT_EQ(Rows, Expected);
}

TEST_F(XMLSpreadsheetReadBackTest, MergedTitlesAndTheTextOfDisplayFormats) {
  const char* Captions[] = {"Key", "Group|Name", "Group|Amount"};
  for (Integer I = 0; I < 3; ++I) Grid->Columns()->Columns(I)->Title()->SetCaption(Captions[I]);
  Grid->TitleParams()->SetMultiTitle(true);
  Grid->HeadTree()->CreateFieldTree(Grid);
  ASSERT_TRUE(Grid->IsUseMultiTitle());
  // A unit after the number: written as a text holding the plain number.
  Grid->Columns()->Columns(2)->SetDisplayFormat("0.00 kg");
  Select({1, 2});
  const TRows Rows = ReadBack("titles");
  // Merged cells read back as their first cell's text and empty cells.
  const TRows Expected = {
      {"Key", "Group", ""},
      {"", "Name", "Amount"},
      {"1", "Name 1", "1.5"},
      {"2", "Name 2", "3"},
  };
  EXPECT_EQ(Rows, Expected);
  const TRows Shown = ReadBack("shown", {xmlssDataAsDisplayTextVx});
  ASSERT_EQ(Shown.size(), 4u);
  EXPECT_EQ(Shown[2], (std::vector<String>{"1", "Name 1", "1,50 kg"}));
}

}  // namespace
}  // namespace vx::test
