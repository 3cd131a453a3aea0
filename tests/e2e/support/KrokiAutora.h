// Test support for the end-to-end tests: what an author does in the editor's main window.
#pragma once

#include <QComboBox>
#include <QString>
#include <QtTest>

#include "editor/TFMain.h"

// Picks the entry of that name in a combo, as the author does with the mouse.
inline void Wybierz(QComboBox* kombi, const QString& nazwa)
{
    const int indeks = ZnajdzWCombo(kombi, nazwa);
    QVERIFY2(indeks >= 0, qPrintable(nazwa));
    kombi->setCurrentIndex(indeks);
    emit kombi->activated(indeks);
}

// Goes to a stage through the stage list and its "go to" button (the stage on screen is stored).
inline void PrzejdzDo(const QString& nazwa)
{
    QList<int> wiersze;
    for (int i = 0; i < FMain->Lista->Wierszy(); ++i)
        if (FMain->Lista->Tekst(i).compare(nazwa, Qt::CaseInsensitive) == 0)
            wiersze << i;
    QCOMPARE(wiersze.size(), 1);
    FMain->Lista->Zaznacz(wiersze.first());
    QTest::mouseClick(FMain->RxSpeedButton8, Qt::LeftButton);
    QCOMPARE(FMain->CLevel->currentText(), nazwa);
}
