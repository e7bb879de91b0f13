// A small program that uses the library and says what it did: it keeps a few
// records in a string list, sorts them, and prints them with the library's
// number and date formatting. With a display it shows the same in a window
// until that is closed (VX_BACKEND=headless keeps it on the terminal).
#include <iostream>
#include <sstream>

#include "platform/backend/GtkBackend.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

using namespace vx;

namespace {

void ShowInWindow(const String& Text) {
  TForm* Form = nullptr;
  Application()->CreateForm(Form);
  Form->SetCaption("Vexor example");
  Form->SetBounds(120, 100, 520, 260);
  auto* Memo = new TMemo(Form);
  Memo->SetParent(Form);
  Memo->SetAlign(alClient);
  Memo->SetReadOnly(true);
  Memo->Lines()->SetText(Text);
  Application()->Run();
}

}  // namespace

int main() {
  std::ostringstream out;
  TFormatSettings fs = TFormatSettings::Invariant();

  TStringList orders;
  orders.SetSorted(true);
  orders.SetDuplicates(dupIgnore);
  orders.Add("Oslo=1234.5");
  orders.Add("Berlin=98.25");
  orders.Add("Lisbon=100000");
  orders.Add("Berlin=98.25");  // ignored: the list holds no duplicates
  out << "Sorted list of " << orders.Count() << " orders: " << orders.CommaText() << "\n";

  double total = 0;
  for (Integer i = 0; i < orders.Count(); ++i) {
    double amount = StrToFloat(orders.ValueFromIndex(i), fs);
    total += amount;
    out << Format("  %-8s %14s", {orders.Names(i), FormatFloat("#,##0.00", amount, fs)}, fs) << "\n";
  }
  out << Format("  %-8s %14s", {String("Total"), FormatFloat("#,##0.00", total, fs)}, fs) << "\n";

  TDateTime shipped = EncodeDate(2026, 12, 21) + EncodeTime(14, 30, 0, 0);
  out << "Shipped " << FormatDateTime("dddd, d mmmm yyyy \"at\" hh:nn", shipped, fs)
            << ", ISO week " << WeekOfTheYear(shipped) << "\n";

  Variant a = 42;
  Variant b = String("42.0");
  out << "Variant 42 and '42.0' compare as "
            << (VarCompareValue(a, b) == vrEqual ? "equal" : "different") << "; Null + 1 is "
            << (VarIsNull(Null() + Variant(1)) ? "Null" : "a value") << "\n";
  std::cout << out.str();
  if (UseDisplayBackend()) ShowInWindow(out.str());
  return 0;
}
