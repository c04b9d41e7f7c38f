// time_child command [argument]...: runs the command, its standard output
// sent to out.txt in the current folder unless TIME_CHILD_OUT names another
// file, and prints one line, its wall-clock time and its processor time
// (user and system), both in microseconds, for the scripts that time the
// real programs (scripts/bench-*). The processor time is the kernel's own
// count for the child, steadier than the wall-clock on a busy machine.
// POSIX only, like the scripts that run it.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long microseconds(const timeval& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_usec;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: time_child command [argument]...\n", stderr);
        return 2;
    }
    const char* outPath = std::getenv("TIME_CHILD_OUT");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("time_child: fork");
        return 2;
    }
    if (child == 0) {
        int out = open(outPath != nullptr ? outPath : "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0) {
            std::perror("time_child: standard output");
            _exit(127);
        }
        close(out);
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("time_child: wait4");
        return 2;
    }
    const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld %lld\n", static_cast<long long>(wall.count()),
                microseconds(usage.ru_utime) + microseconds(usage.ru_stime));
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "time_child: %s ended with status %d\n", argv[1], status);
        return 1;
    }
    return 0;
}
