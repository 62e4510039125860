// The content check's walk over the screens.
#include "ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <rapidjson/schema.h>

#include "Entity/ConfigDataCenter.h"
#include "Entity/JsonReader.h"
#include "Entity/TableSchema.h"
#include "GUI/Game/Forms/AddAccessoryForm.h"
#include "GUI/Game/Forms/AddMaterialForm.h"
#include "GUI/Game/Forms/BakeBreadForm.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "GUI/Game/Forms/GetMaterialForm.h"
#include "GUI/Game/Forms/ToyRepairForm.h"
#include "MiniGames/Fish.h"
#include "MiniGames/MiniGTools.h"
#include "ScreenWalk.h"
#include "engine/ArmatureDataManager.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LayoutLoader.h"
#include "engine/Node.h"
#include "engine/Plist.h"
#include "engine/SkeletonData.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StrictContent.h"

namespace {

using Key = std::tuple<std::string, std::string, std::string>;

// Two entries are the same problem only when kind, file and name all agree. run() uses this to
// count something missing once, however many screens ask for it.
Key keyOf(const engine::StrictContent::Entry& entry) {
    return {entry.kind, entry.file, entry.name};
}

namespace fs = std::filesystem;

// The pack's files, relative to its root, in a stable order.
std::vector<std::string> packFiles(const std::string& root) {
    std::vector<std::string> files;
    std::error_code error;
    // The error code forms keep the walk from throwing: a root that cannot be opened gives an
    // empty list.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error))
            files.push_back(fs::relative(it->path(), root, error).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the reports of two runs comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// compare() cuts the range to the text's length, so a text shorter than the prefix is just unequal
// and needs no size test.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The size test has to come first, because the unsigned subtraction would wrap for a text shorter
// than the suffix.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What reads a file, by where it lies: a damaged file cannot tell by its content.
std::string kindOf(const std::string& file) {
    if (endsWith(file, ".csb"))
        return "layout";
    if (endsWith(file, ".plist"))
        return "sheet";
    // An empty kind makes checkPack() pass over the file, as with pictures and atlases.
    if (!endsWith(file, ".json"))
        return "";
    // Tested before "config/", which is a prefix of it: config/schema/a.json is a schema, while
    // config/a.json is a table.
    if (startsWith(file, "config/schema/"))
        return "schema";
    if (startsWith(file, "config/"))
        return "table";
    if (startsWith(file, "skeleton/"))
        return "skeleton";
    // The name ending is accepted in any folder not claimed above, so x/CatAni.json is an armature
    // and x/Cat.json falls through to layout.
    if (startsWith(file, "animation/") || endsWith(file, "Ani.json"))
        return "armature";
    return "layout";
}

// Why the file does not read as its kind; empty when it reads.
std::string readFailure(const std::string& kind, const std::string& file) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string text = files->getStringFromFile(file);
    std::string error;
    if (kind == "layout") {
        // Purged first so that the file is really read and not answered from the cache, and again
        // afterwards so that the check leaves no layouts behind in it.
        engine::LayoutLoader::purgeCache();
        engine::Node* node = engine::LayoutLoader::createNode(file);
        engine::LayoutLoader::purgeCache();
        return node ? "" : "the layout does not read";
    }
    if (kind == "sheet") {
        engine::Plist root;
        return engine::Plist::parse(text, root, &error)
                   ? ""
                   : "the property list does not read (" + error + ")";
    }
    if (kind == "skeleton") {
        if (!engine::SkeletonData::parse(text, file, &error))
            return "the skeleton does not read (" + error + ")";
        // Five characters are the length of ".json": skeleton/a.json needs skeleton/a.atlas beside
        // it.
        std::string atlas = file.substr(0, file.size() - 5) + ".atlas";
        return files->isFileExist(atlas) ? "" : "its atlas " + atlas + " is missing";
    }
    if (kind == "armature") {
        // The parser needs somewhere to put its results. They are dropped on return, since only
        // success or failure counts here.
        std::vector<std::shared_ptr<engine::ArmatureDataManager::ArmatureData>> armatures;
        std::vector<std::string> sheets;
        return engine::ArmatureDataManager::parseProject(text, file, armatures, sheets, &error)
                   ? ""
                   : "the armature project does not read (" + error + ")";
    }
    if (kind == "schema") {
        auto parsed = JsonReader::parse(text, &error);
        if (!parsed)
            return "the schema is not JSON (" + error + ")";
        const rapidjson::Value& schema = parsed->document;
        // checkNamedFiles() finds the field rules under "items". IsObject() has to be tested
        // first, because rapidjson allows member lookups on objects only.
        if (!schema.IsObject() || !schema.HasMember("items") || !schema["items"].IsObject())
            return "the schema has no record rules";
        return "";
    }
    return "";
}

constexpr auto memberOf = &TableSchema::memberOf;
constexpr auto textOf = &TableSchema::textOf;

// The parsed schema of a table, or null.
std::unique_ptr<JsonReader::ParsedDocument> schemaOf(const std::string& tablePath) {
    std::string text =
        engine::FileUtils::getInstance()->getStringFromFile(TableSchema::schemaPathOf(tablePath));
    // Null covers both an absent or empty schema and one that does not parse, and checkPack() then
    // skips the file names of that table. No error text is asked for here; readFailure() words it
    // for files of kind "schema".
    return text.empty() ? nullptr : JsonReader::parse(text, nullptr);
}

// Every file a table names (fields marked "x-file") must be in the pack.
void checkNamedFiles(const std::string& tablePath, const rapidjson::Value& table,
                     const rapidjson::Value& schema, std::vector<std::string>& problems) {
    // A schema without field rules leaves nothing to check. The array test below also guards
    // table.Size(), which rapidjson allows on arrays only.
    const rapidjson::Value* items = memberOf(schema, "items");
    const rapidjson::Value* properties = items ? memberOf(*items, "properties") : nullptr;
    if (!properties || !properties->IsObject() || !table.IsArray())
        return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (rapidjson::SizeType i = 0; i < table.Size(); ++i) {
        for (auto property = properties->MemberBegin(); property != properties->MemberEnd();
             ++property) {
            // Only the boolean true marks a field. A 1 or the string "true" does not.
            const rapidjson::Value* marked = memberOf(property->value, "x-file");
            if (!marked || !marked->IsBool() || !marked->GetBool())
                continue;
            std::string file = textOf(memberOf(table[i], property->name.GetString()));
            // An empty text and the word "null" both mean that the record names no file.
            if (file.empty() || file == "null" || files->isFileExist(file))
                continue;
            // The record number is the position in the table counted from 0, not the record's ID.
            problems.push_back(tablePath + ": record " + std::to_string(i) + ": field \"" +
                               property->name.GetString() + "\" names " + file +
                               ", which is not in the pack");
        }
    }
}

// The pictures of the choices a screen shows side by side. Each must look different: not
// the same file, nor files with equal pixels.
class ChoicePictures {
  public:
    // A choice without a picture is left out, so two records lacking one are not reported as
    // alike.
    void add(const std::string& group, const std::string& choice, const std::string& picture) {
        if (!picture.empty())
            groups_[group].push_back({choice, picture});
    }

    // Compares each pair within a group once: for three choices 1-2, 1-3 and 2-3. Groups are not
    // compared with each other, so a toy may share its picture with a snack.
    void check(std::vector<std::string>& problems) {
        for (const auto& [group, choices] : groups_) {
            for (size_t a = 0; a < choices.size(); ++a) {
                for (size_t b = a + 1; b < choices.size(); ++b) {
                    const Choice& first = choices[a];
                    const Choice& second = choices[b];
                    std::string how;
                    // Equal names settle the matter without decoding, and also catch a shared
                    // picture that does not decode.
                    if (first.picture == second.picture)
                        how = "the same picture " + first.picture;
                    else if (samePixels(first.picture, second.picture))
                        how = "pictures with equal pixels (" + first.picture + ", " +
                              second.picture + ")";
                    if (!how.empty())
                        problems.push_back(group + ": " + first.choice + " and " + second.choice +
                                           " show " + how);
                }
            }
        }
    }

  private:
    struct Choice {
        std::string choice;
        std::string picture;
    };

    // The decoded pixels with the size in front; empty when the file does not decode. A
    // picture "sheet.plist#frame" is that frame's rectangle of its sheet's picture.
    const std::string& pixelsOf(const std::string& picture) {
        // Failures are remembered too: the entry is created empty before decoding, so a picture
        // that does not decode is tried only once.
        auto found = pixels_.find(picture);
        if (found != pixels_.end())
            return found->second;
        std::string& bytes = pixels_[picture];
        std::string file = picture;
        engine::Rect area;
        size_t mark = picture.find('#');
        // The mark splits the name: in "fish.plist#red" it stands at 10, giving the sheet
        // "fish.plist" and the frame "red". The sheet has to be added before its frame can be
        // looked up.
        if (mark != std::string::npos) {
            engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
            frames->addSpriteFramesWithFile(picture.substr(0, mark));
            engine::SpriteFrame* frame = frames->getSpriteFrameByName(picture.substr(mark + 1));
            if (!frame)
                return bytes;
            file = frame->getTexturePath();
            area = frame->getRect();
        }
        if (!engine::FileUtils::getInstance()->isFileExist(file))
            return bytes;
        // Created with new and owned here, so the release() at the end has to be reached whether
        // or not the file decodes.
        auto* image = new engine::Image();
        if (image->initWithImageFile(file)) {
            bool whole = mark == std::string::npos;
            int x0 = whole ? 0 : static_cast<int>(area.origin.x);
            int y0 = whole ? 0 : static_cast<int>(area.origin.y);
            int w = whole ? image->getWidth() : static_cast<int>(area.size.width);
            int h = whole ? image->getHeight() : static_cast<int>(area.size.height);
            // The size keeps different shapes apart: plain pictures of 2x8 and 4x4 in one colour
            // both have 64 bytes of pixels and would otherwise be equal.
            bytes = std::to_string(w) + "x" + std::to_string(h) + ":";
            engine::Color4B pixel;
            for (int y = y0; y < y0 + h; ++y) {
                for (int x = x0; x < x0 + w; ++x) {
                    // A pixel that cannot be read, such as one outside the image, counts as
                    // transparent black, so the text still holds four bytes for each of the w x h
                    // pixels.
                    if (!image->getPixel(x, y, pixel))
                        pixel = engine::Color4B(0, 0, 0, 0);
                    bytes += std::string{static_cast<char>(pixel.r), static_cast<char>(pixel.g),
                                         static_cast<char>(pixel.b), static_cast<char>(pixel.a)};
                }
            }
        }
        image->release();
        return bytes;
    }

    // Two pictures that give no pixels are not called alike, hence the test for empty. The
    // reference to the first stays valid while the second is added, because std::map does not move
    // its elements; another container would have to promise the same.
    bool samePixels(const std::string& first, const std::string& second) {
        const std::string& a = pixelsOf(first);
        return !a.empty() && a == pixelsOf(second);
    }

    std::map<std::string, std::vector<Choice>> groups_;
    // Keyed by the picture name as given, with any "#frame" part, so frames of one sheet have
    // separate entries.
    std::map<std::string, std::string> pixels_;
};

int intOf(const rapidjson::Value& record, const char* key) {
    const rapidjson::Value* value = memberOf(record, key);
    return value && value->IsInt() ? value->GetInt() : 0;
}

std::string nameOf(const rapidjson::Value& record) {
    std::string name = textOf(memberOf(record, "Name"));
    return name.empty() ? "a record" : "\"" + name + "\"";
}

// Sorts the records into groups whose pictures are compared with each other. Some tables hold an
// image ID that leads through the images table to a path, while others name the file directly;
// both end as a picture name for add().
void collectChoices(ConfigDataCenter& config, ChoicePictures& choices) {
    // Image ID to path. If an ID occurs twice, the later record replaces the earlier one.
    std::map<int, std::string> images;
    if (const rapidjson::Value* table = config.images(); table && table->IsArray()) {
        for (const auto& record : table->GetArray())
            images[intOf(record, "ID")] = textOf(memberOf(record, "Path"));
    }
    // An unknown ID gives an empty path, which add() drops, so a dangling reference is not
    // reported as a look-alike.
    auto imageOf = [&images](int id) {
        auto found = images.find(id);
        return found == images.end() ? std::string() : found->second;
    };
    // Accepts a null table, so one that failed to load adds no choices and does not stop the
    // others.
    auto each = [](const rapidjson::Value* table,
                   const std::function<void(const rapidjson::Value&)>& visit) {
        if (table && table->IsArray()) {
            for (const auto& record : table->GetArray())
                visit(record);
        }
    };
    each(config.snacks(), [&](const rapidjson::Value& r) {
        choices.add("snacks", nameOf(r), imageOf(intOf(r, "Icon")));
    });
    each(config.packBox(), [&](const rapidjson::Value& r) {
        choices.add("boxes", nameOf(r), imageOf(intOf(r, "Icon")));
    });
    each(config.toys(), [&](const rapidjson::Value& r) {
        choices.add("toys", nameOf(r), textOf(memberOf(r, "BigIcon")));
    });
    // Clothes are compared only within their class: a record with ClassID 2 goes to "clothes of
    // class 2" and never meets one of class 3.
    each(config.avatar(), [&](const rapidjson::Value& r) {
        choices.add("clothes of class " + std::to_string(intOf(r, "ClassID")), nameOf(r),
                    textOf(memberOf(r, "UIIcon")));
    });
    each(config.rewards(), [&](const rapidjson::Value& r) {
        choices.add("ornaments of type " + std::to_string(intOf(r, "Type")), nameOf(r),
                    imageOf(intOf(r, "Icon1")));
    });
    // The fish of the fishing game swim side by side.
    for (int id = 0; id < FISH_ID_COUNT; ++id) {
        // The fish are frames of one sheet, so the name takes the "sheet#frame" form that
        // pixelsOf() takes apart.
        choices.add("fish", "fish " + std::to_string(id),
                    std::string(MiniGTools::FISHING_SHEET) + "#" + Fish::data(id).frame);
    }
    // The cooking states of one patty follow each other on the pan.
    each(config.accessory(), [&](const rapidjson::Value& r) {
        // Here Icon holds several image IDs, one for each state, which referencedIds() takes out
        // of the field. Each patty name forms its own group, so different patties may look alike.
        const rapidjson::Value* icons = memberOf(r, "Icon");
        std::vector<int> states =
            icons ? TableSchema::referencedIds(*icons, "brace") : std::vector<int>();
        // A single state has nothing to be compared with.
        if (states.size() < 2)
            return;
        for (size_t k = 0; k < states.size(); ++k)
            choices.add("patty states of " + nameOf(r), "state " + std::to_string(k + 1),
                        imageOf(states[k]));
    });
}

// The item records the stations make their tools and ingredients from.
void checkStationItems(ConfigDataCenter& config, std::vector<std::string>& problems) {
    // Without the table there are no IDs to compare, and every item below would be listed as
    // missing.
    const rapidjson::Value* items = config.item();
    if (!items)
        return;
    std::set<int> known = TableSchema::idsOf(*items, "ID");
    // The IDs come from the constants of the forms, so a changed constant is checked without an
    // edit here. A new station item needs its own line.
    std::vector<std::pair<int, std::string>> wanted = {
        {CookingMeatForm::OIL_ITEM_ID, "the oil of the cooking station"},
        {CookingMeatForm::SALT_ITEM_ID, "the salt of the cooking station"},
        {BakeBreadForm::SESAME_ITEM_ID, "the sesame of the baking station"},
        {AddAccessoryForm::TOP_BUN_ITEM_ID, "the top bun of the topping station"},
        {GetMaterialForm::ITEM_ID, "the shelf items of the fridge"},
        {ToyRepairForm::PART_ITEM_ID, "the loose parts of the toy repair"},
    };
    // The mixing station's materials are items 1 to its material count.
    for (int n = 1; n <= AddMaterialForm::MATERIAL_COUNT; ++n)
        wanted.push_back({n, "material " + std::to_string(n) + " of the mixing station"});
    for (const auto& [id, use] : wanted) {
        if (known.count(id) == 0)
            problems.push_back(std::string(ConfigDataCenter::PATH_ITEM) + ": no record with ID " +
                               std::to_string(id) + ", which makes " + use);
    }
}

}  // namespace

// Checks the pack without opening a screen: first each file by its kind, then the tables with the
// files they name, then the station items, and last the pictures. Files are read through FileUtils
// by their path relative to resDir, so the running session has to serve that same folder.
void ContentCheck::checkPack(const std::string& resDir, std::vector<std::string>& problems,
                             std::vector<std::string>& lookAlikes) {
    for (const std::string& file : packFiles(resDir)) {
        std::string kind = kindOf(file);
        // Tables are left to the loop below, which goes by the list of expected paths and so also
        // notices a table that is absent.
        if (kind.empty() || kind == "table")
            continue;
        std::string why = readFailure(kind, file);
        if (!why.empty())
            problems.push_back(file + ": " + why);
    }
    ConfigDataCenter* config = ConfigDataCenter::instance();
    // The tables have to be loaded before table(), uncheckedTables() and problems() are asked.
    config->loadAll();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& path : ConfigDataCenter::allTablePaths()) {
        const rapidjson::Value* table = config->table(path);
        if (!table) {
            // A null table has two causes, and whether the file exists tells them apart.
            problems.push_back(path + (files->isFileExist(path) ? ": the table is not JSON"
                                                                : ": the table is missing"));
            continue;
        }
        if (auto schema = schemaOf(path))
            checkNamedFiles(path, *table, schema->document, problems);
    }
    checkStationItems(*config, problems);
    for (const std::string& line : config->uncheckedTables())
        problems.push_back(line);
    for (const std::string& line : config->problems())
        problems.push_back(line);
    // Look-alikes go to their own list, so run() can print them and still leave them out of the
    // count.
    ChoicePictures choices;
    collectChoices(*config, choices);
    choices.check(lookAlikes);
}

