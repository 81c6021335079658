// The prologue's signature line: on a first start the player signs with the commander name, which
// renames the account, while a pen bobs beside the empty line; later it shows the name read-only.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/InputField.hpp"

namespace game {

class CmPenAnimation : public engine::Component {
public:
    static constexpr float BOB_HEIGHT = 20.0f;
    static constexpr float BOB_SECONDS = 1.0f;
    float startY() const { return m_StartY; }
    bool isBobbing() const { return m_Tween.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween m_Tween;
    float m_StartY = 0;
};

class CmSignature : public engine::Component {
public:
    static const std::string& currentSignature();
    static void SetCurrentSignature(std::string signature);

    CmPenAnimation* m_PenAnim = nullptr;         // content
    engine::InputField* m_InputField = nullptr;  // content

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Task<void> SignAsync(std::string name);
    engine::Subscription m_Changed;
    engine::Subscription m_Ended;
};

}  // namespace game
