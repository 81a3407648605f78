/*
 * Implements the member register's data object and the stored form of the department list. The
 * ListasMembro functions turn the ticked departments into a length-prefixed string and back, so an
 * item's text never breaks the format. TMembro loads the member tables into its inherited queries.
 * It keeps decoded face pictures in a cache keyed by member code, and that cache is emptied when
 * the member list is reloaded and loses an entry when that member's picture is written. It also
 * inserts the CONTATO and TIPOCONTATO rows that CopiarMembroParaContatos asks for, both through
 * Qry_Update.
 */
#include "members/Cls_Membro.h"
#include "core/Funcoes.h"

namespace ListasMembro {

// Walks Depart rather than marcados, so the output follows list order, and a name outside Depart
// or ticked twice is written at most once. Example: {"Músico", "Pastor"} gives
// ";6:Pastor6:Músico".
QString DepartamentosGravar(const QStringList &marcados)
{
    QString out;
    for (const QString &item : Depart)
        if (marcados.contains(item))
            out += QString::number(item.size()) + ':' + item;
    // The leading ';' is added only when something was written, so no ticks stores an empty
    // string.
    return out.isEmpty() ? out : ';' + out;
}

QStringList DepartamentosLer(const QString &gravado)
{
    QStringList itens;
    // Anything not starting with ';', the empty string included, reads as no items.
    if (!gravado.startsWith(';'))
        return itens;
    qsizetype pos = 1;
    while (pos < gravado.size()) {
        // Each step reads a decimal length up to the next ':' and then takes exactly that many
        // characters, so a ':' inside an item never splits it.
        const qsizetype colon = gravado.indexOf(':', pos);
        if (colon < 0)
            break;
        bool ok = false;
        const int tamanho = gravado.mid(pos, colon - pos).toInt(&ok);
        // A bad length, or one running past the end, stops the scan and keeps the items read so
        // far. For ";6:Pastor9:Músico" the second length overruns (10 + 9 > 17), so only "Pastor"
        // is returned.
        if (!ok || tamanho < 0 || colon + 1 + tamanho > gravado.size())
            break;
        itens << gravado.mid(colon + 1, tamanho);
        pos = colon + 1 + tamanho;
    }
    return itens;
}

QString DepartamentosExibir(const QString &gravado)
{
    const QStringList itens = DepartamentosLer(gravado);
    // An empty value and a value with no readable item both show "Nenhum Selecionado".
    return itens.isEmpty() ? QStringLiteral("Nenhum Selecionado") : itens.join('-');
}

} // namespace ListasMembro

