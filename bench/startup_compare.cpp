// Start-up side by side: a bare QMainWindow (bench_bare_window) and `zelt`, each started as a
// whole process, taken in turn so that all see the same machine load. Both say "shown" on the
// standard output once the display server has drawn their first frame, and then leave. Two
// times are taken per run: to that line (the first frame, which is what start-up means) and to
// the process's end (the whole run, which adds the exit: a window without text, such as the
// bare one, reads the system's font configuration only while it exits). The bare window runs
// at two sizes: 800 x 600 pixels, and the size zelt's main window opens at (its default
// geometry in twips), since drawing a larger first frame is itself slower. Each run starts
// after a pause, so that it finds the display server idle: an X server that lost its last
// client resets itself and reloads its keyboard map, and a run started at once would wait for
// the reset after its predecessor. Prints the median times, the median of the pairwise ratios
// zelt / bare for both floors and both times, and zelt's peak resident memory; on the
// offscreen platform and, when Xvfb is installed, on a private X display.
//
//   bench_startup_compare [PAIRS [ZELT]]  (default 15 rounds after 2 warm-up rounds; ZELT:
//                                          another build of the program, e.g. an older one)
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
    double firstFrame = 0;  // seconds until the program said "shown"
    double whole = 0;       // seconds until it ended
    long maxRssKb = 0;
    int status = 0;
};

// The pause before each run; a reset of Xvfb takes a few tens of milliseconds here.
constexpr std::chrono::milliseconds kSettle{300};

