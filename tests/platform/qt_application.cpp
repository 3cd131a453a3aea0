// The application object: what an event handler throws ends that handler and reaches the
// default error box, captioned with the application's title, and the program goes on.

#include "cipher/Exception.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <csignal>
#include <new>
#include <stdexcept>

namespace {

class ECipherLike : public Exception {
public:
    using Exception::Exception;
};

// A line edit whose key handler fails, as a handler reading a file would.
class FailingEdit : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_F5)
            throw Exception("Cannot open file /gry/Brak.mud");
        QLineEdit::keyPressEvent(e);
    }
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private:
    ScriptedDialogs* dialogs = nullptr;
    TApplication* app() { return static_cast<TApplication*>(QCoreApplication::instance()); }

    // The one box shown since the last call, checked as the default error box.
    void ExpectErrorBox(const QString& caption, const QString& message)
    {
        QCOMPARE(dialogs->records.size(), size_t(1));
        const auto r = dialogs->TakeRecord();
        QCOMPARE(r.type, QString("message"));
        QCOMPARE(r.caption, caption);
        QVERIFY(r.kind == MsgKind::Error);
        QCOMPARE(r.text, message);
        QCOMPARE(r.buttons, QStringList({"OK"}));
    }

private slots:
    void init()
    {
        auto owned = std::make_unique<ScriptedDialogs>();
        dialogs = owned.get();
        Dialogs::Install(std::move(owned));
        app()->Title = "Fabulant";
    }
    void cleanup() { Dialogs::Install(nullptr); }

    // Both programs build this object: from then on a write past the file-size limit fails with
    // EFBIG for its writer to report, instead of SIGXFSZ ending the program.
    void fileSizeLimitSignalIsIgnored()
    {
        struct sigaction action {};
        QCOMPARE(sigaction(SIGXFSZ, nullptr, &action), 0);
        QVERIFY(action.sa_handler == SIG_IGN);
    }

    void clickedHandlerThrows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("Exception") << 0 << "Invalid file format";
        QTest::newRow("Exception, Polish text") << 0 << "Nie można otworzyć pliku „Łódź.mud”";
        QTest::newRow("derived") << 1 << "Invalid file format";
        QTest::newRow("std::exception") << 2 << "Unable to write to /root/.config/Fabul.ini";
    }

    // A mouse click delivered by the window system: the slot's exception passes up through
    // the button's event handling into notify(), which shows it; the rest of the handler does
    // not run, and the button works again on the next click.
    void clickedHandlerThrows()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QWidget window;
        auto* button = new QPushButton("Otwórz", &window);
        int started = 0, finished = 0;
        QObject::connect(button, &QAbstractButton::clicked, [&] {
            ++started;
            const std::string text = message.toStdString();
            if (kind == 0)
                throw Exception(text);
            if (kind == 1)
                throw ECipherLike(text);
            throw std::runtime_error(text);
            ++finished;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(started, 1);
        QCOMPARE(finished, 0);
        ExpectErrorBox("Fabulant", message);
        QVERIFY(!button->isDown());

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(started, 2);
        ExpectErrorBox("Fabulant", message);
    }

    void keyHandlerThrows()
    {
        FailingEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClick(&edit, Qt::Key_A);
        QTest::keyClick(&edit, Qt::Key_F5);
        ExpectErrorBox("Fabulant", "Cannot open file /gry/Brak.mud");
        QTest::keyClick(&edit, Qt::Key_B);
        QCOMPARE(edit.text(), QString("ab"));
    }

    void timerHandlerThrows()
    {
        bool after = false;
        QTimer::singleShot(0, this, [] { throw Exception("Invalid file format"); });
        QTimer::singleShot(20, this, [&] { after = true; });
        QTRY_VERIFY(after);
        ExpectErrorBox("Fabulant", "Invalid file format");
    }

    // A failing handler inside a modal dialog: the error shows and the dialog stays open.
    void handlerInsideAModalDialogThrows()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        auto* fail = new QPushButton("Zastosuj", &dialog);
        layout->addWidget(ok);
        layout->addWidget(fail);
        QObject::connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(fail, &QAbstractButton::clicked,
                         [] { throw Exception("'12x' is not a valid integer value"); });
        bool stayedOpen = false;
        QTimer::singleShot(0, this, [&] {
            QTest::mouseClick(fail, Qt::LeftButton);
            stayedOpen = dialog.isVisible();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(stayedOpen);
        ExpectErrorBox("Fabulant", "'12x' is not a valid integer value");
    }

    // Signals keep their sender after a slot of another signal failed.
    void senderIsRightAfterAFailure()
    {
        QWidget window;
        auto* first = new QPushButton("1", &window);
        auto* second = new QPushButton("2", &window);
        second->move(0, 40);
        QObject* seen = nullptr;
        QObject::connect(first, &QAbstractButton::clicked, this, [] { throw Exception("x"); });
        QObject::connect(second, &QAbstractButton::clicked, this, [&] { seen = sender(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(first, Qt::LeftButton);
        ExpectErrorBox("Fabulant", "x");
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(seen, static_cast<QObject*>(second));
    }

    void somethingNotAnExceptionIsShownToo()
    {
        QWidget window;
        auto* button = new QPushButton("?", &window);
        QObject::connect(button, &QAbstractButton::clicked, [] { throw 42; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(button, Qt::LeftButton);
        ExpectErrorBox("Fabulant", "Unknown error");
    }

    void titleFallsBackToTheDisplayName()
    {
        app()->Title.clear();
        QGuiApplication::setApplicationDisplayName("Czytnik gier");
        ShowException(std::runtime_error("x"));
        ExpectErrorBox("Czytnik gier", "x");
        app()->Title = "Fabulant";
        ShowException(Exception("y"));
        ExpectErrorBox("Fabulant", "y");
    }

    void runHandlerShowsAndReturns()
    {
        bool after = false;
        RunHandler([&] {
            throw Exception("Unknown picture file extension (.xyz)");
            after = true;
        });
        QVERIFY(!after);
        ExpectErrorBox("Fabulant", "Unknown picture file extension (.xyz)");
        RunHandler([&] { after = true; });
        QVERIFY(after);
        QVERIFY(dialogs->records.empty());
        RunHandler([] { throw 42; });
        ExpectErrorBox("Fabulant", "Unknown error");
    }

    // The error box itself never throws: when memory has run out, building the box can fail as
    // the handler did; the error then goes to the standard error stream and the program goes on,
    // from an event handler as from RunHandler.
    void errorBoxThatCannotBeBuilt()
    {
        class NoMemoryDialogs : public ScriptedDialogs {
        public:
            int MessageBox(const QString&, MsgKind, const QString&, const QStringList&,
                           int) override
            {
                throw std::bad_alloc();
            }
        };
        Dialogs::Install(std::make_unique<NoMemoryDialogs>());
        bool after = false;
        RunHandler([] { throw std::bad_alloc(); });
        RunHandler([] { throw Exception("Invalid file format"); });
        QTimer::singleShot(0, this, [] { throw std::bad_alloc(); });
        QTimer::singleShot(20, this, [&] { after = true; });
        QTRY_VERIFY(after);
    }

    // The error box as Qt shows it, without the scripted double.
    void errorBoxWithQtDialogs()
    {
        Dialogs::Install(nullptr);
        QString title, text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (auto* b : box->buttons())
                buttons << b->text();
            box->buttons().first()->click();
        });
        poll.start();
        ShowException(Exception("Invalid file format"));
        QCOMPARE(title, QString("Fabulant"));
        QCOMPARE(text, QString("Invalid file format"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QStringList({"OK"}));
    }

    // Qt's own texts speak Polish: the standard buttons, the system's Yes and No, and the file
    // dialogs as the dialogs service shows them (title, "Look in", the buttons). The locale
    // stays the system's, so dates keep their format.
    void teksty_qt_po_polsku_data()
    {
        QTest::addColumn<bool>("zapis");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QString>("przycisk");  // the accepting button
        QTest::newRow("otwieranie") << false << QString::fromUtf8("Otwórz") << QString::fromUtf8("&Otwórz");
        QTest::newRow("zapisywanie") << true << QStringLiteral("Zachowaj jako") << QStringLiteral("&Zachowaj");
    }
    void teksty_qt_po_polsku()
    {
        QFETCH(bool, zapis);
        QFETCH(QString, tytul);
        QFETCH(QString, przycisk);
        QCOMPARE(PrzyciskiTakNieSystemu(), QStringList({"&Tak", "&Nie"}));
        QMessageBox box;
        QCOMPARE(box.addButton(QMessageBox::Cancel)->text(), QStringLiteral("Anuluj"));
        QCOMPARE(box.addButton(QMessageBox::Yes)->text(), QStringLiteral("&Tak"));

        QString tytulOkna, szukajW;
        QStringList przyciski;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* okno = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!okno)
                return;
            poll.stop();
            tytulOkna = okno->windowTitle();
            if (auto* etykieta = okno->findChild<QLabel*>(QStringLiteral("lookInLabel")))
                szukajW = etykieta->text();
            if (auto* pudelko = okno->findChild<QDialogButtonBox*>())
                for (QAbstractButton* b : pudelko->buttons())
                    przyciski << b->text();
            okno->reject();
        });
        poll.start();
        QtDialogs dialogi;
        Dialogs::FileRequest prosba;
        prosba.filter = QStringLiteral("Gry (*.mud)|*.mud");
        const QString wybrany = zapis ? dialogi.SaveFile(prosba) : dialogi.OpenFile(prosba);
        QVERIFY(wybrany.isEmpty());
        QCOMPARE(tytulOkna, tytul);
        QCOMPARE(szukajW, QStringLiteral("Szukaj w:"));
        QCOMPARE(przyciski, QStringList({przycisk, QStringLiteral("Anuluj")}));
        QCOMPARE(QLocale().name(), QLocale::system().name());
    }
};

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_application.moc"
