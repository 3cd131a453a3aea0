// The trial run and the commands that open the editor's other windows.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "editor/TFAboutBox.h"
#include "editor/TFBudDystr.h"
#include "editor/TFDroga.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFMain.h"
#include "editor/TFPrzedmioty.h"
#include "editor/TFUstawienia.h"

QString TFMain::ProgramGracza()
{
    const QFileInfo obok(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reader")));
    if (obok.isFile() && obok.isExecutable())
        return obok.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("reader"));
}

void TFMain::PodgladClick()
{
    // The player gets the project file's path as one whole argument (an empty one while the
    // project is untitled, so it shows its start window). Nothing is stored or saved first, and
    // the editor does not wait. A player that cannot be started changes nothing.
    const QString program = ProgramGracza();
    if (program.isEmpty())
        return;
    QProcess::startDetached(program, {NazwaPliku});
}

void TFMain::Zbudujdystrybucj1Click()
{
    // The sound of the stage preview stops: its device is closed before the builder opens. The
    // stage on screen is not stored, so the build takes the document as last stored.
    if (Media->IsOpen())
        Media->Close();
    FBudDystr->exec();
}

void TFMain::WaciwociClick()
{
    FInfoProjekt->exec();
}

void TFMain::BOptionsClick()
{
    FUstawienia->exec();
}

void TFMain::Oprogramie1Click()
{
    FAboutBox->exec();
}

void TFMain::Listaprzedmiotw1Click()
{
    // The catalogue stores the stage on screen itself when it shows.
    FPrzedmioty->exec();
}

namespace {

// The opener of the choice-properties dialog for one "..." button: the stage on screen is not
// stored first, and the dialog's result is not looked at.
void EdytujPrzycisk(const char* id)
{
    EdytowanyPrzycisk = QLatin1String(id);
    FDroga->exec();
}

}  // namespace

void TFMain::But1Click() { EdytujPrzycisk("But1"); }
void TFMain::But2Click() { EdytujPrzycisk("But2"); }
void TFMain::But3Click() { EdytujPrzycisk("But3"); }
void TFMain::But4Click() { EdytujPrzycisk("But4"); }
void TFMain::BTUpClick() { EdytujPrzycisk("Up"); }
void TFMain::BTDownClick() { EdytujPrzycisk("Down"); }
void TFMain::BTLeftClick() { EdytujPrzycisk("Left"); }
void TFMain::BTRightClick() { EdytujPrzycisk("Right"); }
