// The text outputs of the statistics: the statistics file (whole file and
// every year with rain, each with its day-by-month table) and the
// tab-separated list of rain events and outage runs, filtered by criteria.
// Both are Windows-1252 text with CR LF; numbers with decimals use ".",
// except the amounts of the event list, which use ",".
#pragma once

#include <cstdint>
#include <string>

#include "evaluation/statistik.h"
#include "foundation/strings.h"   // FestText
#include "foundation/textfile.h"

namespace px {

// Error numbers of the outputs.
inline constexpr int kFehlerZielIstQuelle = 101;   // the target is the MD source itself
inline constexpr int kFehlerZielSchreiben = 102;   // the target cannot be created
inline constexpr int kFehlerZielUnvollstaendig = 104;   // a write failed; the target is gone

// The criteria of the event list. A rain event below NMin mm is left out;
// with DMin above 0 one shorter (Kleiner false: ">=") or longer (Kleiner
// true: "<=") than DMin minutes as well. Outage runs are always listed.
struct TListenKriterien {
    double NMin = 0.0;
    std::int32_t DMin = 0;
    bool Kleiner = false;
};

// The seven summary lines of one record.
void WriteStatistikBlock(TextWriter& f, const TStatistikRec& rec, std::int32_t pause);

// The day-by-month table of one year.
void WriteJahresTabelle(TextWriter& f, const TJahresStatistik& jahr);

// Writes the statistics file `ziel` for the MD file `quelldatei`, whose path
// the first line names in Windows-1252 like the rest of the file. Returns 0,
// kFehlerZielIstQuelle (nothing written), kFehlerZielSchreiben or
// kFehlerZielUnvollstaendig (no cut file stays; an older one keeps its text).
int WriteStatistikDatei(const std::string& ziel, const std::string& quelldatei,
                        const TInfos& infos, std::int32_t pause, const TStatistikTabelle& tabelle,
                        const TEreignisTabelle& ereignisse, std::uint16_t anzahl);

// Writes the event list `ziel`; return values as for WriteStatistikDatei.
int WriteEreignisListe(const std::string& ziel, const std::string& quelldatei, std::int32_t pause,
                       std::uint16_t anzahl, const TStatistikTabelle& tabelle,
                       const TEreignisTabelle& ereignisse, const TListenKriterien& kriterien);

}  // namespace px
