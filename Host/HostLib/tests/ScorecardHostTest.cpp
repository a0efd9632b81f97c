#include "Host/HostLib/ScorecardHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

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
// pictures of both tabs and the server's stop, all in the log.
TEST_F(ScorecardHostTest, TheSampleMorningRunsEndToEnd) {
  qor::test::TempFolder out;
  ScorecardHost host(Folder());
  std::ostringstream said;
  host.RunScript(out.path().string(), said);
  EXPECT_TRUE(host.Scorecard().IsStarted());
  EXPECT_EQ(host.Log().Events(), (std::vector<std::string>{"GetProfileList", "GetProfiles", "PostRequest",
                                                            "ReceiveMessage", "ReceiveMessage", "ReceiveMessage"}));
  EXPECT_EQ(host.Log().Entries()[0].AnswerFile, "GetProfileList.xml");
  EXPECT_EQ(host.Log().Entries()[4].AnswerFile, "PLYData-0920.xml");
  EXPECT_NE(host.Log().Text().find("wmName: PLYServerStopped"), std::string::npos);
  for (const char* picture : {"summary.png", "hierarchy.png"})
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

}  // namespace
}  // namespace qor::host
