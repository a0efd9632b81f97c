#pragma once
// SlotChoices: what the schedule dialogs share about the business unit's time slots and
// reasons: the list of available slots an answer offers one order (key "date|code", the
// date in the regional date format, the slot's description), a slot's start minute and
// description in the master table "TimeSlot", and the reasons offered for an unassigned
// order of a job type.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/DateTime.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class ComboBox;
class Control;
class ListView;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

using kit::Translate;
class Workorder;

class SlotChoices {
 public:
  // What a schedule dialog works with: the owner's master data and translator, the day count,
  // the first answer, the reasons of the order's unit, the owner window, and the board's today
  // and date format.
  struct Search {
    std::shared_ptr<QorWebData> MasterData;
    int16_t Days = 0;
    std::shared_ptr<QorWebTable> FirstResult;
    std::shared_ptr<QorWebData> ReasonData;
    std::shared_ptr<Translate> Translator;
    forms::Control* Owner = nullptr;
    Date Today{};
    std::string DateFormat;
  };

  // Empties the list and adds a row for each row of Result that names the order (its SMSID
  // and WorkOrderID), in the table's order. Result may be null.
  static void ShowData(forms::ListView& List, QorWebTable* Result, Workorder& WO, QorWebData* MasterData,
                       const std::string& DateFormat);
  // The parts of a row's key: the date text as the host wrote it and the slot code.
  static std::string KeyDate(const std::string& Key);
  static std::string KeyCode(const std::string& Key);
  // The start minute of a slot code (its start as a time of day, or minutes where the table
  // holds them so); -1 when the code has no row.
  static int32_t SlotStartMinute(QorWebData* MasterData, const std::string& Code);
  // Moves the order to Day at the slot's start minute; without a row for the slot the order
  // keeps its own start minute.
  static void MoveToSlot(Workorder& WO, Date Day, QorWebData* MasterData, const std::string& Code);
  // The description of a slot code; "" when it has none.
  static std::string SlotDesc(QorWebData* MasterData, const std::string& Code);
  // A slot table's column: its own name ("Code", "Desc", "Start"), or the name with
  // "TimeSlot" before it where a host's table names them so.
  static std::string SlotColumn(const QorWebTable& Table, const std::string& Name);
  // Fills Box with the reasons of job status "UN" for the job type (rows of that type or of
  // none), selecting the first; whether the reason data holds any "UN" row at all.
  static bool LoadReasons(forms::ComboBox& Box, QorWebData* ReasonData, const std::string& JobType);
  // The translator given, else a new one read from the master data.
  static std::shared_ptr<Translate> TranslatorOr(const std::shared_ptr<Translate>& Given, QorWebData* MasterData);
  // The captions of a slot list's two columns.
  static void CaptionColumns(forms::ListView& List, const Translate& Translator);
};

}  // namespace qor::stavelin
