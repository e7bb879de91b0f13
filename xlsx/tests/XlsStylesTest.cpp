// The style registry: its defaults, the match rules of every GetOrCreate,
// number-format ids, border normalisation and the diagonal checks.

#include <gtest/gtest.h>

#include <random>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {
namespace {

// Checks the registry that hands out shared fonts, fills, borders, number formats and cell styles.
// The tests ask a fresh registry for an object, then compare the returned pointer, its index and
// the list counts, because equal requests must yield one and the same object. Cell styles are
// built on top of the other four kinds and point at them, so the tests first obtain those parts
// and then combine them. Refused requests are followed by a count check to show that nothing was
// added. The last tests cover free functions that map alignments and enum values to file names.
class XlsStylesTest : public ::testing::Test {
 protected:
  // Sets just the left and right lines; the top, bottom and both diagonal lines are passed without
  // colour or style. A result equal to GetBorder(0) therefore means that both given lines were
  // reduced to nothing.
  const TXlsFileStyleLinesVx* Border(TColor LeftColor, TXlsFileCellLineStyleVx LeftStyle, TColor RightColor,
                                     TXlsFileCellLineStyleVx RightStyle) {
    return Styles.GetOrCreateBorder(LeftColor, LeftStyle, RightColor, RightStyle, clNone, clsNoneVx, clNone,
                                    clsNoneVx, clNone, clsNoneVx, clNone, clsNoneVx);
  }
  // The counterpart of Border for the last two lines of the argument list, down before up. The
  // four outer lines stay unset, so a difference between two results can come from the diagonals
  // alone.
  const TXlsFileStyleLinesVx* Diagonals(TColor DownColor, TXlsFileCellLineStyleVx DownStyle, TColor UpColor,
                                        TXlsFileCellLineStyleVx UpStyle) {
    return Styles.GetOrCreateBorder(clNone, clsNoneVx, clNone, clsNoneVx, clNone, clsNoneVx, clNone, clsNoneVx,
                                    DownColor, DownStyle, UpColor, UpStyle);
  }
  // Varies nothing but the font; every other part is the registry's default. With font 0 this
  // describes the default cell style, and a font that is null or from elsewhere reaches the
  // ownership check.
  const TXlsFileCellStyle* PlainStyle(const TXlsFileStyleFont* Font) {
    return Styles.GetOrCreateCellStyle(Styles.GetNumberFormat(0), Font, Styles.GetFill(0), Styles.GetBorder(0),
                                       chaUnassignedVx, cvaUnassignedVx, false, 0, 0, chfdHorizontalVx);
  }
  TXlsFileStylesVx Styles;
};

TEST_F(XlsStylesTest, ANewRegistryHoldsTheDefaults) {
  ASSERT_EQ(Styles.NumberFormatCount(), 1);
  EXPECT_EQ(Styles.GetNumberFormat(0)->FormatId(), 0);
  EXPECT_EQ(Styles.GetNumberFormat(0)->FormatStr(), "");
  EXPECT_TRUE(Styles.GetNumberFormat(0)->IsStandardFormat());

  // ASSERT rather than EXPECT, since the lines below would be pointless if the list did not hold
  // its default entry.
  ASSERT_EQ(Styles.FontCount(), 1);
  const TXlsFileStyleFont* Font = Styles.GetFont(0);
  EXPECT_EQ(Font->Name(), "Calibri");
  EXPECT_EQ(Font->Size(), 11);
  EXPECT_EQ(Font->Color(), clNone);
  EXPECT_FALSE(Font->IsBold() || Font->IsItalic() || Font->IsUnderline());

  // Two fills exist from the start because spreadsheet programs reserve the first two positions
  // for "none" and "gray125". A fill added later must therefore begin at index 2.
  ASSERT_EQ(Styles.FillCount(), 2);
  EXPECT_EQ(Styles.GetFill(0)->PatternType(), fptNoneVx);
  EXPECT_EQ(Styles.GetFill(1)->PatternType(), fptGray125Vx);
  EXPECT_EQ(Styles.GetFill(1)->Index(), 1);

  ASSERT_EQ(Styles.BorderCount(), 1);
  const TXlsFileStyleLinesVx* B = Styles.GetBorder(0);
  for (const TXlsFileStyleLineVx* L : {B->Left(), B->Right(), B->Top(), B->Bottom(), B->DiagonalDown(), B->DiagonalUp()}) {
    EXPECT_EQ(L->Style(), clsNoneVx);
    EXPECT_EQ(L->Color(), clNone);
  }

  ASSERT_EQ(Styles.CellStyleCount(), 1);
  const TXlsFileCellStyle* S = Styles.GetCellStyle(0);
  // Pointer comparison: the default style must refer to the registry's own default objects, not to
  // equal copies.
  EXPECT_EQ(S->NumberFormat(), Styles.GetNumberFormat(0));
  EXPECT_EQ(S->Font(), Font);
  EXPECT_EQ(S->Fill(), Styles.GetFill(0));
  EXPECT_EQ(S->Border(), B);
  EXPECT_EQ(S->Styles(), &Styles);
  // One past the end and a negative index both raise; neither returns null.
  EXPECT_THROW(Styles.GetCellStyle(1), EListError);
  EXPECT_THROW(Styles.GetFont(-1), EListError);
}

TEST_F(XlsStylesTest, FontNamesMatchWithoutRegardToCase) {
  // A differing case must find the default font rather than add one; the count of 2 after the bold
  // font confirms it.
  EXPECT_EQ(Styles.GetOrCreateFont("calibri", 11, clNone, false, false, false), Styles.GetFont(0));
  const TXlsFileStyleFont* Bold = Styles.GetOrCreateFont("Calibri", 11, clNone, true, false, false);
  EXPECT_EQ(Bold->Index(), 1);
  EXPECT_EQ(Styles.FontCount(), 2);
  // The first spelling is the one kept.
  const TXlsFileStyleFont* Arial = Styles.GetOrCreateFont("ARIAL", 10, clRed, false, false, false);
  EXPECT_EQ(Styles.GetOrCreateFont("Arial", 10, clRed, false, false, false), Arial);
  EXPECT_EQ(Arial->Name(), "ARIAL");
  // Case folding has to reach letters outside ASCII, which take two bytes in UTF-8. The order in
  // which the two calls run doesn't matter, as either one creates the font and the other finds it.
  EXPECT_EQ(Styles.GetOrCreateFont("Ärial", 10, clRed, false, false, false),
            Styles.GetOrCreateFont("äRIAL", 10, clRed, false, false, false));
  // Every other value matches exactly.
  EXPECT_NE(Styles.GetOrCreateFont("Arial", 11, clRed, false, false, false), Arial);
  EXPECT_NE(Styles.GetOrCreateFont("Arial", 10, clBlue, false, false, false), Arial);
  EXPECT_NE(Styles.GetOrCreateFont("Arial", 10, clRed, false, true, false), Arial);
  EXPECT_NE(Styles.GetOrCreateFont("Arial", 10, clRed, false, false, true), Arial);
}

TEST_F(XlsStylesTest, NumberFormatIdsFollowTheListAndBuiltInRequests) {
  // A custom format's id is 163 plus its list index. The default sits at index 0, so this one has
  // index 1 and gets 163 + 1 = 164.
  const TXlsFileStyleNumberFormatVx* TwoDecimals = Styles.GetOrCreateNumberFormat("0.00");
  EXPECT_EQ(TwoDecimals->FormatId(), 164);
  EXPECT_FALSE(TwoDecimals->IsStandardFormat());
  EXPECT_EQ(Styles.GetOrCreateNumberFormat("0.00"), TwoDecimals);
  // A number in brackets asks for the built-in format with that id, but the entry still takes a
  // list position, here index 2.
  const TXlsFileStyleNumberFormatVx* BuiltIn = Styles.GetOrCreateNumberFormat("[2]");
  EXPECT_EQ(BuiltIn->FormatId(), 2);
  EXPECT_TRUE(BuiltIn->IsStandardFormat());
  // Index 3 gives 163 + 3 = 166. Id 165 is left out because the built-in entry occupies index 2.
  EXPECT_EQ(Styles.GetOrCreateNumberFormat("#,##0")->FormatId(), 166);
  // Matching is exact.
  EXPECT_NE(Styles.GetOrCreateNumberFormat("0.00 "), TwoDecimals);
  // The default, "0.00", "[2]", "#,##0" and "0.00 " with its trailing space make five; the
  // repeated "0.00" added nothing.
  EXPECT_EQ(Styles.NumberFormatCount(), 5);
}

// The cases probe the edges of the bracket syntax: the limits 0 and 163, values just and far
// above, a sign, a space, no digits, and real format codes that merely start with a bracket.
// Whatever fails the check is kept as a custom format with its text unchanged.
TEST_F(XlsStylesTest, OnlyBracketedIdsUpTo163RequestBuiltInFormats) {
  struct {
    const char* Text;
    Integer BuiltInId;  // -1: a custom format
  } const Cases[] = {{"[0]", 0},     {"[14]", 14},     {"[163]", 163}, {"[164]", -1}, {"[200]", -1},
                     {"[-1]", -1},   {"[ 5]", -1},     {"[Red]", -1},  {"[]", -1},    {"[99999]", -1},
                     {"[h]:mm", -1}, {"[$-409]", -1}};
  std::vector<Integer> CustomIds;
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TXlsFileStyleNumberFormatVx* F = Styles.GetOrCreateNumberFormat(C.Text);
    // The text survives even for a built-in request, so "[0]" is an entry of its own beside the
    // default, whose text is empty, though both have id 0.
    EXPECT_EQ(F->FormatStr(), C.Text);
    if (C.BuiltInId >= 0) {
      EXPECT_EQ(F->FormatId(), C.BuiltInId);
      EXPECT_TRUE(F->IsStandardFormat());
    } else {
      EXPECT_GE(F->FormatId(), 164);
      EXPECT_FALSE(F->IsStandardFormat());
      CustomIds.push_back(F->FormatId());
    }
  }
  // "[200]" is the fifth case, so it sits at index 5 and has id 163 + 5 = 168.
  EXPECT_NE(Styles.GetOrCreateNumberFormat("[200]")->FormatId(), 200);
  // A custom format takes the id that "[200]" would have claimed; ids stay unique.
  while (Styles.NumberFormatCount() + 163 < 200) Styles.GetOrCreateNumberFormat("0." + String(Styles.NumberFormatCount(), '0'));
  // The loop above stops at 37 entries, since 37 + 163 = 200. The next new format lands at index
  // 37 and so receives id 200. The loop ends because each added text has a different number of
  // zeros and can't match an earlier one.
  CustomIds.push_back(Styles.GetOrCreateNumberFormat("0.0%")->FormatId());
  EXPECT_EQ(CustomIds.back(), 200);
  std::vector<Integer> Sorted = CustomIds;
  std::sort(Sorted.begin(), Sorted.end());
  // After sorting, equal ids would be neighbours, so finding no equal pair proves the collected
  // ids unique.
  EXPECT_EQ(std::adjacent_find(Sorted.begin(), Sorted.end()), Sorted.end());
}

