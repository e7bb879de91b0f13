// The data grid's print component outside a print run: margins and their
// units, what it writes to a form, the grid reference, the substitute
// pairs, and the rich texts kept in a hidden rich edit.

#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "printing/PrnDbgvx.h"
#include "printing/tests/PrnDbgvxTestSupport.h"

namespace vx::test {
namespace {

// Exercises the print component through its properties, its form text and two runs that must
// record no page, then the TRichEditStrings class that holds its rich texts. Streaming is checked
// in both directions: FormTextOf gives the text of a component, and ReadFormText fills a second
// component from it, whose values are then compared. The behaviour tests are mostly tables of
// cases, each run on a fresh object so that no case sees the state of an earlier one. The helper
// below turns a double into the Currency type that margins are stored and compared in.
Currency Cur(double V) { return Currency::FromDouble(V); }

using PrnDbgvxComponentTest = PrnDbgvxRunFixture;

TEST_F(PrnDbgvxComponentTest, ANewComponentHasMarginsOf2AndWritesThemOnlyWhenChanged) {
  auto C = std::make_unique<TPrintDBGridVx>(nullptr);
  TPageParams* P = C->Page();
  EXPECT_EQ(P->LeftMargin(), Cur(2));
  EXPECT_EQ(P->RightMargin(), Cur(2));
  EXPECT_EQ(P->TopMargin(), Cur(2));
  EXPECT_EQ(P->BottomMargin(), Cur(2));
  EXPECT_EQ(C->Units(), MM);
  EXPECT_TRUE(C->Options().Empty());
  EXPECT_EQ(C->DBGridVx(), nullptr);

  // A margin still at its default of 2 is left out of the form text, so no name containing
  // "Margin" may appear.
  const String Plain = FormTextOf(C.get());
  EXPECT_EQ(Plain.find("Margin"), String::npos) << Plain;
  // Options and Units are always written.
  EXPECT_NE(Plain.find("Units = MM"), String::npos) << Plain;
  EXPECT_NE(Plain.find("Options = []"), String::npos) << Plain;
  // Empty rich texts write neither binary property.
  EXPECT_EQ(Plain.find("GridText_Data"), String::npos) << Plain;

  // Only the left margin changes, so the right one must still be missing from the text. Currency
  // is written in ten-thousandths: 2.5 becomes 25000c.
  P->SetLeftMargin(Cur(2.5));
  const String Changed = FormTextOf(C.get());
  EXPECT_NE(Changed.find("Page.LeftMargin = 25000c"), String::npos) << Changed;
  EXPECT_EQ(Changed.find("RightMargin"), String::npos) << Changed;
}

// Despite its name, the unit MM holds margins in centimetres: one inch converts to 2.54.
TEST_F(PrnDbgvxComponentTest, ChangingUnitsConvertsTheMargins) {
  struct TCase {
    const char* Name;
    TMeasureUnits From, To;
    double Margin, Expected;
  };
  // 2 / 2.54 is 0.78740..., which Currency's four decimals hold as 0.7874. Setting the unit
  // already in use must not convert a second time.
  const TCase Cases[] = {
      {"centimetres to inches", MM, Inches, 2, 0.7874},
      {"inches to centimetres", Inches, MM, 1, 2.54},
      {"the same unit again", MM, MM, 2, 2},
      {"a margin of 0", MM, Inches, 0, 0},
  };
  for (const TCase& T : Cases) {
    SCOPED_TRACE(T.Name);
    TPrintDBGridVx C(nullptr);
    // The starting unit comes before the margins because SetUnits converts whatever margins are
    // there. Set afterwards, it would turn the inch case's 1 into 0.3937 before the conversion
    // under test.
    if (T.From != MM) C.SetUnits(T.From);
    TPageParams* P = C.Page();
    P->SetLeftMargin(Cur(T.Margin));
    P->SetRightMargin(Cur(T.Margin));
    P->SetTopMargin(Cur(T.Margin));
    P->SetBottomMargin(Cur(T.Margin));
    C.SetUnits(T.To);
    EXPECT_EQ(C.Units(), T.To);
    EXPECT_EQ(P->LeftMargin(), Cur(T.Expected));
    EXPECT_EQ(P->RightMargin(), Cur(T.Expected));
    EXPECT_EQ(P->TopMargin(), Cur(T.Expected));
    EXPECT_EQ(P->BottomMargin(), Cur(T.Expected));
  }
}

TEST_F(PrnDbgvxComponentTest, UnitsReadFromAFormChangeNoMargin) {
  TPrintDBGridVx Source(nullptr);
  Source.SetUnits(Inches);
  Source.Page()->SetLeftMargin(Cur(1.5));
  Source.Page()->SetTopMargin(Cur(0.5));
  const String Text = FormTextOf(&Source);

  // The reading component starts in MM with margins of 2. If reading Units converted as SetUnits
  // does, a left margin of 1.5 read before it would end as about 0.59.
  TPrintDBGridVx Read(nullptr);
  ReadFormText(&Read, Text);
  EXPECT_EQ(Read.Units(), Inches);
  EXPECT_EQ(Read.Page()->LeftMargin(), Cur(1.5));
  EXPECT_EQ(Read.Page()->TopMargin(), Cur(0.5));
  // Switching Source to inches converted its other margins; they are read as written.
  EXPECT_EQ(Read.Page()->RightMargin(), Cur(0.7874));
}

TEST_F(PrnDbgvxComponentTest, FreeingTheGridClearsTheReferenceAndPrintingDoesNothing) {
  Fill(3);
  ASSERT_EQ(Printer->DBGridVx(), Grid);
  // The component must drop its reference by itself when the grid is destroyed. The fixture's own
  // pointer does not follow the delete and is cleared by hand.
  delete Grid;
  Grid = nullptr;
  EXPECT_EQ(Printer->DBGridVx(), nullptr);
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Preview->RecordedPageCount(), 0);
}

TEST_F(PrnDbgvxComponentTest, NothingIsPrintedWithoutAnOpenDataSet) {
  Fill(3);
  DS->Close();
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Preview->RecordedPageCount(), 0);
  // The second way to have no data: the grid has no data source at all, rather than one with a
  // closed data set.
  Grid->SetDataSource(nullptr);
  Printer->PrintTo(Preview.get());
  EXPECT_EQ(Preview->RecordedPageCount(), 0);
}

