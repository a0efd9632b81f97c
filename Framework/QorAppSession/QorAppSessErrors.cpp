#include "Framework/QorAppSession/QorAppSessErrors.h"

namespace qor {

int32_t SessionErrorMessageId(int32_t number) {
  const int32_t offset = number - ObjectErrorBase;
  if ((offset >= 0xA01 && offset <= qoraserrDownloadRefused - ObjectErrorBase) || offset == 0xA63)
    return 1000 + offset - 0xA00;
  return 1000;
}

}  // namespace qor
