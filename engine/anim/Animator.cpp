/*
 * Runs one state machine per layer over a set of parameters that all layers share. Update picks
 * the clock and calls Advance, which enters a layer's default state or adds time to the current
 * one, then tries its transitions. Play jumps to a state directly; both routes end in Enter, which
 * raises the exit and enter events.
 */
#include "engine/anim/Animator.hpp"

#include <cassert>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

int Animator::AddLayer(std::string name) {
    m_Layers.push_back(Layer{std::move(name), {}, {}, -1, 0});
    return LayerCount() - 1;
}

void Animator::AddState(int layer, std::string name, float length, bool loop) {
    assert(layer >= 0 && layer < LayerCount());
    m_Layers[layer].states.push_back({std::move(name), length, loop});
}

void Animator::AddTransition(int layer, AnimatorTransition transition) {
    assert(layer >= 0 && layer < LayerCount());
    m_Layers[layer].transitions.push_back(std::move(transition));
}

// Returns the first match, so a later state with a duplicate name is never found; -1 means none.
int Animator::FindState(const Layer& layer, const std::string& name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, const std::string& name) const {
    return layer >= 0 && layer < LayerCount() && FindState(m_Layers[layer], name) >= 0;
}

float Animator::GetStateLength(int layer, const std::string& name) const {
    if (!HasState(layer, name)) return 0;
    return m_Layers[layer].states[FindState(m_Layers[layer], name)].length;
}

// Needs a valid layer and state index. Re-entering the current state restarts it and raises both
// events. A normalised time of 0.5 in a 2-second state starts it at 1 second.
void Animator::Enter(int layer, int state, float normalizedTime) {
    Layer& l = m_Layers[layer];
    // Raised while the old state is still current; a layer that has not entered any state has
    // nothing to exit.
    if (l.current >= 0) stateExited.Invoke(layer, l.states[l.current].name);
    l.current = state;
    l.time = normalizedTime * l.states[state].length;
    stateEntered.Invoke(layer, l.states[state].name);
}

// Switches at once, ignoring transitions and their conditions. Only the first matching layer
// changes, even if others have a state of that name.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    for (int i = 0; i < LayerCount(); ++i) {
        if (layer >= 0 && i != layer) continue;
        int s = FindState(m_Layers[i], state);
        if (s < 0) continue;
        Enter(i, s, normalizedTime);
        return;
    }
    Log::Warning("Animator " + (GetGameObject() ? GetGameObject()->Name() : std::string()) +
                 ": state could not be found: " + state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const Layer& l = m_Layers[layer];
    // Before the first update this reports the default state at time 0; a layer without states
    // gives an empty info.
    int s = l.current >= 0 ? l.current : (l.states.empty() ? -1 : 0);
    if (s < 0) return {};
    const State& st = l.states[s];
    float time = l.current >= 0 ? l.time : 0;
    // 3 seconds into a 2-second state gives 1.5. A state without length counts as finished, which
    // also avoids dividing by zero.
    return {st.name, st.length > 0 ? time / st.length : 1.0f, st.length, st.loop};
}

// A trigger is set while its entry exists. Parameters of every type share one map, so setting a
// name replaces a value of another type.
void Animator::SetTrigger(const std::string& name) { m_Parameters[name] = Trigger{}; }
void Animator::ResetTrigger(const std::string& name) {
    auto it = m_Parameters.find(name);
    // Erases triggers only; TryTransition relies on this to leave bools and numbers in its
    // conditions untouched.
    if (it != m_Parameters.end() && std::holds_alternative<Trigger>(it->second)) m_Parameters.erase(it);
}
bool Animator::GetTrigger(const std::string& name) const {
    auto it = m_Parameters.find(name);
    return it != m_Parameters.end() && std::holds_alternative<Trigger>(it->second);
}
void Animator::SetBool(const std::string& name, bool value) { m_Parameters[name] = value; }
bool Animator::GetBool(const std::string& name) const {
    auto it = m_Parameters.find(name);
    return it != m_Parameters.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
}
void Animator::SetInteger(const std::string& name, int value) { m_Parameters[name] = value; }
int Animator::GetInteger(const std::string& name) const {
    auto it = m_Parameters.find(name);
    return it != m_Parameters.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
}
void Animator::SetFloat(const std::string& name, float value) { m_Parameters[name] = value; }
float Animator::GetFloat(const std::string& name) const {
    auto it = m_Parameters.find(name);
    return it != m_Parameters.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : 0.0f;
}

// Missing parameters, bools and triggers read as 0, so a Less condition with threshold 1 holds for
// a parameter that was never set.
float Animator::Number(const std::string& name) const {
    auto it = m_Parameters.find(name);
    if (it == m_Parameters.end()) return 0;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return 0;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return GetTrigger(c.parameter) || GetBool(c.parameter);
        case AnimatorConditionMode::IfNot:
            return !GetTrigger(c.parameter) && !GetBool(c.parameter);
        case AnimatorConditionMode::Greater:
            return Number(c.parameter) > c.threshold;
        case AnimatorConditionMode::Less:
            return Number(c.parameter) < c.threshold;
        case AnimatorConditionMode::Equals:
            return Number(c.parameter) == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return Number(c.parameter) != c.threshold;
    }
    return false;
}

// The layer must have a current state, which Advance ensures. Transitions are tried in the order
// added, and the first that fits wins.
bool Animator::TryTransition(int layer) {
    Layer& l = m_Layers[layer];
    const std::string& current = l.states[l.current].name;
    float normalized = GetCurrentAnimatorStateInfo(layer).normalizedTime;
    for (const auto& t : l.transitions) {
        if (!t.from.empty() && t.from != current) continue;
        // Normalised time is not wrapped per loop: with an exit time of 0.75, a looping state at
        // 1.2 may still leave.
        if (t.hasExitTime && normalized < t.exitTime) continue;
        // A transition without conditions holds, so it depends on its source state and exit time
        // alone.
        bool holds = true;
        for (const auto& c : t.conditions) holds = holds && ConditionHolds(c);
        if (!holds) continue;
        int target = FindState(l, t.to);
        // An unknown target is skipped before any trigger is consumed, leaving the trigger for a
        // later transition.
        if (target < 0) continue;
        // Consumed before Enter, so a trigger set again by an event listener survives. Layers
        // further on in the same Advance no longer see it.
        for (const auto& c : t.conditions) ResetTrigger(c.parameter);
        Enter(layer, target, 0);
        return true;
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    for (int i = 0; i < LayerCount(); ++i) {
        Layer& l = m_Layers[i];
        if (l.states.empty()) continue;
        // The entering frame adds no time, so the default state starts at exactly 0, yet it can
        // already transition in this same call.
        if (l.current < 0) Enter(i, 0, 0);
        else l.time += deltaTime * m_Speed;
        // One transition a frame per layer, as a state machine without blending would take it.
        TryTransition(i);
    }
}

void Animator::Update() {
    Advance(m_UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
