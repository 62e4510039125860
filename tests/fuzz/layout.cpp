// Fuzzes the layout loader: the loader only reads files by path, so the bytes go to a
// layout file in a temporary folder that is the only search path; the node tree is built
// and the file's timeline played on it.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/ActionTimeline.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* LAYOUT_NAME = "fuzz.csb";

// The temporary folder, made once and removed at exit.
class LayoutFolder {
  public:
    LayoutFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/bd_fuzz_layout_XXXXXX";
        if (!mkdtemp(&pattern[0]))
            fuzz::fail("cannot make the temporary layout folder");
        folder_ = pattern + "/";
        file_ = folder_ + LAYOUT_NAME;
        engine::FileUtils::getInstance()->setSearchPaths({folder_});
        // Timelines advance on virtual time; nothing here may wait for the real clock.
        engine::Clock::setVirtual(true);
    }
    ~LayoutFolder() {
        std::remove(file_.c_str());
        rmdir(folder_.c_str());
    }
    const std::string& file() const { return file_; }

  private:
    std::string folder_;
    std::string file_;
};

}  // namespace

namespace fuzz {

int layout(const uint8_t* data, size_t size) {
    static LayoutFolder folder;
    InputScope scope;
    std::FILE* out = std::fopen(folder.file().c_str(), "wb");
    if (!out)
        fail("cannot write the temporary layout file");
    if (size > 0 && std::fwrite(data, 1, size, out) != size)
        fail("cannot write the temporary layout file");
    std::fclose(out);
    // The loader keeps parsed files by path: forget the previous input.
    engine::LayoutLoader::purgeCache();

    engine::Node* root = engine::LayoutLoader::createNode(LAYOUT_NAME);
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(LAYOUT_NAME);
    if ((root == nullptr) != (timeline == nullptr))
        fail("the node tree and the timeline disagree on whether the file reads");
    if (root != nullptr) {
        timeline->startWithTarget(root);
        timeline->gotoFrameAndPlay(0, true);
        for (int frame = 0; frame < 8; ++frame)
            timeline->step(1.0f / 7);
        for (const engine::AnimationInfo& info : timeline->getAnimationInfos()) {
            timeline->play(info.name, false);
            timeline->step(0.5f);
        }
        timeline->stop();
        // Item widgets are cloned from layouts for every customer.
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(root))
            (void)widget->clone();
    }
    engine::LayoutLoader::purgeCache();
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::layout)
