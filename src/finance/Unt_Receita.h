#pragma once
// The income register: one record screen serving the tithes, the offerings, the fund-raising and the
// donations, each described by a DescricaoReceita. Besides the record edit cycle it has the pivot page
// ("Cubo"), the spreadsheet page ("Planilha"), the bank and account choice in its editor, and the origin
// label that names the service or event a synced row belongs to.
#include "core/RecordScreen.h"
#include "finance/Cls_Receita.h"
#include "finance/DescricaoReceita.h"
#include "platform/ui/FixedList.h"
#include "platform/ui/ImageList.h"

#include <QPointer>
#include <memory>

class PivotGrid;
class QLabel;
class TEscolhaBanco;
class TPaginaCubo;
class TPaginaPlanilha;

// Keeps a register's "open register" pointer on the screen while it lives.
template <class Tela>
class TelaAberta
{
public:
    TelaAberta(Tela *&aberta, Tela *tela) : m_aberta(aberta), m_tela(tela) { m_aberta = tela; }
    ~TelaAberta()
    {
        if (m_aberta == m_tela)
            m_aberta = nullptr;
    }
    TelaAberta(const TelaAberta &) = delete;
    TelaAberta &operator=(const TelaAberta &) = delete;

private:
    Tela *&m_aberta;
    Tela *m_tela;
};

class TFrm_Receita : public RecordScreen
{
    Q_OBJECT
public:
    // Makes a member's data object on the church connection.
    using FabricaReceita = std::unique_ptr<TReceita> (*)(TConexao *);
    template <class Dados>
    static std::unique_ptr<TReceita> fabrica(TConexao *Conexao)
    {
        return std::make_unique<Dados>(Conexao);
    }

    // A member screen: its description, its object name and its data object; the create steps run here.
    TFrm_Receita(const DescricaoReceita &descricao, const QString &nome, FabricaReceita dados, QWidget *parent = nullptr);
    ~TFrm_Receita() override;

    const DescricaoReceita &Descricao;
    TReceita *Receita() const { return m_receita; }
    TEscolhaBanco *Bancos() const { return m_bancos; }
    TPaginaCubo *Cubo() const { return m_cubo; }
    TPaginaPlanilha *Planilha() const { return m_planilha; }
    QLabel *Lbl_Info() const { return m_origem; } // the origin label, Lbl_InfoDizimo
    ImageList Img_Combos;
    int abaCubo() const { return m_abaCubo; }
    int abaPlanilha() const { return m_abaPlanilha; }

    // Link columns in the order the origin label reads them, each with the words after the prefix.
    struct Origem
    {
        const char *coluna;
        const char *texto; // " ao Culto "
    };
    static const QList<Origem> &Origens();
    // The origin label of the current row: prefix, words and code of the first link column filled.
    QString textoOrigem() const;

    // The fields of the pivot page.
    void camposCubo(PivotGrid *pvg);
    // The print protocol: the register's report module bound live to the main query.
    void imprimir();

protected:
    void onRowChanged() override;
    void onClose() override;
    void clearRowLabels() override;

private:
    // The create steps in their order.
    void FormCreate(std::unique_ptr<TReceita> receita);
    RecordScreenSpec descricaoTela();

    TReceita *m_receita = nullptr;
    TEscolhaBanco *m_bancos = nullptr;
    TPaginaCubo *m_cubo = nullptr;
    TPaginaPlanilha *m_planilha = nullptr;
    QLabel *m_origem = nullptr;
    int m_abaCubo = -1, m_abaPlanilha = -1;
};
