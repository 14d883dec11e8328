// The random source: range of random01 and randomInt, injection and seeding.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/base/Random.h"

namespace {

// The random source is state shared by the whole program, so each test injects or seeds what it
// needs and TearDown undoes it: the injected source goes first, then the generator gets 5489, the
// default seed of std::mt19937. Without this, a closure or seed left by one test would decide the
// numbers of the next.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::setRandomSource({});
        engine::seedRandom(5489u);
    }
    // Makes the source return `values` in turn, over and over.
    static void inject(std::vector<uint32_t> values) {
        // The counter lives inside the closure, so each call of inject starts again at the first
        // value. The list must hold at least one value, because its size is the divisor.
        engine::setRandomSource(
            [values, i = size_t{0}]() mutable { return values[i++ % values.size()]; });
    }
};

TEST_F(RandomTest, Random01StaysInTheUnitInterval) {
    for (int i = 0; i < 100000; ++i) {
        const float u = engine::random01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    struct Case {
        uint32_t raw;
        float expected;
    };
    // 0xFFFFFFFF / 2^32 lies closer to 1 than to the next smaller float, so the top of the range
    // is inclusive.
    const Case cases[] = {
        {0u, 0.0f}, {0xFFFFFFFFu, 1.0f}, {0x80000000u, 0.5f}, {0x40000000u, 0.25f}};
    for (const Case& c : cases) {
        inject({c.raw});
        EXPECT_FLOAT_EQ(engine::random01(), c.expected) << c.raw;
    }
}

TEST_F(RandomTest, InjectedSourceIsUsedUntilCleared) {
    inject({7u, 0u, 0xFFFFFFFFu});
    EXPECT_EQ(engine::randomU32(), 7u);
    EXPECT_EQ(engine::randomU32(), 0u);
    EXPECT_EQ(engine::randomU32(), 0xFFFFFFFFu);
    // Seeding must not displace the injected list, which wraps round to 7, yet the seed has to
    // take hold for later.
    engine::seedRandom(99u);
    EXPECT_EQ(engine::randomU32(), 7u);

    engine::setRandomSource({});
    std::mt19937 reference(99u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(engine::randomU32(), reference());
}

TEST_F(RandomTest, SeedingRepeatsTheSequence) {
    for (uint32_t seed : {0u, 1u, 5489u, 0xDEADBEEFu}) {
        engine::seedRandom(seed);
        std::vector<uint32_t> first;
        for (int i = 0; i < 20; ++i) first.push_back(engine::randomU32());
        engine::seedRandom(seed);
        std::mt19937 reference(seed);
        for (uint32_t v : first) {
            EXPECT_EQ(engine::randomU32(), v);
            EXPECT_EQ(v, reference());
        }
    }
}

TEST_F(RandomTest, RandomIntIsInclusiveOnBothEnds) {
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{0, 3},
                          {1, 6},
                          {-5, 5},
                          {7, 7},
                          {3, -2},
                          {-10, -8},
                          {0, INT_MAX},
                          {INT_MIN, INT_MAX},
                          {INT_MIN, INT_MIN + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        // Bounds may come in reverse: {3, -2} stands for -2..3.
        const int lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        inject({0u});
        EXPECT_EQ(engine::randomInt(c.lo, c.hi), lo);
        inject({0xFFFFFFFFu});
        EXPECT_EQ(engine::randomInt(c.lo, c.hi), hi);

        engine::setRandomSource({});
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = engine::randomInt(c.lo, c.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        // Widened first, because INT_MAX - INT_MIN overflows int. Only ranges of up to 16 values
        // must turn up completely.
        if (static_cast<long long>(hi) - lo < 16) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));
        }
    }
}

}  // namespace
