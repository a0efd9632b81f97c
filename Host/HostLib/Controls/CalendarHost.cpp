#include "Host/HostLib/Controls/CalendarHost.h"

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/StandIns/ErrorAnswer.h"
#include "Host/HostLib/StandIns/MasterChange.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

struct CalendarHost::Refusals {
  std::deque<std::pair<int, std::string>> queued;
  std::string session;  // the file answering GetSessionInfo; empty: the folder's own
};

namespace {

constexpr int kCalendarWidthPx = 1280;
constexpr int kCalendarHeightPx = 800;
constexpr const char* kMasterData = "GetMasterData";

// The columns that identify a row of a master table, as the calendar keys the rows it
// changes. A technician's or unit's table ("User" or "BU" and what it assigns) is keyed by
// the member's UID (its first column) and the assignment's own columns; a model's list by
// model and member (its first two columns); any other table by its first column (a code,
// PTOPolicy's unit).
constexpr const char* kFamilies[] = {"Shift",     "RoutingArea", "PlantArea",  "MarketArea",
                                     "QuotaArea", "QuotaGroup",  "QuotaSource"};
constexpr std::pair<const char*, const char*> kMemberKeys[] = {{"BreakException", "ScheduleDate,StartTime"},
                                                               {"QuotaProficiency", "QuotaGroup"},
                                                               {"Skill", "SkillCode"},
                                                               {"SkillException", "StartDate,EndDate"}};
constexpr const char* kModelLists[] = {"RAMList", "QAMList", "QGMList", "QSMList", "PAMList", "MAMList"};

std::vector<std::string> KeyColumns(QorWebTable& table) {
  const std::string& name = table.Name();
  std::vector<std::string> keys{table.ColumnName(1)};
  for (const char* list : kModelLists)
    if (name == list) keys.push_back(table.ColumnName(2));
  const std::string assigned = name.rfind("User", 0) == 0 ? name.substr(4)
                               : name.rfind("BU", 0) == 0 ? name.substr(2)
                                                          : std::string();
  for (const std::string family : kFamilies) {
    if (assigned == family) keys.push_back("EffectiveDate");
    if (assigned == family + "Exception") keys.push_back("ScheduleDateStart");
  }
  for (const auto& [assignment, columns] : kMemberKeys)
    if (assigned == assignment)
      for (const std::string& column : Split(columns, ",")) keys.push_back(column);
  return keys;
}

// Applies an update to a copy of the kept master data: each table of ResultXML with its
// marker of Action, "#" rows stored by key, "-" rows deleted. The copy is kept only when the
// whole update applied, so an update that fails changes nothing.
void ApplyUpdate(AnswerFolder& answers, const RequestFields& fields) {
  QorWebData change;
  change.LoadXMLString(FieldValue(fields, "ResultXML"));
  const std::vector<std::string> markers = Split(FieldValue(fields, "Action"), ",");
  if (static_cast<int32_t>(markers.size()) != change.Count())
    Raise(err::InvalidProcedureCall, "CalendarHost",
          "The update marks " + std::to_string(markers.size()) + " tables of " + std::to_string(change.Count()));
  auto master = std::make_shared<QorWebData>();
  master->LoadXMLString(answers.Kept(kMasterData)->XML());
  for (int32_t i = 1; i <= change.Count(); ++i) {
    const std::string& marker = markers[i - 1];
    auto rows = change.Table(Variant(i));
    if (marker != "#" && marker != "-")
      Raise(err::InvalidProcedureCall, "CalendarHost", "The update marks the table " + rows->Name() + " " + marker);
    auto stored = master->Table(Variant(rows->Name()));
    MasterChange::Apply(*stored, *rows, KeyColumns(*stored),
                        marker == "#" ? MasterChange::Kind::Store : MasterChange::Kind::Remove);
  }
  answers.Keep(kMasterData, master);
}

void ReadScript(const std::string& folder, CalendarHost::Refusals& refusals) {
  const std::string path = (std::filesystem::path(folder) / "calendar.txt").string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  std::istringstream lines(TextFile::ReadAllBytes(path));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string verb;
    int error = 0;
    words >> verb >> error;
    if (verb == "session") {
      std::istringstream names(text.substr(verb.size()));
      std::string file, more;
      names >> file >> more;
      if (!file.empty() && more.empty() && std::filesystem::is_regular_file(std::filesystem::path(folder) / file, ec)) {
        refusals.session = file;
        continue;
      }
    }
    std::string description;
    std::getline(words, description);
    if (verb != "refuse-update" || error == 0)
      qor::Raise(err::InvalidProcedureCall, "CalendarHost",
                 "calendar.txt line " + std::to_string(number) + ": not a host line: " + text);
    refusals.queued.emplace_back(error, Trim(description));
  }
}

}  // namespace

std::shared_ptr<CalendarHost::Refusals> CalendarHost::Serve(ControlHost& host) {
  auto refusals = std::make_shared<Refusals>();
  ReadScript(host.Answers().Folder(), *refusals);
  ControlHost* served = &host;
  host.Intercept = [served, refusals](const LoggedRequest& request, kit::RequestRecord& record) {
    if (request.Event == "GetSessionInfo" && !refusals->session.empty()) {
      record.SetText("ResultXML",
                     TextFile::ReadAllBytes((std::filesystem::path(served->Answers().Folder()) / refusals->session).string()));
      return true;
    }
    if (request.Event != "PutMasterData") return false;
    if (!refusals->queued.empty()) {
      const auto [number, text] = refusals->queued.front();
      refusals->queued.pop_front();
      record.SetText("ResultXML", ErrorAnswer(number, text));
      return true;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(served->Answers().Folder()) / "PutMasterData.xml", ec))
      return false;
    // The master data as updated: the tables the update names, as a load would deliver them.
    // An update the stand-in cannot apply is answered as a refusal, and logged.
    LoggedRequest* logged = served->Answering(request);
    try {
      ApplyUpdate(served->Answers(), request.Fields);
      RequestFields fields;
      for (const RequestField& f : request.Fields)
        if (f.Name == "TableNames" || f.Name == "FieldList" || f.Name == "BUID") fields.push_back(f);
      const Answer answer = served->Answers().Find(kMasterData, fields);
      record.SetText("ResultXML", answer.Xml);
      if (logged) ControlHost::NoteAnswer(*logged, answer);
    } catch (const Error& e) {
      record.SetText("ResultXML", ErrorAnswer(e.Number(), e.Description()));
      if (logged) ControlHost::NoteError(*logged, e);
    }
    return true;
  };
  return refusals;
}

const ControlKind& CalendarHost::Kind() {
  static const ControlKind kind{
      "calendar",
      "Marrowby51",
      marrowby::IQuenby::ClassName,
      [](const com::Object& o) -> std::shared_ptr<kit::HostedControl> { return o.As<marrowby::IQuenby>(); },
      kCalendarWidthPx,
      kCalendarHeightPx,
      "ResultXML",
      "",
      "",
      nullptr,
      [](ControlHost& host) {
        Serve(host);
        host.Control().ResetControl();
      },
      nullptr};
  return kind;
}

CalendarHost::CalendarHost(const std::string& dataFolder)
    : host_(Kind(), dataFolder), calendar_(host_.Object().As<marrowby::IQuenby>().get()), refusals_(Serve(host_)) {}

void CalendarHost::RefuseNextUpdate(int number, std::string text) { refusals_->queued.emplace_back(number, std::move(text)); }

}  // namespace qor::host
