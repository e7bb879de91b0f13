#pragma once
// Image lists: many images of one size, drawn normally, focused, selected
// or disabled. Controls that show a list's images hear of its changes
// through change links.

#include <vector>

#include "platform/rtl/Component.h"
#include "platform/vcl/Graphics.h"

namespace vx {

class TCustomImageList;

// Tells its owner (a control) when the image list it is registered with
// changes. Freeing the link unregisters it.
class TChangeLink : public TObject {
  VX_CLASS(TChangeLink, TObject)
 public:
  TChangeLink() = default;
  ~TChangeLink() override;
  TCustomImageList* Sender() const { return FSender; }
  void SetSender(TCustomImageList* Value) { FSender = Value; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  virtual void Change();

 private:
  TCustomImageList* FSender = nullptr;
  TNotifyEvent FOnChange;
};

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };
enum TColorDepth { cdDefault, cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit };
using TImageIndex = Integer;

// Windows' image-list drawing styles and colours.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

using HIMAGELIST = TCustomImageList*;

class TCustomImageList : public TComponent {
  VX_CLASS(TCustomImageList, TComponent)
 public:
  explicit TCustomImageList(TComponent* AOwner);
  // The class library's CreateSize.
  TCustomImageList(TComponent* AOwner, Integer AWidth, Integer AHeight);
  ~TCustomImageList() override;
  void Assign(TPersistent* Source) override;

  // Changing the size clears the list, as in the class library.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { SetSize(Value, FHeight); }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value) { SetSize(FWidth, Value); }
  void SetSize(Integer AWidth, Integer AHeight);
  Integer Count() const { return static_cast<Integer>(FImages.size()); }
  // Painted behind the images unless clNone (or dsTransparent drawing).
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value);
  // Mixed into focused (25%) and selected (50%) images; clDefault is clHighlight.
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor Value);
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle Value);
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType Value);
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value);
  TColorDepth ColorDepth() const { return FColorDepth; }
  void SetColorDepth(TColorDepth Value) { FColorDepth = Value; }
  HIMAGELIST Handle() { return this; }
  bool HandleAllocated() const { return true; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // Adds the image (a wider one as several images side by side); a mask's
  // white pixels are transparent. A 32-bit image with alpha keeps its
  // alpha. Returns the index of the first image added, -1 for no image.
  Integer Add(TBitmap* Image, TBitmap* Mask);
  // Pixels of MaskColor are transparent (clDefault: the image's
  // transparent colour).
  Integer AddMasked(TBitmap* Image, TColor MaskColor);
  Integer AddIcon(TIcon* Image);
  void AddImages(TCustomImageList* Value);
  void Insert(Integer Index, TBitmap* Image, TBitmap* Mask);
  void InsertMasked(Integer Index, TBitmap* Image, TColor MaskColor);
  // EInvalidOperation "Unable to Replace Image" for a bad index.
  void Replace(Integer Index, TBitmap* Image, TBitmap* Mask);
  void ReplaceMasked(Integer Index, TBitmap* NewImage, TColor MaskColor);
  // EInvalidOperation "Invalid ImageList Index" for a bad index.
  void Delete(Integer Index);
  void Clear();
  void Move(Integer CurIndex, Integer NewIndex);
  // The image as a pf32bit bitmap with straight alpha (afDefined); false
  // for a bad index.
  bool GetBitmap(Integer Index, TBitmap* Image);

  // Draws with the list's drawing style and image type; a bad index draws nothing.
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled = true);
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, TDrawingStyle ADrawingStyle, TImageType AImageType,
            bool Enabled = true);
  // Windows' ImageList_DrawEx: background (CLR_NONE, CLR_DEFAULT or a
  // colour), blend colour and ILD_* style.
  bool DrawEx(Integer Index, HDC DC, Integer X, Integer Y, Integer DX, Integer DY, COLORREF Bk, COLORREF Fg, UINT Style,
              bool Enabled = true);

  void RegisterChanges(TChangeLink* Value);
  void UnRegisterChanges(TChangeLink* Value);
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

 protected:
  virtual void Change();
  virtual void DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style, bool Enabled);

 private:
  // Straight-alpha pixels (0xAARRGGBB), Width x Height, top row first.
  using TImage = std::vector<UInt32>;
  std::vector<TImage> Slice(TBitmap* Image, TBitmap* Mask, bool UseMaskColor, TColor MaskColor);
  void Paint(HDC DC, Integer X, Integer Y, const std::vector<UInt32>& Premultiplied);
  Integer FWidth = 16, FHeight = 16;
  TColor FBkColor = clNone, FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  bool FMasked = true;
  TColorDepth FColorDepth = cdDeviceDependent;
  std::vector<TImage> FImages;
  std::vector<TChangeLink*> FClients;
  Integer FUpdateCount = 0;
  bool FChangedWhileUpdating = false;
  TNotifyEvent FOnChange;
};

class TImageList : public TCustomImageList {
  VX_CLASS(TImageList, TCustomImageList)
 public:
  using TCustomImageList::TCustomImageList;
};

// Points a holder's image-list reference (a menu's, a tool bar's, an action
// list's Images) at Value: the change link and the free notification move from
// the old list to the new one. False when Value is the list already held.
bool SetImageListReference(TCustomImageList*& Images, TCustomImageList* Value, TChangeLink* Link, TComponent* Holder);

BOOL ImageList_DrawEx(HIMAGELIST List, Integer Index, HDC DC, Integer X, Integer Y, Integer DX, Integer DY,
                      COLORREF Bk, COLORREF Fg, UINT Style);
Integer ImageList_GetImageCount(HIMAGELIST List);

}  // namespace vx
