#pragma once

#include <bit>
#include <cstdint>

// The slots of the balls in play, one bit a slot in 64-bit words, walked in slot order. The
// frame's walks over the ball pools visit the few balls in play instead of every slot: with
// one ball in play they read a word or two instead of 1,900 records. Slots are numbered across
// both pools (BallClass::slotInSet); a ball writes its own bit with its status.
template <int SLOTS>
class BallSlotSet {
public:
    static constexpr int WORD_BITS = 64;
    static constexpr int WORDS = (SLOTS + WORD_BITS - 1) / WORD_BITS;

    void put(int slot, bool inPlay) {
        const std::uint64_t bit = std::uint64_t{1} << (slot % WORD_BITS);
        std::uint64_t& word = m_Words[slot / WORD_BITS];
        word = inPlay ? (word | bit) : (word & ~bit);
    }

    bool contains(int slot) const { return ((m_Words[slot / WORD_BITS] >> (slot % WORD_BITS)) & 1u) != 0; }

    // The first slot in the set at or after from and before end; end when there is none. Read
    // afresh at every call, so a walk that asks for the slot after the one it has just visited
    // sees each slot as it stands when the walk gets there.
    int next(int from, int end) const {
        if (from >= end) return end;
        int w = from / WORD_BITS;
        std::uint64_t word = m_Words[w] & (~std::uint64_t{0} << (from % WORD_BITS));
        const int lastWord = (end - 1) / WORD_BITS;
        while (word == 0) {
            if (++w > lastWord) return end;
            word = m_Words[w];
        }
        const int slot = w * WORD_BITS + std::countr_zero(word);
        return slot < end ? slot : end;
    }

    // visit(slot) for each slot in the set from first to before end, in slot order. The set is
    // read again after every visit, so a visit that takes a later slot out of the set, or puts
    // one in, is seen as a walk over every slot would see it.
    template <class Visit>
    void forEach(int first, int end, Visit visit) const {
        for (int slot = first; slot < end; ++slot) {
            const std::uint64_t ahead = m_Words[slot / WORD_BITS] >> (slot % WORD_BITS);
            if (ahead == 0) {
                slot |= WORD_BITS - 1;  // none left in this word
            } else if ((ahead & 1u) == 0) {
                slot += std::countr_zero(ahead) - 1;  // to the word's next slot in the set
            } else {
                visit(slot);
            }
        }
    }

    // How many slots from first to before end are in the set.
    int count(int first, int end) const {
        int n = 0;
        for (int w = first / WORD_BITS; first < end && w * WORD_BITS < end; ++w) {
            std::uint64_t word = m_Words[w];
            if (w == first / WORD_BITS) word &= ~std::uint64_t{0} << (first % WORD_BITS);
            const int past = end - w * WORD_BITS;
            if (past < WORD_BITS) word &= (std::uint64_t{1} << past) - 1;
            // Most words of a pool in play are empty; the count of a word is no single
            // instruction everywhere.
            if (word != 0) n += std::popcount(word);
        }
        return n;
    }

    bool any(int first, int end) const { return next(first, end) < end; }

private:
    std::uint64_t m_Words[WORDS] = {};
};