TEST_F(XlsStylesTest, ALineWithoutStyleLosesItsColour) {
  // The right line asks for red without a style. Its colour is dropped before the lookup, which is
  // why the next request, with no colour there, finds the same border.
  const TXlsFileStyleLinesVx* B = Border(clRed, clsThinVx, clRed, clsNoneVx);
  EXPECT_EQ(B->Left()->Color(), clRed);
  EXPECT_EQ(B->Left()->Style(), clsThinVx);
  EXPECT_EQ(B->Right()->Color(), clNone);
  EXPECT_EQ(Border(clRed, clsThinVx, clNone, clsNoneVx), B);
  // Both colours vanish, which leaves the default border, so the count stays at 2.
  EXPECT_EQ(Border(clBlue, clsNoneVx, clGreen, clsNoneVx), Styles.GetBorder(0));
  EXPECT_EQ(Styles.BorderCount(), 2);
}

TEST_F(XlsStylesTest, DiagonalsMustAgreeWhereBothAreSet) {
  const String ColorMessage = "TXlsFileStylesVx.GetOrCreateBorder: DiagonalDownLineColor <> DiagonalUpLineColor.";
  const String StyleMessage = "TXlsFileStylesVx.GetOrCreateBorder: DiagonalDownLineStyle <> DiagonalUpLineStyle.";
  ExpectRaises<Exception>([&] { Diagonals(clRed, clsThinVx, clBlue, clsThinVx); }, ColorMessage);
  ExpectRaises<Exception>([&] { Diagonals(clRed, clsThinVx, clRed, clsThickVx); }, StyleMessage);
  // The colour is checked first.
  ExpectRaises<Exception>([&] { Diagonals(clRed, clsThinVx, clBlue, clsThickVx); }, ColorMessage);
  // All three refusals happen before the border is added to the list.
  EXPECT_EQ(Styles.BorderCount(), 1);

  // One diagonal alone, or one without colour, is accepted.
  EXPECT_EQ(Diagonals(clRed, clsThinVx, clNone, clsNoneVx)->DiagonalDown()->Style(), clsThinVx);
  EXPECT_EQ(Diagonals(clNone, clsNoneVx, clBlue, clsDottedVx)->DiagonalUp()->Color(), clBlue);
  // A colour on a line without style does not count: the line has none.
  EXPECT_EQ(Diagonals(clRed, clsThinVx, clBlue, clsNoneVx), Diagonals(clRed, clsThinVx, clNone, clsNoneVx));
  // The default, the downward line alone and the upward line alone. The pair compared just above
  // matches the downward one and adds no fourth.
  EXPECT_EQ(Styles.BorderCount(), 3);
}

