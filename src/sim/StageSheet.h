#pragma once

#include <string>

// Draws every design of a stage set as a labelled thumbnail in play order into a PNG file.
// Returns an empty string on success, else what went wrong.
std::string writeStageSheet(const std::string& set, const std::string& path);
