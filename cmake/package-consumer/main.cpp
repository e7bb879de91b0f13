#include <iostream>

#include <platform/rtl/Format.h>

int main() {
  std::cout << vx::Format("Vexor %d %s", {1, vx::String("2")}) << "\n";
  return 0;
}
