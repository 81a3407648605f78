/*
 * Checks the skin catalogue and the calls that put a skin's palette on screens and tooltips.
 * SkinNames gives the registered order, SkinRegistrado and SkinPaleta look a name up, and
 * AplicaSkin, AplicaSkinSeparado and AplicaSkinDicas apply it under different rules for the
 * "S"/"N" switch. Each test compares window or tooltip colours against either the application's
 * own palette, which is the look kept when nothing is applied, or the skin's palette.
 * unregisteredSkinsApplyNowhere unregisters the painters and registers them again before it ends,
 * so the slot after it finds the catalogue registered.
 */
#include "core/Prj_Skin.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

// The slots are run in declaration order, and several of them change the application's or the
// tooltip's global palette.
class TestSkin : public QObject
{
    Q_OBJECT

    static QColor janela(const QWidget &w) { return w.palette().color(QPalette::Window); }

    // The contrast ratio of two colours by their relative luminance (1 for equal colours, 21 for black on white).
    static double contraste(const QColor &a, const QColor &b)
    {
        // Each channel is linearised (values at or below 0.03928 are divided by 12.92) and
        // weighted toward green. For example, a mid grey of 0.5 per channel gives about 0.214, and
        // against white that is (1.05)/(0.264), about 3.98.
        auto luminancia = [](const QColor &c) {
            auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
        };
        const double la = luminancia(a), lb = luminancia(b);
        // Dividing the larger value by the smaller makes the ratio independent of argument order,
        // and the 0.05 terms keep black from dividing by zero.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

private Q_SLOTS:
    void catalogueIsRegisteredAtStartInItsOrder()
    {
        // The names must keep this order and count, with the shown positions fixed.
        QCOMPARE(SkinNames.size(), 20);
        QCOMPARE(SkinNames.first(), QStringLiteral("MySkin_LiquidSky"));
        QCOMPARE(SkinNames.at(16), QStringLiteral("MySkin_Coffee"));
        QCOMPARE(SkinNames.last(), QStringLiteral("MySkin_DarkSide"));
        QSet<QRgb> distintas;
        for (const QString &nome : SkinNames) {
            QVERIFY2(SkinRegistrado(nome), qPrintable(nome));
            distintas.insert(SkinPaleta(nome).color(QPalette::Window).rgb());
        }
        // Twenty distinct colours in the set means no two skins share a window colour.
        QCOMPARE(distintas.size(), 20);
    }

    void rules_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("usa");
        QTest::addColumn<bool>("conjunta");
        QTest::addColumn<bool>("separada");
        // Expected results: the joint rule applies only when the switch is "S", while the separate
        // rule applies any catalogued skin even with "N" or an empty switch. An empty or unknown
        // name is applied by neither.
        QTest::newRow("switch off keeps the designed look") << "MySkin_Coffee" << "N" << false << true;
        QTest::newRow("switch on") << "MySkin_Coffee" << "S" << true << true;
        QTest::newRow("seeded choice") << "MySkin_LiquidSky" << "S" << true << true;
        QTest::newRow("empty name") << "" << "S" << false << false;
        QTest::newRow("name outside the catalogue") << "MySkin_Desconhecida" << "S" << false << false;
        QTest::newRow("empty switch") << "MySkin_DarkSide" << "" << false << true;
    }
    void rules()
    {
        QFETCH(QString, skin);
        QFETCH(QString, usa);
        QFETCH(bool, conjunta);
        QFETCH(bool, separada);
        // This is the colour expected whenever nothing is applied, and doSkin is the colour
        // expected when the skin is applied.
        const QColor desenhada = QApplication::palette().color(QPalette::Window);
        const QColor doSkin = SkinPaleta(skin).color(QPalette::Window);
        // Each case runs once per call, each time on a new screen, so the first application cannot
        // colour the second.
        for (bool variante : {false, true}) {
            QWidget tela;
            auto *campo = new QLineEdit(&tela);
            (new QVBoxLayout(&tela))->addWidget(campo);
            // The joint call runs on the false pass and the separate call on the true pass.
            const bool aplicou = variante ? AplicaSkinSeparado(&tela, skin, usa) : AplicaSkin(&tela, skin, usa);
            const bool esperado = variante ? separada : conjunta;
            QCOMPARE(aplicou, esperado);
            QCOMPARE(janela(tela), esperado ? doSkin : desenhada);
            QCOMPARE(janela(*campo), janela(tela)); // the controls of the screen follow it
        }
    }

    // A disabled button or box (Alterar and Testar while the settings are edited) still shows its caption.
    void disabledCaptionsAreReadable_data()
    {
        QTest::addColumn<QString>("nome");
        // One row for each catalogued skin.
        for (const QString &nome : SkinNames)
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void disabledCaptionsAreReadable()
    {
        QFETCH(QString, nome);
        const QPalette p = SkinPaleta(nome);
        // Three pairs of disabled text and background roles: button, window, and edit box.
        for (auto [texto, fundo] : {std::pair{QPalette::ButtonText, QPalette::Button}, std::pair{QPalette::WindowText, QPalette::Window},
                                    std::pair{QPalette::Text, QPalette::Base}}) {
            const double c = contraste(p.color(QPalette::Disabled, texto), p.color(QPalette::Disabled, fundo));
            // The failure message gives both roles as numbers and the ratio found, against the
            // minimum of 1.75.
            QVERIFY2(c >= 1.75, qPrintable(QStringLiteral("%1 sobre %2: %3").arg(int(texto)).arg(int(fundo)).arg(c)));
        }
    }

    void unregisteredSkinsApplyNowhere()
    {
        // With the painters unregistered, a catalogued name with the switch on is refused by both
        // calls, and the screen keeps its colour.
        UnregisterPainters();
        QWidget tela;
        const QColor antes = janela(tela);
        QVERIFY(!AplicaSkin(&tela, QStringLiteral("MySkin_Coffee"), QStringLiteral("S")));
        QVERIFY(!AplicaSkinSeparado(&tela, QStringLiteral("MySkin_Coffee"), QStringLiteral("S")));
        QCOMPARE(janela(tela), antes);
        // Registering again restores normal application, checked at once and relied on by the next
        // slot.
        RegisterPainters();
        QVERIFY(AplicaSkin(&tela, QStringLiteral("MySkin_Coffee"), QStringLiteral("S")));
    }

    void hintsFollowTheJointRule()
    {
        // The tooltip palette is global. "N" must return false and leave ToolTipBase as it was;
        // "S" must set it to the skin's ToolTipBase.
        const QColor antes = QToolTip::palette().color(QPalette::ToolTipBase);
        QVERIFY(!AplicaSkinDicas(QStringLiteral("MySkin_DarkSide"), QStringLiteral("N")));
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), antes);
        QVERIFY(AplicaSkinDicas(QStringLiteral("MySkin_DarkSide"), QStringLiteral("S")));
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase),
                 SkinPaleta(QStringLiteral("MySkin_DarkSide")).color(QPalette::ToolTipBase));
    }
};

// A full application object is needed, because the tests build widgets and read the application
// palette.
QTEST_MAIN(TestSkin)
#include "TestSkin.moc"
