#include "members/Dtm_Contato.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"

namespace {

const QColor Navy(0, 0, 128);

TextObject *texto(ReportBand &band, const QString &name, const QRectF &rect, const QString &text, double points = 9,
                  bool bold = false, QColor color = Qt::black)
{
    TextObject *t = band.addText(name, rect, text);
    t->font.pointSize = points;
    t->font.bold = bold;
    t->color = color;
    return t;
}

} // namespace

TDtm_RContatos::TDtm_RContatos(Connection *church) : Qry_Contato(church), Qry_TpContato(church)
{
    BandReport &rel = Rel_Contato;
    const double w = rel.page.contentWidth();
    rel.title = QStringLiteral("Relatório de Contatos");
    ReportBand &titulo = rel.reportTitle();
    titulo.height = 15;
    TextObject *m = texto(titulo, QStringLiteral("Memo1"), {0, 0, w, 12}, rel.title, 21, true, Qt::white);
    m->fill = Navy;
    m->align = Qt::AlignCenter;

    ReportBand &master = rel.master();
    master.dataset = QStringLiteral("CONTATO");
    master.height = 8;
    master.printIfDetailEmpty = true;
    texto(master, QStringLiteral("Memo2"), {0, 2, 20, 5}, QStringLiteral("Contato"), 10, true, Navy);
    texto(master, QStringLiteral("Memo3"), {22, 2, w - 22, 5}, QStringLiteral("[CONTATO.\"NOME\"]"), 10, true);

    ReportBand &detalhe = rel.detail();
    detalhe.dataset = QStringLiteral("TIPOCONTATO");
    detalhe.height = 5;
    detalhe.masterField = QStringLiteral("CDCONTATO");
    detalhe.detailField = QStringLiteral("CDCONTATO");
    texto(detalhe, QStringLiteral("Memo4"), {22, 0, 45, 5}, QStringLiteral("[TIPOCONTATO.\"TIPO\"]"));
    texto(detalhe, QStringLiteral("Memo5"), {70, 0, w - 70, 5}, QStringLiteral("[TIPOCONTATO.\"DESCRICAO\"]"));

    ReportBand &rodape = rel.pageFooter();
    rodape.height = 6;
    TextObject *p = texto(rodape, QStringLiteral("Memo6"), {w - 50, 1, 50, 5}, QStringLiteral("[Page#] de [TotalPages#]"));
    p->align = Qt::AlignRight | Qt::AlignVCenter;
}

void TDtm_RContatos::Abrir()
{
    Qry_Contato.close();
    Qry_Contato.setSql(QStringLiteral("SELECT CDCONTATO, NOME FROM CONTATO"));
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
    TDtm_RContatos modulo(login.Conexao ? login.Conexao->Conexao : nullptr);
    modulo.Abrir();
    preview.ShowReport(modulo.Rel_Contato);
    modulo.Fechar();
}
