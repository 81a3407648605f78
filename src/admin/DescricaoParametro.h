#pragma once
// The settings screen as descriptions: its fixed lists, and one table of pages, each with the groups of
// per-user default tables it edits and the editor of every column.
#include "platform/ui/FixedList.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Parametros {

extern const FixedList LogicoSN, Sexo, Loc_Realiz, InfraEstru, PrioridadeAge, Estados, ImporTitulo, TipoTitulo,
    TipoDespesa, TpPagto, StsTitulo, FreqTitulo, EstadoCivil, Raca, Frequencia, TipoPessoa, Cnh, TipoSangue,
    Deficiencia, Formalidade, Produtividade, PagtoReuniao, Avisos;

// Shown names of the skins, position by position with SkinNames (Prj_Skin.h).
extern const QStringList SkinsExibidas;
extern const QStringList NotaFotos; // the five lines beside the photo storage choice

enum class Editor { Lista, Numero, Avisos };

struct Campo
{
    QString caption;
    QString coluna;
    Editor editor = Editor::Lista;
    const FixedList *lista = nullptr;
};

struct Grupo
{
    QString titulo;    // the category row; empty for a page's only table
    QString tabela;    // PARAMMEMBRO
    QString fotos;     // caption of the GUARD_FOTO radio group, empty when the table has none
    bool notaFotos = false;
    QList<Campo> campos;
};

struct Pagina
{
    QString nome;    // Tab_Membros
    QString caption; // "Membros "
    bool visivel = true;
    QString btnAlterar, btnGravar, btnCancelar;
    QList<Grupo> grupos;
    QStringList tabelas; // what the edit cycle acts on, in posting order; the groups' tables when empty

    QStringList tabelasDoCiclo() const;
};

// The 13 pages in order; page 0 ("Parâmetros Diversos ") carries CADPARAMETRO with no generic editors.
const QList<Pagina> &paginas();

} // namespace Parametros
