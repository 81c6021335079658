// The regiment's information page: emblem and name (rename and emblem editing for the chief) and the
// two notices with their length counters and the save.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class InputField;
class TextBase;
}  // namespace engine

namespace game {

class RegimentPanel;
class RegimentAvatarItem;

class RegimentInfoPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    // Display units (a character of more than one UTF-8 byte counts 2): at most 200 and 40.
    static constexpr int INTERNAL_NOTICE_LIMIT = 200;
    static constexpr int RECRUIT_NOTICE_LIMIT = 40;

    void Refresh();
    char32_t OnValidateInternalInput(const std::string& input, int charIndex, char32_t addedChar) const;
    char32_t OnValidateRecruitInput(const std::string& input, int charIndex, char32_t addedChar) const;
    void OnValueChanged(const std::string& content);
    engine::Task<void> OnSaveButtonClick();

protected:
    void OnInit() override;
    void OnShow() override { Refresh(); }

private:
    engine::Button* m_RenameButton = nullptr;
    engine::Button* m_SaveButton = nullptr;
    engine::Button* m_AvatarButton = nullptr;
    engine::GameObject* m_AvatarChangeFlag = nullptr;
    RegimentAvatarItem* m_AvatarItem = nullptr;
    engine::TextBase* m_NameLabel = nullptr;
    engine::InputField* m_InternalNoticeInput = nullptr;
    engine::InputField* m_RecruitNoticeInput = nullptr;
    engine::TextBase* m_InternalLimitLabel = nullptr;
    engine::TextBase* m_RecruitLimitLabel = nullptr;
    std::vector<engine::Subscription> m_Listeners;
};

void BuildRegimentInfoContent(engine::GameObject* window);

}  // namespace game
