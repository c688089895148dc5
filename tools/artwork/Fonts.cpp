/*
 * Loads seven typeface files from one directory into a process-wide map keyed by Face, and font()
 * builds fonts from that map at a given height. loadFonts must succeed before font() is called,
 * because at() throws std::out_of_range for a face that was never loaded.
 */
#include "Fonts.h"

#include <iostream>
#include <map>

namespace art
{

static std::map<Face, juce::Typeface::Ptr>& faces()
{
    static std::map<Face, juce::Typeface::Ptr> loaded;
    return loaded;
}

bool loadFonts(const juce::File& dir)
{
    const std::pair<Face, const char*> files[] = {
        { Face::sans, "DejaVuSans.ttf" },
        { Face::sansBold, "DejaVuSans-Bold.ttf" },
        { Face::condensed, "DejaVuSansCondensed.ttf" },
        { Face::condensedBold, "DejaVuSansCondensed-Bold.ttf" },
        { Face::serifBoldItalic, "DejaVuSerif-BoldItalic.ttf" },
        { Face::serifItalic, "DejaVuSerif-Italic.ttf" },
        { Face::monoBold, "DejaVuSansMono-Bold.ttf" },
    };
    for (const auto& [face, name] : files)
    {
        juce::MemoryBlock data;
        // An empty file counts as missing. The loop stops at the first failure, and any faces
        // loaded before it stay in the map.
        if (! dir.getChildFile(name).loadFileAsData(data) || data.getSize() == 0)
        {
            std::cerr << "missing font file " << dir.getChildFile(name).getFullPathName() << "\n";
            return false;
        }
        // Loading again replaces the entry for each face.
        faces()[face] = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    }
    return true;
}

juce::Font font(Face face, float height)
{
    juce::Font f(faces().at(face));
    f.setHeight(height);
    return f;
}

} // namespace art
