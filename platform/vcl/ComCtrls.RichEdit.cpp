// TCustomRichEdit: formatted text over the memo, RTF through Lines.

#include <algorithm>
#include <cstring>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/RichText.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Gdi.h"

namespace vx {

// Keeps a formatted document, FDoc, in step with the plain characters of the memo's edit buffer.
// Edits reach the buffer first and TextChanged syncs them into FDoc; RTF goes the other way, from
// FDoc into the buffer. The attribute objects hold no format themselves: they send messages that
// EditWindowProc turns into reads and writes of FDoc. A format change ends in DocumentChanged,
// which lays the lines out again. Layout, painting and printing walk the text run by run, and
// FInsertFormat holds a format chosen at the caret until text is typed there.
VX_IMPLEMENT_CLASS(TTextAttributes)
VX_IMPLEMENT_CLASS(TParaAttributes)
VX_IMPLEMENT_CLASS(TCustomRichEdit)
VX_IMPLEMENT_CLASS(TRichEdit)

namespace {
struct TRichEditRegistrar {
  // TRichEdit alone is entered in the registry; the attribute and line classes serve it from
  // inside and are not looked up from here.
  TRichEditRegistrar() { RegisterClass(TRichEdit::StaticClass()); }
};
const TRichEditRegistrar RichEditRegistrar;
}  // namespace

// The rich edit's lines: the memo's, with RTF for streams. Kept to this
// source: the print unit has a public class of the same name.
namespace {
// The edit owns this object, which the constructor hands to SetLinesObject, so FEdit is a plain
// back pointer that must not be deleted here.
class TRichEditStrings : public TMemoStrings {
  VX_CLASS(TRichEditStrings, TMemoStrings)
 public:
  explicit TRichEditStrings(TCustomRichEdit* AEdit) : TMemoStrings(AEdit), FEdit(AEdit) {}

  void LoadFromStream(TStream* Stream, TEncoding* AEncoding = nullptr) override {
    // Reading begins where the stream stands, not at 0, so text may follow other data. A position
    // past the end gives a negative count, which is taken as no data.
    const Int64 Start = Stream->Position();
    const Int64 Count = Stream->Size() - Start;
    String Data(std::size_t(std::max<Int64>(0, Count)), '\0');
    if (Count > 0) Stream->ReadBuffer(Data.data(), Count);
    // RTF is recognised by its content. With PlainText set the markup itself becomes the text, so
    // that source can be edited.
    if (!FEdit->PlainText() && IsRtfText(Data)) {
      FEdit->SetRtfText(Data);
      return;
    }
    // The bytes were already consumed by the test above. The stream goes back to where it stood so
    // that the memo can read them itself and apply AEncoding.
    Stream->SetPosition(Start);
    TMemoStrings::LoadFromStream(Stream, AEncoding);
  }

  void SaveToStream(TStream* Stream, TEncoding* AEncoding = nullptr) const override {
    if (FEdit->PlainText()) {
      TMemoStrings::SaveToStream(Stream, AEncoding);
      return;
    }
    // AEncoding counts for plain text alone; RTF is written as the document produces it.
    const String Rtf = FEdit->RtfText();
    Stream->WriteBuffer(Rtf.data(), Int64(Rtf.size()));
  }

