/*
 * Draws the panel's printed ink: points on circles, centred text, text bent around an arc and the
 * numbered knob scale. Angles are degrees from straight up, clockwise, and polar turns them into
 * screen points for the other functions.
 */
#include "Ink.h"

#include "Fonts.h"
#include "Layout.h"

namespace art
{

juce::Point<float> polar(juce::Point<float> centre, float radius, float angleDeg)
{
    const float a = degToRad(angleDeg);
    // Screen y grows downwards, so y subtracts the cosine: 0 degrees gives (cx, cy - r) and 90
    // gives (cx + r, cy).
    return { centre.x + radius * std::sin(a), centre.y - radius * std::cos(a) };
}

void printCentred(juce::Graphics& g, const juce::String& text, const juce::Font& f, float x, float baseline)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(f, text, 0.0f, 0.0f);
    const float width = glyphs.getBoundingBox(0, -1, true).getWidth();
    // The measured width includes whitespace, so shifting left by half of it puts the middle of
    // the line on x.
    glyphs.draw(g, juce::AffineTransform::translation(x - width * 0.5f, baseline));
}

void printOnArc(juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Point<float> centre,
                float radius, float angleDeg, bool readUpwards)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(f, text, 0.0f, 0.0f);
    const float width = glyphs.getBoundingBox(0, -1, true).getWidth();
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const auto& glyph = glyphs.getGlyph(i);
        const float mid = glyph.getLeft() + glyph.getRight();
        // This is the distance of the glyph's centre from the middle of the line. At radius 50, an
        // offset of 10 becomes 0.2 rad, about 11.5 degrees.
        const float offset = mid * 0.5f - width * 0.5f;
        // Arc length to angle; text on the bottom half runs the other way.
        const float a = angleDeg + (readUpwards ? -1.0f : 1.0f) * juce::radiansToDegrees(offset / radius);
        const float rad = degToRad(a);
        const float rotation = readUpwards ? rad + kPi : rad;
        // On the bottom half each glyph gets an extra half turn so it reads upright. Its glyph
        // body then points towards the centre, so the baseline moves out by 0.7 of the ascent.
        const auto at = polar(centre, readUpwards ? radius + f.getAscent() * 0.7f : radius, a);
        const auto t = juce::AffineTransform::translation(-mid * 0.5f, 0.0f).rotated(rotation).translated(at);
        glyph.draw(g, t);
    }
}

void printKnobScale(juce::Graphics& g, juce::Point<float> centre, juce::Colour ink)
{
    g.setColour(ink);
    // There are 21 ticks 15 degrees apart; the even ones are longer and thicker and line up with
    // the numbers 0 to 10, which are 30 degrees apart.
    for (int i = 0; i <= 20; ++i)
    {
        const float a = layout::knobStartDeg + layout::knobSweepDeg * float(i) / 20.0f;
        const bool major = i % 2 == 0;
        g.drawLine({ polar(centre, major ? 25.0f : 26.0f, a), polar(centre, major ? 29.0f : 28.0f, a) },
                   major ? 1.1f : 0.8f);
    }
    const auto f = font(Face::condensedBold, 8.0f);
    for (int i = 0; i <= 10; ++i)
    {
        const float a = layout::knobStartDeg + layout::knobSweepDeg * float(i) / 10.0f;
        const auto p = polar(centre, 34.5f, a);
        printCentred(g, juce::String(i), f, p.x, p.y + f.getAscent() * 0.36f);
    }
}

} // namespace art
