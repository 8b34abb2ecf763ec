// The windows of SM ---> MD and MD ---> SM: the dialogs of the MD file's and
// the SMUSI file's data, each with its result message.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "converters/mdsmform.h"
#include "converters/smmdform.h"
#include "dialogbreiten.h"
#include "foundation/settings.h"
#include "shell/dateidialoge.h"

using namespace px;

namespace {

// Converts in both directions between SM and MD, each walk scripting two files, accepting the
// dialog and expecting a result message. The dialog titles contain the target's file name, so a
// scripted target and its expected title must change together. The last function shows both
// dialogs without a conversion and therefore writes their titles and path labels itself.
const QString kSmusi = QStringLiteral(REGEN_FIXTURE_DIR "/smusi/");

QString Pfad(const TUmgebung& u, const char* name) { return u.dir + QString::fromLatin1(name); }

// A path of 55 characters, as the drivers shorten them.
QString LangerPfad() { return QString(40, u'W') + QStringLiteral("/station_1234.sm"); }

// Must follow kSmusi, which the fixture list reads while this object is built; within one source
// file such objects are initialised from top to bottom.
const TFensterRegistrierung registrierung({
    {
        {"SM to MD: the dialog and its result",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             // Source first, then target: the command takes the answers in this order. The source
             // is the copy made from stunden.sm under its new name, while the target is named only
             // here and in the title.
             skript.Datei(PfadAusQt(Pfad(u, "sm_stunden.sm")))
                 .Datei(PfadAusQt(Pfad(u, "sm_ziel.md")));
             r.Bei<TSM_MD_Form>([](TSM_MD_Form* f) { f->OKButton->click(); });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("SM (SMUSI)"),
                           QStringLiteral("SM ---> MD")});
         },
         {QStringLiteral("Angaben zur MD-Datei: <sm_ziel.md>"), QStringLiteral("Information")}},

        {"MD to SM: a 1-minute source, the dialog and its result",
         [](TRundgang& r, const TUmgebung& u) {
             TMainForm haupt;
             haupt.show();
             TDialogSkript skript;
             skript.Datei(PfadAusQt(Pfad(u, "sm_einminute.md")))
                 .Datei(PfadAusQt(Pfad(u, "sm_ziel.sm")));
             r.Bei<TMD_SM_Form>([](TMD_SM_Form* f) { f->OKButton->click(); });
             Menue(haupt, {QStringLiteral("&Konvertieren/Ändern"), QStringLiteral("SM (SMUSI)"),
                           QStringLiteral("MD ---> SM")});
         },
         {QStringLiteral("Angaben zur SMUSI-Datei: <sm_ziel.sm>"), QStringLiteral("Information")}},
    },
    {{kSmusi + QStringLiteral("stunden.sm"), QStringLiteral("sm_stunden.sm")},
     {kSmusi + QStringLiteral("einminute.md"), QStringLiteral("sm_einminute.md")}},
    [](const std::function<void(QWidget&)>& sieh, const TUmgebung&) {
        TSM_MD_Form smmd;
        // Set by hand because no file was chosen here; the name in brackets is longer than the
        // sm_ziel.md of the walk. Title and labels have to be in place before sieh gets the form.
        smmd.setWindowTitle(QStringLiteral("Angaben zur MD-Datei: <station_1234_mai.md>"));
        smmd.Label9->setText(LangerPfad());
        smmd.Label10->setText(LangerPfad());
        sieh(smmd);
        TMD_SM_Form mdsm;
        mdsm.setWindowTitle(QStringLiteral("Angaben zur SMUSI-Datei: <station_1234_mai.sm>"));
        mdsm.Label6->setText(LangerPfad());
        mdsm.Label7->setText(LangerPfad());
        sieh(mdsm);
    }});

}  // namespace
