#include "Host/HostLib/CalendarHost.h"

#include <filesystem>
#include <sstream>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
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

std::string ErrorAnswer(int number, const std::string& text) {
  QorWebTable table;
  table.InitializeNew("Error", "ErrorNumber,ErrorDescription");
  auto row = table.AddRow();
  row->SetField(Variant("ErrorNumber"), std::to_string(number));
  row->SetField(Variant("ErrorDescription"), text);
  return table.XML();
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
    // The updated master data: the tables the update names, as a load would deliver them.
    RequestFields fields;
    for (const RequestField& f : request.Fields)
      if (f.Name == "TableNames" || f.Name == "FieldList" || f.Name == "BUID") fields.push_back(f);
    record.SetText("ResultXML", served->Answers().Find("GetMasterData", fields).Xml);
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
