#pragma once
// The table of GDI objects. Every HGDIOBJ (regions here; brushes, pens,
// fonts, bitmaps and palettes of the drawing layer) is an entry of one
// table, so that DeleteObject and GetObjectType work on any of them and a
// deleted or unknown handle fails cleanly instead of pointing at freed
// memory. The drawing layer adds its own object classes by deriving from
// TGdiObject and registering instances with AddGdiObject.

#include <memory>

#include "platform/win/WinTypes.h"

namespace vx {

constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_METADC = 4;
constexpr DWORD OBJ_PAL = 5;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_METAFILE = 9;
constexpr DWORD OBJ_MEMDC = 10;
constexpr DWORD OBJ_EXTPEN = 11;
constexpr DWORD OBJ_ENHMETADC = 12;
constexpr DWORD OBJ_ENHMETAFILE = 13;

// An object of the table.
class TGdiObject {
 public:
  virtual ~TGdiObject() = default;
  // One of the OBJ_* numbers.
  virtual DWORD ObjectType() const = 0;
};

// Adds Object (owned by the table from now on) and returns its new handle.
// Handles are not reused soon after deletion.
HGDIOBJ AddGdiObject(std::unique_ptr<TGdiObject> Object, bool Stock = false);
// The object of a handle, or nullptr when the handle is unknown, deleted or
// (with a non-zero Type) of another type. The pointer is valid until the
// object is deleted.
TGdiObject* FindGdiObject(HGDIOBJ Handle, DWORD Type = 0);
template <typename T>
T* FindGdiObjectAs(HGDIOBJ Handle, DWORD Type) {
  return static_cast<T*>(FindGdiObject(Handle, Type));
}
bool IsStockGdiObject(HGDIOBJ Handle);
// Grows each time an object leaves the table: a caller that remembers the
// object of a handle may use it while this count stays the same.
UInt64 GdiObjectRemovals();

// Deletes an object; FALSE for an unknown handle. Stock objects stay and
// the call succeeds, as in Windows.
BOOL DeleteObject(HGDIOBJ Handle);
// One of the OBJ_* numbers; 0 (and ERROR_INVALID_HANDLE) for an unknown handle.
DWORD GetObjectType(HGDIOBJ Handle);

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;

struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  ULONG_PTR lbHatch = 0;
};

// A logical brush. The drawing layer paints with it; the window manager
// reads its colour to erase window backgrounds.
class TGdiBrush : public TGdiObject {
 public:
  explicit TGdiBrush(const LOGBRUSH& ALog) : FLog(ALog) {}
  DWORD ObjectType() const override { return OBJ_BRUSH; }
  const LOGBRUSH& Log() const { return FLog; }

 private:
  LOGBRUSH FLog;
};

HBRUSH CreateSolidBrush(COLORREF Color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* Log);

// The colour a brush paints a plain area with: for a solid brush its
// colour; a class background given as COLOR_* + 1 is the system colour.
// False for a null or patterned brush and an unknown handle.
bool BrushSolidColor(HBRUSH Brush, COLORREF& Color);

}  // namespace vx
