/*
 * Draws the VU meter pictures: a two-frame face strip (unlit, then lit), a needle strip, a glass
 * overlay strip and the LED glow. The face and needle share one geometry. The pivot sits below the
 * picture, and positionOfDb then scaleAngle turn a dB level into a needle angle. This lets the
 * printed ticks and the needle frames line up. coverMask is drawn from the same pivotCover path as
 * the face's housing, so each needle frame is erased exactly where the housing will hide it.
 */
#include "MeterArt.h"

#include "Fonts.h"
#include "KnobArt.h"
#include "Layout.h"

namespace art
{

namespace
{

constexpr int W = layout::meterWidth, H = layout::meterHeight;
// x is the middle of the 121-pixel width. y = 90 lies below the 61-pixel picture, so only the
// upper part of the scale arc shows.
const juce::Point<float> pivot { 60.5f, 90.0f };
constexpr float scaleRadius = 66.0f;
constexpr float halfSweepDeg = 47.0f;

// Angle from straight up, clockwise, of the scale position p (0 = left end, 1 = +3 VU).
float scaleAngle(float p)
{
    // Position 0 maps to -47 degrees, 0.5 to straight up, and 1 to +47 degrees.
    return degToRad(-halfSweepDeg + 2.0f * halfSweepDeg * p);
}

// The scale is linear in amplitude: 0 VU sits 3 dB below the right end.
float positionOfDb(float db)
{
    // +3 dB gives 1. 0 dB gives 10^-0.15 ≈ 0.708, about 19.5 degrees. -20 dB gives about 0.071,
    // near -40 degrees.
    return std::pow(10.0f, (db - 3.0f) / 20.0f);
}

juce::Point<float> onArc(float radius, float angle)
{
    return { pivot.x + radius * std::sin(angle), pivot.y - radius * std::cos(angle) };
}

// The black housing at the bottom of the face that hides the needle's pivot.
juce::Path pivotCover()
{
    juce::Path p;
    // Upper half-disc of radius 38 with its flat side on the pivot line, so its top is at y = 52.
    // The rectangle below covers the bottom 3 rows of the face.
    p.addCentredArc(pivot.x, pivot.y, 38.0f, 38.0f, 0.0f, -kPi * 0.5f, kPi * 0.5f, true);
    p.closeSubPath();
    p.addRectangle(0.0f, 58.0f, float(W), float(H) - 58.0f);
    return p;
}

const juce::Colour ink(0xff1c1a17);
const juce::Colour red(0xffb3261c);

// The printed face under neutral light: paper, scale, numbers and the housing.
juce::Image printedFace()
{
    juce::Image img(juce::Image::ARGB, W, H, true);
    juce::Graphics g(img);
    g.fillAll(juce::Colour(0xfff1e9d2));

    // The red zone, a band just outside the arc from 0 VU to the end.
    {
        juce::Path band;
        const float a0 = scaleAngle(positionOfDb(0.0f)) - kPi * 0.0f, a1 = scaleAngle(1.0f);
        band.addCentredArc(pivot.x, pivot.y, scaleRadius + 2.0f, scaleRadius + 2.0f, 0.0f, a0, a1, true);
        // The inner arc runs back from a1 to a0 and joins the outer one, closing a 2-pixel ring
        // segment over the hot end of the scale.
        band.addCentredArc(pivot.x, pivot.y, scaleRadius, scaleRadius, 0.0f, a1, a0, false);
        band.closeSubPath();
        g.setColour(red);
        g.fillPath(band);
    }
    // The scale line.
    {
        juce::Path arc;
        arc.addCentredArc(pivot.x, pivot.y, scaleRadius, scaleRadius, 0.0f, scaleAngle(0.0f), scaleAngle(1.0f), true);
        g.setColour(ink);
        g.strokePath(arc, juce::PathStrokeType(0.9f));
    }
    // Ticks and numbers.
    struct Mark
    {
        float db;
        const char* text;
    };
    // The -2 mark has an empty label, so it gets a tick only.
    const Mark marks[] = { { -20, "20" }, { -10, "10" }, { -7, "7" }, { -5, "5" }, { -3, "3" }, { -2, "" },
                           { -1, "1" },   { 0, "0" },    { 1, "1" },  { 2, "2" },  { 3, "3" } };
    for (const auto& m : marks)
    {
        const float a = scaleAngle(positionOfDb(m.db));
        const bool hot = m.db > 0.0f;
        g.setColour(hot || m.db == 0.0f ? red : ink);
        // Ticks above 0 dB reach 2 pixels further out, across the red band.
        const auto inner = onArc(scaleRadius - 4.5f, a), outer = onArc(scaleRadius + (hot ? 2.0f : 0.0f), a);
        g.drawLine({ inner, outer }, 1.0f);
        if (*m.text != 0)
        {
            const auto c = onArc(scaleRadius + 7.0f, a);
            g.setFont(font(Face::condensedBold, 8.0f));
            g.drawText(m.text, juce::Rectangle<float>(14.0f, 8.0f).withCentre(c), juce::Justification::centred, false);
        }
    }
    // Minor ticks between -20 and -10.
    for (float db : { -15.0f, -12.0f })
    {
        const float a = scaleAngle(positionOfDb(db));
        g.setColour(ink);
        g.drawLine({ onArc(scaleRadius - 2.5f, a), onArc(scaleRadius, a) }, 0.8f);
    }
    g.setFont(font(Face::condensedBold, 7.0f));
    g.setColour(ink);
    // The signs at the two ends of the scale: the left one in ink, nudged 3 pixels left, and the +
    // in red, nudged 4 pixels right, both 3.5 pixels lower than the numbers.
    g.drawText(juce::String::fromUTF8("\xe2\x80\x93"),
               juce::Rectangle<float>(10, 8).withCentre(onArc(scaleRadius + 7.0f, scaleAngle(0.0f))
                                                        + juce::Point<float>(-3.0f, 3.5f)),
               juce::Justification::centred, false);
    g.setColour(red);
    g.drawText("+",
               juce::Rectangle<float>(10, 8).withCentre(onArc(scaleRadius + 7.0f, scaleAngle(1.0f))
                                                        + juce::Point<float>(4.0f, 3.5f)),
               juce::Justification::centred, false);

    g.setColour(ink);
    g.setFont(font(Face::serifBoldItalic, 13.0f));
    g.drawText("VU", juce::Rectangle<float>(40.0f, 14.0f).withCentre({ pivot.x, 42.0f }), juce::Justification::centred,
               false);

    // The housing, with a lit top edge.
    const auto cover = pivotCover();
    // The housing is filled after the scale and text so it covers anything printed under it.
    g.setColour(juce::Colour(0xff141414));
    g.fillPath(cover);
    g.setColour(juce::Colour(0x55ffffff));
    juce::Path rim;
    rim.addCentredArc(pivot.x, pivot.y, 37.5f, 37.5f, 0.0f, -kPi * 0.5f, kPi * 0.5f, true);
    g.strokePath(rim, juce::PathStrokeType(0.7f));
    return img;
}

// Coverage of the pivot housing per pixel (0..1).
Layer coverMask()
{
    juce::Image img(juce::Image::ARGB, W, H, true);
    juce::Graphics g(img);
    // White fill makes each pixel's alpha the housing's coverage, which needleStrip reads.
    g.setColour(juce::Colours::white);
    g.fillPath(pivotCover());
    return Layer::fromImage(img);
}

} // namespace

juce::Image meterFace(bool lit)
{
    Layer face = Layer::fromImage(printedFace());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            auto& p = face.at(x, y);
            // Paper grain, a multiplier near 1 that varies per pixel, applied to all three
            // channels.
            const float grain = 0.97f + 0.06f * fbm(float(x) * 0.35f, float(y) * 0.35f, 41, 3);
            V3 light;
            if (lit)
            {
                // Two lamps behind the face, low on either side of the pivot.
                const float d1 = std::hypot(float(x) - 34.0f, float(y) - 50.0f);
                const float d2 = std::hypot(float(x) - 87.0f, float(y) - 50.0f);
                const float glow = std::exp(-d1 / 42.0f) + std::exp(-d2 / 42.0f);
                light = V3 { 0.78f, 0.62f, 0.36f } + V3 { 0.42f, 0.38f, 0.22f } * glow;
            }
            else
            {
                // Unlit: neutral grey light, darkened by up to 25% between 30 and 80 pixels from
                // (60.5, 20).
                const float vignette = 1.0f
                                       - 0.25f * smooth(30.0f, 80.0f, std::hypot(float(x) - 60.5f, float(y) - 20.0f));
                light = V3 { 0.60f, 0.59f, 0.55f } * vignette;
            }
            // Only the colour channels are scaled; alpha stays as printed.
            p.r *= light.x * grain;
            p.g *= light.y * grain;
            p.b *= light.z * grain;
        }
    return face.toImage(true);
}

