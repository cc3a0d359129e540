// The summary is built as a JSON document, so names and numbers are quoted
// and escaped by the library, never by hand.  Floats go out as doubles of
// the same value, so a script reads back exactly what the run computed.
#include "shell/summary.h"

#include <nlohmann/json.hpp>

#include "common/replace_file.h"
#include "solver/store.h"
#include "solver/verdict.h"

namespace flowdesk {

namespace {

using json = nlohmann::ordered_json;

json number(float v) { return static_cast<double>(v); }

json residuals() {
  json r = {{"mass", number(RESM)}, {"u", number(RESU)}, {"v", number(RESV)}};
  if (INCALT) r["t"] = number(REST);
  return r;
}

// A computed value against theory, and the axial position [m] where it was
// taken (the station of RES_PRS.DAT or RES_VEL.DAT).
json pair(bool known, float computed, float analytic, float x) {
  if (!known) return {{"computed", nullptr}, {"analytic", nullptr}, {"x", nullptr}};
  return {{"computed", number(computed)}, {"analytic", number(analytic)}, {"x", number(x)}};
}

json entry(const std::optional<TheoryComparison>& t) {
  json e = {{"computed", nullptr}, {"spec_correlation", nullptr},
            {"published_correlation", nullptr}, {"source", nullptr}};
  if (!t) return e;
  if (t->entry.DEVEL) e["computed"] = number(t->entry.LCALC);
  e["spec_correlation"] = number(t->entry.LANAL);
  if (t->published.length) e["published_correlation"] = number(*t->published.length);
  e["source"] = t->published.source;
  return e;
}

json case_inputs() {
  return {{"NI", NI},         {"NJ", NJ},       {"AXISYM", AXISYM},         {"STEADY", STEADY},
          {"DENSIT", number(DENSIT)}, {"CONSK", number(CONSK)}, {"POWN", number(POWN)},
          {"UIN", number(UIN)}, {"RTUBE", number(RTUBE)}, {"XLTUBE", number(XLTUBE)},
          {"RE", number(REYN)}};
}

// Each --set as typed, later ones of the same name winning as they do in
// the run; an empty object when there were none.
json overrides_of(std::span<const Override> overrides) {
  json o = json::object();
  for (const Override& v : overrides) o[v.name] = v.value;
  return o;
}

}  // namespace

std::string summary_json(const RunOutcome& o, const std::optional<TheoryComparison>& t,
                         std::span<const Override> overrides, bool double_precision) {
  json s;
  s["outcome"] = outcome_name(o.end);
  s["iterations"] = o.iterations;
  if (!STEADY) s["steps"] = o.steps;
  s["residuals"] = residuals();
  s["sormax"] = number(SORMAX);
  s["entry_length"] = entry(t);
  const TheoryComparison none;
  const TheoryComparison& c = t ? *t : none;
  s["dpdx"] = pair(t && c.has_gradient, c.dpdx_computed, c.dpdx_analytic, c.dpdx_x);
  s["centreline_velocity"] = pair(t.has_value(), c.centre_computed, c.centre_analytic, c.centre_x);
  s["flow_rate_ratio"] = t ? number(t->flow_ratio) : json(nullptr);
  s["case"] = case_inputs();
  s["overrides"] = overrides_of(overrides);
  if (double_precision) s["precision"] = "double";
  return s.dump(2) + "\n";
}

void write_summary(const std::string& path, const RunOutcome& o,
                   const std::optional<TheoryComparison>& t, std::span<const Override> overrides,
                   bool double_precision) {
  // Replaced whole, so a script never reads half a summary.
  replace_file(path, summary_json(o, t, overrides, double_precision));
}

}  // namespace flowdesk
