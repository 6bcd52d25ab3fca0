/*
 * Packs a full grid into a short text and unpacks it again. encode writes a 24-bit checksum, then
 * the cells as runs, each a place in a SymbolOrder and a length, through BitWriter. decode reads
 * the same fields through BitReader and repeats each move to the front, so both lists stay alike
 * run by run. A change to the field widths, the start order or the alphabet therefore has to be
 * made for both sides, and codes already shared stop decoding to their grids.
 */
#include "game/MyStages/StageCode.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "brickstorm/StageData.h"
#include "engine/Fnv1a.h"

namespace {

// A character's index is its six-bit value: 'A' is 0, 'a' is 26, '0' is 52 and '_' is 63.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int SYMBOLS = 14;
// The legend in the order its symbols start in the move-to-front list: the empty cell first,
// then the colours as often as the sets use them.
constexpr std::array<int8_t, SYMBOLS> START_ORDER = {0, 1, 2, 3, 4, 5, 6, 9, 12, 11, 7, 8, 20, 21};
constexpr int CHECKSUM_CHARS = 4;
constexpr size_t PREFIX_LENGTH = 3;

int symbolOf(int8_t code) {
    for (int k = 0; k < SYMBOLS; ++k) {
        if (START_ORDER[k] == code) return k;
    }
    return -1;
}

int valueOf(char ch) {
    const char* at = std::strchr(ALPHABET, ch);
    // strchr also finds the alphabet's closing zero, at index 64, so a zero character has to be
    // ruled out separately.
    return ch != '\0' && at != nullptr ? static_cast<int>(at - ALPHABET) : -1;
}

uint32_t checksumOf(const StageGrid& grid) {
    engine::Fnv1a hash;
    hash.addBytes(grid.cells(), StageGrid::CELLS);
    return static_cast<uint32_t>(hash.value() & 0xFFFFFFu);
}

// Bits into characters, six a character, the first bit the highest.
class BitWriter {
public:
    void put(uint32_t value, int bits) {
        for (int b = bits - 1; b >= 0; --b) {
            m_Value = (m_Value << 1) | ((value >> b) & 1u);
            if (++m_Bits == 6) flush();
        }
    }
    // Elias gamma: n >= 1 as its bit count less one in zeros, then its bits.
    void gamma(uint32_t n) {
        int bits = 0;
        while ((n >> bits) > 1) ++bits;
        // 5 has two bits after its highest, so it goes out as 00 and then 101. 1 goes out as a
        // single 1, since put with 0 bits writes nothing.
        put(0, bits);
        put(n, bits + 1);
    }
    std::string finish() {
        if (m_Bits > 0) {
            // Moves the leftover bits to the top of the last character and leaves zeros below,
            // which is what atPaddedEnd expects: 3 bits left over are shifted up by 3.
            m_Value <<= 6 - m_Bits;
            m_Bits = 6;
            flush();
        }
        return m_Text;
    }
    std::string& text() { return m_Text; }

private:
    void flush() {
        m_Text += ALPHABET[m_Value & 63u];
        m_Value = 0;
        m_Bits = 0;
    }
    std::string m_Text;
    uint32_t m_Value = 0;
    int m_Bits = 0;
};

class BitReader {
public:
    BitReader(const std::string& text, size_t from) : m_Text(text), m_At(from) {}
    // False past the end, or at a character outside the alphabet (m_Foreign then).
    bool get(int bits, uint32_t& value) {
        value = 0;
        for (int b = 0; b < bits; ++b) {
            // A character is fetched only when a bit of it is needed, so at most 5 bits are left
            // unread after a fetch, and a whole surplus character shows up as m_At short of the
            // end.
            if (m_Left == 0) {
                if (m_At >= m_Text.size()) return false;
                const int v = valueOf(m_Text[m_At++]);
                if (v < 0) {
                    m_Foreign = true;
                    return false;
                }
                m_Current = static_cast<uint32_t>(v);
                m_Left = 6;
            }
            --m_Left;
            value = (value << 1) | ((m_Current >> m_Left) & 1u);
        }
        return true;
    }
    bool gamma(uint32_t& n) {
        int zeros = 0;
        uint32_t bit = 0;
        for (;;) {
            if (!get(1, bit)) return false;
            if (bit == 1) break;
            // The longest run, 2250 cells, needs 11 zeros, so 16 leaves room; the cap also keeps
            // the shift by `zeros` below within 32 bits.
            if (++zeros > 16) {
                m_Damaged = true;
                return false;
            }
        }
        uint32_t rest = 0;
        if (!get(zeros, rest)) return false;
        n = (1u << zeros) | rest;
        return true;
    }
    // What is left is only the padding of the last character, all zeros.
    bool atPaddedEnd() const {
        return m_At == m_Text.size() && (m_Current & ((1u << m_Left) - 1u)) == 0;
    }
    bool foreign() const { return m_Foreign; }
    bool damaged() const { return m_Damaged; }

private:
    const std::string& m_Text;
    size_t m_At;
    uint32_t m_Current = 0;
    int m_Left = 0;
    bool m_Foreign = false;
    bool m_Damaged = false;
};

// The move-to-front list of the symbols: a run's code is told by its place in it, and the
// codes a stage alternates between stay at the front.
class SymbolOrder {
public:
    SymbolOrder() { std::copy(START_ORDER.begin(), START_ORDER.end(), m_Order.begin()); }
    int placeOf(int8_t code) const {
        for (int k = 0; k < SYMBOLS; ++k) {
            if (m_Order[k] == code) return k;
        }
        return -1;
    }
    int8_t codeAt(int place) const { return m_Order[place]; }
    // Shifts the codes before `place` back by one and puts its code first: toFront(2) turns 0, 1,
    // 2, 3 into 2, 0, 1, 3.
    void toFront(int place) {
        const int8_t code = m_Order[place];
        for (int k = place; k > 0; --k) m_Order[k] = m_Order[k - 1];
        m_Order[0] = code;
    }

private:
    std::array<int8_t, SYMBOLS> m_Order{};
};

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

// A run's code: 1 bit for the code the run before the last one had (place 1 in the list),
// else 1 bit and the place less 2 in 4 bits. The first run's place is written in 4 bits.
std::string StageCode::encode(const StageGrid& grid) {
    if (grid.rows() != StageGrid::ROWS || grid.columns() != StageGrid::COLUMNS) return "";
    BitWriter writer;
    const uint32_t checksum = checksumOf(grid);
    writer.put(checksum, CHECKSUM_CHARS * 6);
    SymbolOrder order;
    const int8_t* cells = grid.cells();
    bool first = true;
    for (int k = 0; k < StageGrid::CELLS;) {
        const int8_t code = symbolOf(cells[k]) >= 0 ? cells[k] : StageGrid::EMPTY;
        int length = 1;
        while (k + length < StageGrid::CELLS && cells[k + length] == code) ++length;
        // Runs of the codes 1, 2, 1 show the order at work. The first 1 is at place 1 and moves
        // up, giving 1, 0, 2; the 2 is at place 2, written as a 1 bit and 0 in 4 bits, giving 2,
        // 1, 0; the second 1 is then at place 1 and costs a single 0 bit.
        const int place = order.placeOf(code);
        if (first) {
            writer.put(static_cast<uint32_t>(place), 4);
            first = false;
        } else if (place == 1) {
            writer.put(0, 1);
        } else {
            writer.put(1, 1);
            writer.put(static_cast<uint32_t>(place - 2), 4);
        }
        order.toFront(place);
        writer.gamma(static_cast<uint32_t>(length));
        k += length;
    }
    // An empty field takes 24 checksum bits, 4 for the place and 23 for the length 2250: 51 bits,
    // so 9 characters after the prefix and 12 in all.
    return PREFIX + writer.finish();
}

bool StageCode::decode(const std::string& code, StageGrid& into, std::string& reason) {
    const std::string text = trimmed(code);
    if (text.size() > MAX_LENGTH) {
        reason = "not a stage code: longer than any stage";
        return false;
    }
    if (text.size() < 2 || text.compare(0, 2, "BS") != 0) {
        reason = "not a stage code";
        return false;
    }
    if (text.size() < PREFIX_LENGTH || text.compare(0, PREFIX_LENGTH, PREFIX) != 0) {
        reason = "a stage code of another version of the game";
        return false;
    }
    BitReader reader(text, PREFIX_LENGTH);
    uint32_t checksum = 0;
    StageGrid grid;
    int8_t cells[StageGrid::CELLS];
    SymbolOrder order;
    bool ok = reader.get(CHECKSUM_CHARS * 6, checksum);
    for (int k = 0; ok && k < StageGrid::CELLS;) {
        uint32_t place = 0;
        if (k == 0) {
            ok = reader.get(4, place);
        } else {
            uint32_t far = 0;
            ok = reader.get(1, far);
            if (ok && far == 1) {
                ok = reader.get(4, place);
                place += 2;
            } else {
                place = 1;
            }
        }
        uint32_t length = 0;
        ok = ok && reader.gamma(length);
        if (!ok) break;
        // Place can come out as high as 17 while the list has 14 entries, and a length can exceed
        // the cells left, so both are tested before codeAt and `cells` are indexed.
        if (place >= static_cast<uint32_t>(SYMBOLS) || length > static_cast<uint32_t>(StageGrid::CELLS - k)) {
            reason = "damaged: it does not hold a field of 50 rows of 45 cells";
            return false;
        }
        const int8_t cell = order.codeAt(static_cast<int>(place));
        order.toFront(static_cast<int>(place));
        for (uint32_t n = 0; n < length; ++n) cells[k++] = cell;
    }
    // A failed read ends the loop the same way for three causes, so foreign and damaged are asked
    // first; what then remains of !ok is a text that ran out.
    if (reader.foreign()) {
        reason = "damaged: it has a character no stage code has";
        return false;
    }
    if (reader.damaged()) {
        reason = "damaged: it does not hold a field of 50 rows of 45 cells";
        return false;
    }
    if (!ok) {
        reason = "truncated: the code ends before the field does";
        return false;
    }
    if (!reader.atPaddedEnd()) {
        reason = "damaged: there is more after the field";
        return false;
    }
    // `cells` starts uninitialised; reaching this line means the runs have filled it to exactly
    // CELLS.
    for (int k = 0; k < StageGrid::CELLS; ++k) grid.set(k / StageGrid::COLUMNS, k % StageGrid::COLUMNS, cells[k]);
    if (checksumOf(grid) != checksum) {
        reason = "damaged: the checksum does not match";
        return false;
    }
    into = grid;
    return true;
}
