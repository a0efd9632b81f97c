#include "Host/HostLib/Controls/ScorecardHost.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/Controls/RunControl.h"
#include "Host/HostLib/Script/ScriptTargets.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/CommonDialog.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/OutlineGrid.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"
#include "Platform/System/DocumentOpener.h"
#include "Platform/Gfx/Printer.h"

namespace qor::host {

namespace {

constexpr int kScorecardWidthPx = 1280;
constexpr int kScorecardHeightPx = 800;

// The control of the window named name, with index when given ("optBU(1)").
forms::Control* Find(forms::Control& window, const std::string& spec) { return ScriptTargets::Find(window, spec); }

// A file of the answer folder.
std::string PathIn(const AnswerFolder& folder, const std::string& file) {
  return (std::filesystem::path(folder.Folder()) / file).string();
}

}  // namespace

const ControlKind& ScorecardHost::Kind() {
  static const ControlKind kind = [] {
    ControlKind k{"scorecard",
                  "Pellory",
                  pellory::IPellory::ClassName,
                  [](const com::Object& o) -> std::shared_ptr<kit::HostedControl> { return o.As<pellory::IPellory>(); },
                  kScorecardWidthPx,
                  kScorecardHeightPx,
                  "ResultXML",
                  "",
                  ""};
    k.Start = [](ControlHost& host) { StartLive(host); };
    return k;
  }();
  return kind;
}

namespace {

// The host's own lines of the folder's scorecard.txt: what the dispatch application and the
// data server do. A person's lines are the person's to do on the live page.
struct HostLines {
  std::string language = "EN";
  std::vector<std::string> units;
  std::string firstClock;
  std::vector<std::pair<std::string, std::string>> messages;  // the clock of the line before (or none), the file
};

HostLines ReadHostLines(const AnswerFolder& folder) {
  HostLines lines;
  const std::string script = PathIn(folder, "scorecard.txt");
  std::error_code ec;
  std::string clock;
  if (std::filesystem::is_regular_file(script, ec)) {
    std::istringstream in(TextFile::ReadAllBytes(script));
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string verb, word;
      std::vector<std::string> args;
      words >> verb;
      while (words >> word) args.push_back(word);
      if (verb == "language" && args.size() == 1) lines.language = args[0];
      if (verb == "units") lines.units = args;
      if (verb == "clock" && !args.empty()) {
        clock = Trim(line.substr(line.find(verb) + verb.size()));
        if (lines.firstClock.empty()) lines.firstClock = clock;
      }
      if (verb == "message" && args.size() == 1) lines.messages.emplace_back(clock, args[0]);
    }
  }
  if (!lines.messages.empty()) return lines;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Folder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("PLYData-") && name.ends_with(".xml")) files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) lines.messages.emplace_back(std::string(), file);
  return lines;
}

// The grid the person saved (Save: the file dialog, then the CSV written, all inside the
// toolbar's click) is handed on as a saved file, which a live page offers as a download. A
// cancelled dialog leaves the file of the last save, which is not handed on again.
void OfferSavedGrids(forms::Control& window) {
  auto* bar = dynamic_cast<forms::Toolbar*>(Find(window, "tbMain"));
  auto* dialog = dynamic_cast<forms::CommonDialog*>(Find(window, "cmdlg"));
  if (!bar || !dialog) Raise(err::InvalidProcedureCall, "ScorecardHost", "no toolbar tbMain or dialog cmdlg to save from");
  auto last = std::make_shared<std::pair<std::string, std::filesystem::file_time_type>>();
  bar->ButtonClick.Connect([dialog, last](forms::Button& button) {
    if (button.Key() != "SaveGrid" || dialog->FileName().empty()) return;
    const std::string file = dialog->FileName();
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec || (last->first == file && last->second == written)) return;
    *last = {file, written};
    sys::DocumentOpener::Saved(file);
  });
}

}  // namespace

void ScorecardHost::StartLive(ControlHost& host) {
  const HostLines lines = ReadHostLines(host.Answers());
  std::shared_ptr<ScorecardHost> stand(new ScorecardHost(host));
  // The host keeps the stand-in: its requests are answered by it for as long as it stands.
  host.Intercept = [stand, answer = std::move(host.Intercept)](const LoggedRequest& r, kit::RequestRecord& record) {
    return answer(r, record);
  };
  Date started{};
  if (!lines.firstClock.empty()) {
    started = CDate(Variant(lines.firstClock));
    Clock::UseSystemFrom(started);
  }
  stand->Start(lines.language, lines.units);
  OfferSavedGrids(stand->Scorecard().Window());
  EventLoop& loop = EventLoop::Current();
  for (const auto& [clock, file] : lines.messages) {
    const double due = clock.empty() ? 0 : (CDate(Variant(clock)).serial - started.serial) * 86400000.0;
    if (due <= 0) {
      stand->Push(file);
      continue;
    }
    // The data server sends it once the clock has come to its line; the timer goes with it.
    auto timer = std::make_shared<EventLoop::TimerId>();
    *timer = loop.CreateTimer(
        static_cast<int64_t>(due),
        [weak = std::weak_ptr<ScorecardHost>(stand), file = file, timer] {
          // Taken out first: destroying the timer ends this function's captures.
          const std::shared_ptr<ScorecardHost> s = weak.lock();
          const std::string name = file;
          EventLoop::Current().DestroyTimer(*timer);
          if (s) s->Push(name);
        },
        true);
  }
}

