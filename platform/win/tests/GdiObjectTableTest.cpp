// The table of GDI objects: handles of many objects, deletion and reuse of
// slots, lookups while another thread changes the table, and selection of
// each kind of object into a DC.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/Painting.h"
#include "platform/win/Regions.h"
#include "platform/win/WinError.h"

namespace vx {
namespace {

COLORREF ColourOf(Integer I) { return RGB(I & 0xFF, (I >> 8) & 0xFF, 7); }

TEST(GdiObjectTable, ManyObjectsKeepTheirHandlesUntilDeleted) {
  // More objects than one block of the table holds, so lookups cross blocks.
  constexpr Integer N = 10000;
  std::vector<HBRUSH> Brushes;
  for (Integer I = 0; I < N; ++I) {
    Brushes.push_back(CreateSolidBrush(ColourOf(I)));
    ASSERT_NE(Brushes.back(), nullptr);
  }
  for (Integer I = 0; I < N; ++I) {
    COLORREF C = 0;
    ASSERT_TRUE(BrushSolidColor(Brushes[I], C)) << I;
    ASSERT_EQ(C, ColourOf(I)) << I;
  }
  for (HBRUSH B : Brushes) ASSERT_TRUE(DeleteObject(B));
  for (HBRUSH B : Brushes) {
    ASSERT_EQ(GetObjectType(B), 0u);
    ASSERT_EQ(FindGdiObject(B), nullptr);
    ASSERT_FALSE(DeleteObject(B));
  }
}

TEST(GdiObjectTable, AReusedSlotDoesNotAnswerForItsOldHandle) {
  // Slots come back once plenty are free: make enough new objects that the
  // freed slots are taken again, and check that no old handle finds a new
  // object and every new handle its own.
  constexpr Integer N = 6000;
  std::vector<HBRUSH> Old;
  for (Integer I = 0; I < N; ++I) Old.push_back(CreateSolidBrush(RGB(1, 2, 3)));
  for (HBRUSH B : Old) ASSERT_TRUE(DeleteObject(B));
  std::vector<HBRUSH> New;
  for (Integer I = 0; I < 2 * N; ++I) New.push_back(CreateSolidBrush(ColourOf(I)));
  for (HBRUSH B : Old) {
    ASSERT_EQ(FindGdiObject(B), nullptr);
    ASSERT_EQ(GetObjectType(B), 0u);
  }
  for (std::size_t I = 0; I < New.size(); ++I) {
    COLORREF C = 0;
    ASSERT_TRUE(BrushSolidColor(New[I], C));
    ASSERT_EQ(C, ColourOf(static_cast<Integer>(I)));
  }
  for (HBRUSH B : New) DeleteObject(B);
}

TEST(GdiObjectTable, LookupsHoldWhileAnotherThreadChangesTheTable) {
  HPEN Pen = CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
  std::atomic<bool> Stop{false};
  std::atomic<Integer> Wrong{0};
  std::thread Reader([&] {
    while (!Stop.load()) {
      TGdiObject* O = FindGdiObject(Pen, OBJ_PEN);
      if (!O || O->ObjectType() != OBJ_PEN) ++Wrong;
    }
  });
  // Enough objects that the table grows by several blocks meanwhile.
  std::vector<HBRUSH> Made;
  for (Integer Round = 0; Round < 4; ++Round) {
    for (Integer I = 0; I < 5000; ++I) Made.push_back(CreateSolidBrush(ColourOf(I)));
    for (HBRUSH B : Made) DeleteObject(B);
    Made.clear();
  }
  Stop = true;
  Reader.join();
  EXPECT_EQ(Wrong.load(), 0);
  LOGPEN L;
  ASSERT_EQ(GetObject(Pen, sizeof L, &L), static_cast<Integer>(sizeof L));
  EXPECT_EQ(L.lopnColor, RGB(10, 20, 30));
  DeleteObject(Pen);
}

TEST(GdiObjectTable, SelectionTakesEachKindByItsType) {
  HDC DC = CreateCompatibleDC(nullptr);
  ASSERT_NE(DC, nullptr);
  HPEN Pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  HBRUSH Brush = CreateSolidBrush(RGB(4, 5, 6));
  HBRUSH Hatch = CreateHatchBrush(HS_CROSS, RGB(7, 8, 9));
  LOGFONT LF{};
  LF.lfHeight = -12;
  HFONT Font = CreateFontIndirect(&LF);
  HBITMAP Bitmap = CreateCompatibleBitmap(DC, 4, 4);
  struct TCase {
    HGDIOBJ Obj;
    UINT Type;
  } Cases[] = {{Pen, OBJ_PEN}, {Brush, OBJ_BRUSH}, {Hatch, OBJ_BRUSH}, {Font, OBJ_FONT}, {Bitmap, OBJ_BITMAP}};
  for (const TCase& C : Cases) {
    const HGDIOBJ Before = GetCurrentObject(DC, C.Type);
    EXPECT_EQ(SelectObject(DC, C.Obj), Before) << C.Type;
    EXPECT_EQ(GetCurrentObject(DC, C.Type), C.Obj) << C.Type;
    EXPECT_EQ(SelectObject(DC, Before), C.Obj) << C.Type;
  }

  // A region selects the clip and answers its kind.
  HRGN Rgn = CreateRectRgn(0, 0, 2, 2);
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(SelectObject(DC, Rgn)), static_cast<UINT_PTR>(SIMPLEREGION));

