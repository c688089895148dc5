/*
 * Draws the About picture on top of the composited front panel. compositePanel supplies the panel
 * in a chosen state. A horizontal band of it is then blurred in place, darkened with a translucent
 * fill and graded edge rows, and ruled with two faint lines. The logo, model name, subtitle and
 * credit lines are printed centred on the panel's mid-line, and a small invader goes into the
 * lower-right corner. The blur has to run first, because it reads the panel's pixels before the
 * dark fill covers them.
 */
#include "AboutArt.h"

#include "Fonts.h"
#include "GameArt.h"
#include "Ink.h"
#include "Layout.h"
#include "Render.h"

namespace art
{

namespace L = layout;

juce::Image aboutPicture(const ImageSet& images)
{
    // The unit at its default settings, switched on.
    PanelState state;
    state.knobs[2] = 1.0f;
    // Knob values are fractions of full travel, so 16/127 is about 0.126, a little above the 0.125
    // default in PanelState.
    state.knobs[8] = 16.0f / 127.0f;
    // compositePanel turns this level into a needle frame and a peak-LED opacity of 0.35³ ≈ 0.043.
    state.level = 0.35f;
    juce::Image picture = compositePanel(images, state);
    juce::Graphics g(picture);

    // The dark band across the middle: frosted glass over the panel.
    const juce::Rectangle<float> band(0.0f, 118.0f, float(L::panelWidth), 296.0f);
    {
        const auto area = band.toNearestInt();
        Layer frosted = Layer::fromImage(picture.getClippedImage(area));
        frosted.blur(5.0f);
        // Drawing at the area's own origin lays the blurred strip exactly over the pixels it was
        // taken from.
        g.drawImageAt(frosted.toImage(false), area.getX(), area.getY());
    }
    g.setColour(juce::Colour(0xd8080a09));
    g.fillRect(band.reduced(0.0f, 6.0f));
    // The fill is reduced by 6 at top and bottom, which leaves six edge rows on each side. These
    // get alpha rising from 0.8/7 ≈ 0.11 at the edge to 0.8·6/7 ≈ 0.69 for the innermost row.
    for (int i = 0; i < 6; ++i)
    {
        g.setColour(juce::Colour::fromFloatRGBA(0.03f, 0.04f, 0.035f, 0.8f * float(i + 1) / 7.0f));
        g.fillRect(band.getX(), band.getY() + float(i), band.getWidth(), 1.0f);
        g.fillRect(band.getX(), band.getBottom() - float(i) - 1.0f, band.getWidth(), 1.0f);
    }
    g.setColour(juce::Colour(0x40e9dfc3));
    g.fillRect(band.getX(), band.getY() + 12.0f, band.getWidth(), 0.8f);
    g.fillRect(band.getX(), band.getBottom() - 13.0f, band.getWidth(), 0.8f);

    const float cx = float(L::panelWidth) * 0.5f;
    // The maker's logo.
    {
        juce::GlyphArrangement word;
        const auto f = font(Face::serifBoldItalic, 58.0f);
        word.addLineOfText(f, "Velmora", 0.0f, 0.0f);
        const float w = word.getBoundingBox(0, -1, true).getWidth();
        juce::Path path;
        word.createPath(path);
        // Measuring the glyph width first lets the path be centred on cx, and 196 is its baseline.
        // The gradient spans y 150 to 200, the height of the letters above that baseline.
        path.applyTransform(juce::AffineTransform::translation(cx - w * 0.5f, 196.0f));
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xfffbf4e2), 0.0f, 150.0f, juce::Colour(0xffc9b98e), 0.0f,
                                               200.0f, false));
        g.fillPath(path);
    }
    g.setColour(juce::Colour(0xffd2553a));
    g.fillRect(cx - 150.0f, 212.0f, 300.0f, 1.5f);

    // The model name.
    g.setColour(juce::Colour(0xfff1ead6));
    printCentred(g, "Zelvino Mk2", font(Face::serifBoldItalic, 30.0f), cx, 250.0f);
    g.setColour(juce::Colour(0xffbdb49c));
    printCentred(g, juce::String::fromUTF8("MAGNETIC TAPE ECHO  \xc2\xb7  SPRING REVERB"),
                 font(Face::condensedBold, 11.0f).withExtraKerningFactor(0.3f), cx, 272.0f);

    // Credits.
    g.setColour(juce::Colour(0xffd8d2c0));
    const auto credit = font(Face::condensed, 12.5f);
    printCentred(g, "Tape-echo engine, spring reverb, panel and artwork by Velmora.", credit, cx, 308.0f);
    printCentred(g, "Built with JUCE. Licensed under the GNU General Public License, version 3 or later.", credit, cx,
                 326.0f);
    g.setColour(juce::Colour(0xff8f8a7c));
    printCentred(g, "Thanks to everyone who tested the tapes, the heads and the springs.", credit, cx, 344.0f);
    // The version line is the About screen's own label at (157, 380, 710, 24).

    // A small grey invader marks the corner that starts the game.
    const auto invader = invaderFigure(1, juce::Colour(0xff9d9d9d));
    // invaderFigure at scale 1 is 12 × 8, so this places it 4 px from the right edge and 6 px from
    // the bottom.
    g.drawImageAt(invader, L::panelWidth - 16, L::panelHeight - 14);
    return picture;
}

} // namespace art
