// The settings dialog. Only the effects switch lives here for now; the settings dialog fills in
// the rest (its panel, the music, vibration and language switches).
#pragma once

class SettingPanel {
 public:
  // Sound effects on or off for this run; the sound manager and its small sources read it.
  static inline bool isSFXEnabled = true;
};
