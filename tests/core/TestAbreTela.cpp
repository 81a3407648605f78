// Opening one screen from another on one record: the user's level on its code, the navigation id around the
// opening and a failing screen; and the timers of the program's clock that the viewer's panels run on.
#include "ScreenTest.h"
#include "core/Funcoes.h"
#include "core/AbreTela.h"
#include "platform/os/ClockTimer.h"

#include <QDialog>
#include <QTest>
#include <stdexcept>

namespace {
// Refusal text that abrirRegistro must show as its only message whenever the user's level on the
// code does not let the screen open.
const QString Recusa = QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador");
// User code passed to install and written into every USUARIOACESS row, so the rights inserted by
// direito apply to the logged-in user.
const QString Usuario = QStringLiteral("00007");

// What the opened screen saw when it was made.
struct Aberta
{
    // Stays -1 unless the factory filled it, so a refused opening can't be mistaken for level 0.
    int acesso = -1;
    // Value of IdCulto at the moment the factory ran, which shows the id was set before the screen
    // was made even though it is empty again afterwards.
    QString id;
};
} // namespace

class TestAbreTela : public ScreenTest
{
    Q_OBJECT
    std::unique_ptr<ScriptedDialogs> dialogos;
    // One entry per factory call; init empties it, so its size counts the screens made by the
    // current test alone.
    QList<Aberta> abertas;
    // Makes the factory throw after recording its call, so a failing screen still appears in
    // abertas.
    bool falhar = false;

    // Gives the user level `nivel` on screen `codigo`; init deletes every row first, so a test
    // without this call starts with no right at all.
    void direito(const QString &codigo, const QString &nivel)
    {
        inst->conexao().ConexaoCFG->execute(
            QStringLiteral("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES (:U, :C, :A)"),
            {{"U", Usuario}, {"C", codigo}, {"A", nivel}});
    }

private Q_SLOTS:
    void initTestCase() { install(Usuario, QDateTime(QDate(2025, 3, 10), QTime(9, 0))); }
    void cleanupTestCase() { uninstall(); }
    void init()
    {
        falhar = false;
        abertas.clear();
        // Cleared so a value left by an earlier test can't decide the isEmpty checks that follow
        // each opening.
        IdCulto.clear();
        inst->conexao().ConexaoCFG->execute(QStringLiteral("DELETE FROM USUARIOACESS"));
        dialogos = std::make_unique<ScriptedDialogs>();
        // Every dialog is accepted at once and only recorded in requests, so messages never block
        // the test.
        dialogos->onExec = [](QDialog *) { return int(QDialog::Accepted); };
        // Only code 202 gets a screen; any other code returns nullptr, which is how code 203
        // reaches the "not available" message.
        AbreTela::instalar([this](QWidget *owner, const QString &codigo, int acesso) -> QDialog * {
            if (codigo != QLatin1String("202"))
                return nullptr;
            abertas.append({acesso, IdCulto});
            if (falhar)
                throw std::runtime_error("tela falhou");
            return new QDialog(owner);
        });
    }
    void cleanup()
    {
        // Removes the factory so nothing later calls a lambda that captures this test object.
        AbreTela::instalar(nullptr);
        dialogos.reset();
    }

