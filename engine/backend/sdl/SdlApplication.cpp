// The SDL2 window, its frame loop and its input, feeding the director.
#include "SdlApplication.h"
#include "WindowIcon.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/FrameCapture.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
// The longest frame time passed on: after a stall (a dragged window, a debugger) the game
// moves on by one long frame rather than jumping.
constexpr float MAX_FRAME_SECONDS = 0.1f;
}  // namespace

SdlApplication::SdlApplication() = default;

// close() tests each handle before releasing it, so destruction also works for an application that
// never opened or was already closed.
SdlApplication::~SdlApplication() {
    close();
}

namespace {
// A variable set to the empty string counts as unset, so an empty DISPLAY does not pass for a
// display.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL falls back to these when no real display answers; they show nothing.
bool showsNothing(const char* driver) {
    // A null driver name gives false here, before strcmp could read it.
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

// Each failure after the video subsystem starts goes through close(), so a failed open leaves no
// window behind and can be tried again. The error is logged before close(), whose own SDL calls
// could replace the text of SDL_GetError().
bool SdlApplication::open(const Options& options) {
    // A second call keeps the current window and ignores the new options.
    if (window_)
        return true;
    // A driver named on purpose (SDL_VIDEODRIVER) may not need either variable.
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) {
        log("sdl: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        return false;
    }
    // The window's surface goes straight to the display, not through a hidden renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("sdl: no display: %s", SDL_GetError());
        return false;
    }
    // Set as soon as the subsystem is up, because close() uses it to decide whether
    // SDL_QuitSubSystem is owed, even when no window was created.
    ownsVideo_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (showsNothing(driver)) {
        log("sdl: no display (SDL chose the \"%s\" video driver, which shows nothing)", driver);
        close();
        return false;
    }
    presentation_ = options.presentation;
    // At least one pixel each way, so a zero or negative option still gives a valid size.
    const int width = std::max(1, options.width), height = std::max(1, options.height);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        log("sdl: cannot open a %d x %d window: %s", width, height, SDL_GetError());
        close();
        return false;
    }
    // The minimum never exceeds the requested size: a 200 x 400 window gets a minimum of 200 x
    // 180, not 320 x 180.
    if (options.resizable)
        SDL_SetWindowMinimumSize(window_, std::min(width, MIN_WIDTH), std::min(height, MIN_HEIGHT));
    cairo_surface_t* icon = newWindowIconSurface(64);
    // SDL wraps cairo's pixels here without copying them, so the cairo surface must outlive
    // iconSurface. SDL_SetWindowIcon takes its own copy, after which both can go. A failed wrap
    // only costs the icon.
    SDL_Surface* iconSurface = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(icon), 64, 64, 32, cairo_image_surface_get_stride(icon),
        SDL_PIXELFORMAT_ARGB8888);
    if (iconSurface) {
        SDL_SetWindowIcon(window_, iconSurface);
        SDL_FreeSurface(iconSurface);
    }
    cairo_surface_destroy(icon);
    if (presentation_ == Presentation::ACCELERATED_RENDERER)
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Reached with no renderer either because software was asked for or because the accelerated
    // one could not be created. presentation_ is rewritten so that later branches and
    // getPresentation() follow what is really in use.
    if (presentation_ != Presentation::WINDOW_SURFACE && !sdlRenderer_) {
        presentation_ = Presentation::SOFTWARE_RENDERER;
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    // fitToWindow() relies on presentation_ and, outside the surface mode, on sdlRenderer_, so it
    // comes after both are settled and is not called when a needed renderer is absent.
    if ((presentation_ != Presentation::WINDOW_SURFACE && !sdlRenderer_) || !fitToWindow()) {
        log("sdl: cannot open a %d x %d window: %s", width, height, SDL_GetError());
        close();
        return false;
    }
    // From here on the director's drawing reaches present(). The hook holds a bare this, so
    // close() has to remove it before the object goes away.
    Director::getInstance()->setDrawHook([this](Scene* scene) { present(scene); });
    // Clears what an earlier run left, so that a closed application can be opened again.
    quit_ = false;
    presented_ = 0;
    return true;
}

