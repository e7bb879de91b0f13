#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/KeyboardLayout.h"
#include "platform/rtl/tests/AtomicSaveTestSupport.h"

namespace vx {

namespace {

class TRecordingSink : public TBackendEventSink {
 public:
  void HandleBackendEvent(const TBackendEvent& Event) override { Events.push_back(Event); }
  std::vector<TBackendEvent> Events;
};

String TempPng(const char* Name) { return String("/tmp/vx_backend_") + Name + ".png"; }

bool IsPng(const String& File) {
  std::ifstream In(File, std::ios::binary);
  char Sig[8] = {};
  In.read(Sig, 8);
  return In.gcount() == 8 && std::string(Sig + 1, 3) == "PNG";
}

}  // namespace

TEST(HeadlessBackendTest, TheScreenAndItsMonitors) {
  THeadlessBackend B;
  EXPECT_EQ(B.Name(), "headless");
  EXPECT_EQ(B.ScreenSize(), TSize(1920, 1080));
  EXPECT_EQ(B.ScreenDpi(), 96);
  auto M = B.Monitors();
  ASSERT_EQ(M.size(), 1u);
  EXPECT_TRUE(M[0].Primary);
  EXPECT_EQ(M[0].WorkArea, TRect(0, 0, 1920, 1040));
  THeadlessBackend Small({800, 600}, 144);
  EXPECT_EQ(Small.Monitors()[0].Bounds, TRect(0, 0, 800, 600));
  EXPECT_EQ(Small.ScreenDpi(), 144);
}

TEST(HeadlessBackendTest, SurfacesHoldPixels) {
  THeadlessBackend B;
  auto S = B.CreateSurface(Bounds(10, 20, 50, 40));
  ASSERT_NE(S->CairoSurface(), nullptr);
  EXPECT_FALSE(S->Visible());
  EXPECT_EQ(S->Pixel(0, 0), 0xFFFFFFu) << "new surfaces are white";
  S->FillRect(TRect(-5, -5, 10, 10), 0x123456);
  struct TCase {
    TPoint P;
    UInt32 Color;
  };
  for (const TCase& C : {TCase{{0, 0}, 0x123456}, TCase{{9, 9}, 0x123456}, TCase{{10, 10}, 0xFFFFFF},
                         TCase{{-1, 0}, 0}, TCase{{50, 0}, 0}})
    EXPECT_EQ(S->Pixel(C.P.X, C.P.Y), C.Color) << C.P.X << "," << C.P.Y;
  // Scrolling moves what lies inside the area.
  S->ScrollRect(TRect(0, 0, 50, 40), 5, 3);
  EXPECT_EQ(S->Pixel(5, 3), 0x123456u);
  EXPECT_EQ(S->Pixel(14, 12), 0x123456u);
  EXPECT_EQ(S->Pixel(15, 13), 0xFFFFFFu);
  EXPECT_EQ(S->Pixel(0, 0), 0x123456u) << "the uncovered part keeps its pixels";
  S->ScrollRect(TRect(0, 0, 50, 40), -100, 0);  // everything moves out: nothing changes
  EXPECT_EQ(S->Pixel(5, 3), 0x123456u);
  // Growing keeps the old pixels at the corner and whitens the rest.
  S->SetBounds(Bounds(10, 20, 100, 80));
  EXPECT_EQ(S->Pixel(5, 3), 0x123456u);
  EXPECT_EQ(S->Pixel(90, 70), 0xFFFFFFu);
  EXPECT_EQ(S->Bounds(), Bounds(10, 20, 100, 80));
}

TEST(HeadlessBackendTest, TheScreenShowsVisibleSurfacesInStackingOrder) {
  THeadlessBackend B;
  B.SetDesktopColor(0x000080);
  auto Low = B.CreateSurface(Bounds(0, 0, 100, 100));
  auto High = B.CreateSurface(Bounds(50, 50, 100, 100));
  Low->FillRect(TRect(0, 0, 100, 100), 0xFF0000);
  High->FillRect(TRect(0, 0, 100, 100), 0x00FF00);
  EXPECT_EQ(B.ScreenPixel(75, 75), 0x000080u) << "hidden surfaces are not seen";
  Low->SetVisible(true);
  High->SetVisible(true);
  B.RestackSurfaces({High.get(), Low.get()});
  EXPECT_EQ(B.ScreenPixel(75, 75), 0x00FF00u);
  EXPECT_EQ(B.ScreenPixel(25, 25), 0xFF0000u);
  EXPECT_EQ(B.ScreenPixel(500, 500), 0x000080u);
  EXPECT_EQ(B.ScreenPixel(-1, 0), 0u);
  B.RestackSurfaces({Low.get()});  // the others keep their order below
  EXPECT_EQ(B.ScreenPixel(75, 75), 0xFF0000u);
  EXPECT_EQ(B.Surfaces(), (std::vector<TBackendSurface*>{Low.get(), High.get()}));
  High.reset();
  EXPECT_EQ(B.Surfaces().size(), 1u) << "a destroyed surface leaves the screen";
}

// A picture of the screen replaces its file whole or not at all.
TEST(HeadlessBackendTest, PicturesReplaceTheirFilesWholeOrNotAtAll) {
  THeadlessBackend B({64, 64});
  auto S = B.CreateSurface(Bounds(0, 0, 64, 64));
  S->SetVisible(true);
  unsigned Seed = 7;
  for (Integer Y = 0; Y < 64; ++Y)
    for (Integer X = 0; X < 64; ++X) {
      Seed = Seed * 1103515245u + 12345u;
      S->FillRect(TRect(X, Y, X + 1, Y + 1), Seed >> 8 & 0xFFFFFF);
    }
  const std::function<bool(const String&)> Savers[] = {
      [&](const String& F) { return B.SaveScreenToPng(F); },
      [&](const String& F) { return B.SaveSurfaceToPng(S.get(), F); },
      [&](const String& F) { return B.SaveSurfaceAreaToPng(S.get(), TRect(0, 0, 64, 64), F); },
  };
  for (const auto& Saver : Savers) {
    auto Save = [&](const String& FileName) {
      if (!Saver(FileName)) throw Exception("not saved");
    };
    savetest::ExpectFailedSaveKeepsOldFile(Save, "screen.png");
    savetest::ExpectPlantedLinksAreNotFollowed(Save, "screen.png");
  }
}

TEST(HeadlessBackendTest, PicturesAreSavedAsPng) {
  THeadlessBackend B({320, 200});
  auto S = B.CreateSurface(Bounds(10, 10, 60, 40));
  S->SetVisible(true);
  S->FillRect(TRect(0, 0, 60, 40), 0x336699);
  const String Screen = TempPng("screen"), Part = TempPng("part"), Whole = TempPng("surface");
  ASSERT_TRUE(B.SaveScreenToPng(Screen));
  EXPECT_TRUE(IsPng(Screen));
  ASSERT_TRUE(B.SaveSurfaceToPng(S.get(), Whole));
  EXPECT_TRUE(IsPng(Whole));
  ASSERT_TRUE(B.SaveSurfaceAreaToPng(S.get(), TRect(5, 5, 20, 20), Part));
  EXPECT_TRUE(IsPng(Part));
  EXPECT_FALSE(B.SaveSurfaceAreaToPng(S.get(), TRect(100, 100, 200, 200), Part)) << "outside the surface";
  EXPECT_FALSE(B.SaveScreenAreaToPng(TRect(5, 5, 5, 5), Part));
  EXPECT_FALSE(B.SaveScreenToPng("/nonexistent-dir/x.png"));
  EXPECT_FALSE(B.SaveSurfaceToPng(nullptr, Part));
  for (const String& F : {Screen, Part, Whole}) std::remove(F.c_str());
}

TEST(HeadlessBackendTest, InjectedInputReachesTheSink) {
  THeadlessBackend B;
  TRecordingSink Sink;
  B.SetEventSink(&Sink);
  B.KeyPress('A', {kmCtrl, kmShift});
  ASSERT_EQ(Sink.Events.size(), 6u);
  const Word Expected[] = {0x11, 0x10, 'A', 'A', 0x10, 0x11};
  const bool Down[] = {true, true, true, false, false, false};
  for (std::size_t I = 0; I < 6; ++I) {
    EXPECT_EQ(Sink.Events[I].VirtualKey, Expected[I]) << I;
    EXPECT_EQ(Sink.Events[I].Kind == bekKeyDown, Down[I]) << I;
  }
  EXPECT_EQ(Sink.Events[2].ScanCode, 0x1E);
  Sink.Events.clear();
  B.Click(bmbRight, {30, 40});
  ASSERT_EQ(Sink.Events.size(), 3u) << "the pointer moves there first";
  EXPECT_EQ(Sink.Events[0].Kind, bekMouseMove);
  EXPECT_EQ(Sink.Events[1].Kind, bekMouseDown);
  EXPECT_EQ(Sink.Events[1].Button, bmbRight);
  EXPECT_EQ(Sink.Events[2].Kind, bekMouseUp);
  EXPECT_EQ(B.PointerPos(), TPoint(30, 40));
  Sink.Events.clear();
  B.Wheel(-120, {30, 40});
  ASSERT_EQ(Sink.Events.size(), 1u);
  EXPECT_EQ(Sink.Events[0].WheelDelta, -120);
  B.SetEventSink(nullptr);
  B.Click(bmbLeft, {0, 0});  // dropped, no crash
  EXPECT_EQ(Sink.Events.size(), 1u);
}

TEST(HeadlessBackendTest, TypedTextUsesKeysOrPackets) {
  THeadlessBackend B;
  TRecordingSink Sink;
  B.SetEventSink(&Sink);
  B.TypeText("a\xE2\x82\xAC\r\n");
  std::vector<std::pair<Word, Char>> Downs;
  for (const auto& E : Sink.Events)
    if (E.Kind == bekKeyDown) Downs.emplace_back(E.VirtualKey, E.Character);
  const std::vector<std::pair<Word, Char>> Expected = {{'A', 0}, {0xE7, 0x20AC}, {0x0D, 0}};
  EXPECT_EQ(Downs, Expected) << "CR LF is one Enter";
}

TEST(HeadlessBackendTest, WaitingReturnsAtOnceUnlessWokenOrAllowed) {
  THeadlessBackend B;
  EXPECT_FALSE(B.WaitForEvents(1000)) << "nothing waits by default";
  B.WakeUp();
  EXPECT_TRUE(B.WaitForEvents(1000)) << "a wake-up before the wait counts";
  EXPECT_FALSE(B.WaitForEvents(1000));
  B.SetIdleWaitLimit(INFINITE_WAIT);
  std::thread T([&B] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    B.WakeUp();
  });
  EXPECT_TRUE(B.WaitForEvents(INFINITE_WAIT));
  T.join();
  B.SetIdleWaitLimit(0);
  int Calls = 0;
  B.SetOnIdle([&Calls] { ++Calls; });
  EXPECT_TRUE(B.WaitForEvents(0));
  EXPECT_EQ(Calls, 1);
}

