// The generated dialog as the dispatcher uses it: how each way of leaving answers, the buttons
// the rule chain allows and where they stand, the dialog's size, and the entries that follow
// other entries (the return check box, the comment type's limit, the cable measures).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutConfig/WOSValidate.h"
#include "Web/Stavelin/CloseOutConfig/WOSRuleList.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreenList.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::UserInput;

// Each test gets a fresh fixture: the constructor runs the close-out configuration first, and the
// tests then show screens of their own making in one dialog object. Tests change master data and
// rows freely because the changes go no further than their own fixture's data.
class frmWOSDialogTest : public ConfigTest {
 protected:
  frmWOSDialogTest() {
    // Close has to run before the data is taken, since the data belongs to the configuration it
    // fills. The check is an EXPECT because Google Test's ASSERT macros return from the function,
    // which a constructor does not allow.
    EXPECT_TRUE(Close("700003", "CP"));
    data = config->data();
    // No validator is given here, so OK is judged by no validation rules in most tests. The
    // finding test calls Initialize again with a validator of its own.
    dialog.Initialize(translator, nullptr);
  }
  // A dialog screen of text fields (category 0, length 10) and lists (category 1).
  std::shared_ptr<WOSScreen> Screen(const std::string& name, const std::vector<std::pair<std::string, int>>& specs) {
    // The name does triple duty as field name, label and database column, so a test can find a
    // control by the name it passed in. Only lists get a master table; they all read CommentType,
    // whatever the field is called, which is enough for tests that look at layout or enabling.
    auto fields = std::make_shared<WOSFieldList>();
    for (const auto& [field, category] : specs) {
      WOSField f;
      f.SetName(field);
      f.SetLabel(field);
      f.SetCategory(category);
      f.SetLength(category == 0 ? 10 : 20);
      f.SetDBField(field);
      f.SetEditable(true);
      f.SetMasterTable(category == 1 ? "CommentType" : "");
      f.SetDisplayFields(std::vector<std::string>{"CommentType", "CommentDesc"});
      f.SetKeyField("CommentType");
      fields->NewField(f);
    }
    return screens.Add(name, "Title of " + name, false, fields, nullptr, 1, 3, 0, false, "");
  }
  // Shows the screen, lets act work in it and answers the dialog's result. act must leave the
  // dialog by a button or the close box, because GenerateScreen answers only after that.
  int32_t Run(const std::shared_ptr<WOSScreen>& screen, const std::function<void(frmWOSDialog&)>& act,
              const WOSRule* rule = nullptr) {
    // The handler is registered before GenerateScreen because the dialog is driven from inside
    // that call. It captures act by reference, which holds because the dialog is over before Run
    // returns.
    Driver::OnForm<frmWOSDialog>("frmWOSDialog", [&](frmWOSDialog& d) { act(d); });
    // The 0 after the data opens the screen for a new row, so the row number is 0 too. The payment
    // test passes 1 and a real row number instead to open a stored row.
    return dialog.GenerateScreen(screen, "Comments", *data, 0, 2, 0, nullptr, rule, 0, "CP");
  }
  // Finds a text box by its Tag, which carries the field's name, so tests do not depend on the
  // order of the control array. A wrong name throws and fails the test at once instead of handing
  // back a null pointer.
  static forms::TextBox& Text(frmWOSDialog& d, const std::string& tag) {
    for (forms::TextBox* t : d.txtText().Elements())
      if (t->Tag() == tag) return *t;
    throw std::runtime_error("no text box " + tag);
  }

  WOSScreenList screens;
  // One dialog serves all runs of a test, so controls or states left over from an earlier screen
  // would show up in the next one's checks.
  frmWOSDialog dialog{context};
};

