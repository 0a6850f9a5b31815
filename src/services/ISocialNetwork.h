// The social network ShareManager shares through. Owned by ShareManager; main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

enum class LoginResult { LoggedIn, Cancelled, Failed };

class ISocialNetwork {
 public:
  virtual ~ISocialNetwork() = default;
  virtual bool IsLoggedIn() const = 0;
  // Starts a login asking for `permissions`; `done` is called once with the outcome (possibly
  // later; never after the network is destroyed).
  virtual void LogIn(const std::vector<std::string>& permissions, std::function<void(LoginResult)> done) = 0;
  // Shares `link` with a title and a text; false when it could not.
  virtual bool ShareLink(const std::string& link, const std::string& title, const std::string& text) = 0;
};
