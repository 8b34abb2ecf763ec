/*
 * Keeps the registered cases in one list, sorted by their order number, and answers lookups of
 * cases and options by walking that list. Registration checks a case before it enters the list and
 * ends the program on a mistake, so later code can rely on the rules tested there. The rest serves
 * a running case: its option values by name, and the generated inputs, which the context makes on
 * first demand and then keeps.
 */
#include "fall.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bericht.h"

namespace px::bench {

namespace {

// Filled while static objects are made, before main; a function's static, so
// no registration comes before the list exists.
std::vector<TFall>& Liste() {
    static std::vector<TFall> faelle;
    return faelle;
}

// Registrations run before main, where no caller could catch an exception, so a mistake is printed
// and the program aborts.
[[noreturn]] void Falsch(const std::string& text) {
    std::fprintf(stderr, "regen_bench: wrong case registration: %s\n", text.c_str());
    std::abort();
}

void PruefeNeu(const TFall& neu) {
    if (neu.Name.empty() || neu.Name[0] == '-') Falsch("case name \"" + neu.Name + "\"");
    // Works only while the new case is still outside the list; after the insertion it would find
    // itself.
    if (FindeFall(neu.Name)) Falsch("case \"" + neu.Name + "\" registered twice");
    if (!neu.Generiert.Lauf && !neu.Datei.Lauf) Falsch(neu.Name + " has no form to run");
    if (neu.Generiert.Lauf && neu.Generiert.Hilfe.empty()) Falsch(neu.Name + " without help");
    // At least one argument is required, so a form on given files may read argumente[0]. Bounds of
    // 2 and 2 pass, 0 and 2 do not.
    if (neu.Datei.Lauf && (neu.Datei.Hilfe.empty() || neu.Datei.Argumente.empty() ||
                           neu.Datei.ArgumentFehler.empty() || neu.Datei.MinArgumente < 1 ||
                           neu.Datei.MinArgumente > neu.Datei.MaxArgumente))
        Falsch(neu.Name + ": arguments or help of the form on given files");
    for (const TOption& o : neu.Datei.Optionen) {
        if (o.Name.size() < 3 || o.Name.substr(0, 2) != "--" || o.Name == "--dir" ||
            o.Name == "--runs")
            Falsch(neu.Name + ": option name \"" + o.Name + "\"");
        int v = 0;
        // The default must pass the same range as a typed value: "5" in 0..1440 is accepted. With
        // Min and Max left at 0, only a default of zero passes.
        if (o.Ganzzahl && (!Zahl(o.Vorgabe, v) || v < o.Min || v > o.Max))
            Falsch(neu.Name + ": default of " + o.Name + " not in its range");
    }
}

}  // namespace

TFallRegistrierung::TFallRegistrierung(TFall fall) {
    PruefeNeu(fall);
    auto& faelle = Liste();
    // Finds the first case with a greater number, so equal numbers keep their order of
    // registration: a new 10 goes between an existing 10 and 60. The insertion can move the
    // elements, so pointers from FindeFall hold only until the next registration.
    const auto hinter = std::upper_bound(
        faelle.begin(), faelle.end(), fall.Reihenfolge,
        [](int reihenfolge, const TFall& f) { return reihenfolge < f.Reihenfolge; });
    faelle.insert(hinter, std::move(fall));
}

const std::vector<TFall>& Faelle() { return Liste(); }

const TFall* FindeFall(std::string_view name) {
    for (const TFall& f : Liste())
        if (f.Name == name) return &f;
    return nullptr;
}

const TOption* FindeOption(std::string_view name) {
    for (const TFall& f : Liste())
        for (const TOption& o : f.Datei.Optionen)
            if (o.Name == name) return &o;
    return nullptr;
}

// ---------------------------------------------------------------- options

void TOptionen::Setze(const std::string& name, std::string wert, bool gegeben) {
    // A second call for the same name replaces the first, value and flag together.
    werte_[name] = TWert{std::move(wert), gegeben};
}

const TOptionen::TWert& TOptionen::Wert(std::string_view name) const {
    const auto it = werte_.find(name);
    if (it == werte_.end()) {
        std::fprintf(stderr, "regen_bench: a case asks for %.*s, which it does not declare\n",
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
    return it->second;
}

const std::string& TOptionen::Text(std::string_view name) const { return Wert(name).Text; }

int TOptionen::Zahl(std::string_view name) const {
    int v = 0;
    // The qualifier is needed because the member Zahl hides the free function of that name.
    bench::Zahl(Wert(name).Text, v);   // checked when read, the default at registration
    return v;
}

bool TOptionen::Gegeben(std::string_view name) const { return Wert(name).Gegeben; }

// ---------------------------------------------------------------- inputs

bool TKontext::Bereitstellen(unsigned eingaben) {
    std::string fehler;
    bool ok = true;
    // The yearly files are split from the MD file, so asking for them alone makes that file too;
    // *md_ below depends on it.
    if ((eingaben & (kEingabeMD | kEingabeMDJahre)) && !md_) {
        TEingabe e;
        // Stored only on success. After a failure ok stays false, which skips every later block
        // and keeps fehler for the message at the end.
        if ((ok = BereiteMDVor(verzeichnis_, e, fehler))) md_ = e;
    }
    if (ok && (eingaben & kEingabeMDJahre) && !jahre_) {
        std::vector<std::string> dateien;
        if ((ok = BereiteMDJahreVor(verzeichnis_, *md_, dateien, fehler))) jahre_ = dateien;
    }
    if (ok && (eingaben & kEingabeAscii) && !ascii_) {
        TEingabe e;
        if ((ok = BereiteAsciiVor(verzeichnis_, e, fehler))) ascii_ = e;
    }
    if (ok && (eingaben & kEingabeEinzeilig) && !einzeilig_) {
        TEingabe e;
        if ((ok = BereiteEinzeiligVor(verzeichnis_, e, fehler))) einzeilig_ = e;
    }
    if (ok && (eingaben & kEingabeDat) && !datGanz_) {
        TEingabe e;
        // datGanz_ stands for both results: datJahre_ is filled directly and counts as ready only
        // once datGanz_ is set.
        if ((ok = BereiteDatVor(verzeichnis_, e, datJahre_, fehler))) datGanz_ = e;
    }
    if (ok && (eingaben & kEingabeSM) && !sm_) {
        TEingabe e;
        if ((ok = BereiteSMVor(verzeichnis_, e, fehler))) sm_ = e;
    }
    if (ok && (eingaben & kEingabeZrx) && !zrx_) {
        TEingabe e;
        if ((ok = BereiteZrxVor(verzeichnis_, e, fehler))) zrx_ = e;
    }
    if (ok && (eingaben & kEingabeED) && !ed_) {
        TEingabe e;
        if ((ok = BereiteEDVor(verzeichnis_, e, fehler))) ed_ = e;
    }
    if (!ok) std::fprintf(stderr, "regen_bench: %s\n", fehler.c_str());
    return ok;
}

namespace {

// An input a case did not declare: made now, outside its timing still.
void Hole(TKontext& k, unsigned eingabe) {
    // Returning here would let the caller dereference an empty optional.
    if (!k.Bereitstellen(eingabe)) std::exit(1);
}

}  // namespace

const TEingabe& TKontext::Ascii() {
    if (!ascii_) Hole(*this, kEingabeAscii);
    return *ascii_;
}

const TEingabe& TKontext::MD() {
    if (!md_) Hole(*this, kEingabeMD);
    return *md_;
}

const std::vector<std::string>& TKontext::MDJahre() {
    if (!jahre_) Hole(*this, kEingabeMDJahre);
    return *jahre_;
}

const TEingabe& TKontext::Einzeilig() {
    if (!einzeilig_) Hole(*this, kEingabeEinzeilig);
    return *einzeilig_;
}

const TEingabe& TKontext::DatGanz() {
    if (!datGanz_) Hole(*this, kEingabeDat);
    return *datGanz_;
}

const std::vector<TEingabe>& TKontext::DatJahre() {
    if (!datGanz_) Hole(*this, kEingabeDat);
    return datJahre_;
}

const TEingabe& TKontext::SM() {
    if (!sm_) Hole(*this, kEingabeSM);
    return *sm_;
}

const TEingabe& TKontext::Zrx() {
    if (!zrx_) Hole(*this, kEingabeZrx);
    return *zrx_;
}

const TEingabe& TKontext::ED() {
    if (!ed_) Hole(*this, kEingabeED);
    return *ed_;
}

}  // namespace px::bench
