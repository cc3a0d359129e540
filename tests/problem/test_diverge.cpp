// The divergence message names the causes that fit the case: each setting
// below is one way a case diverges, and the message must point at it (and
// not at settings that play no part, such as URFT when T is not solved).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "problem/diverge.h"
#include "solver/hooks.h"
#include "solver/store.h"
#include "support/solver_hooks.h"

namespace flowdesk {
namespace {

// A calm Newtonian case: nothing in it explains a divergence.
void calm_case() {
  reset_store();
  hooks = testing::quiet_solver_hooks();
  hooks.value_place = [](std::string_view name) { return "line 71 of " + std::string(name) + ".INP"; };
  INCALU = INCALV = INCALP = INPRO = true;
  INCALT = false;
  URFU = URFV = 0.8f;
  URFP = 1.0f;
  URFVIS = 0.5f;
  POWN = 1.0f;
  REYN = 20.0f;
}

TEST(Divergence, MessageNamesTheCausesThatFit) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::vector<std::string> named;
    std::vector<std::string> not_named;
  };
  const Case cases[] = {
      {"nothing stands out", [] {}, {"Relaxation factors that suit another case"}, {"Likely"}},
      {"over-relaxed momentum", [] { URFU = URFV = 10.0f; },
       {"Likely cause: relaxation factors above 1 (URFU 10, URFV 10)"}, {"POWN"}},
      {"URFT of an unsolved T", [] { URFT = 5.0f; }, {"suit another case"}, {"URFT"}},
      {"shear thinning, viscosity barely damped", [] { POWN = 0.3f; URFVIS = 0.9f; },
       {"strongly shear-thinning fluid (POWN 0.3)", "lower URFVIS (line 71 of URFVIS.INP) to 0.3"},
       {"above 1"}},
      {"URFVIS above 1", [] { URFVIS = 1.5f; }, {"(URFVIS 1.5): lower them", "URFVIS on line 71 of URFVIS.INP)"},
       {}},
      {"no place known", [] { POWN = 0.3f; URFVIS = 0.9f; hooks.value_place.set_no_op(); },
       {"lower URFVIS to 0.3 or less"}, {"line"}},
      {"shear thickening", [] { POWN = 2.0f; URFVIS = 1.0f; }, {"shear-thickening"}, {}},
      {"damped enough", [] { POWN = 0.3f; URFVIS = 0.3f; }, {"suit another case"}, {"POWN"}},
      {"turbulent range", [] { REYN = 5000.0f; }, {"Reynolds number of 5000"}, {"URFU"}},
      {"two at once", [] { URFP = 1.5f; REYN = 3000.0f; },
       {"Likely causes: relaxation factors above 1 (URFP 1.5)", "; a Reynolds number of 3000"},
       {"line 71"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calm_case();
    c.set();
    const std::string text = divergence_causes();
    for (const std::string& n : c.named) EXPECT_NE(text.find(n), std::string::npos) << text;
    for (const std::string& n : c.not_named) EXPECT_EQ(text.find(n), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace flowdesk
