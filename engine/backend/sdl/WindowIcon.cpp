// A burger on a rounded tile: bun, lettuce, cheese, patty, bun.
#include "WindowIcon.h"

#include <cairo.h>

#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
// Draws a layered picture with cairo and delivers it on a caller's context, as an image surface or
// as a PNG file. The PNG path builds on the surface path, which builds on the drawing routine.
// Shapes are painted back to front, so later ones cover earlier ones.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Channels are given as 0..255. Filling also clears the path, so the next shape starts empty.
void fill(cairo_t* cr, double r, double g, double b) {
    cairo_set_source_rgb(cr, r / 255, g / 255, b / 255);
    cairo_fill(cr);
}
}  // namespace

void drawWindowIcon(cairo_t* cr, int size) {
    cairo_save(cr);
    // Coordinates below are on a 100-unit square: at size 50 the tile's 2..98 becomes 1..49.
    cairo_scale(cr, size / 100.0, size / 100.0);
    roundedRect(cr, 2, 2, 96, 96, 20);
    fill(cr, 255, 214, 120);
    // Top bun: a dome.
    cairo_move_to(cr, 16, 46);
    cairo_curve_to(cr, 16, 14, 84, 14, 84, 46);
    cairo_close_path(cr);
    fill(cr, 222, 132, 52);
    for (double x : {34.0, 50.0, 64.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, 31 + (x == 50.0 ? -4 : 0));
        cairo_scale(cr, 1, 0.5);
        cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
        // The path keeps its squashed shape, 3 wide by 1.5 high in radius, because points are
        // transformed when added.
        cairo_restore(cr);
        fill(cr, 255, 240, 200);
    }
    // Lettuce: a wavy band.
    cairo_move_to(cr, 12, 48);
    // Eight waves of 9.5 run from x = 12 to 88, where the straight top edge takes over.
    for (int i = 0; i < 8; ++i)
        cairo_curve_to(cr, 12 + i * 9.5 + 3, 58, 12 + i * 9.5 + 6, 58, 12 + (i + 1) * 9.5, 48);
    cairo_line_to(cr, 88, 46);
    cairo_line_to(cr, 12, 46);
    cairo_close_path(cr);
    fill(cr, 96, 176, 64);
    // Cheese: a slice with a drip.
    cairo_move_to(cr, 18, 52);
    cairo_line_to(cr, 82, 52);
    cairo_line_to(cr, 70, 64);
    cairo_line_to(cr, 60, 58);
    cairo_line_to(cr, 18, 58);
    cairo_close_path(cr);
    fill(cr, 250, 196, 40);
    // Patty.
    roundedRect(cr, 16, 57, 68, 12, 6);
    fill(cr, 110, 58, 30);
    // Bottom bun.
    roundedRect(cr, 18, 70, 64, 14, 6);
    fill(cr, 222, 132, 52);
    cairo_restore(cr);
}

cairo_surface_t* newWindowIconSurface(int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawWindowIcon(cr, size);
    cairo_destroy(cr);
    // Finishes pending drawing before a caller reads the pixels directly.
    cairo_surface_flush(surface);
    return surface;
}

bool writeWindowIconPng(const std::string& path, int size) {
    cairo_surface_t* surface = newWindowIconSurface(size);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Released before the status check, so failure frees it too.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        log("icon: cannot write \"%s\": %s", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace engine
