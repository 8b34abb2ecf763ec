// Date and time routines on TDatumZeit. The year may be held with two digits
// or four; hours run up to 39 because a rain day goes from 07:30 to 07:30 of
// the next morning, written as 07:30 to 31:30 of the first day.
//
// Every routine that completes a two-digit year uses one window:
// 48..99 -> 1948..1999, 0..47 -> 2000..2047. The seconds count since
// 01.01.1948 is 64-bit and valid for 1948..2047.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace px {

struct TDatumZeit {
    std::int32_t Tag = 0;
    std::int32_t Monat = 0;
    std::int32_t Jahr = 0;
    std::int32_t Stunde = 0;
    std::int32_t Minute = 0;
    std::int32_t Sekunde = 0;
};

inline constexpr int kErstesJahr = 1948;
inline constexpr int kLetztesJahr = 2047;
inline constexpr int kJahrPivot = 48;   // two-digit years below this are 20xx

// Beep: core code never plays sound itself. The GUI installs a hook; tests may
// install a counter. Without a hook, Beep does nothing.
using BeepHook = void (*)(int typ);
void SetBeepHook(BeepHook hook);
void Beep(int typ);

// Validity and normalisation
void InitDatumZeit(TDatumZeit& D);                 // 01.01.2000 00:00:00
bool IsDatumOk(const TDatumZeit& D);
bool IsZeitOk(const TDatumZeit& D);
bool IsSchaltjahr(int jahr);
int CompleteJahr(int jahr);                        // the window above, for years < 100
void NormalizeJahr(TDatumZeit& D);
void NormalizeDatumZeit(TDatumZeit& D);
void ToRegentag(TDatumZeit& D);
int MonatsLaenge(int monat, int jahr);            // 1..12; February 29 in a leap year

// Text forms
std::string DatumText10(const TDatumZeit& D);      // dd.mm.yyyy
std::string DatumText8(const TDatumZeit& D);       // dd.mm.yy
std::string ZeitText5(const TDatumZeit& D);        // hh:mm
std::string ZeitText8(const TDatumZeit& D);        // hh:mm:ss
std::string MDZeitstempel(const TDatumZeit& D);    // ddmmyyyyhhmmss
std::string SekundenText(double seconds);          // h:mm:ss duration
std::string JetztText();
std::string HeuteText();
std::string HeuteTextKurz();
std::string HeuteTextLang();

// Parsing: each sets only the fields it names
void ParseDatum(std::string_view text, TDatumZeit& D);
void ParseDatumFrei(std::string_view text, TDatumZeit& D);
void ParseZeit(std::string_view text, TDatumZeit& D);
void ParseZeitKurz(std::string_view text, TDatumZeit& D);
void ParseMDZeitstempel(std::string_view text, TDatumZeit& D);
void ParseMDZeitstempelNorm(std::string_view text, TDatumZeit& D);
bool ParseSMZeit(std::string_view text, TDatumZeit& D);
void ParseZRXZeitstempel(std::string_view text, TDatumZeit& D);

// Comparisons: years normalised, no carrying (25:00 is before 01:00 next day)
bool IsGleicheZeit(const TDatumZeit& A, const TDatumZeit& B);
bool IsSpaeter(const TDatumZeit& A, const TDatumZeit& B);
bool IsFrueherGleich(const TDatumZeit& A, const TDatumZeit& B);
bool IsFrueher(const TDatumZeit& A, const TDatumZeit& B);
bool IsTagFrueher(const TDatumZeit& A, const TDatumZeit& B);

// Arithmetic
void IncTag(TDatumZeit& D);
void DecTag(TDatumZeit& D);
// n < 0 steps back as SubMinuten(-n) does.
void AddMinuten(std::int64_t n, TDatumZeit& D);
void AddMinutenRegentag(std::int64_t n, TDatumZeit& D);
// Hours come back 0..23 and a two-digit year stays two-digit. Outside
// 1948..2047 it beeps like Sekunden1948 but still steps exactly.
void SubMinuten(std::int64_t n, TDatumZeit& D);
std::int64_t DiffSekunden(const TDatumZeit& A, const TDatumZeit& B);
std::int32_t DiffTage(const TDatumZeit& A, const TDatumZeit& B);
std::int64_t Sekunden1948(const TDatumZeit& D);   // 0 and a beep outside 1948..2047
// Four-digit year, hours 0..23; negative counts give dates before 1948. Counts
// beyond the years 1..9999 give the nearest end of that range.
int Sekunden1948ToDatum(std::int64_t seconds, TDatumZeit& D, int& tagNr);
int TagImJahr(const TDatumZeit& D);
std::string DatumToTagesnummer(std::string_view text);   // "000" when a part fails
void TagesnummerToDatum(std::string_view nr, std::string_view jahr, std::string& text);

// Clock and the platform date-time value: days since 30.12.1899, time as fraction
struct TJetztZeit {
    int Stunde = 0, Minute = 0, Sekunde = 0, Millisekunde = 0;
};
void GetJetzt(TDatumZeit& D);
TJetztZeit GetJetztZeit();
void DateTimeToDatumZeit(double value, TDatumZeit& D);
void DateTimeToDatum(double value, TDatumZeit& D);
void DateTimeToZeit(double value, TDatumZeit& D);
// False for an impossible calendar date (31.04., 29.02. of a common year);
// value is then left unchanged.
bool DatumZeitToDateTime(const TDatumZeit& D, double& value);

}  // namespace px
