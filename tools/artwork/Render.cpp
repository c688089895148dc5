/*
 * Provides floating-point, premultiplied RGBA layers and the shading helpers used to paint them. A
 * Layer is composited with over, softened with blur, and given a dark copy by shadow or
 * withShadow, and it moves to and from juce::Image with toImage and fromImage. renderSurface
 * samples a colour function several times per pixel to build a layer, with shade and environment
 * lighting surfaces by their normals. hash01, noise2 and fbm give deterministic noise for texture
 * and for the dither applied when the layer becomes bytes.
 */
#include "Render.h"

#include <algorithm>

namespace art
{

// Source-over with premultiplied pixels: opacity scales the source's colour and alpha, and the
// destination keeps 1 - alpha of itself. For example, a source alpha of 0.5 at opacity 1 leaves
// half the destination showing. Source pixels that fall outside this layer are dropped.
void Layer::over(const Layer& src, int dx, int dy, float opacity)
{
    for (int y = 0; y < src.height; ++y)
    {
        const int ty = y + dy;
        if (ty < 0 || ty >= height)
            continue;
        for (int x = 0; x < src.width; ++x)
        {
            const int tx = x + dx;
            if (tx < 0 || tx >= width)
                continue;
            const P& s = src.at(x, y);
            P& d = at(tx, ty);
            const float sa = s.a * opacity;
            const float k = 1.0f - sa;
            d.r = s.r * opacity + d.r * k;
            d.g = s.g * opacity + d.g * k;
            d.b = s.b * opacity + d.b * k;
            d.a = sa + d.a * k;
        }
    }
}

// Scaling the colour and the alpha together keeps the pixels premultiplied.
void Layer::fade(float f)
{
    for (auto& p : px)
    {
        p.r *= f;
        p.g *= f;
        p.b *= f;
        p.a *= f;
    }
}

// Sigma is half the radius, but at least 0.3, and the taps reach three sigma each way, normalised
// to sum to 1. Radius 4 gives sigma 2, n = 6 and 13 taps.
static std::vector<float> gaussianKernel(float radius)
{
    const float sigma = std::max(0.3f, radius * 0.5f);
    const int n = std::max(1, int(std::ceil(sigma * 3.0f)));
    std::vector<float> k(size_t(2 * n + 1));
    float sum = 0;
    for (int i = -n; i <= n; ++i)
    {
        k[size_t(i + n)] = std::exp(-float(i * i) / (2.0f * sigma * sigma));
        sum += k[size_t(i + n)];
    }
    for (auto& v : k)
        v /= sum;
    return k;
}

// A separable Gaussian: a horizontal pass into tmp, then a vertical pass back into px.
void Layer::blur(float radius)
{
    if (radius <= 0.0f || width == 0 || height == 0)
        return;
    const auto k = gaussianKernel(radius);
    const int n = int(k.size() / 2);
    std::vector<P> tmp(px.size());

    auto pass = [&](const std::vector<P>& in, std::vector<P>& out, bool horizontal) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                P acc;
                for (int i = -n; i <= n; ++i)
                {
                    int sx = x, sy = y;
                    (horizontal ? sx : sy) += i;
                    // Weights are not renormalised here, so content near the layer's edges fades
                    // toward transparent.
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                        continue; // transparent outside
                    const P& s = in[size_t(sy * width + sx)];
                    const float w = k[size_t(i + n)];
                    acc.r += s.r * w;
                    acc.g += s.g * w;
                    acc.b += s.b * w;
                    acc.a += s.a * w;
                }
                out[size_t(y * width + x)] = acc;
            }
    };
    pass(px, tmp, true);
    pass(tmp, px, false);
}

// The copy keeps only the coverage: its alpha is the source alpha times strength, with colour c
// premultiplied by that alpha.
Layer Layer::shadow(V3 c, float blurRadius, float strength) const
{
    Layer s(width, height);
    for (size_t i = 0; i < px.size(); ++i)
    {
        const float a = px[i].a * strength;
        s.px[i] = { c.x * a, c.y * a, c.z * a, a };
    }
    s.blur(blurRadius);
    return s;
}

// Dither d lies in [0.25, 0.75). For v = 0.5, 127.5 + d floors to 127 or 128, depending on the
// pixel.
static juce::uint8 toByte(float v, float dither)
{
    return (juce::uint8) juce::jlimit(0, 255, int(std::floor(v * 255.0f + dither)));
}

juce::Image Layer::toImage(bool withAlpha) const
{
    juce::Image image(withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true);
    juce::Image::BitmapData data(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const P& p = at(x, y);
            // A fixed dither pattern keeps soft gradients free of bands.
            const float d = 0.25f + 0.5f * hash01(x, y, 977);
            const float a = clamp01(p.a);
            if (withAlpha)
            {
                const auto a8 = toByte(a, d);
                // Premultiplied channels may not exceed alpha.
                auto ch = [&](float v) { return (juce::uint8) std::min<int>(a8, toByte(clamp01(v), d)); };
                auto* pixel = reinterpret_cast<juce::PixelARGB*>(data.getPixelPointer(x, y));
                pixel->setARGB(a8, ch(p.r), ch(p.g), ch(p.b));
            }
            else
            {
                auto* pixel = reinterpret_cast<juce::PixelRGB*>(data.getPixelPointer(x, y));
                pixel->setARGB(255, toByte(clamp01(p.r), d), toByte(clamp01(p.g), d), toByte(clamp01(p.b), d));
            }
        }
    return image;
}

