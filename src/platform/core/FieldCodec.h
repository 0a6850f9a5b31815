// How each kind of field value travels between C++ and JSON: loading from scene files, writing
// for dumps, copying with references remapped, and converting operation arguments.
// Supported: integers, floats, bool, std::string, Vec2, Color, described enums (TK_ENUM),
// Ref<GameObject>, Ref<T> of a component, raw GameObject*/T* arguments, and std::vector of any.
#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/core/TypeInfo.h"

namespace tk {

// Specialised by TK_ENUM for each enum the game exposes.
template <class E>
struct EnumDescription;

// Primary case: an enum counts as undescribed unless TK_ENUM supplies EnumDescription, which is
// only declared above.
template <class E, class = void>
struct IsDescribedEnum : std::false_type {};
// Chosen when EnumDescription<E>::Get() compiles. TK_ENUM must therefore come before the first use
// of Codec<E>.
template <class E>
struct IsDescribedEnum<E, std::void_t<decltype(EnumDescription<E>::Get())>> : std::true_type {};

EnumInfo MakeSequentialEnum(std::string name, std::initializer_list<const char*> names);

// Resolves an object path argument: "/A/B" from the scene root, "@Type" for the first live
// component of that type (its object), "null" or "" for none.
GameObject* ResolveObjectArg(const Json& j, CallContext& ctx, std::string& error);
// A null result with an empty error means the argument asked for none; a null result with an error
// means the lookup failed.
Component* ResolveComponentArg(const Json& j, const TypeInfo* type, CallContext& ctx, std::string& error);
// A path from `base` to `target` for dumps ("" when either is missing).
std::string PathBetween(const GameObject* base, const GameObject* target);

// Left undefined, so a type with no specialisation fails to compile. The second parameter lets
// enable_if choose whole families of types.
template <class T, class = void>
struct Codec;

// Every float read from a file lies within ±kMaxFloatValue (and is finite); every integer fits
// its field's type. Fields may narrow this (TypeBuilder::Range).
inline constexpr double kMaxFloatValue = 1e6;

// Integers and floats share one codec and part ways inside Parse. bool is arithmetic too in C++,
// so it is excluded here and has its own codec.
template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static std::string TypeName() { return std::is_integral_v<T> ? "int" : "float"; }
  static Json ToJson(const T& v, const SaveContext&) { return v; }
  // Writes v only after the checks have passed, so a refused value leaves the field as it was.
  static Status Parse(T& v, const Json& j) {
    if constexpr (std::is_integral_v<T>) {
      // Through a double: every integer a file can hold compares exactly enough for the bounds.
      auto fits = [](double x) {
        return x >= double(std::numeric_limits<T>::min()) && x <= double(std::numeric_limits<T>::max());
      };
      auto outOfRange = [&] {
        return Error{"", "", "out of range: " + j.dump() + " is not within " + std::to_string(std::numeric_limits<T>::min()) +
                                 ".." + std::to_string(std::numeric_limits<T>::max())};
      };
      if (j.is_number_integer()) {
        const long long x = j.get<long long>();
        if (x < (long long)std::numeric_limits<T>::min() || x > (long long)std::numeric_limits<T>::max())
          return outOfRange();
        v = T(x);
        return {};
      }
      if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > (unsigned long long)std::numeric_limits<T>::max()) return outOfRange();
        v = T(j.get<unsigned long long>());
        return {};
      }
      // A float with no fraction counts as an integer: 3.0 is stored as 3, while 3.5 falls through
      // to the error at the end.
      if (j.is_number_float()) {
        const double x = j.get<double>();
        if (!fits(x)) return outOfRange();
        if (x == std::trunc(x)) {
          v = T(x);
          return {};
        }
      }
      if (j.is_string()) {
        // stoll throws on text that does not start with a number and on values too big for long
        // long; both end in the common error below.
        try {
          size_t used = 0;
          long long x = std::stoll(j.get<std::string>(), &used);
          // Text must be a number to its last character: "12" uses 2 of 2 and is stored, "12px"
          // uses 2 of 4 and is refused.
          if (used == j.get<std::string>().size()) {
            if (!fits(double(x))) return outOfRange();
            v = T(x);
            return {};
          }
        } catch (...) {}
      }
      return Error{"", "", "expected an integer, got " + j.dump()};
    } else {
      // Numbers and text both pass through here, so the limit holds for either form.
      auto checked = [&](double x) -> Status {
        // The finite test is needed because stod also reads "inf" and "nan", and a NaN would pass
        // the size comparison. 1000000 itself is accepted. The message spells the limit out, so it
        // must change together with kMaxFloatValue.
        if (!std::isfinite(x) || std::fabs(x) > kMaxFloatValue)
          return Error{"", "", "out of range: " + j.dump() + " is not within ±1000000"};
        v = T(x);
        return {};
      };
      if (j.is_number()) return checked(j.get<double>());
      if (j.is_string()) {
        try {
          size_t used = 0;
          double x = std::stod(j.get<std::string>(), &used);
          if (used == j.get<std::string>().size()) return checked(x);
        } catch (...) {}
      }
      return Error{"", "", "expected a number, got " + j.dump()};
    }
  }
  static Status FromJson(T& v, const Json& j, LoadContext&, const std::string&) { return Parse(v, j); }
  static void Copy(const T& from, T& to, const RefRemap&) { to = from; }
  // Goes through Parse, so an operation argument is held to the same bounds as a value in a scene
  // file.
  static Result<T> FromArg(const Json& j, CallContext&) {
    T v{};
    if (auto s = Parse(v, j); !s) return s.error();
    return v;
  }
};

