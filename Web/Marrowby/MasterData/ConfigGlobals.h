#pragma once
// ConfigGlobals: the calendar-wide state every view of one calendar reads (the privileges,
// the date bounds, the regional formats, the session language, the main frame, the member's
// schedule rows) and the functions that turn the privileges into the master-data request,
// read and write flag texts, map local column names back to the host's, group web-data rows
// and show the calendar's message boxes.
//
// One object per calendar control, made with that control's context and handed to its
// views: two calendars in one host share nothing. The calendar's views name the state
// members two ways; each pair is one member (docs/Calendar.md lists them): PrivilegeSet and
// Privileges, SelectionMade and SelectionApplied, CalendarDateFormat and DateFormat,
// CalendarTimeFormat and TimeFormat, SessionLanguage and LanguageCode, CalendarMinDate and
// CalendarStartDate, CalendarMaxDate and CalendarEndDate, CalendarFrame and MainFrame.
// The language, the formats and the clock are the context's own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Dictionary.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/MasterData/cTableColumns.h"

namespace qor {
class QorWebData;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class Form;
}  // namespace qor::forms

namespace qor::marrowby {

using RowPtr = std::shared_ptr<QorWebRow>;
using RowList = Collection<RowPtr>;
// Privilege code upper-cased -> the code as listed.
using PrivilegeDictionary = Dictionary<std::string, std::string>;

class ConfigGlobals {
 public:
  explicit ConfigGlobals(std::shared_ptr<kit::ControlContext> Context);
  ConfigGlobals(const ConfigGlobals&) = delete;
  ConfigGlobals& operator=(const ConfigGlobals&) = delete;

  kit::ControlContext& Context() const { return *context_; }
  const std::shared_ptr<kit::ControlContext>& SharedContext() const { return context_; }

  // --- state ----------------------------------------------------------------------------
  // Days the per-member schedule builder produces; nothing sets it, so 0.
  int16_t ScheduleDays = 0;
  // The member record's pattern assignments, exceptions and break exceptions.
  std::vector<cTableColumns> ShiftPatternRows, ShiftExceptionRows, BreakExceptionRows;
  // The client filter has been applied since the last calendar selection.
  bool ClientFilterApplied = false;

  // The privileges in force, keyed by the code upper-cased; nullptr until a selection set
  // them. Replaced, never merged.
  const std::shared_ptr<PrivilegeDictionary>& PrivilegeSet() const { return privileges_; }
  const std::shared_ptr<PrivilegeDictionary>& Privileges() const { return privileges_; }
  void SetPrivilegeSet(std::shared_ptr<PrivilegeDictionary> Set) { privileges_ = std::move(Set); }
  void SetPrivileges(std::shared_ptr<PrivilegeDictionary> Set) { SetPrivilegeSet(std::move(Set)); }
  // A new set of the codes of a "|" list (empty codes skipped; of codes alike but for
  // letter case the first stays).
  static std::shared_ptr<PrivilegeDictionary> PrivilegesOf(const std::string& List);
  // Whether the set holds Code as a whole code, letter case ignored; 91 before a set is given.
  bool HoldsPrivilege(const std::string& Code) const;

  bool SelectionMade() const { return selectionMade_; }
  bool SelectionApplied() const { return selectionMade_; }
  void SetSelectionMade(bool Value) { selectionMade_ = Value; }
  void SetSelectionApplied(bool Value) { selectionMade_ = Value; }

  // The session language's date and time formats (the context's regional formats), and
  // the date, a blank and the time.
  const std::string& CalendarDateFormat() const { return context_->Regional().DateFormat; }
  const std::string& DateFormat() const { return CalendarDateFormat(); }
  const std::string& CalendarTimeFormat() const { return context_->Regional().TimeFormat; }
  const std::string& TimeFormat() const { return CalendarTimeFormat(); }
  const std::string& DateTimeFormat() const { return context_->Regional().DateTimeFormat; }
  void SetCalendarFormats(const std::string& DateFormat, const std::string& TimeFormat);
  // Takes the formats from the master data's "RegionalFormats": the row of the session
  // language, else the "EN" row. A missing table fails as the document does, a table with
  // neither row with calErrNoRegionalFormats; the formats held then stay.
  void ReadRegionalFormats(QorWebData& MasterData);

