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
// The folder's script scorecard.txt (ScriptedActions.h) says what the host and the person do:
// its host steps are language (TranslationTable-<language>.xml), units (the session's
// business units), clock, start (Initialize, SetRegionalFormatInfo, SetSessionBUIDList),
// message FILE (the web message handed to ReceiveMessage) and stopped (a "PLYServerStopped"
// message); the profile requests raised are answered after each step.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Host/HostLib/Controls/ControlHost.h"
#include "Web/Pellory/IPellory.h"

namespace qor {
class QorWebProfiles;
}  // namespace qor

namespace qor::host {

class ScorecardHost {
 public:
  // The scorecard as qorhost runs it: plug-in, class name, 1280 x 800 pixels, and the live
  // start (StartLive) that `qorhost serve scorecard` uses.
  static const ControlKind& Kind();
  // Starts the scorecard of host for a person (`qorhost serve scorecard`): the host's lines of
  // the folder's scorecard.txt (language, units, clock, message) are taken and the person's
  // are left to the person. The clock runs in real time from the first clock line; Start, then
  // each data message at the clock of the line before it (those of the start at once, a later
  // one once the clock reaches it). Without message lines, the folder's PLYData-*.xml are sent
  // at start, in name order. Profile answers follow each request once its event has returned;
  // an error dialog waits for the person. The stand-in lives as long as host.
  static void StartLive(ControlHost& host);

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
  // is missing, 5 with the line's number for a line it does not know, 5 for a step that fails.
  void RunScript(const std::string& outFolder, std::ostream& out);

 private:
  void PushMessage(Variant message, const std::string& name, const std::string& file);
  // The answer of the run's profiles to a profile request (changing them as it asks).
  std::string AnswerProfiles(const LoggedRequest& request);
  std::string ProfileIDs() const;
  void StoreProfiles(const std::string& xml);

  // Over a host made elsewhere (StartLive): profile answers are posted, error dialogs are the
  // person's.
  explicit ScorecardHost(ControlHost& host);
  // The stand-in's answers and drivers, for both constructors.
  void Serve();

  std::unique_ptr<ControlHost> owned_;  // none: the host is StartLive's
  ControlHost& host_;
  bool live_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for answers posted later
  pellory::IPellory* scorecard_;  // held by host_
  std::vector<std::pair<std::string, std::string>> pending_;  // function name, answer
  std::shared_ptr<QorWebProfiles> profiles_;                  // the run's profiles
};

// `qorhost scorecard DATA-FOLDER --out FOLDER`: runs the folder's script and writes its
// pictures and FOLDER/requests.log. Answers 0 when all were written, 1 otherwise.
int RunScorecard(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
                 std::ostream& out, std::ostream& err);

}  // namespace qor::host
