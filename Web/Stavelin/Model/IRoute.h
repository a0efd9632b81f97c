#pragma once
// IRoute: a technician's route of the day, a time-ordered list of route entities (First ..
// Last by RouteNext) and a separate display list over the same entities (SortFirst ..
// SortLast by SortNext). Implemented by the technician (FSR).

#include <cstdint>
#include <string>
#include <type_traits>

#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor::stavelin {

class IRoute : public Object {
 public:
  // Stores shift start, shift stop and date and renews the work-order index; lists untouched.
  virtual void InitRoute(int32_t startMin, int32_t stopMin, Date schedDate) = 0;
  virtual int32_t StartMin() const = 0;
  virtual int32_t StopMin() const = 0;
  virtual Date SchedDate() const = 0;
  // The list ends; a set changes no link.
  virtual RouteEntityRef First() const = 0;
  virtual void SetFirst(const RouteEntityRef& e) = 0;
  virtual RouteEntityRef Last() const = 0;
  virtual void SetLast(const RouteEntityRef& e) = 0;
  virtual RouteEntityRef SortFirst() const = 0;
  virtual void SetSortFirst(const RouteEntityRef& e) = 0;
  virtual RouteEntityRef SortLast() const = 0;
  virtual void SetSortLast(const RouteEntityRef& e) = 0;
  // Empties the sort list (every route entity loses its sort links).
  virtual void SortClear() = 0;
  // The sort list becomes a copy of the route order.
  virtual void SortInitialize() = 0;
  // Unlinks the entity from the sort list only; nothing when it is not there.
  virtual void SortRemove(const RouteEntityRef& e) = 0;
  // Appends the entity at the end of the sort list.
  virtual void SortAdd(const RouteEntityRef& e) = 0;
  // Unlinks the entity from both lists; nothing when it is not on the route.
  virtual void Remove(const RouteEntityRef& e) = 0;
  // Inserts by start minute (after entities with the same start), sets that start.
  virtual void InsertTime(const RouteEntityRef& e, int32_t time) = 0;
  // Links the entity directly before / after the reference entity.
  virtual void InsertBefore(const RouteEntityRef& e, const RouteEntityRef& before) = 0;
  virtual void InsertAfter(const RouteEntityRef& e, const RouteEntityRef& after) = 0;
  // Whether the entity fits at that start without conflict (duration 0: the entity's own).
  virtual bool CanInsert(const RouteEntityRef& e, int32_t startMin, int32_t duration) = 0;
  // Whether that very object is on the route list.
  virtual bool Exists(const RouteEntityRef& e) const = 0;
  virtual void SortToBack(const RouteEntityRef& e) = 0;
  virtual void SortToFront(const RouteEntityRef& e) = 0;
  // Brings each break of the route list, in route order, to the front of the sort list (the
  // route's last break ends first).
  virtual void SortBreaksToFront() {
    for (RouteEntityRef e = First(); e; e = e->RouteNext())
      if (e->EntityID() == reBreak) SortToFront(e);
  }
  // Visits each entity of the route list in route order, as a walk holding each entity while it
  // is visited and reading its next once the visit is done: an entity's own code (a handler it
  // raises) may take it or others off the route. The visit itself must not change the route.
  template <class F>
  void EachEntity(F&& visit) {
    VisitEach([](void* f, IRouteEntity& e) { (*static_cast<std::remove_reference_t<F>*>(f))(e); },
              const_cast<void*>(static_cast<const void*>(&visit)));
  }
  using Visit = void (*)(void* context, IRouteEntity& e);
  virtual void VisitEach(Visit visit, void* context) {
    for (RouteEntityRef e = First(); e; e = e->RouteNext()) visit(context, *e);
  }
  // Visits each entity of the route list in route order while each answers quietly (asking it
  // runs only the route's own code, so nothing can change the route while the walk and its
  // visits go on) and answers whether every one did; it stops at the first that does not (the
  // visits made stand). The visit must not change the route; it may keep a copy of the
  // reference.
  template <class F>
  bool EachQuietly(F&& visit) {
    return VisitQuietly(
        [](void* f, const RouteEntityRef& e) { (*static_cast<std::remove_reference_t<F>*>(f))(e); },
        const_cast<void*>(static_cast<const void*>(&visit)));
  }
  using QuietVisit = void (*)(void* context, const RouteEntityRef& e);
  virtual bool VisitQuietly(QuietVisit visit, void* context) = 0;
  virtual int32_t Count() const = 0;
  virtual int32_t SortCount() const = 0;
  virtual std::string ShortDesc() = 0;
  virtual std::string LongDesc() = 0;
  // The entity at a 0-based position; nullptr past the end or below 0.
  virtual RouteEntityRef GetRouteEntity(int32_t index) const = 0;
  virtual RouteEntityRef GetSortEntity(int32_t index) const = 0;
  // Highest jeopardy (0, 1, 2) and highest proactive jeopardy (0, 3) of the route.
  virtual int32_t GetRouteJeopardy(int16_t currentMinute, int16_t threshold, int32_t complianceType) = 0;
  virtual int32_t GetProactiveJeopardy(int32_t complianceType) = 0;
};

}  // namespace qor::stavelin
