// Height-field surfaces: a function gives the height and the material of
// every point; normals come from the height's slope and the lamp of
// Render.h lights them, with the shadows that higher parts cast.
#pragma once

#include "Render.h"

namespace art
{

struct SurfacePoint
{
    bool inside = false;
    float height = 0; // pixels above the panel
    Material material;
};

using HeightField = std::function<SurfacePoint(float x, float y)>;

struct SurfaceOptions
{
    float slopeStep = 0.3f;    // finite-difference step, pixels
    float shadowReach = 0.0f;  // how far self-shadows are searched, pixels; 0 = none
    float shadowDepth = 0.55f; // how dark a self-shadow is
};

// Height at radius r of a rounded chrome bead (a bezel) between radii r0 and
// r1: from 'base' up by 'rise' at its crest.
inline float beadHeight(float r, float r0, float r1, float base, float rise)
{
    const float t = (r - r0) / (r1 - r0);
    return base + rise * std::pow(std::sin(kPi * t), 0.6f);
}

// The lit colour of one sample of the field (alpha 0 outside).
RGBA litSample(const HeightField& field, float x, float y, const SurfaceOptions& options);

// Renders a whole field into a layer of size w x h with n x n samples per pixel.
Layer renderField(int w, int h, int n, const HeightField& field, const SurfaceOptions& options);

} // namespace art

namespace art
{

// The shadow that a field casts on the panel (height 0) around it: black with
// the shadow's opacity, softened by blurRadius.
Layer castShadow(int w, int h, const HeightField& field, float reach, float strength, float blurRadius);

} // namespace art
