#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessPlatform.h"
#include "sim/TemporaryFolder.h"

using TempFolder = TemporaryFolder;

// The whole game on the headless backend, past its start-up step.
class GameRun {
public:
    explicit GameRun(const std::string& dataFolder);

    std::vector<std::string> logLines(bool errors);
    int countLog(const std::string& text);

    engine::HeadlessBackend backend;
    engine::HeadlessPlatform platform;
    engine::Engine engine;
};

// One saved value: its file, where the game keeps it, its default and the save that writes it.
struct SavedSetting {
    enum class Writer { CLEAR, PAUSE, AD_FREE };
    std::string fileName;
    std::function<int64_t()> get;
    std::function<void(int64_t)> set;
    int64_t defaultValue;
    Writer writer;
};

const std::vector<SavedSetting>& savedSettings();
const SavedSetting& savedSetting(const std::string& fileName);
std::set<std::string> fileNamesWrittenBy(SavedSetting::Writer writer);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
std::set<std::string> filesIn(const std::string& folder);

inline const std::string BOM = "\xEF\xBB\xBF";
