// The enhanced metafile format for recorded metafiles: GetEnhMetaFileBits
// writes each recorded primitive as the records that draw it (objects
// made, selected and deleted around it), SetEnhMetaFileBits reads them
// back into primitives. A logical unit is 1/kSub of a device pixel: the
// file starts with a world transform of 1/kSub, so that fractional device
// coordinates survive.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rtl/StrUtils.h"
#include "platform/win/FontsInternal.h"
#include "platform/win/MetafileInternal.h"
#include "platform/win/WinError.h"

namespace vx {

namespace gdi {

namespace {

// Logical units per device pixel.
constexpr double kSub = 1024;

enum : DWORD {
  EMR_HEADER = 1, EMR_POLYBEZIERTO = 5, EMR_POLYPOLYLINE = 7, EMR_POLYPOLYGON = 8, EMR_SETBRUSHORGEX = 13,
  EMR_EOF = 14, EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20, EMR_SETSTRETCHBLTMODE = 21,
  EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27, EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34, EMR_SETWORLDTRANSFORM = 35, EMR_SELECTOBJECT = 37, EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40, EMR_LINETO = 54, EMR_BEGINPATH = 59, EMR_ENDPATH = 60, EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62, EMR_STROKEPATH = 64, EMR_FILLRGN = 71, EMR_EXTSELECTCLIPRGN = 75, EMR_BITBLT = 76,
  EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84, EMR_CREATEDIBPATTERNBRUSHPT = 94,
  EMR_EXTCREATEPEN = 95, EMR_ALPHABLEND = 114, EMR_TRANSPARENTBLT = 116,
  // Read only: what other programs' files draw with.
  EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_SETWINDOWEXTEX = 9, EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12, EMR_SETMAPMODE = 17, EMR_INTERSECTCLIPRECT = 30, EMR_CREATEPEN = 38, EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87,
};
constexpr DWORD kSignature = 0x464D4520;  // " EMF"
constexpr DWORD kStock = 0x80000000;
// Handle slot 0 of an enhanced metafile stands for the metafile itself, so made objects start at
// 1. One slot per kind is enough because WriteRecord deletes what it made before the next
// primitive is written. The handle count of 4 in the header covers slots 0 to 3 and must grow with
// any new index here.
constexpr DWORD kBrushIndex = 1, kPenIndex = 2, kFontIndex = 3;
constexpr Integer kHeaderSize = 108;
// Upper limit that the reader accepts for a resolution worked out from the header's sizes.
constexpr Integer kMaxDpi = 1 << 16;

// Within RoundCoord's range, so that a record's extents (differences of two) fit too.
Integer Sub(double V) { return RoundCoord(V * kSub); }

// Little-endian byte sink for records. A record is opened by Begin and closed by End with the
// offset Begin returned. Offsets are used instead of pointers because Out reallocates as it grows.
class TWriter {
 public:
  TBytes Out;
  DWORD Count = 0;

