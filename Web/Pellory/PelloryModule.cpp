// The plug-in Pellory: its registration entry points record the productivity scorecard in
// the host's class registry under its class identifier and the name "Pellory.Pellory".
#include "Platform/Com/ModuleEntry.h"
#include "Web/Pellory/PelloryObject.h"

namespace {

using qor::pellory::IPellory;
using qor::pellory::PelloryObject;

void RegisterClasses(qor::com::ClassRegistry& registry, const std::string& module) {
  registry.Register(IPellory::ClassId, IPellory::ClassName, qor::com::ClassFactory::Of<PelloryObject, IPellory>(),
                    module);
}

void UnregisterClasses(qor::com::ClassRegistry& registry, const std::string& module) {
  registry.UnregisterModule(module);
}

}  // namespace

QOR_COM_MODULE("Pellory", RegisterClasses, UnregisterClasses)
