// The running program's own file, and the programs installed beside it.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The running program's file, from the kernel's link to it: right however the program was
// started (a menu, a relative path, a symlink in PATH). Throws when it cannot be read.
std::filesystem::path runningProgram();

// Replaces this process with the program `name` from the running program's own folder, handing
// it `argv` unchanged but for argv[0] (no shell, no PATH search). Returns only when that program
// cannot be started, with the reason.
std::string runProgramBeside(const std::string& name, char** argv);

}  // namespace platform
