/*
 * Builds the contacts report layout once in the constructor and feeds it two flat queries at print
 * time. The master band prints one line per contact from dataset CONTATO, and the detail band
 * prints that contact's TIPOCONTATO rows, matched by CDCONTATO. Abrir must run before the report
 * is shown, because it opens the queries and binds them under the names the bands read.
 * ImprimirContatos keeps that order and closes the queries after the preview returns.
 */
#include "members/Dtm_Contato.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/RelatorioBlocos.h"
#include "core/Unt_Relatorios.h"

using RelatorioBlocos::Navy;
using RelatorioBlocos::texto;

TDtm_RContatos::TDtm_RContatos(Connection *church) : Qry_Contato(church), Qry_TpContato(church)
{
    BandReport &rel = Rel_Contato;
    const double w = rel.page.contentWidth();
    RelatorioBlocos::titulo(rel, QStringLiteral("Memo1"), QStringLiteral("Relatório de Contatos"));

    ReportBand &master = rel.master();
    master.dataset = QStringLiteral("CONTATO");
    master.height = 8;
    // A contact without any way of contact still gets its name line.
    master.printIfDetailEmpty = true;
    texto(master, QStringLiteral("Memo2"), {0, 2, 20, 5}, QStringLiteral("Contato"), 10, true, Navy);
    texto(master, QStringLiteral("Memo3"), {22, 2, w - 22, 5}, QStringLiteral("[CONTATO.\"NOME\"]"), 10, true);

    ReportBand &detalhe = rel.detail();
    detalhe.dataset = QStringLiteral("TIPOCONTATO");
    detalhe.height = 5;
    // Both queries are ordered by CDCONTATO, the key that ties each detail row to its master.
    detalhe.masterField = QStringLiteral("CDCONTATO");
    detalhe.detailField = QStringLiteral("CDCONTATO");
    texto(detalhe, QStringLiteral("Memo4"), {22, 0, 45, 5}, QStringLiteral("[TIPOCONTATO.\"TIPO\"]"));
    texto(detalhe, QStringLiteral("Memo5"), {70, 0, w - 70, 5}, QStringLiteral("[TIPOCONTATO.\"DESCRICAO\"]"));

    ReportBand &rodape = rel.pageFooter();
    rodape.height = 6;
    // The page counter takes the last 50 of the content width, right-aligned.
    TextObject *p = texto(rodape, QStringLiteral("Memo6"), {w - 50, 1, 50, 5}, QStringLiteral("[Page#] de [TotalPages#]"));
    p->align = Qt::AlignRight | Qt::AlignVCenter;
}

void TDtm_RContatos::Abrir()
{
    Qry_Contato.close();
    Qry_Contato.setSql(QStringLiteral("SELECT CDCONTATO, NOME FROM CONTATO ORDER BY CDCONTATO"));
    Qry_Contato.open();
    Qry_TpContato.close();
    Qry_TpContato.setSql(QStringLiteral("SELECT CDCONTATO, TIPO, DESCRICAO FROM TIPOCONTATO ORDER BY CDCONTATO"));
    Qry_TpContato.open();
    Rel_Contato.setDataset(QStringLiteral("CONTATO"), &Qry_Contato);
    Rel_Contato.setDataset(QStringLiteral("TIPOCONTATO"), &Qry_TpContato);
}

void TDtm_RContatos::Fechar()
{
    Qry_Contato.close();
    Qry_TpContato.close();
}

void ImprimirContatos(QWidget *parent)
{
    const ScreenLogin &login = RecordScreen::login();
    TFrm_Relatorios preview(login, parent);
    // Without a logged-in connection the module is built with a null connection.
    TDtm_RContatos modulo(login.Conexao ? login.Conexao->Conexao : nullptr);
    modulo.Abrir();
    preview.ShowReport(modulo.Rel_Contato);
    modulo.Fechar();
}
