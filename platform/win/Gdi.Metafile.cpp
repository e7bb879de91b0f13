// Enhanced metafiles: a DC whose device records the primitives drawn on
// it, and the replay of those primitives onto another DC, mapped from the
// picture frame onto a rectangle of it.

#include <algorithm>
#include <cmath>

#include "platform/win/FontsInternal.h"
#include "platform/win/GdiInternal.h"
#include "platform/win/MetafileInternal.h"
#include "platform/win/WinError.h"

namespace vx {

namespace gdi {

// Extends the picture bounds without a clip, for drawing that does not pass through the recording
// device's own methods.
void AddRecordingBounds(TMetaRecording& Recording, const TRect& DeviceBounds) { Recording.AddBounds(DeviceBounds, nullptr); }

namespace {

// The pixels a path's control points span (no safety margin).
TRect PathBox(const TPath& P) {
  const TRect B = P.Bounds();
  // Takes off the one-pixel margin that Bounds leaves on each side; the two have to change
  // together.
  return TRect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
}

// Each override stores its arguments with the current clip as one record and then widens the
// picture bounds. Coordinates stay in the metafile DC's device pixels, and raster operations are
// kept as codes that take effect on replay.
class TRecordingDevice : public TDevice {
 public:
  explicit TRecordingDevice(std::shared_ptr<TMetaRecording> R) : FRec(std::move(R)) {}

  void FillRects(const std::vector<TRect>& Rects, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) override {
    auto& Rec = FRec->Add(TMetaRecording::rkRects, Clip);
    Rec.Rects = Rects;
    Rec.Paint = Paint;
    Rec.Rop2 = Rop2;
    for (const TRect& R : Rects) FRec->AddBounds(R, Clip);
  }
  void FillPath(const TPath& Path, Integer FillMode, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) override {
    auto& Rec = FRec->Add(TMetaRecording::rkFillPath, Clip);
    Rec.Path = Path;
    Rec.FillMode = FillMode;
    Rec.Paint = Paint;
    Rec.Rop2 = Rop2;
    FRec->AddBounds(PathBox(Path), Clip);
  }
  void StrokePath(const TPath& Path, const TStroke& Stroke, Integer Rop2, const TRegionData* Clip) override {
    auto& Rec = FRec->Add(TMetaRecording::rkStroke, Clip);
    Rec.Path = Path;
    Rec.Stroke = Stroke;
    Rec.Rop2 = Rop2;
    // A stroke reaches half its width beyond the path, rounded up: width 5 adds 3 pixels.
    FRec->AddBounds(GrownRect(PathBox(Path), std::ceil(Stroke.Width / 2)), Clip);
  }
  void Cosmetic(const TCosmeticLines& Lines, Integer Rop2, const TRegionData* Clip) override {
    auto& Rec = FRec->Add(TMetaRecording::rkCosmetic, Clip);
    Rec.Lines = Lines;
    Rec.Rop2 = Rop2;
    // One-pixel boxes at the vertices are enough, since straight segments between them cannot
    // leave their common bounds.
    for (const auto& L : Lines.Lines)
      for (const TPoint& P : L) FRec->AddBounds(TRect(P.X, P.Y, P.X + 1, P.Y + 1), Clip);
  }
  void Text(const TTextRun& Run, const TRegionData* Clip) override {
    auto& Rec = FRec->Add(TMetaRecording::rkText, Clip);
    Rec.Run = Run;
    const TRealFont& F = *Run.Text->Font;
    TPath Box;
    // The text box lies around the baseline at 0, from the ascent above to the descent below. The
    // run's matrix then places it, rotation included.
    Box.AddRect(0, -F.TM.tmAscent, Run.Text->Width, F.TM.tmDescent);
    Box.Transform(Run.Matrix);
    FRec->AddBounds(PathBox(Box), Clip);
  }
  void Image(const TImageOp& Op, const TRegionData* Clip) override {
    auto& Rec = FRec->Add(TMetaRecording::rkImage, Clip);
    Rec.Image = Op;
    // The source may change after the call: keep the pixels as they are now.
    if (Op.Source) {
      TRect S = Op.SrcRect;
      // The source rectangle may reach outside the bitmap; only the part inside can be copied.
      S = TRect(std::max(0, S.Left), std::max(0, S.Top), std::min(Op.Source->Width(), S.Right),
                std::min(Op.Source->Height(), S.Bottom));
      auto Copy = std::make_shared<TBitmapData>(std::max(0, S.Width()), std::max(0, S.Height()),
                                                Op.Source->Monochrome() ? 1 : 32, false, true);
      Op.Source->BeginPixels();
      for (Integer Y = 0; Y < Copy->Height(); ++Y)
        std::copy_n(Op.Source->Row(S.Top + Y) + S.Left, Copy->Width(), Copy->Row(Y));
      Rec.Image.Source = Copy;
      // The rectangle is moved to the copy's origin but not clipped. Taking 10 to 30 from a bitmap
      // 25 wide copies 15 columns and stores 0 to 20, so the image keeps its scale.
      Rec.Image.SrcRect = TRect(Op.SrcRect.Left - S.Left, Op.SrcRect.Top - S.Top, Op.SrcRect.Right - S.Left,
                                Op.SrcRect.Bottom - S.Top);
    }
    // The corners may be in reverse order for a mirrored image, so they are sorted and rounded
    // outwards.
    FRec->AddBounds(TRect(RoundCoord(std::floor(std::min(Op.DX0, Op.DX1))), RoundCoord(std::floor(std::min(Op.DY0, Op.DY1))),
                          RoundCoord(std::ceil(std::max(Op.DX0, Op.DX1))), RoundCoord(std::ceil(std::max(Op.DY0, Op.DY1)))),
                    Clip);
  }

