/*
 * Splits script text into statements and runs them on a Connection, and builds stored-procedure
 * calls. split tracks quotes, comments and the current terminator, consuming SET TERM lines
 * itself. run skips client-only statements, and in Atomic mode turns COMMIT lines into a commit
 * and restart. It wraps any failure in a DbError that names the statement.
 */
#include "platform/db/Script.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/Error.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace {

bool isClientOnly(const QString &statement)
{
    // Matched at the statement's start, in any case; run skips these without sending them.
    static const QRegularExpression clientOnly(
        QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|LIST|HEADING|STATS|BAIL|WARNINGS)\\b|CONNECT\\b|CREATE\\s+DATABASE\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return clientOnly.match(statement).hasMatch();
}

bool isCommit(const QString &statement)
{
    // Only a whole statement of COMMIT or COMMIT WORK matches.
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    return commit.match(statement).hasMatch();
}

} // namespace

QStringList Script::split(const QString &text)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    const int n = int(text.size());
    int i = 0;
    auto flush = [&] {
        const QString s = current.trimmed();
        current.clear();
        if (s.isEmpty())
            return;
        const auto m = setTerm.match(s);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out.append(s);
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    // A doubled quote stays inside the literal; an unclosed quote takes the rest
                    // of the text.
                    if (j + 1 < n && text[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            current += text.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            // Comments are dropped but leave a newline or space, so the words around them do not
            // merge.
            int j = int(text.indexOf('\n', i));
            i = j < 0 ? n : j + 1;
            current += '\n';
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            int j = int(text.indexOf(QLatin1String("*/"), i + 2));
            i = j < 0 ? n : j + 2;
            current += ' ';
        } else if (text.mid(i, term.size()) == term) {
            // "SET TERM ^ ;" ends with the old terminator and names the new one
            flush();
            // The terminator is only recognized outside quotes and comments; after "SET TERM ^ ;"
            // flush switches term to "^", so later semicolons stay inside statements.
            i += int(term.size());
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return out;
}

int Script::run(const QString &text, Mode mode)
{
    if (!m_connection)
        throw DbError(QStringLiteral("Script sem conexão com o banco de dados"));
    const QStringList statements = split(text);
    m_connection->ensureOpen();
    std::unique_ptr<Transaction> tra;
    if (mode == Mode::Atomic)
        tra = std::make_unique<Transaction>(*m_connection);
    int ran = 0;
    for (int k = 0; k < statements.size(); ++k) {
        const QString &s = statements[k];
        if (isClientOnly(s))
            continue;
        // In CommitEach mode a COMMIT line does nothing; in Atomic mode it commits what ran so
        // far, so a later failure rolls back only the statements after it.
        if (isCommit(s)) {
            if (tra) {
                tra->commit();
                tra->start();
            }
            continue;
        }
        try {
            m_connection->executeScriptStatement(s);
        } catch (const Error &e) {
            if (tra)
                tra->rollback();
            else
                m_connection->forgetTableInfo(); // the statements committed before may have changed tables
            // k + 1 counts skipped statements too, so the number matches the statement's place in
            // the script.
            throw DbError(QStringLiteral("Erro no comando %1 do script: %2\r%3").arg(k + 1).arg(s.section('\n', 0, 0).left(200), e.text()));
        }
        ++ran;
        if (m_progress)
            m_progress(k + 1, int(statements.size()));
    }
    if (tra)
        tra->commit();
    m_connection->forgetTableInfo();
    return ran;
}

void StoredProcedure::execute(const QVariantList &params)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    // The name is pasted into the SQL text, so it must be a plain identifier; values are bound as
    // :P0, :P1 and so on, e.g. two values give "EXECUTE PROCEDURE X(:P0, :P1)".
    if (!m_connection || !ident.match(procedureName).hasMatch())
        throw DbError(QStringLiteral("Procedimento inválido: ") + procedureName);
    QStringList marks;
    QVariantMap values;
    for (int i = 0; i < params.size(); ++i) {
        marks.append(QStringLiteral(":P%1").arg(i));
        values.insert(QStringLiteral("P%1").arg(i), params[i]);
    }
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + procedureName;
    if (!marks.isEmpty())
        sql += '(' + marks.join(", ") + ')';
    m_connection->execute(sql, values);
}
