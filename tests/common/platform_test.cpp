#include "common/platform.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t arrived = 0;

void noteArrival(int)
{
    arrived = 1;
}

// A signal raised while a file is written waits until the work is done.
TEST(WithInterruptsHeld, HoldsTheSignalUntilTheWorkReturns)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        auto before = std::signal(signal, noteArrival);
        arrived = 0;
        int arrivedDuringWork = -1;
        int result = withInterruptsHeld([&] {
            std::raise(signal);
            arrivedDuringWork = arrived;
            return 7;
        });
        EXPECT_EQ(result, 7);
        EXPECT_EQ(arrivedDuringWork, 0);
        EXPECT_EQ(arrived, 1);
        std::signal(signal, before);
    }
}

// Held for a run of files: a signal raised during one file waits for its
// end, takes effect between two files, and the hold goes on after it; one
// raised during the last file takes effect when the hold is released.
TEST(HoldInterrupts, LetsASignalInOnlyBetweenFiles)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        auto before = std::signal(signal, noteArrival);
        arrived = 0;
        const InterruptHold hold = holdInterrupts();
        std::raise(signal);
        EXPECT_EQ(arrived, 0) << "during the first file";
        admitPendingInterrupts(hold);
        EXPECT_EQ(arrived, 1) << "between the two files";
        arrived = 0;
        std::raise(signal);
        admitPendingInterrupts(hold);
        EXPECT_EQ(arrived, 1) << "between the next two files";
        arrived = 0;
        std::raise(signal);
        EXPECT_EQ(arrived, 0) << "during the last file";
        releaseInterrupts(hold);
        EXPECT_EQ(arrived, 1) << "once the run's hold is released";
        std::signal(signal, before);
    }
}

}  // namespace
