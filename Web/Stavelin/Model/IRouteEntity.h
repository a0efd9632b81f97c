#pragma once
// IRouteEntity: what every member of a technician's route answers (a break, kind 0; a work
// order, kind 1; a depot, kind 2). Times are minutes since midnight of the schedule date,
// durations and travel are minutes.
//
// Each entity carries the links of the two lists it can stand in: the route list (time order)
// and the sort list (display order). The links only observe their neighbours (the two lists
// run in different orders, so owning links would make cycles); the route owns its entities.
// When an entity leaves a list its own links keep their values until it is linked again.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor::stavelin {

class IRouteEntity;
using RouteEntityRef = std::shared_ptr<IRouteEntity>;

// Entity kinds (EntityID).
enum RouteEntityKind : int32_t { reBreak = 0, reWorkOrder = 1, reDepot = 2 };

// Jeopardy answers.
enum JeopardyLevel : int32_t { jeopNone = 0, jeopInJeopardy = 1, jeopLate = 2, jeopProactive = 3 };

class IRouteEntity : public Object {
 public:
  // Sets all route values at once.
  virtual void InitRouteEntity(Date schedDate, int32_t slotStart, int32_t slotEnd, int32_t duration,
                               int32_t startMin, int32_t travelMin, double latitude, double longitude) = 0;
  // Moves the entity to a date and a start minute (as the kind allows).
  virtual void Reschedule(Date schedDate, int32_t startMin) = 0;
  // 0 none, 1 in jeopardy, 2 late at the current minute.
  virtual int32_t GetJeopardy(int16_t currentMinute, int16_t threshold, int32_t complianceType) = 0;
  virtual int32_t SlotStart() = 0;
  virtual int32_t SlotEnd() = 0;
  virtual int32_t Duration() = 0;
  virtual int32_t TravelMin() = 0;
  virtual void SetTravelMin(int32_t minutes) = 0;
  virtual int32_t StartMin() = 0;
  virtual void SetStartMin(int32_t minutes) = 0;
  virtual Date SchedDate() = 0;
  virtual bool HasLocation() = 0;
  virtual bool MoveBetweenRoutes() { return false; }
  virtual int32_t EntityID() const = 0;
  virtual Variant EntityClass() = 0;
  virtual int16_t DisplayClass() = 0;
  virtual std::string ShortDesc() = 0;
  virtual std::string LongDesc() = 0;

  // The neighbours (nullptr when none, or when the neighbour no longer exists).
  RouteEntityRef RouteNext() const { return routeNext_.lock(); }
  void SetRouteNext(const RouteEntityRef& e) { routeNext_ = e, routeNextAt_ = e.get(); }
  RouteEntityRef RoutePrev() const { return routePrev_.lock(); }
  void SetRoutePrev(const RouteEntityRef& e) { routePrev_ = e; }
  RouteEntityRef SortNext() const { return sortNext_.lock(); }
  // The next neighbours as RouteNext and SortNext answer them, without taking a reference
  // (walks that only read, over a route nothing changes meanwhile: the route's own, the map's
  // drawing).
  IRouteEntity* RouteNextPeek() const { return routeNext_.expired() ? nullptr : routeNextAt_; }
  IRouteEntity* SortNextPeek() const { return sortNext_.expired() ? nullptr : sortNextAt_; }
  void SetSortNext(const RouteEntityRef& e) { sortNext_ = e, sortNextAt_ = e.get(); }
  RouteEntityRef SortPrev() const { return sortPrev_.lock(); }
  void SetSortPrev(const RouteEntityRef& e) { sortPrev_ = e; }

  virtual double Latitude() = 0;
  virtual double Longitude() = 0;
  virtual double CoordX() = 0;
  virtual void SetCoordX(double x) = 0;
  virtual double CoordY() = 0;
  virtual void SetCoordY(double y) = 0;
  // Sets CoordY, then CoordX (the map's projection sets both at once).
  virtual void SetCoords(double x, double y) {
    SetCoordY(y);
    SetCoordX(x);
  }
  virtual int32_t LastTardyMin() = 0;
  virtual void SetLastTardyMin(int32_t minutes) = 0;
  virtual int32_t LastLagMin() = 0;
  virtual void SetLastLagMin(int32_t minutes) = 0;

  // The caller's free value. SetTag keeps a copy of a value; SetTagObject keeps an object
  // reference.
  virtual const Variant& Tag() const { return tag_; }
  virtual void SetTag(const Variant& value) { tag_ = value; }
  virtual void SetTagObject(const Variant& object) { tag_ = object; }

  // 3 when the estimated times already break the window, else 0.
  virtual int32_t GetProactJeopardy(int32_t complianceType) = 0;

 protected:
  Variant tag_;

 private:
  // The route holdings that hold the entity and where in them (set and read by the route
  // alone; null while none marks it).
  friend class FSR;
  const void* holder_ = nullptr;
  size_t heldAt_ = 0;
  IRouteEntity* routeNextAt_ = nullptr;
  IRouteEntity* sortNextAt_ = nullptr;

  std::weak_ptr<IRouteEntity> routeNext_;
  std::weak_ptr<IRouteEntity> routePrev_;
  std::weak_ptr<IRouteEntity> sortNext_;
  std::weak_ptr<IRouteEntity> sortPrev_;
};

}  // namespace qor::stavelin
