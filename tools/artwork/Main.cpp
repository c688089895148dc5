// zelvino_artwork <resources folder> [--preview <folder>]
// Draws every picture that the program embeds and writes it under the
// resources folder: images/*.png and the game's raw RGB888 pictures in game/.
#include "AboutArt.h"
#include "Fonts.h"
#include "GameArt.h"
#include "KeyArt.h"
#include "KnobArt.h"
#include "Layout.h"
#include "MeterArt.h"
#include "PanelArt.h"
#include "PngFile.h"
#include "Preview.h"
#include "SwitchArt.h"

#include <iostream>

namespace
{

// Draws every PNG into one map keyed by file name. dry.png and tempo.png get the same lever strip.
art::ImageSet drawImages()
{
    art::ImageSet images;
    images["background.png"] = art::background();
    images["knob_small.png"] = art::smallKnobStrip();
    images["knob_large.png"] = art::modeKnobStrip();
    images["needle.png"] = art::needleStrip();
    images["meter.png"] = art::meterLampStrip();
    images["meterol.png"] = art::meterGlassStrip();
    images["ledmeterol_.png"] = art::ledGlow();
    images["power.png"] = art::mainsStrip();
    images["dry.png"] = art::leverStrip();
    images["tempo.png"] = art::leverStrip();
    for (const auto& k : art::layout::keys)
    {
        const juce::String file(k.file);
        // The prev and next keys get arrows and every other key gets its text label. Only the
        // write key is printed in the accent colour.
        const auto symbol = file == "prev"   ? art::KeySymbol::previous
                            : file == "next" ? art::KeySymbol::next
                                             : art::KeySymbol::text;
        images[file + ".png"] = art::keyStrip(k.width, k.label, symbol, file == "write");
    }
    // The About picture is passed the images drawn so far, so it has to be drawn last.
    images["Zelvinomk2_About.png"] = art::aboutPicture(images);
    return images;
}

bool writeRaw(const juce::MemoryBlock& data, const juce::File& file)
{
    // Creates the parent folder first, so a fresh resources folder can be written into.
    file.getParentDirectory().createDirectory();
    if (file.replaceWithData(data.getData(), data.getSize()))
        return true;
    std::cerr << "cannot write " << file.getFullPathName() << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps JUCE's GUI subsystem alive for the whole run, as the fonts and Graphics drawing need
    // it.
    juce::ScopedJuceInitialiser_GUI juceSystem;
    juce::File resources, preview;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg(argv[i]);
        // The folder after --preview becomes the preview path. The first other argument becomes
        // the resources folder and any later ones are ignored. Paths are resolved against the
        // working directory.
        if (arg == "--preview" && i + 1 < argc)
            preview = juce::File::getCurrentWorkingDirectory().getChildFile(argv[++i]);
        else if (resources == juce::File())
            resources = juce::File::getCurrentWorkingDirectory().getChildFile(arg);
    }
    if (resources == juce::File())
    {
        std::cerr << "usage: zelvino_artwork <resources folder> [--preview <folder>]\n";
        // Exit code 2 means bad usage. Exit code 1 means the fonts could not be loaded or some
        // file failed to write.
        return 2;
    }
    if (! art::loadFonts(juce::File(ZELVINO_FONT_DIR)))
        return 1;

    const auto images = drawImages();
    bool ok = true;
    for (const auto& [name, image] : images)
        ok = art::writePng(image, resources.getChildFile("images").getChildFile(name)) && ok;

    for (const auto& [name, data] : art::gamePictures())
        ok = writeRaw(data, resources.getChildFile("game").getChildFile(name)) && ok;

    if (preview != juce::File() && ! art::writePreviews(images, preview))
    {
        std::cerr << "cannot write the previews into " << preview.getFullPathName() << "\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
