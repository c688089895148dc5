#include "KeyArt.h"

#include "Fonts.h"
#include "Ink.h"
#include "Layout.h"
#include "Render.h"

namespace art
{

namespace
{

// Two solid triangles pointing left or right, centred on c.
juce::Path doubleArrow(juce::Point<float> c, bool pointsRight)
{
    juce::Path p;
    const float w = 6.5f, h = 8.0f, gap = 0.5f;
    for (int i = 0; i < 2; ++i)
    {
        const float x0 = c.x - w + float(i) * (w + gap) - gap * 0.5f;
        if (pointsRight)
            p.addTriangle(x0, c.y - h * 0.5f, x0, c.y + h * 0.5f, x0 + w, c.y);
        else
            p.addTriangle(x0 + w, c.y - h * 0.5f, x0 + w, c.y + h * 0.5f, x0, c.y);
    }
    return p;
}

juce::Image keyFrame(int width, const juce::String& label, KeySymbol symbol, bool accent, bool down)
{
    constexpr int height = layout::keyHeight;
    juce::Image img(juce::Image::ARGB, width, height, true);
    juce::Graphics g(img);

    // The cap: a top face and, below it, the front edge that shows how high it stands.
    const float travel = down ? 2.5f : 0.0f;
    const float lip = down ? 2.5f : 5.0f;
    const auto face = juce::Rectangle<float>(3.0f, 3.5f + travel, float(width) - 6.0f, 35.0f);
    const auto body = face.withBottom(face.getBottom() + lip);

    // Shadow on the well floor, shorter when the key is down.
    {
        juce::Path shadow;
        shadow.addRoundedRectangle(body.translated(0.0f, down ? 1.0f : 2.0f), 3.0f);
        juce::DropShadow(juce::Colours::black.withAlpha(down ? 0.6f : 0.85f), down ? 2 : 3, {}).drawForPath(g, shadow);
    }
    // Front edge.
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xffa89f88), 0.0f, face.getBottom() - 2.0f,
                                           juce::Colour(0xff6f6858), 0.0f, body.getBottom(), false));
    g.fillRoundedRectangle(body, 3.0f);
    // Top face: lit from the upper left, a little darker while pressed.
    const juce::Colour top = down ? juce::Colour(0xffd9d1ba) : juce::Colour(0xffece5d0);
    const juce::Colour bottom = down ? juce::Colour(0xffc4bba2) : juce::Colour(0xffd3c9ae);
    g.setGradientFill(
        juce::ColourGradient(top, face.getX(), face.getY(), bottom, face.getRight(), face.getBottom(), false));
    g.fillRoundedRectangle(face, 3.0f);
    // A slight dish in the face, and its bright upper rim.
    g.setGradientFill(juce::ColourGradient(juce::Colour(0x18000000), 0.0f, face.getY() + 2.0f, juce::Colour(0x00000000),
                                           0.0f, face.getCentreY(), false));
    g.fillRoundedRectangle(face.reduced(3.0f, 2.0f), 2.0f);
    g.setColour(juce::Colour(down ? 0x60ffffff : 0xb0ffffff));
    g.drawLine(face.getX() + 3.0f, face.getY() + 0.8f, face.getRight() - 3.0f, face.getY() + 0.8f, 1.0f);
    g.setColour(juce::Colour(0x40000000));
    g.drawRoundedRectangle(body.reduced(0.25f), 3.0f, 0.5f);

    // Legend.
    const juce::Colour ink = accent ? juce::Colour(0xffb3321f) : juce::Colour(0xff2c2a26);
    g.setColour(ink);
    const auto c = face.getCentre();
    if (symbol == KeySymbol::text)
    {
        auto f = font(Face::condensedBold, 10.5f).withExtraKerningFactor(0.06f);
        printCentred(g, label, f, c.x, c.y + 3.8f);
    }
    else
    {
        g.fillPath(doubleArrow(c, symbol == KeySymbol::next));
    }
    return img;
}

} // namespace

juce::Image keyStrip(int width, const juce::String& label, KeySymbol symbol, bool accent)
{
    juce::Image strip(juce::Image::ARGB, width, layout::keyHeight * 2, true);
    juce::Graphics g(strip);
    g.drawImageAt(keyFrame(width, label, symbol, accent, false), 0, 0);
    g.drawImageAt(keyFrame(width, label, symbol, accent, true), 0, layout::keyHeight);
    return strip;
}

} // namespace art
