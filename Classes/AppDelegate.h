// The application delegate: fixes the design resolution and the screen globals, seeds the
// shared random sequence, writes the first-launch defaults and starts the loading scene.
#pragma once

#include <optional>
#include <string>

class AppDelegate {
  public:
    // Drawing-surface bits requested before the surface exists.
    struct ContextAttributes {
        int redBits = 8;
        int greenBits = 8;
        int blueBits = 8;
        int alphaBits = 8;
        int depthBits = 24;
        int stencilBits = 8;
    };

    // What a front end (desktop window, headless runner, test) may change about a launch.
    struct LaunchOptions {
        // Put first on the file search path.
        std::string resourceRoot = "res";
        // Seeds the shared random sequence instead of the current time.
        std::optional<long> randomSeed;
    };

    AppDelegate() = default;
    explicit AppDelegate(LaunchOptions options) : options_(std::move(options)) {}
    virtual ~AppDelegate() = default;

    // Engine hooks.
    virtual void initGLContextAttrs();
    virtual bool applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    const ContextAttributes& getContextAttributes() const { return contextAttributes_; }
    const LaunchOptions& getLaunchOptions() const { return options_; }

    // Entry for a front end whose director already has its frame size: replaces the
    // process's delegate by a new one, requests the surface attributes and runs the launch
    // sequence. Returns the delegate (kept until the next launch or process end), or null
    // when the launch failed.
    static AppDelegate* launch(const LaunchOptions& options);
    static AppDelegate* launch();
    // Entry the host calls when it loads the native library: one log line and a fresh
    // delegate, kept for the process; the launch itself follows from the host's start.
    static AppDelegate* onLibraryLoaded();
    // The options of a launch the host starts (its start call carries none): the front
    // end that embeds the host sets them before loading the library or starting.
    static void setStartOptions(const LaunchOptions& options);
    static const LaunchOptions& getStartOptions();
    // The delegate the process keeps, or null.
    static AppDelegate* getInstance();

  private:
    void initGameConfig();

    LaunchOptions options_;
    ContextAttributes contextAttributes_;
};
