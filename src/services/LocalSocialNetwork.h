// The desktop's social network: a login always succeeds (and is remembered for the run), and a
// share puts the text, which ends with the link, on the clipboard (tk::AppInfo).
#pragma once
#include "services/ISocialNetwork.h"

class LocalSocialNetwork : public ISocialNetwork {
 public:
  bool IsLoggedIn() const override { return loggedIn_; }
  void LogIn(const std::vector<std::string>& permissions, std::function<void(LoginResult)> done) override;
  bool ShareLink(const std::string& link, const std::string& title, const std::string& text) override;

 private:
  bool loggedIn_ = false;
};
