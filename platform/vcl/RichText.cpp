/*
 * Holds formatted text as characters, runs of character formats and a list of paragraph formats,
 * and converts them to and from RTF. Edits of the characters go through Splice, which changes all
 * three together; SplitAt and MergeAt cut and rejoin the runs around a change so that neighbours
 * keep different formats. ReadRtf instead builds new text, runs and paragraphs in locals and
 * installs them at the end. Two rules hold between the parts: a text that is not empty has a run
 * starting at 0, and there is one paragraph more than there are CR marks.
 */
#include "platform/vcl/RichText.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

namespace {

constexpr Char ParaMark = U'\r';

// Bytes 0x80 to 0x9F of code page 1252; the rest of the page is Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Byte 0x80 gives U+20AC through the table, while 0xE9 is U+00E9 as it stands. Bytes the page
// leaves undefined, such as 0x81, map to themselves.
Char Cp1252ToChar(unsigned B) { return (B >= 0x80 && B < 0xA0) ? Char(Cp1252High[B - 0x80]) : Char(B); }

// The caller keeps From + Count within S; the iterators are not checked.
Integer CountMarks(const std::u32string& S, std::size_t From, std::size_t Count) {
  return static_cast<Integer>(std::count(S.begin() + std::ptrdiff_t(From), S.begin() + std::ptrdiff_t(From + Count), ParaMark));
}

// A set high byte marks a value that is no plain RGB colour. The RTF colour table cannot express
// it, so WriteRtf sends it as the automatic colour.
bool IsSystemColor(TColor C) { return (static_cast<UInt32>(C) & 0xFF000000u) != 0; }

// A character below 0x80 as RTF's \'XX.
String HexEscape(Char C) {
  static constexpr char Hex[] = "0123456789abcdef";
  return String{'\\', '\'', Hex[(C >> 4) & 0xF], Hex[C & 0xF]};
}

// Takes both cases, and returns -1 for anything else, which ReadRtf turns into a load failure.
int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

}  // namespace

// "a\r\nb\nc" becomes "a\rb\rc". A lone CR is already a mark and passes through, and the result is
// never longer than S.
std::u32string ToParagraphMarks(const std::u32string& S) {
  std::u32string R;
  R.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] == U'\r' && I + 1 < S.size() && S[I + 1] == U'\n') {
      R += ParaMark;
      ++I;
    } else if (S[I] == U'\n') {
      R += ParaMark;
    } else {
      R += S[I];
    }
  }
  return R;
}

bool IsRtfText(const String& Text) { return Text.rfind("{\\rtf", 0) == 0 || Text.rfind("{\\urtf", 0) == 0; }

String TRichTextDoc::Text() const { return Utf8Encode(FText); }

void TRichTextDoc::Touch() {
  // One count for all documents: a copy changed on its own never repeats one.
  static std::atomic<UInt64> LastRevision{0};
  // The first number handed out is 1, so 0 stays with documents that were never changed.
  FRevision = ++LastRevision;
}

void TRichTextDoc::SetDefaultFormat(const TRichCharFormat& Value) {
  FDefault = Value;
  Touch();
}

// The default format survives. One default paragraph remains because even an empty text has a
// paragraph, and Splice and WriteRtf index FParas relying on that.
void TRichTextDoc::Clear() {
  Touch();
  FText.clear();
  FRuns.clear();
  FParas.assign(1, TRichParaFormat{});
}

// The run that holds the character at Pos (0 <= Pos < Length()).
std::size_t TRichTextDoc::RunAt(Integer Pos) const {
  // Finds the first run that starts after Pos and steps back one. With runs at 0, 5 and 9, Pos 7
  // finds the run at 9 and yields index 1. The step back is valid only because the first run
  // starts at 0.
  auto It = std::upper_bound(FRuns.begin(), FRuns.end(), Pos,
                             [](Integer P, const TRun& R) { return P < R.Start; });
  return std::size_t(It - FRuns.begin()) - 1;
}

// Makes a run start at Pos (0 <= Pos <= Length()) and returns its index,
// FRuns.size() for Pos at the end.
std::size_t TRichTextDoc::SplitAt(Integer Pos) {
  if (Pos >= Length()) return FRuns.size();
  const std::size_t I = RunAt(Pos);
  if (FRuns[I].Start == Pos) return I;
  // Both halves have the same format for now, which breaks the rule on neighbours until the caller
  // changes one of them or calls MergeAt.
  FRuns.insert(FRuns.begin() + std::ptrdiff_t(I) + 1, TRun{Pos, FRuns[I].Format});
  return I + 1;
}

