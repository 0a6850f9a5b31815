// The animation player's clock: tracks that each play one animation (looping or once) with a
// queue behind it, advanced by Update(dt) and sampled into bone and part values by Apply().
// Track 0 is the base; higher tracks override the bones and parts they key. A name that
// resolves by fallback is logged once per (skeleton, name) for the whole run.
// Owned by a SkeletonAnimation (or a test); holds a shared reference to its SkeletonData.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/skeleton/SkeletonData.h"

namespace tk {

// Local values of one bone for this frame (setup pose plus animation).
struct BonePose {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

class AnimationState {
 public:
  using CompleteListener = std::function<void(int track, const std::string& name)>;
  using EventListener = std::function<void(int track, const std::string& name, const std::string& event)>;

  // Replaces the skeleton (tracks are cleared). Null leaves an empty player.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* Data() const { return data_.get(); }

  // Plays `name` on `track` at once, replacing what plays and dropping its queue.
  void SetAnimation(int track, std::string_view name, bool loop);
  // Queues `name` behind the last entry of `track`. delay > 0: it starts that many seconds after
  // the entry before it starts; delay <= 0: when that entry has played one pass, plus delay.
  // On an empty track it starts after max(delay, 0).
  void AddAnimation(int track, std::string_view name, bool loop, float delay);
  // Stops a track (its last pose is no longer applied).
  void ClearTrack(int track);
  // The name last asked for on the track (even when a fallback plays); "" when idle.
  const std::string& CurrentAnimationName(int track) const;
  // The animation actually playing on the track, or null.
  const AnimationData* CurrentAnimation(int track) const;
  // Seconds into the current animation's pass.
  float TrackTime(int track) const;
  // The look (armour suffix) of what plays on track 0, or null.
  const SkinData* CurrentLook() const;

  // Advances every track; fires completions (each finished pass, loops included) and events.
  void Update(float dt);
  // Writes setup pose plus animation into bones (sized to the skeleton) and part alphas.
  void Apply(std::vector<BonePose>& bones, std::vector<float>& partAlpha) const;
  // Like Apply, but with track 0 sampled `time` seconds into its pass (a pose cache draws
  // poses at fixed steps). Other tracks keep their own times.
  void ApplyAt(float time, std::vector<BonePose>& bones, std::vector<float>& partAlpha) const;
  // The animation that alone makes the pose: track 0 plays it, no blend from the one before is
  // running and no other track plays. Null when the pose comes from more than one animation.
  const AnimationData* SoleAnimation() const;

  // Seconds over which a new animation on track 0 blends from the pose before it (0: cut).
  float mixDuration = 0.1f;

  // Called with the asked name. One listener each; a listener may set animations.
  void SetCompleteListener(CompleteListener l) { onComplete_ = std::move(l); }
  void SetEventListener(EventListener l) { onEvent_ = std::move(l); }

 private:
  struct Entry {
    std::string name;  // as asked
    SkeletonData::Resolution resolved;
    bool loop = false;
    float delay = 0;   // queued entries only
    float queuedAt = 0;  // age of the entry before it when queued (a finished one does not make it late)
    float time = 0;    // seconds into the current pass
    float age = 0;     // seconds since it started
  };
  struct Track {
    bool active = false;
    Entry current;
    std::deque<Entry> queue;
    unsigned serial = 0;  // changes whenever the current entry is replaced
    const AnimationData* previous = nullptr;  // blended out over mixDuration
    float previousTime = 0, mixTime = 0;
  };
  Entry MakeEntry(std::string_view name, bool loop, float delay);
  Track& TrackAt(int track);
  void Start(int index, Track& t, Entry e, float carry);
  void AdvanceEntry(int index, Track& t, float dt);
  void Layer(const AnimationData& a, float time, std::vector<BonePose>& bones, std::vector<float>& partAlpha) const;
  void ApplyTracks(const float* time0, std::vector<BonePose>& bones, std::vector<float>& partAlpha) const;
  bool Mixing(const Track& t) const { return t.previous && mixDuration > 0 && t.mixTime < mixDuration; }

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  CompleteListener onComplete_;
  EventListener onEvent_;
  mutable std::vector<BonePose> mixBones_;  // scratch for blending, kept to avoid allocation
  mutable std::vector<float> mixAlpha_;
};

}  // namespace tk