namespace {
// Indexed by ReplicaEndereco's Tipo: 1 writes the E_ columns and 2 the C_ columns. Index 0 is
// never reached there, since other values return early.
const char *prefixos[] = {"", "E_", "C_"};
// Column suffixes of the Qry_Graal1 row shared by the main F_ address and its two copies; each is
// joined to a prefix to name a column.
const char *colunasEndereco[] = {"ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "ESTADO", "CEP", "COMPLEMENTO", "TELEFONE"};
} // namespace

TMembro::TMembro(TConexao *Conexao) : TBd(Conexao) {}

// Uses IdMembro, so an empty IdMembro loads every member.
bool TMembro::CarregaMembro() { return CarregaMembro(IdMembro); }

bool TMembro::CarregaMembro(const QString &Id)
{
    // The table's own columns in their order, the face picture as an empty stand-in of the same name.
    QStringList colunas;
    // The column list comes from the connection's description of CADMEMBRO. If it yields no
    // columns the query falls back to SELECT *, which reads FTROSTO as well.
    for (const QString &c : conexao()->Conexao->tableInfo(QStringLiteral("CADMEMBRO")).columnOrder)
        colunas << (c.compare(QLatin1String("FTROSTO"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("CAST(NULL AS BLOB SUB_TYPE BINARY) AS FTROSTO")
                        : c);
    const QString sql = QStringLiteral("SELECT %1 FROM CADMEMBRO").arg(colunas.isEmpty() ? QStringLiteral("*") : colunas.join(QStringLiteral(", ")));
    // Reloading the list drops every kept picture, so pictures changed elsewhere are read again.
    m_rostos.clear();
    if (Id.isEmpty())
        return carrega(Qry_Geral(), sql + QStringLiteral(" ORDER BY CDMEMBRO"));
    return carrega(Qry_Geral(), sql + QStringLiteral(" WHERE CDMEMBRO = :CDMEMBRO"), {{QStringLiteral("CDMEMBRO"), Id}});
}

QByteArray TMembro::FotoRostoBytes(const QString &CdMembro)
{
    // Counts each call; FotoRosto calls this only when the picture is not kept, so the count is
    // the number of picture reads from the database.
    ++m_rostosLidos;
    return conexao()->Conexao->scalar(QStringLiteral("SELECT FTROSTO FROM CADMEMBRO WHERE CDMEMBRO = :CDMEMBRO"),
                                      {{QStringLiteral("CDMEMBRO"), CdMembro}}).toByteArray();
}

QPixmap TMembro::FotoRosto(const QString &CdMembro)
{
    if (CdMembro.isEmpty())
        return {};
    // A member is kept even when it has no picture (a null pixmap), so an empty FTROSTO is not
    // queried again until the cache drops that entry.
    if (QPixmap *kept = m_rostos.object(CdMembro))
        return *kept;
    QPixmap pm;
    const QByteArray bytes = FotoRostoBytes(CdMembro);
    if (!bytes.isEmpty())
        pm.loadFromData(bytes);
    // QCache takes ownership of the new pixmap. With the default cost of 1 per entry and a
    // capacity of 400, it keeps about the last 400 members asked for and drops the least recently
    // used first.
    m_rostos.insert(CdMembro, new QPixmap(pm));
    return pm;
}

void TMembro::GravarFotoRosto(const QString &CdMembro, const QByteArray &Foto)
{
    // An empty byte array is bound as a null QVariant, so clearing the picture writes NULL rather
    // than an empty value.
    conexao()->Conexao->execute(QStringLiteral("UPDATE CADMEMBRO SET FTROSTO = :FTROSTO WHERE CDMEMBRO = :CDMEMBRO"),
                                {{QStringLiteral("FTROSTO"), Foto.isEmpty() ? QVariant() : QVariant(Foto)},
                                 {QStringLiteral("CDMEMBRO"), CdMembro}});
    // Dropping the kept entry makes the next FotoRosto read the new picture.
    m_rostos.remove(CdMembro);
}

// No row, and no scan (FIRST 0 costs the same on any table): the editors only need the columns, and an
// editor bound to a placeholder row must not change another member's data.
bool TMembro::CarregaEndereco() { return carrega(Qry_Geral1(), QStringLiteral("SELECT FIRST 0 * FROM ENDMEMBRO")); }
bool TMembro::CarregaFotos() { return carrega(Qry_Geral2(), QStringLiteral("SELECT FIRST 0 * FROM FOTOSMEMBRO")); }
bool TMembro::CarregaPatribem() { return carrega(Qry_Pesquisa(), QStringLiteral("SELECT FIRST 0 * FROM PATRIMEMBRO")); }
bool TMembro::CarregaCurso() { return carrega(Qry_Consulta(), QStringLiteral("SELECT FIRST 0 * FROM CURSOMEMBRO")); }
bool TMembro::CarregaContat() { return carrega(Qry_Inclusao(), QStringLiteral("SELECT FIRST 0 * FROM CONTATMEMBRO")); }

// Unlike the placeholders above, this reads every row of NFMEMBRO.
bool TMembro::CarregaNtFaleci() { return carrega(Qry_Geral3(), QStringLiteral("SELECT * FROM NFMEMBRO")); }

bool TMembro::ReplicaEndereco(int Tipo)
{
    // Any other Tipo changes nothing and still reports success.
    if (Tipo != 1 && Tipo != 2)
        return true;
    Dataset *q = Qry_Geral1();
    const QString destino = QString::fromLatin1(prefixos[Tipo]);
    for (const char *coluna : colunasEndereco) {
        const QString nome = QString::fromLatin1(coluna);
        // Copies text from the current row's F_ columns; for example, Tipo 2 sets C_CEP from
        // F_CEP. Eight columns are written, TELEFONE included.
        q->setValue(destino + nome, q->fieldByName(QStringLiteral("F_") + nome).asString());
    }
    return true;
}

bool TMembro::InserirContato(const QString &Codigo, const QString &Nome, const QString &Membro, const QString &Obs,
                             const QString &Endereco, const QString &Numero, const QString &Bairro,
                             const QString &Cidade, const QString &Estado, const QString &Cep, const QString &Comp)
{
    Dataset *q = Qry_Update();
    // Qry_Update is also used by InserirTpContato and handed to fCodDefault, so it is closed and
    // its parameters cleared before each new statement.
    q->close();
    q->setSql(QStringLiteral("INSERT INTO CONTATO (CDCONTATO, NOME, MEMBRO, OBS, ENDERECO, NUMERO, BAIRRO, CIDADE, "
                             "ESTADO, CEP, COMPLEMENTO) VALUES (:CDCONTATO, :NOME, :MEMBRO, :OBS, :ENDERECO, :NUMERO, "
                             ":BAIRRO, :CIDADE, :ESTADO, :CEP, :COMPLEMENTO)"));
    q->clearParams();
    q->setParam(QStringLiteral("CDCONTATO"), Codigo);
    q->setParam(QStringLiteral("NOME"), Nome);
    q->setParam(QStringLiteral("MEMBRO"), Membro);
    q->setParam(QStringLiteral("OBS"), Obs);
    q->setParam(QStringLiteral("ENDERECO"), Endereco);
    q->setParam(QStringLiteral("NUMERO"), Numero);
    q->setParam(QStringLiteral("BAIRRO"), Bairro);
    q->setParam(QStringLiteral("CIDADE"), Cidade);
    q->setParam(QStringLiteral("ESTADO"), Estado);
    q->setParam(QStringLiteral("CEP"), Cep);
    q->setParam(QStringLiteral("COMPLEMENTO"), Comp);
    q->execute();
    return true;
}

bool TMembro::InserirTpContato(const QString &Codigo, const QString &CodContato, const QString &Tipo,
                               const QString &Preferencial, const QString &Descricao)
{
    Dataset *q = Qry_Update();
    q->close();
    // PREFERENCIAL is stored as given; CopiarMembroParaContatos passes "Sim" only for the TELEFONE
    // column.
    q->setSql(QStringLiteral("INSERT INTO TIPOCONTATO (CDTPCONTATO, CDCONTATO, TIPO, PREFERENCIAL, DESCRICAO) "
                             "VALUES (:CDTPCONTATO, :CDCONTATO, :TIPO, :PREFERENCIAL, :DESCRICAO)"));
    q->clearParams();
    q->setParam(QStringLiteral("CDTPCONTATO"), Codigo);
    q->setParam(QStringLiteral("CDCONTATO"), CodContato);
    q->setParam(QStringLiteral("TIPO"), Tipo);
    q->setParam(QStringLiteral("PREFERENCIAL"), Preferencial);
    q->setParam(QStringLiteral("DESCRICAO"), Descricao);
    q->execute();
    return true;
}