 private:
  TCustomRichEdit* FEdit;
};

VX_IMPLEMENT_CLASS(TRichEditStrings)
}  // namespace

namespace {

// The colour is kept as the font has it, so a system colour such as clWindowText stays symbolic
// and is resolved when it is drawn.
TRichCharFormat FormatOfFont(TFont* F) {
  TRichCharFormat R;
  R.Name = F->Name();
  R.Size = F->Size();
  R.Style = F->Style();
  R.Color = F->Color();
  R.Charset = F->Charset();
  R.Pitch = F->Pitch();
  return R;
}

// One line's height and how far its baseline is below its top.
struct TLineExtent {
  // Height is the full step to the next line; Ascent places the shared baseline within it.
  Integer Height = 0;
  Integer Ascent = 0;
};

// The extent of the characters [From, To) of one line: room for the
// highest ascent and the deepest descent of their runs, the baseline under
// the highest ascent. An empty line takes the font of its paragraph mark,
// at the end of the text that of the character before. Metrics(F) answers
// a format's ascent and descent on the device the line is laid out for.
template <typename TMetrics>
TLineExtent MeasureLine(const TRichTextDoc& D, Integer From, Integer To, TMetrics&& Metrics) {
  Integer Ascent = 0, Descent = 0;
  // The two maxima are taken apart and may come from different runs. Runs with ascent and descent
  // 12 and 6, and 20 and 3, give an ascent of 20 and a height of 26, more than either run needs
  // alone.
  auto Take = [&](const TRichCharFormat& F) {
    const std::pair<Integer, Integer> M = Metrics(F);
    Ascent = std::max(Ascent, M.first);
    Descent = std::max(Descent, M.second);
  };
  // CharFormat needs a character at its index, so past the last one FormatAt answers instead.
  if (From >= To) Take(From < D.Length() ? D.CharFormat(From) : D.FormatAt(From));
  // A step of one at least: the document may not have caught up with the lines yet.
  for (Integer I = From; I < To; I = std::max(I + 1, D.RunEnd(I))) Take(D.CharFormat(I));
  // A height of at least 1 keeps successive lines from falling on the same top when a device
  // reports no metrics.
  return {std::max<Integer>(1, Ascent + Descent), Ascent};
}

// A letter is recognised by having distinct lower and upper forms, which takes in accented letters
// too. A character with no case that is neither a digit nor an underscore ends a word.
bool IsWordChar(Char C) {
  return (C >= U'0' && C <= U'9') || C == U'_' || ToLower(C) != ToUpper(C) || (C >= U'A' && C <= U'Z') ||
         (C >= U'a' && C <= U'z');
}

}  // namespace

// ---------------------------------------------------------------------------
// Character and paragraph formats as the messages carry them

namespace {

constexpr DWORD CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
// The protected bit is in the mask although TRichCharFormat has no such field here: ToCharFormat
// does not set the effect and GetCharFormat does not clear the bit.
constexpr DWORD CFM_ALL = CFM_EFFECTS | CFM_PROTECTED | CFM_CHARSET | CFM_FACE | CFM_COLOR | CFM_SIZE;

// Relies on a new CHARFORMAT being zeroed: effects are added with OR, and the byte that ends the
// face name is not written.
CHARFORMAT ToCharFormat(const TRichCharFormat& F) {
  CHARFORMAT CF;
  CF.dwMask = CFM_ALL;
  if (F.Style.Contains(fsBold)) CF.dwEffects |= CFE_BOLD;
  if (F.Style.Contains(fsItalic)) CF.dwEffects |= CFE_ITALIC;
  if (F.Style.Contains(fsUnderline)) CF.dwEffects |= CFE_UNDERLINE;
  if (F.Style.Contains(fsStrikeOut)) CF.dwEffects |= CFE_STRIKEOUT;
  // The window text colour travels as the automatic colour, and ApplyCharFormat turns it back, so
  // it survives a round trip. Other system colours are resolved to RGB and stay fixed from then
  // on.
  if (F.Color == clWindowText) CF.dwEffects |= CFE_AUTOCOLOR; else CF.crTextColor = ColorToRGB(F.Color);
  // Heights in the messages are in twips, 20 to a point, so 12 points become 240.
  CF.yHeight = F.Size * 20;
  CF.bCharSet = F.Charset;
  CF.bPitchAndFamily = F.Pitch == fpFixed ? FIXED_PITCH : (F.Pitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH);
  // Longer names are cut to leave the last byte of the array for the terminating zero.
  const std::size_t N = std::min<std::size_t>(F.Name.size(), sizeof(CF.szFaceName) - 1);
  std::memcpy(CF.szFaceName, F.Name.data(), N);
  return CF;
}

// F with what CF's mask names taken from CF.
void ApplyCharFormat(const CHARFORMAT& CF, TRichCharFormat& F) {
  // The mask says whether an attribute is touched, the effects whether it is on. With CFM_BOLD in
  // the mask and no effects, bold is switched off and italic stays as it was.
  auto Effect = [&](DWORD Mask, DWORD Effect, TFontStyle Style) {
    if (!(CF.dwMask & Mask)) return;
    if (CF.dwEffects & Effect) F.Style.Include(Style); else F.Style.Exclude(Style);
  };
  Effect(CFM_BOLD, CFE_BOLD, fsBold);
  Effect(CFM_ITALIC, CFE_ITALIC, fsItalic);
  Effect(CFM_UNDERLINE, CFE_UNDERLINE, fsUnderline);
  Effect(CFM_STRIKEOUT, CFE_STRIKEOUT, fsStrikeOut);
  if (CF.dwMask & CFM_COLOR) F.Color = (CF.dwEffects & CFE_AUTOCOLOR) ? clWindowText : TColor(CF.crTextColor);
  // Fractions of a point are dropped: 250 twips become 12 points.
  if (CF.dwMask & CFM_SIZE) F.Size = CF.yHeight / 20;
  if (CF.dwMask & CFM_CHARSET) F.Charset = CF.bCharSet;
  if (CF.dwMask & CFM_FACE) {
    // The length is bounded by the array, so a name that fills it without a zero is still read
    // within bounds.
    F.Name = String(CF.szFaceName, strnlen(CF.szFaceName, sizeof(CF.szFaceName)));
    // The low two bits hold the pitch; the bits above them hold the font family, which the
    // document does not keep.
    const BYTE Pitch = CF.bPitchAndFamily & 3;
    F.Pitch = Pitch == FIXED_PITCH ? fpFixed : (Pitch == VARIABLE_PITCH ? fpVariable : fpDefault);
  }
}

// Fields the mask leaves out keep the value of a fresh TRichCharFormat. For a selection of mixed
// colours the mask has no CFM_COLOR, so the result carries that initial colour and not that of one
// of the runs.
TRichCharFormat FormatOf(const CHARFORMAT& CF) {
  TRichCharFormat F;
  ApplyCharFormat(CF, F);
  return F;
}

}  // namespace

// ---------------------------------------------------------------------------
// TTextAttributes

CHARFORMAT TTextAttributes::Get() const {
  CHARFORMAT CF;
  // The same class serves the selection and the default text; FType picks the target, and
  // EditWindowProc passes the choice on to GetCharFormat or SetCharFormat.
  FRichEdit->Perform(EM_GETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                     reinterpret_cast<LPARAM>(&CF));
  return CF;
}

void TTextAttributes::Set(const CHARFORMAT& Format) {
  FRichEdit->Perform(EM_SETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                     reinterpret_cast<LPARAM>(&Format));
}

void TTextAttributes::Assign(TPersistent* Source) {
  if (auto* F = dynamic_cast<TFont*>(Source)) {
    Set(ToCharFormat(FormatOfFont(F)));
    return;
  }
  if (auto* A = dynamic_cast<TTextAttributes*>(Source)) {
    CHARFORMAT CF = A->Get();
    // Get leaves attributes that vary over the source out of the mask. Widening it copies the
    // whole set, with the first selected character's value for those that vary.
    CF.dwMask = CFM_ALL;
    Set(CF);
    return;
  }
  inherited::Assign(Source);
}

// The counterpart of Assign from a font: it lets a TFont take over the attributes, since
// TPersistent's Assign turns to the source's AssignTo for types it does not know.
void TTextAttributes::AssignTo(TPersistent* Dest) {
  if (auto* F = dynamic_cast<TFont*>(Dest)) {
    const TRichCharFormat R = FormatOf(Get());
    F->SetName(R.Name);
    F->SetSize(R.Size);
    F->SetStyle(R.Style);
    F->SetColor(R.Color);
    F->SetCharset(R.Charset);
    F->SetPitch(R.Pitch);
    return;
  }
  inherited::AssignTo(Dest);
}

namespace {

// Builds a format that names just the attributes in Mask, so a setter changes one thing and leaves
// the rest of a mixed selection as it was. Fill must set the fields that Mask announces.
template <typename Fn>
CHARFORMAT Masked(DWORD Mask, Fn&& Fill) {
  CHARFORMAT CF;
  CF.dwMask = Mask;
  Fill(CF);
  return CF;
}

}  // namespace

TFontCharset TTextAttributes::Charset() const { return Get().bCharSet; }
void TTextAttributes::SetCharset(TFontCharset Value) {
  Set(Masked(CFM_CHARSET, [&](CHARFORMAT& CF) { CF.bCharSet = Value; }));
}
TColor TTextAttributes::Color() const { return FormatOf(Get()).Color; }
void TTextAttributes::SetColor(TColor Value) {
  Set(Masked(CFM_COLOR, [&](CHARFORMAT& CF) {
    // Replacing all effects does no harm to bold or italic, because the mask names the colour
    // alone.
    if (Value == clWindowText) CF.dwEffects = CFE_AUTOCOLOR; else CF.crTextColor = ColorToRGB(Value);
  }));
}
TFontName TTextAttributes::Name() const { return FormatOf(Get()).Name; }
void TTextAttributes::SetName(const TFontName& Value) {
  // CFM_FACE covers name and pitch together, and ApplyCharFormat takes both. The present pitch is
  // sent along, or setting a name would reset it.
  CHARFORMAT Cur = Get();
  Set(Masked(CFM_FACE, [&](CHARFORMAT& CF) {
    const std::size_t N = std::min<std::size_t>(Value.size(), sizeof(CF.szFaceName) - 1);
    std::memcpy(CF.szFaceName, Value.data(), N);
    CF.bPitchAndFamily = Cur.bPitchAndFamily;
  }));
}
TFontPitch TTextAttributes::Pitch() const { return FormatOf(Get()).Pitch; }
void TTextAttributes::SetPitch(TFontPitch Value) {
  CHARFORMAT Cur = Get();
  Set(Masked(CFM_FACE, [&](CHARFORMAT& CF) {
    // The reverse of SetName: the present name goes with the new pitch, as an empty name would
    // otherwise replace it.
    std::memcpy(CF.szFaceName, Cur.szFaceName, sizeof(CF.szFaceName));
    CF.bPitchAndFamily = Value == fpFixed ? FIXED_PITCH : (Value == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH);
  }));
}
// Reads the field without asking the mask, so a selection of mixed sizes answers with the size of
// its first character.
Integer TTextAttributes::Size() const { return Get().yHeight / 20; }
void TTextAttributes::SetSize(Integer Value) {
  Set(Masked(CFM_SIZE, [&](CHARFORMAT& CF) { CF.yHeight = Value * 20; }));
}
// Negative as in TFont, where that means character height without internal leading. Adding 36,
// half of 72, rounds to the nearest pixel at 96 dots per inch: 10 points give 996 / 72, so -13.
Integer TTextAttributes::Height() const { return -((Size() * 96 + 36) / 72); }
void TTextAttributes::SetHeight(Integer Value) {
  const Integer Px = Value < 0 ? -Value : Value;
  // The sign is dropped and 48, half of 96, rounds to the nearest point. 13 pixels give 984 / 96
  // and so 10 points, the size that Height turned into -13.
  SetSize((Px * 72 + 48) / 96);
}
TFontStyles TTextAttributes::Style() const { return FormatOf(Get()).Style; }
void TTextAttributes::SetStyle(TFontStyles Value) {
  TRichCharFormat F;
  F.Style = Value;
  CHARFORMAT CF = ToCharFormat(F);
  // ToCharFormat fills in every attribute of a blank format; the mask is narrowed to the four
  // styles so that name, size and colour stay. Styles missing from Value are switched off.
  CF.dwMask = CFM_EFFECTS;
  Set(CF);
}

TConsistentAttributes TTextAttributes::ConsistentAttributes() const {
  // GetCharFormat clears the bit of an attribute that differs within the selection, so what is
  // left in the mask is consistent. For a caret or the default text nothing is cleared.
  const DWORD M = Get().dwMask;
  TConsistentAttributes R;
  if (M & CFM_BOLD) R.Include(caBold);
  if (M & CFM_COLOR) R.Include(caColor);
  if (M & CFM_FACE) R.Include(caFace);
  if (M & CFM_ITALIC) R.Include(caItalic);
  if (M & CFM_SIZE) R.Include(caSize);
  if (M & CFM_STRIKEOUT) R.Include(caStrikeOut);
  if (M & CFM_UNDERLINE) R.Include(caUnderline);
  if (M & CFM_PROTECTED) R.Include(caProtected);
  return R;
}

// ---------------------------------------------------------------------------
// TParaAttributes

PARAFORMAT TParaAttributes::Get() const {
  PARAFORMAT PF;
  // Answers for the paragraph in which the selection starts, even when it spans several.
  FRichEdit->Perform(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&PF));
  return PF;
}

