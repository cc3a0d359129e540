// The legend units come from the field table by the plot's title: each of
// the six headings the View menu and the plot files draw with gets its
// field's unit, the vectors and streamlines theirs, any other title none.
#include <gtest/gtest.h>

#include <string>

#include "graphics/plotframe.h"
#include "solver/fields.h"
#include "solver/store.h"

namespace flowdesk {
namespace {

TEST(FieldUnits, EachPlotTitleGetsItsOwnUnit) {
  const bool was_axisym = AXISYM;
  AXISYM = true;
  const struct {
    std::string_view head, unit;
  } cases[] = {
      {"*-*- U- VELOCITY -*-*", "m/s"}, {"*-*- V- VELOCITY -*-*", "m/s"},
      {"*-*-*- PRESSURE *-*-*", "Pa"},  {"*-*- TEMPERATURE -*-*", ""},
      {"DENSITY", "kg/m3"},             {"VISCOSITY", "Pa.s"},
      {"VELOCITY VECTORS", "m/s"},      {"STREAMLINE", "m3/s"},
      {"GRID", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    EXPECT_EQ(field_unit(c.head), c.unit);
  }
  AXISYM = false;
  EXPECT_EQ(field_unit("STREAMLINE"), "m2/s");
  AXISYM = was_axisym;

  // The report's table headings are the plots' titles.
  reset_store();
  EXPECT_EQ(HEADU.trimmed(), find_field(1)->heading);
  EXPECT_EQ(HEADT.trimmed(), find_field(4)->heading);
  EXPECT_EQ(find_field(999), nullptr);
}

}  // namespace
}  // namespace flowdesk
