#include "platform/stop_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace platform {

namespace {

// Read and written by the handlers, so lock-free atomics only.
std::atomic<bool> deferring{false};
std::atomic<int> marked{0};
std::atomic<pid_t> forking_parent{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<pid_t>::is_always_lock_free);

constexpr int stop_signals[] = {SIGINT, SIGTERM};

void set_action(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

bool ignored(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_IGN;
}

void on_stop_signal(int signal) {
    if (deferring.load())
        marked.store(signal);
    else
        end_by_signal(signal);
}

void before_fork() { forking_parent.store(getpid()); }

// SDL's X11 alert runs in a forked child while the parent waits for it and
// retries the wait when a signal interrupts it. The child goes back to the
// default actions, so Ctrl+C, which reaches both, ends it; and it dies with
// its parent, so a signal sent to the parent alone takes the alert away too.
// Only async-signal-safe calls: the parent has other threads.
void in_forked_child() {
    for (const int signal : stop_signals) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        if (now.sa_handler == on_stop_signal) set_action(signal, SIG_DFL);
    }
#if defined(__linux__)
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != forking_parent.load()) _exit(1);
#endif
}

}  // namespace

void install_stop_signals() {
    static std::once_flag forks;
    std::call_once(forks, [] { pthread_atfork(before_fork, nullptr, in_forked_child); });
    for (const int signal : stop_signals)
        if (!ignored(signal)) set_action(signal, on_stop_signal);
}

void defer_stop_signals(bool on) { deferring.store(on); }

int marked_stop_signal() { return marked.load(); }

// Safe inside a handler: the signal is unblocked there, so raising it with
// the default action ends the process before raise returns.
void end_by_signal(int signal) {
    set_action(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

}  // namespace platform
