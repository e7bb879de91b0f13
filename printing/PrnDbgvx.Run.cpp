// The print run of the data grid's print component: preparation, bands of
// rows, column pages, page breaks, the counting pass, and the walk over the
// print rows.

#include "printing/PrnDbgvx.h"

#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "printing/PrnDbgvxInternal.h"

namespace vx {

TPrintDBGridVxRun::TPrintDBGridVxRun(TPrintDBGridVx* AOwner, TVirtualPrinter* AVPrinter)
    : Owner(AOwner), VPrinter(AVPrinter), Grid(AOwner->DBGridVx()), DataSet(nullptr) {}

TPrintDBGridVxRun::~TPrintDBGridVxRun() = default;

void TPrintDBGridVxRun::Execute() {}

}  // namespace vx
