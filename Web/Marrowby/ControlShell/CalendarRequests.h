#pragma once
// CalendarRequests: the calendar's events to its host, in the slot order of its event interface
// (PutPTOStatusChange, id 10, stands between PutMasterData and PutProfiles), and the fields of
// its record CalParams. Every request's answer comes in ResultXML; the progress texts (status)
// and the unload request carry a text.

#include "Web/ControlKit/EventTable.h"
#include "Web/ControlKit/RecordField.h"
#include "Web/ControlKit/RecordTable.h"
#include "Web/Marrowby/MasterData/CalParams.h"

namespace qor::marrowby {

inline constexpr kit::HostEvent kCalendarEvents[] = {
    {1, "GetMasterData", kit::EventArg::Record, {"ResultXML"}},
    {2, "GetSessionInfo", kit::EventArg::Record, {"ResultXML"}},
    {3, "GetTimeOut", kit::EventArg::Record, {"ResultXML"}},
    {4, "GetProfiles", kit::EventArg::Record, {"ResultXML"}},
    {5, "GetTranslationTable", kit::EventArg::Record, {"ResultXML"}},
    {6, "PutMasterData", kit::EventArg::Record, {"ResultXML"}},
    {10, "PutPTOStatusChange"},
    {7, "PutProfiles"},
    {8, "status", kit::EventArg::Text},
    {9, "UnloadControl", kit::EventArg::Text},  // the Cancel flag as its text ("True"); not read back
};

inline constexpr kit::RecordField<CalParams> kCalParamsFields[] = {
    kit::Field<&CalParams::ResultXML>("ResultXML"),
    kit::Field<&CalParams::TableNames>("TableNames"),
    kit::Field<&CalParams::WebDataXML>("WebDataXML"),
    kit::Field<&CalParams::Action>("Action"),
    kit::Field<&CalParams::Version>("Version"),
    kit::Field<&CalParams::BUID>("BUID"),
    kit::Field<&CalParams::BUIDs>("BUIDs"),
    kit::Field<&CalParams::RequestResponse>("RequestResponse"),
    kit::Field<&CalParams::ProfileName>("ProfileName"),
    kit::Field<&CalParams::ApplicationID>("ApplicationID"),
    kit::Field<&CalParams::LanguageID>("LanguageID"),
    kit::Field<&CalParams::ProfilesXML>("ProfilesXML"),
    kit::Field<&CalParams::UserID>("UserID"),
    kit::Field<&CalParams::bUnload>("bUnload"),
    kit::Field<&CalParams::FieldList>("FieldList"),
    kit::Field<&CalParams::FilterBUID>("FilterBUID"),
    kit::Field<&CalParams::FilterRole>("FilterRole"),
    kit::Field<&CalParams::FilterKey1>("FilterKey1"),
    kit::Field<&CalParams::FilterKey2>("FilterKey2"),
    kit::Field<&CalParams::FilterUser>("FilterUser"),
    kit::Field<&CalParams::FilterLanguage>("FilterLanguage"),
    kit::Field<&CalParams::FilterPrivilege>("FilterPrivilege"),
    kit::Field<&CalParams::PTOPolicyXML>("PTOPolicyXML"),
    kit::Field<&CalParams::UserUID>("UserUID"),
    kit::Field<&CalParams::PartitionID>("PartitionID"),
    kit::Field<&CalParams::LoginID>("LoginID"),
    kit::Field<&CalParams::RequestedDate>("RequestedDate"),
    kit::Field<&CalParams::RequestedTime>("RequestedTime"),
    kit::Field<&CalParams::PTOStatus>("PTOStatus"),
    kit::Field<&CalParams::PTOComment>("PTOComment"),
    kit::Field<&CalParams::PTOOverridden>("PTOOverridden"),
};

struct CalendarRequests {
  using Record = CalParams;
  static constexpr kit::EventTable Events{kCalendarEvents};
  static constexpr kit::RecordTable<CalParams> Fields{kCalParamsFields};
};

}  // namespace qor::marrowby