TEST_F(frmWOSDialogTest, EachWayOutAnswersItsResultAndTheChainDecidesBackAndSkip) {
  // The rules form a ring going forward: First, Current, Last and back to First. Backwards it ends
  // at First, which gets no previous rule. Current is the rule the dialog is opened for, so Back
  // looks at First while Skip looks at Last and then round to First.
  WOSRuleList chain;
  auto first = chain.Add("R", "1", true, "First", "", 1, nullptr, 0, nullptr);
  auto current = chain.Add("R", "2", true, "Current", "", 2, nullptr, 0, nullptr);
  auto last = chain.Add("R", "3", true, "Last", "", 3, nullptr, 0, nullptr);
  current->SetPreviousRule(first);
  current->SetNextRule(last);
  last->SetPreviousRule(current);
  last->SetNextRule(first);
  first->SetNextRule(current);
  struct Case {
    const char* name;
    std::function<void(frmWOSDialog&)> leave;
    int32_t result;
  };
  // Back answers 4 and Skip 5, so the caller can tell which way to go on. The close box must
  // answer the same 2 as Cancel. These runs come before any rule is set done, while both
  // neighbours are still open and Back and Skip can be clicked.
  const std::vector<Case> cases = {{"back", [](frmWOSDialog& d) { UserInput::Click(d.cmdBack); }, 4},
                                   {"skip", [](frmWOSDialog& d) { UserInput::Click(d.cmdSkip); }, 5},
                                   {"cancel", [](frmWOSDialog& d) { UserInput::Click(d.cmdCancel); }, 2},
                                   {"close box", [](frmWOSDialog& d) { UserInput::CloseForm(d); }, 2}};
  auto screen = Screen("CommentsAdd", {{"CommentText", 0}});
  for (const auto& c : cases) EXPECT_EQ(Run(screen, c.leave, current.get()), c.result) << c.name;

  // Which buttons a chain allows: a later rule open makes Next the default.
  struct States {
    bool firstDone, lastDone;
    const char* expected;  // back, next, skip enabled; OK or Next default
  };
  for (const auto& s : std::vector<States>{{false, false, "back next skip / Next"},
                                           {true, false, "next skip / Next"},
                                           {false, true, "back next skip / Next"},  // round the ring to the first
                                           {true, true, "next / OK"}}) {
    // Both flags are set for each row, so no row depends on what the one before it left. With
    // First done and Last open, for example, Back has nowhere to go, while Next and Skip still
    // lead to Last.
    first->SetRuleDone(s.firstDone);
    last->SetRuleDone(s.lastDone);
    std::string seen;
    Run(screen, [&](frmWOSDialog& d) {
      // Writes the enabled buttons in a fixed order and then the default one, so one string
      // compares the whole state. A dash would show that neither Next nor OK is the default.
      seen = std::string(d.cmdBack.Enabled() ? "back " : "") + (d.cmdNext.Enabled() ? "next " : "") +
             (d.cmdSkip.Enabled() ? "skip " : "") + "/ " + (d.cmdNext.Default() ? "Next" : d.cmdOK.Default() ? "OK" : "-");
      UserInput::Click(d.cmdCancel);
    }, current.get());
    EXPECT_EQ(seen, s.expected);
  }
  std::string alone;
  Run(screen, [&](frmWOSDialog& d) {
    alone = std::to_string(d.cmdBack.Enabled()) + std::to_string(d.cmdNext.Enabled()) + std::to_string(d.cmdSkip.Enabled()) +
            std::to_string(d.cmdOK.Default());
    UserInput::CloseForm(d);
  });
  // The digits are Back, Next and Skip enabled, then OK as default. Without a rule there is no
  // chain to walk, so the first three are off and Enter means OK.
  EXPECT_EQ(alone, "0001");
  // Every screen starts from the templates: the one field of the last is all there is.
  EXPECT_EQ(dialog.txtText().Count(), 2);
}

