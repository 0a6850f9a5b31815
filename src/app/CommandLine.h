// The flags of the tollkeep executable.
#pragma once
#include <string>

#include "platform/runtime/Runtime.h"

struct CommandLine {
  tk::RuntimeOptions options;
  std::string script;       // a file, or "-" for standard input
  std::string screenshot;   // written after the script and frames
  std::string startScene = "scenes/Loader";
  std::string gallery;      // contact sheets of every figure and effect into this folder
  std::string play;         // "Block/Level 3": start straight in that level (the main scene, no loader)
  std::string soak;         // a random-input soak of this duration ("3600", "90s", "5m"), after the script
  int frames = 0;
  bool help = false, version = false;

  // Fills the fields; false with `error` set for an unknown flag or a bad value.
  bool Parse(int argc, char** argv, std::string& error);
  static const char* Usage();
};