// Format is a copy, so setting its mask here leaves the caller's record alone. Unlike the read,
// the write reaches all paragraphs the selection touches.
void TParaAttributes::Set(DWORD Mask, PARAFORMAT Format) {
  Format.dwMask = Mask;
  FRichEdit->Perform(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
}

TAlignment TParaAttributes::Alignment() const {
  const WORD A = Get().wAlignment;
  return A == PFA_RIGHT ? taRightJustify : (A == PFA_CENTER ? taCenter : taLeftJustify);
}
void TParaAttributes::SetAlignment(TAlignment Value) {
  PARAFORMAT PF;
  PF.wAlignment = Value == taRightJustify ? PFA_RIGHT : (Value == taCenter ? PFA_CENTER : PFA_LEFT);
  Set(PFM_ALIGNMENT, PF);
}
// Indents are points here and twips in the messages, 20 to a point.
Integer TParaAttributes::FirstIndent() const { return Get().dxStartIndent / 20; }
void TParaAttributes::SetFirstIndent(Integer Value) {
  PARAFORMAT PF;
  PF.dxStartIndent = Value * 20;
  Set(PFM_STARTINDENT, PF);
}
// The offset is relative to the first line. With FirstIndent 10 and LeftIndent 20 the first line
// starts at 10 points and the following ones at 30.
Integer TParaAttributes::LeftIndent() const { return Get().dxOffset / 20; }
void TParaAttributes::SetLeftIndent(Integer Value) {
  PARAFORMAT PF;
  PF.dxOffset = Value * 20;
  Set(PFM_OFFSET, PF);
}
Integer TParaAttributes::RightIndent() const { return Get().dxRightIndent / 20; }
void TParaAttributes::SetRightIndent(Integer Value) {
  PARAFORMAT PF;
  PF.dxRightIndent = Value * 20;
  Set(PFM_RIGHTINDENT, PF);
}
TNumberingStyle TParaAttributes::Numbering() const { return Get().wNumbering == PFN_BULLET ? nsBullet : nsNone; }
void TParaAttributes::SetNumbering(TNumberingStyle Value) {
  PARAFORMAT PF;
  PF.wNumbering = Value == nsBullet ? PFN_BULLET : 0;
  Set(PFM_NUMBERING, PF);
}

void TParaAttributes::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TParaAttributes*>(Source)) {
    // The full mask copies all five settings at once, including those at zero, so an indent the
    // source does not have is removed from the target.
    Set(PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_NUMBERING, P->Get());
    return;
  }
  inherited::Assign(Source);
}

// ---------------------------------------------------------------------------
// Streams

LRESULT TCustomRichEdit::StreamIn(WPARAM Format, EDITSTREAM& Stream) {
  // The callback is drained before anything is changed, so an error halfway leaves text and
  // formats as they were.
  Stream.dwError = 0;
  String Data;
  BYTE Block[4096];
  for (;;) {
    LONG Done = 0;
    if (!Stream.pfnCallback) break;
    const DWORD Err = Stream.pfnCallback(Stream.dwCookie, Block, LONG(sizeof(Block)), &Done);
    if (Err) {
      Stream.dwError = Err;
      return 0;
    }
    if (Done <= 0) break;
    Data.append(reinterpret_cast<const char*>(Block), std::size_t(Done));
  }
  String Text = Data;
  if (Format & SF_UNICODE) {
    // Two bytes make one unit, low byte first: 0x41 0x00 is the letter A. An odd byte at the end
    // is dropped by the division.
    std::u16string U(Data.size() / 2, u'\0');
    for (std::size_t I = 0; I < U.size(); ++I)
      U[I] = char16_t(BYTE(Data[2 * I]) | (BYTE(Data[2 * I + 1]) << 8));
    Text = Utf16ToUtf8(U);
  }
  // SF_RTF permits RTF but does not force it: data that does not look like RTF is taken as plain
  // text.
  const bool Rtf = (Format & SF_RTF) && IsRtfText(Text);
  if (!(Format & SFF_SELECTION)) {
    if (Rtf) {
      SetRtfText(Text);
    } else {
      FDoc->Clear();  // the text comes in the default format
      FInsertFormat.reset();
      // The buffer gets the characters first; TextChanged then turns line breaks into paragraph
      // marks and syncs the document, which was emptied so that no old format carries over.
      EditBuffer().SetChars(Utf8Decode(Text));
      TextChanged();
    }
    return Buffer().Length();
  }
  // Into the selection: the text, with its formats when it is RTF.
  TRichTextDoc Part;
  // Plain text put into a selection takes on the format at its start, as typed text would.
  Part.SetDefaultFormat(FDoc->FormatAt(Buffer().SelStart()));
  if (Rtf) Part.ReadRtf(Text); else Part.SetPlainText(Text);
  // Noted before ReplaceSel, which moves the selection; the formats below are placed relative to
  // it.
  const Integer Start = Buffer().SelStart();
  EditBuffer().ReplaceSel(Part.Chars(), true);
  // Has to come before the loop: it brings the new characters into FDoc, and formats can be set
  // just for characters that are there.
  TextChanged();
  for (Integer I = 0, E = 0; I < Part.Length(); I = E) {
    E = Part.RunEnd(I);
    FDoc->SetCharFormat(Start + I, E - I, Part.CharFormat(I));
  }
  // TextChanged laid the lines out before the runs had their own formats, so sizes that differ
  // need a second layout.
  DocumentChanged();
  return Part.Length();
}