template <>
struct Codec<bool> {
  static std::string TypeName() { return "bool"; }
  static Json ToJson(const bool& v, const SaveContext&) { return v; }
  // Takes true and false, the integers 0 and 1, and the exact lower-case words. 1.0 is refused,
  // being a float in JSON, and so is "True".
  static Status Parse(bool& v, const Json& j) {
    if (j.is_boolean()) { v = j.get<bool>(); return {}; }
    if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) { v = j.get<int>() == 1; return {}; }
    if (j.is_string() && (j == "true" || j == "false")) { v = j == "true"; return {}; }
    return Error{"", "", "expected true or false, got " + j.dump()};
  }
  static Status FromJson(bool& v, const Json& j, LoadContext&, const std::string&) { return Parse(v, j); }
  static void Copy(const bool& from, bool& to, const RefRemap&) { to = from; }
  static Result<bool> FromArg(const Json& j, CallContext&) {
    bool v = false;
    if (auto s = Parse(v, j); !s) return s.error();
    return v;
  }
};

template <>
struct Codec<std::string> {
  static std::string TypeName() { return "string"; }
  static Json ToJson(const std::string& v, const SaveContext&) { return v; }
  // Stricter than FromArg: a number where a file should hold text is an error.
  static Status FromJson(std::string& v, const Json& j, LoadContext&, const std::string&) {
    if (!j.is_string()) return Error{"", "", "expected a string, got " + j.dump()};
    v = j.get<std::string>();
    return {};
  }
  static void Copy(const std::string& from, std::string& to, const RefRemap&) { to = from; }
  // Text passes as it is and other values become their JSON text, so 5 arrives as "5" and [1,2] as
  // "[1,2]".
  static Result<std::string> FromArg(const Json& j, CallContext&) {
    return j.is_string() ? j.get<std::string>() : j.dump();
  }
};

template <>
struct Codec<Vec2> {
  static std::string TypeName() { return "Vec2"; }
  static Json ToJson(const Vec2& v, const SaveContext&) { return Json::array({v.x, v.y}); }
  static Status Parse(Vec2& v, const Json& j) {
    const bool list = j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
    // The order matters: looking up a missing key in a const object is undefined, so contains must
    // come first.
    const bool xy = j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number();
    if (list || xy) {
      float x = 0, y = 0;
      // Going through the float codec applies kMaxFloatValue to each axis: [2000000, 0] is
      // refused. Both axes are read into locals first, so a bad y does not leave a new x behind.
      if (auto s = Codec<float>::Parse(x, list ? j[0] : j["x"]); !s) return s;
      if (auto s = Codec<float>::Parse(y, list ? j[1] : j["y"]); !s) return s;
      v = {x, y};
      return {};
    }
    return Error{"", "", "expected [x, y], got " + j.dump()};
  }
  static Status FromJson(Vec2& v, const Json& j, LoadContext&, const std::string&) { return Parse(v, j); }
  static void Copy(const Vec2& from, Vec2& to, const RefRemap&) { to = from; }
  static Result<Vec2> FromArg(const Json& j, CallContext&) {
    Vec2 v;
    if (auto s = Parse(v, j); !s) return s.error();
    return v;
  }
};

template <>
struct Codec<Color> {
  static std::string TypeName() { return "Color"; }
  static Json ToJson(const Color& c, const SaveContext&);
  static Status Parse(Color& c, const Json& j);
  static Status FromJson(Color& c, const Json& j, LoadContext&, const std::string&) { return Parse(c, j); }
  static void Copy(const Color& from, Color& to, const RefRemap&) { to = from; }
  static Result<Color> FromArg(const Json& j, CallContext&) {
    Color c;
    if (auto s = Parse(c, j); !s) return s.error();
    return c;
  }
};

