// The base of the manual's cover, directory and chapter view: OnInit once when created, OnShow each
// time the part becomes active, and the panel found on first use.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

class CommanderManualPanel;

class CommanderManualBase : public engine::Component {
public:
    CommanderManualPanel* panel();

protected:
    virtual void OnInit() {}
    virtual void OnShow() {}
    void Awake() override { OnInit(); }
    void OnEnable() override { OnShow(); }

    bool m_IsShowing = false;  // the cover's flip runs

private:
    engine::Ref<CommanderManualPanel> m_Panel;
};

}  // namespace game
