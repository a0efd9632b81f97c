#pragma once
// FSR: the dispatch board's technician and its route of the day. Built from one row of the
// web-data table "FSR" (with the tables "WorkOrder" and "Break" of the same document when
// loaded from a technician data set), written back as such a document. The technician is the
// route (IRoute): start and end depot, breaks and work orders in time order, a separate sort
// list, an index of its work orders by UniqueID. The one technician without data (UniqueID 0)
// is the board's pool of unassigned orders.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/Model/IRoute.h"

namespace qor::kit {
class ControlContext;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class RuleValues;
class SmartGaps;
class TimeTracks;
class ToolTipGenerator;
using kit::Translate;
class UserStatuses;
class Workorder;

class FSR : public IRoute {
 public:
  FSR();
  std::string TypeName() const override { return "FSR"; }

  // --- the technician ---------------------------------------------------------------------
  // The expiration text (so spelled).
  const std::string& Exipration() const { return expiration_; }
  // The statuses, tracks and gaps; a get makes, keeps and answers a new empty one when none
  // is held.
  std::shared_ptr<stavelin::UserStatuses> UserStatuses();
  void SetUserStatuses(std::shared_ptr<stavelin::UserStatuses> v) { statuses_ = std::move(v); }
  std::shared_ptr<TimeTracks> GPSTracks();
  void SetGPSTracks(std::shared_ptr<TimeTracks> v) { gpsTracks_ = std::move(v); }
  std::shared_ptr<TimeTracks> GISTracks();
  void SetGISTracks(std::shared_ptr<TimeTracks> v) { gisTracks_ = std::move(v); }
  std::shared_ptr<stavelin::SmartGaps> SmartGaps();
  void SetSmartGaps(std::shared_ptr<stavelin::SmartGaps> v) { smartGaps_ = std::move(v); }
  // The job minutes this technician's proficiency gives the order: 100 / (average proficiency
  // of the order's requirements the technician has) x the standard duration; the standard
  // duration when it has none of them or the average is 0.
  int32_t RecalculateJobDuration(Workorder& wo);
  // The last reported position, or the home one while it is 0.
  float LastLatitude() const { return lastLatitude_ != 0 ? lastLatitude_ : latitude_; }
  float LastLongitude() const { return lastLongitude_ != 0 ? lastLongitude_ : longitude_; }
  double MinSmartDistMiles() const { return minSmartDistMiles_; }
  void SetMinSmartDistMiles(double v) { minSmartDistMiles_ = v; }
  double MinSmartDistKms() const { return minSmartDistKms_; }
  void SetMinSmartDistKms(double v) { minSmartDistKms_ = v; }
  // Initialises the three tool-tip generators with the control's context and gives the
  // route's breaks, orders and depots their generator and short text (the context's phrases).
  void SetTips(const std::string& breakTips, const std::string& techTips, const std::string& workOrderTips,
               const std::shared_ptr<const kit::ControlContext>& context);
  // Copies the values and initialises the route; builds no entities.
  void InitFSR(int32_t uniqueID, const std::string& loginID, const std::string& firstName,
               const std::string& lastName, const std::string& buid, const std::string& shiftStart,
               const std::string& shiftStop, const std::string& schedDate, const std::string& zip,
               const std::string& tz, const std::string& role, const std::string& key1, const std::string& key2,
               const std::string& buidDesc, const std::string& roleDesc, const std::string& key1Desc,
               const std::string& key2Desc, float latitude, float longitude, const std::string& skillList,
               const std::string& routingList, const std::string& privList);
  // Loads the technician from a row, a table (its row 1) or a document (row 1 of "FSR", with
  // its "Break" and "WorkOrder" tables), then builds the route: start depot, breaks and orders
  // by time, end depot. A failure finding the row or reading the identity fields is shown with
  // the error dialog (location "RefreshAll") and ends the load quietly; later failures raise.
  void InitFSRFromWebData(const ObjectRef& data, const std::shared_ptr<Translate>& translator);
  // A new document: table "FSR" with this technician's row, then one "WorkOrder" / "Break" row
  // per entity of the route in route order (breaks left out when excludeBreaks).
  std::shared_ptr<QorWebData> ExportFSR(bool excludeBreaks);
  // True when the index or a work order on the route holds the UniqueID.
  bool WOExists(const std::string& uniqueID);
  // Removes the first work order on the route with that UniqueID; false when there is none.
  bool WORemove(const std::string& uniqueID);
  // The first work order with that UniqueID (when not empty), or with that WorkOrderID and
  // SMSID; nullptr when none.
  std::shared_ptr<Workorder> WORetrieve(const std::string& uniqueID, const std::string& workOrderID,
                                        const std::string& smsid);
  // The first work order matching all criteria: contained (letter case ignored) for the texts,
  // equal to either phone number with "()-#" and blanks removed; an empty criterion matches.
  std::shared_ptr<Workorder> GetWO(const std::string& workOrderID, const std::string& accountID,
                                   const std::string& smsJobNumber, const std::string& address,
                                   const std::string& city, const std::string& firstName,
                                   const std::string& lastName, const std::string& phone);
  // The number of work orders on the route.
  int32_t WOCount() const;
  // Loads newWO's data into this route's order of the same UniqueID (indexed and/or on the
  // route) and answers it; nullptr when there is none.
  std::shared_ptr<Workorder> ReplaceWOData(Workorder& newWO);
  // Whether the technician may take the order under the dispatcher's routing-area and skill
  // rules; skill codes match whole.
  bool QualifiedForWO(Workorder& wo, RuleValues& rules);

