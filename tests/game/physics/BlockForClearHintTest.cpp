#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "game/Object/BlockForClearHint.h"

namespace {

using BlockForClear = PhysicsFixture;

TEST_F(BlockForClear, TheHintAnswersAsTheWalkOverTheGridAfterEachChange) {
    // Each step changes the field, then both are asked: the hinted block gone, made
    // unbreakable or grey, or left outside a smaller grid must not keep the answer at true.
    BlockForClearHint hint;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"two blocks", [] { putBlock(3, 2); putBlock(40, 45); }},
        {"the first one broken", [] { cell(3, 2).setStatusAndVisible(0); }},
        {"another one above it", [] { putBlock(0, 0); }},
        {"that one made unbreakable", [] { putBlock(0, 0, 11); }},
        {"the grid made smaller than the hinted cell", [] { BlockClass::g_BLOCK_NUM_X = 20; }},
        {"the grid as it was", [] { BlockClass::g_BLOCK_NUM_X = BlockClass::BLOCK_NUM_X_NORMAL; }},
        {"the last one turned light grey", [] { cell(40, 45).color = 21; }},
        {"a block again", [] { putBlock(44, 49); }},
        {"no block at all", [] { BlockClass::removeAllBlocks(); }},
    };
    EXPECT_FALSE(hint.anyBlockForClear());
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(hint.anyBlockForClear(), BlockClass::anyBlockForClear()) << step.what;
    }
}

}  // namespace
