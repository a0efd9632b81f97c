#pragma once
// PLYParams: the record of one request of the scorecard to its host: eleven text fields,
// empty when made; a new record for every request.

#include <string>

namespace qor::pellory {

struct PLYParams {
  std::string BUID;
  std::string JobType;
  std::string JobClass;
  std::string JobStatus;
  std::string Info;
  std::string JeopardyThreshold;
  std::string ProfileName;
  std::string UserID;
  std::string ApplicationID;
  std::string ProfilesXML;
  std::string ResultXML;
};

}  // namespace qor::pellory
