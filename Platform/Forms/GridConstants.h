#pragma once
// Constants of the owner-drawn list grid (ListGrid) with the values its callers store.

#include <cstdint>

#include "Platform/Gfx/Color.h"

namespace qor::forms {

// Sort types of a column and of a sort level.
inline constexpr int ecgSortNumeric = 100;               // the number the text starts with ("+12.50" 12.5, "N/A" 0)
inline constexpr int ecgSortString = 101;                // text, letter case ignored
inline constexpr int ecgSortStringCaseSensitive = 102;   // text, character by character
inline constexpr int ecgSortDate = 200;                  // the cell's value as a date
inline constexpr int ecgSortIcon = 300;                  // the cell's icon index (-1, none, first)

// Sort orders of a sort level and of a column's header arrow (ColumnSortOrder).
inline constexpr int ecgSortNone = 0;                    // the header arrow only
inline constexpr int ecgSortAscending = 1;
inline constexpr int ecgSortDescending = 2;

// Scroll-bar styles (stored; every style draws the plain bar).
inline constexpr int ecgSbrRegular = 0;
inline constexpr int ecgSbrFlat = 1;

// A cell's or row's colour left at the grid's own.
inline constexpr gfx::Color ecgNoColor = 0xFFFFFFFFu;

// The text flags CellDetails gives a cell when none are passed: single line, word ellipsis.
inline constexpr int ecgDefaultCellFlags = 0x40020;

// The colour of a cell's percentage bar.
inline constexpr gfx::Color ecgBarColor = 0x008000;

}  // namespace qor::forms