// Dates travel as "YYYY-MM-DDTHH:MM:SS".
template <>
struct Codec<DateTime> {
  static std::string TypeName() { return "DateTime"; }
  static Json ToJson(const DateTime& t, const SaveContext&) { return t.ToIso(); }
  // ParseIso also checks the calendar, so 2023-02-29 is refused with the same message as text of
  // the wrong shape, and t keeps its old value.
  static Status Parse(DateTime& t, const Json& j) {
    if (j.is_string())
      if (auto v = DateTime::ParseIso(j.get<std::string>())) {
        t = *v;
        return {};
      }
    return Error{"", "", "expected a date YYYY-MM-DDTHH:MM:SS, got " + j.dump()};
  }
  static Status FromJson(DateTime& t, const Json& j, LoadContext&, const std::string&) { return Parse(t, j); }
  static void Copy(const DateTime& from, DateTime& to, const RefRemap&) { to = from; }
  static Result<DateTime> FromArg(const Json& j, CallContext&) {
    DateTime t;
    if (auto s = Parse(t, j); !s) return s.error();
    return t;
  }
};

// Matches enums described with TK_ENUM; an undescribed one does not get this codec.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E> && IsDescribedEnum<E>::value>> {
  // The first call builds the info and registers it with TypeRegistry; later calls return the same
  // object.
  static const EnumInfo& Info() { return EnumDescription<E>::Get(); }
  static std::string TypeName() { return Info().name; }
  // Names are written rather than numbers, so a file keeps its meaning when enumerators are
  // reordered. A value with no name is written as its number.
  static Json ToJson(const E& v, const SaveContext&) {
    const std::string* n = Info().NameOf(int(v));
    return n ? Json(*n) : Json(int(v));
  }
  static Status Parse(E& v, const Json& j) {
    if (j.is_string()) {
      if (auto x = Info().ValueOf(j.get<std::string>())) { v = E(*x); return {}; }
      std::string names;
      for (auto& [n, x] : Info().values) names += (names.empty() ? "" : ", ") + n;
      return Error{"", "", "no " + Info().name + " named " + j.dump() + " (one of " + names + ")"};
    }
    // A number must belong to a named value, so the cast cannot bring in one outside the described
    // list: with three sequential names 0..2 are accepted and 3 is refused.
    if (j.is_number_integer() && Info().NameOf(j.get<int>())) { v = E(j.get<int>()); return {}; }
    return Error{"", "", "expected a " + Info().name + " name, got " + j.dump()};
  }
  static Status FromJson(E& v, const Json& j, LoadContext&, const std::string&) { return Parse(v, j); }
  static void Copy(const E& from, E& to, const RefRemap&) { to = from; }
  static Result<E> FromArg(const Json& j, CallContext&) {
    E v{};
    if (auto s = Parse(v, j); !s) return s.error();
    return v;
  }
};

// A reference is a path in a file and a pointer at run time. Loading takes two steps: FromJson
// queues the path in ctx.pending, and Assign stores the object when that entry is run. FromArg has
// a live scene to search and resolves at once.
template <class T>
struct Codec<Ref<T>> {
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, GameObject>) return "ref:GameObject";
    else return "ref:" + T::StaticType().name;
  }
  static Json ToJson(const Ref<T>& r, const SaveContext& ctx) {
    T* t = r.get();
    if (!t) return nullptr;
    // A component is written as the path of its object; its type is not in the text because T
    // supplies it again in Assign.
    if constexpr (std::is_same_v<T, GameObject>) return PathBetween(ctx.base, t);
    else return PathBetween(ctx.base, t->gameObject());
  }
  // Runs when the pending entry is resolved, after FromJson has returned, so the error must carry
  // the field name itself. A null target clears the reference without an error; an object lacking
  // the component is an error and leaves r as it was.
  static Status Assign(Ref<T>& r, GameObject* target, const std::string& field) {
    if constexpr (std::is_same_v<T, GameObject>) {
      r = target;
    } else {
      T* c = target ? target->GetComponent<T>() : nullptr;
      if (target && !c) return Error{"", field, "object " + target->Path() + " has no " + T::StaticType().name};
      r = c;
    }
    return {};
  }
  static Status FromJson(Ref<T>& r, const Json& j, LoadContext& ctx, const std::string& field) {
    if (j.is_null()) { r.reset(); return {}; }
    if (!j.is_string()) return Error{"", "", "expected an object path, got " + j.dump()};
    // With no list to queue in, the path would have no later step to resolve it, so the load fails
    // here.
    if (!ctx.pending) return Error{"", "", "references cannot be set here"};
    // The target may not exist yet, so only its path is queued. The entry keeps a reference to r:
    // the Ref must stay at the same address until the entry has run.
    ctx.pending->push_back({ctx.holder, ctx.fileRoot, j.get<std::string>(), field,
                            [&r, field](GameObject* target) { return Assign(r, target, field); }});
    return {};
  }
  // The cast relies on remap answering with an object of the same type as the one it was given, or
  // null.
  static void Copy(const Ref<T>& from, Ref<T>& to, const RefRemap& remap) {
    to = Ref<T>(static_cast<T*>(remap(from.get())));
  }
  static Result<Ref<T>> FromArg(const Json& j, CallContext& ctx) {
    std::string err;
    if constexpr (std::is_same_v<T, GameObject>) {
      GameObject* o = ResolveObjectArg(j, ctx, err);
      // The test is on err, not on the pointer: null and "null" are valid arguments and give an
      // empty reference.
      if (!err.empty()) return Error{"", "", err};
      return Ref<T>(o);
    } else {
      Component* c = ResolveComponentArg(j, &T::StaticType(), ctx, err);
      if (!err.empty()) return Error{"", "", err};
      // The cast holds because the component was looked up by T's own type.
      return Ref<T>(static_cast<T*>(c));
    }
  }
};

