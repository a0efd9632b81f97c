// The work-site editor behind the real controller: an accepted change leaves as
// "PutMasterData"; the host's changed table reloads the open page; a refusal turns the page's
// status line red and leaves the table as it was.
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/ListItem.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"
#include "Web/Ashgrove/Screens/cDefinitions.h"
#include "Web/Ashgrove/Screens/frmDefinitions.h"

namespace qor::ashgrove::test {
namespace {

class WorkSiteAnswersTest : public EntryTest {};

TEST_F(WorkSiteAnswersTest, ChangesLeaveAsRequestsAndTheirAnswersReachTheOpenPage) {
  Start();
  RecordDialogs();
  cDefinitions& defs = C().Definitions();
  frmDefinitions& w = defs.mfd();
  defs.ActiveDefinitionScreen = 4;  // the types page on show
  defs.LoadList(2, 1);
  const int32_t types = w.lvTabData(2).ListItems().Count();
  w.txtType(0).SetText("VAULT");
  w.txtType(1).SetText("Underground vault");
  w.cbAllowChildren.SetValue(0);
  w.ApplyChange.Raise(2, "+");
  const cParams& sent = Last("PutMasterData");
  EXPECT_EQ(sent.Buid, "#");
  EXPECT_EQ(CStr(sent.TableNames), "PlantAreaType");
  EXPECT_EQ(sent.Action, "+");
  EXPECT_EQ(sent.Version, "");
  EXPECT_NE(sent.WebDataXML.find("<Row>VAULT,Underground vault,0</Row>"), std::string::npos);
  // The host's whole changed table replaces the master table and the page shows it.
  std::string rows;
  auto master = C().MasterData()->Table(Variant("PlantAreaType"));
  for (int32_t r = 1; r <= master->Count(); ++r) rows += "<Row>" + master->Row(r)->Field(Variant(1)) + ",x,1</Row>";
  Deliver(MessageOf("AGVMDUpdateResponse", "<WebData><WebTable><Name>PlantAreaType</Name><Head>" + master->RawHead() +
                                               "</Head><Rows>" + rows + "<Row>VAULT,Underground vault,0</Row>" +
                                               "</Rows></WebTable></WebData>"));
  EXPECT_EQ(w.lvTabData(2).ListItems().Count(), types + 1);
  // A refusal: red text on the page that sent the change, the table as it was.
  Deliver(MessageOf("AGVMDUpdateResponse", "", " Number=\"-2147220991\" Description=\"Refused by the host\""));
  EXPECT_EQ(w.lblStatus(2).Caption(), "Refused by the host");
  EXPECT_EQ(w.lblStatus(2).ForeColor(), cDefinitions::kRed);
  EXPECT_EQ(C().MasterData()->Table(Variant("PlantAreaType"))->Count(), types + 1);
  EXPECT_TRUE(dialogs.empty());
  // With no window open the refusal is the error dialog's, as before.
  defs.ActiveDefinitionScreen = 0;
  Deliver(MessageOf("AGVMDUpdateResponse", "", " Number=\"-2147220991\" Description=\"Refused by the host\""));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].find("Refused by the host"), std::string::npos);
}

}  // namespace
}  // namespace qor::ashgrove::test
