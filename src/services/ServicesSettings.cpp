/*
 * Turns the text of services.json into a ServicesSettings in which a setting that is absent or
 * refused keeps its default. Load reads the file and gives the text to Parse, which checks each
 * key itself or through Reader and collects errors as it goes. One bad setting does not affect the
 * others; only a text that is not a JSON object leaves everything at the defaults. Load logs what
 * was collected before handing it to the caller.
 */
#include "services/ServicesSettings.h"
#include "platform/core/JsonText.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"

namespace {

using nlohmann::json;

// Each method writes `out` only after its check has passed and otherwise adds an error. `errors`
// refers to the caller's list, so a Reader must not outlive it.
struct Reader {
  std::string file;
  std::vector<tk::Error>& errors;
  void Fail(const std::string& field, const std::string& message) { errors.push_back({file, field, message}); }

  void Fill(const json& v, AdFill& out) {
    static const std::pair<const char*, AdFill> kNames[] = {
        {"always", AdFill::Always}, {"never", AdFill::Never}, {"flaky", AdFill::Flaky}};
    // A value that is not a string skips the search and ends in the same error as an unknown name.
    if (v.is_string())
      for (auto& [name, fill] : kNames)
        if (v.get<std::string>() == name) {
          out = fill;
          return;
        }
    Fail("adFill", "expected \"always\", \"never\" or \"flaky\", got " + v.dump());
  }
  void Seconds(const json& v, const char* field, float& out) {
    // The type test comes first because get<double> throws on a value such as a string. 0 and 3600
    // themselves are accepted.
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 3600) {
      Fail(field, "expected a number of seconds from 0 to 3600, got " + v.dump());
      return;
    }
    out = v.get<float>();
  }
  void Network(const json& v, bool& out) {
    // A JSON value of another type compares unequal to both texts, so it reaches the error without
    // a type test. Case matters: "Online" is refused.
    if (v == "online") out = true;
    else if (v == "offline") out = false;
    else Fail("network", "expected \"online\" or \"offline\", got " + v.dump());
  }
  static bool IsHttps(const json& v) {
    return v.is_string() && v.get<std::string>().rfind("https://", 0) == 0 && v.get<std::string>().size() > 8;
  }
  void Link(const json& v, std::string& out) {
    if (!IsHttps(v)) {
      Fail("shareLink", "expected an https address, got " + v.dump());
      return;
    }
    out = v.get<std::string>();
  }
  void Links(const json& v, std::vector<std::string>& out) {
    if (!v.is_array()) {
      Fail("storeLinks", "expected a list of https addresses, got " + v.dump());
      return;
    }
    // Collected aside so that the list is taken whole or not at all: a bad third entry is reported
    // as storeLinks[2], the later ones are not looked at, and `out` stays unchanged.
    std::vector<std::string> links;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!IsHttps(v[i])) {
        Fail("storeLinks[" + std::to_string(i) + "]", "expected an https address, got " + v[i].dump());
        return;
      }
      links.push_back(v[i].get<std::string>());
    }
    out = std::move(links);
  }
};

}  // namespace

ServicesSettings ServicesSettings::Parse(std::string_view text, std::string_view fileName,
                                         std::vector<tk::Error>& errors) {
  ServicesSettings s;
  auto parsed = tk::ParseJsonText(text, fileName);
  if (!parsed) {
    // Keeps the parser's own position and adds what follows from it, since `s` is returned
    // untouched.
    errors.push_back({parsed.error().file, parsed.error().field, parsed.error().message + "; using the default settings"});
    return s;
  }
  json doc = std::move(*parsed);
  if (!doc.is_object()) {
    errors.push_back({std::string(fileName), "", "not a JSON object; using the default settings"});
    return s;
  }
  Reader r{std::string(fileName), errors};
  for (auto& [key, value] : doc.items()) {
    if (key == "adFill") r.Fill(value, s.adFill);
    else if (key == "rewardedSeconds") r.Seconds(value, "rewardedSeconds", s.rewardedSeconds);
    else if (key == "interstitialSkipSeconds") r.Seconds(value, "interstitialSkipSeconds", s.interstitialSkipSeconds);
    else if (key == "network") r.Network(value, s.online);
    else if (key == "shareLink") r.Link(value, s.shareLink);
    else if (key == "connectivityHosts" || key == "connectivityPages") {
      auto& out = key == "connectivityHosts" ? s.connectivityHosts : s.connectivityPages;
      const bool pages = key == "connectivityPages";
      // An empty list is accepted and leaves no addresses to probe; nine entries refuse the whole
      // list. For a value that is not an array `good` is already false, so the loop changes
      // nothing.
      bool good = value.is_array() && value.size() <= 8;
      for (auto& v : value) good = good && v.is_string() && (!pages || v.get<std::string>().rfind("http://", 0) == 0);
      if (good) out = value.get<std::vector<std::string>>();
      else r.Fail(key, std::string("expected a list of at most 8 ") + (pages ? "http:// addresses" : "\"host:port\" texts") +
                           ", got " + value.dump());
    } else if (key == "connectivityTimeout") {
      // Zero is refused. The limit applies to each probe, not to a whole check: at 2 seconds, one
      // ping and four pages may take about 10.
      if (value.is_number() && value.get<double>() >= 0.05 && value.get<double>() <= 30) s.connectivityTimeout = value.get<float>();
      else r.Fail(key, "expected seconds from 0.05 to 30, got " + value.dump());
    } else if (key == "remoteConfig") {
      if (value.is_string()) s.remoteConfig = value.get<std::string>();
      else r.Fail("remoteConfig", "expected the path of a file, got " + value.dump());
    }
    else if (key == "storeLinks") r.Links(value, s.storeLinks);
    else r.Fail(key, "unknown setting");
  }
  return s;
}

ServicesSettings ServicesSettings::Load(const std::filesystem::path& file, std::vector<tk::Error>* errors) {
  std::vector<tk::Error> found;
  ServicesSettings s;
  std::error_code ec;
  // A missing file is no error and gives the defaults. The error_code overload keeps a failed
  // lookup from throwing.
  if (!file.empty() && std::filesystem::exists(file, ec)) {
    auto text = tk::ReadFileText(file);
    if (text) s = Parse(*text, file.string(), found);
    else found.push_back(text.error());
  }
  // Logged before the move below, which takes the errors out of `found`.
  for (auto& e : found) tk::Log::Error("services", e.ToString());
  if (errors) *errors = std::move(found);
  return s;
}

// The override wins; otherwise it is the folder of the preference file. The result is empty when
// the store has no file, and MasterControl::Awake then skips loading.
std::filesystem::path ServicesSettings::DataFolder() {
  if (!dataFolderOverride.empty()) return dataFolderOverride;
  const auto& file = tk::PreferenceStore::Current()->File();
  return file.empty() ? std::filesystem::path() : file.parent_path();
}
