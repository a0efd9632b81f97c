#pragma once
// EditorModes: what each display mode makes of the schedule assignment editor: the kind of
// assignment it edits, its privilege pair, its tab pages (phrase, default caption, key), the
// frames it shows, its list captions, what sits below the tabs (the area line or the
// proportion chart with its column list), the window caption for one or several members
// and the tab it opens on. Business-unit modes share their technician twin's set-up.
//
// Values without an entry (3, 9, 13, 17 to 24 and any other) set up nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qor::marrowby {

// The routines a mode's tab display runs.
enum class ModeKind { None, Sched, Rout, Plant, Market, QuotaArea, QuotaGroup, QuotaSource, QuotaProf, Skill };

// What the mode shows below the tabs.
enum class BelowTabs { NotSetUp, Nothing, AreaLine, Chart };

struct ModePhrase {
  std::string_view Code;
  std::string_view Default;
};

struct ModeTab {
  ModePhrase Caption;
  std::string_view Key;
  bool NeedsSkillExceptions = false;  // the tab exists only with "SKE"
};

struct EditorMode {
  ModeKind Kind = ModeKind::None;
  // The view and edit codes; empty for a mode that changes nothing.
  std::string_view ViewCode, EditCode;
  std::array<std::optional<ModeTab>, 3> Tabs{};
  // Frames made visible at set-up (1 to 3).
  std::array<bool, 3> Frames{};
  // List captions of frames 1 to 3; none leaves the caption as it was.
  std::array<std::optional<ModePhrase>, 3> ListCaptions{};
  BelowTabs Below = BelowTabs::NotSetUp;
  // The area line's caption, or the chart's column list.
  ModePhrase BelowCaption{};
  // The window caption for one member (followed by a blank and the name field) and for
  // several; empty codes keep the initial caption.
  ModePhrase Single{}, Several{};
  // The name field of the single-member caption: BUIDDesc when set, else LoginID.
  bool NamedByUnit = false;
  // The tab DisplayTab starts with (0 the selected one).
  int16_t StartTab = 0;
  // The tree button: hidden, or captioned with the proficiency phrase.
  bool TreeHidden = false;
  bool ProficiencyTree = false;
};

class EditorModes {
 public:
  // The set-up of a display-mode value.
  static const EditorMode& Of(int32_t Mode);
  // The initial window caption, kept by modes that set up nothing.
  static constexpr std::string_view kInitialCaption = "User Shift";
};

}  // namespace qor::marrowby
