#pragma once
// cDialogHelper: the record-dialog builder of the entry control. From one screen of the
// screen configuration it builds frmDialog: a caption and an input per field (a text box,
// or for a "TABLE" field a lookup combo filled from the master data), fills the inputs
// from the work-order data, shows the dialog modally and, on OK, writes the entries back
// through cData.UpdateTransaction, showing a refused record in the dialog. Sizes are twips;
// a width of n characters is n times the caption template's font size in points, taken as
// pixels (15 twips each). Tests put a double in its place (GenerateScreen is virtual).
//
// Lookup lists: an entry is the trimmed display columns joined by " - "; a field that is
// not required starts with an empty entry; the current value (the first display column)
// is preselected, else the first entry. "User" rows are offered while active today;
// "ProcessingCode" rows by processing type, dates and the best fit of the work order's job
// type (2) and class (1), one entry per code in code order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dom/Node.h"
#include "Platform/Runtime/Error.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"
#include "Web/Ashgrove/EntryControl/cNameValue.h"
#include "Web/Ashgrove/Screens/frmDialog.h"

namespace qor {
class QorTranslator;
class QorWebData;
}  // namespace qor

namespace qor::ashgrove {

class cData;

// The failure a guarded step left behind, kept until it is cleared: the next step runs,
// and a later step may read what failed before it.
class PendingFailure {
 public:
  template <class F>
  bool Step(F&& step) {
    try {
      step();
      return true;
    } catch (const Error& e) {
      number_ = e.Number();
      description_ = e.Description();
      return false;
    }
  }
  void Clear() {
    number_ = 0;
    description_.clear();
  }
  bool Pending() const { return number_ != 0; }
  const std::string& Description() const { return description_; }

 private:
  int32_t number_ = 0;
  std::string description_;
};

class cDialogHelper {
 public:
  cDialogHelper();
  virtual ~cDialogHelper() = default;
  cDialogHelper(const cDialogHelper&) = delete;
  cDialogHelper& operator=(const cDialogHelper&) = delete;

  void Initialize(cData& Data, std::shared_ptr<QorWebData> MasterData, std::shared_ptr<const QorTranslator> Translator);
  void Terminate();
  // The record dialog of Screen for row Row of Table (Action 0 add, 1 change, 2 delete); on
  // a "Tab" screen only the field FieldID (with Value as a lookup's current value); JobType
  // and JobClass choose the processing codes offered. Returns when the dialog has closed.
  virtual void GenerateScreen(const dom::Node& Screen, const std::string& Table, int32_t Action, int32_t Row,
                              const std::string& FieldID, const std::string& Value, const std::string& JobType,
                              const std::string& JobClass, const DialogOwner& Owner);

  bool Initialized() const { return data_ != nullptr; }
  const std::shared_ptr<const QorTranslator>& Translator() const { return translator_; }
  // The day the lookups compare with ("yyyy-mm-dd"); empty: the system's date.
  void SetToday(std::string Today) { today_ = std::move(Today); }
  frmDialog& Dialog() { return mFrm; }
  const PendingFailure& Failure() const { return failure_; }

 private:
  void AddField(const dom::Node& Field, const std::string& Table, const std::string& Value,
                const std::string& JobType, const std::string& JobClass);
  void AddTableField(const dom::Node& Field, const std::string& Table, const std::string& Value,
                     const std::string& JobType, const std::string& JobClass);
  void AddFieldLabel(const std::string& Caption, float Width);
  void PlaceFieldControl(forms::Control& Input, const std::string& FieldID);
  void AlignFieldControls();
  void PlaceButtons();
  void ShowDialog(const DialogOwner& Owner);
  void mFrm_UpdateRecord(bool& Valid);
  void FillLookupCombo(forms::ComboBox& Combo, const dom::Node& Field, const std::string& Value,
                       const std::string& JobType, const std::string& JobClass);
  void FillProcessingCodes(forms::ComboBox& Combo, const std::string& Type, size_t& Longest,
                           const std::string& JobType, const std::string& JobClass);
  std::string TranslatePhrase(const std::string& Key, const std::string& Substitute = {}) const;
  // The twips of Chars characters.
  float CharsWidth(double Chars) const;
  std::string Today() const;
  static void AddNameValue(NameValueRecord& Values, const std::string& Name, const std::string& Value);

  frmDialog mFrm;
  cData* data_ = nullptr;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
  dom::Node screen_;
  int32_t action_ = 0;
  int32_t row_ = 0;
  float top_ = 0;
  float captionWidth_ = 0;
  float controlWidth_ = 0;
  int16_t tabCounter_ = 0;
  std::string today_;
  PendingFailure failure_;
};

}  // namespace qor::ashgrove