TEST(HeadlessBackendTest, ClipboardChangesBumpTheSequence) {
  THeadlessBackend B;
  const UInt64 S0 = B.ClipboardSequence();
  TBackendClipboardItem I;
  I.Format = 13;
  I.Data = {'h', 0, 0, 0};
  B.SetClipboard({I});
  EXPECT_GT(B.ClipboardSequence(), S0);
  ASSERT_EQ(B.Clipboard().size(), 1u);
  EXPECT_EQ(B.Clipboard()[0].Data, I.Data);
}

TEST(HeadlessBackendTest, TheVirtualClockMovesOnlyWhenAdvanced) {
  THeadlessBackend B;
  TClock* C = B.BackendClock();
  const UInt64 T = C->TickCount64();
  const TDateTime N = C->Now();
  EXPECT_EQ(T, TVirtualClock::DefaultStartTick);
  EXPECT_DOUBLE_EQ(N, TVirtualClock::DefaultStartTime);
  B.AdvanceClock(86400000 / 2);
  EXPECT_EQ(C->TickCount64(), T + 86400000 / 2);
  EXPECT_DOUBLE_EQ(C->Now(), N + 0.5);
  B.VirtualClock().SetNow(45000.25);
  EXPECT_DOUBLE_EQ(C->Now(), 45000.25);
  EXPECT_EQ(C->TickCount64(), T + 86400000 / 2) << "ticks never go back";
}

