// Error and Result<T>: how bad data is reported. An Error names the file and the field at
// fault; loaders return it instead of throwing.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tk {

struct Error {
  std::string file;     // asset or data file at fault ("" when not from a file)
  std::string field;    // field path inside it ("objects[2].components[0].sprite"), may be ""
  std::string message;  // what is wrong

  // "file: field: message", leaving out empty parts.
  std::string ToString() const {
    std::string out;
    if (!file.empty()) out += file + ": ";
    if (!field.empty()) out += field + ": ";
    return out + message;
  }
};

template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  T* operator->() { return &value(); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

// A result with no value: empty optional means success.
class Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}
  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

}  // namespace tk
