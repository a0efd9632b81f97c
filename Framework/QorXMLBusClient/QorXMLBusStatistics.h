#pragma once
// QorXMLBusStatistics: the Statistics element of one heartbeat, handed to the host's
// SetStatistics handler before the heartbeat goes out. Entries are found by walking the
// children and comparing StatisticID, so any name (apostrophes too) is just a name.

#include <memory>
#include <string>

namespace qor {
class QorMessage;
class QorMsgElement;

class QorXMLBusStatistics {
 public:
  // Sets the entry Name (created when missing): StatisticName and StatisticValue.
  void AddStatistic(const std::string& Name, const std::string& Description, const std::string& Value);
  // Removes the entry Name when there is one.
  void RemoveStatistic(const std::string& Name);
  // Removes every entry.
  void ClearAllStatistics();

  // --- library-internal -----------------------------------------------------------------
  // Binds to the Statistics element of a heartbeat message (created when missing).
  void Bind(QorMessage& heartbeat);

 private:
  std::shared_ptr<QorMsgElement> Find(const std::string& Name);
  std::shared_ptr<QorMsgElement> statistics_;
};

}  // namespace qor
