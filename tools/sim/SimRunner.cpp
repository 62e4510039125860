// The headless runner: command line, launch, script commands and the reports.
#include "SimRunner.h"

#include <cxxabi.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "AppDelegate.h"
#include "GUI/Form/UIManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameCapture.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Widget.h"

namespace fs = std::filesystem;

namespace {

bool parseNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

bool parseLong(const std::string& text, long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

bool parseSize(const std::string& text, engine::Size& size) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    long w = 0, h = 0;
    if (!parseLong(text.substr(0, x), w) || !parseLong(text.substr(x + 1), h))
        return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return false;
    size = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

std::string kindOf(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

bool allVisible(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

// The default content pack: ./res when the runner starts beside one, else the repository's.
std::string defaultResDir() {
    std::error_code error;
    if (fs::is_directory("res", error))
        return fs::absolute("res", error).string();
    return std::string(BD_SOURCE_DIR) + "/res";
}

// A fresh directory for the saves of one run.
std::string makeTemporaryDir() {
    std::string pattern = (fs::temp_directory_path() / "burgerday-sim-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return "";
    return buffer.data();
}

}  // namespace

const char* SimRunner::usage() {
    return "usage: burgerday-sim [--size WxH] [--seed N] [--save-dir DIR] [--res DIR]\n"
           "                     [--script FILE] [--seconds S] [--shot FILE] [--tree] [--log "
           "FILE]\n"
           "Runs the game headless from launch in 1/60 s frames, plays the script, lets S more\n"
           "seconds pass, then reports. Script lines: wait S | tap NAME | tapxy X Y |\n"
           "drag X1 Y1 X2 Y2 S | back | host NAME [ARG] | shot FILE | expect-form ID |\n"
           "expect-visible NAME | expect-hidden NAME | expect-save KEY VALUE   (# comments)\n"
           "Exit status 0 when every line succeeded, 1 on the first failing line, 2 on bad "
           "usage.\n";
}

bool SimRunner::parseArguments(const std::vector<std::string>& arguments, Options& options,
                               std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            error.clear();
            return false;
        }
        if (flag == "--tree") {
            options.tree = true;
            continue;
        }
        static const char* const VALUE_FLAGS[] = {"--size",   "--seed",    "--save-dir", "--res",
                                                  "--script", "--seconds", "--shot",     "--log"};
        bool known = false;
        for (const char* name : VALUE_FLAGS)
            known = known || flag == name;
        if (!known) {
            error = "unknown argument " + flag;
            return false;
        }
        if (i + 1 >= arguments.size()) {
            error = flag + " needs a value";
            return false;
        }
        const std::string& value = arguments[++i];
        if (flag == "--size") {
            if (!parseSize(value, options.frameSize)) {
                error = "--size wants WxH in pixels, not " + value;
                return false;
            }
        } else if (flag == "--seed") {
            long seed = 0;
            if (!parseLong(value, seed)) {
                error = "--seed wants an integer, not " + value;
                return false;
            }
            options.seed = seed;
        } else if (flag == "--seconds") {
            if (!parseNumber(value, options.seconds) || options.seconds < 0) {
                error = "--seconds wants a number >= 0, not " + value;
                return false;
            }
        } else if (flag == "--save-dir") {
            options.saveDir = value;
        } else if (flag == "--res") {
            options.resDir = value;
        } else if (flag == "--script") {
            options.scriptFile = value;
        } else if (flag == "--shot") {
            options.shotFile = value;
        } else {
            options.logFile = value;
        }
    }
    return true;
}

int SimRunner::run(std::ostream& out, std::ostream& err) {
    std::vector<std::string> script;
    if (!options_.scriptFile.empty()) {
        std::ifstream in(options_.scriptFile);
        if (!in) {
            err << "burgerday-sim: cannot read script " << options_.scriptFile << "\n";
            return EXIT_USAGE;
        }
        for (std::string line; std::getline(in, line);)
            script.push_back(line);
    }

    bool temporarySaves = options_.saveDir.empty();
    std::string saveDir = temporarySaves ? makeTemporaryDir() : options_.saveDir;
    std::error_code fsError;
    if (saveDir.empty() || (fs::create_directories(saveDir, fsError), fsError)) {
        err << "burgerday-sim: cannot use save directory " << saveDir << "\n";
        return EXIT_USAGE;
    }
    engine::FileUtils::getInstance()->setWritablePath(saveDir);
    engine::UserDefault::getInstance()->openAt((fs::path(saveDir) / "UserDefault.sqlite").string());

    int status = EXIT_OK;
    {
        engine::headless::Harness harness(options_.frameSize);
        engine::StrictContent::reset();
        AppDelegate::LaunchOptions launch;
        launch.resourceRoot = options_.resDir.empty() ? defaultResDir() : options_.resDir;
        launch.randomSeed = options_.seed;
        if (!AppDelegate::launch(launch)) {
            err << "burgerday-sim: the game did not launch\n";
            status = EXIT_USAGE;
        }
        for (size_t i = 0; status == EXIT_OK && i < script.size(); ++i) {
            std::string why = runLine(harness, script[i]);
            if (!why.empty()) {
                err << "burgerday-sim: " << options_.scriptFile << ":" << (i + 1) << ": "
                    << script[i] << ": " << why << "\n";
                status = EXIT_LINE_FAILED;
            }
        }
        if (status == EXIT_OK && options_.seconds > 0)
            harness.advance(options_.seconds);
        if (options_.tree)
            printTree(out, harness.runningScene());
        if (!options_.shotFile.empty() &&
            !engine::FrameCapture::saveScreenshot(options_.shotFile)) {
            err << "burgerday-sim: cannot write " << options_.shotFile << "\n";
            if (status == EXIT_OK)
                status = EXIT_LINE_FAILED;
        }
        if (!options_.logFile.empty()) {
            std::ofstream log(options_.logFile);
            for (const std::string& line : harness.logs().lines())
                log << line << "\n";
            if (!log) {
                err << "burgerday-sim: cannot write " << options_.logFile << "\n";
                if (status == EXIT_OK)
                    status = EXIT_LINE_FAILED;
            }
        }
        engine::Director::getInstance()->reset();
    }
    // Let go of the store before its directory goes.
    engine::UserDefault::getInstance()->openAt(":memory:");
    if (temporarySaves)
        fs::remove_all(saveDir, fsError);
    return status;
}

std::string SimRunner::runLine(engine::headless::Harness& harness, const std::string& line) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty())
        return "";
    const std::string& command = words[0];
    auto wantArguments = [&](size_t minimum, size_t maximum) {
        size_t given = words.size() - 1;
        return given >= minimum && given <= maximum;
    };
    double a = 0, b = 0, c = 0, d = 0, e = 0;

