#include "ParseError.h"

#include "DomErrors.h"
#include "Error.h"

namespace qor::dom {

void ParseError::Raise() const {
  if (errorCode != 0) throw qor::Error(errorCode, reason, err::Source);
}

}  // namespace qor::dom
