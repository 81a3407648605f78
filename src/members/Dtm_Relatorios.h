#pragma once
// The report data module of the members: the member list, the birthdays of a month, the member card, the
// baptism certificate and the two reports of the member growth chart, with the queries their callers fill.
//
// Report datasets: Db_Master (the member rows), Db_Detail (the logged-in church's row of CADIGREJA) and
// Db_Grafico (the monthly totals of the chart report). A caller binds them, then shows one report in the
// report preview (Unt_Relatorios.h) and releases the module.
#include "platform/report/BandReport.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QString>
#include <memory>

class QWidget;

class TDtm_Relatorios
{
public:
    // The queries run on the church database.
    explicit TDtm_Relatorios(Connection *church = nullptr);
    ~TDtm_Relatorios();
    TDtm_Relatorios(const TDtm_Relatorios &) = delete;
    TDtm_Relatorios &operator=(const TDtm_Relatorios &) = delete;

    // The statements the callers put into the queries.
    static const QString SqlRelMemSint;  // every member: code, name, status, attendance, phones
    static const QString SqlRelAniver;   // birthdays of the month :PMES
    static const QString SqlCarteirinha; // the member card of every member with a name
    static const QString SqlCarteirinhaTodos; // the card's columns of every member (the face is read per card)
    static const QString SqlGrafMembro;  // members registered per month of the year :ANO (MESEX, MES, TOTAL)
    static const QString SqlGrafMemDados; // the members registered in the year :ANO, by month

    // Closes the query, puts the statement in, binds the parameters and opens it.
    static void carregar(Dataset &query, const QString &sql, const QVariantMap &params = {});

    Dataset Qry_RelMemSint, Qry_RelAniver, Qry_GrafMembro, Qry_GrafMemDados;
    DataSource Dts_RelMemSint{&Qry_RelMemSint}, Dts_RelAniver{&Qry_RelAniver}, Dts_GrafMembro{&Qry_GrafMembro},
        Dts_GrafMemDados{&Qry_GrafMemDados};

    BandReport Rel_MembroSint{QStringLiteral("Rel_MembroSint")};
    BandReport Rel_Aniversario{QStringLiteral("Rel_Aniversario")};
    BandReport Carteirinha{QStringLiteral("Carteirinha")};
    BandReport Batismo{QStringLiteral("Batismo")};
    BandReport Rel_GrafMembro{QStringLiteral("Rel_GrafMembro")};
    BandReport Rel_GrafMemDados{QStringLiteral("Rel_GrafMemDados")};

private:
    void montaMembroSint();
    void montaAniversario();
    void montaCarteirinha(Connection *church);
    void montaBatismo();
    void montaGrafMembro();
    void montaGrafMemDados();
};

// The month prompt of the birthday report ("Mês do Aniversário"). False when the user cancelled; an empty
// answer keeps the current month; a month outside 1 to 12 is refused with a message and asked again.
bool PerguntaMesAniversario(int &mes);
// The text a refused month answer gets ("" when the answer is a month); shared by the prompt and its tests.
QString validaMes(const QVariant &resposta, int &mes);

// The print protocol of the member reports for a caller that has no screen of its own (the main window),
// on the login values: the report preview and the module are made, the query filled and bound, the report
// shown, and both released, also when a step fails. `igreja` is the logged-in church's row for the card.
void ImprimirRelMembros(QWidget *parent);
// Asks the month first; false when the prompt was cancelled.
bool ImprimirAniversariantes(QWidget *parent);
void ImprimirCarteirinhas(Dataset *igreja, QWidget *parent);