ScorecardHost::ScorecardHost(const std::string& dataFolder)
    : owned_(std::make_unique<ControlHost>(Kind(), dataFolder)),
      host_(*owned_),
      scorecard_(host_.Object().As<pellory::IPellory>().get()),
      profiles_(std::make_shared<QorWebProfiles>()) {
  Serve();
}

ScorecardHost::ScorecardHost(ControlHost& host)
    : host_(host), live_(true), scorecard_(host_.Object().As<pellory::IPellory>().get()),
      profiles_(std::make_shared<QorWebProfiles>()) {
  Serve();
}

void ScorecardHost::Serve() {
  // The run's profiles: those stored in the folder, and an empty one for each other name listed.
  std::error_code ec;
  if (const std::string stored = PathIn(host_.Answers(), "GetProfiles.xml"); std::filesystem::is_regular_file(stored, ec))
    profiles_->LoadXMLFile(stored);
  if (const std::string list = PathIn(host_.Answers(), "GetProfileList.xml"); std::filesystem::is_regular_file(list, ec)) {
    const std::string text = TextFile::ReadAllBytes(list);
    for (size_t at = text.find("<ProfileID>"); at != std::string::npos; at = text.find("<ProfileID>", at + 1)) {
      const size_t from = at + std::string("<ProfileID>").size();
      const std::string name = Trim(text.substr(from, text.find("</ProfileID>", from) - from));
      if (!profiles_->Exists(name)) profiles_->AddProfile(name);
    }
  }
  // An error dialog the scorecard shows is logged and closed with Continue; a person answers
  // it on the live page.
  if (!live_) forms::Driver::OnForm("frmError", [this](forms::Form& d) {
    RequestFields fields;
    for (const char* name : {"lblErrNum", "lblErrStr", "lblErrLoc"})
      if (forms::Control* c = Find(d, name)) {
        if (auto* label = dynamic_cast<forms::Label*>(c)) fields.push_back({name, label->Caption()});
        if (auto* box = dynamic_cast<forms::TextBox*>(c)) fields.push_back({name, box->Text()});
      }
    Log().Add(0, "ErrorDialog", fields);
    forms::UserInput::PressKey(forms::vbKeyReturn, 0, &d);
  });
  // The scorecard reads no answer inside its events: each profile answer goes back through
  // ReceiveProfileResponse, after the event has returned unless AnswerInside says otherwise.
  host_.Intercept = [this](const LoggedRequest& request, kit::RequestRecord&) {
    // "ClientReady" and the drill-down requests are only logged, with their fields.
    if (request.Event == "PostRequest" || request.Event == "GetDetails") return true;
    std::string answer;
    try {
      answer = AnswerProfiles(request);
    } catch (const Error& e) {
      Log().Entry(Log().Entries().size() - 1).AnswerError = "error " + std::to_string(e.Number()) + ": " + e.Description();
      return true;
    }
    LoggedRequest& logged = Log().Entry(Log().Entries().size() - 1);
    std::vector<std::string> names;
    for (const auto& profile : profiles_->NewEnum()) names.push_back(profile->ProfileID());
    logged.AnswerFile = "the run's profiles (" + Join(names, ", ") + ")";
    logged.AnswerAsItStands = true;
    if (AnswerInside) {
      std::string xml = answer;
      std::string function = request.Event;
      scorecard_->ReceiveProfileResponse(xml, function);
    } else {
      pending_.emplace_back(request.Event, answer);
      // Live, nothing else answers them: they go once the request's event has returned.
      if (live_)
        EventLoop::Current().Post([this, alive = std::weak_ptr<bool>(alive_)] {
          if (!alive.expired()) AnswerPending();
        });
    }
    return true;
  };
}

void ScorecardHost::Start(const std::string& language, std::vector<std::string> units) {
  forms::UserControl& window = scorecard_->Window();
  window.Move(0, 0, kScorecardWidthPx * forms::Screen::TwipsPerPixelX(), kScorecardHeightPx * forms::Screen::TwipsPerPixelY());
  QorWebTable table;
  const std::string file = PathIn(host_.Answers(), "TranslationTable-" + language + ".xml");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    table.LoadXMLFile(file);
  } else {
    table.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
  }
  scorecard_->Initialize(table);
  std::string lang = language;
  scorecard_->SetRegionalFormatInfo(lang);
  scorecard_->SetSessionBUIDList(units);
  AnswerPending();
}

