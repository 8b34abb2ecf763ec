// Small rain files for the diagram's tests, built line by line: MD files of
// hundredths without comment lines, ED day records of station 12345, SMUSI
// hour files.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../diagrammeinstellungen.h"
#include "../testhilfe.h"
#include "foundation/datetime.h"
#include "foundation/smzeile.h"
#include "foundation/strings.h"

namespace diagrammtest {

using px::PadL;
using testhilfe::DiagrammEinstellungen;
using px::TDatumZeit;
using px::TSMWerte;

inline std::string Text(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const std::string& z : zeilen) s += z + "\r\n";
    return s;
}

// ---- MD files: interval 5 (or as given), hundredths, no comment lines.
inline std::string MDKopf1() { return "TEST  0 0   0 1 0 0 Diagrammtest"; }
inline std::string MDKopf2(int intervall, const std::string& anfang, const std::string& ende) {
    return "TEST  0 0   0 2 0 0 " + PadL(std::to_string(intervall), 5, ' ') + "   -2" + anfang + ende +
           "    0N    MM/IB";
}
inline std::string MDZeile(const std::string& stempel, char typ, const std::vector<int>& werte) {
    std::string z = "TEST " + stempel + typ;
    for (int w : werte) z += PadL(std::to_string(w), 5, ' ');
    return z;
}
inline std::vector<int> Werte(std::initializer_list<std::pair<int, int>> gesetzt, int anzahl = 12) {
    std::vector<int> w(static_cast<std::size_t>(anzahl), 0);
    for (auto [i, v] : gesetzt) w[static_cast<std::size_t>(i)] = v;
    return w;
}
inline std::string MD(const std::vector<std::string>& daten, const std::string& ende,
                      const std::string& anfang = "01052005100000", int intervall = 5) {
    std::vector<std::string> z{MDKopf1(), MDKopf2(intervall, anfang, ende)};
    z.insert(z.end(), daten.begin(), daten.end());
    z.push_back("TEST " + ende + "E");
    return Text(z);
}

// ---- ED files: station 12345, day headers with a blank hour (07:30).
inline std::string EDKopf(const std::string& ddmmyy) {
    std::string k = "12345" + ddmmyy;
    k.resize(46, ' ');
    return k + "KOPF";
}
inline std::string EDDaten(const std::string& ddmmyy, const std::vector<std::string>& gruppen) {
    std::string z = "12345" + ddmmyy + "   ";
    for (const std::string& g : gruppen) z += g;
    return z;
}

// ---- SM files: three header lines, hour lines of 12 values.
inline std::string SMZeile(int tag, int monat, int jahr, int stunde, const TSMWerte& w) {
    std::string z;
    px::SMStundenZeile(z, "AB12", TDatumZeit{tag, monat, jahr, stunde, 0, 0}, w);
    return z;
}
inline std::vector<std::string> SMKopf() { return {"AB12 Regen", "AB12 Kommentar", "AB12 Kommentar"}; }

// A file of that content in a scratch directory of its own.
struct TDatei {
    testhilfe::TempDir dir{"diagramm"};
    std::string pfad;
    explicit TDatei(const std::string& inhalt, const char* name = "quelle.dat") {
        pfad = dir() + name;
        testhilfe::SchreibBytes(pfad, inhalt);
    }
};

}  // namespace diagrammtest
