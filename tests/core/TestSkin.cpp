#include "core/Prj_Skin.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

class TestSkin : public QObject
{
    Q_OBJECT

    static QColor janela(const QWidget &w) { return w.palette().color(QPalette::Window); }

private Q_SLOTS:
    void catalogueIsRegisteredAtStartInItsOrder()
    {
        QCOMPARE(SkinNames.size(), 20);
        QCOMPARE(SkinNames.first(), QStringLiteral("MySkin_LiquidSky"));
        QCOMPARE(SkinNames.at(16), QStringLiteral("MySkin_Coffee"));
        QCOMPARE(SkinNames.last(), QStringLiteral("MySkin_DarkSide"));
        QSet<QRgb> distintas;
        for (const QString &nome : SkinNames) {
            QVERIFY2(SkinRegistrado(nome), qPrintable(nome));
            distintas.insert(SkinPaleta(nome).color(QPalette::Window).rgb());
        }
        QCOMPARE(distintas.size(), 20);
    }

    void rules_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("usa");
        QTest::addColumn<bool>("conjunta");
        QTest::addColumn<bool>("separada");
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
        const QColor desenhada = QApplication::palette().color(QPalette::Window);
        const QColor doSkin = SkinPaleta(skin).color(QPalette::Window);
        for (bool variante : {false, true}) {
            QWidget tela;
            auto *campo = new QLineEdit(&tela);
            (new QVBoxLayout(&tela))->addWidget(campo);
            const bool aplicou = variante ? AplicaSkinSeparado(&tela, skin, usa) : AplicaSkin(&tela, skin, usa);
            const bool esperado = variante ? separada : conjunta;
            QCOMPARE(aplicou, esperado);
            QCOMPARE(janela(tela), esperado ? doSkin : desenhada);
            QCOMPARE(janela(*campo), janela(tela)); // the controls of the screen follow it
        }
    }

    void unregisteredSkinsApplyNowhere()
    {
        UnregisterPainters();
        QWidget tela;
        const QColor antes = janela(tela);
        QVERIFY(!AplicaSkin(&tela, QStringLiteral("MySkin_Coffee"), QStringLiteral("S")));
        QVERIFY(!AplicaSkinSeparado(&tela, QStringLiteral("MySkin_Coffee"), QStringLiteral("S")));
        QCOMPARE(janela(tela), antes);
        RegisterPainters();
        QVERIFY(AplicaSkin(&tela, QStringLiteral("MySkin_Coffee"), QStringLiteral("S")));
    }

    void hintsFollowTheJointRule()
    {
        const QColor antes = QToolTip::palette().color(QPalette::ToolTipBase);
        QVERIFY(!AplicaSkinDicas(QStringLiteral("MySkin_DarkSide"), QStringLiteral("N")));
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), antes);
        QVERIFY(AplicaSkinDicas(QStringLiteral("MySkin_DarkSide"), QStringLiteral("S")));
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase),
                 SkinPaleta(QStringLiteral("MySkin_DarkSide")).color(QPalette::ToolTipBase));
    }
};

QTEST_MAIN(TestSkin)
#include "TestSkin.moc"
