/*
 * Pins down the numeric conventions of the maths types: clamping, angle wrapping, rounding of
 * halves, the direction of positive rotations and the text form of colours. Most checks compare
 * with a small tolerance because the results are floats. Each test stands alone and shares no
 * state with the others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/mathf.h"

namespace velorand {
namespace {

TEST(MathfTest, InterpolationAndRoundingHelpers) {
  struct Case {
    const char* what;
    float got, expected;
  };
  // Angles take the short way round but are not wrapped afterwards: from 350 to 10 is +20, so half
  // way is 360, not 0. Repeat brings -0.5 into 0 to 2 as 1.5, and PingPong turns back at its
  // length, so 3 with length 2 gives 1.
  const Case cases[] = {
      {"lerp clamps above", mathf::Lerp(0, 10, 1.5f), 10},
      {"lerp clamps below", mathf::Lerp(0, 10, -1), 0},
      {"lerp", mathf::Lerp(2, 4, 0.25f), 2.5f},
      {"lerp angle takes the short way", mathf::LerpAngle(350, 10, 0.5f), 360},
      {"delta angle wraps", mathf::DeltaAngle(350, 10), 20},
      {"delta angle negative", mathf::DeltaAngle(10, 350), -20},
      {"move towards stops at target", mathf::MoveTowards(9.5f, 10, 1), 10},
      {"move towards steps", mathf::MoveTowards(0, 10, 1), 1},
      {"move towards angle wraps", mathf::MoveTowardsAngle(350, 10, 5), 355},
      {"ping pong rising", mathf::PingPong(1.5f, 2), 1.5f},
      {"ping pong falling", mathf::PingPong(3, 2), 1},
      {"repeat", mathf::Repeat(5.5f, 2), 1.5f},
      {"repeat negative", mathf::Repeat(-0.5f, 2), 1.5f},
      {"half to even down", mathf::RoundHalfEven(2.5f), 2},
      {"half to even up", mathf::RoundHalfEven(3.5f), 4},
      {"half to even negative", mathf::RoundHalfEven(-2.5f), -2},
      {"not a half", mathf::RoundHalfEven(2.6f), 3},
      {"inverse lerp", mathf::InverseLerp(10, 20, 15), 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.got, c.expected, 1e-4) << c.what;
}

TEST(MathfTest, SmoothDampStaysFiniteOnAZeroDelta) {
  // A paused frame (delta 0) while already on the target, and while moving towards it.
  struct Case {
    float current, target, velocity;
  };
  for (Case c : {Case{5, 5, 0}, Case{5, 5, 3}, Case{4, 5, 1}}) {
    // SmoothDamp updates the velocity through a reference, so it gets a copy. A division by the
    // zero delta would show up here as an infinity or NaN in either value.
    float velocity = c.velocity;
    float out = mathf::SmoothDamp(c.current, c.target, velocity, 0.3f, 0.0f);
    EXPECT_TRUE(std::isfinite(out) && std::isfinite(velocity)) << c.current << " -> " << c.target;
  }
  float velocity = 0;
  // At rest on the target, a zero delta must change nothing at all, so the comparison is exact.
  EXPECT_EQ(mathf::SmoothDamp(5, 5, velocity, 0.3f, 0.0f), 5);
  EXPECT_EQ(velocity, 0);
}

TEST(MathTest, QuaternionsRotateLikeTheContentExpects) {
  auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-4f; };
  // These two fix the signs: positive yaw turns forward to the right, and positive pitch tips it
  // down.
  EXPECT_TRUE(near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
  EXPECT_TRUE(near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
  EXPECT_TRUE(near(Quaternion::LookRotation({0, 0, -1}) * Vector3::Forward(), {0, 0, -1}));
  EXPECT_TRUE(near(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3::Right(), Vector3::Up()));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3);
  Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(half.EulerAngles().y, 45, 1e-3);
  // A factor of 2 is clamped to 1, so the result stops at 90 degrees instead of going on to 180.
  Quaternion clamped = Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 2.0f);
  EXPECT_NEAR(clamped.EulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4);
  // The point is scaled, turned and moved, then must come back through the inverse.
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  EXPECT_TRUE(near(m.Inverse().MultiplyPoint(m.MultiplyPoint({4, 5, 6})), {4, 5, 6}));
}

TEST(MathTest, ColoursParseFromHtml) {
  // Hex 80 is 128, so the alpha is 128 / 255. Without an alpha pair it is 1, and the leading # is
  // optional.
  EXPECT_EQ(Color::FromHtml("#FF000080"), Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(Color::FromHtml("00ff00"), Color(0, 1, 0, 1));
  EXPECT_EQ(Color::FromHtml("#12345"), std::nullopt);
  EXPECT_EQ(Color::FromHtml("#GG0000"), std::nullopt);
  // 0.5 * 255 is 127.5, which is written as 80, so halves round up here.
  EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHtml(), "#FF8000FF");
  float h, s, v;
  Color::RGBToHSV(Color::HSVToRGB(0.6f, 0.5f, 0.8f), h, s, v);
  EXPECT_NEAR(h, 0.6f, 1e-4);
  EXPECT_NEAR(s, 0.5f, 1e-4);
  EXPECT_NEAR(v, 0.8f, 1e-4);
}

}  // namespace
}  // namespace velorand
