// Page margins in the locale's unit and their stored rule, header and
// footer texts kept aligned for their place, the macros and the user
// variables replaced in rich text.

#include <gtest/gtest.h>

#include <memory>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/DynVarsVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/win/Locale.h"
#include "printing/PrintUtilsVx.h"
#include "printing/tests/PrintServiceTestSupport.h"

namespace vx::test {
namespace {

// Checks the values behind the page setup without printing a page: margins, header and footer
// texts, and the replacement of macros and variables. Margins are stored in inches with four
// decimals and converted when read or written in the locale's unit, so tests that convert set the
// default locale first. Rich text results are read back through a hidden rich edit, because
// comparing RTF source would depend on its formatting codes.
constexpr LCID EnglishUS = 0x0409;
constexpr LCID German = 0x0407;

// Switches the default locale for one test.
class TLocaleScope {
 public:
  // The old locale is saved by the initializer, which runs before the body changes it. The scope
  // has to be a named variable; a temporary would restore the locale at once.
  explicit TLocaleScope(LCID Locale) : FSaved(GetUserDefaultLCID()) { SetUserDefaultLCID(Locale); }
  // Also runs when a failed assertion leaves the test early, so the locale does not leak into
  // other tests.
  ~TLocaleScope() { SetUserDefaultLCID(FSaved); }

