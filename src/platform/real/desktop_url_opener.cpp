#include "platform/real/desktop_url_opener.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform {

bool desktopHandlesScheme(const std::string& scheme) {
    GAppInfo* app = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    if (!app) return false;
    g_object_unref(app);
    return true;
}

DesktopUrlOpener::DesktopUrlOpener(std::string program, SchemeCheck handles)
    : program_(std::move(program)), handles_(std::move(handles)) {}

bool DesktopUrlOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    std::string address = url;
    if (!isWebUrl(url)) {
        std::string scheme = url.substr(0, url.find(':'));
        if (!handles_ || !handles_(scheme)) address = browserAddressOf(url);
        if (address.empty()) return false;
    }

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
    std::string program = program_;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return false;
    // One waiter per handler collects it as soon as it exits, however long the game then runs
    // without opening anything else. Handlers are rare (each waits for the parents' gate), so a
    // thread each is cheap; one still running when the game quits is left to the system.
    ++*running_;
    std::thread([pid, running = running_] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        --*running;
    }).detach();
    return true;
}

}  // namespace platform
