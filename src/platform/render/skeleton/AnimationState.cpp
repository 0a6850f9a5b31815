/*
 * Plays skeleton animations on numbered tracks and turns them into bone poses and part alphas.
 * SetAnimation and AddAnimation build entries that start at once or wait in a track's queue;
 * Update advances the current entry, fires its callbacks and then starts queued entries that are
 * due. Apply and ApplyAt only read the tracks: they lay them over the setup pose in index order,
 * with a fade on track 0. A track's serial changes whenever its entry does, which is how Update
 * notices that a callback has replaced what it was advancing.
 */
#include "platform/render/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"

namespace tk {
namespace {

float Ease(Easing e, float u) {
  switch (e) {
    case Easing::Linear: return u;
    case Easing::In: return u * u;
    case Easing::Out: return 1 - (1 - u) * (1 - u);
    case Easing::InOut: return u * u * (3 - 2 * u);
    // Progress stays 0 for the whole span, so the value jumps when the next key is reached.
    case Easing::Step: return 0;
  }
  return u;
}

// The keyed value at time t (held before the first key and after the last).
Vec2 Sample(const std::vector<SkeletonKey>& keys, float t) {
  // Needs at least one key, in time order. These two returns also guarantee that a key follows the
  // one found below, so keys[i + 1] exists.
  if (t <= keys.front().time) return {keys.front().x, keys.front().y};
  if (t >= keys.back().time) return {keys.back().x, keys.back().y};
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const SkeletonKey& a = keys[i];
  const SkeletonKey& b = keys[i + 1];
  float span = b.time - a.time;
  float u = span > 0 ? Ease(a.ease, (t - a.time) / span) : 1;
  // Linear keys of 10 at time 0 and 20 at time 2, sampled at 0.5, give u = 0.25 and the value
  // 12.5.
  return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
}

float Duration(const SkeletonData::Resolution& r) { return r.animation ? r.animation->duration : 0; }

const std::string& Empty() {
  // Static, so that CurrentAnimationName can return a reference that outlives the call.
  static const std::string empty;
  return empty;
}

}  // namespace

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // Entries point to animations and looks resolved from the old data, so they must not outlive the
  // switch.
  tracks_.clear();
}

AnimationState::Track& AnimationState::TrackAt(int track) {
  // A negative track number means track 0, unlike in the query methods and ClearTrack, which
  // ignore it.
  size_t index = size_t(std::max(track, 0));
  if (index >= tracks_.size()) tracks_.resize(index + 1);
  return tracks_[index];
}

AnimationState::Entry AnimationState::MakeEntry(std::string_view name, bool loop, float delay) {
  Entry e;
  e.name = std::string(name);
  e.loop = loop;
  e.delay = delay;
  // Without data the entry has a name but no animation; it still ages and holds its place on the
  // track.
  if (!data_) return e;
  e.resolved = data_->Resolve(name);
  if (e.resolved.fallback && e.resolved.animation) {
    // Once per (skeleton, name) for the whole run, whatever player asks.
    static std::set<std::string> reported;
    if (reported.insert(data_->path + "|" + e.name).second)
      Log::Warn("skeleton", data_->path + ": no animation \"" + e.name + "\", playing \"" +
                                e.resolved.animation->name + "\"");
  }
  return e;
}

void AnimationState::Start(int index, Track& t, Entry e, float carry) {
  (void)index;
  e.time = e.age = carry;
  float d = Duration(e.resolved);
  // carry is how far past its start the entry already is. For a duration of 1 and a carry of 2.5,
  // a looping entry begins at 0.5 and any other at its end, while age stays 2.5 for both.
  if (e.loop && d > 0) e.time = std::fmod(carry, d);
  else e.time = std::min(carry, d);
  // What played until now fades out over mixDuration, so that nothing pops.
  t.previous = t.active ? t.current.resolved.animation : nullptr;
  // Must be read before current is overwritten below; the old animation stays frozen at this time
  // during the fade.
  t.previousTime = t.current.time;
  t.mixTime = 0;
  t.current = std::move(e);
  t.active = true;
  ++t.serial;
}

void AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  Entry e = MakeEntry(name, loop, 0);
  Track& t = TrackAt(track);
  t.queue.clear();
  Start(track, t, std::move(e), 0);
}

void AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  Entry e = MakeEntry(name, loop, delay);
  Track& t = TrackAt(track);
  if (!t.active) {
    if (delay <= 0) {
      Start(track, t, std::move(e), 0);
      return;
    }
    // Nothing plays: an empty entry holds the place until the delay has run.
    Start(track, t, Entry{}, 0);
  }
  // Keeps a late addition from inheriting time that passed before it was queued. If the current
  // entry has duration 1 and age 5, the new one is due at 5, not at 1 with 4 seconds of carry.
  // Entries further back use 0, since the age they wait on starts afresh with the entry before
  // them.
  e.queuedAt = t.queue.empty() ? t.current.age : 0;
  t.queue.push_back(std::move(e));
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || size_t(track) >= tracks_.size()) return;
  Track& t = tracks_[track];
  t.active = false;
  t.current.name.clear();
  t.current.resolved = {};
  t.queue.clear();
  t.previous = nullptr;
  // Tells a running AdvanceEntry or Update, when this is called from a callback, to leave the
  // track alone.
  ++t.serial;
}

const std::string& AnimationState::CurrentAnimationName(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[track].active) return Empty();
  return tracks_[track].current.name;
}

const AnimationData* AnimationState::CurrentAnimation(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[track].active) return nullptr;
  return tracks_[track].current.resolved.animation;
}

float AnimationState::TrackTime(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[track].active) return 0;
  return tracks_[track].current.time;
}

const SkinData* AnimationState::CurrentLook() const {
  if (tracks_.empty() || !tracks_[0].active) return nullptr;
  return tracks_[0].current.resolved.look;
}

void AnimationState::AdvanceEntry(int index, Track& t, float dt) {
  Entry& e = t.current;
  // Age grows even without an animation or after the last pose is reached, because queued entries
  // are timed by it.
  e.age += dt;
  const AnimationData* a = e.resolved.animation;
  if (!a || a->duration <= 0) return;
  float duration = a->duration;
  if (!e.loop && e.time >= duration) return;  // finished: holds its last pose
  float from = e.time;
  float to = e.time + dt;
  // A very long step skips whole passes instead of walking them one by one.
  if (e.loop && to > 16 * duration) to = duration + std::fmod(to, duration);
  const unsigned serial = t.serial;
  // Walk pass by pass so that events and completions fire in order, even over a long step.
  while (true) {
    float end = std::min(to, duration);
    for (const auto& ev : a->events)
      if (ev.time > from && ev.time <= end && onEvent_) {
        onEvent_(index, e.name, ev.name);
        // The callback replaced or cleared the entry, so the rest of this pass no longer applies.
        if (tracks_[index].serial != serial) return;
      }
    if (to < duration) {
      tracks_[index].current.time = to;
      return;
    }
    Entry& cur = tracks_[index].current;
    if (!cur.loop) {
      // Set before the callback, so later steps take the "finished" return above and completion
      // fires once.
      cur.time = duration;
      if (onComplete_) onComplete_(index, std::string(cur.name));
      return;
    }
    // With duration 1, time 0.75 and a step of 1.5, to starts at 2.25: the first pass covers 0.75
    // to 1, the second 0 to 1, and the last stops at 0.25, with two completions in between.
    to -= duration;
    from = 0;
    cur.time = to;
    if (onComplete_) {
      onComplete_(index, std::string(cur.name));
      if (tracks_[index].serial != serial) return;
    }
    // With no events left to fire, the time stored above is already final.
    if (to < duration && a->events.empty()) return;
  }
}

void AnimationState::Update(float dt) {
  // Written this way round so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0)) return;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    if (!tracks_[i].active) continue;
    const unsigned serial = tracks_[i].serial;
    tracks_[i].mixTime += dt;
    AdvanceEntry(int(i), tracks_[i], dt);
    // A callback changed the track, so its queue is not looked at until the next Update.
    if (tracks_[i].serial != serial) continue;
    // Start queued entries whose time has come, carrying the overshoot into them.
    while (!tracks_[i].queue.empty()) {
      Track& t = tracks_[i];
      const Entry& q = t.queue.front();
      // A positive delay counts from the start of the current entry; zero or less counts from the
      // end of its first pass, even when it loops. With duration 2 and delay -0.5 the next entry
      // is due at age 1.5, and at age 1.75 it starts with a carry of 0.25.
      float threshold = q.delay > 0 ? q.delay : std::max(0.0f, Duration(t.current.resolved) + q.delay);
      threshold = std::max(threshold, q.queuedAt);
      if (t.current.age < threshold) break;
      float carry = t.current.age - threshold;
      // q refers to the front of the queue, so it must not be used after this move.
      Entry next = std::move(t.queue.front());
      t.queue.pop_front();
      Start(int(i), t, std::move(next), carry);
    }
  }
}