  const std::string& PhoneNumber() const { return phoneNumber_; }
  const std::string& StatusHistory() const { return statusHistory_; }
  const std::string& GPSTrack() const { return gpsTrack_; }
  const std::string& GISTrack() const { return gisTrack_; }
  const std::string& TruckID() const { return truckID_; }
  const std::string& GPSUnitID() const { return gpsUnitID_; }
  // "" 0 (logged out), "OK" 1, "WARN" 2, "FAIL" 3 (exact); any other text 0.
  int32_t HHStatusCode() const;
  std::string UniqueID() const { return std::to_string(uniqueID_); }
  const std::string& LoginID() const { return loginID_; }
  const std::string& FirstName() const { return firstName_; }
  const std::string& LastName() const { return lastName_; }
  const std::string& BUID() const { return buid_; }
  const std::string& BUIDDesc() const { return buidDesc_.empty() ? buid_ : buidDesc_; }
  const std::string& ZIP() const { return zip_; }
  const std::string& TZI() const { return tz_; }
  // The home position as the regional text of the 32-bit float.
  std::string Latitude() const;
  std::string Longitude() const;
  const std::string& SkillList() const { return skillList_; }
  const std::string& Role() const { return role_; }
  const std::string& Key1() const { return key1_; }
  const std::string& Key2() const { return key2_; }
  const std::string& RoleDesc() const { return roleDesc_.empty() ? role_ : roleDesc_; }
  const std::string& Key1Desc() const { return key1Desc_.empty() ? key1_ : key1Desc_; }
  const std::string& Key2Desc() const { return key2Desc_.empty() ? key2_ : key2Desc_; }
  const std::string& RoutingList() const { return routingList_; }
  const std::string& PrivList() const { return privList_; }
  // Walks the sort list; no further effect.
  void ShowOrder();

  // Moves an entity of the route to stand directly before next in the route list (at its end
  // for nullptr), and one of the sort list before next in the sort list; nothing else changes
  // (no assignment, no start). An entity or a next that is not on that list changes nothing.
  void MoveBefore(const RouteEntityRef& e, const RouteEntityRef& next);
  void SortMoveBefore(const RouteEntityRef& e, const RouteEntityRef& next);

  // Raised with a work order that Remove took off the route.
  Event<const std::shared_ptr<Workorder>&> WORemoved;

