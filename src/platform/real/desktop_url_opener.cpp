#include "platform/real/desktop_url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace platform {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    // Handlers still running are left to finish on their own; the system reaps them after us.
    reap();
}

bool DesktopUrlOpener::open(const std::string& url) {
    reap();
    if (!isOpenableUrl(url)) return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session: a browser started by the handler outlives the game and ignores its signals.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);

    // The address is one argument of its own, never parsed by a shell; isOpenableUrl has
    // ruled out a leading "-" being read as an option.
    std::string program = program_, address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return false;
    children_.push_back(pid);
    return true;
}

size_t DesktopUrlOpener::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
    return children_.size();
}

}  // namespace platform
