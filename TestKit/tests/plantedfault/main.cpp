// A fault planted on demand, so that a test can show the sanitizer build's test environment
// stops a program at it: "overflow" (undefined behaviour), "leak", or nothing.
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Volatile, so that the compiler neither folds the overflow away nor keeps the block in reach.
volatile int g_large = INT_MAX;
int *volatile g_block = nullptr;

} // namespace

int main(int argc, char **argv)
{
    const char *fault = argc > 1 ? argv[1] : "";
    if (std::strcmp(fault, "overflow") == 0) {
        const int sum = g_large + 1;
        std::printf("%d\n", sum);
    } else if (std::strcmp(fault, "leak") == 0) {
        g_block = new int[4];
        g_block = nullptr;
    }
    std::printf("planted fault \"%s\" passed\n", fault);
    return 0;
}
