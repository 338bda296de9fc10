#include "SpawnDetached.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

bool SpawnDetached(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv[0].empty())
        return false;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // An intermediate child starts the program and exits at once, so the
    // program is adopted by init and reaped there; its exit status tells
    // whether the program could be started.
    const pid_t middle = fork();
    if (middle < 0)
        return false;
    if (middle == 0) {
        pid_t program = 0;
        const int error = posix_spawnp(&program, args[0], nullptr, nullptr, args.data(), environ);
        _exit(error == 0 ? 0 : 1);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
