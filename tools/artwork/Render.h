// Small rendering toolkit for the artwork generator: float colours, a fixed
// light, supersampled per-pixel surfaces, blur, shadows and value noise.
// Everything is deterministic: no clocks, no unseeded randomness.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <functional>
#include <vector>

namespace art
{

constexpr float kPi = 3.14159265358979f;

inline float clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float mix(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline float smooth(float e0, float e1, float x)
{
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
inline float degToRad(float d)
{
    return d * kPi / 180.0f;
}

struct V3
{
    float x = 0, y = 0, z = 0;
    V3 operator+(V3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    V3 operator-(V3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    V3 operator*(float s) const { return { x * s, y * s, z * s }; }
    V3 operator*(V3 o) const { return { x * o.x, y * o.y, z * o.z }; }
    float dot(V3 o) const { return x * o.x + y * o.y + z * o.z; }
    float length() const { return std::sqrt(dot(*this)); }
    V3 normalised() const
    {
        const float l = length();
        return l > 0 ? *this * (1.0f / l) : V3 { 0, 0, 1 };
    }
};

inline V3 mix(V3 a, V3 b, float t)
{
    return a + (b - a) * t;
}
inline V3 rgb(juce::uint32 argb)
{
    return { ((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f, (argb & 0xff) / 255.0f };
}

// Screen coordinates: x right, y down, z towards the viewer. Every picture is
// lit by the same lamp, above and to the left of the panel.
const V3 kLight = V3 { -0.42f, -0.62f, 0.66f }.normalised();
// Where shadows fall on the panel, in pixels per pixel of height.
constexpr float kShadowDx = 0.55f, kShadowDy = 0.8f;

// A straight (not premultiplied) colour with alpha.
struct RGBA
{
    V3 c;
    float a = 0;
};

// A premultiplied float picture, the working format of the generator.
class Layer
{
public:
    Layer() = default;
    Layer(int w, int h) : width(w), height(h), px(size_t(w * h)) {}

    int width = 0, height = 0;
    struct P
    {
        float r = 0, g = 0, b = 0, a = 0;
    };
    std::vector<P> px;

    P& at(int x, int y) { return px[size_t(y * width + x)]; }
    const P& at(int x, int y) const { return px[size_t(y * width + x)]; }

    // Source-over of another layer placed at (dx, dy), scaled by opacity.
    void over(const Layer& src, int dx = 0, int dy = 0, float opacity = 1.0f);
    // Multiplies the alpha (and so the colour) of every pixel.
    void fade(float f);
    // A shadow made from this layer's alpha: colour c, blurred, scaled by strength.
    Layer shadow(V3 c, float blurRadius, float strength) const;
    // Gaussian blur of all four channels.
    void blur(float radius);

    juce::Image toImage(bool withAlpha) const;
    static Layer fromImage(const juce::Image& image);
};

// Renders a w x h layer by sampling fn at n x n points per pixel. fn gets the
// sample's position in pixel units (pixel centres at +0.5) and returns a
// straight colour with coverage alpha.
Layer renderSurface(int w, int h, int n, const std::function<RGBA(float x, float y)>& fn);

// Lighting of one surface point with normal nrm.
struct Material
{
    V3 albedo { 0.5f, 0.5f, 0.5f };
    float ambient = 0.35f;
    float diffuse = 0.75f;
    float specular = 0.25f;
    float shininess = 30.0f;
    float mirror = 0.0f; // 0 = painted, 1 = chrome reflecting the room
};
V3 shade(const Material& m, V3 nrm);

// Common finishes: paint or plastic of a colour, and polished chrome.
Material paintFinish(V3 colour, float specular, float shininess, float ambient = 0.32f, float diffuse = 0.8f);
Material chromeFinish();

// An object over its shadows on the panel: a soft one cast towards (dx, dy)
// and a tight one where it touches.
Layer withShadow(const Layer& object, float dx, float dy, float blur, float strength);
// What a mirror-like surface with normal nrm reflects: a bright ceiling with
// the lamp in it, a dim room below.
V3 environment(V3 nrm);

// Normal of a surface sloping by 'slope' (height per pixel) in direction (dx, dy).
inline V3 slopeNormal(float dx, float dy, float slope)
{
    return V3 { -dx * slope, -dy * slope, 1.0f }.normalised();
}

// Value noise, fixed by its seed; about one feature per unit.
float noise2(float x, float y, int seed);
float fbm(float x, float y, int seed, int octaves);
// A hash of integers to [0, 1).
float hash01(int x, int y, int seed);

} // namespace art
