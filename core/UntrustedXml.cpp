/*
 * Screens text before JUCE's XML parser sees it, and parses only text that passes. The text must
 * be well-formed UTF-8, and only its opening may hold an XML declaration. The screen then refuses
 * any other processing instruction, any '<!' that opens neither a comment nor CDATA, any reference
 * other than five named ones or a bounded numeric one, and more than kMaxXmlMarkup opening tags.
 * The scan does not skip comments or CDATA, so their contents follow the same rules.
 */
#include "UntrustedXml.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace
{
bool startsWith(const char* p, const char* end, const char* prefix, bool ignoreCase)
{
    const size_t n = std::strlen(prefix);
    if (size_t(end - p) < n)
        return false;
    for (size_t i = 0; i < n; ++i)
    {
        const auto a = static_cast<unsigned char>(p[i]), b = static_cast<unsigned char>(prefix[i]);
        if (ignoreCase ? std::tolower(a) != std::tolower(b) : a != b)
            return false;
    }
    return true;
}

// Length of the reference at p (which points at '&'), or 0 when it is none
// that the parser can take safely.
size_t referenceLength(const char* p, const char* end)
{
    for (const char* named : { "&amp;", "&quot;", "&apos;", "&lt;", "&gt;" })
        if (startsWith(p, end, named, true))
            return std::strlen(named);

    if (! startsWith(p, end, "&#", false))
        return 0;
    const bool hex = p + 2 < end && (p[2] == 'x' || p[2] == 'X');
    const char* digits = p + (hex ? 3 : 2);
    const char* q = digits;
    unsigned long code = 0;
    while (q < end
           && (hex ? std::isxdigit(static_cast<unsigned char>(*q)) : std::isdigit(static_cast<unsigned char>(*q))))
    {
        // A ninth digit is refused, so code cannot overflow: eight hex or decimal digits fit in
        // unsigned long.
        if (q - digits >= 8)
            return 0;
        const int digit = std::isdigit(static_cast<unsigned char>(*q))
                              ? *q - '0'
                              : std::tolower(static_cast<unsigned char>(*q)) - 'a' + 10;
        code = code * (hex ? 16 : 10) + unsigned(digit);
        ++q;
    }
    // For example, "&#x41;" gives code 0x41 and length 6. Having no digits, no closing ';', a zero
    // code, or a code past U+10FFFF refuses the reference.
    if (q == digits || q == end || *q != ';' || code == 0 || code > 0x10FFFF)
        return 0;
    return size_t(q + 1 - p);
}

// Length of the well-formed UTF-8 sequence at p, or 0: a stray or missing
// continuation byte, an overlong form, a surrogate or a code point past
// U+10FFFF.
size_t utf8SequenceLength(const char* p, const char* end)
{
    const auto lead = static_cast<unsigned char>(*p);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint32_t code = 0, least = 0;
    // Leads 0xC0 and 0xC1 pass this test but decode below 0x80 and fail the least check. For
    // example, C0 80 gives code 0, which is below the least value 0x80.
    if ((lead & 0xE0) == 0xC0)
        length = 2, code = lead & 0x1Fu, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, code = lead & 0x0Fu, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, code = lead & 0x07u, least = 0x10000;
    else
        return 0;
    if (size_t(end - p) < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isWellFormedUtf8(const char* p, const char* end)
{
    while (p < end)
    {
        const size_t length = utf8SequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}
} // namespace

bool isSafeForXmlParser(const char* utf8, size_t size)
{
    const char* const end = utf8 + size;
    // The whole text is checked first, so the byte scan below never lands inside a broken
    // character.
    if (! isWellFormedUtf8(utf8, end))
        return false;
    const char* p = utf8;
    while (p < end && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    // The XML declaration may open the document.
    if (startsWith(p, end, "<?", false))
    {
        const std::string_view rest(p + 2, size_t(end - p - 2));
        const size_t close = rest.find("?>");
        if (close == std::string_view::npos)
            return false;
        p = rest.data() + close + 2;
    }

    int markup = 0;
    while (p < end)
    {
        // Each '<' that is not followed by '/' counts as markup, including a '<' in the last byte
        // and one inside a comment or CDATA.
        if (*p == '<' && (p + 1 == end || p[1] != '/') && ++markup > kMaxXmlMarkup)
            return false;
        if (*p == '<' && p + 1 < end && p[1] == '?')
            return false;
        if (*p == '<' && p + 1 < end && p[1] == '!' && ! startsWith(p, end, "<!--", false)
            && ! startsWith(p, end, "<![CDATA[", false))
            return false;
        if (*p == '&')
        {
            const size_t length = referenceLength(p, end);
            if (length == 0)
                return false;
            p += length;
            continue;
        }
        ++p;
    }
    return true;
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml(const juce::String& text)
{
    // getNumBytesAsUTF8 leaves out the terminating zero, so the screen sees exactly the bytes of
    // the text.
    if (! isSafeForXmlParser(text.toRawUTF8(), text.getNumBytesAsUTF8()))
        return nullptr;
    return juce::XmlDocument::parse(text);
}