// Returns the number of problems, so 0 means that none was counted. The pack is checked in a
// session of its own, then the screens are walked and whatever each one found missing is added.
int ContentCheck::run(std::ostream& out, std::ostream& err) {
    int problems = 0;
    // Lives across the whole walk, so an entry asked for by five screens counts as one problem.
    std::set<Key> reported;
    {
        // The block ends this session before the walk below starts, which hands its own session to
        // the callback.
        SimSession session(settings_, err);
        if (session.launched()) {
            std::vector<std::string> lines;
            std::vector<std::string> lookAlikes;
            checkPack(session.resDir(), lines, lookAlikes);
            for (const std::string& line : lines)
                out << "check-content: " << line << "\n";
            for (const std::string& line : lookAlikes)
                out << "check-content: look-alike " << line << "\n";
            // With 3 problems and 2 look-alikes the count grows by 5, or by 3 when look-alikes are
            // allowed.
            problems += static_cast<int>(lines.size());
            if (!allowLookAlike_)
                problems += static_cast<int>(lookAlikes.size());
            else if (!lookAlikes.empty())
                out << "check-content: " << lookAlikes.size()
                    << " look-alike choices listed, not counted (--allow-look-alike)\n";
        }
    }
    int screens = ScreenWalk::forEachScreen(
        settings_, err,
        [&](const std::string& screen, ScreenWalk::Outcome outcome, SimSession&, engine::Node*) {
            // Without a launched game no screen has asked for content, so the callback leaves
            // before the missing entries are read.
            if (outcome == ScreenWalk::NOT_LAUNCHED) {
                out << "check-content: " << screen << ": the game did not launch\n";
                ++problems;
                return;
            }
            // No return here: what was found missing on the way to the screen is still reported
            // below and may explain why it did not open.
            if (outcome == ScreenWalk::NOT_REACHED) {
                out << "check-content: " << screen << ": could not be opened\n";
                ++problems;
            }
            for (const auto& entry : engine::StrictContent::missingEntries()) {
                // Reported once, by the first screen that asked.
                if (!reported.insert(keyOf(entry)).second)
                    continue;
                out << "check-content: " << screen << ": " << engine::StrictContent::describe(entry)
                    << "\n";
                ++problems;
            }
            // Printed as a note only. A screen without a form does not raise the problem count.
            if (outcome == ScreenWalk::NO_FORM)
                out << "check-content: " << screen
                    << ": the game scene builds no form for it yet\n";
        });
    out << "check-content: " << screens << " screens opened, " << problems << " problems\n";
    return problems;
}