LRESULT TCustomRichEdit::StreamOut(WPARAM Format, EDITSTREAM& Stream) {
  Stream.dwError = 0;
  String Data;
  if (Format & SF_RTF) {
    if (Format & SFF_SELECTION) {
      TRichTextDoc Part;
      const Integer S = Buffer().SelStart(), N = Buffer().SelLength();
      Part.SetDefaultFormat(FDoc->DefaultFormat());
      // The part starts out wholly in the default format, and the loop then lays the real format
      // over it run by run.
      Part.Replace(0, 0, FDoc->Chars().substr(std::size_t(S), std::size_t(N)), FDoc->DefaultFormat());
      for (Integer I = 0, E = 0; I < N; I = E) {
        // RunEnd counts in the whole document, the part from 0. With a selection of 4 characters
        // at 5 and a run ending at 12, the end is the smaller of 4 and 7, so 4.
        E = std::min(N, FDoc->RunEnd(S + I) - S);
        Part.SetCharFormat(I, E - I, FDoc->CharFormat(S + I));
      }
      Data = Part.WriteRtf();
    } else {
      Data = FDoc->WriteRtf();
    }
  } else {
    Data = (Format & SFF_SELECTION) ? Buffer().SelText() : FDoc->PlainText();
    // The buffer ends a paragraph with a single CR; a plain text stream carries CR and LF.
    if (Format & SFF_SELECTION) Data = StringReplace(Data, "\r", "\r\n", {rfReplaceAll});
    if (Format & SF_UNICODE) {
      const std::u16string U = Utf8ToUtf16(Data);
      Data.assign(reinterpret_cast<const char*>(U.data()), U.size() * 2);
    }
  }
  std::size_t Pos = 0;
  // Goes out in pieces of at most 4096 bytes and advances by what the callback took, so a partly
  // accepted piece is offered again from there. The result is the number of bytes taken.
  while (Pos < Data.size() && Stream.pfnCallback) {
    const LONG Count = LONG(std::min<std::size_t>(4096, Data.size() - Pos));
    LONG Done = 0;
    const DWORD Err = Stream.pfnCallback(Stream.dwCookie, reinterpret_cast<BYTE*>(Data.data() + Pos), Count, &Done);
    if (Err) {
      Stream.dwError = Err;
      break;
    }
    // A callback that takes nothing and reports no error ends the output; otherwise the loop would
    // not.
    if (Done <= 0) break;
    Pos += std::size_t(Done);
  }
  return LRESULT(Pos);
}

// ---------------------------------------------------------------------------
// Formatting for another device (printing)

LRESULT TCustomRichEdit::FormatRange(bool Render, FORMATRANGE& Range) {
  HDC DC = Range.hdc;
  const std::u32string& T = FDoc->Chars();
  const Integer N = Integer(T.size());
  Integer Pos = std::clamp<Integer>(Range.chrg.cpMin, 0, N);
  // A negative end means the end of the text. Clamping from Pos keeps End from lying before the
  // start.
  const Integer End = Range.chrg.cpMax < 0 ? N : std::clamp<Integer>(Range.chrg.cpMax, Pos, N);
  if (!DC) return Pos;
  const Integer DpiX = std::max<Integer>(1, GetDeviceCaps(DC, LOGPIXELSX));
  const Integer DpiY = std::max<Integer>(1, GetDeviceCaps(DC, LOGPIXELSY));
  // There are 1440 twips to an inch, so 720 twips at 600 dots per inch are 300 pixels. The product
  // is formed in 64 bits, as it can pass 32 at high resolutions.
  const auto ToX = [&](LONG Twips) { return Integer(Int64(Twips) * DpiX / 1440); };
  const auto ToY = [&](LONG Twips) { return Integer(Int64(Twips) * DpiY / 1440); };
  const TRect Box(ToX(Range.rc.Left), ToY(Range.rc.Top), ToX(Range.rc.Right), ToY(Range.rc.Bottom));
  // Fonts at the device's resolution, one per format met.
  std::vector<std::pair<TRichCharFormat, HFONT>> Fonts;
  // Width asks for a font per character, so fonts are kept for the length of the call and deleted
  // at its end.
  auto FontOf = [&](const TRichCharFormat& F) {
    for (auto& [Fmt, H] : Fonts)
      if (Fmt == F) return H;
    LOGFONT LF;
    // Negative asks for character height rather than cell height: 12 points at 600 dots per inch
    // are -100.
    LF.lfHeight = -Integer(Int64(F.Size) * DpiY / 72);
    LF.lfWeight = F.Style.Contains(fsBold) ? FW_BOLD : 400;
    LF.lfItalic = F.Style.Contains(fsItalic);
    LF.lfUnderline = F.Style.Contains(fsUnderline);
    LF.lfStrikeOut = F.Style.Contains(fsStrikeOut);
    LF.lfCharSet = F.Charset;
    std::memcpy(LF.lfFaceName, F.Name.data(), std::min<std::size_t>(F.Name.size(), LF_FACESIZE - 1));
    Fonts.emplace_back(F, CreateFontIndirect(&LF));
    return Fonts.back().second;
  };
  const Integer Saved = SaveDC(DC);
  SetBkMode(DC, TRANSPARENT);
  SetTextAlign(DC, TA_BASELINE);  // the runs of a line share its baseline
  // Measures by runs, each in its own font, and leaves the last font selected; drawing therefore
  // selects its font again before use.
  auto Width = [&](Integer From, Integer To) {
    Integer W = 0;
    for (Integer I = From; I < To;) {
      const Integer J = std::min(To, FDoc->RunEnd(I));
      SelectObject(DC, FontOf(FDoc->CharFormat(I)));
      TSize Sz;
      GetTextExtentPoint32(DC, Utf8Encode(T.substr(std::size_t(I), std::size_t(J - I))), &Sz);
      W += Sz.cx;
      I = J;
    }
    return W;
  };
  auto Metrics = [&](const TRichCharFormat& F) {
    SelectObject(DC, FontOf(F));
    TEXTMETRIC TM;
    GetTextMetrics(DC, &TM);
    return std::pair<Integer, Integer>(TM.tmAscent, TM.tmDescent);
  };
  Integer Y = Box.Top;
  while (Pos < End) {
    const Integer Para = FDoc->ParagraphFromChar(Pos);
    const TRichParaFormat& PF = FDoc->ParaFormat(Para);
    Integer ParaStart = 0, ParaLen = 0;
    FDoc->ParagraphRange(Para, ParaStart, ParaLen);
    // The first line of a paragraph stands at FirstIndent, the others LeftIndent further. At 600
    // dots per inch 18 and 36 points give 150 and 450 pixels. A page that begins inside a
    // paragraph gets the larger indent.
    const Integer Indent = ((Pos == ParaStart ? PF.FirstIndent : PF.FirstIndent + PF.LeftIndent) * DpiX) / 72;
    const Integer Room = std::max<Integer>(1, Box.Width() - Indent - PF.RightIndent * DpiX / 72);
    const Integer ParaEnd = std::min(End, ParaStart + ParaLen);
    // The longest run of whole words that fits (at least one character).
    Integer Cut = Pos, Used = 0;
    while (Cut < ParaEnd) {
      const Integer W = Width(Cut, Cut + 1);
      if (Used + W > Room) break;
      Used += W;
      ++Cut;
    }
    // When the text does not fit, the line goes back to just behind its last space. If "one two
    // three" fits up to "one two th", Cut falls from 10 to 8 and "one two " stays. A word wider
    // than the line is cut where it stops fitting.
    if (Cut < ParaEnd) {
      Integer B = Cut;
      while (B > Pos && T[std::size_t(B - 1)] != U' ') --B;
      Cut = B > Pos ? B : std::max(Cut, Pos + 1);
    }
    const TLineExtent Line = MeasureLine(*FDoc, Pos, Cut, Metrics);
    // A line goes whole onto the page, or onto the next one.
    if (Y + Line.Height > Box.Bottom && Y > Box.Top) break;
    // Without Render the lines are measured in the same way but not drawn, so the result tells
    // where a page would end.
    if (Render) {
      Integer X = Box.Left + Indent;
      Integer Free = Room - Width(Pos, Cut);
      if (PF.Alignment == taRightJustify) X += std::max<Integer>(0, Free);
      if (PF.Alignment == taCenter) X += std::max<Integer>(0, Free / 2);
      for (Integer I = Pos; I < Cut;) {
        const Integer J = std::min(Cut, FDoc->RunEnd(I));
        const TRichCharFormat& F = FDoc->CharFormat(I);
        SelectObject(DC, FontOf(F));
        SetTextColor(DC, ColorToRGB(F.Color));
        TextOut(DC, X, Y + Line.Ascent, Utf8Encode(T.substr(std::size_t(I), std::size_t(J - I))));
        X += Width(I, J);
        I = J;
      }
    }
    Y += Line.Height;
    Pos = Cut;
    // The paragraph mark ends the line.
    if (Pos == ParaStart + ParaLen && Pos < End) ++Pos;
  }
  // Puts the caller's font, colour and alignment back. It must come before the deletion below, as
  // a font still selected into a device context must not be deleted.
  RestoreDC(DC, Saved);
  for (auto& [F, H] : Fonts) DeleteObject(H);
  // Reports in the caller's own record how far down the text came, converted back to twips.
  Range.rc.Bottom = LONG(Int64(Y) * 1440 / DpiY);
  return Pos;
}

