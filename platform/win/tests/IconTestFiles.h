#pragma once
// Icon files built byte by byte for the tests of hostile icons: PNG headers
// without image data and directories of entries.

#include <vector>

#include "platform/rtl/Types.h"

namespace vx::testing {

// N bytes of V, least significant first.
inline void PutLittleEndian(TBytes& B, UInt32 V, int N) {
  for (int I = 0; I < N; ++I) B.push_back(Byte(V >> (8 * I)));
}

// The signature and header of a PNG image of a size, with no image data.
inline TBytes PngHeader(UInt32 W, UInt32 H) {
  TBytes B = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (UInt32 V : {W, H})
    for (int S = 24; S >= 0; S -= 8) B.push_back(Byte(V >> S));
  B.insert(B.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return B;
}

// An .ico file with one entry for each image.
inline TBytes IconFile(const std::vector<TBytes>& Images) {
  TBytes F;
  for (UInt32 V : {0u, 1u, UInt32(Images.size())}) PutLittleEndian(F, V, 2);
  std::size_t At = 6 + 16 * Images.size();
  for (const TBytes& Image : Images) {
    F.insert(F.end(), {0, 0, 0, 0, 1, 0, 32, 0});
    PutLittleEndian(F, UInt32(Image.size()), 4);
    PutLittleEndian(F, UInt32(At), 4);
    At += Image.size();
  }
  for (const TBytes& Image : Images) F.insert(F.end(), Image.begin(), Image.end());
  return F;
}

}  // namespace vx::testing
