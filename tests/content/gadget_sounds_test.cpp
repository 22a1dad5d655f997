/*
 * Checks the lengths of the horn and siren lists and that no two sounds within one list have equal
 * samples.
 */
#include "content/art/gadget_sounds.h"

#include <gtest/gtest.h>

namespace velorand::content {
namespace {

TEST(GadgetSoundsTest, EveryHornAndSirenIsItsOwnSound) {
  ASSERT_EQ(HornSounds().size(), size_t(kHornCount));
  ASSERT_EQ(SirenSounds().size(), size_t(kSirenCount));
  EXPECT_EQ(SirenSounds()[0], nullptr) << "siren 0 is silence";
  for (const auto* list : {&HornSounds(), &SirenSounds()}) {
    for (size_t i = 0; i < list->size(); ++i) {
      const audio::AudioClipPtr& a = (*list)[i];
      if (!a) continue;
      EXPECT_GT(a->length(), 0.3) << a->name();
      // Starting past i compares each pair once, and j is at least 1, so the null siren 0 is never
      // dereferenced.
      for (size_t j = i + 1; j < list->size(); ++j)
        EXPECT_NE(a->samples(), (*list)[j]->samples()) << i << " and " << j << " sound the same";
    }
  }
}

}  // namespace
}  // namespace velorand::content
