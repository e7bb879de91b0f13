/*
 * Keeps a drawing as a list of records that hold what is needed to draw it again. Add appends a
 * record with its clip, AddBounds widens the area drawn so far, and FramePixels turns the stored
 * frame, or failing that the bounds, into device pixels. TGdiEnhMetaFile puts a recording behind a
 * GDI object and shares it as const, so it cannot be altered through that object.
 */
#pragma once
// Recorded metafiles, shared by the recording and replay of Gdi.Metafile.cpp
// and the file format of Gdi.MetafileFile.cpp.

#include <memory>
#include <vector>

#include "platform/win/GdiInternal.h"

namespace vx::gdi {

class TMetaRecording {
 public:
  enum TKind { rkRects, rkFillPath, rkStroke, rkCosmetic, rkText, rkImage };
  struct TRecord {
    TKind Kind = rkRects;
    std::vector<TRect> Rects;
    TPaint Paint;
    Integer Rop2 = R2_COPYPEN;
    Integer FillMode = ALTERNATE;
    TPath Path;
    TStroke Stroke;
    TCosmeticLines Lines;
    TTextRun Run;
    TImageOp Image;
    std::shared_ptr<const TRegionData> Clip;
  };
  std::vector<TRecord> Records;
  bool HasBounds = false;
  TRect Bounds;  // exclusive, reference device pixels
  bool HasFrame = false;
  TRect Frame;  // inclusive, 0.01 mm
  Integer DpiX = 96, DpiY = 96;
  TSize DevicePixels, DeviceMM;
  String Description;
  std::shared_ptr<const TRegionData> LastClip;

  // Unites the visible part of R into Bounds; a rectangle clipped away entirely changes nothing.
  // The first one replaces Bounds, because the default rectangle was never drawn to.
  void AddBounds(TRect R, const TRegionData* Clip) {
    if (Clip) R = Clip->Intersect(TRegionData(R)).Bounds();
    if (R.IsEmpty()) return;
    if (!HasBounds) {
      Bounds = R;
      HasBounds = true;
      return;
    }
    Bounds = TRect(std::min(Bounds.Left, R.Left), std::min(Bounds.Top, R.Top), std::max(Bounds.Right, R.Right),
                   std::max(Bounds.Bottom, R.Bottom));
  }

  std::shared_ptr<const TRegionData> ClipOf(const TRegionData* Clip) {
    if (!Clip) return nullptr;
    // Consecutive records under an equal clip share one copy; a clip that returns after a
    // different one is copied again.
    if (!LastClip || !(*LastClip == *Clip)) LastClip = std::make_shared<TRegionData>(*Clip);
    return LastClip;
  }

  // The reference holds until the next Add, which may reallocate Records.
  TRecord& Add(TKind Kind, const TRegionData* Clip) {
    Records.emplace_back();
    Records.back().Kind = Kind;
    Records.back().Clip = ClipOf(Clip);
    return Records.back();
  }

  // The picture frame in reference device pixels (exclusive).
  void FramePixels(double& L, double& T, double& R, double& B) const {
    if (HasFrame) {
      L = double(Frame.Left) * DpiX / 2540.0;
      T = double(Frame.Top) * DpiY / 2540.0;
      // One inch is 2540 units and Right is inclusive, hence the +1: a frame from 0 to 2539 at 96
      // dpi gives 0 to 96.
      R = (double(Frame.Right) + 1) * DpiX / 2540.0;
      B = (double(Frame.Bottom) + 1) * DpiY / 2540.0;
    } else if (HasBounds) {
      L = Bounds.Left, T = Bounds.Top, R = Bounds.Right, B = Bounds.Bottom;
    } else {
      L = T = R = B = 0;
    }
  }
};

class TGdiEnhMetaFile : public TGdiObject {
 public:
  explicit TGdiEnhMetaFile(std::shared_ptr<const TMetaRecording> R) : Recording(std::move(R)) {}
  DWORD ObjectType() const override { return OBJ_ENHMETAFILE; }
  std::shared_ptr<const TMetaRecording> Recording;
};

// The metafile of a handle, nullptr (last error set) for a bad one.
TGdiEnhMetaFile* FindMeta(HENHMETAFILE Meta);

}  // namespace vx::gdi
