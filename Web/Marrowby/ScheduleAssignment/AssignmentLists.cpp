#include "Web/Marrowby/ScheduleAssignment/AssignmentLists.h"

#include "Platform/Runtime/Format.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"

namespace qor::marrowby {

namespace {

using C = CellKind;

ListColumn Fixed(std::string_view Key, std::string_view Phrase, std::string_view Default, float Width,
                 std::string_view Field, CellKind Cell = C::Plain, bool Tip = false) {
  return {Key, Phrase, Default, Width, 0, Field, Cell, Tip};
}

ListColumn Share(std::string_view Key, std::string_view Phrase, std::string_view Default, int Divisor, float Offset,
                 std::string_view Field, CellKind Cell = C::Plain, bool Tip = false) {
  return {Key, Phrase, Default, Offset, Divisor, Field, Cell, Tip};
}

AssignmentList Exceptions(ListKind Kind, std::string_view Key, std::string_view Phrase, std::string_view Default) {
  return {Kind,
          RowSource::Exceptions,
          {"ScheduleDateStart"},
          {Fixed("DateStart", "frmShift-LVShift-StartDate", "Date Start", 1400, "ScheduleDateStart", C::Date),
           Fixed("DateEnd", "frmShift-LVShift-EndDate", "Date End", 1400, "ScheduleDateEnd", C::Date),
           Share(Key, Phrase, Default, 3, 750, "Model", C::ModelDayOff)},
          true};
}

AssignmentList Areas(ListKind Kind, std::string_view ModelKey, std::string_view ModelPhrase,
                     std::string_view ModelDefault, std::string_view AreaKey, std::string_view AreaPhrase,
                     std::string_view AreaField, bool Routing) {
  return {Kind,
          RowSource::Exceptions,
          {"ScheduleDateStart"},
          {Fixed("DateStart", "frmShift-LVShift-StartDate", "Date Start", 1000, "ScheduleDateStart", C::Date),
           Fixed("DateEnd", "frmShift-LVShift-EndDate", "Date End", 1000, "ScheduleDateEnd", C::Date),
           Fixed(ModelKey, ModelPhrase, ModelDefault, 1200, "Model", Routing ? C::RoutModel : C::ModelDayOff, true),
           Share(AreaKey, AreaPhrase, "Area", 5, 750, AreaField, Routing ? C::RoutArea : C::ModelDayOff, true),
           Fixed("Priority", "frmShift-LVShift-Priority", "Priority", 500, "Priority", C::Priority)},
          true};
}

const std::array<AssignmentList, 12>& Lists() {
  static const std::array<AssignmentList, 12> lists = {
      AssignmentList{ListKind::Pattern,
                     RowSource::Patterns,
                     {"EffectiveDate"},
                     {Fixed("Date", "frmShift-LVPattern-Date", "Effective Date", 1400, "EffectiveDate", C::Date),
                      Share("Pattern", "frmShift-LVPattern-Pattern", "Pattern", 3, 750, "Pattern"),
                      Fixed("Rotation", "frmShift-LVPattern-RotationOffset", "Rotation Offset", 1400,
                            "RotationOffset")},
                     true},
      Exceptions(ListKind::Shift, "Shift", "frmShift-LVShift-Shift", "Shift"),
      Exceptions(ListKind::QuotaArea, "RAM", "frmShift-LVShift-QAM", "Quota Area Model"),
      Exceptions(ListKind::QuotaGroup, "RAM", "frmShift-LVShift-QGM", "Quota Group Model"),
      Exceptions(ListKind::QuotaSource, "RAM", "frmShift-LVShift-QSM", "Quota Source Model"),
      AssignmentList{ListKind::Break,
                     RowSource::Extras,
                     {"ScheduleDate", "StartTime"},
                     {Share("Date", "frmShift-LVBreak-Date", "Schedule Date", 7, 250, "ScheduleDate", C::Date),
                      Share("StartTime", "frmShift-LVBreak-Time", "Start Time", 7, -40, "StartTime"),
                      Share("Duration", "frmShift-LVBreak-Duration", "Duration", 7, -80, "Duration"),
                      Share("Variance", "frmShift-LVBreak-Variance", "Variance", 7, -80, "Variance"),
                      Share("Recurrence", "frmShift-LVBreak-Recurrence", "Recurrence", 7, -40, "Recurrence"),
                      Share("EndDate", "frmShift-LVBreak-DateEnd", "Schedule Date End", 7, 250, "ScheduleDateEnd",
                            C::Date),
                      Share("BreakType", "frmShift-LVBreak-BreakType", "BreakType", 7, -80, "BreakType")},
                     true},
      Areas(ListKind::Rout, "RAM", "frmShift-LVShift-RAM", "Routing Area Model", "RA", "frmShift-LVShift-RA",
            "RoutingArea", true),
      Areas(ListKind::Plant, "PAM", "frmShift-LVShift-PAM", "Plant Area Model", "PA", "frmShift-LVShift-PA",
            "PlantArea", false),
      Areas(ListKind::Market, "MAM", "frmShift-LVShift-MAM", "Market Area Model", "MA", "frmShift-LVShift-MA",
            "MarketArea", false),
      AssignmentList{ListKind::QProf,
                     RowSource::Extras,
                     {"QuotaGroup"},
                     {Share("QuotaGroup", "frmShift-LVShift-QuotaGroup", "Quota Group", 2, 0, "QuotaGroup"),
                      Share("QProf", "frmShift-LVShift-QProf", "Quota Proficiency", 2, -90, "Proficiency")}},
      AssignmentList{ListKind::Skill,
                     RowSource::Extras,
                     {"SkillCode"},
                     {Share("SkillCode", "frmShift-LVShift-SkillsCd", "Skill Code", 4, 0, "SkillCode"),
                      Share("SkillDesc", "frmShift-LVShift-SkillsDesc", "Skill Desc", 4, 0, "", C::SkillDesc),
                      Share("SkillLevel", "frmShift-LVShift-SkillLevel", "Skill Level", 4, 0, "SkillLevel"),
                      Share("Priority", "frmShift-LVShift-SkillPriority", "Skill Priority", 4, -90, "SkillPriority")},
                     false,
                     8500},
      // A skill exception is keyed by both its dates, as the item dialog writes it, so two
      // exceptions starting on one day are two rows.
      AssignmentList{
          ListKind::SkillException,
          RowSource::Exceptions,
          {"StartDate", "EndDate"},
          {Fixed("DateStart", "frmShift-LVShift-StartDate", "Date Start", 1200, "StartDate", C::Date),
           Fixed("DateEnd", "frmShift-LVShift-EndDate", "Date End", 1200, "EndDate", C::Date),
           Fixed("RemovedSkills", "frmShift-LVShift-RemovedSkillList", "Removed Skill List", 1800, "RemoveSkillList"),
           Fixed("AddedSkills", "frmShift-LVShift-AddedSkillList", "Added Skill List", 1800, "AddSkillList"),
           Fixed("SkillLevel", "frmShift-LVShift-SkillLevel", "Skill Level", 1000, "SkillLevel"),
           Share("SkillPriority", "frmShift-LVShift-SkillPriority", "Skill Priority", 6, 0, "SkillPriority")},
          false,
          8600},
  };
  return lists;
}

}  // namespace

const AssignmentList& AssignmentList::Of(ListKind Kind) { return Lists()[static_cast<size_t>(Kind)]; }

float AssignmentList::WidthOf(const ListColumn& Column, float Width) {
  if (Column.Divisor == 0) return Column.Fixed;
  return Width / static_cast<float>(Column.Divisor) + Column.Fixed;
}

const ModeArchetype* ModeArchetype::Of(int32_t Mode) {
  using A = Archetypes;
  using R = Archetype;
  static const ModeArchetype shift{&A::ShiftArchetype, 1, &R::FindPattern, &R::FindException, &R::FindExtra};
  static const ModeArchetype routing{&A::RoutingAreaArchetype, 5, nullptr, &R::FindException, nullptr};
  static const ModeArchetype routingPatterns{&A::RoutingAreaArchetype, 5, &R::FindPattern, &R::FindException, nullptr};
  static const ModeArchetype quota{&A::QuotaAreaArchetype, 2, nullptr, nullptr, nullptr};
  static const ModeArchetype quotaArea{&A::QuotaAreaArchetype, 2, &R::FindPattern, &R::FindException, &R::FindExtra};
  static const ModeArchetype proficiency{&A::QuotaGroupArchetype, 3, nullptr, nullptr, &R::FindExtra};
  static const ModeArchetype quotaGroup{&A::QuotaGroupArchetype, 3, &R::FindPattern, &R::FindException, &R::FindExtra};
  static const ModeArchetype quotaSource{&A::QuotaSourceArchetype, 4, &R::FindPattern, &R::FindException,
                                         &R::FindExtra};
  // A technician's skills live in the routing-area archetype.
  static const ModeArchetype skills{&A::RoutingAreaArchetype, 5, nullptr, &R::FindSkillException, &R::FindSkills};
  static const ModeArchetype plant{&A::PlantAreaArchetype, 6, &R::FindPattern, &R::FindException, nullptr};
  static const ModeArchetype market{&A::MarketAreaArchetype, 7, &R::FindPattern, &R::FindException, nullptr};
  switch (Mode) {
    case UsrSched:
    case BUSched: return &shift;
    case Routing:
    case BURouting: return &routing;
    case UsrRout:
    case BUSchedRout: return &routingPatterns;
    case Quota:
    case BUquota: return &quota;
    case UsrQuota:
    case BUSchedQuota: return &quotaArea;
    case UsrProf: return &proficiency;
    case BUSchedQuotaGroup: return &quotaGroup;
    case BUSchedQuotaSource: return &quotaSource;
    case UsrSkill: return &skills;
    case UsrPlant:
    case BUSchedPlant: return &plant;
    case UsrMarket:
    case BUSchedMarket: return &market;
    default: return nullptr;
  }
}

ModeArchetype::Finder ModeArchetype::FinderOf(RowSource Source) const {
  switch (Source) {
    case RowSource::Patterns: return Patterns;
    case RowSource::Exceptions: return Exceptions;
    case RowSource::Extras: return Extras;
  }
  return nullptr;
}

std::string AssignmentList::ShownDate(const QIMController* Controller, const std::string& Day) {
  Date day{};
  if (!Controller || !modFormats::ReadIsoDate(Day, day)) return Day;
  return Format(Variant(day), Controller->Globals().CalendarDateFormat());
}

bool AssignmentList::IsKeyable(std::string_view Part) { return Part.find_first_of(",~|") == std::string_view::npos; }

}  // namespace qor::marrowby