 private:
  // Shared with the DC and later with the metafile object, so the records outlive this device.
  std::shared_ptr<TMetaRecording> FRec;
};

// Sorting the mapped corners handles mirrored maps. Edges shared by two rectangles round to the
// same value, so no gap opens between them. A rotated map gives only the bounding box.
TRect MapRect(const TMatrix& M, const TRect& R) {
  double L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  if (M.IsAxisAligned()) {
    M.Apply(L, T);
    M.Apply(Rt, B);
    return TRect(RoundCoord(std::min(L, Rt)), RoundCoord(std::min(T, B)), RoundCoord(std::max(L, Rt)), RoundCoord(std::max(T, B)));
  }
  TPath P;
  P.AddRect(L, T, Rt, B);
  P.Transform(M);
  return P.Bounds();
}

// Sends one recorded primitive, mapped by M, to the device.
void Replay(const TMetaRecording::TRecord& Rec, const TMatrix& M, double Scale, TDevice& Dev, const TRegionData* TargetClip) {
  // Declared at this level because ClipArg may point to it until the end of the function.
  TRegionData Clip;
  const TRegionData* ClipArg = TargetClip;
  if (Rec.Clip) {
    // The recorded clip is in picture coordinates and must be mapped, while TargetClip already
    // belongs to the target device. Where both exist, only their intersection is painted.
    std::vector<TRect> Rects;
    for (const TRect& R : Rec.Clip->Rects()) Rects.push_back(MapRect(M, R));
    Clip = TRegionData::FromRects(Rects);
    if (TargetClip) Clip = Clip.Intersect(*TargetClip);
    ClipArg = &Clip;
  }
  // Works on a copy, so the recording can be played again. Only the pattern origin moves; the
  // pattern is not scaled.
  auto MapPaint = [&](TPaint P) {
    double X = P.Origin.X, Y = P.Origin.Y;
    M.Apply(X, Y);
    P.Origin = TPoint(RoundCoord(X), RoundCoord(Y));
    return P;
  };
  switch (Rec.Kind) {
    case TMetaRecording::rkRects: {
      if (M.IsAxisAligned()) {
        std::vector<TRect> Rects;
        for (const TRect& R : Rec.Rects) {
          const TRect X = MapRect(M, R);
          // Rectangles that shrink to nothing when scaled down are dropped.
          if (!X.IsEmpty()) Rects.push_back(X);
        }
        Dev.FillRects(Rects, MapPaint(Rec.Paint), Rec.Rop2, ClipArg);
      } else {
        // Rotated rectangles can no longer be filled as such and become one path.
        TPath P;
        for (const TRect& R : Rec.Rects) P.AddRect(R.Left, R.Top, R.Right, R.Bottom);
        P.Transform(M);
        Dev.FillPath(P, WINDING, MapPaint(Rec.Paint), Rec.Rop2, ClipArg);
      }
      break;
    }
    case TMetaRecording::rkFillPath: {
      TPath P = Rec.Path;
      P.Transform(M);
      Dev.FillPath(P, Rec.FillMode, MapPaint(Rec.Paint), Rec.Rop2, ClipArg);
      break;
    }
    case TMetaRecording::rkStroke: {
      TPath P = Rec.Path;
      P.Transform(M);
      TStroke S = Rec.Stroke;
      // A stroke has a single width, so width and dashes use the mean scale even if the axes are
      // stretched differently.
      S.Width *= Scale;
      for (double& D : S.Dashes) D *= Scale;
      S.Paint = MapPaint(S.Paint);
      Dev.StrokePath(P, S, Rec.Rop2, ClipArg);
      break;
    }
    case TMetaRecording::rkCosmetic: {
      TCosmeticLines L = Rec.Lines;
      for (auto& Line : L.Lines)
        for (TPoint& Pt : Line) {
          // The pixel's centre is mapped and the pixel containing it is taken: 3 at scale 2 gives
          // 3.5 * 2 = 7. The line keeps its one-pixel width.
          double X = Pt.X + 0.5, Y = Pt.Y + 0.5;
          M.Apply(X, Y);
          Pt = TPoint(RoundCoord(std::floor(X)), RoundCoord(std::floor(Y)));
        }
      Dev.Cosmetic(L, Rec.Rop2, ClipArg);
      break;
    }
    case TMetaRecording::rkText: {
      TTextRun R = Rec.Run;
      // The text's own matrix applies first and the picture map second.
      R.Matrix = TMatrix::Then(Rec.Run.Matrix, M);
      Dev.Text(R, ClipArg);
      break;
    }
    case TMetaRecording::rkImage: {
      TImageOp Op = Rec.Image;
      // Both corners are mapped separately, so a mirroring map simply reverses their order.
      M.Apply(Op.DX0, Op.DY0);
      M.Apply(Op.DX1, Op.DY1);
      Op.Pattern = MapPaint(Op.Pattern);
      Dev.Image(Op, ClipArg);
      break;
    }
  }
}

}  // namespace

// Also refuses handles of other object types, with the error code set for the caller.
TGdiEnhMetaFile* FindMeta(HENHMETAFILE Meta) {
  auto* M = FindGdiObjectAs<TGdiEnhMetaFile>(Meta, OBJ_ENHMETAFILE);
  if (!M) SetLastError(ERROR_INVALID_HANDLE);
  return M;
}

std::unique_ptr<TDevice> CreateRecordingDevice(const std::shared_ptr<TMetaRecording>& Recording) {
  return std::make_unique<TRecordingDevice>(Recording);
}

}  // namespace gdi

using namespace gdi;

// The picture is recorded in memory only and the file name is ignored. A null RefDC leaves the new
// DC's default resolution and size in place, whereas an invalid one fails.
HDC CreateEnhMetaFile(HDC RefDC, LPCSTR FileName, const TRect* Frame, LPCSTR Description) {
  (void)FileName;
  TDC* Ref = nullptr;
  if (RefDC) {
    Ref = FindDC(RefDC);
    if (!Ref) return nullptr;
  }
  auto D = std::make_unique<TDC>(dckMeta);
  auto Rec = std::make_shared<TMetaRecording>();
  if (Ref) {
    D->DpiX = Ref->DpiX;
    D->DpiY = Ref->DpiY;
    D->Width = GetDeviceCaps(RefDC, HORZRES);
    D->Height = GetDeviceCaps(RefDC, VERTRES);
  }
  Rec->DpiX = D->DpiX;
  Rec->DpiY = D->DpiY;
  Rec->DevicePixels = TSize(D->Width, D->Height);
  // Pixels to millimetres at 25.4 per inch: 960 pixels at 96 dpi are 254 mm.
  Rec->DeviceMM = TSize(RoundCoord(D->Width * 25.4 / D->DpiX), RoundCoord(D->Height * 25.4 / D->DpiY));
  // Without a frame, CloseEnhMetaFile derives one from the recorded bounds.
  if (Frame) {
    Rec->HasFrame = true;
    Rec->Frame = *Frame;
  }
  if (Description) Rec->Description = Description;
  D->Recording = Rec;
  InitDCObjects(*D);
  // The raw pointer is taken before ownership moves to the handle table, and it is used only if a
  // handle came back.
  TDC* P = D.get();
  HDC H = static_cast<HDC>(AddGdiObject(std::move(D)));
  if (H) P->Handle = H;
  return H;
}

HENHMETAFILE CloseEnhMetaFile(HDC DC) {
  TDC* D = FindDC(DC);
  if (!D) return nullptr;
  if (D->Kind != dckMeta || !D->Recording) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // This reference keeps the recording alive when the DC is deleted below.
  auto Rec = D->Recording;
  if (!Rec->HasFrame) {
    // The frame of what was drawn, in 0.01 mm, inclusive.
    const TRect B = Rec->HasBounds ? Rec->Bounds : TRect();
    // 96 pixels at 96 dpi are 2540 units, so the last one inside is 2539. With nothing drawn the
    // frame is 0, 0, -1, -1.
    Rec->Frame = TRect(RoundCoord(B.Left * 2540.0 / Rec->DpiX), RoundCoord(B.Top * 2540.0 / Rec->DpiY),
                       RoundCoord(B.Right * 2540.0 / Rec->DpiX) - 1, RoundCoord(B.Bottom * 2540.0 / Rec->DpiY) - 1);
  }
  // The DC handle is no longer valid after this, even if creating the metafile handle then fails.
  DeleteObject(DC);
  return static_cast<HENHMETAFILE>(AddGdiObject(std::make_unique<TGdiEnhMetaFile>(Rec)));
}

BOOL PlayEnhMetaFile(HDC DC, HENHMETAFILE Meta, const TRect* R) {
  TDC* D = FindDC(DC);
  if (!D) return FALSE;
  TGdiEnhMetaFile* M = FindMeta(Meta);
  if (!M) return FALSE;
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const TMetaRecording& Rec = *M->Recording;
  double FL, FT, FR, FB;
  Rec.FramePixels(FL, FT, FR, FB);
  // An empty frame would divide by zero below; it plays as nothing and succeeds.
  if (FR <= FL || FB <= FT) return TRUE;
  // Metafile device pixels onto R (logical), then onto the device.
  const double SX = (double(R->Right) - R->Left) / (FR - FL), SY = (double(R->Bottom) - R->Top) / (FB - FT);
  // Moves the frame's corner to R's corner and scales: a frame from 0 to 100 on R from 50 to 250
  // has SX 2, so pixel 10 lands on 70. A reversed R mirrors the picture.
  const TMatrix Map{SX, 0, 0, SY, R->Left - FL * SX, R->Top - FT * SY};
  const TMatrix Full = TMatrix::Then(Map, D->EdgeMatrix());
  const double Scale = std::sqrt(std::abs(Full.Det()));
  TDevice* Dev = D->Device();
  if (!Dev) return TRUE;
  const TRegionData* Clip = D->EffectiveClip();
  TRegionData ClipCopy;
  if (Clip) {
    // Replay works from its own copy, so the clip stays the same for all records.
    ClipCopy = *Clip;
    Clip = &ClipCopy;
  }
  // Records play in the order of drawing, because later ones cover earlier ones.
  for (const auto& Record : Rec.Records) Replay(Record, Full, Scale, *Dev, Clip);
  return TRUE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE Meta) {
  // The type check comes first, so DeleteObject cannot delete some other kind of object through
  // this call.
  if (!FindMeta(Meta)) return FALSE;
  return DeleteObject(Meta);
}

UINT GetEnhMetaFileHeader(HENHMETAFILE Meta, UINT Size, ENHMETAHEADER* Header) {
  TGdiEnhMetaFile* M = FindMeta(Meta);
  if (!M) return 0;
  // A null Header asks for the size needed, whatever Size says.
  if (!Header) return sizeof(ENHMETAHEADER);
  if (Size < sizeof(ENHMETAHEADER)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const TMetaRecording& Rec = *M->Recording;
  ENHMETAHEADER H;
  const TRect B = Rec.HasBounds ? Rec.Bounds : TRect();
  // Header bounds include their last pixel, while the recorded ones leave it out. An empty picture
  // reports 0, 0, -1, -1.
  H.rclBounds = TRect(B.Left, B.Top, B.Right - 1, B.Bottom - 1);
  H.rclFrame = Rec.Frame;
  H.nRecords = static_cast<DWORD>(Rec.Records.size()) + 2;
  // A nominal size rather than a measured one: 3 records count as 5 and report 320 bytes.
  H.nBytes = H.nRecords * 64;
  H.nDescription = static_cast<DWORD>(Rec.Description.size());
  H.szlDevice = Rec.DevicePixels;
  H.szlMillimeters = Rec.DeviceMM;
  *Header = H;
  return sizeof(ENHMETAHEADER);
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE Meta, LPCSTR FileName) {
  (void)FileName;
  TGdiEnhMetaFile* M = FindMeta(Meta);
  if (!M) return nullptr;
  // The new handle shares the recording instead of duplicating it. Either handle can be deleted
  // without affecting the other, but a change to the recording would show through both.
  return static_cast<HENHMETAFILE>(AddGdiObject(std::make_unique<TGdiEnhMetaFile>(M->Recording)));
}

String GetEnhMetaFileDescriptionText(HENHMETAFILE Meta) {
  TGdiEnhMetaFile* M = FindMeta(Meta);
  // An invalid handle gives an empty string, the same as a picture without a description; only the
  // error code tells them apart.
  return M ? M->Recording->Description : String();
}

}  // namespace vx
