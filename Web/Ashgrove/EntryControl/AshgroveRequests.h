#pragma once
// AshgroveRequests: the entry control's host events, declared once: PostRequest carries the
// request record (the host answers later, through ReceiveMessage, so no field carries an
// answer), Status a text. The record's fields by name and in order come from the table.

#include "Web/ControlKit/EventTable.h"
#include "Web/ControlKit/RecordField.h"
#include "Web/ControlKit/RecordTable.h"
#include "Web/Ashgrove/EntryControl/cParams.h"

namespace qor::ashgrove {

inline constexpr kit::HostEvent kAshgroveEvents[] = {
    {1, "PostRequest", kit::EventArg::Record, {}},
    {2, "Status", kit::EventArg::Text, {}},
};

inline constexpr kit::RecordField<cParams> kcParamsFields[] = {
    kit::Field<&cParams::TableNames>("TableNames"),
    kit::Field<&cParams::WebDataXML>("WebDataXML"),
    kit::Field<&cParams::Action>("Action"),
    kit::Field<&cParams::Version>("Version"),
    kit::Field<&cParams::Buid>("Buid"),
    kit::Field<&cParams::LoginID>("LoginID"),
    kit::Field<&cParams::Expiration>("Expiration"),
    kit::Field<&cParams::RequestName>("RequestName"),
    kit::Field<&cParams::WorkOrderID>("WorkOrderID"),
    kit::Field<&cParams::WorkOrderUID>("WorkOrderUID"),
    kit::Field<&cParams::PartitionID>("PartitionID"),
    kit::Field<&cParams::VersionID>("VersionID"),
    kit::Field<&cParams::OperatorID>("OperatorID"),
    kit::Field<&cParams::ReturnTag>("ReturnTag"),
    kit::Field<&cParams::JobClass>("JobClass"),
    kit::Field<&cParams::JobType>("JobType"),
    kit::Field<&cParams::Key1>("Key1"),
    kit::Field<&cParams::Key2>("Key2"),
    kit::Field<&cParams::RoutingAreaCode>("RoutingAreaCode"),
    kit::Field<&cParams::RoutingAreaCodeDesc>("RoutingAreaCodeDesc"),
    kit::Field<&cParams::DueDateTime>("DueDateTime"),
    kit::Field<&cParams::WhenChecked>("WhenChecked"),
    kit::Field<&cParams::WhenReported>("WhenReported"),
    kit::Field<&cParams::ScheduleDate>("ScheduleDate"),
    kit::Field<&cParams::EstDuration>("EstDuration"),
    kit::Field<&cParams::JobPoints>("JobPoints"),
    kit::Field<&cParams::TimeSlotCode>("TimeSlotCode"),
    kit::Field<&cParams::FSRLoginID>("FSRLoginID"),
    kit::Field<&cParams::FoundByTech>("FoundByTech"),
    kit::Field<&cParams::RelatedWorkOrders>("RelatedWorkOrders"),
    kit::Field<&cParams::Priority>("Priority"),
    kit::Field<&cParams::WOInfo1>("WOInfo1"),
    kit::Field<&cParams::WOInfo2>("WOInfo2"),
    kit::Field<&cParams::WOInfo3>("WOInfo3"),
    kit::Field<&cParams::WOInfo4>("WOInfo4"),
    kit::Field<&cParams::UniqueID>("UniqueID"),
    kit::Field<&cParams::ResultXML>("ResultXML"),
    kit::Field<&cParams::ResultBinary>("ResultBinary"),
    kit::Field<&cParams::ProfileName>("ProfileName"),
    kit::Field<&cParams::ProfilesXML>("ProfilesXML"),
    kit::Field<&cParams::ApplicationID>("ApplicationID"),
    kit::Field<&cParams::UserID>("UserID"),
    kit::Field<&cParams::LanguageID>("LanguageID"),
    kit::Field<&cParams::PlantArea>("PlantArea"),
    kit::Field<&cParams::PlantAreaDesc>("PlantAreaDesc"),
    kit::Field<&cParams::Longitude>("Longitude"),
    kit::Field<&cParams::Latitude>("Latitude"),
    kit::Field<&cParams::Direction>("Direction"),
    kit::Field<&cParams::StreetAddress>("StreetAddress"),
    kit::Field<&cParams::State>("State"),
    kit::Field<&cParams::City>("City"),
    kit::Field<&cParams::ZIP>("ZIP"),
    kit::Field<&cParams::WorkSiteInfo1>("WorkSiteInfo1"),
    kit::Field<&cParams::WorkSiteInfo2>("WorkSiteInfo2"),
    kit::Field<&cParams::WorkSiteInfo3>("WorkSiteInfo3"),
    kit::Field<&cParams::WorkSiteInfo4>("WorkSiteInfo4"),
    kit::Field<&cParams::CommXML>("CommXML"),
    kit::Field<&cParams::TaskXML>("TaskXML"),
    kit::Field<&cParams::FixXML>("FixXML"),
    kit::Field<&cParams::ProblemXML>("ProblemXML"),
    kit::Field<&cParams::FindingXML>("FindingXML"),
    kit::Field<&cParams::FaultXML>("FaultXML"),
    kit::Field<&cParams::FilterJobType>("FilterJobType"),
    kit::Field<&cParams::FilterJobClass>("FilterJobClass"),
    kit::Field<&cParams::FilterUser>("FilterUser"),
    kit::Field<&cParams::FilterWorkOrder>("FilterWorkOrder"),
    kit::Field<&cParams::FilterBUID>("FilterBUID"),
    kit::Field<&cParams::FilterFsrBUID>("FilterFsrBUID"),
    kit::Field<&cParams::FilterWorkSite>("FilterWorkSite"),
    kit::Field<&cParams::MatchPlantArea>("MatchPlantArea"),
    kit::Field<&cParams::MatchWorkOrderUID>("MatchWorkOrderUID"),
    kit::Field<&cParams::MatchWorkOrderID>("MatchWorkOrderID"),
    kit::Field<&cParams::MatchCity>("MatchCity"),
    kit::Field<&cParams::MatchState>("MatchState"),
    kit::Field<&cParams::StartDueDate>("StartDueDate"),
    kit::Field<&cParams::EndDueDate>("EndDueDate"),
    kit::Field<&cParams::ReturnError>("ReturnError"),
    kit::Field<&cParams::DetailExt1>("DetailExt1"),
    kit::Field<&cParams::DetailExt2>("DetailExt2"),
    kit::Field<&cParams::DetailExt3>("DetailExt3"),
    kit::Field<&cParams::DetailExt4>("DetailExt4"),
    kit::Field<&cParams::DetailExt5>("DetailExt5"),
    kit::Field<&cParams::PersistWS>("PersistWS"),
};

struct AshgroveRequests {
  using Record = cParams;
  static constexpr kit::EventTable Events{kAshgroveEvents};
  static constexpr kit::RecordTable<cParams> Fields{kcParamsFields};
};

static_assert(AshgroveRequests::Fields.Count() == cParams::FieldCount);

}  // namespace qor::ashgrove
