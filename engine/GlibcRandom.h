// A private copy of the GNU C library's rand(): its default generator, an
// additive feedback generator over 31 words (x[n] = x[n-3] + x[n-31], the
// top 31 bits returned), seeded exactly as srand() seeds it. For the same
// seed it gives the same numbers as srand(seed) followed by rand(), but each
// engine owns its state: no lock is taken, and one engine building its
// dropout map or drawing flutter does not move another's sequence.
#pragma once

#include <cstdint>

class GlibcRandom
{
public:
    static constexpr int kMax = 0x7FFFFFFF; // RAND_MAX

    explicit GlibcRandom(uint32_t seed = 1) { setSeed(seed); }

    // As srand(seed): 0 counts as 1; the state is filled from the seed by
    // the minimal standard generator (16807 x mod 2^31 - 1), and the first
    // 310 outputs are discarded.
    void setSeed(uint32_t seed)
    {
        if (seed == 0)
            seed = 1;
        state[0] = seed;
        int32_t word = int32_t(seed);
        for (int i = 1; i < kDegree; ++i)
        {
            const int64_t hi = word / 127773;
            const int64_t lo = word % 127773;
            word = int32_t(16807 * lo - 2836 * hi);
            if (word < 0)
                word += 2147483647;
            state[i] = uint32_t(word);
        }
        front = kSeparation;
        rear = 0;
        for (int i = 0; i < kDegree * 10; ++i)
            next();
    }

    // As rand(): 0 to kMax.
    int next() noexcept
    {
        state[front] += state[rear];
        const uint32_t value = state[front] >> 1;
        front = front + 1 == kDegree ? 0 : front + 1;
        rear = rear + 1 == kDegree ? 0 : rear + 1;
        return int(value);
    }

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;

    uint32_t state[kDegree];
    int front;
    int rear;
};
