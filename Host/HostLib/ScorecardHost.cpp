/*
 * Plays a script against the scorecard control and keeps the run's profiles in memory in place of
 * a server. Requests of the control reach the Intercept set in the constructor, which changes or
 * reads profiles_ through AnswerProfiles and queues the answer in pending_. AnswerPending hands
 * the queued answers back once the control's event has returned; Start, PushMessage and each line
 * of RunScript end with it. The other methods act as a person would, finding a control by name and
 * clicking the middle of a part. RunScorecard wraps it all as a command and writes the log at the
 * end.
 */
#include "Host/HostLib/ScorecardHost.h"

#include <filesystem>
#include <sstream>

#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/RunControl.h"
#include "Host/HostLib/ScriptTargets.h"
#include "Platform/Forms/Button.h"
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
#include "Platform/Gfx/Printer.h"

namespace qor::host {

namespace {

constexpr int kScorecardWidthPx = 1280;
constexpr int kScorecardHeightPx = 800;

// A press and release in the middle of a part given in the control's pixels.
void ClickPart(forms::Control& control, const gfx::Rect& part, int shift = 0) {
  // The middle is found in pixels and then turned into twips: a part at Left 10 with a width of 20
  // is clicked at pixel 20, which is 300 at 15 twips a pixel.
  const float x = static_cast<float>((part.Left + part.Width() / 2) * forms::Screen::TwipsPerPixelX());
  const float y = static_cast<float>((part.Top + part.Height() / 2) * forms::Screen::TwipsPerPixelY());
  forms::UserInput::ClickAt(control, x, y, shift);
}

// The control of the window named name, with index when given ("optBU(1)").
forms::Control* Find(forms::Control& window, const std::string& spec) { return ScriptTargets::Find(window, spec); }

// The row of key, scrolled into view first when it is not shown (the person scrolls to it);
// -1 when no row has that key.
int ScrollTo(forms::OutlineGrid& grid, const std::string& key) {
  const int row = grid.FindRowByKey(key);
  EventLoop::Current().DoEvents();
  if (row >= 0 && !grid.RowIsVisible(row)) {
    grid.SetTopRow(row);
    // The events run again after the scroll, before the callers ask the grid where the row is.
    EventLoop::Current().DoEvents();
  }
  return row;
}

// A file of the answer folder.
std::string PathIn(const AnswerFolder& folder, const std::string& file) {
  return (std::filesystem::path(folder.Folder()) / file).string();
}

}  // namespace

const ControlKind& ScorecardHost::Kind() {
  // Made once, at the first call, and kept until the program ends, so the reference stays good for
  // every caller.
  static const ControlKind kind{
      "scorecard",
      "Pellory",
      pellory::IPellory::ClassName,
      [](const com::Object& o) -> std::shared_ptr<kit::HostedControl> { return o.As<pellory::IPellory>(); },
      kScorecardWidthPx,
      kScorecardHeightPx,
      "ResultXML",
      "",
      ""};
  return kind;
}

ScorecardHost::ScorecardHost(const std::string& dataFolder)
    : host_(Kind(), dataFolder),
      scorecard_(host_.Object().As<pellory::IPellory>().get()),
      profiles_(std::make_shared<QorWebProfiles>()) {
  // The run's profiles: those stored in the folder, and an empty one for each other name listed.
  std::error_code ec;
  // The stored profiles are loaded before the list is read, so that a listed name that is already
  // stored keeps its contents instead of getting an empty profile.
  if (const std::string stored = PathIn(host_.Answers(), "GetProfiles.xml"); std::filesystem::is_regular_file(stored, ec))
    profiles_->LoadXMLFile(stored);
  if (const std::string list = PathIn(host_.Answers(), "GetProfileList.xml"); std::filesystem::is_regular_file(list, ec)) {
    const std::string text = TextFile::ReadAllBytes(list);
    // The list is searched as plain text. The tag is 11 characters long, so one found at 30 has
    // its name from 41, and an end tag at 44 gives a name of three characters. The outer
    // ProfileIDs tag does not match, having an s where the closing bracket is looked for.
    for (size_t at = text.find("<ProfileID>"); at != std::string::npos; at = text.find("<ProfileID>", at + 1)) {
      const size_t from = at + std::string("<ProfileID>").size();
      const std::string name = Trim(text.substr(from, text.find("</ProfileID>", from) - from));
      if (!profiles_->Exists(name)) profiles_->AddProfile(name);
    }
  }
  // An error dialog the scorecard shows is logged and closed with Continue.
  forms::Driver::OnForm("frmError", [this](forms::Form& d) {
    RequestFields fields;
    for (const char* name : {"lblErrNum", "lblErrStr", "lblErrLoc"})
      if (forms::Control* c = Find(d, name)) {
        // Each part may be a label or a text box, and its text is read accordingly; a part the
        // dialog lacks is left out of the entry.
        if (auto* label = dynamic_cast<forms::Label*>(c)) fields.push_back({name, label->Caption()});
        if (auto* box = dynamic_cast<forms::TextBox*>(c)) fields.push_back({name, box->Text()});
      }
    Log().Add(0, "ErrorDialog", fields);
    // Enter goes last, after the dialog's texts have been read and logged.
    forms::UserInput::PressKey(forms::vbKeyReturn, 0, &d);
  });
  // The scorecard reads no answer inside its events: each profile answer goes back through
  // ReceiveProfileResponse, after the event has returned unless AnswerInside says otherwise.
  host_.Intercept = [this](const LoggedRequest& request, kit::RequestRecord&) {
    // "ClientReady" and the drill-down requests are only logged, with their fields.
    if (request.Event == "PostRequest" || request.Event == "GetDetails") return true;
    std::string answer;
    // An error while answering is noted in the log as the request's answer, and the scorecard gets
    // no response to that request.
    try {
      answer = AnswerProfiles(request);
    } catch (const Error& e) {
      Log().Entry(Log().Entries().size() - 1).AnswerError = "error " + std::to_string(e.Number()) + ": " + e.Description();
      return true;
    }
    // The last entry is taken as the request being handled, which holds because AnswerProfiles
    // adds nothing to the log.
    LoggedRequest& logged = Log().Entry(Log().Entries().size() - 1);
    std::vector<std::string> names;
    // The names are gathered after the request has been carried out, so the log shows the profiles
    // as the request left them.
    for (const auto& profile : profiles_->NewEnum()) names.push_back(profile->ProfileID());
    // This is a description rather than a file name. With AnswerAsItStands set, the log's text
    // prints it without counts of tables and rows.
    logged.AnswerFile = "the run's profiles (" + Join(names, ", ") + ")";
    logged.AnswerAsItStands = true;
    // Inside, the scorecard gets the response while its own request event is still running;
    // otherwise the response waits in pending_ for the next AnswerPending.
    if (AnswerInside) {
      std::string xml = answer;
      std::string function = request.Event;
      scorecard_->ReceiveProfileResponse(xml, function);
    } else {
      pending_.emplace_back(request.Event, answer);
    }
    return true;
  };
}

// Sizes the window, then gives the scorecard its phrases, its regional format and its units, in
// that order. Profile requests raised on the way are answered at the end.
void ScorecardHost::Start(const std::string& language, std::vector<std::string> units) {
  forms::UserControl& window = scorecard_->Window();
  window.Move(0, 0, kScorecardWidthPx * forms::Screen::TwipsPerPixelX(), kScorecardHeightPx * forms::Screen::TwipsPerPixelY());
  QorWebTable table;
  const std::string file = PathIn(host_.Answers(), "TranslationTable-" + language + ".xml");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    table.LoadXMLFile(file);
  } else {
    // Without a table for the language the scorecard gets an empty one with the same two columns,
    // so a missing translation does not stop the run.
    table.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
  }
  scorecard_->Initialize(table);
  std::string lang = language;
  scorecard_->SetRegionalFormatInfo(lang);
  scorecard_->SetSessionBUIDList(units);
  AnswerPending();
}