TEST_F(frmWOSDialogTest, TheButtonsStandInARowBelowTheFieldsAndTheDialogFitsThem) {
  std::vector<std::string> buttons;
  double width = 0, height = 0;
  std::string caption;
  Run(Screen("CommentsAdd", {{"CommentText", 0}, {"CommentTypeList", 1}}), [&](frmWOSDialog& d) {
    // The buttons are listed from left to right as they should stand, so the expected strings
    // check order, position and tab index together. Each stands 900 to the right of the one
    // before.
    for (forms::CommandButton* b : {&d.cmdBack, &d.cmdOK, &d.cmdNext, &d.cmdSkip, &d.cmdCancel})
      buttons.push_back(b->Caption() + " " + std::to_string(int(b->Left())) + "," + std::to_string(int(b->Top())) + " " +
                        std::to_string(b->TabIndex()));
    width = d.Width();
    height = d.Height();
    caption = d.Caption();
    // The picture is for looking at only; no check reads it.
    forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/closeout-dialog.png");
    // No label a person sees shows the name it was designed with.
    for (forms::Control* c : d.AllControls())
      if (c->TypeName() == "Label" && c->Visible()) EXPECT_NE(static_cast<forms::Label*>(c)->Caption(), c->Name());
    UserInput::Click(d.cmdCancel);
  });
  // Two rows (350 each) from 300; tab indexes after the two fields.
  EXPECT_EQ(buttons, (std::vector<std::string>{"Back 200,1500 3", "OK 1100,1500 4", "Next 2000,1500 5",
                                               "Skip 2900,1500 6", "Cancel 3800,1500 7"}));
  // The fields end at 300 + 2 * 350 = 1000. The button row stands 500 below that, at 1500, and the
  // dialog is 1400 higher than the fields' end, which makes 2400.
  EXPECT_DOUBLE_EQ(height, 1000 + 1400);
  EXPECT_DOUBLE_EQ(width, 5000);
  EXPECT_EQ(caption, "Title of CommentsAdd");
  // Wide captions and controls widen the dialog past its least width.
  Driver::OnForm<frmWOSDialog>("frmWOSDialog", [](frmWOSDialog& d) { UserInput::Click(d.cmdCancel); });
  // Calls the builder directly with measures of its own instead of fields. The two widths of 3000
  // and a further 400 make 6400, which is more than the least width of 5000 and so decides.
  dialog.Builder().ShowScreen(1000, 3000, 3000);
  EXPECT_DOUBLE_EQ(dialog.Width(), 6400);
}