  // Writes the type and a zero where the size goes; End fills it in once the length is known.
  std::size_t Begin(DWORD Type) {
    const std::size_t At = Out.size();
    U32(Type);
    U32(0);
    return At;
  }
  // Pads the record to a DWORD boundary first, so the stored size counts the 8-byte head, the
  // fields and the padding. A record with one DWORD field comes out as 12 bytes. Count is raised
  // here, so a record that is begun but not ended would be missing from the header's total.
  void End(std::size_t At) {
    while (Out.size() % 4) Out.push_back(0);
    Put(At + 4, DWORD(Out.size() - At));
    ++Count;
  }
  // For records made of DWORD fields alone. Signed values are passed as their two's complement
  // bits, which FI turns back on reading.
  void Simple(DWORD Type, std::initializer_list<DWORD> Values) {
    const std::size_t At = Begin(Type);
    for (DWORD V : Values) U32(V);
    End(At);
  }
  void U16(UInt32 V) {
    Out.push_back(Byte(V));
    Out.push_back(Byte(V >> 8));
  }
  void U32(DWORD V) {
    U16(V & 0xFFFF);
    U16(V >> 16);
  }
  void I32(Integer V) { U32(static_cast<DWORD>(V)); }
  // Copies the bits of the float rather than converting its value.
  void F32(float V) {
    DWORD D;
    std::memcpy(&D, &V, 4);
    U32(D);
  }
  void Rect(const TRect& R) {
    I32(R.Left), I32(R.Top), I32(R.Right), I32(R.Bottom);
  }
  // Overwrites four bytes already in Out; the place must have been filled with a placeholder
  // before.
  void Put(std::size_t At, DWORD V) {
    for (int I = 0; I < 4; ++I) Out[At + std::size_t(I)] = Byte(V >> (8 * I));
  }
  // Region data (RGNDATA) of rectangles.
  void Region(const std::vector<TRect>& Rects, double Scale) {
    TRect B;
    std::vector<TRect> S;
    for (const TRect& R : Rects) {
      // The four edges are scaled and rounded one by one, so rectangles that share an edge still
      // share it afterwards.
      const TRect X(RoundCoord(R.Left * Scale), RoundCoord(R.Top * Scale), RoundCoord(R.Right * Scale),
                    RoundCoord(R.Bottom * Scale));
      S.push_back(X);
      // The first rectangle replaces B outright; a union with the default rectangle could stretch
      // the bounds to a point no rectangle touches.
      B = S.size() == 1 ? X
                        : TRect(std::min(B.Left, X.Left), std::min(B.Top, X.Top), std::max(B.Right, X.Right),
                                std::max(B.Bottom, X.Bottom));
    }
    // Region header: its own size, the rectangle type, the count and the byte size of the
    // rectangles. Two rectangles give 32, 1, 2, 32, followed by the bounds and 32 bytes of data.
    U32(32), U32(1), U32(DWORD(S.size())), U32(DWORD(S.size() * 16));
    Rect(B);
    for (const TRect& R : S) Rect(R);
  }
  // Must agree with what Region appends, since callers write this size ahead of the data. Two
  // rectangles give 64.
  static DWORD RegionSize(std::size_t Rects) { return DWORD(32 + 16 * Rects); }
};

// A DIB of a bitmap's pixels: 32-bit top-down, or 1-bit with the two
// colours a monochrome bitmap stands for.
void WriteDib(TWriter& W, std::size_t Record, std::size_t OffsetField, const TBitmapData& B, COLORREF Fore,
              COLORREF Back) {
  const bool Mono = B.Monochrome();
  const Integer Bits = Mono ? 1 : 32;
  const std::size_t InfoAt = W.Out.size();
  // The negative height marks the rows as top-down, so row 0 of the bitmap can be written first.
  W.U32(40), W.I32(B.Width()), W.I32(-B.Height()), W.U16(1), W.U16(DWORD(Bits)), W.U32(BI_RGB);
  const Integer Stride = DibRowBytes(B.Width(), Bits);
  W.U32(DWORD(Stride * B.Height())), W.U32(0), W.U32(0), W.U32(Mono ? 2 : 0), W.U32(0);
  if (Mono) {
    // A colour table entry has blue in its lowest byte while a COLORREF has red there, so the ends
    // are swapped: red, 0x0000FF, is written as 0xFF0000. Entry 0 is Fore and entry 1 is Back, so
    // a clear bit means Fore and a set bit means Back.
    W.U32(DWORD(GetBValue(Fore)) | (DWORD(GetGValue(Fore)) << 8) | (DWORD(GetRValue(Fore)) << 16));
    W.U32(DWORD(GetBValue(Back)) | (DWORD(GetGValue(Back)) << 8) | (DWORD(GetRValue(Back)) << 16));
  }
  const std::size_t BitsAt = W.Out.size();
  for (Integer Y = 0; Y < B.Height(); ++Y) {
    const UInt32* Row = B.Row(Y);
    if (Mono) {
      // The row starts zeroed, with its padding, and only non-black pixels set a bit. The leftmost
      // pixel takes the highest bit: X = 10 sets 0x20 in byte 1.
      std::vector<Byte> R(std::size_t(Stride), 0);
      for (Integer X = 0; X < B.Width(); ++X)
        if (Row[X] & 0xFFFFFF) R[std::size_t(X / 8)] |= Byte(0x80 >> (X % 8));
      W.Out.insert(W.Out.end(), R.begin(), R.end());
    } else {
      // The whole word is written, so the high byte survives for images blended by their own
      // alpha. Rows of 32-bit pixels need no padding.
      for (Integer X = 0; X < B.Width(); ++X) W.U32(Row[X]);
    }
  }
  // offBmi, cbBmi, offBits, cbBits
  W.Put(OffsetField, DWORD(InfoAt - Record));
  // The offsets count from the start of the record and the sizes from the start of each part.
  // These can be filled in only now, after the pixels, and the caller must have reserved four
  // DWORDs at OffsetField.
  W.Put(OffsetField + 4, DWORD(BitsAt - InfoAt));
  W.Put(OffsetField + 8, DWORD(BitsAt - Record));
  W.Put(OffsetField + 12, DWORD(W.Out.size() - BitsAt));
}

DWORD ColorWord(COLORREF C) { return PlainColor(C) & 0xFFFFFF; }

// Writes the background state, then makes the brush in slot kBrushIndex and leaves it selected.
// Each caller ends with DropObject to free the slot.
void WriteBrush(TWriter& W, const TPaint& P) {
  W.Simple(EMR_SETBKMODE, {P.BkOpaque ? DWORD(OPAQUE) : DWORD(TRANSPARENT)});
  W.Simple(EMR_SETBKCOLOR, {ColorWord(P.BkColor)});
  // The brush origin is in device pixels and does not pass through the world transform, so it is
  // not multiplied by kSub. The reader stores it unmapped as well.
  W.Simple(EMR_SETBRUSHORGEX, {DWORD(P.Origin.X), DWORD(P.Origin.Y)});
  // A pattern paint without a bitmap takes the other branch and is written as a solid brush of
  // P.Color.
  if (P.Kind == TPaint::pkPattern && P.Pattern) {
    const std::size_t At = W.Begin(EMR_CREATEDIBPATTERNBRUSHPT);
    W.U32(kBrushIndex), W.U32(DIB_RGB_COLORS);
    const std::size_t Fields = W.Out.size();
    // Room for the four offset and size fields that WriteDib fills in.
    for (int I = 0; I < 4; ++I) W.U32(0);
    WriteDib(W, At, Fields, *P.Pattern, P.MonoFore, P.MonoBack);
    W.End(At);
  } else {
    W.Simple(EMR_CREATEBRUSHINDIRECT, {kBrushIndex, P.Kind == TPaint::pkHatch ? DWORD(BS_HATCHED) : DWORD(BS_SOLID),
                                       ColorWord(P.Color), DWORD(P.Hatch)});
  }
  W.Simple(EMR_SELECTOBJECT, {kBrushIndex});
}

// A selected object must not be deleted, so a stock object takes its place first. After this the
// slot is free for the next primitive.
void DropObject(TWriter& W, DWORD Index, Integer Stock) {
  W.Simple(EMR_SELECTOBJECT, {kStock | DWORD(Stock)});
  W.Simple(EMR_DELETEOBJECT, {Index});
}

// Turns a path into records between a begin and an end marker. C walks the flat coordinate list: a
// move or a line takes two numbers, a curve six and a close none, so an operation that advanced it
// wrongly would shift every later point.
void WritePath(TWriter& W, const TPath& P) {
  W.Simple(EMR_BEGINPATH, {});
  std::size_t C = 0;
  for (TPath::TOp Op : P.Ops) {
    switch (Op) {
      case TPath::opMove:
      case TPath::opLine:
        W.Simple(Op == TPath::opMove ? EMR_MOVETOEX : EMR_LINETO, {DWORD(Sub(P.Coords[C])), DWORD(Sub(P.Coords[C + 1]))});
        C += 2;
        break;
      case TPath::opCurve: {
        const std::size_t At = W.Begin(EMR_POLYBEZIERTO);
        W.Rect(TRect());
        // Three points: two controls and the end. The curve starts at the current position, which
        // the previous operation left.
        W.U32(3);
        for (int I = 0; I < 6; ++I) W.I32(Sub(P.Coords[C + std::size_t(I)]));
        W.End(At);
        C += 6;
        break;
      }
      case TPath::opClose: W.Simple(EMR_CLOSEFIGURE, {}); break;
    }
  }
  W.Simple(EMR_ENDPATH, {});
}

// Writes one primitive with the drawing state it needs, so that it does not lean on what an
// earlier primitive selected. The clip is the exception: Encode writes it beforehand. The field
// order in each case must match the fixed offsets used in TReader::Record.
void WriteRecord(TWriter& W, const TMetaRecording::TRecord& R) {
  using TR = TMetaRecording;
  W.Simple(EMR_SETROP2, {DWORD(R.Rop2)});
  switch (R.Kind) {
    case TR::rkRects: {
      WriteBrush(W, R.Paint);
      const std::size_t At = W.Begin(EMR_FILLRGN);
      W.Rect(TRect());
      W.U32(TWriter::RegionSize(R.Rects.size()));
      W.U32(kBrushIndex);
      // The region of a fill is in logical units, so it is scaled by kSub, unlike the clip region
      // in Encode.
      W.Region(R.Rects, kSub);
      W.End(At);
      DropObject(W, kBrushIndex, WHITE_BRUSH);
      break;
    }
    case TR::rkFillPath:
      WriteBrush(W, R.Paint);
      W.Simple(EMR_SETPOLYFILLMODE, {DWORD(R.FillMode)});
      WritePath(W, R.Path);
      W.Simple(EMR_FILLPATH, {0, 0, 0, 0});
      DropObject(W, kBrushIndex, WHITE_BRUSH);
      break;
    case TR::rkStroke: {
      const TStroke& S = R.Stroke;
      W.Simple(EMR_SETBKMODE, {S.Paint.BkOpaque ? DWORD(OPAQUE) : DWORD(TRANSPARENT)});
      W.Simple(EMR_SETBKCOLOR, {ColorWord(S.Paint.BkColor)});
      const std::size_t At = W.Begin(EMR_EXTCREATEPEN);
      W.U32(kPenIndex);
      // No pattern bitmap: both offset and size pairs stay zero.
      for (int I = 0; I < 4; ++I) W.U32(0);
      W.U32(PS_GEOMETRIC | S.Cap | S.Join | (S.Dashes.empty() ? PS_SOLID : PS_USERSTYLE));
      // The width of a geometric pen is in logical units and shrinks with the world transform. A
      // width of 2.5 pixels is written as 2560 and read back as 2.5. The dash lengths below are
      // scaled the same way.
      W.U32(DWORD(Sub(S.Width)));
      W.U32(S.Paint.Kind == TPaint::pkHatch ? BS_HATCHED : BS_SOLID);
      W.U32(ColorWord(S.Paint.Color));
      W.U32(DWORD(S.Paint.Hatch));
      W.U32(DWORD(S.Dashes.size()));
      for (double D : S.Dashes) W.U32(DWORD(Sub(D)));
      W.End(At);
      W.Simple(EMR_SELECTOBJECT, {kPenIndex});
      WritePath(W, R.Path);
      W.Simple(EMR_STROKEPATH, {0, 0, 0, 0});
      DropObject(W, kPenIndex, BLACK_PEN);
      break;
    }
    case TR::rkCosmetic: {
      const TCosmeticLines& L = R.Lines;
      W.Simple(EMR_SETBKMODE, {L.BkOpaque ? DWORD(OPAQUE) : DWORD(TRANSPARENT)});
      W.Simple(EMR_SETBKCOLOR, {ColorWord(L.BkColor)});
      // The style as runs of pixels on and off, on first.
      std::vector<DWORD> Runs;
      // Run-length codes the style, one flag per pixel. On, on, off becomes 2, 1; off, off, on
      // becomes 0, 2, 1 and then gets a closing 0.
      for (std::size_t I = 0; I < L.Style.size();) {
        const bool On = L.Style[I];
        std::size_t J = I;
        while (J < L.Style.size() && L.Style[J] == On) ++J;
        // The first entry of a user style is a dash, so a style that begins with a gap needs a
        // dash of length zero in front.
        if (Runs.empty() && !On) Runs.push_back(0);
        Runs.push_back(DWORD(J - I));
        I = J;
      }
      // Dashes and gaps take turns through the repeated style. With an odd count they would change
      // places on each repeat, so a gap of length zero evens it out.
      if (Runs.size() % 2) Runs.push_back(0);
      const std::size_t At = W.Begin(EMR_EXTCREATEPEN);
      W.U32(kPenIndex);
      for (int I = 0; I < 4; ++I) W.U32(0);
      W.U32(PS_COSMETIC | (Runs.empty() ? PS_SOLID : PS_USERSTYLE));
      // Cosmetic lines are one pixel wide whatever the transform, so neither this width nor the
      // runs are scaled by kSub.
      W.U32(1), W.U32(BS_SOLID), W.U32(ColorWord(L.Color)), W.U32(0);
      W.U32(DWORD(Runs.size()));
      for (DWORD D : Runs) W.U32(D);
      W.End(At);
      W.Simple(EMR_SELECTOBJECT, {kPenIndex});
      // A polypolygon record fills with the current brush; the null brush leaves only its outline.
      W.Simple(EMR_SELECTOBJECT, {kStock | DWORD(NULL_BRUSH)});
      // Open lines and closed ones need different record types, so a primitive that mixes them is
      // written as two records and read back as two primitives, the open lines first.
      for (bool Closed : {false, true}) {
        std::vector<const std::vector<TPoint>*> Lines;
        // A line with no entry in Closed counts as open.
        for (std::size_t I = 0; I < L.Lines.size(); ++I)
          if ((I < L.Closed.size() && L.Closed[I]) == Closed) Lines.push_back(&L.Lines[I]);
        if (Lines.empty()) continue;
        const std::size_t P = W.Begin(Closed ? EMR_POLYPOLYGON : EMR_POLYPOLYLINE);
        W.Rect(TRect());
        DWORD N = 0;
        for (auto* Line : Lines) N += DWORD(Line->size());
        W.U32(DWORD(Lines.size())), W.U32(N);
        // The count of every line comes first, then the points of all lines in one run.
        for (auto* Line : Lines) W.U32(DWORD(Line->size()));
        for (auto* Line : Lines)
          for (const TPoint& Pt : *Line) W.I32(Sub(Pt.X)), W.I32(Sub(Pt.Y));
        W.End(P);
      }
      // Puts a filling brush back, so that the null brush does not stay selected after this
      // primitive.
      W.Simple(EMR_SELECTOBJECT, {kStock | DWORD(WHITE_BRUSH)});
      DropObject(W, kPenIndex, BLACK_PEN);
      break;
    }
    case TR::rkText: {
      const TTextRun& Run = R.Run;
      // Without shaped text or its font nothing but the raster operation above is written.
      if (!Run.Text || !Run.Text->Font) break;
      const TShapedText& T = *Run.Text;
      const TRealFont& F = *T.Font;
      W.Simple(EMR_SETTEXTCOLOR, {ColorWord(Run.Color)});
      W.Simple(EMR_SETBKMODE, {DWORD(TRANSPARENT)});
      W.Simple(EMR_SETTEXTALIGN, {DWORD(TA_BASELINE)});
      // The angle of the baseline in tenths of a degree, counterclockwise. YX is negated because
      // device Y grows downwards; a run going straight up gives 900. Of the matrix only this angle
      // and the origin reach the file.
      const double Angle = std::atan2(-Run.Matrix.YX, Run.Matrix.XX) * 1800 / 3.14159265358979323846;
      std::size_t At = W.Begin(EMR_EXTCREATEFONTINDIRECTW);
      W.U32(kFontIndex);
      // A negative height asks for the em size rather than the cell height: 16 pixels is written
      // as -16384. Escapement and orientation get the same angle, so the letters turn with the
      // baseline.
      W.I32(-Sub(F.EmPx)), W.I32(0), W.I32(Integer(std::lround(Angle))), W.I32(Integer(std::lround(Angle)));
      W.I32(F.Log.lfWeight);
      // Underline and strikeout come from the run, not from the font's own description.
      W.Out.push_back(F.Log.lfItalic), W.Out.push_back(Run.Underline), W.Out.push_back(Run.StrikeOut);
      W.Out.push_back(F.Log.lfCharSet), W.Out.push_back(F.Log.lfOutPrecision), W.Out.push_back(F.Log.lfClipPrecision);
      W.Out.push_back(F.Log.lfQuality), W.Out.push_back(F.Log.lfPitchAndFamily);
      std::u16string Face = Utf8ToUtf16(F.Log.lfFaceName);
      // The face name field has a fixed length of LF_FACESIZE units. Shorter names are filled with
      // zeros, longer ones are cut, and the last unit is cleared so that a cut name still ends in
      // one.
      Face.resize(LF_FACESIZE, u'\0');
      Face.back() = 0;
      for (char16_t C : Face) W.U16(C);
      W.End(At);
      W.Simple(EMR_SELECTOBJECT, {kFontIndex});
      const std::u16string Text = Utf8ToUtf16(T.Text);
      // Advances per UTF-16 unit: a code point's on its first unit.
      std::vector<DWORD> Dx;
      const std::u32string Chars = Utf8Decode(T.Text);
      for (std::size_t I = 0; I < Chars.size(); ++I) {
        // Caret holds the position after each code point, so an advance is the difference of two
        // neighbours: carets 7, 12, 20 give 7, 5, 8. Where Caret has run out, the text's full
        // width stands in for the end.
        const Integer A = (I < T.Caret.size() ? T.Caret[I] : T.Width) - (I && I - 1 < T.Caret.size() ? T.Caret[I - 1] : 0);
        Dx.push_back(DWORD(Sub(A)));
        // Code points above 0xFFFF take two UTF-16 units; the second gets an advance of 0 so that
        // Dx stays in step with Text.
        if (Chars[I] > 0xFFFF) Dx.push_back(0);
      }
      // The reader expects exactly one advance for each UTF-16 unit, so the counts are made equal.
      Dx.resize(Text.size(), 0);
      At = W.Begin(EMR_EXTTEXTOUTW);
      W.Rect(TRect());
      // The mode matters on reading: Text takes the horizontal scale that follows as the font's
      // stretch only when the mode is GM_ADVANCED.
      W.U32(GM_ADVANCED);
      W.F32(float(F.XScale)), W.F32(1);
      W.I32(Sub(Run.Matrix.X0)), W.I32(Sub(Run.Matrix.Y0));
      W.U32(DWORD(Text.size()));
      const std::size_t OffString = W.Out.size();
      W.U32(0);
      W.U32(T.RightToLeft ? ETO_RTLREADING : 0);
      W.Rect(TRect());
      const std::size_t OffDx = W.Out.size();
      W.U32(0);
      // Offsets count from the start of the record; the string begins right after this field, at
      // 76.
      W.Put(OffString, DWORD(W.Out.size() - At));
      for (char16_t C : Text) W.U16(C);
      while (W.Out.size() % 4) W.Out.push_back(0);
      // Taken after the padding, so that the advances start on a DWORD boundary. Three letters end
      // at 82, which puts the advances at 84.
      W.Put(OffDx, DWORD(W.Out.size() - At));
      for (DWORD D : Dx) W.U32(D);
      W.End(At);
      DropObject(W, kFontIndex, SYSTEM_FONT);
      break;
    }
    case TR::rkImage: {
      const TImageOp& Op = R.Image;
      WriteBrush(W, Op.Pattern);
      W.Simple(EMR_SETTEXTCOLOR, {ColorWord(Op.MonoFore)});
      // Must follow WriteBrush, which has set the background colour to the pattern's own. From
      // here on the text and background colours are those for monochrome sources.
      W.Simple(EMR_SETBKCOLOR, {ColorWord(Op.MonoBack)});
      W.Simple(EMR_SETSTRETCHBLTMODE, {Op.Smooth ? DWORD(HALFTONE) : DWORD(COLORONCOLOR)});
      // The extents are differences of the rounded corners, so X + CX gives the rounded far corner
      // exactly. They are negative for a mirrored image.
      const Integer X = Sub(Op.DX0), Y = Sub(Op.DY0), CX = Sub(Op.DX1) - X, CY = Sub(Op.DY1) - Y;
      const TRect& S = Op.SrcRect;
      if (!Op.Source || Op.Mode == TImageOp::imRop) {
        if (!Op.Source) {
          const std::size_t At = W.Begin(EMR_BITBLT);
          W.Rect(TRect());
          W.I32(X), W.I32(Y), W.I32(CX), W.I32(CY), W.U32(Op.Rop), W.I32(0), W.I32(0);
          for (float F : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) W.F32(F);
          W.U32(ColorWord(Op.SrcBack)), W.U32(DIB_RGB_COLORS);
          // Zero offsets and sizes mean there is no source bitmap; the reader tests the second of
          // them, at 88.
          for (int I = 0; I < 4; ++I) W.U32(0);
          W.End(At);
        } else {
          const std::size_t At = W.Begin(EMR_STRETCHDIBITS);
          W.Rect(TRect());
          W.I32(X), W.I32(Y), W.I32(S.Left), W.I32(S.Top), W.I32(S.Width()), W.I32(S.Height());
          const std::size_t Fields = W.Out.size();
          for (int I = 0; I < 4; ++I) W.U32(0);
          W.U32(DIB_RGB_COLORS), W.U32(Op.Rop), W.I32(CX), W.I32(CY);
          WriteDib(W, At, Fields, *Op.Source, Op.MonoFore, Op.MonoBack);
          W.End(At);
        }
      } else {
        // Both record types share one layout. Only the DWORD after the destination differs: the
        // blend function for one, the transparent colour for the other.
        const std::size_t At = W.Begin(Op.Mode == TImageOp::imAlpha ? EMR_ALPHABLEND : EMR_TRANSPARENTBLT);
        W.Rect(TRect());
        W.I32(X), W.I32(Y), W.I32(CX), W.I32(CY);
        const BLENDFUNCTION& B = Op.Blend;
        // One byte for each member, the operation lowest. Operation 0, flags 0, constant alpha 255
        // and alpha format 1 pack to 0x01FF0000.
        W.U32(Op.Mode == TImageOp::imAlpha ? DWORD(B.BlendOp) | (DWORD(B.BlendFlags) << 8) |
                                                 (DWORD(B.SourceConstantAlpha) << 16) | (DWORD(B.AlphaFormat) << 24)
                                           : ColorWord(Op.TransparentColor));
        W.I32(S.Left), W.I32(S.Top);
        for (float F : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) W.F32(F);
        W.U32(ColorWord(Op.SrcBack)), W.U32(DIB_RGB_COLORS);
        const std::size_t Fields = W.Out.size();
        for (int I = 0; I < 4; ++I) W.U32(0);
        W.I32(S.Width()), W.I32(S.Height());
        WriteDib(W, At, Fields, *Op.Source, Op.MonoFore, Op.MonoBack);
        W.End(At);
      }
      DropObject(W, kBrushIndex, WHITE_BRUSH);
      break;
    }
  }
}

// Whether CloseEnhMetaFile would have made Frame from the bounds.
TRect FrameOfBounds(const TMetaRecording& Rec) {
  const TRect B = Rec.HasBounds ? Rec.Bounds : TRect();
  // Pixels to hundredths of a millimetre, 2540 to the inch, with inclusive right and bottom edges.
  // At 96 DPI a right bound of 96 gives 2539.
  return TRect(RoundCoord(B.Left * 2540.0 / Rec.DpiX), RoundCoord(B.Top * 2540.0 / Rec.DpiY),
               RoundCoord(B.Right * 2540.0 / Rec.DpiX) - 1, RoundCoord(B.Bottom * 2540.0 / Rec.DpiY) - 1);
}

// Writes the header with zero totals, then the state and all primitives, and fills in the totals
// at the end.
TBytes Encode(const TMetaRecording& Rec) {
  TWriter W;
  const std::size_t H = W.Begin(EMR_HEADER);
  const TRect B = Rec.HasBounds ? Rec.Bounds : TRect(0, 0, 0, 0);
  // The header's bounds include their last pixel while Bounds does not, hence the minus one.
  // Without bounds this gives 0, 0, -1, -1, which the reader recognises as none because right is
  // less than left.
  W.Rect(TRect(B.Left, B.Top, B.Right - 1, B.Bottom - 1));
  W.Rect(Rec.Frame);
  W.U32(kSignature), W.U32(0x10000);
  const std::size_t Totals = W.Out.size();
  W.U32(0), W.U32(0);                 // nBytes, nRecords
  W.U16(4), W.U16(0);                 // nHandles, reserved
  std::u16string Desc = Utf8ToUtf16(Rec.Description);
  // The description ends in two NULs, and the stored character count includes both.
  if (!Desc.empty()) Desc.append(2, u'\0');
  W.U32(DWORD(Desc.size())), W.U32(Desc.empty() ? 0 : kHeaderSize);
  W.U32(0);                           // palette entries
  W.I32(Rec.DevicePixels.cx), W.I32(Rec.DevicePixels.cy);
  W.I32(Rec.DeviceMM.cx), W.I32(Rec.DeviceMM.cy);
  W.U32(0), W.U32(0), W.U32(0);       // pixel format, OpenGL
  // The device size in micrometres, from which the reader gets the exact resolution back. 1920
  // pixels at 96 DPI give 508000, and 1920 * 25400 / 508000 is 96 again. The max keeps a
  // resolution of zero from dividing.
  W.I32(RoundCoord(Rec.DevicePixels.cx * 25400.0 / std::max(1, Rec.DpiX)));
  W.I32(RoundCoord(Rec.DevicePixels.cy * 25400.0 / std::max(1, Rec.DpiY)));
  for (char16_t C : Desc) W.U16(C);
  W.End(H);
  // Paired with the restore at the end, so that playing the file leaves the transform, clip and
  // colours of the target as they were.
  W.Simple(EMR_SAVEDC, {});
  // A power of two, so the float holds 1/1024 exactly and whole pixels come back without error.
  const float S = float(1 / kSub);
  {
    const std::size_t At = W.Begin(EMR_SETWORLDTRANSFORM);
    for (float F : {S, 0.0f, 0.0f, S, 0.0f, 0.0f}) W.F32(F);
    W.End(At);
  }
  const TRegionData* LastClip = nullptr;
  bool First = true;
  for (const auto& R : Rec.Records) {
    const TRegionData* Clip = R.Clip.get();
    // Clips are compared by pointer: neighbouring primitives that share a region object get one
    // clip record, and equal regions in separate objects merely repeat it. First is needed because
    // a null clip equals the starting LastClip and would otherwise write nothing.
    if (First || Clip != LastClip) {
      const std::vector<TRect> Rects = Clip ? Clip->Rects() : std::vector<TRect>();
      const std::size_t At = W.Begin(EMR_EXTSELECTCLIPRGN);
      // Size 0 with RGN_COPY means no clipping. A clip with no rectangles still writes its 32-byte
      // header, so a region that hides everything stays distinct from no region.
      W.U32(Clip ? TWriter::RegionSize(Rects.size()) : 0);
      W.U32(RGN_COPY);
      // Clip regions are in device units and the world transform does not touch them, so the scale
      // is 1.
      if (Clip) W.Region(Rects, 1);
      W.End(At);
      LastClip = Clip;
      First = false;
    }
    WriteRecord(W, R);
  }
  W.Simple(EMR_RESTOREDC, {DWORD(-1)});
  // No palette entries, their offset, and the size of this record repeated as its last DWORD: 8 +
  // 12 = 20.
  W.Simple(EMR_EOF, {0, 16, 20});
  // Only now, with the end record written, are the byte and record totals final.
  W.Put(Totals, DWORD(W.Out.size()));
  W.Put(Totals + 4, W.Count);
  // Out is a member of a local, which a plain return would copy, so the move is spelled out.
  return std::move(W.Out);
}

// ---------------------------------------------------------------------------
// Reading

struct TBad {};

// Parses one metafile by replaying its state records as a DC would and adding a primitive for each
// drawing record. A malformed file throws TBad and the half-built recording is dropped. The bytes
// are borrowed and must outlive Read; the recording keeps no pointer into them.
class TReader {
 public:
  TReader(const Byte* AData, std::size_t ASize) : D(AData), N(ASize) {}

