// own_process.h -- for a test that leaves something behind in its process that a later
// test of the same program would meet: a read error's reason, which the module keeps
// for the rest of the run, or a closed standard stream.
#ifndef OWN_PROCESS_H
#define OWN_PROCESS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Runs checks in a child process of their own (a death test's), so that whatever they
// leave behind goes with it. A failed check in the child is written where the child's
// standard output goes, as any failure is, and its exit status brings it back as a
// failure here. Where no child process can be started (WASI), the checks run in this
// process; there no test reads what they leave, as every test that would is a death test.
inline void inAProcessOfItsOwn(const std::function<void()>& checks) {
#if GTEST_HAS_DEATH_TEST
    EXPECT_EXIT(
        {
            checks();
            std::fflush(stdout);
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "")
        << "a check failed in the child process: its failure is written above";
#else
    checks();
#endif
}

#endif  // OWN_PROCESS_H
