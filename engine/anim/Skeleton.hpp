// Skeletal-animation stand-in: skeleton data, bones, slots and attachments, tracks of animations with
// named events, and the user-interface renderer component that advances them with game time.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct SkeletonEventData {
    std::string name;
    float time = 0;  // seconds into the animation
};

struct SkeletonClip {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEventData> events;
};

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0;  // relative to the parent bone
};

enum class AttachmentType { Region, Point };

// A region has a size around its offset; a point is a single position. Both sit relative to their slot's bone.
struct Attachment {
    std::string name;
    AttachmentType type = AttachmentType::Region;
    float x = 0, y = 0;
    float width = 0, height = 0;
    std::string regionName;
    float regionOffsetX = 0, regionOffsetY = 0;  // where the region's image sits inside the attachment
    std::shared_ptr<Attachment> Copy() const { return std::make_shared<Attachment>(*this); }
};

// One image of a texture atlas that region attachments can show.
struct AtlasRegion {
    std::string name;
    float width = 0, height = 0;
    float offsetX = 0, offsetY = 0;
};

// The regions of a skeleton's texture atlas, by name.
class SkeletonAtlas {
public:
    void AddRegion(AtlasRegion region);  // a second region of a name replaces the first
    const AtlasRegion* FindRegion(const std::string& name) const;
    std::size_t RegionCount() const { return m_Regions.size(); }

private:
    std::map<std::string, AtlasRegion> m_Regions;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // set-up attachment, empty for none
};

// Shared, read-only once built. Bone 0 is the root.
class SkeletonData {
public:
    int AddBone(std::string name, int parent, float x, float y);
    int AddSlot(std::string name, int bone, std::string attachment = {});
    void AddAttachment(const std::string& slot, Attachment attachment);
    void AddAnimation(std::string name, float duration, std::vector<SkeletonEventData> events = {});
    const SkeletonClip* FindAnimation(const std::string& name) const;
    const std::vector<BoneData>& Bones() const { return m_Bones; }
    const std::vector<SlotData>& Slots() const { return m_Slots; }
    const std::vector<SkeletonClip>& Animations() const { return m_Animations; }
    std::shared_ptr<const Attachment> FindAttachment(const std::string& slot, const std::string& name) const;

private:
    std::vector<BoneData> m_Bones;
    std::vector<SlotData> m_Slots;
    std::vector<SkeletonClip> m_Animations;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const Attachment>> m_Skin;  // (slot, name)
};

class Bone {
public:
    const std::string& Name() const { return m_Name; }
    Bone* Parent() const { return m_Parent; }
    float X() const { return m_X; }
    float Y() const { return m_Y; }
    void SetPosition(float x, float y) {
        m_X = x;
        m_Y = y;
    }
    // Position in skeleton space.
    float WorldX() const { return m_X + (m_Parent ? m_Parent->WorldX() : 0); }
    float WorldY() const { return m_Y + (m_Parent ? m_Parent->WorldY() : 0); }

private:
    friend class Skeleton;
    std::string m_Name;
    Bone* m_Parent = nullptr;
    float m_X = 0, m_Y = 0;
};

class Slot {
public:
    const std::string& Name() const { return m_Name; }
    Bone& GetBone() const { return *m_Bone; }
    const std::shared_ptr<Attachment>& GetAttachment() const { return m_Attachment; }
    void SetAttachment(std::shared_ptr<Attachment> a) { m_Attachment = std::move(a); }

private:
    friend class Skeleton;
    std::string m_Name;
    Bone* m_Bone = nullptr;
    std::shared_ptr<Attachment> m_Attachment;
};

// Skeleton-space position of an attachment on its slot's bone.
Vector2 ComputeWorldPosition(const Attachment& attachment, const Bone& bone);

// One posable instance of skeleton data.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;  // bones and slots point into their own vectors
    Skeleton& operator=(const Skeleton&) = delete;
    const SkeletonData& Data() const { return *m_Data; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);
    // A copy of the skin's attachment `name` for `slot`, null when it has none.
    std::shared_ptr<Attachment> GetAttachment(const std::string& slot, const std::string& name) const;
    std::vector<Bone>& Bones() { return m_Bones; }
    std::vector<Slot>& Slots() { return m_Slots; }
    void SetToSetupPose();
    // Skeleton-space bounds of the region attachments shown, or of the bones when none is shown.
    Rect GetBounds() const;

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Bone> m_Bones;
    std::vector<Slot> m_Slots;
};

