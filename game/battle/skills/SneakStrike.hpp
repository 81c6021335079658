// 潜袭: the user's air strike (空袭, run without its name), then the user concealed. Its row also sets
// the air strike's rate for member 90002.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 潜袭 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::潜袭;
    static constexpr const char* CONCEALMENT_RATE = "30%";

    潜袭() : SkillBase(TYPE) {}
    // The concealment follows the strike also when no enemy lives.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    std::string m_HiddenFX = "HiddenFX";
};

}  // namespace game