TEST(KeyboardLayoutTest, USKeyboard) {
  struct TCase {
    Char C;
    Word Key;
    bool Shift;
  };
  const TCase Cases[] = {{'a', 'A', false}, {'Z', 'Z', true}, {'0', '0', false}, {')', '0', true},
                         {'@', '2', true},  {' ', 0x20, false}, {'\t', 0x09, false}, {'/', 0xBF, false},
                         {'?', 0xBF, true}, {'"', 0xDE, true},  {'~', 0xC0, true}};
  for (const TCase& C : Cases) {
    Word K = 0;
    bool S = false;
    ASSERT_TRUE(UsLayoutCharToKey(C.C, K, S)) << static_cast<UInt32>(C.C);
    EXPECT_EQ(K, C.Key);
    EXPECT_EQ(S, C.Shift);
    EXPECT_EQ(UsLayoutKeyToChar(K, S, false, false), C.C) << "and back";
  }
  Word K;
  bool S;
  EXPECT_FALSE(UsLayoutCharToKey(0xE9, K, S));
  EXPECT_EQ(UsLayoutKeyToChar('A', false, true, false), Char('A')) << "Caps Lock";
  EXPECT_EQ(UsLayoutKeyToChar('A', true, true, false), Char('a')) << "Shift undoes Caps Lock";
  EXPECT_EQ(UsLayoutKeyToChar(0x63, false, false, true), Char('3')) << "keypad with Num Lock";
  EXPECT_EQ(UsLayoutKeyToChar(0x63, false, false, false), Char(0));
  EXPECT_EQ(UsLayoutKeyToChar(0x25, false, false, false), Char(0)) << "arrows type nothing";
  bool Ext = false;
  EXPECT_EQ(UsLayoutKeyToScanCode(0x25, Ext), 0x4B);
  EXPECT_TRUE(Ext);
  EXPECT_EQ(UsLayoutKeyToScanCode(0x64, Ext), 0x4B);
  EXPECT_FALSE(Ext);
  EXPECT_EQ(UsLayoutScanCodeToKey(0x4B, true), 0x25);
  EXPECT_EQ(UsLayoutScanCodeToKey(0x4B, false), 0x64);
  EXPECT_EQ(UsLayoutKeyToScanCode(0xFF, Ext), 0);
}

TEST(BackendTest, TheDefaultBackendIsHeadlessAndCanBeReplaced) {
  TBackend& Default = Backend();
  EXPECT_EQ(Default.Name(), "headless");
  ASSERT_NE(HeadlessBackend(), nullptr);
  THeadlessBackend Other({640, 480});
  int Changes = 0;
  SetBackendChangedHook([&Changes](TBackend&) { ++Changes; });
  TBackend* Previous = SetBackend(&Other);
  EXPECT_EQ(Previous, &Default);
  EXPECT_EQ(&Backend(), &Other);
  EXPECT_EQ(Backend().ScreenSize(), TSize(640, 480));
  EXPECT_EQ(&Clock(), Other.BackendClock()) << "the clock follows the backend";
  SetBackend(nullptr);
  EXPECT_EQ(&Backend(), &Default);
  EXPECT_EQ(Changes, 2);
  SetBackendChangedHook(nullptr);
}

}  // namespace vx
