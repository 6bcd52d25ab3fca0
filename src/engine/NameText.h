#pragma once

#include <string>
#include <vector>

namespace engine {

// The names a person types, on the command line, read leniently: any case, and '-', '_' or a
// space between words all the same, so "more-bricks", "MORE_BRICKS" and "More Bricks" are one
// name. What a name means is the caller's; this only says whether two are the same.
bool sameName(const std::string& typed, const std::string& name);
// The index of the first of `names` that `typed` is, or -1.
int findName(const std::string& typed, const std::vector<std::string>& names);

}  // namespace engine
