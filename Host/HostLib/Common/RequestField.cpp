#include "Host/HostLib/Common/RequestField.h"

namespace qor::host {

const std::string& FieldValue(const RequestFields& fields, const std::string& name) {
  static const std::string empty;
  for (const RequestField& f : fields) {
    if (f.Name == name) {
      return f.Value;
    }
  }
  return empty;
}

}  // namespace qor::host
