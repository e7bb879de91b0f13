#include "platform/rtl/SysMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vx {

void ReleaseFreeHeapMemory() {
#if defined(__GLIBC__)
  // Also the free pages between blocks in use, not only the top of the heap.
  malloc_trim(0);
#endif
}

}  // namespace vx
