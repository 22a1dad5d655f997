/*
 * Checks the random generator's ranges, its repeatability from a seed, and the independence of
 * named streams from the main one. The generator's state is shared by the whole program, so tests
 * seed it before comparing sequences. Named streams are reached by passing a name first, and one
 * Seed call restarts them together with the main stream.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>

#include "platform/core/random.h"

namespace velorand {
namespace {

TEST(RandomTest, RangesSayWhetherTheUpperEndIsIncluded) {
  Random::Seed(7);
  std::set<int> inclusive, exclusive;
  // With 2000 draws from at most four values, a value that can occur is all but certain to turn
  // up, and the fixed seed makes the outcome repeat.
  for (int i = 0; i < 2000; ++i) {
    inclusive.insert(Random::RangeInclusive(0, 3));
    exclusive.insert(Random::RangeExclusive(0, 3));
  }
  EXPECT_EQ(inclusive, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2}));
  // An empty range gives its lower end.
  EXPECT_EQ(Random::RangeExclusive(5, 5), 5);
}

TEST(RandomTest, ChanceOfOneAlwaysHappensAndOfZeroNever) {
  // The largest draw must still fall below 1, or a certain event could fail.
  EXPECT_LT(random_detail::UnitBelowOne(~uint64_t{0}), 1.0f);
  // Together with the check above this puts draws in [0, 1): the smallest is exactly 0.
  EXPECT_EQ(random_detail::UnitBelowOne(0), 0.0f);
  Random::Seed(3);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(Random::Chance(1.0f));
    ASSERT_FALSE(Random::Chance(0.0f));
  }
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 10; ++i)
    a.push_back(Random::RangeInclusive(0, 1000));
  Random::Seed(42);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Random::RangeInclusive(0, 1000), a[i]);
}

TEST(RandomTest, ANamedStreamNeitherShiftsNorIsShiftedByTheMainOne) {
  // Returns two draws from one stream and then one from the main stream. The arguments add main
  // draws before them and a draw from another stream between them, which must leave the first two
  // results unchanged.
  auto draw = [](int mainDrawsBefore, bool streamDrawInBetween) {
    Random::Seed(7);
    for (int i = 0; i < mainDrawsBefore; ++i)
      Random::Value();
    std::vector<int> out;
    out.push_back(Random::RangeInclusive("Strip", 0, 1000));
    if (streamDrawInBetween) Random::RangeInclusive("Other", 0, 1000);
    out.push_back(Random::RangeInclusive("Strip", 0, 1000));
    out.push_back(Random::RangeInclusive(0, 1000));  // the main stream after it
    return out;
  };
  std::vector<int> plain = draw(0, false);
  EXPECT_EQ(draw(5, true)[0], plain[0]) << "the stream's numbers do not depend on other draws";
  EXPECT_EQ(draw(5, true)[1], plain[1]);
  Random::Seed(7);
  // plain[2] was drawn after two stream draws, yet must equal the very first main draw from the
  // same seed.
  EXPECT_EQ(Random::RangeInclusive(0, 1000), plain[2]) << "stream draws do not move the main stream";
  Random::Seed(8);
  std::vector<int> other;
  for (int i = 0; i < 4; ++i)
    other.push_back(Random::RangeInclusive("Strip", 0, 1000));
  // Comparing pairs makes a match by chance about one in a million.
  EXPECT_NE(std::vector<int>(other.begin(), other.begin() + 2),
            std::vector<int>(plain.begin(), plain.begin() + 2))
      << "another seed, other numbers";
}

TEST(RandomTest, EveryKindOfDrawFromANamedStreamLeavesTheMainStreamAlone) {
  Random::Seed(11);
  const float first = Random::Value();
  // One draw of each kind, turned into a float so that one loop can compare them all.
  const std::function<float()> draws[] = {
      [] { return static_cast<float>(Random::RangeExclusive("Traffic", 0, 1000)); },
      [] { return Random::Range("Traffic", 0, 1000); },
      [] { return Random::Value("Traffic"); },
      [] { return Random::Chance("Traffic", 0.5f) ? 1.0f : 0.0f; },
  };
  for (size_t i = 0; i < std::size(draws); ++i) {
    Random::Seed(11);
    const float drawn = draws[i]();
    EXPECT_EQ(Random::Value(), first) << "draw kind " << i;
    // The other direction: a main draw goes first this time, and the stream must still give the
    // same number.
    Random::Seed(11);
    Random::Value();
    EXPECT_EQ(draws[i](), drawn) << "draw kind " << i
                                 << ": the stream's numbers do not depend on the main one";
  }
  EXPECT_EQ(Random::RangeExclusive("Traffic", 4, 4), 4);
  // With the ends the wrong way round the first one is returned, as for the empty range above.
  EXPECT_EQ(Random::Range("Traffic", 2, 1), 2);
}

}  // namespace
}  // namespace velorand
