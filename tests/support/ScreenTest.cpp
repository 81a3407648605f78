/*
 * Helpers behind the screen tests: scoped objects that route reported errors into a list and pin
 * the clock, UI helpers that show screens and click buttons, and row helpers that fill the church
 * database. ScreenTest::install fixes the clock first, then builds the installation, the login and
 * the error collector. uninstall tears these down in reverse. The query and reset helpers all go
 * through the connection that install stores in church, so they need install to have run.
 */
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "core/Unt_Relatorios.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ErrorReport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

ErrorCollector::ErrorCollector(QStringList &errors)
{
    // The handler keeps a reference to the list, so the collector must not outlive it. An Error
    // gives its own text, and any other exception gives its what().
    ErrorReport::setHandler([&errors](const std::exception &e) {
        const auto *err = dynamic_cast<const Error *>(&e);
        errors << (err ? err->text() : QString::fromUtf8(e.what()));
    });
}

ErrorCollector::~ErrorCollector() { ErrorReport::setHandler(nullptr); }

FixedClock::FixedClock(const QDateTime &now) { Clock::setFixed(now); }

FixedClock::~FixedClock() { Clock::setFixed(QDateTime()); }

void loginAs(TestInstallation &inst, const QString &usuario)
{
    // The login names church "001", and its last two fields are left empty.
    RecordScreen::setLogin({&inst.conexao(), usuario, QStringLiteral("001"), {}, {}});
}

void showActive(QWidget *screen, QSize size)
{
    screen->resize(size);
    screen->show();
    // The window is made active before the wait. The wait's result is discarded, so a timeout here
    // does not fail the test.
    QApplication::setActiveWindow(screen);
    (void)QTest::qWaitForWindowActive(screen);
}

void clickEnabled(QPushButton *button, const QString &name)
{
    // A null button is checked first, so the name in the message is the only trace of which button
    // was missing.
    if (!button || !button->isVisible() || !button->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("cannot click ") + name), __FILE__, __LINE__);
        // qFail only records the failure; the throw leaves the calling test at once.
        throw std::runtime_error("click");
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList allTexts(const ReportDocument &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        out += doc.pageTexts(p);
    return out;
}

void addBank(Connection *church, const QString &codigo, const QString &nome)
{
    // Values go in as named parameters, so a code holding a quote, such as "D'Or", reaches the
    // table unaltered.
    church->execute(QStringLiteral("INSERT INTO CADBANCO (CDBANCO, RZBANCO) VALUES (:B, :N)"), {{"B", codigo}, {"N", nome}});
}

void addAccount(Connection *church, const QString &banco, const QString &conta, const QString &descricao, const QString &agencia)
{
    // A null agencia (the default) leaves the column out. An empty but non-null string is inserted
    // as given.
    if (agencia.isNull())
        church->execute(QStringLiteral("INSERT INTO CADCONTA (CDBANCO, CONTA_COR, DESCRICAO) VALUES (:B, :C, :D)"),
                        {{"B", banco}, {"C", conta}, {"D", descricao}});
    else
        church->execute(QStringLiteral("INSERT INTO CADCONTA (CDBANCO, CONTA_COR, AGENCIA, DESCRICAO) VALUES (:B, :C, :A, :D)"),
                        {{"B", banco}, {"C", conta}, {"A", agencia}, {"D", descricao}});
}

void seedBanks(Connection *church)
{
    // The bank is inserted before the account below that names it by code.
    addBank(church, QStringLiteral("D'Or"), QStringLiteral("Banco com aspa"));
    addAccount(church, QStringLiteral("001"), QStringLiteral("12345"), QStringLiteral("Conta Dízimos"));
    addAccount(church, QStringLiteral("001"), QStringLiteral("67890"), QStringLiteral("Conta Ofertas"));
    addAccount(church, QStringLiteral("D'Or"), QStringLiteral("555"), QStringLiteral("Conta da aspa"));
}

