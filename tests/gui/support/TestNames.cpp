/*
 * Streams the magnitude with default formatting and rewrites it: '.' becomes 'p', '+' is dropped
 * and an exponent's '-' becomes 'm', so 1e-05 gives "1em05".
 */
#include "TestNames.h"

#include <cmath>
#include <sstream>

std::string numberForTestName(double value)
{
    if (std::isnan(value))
        return "NaN";

    std::string name = std::signbit(value) ? "minus" : "";
    if (std::isinf(value))
        return name + "infinity";

    std::ostringstream text;
    text << std::fabs(value);
    for (const char c : text.str())
    {
        if (c == '.')
            name += 'p';
        else if (c != '+')
            name += c == '-' ? 'm' : c;
    }
    return name;
}
