/*
 * Runs a text script against the game through an AutomationHost, one command per line, and writes
 * results as one JSON object per line. Run cuts the script into lines, and RunLine splits each
 * into words and either acts on the host or takes a reading. Readings go through Read, which
 * serves both plain reading commands and the checks in expect and until. An empty status from
 * RunLine means "go on"; a value ends the script as its exit code. Stop signals and fatal game
 * errors are polled between frames and reported by Run after the line returns.
 */
#include "platform/automation/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "platform/app/AppInfo.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"

namespace tk {
namespace {

constexpr float kDefaultUntilTimeout = 30.0f;

// Must stay in step with Read: RunLine uses this list to route a line there and to accept the word
// after expect or until.
bool IsReadingCommand(const std::string& w) {
  return w == "call" || w == "get" || w == "pref-int" || w == "pref-str" || w == "exists" || w == "active" ||
         w == "count" || w == "time";
}

// The offset of the first byte that does not belong to well-formed UTF-8, or npos.
size_t InvalidUtf8At(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xC3 is 110 00011, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gets 0.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return i;
    uint32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    for (size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c >> 6) != 0x2) return i;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin holds the smallest code point that needs each length. The bytes C0 80 decode to 0,
    // which is below 0x80, so they are refused as overlong.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += len;
  }
  return std::string_view::npos;
}

// Stripping "\r" as well lets scripts with Windows line ends run unchanged.
std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

// Reads the properties an object has by itself, apart from its components. `found` is what tells
// Get to go on to the component fields; the null returned with it is no reading.
Json ObjectProperty(GameObject& o, const std::string& field, bool& found) {
  found = true;
  const Transform& t = o.transform();
  if (field == "name") return o.name;
  if (field == "tag") return o.tag;
  if (field == "layer") return o.layer;
  if (field == "active") return o.activeInHierarchy();
  if (field == "activeSelf") return o.activeSelf();
  if (field == "position") return Json::array({t.position().x, t.position().y});
  if (field == "localPosition") return Json::array({t.localPosition().x, t.localPosition().y});
  if (field == "rotation") return t.rotation();
  if (field == "scale") return Json::array({t.localScale().x, t.localScale().y});
  if (field == "childCount") return o.childCount();
  if (field == "path") return o.Path();
  found = false;
  return nullptr;
}

}  // namespace

// The host and both streams are held by reference, so they must outlive the runner.
ScriptRunner::ScriptRunner(AutomationHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {}

// Splits at spaces and tabs. A quote counts only at the start of a word: "a b" is one word, while
// x"a b" gives x"a and b". The quoted flag is kept because later steps treat "5" as text and 5 as
// a number, and "==" in quotes is not an operator.
std::optional<std::vector<ScriptRunner::Token>> ScriptRunner::Tokenize(std::string_view line, std::string& error) {
  std::vector<Token> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          // A backslash takes the next character as it is, so \" is a quote and \n is the letter
          // n, not a line break.
          t.text += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          t.text += c;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
    }
    words.push_back(std::move(t));
  }
  return words;
}

// Turns an argument into a JSON value. Unquoted numbers, booleans and null get their type;
// everything else stays text, so 01 (not valid JSON) and [1,2] both come out as strings.
Json ScriptRunner::WordToJson(const Token& t) {
  if (t.quoted) return t.text;
  Json j = Json::parse(t.text, nullptr, false);
  if (!j.is_discarded() && (j.is_number() || j.is_boolean() || j.is_null())) return j;
  return t.text;
}

// Returns the exit code so that callers can report and stop in one statement.
int ScriptRunner::Fail(int lineNumber, const std::string& message) {
  err_ << name_ << ":" << lineNumber << ": " << message << "\n";
  err_.flush();
  return kScriptError;
}

bool ScriptRunner::Stopping() { return AppInfo::StopSignal() != 0 || !AppInfo::FatalMessage().empty(); }

void ScriptRunner::Frames(int n) {
  // Checks before each frame, so a stop request cuts a long wait short instead of running out its
  // count.
  for (int i = 0; i < n && !Stopping(); ++i) host_.AdvanceFrame();
}

