// The red notification dot and its tree: a parent shows while any of its children shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class RedDot : public engine::Component {
public:
    using RedDotStateChangedEvent = engine::Event<RedDot*, bool>;

    // What the scene sets before the dot wakes.
    struct Settings {
        std::string tag{};
        bool autoTagged = false;
        RedDot* parent = nullptr;
        std::string parentTag{};
        engine::GameObject* redDotObject = nullptr;
        engine::TextBase* countLabel = nullptr;
        bool isShow = false;
    };

    RedDot() = default;
    explicit RedDot(Settings settings);

    bool IsShow() const { return m_IsShow; }
    // A change moves the visual, then raises onStateChanged and the extra event; an equal value does nothing.
    void SetIsShow(bool show);
    int Count() const { return m_Count; }
    void SetCount(int count);
    RedDotStateChangedEvent& OnStateChanged() { return onStateChanged; }
    engine::Event<bool>& ExtraEvent() { return m_ExtraEvent; }
    const std::string& Tag() const { return m_Tag; }

    // Links and unlinks children; neither recomputes this dot's state.
    void AddChild(RedDot* redDot);
    void RemoveChild(RedDot* redDot);
    void RemoveChildren();
    int ChildCount() const { return static_cast<int>(m_Children.size()); }

    // The oldest live dot with this tag, or null.
    static RedDot* FindWithTag(std::string_view tag);

    void OnChildrenStateChanged(RedDot* redDot, bool state);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TextBase* CountLabel();

    std::string m_Tag;
    bool m_AutoTagged = false;
    engine::Ref<RedDot> m_Parent;
    std::string m_ParentTag;
    struct Child {
        engine::Ref<RedDot> dot;
        engine::Subscription listener;  // to the child's state changes
    };
    std::vector<Child> m_Children;
    engine::Ref<engine::GameObject> m_RedDotObject;
    engine::Ref<engine::TextBase> m_CountLabel;
    int m_Count = 0;
    RedDotStateChangedEvent onStateChanged;
    engine::Event<bool> m_ExtraEvent;
    bool m_IsShow = false;
    std::vector<engine::Ref<RedDot>> m_Holders;  // dots that list this one as a child

    static std::vector<engine::Ref<RedDot>> s_TaggedRedDots;
};

}  // namespace game
