#include "platform/render/quality.h"

#include <gtest/gtest.h>

#include "platform/render/graphics.h"
#include "support/world_fixture.h"

namespace velorand::render {
namespace {

using QualityTest = testing::WorldTest;

// Low, Medium and High of the settings differ in each thing a player sees, each step better than the
// one before; setting a level puts its render scale and anti-aliasing on the renderer.
TEST_F(QualityTest, TheSettingsThreeLevelsStepUpInEverythingTheyChangeAndApplyTogether) {
  const int levels[] = {0, 2, 5};
  for (int k = 1; k < 3; ++k) {
    const QualityLevel& lower = QualityLevelInfo(levels[k - 1]);
    const QualityLevel& higher = QualityLevelInfo(levels[k]);
    SCOPED_TRACE(higher.name);
    EXPECT_GT(higher.shadowMapSize, lower.shadowMapSize);
    EXPECT_GT(higher.drawDistanceFactor, lower.drawDistanceFactor);
    EXPECT_GT(higher.renderScale, lower.renderScale);
    EXPECT_GE(higher.antiAliasing, lower.antiAliasing);
  }
  EXPECT_GT(QualityLevelInfo(5).antiAliasing, QualityLevelInfo(0).antiAliasing);

  Graphics& g = world.System<Graphics>();
  for (int level : levels) {
    QualitySettings::SetQualityLevel(level);
    EXPECT_EQ(g.qualityLevel(), level);
    EXPECT_FLOAT_EQ(g.renderScale(), QualityLevelInfo(level).renderScale) << level;
    EXPECT_EQ(g.antiAliasing(), QualityLevelInfo(level).antiAliasing) << level;
  }
}

}  // namespace
}  // namespace velorand::render
