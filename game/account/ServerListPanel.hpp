// The server picker inside the login screen: one tab per server group, one entry per server of the
// open group. The choice stays local until the player starts the game.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/ServerGroup.hpp"
#include "game/account/ServerInfo.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class AuthPanel;

// An entry of the picker: raises onSelected with itself when its toggle turns on; turning it off
// raises nothing.
template <class Self>
class ServerListEntry : public engine::Component {
public:
    // Found on the entry on first use.
    engine::Toggle* toggle() {
        if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
        return m_Toggle.Get();
    }

    engine::Event<Self*> onSelected;

protected:
    void Awake() override {
        if (engine::Toggle* t = toggle())
            m_ToggleListener = t->onValueChanged.AddListener([this](bool isOn) {
                if (isOn) onSelected(static_cast<Self*>(this));
            });
    }

private:
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Subscription m_ToggleListener;
};

// A tab of the picker.
class ServerGroupItem : public ServerListEntry<ServerGroupItem> {
public:
    const ServerGroup& serverGroup() const { return m_ServerGroup; }
    // Stores the group and shows its name as it is.
    void SetServerGroup(ServerGroup group);

    engine::Ref<engine::TextBase> m_ServerGroupNameLabel;  // content

private:
    ServerGroup m_ServerGroup;
};

// A server entry of the open tab.
class ServerItem : public ServerListEntry<ServerItem> {
public:
    const ServerInfo& serverInfo() const { return m_ServerInfo; }
    // Name as it is, the new badge, the translated and coloured status; a server not yet open takes
    // input only for administrators.
    void SetServerInfo(ServerInfo info);

    engine::Ref<engine::TextBase> m_NameLabel;    // content
    engine::Ref<engine::TextBase> m_StatusLabel;  // content
    engine::Ref<engine::GameObject> m_NewObject;  // content: the new-server badge

private:
    ServerInfo m_ServerInfo;
};

class ServerListPanel : public UISubPanelLimitedBase<AuthPanel> {
public:
    void OnServerGroupSelected(ServerGroupItem* item);
    void OnServerItemSelected(ServerItem* item);

    const std::vector<ServerGroupItem*>& serverGroupItems() const { return m_ServerGroupItems; }
    const std::vector<ServerItem*>& serverItems() const { return m_ServerItems; }

    engine::Ref<PrefabSpawner> m_ServerGroupItemSpawner;  // content
    engine::Ref<PrefabSpawner> m_ServerItemSpawner;       // content
    engine::Ref<engine::Button> m_CloseButton;            // content: closes the picker

    // Content addresses of the two entry templates.
    static constexpr const char* GROUP_ITEM_ADDRESS = "ServerGroupItem";
    static constexpr const char* SERVER_ITEM_ADDRESS = "ServerItem";

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Task<void> ShowAsync();

    engine::Ref<engine::ToggleGroup> m_ServerGroupItemToggleGroup;
    engine::Ref<engine::ToggleGroup> m_ServerItemToggleGroup;
    std::vector<ServerGroupItem*> m_ServerGroupItems;
    std::vector<ServerItem*> m_ServerItems;
    std::vector<engine::Subscription> m_GroupListeners;
    std::vector<engine::Subscription> m_ServerListeners;
    engine::Subscription m_CloseListener;
};

// The picker's object tree under `parent` (the login screen's sub-panel root), and the two entry templates.
ServerListPanel* BuildServerListPanel(engine::GameObject* parent);
void RegisterServerListContent();

}  // namespace game