void ScreenTest::install(const QString &usuario, const QDateTime &agora)
{
    // When agora is invalid, m_clock stays empty and the clock is not fixed.
    if (agora.isValid())
        m_clock = std::make_unique<FixedClock>(agora);
    inst = std::make_unique<TestInstallation>();
    church = inst->conexao().Conexao;
    loginAs(*inst, usuario);
    // The handler is set only after the installation is built, so only errors reported from here
    // on are collected.
    m_collector = std::make_unique<ErrorCollector>(errors);
}

void ScreenTest::uninstall()
{
    // The collector goes first, and the clock is released only after the installation is gone.
    m_collector.reset();
    inst.reset();
    church = nullptr;
    m_clock.reset();
}

QString ScreenTest::texto(const QString &sql) { return church->scalar(sql).toString(); }

int ScreenTest::contar(const QString &table) { return church->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

QStringList ScreenTest::botoesVisiveis(QWidget &tela)
{
    QStringList nomes;
    // isHidden, unlike isVisible, still counts a button whose window or parent is not shown, as
    // long as it was not hidden itself.
    for (QPushButton *b : tela.findChildren<QPushButton *>())
        if (!b->isHidden())
            nomes << b->objectName();
    nomes.sort();
    return nomes;
}

// The folder sits beside the database file; for example, /tmp/x/church.fdb gives /tmp/x/Fotos/.
QString ScreenTest::fotos() const { return QFileInfo(church->database()).absolutePath() + QStringLiteral("/Fotos/"); }

QString ScreenTest::picture(const QString &name, const QColor &color)
{
    // The folder is made on first use and kept for the whole test object, so earlier picture paths
    // stay valid.
    if (!m_pictures)
        m_pictures = std::make_unique<QTemporaryDir>();
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(color);
    const QString path = m_pictures->filePath(name);
    img.save(path, "PNG");
    return path;
}

QStringList ScreenTest::reportTexts(const std::function<void()> &print)
{
    QStringList texts;
    ScriptedDialogs dialogs;
    // Each dialog passed in is answered with Rejected. Only TFrm_Relatorios previews add texts,
    // and these are read before the dialog closes.
    dialogs.onExec = [&](QDialog *d) {
        if (auto *r = qobject_cast<TFrm_Relatorios *>(d))
            texts += allTexts(r->Visao->document());
        return int(QDialog::Rejected);
    };
    print();
    return texts;
}

void ScreenTest::forcedDeleteFailure(const QString &table)
{
    // The switch table starts empty, so deletes keep succeeding until a test inserts a row into
    // it.
    church->execute(QStringLiteral("CREATE TABLE FALHA_TESTE (LIGADA INTEGER)"));
    church->execute(QStringLiteral("CREATE EXCEPTION E_FALHA_TESTE 'falha forçada'"));
    church->execute(QStringLiteral("CREATE TRIGGER T_FALHA_TESTE FOR %1 BEFORE DELETE AS BEGIN "
                                   "IF (EXISTS(SELECT 1 FROM FALHA_TESTE)) THEN EXCEPTION E_FALHA_TESTE; END")
                        .arg(table));
    // The cached table info is dropped so that later tableInfo calls see FALHA_TESTE.
    church->forgetTableInfo();
}

void ScreenTest::resetTables(const QStringList &tables)
{
    // The switch table exists only after forcedDeleteFailure has run on this installation.
    if (church->tableInfo(QStringLiteral("FALHA_TESTE")).exists)
        church->execute(QStringLiteral("DELETE FROM FALHA_TESTE"));
    for (const QString &t : tables + QStringList{QStringLiteral("CODIGOS_EMITIDOS")})
        church->execute(QStringLiteral("DELETE FROM ") + t);
    QDir(fotos()).removeRecursively();
    // The errors are cleared so the next case starts with none.
    errors.clear();
}
