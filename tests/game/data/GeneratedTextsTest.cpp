// The generated rows' texts in the packaged tables: every member's name and title, every piece of
// equipment's name and description read in both languages, never their keys.
#include <string>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::Localization;

class GeneratedTextsTest : public testsupport::WorldTest {};

TEST_F(GeneratedTextsTest, MembersAndEquipmentReadInBothLanguages) {
    // Both counters run on through the two language passes, so the totals checked at the end are
    // twice the per-language figures. They also make the test fail if either table loads empty,
    // when the loops would check nothing.
    int members = 0, pieces = 0;
    for (const char* language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        const bool english = std::string(language) == "en";
        for (const auto& member : game::CharacterFactory::characterConfigs()) {
            SCOPED_TRACE(member->name);
            ++members;
            EXPECT_NE(Localization::Translate(member->title), member->title);
            // The keys are themselves Chinese, so in zh-CN a name may rightly equal its key; names
            // are compared in English alone, titles in both languages.
            if (english) {
                EXPECT_NE(Localization::Translate(member->name), member->name);
            }
        }
        for (const auto& [id, item] : game::ConfigLoader::itemConfigDict()) {
            const game::ItemType type = item->type();
            if (type == game::ItemType::材料 || type == game::ItemType::道具) continue;  // hand-written rows
            SCOPED_TRACE(item->name);
            ++pieces;
            // The key of a description is the item's name followed by 描述, and getting that key
            // back means the text is absent.
            EXPECT_NE(item->GetDescription(), item->name + "描述");
            if (english) {
                EXPECT_NE(Localization::Translate(item->name), item->name);
            }
        }
    }
    EXPECT_EQ(members, 2 * 18);
    EXPECT_GT(pieces, 2 * 200);
}

}  // namespace
