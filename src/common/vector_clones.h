// Loops over rows of independent nodes are compiled twice on x86-64: for the
// baseline instruction set and for AVX2, whose vectors are twice as wide; the
// loader picks the version the processor can run.  Every lane does the same
// IEEE single-precision operations, in the same order, as the scalar code
// (AVX2 brings no fused multiply-add and contraction is off anyway), so the
// results are the same bits on every machine, only sooner.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define FLOWDESK_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define FLOWDESK_VECTOR_CLONES
#endif

// Put before a loop over the nodes of a row whose iterations are
// independent (each writes its own node of fields it does not read at
// other nodes).  The double-precision build's fields are separate heap
// arrays that the compiler cannot tell apart, so without the promise it
// keeps such loops scalar; the single-precision fields are distinct
// globals, vectorised either way, and their results do not change.
#if defined(__GNUC__) && !defined(__clang__)
#define FLOWDESK_INDEPENDENT_NODES _Pragma("GCC ivdep")
#else
#define FLOWDESK_INDEPENDENT_NODES
#endif
