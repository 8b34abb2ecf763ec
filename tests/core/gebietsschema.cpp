// Linked into every core test: the C library's locale follows the environment,
// as in the program, whose Qt application object does the same. ctest runs
// each core test once under C.UTF-8 and once under de_DE.UTF-8 (decimal
// comma); the files written must be the same bytes in both.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

class Gebietsschema : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::setlocale(LC_ALL, "")) return;
        // Without the locale the run would pass while testing nothing.
        const char* name = std::getenv("LC_ALL");
        std::fprintf(stderr, "The locale %s is not installed; sh ./setup.sh installs de_DE.UTF-8.\n",
                     name ? name : "named by the environment");
        std::exit(1);
    }
};

[[maybe_unused]] ::testing::Environment* const kGebietsschema =
    ::testing::AddGlobalTestEnvironment(new Gebietsschema);

}  // namespace
