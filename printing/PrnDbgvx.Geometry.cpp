// The geometry of a print run: device metrics, printed columns and their
// widths, fit to the page width, column pages, the row height, the page
// canvas and the measuring canvas.

#include "printing/PrnDbgvx.h"

#include "printing/PrnDbgvxInternal.h"

namespace vx {

}  // namespace vx
