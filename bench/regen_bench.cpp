// Benchmark of the program's heavy paths on generated inputs, or on any
// given file. The cases live in fall_*.cpp and register themselves (fall.h);
// this file reads the call, checks it against the registrations and runs the
// cases. Each case runs in a forked child; see usage() and the README section
// "Benchmarks". The program never sets a locale, so its numbers keep the C
// locale's "." whatever the desktop's language.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bericht.h"
#include "fall.h"

namespace {

using namespace px::bench;

constexpr std::size_t kBreite = 78;   // of usage()'s lines

// text in words, indented by einzug, the first line after a start of that width.
std::string Umbrochen(std::string_view text, std::size_t einzug, std::string anfang = {}) {
    std::string aus = anfang.empty() ? std::string(einzug, ' ') : std::move(anfang);
    std::size_t zeile = aus.size();
    bool erstes = true;
    while (!text.empty()) {
        const std::size_t ende = std::min(text.find(' '), text.size());
        const std::string_view wort = text.substr(0, ende);
        text.remove_prefix(std::min(ende + 1, text.size()));
        if (wort.empty()) continue;
        // The 1 is the blank before the word: at column 70 a word of 7 characters still fits with
        // 78, one of 8 moves to the next line. A word longer than a line stays whole.
        if (!erstes && zeile + 1 + wort.size() > kBreite) {
            aus += "\n" + std::string(einzug, ' ');
            zeile = einzug;
        } else if (!erstes) {
            aus += ' ';
            ++zeile;
        }
        aus += wort;
        zeile += wort.size();
        erstes = false;
    }
    return aus + "\n";
}

void usage(std::FILE* f) {
    std::string t =
        "usage:\n"
        "  regen_bench [--dir DIR] [--runs N] [CASE...]\n" +
        Umbrochen("runs the cases named (default: all) on generated inputs. Inputs are "
                  "generated into DIR (default $TMPDIR/regen_bench or /tmp/regen_bench) and "
                  "reused when whole. The cases:",
                  6);
    for (const TFall& c : Faelle()) {
        if (!c.Generiert.Lauf) continue;
        std::string name = "      " + c.Name;
        // Names are padded to 19 columns, the indent of the lines that follow: "writemd" takes 6 +
        // 7 and gets 6 blanks. A name too long for that keeps one blank and pushes its text right.
        name.resize(std::max<std::size_t>(name.size() + 1, 19), ' ');
        t += Umbrochen(c.Generiert.Hilfe, 19, name);
    }
    for (const TFall& c : Faelle()) {
        const TDateiForm& d = c.Datei;
        if (!d.Lauf) continue;
        t += "  regen_bench [--runs N] " + c.Name + " " + d.Argumente;
        if (d.Optionen.size() == 1) t += " [" + d.Optionen[0].Name + " " + d.Optionen[0].Wert + "]";
        else if (d.Optionen.size() > 1) t += " [options]";
        t += "\n" + Umbrochen(d.Hilfe, 6);
        std::size_t breite = 0;
        for (const TOption& o : d.Optionen) breite = std::max(breite, o.Hilfe.size());
        for (const TOption& o : d.Optionen) {
            std::string z = o.Name + " " + o.Wert;
            // "--interval N" has 12 characters and is filled to 17; "--outage-before 0|1" has 19
            // and gets one blank instead.
            z.resize(std::max<std::size_t>(z.size() + 1, 17), ' ');
            std::string hilfe = o.Hilfe;
            hilfe.resize(breite, ' ');
            t += "      " + z + hilfe + "  (default " + o.Vorgabe + ")\n";
        }
    }
    t += "  --runs N  runs each case N times (default 3): fastest wall time,\n"
         "            largest peak memory.\n";
    std::fputs(t.c_str(), f);
}

struct TAufruf {
    std::string Verzeichnis;
    int Laeufe = 3;
    std::vector<std::string> Positionen;
    std::map<std::string, std::string, std::less<>> Optionen;   // the cases' options given
};

// False means that the fault has gone through Fehler and main ends with 2. The arguments are read
// from left to right, so --help wins only over faults to its right.
bool LiesAufruf(int argc, char** argv, TAufruf& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            usage(stdout);
            std::exit(0);
        }
        // An argument with one dash, such as -x, counts as a name or file, not as an option.
        if (arg.size() < 2 || arg.substr(0, 2) != "--") {
            a.Positionen.emplace_back(arg);
            continue;
        }
        // The next argument is taken as the value whatever it looks like: --dir --runs sets the
        // directory to "--runs".
        if (i + 1 >= argc) return Fehler(std::string(arg) + " needs a value");
        const std::string_view wert = argv[++i];
        auto zahl = [&](int min, int max, int& ziel) {
            if (!Zahl(wert, ziel) || ziel < min || ziel > max)
                return Fehler(std::string(arg) + ": " + std::to_string(min) + ".." +
                              std::to_string(max) + " expected, not \"" + std::string(wert) + "\"");
            return true;
        };
        if (arg == "--dir") {
            a.Verzeichnis = wert;
        } else if (arg == "--runs") {
            if (!zahl(1, 100, a.Laeufe)) return false;
        } else if (FindeOption(arg)) {
            // checked against the chosen case's own range once it is known
            a.Optionen[std::string(arg)] = wert;
        } else {
            return Fehler("unknown option " + std::string(arg));
        }
    }
    return true;
}

bool Nimmt(const TFall& fall, std::string_view option) {
    for (const TOption& o : fall.Datei.Optionen)
        if (o.Name == option) return true;
    return false;
}

