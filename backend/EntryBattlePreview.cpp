// The preview form of "battle" "calculateRewards": what a main level's first pass gives, from the
// fixture rules; nothing is stored.
#include <memory>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/FirstPassRewards.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {
constexpr std::size_t MAX_FIXTURE_BYTES = 1 << 20;
constexpr std::int64_t MAX_CHAPTER = 1'000'000;
constexpr std::int64_t LEVELS_PER_CHAPTER = 20;
// Passed to IntIn as both the lower and the upper bound, so 2 is the one scene accepted.
constexpr std::int64_t BOSS_SCENE = 2;
}  // namespace

void EntryService::RegisterBattlePreview(const std::string& fixtureDir) {
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/battle/firstPassRewards.json", MAX_FIXTURE_BYTES);
    // A missing or unreadable fixture throws here, while RegisterBattleFirstPass returns quietly
    // without it.
    if (!file)
        throw std::runtime_error("fixture battle/firstPassRewards.json: " + (file.error.empty() ? "missing" : file.error));
    auto rules = std::make_shared<const FirstPassRewards>(file.text);
    // The lambda holds its own share of the parsed rules, so they live as long as m_BattlePreview
    // does. It captures no service pointer and sees only the parameters, which is why a preview
    // cannot change a player's state.
    m_BattlePreview = [rules](const json::object& p) {
        const auto scene = IntIn(p, "scene", BOSS_SCENE, BOSS_SCENE);
        if (!scene) return BadParameter("scene");
        const auto chapter = IntIn(p, "chapter", 1, MAX_CHAPTER);
        if (!chapter) return BadParameter("chapter");
        const auto level = IntIn(p, "level", 1, LEVELS_PER_CHAPTER);
        if (!level) return BadParameter("level");
        return Ok(rules->For(*chapter, *level));
    };
}

}  // namespace backend
