/*
 * Turns skeleton JSON into a SkeletonData, checking as it goes and stopping at the first problem
 * with an Error that names file and field. LoadFile reads and parses the text, then Parse runs one
 * Parser over the sections in a fixed order: bones, parts, skins, looks, animations. Each section
 * resolves names to indices in the lists filled before it, so the order matters. Animations are
 * first gathered raw from the motion libraries and the skeleton itself, then built one by one,
 * with "like" chains followed recursively. The half-built skeleton is dropped when a step fails.
 */
#include "platform/render/skeleton/SkeletonLoader.h"
#include "platform/core/JsonText.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Assets.h"

namespace tk {
namespace {

// Raw animation descriptions by name, before "like" is expanded.
struct RawAnimation {
  // Not owned: it points into the skeleton's document or a library's, and both must outlive the
  // map of raw animations.
  const Json* json = nullptr;
  std::string field;        // where it was written, for errors
  std::string file;
  float motionScale = 1;    // library motions are scaled to the skeleton
};

// Fills the SkeletonData it refers to, section by section. A failed method may leave that data
// partly filled, so the caller must discard it.
class Parser {
 public:
  Parser(SkeletonData& data, std::string file) : d_(data), file_(std::move(file)) {}

  // Names the skeleton's own file. Code working on a motion library has to put the library's path
  // in instead, as Timelines does.
  Error Fail(const std::string& field, const std::string& message) const { return Error{file_, field, message}; }

  Status Number(const Json& j, const std::string& field, float& out) const {
    if (!j.is_number()) return Fail(field, "expected a number");
    out = j.get<float>();
    // The check comes after the conversion to float, so a number that is finite in the text but
    // not as a float is refused too.
    if (!std::isfinite(out)) return Fail(field, "not a finite number");
    return {};
  }
  Status Vector(const Json& j, const std::string& field, Vec2& out) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      return Fail(field, "expected [x, y]");
    out = {j[0].get<float>(), j[1].get<float>()};
    return {};
  }
  // Returns an index into the shared image list, adding the path on first use. Parts, skins, looks
  // and attachments naming the same path therefore share one index, and null gives -1, which draws
  // nothing.
  Result<int> Image(const Json& j, const std::string& field) {
    if (j.is_null()) return -1;
    if (!j.is_string()) return Fail(field, "expected an image path or null");
    std::string path = j.get<std::string>();
    auto found = Assets::Find(path);
    if (!found) return Fail(field, "image not found: " + path);
    auto it = std::find(d_.images.begin(), d_.images.end(), path);
    if (it != d_.images.end()) return int(it - d_.images.begin());
    d_.images.push_back(path);
    return int(d_.images.size() - 1);
  }
  Status Colour(const Json& j, const std::string& field, Color& out) const {
    auto c = j.is_string() ? Color::FromHex(j.get<std::string>()) : std::nullopt;
    if (!c) return Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = *c;
    return {};
  }

  // The bone is appended only after its checks, so FindBone sees just the earlier bones. That
  // makes a bone naming itself or a later one as parent fail, and guarantees parent < own index.
  Status Bones(const Json& root) {
    const Json* bones = root.contains("bones") ? &root["bones"] : nullptr;
    if (!bones || !bones->is_array() || bones->empty()) return Fail("bones", "expected a non-empty list of bones");
    for (size_t i = 0; i < bones->size(); ++i) {
      const Json& b = (*bones)[i];
      std::string f = "bones[" + std::to_string(i) + "]";
      if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return Fail(f + ".name", "expected a name");
      BoneData bone;
      bone.name = b["name"].get<std::string>();
      // Names must be unique because everything else refers to bones by name and FindBone stops at
      // the first match.
      if (d_.FindBone(bone.name) >= 0) return Fail(f + ".name", "duplicate bone " + bone.name);
      if (b.contains("parent")) {
        if (!b["parent"].is_string()) return Fail(f + ".parent", "expected a bone name");
        bone.parent = d_.FindBone(b["parent"].get<std::string>());
        if (bone.parent < 0) return Fail(f + ".parent", "unknown bone (parents come first)");
      } else if (i > 0) {
        return Fail(f + ".parent", "only the first bone may have no parent");
      }
      if (b.contains("position")) if (auto s = Vector(b["position"], f + ".position", bone.position); !s) return s;
      if (b.contains("rotation")) if (auto s = Number(b["rotation"], f + ".rotation", bone.rotation); !s) return s;
      if (b.contains("scale")) if (auto s = Vector(b["scale"], f + ".scale", bone.scale); !s) return s;
      d_.bones.push_back(std::move(bone));
    }
    return {};
  }

