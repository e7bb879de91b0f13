// The component manager streams its list of lines with the form.

#include <gtest/gtest.h>

#include "foundation/CompoMansVx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

// Gives the component's form text by way of the binary form. Writing leaves the binary stream at
// its end, so it is rewound before the conversion reads it. The text stream needs no rewind,
// because the string is built from its memory and size.
String AsText(TCompoManVx* C) {
  TMemoryStream Bin, Text;
  WriteComponent(Bin, C);
  Bin.SetPosition(0);
  ObjectBinaryToText(&Bin, &Text);
  return String(static_cast<const char*>(Text.Memory()), static_cast<std::size_t>(Text.Size()));
}

// Carries the state of one component into another through a stream. Nothing is cleared in the
// target here, so any old line that vanishes was dropped by the reading itself.
void RoundTrip(TCompoManVx* From, TCompoManVx* To) {
  TMemoryStream S;
  WriteComponent(S, From);
  S.SetPosition(0);
  ReadComponent(S, To);
}

TEST(CompoManTest, AnEmptyListIsStillWritten) {
  TCompoManVx C(nullptr);
  C.SetName("CompoMan1");
  EXPECT_EQ(AsText(&C), "object CompoMan1: TCompoManVx\r\n  VisibleComponentListPos = ()\r\nend\r\n");
  TCompoManVx R(nullptr);
  // The stale line gives the empty list something to remove. If an empty list were left out of the
  // stream, reading would not touch the property and this line would survive.
  R.VisibleComponentListPos()->Add("stale");
  RoundTrip(&C, &R);
  EXPECT_EQ(R.VisibleComponentListPos()->Count(), 0);
}

TEST(CompoManTest, LinesComeBackInOrderReplacingTheOldOnes) {
  TCompoManVx C(nullptr);
  for (const char* S : {"Button1=0,0", "Edit1=1,4", "Grid1=2,7"}) C.VisibleComponentListPos()->Add(S);
  TCompoManVx R(nullptr);
  R.VisibleComponentListPos()->Add("old");
  RoundTrip(&C, &R);
  ASSERT_EQ(R.VisibleComponentListPos()->Count(), 3);
  EXPECT_EQ(R.VisibleComponentListPos()->Strings(0), "Button1=0,0");
  EXPECT_EQ(R.VisibleComponentListPos()->Strings(1), "Edit1=1,4");
  EXPECT_EQ(R.VisibleComponentListPos()->Strings(2), "Grid1=2,7");
}

TEST(CompoManTest, ReadsTheListFromFormText) {
  const String Form =
      "object CM: TCompoManVx\r\n"
      "  VisibleComponentListPos = (\r\n"
      "    'Grid1'\r\n"
      "    'Edit1'\r\n"
      "    'Button1')\r\n"
      "end\r\n";
  TStringStream Text(Form);
  TMemoryStream Bin;
  ObjectTextToBinary(&Text, &Bin);
  Bin.SetPosition(0);
  TCompoManVx C(nullptr);
  C.VisibleComponentListPos()->Add("replaced");
  ReadComponent(Bin, &C);
  // The component had no name before reading, so "CM" can only come from the object line of the
  // text.
  EXPECT_EQ(C.Name(), "CM");
  ASSERT_EQ(C.VisibleComponentListPos()->Count(), 3);
  EXPECT_EQ(C.VisibleComponentListPos()->Strings(0), "Grid1");
  EXPECT_EQ(C.VisibleComponentListPos()->Strings(2), "Button1");
}

TEST(CompoManTest, FormsFindItsClassByName) { EXPECT_EQ(GetClass("TCompoManVx"), TCompoManVx::StaticClass()); }

TEST(CompoManTest, LeavesItsOwnerWhenFreed) {
  TComponent Owner(nullptr);
  auto* C = new TCompoManVx(&Owner);
  EXPECT_EQ(Owner.ComponentCount(), 1);
  delete C;
  EXPECT_EQ(Owner.ComponentCount(), 0);
}

}  // namespace
}  // namespace vx
