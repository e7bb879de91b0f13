#pragma once
// Shared by the drawing tests: the texts a painter writes, read back from a
// recording DC (the EMF records of ExtTextOutW), with their reference points.

#include <vector>

#include "platform/rtl/StrUtils.h"
#include "platform/win/Gdi.h"

namespace vx::test {

// One text a painter wrote: the text and its reference point.
struct TDrawnText {
  String Text;
  TPoint At;
};

// The texts Paint(DC) writes on a recording DC, in order.
template <class F>
std::vector<TDrawnText> RecordDrawnTexts(F&& Paint) {
  HDC DC = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  Paint(DC);
  HENHMETAFILE Meta = CloseEnhMetaFile(DC);
  const UINT Size = GetEnhMetaFileBits(Meta, 0, nullptr);
  std::vector<BYTE> Bits(Size);
  GetEnhMetaFileBits(Meta, Size, Bits.data());
  DeleteEnhMetaFile(Meta);
  auto U32 = [&](std::size_t At) {
    return UInt32(Bits[At]) | UInt32(Bits[At + 1]) << 8 | UInt32(Bits[At + 2]) << 16 | UInt32(Bits[At + 3]) << 24;
  };
  constexpr UInt32 ExtTextOutW = 84;
  std::vector<TDrawnText> Result;
  for (std::size_t At = 0; At + 8 <= Bits.size();) {
    const UInt32 Type = U32(At), RecordSize = U32(At + 4);
    if (RecordSize < 8) break;
    if (Type == ExtTextOutW) {
      const UInt32 Count = U32(At + 44), Offset = U32(At + 48);
      std::u16string Text;
      for (UInt32 I = 0; I < Count; ++I)
        Text.push_back(char16_t(Bits[At + Offset + 2 * I] | Bits[At + Offset + 2 * I + 1] << 8));
      Result.push_back({Utf16ToUtf8(Text), TPoint(Integer(U32(At + 36)), Integer(U32(At + 40)))});
    }
    At += RecordSize;
  }
  return Result;
}

}  // namespace vx::test
