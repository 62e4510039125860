// The game's icon, drawn with cairo: the window icon, and the picture the desktop entry
// installs (written by the burgerday-icon build tool).
#pragma once

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Draws the icon into the square [0, size] x [0, size] of the context (y down).
void drawWindowIcon(cairo_t* cr, int size);
// A new ARGB32 image surface of the icon; the caller destroys it.
cairo_surface_t* newWindowIconSurface(int size);
// Writes the icon as a PNG; false (one log line) on failure.
bool writeWindowIconPng(const std::string& path, int size);

}  // namespace engine
