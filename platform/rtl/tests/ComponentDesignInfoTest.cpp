// The design position of a component that is no control: the two signed
// 16-bit halves of DesignInfo streamed as "Left" and "Top".

#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

// Left goes into the low 16 bits and Top into the high ones. Each passes through UInt16 first, as
// a negative Left would otherwise spread its sign bits over Top: Info(-5, -300) is 0xFED4FFFB.
LongInt Info(Integer Left, Integer Top) {
  return static_cast<LongInt>(static_cast<UInt32>(static_cast<UInt16>(Left)) |
                              (static_cast<UInt32>(static_cast<UInt16>(Top)) << 16));
}

// Writing leaves the stream at its end, hence the rewind before the conversion to text.
String AsText(TComponent* C) {
  TMemoryStream Bin;
  WriteComponent(Bin, C);
  Bin.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&Bin, &Text);
  return Text.DataString();
}

// The way back from AsText. The caller owns the result, and a read error passes straight through
// to the test.
std::unique_ptr<TComponent> FromText(const String& Text) {
  TStringStream In(Text);
  TMemoryStream Bin;
  ObjectTextToBinary(&In, &Bin);
  Bin.SetPosition(0);
  auto C = std::make_unique<TComponent>(nullptr);
  ReadComponent(Bin, C.get());
  return C;
}

// A half that is zero leaves its line out, so {7, 0} gives "Left" alone and {0, -1} gives "Top"
// alone.
TEST(ComponentDesignInfo, BothHalvesKeepTheirSignThroughTheStream) {
  struct TCase {
    Integer Left, Top;
    const char* Text;
  } Cases[] = {
      {-5, -300, "  Left = -5\r\n  Top = -300\r\n"},
      {-32768, 32767, "  Left = -32768\r\n  Top = 32767\r\n"},
      {7, 0, "  Left = 7\r\n"},
      {0, -1, "  Top = -1\r\n"},
  };
  for (const TCase& C : Cases) {
    TComponent Probe(nullptr);
    Probe.SetName("Probe1");
    Probe.SetDesignInfo(Info(C.Left, C.Top));
    const String Text = AsText(&Probe);
    EXPECT_EQ(Text, String("object Probe1: TComponent\r\n") + C.Text + "end\r\n");
    EXPECT_EQ(FromText(Text)->DesignInfo(), Info(C.Left, C.Top)) << Text;
  }
  TComponent Plain(nullptr);
  EXPECT_EQ(AsText(&Plain).find("Left"), String::npos) << "nothing written for the origin";
}

TEST(ComponentDesignInfo, AStoredHalfBeyondSixteenBitsIsRefused) {
  // The first two values lie one step outside the range of a signed half; 70000 would turn into
  // 4464 if it were merely cut to 16 bits.
  for (const char* Value : {"32768", "-32769", "70000"})
    EXPECT_THROW(FromText(String("object Probe1: TComponent\r\n  Top = ") + Value + "\r\nend\r\n"), EReadError) << Value;
}

}  // namespace
}  // namespace vx