void ScorecardHost::AnswerPending() {
  while (!pending_.empty()) {
    auto [function, xml] = pending_.front();
    pending_.erase(pending_.begin());
    scorecard_->ReceiveProfileResponse(xml, function);
  }
}

void ScorecardHost::PushMessage(Variant message, const std::string& name, const std::string& file) {
  LoggedRequest& entry = Log().Add(0, "ReceiveMessage", {{"wmName", name}});
  entry.AnswerFile = file;
  entry.AnswerAsItStands = !file.empty();
  // A host that shows the log as it grows (the live page) hears of the host's own entries too.
  if (host_.Logged) host_.Logged(entry);
  scorecard_->ReceiveMessage(message, Variant(int32_t{0}), Variant(std::string()));
  AnswerPending();
}

void ScorecardHost::Push(const std::string& file) {
  auto message = std::make_shared<QorWebMessage>();
  message->LoadXMLFile(PathIn(host_.Answers(), file));
  const std::string name = message->Name();
  PushMessage(Variant(ObjectRef(message)), name, file);
}

void ScorecardHost::PushServerStopped() {
  auto message = std::make_shared<QorWebMessage>();
  message->SetName("PLYServerStopped");
  PushMessage(Variant(ObjectRef(message)), "PLYServerStopped", "");
}

std::string ScorecardHost::ProfileIDs() const {
  std::string xml = "<ProfileIDs>";
  for (const auto& profile : profiles_->NewEnum()) xml += "<ProfileID>" + profile->ProfileID() + "</ProfileID>";
  return xml + "</ProfileIDs>";
}

void ScorecardHost::StoreProfiles(const std::string& xml) {
  QorWebProfiles sent;
  sent.LoadXMLString(xml);
  for (const auto& profile : sent.NewEnum()) {
    if (profiles_->Exists(profile->ProfileID())) profiles_->RemoveProfile(Variant(profile->ProfileID()));
    profiles_->InsertProfile(profile);
  }
}

std::string ScorecardHost::AnswerProfiles(const LoggedRequest& request) {
  const std::string& name = FieldValue(request.Fields, "ProfileName");
  if (request.Event == "GetProfiles") {
    QorWebProfiles answer;
    if (profiles_->Exists(name)) answer.InsertProfile(profiles_->Profile(Variant(name)));
    return answer.XML();
  }
  if (request.Event == "PutProfiles" || request.Event == "SaveProfileAs") {
    StoreProfiles(FieldValue(request.Fields, "ProfilesXML"));
  } else if (request.Event == "AddProfiles") {
    if (!profiles_->Exists(name)) profiles_->AddProfile(name);
  } else if (request.Event == "RemoveProfiles") {
    if (profiles_->Exists(name)) profiles_->RemoveProfile(Variant(name));
  } else if (request.Event != "GetProfileList") {
    Raise(err::InvalidProcedureCall, "ScorecardHost", "no answer for " + request.Event);
  }
  return ProfileIDs();
}

void ScorecardHost::RunScript(const std::string& outFolder, std::ostream& out) {
  const ScriptedActions script = ScriptedActions::Load(PathIn(host_.Answers(), "scorecard.txt"));
  std::string language = "EN";
  std::vector<std::string> units;
  ScriptedActions::Hooks hooks;
  hooks.start = [&] { Start(language, units); };
  hooks.host = [&](const ScriptedActions::Step& s) {
    if (s.verb == "language") {
      language = s.name;
    } else if (s.verb == "units") {
      units = Split(s.text, " ");
      if (s.text.empty()) units.clear();
    } else if (s.verb == "message") {
      Push(s.name);
    } else if (s.verb == "stopped") {
      PushServerStopped();
    } else {
      Raise(err::InvalidProcedureCall, "ScorecardHost",
            "scorecard.txt line " + std::to_string(s.line) + ": the scorecard's host takes no " + s.verb);
    }
  };
  // What the profile requests asked is answered after each step, as the host answers once a
  // request's event has returned; a picture shows what the loop still held drawn.
  hooks.settle = [this] { AnswerPending(); };
  hooks.beforePicture = [] { EventLoop::Current().DoEvents(); };
  hooks.out = &out;
  if (const std::string failed = script.Run(scorecard_->Window(), hooks, outFolder); !failed.empty())
    Raise(err::InvalidProcedureCall, "ScorecardHost", "scorecard.txt: " + failed);
}

int RunScorecard(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
                 std::ostream& out, std::ostream& err) {
  return RunCommand(kind, err, [&] {
    std::filesystem::create_directories(outFolder);
    ScorecardHost host(dataFolder);
    host.RunScript(outFolder, out);
    const std::string log = (std::filesystem::path(outFolder) / "requests.log").string();
    host.Log().WriteFile(log);
    out << kind.Command << ": " << (host.Scorecard().IsStarted() ? "started" : "not started") << ", "
        << host.Log().Entries().size() << " entries\nwrote " << log << "\n";
    return 0;
  });
}

}  // namespace qor::host