  std::shared_ptr<TMetaRecording> Read() {
    auto Rec = std::make_shared<TMetaRecording>();
    FRec = Rec.get();
    // The size test comes first because U32 reads without any check of its own. 88 bytes is the
    // shortest header accepted.
    Need(N >= 88 && U32(0) == EMR_HEADER && U32(40) == kSignature);
    const DWORD HSize = U32(4);
    Need(HSize >= 88 && HSize % 4 == 0 && HSize <= N);
    const DWORD Bytes = U32(48);
    // The file may be shorter than the buffer; bytes beyond its stated length are not looked at.
    Need(Bytes <= N && Bytes >= HSize);
    const TRect Bounds = RectAt(8);
    Rec->Frame = RectAt(24);
    Rec->DevicePixels = TSize(I32(72), I32(76));
    Rec->DeviceMM = TSize(I32(80), I32(84));
    // The micrometre fields exist only in headers of 108 bytes or more. They are preferred because
    // whole millimetres, used below, give a coarser resolution.
    if (HSize >= 108 && I32(100) > 0 && I32(104) > 0) {
      Rec->DpiX = RoundCoord(Rec->DevicePixels.cx * 25400.0 / I32(100));
      Rec->DpiY = RoundCoord(Rec->DevicePixels.cy * 25400.0 / I32(104));
    } else if (Rec->DeviceMM.cx > 0 && Rec->DeviceMM.cy > 0) {
      Rec->DpiX = RoundCoord(Rec->DevicePixels.cx * 25.4 / Rec->DeviceMM.cx);
      Rec->DpiY = RoundCoord(Rec->DevicePixels.cy * 25.4 / Rec->DeviceMM.cy);
    }
    // A resolution beyond any device's would only overflow what is scaled by it.
    Need(Rec->DpiX > 0 && Rec->DpiY > 0 && Rec->DpiX <= kMaxDpi && Rec->DpiY <= kMaxDpi);
    const DWORD DescCount = U32(60), DescAt = U32(64);
    if (DescCount) {
      // Dividing the room left, rather than doubling the count, keeps a huge count from wrapping
      // around and passing.
      Need(DescAt >= 88 && DescAt <= HSize && DescCount <= (HSize - DescAt) / 2);
      std::u16string Desc;
      for (DWORD I = 0; I < DescCount; ++I) Desc.push_back(char16_t(U16(DescAt + 2 * I)));
      while (!Desc.empty() && Desc.back() == 0) Desc.pop_back();
      // The creator and the title are separated by a NUL.
      std::replace(Desc.begin(), Desc.end(), u'\0', u':');
      Rec->Description = Utf16ToUtf8(Desc);
    }
    if (Bounds.Right >= Bounds.Left && Bounds.Bottom >= Bounds.Top) {
      Rec->HasBounds = true;
      // Back from inclusive to exclusive edges. The addition is done in double, so the largest
      // integer cannot overflow before RoundCoord sees it.
      Rec->Bounds = TRect(Bounds.Left, Bounds.Top, RoundCoord(Bounds.Right + 1.0), RoundCoord(Bounds.Bottom + 1.0));
    }
    // Needs the bounds and the resolution set above. A frame that matches the one worked out from
    // them counts as not given explicitly.
    Rec->HasFrame = !(Rec->Frame == FrameOfBounds(*Rec));
    std::size_t At = HSize;
    bool Eof = false;
    while (At < Bytes) {
      Need(Bytes - At >= 8);
      const DWORD Type = U32(At), Size = U32(At + 4);
      // A minimum of 8 makes the loop advance, and comparing with the bytes left keeps the record
      // inside the file. Everything F checks later rests on this.
      Need(Size >= 8 && Size % 4 == 0 && Size <= Bytes - At);
      FAt = At;
      FSize = Size;
      if (Type == EMR_EOF) {
        Eof = true;
        break;
      }
      Record(Type);
      At += Size;
    }
    // A file that runs out without an end record is rejected, even if each of its records was
    // sound.
    Need(Eof);
    return Rec;
  }

