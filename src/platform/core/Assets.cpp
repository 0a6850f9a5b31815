/*
 * Turns resource paths into files under one assets root and reads them. The root is worked out on
 * first use and then shared by all callers until SetRoot replaces it. ReadText goes through Find,
 * and Find through Resolve, so a path of the wrong form is refused before the disk is touched.
 */
#include "platform/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tk {
namespace {
// The folder of the running program, or empty where the system does not say.
std::filesystem::path ProgramDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// The static is set up once, so later changes to the environment variable have no effect. An empty
// variable counts as unset.
std::filesystem::path& RootRef() {
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("TOLLKEEP_ASSETS"); env && *env) return std::filesystem::path(env);
    return Assets::DefaultRoot(ProgramDir());
  }();
  return root;
}
}  // namespace

std::filesystem::path Assets::DefaultRoot(const std::filesystem::path& programDir) {
  // With `ec`, equivalent returns false instead of throwing when the build folder does not exist,
  // and the installed path is used.
  std::error_code ec;
  const std::filesystem::path buildDir(TK_BUILD_DIR);
  // A program run from the build tree (the game, the tests, the tools) reads the checkout's
  // assets; an installed one reads those installed beside it, and only those.
  if (programDir.empty() || std::filesystem::equivalent(programDir, buildDir, ec))
    return std::filesystem::path(TK_SOURCE_ASSETS);
  return (programDir / ".." / TK_INSTALLED_ASSETS).lexically_normal();
}

const std::filesystem::path& Assets::Root() { return RootRef(); }
void Assets::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

Result<std::filesystem::path> Assets::Resolve(std::string_view resourcePath) {
  const std::string path(resourcePath);
  auto refuse = [&](const char* why) { return Error{path, "", std::string("resource path ") + why}; };
  if (path.empty()) return refuse("is empty");
  if (path.find('\\') != std::string::npos) return refuse("must use '/' only");
  if (path.find('\0') != std::string::npos) return refuse("contains a NUL byte");
  if (path.front() == '/' || path.find(':') != std::string::npos) return refuse("must be relative to the assets folder");
  std::filesystem::path rel;
  size_t start = 0;
  // `<=` gives a trailing slash one more round: "art/" reaches start 4, finds an empty part and is
  // refused. "art/hero.svg" ends with start 13, past its size of 12.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty()) return refuse("has an empty part");
    if (part == "." || part == "..") return refuse("must not leave the assets folder");
    rel /= part;
    start = end + 1;
  }
  return Root() / rel;
}

Result<std::filesystem::path> Assets::Find(std::string_view resourcePath) {
  auto file = Resolve(resourcePath);
  if (!file) return file;
  std::error_code ec;
  // A folder fails this test too, not just a missing file.
  if (!std::filesystem::is_regular_file(*file, ec))
    return Error{std::string(resourcePath), "", "no such asset (" + file->string() + ")"};
  return file;
}

Result<std::string> Assets::ReadText(std::string_view resourcePath) {
  auto file = Find(resourcePath);
  if (!file) return file.error();
  auto text = ReadFileText(*file);
  // Name the resource path the caller gave, not the full file name.
  if (!text) return Error{std::string(resourcePath), "", text.error().message};
  return text;
}

Result<std::string> ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string(), "", "cannot be opened"};
  std::ostringstream out;
  out << in.rdbuf();
  // An empty file sets the fail bit on `out`, not the bad bit on `in`, so it comes back as an
  // empty string, not an error.
  if (in.bad()) return Error{file.string(), "", "cannot be read"};
  return out.str();
}

}  // namespace tk
