#pragma once
// The calendar's own numbered errors. The store passes the web-data library's failures on
// as they are; these entries are the calendar's raises, under the library's numbers where
// the failure is the same kind, with a source naming the calendar's member.

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Platform/Runtime/ErrorTable.h"

namespace qor::marrowby {

inline constexpr ErrorDef kCalendarErrors[] = {
    // A changed row whose field count is not that of its table's head cannot be sent.
    {qorwderrTableInvalidValues, "calErrCommitFieldCount",
     "The value string contains an invalid number of fields. Table: %0%", "cUndoTables.CommitAll"},
    // The master data holds no "RegionalFormats" row of the session language nor an "EN" row.
    {qorwderrTableInvalidRow, "calErrNoRegionalFormats", "The specified row does not exist. Table: %0%",
     "ConfigGlobals.ReadRegionalFormats"},
    // A model kind names a master table the document does not hold.
    {qorwderrDataInvalidTable, "calErrArchetypeNoTable", "The specified table does not exist. Table: %0%",
     "Archetype.Initialize"},
    // A member names a parent business unit the set does not hold; it is linked as a root.
    {ObjectErrorBase + 7001, "calErrMemberNoParent",
     "The parent business unit %1% of member %0% does not exist; the member is a root.", "MemberSet.LinkTheTree"},
    // A member's parent lies below it; the link that would close the cycle is not made.
    {ObjectErrorBase + 7002, "calErrMemberParentCycle",
     "The parent business unit %1% of member %0% lies below it; the member is a root.", "MemberSet.LinkTheTree"},
    // The definitions editor was shown without the procedures that store and clear definitions.
    {ObjectErrorBase + 7010, "calErrNoDefinitionChanges", "The definitions editor cannot change definitions (%0%).",
     "FrmDefinitions"},
    // The client filter dialog was opened without a master table or the profile data it lists.
    {ObjectErrorBase + 7020, "calErrClientFilterData", "The client filter cannot open without %0%.",
     "frmFilterClient.Form_Load"},
    // A row of the calendar grid's member list holds no member; the export writes nothing.
    {ObjectErrorBase + 7021, "calErrExportRowNoMember", "Row %0% of the member list holds no member.",
     "SRQDetail.BuildExportData"},
    // A definition's row does not have its table's field count; nothing is written.
    {qorwderrTableInvalidValues, "calErrDefinitionFieldCount",
     "The value string contains an invalid number of fields. Table: %0%", "FrmDefinitions.cmdApply"},
    // A definition's table is missing from the master data; nothing is written.
    {qorwderrDataInvalidTable, "calErrDefinitionNoTable", "The specified table does not exist. Table: %0%",
     "FrmDefinitions.cmdApply"},
    // The schedule item dialog's mode gives its member no table for the item; nothing is written.
    {qorwderrDataInvalidTable, "calErrItemNoTable", "The specified table does not exist. Table: %0%",
     "frmAddSchedule.cmdApply"},
    // The assignment editor was asked to add or change an item with no schedule item dialog set.
    {ObjectErrorBase + 7030, "calErrNoItemDialog", "The schedule item dialog is not available to %0%.", "FrmShift"},
    // A UID or key value holds a separator of the row keys and undo tags; the row is not listed.
    {ObjectErrorBase + 7031, "calErrKeySeparator", "The value %0% holds \",\", \"~\" or \"|\" and cannot key an assignment.",
     "FrmShift"},
};

// The entries by what they report.
inline constexpr const ErrorDef& kErrCommitFieldCount = kCalendarErrors[0];
inline constexpr const ErrorDef& kErrNoRegionalFormats = kCalendarErrors[1];
inline constexpr const ErrorDef& kErrArchetypeNoTable = kCalendarErrors[2];
inline constexpr const ErrorDef& kErrMemberNoParent = kCalendarErrors[3];
inline constexpr const ErrorDef& kErrMemberParentCycle = kCalendarErrors[4];
inline constexpr const ErrorDef& kErrNoDefinitionChanges = kCalendarErrors[5];
inline constexpr const ErrorDef& kErrClientFilterData = kCalendarErrors[6];
inline constexpr const ErrorDef& kErrExportRowNoMember = kCalendarErrors[7];
inline constexpr const ErrorDef& kErrDefinitionFieldCount = kCalendarErrors[8];
inline constexpr const ErrorDef& kErrDefinitionNoTable = kCalendarErrors[9];
inline constexpr const ErrorDef& kErrItemNoTable = kCalendarErrors[10];
inline constexpr const ErrorDef& kErrNoItemDialog = kCalendarErrors[11];
inline constexpr const ErrorDef& kErrKeySeparator = kCalendarErrors[12];

}  // namespace qor::marrowby