 private:
  // Reader state, as a DC keeps it.
  struct TState {
    // The values a new DC starts with, for files that do not set them.
    Integer Rop2 = R2_COPYPEN, BkMode = OPAQUE, FillMode = ALTERNATE, StretchMode = BLACKONWHITE;
    COLORREF BkColor = 0xFFFFFF, TextColor = 0;
    TPoint BrushOrg;
    TMatrix World;
    std::shared_ptr<const TRegionData> Clip;
    Integer Brush = -1, Pen = -1, Font = -1;  // object indexes, -1 stock
    bool NullBrush = false;
    // The stock brush's colour and the stock pen, while no object is selected.
    COLORREF StockBrush = 0xFFFFFF;
    Integer StockPen = BLACK_PEN;
    // The page transform of other programs' files.
    Integer MapMode = MM_TEXT;
    TPoint WinOrg, VpOrg;
    TSize WinExt{1, 1}, VpExt{1, 1};
  };
  struct TObject {
    enum TKind { okNone, okBrush, okPen, okFont } Kind = okNone;
    TPaint Paint;          // brushes and pens
    UINT PenStyle = 0;
    double PenWidth = 0;   // logical
    std::vector<DWORD> Entries;
    LOGFONT Font;
  };

  const Byte* D;
  std::size_t N;
  std::size_t FAt = 0, FSize = 0;
  TMetaRecording* FRec = nullptr;
  TState S;
  std::vector<TState> Saved;
  // Slots by handle index. Obj may enlarge this vector, so a reference it returned does not
  // outlast another call with a higher index.
  std::vector<TObject> Objects = std::vector<TObject>(16);
  // Held in device coordinates: points are mapped as they arrive, so a later change of transform
  // does not move what the path already has. The current position below is kept the same way.
  TPath Path;
  bool InPath = false;
  double CurX = 0, CurY = 0;

