/*
 * Keeps memory blocks in one map from handle to buffer, size and lock count, guarded by a single
 * mutex. Calls that take a handle look it up there instead of following it, so a stale one is a
 * failed lookup and not a stray access. A pointer from GlobalLock is used after the mutex is
 * released and lasts until the block is freed or reallocated.
 */
#include "platform/win/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/WinError.h"

namespace vx {

namespace {

struct TBlock {
  std::unique_ptr<Byte[]> Data;
  SIZE_T Size = 0;
  UINT Locks = 0;
  bool Moveable = false;
};

struct TMemTable {
  std::mutex Lock;
  std::map<UINT_PTR, TBlock> Blocks;
  // Moveable handles run 0x4004, 0x400C, 0x4014: all leave 4 when divided by 8, which keeps them
  // apart from buffer addresses aligned to 8.
  UINT_PTR NextHandle = 0x4004;
};

TMemTable& GlobalTable() {
  // Never deleted, so the table still works while static objects are destroyed at exit.
  static auto* T = new TMemTable;
  return *T;
}

// The block of a handle; an unknown handle sets ERROR_INVALID_HANDLE.
TBlock* FindLocked(TMemTable& T, HGLOBAL Mem) {
  auto It = T.Blocks.find(reinterpret_cast<UINT_PTR>(Mem));
  if (It != T.Blocks.end()) return &It->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

// A request for 0 bytes still gets a 1-byte buffer, so that a fixed block has an address to serve
// as its handle; the caller records the size as 0.
std::unique_ptr<Byte[]> NewData(SIZE_T Bytes, bool Zero) {
  auto P = std::unique_ptr<Byte[]>(new (std::nothrow) Byte[Bytes ? Bytes : 1]);
  if (P && Zero) std::memset(P.get(), 0, Bytes ? Bytes : 1);
  return P;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT Flags, SIZE_T Bytes) {
  TBlock B;
  B.Data = NewData(Bytes, (Flags & GMEM_ZEROINIT) != 0);
  if (!B.Data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  B.Size = Bytes;
  B.Moveable = (Flags & GMEM_MOVEABLE) != 0;
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  UINT_PTR H;
  if (B.Moveable) {
    H = T.NextHandle;
    T.NextHandle += 8;
  } else {
    H = reinterpret_cast<UINT_PTR>(B.Data.get());
  }
  // Moving the block hands over the buffer without relocating it, so an address taken as H above
  // stays right.
  T.Blocks[H] = std::move(B);
  return reinterpret_cast<HGLOBAL>(H);
}

HGLOBAL GlobalReAlloc(HGLOBAL Mem, SIZE_T Bytes, UINT Flags) {
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  TBlock* B = FindLocked(T, Mem);
  if (!B) return nullptr;
  if (Flags & GMEM_MODIFY) {
    // Only the attributes change; a fixed block cannot become moveable under its address.
    return Mem;
  }
  // A fixed or locked block keeps its address only when it need not move.
  if ((!B->Moveable || B->Locks) && !(Flags & GMEM_MOVEABLE) && Bytes > B->Size) {
    // A fixed block of 16 bytes asked to grow to 32 without GMEM_MOVEABLE ends here, unchanged.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto Data = NewData(Bytes, (Flags & GMEM_ZEROINIT) != 0);
  // The old block has not been touched yet, so after a failure the caller still has it.
  if (!Data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::memcpy(Data.get(), B->Data.get(), std::min(Bytes, B->Size));
  if (Bytes > B->Size && (Flags & GMEM_ZEROINIT)) std::memset(Data.get() + B->Size, 0, Bytes - B->Size);
  // A moveable handle is only a number: the buffer is swapped beneath it, and pointers from
  // earlier GlobalLock calls go stale.
  if (B->Moveable) {
    B->Data = std::move(Data);
    B->Size = Bytes;
    return Mem;
  }
  // A fixed block is keyed by its address, so it is entered again under the new one and the old
  // handle stops working.
  TBlock N;
  N.Data = std::move(Data);
  N.Size = Bytes;
  T.Blocks.erase(reinterpret_cast<UINT_PTR>(Mem));
  const UINT_PTR H = reinterpret_cast<UINT_PTR>(N.Data.get());
  T.Blocks[H] = std::move(N);
  return reinterpret_cast<HGLOBAL>(H);
}

HGLOBAL GlobalFree(HGLOBAL Mem) {
  if (!Mem) return nullptr;
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  if (!T.Blocks.erase(reinterpret_cast<UINT_PTR>(Mem))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return Mem;
  }
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL Mem) {
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  TBlock* B = FindLocked(T, Mem);
  if (!B) return nullptr;
  // The count stops at 255 to fit the byte GlobalFlags returns; fixed blocks stay at 0.
  if (B->Moveable && B->Locks < GMEM_LOCKCOUNT) ++B->Locks;
  return B->Data.get();
}

BOOL GlobalUnlock(HGLOBAL Mem) {
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  TBlock* B = FindLocked(T, Mem);
  if (!B) return FALSE;
  if (!B->Moveable) return TRUE;  // fixed blocks are always locked
  if (B->Locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--B->Locks > 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

SIZE_T GlobalSize(HGLOBAL Mem) {
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  TBlock* B = FindLocked(T, Mem);
  if (!B) return 0;
  return B->Size;
}

UINT GlobalFlags(HGLOBAL Mem) {
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  TBlock* B = FindLocked(T, Mem);
  if (!B) return GMEM_INVALID_HANDLE;
  return B->Locks & GMEM_LOCKCOUNT;
}

HGLOBAL GlobalHandle(LPCVOID Mem) {
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  // Only the start of a buffer matches, not a pointer into its middle.
  for (auto& E : T.Blocks)
    if (E.second.Data.get() == Mem) return reinterpret_cast<HGLOBAL>(E.first);
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HGLOBAL GlobalAllocBytes(const void* Data, SIZE_T Bytes) {
  HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, Bytes);
  if (!H) return nullptr;
  // GlobalLock takes the table mutex itself, so it must not be held here. With 0 bytes Data is not
  // read.
  if (Bytes) std::memcpy(GlobalLock(H), Data, Bytes);
  if (Bytes) GlobalUnlock(H);
  return H;
}

bool GlobalBytes(HGLOBAL Mem, TBytes& Out) {
  TMemTable& T = GlobalTable();
  std::unique_lock G(T.Lock);
  TBlock* B = FindLocked(T, Mem);
  if (!B) return false;
  // Copied under the mutex, so the block needs no GlobalLock and cannot be freed midway.
  Out.assign(B->Data.get(), B->Data.get() + B->Size);
  return true;
}

}  // namespace vx
