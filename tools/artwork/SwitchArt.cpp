#include "SwitchArt.h"

#include "KnobArt.h"
#include "Layout.h"
#include "Surface.h"

namespace art
{

namespace
{

// A bat-handle toggle seen from the front: a hex nut on a washer, and a
// tapered lever tilted towards the viewer, up or down.
struct Lever
{
    float cx, cy; // pivot
    float scale;  // 1 for the small levers
    bool up;

    SurfacePoint at(float x, float y) const
    {
        SurfacePoint p;
        const float dx = (x - cx) / scale, dy = (y - cy) / scale;
        const float r = std::hypot(dx, dy);

        // Washer and hex nut.
        if (r <= 11.0f)
        {
            p.inside = true;
            p.material = chromeFinish();
            p.material.albedo = { 0.74f, 0.75f, 0.76f };
            p.material.mirror = 0.55f;
            p.height = 1.2f * scale;
            const float hex = std::max(std::abs(dx) * 0.866f + std::abs(dy) * 0.5f, std::abs(dy));
            if (hex <= 7.6f)
            {
                const float chamfer = smooth(5.6f, 7.6f, hex);
                p.height = (4.5f - 1.8f * chamfer) * scale;
                p.material = chromeFinish();
            }
            if (r <= 3.6f)
            {
                // The threaded bush the lever comes out of.
                p.height = (5.0f + 1.2f * std::sqrt(1.0f - (r / 3.6f) * (r / 3.6f))) * scale;
            }
        }

        // The lever: from the pivot to a ball tip, rising towards the viewer.
        const float dir = up ? -1.0f : 1.0f;
        const float length = 21.0f;
        const float along = dy * dir; // 0 at the pivot, length at the tip
        const float t = clamp01(along / length);
        if (along > -1.0f && along < length)
        {
            const float radius = mix(2.4f, 3.4f, t);
            if (std::abs(dx) < radius)
            {
                const float h = (6.0f + 5.0f * t + radius * std::sqrt(1.0f - (dx / radius) * (dx / radius))) * scale;
                if (! p.inside || h > p.height)
                {
                    p.inside = true;
                    p.height = h;
                    p.material = chromeFinish();
                }
            }
        }
        const float tipY = dir * length;
        const float tipR = 4.6f;
        const float d = std::hypot(dx, dy - tipY);
        if (d < tipR)
        {
            const float h = (11.0f + std::sqrt(tipR * tipR - d * d)) * scale;
            if (! p.inside || h > p.height)
            {
                p.inside = true;
                p.height = h;
                p.material = chromeFinish();
            }
        }
        return p;
    }
};

Layer renderLever(int w, int h, const Lever& lever)
{
    const HeightField field = [&](float x, float y) { return lever.at(x, y); };
    SurfaceOptions o;
    o.slopeStep = 0.25f;
    o.shadowReach = 18.0f * lever.scale;
    o.shadowDepth = 0.6f;
    Layer out = castShadow(w, h, field, 24.0f * lever.scale, 0.55f, 1.6f);
    out.over(renderField(w, h, 4, field, o));
    return out;
}

// The jewel pilot lamp in its chrome bezel; lit, it glows past the bezel.
Layer pilotLamp(int w, int h, float cx, float cy, bool lit)
{
    constexpr float lens = 11.0f, rim = 15.5f;
    const HeightField field = [=](float x, float y) {
        SurfacePoint p;
        const float dx = x - cx, dy = y - cy;
        const float r = std::hypot(dx, dy);
        if (r > rim)
            return p;
        p.inside = true;
        if (r > lens)
        {
            p.height = beadHeight(r, lens, rim, 2.0f, 2.5f);
            p.material = chromeFinish();
            return p;
        }
        // A faceted jewel: eight facets around a flat table.
        const float a = std::atan2(dy, dx);
        const float facet = std::cos(std::fmod(a + 2.0f * kPi, kPi / 4.0f) - kPi / 8.0f);
        const float t = r / lens;
        p.height = 2.5f + (t < 0.45f ? 3.0f : 3.0f * (1.0f - (t - 0.45f) / 0.55f) * facet + 0.2f);
        p.material = lit ? paintFinish({ 1.0f, 0.35f, 0.18f }, 0.9f, 80.0f, 1.2f, 0.3f)
                         : paintFinish({ 0.36f, 0.05f, 0.04f }, 0.9f, 80.0f, 0.45f, 0.6f);
        return p;
    };
    SurfaceOptions o;
    o.slopeStep = 0.25f;
    Layer lamp(w, h);
    lamp.over(castShadow(w, h, field, 8.0f, 0.5f, 1.5f));
    lamp.over(renderField(w, h, 4, field, o));
    if (lit)
    {
        // Light from inside the jewel: a hot core and a halo round the bezel.
        Layer glow = renderSurface(w, h, 2, [=](float x, float y) {
            const float r = std::hypot(x - cx, y - cy);
            if (r < lens)
                return RGBA { { 1.0f, 0.85f, 0.55f }, 0.75f * std::exp(-r / 4.0f) };
            const float halo = 0.45f * std::exp(-(r - lens) / 7.0f) * (1.0f - smooth(28.0f, 36.0f, r));
            return RGBA { { 1.0f, 0.3f, 0.12f }, r < rim ? halo * 0.5f : halo };
        });
        lamp.over(glow);
    }
    return lamp;
}

} // namespace

juce::Image leverStrip()
{
    constexpr int w = layout::leverWidth, h = layout::leverHeight;
    std::vector<Layer> frames;
    for (bool up : { false, true })
        frames.push_back(renderLever(w, h, Lever { float(w) * 0.5f, float(h) * 0.5f, 1.12f, up }));
    return stackFrames(frames).toImage(true);
}

juce::Image mainsStrip()
{
    constexpr int w = layout::mainsWidth, h = layout::mainsHeight;
    std::vector<Layer> frames;
    for (bool on : { false, true })
    {
        Layer frame = renderLever(w, h, Lever { mainsLeverX, mainsCentreY, 1.45f, on });
        frame.over(pilotLamp(w, h, mainsLampX, mainsCentreY, on));
        frames.push_back(std::move(frame));
    }
    return stackFrames(frames).toImage(true);
}

} // namespace art
