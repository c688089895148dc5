/*
 * Test helpers that turn components into pictures. One paints a component into a fresh ARGB image,
 * one counts the pixels with any alpha, and one writes an image as a PNG into the build's
 * screenshot folder, returning an empty File when writing fails.
 */
#include "ComponentSnapshot.h"

juce::Image paintComponent(juce::Component& component, juce::Colour background)
{
    // The size is kept at least 1 x 1, so a component with zero width or height still yields a
    // valid image.
    juce::Image picture(juce::Image::ARGB, juce::jmax(1, component.getWidth()), juce::jmax(1, component.getHeight()),
                        true);
    juce::Graphics g(picture);
    g.fillAll(background);
    component.paintEntireComponent(g, false);
    return picture;
}

int countDrawnPixels(const juce::Image& picture)
{
    int drawn = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            drawn += picture.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
    return drawn;
}

juce::File saveScreenshot(const juce::Image& image, const juce::String& name)
{
    const juce::File folder(ZELVINO_SCREENSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile(name + ".png");
    file.deleteFile();

    juce::FileOutputStream stream(file);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream(image, stream))
        return {};
    return file;
}
