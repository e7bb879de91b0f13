// The client size of a form read from its resource before its window
// exists: the frame of its border style is known already, so the client
// area it read is the one the window shows, and anchored children keep
// their places.
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

class FormsClientSizeTest : public TFormsTest {};

TEST_F(FormsClientSizeTest, AReadClientSizeIsTheWindowsClientSize) {
  for (const char* Style : {"bsDialog", "bsSizeable", "bsSingle", "bsToolWindow", "bsNone"}) {
    SCOPED_TRACE(Style);
    const String Text = String("object Sized1: TForm\n  AutoScroll = False\n  BorderStyle = ") + Style +
                        "\n  ClientWidth = 392\n  ClientHeight = 321\n"
                        "  object Button1: TButton\n    Left = 308\n    Top = 270\n    Width = 75\n    Height = 25\n"
                        "    Anchors = [akRight, akBottom]\n  end\nend\n";
    std::unique_ptr<TForm> F(new TForm(App, 0));
    ReadFormText(F.get(), Text);
    EXPECT_EQ(F->ClientWidth(), 392);
    EXPECT_EQ(F->ClientHeight(), 321);
    const TRect Read = F->BoundsRect();
    F->Show();
    EXPECT_EQ(F->BoundsRect(), Read);
    EXPECT_EQ(F->ClientWidth(), 392);
    EXPECT_EQ(F->ClientHeight(), 321);
    auto* B = dynamic_cast<TButton*>(F->FindComponent("Button1"));
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->BoundsRect(), TRect(308, 270, 383, 295));
  }
}

}  // namespace
}  // namespace vx::test
