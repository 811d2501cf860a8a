/*
 * Resolves the running program's own path, then swaps the process image for a sibling in that
 * folder; a failed lookup, thrown as an exception, comes back from the launcher as text, like a
 * failed start.
 */
#include "platform/real/program_beside.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

fs::path runningProgram() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("cannot find the program's own file (/proc/self/exe): " + ec.message());
    return program;
}

std::string runProgramBeside(const std::string& name, char** argv) {
    fs::path program;
    try {
        program = runningProgram().parent_path() / name;
    } catch (const std::exception& e) {
        return e.what();
    }
    std::string path = program.string();
    char* const ownName = std::exchange(argv[0], path.data());
    execv(path.c_str(), argv);
    // Reached only when execv fails; errno is saved before building the message can change it.
    const int error = errno;
    argv[0] = ownName;  // the caller's arguments as they were, not pointing into `path`
    return "cannot start " + path + ": " + std::strerror(error);
}

}  // namespace platform
