#pragma once
// PTOController: the calendar's time-off controller. It binds the time-off tables of the
// master data, answers lookups on them, asks the host for fresh copies and hands changes to
// it (a business unit's policy as a master-data change, reviewed requests as status
// changes), all through three events the host answers before they return. It also evaluates
// one request against its business unit's policy for the decision a reviewer is about to
// take (PTOEvaluation.cpp): requested hours from the schedule model, the balance after the
// decision, the advance notice, the fewest technicians at work and who is at work per day.
//
// Approved time off is a request with "PTOStatus" "AP" and "PTOSubStatus" "CF".

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Marrowby/CalendarGrid/cRowData.h"
#include "Web/Marrowby/MasterData/CalParams.h"

namespace qor {
class QorWebRow;
class QorWebRows;
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class CellDates;
class MasterDataController;
class MemberSet;
class QIMController;
class Scheduler;

// A request as the controller and the review window pass it: 0 UserUID, 1 RequestedDate,
// 2 RequestedTime, 3 PTOType, 4 PTOStartDate, 5 PTOEndDate, 6 PTOStartTime, 7 PTOEndTime,
// 8 PTOReason, 9 PTOStatus, 10 PTOSubStatus, 11 PTOComment, 12 overridden ("1" or empty).
using PTORequest = std::array<std::string, 13>;
// Requests by key "UserUID,RequestedDate,RequestedTime", in insertion order.
using PTORequests = Dictionary<std::string, PTORequest>;
// Technician-days counted as off, by "UserUID,yyyy-mm-dd".
using PTODaysOff = Dictionary<std::string, std::array<std::string, 3>>;

class PTOController : public Object {
 public:
  PTOController();
  ~PTOController() override;
  std::string TypeName() const override { return "PTOController"; }

  // --- tables -----------------------------------------------------------------------------
  // Binds "PTOPolicy", "UserPTORequest", "PTOStatus" and "UserPTO" of the store's master
  // data and keeps the store; the working balances become a clone of "UserPTO". A table the
  // data lacks stays none. May be called again.
  void Initialize(MasterDataController& Store);
  // Changes nothing.
  void Terminate() {}
  // The controller's technician set (an empty set until the grid initialises it).
  std::shared_ptr<MemberSet>& UserTree() { return userTree_; }
  // The store the tables were bound from (none before Initialize).
  MasterDataController* Controller() const { return store_; }

  std::shared_ptr<QorWebTable> PTOPolicy;
  std::shared_ptr<QorWebTable> UserPTORequest;
  std::shared_ptr<QorWebTable> UserPTO;
  std::shared_ptr<QorWebTable> PTOStatus;
  // The working balances of a review, a detached clone of UserPTO (empty when none).
  std::shared_ptr<QorWebTable> UserPTOCopy;

  // --- row helpers ------------------------------------------------------------------------
  // Appends the comma-encoded row text to the table.
  static void Add(QorWebTable& Table, const std::string& RowText);
  // Removes the first row whose key columns equal the key values (comma lists; with "~" in
  // the values every "~" of both lists stands for ","); nothing when no row matches.
  static void Remove(QorWebTable& Table, std::string KeyColumns, std::string KeyValues);

  // --- host requests ----------------------------------------------------------------------
  // Sends one policy row: action "-" deletes, anything else adds or overwrites. True when the
  // answer passed the answer check (no error table); only then has the host taken it.
  bool UpdatePTOPolicy(CalParams& Params, QorWebRow& Row, const std::string& Action);
  // Raises one status change per request (records of more than one element), in order. A
  // request whose technician has no "User" row, or whose "PartitionID" is no 16-bit number,
  // raises, and the requests after it are not sent. Answers are the caller's to check:
  // Answers receives each record's "ResultXML", in order.
  void UpdatePTORequest(const PTORequests& Requests, std::vector<std::string>* Answers = nullptr);
  // The requests of active technicians, first row of a key wins; none without a request
  // table. Failures show "Error in FindPTORequest: " and give none.
  std::shared_ptr<PTORequests> FindPTORequests();
  // Reloads "UserPTORequest", "UserPTO" and "PTOPolicy" from the host (an error answer keeps
  // the old tables) and answers FindPTORequests. Failures show "Error in
  // RefreshUserPTORequests: " and give none.
  std::shared_ptr<PTORequests> RefreshUserPTORequests(QIMController* Shared = nullptr);
  // Reloads "PTOPolicy"; an answer that is no document or lacks the table raises.
  void RefreshUserPTOPolicy();
  // Checks a host answer (text or document) for an error table through the calendar's answer
  // check; true when it holds an "Error" table.
  bool CheckError(Variant& Answer, const std::string& Location);

