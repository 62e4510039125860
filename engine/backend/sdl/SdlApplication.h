// The desktop back end: an SDL2 window showing the renderer's frames through a streaming
// texture, the frame loop on real time, the mouse as the single touch and Escape or
// Backspace as the back key.
#pragma once

#include <memory>
#include <string>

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
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Burger Day";
        // Use SDL's software renderer (tests; machines without a GPU driver).
        bool softwareRenderer = false;
    };

    SdlApplication();
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Opens the window, sets the director's frame size to the window's pixel size and
    // installs the draw hook that presents every frame. False (and one log line) when
    // there is no display or SDL fails; nothing stays open then.
    bool open(const Options& options);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Runs frames at the director's animation interval on real time until the window is
    // closed or quit is requested. Returns the process exit code.
    int run();
    // One frame: handle pending window events, step the director by dt, present.
    // False once quit was requested.
    bool runFrame(float dt);
    void requestQuit() { quit_ = true; }
    bool isQuitRequested() const { return quit_; }

    // What the window shows: the last frame copied through SDL once more and read back
    // (straight RGBA at the window's pixel size). The caller owns it (release it).
    Image* newWindowImage();
    SDL_Window* getWindow() const { return window_; }

    // Handles one window event (public so tests can feed synthetic ones).
    void handleEvent(const SDL_Event& event);

  private:
    void present(Scene* scene);
    void copyFrame();
    // A window pixel (y down) to a design point, through the frame size.
    Vec2 toDesign(int windowX, int windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<Renderer> frame_;
    bool touching_ = false;
    bool quit_ = false;
    bool ownsVideo_ = false;
};

}  // namespace engine
