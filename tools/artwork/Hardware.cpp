/*
 * Renders panel hardware: wooden cheeks, a hammer-finish plate, screws, chrome bezels, round lamp
 * bezels and a brushed plate, plus a recessed well cut into an existing layer. Each builder
 * defines a field lambda that returns, for each point, whether it lies inside the part, a height
 * and a material. renderField turns that field into a Layer, and most parts then pass through
 * withShadow. roundRectDistance gives the signed distance for the plate edges, the bezel ring and
 * the well, and drawWell alone edits the pixels of a finished Layer in place.
 */
#include "Hardware.h"

#include "Surface.h"

namespace art
{

namespace
{

// Signed distance from (x, y) to a rounded rectangle (negative inside).
float roundRectDistance(float x, float y, juce::Rectangle<float> r, float corner)
{
    // Shrinks the rectangle by the corner radius, measures the distance to that core, then
    // subtracts the corner. For a 100 × 50 rectangle at the origin with corner 5: at the centre qx
    // = −45 and qy = −20, giving −20 − 5 = −25 (inside). At (105, 25) qx = 10, giving 10 − 5 = 5
    // outside.
    const float hw = r.getWidth() * 0.5f, hh = r.getHeight() * 0.5f;
    const float qx = std::abs(x - r.getCentreX()) - (hw - corner);
    const float qy = std::abs(y - r.getCentreY()) - (hh - corner);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - corner;
}

} // namespace

Layer woodCheek(int w, int h, bool roundedOnRight, int seed)
{
    const auto field = [=](float x, float y) {
        SurfacePoint p;
        // Points beyond the w × h box return the default point, which counts as outside.
        if (x < 0 || y < 0 || x > float(w) || y > float(h))
            return p;
        p.inside = true;
        // Distance from the rounded outer edge and from the square inner edge.
        const float outer = roundedOnRight ? float(w) - x : x;
        const float inner = roundedOnRight ? x : float(w) - x;
        const float round = 16.0f;
        const float t = clamp01(outer / round);
        // A quarter-circle profile over the first 16 px from the rounded edge: 0 at the edge and 6
        // at 16 px in. Halfway in, t = 0.5 gives 6·√0.75 ≈ 5.2.
        float height = 6.0f * std::sqrt(1.0f - (1.0f - t) * (1.0f - t));
        // Sinks the surface by up to 1.5 near the square inner edge, and the next line does the
        // same near the top and bottom ends.
        height -= 1.5f * (1.0f - smooth(0.0f, 2.0f, inner));
        height -= 1.5f * (1.0f - smooth(0.0f, 2.5f, std::min(y, float(h) - y)));
        p.height = height;

        // Walnut: straight grain along the cheek, wandering a little, with pores.
        const float wander = 10.0f * fbm(x * 0.03f, y * 0.0035f, seed, 3)
                             + 2.5f * fbm(x * 0.2f, y * 0.02f, seed + 5, 2);
        // The phase (0.55x)·2π/5.5 repeats every 10 px in x, so the grain lines run along y, bent
        // by wander.
        const float bands = 0.5f + 0.5f * std::sin((x * 0.55f + wander) * 2.0f * kPi / 5.5f);
        const float figure = fbm(x * 0.08f, y * 0.006f, seed + 9, 3);
        const float pores = smooth(0.72f, 0.9f, noise2(x * 1.3f, y * 0.09f, seed + 13));
        V3 c = mix(V3 { 0.17f, 0.095f, 0.05f }, V3 { 0.40f, 0.235f, 0.12f },
                   0.65f * std::pow(bands, 1.6f) + 0.35f * figure);
        // Pores darken the wood by up to 35 %.
        c = c * (1.0f - 0.35f * pores);
        p.material = paintFinish(c, 0.22f, 18.0f, 0.45f, 0.75f);
        return p;
    };
    SurfaceOptions o;
    o.slopeStep = 0.5f;
    return renderField(w, h, 2, field, o);
}

Layer hammerPlate(int w, int h, V3 colour)
{
    const juce::Rectangle<float> plate(0.0f, 0.0f, float(w), float(h));
    const auto field = [=](float x, float y) {
        SurfacePoint p;
        const float d = roundRectDistance(x, y, plate, 5.0f);
        // Everything outside the rectangle with 5-px rounded corners stays outside the plate.
        if (d > 0.0f)
            return p;
        p.inside = true;
        const float dimples = 0.55f * fbm(x * 0.12f, y * 0.12f, 7, 3) + 0.12f * noise2(x * 0.7f, y * 0.7f, 9);
        const float edge = smooth(-3.0f, 0.0f, d);
        // edge climbs toward 1 over the last 3 px inside the border. The height therefore falls by
        // up to 2 there, and the plate rolls down at its rim.
        p.height = dimples - 2.0f * edge * edge;
        // Broad, faint clouding of the paint.
        const float cloud = 0.94f + 0.1f * fbm(x * 0.01f, y * 0.01f, 17, 3);
        p.material = paintFinish(colour * cloud, 0.06f, 14.0f, 0.55f, 0.6f);
        return p;
    };
    SurfaceOptions o;
    o.slopeStep = 0.6f;
    Layer l = renderField(w, h, 2, field, o);
    // The lamp is to the upper left: the plate is a little brighter there,
    // except in the shadow that the left cheek and the top rail cast on it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Darkening is strongest at the top-left corner, where the factor is 1 − 0.45 − 0.35 =
            // 0.2 at (0, 0). It fades within a few pixels of the left and top edges.
            const float shadow = 1.0f - 0.45f * std::exp(-float(x) / 4.0f) - 0.35f * std::exp(-float(y) / 3.0f);
            // The lamp term runs from 1.1 at the top-left to 1.1 − 0.2 = 0.9 at the bottom-right.
            // It scales the already rendered pixels.
            const float f = shadow * (1.1f - 0.2f * (0.6f * float(x) / float(w) + 0.4f * float(y) / float(h)));
            auto& px = l.at(x, y);
            px.r *= f;
            px.g *= f;
            px.b *= f;
        }
    return l;
}