// Delivers the answers in the order of their requests. A response may make the scorecard ask
// again, which adds to pending_ during the call; so each answer is copied and removed before it is
// delivered, and the loop goes on until none is left.
void ScorecardHost::AnswerPending() {
  while (!pending_.empty()) {
    auto [function, xml] = pending_.front();
    pending_.erase(pending_.begin());
    scorecard_->ReceiveProfileResponse(xml, function);
  }
}

void ScorecardHost::PushMessage(Variant message, const std::string& name, const std::string& file) {
  // Logged before the message is delivered, so that the requests it sets off come after it in the
  // log. The entry is filled in at once for the same reason: delivery may add further entries.
  LoggedRequest& entry = Log().Add(0, "ReceiveMessage", {{"wmName", name}});
  entry.AnswerFile = file;
  // With no file name the log prints no answer line, as for a message made in memory.
  entry.AnswerAsItStands = !file.empty();
  scorecard_->ReceiveMessage(message, Variant(int32_t{0}), Variant(std::string()));
  AnswerPending();
}

void ScorecardHost::Push(const std::string& file) {
  auto message = std::make_shared<QorWebMessage>();
  message->LoadXMLFile(PathIn(host_.Answers(), file));
  // The name in the log is the one the loaded message carries, not the file's name.
  const std::string name = message->Name();
  PushMessage(Variant(ObjectRef(message)), name, file);
}

