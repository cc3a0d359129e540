// The four equations the iteration solves, in one table: their names, the
// residual each leaves in the store and the inlet flux that normalises it,
// the switch that solves it, its column of the history and its line in the
// calculation window.  The order is that of the convergence test (mass, U,
// V, temperature): a tie between residuals goes to the earlier equation,
// and the verdict's equation numbers are indices into this table.
#pragma once

#include <array>

#include "solver/history.h"
#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

struct Equation {
  const char* label;        // in the verdict and the plots: "U-momentum"
  bool* solved;             // INCALU
  Real* residual;           // RESU: the absolute sum, then normalised
  Real* normaliser;         // RNORMU, from the inlet fluxes
  Real HistoryRow::*column; // its normalised residual in RES_HIST.CSV
  // The calculation window's line: its text, the column it starts in (so
  // that the colons line up) and the field shown at the monitoring node.
  const char* window_text;
  int window_column;
  char field_letter;
  Field* monitored;
};

constexpr int equation_count = 4;

inline constexpr std::array<Equation, equation_count> equations{{
    {"mass", &INCALP, &RESM, &RNORMM, &HistoryRow::mass, "Pressure Residual : ", 7, 'P', &P},
    {"U-momentum", &INCALU, &RESU, &RNORMU, &HistoryRow::u, "U-Momentum Residual : ", 5, 'U', &U},
    {"V-momentum", &INCALV, &RESV, &RNORMV, &HistoryRow::v, "V-Momentum Residual : ", 5, 'V', &V},
    {"temperature", &INCALT, &REST, &RNORMT, &HistoryRow::t, "Temperature Residual : ", 4, 'T',
     &T},
}};

// The report's residual columns (UMOM VMOM MASS ENER) take the equations in
// the report's own order.
inline constexpr std::array<int, equation_count> report_columns{1, 2, 0, 3};

// The largest of four residuals in table order and its equation; a tie
// keeps the earlier equation, and a NaN after the first is passed over
// exactly as the convergence test always has.
template <typename Value>
struct Largest {
  Value value;
  int equation;
};

template <typename Value>
Largest<Value> largest_of(const std::array<Value, equation_count>& res) {
  Largest<Value> l{res[0], 0};
  for (int e = 1; e < equation_count; ++e)
    if (res[static_cast<std::size_t>(e)] > l.value) l = {res[static_cast<std::size_t>(e)], e};
  return l;
}

// The residuals now in the store, and those of one history row.
std::array<Real, equation_count> current_residuals();
std::array<Real, equation_count> residuals_of(const HistoryRow& row);

// The label of an equation number; an unknown number reads as mass.
const char* equation_label(int equation);

FLOWDESK_REAL_END
}  // namespace flowdesk
