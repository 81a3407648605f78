// The service-to-event link's work on the database: the checks, the first event and the copy.
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "events/VinculoServico.h"
#include "finance/MoneyTabs.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "services/Cls_Culto.h"

#include <QDate>
#include <QDateTime>

namespace {

// The columns each copy table takes from its source row, the same for every kind.
const QStringList ColunasOportunidade{"ORADOR", "MEMBRO", "CONVIDADO", "TEMPO", "PLVOPOR", "OBSOPO", "OBSPLVRA", "OBSORADOR"};
// Each name is both the column written in the copy table and the field read from the source list
// through texto, so a name the source list lacks is written as empty text.
const QStringList ColunasPregacao{"IDENTIFICACAO", "TEMA_PREG", "PLV_PREGADAS", "PREGADORES", "MEMBRO",
                                  "CONVIDADO",     "OBSPLVRA",  "OBSPREGADOR",  "OBS_PREGACAO", "TEMPO"};
const QStringList ColunasTestemunho{"IDENTIFICACAO", "PRIMVEZ", "TESTEMUNHANTES", "MEMBRO", "CONVIDADO", "OBS_TESTEMUNHO", "DESC_TESTEMUNHO", "TEMPO"};
// FOTO holds the picture itself; texto passes its bytes through unchanged, and a missing picture
// stays null instead of becoming text.
const QStringList ColunasFoto{"IDENTIFICA", "TITULO", "DESCRICAO", "CAMINHO", "FOTO", "EXTENSAO"};
const QStringList ColunasVideo{"IDENTIFICA", "TITULO", "DESCRICAO", "CAMINHO", "EXTENSAO"};

// A null text travels as an empty one; a picture as it is, a missing one staying null.
QVariant texto(Dataset *ds, const QString &campo)
{
    // The value is read only when the dataset has that field; otherwise v stays an empty QVariant,
    // and the return below turns it into empty text.
    const QVariant v = ds->hasField(campo) ? ds->value(campo) : QVariant();
    // Byte arrays, and any value of a field typed as a binary blob, go back unchanged, so a null
    // blob stays null.
    if (v.typeId() == QMetaType::QByteArray || (ds->hasField(campo) && ds->fieldInfo(ds->fieldIndex(campo)).type == FieldType::BinaryBlob))
        return v;
    // Everything else goes as text: a numeric 12 becomes "12", and a null becomes an empty
    // QString.
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}
// A null becomes 0, and QVariant::toInt also gives 0 for text that is not a number, so the
// counters below never read garbage.
int inteiro(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }

// Each column gets a named parameter of the same name, so the values map must hold every column as
// a key: ("T", {"A","B"}) gives "INSERT INTO T (A, B) VALUES (:A, :B)".
QString insercao(const QString &tabela, const QStringList &colunas)
{
    QStringList parametros;
    for (const QString &c : colunas)
        parametros << ':' + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
}

} // namespace

// Codigo is taken from the current Cultos row and later filters VerificaCultoVinculado, so this
// must run first; the five child lists are reloaded for that code.
bool TCulto::BuscaDadosCulto()
{
    Codigo = Cultos()->value(QStringLiteral("CDCULTO")).toString();
    const QVariantMap p{{QStringLiteral("CDCULTO"), Codigo}};
    carrega(OporCulto(), QStringLiteral("SELECT * FROM OPORCULTO WHERE CDCULTO = :CDCULTO"), p);
    carrega(PregCulto(), QStringLiteral("SELECT * FROM PREGCULTO WHERE CDCULTO = :CDCULTO"), p);
    carrega(TestCulto(), QStringLiteral("SELECT * FROM TESTCULTO WHERE CDCULTO = :CDCULTO"), p);
    carrega(FotosCulto(), QStringLiteral("SELECT * FROM FOTOSCULTO WHERE CDCULTO = :CDCULTO"), p);
    carrega(VideosCulto(), QStringLiteral("SELECT * FROM VIDEOSCULTO WHERE CDCULTO = :CDCULTO"), p);
    return true;
}

// A row in the event's services table carrying this service's code means the link already exists;
// the dialog then names the event key of the first such row.
bool TCulto::VerificaCultoVinculado(const ServiceLink &v)
{
    Dataset *q = Trabalho();
    carrega(q, QStringLiteral("SELECT %1, CDCULTO FROM %2 WHERE CDCULTO=:CDCULTO").arg(v.event.key, v.services.table),
            {{QStringLiteral("CDCULTO"), Codigo}});
    const bool vinculado = !q->isEmpty();
    // Column 0 is v.event.key, because the query selects it first.
    const QString evento = vinculado ? q->field(0).asString() : QString();
    // The work dataset is closed before the dialog opens, so it is free for the next query.
    q->close();
    if (vinculado)
        Dialogs::information(QStringLiteral(" Culto e Informações Já Cadastrados"),
                             QStringLiteral("Esse Culto e todas as suas informações já estão cadastrados, \r") + v.alreadyLinked + evento);
    return vinculado;
}