  static void Need(bool Ok) {
    if (!Ok) throw TBad();
  }
  // This and the helpers below read at absolute offsets without a check; callers must have proved
  // the range first.
  DWORD U16(std::size_t At) const { return DWORD(D[At]) | (DWORD(D[At + 1]) << 8); }
  DWORD U32(std::size_t At) const { return U16(At) | (U16(At + 2) << 16); }
  Integer I32(std::size_t At) const { return static_cast<Integer>(U32(At)); }
  float F32(std::size_t At) const {
    float F;
    const DWORD V = U32(At);
    std::memcpy(&F, &V, 4);
    return F;
  }
  TRect RectAt(std::size_t At) const { return TRect(I32(At), I32(At + 4), I32(At + 8), I32(At + 12)); }
  // Field access inside the current record, checked.
  DWORD F(std::size_t Off) const {
    // Every checked field goes through here, so a record too short for its type is rejected at the
    // first field it lacks.
    Need(Off + 4 <= FSize);
    return U32(FAt + Off);
  }
  Integer FI(std::size_t Off) const { return static_cast<Integer>(F(Off)); }

  TObject& Obj(DWORD Index) {
    // Caps the slots a file can make the reader allocate with one large index.
    Need(Index < 4096);
    if (Index >= Objects.size()) Objects.resize(Index + 1);
    return Objects[Index];
  }
  // Logical to device: the world transform, then the page's.
  TMatrix Full() const {
    double SX = 1, SY = 1;
    switch (S.MapMode) {
      // The fixed modes have a physical unit and a Y axis that points up, hence the minus. In
      // tenths of a millimetre, 254 units make an inch, so at 96 DPI they map to 96 pixels.
      case MM_LOMETRIC: SX = FRec->DpiX / 254.0, SY = -FRec->DpiY / 254.0; break;
      case MM_HIMETRIC: SX = FRec->DpiX / 2540.0, SY = -FRec->DpiY / 2540.0; break;
      case MM_LOENGLISH: SX = FRec->DpiX / 100.0, SY = -FRec->DpiY / 100.0; break;
      case MM_HIENGLISH: SX = FRec->DpiX / 1000.0, SY = -FRec->DpiY / 1000.0; break;
      case MM_TWIPS: SX = FRec->DpiX / 1440.0, SY = -FRec->DpiY / 1440.0; break;
      case MM_ISOTROPIC:
      case MM_ANISOTROPIC:
        SX = S.WinExt.cx ? double(S.VpExt.cx) / S.WinExt.cx : 1;
        SY = S.WinExt.cy ? double(S.VpExt.cy) / S.WinExt.cy : 1;
        if (S.MapMode == MM_ISOTROPIC) {
          // Both axes take the smaller of the two scales and keep their own signs: 2 and -0.5
          // become 0.5 and -0.5.
          const double M = std::min(std::abs(SX), std::abs(SY));
          SX = SX < 0 ? -M : M;
          SY = SY < 0 ? -M : M;
        }
        break;
      default: break;
    }
    // Folds (logical - window origin) * scale + viewport origin into one offset. With a window
    // origin of 10, a scale of 2 and a viewport origin of 5 the offset is -15, and logical 10
    // lands on 5.
    const TMatrix Page{SX, 0, 0, SY, S.VpOrg.X - S.WinOrg.X * SX, S.VpOrg.Y - S.WinOrg.Y * SY};
    return TMatrix::Then(S.World, Page);
  }
  void Point(double& X, double& Y) const { Full().Apply(X, Y); }
  // The transform's scale; 0 for one of no finite size.
  double Scale() const {
    // The square root of the area factor serves as one scale for pen widths and font sizes. For
    // the transform Encode writes it is 1/1024.
    const double V = std::sqrt(std::abs(Full().Det()));
    return std::isfinite(V) ? V : 0;
  }
  // The source rectangle of an image record: left and top at Off, width and
  // height at SizeOff (right after them when 0), kept within coordinates.
  TRect SourceRect(std::size_t Off, std::size_t SizeOff = 0) const {
    if (!SizeOff) SizeOff = Off + 8;
    // Held as doubles so that adding width to left cannot overflow an integer.
    const double L = FI(Off), T = FI(Off + 4);
    return TRect(RoundCoord(L), RoundCoord(T), RoundCoord(L + FI(SizeOff)), RoundCoord(T + FI(SizeOff + 4)));
  }

  // Region data at Off of the record, mapped by M (nullptr: as it is).
  std::vector<TRect> Region(std::size_t Off, DWORD Size, const TMatrix* M) const {
    Need(Size >= 32 && Off + Size <= FSize);
    const DWORD Count = F(Off + 8);
    // Proves the unchecked rectangle reads below: 32 bytes of header and then 16 for each
    // rectangle.
    Need(Count <= (Size - 32) / 16);
    std::vector<TRect> Rects;
    for (DWORD I = 0; I < Count; ++I) {
      TRect R = RectAt(FAt + Off + 32 + 16 * I);
      if (M) {
        double L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
        M->Apply(L, T);
        M->Apply(Rt, B);
        // A transform that flips an axis swaps the edges, so they are put in order again.
        R = TRect(RoundCoord(std::min(L, Rt)), RoundCoord(std::min(T, B)), RoundCoord(std::max(L, Rt)),
                  RoundCoord(std::max(T, B)));
      }
      Rects.push_back(R);
    }
    return Rects;
  }

  // A DIB at the record's (offBmi, cbBmi, offBits, cbBits) fields: its
  // pixels, and for a monochrome one its two colours.
  std::shared_ptr<TBitmapData> Dib(std::size_t Fields, COLORREF* Fore, COLORREF* Back) const {
    const DWORD OffBmi = F(Fields), CbBmi = F(Fields + 4), OffBits = F(Fields + 8), CbBits = F(Fields + 12);
    Need(CbBmi >= 40 && OffBmi + std::size_t(CbBmi) <= FSize && OffBits + std::size_t(CbBits) <= FSize);
    const std::size_t H = FAt + OffBmi;
    const Integer W = I32(H + 4), Ht = I32(H + 8);
    const DWORD Bits = U16(H + 14), Compression = U32(H + 16);
    // Accepts uncompressed 1, 24 and 32-bit images, and at most 2^24 pixels, for instance 4096 by
    // 4096. This bounds the memory one record can claim and the sizes computed below.
    Need(W > 0 && W <= 65536 && Ht != 0 && std::abs(Ht) <= 65536 && (Bits == 1 || Bits == 24 || Bits == 32) &&
         Compression == BI_RGB && Int64(W) * std::abs(Ht) <= (Int64(1) << 24));
    const Integer AbsH = std::abs(Ht), Stride = DibRowBytes(W, Integer(Bits));
    // All rows fit in the stated data, so the pixel loop can read without further checks.
    Need(std::size_t(Stride) * AbsH <= CbBits);
    auto B = std::make_shared<TBitmapData>(W, AbsH, Bits == 1 ? 1 : 32, false, true);
    if (Bits == 1) {
      Need(CbBmi >= 48);
      auto Color = [&](std::size_t At) { return RGB(D[At + 2], D[At + 1], D[At]); };
      if (Fore) *Fore = Color(H + 40);
      if (Back) *Back = Color(H + 44);
    }
    for (Integer Y = 0; Y < AbsH; ++Y) {
      // A positive height means the rows are stored bottom-up: with a height of 3, output row 0
      // comes from stored row 2.
      const Byte* Row = D + FAt + OffBits + std::size_t(Stride) * std::size_t(Ht < 0 ? Y : AbsH - 1 - Y);
      UInt32* Out = B->Row(Y);
      for (Integer X = 0; X < W; ++X) {
        // The leftmost pixel is the highest bit. Set bits become white and clear ones black, the
        // inverse of the test in WriteDib. 24-bit pixels are given full alpha, and 32-bit ones are
        // copied with the high byte they have.
        if (Bits == 1) Out[X] = (Row[X / 8] >> (7 - X % 8)) & 1 ? 0xFFFFFFFFu : 0xFF000000u;
        else if (Bits == 24) Out[X] = 0xFF000000u | (UInt32(Row[3 * X + 2]) << 16) | (UInt32(Row[3 * X + 1]) << 8) | Row[3 * X];
        else std::memcpy(&Out[X], Row + 4 * X, 4);
      }
    }
    return B;
  }

