// The session dialogs in the three languages of the message table: every caption fits its
// control (nothing clipped), and the snapshots to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Framework/QorAppSession/frmDownload.h"
#include "Framework/QorAppSession/frmLogin.h"
#include "Framework/QorAppSession/frmNewProfile.h"
#include "Framework/QorAppSession/frmPassword.h"
#include "Framework/QorAppSession/frmProfiles.h"
#include "Framework/QorAppSession/frmServer.h"
#include "Framework/QorAppSession/frmWait.h"
#include "Framework/QorAppSession/tests/DialogTesting.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Label.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Strings.h"
#include "testing/ScopedEnv.h"

namespace qor::test {
namespace {

using forms::Driver;
using forms::Form;
using forms::UserInput;

// Width in pixels of the text on one line in the control's own font. The surface of one pixel only
// provides a device context to measure with; nothing is drawn.
int TextWidth(const forms::Control& c, const std::string& text) {
  gfx::Surface surface(1, 1, 0);
  gfx::DeviceContext dc(surface);
  dc.SelectFont(c.Font());
  return dc.GetTextExtent(text).Width;
}

// The sample has a capital and a letter with a descender, so the height covers both ends of a
// line.
int LineHeight(const forms::Control& c) {
  gfx::Surface surface(1, 1, 0);
  gfx::DeviceContext dc(surface);
  dc.SelectFont(c.Font());
  return dc.GetTextExtent("Ag").Height;
}

// Lines the text takes when wrapped at words into width pixels.
int WrappedLines(const forms::Control& c, const std::string& text, int width) {
  // Counting starts at one, so an empty caption still takes a line.
  int lines = 1;
  std::string line;
  for (const std::string& word : Split(text, " ")) {
    const std::string wider = line.empty() ? word : line + " " + word;
    // A word that no longer fits starts a new line: with a width of 50, two words of 30 make two
    // lines. The first word of a line is taken whatever its width, so no empty line is ever
    // counted.
    if (!line.empty() && TextWidth(c, wider) > width) {
      ++lines;
      line = word;
    } else {
      line = wider;
    }
  }
  return lines;
}

// Every caption of the form that does not fit its control, as "name: caption", and every
// control that does not lie wholly inside the window.
std::vector<std::string> Clipped(Form& f) {
  std::vector<std::string> clipped;
  for (forms::Control* c : f.AllControls()) {
    // Hidden controls are skipped, so a test has to bring a form into the state it wants measured
    // first.
    if (!c->Visible()) continue;
    // Position and size are compared in the form's own scale units; the caption checks below use
    // pixels, the unit of the text measurements.
    if (c->Left() < 0 || c->Top() < 0 || c->Left() + c->Width() > f.ScaleWidth() ||
        c->Top() + c->Height() > f.ScaleHeight())
      clipped.push_back(c->Name() + " lies outside the window");
    const int width = c->PixelWidth(), height = c->PixelHeight();
    if (auto* l = dynamic_cast<forms::Label*>(c)) {
      // A wrapping label must be high enough for all its lines, any other label wide enough for
      // one.
      const bool fits = l->WordWrap()
                            ? WrappedLines(*l, l->Caption(), width) * LineHeight(*l) <= height
                            : TextWidth(*l, l->Caption()) <= width;
      if (!fits) clipped.push_back(l->Name() + ": " + l->Caption());
    } else if (auto* k = dynamic_cast<forms::CheckBox*>(c)) {
      // The caption gets 17 pixels less than the control's width, so a caption of 100 needs a
      // check box of 117. For buttons the allowance is 8.
      if (17 + TextWidth(*k, k->Caption()) > width) clipped.push_back(k->Name() + ": " + k->Caption());
    } else if (auto* b = dynamic_cast<forms::CommandButton*>(c)) {
      if (8 + TextWidth(*b, b->Caption()) > width) clipped.push_back(b->Name() + ": " + b->Caption());
    }
  }
  return clipped;
}

using SessDialogsLayoutTest = DialogTest;

TEST_F(SessDialogsLayoutTest, EveryCaptionFitsInEveryLanguage) {
  for (const char* locale : {"en_US.UTF-8", "pt_BR.UTF-8", "es_MX.UTF-8"}) {
    // Lives for the whole round, so every form below is built and measured under this locale.
    ScopedEnv pinned("LC_ALL", locale);
    const std::string tag = std::string(locale).substr(0, 5);
    std::vector<std::string> clipped;
    // Findings of all forms are gathered, so one failure lists every misfit of a language at once.
    auto collect = [&](Form& f) {
      for (const std::string& c : Clipped(f)) clipped.push_back(f.Name() + "." + c);
    };

    for (bool profiles : {true, false}) {
      // The handler is set before Login opens the form, and its click on cmdCancel is what lets
      // Login return. The other dialogs below follow the same order.
      Driver::OnForm<frmLogin>("frmLogin", [&](frmLogin& d) {
        // Login starts with the details closed, so they are opened here; otherwise their controls
        // would be hidden and go unmeasured.
        UserInput::Click(d.cmdShowHide);
        collect(d);
        // Both rounds would write the same file name, so only the one with profiles keeps its
        // picture.
        if (profiles) KeepSnapshot(d, "frmLogin-" + tag + ".png");
        UserInput::Click(d.cmdCancel);
      });
      frmLogin login;
      std::string id = "maria", pw, npw;
      bool ask = false, details = false;
      login.Login(id, pw, profiles, npw, ask, details);
    }

    Driver::OnForm("frmServer", [&](Form& f) {
      collect(f);
      KeepSnapshot(f, "frmServer-" + tag + ".png");
      // This handler receives the plain Form, and the cast relies on the form's name matching its
      // class.
      UserInput::Click(static_cast<frmServer&>(f).cmdCancel);
    });
    frmServer server;
    std::string address = "10.0.0.5";
    int32_t port = 7000, timeOut = 10000;
    bool useAS = true;
    server.GetServerInfo(address, port, timeOut, useAS);

    for (int id : {300, 302, 304, 306, 310, 312}) {
      // The wait form stays up while ShowWait returns, so it is measured directly, without a
      // handler, and hidden before the next message.
      frmWait::ShowWait(id);
      collect(*frmWait::Shared());
      if (id == 306) KeepSnapshot(*frmWait::Shared(), "frmWait-" + tag + ".png");
      frmWait::HideWait();
    }
    Driver::OnForm("frmPassword", [&](Form& f) {
      collect(f);
      KeepSnapshot(f, "frmPassword-" + tag + ".png");
      UserInput::Click(static_cast<frmPassword&>(f).cmdCancel);
    });
    std::string oldPw, newPw;
    frmPassword::GetPassword(oldPw, newPw);

    auto profiles = std::make_shared<QorWebProfiles>();
    profiles->LoadXMLString("<WebProfiles><WebProfile><ProfileID>Default</ProfileID><WebData/></WebProfile>"
                            "<WebProfile><ProfileID>Map view</ProfileID><WebData/></WebProfile>"
                            "<WebProfile><ProfileID>Night shift, north region</ProfileID><WebData/></WebProfile>"
                            "</WebProfiles>");
    // The chosen profile has to come from the same collection that is passed to GetProfile.
    std::shared_ptr<QorWebProfile> selected = profiles->Profile(Variant(std::string("Map view")));
    bool changed = false;
    // Counts how often the name dialog opens: first for a new profile, then for a rename.
    int named = 0;
    Driver::OnForm<frmNewProfile>("frmNewProfile", [&](frmNewProfile& d) {
      // Only the first opening is given a name; the second is measured with the text it comes
      // with.
      if (named == 0) d.txtName.SetText("Evening");
      collect(d);
      // The counter picks the file name and moves on in the same step, so this must stay after the
      // test of the counter above.
      KeepSnapshot(d, std::string(named++ == 0 ? "frmNewProfile-" : "frmNewProfile-rename-") + tag + ".png");
      UserInput::Click(d.cmdCancel);
    });
    // The handler for the name dialog is already in place, because that dialog opens from inside
    // this one.
    Driver::OnForm<frmProfiles>("frmProfiles", [&](frmProfiles& d) {
      collect(d);
      KeepSnapshot(d, "frmProfiles-" + tag + ".png");
      UserInput::Click(d.cmdNew);
      d.lvProfiles.SetSelectedItem(d.lvProfiles.ListItems().Item(3));
      // The click event is raised by hand after the selection is set in code, so the form reacts
      // as it would to a user's click before the rename.
      d.lvProfiles.ItemClick.Raise(*d.lvProfiles.ListItems().Item(3));
      UserInput::Click(d.cmdRename);
      UserInput::Click(d.cmdCancel);
    });
    frmProfiles::GetProfile(*profiles, selected, changed, "", "Dispatch", "/opt/qor", "dispatch");
    // Without this check a name dialog that never opened would pass unnoticed, since its handler
    // would simply not run.
    EXPECT_EQ(named, 2);

    // This form is measured without being run as a dialog; the bar stands at 40 of 100 so the
    // picture shows it partly filled.
    frmDownload download;
    download.pbProgress.SetMax(100);
    download.pbProgress.SetValue(40);
    collect(download);
    KeepSnapshot(download, "frmDownload-" + tag + ".png");

    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // captions that do not fit.
    EXPECT_EQ(clipped, std::vector<std::string>{}) << locale;
  }
}

}  // namespace
}  // namespace qor::test
