/*
 * Loads contacts and their ways of contact into the inherited queries, and copies a member into
 * the contacts register. CopiarMembroParaContatos first reads the member with its main address.
 * Inside one transaction it then reuses an earlier contact marked as member under the same name,
 * or inserts a new one. After that it adds each non-blank contact column of the member as a
 * TIPOCONTATO row, unless that contact already has the same type with the same trimmed text. The
 * inserts go through the member object's Qry_Update, so the copy runs on the member's own
 * connection.
 */
#include "members/Cls_Contato.h"
#include "core/Funcoes.h"
#include "members/Cls_Membro.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QSet>

TContato::TContato(TConexao *Conexao) : TBd(Conexao) {}

bool TContato::CarregaContato() { return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM CONTATO ORDER BY CDCONTATO")); }

bool TContato::CarregaTpContato() { return carrega(Qry_Geral1(), QStringLiteral("SELECT FIRST 1 * FROM TIPOCONTATO")); }

bool TContato::CarregaTpContato(const QString &CdContato)
{
    return carrega(Qry_Geral1(), QStringLiteral("SELECT * FROM TIPOCONTATO WHERE CDCONTATO = :CDCONTATO"),
                   {{QStringLiteral("CDCONTATO"), CdContato}});
}

QString CopiarMembroParaContatos(TMembro &membro, const QString &CdMembro)
{
    Connection *c = membro.conexao()->Conexao;
    Dataset leitura(c);
    // The LEFT JOIN keeps a member that has no ENDMEMBRO row in the result, so the copy still
    // happens without an address.
    leitura.setSql(QStringLiteral("SELECT M.*, E.F_ENDERECO, E.F_NUMERO, E.F_BAIRRO, E.F_CIDADE, E.F_ESTADO, E.F_CEP, "
                                  "E.F_COMPLEMENTO FROM CADMEMBRO M LEFT JOIN ENDMEMBRO E ON E.CDMEMBRO = M.CDMEMBRO "
                                  "WHERE M.CDMEMBRO = :CDMEMBRO"));
    leitura.setParam(QStringLiteral("CDMEMBRO"), CdMembro);
    leitura.open();
    if (leitura.isEmpty())
        throw Error(QStringLiteral("Não há membro selecionado para a operação !!!"));
    // Reads any column of the single member row as text; used for the name, the address and each
    // contact column.
    const auto campo = [&](const char *nome) { return leitura.fieldByName(QLatin1String(nome)).asString(); };
    const QString nome = campo("FSMEMBRO");

    // The lookup of an earlier copy and every insert below run after the transaction starts, and
    // none of them is committed before t.commit().
    Transaction t(*c);
    // An earlier copy of the same member is the contact marked as member under the member's name.
    Dataset anterior(c);
    anterior.setSql(QStringLiteral("SELECT FIRST 1 CDCONTATO FROM CONTATO WHERE MEMBRO = 'Sim' AND NOME = :NOME "
                                   "ORDER BY CDCONTATO"));
    anterior.setParam(QStringLiteral("NOME"), nome);
    anterior.open();
    QString codigo;
    QSet<QString> existentes;
    // A blank name never looks for an earlier copy, so a member without a name always gets a new
    // contact.
    if (!nome.trimmed().isEmpty() && !anterior.isEmpty()) {
        codigo = anterior.fieldByName(QStringLiteral("CDCONTATO")).asString();
        Dataset formas(c);
        formas.setSql(QStringLiteral("SELECT TIPO, DESCRICAO FROM TIPOCONTATO WHERE CDCONTATO = :CDCONTATO"));
        formas.setParam(QStringLiteral("CDCONTATO"), codigo);
        formas.open();
        // Each existing way of contact is keyed as its type, a newline and its trimmed
        // description, for example "Telefone" + '\n' + the number. The loop below builds keys the
        // same way, so copying a member twice adds nothing twice.
        for (formas.first(); !formas.eof(); formas.next())
            existentes.insert(formas.fieldByName(QStringLiteral("TIPO")).asString() + QLatin1Char('\n')
                              + formas.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
    } else {
        codigo = fCodDefault(membro.Qry_Update(), QStringLiteral("CDCONTATO"), QStringLiteral("CONTATO"));
        membro.InserirContato(codigo, nome, QStringLiteral("Sim"), QStringLiteral("Incluido através do cadastro de membros"),
                              campo("F_ENDERECO"), campo("F_NUMERO"), campo("F_BAIRRO"), campo("F_CIDADE"),
                              campo("F_ESTADO"), campo("F_CEP"), campo("F_COMPLEMENTO"));
    }
    // Rows follow TiposContato order, so TELEFONE, the only one marked preferential, is inserted
    // before TELEFONE1.
    for (const ListasMembro::TipoContatoMembro &tipo : ListasMembro::TiposContato) {
        const QString valor = campo(tipo.coluna);
        if (valor.trimmed().isEmpty())
            continue;
        // The key uses the trimmed value, but the row stores the value as read.
        const QString chave = QString::fromUtf8(tipo.tipo) + QLatin1Char('\n') + valor.trimmed();
        if (existentes.contains(chave))
            continue;
        // Recording the key also stops two columns of the same member with the same type and text,
        // such as equal EMAIL and EMAIL1, from giving two rows.
        existentes.insert(chave);
        // Each row asks fCodDefault for a fresh CDTPCONTATO right before its own insert.
        membro.InserirTpContato(fCodDefault(membro.Qry_Update(), QStringLiteral("CDTPCONTATO"), QStringLiteral("TIPOCONTATO")),
                                codigo, QString::fromUtf8(tipo.tipo), QString::fromUtf8(tipo.preferencial), valor);
    }
    t.commit();
    // The code returned is the reused contact's when an earlier copy was found, else the new
    // contact's.
    return codigo;
}
