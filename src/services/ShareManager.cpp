/*
 * Turns one share request into either a login or a share through the owned network object, which
 * starts as a LocalSocialNetwork. A request made while logged out ends once the login is started,
 * so the player has to ask again.
 */
#include "services/ShareManager.h"

#include "platform/core/Log.h"
#include "services/LocalSocialNetwork.h"
#include "services/MasterControl.h"

namespace {
constexpr const char* kModule = "share";
}

TK_REGISTER_COMPONENT(ShareManager) { t.Op("ShareLink", &ShareManager::ShareLink); }

ShareManager::ShareManager() : network_(std::make_unique<LocalSocialNetwork>()) {}
ShareManager::~ShareManager() {
  if (Instance == this) Instance = nullptr;
}

void ShareManager::Awake() {
  if (!Instance) Instance = this;
}

void ShareManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ShareManager::SetNetwork(std::unique_ptr<ISocialNetwork> network) {
  // A null argument is ignored and the old network stays, because ShareLink uses network_ without
  // a check.
  if (network) network_ = std::move(network);
}

void ShareManager::ShareLink() {
  if (!network_->IsLoggedIn()) {
    tk::Log::Info(kModule, "not logged in: starting a login");
    // The callback captures nothing, so it does not depend on this manager still existing when the
    // login ends.
    network_->LogIn({"public_profile", "email"}, [](LoginResult r) {
      if (r == LoginResult::LoggedIn) tk::Log::Info(kModule, "logged in");
      else if (r == LoginResult::Cancelled) tk::Log::Info(kModule, "login cancelled");
      else tk::Log::Warn(kModule, "login failed");
    });
    return;
  }
  // Without a MasterControl, a default-built ServicesSettings supplies the link.
  const std::string link = MasterControl::Instance ? MasterControl::Instance->settings.shareLink
                                                   : ServicesSettings{}.shareLink;
  const std::string text = kTextPrefix + link;
  if (!network_->ShareLink(link, kTitle, text)) {
    tk::Log::Warn(kModule, "the share did not go through");
    return;
  }
  if (showShareNotice) showShareNotice(kTitle, text);
  else tk::Log::Info(kModule, "notice: the link is on the clipboard");
}
