#pragma once
// SVParams: the record of one request of the dispatch board to its host. The control fills
// the fields a request needs and raises the request event with it; the host answers before
// the event returns by storing the answer in ResultXML (and, for some requests, ResultBinary,
// CurrentTimeXML or BookAction). Every field starts empty, zero or no. The fields are in the
// order of the record's interface, which is also the order of their dispatch identifiers
// (the number after each field).

#include <cstdint>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor::stavelin {

struct SVParams {
  Variant TableNames;  // 1
  std::string WebDataXML;  // 2
  std::string Action;  // 3
  std::string Version;  // 4
  std::string BUID;  // 5
  std::string StartSchedDate;  // 6
  std::string EndSchedDate;  // 7
  std::string StartOrderDate;  // 8
  std::string EndOrderDate;  // 9
  int32_t MaxCount = 0;  // 10
  bool GetCurrentTime = false;  // 11
  std::string CurrentTimeXML;  // 12
  bool GetSchedules = false;  // 13
  bool AtWorkOnly = false;  // 14
  bool Initial = false;  // 15
  std::string WorkDate;  // 16
  std::string JOBSTATUS;  // 17
  std::string SubStatus;  // 18
  std::string ReasonCode;  // 19
  std::string PaymentsXML;  // 20
  std::string FsrUserUID;  // 21
  std::string DispatcherID;  // 22
  std::string SchedDate;  // 23
  std::string TimeSlotCode;  // 24
  int32_t Priority = 0;  // 25
  std::string EstSTDateTime;  // 26
  std::string EstENDateTime;  // 27
  int16_t EstTravelDuration = 0;  // 28
  std::string LoginID;  // 29
  std::string Expiration;  // 30
  std::string MessageID;  // 31
  std::string SenderID;  // 32
  std::string RecipientID;  // 33
  std::string Subject;  // 34
  std::string Body;  // 35
  std::string DateTime;  // 36
  std::string SMSID;  // 37
  std::string WorkOrderID;  // 38
  std::string partitionID;  // 39
  std::string VersionID;  // 40
  std::string OperatorID;  // 41
  std::string ReturnTag;  // 42
  std::string UniqueID;  // 43
  std::string FilterJobType;  // 44
  std::string FilterJobClass;  // 45
  std::string FilterJobStatus;  // 46
  std::string FilterKey1;  // 47
  std::string FilterKey2;  // 48
  std::string FilterUser;  // 49
  std::string FilterWorkOrder;  // 50
  std::string FilterSMS;  // 51
  std::string FilterTSCode;  // 52
  std::string FilterBUID;  // 53
  std::string FilterFsrBUID;  // 54
  std::string FilterRole;  // 55
  std::string FilterLanguage;  // 56
  std::string FilterSkill;  // 57
  std::string FilterRoutingArea;  // 58
  std::string FilterPrivilege;  // 59
  std::string MatchCustLastName;  // 60
  std::string MatchCustFirstName;  // 61
  std::string MatchCustPhone;  // 62
  std::string MatchCustAcct;  // 63
  std::string ResultXML;  // 64
  std::string ProfileName;  // 65
  std::string ProfilesXML;  // 66
  std::string ApplicationID;  // 67
  std::string UserID;  // 68
  bool MsgAck = false;  // 69
  std::string AccountID;  // 70
  std::string EquipmentID;  // 71
  Variant ResultBinary;  // 72
  std::string LanguageID;  // 73
  double MapCenterLat = 0;  // 74
  double MapCenterLong = 0;  // 75
  double MapDegWidth = 0;  // 76
  double MapDegHeight = 0;  // 77
  int32_t MapPixelWidth = 0;  // 78
  int32_t MapPixelHeight = 0;  // 79
  int32_t MapUseProjection = 0;  // 80
  std::string EquipmentStr;  // 81
  std::string PayStr;  // 82
  std::string CommStr;  // 83
  std::string TaskStr;  // 84
  std::string ServiceStr;  // 85
  std::string FixStr;  // 86
  std::string ProblemStr;  // 87
  std::string FindingStr;  // 88
  std::string FaultStr;  // 89
  std::string ActSTDateTime;  // 90
  std::string ActJobDuration;  // 91
  std::string ActTravelDuration;  // 92
  std::string ActWrapupDuration;  // 93
  std::string MapGrid;  // 94
  std::string TagID;  // 95
  std::string CustomerPhone1;  // 96
  std::string CustomerPhone2;  // 97
  std::string CustomerID1;  // 98
  std::string CustomerID2;  // 99
  std::string Campaign;  // 100
  std::string EquipmentXML;  // 101
  std::string PayXML;  // 102
  std::string CommXML;  // 103
  std::string TaskXML;  // 104
  std::string ServiceXML;  // 105
  std::string FixXML;  // 106
  std::string ProblemXML;  // 107
  std::string FindingXML;  // 108
  std::string FaultXML;  // 109
  std::string ActENDateTime;  // 110
  std::string ActCPDateTime;  // 111
  std::string ActWUDateTime;  // 112
  std::string CustFirstName;  // 113
  std::string CustLastName;  // 114
  std::string CustInfo1;  // 115
  std::string CustInfo2;  // 116
  std::string CustInfo3;  // 117
  std::string CustInfo4;  // 118
  std::string CustInfo5;  // 119
  std::string LocInfo1;  // 120
  std::string LocInfo2;  // 121
  std::string LocInfo3;  // 122
  std::string LocInfo4;  // 123
  std::string LocInfo5;  // 124
  std::string DetailExt1;  // 125
  std::string DetailExt2;  // 126
  std::string DetailExt3;  // 127
  std::string DetailExt4;  // 128
  std::string DetailExt5;  // 129
  std::string ContactName;  // 130
  std::string ContactPhone1;  // 131
  std::string ContactPhone2;  // 132
  std::string StreetName;  // 133
  std::string StreetAddress;  // 134
  std::string State;  // 135
  std::string City;  // 136
  std::string ZIP;  // 137
  std::string DropType;  // 138
  std::string DropLocation;  // 139
  std::string HouseStatus;  // 140
  std::string StartDueDate;  // 141
  std::string EndDueDate;  // 142
  std::string Confirm;  // 143
  std::string AddlColumns;  // 144
  int32_t MapPanRange = 0;  // 145
  std::string CampaignCode;  // 146
  std::string SurveyXML;  // 147
  std::string TechList;  // 148
  std::string UserList;  // 149
  std::string SubscriptionID;  // 150
  std::string IVRCallType;  // 151
  std::string DISPWOFilterXML;  // 152
  std::string DISPUserFilterXML;  // 153
  int32_t UserUID = 0;  // 154
  std::string BUIDList;  // 155
  int32_t TechCount = 0;  // 156
  std::string MaterialXML;  // 157
  std::string SignalMeasureXML;  // 158
  std::string JobTaskXML;  // 159
  int16_t Importance = 0;  // 160
  std::string MsgClass;  // 161
  std::string ExpectedMaterialXML;  // 162
  std::string QuotaArea;  // 163
  std::string QuotaGroup;  // 164
  std::string QuotaSource;  // 165
  std::string QuotaRegion;  // 166
  std::string StartSearchDate;  // 167
  int16_t JobDuration = 0;  // 168
  int16_t NumberOfDays = 0;  // 169
  std::string OverrideHandle;  // 170
  std::string AcceptBooking;  // 171
  std::string BookAction;  // 172
  std::string PrevSchedDate;  // 173
  std::string PrevTimeSlotCode;  // 174
  std::string LocationID;  // 175
  std::string SMSFlags;  // 176
  std::string JobType;  // 177
  std::string JobPoints;  // 178
  int32_t RequestTimeOut = 0;  // 179
  std::string JobClass;  // 180
  std::string JobClassDesc;  // 181
  std::string JobTypeDesc;  // 182
  std::string Key1;  // 183
  std::string Key2;  // 184
  std::string RoutingAreaCode;  // 185
  std::string RequirementList;  // 186
  std::string OrderDateTime;  // 187
  std::string SMSDateTime;  // 188
  std::string SMIBUID;  // 189
  std::string StatusDesc;  // 190
  std::string FSRLoginID;  // 191
  std::string FSRBUID;  // 192

  // The number of fields (dispatch identifiers 1 to FieldCount).
  static constexpr int FieldCount = 192;
};

}  // namespace qor::stavelin
