/*
 * Answers logins and shares on the spot: LogIn runs its callback, if given, before returning, and
 * ShareLink returns false until LogIn has been called. The link and title arguments go only to the
 * log.
 */
#include "services/LocalSocialNetwork.h"

#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"

void LocalSocialNetwork::LogIn(const std::vector<std::string>& permissions, std::function<void(LoginResult)> done) {
  std::string asked;
  for (auto& p : permissions) asked += (asked.empty() ? "" : ", ") + p;
  tk::Log::Info("share", "local login granted (" + asked + ")");
  loggedIn_ = true;
  if (done) done(LoginResult::LoggedIn);
}

bool LocalSocialNetwork::ShareLink(const std::string& link, const std::string& title, const std::string& text) {
  if (!loggedIn_) return false;
  tk::AppInfo::SetClipboardText(text);
  tk::Log::Info("share", title + ": copied to the clipboard: " + link);
  return true;
}