TEST_F(XlsStylesTest, CellStylesMatchTheirObjectsByIdentity) {
  const TXlsFileStyleFont* Bold = Styles.GetOrCreateFont("Calibri", 11, clNone, true, false, false);
  const TXlsFileCellStyle* S = PlainStyle(Bold);
  EXPECT_EQ(S->Index(), 1);
  EXPECT_EQ(PlainStyle(Bold), S);
  // The default style is found by the same lookup as created ones, so asking for it anew doesn't
  // duplicate it.
  EXPECT_EQ(PlainStyle(Styles.GetFont(0)), Styles.GetCellStyle(0));
  // Each alignment value tells styles apart.
  const auto With = [&](TXlsFileCellHorzAlign H, TXlsFileCellVertAlign V, bool Wrap, Integer Rotation, Integer Indent,
                        TXlsFileCharsFlowDirectionVx Flow) {
    return Styles.GetOrCreateCellStyle(Styles.GetNumberFormat(0), Bold, Styles.GetFill(0), Styles.GetBorder(0), H, V,
                                       Wrap, Rotation, Indent, Flow);
  };
  // Each variant departs from S in a single value. The elements of a braced list are evaluated in
  // order, so the styles are created top to bottom and the index check below may rely on it.
  const TXlsFileCellStyle* Variants[] = {
      With(chaCenterVx, cvaUnassignedVx, false, 0, 0, chfdHorizontalVx),
      With(chaUnassignedVx, cvaTopVx, false, 0, 0, chfdHorizontalVx),
      With(chaUnassignedVx, cvaUnassignedVx, true, 0, 0, chfdHorizontalVx),
      With(chaUnassignedVx, cvaUnassignedVx, false, 45, 0, chfdHorizontalVx),
      With(chaUnassignedVx, cvaUnassignedVx, false, 0, 2, chfdHorizontalVx),
      With(chaUnassignedVx, cvaUnassignedVx, false, 0, 0, chfdVerticalVx)};
  // Indexes 0 and 1 belong to the default style and S, so the six variants take 2 to 7.
  for (std::size_t I = 0; I < std::size(Variants); ++I) EXPECT_EQ(Variants[I]->Index(), Integer(I) + 2);
}

