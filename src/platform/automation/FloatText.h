// The shortest text that reads back as the same float, in the form std::to_chars(float) gives
// without a format ("0.1", "1e+10", "-2.5e-07"): for standard libraries that lack the floating
// point to_chars (libc++ 13, the web toolchain's). Leans on printf and strtof only.
#pragma once
#include <string>

std::string ShortestFloatText(float v);
