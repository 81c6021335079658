/*
 * Reads the global edition flag once on Awake and switches two object lists to opposite active
 * states.
 */
#include "game/app/BTServerActivator.hpp"

#include "game/data/GlobalDefine.hpp"

namespace game {

void BTServerActivator::Awake() {
    const bool bt = GlobalDefine::isBTServer;
    for (auto& o : m_CommonObjects)
        if (o) o->SetActive(!bt);
    for (auto& o : m_BTServerObjects)
        if (o) o->SetActive(bt);
}

}  // namespace game