TEST_F(frmWOSDialogTest, EntriesFollowTheReturnBoxTheCommentTypeAndTheMeasures) {
  auto md = data->MasterData();
  // The configuration's own comment types go first, so the list holds just the three rows below
  // and the indexes picked later are known.
  md->RemoveTable(Variant("CommentType"));
  auto types = md->AddTable("CommentType", "CommentType,CommentDesc,commentmaxlen");
  // GEN has a real limit, ACC none and NEG a negative one. Only a limit above zero may change the
  // text box; the other two must leave its length of 10 alone.
  for (const char* row : {"GEN,General,5", "ACC,Access,", "NEG,Negative,-2"}) types->AddRow(Variant(row));
  struct Case {
    const char* type;
    int limit;
    const char* text;
  };
  std::vector<std::string> seen;
  Run(Screen("MaterialAdd", {{"CommentText", 0}, {"CommentTypeList", 1}, {"MaterialReturnFlag", 0},
                             {"MaterialReturnList", 1}, {"MeasureStart", 0}, {"MeasureEnd", 0}, {"MaterialQuantity", 0}}),
      [&](frmWOSDialog& d) {
        forms::ComboBox* type = nullptr;
        forms::ComboBox* returns = nullptr;
        for (forms::ComboBox* c : d.cmbComboBox().Elements()) {
          if (c->Tag() == "CommentTypeList") type = c;
          if (c->Tag() == "MaterialReturnList") returns = c;
        }
        for (const auto& c : std::vector<Case>{{"GEN - General", 5, "Dog i"}, {"ACC - Access", 10, "Dog in the"},
                                               {"NEG - Negative", 10, "Dog in the"}}) {
          // The GEN case leaves a limit of 5 and the text cut to "Dog i". Both are put back before
          // each pick, or ACC and NEG, which should change nothing, would be judged on GEN's
          // leftovers.
          Text(d, "CommentText").SetMaxLength(10);
          Text(d, "CommentText").SetText("Dog in the");
          if (c.type[0] == 'G') {
            type->SetListIndex(1);
          } else {
            // The list is sorted by its text, not kept in the order the rows were added: ACC is 0,
            // GEN 1 and NEG 2.
            type->SetListIndex(c.type[0] == 'A' ? 0 : 2);
          }
          bool cancel = false;
          // Setting the index from code does not move the focus away from the list, so Validate is
          // raised by hand, as leaving the list would do.
          type->Validate.Raise(cancel);
          seen.push_back(std::string(c.type) + " " + std::to_string(Text(d, "CommentText").MaxLength()) + " " +
                         Text(d, "CommentText").Text());
        }
        // Read before the first click, after it and after the second, giving "010": the reason
        // list is off at first, on while the box is ticked and off again once it is cleared.
        const bool before = returns->Enabled();
        UserInput::Click(d.chkReturnReason);
        const bool ticked = returns->Enabled();
        UserInput::Click(d.chkReturnReason);
        seen.push_back(std::to_string(before) + std::to_string(ticked) + std::to_string(returns->Enabled()));
        Text(d, "MeasureStart").SetText("120");
        // The quantity follows the measures as they are typed, with no button or pick needed. It
        // is end less start, 95 - 120 = -25, and the sign is kept for a cable measured downwards.
        Text(d, "MeasureEnd").SetText("95");
        seen.push_back(Text(d, "MaterialQuantity").Text());
        Text(d, "MeasureStart").SetText("");
        seen.push_back(Text(d, "MaterialQuantity").Text());
        UserInput::Click(d.cmdCancel);
      });
  EXPECT_EQ(seen, (std::vector<std::string>{"GEN - General 5 Dog i", "ACC - Access 10 Dog in the", "NEG - Negative 10 Dog in the",
                                            "010", "-25", "95"}));
}

TEST_F(frmWOSDialogTest, APickRefillsOrSwitchesTheEntriesThatDependOnIt) {
  auto md = data->MasterData();
  md->AddTable("Statuses", "Code,Desc")->AddRow(Variant("DN,Done"));
  // The first column ties a reason to a task status. Only the DN row belongs to the status picked
  // below, so the OP row must not reach the list.
  auto reasons = md->AddTable("Reasons", "TaskStatus,Desc,TaskCode");
  for (const char* row : {"DN,Finished,", "OP,Waiting,"}) reasons->AddRow(Variant(row));
  auto fields = std::make_shared<WOSFieldList>();
  auto add = [&](const char* name, int32_t category, const char* master, std::vector<std::string> display) {
    WOSField f;
    f.SetName(name);
    f.SetLabel(name);
    f.SetCategory(category);
    f.SetLength(20);
    f.SetDBField(name);
    f.SetEditable(true);
    f.SetMasterTable(master);
    if (!display.empty()) {
      f.SetDisplayFields(display);
      // The first display column is also the key, so a pick shown as "DN - Done" stands for the
      // code DN.
      f.SetKeyField(display.front());
    }
    fields->NewField(f);
  };
  add("PaymentTypeList", 1, "PaymentType", {"PaymentType", "Description"});
  add("PaymentCardHolder", 0, "", {});
  add("TaskStatusList", 1, "Statuses", {"Code", "Desc"});
  add("TaskReasonList", 1, "Reasons", {"TaskStatus", "Desc"});
  auto screen = screens.Add("PaymentAdd", "Payment", false, fields, nullptr, 1, 3, 0, false, "");
  std::vector<std::string> seen;
  Run(screen, [&](frmWOSDialog& d) {
    // Element 0 of the control array is the template, so the lists count from 1 in the order the
    // fields were added: payment type, task status, task reason.
    forms::ComboBox& type = d.cmbComboBox()(1);
    forms::TextBox& holder = Text(d, "PaymentCardHolder");
    for (const char* pick : {"4 - Credit card", "1 - Cash"}) {
      // The holder is filled in again before each pick, so an empty box afterwards can only come
      // from the pick itself.
      holder.SetText("A. Lind");
      for (int i = 0; i < type.ListCount(); ++i)
        if (type.List(i) == pick) type.SetListIndex(i);
      seen.push_back(std::string(pick) + ": " + (holder.Enabled() ? "on " : "off ") + holder.Text());
    }
    // The reason list is emptied first, so whatever it holds after the status pick must have been
    // put there by that pick. It should then hold one entry and already show it.
    d.cmbComboBox()(3).SetListIndex(-1);
    d.cmbComboBox()(3).Clear();
    d.cmbComboBox()(2).SetListIndex(0);  // "DN - Done"
    seen.push_back(d.cmbComboBox()(3).Text() + " of " + std::to_string(d.cmbComboBox()(3).ListCount()));
    UserInput::Click(d.cmdCancel);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"4 - Credit card: on A. Lind", "1 - Cash: off ", "DN - Finished of 1"}));
}