// ---------------------------------------------------------------------------
// The formats of the text

void TCustomRichEdit::GetCharFormat(bool Selection, CHARFORMAT& CF) {
  const TEditBuffer& B = Buffer();
  if (!Selection) {
    CF = ToCharFormat(FDoc->DefaultFormat());
    return;
  }
  if (B.SelLength() == 0) {
    // A format chosen at the caret counts while the caret is still where it was chosen; elsewhere
    // the text around the caret decides.
    CF = ToCharFormat(FInsertFormat && FInsertPos == B.SelStart() ? *FInsertFormat : FDoc->FormatAt(B.SelStart()));
    return;
  }
  CF = ToCharFormat(FDoc->CharFormat(B.SelStart()));
  // The mask tells what is the same over the whole selection.
  const TRichCharFormat& First = FDoc->CharFormat(B.SelStart());
  // Stepping from run end to run end visits each format once. Over bold and then plain text of one
  // size, CFM_BOLD leaves the mask, the effects still say bold from the first character, and
  // CFM_SIZE stays.
  for (Integer I = FDoc->RunEnd(B.SelStart()); I < B.SelEnd(); I = FDoc->RunEnd(I)) {
    const TRichCharFormat& F = FDoc->CharFormat(I);
    auto Differs = [&](TFontStyle S) { return F.Style.Contains(S) != First.Style.Contains(S); };
    if (Differs(fsBold)) CF.dwMask &= ~CFM_BOLD;
    if (Differs(fsItalic)) CF.dwMask &= ~CFM_ITALIC;
    if (Differs(fsUnderline)) CF.dwMask &= ~CFM_UNDERLINE;
    if (Differs(fsStrikeOut)) CF.dwMask &= ~CFM_STRIKEOUT;
    if (F.Color != First.Color) CF.dwMask &= ~CFM_COLOR;
    // Name and pitch share one mask bit, so a difference in either clears it.
    if (F.Name != First.Name || F.Pitch != First.Pitch) CF.dwMask &= ~CFM_FACE;
    if (F.Size != First.Size) CF.dwMask &= ~CFM_SIZE;
    if (F.Charset != First.Charset) CF.dwMask &= ~CFM_CHARSET;
  }
}

void TCustomRichEdit::SetCharFormat(bool Selection, const CHARFORMAT& CF) {
  TRichTextDoc& D = *FDoc;
  if (!Selection) {
    // Text follows by value: characters whose format equals the old default change with it, even
    // if that format was set on them directly.
    const TRichCharFormat Old = D.DefaultFormat();
    TRichCharFormat New = Old;
    ApplyCharFormat(CF, New);
    // Text in the default format follows it.
    for (Integer I = 0; I < D.Length(); ++I)
      if (D.CharFormat(I) == Old) D.SetCharFormat(I, 1, New);
    D.SetDefaultFormat(New);
  } else {
    const TEditBuffer& B = Buffer();
    // With nothing selected there is no text to change, so the format waits for the next typed
    // character. Neither the document nor its modified state is touched.
    if (B.SelLength() == 0) {
      CHARFORMAT Cur;
      // Starts from the format in force at the caret, which may be a waiting one, so setting bold
      // and then italic yields both.
      GetCharFormat(true, Cur);
      TRichCharFormat F = FormatOf(Cur);
      ApplyCharFormat(CF, F);
      FInsertFormat = std::make_unique<TRichCharFormat>(F);
      FInsertPos = B.SelStart();
      return;
    }
    // Each character keeps what is not changed.
    for (Integer I = B.SelStart(); I < B.SelEnd(); ++I) {
      TRichCharFormat F = D.CharFormat(I);
      ApplyCharFormat(CF, F);
      D.SetCharFormat(I, 1, F);
    }
    SetModified(true);
  }
  DocumentChanged();
}

void TCustomRichEdit::GetParaFormat(PARAFORMAT& PF) {
  const TRichParaFormat& P = FDoc->ParaFormat(FDoc->ParagraphFromChar(Buffer().SelStart()));
  PF.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_NUMBERING;
  PF.wAlignment = P.Alignment == taRightJustify ? PFA_RIGHT : (P.Alignment == taCenter ? PFA_CENTER : PFA_LEFT);
  PF.dxStartIndent = P.FirstIndent * 20;
  PF.dxOffset = P.LeftIndent * 20;
  PF.dxRightIndent = P.RightIndent * 20;
  PF.wNumbering = P.Bullet ? PFN_BULLET : 0;
}

void TCustomRichEdit::SetParaFormat(const PARAFORMAT& PF) {
  const TEditBuffer& B = Buffer();
  const Integer First = FDoc->ParagraphFromChar(B.SelStart()), Last = FDoc->ParagraphFromChar(B.SelEnd());
  for (Integer P = First; P <= Last; ++P) {
    // Works on a copy of the paragraph's own format, so settings the mask does not name survive in
    // each paragraph.
    TRichParaFormat F = FDoc->ParaFormat(P);
    if (PF.dwMask & PFM_ALIGNMENT)
      F.Alignment = PF.wAlignment == PFA_RIGHT ? taRightJustify : (PF.wAlignment == PFA_CENTER ? taCenter : taLeftJustify);
    if (PF.dwMask & PFM_STARTINDENT) F.FirstIndent = PF.dxStartIndent / 20;
    if (PF.dwMask & PFM_OFFSET) F.LeftIndent = PF.dxOffset / 20;
    if (PF.dwMask & PFM_RIGHTINDENT) F.RightIndent = PF.dxRightIndent / 20;
    if (PF.dwMask & PFM_NUMBERING) F.Bullet = PF.wNumbering == PFN_BULLET;
    FDoc->SetParaFormat(P, F);
  }
  SetModified(true);
  DocumentChanged();
}

// ---------------------------------------------------------------------------
// TCustomRichEdit

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner)
    : TCustomMemo(AOwner),
      FDoc(std::make_unique<TRichTextDoc>()),
      FSelAttributes(std::make_unique<TTextAttributes>(this, atSelected)),
      FDefAttributes(std::make_unique<TTextAttributes>(this, atDefaultText)),
      FParagraph(std::make_unique<TParaAttributes>(this)) {
  // Replaces the memo's plain line object, so that loading and saving through Lines can carry RTF.
  SetLinesObject(std::make_unique<TRichEditStrings>(this));
  FEventMask = ENM_CHANGE | ENM_SELCHANGE;
  // Without this, text entered before the first font change would not be in the control's font;
  // CMFontChanged keeps the two equal later.
  FDoc->SetDefaultFormat(FormatOfFont(Font()));
}

