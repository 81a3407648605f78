#include "core/AtualizaBanco.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Script.h"
#include "platform/db/Transaction.h"
#include "platform/Error.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace AtualizaBanco {

namespace {

std::function<void(const QString &)> &gancho()
{
    static std::function<void(const QString &)> g;
    return g;
}

// Unquoted names are stored in upper case; quoted ones as written.
QString nomeDoCatalogo(const QString &nome)
{
    if (nome.size() >= 2 && nome.startsWith('"') && nome.endsWith('"'))
        return nome.mid(1, nome.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return nome.toUpper();
}

struct Catalogo
{
    QSet<QString> tabelas, indices, geradores, restricoes;
    // Tables registered without a column or a format: what is left of a creation whose transaction died
    // once the engine has cleared it (the row the engine itself updated while committing stays).
    QSet<QString> fantasmas;
    QSet<QString> colunas; // "TABELA.COLUNA"

    static Catalogo ler(Connection &c)
    {
        Catalogo cat;
        const auto ler = [&c](const QString &sql, const std::function<void(Dataset &)> &linha) {
            Dataset q(&c);
            q.setSql(sql);
            q.open();
            for (q.first(); !q.eof(); q.next())
                linha(q);
            q.close();
        };
        ler(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS N FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
            [&](Dataset &q) { cat.tabelas.insert(q.fieldByName(QStringLiteral("N")).asString()); });
        ler(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS T, TRIM(RDB$FIELD_NAME) AS N FROM RDB$RELATION_FIELDS "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
            [&](Dataset &q) {
                cat.colunas.insert(q.fieldByName(QStringLiteral("T")).asString() + '.' + q.fieldByName(QStringLiteral("N")).asString());
            });
        ler(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) AS N FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
            [&](Dataset &q) { cat.indices.insert(q.fieldByName(QStringLiteral("N")).asString()); });
        ler(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) AS N FROM RDB$RELATION_CONSTRAINTS"),
            [&](Dataset &q) { cat.restricoes.insert(q.fieldByName(QStringLiteral("N")).asString()); });
        ler(QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME) AS N FROM RDB$RELATIONS R WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
                           "AND R.RDB$VIEW_BLR IS NULL AND (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F "
                           "WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME) OR NOT EXISTS (SELECT 1 FROM RDB$FORMATS M "
                           "WHERE M.RDB$RELATION_ID = R.RDB$RELATION_ID))"),
            [&](Dataset &q) { cat.fantasmas.insert(q.fieldByName(QStringLiteral("N")).asString()); });
        ler(QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) AS N FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
            [&](Dataset &q) { cat.geradores.insert(q.fieldByName(QStringLiteral("N")).asString()); });
        return cat;
    }

    bool tem(const Passo &p, const QString &chave) const
    {
        if (p.nome.startsWith(QLatin1String("tabela ")))
            return tabelas.contains(chave) && !fantasmas.contains(chave);
        if (p.nome.startsWith(QLatin1String("coluna ")))
            return colunas.contains(chave);
        if (p.nome.startsWith(QLatin1String("restrição ")))
            return restricoes.contains(chave);
        if (p.nome.startsWith(QLatin1String("índice ")))
            return indices.contains(chave);
        return geradores.contains(chave);
    }
};

