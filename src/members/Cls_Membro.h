#pragma once
// The member register's data object: loads the member tables into the inherited queries, copies the main
// address, and writes the contact rows made from a member.
#include "core/Cls_BD.h"

#include <QCache>
#include <QPixmap>
#include <QStringList>

// The register's fixed value lists, in the order the screens offer them.
namespace ListasMembro {
inline const QStringList Status{"Ativo", "Afastado", "Transferido", "Outros"};
inline const QStringList FreqReuni{"Altissima", "Alta", "Regular", "Baixa", "Rara"};
inline const QStringList Sexo{"Masculino", "Feminino"};
inline const QStringList SexoCurso{"Não", "Masculino", "Feminino"};
inline const QStringList EstdCiv{"Solteiro", "Casado", "Divorciado", "Viúvo", "Separado"};
inline const QStringList Raca{"Branco", "Negro", "Pardo", "Amarela", "Indígena", "Outra"};
inline const QStringList Pessoa{"Fisica", "Juridica"};
inline const QStringList Cnh{"Não", "Carro", "Moto", "Carro e Moto", "Outros"};
inline const QStringList Defici{"Mental", "Auditiva", "Visual", "Fala", "Motora", "Múltiplas", "Nenhuma"};
inline const QStringList Sangue{"A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-"};
inline const QStringList EstPatriBem{"Novo", "Antigo", "Reformado", "Em Reforma", "Em Construção", "Outros"};
inline const QStringList EstCurso{"Concluido", "Andamento", "Interrompido", "Ferias", "Parado", "Outros"};
inline const QStringList FormaContat{"Telefone", "E-Mail", "Whatsapp", "Facebook", "Orkut", "Telegram",
                                     "Instagram", "Linkedin", "Twitter", "Correspondência", "Fax", "Outros"};
inline const QStringList Depart{"Membro Geral", "Obreiro Geral", "Pastor", "Presbítero", "Diácono", "Evangelista",
                                "Missionário", "Pregador", "Lider", "Músico", "Infantil", "Mocidade", "Adolescentes",
                                "Secretario", "Comunicação", "Diretoria", "Jurídico", "Administração", "Financeiro",
                                "Fiscal", "Tesouraria", "Social", "Compras", "Operacional", "Outros"};

// The contact columns of a member that become TIPOCONTATO rows, in this order.
struct TipoContatoMembro
{
    const char *coluna;
    const char *tipo;
    const char *preferencial;
};
inline constexpr TipoContatoMembro TiposContato[] = {
    {"TELEFONE", "Telefone", "Sim"}, {"TELEFONE1", "Telefone", "Não"}, {"FAX", "Fax", "Não"},
    {"EMAIL", "E-Mail", "Não"},      {"EMAIL1", "E-Mail", "Não"},      {"SITE", "Site", "Não"}};

// DEPARTAMENTO as stored: empty when nothing is ticked, else ";" and, for each ticked item in list order,
// its length, ":" and its text (";6:Pastor6:Músico").
QString DepartamentosGravar(const QStringList &marcados);
// The ticked items of a stored value, in stored order; unreadable parts are ignored.
QStringList DepartamentosLer(const QString &gravado);
// As the screens show it: "Pastor-Músico", or "Nenhum Selecionado".
QString DepartamentosExibir(const QString &gravado);
} // namespace ListasMembro

class TMembro : public TBd
{
public:
    explicit TMembro(TConexao *Conexao);

    // Qry_Geral: every member, or only the member of the navigation id IdMembro when it is set. Every column
    // is listed, but the face picture FTROSTO is left empty there and never written through the list: views
    // read it per row with FotoRosto, so scrolling a long list reads only the pictures it shows.
    bool CarregaMembro();
    bool CarregaMembro(const QString &Id);
    // The stored face picture of a member (null when there is none), kept for the rows recently drawn.
    QPixmap FotoRosto(const QString &CdMembro);
    QByteArray FotoRostoBytes(const QString &CdMembro);
    // Stores a member's face picture (empty clears it) and forgets the kept one.
    void GravarFotoRosto(const QString &CdMembro, const QByteArray &Foto);
    void EsquecerFotosRosto() { m_rostos.clear(); }
    int fotosRostoLidas() const { return m_rostosLidos; } // reads from the database, for the benchmark
    // Placeholders the editors bind to until the screen loads the current member's rows: columns, no row.
    bool CarregaEndereco();
    bool CarregaFotos();
    bool CarregaPatribem();
    bool CarregaCurso();
    bool CarregaContat();
    // Qry_Geral3: the church's whole list of death notes.
    bool CarregaNtFaleci();
    // Overwrites the delivery (1) or billing (2) address of the current ENDMEMBRO row with the main one.
    bool ReplicaEndereco(int Tipo);
    bool InserirContato(const QString &Codigo, const QString &Nome, const QString &Membro, const QString &Obs,
                        const QString &Endereco, const QString &Numero, const QString &Bairro, const QString &Cidade,
                        const QString &Estado, const QString &Cep, const QString &Comp);
    bool InserirTpContato(const QString &Codigo, const QString &CodContato, const QString &Tipo,
                          const QString &Preferencial, const QString &Descricao);

private:
    QCache<QString, QPixmap> m_rostos{400};
    int m_rostosLidos = 0;
};
