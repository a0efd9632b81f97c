#pragma once
// WOSConfig: everything one close-out needs from the business unit's close-out master tables:
// the options, parameters and definitions (built by the first close-out of a master-data key
// and kept in the cache entry, WOSBuidMD), the business unit's fields, and for every close-out
// the screens, activities and rule chain of its kind and the close-out data of the order.
// Bad configuration is passed over row by row, never reported (docs/CloseOutConfig.md).
//
// Kinds: "CP" complete, "XO" cancel, "ND" not done, "" none. The application code is "FMCP".

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Collection.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/WOSActivityList.h"
#include "Web/Stavelin/CloseOutConfig/WOSBuidMD.h"
#include "Web/Stavelin/CloseOutConfig/WOSRuleList.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreenList.h"
#include "Web/Stavelin/CloseOutConfig/WOSSplitDefinition.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::kit {
class ControlContext;
}

namespace qor::stavelin {

class WOSConfig {
 public:
  // Context goes to the close-out data (its clock and login).
  explicit WOSConfig(std::shared_ptr<const kit::ControlContext> Context = nullptr);

  // Prepares one close-out; false (nothing else done) when the key's master tables cannot be
  // loaded. The detail tables in this order: equipment, material, expected material,
  // payments, services, comments, processing codes, survey, signal measures, tasks.
  bool Initialize(const std::string& Key, const std::string& StatusCode, const std::string& AppCode,
                  WOSBuidMD& Cache, std::shared_ptr<kit::Translate> Translator, std::shared_ptr<Workorder> WorkOrder,
                  const std::shared_ptr<QorWebTable>& Equipment, const std::shared_ptr<QorWebTable>& Material,
                  const std::shared_ptr<QorWebTable>& ExpectedMaterial, const std::shared_ptr<QorWebTable>& Payments,
                  const std::shared_ptr<QorWebTable>& Services, const std::shared_ptr<QorWebTable>& Comments,
                  const std::shared_ptr<QorWebTable>& ProcessingCodes, const std::shared_ptr<QorWebTable>& Survey,
                  const std::shared_ptr<QorWebTable>& SignalMeasure, const std::shared_ptr<QorWebTable>& Tasks);
  // "SMSID" to "BUID" of an SMS table; a repeated SMSID keeps its first unit. Never fails.
  void CreateSMS(QorWebTable* Table);

  const std::string& TableList() const { return tableList_; }
  const WOSCodeTexts& RuleFlds() const { return ruleFlds_; }
  const WOSFlags& OptionColl() const { return *optionColl_; }
  bool EquipLocReqd() const { return equipLocReqd_; }
  const WOSCodeTexts& ParameterColl() const { return *parameterColl_; }
  const std::shared_ptr<WOSData>& data() const { return data_; }
  // The rule validation marks rules done through it.
  WOSRuleList& RuleList() const { return *ruleList_; }
  const WOSActivityList& ActivityList() const { return *activityList_; }
  const WOSCodeTexts& SMSColl() const { return smsColl_; }
  // The close-out's screens and the business unit's fields.
  const WOSScreenList& ScreenList() const { return *screenList_; }
  const std::shared_ptr<WOSFieldList>& MasterFieldList() const { return masterFieldList_; }
  const std::shared_ptr<QorWebData>& MD() const { return md_; }
  // The translation of "WOS-" Key, Key itself when there is none.
  std::string GetCaption(const std::string& Key) const;

 private:
  friend struct WOSConfigPeer;  // the tests' view of the builders

  // Loading (WOSConfig.cpp).
  bool LoadMasterTables(const std::string& Key, WOSBuidMD& Cache, WOSCodeTexts& ProcTableColl);
  void FullLoad(const std::string& Key, WOSBuidMD& Cache, QorWebData& MasterData, bool& Failed);
  void AppendSurveyFields(QorWebTable& Fields) const;
  bool Option(const std::string& Code, bool Absent) const;
  std::string Parameter(const std::string& Code) const;
  int32_t MasterRows(const std::string& Table) const;

  // Fields (WOSConfigFields.cpp).
  void CreateField(QorWebData& MasterData);
  std::shared_ptr<WOSFieldList> BuildFieldList(const std::string& Codes, const std::string& Separator,
                                               const std::string& Kind, const std::string& Screen) const;
  bool ReasonRowsFor(const std::string& Kind) const;
  void GetFieldEdit(WOSField& Field) const;
  std::shared_ptr<WOSField> FieldOfCloseOut(const std::string& Code) const;

  // Screens (WOSConfigScreens.cpp).
  void BuildScreens(const std::string& Kind);
  void AddReturnReason(WOSFieldList& Fields);

  // Activities and rules (WOSConfigRules.cpp).
  void BuildActivities();
  void BuildRules(const std::string& Kind, const std::string& AppCode);
  struct RuleChain;
  void AddConfiguredRules(const std::string& Kind, RuleChain& Chain);
  void AddBuiltInRules(const std::string& Kind, RuleChain& Chain);
  void AppendRule(RuleChain& Chain, bool Valid, const std::string& RuleID, const std::string& RuleSubID,
                  const std::string& Param, const std::string& Title, int32_t Order,
                  const std::shared_ptr<WOSActivity>& Activity, int32_t Category,
                  const std::shared_ptr<WOSField>& CargoField);
  std::shared_ptr<WOSField> GetCargoField(const std::shared_ptr<WOSScreen>& Screen, const std::string& Code);
  bool HasReasonForJobType(QorWebRows& Rows) const;

  std::shared_ptr<const kit::ControlContext> context_;
  std::string tableList_;
  WOSCodeTexts activityTables_;
  Collection<int32_t> cargoCategories_;
  WOSCodeTexts smsColl_;
  // The key's collections (shared with its cache entry).
  std::shared_ptr<WOSFlags> optionColl_ = std::make_shared<WOSFlags>();
  std::shared_ptr<WOSCodeTexts> parameterColl_ = std::make_shared<WOSCodeTexts>();
  std::shared_ptr<WOSCodeTexts> ruleColl_ = std::make_shared<WOSCodeTexts>();
  std::shared_ptr<WOSCodeRows> fieldEditColl_ = std::make_shared<WOSCodeRows>();
  std::shared_ptr<WOSCodeTexts> dataTypeColl_ = std::make_shared<WOSCodeTexts>();
  std::shared_ptr<WOSCodeTexts> screenColl_ = std::make_shared<WOSCodeTexts>();
  std::shared_ptr<WOSFieldList> masterFieldList_ = std::make_shared<WOSFieldList>();
  bool equipLocReqd_ = false;
  // The close-out's.
  std::shared_ptr<WOSScreenList> screenList_ = std::make_shared<WOSScreenList>();
  std::shared_ptr<WOSRuleList> ruleList_ = std::make_shared<WOSRuleList>();
  std::shared_ptr<WOSActivityList> activityList_ = std::make_shared<WOSActivityList>();
  WOSCodeTexts ruleFlds_;
  // Fields this close-out changed, as its own copies; the cached definitions stay as loaded.
  Collection<std::shared_ptr<WOSField>> ownFields_;
  std::shared_ptr<QorWebTable> ruleInvoke_, screenSetup_;
  std::shared_ptr<QorWebData> md_;
  std::shared_ptr<Workorder> workOrder_;
  std::shared_ptr<WOSData> data_;
  std::shared_ptr<kit::Translate> xlat_;
};

}  // namespace qor::stavelin
