/*
 * Saves an image as a PNG after making its folder, and reports a failed open or encode on stderr.
 */
#include "PngFile.h"

#include <iostream>

namespace art
{

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // A juce::FileOutputStream writes at the end of an existing file, so the old file is removed
    // first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    if (out.openedOk() && png.writeImageToStream(image, out))
        return true;
    std::cerr << "cannot write " << file.getFullPathName() << "\n";
    return false;
}

} // namespace art