TCustomRichEdit::~TCustomRichEdit() = default;

String TCustomRichEdit::RtfText() const { return FDoc->WriteRtf(); }

void TCustomRichEdit::SetRtfText(const String& Value) {
  // The RTF is read into a copy, so a failure leaves the document and the buffer in agreement.
  TRichTextDoc D = *FDoc;
  D.ReadRtf(Value);  // raises before anything changes
  *FDoc = std::move(D);
  FInsertFormat.reset();
  // The document already holds these characters, so a layout that starts here finds both lengths
  // equal and the formats in place.
  EditBuffer().SetChars(FDoc->Chars());
  Relayout();
  TextChanged();
}

// For changes of format that leave the characters alone. Layout does not wait for a window;
// repainting and the caret do.
void TCustomRichEdit::DocumentChanged() {
  Relayout();
  ScrollCaret();
  if (HandleAllocated()) {
    Invalidate();
    UpdateCaret();
  }
}

void TCustomRichEdit::TextChanged(bool Notify) {
  TEditBuffer& B = EditBuffer();
  if (B.Chars().find(U'\n') != std::u32string::npos) {
    // Paragraphs end in a single CR; other line breaks are taken as that.
    const std::u32string& T = B.Chars();
    // Moves a position from the old text to the new. In "ab", CR, LF, "cd" a caret at 4, before
    // the c, goes to 3, since the LF of a pair disappears. A lone LF becomes a CR in the same
    // place and shifts nothing.
    auto Map = [&](Integer Pos) {
      Integer R = Pos;
      for (Integer I = 0; I < Pos && I < Integer(T.size()); ++I)
        if (T[std::size_t(I)] == U'\n' && I > 0 && T[std::size_t(I - 1)] == U'\r') --R;
      return R;
    };
    const std::u32string N = ToParagraphMarks(T);
    // Both ends have to be mapped before SetChars, because T refers to the buffer's own
    // characters.
    const Integer A = Map(B.Anchor()), C = Map(B.Caret());
    // Converting line breaks is not an edit by the user, so the modified state is put back
    // afterwards.
    const bool M = B.Modified();
    B.SetChars(N);
    B.SetSel(A, C);
    B.SetModified(M);
  }
  // Taken before Sync, so that the comparison below tells whether Sync altered the document.
  const UInt64 Measured = FDoc->Revision();
  FDoc->Sync(B.Chars(), FInsertFormat.get());
  // What was typed in that format carries it on by itself.
  FInsertFormat.reset();
  // The lines were measured before this change had its formats (one that
  // kept the length, see TextWidth): they are laid out again.
  if (FDoc->Revision() != Measured) Relayout();
  // The event mask can silence the change notice; the work above is done regardless.
  inherited::TextChanged(Notify && (FEventMask & ENM_CHANGE) != 0);
  CheckSelection();
}

String TCustomRichEdit::GetText() { return FDoc->PlainText(); }

void TCustomRichEdit::SelectionChange() {
  if (FOnSelectionChange) FOnSelectionChange(this);
}

void TCustomRichEdit::SelectionChanged() {
  inherited::SelectionChanged();
  CheckSelection();
}

// Called after edits, selection moves and each window message, so most calls find nothing new and
// return at once.
void TCustomRichEdit::CheckSelection() {
  const Integer S = Buffer().SelStart(), E = Buffer().SelEnd();
  if (S == FLastSelStart && E == FLastSelEnd) return;
  // Remembered before the event is raised, so a handler that sends messages to the control does
  // not raise it again for the same selection.
  FLastSelStart = S;
  FLastSelEnd = E;
  // A format chosen at the caret is dropped when the caret leaves that place without typing.
  if (FInsertFormat && FInsertPos != S) FInsertFormat.reset();
  if (FEventMask & ENM_SELCHANGE) SelectionChange();
}

bool TCustomRichEdit::EditWindowProc(TMessage& Message) {
  bool Handled = true;
  switch (Message.Msg) {
    case WM_SETTEXT: {
      // A null pointer clears the text.
      const String S = Message.LParam ? reinterpret_cast<LPCSTR>(Message.LParam) : "";
      if (!FPlainText && IsRtfText(S)) {
        SetRtfText(S);
        Message.Result = TRUE;
        break;
      }
      // New text takes the default format.
      FDoc->Clear();
      FInsertFormat.reset();
      Handled = inherited::EditWindowProc(Message);
      break;
    }
    case WM_GETTEXT: {
      const String T = FDoc->PlainText();
      if (!Message.LParam || Message.WParam == 0) {
        Message.Result = 0;
        break;
      }
      char* Buf = reinterpret_cast<char*>(Message.LParam);
      // The buffer size includes the closing zero, so a size of 10 takes at most 9 bytes of text.
      // The bound keeps the cast to Integer from overflowing.
      const Integer N = CopyWholeChars(T, Buf, Integer(std::min<WPARAM>(Message.WParam, 0x7FFFFFFF)) - 1);
      Buf[N] = '\0';
      Message.Result = N;
      break;
    }
    case WM_GETTEXTLENGTH:
      // Counts the bytes that WM_GETTEXT would copy, without the zero.
      Message.Result = LRESULT(FDoc->PlainText().size());
      break;
    case EM_EXGETSEL:
      if (auto* R = reinterpret_cast<CHARRANGE*>(Message.LParam)) {
        R->cpMin = Buffer().SelStart();
        R->cpMax = Buffer().SelEnd();
      }
      break;
    case EM_EXSETSEL: {
      if (auto* R = reinterpret_cast<const CHARRANGE*>(Message.LParam)) {
        // Passed on as EM_SETSEL, so the memo's own rules for selections apply to both messages.
        TMessage M{EM_SETSEL, WPARAM(R->cpMin), LPARAM(R->cpMax), 0};
        inherited::EditWindowProc(M);
      }
      Message.Result = Buffer().SelEnd();
      break;
    }
    case EM_EXLINEFROMCHAR:
      Message.Result = Buffer().LineFromChar(Integer(Message.LParam));
      break;
    case EM_EXLIMITTEXT: {
      TMessage M{EM_LIMITTEXT, WPARAM(Message.LParam), 0, 0};
      inherited::EditWindowProc(M);
      break;
    }
    case EM_GETEVENTMASK:
      Message.Result = FEventMask;
      break;
    case EM_SETEVENTMASK:
      // Answers the previous mask, so a caller can silence events for a while and then restore it.
      Message.Result = FEventMask;
      FEventMask = Message.LParam;
      break;
    case EM_GETTEXTLENGTHEX:
      // Counts characters of the buffer, with one for a paragraph mark, where WM_GETTEXTLENGTH
      // counts bytes of the plain text.
      Message.Result = Buffer().Length();
      break;
    case EM_STREAMIN:
      if (auto* ES = reinterpret_cast<EDITSTREAM*>(Message.LParam)) Message.Result = StreamIn(Message.WParam, *ES);
      break;
    case EM_STREAMOUT:
      if (auto* ES = reinterpret_cast<EDITSTREAM*>(Message.LParam)) Message.Result = StreamOut(Message.WParam, *ES);
      break;
    case EM_FORMATRANGE:
      Message.Result = Message.LParam ? FormatRange(Message.WParam != 0, *reinterpret_cast<FORMATRANGE*>(Message.LParam)) : 0;
      break;
    case EM_GETCHARFORMAT:
      if (auto* CF = reinterpret_cast<CHARFORMAT*>(Message.LParam)) {
        GetCharFormat(Message.WParam & SCF_SELECTION, *CF);
        Message.Result = LRESULT(CF->dwMask);
      }
      break;
    case EM_SETCHARFORMAT:
      if (auto* CF = reinterpret_cast<const CHARFORMAT*>(Message.LParam)) SetCharFormat(Message.WParam & SCF_SELECTION, *CF);
      Message.Result = TRUE;
      break;
    case EM_GETPARAFORMAT:
      if (auto* PF = reinterpret_cast<PARAFORMAT*>(Message.LParam)) {
        GetParaFormat(*PF);
        Message.Result = LRESULT(PF->dwMask);
      }
      break;
    case EM_SETPARAFORMAT:
      if (auto* PF = reinterpret_cast<const PARAFORMAT*>(Message.LParam)) SetParaFormat(*PF);
      Message.Result = TRUE;
      break;
    default:
      Handled = inherited::EditWindowProc(Message);
      break;
  }
  // Catches selection changes whichever message caused them, including those the inherited handler
  // carried out.
  CheckSelection();
  return Handled;
}