    // The screen opens with no more rights than the user has on its code, and never with more than asked.
    void levelOfTheUserHolds_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<int>("pedido");
        QTest::addColumn<int>("aberta"); // -1: refused
        // An empty level inserts no row at all, and a missing row refuses just as level 2 does.
        QTest::newRow("no row") << "" << 0 << -1;
        QTest::newRow("full") << "0" << 0 << 0;
        // The stricter of the two levels wins: level 0 with 1 requested opens at 1, and level 1
        // with 0 requested also opens at 1.
        QTest::newRow("full, read-only asked") << "0" << 1 << 1;
        QTest::newRow("read-only") << "1" << 0 << 1;
        QTest::newRow("none") << "2" << 0 << -1;
        QTest::newRow("none, read-only asked") << "2" << 1 << -1;
        QTest::newRow("unknown level") << "7" << 1 << -1;
    }
    void levelOfTheUserHolds()
    {
        QFETCH(QString, nivel);
        QFETCH(int, pedido);
        QFETCH(int, aberta);
        if (!nivel.isEmpty())
            direito(QStringLiteral("202"), nivel);
        const bool r = AbreTela::abrirRegistro(nullptr, QStringLiteral("202"), &IdCulto, QStringLiteral("000042"), pedido);
        // Checked on both paths: the id is only set around the opening and is empty again once
        // abrirRegistro returns.
        QVERIFY(IdCulto.isEmpty());
        if (aberta < 0) {
            QVERIFY(!r);
            QVERIFY(abertas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].text, Recusa);
            return;
        }
        QVERIFY(r);
        QVERIFY(dialogos->requests.isEmpty());
        QCOMPARE(abertas.size(), 1);
        QCOMPARE(abertas[0].acesso, aberta);
        QCOMPARE(abertas[0].id, QStringLiteral("000042"));
    }

    void failingScreenOrMissingScreenLeavesNoId()
    {
        direito(QStringLiteral("202"), QStringLiteral("0"));
        direito(QStringLiteral("203"), QStringLiteral("0"));
        falhar = true;
        // The factory throws after recording, so abrirRegistro returns false, reports the error
        // once and still clears the id.
        QVERIFY(!AbreTela::abrirRegistro(nullptr, QStringLiteral("202"), &IdCulto, QStringLiteral("000042")));
        QVERIFY(IdCulto.isEmpty());
        QCOMPARE(dialogos->requests.size(), 1); // the error, reported

        dialogos->requests.clear();
        // Preset so the check below proves that a code with no screen also clears the id it was
        // given.
        IdCampanha = QStringLiteral("left over");
        QVERIFY(!AbreTela::abrirRegistro(nullptr, QStringLiteral("203"), &IdCampanha, QStringLiteral("000001")));
        QVERIFY(IdCampanha.isEmpty());
        QCOMPARE(dialogos->requests.size(), 1);
        QCOMPARE(dialogos->requests[0].text, QStringLiteral("Esta tela ainda não está disponível nesta versão."));
    }

    // On the fixed clock a timer fires once per interval the test moves on; a stop inside the handler holds.
    void timersRunOnTheFixedClock()
    {
        // Each check after Clock::advanceMsecs shows that the timeouts falling due are delivered
        // within that call.
        ClockTimer a, b;
        a.setInterval(5000);
        b.setInterval(2000);
        QStringList disparos;
        connect(&a, &ClockTimer::timeout, this, [&] { disparos << QStringLiteral("a"); });
        connect(&b, &ClockTimer::timeout, this, [&] {
            disparos << QStringLiteral("b");
            if (disparos.count(QStringLiteral("b")) == 3)
                b.stop();
        });
        a.start();
        b.start();
        Clock::advanceMsecs(4999);
        QCOMPARE(disparos, (QStringList{"b", "b"}));
        Clock::advanceMsecs(1);
        QCOMPARE(disparos, (QStringList{"b", "b", "a"}));
        Clock::advanceMsecs(20000);
        // The clock moves from 5000 to 25000: b fires at 6000 (its third run, so it stops itself),
        // and a fires at 10000, 15000, 20000 and 25000, for 8 entries in all.
        QCOMPARE(disparos, (QStringList{"b", "b", "a", "b", "a", "a", "a", "a"}));
        QVERIFY(!b.isActive());
        a.stop();
        // With both timers stopped, 10 more seconds add nothing, so the list keeps its 8 entries.
        Clock::advanceMsecs(10000);
        QCOMPARE(disparos.size(), 8);
    }
};

QTEST_MAIN(TestAbreTela)
#include "TestAbreTela.moc"
