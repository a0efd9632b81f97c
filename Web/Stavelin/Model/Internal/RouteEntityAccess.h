#pragma once
// How the technician's files reach the entities of a route quickly: an entity as an order
// without a cast's search and a hint to fetch an entity's memory ahead of a walk.

#include <cstddef>
#include <memory>
#include <typeinfo>

#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/IRouteEntity.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

// The entity as an order, without a reference of its own (walks that only read the orders). An
// order is known by its type alone (the class is final), without the cast's search.
inline Workorder* WorkOrderOf(IRouteEntity* e) {
  return e && e->EntityID() == reWorkOrder && typeid(*e) == typeid(Workorder) ? static_cast<Workorder*>(e) : nullptr;
}

inline std::shared_ptr<Workorder> AsWorkOrder(const RouteEntityRef& e) {
  return WorkOrderOf(e.get()) ? std::static_pointer_cast<Workorder>(e) : nullptr;
}

// Asks the memory of an entity (its count, its links and the values a walk reads: the first
// kEntityBytes from its count on) to be fetched ahead of its use; never reads it.
inline constexpr size_t kEntityBytes = 512;
inline void PrefetchEntity(const IRouteEntity* e) {
  const char* at = reinterpret_cast<const char*>(e) - 16;
  for (size_t offset = 0; offset < kEntityBytes; offset += 64) __builtin_prefetch(at + offset);
}

}  // namespace qor::stavelin
