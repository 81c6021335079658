// A status effect held by one battle unit: its identity (type and stackability), value, rounds and
// the hooks through which it changes the unit's statistics and reacts to the unit's rounds.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

#include "game/battle/buffs/BuffType.hpp"

namespace game {

class BattleUnit;
struct UnitAttribute;

class BuffBase {
public:
    static constexpr int ENDLESS_ROUND = std::numeric_limits<int>::max();

    BuffBase(BuffType type, bool isStackable, int limit) : buffType(type), stackable(isStackable), stackLimit(limit) {}
    virtual ~BuffBase() = default;

    virtual BuffCategory buffCategory() const { return BuffCategory::Buff; }
    // Whether the buff bar shows the buff; hidden ones keep a deactivated widget slot.
    virtual bool showIcon() const { return true; }
    // "Icon_Buff_" and the type's name, built on first read.
    const std::string& iconPath() const;
    // Binds the buff to its unit; only the first call counts.
    void Init(BattleUnit* unit);
    // Rounds reset to `round`; a stackable buff adds `addValue`, capped at `addValue` x `stackLimit`
    // when there is a limit, any other takes it. With `applyAttribute` the change is re-applied.
    void RefreshValues(int round, std::int64_t addValue, bool applyAttribute);
    virtual void OnAttributeRestore(UnitAttribute&) {}
    virtual void OnAttributeApplied(UnitAttribute&) {}
    // By default the attribute change joins and leaves with the buff.
    virtual void OnAdded();
    virtual void OnRemoved();
    // Runs at each round-down of the holder.
    virtual void OnExecuted() {}
    virtual void ModifyValue(std::int64_t delta) { value += delta; }
    // The translated name of the type.
    std::string GetName() const;

    BuffType buffType;
    bool stackable;
    int stackLimit;
    std::int64_t value = 0;
    int totalRound = 0;
    int leftRound = 0;
    bool justAddBySelf = false;
    BattleUnit* target = nullptr;

private:
    bool m_HasInit = false;
    mutable std::string m_IconPath;
};

class BuffFactory {
public:
    using Constructor = std::shared_ptr<BuffBase> (*)(bool stackable, int stackLimit);

    // A new buff of the type's class; null for the types without one (嘲讽, 易损, 燃烧, the two
    // defence shields and 隐身).
    static std::shared_ptr<BuffBase> Create(BuffType buffType, bool stackable, int stackLimit);

private:
    static const std::unordered_map<BuffType, Constructor> s_BuffTypeMapper;
};

}  // namespace game
