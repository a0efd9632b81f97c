// The start-up: both the configuration and the master data, in either order, start the
// control once; a second master-data answer starts it again; the template is asked once.
#include "Platform/Forms/Button.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

// Feeds the control its start-up answers by hand and watches it go from a disabled toolbar to a
// new work order. Translate sets off the "MasterData" request; the configuration arrives as text
// and the master data as a message, and the start waits until both are there. It then asks for the
// empty order, which is kept for later starts.
class StartUpTest : public EntryTest {};

TEST_F(StartUpTest, EitherOrderStartsOnceAndAsksForTheTemplateOnce) {
  for (bool configFirst : {true, false}) {
    SCOPED_TRACE(configFirst);
    // A started control stays started, so each order of arrival needs a new one, with its events
    // connected again.
    control = std::make_unique<Ashgrove>();
    requests.clear();
    control->HostEvents().ConnectAll([this](int, cParams* p, const std::string*) {
      if (p) requests.push_back(p->RequestName);
    });
    Translate();
    EXPECT_EQ(requests, std::vector<std::string>{"MasterData"});
    EXPECT_EQ(control->lblStatus.Caption(), "Initializing");
    EXPECT_FALSE(control->tbMain.Enabled());
    // The tag "any" here and no tag in the other order: the configuration is accepted with either.
    if (configFirst) Deliver(Variant(Sample("ScreenConfig.xml")), Variant("any"));
    Deliver(SampleMessage("MasterData.xml"));
    if (!configFirst) {
      // One of the two answers does not start the control.
      EXPECT_FALSE(control->IsStarted());
      Deliver(Variant(Sample("ScreenConfig.xml")));
    }
    EXPECT_TRUE(control->IsStarted());
    EXPECT_EQ(requests, (std::vector<std::string>{"MasterData", "EmptyWorkOrder"}));
    EXPECT_TRUE(control->tbMain.Enabled());
    EXPECT_FALSE(control->InitialLoad());
    Deliver(SampleMessage("EmptyWorkOrder.xml"));
    EXPECT_TRUE(C().EmptyWorkOrder());
    EXPECT_EQ(control->tsCommon.Tabs().Count(), 3);
    EXPECT_TRUE(control->tsCommon.Tabs().Item(1)->Selected());
    // A second master-data answer runs the start-up again; the template is cached.
    control->cmbJobType.Clear();
    Deliver(SampleMessage("MasterData.xml"));
    // Still the one request from the first start. The job types, emptied just before the second
    // answer, are filled again.
    EXPECT_EQ(Count("EmptyWorkOrder"), 1);
    EXPECT_GT(control->cmbJobType.ListCount(), 1);
    EXPECT_EQ(control->lblStatus.Caption(), "New Work Order");
  }
}

TEST_F(StartUpTest, ACaptionOrToolTipIsItsPhraseAndTheMarksKeepTheirStar) {
  Start();
  EXPECT_EQ(control->fraWS.Caption(), "Work Site Information");
  EXPECT_EQ(control->lblPAType.Caption(), "Plant Area Type");
  // The required marks show a star rather than a phrase.
  EXPECT_EQ(control->lblPARequired.Caption(), "*");
  EXPECT_EQ(control->Label4.Caption(), "*");
  EXPECT_EQ(control->tbMain.Buttons().Item(1)->ToolTipText(), "New Work Order");
  EXPECT_EQ(control->tsCommon.Tabs().Item(2)->Caption(), "Comments");
  // A phrase the table lacks shows its key.
  QorWebTable none;
  none.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
  Ashgrove bare;
  bare.Initialize(none);
  Variant config(Sample("ScreenConfig.xml"));
  // A separate control with an empty phrase table, started by the same two answers.
  bare.ReceiveMessage(config, Variant(), Variant(""));
  Variant master = SampleMessage("MasterData.xml");
  bare.ReceiveMessage(master, Variant(), Variant());
  EXPECT_EQ(bare.lblPAType.Caption(), "PlantAreaType");
  EXPECT_EQ(bare.tbMain.Buttons().Item(1)->ToolTipText(), "NewWorkOrder");
}

TEST_F(StartUpTest, AConfigurationWithoutTabsStopsTheStartUpAtTheFrame) {
  Translate();
  std::string config = Sample("ScreenConfig.xml");
  for (const char* type : {"<ScreenType>Tab</ScreenType>", "<ScreenType>TabList</ScreenType>"}) {
    // The replacement does not contain the text searched for, so the loop ends once each match is
    // gone.
    for (size_t at = config.find(type); at != std::string::npos; at = config.find(type)) {
      config.replace(at, std::string(type).size(), "<ScreenType>Dlg</ScreenType>");
    }
  }
  std::string shown;
  // Registered before the answers, since the error form opens while the second is being handled.
  forms::Driver::OnForm<frmError>("frmError", [&](frmError& f) {
    shown = f.lblErrStr.Text() + " @ " + f.lblErrLoc.Caption();
    forms::UserInput::Click(f.cmdCont);
  });
  Deliver(Variant(config));
  Deliver(SampleMessage("MasterData.xml"));
  EXPECT_NE(shown.find(" - After Refresh @ cAGVController.StartController()-> cFrame.Initialize"), std::string::npos)
      << shown;
  // The failed start leaves the toolbar off.
  EXPECT_FALSE(control->tbMain.Enabled());
}

}  // namespace
}  // namespace qor::ashgrove::test