int ScriptRunner::Run(std::string_view script, std::string_view name) {
  name_ = std::string(name);
  int lineNumber = 0;
  size_t pos = 0;
  // The <= lets a last line without a newline, and an empty script, pass through the loop; setting
  // pos to size + 1 is what ends it.
  while (pos <= script.size()) {
    size_t nl = script.find('\n', pos);
    std::string_view raw = script.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? script.size() + 1 : nl + 1;
    ++lineNumber;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Checked before tokenizing, because the words end up in JSON values and in the output.
    if (size_t bad = InvalidUtf8At(line); bad != std::string_view::npos)
      return Fail(lineNumber, "not UTF-8 text (byte " + std::to_string(bad + 1) + " of the line)");
    // A status from the line itself wins over a signal or fatal message that came up while it ran.
    if (auto status = RunLine(line, lineNumber)) return *status;
    if (int signal = AppInfo::StopSignal()) {
      err_ << name_ << ":" << lineNumber << ": stopped by signal " << signal << "\n";
      err_.flush();
      return kStoppedBySignal + signal;
    }
    if (!AppInfo::FatalMessage().empty()) return Fail(lineNumber, "the game cannot go on: " + AppInfo::FatalMessage());
  }
  return kOk;
}

// Converts the X and Y words to screen pixels using the view at the time of the call. A tap
// converts once, so its press and release hit the same pixel even if the view moves in between.
std::optional<Vec2> ScriptRunner::WorldPoint(const std::vector<Token>& w, std::string& error) {
  if (w.size() != 3) {
    error = w[0].text + " takes X Y (world units)";
    return std::nullopt;
  }
  Json x = WordToJson(w[1]), y = WordToJson(w[2]);
  if (!x.is_number() || !y.is_number()) {
    error = w[0].text + ": X and Y must be numbers";
    return std::nullopt;
  }
  return host_.WorldToScreen({x.get<float>(), y.get<float>()});
}

// Finds an operation by name and argument count, then invokes it. The target's form decides where
// to look: "@Type" means the first live component of that type, "/Path" an object's components,
// and a bare name a registered class. `self` stays null for static operations.
ScriptRunner::Reading ScriptRunner::Call(const std::vector<Token>& w) {
  if (w.size() < 3) return {nullptr, "call takes TARGET OPERATION [ARGS...]"};
  const std::string& target = w[1].text;
  const std::string& opName = w[2].text;
  std::vector<Json> args;
  for (size_t i = 3; i < w.size(); ++i) args.push_back(WordToJson(w[i]));
  CallContext ctx{&host_.scene()};
  Component* self = nullptr;
  const OpInfo* op = nullptr;
  if (target.starts_with("@")) {
    self = host_.scene().FindFirst(target.substr(1));
    if (!self) return {nullptr, "no live " + target.substr(1)};
    op = self->Type().FindOp(opName, int(args.size()));
  } else if (target.starts_with("/")) {
    GameObject* o = host_.scene().Find(target);
    if (!o) return {nullptr, "no object at " + target};
    // The first component in order that is not destroyed and offers the operation with this many
    // arguments is used; later ones are not considered.
    for (auto& c : o->components())
      if (!c->IsDestroyed() && (op = c->Type().FindOp(opName, int(args.size())))) {
        self = c.get();
        break;
      }
  } else if (const StaticClassInfo* sc = TypeRegistry::Get().FindStaticClass(target)) {
    op = sc->FindOp(opName, int(args.size()));
  } else if (const TypeInfo* type = TypeRegistry::Get().Find(target)) {
    op = type->FindOp(opName, int(args.size()));
    // An instance operation called by bare type name falls back to the first live instance.
    if (op && !op->isStatic) {
      self = host_.scene().FindFirst(target);
      if (!self) return {nullptr, "no live " + target + " for " + opName};
    }
  } else {
    return {nullptr, "unknown target " + target + " (use /Path, @Type or a class name)"};
  }
  if (!op) return {nullptr, target + " has no operation " + opName};
  Result<Json> r = op->invoke(self, args, ctx);
  if (!r) return {nullptr, opName + ": " + r.error().message};
  return {*r, ""};
}