// FIRST(1) fetches one row at most, so the answer is simply whether the event table has any row at
// all.
bool TCulto::VerificaSemEvento(const ServiceLink &v)
{
    Dataset *q = Trabalho();
    carrega(q, QStringLiteral("SELECT FIRST(1) %1 FROM %2").arg(v.event.key, v.event.table));
    const bool vazio = q->isEmpty();
    q->close();
    return vazio;
}

// Returns the new event's key from fCodDefault; valores is matched to v.first.rows by position.
QString TCulto::InserirPrimeiroEvento(const ServiceLink &v, const QVariantList &valores)
{
    Connection *c = Cultos()->connection();
    const QString codigo = fCodDefault(Trabalho(), v.event.key, v.event.table);
    QStringList colunas{v.event.key};
    QVariantMap p{{v.event.key, codigo}};
    for (int i = 0; i < v.first.rows.size(); ++i) {
        const FirstEventRow &r = v.first.rows[i];
        // QList::value gives a null QVariant past the end, so a row with no value is stored as
        // null, or as empty text in the default case.
        const QVariant valor = valores.value(i);
        QVariant gravado;
        switch (r.editor) {
        // A QDate or QDateTime is stored at midnight; text is parsed as dd/MM/yyyy; empty text
        // stays null.
        case FirstEventEditor::Date: {
            const QString t = valor.toString().trimmed();
            if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
                gravado = QDateTime(valor.toDate(), QTime(0, 0));
            else if (!t.isEmpty())
                gravado = QDateTime(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
            // Text such as "31/02/2024" parses to an invalid date, so gravado holds an invalid
            // QDateTime and the insert is refused with this error.
            if (gravado.isValid() && !gravado.toDateTime().isValid())
                throw Error(QStringLiteral("A data \"%1\" de \"%2\" não é válida.").arg(t, r.caption));
            break;
        }
        // Empty text stays null; "12a" fails toInt, leaves ok false and throws, so nothing is
        // inserted.
        case FirstEventEditor::Integer: {
            const QString t = valor.toString().trimmed();
            if (!t.isEmpty()) {
                bool ok = false;
                gravado = t.toInt(&ok);
                if (!ok)
                    throw Error(QStringLiteral("O valor \"%1\" de \"%2\" não é um número inteiro.").arg(t, r.caption));
            }
            break;
        }
        // Any other editor stores text, with a null value becoming an empty string.
        default:
            gravado = valor.isNull() ? QString() : valor.toString();
        }
        colunas << r.column;
        p.insert(r.column, gravado);
    }
    c->execute(insercao(v.event.table, colunas), p);
    return codigo;
}

// Folds the service into the existing event evento: the four shared fields, a copy of the service
// row and its lists, the counters, then the service's own mark and the CULTOMOV link row.
bool TCulto::Inserir(const ServiceLink &v, const QString &evento)
{
    Connection *c = Cultos()->connection();
    Dataset *culto = Cultos();
    const QString chave = v.event.key;
    // The service code is read once from the current row, which stays the source for every copy
    // below.
    const QString codigoCulto = culto->value(QStringLiteral("CDCULTO")).toString();

    // Services linked to one event on several PCs at once add up its counters one after the other: each
    // waits here for the one before to commit, and then reads what it stored.
    if (c->activeTransaction())
        MoneyTabs::lockEvent(*c, v.event.table, evento);
    // The four fields go through texto, so a null here blanks the event's value rather than
    // keeping it.
    QVariantMap p{{QStringLiteral("EVENTO"), evento}};
    for (const char *f : {"MEMBROS_PART", "OUTROS_PART", "MUS_COR", "MUS_HINOS"})
        p.insert(QString::fromLatin1(f), texto(culto, QString::fromLatin1(f)));
    c->execute(QStringLiteral("UPDATE %1 SET MEMBROS_PART = :MEMBROS_PART, OUTROS_PART = :OUTROS_PART, "
                              "MUS_COR = :MUS_COR, MUS_HINOS = :MUS_HINOS WHERE %2 = :EVENTO")
                   .arg(v.event.table, chave),
               p);

    // One row with the given values besides its own key, the event's and the service's.
    auto insere = [&](const EventTable &t, const QStringList &colunas, const QVariantMap &valores) {
        // The given values are copied, so each call adds its three keys to its own map.
        QVariantMap q = valores;
        // A fresh key is computed for every row, including each row of a list.
        q.insert(t.key, fCodDefault(Trabalho(), t.key, t.table));
        q.insert(chave, evento);
        q.insert(QStringLiteral("CDCULTO"), codigoCulto);
        // Key, event key and CDCULTO come first, then the given columns; the map holds a value for
        // each.
        c->execute(insercao(t.table, QStringList{t.key, chave, QStringLiteral("CDCULTO")} + colunas), q);
    };
    // Every row of a list, from the first to the end.
    auto copia = [&](Dataset *lista, const EventTable &t, const QStringList &colunas) {
        // A closed or empty list copies nothing and counts 0; otherwise the cursor ends past the
        // last row.
        int n = 0;
        if (!lista->isActive() || lista->isEmpty())
            return 0;
        for (lista->first(); !lista->eof(); lista->next()) {
            QVariantMap valores;
            for (const QString &col : colunas)
                valores.insert(col, texto(lista, col));
            insere(t, colunas, valores);
            ++n;
        }
        return n;
    };

    // A service without a date has none in the event either.
    const QVariant data = culto->value(QStringLiteral("DTA_CULTO"));
    // QTD_MEMBRO in the copy comes from the service's QTD_MEMBROS field.
    insere(v.services, {"IDENTIFICACAO", "DTA_CULTO", "DURACAO", "QTD_GERAL", "QTD_MEMBRO", "OBSERVACAO"},
           {{"IDENTIFICACAO", texto(culto, "IDENTIFICACAO")},
            {"DTA_CULTO", data.isNull() ? QVariant() : QVariant(data.toDate())},
            {"DURACAO", texto(culto, "DURACAO")},
            {"QTD_GERAL", inteiro(culto->value("QTD_GERAL"))},
            {"QTD_MEMBRO", inteiro(culto->value("QTD_MEMBROS"))},
            {"OBSERVACAO", texto(culto, "OBSERVACAO")}});
    copia(OporCulto(), v.opportunities, ColunasOportunidade);
    // Only the sermon and testimony counts are used; they feed the event's counters below.
    const int sermoes = copia(PregCulto(), v.sermons, ColunasPregacao);
    const int testemunhos = copia(TestCulto(), v.testimonies, ColunasTestemunho);
    copia(FotosCulto(), v.photos, ColunasFoto);
    copia(VideosCulto(), v.videos, ColunasVideo);

    // The counters are read after the lock and after the copies, so they include any run that
    // committed before this one.
    Dataset *q = Trabalho();
    carrega(q, QStringLiteral("SELECT QTD_CULTOS, QTD_PREG, QTD_TESTE FROM %1 WHERE %2 = :EVENTO").arg(v.event.table, chave),
            {{QStringLiteral("EVENTO"), evento}});
    // A missing event row counts as 0 for all three counters.
    const int cultos = q->isEmpty() ? 0 : inteiro(q->value(QStringLiteral("QTD_CULTOS")));
    const int pregacoes = q->isEmpty() ? 0 : inteiro(q->value(QStringLiteral("QTD_PREG")));
    const int testes = q->isEmpty() ? 0 : inteiro(q->value(QStringLiteral("QTD_TESTE")));
    // With QTD_CULTOS 3, QTD_PREG 4 and 2 sermons copied, the event gets 4 and 6; with a stored 0
    // or -1 it gets 1 and 2.
    q->close();
    // A stored value that is not above zero counts as none.
    c->execute(QStringLiteral("UPDATE %1 SET QTD_CULTOS = :QTDCULTO, QTD_PREG = :QTDPREG, QTD_TESTE = :QTDTESTE WHERE %2 = :EVENTO")
                   .arg(v.event.table, chave),
               {{QStringLiteral("QTDCULTO"), cultos > 0 ? cultos + 1 : 1},
                {QStringLiteral("QTDPREG"), pregacoes > 0 ? sermoes + pregacoes : sermoes},
                {QStringLiteral("QTDTESTE"), testes > 0 ? testemunhos + testes : testemunhos},
                {QStringLiteral("EVENTO"), evento}});

    // The service row is flagged through its own dataset, so post writes the flag before the link
    // row below is added.
    culto->edit();
    culto->setValue(QStringLiteral("OUTROMOVIMENTO"), QStringLiteral("S"));
    culto->post();
    c->execute(QStringLiteral("INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES (:CDCULTO, :CDMOVIMENTO, :MOVIMENTO)"),
               {{QStringLiteral("CDCULTO"), codigoCulto}, {QStringLiteral("CDMOVIMENTO"), evento}, {QStringLiteral("MOVIMENTO"), v.movement}});
    return true;
}