  // Needs the bones loaded. The order in the file is kept, and the resulting indices are what
  // skins and timelines store.
  Status Parts(const Json& root) {
    const Json* parts = root.contains("parts") ? &root["parts"] : nullptr;
    if (!parts || !parts->is_array()) return Fail("parts", "expected a list of parts");
    for (size_t i = 0; i < parts->size(); ++i) {
      const Json& p = (*parts)[i];
      std::string f = "parts[" + std::to_string(i) + "]";
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) return Fail(f + ".name", "expected a name");
      PartData part;
      part.name = p["name"].get<std::string>();
      if (d_.FindPart(part.name) >= 0) return Fail(f + ".name", "duplicate part " + part.name);
      part.bone = p.contains("bone") && p["bone"].is_string() ? d_.FindBone(p["bone"].get<std::string>()) : -1;
      if (part.bone < 0) return Fail(f + ".bone", "expected the name of a bone");
      // A missing image is passed on as null and becomes -1, so the part exists and can be given
      // an image by a skin or an attachment.
      auto image = Image(p.contains("image") ? p["image"] : Json(), f + ".image");
      if (!image) return image.error();
      part.image = *image;
      if (p.contains("offset")) if (auto s = Vector(p["offset"], f + ".offset", part.offset); !s) return s;
      // Size is required: the null standing in for a missing one fails in Vector.
      if (auto s = Vector(p.contains("size") ? p["size"] : Json(), f + ".size", part.size); !s) return s;
      // Written as a negated "greater than" so that a NaN side is refused as well.
      if (!(part.size.x > 0 && part.size.y > 0)) return Fail(f + ".size", "both sides must be positive");
      if (p.contains("rotation")) if (auto s = Number(p["rotation"], f + ".rotation", part.rotation); !s) return s;
      if (p.contains("optional")) {
        if (!p["optional"].is_boolean()) return Fail(f + ".optional", "expected true or false");
        part.optional = p["optional"].get<bool>();
      }
      d_.parts.push_back(std::move(part));
    }
    return {};
  }

