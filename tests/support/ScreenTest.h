#pragma once
// What the screen tests share: an installation with a login, every error the screens report collected (a
// test fails on any), a fixed clock, a screen shown and active as the main window opens it, the texts of a
// prepared report and the bank rows the money screens choose from.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/ErrorReport.h"

#include <QApplication>
#include <QColor>
#include <QTemporaryDir>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class ReportDocument;

// Appends the text of every error the screens report to `errors` while it lives.
class ErrorCollector
{
public:
    explicit ErrorCollector(QStringList &errors);
    ~ErrorCollector();
    ErrorCollector(const ErrorCollector &) = delete;
    ErrorCollector &operator=(const ErrorCollector &) = delete;
};

// The program's clock stands at `now` while it lives.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &now);
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

// The screens' login: user `usuario` on church 001 of the installation.
void loginAs(TestInstallation &inst, const QString &usuario);

// Shown at `size`, made the active window and waited for, as the main window opens a screen.
void showActive(QWidget *screen, QSize size = QSize(1000, 700));

// Clicks the button as a user would; fails the test, and leaves the fixture by an exception, when the
// button is missing, hidden or disabled.
void clickEnabled(QPushButton *button, const QString &name);

// Every text of every page, in page order.
QStringList allTexts(const ReportDocument &doc);

// The banks and accounts the income screens choose from: bank "D'Or" (a quote in its code) besides the
// template's banks, two accounts of bank 001 ("12345" "Conta Dízimos", "67890" "Conta Ofertas") and one of
// "D'Or" ("555" "Conta da aspa").
void seedBanks(Connection *church);
void addBank(Connection *church, const QString &codigo, const QString &nome);
// An account of bank `banco`; the agency is left out of the row when null.
void addAccount(Connection *church, const QString &banco, const QString &conta, const QString &descricao,
                const QString &agencia = QString());

// A test class over one installation: install in initTestCase (or init), uninstall at its end.
class ScreenTest : public QObject
{
protected:
    std::unique_ptr<TestInstallation> inst;
    Connection *church = nullptr;
    QStringList errors;

    // A fresh installation logged in as `usuario`, every error collected, the clock at `agora` (left alone
    // when null).
    void install(const QString &usuario = QStringLiteral("00000"), const QDateTime &agora = {});
    void uninstall();

    QString texto(const QString &sql);
    int contar(const QString &table);

    // Created with the access level, shown and active.
    template <class Tela> std::unique_ptr<Tela> abrir(int acesso = 0, QSize size = QSize(1000, 760))
    {
        auto tela = std::make_unique<Tela>();
        tela->Acesso = acesso;
        showActive(tela.get(), size);
        return tela;
    }

    // The screen's buttons left showing (read-only mode), by name.
    static QStringList botoesVisiveis(QWidget &tela);

    // The church's photo folder, where the photo tabs copy the pictures they store.
    QString fotos() const;
    // A 40×30 PNG of one colour in a private folder: a picture the user picks.
    QString picture(const QString &name, const QColor &color = Qt::darkBlue);
    // The texts of every report `print` opens in the preview, closed at once.
    static QStringList reportTexts(const std::function<void()> &print);
    // Deleting a row of `table` fails with "falha forçada" while the switch table FALHA_TESTE holds a row.
    void forcedDeleteFailure(const QString &table);
    // Empties the failure switch first (a failed case must not block every cleanup after it), then the
    // tables and the issued codes, removes the photo folder and forgets the errors.
    void resetTables(const QStringList &tables);

private:
    std::unique_ptr<ErrorCollector> m_collector;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<QTemporaryDir> m_pictures;
};
