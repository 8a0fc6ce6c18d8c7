#pragma once

// kiln's one choice between SSE2 and plain C++ for pixel arithmetic, made here for the rasteriser, the 2D
// painter and the pixel buffers alike. KILN_SIMD (a CMake option, on by default) allows SSE2 where the
// compiler targets it; with it off, or on a processor without SSE2, every path takes its scalar form,
// which gives the same bits.
#if (!defined(KILN_SIMD) || KILN_SIMD) && defined(__SSE2__)
#define KILN_SSE2 1
#include <emmintrin.h>
#else
#define KILN_SSE2 0
#endif
