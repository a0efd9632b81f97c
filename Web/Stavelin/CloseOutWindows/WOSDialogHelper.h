#pragma once
// WOSDialogHelper: what the generated close-out screens share between their builder and the
// handlers of a pick: the screen being made, the task code being edited, the position of the
// code among a field's display columns, the upsell rows of a task screen and the material
// class picked. This half fills the lists: entries of a master table (filtered by the field's
// where clause, sorted, valid today, with their prerequisites present), processing codes
// scored by the order's job type and class, outlet numbers and task reasons.
//
// An entry's text is its display columns, trimmed, joined by " - ". Widths are in twips: n
// characters are n times the caption font's points taken as pixels, 15 twips each.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Web/Stavelin/CloseOutData/WOSNameValue.h"

namespace qor {
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class ComboBox;
class Control;
class ListBox;
}  // namespace qor::forms

namespace qor::kit {
class ControlContext;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class WOSData;
class WOSField;
class WOSRule;
class WOSScreen;
class frmWOSDialog;

class WOSDialogHelper {
 public:
  explicit WOSDialogHelper(std::shared_ptr<const kit::ControlContext> Context = nullptr);

  // The screen being built and the points of its template caption's font.
  void SetCurrentScreen(std::shared_ptr<WOSScreen> Screen) { currentScreen_ = std::move(Screen); }
  const std::shared_ptr<WOSScreen>& CurrentScreen() const { return currentScreen_; }
  void SetFontPoints(double Points) { fontPoints_ = Points; }
  void SetEditedTaskCode(std::string Code) { editedTaskCode_ = std::move(Code); }
  const std::string& EditedTaskCode() const { return editedTaskCode_; }

  // Fills List (a combo box or list box) for Field, preselecting Value. Second and Filter
  // serve the rate list (the order's pricing category; on: only the package's rates).
  template <class L>
  void FillListFromMaster(WOSData& Data, L& List, WOSField& Field, const std::string& Value,
                          const std::string& Second = {}, bool Filter = false);
  // Adds the processing codes of Type; Longest becomes the longest entry's length.
  template <class L>
  void FillProcessingCodes(L& List, WOSData& Data, const std::string& Type, int32_t& Longest);
  // Adds the outlet numbers Field offers on the current screen and preselects Value.
  template <class L>
  void FillOutletList(WOSData& Data, L& List, WOSField& Field, const std::string& Value);
  // Fills the reasons of a task status (those of the edited task first, then the general ones).
  template <class L>
  void FillStatusReasonList(WOSData& Data, L& List, WOSField& Field, const std::string& Status);

  // True when today lies within the two "yyyy-mm-dd" dates (empty: no limit).
  bool IsActiveToday(const std::string& Activation, const std::string& Deactivation) const;
  // True when every "|"-separated code of Prerequisites has a row in Table's Column.
  static bool PrerequisitesPresent(const std::string& Prerequisites, QorWebTable* Table, const std::string& Column);
  // The code part of an entry text of the field (the recorded key position, else the first).
  std::string GetPickCode(const std::string& Entry, const std::string& FieldName) const;

  // --- building a screen (WOSDialogBuild.cpp) ------------------------------------------
  // Where the next row goes and how wide captions and controls have become (twips).
  struct Layout {
    double top = 300, labelWidth = 0, controlWidth = 0;
    int32_t tabIndex = 0;
  };
  void SetTranslator(std::shared_ptr<const kit::Translate> Translator) { translator_ = std::move(Translator); }
  // The limit the last build gave the comment box.
  int16_t CommentMaxLength() const { return commentMaxLength_; }
  void SetCommentMaxLength(int16_t Length) { commentMaxLength_ = Length; }
  // Loads the controls of Screen's fields into Dialog (Mode 0 add, 1 change, 2 delete the
  // row RowIndex of TableName): a list-info screen its cargo field only, a dialog screen
  // every field, "Survey" and "SignalMeasure" the fields of a length. Rule, Cargo may be null.
  Layout BuildControls(frmWOSDialog& Dialog, const std::shared_ptr<WOSScreen>& Screen, const std::string& TableName,
                       WOSData& Data, int32_t Mode, int32_t RowIndex, const WOSRule* Rule,
                       const std::shared_ptr<WOSField>& Cargo, int32_t ReturnReasons, const std::string& Kind);
  // BuildControls, then the alignment, the buttons and the modal showing; returns when the
  // dialog has closed (its Result tells how).
  void BuildScreen(frmWOSDialog& Dialog, const std::shared_ptr<WOSScreen>& Screen, const std::string& TableName,
                   WOSData& Data, int32_t Mode, int32_t RowIndex, const WOSRule* Rule,
                   const std::shared_ptr<WOSField>& Cargo, int32_t ReturnReasons, const std::string& Kind);
  // --- taking the values into the close-out data (WOSDialogCapture.cpp) ----------------
  // The screen's values as records of the table's row (Mode 1 changes RowIndex, else adds;
  // a multi-select list stores one row per chosen entry). False, with "Duplicate Record" in
  // the error label, when the close-out data refused a duplicate.
  bool SaveScreenValues(WOSData& Data, const std::string& TableName, int32_t Mode, int32_t RowIndex);
  // Appends Name's value; an earlier record of the name (letter case aside) goes.
  static void AddNameValue(WOSNameValues& Values, const std::string& Name, const std::string& Value);

