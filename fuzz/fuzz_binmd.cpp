// The binary MD filter on arbitrary bytes. What its users rely on is checked:
// the text is lines of bytes 32..255, each ended by CR LF; wherever the
// blocks split the source the text is the same; the text through the filter
// again comes back unchanged; and the file-to-file conversion writes exactly
// that text.
// Fuzz dictionary: md
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/binmd.h"
#include "fuzzhilfe.h"

namespace {

class TStringZiel : public px::TTextZiel {
public:
    void Text(std::string_view s) override { text.append(s); }
    std::string text;
};

std::string Filtere(std::string_view quelle, std::size_t block) {
    TStringZiel ziel;
    px::TBinMDFilter filter(ziel);
    for (std::size_t i = 0; i < quelle.size(); i += block) filter.Block(quelle.substr(i, block));
    filter.Ende();
    return std::move(ziel.text);
}

bool IstText(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == '\r') {
            if (i + 1 >= t.size() || t[i + 1] != '\n') return false;
            ++i;
        } else if (c < 32) {
            return false;
        }
    }
    return t.empty() || (t.size() >= 2 && t.substr(t.size() - 2) == "\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses a block size for the split run.
    const std::size_t block = size > 0 ? std::size_t{data[0]} % 64 + 1 : 1;
    const std::string_view quelle(reinterpret_cast<const char*>(data), size);

    const std::string text = Filtere(quelle, px::kBinMDBlock);
    FUZZ_PRUEFE(IstText(text));
    FUZZ_PRUEFE(Filtere(quelle, block) == text);
    FUZZ_PRUEFE(Filtere(text, px::kBinMDBlock) == text);

    const std::string q = px::fuzz::SchreibeDatei("quelle.bin", data, size);
    const std::string z = px::fuzz::Verzeichnis() + "ziel.md";
    FUZZ_PRUEFE(px::BinMDToText(q, z) == 0);
    std::FILE* f = std::fopen(z.c_str(), "rb");
    FUZZ_PRUEFE(f != nullptr);
    std::string geschrieben;
    char puffer[4096];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) geschrieben.append(puffer, n);
    std::fclose(f);
    FUZZ_PRUEFE(geschrieben == text);
    return 0;
}
