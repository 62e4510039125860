// The desktop back end: an SDL2 window showing the renderer's frames, the frame loop on
// real time, the mouse as the single touch, Escape, Backspace or the keyboard's Back key as
// the back key and F11 as fullscreen. The window can be resized: the game keeps its design size and
// re-fits with its show-all rule, with neutral bars around it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class Image;
class Renderer;
class Scene;

class SdlApplication {
  public:
    // How a finished frame reaches the screen. Without a GPU the window's own surface is
    // the cheapest (one copy of the changed rows); the renderers are kept to compare.
    enum class Presentation {
        WINDOW_SURFACE,
        SOFTWARE_RENDERER,
        ACCELERATED_RENDERER,
    };

    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Burger Day";
        Presentation presentation = Presentation::WINDOW_SURFACE;
        bool resizable = true;
    };

    // The colour of the bars around the game when the window's shape differs from it.
    static constexpr uint8_t BAR_GREY = 48;
    // A window never gets smaller than this (pixels).
    static constexpr int MIN_WIDTH = 320;
    static constexpr int MIN_HEIGHT = 180;

    SdlApplication();
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Opens the window, sets the director's frame size to the window's pixel size and
    // installs the draw hook that presents the frames. False (and one log line) when
    // there is no usable display: no DISPLAY or WAYLAND_DISPLAY, SDL picking a video
    // driver that shows nothing (offscreen, dummy), or SDL failing. Nothing stays open then.
    bool open(const Options& options);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Runs frames at the director's animation interval on real time until the window is
    // closed or quit is requested. Returns the process exit code.
    int run();
    // One frame: handle pending window events, step the director by dt, present when the
    // picture changed. False once quit was requested.
    bool runFrame(float dt);
    void requestQuit() { quit_ = true; }
    bool isQuitRequested() const { return quit_; }

    // Fullscreen on the desktop's resolution, or back to the window (F11 toggles).
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;

    // What the window shows (straight RGBA at the window's pixel size), read back from
    // the surface or the renderer. The caller owns it (release it).
    Image* newWindowImage();
    SDL_Window* getWindow() const { return window_; }
    // Frames handed to the screen so far; a frame equal to the one shown is not.
    uint64_t getPresentedFrames() const { return presented_; }
    Presentation getPresentation() const { return presentation_; }

    // Where the back key goes. On a phone it reaches the game through the host activity;
    // the desktop game hands it to the same launcher, once per press, when the key is let
    // go. Without a handler the window gives the director the key's press and release.
    void setBackKeyHandler(std::function<void()> handler) { backKeyHandler_ = std::move(handler); }

    // Handles one window event (public so tests can feed synthetic ones). Key and mouse
    // events need no open window.
    void handleEvent(const SDL_Event& event);

  private:
    // Frame, texture and director frame size for the window's current pixel size.
    bool fitToWindow();
    void present(Scene* scene);
    void paintBars();
    // Rows [first, last) that differ from what is shown; first == last when none.
    void changedRows(int& first, int& last) const;
    void showRows(int first, int last);
    void copyFrame();
    // A window pixel (y down) to a design point, through the frame size.
    Vec2 toDesign(int windowX, int windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Presentation presentation_ = Presentation::WINDOW_SURFACE;
    std::unique_ptr<Renderer> frame_;
    // The pixels on screen (cairo ARGB32 rows), to skip frames that change nothing.
    std::vector<uint32_t> shown_;
    bool mustPresent_ = true;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    uint64_t presented_ = 0;
    bool touching_ = false;
    bool quit_ = false;
    bool ownsVideo_ = false;
    std::function<void()> backKeyHandler_;
};

}  // namespace engine