juce::Image meterLampStrip()
{
    juce::Image strip(juce::Image::ARGB, W, H * 2, true);
    juce::Graphics g(strip);
    g.drawImageAt(meterFace(false), 0, 0);
    g.drawImageAt(meterFace(true), 0, H);
    return strip;
}

float needlePosition(int frame)
{
    // Frame 0 rests slightly left of the scale's start. Frames 1 to 96 step evenly from 0 to 1:
    // frame 1 gives 0 and frame 96 gives 95 / 95.
    return frame == 0 ? -0.035f : float(frame - 1) / float(layout::needleFrames - 2);
}

juce::Image needleStrip()
{
    const Layer mask = coverMask();
    std::vector<Layer> frames;
    for (int k = 0; k < layout::needleFrames; ++k)
    {
        const float a = scaleAngle(needlePosition(k));
        juce::Path needle;
        // A slim blade: wider near the pivot, a fine tip.
        const float len = 71.0f;
        // The blade is built pointing up from the origin: 1.9 pixels wide at the pivot, 0.8 at the
        // tip and 71 long. It is then rotated and moved onto the pivot, so its tip passes the
        // scale radius of 66.
        needle.startNewSubPath(-0.95f, 0.0f);
        needle.lineTo(0.95f, 0.0f);
        needle.lineTo(0.4f, -len);
        needle.lineTo(-0.4f, -len);
        needle.closeSubPath();
        needle.applyTransform(juce::AffineTransform::rotation(a).translated(pivot));

        juce::Image img(juce::Image::ARGB, W, H, true);
        {
            juce::Graphics g(img);
            g.setColour(juce::Colour(0xff101010));
            g.fillPath(needle);
        }
        Layer blade = Layer::fromImage(img);
        Layer frame(W, H);
        // The shadow goes down and right by (2, 3) before the blade is laid over it.
        frame.over(blade.shadow({ 0, 0, 0 }, 1.6f, 0.35f), 2, 3);
        frame.over(blade);
        for (size_t i = 0; i < frame.px.size(); ++i)
        {
            // All four channels are scaled by the uncovered fraction, which erases blade and
            // shadow where the housing lies. The needle then seems to pass under the housing even
            // though it is composited above the face.
            const float keep = 1.0f - mask.px[i].a;
            auto& p = frame.px[i];
            p.r *= keep;
            p.g *= keep;
            p.b *= keep;
            p.a *= keep;
        }
        frames.push_back(std::move(frame));
    }
    return stackFrames(frames).toImage(true);
}

