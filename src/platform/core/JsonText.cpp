/*
 * Parses JSON text and turns failures into Error values. The normal parse runs first and reports
 * only that it failed; the text is then parsed again through PathTracker, whose stack of open
 * containers gives the field path. Valid input therefore never pays for the tracking.
 */
#include "platform/core/JsonText.h"

#include <algorithm>
#include <vector>

namespace tk {
namespace {

using Json = nlohmann::json;

// Follows the parse to know which field it is in when it breaks.
class PathTracker : public nlohmann::json_sax<Json> {
 public:
  std::string path() const {
    // An outer list is inside its last started element; the innermost one broke at its next.
    std::string out;
    for (size_t i = 0; i < stack_.size(); ++i) {
      const Frame& f = stack_[i];
      if (f.array) {
        const bool innermost = i + 1 == stack_.size();
        // The count includes elements already started. In
        // {"root":{"children":[{"position":[1,x]}]}} the outer list has count 1 and its element is
        // still open, giving [0]; the inner list has finished one value and broke on the next,
        // giving [1]. The path reads root.children[0].position[1].
        out += "[" + std::to_string(innermost ? f.count : std::max(0, f.count - 1)) + "]";
      } else if (f.hasKey) {
        if (!out.empty()) out += ".";
        out += f.key;
      }
    }
    return out;
  }
  std::string message;
  size_t position = 0;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    // Counts the container as an element of the enclosing list; this must precede the push, after
    // which the top frame is the new container itself.
    Value();
    stack_.push_back({});
    return true;
  }
  bool key(string_t& k) override {
    if (!stack_.empty()) {
      // The key stays until the next one replaces it, so an error after a finished value is still
      // reported under that field.
      stack_.back().key = k;
      stack_.back().hasKey = true;
    }
    return true;
  }
  bool end_object() override { return Pop(); }
  bool start_array(std::size_t) override {
    Value();
    stack_.push_back({true});
    return true;
  }
  bool end_array() override { return Pop(); }
  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
    position = pos;
    message = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> from "parse error"/"number".
    if (auto bracket = message.find("] "); bracket != std::string::npos) message = message.substr(bracket + 2);
    // The open frames are left on stack_, so path() can still be asked where the parse stopped.
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    int count = 0;
    std::string key;
    bool hasKey = false;
  };
  bool Value() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().count;
    return true;
  }
  bool Pop() {
    if (!stack_.empty()) stack_.pop_back();
    return true;
  }
  std::vector<Frame> stack_;
};

int LineAt(std::string_view text, size_t pos) {
  int line = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace

Result<Json> ParseJsonText(std::string_view text, std::string_view file, bool ignoreComments) {
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false, ignoreComments);
  if (!doc.is_discarded()) return doc;
  PathTracker tracker;
  try {
    (void)Json::sax_parse(text, &tracker, nlohmann::json::input_format_t::json, true, ignoreComments);
  } catch (const Json::exception& e) {
    tracker.message = e.what();
  }
  if (tracker.message.empty()) tracker.message = "malformed JSON";
  std::string where;
  // Syntax errors from the library already name their line; other messages, such as a number
  // overflow, do not, so it is computed from the byte position.
  if (tracker.message.find("at line") == std::string::npos)
    where = " (line " + std::to_string(LineAt(text, tracker.position)) + ")";
  return Error{std::string(file), tracker.path(), "malformed JSON" + where + ": " + tracker.message};
}

Error JsonFailure(std::string_view file, std::string_view field, const Json::exception& e) {
  std::string what = e.what();
  if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
  return Error{std::string(file), std::string(field), "cannot be read: " + what};
}

}  // namespace tk