  // --- layout and dependent controls (WOSDialogLayout.cpp) -----------------------------
  // Every generated entry control 100 right of Left; a second card-expiry list 1000 right.
  void AlignControls(double Left);
  // Back, OK, Next, Skip, Cancel below Top: their states from the rule chain, their tab order
  // from TabIndex, side by side from the left.
  void ArrangeButtons(double Top, const WOSRule* Rule, int32_t TabIndex);
  // Sizes the dialog round its rows, titles it with the screen and shows it modally.
  void ShowScreen(double Height, double LabelWidth, double ControlWidth);
  // A payment type's card fields enabled for a card (category "4"), else disabled and emptied;
  // then the key notice follows the type.
  void PaymentTypeChanged(const std::string& Pick, WOSData& Data);
  // Without the business unit's key, the error label names the fields whose values the screen
  // will not store (those marked for encryption, the card number of a card payment); a notice
  // it showed before goes when there is none, a finding of the check stays.
  void ShowKeyNotice(WOSData& Data);
  // A material class's spool and measure fields, quantity and return check box by its category.
  void MaterialClassChanged(const std::string& Pick, WOSData& Data);
  // Equipment of the picked type that needs no serial fixes its type and outlet lists.
  void EquipmentTypeChanged(const std::string& Pick, WOSData& Data);
  // The rates of the picked package and the order's pricing category, into Target (else the
  // first "RateList"); nothing while a row is changed.
  void FillRateList(int32_t Mode, const std::string& Pick, WOSData& Data, forms::ListBox* Target = nullptr);
  // The material types of the picked class into the "MaterialTypeList".
  void FillMaterialTypeList(const std::string& Pick, WOSData& Data);
  // The picked upsell's fee, service category and promotion into their boxes (adding only).
  void TaskUpsellChanged(int32_t Mode, const std::string& Pick, WOSData& Data);
  // The reasons of the picked task status into the last "TaskReasonList".
  void FillTaskReasonList(const std::string& Pick, WOSData& Data);

  // The stored value of an enciphered field, shown masked; the cipher text is kept for it.
  std::string DecryptForDisplay(const std::string& FieldName, const std::string& CipherText,
                                const std::string& KeyText);
  // Field name to the cipher text the last build showed masked.
  const std::map<std::string, std::string>& CipherTexts() const { return cipherTexts_; }
  // The translation of "WOS-" Text, Text itself when there is none.
  std::string ScreenPhrase(const std::string& Text) const;

  // Twips of n characters.
  double W(int32_t Characters) const { return Characters * fontPoints_ * 15.0; }

  const std::map<std::string, int32_t>& PickCodeIndex() const { return pickCodeIndex_; }
  // Entry text to master row of the task upsells offered; null until a task-add screen fills.
  const std::shared_ptr<Collection<std::shared_ptr<QorWebRow>>>& UpsellRows() const { return upsellRows_; }
  const std::string& MaterialClassPick() const { return materialClassPick_; }

  // The text shown for a stored enciphered value: masked, whatever its deciphering gives.
  static std::string Masked(const std::string& CipherText, const std::string& KeyText);

 private:
  template <class L>
  void SetWidth(L& List, int32_t Longest) const;

  struct Build;
  void AddFieldControl(Build& B, WOSField& Field, bool ForceEnable, int32_t ReturnReasons, const std::string& Kind);
  forms::Control* AddListControl(Build& B, WOSField& Field, int32_t Category);
  void AddCardExpirationLists(Build& B, forms::ComboBox& Months, const std::string& FieldName, const std::string& Value);
  void AddStatusCombo(Build& B);
  void AddFieldLabel(Build& B, const std::string& FieldName, const std::string& Caption, int32_t Length,
                     const std::string& Kind, int32_t Category);
  void PlaceControl(Build& B, forms::Control& Control, const std::string& FieldName);
  std::string PickerFormat() const;
  // The screen's field of a control's Tag; null when the screen has none.
  std::shared_ptr<WOSField> FieldOf(const std::string& Tag) const;
  std::shared_ptr<const kit::ControlContext> context_;
  std::shared_ptr<const kit::Translate> translator_;
  std::shared_ptr<WOSScreen> currentScreen_;
  frmWOSDialog* dialogForm_ = nullptr;
  int16_t commentMaxLength_ = 0;
  std::map<std::string, std::string> cipherTexts_;
  double fontPoints_ = 8;
  std::string editedTaskCode_;
  std::map<std::string, int32_t> pickCodeIndex_;
  std::shared_ptr<Collection<std::shared_ptr<QorWebRow>>> upsellRows_;
  std::string materialClassPick_;
  std::string tableName_;  // the close-out table of the screen being built
  std::string keyNotice_;  // the key notice last shown, "" for none
};

}  // namespace qor::stavelin
