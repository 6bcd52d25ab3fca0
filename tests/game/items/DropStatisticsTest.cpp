#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ItemsFixture.h"

using Difficulty = GC::Difficulty;
using DropStatistics = ItemsFixture;

// Many seeded block breaks: the share that drops and the share of each type. With a fixed
// seed the figures are the same on every run; the tolerances are about six standard
// deviations of the counts, so a correct game passes for any seed and a wrong chance or
// weight (one percentage point off in the rate, a type swapped) fails.
TEST_F(DropStatistics, DropRateAndTypesFollowTheDifficulty) {
    struct Case {
        const char* name;
        Difficulty difficulty;
        double rate;
        double shares[ItemClass::ITEM_TYPE_NUM_MAX];
    };
    const Case cases[] = {
        {"NORMAL", Difficulty::NORMAL, 0.05, {0, 1 / 2.1, 0, 0, 0, 0.1 / 2.1, 1 / 2.1, 0}},
        {"EASY", Difficulty::EASY, 0.20, {0, 1 / 2.1, 0, 0, 0, 0.1 / 2.1, 1 / 2.1, 0}},
        {"EXTREMELY_EASY",
         Difficulty::EXTREMELY_EASY,
         0.20,
         {0, 1 / 3.5, 0, 0.2 / 3.5, 1 / 3.5, 0.1 / 3.5, 1 / 3.5, 0.2 / 3.5}},
    };
    const int breaks = 200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadField(GC::Layout::NORMAL, c.difficulty);
        engine().random().seed(424242u);
        long counts[ItemClass::ITEM_TYPE_NUM_MAX] = {};
        long drops = 0;
        for (int k = 0; k < breaks; ++k) {
            ItemClass::addItemWithIndexXIndexY(k % 45, (k / 45) % 50);
            if (item(0).status != 1) continue;
            ++drops;
            ++counts[item(0).type];
            item(0).setStatusAndVisible(0);
        }
        const double rate = static_cast<double>(drops) / breaks;
        std::printf("%-15s drop rate %.4f of %d breaks;", c.name, rate, breaks);
        const double rateSd = std::sqrt(c.rate * (1 - c.rate) / breaks);
        EXPECT_NEAR(rate, c.rate, 6 * rateSd);
        for (int t = 0; t < ItemClass::ITEM_TYPE_NUM_MAX; ++t) {
            const double share = static_cast<double>(counts[t]) / static_cast<double>(drops);
            std::printf(" %d:%.4f", t, share);
            const double sd = std::sqrt(c.shares[t] * (1 - c.shares[t]) / static_cast<double>(drops));
            if (c.shares[t] == 0.0) {
                EXPECT_EQ(counts[t], 0) << "type " << t;
            } else {
                EXPECT_NEAR(share, c.shares[t], 6 * sd) << "type " << t;
            }
        }
        std::printf("\n");
    }
}
