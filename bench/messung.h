// Runs one benchmark case in a forked child, so that the child's ru_maxrss
// (from wait4) is the peak resident memory of that case alone, plus the few
// pages the program held when it forked.
#pragma once

#include <functional>
#include <string>

namespace px::bench {

// What a case hands back from the child; plain bytes, it crosses a pipe.
struct TErgebnis {
    double Sekunden = 0.0;   // wall time of the measured work
    int Fehler = 0;          // error number of the routine measured
    double Zahl[4] = {};     // figures the case's report needs
    double Teil[2] = {};     // seconds of parts of the case, where it has them
};

struct TMessung {
    bool Ok = false;          // every run delivered its result
    std::string Abbruch;      // how a child ended when not
    TErgebnis Ergebnis;       // of the fastest run
    std::string Text;         // report text of the fastest run
    long PeakKB = 0;          // largest peak RSS over the runs
};

// Runs fall laeufe times, each in a child of its own.
TMessung MissGetrennt(const std::function<TErgebnis()>& fall, int laeufe);
// The same for a case that also hands back text for the report (made after
// its timing, in the child, where the results are).
TMessung MissGetrennt(const std::function<TErgebnis(std::string& text)>& fall, int laeufe);

// Resident memory of this process now, in kB (0 when unknown).
long AktuellerRSSKB();

}  // namespace px::bench