// Sizes everything that depends on the window's pixels: the texture if there is one, the frame,
// the copy of the shown pixels and the director's frame size. It runs at open, on a size change
// and after a fullscreen switch, and may be repeated at an unchanged size.
bool SdlApplication::fitToWindow() {
    int width = 0, height = 0;
    if (presentation_ == Presentation::WINDOW_SURFACE) {
        // The surface is fetched anew because SDL replaces it when the window changes size, which
        // makes an older pointer invalid.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface)
            return false;
        width = surface->w;
        height = surface->h;
    } else {
        if (SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) != 0)
            return false;
        if (texture_)
            SDL_DestroyTexture(texture_);
        // A texture cannot have a zero side, hence the minimum of 1. On failure texture_ becomes
        // null, so the destroyed one is not destroyed again by close().
        texture_ =
            SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              std::max(1, width), std::max(1, height));
        if (!texture_)
            return false;
    }
    width = std::max(1, width);
    height = std::max(1, height);
    // Frames are rendered at the window's size in pixels; the director maps design points
    // and re-fits the design size with its show-all rule.
    if (!frame_ || frame_->getWidth() != width || frame_->getHeight() != height) {
        frame_ = std::make_unique<Renderer>(width, height);
        // Each frame redraws only where the scene changed, and says whether anything did.
        frame_->setDamageTracking(true);
    }
    // The zeros are only a filler of the right size. mustPresent_ makes the next present() send
    // the full height without comparing, which also fills a newly created texture.
    shown_.assign(size_t(width) * size_t(height), 0);
    mustPresent_ = true;
    Director::getInstance()->setFrameSize(Size(float(width), float(height)));
    return true;
}

