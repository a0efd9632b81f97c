#pragma once
// QorProfile: the profile of an application instance that a subsystem connects with (the
// outside profile library's object): a validity flag, the application record and the lookup
// of the instance's log path.

#include <string>

namespace qor {

class QorProfile {
 public:
  struct ApplicationRecord {
    std::string ApplicationID;
    std::string EnterpriseID;
    std::string InstanceID;
    std::string Version;
  };

  bool IsValid = false;
  ApplicationRecord Application;

  // The log folder of an application instance: $QOR_LOG_DIR (else the settings folder's
  // "Logs"), then one folder named by the identifiers joined by "_"; characters other than
  // letters, digits, ".", "-" and "_" become "_", so an identifier cannot leave the folder.
  static std::string LogPath(const std::string& ApplicationID, const std::string& UserID,
                             const std::string& EnterpriseID, const std::string& InstanceID);
};

}  // namespace qor
