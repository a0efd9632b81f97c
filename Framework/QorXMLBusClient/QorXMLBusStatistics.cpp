#include "Framework/QorXMLBusClient/QorXMLBusStatistics.h"

#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Platform/Runtime/Error.h"

namespace qor {

void QorXMLBusStatistics::Bind(QorMessage& heartbeat) {
  statistics_ = heartbeat.RootElement()->ChildElements(Variant("Statistics"));
}

std::shared_ptr<QorMsgElement> QorXMLBusStatistics::Find(const std::string& Name) {
  if (!statistics_) Raise(err::ObjectVariableNotSet, "QorXMLBusStatistics");
  for (const std::shared_ptr<QorMsgElement>& entry : statistics_->NewEnum()) {
    if (entry->Exists("StatisticID") && entry->ChildElements(Variant("StatisticID"))->TextValue() == Name) return entry;
  }
  return nullptr;
}

void QorXMLBusStatistics::AddStatistic(const std::string& Name, const std::string& Description,
                                       const std::string& Value) {
  std::shared_ptr<QorMsgElement> entry = Find(Name);
  if (!entry) {
    entry = statistics_->AddChild();
    entry->ChildElements(Variant("StatisticID"))->SetValue(Variant(Name));
  }
  entry->ChildElements(Variant("StatisticName"))->SetValue(Variant(Description));
  entry->ChildElements(Variant("StatisticValue"))->SetValue(Variant(Value));
}

void QorXMLBusStatistics::RemoveStatistic(const std::string& Name) {
  if (std::shared_ptr<QorMsgElement> entry = Find(Name)) statistics_->RemoveChild(*entry);
}

void QorXMLBusStatistics::ClearAllStatistics() {
  if (!statistics_) Raise(err::ObjectVariableNotSet, "QorXMLBusStatistics");
  while (statistics_->Count() > 0) statistics_->RemoveChildKey(Variant(1));
}

}  // namespace qor