TEST_F(PrnDbgvxComponentTest, SetSubstitutesTakesPairsAndKeepsThemOnBadInput) {
  TPrintDBGridVx C(nullptr);
  // The list of names does not exist until substitutes are first set, so callers must allow for
  // null.
  EXPECT_EQ(C.SubstitutesNames(), nullptr);
  // Names and values alternate in one flat list: four elements give two pairs, held at equal
  // indexes in two parallel lists.
  C.SetSubstitutes({Variant("%Name%"), Variant("Smith"), Variant("%Sum%"), Variant(12)});
  ASSERT_NE(C.SubstitutesNames(), nullptr);
  ASSERT_EQ(C.SubstitutesNames()->Count(), 2);
  EXPECT_EQ(C.SubstitutesNames()->Strings(1), "%Sum%");
  // A value that is not a string is taken as its text.
  EXPECT_EQ(C.SubstitutesValues()->Strings(1), "12");

  // A second call replaces the earlier pairs instead of adding to them, so the count drops from 2
  // to 1.
  C.SetSubstitutes({Variant("%A%"), Variant("a")});
  ASSERT_EQ(C.SubstitutesNames()->Count(), 1);
  EXPECT_EQ(C.SubstitutesValues()->Strings(0), "a");

  try {
    // Three elements leave %B% without a value. The whole call is refused, including its complete
    // first pair, so %A% keeps "a" and does not become "b".
    C.SetSubstitutes({Variant("%A%"), Variant("b"), Variant("%B%")});
    // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
    FAIL() << "an odd number of elements was taken";
  } catch (const EArgumentException& E) {
    EXPECT_EQ(E.Message(), "SetSubstitutes expects pairs of names and values");
  }
  ASSERT_EQ(C.SubstitutesNames()->Count(), 1);
  EXPECT_EQ(C.SubstitutesNames()->Strings(0), "%A%");
  EXPECT_EQ(C.SubstitutesValues()->Strings(0), "a");
}

