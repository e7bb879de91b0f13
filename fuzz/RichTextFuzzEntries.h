#pragma once
// The entry point of the rich-text fuzzer, shared by the libFuzzer target
// and by the corpus test that replays testdata/richtext/ in every normal
// test run (see FuzzSupport.h).
//
// The input is read as RTF into a document. What reads must be a whole
// document (one paragraph format per paragraph, valid characters) and must
// survive the writer: its RTF reads back to the same text, formats and
// paragraphs.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/RichText.h"

namespace vx::fuzz {

inline void CheckWholeDocument(const TRichTextDoc& Doc) {
  Integer Marks = 0;
  for (Char C : Doc.Chars()) {
    if (C == U'\r') ++Marks;
    if (C > 0x10FFFF || (C >= 0xD800 && C < 0xE000)) InvariantBroken("the text holds a code point that is none");
  }
  if (Doc.ParagraphCount() != Marks + 1) InvariantBroken("paragraphs and paragraph marks disagree");
}

inline bool SameDocument(const TRichTextDoc& A, const TRichTextDoc& B) {
  if (A.Chars() != B.Chars() || A.ParagraphCount() != B.ParagraphCount()) return false;
  for (Integer I = 0; I < A.Length(); ++I)
    if (!(A.CharFormat(I) == B.CharFormat(I))) return false;
  for (Integer P = 0; P < A.ParagraphCount(); ++P)
    if (!(A.ParaFormat(P) == B.ParaFormat(P))) return false;
  return true;
}

inline int FuzzRichTextReader(const uint8_t* Data, size_t Size) {
  const String Rtf(reinterpret_cast<const char*>(Data), Size);
  TRichTextDoc Doc;
  try {
    Doc.ReadRtf(Rtf);
  } catch (const Exception&) {
    if (Doc.Length() != 0 || Doc.ParagraphCount() != 1) InvariantBroken("a failed read changed the document");
    return 0;
  }
  CheckWholeDocument(Doc);
  const String Written = Doc.WriteRtf();
  TRichTextDoc Again;
  try {
    Again.ReadRtf(Written);
  } catch (const Exception&) {
    InvariantBroken("the RTF the writer wrote did not read back");
    return 0;
  }
  if (!SameDocument(Doc, Again)) InvariantBroken("writing and reading changed the document");
  (void)Doc.PlainText();
  return 0;
}

}  // namespace vx::fuzz