struct SkeletonEvent {
    std::string name;
    float time = 0;
};

class TrackEntry {
public:
    int TrackIndex() const { return m_TrackIndex; }
    const std::string& AnimationName() const { return m_Clip.name; }
    float AnimationDuration() const { return m_Clip.duration; }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    // Seconds played on this entry, in its own scaled time.
    float TrackTime() const { return m_TrackTime; }
    // Moves the entry to that time of its animation without raising the events in between.
    void SetTrackTime(float time) { m_TrackTime = time; }
    // Seconds of the previous entry's track time after which a queued entry starts.
    float Delay() const { return m_Delay; }
    bool IsComplete() const { return m_TrackTime >= m_Clip.duration; }

    Event<TrackEntry&> started;
    Event<TrackEntry&> completed;  // each time the animation plays through
    Event<TrackEntry&> ended;      // replaced or cleared
    Event<TrackEntry&, const SkeletonEvent&> eventRaised;

private:
    friend class AnimationState;
    SkeletonClip m_Clip;
    int m_TrackIndex = 0;
    bool m_Loop = false;
    float m_TimeScale = 1;
    float m_TrackTime = 0;
    float m_Delay = 0;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {}
    // Replaces what plays on the track. Throws std::invalid_argument for an animation the data lacks.
    TrackEntryPtr SetAnimation(int track, const std::string& animation, bool loop);
    // Queues behind the track's last entry; a delay of 0 or less counts from the end of its first play-through.
    TrackEntryPtr AddAnimation(int track, const std::string& animation, bool loop, float delay);
    TrackEntryPtr GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(m_Tracks.size()); }
    void ClearTrack(int track);
    void ClearTracks();
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    // Advances every track by `delta` seconds, raising events, completions and queued starts.
    void Update(float delta);

    // Raised for every entry on every track, after the entry's own events.
    Event<TrackEntry&> started;
    Event<TrackEntry&> completed;
    Event<TrackEntry&> ended;
    Event<TrackEntry&, const SkeletonEvent&> eventRaised;

private:
    struct Track {
        TrackEntryPtr current;
        std::deque<TrackEntryPtr> queue;
    };
    TrackEntryPtr MakeEntry(int track, const std::string& animation, bool loop);
    Track& GetTrack(int track);
    void Start(const TrackEntryPtr& entry);
    void End(const TrackEntryPtr& entry);
    void Play(TrackEntry& entry, float from, float to, bool includeStart);
    void AdvanceTrack(std::size_t track, float delta);

    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Track> m_Tracks;
    float m_TimeScale = 1;
};

// The renderer of a skeleton drawn in the user interface. It advances its animation state with the
// game's scaled time (or unscaled time) multiplied by its own time scale.
class SkeletonGraphic : public Component {
public:
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const { return m_Skeleton != nullptr; }
    // The data (look) it was initialised with, or null.
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return m_Data; }
    // A copy of the settings over the same data, in its set-up pose with nothing playing.
    std::unique_ptr<Component> Clone() const override;
    Skeleton* GetSkeleton() const { return m_Skeleton.get(); }
    AnimationState* GetAnimationState() const { return m_State.get(); }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    bool UnscaledTime() const { return m_UnscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }
    // A frozen renderer holds its pose: its animation state does not advance and raises no events.
    bool Freeze() const { return m_Freeze; }
    void SetFreeze(bool frozen) { m_Freeze = frozen; }
    // Pixels per skeleton unit when drawn in the user interface.
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { m_PixelsPerUnit = ppu; }
    // A skeleton-space point as a world position through this object's transform.
    Vector3 SkeletonToWorld(Vector2 skeletonPoint) const;
    // Material by name; empty is the default material (a hit flash swaps it for a moment).
    const std::string& MaterialName() const { return m_Material; }
    void SetMaterialName(std::string name) { m_Material = std::move(name); }

protected:
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::unique_ptr<Skeleton> m_Skeleton;
    std::unique_ptr<AnimationState> m_State;
    float m_TimeScale = 1;
    bool m_UnscaledTime = false;
    bool m_Freeze = false;
    float m_PixelsPerUnit = 100;
    std::string m_Material;
};

}  // namespace engine