Layer Layer::fromImage(const juce::Image& image)
{
    Layer l(image.getWidth(), image.getHeight());
    juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
        {
            // getPixelColour un-premultiplies; the layer keeps premultiplied values.
            const auto c = data.getPixelColour(x, y);
            const float a = c.getFloatAlpha();
            l.at(x, y) = { c.getFloatRed() * a, c.getFloatGreen() * a, c.getFloatBlue() * a, a };
        }
    return l;
}

// Takes n x n samples per pixel at sub-pixel centres; with n = 2 the offsets are 0.25 and 0.75.
// Each colour is weighted by its clamped alpha, so the average is premultiplied and partial
// coverage gives partial alpha.
Layer renderSurface(int w, int h, int n, const std::function<RGBA(float, float)>& fn)
{
    Layer l(w, h);
    const float inv = 1.0f / float(n * n);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            Layer::P acc;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                {
                    const RGBA s = fn(float(x) + (float(i) + 0.5f) / float(n), float(y) + (float(j) + 0.5f) / float(n));
                    const float a = clamp01(s.a);
                    acc.r += s.c.x * a;
                    acc.g += s.c.y * a;
                    acc.b += s.c.z * a;
                    acc.a += a;
                }
            l.at(x, y) = { acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv };
        }
    return l;
}

V3 environment(V3 n)
{
    // Reflection of the view direction (0, 0, 1) about the normal.
    const V3 r = n * (2.0f * n.z) - V3 { 0, 0, 1 };
    // up is the negative y component of the reflection.
    const float up = -r.y;
    // Bright ceiling, a lit room behind the viewer, a dark floor; chrome
    // facing sideways catches a darker band at the horizon.
    V3 room = mix(V3 { 0.24f, 0.24f, 0.25f }, V3 { 0.88f, 0.89f, 0.92f }, smooth(-0.55f, 0.6f, up));
    const float side = 1.0f - smooth(0.3f, 0.8f, r.z);
    room = room * (1.0f - 0.25f * side * std::exp(-up * up * 25.0f));
    room = room + V3 { 0.16f, 0.16f, 0.16f } * smooth(0.6f, 1.0f, r.z);
    // The exponent 60 gives a tight lamp highlight; the exponent 6 gives a wider glow around it.
    const float lamp = std::pow(std::max(0.0f, r.dot(kLight)), 60.0f);
    const float spread = std::pow(std::max(0.0f, r.dot(kLight)), 6.0f);
    return room + V3 { 1, 1, 1 } * (1.6f * lamp + 0.3f * spread);
}

V3 shade(const Material& m, V3 n)
{
    const float diff = std::max(0.0f, n.dot(kLight));
    const V3 half = (kLight + V3 { 0, 0, 1 }).normalised();
    const float highlight = m.specular * std::pow(std::max(0.0f, n.dot(half)), m.shininess);
    const float amb = m.ambient * (0.55f + 0.45f * n.z);
    const V3 painted = m.albedo * (amb + m.diffuse * diff) + V3 { 1, 1, 1 } * highlight;
    if (m.mirror <= 0.0f)
        return painted;
    const V3 metal = m.albedo * environment(n) + V3 { 1, 1, 1 } * highlight;
    return mix(painted, metal, m.mirror);
}

Material paintFinish(V3 colour, float specular, float shininess, float ambient, float diffuse)
{
    Material m;
    m.albedo = colour;
    m.ambient = ambient;
    m.diffuse = diffuse;
    m.specular = specular;
    m.shininess = shininess;
    return m;
}

// A mirror weight of 0.85 makes the result mostly the reflected environment; fields not set keep
// the Material defaults.
Material chromeFinish()
{
    Material m;
    m.albedo = { 0.87f, 0.88f, 0.91f };
    m.mirror = 0.85f;
    m.specular = 0.65f;
    m.shininess = 85.0f;
    return m;
}

// The result is the object's size, so an offset shadow is cut off at the edges. A soft offset
// shadow and a tight one-pixel contact shadow both go under the object.
Layer withShadow(const Layer& object, float dx, float dy, float blur, float strength)
{
    Layer out(object.width, object.height);
    out.over(object.shadow({ 0, 0, 0 }, blur, strength), int(std::lround(dx)), int(std::lround(dy)));
    out.over(object.shadow({ 0, 0, 0 }, 1.0f, strength * 0.7f), 1, 1);
    out.over(object);
    return out;
}

float hash01(int x, int y, int seed)
{
    // The same inputs always give the same value; the low 24 bits are scaled into [0, 1).
    juce::uint32 h = juce::uint32(x) * 0x8da6b343u ^ juce::uint32(y) * 0xd8163841u ^ juce::uint32(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / float(0x1000000);
}

float noise2(float x, float y, int seed)
{
    // floor keeps negative coordinates right: x = -0.5 gives cell -1 with tx = 0.5.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = x - fx, ty = y - fy;
    // The weights 3t² - 2t³ make the blend between lattice hashes smooth at cell borders; at t =
    // 0.5 the weight is 0.5.
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return mix(mix(a, b, sx), mix(c, d, sx), sy);
}

// Each octave has a frequency about twice the last and half its amplitude, with its own seed. The
// sum is divided by the total amplitude, so three octaves divide by 0.875 and the result stays in
// [0, 1).
float fbm(float x, float y, int seed, int octaves)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i)
    {
        sum += amp * noise2(x, y, seed + i * 101);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

} // namespace art
