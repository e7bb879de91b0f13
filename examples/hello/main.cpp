// A small program that uses the library and says what it did.
#include <iostream>

#include "platform/rtl/Format.h"

int main() {
  std::cout << vx::Format("Vexor %s: %d + %d = %d", {vx::String("example"), 2, 3, 5}) << "\n";
  return 0;
}
