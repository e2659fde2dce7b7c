// Medals against a target: each multiple's edge, one frame either side, and beating the target itself.
#include "play/Medals.h"

#include <gtest/gtest.h>

namespace {

TEST(Medals, EachMedalEndsAtItsMultipleOfTheTarget) {
  struct Case {
    int target;
    int frames;
    Medal expected;
  };
  // 340 frames: gold to 425 (1.25 ×), silver to 544 (1.6 ×), bronze to 850 (2.5 ×). 1955 frames: gold to 2443
  // (2443.75), silver to 3128, bronze to 4887 (4887.5): a fraction of a frame over the multiple is too slow.
  const Case cases[] = {
      {340, 339, kPlatinum},
      {340, 340, kGold},
      {340, 341, kGold},
      {340, 424, kGold},
      {340, 425, kGold},
      {340, 426, kSilver},
      {340, 544, kSilver},
      {340, 545, kBronze},
      {340, 850, kBronze},
      {340, 851, kNoMedal},
      {340, 1, kPlatinum},
      {1955, 1954, kPlatinum},
      {1955, 1955, kGold},
      {1955, 2443, kGold},
      {1955, 2444, kSilver},
      {1955, 3128, kSilver},
      {1955, 3129, kBronze},
      {1955, 4887, kBronze},
      {1955, 4888, kNoMedal},
      // Without a target (an editor stage nobody has cleared) no clear earns one.
      {-1, 100, kNoMedal},
      {0, 100, kNoMedal},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MedalFor(c.frames, c.target), c.expected) << c.frames << " frames against " << c.target;
  }
}

}  // namespace
