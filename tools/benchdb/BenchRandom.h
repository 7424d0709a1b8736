#pragma once
// The generator's random numbers: a fixed algorithm (splitmix64), so that
// one seed gives the same database with every compiler and library; the
// standard distributions are not specified bit for bit and are not used.

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace qbenchdb {

class BenchRandom {
public:
    explicit BenchRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (n > 0).
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // from .. to, both included.
    int Between(int from, int to) { return from + Below(to - from + 1); }
    // [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double p) { return Unit() < p; }
    // 0 .. n-1, low values far more often: popular parts, regular customers.
    int Skewed(int n, double power)
    {
        double u = Unit();
        double v = u;
        for (double p = power; p > 1.0; p -= 1.0) v *= u;   // whole powers are enough here
        const int i = static_cast<int>(v * n);
        return i < n ? i : n - 1;
    }
    template <class Array> const auto& Pick(const Array& items) { return items[static_cast<std::size_t>(Below(static_cast<int>(std::size(items))))]; }

private:
    std::uint64_t m_state;
};

} // namespace qbenchdb
