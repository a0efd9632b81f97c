#pragma once
// frmReport: the modal "Capacity Report Selection" dialog. Five pick lists (business units,
// capacity areas, time slots, capacity groups, capacity slots), a month calendar for the
// date range, the grouping and the report kind. It restores the last choices from the
// profile table "RWReportFilter" (one row; created with the default row "1,1,1,1,1,0,0,1,1"
// when missing or empty; dates as whole days from today), checks that every needed list has
// a selection, writes the choices back, rebuilds the controller's user tree and opens the
// report window. It stays open for another report until Close.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Event.h"
#include "Web/ControlKit/Picker.h"

namespace qor {
class QorWebData;
class QorWebRow;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class QIMController;
class frmRptOut;

class frmReport : public forms::Form {
 public:
  using UnitRows = Dictionary<std::string, std::shared_ptr<QorWebRow>>;

  // The profile table's name, columns and default row, as stored with the user's profiles.
  static constexpr const char* kProfileTable = "RWReportFilter";
  static constexpr const char* kProfileColumns =
      "ReportBUID,QuotaArea,TimeSlot,QuotaGroup,QuotaSource,StartDate,EndDate,SelectGroupBy,SelectReportBy";
  static constexpr const char* kProfileDefaults = "1,1,1,1,1,0,0,1,1";

  frmReport();
  ~frmReport() override;

  bool IsRefresh() const { return mIsRefresh; }
  void SetTranslate(std::shared_ptr<const kit::Translate> Translator) { mTranslate = std::move(Translator); }
  // The control's business units ("|" becomes ",").
  void SetBUIDList(const std::string& List);
  void SetController(QIMController* Controller) { mController = Controller; }

  // --- events to the control ----------------------------------------------------------
  // The profile document and the business-unit rows by id.
  Event<std::shared_ptr<QorWebData>&, std::shared_ptr<UnitRows>&> GetConfig;
  // Set the flag when the user's time is up.
  Event<bool&> TimeOut;

  // --- controls ---------------------------------------------------------------------------
  std::array<kit::Picker, 5> lstTechs{kit::Picker{*this, "lstTechs"}, kit::Picker{*this, "lstTechs"},
                                      kit::Picker{*this, "lstTechs"}, kit::Picker{*this, "lstTechs"},
                                      kit::Picker{*this, "lstTechs"}};
  forms::MonthView MyCal{*this, "MyCal"};
  forms::Frame Frame1{*this, "Frame1"};
  std::array<forms::OptionButton, 2> optGroupBy{forms::OptionButton{Frame1, "optGroupBy"},
                                                forms::OptionButton{Frame1, "optGroupBy"}};
  forms::Frame Frame2{*this, "Frame2"};
  std::array<forms::OptionButton, 2> optReportBy{forms::OptionButton{Frame2, "optReportBy"},
                                                 forms::OptionButton{Frame2, "optReportBy"}};
  forms::CommandButton cmdSubmit{*this, "cmdSubmit"};
  forms::CommandButton cmdClose{*this, "cmdClose"};

  forms::OptionButton& GroupByOption(int Index) { return optGroupBy[static_cast<size_t>(Index - 1)]; }
  forms::OptionButton& ReportByOption(int Index) { return optReportBy[static_cast<size_t>(Index - 1)]; }

  void cmdSubmit_Click();
  void cmdClose_Click();
  void optGroupBy_Click(int Index);
  void optReportBy_Click(int Index);

  // --- what tests read -----------------------------------------------------------------------
  const std::shared_ptr<QorWebRow>& ProfileRow() const { return mProfileRow; }
  const std::shared_ptr<QorWebData>& ProfileData() const { return mProfileData; }

 private:
  void Form_Load();
  void DisplayCalendar();
  void SetCaptions();
  void CreateTblBUID();
  void ApplyProfile();
  // The codes and descriptions of a list, or false (after its message) when it has none.
  bool ValidateSelection(int Index, std::string& Codes, std::string& Descs);
  void PutConfig();
  void RebuildUserTree();
  std::string Phrase(const std::string& Key, const std::string& Default) const;
  // Whole days from the calendar's today to a date, and back.
  int32_t DaysFromToday(Date Day) const;
  Date Today() const;

  std::shared_ptr<const kit::Translate> mTranslate;
  std::string mBUIDList;
  QIMController* mController = nullptr;
  std::string mBUIDsFound;
  std::shared_ptr<QorWebData> mProfileData;
  std::shared_ptr<UnitRows> mBUDictionary;
  bool mPendingClick = false;
  bool mIsRefresh = false;
  std::shared_ptr<QorWebRow> mProfileRow;
  int32_t mGroupBy = 1;
  int32_t mReportBy = 1;
};

}  // namespace qor::marrowby
