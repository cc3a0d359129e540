// The case data store: every value the subsystems share, as plain globals
// sized once for the largest grid FLOWDESK accepts (48 x 48).  Nothing here is
// allocated at run time; a new case overwrites values in place.  Arrays are
// indexed from 1 as in the equations (U(I,J), X(I)), I varying fastest, and
// the indices are range-checked in debug builds.
#pragma once

#include <cassert>
#include <cstddef>

#include "common/text.h"

namespace flowdesk {

constexpr int max_nodes = 48;

#ifndef NDEBUG
[[noreturn]] void store_index_fault(int i, int j);
#define FLOWDESK_CHECK_INDEX(i, j, ni, nj) \
  ((i) < 1 || (i) > (ni) || (j) < 1 || (j) > (nj) ? store_index_fault(i, j) : (void)0)
#else
#define FLOWDESK_CHECK_INDEX(i, j, ni, nj) ((void)0)
#endif

// A one-dimensional grid array, X(1) .. X(48).
struct GridArray {
  float v[max_nodes];
  float& operator()(int i) { FLOWDESK_CHECK_INDEX(i, 1, max_nodes, 1); return v[i - 1]; }
  float operator()(int i) const { FLOWDESK_CHECK_INDEX(i, 1, max_nodes, 1); return v[i - 1]; }
};

// A 48 x 48 field, F(I,J) with I fastest.
struct Field {
  float v[max_nodes * max_nodes];
  float& operator()(int i, int j) {
    FLOWDESK_CHECK_INDEX(i, j, max_nodes, max_nodes);
    return v[(j - 1) * max_nodes + (i - 1)];
  }
  float operator()(int i, int j) const {
    FLOWDESK_CHECK_INDEX(i, j, max_nodes, max_nodes);
    return v[(j - 1) * max_nodes + (i - 1)];
  }
};

// The grid: node counts, node and face positions, radius factors, cell sizes.
extern bool AXISYM;
extern int NI, NJ, NIM1, NJM1;
extern GridArray X, Y, XU, YV, R, RV, RCV;
extern GridArray DXEP, DXPW, DXEPU, DXPWU, SEW, SEWU;
extern GridArray DYNP, DYPS, DYNPV, DYPSV, SNS, SNSV;

// Time: steady or marching, the step counter, step length and time.
extern bool STEADY;
extern int NSTEP, ITSTEP;
extern float DT, TIME;

// The solved fields (velocities, pressure and its correction, temperature,
// their values at the last time step, the stream function) and which
// equations are solved.
extern bool INCALU, INCALV, INCALP, INCALT;
extern Field U, V, P, PP, T, UOLD, VOLD, TOLD, PSI;

// The five-point coefficients and sources of the equation being assembled,
// and the velocity-correction factors DU, DV of the pressure correction.
extern Field AP, AN, AS, AE, AW, SU, SP, DU, DV;

// Fluid properties: density, viscosity and the temperature diffusivity,
// as constants and as fields, and whether they are updated.
extern bool INPRO;
extern float VISCOS, DENSIT, PRANDL;
extern Field DEN, DENOLD, VIS, GAMT;

// Iteration control: the limits, the residual sums and their normalisers,
// and the new-run and rebuild flags.
extern int MAXIT, NITER;
extern float SORMAX, RNORMM, RNORMU, RNORMV, RNORMT;
extern float RESU, RESV, RESM, REST;
extern bool NEWRUN, REINIT;

// Under-relaxation factors of the four equations.
extern float URFU, URFV, URFP, URFT;

// The node whose pressure is held fixed.
extern int IPREF, JPREF;

// Which linear solver each equation uses (1 line by line, 2 whole field),
// and the cancellation parameter of the whole-field solver.
extern int ISOLU, ISOLV, ISOLP, ISOLT;
extern float SIPALF;

// Work fields of the whole-field solver (factors, intermediate vector,
// correction, residual, operator applied to the correction).
extern Field SIPUN, SIPUE, SIPW, SIPDEL, SIPRES, SIPMD;

// Sweep counts and tolerances of the linear solvers.
extern int LITERU, LITERV, LITERP, LITERT;
extern float SWTOLU, SWTOLV, SWTOLP, SWTOLT;

// Text-window numbers (never changed).
constexpr int IWCALC = 6, IWHELP = 7, IWMSG = 8, IWSEL = 9, IWBACK = 10, IWABOUT = 11;
constexpr int IWMAIN = 12, IWSUB = 13, IWEDIT = 14;
constexpr int IWINP = 15, IWFKEY = 16, IWFNAM = 17, IWFSEL = 18;

// Output: table headings, the monitoring node, print intervals, the report
// and flow-field file names, and whether the flow field is saved.
extern Text<21> HEADU, HEADV, HEADP, HEADT;
extern bool SAVFLD;
extern int IMON, JMON, NITPRI, NSTPRI;
extern Text<12> RESFIL;
// Flow-field names: the problem file gives 12 characters, but a name typed in
// the File menu (a path, say) is kept whole, so these are wider.
constexpr std::size_t max_path_text = 256;
extern Text<max_path_text> INFIL, OUTFIL;

// Numerical constants: "infinitely large" and "negligibly small".
constexpr float GREAT = 1.0E30f;
constexpr float SMALL = 1.0E-30f;

// The tube problem: geometry, inlet velocity and fluxes, Reynolds number,
// power-law fluid and the relaxation of its viscosity.
extern float RTUBE, XLTUBE, UIN, FLOWIN, XMOMIN, REYN, URFVIS, CONSK, POWN;

// Plot settings, kept for the life of the process: frame, bands, vector
// scale, axes, contour count and the plot window.
extern int NBAND, KFRAME, KTITLE, KGRID, KCURVE;
extern int KBAND[7];
extern float VSCALE, AXRAT;
extern int NCONT;
extern bool LABAX, LGRID, PROPAX;
extern int IPW1, IPW2, JPW1, JPW2;
extern float XPW1, XPW2, YPW1, YPW2;

// Put every value back to its start-up values (the program's first state;
// each test fixture begins here).
void reset_store();

}  // namespace flowdesk