ScriptRunner::Reading ScriptRunner::Get(const std::vector<Token>& w) {
  if (w.size() != 3) return {nullptr, "get takes TARGET FIELD"};
  const std::string& target = w[1].text;
  std::string field = w[2].text;
  std::string typeFilter;
  // "Mover.speed" splits into the type filter "Mover" and the field "speed". The split is at the
  // first dot, so anything after it belongs to the field name.
  if (size_t dot = field.find('.'); dot != std::string::npos) {
    typeFilter = field.substr(0, dot);
    field = field.substr(dot + 1);
  }
  std::vector<Component*> candidates;
  GameObject* object = nullptr;
  if (target.starts_with("@")) {
    Component* c = host_.scene().FindFirst(target.substr(1));
    if (!c) return {nullptr, "no live " + target.substr(1)};
    candidates.push_back(c);
  } else {
    object = host_.scene().Find(target);
    if (!object) return {nullptr, "no object at " + target};
    // Without a type prefix the object's own properties come first, so "name" reads the object's
    // name even if a component has such a field. "Type.name" reaches the component's field
    // instead. An "@Type" target never gets here and sees component fields only.
    if (typeFilter.empty()) {
      bool found = false;
      Json v = ObjectProperty(*object, field, found);
      if (found) return {v, ""};
    }
    for (auto& c : object->components())
      if (!c->IsDestroyed()) candidates.push_back(c.get());
  }
  for (Component* c : candidates) {
    // The filter needs the exact type name; unlike count, it does not accept a component through
    // IsA.
    if (!typeFilter.empty() && c->Type().name != typeFilter) continue;
    if (const FieldInfo* f = c->Type().FindField(field)) return {f->get(*c, SaveContext{}), "", f->runtime};
  }
  return {nullptr, target + " has no field " + w[2].text};
}

ScriptRunner::Reading ScriptRunner::Read(const std::vector<Token>& w) {
  const std::string& cmd = w[0].text;
  if (cmd == "call") return Call(w);
  if (cmd == "get") return Get(w);
  if (cmd == "pref-int" || cmd == "pref-str") {
    if (w.size() != 2) return {nullptr, cmd + " takes KEY"};
    if (cmd == "pref-int") {
      auto v = host_.PrefInt(w[1].text);
      // A missing key reads as null and is no error, so a script can check for its absence with ==
      // null.
      return {v ? Json(*v) : Json(nullptr), ""};
    }
    auto v = host_.PrefString(w[1].text);
    return {v ? Json(*v) : Json(nullptr), ""};
  }
  if (cmd == "exists" || cmd == "active") {
    if (w.size() != 2) return {nullptr, cmd + " takes PATH"};
    GameObject* o = host_.scene().Find(w[1].text);
    // A path with no object gives false and no error, which lets expect and until wait for objects
    // to appear or vanish. Get fails the script in the same case.
    return {cmd == "exists" ? (o && !o->IsDestroyed()) : (o && o->activeInHierarchy()), ""};
  }
  if (cmd == "count") {
    if (w.size() != 2 || !w[1].text.starts_with("@")) return {nullptr, "count takes @Type"};
    const TypeInfo* type = TypeRegistry::Get().Find(w[1].text.substr(1));
    if (!type) return {nullptr, "unknown type " + w[1].text.substr(1)};
    int n = 0;
    // Counts only active and enabled components. Entries in the live list can be null, hence the
    // first test.
    for (Component* c : host_.scene().liveComponents())
      if (c && c->isActiveAndEnabled() && c->Type().IsA(*type)) ++n;
    return {n, ""};
  }
  if (cmd == "time") return {host_.scene().time().time, ""};
  return {nullptr, "not a reading command: " + cmd};
}

// Equality works on any two JSON values, and 1 equals 1.0. Ordering needs two numbers or two
// strings; strings compare by character, so "10" < "9" holds. An empty result means a bad
// operator, not a failed check.
std::optional<bool> ScriptRunner::Compare(const Json& a, const std::string& op, const Json& b, std::string& error) {
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  const bool numbers = a.is_number() && b.is_number();
  const bool strings = a.is_string() && b.is_string();
  if (!numbers && !strings) {
    if (op == "<" || op == "<=" || op == ">" || op == ">=") return false;  // null or mixed: does not hold
    error = "unknown comparison " + op + " (use ==, !=, <, <=, >, >=)";
    return std::nullopt;
  }
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  error = "unknown comparison " + op + " (use ==, !=, <, <=, >, >=)";
  return std::nullopt;
}

