#pragma once

#include <string>

// The block field in use as laid out now, one line a row in the stage files' legend;
// cells without a live block are '.'.
std::string dumpField();
