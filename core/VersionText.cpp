/*
 * Trims, validates and compares dotted version texts as string views, never converting them to
 * integers, so numbers of any length compare without overflow.
 */
#include "VersionText.h"

namespace
{
constexpr int kMaxVersionNumbers = 4;

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}
bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next dot-separated number of text from position at, moving at past it
// and its dot; empty when text is used up.
std::string_view nextNumber(std::string_view text, std::size_t& at) noexcept
{
    // Once the text is used up, every later call returns empty, which compareNumbers treats as
    // zero; this is how "1.0" equals "1.0.0".
    if (at >= text.size())
        return {};
    auto end = text.find('.', at);
    if (end == std::string_view::npos)
        end = text.size();
    const auto number = text.substr(at, end - at);
    // After the last number, at lands one past the end, and the check above catches that on the
    // next call.
    at = end + 1;
    return number;
}

std::string_view withoutLeadingZeros(std::string_view number) noexcept
{
    // "007" and "7" then compare equal; "0" and an empty number both become empty, that is zero.
    while (! number.empty() && number.front() == '0')
        number.remove_prefix(1);
    return number;
}

int compareNumbers(std::string_view a, std::string_view b) noexcept
{
    a = withoutLeadingZeros(a);
    b = withoutLeadingZeros(b);
    // Without leading zeros, more digits means larger: "10" beats "9" on length alone.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int byDigits = a.compare(b);
    return byDigits < 0 ? -1 : (byDigits > 0 ? 1 : 0);
}
} // namespace

std::string_view trimVersionReply(std::string_view text) noexcept
{
    while (! text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (! text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isVersionText(std::string_view text) noexcept
{
    if (text.empty() || text.size() > kMaxVersionTextBytes)
        return false;

    // A dot is accepted only after a digit and while fewer than four numbers exist, so "1..2",
    // ".1" and "1.2.3.4.5" fail.
    int numbers = 1;
    bool digitsInNumber = false;
    for (const char c : text)
    {
        if (isDigit(c))
        {
            digitsInNumber = true;
        }
        else if (c == '.' && digitsInNumber && numbers < kMaxVersionNumbers)
        {
            ++numbers;
            digitsInNumber = false;
        }
        else
        {
            return false;
        }
    }
    // False for a trailing dot such as "1.2.".
    return digitsInNumber;
}

int compareVersions(std::string_view a, std::string_view b) noexcept
{
    std::size_t atA = 0, atB = 0;
    for (int i = 0; i < kMaxVersionNumbers; ++i)
    {
        const int order = compareNumbers(nextNumber(a, atA), nextNumber(b, atB));
        if (order != 0)
            return order;
    }
    return 0;
}
