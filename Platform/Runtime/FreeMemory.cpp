#include "Platform/Runtime/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qor {

size_t HeldFreeMemory() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return info.fordblks + info.fsmblks;
#else
  return 0;
#endif
}

bool ReturnFreeMemory(size_t atLeast) {
#if defined(__GLIBC__)
  if (HeldFreeMemory() < atLeast) return false;
  malloc_trim(0);
  return true;
#else
  (void)atLeast;
  return false;
#endif
}

}  // namespace qor