  // Skins and looks share one shape: {"like": other, "images": {part: path}, "tint": {part|"*": hex}}.
  Status Skins(const Json& root, const char* key, std::vector<SkinData>& out, bool needDefault) {
    // Starting point of each entry: -2 keeps every part's own image and white leaves its colour
    // alone. Both lists are sized by the parts, which must be complete by now.
    SkinData plain{needDefault ? "0" : "", std::vector<int>(d_.parts.size(), -2),
                   std::vector<Color>(d_.parts.size(), Color::White())};
    if (!root.contains(key)) {
      if (needDefault) out.push_back(plain);
      return {};
    }
    const Json& all = root[key];
    if (!all.is_object()) return Fail(key, "expected an object of names");
    // Added before the loop so that skins[0] exists even when the file names other skins only, and
    // so that "like": "0" finds it.
    if (needDefault && !all.contains("0")) out.push_back(plain);
    for (auto it = all.begin(); it != all.end(); ++it) {
      std::string f = std::string(key) + "." + it.key();
      const Json& s = it.value();
      if (!s.is_object()) return Fail(f, "expected an object");
      SkinData skin = plain;
      skin.name = it.key();
      if (s.contains("like")) {
        // Points into out, so it may be used only until the finished skin is added below, which
        // can move the elements.
        const SkinData* base = nullptr;
        for (const auto& o : out)
          if (s["like"].is_string() && o.name == s["like"].get<std::string>()) base = &o;
        if (!base) return Fail(f + ".like", "expected the name of a skin written before it");
        skin.image = base->image;
        skin.tint = base->tint;
      }
      if (s.contains("images")) {
        if (!s["images"].is_object()) return Fail(f + ".images", "expected {part: image}");
        for (auto im = s["images"].begin(); im != s["images"].end(); ++im) {
          int part = d_.FindPart(im.key());
          if (part < 0) return Fail(f + ".images." + im.key(), "unknown part");
          auto image = Image(im.value(), f + ".images." + im.key());
          if (!image) return image.error();
          // A null image stores -1 and hides the part, unlike leaving the part out, which keeps -2
          // or the value taken from "like".
          skin.image[part] = *image;
        }
      }
      if (s.contains("tint")) {
        if (!s["tint"].is_object()) return Fail(f + ".tint", "expected {part: colour}");
        for (auto t = s["tint"].begin(); t != s["tint"].end(); ++t) {
          Color c;
          if (auto st = Colour(t.value(), f + ".tint." + t.key(), c); !st) return st;
          if (t.key() == "*") {
            // Multiplies what is there, including tints copied through "like", whereas a named
            // part below replaces its tint outright. Entries apply in iteration order, so a "*"
            // met after a named part tints that part again.
            for (auto& tint : skin.tint) tint = tint * c;
            continue;
          }
          int part = d_.FindPart(t.key());
          if (part < 0) return Fail(f + ".tint." + t.key(), "unknown part");
          skin.tint[part] = c;
        }
      }
      // The default skin goes first so that skins[0] is always "0".
      if (skin.name == "0") out.insert(out.begin(), std::move(skin));
      else out.push_back(std::move(skin));
    }
    return {};
  }

  // Converts one list of keys to SkeletonKeys. values is 1 or 2 numbers per key; speed divides
  // times, and amplitude and scale act on the values. duration is the final one, already divided
  // by speed, and out is expected to start empty.
  Status Keys(const Json& j, const std::string& f, int values, float scale, float amplitude, float speed,
              bool isScale, float duration, std::vector<SkeletonKey>& out) const {
    if (!j.is_array() || j.empty()) return Fail(f, "expected a list of keys");
    for (size_t i = 0; i < j.size(); ++i) {
      const Json& k = j[i];
      std::string kf = f + "[" + std::to_string(i) + "]";
      // Time plus the values, so a rotate key has 2 entries and a translate key 3, each with an
      // optional easing after them.
      size_t n = size_t(values) + 1;
      if (!k.is_array() || k.size() < n || k.size() > n + 1) return Fail(kf, "expected [time, value" + std::string(values == 2 ? "s" : "") + "(, easing)]");
      for (size_t v = 0; v < n; ++v)
        if (!k[v].is_number()) return Fail(kf, "expected numbers");
      SkeletonKey key;
      // At speed 2 a key written at 0.8 lands at 0.4.
      key.time = k[0].get<float>() / speed;
      key.x = k[1].get<float>();
      key.y = values == 2 ? k[2].get<float>() : 0;
      // Amplitude scales the motion away from the setup pose; scale keys are multipliers.
      if (isScale) {
        // Measured from 1, the neutral multiplier: 1.2 at amplitude 0.5 becomes 1.1, and amplitude
        // 0 leaves the setup scale.
        key.x = 1 + (key.x - 1) * amplitude;
        key.y = 1 + (key.y - 1) * amplitude;
      } else {
        key.x *= amplitude * scale;
        key.y *= amplitude * scale;
      }
      if (k.size() == n + 1) {
        static const std::map<std::string, Easing> names{{"linear", Easing::Linear}, {"in", Easing::In},
            {"out", Easing::Out}, {"inOut", Easing::InOut}, {"step", Easing::Step}};
        // An easing that is not a string takes the same error path as an unknown name; without any
        // easing the key keeps InOut.
        auto e = k[n].is_string() ? names.find(k[n].get<std::string>()) : names.end();
        if (e == names.end()) return Fail(kf, "easing must be linear, in, out, inOut or step");
        key.ease = e->second;
      }
      // The small margin absorbs rounding, since key times and the duration are divided by speed
      // separately.
      if (key.time < 0 || key.time > duration + 1e-4f) return Fail(kf, "time outside the animation");
      // Equal times are allowed, so a value can jump at one moment.
      if (!out.empty() && key.time < out.back().time) return Fail(kf, "keys must be in time order");
      out.push_back(key);
    }
    return {};
  }

