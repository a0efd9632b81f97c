/*
 * Runs the About box through its real modal call without a user. Open registers a handler that
 * acts while the box is up, notes what can only be seen then and presses OK, which lets ShowAbout
 * return. The tests then read labels and positions from the same dialog object, which is reused
 * from one Open to the next within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Pellory/Common/frmGenAbout.h"
#include "testing/HeadlessUi.h"

namespace qor::pellory::test {
namespace {

using forms::Driver;

class frmGenAboutTest : public qor::test::HeadlessUiTest {
 protected:
  frmGenAboutTest() { host.Show(); }
  // Opens the box; the manager looks at it and presses OK.
  void Open(const std::string& title, const std::string& description, forms::Control* container) {
    // Registered before ShowAbout, because that call returns only once the box is closed, and the
    // click in this handler is what closes it.
    Driver::OnForm<frmGenAbout>("frmGenAbout", [&](frmGenAbout& d) {
      // Read inside the handler, as the container is enabled again by the time ShowAbout returns.
      containerEnabledWhileOpen = fraPLY.Enabled();
      caption = d.Caption();
      if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS"))
        forms::Snapshot(d, std::string(keep) + "/PelloryAbout.png");
      forms::UserInput::Click(d.cmdOK);
    });
    about.ShowAbout("About Pellory", title, description, "Productivity of the field service units.",
                    "Copyright (c) 2026 Fenmark", "3.1.40", container);
  }
  // Members are built in this order, and fraPLY needs host to exist already.
  forms::Form host{"frmHost"};
  forms::Frame fraPLY{host, "fraPLY"};
  frmGenAbout about;
  // Starts as true, so the check for false passes only if the handler ran and found the container
  // disabled.
  bool containerEnabledWhileOpen = true;
  std::string caption;
};

TEST_F(frmGenAboutTest, TheContainerIsDisabledWhileTheBoxIsOpen) {
  Open("Pellory", "Scorecard", &fraPLY);
  EXPECT_EQ(caption, "About Pellory");
  EXPECT_FALSE(containerEnabledWhileOpen);
  EXPECT_TRUE(fraPLY.Enabled());
  EXPECT_EQ(about.lblVersion.Caption(), "3.1.40");
  EXPECT_EQ(about.lblVerText.Caption(), "Version");
  Open("Pellory", "Scorecard", nullptr);  // no container: no owner, nothing disabled
  EXPECT_TRUE(containerEnabledWhileOpen);
}

TEST_F(frmGenAboutTest, TheLayoutIsInScreenPixelsAroundTheTexts) {
  constexpr int px = 15;
  Open("Pellory", "", nullptr);
  EXPECT_EQ(about.imgLogo.Left(), 3 * px);
  EXPECT_EQ(about.imgLogo.Top(), 3 * px);
  EXPECT_EQ(about.lblDescription.Height(), 0);  // an empty description takes no height
  // With no description height the comments start right under the logo or the title, whichever is
  // taller.
  EXPECT_EQ(about.lblComments.Top(), std::max(about.imgLogo.Height(), about.lblTitle.Height()));
  EXPECT_EQ(about.lblCopyright.Top(), about.lblComments.Top() + about.lblComments.Height());
  const int y = static_cast<int>(about.lblCopyright.Top() + about.lblCopyright.Height()) + px;
  EXPECT_EQ(about.Line1(0).Y1(), y);
  EXPECT_EQ(about.Line1(0).X1(), 3 * px);
  EXPECT_EQ(about.imgName.Left(), 8 * px);
  EXPECT_EQ(about.imgName.Top(), y + 4 * px);
  EXPECT_EQ(about.lblVerText.Left() + about.lblVerText.Width(), about.lblCopyright.Width() - 7 * px);
  EXPECT_EQ(about.lblVersion.Top(), about.lblVerText.Top() + about.lblVerText.Height() + 4 * px);
  EXPECT_EQ(about.cmdOK.Left(), about.lblVerText.Left());
  // Copied now, since the next Open lays out the same dialog again.
  const double narrow = about.Width();

  // A long title widens the box: the title beside the logo.
  Open("Pellory Productivity Scorecard for Field Service Managers", "Scorecard", nullptr);
  EXPECT_GT(about.Width(), narrow);
  EXPECT_GE(about.lblTitle.Left(), about.imgLogo.Left() + about.imgLogo.Width());
  // The description follows the title directly, however far down the logo reaches.
  EXPECT_EQ(about.lblDescription.Top(), about.lblTitle.Height());
}

}  // namespace
}  // namespace qor::pellory::test
