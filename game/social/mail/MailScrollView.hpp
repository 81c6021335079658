// The recycling list of the mailbox over GameData::mails; its cells are MailItem.
#pragma once

#include <memory>
#include <vector>

#include "game/social/MailData.hpp"
#include "game/social/mail/MailItem.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class MailScrollView : public RecordGridView<MailData, MailItem> {
public:
    // The cells show the very mails of `list`, not copies: the list is handed again after every
    // change of it, before its mails move.
    void UpdateDatas(std::vector<MailData>& list) {
        List views;
        views.reserve(list.size());
        for (MailData& mail : list) views.emplace_back(std::shared_ptr<MailData>(), &mail);
        UpdateContents(std::move(views));
    }

    float m_CellSize = 150;
};

}  // namespace game
