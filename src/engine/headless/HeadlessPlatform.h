#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace engine {

// Platform services for tests and the simulator: a data folder chosen by the caller, links
// recorded instead of opened, and a wall clock that only moves when told to.
class HeadlessPlatform : public Platform {
public:
    // There is no default folder: a run that saves must say where. An empty folder means none,
    // and the game then plays without saving.
    explicit HeadlessPlatform(std::string dataFolder) : m_DataFolder(std::move(dataFolder)) {}

    std::string dataFolder() const override { return m_DataFolder; }
    void setDataFolder(std::string folder) { m_DataFolder = std::move(folder); }

    bool openLink(const std::string& url) override {
        if (!isWebLink(url)) return false;
        m_OpenedLinks.push_back(url);
        return true;
    }
    const std::vector<std::string>& openedLinks() const { return m_OpenedLinks; }

    bool isEditor() const override { return m_Editor; }
    void setEditor(bool editor) { m_Editor = editor; }

    WallTime wallTime() const override { return m_Time; }
    void setWallTime(WallTime time) { m_Time = time; }
    void setUnixTime(int64_t seconds) { m_Time = {seconds, 0}; }
    void advanceUnixTime(int64_t seconds, int64_t micros = 0) { m_Time = m_Time.plus(WallTime::of(seconds, micros)); }
    // Vibrations are counted, not felt.
    void vibrate(int milliseconds) override {
        ++m_Vibrations;
        m_LastVibrationMilliseconds = milliseconds;
    }
    int vibrations() const { return m_Vibrations; }
    int lastVibrationMilliseconds() const { return m_LastVibrationMilliseconds; }
    // A clipboard in memory that scripts can fill and read; a read is answered at once.
    bool copyText(const std::string& text) override {
        m_Clipboard = text;
        return true;
    }
    void askForPastedText() override { m_PasteAsked = true; }
    bool takePastedText(std::string& text) override {
        if (!m_PasteAsked) return false;
        m_PasteAsked = false;
        text = m_Clipboard;
        return true;
    }
    const std::string& clipboard() const { return m_Clipboard; }
    void setClipboard(std::string text) { m_Clipboard = std::move(text); }

private:
    std::string m_DataFolder;
    std::vector<std::string> m_OpenedLinks;
    bool m_Editor = false;
    int m_Vibrations = 0;
    int m_LastVibrationMilliseconds = 0;
    std::string m_Clipboard;
    bool m_PasteAsked = false;
    WallTime m_Time{1767225600, 0};  // 2026-01-01 00:00:00 UTC: a fixed start keeps runs repeatable
};

}  // namespace engine
