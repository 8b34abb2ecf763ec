// The aligned grid's stored-form reader and its clipboard-text reader on
// arbitrary bytes. What the grid relies on is checked: a failed read leaves
// the grid as it was; a form read is written again, and that form reads to
// the same bytes; clipboard text written from a grid reads back to itself.
// Fuzz dictionary: aligngrid
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzhilfe.h"
#include "widgets/aligngriddaten.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace px;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);

    // The stored form.
    TAlignGridDaten g;
    g.SetCells(1, 1, "vorher");
    g.SetAlignCol(2, alCenter);
    std::string vorher, nachher;
    FUZZ_PRUEFE(g.WriteForm(vorher));
    if (!g.ReadForm(eingabe)) {
        FUZZ_PRUEFE(g.WriteForm(nachher) && nachher == vorher);
        FUZZ_PRUEFE(g.Cells(1, 1) == "vorher");
    } else {
        std::string eins, zwei;
        FUZZ_PRUEFE(g.WriteForm(eins));
        TAlignGridDaten h;
        FUZZ_PRUEFE(h.ReadForm(eins));
        FUZZ_PRUEFE(h.WriteForm(zwei) && zwei == eins);
        FUZZ_PRUEFE(g.Col() >= g.FixedCols() && g.Col() < g.ColCount());
        FUZZ_PRUEFE(g.Row() >= g.FixedRows() && g.Row() < g.RowCount());
    }

    // The clipboard text, from the first data cell on.
    TAlignGridDaten k;
    k.LoadFromStream(eingabe, '\t', {1, 1, -1, -1});
    if (static_cast<std::int64_t>(k.ColCount()) * k.RowCount() <= 200000) {
        const std::string text = k.SaveToStream('\t', {1, 1, -1, -1});
        TAlignGridDaten m;
        m.LoadFromStream(text, '\t', {1, 1, -1, -1});
        FUZZ_PRUEFE(m.ColCount() == k.ColCount() && m.RowCount() == k.RowCount());
        FUZZ_PRUEFE(m.SaveToStream('\t', {1, 1, -1, -1}) == text);
    }
    return 0;
}
