// Filled by the source that stage_embed generates from the stage files.
#pragma once

namespace StageData::Tables {

extern const char* const normal[108];
extern const char* const easy[108];
extern const char* const hard[108];
extern const char* const moreBricks[108];
extern const char* const mainMenu;

}  // namespace StageData::Tables
