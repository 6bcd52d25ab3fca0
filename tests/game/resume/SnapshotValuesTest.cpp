// Every value a resume snapshot holds is checked against the range play gives it: re-sealed
// snapshots (their checksum made good again) with a value outside are refused and removed with
// one log line, before anything of them is restored; values at the ends of their ranges are
// taken, and the game plays on from them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "GameFixture.h"
#include "engine/Fnv1a.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/SaveController/ResumeController.h"
#include "sim/Replay.h"
#include "sim/ReplayPlayer.h"

namespace {

namespace fs = std::filesystem;
using State = GC::GameState;

// Offsets of the format (docs/saves.md), from the start of the file.
constexpr size_t SCALARS = 24 + 28;
// Turns an offset within the scalar section into a file offset: `at(36)`, the lives, is 52 + 36 =
// byte 88.
constexpr size_t at(size_t scalarByte) { return SCALARS + scalarByte; }
// The block records begin right where the scalars end, at 52 + 2676 = byte 2728. A scalar added to
// or removed from the format moves this and every record after it.
constexpr size_t BLOCKS = at(2676);
// Records are packed without padding. A block has two single-byte fields, then 4-byte ones at 2
// and 6, which end at 10, so no field may be assumed aligned.
constexpr size_t BLOCK_BYTES = 10, BALL_BYTES = 80, ITEM_BYTES = 60, MISSILE_BYTES = 64;
// These counts are fixed, and the tests treat every slot as present in the file, whether or not
// its ball, item or missile is in play.
constexpr int BALLS = 1800 + 100, ITEMS = 20, MISSILES = 20;

// The stored width and encoding of a field: `put` writes 4 bytes for I32 and F32, 1 for U8 and 8
// for U64.
enum class Kind { I32, F32, U8, U64 };

// A field of the snapshot: where it is, given the number of blocks, and which record slot.
struct Field {
    const char* name;
    Kind kind;
    // A plain function pointer, so the lambdas that fill it cannot capture. The macros therefore
    // paste the byte offset into the lambda body.
    size_t (*offset)(size_t blocks, int slot);
    int slots;  // how many records hold it (1 for a scalar)
    // Each value is tried alone, in an otherwise good snapshot, and must be refused. Doubles hold
    // every 32-bit integer exactly, so one list type serves all kinds.
    std::vector<double> outside;
    std::vector<double> inside;  // values play can give it, at the ends of its range
};

// The ball, item, missile and racket records follow the blocks in that order, each helper building
// on the one before. With 2250 blocks, the balls start at 2728 + 22500 = 25228, the items 1900 *
// 80 bytes later at 177228, the missiles at 178428 and the racket at 179708.
size_t ballAt(size_t blocks, int slot) { return BLOCKS + blocks * BLOCK_BYTES + static_cast<size_t>(slot) * BALL_BYTES; }
size_t itemAt(size_t blocks, int slot) { return ballAt(blocks, BALLS) + static_cast<size_t>(slot) * ITEM_BYTES; }
size_t missileAt(size_t blocks, int slot) { return itemAt(blocks, ITEMS) + static_cast<size_t>(slot) * MISSILE_BYTES; }
size_t racketAt(size_t blocks, int) { return missileAt(blocks, MISSILES); }

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double I32_MIN = -2147483648.0, I32_MAX = 2147483647.0;

// The value lists must come through `__VA_ARGS__`: braces do not shield commas from the
// preprocessor, so `{I32_MIN, -1}` arrives as two macro arguments and is joined again here.
#define SCALAR(name, kind, byte, ...) \
    Field { name, kind, [](size_t, int) { return at(byte); }, 1, __VA_ARGS__ }
// `of` is one of the slot helpers above and `byte` the offset within that record.
#define RECORD(name, kind, of, byte, slots, ...) \
    Field { name, kind, [](size_t b, int s) { return of(b, s) + (byte); }, slots, __VA_ARGS__ }
// Blocks come first among the records, so their offset needs no block count. The 2250 slots must
// agree with the 45 * 50 blocks the tests pass to `offset`.
#define BLOCK(name, kind, byte, ...) \
    Field { name, kind, [](size_t, int s) { return BLOCKS + static_cast<size_t>(s) * BLOCK_BYTES + (byte); }, 2250, __VA_ARGS__ }

// For any F32 field. NaN makes every ordered comparison false, so a check that only asks "below
// the minimum or above the maximum?" would let it through.
const std::vector<double> FLOATS_OUT = {NaN, INF, -INF, 1e30, -1e30};
// A stored flag may be only 0 or 1; -1 and 2 are the nearest values on either side.
const std::vector<double> FLAG_OUT = {I32_MIN, -1, 2, I32_MAX};

// Takes `a` by value, so the shared FLOATS_OUT stays unchanged while a field adds limits of its
// own.
std::vector<double> with(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        SCALAR("lives", Kind::I32, 36, {I32_MIN, -1}, {0, I32_MAX}),
        SCALAR("previous state", Kind::I32, 20, {5, 6, 21, 0, -1, I32_MAX}, {7, 8}),
        SCALAR("state", Kind::I32, 16, {8, 7, 21, 22, -1}, {}),
        SCALAR("time", Kind::U64, 8, {-1, 1e15}, {0}),
        SCALAR("side limit", Kind::F32, 40, with(FLOATS_OUT, {22.75, 0}), {}),
        SCALAR("top limit", Kind::F32, 44, with(FLOATS_OUT, {0}), {}),
        SCALAR("world width", Kind::F32, 48, with(FLOATS_OUT, {0, -1}), {0.5, 10000}),
        SCALAR("world height", Kind::F32, 52, with(FLOATS_OUT, {0}), {}),
        SCALAR("back plate", Kind::F32, 56, with(FLOATS_OUT, {-30.5}), {}),
        SCALAR("camera size", Kind::F32, 68, with(FLOATS_OUT, {0, 23.55}), {}),
        SCALAR("ball speed", Kind::F32, 72, with(FLOATS_OUT, {0, 17, 20}), {13 * 0.7f}),
        SCALAR("touching status", Kind::I32, 76, {-1, 3, I32_MIN}, {2}),
        SCALAR("last touched x", Kind::F32, 80, FLOATS_OUT, {-60000, 60000}),
        SCALAR("steering direction", Kind::I32, 96, {-2, 2, I32_MIN}, {-1, 1}),
        SCALAR("steering frames", Kind::I32, 100, {-1, 9, I32_MAX}, {8}),
        SCALAR("keys hold the racket", Kind::I32, 104, FLAG_OUT, {1}),
        SCALAR("last pointer", Kind::F32, 108, FLOATS_OUT, {-1000, 20000}),
        SCALAR("focus state", Kind::I32, 120, {-2, 22, I32_MAX}, {-1, 5}),
        SCALAR("focused button", Kind::I32, 124, {-2, 0, 1e9}, {}),
        SCALAR("pressed button", Kind::I32, 128, {-2, 0, I32_MAX}, {}),
        SCALAR("get-item count", Kind::F32, 136, with(FLOATS_OUT, {-1, 100}), {0, 60}),
        SCALAR("banner count", Kind::F32, 144, with(FLOATS_OUT, {-0.5, 5000}), {0, 3600}),
        SCALAR("reload count", Kind::F32, 152, with(FLOATS_OUT, {-1}), {90}),
        SCALAR("random draws", Kind::U64, 160, {1e11 * 1e6, -1}, {1e11, 9007199254740992.0}),
        SCALAR("random index", Kind::I32, 168, {625, I32_MAX, -1}, {0, 624}),
        BLOCK("block status", Kind::U8, 0, {2, 255}, {0}),
        BLOCK("block breakable flag", Kind::U8, 1, {2, 255}, {}),
        BLOCK("block colour", Kind::I32, 2, {-1, 22, I32_MAX, I32_MIN}, {}),
        BLOCK("block hit points", Kind::I32, 6, {I32_MIN, 1, -1073741825.0}, {-1073741824.0}),
        RECORD("ball radius", Kind::F32, ballAt, 0, BALLS, with(FLOATS_OUT, {0, -0.2, 0.3}), {}),
        RECORD("ball go-through", Kind::I32, ballAt, 16, BALLS, FLAG_OUT, {}),
        RECORD("ball posX", Kind::F32, ballAt, 24, BALLS, with(FLOATS_OUT, {40, -100}), {}),
        RECORD("ball posY", Kind::F32, ballAt, 28, BALLS, with(FLOATS_OUT, {-200, 200}), {}),
        RECORD("ball colour", Kind::I32, ballAt, 36, BALLS, {-1, 22, I32_MIN}, {}),
        RECORD("ball status", Kind::I32, ballAt, 40, BALLS, FLAG_OUT, {}),
        RECORD("ball vX", Kind::F32, ballAt, 44, BALLS, with(FLOATS_OUT, {35, -1000}), {}),
        RECORD("ball vY", Kind::F32, ballAt, 48, BALLS, FLOATS_OUT, {}),
        RECORD("ball aX", Kind::F32, ballAt, 56, BALLS, with(FLOATS_OUT, {1}), {}),
        RECORD("item type", Kind::I32, itemAt, 0, ITEMS, {-1, 8, I32_MAX}, {}),
        RECORD("item posX", Kind::F32, itemAt, 4, ITEMS, FLOATS_OUT, {}),
        RECORD("item posY", Kind::F32, itemAt, 8, ITEMS, with(FLOATS_OUT, {-500}), {}),
        RECORD("item status", Kind::I32, itemAt, 20, ITEMS, FLAG_OUT, {}),
        RECORD("item vY", Kind::F32, itemAt, 28, ITEMS, FLOATS_OUT, {}),
        RECORD("item width", Kind::F32, itemAt, 48, ITEMS, with(FLOATS_OUT, {0, -0.9, 10}), {}),
        RECORD("missile posY", Kind::F32, missileAt, 12, MISSILES, FLOATS_OUT, {}),
        RECORD("missile status", Kind::I32, missileAt, 24, MISSILES, FLAG_OUT, {}),
        RECORD("missile width", Kind::F32, missileAt, 52, MISSILES, with(FLOATS_OUT, {0}), {}),
        RECORD("racket tempTime", Kind::F32, racketAt, 0, 1, with(FLOATS_OUT, {-1, 1}), {}),
        RECORD("racket missile power", Kind::I32, racketAt, 12, 1, FLAG_OUT, {}),
        RECORD("racket posX", Kind::F32, racketAt, 28, 1, FLOATS_OUT, {-11.85, 60000}),
        RECORD("racket posY", Kind::F32, racketAt, 32, 1, with(FLOATS_OUT, {0}), {}),
        RECORD("racket width", Kind::F32, racketAt, 72, 1, with(FLOATS_OUT, {0, -4, 100}), {}),
        RECORD("racket height", Kind::F32, racketAt, 76, 1, with(FLOATS_OUT, {0}), {}),
    };
    return table;
}

