// The benchmark's inputs, generated deterministically: a seeded rain model,
// ten years of 1-minute ASCII values and a 30-year 1-minute MD file. A
// generated file is written under a temporary name, renamed when complete and
// described by a stamp file beside it, so a later run reuses it only when it
// is whole and of the size recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/datetime.h"

namespace px::bench {

// Showers that start at random minutes and last a random number of minutes;
// every minute gets an amount in hundredths of a millimetre.
class TRegenModell {
public:
    struct Parameter {
        std::uint64_t Saat;
        std::uint32_t StartKehrwert;   // a shower starts with chance 1/StartKehrwert per dry minute
        std::uint32_t DauerMin;        // minutes
        std::uint32_t DauerSpanne;
        std::uint32_t WertSpanne;      // amounts 0 .. WertSpanne - 1 hundredths
        bool TrockeneMinuten;          // a third of the shower's minutes stay dry
    };
    explicit TRegenModell(const Parameter& p) : p_(p), zustand_(p.Saat) {}

    int Naechster();
    std::uint32_t Zufall();

private:
    Parameter p_;
    std::uint64_t zustand_;
    std::uint32_t restMinuten_ = 0;
};

// Ten years of 1-minute values, stamped at the end of their minute from
// 01.01.2010 00:01 up to 01.01.2020 00:00. The ASCII file and the writer case
// use the same series, so their MD files have the same data lines.
TRegenModell ZehnJahresRegen();
inline constexpr TDatumZeit kZehnJahreAnfang{1, 1, 2010, 0, 0, 0};
inline constexpr int kZehnJahreEndeJahr = 2020;

// Thirty years for the MD file, 1991 up to 2020, with an outage day now and then.
TRegenModell DreissigJahresRegen();
inline constexpr TDatumZeit kDreissigJahreAnfang{1, 1, 1991, 0, 0, 0};
inline constexpr TDatumZeit kDreissigJahreEnde{1, 1, 2021, 0, 0, 0};

// One minute on, without the general date arithmetic.
void NaechsteMinute(TDatumZeit& t);

// A generated input and the figures a run checks its results against.
struct TEingabe {
    std::string Pfad;
    std::uint64_t Bytes = 0;
    std::uint64_t Zeilen = 0;       // lines of an ASCII file
    std::uint64_t Werte = 0;        // 1-minute intervals covered (values and outage minutes)
    std::int64_t SummeHundertstel = 0;
};

// A binary MD source without any line end: one record pattern of 1000 bytes
// (blanks stored as NUL, no CR, no LF) repeated to 100 MB. The byte filter
// must write it as one line, holding none of it.
inline constexpr std::size_t kEinzeiligMuster = 1000;
inline constexpr std::uint64_t kEinzeiligAnzahl = 100'000;
// The pattern as the source holds it; NULs become blanks in the text.
std::string EinzeiligMuster();

// Makes sure the input exists in verzeichnis, generating it when it is
// missing, incomplete or of another size than recorded. False with a message
// in fehler when it cannot be written.
bool BereiteAsciiVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler);
bool BereiteMDVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler);
bool BereiteEinzeiligVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler);

// The 30-year MD file split into one file per year, each with its own header
// (period 01.01. to 01.01. of the next year) and end line; joined again they
// give the 30-year file byte for byte. Needs the file of BereiteMDVor.
bool BereiteMDJahreVor(const std::string& verzeichnis, const TEingabe& md,
                       std::vector<std::string>& dateien, std::string& fehler);

// The thirty years of the MD file as a SMUSI hour file: the same rain (the
// same model, the same outage days, which stay dry here), its 1-minute
// values summed into the five minutes of each hour line, in thousandths of
// a millimetre. A line for every wet hour, an empty line where a dry run
// begins, zero hour lines for the first and the last hour, so the file
// covers 01.01.1991 00:00 to 01.01.2021 00:00. Zeilen counts the hour lines.
bool BereiteSMVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler);

// The ten-year series as Thies DAT lines ('1 0.05 01.01.10 00:01:00'): once
// as one file, and once as ten files of a year each (its minutes, stamped
// from 01.01. 00:01 up to 00:00 of the next New Year), in jahre in time order.
bool BereiteDatVor(const std::string& verzeichnis, TEingabe& ganz, std::vector<TEingabe>& jahre,
                   std::string& fehler);

// Ten years of 5-minute values as a ZRX file: three chained header lines
// (RINVAL -777 in the third), then 'yyyymmddhhmmss v.vv' from 01.01.2010
// 00:05 up to 01.01.2020 00:00, 1 051 776 lines. Each value is the sum of
// five minutes of the ten-year series; now and then a run of up to three
// hours is outage marks instead. Zeilen counts the data lines, Werte the
// measurements, SummeHundertstel their sum.
inline constexpr TDatumZeit kZrxAnfang{1, 1, 2010, 0, 5, 0};
inline constexpr TDatumZeit kZrxEnde{1, 1, 2020, 0, 0, 0};
bool BereiteZrxVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler);
// Ten years of ED day records, measuring days 01.01.2010 to 31.12.2019: one
// day header each (start hour left blank, so 07:30; the day's total in
// tenths of a millimetre), then data lines of eight groups at random gaps of
// 1 to 20 minutes, each reading 0.1 to 0.3 mm above the one before. Zeilen:
// lines; Werte: groups; SummeHundertstel: the sum of the rises.
bool BereiteEDVor(const std::string& verzeichnis, TEingabe& e, std::string& fehler);
inline constexpr TDatumZeit kEDAnfang{1, 1, 2010, 7, 30, 0};
inline constexpr TDatumZeit kEDEnde{1, 1, 2020, 7, 30, 0};

}  // namespace px::bench
