// The embedded VM and the launcher calls. The VM library is opened at run time, so a
// program that never asks for a host neither loads nor needs it.
#include "HostLauncher.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <jni.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace {

constexpr const char* LAUNCHER_CLASS = "org/burgerday/host/Launcher";
constexpr const char* CLOCK_KEY = "HostLauncher.clock";

struct State {
    HostLauncher::Kind kind = HostLauncher::Kind::NONE;
    JavaVM* vm = nullptr;
    jclass launcher = nullptr;
    jmethodID advance = nullptr;
    double startupSeconds = 0;
    // The launcher class is found and the game library loaded through it.
    bool ready = false;
};

State& state() {
    static State kept;
    return kept;
}

// The scheduler's owner of the clock tick; any stable address does.
int clockTarget;

// The jar of the host classes: BURGERDAY_HOST_JAR when set, else the build's own.
std::string hostClassPath() {
    const char* set = std::getenv("BURGERDAY_HOST_JAR");
    return set && *set ? set : BD_HOST_JAR;
}

// The VM library: BURGERDAY_JVM when set, else the one found at configure time.
std::string jvmLibraryPath() {
    const char* set = std::getenv("BURGERDAY_JVM");
    return set && *set ? set : BD_JVM_LIBRARY;
}

// The folder of the game library this program runs on, where System.loadLibrary finds it
// (the very file already mapped, so the VM's load entry reaches this process's game).
std::string gameLibraryDir() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&AppDelegate::onLibraryLoaded), &info) || !info.dli_fname)
        return "";
    std::string path = info.dli_fname;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

JNIEnv* env() {
    return engine::JniHelper::getEnv();
}

// The pending Java exception as text (cleared), or "".
std::string takeException(JNIEnv* e) {
    if (!e->ExceptionCheck())
        return "";
    jthrowable thrown = e->ExceptionOccurred();
    e->ExceptionClear();
    std::string text = "a Java exception";
    jclass throwable = e->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable ? e->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString && thrown) {
        auto described = static_cast<jstring>(e->CallObjectMethod(thrown, toString));
        if (!e->ExceptionCheck() && described)
            text = engine::JniHelper::jstringToString(e, described);
        e->ExceptionClear();
        if (described)
            e->DeleteLocalRef(described);
    }
    if (throwable)
        e->DeleteLocalRef(throwable);
    if (thrown)
        e->DeleteLocalRef(thrown);
    return text;
}

std::string callLauncherText(const char* method, const char* signature, jvalue* arguments) {
    JNIEnv* e = env();
    jmethodID id = e->GetStaticMethodID(state().launcher, method, signature);
    if (!id)
        return takeException(e);
    auto result = static_cast<jstring>(e->CallStaticObjectMethodA(state().launcher, id, arguments));
    std::string why = takeException(e);
    if (!why.empty())
        return why;
    std::string text = engine::JniHelper::jstringToString(e, result);
    if (result)
        e->DeleteLocalRef(result);
    return text;
}

// Empty when the call returned normally, else the exception.
std::string callLauncher(const char* method, jboolean* booleanResult = nullptr) {
    JNIEnv* e = env();
    jmethodID id = e->GetStaticMethodID(state().launcher, method, booleanResult ? "()Z" : "()V");
    if (!id)
        return takeException(e);
    if (booleanResult)
        *booleanResult = e->CallStaticBooleanMethod(state().launcher, id);
    else
        e->CallStaticVoidMethod(state().launcher, id);
    return takeException(e);
}

void logIfFailed(const char* call, const std::string& why) {
    if (!why.empty())
        engine::log("host launcher: %s failed: %s", call, why.c_str());
}

// One frame of game time for the host clock; answers that fall due run on the host
// thread before this returns, so they reach the game at the same frame on every run.
void tickClock(float dt) {
    JNIEnv* e = env();
    if (!e)
        return;
    jvalue micros;
    micros.i = static_cast<jint>(std::lround(double(dt) * 1e6));
    e->CallStaticVoidMethodA(state().launcher, state().advance, &micros);
    logIfFailed("advance", takeException(e));
}