// A payment opened for change shows its card fields as its own type decides, before any pick:
// a cash payment's card holder is off and empty and its expiry lists off at their first entry,
// however the fields are ordered; a card payment keeps them on with their values.
TEST_F(frmWOSDialogTest, APaymentOpenedForChangeShowsTheCardFieldsItsTypeAllows) {
  // The rows differ in type and holder but share the expiry, so a difference in the expiry lists
  // comes from the type alone. The cases name them by row number, counted from 1.
  Rows("Payments", {"PaymentType=1|PaymentCardHolder=A. Lind|PaymentCardExpiration=2027-03",
                    "PaymentType=4|PaymentCardHolder=Rosa Halloran|PaymentCardExpiration=2027-03"});
  // Builds the same three fields with the type before or after the card fields. With the type
  // last, the card controls are made before the type's list exists, so the type's effect must not
  // depend on that order.
  auto screenOf = [&](bool typeFirst) {
    auto fields = std::make_shared<WOSFieldList>();
    auto add = [&](const char* name, int32_t category, const char* column) {
      WOSField f;
      f.SetName(name);
      f.SetLabel(name);
      f.SetCategory(category);
      f.SetLength(20);
      f.SetDBField(column);
      f.SetEditable(true);
      if (std::string(name) == "PaymentTypeList") {
        f.SetMasterTable("PaymentType");
        f.SetDisplayFields(std::vector<std::string>{"PaymentType", "Description"});
        f.SetKeyField("PaymentType");
      }
      fields->NewField(f);
    };
    if (typeFirst) add("PaymentTypeList", 1, "PaymentType");
    add("PaymentCardHolder", 0, "PaymentCardHolder");
    add("PaymentCardExpiration", 1, "PaymentCardExpiration");
    if (!typeFirst) add("PaymentTypeList", 1, "PaymentType");
    // The two orders get different screen names because both are added to the same screen list.
    return screens.Add(typeFirst ? "PaymentEdit" : "PaymentEditTypeLast", "Payment", false, fields, nullptr, 1, 3, 0,
                       false, "");
  };
  struct Case {
    bool typeFirst;
    int32_t row;
    const char* shown;  // holder, then the month and year lists: on/off and text
  };
  // The one expiry field becomes two lists, month and year, so 2027-03 shows as 3 and 2027 for the
  // card. The cash row stores the same expiry, yet must show the first entries, 1 and 2025.
  const std::vector<Case> cases = {{true, 1, "1 - Cash: off  | off 1 | off 2025"},
                                   {true, 2, "4 - Credit card: on Rosa Halloran | on 3 | on 2027"},
                                   {false, 1, "1 - Cash: off  | off 1 | off 2025"}};
  const auto typeFirst = screenOf(true), typeLast = screenOf(false);
  for (const Case& c : cases) {
    std::string shown;
    Driver::OnForm<frmWOSDialog>("frmWOSDialog", [&](frmWOSDialog& d) {
      // The type is looked up in a loop of its own, so it opens the string wherever its field
      // stands on the screen.
      for (forms::ComboBox* list : d.cmbComboBox().Elements())
        if (list->Tag() == "PaymentTypeList") shown = list->Text() + ":";
      const forms::TextBox& holder = Text(d, "PaymentCardHolder");
      shown += std::string(holder.Enabled() ? " on " : " off ") + holder.Text();
      for (forms::ComboBox* list : d.cmbComboBox().Elements())
        if (list->Tag() == "PaymentCardExpiration") shown += std::string(" | ") + (list->Enabled() ? "on " : "off ") + list->Text();
      // Only the type-first cases are drawn. The file name holds just the row number, so the
      // type-last case would overwrite the picture of row 1.
      if (c.typeFirst)
        forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/closeout-payment-" + std::to_string(c.row) + ".png");
      UserInput::Click(d.cmdCancel);
    });
    // Run is not used because it always adds to Comments. Here 1 opens the stored payment at the
    // row given, and Cancel makes the result 2.
    EXPECT_EQ(dialog.GenerateScreen(c.typeFirst ? typeFirst : typeLast, "Payments", *data, 1, 2, c.row, nullptr, nullptr, 0, "CP"), 2);
    EXPECT_EQ(shown, c.shown) << c.row << (c.typeFirst ? "" : " (type last)");
  }
}

