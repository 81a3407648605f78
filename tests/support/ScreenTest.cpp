#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/ErrorReport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

ErrorCollector::ErrorCollector(QStringList &errors)
{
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
    RecordScreen::setLogin({&inst.conexao(), usuario, QStringLiteral("001"), {}, {}});
}

void showActive(QWidget *screen, QSize size)
{
    screen->resize(size);
    screen->show();
    QApplication::setActiveWindow(screen);
    (void)QTest::qWaitForWindowActive(screen);
}

void clickEnabled(QPushButton *button, const QString &name)
{
    if (!button || !button->isVisible() || !button->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("cannot click ") + name), __FILE__, __LINE__);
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
    church->execute(QStringLiteral("INSERT INTO CADBANCO (CDBANCO, RZBANCO) VALUES (:B, :N)"), {{"B", codigo}, {"N", nome}});
}

void addAccount(Connection *church, const QString &banco, const QString &conta, const QString &descricao, const QString &agencia)
{
    if (agencia.isNull())
        church->execute(QStringLiteral("INSERT INTO CADCONTA (CDBANCO, CONTA_COR, DESCRICAO) VALUES (:B, :C, :D)"),
                        {{"B", banco}, {"C", conta}, {"D", descricao}});
    else
        church->execute(QStringLiteral("INSERT INTO CADCONTA (CDBANCO, CONTA_COR, AGENCIA, DESCRICAO) VALUES (:B, :C, :A, :D)"),
                        {{"B", banco}, {"C", conta}, {"A", agencia}, {"D", descricao}});
}

void seedBanks(Connection *church)
{
    addBank(church, QStringLiteral("D'Or"), QStringLiteral("Banco com aspa"));
    addAccount(church, QStringLiteral("001"), QStringLiteral("12345"), QStringLiteral("Conta Dízimos"));
    addAccount(church, QStringLiteral("001"), QStringLiteral("67890"), QStringLiteral("Conta Ofertas"));
    addAccount(church, QStringLiteral("D'Or"), QStringLiteral("555"), QStringLiteral("Conta da aspa"));
}

void ScreenTest::install(const QString &usuario, const QDateTime &agora)
{
    if (agora.isValid())
        m_clock = std::make_unique<FixedClock>(agora);
    inst = std::make_unique<TestInstallation>();
    church = inst->conexao().Conexao;
    loginAs(*inst, usuario);
    m_collector = std::make_unique<ErrorCollector>(errors);
}

void ScreenTest::uninstall()
{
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
    for (QPushButton *b : tela.findChildren<QPushButton *>())
        if (!b->isHidden())
            nomes << b->objectName();
    nomes.sort();
    return nomes;
}