// Every option given must be one of the chosen case's form on given files
// (none with the generated form); else names the case it belongs to.
bool OptionenPassen(const TAufruf& a, const TFall* fall) {
    // With fall null, in the generated form, no case is skipped and an option of any case counts
    // as foreign. An option name that two cases share is accepted when the chosen one takes it.
    for (const TFall& c : Faelle()) {
        if (&c == fall) continue;
        const auto& eigene = c.Datei.Optionen;
        bool fremd = false;
        for (const TOption& o : eigene)
            fremd |= a.Optionen.count(o.Name) && !(fall && Nimmt(*fall, o.Name));
        if (!fremd) continue;
        // The message names the case's first options, not the one given: for zrx-to-md it begins
        // "--interval, --resolution, ... belong to". fremd implies at least one option, so
        // eigene[0] exists.
        std::string t = eigene[0].Name;
        if (eigene.size() == 2) t += " and " + eigene[1].Name;
        if (eigene.size() > 2) t += ", " + eigene[1].Name + ", ...";
        return Fehler(t + (eigene.size() == 1 ? " belongs to " : " belong to ") + c.Name + " " +
                      c.Datei.Argumente);
    }
    return true;
}

int GegebeneDateien(const TFall& fall, const TAufruf& a) {
    const TDateiForm& d = fall.Datei;
    if (!d.Lauf) {
        Fehler(fall.Name + " runs on generated data only" +
               (fall.OhneDateiHinweis.empty() ? "" : "; " + fall.OhneDateiHinweis));
        return 2;
    }
    // main comes here only with two or more positions; the first is the case name.
    const std::vector<std::string> argumente(a.Positionen.begin() + 1, a.Positionen.end());
    if (argumente.size() < d.MinArgumente || argumente.size() > d.MaxArgumente) {
        Fehler(fall.Name + " " + d.ArgumentFehler);
        return 2;
    }
    // Every option of the case gets a value, default or given, and the flag tells which, so Lauf
    // can ask for any of them.
    TOptionen optionen;
    for (const TOption& o : d.Optionen) {
        const auto gegeben = a.Optionen.find(o.Name);
        if (gegeben == a.Optionen.end()) {
            optionen.Setze(o.Name, o.Vorgabe, false);
            continue;
        }
        int v = 0;
        // Only whole numbers can be checked here; texts such as --factor are left to the case.
        if (o.Ganzzahl && (!Zahl(gegeben->second, v) || v < o.Min || v > o.Max)) {
            Fehler(o.Name + ": " + std::to_string(o.Min) + ".." + std::to_string(o.Max) +
                   " expected, not \"" + gegeben->second + "\"");
            return 2;
        }
        optionen.Setze(o.Name, gegeben->second, true);
    }
    return d.Lauf(argumente, optionen, a.Laeufe);
}

std::string StandardVerzeichnis() {
    // An empty TMPDIR counts as unset, or the directory would lie in the root.
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/regen_bench";
}

int GenerierteDaten(TAufruf& a) {
    const auto& pos = a.Positionen;
    // All names are checked before a directory is made or an input generated, so a wrong last name
    // costs no time.
    for (const auto& p : pos) {
        const TFall* f = FindeFall(p);
        if (!f) {
            Fehler("unknown case \"" + p + "\"");
            return 2;
        }
        if (!f->Generiert.Lauf) {
            Fehler(p + " runs on given files only: " + p + " " + f->Datei.Argumente);
            return 2;
        }
    }
    // The cases run in the order of Faelle(), not of the call, and one named twice runs once.
    auto gewaehlt = [&](const TFall& f) {
        if (!f.Generiert.Lauf) return false;
        if (pos.empty()) return true;
        for (const auto& p : pos)
            if (p == f.Name) return true;
        return false;
    };

    if (a.Verzeichnis.empty()) a.Verzeichnis = StandardVerzeichnis();
    std::error_code ec;
    std::filesystem::create_directories(a.Verzeichnis, ec);
    if (ec) {
        std::fprintf(stderr, "regen_bench: %s: %s\n", a.Verzeichnis.c_str(), ec.message().c_str());
        return 1;
    }

    // Inputs first, so that generating them never shows in a timing.
    TKontext kontext(a.Verzeichnis, a.Laeufe);
    // The needs are joined bit by bit, so an input shared by several cases is asked for once.
    unsigned eingaben = 0;
    for (const TFall& f : Faelle())
        if (gewaehlt(f)) eingaben |= f.Generiert.Eingaben;
    if (!kontext.Bereitstellen(eingaben)) return 1;

    Kopfzeile(a.Laeufe);
    bool ok = true;
    // The &= calls Lauf even when ok is already false: a failed case does not keep the later ones
    // from running.
    for (const TFall& f : Faelle())
        if (gewaehlt(f)) ok &= f.Generiert.Lauf(kontext);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    TAufruf a;
    if (!LiesAufruf(argc, argv, a)) return 2;

    // A case followed by a name that is no case: the case on given files.
    const auto& pos = a.Positionen;
    // "zrx-to-md a.zrx b.md" takes the given files, "zrx-to-md writemd" runs two generated cases.
    // A single name or an unknown first one leaves fall null, and GenerierteDaten then reports the
    // unknown name.
    const TFall* fall =
        pos.size() >= 2 && FindeFall(pos[1]) == nullptr ? FindeFall(pos[0]) : nullptr;
    // LiesAufruf looked the options up without knowing the case; whether they suit it can be told
    // only now.
    if (!OptionenPassen(a, fall)) return 2;
    return fall ? GegebeneDateien(*fall, a) : GenerierteDaten(a);
}
