// Animator state machine: named states per layer with lengths, parameters, transitions and state events.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // keeps growing past 1; its whole part counts the loops played
    float length = 0;          // seconds at speed 1
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A transition from `from` (empty: any state) to `to` once every condition holds and, with
// `hasExitTime`, the state has reached `exitTime` in normalised time. Triggers it reads are consumed.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

// Which clock Update advances the states with.
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animator : public Component {
public:
    // Layer 0 exists from the start; returns the new layer's index.
    int AddLayer(std::string name);
    int LayerCount() const { return static_cast<int>(m_Layers.size()); }
    // The first state added to a layer is its default state, entered on the first update.
    void AddState(int layer, std::string name, float length, bool loop = false);
    void AddTransition(int layer, AnimatorTransition transition);
    bool HasState(int layer, const std::string& name) const;
    // Length in seconds of a state, 0 when the layer has no such state.
    float GetStateLength(int layer, const std::string& name) const;

    // Plays a state from `normalizedTime`; layer -1 picks the first layer that has it. Unknown states log a warning.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Advances every layer by `deltaTime` seconds (before speed); Update calls it with scaled frame time.
    void Advance(float deltaTime);

    Event<int, const std::string&> stateEntered;  // layer, state
    Event<int, const std::string&> stateExited;

protected:
    void Update() override;

private:
    struct State {
        std::string name;
        float length = 0;
        bool loop = false;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<AnimatorTransition> transitions;
        int current = -1;
        float time = 0;  // seconds into the current state
    };
    struct Trigger {};
    using Parameter = std::variant<bool, int, float, Trigger>;

    int FindState(const Layer& layer, const std::string& name) const;
    void Enter(int layer, int state, float normalizedTime);
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TryTransition(int layer);
    float Number(const std::string& name) const;

    std::vector<Layer> m_Layers{Layer{"Base Layer", {}, {}, -1, 0}};
    std::map<std::string, Parameter> m_Parameters;
    float m_Speed = 1;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
};

}  // namespace engine
