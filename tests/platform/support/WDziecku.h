#pragma once

// Runs a load in a child process of its own, with a deadline and a limit on the memory it may
// take, so a reader that would block or run away fails its case instead of stalling or
// exhausting the machine.

#include <csignal>
#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs load in a child process that may take 20 s and `beyond` bytes of address space more than
// it has when it starts; gives its answer, or how it ended when it did not answer. The parent
// must not have opened the sound device: a child opens its own.
inline std::string InChild(const std::function<std::string()>& load, unsigned long long beyond = 1ull << 30)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "(no pipe)";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(20);
        // The address space in use now, in pages, is the first number of /proc/self/statm.
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        rlimit memory{};
        getrlimit(RLIMIT_AS, &memory);
        memory.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(beyond);
        setrlimit(RLIMIT_AS, &memory);
        std::string answer;
        try {
            answer = load();
        } catch (const std::bad_alloc&) {
            answer = "(out of memory)";
        }
        const ssize_t written = write(channel[1], answer.data(), answer.size());
        _exit(written == ssize_t(answer.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string answer;
    char buffer[512];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, size_t(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "(ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    return answer;
}
