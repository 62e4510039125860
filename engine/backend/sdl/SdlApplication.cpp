// The SDL2 window, its frame loop and its input, feeding the director.
#include "SdlApplication.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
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

SdlApplication::~SdlApplication() {
    close();
}

bool SdlApplication::open(const Options& options) {
    if (window_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("sdl: no display: %s", SDL_GetError());
        return false;
    }
    ownsVideo_ = true;
    const int width = std::max(1, options.width), height = std::max(1, options.height);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (window_ && !options.softwareRenderer) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (window_ && !sdlRenderer_) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer_) {
        texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    if (!texture_) {
        log("sdl: cannot open a %d x %d window: %s", width, height, SDL_GetError());
        close();
        return false;
    }
    // Frames are rendered at the window's size in pixels; the director maps design points.
    frame_ = std::make_unique<Renderer>(width, height);
    Director* director = Director::getInstance();
    director->setFrameSize(Size(float(width), float(height)));
    director->setDrawHook([this](Scene* scene) { present(scene); });
    quit_ = false;
    return true;
}

void SdlApplication::close() {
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
    if (ownsVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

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
            // A touch cannot survive the window losing the mouse.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && touching_) {
                touching_ = false;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                director->queueTouchCancelled(0, toDesign(x, y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK)
                break;
            if (event.type == SDL_KEYUP) {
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

bool SdlApplication::runFrame(float dt) {
    if (!window_)
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    if (quit_)
        return false;
    Director::getInstance()->step(std::clamp(dt, 0.0f, MAX_FRAME_SECONDS));
    return !quit_;
}

int SdlApplication::run() {
    if (!window_)
        return 1;
    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!quit_) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const float dt = float(double(now - last) / frequency);
        last = now;
        if (!runFrame(dt))
            break;
        // Sleep off what is left of the frame interval.
        const double interval = Director::getInstance()->getAnimationInterval();
        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < interval)
            SDL_Delay(Uint32((interval - spent) * 1000));
    }
    return 0;
}

void SdlApplication::present(Scene* scene) {
    if (!window_ || !frame_)
        return;
    FrameCapture::renderScene(*frame_, scene);
    cairo_surface_t* surface = frame_->getSurface();
    cairo_surface_flush(surface);
    // Cairo's ARGB32 is SDL's ARGB8888 word for word; alpha is opaque after the black clear.
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface));
    copyFrame();
    SDL_RenderPresent(sdlRenderer_);
}

void SdlApplication::copyFrame() {
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
}

Image* SdlApplication::newWindowImage() {
    auto* image = new Image();
    if (!sdlRenderer_)
        return image;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        return image;
    }
    copyFrame();
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                             width * 4) == 0) {
        image->initWithRawData(rgba.data(), rgba.size(), width, height);
    } else {
        log("sdl: cannot read the window back: %s", SDL_GetError());
    }
    return image;
}

}  // namespace engine
