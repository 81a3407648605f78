// The synthetic report of 5,000 visits and of 5,000 social missions, each with long texts in its memos,
// against the retreat report over as many retreats: pages per second of each, and each kind within 1.5 times
// the retreat's time for its pages.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "events/DescricaoMissao.h"
#include "events/DescricaoRetiro.h"
#include "events/DescricaoVisita.h"
#include "events/Unt_DtmEvento.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/report/BandReport.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

constexpr int Eventos = 5000;

// Every kind's rows: its table, key, name column and the memos filled with long text.
void fill(Connection &c, const QString &table, const QString &key, const QStringList &memos)
{
    Transaction t(c);
    QStringList cols{key, QStringLiteral("IDENTIFICACAO")}, vals{QStringLiteral("LPAD(:I, 6, '0')"), QStringLiteral("'Evento ' || :I")};
    for (const QString &m : memos) {
        cols << m;
        vals << QStringLiteral(":TEXTO");
    }
    c.executeScriptStatement(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE TEXTO BLOB SUB_TYPE TEXT; BEGIN "
                       "TEXTO = RPAD('Texto longo de um evento, com participantes, músicas e observações. ', 1200, "
                       "'Texto longo de um evento, com participantes, músicas e observações. '); "
                       "WHILE (I <= %1) DO BEGIN INSERT INTO %2 (%3) VALUES (%4); I = I + 1; END END")
            .arg(Eventos)
            .arg(table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", "))));
    t.commit();
}

struct Medida
{
    double ms = 0;
    int pages = 0;
};

Medida printOnce(const EventKind &kind, Connection *church)
{
    Medida m;
    Dataset list(church);
    list.setSql(QStringLiteral("SELECT * FROM %1").arg(kind.event.table));
    list.open();
    TDtmREvento modulo(kind);
    modulo.setMaster(&list);
    m.ms = bench::onceMs([&] { m.pages = int(modulo.Rel.prepare().pages.size()); });
    return m;
}

Medida median(const EventKind &kind, Connection *church)
{
    printOnce(kind, church); // warms the engine's cache and the fonts
    std::vector<double> times;
    Medida last;
    for (int run = 0; run < 3; ++run) {
        last = printOnce(kind, church);
        times.push_back(last.ms);
    }
    last.ms = bench::median(times);
    return last;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TestInstallation inst;
    Connection *church = inst.conexao().Conexao;
    fill(*church, QStringLiteral("RETIRO"), QStringLiteral("CDRETIRO"), {QStringLiteral("OBJETIVO"), QStringLiteral("OBSERVACAO")});
    fill(*church, QStringLiteral("VISITA"), QStringLiteral("CDVISITA"),
         {QStringLiteral("OBJETIVO"), QStringLiteral("DES_VISITA"), QStringLiteral("OBSERVACAO")});
    fill(*church, QStringLiteral("MISSAOSOCIAL"), QStringLiteral("CDMISSOCIAL"),
         {QStringLiteral("SLOGAN"), QStringLiteral("RESPONSAVEIS"), QStringLiteral("OBSERVACAO")});

    const Medida retiro = median(DescricaoRetiro(), church);
    std::printf("  %d retreats: %d pages in %.0f ms, %.1f pages/s\n", Eventos, retiro.pages, retiro.ms,
                retiro.pages / (retiro.ms / 1000));
    const std::pair<const char *, const EventKind *> tipos[] = {{"visits", &DescricaoVisita()},
                                                                {"social missions", &DescricaoMissao()}};
    for (const auto &[nome, kind] : tipos) {
        const Medida m = median(*kind, church);
        std::printf("  %d %s: %d pages in %.0f ms, %.1f pages/s\n", Eventos, nome, m.pages, m.ms, m.pages / (m.ms / 1000));
        // Per page, so that a kind whose bands are taller is not counted slower for printing more paper.
        const QByteArray what = QByteArray(nome) + " report, time per page against the retreat report";
        bench::ratio(what.constData(), m.ms / m.pages, retiro.ms / retiro.pages, 1.5, "ms/page");
    }
    return bench::finish();
}
