#pragma once
// What the benchmarks measure with: the wall time and this thread's CPU time
// of one run, medians over repeated runs, and a load that keeps every core
// busy from other processes.
//
// Thread CPU time leaves out what other programs on a shared machine take
// from this one (and, on PostgreSQL, the server's own work): where two ways
// of doing the same thing are compared, it is the figure that compares them.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Runs what a side left for the event loop's next turns (a view's delayed
// layout is a zero timer, its repaint a posted event), so that each side's
// work is timed with it and none is left to the next side's measure.
inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The machine's load averages (1, 5, 15 minutes) as the kernel gives them,
// printed beside the figures: a shared machine's load moves the wall times.
inline std::string loadAverage()
{
    double l[3] = {0, 0, 0};
    if (getloadavg(l, 3) != 3)
        return "unknown";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", l[0], l[1], l[2]);
    return buf;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Milliseconds of one run, wall and thread CPU.
struct Sample {
    double wall = 0;
    double cpu = 0;
};

template <typename F> Sample measure(F&& run)
{
    QElapsedTimer t;
    const double cpu0 = threadCpuMs();
    t.start();
    run();
    return {double(t.nsecsElapsed()) / 1e6, threadCpuMs() - cpu0};
}

struct Series {
    std::vector<double> wall, cpu;
    void add(const Sample& s)
    {
        wall.push_back(s.wall);
        cpu.push_back(s.cpu);
    }
    template <typename F> void run(F&& f) { add(measure(f)); }
    double medianWall() const { return median(wall); }
    double medianCpu() const { return median(cpu); }
};

// Processes that keep every core busy while it lives: what a workstation
// running other programs looks like. They are this program's own children,
// ended by their process ids.
class BusyCores {
public:
    explicit BusyCores(int processes = QThread::idealThreadCount())
    {
        for (int i = 0; i < processes; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyCores()
    {
        for (pid_t pid : m_pids)
            kill(pid, SIGKILL);
        for (pid_t pid : m_pids)
            waitpid(pid, nullptr, 0);
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;
    int count() const { return int(m_pids.size()); }

private:
    std::vector<pid_t> m_pids;
};

} // namespace bench
