/*
 * A plain data record with no behaviour, passed by reference so that the search form, the
 * navigator and the event listeners can fill in and read the same object. A search uses just a few
 * of the fields: the job type, job class and work site filters, the typed work order ID and the
 * two due dates. Choosing a found row sets only MatchWorkOrderUID and leaves the rest at their
 * defaults.
 */
#pragma once
// cParams: the work-order entry control's request record, as its hosts bind it: 83 fields
// in this order, a new record all empty texts, zeros and false. Every request is a new
// record raised with PostRequest; the host answers later through ReceiveMessage.

#include <cstdint>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor::ashgrove {

struct cParams {
  // Kept by hand: it has to equal the number of the last field below, so adding or removing a
  // field means changing both.
  static constexpr int FieldCount = 83;

  Variant TableNames;  // 1
  std::string WebDataXML;  // 2
  std::string Action;  // 3
  std::string Version;  // 4
  std::string Buid;  // 5
  std::string LoginID;  // 6
  std::string Expiration;  // 7
  std::string RequestName;  // 8
  std::string WorkOrderID;  // 9
  // Numbers and the flag need an explicit initial value, as a plain local record would otherwise
  // hold indeterminate ones; the texts start empty by themselves.
  int32_t WorkOrderUID = 0;  // 10
  std::string PartitionID;  // 11
  std::string VersionID;  // 12
  std::string OperatorID;  // 13
  std::string ReturnTag;  // 14
  std::string JobClass;  // 15
  std::string JobType;  // 16
  std::string Key1;  // 17
  std::string Key2;  // 18
  std::string RoutingAreaCode;  // 19
  std::string RoutingAreaCodeDesc;  // 20
  std::string DueDateTime;  // 21
  std::string WhenChecked;  // 22
  std::string WhenReported;  // 23
  std::string ScheduleDate;  // 24
  std::string EstDuration;  // 25
  std::string JobPoints;  // 26
  std::string TimeSlotCode;  // 27
  std::string FSRLoginID;  // 28
  std::string FoundByTech;  // 29
  std::string RelatedWorkOrders;  // 30
  std::string Priority;  // 31
  std::string WOInfo1;  // 32
  std::string WOInfo2;  // 33
  std::string WOInfo3;  // 34
  std::string WOInfo4;  // 35
  std::string UniqueID;  // 36
  std::string ResultXML;  // 37
  Variant ResultBinary;  // 38
  std::string ProfileName;  // 39
  std::string ProfilesXML;  // 40
  std::string ApplicationID;  // 41
  std::string UserID;  // 42
  std::string LanguageID;  // 43
  std::string PlantArea;  // 44
  std::string PlantAreaDesc;  // 45
  std::string Longitude;  // 46
  std::string Latitude;  // 47
  std::string Direction;  // 48
  std::string StreetAddress;  // 49
  std::string State;  // 50
  std::string City;  // 51
  std::string ZIP;  // 52
  std::string WorkSiteInfo1;  // 53
  std::string WorkSiteInfo2;  // 54
  std::string WorkSiteInfo3;  // 55
  std::string WorkSiteInfo4;  // 56
  std::string CommXML;  // 57
  std::string TaskXML;  // 58
  std::string FixXML;  // 59
  std::string ProblemXML;  // 60
  std::string FindingXML;  // 61
  std::string FaultXML;  // 62
  // Holds the picker's selected value; cNavigate selects it again when the form reopens, and "" is
  // the state of a new record.
  std::string FilterJobType;  // 63
  std::string FilterJobClass;  // 64
  std::string FilterUser;  // 65
  std::string FilterWorkOrder;  // 66
  std::string FilterBUID;  // 67
  std::string FilterFsrBUID;  // 68
  std::string FilterWorkSite;  // 69
  std::string MatchPlantArea;  // 70
  // Filled from the tag of the chosen row, whereas MatchWorkOrderID takes the text typed into the
  // search form.
  int32_t MatchWorkOrderUID = 0;  // 71
  std::string MatchWorkOrderID;  // 72
  std::string MatchCity;  // 73
  std::string MatchState;  // 74
  // The search form writes this and EndDueDate as "yyyy-mm-dd", so 5 March 2024 is "2024-03-05";
  // "" means no date and empties the picker.
  std::string StartDueDate;  // 75
  std::string EndDueDate;  // 76
  bool ReturnError = false;  // 77
  std::string DetailExt1;  // 78
  std::string DetailExt2;  // 79
  std::string DetailExt3;  // 80
  std::string DetailExt4;  // 81
  std::string DetailExt5;  // 82
  std::string PersistWS;  // 83
};

}  // namespace qor::ashgrove
