#pragma once
// Shared helpers of the close-out configuration's tests: a WOSConfig prepared for one order of
// the host stand-in's sample day (Host/samples/day) with the close-out master data of its
// business unit, and a translator that knows a few captions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/WOSConfig.h"
#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"

namespace qor::stavelin {

struct WOSConfigPeer {
  static const WOSCodeTexts& RuleColl(WOSConfig& c) { return *c.ruleColl_; }
  static const WOSCodeTexts& ScreenColl(WOSConfig& c) { return *c.screenColl_; }
  static const WOSCodeTexts& DataTypeColl(WOSConfig& c) { return *c.dataTypeColl_; }
  static const WOSCodeRows& FieldEditColl(WOSConfig& c) { return *c.fieldEditColl_; }
};

namespace test {

class ConfigTest : public CloseOutTest {
 protected:
  ConfigTest();
  // Closes out the order of uid with the kind: its tables from the samples, the master data of
  // buid cached under key (once), then WOSConfig::Initialize.
  bool Close(const std::string& uid, const std::string& kind, const std::string& key = "PVN",
             const std::string& buid = "PVN");
  // The second half of Close, on the tables Prepare took (order may be changed in between).
  bool Run(const std::string& kind, const std::string& key = "PVN");
  // The codes of the screens (or of a list's fields, the rules' keys) joined by ",".
  std::string Screens() const;
  static std::string Names(const WOSFieldList& fields);
  std::string Rules() const;
  // The working table of the name emptied (columns it lacks are made when written, and read
  // as empty from then on) and rows of "column=value|..." added.
  std::shared_ptr<QorWebTable> Rows(const std::string& table, const std::vector<std::string>& rows);

  std::shared_ptr<kit::Translate> translator;
  WOSBuidMD cache;
  std::shared_ptr<WOSConfig> config;
  std::shared_ptr<Workorder> workOrder;
};

}  // namespace test
}  // namespace qor::stavelin