TEST_F(PrnDbgvxComponentTest, RichTextsTravelThroughTheForm) {
  TPrintDBGridVx Source(nullptr);
  Source.BeforeGridText()->SetText("Letter head\nsecond line");
  const String Text = FormTextOf(&Source);
  EXPECT_NE(Text.find("BeforeGridText_Data"), String::npos);
  // Each rich text is written on its own: the empty one after the grid leaves no property even
  // though the other is present.
  EXPECT_EQ(Text.find("AfterGridText_Data"), String::npos);

  TPrintDBGridVx Read(nullptr);
  ReadFormText(&Read, Text);
  ASSERT_EQ(Read.BeforeGridText()->Count(), 2);
  EXPECT_EQ(Read.BeforeGridText()->Strings(0), "Letter head");
  EXPECT_EQ(Read.BeforeGridText()->Strings(1), "second line");
  EXPECT_EQ(Read.AfterGridText()->Count(), 0);
}

TEST_F(PrnDbgvxComponentTest, PlainTextGivenToTheSetterLoadsAsPlainText) {
  TStringList Plain;
  Plain.SetText("one\ntwo");
  TRichEditStrings From;
  // The source lines carry no formatting, so the setter is given text that began as a plain string
  // list.
  From.Assign(&Plain);
  Printer->SetBeforeGridText(&From);
  ASSERT_EQ(Printer->BeforeGridText()->Count(), 2);
  EXPECT_EQ(Printer->BeforeGridText()->Strings(1), "two");

  // Bytes that are not RTF, streamed in directly, become the text.
  TStringStream Stream("alpha\r\nbeta");
  Printer->AfterGridText()->LoadFromStream(&Stream);
  // The carriage return and line feed together count as one break, giving two lines and no empty
  // one between them.
  ASSERT_EQ(Printer->AfterGridText()->Count(), 2);
  EXPECT_EQ(Printer->AfterGridText()->Strings(0), "alpha");
  EXPECT_EQ(Printer->AfterGridText()->Strings(1), "beta");
}

// ---------------------------------------------------------------------------
// The lines of the hidden rich edit

