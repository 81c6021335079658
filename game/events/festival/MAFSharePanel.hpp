// The moon-cake share sub-panels of the festival panel: choosing a cake to give and collecting the
// ones received (MAFSharePanel), naming the receiver or posting to chat (MAFShareTargetPanel) and
// the list of what was just collected (MAFReceivePanel).
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RedDot;
class RarityItem;

// A share cell: a moon-cake cell with a toggle.
class MAFShareItem : public MAFMoonCakeItem {
public:
    static MAFShareItem* Create(engine::GameObject* parent);
    engine::Toggle* toggle();

private:
    engine::Ref<engine::Toggle> m_Toggle;
};

// A received moon cake: its icon, name, rarity and sender; hidden without an item row.
class MAFReceiveItem : public engine::Component {
public:
    static MAFReceiveItem* Create(engine::GameObject* parent);
    const Proto::MAFReceiveData& data() const { return m_Data; }
    void SetData(const Proto::MAFReceiveData& data);
    engine::TextBase* usernameLabel() const { return m_UsernameLabel.Get(); }
    engine::TextBase* itemNameLabel() const { return m_ItemNameLabel.Get(); }

protected:
    void Awake() override { FindElements(); }

private:
    void FindElements();
    Proto::MAFReceiveData m_Data;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::TextBase> m_ItemNameLabel;
    engine::Ref<engine::TextBase> m_UsernameLabel;
    engine::Ref<RarityItem> m_RarityItem;
};

class MAFSharePanel : public UISubPanelLimitedBase<MAFPanel> {
public:
    // A moon cake shared with the player waits to be collected.
    static bool CheckRedDot();
    // The collect button and its dot while something waits, else the empty mark.
    void RefreshRedDot();
    // Every cell from the warehouse; the first cell holding a cake is selected, else the first.
    void Refresh();
    void OnShareButtonClick();
    void OnReceiveButtonClick();
    engine::Task<void> ReceiveAsync();

    const std::vector<MAFShareItem*>& shareItems() const { return m_ShareItems; }
    engine::Button* receiveButton() const { return m_ReceiveButton.Get(); }
    RedDot* receiveRedDot() const { return m_ReceiveRedDot.Get(); }
    engine::GameObject* receiveEmptyFlag() const { return m_ReceiveEmptyFlag.Get(); }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Ref<engine::Button> m_ShareButton;
    engine::Ref<engine::Button> m_ReceiveButton;
    engine::Ref<RedDot> m_ReceiveRedDot;
    engine::Ref<engine::GameObject> m_ReceiveEmptyFlag;
    engine::Ref<engine::GameObject> m_ShareItemSpawner;
    engine::Ref<engine::ToggleGroup> m_ShareItemToggleGroup;
    std::vector<MAFShareItem*> m_ShareItems;
    std::vector<engine::Subscription> m_Listeners;
    engine::Task<void> m_Receive;
};

class MAFShareTargetPanel : public UISubPanelLimitedBase<MAFPanel> {
public:
    static constexpr int DAILY_SHARES = 10;
    // "今日剩余分享次数：" and the shares left as a colour tag (red below 1, else white).
    static std::string LeftCountText(int left);

    MAFShareTargetPanel* SetMoonCakeId(int id) {
        m_MoonCakeId = id;
        return this;
    }
    int moonCakeId() const { return m_MoonCakeId; }
    int leftShareCount() const { return m_LeftShareCount; }
    // Clears the nickname and reads the shares left.
    void Refresh();
    void OnConfirmButtonClick();
    void OnShareToChatButtonClick();
    engine::Task<void> ShareToPlayerAsync();
    engine::Task<void> ShareToChatAsync();
    // After a share the backend accepted: the cake goes, the count rises, the panels follow.
    void OnShareSucceed();

    engine::InputField* usernameInput() const { return m_UsernameInput.Get(); }
    engine::TextBase* leftCountLabel() const { return m_LeftCountLabel.Get(); }

protected:
    void OnInit() override;
    void OnShow() override { Refresh(); }

private:
    engine::Ref<engine::Button> m_ShareToChatButton;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::InputField> m_UsernameInput;
    engine::Ref<engine::TextBase> m_LeftCountLabel;
    int m_MoonCakeId = 0;
    int m_LeftShareCount = 0;
    std::vector<engine::Subscription> m_Listeners;
    engine::Task<void> m_Share;
};

class MAFReceivePanel : public UISubPanelLimitedBase<MAFPanel> {
public:
    const std::vector<MAFReceiveItem*>& receiveItems() const { return m_ReceiveItems; }

protected:
    void OnInit() override;
    // Lists the pending cakes, empties them and redraws the dots.
    void OnShow() override;

private:
    engine::Ref<engine::GameObject> m_ReceiveItemSpawner;
    std::vector<MAFReceiveItem*> m_ReceiveItems;
};

}  // namespace game