// Starts argv with extra environment entries, after the pause, waits for it and measures it. A
// program that never says "shown" counts as failed.
Run runOnce(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::this_thread::sleep_for(kSettle);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& x) {
            return x.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<char*> envp, args;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = argv;
    for (auto& a : argStore) args.push_back(a.data());
    args.push_back(nullptr);

    Run run;
    int out[2];
    if (pipe(out) != 0) {
        run.status = -1;
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.status = -1;
        return run;
    }
    // Reads until the line arrives or the program has closed its output. The pipe is not read
    // to its end: a process the program started (a bus daemon, say) may hold it open.
    std::string said;
    char buf[256];
    ssize_t n = 0;
    bool shown = false;
    while (!shown && (n = read(out[0], buf, sizeof buf)) > 0) {
        said.append(buf, size_t(n));
        if (said.find("shown\n") != std::string::npos) {
            shown = true;
            run.firstFrame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(out[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxRssKb = usage.ru_maxrss;
    run.status = shown ? status : -1;
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The floors the program is compared with.
struct Floor {
    const char* label;
    std::vector<std::string> argv;
};

std::vector<Floor> floors() {
    const zelt::WindowGeometry start;  // the main window's size when nothing is stored
    return {{"bare 800x600", {ZELT_BARE_WINDOW_PATH}},
            {"bare at zelt's size",
             {ZELT_BARE_WINDOW_PATH, std::to_string(start.width), std::to_string(start.height)}}};
}

// The samples of one of the two times: the bare window's for each floor, zelt's, and the
// pairwise ratios zelt / bare for each floor.
struct Series {
    explicit Series(size_t floors) : bare(floors), ratios(floors) {}
    std::vector<std::vector<double>> bare, ratios;
    std::vector<double> zelt;

    void add(const std::vector<Run>& b, const Run& z, double Run::*time) {
        for (size_t k = 0; k < b.size(); ++k) {
            bare[k].push_back(b[k].*time);
            ratios[k].push_back(z.*time / (b[k].*time));
        }
        zelt.push_back(z.*time);
    }
};

void print(const char* platform, const char* what, const std::vector<Floor>& floors,
           const Series& s, double rssMb, bool someFailed) {
    for (size_t k = 0; k < floors.size(); ++k) {
        const std::vector<double>& r = s.ratios[k];
        std::printf(
            "%-10s %-11s pairs %2zu  %-19s %6.1f ms  zelt %6.1f ms  ratio %.2f (min %.2f max "
            "%.2f)  zelt RSS %.1f MB%s\n",
            platform, what, r.size(), floors[k].label, median(s.bare[k]) * 1e3,
            median(s.zelt) * 1e3, median(r), *std::min_element(r.begin(), r.end()),
            *std::max_element(r.begin(), r.end()), rssMb, someFailed ? "  (some runs failed)" : "");
    }
}

void compare(const char* platform, const std::vector<std::string>& env, int pairs,
             const std::vector<std::string>& zelt) {
    const std::vector<Floor> bare = floors();
    Series firstFrame(bare.size()), whole(bare.size());
    std::vector<double> rss;
    int failures = 0;
    for (int i = -2; i < pairs; ++i) {  // two warm-up rounds
        std::vector<Run> b;
        for (const Floor& f : bare) b.push_back(runOnce(f.argv, env));
        const Run z = runOnce(zelt, env);
        const bool failed = z.status != 0 || std::any_of(b.begin(), b.end(), [](const Run& r) {
                                return r.status != 0;
                            });
        if (failed) {
            if (!failures)
                std::fprintf(stderr, "%s: a run failed (bare status %d/%d, zelt status %d)\n",
                             platform, b[0].status, b[1].status, z.status);
            ++failures;
            continue;
        }
        if (i < 0) continue;
        firstFrame.add(b, z, &Run::firstFrame);
        whole.add(b, z, &Run::whole);
        rss.push_back(double(z.maxRssKb));
    }
    if (rss.empty()) {
        std::printf("%-10s no successful run (%d failed)\n", platform, failures);
        return;
    }
    const double rssMb = median(rss) / 1024.0;
    print(platform, "first frame", bare, firstFrame, rssMb, failures > 0);
    print(platform, "whole run", bare, whole, rssMb, failures > 0);
}

// Starts Xvfb on a free display; returns its pid (0 when Xvfb is not there) and the display.
pid_t startXvfb(std::string* display) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return 0;
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        const std::string fd = std::to_string(fds[1]);
        const QByteArray path = xvfb.toLocal8Bit();
        execl(path.constData(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    *display = ":" + std::to_string(std::atoi(buf));
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    // A scratch installation (settings that skip the first-run dialog) and a private per-user
    // store, so the runs neither ask anything nor touch the build tree's settings.
    QTemporaryDir scratch;
    const QString root = scratch.path();
    QFile::copy(QStringLiteral(ZELT_ROOT_DIR "/Version.ini"), root + "/Version.ini");
    QDir().mkpath(root + "/language");
    QDir().mkpath(root + "/config");
    QFile settings(root + "/language/mysetup.ini");
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[language]\nIsFirstRun=0\ncomPort=1\nCurrentLanguage=1\n");
    settings.close();
    const std::string program = argc > 2 ? argv[2] : ZELT_GUI_PATH;
    const std::vector<std::string> zelt{program, "--quit-when-shown", "--install-root",
                                        root.toStdString()};
    const std::string config = "XDG_CONFIG_HOME=" + (root + "/config").toStdString();

    std::printf(
        "start-up, medians of %d rounds (bare QMainWindow vs zelt): to the first drawn frame, "
        "and to the end of the process\n",
        pairs);
    compare("offscreen", {"QT_QPA_PLATFORM=offscreen", config}, pairs, zelt);

    // A display that another Xvfb on the machine takes at the same moment makes the first
    // run fail: start a fresh one then.
    std::string display;
    pid_t xvfb = 0;
    const std::vector<std::string> xEnv = {"QT_QPA_PLATFORM=xcb", "", config};
    for (int attempt = 0; attempt < 3 && !xvfb; ++attempt) {
        xvfb = startXvfb(&display);
        if (!xvfb) break;
        std::vector<std::string> env = xEnv;
        env[1] = "DISPLAY=" + display;
        if (runOnce({ZELT_BARE_WINDOW_PATH}, env).status == 0) break;
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
        xvfb = 0;
    }
    if (xvfb) {
        compare("xvfb", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display, config}, pairs, zelt);
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    } else {
        std::printf("xvfb       skipped: %s\n",
                    QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
                        ? "Xvfb is not installed"
                        : "Xvfb did not start (or its display did not answer)");
    }
    return 0;
}