// Joins the run at Run with its neighbours where their formats are equal.
void TRichTextDoc::MergeAt(std::size_t Run) {
  // An edit that reaches the end of the text leaves no run at this index.
  if (Run >= FRuns.size()) return;
  // The following run is checked first: erasing it leaves the index Run valid for the comparison
  // with the previous one.
  if (Run + 1 < FRuns.size() && FRuns[Run + 1].Format == FRuns[Run].Format)
    FRuns.erase(FRuns.begin() + std::ptrdiff_t(Run) + 1);
  if (Run > 0 && FRuns[Run - 1].Format == FRuns[Run].Format) FRuns.erase(FRuns.begin() + std::ptrdiff_t(Run));
}

// S must already have its paragraph ends as single CRs, since only those are counted as new
// paragraphs. The revision moves on even when nothing is removed or inserted.
void TRichTextDoc::Splice(Integer Start, Integer Count, const std::u32string& S, const TRichCharFormat& F) {
  Touch();
  Start = std::clamp<Integer>(Start, 0, Length());
  Count = std::clamp<Integer>(Count, 0, Length() - Start);
  // The paragraph and the removed marks have to be counted before FText changes. Keep is a copy,
  // because FParas is rearranged below.
  const Integer Para = ParagraphFromChar(Start);
  const Integer Removed = CountMarks(FText, std::size_t(Start), std::size_t(Count));
  const Integer Added = CountMarks(S, 0, S.size());
  const TRichParaFormat Keep = FParas[std::size_t(Para)];
  if (Count > 0) {
    // Start is split first: a split further on inserts only behind First, so that index stays
    // right.
    const std::size_t First = SplitAt(Start), Last = SplitAt(Start + Count);
    FRuns.erase(FRuns.begin() + std::ptrdiff_t(First), FRuns.begin() + std::ptrdiff_t(Last));
    for (std::size_t I = First; I < FRuns.size(); ++I) FRuns[I].Start -= Count;
    FText.erase(std::size_t(Start), std::size_t(Count));
    // The runs on either side of the removed part now touch and may have the same format.
    if (First > 0) MergeAt(First);
  }
  if (!S.empty()) {
    // Inserting 3 characters at 4 into a single run at 0 splits it into 0 and 4, moves the second
    // to 7 and puts the new run at 4. MergeAt then joins it again if its format equals a
    // neighbour's.
    const std::size_t At = SplitAt(Start);
    for (std::size_t I = At; I < FRuns.size(); ++I) FRuns[I].Start += Integer(S.size());
    FRuns.insert(FRuns.begin() + std::ptrdiff_t(At), TRun{Start, F});
    FText.insert(std::size_t(Start), S);
    MergeAt(At);
  }
  // Joined paragraphs keep the first one's format; new ones copy it.
  FParas.erase(FParas.begin() + Para + 1, FParas.begin() + Para + 1 + Removed);
  FParas.insert(FParas.begin() + Para + 1, std::size_t(Added), Keep);
}

void TRichTextDoc::Replace(Integer Start, Integer Count, const std::u32string& S, const TRichCharFormat& F) {
  Splice(Start, Count, ToParagraphMarks(S), F);
}

// Reduces the difference to one replaced stretch between the common start and the common end, so
// formats outside it are untouched.
void TRichTextDoc::Sync(const std::u32string& NewText, const TRichCharFormat* Insert) {
  const std::size_t OldLen = FText.size(), NewLen = NewText.size();
  std::size_t P = 0;
  while (P < OldLen && P < NewLen && FText[P] == NewText[P]) ++P;
  // The suffix may not reach back into the prefix. For "aa" changed to "aaa" the prefix takes 2,
  // which leaves 0 for the suffix, and one "a" is inserted at 2.
  std::size_t Sfx = 0;
  while (Sfx < OldLen - P && Sfx < NewLen - P && FText[OldLen - 1 - Sfx] == NewText[NewLen - 1 - Sfx]) ++Sfx;
  // Equal texts return before Splice, so the revision does not change.
  if (P == OldLen && P == NewLen) return;
  const TRichCharFormat F = Insert ? *Insert : FormatAt(Integer(P));
  Splice(Integer(P), Integer(OldLen - P - Sfx), NewText.substr(P, NewLen - P - Sfx), F);
}