  // The session's language code (the context's).
  const std::string& SessionLanguage() const { return context_->Language(); }
  const std::string& LanguageCode() const { return SessionLanguage(); }
  void SetSessionLanguage(std::string Code) { context_->SetLanguage(std::move(Code)); }
  void SetLanguageCode(std::string Code) { SetSessionLanguage(std::move(Code)); }

  // The first and last day the calendar offers ("yyyy-mm-dd").
  const std::string& CalendarMinDate() const { return minDate_; }
  const std::string& CalendarStartDate() const { return minDate_; }
  const std::string& CalendarMaxDate() const { return maxDate_; }
  const std::string& CalendarEndDate() const { return maxDate_; }
  // 1 January six years before the context clock's year, 31 December six years after it.
  void SetCalendarSettings();

  // The control's main frame (an observer: the control owns it); nullptr when none.
  forms::Form* CalendarFrame() const { return frame_; }
  forms::Form* MainFrame() const { return frame_; }
  void SetCalendarFrame(forms::Form* Frame) { frame_ = Frame; }
  void SetMainFrame(forms::Form* Frame) { frame_ = Frame; }

  // --- the master-data request --------------------------------------------------------
  // The master tables to ask for, joined by ",": the groups whose privilege is held.
  // 91 before privileges are set.
  std::string BuildMasterTableList() const;
  // The field list lining up with that list: the "Host:Local" columns of each table, ended by
  // "|", up to the last table before the time-off tables. 91 before privileges are set.
  std::string BuildMasterFieldList() const;

  // The field list of the master tables named (joined by ","): each table's "Host:Local"
  // columns as the request of all tables gives them, "" for a table without, each ended by "|".
  static std::string BuildFieldListOf(const std::string& TableNames);
  // --- stateless helpers --------------------------------------------------------------
  // The field's text; an empty field is first set to Default. Fails as QorWebRow::Field.
  static std::string GetFieldDefault(QorWebRow& Row, const std::string& Column, const std::string& Default);
  // "True" and "0" are true, every other text false.
  static bool StrToBool(const std::string& Text);
  // "0" for true, "-1" for false.
  static std::string BoolToStr(bool Value);
  // The comma list of a table's local column names with the host's names in their place,
  // by the table's name (lower-cased); the tables without a rule of their own by the reverse
  // of the "Host:Local" pairs their field-list entry sends.
  static std::string GetHostColumnNames(const QorWebTable& Table, const std::string& Columns);
  static std::string GetHostColumnNames(const std::string& TableName, const std::string& Columns);
  // Minutes after midnight of a time of day ("08:30" 510); "" gives 0; not a time raises 13.
  static int32_t MinutesFromMidnight(const std::string& Time);
  // Model text -> the rows of that "model", in input order; the models in the order of
  // their last rows. Models compare exactly.
  static Dictionary<std::string, RowList> GroupRowsByModel(const RowList& Rows);
  static Dictionary<std::string, RowList> GroupRowsByModel(QorWebTable& Table);
  // "code" text -> its row; a code met twice raises 457. Codes compare exactly.
  static Dictionary<std::string, RowPtr> IndexRowsByCode(const RowList& Rows);
  static Dictionary<std::string, RowPtr> IndexRowsByCode(QorWebTable& Table);
  // The platform's message box of a kind (letter case ignored): "PRINT" OK and Cancel,
  // "SAVE" Yes and No, "EXPORT" and "GRIDSELECTION" OK, all with the information icon;
  // answers the button chosen. Any other kind shows nothing and answers 0.
  static int32_t ShowKindMessage(forms::Form* Owner, const std::string& Text, const std::string& Caption,
                                 const std::string& Kind);

 private:
  std::shared_ptr<kit::ControlContext> context_;
  std::shared_ptr<PrivilegeDictionary> privileges_;
  bool selectionMade_ = false;
  std::string minDate_, maxDate_;
  forms::Form* frame_ = nullptr;
};

}  // namespace qor::marrowby
