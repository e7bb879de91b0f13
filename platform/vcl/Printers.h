#pragma once
// The printer's page orientation, as the class library's printer unit names it.
// Page settings that are stored without a printer (a workbook's print
// parameters) use it too.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vx {

enum TPrinterOrientation { poPortrait, poLandscape };

// ---- where printing goes ----

// Printing failed (no file to print to, a file that cannot be written).
VX_DECLARE_EXCEPTION(EPrinter, Exception)
inline constexpr const char* SPrintingFailed = "Cannot print to '%s'";

// The printer DCs write PDF files: the file the printer's jobs go to.
// Empty (the default): "vexor-print.pdf" in the temporary folder.
String PrinterOutputFileName();
void SetPrinterOutputFileName(const String& Value);

}  // namespace vx
