// The settings file PX.CFG as the program loads it at start, from arbitrary
// bytes. What is loaded must survive a save and a reload unchanged: the file
// saved after loading it again is the same byte for byte.
// Fuzz dictionary: konfig
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/konfig.h"
#include "foundation/programm.h"
#include "foundation/settings.h"
#include "fuzzhilfe.h"

namespace {

std::string Inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string& dir = fuzz::Verzeichnis();
    fuzz::SchreibeDatei(kKonfigDateiName, data, size);
    ProgrammPfad = dir;

    InitEinstellungen();
    KonfLoad();

    const std::string erste = dir + "erste.cfg";
    const std::string zweite = dir + "zweite.cfg";
    FUZZ_PRUEFE(KonfSaveDatei(erste));
    InitEinstellungen();
    FUZZ_PRUEFE(KonfLoadDatei(erste));
    FUZZ_PRUEFE(KonfSaveDatei(zweite));
    FUZZ_PRUEFE(Inhalt(erste) == Inhalt(zweite));
    return 0;
}
