// The benchmark's cases and where they register. regen_bench.cpp knows no
// case by name: usage(), the checks of a call and the dispatch all come from
// the registrations.
//
// To add a case, write bench/fall_<name>.cpp (the build globs bench/*.cpp)
// holding a static registration:
//     const TFallRegistrierung kFall({.Name = "my-case", .Reihenfolge = 70,
//                                     .Generiert = {...}, .Datei = {...}});
// .Generiert runs it on generated inputs (.Eingaben names those it takes
// from the TKontext), .Datei on files given on the command line (arguments,
// help, its --options with defaults); a case has either or both. Its report
// goes through Bericht (bericht.h). Small example: fall_readmd.cpp; with
// options: fall_asciitomd.cpp.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eingaben.h"

namespace px::bench {

// The generated inputs a case takes (TGenerierteForm::Eingaben).
enum : unsigned {
    kEingabeAscii = 1u << 0,       // ten years of 1-minute values as ASCII text
    kEingabeMD = 1u << 1,          // thirty years of 1-minute values as one MD file
    kEingabeMDJahre = 1u << 2,     // the same split into one MD file per year
    kEingabeEinzeilig = 1u << 3,   // binary MD source of 100 MB without a line end
    kEingabeDat = 1u << 4,         // the ten years as Thies DAT lines: one file, and ten yearly files
    kEingabeSM = 1u << 5,          // the thirty years as a SMUSI hour file
    kEingabeZrx = 1u << 6,         // the ten years as 5-minute values of a ZRX file, with outage marks
    kEingabeED = 1u << 7,          // ten years of ED day records
};

// What a run on generated inputs gets. Each input is generated at most once
// per program run, when first asked for; main asks for all that the chosen
// cases declare before the first timing, so no generating shows in one.
class TKontext {
public:
    TKontext(std::string verzeichnis, int laeufe)
        : verzeichnis_(std::move(verzeichnis)), laeufe_(laeufe) {}

    const std::string& Verzeichnis() const { return verzeichnis_; }   // for the cases' targets
    int Laeufe() const { return laeufe_; }

    const TEingabe& Ascii();
    const TEingabe& MD();
    const std::vector<std::string>& MDJahre();
    const TEingabe& Einzeilig();
    const TEingabe& DatGanz();
    const std::vector<TEingabe>& DatJahre();   // in time order
    const TEingabe& SM();
    const TEingabe& Zrx();
    const TEingabe& ED();

    // Makes the inputs named by eingaben (kEingabe...) in a fixed order;
    // false, the reason printed, when one cannot be written.
    bool Bereitstellen(unsigned eingaben);

private:
    std::string verzeichnis_;
    int laeufe_;
    std::optional<TEingabe> ascii_, md_, einzeilig_, datGanz_, sm_, zrx_, ed_;
    std::vector<TEingabe> datJahre_;
    std::optional<std::vector<std::string>> jahre_;
};

// The records of a registration. Every field has a default, so a
// registration names only the fields it fills.

// An option of a case's form on given files: "--name value".
struct TOption {
    std::string Name{};      // with the dashes: "--pause"
    std::string Wert{};      // the value's placeholder in the help: "N"
    std::string Vorgabe{};   // the default, as it would be typed
    std::string Hilfe{};     // one short line
    bool Ganzzahl = false;   // a whole number in Min..Max, checked while the call is read;
    int Min = 0, Max = 0;    // else text that the case checks itself
};

// The options of a call, each as given or its default.
class TOptionen {
public:
    void Setze(const std::string& name, std::string wert, bool gegeben);
    const std::string& Text(std::string_view name) const;
    int Zahl(std::string_view name) const;   // of a Ganzzahl option
    bool Gegeben(std::string_view name) const;

private:
    struct TWert {
        std::string Text;
        bool Gegeben = false;
    };
    const TWert& Wert(std::string_view name) const;
    std::map<std::string, TWert, std::less<>> werte_;
};

struct TGenerierteForm {
    std::string Hilfe{};     // what it does, for usage()
    unsigned Eingaben = 0;   // kEingabe... it takes from the context
    // Prints its report (Bericht); false when a run failed or a check did not
    // hold. Without it the case has no generated form.
    bool (*Lauf)(TKontext& kontext) = nullptr;
};

struct TDateiForm {
    std::string Argumente{};   // the arguments after the case's name: "SOURCE TARGET"
    std::size_t MinArgumente = 0, MaxArgumente = 0;
    std::string ArgumentFehler{};   // after the name when their number is wrong: "takes one SOURCE"
    std::string Hilfe{};            // what it does and prints, for usage()
    std::vector<TOption> Optionen{};
    // Its exit code: 0 done, 1 failed; 2 for a wrong call. Without it the
    // case has no form on given files.
    int (*Lauf)(const std::vector<std::string>& argumente, const TOptionen& optionen,
                int laeufe) = nullptr;
};

struct TFall {
    std::string Name{};
    int Reihenfolge = 0;   // the cases run and are listed in this order
    TGenerierteForm Generiert{};
    TDateiForm Datei{};
    // Without a form on given files: what to use instead, said to a caller
    // who gives files (may be empty).
    std::string OhneDateiHinweis{};
};

// Registers a case; a static object of this type in the case's file. A name
// or option clash aborts the program at its start.
class TFallRegistrierung {
public:
    explicit TFallRegistrierung(TFall fall);
};

// All cases, in their order.
const std::vector<TFall>& Faelle();
const TFall* FindeFall(std::string_view name);
// The option of that name of any case (cases sharing a name may differ in
// range and default; a value is checked against the chosen case's).
const TOption* FindeOption(std::string_view name);

}  // namespace px::bench
