#pragma once
// The scorecard's test fixture: a scorecard started as a host starts it (a translation table,
// the language, the session's units, the profile answers given inside the events), a log of
// its events, the error dialogs it showed, fixture "PLYData" messages built from tables, and
// the grids as text.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Color.h"
#include "Web/Pellory/Common/frmError.h"
#include "Web/Pellory/Scorecard/Pellory.h"
#include "testing/HeadlessUi.h"

namespace qor::pellory::test {

// The tables of one data message, as row lines ("BUID,BUDesc,ParentBUID" and so on).
struct Message {
  std::vector<std::string> units, types, classes, formats{"EN,h:mm AM/PM"}, general, details;
  std::string refreshMinutes = "5";
  std::string unitsHead = "BUID,BUDesc,ParentBUID";
  std::vector<std::string> leaveOut;  // tables the message does not carry
};

inline std::string TableXml(const std::string& name, const std::string& head, const std::vector<std::string>& rows) {
  QorWebTable t;
  t.InitializeNew(name, head);
  for (const std::string& r : rows) t.AddRowQuick(r);
  const std::string xml = t.XML();
  return xml.substr(xml.find("<WebTable"));
}

inline std::string MessageXml(const Message& m) {
  auto table = [&](const std::string& name, const std::string& head, const std::vector<std::string>& rows) {
    for (const std::string& out : m.leaveOut)
      if (out == name) return std::string();
    return TableXml(name, head, rows);
  };
  const std::string counters =
      "WOOpen,WOWarning,WOJeopardy,WOLate,WOCompleted,WOCanceled,WONotDone,"
      "PtsOpen,PtsWarning,PtsJeopardy,PtsLate,PtsCompleted,PtsCanceled,PtsNotDone";
  return "<WebMessage wmName=\"PLYData\" wmVersion=\"1\" wmJeopardyThreshold=\"30\" wmDBRefreshInterval=\"" +
         m.refreshMinutes + "\"><WebData>" + table("BusinessUnits", m.unitsHead, m.units) +
         table("JobTypes", "JobType,JobTypeDesc", m.types) + table("JobClasses", "JobClass,JobClassDesc", m.classes) +
         table("RegionalFormats", "languageCode,timeformat", m.formats) +
         table("BUGeneralInfo", "BUID,BUDesc,TechCount,HoursWorked,HoursRemaining", m.general) +
         table("BUDetailsInfo", "BUID,JobType,JobClass," + counters, m.details) + "</WebData></WebMessage>";
}

inline Variant WebMessage(const std::string& xml) {
  auto message = std::make_shared<QorWebMessage>();
  message->LoadXMLString(xml);
  return Variant(ObjectRef(message));
}

// A tree # > N (N1, N2 > N2a), S; figures for N1, N2, N2a and S.
inline Message Sample() {
  Message m;
  m.units = {"#,Velden,", "N,North,#", "N1,North One,N", "N2,North Two,N", "N2a,North Two A,N2", "S,South,#",
             "X,Empty,#"};
  m.types = {"INST,Installation", "REPR,Repair", "AUDT,Audit"};
  m.classes = {"RES,Residential", "BUS,Business"};
  m.general = {"N1,North One,4,8,16", "N2,North Two,2,4,8", "N2a,North Two A,1,2,6", "S,South,3,0,0"};
  m.details = {"N1,INST,RES,1,0,0,0,2,0,0,4,0,0,0,8,0,0",  "N1,REPR,BUS,3,1,0,0,1,0,0,6,2,0,0,2,0,0",
               "N2,INST,RES,2,0,1,0,1,0,0,8,0,4,0,4,0,0",  "N2a,INST,BUS,1,0,0,0,1,0,0,4,0,0,0,4,0,0",
               "S,REPR,RES,0,0,0,0,3,0,0,0,0,0,0,6,0,0",   "S,AUDT,RES,0,0,0,0,0,1,0,0,0,0,0,0,2,0"};
  return m;
}

// A stored profile: its "PLYSelect" row ("BUList,SummaryOption,DisplayByWorkOrders") and
// its "CollapsedNodes" rows ("ID,List"), each table left out when not given.
struct Profile {
  std::string id;
  std::optional<std::string> select;
  std::optional<std::vector<std::string>> nodes;
};

inline std::string ProfilesXml(const std::vector<Profile>& list) {
  QorWebProfiles profiles;
  for (const Profile& spec : list) {
    std::shared_ptr<QorWebData> data = profiles.AddProfile(spec.id)->WebData();
    if (spec.select) data->AddTable("PLYSelect", "BUList,SummaryOption,DisplayByWorkOrders")->AddRowQuick(*spec.select);
    if (spec.nodes) {
      std::shared_ptr<QorWebTable> t = data->AddTable("CollapsedNodes", "ID,List");
      for (const std::string& r : *spec.nodes) t->AddRowQuick(r);
    }
  }
  return profiles.XML();
}

// A profile-ID list answer.
inline std::string IdsXml(const std::vector<std::string>& names) {
  std::string xml = "<ProfileIDs>";
  for (const std::string& n : names) xml += "<ProfileID>" + n + "</ProfileID>";
  return xml + "</ProfileIDs>";
}

// One event as the host received it.
struct Raised {
  int id = 0;
  PLYParams params;
  std::string text;
};

class ScorecardTest : public qor::test::HeadlessUiTest {
 protected:
  ScorecardTest() : HeadlessUiTest(Date{DateSerial(2025, 3, 18).serial + TimeSerial(8, 20, 0).serial}) {
    Make();
    forms::Driver::OnForm<frmError>("frmError", [this](frmError& d) {
      errors.push_back(d.lblErrNum.Caption() + "|" + d.lblErrStr.Text() + "|" + d.lblErrLoc.Caption());
      if (whileError) whileError();
      forms::UserInput::Click(d.cmdCont);
    });
  }
  ~ScorecardTest() override { sc.reset(); }