  // Joins the selected brush with the background and origin in force now, since those belong to
  // the DC and not to the brush. A selected slot that no longer holds a brush yields the default
  // paint.
  TPaint BrushPaint() {
    TPaint P;
    if (S.Brush >= 0 && Objects[std::size_t(S.Brush)].Kind == TObject::okBrush) P = Objects[std::size_t(S.Brush)].Paint;
    else if (S.Brush < 0) P.Color = S.StockBrush;
    P.BkOpaque = S.BkMode == OPAQUE;
    P.BkColor = S.BkColor;
    P.Origin = S.BrushOrg;
    return P;
  }

  // Appends a primitive stamped with the current clip and raster operation. The reference may be
  // lost at the next Add, so each caller finishes one primitive before starting another.
  TMetaRecording::TRecord& Add(TMetaRecording::TKind Kind) {
    FRec->Records.emplace_back();
    auto& R = FRec->Records.back();
    R.Kind = Kind;
    R.Clip = S.Clip;
    R.Rop2 = S.Rop2;
    return R;
  }

  void Record(DWORD Type) {
    switch (Type) {
      case EMR_SAVEDC: Saved.push_back(S); break;
      case EMR_RESTOREDC: {
        const Integer Rel = FI(8);
        // The level is relative: -1 is the latest save. With three saved states, -2 restores the
        // second and leaves one on the stack. Negating in 64 bits copes with the smallest integer.
        // Levels that are positive or too deep are ignored.
        const Int64 Back = -Int64(Rel);
        if (Back > 0 && std::size_t(Back) <= Saved.size()) {
          S = Saved[Saved.size() - std::size_t(Back)];
          Saved.resize(Saved.size() - std::size_t(Back));
        }
        break;
      }
      case EMR_SETWORLDTRANSFORM:
        // Guards the six unchecked float reads that follow.
        Need(FSize >= 32);
        S.World = TMatrix{F32(FAt + 8), F32(FAt + 12), F32(FAt + 16), F32(FAt + 20), F32(FAt + 24), F32(FAt + 28)};
        break;
      case EMR_SETROP2: S.Rop2 = std::clamp<Integer>(FI(8), R2_BLACK, R2_WHITE); break;
      case EMR_SETBKMODE: S.BkMode = FI(8); break;
      case EMR_SETBKCOLOR: S.BkColor = F(8) & 0xFFFFFF; break;
      case EMR_SETTEXTCOLOR: S.TextColor = F(8) & 0xFFFFFF; break;
      case EMR_SETPOLYFILLMODE: S.FillMode = FI(8); break;
      case EMR_SETSTRETCHBLTMODE: S.StretchMode = FI(8); break;
      case EMR_SETBRUSHORGEX: S.BrushOrg = TPoint(FI(8), FI(12)); break;
      case EMR_EXTSELECTCLIPRGN: {
        const DWORD Size = F(8), Mode = F(12);
        // Only the replacing mode is acted on; with another mode the clip stays as it was.
        if (Mode == RGN_COPY) {
          if (Size == 0) S.Clip = nullptr;
          else S.Clip = std::make_shared<TRegionData>(TRegionData::FromRects(Region(16, Size, nullptr)));
        }
        break;
      }
      case EMR_CREATEBRUSHINDIRECT: {
        TObject& O = Obj(F(8));
        // The slot may have been used before, so it is reset to keep old entries or patterns out
        // of the new object.
        O = TObject();
        O.Kind = TObject::okBrush;
        O.Paint.Kind = F(12) == BS_HATCHED ? TPaint::pkHatch : TPaint::pkSolid;
        O.Paint.Color = F(16) & 0xFFFFFF;
        O.Paint.Hatch = FI(20);
        break;
      }
      case EMR_CREATEDIBPATTERNBRUSHPT: {
        TObject& O = Obj(F(8));
        O = TObject();
        O.Kind = TObject::okBrush;
        O.Paint.Kind = TPaint::pkPattern;
        O.Paint.Pattern = Dib(16, &O.Paint.MonoFore, &O.Paint.MonoBack);
        break;
      }
      case EMR_EXTCREATEPEN: {
        TObject& O = Obj(F(8));
        O = TObject();
        O.Kind = TObject::okPen;
        O.PenStyle = F(28);
        O.PenWidth = FI(32);
        O.Paint.Kind = F(36) == BS_HATCHED ? TPaint::pkHatch : TPaint::pkSolid;
        O.Paint.Color = F(40) & 0xFFFFFF;
        O.Paint.Hatch = FI(44);
        const DWORD Count = F(48);
        // F(48) has just succeeded, so the record has at least 52 bytes and the subtraction cannot
        // wrap.
        Need(Count <= (FSize - 52) / 4);
        for (DWORD I = 0; I < Count; ++I) O.Entries.push_back(F(52 + 4 * I));
        break;
      }
      case EMR_EXTCREATEFONTINDIRECTW: {
        TObject& O = Obj(F(8));
        O = TObject();
        O.Kind = TObject::okFont;
        // The index ends at 12 and the font description takes 92 bytes: 20 for five integers, 8
        // single bytes and 64 for the name. The raw reads below depend on this.
        Need(FSize >= 12 + 92);
        LOGFONT& L = O.Font;
        L.lfHeight = FI(12), L.lfWidth = FI(16), L.lfEscapement = FI(20), L.lfOrientation = FI(24), L.lfWeight = FI(28);
        const Byte* B = D + FAt + 32;
        L.lfItalic = B[0], L.lfUnderline = B[1], L.lfStrikeOut = B[2], L.lfCharSet = B[3];
        L.lfOutPrecision = B[4], L.lfClipPrecision = B[5], L.lfQuality = B[6], L.lfPitchAndFamily = B[7];
        std::u16string Face;
        for (int I = 0; I < LF_FACESIZE; ++I) {
          const char16_t C = char16_t(U16(FAt + 40 + 2 * std::size_t(I)));
          if (!C) break;
          Face.push_back(C);
        }
        const String Name = Utf16ToUtf8(Face);
        std::memset(L.lfFaceName, 0, sizeof(L.lfFaceName));
        // At most LF_FACESIZE - 1 bytes are copied over a cleared field, so the name stays
        // terminated.
        std::memcpy(L.lfFaceName, Name.data(), std::min<std::size_t>(Name.size(), LF_FACESIZE - 1));
        break;
      }
      case EMR_SELECTOBJECT: {
        const DWORD I = F(8);
        if (I & kStock) {
          const DWORD Stock = I & ~kStock;
          static constexpr COLORREF kStockBrushes[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0};
          // The order of these tests matters. NULL_BRUSH lies just above BLACK_BRUSH and below the
          // pens, so it is taken out first; otherwise the pen test would accept it.
          if (Stock == NULL_BRUSH) S.Brush = -1, S.NullBrush = true;
          else if (Stock <= BLACK_BRUSH) S.Brush = -1, S.NullBrush = false, S.StockBrush = kStockBrushes[Stock];
          else if (Stock <= NULL_PEN) S.Pen = -1, S.StockPen = Integer(Stock);
          else S.Font = -1;
        } else {
          // Selecting an empty slot changes nothing.
          TObject& O = Obj(I);
          if (O.Kind == TObject::okBrush) S.Brush = Integer(I), S.NullBrush = false;
          else if (O.Kind == TObject::okPen) S.Pen = Integer(I);
          else if (O.Kind == TObject::okFont) S.Font = Integer(I);
        }
        break;
      }
      case EMR_DELETEOBJECT: {
        const DWORD I = F(8);
        if (!(I & kStock)) Obj(I) = TObject();
        break;
      }
      case EMR_BEGINPATH:
        Path = TPath();
        InPath = true;
        break;
      case EMR_ENDPATH: InPath = false; break;
      case EMR_MOVETOEX:
      case EMR_LINETO: {
        // Inside a path the point joins it; outside, a line is drawn at once from the current
        // position. Both cases move the current position.
        double X = FI(8), Y = FI(12);
        Point(X, Y);
        if (InPath) {
          if (Type == EMR_MOVETOEX) Path.MoveTo(X, Y);
          else Path.LineTo(X, Y);
        } else if (Type == EMR_LINETO) {
          TPath Line;
          Line.MoveTo(CurX, CurY);
          Line.LineTo(X, Y);
          Shape(Line, false);
        }
        CurX = X, CurY = Y;
        break;
      }
      case EMR_POLYBEZIERTO: {
        const DWORD Count = F(24);
        // A curve takes three points. Dividing the remaining bytes by 8 bounds the count without
        // overflow, as F(24) has proved there are at least 28.
        Need(Count % 3 == 0 && Count <= (FSize - 28) / 8);
        for (DWORD I = 0; I < Count; I += 3) {
          double P[6];
          for (int K = 0; K < 6; ++K) P[K] = FI(28 + 8 * I + 4 * std::size_t(K));
          Point(P[0], P[1]), Point(P[2], P[3]), Point(P[4], P[5]);
          if (InPath) Path.CurveTo(P[0], P[1], P[2], P[3], P[4], P[5]);
          CurX = P[4], CurY = P[5];
        }
        break;
      }
      case EMR_CLOSEFIGURE:
        if (InPath) Path.Close();
        break;
      case EMR_FILLPATH: {
        if (S.NullBrush) break;
        auto& R = Add(TMetaRecording::rkFillPath);
        // The path is copied and stays in place until the next begin record.
        R.Path = Path;
        R.FillMode = S.FillMode;
        R.Paint = BrushPaint();
        break;
      }
      case EMR_STROKEPATH: {
        if (S.Pen < 0) break;
        const TObject& O = Objects[std::size_t(S.Pen)];
        auto& R = Add(TMetaRecording::rkStroke);
        R.Path = Path;
        const double Sc = Scale();
        // Width and dashes are logical, so both are scaled to pixels; 2560 under a scale of 1/1024
        // is 2.5.
        R.Stroke.Width = O.PenWidth * Sc;
        R.Stroke.Cap = O.PenStyle & PS_ENDCAP_MASK;
        R.Stroke.Join = O.PenStyle & PS_JOIN_MASK;
        // At most the 16 entries ExtCreatePen takes.
        for (std::size_t I = 0; I < O.Entries.size() && I < 16; ++I) R.Stroke.Dashes.push_back(O.Entries[I] * Sc);
        R.Stroke.Paint = O.Paint;
        R.Stroke.Paint.BkOpaque = S.BkMode == OPAQUE;
        R.Stroke.Paint.BkColor = S.BkColor;
        R.Stroke.Paint.Origin = S.BrushOrg;
        break;
      }
      case EMR_FILLRGN: {
        const DWORD Size = F(24), Brush = F(28);
        auto& R = Add(TMetaRecording::rkRects);
        R.Rects = Region(32, Size, &S.World);
        // This record names its brush by index instead of using the selected one. The index is put
        // into S.Brush for BrushPaint and the selection restored afterwards. The range check has
        // to stay ahead of BrushPaint, which uses the index on Objects directly.
        const Integer Keep = S.Brush;
        S.Brush = Integer(Brush);
        Need(Brush < Objects.size());
        R.Paint = BrushPaint();
        S.Brush = Keep;
        break;
      }
      case EMR_POLYPOLYLINE:
      case EMR_POLYPOLYGON: {
        if (S.Pen < 0) break;
        const TObject& O = Objects[std::size_t(S.Pen)];
        const DWORD Polys = F(24), Points = F(28);
        // The first two limits keep both counts small enough for the sum in the third to be exact.
        Need(Polys <= FSize / 4 && Points <= FSize / 8 && 32 + 4 * std::size_t(Polys) + 8 * std::size_t(Points) <= FSize);
        auto& R = Add(TMetaRecording::rkCosmetic);
        R.Lines.Color = O.Paint.Color;
        R.Lines.BkOpaque = S.BkMode == OPAQUE;
        R.Lines.BkColor = S.BkColor;
        if ((O.PenStyle & PS_STYLE_MASK) == PS_USERSTYLE) R.Lines.Style = UserStylePixels(O.Entries);
        std::size_t P = 32 + 4 * std::size_t(Polys);
        DWORD Used = 0;
        for (DWORD I = 0; I < Polys; ++I) {
          const DWORD Count = F(32 + 4 * std::size_t(I));
          // Each line may take only the points not yet used, so P cannot run past the range
          // checked above.
          Need(Count <= Points - Used);
          Used += Count;
          std::vector<TPoint> Line;
          for (DWORD K = 0; K < Count; ++K, P += 8) {
            double X = FI(P), Y = FI(P + 4);
            Point(X, Y);
            Line.push_back(TPoint(RoundCoord(X), RoundCoord(Y)));
          }
          R.Lines.Lines.push_back(std::move(Line));
          R.Lines.Closed.push_back(Type == EMR_POLYPOLYGON);
        }
        break;
      }
      case EMR_EXTTEXTOUTW: Text(); break;
      case EMR_BITBLT: {
        if (F(88) != 0) break;  // with a source bitmap: not written by this library
        auto& R = Add(TMetaRecording::rkImage);
        ImageCorners(R.Image, FI(24), FI(28), FI(32), FI(36));
        R.Image.Rop = F(40);
        ImageColors(R.Image, 76);
        break;
      }
      case EMR_STRETCHDIBITS: {
        auto& R = Add(TMetaRecording::rkImage);
        // The destination extents sit at the end of this record, behind the source rectangle and
        // the bitmap fields.
        ImageCorners(R.Image, FI(24), FI(28), FI(72), FI(76));
        R.Image.SrcRect = SourceRect(32);
        R.Image.Rop = F(68);
        ImageColors(R.Image);
        // Comes after ImageColors so that the colours in a monochrome bitmap's table replace the
        // text and background colours set there.
        R.Image.Source = Dib(48, &R.Image.MonoFore, &R.Image.MonoBack);
        break;
      }
      case EMR_ALPHABLEND:
      case EMR_TRANSPARENTBLT: {
        auto& R = Add(TMetaRecording::rkImage);
        ImageCorners(R.Image, FI(24), FI(28), FI(32), FI(36));
        const DWORD Op = F(40);
        ImageColors(R.Image, 76);
        if (Type == EMR_ALPHABLEND) {
          R.Image.Mode = TImageOp::imAlpha;
          R.Image.Blend.BlendOp = Byte(Op), R.Image.Blend.BlendFlags = Byte(Op >> 8);
          R.Image.Blend.SourceConstantAlpha = Byte(Op >> 16), R.Image.Blend.AlphaFormat = Byte(Op >> 24);
        } else {
          R.Image.Mode = TImageOp::imTransparent;
          R.Image.TransparentColor = Op & 0xFFFFFF;
        }
        // In these records the source size is stored apart from the source corner, after the
        // bitmap fields.
        R.Image.SrcRect = SourceRect(44, 100);
        R.Image.Source = Dib(84, &R.Image.MonoFore, &R.Image.MonoBack);
        break;
      }
      case EMR_SETMAPMODE: S.MapMode = std::clamp<Integer>(FI(8), MM_TEXT, MM_ANISOTROPIC); break;
      case EMR_SETWINDOWEXTEX: S.WinExt = TSize(FI(8), FI(12)); break;
      case EMR_SETWINDOWORGEX: S.WinOrg = TPoint(FI(8), FI(12)); break;
      case EMR_SETVIEWPORTEXTEX: S.VpExt = TSize(FI(8), FI(12)); break;
      case EMR_SETVIEWPORTORGEX: S.VpOrg = TPoint(FI(8), FI(12)); break;
      case EMR_INTERSECTCLIPRECT: {
        double L = FI(8), T = FI(12), R = FI(16), B = FI(20);
        Point(L, T);
        Point(R, B);
        const TRegionData Box(TRect(RoundCoord(std::min(L, R)), RoundCoord(std::min(T, B)), RoundCoord(std::max(L, R)),
                                    RoundCoord(std::max(T, B))));
        // Builds a new region instead of changing the old one, which primitives already added may
        // share. With no clip yet, the box becomes the clip.
        S.Clip = std::make_shared<TRegionData>(S.Clip ? S.Clip->Intersect(Box) : Box);
        break;
      }
      case EMR_CREATEPEN: {
        TObject& O = Obj(F(8));
        O = TObject();
        O.Kind = TObject::okPen;
        const DWORD Style = F(12);
        O.PenWidth = FI(16);
        // Logical widths of 0 and 1 make a one-pixel cosmetic pen; wider ones scale with the
        // transform.
        O.PenStyle = (O.PenWidth > 1 ? PS_GEOMETRIC : PS_COSMETIC) | (Style & PS_STYLE_MASK);
        O.Paint.Color = F(24) & 0xFFFFFF;
        break;
      }
      case EMR_RECTANGLE:
      case EMR_ELLIPSE: {
        double L = FI(8), T = FI(12), R = FI(16), B = FI(20);
        TPath P;
        if (Type == EMR_ELLIPSE) {
          // Built in logical units and transformed as a whole, so that it also turns with a
          // rotating transform.
          P.AddEllipse((L + R) / 2, (T + B) / 2, (R - L) / 2, (B - T) / 2);
          P.Transform(Full());
          Shape(P, true);
          break;
        }
        Point(L, T);
        Point(R, B);
        // A flipped axis leaves the corners out of order, and the edge below relies on R and B
        // being the far sides. A box from 0 to 10 gets its outline from 0 to 9.
        if (L > R) std::swap(L, R);
        if (T > B) std::swap(T, B);
        P.AddRect(L, T, R, B);
        // The outline runs through the last pixels inside, as Rectangle draws it.
        TPath Edge;
        Edge.AddRect(L, T, R - 1, B - 1);
        Shape(P, true, &Edge);
        break;
      }
      case EMR_POLYGON:
      case EMR_POLYLINE:
      case EMR_POLYGON16:
      case EMR_POLYLINE16: {
        const bool Short = Type == EMR_POLYGON16 || Type == EMR_POLYLINE16;
        const DWORD Count = F(24), Each = Short ? 4 : 8;
        Need(Count <= (FSize - 28) / Each);
        TPath P;
        for (DWORD I = 0; I < Count; ++I) {
          const std::size_t At = FAt + 28 + Each * I;
          // The cast to a signed 16-bit type restores negative coordinates: 0xFFFF is read as -1.
          double X = Short ? double(int16_t(U16(At))) : double(I32(At));
          double Y = Short ? double(int16_t(U16(At + 2))) : double(I32(At + 4));
          Point(X, Y);
          if (I == 0) P.MoveTo(X, Y);
          else P.LineTo(X, Y);
        }
        const bool Closed = Type == EMR_POLYGON || Type == EMR_POLYGON16;
        if (Closed && Count) P.Close();
        Shape(P, Closed);
        break;
      }
      default: break;  // records this library does not draw are skipped
    }
  }