void ScorecardHost::PushServerStopped() {
  auto message = std::make_shared<QorWebMessage>();
  message->SetName("PLYServerStopped");
  PushMessage(Variant(ObjectRef(message)), "PLYServerStopped", "");
}

void ScorecardHost::Click(const std::string& control) {
  forms::Control* c = Find(scorecard_->Window(), control);
  if (!c) Raise(err::InvalidProcedureCall, "ScorecardHost", "no control " + control);
  forms::UserInput::Click(*c);
}

// The list of names that answers each profile request except GetProfiles, which gets the profile
// itself.
std::string ScorecardHost::ProfileIDs() const {
  std::string xml = "<ProfileIDs>";
  for (const auto& profile : profiles_->NewEnum()) xml += "<ProfileID>" + profile->ProfileID() + "</ProfileID>";
  return xml + "</ProfileIDs>";
}

// Merges the sent profiles into the run's: with A and B held and B and C sent, A stays, B is
// replaced and C is added.
void ScorecardHost::StoreProfiles(const std::string& xml) {
  QorWebProfiles sent;
  sent.LoadXMLString(xml);
  for (const auto& profile : sent.NewEnum()) {
    // The old profile goes first, so that its name is free for the new one.
    if (profiles_->Exists(profile->ProfileID())) profiles_->RemoveProfile(Variant(profile->ProfileID()));
    profiles_->InsertProfile(profile);
  }
}

// Carries out one request on the run's profiles and returns the XML to send back. GetProfiles
// returns a collection with the named profile, or an empty one when the name is unknown; the rest
// return the list of names after the change. Adding a name that exists or removing one that does
// not changes nothing.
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
    // GetProfileList changes nothing and falls through to the list of names; an event not handled
    // here raises, and the Intercept puts that error in the log.
    Raise(err::InvalidProcedureCall, "ScorecardHost", "no answer for " + request.Event);
  }
  return ProfileIDs();
}

// Finds a control of the scorecard by name (and index), or raises 5.
template <class T>
T& Named(forms::Control& window, const std::string& spec) {
  // A cast of null gives null, so a missing control and one of another type end in the same error.
  auto* c = dynamic_cast<T*>(Find(window, spec));
  if (!c) Raise(err::InvalidProcedureCall, "ScorecardHost", "no control " + spec);
  return *c;
}

void ScorecardHost::ClickTool(const std::string& key) {
  auto& bar = Named<forms::Toolbar>(scorecard_->Window(), "tbMain");
  ClickPart(bar, bar.ButtonRect(*bar.Buttons().Item(key)));
}

void ScorecardHost::ChooseFromMenu(const std::string& captionPath) {
  // Queued before the click, because it is the click on Profiles that brings up the menu the
  // choice is meant for.
  forms::PopupMenuDriver::QueueChoice(captionPath);
  ClickTool("Profiles");
}