// Overwrites one field in little-endian order whatever the host's own order: the I32 625, which is
// 0x271, becomes the bytes 71 02 00 00. There is no bounds check, so the caller must pass an
// offset whose whole field lies inside `bytes`.
void put(std::vector<uint8_t>& bytes, size_t offset, Kind kind, double value) {
    uint64_t bits = 0;
    size_t n = 4;
    switch (kind) {
        // Goes through int32_t first because converting a negative double straight to an unsigned
        // type is undefined. The value must fit an int32_t.
        case Kind::I32: bits = static_cast<uint32_t>(static_cast<int32_t>(value)); break;
        case Kind::F32: {
            const float f = static_cast<float>(value);
            uint32_t b32 = 0;
            std::memcpy(&b32, &f, 4);
            bits = b32;
            break;
        }
        case Kind::U8: bits = static_cast<uint8_t>(value); n = 1; break;
        case Kind::U64:
            // A negative value stands for all bits set, 2^64 - 1, which a double cannot hold
            // exactly.
            bits = value < 0 ? ~uint64_t{0} : static_cast<uint64_t>(value);
            n = 8;
            break;
    }
    for (size_t i = 0; i < n; ++i) bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The checksum made good again, as someone who edits a snapshot on purpose would.
void reseal(std::vector<uint8_t>& bytes) {
    // The hash covers everything from byte 24 to the end and is stored in bytes 16 to 23. Call
    // this after the last change at or beyond byte 24, or the snapshot is refused for its checksum
    // and the range checks go untested.
    engine::Fnv1a h;
    h.addBytes(bytes.data() + 24, bytes.size() - 24);
    for (int i = 0; i < 8; ++i) bytes[16 + static_cast<size_t>(i)] = static_cast<uint8_t>(h.value() >> (8 * i));
}

// Makes one good snapshot by real play in `SetUp`. The tests change copies of `m_Good`, so no case
// carries over the damage of another.
class SnapshotValues : public GameFixture {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("brickstorm-snapshot-values-" + std::to_string(getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        // The runner was built on the host, so it goes before the host is replaced.
        m_Runner.reset();
        m_Host = std::make_unique<HeadlessScenarioHost>();
        m_Host->setDataFolder(m_Folder.string());
        m_Runner = std::make_unique<ScenarioRunner>(*m_Host, m_Out, m_Err);
        // Split balls and several seconds of play give the snapshot live records, and `app-pause`
        // writes it to the data folder set above.
        script("start\nseed 5\npush GC mySetGameMode NORMAL NORMAL\npush GC loadStage 3\n"
               "push GC setCurrentGameState PLAY_____START\nbot on\nframes 300\nbot off\npush BallClass splitBalls\n"
               "frames 20\napp-pause");
        ASSERT_EQ(gc().m_CurrentGameState, State::PAUSE);
        std::ifstream in(file(), std::ios::binary);
        m_Good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Makes sure the header and all scalars are there before `put` writes into copies.
        ASSERT_GT(m_Good.size(), BLOCKS);
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    fs::path file() const { return m_Folder / ResumeController::g_SnapshotFileName; }

    // Writes the bytes as the snapshot, then looks at it as a start of the game does: the
    // log lines it gave, and whether CONTINUE is offered.
    bool offered(const std::vector<uint8_t>& bytes, std::vector<std::string>& lines) {
        {
            std::ofstream out(file(), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // The log keeps the lines of earlier cases, so only those added after this point are
        // returned.
        const size_t before = engine().log().lines().size();
        ResumeController::instance().checkAtStartUp();
        lines.clear();
        const auto& all = engine().log().lines();
        for (size_t i = before; i < all.size(); ++i) lines.push_back(all[i].text);
        return ResumeController::instance().hasSnapshot();
    }

    fs::path m_Folder;
    std::vector<uint8_t> m_Good;
};

TEST_F(SnapshotValues, AValueOutsideItsRangeRefusesTheWholeSnapshot) {
    // A fixed seed picks the same middle slots on each run, so a failure can be repeated.
    std::mt19937 random(24);
    // Must match the block count in `m_Good`; another number would shift every ball, item, missile
    // and racket offset.
    const size_t blocks = 45 * 50;
    int cases = 0;
    for (const Field& f : fields()) {
        // The first and last record that holds it, and one between.
        const int slots[] = {0, f.slots - 1, static_cast<int>(random() % static_cast<unsigned>(f.slots))};
        for (double value : f.outside) {
            for (int slot : slots) {
                std::vector<uint8_t> bytes = m_Good;
                put(bytes, f.offset(blocks, slot), f.kind, value);
                reseal(bytes);
                std::vector<std::string> lines;
                EXPECT_FALSE(offered(bytes, lines)) << f.name << " " << value << " in slot " << slot;
                ASSERT_EQ(lines.size(), 1u) << f.name << " " << value;
                // `rfind` with position 0 can match only at the start, so this tests the prefix.
                // "damaged" shows that a value was refused, not the checksum or the version.
                EXPECT_EQ(lines[0].rfind("snapshot ignored and removed: damaged: ", 0), 0u) << lines[0];
                EXPECT_FALSE(fs::exists(file())) << f.name << " " << value;
                ++cases;
                // With one slot all three picks are 0, so further rounds would repeat the same
                // case. A ball field with 8 values, such as the radius, gives 24 cases.
                if (f.slots == 1) break;
            }
        }
    }
    // Keeps the test from passing on an emptied table, where the loops would check nothing.
    EXPECT_GT(cases, 300);
}

// Only slot 0 is changed here, and fields with an empty `inside` list are passed over.
TEST_F(SnapshotValues, ValuesAtTheEndsOfTheirRangesAreTakenAndPlayGoesOn) {
    for (const Field& f : fields()) {
        for (double value : f.inside) {
            std::vector<uint8_t> bytes = m_Good;
            put(bytes, f.offset(45 * 50, 0), f.kind, value);
            reseal(bytes);
            std::vector<std::string> lines;
            ASSERT_TRUE(offered(bytes, lines)) << f.name << " " << value << ": " << (lines.empty() ? "" : lines[0]);
            ASSERT_TRUE(ResumeController::instance().continueGame()) << f.name;
            EXPECT_FALSE(fs::exists(file()));
            // Playing on shows that the accepted value also works in the game. The closing
            // `app-pause` leaves the game paused and writes a new snapshot, which the next
            // `offered` overwrites.
            script("push PausePanelScript pushResumeButton\nbot on\nframes 30\napp-pause");
        }
    }
}

// The reason must name the random draws, so a refusal for some other field does not pass.
TEST_F(SnapshotValues, AHugeDrawCountIsRefusedAtOnceAndTheFileRemoved) {
    // Drawing 2^64 - 1 numbers again would take 146 years; nothing is drawn again at all now.
    for (double draws : {1e11 * 1e6, -1.0}) {
        std::vector<uint8_t> bytes = m_Good;
        put(bytes, at(160), Kind::U64, draws);
        reseal(bytes);
        std::vector<std::string> lines;
        EXPECT_FALSE(offered(bytes, lines));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("random draws"), std::string::npos) << lines[0];
        EXPECT_FALSE(fs::exists(file()));
    }
    // A replay that starts from such a snapshot is refused the same way, before it plays.
    Replay replay;
    replay.screen = engine().screen();
    // A replay's start state has the same byte layout as the snapshot file, so the same offsets
    // and `reseal` apply.
    replay.startState = m_Good;
    put(replay.startState, at(160), Kind::U64, -1.0);
    reseal(replay.startState);
    ReplayPlayer player(engine(), replay);
    EXPECT_NE(player.begin().find("random draws"), std::string::npos);

    // The last version kept a count to draw again: it is refused with one line.
    std::vector<uint8_t> old = m_Good;
    // The version sits at byte 8, before the hashed part, so no `reseal` is needed and the version
    // is the only thing wrong.
    put(old, 8, Kind::I32, 1);
    std::vector<std::string> lines;
    EXPECT_FALSE(offered(old, lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("format version 1, this game reads version 2"), std::string::npos) << lines[0];
}

}  // namespace
