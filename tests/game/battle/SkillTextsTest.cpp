// Every skill's name and description in the packaged tables of both languages: a description holds
// exactly the placeholders its GetDescription fills, so no number of a skill is lost on screen.
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/text/FormatError.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillType.hpp"
#include "tests/support/World.hpp"

namespace {

using game::SkillType;

// Reads the packaged tables instead of a test folder. The base folder and the loaded languages are
// shared state outside the fixture, so TearDown has to put both back.
class SkillTextsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Before = engine::Resources::BaseFolder();
        engine::Resources::SetBaseFolder("assets");
        // The tables must be read again after the folder changes; TearDown repeats the same order
        // with the old folder.
        engine::Localization::Reload();
    }
    void TearDown() override {
        engine::Resources::SetBaseFolder(m_Before);
        engine::Localization::Reload();
        WorldTest::TearDown();
    }

    // How many arguments the skill's description fills: the first placeholder index that fails (none
    // when the text is shown unformatted).
    static int FilledArguments(SkillType type, const std::string& key) {
        // Each round loads a table whose only text is the single placeholder {n}. A skill that
        // passes two arguments formats {0} and {1} and throws at {2}, so the answer is 2.
        for (int n = 0; n < 16; ++n) {
            const std::string table = "{\"" + key + "\":\"{" + std::to_string(n) + "}\"}";
            EXPECT_TRUE(engine::Localization::LoadTable("probe", table));
            // The probe language stays current after the return, so callers must choose a language
            // again before reading real texts.
            EXPECT_TRUE(engine::Localization::SetCurrentLanguage("probe"));
            try {
                // A skill that does not format its text returns the placeholder unchanged in the
                // first round, which means no arguments.
                if (game::SkillFactory::FindSkill(type)->GetDescription() == "{0}") return 0;
            } catch (const engine::text::FormatError&) {
                return n;
            }
        }
        // Reached only if no index failed, so 16 is the most this can report.
        return 16;
    }

    std::string m_Before;
};

std::set<int> Placeholders(const std::string& text) {
    // Matches an index alone or with a width or format after it, such as {0}, {1,5} or {2:F1}, and
    // captures just the index.
    static const std::regex placeholder(R"(\{(\d+)(?:[,:][^{}]*)?\})");
    // As a set, it counts a placeholder used twice in a text once.
    std::set<int> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.insert(std::stoi((*it)[1].str()));
    return out;
}

TEST_F(SkillTextsTest, EverySkillHasANameAndADescriptionWithTheNumbersItFills) {
    for (const game::SkillTypeEntry& entry : game::SKILL_TYPES) {
        const std::string name(entry.name);
        SCOPED_TRACE(name);
        game::SkillBase* skill = game::SkillFactory::FindSkill(entry.type);
        ASSERT_NE(skill, nullptr);
        const std::string key = "技能说明-" + name;
        const int filled = FilledArguments(entry.type, key);
        std::set<int> expected;
        // With 2 arguments filled, the text must hold exactly {0} and {1}.
        for (int i = 0; i < filled; ++i) expected.insert(i);
        for (const char* language : {"zh-CN", "en"}) {
            ASSERT_TRUE(engine::Localization::SetCurrentLanguage(language));
            std::string text;
            EXPECT_TRUE(engine::Localization::TryTranslate("技能-" + name, text))
                << language << ": add \"技能-" << name << "\" to assets/Localization/" << language << ".json";
            if (!engine::Localization::TryTranslate(key, text)) {
                ADD_FAILURE() << language << ": add \"" << key << "\" with placeholders {0}.." << filled - 1
                              << " to assets/Localization/" << language << ".json";
                // Goes on to the next language, as there is no description to compare in this one.
                continue;
            }
            EXPECT_EQ(Placeholders(text), expected)
                << language << ": \"" << key << "\" must hold the " << filled << " placeholders its description fills";
            // Formats the real text in the current language, which also catches errors that a
            // comparison of indices cannot see.
            EXPECT_NO_THROW((void)skill->GetDescription());
        }
    }
}

}  // namespace