  // --- lookups ----------------------------------------------------------------------------
  double GetUserAvailablePTO(const std::string& UserUID) const;
  std::string GetPTOstatus(const std::string& Status, const std::string& SubStatus) const;
  std::string GetPTOReason(const std::string& Type, const std::string& Reason) const;
  std::string GetPTOType(const std::string& Type) const;
  // The "PTOStatus" rows' codes in table order.
  void LoadPTOStatus(std::vector<std::string>& Items) const;
  // Records a technician's new balance in the working copy (the row moves to the end with
  // only "UserUID" and "AvailablePTO"); nothing for a technician without a row.
  void RefreshUserPTO(const std::string& UserUID, double AvailableHours);
  // A new "UserPTORequest" table's rows of the technician's approved requests, in table
  // order; none without a request table.
  std::shared_ptr<QorWebRows> GetApprovedUserPTORequest(const std::string& UID) const;
  // The first and last day texts ("PTOStartDate", "PTOEndDate") of every technician's
  // approved requests, by "UserUID", each technician's in table order: what
  // GetApprovedUserPTORequest gives every technician, read in one pass without copying a
  // row (a copy leaves the document changed, so every reading kept of it is read again).
  // Empty without a request table.
  using TimeOffSpans = std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>>;
  TimeOffSpans ApprovedTimeOffSpans() const;

  // --- evaluation (PTOEvaluation.cpp) -----------------------------------------------------
  // The business unit whose policy applies: BUID or its nearest ancestor with a "PTOPolicy"
  // row of the master data; "#" when none up to the root; empty after a failure (shown).
  std::string FindPTOPolicyBUID(const std::string& BUID, QIMController& Shared);
  // Evaluates a request for a decision ("AP", "DE", "WD") from its current sub-status; the
  // results land in the fields below. A request not found, or dates that are no dates, raise.
  void FindPolicyValues(Scheduler& Member, const std::string& RequestedDate, const std::string& RequestedTime,
                        QIMController& Shared, const PTODaysOff& DaysOff, const std::string& Decision,
                        const std::string& SubStatus);
  // Members of the unit active on the date (text comparisons).
  int16_t GetActiveUserCount(const MemberSet& Members, const std::string& BUID, const std::string& Date);
  // CurrentShift becomes the member's day record for the date.
  void GetCurUserSched(Scheduler* Member, const std::string& Date);
  // Minutes of a request row on the day of the record, less breaks.
  static double GetPTOMinutes(const cRowData& Day, QorWebRow& Request);
  // Minutes from one time of day to another; a stop before its start lies next morning.
  static double MinutesBetween(const std::string& Start, const std::string& Stop);

  double AvailableHours = 0;
  double RequestedHours = 0;
  bool AdvanceDaysMet = false;
  double MinAtWork = 0;
  // At-work counts of the request's days, first day first, with their date texts.
  std::vector<std::pair<std::string, double>> AtWorkByDate;
  std::shared_ptr<cRowData> CurrentShift;
  bool OverrideCommentsRequired = false;

  // Today as "yyyy-mm-dd"; empty: the clock's date.
  std::string Today;
  // The calendar's answer check (text or document, location); without one no answer counts
  // as an error.
  std::function<bool(Variant&, const std::string&)> AnswerCheck;

  // Master data wanted, changes to hand over, a request's status change: each a record.
  Event<CalParams&> GetMasterData;
  Event<CalParams&> PutMasterData;
  Event<CalParams&> PutPTOStatusChange;

 private:
  // A field of a row by name.
  static std::string FieldOf(QorWebRow& Row, const char* Name);
  std::string TodayText() const;
  void LoadPolicyValues(const std::string& BUID);
  // GetActiveUserCount over the technicians of the user table.
  int16_t ActiveTechnicians(QIMController& Shared, const std::string& BUID, const std::string& Date);
  // GetCurUserSched through a store of the day records already built.
  void DaySchedule(Scheduler* Member, const std::string& Date, std::shared_ptr<CellDates>& Days);
  double GetAtWorkUsers(QIMController& Shared, Scheduler& Member, const std::string& Day, const PTODaysOff& DaysOff,
                        const std::string& Decision, const std::string& SubStatus, const std::string& Type,
                        bool Scheduled);

  // What an evaluation reads of a table's rows, read once while the table and its document
  // stand as they were (the document's change stamp) and read again after any change.
  template <class Rows>
  struct TableIndex {
    std::weak_ptr<QorWebTable> Table;
    uint64_t Stamp = 0;
    Rows Read;
    // Whether the index holds Table as it stands now.
    bool Holds(const std::shared_ptr<QorWebTable>& Now, uint64_t NowStamp) const {
      return Stamp != 0 && Stamp == NowStamp && !Table.expired() && Table.lock() == Now;
    }
  };
  // A technician of the user table (MCA in its privilege list) with its unit and dates; a
  // date that could not be read keeps its failure, raised when the count comes to it.
  struct Technician {
    std::string BUID, Activation, Deactivation;
    std::optional<Error> ActivationFailure, DeactivationFailure;
  };
  TableIndex<std::vector<Technician>> technicians_;
  // Each user's balance text from its first row of the balance table, or the failure of
  // reading it.
  struct Balance {
    std::string Text;
    std::optional<Error> Failure;
  };
  mutable TableIndex<std::unordered_map<std::string, Balance>> balances_;

  MasterDataController* store_ = nullptr;
  std::shared_ptr<MemberSet> userTree_;
  double advanceDays_ = 0;
  double maxOffShare_ = 0;
  bool ignoreBreaks_ = false;
};

}  // namespace qor::marrowby
