// Definitions of the case data store and its start-up values.
#include "solver/store.h"

#include "solver/print.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace flowdesk {

#ifndef NDEBUG
void store_index_fault(int i, int j) {
  std::fprintf(stderr, "flowdesk: store index (%d,%d) outside 1..%d\n", i, j, max_nodes);
  std::abort();
}
#endif

bool AXISYM;
int NI, NJ, NIM1, NJM1;
GridArray X, Y, XU, YV, R, RV, RCV;
GridArray DXEP, DXPW, DXEPU, DXPWU, SEW, SEWU;
GridArray DYNP, DYPS, DYNPV, DYPSV, SNS, SNSV;

bool STEADY;
int NSTEP, ITSTEP;
float DT, TIME;

bool INCALU, INCALV, INCALP, INCALT;
Field U, V, P, PP, T, UOLD, VOLD, TOLD, PSI;
Field AP, AN, AS, AE, AW, SU, SP, DU, DV;

bool INPRO;
float VISCOS, DENSIT, PRANDL;
Field DEN, DENOLD, VIS, GAMT;

int MAXIT, NITER;
float SORMAX, RNORMM, RNORMU, RNORMV, RNORMT;
float RESU, RESV, RESM, REST;
bool NEWRUN, REINIT;

float URFU, URFV, URFP, URFT;
int IPREF, JPREF;
int ISOLU, ISOLV, ISOLP, ISOLT;
float SIPALF;
Field SIPUN, SIPUE, SIPW, SIPDEL, SIPRES, SIPMD;

int LITERU, LITERV, LITERP, LITERT;
float SWTOLU, SWTOLV, SWTOLP, SWTOLT;

Text<21> HEADU, HEADV, HEADP, HEADT;
bool SAVFLD;
int IMON, JMON, NITPRI, NSTPRI;
Text<max_path_text> INFIL, OUTFIL, RESFIL;

float RTUBE, XLTUBE, UIN, FLOWIN, XMOMIN, REYN, URFVIS, CONSK, POWN;

int NBAND, KFRAME, KTITLE, KGRID, KCURVE;
int KBAND[7];
float VSCALE, AXRAT;
int NCONT;
bool LABAX, LGRID, PROPAX;
int IPW1, IPW2, JPW1, JPW2;
float XPW1, XPW2, YPW1, YPW2;

namespace {
void zero(GridArray& a) { std::fill(std::begin(a.v), std::end(a.v), 0.0f); }
void zero(Field& f) { std::fill(std::begin(f.v), std::end(f.v), 0.0f); }
}  // namespace

void reset_store() {
  AXISYM = false;
  NI = NJ = 3;
  NIM1 = NJM1 = 0;
  for (GridArray* a : {&X, &Y, &XU, &YV, &R, &RV, &RCV, &DXEP, &DXPW, &DXEPU, &DXPWU, &SEW,
                       &SEWU, &DYNP, &DYPS, &DYNPV, &DYPSV, &SNS, &SNSV})
    zero(*a);
  X(1) = Y(1) = -0.5f;
  X(2) = Y(2) = 0.5f;
  X(3) = Y(3) = 1.5f;

  STEADY = true;
  NSTEP = 1;
  ITSTEP = 0;
  DT = 1.0f;
  TIME = 0.0f;

  INCALU = INCALV = INCALP = INCALT = false;
  for (Field* f : {&U, &V, &P, &PP, &T, &UOLD, &VOLD, &TOLD, &PSI, &AP, &AN, &AS, &AE, &AW,
                   &SU, &SP, &DU, &DV, &DEN, &DENOLD, &VIS, &GAMT, &SIPUN, &SIPUE, &SIPW,
                   &SIPDEL, &SIPRES, &SIPMD})
    zero(*f);

  INPRO = true;
  VISCOS = 1.0f;
  DENSIT = 1.0f;
  PRANDL = 1.0f;

  MAXIT = 1;
  NITER = 0;
  SORMAX = 1.0E-6f;
  RNORMM = RNORMU = RNORMV = RNORMT = 1.0f;
  RESU = RESV = RESM = REST = 0.0f;
  NEWRUN = REINIT = true;

  URFU = URFV = URFP = URFT = 1.0f;
  IPREF = JPREF = 2;
  ISOLU = ISOLV = ISOLP = ISOLT = 1;
  SIPALF = 1.0f;
  LITERU = LITERV = LITERP = LITERT = 1;
  SWTOLU = SWTOLV = SWTOLP = SWTOLT = 1.0E-6f;

  HEADU = "*-*- U- VELOCITY -*-*";
  HEADV = "*-*- V- VELOCITY -*-*";
  HEADP = "*-*-*- PRESSURE *-*-*";
  HEADT = "*-*- TEMPERATURE -*-*";
  SAVFLD = false;
  IMON = JMON = 2;
  NITPRI = NSTPRI = 1;
  RESFIL = "RESULT.";
  INFIL = "PHIDAT.";
  OUTFIL = "PHIDAT.";

  RTUBE = XLTUBE = UIN = FLOWIN = XMOMIN = REYN = URFVIS = CONSK = POWN = 0.0f;

  NBAND = 7;
  KFRAME = KTITLE = 15;
  KGRID = KCURVE = 5;
  const int bands[7] = {4, 12, 13, 14, 2, 3, 1};
  std::copy(std::begin(bands), std::end(bands), KBAND);
  VSCALE = AXRAT = 1.0f;
  NCONT = 25;
  LABAX = true;
  LGRID = PROPAX = false;
  IPW1 = IPW2 = JPW1 = JPW2 = 0;
  XPW1 = XPW2 = YPW1 = YPW2 = 0.0f;

  reset_field_tables();
}

namespace {
// The store holds its start-up values before main() runs, as a program that
// has just started expects.
struct StartUp {
  StartUp() { reset_store(); }
} start_up;
}  // namespace

}  // namespace flowdesk
