#pragma once
// Small helpers shared by the test programs of every library.

#include <cstdint>
#include <functional>

#include "Error.h"

namespace qor::test {

// The number of the Error that call raises, or 0 when it raises none.
inline int32_t ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace qor::test