std::string startVm() {
    auto began = std::chrono::steady_clock::now();
    std::string library = jvmLibraryPath();
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
        return "cannot load the Java VM " + library + ": " + dlerror();
    using CreateVm = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<CreateVm>(dlsym(handle, "JNI_CreateJavaVM"));
    if (!create)
        return library + " has no JNI_CreateJavaVM";
    std::string libraryDir = gameLibraryDir();
    if (libraryDir.empty())
        return "cannot find the game library's folder";
    std::string classPath = "-Djava.class.path=" + hostClassPath();
    std::string libraryPath = "-Djava.library.path=" + libraryDir;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(libraryPath.c_str()), nullptr},
        // Leaves SIGINT, SIGQUIT and friends to the program and its sanitizers.
        {const_cast<char*>("-Xrs"), nullptr},
        // A small host: a small heap, the quickest start, no performance files in /tmp.
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    // Tests ask the VM to report wrong JNI use (pending exceptions, bad references).
    const char* check = std::getenv("BURGERDAY_JVM_CHECK_JNI");
    if (check && std::string(check) == "1")
        options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* e = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&e), &arguments) != JNI_OK)
        return "the Java VM did not start";
    state().vm = vm;
    engine::JniHelper::setJavaVM(vm);

    jclass found = e->FindClass(LAUNCHER_CLASS);
    if (!found)
        return "no launcher class in " + hostClassPath() + ": " + takeException(e);
    state().launcher = static_cast<jclass>(e->NewGlobalRef(found));
    e->DeleteLocalRef(found);
    state().advance = e->GetStaticMethodID(state().launcher, "advance", "(I)V");
    if (!state().advance)
        return "the launcher has no clock: " + takeException(e);
    // The library's load entry registers the natives and makes the application delegate.
    std::string why = callLauncher("load");
    if (!why.empty())
        return "the launcher could not load the game library: " + why;
    state().ready = true;
    state().startupSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    engine::log("host launcher: Java VM started and game library loaded in %.0f ms",
                state().startupSeconds * 1000);
    return "";
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BD_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BD_ADDRESS_SANITIZER)
namespace {

#define BD_BEFORE_SANITIZERS __attribute__((no_sanitize("address", "undefined")))

// Whether two C strings are equal; no library call, for the check below.
BD_BEFORE_SANITIZERS bool same(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Whether the command line asks for a Java host (--host demo or --host script), read with
// raw system calls and no library call: the sanitizers ask before they are ready.
BD_BEFORE_SANITIZERS bool commandLineAsksForHost() {
    char buffer[8192];
    long file = syscall(SYS_openat, AT_FDCWD, "/proc/self/cmdline", O_RDONLY);
    if (file < 0)
        return false;
    long length = syscall(SYS_read, file, buffer, sizeof buffer - 1);
    syscall(SYS_close, file);
    if (length <= 0)
        return false;
    buffer[length] = '\0';
    bool afterHost = false;
    long at = 0;
    while (at < length) {
        const char* word = buffer + at;
        bool named = same(word, "demo") || same(word, "script");
        if ((afterHost && named) || same(word, "--host=demo") || same(word, "--host=script"))
            return true;
        afterHost = same(word, "--host");
        while (at < length && buffer[at] != '\0')
            ++at;
        ++at;
    }
    return false;
}

}  // namespace

// A run with a Java VM leaves SIGSEGV to the VM, which uses it itself, and skips the leak
// scan, which cannot stop the VM's threads. Every run without a host keeps full checks.
extern "C" BD_BEFORE_SANITIZERS const char* __asan_default_options() {
    return commandLineAsksForHost()
               ? "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:"
                 "detect_leaks=0:detect_stack_use_after_return=0"
               : "";
}
#endif

bool HostLauncher::parseKind(const std::string& name, Kind& kind) {
    for (Kind each : {Kind::NONE, Kind::DEMO, Kind::SCRIPT}) {
        if (name == kindName(each)) {
            kind = each;
            return true;
        }
    }
    return false;
}

const char* HostLauncher::kindName(Kind kind) {
    switch (kind) {
        case Kind::DEMO:
            return "demo";
        case Kind::SCRIPT:
            return "script";
        case Kind::NONE:
            break;
    }
    return "none";
}

std::string HostLauncher::open(Kind kind, const std::string& answersFile) {
    if (kind == Kind::NONE && !state().vm) {
        state().kind = Kind::NONE;
        return "";
    }
    if (!state().vm) {
        std::string why = startVm();
        if (!why.empty())
            return why;
    }
    // A VM whose launcher failed to load cannot be started a second time in a process.
    if (!state().ready)
        return "the Java host failed to start earlier in this process";
    // A VM started earlier in the process stays; "none" puts the stub host back in it.
    JNIEnv* e = env();
    jstring name = engine::JniHelper::newStringUtf8(e, kindName(kind));
    jstring path = engine::JniHelper::newStringUtf8(e, answersFile);
    jvalue arguments[2];
    arguments[0].l = name;
    arguments[1].l = path;
    std::string why = callLauncherText(
        "install", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", arguments);
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(path);
    state().kind = why.empty() ? kind : Kind::NONE;
    return why;
}

bool HostLauncher::active() {
    return state().kind != Kind::NONE;
}

HostLauncher::Kind HostLauncher::kind() {
    return state().kind;
}

double HostLauncher::startupSeconds() {
    return state().startupSeconds;
}

bool HostLauncher::start(const AppDelegate::LaunchOptions& options) {
    AppDelegate::setStartOptions(options);
    if (!active())
        return AppDelegate::launch(options) != nullptr;
    jboolean started = JNI_FALSE;
    std::string why = callLauncher("start", &started);
    logIfFailed("start", why);
    if (!why.empty() || !started)
        return false;
    engine::Director::getInstance()->getScheduler()->schedule(
        tickClock, &clockTarget, 0.0f, engine::Scheduler::REPEAT_FOREVER, 0.0f, false, CLOCK_KEY);
    return true;
}

void HostLauncher::background() {
    if (active()) {
        logIfFailed("background", callLauncher("background"));
    } else if (AppDelegate* app = AppDelegate::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

void HostLauncher::foreground() {
    if (active()) {
        logIfFailed("foreground", callLauncher("foreground"));
    } else if (AppDelegate* app = AppDelegate::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

void HostLauncher::backKey() {
    if (active())
        logIfFailed("backKey", callLauncher("backKey"));
    else
        engine::Director::getInstance()->queueKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

void HostLauncher::stop() {
    if (active())
        logIfFailed("stop", callLauncher("stop"));
    else
        engine::Director::getInstance()->reset();
}

std::string HostLauncher::fire(const std::string& name, int argument) {
    if (!active())
        return "no host answers this game (start it with --host script or --host demo)";
    JNIEnv* e = env();
    jvalue arguments[2];
    arguments[0].l = engine::JniHelper::newStringUtf8(e, name);
    arguments[1].i = argument;
    std::string why =
        callLauncherText("fire", "(Ljava/lang/String;I)Ljava/lang/String;", arguments);
    e->DeleteLocalRef(arguments[0].l);
    return why;
}

std::vector<std::string> HostLauncher::callbackNames() {
    std::vector<std::string> names;
    if (!active())
        return names;
    std::istringstream lines(callLauncherText("callbackNames", "()Ljava/lang/String;", nullptr));
    for (std::string line; std::getline(lines, line);)
        names.push_back(line);
    return names;
}