// The reference points into the runs or to the default format, so it must not be kept across a
// change of the document.
const TRichCharFormat& TRichTextDoc::CharFormat(Integer Pos) const {
  if (Pos < 0 || Pos >= Length()) return FDefault;
  return FRuns[RunAt(Pos)].Format;
}

void TRichTextDoc::SetCharFormat(Integer Start, Integer Count, const TRichCharFormat& F) {
  Start = std::clamp<Integer>(Start, 0, Length());
  Count = std::clamp<Integer>(Count, 0, Length() - Start);
  // Returns before Touch, and guarantees that First below is a real run.
  if (Count == 0) return;
  Touch();
  const std::size_t First = SplitAt(Start), Last = SplitAt(Start + Count);
  FRuns[First].Format = F;
  // The first run of the range takes the new format and now covers the whole range, so the other
  // runs inside it go. Their text stays.
  FRuns.erase(FRuns.begin() + std::ptrdiff_t(First) + 1, FRuns.begin() + std::ptrdiff_t(Last));
  MergeAt(First);
}

Integer TRichTextDoc::RunEnd(Integer Pos) const {
  if (Pos >= Length()) return Length();
  if (Pos < 0) Pos = 0;
  const std::size_t I = RunAt(Pos);
  return I + 1 < FRuns.size() ? FRuns[I + 1].Start : Length();
}

TRichCharFormat TRichTextDoc::FormatAt(Integer Pos) const {
  if (Pos > 0 && Pos <= Length()) return CharFormat(Pos - 1);
  // Nothing precedes position 0, so text typed there takes the format of the first character.
  if (Length() > 0) return FRuns[0].Format;
  return FDefault;
}

Integer TRichTextDoc::ParagraphCount() const { return static_cast<Integer>(FParas.size()); }

// A CR belongs to the paragraph it ends: in "a\rb" positions 0 and 1 are in paragraph 0 and
// position 2 is in paragraph 1. It counts from the start of the text, so the cost grows with Pos.
Integer TRichTextDoc::ParagraphFromChar(Integer Pos) const {
  Pos = std::clamp<Integer>(Pos, 0, Length());
  return CountMarks(FText, 0, std::size_t(Pos));
}

const TRichParaFormat& TRichTextDoc::ParaFormat(Integer Paragraph) const {
  return FParas[std::size_t(std::clamp<Integer>(Paragraph, 0, ParagraphCount() - 1))];
}

// An index out of range is ignored here, while ParaFormat clamps it to the nearest paragraph.
void TRichTextDoc::SetParaFormat(Integer Paragraph, const TRichParaFormat& F) {
  if (Paragraph < 0 || Paragraph >= ParagraphCount()) return;
  FParas[std::size_t(Paragraph)] = F;
  Touch();
}

// A number past the end gives the last paragraph, a negative one the first.
void TRichTextDoc::ParagraphRange(Integer Paragraph, Integer& Start, Integer& Len) const {
  Integer P = 0;
  Start = 0;
  for (Integer I = 0; I < Length() && P < Paragraph; ++I)
    if (FText[std::size_t(I)] == ParaMark) {
      ++P;
      Start = I + 1;
    }
  Integer E = Start;
  while (E < Length() && FText[std::size_t(E)] != ParaMark) ++E;
  Len = E - Start;
}

String TRichTextDoc::PlainText() const {
  String R;
  for (Char C : FText) {
    if (C == ParaMark) R += "\r\n"; else AppendUtf8(R, C);
  }
  return R;
}

void TRichTextDoc::SetPlainText(const String& Value) {
  Clear();
  Splice(0, 0, ToParagraphMarks(Utf8Decode(Value)), FDefault);
}

// ---------------------------------------------------------------------------
// Writing

