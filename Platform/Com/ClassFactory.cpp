/*
 * Checks both the stored function and its result, so a caller gets a non-empty Object or an error.
 */
#include "Platform/Com/ClassFactory.h"

#include "Platform/Runtime/Error.h"

namespace qor::com {

Object ClassFactory::CreateInstance() const {
  // Calling an empty std::function would throw std::bad_function_call instead of the runtime's own
  // error.
  if (!create_) {
    Raise(err::CantCreateObject, "ClassFactory");
  }
  Object o = create_();
  if (!o) {
    Raise(err::CantCreateObject, "ClassFactory");
  }
  return o;
}

}  // namespace qor::com
