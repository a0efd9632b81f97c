#pragma once
// frmWOList: the modal work-order search form. It holds the filters (work-order id, a
// due-date range, pick lists of job types, job classes and work sites), checks them when
// the person searches again, shows the found work orders (one item per row, tagged
// "WorkorderUID | OrderingOperatorID", view-only orders in dark red) and reports the
// choice with EditWO. A new search goes back through CallBack; the form never raises a
// request itself. The owner is disabled while the form is shown and enabled again however
// it closes. Dates are shown in the patterns given with SetDateFormats.

#include <memory>
#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/DateTimePicker.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Runtime/Event.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"
#include "Web/ControlKit/Picker.h"

namespace qor {
class QorTranslator;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class ColumnHeader;
class ListItem;
}  // namespace qor::forms

namespace qor::ashgrove {

class ICallBack;

class frmWOList : public forms::Form {
 public:
  frmWOList();

  ICallBack* CallBack = nullptr;

  // The regional date and date-and-time patterns of the list's two date columns; the
  // pickers take the date pattern without its "\" when the form loads.
  void SetDateFormats(std::string DateFormat, std::string DateTimeFormat);
  // Translates the form, fills the list from Table and shows the form modally.
  void ShowScreen(QorWebTable& Table, std::shared_ptr<const QorTranslator> Translator, const DialogOwner& Owner);
  // Closes the form (it stays loaded, with its filters).
  void CloseForm();

  // The chosen item (the open button or a double click).
  Event<forms::ListItem&> EditWO;

  forms::Label lblWorkOrderID{*this, "lblWorkOrderID"};
  forms::TextBox txtWorkOrderID{*this, "txtWorkOrderID"};
  forms::Label lblFromDue{*this, "lblFromDue"};
  forms::DateTimePicker dpFromDue{*this, "dpFromDue"};
  forms::Label lblToDue{*this, "lblToDue"};
  forms::DateTimePicker dpToDue{*this, "dpToDue"};
  kit::Picker ListJobType{*this, "ListJobType"};
  kit::Picker ListJobClass{*this, "ListJobClass"};
  kit::Picker ListWS{*this, "ListWS"};
  forms::CommandButton cmdWOSeachOK{*this, "cmdWOSeachOK"};
  forms::CommandButton cmdWOSeachClear{*this, "cmdWOSeachClear"};
  forms::ListView lvWO{*this, "lvWO"};
  forms::CommandButton cmdEditWO{*this, "cmdEditWO"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::Label lblErr{*this, "lblErr"};

 private:
  void LayoutForm();
  std::string T(const std::string& key) const;
  void TranslateCaptions();
  void FillList(QorWebTable& Table);
  void Form_Load();
  void cmdWOSeachOK_Click();
  void cmdWOSeachClear_Click();
  void cmdEditWO_Click();
  void lvWO_DblClick();
  void lvWO_ColumnClick(forms::ColumnHeader& Column);
  // The selection check: the total line again, the open button by the selected item.
  bool CheckSelection();
  void ShowMessage(const std::string& Key);

  std::shared_ptr<const QorTranslator> translator_;
  DialogOwner owner_;
  std::string totalLine_;
  std::string dateFormat_;
  std::string dateTimeFormat_;
  // The list's date texts as shown, kept from one answer to the next.
  class DateTexts;
  std::shared_ptr<DateTexts> dates_;
  std::shared_ptr<DateTexts> times_;
};

}  // namespace qor::ashgrove