std::optional<int> ScriptRunner::RunLine(std::string_view lineView, int n) {
  line_ = std::string(lineView);
  std::string error;
  auto tokens = Tokenize(line_, error);
  if (!tokens) return Fail(n, error);
  const auto& w = *tokens;
  if (w.empty()) return std::nullopt;
  const std::string& cmd = w[0].text;
  // Ordered: each line reads in the documented order ({"call": ..., "value": ...}).
  auto emit = [&](const char* key, const Json& label, const Json& value, bool runtime = false) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line[key] = label;
    line["value"] = value;
    if (runtime) line["runtime"] = true;
    // The game's own strings may hold invalid UTF-8, on which dump would throw by default; the
    // replace handler writes a substitute character instead. The flush lets a reader on the other
    // end follow line by line.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    out_.flush();
  };

  if (cmd == "frames" || cmd == "wait") {
    if (w.size() != 2 || !WordToJson(w[1]).is_number()) return Fail(n, cmd + " takes a number");
    double v = WordToJson(w[1]).get<double>();
    if (v < 0) return Fail(n, cmd + " takes a number >= 0");
    // wait rounds up to whole frames: at 1/60 s, 0.5 s is 30 frames and 0.01 s is 1. Taking off
    // 1e-6 keeps a quotient a hair above 30 from becoming 31. frames drops any fraction, so 2.9
    // runs 2.
    Frames(cmd == "frames" ? int(v) : int(std::ceil(v / kFrameTime - 1e-6)));
    return std::nullopt;
  }
  if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
    auto p = WorldPoint(w, error);
    if (!p) return Fail(n, error);
    if (cmd == "down") host_.PointerDown(*p);
    if (cmd == "move") host_.PointerMove(*p);
    if (cmd == "up") host_.PointerUp(*p);
    if (cmd == "tap") {
      // Pointer events arrive with the next frame, so a frame between press and release is needed
      // for the game to see them separately.
      host_.PointerDown(*p);
      Frames(1);
      host_.PointerUp(*p);
    }
    Frames(1);
    return std::nullopt;
  }
  if (cmd == "tap-ui") {
    if (w.size() != 2) return Fail(n, "tap-ui takes PATH");
    GameObject* o = host_.scene().Find(w[1].text);
    if (!o) return Fail(n, "no object at " + w[1].text);
    auto rect = host_.ScreenRectOf(*o);
    if (!rect) return Fail(n, w[1].text + " is not a UI element");
    if (!o->activeInHierarchy()) return Fail(n, w[1].text + " is not active");
    // The rectangle is a copy, so the release goes to the same spot even if the press moves or
    // destroys the object. Don't use `o` after the first frame.
    host_.PointerDown(rect->Center());
    Frames(1);
    host_.PointerUp(rect->Center());
    Frames(1);
    return std::nullopt;
  }
  if (cmd == "wheel-ui") {
    if (w.size() != 3) return Fail(n, "wheel-ui takes PATH NOTCHES");
    GameObject* o = host_.scene().Find(w[1].text);
    if (!o) return Fail(n, "no object at " + w[1].text);
    auto rect = host_.ScreenRectOf(*o);
    if (!rect) return Fail(n, w[1].text + " is not a UI element");
    char* end = nullptr;
    const float notches = std::strtof(w[2].text.c_str(), &end);
    if (!end || *end) return Fail(n, "wheel-ui: NOTCHES must be a number, got " + w[2].text);
    // The pointer has to be over the element before the wheel turns, and both arrive with the same
    // frame.
    host_.PointerMove(rect->Center());
    host_.Wheel(notches);
    Frames(1);
    return std::nullopt;
  }
  if (cmd == "back") {
    if (w.size() != 1) return Fail(n, "back takes no arguments");
    host_.PressBack();
    Frames(1);
    return std::nullopt;
  }
  if (cmd == "screenshot") {
    if (w.size() != 2) return Fail(n, "screenshot takes FILE");
    if (auto s = host_.Screenshot(w[1].text); !s) return Fail(n, s.error().ToString());
    emit("screenshot", w[1].text, true);
    return std::nullopt;
  }
  if (cmd == "dump") {
    if (w.size() > 2) return Fail(n, "dump takes [PATH]");
    Json tree = Json::array();
    if (w.size() == 2) {
      GameObject* o = host_.scene().Find(w[1].text);
      if (!o) return Fail(n, "no object at " + w[1].text);
      tree = SceneLoader::Dump(*o);
    } else {
      for (auto& r : host_.scene().roots())
        if (!r->IsDestroyed()) tree.push_back(SceneLoader::Dump(*r));
    }
    emit("dump", w.size() == 2 ? Json(w[1].text) : Json("/"), tree);
    return std::nullopt;
  }
  if (cmd == "pref-set-int" || cmd == "pref-set-str") {
    if (w.size() != 3) return Fail(n, cmd + " takes KEY VALUE");
    if (cmd == "pref-set-int") {
      Json v = WordToJson(w[2]);
      // A quoted "5" is text and is refused here, while pref-set-str stores the word as written,
      // so 01 keeps its zero.
      if (!v.is_number_integer()) return Fail(n, "pref-set-int takes an integer");
      host_.SetPrefInt(w[1].text, v.get<int>());
    } else {
      host_.SetPrefString(w[1].text, w[2].text);
    }
    return std::nullopt;
  }
  if (cmd == "echo") {
    std::string text;
    // Words are joined by single spaces, so quotes and repeated spaces from the script line are
    // not kept.
    for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i].text;
    emit("echo", text, nullptr);
    return std::nullopt;
  }
  if (IsReadingCommand(cmd)) {
    Reading r = Read(w);
    if (!r.error.empty()) return Fail(n, r.error);
    if (cmd == "pref-int" || cmd == "pref-str") emit(cmd.c_str(), w[1].text, r.value, false);
    else emit(cmd.c_str(), line_, r.value, r.runtime);
    return std::nullopt;
  }
  if (cmd == "expect" || cmd == "until") {
    // expect <reading...> OP VALUE ; until <reading...> OP VALUE [TIMEOUT]
    size_t opAt = 0;
    // Starts at 2 because words 0 and 1 are the command and the reading. The last unquoted
    // operator wins. In "until get /Player Health.value >= 3 10" it is word 4, which leaves the
    // value 3 and a time-out of 10 seconds. opAt 0 means none was found.
    for (size_t i = 2; i < w.size(); ++i) {
      const std::string& t = w[i].text;
      if (!w[i].quoted && (t == "==" || t == "!=" || t == "<" || t == "<=" || t == ">" || t == ">=")) opAt = i;
    }
    if (w.size() < 4 || !opAt || !IsReadingCommand(w[1].text))
      return Fail(n, cmd + " takes a reading command, an operator and a JSON value");
    const size_t rest = w.size() - opAt - 1;
    if (rest < 1 || rest > (cmd == "until" ? 2u : 1u)) return Fail(n, cmd + ": expected one JSON value after " + w[opAt].text);
    std::vector<Token> reading(w.begin() + 1, w.begin() + long(opAt));
    const Token& valueTok = w[opAt + 1];
    // Stricter than WordToJson: a bare word is an error rather than text, so a forgotten quote
    // doesn't turn into a comparison with the wrong type. Arrays without spaces, such as [1,2],
    // are accepted.
    Json expected = valueTok.quoted ? Json(valueTok.text) : Json::parse(valueTok.text, nullptr, false);
    if (expected.is_discarded()) return Fail(n, "not a JSON value: " + valueTok.text + " (quote strings: \"01\")");
    float timeout = kDefaultUntilTimeout;
    if (rest == 2) {
      Json t = WordToJson(w[opAt + 2]);
      if (!t.is_number() || t.get<float>() < 0) return Fail(n, "until: the time-out must be a number of seconds");
      timeout = t.get<float>();
    }
    const int maxFrames = int(std::ceil(timeout / kFrameTime));
    // Reads before advancing, so a condition that already holds costs 0 frames. The last reading
    // comes after maxFrames frames; expect leaves on the first pass.
    for (int frame = 0;; ++frame) {
      Reading r = Read(reading);
      // An error in the reading ends until at once. To wait for an object that is not there yet,
      // use "until exists" before reading its fields.
      if (!r.error.empty()) return Fail(n, r.error);
      auto holds = Compare(r.value, w[opAt].text, expected, error);
      if (!holds) return Fail(n, error);
      if (*holds || cmd == "expect" || frame >= maxFrames) {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line[cmd] = line_;
        line["value"] = r.value;
        line["ok"] = *holds;
        if (cmd == "until") line["frames"] = frame;
        out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        out_.flush();
        // The JSON line with "ok": false is already out at this point; the exit code tells a
        // failed check from a script error.
        if (!*holds) {
          err_ << name_ << ":" << n << ": " << (cmd == "until" ? "timed out: " : "check failed: ") << line_ << "\n";
          return kCheckFailed;
        }
        return std::nullopt;
      }
      if (Stopping()) return std::nullopt;  // the line loop reports it
      host_.AdvanceFrame();
    }
  }
  return Fail(n, "unknown command \"" + cmd + "\"");
}

}  // namespace tk
