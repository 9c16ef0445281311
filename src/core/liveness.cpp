#include "core/liveness.h"

namespace brimlo {

namespace {
// Watches live on the stack of the thread that raises events, innermost
// first; a record is deleted on the thread whose events it raises.
thread_local Watch* t_watches = nullptr;
}  // namespace

Watch::Watch(const void* record) : Record(record), Next(t_watches) { t_watches = this; }

Watch::~Watch() { t_watches = Next; }

void RecordGone(const void* record) {
  for (Watch* w = t_watches; w; w = w->Next)
    if (w->Record == record) w->Record = nullptr;
}

}  // namespace brimlo
