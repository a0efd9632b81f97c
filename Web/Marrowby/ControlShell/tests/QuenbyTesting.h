#pragma once
// The calendar as a host places it, on 18 March 2025 at 08:30 (the manual clock), with a host
// that answers its requests by event name and records every event; the answers a start needs
// (session, phrases, profiles, a small master document) and the selection dialog's OK.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/Marrowby/CalendarSelection/frmFilter.h"
#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {

// A web table's XML from its name, head and encoded rows.
inline std::string TableXml(const std::string& name, const std::string& head, const std::vector<std::string>& rows) {
  QorWebTable table;
  table.InitializeNew(name, head);
  for (const std::string& row : rows) table.AddRow(Variant(row));
  return table.XML();
}

inline std::string SessionXml(const std::string& privileges, const std::string& timeOut = "30",
                              const std::string& language = "EN") {
  return TableXml("SessionInfo",
                  "LoginID,UserUID,EnterpriseID,OperatorID,TZ,DST,DomainName,BUIDUnionList,Language,BUIDListNames,"
                  "PrivilegeList,TimeOut",
                  {"mvos,2001,VELDEN,OP7,+01:00,0,velden,VC|NOR," + language + ",Velden," + privileges + "," + timeOut});
}

inline std::string PhrasesXml(const std::vector<std::string>& rows) { return TableXml("TranslationTable", "PhraseCode,PhraseText", rows); }

inline std::string ErrorXml(const std::string& number, const std::string& text) {
  return TableXml("Error", "ErrorNumber,ErrorDescription", {number + "," + text});
}

