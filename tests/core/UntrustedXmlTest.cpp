#include "UntrustedXml.h"

#include <gtest/gtest.h>

// Each refused text here would keep JUCE's parser busy for ever, make it read
// past the end of its text, or open the door to entity expansion.
TEST(UntrustedXml, OnlyTextsThatTheParserCanFinishSafelyAreParsed)
{
    struct Case
    {
        const char* text;
        const char* rootTag;
    };
    const Case cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<A>\r\n  <B C=\"1\">t</B>\r\n</A>\r\n", "A" },
        { "  \n<?xml version=\"1.0\"?><A/>", "A" },
        { "<A><!-- a comment --><![CDATA[<x>]]><B/></A>", "A" },
        { "<A B=\"&amp;&QUOT;&lt;&gt;&apos;&#10;&#x41;&#X10FFFF;\">&#65;</A>", "A" },
        { "<A><?p?>x</A>", nullptr },
        { "<?xml version=\"1.0\"?><A><B/><?p?>\n text</A>", nullptr },
        { "<A/><?p?>", nullptr },
        { "<?xml version=\"1.0\"", nullptr },
        { "<!DOCTYPE A [<!ENTITY e \"&e;\">]><A>&e;</A>", nullptr },
        { "<A>&#x</A>", nullptr },
        { "<A>&#x41</A>", nullptr },
        { "\n<z>].,<s&&t& &&#x", nullptr },
        { "<A>&<a>&#x;</A>", nullptr },
        { "<A B=\"&#0;\"/>", nullptr },
        { "<A B=\"&#x110000;\"/>", nullptr },
        { "<A B=\"&#123456789;\"/>", nullptr },
        { "<A>AT&T</A>", nullptr },
        { "<A>", nullptr },
        { "", nullptr },
        { "<A B=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\"/>", "A" }, // well-formed UTF-8
        { "<A>\xC0\xBC?p?>x</A>", nullptr },                        // an overlong "<"
        { "<A>\xE0\x80\xBC</A>", nullptr },                         // another
        { "<A>\xED\xA0\x80</A>", nullptr },                         // a surrogate
        { "<A>\xF4\x90\x80\x80</A>", nullptr },                     // past U+10FFFF
        { "<A>\xC3</A>", nullptr },                                 // cut off
        { "<A>\x80</A>", nullptr },                                 // a stray continuation
    };
    for (const auto& c : cases)
    {
        const auto root = parseUntrustedXml(juce::String::fromUTF8(c.text));
        ASSERT_EQ(root != nullptr, c.rootTag != nullptr) << c.text;
        if (root != nullptr)
        {
            EXPECT_EQ(root->getTagName(), c.rootTag);
        }
    }
}

// The parser recurses once per nested element: a few thousand levels, a few
// kilobytes of text, overflow a 1 MB thread stack. Counting every "<" that is
// not a closing tag bounds the depth whatever the quoting or comments.
TEST(UntrustedXml, DocumentsWithTooManyElementsAreRefused)
{
    const auto nested = [](int depth) {
        return juce::String::repeatedString("<a>", depth) + juce::String::repeatedString("</a>", depth);
    };
    EXPECT_NE(parseUntrustedXml(nested(kMaxXmlMarkup)), nullptr);
    EXPECT_EQ(parseUntrustedXml(nested(kMaxXmlMarkup + 1)), nullptr);
    EXPECT_EQ(parseUntrustedXml(juce::String::repeatedString("<a>", 200000)), nullptr);
    EXPECT_EQ(parseUntrustedXml("<a x=\"" + juce::String::repeatedString("<!-- <b> -->", kMaxXmlMarkup) + "\"/>"),
              nullptr);

    // Closing tags and the declaration do not count.
    const auto flat = "<?xml version=\"1.0\"?><r>" + juce::String::repeatedString("<p>x</p>", kMaxXmlMarkup - 1)
                      + "</r>";
    EXPECT_NE(parseUntrustedXml(flat), nullptr);
}