TEST_F(XlsStylesTest, ObjectsOfAnotherRegistryAreRefused) {
  TXlsFileStylesVx Other;
  // The font is valid in its own registry; it is refused for where it lives, not for its values. A
  // cell style keeps pointers to its parts, and their indexes have meaning within one registry.
  const TXlsFileStyleFont* Foreign = Other.GetOrCreateFont("Arial", 9, clNone, false, false, false);
  ExpectRaises<Exception>([&] { PlainStyle(Foreign); },
                          "TXlsFileStylesVx.GetOrCreateCellStyle: a style object of another registry");
  ExpectRaises<Exception>([&] { PlainStyle(nullptr); },
                          "TXlsFileStylesVx.GetOrCreateCellStyle: a style object of another registry");
  EXPECT_EQ(Styles.CellStyleCount(), 1);
}

// The hash indexes must answer exactly what a scan of each list by its match
// rule answers: the first equal object, so that no list holds two equal ones.
TEST_F(XlsStylesTest, TheIndexesAnswerWhatAScanOfTheListsWould) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 Random(7);
  // Three spellings of one name leave three distinct names. With 3 sizes, 4 colours and 8 flag
  // combinations there are 288 different fonts, so 2000 draws hit many of them repeatedly.
  const String Names[] = {"Arial", "ARIAL", "arial", "Calibri", "Times"};
  const TColor Colors[] = {clNone, clRed, clBlack, clBlue};
  // decltype(auto) returns a reference into the array, so picking a name copies nothing by itself.
  const auto Pick = [&](auto& Array) -> decltype(auto) { return Array[Random() % std::size(Array)]; };
  for (int I = 0; I < 2000; ++I) {
    const String Name = Pick(Names);
    const Integer Size = 10 + Integer(Random() % 3);
    const TColor Color = Pick(Colors);
    const bool B = Random() % 2, It = Random() % 2, U = Random() % 2;
    const TXlsFileStyleFont* Got = Styles.GetOrCreateFont(Name, Size, Color, B, It, U);
    const TXlsFileStyleFont* Expected = nullptr;
    // The scan runs after the call, so a newly added font finds itself. Had the index missed an
    // equal older font, the scan would stop at that one first and the comparison would fail.
    for (Integer K = 0; K < Styles.FontCount() && !Expected; ++K) {
      const TXlsFileStyleFont* F = Styles.GetFont(K);
      if (AnsiSameText(F->Name(), Name) && F->Size() == Size && F->Color() == Color && F->IsBold() == B &&
          F->IsItalic() == It && F->IsUnderline() == U)
        Expected = F;
    }
    ASSERT_EQ(Got, Expected);

    const TXlsFileStyleFill* Fill =
        Styles.GetOrCreateFill(Pick(Colors), Pick(Colors), TXlsFileStyleFillPatternTypeVx(Random() % 3));
    // Checks the entries before the returned one. An equal fill among them would mean that the
    // lookup skipped it.
    for (Integer K = 0; K < Fill->Index(); ++K) {
      const TXlsFileStyleFill* F = Styles.GetFill(K);
      ASSERT_FALSE(F->Color() == Fill->Color() && F->PatternColor() == Fill->PatternColor() &&
                   F->PatternType() == Fill->PatternType());
    }
    // Repeated fonts must find their existing cell style. The final count comparison depends on
    // this call following every font request, while the default font is covered by the default
    // style.
    PlainStyle(Got);
  }
  // Every font got exactly one plain cell style.
  EXPECT_EQ(Styles.CellStyleCount(), Styles.FontCount());
  for (Integer K = 0; K < Styles.FontCount(); ++K) EXPECT_EQ(Styles.GetFont(K)->Index(), K);
}

