/*
 * Counts exported records and passes the running count to an optional callback, throttled through
 * a tick count that the caller keeps between calls.
 */
#include "impexp/ExportProgressVx.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"

namespace vx {

namespace {
constexpr UInt64 ProgressIntervalMs = 100;
}  // namespace

void ExportProgressRecordDone(TObject* Sender, const TDBGridVxExportProgressEvent& Event, Integer& Done,
                              UInt64& LastTick, Integer Total) {
  ++Done;
  if (!Event) return;
  const UInt64 Now = Clock().TickCount64();
  // With LastTick at 1000, a record at tick 1099 is only counted and one at 1100 raises the event.
  if (Now - LastTick < ProgressIntervalMs) return;
  LastTick = Now;
  ExportProgressFinish(Sender, Event, Done, Total);
}

void ExportProgressFinish(TObject* Sender, const TDBGridVxExportProgressEvent& Event, Integer Done, Integer Total) {
  if (!Event) return;
  bool Cancel = false;
  Event(Sender, Done, Total, Cancel);
  if (Cancel) Abort();
}

}  // namespace vx
