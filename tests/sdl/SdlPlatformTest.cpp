/*
 * The platform layer is checked against the real process environment, account database and clock.
 * Tests that change variables first create guards, which put the old values back when the test
 * ends, even after a failed assertion.
 */
#include "engine/sdl/SdlPlatform.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using engine::SdlPlatform;

class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : m_Name(name) {
        const char* value = std::getenv(name);
        // Unset and empty are different states to restore, so a flag is kept beside the value.
        m_Had = value != nullptr;
        // Copied, because a later setenv may invalidate the pointer getenv returned.
        if (m_Had) m_Value = value;
    }
    ~EnvironmentGuard() {
        if (m_Had) {
            setenv(m_Name, m_Value.c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* m_Name;
    bool m_Had = false;
    std::string m_Value;
};

TEST(SdlPlatform, DataFolderFollowsTheXdgDataHome) {
    EnvironmentGuard xdg("XDG_DATA_HOME");
    EnvironmentGuard home("HOME");
    struct Case {
        const char* xdg;  // null: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/me", "/data/me/brickstorm"},
        {nullptr, "/home/tester/.local/share/brickstorm"},
        {"", "/home/tester/.local/share/brickstorm"},
        {"relative/path", "/home/tester/.local/share/brickstorm"},  // not absolute: ignored
    };
    setenv("HOME", "/home/tester", 1);
    for (const Case& c : cases) {
        if (c.xdg != nullptr) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(SdlPlatform("", true).dataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // A folder given explicitly wins over both variables and is used as it is, with no brickstorm
    // added.
    EXPECT_EQ(SdlPlatform("/tmp/saves", true).dataFolder(), "/tmp/saves");
}

TEST(SdlPlatform, WithoutAUsableHomeTheAccountsHomeIsUsed) {
    EnvironmentGuard xdg("XDG_DATA_HOME");
    EnvironmentGuard home("HOME");
    unsetenv("XDG_DATA_HOME");
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    // Built before the calls under test, since getpwuid returns static storage that another lookup
    // may overwrite.
    const std::string expected = std::string(account->pw_dir) + "/.local/share/brickstorm";
    unsetenv("HOME");
    EXPECT_EQ(SdlPlatform::defaultDataFolder(), expected) << "HOME unset";
    for (const char* relative : {"", ".", "home/me"}) {
        setenv("HOME", relative, 1);
        EXPECT_EQ(SdlPlatform::defaultDataFolder(), expected) << "HOME=" << relative;
    }
}

TEST(SdlPlatform, OnlyWebLinksAreHandedOn) {
    SdlPlatform platform("/tmp", false);
    // HTTPS//x lacks the colon, so starting with the right letters is not enough.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "", "HTTPS//x",
                            "sh -c 'rm -rf ~'"}) {
        EXPECT_FALSE(platform.openLink(url)) << url;
    }
}

TEST(SdlPlatform, ClockIsTheSystemClock) {
    const SdlPlatform platform("/tmp", false);
    // The two clock reads can fall on either side of a second, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(platform.unixTimeNow()), static_cast<double>(std::time(nullptr)), 2.0);
    EXPECT_FALSE(platform.isEditor());
    EXPECT_TRUE(SdlPlatform("/tmp", true).isEditor());
}

}  // namespace