  // A shape of other programs' files: filled with the brush when Filled,
  // outlined with the pen.
  void Shape(const TPath& P, bool Filled, const TPath* Edge = nullptr) {
    if (P.Empty()) return;
    const TPath& Out = Edge ? *Edge : P;
    if (Filled && !S.NullBrush) {
      // The fill is added before the outline, so the outline is drawn on top.
      auto& R = Add(TMetaRecording::rkFillPath);
      R.Path = P;
      R.FillMode = S.FillMode;
      R.Paint = BrushPaint();
    }
    if (S.Pen < 0 || Objects[std::size_t(S.Pen)].Kind != TObject::okPen) {
      // A selected slot that holds no pen gives no outline, and neither does the stock null pen.
      // The other stock pens are imitated below by a temporary object whose style of 0 makes it
      // solid and cosmetic.
      if (S.Pen >= 0 || S.StockPen == NULL_PEN) return;
      TObject Stock;
      Stock.Kind = TObject::okPen;
      Stock.Paint.Color = S.StockPen == WHITE_PEN ? 0xFFFFFF : 0;
      Outline(Out, Stock);
      return;
    }
    Outline(Out, Objects[std::size_t(S.Pen)]);
  }

  void Outline(const TPath& P, const TObject& O) {
    if ((O.PenStyle & PS_STYLE_MASK) == PS_NULL) return;
    // A geometric pen keeps the path with its curves and a scaled width. Other pens go through
    // flattened polylines of whole pixels.
    if ((O.PenStyle & PS_TYPE_MASK) == PS_GEOMETRIC) {
      auto& R = Add(TMetaRecording::rkStroke);
      R.Path = P;
      R.Stroke.Width = O.PenWidth * Scale();
      R.Stroke.Cap = O.PenStyle & PS_ENDCAP_MASK;
      R.Stroke.Join = O.PenStyle & PS_JOIN_MASK;
      R.Stroke.Paint = O.Paint;
      return;
    }
    auto& R = Add(TMetaRecording::rkCosmetic);
    R.Lines.Color = O.Paint.Color;
    R.Lines.BkOpaque = S.BkMode == OPAQUE;
    R.Lines.BkColor = S.BkColor;
    for (const auto& Poly : P.Flatten(0.25)) {
      std::vector<TPoint> Line;
      for (const auto& Pt : Poly) {
        // Takes the pixel that contains the point. Neighbours that fall into the same pixel are
        // merged, since flattened curves give many of them.
        const TPoint Q(RoundCoord(std::floor(Pt.first)), RoundCoord(std::floor(Pt.second)));
        if (Line.empty() || !(Line.back() == Q)) Line.push_back(Q);
      }
      R.Lines.Lines.push_back(std::move(Line));
      R.Lines.Closed.push_back(false);
    }
  }

