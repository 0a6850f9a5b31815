// The two volume groups the game's settings switch: effects (one-shots, "SoundOn") and music
// ("MusicOn").
#pragma once

namespace tk {

enum class AudioGroup { Effects = 0, Music = 1 };
constexpr int kAudioGroupCount = 2;

}  // namespace tk
