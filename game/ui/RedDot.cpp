/*
 * Links dots so that a child's change reaches its parents. Awake registers a dot by tag and joins
 * it to its parent; from then on SetIsShow raises onStateChanged, each parent's listener updates
 * that parent, and the change climbs level by level. Children and holders are two sides of one
 * link and are removed together.
 */
#include "game/ui/RedDot.hpp"

#include <algorithm>

namespace game {

std::vector<engine::Ref<RedDot>> RedDot::s_TaggedRedDots;

RedDot::RedDot(Settings settings)
    : m_Tag(std::move(settings.tag)),
      m_AutoTagged(settings.autoTagged),
      m_Parent(settings.parent),
      m_ParentTag(std::move(settings.parentTag)),
      m_RedDotObject(settings.redDotObject),
      m_CountLabel(settings.countLabel),
      m_IsShow(settings.isShow) {}

void RedDot::Awake() {
    if (m_AutoTagged && m_Tag.empty() && GetGameObject()->Parent()) m_Tag = GetGameObject()->Parent()->Name();
    if (!m_Tag.empty()) s_TaggedRedDots.emplace_back(this);
    // A dot that starts hidden announces it here, because SetIsShow(false) would return early;
    // onStateChanged is not raised.
    if (!m_IsShow) {
        m_ExtraEvent.Invoke(false);
        if (m_RedDotObject) m_RedDotObject->SetActive(false);
    }
    RedDot* parent = m_Parent.Get();
    // A direct parent wins over the tag. The tag finds only dots whose Awake has run, so a tagged
    // parent must awaken first.
    if (!parent && !m_ParentTag.empty()) parent = FindWithTag(m_ParentTag);
    if (parent) parent->AddChild(this);
}

void RedDot::OnDestroy() {
    std::erase_if(s_TaggedRedDots, [this](const engine::Ref<RedDot>& d) { return !d || d.Get() == this; });
    // A dead child must not linger in its parents' lists; their state stays until a child changes.
    auto holders = std::move(m_Holders);
    // RemoveChild erases from this dot's m_Holders, so the loop walks the list moved out
    // beforehand.
    for (auto& h : holders)
        if (h) h->RemoveChild(this);
    for (auto& c : m_Children)
        if (RedDot* child = c.dot.Get()) {
            std::erase_if(child->m_Holders, [this](const engine::Ref<RedDot>& d) { return !d || d.Get() == this; });
        }
    m_Children.clear();
}

void RedDot::SetIsShow(bool show) {
    // Besides avoiding repeated events, this ends the climb at a parent already in the right
    // state.
    if (show == m_IsShow) return;
    // Stored before the events, since a parent handling them asks its children for IsShow again.
    m_IsShow = show;
    if (m_RedDotObject) m_RedDotObject->SetActive(show);
    onStateChanged.Invoke(this, show);
    m_ExtraEvent.Invoke(show);
}

engine::TextBase* RedDot::CountLabel() {
    if (!m_CountLabel && m_RedDotObject) m_CountLabel = m_RedDotObject->GetComponentInChildren<engine::TextBase>(true);
    return m_CountLabel.Get();
}

// The count does not affect visibility: 0 is written as "0" and the dot stays as it was.
void RedDot::SetCount(int count) {
    m_Count = count;
    if (auto* label = CountLabel()) label->SetText(std::to_string(count));
}

void RedDot::AddChild(RedDot* redDot) {
    if (!redDot) return;
    m_Children.push_back(
        {engine::Ref<RedDot>(redDot), redDot->onStateChanged.AddListener([this](RedDot* child, bool state) {
             OnChildrenStateChanged(child, state);
         })});
    redDot->m_Holders.emplace_back(this);
}

void RedDot::RemoveChild(RedDot* redDot) {
    if (!redDot) return;
    auto it =
        std::find_if(m_Children.begin(), m_Children.end(), [redDot](const Child& c) { return c.dot.Get() == redDot; });
    if (it == m_Children.end()) return;
    m_Children.erase(it);  // its subscription ends this dot's listener, and only that one
    std::erase_if(redDot->m_Holders, [this](const engine::Ref<RedDot>& d) { return !d || d.Get() == this; });
}

void RedDot::RemoveChildren() {
    // RemoveChild erases from m_Children, so a copy is walked; the final clear drops entries whose
    // dot is gone.
    std::vector<engine::Ref<RedDot>> children;
    for (auto& c : m_Children) children.push_back(c.dot);
    for (auto& c : children)
        if (c) RemoveChild(c.Get());
    m_Children.clear();
}

RedDot* RedDot::FindWithTag(std::string_view tag) {
    // With duplicate tags, the dot that awoke first wins.
    for (auto& d : s_TaggedRedDots)
        if (d && d->m_Tag == tag) return d.Get();
    return nullptr;
}

// One shown child is enough to show this dot, while hiding needs all of them off. With A and B
// shown, A turning off changes nothing here; B turning off then hides it.
void RedDot::OnChildrenStateChanged(RedDot*, bool state) {
    if (state) {
        SetIsShow(true);
        return;
    }
    SetIsShow(
        std::any_of(m_Children.begin(), m_Children.end(), [](const Child& c) { return c.dot && c.dot->IsShow(); }));
}

}  // namespace game