  void ImageCorners(TImageOp& Op, Integer X, Integer Y, Integer CX, Integer CY) {
    // The far corner is summed in double to avoid overflow. Mapping both corners, rather than
    // scaling the extents, keeps a mirrored image as a far corner that lies before the near one.
    double X0 = X, Y0 = Y, X1 = double(X) + CX, Y1 = double(Y) + CY;
    Point(X0, Y0);
    Point(X1, Y1);
    Op.DX0 = X0, Op.DY0 = Y0, Op.DX1 = X1, Op.DY1 = Y1;
  }

  // SrcBackAt: the record's crBkColorSrc field (0: none).
  void ImageColors(TImageOp& Op, std::size_t SrcBackAt = 0) {
    // Takes a snapshot of the brush, colours and stretch mode in force. SrcBack is the DC's
    // background colour unless the record has a field of its own for it.
    Op.Pattern = BrushPaint();
    Op.MonoFore = S.TextColor;
    Op.MonoBack = Op.SrcBack = S.BkColor;
    if (SrcBackAt) Op.SrcBack = F(SrcBackAt) & 0xFFFFFF;
    Op.Smooth = S.StretchMode == HALFTONE;
  }

  void Text() {
    if (S.Font < 0) return;
    const LOGFONT& L = Objects[std::size_t(S.Font)].Font;
    // Reading the field at 72 proves that the record has at least 76 bytes, which covers the
    // unchecked float read at 28.
    const DWORD Count = F(44), OffString = F(48), Options = F(52), OffDx = F(72);
    // exScale carries the run's horizontal stretch in advanced mode (other
    // writers leave it 0 there and put a page scale in it otherwise).
    const float Stretch = F32(FAt + 28);
    const float XScale = F(24) == GM_ADVANCED && Stretch > 0.01f && Stretch < 100 ? Stretch : 1.0f;
    if (Options & ETO_GLYPH_INDEX) return;  // glyph numbers of a font we may not have
    Need(Count <= FSize / 2 && OffString + 2 * std::size_t(Count) <= FSize);
    Need(OffDx == 0 || OffDx + 4 * std::size_t(Count) <= FSize);
    std::u16string Text;
    for (DWORD I = 0; I < Count; ++I) Text.push_back(char16_t(U16(FAt + OffString + 2 * I)));
    const String Utf8 = Utf16ToUtf8(Text);
    const double Sc = Scale();
    // The em size in pixels, whatever the sign of the height: -16384 under a scale of 1/1024 is
    // 16. The clamp keeps a degenerate or huge transform from asking for an unusable font.
    const double Em = std::clamp(std::abs(double(L.lfHeight)) * Sc, 1.0, 4096.0);
    LOGFONT Log = L;
    Log.lfHeight = -std::max<LONG>(1, LONG(std::lround(Em)));
    // The lines are carried by the run instead, so the font is realised without them.
    Log.lfUnderline = Log.lfStrikeOut = 0;
    auto Font = RealizeFont(Log, Em, XScale);
    const bool Rtl = (Options & ETO_RTLREADING) != 0;
    std::shared_ptr<const TShapedText> Shaped = Font->Shape(Utf8, Rtl);
    if (OffDx) {
      // Advances per code point: a code point's advance is on its first unit.
      std::vector<double> Advances;
      for (DWORD I = 0; I < Count; ++I) {
        const char16_t C = Text[I];
        // The second half of a surrogate pair is passed over, which leaves one advance for each
        // code point, as in Caret.
        if (C >= 0xDC00 && C <= 0xDFFF && I) continue;
        Advances.push_back(FI(OffDx + 4 * std::size_t(I)) * Sc);
      }
      // If the stored advances equal, in whole pixels, those the shaping gives by itself, the
      // shaped text is kept. Carets 7, 12 and 20 match advances of 7, 5 and 8. Otherwise the
      // glyphs are placed again by the stored advances.
      bool Natural = Advances.size() == Shaped->Caret.size();
      for (std::size_t I = 0; Natural && I < Advances.size(); ++I)
        Natural = std::lround(Advances[I]) == Shaped->Caret[I] - (I ? Shaped->Caret[I - 1] : 0);
      if (!Natural) Shaped = Shaped->Complex ? PlaceComplex(*Shaped, Advances) : PlaceSimple(Font, Utf8, Advances);
    }
    double X = FI(36), Y = FI(40);
    Point(X, Y);
    // Tenths of a degree to radians, so 900 is a quarter turn. This is the inverse of the angle
    // WriteRecord stores.
    const double A = L.lfEscapement / 10.0 * 3.14159265358979323846 / 180;
    auto& R = Add(TMetaRecording::rkText);
    R.Run.Text = Shaped;
    R.Run.Matrix = L.lfEscapement ? TMatrix{std::cos(A), -std::sin(A), std::sin(A), std::cos(A), X, Y}
                                  : TMatrix{1, 0, 0, 1, X, Y};
    R.Run.Color = S.TextColor;
    R.Run.Underline = L.lfUnderline != 0;
    R.Run.StrikeOut = L.lfStrikeOut != 0;
  }
};

}  // namespace

}  // namespace gdi

using namespace gdi;

// Encodes the recording anew on each call. With no buffer it returns the size needed, so a caller
// asks twice: once for the size and once for the bytes. 0 means failure, and a buffer that is too
// small is left untouched.
UINT GetEnhMetaFileBits(HENHMETAFILE Meta, UINT Size, BYTE* Buffer) {
  TGdiEnhMetaFile* M = FindMeta(Meta);
  if (!M) return 0;
  const TBytes Bytes = Encode(*M->Recording);
  if (!Buffer) return UINT(Bytes.size());
  if (Size < Bytes.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(Buffer, Bytes.data(), Bytes.size());
  return UINT(Bytes.size());
}

// Returns a handle to a new metafile object, or null with the last error set. Data is needed only
// during the call, because the reader copies what it keeps.
HENHMETAFILE SetEnhMetaFileBits(UINT Size, const BYTE* Data) {
  if (!Data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  try {
    // The handle is made only after the whole file has been read, so malformed data leaves no
    // object behind.
    auto Rec = TReader(Data, Size).Read();
    return static_cast<HENHMETAFILE>(AddGdiObject(std::make_unique<TGdiEnhMetaFile>(Rec)));
  } catch (const TBad&) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
}

}  // namespace vx
