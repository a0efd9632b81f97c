// The plug-in Ashgrove: its registration entry points record the work-order entry control in
// the host's class registry under its class identifier and the name "Ashgrove.Ashgrove".
#include "Platform/Com/ModuleEntry.h"
#include "Web/Ashgrove/AshgroveObject.h"

namespace {

using qor::ashgrove::AshgroveObject;
using qor::ashgrove::IAshgrove;

void RegisterClasses(qor::com::ClassRegistry& registry, const std::string& module) {
  registry.Register(IAshgrove::ClassId, IAshgrove::ClassName,
                    qor::com::ClassFactory::Of<AshgroveObject, IAshgrove>(), module);
}

void UnregisterClasses(qor::com::ClassRegistry& registry, const std::string& module) {
  registry.UnregisterModule(module);
}

}  // namespace

QOR_COM_MODULE("Ashgrove", RegisterClasses, UnregisterClasses)