void ScorecardHost::Collapse(const std::string& key) {
  auto& grid = Named<forms::OutlineGrid>(scorecard_->Window(), "vsFlex(0)");
  const int row = ScrollTo(grid, key);
  // The test for -1 comes first, so the grid is not asked for the box of a row it lacks. A box of
  // no width means the row has nothing to click.
  if (row < 0 || grid.NodeBoxRect(row).Width() == 0)
    Raise(err::InvalidProcedureCall, "ScorecardHost",
          "no node " + key + " to collapse (row " + std::to_string(row) + ", outline column " +
              std::to_string(grid.OutlineCol()) + ")");
  ClickPart(grid, grid.NodeBoxRect(row));
}

void ScorecardHost::DoubleClickCell(int index, const std::string& key, int col) {
  auto& grid = Named<forms::OutlineGrid>(scorecard_->Window(), "vsFlex(" + std::to_string(index) + ")");
  const int row = ScrollTo(grid, key);
  if (row < 0) Raise(err::InvalidProcedureCall, "ScorecardHost", "no row " + key);
  // The grid's positions go to the click as they are, without the pixel conversion of ClickPart: a
  // column at 900 with a width of 300 is clicked at 1050.
  const float x = static_cast<float>(grid.ColPos(col) + grid.ColWidth(col) / 2);
  const float y = static_cast<float>(grid.RowPos(row) + grid.RowHeight(row) / 2);
  forms::UserInput::DblClickAt(grid, x, y);
}

// Selects the units' rows: a plain click on the first one found starts the selection, and Ctrl
// clicks add the rest. A unit with no item in the list is passed over, so if the first is absent
// the second gets the plain click.
void ScorecardHost::Select(const std::vector<std::string>& units) {
  auto* list = dynamic_cast<forms::ListView*>(Find(scorecard_->Window(), "lvBU"));
  if (!list) Raise(err::InvalidProcedureCall, "ScorecardHost", "no list lvBU");
  bool first = true;
  for (const std::string& unit : units) {
    for (const auto& item : list->ListItems()) {
      // The list's keys are the unit's name with an underscore in front: unit 12 is looked for as
      // _12.
      if (item->Key() != "_" + unit) continue;
      ClickPart(*list, list->ItemRect(*item), first ? 0 : 2);  // Ctrl adds to the selection
      first = false;
    }
  }
}

void ScorecardHost::ClickTab(int index) {
  auto* tabs = dynamic_cast<forms::TabStrip*>(Find(scorecard_->Window(), "Tabs"));
  if (!tabs) Raise(err::InvalidProcedureCall, "ScorecardHost", "no tab strip");
  ClickPart(*tabs, tabs->TabRect(*tabs->Tabs().Item(index)));
}