String TRichTextDoc::WriteRtf() const {
  // The key holds all three parts because \f selects them together; one name with two charsets
  // needs two table entries.
  struct TFontKey {
    String Name;
    TFontCharset Charset;
    TFontPitch Pitch;
    bool operator<(const TFontKey& O) const {
      return std::tie(Name, Charset, Pitch) < std::tie(O.Name, O.Charset, O.Pitch);
    }
  };
  std::vector<TFontKey> Fonts;
  std::map<TFontKey, Integer> FontIndex;
  std::vector<TColor> Colors;  // entry 0 is the automatic colour
  auto FontOf = [&](const TRichCharFormat& F) {
    const TFontKey K{F.Name, F.Charset, F.Pitch};
    auto It = FontIndex.find(K);
    if (It != FontIndex.end()) return It->second;
    Fonts.push_back(K);
    return FontIndex[K] = Integer(Fonts.size() - 1);
  };
  // Returns the index \cf uses, which is one more than the position in Colors because of the
  // automatic entry.
  auto ColorOf = [&](TColor C) -> Integer {
    if (IsSystemColor(C)) return 0;
    auto It = std::find(Colors.begin(), Colors.end(), C);
    if (It != Colors.end()) return Integer(It - Colors.begin()) + 1;
    Colors.push_back(C);
    return Integer(Colors.size());
  };
  // Registered first so that the default format's font gets number 0, which the header names in
  // \deff0.
  FontOf(FDefault);
  for (const TRun& R : FRuns) {
    FontOf(R.Format);
    ColorOf(R.Format.Color);
  }

  String Body;
  // Set after a control word. Text directly behind it would be read as part of the word or its
  // number, so EmitChar puts a space there, which the reader consumes.
  bool NeedSpace = false;
  auto Word = [&](const String& W) {
    Body += W;
    NeedSpace = true;
  };
  TRichCharFormat Cur = FDefault;
  bool First = true;
  // Writes only what differs from the previous run. The first call writes font, size and colour in
  // full, but of the styles only those that are on.
  auto EmitFormat = [&](const TRichCharFormat& F) {
    if (First || F.Name != Cur.Name || F.Charset != Cur.Charset || F.Pitch != Cur.Pitch)
      Word("\\f" + IntToStr(FontOf(F)));
    // RTF counts font sizes in half points: 8 points are \fs16.
    if (First || F.Size != Cur.Size) Word("\\fs" + IntToStr(Int64(F.Size) * 2));
    if (First || F.Color != Cur.Color) Word("\\cf" + IntToStr(ColorOf(F.Color)));
    auto Flag = [&](TFontStyle S, const char* On, const char* Off) {
      const bool Now = F.Style.Contains(S), Was = Cur.Style.Contains(S);
      if (First ? Now : Now != Was) Word(Now ? On : Off);
    };
    Flag(fsBold, "\\b", "\\b0");
    Flag(fsItalic, "\\i", "\\i0");
    Flag(fsUnderline, "\\ul", "\\ulnone");
    Flag(fsStrikeOut, "\\strike", "\\strike0");
    Cur = F;
    First = false;
  };
  auto EmitPara = [&](const TRichParaFormat& P) {
    Word("\\pard");
    if (P.Alignment == 1) Word("\\qr");
    if (P.Alignment == 2) Word("\\qc");
    // RTF's \li is where the lines other than the first start, \fi the first
    // line's offset from it; FirstIndent is where the first line starts and
    // LeftIndent how far the others are from that.
    if (P.LeftIndent) Word("\\fi" + IntToStr(-Int64(P.LeftIndent) * 20));
    // Points become twips, 20 to the point. FirstIndent 10 with LeftIndent 20 gives \fi-400 and
    // \li600, from which ParaOf computes 10 and 20 again.
    if (P.FirstIndent + Int64(P.LeftIndent)) Word("\\li" + IntToStr((P.FirstIndent + Int64(P.LeftIndent)) * 20));
    if (P.RightIndent) Word("\\ri" + IntToStr(Int64(P.RightIndent) * 20));
    if (P.Bullet) {
      Body += "{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}";
      // The group ends in a brace, which already separates it from the text.
      NeedSpace = false;
    }
  };
  auto EmitChar = [&](Char C) {
    if (C == U'\t') {
      Word("\\tab");
      return;
    }
    if (NeedSpace) Body += ' ';
    NeedSpace = false;
    if (C == U'\\' || C == U'{' || C == U'}') {
      Body += '\\';
      Body += char(C);
    } else if (C < 0x20) {
      Body += HexEscape(C);  // a reader skips line breaks and may drop other controls
    } else if (C < 0x80) {
      Body += char(C);
    } else {
      // \uN with a '?' for readers without Unicode; N is a signed 16-bit unit.
      std::u16string U = Utf8ToUtf16(CharToStr(C));
      for (char16_t W : U) {
        Body += "\\u" + IntToStr(Integer(int16_t(W))) + "?";
      }
    }
  };

  Integer Para = 0;
  EmitPara(FParas[0]);
  std::size_t Run = 0;
  for (std::size_t I = 0; I < FText.size(); ++I) {
    const Char C = FText[I];
    // A run starts in a format other than the one before; the paragraph
    // mark has a format too.
    if (Run < FRuns.size() && FRuns[Run].Start == Integer(I)) EmitFormat(FRuns[Run++].Format);
    if (C == ParaMark) {
      Word("\\par");
      Body += "\r\n";
      NeedSpace = false;
      ++Para;
      // The format of a paragraph is written ahead of its text, so the next one follows directly
      // after \par.
      EmitPara(FParas[std::size_t(Para)]);
      continue;
    }
    EmitChar(C);
  }
  // An empty text has no runs; the default format is written so that the document still carries
  // it.
  if (First) EmitFormat(FDefault);
  // This closing mark is not part of the text. ReadRtf drops one mark at the end, so the paragraph
  // count survives a round trip.
  Word("\\par");
  Body += "\r\n";

  // The header is put together after the body because EmitFormat may still add a colour, as it
  // does for an empty text whose default colour is not a system one.
  String R = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
  for (std::size_t I = 0; I < Fonts.size(); ++I) {
    R += "{\\f" + IntToStr(Integer(I));
    R += Fonts[I].Pitch == fpFixed ? "\\fmodern" : "\\fnil";
    // Charset 1 is written as 0, and ReadRtf turns 0 back into 1.
    R += "\\fcharset" + IntToStr(Integer(Fonts[I].Charset == 1 ? 0 : Fonts[I].Charset));
    if (Fonts[I].Pitch == fpFixed) R += "\\fprq1";
    if (Fonts[I].Pitch == fpVariable) R += "\\fprq2";
    String Name;
    for (char Ch : Fonts[I].Name) {
      if (static_cast<unsigned char>(Ch) < 0x20) {
        Name += HexEscape(Char(Ch));
        continue;
      }
      // These characters have a meaning of their own in the font table; the semicolon ends a name
      // there.
      if (Ch == '\\' || Ch == '{' || Ch == '}' || Ch == ';') Name += '\\';
      Name += Ch;
    }
    R += " " + Name + ";}";
  }
  R += "}\r\n";
  if (!Colors.empty()) {
    R += "{\\colortbl ;";
    for (TColor C : Colors) {
      // The lowest byte is red, then green, then blue, so 0x0000FF is \red255\green0\blue0.
      const UInt32 V = static_cast<UInt32>(C);
      R += "\\red" + IntToStr(Integer(V & 0xFF)) + "\\green" + IntToStr(Integer((V >> 8) & 0xFF)) +
           "\\blue" + IntToStr(Integer((V >> 16) & 0xFF)) + ";";
    }
    R += "}\r\n";
  }
  R += "\\viewkind4\\uc1";
  R += Body;
  R += "}\r\n";
  return R;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

enum TDest { dText, dFontTable, dColorTable, dSkip, dPn };

// What a group inherits and gives back: ReadRtf pushes a copy at '{' and restores it at '}', so
// formats and the destination set inside a group end with it.
struct TRtfState {
  TRichCharFormat Fmt;
  TRichParaFormat Para;
  Integer Li = 0, Fi = 0;  // twips, as RTF gives them
  Integer Uc = 1;
  TDest Dest = dText;
};

struct TRtfFont {
  String Name;
  TFontCharset Charset = 1;
  TFontPitch Pitch = fpDefault;
};

[[noreturn]] void LoadFail() { throw EOutOfResources(SRichEditLoadFail); }

// Groups nest at most this deep; each level keeps a state, and no writer
// nests anywhere near it.
constexpr std::size_t kMaxGroupDepth = 10000;
// Indents are cut to this many points (about 11,000 inches), and the twips
// they come from to a range where sums of them cannot overflow; what the
// writer makes of a cut indent reads back as the same.
constexpr Integer kMaxIndent = 800000;
constexpr Integer kMaxTwips = 1 << 28;
// Font sizes in points, as the rich edit control allows them.
constexpr Integer kMinFontSize = 1, kMaxFontSize = 1638;
constexpr Char kReplacement = 0xFFFD;

// The indents are computed only when a paragraph is complete, because \li and \fi may come in
// either order and FirstIndent needs both. Li 600 with Fi -400 gives FirstIndent 10 and LeftIndent
// 20.
TRichParaFormat ParaOf(const TRtfState& St) {
  TRichParaFormat P = St.Para;
  P.FirstIndent = std::clamp((St.Li + St.Fi) / 20, -kMaxIndent, kMaxIndent);
  P.LeftIndent = std::clamp(-St.Fi / 20, -kMaxIndent, kMaxIndent);
  P.RightIndent = std::clamp(P.RightIndent, -kMaxIndent, kMaxIndent);
  return P;
}

}  // namespace

