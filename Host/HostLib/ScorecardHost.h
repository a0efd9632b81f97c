#pragma once
// ScorecardHost: the host stand-in for the productivity scorecard ("Pellory.Pellory"), a
// ControlHost of the scorecard's kind. It starts the scorecard as the dispatch application
// does (Initialize with the language's translation table, SetRegionalFormatInfo,
// SetSessionBUIDList), answers its profile requests through ReceiveProfileResponse once the
// request's event has returned (or inside the event, as the scorecard allows, when
// AnswerInside is set), and pushes the folder's web messages through ReceiveMessage. It keeps
// the profiles for the run, starting from the folder's GetProfiles.xml and the names of its
// GetProfileList.xml, and answers GetProfileList, GetProfiles, PutProfiles, AddProfiles,
// RemoveProfiles and SaveProfileAs in the scorecard's formats. GetDetails is logged with its
// fields and answered by nothing. Every request, answer and pushed message is logged.
//
// The folder's script scorecard.txt says what the host does, line by line:
//
//   # comments and blank lines are skipped
//   language EN                the session's language (TranslationTable-EN.xml)
//   units NE SW                the session's business units
//   clock 2025-03-18 08:20     pins the clock (manual) to that local date and time
//   start                      Initialize, SetRegionalFormatInfo, SetSessionBUIDList
//   message PLYData-0820.xml   hands that web message to ReceiveMessage
//   stopped                    hands over a "PLYServerStopped" message
//   select NE SW               the person selects those units in lvBU (Ctrl-click), nothing else
//   click optBU(1)             the person clicks that control (name, index in brackets)
//   picture summary            the scorecard as a person sees it, written as summary.png
//   tab 2                      the person clicks that tab (1 summary, 2 hierarchy)
//   collapse REPR              the person clicks the box of the summary's node of that key
//   menu Use Profile|Default   the person opens the Profiles button's menu and picks that item
//   saveas Morning             Save Current Profile As, typing that name and pressing OK
//   dblclick 1 N 7             the person double-clicks grid 1's cell of row key N, column 7
//   print summary              Print, OK in the print dialog; the pages go to summary.pdf
//   manage profiles            Manage Profiles: the dialog written as profiles.png, then Close

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Host/HostLib/ControlHost.h"
#include "Web/Pellory/IPellory.h"

namespace qor {
class QorWebProfiles;
}  // namespace qor

namespace qor::host {

class ScorecardHost {
 public:
  // The scorecard as qorhost runs it: plug-in, class name, 1280 x 800 pixels.
  static const ControlKind& Kind();

  // Answers from dataFolder (error 76 when it is not a folder); the plug-in's errors pass on.
  explicit ScorecardHost(const std::string& dataFolder);

  pellory::IPellory& Scorecard() { return *scorecard_; }
  RequestLog& Log() { return host_.Log(); }
  ControlHost& Host() { return host_; }

  // Profile answers are given inside the request's event rather than after it returned.
  bool AnswerInside = false;

  // The host's start-up: Initialize with TranslationTable-<language>.xml (an empty table when
  // the folder has none), SetRegionalFormatInfo, SetSessionBUIDList; then the profile answers.
  void Start(const std::string& language, std::vector<std::string> units);
  // Hands the web message of the folder's file to ReceiveMessage, logged as "ReceiveMessage".
  void Push(const std::string& file);
  // Hands over a "PLYServerStopped" message.
  void PushServerStopped();
  // Answers the profile requests raised so far (in order), each through
  // ReceiveProfileResponse; answers raised meanwhile are answered too.
  void AnswerPending();

  // Runs the folder's scorecard.txt; pictures go into outFolder. Error 53 when the script
  // is missing, 5 with the line's number for a line it does not know.
  void RunScript(const std::string& outFolder, std::ostream& out);

 private:
  void PushMessage(Variant message, const std::string& name, const std::string& file);
  void Click(const std::string& control);
  void Select(const std::vector<std::string>& units);
  void ClickTab(int index);
  void ClickTool(const std::string& key);
  void ChooseFromMenu(const std::string& captionPath);
  void Collapse(const std::string& key);
  void DoubleClickCell(int grid, const std::string& key, int col);
  // The answer of the run's profiles to a profile request (changing them as it asks).
  std::string AnswerProfiles(const LoggedRequest& request);
  std::string ProfileIDs() const;
  void StoreProfiles(const std::string& xml);

  ControlHost host_;
  pellory::IPellory* scorecard_;  // held by host_
  std::vector<std::pair<std::string, std::string>> pending_;  // function name, answer
  std::shared_ptr<QorWebProfiles> profiles_;                  // the run's profiles
};

// `qorhost scorecard DATA-FOLDER --out FOLDER`: runs the folder's script and writes its
// pictures and FOLDER/requests.log. Answers 0 when all were written, 1 otherwise.
int RunScorecard(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
                 std::ostream& out, std::ostream& err);

}  // namespace qor::host
