// Video player stand-in: a named clip of known length that plays, loops and stops on unscaled time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// The texture a video draws into; released textures hold no pixels until created again.
struct RenderTexture {
    std::string name;
    int width = 0, height = 0;
    bool created = true;
    void Release() { created = false; }
};

class VideoPlayer : public Component {
public:
    const std::string& ClipName() const { return m_ClipName; }
    // A new clip starts from its beginning, stopped.
    void SetClip(std::string name, double lengthSeconds);
    double Length() const { return m_Length; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool IsLooping() const { return m_Loop; }
    void SetLooping(bool loop) { m_Loop = loop; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_Target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_Target = std::move(texture); }

    void Play();
    void Pause() { m_Playing = false; }
    // Stops and goes back to the start.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    double Time() const { return m_Time; }

    // Raised when the clip reaches its end (each loop when looping).
    Event<VideoPlayer&> loopPointReached;

    // One line per enabled player, for the headless screen.
    static std::vector<std::string> StatusLines();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::string m_ClipName;
    double m_Length = 0;
    double m_Time = 0;
    bool m_PlayOnAwake = true;
    bool m_Loop = false;
    bool m_Playing = false;
    std::shared_ptr<RenderTexture> m_Target;
};

}  // namespace engine