// Raw pointers are accepted as operation arguments and results only (never kept as fields).
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  // This codec has no FromJson or Copy, so a raw pointer cannot be loaded or copied as a field.
  static std::string TypeName() { return Codec<Ref<T>>::TypeName(); }
  static Json ToJson(T* const& p, const SaveContext& ctx) { return Codec<Ref<T>>::ToJson(Ref<T>(p), ctx); }
  // Resolves through the Ref codec and hands out the bare pointer. An argument that asks for none
  // arrives as null, so operations must allow for it.
  static Result<T*> FromArg(const Json& j, CallContext& ctx) {
    auto r = Codec<Ref<T>>::FromArg(j, ctx);
    if (!r) return r.error();
    return r->get();
  }
};

// Each element goes through the codec of T, so lists nest: a list of int lists is named
// list<list<int>>.
template <class T>
struct Codec<std::vector<T>> {
  static std::string TypeName() { return "list<" + Codec<T>::TypeName() + ">"; }
  static Json ToJson(const std::vector<T>& v, const SaveContext& ctx) {
    Json out = Json::array();
    for (const auto& x : v) out.push_back(Codec<T>::ToJson(x, ctx));
    return out;
  }
  // The old contents are gone before the first element is read, so after an error v holds the
  // elements read so far, followed by defaults.
  static Status FromJson(std::vector<T>& v, const Json& j, LoadContext& ctx, const std::string& field) {
    if (!j.is_array()) return Error{"", "", "expected a list, got " + j.dump()};
    v.clear();
    // All slots exist before the first read because reference elements queue entries that point at
    // their slot; growing the vector step by step could move them and leave those entries
    // dangling.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // The index joins the field name, so a reference that fails later still names its element,
      // such as targets[2].
      std::string sub = field + "[" + std::to_string(i) + "]";
      if (auto s = Codec<T>::FromJson(v[i], j[i], ctx, sub); !s) {
        Error e = s.error();
        // Each level puts its index in front: a bad element 0 in inner list 2 reads "[2]: [0]:
        // expected an integer".
        e.message = "[" + std::to_string(i) + "]: " + e.message;
        return e;
      }
    }
    return {};
  }
  // Elements are copied through their codec rather than by vector assignment, so that references
  // inside the list are remapped.
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const RefRemap& remap) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(from[i], to[i], remap);
  }
  // Arguments queue no pending entries, so growing with push_back does no harm here. The first bad
  // element ends the conversion with its error, and no partial list is returned.
  static Result<std::vector<T>> FromArg(const Json& j, CallContext& ctx) {
    if (!j.is_array()) return Error{"", "", "expected a list, got " + j.dump()};
    std::vector<T> out;
    for (auto& x : j) {
      auto r = Codec<T>::FromArg(x, ctx);
      if (!r) return r.error();
      out.push_back(std::move(*r));
    }
    return out;
  }
};

}  // namespace tk

// Describes an enum with values 0, 1, 2, ... in the order of the names. Use at global scope.
#define TK_ENUM(E, ...)                                                                   \
  template <>                                                                             \
  struct tk::EnumDescription<E> {                                                         \
    static const ::tk::EnumInfo& Get() {                                                  \
      static const ::tk::EnumInfo info = [] {                                             \
        ::tk::EnumInfo i = ::tk::MakeSequentialEnum(#E, {__VA_ARGS__});                   \
        return i;                                                                         \
      }();                                                                                \
      static const bool registered = (::tk::TypeRegistry::Get().RegisterEnum(&info), true); \
      (void)registered;                                                                   \
      return info;                                                                        \
    }                                                                                     \
  };