void TCustomRichEdit::Print(const String& Caption) {
  const String Output = PrinterOutputFileName();
  HDC DC = CreateDC("WINSPOOL", "PDF", Output.c_str(), nullptr);
  if (!DC) throw EPrinter(SPrintingFailed, {Output});
  DOCINFO Info;
  Info.lpszDocName = Caption.c_str();
  Info.lpszOutput = Output.c_str();
  if (StartDoc(DC, &Info) <= 0) {
    // The device context is released before raising, as nothing else would do it on this path.
    DeleteDC(DC);
    throw EPrinter(SPrintingFailed, {Output});
  }
  // The printable area of the page, in twips.
  const Integer DpiX = std::max<Integer>(1, GetDeviceCaps(DC, LOGPIXELSX));
  const Integer DpiY = std::max<Integer>(1, GetDeviceCaps(DC, LOGPIXELSY));
  FORMATRANGE Range;
  Range.hdc = DC;
  Range.hdcTarget = DC;
  // Pixels become twips by the device's resolution: 4800 pixels at 600 dots per inch are 11520.
  Range.rcPage = TRect(0, 0, Integer(Int64(GetDeviceCaps(DC, HORZRES)) * 1440 / DpiX),
                       Integer(Int64(GetDeviceCaps(DC, VERTRES)) * 1440 / DpiY));
  Range.rc = Range.rcPage;
  Range.chrg.cpMin = 0;
  // FormatRange reads a negative end as the end of the text.
  Range.chrg.cpMax = -1;
  const Integer Length = Integer(FDoc->Chars().size());
  // One page at least; a page that takes no text ends the job.
  do {
    StartPage(DC);
    // Draws one page and answers the first character that did not go onto it, which is where the
    // next page starts.
    const Integer Next = Integer(Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&Range)));
    EndPage(DC);
    // An empty document answers 0 here and leaves one blank page. The test also keeps a page
    // without progress from repeating for ever.
    if (Next <= Range.chrg.cpMin) break;
    Range.chrg.cpMin = Next;
  } while (Range.chrg.cpMin < Length);
  Perform(EM_FORMATRANGE, 0, 0);
  // The outcome is kept until the device context is gone, so a failure does not leak it.
  const bool Done = EndDoc(DC) > 0;
  DeleteDC(DC);
  if (!Done) throw EPrinter(SPrintingFailed, {Output});
}

Integer TCustomRichEdit::FindText(const String& SearchStr, Integer StartPos, Integer Length,
                                  TSearchTypes Options) {
  const std::u32string& T = FDoc->Chars();
  const std::u32string S = Utf8Decode(SearchStr);
  const Integer N = Integer(T.size());
  if (S.empty() || StartPos < 0) return -1;
  // Positions count characters of the document, not bytes of UTF-8. A match has to end within the
  // range, not just begin there.
  const Integer End = std::min<Integer>(N, Length < 0 ? N : StartPos + Length);
  const bool Case = Options.Contains(stMatchCase);
  for (Integer P = StartPos; P + Integer(S.size()) <= End; ++P) {
    bool Match = true;
    for (std::size_t I = 0; I < S.size() && Match; ++I) {
      const Char A = T[std::size_t(P) + I], B = S[I];
      Match = Case ? A == B : ToLower(A) == ToLower(B);
    }
    if (!Match) continue;
    // The neighbours are looked up in the whole text, even outside the range searched. In "cat
    // catalog" the word "cat" is found at 0, but a search from 1 rejects the one at 4 because an a
    // follows it.
    if (Options.Contains(stWholeWord)) {
      const Integer E = P + Integer(S.size());
      if ((P > 0 && IsWordChar(T[std::size_t(P - 1)])) || (E < N && IsWordChar(T[std::size_t(E)]))) continue;
    }
    return P;
  }
  return -1;
}

// Keeps a font and its metrics for each format asked for. The colour is not put into the font, as
// painting sets it on the device context.
TCustomRichEdit::TFormatFont& TCustomRichEdit::FormatFont(const TRichCharFormat& F) {
  for (TFormatFont& E : FFonts)
    if (E.Format == F) return E;
  auto Fnt = std::make_unique<TFont>();
  Fnt->SetName(F.Name);
  Fnt->SetSize(F.Size);
  Fnt->SetStyle(F.Style);
  Fnt->SetCharset(F.Charset);
  Fnt->SetPitch(F.Pitch);
  HDC DC = MeasureDC();
  const HGDIOBJ Old = SelectObject(DC, Fnt->Handle());
  TEXTMETRIC TM;
  GetTextMetrics(DC, &TM);
  // The measuring context is used elsewhere too, so its former font goes back.
  SelectObject(DC, Old);
  FFonts.push_back(TFormatFont{F, std::move(Fnt), TM.tmAscent, TM.tmDescent});
  return FFonts.back();
}

const std::vector<TCustomRichEdit::TLineBox>& TCustomRichEdit::LineBoxes() {
  const TEditBuffer& B = Buffer();
  // The boxes depend on where lines break and on the formats, so both stamps must match. A colour
  // or size change with the same breaks still brings a new revision.
  if (!FLineBoxes.empty() && FBoxesLayoutStamp == B.LayoutStamp() && FBoxesRevision == FDoc->Revision())
    return FLineBoxes;
  auto Metrics = [this](const TRichCharFormat& F) {
    const TFormatFont& E = FormatFont(F);
    return std::pair<Integer, Integer>(E.Ascent, E.Descent);
  };
  FLineBoxes.clear();
  FLineBoxes.reserve(B.Lines().size() + 1);
  Integer Top = 0;
  for (const TEditLine& L : B.Lines()) {
    const TLineExtent E = MeasureLine(*FDoc, L.Start, L.Start + L.Length, Metrics);
    FLineBoxes.push_back(TLineBox{Top, E.Ascent});
    // A million lines in the largest font pass the largest Integer: the
    // tops stop there rather than wrap round.
    Top = Integer(std::min<Int64>(MaxInt, Int64(Top) + E.Height));
  }
  // A closing entry holds the bottom of the last line. Heights of 20 and 30 give the tops 0, 20
  // and 50, so LineTop of the line count answers the height of the text.
  FLineBoxes.push_back(TLineBox{Top, 0});
  FBoxesLayoutStamp = B.LayoutStamp();
  FBoxesRevision = FDoc->Revision();
  return FLineBoxes;
}

Integer TCustomRichEdit::LineTop(Integer Line) {
  const std::vector<TLineBox>& Boxes = LineBoxes();
  return Boxes[std::size_t(std::clamp<Integer>(Line, 0, Integer(Boxes.size()) - 1))].Top;
}

Integer TCustomRichEdit::LineAscent(Integer Line) {
  const std::vector<TLineBox>& Boxes = LineBoxes();
  // The upper bound is one lower than in LineTop, because the closing entry is no line and has no
  // ascent.
  return Boxes[std::size_t(std::clamp<Integer>(Line, 0, Integer(Boxes.size()) - 2))].Ascent;
}

