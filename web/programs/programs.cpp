// programs.cpp -- the page's one WebAssembly module: the three programs in one, each run
// by its own name as the first argument, argv[0], as a multi-call binary runs its
// commands. The programs share the module, the arithmetic and the C library, so one
// module of them all is little larger than one program alone, and the page carries and
// compiles it once. Each program's main is its own source, built with main renamed.
#include <cstdio>
#include <cstring>

int purchase_payment_main();
int loan_payment_main();
int payment_schedule_main(int argc, char** argv);

namespace {

// The status of a run asked for a program that is not here, as a shell gives for a
// command it cannot find.
const int NO_SUCH_PROGRAM = 127;

}  // namespace

int main(int argc, char** argv) {
    const char* name = argc > 0 ? argv[0] : "";
    if (std::strcmp(name, "purchase_payment") == 0) {
        return purchase_payment_main();
    }
    if (std::strcmp(name, "loan_payment") == 0) {
        return loan_payment_main();
    }
    if (std::strcmp(name, "payment_schedule") == 0) {
        return payment_schedule_main(argc, argv);
    }
    std::fprintf(stderr,
                 "monthly-payment: no program named '%s' (purchase_payment, loan_payment, "
                 "payment_schedule)\n",
                 name);
    return NO_SUCH_PROGRAM;
}
