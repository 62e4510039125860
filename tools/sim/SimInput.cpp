// The runner's input path, its recording format and the replay.
#include "SimInput.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "AppDelegate.h"
#include "HostLauncher.h"
#include "engine/Director.h"
#include "engine/headless/Harness.h"

namespace {

constexpr int TOUCH_ID = 0;
constexpr const char* RECORDING_HEADER = "burgerday-sim recording 1";

struct KindName {
    SimEvent::Kind kind;
    const char* name;
};
const KindName KIND_NAMES[] = {
    {SimEvent::Kind::PRESS, "press"},
    {SimEvent::Kind::MOVE, "move"},
    {SimEvent::Kind::RELEASE, "release"},
    {SimEvent::Kind::CANCEL, "cancel"},
    {SimEvent::Kind::BACK, "back"},
    {SimEvent::Kind::HOST, "host"},
    {SimEvent::Kind::BACKGROUND, "background"},
    {SimEvent::Kind::FOREGROUND, "foreground"},
};

bool hasPoint(SimEvent::Kind kind) {
    return kind == SimEvent::Kind::PRESS || kind == SimEvent::Kind::MOVE ||
           kind == SimEvent::Kind::RELEASE || kind == SimEvent::Kind::CANCEL;
}

// Enough digits that a float read back is the same float.
std::string exactFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

std::string SimEvent::toLine() const {
    std::string line = std::to_string(frame) + " ";
    for (const KindName& entry : KIND_NAMES) {
        if (entry.kind == kind)
            line += entry.name;
    }
    if (hasPoint(kind))
        line += " " + exactFloat(at.x) + " " + exactFloat(at.y);
    if (kind == Kind::HOST)
        line += " " + name + " " + std::to_string(argument);
    return line;
}

bool SimEvent::parse(const std::string& line, SimEvent& event, std::string& error) {
    std::istringstream in(line);
    std::string kindName;
    unsigned long long frame = 0;
    if (!(in >> frame >> kindName)) {
        error = "an event line is FRAME KIND [ARGUMENTS]";
        return false;
    }
    event = SimEvent();
    event.frame = frame;
    bool known = false;
    for (const KindName& entry : KIND_NAMES) {
        if (kindName == entry.name) {
            event.kind = entry.kind;
            known = true;
        }
    }
    if (!known) {
        error = "unknown event " + kindName;
        return false;
    }
    if (hasPoint(event.kind) && !(in >> event.at.x >> event.at.y)) {
        error = kindName + " wants X Y";
        return false;
    }
    if (event.kind == Kind::HOST && !(in >> event.name >> event.argument)) {
        error = "host wants NAME ARGUMENT";
        return false;
    }
    std::string rest;
    if (in >> rest) {
        error = "unexpected " + rest;
        return false;
    }
    return true;
}

bool SimRecording::write(const std::string& path, std::string& error) const {
    std::ofstream out(path);
    out << RECORDING_HEADER << "\n"
        << "seed " << seed << "\n"
        << "size " << static_cast<long>(frameSize.width) << "x"
        << static_cast<long>(frameSize.height) << "\n";
    if (host != "none")
        out << "host " << host << (hostAnswers.empty() ? "" : " " + hostAnswers) << "\n";
    for (const SimEvent& event : events)
        out << event.toLine() << "\n";
    out << "end " << endFrame << "\n";
    out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool SimRecording::read(const std::string& path, SimRecording& recording, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != RECORDING_HEADER) {
        error = path + " is no recording of this runner";
        return false;
    }
    recording = SimRecording();
    bool ended = false;
    for (int number = 2; std::getline(in, line); ++number) {
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        if (line.empty() || line[0] == '#')
            continue;
        if (ended)
            return fail("nothing may follow the end line");
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "seed") {
            if (!(words >> recording.seed))
                return fail("seed wants an integer");
        } else if (first == "size") {
            long w = 0, h = 0;
            char x = 0;
            if (!(words >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || w > 16384 || h > 16384)
                return fail("size wants WxH");
            recording.frameSize = engine::Size(float(w), float(h));
        } else if (first == "host") {
            if (!(words >> recording.host))
                return fail("host wants a host name");
            std::getline(words >> std::ws, recording.hostAnswers);
        } else if (first == "end") {
            unsigned long long frame = 0;
            if (!(words >> frame))
                return fail("end wants a frame number");
            recording.endFrame = frame;
            ended = true;
        } else {
            SimEvent event;
            std::string why;
            if (!SimEvent::parse(line, event, why))
                return fail(why);
            if (!recording.events.empty() && event.frame <= recording.events.back().frame)
                return fail("events must come in rising frame order");
            recording.events.push_back(event);
        }
    }
    if (!ended) {
        error = path + " has no end line (cut short?)";
        return false;
    }
    if (!recording.events.empty() && recording.events.back().frame >= recording.endFrame) {
        error = path + ": the end frame must follow the last event";
        return false;
    }
    return true;
}

void SimInput::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        harness_.step();
        ++frame_;
        if (frameCheck_ && failure_.empty()) {
            std::string why = frameCheck_();
            if (!why.empty())
                failure_ = "frame " + std::to_string(frame_) + ": " + why;
        }
    }
}