    if (command == "wait") {
        if (!wantArguments(1, 1) || !parseNumber(words[1], a) || a < 0)
            return "wait wants seconds";
        harness.advance(a);
    } else if (command == "tap") {
        if (!wantArguments(1, 1))
            return "tap wants a node name";
        engine::Node* node = findTappable(harness.runningScene(), words[1]);
        if (!node)
            return "no visible, touchable node named " + words[1];
        engine::Rect rect = engine::headless::Harness::worldRectOf(node);
        harness.tap(engine::Vec2(rect.getMidX(), rect.getMidY()));
    } else if (command == "tapxy") {
        if (!wantArguments(2, 2) || !parseNumber(words[1], a) || !parseNumber(words[2], b)) {
            return "tapxy wants X Y";
        }
        harness.tap(engine::Vec2(static_cast<float>(a), static_cast<float>(b)));
    } else if (command == "drag") {
        if (!wantArguments(5, 5) || !parseNumber(words[1], a) || !parseNumber(words[2], b) ||
            !parseNumber(words[3], c) || !parseNumber(words[4], d) || !parseNumber(words[5], e) ||
            e < 0) {
            return "drag wants X1 Y1 X2 Y2 S";
        }
        int frames = std::max(1, static_cast<int>(std::lround(e * 60)));
        harness.drag(engine::Vec2(static_cast<float>(a), static_cast<float>(b)),
                     engine::Vec2(static_cast<float>(c), static_cast<float>(d)), frames);
    } else if (command == "back") {
        if (!wantArguments(0, 0))
            return "back takes no argument";
        harness.backKey();
    } else if (command == "host") {
        if (!wantArguments(1, 2))
            return "host wants NAME [ARG]";
        // Wired when KelSDK exists: fire its native callback of that name.
        return "the host bridge has no native callback " + words[1] + " in this build";
    } else if (command == "shot") {
        if (!wantArguments(1, 1))
            return "shot wants a file";
        if (!engine::FrameCapture::saveScreenshot(words[1]))
            return "cannot write " + words[1];
    } else if (command == "expect-form") {
        long id = 0;
        if (!wantArguments(1, 1) || !parseLong(words[1], id))
            return "expect-form wants a window id";
        if (!UIManager::findForm(static_cast<WINDOW_ID>(id))) {
            return "no form with window id " + words[1] + " is alive";
        }
    } else if (command == "expect-visible" || command == "expect-hidden") {
        if (!wantArguments(1, 1))
            return command + " wants a node name";
        engine::Node* node = harness.find(words[1]);
        if (!node)
            return "no node named " + words[1];
        bool visible = allVisible(node);
        if (command == "expect-visible" && !visible)
            return words[1] + " is hidden";
        if (command == "expect-hidden" && visible)
            return words[1] + " is visible";
    } else if (command == "expect-save") {
        if (!wantArguments(2, 2))
            return "expect-save wants KEY VALUE";
        std::optional<std::string> saved = readSavedValue(words[1]);
        if (!saved)
            return "nothing is saved under " + words[1];
        bool same = *saved == words[2];
        if (!same && parseNumber(*saved, a) && parseNumber(words[2], b))
            same = a == b;
        if (!same)
            return words[1] + " is " + *saved + ", not " + words[2];
    } else {
        return "unknown command " + command;
    }
    return "";
}

