#pragma once
// The formatted text of a rich edit, apart from the control: characters
// in runs of one character format, paragraphs with a paragraph format each, and
// reading and writing of the RTF subset the library exchanges (font table,
// colour table, bold, italic, underline, strike-out, font, size, colour,
// paragraph alignment and indents, Unicode escapes).
//
// Paragraphs end in a single CR, as in the rich edit control; positions are
// 0-based code-point indexes.

#include <string>
#include <vector>

#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

namespace vx {

struct TRichCharFormat {
  String Name = "Tahoma";
  Integer Size = 8;  // points
  TFontStyles Style;
  TColor Color = clWindowText;
  TFontCharset Charset = 1;
  TFontPitch Pitch = fpDefault;
  friend bool operator==(const TRichCharFormat&, const TRichCharFormat&) = default;
};

// Alignment uses the order of TAlignment: left, right, centre.
struct TRichParaFormat {
  Integer Alignment = 0;
  Integer FirstIndent = 0;  // points, as TParaAttributes counts them
  Integer LeftIndent = 0;
  Integer RightIndent = 0;
  bool Bullet = false;
  friend bool operator==(const TRichParaFormat&, const TRichParaFormat&) = default;
};

class TRichTextDoc {
 public:
  TRichTextDoc() = default;

  const std::u32string& Chars() const { return FText; }
  String Text() const;
  Integer Length() const { return static_cast<Integer>(FText.size()); }
  void Clear();

  // The format of new text typed where there is none yet.
  const TRichCharFormat& DefaultFormat() const { return FDefault; }
  void SetDefaultFormat(const TRichCharFormat& Value);
  // Differs after every change of the text or its formats from what it was
  // before, in this document and in any copy: what is measured from the
  // formats is kept until then.
  UInt64 Revision() const { return FRevision; }

  // Takes over a change of the plain text made elsewhere (typing, undo):
  // the characters that both texts share at the start and at the end keep
  // their formats; new characters take Insert's format, or without one that
  // of the character before them.
  void Sync(const std::u32string& NewText, const TRichCharFormat* Insert = nullptr);
  // Replaces [Start, Start + Count) with S in format F. Line breaks of S
  // (CR LF, LF) become paragraph ends.
  void Replace(Integer Start, Integer Count, const std::u32string& S, const TRichCharFormat& F);

  const TRichCharFormat& CharFormat(Integer Pos) const;
  void SetCharFormat(Integer Start, Integer Count, const TRichCharFormat& F);
  // Where the run of characters in the format of Pos ends: the first
  // position after Pos in another format, or Length(). Walks the formats a
  // run at a time: for (I = 0; I < Length(); I = RunEnd(I)).
  Integer RunEnd(Integer Pos) const;
  // The runs of one format; neighbours always differ, so a text in one
  // format is one run whatever its length.
  Integer RunCount() const { return static_cast<Integer>(FRuns.size()); }
  // The format typing at Pos gets: that of the character before Pos.
  TRichCharFormat FormatAt(Integer Pos) const;

  Integer ParagraphCount() const;
  Integer ParagraphFromChar(Integer Pos) const;
  const TRichParaFormat& ParaFormat(Integer Paragraph) const;
  void SetParaFormat(Integer Paragraph, const TRichParaFormat& F);
  // Start and length (without the CR) of a paragraph.
  void ParagraphRange(Integer Paragraph, Integer& Start, Integer& Len) const;

  // RTF. ReadRtf raises EOutOfResources with SRichEditLoadFail for text that
  // is not an RTF document or whose groups do not close; the document is
  // unchanged then.
  String WriteRtf() const;
  void ReadRtf(const String& Rtf);
  // Plain text: paragraphs separated by CR LF.
  String PlainText() const;
  void SetPlainText(const String& Value);

 private:
  struct TRun {
    Integer Start;
    TRichCharFormat Format;
  };
  void Splice(Integer Start, Integer Count, const std::u32string& S, const TRichCharFormat& F);
  std::size_t RunAt(Integer Pos) const;
  std::size_t SplitAt(Integer Pos);
  void MergeAt(std::size_t Run);
  void Touch();

  std::u32string FText;
  // Sorted by Start, the first at 0, neighbours in different formats; empty
  // with the text.
  std::vector<TRun> FRuns;
  std::vector<TRichParaFormat> FParas{TRichParaFormat{}};  // one per paragraph
  TRichCharFormat FDefault;
  UInt64 FRevision = 0;
};

// S with its line breaks (CR LF, LF) as the single CR that ends a paragraph.
std::u32string ToParagraphMarks(const std::u32string& S);

// Whether Text starts as an RTF document does ("{\rtf" or "{\urtf").
bool IsRtfText(const String& Text);

}  // namespace vx
