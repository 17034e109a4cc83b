// The quindle-server program itself: its command line, the address line on stdout, the request log,
// and a clean stop on SIGTERM that still answers the request in flight.
#include "ServerClient.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>

using namespace servertest;

namespace {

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

int portOf(const std::string& address) {
    size_t colon = address.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(address.c_str() + colon + 1);
}

} // namespace

TEST(ServerProgram, InformationAndRefusedSettings) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string stdoutPart;
        std::string stderrPart;
    };
    const Case cases[] = {
        {{"--help"}, 0, "--listen ADDR:PORT", ""},
        {{"--version"}, 0, "quindle-server ", ""},
        {{"--database", "postgresql://db/quindle", "--listen", "127.0.0.1:0"},
         1,
         "",
         "PostgreSQL is not supported"},
        {{"--listen", "nowhere"}, 2, "", "--listen takes ADDR:PORT"},
        {{"--listen", "256.1.1.1:0"}, 1, "", "'256.1.1.1' is not an IP address"},
    };
    for (const Case& k : cases) {
        ServerProcess p(k.args);
        int code = p.exitCode();
        EXPECT_EQ(code, k.code) << k.args[0];
        EXPECT_NE(p.restOfStdout().find(k.stdoutPart), std::string::npos) << k.args[0];
        EXPECT_NE(p.stderrText().find(k.stderrPart), std::string::npos)
            << k.args[0] << ": " << p.stderrText();
    }
}

TEST(ServerProgram, ServesAndDrainsOnSigterm) {
    TempDir dir;
    std::string secretPath = dir.path + "/secret";
    std::ofstream(secretPath) << "s3cr3tX\n";
    std::string eventsPath = dir.path + "/events.json";
    std::ofstream(eventsPath) << R"({"maxScorePerGame": 1, "maxShotsPerGame": 1, "events": []})";
    ServerProcess p({"--listen", "127.0.0.1:0", "--data-dir", dir.path + "/data", "--secret-file", secretPath,
                     "--threads", "2", "--events", eventsPath});
    std::string address = p.firstLine();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address << p.stderrText();
    int port = portOf(address);
    ASSERT_GT(port, 0);

    Client c;
    c.uuid = "program-device";
    c.secret = "s3cr3tX";
    std::string key = qe::md5Hex(c.uuid + c.secret + "wsMain");
    EXPECT_EQ(errCode(call(port, c, "wsMain", "")), "");
    Client development = c;
    development.secret = QUINDLE_WS_SECRET;
    EXPECT_EQ(errCode(call(port, development, "wsMain", "")), "key")
        << "the file's secret replaces the default";

    // A request whose header is in and whose body is not: SIGTERM lets it finish and answers it.
    Connection inFlight(port);
    std::string body = encodeForm(c.form("wsMain", ""));
    ASSERT_TRUE(
        inFlight.sendRaw("POST /webservice11.asmx/wsMain HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n"));
    ASSERT_EQ(inFlight.readResponse().status, 100);
    Connection idle(port);
    ASSERT_EQ(idle.request("GET", "/health").status, 200);
    p.signal(SIGTERM);
    ASSERT_TRUE(p.waitForStderr("SIGTERM received")) << p.stderrText();
    ASSERT_TRUE(inFlight.sendRaw(body));
    Response answered = inFlight.readResponse();
    EXPECT_EQ(answered.status, 200);
    EXPECT_EQ(errCode(answered.json()), "");
    EXPECT_EQ(answered.header("connection"), "close");
    EXPECT_TRUE(idle.closedByServer());
    EXPECT_EQ(p.exitCode(), 0) << p.stderrText();

    const std::string& log = p.stderrText();
    EXPECT_NE(log.find("{\"op\":\"wsMain\",\"status\":200,\"result\":\"ok\",\"ms\":"), std::string::npos)
        << log;
    EXPECT_NE(log.find("{\"op\":\"wsMain\",\"status\":200,\"result\":\"key\""), std::string::npos) << log;
    EXPECT_NE(log.find("quindle-server: stopped"), std::string::npos) << log;
    EXPECT_EQ(log.find("s3cr3tX"), std::string::npos) << "the secret is never logged";
    EXPECT_EQ(log.find(key), std::string::npos) << "nor the request key";
    EXPECT_EQ(log.find("program-device"), std::string::npos) << "nor the device";
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/data/quindle.sqlite"));
}

TEST(ServerProgram, SecretFromTheEnvironment) {
    TempDir dir;
    setenv("QUINDLE_SERVER_SECRET", "envSec7", 1);
    ServerProcess p({"--listen", "127.0.0.1:0", "--data-dir", dir.path, "--quiet"});
    unsetenv("QUINDLE_SERVER_SECRET");
    int port = portOf(p.firstLine());
    ASSERT_GT(port, 0) << p.stderrText();
    Client c;
    c.secret = "envSec7";
    EXPECT_EQ(errCode(call(port, c, "wsMain", "")), "");
    p.signal(SIGINT);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.stderrText().find("{\"op\""), std::string::npos) << "--quiet logs no requests";
}
