#pragma once
// A class factory: what makes new instances of one registered class.

#include <functional>
#include <memory>

#include "Platform/Com/Object.h"

namespace qor::com {

class ClassFactory {
 public:
  using CreateFunction = std::function<Object()>;

  ClassFactory() = default;
  explicit ClassFactory(CreateFunction create) : create_(std::move(create)) {}
  // A factory of default-constructed T handed out as Interface (T by default).
  template <class T, class Interface = T>
  static ClassFactory Of() {
    return ClassFactory([] { return Object::Of<Interface>(std::make_shared<T>()); });
  }

  // A new instance; error 429 when the factory has no create function or made nothing.
  // What the create function raises is passed on.
  Object CreateInstance() const;

 private:
  CreateFunction create_;
};

}  // namespace qor::com
