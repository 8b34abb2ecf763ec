#include "foundation/mdzeitpruefung.h"

#include <cstring>

#include "foundation/strings.h"
#include "foundation/textfile.h"

namespace px {

namespace {

// Columns a.. of a stamp hold numbers in the fields that a refusal e
// concerns (the date's for 31, the time's for 32): digits and blanks, at
// least one digit each. Only then has the message a date or time to show.
bool FelderLesbar(std::string_view z, std::size_t a, int e) {
    static constexpr std::size_t kVon[] = {0, 2, 4, 8, 10}, kBis[] = {1, 3, 7, 9, 11};
    const std::size_t erstes = e == kMDZeileFehlerZeit ? 3 : 0;
    const std::size_t letztes = e == kMDZeileFehlerZeit ? 5 : 3;
    for (std::size_t f = erstes; f < letztes; ++f) {
        const std::string_view feld = SpaltenVonBis(z, a + kVon[f], a + kBis[f]);
        if (feld.size() != kBis[f] - kVon[f] + 1) return false;
        bool ziffer = false;
        for (char c : feld) {
            if (c >= '0' && c <= '9')
                ziffer = true;
            else if (c != ' ')
                return false;
        }
        if (!ziffer) return false;
    }
    return true;
}

// The message of a stamp starting at column a that LiesMDKopfZeit or
// LiesMDZeilenZeit refused with e.
std::string StempelMeldung(std::string_view z, std::size_t a, int e, const TDatumZeit& t, bool jahr,
                           std::uint64_t nr) {
    return FelderLesbar(z, a, e) ? MDZeitMeldung(e, t, jahr, nr) : std::string();
}

}  // namespace

int LiesMDZeilenZeit(std::string_view zeile, TDatumZeit& t, std::uint64_t nr, std::string& meldung) {
    bool jahr = false;
    const int e = LiesMDZeilenZeit(zeile, t, jahr);
    if (e != 0) meldung = StempelMeldung(zeile, 6, e, t, jahr, nr);
    return e;
}

int TMDZeitPruefung::Kopf(std::string_view zeile2, std::int32_t intervall, std::int32_t werteProZeile) {
    meldung_.clear();
    bool jahr = false;
    const std::string_view a = SpaltenVonBis(zeile2, 31, 44), e = SpaltenVonBis(zeile2, 45, 58);
    anfang_ = ende_ = TDatumZeit{};
    if (const int f = LiesMDKopfZeit(a, anfang_, jahr)) {
        meldung_ = StempelMeldung(a, 1, f, anfang_, jahr, 2);
        return f;
    }
    if (const int f = LiesMDKopfZeit(e, ende_, jahr)) {
        meldung_ = StempelMeldung(e, 1, f, ende_, jahr, 2);
        return f;
    }
    folge_ = TMDZeitFolge(ende_, intervall, werteProZeile);
    return 0;
}

int TMDZeitPruefung::Lies(std::string_view zeile, std::uint64_t nr, TDatumZeit& t) {
    // The date of the line before, and an hour and a minute of two digits:
    // LiesMDZeilenZeit would give the same, without the calendar.
    if (datumDa_ && zeile.size() >= 17 && std::memcmp(zeile.data() + 5, datum_, sizeof datum_) == 0) {
        const auto ziffer = [](char c) { return static_cast<unsigned>(c - '0') <= 9; };
        const char* z = zeile.data() + 13;
        if (ziffer(z[0]) && ziffer(z[1]) && ziffer(z[2]) && ziffer(z[3])) {
            const int stunde = (z[0] - '0') * 10 + (z[1] - '0');
            const int minute = (z[2] - '0') * 10 + (z[3] - '0');
            if (stunde <= 39 && minute <= 60) {
                t = tag_;
                t.Stunde = stunde;
                t.Minute = minute;
                minute_ = tagMinute_ + stunde * 60 + minute;
                return 0;
            }
        }
    }
    datumDa_ = false;
    if (const int e = LiesMDZeilenZeit(zeile, t, nr, meldung_)) return e;
    std::memcpy(datum_, zeile.data() + 5, sizeof datum_);
    datumDa_ = true;
    tag_ = TDatumZeit{t.Tag, t.Monat, t.Jahr, 0, 0, 0};
    tagMinute_ = MDMinuten(tag_);
    minute_ = tagMinute_ + t.Stunde * 60 + t.Minute;
    return 0;
}

int TMDZeitPruefung::Abweisung(int e, std::uint64_t nr) {
    meldung_ = folge_.Meldung(nr);
    return e;
}

std::string MDKopfZeitMeldung(const std::string& datei) {
    TextReader r;
    std::string z;
    if (!r.Open(datei) || !r.ReadLine(z) || !r.ReadLine(z) || r.LineTooLong()) return {};
    CtrlToBlankInPlace(z);
    TMDZeitPruefung p;
    p.Kopf(z, 1, 1);
    return p.Meldung();
}

}  // namespace px