Layer screw(float radius, float slotDeg)
{
    // ceil(2r) plus 8 px leaves a 4-px margin on each side of the head.
    const int size = int(std::ceil(radius * 2.0f)) + 8;
    const float c = float(size) * 0.5f;
    const float s = std::sin(degToRad(slotDeg)), co = std::cos(degToRad(slotDeg));
    const auto field = [=](float x, float y) {
        SurfacePoint p;
        const float dx = x - c, dy = y - c;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r > radius)
            return p;
        p.inside = true;
        const float t = r / radius;
        p.height = 2.0f * std::sqrt(std::max(0.0f, 1.0f - t * t)) + 0.4f;
        p.material = chromeFinish();
        p.material.albedo = { 0.72f, 0.72f, 0.70f };
        p.material.mirror = 0.6f;
        // across is the offset along the slotDeg direction, and the slot is the band where it is
        // small. The slot therefore runs at right angles to that direction: slotDeg 0 gives a
        // vertical slot.
        const float across = dx * co + dy * s;
        // The slot is 0.32·r wide and stops at 0.92·r, short of the rim. It is cut 1.6 deep and
        // darkened to 35 % of the albedo.
        if (std::abs(across) < radius * 0.16f && r < radius * 0.92f)
        {
            p.height -= 1.6f;
            p.material.albedo = p.material.albedo * 0.35f;
        }
        return p;
    };
    SurfaceOptions o;
    o.slopeStep = 0.25f;
    o.shadowReach = 3.0f;
    const Layer head = renderField(size, size, 4, field, o);
    return withShadow(head, 1.2f, 1.6f, 1.4f, 0.7f);
}

Layer chromeBezel(int w, int h, float rim, float corner)
{
    // The layer adds the rim on each side of the w × h window, plus a 4-px margin on each side.
    const int lw = w + int(2 * rim) + 8, lh = h + int(2 * rim) + 8;
    const juce::Rectangle<float> window(rim + 4.0f, rim + 4.0f, float(w), float(h));
    const auto field = [=](float x, float y) {
        SurfacePoint p;
        const float d = roundRectDistance(x, y, window, corner);
        // Only the ring from the window edge (d = 0) out to d = rim is solid, and the window
        // itself stays empty.
        if (d < 0.0f || d > rim)
            return p;
        p.inside = true;
        const float t = d / rim;
        // The profile is 0 at both edges of the ring and peaks at 0.45·rim halfway across. With
        // rim 10, the top is 4.5 at d = 5.
        p.height = rim * 0.45f * std::pow(std::sin(kPi * t), 0.6f);
        p.material = chromeFinish();
        return p;
    };
    SurfaceOptions o;
    o.slopeStep = 0.3f;
    const Layer bezel = renderField(lw, lh, 3, field, o);
    return withShadow(bezel, 1.5f, 2.2f, 2.0f, 0.6f);
}

Layer roundBezel(float r0, float r1, V3 lensColour)
{
    const int size = int(std::ceil(r1 * 2.0f)) + 8;
    const float c = float(size) * 0.5f;
    const auto field = [=](float x, float y) {
        SurfacePoint p;
        const float r = std::hypot(x - c, y - c);
        if (r > r1)
            return p;
        p.inside = true;
        // The chrome bead lies between r0 and r1. Inside r0 the painted lens domes from height 1
        // at its edge to 2.4 at its centre.
        if (r > r0)
        {
            p.height = beadHeight(r, r0, r1, 1.4f, 1.6f);
            p.material = chromeFinish();
            return p;
        }
        const float t = r / r0;
        p.height = 1.0f + 1.4f * std::sqrt(std::max(0.0f, 1.0f - t * t));
        p.material = paintFinish(lensColour, 0.9f, 70.0f, 0.5f, 0.5f);
        return p;
    };
    SurfaceOptions o;
    o.slopeStep = 0.25f;
    o.shadowReach = 3.0f;
    const Layer ring = renderField(size, size, 4, field, o);
    return withShadow(ring, 1.2f, 1.8f, 1.5f, 0.6f);
}

