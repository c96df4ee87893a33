// SPDX-License-Identifier: MIT
#include "termination.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>

#include "lumora/temporary_files.h"

namespace {

std::atomic<bool> windingDown{false};
volatile sig_atomic_t noted = 0;

[[noreturn]] void endBy(int signalNumber) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    // Not reached: the default action of both signals ends the process.
    _exit(128 + signalNumber);
}

void onTerminationSignal(int signalNumber) {
    lumora::removeTemporaryFilesNow();
    if (windingDown.load() && noted == 0) {
        noted = signalNumber;
        return;
    }
    endBy(signalNumber);
}

}  // namespace

void installTerminationHandling() {
    // Before any part of SDL starts: its own handlers would only post a quit
    // event, which the headless and settings-window paths never read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    for (int signalNumber : {SIGTERM, SIGINT}) {
        struct sigaction previous {};
        // A signal the parent set to be ignored (nohup, a daemon) stays ignored.
        if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signalNumber, &action, nullptr);
    }
}

void windDownOnTermination(bool windDown) { windingDown.store(windDown); }

int terminationSignal() { return noted; }

void endIfTerminated() {
    if (noted != 0) endBy(noted);
}
