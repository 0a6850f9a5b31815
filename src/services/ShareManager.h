// Sharing the game's download link on the social network (on the desktop: the clipboard, see
// LocalSocialNetwork). The first manager created is the single Instance, cleared when destroyed.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "services/ISocialNetwork.h"

class ShareManager : public tk::Component {
  TK_COMPONENT(ShareManager, tk::Component)
 public:
  static inline ShareManager* Instance = nullptr;
  static constexpr const char* kTitle = "Tollkeep";
  static constexpr const char* kTextPrefix = "OMG This game is real now! Download now: ";

  // Tells the player that the link was shared (the notice panel sets it; logged when unset).
  // Called on the main thread with the share's title and text.
  static inline std::function<void(const std::string& title, const std::string& text)> showShareNotice;

  ShareManager();
  ~ShareManager() override;
  void Awake() override;
  void OnDestroy() override;

  // Logged in: shares the link (MasterControl's settings, else the default link). Otherwise
  // starts a login asking for "public_profile" and "email"; the share is not retried after it.
  void ShareLink();
  // Replaces the social network (tests). Owned from then on; never null.
  void SetNetwork(std::unique_ptr<ISocialNetwork> network);
  ISocialNetwork& network() { return *network_; }

 private:
  std::unique_ptr<ISocialNetwork> network_;
};