  // Builds one animation, following "like" to the motion it varies.
  Status Animation(const std::string& name, const std::map<std::string, RawAnimation>& raw, AnimationData& out,
                   float speed, float amplitude, int depth) {
    // The name must be in raw; the callers check that, or take it from raw itself.
    const RawAnimation& r = raw.at(name);
    const Json& a = *r.json;
    const std::string& f = r.field;
    if (!a.is_object()) return Error{r.file, f, "expected an object"};
    if (a.contains("like")) {
      // Depth starts at 0, so up to nine "like" links are followed. A motion that is like itself
      // ends here instead of recursing forever.
      if (depth > 8) return Error{r.file, f + ".like", "\"like\" chain too long or circular"};
      if (!a["like"].is_string() || !raw.count(a["like"].get<std::string>()))
        return Error{r.file, f + ".like", "expected the name of an animation"};
      float s = 1, amp = 1;
      if (a.contains("speed")) if (auto st = Number(a["speed"], f + ".speed", s); !st) return st;
      if (a.contains("amplitude")) if (auto st = Number(a["amplitude"], f + ".amplitude", amp); !st) return st;
      if (!(s > 0)) return Error{r.file, f + ".speed", "must be positive"};
      // The base is built first because it sets out.duration, which bounds the keys added next.
      // Factors multiply along the chain: speed 2 on a motion that has speed 1.5 plays the root
      // motion at 3.
      if (auto st = Animation(a["like"].get<std::string>(), raw, out, speed * s, amplitude * amp, depth + 1); !st) return st;
      // A variation may key more bones or parts on top of the motion it is like.
      if (auto st = Timelines(a, r, speed * s, 1, out); !st) return st;
    } else {
      float duration = 0;
      if (auto st = Number(a.contains("duration") ? a["duration"] : Json(), f + ".duration", duration); !st) return st;
      if (!(duration > 0)) return Error{r.file, f + ".duration", "must be positive"};
      // Only the root of a "like" chain reads a duration: 1.2 seconds at a combined speed of 3
      // becomes 0.4.
      out.duration = duration / speed;
      if (auto st = Timelines(a, r, speed, amplitude, out); !st) return st;
    }
    // Attachments and releases of the variation add to those of the motion it is like.
    if (a.contains("attach")) {
      if (!a["attach"].is_object()) return Error{r.file, f + ".attach", "expected {part: image}"};
      for (auto it = a["attach"].begin(); it != a["attach"].end(); ++it) {
        int part = d_.FindPart(it.key());
        if (part < 0) return Error{r.file, f + ".attach." + it.key(), "unknown part"};
        auto image = Image(it.value(), f + ".attach." + it.key());
        // Image reports the skeleton's file, so the error is rebuilt with the file this animation
        // was written in.
        if (!image) return Error{r.file, image.error().field, image.error().message};
        out.attach.emplace_back(part, *image);
      }
    }
    if (a.contains("release")) {
      if (!a["release"].is_array()) return Error{r.file, f + ".release", "expected a list of parts"};
      for (const auto& p : a["release"]) {
        int part = p.is_string() ? d_.FindPart(p.get<std::string>()) : -1;
        if (part < 0) return Error{r.file, f + ".release", "unknown part"};
        out.release.push_back(part);
      }
    }
    return {};
  }

