// The data grid's hints: a title's own hint text, tool tips that repeat a
// cell's text when it does not fit, and data hints filled through events.

#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::CMHintShowPause(TMessage& Message) { TCustomDBAxisGridVx::CMHintShowPause(Message); }

void TCustomDBGridVx::CMHintShow(TMessage& Message) { TCustomDBAxisGridVx::CMHintShow(Message); }

}  // namespace vx
