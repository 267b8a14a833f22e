// The static class Math: absolute values, bounds, rounding, the C library's functions in double
// and float, interpolation and range mapping, and Pi.
#pragma once

class CheckContext;

void RegisterMathClass(CheckContext& context);
