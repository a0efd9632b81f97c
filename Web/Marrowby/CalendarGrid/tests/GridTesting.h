#pragma once
// The calendar grid under test: a form holding the grid inside a frame (as the calendar
// control places it), a host stand-in answering its events from a member document (the
// units ROOT and MID, technicians of the test's choice), and a surface that records what the
// painter draws. The week shown is Sunday 2026-03-08 to Saturday 2026-03-14; the clock
// stands on Monday 2026-03-09.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Gfx/Color.h"
#include "Web/Marrowby/CalendarGrid/CellSurface.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/tests/MemberScheduleTesting.h"
#include "Web/Marrowby/TimeOff/PTOController.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {

// One drawing operation as the painter asked for it.
struct Op {
  std::string op;  // "solid", "outline", "hatch", "width", "text"
  double x = 0, y = 0, w = 0, h = 0;
  gfx::Color color{0};
  std::string text;
  int value = 0;  // hatch on/off, width
  bool operator==(const Op&) const = default;
};

class RecordingSurface : public CellSurface {
 public:
  void SolidBox(double x, double y, double w, double h, gfx::Color c) override { ops.push_back({"solid", x, y, w, h, c, "", 0}); }
  void OutlineBox(double x, double y, double w, double h, gfx::Color c) override {
    ops.push_back({"outline", x, y, w, h, c, "", 0});
  }
  void SetHatch(bool on) override { ops.push_back({"hatch", 0, 0, 0, 0, gfx::Color{0}, "", on}); }
  void SetDrawWidth(int px) override { ops.push_back({"width", 0, 0, 0, 0, gfx::Color{0}, "", px}); }
  void Text(double x, double y, const std::string& t, std::optional<gfx::Color> c) override {
    ops.push_back({"text", x, y, 0, 0, c.value_or(gfx::Color{0xFFFFFFFF}), t, 0});
  }
  double TextHeight(const std::string&) const override { return 195; }
  std::vector<Op> ops;
};

inline constexpr gfx::Color kBlue = gfx::RGB(0, 0, 255), kGreen = gfx::RGB(0, 128, 0), kMaroon = gfx::RGB(128, 0, 0),
                            kAmber = gfx::RGB(255, 200, 0), kYellow = gfx::RGB(255, 255, 0),
                            kWhite = gfx::RGB(255, 255, 255);

inline constexpr const char* kUserPTORequestHead =
    "UserUID,RequestedDate,RequestedTime,PTOType,PTOStartDate,PTOEndDate,PTOStartTime,PTOEndTime,PTOReason,"
    "PTOStatus,PTOSubStatus,PTOComment,ApprovedPTO";

// A user row of the member document: UID, unit, login, first and last name, role,
// activation and deactivation.
inline std::string UserRow(const std::string& uid, const std::string& unit, const std::string& login,
                           const std::string& first, const std::string& last, const std::string& role,
                           const std::string& from = "2026-01-01", const std::string& to = "9999-01-01") {
  return uid + "," + unit + "," + login + "," + first + "," + last + "," + role + ",K1,K2," + role + "-desc,Key one,Key two,555," +
         from + "," + to + ",MCA,,,";
}

class GridTest : public ::testing::Test {
 protected:
  GridTest() {
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|SR|SP|SM"));
    form.Move(0, 0, 16500, 9500);
    frame.Move(0, 0, 15000, 9000);
    grid.Move(0, 0, 15000, 8000);
    grid.GetMasterData.Connect([this](std::string&, CalParams& r, std::shared_ptr<QorWebData>& d, std::string&) {
      events.push_back("GetMasterData");
      requests.push_back(r);
      d = document;
    });
    grid.PutMasterDataRequest.Connect([this](CalParams& r, std::shared_ptr<QorWebData>& d) {
      events.push_back("PutMasterData");
      requests.push_back(r);
      if (acceptUpdate) d = document;
    });
    grid.TimeOut.Connect([this](std::string&, std::string&, bool& flag) {
      events.push_back("TimeOut");
      flag = timedOut;
    });
  }

  // The member document with these rows added (the technicians among them), and approved or
  // other time-off requests.
  void Data(const Extra& extra, const std::vector<std::string>& timeOff = {}) {
    document = MemberDocument(extra);
    AddTable(*document, "UserPTORequest", kUserPTORequestHead, timeOff, false);
  }