 private:
  LCID FSaved;
};

// The plain text of RTF, through a rich edit.
String PlainText(const String& Rtf) {
  // The caller owns the hidden edit; it is freed when the function returns.
  std::unique_ptr<TDBRichEditVx> Edit(CreateHiddenRichEditVx());
  Edit->SetRtfText(Rtf);
  // Cuts off line ends and blanks after the text, so that it can be compared with the plain words.
  return TrimRight(Edit->Text());
}

TAlignment FirstParagraphAlignment(const String& Rtf) {
  std::unique_ptr<TDBRichEditVx> Edit(CreateHiddenRichEditVx());
  Edit->SetRtfText(Rtf);
  // The paragraph attributes are those at the selection, so the caret goes to the start to read
  // the first paragraph.
  Edit->SetSelStart(0);
  return Edit->Paragraph()->Alignment();
}

TEST(PageMarginsTest, MeasurementSystemOfTheLocale) {
  EXPECT_EQ(GetLocaleMeasurementSystem(EnglishUS), msUnitedStatesVx);
  EXPECT_EQ(GetLocaleMeasurementSystem(German), msMetricVx);
  const TLocaleScope Scope(German);
  // 0 means the current default locale, which the scope has made German.
  EXPECT_EQ(GetLocaleMeasurementSystem(0), msMetricVx);
}

TEST(PageMarginsTest, DefaultMarginsReadInTheLocalesUnit) {
  struct TCase {
    LCID Locale;
    Int64 Top, Bottom, Left, Right, Header, Footer;  // in 1/10000 of the unit
  };
  // The defaults are 0.75, 0.7 and 0.3 inches. In centimetres 0.75 × 2.54 = 1.905, held as 19050;
  // 0.7 gives 17780 and 0.3 gives 7620. In the United States the inches are returned as they are.
  const TCase Cases[] = {
      {German, 19050, 19050, 17780, 17780, 7620, 7620},
      {EnglishUS, 7500, 7500, 7000, 7000, 3000, 3000},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Locale);
    const TLocaleScope Scope(C.Locale);
    TPageMarginsVx M;
    EXPECT_EQ(M.CurRegionalMetricTop().Raw(), C.Top);
    EXPECT_EQ(M.CurRegionalMetricBottom().Raw(), C.Bottom);
    EXPECT_EQ(M.CurRegionalMetricLeft().Raw(), C.Left);
    EXPECT_EQ(M.CurRegionalMetricRight().Raw(), C.Right);
    EXPECT_EQ(M.CurRegionalMetricHeader().Raw(), C.Header);
    EXPECT_EQ(M.CurRegionalMetricFooter().Raw(), C.Footer);
  }
}

TEST(PageMarginsTest, WritingInTheLocalesUnitStoresInches) {
  {
    const TLocaleScope Scope(German);
    TPageMarginsVx M;
    M.SetCurRegionalMetricLeft(Currency(2));
    // 2 cm / 2.54 = 0.78740 inches, rounded to four decimals as 7874. With the United States
    // locale the same 2 is taken as inches and stored as 20000.
    EXPECT_EQ(M.Left().Raw(), 7874);
  }
  const TLocaleScope Scope(EnglishUS);
  TPageMarginsVx M;
  M.SetCurRegionalMetricLeft(Currency(2));
  EXPECT_EQ(M.Left().Raw(), 20000);
}

TEST(PageMarginsTest, OnlyChangedMarginsAreWritten) {
  TPageMarginsVx M;
  for (const char* Name : {"Bottom", "Left", "Right", "Top", "Header", "Footer"})
    EXPECT_FALSE(IsStoredProp(&M, Name)) << Name;
  // Half an inch differs from the default of 0.3, so this margin counts as changed and the footer
  // does not.
  M.SetHeader(Currency::FromRaw(5000));
  EXPECT_TRUE(IsStoredProp(&M, "Header"));
  EXPECT_FALSE(IsStoredProp(&M, "Footer"));
  TPageMarginsVx Copy;
  Copy.Assign(&M);
  EXPECT_EQ(Copy.Header().Raw(), 5000);
}

TEST(PageMarginsTest, HeaderTextsBecomeRtfAlignedForTheirPlace) {
  TPageColontitleVx C;
  C.SetLeftText("Report");
  C.SetCenterText("Report");
  C.SetRightText("Report");
  const struct {
    // Points into C's own strings, so C must not be changed while the loop below reads them.
    const String* Text;
    TAlignment Alignment;
  } Cases[] = {{&C.LeftText(), taLeftJustify}, {&C.CenterText(), taCenter}, {&C.RightText(), taRightJustify}};
  for (const auto& Case : Cases) {
    EXPECT_TRUE(StartsStr("{\\rtf", *Case.Text)) << *Case.Text;
    EXPECT_EQ(PlainText(*Case.Text), "Report");
    EXPECT_EQ(FirstParagraphAlignment(*Case.Text), Case.Alignment);
  }
  // RTF with another alignment is realigned; empty stays empty.
  C.SetRightText(C.LeftText());
  EXPECT_EQ(FirstParagraphAlignment(C.RightText()), taRightJustify);
  C.SetCenterText("");
  EXPECT_EQ(C.CenterText(), "");
  // An empty text is not wrapped in RTF; an empty RTF document would be a non-empty string and
  // would be written as a changed property.
  EXPECT_FALSE(IsStoredProp(&C, "CenterText"));
  EXPECT_TRUE(IsStoredProp(&C, "LeftText"));
}

class MacroTest : public ::testing::Test {
 protected:
  // No job has run on this service, which is why the page macros below give 0.
  TTestGridPrintService Service{nullptr};
};

TEST_F(MacroTest, MacrosAreReplacedWhateverTheirCase) {
  // Sets the values that ExtractMacros puts in, so it comes first.
  Service.InitMacroValues();
  const String Today = FormatDateTime(FormatSettings().ShortDateFormat, Now());
  struct TCase {
    const char* Text;
    String Expected;
  };
  const TCase Cases[] = {
      {"&[Date]|&[ShortDate]", Today + "|" + Today},
      {"&[date] &[SHORTDATE]", Today + " " + Today},
      // &[Page] must not eat the start of &[Pages].
      {"&[Pages]", "0"},
      {"&[Page] of &[Pages]", "0 of 0"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    // The replacement works on RTF, so each text is wrapped before the call and unwrapped for the
    // comparison.
    EXPECT_EQ(PlainText(Service.ExtractMacros(ResetRichtextAlignment(C.Text, taLeftJustify))), C.Expected);
  }
  // Empty input comes back empty and does not become an RTF document.
  EXPECT_EQ(Service.ExtractMacros(""), "");
}

TEST_F(MacroTest, VariablesAreReplacedOncePerOccurrence) {
  // The value contains the variable's own name twice. A search that went over the inserted text
  // again would never come to an end; going on behind it gives exactly one replacement per
  // occurrence.
  Service.SubstitutionVars()->CreateDynVar("Name", Variant(String("Name and Name")));
  Service.SubstitutionVars()->CreateDynVar("Count", Variant(3));
  const String Rtf = ResetRichtextAlignment("Name: Count, Name", taLeftJustify);
  EXPECT_EQ(PlainText(Service.SubstituteVars(Rtf)), "Name and Name: 3, Name and Name");
  Integer Found = 0;
  const String Once = Service.SubstituteRichTextVar(Rtf, "name", "X", 0, -1, {}, false, Found);
  // Found is the position of the replaced name, here the very start. "name" matches "Name" because
  // no match-case option is given, and the second occurrence stays because only one replacement
  // was asked for.
  EXPECT_EQ(Found, 0);
  EXPECT_EQ(PlainText(Once), "X: Count, Name");
  Service.SubstituteRichTextVar(Rtf, "Name", "X", 0, -1, TSearchTypes{stMatchCase}, true, Found);
  // When all occurrences are replaced, the last search finds nothing and leaves -1.
  EXPECT_EQ(Found, -1);
}

}  // namespace
}  // namespace vx::test
