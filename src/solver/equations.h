// The equation builders of one outer iteration: U and V momentum, pressure
// correction with the velocity and pressure corrections, and temperature.
// Each assembles its five-point equation in the coefficient group, lets the
// problem's boundary hook adjust it, and solves with the selected solver.
#pragma once

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

void CALCU();  // U momentum on I = 3..NIM1, J = 2..NJM1; leaves DU, RESU
void CALCV();  // V momentum on I = 2..NIM1, J = 3..NJM1; leaves DV, RESV
void CALCP();  // pressure correction; corrects U, V and P; leaves RESM
void CALCT();  // temperature on I = 2..NIM1, J = 2..NJM1; leaves REST

FLOWDESK_REAL_END
}  // namespace flowdesk
