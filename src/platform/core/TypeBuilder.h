// Describing a component type once: its fields and callable operations.
//
//   class Pin : public tk::Component {
//     TK_COMPONENT(Pin, tk::Component)
//    public:
//     float angle = 0;
//     void Pull();
//   };
//   // Pin.cpp
//   TK_REGISTER_COMPONENT(Pin) {
//     t.Field("angle", &Pin::angle).Field("isPulled", &Pin::isPulled);
//     t.Runtime({"isPulled"});  // set while it plays, never in a file
//     t.Op("Pull", &Pin::Pull);
//   }
//
// Static operations of a plain class: TK_REGISTER_STATICS(PrefInfo) { s.Op("GetCoin", &PrefInfo::GetCoin); }
#pragma once
#include <cassert>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

namespace tk {

// The plain value type behind a parameter, so that a tuple can own the converted argument: `const
// std::string&` becomes std::string.
template <class A>
using ArgType = std::remove_cvref_t<A>;

// Picks the codec by the value type, so operations returning a reference or a const value use the
// same codec as those returning a copy.
template <class R>
Json ReturnToJson(R&& value) {
  using D = std::remove_cvref_t<R>;
  return Codec<D>::ToJson(value, SaveContext{});
}

// Converts JSON arguments into a tuple of values, one codec per parameter. The caller must have
// checked the count, because args is indexed without a check, and each value type must be default
// constructible, because the tuple is built before it is filled.
template <class... A, size_t... I>
Result<std::tuple<ArgType<A>...>> ConvertArgs(const std::vector<Json>& args, CallContext& ctx,
                                              std::index_sequence<I...>) {
  std::tuple<ArgType<A>...> out;
  Error error;
  bool ok = true;
  // The comma fold below runs this from left to right. After the first failure the remaining calls
  // do nothing, so the error names the earliest bad argument, counted from 1: a failure at index 1
  // reads "argument 2: ...".
  [[maybe_unused]] auto one = [&](auto& slot, size_t index) {
    if (!ok) return;
    using T = std::remove_reference_t<decltype(slot)>;
    auto r = Codec<T>::FromArg(args[index], ctx);
    if (!r) {
      ok = false;
      error = r.error();
      error.message = "argument " + std::to_string(index + 1) + ": " + error.message;
      return;
    }
    slot = std::move(*r);
  };
  (one(std::get<I>(out), I), ...);
  if (!ok) return error;
  return out;
}

// Wraps a callable taking (A...) and returning R as an operation on JSON arguments.
template <class R, class... A, class Call>
OpInfo MakeOpInfo(std::string name, bool isStatic, Call call) {
  OpInfo op;
  op.name = std::move(name);
  op.isStatic = isStatic;
  // The type names are worked out when params is called, not while the operation is being
  // registered.
  op.params = [] { return std::vector<std::string>{Codec<ArgType<A>>::TypeName()...}; };
  // The closure holds its own copies of the callable and the name, since it outlives this function
  // and `op` is moved out to the caller.
  op.invoke = [call, n = op.name](Component* self, const std::vector<Json>& args, CallContext& ctx) -> Result<Json> {
    if (args.size() != sizeof...(A))
      return Error{"", "", n + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size())};
    // The converted values live in this tuple during the call, and the callable receives them as
    // lvalues; that is why the wrappers take `auto&...`.
    auto converted = ConvertArgs<A...>(args, ctx, std::index_sequence_for<A...>{});
    if (!converted) return converted.error();
    if constexpr (std::is_void_v<R>) {
      std::apply([&](auto&... a) { call(self, a...); }, *converted);
      return Json(nullptr);
    } else if constexpr (std::is_same_v<R, Sequence>) {
      // Calling the operation only creates the lazy sequence; StartSequence runs it to its first
      // wait. The caller gets null without waiting for the end, so later results of the sequence
      // are not reported here. Without a component the sequence is dropped before its body starts.
      Sequence s = std::apply([&](auto&... a) { return call(self, a...); }, *converted);
      if (self) self->StartSequence(std::move(s));
      return Json(nullptr);
    } else {
      R r = std::apply([&](auto&... a) { return call(self, a...); }, *converted);
      return ReturnToJson(r);
    }
  };
  return op;
}

