// Version texts as the update service answers them ("1.0.2", "1.0.10"):
// recognised strictly, and compared number by number rather than as text.
// Plain C++ so that it can be tested and fuzzed on its own.
#pragma once

#include <cstddef>
#include <string_view>

// The longest reply that can be a version.
constexpr std::size_t kMaxVersionTextBytes = 32;

// The text without the spaces, tabs, carriage returns and line feeds at its ends.
std::string_view trimVersionReply(std::string_view text) noexcept;

// True for one to four runs of decimal digits separated by single dots, at
// most kMaxVersionTextBytes long, with nothing else around them.
bool isVersionText(std::string_view text) noexcept;

// Negative, zero or positive as version a is older than, the same as or newer
// than version b. Missing numbers count as 0 ("1.0" equals "1.0.0"); numbers
// compare by value whatever their length or leading zeros. Both must pass
// isVersionText.
int compareVersions(std::string_view a, std::string_view b) noexcept;
