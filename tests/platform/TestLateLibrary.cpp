#include "platform/os/LateLibrary.h"
#include "platform/os/LateModule.h"
#include "platform/report/LateXlsx.h"

#include <QTest>

// Libraries opened on first use: a missing library or function must leave them unusable with a reason, never
// with a null function to call.
class TestLateLibrary : public QObject
{
    Q_OBJECT
private slots:
    void binds_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<bool>("ok");
        QTest::newRow("present") << "xlsxwriter" << 4 << QByteArray("workbook_new") << true;
        QTest::newRow("function missing") << "xlsxwriter" << 4 << QByteArray("workbook_nao_existe") << false;
        QTest::newRow("library missing") << "zambre-nao-existe" << 1 << QByteArray("workbook_new") << false;
        QTest::newRow("other major version") << "xlsxwriter" << 99 << QByteArray("workbook_new") << false;
    }
    void binds()
    {
        QFETCH(QString, library);
        QFETCH(int, version);
        QFETCH(QByteArray, symbol);
        QFETCH(bool, ok);
        LateLibrary lib(library, version);
        lxw_workbook *(*f)(const char *) = nullptr;
        lib.bind(f, symbol.constData());
        QCOMPARE(lib.ok(), ok);
        QCOMPARE(f != nullptr, ok);
        QCOMPARE(lib.errorString().isEmpty(), ok);
        // One missing function is enough to refuse the library, even when the next is there.
        lib.bind(f, "workbook_new");
        QCOMPARE(lib.ok(), ok);
    }

    void spreadsheetLibrariesOpen()
    {
        const XlsxLibrary &x = xlsxLibrary();
        QVERIFY(x.workbook_new && x.worksheet_write_string && x.lxw_strerror);
        QVERIFY(zipLibrary().zip_open);
    }

    // The program's own modules sit where every program of the build looks for them.
    void programModulesOpen_data()
    {
        QTest::addColumn<QByteArray>("module");
        QTest::newRow("media") << QByteArray("midia");
        QTest::newRow("network") << QByteArray("rede");
        QTest::newRow("charts") << QByteArray("graficos");
        QTest::newRow("pdf") << QByteArray("pdf");
    }
    void programModulesOpen()
    {
        QFETCH(QByteArray, module);
        QString error;
        void *object = LateModule::instance<void>(module.constData(), ("zambrelinora_" + module).constData(), &error);
        QVERIFY2(object, qPrintable(error));
        QVERIFY(error.isEmpty());
        // Opened once: the same object again.
        QCOMPARE(LateModule::instance<void>(module.constData(), ("zambrelinora_" + module).constData()), object);
    }

    void missingModuleOrFunctionSaysWhy()
    {
        QString error;
        QVERIFY(!LateModule::entry("nao_existe", "zambrelinora_nao_existe", &error));
        QVERIFY2(error.startsWith(QStringLiteral("Não foi possível abrir o módulo nao_existe do programa")), qPrintable(error));
        error.clear();
        QVERIFY(!LateModule::entry("rede", "zambrelinora_nao_existe", &error));
        QVERIFY2(error.contains(QStringLiteral("função zambrelinora_nao_existe ausente")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestLateLibrary)
#include "TestLateLibrary.moc"
