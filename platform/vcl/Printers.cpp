// The file the printer's jobs go to.

#include "platform/vcl/Printers.h"

#include <filesystem>
#include <system_error>

namespace vx {

VX_IMPLEMENT_CLASS(EPrinter)

namespace {

String& OutputFileName() {
  static String Name;
  return Name;
}

}  // namespace

String PrinterOutputFileName() {
  if (!OutputFileName().empty()) return OutputFileName();
  std::error_code Error;
  const std::filesystem::path Temp = std::filesystem::temp_directory_path(Error);
  return ((Error ? std::filesystem::path("/tmp") : Temp) / "vexor-print.pdf").string();
}

void SetPrinterOutputFileName(const String& Value) { OutputFileName() = Value; }

}  // namespace vx
