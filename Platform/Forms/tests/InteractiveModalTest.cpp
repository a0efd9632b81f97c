#include <gtest/gtest.h>

#include <functional>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/MsgBoxForm.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Forms/tests/ControlsFixture.h"

namespace qor::forms::test {
namespace {

// A person's click at the middle of a control, through its window's routing.
void ClickThroughTheWindow(Control& c) {
  const int x = InputRouter::OriginX(c) + c.PixelWidth() / 2, y = InputRouter::OriginY(c) + c.PixelHeight() / 2;
  InputRouter::MouseDown(c.TopLevel(), vbLeftButton, 0, x, y);
  InputRouter::MouseUp(c.TopLevel(), vbLeftButton, 0, x, y);
}

void PressThroughTheWindow(Control& window, int keyCode) {
  InputRouter::KeyDown(window, keyCode, 0);
  InputRouter::KeyPress(window, keyCode);
  InputRouter::KeyUp(window, keyCode, 0);
}

class frmAsk : public Form {
 public:
  frmAsk() : Form("frmAsk") {
    SetClientSize(3000, 1500);
    cmdOK.Move(900, 600, 1200, 400);
    cmdOK.Click.Connect([this] { Hide(); });
  }
  CommandButton cmdOK{*this, "cmdOK"};
};

// The interactive mode on the manual clock: a wait nothing can end fails instead of hanging.
class InteractiveModalTest : public ControlsTest {
 protected:
  InteractiveModalTest() : ControlsTest(Date{45000.5}) {}
  void SetUp() override { Driver::SetInteractive(true); }
};

TEST_F(InteractiveModalTest, AModalFormWaitsForAClickThroughTheRouting) {
  frmAsk dlg;
  int clicks = 0;
  dlg.cmdOK.Click.Connect([&] { ++clicks; });
  Driver::OnForm("frmAsk", [](Form& f) { Unload(f); });  // not used in this mode
  int waitsInside = 0;
  loop.Post([&] {
    waitsInside = Driver::PersonWaits();
    ClickThroughTheWindow(dlg.cmdOK);
  });
  dlg.Show(vbModal);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(waitsInside, 1) << "the form waited for the person";
  EXPECT_EQ(Driver::PersonWaits(), 0);
  EXPECT_TRUE(dlg.Loaded());
  EXPECT_EQ(Screen::ModalForm(), nullptr);
  // Nothing posted and nothing that could ever close it: the driver's error, not a hang.
  EXPECT_EQ(ErrorOf([&] { dlg.Show(vbModal); }), kErrNoModalDriver);
  EXPECT_FALSE(dlg.Visible());
  EXPECT_EQ(Driver::PersonWaits(), 0);
}

TEST_F(InteractiveModalTest, AMessageBoxIsAFormAnsweredByTheButtonClickedOrTheKeys) {
  // What the person does once the box is up, on the box form.
  using Act = std::function<void(MsgBoxForm&)>;
  auto click = [](int value) { return Act([value](MsgBoxForm& b) { ClickThroughTheWindow(*b.Button(value)); }); };
  auto press = [](int key) { return Act([key](MsgBoxForm& b) { PressThroughTheWindow(b, key); }); };
  struct Case {
    int style;
    Act act;
    int expected;
  };
  const Case cases[] = {
      {vbYesNo + vbQuestion, click(vbNo), vbNo},
      {vbOKCancel, click(vbOK), vbOK},
      {vbYesNo + vbDefaultButton2, press(vbKeyReturn), vbNo},
      {vbAbortRetryIgnore + vbDefaultButton3 + vbCritical, press(vbKeyReturn), vbIgnore},
      {vbYesNoCancel, press(vbKeyReturn), vbYes},
      {vbYesNoCancel + vbExclamation, press(vbKeyEscape), vbCancel},
      {vbOKOnly + vbInformation, press(vbKeyEscape), vbOK},
      {vbRetryCancel, [](MsgBoxForm& b) { UserInput::CloseForm(b); }, vbCancel},
      // Escape and the close box do nothing on a Yes/No box; the click answers.
      {vbYesNo, [](MsgBoxForm& b) {
         PressThroughTheWindow(b, vbKeyEscape);
         UserInput::CloseForm(b);
         ClickThroughTheWindow(*b.Button(vbYes));
       }, vbYes},
  };
  for (const Case& c : cases) {
    bool drawn = false;
    loop.Post([&] {
      auto* box = dynamic_cast<MsgBoxForm*>(Screen::ModalForm());
      ASSERT_NE(box, nullptr);
      gfx::Surface s = Render(*box);  // the box draws through its controls
      drawn = s.Width() == box->PixelWidth();
      c.act(*box);
    });
    EXPECT_EQ(MsgBox("Send the order?", c.style, "Dispatch"), c.expected) << c.style;
    EXPECT_TRUE(drawn) << c.style;
    EXPECT_EQ(Driver::Boxes().back().answer, c.expected) << c.style;
  }
  EXPECT_EQ(Forms::Count(), 0);  // each box went with its answer
}

TEST_F(ControlsTest, AHandlersOwnError5ReachesTheCallerOfAModalShow) {
  frmAsk dlg;
  Driver::OnForm("frmAsk", [](Form&) {});  // leaves it open for the loop
  loop.Post([] { Raise(err::InvalidProcedureCall, "tmrPoll"); });
  try {
    dlg.Show(vbModal);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::InvalidProcedureCall);
    EXPECT_EQ(e.Source(), "tmrPoll");
  }
  EXPECT_EQ(Screen::ModalForm(), nullptr);
}

}  // namespace
}  // namespace qor::forms::test
