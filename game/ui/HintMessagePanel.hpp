// Short messages over everything that stay a moment and fade away: one pooled item per message,
// in the Top layer, several visible at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

enum class HintLevel { Info = 0, Warning = 1, Error = 2 };

class HintMessageItem : public engine::Component {
public:
    HintMessageItem* SetContent(const std::string& content, engine::Color color);
    // Looked up on first use and added when missing.
    engine::CanvasGroup* GetCanvasGroup();

    // The label; the first label below the item when the content sets none.
    engine::Ref<engine::TextBase> contentLabel;

    // The standard item: a label on a canvas group.
    static HintMessageItem* Create(engine::GameObject* parent);

private:
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
};

class HintMessagePanel : public UIPanelBase {
public:
    using ItemFactory = std::function<HintMessageItem*(engine::GameObject* parent)>;

    static constexpr float DEFAULT_DURATION = 1.5f;  // seconds a message stays fully visible
    static constexpr float OPEN_SECONDS = 0.25f;
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr int MIN_POOL_SIZE = 3;
    static constexpr const char* CONTAINER = "Container";

    // Texts are shown as given: callers translate them. An empty text is ignored. Returns at once;
    // the first message loads the panel first.
    static void Show(const std::string& content, HintLevel hintLevel = HintLevel::Info);
    static void Info(const std::string& message) { Show(message, HintLevel::Info); }
    static void Warning(const std::string& message) { Show(message, HintLevel::Warning); }
    static void Error(const std::string& message) { Show(message, HintLevel::Error); }

    HintMessagePanel* SetContent(const std::string& content, HintLevel hintLevel = HintLevel::Info);
    HintMessagePanel* SetContent(const std::string& content, engine::Color color);
    // White for a value outside the levels.
    engine::Color GetTextColorByHintLevel(HintLevel hintLevel) const;
    HintMessageItem* GetUsableMsgItem();
    const std::vector<engine::Ref<HintMessageItem>>& MsgItems() const { return m_MsgItemList; }

    UILayer Layer() const override { return UILayer::Top; }
    AnimationType GetAnimationType() const override { return AnimationType::None; }
    bool AllowForceShow() const override { return true; }
    bool DontDestroyOnClean() const override { return true; }

    // Content: the parent of the items (found as "Container" when unset) and the item template.
    engine::Ref<engine::RectTransform> container;
    ItemFactory msgItemPrefab = HintMessageItem::Create;

protected:
    void OnAwake() override;
    void OnHide() override;

private:
    static engine::Task<void> ShowAsync(std::string content, HintLevel hintLevel);
    HintMessageItem* MakeItem();

    std::vector<engine::Ref<HintMessageItem>> m_MsgItemList;  // the pool, in creation order
    // Fixed by the class, not by its content.
    const engine::Color m_InfoColor = Rgb(255, 212, 88);
    const engine::Color m_WarningColor = Rgb(255, 222, 48);
    const engine::Color m_ErrorColor{1, 0, 0, 1};
    static engine::Ref<HintMessagePanel> s_Instance;  // the shown panel, set by the first message
};

// The panel's content: a vertical container for the items.
void RegisterHintMessageContent();

}  // namespace game
