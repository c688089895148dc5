/*
 * Turns a height field into pixels. litSample gets a point's normal from central differences of
 * its height, shades it, and darkens it where a higher part of the field blocks the lamp.
 * renderField runs litSample over a supersampled layer. castShadow marches the same lamp ray from
 * the panel at height 0 and turns the hits into a blurred black layer that is drawn under the
 * field.
 */
#include "Surface.h"

namespace art
{

RGBA litSample(const HeightField& field, float x, float y, const SurfaceOptions& o)
{
    const SurfacePoint p = field(x, y);
    if (! p.inside)
        return {};
    // Neighbours outside the field count as level with this point, so the silhouette edge gets no
    // false cliff in its normal.
    auto heightAt = [&](float px, float py) {
        const SurfacePoint q = field(px, py);
        return q.inside ? q.height : p.height;
    };
    const float e = o.slopeStep;
    const float dx = (heightAt(x + e, y) - heightAt(x - e, y)) / (2.0f * e);
    const float dy = (heightAt(x, y + e) - heightAt(x, y - e)) / (2.0f * e);
    const V3 n = V3 { -dx, -dy, 1.0f }.normalised();
    V3 colour = shade(p.material, n);

    if (o.shadowReach > 0.0f)
    {
        // March towards the lamp; a point of the field above the ray shades this one.
        const float horizontal = std::sqrt(kLight.x * kLight.x + kLight.y * kLight.y);
        // rise is the height gained per pixel moved towards the lamp; with kLight normalised it is
        // about 0.66 / 0.75 = 0.88, and (ux, uy) points up and to the left.
        const float rise = kLight.z / horizontal;
        const float ux = kLight.x / horizontal, uy = kLight.y / horizontal;
        float occlusion = 0;
        // The march starts one step out so the point does not shade itself; a blocker 1.2 px or
        // more above the ray gives full occlusion, and smaller gaps are blended by smooth.
        for (float s = 0.75f; s <= o.shadowReach; s += 0.75f)
        {
            const SurfacePoint q = field(x + ux * s, y + uy * s);
            if (q.inside)
                occlusion = std::max(occlusion, smooth(0.0f, 1.2f, q.height - (p.height + s * rise)));
        }
        colour = colour * (1.0f - o.shadowDepth * occlusion);
    }
    return { colour, 1.0f };
}

Layer renderField(int w, int h, int n, const HeightField& field, const SurfaceOptions& options)
{
    return renderSurface(w, h, n, [&](float x, float y) { return litSample(field, x, y, options); });
}

} // namespace art

namespace art
{

Layer castShadow(int w, int h, const HeightField& field, float reach, float strength, float blurRadius)
{
    const float horizontal = std::sqrt(kLight.x * kLight.x + kLight.y * kLight.y);
    const float rise = kLight.z / horizontal;
    const float ux = kLight.x / horizontal, uy = kLight.y / horizontal;
    Layer shadow = renderSurface(w, h, 2, [&](float x, float y) {
        float occlusion = 0;
        for (float s = 0.5f; s <= reach; s += 0.5f)
        {
            const SurfacePoint q = field(x + ux * s, y + uy * s);
            // A hit is the first field point at least as high as a ray rising from the panel, and
            // it counts in full; the 2 x 2 samples and the blur soften the edge.
            if (q.inside && q.height >= s * rise)
            {
                occlusion = 1.0f;
                break;
            }
        }
        return RGBA { { 0, 0, 0 }, occlusion * strength };
    });
    shadow.blur(blurRadius);
    return shadow;
}

} // namespace art