Integer TCustomRichEdit::TextWidth(const char32_t* S, Integer Count) {
  const std::u32string& T = Buffer().Chars();
  if (Count <= 0) return 0;
  // The formats are found by position, so S must point into the buffer's own characters. Other
  // text has no formats and is measured by the memo.
  if (S < T.data() || S + Count > T.data() + T.size()) return inherited::TextWidth(S, Count);
  // The buffer lays out new text before TextChanged hands it on: the
  // formats catch up first, so that the lines wrap by them.
  if (FDoc->Length() != Integer(T.size())) FDoc->Sync(T, FInsertFormat.get());
  const Integer Start = Integer(S - T.data());
  HDC DC = MeasureDC();
  Integer X = 0;
  Integer Run = Start, RunEnd = FDoc->RunEnd(Start);
  // Goes one step past the last character, so that the final run is measured by the same code as
  // those that end at a tab or a change of format.
  for (Integer I = Start; I <= Start + Count; ++I) {
    if (I < Start + Count && I < RunEnd && T[std::size_t(I)] != U'\t') continue;
    if (I > Run) {
      const HGDIOBJ Old = SelectObject(DC, FontFor(FDoc->CharFormat(Run)));
      TSize Sz;
      GetTextExtentPoint32(DC, Utf8Encode(T.substr(std::size_t(Run), std::size_t(I - Run))), &Sz);
      SelectObject(DC, Old);
      X += Sz.cx;
    }
    if (I < Start + Count && T[std::size_t(I)] == U'\t') {
      TEXTMETRIC TM;
      GetTextMetrics(DC, &TM);
      const Integer Stop = std::max<Integer>(1, TM.tmAveCharWidth * 8);
      // Moves on to the next stop, never staying on one: with stops 64 apart, 100 goes to 128 and
      // 128 to 192.
      X = (X / Stop + 1) * Stop;
      Run = I + 1;
    } else {
      Run = I;
    }
    RunEnd = FDoc->RunEnd(Run);
  }
  return X;
}

Integer TCustomRichEdit::LineAlignOffset(Integer Line, Integer FreeWidth) {
  const TEditLine& L = Buffer().Lines()[std::size_t(std::clamp<Integer>(Line, 0, Buffer().LineCount() - 1))];
  const Integer Para = FDoc->ParagraphFromChar(L.Start);
  const TRichParaFormat& PF = FDoc->ParaFormat(Para);
  // A paragraph's first line follows its CR (or starts the text).
  const std::u32string& T = Buffer().Chars();
  // A line whose preceding character is no paragraph mark is a wrapped one. LF is accepted as
  // well, since layout can run before TextChanged has converted it.
  const bool FirstLine = L.Start <= 0 || std::size_t(L.Start) > T.size() || T[std::size_t(L.Start - 1)] == U'\r' ||
                         T[std::size_t(L.Start - 1)] == U'\n';
  // Points to pixels; the first line of a paragraph starts at FirstIndent, the others LeftIndent further.
  const Integer Indent = std::max<Integer>(0, (PF.FirstIndent + (FirstLine ? 0 : PF.LeftIndent)) * 96 / 72);
  // A line that leaves no room beyond the indent starts at the indent, whatever its alignment.
  // With 100 free and an indent of 24, the offsets are 100 for right, 50 for centred and 24 for
  // left.
  if (FreeWidth - Indent <= 0) return Indent;
  if (PF.Alignment == taRightJustify) return FreeWidth;
  if (PF.Alignment == taCenter) return FreeWidth / 2;
  return Indent;
}

void TCustomRichEdit::PaintText(HDC DC, Integer From, Integer To, Integer Y, bool Selected) {
  const std::u32string& T = Buffer().Chars();
  // Every run on the line's baseline, whatever its size.
  const Integer Baseline = Y + LineAscent(Buffer().LineFromChar(From));
  const UINT OldAlign = SetTextAlign(DC, TA_BASELINE);
  Integer Run = From, RunEnd = FDoc->RunEnd(From);
  for (Integer I = From; I <= To; ++I) {
    // Breaks the text at the same places as TextWidth, at tabs and format changes. Tabs draw
    // nothing; the run behind one starts at its own position.
    if (I < To && I < RunEnd && T[std::size_t(I)] != U'\t') continue;
    if (I > Run) {
      const TRichCharFormat& F = FDoc->CharFormat(Run);
      SelectObject(DC, FontFor(F));
      // Selected text keeps the colour the caller has set on the device context; its fonts still
      // follow the runs.
      if (!Selected) SetTextColor(DC, ColorToRGB(F.Color));
      // The position is asked for per run rather than summed up, so tabs and alignment are already
      // in it.
      TextOut(DC, PosFromChar(Run).X, Baseline, Utf8Encode(T.substr(std::size_t(Run), std::size_t(I - Run))));
    }
    Run = (I < To && T[std::size_t(I)] == U'\t') ? I + 1 : I;
    RunEnd = FDoc->RunEnd(Run);
  }
  SetTextAlign(DC, OldAlign);
}

void TCustomRichEdit::CMFontChanged(TMessage& Message) {
  // The control's font is the default text's.
  const TRichCharFormat Old = FDoc->DefaultFormat();
  TRichCharFormat New = FormatOfFont(Font());
  for (Integer I = 0, E = 0; I < FDoc->Length(); I = E) {
    // The end is taken before the format changes, because equal neighbours may join into one run
    // afterwards. Runs with a format of their own keep it.
    E = FDoc->RunEnd(I);
    if (FDoc->CharFormat(I) == Old) FDoc->SetCharFormat(I, E - I, New);
  }
  FDoc->SetDefaultFormat(New);
  // Comes last, so that what the memo does on a font change already finds the new formats.
  inherited::CMFontChanged(Message);
}

}  // namespace vx

namespace vx {

VX_PUBLISHED(TRichEdit) {
  VX_PUBLISH_CONTROL(TRichEdit);
  VX_PUBLISH_COLOR(TRichEdit);
  VX_PUBLISH_FOCUS(TRichEdit, true);
  VX_PUBLISH_MOUSE_EVENTS(TRichEdit);
  Prop("BorderStyle", &TRichEdit::BorderStyle, &TRichEdit::SetBorderStyle).Default(bsSingle);
  Prop("HideSelection", &TRichEdit::HideSelection, &TRichEdit::SetHideSelection).Default(true);
  // Reaches the line object set in the constructor, so the formats go along when the lines are
  // saved as a stream.
  Prop("Lines", &TRichEdit::Lines, &TRichEdit::SetLines);
  Prop("MaxLength", &TRichEdit::MaxLength, &TRichEdit::SetMaxLength).Default(0);
  Prop("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText).Default(false);
  Prop("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly).Default(false);
  Prop("ScrollBars", &TRichEdit::ScrollBars, &TRichEdit::SetScrollBars).Default(ssNone);
  Prop("WantReturns", &TRichEdit::WantReturns, &TRichEdit::SetWantReturns).Default(true);
  Prop("WantTabs", &TRichEdit::WantTabs, &TRichEdit::SetWantTabs).Default(false);
  Prop("WordWrap", &TRichEdit::WordWrap, &TRichEdit::SetWordWrap).Default(true);
  Event("OnChange", &TRichEdit::OnChange, &TRichEdit::SetOnChange);
  // Raised through CheckSelection, and just while ENM_SELCHANGE is in the event mask.
  Event("OnSelectionChange", &TRichEdit::OnSelectionChange, &TRichEdit::SetOnSelectionChange);
}

}  // namespace vx
