// The rounding floor on made-up histories shaped like the tube example's:
// a residual that swings about a level, monitored values that wander in
// their last digits.  Each case changes one thing the detection looks at.
#include "solver/floor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace flowdesk {
namespace {

struct Shape {
  const char* what;
  int rows;
  std::function<float(int)> u_residual;  // by row, oldest first
  std::function<float(int)> u_mon, v_mon, p_mon;
  bool floor;
};

std::vector<HistoryRow> history(const Shape& s) {
  std::vector<HistoryRow> rows;
  for (int k = 0; k < s.rows; ++k) {
    HistoryRow r;
    r.iteration = k + 1;
    r.mass = 3.0e-5f;
    r.u = s.u_residual(k);
    r.v = 1.6e-4f;
    r.u_mon = s.u_mon(k);
    r.v_mon = s.v_mon(k);
    r.p_mon = s.p_mon(k);
    rows.push_back(r);
  }
  return rows;
}

// About 3.4E-4, swinging by ten per cent from one iteration to the next.
float swinging(int k) { return 3.4e-4f * (1.0f + 0.1f * std::sin(1.7f * static_cast<float>(k))); }
float u_still(int k) { return 0.148231f + 1.0e-7f * std::sin(static_cast<float>(k)); }
float v_still(int k) { return -1.4e-5f + 2.0e-8f * std::sin(static_cast<float>(k)); }
float p_still(int k) { return -46.657f + 2.0e-4f * std::sin(0.3f * static_cast<float>(k)); }
// Falling by a fraction `per_half` of its level between one half of the
// last 500 rows and the next.
std::function<float(int)> falling(float per_half) {
  return [per_half](int k) {
    return swinging(k) * std::pow(1.0f - per_half, static_cast<float>(k) / 250.0f);
  };
}

TEST(RoundingFloor, LevelledResidualAndStillFieldOnly) {
  const Shape shapes[] = {
      {"on the floor", 800, swinging, u_still, v_still, p_still, true},
      {"falling 3 % a half", 800, falling(0.03f), u_still, v_still, p_still, true},
      {"falling 8 % a half", 800, falling(0.08f), u_still, v_still, p_still, false},
      {"fewer rows than the stretch", floor_stretch - 1, swinging, u_still, v_still, p_still, false},
      {"U still developing", 800, swinging,
       [](int k) { return 0.148f * (1.0f + 5.0e-7f * static_cast<float>(k)); }, v_still, p_still, false},
      {"P still moving", 800, swinging, u_still, v_still,
       [](int k) { return -46.657f * (1.0f + 5.0e-7f * static_cast<float>(k)); }, false},
      // V by the axis is all but zero: its wandering is measured against
      // the flow's speed, not against itself.
      {"V near zero", 800, swinging, u_still,
       [](int k) { return 1.0e-9f * std::sin(static_cast<float>(k)); }, p_still, true},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    const std::optional<RoundingFloor> f = rounding_floor(history(s));
    ASSERT_EQ(f.has_value(), s.floor);
    if (!f) continue;
    EXPECT_EQ(f->equation, 1);  // U-momentum
    EXPECT_EQ(f->stretch, floor_stretch);
    EXPECT_LE(f->monitor_change, floor_monitor_change);
    EXPECT_GT(f->monitor_change, 0.0f);
  }
  // The level is the residual's average over the stretch, and the change
  // the pressure's swing over its size (4E-4 of 46.657).
  const std::optional<RoundingFloor> f = rounding_floor(history(shapes[0]));
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->level, 3.4e-4f, 0.01f * 3.4e-4f);
  EXPECT_NEAR(f->monitor_change, 4.0e-4f / 46.657f, 0.05f * 4.0e-4f / 46.657f);
}

}  // namespace
}  // namespace flowdesk