void SimInput::wait(double seconds) {
    if (seconds > 0)
        step(static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND)));
}

void SimInput::runUntilFrame(uint64_t frame) {
    while (frame_ < frame)
        step();
}

void SimInput::record(SimEvent event) {
    if (!recording_)
        return;
    event.frame = frame_;
    events_.push_back(std::move(event));
}

void SimInput::press(const engine::Vec2& at) {
    SimEvent event;
    event.kind = SimEvent::Kind::PRESS;
    event.at = at;
    apply(event);
}

void SimInput::move(const engine::Vec2& at) {
    SimEvent event;
    event.kind = SimEvent::Kind::MOVE;
    event.at = at;
    apply(event);
}

void SimInput::release(const engine::Vec2& at) {
    SimEvent event;
    event.kind = SimEvent::Kind::RELEASE;
    event.at = at;
    apply(event);
}

void SimInput::cancel() {
    SimEvent event;
    event.kind = SimEvent::Kind::CANCEL;
    event.at = lastTouch_;
    apply(event);
}

void SimInput::tap(const engine::Vec2& at) {
    press(at);
    release(at);
}

void SimInput::drag(const engine::Vec2& from, const engine::Vec2& to, int frames) {
    press(from);
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        move(engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    release(to);
}

void SimInput::back() {
    SimEvent event;
    event.kind = SimEvent::Kind::BACK;
    apply(event);
}

std::string SimInput::host(const std::string& name, int argument) {
    SimEvent event;
    event.kind = SimEvent::Kind::HOST;
    event.name = name;
    event.argument = argument;
    return apply(event);
}

void SimInput::background() {
    SimEvent event;
    event.kind = SimEvent::Kind::BACKGROUND;
    apply(event);
}

void SimInput::foreground() {
    SimEvent event;
    event.kind = SimEvent::Kind::FOREGROUND;
    apply(event);
}

std::string SimInput::apply(const SimEvent& event) {
    engine::Director* director = engine::Director::getInstance();
    std::string why;
    switch (event.kind) {
        case SimEvent::Kind::PRESS:
            director->queueTouchBegan(TOUCH_ID, event.at);
            touching_ = true;
            break;
        case SimEvent::Kind::MOVE:
            director->queueTouchMoved(TOUCH_ID, event.at);
            break;
        case SimEvent::Kind::RELEASE:
            director->queueTouchEnded(TOUCH_ID, event.at);
            touching_ = false;
            break;
        case SimEvent::Kind::CANCEL:
            director->queueTouchCancelled(TOUCH_ID, event.at);
            touching_ = false;
            break;
        case SimEvent::Kind::BACK:
            HostLauncher::backKey();
            break;
        case SimEvent::Kind::HOST:
            why = HostLauncher::fire(event.name, event.argument);
            break;
        case SimEvent::Kind::BACKGROUND:
        case SimEvent::Kind::FOREGROUND:
            if (event.kind == SimEvent::Kind::BACKGROUND)
                HostLauncher::background();
            else
                HostLauncher::foreground();
            background_ = event.kind == SimEvent::Kind::BACKGROUND;
            break;
    }
    if (!why.empty())
        return why;
    if (event.kind == SimEvent::Kind::PRESS || event.kind == SimEvent::Kind::MOVE ||
        event.kind == SimEvent::Kind::RELEASE)
        lastTouch_ = event.at;
    record(event);
    step();
    return "";
}

std::string SimInput::replay(const SimRecording& recording) {
    for (const SimEvent& event : recording.events) {
        if (event.frame < frame_)
            return "event at frame " + std::to_string(event.frame) + " comes after frame " +
                   std::to_string(frame_) + " was already played";
        runUntilFrame(event.frame);
        std::string why = apply(event);
        if (!why.empty())
            return "frame " + std::to_string(event.frame) + ": " + why;
    }
    runUntilFrame(recording.endFrame);
    return "";
}
