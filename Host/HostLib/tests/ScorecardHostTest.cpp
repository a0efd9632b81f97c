#include "Host/HostLib/Controls/ScorecardHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/Forms/OutlineGrid.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/UserControl.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

class ScorecardHostTest : public qor::test::HeadlessUiTest {
 protected:
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
  }
  void TearDown() override { com::Module::SetSearchPath(saved_); }

  static std::string Caption(ScorecardHost& host, const std::string& name, int index = -1) {
    for (forms::Control* c : host.Scorecard().Window().AllControls())
      if (c->Name() == name && (index < 0 || c->Index() == index)) return dynamic_cast<forms::Label&>(*c).Caption();
    return "(none)";
  }
  static std::string Folder() { return std::string(QOR_SAMPLES) + "/scorecard"; }

  std::vector<std::string> saved_;
};

// The sample script end to end: start-up with the profile answers after their events, two
// data messages an hour apart, the manager's choice of the North region with its areas, the
// audits folded away and saved, saved again under a new name, Default chosen again, a
// double-click on the disconnections in jeopardy, the printout, the profiles dialog, the
// pictures of both tabs and the server's stop, all in the log.
TEST_F(ScorecardHostTest, TheSampleMorningRunsEndToEnd) {
  qor::test::TempFolder out;
  ScorecardHost host(Folder());
  std::ostringstream said;
  host.RunScript(out.path().string(), said);
  EXPECT_TRUE(host.Scorecard().IsStarted());
  EXPECT_EQ(host.Log().Events(),
            (std::vector<std::string>{"GetProfileList", "GetProfiles", "PostRequest", "ReceiveMessage",
                                      "ReceiveMessage", "PutProfiles", "SaveProfileAs", "GetProfiles", "GetProfiles",
                                      "GetDetails", "ReceiveMessage"}));
  EXPECT_EQ(host.Log().Entries()[0].AnswerFile, "the run's profiles (Default, Regions)");
  EXPECT_EQ(host.Log().Entries()[4].AnswerFile, "PLYData-0920.xml");
  const std::string log = host.Log().Text();
  EXPECT_NE(log.find("wmName: PLYServerStopped"), std::string::npos);
  // The drill-down names the North region's units that the session lists, and what to list.
  EXPECT_NE(log.find("GetDetails (2)\n    BUID: N|N1|N2|N3\n    JobType: DISC\n    JobStatus: WOJeopardy\n"
                     "    Info: WORKORDER\n    JeopardyThreshold: 30\n"),
            std::string::npos)
      << log;
  // Saved under the new name with the outline folded; chosen back, Default shows its own.
  EXPECT_NE(log.find("ProfileName: Morning North"), std::string::npos);
  EXPECT_NE(log.find("<Row>JobTypes,AUDT</Row>"), std::string::npos);
  EXPECT_EQ(log.find("ErrorDialog"), std::string::npos) << log;
  EXPECT_EQ(Caption(host, "lblCurrentProfile"), "Default");
  for (forms::Control* c : host.Scorecard().Window().AllControls()) {
    if (auto* grid = dynamic_cast<forms::OutlineGrid*>(c); grid && c->Index() == 0) {
      EXPECT_EQ(grid->NodeState(grid->FindRowByKey("AUDT")), forms::flexOutlineCollapsed);
    }
  }
  for (const char* picture : {"summary.png", "hierarchy.png", "profiles.png", "summary.pdf"})
    EXPECT_TRUE(std::filesystem::exists(out / picture)) << picture;
  EXPECT_EQ(Caption(host, "lblLastRefreshTime"), "9:20 AM");
  EXPECT_EQ(Caption(host, "lblNextRefreshTime"), "10:20 AM");
  EXPECT_EQ(Caption(host, "lblTechCount", 1), "57");  // the North region with all its areas
  EXPECT_EQ(Caption(host, "lblStatus"), "The productivity server has stopped.");
}

// A host may answer inside the request's event: the scorecard is re-entered and starts all
// the same.
TEST_F(ScorecardHostTest, AnswersInsideTheEventStartTheScorecardToo) {
  for (bool inside : {false, true}) {
    ScorecardHost host(Folder());
    host.AnswerInside = inside;
    host.Start("SP", {"N", "S"});
    EXPECT_TRUE(host.Scorecard().IsStarted()) << inside;
    EXPECT_EQ(host.Log().Events(), (std::vector<std::string>{"GetProfileList", "GetProfiles", "PostRequest"}));
    host.Push("PLYData-0820.xml");
    EXPECT_EQ(Caption(host, "lblLastTime"), "Última actualización :");
    EXPECT_EQ(Caption(host, "lblLastRefreshTime"), "10:00");  // the Spanish pattern, at the test's clock
  }
}

// A script's step the scorecard's host cannot run ends the run with its line: a host step of
// another host, a control the scorecard lacks, a line that is no step.
TEST_F(ScorecardHostTest, AStepTheHostCannotRunEndsTheRunWithItsLine) {
  struct Case {
    const char* script;
    const char* said;
  };
  const Case cases[] = {
      {"language EN\nstart\nopen 7005\n", "line 3: the scorecard's host takes no open"},
      {"start\nclick cmdMissing\n", "has no control cmdMissing"},
      {"start\npress cmdView\n", "Line 2 is not a step: press cmdView"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    qor::test::TempFolder folder;
    for (const auto& file : std::filesystem::directory_iterator(Folder()))
      std::filesystem::copy_file(file.path(), folder.path() / file.path().filename());
    std::ofstream(folder.path() / "scorecard.txt", std::ios::trunc) << c.script;
    ScorecardHost host(folder.path().string());
    std::ostringstream said;
    std::string why;
    EXPECT_EQ(qor::test::ErrorOf([&] { host.RunScript(folder.path().string(), said); }, &why),
              err::InvalidProcedureCall);
    EXPECT_NE(why.find(c.said), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace qor::host
