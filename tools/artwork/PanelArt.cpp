#include "PanelArt.h"

#include "Fonts.h"
#include "Hardware.h"
#include "Ink.h"
#include "KnobArt.h"
#include "Layout.h"
#include "MeterArt.h"
#include "SwitchArt.h"

namespace art
{

namespace L = layout;

// Which heads sound in each mode; the outer arcs say whether the reverb does.
const char* const modeLegends[12] = { "1", "2", "3", "2+3", "1", "2", "3", "1+2", "2+3", "1+3", "1+2+3", "REVERB" };

namespace
{

const juce::Colour cream(0xffe9dfc3);
const V3 paintColour { 0.205f, 0.25f, 0.228f };

constexpr int cheekWidth = 42;
const juce::Rectangle<int> plateArea { 44, 6, 936, 435 };

// The program strip (store, file, name window, previous, next) and the panel keys.
const juce::Rectangle<float> programWell { 316.0f, 51.0f, 389.0f, 56.0f };
const juce::Rectangle<float> panelKeysWell { 750.0f, 51.0f, 186.0f, 56.0f };
const juce::Rectangle<float> nameGlass { 417.0f, 56.0f, 186.0f, 32.0f };

juce::Point<float> modeCentre()
{
    return L::centreOf(L::modeKnobX, L::modeKnobY, L::modeKnobSize, L::modeKnobSize);
}

void drawCase(Layer& panel)
{
    for (auto& p : panel.px)
        p = { 0.025f, 0.022f, 0.02f, 1.0f };
    panel.over(woodCheek(cheekWidth, L::panelHeight, false, 301), 0, 0);
    panel.over(woodCheek(cheekWidth, L::panelHeight, true, 307), L::panelWidth - cheekWidth, 0);
    panel.over(hammerPlate(plateArea.getWidth(), plateArea.getHeight(), paintColour), plateArea.getX(),
               plateArea.getY());
}

void drawScrews(Layer& panel)
{
    const juce::Point<int> places[] = { { 58, 20 }, { 966, 20 }, { 58, 427 }, { 966, 427 } };
    int i = 0;
    for (auto p : places)
    {
        const Layer s = screw(5.0f, 20.0f + 47.0f * float(i++));
        panel.over(s, p.x - s.width / 2, p.y - s.height / 2);
    }
}

void printLegends(juce::Graphics& g)
{
    g.setColour(cream);
    const auto legend = font(Face::condensedBold, 10.0f).withExtraKerningFactor(0.08f);
    for (const auto& k : L::smallKnobs)
    {
        const auto c = L::centreOf(k.x, k.y, L::knobSize, L::knobSize);
        printKnobScale(g, c, cream);
        g.setColour(cream);
        printCentred(g, k.legend, legend, c.x, float(k.y) - 3.0f);
    }

    // The mode selector: a dot at each position, the heads that sound, and
    // arcs that group the modes without and with the reverb.
    const auto mc = modeCentre();
    const auto small = font(Face::condensedBold, 8.5f);
    for (int i = 0; i < L::modeFrames; ++i)
    {
        const float a = knobAngleDeg(i, L::modeFrames);
        g.fillEllipse(juce::Rectangle<float>(2.4f, 2.4f).withCentre(polar(mc, 36.0f, a)));
        // Keep each label's nearest edge at the same distance from the knob.
        const float w = small.getStringWidthFloat(modeLegends[i]), h = 6.0f;
        const float rad = degToRad(a);
        const float reach = std::abs(std::sin(rad)) * w * 0.5f + std::abs(std::cos(rad)) * h * 0.5f;
        const auto p = polar(mc, 40.5f + reach, a);
        printCentred(g, modeLegends[i], small, p.x, p.y + h * 0.5f);
    }
    const float arcRadius = 64.0f;
    const auto arcFont = font(Face::condensedBold, 8.0f).withExtraKerningFactor(0.12f);
    // An arc over a range of positions, broken where its title sits on it.
    auto titledArc = [&](int first, int last, const juce::String& title) {
        const float step = knobAngleDeg(1, L::modeFrames) - knobAngleDeg(0, L::modeFrames);
        const float from = knobAngleDeg(first, L::modeFrames) - step * 0.35f;
        const float to = knobAngleDeg(last, L::modeFrames) + step * 0.35f;
        const float mid = (from + to) * 0.5f;
        const float halfGap = juce::radiansToDegrees((arcFont.getStringWidthFloat(title) * 0.5f + 4.0f) / arcRadius);
        for (auto [a0, a1] : { std::pair { from, mid - halfGap }, std::pair { mid + halfGap, to } })
        {
            juce::Path path;
            path.addCentredArc(mc.x, mc.y, arcRadius, arcRadius, 0.0f, degToRad(a0), degToRad(a1), true);
            g.strokePath(path, juce::PathStrokeType(0.9f));
        }
        for (float end : { from, to })
            g.drawLine({ polar(mc, arcRadius - 3.0f, end), polar(mc, arcRadius + 0.45f, end) }, 0.9f);
        printOnArc(g, title, arcFont, mc, arcRadius - 2.8f, mid);
    };
    titledArc(0, 3, "ECHO");
    titledArc(4, 10, "ECHO + REVERB");
    printCentred(g, "MODE SELECT", legend, mc.x, float(L::modeKnobY) - 35.0f);

    // Switches: name below, ON and OFF to the left of the lever.
    const auto tiny = font(Face::condensedBold, 8.0f);
    for (const auto& s : { L::drySwitch, L::syncSwitch })
    {
        const auto c = L::centreOf(s.x, s.y, L::leverWidth, L::leverHeight);
        printCentred(g, s.legend, legend, c.x, float(s.y + L::leverHeight) + 9.0f);
        printCentred(g, "ON", tiny, c.x - 22.0f, c.y - 13.0f);
        printCentred(g, "OFF", tiny, c.x - 22.0f, c.y + 19.0f);
    }
    {
        const auto c = L::centreOf(L::mainsX, L::mainsY, L::mainsWidth, L::mainsHeight);
        printCentred(g, "MAINS", legend, c.x, float(L::mainsY) - 4.0f);
        const float leverX = float(L::mainsX) + mainsLeverX, leverY = float(L::mainsY) + mainsCentreY;
        printCentred(g, "ON", tiny, leverX - 2.0f, leverY - 40.0f);
        printCentred(g, "OFF", tiny, leverX - 2.0f, leverY + 55.0f);
    }

    // The meter's peak LED and the program strip.
    printCentred(g, "PEAK", tiny, float(L::ledX) + L::ledLensX, float(L::ledY) + L::ledLensY + 22.0f);
    printCentred(g, "PROGRAM", font(Face::condensedBold, 8.0f).withExtraKerningFactor(0.2f), nameGlass.getCentreX(),
                 100.0f);
}

// A printed sketch of the tape loop and its heads, under the input section.
void printTapePath(juce::Graphics& g)
{
    const juce::Rectangle<float> loop(100.0f, 334.0f, 240.0f, 32.0f);
    const float rollerRadius = loop.getHeight() * 0.5f;
    g.setColour(cream.withAlpha(0.85f));
    // Guide rollers at both ends, the tape wrapped round them.
    for (float cx : { loop.getX() + rollerRadius, loop.getRight() - rollerRadius })
    {
        g.drawEllipse(
            juce::Rectangle<float>(rollerRadius * 1.5f, rollerRadius * 1.5f).withCentre({ cx, loop.getCentreY() }),
            0.8f);
        g.fillEllipse(juce::Rectangle<float>(2.5f, 2.5f).withCentre({ cx, loop.getCentreY() }));
    }
    g.drawRoundedRectangle(loop, rollerRadius, 1.3f);
    // Direction of travel along the top run.
    juce::Path arrow;
    const float ax = loop.getCentreX(), ay = loop.getY();
    arrow.addTriangle(ax - 4.0f, ay, ax + 2.0f, ay - 3.0f, ax + 2.0f, ay + 3.0f);
    g.fillPath(arrow);

    // Heads against the bottom run, with their names below.
    struct Head
    {
        float x;
        const char* name;
    };
    const Head heads[] = { { 140, "ERASE" }, { 172, "WRITE" }, { 210, "1" }, { 236, "2" }, { 262, "3" }, { 288, "4" } };
    const auto tiny = font(Face::condensedBold, 7.0f).withExtraKerningFactor(0.1f);
    for (const auto& h : heads)
    {
        const auto head = juce::Rectangle<float>(9.0f, 7.0f).withCentre({ h.x, loop.getBottom() + 4.2f });
        g.fillRoundedRectangle(head, 1.5f);
        printCentred(g, h.name, tiny, h.x, loop.getBottom() + 16.0f);
    }
    // Capstan and pinch roller.
    const float cx = 314.0f;
    g.fillEllipse(juce::Rectangle<float>(4.0f, 4.0f).withCentre({ cx, loop.getBottom() - 2.5f }));
    g.drawEllipse(juce::Rectangle<float>(8.0f, 8.0f).withCentre({ cx, loop.getBottom() + 4.5f }), 0.8f);
    printCentred(g, "TAPE PATH", font(Face::condensedBold, 8.0f).withExtraKerningFactor(0.3f), loop.getCentreX(),
                 loop.getY() + 20.0f);
}

// Grooves pressed into the plate between the sections: a dark line with a
// lit edge below and to the right.
void drawGrooves(Layer& panel)
{
    auto groove = [&](float x0, float y0, float x1, float y1) {
        juce::Image img(juce::Image::ARGB, panel.width, panel.height, true);
        juce::Graphics g(img);
        g.setColour(juce::Colour(0x66000000));
        g.drawLine(x0, y0, x1, y1, 1.0f);
        g.setColour(juce::Colour(0x22ffffff));
        g.drawLine(x0 + 1.0f, y0 + 1.0f, x1 + 1.0f, y1 + 1.0f, 1.0f);
        panel.over(Layer::fromImage(img));
    };
    groove(363.0f, 118.0f, 363.0f, 388.0f);
    groove(514.0f, 118.0f, 514.0f, 388.0f);
    groove(819.0f, 118.0f, 819.0f, 388.0f);
    groove(60.0f, 392.0f, 964.0f, 392.0f);
}

// Ventilation slots along the bottom of the plate.
void drawVents(Layer& panel)
{
    for (int x = 86; x <= 934; x += 12)
        drawWell(panel, juce::Rectangle<float>(float(x), 405.0f, 4.0f, 17.0f), 2.0f);
}

void drawLogo(juce::Graphics& g)
{
    const auto area = L::logoArea.toFloat();
    const auto name = font(Face::serifBoldItalic, 34.0f);
    const float base = area.getY() + 36.0f;
    juce::GlyphArrangement word;
    word.addLineOfText(name, "Zelvino", area.getX() + 4.0f, base);
    juce::Path outline;
    word.createPath(outline);
    // Chrome lettering: a cool gradient, dark edge, and a soft drop shadow.
    juce::DropShadow(juce::Colours::black.withAlpha(0.6f), 3, { 1, 2 }).drawForPath(g, outline);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff7f2e4), 0.0f, area.getY() + 10.0f,
                                           juce::Colour(0xffb9b2a0), 0.0f, base + 4.0f, false));
    g.fillPath(outline);
    const float wordRight = word.getBoundingBox(0, -1, true).getRight();

    g.setColour(juce::Colour(0xffd2553a));
    g.setFont(font(Face::serifBoldItalic, 20.0f));
    g.drawSingleLineText("Mk2", int(wordRight + 5.0f), int(base));

    g.setColour(cream);
    const auto sub = font(Face::condensedBold, 9.0f).withExtraKerningFactor(0.35f);
    g.setFont(sub);
    g.drawSingleLineText("MAGNETIC TAPE ECHO", int(area.getX() + 7.0f), int(base + 15.0f));
}

} // namespace