TEST_F(frmWOSDialogTest, AFindingKeepsTheDialogOpenAndNothingIsStored) {
  WOSValidate validator(context);
  validator.Initialize(translator);
  dialog.Initialize(translator, &validator);
  auto screen = Screen("CommentsAdd", {{"CommentText", 0}});
  (*screen->fields()->begin())->SetRequired(true);
  // Counted once before both cases. The finding case runs first and must leave the count as it
  // was, so the accepted comment then makes it exactly one more.
  const int32_t before = data->FindRightTable("Comments")->Count();
  struct Case {
    const char* typed;
    int32_t result;  // 2: cancelled after OK kept it open
    int32_t rows;
  };
  for (const auto& c : std::vector<Case>{{"", 2, before}, {"Left at the door", 1, before + 1}}) {
    std::string message;
    bool errorAboveOK = false;
    EXPECT_EQ(Run(screen, [&](frmWOSDialog& d) {
      Text(d, "CommentText").SetText(c.typed);
      UserInput::Click(d.cmdOK);
      // The error label is read right after OK, while a dialog held open by a finding still shows
      // it. After an accepted OK it must have no text.
      message = d.lblErr().Caption();
      errorAboveOK = d.lblErr().Top() == d.cmdOK.Top() - 300;
      // A finding leaves the dialog open, so it needs Cancel to end the run with 2. An accepted OK
      // has already hidden it with result 1, and nothing more is clicked.
      if (d.Visible()) UserInput::Click(d.cmdCancel);
    }), c.result) << c.typed;
    // Compares two truths, so it checks both directions: a message whenever the entry is held
    // back, and none when it is accepted.
    EXPECT_EQ(message.empty(), c.result == 1) << c.typed;
    if (c.result != 1) {
      EXPECT_TRUE(errorAboveOK);
    }
    EXPECT_EQ(data->FindRightTable("Comments")->Count(), c.rows) << c.typed;
  }
}

}  // namespace
}  // namespace qor::stavelin::test
