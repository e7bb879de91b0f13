#pragma once
// Progress of a data-grid export, one rule for every exporter's walk.

#include <functional>

#include "platform/rtl/Object.h"

namespace vx {

// Raised after a record once 100 ms of the platform clock have passed since
// the last call, and once after the last record. RecordsTotal is -1 when
// unknown. Setting Cancel leaves the export through the silent abort.
using TDBGridVxExportProgressEvent =
    std::function<void(TObject* Sender, Integer RecordsDone, Integer RecordsTotal, bool& Cancel)>;

// Counts a finished record in Done and raises Event when the interval has
// passed since LastTick (which it then moves on).
void ExportProgressRecordDone(TObject* Sender, const TDBGridVxExportProgressEvent& Event, Integer& Done,
                              UInt64& LastTick, Integer Total);
// Raises Event once at the end of a walk.
void ExportProgressFinish(TObject* Sender, const TDBGridVxExportProgressEvent& Event, Integer Done, Integer Total);

}  // namespace vx
