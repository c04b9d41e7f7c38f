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

}  // namespace
