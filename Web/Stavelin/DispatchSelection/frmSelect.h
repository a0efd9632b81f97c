#pragma once
// frmSelect: the modal "Data Selection" window of FMSelect, in five tabs: the technicians
// (work date, all or "at work" technicians, four criteria), then the assigned, unassigned,
// unscheduled and due jobs (None or a date choice, the dates, a count for the last two, six
// criteria each). Option buttons stand for the selection's flags (the index is the flag's
// value), date pickers for its dates, pick lists for the criterion columns of the user's
// "FMSelect" row (the category prefix, "As", "Un", "Us", "Du", and the list's suffix).
//
// Opening fills empty criterion and count columns with "0" (they stay after Cancel). OK asks
// before loading unscheduled jobs with a count of 0; then writes the selection and the row
// and sets Accepted. Cancel and the close box change nothing. Failures reach the caller.
//
// A day clicked in the work-date, assigned, unassigned or unscheduled calendar is handed
// over to the buttons (DatePickPending): the next focus on OK or Cancel, or a release of a
// mouse button over OK, runs that button, once for one press.

#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TabStrip.h"
#include "Web/ControlKit/ConfigTextBox.h"
#include "Web/ControlKit/Picker.h"
#include "Web/Stavelin/Common/DatePicker.h"

namespace qor {
class QorWebData;
class QorWebRow;
}  // namespace qor

namespace qor::stavelin {

class FMSelect;

class frmSelect : public forms::Form {
 public:
  frmSelect();

  // Fills the window from Selection and its row and shows it modally over Owner's form (when
  // given).
  void ShowSelection(FMSelect& Selection, forms::Control* Owner);

  forms::TabStrip SelectTabs{*this, "SelectTabs"};
  forms::ControlArray<forms::Frame> SelectFrame{*this, "SelectFrame", {1, 2, 3, 4, 5}};
  DatePicker dpWorkDate{SelectFrame(1), "dpWorkDate"};
  forms::ControlArray<forms::OptionButton> optTechs{SelectFrame(1), "optTechs", {1, 2}};
  forms::ControlArray<kit::Picker> listTechs{SelectFrame(1), "listTechs", {0, 1, 2, 3}};
  forms::ControlArray<forms::OptionButton> optAssigned{SelectFrame(2), "optAssigned", {0, 1}};
  DatePicker dpAssignedDateRange{SelectFrame(2), "dpAssignedDateRange"};
  forms::ControlArray<kit::Picker> listAssigned{SelectFrame(2), "listAssigned", {0, 1, 2, 3, 4, 5}};
  forms::ControlArray<forms::OptionButton> optUnassigned{SelectFrame(3), "optUnassigned", {0, 1}};
  DatePicker dpUnassignedDateRange{SelectFrame(3), "dpUnassignedDateRange"};
  forms::ControlArray<kit::Picker> listUnassigned{SelectFrame(3), "listUnassigned", {0, 1, 2, 3, 4, 5}};
  forms::ControlArray<forms::OptionButton> optUnscheduled{SelectFrame(4), "optUnscheduled", {0, 1}};
  DatePicker dpUnscheduledDate{SelectFrame(4), "dpUnscheduledDate"};
  kit::ConfigTextBox UnscheduledCount{SelectFrame(4), "UnscheduledCount"};
  forms::ControlArray<kit::Picker> listUnscheduled{SelectFrame(4), "listUnscheduled", {0, 1, 2, 3, 4, 5}};
  forms::ControlArray<forms::OptionButton> optDue{SelectFrame(5), "optDue", {0, 1}};
  DatePicker dpDueDate{SelectFrame(5), "dpDueDate"};
  kit::ConfigTextBox DueCount{SelectFrame(5), "DueCount"};
  forms::ControlArray<kit::Picker> listDue{SelectFrame(5), "listDue", {0, 1, 2, 3, 4, 5}};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  // One job tab's controls.
  struct JobTab {
    forms::ControlArray<forms::OptionButton>& options;
    DatePicker& dates;
    kit::ConfigTextBox* count;
    forms::ControlArray<kit::Picker>& lists;
    const char* prefix;
  };
  JobTab Tab(int n);
  void Layout();
  void SetCaptions();
  void LoadDialog(QorWebData& MasterData, QorWebRow& Row);
  void LoadLists(forms::ControlArray<kit::Picker>& lists, const std::string& prefix, QorWebData& MasterData,
                 QorWebRow& Row);
  void SaveLists(forms::ControlArray<kit::Picker>& lists, const std::string& prefix, QorWebRow& Row);
  void SaveDialog(QorWebRow& Row);
  // Option 0 switches the tab's date picker, count box and pick lists off; another on.
  void ApplyOption(int tab, int index);
  bool ConfirmUnscheduledCount();
  void cmdOK_Click();
  void cmdCancel_Click();
  // The date-pick hand-over.
  void cmdOK_GotFocus();
  void cmdOK_MouseUp(float X, float Y);
  void cmdCancel_GotFocus();
  // The focus on a button: with a pick pending, runs the button.
  void FocusHandOver(forms::CommandButton& button, void (frmSelect::*command)());
  // A person's click on a button: nothing when the focus its press brought ran the button.
  void ButtonClicked(forms::CommandButton& button, void (frmSelect::*command)());

  FMSelect* selection_ = nullptr;
  bool DatePickPending = false;
  // The button whose press took the focus and so ran it already (the press's Click is then
  // no second run); cleared at the press's release.
  forms::CommandButton* handedOver_ = nullptr;
};

}  // namespace qor::stavelin