// Reads the text in one pass: braces save and restore the state, control words change it, and
// characters go through AddChar and Put to the current destination. The members are assigned only
// after the outermost group has closed, so a failure leaves the document as it was.
void TRichTextDoc::ReadRtf(const String& Rtf) {
  if (!IsRtfText(Rtf)) LoadFail();
  std::map<Integer, TRtfFont> Fonts;
  std::vector<TColor> Colors;
  bool ColorSet = false;
  Integer Red = 0, Green = 0, Blue = 0;
  Integer FontNum = 0, DefFont = 0;
  String FontName;

  std::u32string Text;
  std::vector<TRun> Runs;
  std::vector<TRichParaFormat> Paras;

  std::vector<TRtfState> Stack;
  TRtfState St;
  St.Fmt = FDefault;
  Integer SkipChars = 0;  // fallback characters after \uN
  Char HighSurrogate = 0;
  bool SeenStar = false;
  bool Done = false;
  TRichParaFormat LastPara;  // of the text after the last \par

  // A number missing from the font table leaves the format unchanged.
  auto FontFmt = [&](Integer N, TRichCharFormat& F) {
    auto It = Fonts.find(N);
    if (It == Fonts.end()) return;
    F.Name = It->second.Name;
    F.Charset = It->second.Charset;
    F.Pitch = It->second.Pitch;
  };
  // A character to the current destination.
  auto Put = [&](Char C) {
    if (St.Dest == dFontTable) {
      if (C == U';') {
        TRtfFont& F = Fonts[FontNum];
        F.Name = Trim(FontName);
        FontName.clear();
      } else {
        AppendUtf8(FontName, C);
      }
      return;
    }
    if (St.Dest != dText) return;
    // Only characters of the text count as fallback; those for other destinations have returned
    // above.
    if (SkipChars > 0) {
      --SkipChars;
      return;
    }
    if (C == ParaMark) Paras.push_back(ParaOf(St));  // \'0d and \u13 too, as \par
    // A new run starts only where the format changes, which keeps neighbouring runs different
    // without a merge afterwards.
    if (Runs.empty() || !(Runs.back().Format == St.Fmt)) Runs.push_back(TRun{Integer(Text.size()), St.Fmt});
    Text += C;
  };
  // The same, after a high surrogate that no low one followed.
  auto AddChar = [&](Char C) {
    if (HighSurrogate && !(St.Dest == dText && SkipChars > 0)) {
      HighSurrogate = 0;
      Put(kReplacement);
    }
    Put(C);
  };
  auto AddPar = [&]() { AddChar(ParaMark); };

  const std::size_t N = Rtf.size();
  std::size_t I = 0;
  while (I < N && !Done) {
    const char Ch = Rtf[I];
    if (Ch == '{') {
      if (Stack.size() >= kMaxGroupDepth) LoadFail();
      Stack.push_back(St);
      ++I;
      SeenStar = false;
      continue;
    }
    if (Ch == '}') {
      if (Stack.empty()) LoadFail();
      // Keeps a font name that its group closes without a semicolon.
      if (St.Dest == dFontTable && !FontName.empty()) {
        Fonts[FontNum].Name = Trim(FontName);
        FontName.clear();
      }
      // Taken before the pop, which would bring back the state from before the document's group.
      if (Stack.size() == 1) LastPara = ParaOf(St);
      St = Stack.back();
      Stack.pop_back();
      ++I;
      if (Stack.empty()) Done = true;
      continue;
    }
    if (Ch == '\r' || Ch == '\n') {
      ++I;
      continue;
    }
    if (Ch != '\\') {
      if (Stack.empty()) LoadFail();
      std::size_t Off = I;
      // Raw bytes are decoded as UTF-8, whereas \'XX goes through code page 1252.
      const Char C = Utf8NextCodePoint(Rtf, Off);
      I = Off;
      if (St.Dest == dColorTable && C == U';') {
        // An entry with no components, such as the usual empty first one, becomes the window text
        // colour. ColorSet tells it from black, which gives three zeros explicitly.
        Colors.push_back(ColorSet ? TColor(Red | (Green << 8) | (Blue << 16)) : clWindowText);
        ColorSet = false;
        Red = Green = Blue = 0;
        continue;
      }
      AddChar(C);
      continue;
    }
    // A control symbol or word.
    ++I;
    if (I >= N) LoadFail();
    const char S = Rtf[I];
    if (!((S >= 'a' && S <= 'z') || (S >= 'A' && S <= 'Z'))) {
      ++I;
      switch (S) {
        case '\\': case '{': case '}': AddChar(Char(S)); break;
        case '~': AddChar(0xA0); break;
        case '_': AddChar(0x2011); break;
        // Marks a destination that readers may ignore. It is skipped unless the next word turns
        // out to be one handled here, which is only \pn.
        case '*': SeenStar = true; St.Dest = dSkip; break;
        case '\'': {
          if (I + 2 > N) LoadFail();
          const int High = HexDigit(Rtf[I]), Low = HexDigit(Rtf[I + 1]);
          if (High < 0 || Low < 0) LoadFail();
          I += 2;
          AddChar(Cp1252ToChar(unsigned(High * 16 + Low)));
          break;
        }
        case '\r': case '\n': AddPar(); break;  // "\<newline>" is \par
        default: break;  // \- and others: nothing to show
      }
      continue;
    }
    std::size_t B = I;
    while (I < N && ((Rtf[I] >= 'a' && Rtf[I] <= 'z') || (Rtf[I] >= 'A' && Rtf[I] <= 'Z'))) ++I;
    const String W = Rtf.substr(B, I - B);
    bool HasParam = false;
    Integer Param = 0;
    if (I < N && (Rtf[I] == '-' || (Rtf[I] >= '0' && Rtf[I] <= '9'))) {
      // A number beyond 32 bits is cut to the nearest that fits.
      const bool Negative = Rtf[I] == '-';
      std::size_t P = I + (Negative ? 1 : 0);
      Int64 Value = 0;
      // Limiting the value at each digit keeps the product within 64 bits however long the number
      // is.
      for (; P < N && Rtf[P] >= '0' && Rtf[P] <= '9'; ++P) Value = std::min<Int64>(Value * 10 + (Rtf[P] - '0'), MaxInt);
      Param = Integer(Negative ? -Value : Value);
      HasParam = true;
      I = P;
    }
    // One space ends a control word and is not text; a second one would be.
    if (I < N && Rtf[I] == ' ') ++I;
    // A style word alone or with a number other than zero switches on, as \b does; \b0 switches
    // off.
    const bool On = !HasParam || Param != 0;

    if (St.Dest == dSkip) {
      if (SeenStar && W == "pn") St.Dest = dPn;
      SeenStar = false;
      continue;
    }
    SeenStar = false;
    if (St.Dest == dPn) {
      if (W == "pnlvlblt") St.Para.Bullet = true;
      // The \pn group restores the outer state when it closes, so the bullet is also set in the
      // saved state, or it would be lost there.
      if (!Stack.empty() && W == "pnlvlblt") Stack.back().Para.Bullet = true;
      continue;
    }
    if (W == "fonttbl") { St.Dest = dFontTable; continue; }
    if (W == "colortbl") { St.Dest = dColorTable; continue; }
    if (W == "stylesheet" || W == "info" || W == "pict" || W == "header" || W == "footer" ||
        W == "object" || W == "pntext" || W == "listtable" || W == "listoverridetable" ||
        W == "generator") {
      St.Dest = dSkip;
      continue;
    }
    if (St.Dest == dFontTable) {
      if (W == "f") FontNum = Param;
      else if (W == "fcharset") Fonts[FontNum].Charset = TFontCharset(Param <= 0 || Param > 255 ? 1 : Param);
      else if (W == "fprq") Fonts[FontNum].Pitch = Param == 1 ? fpFixed : (Param == 2 ? fpVariable : fpDefault);
      continue;
    }
    if (St.Dest == dColorTable) {
      if (W == "red") { Red = Param & 0xFF; ColorSet = true; }
      else if (W == "green") { Green = Param & 0xFF; ColorSet = true; }
      else if (W == "blue") { Blue = Param & 0xFF; ColorSet = true; }
      continue;
    }
    // Only the number is kept, as the font table normally follows later; \plain looks it up.
    if (W == "deff") { DefFont = Param; continue; }
    if (W == "par" || W == "line") {
      AddPar();
      continue;
    }
    if (W == "tab") { AddChar(U'\t'); continue; }
    if (W == "emdash") { AddChar(0x2014); continue; }
    if (W == "endash") { AddChar(0x2013); continue; }
    if (W == "bullet") { AddChar(0x2022); continue; }
    if (W == "lquote") { AddChar(0x2018); continue; }
    if (W == "rquote") { AddChar(0x2019); continue; }
    if (W == "ldblquote") { AddChar(0x201C); continue; }
    if (W == "rdblquote") { AddChar(0x201D); continue; }
    if (W == "uc") { St.Uc = Param < 0 ? 0 : Param; continue; }
    if (W == "u") {
      // A UTF-16 unit, signed or not; surrogates pair up, and whatever
      // is no character becomes U+FFFD.
      const Integer V = Param < 0 ? Param + 65536 : Param;
      SkipChars = 0;
      if (V < 0 || V > 0xFFFF) {
        AddChar(kReplacement);
      } else if (V >= 0xD800 && V < 0xDC00) {
        // Held back until the low half arrives. One already waiting has lost its partner and is
        // replaced.
        if (HighSurrogate) Put(kReplacement);
        HighSurrogate = Char(V);
      } else if (V >= 0xDC00 && V < 0xE000) {
        const Char High = HighSurrogate;
        HighSurrogate = 0;
        // D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600. A low half alone becomes
        // U+FFFD.
        Put(High ? 0x10000 + ((High - 0xD800) << 10) + (Char(V) - 0xDC00) : kReplacement);
      } else {
        AddChar(Char(V));
      }
      // Set after the character is added, which would otherwise be skipped as its own fallback.
      SkipChars = St.Uc;
      continue;
    }
    if (W == "pard") {
      St.Para = TRichParaFormat{};
      St.Li = St.Fi = 0;
      continue;
    }
    if (W == "plain") {
      St.Fmt = FDefault;
      FontFmt(DefFont, St.Fmt);
      continue;
    }
    if (W == "ql") { St.Para.Alignment = 0; continue; }
    if (W == "qr") { St.Para.Alignment = 1; continue; }
    if (W == "qc") { St.Para.Alignment = 2; continue; }
    if (W == "qj") { St.Para.Alignment = 0; continue; }
    // Kept in twips until ParaOf combines it with \li.
    if (W == "fi") { St.Fi = std::clamp(Param, -kMaxTwips, kMaxTwips); continue; }
    if (W == "li") { St.Li = std::clamp(Param, -kMaxTwips, kMaxTwips); continue; }
    if (W == "ri") { St.Para.RightIndent = std::clamp(Param, -kMaxTwips, kMaxTwips) / 20; continue; }
    if (W == "f") { FontFmt(Param, St.Fmt); continue; }
    // Half points again, rounded down: \fs17 gives 8. Without a number the size is 12.
    if (W == "fs") { St.Fmt.Size = HasParam ? std::clamp(Param / 2, kMinFontSize, kMaxFontSize) : 12; continue; }
    if (W == "cf") {
      // Index 0 and indexes beyond the table both mean the window text colour.
      St.Fmt.Color = (Param > 0 && std::size_t(Param) < Colors.size()) ? Colors[std::size_t(Param)] : clWindowText;
      continue;
    }
    auto Style = [&](TFontStyle S, bool Value) {
      if (Value) St.Fmt.Style.Include(S); else St.Fmt.Style.Exclude(S);
    };
    if (W == "b") { Style(fsBold, On); continue; }
    if (W == "i") { Style(fsItalic, On); continue; }
    if (W == "ul") { Style(fsUnderline, On); continue; }
    if (W == "ulnone") { Style(fsUnderline, false); continue; }
    if (W == "strike") { Style(fsStrikeOut, On); continue; }
    // Everything else of RTF is outside the subset and ignored.
  }
  // The input ended with a group still open.
  if (!Done) LoadFail();
  // The last paragraph mark stands for the document's end.
  if (!Text.empty() && Text.back() == ParaMark) {
    Text.pop_back();
    // A run that held nothing but the dropped mark would start at the end of the text, so it goes
    // too.
    if (Runs.back().Start == Integer(Text.size())) Runs.pop_back();
  } else {
    // Text without a closing mark still needs a format for its last paragraph. This covers an
    // empty text as well, which must have one paragraph.
    Paras.push_back(LastPara);
  }
  FText = std::move(Text);
  FRuns = std::move(Runs);
  FParas = std::move(Paras);
  Touch();
}

}  // namespace vx