  // Neither a DC nor a deleted object nor a bitmap into a window DC.
  SetLastError(0);
  EXPECT_EQ(SelectObject(DC, DC), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  HBRUSH Gone = CreateSolidBrush(0);
  DeleteObject(Gone);
  EXPECT_EQ(SelectObject(DC, Gone), nullptr);
  HDC Screen = GetDC(nullptr);
  SetLastError(0);
  EXPECT_EQ(SelectObject(Screen, Bitmap), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  ReleaseDC(nullptr, Screen);

  for (HGDIOBJ O : {static_cast<HGDIOBJ>(Pen), static_cast<HGDIOBJ>(Brush), static_cast<HGDIOBJ>(Hatch),
                    static_cast<HGDIOBJ>(Font), static_cast<HGDIOBJ>(Bitmap), static_cast<HGDIOBJ>(Rgn)})
    DeleteObject(O);
  DeleteDC(DC);
}

TEST(GdiObjectTable, ADeletedDCFailsRightAfterUse) {
  // Drawing calls in a row find their DC quickly; a deleted one must fail at
  // once, also on the call right after the last successful one.
  for (Integer Round = 0; Round < 3; ++Round) {
    HDC DC = CreateCompatibleDC(nullptr);
    ASSERT_NE(DC, nullptr);
    EXPECT_EQ(SetBkMode(DC, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(DC, OPAQUE), TRANSPARENT);
    ASSERT_TRUE(DeleteDC(DC));
    SetLastError(0);
    EXPECT_EQ(SetBkMode(DC, TRANSPARENT), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(DeleteDC(DC));
  }
  // Two DCs used in turn keep their own state.
  HDC A = CreateCompatibleDC(nullptr), B = CreateCompatibleDC(nullptr);
  SetBkColor(A, RGB(1, 1, 1));
  SetBkColor(B, RGB(2, 2, 2));
  EXPECT_EQ(GetBkColor(A), RGB(1, 1, 1));
  EXPECT_EQ(GetBkColor(B), RGB(2, 2, 2));
  DeleteDC(A);
  EXPECT_EQ(GetBkColor(B), RGB(2, 2, 2));
  EXPECT_EQ(GetBkColor(A), CLR_INVALID);
  DeleteDC(B);
}

}  // namespace
}  // namespace vx
