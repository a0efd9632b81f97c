#pragma once
// QIMController: the calendar's shared controller, through which its views share one
// master-data store and one schedule model. It owns the store, keeps the host's master
// document and the selection's filter texts, the archetype sets and member sets of business
// units and of technicians, and the capacity search; Initialize loads the store and
// Register loads the model kinds the privileges allow.
//
// The views of the calendar name the fields two ways; each pair is one member: MasterData
// and Enterprise, SelectedBUIDs and BUIDListFilter (business-unit keys joined by "|"; a
// reader that turns "," into "|" reads it unchanged), FilterRole and RoleFilter, FilterKey1
// and Key1Filter, FilterKey2 and Key2Filter, BUArchetypes and BusUnitTables, UserArchetypes
// and UserTables, BUMembers and BusUnitTree, UserMembers and UserTree, MasterDocument and
// m_MasterData.
//
// Failures in Register numbered 7000 to 7050 above the object error base go to the callback
// listener when one is set (SetCallBack) and Register goes on; with none, and for every other
// failure, the original error reaches the caller. The linking's reports of missing parents
// and parent cycles go to the listener too, else to the context's trace log.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class Archetypes;
class ConfigGlobals;
class ICallBack;
class MasterDataController;
class MemberSet;
class ScheduleBuilder;
class UserSearch;

class QIMController {
 public:
  // A controller with a new store over the calendar's context, two new archetype sets and
  // two new member sets; the calendar's state gives the privileges.
  explicit QIMController(ConfigGlobals& Globals);
  QIMController(const QIMController&) = delete;
  QIMController& operator=(const QIMController&) = delete;
  ~QIMController();

  std::shared_ptr<MasterDataController> MasterData;
  // Nothing in the calendar sets or reads it.
  Variant Spare;
  std::string SelectedBUIDs;
  std::string FilterRole;
  std::string FilterKey1;
  std::string FilterKey2;
  std::shared_ptr<Archetypes> BUArchetypes;
  std::shared_ptr<Archetypes> UserArchetypes;
  std::shared_ptr<MemberSet> BUMembers;
  // Empty until a view puts its loaded technician set here.
  std::shared_ptr<MemberSet> UserMembers;
  int16_t ScheduleDays = 0;
  std::shared_ptr<UserSearch> CapacitySearch;
  std::shared_ptr<QorWebData> MasterDocument;

  MasterDataController& Enterprise() const { return *MasterData; }
  std::string& BUIDListFilter() { return SelectedBUIDs; }
  std::string& RoleFilter() { return FilterRole; }
  std::string& Key1Filter() { return FilterKey1; }
  std::string& Key2Filter() { return FilterKey2; }
  std::shared_ptr<Archetypes>& BusUnitTables() { return BUArchetypes; }
  std::shared_ptr<Archetypes>& UserTables() { return UserArchetypes; }
  std::shared_ptr<MemberSet>& BusUnitTree() { return BUMembers; }
  std::shared_ptr<MemberSet>& UserTree() { return UserMembers; }
  std::shared_ptr<QorWebData>& m_MasterData() { return MasterDocument; }

  // 0 until the grid or the client filter dialog sets it.
  int32_t chkBUIDs() const { return chkBUIDs_; }
  void SetchkBUIDs(int32_t Value) { chkBUIDs_ = Value; }
  // The calendar's state the controller was made with.
  ConfigGlobals& Globals() const { return globals_; }
  // The listener of Register's reports (an observer; nullptr for none).
  void SetCallBack(ICallBack* Listener) { listener_ = Listener; }

  // Binds the document, renews "UserSchedule", keeps the filters, renews the store's undo
  // tables over the document, loads the store and registers.
  void Initialize(std::shared_ptr<QorWebData> Document, std::string& BusinessUnits, std::string& Role,
                  std::string& Key1, std::string& Key2);
  // ScheduleDays becomes Days and the document gets a new empty "UserSchedule" table.
  void Reinitialize(int16_t Days);
  // The document's new empty "UserSchedule" table (any earlier one removed).
  std::shared_ptr<QorWebTable> UserScheduleNew();
  // Loads the archetype sets for the kinds the privileges allow, the business units linked
  // into their tree, and a new capacity search, handed out through SetUserCache (the
  // earlier search is ended). Registering again loads the units into a new member set.
  void Register();
  // Ends the archetype sets and the member sets (BUArchetypes, BUMembers, UserArchetypes,
  // UserMembers).
  void Terminate();

  // The kinds text for the privileges in force: 1, then 2 to 6 for "SR"/"SRV", "SQ"/"SQV",
  // "SP"/"SPV", "SM"/"SMV" and "PTOV", joined by "|".
  std::string KindsText() const;

  // Raised once at the end of every Register with the new capacity search.
  Event<std::shared_ptr<UserSearch>&> SetUserCache;

  // The per-member schedule builder over the store, made at the first request and kept, so
  // its derived texts serve every later build.
  ScheduleBuilder& Builder();

  // The seventeen columns of "UserSchedule".
  static const std::string& UserScheduleHead();

 private:
  // Runs one step of Register under its failure rule.
  template <class F>
  void RegisterStep(F&& Step);
  void Report(const Error& Failure);

  ConfigGlobals& globals_;
  ICallBack* listener_ = nullptr;
  std::string businessUnits_;
  int32_t chkBUIDs_ = 0;
  std::unique_ptr<ScheduleBuilder> builder_;
};

}  // namespace qor::marrowby