// The column definitions of a CREATE TABLE body: its top-level comma-separated parts that are not
// table constraints.
QStringList definicoesDeColunas(const QString &corpo, QStringList *restricoes = nullptr)
{
    QStringList partes;
    QString atual;
    int nivel = 0;
    QChar aspas;
    for (const QChar ch : corpo) {
        if (!aspas.isNull()) {
            if (ch == aspas)
                aspas = QChar();
        } else if (ch == '\'' || ch == '"') {
            aspas = ch;
        } else if (ch == '(') {
            ++nivel;
        } else if (ch == ')') {
            --nivel;
        } else if (ch == ',' && nivel == 0) {
            partes << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += ch;
    }
    partes << atual.trimmed();
    static const QRegularExpression restricao(QStringLiteral("^(CONSTRAINT|PRIMARY\\s+KEY|UNIQUE|FOREIGN\\s+KEY|CHECK)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList colunas;
    for (const QString &p : partes) {
        if (p.isEmpty())
            continue;
        if (!restricao.match(p).hasMatch())
            colunas << p;
        else if (restricoes)
            *restricoes << p;
    }
    return colunas;
}

QString primeiroNome(const QString &definicao)
{
    static const QRegularExpression nome(QStringLiteral("^(\"(?:[^\"]|\"\")+\"|[A-Za-z0-9_$]+)"));
    return nome.match(definicao).captured(1);
}

// Each pending step with the catalogue key that tells it done.
QList<QPair<Passo, QString>> pendentesComChave(const Catalogo &cat, const QString &script)
{
    static const QRegularExpression tabela(QStringLiteral("^CREATE\\s+TABLE\\s+(\"(?:[^\"]|\"\")+\"|[A-Za-z0-9_$]+)\\s*\\((.*)\\)$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression indice(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+(\"(?:[^\"]|\"\")+\"|[A-Za-z0-9_$]+)\\s+ON\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression gerador(QStringLiteral("^CREATE\\s+(?:SEQUENCE|GENERATOR)\\s+(\"(?:[^\"]|\"\")+\"|[A-Za-z0-9_$]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<QPair<Passo, QString>> out;
    for (const QString &s : Script::split(script)) {
        if (const auto m = tabela.match(s); m.hasMatch()) {
            const QString t = nomeDoCatalogo(m.captured(1));
            if (!cat.tabelas.contains(t) || cat.fantasmas.contains(t)) {
                out.append({{QStringLiteral("tabela ") + t, s}, t});
                continue;
            }
            QStringList restricoes;
            for (const QString &def : definicoesDeColunas(m.captured(2), &restricoes)) {
                const QString col = nomeDoCatalogo(primeiroNome(def));
                if (!col.isEmpty() && !cat.colunas.contains(t + '.' + col))
                    out.append({{QStringLiteral("coluna %1.%2").arg(t, col),
                                 QStringLiteral("ALTER TABLE %1 ADD %2").arg(m.captured(1), def)},
                                t + '.' + col});
            }
            // A named constraint of the table that the database lacks.
            static const QRegularExpression nomeada(QStringLiteral("^CONSTRAINT\\s+(\"(?:[^\"]|\"\")+\"|[A-Za-z0-9_$]+)\\s"),
                                                    QRegularExpression::CaseInsensitiveOption);
            for (const QString &r : std::as_const(restricoes))
                if (const auto n = nomeada.match(r); n.hasMatch() && !cat.restricoes.contains(nomeDoCatalogo(n.captured(1))))
                    out.append({{QStringLiteral("restrição ") + nomeDoCatalogo(n.captured(1)),
                                 QStringLiteral("ALTER TABLE %1 ADD %2").arg(m.captured(1), r)},
                                nomeDoCatalogo(n.captured(1))});
        } else if (const auto i = indice.match(s); i.hasMatch()) {
            const QString n = nomeDoCatalogo(i.captured(1));
            if (!cat.indices.contains(n))
                out.append({{QStringLiteral("índice ") + n, s}, n});
        } else if (const auto g = gerador.match(s); g.hasMatch()) {
            const QString n = nomeDoCatalogo(g.captured(1));
            if (!cat.geradores.contains(n))
                out.append({{QStringLiteral("gerador ") + n, s}, n});
        }
    }
    return out;
}

// A table whose creation was cut short (a kill, a power cut, while its transaction commits) is gone with its
// transaction, but the pages the engine gave it stay registered in RDB$PAGES, which the engine writes outside
// any transaction. The next table made gets the same relation number, takes those pages over and fails on the
// index slot the cut creation left in them ("cannot create index"), at every later try. A stand-in table made
// and dropped takes that number instead: its drop removes every page row of the number, so the table the
// script wants gets a fresh one. A stand-in left by a cut of this cleanup is dropped at the next try.
const QString reserva = QStringLiteral("ATUALIZA_RESERVA");

QSet<int> numerosSemTabela(Connection &c)
{
    QSet<int> out;
    Dataset q(&c);
    q.setSql(QStringLiteral("SELECT DISTINCT P.RDB$RELATION_ID AS N FROM RDB$PAGES P WHERE NOT EXISTS "
                            "(SELECT 1 FROM RDB$RELATIONS R WHERE R.RDB$RELATION_ID = P.RDB$RELATION_ID)"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        out.insert(q.fieldByName(QStringLiteral("N")).asInteger());
    q.close();
    return out;
}

void executarSozinho(Connection &c, const QString &ddl)
{
    Transaction t(c);
    c.executeScriptStatement(ddl);
    t.commit();
}

void liberarNumerosDeTabelasCortadas(Connection &c, const QSet<QString> &fantasmas)
{
    const auto citado = [](QString nome) { return '"' + nome.replace('"', QLatin1String("\"\"")) + '"'; };
    // A table registered with no column holds nothing: it is dropped and made again.
    for (const QString &t : fantasmas)
        executarSozinho(c, QStringLiteral("DROP TABLE ") + citado(t));
    // Indexes, constraints and columns the engine left registered for a table that is not there (from the
    // same cut creation) would refuse the new table's key or columns of the same names.
    // Such an index has no segments and cannot be dropped by itself: a stand-in table of their table's name
    // takes them over and its drop removes them.
    QSet<QString> donos;
    {
        Dataset q(&c);
        q.setSql(QStringLiteral("SELECT DISTINCT TRIM(D.T) AS N FROM ("
                                "SELECT I.RDB$RELATION_NAME AS T FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
                                "UNION ALL SELECT K.RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS K "
                                "UNION ALL SELECT F.RDB$RELATION_NAME FROM RDB$RELATION_FIELDS F WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0) D "
                                "WHERE D.T IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RDB$RELATIONS R WHERE R.RDB$RELATION_NAME = D.T)"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            donos << q.fieldByName(QStringLiteral("N")).asString();
        q.close();
    }
    for (const QString &t : std::as_const(donos)) {
        executarSozinho(c, QStringLiteral("CREATE TABLE %1 (X INTEGER)").arg(citado(t)));
        executarSozinho(c, QStringLiteral("DROP TABLE ") + citado(t));
    }
    const QString existe = QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(reserva);
    if (c.scalar(existe).isValid())
        executarSozinho(c, QStringLiteral("DROP TABLE ") + reserva);
    // The not-null checks of such a table's columns can outlive their constraint rows (dropping the stand-in
    // above removes those), and the engine would keep them for good. A stand-in table with columns of those
    // names under not-null constraints of those names takes them over, and its drop removes them the way
    // the engine drops any column.
    for (int volta = 0; volta < 8; ++volta) {
        QStringList colunas;
        QSet<QString> usadas;
        Dataset q(&c);
        q.setSql(QStringLiteral("SELECT TRIM(C.RDB$CONSTRAINT_NAME) AS N, TRIM(C.RDB$TRIGGER_NAME) AS C FROM RDB$CHECK_CONSTRAINTS C "
                                "WHERE NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS K WHERE K.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME)"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString coluna = q.fieldByName(QStringLiteral("C")).asString();
            if (coluna.isEmpty() || usadas.contains(coluna))
                continue;
            usadas << coluna;
            colunas << QStringLiteral("%1 INTEGER CONSTRAINT %2 NOT NULL").arg(citado(coluna), citado(q.fieldByName(QStringLiteral("N")).asString()));
        }
        q.close();
        if (colunas.isEmpty())
            break;
        executarSozinho(c, QStringLiteral("CREATE TABLE %1 (%2)").arg(reserva, colunas.join(QStringLiteral(", "))));
        executarSozinho(c, QStringLiteral("DROP TABLE ") + reserva);
    }
    // Each round frees one number; the engine hands numbers out upwards, so one it has passed is never
    // given again and its rows can stay.
    for (int volta = 0; volta < 32; ++volta) {
        const QSet<int> soltos = numerosSemTabela(c);
        if (soltos.isEmpty())
            break;
        executarSozinho(c, QStringLiteral("CREATE TABLE %1 (X INTEGER)").arg(reserva));
        const int numero = c.scalar(existe).toInt();
        executarSozinho(c, QStringLiteral("DROP TABLE ") + reserva);
        if (!soltos.contains(numero))
            break;
    }
    c.forgetTableInfo();
}

} // namespace

void setAntesDeConfirmar(std::function<void(const QString &)> g) { gancho() = std::move(g); }

QList<Passo> pendentes(Connection &c, const QString &script)
{
    QList<Passo> out;
    for (const auto &p : pendentesComChave(Catalogo::ler(c), script))
        out << p.first;
    return out;
}

QStringList atualizar(Connection &c, const QString &script)
{
    const Catalogo cat = Catalogo::ler(c);
    const auto passos = pendentesComChave(cat, script);
    QStringList feitos;
    const bool criaTabela = std::any_of(passos.begin(), passos.end(), [](const auto &p) { return p.first.nome.startsWith(QLatin1String("tabela ")); });
    if (criaTabela || cat.tabelas.contains(reserva)) {
        try {
            QSet<QString> fantasmas;
            for (const auto &[passo, chave] : passos)
                if (passo.nome.startsWith(QLatin1String("tabela ")) && cat.fantasmas.contains(chave))
                    fantasmas.insert(chave);
            liberarNumerosDeTabelasCortadas(c, fantasmas);
        } catch (const std::exception &e) {
            const auto *erro = dynamic_cast<const Error *>(&e);
            c.forgetTableInfo();
            throw Error(QStringLiteral("Não foi possível atualizar o banco de dados (restos de uma atualização interrompida): %1")
                            .arg(erro ? erro->text() : QString::fromUtf8(e.what())));
        }
    }
    for (const auto &[passo, chave] : passos) {
        try {
            Transaction t(c);
            c.executeScriptStatement(passo.ddl);
            if (gancho())
                gancho()(passo.nome);
            t.commit();
        } catch (const std::exception &e) {
            // Another PC may have made the same object in the meantime: then this step is done all the same.
            bool feitoPorOutro = false;
            try {
                feitoPorOutro = Catalogo::ler(c).tem(passo, chave);
            } catch (const std::exception &) {
            }
            if (!feitoPorOutro) {
                const auto *erro = dynamic_cast<const Error *>(&e);
                c.forgetTableInfo();
                throw Error(QStringLiteral("Não foi possível atualizar o banco de dados (%1): %2")
                                .arg(passo.nome, erro ? erro->text() : QString::fromUtf8(e.what())));
            }
        }
        feitos << passo.nome;
    }
    if (!feitos.isEmpty())
        c.forgetTableInfo();
    return feitos;
}

bool atualizarNaEntrada(Connection &c, const QString &script)
{
    try {
        atualizar(c, script);
        return true;
    } catch (const std::exception &e) {
        const auto *erro = dynamic_cast<const Error *>(&e);
        Dialogs::warning(QStringLiteral(" Atenção"),
                         QStringLiteral("O banco de dados não pôde ser atualizado para esta versão do sistema; algumas "
                                        "telas podem falhar até que a atualização termine. Ela será tentada de novo na "
                                        "próxima entrada.\n\n") +
                             (erro ? erro->text() : QString::fromUtf8(e.what())));
        return false;
    }
}

} // namespace AtualizaBanco