juce::Image background()
{
    Layer panel(L::panelWidth, L::panelHeight);
    drawCase(panel);
    drawScrews(panel);
    drawWell(panel, programWell, 4.0f);
    drawWell(panel, panelKeysWell, 4.0f);
    drawVents(panel);
    drawGrooves(panel);

    // Printed ink, then the raised hardware above it.
    {
        juce::Image ink(juce::Image::ARGB, L::panelWidth, L::panelHeight, true);
        juce::Graphics g(ink);
        printLegends(g);
        printTapePath(g);
        drawLogo(g);
        panel.over(Layer::fromImage(ink));
    }
    {
        const Layer bezel = chromeBezel(L::meterWidth, L::meterHeight, 6.0f, 3.0f);
        panel.over(bezel, L::meterX - 10, L::meterY - 10);
        const Layer led = roundBezel(L::ledLensRadius, 9.5f, { 0.30f, 0.035f, 0.03f });
        panel.over(led, int(float(L::ledX) + L::ledLensX - float(led.width) * 0.5f),
                   int(float(L::ledY) + L::ledLensY - float(led.height) * 0.5f));
        const Layer plate = aluminiumPlate(L::makerPlate.getWidth(), L::makerPlate.getHeight());
        panel.over(plate, L::makerPlate.getX() - 6, L::makerPlate.getY() - 6);
    }

    juce::Image image = panel.toImage(false);
    juce::Graphics g(image);
    // The name window's dark glass.
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff0d0f0c), 0.0f, nameGlass.getY(), juce::Colour(0xff050605),
                                           0.0f, nameGlass.getBottom(), false));
    g.fillRoundedRectangle(nameGlass, 2.5f);
    g.setColour(juce::Colour(0x14ffffff));
    g.fillRoundedRectangle(nameGlass.withHeight(nameGlass.getHeight() * 0.45f).reduced(1.5f, 1.0f), 2.0f);
    g.setColour(juce::Colour(0xff2a2d28));
    g.drawRoundedRectangle(nameGlass, 2.5f, 1.0f);

    // Engraved maker's name on the plate under the mains switch.
    const auto plate = L::makerPlate.toFloat();
    const auto maker = font(Face::serifBoldItalic, 14.0f);
    g.setColour(juce::Colour(0x99ffffff));
    printCentred(g, "Velmora", maker, plate.getCentreX() + 0.6f, plate.getCentreY() + 5.6f);
    g.setColour(juce::Colour(0xff2b2a27));
    printCentred(g, "Velmora", maker, plate.getCentreX(), plate.getCentreY() + 5.0f);

    // The unlit meter face fills the window exactly as the lamp layer's first frame.
    g.drawImageAt(meterFace(false), L::meterX, L::meterY);
    return image;
}

} // namespace art