void SimRunner::printTree(std::ostream& out, engine::Node* node, int depth) {
    if (!node) {
        out << "(no running scene)\n";
        return;
    }
    const engine::Vec2& at = node->getPosition();
    out << std::string(static_cast<size_t>(depth) * 2, ' ')
        << (node->getName().empty() ? "-" : node->getName()) << " [" << kindOf(node) << "]"
        << (node->isVisible() ? " visible" : " hidden") << " (" << at.x << ", " << at.y << ")\n";
    for (engine::Node* child : node->getChildrenInDrawOrder())
        printTree(out, child, depth + 1);
}

engine::Node* SimRunner::findTappable(engine::Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    if (root->getName() == name && allVisible(root)) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(root);
        engine::Rect rect = engine::headless::Harness::worldRectOf(root);
        engine::Vec2 centre(rect.getMidX(), rect.getMidY());
        if (widget && widget->acceptsTouchAt(centre))
            return root;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findTappable(child, name))
            return found;
    }
    return nullptr;
}

std::optional<std::string> SimRunner::readSavedValue(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const char* k = key.c_str();
    // A key of another type reads as the default, so two different defaults tell whether
    // the key holds a value of the asked type.
    if (store->getBoolForKey(k, false) == store->getBoolForKey(k, true)) {
        return store->getBoolForKey(k, false) ? "true" : "false";
    }
    if (store->getIntegerForKey(k, 0) == store->getIntegerForKey(k, 1)) {
        return std::to_string(store->getIntegerForKey(k, 0));
    }
    if (store->getFloatForKey(k, 0) == store->getFloatForKey(k, 1)) {
        std::ostringstream text;
        text << store->getFloatForKey(k, 0);
        return text.str();
    }
    if (store->getDoubleForKey(k, 0) == store->getDoubleForKey(k, 1)) {
        std::ostringstream text;
        text << store->getDoubleForKey(k, 0);
        return text.str();
    }
    std::string first = store->getStringForKey(k, "");
    if (first == store->getStringForKey(k, "-"))
        return first;
    return std::nullopt;
}
