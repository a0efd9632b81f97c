// A dispatcher's run through the input routing: the new form, typing into its fields,
// a refused submit (what was typed stays, the message line says why), a view-only order; the
// pictures go to the test's output folder.
#include <filesystem>

#include "Platform/Forms/Snapshot.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

class PersonTest : public EntryTest {};

TEST_F(PersonTest, ADispatcherFillsTheNewFormAndOpensAViewOnlyOrder) {
  Start();
  std::filesystem::create_directories(QOR_OUTPUT);
  forms::Snapshot(*control, std::string(QOR_OUTPUT) + "/entry-new.png");
  forms::UserInput::Click(control->txtRelatedWO);
  forms::UserInput::Type("WO-266998", control.get());
  forms::UserInput::Click(control->txtJobPoints);  // the related order's validation runs
  forms::UserInput::Type("2x5", control.get());
  EXPECT_EQ(control->txtRelatedWO.Text(), "WO-266998");
  EXPECT_EQ(control->txtJobPoints.Text(), "25");
  EXPECT_TRUE(control->SaveChanges());
  control->dpWhenReported.SetValue(Variant(CDate(Variant("2026-12-17 08:00"))));
  forms::UserInput::Click(control->cmdSubmit);
  // Refused: no ZIP code and no coordinates. The dates stay as typed.
  EXPECT_EQ(control->lblErr.Caption(), "Zip or Latitude and Longitude required");
  EXPECT_FALSE(control->dpWhenReported.Value().IsNull());
  EXPECT_EQ(Count("NewWorkOrder"), 0);
  EXPECT_TRUE(control->Changed());  // nothing was submitted yet
  Deliver(WorkOrderAnswer("7005"));
  forms::Snapshot(*control, std::string(QOR_OUTPUT) + "/entry-view.png");
  EXPECT_EQ(control->lblStatus.Caption(), "View Outage Work Order WO-267005");
  EXPECT_FALSE(forms::UserInput::Click(control->cmdSubmit) && control->cmdSubmit.Enabled());
}

}  // namespace
}  // namespace qor::ashgrove::test