TEST(XlsAlignmentTest, TextAlignmentsMapToHorizontalAlignments) {
  EXPECT_EQ(AlignmentToXlsFileCellHorzAlign(taLeftJustify), chaLeftVx);
  EXPECT_EQ(AlignmentToXlsFileCellHorzAlign(taRightJustify), chaRightVx);
  EXPECT_EQ(AlignmentToXlsFileCellHorzAlign(taCenter), chaCenterVx);
  // A value past the three named alignments must fall back to unassigned rather than to some
  // neighbour.
  EXPECT_EQ(AlignmentToXlsFileCellHorzAlign(TAlignment(3)), chaUnassignedVx);
}

TEST(XlsStyleNamesTest, LineStylesAndPatternsHaveTheirFileNames) {
  // A missing line style yields an empty string, whereas a missing fill pattern has the real name
  // "none". Callers can't treat the two alike.
  EXPECT_EQ(XlsFileCellLineStyleNameVx(clsNoneVx), "");
  EXPECT_EQ(XlsFileCellLineStyleNameVx(clsMediumDashDotDotVx), "mediumDashDotDot");
  EXPECT_EQ(XlsFileCellLineStyleNameVx(clsSlantDashDotVx), "slantDashDot");
  EXPECT_EQ(XlsFileFillPatternTypeNameVx(fptNoneVx), "none");
  EXPECT_EQ(XlsFileFillPatternTypeNameVx(fptLightTrellisVx), "lightTrellis");
  EXPECT_EQ(XlsFileFillPatternTypeNameVx(fptGray0625Vx), "gray0625");
}

}  // namespace
}  // namespace vx
