/*
 * Wraps JUCE's message loop and the display's window grab for the hosted tests. pumpUntil polls a
 * condition between short runs of the dispatch loop. pictureOf turns the grabbed pixels into an
 * RGB image, and saveScreenshot writes such an image to disk as a PNG.
 */
#include "HostWindow.h"

#include "ScreenGrab.h"

void pumpMessages(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

bool pumpUntil(const std::function<bool()>& condition)
{
    // At most 1000 looks, 20 ms apart.
    for (int waited = 0; waited < 20000; waited += 20)
    {
        if (condition())
            return true;
        pumpMessages(20);
    }
    // One last look, so a condition met during the final pump still counts.
    return condition();
}

juce::Image pictureOf(juce::Component& window)
{
    const auto id = (unsigned long) (juce::pointer_sized_uint) window.getWindowHandle();
    return pictureOf(id, window.getWidth(), window.getHeight());
}

juce::Image pictureOf(unsigned long windowId, int width, int height)
{
    const auto pixels = grabWindowPixels(windowId, width, height);
    // A short or failed grab gives a null image, which callers test with isValid.
    if (pixels.size() != size_t(width * height))
        return {};
    juce::Image picture(juce::Image::RGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelAt(x, y, juce::Colour(pixels[size_t(y * width + x)]));
    return picture;
}

void saveScreenshot(const juce::Image& picture, const juce::String& name)
{
    const juce::File folder(ZELVINO_SCREENSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile(name + ".png");
    // JUCE's FileOutputStream appends to an existing file, so the old file is removed first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat().writeImageToStream(picture, out);
}
