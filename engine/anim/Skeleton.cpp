/*
 * Stores skeleton data, poses instances of it and plays its animations as timed callbacks.
 * SkeletonData is filled first; a Skeleton then copies its bones and slots into its own vectors,
 * while an AnimationState steps the entries of its tracks through time. Playing moves no bone: it
 * only raises started, event, completed and ended callbacks. SkeletonGraphic owns one skeleton and
 * one state over the same data and feeds the state the frame's time. Listeners may call back into
 * the state, so a track is brought into its new condition before its start and end callbacks run.
 */
#include "engine/anim/Skeleton.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// ---- data ----

int SkeletonData::AddBone(std::string name, int parent, float x, float y) {
    // A parent is added before its children, so its index points at an earlier bone and the
    // recursion in WorldX and WorldY ends. A negative parent marks a root.
    assert(parent < static_cast<int>(m_Bones.size()));
    m_Bones.push_back({std::move(name), parent, x, y});
    return static_cast<int>(m_Bones.size()) - 1;
}

int SkeletonData::AddSlot(std::string name, int bone, std::string attachment) {
    assert(bone >= 0 && bone < static_cast<int>(m_Bones.size()));
    m_Slots.push_back({std::move(name), bone, std::move(attachment)});
    return static_cast<int>(m_Slots.size()) - 1;
}

void SkeletonData::AddAttachment(const std::string& slot, Attachment attachment) {
    // Copied out first: the right side of the assignment below is evaluated before the key, when
    // the attachment's own name has already been moved away.
    std::string name = attachment.name;
    m_Skin[{slot, name}] = std::make_shared<const Attachment>(std::move(attachment));
}

void SkeletonData::AddAnimation(std::string name, float duration, std::vector<SkeletonEventData> events) {
    // Play raises events in list order, so they must be stored by time. Events with equal times
    // have no guaranteed order among themselves.
    std::sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    m_Animations.push_back({std::move(name), duration, std::move(events)});
}

// The first clip of a name wins. The pointer goes into the vector, so a later AddAnimation can
// invalidate it.
const SkeletonClip* SkeletonData::FindAnimation(const std::string& name) const {
    for (auto& a : m_Animations)
        if (a.name == name) return &a;
    return nullptr;
}

std::shared_ptr<const Attachment> SkeletonData::FindAttachment(const std::string& slot, const std::string& name) const {
    auto it = m_Skin.find({slot, name});
    return it == m_Skin.end() ? nullptr : it->second;
}

void SkeletonAtlas::AddRegion(AtlasRegion region) {
    std::string name = region.name;
    // Replacing assigns into the existing map node, so a pointer from FindRegion stays valid and
    // then shows the new region.
    m_Regions.insert_or_assign(std::move(name), std::move(region));
}

const AtlasRegion* SkeletonAtlas::FindRegion(const std::string& name) const {
    auto it = m_Regions.find(name);
    return it == m_Regions.end() ? nullptr : &it->second;
}

// ---- skeleton ----

Vector2 ComputeWorldPosition(const Attachment& attachment, const Bone& bone) {
    return {bone.WorldX() + attachment.x, bone.WorldY() + attachment.y};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
    // Sized once and not again: child bones and slots keep pointers to the elements of m_Bones.
    m_Bones.resize(m_Data->Bones().size());
    m_Slots.resize(m_Data->Slots().size());
    SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
    const auto& bones = m_Data->Bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        Bone& b = m_Bones[i];
        b.m_Name = bones[i].name;
        // The address may be taken before that bone is filled in, because the vector already has
        // its full size.
        b.m_Parent = bones[i].parent >= 0 ? &m_Bones[static_cast<std::size_t>(bones[i].parent)] : nullptr;
        b.m_X = bones[i].x;
        b.m_Y = bones[i].y;
    }
    const auto& slots = m_Data->Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& s = m_Slots[i];
        s.m_Name = slots[i].name;
        s.m_Bone = &m_Bones[static_cast<std::size_t>(slots[i].bone)];
        // Each call makes a fresh copy, so changes made to the slot's previous attachment do not
        // survive a return to the set-up pose.
        s.m_Attachment = slots[i].attachment.empty() ? nullptr : GetAttachment(slots[i].name, slots[i].attachment);
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    for (auto& b : m_Bones)
        if (b.Name() == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) {
    for (auto& s : m_Slots)
        if (s.Name() == name) return &s;
    return nullptr;
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(const std::string& slot, const std::string& name) const {
    auto a = m_Data->FindAttachment(slot, name);
    // The copy lets a caller change the attachment without touching the data shared with other
    // skeletons.
    return a ? a->Copy() : nullptr;
}

// Grows a box that starts inside out, with infinite limits meaning that nothing was added. A 4 by
// 6 region at offset (2, 0) on a bone at (10, 5) has its centre at (12, 5) and adds the corners
// (10, 2) and (14, 8).
Rect Skeleton::GetBounds() const {
    constexpr float INF = std::numeric_limits<float>::infinity();
    Vector2 mn{INF, INF}, mx{-INF, -INF};
    auto add = [&](Vector2 p) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    };
    for (auto& s : m_Slots) {
        const auto& a = s.GetAttachment();
        if (!a || a->type != AttachmentType::Region) continue;
        Vector2 c = ComputeWorldPosition(*a, s.GetBone());
        add({c.x - a->width / 2, c.y - a->height / 2});
        add({c.x + a->width / 2, c.y + a->height / 2});
    }
    if (mn.x == INF)
        for (auto& b : m_Bones) add({b.WorldX(), b.WorldY()});
    if (mn.x == INF) return {};
    return Rect::MinMax(mn, mx);
}

