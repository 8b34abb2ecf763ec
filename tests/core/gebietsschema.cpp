// Linked into every core test: the C library's locale follows the environment,
// as in the program, whose Qt application object does the same. ctest runs
// each core test once under C.UTF-8 and once under de_DE.UTF-8 (decimal
// comma); the files written must be the same bytes in both.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace {

class Gebietsschema : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::setlocale(LC_ALL, "")) return;
        const char* name = std::getenv("LC_ALL");
        FAIL() << "The locale " << (name ? name : "of the environment")
               << " is not installed, so this run would test nothing. "
                  "sh ./setup.sh installs de_DE.UTF-8.";
    }
};

[[maybe_unused]] ::testing::Environment* const kGebietsschema =
    ::testing::AddGlobalTestEnvironment(new Gebietsschema);

}  // namespace
