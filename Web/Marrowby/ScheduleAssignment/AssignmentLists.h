#pragma once
// AssignmentLists: the assignment lists of the schedule assignment editor, one kind of
// assignment each: its columns (key, caption phrase, width), which look-up gives its rows,
// the columns of the member table that key a row, and how each cell shows the row's stored
// value. The editor sets a list up and fills it from these entries; Delete reads the key
// columns back.
//
// A row key is the member UIDs joined by "|", "~", and the key values joined by "~"; the
// undo tag of a removed row is its UID and key values joined by ",". A UID or key value
// holding one of those three characters cannot be keyed (IsKeyable).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Runtime/Collection.h"

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::marrowby {

class Archetype;
class Archetypes;
class QIMController;

enum class ListKind {
  Pattern,
  Shift,
  QuotaArea,
  QuotaGroup,
  QuotaSource,
  Break,
  Rout,
  Plant,
  Market,
  QProf,
  Skill,
  SkillException,
};

// Which of the editor's look-ups gives the rows.
enum class RowSource { Patterns, Exceptions, Extras };

// How a cell shows its stored value.
enum class CellKind {
  Plain,
  Date,         // the user's date format; a value that is not a date as stored
  ModelDayOff,  // the day-off text when empty
  Priority,     // "0" when empty
  RoutModel,    // routing: the day-off text in both area cells when model and area are empty
  RoutArea,
  SkillDesc,    // the description of the row's skill code from the master table "Skill"
};

struct ListColumn {
  std::string_view Key, Phrase, Default;
  // Width in twips: Fixed, or the list's width / Divisor + Fixed when Divisor is set.
  float Fixed = 0;
  int Divisor = 0;
  // The member-table column the cell shows (none for the skill description).
  std::string_view Field;
  CellKind Cell = CellKind::Plain;
  bool ToolTip = false;  // the cell carries its own text as tool tip
};

struct AssignmentList {
  ListKind Kind;
  RowSource Source;
  // The member-table columns of the key, in key order (one or two).
  std::vector<std::string_view> KeyFields;
  std::vector<ListColumn> Columns;
  // One member: a failing row ends the fill (the rows before it stay); otherwise the fill
  // goes on with the next row.
  bool OneMemberStops = false;
  // The list control is first given this width (0: left as it is).
  float ListWidth = 0;

  static const AssignmentList& Of(ListKind Kind);
  // The column's width for a list that is Width twips wide, in single precision.
  static float WidthOf(const ListColumn& Column, float Width);
  // A stored "yyyy-mm-dd" date in the user's date format (weeks from Sunday); any other text,
  // or any text without a controller, as it is.
  static std::string ShownDate(const QIMController* Controller, const std::string& Day);
  // Whether a UID or key value can stand in a row key and an undo tag.
  static bool IsKeyable(std::string_view Part);
};

// Where a mode's assignments live: the archetype of the members' set, the cached look-ups a
// change drops (Scheduler::ResetInvocations), and the finder of each look-up (none: the mode
// lists nothing of that source).
struct ModeArchetype {
  using Finder = void (Archetype::*)(Collection<std::shared_ptr<QorWebRow>>&, const std::string&);
  Archetype& (Archetypes::*Kind)();
  int32_t ResetKind;
  Finder Patterns, Exceptions, Extras;

  // None for a mode that edits no assignments.
  static const ModeArchetype* Of(int32_t Mode);
  Finder FinderOf(RowSource Source) const;
};

}  // namespace qor::marrowby
