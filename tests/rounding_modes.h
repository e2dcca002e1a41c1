// rounding_modes.h -- runs a check in each rounding mode the platform offers, as a program
// may set one with fesetround, and rounds to nearest again after.
#ifndef ROUNDING_MODES_H
#define ROUNDING_MODES_H

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

// WebAssembly has only rounding to nearest; a mode the header names but the machine
// refuses is left out.
inline void inEveryRoundingMode(const std::function<void(int mode)>& check) {
    struct Mode {
        const char* name;
        int mode;
    };
    const Mode modes[] = {
        {"to nearest", FE_TONEAREST},
#ifdef FE_UPWARD
        {"upward", FE_UPWARD},
#endif
#ifdef FE_DOWNWARD
        {"downward", FE_DOWNWARD},
#endif
#ifdef FE_TOWARDZERO
        {"toward zero", FE_TOWARDZERO},
#endif
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(std::string("rounding ") + mode.name);
        if (std::fesetround(mode.mode) != 0) {
            continue;
        }
        check(mode.mode);
        std::fesetround(FE_TONEAREST);
    }
}

#endif  // ROUNDING_MODES_H
