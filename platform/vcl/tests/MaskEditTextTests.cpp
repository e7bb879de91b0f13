// The mask rules of the masked edit, apart from the control.

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Mask.h"

namespace vx {
namespace {

// Types Keys from position 0; '.' in the result marks a refused key.
String TypeInto(const String& Mask, const String& Keys, String* Refused = nullptr) {
  TMaskEditText M;
  M.SetEditMask(Mask);
  std::u32string T = M.EmptyText();
  Integer Pos = 0;
  for (Char C : Utf8Decode(Keys)) {
    // InputChar writes the key into T and returns the position after it, or a negative value for a
    // refusal. Pos then stays put, so the next key is tried at the same place: "1a2b3" in "000"
    // fills 123 and refuses "ab".
    const Integer Next = M.InputChar(T, Pos, C);
    if (Next < 0) {
      if (Refused) AppendUtf8(*Refused, C);
    } else {
      Pos = Next;
    }
  }
  return Utf8Encode(T);
}

TEST(MaskEditText, AcceptsAndRefusesByMask) {
  struct {
    const char* Mask;
    const char* Keys;
    const char* Edit;
    const char* Refused;
  } Cases[] = {
      {"000;1;_", "1a2b3", "123", "ab"},
      {"LLL;1;_", "a1bc", "abc", "1"},
      {"AAA;1;_", "a-1b", "a1b", "-"},
      {"CCC;1;_", "-+ ", "-+ ", ""},
      {"###;1;_", "+x-1", "+-1", "x"},
      {">LLL;1;_", "abc", "ABC", ""},
      {"<LLL;1;_", "ABC", "abc", ""},
      {">L<L<>L;1;_", "aBc", "Abc", ""},
      {"(000) 000;1;_", "123456", "(123) 456", ""},
      {"\\A00;1;_", "12", "A12", ""},  // an escaped mask character is a literal
      {"99/99;1;*", "1/2", "1*/2*", ""},  // a literal typed passes an optional position
      {"00/00;1;_", "1/", "1_/__", "/"},  // but not a required one
      {"00;1;_", "123", "12", "3"},       // full
  };
  // The mask's "/" stands for the date separator, so it is fixed here to keep the expected texts
  // independent of the locale.
  FormatSettings().DateSeparator = U'/';
  for (const auto& C : Cases) {
    String Refused;
    EXPECT_EQ(TypeInto(C.Mask, C.Keys, &Refused), C.Edit) << C.Mask << " " << C.Keys;
    EXPECT_EQ(Refused, C.Refused) << C.Mask << " " << C.Keys;
  }
}

TEST(MaskEditText, LiteralsSkippedWhileTyping) {
  TMaskEditText M;
  M.SetEditMask("(000) 000;1;_");
  std::u32string T = M.EmptyText();
  EXPECT_EQ(M.InputChar(T, 0, U'5'), 2);  // past "(" and the 5
  // In "(000) 000" the literals sit at 0, 4 and 5. Typing at 4 therefore lands on 6 and returns 7.
  EXPECT_EQ(M.InputChar(T, 4, U'7'), 7);  // ") " skipped
  EXPECT_EQ(Utf8Encode(T), "(5__) 7__");
  EXPECT_EQ(M.NextInput(4), 6);
  EXPECT_EQ(M.PrevInput(6), 3);
  // Only the "(" comes before position 1, so there is no earlier input position.
  EXPECT_EQ(M.PrevInput(1), -1);
}

TEST(MaskEditText, TextAndEditTextWithSaveLiteralsAndBlank) {
  struct {
    const char* Mask;
    const char* Text;
    const char* Edit;
    const char* Back;
  } Cases[] = {
      {"(000) 000;1;_", "(12 ) 345", "(12_) 345", "(12 ) 345"},
      {"(000) 000;0;_", "12345", "(123) 45_", "12345"},
      {"(000) 000;0;*", "12", "(12*) ***", "12"},
      {"!999;0;_", "12", "_12", "12"},
      {"LL-LL;1; ", "ab-cd", "ab-cd", "ab-cd"},
  };
  // A round trip from Text to Edit and back. With 1 in the mask's second field the literals belong
  // to Text and an inner blank returns as a space; with 0 only the typed characters return, and
  // the unfilled end is dropped.
  for (const auto& C : Cases) {
    TMaskEditText M;
    M.SetEditMask(C.Mask);
    const std::u32string E = M.EditTextOf(C.Text);
    EXPECT_EQ(Utf8Encode(E), C.Edit) << C.Mask;
    EXPECT_EQ(M.TextOf(E), C.Back) << C.Mask;
  }
}

TEST(MaskEditText, ClearAndValidate) {
  TMaskEditText M;
  M.SetEditMask("00-99;1;_");
  std::u32string T = M.EditTextOf("12-34");
  EXPECT_EQ(M.FirstInvalid(T), -1);
  M.ClearRange(T, 1, 4);
  // The end of the range is exclusive: positions 1 to 3 are cleared, the literal at 2 stays, and
  // the 4 at position 4 is untouched.
  EXPECT_EQ(Utf8Encode(T), "1_-_4");
  EXPECT_EQ(M.FirstInvalid(T), 1);  // a required digit is blank
  T = M.EditTextOf("12-");
  EXPECT_EQ(M.FirstInvalid(T), -1);  // optional digits may stay blank
}

TEST(MaskEditText, NormalizeKeepsLayout) {
  TMaskEditText M;
  M.SetEditMask("00:00;1;_");
  FormatSettings().TimeSeparator = U':';
  M.SetEditMask("00:00;1;_");
  // Characters are taken by position: the 3 falls on the ":" and is lost, and 6 and 7 lie beyond
  // the layout. A short text is filled up with blanks.
  EXPECT_EQ(Utf8Encode(M.Normalize(Utf8Decode("1234567"))), "12:45");
  EXPECT_EQ(Utf8Encode(M.Normalize(Utf8Decode("1"))), "1_:__");
}

TEST(MaskEditText, MaskDoFormatText) {
  // The blank passed as an argument wins over the "_" in the mask.
  EXPECT_EQ(MaskDoFormatText("000-000;0;_", "12345", U'#'), "123-45#");
  EXPECT_EQ(MaskDoFormatText("", "free", U'_'), "free");
}

}  // namespace
}  // namespace vx
