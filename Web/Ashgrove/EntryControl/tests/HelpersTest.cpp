// The code and description splitters, the error dialog with and without translator and
// owner, and the About layout.
#include "Framework/QorUtility/QorTranslator.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/frmGenAbout.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"
#include "Web/ControlKit/tests/ErrorDialogTesting.h"

namespace qor::ashgrove::test {
namespace {

// SplitCodeDesc returns the code and hands the description back through its second argument, which
// it leaves alone when the text holds no separator. CodeFilterFromText puts "1|" before that same
// code and gives an empty filter when there is no code.
TEST(HelpersTest, SplittersTakeTheirPartsAndNeverFail) {
  struct Case {
    const char* text;
    const char* code;
    const char* desc;  // the description after the call, "kept" before it
    const char* filter;
  };
  // Parts are trimmed and a second separator ends the description: " A - B - C " gives "A" and
  // "B", and "C" is dropped. A text that starts with the separator has an empty code but still
  // sets its description.
  const Case cases[] = {
      {"INS - Installation", "INS", "Installation", "1|INS"},
      {" A - B - C ", "A", "B", "1|A"},
      {"  PLAIN  ", "PLAIN", "kept", "1|PLAIN"},
      {"", "", "kept", ""},
      {"   - Only a description", "", "Only a description", ""},
  };
  for (const Case& c : cases) {
    // Set afresh for each case, so that a description left untouched can be told from one set to
    // empty.
    std::string desc = "kept";
    EXPECT_EQ(SplitCodeDesc(c.text, desc), c.code) << c.text;
    EXPECT_EQ(desc, c.desc) << c.text;
    EXPECT_EQ(CodeFilterFromText(c.text), c.filter) << c.text;
  }
  // The flag picks the side of the bar: true the part before it, false the part after it. Without
  // a bar the whole trimmed text counts as the first part and the second is empty.
  EXPECT_EQ(PartOfCodeDesc(" 7001 | WO-1 ", true), "7001");
  EXPECT_EQ(PartOfCodeDesc(" 7001 | WO-1 ", false), "WO-1");
  EXPECT_EQ(PartOfCodeDesc(" no bar ", true), "no bar");
  EXPECT_EQ(PartOfCodeDesc(" no bar ", false), "");
}

class DialogsTest : public qor::test::HeadlessUiTest {};

TEST_F(DialogsTest, TheErrorDialogTakesItsTextsFromTheTranslatorAndSwitchesItsOwner) {
  auto translator = std::make_shared<QorTranslator>();
  QorWebTable trans;
  trans.LoadXMLString(Sample("Translation-SP.xml"));
  translator->InitializeFromWD(trans);
  forms::Form window("frmOwner");
  forms::Label owner(window, "owner");  // a control to own the dialog
  std::vector<std::string> seen;
  std::vector<bool> switched;
  // The handler reads the texts while the dialog is up and then clicks cmdCont, which lets the
  // calls below return.
  forms::Driver::OnForm<frmError>("frmError", [&](frmError& f) {
    seen.push_back(f.Caption() + "|" + f.Label1.Caption() + "|" + f.lblErrNum.Caption() + "|" + f.lblErrLoc.Caption());
    forms::UserInput::Click(f.cmdCont);
  });
  ShowError(13, "Type mismatch", "cAGVController.InitializeWO", nullptr, DialogOwner{});
  ShowErrorDialog(5, "Bad", "Here", translator, DialogOwner{&owner, [&](bool on) { switched.push_back(on); }});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "An Error Has Occurred|Ashgrove has experienced the following problem:|13|cAGVController.InitializeWO");
  // Spanish caption; a key the table lacks shows the key.
  EXPECT_EQ(seen[1], "Ha ocurrido un error|fraError-Label1|5|Here");
  // The first call has an empty owner and adds nothing here. The second switches its owner off for
  // the dialog and on again after it; a missing true would leave the owner dead.
  EXPECT_EQ(switched, (std::vector<bool>{false, true}));
}

TEST_F(DialogsTest, TheErrorDialogAsDrawn) {
  frmError d;
  d.lblErrNum.SetCaption("13");
  d.lblErrStr.SetText("Type mismatch - After LoadComboBox");
  d.lblErrLoc.SetCaption("cAGVController.StartController()-> LoadComboBox()");
  d.Show();
  kit::test::ExpectErrorDialogAsDrawn(d, "frmError-ashgrove");
  EXPECT_EQ(d.Label5.Caption(),
            "If you continue to experience problems with Ashgrove, please reload the application.  If problems "
            "persist, contact your system administrator.");
}

TEST_F(DialogsTest, AnEmptyDescriptionCollapsesInTheAboutLayout) {
  std::vector<double> commentsTop;  // the description's heights
  forms::Driver::OnForm<frmGenAbout>("frmGenAbout", [&](frmGenAbout& f) {
    commentsTop.push_back(f.lblDescription.Height());
    // The comments start below whichever is taller, the logo or the title and description
    // together, so a collapsed description cannot pull them up over the logo.
    EXPECT_EQ(f.lblComments.Top(), std::max(f.imgLogo.Height(), f.lblTitle.Height() + f.lblDescription.Height()));
    EXPECT_LT(f.lblComments.Top(), f.lblCopyright.Top());
    EXPECT_GE(f.lblVersion.Top(), f.lblVerText.Top() + f.lblVerText.Height());
    forms::UserInput::Click(f.cmdOK);
  });
  for (const char* description : {"Create non-subscriber work orders", ""}) {
    frmGenAbout about;
    about.ShowAbout("Ashgrove", description, "Comments", "(c) Velden Cable", "1.0.0", gfx::Picture(), gfx::Picture(),
                    DialogOwner{});
  }
  // Stops the test before the indexing below if one of the two boxes was not shown.
  ASSERT_EQ(commentsTop.size(), 2u);
  EXPECT_GT(commentsTop[0], 0);
  EXPECT_EQ(commentsTop[1], 0);
}

}  // namespace
}  // namespace qor::ashgrove::test
