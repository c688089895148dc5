// What the X server shows of a window, its child windows included (the
// plug-in's own window lives inside the host's).
#pragma once

#include <cstdint>
#include <vector>

// Pixels as 0xffRRGGBB, row by row; empty when the window cannot be read.
std::vector<uint32_t> grabWindowPixels(unsigned long window, int width, int height);

// Puts the window above all others.
void raiseWindow(unsigned long window);
