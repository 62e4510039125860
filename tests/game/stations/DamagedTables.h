// A content pack with damaged tables for the station tests: edited copies of sample tables
// in a folder put before the sample content on the search path, and the record lists built
// from them once for the test process (they live for the process, as in the game).
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "BakeBreadPlay.h"
#include "CookingMeatPlay.h"
#include "Entity/Animation/AniList.h"
#include "Entity/ItemList.h"
#include "GUI/Game/Forms/BakeBreadForm.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "engine/FileUtils.h"
#include "game/stations/burger/OrderFixture.h"
#include "support/UniqueTestDir.h"

class DamagedTables : public ::testing::Environment {
  public:
    // Edits one row of a table (its allocator for new values); false drops the row.
    using RowEdit = std::function<bool(rapidjson::Value&, rapidjson::Document::AllocatorType&)>;

    // Table file names under config/ (e.g. "Item.json") and what to do to each row.
    explicit DamagedTables(std::map<std::string, RowEdit> edits) : edits_(std::move(edits)) {}

    void SetUp() override {
        const std::string res = std::string(BD_SOURCE_DIR) + "/res/";
        dir_ = bdtest::makeUniqueTestDir("damaged-tables");
        ASSERT_FALSE(dir_.empty());
        std::filesystem::create_directories(dir_ / "config");
        for (const auto& [name, edit] : edits_) {
            rapidjson::Document table;
            table.Parse(engine::FileUtils::getInstance()
                            ->getStringFromFile(res + "config/" + name)
                            .c_str());
            ASSERT_TRUE(table.IsArray()) << name;
            rapidjson::Value kept(rapidjson::kArrayType);
            for (auto& row : table.GetArray()) {
                if (edit(row, table.GetAllocator()))
                    kept.PushBack(rapidjson::Value(row, table.GetAllocator()),
                                  table.GetAllocator());
            }
            rapidjson::StringBuffer text;
            rapidjson::Writer<rapidjson::StringBuffer> writer(text);
            kept.Accept(writer);
            std::ofstream(dir_ / "config" / name) << text.GetString();
        }
        engine::FileUtils::getInstance()->setSearchPaths({dir_.string() + "/", res});
        ItemList::getInstance();
        AniList::getInstance();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

  private:
    std::map<std::string, RowEdit> edits_;
    std::filesystem::path dir_;
};

// The frying station and the oven played on such a pack (the environment has set the search
// path: the fixture keeps it), with the runs both stations share whatever their shakers do.
class DamagedPackFixture : public OrderFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return OrderFixture::gameOptions().named("damaged-pack").withOwnSearchPaths();
    }

    // From the patty chosen to the first side fried, flipped and the second side fried.
    void fryBothSides(CookingMeatForm* form, int patty) {
        ASSERT_TRUE(CookingMeatPlay::choose(hands(), form, patty));
        CookingMeatPlay::pressStart(hands(), form);
        harness().advance(2.1);
        CookingMeatPlay::pressStart(hands(), form);
        ASSERT_TRUE(CookingMeatPlay::flip(hands(), form));
        CookingMeatPlay::pressStart(hands(), form);
        harness().advance(2.1);
        ASSERT_EQ(form->getStep(), CookingMeatForm::STEP_SECOND_FRIED);
    }
    // From the last fry to the good patty on the dish and Next leading to the toppings.
    void finishFrying(CookingMeatForm* form) {
        ASSERT_EQ(form->getStep(), CookingMeatForm::STEP_FRY_LAST);
        CookingMeatPlay::pressStart(hands(), form);
        harness().advance(3.1);
        CookingMeatPlay::pressStart(hands(), form);
        ASSERT_TRUE(form->isGood());
        CookingMeatPlay::carryPattyTo(hands(), form, form->findNodeByName("Panel_Meats"));
        EXPECT_TRUE(form->isOrderComplete());
        ASSERT_TRUE(StationPlay::tapNext(hands(), form));
        harness().advance(1.1);
        EXPECT_EQ(requestedWindow(), WINDOW_ID_ADD_ACCESSORY);
    }
    // From the sesame done to the baked bun and Next leading to the knife.
    void finishBaking(BakeBreadForm* form) {
        ASSERT_EQ(form->getStep(), BakeBreadForm::STEP_SESAME_DONE);
        ASSERT_TRUE(BakeBreadPlay::swipeLid(hands(), form));
        ASSERT_EQ(form->getStep(), BakeBreadForm::STEP_SECOND_BAKE_READY);
        ASSERT_TRUE(BakeBreadPlay::bakeSecond(hands(), form));
        BakeBreadPlay::pressStart(hands(), form);
        EXPECT_TRUE(harness().isVisible("Panel_Button"));
        ASSERT_TRUE(StationPlay::tapNext(hands(), form));
        harness().advance(1.1);
        EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_CUT_BREAD);
    }
};
