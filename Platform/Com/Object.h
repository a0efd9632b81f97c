#pragma once
// An object a class factory made: a shared reference to an instance of any class, with
// the class the factory handed it out as, so the caller takes it back as the interface it
// expects (the class or an interface the factory made it as) and nothing else.

#include <memory>
#include <typeinfo>

namespace qor::com {

class Object {
 public:
  Object() = default;
  // The instance, handed out as T (an interface the caller knows by its header).
  template <class T>
  static Object Of(std::shared_ptr<T> instance) {
    Object o;
    if (instance) {
      o.instance_ = std::move(instance);
      o.type_ = &typeid(T);
    }
    return o;
  }

  explicit operator bool() const { return instance_ != nullptr; }
  // The instance as T when it was handed out as T; nullptr otherwise (or when empty).
  // Type identities compare by name, so an interface seen from a plug-in and from its
  // host is one type.
  template <class T>
  std::shared_ptr<T> As() const {
    if (!instance_ || *type_ != typeid(T)) {
      return nullptr;
    }
    return std::static_pointer_cast<T>(instance_);
  }
  // The class the instance was handed out as; typeid(void) when empty.
  const std::type_info& Type() const { return *type_; }

 private:
  std::shared_ptr<void> instance_;
  const std::type_info* type_ = &typeid(void);
};

}  // namespace qor::com
