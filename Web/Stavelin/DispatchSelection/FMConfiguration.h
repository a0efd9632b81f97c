#pragma once
// FMConfiguration: the dispatcher's settings, a read-only typed view of the single row of the
// web-data table "FMConfiguration" that the control hands out (GetConfig). The table creates
// missing columns on use: reading a column the row lacks adds it with the reader's default;
// an empty value reads as the default without being stored. This holds the rule switches the
// model reads.

#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"

namespace qor {
class QorWebData;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::stavelin {

class Translate;

class FMConfiguration {
 public:
  // The settings row (nullptr before Initialize or after a failed lookup).
  const std::shared_ptr<QorWebRow>& ConfigRow() const { return configRow_; }
  // Whether the routing-area and skill rules are on: "RuleRoutingArea" / "RuleSkills" read as
  // a number or "True"/"False" (default "0"). No row raises 91; another text raises 13.
  bool RuleRoutingArea();
  bool RuleSkills();
  // Keeps the master data, translator and privilege list and fetches the row anew.
  void Initialize(const std::shared_ptr<QorWebData>& masterData, const std::shared_ptr<Translate>& translator,
                  const std::string& privileges);

  // Asks the control for the document that holds (or is to hold) the settings table.
  Event<std::shared_ptr<QorWebData>&> GetConfig;

 private:
  // While no row is held: raises GetConfig, takes (or adds) the table "FMConfiguration" with
  // auto-create on and its first row (adding one when it has none). A failure is reported
  // with the error dialog and leaves the row as far as it got.
  void GetConfigRow();
  bool RuleFlag(const char* column, const char* defaultValue);

  std::shared_ptr<QorWebTable> settingsTable_;
  std::shared_ptr<QorWebRow> configRow_;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<Translate> translator_;
  std::string privileges_;
};

}  // namespace qor::stavelin