// The master tables of the shifts (the kinds a session with "SS" loads), two units and two
// technicians, under the calendar's local column names; the other kinds' tables empty.
// More technicians (rows of the "User" table) and roles when given.
inline std::string MasterXml(const std::vector<std::string>& moreUsers = {}, const std::vector<std::string>& moreRoles = {}) {
  QorWebData doc;
  auto add = [&](const char* name, const char* head, std::vector<std::string> rows) {
    auto t = doc.AddTable(name, head);
    for (const auto& r : rows) t->AddRow(Variant(r));
  };
  add("BusinessUnit", "UID,BusinessUnitDesc,ParentBUID,AuthorizationList", {"VC,Velden,VC,VC|NOR", "NOR,North,VC,VC|NOR"});
  add("User",
      "UID,LoginID,FirstName,LastName,BUID,ActivationDate,DeactivationDate,PrivilegeList,Role,UserKey1,UserKey2,"
      "RoleDesc,UserKey1Desc,UserKey2Desc,PhoneNumber,SkillList",
      {"1001,aa,Anna,Aalders,NOR,2020-01-01,9999-01-01,MCA,TECH,FTE,VAN,Technician,Full time,Van,,",
       "1002,bb,Bram,Bakker,NOR,2020-01-01,9999-01-01,MCA,TECH,FTE,VAN,Technician,Full time,Van,,"});
  for (const auto& r : moreUsers) doc.Table(Variant("User"))->AddRow(Variant(r));
  add("Role", "Code,Desc", {"TECH,Technician"});
  for (const auto& r : moreRoles) doc.Table(Variant("Role"))->AddRow(Variant(r));
  add("UserKey1", "Code,Desc", {"FTE,Full time"});
  add("UserKey2", "Code,Desc", {"VAN,Van"});
  add("RegionalFormats", "Languagecode,DateFormat,TimeFormat", {"EN,mm/dd/yyyy,hh:nn"});
  add("BreakType", "Code,Desc,PTORelated", {"MEAL,Meal,"});
  add("Break", "Code,Desc,StartTime,Duration,Variance,BreakType,PTORelated", {"LUN,Lunch,12:00,30,15,MEAL,"});
  add("Shift", "Code,Desc,StartTime,StopTime,Breaks,PTORelated", {"D8,Day,08:00,17:00,LUN,"});
  add("WeeklyShift", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", {"WD,Days,,D8,D8,D8,D8,D8,"});
  add("ShiftPattern", "Code,Desc,Weekly", {"P1,Days,WD"});
  add("UserShift", "UID,EffectiveDate,Pattern,RotationOffset", {"1001,2024-01-01,P1,0"});
  add("UserShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {});
  add("UserBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType", {});
  add("BUShift", "UID,EffectiveDate,Pattern,RotationOffset", {"VC,2024-01-01,P1,0"});
  add("BUShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {});
  add("BUBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType", {});
  // The other kinds' tables, empty, as a host sends them for the sessions that may see them.
  for (const FixtureTable& t : ScheduleTables())
    if (!doc.Exists(t.name)) doc.AddTable(t.name, t.head);
  return doc.XML();
}

inline const char* kProfilesXml =
    "<WebProfiles><WebProfile><ProfileID>Default</ProfileID><WebData><WebTable><Name>RWFilter</Name>"
    "<Head>UserUID</Head><Rows></Rows></WebTable></WebData></WebProfile></WebProfiles>";

class CalendarTest : public qor::test::HeadlessUiTest {
 protected:
  struct Recorded {
    std::string name;
    CalParams record;
    std::string text;
  };
  struct Shown {
    std::string number, text, location;
  };

  CalendarTest() : HeadlessUiTest(Date{DateSerial(2025, 3, 18).serial + 8.5 / 24}) {
    form.Move(0, 0, 19200, 12000);
    calendar = std::make_unique<Quenby>(form, "Quenby1");
    calendar->Move(0, 0, 19000, 11000);
    calendar->HostEvents().ConnectAll([this](int id, CalParams* record, const std::string* text) {
      Recorded r{std::string(Quenby::Requests::Events.Name(id)), record ? *record : CalParams{}, text ? *text : ""};
      log.push_back(r);
      if (!record) return;
      auto it = answers.find(r.name);
      if (it != answers.end()) record->ResultXML = it->second(*record);
    });
    forms::Driver::OnForm<kit::ErrorDialog>("frmError", [this](kit::ErrorDialog& d) {
      shown.push_back({d.lblErrNum.Caption(), d.lblErrStr.Text(), d.lblErrLoc.Caption()});
      forms::UserInput::Click(d.cmdCont);
    });
  }

  void Answer(const std::string& event, std::string xml) {
    answers[event] = [xml](const CalParams&) { return xml; };
  }
  // The answers of a whole start for a session of these privileges.
  void AnswerStart(const std::string& privileges) {
    Answer("GetSessionInfo", SessionXml(privileges));
    Answer("GetTranslationTable", PhrasesXml({"Status-Done,Done"}));
    Answer("GetProfiles", kProfilesXml);
    Answer("GetMasterData", MasterXml());
    Answer("GetTimeOut", TableXml("TimeOut", "TimeOut", {"30"}));
  }
  // The selection dialog answered with OK (after Steps, when given) at every start.
  void AcceptSelection(std::function<void(frmFilter&)> Steps = nullptr) {
    forms::Driver::OnForm<frmFilter>("frmFilter", [Steps](frmFilter& f) {
      if (Steps) Steps(f);
      forms::UserInput::Click(f.cmdOK);
    });
  }
  // The names of the requests raised, in order, progress texts left out.
  std::vector<std::string> Requests() const {
    std::vector<std::string> names;
    for (const auto& r : log)
      if (r.name != "status") names.push_back(r.name);
    return names;
  }
  std::vector<std::string> Statuses() const {
    std::vector<std::string> texts;
    for (const auto& r : log)
      if (r.name == "status") texts.push_back(r.text);
    return texts;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& r : log) n += r.name == event;
    return n;
  }
  forms::Button& Button(const char* key) { return *calendar->tbToolBar.Buttons().Item(std::string(key)); }
  bool HasButton(const char* key) { return calendar->tbToolBar.Buttons().Exists(std::string(key)); }
  forms::ButtonMenu& Menu(const char* button, const char* item) {
    return *Button(button).ButtonMenus().Item(std::string(item));
  }

  forms::Form form{"frmHost", "frmHost"};
  std::unique_ptr<Quenby> calendar;
  std::map<std::string, std::function<std::string(const CalParams&)>> answers;
  std::vector<Recorded> log;
  std::vector<Shown> shown;
};

}  // namespace qor::marrowby::test
