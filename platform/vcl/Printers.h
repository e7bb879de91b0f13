#pragma once
// The printer's page orientation, as the class library's printer unit names it.
// Page settings that are stored without a printer (a workbook's print
// parameters) use it too.

namespace vx {

enum TPrinterOrientation { poPortrait, poLandscape };

}  // namespace vx
