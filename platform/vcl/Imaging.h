#pragma once
// PNG, JPEG and GIF pictures. Each keeps its image as a 32-bit bitmap and
// registers its file extensions with TPicture when the library loads.

#include "platform/vcl/Graphics.h"

namespace vx {

// The common part of the image formats: the decoded bitmap and the file
// as it was read.
class TImageFile : public TGraphic {
  VX_CLASS(TImageFile, TGraphic)
 public:
  TImageFile();
  ~TImageFile() override;
  void Assign(TPersistent* Source) override;
  void LoadFromStream(TStream* Stream) override;
  // The image as a bitmap (pf32bit; afDefined when it has transparency).
  TBitmap* Bitmap() const { return FBitmap.get(); }
  void SetSize(Integer AWidth, Integer AHeight) override;

 protected:
  void AssignTo(TPersistent* Dest) override;
  void Draw(TCanvas* ACanvas, const TRect& R) override;
  void DrawTransparent(TCanvas* ACanvas, const TRect& R, Byte Opacity) override;
  bool GetEmpty() const override;
  Integer GetWidth() const override;
  Integer GetHeight() const override;
  void SetGraphicSize(Integer AWidth, Integer AHeight) override { SetSize(AWidth, AHeight); }
  bool GetTransparent() const override;
  // What the format's files start with.
  virtual bool Recognise(const Byte* Data, std::size_t Size) const = 0;
  // Writes the file kept from loading unless the image changed since.
  bool WriteOriginal(TStream* Stream);
  void Adopt(std::unique_ptr<TBitmap> B);
  std::unique_ptr<TBitmap> FBitmap;
  TBytes FOriginal;
  bool FChangedSinceLoad = false;
};

class TPngImage : public TImageFile {
  VX_CLASS(TPngImage, TImageFile)
 public:
  void SaveToStream(TStream* Stream) override;
  static bool IsPng(const Byte* Data, std::size_t Size);

 protected:
  bool Recognise(const Byte* Data, std::size_t Size) const override { return IsPng(Data, Size); }
};

class TJPEGImage : public TImageFile {
  VX_CLASS(TJPEGImage, TImageFile)
 public:
  void SaveToStream(TStream* Stream) override;
  Integer CompressionQuality() const { return FQuality; }
  void SetCompressionQuality(Integer Value) { FQuality = std::max(1, std::min(100, Value)); }
  static bool IsJpeg(const Byte* Data, std::size_t Size);

 protected:
  bool Recognise(const Byte* Data, std::size_t Size) const override { return IsJpeg(Data, Size); }

 private:
  Integer FQuality = 90;
};

// Reads the first frame. Writes the file it was loaded from while the
// image is unchanged; otherwise a GIF of the image: its own colours when it
// has at most 256, else the 216 web-safe ones, with transparency.
class TGIFImage : public TImageFile {
  VX_CLASS(TGIFImage, TImageFile)
 public:
  void SaveToStream(TStream* Stream) override;
  static bool IsGif(const Byte* Data, std::size_t Size);

 protected:
  bool Recognise(const Byte* Data, std::size_t Size) const override { return IsGif(Data, Size); }
};

}  // namespace vx