// Reads scorecard.txt line by line: the first word is the verb, the others its arguments, split at
// white space. The language and units lines only set values that a later start line uses; without
// them it starts with EN and no units.
void ScorecardHost::RunScript(const std::string& outFolder, std::ostream& out) {
  const std::string path = PathIn(host_.Answers(), "scorecard.txt");
  std::istringstream lines(TextFile::ReadAllBytes(path));
  std::string language = "EN";
  std::vector<std::string> units;
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    // Blank lines and those starting with # do nothing, but they have been counted, so an error
    // names the line's true place in the file.
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& verb = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (verb == "language" && args.size() == 1) {
      language = args[0];
    } else if (verb == "units") {
      units = args;
    } else if (verb == "clock" && !args.empty()) {
      // Takes the rest of the line rather than the split words, so that spaces inside the value
      // are kept; menu and saveas do the same.
      Clock::UseManual(CDate(Variant(Trim(line.substr(line.find(verb) + verb.size())))));
    } else if (verb == "start") {
      Start(language, units);
    } else if (verb == "message" && args.size() == 1) {
      Push(args[0]);
    } else if (verb == "stopped") {
      PushServerStopped();
    } else if (verb == "select") {
      Select(args);
    } else if (verb == "click" && args.size() == 1) {
      Click(args[0]);
    } else if (verb == "tab" && args.size() == 1) {
      ClickTab(std::atoi(args[0].c_str()));
    } else if (verb == "collapse" && args.size() == 1) {
      Collapse(args[0]);
    } else if (verb == "menu" && !args.empty()) {
      ChooseFromMenu(Trim(line.substr(line.find(verb) + verb.size())));
    } else if (verb == "saveas" && !args.empty()) {
      const std::string name = Trim(line.substr(line.find(verb) + verb.size()));
      // The handler must be in place before the menu choice that opens the dialog. It takes its
      // own copy of the name, as the variable ends with this branch.
      forms::Driver::OnForm("frmNewProfile", [name](forms::Form& d) {
        EventLoop::Current().AdvanceTime(200);  // the dialog's timer enables OK once there is a name
        for (forms::Control* c : d.AllControls())
          if (auto* box = dynamic_cast<forms::TextBox*>(c)) box->SetText(name);
        // Time moves on again after the name is set, so that the timer sees it and enables OK
        // before Enter is pressed.
        EventLoop::Current().AdvanceTime(200);
        forms::UserInput::PressKey(forms::vbKeyReturn, 0, &d);
      });
      ChooseFromMenu("Save Current Profile As");
    } else if (verb == "dblclick" && args.size() == 3) {
      DoubleClickCell(std::atoi(args[0].c_str()), args[1], std::atoi(args[2].c_str()));
    } else if (verb == "print" && args.size() == 1) {
      const std::string pdf = (std::filesystem::path(outFolder) / (args[0] + ".pdf")).string();
      // The output file and the handler that accepts the print dialog are both set before the
      // click that prints.
      gfx::Printer::Default().SetFile(pdf);
      forms::Driver::OnForm("PrintDialogForm", [](forms::Form& d) { forms::UserInput::PressKey(forms::vbKeyReturn, 0, &d); });
      ClickTool("PrintGrid");
      out << "wrote " << pdf << "\n";
    } else if (verb == "manage" && args.size() == 1) {
      const std::string picture = (std::filesystem::path(outFolder) / (args[0] + ".png")).string();
      forms::Driver::OnForm("frmProfiles", [picture](forms::Form& d) {
        EventLoop::Current().DoEvents();
        // The picture is taken after waiting events have run and before Escape closes the dialog.
        forms::Snapshot(d, picture);
        forms::UserInput::PressKey(forms::vbKeyEscape, 0, &d);
      });
      ChooseFromMenu("Manage Profiles");
      out << "wrote " << picture << "\n";
    } else if (verb == "picture" && args.size() == 1) {
      EventLoop::Current().DoEvents();
      const std::string picture = (std::filesystem::path(outFolder) / (args[0] + ".png")).string();
      forms::Snapshot(scorecard_->Window(), picture);
      out << "wrote " << picture << "\n";
    } else {
      // A known verb with the wrong number of arguments also ends here, such as click with no name
      // or print with two.
      Raise(err::InvalidProcedureCall, "ScorecardHost", "scorecard.txt line " + std::to_string(number) + ": " + line);
    }
    // The answers to what this line set off arrive before the next line runs, so that line acts on
    // a scorecard that has them.
    AnswerPending();
  }
}

int RunScorecard(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
                 std::ostream& out, std::ostream& err) {
  // The log is written only after the whole script has run; an error in it goes to RunCommand,
  // which prints it and returns 1.
  return RunCommand(kind, err, [&] {
    std::filesystem::create_directories(outFolder);
    ScorecardHost host(dataFolder);
    host.RunScript(outFolder, out);
    const std::string log = (std::filesystem::path(outFolder) / "requests.log").string();
    host.Log().WriteFile(log);
    // This counts all entries, so pushed messages and error dialogs are included along with the
    // requests.
    out << kind.Command << ": " << (host.Scorecard().IsStarted() ? "started" : "not started") << ", "
        << host.Log().Entries().size() << " entries\nwrote " << log << "\n";
    return 0;
  });
}

}  // namespace qor::host