  // A week of shifts: T1 on two-break shifts with break exceptions on Monday and Tuesday, an
  // own exception on Thursday and routing R1; the unit MID on late shifts; and these
  // technicians.
  static Extra ShiftWeekRows(std::vector<std::string> users) {
    return {{"User", std::move(users)},
            {"Shift", {"TWO,Two breaks,07:00,16:00,B1|B2,"}},
            {"WeeklyShift", {"W2,Two,TWO,TWO,TWO,TWO,TWO,TWO,TWO"}},
            {"ShiftPattern", {"P2,Two,W2"}},
            {"UserShift", {"T1,2026-01-01,P2,"}},
            {"BUShift", {"MID,2026-01-01,PL,"}},
            {"UserShiftException", {"T1,2026-03-12,2026-03-12,"}},
            {"UserBreakException",
             {"T1,2026-03-09,10:00,15,0,,2026-03-09,V,Leave", "T1,2026-03-10,14:00,30,0,,2026-03-10,,None"}},
            {"UserRoutingArea", {"T1,2026-01-01,RP1,"}}};
  }

  // Quota models for the unit MID through weekly patterns: QA1, QG1 and QS1 every day.
  static Extra QuotaRows() {
    return {{"WeeklyQuotaArea", {"WQA,Areas,QA1,QA1,QA1,QA1,QA1,QA1,QA1"}},
            {"QuotaAreaPattern", {"QAP,Areas,WQA"}},
            {"BUQuotaArea", {"MID,2026-01-01,QAP,"}},
            {"WeeklyQuotaGroup", {"WQG,Groups,QG1,QG1,QG1,QG1,QG1,QG1,QG1"}},
            {"QuotaGroupPattern", {"QGP,Groups,WQG"}},
            {"BUQuotaGroup", {"MID,2026-01-01,QGP,"}},
            {"WeeklyQuotaSource", {"WQS,Sources,QS1,QS1,QS1,QS1,QS1,QS1,QS1"}},
            {"QuotaSourcePattern", {"QSP,Sources,WQS"}},
            {"BUQuotaSource", {"MID,2026-01-01,QSP,"}}};
  }
  // The quota groups and sources of the document with the skills they ask (none), which
  // the quota views read.
  void AddSkillColumns() {
    for (const char* table : {"QuotaGroup", "QuotaSource"}) document->RemoveTable(Variant(table));
    AddTable(*document, "QuotaGroup", "code,desc,Overbooking,RequiredSkill", {"G1,Repairs,,", "G2,Installs,,"}, false);
    AddTable(*document, "QuotaSource", "Code,Desc,Overbooking,RequiredSkill", {"S1,Phone,,", "S2,Web,,"}, false);
  }

  // The grid's start for the week of 2026-03-08 in the mode, for technicians (0) or units (1).
  void Start(int32_t mode = 0, int32_t kind = 0, std::string units = "ROOT|MID") {
    grid.SetMember(kind);
    grid.SetFilterWhat(mode);
    grid.SetToday("2026-03-08");
    std::shared_ptr<QorWebData> phrases = phraseData;
    grid.InitControl(cache, controller, timeOff, units, profile, profileRow, phrases, record);
    grid.Resize();
    grid.CalHeaderText("", "");
  }

  // The members of the list's rows, by login (units by description).
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (int r = 1; r <= grid.grFSR.Rows(); ++r) names.push_back(grid.grFSR.CellText(r, 1));
    return names;
  }

  qor::test::HeadlessUi ui{Date{DateSerial(2026, 3, 9).serial + TimeSerial(10, 0, 0).serial}};
  ConfigGlobals globals{PinnedContext()};
  forms::Form form{"frmTest"};
  forms::Frame frame{form, "frmRW"};
  SRQDetail grid{frame, "SRQDetail1", globals};
  std::shared_ptr<QorWebData> document = MemberDocument({});
  std::vector<std::string> events;
  std::vector<CalParams> requests;
  bool acceptUpdate = true, timedOut = false;
  std::shared_ptr<UserSearch> cache;
  std::shared_ptr<QIMController> controller;
  std::shared_ptr<PTOController> timeOff;
  std::shared_ptr<CalParams> record;
  // The profile document Start hands over (none: the grid keeps its layout to itself).
  std::shared_ptr<QorWebData> profile;
  int32_t profileRow = 1;
  // The phrases Start hands over (none: the defaults).
  std::shared_ptr<QorWebData> phraseData;
};

}  // namespace qor::marrowby::test
