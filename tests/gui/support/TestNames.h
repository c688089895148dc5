#pragma once

#include <string>

// A number spelt for a GoogleTest parameter name, which allows only letters,
// digits and underscores: 0.5 -> "0p5", -2 -> "minus2", 1e+30 -> "1e30",
// NaN -> "NaN", infinity -> "infinity".
std::string numberForTestName(double value);
