// The story and portrait pop-ups of a member.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/StoryPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "game/ui/StringExtensions.hpp"

namespace {

class StoryPanelTest : public testsupport::ScreenWorldTest {
protected:
    // The base SetUp runs first, then the story content is registered, so both are in place before
    // a test opens a panel.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterStoryContent();
        member.id = 1001;  // 艾琳
        member.rarity = 4;
    }
    game::CharacterData member;
};

TEST_F(StoryPanelTest, TheStoryIsTheMembersOwnTextAndThePortraitIsTheCharacters) {
    auto* story = Open<game::StoryPanel>();
    // The marker text is set before SetData, so the last check on this panel can show that SetData
    // leaves the title alone.
    story->m_TitleLabel->SetText("kept");
    story->SetData(member);
    EXPECT_EQ(story->m_StoryLabel->GetText(), game::Tr("艾琳故事描述"));
    // Without this check the one above would also pass if Tr had no entry and handed back the key.
    EXPECT_NE(story->m_StoryLabel->GetText(), "艾琳故事描述");
    EXPECT_EQ(story->m_CharacterName->GetText(), member.GetName());
    EXPECT_EQ(story->m_CharacterImage->Sprite(), "Portrait_艾琳");
    EXPECT_EQ(story->m_TitleLabel->GetText(), "kept");

    auto* portrait = Open<game::PortraitPanel>();
    portrait->SetData(member);
    EXPECT_EQ(portrait->m_CharacterImage->Sprite(), "Portrait_艾琳");
}

}  // namespace
