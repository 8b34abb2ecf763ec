// The hand entry's windows: the table, then the MD-output dialog with its
// file-format group, and the message of an empty table.
#include "converters/handmdform.h"
#include "dialogbreiten.h"
#include "widgets/aligngrid.h"

using namespace px;

namespace {

// Runs the hand entry twice from the menu, once with a filled row and once with none, and expects
// a different second window each time. Both walks press the same button; only the table's content
// decides between the output dialog and the error. The last function shows the form alone with a
// wide row.
const TFensterRegistrierung registrierung({
    {
        {"Hand entry: the table and the MD-output dialog",
         [](TRundgang& r, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             r.Bei<THand_MD_Form>([](THand_MD_Form* f) {
                 // The rectangle starts at the first cell beyond the fixed row and column, and -1
                 // leaves its end open. The three tab-separated fields thus land in columns 1 to 3
                 // of row 1.
                 f->AlignGrid1->LoadFromStream("01.02.2003\t12:00\t 0,50\n", '\t', {1, 1, -1, -1});
                 f->KonvertButton->click();
             });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("Handeingabe ---> MD")});
         },
         {QStringLiteral("Dateneingabe ..."), QStringLiteral("Angaben zur Konvertierung")}},

        {"Hand entry: an empty table",
         [](TRundgang& r, const TUmgebung&) {
             TMainForm haupt;
             haupt.show();
             r.Bei<THand_MD_Form>([](THand_MD_Form* f) { f->KonvertButton->click(); });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("Handeingabe ---> MD")});
         },
         {QStringLiteral("Dateneingabe ..."), QStringLiteral("Fehler")}},
    },
    {},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        THand_MD_Form hand;
        hand.AlignGrid1->LoadFromStream("31.12.2047\t24:00\t-1234,56\n", '\t', {1, 1, -1, -1});
        sieh(hand);
    }});

}  // namespace
