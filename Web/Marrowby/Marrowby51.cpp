// The plug-in Marrowby51: its registration entry points record the technician calendar in the
// host's class registry under its class identifier and the name "Marrowby51.Quenby".
#include "Platform/Com/ModuleEntry.h"
#include "Web/Marrowby/QuenbyObject.h"

namespace {

using qor::marrowby::IQuenby;
using qor::marrowby::QuenbyObject;

void RegisterClasses(qor::com::ClassRegistry& registry, const std::string& module) {
  registry.Register(IQuenby::ClassId, IQuenby::ClassName, qor::com::ClassFactory::Of<QuenbyObject, IQuenby>(),
                    module);
}

void UnregisterClasses(qor::com::ClassRegistry& registry, const std::string& module) {
  registry.UnregisterModule(module);
}

}  // namespace

QOR_COM_MODULE("Marrowby51", RegisterClasses, UnregisterClasses)
