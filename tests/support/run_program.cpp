#include "tests/support/run_program.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int noDescriptor = -1;
// What a child says before it gives up, and the status it gives up with.
constexpr int couldNotStart = 127;

struct Pipe {
    int read = noDescriptor;
    int write = noDescriptor;
};

Pipe makePipe()
{
    int ends[2];
    if (pipe(ends) != 0) {
        throw std::runtime_error("pipe failed");
    }
    return {ends[0], ends[1]};
}

void closeIfOpen(int& descriptor)
{
    if (descriptor != noDescriptor) {
        close(descriptor);
        descriptor = noDescriptor;
    }
}

// In the child: says why it could not go on, and ends.
[[noreturn]] void giveUp(const char* what)
{
    const char* reason = strerror(errno);
    for (const char* part : {"run_program: ", what, ": ", reason, "\n"}) {
        [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, part, strlen(part));
    }
    _exit(couldNotStart);
}

// Root passes every permission check through these capabilities. Dropped
// from the bounding set, they are gone from the program that is started
// next, which then meets the file modes as their owner does, the way a
// user meets them on their own files. The program stays root, so it can
// still reach a build tree in a folder nobody else may enter.
void dropPermissionOverrides()
{
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) {
            giveUp("cannot drop root's permission overrides");
        }
    }
}

// In the child, between fork and exec: wires the standard descriptors and
// the limits, then starts the program. Never returns.
[[noreturn]] void startChild(const std::string& program, std::vector<char*>& argv,
                             const std::filesystem::path& workDir, const RunOptions& options, Pipe input,
                             Pipe output, Pipe error)
{
    int in = input.read;
    if (!options.inputPipe) {
        in = open(options.inputFile ? options.inputFile->c_str() : "/dev/null", O_RDONLY);
    }
    int out = output.write;
    if (options.outputFile) {
        out = open(options.outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (in < 0 || (options.output != StandardOutput::Closed && out < 0) || chdir(workDir.c_str()) != 0) {
        _exit(couldNotStart);
    }
    dup2(in, STDIN_FILENO);
    if (options.output == StandardOutput::Closed) {
        close(STDOUT_FILENO);
    } else {
        dup2(out, STDOUT_FILENO);
    }
    dup2(error.write, STDERR_FILENO);
    for (int descriptor : {in, out, input.write, output.read, error.read, error.write}) {
        if (descriptor > STDERR_FILENO) {
            close(descriptor);
        }
    }

    signal(SIGPIPE, options.brokenPipeIgnored ? SIG_IGN : SIG_DFL);
    if (options.fileSizeLimit) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit), static_cast<rlim_t>(*options.fileSizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.unprivileged && geteuid() == 0) {
        dropPermissionOverrides();
    }
    execv(program.c_str(), argv.data());
    giveUp(program.c_str());
}

// Appends what `descriptor` has to `text`; closes it at its end.
void drain(int& descriptor, std::string& text)
{
    char buffer[65536];
    ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
        text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        closeIfOpen(descriptor);
    }
}

// Whether the child has ended, without collecting its status.
bool hasEnded(pid_t child)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

}  // namespace

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir, const RunOptions& options)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    // Output is captured through pipes, which no file-size limit reaches.
    Pipe input = options.inputPipe ? makePipe() : Pipe{};
    Pipe output = options.output == StandardOutput::Closed || options.outputFile ? Pipe{} : makePipe();
    if (options.output == StandardOutput::ReaderGone) {
        closeIfOpen(output.read);
    }
    Pipe error = makePipe();
    // A program that stops reading its input must not end the test.
    signal(SIGPIPE, SIG_IGN);

    pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        startChild(program, argv, workDir, options, input, output, error);
    }
    closeIfOpen(input.read);
    closeIfOpen(output.write);
    closeIfOpen(error.write);

    RunResult result;
    const std::vector<uint8_t> noInput;
    const std::vector<uint8_t>& toSend = options.inputPipe ? *options.inputPipe : noInput;
    size_t sent = 0;
    if (toSend.empty()) {
        closeIfOpen(input.write);
    } else {
        // Fed a piece at a time as the program reads, between reads of its output.
        fcntl(input.write, F_SETFL, O_NONBLOCK);
    }
    bool interruptPending = options.interrupt.has_value();
    while (output.read != noDescriptor || error.read != noDescriptor || input.write != noDescriptor ||
           interruptPending) {
        if (interruptPending && options.interrupt->when()) {
            kill(child, options.interrupt->signal);
            interruptPending = false;
        }
        pollfd watched[] = {{output.read, POLLIN, 0}, {error.read, POLLIN, 0}, {input.write, POLLOUT, 0}};
        // While an interrupt waits for its moment, the loop keeps asking.
        int ready = poll(watched, 3, interruptPending ? 0 : -1);
        if (ready < 0 && errno != EINTR) {
            throw std::runtime_error("poll failed");
        }
        if (watched[0].revents != 0) {
            drain(output.read, result.out);
        }
        if (watched[1].revents != 0) {
            drain(error.read, result.err);
        }
        if (watched[2].revents != 0) {
            ssize_t written = write(input.write, toSend.data() + sent, toSend.size() - sent);
            sent += written > 0 ? static_cast<size_t>(written) : 0;
            if ((written < 0 && errno != EAGAIN) || sent == toSend.size()) {
                closeIfOpen(input.write);
            }
        }
        if (interruptPending && output.read == noDescriptor && error.read == noDescriptor && hasEnded(child)) {
            interruptPending = false;  // it ended before its moment came
        }
    }

    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    return result;
}