  // A fresh scorecard whose events the fixture logs (and answers inside when asked).
  void Make() {
    sc = std::make_unique<Pellory>();
    sc->Move(0, 0, 1280 * 15, 800 * 15);
    sc->Events().ConnectAll([this](int id, PLYParams* params, const std::string* text) {
      Raised r{id, params ? *params : PLYParams{}, text ? *text : std::string()};
      raised.push_back(r);
      if (!answerInside) return;
      std::string xml;
      std::string function(Pellory::Requests::Events.Name(id));
      if (id == 4 || id == 3) sc->ReceiveProfileResponse(xml, function);
    });
  }

  // Initialize with phrases ("code,text" lines), the language and the session's units.
  void Start(const std::vector<std::string>& phrases = {}, std::vector<std::string> units = {"N", "N2", "S"},
             std::string language = "EN") {
    QorWebTable trans;
    trans.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
    for (const std::string& p : phrases) trans.AddRowQuick(p);
    sc->Initialize(trans);
    sc->SetRegionalFormatInfo(language);
    sc->SetSessionBUIDList(units);
  }
  void Push(const Message& m) {
    Variant v = WebMessage(MessageXml(m));
    sc->ReceiveMessage(v, Variant(int32_t{0}), Variant(std::string()));
  }
  void Stopped() {
    auto message = std::make_shared<QorWebMessage>();
    message->SetName("PLYServerStopped");
    Variant v{ObjectRef(message)};
    sc->ReceiveMessage(v, Variant(int32_t{0}), Variant(std::string()));
  }
  // Selects exactly the units of lvBU named (by code).
  void SelectUnits(const std::vector<std::string>& ids) {
    for (const auto& item : sc->lvBU.ListItems()) {
      bool on = false;
      for (const std::string& id : ids) on = on || item->Key() == "_" + id;
      item->SetSelected(on);
    }
  }
  // The person clicks toolbar button index (its drop-down arrow when asked).
  void ClickTool(int index, bool arrow = false) {
    const forms::Button& b = *sc->tbMain.Buttons().Item(index);
    const gfx::Rect r = arrow ? sc->tbMain.DropDownRect(b) : sc->tbMain.ButtonRect(b);
    forms::UserInput::ClickAt(sc->tbMain, static_cast<float>((r.Left + r.Width() / 2) * 15),
                              static_cast<float>((r.Top + r.Height() / 2) * 15));
  }
  // The host answers a profile request.
  void Answer(const std::string& function, std::string xml) {
    std::string name = function;
    sc->ReceiveProfileResponse(xml, name);
  }
  // Starts without answers inside, then answers the list and the first profiles.
  void StartWith(const std::string& firstProfiles, const std::vector<std::string>& names = {"Default"}) {
    answerInside = false;
    Start();
    Answer("GetProfileList", IdsXml(names));
    Answer("GetProfiles", firstProfiles);
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const Raised& r : raised) ids.push_back(r.id);
    return ids;
  }

  // Row r of a grid: key, node level (N<level>) or "-", the red part of its own back colour
  // and its bold in column style (when set), then the texts of the columns from `from`,
  // joined by "|".
  static std::string Row(forms::OutlineGrid& g, int r, int from, int style) {
    std::string s = g.RowKey(r) + (g.IsNodeRow(r) ? " N" + std::to_string(g.RowLevel(r)) : " -");
    g.SetRow(r);
    g.SetCol(style);
    if (g.CellBackColor() != 0) s += " bg" + std::to_string(g.CellBackColor() & 0xFF);
    if (g.CellFontBold()) s += " b";
    s += " :";
    for (int c = from; c < g.ColCount(); ++c) s += (c == from ? "" : "|") + g.CellText(r, c);
    return s;
  }
  static std::vector<std::string> Dump(forms::OutlineGrid& g, int from, int style) {
    std::vector<std::string> rows;
    for (int r = 2; r < g.RowCount(); ++r) rows.push_back(Row(g, r, from, style));
    return rows;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> v;
    for (const forms::Label* l :
         {&sc->lblTechCount(1), &sc->lblHrsWorked(1), &sc->lblHrsRemaining(1), &sc->lblWODone(1), &sc->lblWOOpen(1),
          &sc->lblPtsDone(1), &sc->lblPtsOpen(1), &sc->lblWOsPerHrToday, &sc->lblWOsPerHrReq, &sc->lblPtsPerHrToday,
          &sc->lblPtsPerHrReq})
      v.push_back(l->Caption());
    return v;
  }

  std::unique_ptr<Pellory> sc;
  std::vector<Raised> raised;
  std::vector<std::string> errors;
  bool answerInside = true;
  std::function<void()> whileError;
};

}  // namespace qor::pellory::test