void AnimationState::Layer(const AnimationData& a, float time, std::vector<BonePose>& bones,
                           std::vector<float>& partAlpha) const {
  for (const BoneTimeline& tl : a.bones) {
    const BoneData& setup = data_->bones[tl.bone];
    BonePose& p = bones[tl.bone];
    // Each keyed value is built from the setup pose, not from what p holds, so a higher track
    // replaces lower ones on the channels it keys and leaves the others as they were.
    if (!tl.rotate.empty()) p.rotation = setup.rotation + Sample(tl.rotate, time).x;
    if (!tl.translate.empty()) p.position = setup.position + Sample(tl.translate, time);
    if (!tl.scale.empty()) {
      Vec2 s = Sample(tl.scale, time);
      p.scale = {setup.scale.x * s.x, setup.scale.y * s.y};
    }
  }
  for (const PartTimeline& tl : a.parts) partAlpha[tl.part] = Clamp01(Sample(tl.alpha, time).x);
}

const AnimationData* AnimationState::SoleAnimation() const {
  if (tracks_.empty() || !tracks_[0].active || !tracks_[0].current.resolved.animation) return nullptr;
  // During a fade the pose depends on two animations, so there is no single one to report.
  if (Mixing(tracks_[0])) return nullptr;
  for (size_t i = 1; i < tracks_.size(); ++i)
    if (tracks_[i].active && tracks_[i].current.resolved.animation) return nullptr;
  return tracks_[0].current.resolved.animation;
}

void AnimationState::Apply(std::vector<BonePose>& bones, std::vector<float>& partAlpha) const {
  ApplyTracks(nullptr, bones, partAlpha);
}

void AnimationState::ApplyAt(float time, std::vector<BonePose>& bones, std::vector<float>& partAlpha) const {
  ApplyTracks(&time, bones, partAlpha);
}

void AnimationState::ApplyTracks(const float* time0, std::vector<BonePose>& bones,
                                 std::vector<float>& partAlpha) const {
  if (!data_) return;
  bones.resize(data_->bones.size());
  // Starting from the setup pose on each call keeps values from piling up and returns bones that
  // are no longer keyed to rest.
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = data_->bones[i];
    bones[i] = {b.position, b.rotation, b.scale};
  }
  partAlpha.assign(data_->parts.size(), 1.0f);
  for (size_t ti = 0; ti < tracks_.size(); ++ti) {
    const Track& t = tracks_[ti];
    const AnimationData* a = t.active ? t.current.resolved.animation : nullptr;
    if (!a) continue;
    const bool mixing = ti == 0 && Mixing(t);
    // A given time replaces only that of track 0; the other tracks keep their own.
    const float time = ti == 0 && time0 ? *time0 : t.current.time;
    if (!mixing) {
      Layer(*a, time, bones, partAlpha);
      continue;
    }
    // Blend the whole pose from the old animation to the new one.
    mixBones_ = bones;
    // Both copies still hold the setup pose, so a bone keyed in just one of the two animations
    // fades to or from rest.
    mixAlpha_ = partAlpha;
    Layer(*t.previous, t.previousTime, mixBones_, mixAlpha_);
    Layer(*a, time, bones, partAlpha);
    // With mixDuration 0.2 and mixTime 0.05 the weight is 0.25, so an old rotation of 10 and a new
    // one of 30 give 15.
    const float w = t.mixTime / mixDuration;
    for (size_t i = 0; i < bones.size(); ++i) {
      bones[i].position = mixBones_[i].position + (bones[i].position - mixBones_[i].position) * w;
      bones[i].rotation = Lerp(mixBones_[i].rotation, bones[i].rotation, w);
      bones[i].scale = mixBones_[i].scale + (bones[i].scale - mixBones_[i].scale) * w;
    }
    for (size_t i = 0; i < partAlpha.size(); ++i) partAlpha[i] = Lerp(mixAlpha_[i], partAlpha[i], w);
  }
}

}  // namespace tk
