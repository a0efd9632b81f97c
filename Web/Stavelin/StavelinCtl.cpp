// The plug-in StavelinCtl: its registration entry points record the dispatch board in the
// host's class registry under its class identifier and the name "StavelinCtl.Stavelin".
#include "Platform/Com/ModuleEntry.h"
#include "Web/Stavelin/StavelinObject.h"

namespace {

using qor::stavelin::IStavelin;
using qor::stavelin::StavelinObject;

void RegisterClasses(qor::com::ClassRegistry& registry, const std::string& module) {
  registry.Register(IStavelin::ClassId, IStavelin::ClassName,
                    qor::com::ClassFactory::Of<StavelinObject, IStavelin>(), module);
}

void UnregisterClasses(qor::com::ClassRegistry& registry, const std::string& module) {
  registry.UnregisterModule(module);
}

}  // namespace

QOR_COM_MODULE("StavelinCtl", RegisterClasses, UnregisterClasses)
