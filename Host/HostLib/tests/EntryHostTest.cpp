#include "Host/HostLib/EntryHost.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Host/HostLib/EntrySteps.h"
#include "Host/HostLib/RunControl.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/TextFile.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

class EntryHostTest : public qor::test::HeadlessUiTest {
 protected:
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
  }
  void TearDown() override { com::Module::SetSearchPath(saved_); }
  std::vector<std::string> saved_;
  const std::string folder_ = std::string(QOR_SAMPLES) + "/entry";
};

// The host answers each request once its handler has returned: the template's answer selects
// the first tab, which the start-up builds after it asked for the template.
TEST_F(EntryHostTest, TheHostAnswersLaterAndTheControlStartsOnce) {
  EntryHost host(folder_);
  // While a request's handler runs, its answer is not there yet (it is posted).
  std::vector<size_t> pendingAtRequest;
  host.Host().Intercept = [&](const LoggedRequest&, kit::RequestRecord&) {
    pendingAtRequest.push_back(EventLoop::Current().PendingCount());
    return false;
  };
  EntryHost::Start(host.Host());
  // An answer given inside the handler would have found no tab and shown the error dialog,
  // which fails here without a driver.
  EXPECT_TRUE(host.Entry().IsStarted());
  EXPECT_EQ(pendingAtRequest.size(), 2u);
  EXPECT_EQ(host.Log().Events(), (std::vector<std::string>{"PostRequest", "ScreenConfiguration", "PostRequest"}));
  EXPECT_EQ(FieldValue(host.Log().Entries()[2].Fields, "RequestName"), "EmptyWorkOrder");
  EXPECT_EQ(host.Log().Entries()[2].AnswerFile, "EmptyWorkOrder.xml");
  EXPECT_TRUE(host.Log().Entries()[0].AnswerError.empty());
  EXPECT_TRUE(EntryHost::Open(host.Host(), "7005"));
  EXPECT_FALSE(EntryHost::Open(host.Host(), "1"));
}

TEST_F(EntryHostTest, TheSpanishSessionShowsSpanishCaptions) {
  EntryHost host(folder_);
  EntryHost::Start(host.Host(), "SP");
  std::string status, frame;
  for (forms::Control* c : host.Entry().Window().AllControls()) {
    if (c->Name() == "lblStatus") status = dynamic_cast<forms::Label&>(*c).Caption();
    if (c->Name() == "fraWS") frame = dynamic_cast<forms::Frame&>(*c).Caption();
  }
  EXPECT_EQ(status, "Nueva orden de trabajo");
  EXPECT_EQ(frame, "Lugar de trabajo");
}

TEST_F(EntryHostTest, TheCommandWritesThePicturesAndTheLog) {
  qor::test::TempFolder out;
  std::ostringstream said, failed;
  EXPECT_EQ(RunControl(EntryHost::Kind(), folder_, out.path().string(), said, failed), 0) << failed.str();
  for (const char* file : {"entry.png", "entry-typed.png", "entry-view.png", "requests.log"}) {
    EXPECT_TRUE(std::filesystem::exists(out / file)) << file;
  }
  EXPECT_NE(said.str().find("entry: started"), std::string::npos);
  const std::string log = TextFile::ReadAllText(out / "requests.log");
  EXPECT_NE(log.find("RequestName: MasterData"), std::string::npos);
  EXPECT_NE(log.find("WorkorderUID: 7005"), std::string::npos);
}

TEST(EntryStepsTest, StepsAreReadAndABadLineIsRefused) {
  const EntrySteps steps = EntrySteps::Parse("# c\ntype txtZip 40 712\nclick cmdSubmit\nopen 7005\npicture p\n");
  ASSERT_EQ(steps.Steps().size(), 4u);
  EXPECT_EQ(steps.Steps()[0].text, "40 712");
  for (const char* bad : {"jump txtZip", "click cmdSubmit now", "open", "picture"}) {
    EXPECT_EQ(qor::test::ErrorOf([&] { EntrySteps::Parse(bad); }), err::InvalidProcedureCall) << bad;
  }
}

}  // namespace
}  // namespace qor::host
