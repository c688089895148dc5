// Fixed-width, zero-terminated text fields as they sit in records and files.
// A reader never looks past the field; a writer never splits a UTF-8
// character. Plain C++, shared by the plug-in and the bank generator.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The bytes of a field up to its first zero, or the whole field when it holds
// no zero.
inline std::string_view readTextField(const char* field, std::size_t width)
{
    const void* zero = std::memchr(field, 0, width);
    return { field, zero != nullptr ? std::size_t(static_cast<const char*>(zero) - field) : width };
}

template <std::size_t N>
std::string_view readTextField(const char (&field)[N])
{
    return readTextField(field, N);
}

// How many leading bytes of text fit into `limit` bytes without cutting a UTF-8
// character: when the cut would fall on a continuation byte, it moves back to
// the start of that character (at most three bytes, so broken input that is
// all continuation bytes is still cut at the limit).
inline std::size_t utf8PrefixLength(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();

    std::size_t cut = limit;
    for (int back = 0; back < 3 && cut > 0; ++back)
    {
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80)
            return cut;
        --cut;
    }
    return (static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 ? cut : limit;
}

// Stores at most width - 1 bytes of text, then a zero. Bytes behind the zero
// keep what they held.
inline void writeTextField(char* field, std::size_t width, std::string_view text)
{
    if (width == 0)
        return;
    const std::size_t length = utf8PrefixLength(text, width - 1);
    if (length > 0)
        std::memcpy(field, text.data(), length);
    field[length] = 0;
}

template <std::size_t N>
void writeTextField(char (&field)[N], std::string_view text)
{
    writeTextField(field, N, text);
}

// A name as it is committed: every control character (the bytes 0x01 to
// 0x1F and 0x7F) becomes a space, so that no name is drawn as boxes. None of
// these bytes occurs inside a multi-byte UTF-8 character, so the text keeps
// its length and stays well-formed.
inline std::string withControlCharactersAsSpaces(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x01 && byte <= 0x1F) || byte == 0x7F)
            c = ' ';
    }
    return out;
}

// The text with every byte that does not belong to a well-formed UTF-8
// character replaced by U+FFFD, so that a name read from an untrusted file
// can be decoded without surprises. Well-formed text comes back unchanged.
inline std::string toWellFormedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size())
    {
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            if (lead == 0xED)
                high = 0x9F; // no surrogates
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        }

        bool wellFormed = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k)
        {
            const unsigned char b = byte(i + k);
            wellFormed = k == 1 ? (b >= low && b <= high) : (b & 0xC0) == 0x80;
        }

        if (wellFormed)
        {
            out.append(text.substr(i, length));
            i += length;
        }
        else
        {
            out.append("\xEF\xBF\xBD");
            i += 1;
        }
    }
    return out;
}
