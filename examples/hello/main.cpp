// A small program that uses the library and says what it did: it keeps a few
// records in a string list, sorts them, and prints them with the library's
// number and date formatting.
#include <iostream>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

using namespace vx;

int main() {
  TFormatSettings fs = TFormatSettings::Invariant();

  TStringList orders;
  orders.SetSorted(true);
  orders.SetDuplicates(dupIgnore);
  orders.Add("Oslo=1234.5");
  orders.Add("Berlin=98.25");
  orders.Add("Lisbon=100000");
  orders.Add("Berlin=98.25");  // ignored: the list holds no duplicates
  std::cout << "Sorted list of " << orders.Count() << " orders: " << orders.CommaText() << "\n";

  double total = 0;
  for (Integer i = 0; i < orders.Count(); ++i) {
    double amount = StrToFloat(orders.ValueFromIndex(i), fs);
    total += amount;
    std::cout << Format("  %-8s %14s", {orders.Names(i), FormatFloat("#,##0.00", amount, fs)}, fs) << "\n";
  }
  std::cout << Format("  %-8s %14s", {String("Total"), FormatFloat("#,##0.00", total, fs)}, fs) << "\n";

  TDateTime shipped = EncodeDate(2026, 12, 21) + EncodeTime(14, 30, 0, 0);
  std::cout << "Shipped " << FormatDateTime("dddd, d mmmm yyyy \"at\" hh:nn", shipped, fs)
            << ", ISO week " << WeekOfTheYear(shipped) << "\n";

  Variant a = 42;
  Variant b = String("42.0");
  std::cout << "Variant 42 and '42.0' compare as "
            << (VarCompareValue(a, b) == vrEqual ? "equal" : "different") << "; Null + 1 is "
            << (VarIsNull(Null() + Variant(1)) ? "Null" : "a value") << "\n";
  return 0;
}
