// The frame the four timed-activity panels share: tab pages, and a label that counts the event's
// currency in the warehouse while the panel object is active.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class RedDot;

class EventCurrencyPanel : public UIPanelBaseWithExtra {
public:
    static constexpr const char* POINT_COUNT_LABEL = "Window/PointCountLabel";
    static constexpr const char* TABS = "Window/Pages/Tabs";

    engine::TextBase* pointCountLabel() const { return m_PointCountLabel.Get(); }
    // The tab dots from the pages' tests; run by each show.
    virtual void RefreshRedDot() = 0;

protected:
    explicit EventCurrencyPanel(int currencyId) : m_CurrencyId(currencyId) {}

    void OnAwake() override;
    void OnShow() override;
    void OnEnable() override;
    void OnDisable() override;
    // The dot of tab `tab` under TABS, or null.
    RedDot* FindTabDot(const char* tab) const;
    static void SetDot(const engine::Ref<RedDot>& dot, bool show);

    engine::Ref<engine::TextBase> m_PointCountLabel;
    engine::Disposable m_ItemDataChangedListener;

private:
    int m_CurrencyId;
};

}  // namespace game