// ---- animation state ----

AnimationState::Track& AnimationState::GetTrack(int track) {
    assert(track >= 0);
    // Growing moves the tracks, so a Track reference must not be used after code that may get
    // here, listeners included. Asking for track 3 of an empty state also creates tracks 0 to 2
    // with nothing playing.
    if (track >= TrackCount()) m_Tracks.resize(static_cast<std::size_t>(track) + 1);
    return m_Tracks[static_cast<std::size_t>(track)];
}

TrackEntryPtr AnimationState::MakeEntry(int track, const std::string& animation, bool loop) {
    const SkeletonClip* clip = m_Data ? m_Data->FindAnimation(animation) : nullptr;
    if (!clip) throw std::invalid_argument("Animation not found: " + animation);
    auto e = std::make_shared<TrackEntry>();
    e->m_Clip = *clip;
    e->m_TrackIndex = track;
    e->m_Loop = loop;
    return e;
}

void AnimationState::Start(const TrackEntryPtr& e) {
    e->started.Invoke(*e);
    started.Invoke(*e);
}

void AnimationState::End(const TrackEntryPtr& e) {
    e->ended.Invoke(*e);
    ended.Invoke(*e);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
    // Made before the track is touched: an unknown animation throws and leaves what is playing as
    // it was.
    auto e = MakeEntry(track, animation, loop);
    Track& t = GetTrack(track);
    auto old = std::move(t.current);
    auto queued = std::move(t.queue);
    t.current = e;
    t.queue.clear();
    if (old) End(old);
    // Queued entries get their ended callback too, although they never started.
    for (auto& q : queued) End(q);
    Start(e);
    return e;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
    auto e = MakeEntry(track, animation, loop);
    Track& t = GetTrack(track);
    // With nothing playing there is no track time to count a delay from, so the entry starts at
    // once and the delay is ignored.
    if (!t.current) {
        t.current = e;
        Start(e);
        return e;
    }
    const TrackEntry& previous = t.queue.empty() ? *t.current : *t.queue.back();
    // Behind a 2 second animation, a delay of 0 becomes 2, -0.5 becomes 1.5 and -3 is held at 0.
    e->m_Delay = delay <= 0 ? std::max(0.0f, previous.AnimationDuration() + delay) : delay;
    t.queue.push_back(e);
    return e;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < TrackCount() ? m_Tracks[static_cast<std::size_t>(track)].current : nullptr;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= TrackCount()) return;
    Track& t = m_Tracks[static_cast<std::size_t>(track)];
    auto old = std::move(t.current);
    auto queued = std::move(t.queue);
    t.current.reset();
    t.queue.clear();
    if (old) End(old);
    for (auto& q : queued) End(q);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
}

