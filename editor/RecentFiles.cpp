// The recent-files list: entries, capacity, menu and settings.
#include "editor/RecentFiles.h"

#include <QAction>

#include "platform/Application.h"
#include "editor/Ustawienia.h"
#include "platform/IniFile.h"

TRecentFiles::TRecentFiles(QMenu* menu, std::function<void(const QString&)> wybor, QObject* parent)
    : QObject(parent), menu_(menu), wybor_(std::move(wybor))
{
    OdbudujMenu();
}

void TRecentFiles::SetCapacity(int capacity)
{
    pojemnosc_ = capacity < 1 ? 1 : capacity;
    Przytnij();
    OdbudujMenu();
}

QStringList TRecentFiles::Strings() const
{
    QStringList lista;
    for (const Wpis& wpis : wpisy_)
        lista.append(wpis.sciezka);
    return lista;
}

bool TRecentFiles::Contains(const QString& path) const
{
    for (const Wpis& wpis : wpisy_)
        if (wpis.sciezka.compare(path, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TRecentFiles::Add(const QString& path)
{
    if (Contains(path))
        return;
    Dopisz(path, Count() + 1);
    OdbudujMenu();
}

void TRecentFiles::LoadFromIni(const TIniFile& ini, const QString& section)
{
    wpisy_.clear();
    for (int i = 0;; ++i) {
        const QString n = QString::number(i);
        const QString klucz = QLatin1String(Ustawienia::OstatniPlik) + n;
        if (!ini.ValueExists(section, klucz))
            break;
        const QString sciezka = ini.ReadString(section, klucz, QString());
        if (!sciezka.isEmpty() && !Contains(sciezka))
            Dopisz(sciezka, ini.ReadInteger(section, QLatin1String(Ustawienia::OstatniNumer) + n, 0));
    }
    OdbudujMenu();
}

void TRecentFiles::SaveToIni(TIniFile& ini, const QString& section) const
{
    ini.EraseSection(section);
    int n = 0;
    for (const Wpis& wpis : wpisy_) {
        // A path holding a line break cannot stand on one line of the file: it is left out, and
        // the entries after it close up, so the list reads back up to its end.
        if (wpis.sciezka.contains(u'\r') || wpis.sciezka.contains(u'\n'))
            continue;
        const QString numer = QString::number(n++);
        ini.WriteString(section, QLatin1String(Ustawienia::OstatniPlik) + numer, wpis.sciezka);
        if (wpis.numer != 0)
            ini.WriteInteger(section, QLatin1String(Ustawienia::OstatniNumer) + numer, wpis.numer);
    }
}

void TRecentFiles::Dopisz(const QString& sciezka, int numer)
{
    wpisy_.push_back({sciezka, numer});
    Przytnij();
}

void TRecentFiles::Przytnij()
{
    if (Count() > pojemnosc_)
        wpisy_.erase(wpisy_.begin(), wpisy_.end() - pojemnosc_);
}

void TRecentFiles::OdbudujMenu()
{
    // Later, not now: the entry being chosen may be the one whose handler runs this.
    for (QAction* stara : menu_->actions()) {
        menu_->removeAction(stara);
        stara->deleteLater();
    }
    for (int i = 0; i < Count(); ++i) {
        const QString sciezka = wpisy_[static_cast<size_t>(i)].sciezka;
        // "&" in a path would mark a mnemonic: doubled, it shows as itself.
        QString tekst = sciezka;
        tekst.replace(u'&', QStringLiteral("&&"));
        QAction* akcja = menu_->addAction(QStringLiteral("&%1 %2").arg(QString::number(i + 1), tekst));
        connect(akcja, &QAction::triggered, this,
                [this, sciezka] { RunHandler([&] { wybor_(sciezka); }); });
    }
    menu_->setEnabled(!wpisy_.empty());
}
