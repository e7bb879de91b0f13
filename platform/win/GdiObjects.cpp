#include "platform/win/GdiObjects.h"

#include <mutex>
#include <vector>

#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"

namespace vx {

namespace {

// Handle values: (generation << 20) | (slot << 2) | 2, never 0 and never
// one of the small integers that stand for system colours or stock ids.
struct TGdiSlot {
  UInt32 Generation = 0;
  std::unique_ptr<TGdiObject> Object;
  bool Stock = false;
};

struct TGdiTable {
  std::mutex Lock;
  std::vector<TGdiSlot> Slots;
  std::vector<UInt32> Free;  // reused first-in first-out, once plenty are free
  std::size_t FreeHead = 0;
};

TGdiTable& Table() {
  static TGdiTable* T = new TGdiTable;
  return *T;
}

constexpr std::size_t kReuseAfter = 4096;
constexpr UInt32 kMaxSlots = (1u << 18) - 1;

UINT_PTR Encode(UInt32 Slot, UInt32 Gen) { return (UINT_PTR(Gen & 0x7FF) << 20) | (UINT_PTR(Slot) << 2) | 2; }

TGdiSlot* Decode(TGdiTable& T, HGDIOBJ Handle) {
  const UINT_PTR V = reinterpret_cast<UINT_PTR>(Handle);
  if ((V & 3) != 2) return nullptr;
  const UInt32 Slot = static_cast<UInt32>((V >> 2) & kMaxSlots);
  const UInt32 Gen = static_cast<UInt32>((V >> 20) & 0x7FF);
  if (Slot == 0 || Slot >= T.Slots.size()) return nullptr;
  TGdiSlot& S = T.Slots[Slot];
  if (!S.Object || (S.Generation & 0x7FF) != Gen) return nullptr;
  return &S;
}

}  // namespace

HGDIOBJ AddGdiObject(std::unique_ptr<TGdiObject> Object, bool Stock) {
  if (!Object) return nullptr;
  TGdiTable& T = Table();
  std::unique_lock Guard(T.Lock);
  if (T.Slots.empty()) T.Slots.resize(1);  // slot 0 is never used
  UInt32 Slot;
  if (T.Free.size() - T.FreeHead > kReuseAfter) {
    Slot = T.Free[T.FreeHead++];
    if (T.FreeHead > 65536) {
      T.Free.erase(T.Free.begin(), T.Free.begin() + static_cast<std::ptrdiff_t>(T.FreeHead));
      T.FreeHead = 0;
    }
  } else {
    if (T.Slots.size() > kMaxSlots) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    Slot = static_cast<UInt32>(T.Slots.size());
    T.Slots.emplace_back();
  }
  TGdiSlot& S = T.Slots[Slot];
  S.Generation = (S.Generation + 1) & 0x7FF;
  if (S.Generation == 0) S.Generation = 1;
  S.Object = std::move(Object);
  S.Stock = Stock;
  return reinterpret_cast<HGDIOBJ>(Encode(Slot, S.Generation));
}

TGdiObject* FindGdiObject(HGDIOBJ Handle, DWORD Type) {
  TGdiTable& T = Table();
  std::unique_lock Guard(T.Lock);
  TGdiSlot* S = Decode(T, Handle);
  if (!S || (Type != 0 && S->Object->ObjectType() != Type)) return nullptr;
  return S->Object.get();
}

bool IsStockGdiObject(HGDIOBJ Handle) {
  TGdiTable& T = Table();
  std::unique_lock Guard(T.Lock);
  TGdiSlot* S = Decode(T, Handle);
  return S && S->Stock;
}

BOOL DeleteObject(HGDIOBJ Handle) {
  std::unique_ptr<TGdiObject> Doomed;
  {
    TGdiTable& T = Table();
    std::unique_lock Guard(T.Lock);
    TGdiSlot* S = Decode(T, Handle);
    if (!S) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (S->Stock) return TRUE;
    Doomed = std::move(S->Object);
    T.Free.push_back(static_cast<UInt32>(S - T.Slots.data()));
  }
  return TRUE;  // Doomed is destroyed outside the lock
}

DWORD GetObjectType(HGDIOBJ Handle) {
  TGdiObject* O = FindGdiObject(Handle);
  if (!O) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return O->ObjectType();
}

HBRUSH CreateSolidBrush(COLORREF Color) {
  LOGBRUSH L;
  L.lbStyle = BS_SOLID;
  L.lbColor = Color & 0xFFFFFF;
  return static_cast<HBRUSH>(AddGdiObject(std::make_unique<TGdiBrush>(L)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* Log) {
  if (!Log) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HBRUSH>(AddGdiObject(std::make_unique<TGdiBrush>(*Log)));
}

bool BrushSolidColor(HBRUSH Brush, COLORREF& Color) {
  const UINT_PTR V = reinterpret_cast<UINT_PTR>(Brush);
  if (V >= 1 && V <= COLOR_MAX_INDEX + 1) {  // a class background of COLOR_* + 1
    Color = GetSysColor(static_cast<Integer>(V - 1));
    return true;
  }
  auto* B = FindGdiObjectAs<TGdiBrush>(Brush, OBJ_BRUSH);
  if (!B || B->Log().lbStyle != BS_SOLID) return false;
  Color = B->Log().lbColor;
  return true;
}

}  // namespace vx