// Raises the events in the track-time window (from, to] and the completions crossed in it; the start
// of a play-through is included so that an event at time 0 fires.
void AnimationState::Play(TrackEntry& e, float from, float to, bool includeStart) {
    float d = e.AnimationDuration();
    // Without a length there are no play-throughs to cross: the clip completes in the window that
    // starts the entry and raises none of its events.
    if (d <= 0) {
        if (includeStart) {
            e.completed.Invoke(e);
            completed.Invoke(e);
        }
        return;
    }
    auto raise = [&](float lo, float hi, bool inclusive, float base) {
        for (auto& ev : e.m_Clip.events) {
            float t = base + ev.time;
            // The open lower end keeps an event from firing twice: one at 0.5 fires in the window
            // (0.4, 0.5] and not in (0.5, 0.6].
            if ((inclusive ? t >= lo : t > lo) && t <= hi) {
                SkeletonEvent se{ev.name, ev.time};
                e.eventRaised.Invoke(e, se);
                eventRaised.Invoke(e, se);
            }
        }
    };
    if (!e.m_Loop) {
        if (from >= d) return;
        raise(from, std::min(to, d), includeStart, 0);
        if (to >= d) {
            e.completed.Invoke(e);
            completed.Invoke(e);
        }
        return;
    }
    // Counted in double: a float count stops growing past 2^24 play-throughs and never ends the loop.
    for (double k = std::floor(static_cast<double>(from) / d); k * d < to; k += 1) {
        auto base = static_cast<float>(k * d);
        // With a duration of 1, the window from 0.75 to 2.25 is cut into 0.75 to 1, 1 to 2 and 2
        // to 2.25, with a completion after each of the first two.
        float lo = std::max(from, base), hi = std::min(to, base + d);
        if (hi <= lo) continue;
        raise(lo, hi, lo == base, base);  // a play-through's start is raised by the window that begins there
        if (base + d <= to) {
            e.completed.Invoke(e);
            completed.Invoke(e);
        }
    }
}

// Plays the current entry to the end of the step or to the moment the next one takes over, then
// repeats with the time left. At scale 2, a step of 1 from track time 1.6 would reach 3.6; a next
// entry with delay 2 cuts it there, which uses 0.2 and leaves 0.8.
void AnimationState::AdvanceTrack(std::size_t index, float delta) {
    // Looked up again after listeners ran: one that starts a higher track moves the tracks.
    auto track = [&]() -> Track& { return m_Tracks[index]; };
    while (track().current) {
        TrackEntryPtr e = track().current;  // kept alive while its listeners run
        float scale = e->m_TimeScale;
        // A stopped entry also holds back its queue, and the division by the scale further down
        // needs a positive value.
        if (delta <= 0 || scale <= 0) return;
        float from = e->m_TrackTime;
        float to = from + delta * scale;
        bool switching = !track().queue.empty() && to >= track().queue.front()->m_Delay;
        // An entry may be queued after its delay has already passed; it then takes over at the
        // current time instead of moving the track back.
        if (switching) to = std::max(from, track().queue.front()->m_Delay);
        Play(*e, from, to, from == 0);
        e->m_TrackTime = to;
        Track& t = track();
        // A listener may have replaced or cleared the entry during Play; the rest of the step is
        // then dropped.
        if (!switching || t.current != e) return;
        delta -= (to - from) / scale;
        auto next = t.queue.front();
        t.queue.pop_front();
        // Installed before the callbacks, so listeners of the old entry's end already see the new
        // one as current.
        t.current = next;
        End(e);
        Start(next);
    }
}

void AnimationState::Update(float delta) {
    float d = delta * m_TimeScale;
    for (std::size_t i = 0; i < m_Tracks.size(); ++i) AdvanceTrack(i, d);
}

// ---- renderer ----

void SkeletonGraphic::Initialize(std::shared_ptr<const SkeletonData> data) {
    // The parameter is moved from last, after the component and the skeleton have taken their
    // share. Initialising again destroys the previous skeleton and state, and pointers to them
    // with it.
    m_Data = data;
    m_Skeleton = std::make_unique<Skeleton>(data);
    m_State = std::make_unique<AnimationState>(std::move(data));
}

std::unique_ptr<Component> SkeletonGraphic::Clone() const {
    auto copy = std::make_unique<SkeletonGraphic>();
    if (m_Data) copy->Initialize(m_Data);
    copy->m_TimeScale = m_TimeScale;
    copy->m_UnscaledTime = m_UnscaledTime;
    copy->m_Freeze = m_Freeze;
    copy->m_PixelsPerUnit = m_PixelsPerUnit;
    copy->m_Material = m_Material;
    return copy;
}

Vector3 SkeletonGraphic::SkeletonToWorld(Vector2 p) const {
    // At 100 pixels per unit, the point (0.5, 2) enters the transform as (50, 200, 0).
    return GetTransform()->TransformPoint(Vector3{p.x * m_PixelsPerUnit, p.y * m_PixelsPerUnit, 0});
}

void SkeletonGraphic::Update() {
    if (!m_State || m_Freeze) return;
    float dt = m_UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // The state multiplies by its own scale again and then by each entry's, so 0.5 here and 2 on
    // the state cancel out.
    m_State->Update(dt * m_TimeScale);
}

}  // namespace engine
