#pragma once

#include <string>

// The sets a stage sheet draws, for the option's help and its refusals; any case, - or _.
inline constexpr const char* STAGE_SHEET_SETS = "normal, easy, hard, more_bricks or main_menu";

// "" when `set` names a set a sheet can draw, else what is wrong with it.
std::string checkStageSheetSet(const std::string& set);
// Draws every design of a stage set as a labelled thumbnail in play order into a PNG file.
// Returns an empty string on success, else what went wrong.
std::string writeStageSheet(const std::string& set, const std::string& path);
