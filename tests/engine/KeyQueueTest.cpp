/*
 * Checks how queued key presses and releases are handed out frame by frame, and that key names
 * convert both ways. Events go into a KeyQueue first, then frameOf is called once per frame to
 * apply the queue to an Input and turn the result into a short string. The queue carries the state
 * from one frame to the next, so the order and number of frameOf calls matter.
 */
#include "engine/KeyQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::Key;

// One frame's key fields, written as the names of the keys held and pressed.
std::string frameOf(engine::KeyQueue& queue) {
    // A new Input each time means that a key still held in a later frame can only have come from
    // the queue.
    Input input;
    input.beginFrame();
    queue.applyTo(input);
    std::string out;
    for (int k = 0; k < engine::KEY_COUNT; ++k) {
        const Key key = static_cast<Key>(k);
        if (input.held(key) || input.pressed(key)) {
            out += std::string(engine::keyName(key)) + (input.pressed(key) ? "+ " : " ");
        }
    }
    // Cuts the space that follows the last key name. "-" stands for a frame with no keys, so that
    // an expected row is never blank.
    return out.empty() ? "-" : out.substr(0, out.size() - 1);
}

TEST(KeyQueue, EachKeyChangesAtMostOnceAFrameAndKeysKeepTheirOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<Key, bool>> events;  // key, down
        std::vector<std::string> frames;           // held keys, "+" where pressed this frame
    };
    const Case cases[] = {
        {"a tap shorter than a frame", {{Key::SPACE, true}, {Key::SPACE, false}}, {"SPACE+", "-", "-"}},
        {"held over frames", {{Key::LEFT, true}}, {"LEFT+", "LEFT", "LEFT"}},
        {"a repeat is no new press", {{Key::P, true}, {Key::P, true}, {Key::P, false}}, {"P+", "-"}},
        {"a release of a key never pressed", {{Key::ENTER, false}}, {"-"}},
        {"two keys at once", {{Key::LEFT, true}, {Key::PAD_A, true}}, {"LEFT+ PAD_A+", "LEFT PAD_A"}},
        // The second key waits behind the first key's release, so it can't overtake it.
        {"order kept behind a waiting change",
         {{Key::DOWN, true}, {Key::DOWN, false}, {Key::ENTER, true}, {Key::ENTER, false}},
         {"DOWN+", "ENTER+", "-"}},
    };
    for (const Case& c : cases) {
        engine::KeyQueue queue;
        // All events are queued before the first frame is taken, as if they had arrived within one
        // frame.
        for (const auto& [key, down] : c.events) down ? queue.press(key) : queue.release(key);
        for (size_t f = 0; f < c.frames.size(); ++f) EXPECT_EQ(frameOf(queue), c.frames[f]) << c.what << ", frame " << f;
    }
}

TEST(KeyQueue, ReleaseAllLetsGoOfHeldAndQueuedKeys) {
    engine::KeyQueue queue;
    queue.press(Key::RIGHT);
    EXPECT_EQ(frameOf(queue), "RIGHT+");
    queue.press(Key::PAD_START);
    queue.releaseAll();
    EXPECT_FALSE(queue.willBeHeld(Key::RIGHT));
    EXPECT_FALSE(queue.willBeHeld(Key::PAD_START));
    // The press of PAD_START had not reached a frame when everything was let go, yet it still
    // shows for one frame, so a quick tap isn't lost. RIGHT had already been seen and is gone at
    // once. willBeHeld is already false for both because it answers for the state after the queue
    // has run out.
    EXPECT_EQ(frameOf(queue), "PAD_START+");
    EXPECT_EQ(frameOf(queue), "-");
}

TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
    for (int k = 0; k < engine::KEY_COUNT; ++k) {
        Key back;
        // ASSERT ends the test on a failed lookup, before the uninitialised key is read.
        ASSERT_TRUE(engine::keyFromName(engine::keyName(static_cast<Key>(k)), back)) << k;
        EXPECT_EQ(static_cast<int>(back), k);
    }
    Key unused;
    // Names are matched by case: the key is called "LEFT".
    EXPECT_FALSE(engine::keyFromName("left", unused));
    EXPECT_FALSE(engine::keyFromName("", unused));
}

}  // namespace