  // Appends to out rather than merging, so a bone keyed by both a motion and its variation has two
  // timelines, the variation's later. out.duration must be set before the call.
  Status Timelines(const Json& a, const RawAnimation& r, float speed, float amplitude, AnimationData& out) {
    const std::string& f = r.field;
    // Keys reports errors under the skeleton's file; this swaps in the file the animation came
    // from, which may be a library.
    auto fail = [&](const Error& e) { return Error{r.file, e.field, e.message}; };
    if (a.contains("bones")) {
      if (!a["bones"].is_object()) return Error{r.file, f + ".bones", "expected {bone: timelines}"};
      for (auto it = a["bones"].begin(); it != a["bones"].end(); ++it) {
        std::string bf = f + ".bones." + it.key();
        BoneTimeline t;
        t.bone = d_.FindBone(it.key());
        if (t.bone < 0) return Error{r.file, bf, "unknown bone"};
        const Json& b = it.value();
        if (!b.is_object()) return Error{r.file, bf, "expected an object"};
        if (b.contains("rotate")) if (auto s = Keys(b["rotate"], bf + ".rotate", 1, 1, amplitude, speed, false, out.duration, t.rotate); !s) return fail(s.error());
        // Only translations take motionScale, being lengths: with 0.5 a library offset of 0.4
        // becomes 0.2, while angles and scale multipliers fit a skeleton of another size
        // unchanged.
        if (b.contains("translate")) if (auto s = Keys(b["translate"], bf + ".translate", 2, r.motionScale, amplitude, speed, false, out.duration, t.translate); !s) return fail(s.error());
        if (b.contains("scale")) if (auto s = Keys(b["scale"], bf + ".scale", 2, 1, amplitude, speed, true, out.duration, t.scale); !s) return fail(s.error());
        out.bones.push_back(std::move(t));
      }
    }
    if (a.contains("parts")) {
      if (!a["parts"].is_object()) return Error{r.file, f + ".parts", "expected {part: timelines}"};
      for (auto it = a["parts"].begin(); it != a["parts"].end(); ++it) {
        std::string pf = f + ".parts." + it.key();
        PartTimeline t;
        // "*" keys every part at once (a death fades the whole figure).
        const bool all = it.key() == "*";
        // The 0 for "*" only gets past the unknown-part test; the loop below sets the real index
        // for each copy.
        t.part = all ? 0 : d_.FindPart(it.key());
        if (t.part < 0) return Error{r.file, pf, "unknown part"};
        if (!it.value().is_object() || !it.value().contains("alpha")) return Error{r.file, pf + ".alpha", "expected alpha keys"};
        // Amplitude is fixed at 1, so a weaker or stronger variation moves differently but fades
        // the same.
        if (auto s = Keys(it.value()["alpha"], pf + ".alpha", 1, 1, 1, speed, false, out.duration, t.alpha); !s) return fail(s.error());
        if (!all) {
          out.parts.push_back(std::move(t));
          continue;
        }
        for (size_t p = 0; p < d_.parts.size(); ++p) {
          t.part = int(p);
          out.parts.push_back(t);
        }
      }
    }
    if (a.contains("events")) {
      const Json& ev = a["events"];
      if (!ev.is_array()) return Error{r.file, f + ".events", "expected [[time, name], ...]"};
      for (size_t i = 0; i < ev.size(); ++i) {
        if (!ev[i].is_array() || ev[i].size() != 2 || !ev[i][0].is_number() || !ev[i][1].is_string())
          return Error{r.file, f + ".events[" + std::to_string(i) + "]", "expected [time, name]"};
        out.events.push_back({ev[i][0].get<float>() / speed, ev[i][1].get<std::string>()});
      }
      // Sorts the events of the base motion and the variation together; events at the same time
      // keep the order they were added in.
      std::stable_sort(out.events.begin(), out.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
    }
    return {};
  }

  // Collects every raw animation before building the first, so "like" can name one from another
  // library or one written later.
  Status Animations(const Json& root) {
    std::vector<Json> libraries;  // kept alive while raw points into them
    std::map<std::string, RawAnimation> raw;
    float motionScale = 1;
    if (root.contains("motionScale")) if (auto s = Number(root["motionScale"], "motionScale", motionScale); !s) return s;
    if (root.contains("motions")) {
      const Json& m = root["motions"];
      if (!m.is_array()) return Fail("motions", "expected a list of motion library paths");
      // Reserved up front so that adding a library never reallocates the vector and moves
      // documents that raw refers to.
      libraries.reserve(m.size());
      for (size_t i = 0; i < m.size(); ++i) {
        std::string lf = "motions[" + std::to_string(i) + "]";
        if (!m[i].is_string()) return Fail(lf, "expected a resource path");
        std::string path = m[i].get<std::string>() + ".json";
        auto text = Assets::ReadText(path);
        if (!text) return Fail(lf, "cannot read " + path);
        auto parsed = ParseJsonText(*text, path);
        if (!parsed) return parsed.error();
        libraries.push_back(std::move(*parsed));
        const Json& lib = libraries.back();
        if (!lib.contains("animations") || !lib["animations"].is_object())
          return Error{path, "animations", "expected an object of animations"};
        // Assignment lets a later library replace an earlier animation of the same name, and the
        // skeleton's own entries below replace both. A "like" then finds the replacement, so an
        // own "run" that is like "run" refers to itself and fails as circular.
        for (auto it = lib["animations"].begin(); it != lib["animations"].end(); ++it)
          raw[it.key()] = RawAnimation{&it.value(), "animations." + it.key(), path, motionScale};
      }
    }
    if (root.contains("animations")) {
      if (!root["animations"].is_object()) return Fail("animations", "expected an object of animations");
      // Motions written for this skeleton are already in its units, hence the scale of 1.
      for (auto it = root["animations"].begin(); it != root["animations"].end(); ++it)
        raw[it.key()] = RawAnimation{&it.value(), "animations." + it.key(), file_, 1};
    }
    if (raw.empty()) return Fail("animations", "no animations");
    // The map yields names in sorted order, so the first animation, the last resort of
    // SkeletonData::Resolve, is the first by name and not by place in the file.
    for (const auto& [name, r] : raw) {
      AnimationData anim;
      anim.name = name;
      if (auto s = Animation(name, raw, anim, 1, 1, 0); !s) return s;
      d_.animations.push_back(std::move(anim));
    }
    return {};
  }

 private:
  SkeletonData& d_;
  std::string file_;
};

}  // namespace