// Releases in reverse order of creation: the texture belongs to the renderer and the renderer to
// the window. The pointers and the flag are then reset, so a second call finds nothing to release.
void SdlApplication::close() {
    // An application that never opened leaves the director's hook alone, since it may belong to
    // another one.
    if (window_ || ownsVideo_)
        Director::getInstance()->setDrawHook(nullptr);
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (sdlRenderer_)
        SDL_DestroyRenderer(sdlRenderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    texture_ = nullptr;
    sdlRenderer_ = nullptr;
    window_ = nullptr;
    frame_.reset();
    shown_.clear();
    if (ownsVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

void SdlApplication::setFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == isFullscreen())
        return;
    // The size is saved before the switch, while the window still has it. The early return above
    // keeps a repeated request from saving the fullscreen size over it.
    if (fullscreen)
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log("sdl: cannot change to %s: %s", fullscreen ? "fullscreen" : "a window", SDL_GetError());
    // Without a window manager nobody gives the window its old size back.
    if (!fullscreen && windowedWidth_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    // The size event may come later or not at all (same size): fit now as well.
    fitToWindow();
}

bool SdlApplication::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test
    // recognises the mode setFullscreen() uses.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Mouse positions come in window units, while the frame is in pixels, and the two differ on a
// high-density display. With a window 1280 wide and a frame 2560 wide, x = 100 becomes frame pixel
// 200, which the director then maps to a design point.
Vec2 SdlApplication::toDesign(int windowX, int windowY) const {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const Size frame = Director::getInstance()->getFrameSize();
    const Vec2 framePixel(windowX * frame.width / std::max(1, windowW),
                          windowY * frame.height / std::max(1, windowH));
    return Director::getInstance()->convertFrameToDesign(framePixel);
}

void SdlApplication::handleEvent(const SDL_Event& event) {
    Director* director = Director::getInstance();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // touching_ keeps the touch sequence well formed: one began, then moves, then one
            // ended or cancelled. A second press while held, a move with no button down or a stray
            // release is dropped.
            if (event.button.button == SDL_BUTTON_LEFT && !touching_) {
                touching_ = true;
                director->queueTouchBegan(0, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (touching_)
                director->queueTouchMoved(0, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && touching_) {
                touching_ = false;
                director->queueTouchEnded(0, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                fitToWindow();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // What was shown may be gone (uncovered, restored): show it again.
                mustPresent_ = true;
            }
            // A touch cannot survive the window losing the mouse.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && touching_) {
                touching_ = false;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // Clearing touching_ first means that the button's later release does not also end
                // the cancelled touch.
                director->queueTouchCancelled(0, toDesign(x, y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_F11) {
                // Key repeat is ignored, or holding F11 would flip the mode again and again. The
                // break below applies to the release too, so F11 never reaches the back key code.
                if (event.type == SDL_KEYDOWN && !event.key.repeat)
                    setFullscreen(!isFullscreen());
                break;
            }
            if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK)
                break;
            // A handler replaces the director's key events altogether: it runs on release and the
            // press does nothing. Without one, the press is queued once, repeats being skipped,
            // and the release follows.
            if (backKeyHandler_) {
                if (event.type == SDL_KEYUP)
                    backKeyHandler_();
            } else if (event.type == SDL_KEYUP) {
                director->queueKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
            } else if (!event.key.repeat) {
                director->queueKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
            }
            break;
        }
        default:
            break;
    }
}

// Events are drained before the step, so input queued by handleEvent() is already with the
// director when it steps. Drawing happens through the hook that open() installed.
bool SdlApplication::runFrame(float dt) {
    if (!window_)
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    // A quit found among the events ends the loop without another step of the game.
    if (quit_)
        return false;
    // A stall of 0.25 s is passed on as 0.1 s, and a negative dt as 0.
    Director::getInstance()->step(std::clamp(dt, 0.0f, MAX_FRAME_SECONDS));
    // Read again because requestQuit() may have been called during the step.
    return !quit_;
}

// Returns 1 when no window is open and 0 after a normal end.
int SdlApplication::run() {
    if (!window_)
        return 1;
    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!quit_) {
        const uint64_t now = SDL_GetPerformanceCounter();
        // The difference is taken on the integer counter before converting, which keeps short
        // intervals exact. The first frame gets a dt close to zero.
        const float dt = float(double(now - last) / frequency);
        last = now;
        if (!runFrame(dt))
            break;
        // Sleep off what is left of the frame interval.
        const double interval = Director::getInstance()->getAnimationInterval();
        // Counted from the start of this frame, so events, step and drawing are all deducted from
        // the wait. The cast drops the fraction: with an interval of 1/60 s and 4 ms spent, 12.67
        // ms left becomes a delay of 12 ms.
        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < interval)
            SDL_Delay(Uint32((interval - spent) * 1000));
    }
    return 0;
}

// Narrows the work in stages: the renderer's own report of a change, then a comparison of pixels
// by rows, then sending only the span that differs. mustPresent_ bypasses both tests and sends the
// full height.
void SdlApplication::present(Scene* scene) {
    if (!window_ || !frame_)
        return;
    FrameCapture::renderScene(*frame_, scene);
    if (!mustPresent_ && !frame_->frameChanged())
        return;
    // The bars go into the frame before the comparison, so that unchanged bars match shown_ and do
    // not count as a difference.
    paintBars();
    int first = 0, last = frame_->getHeight();
    if (!mustPresent_) {
        changedRows(first, last);
        // The scene was redrawn but came out with the same pixels, so nothing is sent or counted.
        if (first == last)
            return;
    }
    showRows(first, last);
    mustPresent_ = false;
    ++presented_;
}

void SdlApplication::paintBars() {
    const Rect viewport = Director::getInstance()->getViewport();
    const double width = frame_->getWidth(), height = frame_->getHeight();
    // The viewport is y up in frame pixels; cairo rows run down.
    const double x0 = std::round(std::clamp(double(viewport.origin.x), 0.0, width));
    const double x1 =
        std::round(std::clamp(double(viewport.origin.x + viewport.size.width), x0, width));
    // Flips the axis: in a frame 800 high, a viewport at y = 40 with height 720 gives y1 = 800 -
    // 40 = 760 and y0 = 760 - 720 = 40, leaving a bar of 40 rows above and below.
    const double y1 = std::round(std::clamp(height - viewport.origin.y, 0.0, height));
    const double y0 = std::round(std::clamp(y1 - viewport.size.height, 0.0, y1));
    if (x0 <= 0 && y0 <= 0 && x1 >= width && y1 >= height)
        return;
    cairo_t* cr = cairo_create(frame_->getSurface());
    // With the even-odd rule the inner rectangle lies inside two outlines and stays unfilled, so
    // one fill paints the bars and leaves the game's picture alone.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_set_source_rgb(cr, BAR_GREY / 255.0, BAR_GREY / 255.0, BAR_GREY / 255.0);
    cairo_fill(cr);
    cairo_destroy(cr);
}

// Finds one span by closing in from both ends. If only rows 100 and 300 differ, the result is
// [100, 301), and the equal rows between them are sent as well. If nothing differs, first reaches
// the height and last stays there, so the two are equal.
void SdlApplication::changedRows(int& first, int& last) const {
    cairo_surface_t* surface = frame_->getSurface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = frame_->getWidth(), height = frame_->getHeight();
    // Only the pixels are compared: the surface's stride may be longer than the row, while shown_
    // is packed without padding.
    const size_t rowBytes = size_t(width) * 4;
    auto same = [&](int y) {
        return std::memcmp(data + size_t(y) * size_t(stride), &shown_[size_t(y) * size_t(width)],
                           rowBytes) == 0;
    };
    first = 0;
    while (first < height && same(first))
        ++first;
    last = height;
    while (last > first && same(last - 1))
        --last;
}

void SdlApplication::showRows(int first, int last) {
    cairo_surface_t* surface = frame_->getSurface();
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = frame_->getWidth();
    for (int y = first; y < last; ++y) {
        // These rows become what changedRows() compares the next frame with.
        std::memcpy(&shown_[size_t(y) * size_t(width)], data + size_t(y) * size_t(stride),
                    size_t(width) * 4);
    }
    const SDL_Rect rows{0, first, width, last - first};
    if (presentation_ == Presentation::WINDOW_SURFACE) {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (!target || target->w != width || target->h != frame_->getHeight()) {
            // The window changed size since the frame was drawn; the size event re-fits it.
            mustPresent_ = true;
            return;
        }
        SDL_LockSurface(target);
        // Cairo's ARGB32 is SDL's ARGB8888 word for word; the display's surface is often
        // the same layout, and SDL converts when it is not.
        SDL_ConvertPixels(
            width, last - first, SDL_PIXELFORMAT_ARGB8888, data + size_t(first) * size_t(stride),
            stride, target->format->format,
            static_cast<unsigned char*>(target->pixels) + size_t(first) * size_t(target->pitch),
            target->pitch);
        SDL_UnlockSurface(target);
        SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
        return;
    }
    // Only the changed rows are uploaded, since the texture still holds the others from earlier
    // frames. It is nevertheless drawn whole, because a renderer's back buffer is undefined after
    // SDL_RenderPresent.
    SDL_UpdateTexture(texture_, &rows, data + size_t(first) * size_t(stride), stride);
    copyFrame();
    SDL_RenderPresent(sdlRenderer_);
}

void SdlApplication::copyFrame() {
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
}

// An Image is returned in each case, without pixels when there is no window or the read fails, so
// the caller has one to release either way.
Image* SdlApplication::newWindowImage() {
    auto* image = new Image();
    if (!window_)
        return image;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool read = false;
    if (presentation_ == Presentation::WINDOW_SURFACE) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || surface->w <= 0 || surface->h <= 0)
            return image;
        width = surface->w;
        height = surface->h;
        rgba.resize(size_t(width) * size_t(height) * 4);
        SDL_LockSurface(surface);
        read =
            SDL_ConvertPixels(width, height, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
        SDL_UnlockSurface(surface);
        // A surface without alpha reads as opaque.
        if (read && !surface->format->Amask) {
            // In RGBA32 the bytes lie in the order red, green, blue, alpha, so alpha is at offsets
            // 3, 7, 11 and so on.
            for (size_t i = 3; i < rgba.size(); i += 4)
                rgba[i] = 255;
        }
    } else {
        if (SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) != 0 || width <= 0 ||
            height <= 0) {
            return image;
        }
        // The back buffer cannot be relied on after the last present, so the texture is drawn
        // again before the pixels are read.
        copyFrame();
        rgba.resize(size_t(width) * size_t(height) * 4);
        read = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                    width * 4) == 0;
    }
    if (read) {
        image->initWithRawData(rgba.data(), rgba.size(), width, height);
    } else {
        log("sdl: cannot read the window back: %s", SDL_GetError());
    }
    return image;
}

}  // namespace engine
