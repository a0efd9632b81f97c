#include "Framework/QorAppSession/frmWait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorAppSession/tests/DialogTesting.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Window.h"

namespace qor::test {
namespace {

class frmWaitTest : public DialogTest {
 protected:
  void TearDown() override {
    frmWait::HideWait();
    DialogTest::TearDown();
  }
};

TEST_F(frmWaitTest, ShowsTheStepModelessAndTopmost) {
  struct Case {
    int id;
    std::string caption, message;
  };
  const std::vector<Case> cases = {
      {300, "Connecting to Login Server...", "Attempting to connect to the Login Server.  Please Wait."},
      {302, "Logging In...", "Attempting to log in.  Please Wait."},
      {304, "Registering...", "Attempting to register with the application server.  Please wait."},
      {306, "Connecting to Application Server...", "Attempting to connect to the Application Server.  Please wait."},
      {310, "Updating Profiles...", "Updating profiles.  Please wait."},
      {312, "Validating Client...", "Validating Client.  Please wait."},
  };
  for (const Case& c : cases) {
    frmWait::ShowWait(c.id);
    frmWait* w = frmWait::Shared();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), c.caption);
    EXPECT_EQ(w->lblPleaseWait.Caption(), c.message);
    EXPECT_TRUE(w->Visible());
    EXPECT_FALSE(w->IsModal());
    EXPECT_TRUE(forms::Window::IsTopMost(w->hWnd())) << c.id;
    if (c.id == 300) KeepSnapshot(*w, "frmWait.png");
    frmWait::HideWait();
    EXPECT_EQ(frmWait::Shared(), nullptr);
  }
}

TEST_F(frmWaitTest, ASecondCallChangesTheTextsOfTheOneWindowAndValuesGoIntoTheMessageOnly) {
  frmWait::ShowWait(300);
  frmWait* first = frmWait::Shared();
  const int loaded = forms::Forms::Count();
  frmWait::ShowWait(310, {Variant("Default")});
  EXPECT_EQ(frmWait::Shared(), first);
  EXPECT_EQ(forms::Forms::Count(), loaded);
  EXPECT_EQ(first->Caption(), "Updating Profiles...");
  // No "%0%" in the message: the value is appended after a blank.
  EXPECT_EQ(first->lblPleaseWait.Caption(), "Updating profiles.  Please wait. Default");
  frmWait::HideWait();
  frmWait::HideWait();  // not shown: harmless
  EXPECT_EQ(frmWait::Shared(), nullptr);
}

}  // namespace
}  // namespace qor::test
