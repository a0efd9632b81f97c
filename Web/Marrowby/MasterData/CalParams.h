#pragma once
// CalParams: the record of one request of the calendar to its host: 31 fields in the order of
// the record's interface (the dispatch id of field n is 0x40030000 + n). The control fills the
// fields a request needs and raises the request event; the host answers before the event
// returns, in ResultXML. Every field starts empty, zero or no; one record serves one request.

#include <cstdint>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor::marrowby {

struct CalParams {
  std::string ResultXML;  // 0
  Variant TableNames;  // 1
  std::string WebDataXML;  // 2
  std::string Action;  // 3
  std::string Version;  // 4
  std::string BUID;  // 5
  std::string BUIDs;  // 6
  bool RequestResponse = false;  // 7
  std::string ProfileName;  // 8
  std::string ApplicationID;  // 9
  std::string LanguageID;  // 10
  std::string ProfilesXML;  // 11
  std::string UserID;  // 12
  bool bUnload = false;  // 13
  std::string FieldList;  // 14
  std::string FilterBUID;  // 15
  std::string FilterRole;  // 16
  std::string FilterKey1;  // 17
  std::string FilterKey2;  // 18
  std::string FilterUser;  // 19
  std::string FilterLanguage;  // 20
  std::string FilterPrivilege;  // 21
  std::string PTOPolicyXML;  // 22
  std::string UserUID;  // 23
  int16_t PartitionID = 0;  // 24
  std::string LoginID;  // 25
  std::string RequestedDate;  // 26
  std::string RequestedTime;  // 27
  std::string PTOStatus;  // 28
  std::string PTOComment;  // 29
  std::string PTOOverridden;  // 30
};

}  // namespace qor::marrowby
