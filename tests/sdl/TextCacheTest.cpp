/*
 * Text is rendered through a cache keyed by string and size, and the tests watch which entries are
 * shared, added and dropped. Entries age by calls to endFrame(), so a text stays only while get()
 * keeps asking for it.
 */
#include "engine/sdl/TextCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlOptions.h"

namespace {

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        m_Sdl = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(m_Sdl, nullptr);
        m_Cache = std::make_unique<engine::TextCache>(m_Sdl, engine::SdlOptions{}.fontPath);
        if (!m_Cache->hasFont()) GTEST_SKIP() << "font not installed";
    }
    void TearDown() override {
        // The cache goes first, since its textures belong to the renderer destroyed next.
        m_Cache.reset();
        SDL_DestroyRenderer(m_Sdl);
        SDL_FreeSurface(m_Surface);
    }

    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Sdl = nullptr;
    std::unique_ptr<engine::TextCache> m_Cache;
};

TEST_F(TextCacheTest, SameTextAndSizeShareATexture) {
    const engine::TextCache::Entry* a = m_Cache->get("Stage 12", 30);
    ASSERT_NE(a, nullptr);
    // The string is put together at run time, so a match proves lookup by content, not by address.
    EXPECT_EQ(m_Cache->get(std::string("Stage ") + "12", 30), a);
    const engine::TextCache::Entry* bigger = m_Cache->get("Stage 12", 60);
    ASSERT_NE(bigger, nullptr);
    EXPECT_NE(bigger, a);
    EXPECT_GT(bigger->height, a->height);
    EXPECT_EQ(m_Cache->size(), 2u);
    EXPECT_EQ(m_Cache->get("", 30), nullptr);
}

TEST_F(TextCacheTest, LineBreaksMakeTallerText) {
    const engine::TextCache::Entry* one = m_Cache->get("A", 30);
    const engine::TextCache::Entry* two = m_Cache->get("A\nB", 30);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Two pixels of slack allow for rounding in the line spacing.
    EXPECT_GE(two->height, one->height * 2 - 2);
}

TEST_F(TextCacheTest, UnusedTextIsDroppedAndUsedTextKept) {
    m_Cache->get("kept", 20);
    m_Cache->get("dropped", 20);
    // Runs KEEP_FRAMES + 1 times, just enough for the entry not asked for again to outlive its
    // allowance.
    for (long long f = 0; f <= engine::TextCache::KEEP_FRAMES; ++f) {
        m_Cache->get("kept", 20);
        m_Cache->endFrame();
    }
    EXPECT_EQ(m_Cache->size(), 1u);
    ASSERT_NE(m_Cache->get("kept", 20), nullptr);
}

}  // namespace