// Fills a TypeInfo through chained calls. It holds only a reference, so the TypeInfo must outlive
// the builder, and order matters: Range acts on the field added last, and Runtime finds only
// fields already added.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    // The accessors capture the member pointer and cast the component to C without a check, so
    // they must be called only with a C or a class derived from it. The codec for M does the
    // actual reading, writing and copying.
    FieldInfo f;
    f.name = name;
    f.typeName = [] { return Codec<M>::TypeName(); };
    f.get = [member](const Component& c, const SaveContext& ctx) {
      return Codec<M>::ToJson(static_cast<const C&>(c).*member, ctx);
    };
    f.set = [member, name](Component& c, const Json& j, LoadContext& ctx) {
      return Codec<M>::FromJson(static_cast<C&>(c).*member, j, ctx, name);
    };
    f.copy = [member](const Component& from, Component& to, const RefRemap& remap) {
      Codec<M>::Copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, remap);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Narrows the last field's numbers to [lo, hi]: a file giving more is refused, naming the field.
  TypeBuilder& Range(double lo, double hi) {
    // Needs a preceding Field call; back() on an empty list is undefined.
    FieldInfo& f = info_.fields.back();
    f.range = std::make_pair(lo, hi);
    // Wraps the existing setter, so a second Range on the same field adds its check to the first.
    // The value is stored first and then read back as JSON, which lets one check serve every
    // codec; when the error is returned, the member already holds the refused value.
    f.set = [set = f.set, get = f.get, lo, hi](Component& c, const Json& j, LoadContext& ctx) -> Status {
      if (auto s = set(c, j, ctx); !s) return s;
      const Json v = get(c, SaveContext{nullptr});
      // Values that are not numbers pass. For an array each direct element is checked, so with
      // 0..10 the value [3, 12] is refused because of the 12.
      auto inside = [&](const Json& x) { return !x.is_number() || (x.get<double>() >= lo && x.get<double>() <= hi); };
      bool ok = inside(v);
      if (v.is_array())
        for (const Json& x : v) ok = ok && inside(x);
      if (!ok) return Error{"", "", "out of range: " + j.dump() + " is not within " + Bound(lo) + ".." + Bound(hi)};
      return {};
    };
    return *this;
  }
  // Marks fields of this type, already described, as runtime state (FieldInfo::runtime). Naming
  // a field the type does not describe is a programmer error.
  TypeBuilder& Runtime(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
      bool found = false;
      for (FieldInfo& f : info_.fields)
        if (f.name == n) f.runtime = found = true;
      // With NDEBUG the assert vanishes and an unknown name is ignored; the cast to void then
      // keeps `found` from causing an unused warning.
      assert(found && "Runtime names a field the type does not describe");
      (void)found;
    }
    return *this;
  }

  // The class and signature are deduced from the member pointer. The explicit `-> R` keeps a
  // reference result from decaying into a copy, and self must point to a C.
  template <class R, class... A>
  TypeBuilder& Op(std::string name, R (C::*fn)(A...)) {
    info_.ops.push_back(MakeOpInfo<R, A...>(std::move(name), false, [fn](Component* self, auto&... a) -> R {
      return (static_cast<C*>(self)->*fn)(a...);
    }));
    return *this;
  }
  // Const member functions have a different pointer type and need their own overload.
  template <class R, class... A>
  TypeBuilder& Op(std::string name, R (C::*fn)(A...) const) {
    info_.ops.push_back(MakeOpInfo<R, A...>(std::move(name), false, [fn](Component* self, auto&... a) -> R {
      return (static_cast<const C*>(self)->*fn)(a...);
    }));
    return *this;
  }
  // A static operation reachable through the type ("call Controller GetMaxLevel Dungeon").
  template <class R, class... A>
  TypeBuilder& StaticOp(std::string name, R (*fn)(A...)) {
    // The component pointer is ignored, so this operation can be invoked with a null self.
    info_.ops.push_back(MakeOpInfo<R, A...>(std::move(name), true, [fn](Component*, auto&... a) -> R { return fn(a...); }));
    return *this;
  }

 private:
  // Prints whole bounds without decimals for the error text: 10000 gives "10000", while 0.5 gives
  // "0.500000".
  static std::string Bound(double x) {
    return x == double((long long)x) ? std::to_string((long long)x) : std::to_string(x);
  }
  TypeInfo& info_;
};

// The counterpart of TypeBuilder for classes that are not components: it offers static operations
// only and appends them straight to the referenced StaticClassInfo.
class StaticBuilder {
 public:
  explicit StaticBuilder(StaticClassInfo& info) : info_(info) {}
  template <class R, class... A>
  StaticBuilder& Op(std::string name, R (*fn)(A...)) {
    info_.ops.push_back(MakeOpInfo<R, A...>(std::move(name), true, [fn](Component*, auto&... a) -> R { return fn(a...); }));
    return *this;
  }

 private:
  StaticClassInfo& info_;
};

// Builds the description before any fields or operations are added. The base is kept as a pointer,
// so it must stay alive as long as the result; TK_REGISTER_COMPONENT passes the base's
// function-local static.
template <class C>
TypeInfo MakeTypeInfo(const char* name, const TypeInfo* base) {
  TypeInfo info;
  info.name = name;
  info.base = base;
  // An abstract type, or one without a default constructor, gets no `create`, so code that builds
  // components from a TypeInfo has to test for it.
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
  return info;
}

}  // namespace tk

// Inside the class body: declares the type description hooks.
#define TK_COMPONENT(T, Base)                                                \
 public:                                                                     \
  using Super = Base;                                                        \
  static const ::tk::TypeInfo& StaticType();                                 \
  const ::tk::TypeInfo& Type() const override { return StaticType(); }       \
  static void Describe(::tk::TypeBuilder<T>& t);                             \
                                                                             \
 private:

// In the source file, followed by the body of Describe (parameter `t`).
#define TK_REGISTER_COMPONENT(T)                                                       \
  const ::tk::TypeInfo& T::StaticType() {                                              \
    static ::tk::TypeInfo info = [] {                                                  \
      ::tk::TypeInfo i = ::tk::MakeTypeInfo<T>(#T, &T::Super::StaticType());           \
      ::tk::TypeBuilder<T> b(i);                                                       \
      T::Describe(b);                                                                  \
      return i;                                                                        \
    }();                                                                               \
    return info;                                                                       \
  }                                                                                    \
  static const bool tk_registered_##T = (::tk::TypeRegistry::Get().Register(&T::StaticType()), true); \
  void T::Describe([[maybe_unused]] ::tk::TypeBuilder<T>& t)

// Registers during static initialisation, by running the body that follows the macro. The function
// is declared first because the initialiser calls it before its definition appears. C is pasted
// into identifiers and also becomes the registered name, so it must be a single unqualified name.
#define TK_REGISTER_STATICS(C)                                                               \
  static void tk_describe_statics_##C(::tk::StaticBuilder& s);                               \
  static const bool tk_statics_##C = [] {                                                    \
    ::tk::StaticBuilder b(::tk::TypeRegistry::Get().StaticClass(#C));                        \
    tk_describe_statics_##C(b);                                                              \
    return true;                                                                             \
  }();                                                                                       \
  static void tk_describe_statics_##C([[maybe_unused]] ::tk::StaticBuilder& s)
