#pragma once
// quindle-server, the program, in child processes: one at a time for its command line and signals,
// or several over one database (the way it runs behind a load balancer).
#include "ServerClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace servertest {

// quindle-server in a child process with its stdout and stderr read through pipes. Every wait is
// bounded, and the destructor kills a child that is still running.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            close(out[0]), close(err[0]), close(out[1]), close(err[1]);
            std::vector<char*> argv;
            std::string binary = QUINDLE_SERVER_BINARY;
            argv.push_back(binary.data());
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]), close(err[1]);
        out_ = out[0], err_ = err[0];
        fcntl(err_, F_SETFL, O_NONBLOCK);
    }
    ~ServerProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }

    // The first line on stdout, or "" when none came within the time.
    std::string firstLine(int timeoutMs = 10000) {
        std::string line;
        char c;
        while (poll1(out_, timeoutMs) && read(out_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    // Everything on stdout until the end (the child has exited or is exiting).
    std::string restOfStdout() {
        std::string all;
        char buf[4096];
        ssize_t n;
        while (poll1(out_, 10000) && (n = read(out_, buf, sizeof buf)) > 0)
            all.append(buf, static_cast<size_t>(n));
        return all;
    }
    // Reads stderr until it holds `text` (true) or the time is up (false).
    bool waitForStderr(const std::string& text, int timeoutMs = 10000) {
        for (int waited = 0; stderr_.find(text) == std::string::npos; waited += 20) {
            if (waited > timeoutMs) return false;
            poll1(err_, 20);
            drainStderr();
        }
        return true;
    }
    const std::string& stderrText() {
        drainStderr();
        return stderr_;
    }
    void signal(int sig) { kill(pid_, sig); }
    // The exit code, or -1 when the child did not exit within the time.
    int exitCode(int timeoutMs = 15000) {
        for (int waited = 0; waited <= timeoutMs; waited += 10) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                drainStderr();
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            drainStderr();
            usleep(10000);
        }
        return -1;
    }

private:
    static bool poll1(int fd, int timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, timeoutMs) > 0;
    }
    void drainStderr() {
        char buf[4096];
        ssize_t n;
        while ((n = read(err_, buf, sizeof buf)) > 0)
            stderr_.append(buf, static_cast<size_t>(n));
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    bool exited_ = false;
    std::string stderr_;
};

inline int portOf(const std::string& address) {
    size_t colon = address.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(address.c_str() + colon + 1);
}

// quindle-server processes sharing one database: the test's own PostgreSQL database when
// QUINDLE_TEST_POSTGRES is set, else one SQLite file in a throwaway folder. Each is started with
// `extraArgs` (the settings a test needs) and told apart by its index.
struct ServerFleet {
    TempDir dir;
    TestDatabase database;
    std::vector<std::string> extraArgs;
    std::vector<std::unique_ptr<ServerProcess>> processes;
    std::vector<int> ports;
    std::string error;

    // `count` more servers, started at the same time (so they migrate a new database together);
    // false with `error` set when one did not start.
    bool launch(int count = 1) {
        if (!database.error.empty()) {
            error = "cannot make the test's PostgreSQL database: " + database.error;
            return false;
        }
        std::vector<std::string> args = {"--listen",  "127.0.0.1:0", "--data-dir", dir.path,
                                         "--threads", "2",           "--quiet"};
        if (!database.url.empty()) args.insert(args.end(), {"--database", database.url});
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        size_t first = processes.size();
        for (int i = 0; i < count; ++i)
            processes.push_back(std::make_unique<ServerProcess>(args));
        for (size_t i = first; i < processes.size(); ++i) {
            int port = portOf(processes[i]->firstLine());
            if (port == 0) error += "quindle-server did not start: " + processes[i]->stderrText();
            ports.push_back(port);
        }
        return error.empty();
    }
    // The port of the server that serves the `n`th request when requests take turns.
    int port(size_t n) const { return ports[n % ports.size()]; }
    // kill -9: no chance to finish anything.
    void kill(size_t index) {
        processes[index]->signal(SIGKILL);
        processes[index]->exitCode();
    }
};

} // namespace servertest