Result<std::unique_ptr<SkeletonData>> SkeletonLoader::LoadFile(const std::string& resourcePath) {
  auto text = Assets::ReadText(resourcePath);
  if (!text) return text.error();
  auto root = ParseJsonText(*text, resourcePath);
  if (!root) return root.error();
  // Parse reports what it checks as Errors; exceptions thrown by the JSON library itself are
  // turned into an Error here too.
  try {
    return Parse(*root, resourcePath);
  } catch (const Json::exception& e) {
    return JsonFailure(resourcePath, "", e);
  }
}

// Works on an already parsed document. JSON exceptions pass through to the caller; LoadFile
// catches them.
Result<std::unique_ptr<SkeletonData>> SkeletonLoader::Parse(const Json& root, const std::string& file) {
  auto data = std::make_unique<SkeletonData>();
  data->path = file;
  Parser p(*data, file);
  if (!root.is_object()) return p.Fail("", "expected an object");
  if (!root.contains("format") || root["format"] != 1) return p.Fail("format", "expected format 1");
  // Parts look up bones, skins and looks are sized by the parts, and animations refer to both
  // bones and parts, so these steps cannot be reordered.
  if (auto s = p.Bones(root); !s) return s.error();
  if (auto s = p.Parts(root); !s) return s.error();
  if (auto s = p.Skins(root, "skins", data->skins, true); !s) return s.error();
  if (auto s = p.Skins(root, "looks", data->looks, false); !s) return s.error();
  // Resolve cuts a look's name off the end of an animation name, so it needs the underscore and at
  // least one character after it.
  for (const auto& look : data->looks)
    if (look.name.size() < 2 || look.name[0] != '_') return p.Fail("looks." + look.name, "a look is named by its suffix, such as \"_shield1\"");
  if (auto s = p.Animations(root); !s) return s.error();
  return data;
}

}  // namespace tk
