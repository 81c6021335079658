// The skill box: the damage-type icon by the skill's damage type, and the personality lock mark that
// every opening clears.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/roster/SkillInfoPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

// Opens the skill box anew for each check and gives it either a skill or a personality. SetSkill
// decides the icon and the level text, SetPersonality can set the lock, and the tests read the
// widgets afterwards. Reopen stands between the checks because the state left by one showing must
// not reach the next.
class SkillInfoPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterSkillInfoPanelContent();
    }
    // Hides, waits half a second and opens again, so the box passes through a complete closing and
    // opening each time.
    game::SkillInfoPanel* Reopen() {
        game::UIManager::Hide<game::SkillInfoPanel>();
        RunFor(0.5);
        auto* panel = Open<game::SkillInfoPanel>();
        RunFor(0.5);
        return panel;
    }
};

TEST_F(SkillInfoPanelTest, TheDamageTypeIconFollowsTheSkillAndNoneShowsNone) {
    struct Case {
        game::SkillType type;
        bool icon;
        const char* sprite;
    };
    // The normal attack has no table row (无); 34 is an energy skill.
    const Case cases[] = {{game::SkillType::普通攻击, false, ""},
                          {static_cast<game::SkillType>(34), true, "Icon_DamageType_能量"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        game::SkillInfoPanel* panel = Reopen();
        panel->SetSkill(game::SkillFactory::FindSkill(c.type));
        EXPECT_EQ(panel->m_DmgTypeIcon->GetGameObject()->ActiveSelf(), c.icon);
        // The sprite is compared just for a shown icon; a hidden one may hold any sprite.
        if (c.icon) {
            EXPECT_EQ(panel->m_DmgTypeIcon->Sprite(), c.sprite);
        }
        EXPECT_FALSE(panel->m_EnergyCostLabel->GetGameObject()->ActiveSelf());
        // rfind with start 0 can match only at the beginning, so 0 means that the text starts with
        // "Lv.".
        EXPECT_EQ(panel->m_LvLabel->GetText().rfind("Lv.", 0), 0u);
    }
}

TEST_F(SkillInfoPanelTest, APersonalityLockIsClearedByTheNextOpening) {
    auto personality = game::CharacterFactory::FindPersonalityConfig(static_cast<game::Personality>(12));
    ASSERT_NE(personality, nullptr);
    game::SkillInfoPanel* panel = Reopen();
    panel->SetPersonality(*personality, true);
    EXPECT_TRUE(panel->isLocked());
    EXPECT_TRUE(panel->m_LockedObject->ActiveSelf());
    EXPECT_EQ(panel->m_LvLabel->GetText(), "");

    // The lock came from the showing before. Both the state and the visible mark are checked, as
    // one could be cleared without the other.
    panel = Reopen();
    panel->SetSkill(game::SkillFactory::FindSkill(game::SkillType::重击));
    EXPECT_FALSE(panel->isLocked());
    EXPECT_FALSE(panel->m_LockedObject->ActiveSelf());
}

}  // namespace
