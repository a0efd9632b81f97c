#include "Web/ControlKit/RequestRecord.h"

#include <string>

#include "Platform/Runtime/Error.h"

namespace qor::kit {

void RequestRecord::SetBytes(std::string_view name, const std::string&) {
  Raise(err::InvalidProcedureCall, "RequestRecord", std::string(name) + " holds no bytes");
}

}  // namespace qor::kit