  // --- IRoute -----------------------------------------------------------------------------
  void InitRoute(int32_t startMin, int32_t stopMin, Date schedDate) override;
  int32_t StartMin() const override { return startMin_; }
  int32_t StopMin() const override { return stopMin_; }
  Date SchedDate() const override { return schedDate_; }
  RouteEntityRef First() const override { return first_; }
  void SetFirst(const RouteEntityRef& e) override { Own(e), first_ = e, ListsChanged(); }
  RouteEntityRef Last() const override { return last_; }
  void SetLast(const RouteEntityRef& e) override { Own(e), last_ = e, ListsChanged(); }
  RouteEntityRef SortFirst() const override { return sortFirst_; }
  void SetSortFirst(const RouteEntityRef& e) override { Own(e), sortFirst_ = e, ListsChanged(); }
  RouteEntityRef SortLast() const override { return sortLast_; }
  void SetSortLast(const RouteEntityRef& e) override { Own(e), sortLast_ = e, ListsChanged(); }
  void SortClear() override;
  void SortInitialize() override;
  void SortRemove(const RouteEntityRef& e) override;
  // Appends the entity to the sort list; an entity already there moves to the end (appending it
  // twice would make the list a loop).
  void SortAdd(const RouteEntityRef& e) override;
  void Remove(const RouteEntityRef& e) override;
  void InsertTime(const RouteEntityRef& e, int32_t time) override;
  // A reference entity that is not first and is nullptr raises 91.
  void InsertBefore(const RouteEntityRef& e, const RouteEntityRef& before) override;
  void InsertAfter(const RouteEntityRef& e, const RouteEntityRef& after) override;
  bool CanInsert(const RouteEntityRef& e, int32_t startMin, int32_t duration) override;
  bool Exists(const RouteEntityRef& e) const override;
  void SortToBack(const RouteEntityRef& e) override;
  void SortToFront(const RouteEntityRef& e) override;
  // The breaks are found through the links alone when every entity answers quietly (moving
  // them changes no route link), then moved; otherwise as the general walk. Done again with
  // nothing changed since (the breaks in front, the load's three lists each asking for it on
  // every route), it changes nothing, and nothing is walked.
  void SortBreaksToFront() override;
  // Through the links alone where the entity answers quietly (AskEach).
  void VisitEach(Visit visit, void* context) override;
  // The reference handed to the visit is the one the route holds (none is taken).
  bool VisitQuietly(QuietVisit visit, void* context) override;
  int32_t Count() const override;
  int32_t SortCount() const override;
  std::string ShortDesc() override { return loginID_; }
  std::string LongDesc() override;
  RouteEntityRef GetRouteEntity(int32_t index) const override;
  RouteEntityRef GetSortEntity(int32_t index) const override;
  // Highest jeopardy of the route; with compliance type 0 an order the technician is at work on
  // (a status "IP" whose Reference is the order's SMSID-WorkOrderID) counts 0.
  int32_t GetRouteJeopardy(int16_t currentMinute, int16_t threshold, int32_t complianceType) override;
  // Highest proactive jeopardy of the route's orders, leaving out unassigned ("UN") orders and,
  // with compliance type 0, the order at work.
  int32_t GetProactiveJeopardy(int32_t complianceType) override;

 private:
  // Appends to the sort list without any check.
  void SortAppend(const RouteEntityRef& e);
  // Reschedule, SortAppend, then the work-order and break steps of an insertion.
  void FinishInsert(const RouteEntityRef& e, Date date, int32_t minute, bool assign);
  // The work-order and break steps: assignment (when assign), generator, index.
  void AdoptEntity(const RouteEntityRef& e, bool assign);
  // Unlinks e from the route list (e is on it); its holding and the sort list stay.
  void RouteUnlink(const RouteEntityRef& e);
  // Links e directly before the entity next of the route (first when next is first).
  void LinkBefore(const RouteEntityRef& e, const RouteEntityRef& next);
  // Whether the entity is on the sort list.
  bool InSortList(const RouteEntityRef& e) const;
  // Unlinks from the sort list (e is on it).
  void SortUnlink(const RouteEntityRef& e);
  // Walks the route list asking each entity (ask(e) answers whether to go on). An entity whose
  // answers may run code beyond the route's own (an order with its table, whose reads can raise
  // the table's events; a kind of another class) is held while asked and its next is held
  // before it goes, since a handler may change the route; the others are asked through the
  // links alone, as nothing can change the route while they answer.
  template <class Ask>
  void AskEach(Ask&& ask);
  // Asks the memory of the first entities held (a day's route) to be fetched ahead of a walk,
  // which would otherwise wait for each entity in turn.
  void PrefetchHeld() const;
  // Whether asking the entity runs only the route's own code: a break, a depot, or an order
  // that has no table yet (it reads its own copy; a table its read makes has no handlers).
  static bool AnswersQuietly(const IRouteEntity& e);
  // The References of the technician's "IP" statuses, in order.
  std::vector<std::string> WorkInProgress() const;
  // Loads one order from data (with the template table or none) and adopts it.
  void ReloadOrder(Workorder& order, Workorder& newWO, bool withTable);
  // The proficiency of a skill code: Position -1 when the list lacks it (value unchanged).
  void FindSkill(const std::string& code, int32_t& value, int16_t& position) const;
  // Reads the row's fields (the trapped part of the load).
  void ReadIdentity(QorWebRow& row);
  // Every change of either list (its ends, an entity's links, what the route holds) passes
  // here: the breaks may no longer be in front. Only the route's own members change the lists
  // (an entity is on one route's lists at a time).
  void ListsChanged() { breaksInFront_ = false; }

