#pragma once
// A calendar with time-off tables for the time-off controller: the member fixture's units ROOT
// (below the root "#") and MID, its technicians T1 (MID) and T2 (ROOT) with a "PartitionID",
// the time-off tables with the columns the host sends, and a controller initialised on the
// store, its clock on 2026-03-09. A host stand-in answers the controller's three events and
// records them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Web/Marrowby/MasterData/tests/MemberScheduleTesting.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/TimeOff/PTOController.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {

inline constexpr const char* kRequestHead =
    "UserUID,RequestedDate,RequestedTime,PTOType,PTOStartDate,PTOEndDate,PTOStartTime,PTOEndTime,PTOReason,"
    "PTOStatus,PTOSubStatus,PTOComment,ApprovedPTO";
inline constexpr const char* kPolicyHead =
    "BUID,BusinessUnitDesc,ValidationPercentage,AdvanceDays,OverrideCommentsRequired,IgnoreBreaks";

// T1, T3 and T4 (in MID) work DAY, 08:00 to 17:00 with lunch at 12:00 for 60 minutes, on
// the days of pattern P1, Monday to Friday; T5 works TEA, with a break at 10:00 for 30
// minutes, every day.
inline const Extra& TimeOffSchedules() {
  static const Extra schedules = {
      {"Break", {"B3,Tea,10:00,30,0,L,"}},
      {"Shift", {"TEA,Tea day,08:00,17:00,B3,"}},
      {"WeeklyShift", {"WT,Teas,TEA,TEA,TEA,TEA,TEA,TEA,TEA"}},
      {"ShiftPattern", {"PT,Teas,WT"}},
      {"UserShift", {"T1,2026-01-01,P1,", "T3,2026-01-01,P1,", "T4,2026-01-01,P1,", "T5,2026-01-01,PT,"}}};
  return schedules;
}

struct TimeOffTables {
  std::vector<std::string> requests, policies, balances = {"T1,40", "T2,8"};
  std::vector<std::string> users;  // more "User" rows: UID,BUID,Login,...; PartitionID last
};

// A user row with the member head and a partition: UID, unit, activation, deactivation.
inline std::string TechRow(const std::string& uid, const std::string& unit, const std::string& partition = "7",
                           const std::string& from = "2026-01-01", const std::string& to = "9999-01-01") {
  return uid + "," + unit + "," + uid + "-login,F,L,TECH,K1,K2,,,,," + from + "," + to + ",MCA,,,," + partition;
}

class TimeOffTest : public ::testing::Test {
 protected:
  void Load(const TimeOffTables& t, const Extra& extra = {}) {
    forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbOK; });
    document = MemberDocument(extra);
    document->RemoveTable(Variant("BusinessUnit"));
    AddTable(*document, "BusinessUnit", "UID,BusinessUnitDesc,ParentBUID", {"ROOT,Root unit,#", "MID,Middle unit,ROOT"},
             false);
    auto users = document->Table(Variant("User"));
    std::vector<std::string> rows = {"T1,MID,t1,Tia,One,TECH,K1,K2,,,,,2026-03-03,2026-03-28,MCA,,52.25,4.5,3",
                                     "T2,ROOT,t2,Tom,Two,LEAD,K1,,,,,,1990-01-01,9999-01-01,MCA,,,,4"};
    rows.insert(rows.end(), t.users.begin(), t.users.end());
    document->RemoveTable(Variant("User"));
    AddTable(*document, "User", std::string(kMemberUserHead) + ",PartitionID", rows, false);
    AddTable(*document, "UserPTORequest", kRequestHead, t.requests, false);
    AddTable(*document, "PTOPolicy", kPolicyHead, t.policies, false);
    AddTable(*document, "UserPTO", "UserUID,AvailablePTO", t.balances, false);
    AddTable(*document, "PTOStatus", "Code,Desc", {"AP,Approve", "DE,Decline", "WD,Withdraw", "RE,Requested"}, false);
    AddTable(*document, "PTOFullStatus", "PTOStatus,PTOSubStatus,PTOStatusDesc",
             {"AP,CF,Approved", "AP,PN,Approval pending", "AP,CF,Approved again", "RE,,Requested"}, false);
    AddTable(*document, "PTOType", "Code,Desc", {"S,Shift", "B,Break"}, false);
    std::string units = "ROOT,MID", role, key1, key2;
    shared.Initialize(document, units, role, key1, key2);
    shared.UserTree() = std::make_shared<MemberSet>();
    shared.UserTree()->Initialize(0, shared.UserTables());
    shared.UserTree()->Load(true);
    ctl.Initialize(shared.Enterprise());
    ctl.Today = "2026-03-09";
    if (connected_) return;
    connected_ = true;
    ctl.GetMasterData.Connect([this](CalParams& r) {
      sent.push_back("Get " + r.TableNames.AsString());
      r.ResultXML = answer;
    });
    ctl.PutMasterData.Connect([this](CalParams& r) {
      sent.push_back("Put " + r.Action + " " + r.TableNames.AsString());
      documents.push_back(r.ResultXML);
      r.ResultXML = answer;
    });
    ctl.PutPTOStatusChange.Connect([this](CalParams& r) {
      sent.push_back("Status " + r.UserUID + "," + std::to_string(r.PartitionID) + "," + r.LoginID + "," +
                     r.RequestedDate + "," + r.RequestedTime + "," + r.PTOStatus + "," + r.PTOComment + "," +
                     r.PTOOverridden);
    });
    // The calendar's rule in short: an "Error" table with a number other than 0 is an error.
    ctl.AnswerCheck = [this](Variant& a, const std::string& location) {
      checks.push_back(location);
      if (a.IsString()) return a.AsString().find("<Name>Error</Name>") != std::string::npos;
      return false;
    };
  }

  std::shared_ptr<Scheduler> Member(const std::string& uid) { return shared.UserTree()->item(uid); }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : forms::Driver::Boxes()) texts.push_back(b.prompt);
    return texts;
  }

  qor::test::HeadlessUi ui{Date{DateSerial(2026, 3, 9).serial}};
  ConfigGlobals globals{PinnedContext()};
  QIMController shared{globals};
  std::shared_ptr<QorWebData> document;
  PTOController ctl;
  std::string answer;
  std::vector<std::string> sent, documents, checks;

 private:
  bool connected_ = false;
};

}  // namespace qor::marrowby::test