void drawWell(Layer& target, juce::Rectangle<float> area, float corner)
{
    // The scan box reaches 2 px left of and above the area and 3 px right of and below it, clamped
    // to the layer. That is enough to cover the 1.5-px lip.
    const int x0 = std::max(0, int(area.getX()) - 2), y0 = std::max(0, int(area.getY()) - 2);
    const int x1 = std::min(target.width, int(area.getRight()) + 3);
    const int y1 = std::min(target.height, int(area.getBottom()) + 3);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float d = roundRectDistance(fx, fy, area, corner);
            auto& p = target.at(x, y);
            // Pixels more than 1.5 px outside the area are left untouched.
            if (d > 1.5f)
                continue;
            if (d > -0.5f)
            {
                // The lip: lit where the panel edge faces the lamp (below and right), darker above and left.
                const float below = (fy - area.getCentreY()) / area.getHeight()
                                    + (fx - area.getCentreX()) / area.getWidth() * 0.3f;
                // k ranges from 0.5 to 1.5 depending on how far below the centre the pixel lies.
                // At the bottom middle, below ≈ 0.5 gives 1.5; at the top middle, below ≈ −0.5
                // gives 0.5.
                const float k = below > 0 ? 1.0f + 0.5f * clamp01(below * 2.0f) : 1.0f - 0.5f * clamp01(-below * 2.0f);
                const float cover = 1.0f - smooth(-0.5f, 1.5f, d);
                p.r *= mix(1.0f, k, cover);
                p.g *= mix(1.0f, k, cover);
                p.b *= mix(1.0f, k, cover);
                // Pixels between 0.5 and 1.5 px outside get only the lip shading. Those from −0.5
                // to 0.5 also go on to receive the floor blend below.
                if (d > 0.5f)
                    continue;
            }
            // Inside: a dark floor, shaded near the top and left walls.
            const float top = fy - area.getY(), left = fx - area.getX();
            // The max below keeps shadow from going under 0.2. bottomWall adds a faint lighter
            // band within about a pixel of the bottom wall.
            const float shadow = 1.0f - 0.55f * std::exp(-top / 4.0f) - 0.3f * std::exp(-left / 3.0f);
            const float bottomWall = std::exp(-(area.getBottom() - fy) / 1.2f) * 0.6f;
            const V3 floor = V3 { 0.045f, 0.05f, 0.05f } * std::max(0.2f, shadow)
                             + V3 { 0.16f, 0.17f, 0.16f } * bottomWall;
            // cover comes from smooth(−1, 0.5, d), so the floor blends into the lip across the
            // pixels near the edge rather than starting abruptly.
            const float cover = 1.0f - smooth(-1.0f, 0.5f, d);
            p.r = mix(p.r, floor.x, cover);
            p.g = mix(p.g, floor.y, cover);
            p.b = mix(p.b, floor.z, cover);
        }
}

Layer aluminiumPlate(int w, int h)
{
    // The layer adds 6 px around the plate on every side, so the plate itself starts at (6, 6).
    const int lw = w + 12, lh = h + 12;
    const juce::Rectangle<float> plate(6.0f, 6.0f, float(w), float(h));
    const auto field = [=](float x, float y) {
        SurfacePoint p;
        const float d = roundRectDistance(x, y, plate, 3.0f);
        if (d > 0.0f)
            return p;
        p.inside = true;
        const float edge = smooth(-1.8f, 0.0f, d);
        p.height = 1.5f - 1.2f * edge * edge;
        // x is scaled by 0.015 and y by 2.2, so the brush texture changes quickly down the plate
        // and slowly across it, which gives horizontal streaks.
        const float brush = 0.08f * fbm(x * 0.015f, y * 2.2f, 23, 3) + 0.03f * noise2(x * 0.3f, y * 3.0f, 29);
        p.material = paintFinish(V3 { 0.80f, 0.80f, 0.78f } * (0.86f + brush), 0.3f, 20.0f, 0.5f, 0.6f);
        // Two small rivets.
        for (float rx : { plate.getX() + 5.0f, plate.getRight() - 5.0f })
        {
            // The rivets sit 5 px in from each end, on the vertical centre line. Each is a 1.8-px
            // dome that raises the height by up to 0.8.
            const float r = std::hypot(x - rx, y - plate.getCentreY());
            if (r < 1.8f)
            {
                p.height += 0.8f * std::sqrt(1.0f - (r / 1.8f) * (r / 1.8f));
                p.material.albedo = { 0.7f, 0.7f, 0.68f };
                p.material.specular = 0.8f;
            }
        }
        return p;
    };
    SurfaceOptions o;
    o.slopeStep = 0.3f;
    const Layer l = renderField(lw, lh, 3, field, o);
    return withShadow(l, 1.2f, 1.8f, 1.6f, 0.6f);
}

} // namespace art