  int32_t uniqueID_ = 0;
  std::string loginID_, firstName_, lastName_, buid_, buidDesc_, zip_, tz_, role_, roleDesc_, key1_, key2_,
      key1Desc_, key2Desc_, skillList_, routingList_, privList_, statusHistory_, truckID_, gpsUnitID_,
      hhStatusCode_, phoneNumber_, expiration_, gpsTrack_, gisTrack_;
  float latitude_ = 0;
  float longitude_ = 0;
  float lastLatitude_ = 0;
  float lastLongitude_ = 0;
  double minSmartDistMiles_ = 0;
  double minSmartDistKms_ = 0;
  std::shared_ptr<stavelin::UserStatuses> statuses_;
  std::shared_ptr<TimeTracks> gpsTracks_;
  std::shared_ptr<TimeTracks> gisTracks_;
  std::shared_ptr<stavelin::SmartGaps> smartGaps_;
  std::shared_ptr<ToolTipGenerator> techTips_;
  std::shared_ptr<ToolTipGenerator> breakTips_;
  std::shared_ptr<ToolTipGenerator> workOrderTips_;

  // Keeps an entity linked into either list alive (the links between entities only observe).
  void Own(const RouteEntityRef& e);
  // Lets go of an entity that is on neither list any more.
  void Disown(const RouteEntityRef& e);

  // The entities on the route list or the sort list. An entity held is marked with the
  // holdings and its place in them, so holding and letting go need no search; one that other
  // holdings marked (another route holds it too) is found by a search. Holdings that go, or
  // are moved, leave no mark behind.
  class Holdings {
   public:
    Holdings() = default;
    Holdings(const Holdings&) = delete;
    Holdings& operator=(const Holdings&) = delete;
    Holdings(Holdings&& other) noexcept { Take(other); }
    Holdings& operator=(Holdings&& other) noexcept;
    ~Holdings() { Clear(); }
    void Hold(const RouteEntityRef& e);
    void LetGo(const RouteEntityRef& e);
    void Clear();
    const std::vector<RouteEntityRef>& Held() const { return held_; }

   private:
    void Take(Holdings& other) noexcept;
    static constexpr size_t kRouteRoom = 24;
    std::vector<RouteEntityRef> held_;
    size_t unmarked_ = 0;
  };
  Holdings owned_;

  // The work-order index: keys folded to one letter case. An order is appended without a
  // search; the first entry of a key is the one held, so a later entry of a held key changes
  // nothing a lookup sees, and a removal takes every entry of its key. The lookups and
  // removals walk the entries, as the route walk beside each of them does anyway; adding
  // stays constant time on the pool's long route.
  class OrderIndex {
   public:
    void Add(const std::shared_ptr<Workorder>& wo, std::string_view key);
    // The order held under the key; nullptr when none.
    std::shared_ptr<Workorder> Find(std::string_view key) const;
    // Removes every entry of the key; false when it held none.
    bool Remove(std::string_view key);
    void Clear() { entries_.clear(); }

   private:
    struct Entry {
      std::string key;
      std::shared_ptr<Workorder> order;
    };
    std::vector<Entry> entries_;
  };
  // The list ends.
  RouteEntityRef first_;
  RouteEntityRef last_;
  RouteEntityRef sortFirst_;
  RouteEntityRef sortLast_;
  int32_t startMin_ = 0;
  int32_t stopMin_ = 0;
  Date schedDate_;
  OrderIndex index_;
  // SortBreaksToFront brought the breaks in front through the links alone, and no change
  // came since.
  bool breaksInFront_ = false;
};

// Defined here so that every source of the route (FSR.cpp, FSRRoute.cpp) can use it.
template <class Ask>
inline void FSR::AskEach(Ask&& ask) {
  IRouteEntity* e = first_.get();
  RouteEntityRef held;
  if (e && !AnswersQuietly(*e)) held = first_;
  while (e) {
    if (!ask(e)) return;
    IRouteEntity* next = e->RouteNextPeek();
    if (held || (next && !AnswersQuietly(*next))) {
      // The next is held before the one asked goes; held no longer once it answers quietly and
      // the route holds it.
      held = e->routeNext_.lock();
      next = held.get();
      if (next && next->holder_ == &owned_ && AnswersQuietly(*next)) held.reset();
    }
    e = next;
  }
}

}  // namespace qor::stavelin
