/*
 * Turns a message box's callback into an awaitable answer: confirming sets a shared flag, which is
 * read only once the box is hidden or gone, so closing it otherwise yields false.
 */
#include "game/shop/store/StoreConfirm.hpp"

#include <memory>

#include "engine/async/Waits.hpp"
#include "game/ui/MessageBox.hpp"

namespace game {

engine::Task<bool> StoreConfirmAsync(std::string title, std::string content) {
    auto confirmed = std::make_shared<bool>(false);
    MessageBox* box = MessageBox::Show(title, content, [confirmed] { *confirmed = true; });
    if (!box) co_return false;
    engine::Ref<MessageBox> watched = box;
    auto closed = engine::WaitUntilAsync([watched] { return !watched || watched->GetState() == UIPanelBase::State::Hide; });
    co_await closed;
    co_return *confirmed;
}

}  // namespace game
