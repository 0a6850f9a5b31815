// The settings of the desktop service adapters, read from <data folder>/services.json:
//
//   {"adFill": "always" | "never" | "flaky", "rewardedSeconds": 5, "interstitialSkipSeconds": 2,
//    "network": "online" | "offline", "remoteConfig": "FILE", "shareLink": "https://...", "storeLinks": ["https://...", ...]}
//
// Every key is optional; a missing file gives the defaults below. A broken file never stops the
// game: malformed JSON gives all the defaults, a bad or unknown field keeps its default; each
// problem is an Error naming the file and the field, logged with the "services" prefix.
// A plain value: MasterControl loads one copy at Awake and hands the adapters what they need.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Result.h"

// Whether the local ad network has an ad when asked: always, never, or every other request
// (the first succeeds, the second fails, and so on, counted per ad format).
enum class AdFill { Always, Never, Flaky };

struct ServicesSettings {
  static constexpr std::string_view kFileName = "services.json";

  AdFill adFill = AdFill::Always;
  float rewardedSeconds = 5;          // real seconds a rewarded video runs before it rewards
  float interstitialSkipSeconds = 2;  // real seconds before an interstitial may be closed
  bool online = true;                 // "network": "offline" makes the platform report no network
  // The connectivity check: "host:port" addresses to ping and http pages to fetch (none by
  // default: the check then only asks the operating system), and each probe's time-out.
  std::vector<std::string> connectivityHosts, connectivityPages;
  float connectivityTimeout = 5;
  // The remote configuration's file ("remoteConfig"); empty: <data folder>/remote-config.json.
  std::string remoteConfig;
  std::string shareLink = "https://tollkeep.itch.io/tollkeep";
  // The only addresses MasterControl.OpenURL opens: the game's store pages.
  std::vector<std::string> storeLinks = {
      "https://tollkeep.itch.io/tollkeep",
      "https://play.google.com/store/apps/details?id=com.tollkeep.game",
      "https://apps.apple.com/app/tollkeep/id6400000000",
  };

  // Parses settings text; `fileName` names the file in errors. Problems are appended to `errors`.
  static ServicesSettings Parse(std::string_view text, std::string_view fileName, std::vector<tk::Error>& errors);
  // Reads `file` (missing: defaults, no error) and logs every problem. `errors` may be null.
  static ServicesSettings Load(const std::filesystem::path& file, std::vector<tk::Error>* errors = nullptr);

  // The player's data folder: dataFolderOverride when set (tests), else the folder of the current
  // preference store's file; empty when the store has no file (nothing is written then).
  static std::filesystem::path DataFolder();
  static inline std::filesystem::path dataFolderOverride;
};

TK_ENUM(AdFill, "Always", "Never", "Flaky")
