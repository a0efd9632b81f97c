#pragma once
// The registration entry points of a plug-in (Module.h). A plug-in's source says
//   QOR_COM_MODULE("Name", RegisterClasses, UnregisterClasses)
// with two functions void(qor::com::ClassRegistry&, const std::string& module). Each entry
// point answers 0, or the number of the Error it caught (left in Err() for the host).

#include <cstdint>
#include <string>

#include "Platform/Com/ClassRegistry.h"
#include "Platform/Runtime/Error.h"

namespace qor::com {

using ModuleEntry = int32_t (*)();

// Runs one entry point's work on the process's registry; 0, or the caught error's number.
template <class F>
int32_t RunModuleEntry(F&& work, const char* module) {
  try {
    work(ClassRegistry::Instance(), std::string(module));
    Err().Clear();
    return 0;
  } catch (const Error& e) {
    Err().Set(e);
    return e.Number() != 0 ? e.Number() : err::CantCreateObject;
  }
}

}  // namespace qor::com

#define QOR_COM_MODULE(name, registerClasses, unregisterClasses)                         \
  extern "C" __attribute__((visibility("default"))) int32_t DllRegisterServer() {       \
    return ::qor::com::RunModuleEntry(registerClasses, name);                            \
  }                                                                                      \
  extern "C" __attribute__((visibility("default"))) int32_t DllUnregisterServer() {     \
    return ::qor::com::RunModuleEntry(unregisterClasses, name);                          \
  }