juce::Image meterGlassStrip()
{
    Layer glass(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            // The bezel's shadow along the top and left edges of the window.
            const float edge = std::exp(-fy / 3.0f) * 0.55f + std::exp(-fx / 3.0f) * 0.35f
                               + std::exp(-(float(W) - fx) / 2.5f) * 0.15f;
            // A broad reflection across the upper left, and a faint one low on the right.
            const float diag = fx * 0.45f + fy;
            const float sheen = 0.16f * smooth(8.0f, 22.0f, diag) * (1.0f - smooth(30.0f, 48.0f, diag))
                                + 0.06f * smooth(70.0f, 80.0f, diag) * (1.0f - smooth(84.0f, 96.0f, diag));
            const float dark = clamp01(edge);
            // Light is reduced where the edge shadow is dark, so the shadow takes over at the rim.
            const float light = sheen * (1.0f - dark);
            const float a = clamp01(dark + light);
            // Premultiplied: the light part is white, the shadow part black.
            glass.at(x, y) = { light, light, light, a };
        }
    Layer strip(W, H * 2);
    // Only the lower frame receives the glass; nothing is drawn into the upper frame.
    strip.over(glass, 0, H);
    return strip.toImage(true);
}

juce::Image ledGlow()
{
    constexpr int w = layout::ledWidth, h = layout::ledHeight;
    const float cx = layout::ledLensX, cy = layout::ledLensY, r0 = layout::ledLensRadius;
    Layer glow = renderSurface(w, h, 3, [&](float x, float y) {
        const float r = std::hypot(x - cx, y - cy);
        if (r <= r0)
        {
            // The lit lens: a hot core, a glint where the lamp catches the dome.
            const float core = std::exp(-r / 2.6f);
            // Opaque red lens whose core turns towards white near the centre. A small glint sits
            // 2.2 and 2.4 pixels up-left of the centre.
            V3 c = V3 { 0.95f, 0.10f, 0.06f } + V3 { 0.05f, 0.75f, 0.55f } * core;
            const float gx = x - (cx - 2.2f), gy = y - (cy - 2.4f);
            c = c + V3 { 1, 1, 1 } * (0.6f * std::exp(-(gx * gx + gy * gy) / 1.8f));
            return RGBA { c, 1.0f };
        }
        // The halo fades out well inside the picture's edges.
        const float fall = std::exp(-(r - r0) / 8.0f) * 0.75f + std::exp(-(r - r0) / 22.0f) * 0.18f;
        const float edge = 1.0f - smooth(30.0f, 45.0f, r);
        return RGBA { V3 { 1.0f, 0.18f, 0.08f }, fall * edge };
    });
    return glow.toImage(true);
}

} // namespace art
