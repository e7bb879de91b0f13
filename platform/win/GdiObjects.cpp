#include "platform/win/GdiObjects.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"

namespace vx {

namespace {

// Handle values: (generation << 20) | (slot << 2) | 2, never 0 and never
// one of the small integers that stand for system colours or stock ids.
//
// Every drawing call looks its DC and objects up, so lookups take no lock:
// slots live in chunks that never move, and a slot's fields are atomic.
// Changes to the table still happen under its mutex.
struct TGdiSlot {
  std::atomic<UInt32> Generation{0};
  std::atomic<TGdiObject*> Object{nullptr};  // owned by the table
  std::atomic<bool> Stock{false};
};

constexpr UInt32 kChunkBits = 12;
constexpr UInt32 kChunkSize = 1u << kChunkBits;
constexpr UInt32 kMaxSlots = (1u << 18) - 1;
constexpr UInt32 kChunkCount = (kMaxSlots >> kChunkBits) + 1;

struct TGdiTable {
  std::mutex Lock;
  std::atomic<TGdiSlot*> Chunks[kChunkCount] = {};
  std::atomic<UInt32> SlotCount{1};  // slot 0 is never used
  std::vector<UInt32> Free;          // reused first-in first-out, once plenty are free
  std::size_t FreeHead = 0;
  std::atomic<UInt64> Removals{0};
};

TGdiTable& Table() {
  static TGdiTable* T = new TGdiTable;
  return *T;
}

constexpr std::size_t kReuseAfter = 4096;

UINT_PTR Encode(UInt32 Slot, UInt32 Gen) { return (UINT_PTR(Gen & 0x7FF) << 20) | (UINT_PTR(Slot) << 2) | 2; }

TGdiSlot& SlotAt(TGdiTable& T, UInt32 Slot) {
  return T.Chunks[Slot >> kChunkBits].load(std::memory_order_acquire)[Slot & (kChunkSize - 1)];
}

// The slot of a live handle, or nullptr; Index receives its number.
TGdiSlot* Decode(TGdiTable& T, HGDIOBJ Handle, UInt32* Index = nullptr) {
  const UINT_PTR V = reinterpret_cast<UINT_PTR>(Handle);
  if ((V & 3) != 2) return nullptr;
  const UInt32 Slot = static_cast<UInt32>((V >> 2) & kMaxSlots);
  const UInt32 Gen = static_cast<UInt32>((V >> 20) & 0x7FF);
  if (Slot == 0 || Slot >= T.SlotCount.load(std::memory_order_acquire)) return nullptr;
  TGdiSlot& S = SlotAt(T, Slot);
  if ((S.Generation.load(std::memory_order_acquire) & 0x7FF) != Gen) return nullptr;
  if (!S.Object.load(std::memory_order_acquire)) return nullptr;
  if (Index) *Index = Slot;
  return &S;
}

// The object of a live handle. The generation is read again after the
// object: a slot deleted and reused meanwhile shows a new generation.
TGdiObject* ObjectOf(TGdiTable& T, HGDIOBJ Handle) {
  TGdiSlot* S = Decode(T, Handle);
  if (!S) return nullptr;
  TGdiObject* O = S->Object.load(std::memory_order_acquire);
  const UInt32 Gen = static_cast<UInt32>((reinterpret_cast<UINT_PTR>(Handle) >> 20) & 0x7FF);
  if (!O || (S->Generation.load(std::memory_order_acquire) & 0x7FF) != Gen) return nullptr;
  return O;
}

}  // namespace

HGDIOBJ AddGdiObject(std::unique_ptr<TGdiObject> Object, bool Stock) {
  if (!Object) return nullptr;
  TGdiTable& T = Table();
  std::unique_lock Guard(T.Lock);
  UInt32 Slot;
  if (T.Free.size() - T.FreeHead > kReuseAfter) {
    Slot = T.Free[T.FreeHead++];
    if (T.FreeHead > 65536) {
      T.Free.erase(T.Free.begin(), T.Free.begin() + static_cast<std::ptrdiff_t>(T.FreeHead));
      T.FreeHead = 0;
    }
  } else {
    Slot = T.SlotCount.load(std::memory_order_relaxed);
    if (Slot > kMaxSlots) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    std::atomic<TGdiSlot*>& Chunk = T.Chunks[Slot >> kChunkBits];
    if (!Chunk.load(std::memory_order_relaxed)) Chunk.store(new TGdiSlot[kChunkSize], std::memory_order_release);
  }
  TGdiSlot& S = SlotAt(T, Slot);
  UInt32 Gen = (S.Generation.load(std::memory_order_relaxed) + 1) & 0x7FF;
  if (Gen == 0) Gen = 1;
  // The new generation goes first, so that a reader holding an old handle
  // of this slot never takes the new object for its own.
  S.Generation.store(Gen, std::memory_order_release);
  S.Stock.store(Stock, std::memory_order_relaxed);
  S.Object.store(Object.release(), std::memory_order_release);
  if (Slot == T.SlotCount.load(std::memory_order_relaxed)) T.SlotCount.store(Slot + 1, std::memory_order_release);
  return reinterpret_cast<HGDIOBJ>(Encode(Slot, Gen));
}

TGdiObject* FindGdiObject(HGDIOBJ Handle, DWORD Type) {
  TGdiObject* O = ObjectOf(Table(), Handle);
  if (!O || (Type != 0 && O->ObjectType() != Type)) return nullptr;
  return O;
}

bool IsStockGdiObject(HGDIOBJ Handle) {
  TGdiSlot* S = Decode(Table(), Handle);
  return S && S->Stock.load(std::memory_order_relaxed);
}

BOOL DeleteObject(HGDIOBJ Handle) {
  std::unique_ptr<TGdiObject> Doomed;
  {
    TGdiTable& T = Table();
    std::unique_lock Guard(T.Lock);
    UInt32 Index = 0;
    TGdiSlot* S = Decode(T, Handle, &Index);
    if (!S) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (S->Stock.load(std::memory_order_relaxed)) return TRUE;
    Doomed.reset(S->Object.exchange(nullptr, std::memory_order_acq_rel));
    T.Removals.fetch_add(1, std::memory_order_acq_rel);
    T.Free.push_back(Index);
  }
  return TRUE;  // Doomed is destroyed outside the lock
}

UInt64 GdiObjectRemovals() { return Table().Removals.load(std::memory_order_acquire); }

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
