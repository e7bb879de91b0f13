// A control's bounds, bevels, borders, margins and size constraints as a
// form stream sets them: a value beyond what a control holds is passed over
// as an unknown name is, the rest of the stream applies, and the form shows
// and paints. Set from code, bevel and border widths come into range.

#include <functional>
#include <vector>

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

class ControlsStreamRange : public TFormsTest {
 protected:
  struct TCase {
    const char* Property;
    std::function<Integer(TPanel*)> Get;
    Integer Least, Most;
  };
  static std::vector<TCase> Cases() {
    return {
        {"Left", [](TPanel* P) { return P->Left(); }, -MaxControlExtent, MaxControlExtent},
        {"Top", [](TPanel* P) { return P->Top(); }, -MaxControlExtent, MaxControlExtent},
        {"Width", [](TPanel* P) { return P->Width(); }, 0, MaxControlExtent},
        {"Height", [](TPanel* P) { return P->Height(); }, 0, MaxControlExtent},
        {"BevelWidth", [](TPanel* P) { return P->BevelWidth(); }, 1, MaxControlExtent},
        {"BorderWidth", [](TPanel* P) { return P->BorderWidth(); }, 0, MaxControlExtent},
        {"Margins.Left", [](TPanel* P) { return P->Margins()->Left(); }, 0, MaxControlExtent},
        {"Margins.Bottom", [](TPanel* P) { return P->Margins()->Bottom(); }, 0, MaxControlExtent},
        {"Constraints.MaxWidth", [](TPanel* P) { return P->Constraints()->MaxWidth(); }, 0, MaxControlExtent},
        {"Constraints.MinHeight", [](TPanel* P) { return P->Constraints()->MinHeight(); }, 0, MaxControlExtent},
    };
  }
  // A form holding the panel P1 at (10, 20), 100 x 50; Props come after the
  // panel's own bounds, Tag = 7 after them.
  static String FormText(const String& Props) {
    return "object Read1: TForm\n  Left = 100\n  Top = 100\n  Width = 400\n  Height = 300\n"
           "  object P1: TPanel\n    Left = 10\n    Top = 20\n    Width = 100\n    Height = 50\n    " +
           Props + "\n    Tag = 7\n  end\nend\n";
  }
};

TEST_F(ControlsStreamRange, ABoundOrBorderBeyondWhatAControlHoldsIsPassedOverAndTheRestApplies) {
  for (const TCase& C : Cases()) {
    std::vector<Integer> Values{C.Least, C.Most, C.Most + 1, MaxInt, -MaxInt - 1};
    if (C.Least > -MaxInt - 1) Values.push_back(C.Least - 1);
    for (Integer Value : Values) {
      const bool Applies = Value >= C.Least && Value <= C.Most;
      SCOPED_TRACE(String(C.Property) + " = " + IntToStr(Value));
      std::unique_ptr<TForm> F(new TForm(App, 0));
      EXPECT_NO_THROW(ReadFormText(F.get(), FormText(String(C.Property) + " = " + IntToStr(Value))));
      auto* P = dynamic_cast<TPanel*>(F->FindComponent("P1"));
      ASSERT_NE(P, nullptr);
      EXPECT_EQ(P->Tag(), 7) << "the rest of the stream applies";
      TPanel Fresh(nullptr);
      Fresh.SetBounds(10, 20, 100, 50);
      EXPECT_EQ(C.Get(P), Applies ? Value : C.Get(&Fresh));
      EXPECT_NO_THROW({
        F->Show();
        App->ProcessMessages();
        F->Invalidate();
        F->Update();
      });
      const TRect R = P->BoundsRect();
      EXPECT_LE(R.Right, 2 * MaxControlExtent);
      EXPECT_LE(R.Bottom, 2 * MaxControlExtent);
    }
  }
}

TEST_F(ControlsStreamRange, BevelAndBorderWidthsSetFromCodeComeIntoRange) {
  std::unique_ptr<TForm> F(MakeForm());
  auto* P = new TPanel(F.get());
  P->SetParent(F.get());
  P->SetBounds(10, 10, 200, 100);
  P->SetBevelInner(bvRaised);
  P->SetBevelWidth(MaxInt);
  P->SetBorderWidth(MaxInt);
  EXPECT_EQ(P->BevelWidth(), MaxControlExtent);
  EXPECT_EQ(P->BorderWidth(), MaxControlExtent);
  F->Show();
  App->ProcessMessages();
  EXPECT_NO_THROW({
    P->Invalidate();
    P->Update();
  });
  P->SetBevelWidth(-MaxInt - 1);
  P->SetBorderWidth(-MaxInt - 1);
  EXPECT_EQ(P->BevelWidth(), 1);
  EXPECT_EQ(P->BorderWidth(), 0);
}

}  // namespace
}  // namespace vx::test
