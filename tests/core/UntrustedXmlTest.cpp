#include "UntrustedXml.h"

#include <gtest/gtest.h>

// Each refused text here would keep JUCE's parser busy for ever.
TEST(UntrustedXml, ProcessingInstructionsBeyondTheDeclarationAreRefused)
{
    struct Case { const char* text; const char* rootTag; };
    const Case cases[] = {
        { "<A><?p?>x</A>", nullptr },
        { "<?xml version=\"1.0\"?><A><B/><?p?>\n text</A>", nullptr },
        { "<A/><?p?>", nullptr },
        { "<A>text <?xml version=\"1.0\"?></A>", nullptr },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<A>\r\n  <B C=\"1\">t</B>\r\n</A>\r\n", "A" },
        { "  \n<?xml version=\"1.0\"?><A/>", "A" },
        { "<A><!-- a comment --><B/></A>", "A" },
        { "<A>", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases)
    {
        const auto root = parseUntrustedXml(c.text);
        ASSERT_EQ(root != nullptr, c.rootTag != nullptr) << c.text;
        if (root != nullptr)
            EXPECT_EQ(root->getTagName(), c.rootTag);
    }
}
