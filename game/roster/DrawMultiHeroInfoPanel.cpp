#include "game/roster/DrawMultiHeroInfoPanel.hpp"

#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
constexpr int CELLS = 10;

void BuildDrawMultiHeroInfoPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1000, 600});
    for (int i = 0; i < CELLS; ++i) {
        engine::GameObject* go = engine::GameObject::CreateUI("Member" + std::to_string(i), window);
        go->GetRectTransform()->SetAnchoredPosition({static_cast<float>(i % 5) * 180 - 360, i < 5 ? 120.0f : -80.0f});
        engine::GameObject::CreateUI("CharacterRoot", go);
        go->AddComponent<MemberSimpleItemBase>();
        go->AddComponent<CharacterNormalItem>()->label = MakeLabel("Label", go, "");
    }
    MakeLabel("PropLabel", window, "");
    MakeButton("CloseButton", window, "关闭");
}
}  // namespace

void DrawMultiHeroInfoPanel::OnAwake() {
    if (engine::GameObject* button = GetGameObject()->Find("Window/CloseButton"))
        m_CloseListener = button->GetComponent<engine::Button>()->onClick.AddListener([this] { HideSelf(); });
}

DrawMultiHeroInfoPanel* DrawMultiHeroInfoPanel::SetData(std::vector<std::shared_ptr<CharacterData>> characterDatas,
                                                        std::shared_ptr<ItemDataBase> prop) {
    m_CharacterDatas = std::move(characterDatas);
    m_Prop = std::move(prop);
    for (int i = 0; i < CELLS; ++i)
        if (engine::GameObject* go = GetGameObject()->Find("Window/Member" + std::to_string(i)))
            go->GetComponent<CharacterNormalItem>()->SetData(
                i < static_cast<int>(m_CharacterDatas.size()) ? m_CharacterDatas[static_cast<std::size_t>(i)] : nullptr);
    if (engine::GameObject* go = GetGameObject()->Find("Window/PropLabel"))
        go->GetComponent<engine::Text>()->SetText(m_Prop ? m_Prop->GetName() : std::string());
    hideEndedCallback = [members = m_CharacterDatas] { DataBridge::AddCharacters(members); };
    return this;
}

void RegisterDrawMultiHeroInfoPanelContent() { RegisterPanelContent<DrawMultiHeroInfoPanel>(BuildDrawMultiHeroInfoPanel); }

}  // namespace game
