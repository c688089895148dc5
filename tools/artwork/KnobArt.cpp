#include "KnobArt.h"

#include "Layout.h"
#include "Parallel.h"
#include "Surface.h"

namespace art
{

float knobAngleDeg(int frame, int numFrames)
{
    return layout::knobStartDeg + layout::knobSweepDeg * float(frame) / float(numFrames - 1);
}

namespace
{

const V3 bakelite { 0.055f, 0.052f, 0.050f };
const V3 cream { 0.93f, 0.89f, 0.78f };

// Position relative to the knob's centre, turned into the knob's own frame:
// v points along the pointer, u to its right.
struct KnobPoint
{
    float r, u, v, phi;
};

KnobPoint knobPoint(float dx, float dy, float angleRad)
{
    const float s = std::sin(angleRad), c = std::cos(angleRad);
    KnobPoint k;
    k.r = std::sqrt(dx * dx + dy * dy);
    k.u = dx * c + dy * s;
    k.v = dx * s - dy * c;
    k.phi = std::atan2(k.u, k.v);
    return k;
}

// The skirt, shared by both knobs: a black cone with a rolled edge and a cream
// pointer line. Returns false outside the skirt's radius.
bool skirt(const KnobPoint& k, float outer, float inner, SurfacePoint& p)
{
    if (k.r > outer)
        return false;
    p.inside = true;
    const float roll = smooth(outer - 1.6f, outer, k.r);
    p.height = 1.2f + (outer - k.r) * 0.22f - 1.1f * roll * roll;
    const bool line = std::abs(k.u) < 0.85f && k.v > inner + 0.6f && k.v < outer - 0.7f;
    p.material = line ? paintFinish(cream, 0.15f, 12.0f) : paintFinish(bakelite, 0.45f, 22.0f);
    return true;
}

// The aluminium insert: spun metal, its brushing lit in a bow-tie towards the lamp.
Material spunAluminium(float dx, float dy, float r, float radius)
{
    const float psi = std::atan2(dy, dx);
    const float lamp = std::atan2(kLight.y, kLight.x);
    const float bow = std::pow(std::abs(std::cos(psi - lamp)), 8.0f);
    const float rings = noise2(r * 7.0f, 3.5f, 71) - 0.5f;
    const float tone = 0.70f + 0.30f * bow * smooth(0.0f, radius, r) + 0.06f * rings;
    Material m = paintFinish(V3 { 0.95f, 0.96f, 0.98f } * tone, 0.35f, 60.0f, 0.55f, 0.55f);
    m.mirror = 0.25f;
    return m;
}

} // namespace

Layer smallKnob(float angleDeg)
{
    constexpr int size = layout::knobSize;
    constexpr float centre = size * 0.5f;
    constexpr float outer = 22.5f, wall = 16.0f, capRadius = 12.0f;
    const float angle = degToRad(angleDeg);

    const HeightField field = [=](float x, float y) {
        const float dx = x - centre, dy = y - centre;
        const KnobPoint k = knobPoint(dx, dy, angle);
        SurfacePoint p;
        if (k.r > wall)
        {
            skirt(k, outer, wall, p);
            return p;
        }
        p.inside = true;
        if (k.r > capRadius)
        {
            // The grip: the body's rounded top edge, cut by 30 flutes that turn with the knob.
            const float edge = (k.r - capRadius) / (wall - capRadius);
            const float flute = 0.5f + 0.5f * std::cos(k.phi * 30.0f);
            p.height = 7.0f - 1.8f * edge * edge - 0.9f * flute * smooth(0.1f, 0.7f, edge);
            p.material = paintFinish(bakelite * (0.8f + 0.4f * (1.0f - flute)), 0.55f, 30.0f);
            return p;
        }
        // The cap, slightly dished, with a bevel at its edge.
        const float bevel = smooth(capRadius - 1.1f, capRadius, k.r);
        p.height = 7.2f + 0.004f * k.r * k.r - 0.9f * bevel;
        p.material = spunAluminium(dx, dy, k.r, capRadius);
        if (std::abs(k.u) < 0.75f && k.v > 3.0f && k.v < capRadius - 1.2f)
        {
            p.material = paintFinish({ 0.06f, 0.06f, 0.06f }, 0.1f, 10.0f);
            p.height -= 0.25f;
        }
        return p;
    };

    SurfaceOptions options;
    options.shadowReach = 6.0f;
    Layer knob = renderField(size, size, 4, field, options);

    return withShadow(knob, 5.0f * kShadowDx, 5.0f * kShadowDy, 5.0f, 0.8f);
}

Layer modeKnob(float angleDeg)
{
    constexpr int size = layout::modeKnobSize;
    constexpr float centre = size * 0.5f;
    constexpr float outer = 30.0f;
    const float angle = degToRad(angleDeg);

    // The pointer bar: a tapered capsule along the pointer axis.
    auto barDistance = [](float u, float v) {
        constexpr float v0 = -20.0f, v1 = 24.5f, r0 = 8.5f, r1 = 3.4f;
        const float t = clamp01((v - v0) / (v1 - v0));
        const float along = v0 + t * (v1 - v0);
        const float radius = mix(r0, r1, t);
        return std::sqrt(u * u + (v - along) * (v - along)) - radius;
    };

    const HeightField field = [=](float x, float y) {
        const float dx = x - centre, dy = y - centre;
        const KnobPoint k = knobPoint(dx, dy, angle);
        SurfacePoint p;
        const float d = barDistance(k.u, k.v);
        if (k.r > outer && d > 0.0f)
            return p;
        p.inside = true;
        // A spun aluminium disc with a rolled edge and an engraved index line...
        const float roll = smooth(outer - 2.2f, outer, k.r);
        p.height = 3.0f - 2.2f * roll * roll;
        p.material = spunAluminium(dx, dy, k.r, outer);
        if (std::abs(k.u) < 0.7f && k.v > outer - 5.0f && k.v < outer - 0.8f)
            p.material = paintFinish({ 0.06f, 0.06f, 0.06f }, 0.1f, 10.0f);
        // ...under a black pointer bar with a cream inlay towards its tip.
        if (d < 0.0f)
        {
            const float rise = smooth(0.0f, 3.4f, -d);
            p.height = 3.2f + 6.0f * std::sqrt(rise);
            const bool inlay = std::abs(k.u) < 1.0f && k.v > 5.0f && k.v < 22.5f;
            p.material = inlay ? paintFinish(cream, 0.25f, 14.0f) : paintFinish(bakelite, 0.85f, 26.0f);
        }
        return p;
    };

    SurfaceOptions options;
    options.shadowReach = 9.0f;
    Layer knob = renderField(size, size, 4, field, options);

    return withShadow(knob, 7.5f * kShadowDx, 7.5f * kShadowDy, 6.0f, 0.8f);
}

Layer stackFrames(const std::vector<Layer>& frames)
{
    const int w = frames.front().width, h = frames.front().height;
    Layer strip(w, h * int(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i)
        strip.over(frames[i], 0, int(i) * h);
    return strip;
}

juce::Image smallKnobStrip()
{
    std::vector<Layer> frames(layout::knobFrames);
    parallelFor(layout::knobFrames, [&](int i) { frames[size_t(i)] = smallKnob(knobAngleDeg(i, layout::knobFrames)); });
    return stackFrames(frames).toImage(true);
}

juce::Image modeKnobStrip()
{
    std::vector<Layer> frames(layout::modeFrames);
    parallelFor(layout::modeFrames, [&](int i) { frames[size_t(i)] = modeKnob(knobAngleDeg(i, layout::modeFrames)); });
    return stackFrames(frames).toImage(true);
}

} // namespace art