TEST(RichEditStringsTest, EditsLines) {
  struct TCase {
    const char* Name;
    std::function<void(TRichEditStrings&)> Edit;
    std::vector<String> Lines;
  };
  // Indexes out of range are ignored without an exception: Insert at -1 and Delete at 5 leave the
  // lines alone. A final break ends the last line and does not start an empty third one.
  const TCase Cases[] = {
      {"add three", [](TRichEditStrings& S) { S.Add("a"); S.Add("b"); S.Add("c"); }, {"a", "b", "c"}},
      {"insert in front", [](TRichEditStrings& S) { S.Add("b"); S.Insert(0, "a"); }, {"a", "b"}},
      {"insert in the middle", [](TRichEditStrings& S) { S.Add("a"); S.Add("c"); S.Insert(1, "b"); }, {"a", "b", "c"}},
      {"a negative index inserts nothing", [](TRichEditStrings& S) { S.Add("a"); S.Insert(-1, "x"); }, {"a"}},
      {"delete the middle", [](TRichEditStrings& S) { S.SetText("a\nb\nc"); S.Delete(1); }, {"a", "c"}},
      {"delete the last", [](TRichEditStrings& S) { S.SetText("a\nb"); S.Delete(1); }, {"a"}},
      {"delete a missing line", [](TRichEditStrings& S) { S.SetText("a"); S.Delete(5); }, {"a"}},
      {"put", [](TRichEditStrings& S) { S.SetText("a\nb"); S.SetStrings(1, "beta"); }, {"a", "beta"}},
      {"clear", [](TRichEditStrings& S) { S.SetText("a\nb"); S.Clear(); }, {}},
      {"text with a final break", [](TRichEditStrings& S) { S.SetText("a\nb\n"); }, {"a", "b"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TRichEditStrings S;
    C.Edit(S);
    // The count is asserted first, so the loop never asks for a line that is not there.
    ASSERT_EQ(S.Count(), Integer(C.Lines.size()));
    for (std::size_t I = 0; I < C.Lines.size(); ++I) EXPECT_EQ(S.Strings(Integer(I)), C.Lines[I]);
  }
}

TEST(RichEditStringsTest, ReplaceFindsEveryOccurrenceAndEnds) {
  struct TCase {
    const char* Name;
    const char* Text;
    const char* Search;
    const char* Replace;
    const char* Expected;
    bool Found;
  };
  // When the value contains the name, as [%n%] does, the search must go on after the inserted
  // text. Starting again inside it would find %n% each time and never end.
  const TCase Cases[] = {
      {"every occurrence, any letter case", "Dear %name%, %NAME% and %Name%", "%name%", "Ann",
       "Dear Ann, Ann and Ann", true},
      {"a value holding its name", "x %n% y %n%", "%n%", "[%n%]", "x [%n%] y [%n%]", true},
      {"an empty name replaces nothing", "abc", "", "z", "abc", false},
      {"a name not in the text", "abc", "%q%", "z", "abc", false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TRichEditStrings S;
    S.SetText(C.Text);
    // With the empty set of search types letter case does not matter, which lets %name% match
    // %NAME%. The result is negative when nothing was replaced, and that includes an empty search
    // text.
    const Integer R = S.Replace(C.Search, C.Replace, 0, -1, TSearchTypes(), true);
    EXPECT_EQ(R >= 0, C.Found);
    EXPECT_EQ(S.Strings(0), C.Expected);
  }
}

TEST(RichEditStringsTest, StreamsRtfAndKeepsFormatting) {
  TRichEditStrings S;
  S.SetText("bold words");
  TMemoryStream M;
  S.SaveToStream(&M);
  // The stream's memory is not a terminated string, so its size is passed along.
  const String Rtf(static_cast<const char*>(M.Memory()), std::size_t(M.Size()));
  // Searching backwards from position 0 can only match at the very start, which makes this a test
  // for the prefix.
  EXPECT_EQ(Rtf.rfind("{\\rtf", 0), 0u) << Rtf;
  TRichEditStrings Back;
  // Saving leaves the position at the end of the stream; without going back, the load would find
  // nothing to read.
  M.SetPosition(0);
  Back.LoadFromStream(&M);
  ASSERT_EQ(Back.Count(), 1);
  EXPECT_EQ(Back.Strings(0), "bold words");
}

TEST(RichEditStringsTest, PlainTextTakesItsEncodingFromTheByteOrderMark) {
  struct TCase {
    const char* Name;
    std::vector<unsigned char> Bytes;
  };
  // Each case holds the same two lines, "aé" and "c", with é as E9 in UTF-16 and C3 A9 in UTF-8.
  // The breaks differ on purpose: CR LF, LF alone and CR alone each end one line. Bytes without a
  // mark are read as UTF-8.
  const TCase Cases[] = {
      {"UTF-16 little endian", {0xFF, 0xFE, 'a', 0, 0xE9, 0, '\r', 0, '\n', 0, 'c', 0}},
      {"UTF-16 big endian", {0xFE, 0xFF, 0, 'a', 0, 0xE9, 0, '\n', 0, 'c'}},
      {"UTF-8", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9, '\r', 'c'}},
      {"no mark", {'a', 0xC3, 0xA9, '\n', 'c'}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMemoryStream M;
    M.WriteBuffer(C.Bytes.data(), Int64(C.Bytes.size()));
    M.SetPosition(0);
    TRichEditStrings S;
    S.LoadFromStream(&M);
    ASSERT_EQ(S.Count(), 2);
    // Lines come back as UTF-8 whatever the source encoding, and the mark itself is not part of
    // the first line.
    EXPECT_EQ(S.Strings(0), "a\xC3\xA9");
    EXPECT_EQ(S.Strings(1), "c");
  }
}

}  // namespace
}  // namespace vx::test
